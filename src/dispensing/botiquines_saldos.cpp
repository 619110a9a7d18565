/*
 * Builds the kit balance listing: the kSaldo expression is summed per active supply over the kit
 * ledger rows joined to TblSeleccion, narrowed by kit, by date and by at most one search column's
 * condition, then grouped per supply and, for the balance columns, filtered by HAVING. The column
 * names in ColumnasSaldosBotiquines are matched again as text in the query, so a column renamed in
 * one place only gets no condition and lists every row.
 */
#include "dispensing/botiquines_saldos.h"

#include "core/basedatos.h"

namespace pluva {

namespace {

// One expression serves both the SELECT and the HAVING; COALESCE keeps a column with no values
// from turning the whole balance NULL.
const QString kSaldo = QStringLiteral("(COALESCE(SUM(a.MvbBot),0) + COALESCE(SUM(a.MvbPos),0) - COALESCE(SUM(a.MvbSal),0) "
                                      "- COALESCE(SUM(a.MvbNeg),0))");

// A number as the user typed it (digits, an optional sign and decimal point).
bool EsNumero(const QString& texto, double* valor) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (ok && valor) *valor = v;
    // Blank text counts as no number, so a balance column with an empty box adds no HAVING and
    // lists everything.
    return ok && !texto.trimmed().isEmpty();
}

} // namespace

const QStringList& ColumnasSaldosBotiquines() {
    static const QStringList c{QStringLiteral("Código"),
                               QStringLiteral("Suministro"),
                               QStringLiteral("Suministro Esencial"),
                               QStringLiteral("Suministro NO Esencial"),
                               QStringLiteral("Botiquín"),
                               QStringLiteral("Saldo"),
                               QStringLiteral("Saldo menor a:"),
                               QStringLiteral("Saldo mayor a:"),
                               QStringLiteral("Fecha de Saldos"),
                               QStringLiteral("Clasificaciones (Sum)")};
    return c;
}

bool SaldosBotiquinesTresCajas(const QString& columna) {
    return columna == QStringLiteral("Suministro") || columna == QStringLiteral("Suministro Esencial") ||
           columna == QStringLiteral("Suministro NO Esencial");
}

bool SaldosBotiquinesUsaGrupo(const QString& columna) {
    return columna == QStringLiteral("Botiquín") || columna == QStringLiteral("Clasificaciones (Sum)");
}

Sentencia ConsultaSaldosBotiquines(const FiltroSaldosBotiquines& f, bool impresion) {
    Sentencia s;
    // Only the screen query puts SelId first; the printout starts at SelCod.
    s.sql = QStringLiteral("SELECT %1b.SelCod, b.SelNom, b.SelFof, b.SelCon, %2 "
                           "FROM TblMovimientoBot AS a, TblSeleccion AS b "
                           "WHERE a.SelId = b.SelId AND a.SelId > 0 AND b.SelAct = 1 ")
                .arg(impresion ? QString() : QStringLiteral("b.SelId, "), kSaldo);
    Condiciones c;
    if (f.bqsId > 0) c.Fija(QStringLiteral("AND a.BqsId = ? "), {f.bqsId});
    QString tener;
    QVariantList tenerValores;
    if (f.busqueda) {
        auto nombre = [&] {
            c.Prefijo(QStringLiteral("b.SelNom"), f.texto1);
            c.Prefijo(QStringLiteral("b.SelFof"), f.texto2);
            c.Prefijo(QStringLiteral("b.SelCon"), f.texto3);
        };
        double numero = 0;
        if (f.columna == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("b.SelCod"), f.texto);
        } else if (f.columna == QStringLiteral("Suministro")) {
            nombre();
        } else if (f.columna == QStringLiteral("Suministro Esencial")) {
            nombre();
            c.Fija(QStringLiteral("AND b.SelTip < 4 "));
        } else if (f.columna == QStringLiteral("Suministro NO Esencial")) {
            nombre();
            c.Fija(QStringLiteral("AND b.SelTip > 3 "));
        } else if (f.columna == QStringLiteral("Clasificaciones (Sum)")) {
            // Zero or less lists nothing; 1 to 99 is a classification id; from 100 a monitoring
            // group, e.g. grupo 150 keeps supplies whose SelCod is in monitoring group 150.
            if (f.grupo <= 0)
                c.Ninguna();
            else if (f.grupo <= 99)
                c.Fija(QStringLiteral("AND b.SelId IN (SELECT m.SelId FROM TblClasificacion AS m WHERE m.ClaId = ?) "),
                       {f.grupo});
            else
                c.Fija(QStringLiteral("AND b.SelCod IN (SELECT m.MonCod FROM TblMonitoreo AS m WHERE m.MonId = ?) "),
                       {f.grupo});
        } else if (f.columna == QStringLiteral("Saldo") && EsNumero(f.texto, &numero)) {
            // The balance as text: starting with the number (ChkBus ticked) or equal to it.
            tener = QStringLiteral("HAVING CAST(%1 AS TEXT) LIKE ? ESCAPE '\\' ").arg(kSaldo);
            // The balance's text form is compared with LIKE on the escaped text: with automatica,
            // "12" becomes "12%" and matches any balance whose text starts with 12; otherwise only
            // the exact text.
            tenerValores << EscaparLike(f.texto.trimmed()) + (f.automatica ? QStringLiteral("%") : QString());
        } else if (f.columna == QStringLiteral("Saldo menor a:") && EsNumero(f.texto, &numero)) {
            tener = QStringLiteral("HAVING %1 < ? ").arg(kSaldo);
            tenerValores << numero;
        } else if (f.columna == QStringLiteral("Saldo mayor a:") && EsNumero(f.texto, &numero)) {
            tener = QStringLiteral("HAVING %1 > ? ").arg(kSaldo);
            tenerValores << numero;
        }
    }
    // The date condition follows the column conditions, and the HAVING values are appended after
    // Agregar, so the parameters keep the order of their placeholders.
    c.Fija(QStringLiteral("AND a.MvbFch <= ? "), {f.fecha});
    Agregar(s, c);
    // SelTip is grouped so the ORDER BY may sort on it.
    s.sql += QStringLiteral("GROUP BY b.SelId, b.SelTip, b.SelCod, b.SelNom, b.SelFof, b.SelCon ");
    s.sql += tener;
    s.parametros += tenerValores;
    s.sql += QStringLiteral("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES");
    return s;
}

} // namespace pluva
