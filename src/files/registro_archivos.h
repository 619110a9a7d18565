#pragma once

namespace pluva {

// Registers the database-file windows (backups, export, imports) by key (called once at start-up).
void RegistrarVentanasArchivos();

} // namespace pluva
