#include "storage/impresion_comprobantes.h"

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/auditoria.h"
#include "reports/escritor.h"

namespace pluva {

namespace {

struct Columnas {
    const char* cantidad;
    const char* documento;
};

Columnas ColumnasDe(TipoComprobante tipo) {
    switch (tipo) {
    case TipoComprobante::Entrada: return {"a.MovEnt", "a.EntId"};
    case TipoComprobante::Positivo: return {"a.MovPos", "a.PosId"};
    case TipoComprobante::Negativo: return {"a.MovNeg", "a.NegId"};
    }
    return {"a.MovEnt", "a.EntId"};
}

} // namespace

QString ClaveReporteComprobante(TipoComprobante tipo) {
    switch (tipo) {
    case TipoComprobante::Entrada: return QStringLiteral("AlmRepEnt");
    case TipoComprobante::Positivo: return QStringLiteral("AlmRepPos");
    case TipoComprobante::Negativo: return QStringLiteral("AlmRepNeg");
    }
    return QString();
}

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

void ImprimirComprobante(const ImpresionComprobante& d) {
    if (!TrabajarConConexion([&d](Conexion& db) {
            const Columnas c = ColumnasDe(d.tipo);
            const double total =
                db.Escalar(QStringLiteral("SELECT SUM(%1 * Val(c.LotCos)) FROM TblMovimiento AS a, TblLotes AS c "
                                          "WHERE %2 = ? AND a.LotId = c.LotId")
                               .arg(QLatin1String(c.cantidad), QLatin1String(c.documento)),
                           {d.id})
                    .toDouble();
            ParametrosReporte.fill(QString());
            ParametrosReporte[1] = QString::number(d.id);
            ParametrosReporte[2] = d.documento;
            ParametrosReporte[3] = d.fuente;
            ParametrosReporte[4] = d.programa;
            if (d.tipo == TipoComprobante::Entrada) {
                ParametrosReporte[5] = d.parte;
                ParametrosReporte[6] = d.representante;
            } else {
                ParametrosReporte[5] = d.tipoAjuste;
                ParametrosReporte[6] = d.parte;
                ParametrosReporte[7] = d.representante;
            }
            ParametrosReporte[8] = total > 999 ? FormatoMiles(total) : FormatoDecimal(total);
            ParametrosReporte[9] = ObtenerObservacion(db, d.obsId);
            ParametrosReporte[10] = d.fecha;
        }))
        return;
    const QString clave = ClaveReporteComprobante(d.tipo);
    const auto [sql, parametros] = ConsultaLineasComprobante(d.tipo, d.id);
    ExportarReporteConsulta(
        {sql, parametros, QStringLiteral("\\Reportes\\") + clave + QStringLiteral(".kvx"), 12, true, true, clave, true, QString()});
    CerrarConexion();
}

} // namespace pluva
