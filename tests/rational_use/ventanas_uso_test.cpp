// The rational-use report windows driven by their keys, offscreen, on the small facility of
// datos_uso.h.
#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/basedatos.h"
#include "core/FrmOtrPrg.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/selector_fecha.h"
#include "rational_use/FrmUsoRe1.h"
#include "rational_use/registro_uso_racional.h"
#include "rational_use/reportes_uso.h"
#include "reports/escritor.h"
#include "ventanas_uso_prueba.h"
#include "ui/peticiones.h"

namespace pluva::prueba {
namespace {

// Every variant from VariantesUso() is opened in turn. With `eleccion` left at 0, the fixture's
// "MnuFue" handler answers the first source it offered. The check of `ofrecidas` against
// `v.fuentes` therefore also confirms which source was chosen.
TEST_F(VentanasUso, LasQuinceClavesAbrenOfrecenSusFuentesYSeCancelanEnDosPasos) {
    for (const VarianteUso& v : VariantesUso()) {
        SCOPED_TRACE(v.clave.toStdString());
        Abrir(v.clave);
        EXPECT_EQ(Ventana().windowTitle(), v.titulo);
        EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
        EXPECT_FALSE(Control("CmdImprimir")->isEnabled());
        EXPECT_FALSE(Control<QComboBox>("CboCol")->isEnabled());
        // The counter is reset here so that only menus raised by "CmdNuevo" count. A variant
        // without sources must open no menu at all.
        menus = 0;
        Pulsar("CmdNuevo");
        const int fuente = v.fuentes.empty() ? 0 : v.fuentes.front();
        if (v.fuentes.empty()) {
            EXPECT_EQ(menus, 0);
            EXPECT_EQ(Ventana().windowTitle(), v.titulo);
        } else {
            EXPECT_EQ(ofrecidas, v.fuentes);
            EXPECT_EQ(Ventana().windowTitle(), TituloConFuente(v, fuente));
        }
        // The search column list is rebuilt by "CmdNuevo" for the chosen source, so it is read
        // only after the press.
        auto* col = Control<QComboBox>("CboCol");
        QStringList columnas;
        for (int i = 0; i < col->count(); ++i) columnas << col->itemText(i);
        EXPECT_EQ(columnas, ColumnasBusquedaUso(v, fuente));
        // The initial column depends on the variant and on ColumnaBusquedaDiagnosticos, not on the
        // source.
        EXPECT_EQ(col->currentIndex(), ColumnaInicialUso(v, ColumnaBusquedaDiagnosticos));
        EXPECT_TRUE(Control("CmdImprimir")->isEnabled());
        // The report grid's column count must match the variant's layout from DisenoGrillaUso.
        EXPECT_EQ(G("VfxRep").Cols(), DisenoGrillaUso(v).columnas);
        // The first press locks and empties, the second closes.
        Pulsar("CmdCancelar");
        EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
        EXPECT_EQ(G("VfxRep").Cols(), 0);
        EXPECT_EQ(Control<QComboBox>("CboCol")->count(), 0);
        // VentanaActual is set to the key by hand so the second "CmdCancelar" can be seen to hand
        // control back to "Mdi".
        VentanaActual = v.clave;
        Pulsar("CmdCancelar");
        EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
        // The window is closed explicitly so the next variant starts from a fresh Abrir.
        CerrarVentana();
    }
}

// With `eleccion` at 4 the fixture answers source 4 whatever the menu offers.
TEST_F(VentanasUso, LaTablaCruzadaCierraConSusTotalesYSeBuscaPorColumna) {
    eleccion = 4;
    Abrir(QStringLiteral("UsoRepGcoPac"));
    Pulsar("CmdNuevo");
    Grilla& g = G("VfxRep");
    ASSERT_EQ(g.Rows(), 4);  // titles, two patients, totals
    // Row 3 is the totals row under the two patients; amounts are shown with a thousands separator
    // and two decimals.
    EXPECT_EQ(g.TextMatrix(3, 5), QStringLiteral("1,307.75"));
    EXPECT_EQ(g.TextMatrix(3, kPrimeraColumnaMes), QStringLiteral("0.00"));
    EXPECT_EQ(g.TextMatrix(3, kPrimeraColumnaMes + 3), QStringLiteral("1,200.00"));
    // A search by a column that takes a value from the list waits until one is chosen.
    auto* col = Control<QComboBox>("CboCol");
    // setCurrentIndex does not emit `activated`, so the signal is emitted by hand, the same way
    // the fixture's Elegir does.
    col->setCurrentIndex(col->findText(QString::fromUtf8("Tipo de Atención")));
    Q_EMIT col->activated(col->currentIndex());
    // No value is chosen in "CboBus" yet, so "CmdBuscar" must leave all four rows in place.
    Pulsar("CmdBuscar");
    EXPECT_EQ(g.Rows(), 4);
    Elegir("CboBus", 1);  // INTERNACIÓN: document 2 only
    ASSERT_EQ(g.Rows(), 3);
    // After filtering, only LUIS's row sits between the titles and the totals.
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("LUIS"));
}

// The grid menu tells which columns a double click opens: any column of the detail and of
// the generated reports, the total and the months of the patients' crosstab; none for the
// lists.
TEST_F(VentanasUso, ElMenuDeLaGrillaDiceQueColumnasAbrenAlgo) {
    // This is the colour legend the grid menu shows only for the prescribers' and dispensers'
    // lists.
    const QString personas = QStringLiteral("Blanco: (Datos Completos)\nRosado: (Datos Incompletos)");
    const struct {
        const char* clave;
        const char* grilla;
        const char* dobleClic;
        bool colores;  // the prescribers' and dispensers' lists tell their row colours
    } casos[] = {
        {"UsoRepPdiPre", "VfxRep", "Cualquiera", false}, {"UsoRepPdiSum", "VfxRep", "Cualquiera", false},
        {"UsoRepGatPac", "VfxRep", "Total\nEne - Dic", false}, {"UsoRepGatPsr", "VfxRep", "", false},
        {"UsoRepPsr", "VfxRep", "", true},                 {"UsoRepDsr", "VfxRep", "", true},
        {"UsoRepPac", "VfxRep", "", false},                {"UsoRepRaa", "VfxRaa", "Cualquiera", false},
        {"UsoRepRar", "VfxRar", "Cualquiera", false},      {"UsoRepTra", "VfxTra", "Cualquiera", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        Abrir(QString::fromLatin1(c.clave));
        // The "(sin menú)" sentinel stays only if "MnuGri" was never asked for. An expected ""
        // therefore proves the menu was shown with nothing to open.
        QString visto = QStringLiteral("(sin menú)"), leyenda = visto;
        // This handler takes the five-argument form and returns nullopt, so no item is chosen; it
        // only reads DatosMenuGrilla while the grid menu is being built.
        FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&,
                                 const QString&) -> std::optional<EleccionMenu> {
            if (menu == QLatin1String("MnuGri")) {
                visto = DatosMenuGrilla.dobleClic;
                leyenda = DatosMenuGrilla.leyenda;
            }
            return std::nullopt;
        });
        // The grid's menu request is emitted directly; the point passed is irrelevant to what the
        // menu reports.
        Q_EMIT G(c.grilla).MenuSolicitado(QPoint());
        EXPECT_EQ(visto, QString::fromLatin1(c.dobleClic));
        // The legend is checked only on "VfxRep". The other three keys use their own grids, for
        // which no legend is expected here.
        if (QString::fromLatin1(c.grilla) == QLatin1String("VfxRep")) {
            EXPECT_EQ(leyenda, c.colores ? personas : QString());
        }
        CerrarVentana();
    }
}

// "CmdGenerar" must report the first missing criterion each time: source, then programme, then
// attention type, then a period whose start lies after its end.
TEST_F(VentanasUso, ElRaaValidaEnOrdenGeneraEImprimeDosVecesIgual) {
    Abrir(QStringLiteral("UsoRepRaa"));
    Pulsar("CmdNuevo");
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar la fuente de reposición."));
    Elegir("CboFin", 1);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar el programa de salud."));
    Elegir("CboPrg", 0);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccione el tipo de atención."));
    Elegir("CboTip", 5);
    // The start date is deliberately after the end date to provoke the period message.
    Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 12, 1));
    Control<SelectorFecha>("DtpFin")->FijarFecha(QDate(2026, 1, 1));
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El periodo seleccionado es incorrecto."));
    Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 1, 1));
    Control<SelectorFecha>("DtpFin")->FijarFecha(QDate(2026, 12, 31));
    Elegir("CboFin", 3);  // every source
    // The generation runs under the progress window, which closes when it ends.
    QString progreso;
    QTimer::singleShot(0, [&] {
        if (FrmOtrPrg* v = ProgresoActual(); v && v->isVisible()) progreso = v->windowTitle();
    });
    Pulsar("CmdGenerar");
    QCoreApplication::processEvents();
    EXPECT_EQ(progreso, QStringLiteral("Generando..."));
    // Once the generation ends, the progress window must no longer be returned by ProgresoActual.
    EXPECT_EQ(ProgresoActual(), nullptr);
    Grilla& g = G("VfxRaa");
    ASSERT_EQ(g.Rows(), 7);  // five rows (A00, B00, P01, P02, P03) and the totals
    // Row 6 is the totals row; column 4 holds the attention count, 9.
    EXPECT_EQ(g.TextMatrix(6, 4), QStringLiteral("9"));
    EXPECT_EQ(Texto("TxtPac"), QStringLiteral("2"));
    // The second source and its programme "SUMI": document 2's service and diagnosis.
    Elegir("CboFin", 1);
    Elegir("CboPrg", 0);
    Pulsar("CmdGenerar");
    ASSERT_EQ(g.Rows(), 4);
    // Criteria changed after "&Generar" do not reach the printout.
    Elegir("CboFin", 0);
    EXPECT_TRUE(Control<QComboBox>("CboPrg")->currentText().isEmpty());
    Pulsar("CmdImprimir");
    const QString primera = Libro();
    EXPECT_TRUE(primera.contains(QStringLiteral("|SUMI|"))) << primera.toStdString();
    EXPECT_EQ(g.Rows(), 4);  // the totals stay on screen
    // Printing twice must produce identical workbooks: printing neither consumes nor alters the
    // generated data.
    Pulsar("CmdImprimir");
    EXPECT_EQ(Libro(), primera);
}

TEST_F(VentanasUso, UnDiagnosticoDeLaFuenteDosPasaSuTipoAlDetalle) {
    // A recording stand-in for the drill-down list of the document lists.
    QStringList pedidos;
    // Each PeticionDetalle is recorded as its fields joined by '|', in this order: list, id, code,
    // source, programme, row type, start date, class, origin key, month.
    RegistrarVentanaPeticion(QStringLiteral("OtrLisDoc"), [&pedidos](const QString&, QWidget* padre, const Peticion& peticion) {
        const PeticionDetalle* d = ValorPeticion<PeticionDetalle>(peticion);
        if (d)
            pedidos << QStringList{d->lista, QString::number(d->Id()), d->codigo, QString::number(d->fuente),
                                   QString::number(d->programa), d->tipoFila, FechaATexto(d->desde), d->clase,
                                   d->claveOrigen, QString::number(d->mes)}
                           .join(QLatin1Char('|'));
        return new QDialog(padre);
    });
    // Every modal is rejected at once, so each drill-down dialog returns without blocking the
    // test.
    AlMostrarModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    Abrir(QStringLiteral("UsoRepRaa"));
    Pulsar("CmdNuevo");
    Elegir("CboFin", 1);
    Elegir("CboPrg", 0);  // SUMI, a programme with catalogue services
    Elegir("CboTip", 5);
    Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 1, 1));
    Control<SelectorFecha>("DtpFin")->FijarFecha(QDate(2026, 12, 31));
    Pulsar("CmdGenerar");
    Grilla& g = G("VfxRaa");
    ASSERT_EQ(g.Rows(), 4);
    ASSERT_EQ(g.TextMatrix(1, 2), QStringLiteral("A00"));
    // The type chosen later does not reach the list: the one generated does.
    Elegir("CboTip", 0);
    Q_EMIT g.cellDoubleClicked(1, 3);
    Q_EMIT g.cellDoubleClicked(3, 3);  // the totals row: nothing
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("ListaPacientesPorAtencionPeriodo|1|A00|2|1|TODOS|01/01/2026|DIA|UsoRepRaa|0")});
    CerrarVentana();

    // A month of the patients' attention crosstab: that patient, that month, the source listed.
    pedidos.clear();
    eleccion = 4;
    Abrir(QStringLiteral("UsoRepGatPac"));
    Pulsar("CmdNuevo");
    Grilla& t = G("VfxRep");
    ASSERT_EQ(t.Rows(), 4);  // titles, two patients, totals
    // The order of the patients' rows is not fixed, so LUIS's row is located before clicking.
    int luis = t.TextMatrix(1, 1) == QLatin1String("LUIS") ? 1 : 2;
    Q_EMIT t.cellDoubleClicked(luis, kPrimeraColumnaMes + 3);   // April
    Q_EMIT t.cellDoubleClicked(3, kPrimeraColumnaMes + 3);      // the totals row: nothing
    Q_EMIT t.cellDoubleClicked(luis, 1);                        // a name: nothing
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos[0].startsWith(QStringLiteral("ListaAtencionesPorPacienteMes|2|"))) << pedidos[0].toStdString();
    // The request carries source 4 (from `eleccion`) and programme 0, with empty row type, date
    // and class. It also carries the origin key and month 4, derived from kPrimeraColumnaMes + 3.
    EXPECT_TRUE(pedidos[0].endsWith(QStringLiteral("|4|0||||UsoRepGatPac|4"))) << pedidos[0].toStdString();
    // The recording handler captures the local `pedidos` by reference. Registering a plain factory
    // here keeps it from being called once the test has returned.
    RegistrarVentana(QStringLiteral("OtrLisDoc"), [](const QString&, QWidget* padre) { return new QDialog(padre); });
}

TEST_F(VentanasUso, ElRarYElRtValidanEnOrden) {
    Abrir(QStringLiteral("UsoRepRar"));
    Pulsar("CmdNuevo");
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar la fuente de reposición."));
    Elegir("CboFin", 1);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar el programa de salud."));
    // "Every source" (index 3) skips the programme check, so the next message concerns the
    // prescriber.
    Elegir("CboFin", 3);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar el prescriptor."));
    auto* psr = Control<QComboBox>("CboPsr");
    Elegir("CboPsr", psr->count() - 1);
    // A start in December 2025 falls outside the 2026 management year. That is rejected before the
    // period order is checked.
    Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2025, 12, 1));
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El periodo no puede estar fuera de la gestión 2026."));
    Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 1, 1));
    Control<SelectorFecha>("DtpFin")->FijarFecha(QDate(2026, 12, 31));
    Pulsar("CmdGenerar");
    EXPECT_EQ(G("VfxRar").Rows(), 8);  // six lines and the totals
    CerrarVentana();

    Abrir(QStringLiteral("UsoRepTra"));
    Pulsar("CmdNuevo");
    // These are the RT's messages in the order "CmdGenerar" raises them, each cleared by the next
    // selection below.
    const QStringList mensajes{QStringLiteral("Seleccione el tipo de transacción."),
                               QStringLiteral("Seleccionar la fuente de reposición."),
                               QStringLiteral("Seleccione el dispensador."), QStringLiteral("Seleccione el prescriptor."),
                               QStringLiteral("Seleccione el concepto.")};
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), mensajes[0]);
    Elegir("CboTip", 0);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), mensajes[1]);
    Elegir("CboFin", 3);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), mensajes[2]);
    Elegir("CboDsr", Control<QComboBox>("CboDsr")->count() - 1);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), mensajes[3]);
    Elegir("CboPsr", Control<QComboBox>("CboPsr")->count() - 1);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), mensajes[4]);
    // The concept combo lists 34 entries, among which "R/R-Servicios" is chosen.
    EXPECT_EQ(Control<QComboBox>("CboCon")->count(), 34);
    Elegir("CboCon", Control<QComboBox>("CboCon")->findText(QStringLiteral("R/R-Servicios")));
    Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 1, 1));
    Control<SelectorFecha>("DtpFin")->FijarFecha(QDate(2026, 12, 31));
    Pulsar("CmdGenerar");
    Grilla& g = G("VfxTra");
    ASSERT_EQ(g.Rows(), 4);
    // Row 3 is the totals row of the two lines; column 7 sums to 41.00.
    EXPECT_EQ(g.TextMatrix(3, 7), QStringLiteral("41.00"));
}

TEST_F(VentanasUso, ElRarYElRaaImprimenSusFechasComoFechasYSusTotalesComoNumeros) {
    Abrir(QStringLiteral("UsoRepRar"));
    Pulsar("CmdNuevo");
    Elegir("CboFin", 3);
    Elegir("CboPsr", Control<QComboBox>("CboPsr")->count() - 1);
    Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 1, 1));
    Control<SelectorFecha>("DtpFin")->FijarFecha(QDate(2026, 12, 31));
    Pulsar("CmdGenerar");
    ASSERT_EQ(G("VfxRar").Rows(), 8);  // six lines and the totals
    Pulsar("CmdImprimir");
    auto rar = UltimoLibro();
    ASSERT_TRUE(rar);
    int fechas = 0;
    // Rows 13 to 18 of the printout hold the six lines; columns 7 and 8 hold their attention and
    // discharge dates.
    for (int f = 13; f <= 18; ++f)
        for (int c : {7, 8}) {  // the attention's and the discharge's dates
            const CeldaLibro* celda = rar->Celda(f, c);
            // Empty or absent cells are skipped, so only written dates must be typed as dates.
            if (!celda || celda->tipo == CeldaLibro::Tipo::Vacia) continue;
            EXPECT_EQ(celda->tipo, CeldaLibro::Tipo::Fecha) << f << "," << c << " " << rar->Texto(f, c).toStdString();
            ++fechas;
        }
    // The loop must have checked at least one date, otherwise the type assertions above would pass
    // vacuously.
    EXPECT_GT(fechas, 0);
    // Row 19 is the totals row; columns 13 to 15 must be written as numbers, not text.
    for (int c = 13; c <= 15; ++c) EXPECT_TRUE(rar->EsNumero(19, c)) << c << " " << rar->Texto(19, c).toStdString();
    CerrarVentana();

    Abrir(QStringLiteral("UsoRepRaa"));
    Pulsar("CmdNuevo");
    Elegir("CboFin", 3);
    Elegir("CboTip", 5);
    Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 1, 1));
    Control<SelectorFecha>("DtpFin")->FijarFecha(QDate(2026, 12, 31));
    Pulsar("CmdGenerar");
    ASSERT_EQ(G("VfxRaa").Rows(), 7);  // five rows and the totals
    Pulsar("CmdImprimir");
    auto raa = UltimoLibro();
    ASSERT_TRUE(raa);
    EXPECT_TRUE(raa->EsNumero(9, 5));   // patients
    EXPECT_TRUE(raa->EsNumero(10, 5));  // attentions
    // Row 9 is the patient count, which matches the "TxtPac" value of 2 seen on screen earlier.
    EXPECT_EQ(raa->Texto(9, 5), QStringLiteral("2"));
    // The totals under the five rows: number of attentions and total cost.
    EXPECT_TRUE(raa->EsNumero(18, 4));
    EXPECT_EQ(raa->Texto(18, 4), QStringLiteral("9"));
    EXPECT_TRUE(raa->EsNumero(18, 6));
}

TEST_F(VentanasUso, LaGraficaDeUsoMuestraUtilizadosYNoUtilizadosYSeImprime) {
    // The fixture copies `accion` into AccionMenu for every menu, so "Uno" answers whatever menu
    // "CmdNuevo" raises.
    accion = QStringLiteral("Uno");
    Abrir(QStringLiteral("UsoGra"));
    Pulsar("CmdNuevo");
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Uso Racional > Gráficas (Uso de Servicios)"));
    Grilla& g = G("VfxGra");
    ASSERT_GE(g.Rows(), 2);
    for (int f = 1; f < g.Rows(); ++f) {
        // For every data row, column 4 (not used) must equal column 2 minus column 3, and it is
        // never negative.
        EXPECT_EQ(Val(g.TextMatrix(f, 4)), Val(g.TextMatrix(f, 2)) - Val(g.TextMatrix(f, 3)));
        EXPECT_GE(Val(g.TextMatrix(f, 4)), 0);
    }
    // The chart: one bar per source and programme for the used and the not used.
    const auto series = Control<QChartView>("GrfUso")->chart()->series();
    ASSERT_EQ(series.size(), 1);
    const auto* barras = qobject_cast<QBarSeries*>(series.front());
    ASSERT_NE(barras, nullptr);
    ASSERT_EQ(barras->count(), 2);
    EXPECT_EQ(barras->barSets()[0]->label(), QStringLiteral("Servicios Utilizados"));
    EXPECT_EQ(barras->barSets()[1]->label(), QStringLiteral("Servicios NO Utilizados"));
    // Each bar set has one value per grid row below the titles.
    EXPECT_EQ(barras->barSets()[0]->count(), g.Rows() - 1);
    // The print menu is answered with "Datos"; the workbook must then contain the first row's
    // label.
    accion = QStringLiteral("Datos");
    Pulsar("CmdImprimir");
    EXPECT_TRUE(Libro().contains(g.TextMatrix(1, 1))) << Libro().toStdString();
}

TEST_F(VentanasUso, UnaPrimeraCargaCortadaSeImprimeComoListaParcial) {
    const QString nota = QStringLiteral("|Lista parcial: primeros 50 registros.|");
    Abrir(QStringLiteral("UsoRepPac"));
    Pulsar("CmdNuevo");
    // Four rows are the title row plus the three patients, fewer than the first-load cut of 50.
    ASSERT_EQ(G("VfxRep").Rows(), 4);  // the three patients: the whole list
    Pulsar("CmdImprimir");
    EXPECT_FALSE(Libro().contains(nota));
    CerrarVentana();

    // This adds 60 patients numbered from 100, which pushes the list past the cut.
    AgregarPacientesUso(Db(), 100, 60);
    Abrir(QStringLiteral("UsoRepPac"));
    Pulsar("CmdNuevo");
    // 51 rows are the title row plus the first 50 records, so the print must carry the
    // partial-list note.
    ASSERT_EQ(G("VfxRep").Rows(), 51);
    Pulsar("CmdImprimir");
    EXPECT_TRUE(Libro().contains(nota));
    // A search lists every row it finds, and its print is whole.
    auto* col = Control<QComboBox>("CboCol");
    col->setCurrentIndex(col->findText(QString::fromUtf8("Código Afiliación")));
    Q_EMIT col->activated(col->currentIndex());
    Escribir("TxtBus", QStringLiteral("AF1"));
    Pulsar("CmdBuscar");
    // "AF1" matches AF1 and AF100 to AF159, giving 61 rows plus the title, 62 in all. A search is
    // not cut, so its print has no note.
    ASSERT_EQ(G("VfxRep").Rows(), 62);  // AF1 and AF100 … AF159
    Pulsar("CmdImprimir");
    EXPECT_FALSE(Libro().contains(nota));
}

TEST_F(VentanasUso, UnaBusquedaPorClasificacionEnUnaSesionDeSoloReportesNoEscribe) {
    // A classification of type 4 with patient 2 as its only member gives the classification search
    // a single hit.
    Db().Insertar(QStringLiteral("TblClasificaciones"), {{QStringLiteral("ClaId"), 1}, {QStringLiteral("ClaTip"), 4},
                                                          {QStringLiteral("ClaNom"), QStringLiteral("Gestantes")},
                                                          {QStringLiteral("ClaSgs"), QStringLiteral("GES")}});
    Db().Insertar(QStringLiteral("TblClasificacion"), {{QStringLiteral("ClaId"), 1}, {QStringLiteral("PacId"), 2}});
    // The fingerprint concatenates every cell of the tables a search could plausibly write. Equal
    // fingerprints before and after mean nothing was written.
    const auto huella = [this] {
        QString h;
        for (const char* t : {"TblPacientes", "TblPrestacion", "TblDiagnosticos", "TblSeleccion", "TblUsuarios"}) {
            Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
            while (q.Siguiente())
                for (int i = 0; i < q.Columnas(); ++i) h += q.Texto(i) + QLatin1Char('|');
        }
        return h;
    };
    // With UsuarioActual at 0 the session has no user row of its own.
    UsuarioActual = 0;  // reports-only: no user of its own
    const QString antes = huella();
    Abrir(QStringLiteral("UsoRepPac"));
    Pulsar("CmdNuevo");
    auto* col = Control<QComboBox>("CboCol");
    col->setCurrentIndex(col->findText(QStringLiteral("Clasificaciones (Pac)")));
    Q_EMIT col->activated(col->currentIndex());
    // Choosing the classification column must show the value list "CboBus".
    EXPECT_FALSE(Control<QComboBox>("CboBus")->isHidden());
    Elegir("CboBus", 0);
    ASSERT_EQ(G("VfxRep").Rows(), 2);
    EXPECT_EQ(G("VfxRep").TextMatrix(1, 1), QStringLiteral("LUIS"));
    // Toggling "ChkBus" after the search must not write either.
    Control<QCheckBox>("ChkBus")->click();
    EXPECT_EQ(huella(), antes);
}

// "&Cancelar" locks the transactions report again: its criteria and both date boxes, even
// the one a date was just typed in.
TEST_F(VentanasUso, CancelarBloqueaLasFechasDelRt) {
    Abrir(QStringLiteral("UsoRepTra"));
    Pulsar("CmdNuevo");
    auto* del = Control<SelectorFecha>("DtpIni");
    auto* al = Control<SelectorFecha>("DtpFin");
    ASSERT_TRUE(del->isEnabled());
    // The date picker's line edit is typed into directly, so the date goes through the keyboard
    // path rather than FijarFecha.
    auto* caja = del->findChild<QLineEdit*>();
    ASSERT_NE(caja, nullptr);
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_Home);
    QTest::keyClicks(caja, QStringLiteral("01102026"));
    // Tab leaves the box, so the typed date is committed before the criteria are chosen.
    QTest::keyClick(caja, Qt::Key_Tab);
    Elegir("CboTip", 1);
    Elegir("CboFin", 3);
    Elegir("CboCon", 2);
    Pulsar("CmdGenerar");
    Pulsar("CmdImprimir");
    Pulsar("CmdCancelar");
    // Queued events are processed so any deferred enabling is applied before the boxes are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(del->isEnabled());
    EXPECT_FALSE(al->isEnabled());
    // The inner line edit, the one just typed in, must be disabled along with its picker.
    EXPECT_FALSE(caja->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("CboTip")->isEnabled());
}

// The RAA's header labels end beside their figures, as a column of labels: each on its
// figure's row, right-aligned, its text (merged over the empty cells on its left when it is
// wider than its column) ending in the column just left of the figure.
TEST_F(VentanasUso, ElRaaImprimeCadaEtiquetaDelEncabezadoJuntoASuCifra) {
    // The header layout must hold both with and without supplies ("ChkSum").
    for (const bool suministros : {false, true}) {
        SCOPED_TRACE(suministros ? "con suministros" : "sin suministros");
        Abrir(QStringLiteral("UsoRepRaa"));
        Pulsar("CmdNuevo");
        Elegir("CboFin", 3);
        Elegir("CboTip", 5);
        Control<QCheckBox>("ChkSum")->setChecked(suministros);
        Control<SelectorFecha>("DtpIni")->FijarFecha(QDate(2026, 1, 1));
        Control<SelectorFecha>("DtpFin")->FijarFecha(QDate(2026, 12, 31));
        Pulsar("CmdGenerar");
        ASSERT_GT(G("VfxRaa").Rows(), 2);
        Pulsar("CmdImprimir");
        const auto libro = UltimoLibro();
        ASSERT_TRUE(libro);
        // Each header label is paired with the figure expected in column 5 of its row. The counts
        // come from the window's own text boxes.
        const std::pair<const char*, QString> etiquetas[] = {
            {"F. / Reposición:", QStringLiteral("TODOS")},
            {"Tipo de Atención:", QStringLiteral("TODOS")},
            {"Periodo:", QStringLiteral("01/01/2026 - 31/12/2026")},
            {"Nº de Pacientes:", Texto("TxtPac")},
            {"Nº de Atenciones:", Texto("TxtAte")},
        };
        for (const auto& [etiqueta, cifra] : etiquetas) {
            SCOPED_TRACE(etiqueta);
            int fila = 0, columna = 0;
            // The search covers rows 1 to 12 and columns 1 to 8. The outer loop stops once a row
            // is found; within that row, the last matching column wins.
            for (int f = 1; f < 13 && !fila; ++f)
                for (int c = 1; c <= 8; ++c)
                    if (libro->Texto(f, c) == QString::fromUtf8(etiqueta)) {
                        fila = f;
                        columna = c;
                    }
            ASSERT_GT(fila, 0);
            const RangoLibro* r = libro->CombinadaEn(fila, columna);
            // An unmerged label must sit in column 4. A merged one must end its range in column 4,
            // just left of the figure in column 5.
            EXPECT_EQ(r ? r->columna2 : columna, 4);
            EXPECT_EQ(libro->Estilo(fila, columna).alineacion, AlineacionLibro::Derecha);
            EXPECT_EQ(libro->Texto(fila, 5), cifra);
        }
        CerrarVentana();
    }
}

} // namespace
} // namespace pluva::prueba

