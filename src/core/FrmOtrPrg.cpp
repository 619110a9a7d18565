#include "core/FrmOtrPrg.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "core/contexto.h"
#include "platform/modal.h"

namespace pluva {
namespace {
QPointer<FrmOtrPrg> compartida;
constexpr int IntervaloDiseno = 30;  // ms
constexpr int AnchoBarra = 320;      // px, the bar's own room
} // namespace

int FrmOtrPrg::Intervalo(int total) {
    if (total <= 50) return 5;
    if (total <= 1000) return 5 * ((total + 49) / 50);            // 10 ms for 51-100 … 100 ms for 951-1,000
    if (total <= 1600) return 100 + 10 * ((total - 1000 + 99) / 100);  // 110 ms for 1,001-1,100 … 160 ms
    return 200;
}

FrmOtrPrg::FrmOtrPrg(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FrmOtrPrg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    lblTitulo_ = new QLabel(this);
    lblTitulo_->setObjectName(QStringLiteral("LblTitulo"));
    lblTitulo_->setTextFormat(Qt::PlainText);
    lblTitulo_->setAlignment(Qt::AlignCenter);
    lblPrg_ = new QLabel(this);
    lblPrg_->setObjectName(QStringLiteral("LblPrg"));
    lblPrg_->setMinimumWidth(AnchoBarra);
    lblNro_ = new QLabel(this);
    lblNro_->setObjectName(QStringLiteral("LblNro"));
    lblNro_->setAlignment(Qt::AlignCenter);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(lblTitulo_);
    disposicion->addWidget(lblPrg_);
    disposicion->addWidget(lblNro_);
    connect(&temporizador_, &QTimer::timeout, this, &FrmOtrPrg::Avanzar);

    // Loading: caption, and the pace of the timer (a single tick at once for a total of 1).
    setWindowTitle(ProgresoTitulo);
    ticks_ = 0;
    if (ProgresoTotal == 1) {
        if (ProgresoPorcentaje < 100) {
            ProgresoBarra += QLatin1Char('|');
            ++ProgresoPorcentaje;
        }
        temporizador_.setInterval(IntervaloDiseno);
    } else {
        temporizador_.setInterval(Intervalo(ProgresoTotal));
    }
    Mostrar();
    temporizador_.start();
}

void FrmOtrPrg::Mostrar() {
    lblPrg_->setText(ProgresoBarra);
    lblNro_->setText(QString::number(ProgresoPorcentaje) + QStringLiteral(" %"));
}

void FrmOtrPrg::Avanzar() {
    ++ticks_;
    // A modal showing must end: with no steps set it ends at its first tick.
    const bool fin = ProgresoPasos > 0 ? ticks_ == ProgresoPasos : isModal();
    if (fin) {
        if (ProgresoPorcentaje >= 100) {
            ProgresoBarra.clear();
            ProgresoPorcentaje = 0;
            ProgresoPasos = 0;
        }
        Descargar();
        return;
    }
    if (ProgresoPorcentaje < 100) {
        ProgresoBarra += QLatin1Char('|');
        ++ProgresoPorcentaje;
        Mostrar();
    }
}

void FrmOtrPrg::Cerrar() { Descargar(); }

void FrmOtrPrg::Descargar() {
    temporizador_.stop();
    ticks_ = 0;  // a later showing starts counting afresh
    if (compartida == this) compartida = nullptr;
    if (isModal()) {
        done(QDialog::Accepted);
    } else {
        hide();
        if (testAttribute(Qt::WA_DeleteOnClose)) deleteLater();
    }
}

void FrmOtrPrg::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::WindowTitleChange) AjustarAnchoTitulo();
    QDialog::changeEvent(evento);
}

// The caption whole in the window: the label above the bar on one line, as wide as its text
// (wrapped only where the screen is narrower). The title bar is the window manager's and its
// font may differ from Qt's, so the width it would need is a guess: its text in the title font
// (bold, as window managers draw it, or the title bars' own font when wider), beside the
// window's icon and buttons.
void FrmOtrPrg::AjustarAnchoTitulo() {
    const QString titulo = windowTitle();
    lblTitulo_->setText(titulo);
    lblTitulo_->setVisible(!titulo.isEmpty());
    const QMargins margenes = layout() ? layout()->contentsMargins() : QMargins();
    const int maximo = screen() ? screen()->availableGeometry().width() - margenes.left() - margenes.right() : 0;
    const auto enPantalla = [maximo](int ancho) { return maximo > 0 ? std::min(ancho, maximo) : ancho; };
    int ancho = 0;
    int etiqueta = 0;
    if (!titulo.isEmpty()) {
        QFont negrita = QApplication::font();
        negrita.setBold(true);
        const int texto = std::max(QFontMetrics(negrita).horizontalAdvance(titulo),
                                   QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(titulo));
        const int boton = std::max(style()->pixelMetric(QStyle::PM_TitleBarButtonSize), 24);
        ancho = texto + 4 * boton + 40 - margenes.left() - margenes.right();
        // A pixel to spare: a label exactly as wide as its text may still break it.
        etiqueta = lblTitulo_->fontMetrics().horizontalAdvance(titulo) + 2 * lblTitulo_->margin() + 1;
    }
    lblTitulo_->setWordWrap(enPantalla(etiqueta) < etiqueta);
    lblTitulo_->setMinimumWidth(enPantalla(etiqueta));
    lblPrg_->setMinimumWidth(std::max(AnchoBarra, enPantalla(ancho)));
}

void FrmOtrPrg::showEvent(QShowEvent* evento) {
    Mostrar();
    QDialog::showEvent(evento);
}

void FrmOtrPrg::closeEvent(QCloseEvent* evento) {
    temporizador_.stop();
    ticks_ = 0;
    QDialog::closeEvent(evento);
}

void MostrarProgreso(QWidget* padre) {
    CerrarProgreso();
    FrmOtrPrg frm(padre);
    frm.setModal(true);
    compartida = &frm;
    MostrarModal(frm);
    if (compartida == &frm) compartida = nullptr;
}

void PrepararProgreso(const QString& titulo) {
    ProgresoPorcentaje = 0;
    ProgresoBarra.clear();
    ProgresoTitulo = titulo;
    ProgresoTotal = 1;
}

FrmOtrPrg* MostrarProgresoSinModo(QWidget* padre) {
    if (compartida) return compartida;
    auto* frm = new FrmOtrPrg(padre);
    frm->setAttribute(Qt::WA_DeleteOnClose);
    compartida = frm;
    frm->show();
    return frm;
}

void CerrarProgreso() {
    if (compartida) compartida->Cerrar();
}

FrmOtrPrg* ProgresoActual() { return compartida; }

} // namespace pluva
