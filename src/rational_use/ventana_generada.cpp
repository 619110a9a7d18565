#include "rational_use/ventana_generada.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/FrmOtrPrg.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "ui/controles.h"

namespace pluva {

namespace {

constexpr ColorVB kAzulTotal = 0xC07000;

OpcionesConsulta Opciones(const char* grilla) {
    OpcionesConsulta o;
    o.grilla = grilla;
    o.exportarConF5 = false;
    return o;
}

} // namespace

VentanaGenerada::VentanaGenerada(const QString& clave, const char* nombre, QWidget* padre, const char* grilla,
                                 const QString& ayudaNuevo, const QString& ayudaGenerar)
    : VentanaConsulta(clave, nombre, padre, Opciones(grilla)) {
    InstalarAyuda(CmdNuevo, ayudaNuevo);
    CmdGenerar = CrearBotonAyuda(this, "CmdGenerar", QStringLiteral("&Generar"), ayudaGenerar);
    OrdenarBotones({CmdGenerar, CmdImprimir, CmdNuevo, CmdCancelar});
    OcultarBusqueda();
    // A double click on any column of a data row opens what stands behind it.
    disconnect(VfxLis, &Grilla::MenuSolicitado, this, nullptr);
    connect(VfxLis, &Grilla::MenuSolicitado, this,
            [this](const QPoint& p) { MostrarMenuGrilla(*VfxLis, p, windowTitle(), QString(), QStringLiteral("Cualquiera")); });
}

void VentanaGenerada::OcultarBusqueda() {
    for (QWidget* w : std::initializer_list<QWidget*>{CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CboBus, CmdBuscar, ChkBus})
        if (w) w->hide();
}

void VentanaGenerada::ColumnasPreparadas() { OcultarBusqueda(); }

ListadoConsulta VentanaGenerada::Consultar(Conexion& db, const BusquedaLista* busqueda) {
    (void)db;
    (void)busqueda;
    return {};
}

void VentanaGenerada::Vaciar() {
    VentanaConsulta::Vaciar();
    generado_ = false;
}

void VentanaGenerada::AgregarTotales(const std::vector<int>& cuentas, const std::vector<int>& montos) {
    Grilla& g = *Lista();
    if (g.Rows() < 2) return;
    g.AddItem();
    const int ultima = g.Rows() - 1;
    for (int c : cuentas) g.SetTextMatrix(ultima, c, SumarColumna(g, c));
    for (int c : montos) g.SetTextMatrix(ultima, c, SumarColumnaFormato(g, c));
    ColorearTextoFila(g, ultima, ColorBlanco);
    ColorearFila(g, ultima, kAzulTotal, true);
}

bool VentanaGenerada::GenerarConProgreso(const std::function<void(Conexion&)>& generar) {
    ProgresoPorcentaje = 0;
    ProgresoBarra.clear();
    ProgresoTitulo = QStringLiteral("Generando...");
    ProgresoTotal = 1;
    MostrarProgresoSinModo(this);
    // Painted before the work holds the thread (what the user types waits until it ends).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool hecho = Datos().Ocupado().Ejecutar(generar);
    CerrarProgreso();
    return hecho;
}

} // namespace pluva
