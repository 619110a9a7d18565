#include "platform/aplicacion.h"

#include "platform/apariencia.h"
#include "platform/idioma.h"
#include "shell/inicio.h"

int main(int argc, char** argv) {
    pluva::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PLUVA"));
    pluva::InstalarTraduccionesQt();
    pluva::InstalarAparienciaPrograma();
    return pluva::Main();
}
