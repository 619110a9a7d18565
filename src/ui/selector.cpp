#include "ui/selector.h"
#include "ui/tamano.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "ui/controles.h"

namespace pluva {

VentanaSelector::VentanaSelector(const QString& clave, const char* nombre, QWidget* llamador, const QString& titulo,
                                 bool tresCajas)
    : VentanaModal(clave, nombre, llamador) {
    setWindowTitle(titulo);
    PicTit = new QLabel(this);
    PicTit->setObjectName(QStringLiteral("PicTit"));
    PicTit->hide();
    CboCol = CrearCombo(this, "CboCol");
    TxtBus = CrearTexto(this, "TxtBus", 100);
    if (tresCajas) {
        TxtBu1 = CrearTexto(this, "TxtBu1", 100);
        TxtBu2 = CrearTexto(this, "TxtBu2", 100);
        TxtBu3 = CrearTexto(this, "TxtBu3", 100);
    }
    CmdBuscar = CrearBoton(this, "CmdBuscar", QStringLiteral("?"));
    ChkBus = CrearCasilla(this, "ChkBus");
    VfxLis = CrearGrilla(this, "VfxLis");
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC4"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    raiz_ = new QVBoxLayout(this);
    raiz_->addWidget(PicTit);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar:"), this));
    busqueda->addWidget(CboCol);
    for (QLineEdit* t : {TxtBus, TxtBu1, TxtBu2, TxtBu3})
        if (t) busqueda->addWidget(t, 1);
    busqueda->addWidget(CmdBuscar);
    // The box has no caption of its own: its words stand beside it, as the designed windows
    // draw them on their background.
    auto* lblBus = new QLabel(QStringLiteral("Búsqueda Automática (F2)"), this);
    ChkBus->setAccessibleName(lblBus->text());
    busqueda->addWidget(ChkBus);
    busqueda->addWidget(lblBus);
    raiz_->addLayout(busqueda);
    raiz_->addWidget(VfxLis, 1);
    botones_ = new QHBoxLayout;
    botones_->addStretch();
    botones_->addWidget(CmdAceptar);
    botones_->addWidget(CmdCancelar);
    raiz_->addLayout(botones_);

    InstalarAyuda(CmdBuscar, QStringLiteral("BUS"));

    barra_ = new BarraBusqueda(this, {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, nullptr, CmdBuscar, ChkBus, VfxLis});
    barra_->preferenciaEnfocaVisible = false;
    barra_->buscar = [this] { Buscar(); };
    barra_->tresCajas = [this](const QString& columna) { return TresCajas(columna); };
    barra_->alElegirColumna = [this](int indice) { ColumnaElegida(indice); };
    barra_->cerrar = [this] { CmdCancelar_Click(); };
    barra_->alEntrarBusqueda = [this] { MarcarAceptar(false); };
    VfxLis->installEventFilter(this);

    connect(CmdAceptar, &QPushButton::clicked, this, &VentanaSelector::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &VentanaSelector::CmdCancelar_Click);
    connect(VfxLis, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) { VfxLis_KeyDown(tecla); });
    ConectarGrillaVentana(this, *VfxLis, false);
}

void VentanaSelector::Iniciar(const QStringList& columnas, int indice) {
    barra_->Preparar(columnas, indice);
    HabilitarGrilla(*VfxLis);
    ConfigurarGrilla();
    Datos().Ejecutar([this](Conexion& db) { CargarLista(db, false); });
    if (VfxLis->Rows() < 2) Deshabilitar();
}

int VentanaSelector::LlenarLista(Conexion& db, const ConsultaLista& consulta) {
    return CargarGrilla(*VfxLis, db, consulta.sql, consulta.parametros, consulta.columnas, consulta.mensajeVacio, false);
}

void VentanaSelector::LlenarLista(const std::vector<QStringList>& filas, const QString& mensajeVacio) {
    AgregarFilas(*VfxLis, filas);
    NumeroRegistros = static_cast<int>(filas.size());
    if (filas.empty() && !mensajeVacio.isEmpty()) MostrarMensajeInformacion(mensajeVacio);
}

BusquedaLista VentanaSelector::Busqueda(bool busqueda) const {
    BusquedaLista b = barra_->Criterio();
    b.activa = busqueda;
    return b;
}

void VentanaSelector::MostrarFilas(const FilasLista& filas, bool busqueda, const QString& vacio,
                                   const QString& sinResultado) {
    LlenarLista(filas, busqueda ? sinResultado : vacio);
}

QStringList VentanaSelector::Fila(int fila) const {
    QStringList celdas;
    for (int c = 0; c < VfxLis->Cols(); ++c) celdas << VfxLis->TextMatrix(fila, c);
    return celdas;
}

int VentanaSelector::FilaActual() const { return VfxLis->Row() < 1 ? 1 : VfxLis->Row(); }

void VentanaSelector::Buscar() {
    ConfigurarGrilla();
    Datos().Ejecutar([this](Conexion& db) { CargarLista(db, true); });
}

void VentanaSelector::Deshabilitar() {
    barra_->Habilitar(false);
    HabilitarControles({CmdBuscar, VfxLis, ChkBus, CmdAceptar}, false);
    MarcarAceptar(false);
}

QPushButton* VentanaSelector::AgregarBoton(const char* nombre, const QString& titulo, const QString& ayuda) {
    QPushButton* b = CrearBotonAyuda(this, nombre, titulo, ayuda);
    botones_->insertWidget(1, b);
    return b;
}

void VentanaSelector::MarcarAceptar(bool predeterminado) {
    FijarColorFondo(CmdAceptar, predeterminado ? ColorAmarillo : ColorCaraBoton);
    CmdAceptar->setDefault(predeterminado);
}

void VentanaSelector::CmdAceptar_Click() {
    if (!FilaSeleccionada(*VfxLis) || VfxLis->Rows() < 2) {
        MostrarMensajeAdvertencia(QStringLiteral("ACLista"));
        return;
    }
    const int fila = VfxLis->Row() < 1 ? 1 : VfxLis->Row();
    hide();
    Datos().Proteger([&] { Entregar(fila); });
    done(QDialog::Accepted);
}

void VentanaSelector::CmdCancelar_Click() { done(QDialog::Rejected); }

void VentanaSelector::VfxLis_KeyDown(int tecla) {
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter: CmdAceptar_Click(); break;
    case Qt::Key_Escape: CmdCancelar_Click(); break;
    case Qt::Key_F5: ExportarGrillaVentana(*VfxLis, windowTitle()); break;
    case Qt::Key_Delete: TeclaSuprimir(); break;
    default: return;
    }
    VfxLis->ConsumirTecla();
}

void VentanaSelector::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        CmdCancelar_Click();
        return;
    }
    VentanaModal::keyPressEvent(evento);
}

void VentanaSelector::showEvent(QShowEvent* evento) {
    // Before the dialog centres itself over its caller (QDialog's own showEvent).
    if (!ajustada_) {
        ajustada_ = true;
        Dimensionar();
        AjustarALaLista();
    }
    VentanaModal::showEvent(evento);
}

void VentanaSelector::AjustarALaLista() {
    constexpr int FilasVisibles = 18;  // the title row included
    int columnas = 0;
    for (int c = 0; c < VfxLis->Cols(); ++c)
        if (!VfxLis->isColumnHidden(c)) columnas += VfxLis->columnWidth(c);
    const int marco = 2 * VfxLis->frameWidth();
    const int ancho = columnas + marco + VfxLis->verticalScrollBar()->sizeHint().width();
    const int alto = FilasVisibles * VfxLis->verticalHeader()->defaultSectionSize() + marco +
                     VfxLis->horizontalScrollBar()->sizeHint().height();
    QSize tamano(width() + std::max(0, ancho - VfxLis->width()), height() + std::max(0, alto - VfxLis->height()));
    tamano = tamano.boundedTo(AreaClienteDisenada());
    if (const QScreen* pantalla = screen()) tamano = tamano.boundedTo(pantalla->availableGeometry().size());
    if (tamano != size()) resize(tamano.expandedTo(size()));
}

bool VentanaSelector::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == VfxLis && evento->type() == QEvent::FocusIn) MarcarAceptar(true);
    return VentanaModal::eventFilter(objeto, evento);
}

void VentanaSelector::MostrarTitulo(const QString& archivo) {
    MostrarImagenTitulo(PicTit, archivo.isEmpty() ? QString() : QStringLiteral("Imagenes/") + archivo);
}

bool VentanaSelector::QuitarFilaElegida(const std::vector<std::pair<QString, QString>>& preguntas,
                                        const std::function<bool(int fila)>& quitar, const QString& hecho,
                                        bool bloquearVacia) {
    if (VfxLis->Rows() < 2) return false;
    const int fila = FilaActual();
    MarcarSeleccionRoja(*VfxLis);
    bool hecha = true;
    for (const auto& [texto, icono] : preguntas)
        if (!MostrarMensajePregunta(texto, icono)) {
            hecha = false;
            break;
        }
    if (hecha) {
        hecha = false;
        Datos().Proteger([&] { hecha = quitar(fila); });
    }
    if (!hecha) {
        SeleccionarPrimeraFila(*VfxLis);
        return false;
    }
    VfxLis->RemoveItem(fila);
    SeleccionarPrimeraFila(*VfxLis);
    MostrarMensajeInformacion(hecho);
    if (bloquearVacia) {
        if (VfxLis->Rows() < 2) {
            Deshabilitar();
            FijarColorFondo(CmdCancelar, ColorAmarillo);
            CmdCancelar->setFocus();
        } else {
            VfxLis->setFocus();
        }
    }
    return true;
}

} // namespace pluva
