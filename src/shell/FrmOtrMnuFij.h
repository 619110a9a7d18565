#pragma once
// Owner of the fixed pop-up menus. Never shown: it is made for one pop-up (its load resets
// OpcionMenu and AccionMenu) and destroyed after it (CerrarMenu). Each item stores its
// number in OpcionMenu and its code in AccionMenu.
#include <QHash>
#include <QWidget>

class QMenu;

namespace pluva {

class FrmOtrMnuFij : public QWidget {
    Q_OBJECT

public:
    FrmOtrMnuFij();
    // The menu of that name ("MnuEnt", "MnuSum" …), or nullptr.
    QMenu* Menu(const QString& nombre) const { return menus_.value(nombre); }

private:
    QHash<QString, QMenu*> menus_;
};

} // namespace pluva
