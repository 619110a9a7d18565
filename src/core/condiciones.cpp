#include "core/condiciones.h"

#include "core/basedatos.h"

namespace pluva {

void Condiciones::Prefijo(const QString& columna, const QString& texto) {
    sql_ += QStringLiteral("AND ") + CondicionBusqueda(columna) + QLatin1Char(' ');
    parametros_ << EscaparLike(texto) + QLatin1Char('%');
}

void Condiciones::Exacta(const QString& columna, const QString& texto) {
    sql_ += QStringLiteral("AND ") + CondicionBusqueda(columna) + QLatin1Char(' ');
    parametros_ << EscaparLike(texto);
}

void Condiciones::Fija(const QString& fragmento, const QVariantList& valores) {
    sql_ += fragmento;
    parametros_ += valores;
}

void Condiciones::Ninguna() { sql_ += QStringLiteral("AND 0 = 1 "); }

} // namespace pluva
