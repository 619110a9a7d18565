/*
 * A modal dialog to choose the next review date of a fixed-balance distribution. The picker starts
 * at today, which the dialog refuses, so the user has to move it forward. A key filter on the
 * picker and each of its child widgets turns Enter into a move to "&Aceptar" and Esc into a
 * cancel. On accept, a date after today is confirmed with the time left until it, handed to the
 * caller's ReceptorFechaRevision, and the dialog closes with accept; cancel stores nothing.
 */
#include "dispensing/FrmOtrDisFch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/fechas.h"
#include "core/mensajes.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// Enter in the picker goes to "&Aceptar"; Esc closes the dialog as "&Cancelar".
class FiltroFechaRevision : public QObject {
public:
    FiltroFechaRevision(QObject* padre, QWidget* aceptar, QDialog* dialogo)
        : QObject(padre), aceptar_(aceptar), dialogo_(dialogo) {}

protected:
    // The return value marks Enter and Esc as handled, so the picker never sees them; every other
    // key passes through. Enter only moves the focus, so the user still presses "&Aceptar" to
    // save.
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            aceptar_->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            dialogo_->reject();
            return true;
        }
        return false;
    }

private:
    QWidget* aceptar_;
    QDialog* dialogo_;
};

} // namespace

FrmOtrDisFch::FrmOtrDisFch(const QString& clave, QWidget* llamador) : VentanaModal(clave, "FrmOtrDisFch", llamador) {
    setWindowTitle(QStringLiteral("Próxima Revisión"));
    DtpRev = new SelectorFecha(this);
    DtpRev->setObjectName(QStringLiteral("DtpRev"));
    DtpRev->FijarFecha(Hoy());
    FijarCaracteres(DtpRev, 14);
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"),
                                 QStringLiteral("Guardar la fecha de la próxima revisión."));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    auto* raiz = new QVBoxLayout(this);
    auto* fecha = new QHBoxLayout;
    fecha->addWidget(new QLabel(QStringLiteral("Fecha de la próxima revisión:"), this));
    fecha->addWidget(DtpRev, 1);
    raiz->addLayout(fecha);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    raiz->addLayout(botones);
    // Key presses reach the focused inner box of the picker before the picker itself, so each
    // child gets its own filter, owned by that child.
    const auto cajas = DtpRev->findChildren<QWidget*>();
    DtpRev->installEventFilter(new FiltroFechaRevision(DtpRev, CmdAceptar, this));
    for (QWidget* w : cajas) w->installEventFilter(new FiltroFechaRevision(w, CmdAceptar, this));
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrDisFch::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    DtpRev->setFocus();
}

void FrmOtrDisFch::CmdAceptar_Click() {
    const QDate hoy = Hoy();
    const QDate revision = DtpRev->Fecha();
    // The date must be strictly later than today: if today is the 10th, the 10th is refused and
    // the 11th is accepted.
    if (revision <= hoy) {
        MostrarMensajeAdvertencia(QStringLiteral("La fecha de revisión no puede ser menor o igual a la fecha de hoy."));
        DtpRev->setFocus();
        return;
    }
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea realizar la próxima revisión en: (") +
                                    CalcularTiempoTranscurrido(hoy, revision) + QStringLiteral(")?"),
                                QStringLiteral("Que"))) {
        DtpRev->setFocus();
        return;
    }
    // With no receiver the dialog still closes as accepted, but nothing is stored.
    if (auto* r = Receptor<ReceptorFechaRevision>()) r->ModificarFechaRevision(revision);
    accept();
}

} // namespace pluva
