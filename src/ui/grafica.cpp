/*
 * Sets up a window that pairs a figures grid with a Qt Charts view. The constructor lays out the
 * title, grid, chart and buttons, and wires the grid's Enter key, menu and cell tooltips. After a
 * load, Cargado redraws the chart from the grid as the subclass's Dibujo describes; each redraw
 * builds a new QChart and deletes the old one. Vaciar clears both the grid and the chart.
 * CmdImprimir_Click replaces the list base's print with a data-or-chart menu, exported with the
 * layouts that PrepararImpresion supplies.
 */
#include "ui/grafica.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "platform/libro_pintor.h"
#include "reports/escritor.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

VentanaGrafica::VentanaGrafica(const QString& clave, const char* nombre, QWidget* padre, const OpcionesGrafica& opciones)
    : VentanaLista(clave, nombre, padre) {
    PicTit = CrearImagenTitulo(this, QString());
    VfxGra = CrearGrilla(this, opciones.grilla);
    if (!opciones.anchos.empty()) FijarAnchoDisenado(VfxGra, opciones.anchos);
    LimpiarGrilla(*VfxGra, false);  // no columns until the figures are laid out
    // The height fits the header row plus filasVisibles data rows at the default row height, plus
    // both frame borders and 2 pixels. For example, 4 rows at 30 px with a 1 px frame give 5*30 +
    // 2 + 2 = 154.
    if (opciones.filasVisibles > 0)
        VfxGra->setFixedHeight((opciones.filasVisibles + 1) * VfxGra->verticalHeader()->defaultSectionSize() +
                               2 * VfxGra->frameWidth() + 2);
    grafica_ = new QChartView(new QChart, this);
    grafica_->setObjectName(QString::fromLatin1(opciones.grafica));
    grafica_->setRenderHint(QPainter::Antialiasing);
    grafica_->setMinimumHeight(220);
    CrearBotones(QStringLiteral("NU5"), QStringLiteral("GR1"), QStringLiteral("CA1"));

    raiz_ = new QVBoxLayout(this);
    raiz_->addWidget(PicTit);
    // A fixed-height grid gets stretch 0 so the chart takes the spare space; otherwise the grid
    // and the chart share it equally.
    raiz_->addWidget(VfxGra, opciones.filasVisibles > 0 ? 0 : 1);
    raiz_->addWidget(grafica_, 1);
    botones_ = new QHBoxLayout;
    botones_->addStretch();
    for (QPushButton* b : {CmdNuevo, CmdCancelar, CmdImprimir}) botones_->addWidget(b);
    raiz_->addLayout(botones_);

    connect(VfxGra, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Enter moves to Imprimir only when a row is selected and printing is enabled, and the key
        // is consumed only in that case.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxGra) && CmdImprimir->isEnabled()) {
            VfxGra->ConsumirTecla();
            CmdImprimir->setFocus();
        }
    });
    connect(VfxGra, &Grilla::MenuSolicitado, this, [this](const QPoint& p) { MostrarMenuGrilla(*VfxGra, p, QString()); });
    VfxGra->setMouseTracking(true);
    connect(VfxGra, &QTableWidget::cellEntered, this,
            [this](int fila, int columna) { VfxGra->setToolTip(fila >= 1 ? VfxGra->TextMatrix(fila, columna) : QString()); });
    InstalarFoco(VfxGra);

    // No fields are painted or enabled by state. The grid added next is the only control that the
    // list state switches.
    FijarCampos({});
    AgregarGrilla(VfxGra);
}

void VentanaGrafica::Cargado() { Dibujar(); }

void VentanaGrafica::Dibujar() {
    const DibujoGrafica d = Dibujo();
    auto* grafica = new QChart;
    grafica->setTitle(d.titulo);
    QStringList categorias;
    // Categories come from data rows 1 … Rows−1, so categorias[f − 1] names row f.
    for (int f = 1; f < VfxGra->Rows(); ++f) categorias << VfxGra->TextMatrix(f, d.columnaCategorias);
    std::vector<int> series;
    // Series columns outside the grid's range are dropped without notice.
    for (int c : d.columnasSeries)
        if (c >= 0 && c < VfxGra->Cols()) series.push_back(c);
    double maximo = 0;
    // `valor` parses a cell and records the largest value seen across every series, which later
    // sets the y-axis top. Because maximo starts at 0, negative values never lower it.
    auto valor = [&](int f, int c) {
        const double v = Val(VfxGra->TextMatrix(f, c));
        maximo = std::max(maximo, v);
        return v;
    };
    if (d.tipo == FormaGrafica::Torta) {
        auto* torta = new QPieSeries(grafica);
        // A pie uses only the first valid series column. When there is none, c is −1 and the loop
        // adds no slices.
        const int c = series.empty() ? -1 : series.front();
        for (int f = 1; c >= 0 && f < VfxGra->Rows(); ++f) torta->append(categorias.value(f - 1), valor(f, c));
        grafica->addSeries(torta);
    } else {
        QAbstractSeries* principal = nullptr;
        std::vector<QAbstractSeries*> todas;
        if (d.tipo == FormaGrafica::Barras) {
            auto* barras = new QBarSeries(grafica);
            for (int c : series) {
                // Each bar set is named by the trimmed title of its column, so the legend shows
                // the grid's headers.
                auto* conjunto = new QBarSet(VfxGra->TextMatrix(0, c).trimmed());
                for (int f = 1; f < VfxGra->Rows(); ++f) *conjunto << valor(f, c);
                barras->append(conjunto);
            }
            grafica->addSeries(barras);
            todas.push_back(barras);
            principal = barras;
        } else {
            for (int c : series) {
                auto* linea = new QLineSeries(grafica);
                linea->setName(VfxGra->TextMatrix(0, c).trimmed());
                // x is the zero-based data-row index, the same position as that row's category.
                for (int f = 1; f < VfxGra->Rows(); ++f) linea->append(f - 1, valor(f, c));
                grafica->addSeries(linea);
                todas.push_back(linea);
            }
        }
        auto* ejeX = new QBarCategoryAxis;
        ejeX->append(categorias);
        grafica->addAxis(ejeX, Qt::AlignBottom);
        auto* ejeY = new QValueAxis;
        if (d.enteros) {
            // Counts: whole marks up to the largest, as the printed chart shows them.
            const EjeEntero eje = EjeEnteroHasta(maximo);
            ejeY->setRange(0, eje.tope);
            ejeY->setTickCount(eje.marcas);
            ejeY->setLabelFormat(QStringLiteral("%d"));
        } else {
            // An empty grid or all-zero values would give a zero-height range, so the top falls
            // back to 1.
            ejeY->setRange(0, maximo > 0 ? maximo : 1);
        }
        grafica->addAxis(ejeY, Qt::AlignLeft);
        // Series are attached to the axes only after both axes have been added to the chart.
        for (QAbstractSeries* s : todas) {
            s->attachAxis(ejeX);
            s->attachAxis(ejeY);
        }
        (void)principal;
    }
    grafica->legend()->setAlignment(Qt::AlignBottom);
    // The view gets the new chart before the old one is deleted, so it never holds a freed chart.
    QChart* anterior = grafica_->chart();
    grafica_->setChart(grafica);
    delete anterior;
}

void VentanaGrafica::Vaciar() {
    LimpiarGrilla(*VfxGra, false);
    QChart* anterior = grafica_->chart();
    grafica_->setChart(new QChart);
    delete anterior;
}

void VentanaGrafica::CmdImprimir_Click() {
    // Printing needs an active window and a grid with rows; an empty grid only marks the button
    // yellow.
    if (Estado() != EstadoLista::Activa) return;
    if (ValidarGrillaVacia(*VfxGra)) {
        FijarColorFondo(CmdImprimir, ColorAmarillo);
        return;
    }
    const auto eleccion = ElegirEnMenu(PropietarioMenu::Fijo, QStringLiteral("MnuImp"), PosicionMenuSobre(CmdImprimir, 2));
    // A dismissed menu gives an empty action, which matches neither choice. Nothing prints, but
    // the button is still marked and focused.
    const QString accion = eleccion ? eleccion->codigo : QString();
    ImpresionGrafica impresion;
    if ((accion == QLatin1String("Datos") || accion == QLatin1String("Grafica")) && PrepararImpresion(impresion)) {
        Datos().Ocupado().Ejecutar([&](Conexion&) {
            // The menu choice picks the sheet layout; both layouts share the report key and the
            // header values.
            const ImpresionGrafica::Hoja& h = accion == QLatin1String("Datos") ? impresion.datos : impresion.grafica;
            const ReporteGrilla r{h.plantilla, h.fila, h.encabezado, impresion.clave, h.proteger, impresion.valores, {}};
            if (accion == QLatin1String("Datos")) ExportarReporteGrilla(*VfxGra, r);
            else ExportarGrafica(*VfxGra, r);
        });
    }
    FijarColorFondo(CmdImprimir, ColorAmarillo);
    CmdImprimir->setFocus();
}

} // namespace pluva
