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
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/libro.h"

namespace pluva {
namespace {

// Column width in points from the spreadsheet's character unit (7 px per character plus
// 5 px of padding at 96 dpi).
double AnchoPuntos(double caracteres) {
    if (caracteres <= 0) return 0;
    return std::floor(caracteres * 7 + 5) * 0.75;
}

struct Medidas {
    std::vector<double> x;      // x[c] left edge of column c (1-based); x[n+1] right edge
    std::vector<double> alto;   // alto[f] height of row f (1-based)
    int filas = 0, columnas = 0;
    double escala = 1;          // points → painter units after fitting the width
    double anchoPagina = 0, altoPagina = 0;  // in points, before fitting
};

void PrepararImpresora(const Libro& libro, QPrinter* impresora) {
    const PaginaLibro& p = libro.Pagina();
    impresora->setPageOrientation(p.horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
    impresora->setPageMargins(QMarginsF(p.margenIzquierdo * 25.4, p.margenSuperior * 25.4, p.margenDerecho * 25.4,
                                        p.margenInferior * 25.4),
                              QPageLayout::Millimeter);
}

Medidas Medir(const Libro& libro, QPrinter* impresora) {
    Medidas m;
    m.filas = libro.UltimaFila();
    m.columnas = std::max(1, libro.UltimaColumna());
    m.x.assign(m.columnas + 2, 0);
    for (int c = 1; c <= m.columnas; ++c) m.x[c + 1] = m.x[c] + AnchoPuntos(libro.AnchoColumna(c));
    m.alto.assign(m.filas + 1, 15);
    for (int f = 1; f <= m.filas; ++f) {
        double maximo = 10;
        for (int c = 1; c <= libro.ColumnasFila(f); ++c) maximo = std::max(maximo, libro.Estilo(f, c).tamano);
        m.alto[f] = std::max(15.0, maximo * 1.5);
    }
    const QRectF area = impresora->pageLayout().paintRect(QPageLayout::Point);
    m.anchoPagina = area.width();
    m.altoPagina = area.height();
    const double total = m.x[m.columnas + 1];
    if (libro.Pagina().ajustarAncho && total > m.anchoPagina && total > 0) m.escala = m.anchoPagina / total;
    return m;
}

// First row of every page.
std::vector<int> Paginar(const Medidas& m) {
    std::vector<int> inicios;
    if (m.filas == 0) return inicios;
    const double disponible = m.altoPagina / m.escala;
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

QFont Fuente(const EstiloCelda& e) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSizeF(e.tamano > 0 ? e.tamano : 10);
    f.setBold(e.negrita);
    return f;
}

void PintarFilas(const Libro& libro, const Medidas& m, QPainter& p, int desde, int hasta) {
    double y = 0;
    QPen borde(Qt::black);
    borde.setWidthF(0.5);
    for (int f = desde; f <= hasta; ++f) {
        const double h = m.alto[f];
        const int columnas = libro.ColumnasFila(f);
        for (int c = 1; c <= columnas; ++c) {
            const RangoLibro* rango = libro.CombinadaEn(f, c);
            if (rango && (rango->fila1 != f || rango->columna1 != c)) continue;
            QRectF celda(m.x[c], y, m.x[c + 1] - m.x[c], h);
            if (rango) {
                double alto = 0;
                for (int g = rango->fila1; g <= std::min(rango->fila2, m.filas); ++g) alto += m.alto[g];
                celda = QRectF(m.x[c], y, m.x[std::min(rango->columna2, m.columnas) + 1] - m.x[c], alto);
            }
            if (celda.width() <= 0) continue;
            const EstiloCelda& e = libro.Estilo(f, c);
            if (e.relleno >= 0) p.fillRect(celda, AColorQt(e.relleno));
            const QString texto = libro.Texto(f, c);
            if (!texto.isEmpty()) {
                Qt::Alignment alineacion = Qt::AlignVCenter;
                switch (e.alineacion) {
                case AlineacionLibro::Izquierda: alineacion |= Qt::AlignLeft; break;
                case AlineacionLibro::Centro: alineacion |= Qt::AlignHCenter; break;
                case AlineacionLibro::Derecha: alineacion |= Qt::AlignRight; break;
                case AlineacionLibro::General:
                    alineacion |= libro.EsNumero(f, c) || libro.Celda(f, c)->tipo == CeldaLibro::Tipo::Fecha
                                      ? Qt::AlignRight
                                      : Qt::AlignLeft;
                    break;
                }
                QRectF zona = celda.adjusted(2, 0, -2, 0);
                // A left-aligned text runs on over the empty cells to its right.
                if ((alineacion & Qt::AlignLeft) && !rango) {
                    int d = c + 1;
                    while (d <= m.columnas && libro.Texto(f, d).isEmpty() && !libro.CombinadaEn(f, d)) ++d;
                    zona.setRight(m.x[d] - 2);
                }
                p.setFont(Fuente(e));
                p.setPen(Qt::black);
                p.save();
                p.setClipRect(zona);
                p.drawText(zona, static_cast<int>(alineacion), texto);
                p.restore();
            }
            if (e.bordes) {
                p.setPen(borde);
                p.drawRect(celda);
            }
        }
        y += h;
    }
}

} // namespace

void PintarGrafica(const Libro& libro, const GraficaLibro& grafica, QPainter& pintor, const QRectF& destino) {
    QStringList categorias;
    const RangoLibro& k = grafica.categorias;
    for (int f = k.fila1; f <= k.fila2; ++f)
        for (int c = k.columna1; c <= k.columna2; ++c) categorias << libro.Texto(f, c);
    auto valores = [&](const RangoLibro& r) {
        QList<qreal> v;
        for (int f = r.fila1; f <= r.fila2; ++f)
            for (int c = r.columna1; c <= r.columna2; ++c) {
                double x = 0;
                const CeldaLibro* celda = libro.Celda(f, c);
                if (celda && celda->tipo == CeldaLibro::Tipo::Numero) x = celda->numero;
                else Libro::LeerNumero(libro.Texto(f, c), &x);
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
    ejeY->setRange(0, maximo > 0 ? maximo * 1.1 : 1);
    escena.addItem(chart);
    const QRectF lienzo(0, 0, 900, 600);
    chart->setGeometry(lienzo);
    escena.setSceneRect(lienzo);
    escena.render(&pintor, destino, lienzo, Qt::KeepAspectRatio);
}

int ContarPaginasLibro(const Libro& libro, QPrinter* impresora) {
    PrepararImpresora(libro, impresora);
    const Medidas m = Medir(libro, impresora);
    return static_cast<int>(Paginar(m).size()) + (libro.Grafica() ? 1 : 0);
}

void PintarLibro(const Libro& libro, QPrinter* impresora) {
    PrepararImpresora(libro, impresora);
    const Medidas m = Medir(libro, impresora);
    const std::vector<int> inicios = Paginar(m);
    QPainter p;
    if (!p.begin(impresora)) return;
    // Painter units are points, scaled so that every column fits the page width.
    const double puntos = impresora->resolution() / 72.0;
    bool primera = true;
    if (const auto& g = libro.Grafica()) {
        p.save();
        p.scale(puntos, puntos);
        PintarGrafica(libro, *g, p, QRectF(0, 0, m.anchoPagina, m.altoPagina));
        p.restore();
        primera = false;
    }
    for (std::size_t i = 0; i < inicios.size(); ++i) {
        if (!primera) impresora->newPage();
        primera = false;
        const int desde = inicios[i];
        const int hasta = i + 1 < inicios.size() ? inicios[i + 1] - 1 : m.filas;
        p.save();
        p.scale(puntos * m.escala, puntos * m.escala);
        PintarFilas(libro, m, p, desde, hasta);
        p.restore();
    }
    p.end();
}

} // namespace pluva
