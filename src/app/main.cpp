/*
 * Starts the program. It reads a monotonic timestamp before anything else, builds the application,
 * sets the name, translations and appearance, then hands that entry time in nanoseconds to
 * pluva::Main.
 */
#include "platform/aplicacion.h"

#include <ctime>

#include "platform/apariencia.h"
#include "platform/idioma.h"
#include "shell/inicio.h"

int main(int argc, char** argv) {
    timespec entrada{};
    clock_gettime(CLOCK_MONOTONIC, &entrada);
    pluva::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PLUVA"));
    pluva::InstalarTraduccionesQt();
    pluva::InstalarAparienciaPrograma();
    // Seconds and nanoseconds become one nanosecond count: 2 s and 500 ns give 2000000500.
    return pluva::Main(static_cast<long long>(entrada.tv_sec) * 1000000000LL + entrada.tv_nsec);
}
