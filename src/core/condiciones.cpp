/*
 * Builds the text and bound values of list and report statements. Each call appends a fragment and
 * its values together, so the values stay in the order of their placeholders. Condiciones gathers
 * "AND …" fragments ending in a space. ConsultaSelector starts from a base ending in WHERE, takes
 * its own conditions or a whole Condiciones, and Leer adds the order, the row limit and reads the
 * cells.
 */
#include "core/condiciones.h"

#include <utility>

#include "core/basedatos.h"

namespace pluva {

void Condiciones::Prefijo(const QString& columna, const QString& texto) {
    sql_ += QStringLiteral("AND ") + CondicionBusqueda(columna) + QLatin1Char(' ');
    // An empty box gives "%", which matches every row.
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

// Binds no value, so the values that follow stay aligned.
void Condiciones::Ninguna() { sql_ += QStringLiteral("AND 0 = 1 "); }

void PrefijosNombre(Condiciones& c, const QString& nombre, const QString& paterno, const QString& materno,
                    const BusquedaLista& b) {
    c.Prefijo(nombre, b.texto1);
    c.Prefijo(paterno, b.texto2);
    c.Prefijo(materno, b.texto3);
}

void PrefijosFecha(Condiciones& c, const QString& columna, const BusquedaLista& b) {
    // The pointers refer to b's texts, and the values are bound in day, month, year order. In
    // QString::arg, "%d", "%m" and "%Y" are no markers; only %1 and %2 are replaced.
    const std::pair<const char*, const QString*> partes[] = {{"%d", &b.texto1}, {"%m", &b.texto2}, {"%Y", &b.texto3}};
    for (const auto& [formato, texto] : partes)
        c.Fija(QStringLiteral("AND CAST(strftime('%1', %2) AS INTEGER) LIKE ? ESCAPE '\\' ").arg(QLatin1String(formato), columna),
               {EscaparLike(*texto) + QLatin1Char('%')});
}

void ConsultaSelector::Condicion(const QString& condicion, const QVariantList& valores) {
    sql_ += QStringLiteral(" AND ") + condicion;
    valores_ += valores;
}

void ConsultaSelector::Prefijo(const QString& columna, const QString& texto) { Texto(columna, texto, true); }

void ConsultaSelector::Prefijos(const QString& columna1, const QString& columna2, const QString& columna3,
                                const BusquedaLista& b) {
    Prefijo(columna1, b.texto1);
    Prefijo(columna2, b.texto2);
    Prefijo(columna3, b.texto3);
}

void ConsultaSelector::Texto(const QString& columna, const QString& texto, bool prefijo) {
    Condicion(CondicionBusqueda(columna), {EscaparLike(texto) + (prefijo ? QStringLiteral("%") : QString())});
}

void ConsultaSelector::Agregar(const Condiciones& condiciones) {
    // The space keeps the first "AND" apart from a base that does not end in one.
    sql_ += QLatin1Char(' ') + condiciones.Sql();
    valores_ += condiciones.Parametros();
}

FilasLista ConsultaSelector::Leer(Conexion& db, const QString& orden, int nColumnas,
                                  const std::function<void(QStringList&)>& ajustar) const {
    FilasLista filas;
    // The row limit is written into the text; the order clause is the program's own and is
    // appended as it stands.
    Consulta q = db.Consultar(sql_ + QStringLiteral(" ORDER BY ") + orden + QStringLiteral(" LIMIT %1").arg(MaximoFilasLista),
                              valores_);
    while (q.Siguiente()) {
        QStringList fila;
        fila.reserve(nColumnas);
        for (int i = 0; i < nColumnas; ++i) fila << q.Texto(i);
        // Runs after all nColumnas cells are read as text, before the row is stored.
        if (ajustar) ajustar(fila);
        filas.push_back(std::move(fila));
    }
    return filas;
}

} // namespace pluva
