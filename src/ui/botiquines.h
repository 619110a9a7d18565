#pragma once
// The kit a kit document works on, asked in the kit chooser ("OtrSelBqs") when the document
// begins. The chooser answers by its own value (EleccionBotiquin, read as it closes); the
// document keeps the kit and hands it to the pickers it opens in their request.
#include <QString>
#include <optional>

class QWidget;

namespace pluva {

struct BotiquinElegido {
    int id = 0;        // BqsId
    QString nombre;    // BqsNom
};

// What the kit chooser answers: the kit accepted, nothing while none was.
class EleccionBotiquin {
public:
    virtual ~EleccionBotiquin() = default;
    virtual std::optional<BotiquinElegido> Botiquin() const = 0;
};

// Shows the kit chooser for `llamador`; the kit chosen, or nothing when it was cancelled or no chooser is registered.
std::optional<BotiquinElegido> ElegirBotiquin(QWidget* llamador);

} // namespace pluva
