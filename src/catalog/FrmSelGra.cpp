#include "catalog/FrmSelGra.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include "catalog/FrmSelMarco.h"
#include "catalog/seleccion_reportes.h"
#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "platform/libro_pintor.h"
#include "reports/escritor.h"
#include "ui/controles.h"

namespace pluva {

namespace {
const std::vector<int> kAnchosGrafica = {0, 7250, 2500, 2500, 2500};

} // namespace

FrmSelGra::FrmSelGra(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmSelGra", padre) {
    setWindowTitle(QStringLiteral("Selección > Gráficas"));
    PicTit = new QLabel(this);
    PicTit->setObjectName(QStringLiteral("PicTit"));
    MostrarImagen(QStringLiteral("\\Imagenes\\SelGra.jpg"));
    VfxGra = CrearGrilla(this, "VfxGra");
    FijarAnchoDisenado(VfxGra, kAnchosGrafica);
    LimpiarGrilla(*VfxGra, false);  // no columns until the counts are laid out
    // Tall enough for its title row and the four families; the chart takes the rest.
    VfxGra->setFixedHeight(5 * VfxGra->verticalHeader()->defaultSectionSize() + 2 * VfxGra->frameWidth() + 2);
    auto* vista = new QChartView(new QChart, this);
    vista->setObjectName(QStringLiteral("GrfSel"));
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumHeight(220);
    grafica_ = vista;
    CrearBotones(QStringLiteral("NU5"), QStringLiteral("GR1"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    raiz->addWidget(VfxGra);
    raiz->addWidget(vista, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdNuevo, CmdCancelar, CmdImprimir}) botones->addWidget(b);
    raiz->addLayout(botones);

    connect(VfxGra, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxGra) && CmdImprimir->isEnabled()) {
            VfxGra->ConsumirTecla();
            CmdImprimir->setFocus();
        }
    });
    connect(VfxGra, &Grilla::MenuSolicitado, this,
            [this](const QPoint& p) { MostrarMenuGrilla(*VfxGra, p, QString()); });
    VfxGra->setMouseTracking(true);
    connect(VfxGra, &QTableWidget::cellEntered, this,
            [this](int fila, int columna) { VfxGra->setToolTip(fila >= 1 ? VfxGra->TextMatrix(fila, columna) : QString()); });
    InstalarFoco(VfxGra);

    FijarCampos({});
    AgregarGrilla(VfxGra);
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmSelGra::MostrarImagen(const QString& ruta) { MostrarImagenTitulo(PicTit, ruta); }

void FrmSelGra::ConfigurarGrillaGrafica() {
    ConfigurarEncabezadoGrilla(*VfxGra, {QStringLiteral("Nro"), QStringLiteral("Selección"),
                                         QStringLiteral("Seleccionados Total"), QStringLiteral("Seleccionados Esenciales"),
                                         QStringLiteral("Seleccionados NO Esenciales")});
    ConfigurarAnchosGrilla(*VfxGra, kAnchosGrafica);
}

bool FrmSelGra::Cargar(Conexion& db) {
    MostrarMenuEmergente(PropietarioMenu::Fijo, QStringLiteral("MnuOpc"), PosicionMenuSobre(CmdNuevo, 1), [](QMenu& m) {
        for (const char* item : {"MnuOpcNr4", "MnuOpcNr3", "MnuOpcNr2"})
            if (auto* a = m.findChild<QAction*>(QString::fromLatin1(item))) a->setVisible(false);
        if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuOpcNr1"))) a->setText(QStringLiteral("Selección de Suministros"));
    });
    opcionGrafica_ = AccionMenu;
    if (opcionGrafica_ != QLatin1String("Uno")) {
        setWindowTitle(QStringLiteral("Selección > Gráficas"));
        MostrarImagen(QStringLiteral("\\Imagenes\\SelGra.jpg"));
        return false;
    }
    setWindowTitle(QStringLiteral("Selección > Gráficas (Selección de Suministros)"));
    MostrarImagen(QStringLiteral("\\Imagenes\\SelGraNr1.jpg"));
    LimpiarGrilla(*VfxGra, true);
    ConfigurarGrillaGrafica();
    AgregarFilas(*VfxGra, ConteosSeleccion(db));
    Dibujar();
    return true;
}

void FrmSelGra::Dibujar() {
    auto* vista = static_cast<QChartView*>(grafica_);
    auto* grafica = new QChart;
    grafica->setTitle(QStringLiteral("Selección de Suministros"));
    auto* serie = new QBarSeries(grafica);
    QStringList familias;
    int maximo = 0;
    for (int c = 2; c <= 4 && c < VfxGra->Cols(); ++c) {
        auto* conjunto = new QBarSet(VfxGra->TextMatrix(0, c).trimmed());
        for (int f = 1; f < VfxGra->Rows(); ++f) {
            const int n = VfxGra->TextMatrix(f, c).toInt();
            *conjunto << n;
            maximo = std::max(maximo, n);
        }
        serie->append(conjunto);
    }
    for (int f = 1; f < VfxGra->Rows(); ++f) familias << VfxGra->TextMatrix(f, 1);
    grafica->addSeries(serie);
    auto* ejeX = new QBarCategoryAxis;
    ejeX->append(familias);
    grafica->addAxis(ejeX, Qt::AlignBottom);
    serie->attachAxis(ejeX);
    // Counts: whole marks up to the largest, as the printed chart shows them.
    const EjeEntero eje = EjeEnteroHasta(maximo);
    auto* ejeY = new QValueAxis;
    ejeY->setRange(0, eje.tope);
    ejeY->setTickCount(eje.marcas);
    ejeY->setLabelFormat(QStringLiteral("%d"));
    grafica->addAxis(ejeY, Qt::AlignLeft);
    serie->attachAxis(ejeY);
    grafica->legend()->setAlignment(Qt::AlignBottom);
    QChart* anterior = vista->chart();
    vista->setChart(grafica);
    delete anterior;
}

void FrmSelGra::Vaciar() {
    LimpiarGrilla(*VfxGra, false);
    auto* vista = static_cast<QChartView*>(grafica_);
    QChart* anterior = vista->chart();
    vista->setChart(new QChart);
    delete anterior;
}

void FrmSelGra::CmdImprimir_Click() {
    if (Estado() != EstadoLista::Activa) return;
    if (ValidarGrillaVacia(*VfxGra)) {
        FijarColorFondo(CmdImprimir, ColorAmarillo);
        return;
    }
    MostrarMenuEmergente(PropietarioMenu::Fijo, QStringLiteral("MnuImp"), PosicionMenuSobre(CmdImprimir, 2));
    const QString accion = AccionMenu;
    if (accion != QLatin1String("0") && opcionGrafica_ == QLatin1String("Uno")) {
        Datos().Ocupado().Ejecutar([&](Conexion&) {
            if (accion == QLatin1String("Datos"))
                ExportarReporteGrilla(*VfxGra, QStringLiteral("\\Graficas\\SelGraSelDat.kvx"), 10, true,
                                      QStringLiteral("SelGraSel"), false);
            else if (accion == QLatin1String("Grafica"))
                ExportarGrafica(*VfxGra, QStringLiteral("\\Graficas\\SelGraSelGra.kvx"), 6, false,
                                QStringLiteral("SelGraSel"), true);
        });
    }
    FijarColorFondo(CmdImprimir, ColorAmarillo);
    CmdImprimir->setFocus();
}

} // namespace pluva
