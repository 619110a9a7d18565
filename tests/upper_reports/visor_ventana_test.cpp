// The report viewer: a saved IMM, REPES or CPT chosen from its list and shown with its header,
// colours and totals, searched, printed, and closed back to the main window or to the window
// that opened it directly.
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <map>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmBexRep.h"
#include "upper_reports/registro_reportes.h"
#include "ui/tamano.h"

namespace pluva::prueba {
namespace {

// Fixture for the viewer window: each test writes its rows through the test connection, closes it,
// then opens the viewer by its registered key; SetUp also fixes the month thresholds that the CPT
// colour test depends on.
class VisorVentana : public ReportesPrueba {
public:
    using BasePrueba::Db;
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
        // With these bounds, a CPT month figure above 4.5 or below 1.5 gets its own colour, and
        // the two bounds themselves fall in the middle band, as CptColoresPorMesesDeExistencia
        // checks.
        MesesMaximo = QStringLiteral("4.5");
        MesesMinimo = QStringLiteral("1.5");
    }
    // "&Nuevo" with the list's row `fila` accepted.
    void Nuevo(int fila = 1) {
        // The hook must be in place before CmdNuevo is pressed, because the list dialog is modal.
        // A positive `fila` selects that row and accepts it; zero or less cancels. The dialog's
        // result is handed back as the modal's return value.
        AlMostrarModal([fila](QDialog& d) {
            Activar(d);
            if (fila > 0) {
                auto* g = d.findChild<Grilla*>(QStringLiteral("VfxLis"));
                g->setFocus();
                g->SetRow(fila);
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
            } else {
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
            }
            return d.result();
        });
        Pulsar("CmdNuevo");
    }
    // Writes a CPT header for quarter `trimestre`, named from that number, and one line per
    // supply. The other figures are fixed, and CPTMED is stored as the exact text given, so the
    // colour test can feed texts such as "00" or "0.0".
    void Cpt(int id, int trimestre, std::vector<std::pair<int, QString>> lineas) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs VALUES (?1, ?2, 'TRIMESTRE ' || ?2, '3', '1', 2)"), {id, trimestre});
        for (const auto& [selId, med] : lineas)
            Db().Ejecutar(QStringLiteral("INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, "
                                         "CPTCS3, CPTCPMS, CPTCP1, CPTCP2, CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, "
                                         "CPTMED, CPTCMS, CPTCMP, CPTCMV) VALUES (?1, ?2, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, "
                                         "0, 0, 0, ?3, 5, 0, 0)"),
                          {id, selId, med});
    }
};

// Three supplies with SelSal 10 and month stock 0, 5 and 10 cover the three colour cases: at zero,
// below the balance, and at the balance.
TEST_F(VisorVentana, ImmElegidoSeMuestraConColoresYSeCierraEnDosPasos) {
    for (int s = 1; s <= 3; ++s) Suministro(s);
    Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelSal = 10"));
    InsertarImm(Db(), 1, 6, 2);
    InsertarLineaImm(Db(), 1, 1, {0, 0, 0, 0, 0});   // 0: red
    InsertarLineaImm(Db(), 1, 2, {5, 0, 0, 0, 0});   // 5 < 10: orange
    InsertarLineaImm(Db(), 1, 3, {10, 0, 0, 0, 0});  // 10: white
    CerrarConexion();
    auto& v = Abrir<FrmBexRep>(QStringLiteral("BexRepImm"));
    EXPECT_EQ(v.windowTitle(), "BEXO > Reportes > Informe Mensual de Movimiento (IMM)");
    // Printing stays disabled until a report is loaded.
    EXPECT_FALSE(Control<QPushButton>("CmdImprimir")->isEnabled());
    Nuevo();
    ASSERT_FALSE(v.SinReporte());
    EXPECT_EQ(v.IdReporte(), 1);
    // The month travels with the drill-down's request, not through a process-wide name.
    EXPECT_EQ(MesSeleccionado, 0);
    Grilla& cab = Vfx("VfxCab");
    // Four rows in each grid: the header grid's own rows, and in the report grid one fixed row
    // plus the three lines.
    ASSERT_EQ(cab.Rows(), 4);
    EXPECT_EQ(cab.TextMatrix(0, 0), "Mes Reportado:");
    EXPECT_EQ(cab.TextMatrix(0, 1), "MES 6");
    Grilla& rep = Vfx("VfxRep");
    ASSERT_EQ(rep.Rows(), 4);
    EXPECT_EQ(rep.CellBackColor(1, 1), 0x0000FFu);
    EXPECT_EQ(rep.CellBackColor(2, 1), 0x00C0FFu);
    EXPECT_NE(rep.CellBackColor(3, 1), 0x00C0FFu);
    EXPECT_NE(rep.CellBackColor(3, 1), 0x0000FFu);
    EXPECT_EQ(Control<QComboBox>("CboCol")->currentText(), "Suministro");
    EXPECT_FALSE(Control<QPushButton>("CmdNuevo")->isEnabled());
    // The first Cancel only drops the loaded report and re-enables CmdNuevo. The second closes the
    // window and hands control back to the main window.
    Pulsar("CmdCancelar");
    EXPECT_TRUE(v.SinReporte());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, "Mdi");
}

// Cancelling the list dialog loads nothing.
TEST_F(VisorVentana, NadaElegidoDejaLaVentanaVacia) {
    InsertarImm(Db(), 1, 6, 2);
    CerrarConexion();
    auto& v = Abrir<FrmBexRep>(QStringLiteral("BexRepImm"));
    Nuevo(0);
    EXPECT_TRUE(v.SinReporte());
}

// Searching on column 0 filters by code prefix, and the query's last parameter becomes "C3%".
// Column 4 switches the search to the CboBus classification list. Picking ANT must find supply 2
// through TblClasificacion alone, without setting SelCla marks in TblSeleccion.
TEST_F(VisorVentana, BusquedaYClasificacionSinMarcas) {
    for (int s = 1; s <= 3; ++s) Suministro(s);
    Db().Ejecutar(QStringLiteral("INSERT INTO TblClasificaciones (ClaId, ClaNom, ClaSgs, ClaTip) VALUES (4, 'ANTIBIOTICOS', 'ANT', 1)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblClasificacion (ClaId, SelId) VALUES (4, 2)"));
    InsertarImm(Db(), 1, 6, 2);
    for (int s = 1; s <= 3; ++s) InsertarLineaImm(Db(), 1, s, {s, 0, 0, 0, 0});
    CerrarConexion();
    auto& v = Abrir<FrmBexRep>(QStringLiteral("BexRepImm"));
    Nuevo();
    auto* col = Control<QComboBox>("CboCol");
    col->setCurrentIndex(0);
    Q_EMIT col->activated(0);
    Escribir("TxtBus", QStringLiteral("C3"));
    Pulsar("CmdBuscar");
    ASSERT_EQ(Vfx("VfxRep").Rows(), 2);
    EXPECT_EQ(Vfx("VfxRep").TextMatrix(1, 0), "C3");
    EXPECT_EQ(v.ConsultaReporte().parametros.last().toString(), "C3%");
    col->setCurrentIndex(4);
    Q_EMIT col->activated(4);
    auto* grupos = Control<QComboBox>("CboBus");
    ASSERT_TRUE(grupos->isVisible());
    const int i = grupos->findText(QStringLiteral("ANT"));
    ASSERT_GE(i, 0);
    grupos->setCurrentIndex(i);
    Q_EMIT grupos->activated(i);
    ASSERT_EQ(Vfx("VfxRep").Rows(), 2);
    EXPECT_EQ(Vfx("VfxRep").TextMatrix(1, 0), "C2");
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelCla = 1")).toInt(), 0);
    // The printout holds the rows found, the classification in its header.
    Pulsar("CmdImprimir");
    const auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->Texto(12, 1), "C2");
    EXPECT_NE(libro->Texto(13, 1), "C1");
}

// Two services. The second has a blank and a "7.5" figure, which show as "0" and "7.5". Row 3 is
// the totals row: its first column is blank, and a sum above 999 is written with thousands
// separators.
TEST_F(VisorVentana, RepesConTotalesEImpresionSinEllos) {
    Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) VALUES "
                                 "(1, 'P01', 'CONSULTA', 1, 0, 1), (2, 'P02', 'CURACION', 1, 0, 1)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES "
                                 "('P01', 1, 0, 'CONSULTA', '0'), ('P02', 1, 0, 'CURACION', '0')"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPOs VALUES (1, 3, 'marzo', 2)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPO VALUES (1, 1, 100, '10', '1'), (1, 2, 3, '', '7.5')"));
    CerrarConexion();
    Abrir<FrmBexRep>(QStringLiteral("BexRepRps"));
    Nuevo();
    Grilla& rep = Vfx("VfxRep");
    ASSERT_EQ(rep.Rows(), 4);
    EXPECT_EQ(rep.TextMatrix(2, 5), "0");
    EXPECT_EQ(rep.TextMatrix(2, 6), "7.5");
    EXPECT_EQ(rep.TextMatrix(3, 0), "");
    EXPECT_EQ(rep.TextMatrix(3, 4), "103");
    EXPECT_EQ(rep.TextMatrix(3, 6), "1,007.50");
    // The header repeats the service count and the quantity total.
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(1, 1), "2");
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(2, 1), "103");
    // Printing twice shows that printing leaves the view intact. The totals row is left out of the
    // book each time, yet the grid still has four rows afterwards.
    for (int vez = 0; vez < 2; ++vez) {
        Pulsar("CmdImprimir");
        const auto libro = UltimoLibro();
        ASSERT_TRUE(libro);
        EXPECT_EQ(libro->Texto(12, 2), "P01");
        EXPECT_EQ(libro->Texto(13, 2), "P02");
        // The footer stands right under the two lines: the totals row was not printed.
        EXPECT_EQ(libro->Texto(14, 5), "103");
        EXPECT_EQ(libro->Texto(14, 7), "1,007.50");
        EXPECT_EQ(libro->Texto(15, 5), "");
        EXPECT_EQ(rep.Rows(), 4);  // the view keeps its totals row
    }
}

// A REPES saved with no lines warns when it is loaded. Printing then refuses with a message and
// adds no preview.
TEST_F(VisorVentana, RepesSinLineasNoSeImprime) {
    Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPOs VALUES (1, 3, 'marzo', 2)"));
    CerrarConexion();
    Abrir<FrmBexRep>(QStringLiteral("BexRepRps"));
    Nuevo();
    EXPECT_EQ(dialogos->Ultimo(), "Este (REPES) se guardó sin servicios establecidos.");
    const size_t antes = escritorio->vistasPrevias.size();
    Pulsar("CmdImprimir");
    EXPECT_EQ(dialogos->Ultimo(), "No hay registros para imprimir.");
    EXPECT_EQ(escritorio->vistasPrevias.size(), antes);
}

// Colours are keyed by the CPTMED text against the bounds 4.5 and 1.5. "5.0" is above the maximum.
// "1.4" and "0.0" are below the minimum. "0" gets its own colour, while "00" takes the same colour
// as "5.0".
TEST_F(VisorVentana, CptColoresPorMesesDeExistencia) {
    for (int s = 1; s <= 7; ++s) Suministro(s);
    Cpt(1, 2, {{1, "5.0"}, {2, "4.5"}, {3, "1.5"}, {4, "1.4"}, {5, "0"}, {6, "00"}, {7, "0.0"}});
    CerrarConexion();
    Abrir<FrmBexRep>(QStringLiteral("BexRepCpt"));
    Nuevo();
    Grilla& cab = Vfx("VfxCab");
    ASSERT_EQ(cab.Rows(), 8);
    // Rows 3 and 4 of the header hold the first and last day of the quarter given to Cpt.
    EXPECT_EQ(cab.TextMatrix(3, 1), "01/04/2026");
    EXPECT_EQ(cab.TextMatrix(4, 1), "30/06/2026");
    Grilla& rep = Vfx("VfxRep");
    ASSERT_EQ(rep.Rows(), 8);
    std::map<QString, ColorVB> color;
    // Keying by the text in column 21 makes the checks independent of the row order.
    for (int f = 1; f < rep.Rows(); ++f) color[rep.TextMatrix(f, 21)] = rep.CellBackColor(f, 1);
    EXPECT_EQ(color["5.0"], 0x66FFFFu);
    EXPECT_EQ(color["1.4"], 0x00C0FFu);
    EXPECT_EQ(color["0.0"], 0x00C0FFu);
    EXPECT_EQ(color["0"], 0x0000FFu);
    EXPECT_EQ(color["00"], 0x66FFFFu);
    EXPECT_EQ(color["4.5"], color["1.5"]);
    EXPECT_NE(color["4.5"], 0x00C0FFu);
    EXPECT_EQ(rep.TextMatrix(1, 29).isEmpty(), false);
}

// Opened directly by a caller window, the viewer takes over VentanaActual and sets ReporteDirecto.
// Its list button stays disabled because the report is loaded by CargarImm. Cancel restores the
// caller's key, clears the flag and deletes the viewer.
TEST_F(VisorVentana, VistaDirectaDevuelveLaClaveDelLlamador) {
    Suministro(1);
    InsertarImm(Db(), 1, 6, 2);
    InsertarLineaImm(Db(), 1, 1, {3, 0, 0, 0, 0});
    CerrarConexion();
    QWidget llamador;
    VentanaActual = QStringLiteral("BexImm");
    QPointer<FrmBexRep> visor;
    FrmBexRep* v = FrmBexRep::AbrirDirecto(visor, QStringLiteral("BexRepImm"), &llamador);
    ASSERT_NE(v, nullptr);
    v->CargarImm(1, 6, QStringLiteral("junio"));
    EXPECT_EQ(VentanaActual, "BexRepImm");
    EXPECT_TRUE(ReporteDirecto);
    EXPECT_FALSE(v->SinReporte());
    EXPECT_FALSE(v->findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->isEnabled());
    EXPECT_EQ(v->findChild<Grilla*>(QStringLiteral("VfxRep"))->Rows(), 2);
    QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
    // Deletion is deferred, so the events must run before the QPointer can read as null.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ReporteDirecto);
    EXPECT_EQ(VentanaActual, "BexImm");
    EXPECT_TRUE(visor.isNull());
}

// F5 after a save: the viewer opens in the client area beside the report window at the size it
// was designed for (every column of the report in sight, the search boxes at their width).
TEST_F(VisorVentana, LaVistaDirectaSeAbreAlTamanoDisenadoEnElArea) {
    // The MDI area is 40 pixels larger each way than the designed client area, so the viewer has
    // room for its designed size.
    for (int s = 1; s <= 3; ++s) Suministro(s);
    InsertarImm(Db(), 1, 6, 2);
    for (int s = 1; s <= 3; ++s) InsertarLineaImm(Db(), 1, s, {3, 0, 0, 0, 0});
    CerrarConexion();
    QMdiArea area;
    area.resize(AreaClienteDisenada() + QSize(40, 40));
    area.show();
    auto* llamador = new QWidget;
    // Closing the caller must delete it, and the viewer is expected to go with it.
    llamador->setAttribute(Qt::WA_DeleteOnClose);
    area.addSubWindow(llamador)->show();
    VentanaActual = QStringLiteral("BexImm");
    QPointer<FrmBexRep> visor;
    FrmBexRep* v = FrmBexRep::AbrirDirecto(visor, QStringLiteral("BexRepImm"), llamador);
    ASSERT_NE(v, nullptr);
    v->CargarImm(1, 6, QStringLiteral("junio"));
    QApplication::processEvents();
    auto* marco = qobject_cast<QMdiSubWindow*>(v->parentWidget());
    ASSERT_NE(marco, nullptr);
    // The frame must fit both the designed size and the actual viewport. When the viewport is
    // smaller, the viewport is the limit.
    const QSize limite = AreaClienteDisenada().boundedTo(area.viewport()->size());
    EXPECT_LE(marco->width(), limite.width());
    EXPECT_LE(marco->height(), limite.height());
    EXPECT_TRUE(QRect(QPoint(0, 0), area.viewport()->size()).contains(marco->geometry()));
    // Reaching at least 90% of the limit's width shows that the viewer was opened at its designed
    // width and not at a default size.
    EXPECT_GE(marco->width(), limite.width() * 9 / 10) << "as wide as its report was designed";
    int cajas = 0;
    for (const char* caja : {"TxtBus", "TxtBu1", "TxtBu2", "TxtBu3"}) {
        auto* t = v->findChild<QLineEdit*>(QString::fromLatin1(caja));
        // Only the visible search boxes are measured, since which of them show depends on the
        // report's columns.
        if (!t || !t->isVisible()) continue;
        ++cajas;
        EXPECT_GE(t->width(), 60) << caja;
    }
    EXPECT_GT(cajas, 0);
    llamador->close();
    // The caller goes, then the view that went with it.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(visor.isNull());
}

} // namespace
} // namespace pluva::prueba
