/*
 * Prints one saved service document. It loads the document's service lines (and, for a transfer,
 * the patient) through a background job, fills a local grid and exports it with the variant's
 * template. Header values come from the chosen document and the variant. The service count and
 * cost total are computed from the loaded lines.
 */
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
// Val's result is truncated toward zero, so "2.7" counts as 2.
int Entero(const QString& texto) { return static_cast<int>(Val(texto)); }
} // namespace

void ImprimirServicio(const DocumentoServicioElegido& d, const VarianteServicio& v) {
    Grilla lineas;
    ConfigurarEncabezadoGrilla(lineas, {QStringLiteral("Nº"), QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Col"),
                                        QStringLiteral("Nro de P."), QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),
                                        QStringLiteral("C./Suministros")});
    std::vector<LineaServicio> l;
    QString paciente;
    // When the job does not complete, nothing is printed.
    if (!Trabajo().Ejecutar([&](Conexion& db) {
            bool pre = true;
            l = CargarLineasServicio(db, d.salId, v.traslado, d.finId, d.prgId, &pre);
            if (v.traslado)
                if (auto p = CargarPacienteTraslado(db, d.salId)) paciente = p->texto;
        }))
        return;
    int servicios = 0;
    // Lines are numbered from 1. The "Col" and "C./Suministros" columns (3 and 7) are left empty.
    for (size_t i = 0; i < l.size(); ++i) {
        const int f = lineas.Rows();
        lineas.SetRows(f + 1);
        lineas.SetTextMatrix(f, 0, QString::number(i + 1));
        lineas.SetTextMatrix(f, 1, l[i].codigo);
        lineas.SetTextMatrix(f, 2, l[i].nombre);
        lineas.SetTextMatrix(f, 4, l[i].cantidad);
        lineas.SetTextMatrix(f, 5, l[i].unitario);
        lineas.SetTextMatrix(f, 6, l[i].total);
        // The service count adds each line's truncated quantity. For example, "2" and "3.5" give
        // 5.
        servicios += Entero(l[i].cantidad);
    }
    // An empty grid stops here, before any template is opened.
    if (ValidarGrillaVacia(lineas)) return;
    ReporteGrilla r;
    r.plantilla = v.traslado ? QStringLiteral("\\Reportes\\UsoRepPreTra.kvx") : QStringLiteral("\\Reportes\\UsoRepPre.kvx");
    // The transfer template starts its data two rows lower, at 15 instead of 13, and it alone
    // receives the patient in value 8.
    r.filaInicial = v.traslado ? 15 : 13;
    r.clave = v.traslado ? QStringLiteral("UsoRepPreTra") : QStringLiteral("UsoRepPre");
    r.proteger = true;
    r.valores[0] = d.documento;
    r.valores[1] = v.nombre;
    r.valores[2] = d.fuente + QStringLiteral(" ") + d.programa;
    r.valores[3] = d.representante;
    r.valores[4] = d.mes;
    r.valores[5] = QString::number(servicios);
    // The cost total is summed from the grid's C./Total column as filled above.
    r.valores[6] = SumarColumnaFormato(lineas, 6);
    if (v.traslado) r.valores[8] = paciente;
    ExportarReporteGrilla(lineas, r);
}

} // namespace pluva
