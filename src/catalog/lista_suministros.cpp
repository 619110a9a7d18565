/*
 * Lists the active rows of TblSeleccion for the supply picker. ListarSuministros applies at most
 * one window restriction, tried in order. The initial-inventory key takes only rows whose cost is
 * '0'. A kit output with a kit chosen takes the supplies with a positive balance in that kit, and
 * the other kit windows take those with any kit movement. The search then adds its own conditions,
 * and rows are read six cells wide with the cost cell reformatted by CostoLista.
 */
#include "catalog/lista_suministros.h"

#include "core/basedatos.h"

namespace pluva {

QStringList ColumnasBusquedaSuministros() {
    return {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Suministro Esencial"),
            QStringLiteral("Suministro NO Esencial"), QStringLiteral("Costo")};
}

namespace {

// The kit windows list only the supplies that occur in the kit ledger (of any kit).
bool ListaDeBotiquin(const QString& ventana, int admCt4) {
    // Under DisDesFra the kit ledger applies only when admCt4 is 0. Every other key ignores
    // admCt4.
    if (ventana == QLatin1String("DisDesFra")) return admCt4 == 0;
    return ClaveEntre(ventana, {"DisRepKar", "DisDesRrs", "DisDesRrp", "DisDesRrv", "DisDesNeg"});
}

// The documents that take a supply out of the kit chosen for them.
bool SalidaDeBotiquin(const QString& ventana) {
    return ClaveEntre(ventana, {"DisDesRrs", "DisDesRrp", "DisDesRrv", "DisDesNeg"});
}

} // namespace

FilasLista ListarSuministros(Conexion& db, const QString& ventana, int admCt4, const BusquedaLista& b, int bqsId) {
    ConsultaSelector c(QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelCos "
                                   "FROM TblSeleccion AS a WHERE a.SelAct = 1"));
    // The branches exclude each other and are tried in order. A kit output key with bqsId 0
    // therefore falls through to the any-movement filter.
    if (ventana == QLatin1String("AlmIni"))
        c.Condicion(QStringLiteral("a.SelCos = '0'"));
    else if (bqsId > 0 && SalidaDeBotiquin(ventana))
        c.Condicion(QStringLiteral("a.SelId IN (SELECT b.SelId FROM TblMovimientoBot AS b WHERE b.BqsId = ? GROUP BY b.SelId "
                                   "HAVING COALESCE(SUM(b.MvbBot),0) + COALESCE(SUM(b.MvbPos),0) - COALESCE(SUM(b.MvbSal),0) "
                                   "- COALESCE(SUM(b.MvbNeg),0) > 0)"),
                    {bqsId});
    else if (ListaDeBotiquin(ventana, admCt4))
        c.Condicion(QStringLiteral("EXISTS (SELECT 1 FROM TblMovimientoBot AS b WHERE b.SelId = a.SelId)"));
    if (b.activa) {
        const QString& col = b.columna;
        if (col == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("a.SelCod"), b.texto);
        } else if (col == QLatin1String("Suministro") || col == QLatin1String("Suministro Esencial") ||
                   col == QLatin1String("Suministro NO Esencial")) {
            // All three name titles search the same three boxes. The essential and non-essential
            // titles also split on SelTip: below 4 or above 3.
            c.Prefijos(QStringLiteral("a.SelNom"), QStringLiteral("a.SelFof"), QStringLiteral("a.SelCon"), b);
            if (col == QLatin1String("Suministro Esencial")) c.Condicion(QStringLiteral("a.SelTip < 4"));
            if (col == QLatin1String("Suministro NO Esencial")) c.Condicion(QStringLiteral("a.SelTip > 3"));
        } else if (col == QLatin1String("Costo")) {
            c.Texto(QStringLiteral("a.SelCos"), b.texto, b.automatica);
        }
    }
    // SelTip sorts first, so rows are grouped by type before the names.
    return c.Leer(db, QStringLiteral("a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES"), 6,
                  [](QStringList& f) { f[5] = CostoLista(f[5]); });
}

} // namespace pluva
