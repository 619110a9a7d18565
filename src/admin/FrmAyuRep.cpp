/*
 * Records an error or suggestion with the current window's key and today's date, and while the
 * first letters are typed it lists stored reports similar to the text. Keys typed in TxtErr set
 * escribiendo_, and TxtErr_Change then updates the remaining-letters counter and runs the search.
 * CmdAceptar_Click validates, asks, saves through Trabajo and then locks the form, with the focus
 * on CmdCancelar.
 */
#include "admin/FrmAyuRep.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "admin/errores.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "ui/apertura.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/tamano.h"
#include "ui/trabajo.h"

namespace pluva {

namespace {
// Twips; both the grid's laid-out width and the width given to its single column.
constexpr int kAnchoSimilares = 11300;  // twips
// Fourteen spaces placed before and after the counter's caption.
const QString kRelleno = QString(14, QLatin1Char(' '));
} // namespace

FrmAyuRep::FrmAyuRep(const QString&, QWidget* padre) : QWidget(padre, Qt::Window) {
    setObjectName(QStringLiteral("FrmAyuRep"));
    setWindowTitle(QStringLiteral("Ayuda > Reportar Error/Sugerencia"));

    CboTip = CrearCombo(this, "CboTip");
    TxtErr = CrearTexto(this, "TxtErr", kLargoReporteError);
    TxtNro = CrearTexto(this, "TxtNro", 80);
    TxtNro->setReadOnly(true);
    TxtNro->setFocusPolicy(Qt::NoFocus);
    VfxSim = CrearGrilla(this, "VfxSim");
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* rejilla = new QGridLayout;
    AgregarRotulada(rejilla, QStringLiteral("Tipo:"), CboTip, 0, 0);
    rejilla->addWidget(TxtNro, 0, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Descripción:"), this), 1, 0);
    rejilla->addWidget(TxtErr, 1, 1, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Reportes similares:"), this), 2, 0, 1, 3);
    rejilla->addWidget(VfxSim, 3, 0, 1, 3);
    rejilla->setColumnStretch(2, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla, 1);
    AgregarFilaBotones(todo, {CmdAceptar, CmdCancelar});
    FijarCaracteres(TxtNro, 50);
    FijarAnchoDisenado(VfxSim, kAnchoSimilares);

    // Typed letters are capitals through the free-text filter; Enter goes on to the type,
    // Esc closes the window.
    InstalarTeclas(TxtErr, [this](int& k) {
        // Any key typed here marks that the user is writing, so text changes before typing, such
        // as the clearing at load, start no search. Keys 27 (Esc) and 13 (Enter) are swallowed by
        // setting k to 0.
        escribiendo_ = true;
        if (k == 27) {
            k = 0;
            CmdCancelar_Click();
            return;
        }
        if (k == 13) {
            k = 0;
            CboTip->setFocus();
            return;
        }
        ConvertirMayuscula(k);
        FiltrarTexto(k);
    });
    InstalarFoco(CboTip, CmdAceptar);
    connect(TxtErr, &QLineEdit::textChanged, this, &FrmAyuRep::TxtErr_Change);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmAyuRep::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmAyuRep::CmdCancelar_Click);
    // Mouse tracking and the filter on the viewport let eventFilter give each row its own tooltip.
    VfxSim->viewport()->setMouseTracking(true);
    VfxSim->viewport()->installEventFilter(this);

    // Load: nothing is read from the database until the user types.
    LimpiarTextos();
    CargarComboOpciones(CboTip, {QStringLiteral("Error"), QStringLiteral("Sugerencia")}, -1);
    ConfigurarGrillaSimilares();
    MostrarRestantes();
    HabilitarGrillaCompleta(*VfxSim);
    ColorearTextos(ColorBlanco);
    HabilitarTextos(true);
    CmdAceptar->setEnabled(true);
    FijarTamanoDisenado(this, 11700, 5400);
    // A window of its own: at that size, whole on the screen.
    AbrirVentanaPropia(this);
}

void FrmAyuRep::LimpiarTextos() {
    TxtNro->clear();
    {
        // Blocked so the clearing runs no TxtErr_Change and so no search.
        const QSignalBlocker b(TxtErr);
        TxtErr->clear();
    }
    CboTip->clear();
}

void FrmAyuRep::ConfigurarGrillaSimilares() { ConfigurarGrillaUnaCelda(*VfxSim, kAnchoSimilares); }

void FrmAyuRep::ColorearTextos(ColorVB color) {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtErr, CboTip, TxtNro}) FijarColorFondo(w, color);
}

void FrmAyuRep::HabilitarTextos(bool habilitar) {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtErr, TxtNro, CboTip}) w->setEnabled(habilitar);
}

void FrmAyuRep::MostrarRestantes() {
    // quedan is kLargoReporteError minus the text's length; at 10 or fewer the counter turns red,
    // and at 11 it stays white.
    const int quedan = kLargoReporteError - static_cast<int>(TxtErr->text().size());
    TxtNro->setText(kRelleno + QStringLiteral("Letras Restantes:") + kRelleno + QLatin1Char('(') + QString::number(quedan) +
                    QLatin1Char(')'));
    FijarColorFondo(TxtNro, quedan <= 10 ? ColorRojo : ColorBlanco);
}

// The counter follows every change; the search also needs escribiendo_, so nothing is read before
// the first key.
void FrmAyuRep::TxtErr_Change() {
    MostrarRestantes();
    // Only while the first ten letters are typed: past them the list stays as it is.
    if (escribiendo_ && TxtErr->cursorPosition() <= 10) BuscarRegistrosSimilares();
}

void FrmAyuRep::BuscarRegistrosSimilares() {
    const QString texto = TxtErr->text();
    QStringList filas;
    // If the work fails, the previous list stays; otherwise the grid is reset first, so no matches
    // leave it empty.
    if (!Trabajo(this).Ejecutar([&](Conexion& db) { filas = ListarErroresSimilares(db, texto); })) return;
    ConfigurarGrillaSimilares();
    if (filas.isEmpty()) return;
    // One row per match from row 0, each in the single column.
    VfxSim->SetRows(static_cast<int>(filas.size()));
    for (int i = 0; i < filas.size(); ++i) VfxSim->SetTextMatrix(i, 0, filas[i]);
}

// Returning true after handling the tooltip keeps the grid's default tooltip from showing; an
// empty text hides any tooltip already shown.
bool FrmAyuRep::eventFilter(QObject* objeto, QEvent* evento) {
    // The pointer over a listed report shows its whole text; elsewhere no tooltip.
    if (objeto == VfxSim->viewport() && evento->type() == QEvent::ToolTip) {
        auto* ayuda = static_cast<QHelpEvent*>(evento);
        const QModelIndex i = VfxSim->indexAt(ayuda->pos());
        const QString texto = i.isValid() ? VfxSim->TextMatrix(i.row(), 0) : QString();
        VfxSim->setToolTip(texto);
        if (texto.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(ayuda->globalPos(), texto, VfxSim);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// A right click on the window's background opens its menu; other buttons go the usual way.
void FrmAyuRep::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) {
        MostrarMenuFondo(evento->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(evento);
}

void FrmAyuRep::CmdAceptar_Click() {
    ColorearTextos(ColorBlanco);
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    // Trimmed before checking, so text of only spaces counts as empty; either check returning true
    // stops the save.
    TxtErr->setText(TxtErr->text().trimmed());
    if (ValidarTextoVacio(TxtErr, QStringLiteral("Registrar el error/sugerencia."))) return;
    if (ValidarComboVacio(CboTip, QStringLiteral("Seleccionar el tipo de registro."))) return;
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar el registro de error/sugerencia?"), QStringLiteral("Que")))
        return;
    // No current window is saved as Mdi.
    const QString ventana = VentanaActual.isEmpty() ? QStringLiteral("Mdi") : VentanaActual;
    const QString texto = TxtErr->text();
    const QString tipo = CboTip->currentText();
    // Saved through Trabajo in its Ocupado state; on failure the form stays editable and nothing
    // below runs.
    if (!Trabajo(this).Ocupado().Ejecutar([&](Conexion& db) { GuardarError(db, ventana, texto, tipo, Hoy()); })) return;
    // After saving, the aqua fields, highlighted grid, and disabled texts and button show the
    // record as done, and the focus goes to the yellow Cancel button.
    ColorearTextos(ColorAqua);
    ResaltarGrillaCompleta(*VfxSim);
    HabilitarTextos(false);
    CmdAceptar->setEnabled(false);
    MostrarMensajeInformacion(QStringLiteral("ACGuardar"));
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

void FrmAyuRep::CmdCancelar_Click() { close(); }

} // namespace pluva
