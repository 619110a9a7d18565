/*
 * Holds a worksheet in memory: rows of cells addressed from 1 and grown as cells are written, each
 * cell empty, text, number or date and pointing by index into a table of shared styles. Numbers
 * are stored as they read back, and Texto renders them by their style's format. Merged ranges sit
 * in a list that InsertarFilas and EliminarFilas move with the rows; column widths and hidden
 * columns are kept apart by column number.
 */
#include "platform/libro.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pluva {

// Style 0, the plain style, exists from the start: Estilo falls back to it for absent cells and
// IndiceEstilo does when the table is full.
Libro::Libro() { estilos_.push_back(EstiloCelda{}); }

CeldaLibro& Libro::Referencia(int fila, int columna) {
    // Outside the sheet's limits it throws std::out_of_range. Storage grows with default cells, so
    // the returned reference stays valid only until filas_ grows again.
    if (fila < 1 || columna < 1 || fila > 1048576 || columna > 16384)
        throw std::out_of_range("Libro: celda fuera de la hoja");
    if (static_cast<int>(filas_.size()) < fila) filas_.resize(fila);
    auto& f = filas_[fila - 1];
    if (static_cast<int>(f.size()) < columna) f.resize(columna);
    return f[columna - 1];
}

void Libro::EscribirTexto(int fila, int columna, const QString& texto) {
    auto& c = Referencia(fila, columna);
    // Empty text makes the cell empty rather than an empty text cell; its style is kept.
    if (texto.isEmpty()) {
        c.tipo = CeldaLibro::Tipo::Vacia;
        c.texto.clear();
        return;
    }
    c.tipo = CeldaLibro::Tipo::Texto;
    c.texto = texto;
}

double Libro::NumeroComoSeLee(double numero) {
    const QString leido = TextoNumero(numero);
    return leido.isEmpty() ? numero : leido.toDouble();
}

void Libro::EscribirNumero(int fila, int columna, double numero) {
    auto& c = Referencia(fila, columna);
    c.tipo = CeldaLibro::Tipo::Numero;
    // Rounded through TextoNumero, so the stored value equals the text it is written as:
    // 0.30000000000000004 is stored as 0.3.
    c.numero = NumeroComoSeLee(numero);
    c.texto.clear();
}

void Libro::EscribirFecha(int fila, int columna, const QDate& fecha) {
    auto& c = Referencia(fila, columna);
    if (!fecha.isValid()) {
        c.tipo = CeldaLibro::Tipo::Vacia;
        return;
    }
    c.tipo = CeldaLibro::Tipo::Fecha;
    c.fecha = fecha;
    c.texto.clear();
    // A date whose style has no number format takes a copy of that style with dd/mm/yyyy added,
    // interned, so the cell's other style settings stay.
    if (estilos_[c.estilo].formato.isEmpty()) {
        EstiloCelda e = estilos_[c.estilo];
        e.formato = QStringLiteral("dd/mm/yyyy");
        c.estilo = IndiceEstilo(e);
    }
}

void Libro::Borrar(int fila, int columna) {
    if (fila < 1 || fila > UltimaFila()) return;
    auto& f = filas_[fila - 1];
    if (columna < 1 || columna > static_cast<int>(f.size())) return;
    f[columna - 1].tipo = CeldaLibro::Tipo::Vacia;
    f[columna - 1].texto.clear();
}

const CeldaLibro* Libro::Celda(int fila, int columna) const {
    if (fila < 1 || fila > UltimaFila()) return nullptr;
    const auto& f = filas_[fila - 1];
    if (columna < 1 || columna > static_cast<int>(f.size())) return nullptr;
    return &f[columna - 1];
}

QString Libro::TextoNumero(double numero) {
    // NaN and infinities have no text; NumeroComoSeLee then keeps them as they are.
    if (!std::isfinite(numero)) return QString();
    // Whole numbers below 1e15 print without decimals; others get 15 minus their integer digits as
    // decimals, trailing zeros cut: 1234.5678 gets 11 decimals, 1234.56780000000, then 1234.5678.
    if (std::fabs(numero) < 1e15 && numero == std::floor(numero))
        return QString::number(static_cast<long long>(numero));
    QString t = QString::number(numero, 'f', 15 - std::max(0, static_cast<int>(std::floor(std::log10(std::fabs(numero)))) + 1));
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t;
}

QString Libro::Texto(int fila, int columna) const {
    const CeldaLibro* c = Celda(fila, columna);
    if (!c) return QString();
    switch (c->tipo) {
    case CeldaLibro::Tipo::Vacia: return QString();
    case CeldaLibro::Tipo::Texto: return c->texto;
    case CeldaLibro::Tipo::Fecha: return c->fecha.toString(QStringLiteral("dd/MM/yyyy"));
    case CeldaLibro::Tipo::Numero: {
        const QString& f = estilos_[c->estilo].formato;
        // A format of 0. followed only by zeros fixes that many decimals: 0.00 shows 3.14159 as
        // 3.14.
        if (f.startsWith(QLatin1String("0.")) && f.size() > 2 && f.mid(2).count(QLatin1Char('0')) == f.size() - 2)
            return QString::number(c->numero, 'f', static_cast<int>(f.size() - 2));
        // Grouped by thousands: "#,##0" or "#,##0.00…".
        if (f == QLatin1String("#,##0") ||
            (f.startsWith(QLatin1String("#,##0.")) && f.size() > 6 && f.mid(6).count(QLatin1Char('0')) == f.size() - 6)) {
            QString t = QString::number(std::fabs(c->numero), 'f', f.size() > 6 ? static_cast<int>(f.size() - 6) : 0);
            const qsizetype punto = t.indexOf(QLatin1Char('.'));
            // Commas go in every three digits leftward from the point: 1234567.89 becomes
            // 1234,567.89, then 1,234,567.89.
            for (qsizetype i = (punto < 0 ? t.size() : punto) - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(','));
            // The sign is added after grouping, and not when the rounded text is all zeros, so
            // -0.001 under #,##0.00 shows 0.00, not -0.00.
            const bool cero = t.count(QLatin1Char('0')) + t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) == t.size();
            return c->numero < 0 && !cero ? QStringLiteral("-") + t : t;
        }
        return TextoNumero(c->numero);
    }
    }
    return QString();
}

bool Libro::EsNumero(int fila, int columna) const {
    const CeldaLibro* c = Celda(fila, columna);
    return c && c->tipo == CeldaLibro::Tipo::Numero;
}

const EstiloCelda& Libro::Estilo(int fila, int columna) const {
    const CeldaLibro* c = Celda(fila, columna);
    return estilos_[c ? c->estilo : 0];
}

std::uint16_t Libro::IndiceEstilo(const EstiloCelda& estilo) {
    // Interns styles by linear search: an equal style reuses its index, so cells with the same
    // look share one entry.
    for (std::size_t i = 0; i < estilos_.size(); ++i)
        if (estilos_[i] == estilo) return static_cast<std::uint16_t>(i);
    // A full table falls back to the plain style instead of growing past what the 16-bit index can
    // address.
    if (estilos_.size() >= 65535) return 0;
    estilos_.push_back(estilo);
    return static_cast<std::uint16_t>(estilos_.size() - 1);
}

void Libro::FijarEstilo(int fila, int columna, const EstiloCelda& estilo) {
    const std::uint16_t i = IndiceEstilo(estilo);
    Referencia(fila, columna).estilo = i;
}

void Libro::MoverRango(RangoLibro& r, int desde, int cantidad) {
    // Shifts each bound at or after desde; a bound before it stays.
    if (r.fila1 >= desde) r.fila1 += cantidad;
    if (r.fila2 >= desde) r.fila2 += cantidad;
}

void Libro::InsertarFilas(int fila, int cantidad) {
    if (fila < 1 || cantidad <= 0) return;
    // Inserting more than one row past the end does nothing; right after the last row it appends.
    if (fila > UltimaFila()) {
        // Nothing below moves; only the styles of the row above are carried.
        if (fila - 1 > UltimaFila()) return;
    }
    std::vector<CeldaLibro> modelo;
    // The new rows copy only the styles of the row above, with its trailing plain-style cells
    // dropped, so no values are duplicated.
    if (fila >= 2 && fila - 1 <= UltimaFila()) {
        for (const auto& c : filas_[fila - 2]) {
            CeldaLibro v;
            v.estilo = c.estilo;
            modelo.push_back(v);
        }
        while (!modelo.empty() && modelo.back().estilo == 0) modelo.pop_back();
    }
    if (fila > UltimaFila()) filas_.resize(fila - 1);
    filas_.insert(filas_.begin() + (fila - 1), static_cast<std::size_t>(cantidad), modelo);
    // Merges starting at or below the inserted rows move down; one that straddles the insertion
    // point grows by cantidad.
    for (auto& r : combinadas_) {
        if (r.fila1 >= fila) {
            MoverRango(r, fila, cantidad);
        } else if (r.fila2 >= fila) {
            r.fila2 += cantidad;  // a merge across the insertion point grows
        }
    }
}

void Libro::EliminarFilas(int fila, int cantidad) {
    if (fila < 1 || cantidad <= 0) return;
    const int ultima = fila + cantidad - 1;
    if (fila <= UltimaFila()) {
        const int hasta = std::min(ultima, UltimaFila());
        filas_.erase(filas_.begin() + (fila - 1), filas_.begin() + hasta);
    }
    std::vector<RangoLibro> quedan;
    for (auto r : combinadas_) {
        if (r.fila1 >= fila && r.fila2 <= ultima) continue;  // removed with its rows
        if (r.fila1 > ultima) {
            r.fila1 -= cantidad;
            r.fila2 -= cantidad;
        } else if (r.fila2 >= fila) {
            // A merge cut by the deleted rows loses the rows it shared with them: rows 3 to 8 with
            // rows 5 to 6 deleted become 3 to 6.
            r.fila2 = std::max(r.fila1, r.fila2 - (std::min(r.fila2, ultima) - std::max(r.fila1, fila) + 1));
            if (r.fila1 > fila) r.fila1 = fila;
        }
        quedan.push_back(r);
    }
    combinadas_ = std::move(quedan);
}

void Libro::PegarBloque(int fila, int columna, std::vector<std::vector<CeldaLibro>>&& bloque) {
    if (bloque.empty()) return;
    // Only the start is checked; the sheet grows to the block's last row.
    if (fila < 1 || columna < 1) throw std::out_of_range("Libro: celda fuera de la hoja");
    const int ultima = fila + static_cast<int>(bloque.size()) - 1;
    if (UltimaFila() < ultima) filas_.resize(ultima);
    for (std::size_t i = 0; i < bloque.size(); ++i) {
        auto& destino = filas_[fila - 1 + i];
        auto& origen = bloque[i];
        if (columna == 1 && destino.size() <= origen.size()) {
            // The row is the block's own: its cells take the styles the row had (the plain
            // style past its end), and the block's row becomes the sheet's.
            for (std::size_t j = 0; j < origen.size(); ++j) origen[j].estilo = j < destino.size() ? destino[j].estilo : 0;
            destino.swap(origen);
            continue;
        }
        const std::size_t necesarias = columna - 1 + origen.size();
        if (destino.size() < necesarias) destino.resize(necesarias);
        for (std::size_t j = 0; j < origen.size(); ++j) {
            CeldaLibro& d = destino[columna - 1 + j];
            const std::uint16_t estilo = d.estilo;
            // The cell takes the block's value but keeps the style already at that position, so in
            // both paths the block's own styles are dropped; cells beside the block keep
            // everything.
            d = std::move(origen[j]);
            d.estilo = estilo;
        }
    }
}

int Libro::UltimaColumna() const {
    std::size_t n = 0;
    // The widest stored row, as rows differ in length; 0 for an empty sheet.
    for (const auto& f : filas_) n = std::max(n, f.size());
    return static_cast<int>(n);
}

int Libro::ColumnasFila(int fila) const {
    if (fila < 1 || fila > UltimaFila()) return 0;
    return static_cast<int>(filas_[fila - 1].size());
}

void Libro::Combinar(const RangoLibro& rango) {
    // Reversed ranges are ignored; overlapping or repeated ones are all kept, and CombinadaEn
    // answers the first added that holds the cell. Touching the bottom-right corner makes storage
    // reach it.
    if (rango.fila2 < rango.fila1 || rango.columna2 < rango.columna1) return;
    combinadas_.push_back(rango);
    Referencia(rango.fila2, rango.columna2);
}

const RangoLibro* Libro::CombinadaEn(int fila, int columna) const {
    for (const auto& r : combinadas_)
        if (fila >= r.fila1 && fila <= r.fila2 && columna >= r.columna1 && columna <= r.columna2) return &r;
    return nullptr;
}

void Libro::FijarAnchoColumna(int columna, double ancho) {
    if (columna >= 1) anchos_[columna] = std::max(0.0, ancho);
}

void Libro::OcultarColumna(int columna) {
    if (columna >= 1) ocultas_.insert(columna);
}

int Libro::PrimeraColumnaVisible() const {
    int c = 1;
    while (ocultas_.count(c)) ++c;
    return c;
}

double Libro::AnchoColumna(int columna) const {
    auto it = anchos_.find(columna);
    return it == anchos_.end() ? 8.43 : it->second;
}

bool Libro::LeerNumero(const QString& texto, double* valor) {
    const int n = static_cast<int>(texto.size());
    // Accepts only plain decimal text: an optional minus, ASCII digits with no leading zero unless
    // alone, and an optional point with at least one digit after it, in at most 17 characters.
    // -12.50 and 0.5 pass; 007, .5, 5., +3, 1e5 and 1,000 do not.
    if (n == 0 || n > 17) return false;
    int i = 0;
    if (texto[0] == QLatin1Char('-')) ++i;
    const int inicioEntero = i;
    while (i < n && texto[i].isDigit() && texto[i].unicode() < 128) ++i;
    const int digitosEnteros = i - inicioEntero;
    if (digitosEnteros == 0) return false;
    if (digitosEnteros > 1 && texto[inicioEntero] == QLatin1Char('0')) return false;
    if (i < n) {
        if (texto[i] != QLatin1Char('.')) return false;
        ++i;
        const int inicioDecimal = i;
        while (i < n && texto[i].isDigit() && texto[i].unicode() < 128) ++i;
        if (i == inicioDecimal || i < n) return false;
    }
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (!ok) return false;
    if (valor) *valor = v;
    return true;
}

} // namespace pluva
