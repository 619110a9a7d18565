#include <QApplication>

#include "shell/inicio.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PLUVA"));
    return pluva::Main();
}
