// Shared entry point of every test executable: the offscreen platform unless another is
// asked for, one application object for the whole run with the program's last resort for
// errors that escape a handler.
//
// The offscreen screen is the one the program is made for, 1366 × 768 at 96 dots per inch
// (the platform's own is 800 × 600): windows of their own are sized and placed on it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/politica_errores.h"
#include "platform/aplicacion.h"

namespace {

// The screen's description, in a file of this test program's own: programs that start
// together never read a file another one is replacing.
QString rutaPantalla;

QByteArray PlataformaFuera() {
    rutaPantalla = QDir::temp().filePath(QStringLiteral("pluva-pantalla-1366x768-%1.json").arg(::getpid()));
    const QByteArray pantalla =
        R"({"screens": [{"name": "PLUVA", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, )"
        R"("logicalBaseDpi": 96, "dpr": 1}]})";
    QFile archivo(rutaPantalla);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || archivo.write(pantalla) != pantalla.size()) {
        rutaPantalla.clear();
        return "offscreen";
    }
    return "offscreen:configfile=" + QFile::encodeName(rutaPantalla);
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen") qputenv("QT_QPA_PLATFORM", PlataformaFuera());
    pluva::Aplicacion app(argc, argv);
    pluva::InstalarPoliticaErrores();
    ::testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    if (!rutaPantalla.isEmpty()) QFile::remove(rutaPantalla);
    return resultado;
}
