#pragma once
// Read-only facts about this computer, in place of the registry and system calls.
#include <QString>
#include <cstdint>

namespace pluva {

struct InformacionSistema {
    QString nombreComputadora;  // host name
    QString nombreSistema;      // e.g. "Debian GNU/Linux 12 (bookworm)"
    QString versionSistema;     // kernel version text, e.g. "6.1.0"
    QString procesador;         // model name; "" when unknown
    double velocidadMHz = 0;    // 0 when unknown
    std::uint64_t memoriaBytes = 0;  // total physical memory; 0 when unknown
};

// Reads the facts each time it is called (cheap).
InformacionSistema LeerInformacionSistema();

} // namespace pluva
