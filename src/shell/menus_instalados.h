#pragma once

namespace pluva {

// Installs FrmOtrMnuFij and FrmOtrMnuVar as the owners of the shared pop-up menus.
void InstalarMenusEmergentes();

} // namespace pluva
