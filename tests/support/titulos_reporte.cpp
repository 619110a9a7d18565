/*
 * Checks the column titles a report prints against what a user may read. TitulosVisibles walks
 * every cell of the workbook and keeps the top-left cell of each merged range that carries the
 * title style in a shown column. DefectoTitulo judges one such text, and DefectosTitulos turns
 * each judgement, plus any mismatch with the saved sheet read back, into one message line.
 * DefectosConsulta and DefectosGrilla check the id columns of a written query and the hidden
 * columns and titles of a printed grid. Each checker returns an empty list when it finds nothing,
 * and compares with the saved sheet only when `hoja` is not null.
 */
#include "support/titulos_reporte.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/disenos.h"
#include "reports/escritor.h"
#include "reports/lector_xlsx.h"

namespace pluva::prueba {
namespace {

// The column titles' look in every report: bold, framed, on light grey.
bool EsEstiloTitulo(const EstiloCelda& e) { return e.negrita && e.bordes && e.relleno == 0xE0E0E0; }

// The sheet reference of a cell, used at the head of each message so a fault can be found in the
// workbook.
QString Celda(int fila, int columna) { return HojaXlsx::Referencia(fila, columna); }

// A grid column without a value in any data row: a spacer, not a field the window keeps.
bool EsSeparador(const Grilla& grilla, int columna) {
    // Row 0 is the grid's title row, so only rows from 1 on are data; a grid with nothing but its
    // title row counts as a spacer.
    for (int f = 1; f < grilla.Rows(); ++f)
        if (!grilla.TextMatrix(f, columna).trimmed().isEmpty()) return false;
    return true;
}

} // namespace

std::vector<TituloVisible> TitulosVisibles(const Libro& libro) {
    std::vector<TituloVisible> r;
    for (int f = 1; f <= libro.UltimaFila(); ++f)
        for (int c = 1; c <= libro.ColumnasFila(f); ++c) {
            // A merged range shows its first cell only.
            const RangoLibro* rango = libro.CombinadaEn(f, c);
            // Every cell of a merged range except its top-left one is skipped, so a title spread
            // over several columns is reported once.
            if (rango && (rango->fila1 != f || rango->columna1 != c)) continue;
            if (libro.ColumnaOculta(c) || !EsEstiloTitulo(libro.Estilo(f, c))) continue;
            // conDatos is set when the cell right below holds text; this is what tells an empty
            // title over data apart from an empty styled cell.
            r.push_back({f, c, libro.Texto(f, c), !libro.Texto(f + 1, c).trimmed().isEmpty()});
        }
    return r;
}

QString DefectoTitulo(const QString& titulo, bool conDatos) {
    const QString t = titulo.trimmed();
    // An empty title is a fault only when data stands under it; a blank styled cell with nothing
    // below passes.
    if (t.isEmpty()) return conDatos ? QStringLiteral("sin título sobre sus datos") : QString();
    static const QRegularExpression comillas(QStringLiteral("[\"'`?]"));
    if (comillas.match(t).hasMatch()) return QStringLiteral("comilla o \"?\"");
    // Concatenation ("||") and underscores belong to statement expressions or raw names, not to
    // titles.
    if (t.contains(QStringLiteral("||")) || t.contains(QLatin1Char('_'))) return QStringLiteral("expresión");
    // A function call ("Sum(a.MovEnt)", "CAST(x AS REAL)"); "AP(+)" or "Costo (Bs.)" are titles.
    static const QRegularExpression llamada(QStringLiteral("[A-Za-z]\\w*\\([^)]*[A-Za-z]"));
    // The pattern needs a name directly followed by "(" and a letter inside the parentheses, so
    // "Costo (Bs.)" fails on the space before "(" and "AP(+)" fails because no letter stands
    // inside.
    if (llamada.match(t).hasMatch()) return QStringLiteral("expresión");
    // A table alias before a column ("a.SelCos").
    static const QRegularExpression alias(QStringLiteral("\\b[a-z]\\.[A-Za-z]"));
    // The lone lowercase letter must start a word, so "Bs." in "Costo (Bs.)" does not match, while
    // "a.SelCos" does.
    if (alias.match(t).hasMatch()) return QStringLiteral("expresión");
    static const QRegularExpression palabra(QStringLiteral("[A-Za-z0-9]+"));
    static const QRegularExpression joroba(QStringLiteral("^[A-Za-z]*[a-z][A-Z][A-Za-z0-9]*$"));
    // Each alphanumeric word is tested for a lowercase letter directly followed by an uppercase
    // one: "SalId" inside "Total SalId" is reported, while "PARACETAMOL" or "Costo" are not.
    for (auto it = palabra.globalMatch(t); it.hasNext();) {
        const QString p = it.next().captured();
        if (joroba.match(p).hasMatch()) return QStringLiteral("nombre de columna");
    }
    static const QRegularExpression minuscula(QStringLiteral("^[a-z][A-Za-z0-9]*$"));
    // A single word that begins in lowercase, such as "cantidad", reads as a raw column name;
    // "Cantidad" passes.
    if (minuscula.match(t).hasMatch()) return QStringLiteral("nombre de columna");
    // Ids with a camel hump were already reported as column names above, so only forms such as
    // "Id" or "ID" reach this test.
    if (EsColumnaId(t)) return QStringLiteral("columna de ids");
    return QString();
}

bool EsColumnaId(const QString& nombre) {
    // An optional capitalised prefix of two to four letters, then "Id" or "ID": "SalId" and "Id"
    // match, while "SalidaId" does not, because its prefix has six letters.
    static const QRegularExpression id(QStringLiteral("^([A-Z][a-z]{1,3})?(Id|ID)$"));
    return id.match(nombre.trimmed()).hasMatch();
}

QStringList DefectosTitulos(const Libro& libro, const HojaXlsx* hoja) {
    QStringList r;
    for (const TituloVisible& t : TitulosVisibles(libro)) {
        const QString defecto = DefectoTitulo(t.texto, t.conDatos);
        if (!defecto.isEmpty())
            r << QStringLiteral("%1 \"%2\": %3").arg(Celda(t.fila, t.columna), t.texto, defecto);
        if (!hoja) continue;
        // A title column hidden in the saved sheet is reported instead of its text, since a hidden
        // cell prints nothing; only a shown column has its trimmed text compared with the view.
        if (hoja->columnasOcultas.contains(t.columna))
            r << QStringLiteral("%1: la columna se oculta en el libro guardado").arg(Celda(t.fila, t.columna));
        else if (hoja->Celda(t.fila, t.columna).trimmed() != t.texto.trimmed())
            r << QStringLiteral("%1 \"%2\" en el libro guardado (\"%3\" en la vista)")
                     .arg(Celda(t.fila, t.columna), hoja->Celda(t.fila, t.columna), t.texto);
    }
    // The reverse check: a column that the view hides must stay hidden in the saved sheet too.
    if (hoja)
        for (const int c : libro.ColumnasOcultas())
            if (!hoja->columnasOcultas.contains(c))
                r << QStringLiteral("columna %1 oculta en la vista y visible en el libro guardado").arg(c);
    return r;
}

QStringList DefectosConsulta(const ConsultaEscrita& consulta, const Libro& libro, const HojaXlsx* hoja) {
    QStringList r;
    for (const QString& n : consulta.sinTitulo) r << QStringLiteral("columna sin título: %1").arg(n);
    for (int i = 0; i < consulta.nombres.size(); ++i) {
        if (!EsColumnaId(consulta.nombres[i])) continue;
        // Statement column i is checked in sheet column i+1, since sheet columns count from 1;
        // only columns whose names read as ids are checked.
        const int c = i + 1;
        if (!libro.ColumnaOculta(c)) r << QStringLiteral("la columna de ids %1 se ve en la vista").arg(consulta.nombres[i]);
        if (hoja && !hoja->columnasOcultas.contains(c))
            r << QStringLiteral("la columna de ids %1 se ve en el libro guardado").arg(consulta.nombres[i]);
    }
    return r;
}

QStringList DefectosGrilla(const Grilla& grilla, const DisenoReporte& diseno, const Libro& libro, const HojaXlsx* hoja) {
    QStringList r;
    const std::vector<TituloVisible> titulos = TitulosVisibles(libro);
    // Last data row in the sheet: data starts at filaInicial and spans the grid's rows minus its
    // title row, counted as at least one; e.g. filaInicial 5 with 4 grid rows gives 5+3-1 = 7.
    const int ultimaDato = diseno.filaInicial + std::max(grilla.Rows() - 1, 1) - 1;
    for (const auto& [g, s] : diseno.columnas) {
        // Each pair maps grid column g to sheet column s; pairs naming a column past the grid's
        // count are skipped.
        if (g >= grilla.Cols()) continue;
        if (grilla.isColumnHidden(g) && EsSeparador(grilla, g)) {
            // An empty spacer of the grid prints untitled and holds nothing over the data
            // rows but the label of the totals that stand beside it.
            const auto dato = [](const QString& texto) {
                const QString t = texto.trimmed();
                // A label ending in ':' (the caption of totals beside it) is allowed in a spacer;
                // any other non-blank text counts as something shown.
                return !t.isEmpty() && !t.endsWith(QLatin1Char(':'));
            };
            // The scan starts one row above the data, at the title row, so a spacer that prints a
            // title is reported too.
            for (int f = diseno.filaInicial - 1; f <= ultimaDato; ++f) {
                if (!libro.ColumnaOculta(s) && dato(libro.Texto(f, s)))
                    r << QStringLiteral("%1 \"%2\": el separador vacío de la grilla muestra algo en la vista")
                             .arg(Celda(f, s), libro.Texto(f, s));
                if (hoja && !hoja->columnasOcultas.contains(s) && dato(hoja->Celda(f, s)))
                    r << QStringLiteral("%1 \"%2\": el separador vacío de la grilla muestra algo en el libro guardado")
                             .arg(Celda(f, s), hoja->Celda(f, s));
            }
            continue;
        }
        // A hidden grid column that does hold data must stay hidden in both the view and the saved
        // sheet.
        if (grilla.isColumnHidden(g)) {
            if (!libro.ColumnaOculta(s))
                r << QStringLiteral("la columna %1 (\"%2\") que la grilla oculta se ve en la vista")
                         .arg(s)
                         .arg(grilla.TextMatrix(0, g));
            if (hoja && !hoja->columnasOcultas.contains(s))
                r << QStringLiteral("la columna %1 que la grilla oculta se ve en el libro guardado").arg(s);
            continue;
        }
        // Only titles in the row just above the data are compared with the grid's title row 0,
        // exactly and without trimming.
        for (const TituloVisible& t : titulos)
            if (t.columna == s && t.fila == diseno.filaInicial - 1 && t.texto != grilla.TextMatrix(0, g))
                r << QStringLiteral("%1 \"%2\" y la grilla dice \"%3\"")
                         .arg(Celda(t.fila, t.columna), t.texto, grilla.TextMatrix(0, g));
    }
    return r;
}

} // namespace pluva::prueba
