// The request for quotation: its supply lists, a supply's history across empty quarters,
// MED texts, quantities and bands, the save with its id drawn inside, the list with its
// deletion, and the rows and header values of the print view.
#include "core/contexto.h"
#include "planning/cotizacion.h"
#include "planificacion_prueba.h"

namespace pluva::prueba {
namespace {

// Shares the planning fixture's database and its builders of supplies, programmes and reports; no
// members of its own.
class Cotizacion : public PlanificacionPrueba {};

// Each case pairs a balance and a monthly consumption with the MED text, the quantity to request
// and the band, all taken with a maximum of 4.5 and a minimum of 1.5. For example 100 and 10 give
// a MED of 10.0 and a quantity of 4.5 × 10 − 100 = −55, above the maximum, so Sobre.
TEST(MedCotizacion, TextosCantidadesYBandasDecididosPorLosNumeros) {
    struct Caso {
        double saldo, cpm;
        const char* med;
        const char* cantidad;
        BandaMed banda;
    } casos[] = {
        {45, 10, "4.5", "0", BandaMed::Adecuado},
        {100, 10, "10.0", "-55", BandaMed::Sobre},
        {0, 7, "0.0", "32", BandaMed::SinSaldo},     // 31.5: the half away from zero
        {0, 0, "0.0", "0", BandaMed::SinSaldo},
        {30, 0, "0.0", "-30", BandaMed::Sobre},      // balance without consumption
        {10, 10, "1.0", "35", BandaMed::Bajo},
        {15, 10, "1.5", "30", BandaMed::Adecuado},   // at the minimum: adequate
        {-5, 10, "-0.5", "50", BandaMed::SinSaldo},
    };
    // Each case checks three separate functions, so a failure names the one that disagrees and
    // streams the balance and consumption that caused it.
    for (const Caso& c : casos) {
        EXPECT_EQ(TextoMed(c.saldo, c.cpm), QString::fromLatin1(c.med)) << c.saldo << " " << c.cpm;
        EXPECT_EQ(TextoCantidadSolicitar(c.saldo, c.cpm, 4.5), QString::fromLatin1(c.cantidad)) << c.saldo << " " << c.cpm;
        EXPECT_EQ(ClasificarMed(c.saldo, c.cpm, 4.5, 1.5), c.banda) << c.saldo << " " << c.cpm;
    }
}

// Months with zero consumption are left out of the divisor, and a history of only zeros gives "0"
// rather than dividing by zero.
TEST(MedCotizacion, ElCpmHistoricoDivideEntreLosMesesConConsumo) {
    const std::vector<double> h = {20, 0, 10, 5, 5, 5};
    EXPECT_EQ(CpmHistorico(h, 6), QStringLiteral("9"));   // 45 / 5, not 45 / 6
    EXPECT_EQ(CpmHistorico({0, 0, 0}, 3), QStringLiteral("0"));
    EXPECT_EQ(CpmHistorico({5, 0, 0, 0, 0, 2}, 6), QStringLiteral("4"));   // 3.5 away from zero
}

// Reports of 2019 Q3 … 2020 Q4 with 2020 Q2 missing; supply 1 has no line in 2020 Q1.
class HistoriaCotizacion : public Cotizacion {
protected:
    // Supply 1 has lines in 2019 Q3, 2019 Q4, 2020 Q3 and 2020 Q4; supply 2 only in 2020 Q1;
    // programme 7 has one report, for 2020 Q4. The fifth number of each line is the CPM that the
    // information rows show.
    void SetUp() override {
        Cotizacion::SetUp();
        Suministro(1);
        Suministro(2, 4);
        Programa(7, QStringLiteral("PRG7"));
        Cpt(1, 2019, 3);
        LineaCpt(1, 1, {1, 1, 1}, {}, {9, 9, 9}, 1, 9);
        Cpt(2, 2019, 4);
        LineaCpt(2, 1, {5, 5, 5}, {}, {}, 5, 0);
        Cpt(3, 2020, 1);
        LineaCpt(3, 2, {7, 7, 7});
        Cpt(4, 2020, 3);
        LineaCpt(4, 1, {10, 0, 20}, {}, {}, 10, 0);
        Cpt(5, 2020, 4);
        LineaCpt(5, 1, {0, 6, 0}, {}, {}, 6, 0);
        Cpp(1, 7, 2020, 4);
        LineaCpp(1, 1, {3, 3, 3}, 3);
    }
};

// The reach counts 2020 Q2 even though it has no report, and 2020 Q1 too, where supply 1 has no
// line.
TEST_F(HistoriaCotizacion, LosTrimestresSinLineaDanCerosYNoSeSaltan) {
    int alcance = 0;
    const std::vector<double> h = HistoriaMensual(Db(), 1, 1, 0, &alcance);
    EXPECT_EQ(alcance, 6);   // 2020 Q4 back to 2019 Q3
    // Months run newest first, so each quarter's three values come in reverse: 2020 Q3's {10, 0,
    // 20} becomes 20, 0, 10. The two empty quarters fill six zeros.
    const std::vector<double> esperado = {0, 6, 0, 20, 0, 10, 0, 0, 0, 0, 0, 0, 5, 5, 5, 1, 1, 1};
    EXPECT_EQ(std::vector<double>(h.begin(), h.begin() + 18), esperado);
    EXPECT_EQ(std::vector<double>(h.begin() + 18, h.end()), std::vector<double>(30, 0.0));
}

// The report rows skip quarters without a line for the supply; the historic rows read the monthly
// history in windows of 6, 12 and 18 months. The quantities use 4.5 × CPM, rounded away from zero:
// 4.5 × 5 = 22.5 gives 23.
TEST_F(HistoriaCotizacion, LaInformacionLlenaLasFilasHastaDondeLleganLosReportes) {
    const InformacionSuministro i = LeerInformacionSuministro(Db(), 1, 1, 0, QStringLiteral("4.5"), QStringLiteral("1.5"));
    std::vector<std::string> filas;
    for (const FilaInformacion& f : i.filas)
        filas.push_back((QStringList{f.titulo, f.cpm, f.med, f.cantidad}.join(QLatin1Char('|'))).toStdString());
    const std::vector<std::string> esperado = {
        "(CPT) 4 Trimestre de la gestión 2020|6|0.0|27",
        "(CPT) 3 Trimestre de la gestión 2020|10|0.0|45",
        "(CPT) 4 Trimestre de la gestión 2019|5|0.0|23",
        "(CPT) 3 Trimestre de la gestión 2019|1|0.0|5",
        "Consumo histórico 6 Meses atrás:|12|0.0|54",     // 6, 20, 10 over three months
        "Consumo histórico 12 Meses atrás:|12|0.0|54",    // two empty quarters add nothing
        "Consumo histórico 18 Meses atrás:|6|0.0|27",     // 54 over nine months
        "-|-|-|-",
        "-|-|-|-",
    };
    EXPECT_EQ(filas, esperado);
    // Seven filled rows take the no-balance band because every MED is 0.0; the padding rows after
    // them have no band.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(i.filas[k].banda, BandaMed::SinSaldo);
    EXPECT_EQ(i.filas[7].banda, BandaMed::Ninguna);
    EXPECT_EQ(i.promedio, QStringLiteral("0.00"));
    EXPECT_EQ(i.unitario, QStringLiteral("0.00"));
}

// With source 2 and programme 7 only that programme's single report fills a row, so the second row
// is already padding. Its 3, 3, 3 give a six-month CPM of 3.
TEST_F(HistoriaCotizacion, ElProgramaLeeSusPartesYLasListasSeUnenALosReportes) {
    const InformacionSuministro i = LeerInformacionSuministro(Db(), 1, 2, 7, QStringLiteral("4.5"), QStringLiteral("1.5"));
    EXPECT_EQ(i.filas[0].titulo, QStringLiteral("(CPT) 4 Trimestre de la gestión 2020"));
    EXPECT_EQ(i.filas[0].cpm, QStringLiteral("3"));
    EXPECT_EQ(i.filas[1].titulo, QStringLiteral("-"));
    EXPECT_EQ(i.filas[4].cpm, QStringLiteral("3"));

    // Deactivating supply 2 removes it from the selection list but not from the report list, which
    // still finds its 2020 Q1 line.
    Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 2"));
    struct Caso {
        ListaCotizacion lista;
        int fin, prg;
        std::vector<int> ids;
    } casos[] = {{ListaCotizacion::Cpt, 1, 0, {1, 2}},
                 {ListaCotizacion::Cpt, 2, 7, {1}},
                 {ListaCotizacion::Seleccion, 1, 0, {1}}};
    for (const Caso& c : casos) {
        std::vector<int> ids;
        for (const auto& s : ListarSuministrosCotizacion(Db(), c.lista, c.fin, c.prg, {})) ids.push_back(s.selId);
        EXPECT_EQ(ids, c.ids);
    }
}

// Builds a quotation of `filas` lines numbered from 1 with empty quantity and unit cost; each pair
// gives a 1-based line a quantity and a unit cost of 3.5. A pair beyond `filas` would index
// outside `lineas`.
CotizacionNueva Nueva(int filas, std::vector<std::pair<int, const char*>> cantidades) {
    CotizacionNueva c;
    c.finId = 1;
    c.prgId = 4;
    c.tipo = QStringLiteral("Trimestral");
    c.lista = QStringLiteral("Lista Selección");
    c.clasificacion = QStringLiteral("0");
    c.fecha = QDate(2026, 12, 14);
    for (int i = 1; i <= filas; ++i) c.lineas.push_back({i, QString(), QString()});
    for (auto [fila, can] : cantidades) {
        c.lineas[fila - 1].cantidad = QString::fromLatin1(can);
        c.lineas[fila - 1].unitario = QStringLiteral("3.5");
    }
    return c;
}

TEST_F(Cotizacion, SeGuardanLasLineasSolicitadasYElIdSeTomaDentro) {
    const CotizacionNueva c = Nueva(25, {{2, "12"}, {5, "0"}, {9, "3"}, {25, "100"}});
    EXPECT_EQ(ContadorSolicitados(c.lineas), QStringLiteral("3/25"));
    // A second connection saves a quotation first, so id 1 is taken behind this test's back. The
    // expected 2 shows the save draws its id from the database inside its own work rather than
    // from anything read earlier.
    CerrarConexion();
    {
        Conexion otra(RutaBaseDatosActual());
        GuardarCotizacion(otra, Nueva(1, {{1, "1"}}));
    }
    EXPECT_EQ(GuardarCotizacion(Db(), c), 2);
    // Source 1 is stored with programme 0 even though the quotation carries 4; the counter text
    // and the date go in as given.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT GROUP_CONCAT(CotId || '|' || FinId || '|' || PrgId || '|' || CotTip || '|' || "
                                          "CotLis || '|' || CotSol || '|' || CotCla || '|' || CotFch, ' ') FROM TblCotizaciones"))
                  .toString(),
              QStringLiteral("1|1|0|Trimestral|Lista Selección|1/1|0|2026-12-14 "
                             "2|1|0|Trimestral|Lista Selección|3/25|0|2026-12-14"));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT GROUP_CONCAT(SelId || ':' || CotCan || ':' || CotCos, ' ') FROM TblCotizacion "
                                          "WHERE CotId = 2"))
                  .toString(),
              QStringLiteral("2:12:3.5 9:3:3.5 25:100:3.5"));
}

// The trigger aborts the first line insert after the header is written; both tables empty
// afterwards show that header and lines are saved or discarded together.
TEST_F(Cotizacion, UnFalloTrasLaCabeceraNoDejaNada) {
    Db().Ejecutar(QStringLiteral("CREATE TRIGGER falla AFTER INSERT ON TblCotizacion BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    EXPECT_THROW(GuardarCotizacion(Db(), Nueva(3, {{1, "5"}})), ErrorBaseDatos);
    EXPECT_EQ(Contar(QStringLiteral("TblCotizaciones")), 0);
    EXPECT_EQ(Contar(QStringLiteral("TblCotizacion")), 0);
}

// The list shows the later save first, so the programme's quotation with id 1 is the second row,
// with its date written day first.
TEST_F(Cotizacion, LaListaBuscaYEliminaSalvoEnGestionCerradaOReportes) {
    Programa(7, QStringLiteral("PRG7"));
    CotizacionNueva p = Nueva(2, {{1, "5"}});
    p.finId = 2;
    p.prgId = 7;
    p.clasificacion = QStringLiteral("A_B");
    GuardarCotizacion(Db(), p);
    GuardarCotizacion(Db(), Nueva(2, {{2, "5"}}));
    const FilasLista filas = ListarCotizaciones(Db(), {});
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[1].join(QLatin1Char('|')), QStringLiteral("1|P|PRG7|Trimestral|Lista Selección|1/2|A_B|14/12/2026"));

    BusquedaLista b;
    b.activa = true;
    b.columna = QStringLiteral("Clasificación");
    b.texto = QStringLiteral("A_");
    EXPECT_EQ(ListarCotizaciones(Db(), b).size(), 1u);
    // "%" finds nothing while "A_" finds only A_B, so the search text is not taken as a wildcard
    // pattern.
    b.texto = QStringLiteral("%");
    EXPECT_EQ(ListarCotizaciones(Db(), b).size(), 0u);

    Conexion& db = Db();   // opened before the closed period's mode would point it at an archive
    ModoGestionCerrada = true;
    EXPECT_EQ(EliminarCotizacion(db, 1), ResultadoEliminacionPlan::Rechazado);
    ModoGestionCerrada = false;
    // Refused deletions leave both lines in place; only with the restriction back at 10 does
    // quotation 1 go, and deleting it again reports it missing.
    RestriccionActual = 12;
    EXPECT_EQ(EliminarCotizacion(db, 1), ResultadoEliminacionPlan::Rechazado);
    EXPECT_EQ(Contar(QStringLiteral("TblCotizacion")), 2);
    RestriccionActual = 10;
    EXPECT_EQ(EliminarCotizacion(Db(), 1), ResultadoEliminacionPlan::Eliminado);
    EXPECT_EQ(EliminarCotizacion(Db(), 1), ResultadoEliminacionPlan::NoExiste);
    EXPECT_EQ(Contar(QStringLiteral("TblCotizacion")), 1);
    EXPECT_EQ(Contar(QStringLiteral("TblCotizaciones")), 1);
}

// Each view row multiplies quantity by unit cost: 12 × 3.5 = 42.00 and 3 × 3.5 = 10.50, which add
// to the 52.50 passed as the total.
TEST_F(Cotizacion, LaVistaMuestraLasLineasYLosParametrosDeCadaImpresion) {
    Suministro(1);
    Suministro(2, 4);
    GuardarCotizacion(Db(), Nueva(2, {{1, "12"}, {2, "3"}}));
    const Sentencia s = ConsultaVistaCotizacion(1, {});
    Consulta q = Db().Consultar(s.sql, s.parametros);
    QStringList filas;
    while (q.Siguiente()) {
        QStringList f;
        for (int i = 0; i < q.Columnas(); ++i) f << q.Texto(i);
        filas << f.join(QLatin1Char('|'));
    }
    EXPECT_EQ(filas.join(QLatin1Char(' ')),
              QStringLiteral("C001|SUMINISTRO 001|TAB|500 MG|12|3.5|42.00 C002|SUMINISTRO 002|TAB|500 MG|3|3.5|10.50"));
    const QStringList cabecera = {QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("14/12/2026"),
                                  QStringLiteral("Trimestral"), QStringLiteral("Lista (CPT)"), QStringLiteral("2/2"),
                                  QStringLiteral("0")};
    // The parameters are the id followed by the first five header fields, so "2/2" never appears.
    // The quotation print leaves the total empty and, with class "0", adds no class to the list
    // text.
    EXPECT_EQ(ParametrosVistaCotizacion(ImpresionCotizacion::Cotizacion, QStringLiteral("1"), cabecera, QStringLiteral("52.50"))
                  .join(QLatin1Char('|')),
              QStringLiteral("1|S|0|14/12/2026|Trimestral|Lista (CPT)|"));
    // A class other than "0" is appended to the list text, and the purchase print carries the
    // total.
    QStringList conClase = cabecera;
    conClase[6] = QStringLiteral("A");
    EXPECT_EQ(ParametrosVistaCotizacion(ImpresionCotizacion::Compra, QStringLiteral("1"), conClase, QStringLiteral("52.50"))
                  .join(QLatin1Char('|')),
              QStringLiteral("1|S|0|14/12/2026|Trimestral|Lista (CPT), A|52.50"));
}

} // namespace
} // namespace pluva::prueba
