// The processor read from the kernel's processor list: samples of /proc/cpuinfo from
// several kinds of machine, and this computer's own list read to its end.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "platform/sistema.h"

using namespace pluva;

namespace {

QString Muestra(const char* nombre) {
    return QDir(QStringLiteral(PLUVA_MUESTRAS_SISTEMA)).filePath(QLatin1String(nombre));
}

TEST(Sistema, ProcesadorDeMuestrasDeCpuinfo) {
    struct Caso {
        const char* archivo;
        double maximoMHz;
        const char* nombre;
        double mhz;
    };
    const Caso casos[] = {
        // The first processor's name and speed; the highest frequency wins over the moving one.
        {"cpuinfo_x86.txt", 0, "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz", 1797.917},
        {"cpuinfo_x86.txt", 3400, "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz", 3400},
        {"cpuinfo_arm.txt", 0, "ARMv7 Processor rev 4 (v7l)", 0},
        {"cpuinfo_arm.txt", 1200, "ARMv7 Processor rev 4 (v7l)", 1200},
        {"cpuinfo_arm64.txt", 0, "", 0},  // no name given: nothing invented
        {"cpuinfo_power.txt", 0, "POWER9 (architected), altivec supported", 2300},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const QByteArray texto = LeerArchivoSistema(Muestra(c.archivo));
        ASSERT_FALSE(texto.isEmpty());
        const Procesador p = LeerProcesador(texto, c.maximoMHz);
        EXPECT_EQ(p.nombre, QString::fromUtf8(c.nombre));
        EXPECT_DOUBLE_EQ(p.velocidadMHz, c.mhz);
    }
    // Blanks inside and around the name are simplified; an empty list gives nothing.
    EXPECT_EQ(LeerProcesador("model name\t:  Intel(R)  Xeon(R)   CPU  \ncpu MHz : 2600.000\n").nombre,
              "Intel(R) Xeon(R) CPU");
    EXPECT_EQ(LeerProcesador("").nombre, "");
    EXPECT_EQ(LeerArchivoSistema(QStringLiteral("/no/existe/cpuinfo")), QByteArray());
}

// The kernel's list reports a size of 0: it is read to its end all the same.
TEST(Sistema, EsteComputadorSeLeeDeSuListaDeProcesadores) {
    std::ifstream cpuinfo("/proc/cpuinfo");
    if (!cpuinfo) GTEST_SKIP() << "no /proc/cpuinfo here";
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/cpuinfo")).size(), 0);
    std::string linea, modelo;
    while (std::getline(cpuinfo, linea))
        if (modelo.empty() && linea.rfind("model name", 0) == 0) modelo = linea.substr(linea.find(':') + 1);
    EXPECT_FALSE(LeerArchivoSistema(QStringLiteral("/proc/cpuinfo")).isEmpty());
    const InformacionSistema info = LeerInformacionSistema();
    if (!modelo.empty()) {
        EXPECT_EQ(info.procesador, QString::fromStdString(modelo).simplified());
        EXPECT_FALSE(info.procesador.isEmpty());
    }
}

} // namespace
