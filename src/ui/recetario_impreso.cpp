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
    cajas.paciente->setText(p.paciente);
    cajas.identidad->setText(p.identidad);
    cajas.afiliacion->setText(p.afiliacion);
    cajas.otroRegistro->setText(p.otroRegistro);
    cajas.domicilio->setText(p.domicilio);
    cajas.prescriptor->setText(p.prescriptor);
    cajas.dispensador->setText(p.dispensador);
    FormatearEstadoRegistro(cajas.paciente, p.pacienteCompleto);
    FormatearEstadoRegistro(cajas.prescriptor, p.prescriptorCompleto);
    FormatearEstadoRegistro(cajas.dispensador, p.dispensadorCompleto);
}

void ImprimirRecetario(int salId, int finId, const EncabezadoRecetario& e, const FilasLista& atenciones,
                       int suministros) {
    ValoresEncabezado v{};
    v[0] = e.numero;
    v[1] = e.documento;
    v[2] = e.fuente;
    v[3] = e.programa;
    v[4] = e.atencion;
    v[5] = e.alta;
    v[6] = e.registro;
    v[7] = e.paciente;
    v[8] = e.identidad;
    v[9] = e.afiliacion;
    v[10] = e.otroRegistro;
    v[11] = e.domicilio;
    v[12] = e.observacion;
    v[14] = e.prescriptor;
    v[15] = e.dispensador;
    v[16] = e.total;
    v[17] = MontoAPagarRecetario(finId, e.total);
    Grilla lineas;
    ConfigurarEncabezadoGrilla(lineas, {QStringLiteral("Código"), QStringLiteral("Diagnóstico"), QStringLiteral("Atención"),
                                        QStringLiteral("Nro."), QString()});
    AgregarFilas(lineas, LineasImpresionAtenciones(atenciones));
    NumeroRegistros = suministros;
    ExportarReporteRecetario(ConsultaSuministrosRecetario(), FilaConsultaRecetario, QStringLiteral("\\Reportes\\BexRepRre.kvx"),
                             lineas, FilaGrillaRecetario, {salId}, v);
}

} // namespace pluva
