#pragma once
// Seam for showing a window modally. Production calls exec(); tests install a hook that
// drives the dialog (picks a row, presses a button) and returns its result.
#include <functional>

class QDialog;

namespace pluva {

using GanchoModal = std::function<int(QDialog&)>;

// Shows `dialogo` modally and returns its result code.
int MostrarModal(QDialog& dialogo);
// An empty hook restores exec().
void FijarGanchoModal(GanchoModal gancho);

} // namespace pluva
