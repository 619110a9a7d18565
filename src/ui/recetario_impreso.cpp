/*
 * Fills the read-only people boxes of a saved prescription/receipt view and builds its one
 * printout. MostrarPersonasRecetario writes the people's texts into the boxes and marks the
 * incomplete records, and ImprimirRecetario then reads those same boxes back, so what is printed
 * matches what the view shows. The header values go into fixed slots of a ValoresEncabezado, and
 * the services and diagnoses go into a grid of five columns.
 */
#include "ui/recetario_impreso.h"

#include <QLineEdit>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "reports/disenos.h"
#include "reports/escritor.h"
#include "ui/controles.h"

namespace pluva {

void MostrarPersonasRecetario(const CajasPersonasRecetario& cajas, const PersonasRecetario& p) {
    cajas.TxtPac->setText(p.paciente);
    cajas.TxtIde->setText(p.identidad);
    cajas.TxtAfi->setText(p.afiliacion);
    cajas.TxtOtr->setText(p.otroRegistro);
    cajas.TxtDom->setText(p.domicilio);
    cajas.TxtPsr->setText(p.prescriptor);
    cajas.TxtDsr->setText(p.dispensador);
    // Only the patient, prescriber and dispenser carry a data-complete flag; the identity,
    // affiliation, other-register and address boxes get text only.
    FormatearEstadoRegistro(cajas.TxtPac, p.pacienteCompleto);
    FormatearEstadoRegistro(cajas.TxtPsr, p.prescriptorCompleto);
    FormatearEstadoRegistro(cajas.TxtDsr, p.dispensadorCompleto);
}

void ImprimirRecetario(const EncabezadoRecetario& e, const CajasPersonasRecetario& personas, const FilasLista& atenciones,
                       int suministros) {
    ValoresEncabezado v{};
    // Slot 13 is left as the value-initialised default; every other slot from 0 to 17 is set
    // below.
    v[0] = e.numero;
    v[1] = e.documento;
    v[2] = e.fuente;
    v[3] = e.programa;
    v[4] = e.atencion;
    v[5] = e.alta;
    v[6] = e.registro;
    v[7] = personas.TxtPac->text();
    v[8] = personas.TxtIde->text();
    v[9] = personas.TxtAfi->text();
    v[10] = personas.TxtOtr->text();
    v[11] = personas.TxtDom->text();
    v[12] = e.observacion;
    v[14] = personas.TxtPsr->text();
    v[15] = personas.TxtDsr->text();
    v[16] = e.total;
    v[17] = MontoAPagarRecetario(e.finId, e.total);
    Grilla lineas;
    // The fifth column has an empty title.
    ConfigurarEncabezadoGrilla(lineas, {QStringLiteral("Código"), QStringLiteral("Diagnóstico"), QStringLiteral("Atención"),
                                        QStringLiteral("Nro."), QString()});
    AgregarFilas(lineas, LineasImpresionAtenciones(atenciones));
    // The supply line count is stored in NumeroRegistros before ExportarReporteRecetario runs,
    // with the document's SalId as the only query argument.
    NumeroRegistros = suministros;
    ExportarReporteRecetario(ConsultaSuministrosRecetario(), FilaConsultaRecetario, QStringLiteral("\\Reportes\\BexRepRre.kvx"),
                             lineas, FilaGrillaRecetario, {e.salId}, v);
}

} // namespace pluva
