#pragma once
// Owner of the fixed pop-up menus. Never shown: it is made for one pop-up and destroyed
// after it (CerrarMenu). Each item records its number and its code as the choice.
#include <QHash>
#include <QWidget>
#include <optional>

#include "core/menus_emergentes.h"

class QMenu;

namespace pluva {

class FrmOtrMnuFij : public QWidget {
    Q_OBJECT

public:
    FrmOtrMnuFij();
    // The menu of that name ("MnuEnt", "MnuSum" …), or nullptr.
    QMenu* Menu(const QString& nombre) const { return menus_.value(nombre); }
    // The item chosen since it was made (nothing: none, or a hint line).
    const std::optional<EleccionMenu>& Eleccion() const { return eleccion_; }

private:
    QHash<QString, QMenu*> menus_;
    std::optional<EleccionMenu> eleccion_;
};

} // namespace pluva
