/*
 * Builds the 8-point sans-serif font from the first installed family of its list and installs it
 * for the whole application, along with the program's icon.
 */
#include "platform/apariencia.h"

#include <QApplication>

#include "platform/icono.h"

namespace pluva {

QFont FuentePrograma() {
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    return f;
}

void InstalarAparienciaPrograma() {
    QApplication::setFont(FuentePrograma());
    InstalarIconoPrograma();
}

} // namespace pluva
