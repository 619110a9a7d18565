/*
 * Lists the active selected services in TblPrestacion for one financing source and programme,
 * joined to their catalogue row, group and type. The query binds source and programme on both the
 * selection and the catalogue. It then narrows PreSts to the range the window key maps to and
 * applies the search. Rows are read six cells wide and ordered by catalogue name.
 */
#include "catalog/lista_prestaciones.h"

#include "core/basedatos.h"

namespace pluva {

QStringList ColumnasBusquedaPrestaciones() {
    return {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Costo")};
}

namespace {

// The kinds of service (PreSts) a window key works with: from..to, or none (0, 0).
std::pair<int, int> ClasesDeVentana(const QString& v) {
    // For example, UsoRrs allows PreSts 1 to 4 and UsoPreLab only 2. An unknown key returns (0,
    // 0), which ListarPrestaciones reads as no kind filter.
    if (ClaveEntre(v, {"UsoRrs", "DisDesRrs"})) return {1, 4};
    if (ClaveEntre(v, {"UsoRrp", "DisDesRrp", "AdmModRre"})) return {1, 1};
    if (ClaveEntre(v, {"UsoPreLab", "AdmModPreLab"})) return {2, 2};
    if (ClaveEntre(v, {"UsoPreIma", "AdmModPreIma"})) return {3, 3};
    if (ClaveEntre(v, {"UsoPreSer", "AdmModPreSer"})) return {4, 4};
    if (ClaveEntre(v, {"UsoPreTra", "AdmModPreTra"})) return {5, 5};
    if (ClaveEntre(v, {"UsoPrePro", "AdmModPrePro"})) return {6, 6};
    return {0, 0};
}

} // namespace

FilasLista ListarPrestaciones(Conexion& db, const QString& ventana, int fuente, int programa, const BusquedaLista& b) {
    ConsultaSelector c(QStringLiteral(
        "SELECT a.PreId AS Id, a.PreCod AS Cod, b.PreNom AS Nom, b.PreCos AS Cos, c.GruNom AS Gru, d.TipNom AS Tip "
        "FROM TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d "
        "WHERE a.PreAct = 1 AND a.PreCod = b.PreCod AND b.GruCod = c.GruCod AND b.TipCod = d.TipCod"));
    // The same pair is bound twice, once for the selected row and once for the catalogue row of
    // its code. A code found only under another source or programme therefore does not join.
    c.Condicion(QStringLiteral("a.FinId = ? AND a.PrgId = ? AND b.FinId = ? AND b.PrgId = ?"),
                {fuente, programa, fuente, programa});
    const auto [desde, hasta] = ClasesDeVentana(ventana);
    if (desde > 0) c.Condicion(QStringLiteral("b.PreSts >= ? AND b.PreSts <= ?"), {desde, hasta});
    if (b.activa) {
        if (b.columna == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("a.PreCod"), b.texto);
        } else if (b.columna == QLatin1String("Servicio")) {
            c.Prefijos(QStringLiteral("b.PreNom"), QStringLiteral("c.GruNom"), QStringLiteral("d.TipNom"), b);
        } else if (b.columna == QLatin1String("Costo")) {
            // The cost search goes through Texto with the automatic flag, unlike the prefix
            // searches on code and name.
            c.Texto(QStringLiteral("b.PreCos"), b.texto, b.automatica);
        }
    }
    return c.Leer(db, QStringLiteral("b.PreNom COLLATE ES"), 6);
}

} // namespace pluva
