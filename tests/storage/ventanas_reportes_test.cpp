/*
 * Covers the basic reports of FrmAlmRe1, the expiry report FrmAlmRepVen and the movements cube
 * FrmAlmCubMov. The base fixture registers the store windows and catches detail requests in
 * detalles. Its Movimiento helper adds one lot movement with the next MovId. The expiry and cube
 * fixtures seed their data, close the connection, open their window and press Nuevo, so their
 * tests start from a loaded window. The tests follow each window through loading, colours, double
 * clicks, search, printing and the two-step Cancel.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "almacen_prueba.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "platform/apariencia.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "reports/lector_xlsx.h"
#include "storage/FrmAlmCubMov.h"
#include "storage/FrmAlmRe1.h"
#include "storage/FrmAlmRepVen.h"
#include "storage/detalle_reportes.h"
#include "storage/registro.h"
#include "support/area_cliente.h"
#include "support/generador.h"
#include "ui/apertura.h"
#include "ui/tamano.h"

namespace pluva::prueba {
namespace {

class VentanasReportes : public VentanasAlmacen {
protected:
    void SetUp() override {
        VentanasAlmacen::SetUp();
        RegistrarVentanasAlmacen();
        FijarAbridorDetalle([this](const DetalleReporte& d, QWidget*) { detalles.push_back(d); });
    }
    void TearDown() override {
        FijarAbridorDetalle({});
        VentanasAlmacen::TearDown();
    }
    // The cost defaults to "1" and the source to FinId 1.
    void Movimiento(int selId, int lotId, int ent, int sal, const QDate& fecha, const QString& costo = "1", int finId = 1) {
        MovimientoPrueba m;
        m.movId = Db().Escalar("SELECT COALESCE(MAX(MovId), 0) + 1 FROM TblMovimiento").toInt();
        m.selId = selId;
        m.lotId = lotId;
        m.ent = ent;
        m.sal = sal;
        m.fecha = fecha;
        m.costo = costo;
        m.finId = finId;
        // The document id is 40 plus MovId, so the first movement in an empty table gets document
        // 41.
        m.docId = 40 + m.movId;
        InsertarMovimiento(Db(), m);
    }
    QComboBox* Combo(const char* nombre) { return Control<QComboBox>(nombre); }
    void Elegir(const char* combo, int indice) {
        Combo(combo)->setCurrentIndex(indice);
        // The window listens to activated, which setCurrentIndex alone never emits.
        Q_EMIT Combo(combo)->activated(indice);
    }
    std::vector<DetalleReporte> detalles;
};

TEST_F(VentanasReportes, CadaClaveTieneSuTitulo) {
    const std::pair<const char*, const char*> casos[] = {
        {"AlmRepSdo", "Almacenamiento > Reportes > Saldos"},
        {"AlmRepLot", "Almacenamiento > Reportes > Lotes"},
        {"AlmRepGmoPos", "Almacenamiento > Reportes > Gestión de Movimientos > Ajustes Positivos"},
        {"AlmRepPmoCon", "Almacenamiento > Reportes > Periodo de Movimientos > Consumos"},
        {"AlmRepVid", "Almacenamiento > Reportes > Vida Útil"},
        {"AlmRepX", "Almacenamiento > Reportes"},
    };
    for (const auto& [clave, titulo] : casos) {
        // Built without a parent and without Nuevo, the window takes its title from the key alone.
        // An unknown key keeps just the base path.
        FrmAlmRe1 w(QString::fromLatin1(clave), nullptr);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(titulo)) << clave;
    }
}

// The grid menu tells the colours of each report and which columns a double click opens:
// any column of the balances and of the availability, none elsewhere.
TEST_F(VentanasReportes, ElMenuDeLaGrillaDiceSusColoresYQueColumnasAbrenAlgo) {
    const struct {
        const char* clave;
        const char* leyenda;
        const char* dobleClic;
    } casos[] = {
        {"AlmRepSdo", "Rojo: (Saldo Cero)\nNaranja: (Saldo Mínimo)", "Cualquiera"},
        {"AlmRepDis",
         "Blanco: (Adecuado)\nAmarillo: (Sobreabastecido)\nNaranja: (Desabastecido)\nRojo: (Sin Saldo/Sin Consumo)",
         "Cualquiera"},
        {"AlmRepVid",
         "Blanco: (Adecuado)\nAmarillo: (Hasta 20% de Pérdida)\nNaranja: (De 21% a 50% Pérdida)\n"
         "Rojo: (Más del 50% de Pérdida)",
         ""},
        {"AlmRepInv",
         "Blanco: (Vencimiento Mayor a 1 Año)\nVerde: (Vencimiento de 7 a 12 Meses)\nAmarillo: (Vencimiento de 4 a 6 "
         "Meses)\nNaranja: (Vencimiento de 1 a 3 Meses)\nRojo: (Vencido)",
         ""},
        {"AlmRepLot", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        Abrir<FrmAlmRe1>(QString::fromLatin1(c.clave));
        // Both values stay "(sin menú)" if the grid never shows a menu named MnuGri.
        QString leyenda = QStringLiteral("(sin menú)"), dobleClic = leyenda;
        // The handler reads DatosMenuGrilla at the moment the grid asks for its menu, and returns
        // no choice.
        FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&,
                                 const QString&) -> std::optional<EleccionMenu> {
            if (menu == QLatin1String("MnuGri")) {
                leyenda = DatosMenuGrilla.leyenda;
                dobleClic = DatosMenuGrilla.dobleClic;
            }
            return std::nullopt;
        });
        // The grid's menu request is emitted directly, as a right click would trigger it.
        Q_EMIT Vfx("VfxRep").MenuSolicitado(QPoint());
        // Removed at once, so later menus are not answered by a handler whose captured locals end
        // with this iteration.
        FijarMenusEmergentes(nullptr);
        EXPECT_EQ(leyenda, QString::fromUtf8(c.leyenda));
        EXPECT_EQ(dobleClic, QString::fromUtf8(c.dobleClic));
        CerrarVentana();
    }
}

TEST_F(VentanasReportes, LosSaldosSeListanColoreanBuscanImprimenYSeCancelanEnDosPasos) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "1");
    // Supply 1 has 50 in and 13 out, a balance of 37. Supply 2 has 10 in and 10 out, a balance of
    // 0.
    Movimiento(1, 1, 50, 13, QDate(2026, 3, 1));
    Movimiento(2, 1, 10, 10, QDate(2026, 3, 1));
    // Setting supply 1's SelSal to 40 puts its balance of 37 under it, which gives row 1 its
    // colour.
    Db().Ejecutar("UPDATE TblSeleccion SET SelSal = 40 WHERE SelId = 1");
    CerrarConexion();
    auto& w = Abrir<FrmAlmRe1>(QStringLiteral("AlmRepSdo"));
    Pulsar("CmdNuevo");
    EXPECT_EQ(Combo("CboCol")->currentText(), "Suministro");
    Grilla& g = Vfx("VfxRep");
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 5), "37");
    EXPECT_EQ(g.CellBackColor(1, 1), 0xC0FF);  // below its minimum
    EXPECT_EQ(g.CellBackColor(2, 1), 255);     // balance 0

    // Double click: the lots of a supply with a balance; none for balance 0.
    Q_EMIT g.cellDoubleClicked(2, 1);
    EXPECT_TRUE(detalles.empty());
    // For a supply with a balance, a double click on any column opens its lots with dates and
    // balances.
    Q_EMIT g.cellDoubleClicked(1, 3);
    ASSERT_EQ(detalles.size(), 1u);
    EXPECT_EQ(detalles[0].clave, "OtrLisDoc");
    EXPECT_EQ(detalles[0].lista, "ListaLotesFechasSaldo");
    EXPECT_EQ(detalles[0].id, 1);
    EXPECT_EQ(detalles[0].codigo, "M001");
    EXPECT_EQ(detalles[0].descripcion, "SUMINISTRO M001, TAB, 500 MG");

    // Enter searches only after typing.
    Elegir("CboCol", 0);  // "Código"
    // Enter in an empty search box does nothing.
    Tecla("TxtBus", Qt::Key_Return);
    EXPECT_EQ(g.Rows(), 3);
    // The lower-case "m002" still finds M002, so the search ignores case.
    Escribir("TxtBus", QStringLiteral("m002"));
    Tecla("TxtBus", Qt::Key_Return);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), "M002");

    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    // Printed column titles are on row 9 and the data starts on row 10.
    EXPECT_EQ(libro->Texto(10, 1), "M002");
    EXPECT_EQ(libro->Texto(9, 1), "Código");
    EXPECT_EQ(libro->Texto(9, 5), "Saldo");

    Pulsar("CmdCancelar");
    EXPECT_EQ(w.Estado(), EstadoLista::Inactiva);
    // The first Cancel empties the list but keeps the title and the window.
    EXPECT_EQ(w.windowTitle(), "Almacenamiento > Reportes > Saldos");
    EXPECT_TRUE(Abierta());
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(VentanasReportes, ElSaldoDeUnaFuenteReemplazaLaColumnaYSeImprimeLaGrilla) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "1");
    // The same lot receives 50 units from source 1 and 7 from source 3, 57 in all.
    Movimiento(1, 1, 50, 0, QDate(2026, 3, 1), "1", 1);
    Movimiento(1, 1, 7, 0, QDate(2026, 3, 1), "1", 3);
    CerrarConexion();
    Abrir<FrmAlmRe1>(QStringLiteral("AlmRepSdo"));
    Pulsar("CmdNuevo");
    Grilla& g = Vfx("VfxRep");
    ASSERT_EQ(g.TextMatrix(1, 5), "57");
    Elegir("CboCol", 7);  // "F. / Reposición"
    // Choosing the column only fills CboBus with the sources, and the grid keeps its values.
    EXPECT_EQ(g.TextMatrix(1, 5), "57");  // nothing chosen yet: no search
    ASSERT_EQ(Combo("CboBus")->count(), 3);
    // Index 2 is the third source. Column 5 then shows only its 7 units.
    Elegir("CboBus", 2);  // source 3
    EXPECT_EQ(g.TextMatrix(1, 5), "7");
    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    bool fuente = false;
    // The printout names the chosen source as "V" in its header rows.
    for (int f = 1; f <= 9; ++f)
        for (int c = 1; c <= 8; ++c) fuente = fuente || libro->Texto(f, c) == "V";
    EXPECT_TRUE(fuente);
}

TEST_F(VentanasReportes, UnaClasificacionFiltraSinMarcarYElSeparadorNoBusca) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "1");
    // Three supplies get 5 units each. Only supply 2 belongs to classification 7. The monitoring
    // group adds another group to the list.
    for (int s = 1; s <= 3; ++s) Movimiento(s, 1, 5, 0, QDate(2026, 3, 1));
    Db().Insertar("TblClasificaciones", {{"ClaId", 7}, {"ClaNom", "ANTIBIOTICOS"}, {"ClaSgs", "ANTIBIOTICOS"}, {"ClaTip", 1}});
    Db().Insertar("TblClasificacion", {{"ClaId", 7}, {"SelId", 2}});
    Db().Insertar("TblMonitoreos", {{"MonId", 100}, {"MonNom", "TRAZADORES"}, {"MonTip", 1}});
    const QString antes = Instantanea();
    CerrarConexion();
    Abrir<FrmAlmRe1>(QStringLiteral("AlmRepSdo"));
    Pulsar("CmdNuevo");
    Elegir("CboCol", 9);  // "Clasificaciones (Sum)"
    QComboBox* grupos = Combo("CboBus");
    ASSERT_EQ(grupos->count(), 3);
    // Index 1 is the separator. Picking it leaves all three supplies, plus the header.
    Elegir("CboBus", 1);  // the separator
    EXPECT_EQ(Vfx("VfxRep").Rows(), 4);
    // Index 0 is classification 7, which keeps only M002.
    Elegir("CboBus", 0);
    ASSERT_EQ(Vfx("VfxRep").Rows(), 2);
    EXPECT_EQ(Vfx("VfxRep").TextMatrix(1, 1), "M002");
    Pulsar("CmdImprimir");
    ASSERT_NE(UltimoLibro(), nullptr);
    // Filtering and printing change nothing in the database.
    EXPECT_EQ(Instantanea(), antes);
}

TEST_F(VentanasReportes, LaPrimeraCargaDeLotesSeImprimeComoListaParcial) {
    for (int l = 1; l <= 30; ++l) {
        InsertarLote(Db(), l, QStringLiteral("L%1").arg(l), QDate(2027, 1, 31), "1");
        // Each lot gets one entry of 3 and one output of 1. That makes 60 movement rows, of which
        // the first load shows 50.
        Movimiento(1, l, 3, 0, QDate(2026, 3, 1));
        Movimiento(1, l, 0, 1, QDate(2026, 4, 1));
    }
    CerrarConexion();
    Abrir<FrmAlmRe1>(QStringLiteral("AlmRepLot"));
    Pulsar("CmdNuevo");
    Grilla& g = Vfx("VfxRep");
    ASSERT_EQ(g.Rows(), 51);
    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    bool nota = false;
    for (int f = 1; f <= 12; ++f) nota = nota || libro->Texto(f, 1) == "Lista parcial: primeros 50 registros.";
    EXPECT_TRUE(nota);

    // A double click on an output's quantity opens its prescription/receipt; on the lot, nothing.
    Q_EMIT g.cellDoubleClicked(2, 2);
    EXPECT_TRUE(detalles.empty());
    Q_EMIT g.cellDoubleClicked(2, 14);
    ASSERT_EQ(detalles.size(), 1u);
    EXPECT_EQ(detalles[0].clave, "OtrRre");
    // The output's document id is read from column 18 of the same row.
    EXPECT_EQ(detalles[0].id, g.TextMatrix(2, 18).toInt());
    Q_EMIT g.cellDoubleClicked(1, 13);
    ASSERT_EQ(detalles.size(), 2u);
    // A double click on the entry's column 13 opens the entry movements instead.
    EXPECT_EQ(detalles[1].clave, "OtrMov");
    EXPECT_EQ(detalles[1].lista, "OtrMovEnt");

    // A search reads every row and prints without the note.
    Elegir("CboCol", 0);
    Escribir("TxtBus", QStringLiteral("L1"));
    Tecla("TxtBus", Qt::Key_Return);
    // L1 and L10 to L19 match the search: 11 lots with 2 movements each, plus the header.
    EXPECT_EQ(g.Rows(), 1 + 2 * 11);  // L1, L10 … L19
    Pulsar("CmdImprimir");
    libro = UltimoLibro();
    // A search result is printed without the partial-list note.
    for (int f = 1; f <= 12; ++f) EXPECT_NE(libro->Texto(f, 1), "Lista parcial: primeros 50 registros.");
}

// In the client area the lots report is a little narrower than its columns: the columns give
// up room beside their titles, but the dates of entry and expiry still show whole
// ("10/12/2026", not "10/12/2…"), in the program's own font.
TEST_F(VentanasReportes, LasFechasDeLosLotesSeVenEnterasEnElArea) {
    for (int l = 1; l <= 3; ++l) {
        InsertarLote(Db(), l, QStringLiteral("L%1").arg(l), QDate(2027, 10, 12), "1");
        Movimiento(1, l, 3, 0, QDate(2026, 12, 10));
    }
    CerrarConexion();
    VentanaEnArea v(QStringLiteral("AlmRepLot"));
    ASSERT_NE(v.Ventana(), nullptr);
    v.Nuevo();
    auto* g = v.Ventana()->findChild<Grilla*>(QStringLiteral("VfxRep"));
    // The grid has a header row plus one row per lot.
    ASSERT_EQ(g->Rows(), 4);
    EsperarCeldasEnteras(*g, {1, 3});
}

// ---- expiry

class VentanaVencimientos : public VentanasReportes {
protected:
    void SetUp() override {
        VentanasReportes::SetUp();
        // Three lots expire on 5 December 2026, 24 December 2026 and 31 May 2027. Each is left
        // with 10 − 2 = 8 units.
        InsertarLote(Db(), 1, "VENCIDO-MES", QDate(2026, 12, 5), "1");
        InsertarLote(Db(), 2, "DIEZ-DIAS", QDate(2026, 12, 24), "1");
        InsertarLote(Db(), 3, "MAYO", QDate(2027, 5, 31), "1");
        for (int l = 1; l <= 3; ++l) Movimiento(1, l, 10, 2, QDate(2026, 1, 10));
        CerrarConexion();
        Abrir<FrmAlmRepVen>(QStringLiteral("AlmRepVen"));
        Pulsar("CmdNuevo");
    }
};

TEST_F(VentanaVencimientos, UnLoteVencidoEsteMesEsRojoYUnoQueVenceEnDiezDiasNaranja) {
    // The combo has 62 items: index 1 is "1 mes" and the last, index 61, is "Vencido".
    ASSERT_EQ(Combo("CboMe1")->count(), 62);
    EXPECT_EQ(Combo("CboMe1")->itemText(1), "1 mes");
    EXPECT_EQ(Combo("CboMe1")->itemText(61), "Vencido");
    // The default months list all three lots, each with its own colour. VENCIDO-MES comes first
    // with its 8 units.
    Pulsar("CmdGenerar");
    Grilla& g = Vfx("VfxVen");
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 4), "VENCIDO-MES");
    EXPECT_EQ(g.TextMatrix(1, 6), "8");
    EXPECT_EQ(g.CellBackColor(1, 0), 255);
    EXPECT_EQ(g.CellBackColor(2, 0), 0xC0FF);
    EXPECT_EQ(g.CellBackColor(3, 0), 0x66FFFF);

    // The "Vencido" choice keeps only the lot that has already expired.
    Elegir("CboMe1", 61);  // "Vencido"
    Pulsar("CmdGenerar");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 4), "VENCIDO-MES");

    Elegir("CboMe1", 1);  // "1 mes" … "1 mes": from today to the end of this month
    Elegir("CboMe2", 1);
    Pulsar("CmdGenerar");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 4), "DIEZ-DIAS");

    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    // The expiry printout is a protected workbook.
    EXPECT_TRUE(libro->Protegida());
}

TEST_F(VentanaVencimientos, UnRangoAlRevesSeRechaza) {
    Pulsar("CmdGenerar");
    const int filas = Vfx("VfxVen").Rows();
    // A start month after the end month.
    Elegir("CboMe1", 3);
    Elegir("CboMe2", 1);
    dialogos->Limpiar();
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), "La selección de meses es incorrecta.");
    // A refused range leaves the grid as the last Generate left it.
    EXPECT_EQ(Vfx("VfxVen").Rows(), filas);
    // As in the other reports, the first Cancel empties the window and the second closes it.
    Pulsar("CmdCancelar");
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, "Mdi");
}

// ---- the cube

class VentanaCubo : public VentanasReportes {
protected:
    void SetUp() override {
        VentanasReportes::SetUp();
        InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "2.5");
        // Supply 1, lot A: 10 units at 2.5 and 4 units at 3 in February 2025, then 6 units at 3 in
        // July 2026, for 20 units in total.
        Movimiento(1, 1, 10, 0, QDate(2025, 2, 10), "2.5");
        Movimiento(1, 1, 4, 0, QDate(2025, 2, 11), "3");
        Movimiento(1, 1, 6, 0, QDate(2026, 7, 1), "3");
        CerrarConexion();
        cubo = &Abrir<FrmAlmCubMov>(QStringLiteral("AlmCubMov"));
        Pulsar("CmdNuevo");
    }
    FrmAlmCubMov* cubo = nullptr;
};

TEST_F(VentanaCubo, LaValidacionVaEnOrdenYLaClaseUnoDeshabilitaElTipo) {
    dialogos->Limpiar();
    // Validation runs in order: the source first, then the programme when the source needs one,
    // then the movement type.
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), "Seleccionar la fuente de reposición.");
    Elegir("CboFin", 1);  // source 2: a programme is needed
    EXPECT_TRUE(Combo("CboPrg")->isEnabled());
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), "Seleccionar el programa de salud.");
    Elegir("CboFin", 0);
    EXPECT_FALSE(Combo("CboPrg")->isEnabled());
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), "Seleccionar el tipo de movimiento.");
    Elegir("CboMov", 0);  // entries
    // Choosing entries disables the type combo. The cube stays in Filtros until Generate is
    // pressed.
    EXPECT_FALSE(Combo("CboTip")->isEnabled());
    EXPECT_EQ(cubo->EstadoCubo(), FrmAlmCubMov::Estado::Filtros);
    Pulsar("CmdGenerar");
    ASSERT_EQ(cubo->EstadoCubo(), FrmAlmCubMov::Estado::Construido);
    const VistaCubo& v = cubo->Vista();
    // The last row's next-to-last cell holds the grand total: 10 + 4 + 6 = 20.
    EXPECT_EQ(v.celdas.back()[v.Columnas() - 2].texto, "20");
    // The first column header is the earliest year, 2025.
    EXPECT_EQ(Vfx("CubRep").TextMatrix(0, 1), "2025");

    // A field moved recomputes the view from the rows read.
    cubo->MoverCampo(CampoCubo::Costo, 0, 1);
    const VistaCubo& w = cubo->Vista();
    EXPECT_EQ(w.celdas.back()[w.Columnas() - 2].texto, "20");
    EXPECT_EQ(w.celdas[w.filasFijas][1].texto, "2.5 Bs.");
}

TEST_F(VentanaCubo, ExportarPreguntaAntesDeReemplazarYNoCambiaNada) {
    Elegir("CboFin", 0);
    Elegir("CboMov", 0);
    Pulsar("CmdGenerar");
    const QString ruta = Ruta(QStringLiteral("cubo.xlsx"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Puts a file at the export path before exporting.
        f.write("viejo");
    }
    // The path answers the file prompt, and No answers the question about replacing the existing
    // file.
    dialogos->Responder(ruta).No();
    Pulsar("CmdImprimir");
    EXPECT_TRUE(dialogos->Ultimo().startsWith("Exite un archivo de cubo dinamico con el mismo nombre."));
    EXPECT_TRUE(dialogos->Ultimo().contains("(cubo.xlsx)"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The refused export leaves the file's contents, the cube's state and the list of opened
        // files as they were.
        EXPECT_EQ(f.readAll(), "viejo");
    }
    EXPECT_EQ(cubo->EstadoCubo(), FrmAlmCubMov::Estado::Construido);
    EXPECT_TRUE(escritorio->abiertos.empty());

    dialogos->Responder(ruta).Si();
    Pulsar("CmdImprimir");
    // Answering Yes writes the workbook, whose cell (1, 2) holds the year header, and opens it
    // once.
    EXPECT_EQ(cubo->EstadoCubo(), FrmAlmCubMov::Estado::Exportado);
    EXPECT_EQ(LeerHojaXlsx(ruta).Celda(1, 2), "2025");
    ASSERT_EQ(escritorio->abiertos.size(), 1u);
    // After exporting, a single Cancel closes the window.
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, "Mdi");
}

} // namespace
} // namespace pluva::prueba
