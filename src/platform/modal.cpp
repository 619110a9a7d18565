/*
 * Routes modal display through an optional hook, falling back to the dialog's own exec when none
 * is set.
 */
#include "platform/modal.h"

#include <QDialog>

namespace pluva {
namespace {
GanchoModal gancho;
}

int MostrarModal(QDialog& dialogo) {
    if (gancho) return gancho(dialogo);
    return dialogo.exec();
}

void FijarGanchoModal(GanchoModal nuevo) { gancho = std::move(nuevo); }

} // namespace pluva
