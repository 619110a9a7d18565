/*
 * Gathers host, operating system, processor and memory details. It reads kernel files under /proc
 * and /sys and parses the processor text with LeerProcesador, which a caller can also feed any
 * cpuinfo text.
 */
#include "platform/sistema.h"

#include <QFile>
#include <QList>
#include <QSysInfo>
#include <unistd.h>

namespace pluva {

// Reads block by block until a read returns 0 or -1; a file that cannot be opened yields an empty
// array.
QByteArray LeerArchivoSistema(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    QByteArray todo;
    char bloque[4096];
    for (;;) {
        const qint64 leidos = archivo.read(bloque, sizeof bloque);
        if (leidos <= 0) break;
        todo.append(bloque, leidos);
    }
    return todo;
}

Procesador LeerProcesador(const QByteArray& cpuinfo, double maximoMHz) {
    Procesador p;
    // Name keys in order of preference; the first processor's value of each.
    const QByteArray nombres[] = {"model name", "Processor", "cpu model", "cpu", "Hardware"};
    QString halladas[std::size(nombres)];
    double mhz = 0;
    // Each line splits at its first colon, so "model name : X" gives key "model name" and value
    // "X"; lines with an empty value are ignored.
    for (const QByteArray& linea : cpuinfo.split('\n')) {
        const int dos = linea.indexOf(':');
        if (dos < 0) continue;
        const QByteArray clave = linea.left(dos).trimmed();
        const QString valor = QString::fromUtf8(linea.mid(dos + 1)).simplified();
        if (valor.isEmpty()) continue;
        for (std::size_t i = 0; i < std::size(nombres); ++i)
            if (clave == nombres[i] && halladas[i].isEmpty()) halladas[i] = valor;
        // The speed comes from the first "cpu MHz" or "clock" line with the unit removed, so
        // "1000.000000MHz" reads as 1000.
        if ((clave == "cpu MHz" || clave == "clock") && mhz == 0) {
            QString numero = valor;
            numero.remove(QStringLiteral("MHz"), Qt::CaseInsensitive);
            mhz = numero.trimmed().toDouble();
        }
    }
    // The name is taken from the earliest key in the preference order that was found, not from the
    // earliest line.
    for (const QString& n : halladas)
        if (!n.isEmpty()) {
            p.nombre = n;
            break;
        }
    p.velocidadMHz = maximoMHz > 0 ? maximoMHz : mhz;
    return p;
}

InformacionSistema LeerInformacionSistema() {
    InformacionSistema info;
    info.nombreComputadora = QSysInfo::machineHostName();
    info.nombreSistema = QSysInfo::prettyProductName();
    info.versionSistema = QSysInfo::kernelVersion();
    // The kernel gives this maximum in kHz, so 3400000 becomes 3400 MHz; a missing file reads as
    // 0, and the cpuinfo speed is used instead.
    const double maximoKHz =
        LeerArchivoSistema(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")).trimmed().toDouble();
    const Procesador p = LeerProcesador(LeerArchivoSistema(QStringLiteral("/proc/cpuinfo")), maximoKHz / 1000);
    info.procesador = p.nombre;
    info.velocidadMHz = p.velocidadMHz;
    const long paginas = sysconf(_SC_PHYS_PAGES);
    const long tamano = sysconf(_SC_PAGE_SIZE);
    // Memory is the physical page count times the page size, left at its default when sysconf
    // reports a failure.
    if (paginas > 0 && tamano > 0) info.memoriaBytes = std::uint64_t(paginas) * std::uint64_t(tamano);
    return info;
}

} // namespace pluva
