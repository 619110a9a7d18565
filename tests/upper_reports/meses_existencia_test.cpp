// Months of stock (MED): which saved report fills which month column, the average and the
// months of stock of each line with its colour band, the balance the criteria choose, the
// validation order of "&Generar", the lots behind a line and the printout's header.
#include <QComboBox>
#include <QPushButton>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "domain/bandas.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "support/detalles_prueba.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmBexRepMed.h"
#include "upper_reports/meses_existencia.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

// Fixture for the months-of-stock tests. It registers the upper report windows, sets MesesMaximo
// to 4 and MesesMinimo to 2 (the same limits the expected bands are checked against with
// ClasificarExistencia(..., 4, 2)), and adds management year 3 as 2024, which the Cpt calls with
// gesId 3 rely on.
class Med : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
        MesesMaximo = QStringLiteral("4");
        MesesMinimo = QStringLiteral("2");
        InsertarGestion(Db(), 3, 2024, 0);
    }
    // A quarterly order of `gesId` with one line: the source-1 consumptions of its months.
    void Cpt(int id, int gesId, int trimestre, int selId, int m1, int m2, int m3) {
        // The header row uses the same maximum and minimum, '4' and '2', as the fixture. Its
        // CPTNro holds the quarter that picks which three month columns the line fills.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) "
                                     "VALUES (?1, ?2, 'T', '4', '2', ?3)"),
                      {id, trimestre, gesId});
        // Only CPTCS1..3 carry the given consumptions. The CPTCP1..3 columns get 1 each, and every
        // other consumption and average column is 0, so a source-1 query sees exactly m1, m2 and
        // m3.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, "
                                     "CPTCPMS, CPTCP1, CPTCP2, CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, "
                                     "CPTCMS, CPTCMP, CPTCMV) VALUES (?1, ?2, 0, 0, 0, ?3, ?4, ?5, 0, 1, 1, 1, 0, 0, 0, 0, 0, "
                                     "'0', 0, 0, 0)"),
                      {id, selId, m1, m2, m3});
    }
    // The IMM header is created only when `id` is not already there, so several supplies can add
    // lines to the same month's report. The first LineaImm carries `consumo`, and the second
    // carries 100, which only counts when all sources are summed.
    void Imm(int id, int mes, int selId, int consumo) {
        if (Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs WHERE IMMId = ?"), {id}).toInt() == 0)
            InsertarImm(Db(), id, mes, 2);
        InsertarLineaImm(Db(), id, selId, LineaImm{0, 0, consumo, 0, 0}, LineaImm{0, 0, 100, 0, 0});
    }
    // Copies grid columns `desde`..`hasta` inclusive out of the row's consumption array, which
    // starts at kPrimeraColumnaMes. For example, (24, 29) returns six values, oldest first.
    static std::vector<double> Meses(const FilaMed& f, int desde, int hasta) {
        std::vector<double> r;
        for (int c = desde; c <= hasta; ++c) r.push_back(f.consumo[static_cast<size_t>(c - kPrimeraColumnaMes)]);
        return r;
    }
};

// With 2026 as the current year, j counts back from December 2025: j = 1 is quarter 4, month 3 of
// 2025; j = 13 is December 2024; j = 24 is January 2024. The newest month sits in column 29. With
// last IMM month 3, month 1 goes to column 27 and the month before it to column 26. With no IMM
// (0), the 24th month back lands in column 6.
TEST_F(Med, LosMesesAnterioresVienenDeLosTrimestresDeLasDosGestiones) {
    struct Caso {
        int j, gestion, trimestre, mes;
    } casos[] = {{1, 2025, 4, 3}, {2, 2025, 4, 2}, {3, 2025, 4, 1}, {4, 2025, 3, 3},
                 {12, 2025, 1, 1}, {13, 2024, 4, 3}, {24, 2024, 1, 1}};
    for (const Caso& c : casos) {
        const MesTrimestre m = MesAnterior(2026, c.j);
        EXPECT_EQ(m.gestion, c.gestion) << c.j;
        EXPECT_EQ(m.trimestre, c.trimestre) << c.j;
        EXPECT_EQ(m.mes, c.mes) << c.j;
    }
    EXPECT_EQ(ColumnaMesGestion(3, 3), 29);
    EXPECT_EQ(ColumnaMesGestion(1, 3), 27);
    EXPECT_EQ(ColumnaMesAnterior(1, 3), 26);
    EXPECT_EQ(ColumnaMesAnterior(24, 0), 6);
}

// Only months with consumption are averaged, and the result is rounded to a whole number. {1, 2}
// gives 1.5, shown as "2". {1, 0, 2} over 3 months is 3 / 2, also "2". {9, 1, 2} over 2 months
// looks only at 1 and 2, so the 9 is outside the window. An empty history gives "0".
TEST_F(Med, ElPromedioCuentaSoloLosMesesConConsumo) {
    struct Caso {
        std::vector<double> ultimos;  // the newest months, oldest first
        int meses;
        const char* cpm;
    } casos[] = {{{1, 2}, 2, "2"}, {{2, 3}, 2, "3"}, {{1, 0, 2}, 3, "2"}, {{0, 0}, 2, "0"}, {{9, 1, 2}, 2, "2"},
                 {{}, 24, "0"}};
    for (const Caso& c : casos) {
        std::array<double, kColumnasMes> a{};
        // The values are written at the end of the array, so the last element is the newest month,
        // as the average expects.
        for (size_t i = 0; i < c.ultimos.size(); ++i) a[kColumnasMes - c.ultimos.size() + i] = c.ultimos[i];
        EXPECT_EQ(PromedioMensualMed(a, c.meses), QString::fromLatin1(c.cpm));
    }
}

TEST_F(Med, CadaMesEnSuColumnaYElMedDeCadaLinea) {
    // Supply 1: balance 10, March of 2026 consumption 4, February 4 (CPM 4: MED 2.5).
    // Supply 2: balance 0, consumption in 2025's fourth quarter only ("0.0").
    // Supply 3: balance 5, no consumption ("00"). Supply 4: balance 0 and nothing ("0").
    for (int s = 1; s <= 4; ++s) Suministro(s);
    // Supply 1 ends with a balance of 10. Supply 2 takes in 3 and gives out 3 by the cut date
    // 2026-01-03, leaving 0.
    Mov(1, 10, 0, 0, 0, QDate(2026, 1, 2));
    Mov(2, 3, 0, 0, 0, QDate(2026, 1, 2));
    Mov(2, 0, 0, 3, 0, QDate(2026, 1, 3));
    Mov(3, 5, 0, 0, 0, QDate(2026, 1, 2));
    Mov(4, 0, 0, 0, 0, QDate(2026, 1, 2));
    // January, February and March IMMs with supply 1 consuming 0, 4 and 4. These make March the
    // last IMM month.
    Imm(1, 1, 1, 0);
    Imm(2, 2, 1, 4);
    Imm(3, 3, 1, 4);
    Cpt(1, 1, 4, 2, 6, 7, 8);   // October, November, December 2025
    Cpt(2, 3, 4, 2, 50, 50, 50);  // 2024: beyond six months
    CriteriosMed c;
    c.fuente = 1;
    c.meses = 6;
    const int m = MesUltimoImm(Db(), 2026);
    ASSERT_EQ(m, 3);
    const auto filas = CalcularMesesExistencia(Db(), c, 2026, m, QDate(2026, 1, 3));
    ASSERT_EQ(filas.size(), 4u);
    // Supply 1 shows October to January as 0, then February and March as 4. Supply 2 has only its
    // 2025 fourth-quarter consumptions of 6, 7 and 8, in columns 24..26.
    EXPECT_EQ(Meses(filas[0], 24, 29), (std::vector<double>{0, 0, 0, 0, 4, 4}));
    EXPECT_EQ(Meses(filas[1], 24, 29), (std::vector<double>{6, 7, 8, 0, 0, 0}));
    struct Esperado {
        const char* saldo;
        const char* cpm;
        const char* med;
        BandaExistencia banda;
    } esperados[] = {{"10", "4", "2.5", BandaExistencia::Adecuado},
                     {"0", "7", "0.0", BandaExistencia::Bajo},
                     {"5", "0", "00", BandaExistencia::Sobre},
                     {"0", "0", "0", BandaExistencia::Cero}};
    // Cell 5 is the balance, 30 the monthly average and 31 the months of stock. Supply 1: CPM (4 +
    // 4) / 2 = 4, so MED = 10 / 4 = 2.5. Supply 2: CPM (6 + 7 + 8) / 3 = 7 with balance 0, so
    // "0.0". Supply 3 has stock but no use, so "00". Supply 4 has neither, so "0".
    for (size_t i = 0; i < 4; ++i) {
        const QStringList celdas = filas[i].Celdas();
        ASSERT_EQ(celdas.size(), kColumnasMed);
        EXPECT_EQ(celdas[5], esperados[i].saldo) << i;
        EXPECT_EQ(celdas[30], esperados[i].cpm) << i;
        EXPECT_EQ(celdas[31], esperados[i].med) << i;
        EXPECT_EQ(ClasificarExistencia(celdas[31], 4, 2), esperados[i].banda) << i;
    }
    // Three months: the months of the period only (supply 2 has none there).
    c.meses = 3;
    EXPECT_EQ(CalcularMesesExistencia(Db(), c, 2026, m, QDate(2026, 1, 3))[1].cpm, "0");
    // "TODAS" sums the sources: 100 more of source 2 in every month of the period.
    c.fuente = 0;
    // With fuente 0, January to March are 0 + 100, 4 + 100 and 4 + 100, because each IMM line also
    // holds 100 for the second source.
    EXPECT_EQ(Meses(CalcularMesesExistencia(Db(), c, 2026, m, QDate(2026, 1, 3))[0], 27, 29),
              (std::vector<double>{100, 104, 104}));
}

// With no IMM in 2026, the last month passed is 0 and the 24 columns end at December 2025.
TEST_F(Med, SinImmDelPeriodoLosMesesTerminanEnDiciembre) {
    Suministro(1);
    Mov(1, 10, 0, 0, 0, QDate(2026, 1, 2));
    Cpt(1, 1, 4, 1, 1, 2, 3);
    Cpt(2, 3, 1, 1, 9, 0, 0);   // January 2024: the oldest of 24 months
    CriteriosMed c;
    c.fuente = 1;
    c.meses = 24;
    ASSERT_EQ(MesUltimoImm(Db(), 2026), 0);
    const auto filas = CalcularMesesExistencia(Db(), c, 2026, 0, QDate(2026, 1, 2));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(Meses(filas[0], 27, 29), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Meses(filas[0], 6, 6), (std::vector<double>{9}));
    // Only the four months with consumption are averaged: 15 / 4 = 3.75 rounds to "4".
    EXPECT_EQ(filas[0].cpm, "4");  // (1 + 2 + 3 + 9) / 4 = 3.75
    // Month 0 labels the printout with December of the previous year; a real month labels it with
    // that month of the given year.
    EXPECT_EQ(MesesConsumoImpresion(QStringLiteral("24 meses"), 0, 2026), "24 meses (Diciembre/2025)");
    EXPECT_EQ(MesesConsumoImpresion(QStringLiteral("6 meses"), 6, 2019), "6 meses (junio/2019)");
}

TEST_F(Med, ElSaldoQueEligenLosCriteriosYLaClasificacionSinMarcas) {
    Suministro(1);
    Suministro(2);
    Programa(7);
    // Supply 1 has 10 in source 1 and 6 in source 2 under programme 7. Supply 2 has 4 in source 3,
    // so every case still lists both supplies.
    Mov(1, 10, 0, 0, 0, QDate(2026, 1, 2), 1);
    Mov(1, 6, 0, 0, 0, QDate(2026, 1, 2), 2, 7);
    Mov(2, 4, 0, 0, 0, QDate(2026, 1, 2), 3);
    // Classification 5 contains only supply 2, which is what the group filter below must return.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (5, 1, 'G', 'G')"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblClasificacion (ClaId, SelId, PreId, DiaId, PacId) VALUES (5, 2, 0, 0, 0)"));
    struct Caso {
        int fuente, programa;
        bool todos, general;
        double saldo1;
    } casos[] = {
        {0, 0, false, true, 16},   // "TODAS": the store
        {1, 0, false, true, 16},   // one source, "General": the store
        {1, 0, false, false, 10},  // one source, its own balance
        {2, 0, true, true, 6},     // the second source with "TODOS"
        {2, 7, false, false, 6},   // one programme
    };
    for (const Caso& k : casos) {
        CriteriosMed c;
        c.fuente = k.fuente;
        c.programa = k.programa;
        c.todosProgramas = k.todos;
        c.saldoGeneral = k.general;
        const auto filas = CalcularMesesExistencia(Db(), c, 2026, 0, QDate(2026, 1, 2));
        ASSERT_EQ(filas.size(), 2u);
        EXPECT_EQ(filas[0].saldo, k.saldo1) << k.fuente << " " << k.programa;
    }
    CriteriosMed c;
    c.grupo = 5;
    const auto filas = CalcularMesesExistencia(Db(), c, 2026, 0, QDate(2026, 1, 2));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].selId, 2);
    // The group filter leaves no SelCla mark behind on any supply.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelCla <> 0")).toInt(), 0);
}

TEST_F(Med, GenerarValidaEnOrdenColoreaYAbreLosLotes) {
    Suministro(1);
    Suministro(2);
    Mov(1, 10, 0, 0, 0, QDate(2026, 1, 2));
    Mov(2, 0, 0, 0, 0, QDate(2026, 1, 2));
    Imm(1, 1, 1, 4);
    Imm(1, 1, 2, 0);
    CerrarConexion();
    // Captures the detail windows that a double-click requests, so the lots request can be
    // inspected.
    DetallesPrueba detalles;
    auto& v = Abrir<FrmBexRepMed>(QStringLiteral("BexRepMed"));
    EXPECT_EQ(v.windowTitle(), "BEXO > Reportes > Meses de Existencia Disponible (MED)");
    // The criteria stay disabled until "&Nuevo" is pressed.
    EXPECT_FALSE(Control<QComboBox>("CboFue")->isEnabled());
    Pulsar("CmdNuevo");
    ASSERT_FALSE(v.EstadoInicial());
    auto* fue = Control<QComboBox>("CboFue");
    auto* prg = Control<QComboBox>("CboPrg");
    auto* sal = Control<QComboBox>("CboSal");
    auto* mes = Control<QComboBox>("CboMes");
    EXPECT_EQ(fue->count(), 4);
    EXPECT_EQ(fue->itemText(3), "TODAS");
    EXPECT_EQ(mes->itemText(0), "1 mes");
    EXPECT_EQ(mes->itemText(23), "24 meses");
    // setCurrentIndex alone does not emit activated, which Qt only raises for user choices. The
    // signal is emitted by hand so the window reacts as it would to a click.
    const auto elegir = [](QComboBox* c, int i) {
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    };
    // The checks in their order, each message once the ones before pass.
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), "Seleccionar la fuente de reposición.");
    // Index 1 is the second source, which enables and requires a programme. Index 0 disables it
    // again.
    elegir(fue, 1);  // the second source: a programme is needed
    EXPECT_TRUE(prg->isEnabled());
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), "Seleccionar el programa de salud.");
    elegir(fue, 0);
    EXPECT_FALSE(prg->isEnabled());
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), "Seleccionar los saldo a tomar en cuenta.");
    elegir(sal, 0);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), "Seleccionar los meses de consumo.");
    elegir(mes, 0);
    dialogos->Limpiar();
    Pulsar("CmdGenerar");
    EXPECT_TRUE(dialogos->registro.empty());
    Grilla& g = Vfx("VfxMed");
    ASSERT_EQ(g.Cols(), kColumnasMed);
    // One header row plus the two supplies. With "1 mes" chosen, only the newest month column 29
    // stays visible, so column 28 has width 0.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 29), " Mes 1");
    EXPECT_GT(g.ColWidth(29), 0);
    EXPECT_EQ(g.ColWidth(28), 0);
    // Supply 1 has balance 10 and January consumption 4, giving 10 / 4.
    EXPECT_EQ(g.TextMatrix(1, 31), "2.5");   // 10 / 4: adequate
    EXPECT_EQ(g.TextMatrix(2, 31), "0");     // nothing at all: red
    EXPECT_EQ(g.CellBackColor(2, 1), ColorRojo);
    // The lots of a supply with a balance; none for one without.
    Q_EMIT g.cellDoubleClicked(2, 1);
    Q_EMIT g.cellDoubleClicked(1, 3);
    ASSERT_EQ(DetallesPrueba::Recibidas().size(), 1u);
    EXPECT_EQ(DetallesPrueba::Ultima().lista, "ListaLotesFechasSaldo");
    EXPECT_EQ(DetallesPrueba::Ultima().Id(), 1);
    EXPECT_EQ(DetallesPrueba::Ultima().nombre, "N001, TAB, 500 MG");
    // The printout: the grid from row 10 and the months with the last month reported.
    Pulsar("CmdImprimir");
    ASSERT_EQ(escritorio->vistasPrevias.size(), 1u);
    const auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    // The chosen months text carries the last reported month, January 2026.
    EXPECT_EQ(libro->Texto(7, 11), "1 mes (enero/2026)");
    EXPECT_EQ(libro->Texto(10, 1), "C1");
    // "&Cancelar" empties, then closes.
    Pulsar("CmdCancelar");
    EXPECT_TRUE(v.EstadoInicial());
    EXPECT_EQ(g.Rows(), 0);
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, "Mdi");
}

} // namespace
} // namespace pluva::prueba
