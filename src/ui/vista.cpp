/*
 * Print view of one saved document. A header grid holds caption/value rows, a lines grid is
 * filtered by a search bar, and read-only boxes show the numbers, observation and total. The
 * constructor builds the controls, lays them out, then wires the grids, keys and search. Mostrar
 * clears the lines, lists them all through the hook ListarLineas with a null criterion, and sets
 * the Activa state. Buscar re-lists with the bar's criterion, but only while Activa. In direct
 * mode (AbrirVistaDirecta over a working window) "&Nuevo" stays off, Cancel goes through
 * CancelarDirecto, and closing hands the key back.
 */
#include "ui/vista.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/grillas.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "ui/busqueda.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/modales.h"
#include "ui/tamano.h"

namespace pluva {

VentanaVista::VentanaVista(const QString& clave, const char* nombre, QWidget* padre, const OpcionesVista& opciones)
    : VentanaLista(clave, nombre, padre), opciones_(opciones) {
    PicTit = CrearImagenTitulo(this, opciones.imagen);
    TxtDoc = CajaMostrada(this, "TxtDoc", Qt::AlignHCenter);
    TxtNro = CajaMostrada(this, "TxtNro", Qt::AlignHCenter);
    VfxCab = CrearGrilla(this, "VfxCab");
    VfxRep = CrearGrilla(this, "VfxRep");
    // Declared before any columns exist, so the window opens wide enough for the widest line
    // columns it will set later.
    if (!opciones.anchosLineas.empty()) FijarAnchoDisenado(VfxRep, opciones.anchosLineas);
    const ControlesBusqueda c = CrearControlesBusqueda(this, VfxRep, false);
    TomarCamposBusqueda(c);
    TxtObs = CajaMostrada(this, "TxtObs");
    TxtTot = CajaMostrada(this, "TxtTot", Qt::AlignRight);
    CrearBotones();

    // Stretch 1 for the header and 2 for the lines splits extra height 1:2. For 300 spare pixels
    // that is 100 to the header and 200 to the lines.
    raiz_ = new QVBoxLayout(this);
    raiz_->addWidget(PicTit);
    numeros_ = new QHBoxLayout;
    numeros_->addWidget(Etiqueta(this, "Nº Doc.:"));
    numeros_->addWidget(TxtDoc, 1);
    numeros_->addWidget(Etiqueta(this, "Nº:"));
    numeros_->addWidget(TxtNro, 1);
    raiz_->addLayout(numeros_);
    raiz_->addWidget(VfxCab, 1);
    QHBoxLayout* buscar = FilaBusqueda(c);
    buscar->insertWidget(0, Etiqueta(this, "Buscar:"));
    raiz_->addLayout(buscar);
    raiz_->addWidget(VfxRep, 2);
    pie_ = new QHBoxLayout;
    pie_->addWidget(Etiqueta(this, "Observación:"));
    pie_->addWidget(TxtObs, 4);
    pie_->addWidget(Etiqueta(this, "Total (Bs.):"));
    pie_->addWidget(TxtTot, 1);
    raiz_->addLayout(pie_);
    // Left empty here and filled by OrdenarBotones, which can be called again to change the order.
    botones_ = new QHBoxLayout;
    raiz_->addLayout(botones_);
    OrdenarBotones({CmdNuevo, CmdImprimir, CmdCancelar});

    barra_ = new BarraBusqueda(this, c);
    barra_->enterSoloTecleado = true;
    barra_->buscar = [this] { Buscar(); };
    // The lines grid takes the options' export setting, while the header grid always gets false.
    ConectarGrillaVentana(this, *VfxRep, opciones.exportarLineas);
    ConectarGrillaVentana(this, *VfxCab, false);
    ConectarTeclasVista(*barra_, *VfxCab, *VfxRep, CmdImprimir);

    FijarCampos({TxtDoc, TxtNro, TxtObs, TxtTot, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3},
                {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, ChkBus});
    AgregarGrilla(VfxRep);
    AgregarGrilla(VfxCab);
}

void VentanaVista::OrdenarBotones(std::initializer_list<QPushButton*> botones) {
    while (QLayoutItem* item = botones_->takeAt(0)) delete item;
    botones_->addStretch();
    for (QPushButton* b : botones) botones_->addWidget(b);
}

void VentanaVista::EstadoFijado(EstadoLista estado) {
    // The four boxes only show: white while a document is shown, never typed into.
    for (QLineEdit* t : {TxtDoc, TxtNro, TxtObs, TxtTot}) t->setEnabled(false);
    // While a document is shown, search follows the saved preference and "&Nuevo" is off.
    // Otherwise search is off and "&Nuevo" is on except in direct mode.
    if (estado == EstadoLista::Activa) {
        CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
        CmdNuevo->setEnabled(false);
    } else {
        CmdBuscar->setEnabled(false);
        // A view opened over a working window shows that window's documents only.
        CmdNuevo->setEnabled(!Directo());
    }
}

// ---- showing a document

void VentanaVista::MostrarNumeros(const QString& documento, const QString& numero) {
    TxtDoc->setText(documento);
    TxtNro->setText(numero);
}

void MostrarFilasCabecera(Grilla& cabecera, const std::vector<std::pair<QString, QString>>& filas) {
    LimpiarGrilla(cabecera, true);
    // A caption column of 3000 twips and a value column of 11750. An empty list leaves zero rows.
    ConfigurarGrillaDosColumnas(cabecera, 3000, 11750);
    cabecera.SetRows(static_cast<int>(filas.size()));
    for (size_t f = 0; f < filas.size(); ++f) {
        cabecera.SetTextMatrix(static_cast<int>(f), 0, filas[f].first);
        cabecera.SetTextMatrix(static_cast<int>(f), 1, filas[f].second);
    }
}

void VentanaVista::MostrarCabecera(const std::vector<std::pair<QString, QString>>& filas) {
    MostrarFilasCabecera(*VfxCab, filas);
    // Every caption beside its value (the rows came after the columns' alignment was set).
    VfxCab->SetColAlignment(0, AlinDerechaCentro);
}

void VentanaVista::PrepararBusqueda(const QStringList& columnas, int indice) {
    // Emptied before preparing, so the previous document's search text and columns do not carry
    // over.
    barra_->Vaciar();
    barra_->Preparar(columnas, indice);
    barra_->MostrarCajas();
}

void VentanaVista::FijarTresCajas(std::function<bool(const QString&)> tresCajas) { barra_->tresCajas = std::move(tresCajas); }

bool VentanaVista::Mostrar() {
    LimpiarGrilla(*VfxRep, true);
    // The state becomes Activa even when the listing failed; the return value tells the caller
    // whether it went through.
    const bool hecho = Datos().Ejecutar([this](Conexion& db) { ListarLineas(db, nullptr); });
    FijarEstado(EstadoLista::Activa);
    return hecho;
}

void VentanaVista::Buscar() {
    if (Estado() != EstadoLista::Activa) return;
    // Taken before the work, so the criterion passed by address outlives the listing.
    const BusquedaLista criterio = barra_->Criterio();
    Datos().Ejecutar([&](Conexion& db) { ListarLineas(db, &criterio); });
}

bool VentanaVista::Cargar(Conexion& db) {
    (void)db;
    // By default nothing is loaded and the connection is not used.
    return false;
}

void VentanaVista::Imprimir(Conexion& db) {
    (void)db;
    PeticionReporte peticion;
    // If PrepararImpresion refuses, nothing is printed. An empty `sql` prints the lines grid as
    // shown; otherwise the query is exported.
    if (!PrepararImpresion(peticion)) return;
    if (peticion.sql.isEmpty())
        ExportarReporteGrilla(*VfxRep, peticion);
    else
        ExportarReporteConsulta(peticion);
}

void VentanaVista::Vaciar() {
    barra_->Vaciar();
    for (QLineEdit* t : {TxtDoc, TxtNro, TxtObs, TxtTot}) t->clear();
    LimpiarGrilla(*VfxRep, false);
    LimpiarGrilla(*VfxCab, false);
}

// ---- the buttons and the direct mode

void VentanaVista::CmdNuevo_Click() {
    // Does nothing while a document is shown, in direct mode, or when no list key was given. If
    // the picker leaves the view still not Activa, NadaCargado runs.
    if (Estado() == EstadoLista::Activa || Directo() || opciones_.lista.isEmpty()) return;
    MostrarVentanaModal(opciones_.lista, this);
    if (Estado() != EstadoLista::Activa) NadaCargado();
}

void VentanaVista::CmdCancelar_Click() {
    // In direct mode CancelarDirecto may take the cancel itself; otherwise the list's own cancel
    // runs.
    if (CancelarDirecto()) return;
    VentanaLista::CmdCancelar_Click();
}

void VentanaVista::closeEvent(QCloseEvent* evento) {
    // The key is handed back before the base class handles the close.
    DevolverClave();
    VentanaLista::closeEvent(evento);
}

VentanaVista* AbrirVistaDirecta(QPointer<VentanaVista>& vista, const QString& clave, QWidget* llamador,
                                const Peticion& documento) {
    VentanaVista* v = AbrirVentanaDirecta(vista, clave, llamador);
    // When no window could be opened, nothing is loaded and null is returned.
    if (v) v->CargarPeticion(documento);
    return v;
}

} // namespace pluva
