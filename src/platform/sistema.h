#pragma once
// Read-only facts about this computer, in place of the registry and system calls.
#include <QByteArray>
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

// The processor as the kernel's processor list (/proc/cpuinfo) tells it: the name of the
// first processor ("model name"; on machines that give none, "Processor", "cpu model",
// "cpu" or "Hardware"), its blanks simplified, and its speed. The speed is `maximoMHz` when the
// kernel gives the processor's highest frequency (it does not move with the load), else
// the first "cpu MHz" (or "clock") value; 0 when none.
struct Procesador {
    QString nombre;
    double velocidadMHz = 0;
};
Procesador LeerProcesador(const QByteArray& cpuinfo, double maximoMHz = 0);

// The whole content of a file, read to its end (the kernel's files under /proc report a
// size of 0); empty when it cannot be read.
QByteArray LeerArchivoSistema(const QString& ruta);

} // namespace pluva
