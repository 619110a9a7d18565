#pragma once
// "Próxima Revisión" (key "OtrDisFch"): the modal dialog in which the user sets the next
// review date of a fixed-balance distribution. It takes only a date after today, confirms
// it with the time left until it, and hands it to its caller, which stores it.
#include <QDate>

#include "ui/modales.h"

class QPushButton;

namespace pluva {

class SelectorFecha;

// Who stores the chosen review date (the distribution print view).
class ReceptorFechaRevision {
public:
    virtual ~ReceptorFechaRevision() = default;
    virtual void ModificarFechaRevision(const QDate& revision) = 0;
};

class FrmOtrDisFch : public VentanaModal {
    Q_OBJECT
public:
    FrmOtrDisFch(const QString& clave, QWidget* llamador);

private:
    void CmdAceptar_Click();

    SelectorFecha* DtpRev = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
};

} // namespace pluva
