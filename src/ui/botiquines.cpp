/*
 * Asks the kit chooser for a kit and returns it only when the dialog was accepted with a valid
 * one.
 */
#include "ui/botiquines.h"

#include <QDialog>

#include "ui/modales.h"

namespace pluva {

std::optional<BotiquinElegido> ElegirBotiquin(QWidget* llamador) {
    std::optional<BotiquinElegido> elegido;
    // The answer is read in the callback while the dialog still exists, and only from a dialog
    // that implements EleccionBotiquin.
    const int resultado = MostrarVentanaModal(QStringLiteral("OtrSelBqs"), llamador, [&elegido](QDialog& d) {
        if (const auto* eleccion = dynamic_cast<const EleccionBotiquin*>(&d)) elegido = eleccion->Botiquin();
    });
    // A cancel, a missing answer or an id of zero or less all give nothing.
    if (resultado != QDialog::Accepted || !elegido || elegido->id <= 0) return std::nullopt;
    return elegido;
}

} // namespace pluva
