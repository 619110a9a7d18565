#include <QApplication>

#include "platform/idioma.h"
#include "shell/inicio.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PLUVA"));
    pluva::InstalarTraduccionesQt();
    return pluva::Main();
}
