/*
 * A Rechazo keeps its text, its kind, its control, and a std::string copy of the text for what().
 */
#include "core/rechazo.h"

#include <utility>

namespace pluva {

// texto_ is declared after mensaje_, so it is built from the moved-in text and lives as long as
// what() needs it.
Rechazo::Rechazo(QString mensaje, TipoRechazo tipo, QString campo)
    : mensaje_(std::move(mensaje)), tipo_(tipo), campo_(std::move(campo)), texto_(mensaje_.toStdString()) {}

Rechazo Rechazo::ErrorSistema() { return Rechazo(QStringLiteral("ACError"), TipoRechazo::Error); }

bool operator==(const Rechazo& a, const Rechazo& b) {
    return a.Mensaje() == b.Mensaje() && a.Tipo() == b.Tipo() && a.Campo() == b.Campo();
}

void LanzarSiRechazo(const Veredicto& veredicto) {
    // An empty Veredicto does nothing; otherwise a copy of the held refusal is thrown.
    if (veredicto) throw *veredicto;
}

} // namespace pluva
