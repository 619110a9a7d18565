#include "ui/vista.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/grillas.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "ui/apertura.h"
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
    if (!opciones.anchosLineas.empty()) FijarAnchoDisenado(VfxRep, opciones.anchosLineas);
    const ControlesBusqueda c = CrearControlesBusqueda(this, VfxRep, false);
    CboCol = c.cboCol;
    TxtBus = c.txtBus;
    TxtBu1 = c.txtBu1;
    TxtBu2 = c.txtBu2;
    TxtBu3 = c.txtBu3;
    CmdBuscar = c.cmdBuscar;
    ChkBus = c.chkBus;
    TxtObs = CajaMostrada(this, "TxtObs");
    TxtTot = CajaMostrada(this, "TxtTot", Qt::AlignRight);
    CrearBotones();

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
    botones_ = new QHBoxLayout;
    raiz_->addLayout(botones_);
    OrdenarBotones({CmdNuevo, CmdImprimir, CmdCancelar});

    barra_ = new BarraBusqueda(this, c);
    barra_->enterSoloTecleado = true;
    barra_->buscar = [this] { Buscar(); };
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
    if (estado == EstadoLista::Activa) {
        CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
        CmdNuevo->setEnabled(false);
    } else {
        CmdBuscar->setEnabled(false);
        // A view opened over a working window shows that window's documents only.
        CmdNuevo->setEnabled(!directo_);
    }
}

// ---- showing a document

void VentanaVista::MostrarNumeros(const QString& documento, const QString& numero) {
    TxtDoc->setText(documento);
    TxtNro->setText(numero);
}

void VentanaVista::MostrarCabecera(const std::vector<std::pair<QString, QString>>& filas) {
    LimpiarGrilla(*VfxCab, true);
    ConfigurarGrillaDosColumnas(*VfxCab, 3000, 11750);
    VfxCab->SetRows(static_cast<int>(filas.size()));
    for (size_t f = 0; f < filas.size(); ++f) {
        VfxCab->SetTextMatrix(static_cast<int>(f), 0, filas[f].first);
        VfxCab->SetTextMatrix(static_cast<int>(f), 1, filas[f].second);
    }
    // Every caption beside its value (the rows came after the columns' alignment was set).
    VfxCab->SetColAlignment(0, AlinDerechaCentro);
}

void VentanaVista::PrepararBusqueda(const QStringList& columnas, int indice) {
    barra_->Vaciar();
    barra_->Preparar(columnas, indice);
    barra_->MostrarCajas();
}

void VentanaVista::FijarTresCajas(std::function<bool(const QString&)> tresCajas) { barra_->tresCajas = std::move(tresCajas); }

bool VentanaVista::Mostrar() {
    LimpiarGrilla(*VfxRep, true);
    const bool hecho = Datos().Ejecutar([this](Conexion& db) { ListarLineas(db, nullptr); });
    FijarEstado(EstadoLista::Activa);
    return hecho;
}

void VentanaVista::Buscar() {
    if (Estado() != EstadoLista::Activa) return;
    const BusquedaLista criterio = barra_->Criterio();
    Datos().Ejecutar([&](Conexion& db) { ListarLineas(db, &criterio); });
}

bool VentanaVista::Cargar(Conexion& db) {
    (void)db;
    return false;
}

void VentanaVista::Imprimir(Conexion& db) {
    (void)db;
    PeticionReporte peticion;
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
    if (Estado() == EstadoLista::Activa || directo_ || opciones_.lista.isEmpty()) return;
    MostrarVentanaModal(opciones_.lista, this);
    if (Estado() != EstadoLista::Activa) NadaCargado();
}

void VentanaVista::CmdCancelar_Click() {
    if (directo_) {
        DevolverClave();
        close();
        return;
    }
    VentanaLista::CmdCancelar_Click();
}

void VentanaVista::DevolverClave() {
    if (claveDevuelta_) return;
    claveDevuelta_ = true;
    SalirVistaDirecta(claveAnterior_);
}

void VentanaVista::closeEvent(QCloseEvent* evento) {
    if (directo_) DevolverClave();
    VentanaLista::closeEvent(evento);
}

VentanaVista* AbrirVistaDirecta(QPointer<VentanaVista>& vista, const QString& clave, QWidget* llamador,
                                const Peticion& documento) {
    if (!vista || vista->Clave() != clave) {
        if (vista) vista->close();
        QWidget* w = CrearVentana(clave, nullptr);
        auto* v = qobject_cast<VentanaVista*>(w);
        if (!v) {
            delete w;
            return nullptr;
        }
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->directo_ = true;
        v->CmdNuevo->setEnabled(false);
        if (llamador) {
            // The view goes with the working window it was opened over, and gives back no
            // key then: that window's closing has already set the one that stands.
            QObject::connect(llamador, &QObject::destroyed, v, [v] {
                if (!v->claveDevuelta_) SalirVistaDirecta(std::nullopt);
                v->claveDevuelta_ = true;
                v->close();
            });
            auto* sub = qobject_cast<QMdiSubWindow*>(llamador->parentWidget());
            if (sub && sub->mdiArea()) {
                QMdiSubWindow* s = sub->mdiArea()->addSubWindow(v);
                s->setAttribute(Qt::WA_DeleteOnClose);
                QObject::connect(v, &QObject::destroyed, s, &QWidget::close);
                v->show();
                s->show();
                // At its designed size in the client area, as a menu command opens it.
                AbrirEnAreaCliente(v, s);
            }
        }
        v->show();
        vista = v;
    }
    if (vista->claveDevuelta_) {
        vista->claveAnterior_ = EntrarVistaDirecta(clave);
        vista->claveDevuelta_ = false;
    } else {
        EntrarVistaDirecta(clave);
    }
    vista->raise();
    vista->activateWindow();
    vista->CargarPeticion(documento);
    return vista;
}

} // namespace pluva
