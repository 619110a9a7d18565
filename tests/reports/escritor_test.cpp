// The workbook report writers: layouts of every key, row arithmetic of the query, grid,
// prescription/receipt and graph writers, the generic F5 export with its questions, the
// print preview, the .xlsx export read back, and the sound behaviours around them.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/ajustes.h"
#include "core/FrmOtrPrg.h"
#include "core/contexto.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/libro_pintor.h"
#include "platform/libro_xlsx.h"
#include "reports/disenos.h"
#include "reports/escritor.h"
#include "reports/lector_xlsx.h"
#include "support/ajustes_prueba.h"
#include "support/base_prueba.h"
#include "reports/establecimiento_reportes.h"

namespace pluva::prueba {
namespace {

// The exact text the query export shows when its query cannot be run; the failing-query test
// compares the whole message list against it, so any change to the wording must be made in both
// places.
const QString kErrorPreparar =
    QStringLiteral("No se pudo preparar este reporte, por favor cancele la ventana y vuelva a intentarlo.");

// Each test starts with the facility data the report headers print and an empty TmpLineas table.
// Tests then fill ParametrosReporte slots, grids or rows and read the resulting Libro cell by
// cell, with one-based sheet rows and columns.
class EscritorPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        prueba::FijarEstablecimientoReportes();
        // The nine columns are pasted in this order by the query writer, so sheet column 6 gets
        // Vto (shown as 30/06/2027) and column 7 gets Cnt, which is written as a number.
        Db().EjecutarScript(QStringLiteral(
            "CREATE TABLE TmpLineas (Cod TEXT, Nom TEXT, Fof TEXT, Con TEXT, Lot TEXT, Vto TEXT, Cnt INTEGER, "
            "Cos TEXT, Tot TEXT);"));
    }

    // Row i gets code M plus i padded to three digits (i = 1 gives M001), lot L-i, quantity i*10
    // and total i*3.5 with two decimals (i = 3 gives 10.50). Rows are appended, so a test that
    // calls this twice must empty the table first.
    void CrearLineas(int n) {
        for (int i = 1; i <= n; ++i)
            Db().Ejecutar(QStringLiteral("INSERT INTO TmpLineas VALUES (?, ?, 'TAB', '500 mg', ?, '2027-06-30', ?, "
                                         "'0.35', ?)"),
                          {QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Suministro %1").arg(i),
                           QStringLiteral("L-%1").arg(i), i * 10, QString::number(i * 3.5, 'f', 2)});
    }

    // Row 0 holds the titles T0..T(n-1), so the grid has datos + 1 rows. Data cells read prefix,
    // row, underscore, column: with the default prefix, row 2 column 3 is "c2_3". Tests use these
    // texts to tell which grid cell landed in which sheet cell.
    static void LlenarGrilla(Grilla& g, int datos, int columnas, const QString& prefijo = QStringLiteral("c")) {
        g.SetCols(columnas);
        g.SetRows(datos + 1);
        for (int c = 0; c < columnas; ++c) g.SetTextMatrix(0, c, QStringLiteral("T%1").arg(c));
        for (int r = 1; r <= datos; ++r)
            for (int c = 0; c < columnas; ++c) g.SetTextMatrix(r, c, QStringLiteral("%1%2_%3").arg(prefijo).arg(r).arg(c));
    }

    // Fills the AlmRepEnt template from TmpLineas ordered by code, with data starting at sheet row
    // 12. The key is a parameter only so that a test can pass a mistyped one and check that no
    // layout is found.
    Libro LlenarEntrada(const QString& clave = QStringLiteral("AlmRepEnt")) {
        return LlenarReporteConsulta(Db(), {QStringLiteral("SELECT * FROM TmpLineas ORDER BY Cod"), {},
                                            QStringLiteral("\\Reportes\\AlmRepEnt.kvx"), 12, true, true, clave, true});
    }
};

// ---------------------------------------------------------------- the layout table

TEST(Disenos, CadaClaveDeLosReportesTieneSuDisenoEnSuOrden) {
    // The 57 query-layout keys in the exact order DisenosConsulta must keep. The loop below
    // compares them index by index, so adding a layout means inserting its key here at the same
    // position.
    const QStringList consulta = {
        "SelRep", "SelRepRel", "ProRepCon", "AdqRepCot", "AdqRepCom", "AlmRepEnt", "AlmRepPos", "AlmRepNeg",
        "AlmRepIni", "AlmRepGmo", "AlmRepGco", "AlmRepPmo", "AlmRepSdo", "AlmRepLot", "AlmRepCos", "AlmRepInv",
        "AlmRepInvVal", "AlmRepVen", "AlmRepPro", "AlmRepRec", "AlmRepRep", "DisRepDsv", "DisRepDsf", "DisRepFra",
        "DisRepSdo", "DisRepKar", "UsoRepTra", "UsoRepPdi", "UsoRepGes", "UsoRepPac", "UsoRepDia", "UsoRepPsr",
        "UsoRepDsr", "BexRepKar", "BexRepImm", "BexRepCpt", "BexRepKal", "BexRepImf", "BexRepImfVal", "BexRepCpf",
        "BexRepCpfVal", "AdmRepAdm", "AdmRef", "AdmRep", "AdmRepGes", "AdmRepMod", "AdmRepSal",
        "SelRepSum", "SelRepMed", "SelRepIns", "SelRepRea", "SelRepPre", "SelRepPrp", "SelRepPreRel", "SelRepPrpRel",
        "SelRepPrg", "SelRepBqs"};
    // The 20 grid-layout keys in order. AlmRepSdo has both a query layout and a grid layout.
    const QStringList grilla = {"SelGraSel", "AlmRepSdo", "AlmRepVid", "AlmRepDis", "AlmGraUso", "AlmGraTus", "AlmGraLot",
                                "UsoGraUso", "UsoRepRaa", "UsoRepRaaSum", "UsoRepRar", "UsoRepRarSum", "UsoRepPre",
                                "UsoRepPreTra", "BexRepRps", "BexRepRpsVal", "BexRepMed", "AdmInd", "AdmAce", "OtrRep"};
    // The sizes are asserted first so that the index loops below never read past the end of either
    // vector.
    ASSERT_EQ(DisenosConsulta().size(), std::size_t(57));
    ASSERT_EQ(DisenosGrilla().size(), std::size_t(20));
    for (int i = 0; i < consulta.size(); ++i) EXPECT_EQ(DisenosConsulta()[i].clave, consulta[i]);
    for (int i = 0; i < grilla.size(); ++i) EXPECT_EQ(DisenosGrilla()[i].clave, grilla[i]);

    // The rules every layout keeps: its data start below row 1; each header cell sits at row 2 or
    // lower and column 1 or higher; no header cell falls on the two data rows the template
    // prepares; and a parameter cell's index stays inside ParametrosReporte.
    auto revisar = [](const DisenoReporte& d, bool deGrilla) {
        SCOPED_TRACE(d.clave.toStdString());
        EXPECT_GT(d.filaInicial, 1);
        for (const auto& c : d.celdas) {
            EXPECT_GE(c.fila, 2);
            EXPECT_GE(c.columna, 1);
            // Header cells never fall on the two prepared data rows.
            EXPECT_FALSE(c.fila == d.filaInicial || c.fila == d.filaInicial + 1) << c.fila << "," << c.columna;
            if (c.fuente == FuenteEncabezado::Parametro) {
                EXPECT_LT(c.indice, TamanoParametrosReporte);
            }
        }
        // OtrRep may list no columns because the generic export copies the whole grid, as the
        // wide-grid test shows with 42 columns.
        if (deGrilla && d.clave != QLatin1String("OtrRep")) {
            EXPECT_FALSE(d.columnas.empty());
        }
        if (d.conEncabezado && d.clave != QLatin1String("BexRepRpsVal")) {
            EXPECT_FALSE(d.celdas.empty());
        }
    };
    for (const auto& d : DisenosConsulta()) revisar(d, false);
    for (const auto& d : DisenosGrilla()) revisar(d, true);

    // Number of cells of layouts the reports name exactly.
    const std::vector<std::pair<const char*, std::size_t>> cuentas = {
        {"AlmRepEnt", 15}, {"AlmRepPos", 16}, {"AlmRepNeg", 16}, {"DisRepDsv", 14}, {"DisRepDsf", 14},
        {"DisRepFra", 15}, {"AdmRepAdm", 36}, {"AdmRef", 7}, {"AdmRepSal", 13}, {"UsoRepTra", 9},
        {"BexRepCpt", 15}, {"BexRepImfVal", 18}, {"BexRepCpfVal", 22}, {"BexRepKal", 9}};
    // These cell counts are pinned; changing one of these layouts means changing its number here.
    // The lookup is dereferenced directly, so every key in this table must exist.
    for (const auto& [clave, n] : cuentas) EXPECT_EQ(BuscarDisenoConsulta(QString::fromUtf8(clave))->celdas.size(), n) << clave;
    EXPECT_FALSE(BuscarDisenoGrilla(QStringLiteral("BexRepRpsVal"))->conEncabezado);
    // The prescription/receipt layout and the graph layouts are checked by count only.
    EXPECT_EQ(DisenoRecetario().celdas.size(), std::size_t(22));
    EXPECT_EQ(DisenosGrafica().size(), std::size_t(5));
    // Exact comparison: case and blanks count.
    EXPECT_EQ(BuscarDisenoConsulta(QStringLiteral("almrepent")), nullptr);
    EXPECT_EQ(BuscarDisenoConsulta(QStringLiteral("AlmRepEnt ")), nullptr);
}

// ---------------------------------------------------------------- query writer

TEST_F(EscritorPrueba, ConsultaEscribeEncabezadoDatosYMueveElPieConLasFilas) {
    struct Caso {
        int n;
    };
    // With n records the footer moves down by n - 1 rows. For n = 1 the total sits at row 13, the
    // observation at 15 and the signature at 17. For n = 5 the data fill rows 12 to 16, the total
    // is at 17 and the signature at 21.
    for (const Caso caso : {Caso{1}, Caso{2}, Caso{5}}) {
        SCOPED_TRACE(caso.n);
        Db().Ejecutar(QStringLiteral("DELETE FROM TmpLineas"));
        CrearLineas(caso.n);
        // The writer counts the rows the query returns itself, so this stale value must not move
        // anything.
        NumeroRegistros = 99;  // a count left by an earlier grid load plays no part
        // Slot 1 prints at (3,9), slot 2 at (5,7), slot 10 at (7,4), slot 8 beside the total label
        // and slot 9 as the observation two rows below it.
        ParametrosReporte[1] = QStringLiteral("15");
        ParametrosReporte[2] = QStringLiteral("F-001");
        ParametrosReporte[8] = QStringLiteral("1,234.50");
        ParametrosReporte[9] = QStringLiteral("Sin novedad");
        ParametrosReporte[10] = QStringLiteral("14/12/2026");
        const Libro l = LlenarEntrada();
        EXPECT_EQ(l.Texto(3, 9), "15");
        // No parameter slot is set for the department, facility or signature, so they come from
        // the facility data the fixture sets.
        EXPECT_EQ(l.Texto(5, 2), "La Paz");
        EXPECT_EQ(l.Texto(5, 7), "F-001");
        EXPECT_EQ(l.Texto(6, 4), "Centro de Salud Villa Adela");
        EXPECT_EQ(l.Texto(7, 4), "14/12/2026");
        EXPECT_EQ(l.Texto(5, 1), "Departamento:");
        // Data from row 12, one sheet row per record, every column in order.
        EXPECT_EQ(l.Texto(11, 1), "Código");
        EXPECT_EQ(l.Texto(12, 1), "M001");
        EXPECT_EQ(l.Texto(12, 6), "30/06/2027");
        EXPECT_EQ(l.Texto(12, 7), "10");
        EXPECT_TRUE(l.EsNumero(12, 7));
        EXPECT_EQ(l.Texto(12 + caso.n - 1, 1), QStringLiteral("M%1").arg(caso.n, 3, 10, QLatin1Char('0')));
        // Total, observation and signature end under the last record.
        EXPECT_EQ(l.Texto(12 + caso.n, 9), "1,234.50");
        // The label ends beside its figure: wider than its column, it takes the empty cells on
        // its left, merged with them.
        int etiqueta = 8;
        // Walks left from column 8 while the cell is empty and merged into the cell on its left,
        // which finds the column where the merged label's text is stored. It stops at column 1.
        while (etiqueta > 1 && l.Texto(12 + caso.n, etiqueta).isEmpty() && l.CombinadaEn(12 + caso.n, etiqueta - 1))
            --etiqueta;
        EXPECT_EQ(l.Texto(12 + caso.n, etiqueta), "Total (Bs.):");
        EXPECT_EQ(l.Texto(14 + caso.n, 2), "Sin novedad");
        EXPECT_EQ(l.Texto(16 + caso.n, 2), "Ana Pérez Choque");
        // Both flags set to true in LlenarEntrada leave the sheet protected and its autofilter
        // allowed.
        EXPECT_TRUE(l.Protegida());
        EXPECT_TRUE(l.AutofiltroPermitido());
    }
}

// With a key that finds no layout, no header value is written, but the rows are still pasted:
// three records fill rows 12 to 14, so M003 is at row 14.
TEST_F(EscritorPrueba, ConsultaSinEncabezadoOConClaveDistintaNoEscribeCeldasDeEncabezado) {
    CrearLineas(3);
    ParametrosReporte[1] = QStringLiteral("15");
    for (const QString& clave : {QStringLiteral("almrepent"), QStringLiteral("AlmRepEnt ")}) {
        const Libro l = LlenarEntrada(clave);
        EXPECT_EQ(l.Texto(3, 9), "");
        EXPECT_EQ(l.Texto(5, 2), "");
        EXPECT_EQ(l.Texto(14, 1), "M003");  // the data are pasted all the same
    }
    // With the header flag off, slot 1 is not written even though the key is exact. With the last
    // flag off, the sheet is not protected either.
    const Libro sin = LlenarReporteConsulta(Db(), {QStringLiteral("SELECT * FROM TmpLineas"), {},
                                                   QStringLiteral("\\Reportes\\AlmRepEnt.kvx"), 12, false, true,
                                                   QStringLiteral("AlmRepEnt"), false});
    EXPECT_EQ(sin.Texto(3, 9), "");
    EXPECT_EQ(sin.Texto(5, 1), "Departamento:");  // the sheet's own labels stay
    EXPECT_FALSE(sin.Protegida());
}

TEST_F(EscritorPrueba, ConsultaTomaValoresEnlazadosYEscribeFechasComoFechas) {
    CrearLineas(4);
    FechaInventarioInicial = QDate(2026, 1, 2);
    ParametrosReporte[2] = QStringLiteral("88.00");
    // The bound value 15 keeps the rows with Cnt above 15: M002 (20), M003 (30) and M004 (40) land
    // on rows 9, 10 and 11. The initial-inventory date is written as a date cell and shown as
    // dd/MM/yyyy.
    const Libro l = LlenarReporteConsulta(Db(), {QStringLiteral("SELECT Cod FROM TmpLineas WHERE Cnt > ? ORDER BY Cod"),
                                                 {15}, QStringLiteral("\\Reportes\\AlmRepIni.kvx"), 9, true, true,
                                                 QStringLiteral("AlmRepIni"), true});
    EXPECT_EQ(l.Texto(9, 1), "M002");
    EXPECT_EQ(l.Texto(11, 1), "M004");
    EXPECT_EQ(l.Celda(6, 9)->tipo, CeldaLibro::Tipo::Fecha);
    EXPECT_EQ(l.Texto(6, 9), "02/01/2026");
    EXPECT_EQ(l.Texto(12, 11), "88.00");  // total written at row 11, three records
}

// The export shows a preview titled after the report and asks nothing. Afterwards every
// ParametrosReporte slot is empty, which the second export below depends on.
TEST_F(EscritorPrueba, ExportarConsultaMuestraVistaPreviaYLimpiaLosValoresDeEncabezado) {
    CrearLineas(2);
    ParametrosReporte[0] = QStringLiteral("Antibióticos");
    ExportarReporteConsulta({QStringLiteral("SELECT Cod, Nom FROM TmpLineas"), {}, QStringLiteral("\\Reportes\\SelRepSum.kvx"),
                             10, true, true, QStringLiteral("SelRep"), false});
    // The fixture's desktop records the title of each preview shown instead of opening a window.
    ASSERT_EQ(escritorio->vistasPrevias, QStringList{QStringLiteral("Reporte de Selección")});
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    ASSERT_TRUE(UltimoLibro());
    EXPECT_EQ(UltimoLibro()->Texto(3, 4), "Antibióticos");
    for (const auto& p : ParametrosReporte) EXPECT_TRUE(p.isEmpty());

    // The next report, whose window fills no classification, does not print the old one.
    ExportarReporteConsulta({QStringLiteral("SELECT Cod, Nom FROM TmpLineas"), {}, QStringLiteral("\\Reportes\\SelRepSum.kvx"),
                             10, true, true, QStringLiteral("SelRep"), false});
    EXPECT_EQ(UltimoLibro()->Texto(3, 4), "");
}

// A query that fails gives exactly one critical message and no preview, so the user never sees a
// half-filled sheet.
TEST_F(EscritorPrueba, ConsultaQueFallaSeInformaYNoMuestraNada) {
    ExportarReporteConsulta({QStringLiteral("SELECT * FROM TablaQueNoExiste"), {},
                             QStringLiteral("\\Reportes\\SelRepSum.kvx"), 10, true, true, QStringLiteral("SelRep"), false});
    EXPECT_EQ(dialogos->Textos(), QStringList{kErrorPreparar});
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
    EXPECT_TRUE(escritorio->vistasPrevias.isEmpty());
}

// ---------------------------------------------------------------- grid writer

TEST_F(EscritorPrueba, GrillaCopiaPorSuDisenoEInsertaOBorraFilas) {
    struct Caso {
        int datos;
        int filaTotal;
        int filaFinal;
    };
    // Data start at row 13, so the total row is 13 + datos: 1 gives 14, 2 gives 15 and 12 gives
    // 25. The row the writer reports back is that total row. Headings go to row 12 and the
    // signature to two rows below the total, in column 3.
    for (const Caso caso : {Caso{1, 14, 14}, Caso{2, 15, 15}, Caso{12, 25, 25}}) {
        SCOPED_TRACE(caso.datos);
        Grilla g;
        LlenarGrilla(g, caso.datos, 10);
        ParametrosReporte[6] = QStringLiteral("40");
        ParametrosReporte[7] = QStringLiteral("1,500.00");
        ParametrosReporte[8] = QStringLiteral("99.00");
        // The writer sets this out value to the last row it laid out.
        int filaFinal = 0;
        const Libro l = LlenarReporteGrilla(g, QStringLiteral("\\Reportes\\UsoRepRaa.kvx"), 13, true,
                                            QStringLiteral("UsoRepRaa"), true, &filaFinal);
        EXPECT_EQ(filaFinal, caso.filaFinal);
        EXPECT_EQ(l.Texto(12, 1), "T1");     // column titles from the grid
        EXPECT_EQ(l.Texto(13, 1), "c1_1");   // grid column 1 to sheet column 1
        EXPECT_EQ(l.Texto(13, 6), "c1_6");
        EXPECT_EQ(l.Texto(13, 7), "");       // grid column 7 is not copied by this key
        EXPECT_EQ(l.Texto(13 + caso.datos - 1, 1), QStringLiteral("c%1_1").arg(caso.datos));
        EXPECT_EQ(l.Texto(caso.filaTotal, 4), "40");
        EXPECT_EQ(l.Texto(caso.filaTotal, 6), "1,500.00");
        EXPECT_EQ(l.Texto(caso.filaTotal, 7), "");  // slot 8 belongs to the supplies variant only
        EXPECT_EQ(l.Texto(caso.filaTotal + 2, 3), "Ana Pérez Choque");
    }
}

TEST_F(EscritorPrueba, GrillaConClaveDesconocidaNoCopiaNadaPeroHaceLasFilas) {
    Grilla g;
    LlenarGrilla(g, 5, 10);
    // The lowercase key finds no grid layout, so no cell, heading or header value is copied,
    // though the rows are still laid out.
    const Libro l = LlenarReporteGrilla(g, QStringLiteral("\\Reportes\\UsoRepRaa.kvx"), 13, true,
                                        QStringLiteral("usorepraa"), true);
    EXPECT_EQ(l.Texto(13, 1), "");
    EXPECT_EQ(l.Texto(5, 3), "");
    EXPECT_EQ(l.Texto(12, 1), "");  // no column layout, no headings either

    // GestionActual is the one header value written as a number.
    Grilla r;
    LlenarGrilla(r, 2, 9);
    // For BexRepRps, grid column 0 goes to sheet column 1, unlike UsoRepRaa, where grid column 1
    // goes there. Grid column 8 is left out.
    const Libro rps = LlenarReporteGrilla(r, QStringLiteral("\\Reportes\\BexRepRps.kvx"), 12, true,
                                          QStringLiteral("BexRepRps"), true);
    EXPECT_TRUE(rps.EsNumero(8, 7));
    EXPECT_EQ(rps.Texto(8, 7), "2026");
    EXPECT_EQ(rps.Texto(12, 1), "c1_0");
    EXPECT_EQ(rps.Texto(12, 9), "");  // "PreId" is not printed
}

TEST_F(EscritorPrueba, ExportacionGenericaPreguntaEnLosUmbralesYSeDetieneConNo) {
    struct Caso {
        int datos;
        std::vector<bool> respuestas;
        int exportadas;
    };
    // The generic export asks before going past 100 rows and stops at the first No. With 101 rows,
    // No keeps 100 and Yes keeps 101. With 350 rows, Yes then No keeps 300, so the second question
    // comes after row 300. The log must hold exactly one message per answer queued.
    for (const Caso& caso : {Caso{100, {}, 100}, Caso{101, {false}, 100}, Caso{101, {true}, 101},
                             Caso{350, {true, false}, 300}}) {
        SCOPED_TRACE(caso.datos);
        dialogos->Limpiar();
        for (bool si : caso.respuestas) dialogos->Responder(si ? QStringLiteral("Yes") : QStringLiteral("No"));
        Grilla g;
        LlenarGrilla(g, caso.datos, 4);
        // Slots 0 to 3 carry the grid's titles, as a caller of the generic export fills them.
        for (int k = 0; k < 4; ++k) ParametrosReporte[k] = g.TextMatrix(0, k);
        TituloExportacion = QStringLiteral("Lista de Pacientes");
        int filaFinal = 0;
        const Libro l = LlenarReporteGrilla(g, QStringLiteral("\\Reportes\\OtrRep.kvx"), 5, true,
                                            QStringLiteral("OtrRep"), false, &filaFinal);
        EXPECT_EQ(dialogos->registro.size(), caso.respuestas.size());
        if (!caso.respuestas.empty()) {
            EXPECT_EQ(dialogos->registro[0].texto,
                      QStringLiteral("Ya se exportaron (100 de %1) registros.\n\n¿desea continuar exportando más "
                                     "registros?").arg(caso.datos));
        }
        // The title from TituloExportacion goes to row 2, headings to row 4 and data from row 5.
        // The writer reports 5 + exported rows as its last row, and that row stays empty.
        EXPECT_EQ(filaFinal, 5 + caso.exportadas);
        EXPECT_EQ(l.Texto(2, 1), "Lista de Pacientes");
        EXPECT_EQ(l.Texto(4, 1), "T0");
        EXPECT_EQ(l.Texto(4, 4), "T3");
        EXPECT_EQ(l.Texto(5, 1), "c1_0");
        EXPECT_EQ(l.Texto(4 + caso.exportadas, 4), QStringLiteral("c%1_3").arg(caso.exportadas));
        EXPECT_EQ(l.Texto(5 + caso.exportadas, 1), "");
    }
}

// The grid has 42 columns but only 30 slots are filled, yet every column and heading is copied, up
// to T41 in sheet column 42.
TEST_F(EscritorPrueba, ExportacionGenericaCopiaGrillasAnchasEnteras) {
    Grilla g;
    LlenarGrilla(g, 2, 42);
    for (int k = 0; k < 30; ++k) ParametrosReporte[k] = g.TextMatrix(0, k);
    const Libro l = LlenarReporteGrilla(g, QStringLiteral("\\Reportes\\OtrRep.kvx"), 5, true,
                                        QStringLiteral("OtrRep"), false);
    EXPECT_EQ(l.Texto(4, 30), "T29");
    EXPECT_EQ(l.Texto(4, 42), "T41");
    EXPECT_EQ(l.Texto(5, 42), "c1_41");
    EXPECT_EQ(l.Texto(6, 1), "c2_0");
}

TEST_F(EscritorPrueba, ExportarGrillaConfirmaConElTextoYElTipoSegunLasFilas) {
    struct Caso {
        int datos;
        TipoMensaje tipo;
        const char* sufijo;
    };
    // Up to 600 rows the confirmation is a question. Above that it becomes a warning with a time
    // estimate that grows with the count: 601 gives 2 to 5 minutes, 1000 gives 5 to 10, 4999 gives
    // 8 to 12 and 10000 more than 15. Answering No shows no preview.
    for (const Caso& caso : {Caso{600, TipoMensaje::Pregunta, ") registros."},
                             Caso{601, TipoMensaje::Advertencia, ") registros. Exportarlos tomaría de 2 a 5 minutos."},
                             Caso{1000, TipoMensaje::Advertencia, ") registros. Exportarlos tomaría de 5 a 10 minutos."},
                             Caso{4999, TipoMensaje::Advertencia, ") registros. Exportarlos tomaría de 8 a 12 minutos."},
                             Caso{10000, TipoMensaje::Advertencia, ") registros. Exportarlos tomaría más de 15 minutos."}}) {
        SCOPED_TRACE(caso.datos);
        dialogos->Limpiar();
        dialogos->No();
        Grilla g;
        g.SetCols(2);
        g.SetRows(caso.datos + 1);
        ExportarGrilla(g, QStringLiteral("Pacientes"));
        ASSERT_EQ(dialogos->registro.size(), std::size_t(1));
        EXPECT_EQ(dialogos->registro[0].tipo, caso.tipo);
        EXPECT_EQ(dialogos->registro[0].texto, QStringLiteral("Esta grilla contiene (%1").arg(caso.datos) +
                                                   QString::fromUtf8(caso.sufijo) +
                                                   QStringLiteral("\n\n¿desea exportar estos registros a Excel?"));
    }
    EXPECT_TRUE(escritorio->vistasPrevias.isEmpty());

    dialogos->Limpiar();
    dialogos->Si();
    Grilla g;
    LlenarGrilla(g, 3, 4);
    // With Yes, grid column c goes to sheet column c + 1 and data start at row 5: the third row's
    // column 3 lands at (7,4). The sheet stays unprotected, and the title and every slot are
    // cleared afterwards.
    ExportarGrilla(g, QStringLiteral("Almacenamiento > Entradas"));
    ASSERT_EQ(escritorio->vistasPrevias, QStringList{QStringLiteral("Almacenamiento > Entradas")});
    EXPECT_EQ(UltimoLibro()->Texto(2, 1), "Almacenamiento > Entradas");
    EXPECT_EQ(UltimoLibro()->Texto(4, 2), "T1");
    EXPECT_EQ(UltimoLibro()->Texto(7, 4), "c3_3");
    EXPECT_FALSE(UltimoLibro()->Protegida());
    EXPECT_TRUE(TituloExportacion.isEmpty());
    for (const auto& p : ParametrosReporte) EXPECT_TRUE(p.isEmpty());
}

// ---------------------------------------------------------------- prescription/receipt and graphs

TEST_F(EscritorPrueba, RecetarioLlenaSusDosBloquesYAvanzaLaFilaDeLaGrilla) {
    CrearLineas(5);
    Grilla g;
    LlenarGrilla(g, 4, 5);
    ParametrosReporte[0] = QStringLiteral("AMB-12");
    ParametrosReporte[16] = QStringLiteral("17.50");
    ParametrosReporte[17] = QStringLiteral("0");
    int filaGrilla = 0;
    // There are four grid rows from row 18 and five supply records from row 23. The grid row
    // reported back is 22 (18 + 4). Grid column 0 goes to sheet column 1, column 2 to column 6 and
    // column 4 to column 8.
    const Libro l = LlenarReporteRecetario(Db(), QStringLiteral("SELECT * FROM TmpLineas ORDER BY Cod"), {}, 23,
                                           QStringLiteral("\\Reportes\\BexRepRre.kvx"), g, 18, &filaGrilla);
    EXPECT_EQ(filaGrilla, 22);
    EXPECT_EQ(l.Texto(4, 6), "AMB-12");
    EXPECT_EQ(l.Texto(18, 1), "c1_0");
    EXPECT_EQ(l.Texto(18, 6), "c1_2");
    EXPECT_EQ(l.Texto(21, 8), "c4_4");
    // The service's name runs over B to E on the title row and every grid row, not below.
    for (int f = 17; f <= 21; ++f) {
        // The merge covers rows 17 to 21 (the title and the four grid rows) and stops at row 22.
        const RangoLibro* r = l.CombinadaEn(f, 3);
        ASSERT_NE(r, nullptr) << f;
        EXPECT_EQ(*r, (RangoLibro{f, 2, f, 5}));
    }
    EXPECT_EQ(l.CombinadaEn(22, 3), nullptr);
    // Two grid rows and three supply rows were inserted above the totals.
    EXPECT_EQ(l.Texto(25, 1), "M001");
    EXPECT_EQ(l.Texto(29, 1), "M005");
    EXPECT_EQ(l.Texto(30, 8), "17.50");
    EXPECT_EQ(l.Texto(31, 8), "0");
    EXPECT_EQ(l.Texto(36, 2), "Ana Pérez Choque");
    EXPECT_TRUE(l.Protegida());
}

// A header prints "Clasificación:" only beside a classification's name: the monthly report
// without one leaves the label out, with one it shows both.
TEST_F(EscritorPrueba, LaEtiquetaDeClasificacionSoloConValor) {
    // A single query row with 28 columns for the monthly report. The lambda counts the label
    // anywhere in rows 1 to 20 and columns 1 to 30, and returns slot 0's printed value at (3,22).
    QString fila = QStringLiteral("SELECT 'M001' AS a, 'PARACETAMOL' AS b, 'TABLETA' AS c, '500 MG' AS d");
    for (int c = 5; c <= 28; ++c) fila += QStringLiteral(", %1 AS c%1").arg(c);
    auto etiquetas = [&](const QString& clasificacion) {
        // All slots are cleared between the two calls so that the first call's value cannot leak
        // into the second.
        ParametrosReporte.fill(QString());
        ParametrosReporte[0] = clasificacion;
        const Libro l = LlenarReporteConsulta(
            Db(), {fila, {}, QStringLiteral("\\Reportes\\BexRepImm.kvx"), 12, true, true, QStringLiteral("BexRepImm"), false});
        int n = 0;
        for (int f = 1; f <= 20; ++f)
            for (int c = 1; c <= 30; ++c)
                if (l.Texto(f, c) == QStringLiteral("Clasificación:")) ++n;
        return std::make_pair(n, l.Texto(3, 22));
    };
    EXPECT_EQ(etiquetas(QString()), std::make_pair(0, QString()));
    EXPECT_EQ(etiquetas(QStringLiteral("Antibióticos")), std::make_pair(1, QStringLiteral("Antibióticos")));
}

// A header slot prints what was chosen: an empty choice prints empty, and the stand-ins of
// "none" (programme "0" or ".", classification "0") never print, alone or after a source.
TEST_F(EscritorPrueba, ElEncabezadoNoImprimeMarcadoresDeNinguno) {
    // Each case gives a key, a slot, the cell it prints to, the value chosen and the expected
    // text. For example, "Venta 0" prints "Venta", "SUMI ." prints "SUMI", and a value of only
    // commas and blanks prints nothing.
    struct Caso {
        const char* clave;
        int slot, fila, columna;
        const char* valor;
        const char* impreso;
    } casos[] = {
        {"UsoRepPre", 2, 5, 5, "Venta 0", "Venta"},
        {"UsoRepPre", 2, 5, 5, "SUMI .", "SUMI"},
        {"UsoRepPre", 2, 5, 5, "PROG PAI", "PROG PAI"},
        {"UsoRepRar", 2, 7, 16, ".", ""},
        {"UsoRepRar", 2, 7, 16, "0", ""},
        {"UsoRepRar", 2, 7, 16, "PAI", "PAI"},
        {"UsoRepRar", 0, 9, 16, "0", ""},
        {"UsoRepRar", 5, 9, 3, ", , ", ""},
        {"UsoRepRar", 5, 9, 3, "M, 5", "M, 5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + c.valor);
        Grilla g;
        LlenarGrilla(g, 2, 20);
        ReporteGrilla r;
        r.plantilla = QStringLiteral("\\Reportes\\") + QString::fromLatin1(c.clave) + QStringLiteral(".kvx");
        r.filaInicial = 13;
        r.clave = QString::fromLatin1(c.clave);
        // The value goes into the request's own slots, not the global ParametrosReporte.
        r.valores[static_cast<size_t>(c.slot)] = QString::fromUtf8(c.valor);
        const Libro l = LlenarReporteGrilla(g, r);
        EXPECT_EQ(l.Texto(c.fila, c.columna), QString::fromUtf8(c.impreso));
    }
}

// The header's labels stand in the narrow number columns of the monthly report
// ("P./Inf. Registrados:" over "SIM-S"): they take the empty cells on their left and end
// beside their value instead of widening the column they stand in; a header date there
// takes the empty cells on its right.
TEST_F(EscritorPrueba, ElEncabezadoNoEnsanchaLasColumnasDeDatos) {
    // Two identical rows put data in every number column, so all the column widths can be
    // compared.
    QString fila = QStringLiteral("SELECT 'M001' AS a, 'PARACETAMOL' AS b, 'TABLETA' AS c, '500 MG' AS d");
    for (int c = 5; c <= 28; ++c) fila += QStringLiteral(", %1 AS c%1").arg(c);
    ParametrosReporte[2] = QStringLiteral("3");  // reports registered, beside its label
    const Libro l = LlenarReporteConsulta(
        Db(), {fila + QStringLiteral(" UNION ALL ") + fila, {}, QStringLiteral("\\Reportes\\BexRepImm.kvx"), 12, true,
               true, QStringLiteral("BexRepImm"), false});
    // Columns with titles and data alike are alike wide.
    EXPECT_DOUBLE_EQ(l.AnchoColumna(5), l.AnchoColumna(6));    // SIM-S, SIM-P
    EXPECT_DOUBLE_EQ(l.AnchoColumna(11), l.AnchoColumna(10));  // RM-V, RM-P
    EXPECT_DOUBLE_EQ(l.AnchoColumna(18), l.AnchoColumna(17));  // AP(+)-P, AP(+)-S
    // The label stands at row 17 and its merge ends at column 5, beside its value. It starts
    // further left and is right-aligned, so the text ends next to the figure.
    const RangoLibro* r = l.CombinadaEn(17, 5);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->columna2, 5);
    EXPECT_LT(r->columna1, 5);
    EXPECT_EQ(l.Texto(17, r->columna1), "P./Inf. Registrados:");
    EXPECT_EQ(l.Estilo(17, r->columna1).alineacion, AlineacionLibro::Derecha);

    // The quarterly order's period dates ("Del:" 01/10/2026) in its number columns.
    ParametrosReporte.fill(QString());
    // These period dates print in the CPT header's number columns, and those columns must still
    // match their neighbours' widths.
    FechaInicioPeriodo = QDate(2026, 10, 1);
    FechaFinPeriodo = QDate(2026, 12, 31);
    QString cpt = QStringLiteral("SELECT 'M001' AS a, 'PARACETAMOL' AS b, 'TABLETA' AS c, '500 MG' AS d");
    for (int c = 5; c <= 35; ++c) cpt += QStringLiteral(", %1 AS c%1").arg(c);
    const Libro t = LlenarReporteConsulta(
        Db(), {cpt + QStringLiteral(" UNION ALL ") + cpt, {}, QStringLiteral("\\Reportes\\BexRepCpt.kvx"), 14, true, true,
               QStringLiteral("BexRepCpt"), false});
    EXPECT_DOUBLE_EQ(t.AnchoColumna(5), t.AnchoColumna(6));
    EXPECT_DOUBLE_EQ(t.AnchoColumna(9), t.AnchoColumna(10));
}

TEST_F(EscritorPrueba, GraficaEscribeSusColumnasYLasProporciones) {
    Grilla g;
    g.SetCols(5);
    g.SetRows(4);
    const QStringList titulos = {"Nro", "Fuente de Reposición", "Servicios Seleccionados", "Servicios Utilizados",
                                 "Servicios NO Utilizados"};
    for (int c = 0; c < 5; ++c) g.SetTextMatrix(0, c, titulos[c]);
    const QList<QStringList> filas = {{"1", "Servicios S", "4", "3", "1"}, {"2", "Servicios P (TB)", "0", "0", "0"},
                                      {"3", "Servicios V", "2", "1", "1"}};
    for (int r = 0; r < filas.size(); ++r)
        for (int c = 0; c < 5; ++c) g.SetTextMatrix(r + 1, c, filas[r][c]);
    // Each row's proportions are used / selected and not used / selected, with three decimals: 3/4
    // gives 0.750 and 1/4 gives 0.250. A row with 0 selected gives 0.000, and 1/2 gives 0.500. The
    // chart gets two series, named from the grid's used and not-used titles.
    const Libro l = LlenarGrafica(g, QStringLiteral("\\Graficas\\UsoGraPreGra.kvx"), 6, QStringLiteral("UsoGraUso"), true);
    EXPECT_EQ(l.Texto(6, 1), "Servicios S");
    EXPECT_EQ(l.Texto(6, 2), "0.750");
    EXPECT_EQ(l.Texto(6, 3), "0.250");
    EXPECT_EQ(l.Texto(7, 2), "0.000");
    EXPECT_EQ(l.Texto(8, 2), "0.500");
    ASSERT_TRUE(l.Grafica().has_value());
    EXPECT_EQ(l.Grafica()->series.size(), std::size_t(2));
    EXPECT_EQ(l.Grafica()->series[0].nombre, "Servicios Utilizados");

    // Exporting the same graph shows one preview, whose title the UsoGraUso graph layout gives.
    ExportarGrafica(g, QStringLiteral("\\Graficas\\UsoGraPreGra.kvx"), 6, false, QStringLiteral("UsoGraUso"), true);
    EXPECT_EQ(escritorio->vistasPrevias, QStringList{QStringLiteral("Uso de Servicios y Diagnósticos")});
}

// ---------------------------------------------------------------- the .xlsx export

TEST_F(EscritorPrueba, ElLibroSeGuardaSoloDondeElUsuarioEligeYSeLeeIgual) {
    CrearLineas(3);
    ParametrosReporte[1] = QStringLiteral("15");
    ParametrosReporte[8] = QStringLiteral("31.50");
    const Libro l = LlenarEntrada();

    // Cancelled: nothing written anywhere, nothing said.
    const QStringList antes = QDir(Carpeta()).entryList(QDir::Files);
    // An empty answer to the save dialog is a cancel: nothing is returned, no file is written and
    // no message is shown.
    dialogos->Responder(QString());
    EXPECT_FALSE(GuardarLibroComo(l));
    EXPECT_EQ(QDir(Carpeta()).entryList(QDir::Files), antes);
    EXPECT_TRUE(dialogos->Textos().isEmpty());

    const QString ruta = Ruta(QStringLiteral("Otros/entrada.xlsx"));
    dialogos->Responder(ruta);
    ASSERT_TRUE(GuardarLibroComo(l));
    // The success message shows the path with the platform's native separators.
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El libro se guardó en:\n") + QDir::toNativeSeparators(ruta));
    const HojaXlsx hoja = LeerHojaXlsx(ruta);
    EXPECT_EQ(hoja.Celda(3, 9), "15");
    EXPECT_EQ(hoja.Celda(5, 2), "La Paz");
    EXPECT_EQ(hoja.Celda(6, 4), "Centro de Salud Villa Adela");
    EXPECT_EQ(hoja.Celda(12, 1), "M001");
    EXPECT_EQ(hoja.Celda(14, 2), "Suministro 3");
    EXPECT_EQ(hoja.Celda(13, 7), "20");
    EXPECT_EQ(hoja.tipos.value(QStringLiteral("G13")), "n");
    // Slot 8's "31.50" is stored as the number 31.5 (type "n") and only displayed with two
    // decimals.
    EXPECT_EQ(hoja.Celda(15, 9), "31.5");  // the total, a number shown with two decimals
    EXPECT_EQ(hoja.tipos.value(QStringLiteral("I15")), "n");
    EXPECT_EQ(hoja.Celda(19, 2), "Ana Pérez Choque");
    EXPECT_TRUE(hoja.protegida);
    EXPECT_TRUE(hoja.autofiltro);

    // The protection password is the installation setting, by default the templates' one.
    const QString conDefecto = Ruta(QStringLiteral("Otros/defecto.xlsx"));
    // An explicit password gives the same hash as the default export. Changing the
    // Reportes/ClaveProteccion setting then changes the hash of later saves.
    ASSERT_TRUE(GuardarLibroXlsx(l, conDefecto, QStringLiteral("hoptuvejakrimswyb")));
    EXPECT_EQ(LeerHojaXlsx(conDefecto).hashClave, hoja.hashClave);
    EscribirAjuste(QStringLiteral("Reportes/ClaveProteccion"), QStringLiteral("otraclave"));
    const QString otra = Ruta(QStringLiteral("Otros/otra.xlsx"));
    dialogos->Responder(otra);
    ASSERT_TRUE(GuardarLibroComo(l));
    EXPECT_FALSE(LeerHojaXlsx(otra).hashClave.isEmpty());
    EXPECT_NE(LeerHojaXlsx(otra).hashClave, hoja.hashClave);
}

// Saving into a folder that does not exist returns false, logs exactly one critical message and
// leaves no file behind.
TEST_F(EscritorPrueba, UnLibroQueNoSePuedeGuardarSeInformaSinMensajeDeExito) {
    Libro l;
    l.EscribirTexto(1, 1, QStringLiteral("x"));
    const QString ruta = Ruta(QStringLiteral("NoExiste/libro.xlsx"));
    dialogos->Responder(ruta);
    EXPECT_FALSE(GuardarLibroComo(l));
    ASSERT_EQ(dialogos->registro.size(), std::size_t(1));
    EXPECT_EQ(dialogos->registro[0].tipo, TipoMensaje::Critico);
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo guardar el libro en:")));
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(EscritorPrueba, LaGraficaSeExportaComoGraficaDelLibro) {
    Grilla g;
    g.SetCols(5);
    g.SetRows(5);
    const QStringList titulos = {"Nro", "Selección", "Seleccionados Total", "Seleccionados Esenciales",
                                 "Seleccionados NO Esenciales"};
    for (int c = 0; c < 5; ++c) g.SetTextMatrix(0, c, titulos[c]);
    const QStringList nombres = {"Suministros", "Medicamentos", "Insumos", "Reactivos"};
    for (int r = 1; r <= 4; ++r) {
        g.SetTextMatrix(r, 1, nombres[r - 1]);
        for (int c = 2; c < 5; ++c) g.SetTextMatrix(r, c, QString::number(r * 10 + c));
    }
    // Grid column c goes to sheet column c + 2 from row 6, so row 4's column 2 value, 42, is at
    // (9,4) and row 2's column 3 value, 23, is at (7,5). The chart's series reads D6:D9 on the
    // PLUVA sheet.
    const Libro l = LlenarGrafica(g, QStringLiteral("\\Graficas\\SelGraSelGra.kvx"), 6, QStringLiteral("SelGraSel"), true);
    EXPECT_EQ(l.Texto(9, 1), "Reactivos");
    EXPECT_EQ(l.Texto(9, 4), "42");
    EXPECT_EQ(l.Texto(6, 2), "");  // columns B and C are not written
    const QString ruta = Ruta(QStringLiteral("Otros/grafica.xlsx"));
    ASSERT_TRUE(GuardarLibroXlsx(l, ruta, ClaveProteccionLibros()));
    const HojaXlsx hoja = LeerHojaXlsx(ruta);
    EXPECT_TRUE(hoja.archivos.contains(QStringLiteral("xl/charts/chart1.xml")));
    EXPECT_EQ(hoja.Celda(7, 5), "23");
    const QString grafica = QString::fromUtf8(LeerEntradaZip(ruta, QStringLiteral("xl/charts/chart1.xml")));
    EXPECT_TRUE(grafica.contains(QStringLiteral("PLUVA!$D$6:$D$9")));

    // The preview draws the chart and the sheet without a window.
    QTemporaryDir dir;
    // The preview painter draws into a PDF printer with no window, and the file must not be empty.
    QPrinter impresora(QPrinter::ScreenResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(dir.filePath(QStringLiteral("g.pdf")));
    PintarLibro(l, &impresora);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("g.pdf"))).size(), 0);
}

// The production road of the preview, but shown without a modal wait: the test looks into
// the preview window while it is up.
class EscritorioVentana : public Escritorio {
public:
    // Called while the preview is up, with the dialog and the save action the writer offers.
    std::function<void(QPrintPreviewDialog&, const std::function<void()>&)> alMostrar;
    // Reports success without opening anything.
    bool Abrir(const QString&) override { return true; }
    // Shows a real preview dialog without a modal wait. processEvents lets the dialog request its
    // first paint before the callback looks at it, and the dialog is closed before returning.
    void VistaPrevia(const QString& titulo, const std::function<void(QPrinter*)>& pintar,
                     const std::function<void()>& guardar) override {
        QPrinter impresora(QPrinter::ScreenResolution);
        QPrintPreviewDialog vista(&impresora);
        vista.setWindowTitle(titulo);
        QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) { pintar(p); });
        vista.show();
        QApplication::processEvents();
        if (alMostrar) alMostrar(vista, guardar);
        vista.close();
    }
    // Does nothing, so no test can end the application.
    void Terminar(int) override {}
};

TEST_F(EscritorPrueba, LaVistaPreviaOfreceGuardarElLibroDondeElUsuarioElija) {
    CrearLineas(2);
    EscritorioVentana ventana;
    // The test's desktop is set for this one export and the fixture's desktop is restored before
    // the assertions, so the calls after it use the recording desktop again.
    FijarEscritorio(&ventana);
    const QString ruta = Ruta(QStringLiteral("Otros/desde_vista.xlsx"));
    bool hallada = false;
    ventana.alMostrar = [&](QPrintPreviewDialog&, const std::function<void()>& guardar) {
        // The progress window is gone by the time the preview shows.
        EXPECT_EQ(ProgresoActual(), nullptr);
        ASSERT_TRUE(guardar);  // the preview offers the save
        hallada = true;
        dialogos->Responder(ruta);
        guardar();
    };
    ExportarReporteConsulta({QStringLiteral("SELECT * FROM TmpLineas ORDER BY Cod"), {},
                             QStringLiteral("\\Reportes\\AlmRepEnt.kvx"), 12, true, true, QStringLiteral("AlmRepEnt"), true});
    FijarEscritorio(escritorio.get());
    EXPECT_TRUE(hallada);
    EXPECT_EQ(ProgresoTitulo, "Exportando...");
    ASSERT_TRUE(QFile::exists(ruta));
    // Data start at row 12, so the second record, M002, is at row 13 of the saved file.
    EXPECT_EQ(LeerHojaXlsx(ruta).Celda(13, 1), "M002");
}

// ---------------------------------------------------------------- the model's row arithmetic

// A figure holds what it reads: a sum's binary tail never reaches the workbook, whether the
// number came from a query or was written by a window.
TEST_F(EscritorPrueba, UnaSumaSeGuardaComoSeLeeSinSuColaBinaria) {
    // In binary floating point, 3.2 * 3 and 0.1 + 0.2 are not exactly 9.6 and 0.3. The writer
    // stores the value as it reads, so exact equality holds for both query results and numbers
    // written directly.
    const Libro l = LlenarReporteConsulta(
        Db(), {QStringLiteral("SELECT 'M001' AS a, 3.2 * 3 AS b, 0.1 + 0.2 AS c"), {},
               QStringLiteral("\\Reportes\\DisRepFra.kvx"), 12, false, true, QStringLiteral("DisRepFra"), false});
    ASSERT_NE(l.Celda(12, 2), nullptr);
    EXPECT_EQ(l.Celda(12, 2)->numero, 9.6);
    EXPECT_EQ(l.Celda(12, 3)->numero, 0.3);
    Libro m;
    m.EscribirNumero(1, 1, 3.2 * 3);
    EXPECT_EQ(m.Celda(1, 1)->numero, 9.6);
    m.EscribirNumero(1, 2, 1.0 / 3);
    // A value with no short form is written with 15 significant digits.
    EXPECT_EQ(Libro::TextoNumero(m.Celda(1, 2)->numero), QStringLiteral("0.333333333333333"));
}

TEST(Libro, InsertarYEliminarFilasMuevenCeldasCombinadasYEstilos) {
    Libro l;
    l.EscribirTexto(10, 1, QStringLiteral("dato"));
    EstiloCelda borde;
    borde.bordes = true;
    l.FijarEstilo(10, 2, borde);
    l.EscribirTexto(13, 2, QStringLiteral("firma"));
    l.Combinar({13, 2, 13, 4});
    // Inserting three rows at 11 moves row 13's text and its merge to row 16. The new rows copy
    // row 10's styles but not its text.
    l.InsertarFilas(11, 3);
    EXPECT_EQ(l.Texto(16, 2), "firma");
    EXPECT_EQ(l.Combinadas().front(), (RangoLibro{16, 2, 16, 4}));
    EXPECT_TRUE(l.Estilo(12, 2).bordes);  // inserted rows take the row above's styles
    EXPECT_EQ(l.Texto(12, 1), "");
    // Deleting four rows from 11 moves row 16 back to 12, along with its merged range.
    l.EliminarFilas(11, 4);
    EXPECT_EQ(l.Texto(12, 2), "firma");
    EXPECT_EQ(l.Combinadas().front(), (RangoLibro{12, 2, 12, 4}));

    double v = 0;
    EXPECT_TRUE(Libro::LeerNumero(QStringLiteral("-12.50"), &v));
    EXPECT_DOUBLE_EQ(v, -12.5);
    // Only plain decimals with an optional sign are read as numbers. Leading zeros, thousands
    // separators, exponents, empty text, a bare leading or trailing dot and trailing letters stay
    // text.
    for (const char* no : {"0012", "1,234.50", "1e5", "", "12.", ".5", "12a"})
        EXPECT_FALSE(Libro::LeerNumero(QString::fromUtf8(no), nullptr)) << no;
    EXPECT_EQ(Libro::TextoNumero(0.1 * 3), "0.3");
}

} // namespace
} // namespace pluva::prueba
