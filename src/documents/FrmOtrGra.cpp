/*
 * Draws one supply's last twelve monthly consumptions as a line chart in a modal window.
 * CargarGrafica reads the values into valores_ through the data connection and then calls Dibujar.
 * Dibujar rebuilds the whole chart: it sets up the axes, draws the axis lines, ticks and month
 * guides as black series, and draws the consumptions as a red line.
 */
#include "documents/FrmOtrGra.h"

#include <QChart>
#include <QAbstractAxis>
#include <QChartView>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include "platform/colores.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

FrmOtrGra::FrmOtrGra(const QString& clave, QWidget* llamador) : VentanaModal(clave, "FrmOtrGra", llamador) {
    setWindowTitle(QStringLiteral("  Consumo Histórico"));
    PicGra = new QChartView(this);
    PicGra->setObjectName(QStringLiteral("PicGra"));
    PicGra->setRenderHint(QPainter::Antialiasing);
    PicGra->chart()->legend()->hide();
    PicGra->setMinimumSize(560, 320);
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicGra, 1);
    AgregarFilaBotones(raiz, {CmdCancelar});
    InstalarFoco(CmdCancelar);
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// valores_ is cleared first so that an earlier supply's figures do not remain if the read assigns
// nothing; the chart is redrawn either way.
void FrmOtrGra::CargarGrafica(int selId, int finId, int prgId) {
    valores_ = {};
    Datos().Ejecutar([&](Conexion& db) { valores_ = LeerConsumoHistorico(db, selId, finId, prgId); });
    Dibujar();
}

void FrmOtrGra::Dibujar() {
    QChart* grafica = PicGra->chart();
    // Everything from a previous call is removed. removeAxis hands each axis back to the caller,
    // hence the delete; without this step a reload would stack a second set of axes and lines.
    grafica->removeAllSeries();
    for (QAbstractAxis* eje : grafica->axes()) {
        grafica->removeAxis(eje);
        delete eje;
    }
    const int m = valores_.maximo;
    // When DibujaConsumoHistorico rejects the maximum, the chart stays empty with no axes at all.
    if (!DibujaConsumoHistorico(m)) return;
    const int paso = PasoConsumoHistorico(m);

    auto* ejeX = new QValueAxis;
    // The range leaves a small margin around months 1 to 12, and ticks anchored at 1 with a step
    // of 1 label each month once.
    ejeX->setRange(0.2, 12.25);
    ejeX->setTickType(QValueAxis::TicksDynamic);
    ejeX->setTickAnchor(1);
    ejeX->setTickInterval(1);
    ejeX->setLabelFormat(QStringLiteral("%d"));
    ejeX->setGridLineVisible(false);
    ejeX->setLineVisible(false);
    auto* ejeY = new QValueAxis;
    // The axis has one step of margin below 0 and above the maximum: with m 250 and a step of 25
    // it spans -25 to 275, labelled every 25 from 0.
    ejeY->setRange(-paso, m + paso);
    ejeY->setTickType(QValueAxis::TicksDynamic);
    ejeY->setTickAnchor(0);
    ejeY->setTickInterval(paso);
    ejeY->setLabelFormat(QStringLiteral("%d"));
    ejeY->setGridLineVisible(false);
    ejeY->setLineVisible(false);
    grafica->addAxis(ejeX, Qt::AlignBottom);
    grafica->addAxis(ejeY, Qt::AlignLeft);

    const auto linea = [&](std::initializer_list<QPointF> puntos, const QPen& pluma) {
        auto* s = new QLineSeries;
        for (const QPointF& p : puntos) s->append(p);
        s->setPen(pluma);
        grafica->addSeries(s);
        s->attachAxis(ejeX);
        s->attachAxis(ejeY);
        return s;
    };
    const QPen ejes(Qt::black, 1);
    QPen punteada(Qt::black, 1, Qt::DotLine);
    // The axes: the value axis from M down to 0 at x = 1, then the month axis to 15.
    linea({QPointF(1, m), QPointF(1, 0), QPointF(15, 0)}, ejes);
    // Ticks of the value axis at every step up to M.
    for (int k = paso; k <= m; k += paso) linea({QPointF(1 + 0.8 / 6, k), QPointF(1 - 0.8 / 6, k)}, ejes);
    // A dotted line for every month.
    for (int mes = 1; mes <= 12; ++mes) linea({QPointF(mes, 0), QPointF(mes, m)}, punteada);
    // The consumptions: the newest month at x = 12, the oldest at x = 1.
    auto* consumos = new QLineSeries;
    consumos->setObjectName(QStringLiteral("Consumos"));
    // valores[0] is the newest month at x = 12 and valores[11] the oldest at x = 1, so valores_
    // must hold twelve entries. The object name lets the series be found by name.
    for (int i = 0; i < 12; ++i) consumos->append(12 - i, valores_.valores[static_cast<std::size_t>(i)]);
    consumos->setPen(QPen(AColorQt(0xFF0000), 2));
    grafica->addSeries(consumos);
    consumos->attachAxis(ejeX);
    consumos->attachAxis(ejeY);
}

} // namespace pluva
