/*
 * Lists the lots that can be picked for modification. One statement joins lots to the stock ledger
 * and the supply catalogue, the chosen search column's position in ColumnasBusquedaLotes picks the
 * condition added, and LeerFilas turns the result into seven-column rows.
 */
#include "documents/lotes_lista.h"

#include "core/basedatos.h"

namespace pluva {

const QStringList& ColumnasBusquedaLotes() {
    static const QStringList columnas = {QStringLiteral("Nº de Lote"),         QStringLiteral("Fecha de Vencimiento"),
                                         QStringLiteral("Código"),             QStringLiteral("Suministro"),
                                         QStringLiteral("Suministro Esencial"), QStringLiteral("Suministro NO Esencial")};
    return columnas;
}

bool TresCajasLotes(const QString& columna) {
    const int i = static_cast<int>(ColumnasBusquedaLotes().indexOf(columna));
    // Date (1) and the three supply-name columns (3 to 5) take three boxes; a column not in the
    // list gives -1, so false.
    return i == 1 || i >= 3;
}

FilasLista ListarLotes(Conexion& db, const BusquedaLista& b) {
    Sentencia s{QStringLiteral("SELECT DISTINCT a.LotId, a.LotNro, a.LotVto, c.SelCod, c.SelNom, c.SelFof, c.SelCon "
                               "FROM TblLotes AS a, TblMovimiento AS b, TblSeleccion AS c "
                               "WHERE a.LotId = b.LotId AND b.SelId = c.SelId AND a.LotAct = 1 AND c.SelAct = 1 "),
                {}};
    if (b.activa) {
        Condiciones w;
        const int i = static_cast<int>(ColumnasBusquedaLotes().indexOf(b.columna));
        // A column not in the list matches no branch, so w gets no condition.
        if (i == 0) w.Prefijo(QStringLiteral("a.LotNro"), b.texto);
        else if (i == 1) PrefijosFecha(w, QStringLiteral("a.LotVto"), b);
        else if (i == 2) w.Prefijo(QStringLiteral("c.SelCod"), b.texto);
        else if (i >= 3) {
            PrefijosNombre(w, QStringLiteral("c.SelNom"), QStringLiteral("c.SelFof"), QStringLiteral("c.SelCon"), b);
            // Essential and non-essential split on SelTip (below 4, above 3) on top of the same
            // name prefixes.
            if (i == 4) w.Fija(QStringLiteral("AND c.SelTip < 4 "));
            if (i == 5) w.Fija(QStringLiteral("AND c.SelTip > 3 "));
        }
        Agregar(s, w);
    }
    // LotId ends the ordering so rows with the same expiry and names keep one order under the
    // 50-row cut.
    s.sql += QStringLiteral("ORDER BY a.LotVto, c.SelNom COLLATE ES, c.SelFof COLLATE ES, c.SelCon COLLATE ES, a.LotId "
                            "LIMIT 50");
    return LeerFilas(db, s, ColumnasListaLotes);
}

} // namespace pluva
