#include "platform/sistema.h"

#include <QFile>
#include <QSysInfo>
#include <QTextStream>
#include <unistd.h>

namespace pluva {

InformacionSistema LeerInformacionSistema() {
    InformacionSistema info;
    info.nombreComputadora = QSysInfo::machineHostName();
    info.nombreSistema = QSysInfo::prettyProductName();
    info.versionSistema = QSysInfo::kernelVersion();
    QFile cpu(QStringLiteral("/proc/cpuinfo"));
    if (cpu.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&cpu);
        while (!in.atEnd()) {
            const QString linea = in.readLine();
            const int dos = linea.indexOf(QLatin1Char(':'));
            if (dos < 0) continue;
            const QString clave = linea.left(dos).trimmed();
            const QString valor = linea.mid(dos + 1).trimmed();
            if (clave == QLatin1String("model name") && info.procesador.isEmpty()) info.procesador = valor;
            if (clave == QLatin1String("cpu MHz") && info.velocidadMHz == 0) info.velocidadMHz = valor.toDouble();
        }
    }
    const long paginas = sysconf(_SC_PHYS_PAGES);
    const long tamano = sysconf(_SC_PAGE_SIZE);
    if (paginas > 0 && tamano > 0) info.memoriaBytes = std::uint64_t(paginas) * std::uint64_t(tamano);
    return info;
}

} // namespace pluva
