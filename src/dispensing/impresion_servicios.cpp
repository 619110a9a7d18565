#include "dispensing/impresion_servicios.h"

#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/trabajo.h"

namespace pluva {

namespace {
int Entero(const QString& texto) { return static_cast<int>(Val(texto)); }
} // namespace

void ImprimirServicio(const DocumentoServicioElegido& d, const VarianteServicio& v) {
    Grilla lineas;
    ConfigurarEncabezadoGrilla(lineas, {QStringLiteral("Nº"), QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Col"),
                                        QStringLiteral("Nro de P."), QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),
                                        QStringLiteral("C./Suministros")});
    std::vector<LineaServicio> l;
    QString paciente;
    if (!Trabajo().Ejecutar([&](Conexion& db) {
            bool pre = true;
            l = CargarLineasServicio(db, d.salId, v.traslado, d.finId, d.prgId, &pre);
            if (v.traslado)
                if (auto p = CargarPacienteTraslado(db, d.salId)) paciente = p->texto;
        }))
        return;
    int servicios = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        const int f = lineas.Rows();
        lineas.SetRows(f + 1);
        lineas.SetTextMatrix(f, 0, QString::number(i + 1));
        lineas.SetTextMatrix(f, 1, l[i].codigo);
        lineas.SetTextMatrix(f, 2, l[i].nombre);
        lineas.SetTextMatrix(f, 4, l[i].cantidad);
        lineas.SetTextMatrix(f, 5, l[i].unitario);
        lineas.SetTextMatrix(f, 6, l[i].total);
        servicios += Entero(l[i].cantidad);
    }
    if (ValidarGrillaVacia(lineas)) return;
    ParametrosReporte[0] = d.documento;
    ParametrosReporte[1] = v.nombre;
    ParametrosReporte[2] = d.fuente + QStringLiteral(" ") + d.programa;
    ParametrosReporte[3] = d.representante;
    ParametrosReporte[4] = d.mes;
    ParametrosReporte[5] = QString::number(servicios);
    ParametrosReporte[6] = SumarColumnaFormato(lineas, 6);
    if (v.traslado) ParametrosReporte[8] = paciente;
    ExportarReporteGrilla(lineas, v.traslado ? QStringLiteral("\\Reportes\\UsoRepPreTra.kvx") : QStringLiteral("\\Reportes\\UsoRepPre.kvx"),
                          v.traslado ? 15 : 13, true, v.traslado ? QStringLiteral("UsoRepPreTra") : QStringLiteral("UsoRepPre"), true);
}

} // namespace pluva
