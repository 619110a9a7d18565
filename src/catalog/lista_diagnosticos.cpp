/*
 * Lists the register's diagnoses with their source and programme for the diagnosis picker,
 * narrowed by the window key and the search. It also reads or inactivates a single diagnosis.
 * Every listing starts from one base query and order. The window key adds the filter, and
 * BuscarDiagnosticos adds the search condition it shares with the sourceless list.
 */
#include "catalog/lista_diagnosticos.h"

#include "core/basedatos.h"
#include "domain/ids.h"

namespace pluva {

namespace {

// Eight cells: id, code, name, the source name and programme text joined by a space (Null as ""),
// cost, active flag, FinId, PrgId. The inner join leaves out diagnoses whose FinId or PrgId has no
// matching row.
const QString kBase = QStringLiteral(
    "SELECT a.DiaId, a.DiaCod, a.DiaNom, COALESCE(b.FinNom, '') || ' ' || COALESCE(c.PrgSgs, ''), a.DiaCos, "
    "a.DiaAct, b.FinId, c.PrgId FROM TblDiagnosticos AS a, TblFinanciamiento AS b, TblProgramas AS c "
    "WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId");
const QString kOrden = QStringLiteral("a.DiaNom COLLATE ES");

} // namespace

QStringList ColumnasBusquedaDiagnosticos() {
    return {QStringLiteral("Código"), QStringLiteral("Diagnóstico"), QStringLiteral("Costo"),
            QStringLiteral("Cod/Dia/Cos")};
}

bool VentanaDiagnosticoDocumento(const QString& v) {
    return ClaveEntre(v, {"UsoRrp", "UsoRrv", "DisDesRrp", "DisDesRrv", "UsoPreLab", "UsoPreIma", "UsoPreSer",
                          "UsoPrePro", "UsoPreTra", "AdmModRre", "AdmModPreLab", "AdmModPreIma", "AdmModPreSer",
                          "AdmModPrePro", "AdmModPreTra"});
}

FilasLista ListarDiagnosticos(Conexion& db, const QString& ventana, int fuente, int programa, const BusquedaLista& b) {
    ConsultaSelector c(kBase);
    // Document windows see only the active diagnoses of the given source and programme. AdmModDia
    // sees every diagnosis with a source and a positive id, active or not; other keys add no
    // filter.
    if (VentanaDiagnosticoDocumento(ventana))
        c.Condicion(QStringLiteral("a.FinId = ? AND a.PrgId = ? AND a.DiaAct = 1"), {fuente, programa});
    else if (ventana == QLatin1String("AdmModDia"))
        c.Condicion(QStringLiteral("a.FinId > 0 AND a.DiaId > 0"));
    // "Diagnóstico" takes the first of the three boxes here (the other two are not used).
    if (b.activa) BuscarDiagnosticos(c, b, true);
    return c.Leer(db, kOrden, 8);
}

void BuscarDiagnosticos(ConsultaSelector& c, const BusquedaLista& b, bool nombreEnTresCajas) {
    const QString& col = b.columna;
    if (col == QStringLiteral("Código")) {
        c.Prefijo(QStringLiteral("a.DiaCod"), b.texto);
    } else if (col == QStringLiteral("Diagnóstico")) {
        // The three-box search puts the name in texto1; the single box uses texto.
        c.Prefijo(QStringLiteral("a.DiaNom"), nombreEnTresCajas ? b.texto1 : b.texto);
    } else if (col == QLatin1String("Costo")) {
        c.Texto(QStringLiteral("a.DiaCos"), b.texto, b.automatica);
    } else if (col == QLatin1String("Cod/Dia/Cos")) {
        c.Prefijos(QStringLiteral("a.DiaCod"), QStringLiteral("a.DiaNom"), QStringLiteral("a.DiaCos"), b);
    }
}

FilasLista LeerDiagnostico(Conexion& db, int id) {
    ConsultaSelector c(kBase);
    c.Condicion(QStringLiteral("a.DiaId = ?"), {id});
    return c.Leer(db, kOrden, 8);
}

void InactivarDiagnostico(Conexion& db, int id) {
    // An inactive row drops out of the document windows' lists and counts as Inactivo in
    // ConsultarRegistroDiagnostico.
    ActualizarCampo(db, QStringLiteral("TblDiagnosticos"), QStringLiteral("DiaId"), id, QStringLiteral("DiaAct"), 0);
}

} // namespace pluva
