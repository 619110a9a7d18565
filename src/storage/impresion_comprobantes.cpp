/*
 * Builds the printout of a saved stock voucher and the query behind its line list. Each voucher
 * kind picks its own ledger quantity column and document id column, which are spliced into the SQL
 * text. Searches are added as conditions cut in just before the ORDER BY. Header values travel
 * through numbered slots of the shared ParametrosReporte, filled either from a print view's texts
 * or from the voucher's own data. ImprimirComprobante fills those slots inside a connection job,
 * then exports the line query into the kind's layout and closes the connection.
 */
#include "storage/impresion_comprobantes.h"

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/auditoria.h"
#include "reports/escritor.h"

namespace pluva {

namespace {

// The kind's quantity column and the column holding its document id, both as raw SQL text with the
// ledger alias a.
struct Columnas {
    const char* cantidad;
    const char* documento;
};

// A value outside the enum falls through the switch and gets the entry pair.
Columnas ColumnasDe(TipoComprobante tipo) {
    switch (tipo) {
    case TipoComprobante::Entrada: return {"a.MovEnt", "a.EntId"};
    case TipoComprobante::Positivo: return {"a.MovPos", "a.PosId"};
    case TipoComprobante::Negativo: return {"a.MovNeg", "a.NegId"};
    }
    return {"a.MovEnt", "a.EntId"};
}

} // namespace

// A value outside the enum gives an empty key.
QString ClaveReporteComprobante(TipoComprobante tipo) {
    switch (tipo) {
    case TipoComprobante::Entrada: return QStringLiteral("AlmRepEnt");
    case TipoComprobante::Positivo: return QStringLiteral("AlmRepPos");
    case TipoComprobante::Negativo: return QStringLiteral("AlmRepNeg");
    }
    return QString();
}

// The quantity column %1 is used twice: once as the quantity and once times the lot cost read
// through Val as the line value (5 units of a lot costing "2.5" give 12.5). The id is bound to the
// single placeholder.
std::pair<QString, QVariantList> ConsultaLineasComprobante(TipoComprobante tipo, int id) {
    const Columnas c = ColumnasDe(tipo);
    return {QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, %1, c.LotCos, "
                           "%1 * Val(c.LotCos) "
                           "FROM TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c "
                           "WHERE %2 = ? AND a.SelId = b.SelId AND a.LotId = c.LotId "
                           "ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES")
                .arg(QLatin1String(c.cantidad), QLatin1String(c.documento)),
            {id}};
}

// Built once and returned by reference, so callers may keep the reference.
const QStringList& ColumnasBusquedaComprobante() {
    static const QStringList c{QStringLiteral("Código"),
                               QStringLiteral("Suministro"),
                               QStringLiteral("Suministro Esencial"),
                               QStringLiteral("Suministro NO Esencial"),
                               QStringLiteral("Nº de Lote"),
                               QStringLiteral("Fecha de Vencimiento")};
    return c;
}

// Every option starting with "Suministro" (all three supply options) and the expiry option use the
// three boxes; the others use one.
bool BusquedaComprobanteTresCajas(const QString& columna) {
    return columna.startsWith(QStringLiteral("Suministro")) || columna == QStringLiteral("Fecha de Vencimiento");
}

// The base query is cut at its ORDER BY so the search conditions land in the WHERE clause. Its
// parameter (the id) stays first, ahead of the ones Agregar adds, matching the placeholder order.
// A null search or an unknown column leaves the query as the plain one.
Sentencia ConsultaLineasComprobante(TipoComprobante tipo, int id, const BusquedaLista* b) {
    const auto [sql, parametros] = ConsultaLineasComprobante(tipo, id);
    Sentencia s;
    const qsizetype orden = sql.indexOf(QStringLiteral("ORDER BY"));
    s.sql = sql.left(orden);
    s.parametros = parametros;
    if (b) {
        Condiciones c;
        const QString& o = b->columna;
        if (o == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("b.SelCod"), b->texto);
        } else if (o == QStringLiteral("Nº de Lote")) {
            c.Prefijo(QStringLiteral("c.LotNro"), b->texto);
        } else if (o == QStringLiteral("Fecha de Vencimiento")) {
            PrefijosFecha(c, QStringLiteral("c.LotVto"), *b);
        } else if (o.startsWith(QStringLiteral("Suministro"))) {
            c.Prefijo(QStringLiteral("b.SelNom"), b->texto1);
            c.Prefijo(QStringLiteral("b.SelFof"), b->texto2);
            c.Prefijo(QStringLiteral("b.SelCon"), b->texto3);
            // The essential option keeps kinds below 4 and the non-essential option keeps kinds
            // above 3, on top of the three name prefixes.
            if (o == QStringLiteral("Suministro Esencial")) c.Fija(QStringLiteral("AND b.SelTip < 4 "));
            if (o == QStringLiteral("Suministro NO Esencial")) c.Fija(QStringLiteral("AND b.SelTip > 3 "));
        }
        Agregar(s, c);
    }
    s.sql += sql.mid(orden);
    return s;
}

// The slot order is not the header's order: the third header row, the date, goes to slot 10, and
// the fourth and fifth rows go to 5 and 6. value() gives an empty text for a row the list lacks.
void FijarEncabezadoComprobante(const QString& numero, const QString& documento, const QStringList& cabecera,
                                const QString& total, const QString& observacion) {
    ParametrosReporte[1] = numero;
    ParametrosReporte[2] = documento;
    ParametrosReporte[3] = cabecera.value(0);
    ParametrosReporte[4] = cabecera.value(1);
    ParametrosReporte[10] = cabecera.value(2);
    ParametrosReporte[5] = cabecera.value(3);
    ParametrosReporte[6] = cabecera.value(4);
    // An entry has no sixth row: its slot keeps what it held.
    if (cabecera.size() > 5) ParametrosReporte[7] = cabecera.value(5);
    ParametrosReporte[8] = total;
    ParametrosReporte[9] = observacion;
}

// If the connection job reports failure, the function returns before anything is exported. The
// value total is summed from the ledger within the same job, so it covers every line of the
// voucher.
void ImprimirComprobante(const ImpresionComprobante& d) {
    if (!TrabajarConConexion([&d](Conexion& db) {
            const Columnas c = ColumnasDe(d.tipo);
            const double total =
                db.Escalar(QStringLiteral("SELECT SUM(%1 * Val(c.LotCos)) FROM TblMovimiento AS a, TblLotes AS c "
                                          "WHERE %2 = ? AND a.LotId = c.LotId")
                               .arg(QLatin1String(c.cantidad), QLatin1String(c.documento)),
                           {d.id})
                    .toDouble();
            // Every slot is cleared before filling, so nothing is left over from an earlier
            // printout.
            ParametrosReporte.fill(QString());
            ParametrosReporte[1] = QString::number(d.id);
            ParametrosReporte[2] = d.documento;
            ParametrosReporte[3] = d.fuente;
            ParametrosReporte[4] = d.programa;
            // An entry fills slots 5–6. An adjustment fills slots 5–7 with its type first, and the
            // party and representative each move one slot down.
            if (d.tipo == TipoComprobante::Entrada) {
                ParametrosReporte[5] = d.parte;
                ParametrosReporte[6] = d.representante;
            } else {
                ParametrosReporte[5] = d.tipoAjuste;
                ParametrosReporte[6] = d.parte;
                ParametrosReporte[7] = d.representante;
            }
            // A total above 999 uses the thousands format: 1500 goes through FormatoMiles, while
            // 999 goes through FormatoDecimal.
            ParametrosReporte[8] = total > 999 ? FormatoMiles(total) : FormatoDecimal(total);
            ParametrosReporte[9] = ObtenerObservacion(db, d.obsId);
            ParametrosReporte[10] = d.fecha;
        }))
        return;
    const QString clave = ClaveReporteComprobante(d.tipo);
    // The export uses the plain query with no search, so every line of the voucher is printed.
    const auto [sql, parametros] = ConsultaLineasComprobante(d.tipo, d.id);
    ExportarReporteConsulta(
        {sql, parametros, QStringLiteral("\\Reportes\\") + clave + QStringLiteral(".kvx"), 12, true, true, clave, true, QString()});
    // The connection is closed only after the export has run.
    CerrarConexion();
}

} // namespace pluva
