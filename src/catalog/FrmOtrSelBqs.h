#pragma once
// "Selección de Botiquín": asks which medicine kit a new kit document is about. Offers the
// facility's selected kits and accepts only one that holds stock in the kit ledger. It
// answers by its own value (EleccionBotiquin: callers ask through ElegirBotiquin,
// ui/botiquines.h); nothing while no kit was chosen.
#include "ui/botiquines.h"
#include "ui/modales.h"

class QComboBox;
class QPushButton;

namespace pluva {

class FrmOtrSelBqs : public VentanaModal, public EleccionBotiquin {
    Q_OBJECT
public:
    FrmOtrSelBqs(const QString& clave, QWidget* llamador);

    std::optional<BotiquinElegido> Botiquin() const override { return elegido_; }

private:
    void CmdAceptar_Click();

    std::optional<BotiquinElegido> elegido_;

    QComboBox* CboBqs = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
};

} // namespace pluva
