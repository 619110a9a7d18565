// The viewer's per-source views (IMM-F, CPT-F): their statements per source, programme and
// all sources, "Valorizado" with its totals row and print, the lists that hand them over;
// the report grid's tooltips, menu and drill-down of every view.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <map>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "support/detalles_prueba.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmBexRep.h"
#include "upper_reports/listas_fuentes.h"
#include "upper_reports/registro_reportes.h"
#include "upper_reports/visor.h"

namespace pluva::prueba {
namespace {

// Fixture that opens the viewer with fixed period limits and source names and replaces both pop-up
// mechanisms with recorders: named menus are logged and the grid menu's descriptor copied, while
// the "Fuentes" QMenu has its items recorded and the item numbered `fuenteElegida` triggered.
class VisorFuentes : public ReportesPrueba {
public:
    using BasePrueba::Db;
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
        // These globals feed the viewer's headers; the name SUMI reappears in the IMM-F header
        // below.
        MesesMaximo = QStringLiteral("4.5");
        MesesMinimo = QStringLiteral("1.5");
        NombreFuente1 = QStringLiteral("SUMI");
        NombreFuente2 = QStringLiteral("PROG");
        NombreFuente3 = QStringLiteral("VENTA");
        FijarMenusEmergentes([this](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&) {
            menus.push_back(menu);
            // DatosMenuGrilla is copied while the menu is being shown, because the tests read it
            // afterwards.
            if (menu == QLatin1String("MnuGri")) menuGrilla = DatosMenuGrilla;
        });
        // The "Fuentes" pop-up of "&Nuevo": the item `fuenteElegida` (0: dismissed).
        FijarGanchoMenu([this](QMenu& m) {
            menus.push_back(m.objectName());
            fuentes = {};
            for (QAction* a : m.actions()) fuentes << a->text();
            // When no item ends in that number, as with 0, findChild returns null and nothing is
            // triggered.
            if (QAction* a = m.findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(fuenteElegida))) a->trigger();
        });
    }
    void TearDown() override {
        // Both hooks are cleared before the base TearDown, so no later code calls lambdas that
        // captured this fixture's `this`.
        FijarMenusEmergentes({});
        FijarGanchoMenu({});
        ReportesPrueba::TearDown();
    }
    // Every row of the statement as one string per column, in query order.
    std::vector<QStringList> Filas(const Sentencia& s) {
        std::vector<QStringList> filas;
        Consulta q = Db().Consultar(s.sql, s.parametros);
        while (q.Siguiente()) {
            QStringList f;
            for (int i = 0; i < q.Columnas(); ++i) f << q.Texto(i);
            filas.push_back(f);
        }
        return filas;
    }
    // One supply costing 2.5 with an IMM of June (S, P, V) and a programme part of it.
    void ImmConFuentes() {
        Suministro(1);
        Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = '2.5'"));
        InsertarImm(Db(), 1, 6, 2);
        // Per source S {10,5,3,1,2}, P {1,1,1,1,1}, V {4,0,1,0,0}; programme 5's IMP 8 for June
        // carries {7,1,2,0,1}.
        InsertarLineaImm(Db(), 1, 1, {10, 5, 3, 1, 2}, {1, 1, 1, 1, 1}, {4, 0, 1, 0, 0});
        Programa(5);
        InsertarImp(Db(), 8, 5, 6, 2);
        InsertarLineaImp(Db(), 8, 1, {7, 1, 2, 0, 1});
    }
    // One supply costing 2.5 with a CPT of quarter 2 and a programme part of it.
    void CptConFuentes() {
        Suministro(1);
        Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = '2.5'"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs VALUES (1, 2, 'TRIMESTRE 2', '4.5', '1.5', 2)"));
        Db().Ejecutar(QStringLiteral(
            "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, CPTCP1, CPTCP2, "
            "CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV) VALUES "
            "(1, 1, 3, 1, 2, 1, 2, 3, 2, 1, 1, 1, 1, 0, 0, 2, 1, '1.5', 10, 4, 2)"));
        Programa(5);
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPPs VALUES (9, 5, 2, 'TRIMESTRE 2', '4.0', '2.0', 2)"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPP VALUES (9, 1, 5, 2, 2, 2, 2, '2.5', 6)"));
    }
    // "&Nuevo" of a per-source viewer: the source `item` of "Fuentes", then the list's row 1.
    void Nuevo(int item, bool aceptar = true) {
        fuenteElegida = item;
        // The list dialog either accepts row 1 or is activated and cancelled with its CmdCancelar
        // button, returning the dialog's result either way.
        AlMostrarModal([aceptar](QDialog& d) {
            if (aceptar) return AceptarFila(d);
            Activar(d);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
            return d.result();
        });
        Pulsar("CmdNuevo");
    }
    // Emits the report grid's own double-click signal, the same path a user's double-click takes.
    void DobleClic(int fila, int columna) { Q_EMIT Vfx("VfxRep").cellDoubleClicked(fila, columna); }

    int fuenteElegida = 0;
    QStringList menus;
    QStringList fuentes;   // the items the "Fuentes" pop-up showed
    DescriptorMenuGrilla menuGrilla;
};

// ---------------------------------------------------------------- statements

TEST_F(VisorFuentes, ImfCalculaCadaFuenteYSusValores) {
    ImmConFuentes();
    struct Caso {
        FuenteVista fuente;
        int id;
        const char* sim;
        const char* costoSim;
        const char* sfm;
        const char* costoSfm;
    };
    // At unit cost 2.5: source 1 opens at 10 (25.00) and ends at 10+5−3+1−2=11 (27.50); source 3
    // at 4 and 4−1=3; all sources at 10+1+4=15 and 11+1+3=15; the programme's IMP at 7 and
    // 7+1−2+0−1=5 (12.50).
    const Caso casos[] = {{FuenteVista::Fuente1, 1, "10", "25.00", "11", "27.50"},
                          {FuenteVista::Fuente3, 1, "4", "10.00", "3", "7.50"},
                          {FuenteVista::Todas, 1, "15", "37.50", "15", "37.50"},
                          {FuenteVista::Programa, 8, "7", "17.50", "5", "12.50"}};
    for (const Caso& c : casos) {
        const auto filas = Filas(ConsultaVistaImf(c.fuente, c.id, nullptr));
        ASSERT_EQ(filas.size(), 1u) << static_cast<int>(c.fuente);
        const QStringList& f = filas[0];
        ASSERT_EQ(f.size(), kColumnasVistaImf);
        // Column 4 is the unit cost as stored; column 17 the supply id.
        EXPECT_EQ(f[4], "2.5");
        EXPECT_EQ(f[5], c.sim) << static_cast<int>(c.fuente);
        EXPECT_EQ(f[6], c.costoSim) << static_cast<int>(c.fuente);
        EXPECT_EQ(f[15], c.sfm) << static_cast<int>(c.fuente);
        EXPECT_EQ(f[16], c.costoSfm) << static_cast<int>(c.fuente);
        EXPECT_EQ(f[17], "1");
    }
    // Ninguna builds no statement at all.
    EXPECT_TRUE(ConsultaVistaImf(FuenteVista::Ninguna, 1, nullptr).sql.isEmpty());
}

TEST_F(VisorFuentes, CpfCalculaCadaFuenteYLaCantidadASolicitar) {
    CptConFuentes();
    struct Caso {
        FuenteVista fuente;
        int id;
        QStringList esperado;  // SFP, CM-1, CM-2, CM-3, CPM, MED, CM, CS (columns 5 … 18)
    };
    // CS is CM minus SFP: source 1 10−3=7, source 3 2−2=0, all sources 16−6=10, programme 6−5=1;
    // the all-sources figures add the sources, e.g. SFP 3+1+2=6.
    const Caso casos[] = {{FuenteVista::Fuente1, 1, {"3", "1", "2", "3", "2", "1.5", "10", "7"}},
                          {FuenteVista::Fuente3, 1, {"2", "0", "0", "2", "1", "1.5", "2", "0"}},
                          {FuenteVista::Todas, 1, {"6", "2", "3", "6", "4", "1.5", "16", "10"}},
                          {FuenteVista::Programa, 9, {"5", "2", "2", "2", "2", "2.5", "6", "1"}}};
    for (const Caso& c : casos) {
        const auto filas = Filas(ConsultaVistaCpf(c.fuente, c.id, nullptr));
        ASSERT_EQ(filas.size(), 1u);
        const QStringList& f = filas[0];
        ASSERT_EQ(f.size(), kColumnasVistaCpf);
        // Picks the eight columns named in `esperado`, skipping the ones between them.
        const QStringList visto{f[5], f[7], f[9], f[11], f[13], f[15], f[16], f[18]};
        EXPECT_EQ(visto, c.esperado) << static_cast<int>(c.fuente);
        // Column 19 is CS valued at the unit cost, e.g. 7 × 2.5 = 17.50.
        EXPECT_EQ(f[19], QString::number(c.esperado[7].toDouble() * 2.5, 'f', 2));
        EXPECT_EQ(f[20], "1");
    }
}

TEST_F(VisorFuentes, CostoUnitarioExactoOPrefijoYComodinesLiterales) {
    for (int s = 1; s <= 4; ++s) Suministro(s);
    // Costs stored as text: '1.5', '1.50', '1.55' and '15'.
    Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = CASE SelId WHEN 1 THEN '1.5' WHEN 2 THEN '1.50' "
                                 "WHEN 3 THEN '1.55' ELSE '15' END"));
    InsertarImm(Db(), 1, 6, 2);
    for (int s = 1; s <= 4; ++s) InsertarLineaImm(Db(), 1, s, {1, 0, 0, 0, 0});
    struct Caso {
        const char* texto;
        bool automatica;
        int filas;
    };
    // Without `automatica` the whole text must match, so "1.5" finds only '1.5'; with it the start
    // matches, finding the three costs beginning with "1.5" but not '15'; "%", "_" and the quote
    // are literal and find nothing.
    const Caso casos[] = {{"1.5", false, 1}, {"1.5", true, 3}, {"1%", true, 0}, {"1_5", false, 0}, {"1'5", true, 0}};
    for (const Caso& c : casos) {
        BusquedaVisor b;
        b.columna = QStringLiteral("Costo Unitario");
        b.texto = QString::fromLatin1(c.texto);
        b.automatica = c.automatica;
        EXPECT_EQ(static_cast<int>(Filas(ConsultaVistaImf(FuenteVista::Fuente1, 1, &b)).size()), c.filas) << c.texto;
    }
    // None of these searches sets SelCla.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelCla = 1")).toInt(), 0);
}

TEST_F(VisorFuentes, ListasDeFuenteYDePrograma) {
    InsertarImm(Db(), 1, 6, 2);
    InsertarImm(Db(), 2, 7, 2);
    // Period 1 differs, so IMM 3 is missing from every 2026 list.
    InsertarImm(Db(), 3, 12, 1);  // another period
    Programa(5);
    Programa(6);
    Db().Ejecutar(QStringLiteral("UPDATE TblProgramas SET PrgSgs = CASE PrgId WHEN 5 THEN 'TB' ELSE 'MAL' END"));
    InsertarImp(Db(), 10, 5, 6, 2);
    InsertarImp(Db(), 11, 6, 6, 2);
    InsertarImp(Db(), 12, 5, 7, 2);
    // The name passed in is what column 3 shows; column 5 is the source number and column 6 the
    // programme, 0 for a source list.
    const auto fuente1 = Filas(ConsultaListaFuente(ReporteFuente::Imf, FuenteVista::Fuente1, 2026, "SUMI", nullptr));
    ASSERT_EQ(fuente1.size(), 2u);
    EXPECT_EQ(fuente1[0], (QStringList{"2", "7", "MES 7", "SUMI", "2026", "1", "0"}));
    const auto todas = Filas(ConsultaListaFuente(ReporteFuente::Imf, FuenteVista::Todas, 2026, "TODAS", nullptr));
    // The all-sources list carries source 0.
    EXPECT_EQ(todas[1], (QStringList{"1", "6", "MES 6", "TODAS", "2026", "0", "0"}));
    const auto programas = Filas(ConsultaListaFuente(ReporteFuente::Imf, FuenteVista::Programa, 2026, QString(), nullptr));
    // One row per IMP of the period: July's IMP 12 first, then the June ones, each showing its
    // programme's PrgSgs, source 2 and programme id.
    ASSERT_EQ(programas.size(), 3u);
    EXPECT_EQ(programas[0], (QStringList{"12", "7", "MES 7", "TB", "2026", "2", "5"}));
    EXPECT_EQ(programas[1][3], "MAL");
    EXPECT_EQ(programas[2][3], "TB");
    BusquedaLista b;
    b.columna = QStringLiteral("Programa");
    // Only IMP 11's programme text, MAL, holds an M.
    b.texto = QStringLiteral("M");
    const auto buscados = Filas(ConsultaListaFuente(ReporteFuente::Imf, FuenteVista::Programa, 2026, QString(), &b));
    ASSERT_EQ(buscados.size(), 1u);
    EXPECT_EQ(buscados[0][0], "11");
    b.columna = QStringLiteral("Mes");
    // "%" is literal in the month search too.
    b.texto = QStringLiteral("%");
    EXPECT_TRUE(Filas(ConsultaListaFuente(ReporteFuente::Imf, FuenteVista::Fuente1, 2026, "S", &b)).empty());
    // ClaveFuente swaps the last letter of an IMM-F or CPT-F key for the item's, 2 giving p and 4
    // giving o, while another view's key gives ""; FuenteDeClave reads the letter back, v being
    // source 3, and the base key is no source.
    EXPECT_EQ(ClaveFuente(QStringLiteral("BexRepCpf"), 2), "BexRepCpp");
    EXPECT_EQ(ClaveFuente(QStringLiteral("BexRepImf"), 4), "BexRepImo");
    EXPECT_EQ(ClaveFuente(QStringLiteral("BexRepImm"), 1), "");
    EXPECT_EQ(FuenteDeClave(QStringLiteral("BexRepCpv")), FuenteVista::Fuente3);
    EXPECT_EQ(FuenteDeClave(QStringLiteral("BexRepImf")), FuenteVista::Ninguna);
}

// ---------------------------------------------------------------- drill-down, tooltips, menu

TEST(DetalleVistaFuentes, ColumnasDeCadaVista) {
    // An 18-column IMF row with the id 31 in column 17 and 0 in column 11.
    QStringList imf;
    for (int c = 0; c < 18; ++c) imf << QStringLiteral("4");
    imf[0] = QStringLiteral("C1");
    imf[17] = QStringLiteral("31");
    imf[11] = QStringLiteral("0");
    struct Caso {
        VistaReporte vista;
        int columna;
        const char* lista;
        int mes;
    };
    const Caso casos[] = {{VistaReporte::Imf, 7, "ListaEntradasPorSuministroMes", 6},
                          {VistaReporte::Imf, 9, "ListaRecetariosPorSuministroMes", 6},
                          {VistaReporte::Imf, 11, nullptr, 0},  // a figure of 0
                          {VistaReporte::Imf, 13, "ListaNegativosPorSuministroMes", 6},
                          {VistaReporte::Imf, 8, nullptr, 0},   // a value column
                          {VistaReporte::Imf, 15, nullptr, 0}};
    for (const Caso& c : casos) {
        // Month 6, quarter 0, source 2 and programme 5 are passed in and copied into each detail
        // request.
        const auto d = DetalleVista(c.vista, imf, c.columna, 6, 0, 2, 5);
        if (!c.lista) {
            EXPECT_FALSE(d) << c.columna;
            continue;
        }
        ASSERT_TRUE(d) << c.columna;
        EXPECT_EQ(d->lista, QString::fromLatin1(c.lista));
        EXPECT_EQ(d->mes, c.mes);
        EXPECT_EQ(d->id, 31);
        EXPECT_EQ(d->fuente, 2);
        EXPECT_EQ(d->programa, 5);
    }
    QStringList cpf;
    for (int c = 0; c < 21; ++c) cpf << QStringLiteral("3");
    cpf[0] = QStringLiteral("C1");
    cpf[20] = QStringLiteral("40");
    // Quarter 2 turns CM-2's column 9 into month 5.
    const auto d = DetalleVista(VistaReporte::Cpf, cpf, 9, 0, 2, 2, 5);  // CM-2 of quarter 2
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mes, 5);
    EXPECT_EQ(d->lista, "ListaRecetariosPorSuministroMes");
    EXPECT_EQ(d->id, 40);
    EXPECT_EQ(d->programa, 5);
    // Column 13 opens nothing.
    EXPECT_FALSE(DetalleVista(VistaReporte::Cpf, cpf, 13, 0, 2, 2, 5));
    cpf[0].clear();  // the totals row of "Valorizado"
    EXPECT_FALSE(DetalleVista(VistaReporte::Cpf, cpf, 9, 0, 2, 2, 5));
}

TEST(AyudaVistaReporte, TitulosYFilas) {
    // The three source names end the per-source headings, as "S.", "P." and "V." show.
    const std::array<QString, 3> n{QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("V")};
    struct Caso {
        VistaReporte vista;
        int columna;
        const char* texto;
    };
    const Caso casos[] = {{VistaReporte::Imm, 17, "Ajuste Negativo (-) S."},
                          {VistaReporte::Imm, 18, "Ajuste Positivo (+) P."},
                          {VistaReporte::Imm, 6, "Saldo Inicio del Mes V."},
                          {VistaReporte::Imm, 25, "Saldo Final del Mes TOTAL."},
                          {VistaReporte::Imm, 2, ""},
                          {VistaReporte::Cpt, 13, "Consumo P (IMM-2)."},
                          {VistaReporte::Cpt, 19, "Consumo Promedio Mensual V."},
                          {VistaReporte::Cpt, 21, "Meses de Existencia Disponble."},
                          {VistaReporte::Cpt, 27, "Cantidad a Solicitar P."},
                          {VistaReporte::Imf, 13, "Ajuste Negativo (-)."},
                          {VistaReporte::Imf, 14, ""},
                          {VistaReporte::Cpf, 16, "Cantidad Máxima."},
                          {VistaReporte::Cpf, 9, "Consumo del Mes (IMM-2)."}};
    for (const Caso& c : casos) {
        // With an empty row each column gives its heading, and the IMM's column 2 an empty one.
        const auto a = AyudaVista(c.vista, {}, c.columna, n);
        ASSERT_TRUE(a);
        EXPECT_EQ(*a, QString::fromUtf8(c.texto)) << c.columna;
    }
    const QStringList fila{"C1", "AMOXICILINA", "CAP", "500 MG", "1.5"};
    // With a row, a data column gives the row's description: the IMM joins columns 0–3, the IMF
    // columns 1–4.
    EXPECT_EQ(*AyudaVista(VistaReporte::Imm, fila, 9, n), "C1, AMOXICILINA, CAP, 500 MG");
    EXPECT_EQ(*AyudaVista(VistaReporte::Imf, fila, 9, n), "AMOXICILINA, CAP, 500 MG, 1.5");
    EXPECT_FALSE(AyudaVista(VistaReporte::Rps, fila, 2, n));
    // Legends and double-click help are newline-separated lines; REPES has no legend and its
    // double-click text is one word.
    EXPECT_EQ(LeyendaVista(VistaReporte::Imm).split('\n').size(), 2);
    EXPECT_EQ(LeyendaVista(VistaReporte::Cpf).split('\n').size(), 4);
    EXPECT_TRUE(LeyendaVista(VistaReporte::Rps).isEmpty());
    EXPECT_EQ(DobleClicVista(VistaReporte::Cpt).split('\n').size(), 3);
    EXPECT_EQ(DobleClicVista(VistaReporte::Rps), "Cualquiera");
}

// ---------------------------------------------------------------- the window

TEST_F(VisorFuentes, ImfDesdeFuentesValorizadoEImpresion) {
    ImmConFuentes();
    CerrarConexion();
    // Before a report is chosen the "Valorizado" box stays hidden.
    auto& v = Abrir<FrmBexRep>(QStringLiteral("BexRepImf"));
    EXPECT_EQ(v.windowTitle(), "BEXO > Reportes > IMM por F. / Reposición (IMM-F)");
    EXPECT_FALSE(Control<QCheckBox>("ChkOpt")->isVisible());
    // Item 1 of the four-item "Fuentes" pop-up, whose last item is TODAS, opens the source-1 list
    // and loads its row 1.
    Nuevo(1);
    EXPECT_EQ(fuentes.size(), 4);
    EXPECT_EQ(fuentes.last(), "TODAS");
    ASSERT_FALSE(v.SinReporte());
    // The view key becomes the per-source BexRepIms while the window stays BexRepImf.
    EXPECT_EQ(v.ClaveVista(), "BexRepIms");
    EXPECT_EQ(v.FuenteReporte(), 1);
    Grilla& cab = Vfx("VfxCab");
    ASSERT_EQ(cab.Rows(), 5);
    EXPECT_EQ(cab.TextMatrix(1, 0), "F. / Reposición:");
    EXPECT_EQ(cab.TextMatrix(1, 1), "SUMI");
    Grilla& rep = Vfx("VfxRep");
    ASSERT_EQ(rep.Rows(), 2);
    EXPECT_EQ(rep.TextMatrix(1, 5), "10");
    // The value column 6 is hidden until Valorizado is checked.
    EXPECT_EQ(rep.ColWidth(6), 0);
    auto* opt = Control<QCheckBox>("ChkOpt");
    ASSERT_TRUE(opt->isVisible());
    EXPECT_EQ(opt->text(), "Valorizado");
    EXPECT_EQ(Control<QComboBox>("CboCol")->count(), 6);
    // Checking it adds a totals row (row 2) and shows the value columns; with one data row the
    // totals equal its values, 25.00 and 27.50.
    opt->click();
    ASSERT_EQ(rep.Rows(), 3);
    EXPECT_GT(rep.ColWidth(6), 0);
    EXPECT_EQ(rep.TextMatrix(2, 6), "25.00");
    EXPECT_EQ(rep.TextMatrix(2, 16), "27.50");
    EXPECT_EQ(rep.CellBackColor(2, 1), 0xC07000u);
    // The valued print: its own template and row, the totals in the header, the data rows only.
    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    // The printout's data start at sheet row 14, one column right of the grid, so the grid's value
    // columns 6 and 16 land in 7 and 17.
    EXPECT_EQ(libro->Texto(14, 1), "C1");
    EXPECT_EQ(libro->Texto(15, 1), "");
    EXPECT_EQ(libro->Texto(13, 6).trimmed(), "SIM");     // the printout's headings name the columns
    EXPECT_EQ(libro->Texto(13, 7).trimmed(), "Costo");  // the value column, as the grid heads it
    // The totals line stands under the one data row (the template's spare row went).
    EXPECT_EQ(libro->Texto(15, 7), "25.00");
    EXPECT_EQ(libro->Texto(15, 17), "27.50");
    // The valued printout is left unprotected, the quantity printout protected.
    EXPECT_FALSE(libro->Protegida());
    opt->click();
    // Unchecking drops the totals row and hides the value column; the quantity template then puts
    // C1 one row lower, in row 15.
    EXPECT_EQ(rep.Rows(), 2);
    EXPECT_EQ(rep.ColWidth(6), 0);
    Pulsar("CmdImprimir");
    libro = UltimoLibro();
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->Texto(15, 1), "C1");
    EXPECT_TRUE(libro->Protegida());
    // A search shows the quantities alone again.
    opt->click();
    Pulsar("CmdBuscar");
    EXPECT_FALSE(opt->isChecked());
    EXPECT_EQ(rep.Rows(), 2);
    // Cancel drops the report and the per-source key, leaving the window under BexRepImf.
    Pulsar("CmdCancelar");
    EXPECT_TRUE(v.SinReporte());
    EXPECT_EQ(VentanaActual, "BexRepImf");
    EXPECT_TRUE(v.ClaveVista().isEmpty());
}

TEST_F(VisorFuentes, ListaCerradaSinElegirDevuelveLaClave) {
    ImmConFuentes();
    CerrarConexion();
    auto& v = Abrir<FrmBexRep>(QStringLiteral("BexRepImf"));
    // Cancelling the list leaves no report and no per-source key.
    Nuevo(2, false);
    EXPECT_TRUE(v.SinReporte());
    EXPECT_EQ(VentanaActual, "BexRepImf");
    EXPECT_TRUE(v.ClaveVista().isEmpty());
    fuenteElegida = 0;  // the pop-up dismissed: no list
    Pulsar("CmdNuevo");
    EXPECT_TRUE(v.SinReporte());
}

TEST_F(VisorFuentes, CpfProgramaColoresYDetalle) {
    CptConFuentes();
    CerrarConexion();
    // DetallesPrueba records the detail requests the window sends.
    DetallesPrueba detalles;
    auto& v = Abrir<FrmBexRep>(QStringLiteral("BexRepCpf"));
    // Item 2 opens the programme list, whose row 1 is programme 5's CPT.
    Nuevo(2);
    ASSERT_FALSE(v.SinReporte());
    EXPECT_EQ(v.ClaveVista(), "BexRepCpp");
    EXPECT_EQ(v.ProgramaReporte(), 5);
    Grilla& cab = Vfx("VfxCab");
    // A 9-line header whose maximum comes from TblCPPs (4.0) and whose start date is quarter 2's
    // first day.
    ASSERT_EQ(cab.Rows(), 9);
    EXPECT_EQ(cab.TextMatrix(2, 1), "4.0");
    EXPECT_EQ(cab.TextMatrix(4, 1), "01/04/2026");
    Grilla& rep = Vfx("VfxRep");
    ASSERT_EQ(rep.Rows(), 2);
    EXPECT_EQ(rep.TextMatrix(1, 15), "2.5");
    // The programme row's cell is filled with none of these three colours.
    for (ColorVB banda : {0x0000FFu, 0x00C0FFu, 0x66FFFFu}) EXPECT_NE(rep.CellBackColor(1, 1), banda);
    // Column 9 in quarter 2 asks for month 5's prescriptions of source 2 and programme 5, named by
    // the row's description.
    DobleClic(1, 9);
    ASSERT_EQ(detalles.Recibidas().size(), 1u);
    const PeticionDetalle p = detalles.Ultima();
    EXPECT_EQ(p.lista, "ListaRecetariosPorSuministroMes");
    EXPECT_EQ(p.Id(), 1);
    EXPECT_EQ(p.mes, 5);
    EXPECT_EQ(p.fuente, 2);
    EXPECT_EQ(p.programa, 5);
    EXPECT_EQ(p.nombre, "N001, TAB, 500 MG");
    DobleClic(1, 13);  // the average opens nothing
    EXPECT_EQ(detalles.Recibidas().size(), 1u);
    // The grid menu's descriptor reports one data row, a four-line legend, the double-clickable
    // columns and no title.
    Q_EMIT rep.MenuSolicitado(QPoint(1, 1));
    EXPECT_EQ(menuGrilla.filas, 1);
    EXPECT_EQ(menuGrilla.leyenda.split('\n').size(), 4);
    EXPECT_EQ(menuGrilla.dobleClic, "CM-1\nCM-2\nCM-3");
    EXPECT_TRUE(menuGrilla.titulo.isEmpty());
}

TEST_F(VisorFuentes, DetalleDelImmYDelRepes) {
    Suministro(1);
    InsertarImm(Db(), 1, 6, 2);
    // S opens at 3 and receives 2; P has 4 consumed, so CM-P is non-zero and CM-S zero.
    InsertarLineaImm(Db(), 1, 1, {3, 2, 0, 0, 0}, {0, 0, 4, 0, 0});
    Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) VALUES "
                                 "(7, 'P01', 'CONSULTA', 1, 0, 1)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES "
                                 "('P01', 1, 0, 'CONSULTA', '0')"));
    // The FOPO header of month 3 is inserted positionally; its one line gives service 7 twelve
    // services at cost 10.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPOs VALUES (1, 3, 'marzo', 2)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPO VALUES (1, 7, 12, '10', '1')"));
    CerrarConexion();
    DetallesPrueba detalles;
    const auto elegir = [this] {
        AlMostrarModal([](QDialog& d) { return AceptarFila(d); });
        Pulsar("CmdNuevo");
    };
    Abrir<FrmBexRep>(QStringLiteral("BexRepImm"));
    elegir();
    DobleClic(1, 13);  // CM-P
    ASSERT_EQ(detalles.Recibidas().size(), 1u);
    // P's consumption opens prescriptions for source 2, month 6 and code C1.
    EXPECT_EQ(detalles.Ultima().lista, "ListaRecetariosPorSuministroMes");
    EXPECT_EQ(detalles.Ultima().fuente, 2);
    EXPECT_EQ(detalles.Ultima().mes, 6);
    EXPECT_EQ(detalles.Ultima().codigo, "C1");
    DobleClic(1, 12);  // CM-S is 0
    DobleClic(1, 4);   // an opening balance
    EXPECT_EQ(detalles.Recibidas().size(), 1u);
    // The IMM legend names two fills and its double-click help has four lines.
    Q_EMIT Vfx("VfxRep").MenuSolicitado(QPoint(1, 1));
    EXPECT_EQ(menuGrilla.leyenda, "Rojo: (Saldo Cero)\nNaranja: (Saldo Mínimo)");
    EXPECT_EQ(menuGrilla.dobleClic.split('\n').size(), 4);
    // The first Cancel drops the report; the second is pressed with none showing.
    Pulsar("CmdCancelar");
    Pulsar("CmdCancelar");

    Abrir<FrmBexRep>(QStringLiteral("BexRepRps"));
    elegir();
    Grilla& rep = Vfx("VfxRep");
    ASSERT_EQ(rep.Rows(), 3);  // the service and the totals row
    // Row 2 is the totals row and opens nothing.
    DobleClic(2, 4);
    EXPECT_EQ(detalles.Recibidas().size(), 1u);
    // The service's name column asks for the patients of service 7 in the FOPO's month 3.
    DobleClic(1, 2);
    ASSERT_EQ(detalles.Recibidas().size(), 2u);
    EXPECT_EQ(detalles.Ultima().lista, "ListaPacientesPorPrestacionMes");
    EXPECT_EQ(detalles.Ultima().Id(), 7);
    EXPECT_EQ(detalles.Ultima().mes, 3);
    EXPECT_EQ(detalles.Ultima().valores, (QStringList{"P01", "CONSULTA", "3"}));
    Q_EMIT rep.MenuSolicitado(QPoint(1, 1));
    EXPECT_EQ(menuGrilla.filas, 2);  // the totals row counts
}

} // namespace
} // namespace pluva::prueba
