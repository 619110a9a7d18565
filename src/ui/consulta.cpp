/*
 * Assembles the list windows: a title picture, a member header area, a search row, the grid, a
 * footer and a button row, all laid out top to bottom in the constructor. "&Nuevo" (Cargar)
 * prepares the search bar from the member's columns and lists without criteria. Buscar lists again
 * with the bar's criterion. The ListadoConsulta that Consultar returns is kept in `listado_`, so
 * Imprimir can reprint its statement, or the grid when it has none. Member hooks fire at fixed
 * points along this path.
 */
#include "ui/consulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/basedatos.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "ui/busqueda.h"
#include "ui/controles.h"

namespace pluva {

VentanaConsulta::VentanaConsulta(const QString& clave, const char* nombre, QWidget* padre, const OpcionesConsulta& opciones)
    : VentanaLista(clave, nombre, padre) {
    PicTit = CrearImagenTitulo(this, opciones.imagen);
    VfxLis = CrearGrilla(this, opciones.grilla);
    const ControlesBusqueda c = CrearControlesBusqueda(this, VfxLis, opciones.grupos);
    TomarCamposBusqueda(c);
    CrearBotones();

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    cabecera_ = new QVBoxLayout;
    raiz->addLayout(cabecera_);
    filaBuscar_ = FilaBusqueda(c);
    raiz->addLayout(filaBuscar_);
    raiz->addWidget(VfxLis, 1);
    pie_ = new QVBoxLayout;
    raiz->addLayout(pie_);
    botones_ = new QHBoxLayout;
    raiz->addLayout(botones_);
    // The same row can be rebuilt later by members through OrdenarBotones.
    OrdenarBotones({CmdNuevo, CmdImprimir, CmdCancelar});

    barra_ = new BarraBusqueda(this, c);
    // With this flag set, the bar runs its search on Enter only when the user actually typed.
    barra_->enterSoloTecleado = true;
    barra_->buscar = [this] { Buscar(); };
    ConectarGrillaVentana(this, *VfxLis, opciones.exportarConF5, [this] { return LeyendaGrilla(); },
                          [this] { return ColumnasDobleClic(); });
    connect(VfxLis, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Enter moves focus to "&Imprimir" and is consumed only when a row is selected and
        // printing is enabled; otherwise the grid handles the key.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxLis) && CmdImprimir->isEnabled()) {
            VfxLis->ConsumirTecla();
            CmdImprimir->setFocus();
        }
    });
    connect(VfxLis, &QTableWidget::cellDoubleClicked, this, [this](int fila, int columna) {
        // Row 0 is the title row, so double clicks on it, outside the rows, or while the list is
        // not active open nothing.
        if (Estado() != EstadoLista::Activa || fila < 1 || fila >= VfxLis->Rows()) return;
        Trabajo(this).Proteger([&] { AbrirDetalle(fila, columna); });
    });

    pintados_ = {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3};
    if (CboBus) pintados_.push_back(CboBus);
    // ChkBus is enabled by the states but never painted.
    habilitados_ = pintados_;
    habilitados_.push_back(ChkBus);
    FijarCampos(pintados_, habilitados_);
    AgregarGrilla(VfxLis);
}

void VentanaConsulta::OrdenarBotones(std::initializer_list<QPushButton*> botones, std::initializer_list<QWidget*> izquierda) {
    while (QLayoutItem* item = botones_->takeAt(0)) delete item;
    for (QWidget* w : izquierda) botones_->addWidget(w);
    botones_->addStretch();
    for (QPushButton* b : botones) botones_->addWidget(b);
}

void VentanaConsulta::AgregarABusqueda(QWidget* control, int estiramiento) {
    // A control goes just before CmdBuscar; if CmdBuscar is not in the row, indexOf gives -1 and
    // the control goes first.
    filaBuscar_->insertWidget(std::max(0, filaBuscar_->indexOf(CmdBuscar)), control, estiramiento);
}

void VentanaConsulta::AgregarCampos(const std::vector<QWidget*>& pintados, const std::vector<QWidget*>& habilitados) {
    pintados_.insert(pintados_.end(), pintados.begin(), pintados.end());
    habilitados_.insert(habilitados_.end(), habilitados.begin(), habilitados.end());
    // The whole accumulated lists are set again each time, not just the new controls.
    FijarCampos(pintados_, habilitados_);
}

bool VentanaConsulta::Cargar(Conexion& db) {
    // When Elegir declines, the bar, the grid and the list stay as they were.
    if (!Elegir(db)) return false;
    barra_->Vaciar();
    barra_->Preparar(ColumnasBusqueda(), ColumnaInicial());
    barra_->MostrarCajas();
    ColumnasPreparadas();
    LimpiarGrilla(*VfxLis, true);
    Listar(db, false);
    return true;
}

void VentanaConsulta::Cargado() { CargarPreferenciaBusqueda(ChkBus, CmdBuscar); }

void VentanaConsulta::Listar(Conexion& db, bool busqueda) {
    const BusquedaLista criterio = barra_->Criterio();
    // Only a search passes the bar's criterion; otherwise Consultar gets nullptr.
    listado_ = Consultar(db, busqueda ? &criterio : nullptr);
    LimpiarGrilla(*VfxLis, true);
    ConfigurarGrilla();
    const QString vacio = busqueda && !listado_.mensajeSinResultado.isEmpty() ? listado_.mensajeSinResultado
                                                                               : listado_.mensajeVacio;
    if (!listado_.sentencia.sql.isEmpty()) {
        try {
            if (listado_.conNulos)
                CargarGrillaConNulos(*VfxLis, db, listado_.sentencia.sql, listado_.sentencia.parametros, listado_.columnas,
                                     vacio, listado_.confirmar);
            else
                CargarGrilla(*VfxLis, db, listado_.sentencia.sql, listado_.sentencia.parametros, listado_.columnas, vacio,
                             listado_.confirmar);
        } catch (const ErrorConexion&) {
            // Connection errors are always rethrown, whatever mensajeError holds.
            throw;
        } catch (const ErrorBaseDatos& e) {
            if (listado_.mensajeError.isEmpty()) throw;
            // With its own message set, a failed statement is reported and Listado still runs on
            // whatever reached the grid.
            MostrarMensajeError(listado_.mensajeError + e.Mensaje());
        }
    } else {
        AgregarFilas(*VfxLis, listado_.filas);
        // Rows from a data module only show the empty message when there are none and the message
        // is not empty.
        if (listado_.filas.empty() && !vacio.isEmpty()) MostrarMensajeInformacion(vacio);
    }
    Listado(db, busqueda);
}

void VentanaConsulta::Buscar() {
    if (Estado() != EstadoLista::Activa || !PuedeBuscar()) return;
    Datos().Ejecutar([this](Conexion& db) { Listar(db, true); });
}

void VentanaConsulta::Imprimir(Conexion& db) {
    (void)db;
    PeticionReporte peticion;
    peticion.sql = listado_.sentencia.sql;
    peticion.parametros = listado_.sentencia.parametros;
    if (!PrepararImpresion(peticion)) return;
    // The count excludes the title row; for example, 13 grid rows give 12 records.
    NumeroRegistros = VfxLis->Rows() - 1;
    if (peticion.sql.isEmpty())
        ExportarReporteGrilla(*VfxLis, peticion);
    else
        ExportarReporteConsulta(peticion);
}

void VentanaConsulta::Vaciar() {
    barra_->Vaciar();
    LimpiarGrilla(*VfxLis, false);
    // After clearing, `listado_` has no statement, so a later print uses the grid.
    listado_ = {};
}

void VentanaConsulta::EstadoFijado(EstadoLista estado) {
    // This only disables the search button; nothing here enables it again.
    if (estado != EstadoLista::Activa) CmdBuscar->setEnabled(false);
}

} // namespace pluva
