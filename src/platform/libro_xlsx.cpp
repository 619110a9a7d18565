/*
 * Builds an .xlsx copy of a workbook with libxlsxwriter in a hidden temporary file beside the
 * destination, then renames it over the target. GuardarLibroXlsx drives the whole sequence. It
 * switches the thread to the C numeric locale and sets column widths and merged ranges. It then
 * writes cells row by row through Escritor, which creates one format per style index on first use,
 * and adds the page set-up, the optional chart and the protection. The workbook is closed even
 * after a write error, and any failure removes the temporary file and reports a Spanish message
 * from Mensaje.
 */
#include "platform/libro_xlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <locale.h>
#include <xlsxwriter.h>

#include "platform/libro.h"

namespace pluva {
namespace {

// Converts the workbook's BGR-packed colour to the RGB value the library takes by swapping the low
// and high bytes; for example 0x123456 becomes 0x563412, and bits above the low 24 are dropped.
lxw_color_t ColorRgb(ColorVB bgr) {
    const auto v = static_cast<std::uint32_t>(bgr & 0xFFFFFF);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// Holds one lazily created format per style index, so cells sharing a style share a single
// lxw_format; the formats belong to wb_ and are not freed here.
class Escritor {
public:
    // The cache is sized once to the workbook's style count, and a null entry means that style's
    // format has not been created yet.
    Escritor(const Libro& libro, lxw_workbook* wb) : libro_(libro), wb_(wb), formatos_(libro.CantidadEstilos(), nullptr) {}

    // Every cell, the plain style included, in the font and size the preview prints it in.
    lxw_format* Formato(std::uint16_t indice) {
        if (formatos_[indice]) return formatos_[indice];
        const EstiloCelda& e = libro_.EstiloNumero(indice);
        lxw_format* f = workbook_add_format(wb_);
        format_set_font_name(f, "Arial");
        if (e.negrita) format_set_bold(f);
        // A size of 0 or 11 leaves the format's default size untouched.
        if (e.tamano > 0 && e.tamano != 11) format_set_font_size(f, e.tamano);
        switch (e.alineacion) {
        case AlineacionLibro::Izquierda: format_set_align(f, LXW_ALIGN_LEFT); break;
        case AlineacionLibro::Centro: format_set_align(f, LXW_ALIGN_CENTER); break;
        case AlineacionLibro::Derecha: format_set_align(f, LXW_ALIGN_RIGHT); break;
        case AlineacionLibro::General: break;
        }
        // Vertical alignment is set separately from the horizontal one, so every format is centred
        // vertically whatever its horizontal choice.
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (e.bordes) format_set_border(f, LXW_BORDER_THIN);
        // A negative fill means no background; any other value gives a solid pattern in the
        // converted colour.
        if (e.relleno >= 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, ColorRgb(e.relleno));
        }
        if (!e.formato.isEmpty()) format_set_num_format(f, e.formato.toUtf8().constData());
        formatos_[indice] = f;
        return f;
    }

    const Libro& libro_;
    lxw_workbook* wb_;
    std::vector<lxw_format*> formatos_;
};

// Why the writer failed, as the user reads it (the library's own texts are English).
QString Mensaje(lxw_error e) {
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("La computadora no tiene memoria suficiente para crear el libro.");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("No se pudo crear el archivo del libro: la carpeta no permite escribir o el disco está lleno.");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("No se pudo usar un archivo temporal del libro: la carpeta temporal no permite escribir o el "
                              "disco está lleno.");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("No se pudo escribir el libro en el disco: el disco puede estar lleno o ser de solo lectura.");
    // Any other error falls back to a generic message carrying the library's numeric code.
    default: return QStringLiteral("No se pudo crear el libro (código %1).").arg(static_cast<int>(e));
    }
}

// The spreadsheet's XML wants numbers with a decimal point, and the writer formats them with
// the C library, which follows the numeric locale the application adopted from the desktop
// (a comma in Spanish). This thread writes in the C locale while the workbook is built.
class LocaleNumericoC {
public:
    // Switches only the calling thread to a freshly created C locale; if newlocale fails, c_ is
    // null, nothing is switched and the destructor does nothing.
    LocaleNumericoC() : c_(newlocale(LC_ALL_MASK, "C", locale_t(0))), antes_(c_ ? uselocale(c_) : locale_t(0)) {}
    ~LocaleNumericoC() {
        if (!c_) return;
        // Restores the locale the thread had before, and only then frees the C locale, which must
        // no longer be in use.
        uselocale(antes_);
        freelocale(c_);
    }
    LocaleNumericoC(const LocaleNumericoC&) = delete;
    LocaleNumericoC& operator=(const LocaleNumericoC&) = delete;

private:
    locale_t c_;
    locale_t antes_;
};

} // namespace

bool GuardarLibroXlsx(const Libro& libro, const QString& ruta, const QString& claveProteccion, QString* error) {
    auto fallar = [&](const QString& motivo) {
        if (error) *error = motivo;
        return false;
    };
    const QFileInfo destino(ruta);
    if (!destino.absoluteDir().exists()) return fallar(QStringLiteral("La carpeta no existe."));

    // Written beside the destination first, so a failure never leaves half a file there.
    QString temporal;
    {
        // The temporary name starts with a dot and sits in the destination folder, so the final
        // rename stays within one directory.
        QTemporaryFile t(destino.absoluteDir().filePath(QStringLiteral(".pluva-XXXXXX.xlsx")));
        if (!t.open()) return fallar(QStringLiteral("No se puede escribir en la carpeta."));
        temporal = t.fileName();
        // With auto-removal off, the file is closed but kept when t leaves the block, so the name
        // stays reserved for the library to reopen and overwrite.
        t.setAutoRemove(false);
    }
    const QByteArray rutaTemporal = QFile::encodeName(temporal);

    // Lives until the function returns, so every number the library formats, including during
    // workbook_close, uses a decimal point.
    const LocaleNumericoC enC;
    lxw_workbook* wb = workbook_new(rutaTemporal.constData());
    if (!wb) {
        QFile::remove(temporal);
        return fallar(QStringLiteral("No se pudo crear el libro."));
    }
    // The UTF-8 sheet name is kept for the whole function because the chart ranges below refer to
    // the sheet by it.
    const QByteArray hoja = Libro::NombreHoja.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, hoja.constData());
    Escritor escritor(libro, wb);

    const QByteArray titulo = libro.Titulo().toUtf8();
    lxw_doc_properties propiedades{};
    propiedades.title = const_cast<char*>(titulo.constData());
    workbook_set_properties(wb, &propiedades);

    // Widths are set here only for visible columns; hidden ones get their width together with the
    // hidden flag below. Workbook columns count from 1 and the library's from 0.
    for (const auto& [columna, ancho] : libro.Anchos())
        if (!libro.ColumnaOculta(columna))
            worksheet_set_column(ws, static_cast<lxw_col_t>(columna - 1), static_cast<lxw_col_t>(columna - 1), ancho,
                                 nullptr);
    for (const int columna : libro.ColumnasOcultas()) {
        lxw_row_col_options oculta{};
        oculta.hidden = 1;
        worksheet_set_column_opt(ws, static_cast<lxw_col_t>(columna - 1), static_cast<lxw_col_t>(columna - 1),
                                 libro.AnchoColumna(columna), nullptr, &oculta);
    }

    // Merged ranges are laid down before the cells, with an empty string and the style of their
    // top-left cell (style 0 when that cell does not exist); the cell loop then writes that cell's
    // value.
    for (const auto& r : libro.Combinadas()) {
        const CeldaLibro* c = libro.Celda(r.fila1, r.columna1);
        worksheet_merge_range(ws, r.fila1 - 1, static_cast<lxw_col_t>(r.columna1 - 1), r.fila2 - 1,
                              static_cast<lxw_col_t>(r.columna2 - 1), "", escritor.Formato(c ? c->estilo : 0));
    }

    lxw_error resultado = LXW_NO_ERROR;
    // Writing stops at the first error: the inner break leaves the row, and this loop condition
    // ends the rows.
    for (int f = 1; f <= libro.UltimaFila() && resultado == LXW_NO_ERROR; ++f) {
        const int columnas = libro.ColumnasFila(f);
        for (int c = 1; c <= columnas; ++c) {
            const CeldaLibro* celda = libro.Celda(f, c);
            const auto fila = static_cast<lxw_row_t>(f - 1);
            const auto col = static_cast<lxw_col_t>(c - 1);
            lxw_format* formato = escritor.Formato(celda->estilo);
            switch (celda->tipo) {
            case CeldaLibro::Tipo::Texto: {
                const QByteArray t = celda->texto.toUtf8();
                resultado = worksheet_write_string(ws, fila, col, t.constData(), formato);
                break;
            }
            case CeldaLibro::Tipo::Numero:
                resultado = worksheet_write_number(ws, fila, col, celda->numero, formato);
                break;
            case CeldaLibro::Tipo::Fecha: {
                // Dates are written at midnight, carrying only year, month and day.
                lxw_datetime d{celda->fecha.year(), celda->fecha.month(), celda->fecha.day(), 0, 0, 0.0};
                resultado = worksheet_write_datetime(ws, fila, col, &d, formato);
                break;
            }
            case CeldaLibro::Tipo::Vacia:
                // An empty cell is written only when it has a non-zero style and CombinadaEn does
                // not report it as merged; plain empty cells are not written.
                if (celda->estilo != 0 && !libro.CombinadaEn(f, c)) resultado = worksheet_write_blank(ws, fila, col, formato);
                break;
            }
            if (resultado != LXW_NO_ERROR) break;
        }
    }

    const PaginaLibro& p = libro.Pagina();
    if (p.horizontal) worksheet_set_landscape(ws);
    else worksheet_set_portrait(ws);
    worksheet_set_paper(ws, p.papel == PapelLibro::Carta ? 1 : 9);  // letter or A4
    worksheet_set_margins(ws, p.margenIzquierdo, p.margenDerecho, p.margenSuperior, p.margenInferior);
    // Fits the sheet to one page wide and any number of pages tall, where 0 leaves the height
    // unlimited.
    if (p.ajustarAncho) worksheet_fit_to_pages(ws, 1, 0);

    if (const auto& g = libro.Grafica()) {
        // Line and bar map to their own types; any other chart type becomes a column chart.
        lxw_chart* chart = workbook_add_chart(wb, g->tipo == GraficaLibro::Tipo::Lineas ? LXW_CHART_LINE
                                                  : g->tipo == GraficaLibro::Tipo::Barras ? LXW_CHART_BAR
                                                                                           : LXW_CHART_COLUMN);
        const QByteArray nombreGrafica = g->titulo.toUtf8();
        if (!g->titulo.isEmpty()) chart_title_set_name(chart, nombreGrafica.constData());
        std::vector<QByteArray> nombres;
        nombres.reserve(g->series.size());
        // Every series shares the chart's category range and takes its own value range, both
        // converted from 1-based to 0-based rows and columns.
        for (const auto& s : g->series) {
            lxw_chart_series* serie = chart_add_series(chart, nullptr, nullptr);
            const auto& k = g->categorias;
            chart_series_set_categories(serie, hoja.constData(), k.fila1 - 1, static_cast<lxw_col_t>(k.columna1 - 1),
                                        k.fila2 - 1, static_cast<lxw_col_t>(k.columna2 - 1));
            const auto& v = s.valores;
            chart_series_set_values(serie, hoja.constData(), v.fila1 - 1, static_cast<lxw_col_t>(v.columna1 - 1),
                                    v.fila2 - 1, static_cast<lxw_col_t>(v.columna2 - 1));
            // Each name buffer is kept in nombres until the function ends instead of dying with
            // its loop iteration; an empty name leaves the library's default series name.
            nombres.push_back(s.nombre.toUtf8());
            if (!s.nombre.isEmpty()) chart_series_set_name(serie, nombres.back().constData());
        }
        worksheet_insert_chart(ws, static_cast<lxw_row_t>(g->fila - 1), static_cast<lxw_col_t>(g->columna - 1), chart);
    }

    QByteArray clave = claveProteccion.toUtf8();
    // An empty password is passed as null, which protects the sheet without a password;
    // autofiltering stays allowed only when the workbook permits it.
    if (libro.Protegida()) {
        lxw_protection opciones{};
        opciones.autofilter = libro.AutofiltroPermitido() ? 1 : 0;
        worksheet_protect(ws, clave.isEmpty() ? nullptr : clave.constData(), &opciones);
    }

    // The workbook is closed even after a failed write, which also frees it; an earlier write
    // error is reported in preference to the close result.
    const lxw_error cierre = workbook_close(wb);
    if (resultado == LXW_NO_ERROR) resultado = cierre;
    if (resultado != LXW_NO_ERROR) {
        QFile::remove(temporal);
        return fallar(Mensaje(resultado));
    }
    // The rename is tried only after a clean close; if it fails, the temporary file is removed and
    // the destination stays as it was.
    if (std::rename(rutaTemporal.constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temporal);
        return fallar(QStringLiteral("No se pudo reemplazar el archivo."));
    }
    // Gives the saved file read-write access for its owner and read-only access for group and
    // others, whatever the temporary file was created with.
    QFile::setPermissions(destino.absoluteFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

} // namespace pluva
