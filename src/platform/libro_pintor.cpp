#include "platform/libro_pintor.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/libro.h"

namespace pluva {
namespace {

// Padding between a cell's edges and its text, in points.
constexpr double kRelleno = 2;

struct Medidas {
    std::vector<double> x;      // x[c] left edge of column c (1-based); x[n+1] right edge
    std::vector<double> alto;   // alto[f] height of row f (1-based)
    int filas = 0, columnas = 0;
    double escala = 1;          // reduction that fits every column onto the paper's width
    QRectF area;                // printable area on the paper, in points
};

Medidas Medir(const Libro& libro) {
    Medidas m;
    m.filas = libro.UltimaFila();
    m.columnas = std::max(1, libro.UltimaColumna());
    m.x.assign(m.columnas + 2, 0);
    // A hidden column takes no room: its cells do not print.
    for (int c = 1; c <= m.columnas; ++c)
        m.x[c + 1] = m.x[c] + (libro.ColumnaOculta(c) ? 0 : AnchoPuntos(libro.AnchoColumna(c)));
    m.alto.assign(m.filas + 1, 15);
    for (int f = 1; f <= m.filas; ++f) {
        double maximo = 10;
        for (int c = 1; c <= libro.ColumnasFila(f); ++c) maximo = std::max(maximo, libro.Estilo(f, c).tamano);
        m.alto[f] = std::max(15.0, maximo * 1.5);
    }
    m.area = DisposicionLibro(libro).paintRect(QPageLayout::Point);
    const double total = m.x[m.columnas + 1];
    if (libro.Pagina().ajustarAncho && total > m.area.width() && total > 0) m.escala = m.area.width() / total;
    return m;
}

// First row of every page of rows.
std::vector<int> Paginar(const Medidas& m) {
    std::vector<int> inicios;
    if (m.filas == 0) return inicios;
    const double disponible = m.area.height() / m.escala;
    double usado = 0;
    inicios.push_back(1);
    for (int f = 1; f <= m.filas; ++f) {
        if (usado > 0 && usado + m.alto[f] > disponible) {
            inicios.push_back(f);
            usado = 0;
        }
        usado += m.alto[f];
    }
    return inicios;
}

// The cell (a merged range as a whole) with its top at `y`, in unscaled points.
QRectF RectanguloCelda(const Libro& libro, const Medidas& m, int f, int c, double y) {
    if (const RangoLibro* rango = libro.CombinadaEn(f, c)) {
        double alto = 0;
        for (int g = rango->fila1; g <= std::min(rango->fila2, m.filas); ++g) alto += m.alto[g];
        return QRectF(m.x[c], y, m.x[std::min(rango->columna2, m.columnas) + 1] - m.x[c], alto);
    }
    return QRectF(m.x[c], y, m.x[c + 1] - m.x[c], m.alto[f]);
}

Qt::Alignment Alineacion(const Libro& libro, int f, int c) {
    Qt::Alignment a = Qt::AlignVCenter;
    switch (libro.Estilo(f, c).alineacion) {
    case AlineacionLibro::Izquierda: return a | Qt::AlignLeft;
    case AlineacionLibro::Centro: return a | Qt::AlignHCenter;
    case AlineacionLibro::Derecha: return a | Qt::AlignRight;
    case AlineacionLibro::General: break;
    }
    const CeldaLibro* celda = libro.Celda(f, c);
    const bool numero = libro.EsNumero(f, c) || (celda && celda->tipo == CeldaLibro::Tipo::Fecha);
    return a | (numero ? Qt::AlignRight : Qt::AlignLeft);
}

// Where the text of a cell may go: inside its padding; a left-aligned text runs on over the
// empty cells to its right, past the last column up to the paper's edge.
QRectF ZonaTexto(const Libro& libro, const Medidas& m, int f, int c, const QRectF& celda) {
    QRectF zona = celda.adjusted(kRelleno, 0, -kRelleno, 0);
    if ((Alineacion(libro, f, c) & Qt::AlignLeft) && !libro.CombinadaEn(f, c)) {
        int d = c + 1;
        while (d <= m.columnas && libro.Texto(f, d).isEmpty() && !libro.CombinadaEn(f, d)) ++d;
        const double derecha = d > m.columnas ? std::max(m.x[d], m.area.width() / m.escala) : m.x[d];
        zona.setRight(derecha - kRelleno);
    }
    return zona;
}

void PintarFilas(const Libro& libro, const Medidas& m, QPainter& p, int desde, int hasta) {
    // Fonts are sized in the painter's units (points): the device's resolution is already
    // in the painter's transformation and must not enlarge the text a second time.
    const double ppp = p.device() ? p.device()->logicalDpiY() : 72;
    double y = 0;
    QPen borde(Qt::black);
    borde.setWidthF(0.5);
    for (int f = desde; f <= hasta; ++f) {
        const int columnas = libro.ColumnasFila(f);
        for (int c = 1; c <= columnas; ++c) {
            const RangoLibro* rango = libro.CombinadaEn(f, c);
            if (rango && (rango->fila1 != f || rango->columna1 != c)) continue;
            const QRectF celda = RectanguloCelda(libro, m, f, c, y);
            if (celda.width() <= 0) continue;
            const EstiloCelda& e = libro.Estilo(f, c);
            if (e.relleno >= 0) p.fillRect(celda, AColorQt(e.relleno));
            const QString texto = libro.Texto(f, c);
            if (!texto.isEmpty()) {
                const QRectF zona = ZonaTexto(libro, m, f, c, celda);
                QFont fuente = FuenteLibro(e);
                fuente.setPointSizeF(fuente.pointSizeF() * 72.0 / ppp);
                p.setFont(fuente);
                p.setPen(Qt::black);
                p.save();
                p.setClipRect(zona);
                p.drawText(zona, static_cast<int>(Alineacion(libro, f, c)), texto);
                p.restore();
            }
            if (e.bordes) {
                p.setPen(borde);
                p.drawRect(celda);
            }
        }
        y += m.alto[f];
    }
}

// Page `pagina` (the chart page first when there is one) with the painter's origin at the
// printable area's top-left corner and `ppp` device pixels per inch.
void PintarPagina(const Libro& libro, const Medidas& m, const std::vector<int>& inicios, int pagina, QPainter& p,
                  double ppp) {
    const double puntos = ppp / 72.0;
    p.save();
    if (const auto& g = libro.Grafica()) {
        if (pagina == 0) {
            p.scale(puntos, puntos);
            PintarGrafica(libro, *g, p, QRectF(QPointF(0, 0), m.area.size()));
            p.restore();
            return;
        }
        --pagina;
    }
    if (pagina >= 0 && pagina < static_cast<int>(inicios.size())) {
        const int desde = inicios[pagina];
        const int hasta = pagina + 1 < static_cast<int>(inicios.size()) ? inicios[pagina + 1] - 1 : m.filas;
        p.scale(puntos * m.escala, puntos * m.escala);
        PintarFilas(libro, m, p, desde, hasta);
    }
    p.restore();
}

int Paginas(const Libro& libro, const std::vector<int>& inicios) {
    return static_cast<int>(inicios.size()) + (libro.Grafica() ? 1 : 0);
}

} // namespace

double AnchoPuntos(double caracteres) {
    // The spreadsheet's character unit: 7 px per character plus 5 px of padding at 96 dpi.
    if (caracteres <= 0) return 0;
    return std::floor(caracteres * 7 + 5) * 0.75;
}

double CaracteresParaPuntos(double puntos) {
    if (puntos <= 0) return 0;
    const double pixeles = puntos / 0.75 + 1;  // a pixel more for AnchoPuntos's rounding down
    return std::ceil(std::max(0.0, (pixeles - 5) / 7) * 100) / 100;
}

double CaracteresParaTexto(double puntos) {
    // The text, the padding on both sides and a little air.
    return puntos <= 0 ? 0 : CaracteresParaPuntos(puntos + 2 * kRelleno + 3);
}

QFont FuenteLibro(const EstiloCelda& estilo) {
    // Arial's metrics (Liberation Sans where Arial is not installed), as the workbook is
    // saved; unhinted, so a text measures the same at every resolution.
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPointSizeF(estilo.tamano > 0 ? estilo.tamano : 10);
    f.setBold(estilo.negrita);
    return f;
}

namespace {

// ---- text widths
//
// A report measures every text of its sheet, tens of thousands of them. Shaping each one
// again is what costs; but with a font whose only positioning is kerning between two
// neighbouring glyphs (no substitutions, no contextual rules), the width of a text is the
// sum over its characters of what each one advances given the character after it. Those
// advances are measured once per font (on two-character texts, by the same shaping) and
// summed exactly (the shaper's widths are whole 64ths of a point). Any other font, or a
// character outside the plain Latin set the font draws itself, is measured whole.

quint16 U16(const QByteArray& t, qsizetype i) {
    if (i < 0 || i + 2 > t.size()) return 0xFFFF;
    return static_cast<quint16>((static_cast<quint8>(t[i]) << 8) | static_cast<quint8>(t[i + 1]));
}

// True when the language systems of a GSUB/GPOS table all switch on the same features (so
// the script a text is shaped under changes nothing); the type and offset of every subtable
// of its lookups go to `lookups`.
bool RevisarTablaOpenType(const QByteArray& t, std::vector<std::pair<int, int>>* lookups) {
    if (t.size() < 10) return false;
    const qsizetype scripts = U16(t, 4), features = U16(t, 6), lista = U16(t, 8);
    // Every LangSys: required feature and feature indices, all equal.
    std::optional<std::vector<quint16>> referencia;
    auto langSys = [&](qsizetype o) {
        const quint16 n = U16(t, o + 4);
        if (n == 0xFFFF) return false;
        std::vector<quint16> v{U16(t, o + 2)};
        for (quint16 i = 0; i < n; ++i) v.push_back(U16(t, o + 6 + 2 * i));
        std::sort(v.begin() + 1, v.end());
        if (!referencia) referencia = v;
        return *referencia == v;
    };
    const quint16 nScripts = U16(t, scripts);
    if (nScripts == 0xFFFF) return false;
    for (quint16 i = 0; i < nScripts; ++i) {
        const qsizetype s = scripts + U16(t, scripts + 2 + 6 * i + 4);
        const quint16 def = U16(t, s);
        if (def == 0xFFFF) return false;
        if (def != 0 && !langSys(s + def)) return false;
        const quint16 nLang = U16(t, s + 2);
        if (nLang == 0xFFFF) return false;
        for (quint16 j = 0; j < nLang; ++j) {
            const quint16 o = U16(t, s + 4 + 6 * j + 4);
            if (o == 0xFFFF || !langSys(s + o)) return false;
        }
    }
    if (U16(t, features) == 0xFFFF) return false;
    const quint16 nLookups = U16(t, lista);
    if (nLookups == 0xFFFF) return false;
    for (quint16 i = 0; i < nLookups; ++i) {
        const qsizetype l = lista + U16(t, lista + 2 + 2 * i);
        const quint16 tipo = U16(t, l), bandera = U16(t, l + 2), n = U16(t, l + 4);
        if (tipo == 0xFFFF || bandera == 0xFFFF || n == 0xFFFF) return false;
        if ((bandera & 0xFFFE) != 0) return false;  // no glyph skipping, no mark filtering
        for (quint16 j = 0; j < n; ++j) {
            qsizetype sub = l + U16(t, l + 6 + 2 * j);
            int tipoSub = tipo;
            if (tipo == 9) {  // an extension holds the real subtable
                tipoSub = U16(t, sub + 2);
                const qsizetype desde = (static_cast<qsizetype>(U16(t, sub + 4)) << 16) | U16(t, sub + 6);
                sub += desde;
            }
            lookups->emplace_back(tipoSub, static_cast<int>(sub));
        }
    }
    return true;
}

bool TieneCaracteristica(const QByteArray& t, const char* etiqueta) {
    const qsizetype features = U16(t, 6);
    const quint16 n = U16(t, features);
    for (quint16 i = 0; n != 0xFFFF && i < n; ++i)
        if (t.mid(features + 2 + 6 * i, 4) == etiqueta) return true;
    return false;
}

// True when the font positions glyphs only by kerning pairs whose adjustment falls on the
// first glyph of the pair, and substitutes none.
bool SoloParesDeKerning(const QRawFont& fuente) {
    if (!fuente.isValid()) return false;
    for (const char* t : {"morx", "mort", "kerx", "trak"})
        if (!fuente.fontTable(t).isEmpty()) return false;
    const QByteArray gsub = fuente.fontTable("GSUB");
    if (!gsub.isEmpty()) {
        std::vector<std::pair<int, int>> l;
        if (!RevisarTablaOpenType(gsub, &l) || !l.empty()) return false;
    }
    const QByteArray gpos = fuente.fontTable("GPOS");
    const bool kern = !fuente.fontTable("kern").isEmpty();
    if (gpos.isEmpty()) return !kern;  // a legacy kerning table alone: measured whole
    if (kern && !TieneCaracteristica(gpos, "kern")) return false;
    std::vector<std::pair<int, int>> lookups;
    if (!RevisarTablaOpenType(gpos, &lookups)) return false;
    for (const auto& [tipo, sub] : lookups) {
        if (tipo != 2) return false;
        const quint16 formato = U16(gpos, sub), segundo = U16(gpos, sub + 6);
        if (formato != 1 && formato != 2) return false;
        // Nothing on the second glyph: a pair that touches it would also make the shaper skip
        // it as the first glyph of the next pair.
        if (segundo != 0) return false;
    }
    return true;
}

// A character the sum may take: printable Latin-1, no soft hyphen, no tab or control.
bool LatinoSimple(char16_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xFF && c != 0xAD); }

class MedidaTexto {
public:
    MedidaTexto(const QFont& fuente, QPaintDevice* lienzo) : metricas_(fuente, lienzo) {
        sumable_ = SoloParesDeKerning(QRawFont::fromFont(fuente));
        if (sumable_) {
            raw_ = QRawFont::fromFont(fuente);
            solo_.fill(kSinMedir);
            // A last check on texts rich in kerning pairs, spaces and accents: should this Qt
            // shape them otherwise than pair by pair, every text is measured whole.
            for (const char* prueba : {"AVATAR T.Y. \"WAVY\" 'LT' P.A.", " 11/07/2027 L-1111 ", "Ácido fólico ÑANDÚ ¿Yo?",
                                       "Fw. Ty, Vo; r. f.: 12 Abc"}) {
                const QString t = QString::fromUtf8(prueba);
                if (Ancho(t) != Exacto(t)) {
                    sumable_ = false;
                    break;
                }
            }
        }
    }
    bool Es(double tamano, bool negrita) const { return tamano_ == tamano && negrita_ == negrita; }
    double tamano_ = 0;
    bool negrita_ = false;

    double Exacto(const QString& texto) const { return metricas_.horizontalAdvance(texto); }

    double Ancho(const QString& texto) {
        const qsizetype n = texto.size();
        if (!sumable_ || n == 0 || n > 256) return Exacto(texto);
        const char16_t* u = reinterpret_cast<const char16_t*>(texto.utf16());
        for (qsizetype i = 0; i < n; ++i)
            if (!LatinoSimple(u[i]) || Solo(u[i]) < 0) return Exacto(texto);
        double suma = Solo(u[n - 1]);
        for (qsizetype i = 0; i + 1 < n; ++i) suma += Par(u[i], u[i + 1]);
        return suma;
    }

private:
    static constexpr double kSinMedir = -2;
    // What the character advances at the end of a text; -1 when the font does not draw it.
    double Solo(char16_t c) {
        double& v = solo_[c];
        if (v == kSinMedir) v = raw_.supportsCharacter(QChar(c)) ? Exacto(QString(QChar(c))) : -1;
        return v;
    }
    // What `a` advances followed by `b`.
    double Par(char16_t a, char16_t b) {
        if (pares_.empty()) pares_.assign(256 * 256, kSinMedir);
        double& v = pares_[static_cast<std::size_t>(a) * 256 + b];
        if (v == kSinMedir) {
            const QChar t[2] = {QChar(a), QChar(b)};
            v = Exacto(QString(t, 2)) - Solo(b);
        }
        return v;
    }

    QFontMetricsF metricas_;
    bool sumable_ = false;
    QRawFont raw_;
    std::array<double, 256> solo_{};
    std::vector<double> pares_;
};

QImage& LienzoMedidas() {
    // A device of 72 dots per inch, where a point is one pixel.
    static QImage lienzo = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(static_cast<int>(std::lround(72 / 0.0254)));
        i.setDotsPerMeterY(static_cast<int>(std::lround(72 / 0.0254)));
        return i;
    }();
    return lienzo;
}

MedidaTexto& Medida(const EstiloCelda& estilo) {
    // A workbook has a few fonts and many cells: each font's measure is made once.
    static std::vector<std::unique_ptr<MedidaTexto>> hechas;
    const double tamano = estilo.tamano > 0 ? estilo.tamano : 10;
    for (const auto& h : hechas)
        if (h->Es(tamano, estilo.negrita)) return *h;
    auto m = std::make_unique<MedidaTexto>(FuenteLibro(estilo), &LienzoMedidas());
    m->tamano_ = tamano;
    m->negrita_ = estilo.negrita;
    hechas.push_back(std::move(m));
    return *hechas.back();
}

} // namespace

double AnchoTextoLibro(const QString& texto, const EstiloCelda& estilo) {
    return Medida(estilo).Ancho(texto) * 72.0 / LienzoMedidas().logicalDpiX();
}

double AnchoTextoLibroEntero(const QString& texto, const EstiloCelda& estilo) {
    return Medida(estilo).Exacto(texto) * 72.0 / LienzoMedidas().logicalDpiX();
}

QPageLayout DisposicionLibro(const Libro& libro) {
    const PaginaLibro& p = libro.Pagina();
    return QPageLayout(QPageSize(p.papel == PapelLibro::Carta ? QPageSize::Letter : QPageSize::A4),
                       p.horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(p.margenIzquierdo * 72, p.margenSuperior * 72, p.margenDerecho * 72,
                                 p.margenInferior * 72),
                       QPageLayout::Point);
}

std::optional<CeldaImpresa> UbicarCeldaLibro(const Libro& libro, int fila, int columna) {
    if (fila < 1 || columna < 1 || fila > libro.UltimaFila()) return std::nullopt;
    const Medidas m = Medir(libro);
    if (columna > m.columnas) return std::nullopt;
    const std::vector<int> inicios = Paginar(m);
    int pagina = 0;
    while (pagina + 1 < static_cast<int>(inicios.size()) && inicios[pagina + 1] <= fila) ++pagina;
    double y = 0;
    for (int f = inicios[pagina]; f < fila; ++f) y += m.alto[f];
    const QRectF celda = RectanguloCelda(libro, m, fila, columna, y);
    auto enPapel = [&](const QRectF& r) {
        return QRectF(m.area.left() + r.left() * m.escala, m.area.top() + r.top() * m.escala, r.width() * m.escala,
                      r.height() * m.escala);
    };
    CeldaImpresa r;
    r.pagina = pagina + (libro.Grafica() ? 1 : 0);
    r.celda = enPapel(celda);
    r.zona = enPapel(ZonaTexto(libro, m, fila, columna, celda));
    r.escala = m.escala;
    return r;
}

EjeEntero EjeEnteroHasta(double maximo) {
    const long long m = std::max(1LL, std::llround(std::ceil(maximo - 1e-9)));
    const auto paso = [m]() -> long long {
        for (long long potencia = 1;; potencia *= 10)
            for (long long f : {1, 2, 5})
                if (f * potencia * 5 >= m) return f * potencia;
    };
    EjeEntero e;
    e.paso = static_cast<int>(paso());
    e.tope = static_cast<int>((m + e.paso - 1) / e.paso * e.paso);
    e.marcas = e.tope / e.paso + 1;
    return e;
}

void PintarGrafica(const Libro& libro, const GraficaLibro& grafica, QPainter& pintor, const QRectF& destino) {
    QStringList categorias;
    const RangoLibro& k = grafica.categorias;
    for (int f = k.fila1; f <= k.fila2; ++f)
        for (int c = k.columna1; c <= k.columna2; ++c) categorias << libro.Texto(f, c);
    bool enteros = true;  // every value a whole number: the axis marks whole numbers
    auto valores = [&](const RangoLibro& r) {
        QList<qreal> v;
        for (int f = r.fila1; f <= r.fila2; ++f)
            for (int c = r.columna1; c <= r.columna2; ++c) {
                double x = 0;
                const CeldaLibro* celda = libro.Celda(f, c);
                if (celda && celda->tipo == CeldaLibro::Tipo::Numero) x = celda->numero;
                else Libro::LeerNumero(libro.Texto(f, c), &x);
                if (x != std::floor(x)) enteros = false;
                v << x;
            }
        return v;
    };

    QGraphicsScene escena;
    auto* chart = new QChart;  // owned by the scene
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(grafica.titulo);
    chart->setBackgroundRoundness(0);
    auto* ejeX = new QBarCategoryAxis;
    ejeX->append(categorias);
    auto* ejeY = new QValueAxis;
    double maximo = 0;
    if (grafica.tipo == GraficaLibro::Tipo::Lineas) {
        chart->addAxis(ejeX, Qt::AlignBottom);
        chart->addAxis(ejeY, Qt::AlignLeft);
        for (const auto& s : grafica.series) {
            auto* linea = new QLineSeries;
            linea->setName(s.nombre);
            const auto v = valores(s.valores);
            for (int i = 0; i < v.size(); ++i) {
                linea->append(i, v[i]);
                maximo = std::max(maximo, static_cast<double>(v[i]));
            }
            chart->addSeries(linea);
            linea->attachAxis(ejeX);
            linea->attachAxis(ejeY);
        }
    } else {
        QAbstractBarSeries* barras = grafica.tipo == GraficaLibro::Tipo::Barras
                                         ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                         : static_cast<QAbstractBarSeries*>(new QBarSeries);
        for (const auto& s : grafica.series) {
            auto* conjunto = new QBarSet(s.nombre);
            const auto v = valores(s.valores);
            for (qreal x : v) maximo = std::max(maximo, static_cast<double>(x));
            conjunto->append(v);
            barras->append(conjunto);
        }
        chart->addSeries(barras);
        const bool horizontal = grafica.tipo == GraficaLibro::Tipo::Barras;
        chart->addAxis(ejeX, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
        chart->addAxis(ejeY, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
        barras->attachAxis(ejeX);
        barras->attachAxis(ejeY);
    }
    if (enteros) {
        const EjeEntero eje = EjeEnteroHasta(maximo);
        ejeY->setRange(0, eje.tope);
        ejeY->setTickCount(eje.marcas);
        ejeY->setLabelFormat(QStringLiteral("%d"));
    } else {
        ejeY->setRange(0, maximo > 0 ? maximo * 1.1 : 1);
        ejeY->applyNiceNumbers();
    }
    escena.addItem(chart);
    // The chart laid out at the size of its place on the page as a screen shows it (96
    // pixels per inch), so its labels get the room they will have on paper.
    const QRectF lienzo(0, 0, std::max(600.0, destino.width() * 96 / 72), std::max(400.0, destino.height() * 96 / 72));
    chart->setGeometry(lienzo);
    escena.setSceneRect(lienzo);
    // Drawn first at the chart's own size on a screen-like image, then placed on the page:
    // the chart's fonts are in points, and a printer's resolution would enlarge them.
    QImage imagen((lienzo.size() * 3).toSize(), QImage::Format_ARGB32_Premultiplied);
    imagen.setDevicePixelRatio(3);
    imagen.fill(Qt::white);
    {
        QPainter p(&imagen);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        escena.render(&p, lienzo, lienzo);
    }
    QSizeF tamano = lienzo.size();
    tamano.scale(destino.size(), Qt::KeepAspectRatio);
    const QRectF lugar(destino.topLeft() + QPointF((destino.width() - tamano.width()) / 2, 0), tamano);
    pintor.save();
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawImage(lugar, imagen);
    pintor.restore();
}

int ContarPaginasLibro(const Libro& libro) { return Paginas(libro, Paginar(Medir(libro))); }

int ContarPaginasLibro(const Libro& libro, QPrinter* impresora) {
    impresora->setPageLayout(DisposicionLibro(libro));
    return ContarPaginasLibro(libro);
}

QImage ImagenPaginaLibro(const Libro& libro, int pagina, double puntosPorPulgada) {
    const QPageLayout disposicion = DisposicionLibro(libro);
    const QRectF papel = disposicion.fullRect(QPageLayout::Point);
    const double puntos = puntosPorPulgada / 72.0;
    QImage imagen(QSize(static_cast<int>(std::ceil(papel.width() * puntos)),
                        static_cast<int>(std::ceil(papel.height() * puntos))),
                  QImage::Format_RGB32);
    imagen.setDotsPerMeterX(static_cast<int>(std::lround(puntosPorPulgada / 0.0254)));
    imagen.setDotsPerMeterY(static_cast<int>(std::lround(puntosPorPulgada / 0.0254)));
    imagen.fill(Qt::white);
    const Medidas m = Medir(libro);
    QPainter p(&imagen);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.translate(m.area.left() * puntos, m.area.top() * puntos);
    PintarPagina(libro, m, Paginar(m), pagina, p, puntosPorPulgada);
    return imagen;
}

void PintarLibro(const Libro& libro, QPrinter* impresora) {
    impresora->setPageLayout(DisposicionLibro(libro));
    const Medidas m = Medir(libro);
    const std::vector<int> inicios = Paginar(m);
    QPainter p;
    if (!p.begin(impresora)) return;
    const int paginas = Paginas(libro, inicios);
    for (int i = 0; i < paginas; ++i) {
        if (i > 0) impresora->newPage();
        PintarPagina(libro, m, inicios, i, p, impresora->resolution());
    }
    p.end();
}

} // namespace pluva
