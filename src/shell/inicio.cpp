#include "shell/inicio.h"

#include <QApplication>
#include <QMainWindow>

namespace pluva {

int Main() {
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("PLUVA"));
    ventana.show();
    return QApplication::exec();
}

} // namespace pluva
