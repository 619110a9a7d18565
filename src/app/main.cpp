#include "platform/aplicacion.h"

#include "shell/inicio.h"

int main(int argc, char** argv) {
    pluva::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PLUVA"));
    return pluva::Main();
}
