/*
 * Helpers shared by the pickers: checking a window key against a list of keys, and showing a
 * numeric cost in decimal format.
 */
#include "catalog/selectores.h"

#include <QRegularExpression>

#include "core/basedatos.h"
#include "core/fechas.h"

namespace pluva {

bool ClaveEntre(const QString& clave, std::initializer_list<const char*> claves) {
    for (const char* c : claves)
        if (clave == QLatin1String(c)) return true;
    return false;
}

QString CostoLista(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? FormatoDecimal(v) : texto;
}

} // namespace pluva
