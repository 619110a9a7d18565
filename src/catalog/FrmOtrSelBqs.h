#pragma once
// "Selección de Botiquín": asks which medicine kit a new kit document is about. Offers the
// facility's selected kits and accepts only one that holds stock in the kit ledger; the
// choice is left in BotiquinSeleccionado and NombreBotiquinSeleccionado (the caller set
// BotiquinSeleccionado to 0 first: 0 afterwards means no kit was chosen).
#include "ui/modales.h"

class QComboBox;
class QPushButton;

namespace pluva {

class FrmOtrSelBqs : public VentanaModal {
    Q_OBJECT
public:
    FrmOtrSelBqs(const QString& clave, QWidget* llamador);

private:
    void CmdAceptar_Click();

    QComboBox* CboBqs = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
};

} // namespace pluva
