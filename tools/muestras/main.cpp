// Writes the sample update files: invented official lists whose version dates agree with
// the sample parameters file, so that a new installation can walk its first updates; and
// the sample side databases of the program folder (pending prescriptions, external
// patient list) of invented data.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "core/basedatos.h"
#include "support/muestras_actualizacion.h"
#include "support/muestras_bases.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    const QString carpeta = argumentos.size() > 1 ? argumentos.at(1) : QStringLiteral("samples");
    try {
        const QStringList rutas = pluva::muestras::EscribirMuestrasActualizacion(carpeta) +
                                  pluva::muestras::EscribirMuestrasBases(carpeta);
        for (const QString& ruta : rutas) std::printf("%s\n", qPrintable(QDir::toNativeSeparators(ruta)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "No se pudieron escribir los archivos de muestra: %s\n", e.what());
        return 1;
    }
    return 0;
}
