#pragma once

namespace pluva {

// Start procedure: shows the login window; returns when the program ends.
int Main();

} // namespace pluva
