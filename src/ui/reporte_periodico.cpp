/*
 * Specialises the register window for periodic reports: a period combo, read-only figure boxes,
 * column checkboxes over one report grid, hidden work grids and a "&Generar" button. A form calls
 * FijarPeriodo, CrearBotonesReporte, CrearCifra, Casilla and ConectarGrillaReporte first, because
 * DisponerReporte lays out what they stored and then calls Iniciar. The generado_ flag records
 * that the current editor has been generated: MarcarGenerado sets it, Vaciar and any state other
 * than Edicion clear it, and "&Aceptar" refuses to save without it. The save runs GuardarReporte
 * in one Trabajo and keeps the returned id.
 */
#include "ui/reporte_periodico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/menus_emergentes.h"
#include "core/validadores.h"
#include "platform/colores.h"
#include "platform/grilla.h"
#include "ui/controles.h"
#include "ui/tamano.h"
#include "ui/trabajo.h"

namespace pluva {

VentanaReporte::VentanaReporte(const QString& clave, const char* nombre, QWidget* padre)
    : VentanaRegistro(clave, nombre, padre) {}

void VentanaReporte::CrearBotonesReporte(const QString& ayudaGenerar, const QString& ayudaNuevo) {
    // Only the help of "&Nuevo" is passed on; "&Aceptar" and "&Cancelar" keep their default help.
    CrearBotones(ayudaNuevo);
    CmdGenerar = CrearBotonAyuda(this, "CmdGenerar", QStringLiteral("&Generar"), ayudaGenerar);
    connect(CmdGenerar, &QPushButton::clicked, this, [this] { Generar(); });
    // Both buttons are filtered so that F5 on either prints the saved report (see eventFilter).
    CmdNuevo->installEventFilter(this);
    CmdCancelar->installEventFilter(this);
}

QHBoxLayout* VentanaReporte::FilaBotones() {
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    // The row places "&Generar" between "&Nuevo" and "&Aceptar".
    for (QPushButton* b : {CmdNuevo, CmdGenerar, CmdAceptar, CmdCancelar}) fila->addWidget(b);
    return fila;
}

QLineEdit* VentanaReporte::CrearCifra(const char* nombre, int largo, int anchoTwips, const QString& etiqueta) {
    QLineEdit* cifra = CrearTexto(this, nombre, largo);
    cifra->setReadOnly(true);
    cifra->setAlignment(Qt::AlignCenter);
    cifra->setMaximumWidth(TwipsAPixeles(anchoTwips));
    // The label is stored with its box so that DisponerReporte shows them side by side in the top
    // row and paints the box with the fields.
    cifras_.emplace_back(etiqueta, cifra);
    return cifra;
}

Grilla* VentanaReporte::CrearGrillaOculta(const char* nombre) {
    Grilla* grilla = CrearGrilla(this, nombre);
    grilla->hide();
    // The hidden grid is still added to the layout below the report grid.
    ocultas_.push_back(grilla);
    return grilla;
}

QCheckBox* VentanaReporte::Casilla(Grilla* grilla, const char* nombre, const QString& titulo, std::vector<int> columnas,
                                   int ancho, const QString& ayuda) {
    std::vector<std::pair<int, int>> anchos;
    // Each listed column gets the same width, e.g. columns {3, 4} with width 900 become {(3, 900),
    // (4, 900)}.
    for (int c : columnas) anchos.emplace_back(c, ancho);
    return Casilla(grilla, nombre, titulo, std::move(anchos), ayuda);
}

QCheckBox* VentanaReporte::Casilla(Grilla* grilla, const char* nombre, const QString& titulo,
                                   std::vector<std::pair<int, int>> columnas, const QString& ayuda) {
    QCheckBox* chk = CrearCasilla(this, nombre, titulo);
    // A new checkbox starts checked, matching columns that are shown.
    chk->setChecked(true);
    MostrarAyudaColumna(chk, ayuda);
    connect(chk, &QCheckBox::clicked, this, [chk, grilla, columnas] {
        for (const auto& [c, ancho] : columnas)
            if (c < grilla->Cols()) MostrarColumnaGrilla(chk->isChecked(), *grilla, c, ancho);
    });
    casillas_.push_back(chk);
    return chk;
}

void VentanaReporte::ConectarGrillaReporte(Grilla* grilla, const QString& leyenda,
                                           std::function<void(int columna)> dobleClic) {
    grillaReporte_ = grilla;
    leyenda_ = leyenda;
    // Filtering the viewport lets eventFilter answer tooltips cell by cell through AyudaCelda.
    grilla->viewport()->installEventFilter(this);
    // No title: the menu offers no export.
    connect(grilla, &Grilla::MenuSolicitado, this,
            [this, grilla](const QPoint& p) { MostrarMenuGrilla(*grilla, p, QString(), leyenda_); });
    connect(grilla, &Grilla::TeclaPresionada, this, [this, grilla](int tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
        // Return or Enter is consumed so the grid does not act on it; the focus moves to
        // "&Aceptar" only while saving is possible.
        grilla->ConsumirTecla();
        if (CmdAceptar->isEnabled()) CmdAceptar->setFocus();
    });
    // The double-click handler is optional and receives only the column.
    if (dobleClic) connect(grilla, &QTableWidget::cellDoubleClicked, this, [dobleClic](int, int columna) { dobleClic(columna); });
}

void VentanaReporte::DisponerReporte(const QString& etiquetaPeriodo, const std::vector<int>& anchos) {
    auto* casillas = new QHBoxLayout;
    for (QCheckBox* c : casillas_) casillas->addWidget(c);
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(etiquetaPeriodo, this));
    arriba->addWidget(periodo_);
    arriba->addSpacing(12);
    for (const auto& [etiqueta, cifra] : cifras_) {
        arriba->addWidget(new QLabel(etiqueta, this));
        arriba->addWidget(cifra);
    }
    arriba->addStretch();
    arriba->addLayout(casillas);
    raiz->addLayout(arriba);
    raiz->addWidget(grillaReporte_, 1);
    for (Grilla* g : ocultas_) raiz->addWidget(g);
    raiz->addLayout(FilaBotones());

    InstalarFoco(periodo_, CmdGenerar);
    InstalarFoco(grillaReporte_);
    std::vector<QWidget*> campos = {periodo_};
    for (const auto& par : cifras_) campos.push_back(par.second);
    // The figures are painted with the period but never enabled; only the period is editable.
    FijarCampos(campos, {periodo_});
    AgregarGrilla(grillaReporte_);
    FijarFocoEdicion(periodo_);
    Iniciar();
    // No columns until "&Nuevo" lays them out; the window opens as wide as they will be.
    LimpiarGrilla(*grillaReporte_, false);
    FijarAnchoDisenado(grillaReporte_, anchos);
}

void VentanaReporte::MarcarGenerado(QWidget* periodo) {
    generado_ = true;
    // The period passed in is frozen, as are "&Generar" and "&Nuevo", so that the generated data
    // cannot change before the save.
    periodo->setEnabled(false);
    CmdGenerar->setEnabled(false);
    CmdNuevo->setEnabled(false);
    CmdAceptar->setEnabled(true);
    EnfocarAceptar();
}

void VentanaReporte::EnfocarAceptar() {
    FijarColorFondo(CmdAceptar, ColorAmarillo);
    CmdAceptar->setFocus();
}

void VentanaReporte::EstadoFijado(EstadoRegistro estado) {
    // Leaving the editor forgets the generation, so reopening it requires a new one.
    if (estado != EstadoRegistro::Edicion) generado_ = false;
    if (CmdGenerar) CmdGenerar->setEnabled(estado == EstadoRegistro::Edicion && !generado_);
    // The column checkboxes work only in the editor.
    for (QCheckBox* c : casillas_) c->setEnabled(estado == EstadoRegistro::Edicion);
}

void VentanaReporte::Vaciar() {
    generado_ = false;
    VentanaRegistro::Vaciar();
}

bool VentanaReporte::eventFilter(QObject* objeto, QEvent* evento) {
    if (grillaReporte_ && objeto == grillaReporte_->viewport() && evento->type() == QEvent::ToolTip) {
        auto* ayuda = static_cast<QHelpEvent*>(evento);
        const int fila = grillaReporte_->rowAt(ayuda->pos().y());
        const int columna = grillaReporte_->columnAt(ayuda->pos().x());
        // A row above the first data row, or no row at all (-1), asks for row 0's help; a point
        // outside any column shows nothing.
        const QString texto = columna < 0 ? QString() : AyudaCelda(fila < 1 ? 0 : fila, columna);
        if (texto.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ayuda->globalPos(), texto, grillaReporte_->viewport());
        // The tooltip event is consumed whether or not text was shown.
        return true;
    }
    if ((objeto == CmdNuevo || objeto == CmdCancelar) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F5) {
        // F5 prints only in the saved state; in any other state it is swallowed without effect.
        if (Estado() == EstadoRegistro::Guardado) Trabajo(this).Proteger([this] { ImprimirGuardado(); });
        return true;
    }
    return VentanaRegistro::eventFilter(objeto, evento);
}

// ---- the save

void VentanaReporte::FijarPeriodo(QComboBox* periodo, const QString& mensajeVacio) {
    periodo_ = periodo;
    mensajePeriodo_ = mensajeVacio;
}

bool VentanaReporte::PeriodoElegido() {
    FijarColorFondo(periodo_, ColorBlanco);
    FijarColorFondo(CmdGenerar, ColorCaraBoton);
    // ValidarComboVacio is true when the combo is empty, so this returns true when a period is
    // chosen.
    return !ValidarComboVacio(periodo_, mensajePeriodo_);
}

void VentanaReporte::RechazarPeriodo(const QString& mensaje) {
    // An empty message skips the warning but still clears and highlights the combo.
    if (!mensaje.isEmpty()) MostrarMensajeAdvertencia(mensaje);
    FijarColorFondo(periodo_, ColorAmarillo);
    periodo_->setCurrentIndex(-1);
    periodo_->setFocus();
}

void VentanaReporte::CmdAceptar_Click() {
    if (periodo_) FijarColorFondo(periodo_, ColorBlanco);
    for (QPushButton* b : {CmdNuevo, CmdGenerar, CmdAceptar, CmdCancelar})
        if (b) FijarColorFondo(b, ColorCaraBoton);
    // This override does not call Validar; its checks are the period, the generation and
    // ValidarGuardado, in that order.
    if (periodo_ && ValidarComboVacio(periodo_, mensajePeriodo_)) return;
    if (!Generado()) {
        MostrarMensajeAdvertencia(MensajeSinGenerar());
        CmdGenerar->setFocus();
        return;
    }
    if (!ValidarGuardado()) return;
    GuardarConPreguntas();
}

void VentanaReporte::GuardarConPreguntas() {
    if (!PreguntasGuardar()) return;
    int id = 0;
    Trabajo trabajo(this);
    // A duplicate-key error is shown as a plain warning, and the save ends without the saved
    // state.
    trabajo.Ocupado().SiDuplicado([](const ErrorDuplicado& e) { MostrarMensajeAdvertencia(e.Mensaje()); });
    ConfigurarGuardado(trabajo);
    if (!trabajo.Ejecutar([&](Conexion& db) { id = GuardarReporte(db); })) return;
    // The id is kept only after the data work went through.
    idGuardado_ = id;
    Guardado();
    FijarEstado(EstadoRegistro::Guardado);
    ReporteGuardado();
    // Instead of the base save announcement, the report highlights "&Nuevo" and focuses it.
    FijarColorFondo(CmdNuevo, ColorAmarillo);
    CmdNuevo->setFocus();
}

} // namespace pluva
