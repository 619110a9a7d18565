// The programming of needs: the month window of a period, CPM and Total, the five source
// choices, the programmed quantity, the save (programmed rows or consumption only, in one
// transaction with its id drawn inside), the list with its outer joins and deletion, and
// the rows of the print view.
#include <QDir>

#include "core/contexto.h"
#include "core/fechas.h"
#include "planning/programacion.h"
#include "planificacion_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture for programming tests that need the facility's tables but no generated data.
class Programacion : public PlanificacionPrueba {};

// Renders the twelve months as "m/yyyy" joined by spaces, so a whole window is compared as one
// string.
std::string Meses(const std::array<MesCalendario, 12>& m) {
    QStringList r;
    for (const MesCalendario& x : m) r << QStringLiteral("%1/%2").arg(x.mes).arg(x.anio);
    return r.join(QLatin1Char(' ')).toStdString();
}

// Period n moves the window's start n months back from January. Period 1 starts in December of the
// year before, and period 11 runs from February of the year before to January.
TEST(PeriodoProgramacion, LasDoceColumnasSonLosMesesDelPeriodo) {
    struct Caso {
        int periodo;
        const char* meses;
    } casos[] = {
        {0, "1/2020 2/2020 3/2020 4/2020 5/2020 6/2020 7/2020 8/2020 9/2020 10/2020 11/2020 12/2020"},
        {1, "12/2019 1/2020 2/2020 3/2020 4/2020 5/2020 6/2020 7/2020 8/2020 9/2020 10/2020 11/2020"},
        {11, "2/2019 3/2019 4/2019 5/2019 6/2019 7/2019 8/2019 9/2019 10/2019 11/2019 12/2019 1/2020"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Meses(MesesPeriodo(c.periodo, 2020)), c.meses) << c.periodo;
    // There are twelve periods, and index 11 is the February-to-January one.
    EXPECT_EQ(PeriodosProgramacion().size(), 12);
    EXPECT_EQ(PeriodosProgramacion().at(11), QStringLiteral("febrero - enero"));
}

// The array is zero-padded to 12 months. {4, 4, 4} giving 4, not 1, shows that only months with
// consumption enter the average, and the mean is rounded up.
TEST(CpmProgramacion, PromedioSobreMesesConConsumoRedondeadoArriba) {
    struct Caso {
        std::array<double, 12> meses;
        double cpm;
    } casos[] = {
        {{10, 5}, 8},            // 7.5 → 8, Total 96
        {{7}, 7},                // 84
        {{4, 4, 4}, 4},          // 48
        {{}, 0},                 // no consumption
        {{1, 1, 1, 1, 1, 5}, 2}, // 10 / 6 = 1.67 → 2
        {{3, 3, 4}, 4},          // 10 / 3 → 4
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CalcularCpm(c.meses), c.cpm);
        // Total is CPM × 12, e.g. 8 → 96, compared as printed text.
        EXPECT_EQ(TextoCantidad(CalcularCpm(c.meses) * 12), TextoCantidad(c.cpm * 12));
    }
}

// Programado is Total × (1 + inc/100), with halves rounded to even. Examples: 30 × 1.05 = 31.5 →
// 32, 10 × 1.05 = 10.5 → 10, 50 × 1.05 = 52.5 → 52, 96 × 1.15 = 110.4 → 110, and 84 × 4 = 336.
TEST(ProgramadoProgramacion, ElIncrementoRedondeaLaMitadAlPar) {
    struct Caso {
        double total;
        int inc;
        double programado;
    } casos[] = {{30, 5, 32}, {10, 5, 10}, {50, 5, 52}, {96, 15, 110}, {0, 15, 0}, {96, 0, 96}, {84, 300, 336}};
    for (const Caso& c : casos) EXPECT_EQ(CalcularProgramado(c.total, c.inc), c.programado) << c.total << " " << c.inc;
}

// Supply 1 with a line in each quarter of 2020 and in the fourth of 2019; quarter 3 of 2020
// is not reported. Sources: S = 1x, P = 2x, V = 3x; programme 7 has its own part.
class GeneracionProgramacion : public Programacion {
protected:
    // Supply 2 is of type 4 and has no order lines. Supply 3 is inactive but still has order
    // lines, so any appearance of it would show a filter failing.
    void SetUp() override {
        Programacion::SetUp();
        Suministro(1);
        Suministro(2, 4);
        Suministro(3, 1, 0);   // inactive: never listed
        Programa(7, QStringLiteral("PRG7"));
        int id = 0;
        // Orders get ids 1 to 4, and each programme part takes the same id as its order.
        for (auto [anio, tri] : {std::pair{2019, 4}, {2020, 1}, {2020, 2}, {2020, 4}}) {
            Cpt(++id, anio, tri);
            // b = quarter × 10. In quarter 1, source S holds 11 to 13, P holds 21 to 23, V holds
            // 31 to 33, and the programme part holds 15 to 17.
            const int b = tri * 10;
            LineaCpt(id, 1, {b + 1, b + 2, b + 3}, {2 * b + 1, 2 * b + 2, 2 * b + 3}, {3 * b + 1, 3 * b + 2, 3 * b + 3});
            LineaCpt(id, 3, {9, 9, 9});
            Cpp(id, 7, anio, tri);
            LineaCpp(id, 1, {b + 5, b + 6, b + 7});
        }
    }
    // From cell 6 on are the twelve months, then CPM and Total, which is 14 values. "<sin fila>"
    // means that supply was not generated.
    std::string Fila(const CriteriosProgramacion& c, int selId = 1) {
        for (const LineaProgramacion& l : GenerarProgramacion(Db(), c))
            if (l.selId == selId) return l.Celdas().mid(6).join(QLatin1Char(' ')).toStdString();
        return "<sin fila>";
    }
};

// Source 1, period 0: the S months sum to 36 + 66 + 126 = 228 over 9 nonzero months. 228 / 9 =
// 25.3, which rounds up to 26, for a Total of 312. The unreported quarter 3 gives 0 0 0.
TEST_F(GeneracionProgramacion, CadaFuenteLeeSusColumnasYUnTrimestreSinReporteDaCeros) {
    struct Caso {
        int fuente, prgId, periodo;
        const char* meses;
    } casos[] = {
        {1, 0, 0, "11 12 13 21 22 23 0 0 0 41 42 43 26 312"},
        {2, 0, 0, "21 22 23 41 42 43 0 0 0 81 82 83 49 588"},
        {2, 7, 0, "15 16 17 25 26 27 0 0 0 45 46 47 30 360"},
        {3, 0, 0, "31 32 33 61 62 63 0 0 0 121 122 123 72 864"},
        {4, 0, 0, "63 66 69 123 126 129 0 0 0 243 246 249 146 1752"},
        // December of 2019, then January to November of 2020.
        {1, 0, 1, "43 11 12 13 21 22 23 0 0 0 41 42 26 312"},
        // February to December of 2019 (only its fourth quarter reported), January of 2020.
        {1, 0, 11, "0 0 0 0 0 0 0 0 41 42 43 11 35 420"},
    };
    for (const Caso& c : casos) {
        CriteriosProgramacion k;
        k.fuente = c.fuente;
        k.prgId = c.prgId;
        k.anio = 2020;
        k.periodo = c.periodo;
        EXPECT_EQ(Fila(k), c.meses) << c.fuente << " " << c.prgId << " " << c.periodo;
    }
}

// Supply 1 has three lots, costed 2.00, 2.00 and 3.00.
TEST_F(GeneracionProgramacion, ListaActivosEnOrdenYElCostoPromedioDeLotesDistintos) {
    LoteMovido(1, 1, QStringLiteral("2.00"), 1);
    LoteMovido(1, 2, QStringLiteral("2.00"), 2);
    LoteMovido(1, 3, QStringLiteral("3.00"), 3);
    CriteriosProgramacion k;
    k.anio = 2020;
    const auto lineas = GenerarProgramacion(Db(), k);
    // Only the active supplies 1 and 2 are listed, in SelId order.
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0].selId, 1);
    // The result is 2.50 = (2 + 3) / 2, not 2.33, so the repeated cost 2.00 counts once.
    EXPECT_EQ(lineas[0].costo, QStringLiteral("2.50"));
    EXPECT_EQ(lineas[1].selId, 2);
    // Supply 2 has no lots and no order lines, so its cost is 0.00 and all its figures are zero.
    EXPECT_EQ(lineas[1].costo, QStringLiteral("0.00"));
    EXPECT_EQ(lineas[1].Celdas().mid(6).join(QLatin1Char(' ')), QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
}

// The options are classification A, which holds supply 2, a separator, and monitoring group GRUPO,
// which holds code C001.
TEST_F(GeneracionProgramacion, LaClasificacionSeUneSinMarcarYElSeparadorNoFiltra) {
    Db().Ejecutar(QStringLiteral("INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'A', 'A')"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblClasificacion (ClaId, SelId) VALUES (1, 2)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (5, 1, 'GRUPO')"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (5, 'C001')"));
    // This SelCla mark is set before listing. The check further down shows that listing neither
    // uses the mark nor changes it.
    Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 1"));   // an earlier window's mark

    const auto opciones = OpcionesClasificacionPlan(Db());
    ASSERT_EQ(opciones.size(), 3u);
    EXPECT_EQ(opciones[1].texto, QStringLiteral("-------------------------"));
    EXPECT_FALSE(opciones[1].valor.Activa());
    EXPECT_EQ(opciones[2].valor.tipo, ClasificacionPlan::Tipo::Monitoreo);

    struct Caso {
        ClasificacionPlan cla;
        std::vector<int> ids;
    } casos[] = {{opciones[0].valor, {2}}, {opciones[1].valor, {1, 2}}, {opciones[2].valor, {1}}, {{}, {1, 2}}};
    for (const Caso& c : casos) {
        std::vector<int> ids;
        for (const auto& l : ListarSuministrosProgramacion(Db(), c.cla)) ids.push_back(l.selId);
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT GROUP_CONCAT(SelId || ':' || SelCla) FROM TblSeleccion WHERE SelId > 0")).toString(),
              QStringLiteral("1:1,2:0,3:0"));
    // Saving with the separator stores "0". A real classification stores its text.
    EXPECT_EQ(TextoClasificacionGuardado(opciones[1].valor, opciones[1].texto), QStringLiteral("0"));
    EXPECT_EQ(TextoClasificacionGuardado(opciones[0].valor, opciones[0].texto), QStringLiteral("A"));
}

// ---- save

ProgramacionNueva Nueva(int filas, std::vector<std::pair<int, int>> incrementos) {
    ProgramacionNueva p;
    p.finId = 1;
    p.periodo = QStringLiteral("enero - diciembre, 2020");
    p.clasificacion = QStringLiteral("0");
    p.fecha = QDate(2026, 12, 14);
    for (int i = 1; i <= filas; ++i) {
        LineaProgramada l;
        l.linea.selId = i;
        l.linea.costo = QStringLiteral("2.50");
        l.linea.meses[0] = 12;
        l.linea.cpm = 12;
        l.linea.total = 144;
        l.observacion = i == 2 ? QStringLiteral("OBS") : QString();
        p.lineas.push_back(l);
    }
    for (auto [fila, inc] : incrementos) {
        p.lineas[fila - 1].incremento = inc;
        p.lineas[fila - 1].programado = CalcularProgramado(p.lineas[fila - 1].linea.total, inc);
    }
    return p;
}

TEST_F(Programacion, TresProgramadosDeCientoVeinteGuardanSoloEsasLineas) {
    const ProgramacionNueva p = Nueva(120, {{2, 15}, {50, 0}, {120, 300}});
    EXPECT_EQ(ContadorProgramados(p.lineas), QStringLiteral("3/120"));
    EXPECT_EQ(GuardarProgramacion(Db(), p), 1);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PgsId || '|' || PgsTip || '|' || FinId || '|' || PrgId || '|' || PgsPer "
                                          "|| '|' || PgsPro || '|' || PgsCla || '|' || PgsFch FROM TblProgramaciones"))
                  .toString(),
              QStringLiteral("1|1|1|0|enero - diciembre, 2020|3/120|0|2026-12-14"));
    // An empty observation is stored as "0". Only the three programmed lines are written, in SelId
    // order.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT GROUP_CONCAT(SelId || ':' || PgmInc || ':' || PgmObs || ':' || PgmCos || ':' "
                                          "|| PgmMs1 || ':' || PgmCPM || ':' || PgmCon, ' ') FROM TblProgramacion"))
                  .toString(),
              QStringLiteral("2:15:OBS:2.50:12:12:144 50:0:0:2.50:12:12:144 120:300:0:2.50:12:12:144"));
    // A save moves AdmUlt off '2000-01-01'.
    EXPECT_NE(Db().Escalar(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")).toString(), QStringLiteral("2000-01-01"));
}

// With nothing programmed, PgsPro becomes "Solo consumos" and every line is stored with increment
// 0 and observation "0".
TEST_F(Programacion, SinProgramadosSeGuardaDeSoloConsumosConTodasLasLineas) {
    ProgramacionNueva p = Nueva(120, {});
    p.finId = 0;
    p.prgId = 5;   // ignored outside source 2
    EXPECT_EQ(GuardarProgramacion(Db(), p), 1);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PgsPro || '|' || FinId || '|' || PrgId FROM TblProgramaciones")).toString(),
              QStringLiteral("Solo consumos|0|0"));
    EXPECT_EQ(Contar(QStringLiteral("TblProgramacion")), 120);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblProgramacion WHERE PgmInc = 0 AND PgmObs = '0'")).toInt(),
              120);
}

TEST_F(Programacion, UnFalloTrasLaCabeceraNoDejaNada) {
    Db().Ejecutar(QStringLiteral("CREATE TRIGGER falla AFTER INSERT ON TblProgramacion WHEN NEW.SelId = 3 "
                                 "BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    EXPECT_THROW(GuardarProgramacion(Db(), Nueva(5, {{1, 10}, {3, 10}})), ErrorBaseDatos);
    EXPECT_EQ(Contar(QStringLiteral("TblProgramaciones")), 0);
    EXPECT_EQ(Contar(QStringLiteral("TblProgramacion")), 0);
}

// A second Conexion on the same file saves document 1 first. This save then takes number 2 instead
// of colliding with it.
TEST_F(Programacion, UnNumeroTomadoPorOtraConexionDaDosDocumentos) {
    CerrarConexion();
    const QString ruta = RutaBaseDatosActual();
    {
        // Another copy of the program saves number 1 after this one showed it.
        Conexion otra(ruta);
        GuardarProgramacion(otra, Nueva(2, {{1, 10}}));
    }
    EXPECT_EQ(GuardarProgramacion(Db(), Nueva(3, {{2, 10}, {3, 10}})), 2);
    // Each header's counter, and each line's PgsId, belongs to its own document.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT GROUP_CONCAT(PgsId || ':' || PgsPro, ' ') FROM TblProgramaciones")).toString(),
              QStringLiteral("1:1/2 2:2/3"));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT GROUP_CONCAT(PgsId || ':' || SelId, ' ') FROM TblProgramacion")).toString(),
              QStringLiteral("1:1 2:2 2:3"));
}

// ---- the list

TEST_F(Programacion, UnaProgramacionTodasSeListaYSeElimina) {
    // Three documents: FinId 0 for all sources, FinId 2 with programme 7, and FinId 9, which has
    // no source row.
    Programa(7, QStringLiteral("PRG7"));
    ProgramacionNueva todas = Nueva(2, {{1, 10}});
    todas.finId = 0;
    GuardarProgramacion(Db(), todas);
    ProgramacionNueva prg = Nueva(1, {{1, 10}});
    prg.finId = 2;
    prg.prgId = 7;
    GuardarProgramacion(Db(), prg);
    ProgramacionNueva huerfana = Nueva(1, {{1, 10}});
    huerfana.finId = 9;   // a source row that does not exist
    GuardarProgramacion(Db(), huerfana);

    // The list runs newest first. The orphan shows an empty source and programme "0", while FinId
    // 2 shows "P" and the programme's acronym.
    const FilasLista filas = ListarProgramaciones(Db(), {});
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].join(QLatin1Char('|')), QStringLiteral("3||0|enero - diciembre, 2020|1/1|0|14/12/2026"));
    EXPECT_EQ(filas[1].join(QLatin1Char('|')), QStringLiteral("2|P|PRG7|enero - diciembre, 2020|1/1|0|14/12/2026"));
    EXPECT_EQ(filas[2].mid(0, 2).join(QLatin1Char('|')), QStringLiteral("1|TODAS"));

    // Searching the source column for "TOD" finds only the all-sources document.
    BusquedaLista b;
    b.activa = true;
    b.columna = QStringLiteral("F. / Reposición");
    b.texto = QStringLiteral("TOD");
    ASSERT_EQ(ListarProgramaciones(Db(), b).size(), 1u);

    // Deletion removes the header and its lines. A second attempt reports NoExiste instead of
    // failing.
    EXPECT_EQ(EliminarProgramacion(Db(), 1), ResultadoEliminacionPlan::Eliminado);
    EXPECT_EQ(EliminarProgramacion(Db(), 1), ResultadoEliminacionPlan::NoExiste);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblProgramacion WHERE PgsId = 1")).toInt(), 0);
    EXPECT_EQ(Contar(QStringLiteral("TblProgramaciones")), 2);
}

// Five documents, ids 1 to 5, whose classifications contain '%', '_' and a quote.
TEST_F(Programacion, LasBusquedasTomanLoEscritoAlPieDeLaLetra) {
    for (const char* cla : {"10% OFF", "10X OFF", "A_B", "AXB", "O'NEIL"}) {
        ProgramacionNueva p = Nueva(1, {{1, 10}});
        p.clasificacion = QString::fromUtf8(cla);
        GuardarProgramacion(Db(), p);
    }
    struct Caso {
        const char* columna;
        const char* texto;
        std::vector<QString> ids;
    } casos[] = {
        {"Clasificación", "10%", {QStringLiteral("1")}},
        {"Clasificación", "A_", {QStringLiteral("3")}},
        {"Clasificación", "O'", {QStringLiteral("5")}},
        {"Clasificación", "%", {}},
        {"Nº", "1", {QStringLiteral("1")}},
        {"Periodo", "ENERO", {QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}},
    };
    for (const Caso& c : casos) {
        BusquedaLista b;
        b.activa = true;
        b.columna = QString::fromUtf8(c.columna);
        b.texto = QString::fromUtf8(c.texto);
        std::vector<QString> ids;
        for (const QStringList& f : ListarProgramaciones(Db(), b)) ids.push_back(f.value(0));
        EXPECT_EQ(ids, c.ids) << c.columna << " " << c.texto;
    }
}

// The three dates are 5/12, 15/12 and 5/1, all in 2026.
TEST_F(Programacion, LaFechaSeBuscaPorDiaMesYAnioSinCeros) {
    for (const QDate& d : {QDate(2026, 12, 5), QDate(2026, 12, 15), QDate(2026, 1, 5)}) {
        ProgramacionNueva p = Nueva(1, {{1, 10}});
        p.fecha = d;
        GuardarProgramacion(Db(), p);
    }
    struct Caso {
        const char *dia, *mes, *anio;
        size_t filas;
    } casos[] = {{"5", "", "", 2}, {"05", "", "", 0}, {"1", "", "", 1}, {"", "1", "", 3}, {"", "12", "2026", 2}, {"", "", "", 3}};
    for (const Caso& c : casos) {
        BusquedaLista b;
        b.activa = true;
        b.columna = QStringLiteral("Fecha");
        b.texto1 = QString::fromUtf8(c.dia);
        b.texto2 = QString::fromUtf8(c.mes);
        b.texto3 = QString::fromUtf8(c.anio);
        EXPECT_EQ(ListarProgramaciones(Db(), b).size(), c.filas) << c.dia << "/" << c.mes << "/" << c.anio;
    }
}

TEST_F(Programacion, EnGestionCerradaOSoloReportesNoSeEliminaNada) {
    // The facility's connection, opened before the modes change (a closed period's mode
    // would point the shared connection at an archive).
    Conexion& db = Db();
    GuardarProgramacion(db, Nueva(2, {{1, 10}}));
    struct Caso {
        bool cerrada;
        int etapa;
        const char* motivo;
    } casos[] = {{true, 10, "No se puede eliminar la programación en modo GESTIONES CERRADAS."},
                 {false, 12, "No se puede eliminar la programación en modo REPORTES."}};
    // Both restricted modes give their own reason, refuse the deletion and leave the header and
    // its line in place.
    for (const Caso& c : casos) {
        ModoGestionCerrada = c.cerrada;
        RestriccionActual = c.etapa;
        EXPECT_EQ(MotivoSinEliminacion(QStringLiteral("la programación")), QString::fromUtf8(c.motivo));
        EXPECT_EQ(EliminarProgramacion(db, 1), ResultadoEliminacionPlan::Rechazado);
        EXPECT_EQ(db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblProgramacion")).toInt(), 1);
        EXPECT_EQ(db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblProgramaciones")).toInt(), 1);
    }
    // Both globals are put back, and the reason text is then empty again.
    ModoGestionCerrada = false;
    RestriccionActual = 10;
    EXPECT_TRUE(MotivoSinEliminacion(QStringLiteral("la programación")).isEmpty());
}

// ---- the print view

TEST_F(Programacion, LaVistaRecalculaElProgramadoAlParYFiltraElCosto) {
    // Supply 2 is of type 5, while supplies 1 and 3 are of type 1.
    Suministro(1);
    Suministro(2, 5);
    Suministro(3);
    Db().Ejecutar(QStringLiteral("INSERT INTO TblProgramaciones (PgsId, PgsTip, FinId, PrgId, PgsPer, PgsPro, PgsCla, PgsFch) "
                                 "VALUES (4, 1, 1, 0, 'x', '3/3', '0', '2026-12-14')"));
    // Each tuple is SelId, stored Total (text), increment and cost. Header 4 is written directly,
    // without a save.
    for (auto [sel, con, inc, cos] : {std::tuple{1, "10", 25, "2.5"}, {2, "6", 25, "1.25"}, {3, "96", 15, "2.50"}})
        Db().Ejecutar(QStringLiteral("INSERT INTO TblProgramacion (PgsId, SelId, PgmCos, PgmMs1, PgmMs2, PgmMs3, PgmMs4, PgmMs5, "
                                     "PgmMs6, PgmMs7, PgmMs8, PgmMs9, PgmMs10, PgmMs11, PgmMs12, PgmCPM, PgmCon, PgmInc, PgmObs) "
                                     "VALUES (4, ?, ?, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, ?, ?, '0')"),
                      {sel, QString::fromLatin1(cos), QString::fromLatin1(con), inc});
    // Reads the view for document 4. Each row must have 23 columns, and each row is rendered as
    // code, increment, Programado and cost.
    auto Filas = [&](const BusquedaLista& b) {
        const Sentencia s = ConsultaVistaProgramacion(4, b);
        Consulta q = Db().Consultar(s.sql, s.parametros);
        QStringList r;
        while (q.Siguiente()) {
            EXPECT_EQ(q.Columnas(), 23);
            r << q.Texto(0) + QLatin1Char(':') + q.Texto(19) + QLatin1Char(':') + q.Texto(20) + QLatin1Char(':') + q.Texto(21);
        }
        return r.join(QLatin1Char(' ')).toStdString();
    };
    // C001: 10 × 1.25 = 12.5 → 12, and 12 × 2.5 = 30.00. C003: 96 × 1.15 = 110.4 → 110, and × 2.50
    // = 275.00. C002: 6 × 1.25 = 7.5 → 8, and 8 × 1.25 = 10.00. Supply 2, of type 5, prints after
    // supplies 1 and 3.
    EXPECT_EQ(Filas({}), "C001:25 %:12:30.00 C003:15 %:110:275.00 C002:25 %:8:10.00");
    struct Caso {
        const char* columna;
        const char* texto;
        bool automatica;
        const char* filas;
    } casos[] = {
        {"Costo Promedio", "2.5", false, "C001:25 %:12:30.00"},
        {"Costo Promedio", "2.5", true, "C001:25 %:12:30.00 C003:15 %:110:275.00"},
        {"Costo Promedio", "%", true, ""},
        {"Suministro NO Esencial", "", false, "C002:25 %:8:10.00"},
        {"Código", "C00", false, "C001:25 %:12:30.00 C003:15 %:110:275.00 C002:25 %:8:10.00"},
    };
    for (const Caso& c : casos) {
        BusquedaLista b;
        b.activa = true;
        b.columna = QString::fromUtf8(c.columna);
        b.texto = QString::fromUtf8(c.texto);
        b.automatica = c.automatica;
        EXPECT_EQ(Filas(b), c.filas) << c.columna << " " << c.texto;
    }
    // Parameters are the id, the header without its fifth value "3/3", and then the total. 315.00
    // = 30 + 275 + 10.
    EXPECT_EQ(ParametrosVistaProgramacion(QStringLiteral("4"),
                                          {QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("14/12/2026"),
                                           QStringLiteral("x"), QStringLiteral("3/3"), QStringLiteral("A")},
                                          QStringLiteral("315.00"))
                  .join(QLatin1Char('|')),
              QStringLiteral("4|S|0|14/12/2026|x|A|315.00"));
}

} // namespace
} // namespace pluva::prueba
