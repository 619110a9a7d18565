#pragma once
// What a printed report heads its columns with: the texts of one sheet row over the columns
// that print, and the columns it keeps hidden; the same read back from its saved .xlsx.
#include <QString>
#include <QStringList>
#include <set>

#include "platform/libro.h"
#include "platform/libro_xlsx.h"
#include "reports/lector_xlsx.h"

namespace pluva::prueba {

// The headings of row `fila` over the printing columns, up to the last heading (without the
// blank a grid's title begins with).
inline QStringList TitulosImpresos(const Libro& libro, int fila) {
    QStringList t;
    for (int c = 1; c <= libro.UltimaColumna(); ++c)
        if (!libro.ColumnaOculta(c)) t << libro.Texto(fila, c).trimmed();
    while (!t.isEmpty() && t.last().isEmpty()) t.removeLast();
    return t;
}

// The same of a saved sheet (its hidden columns left out), from column 1 to `ultima`.
inline QStringList TitulosImpresos(const HojaXlsx& hoja, int fila, int ultima) {
    QStringList t;
    for (int c = 1; c <= ultima; ++c)
        if (!hoja.columnasOcultas.contains(c)) t << hoja.Celda(fila, c).trimmed();
    while (!t.isEmpty() && t.last().isEmpty()) t.removeLast();
    return t;
}

inline std::set<int> Ocultas(const HojaXlsx& hoja) { return {hoja.columnasOcultas.begin(), hoja.columnasOcultas.end()}; }

// The workbook saved as .xlsx at `ruta` and read back.
inline HojaXlsx GuardadoYLeido(const Libro& libro, const QString& ruta) {
    GuardarLibroXlsx(libro, ruta, QStringLiteral("clave"));
    return LeerHojaXlsx(ruta);
}

} // namespace pluva::prueba
