#pragma once
// A kit chooser for the window tests, registered under "OtrSelBqs" in place of the catalog's:
// it answers as that one does (its own value) with the kit the test names through Responder.
#include <QDialog>

#include "core/ventanas.h"
#include "ui/botiquines.h"

namespace pluva::prueba {

class BotiquinPrueba : public QDialog, public EleccionBotiquin {
public:
    explicit BotiquinPrueba(QWidget* padre) : QDialog(padre) {}
    std::optional<BotiquinElegido> Botiquin() const override { return elegido_; }
    // The kit `id` (> 0) accepted under `nombre`, or cancelled (0); the dialog's result.
    int Responder(int id, const QString& nombre) {
        if (id <= 0) return QDialog::Rejected;
        elegido_ = BotiquinElegido{id, nombre};
        return QDialog::Accepted;
    }

private:
    std::optional<BotiquinElegido> elegido_;
};

inline void RegistrarBotiquinPrueba() {
    RegistrarVentana(QStringLiteral("OtrSelBqs"), [](const QString&, QWidget* padre) { return new BotiquinPrueba(padre); });
}

// The answer of a modal script: `id` when the modal shown is the test's kit chooser.
inline int ResponderBotiquin(QDialog& d, int id, const QString& nombre) {
    auto* b = dynamic_cast<BotiquinPrueba*>(&d);
    return b ? b->Responder(id, nombre) : int(QDialog::Rejected);
}

} // namespace pluva::prueba
