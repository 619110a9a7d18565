// The automatic supervision: the responsible, the questionnaire, the 63 automatic values of
// a quarter and the save.
#include <QSet>

#include "core/basedatos.h"
#include "support/reportes_prueba.h"
#include "upper_reports/cpt.h"
#include "upper_reports/supervision.h"

namespace pluva::prueba {
namespace {

// Tests the supervision computations as plain functions on the test database, with no window
// opened. The functions covered are CalcularIndicadores for a quarter, the technical-data
// trimming, the physical-count difference code, question loading, the responsible's data and
// GuardarSupervision. The fixture's helpers insert lots, patients and outflow ledger lines. Linea
// numbers each line with a fresh MovId taken from ultimoMov. Unlike the window fixtures, Contar
// and Ejecutar leave the connection open.
class SupervisionPrueba : public ReportesPrueba {
protected:
    int Contar(const QString& sql) { return Db().Escalar(sql).toInt(); }
    void Ejecutar(const QString& sql, const QVariantList& p = {}) { Db().Ejecutar(sql, p); }
    // Inserts lot L<id> with cost '1'; activo, gen and nac go to LotAct, LotGen and LotNac, and
    // vto is the expiry date.
    void Lote(int id, const QDate& vto, int activo, int gen, int nac) {
        Ejecutar(QStringLiteral("INSERT INTO TblLotes (LotId, LotNro, LotGen, LotNac, LotVto, LotCos, LotAct) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, '1', ?6)"),
                 {id, QStringLiteral("L%1").arg(id), gen, nac, vto, activo});
    }
    void Paciente(int id, int activo, const QDate& registro) {
        Ejecutar(QStringLiteral("INSERT INTO TblPacientes (PacId, PacNom, PacAct, PacReg) VALUES (?1, 'P', ?2, ?3)"),
                 {id, activo, registro});
    }
    // A ledger line of an outflow document.
    void Linea(int salId, int selId, int sal, int rec, const QDate& fecha) {
        // Only the supply, the outflow document, MovSal, MovRec and the date vary; the movement
        // type is always 30, the source 1 and the lot 1, and the other quantities are 0.
        Ejecutar(QStringLiteral("INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                                "MovEnt, MovPos, MovSal, MovNeg, LotId, MovRec, MovFch) "
                                "VALUES (?1, 30, ?2, 1, 0, 0, 0, ?3, 0, 0, 0, ?4, 0, 1, ?5, ?6)"),
                 {++ultimoMov, selId, salId, sal, rec, fecha});
    }
};

TEST_F(SupervisionPrueba, LosSesentaYTresValoresDeUnTrimestre) {
    Suministro(1, 1, 1, QStringLiteral("G0312"));
    Suministro(2, 4, 1, QStringLiteral("OM1"));
    Suministro(3, 2, 1, QStringLiteral("IC017"));
    Suministro(4, 3, 0);
    Suministro(5, 5, 1);
    // Group 102 gets two codes, one of them XX, which matches no supply.
    for (const auto& [grupo, codigo] : {std::pair{101, "G0312"}, std::pair{102, "IC017"}, std::pair{104, "OM1"},
                                        std::pair{102, "XX"}})
        Ejecutar(QStringLiteral("INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (?1, ?2)"),
                 {grupo, QString::fromLatin1(codigo)});
    Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 4"));  // a mark of someone else's
    Paciente(1, 1, QDate(2026, 5, 10));
    Paciente(2, 1, QDate(2025, 5, 10));
    Paciente(3, 0, QDate(2026, 5, 10));
    Paciente(4, 1, QDate(2026, 4, 2));
    Salida(10, QDate(2026, 4, 5), 1, 1, 1, 1);
    Salida(11, QDate(2026, 5, 6), 2, 2, 2, 2);
    Salida(12, QDate(2026, 6, 30), 3, 0, 3, 3);
    Salida(13, QDate(2026, 7, 1), 1, 2, 1, 1);
    // Outflows 13 (1 July 2026) and 14 (May 2025) fall outside the April to June quarter computed
    // below.
    Salida(14, QDate(2025, 5, 1), 1, 1, 1, 4);
    Ejecutar(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNro) VALUES (10, 1, 1), (10, 2, 1), (11, 1, 1), "
                            "(13, 1, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO TblRelSalDia (SalId, DiaId, RelNro) VALUES (10, 1, 1)"));
    Linea(10, 1, 2, 3, QDate(2026, 4, 5));
    Linea(10, 2, 1, 1, QDate(2026, 4, 5));
    Linea(10, 3, 1, 1, QDate(2026, 4, 5));
    Linea(11, 1, 0, 2, QDate(2026, 5, 6));
    Linea(12, 1, 4, 4, QDate(2026, 6, 30));
    Linea(13, 1, 1, 1, QDate(2026, 7, 1));
    Linea(14, 1, 1, 1, QDate(2025, 5, 1));
    Mov(1, 10, 0, 0, 0, QDate(2026, 4, 1), 1, 0, 5);
    // This movement is dated March, before the quarter.
    Mov(3, 10, 0, 0, 0, QDate(2026, 3, 1), 1, 0, 6);
    Mov(2, 0, 3, 0, 0, QDate(2026, 6, 1), 1, 0, 1);
    Mov(1, 0, 3, 0, 0, QDate(2025, 12, 31), 1, 0, 2);  // carried forward: last year's December
    Lote(1, QDate(2026, 12, 5), 1, 1, 1);
    // Lot 2 is inactive and long expired; the others expire at different distances from today.
    Lote(2, QDate(2020, 1, 31), 0, 0, 0);
    Lote(3, QDate(2026, 11, 30), 1, 1, 0);
    Lote(4, QDate(2027, 4, 15), 1, 1, 0);
    Lote(5, QDate(2027, 11, 30), 1, 1, 0);
    Lote(6, QDate(2028, 1, 31), 1, 1, 0);
    InsertarImm(Db(), 1, 4, 2);
    InsertarLineaImm(Db(), 1, 1, {5, 0, 5, 0, 0});
    InsertarImm(Db(), 2, 5, 2);
    InsertarLineaImm(Db(), 2, 1, {0, 0, 0, 0, 0});
    InsertarImm(Db(), 3, 5, 1);
    InsertarLineaImm(Db(), 3, 1, {5, 0, 5, 0, 0});  // last year's May
    InsertarImm(Db(), 4, 3, 2);
    InsertarLineaImm(Db(), 4, 1, {3, 0, 3, 0, 0});  // March: not in the quarter
    Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVSi = '1.2.3', AdmCpu = ?1, AdmRam = NULL, AdmWin = 'Windows 10'"),
             {QStringLiteral("AAAAAAAAA BBBBBBBBB CCCCCCCCC DDDDDDDDD EEEEEEEEE FFFFF")});

    // Five CPT lines go in as orden; the med values include both "00" and "0".
    std::vector<LineaCpt> orden(5);
    const char* med[] = {"5", "00", "1.5", "0.3", "0"};
    for (int i = 0; i < 5; ++i) {
        orden[i].med = QString::fromLatin1(med[i]);
        orden[i].sfp[0] = i < 4 ? 1 : 0;  // the last line is all zero: counted nowhere
    }

    const auto filas = CalcularIndicadores(Db(), PeriodoTrimestre(2, 2026), orden, 4.5, 1.5);
    ASSERT_EQ(filas.size(), 63u);
    // I001 to I004 carry two decimals, I005 to I059 are counts, and T001 to T004 are text.
    const QStringList esperados = {
        "1.50", "1.00", "1.33", "1.50",          // I001-I004
        "1", "1", "0",                           // I005-I007
        "1", "1", "1", "0",                      // I008-I011
        "1", "1", "0",                           // I012-I014 (the December carry-forward is last year's)
        "1", "1", "1",                           // I015-I017
        "2", "2", "0", "1", "1", "0",            // I018-I023
        "2", "1", "0", "1", "1", "0",            // I024-I029
        "5", "1", "1", "5",                      // I030-I033
        "2", "1", "1",                           // I034-I036
        "2", "0", "1", "1",                      // I037-I040 (from today, 14/12/2026)
        "1", "1", "1",                           // I041-I043
        "3", "2", "1",                           // I044-I046
        "3", "1", "1",                           // I047-I049
        "2", "1", "0", "0", "0",                 // I050-I054
        "1", "0", "0", "0", "0",                 // I055-I059
        "1.2.3 - 1024x768", "AAAAAAAAABBBBBBBBBCCCCCCCCCDDDDDDDDDEEEEEEEEEFFFFF", "Sin Datos", "Windows 10"};
    for (int i = 0; i < 63; ++i) {
        // Indexes 0 to 58 give I001 to I059, and indexes 59 to 62 give T001 to T004 (for i = 59, i
        // − 58 = 1).
        const QString codigo = i < 59 ? QStringLiteral("I%1").arg(i + 1, 3, 10, QLatin1Char('0'))
                                      : QStringLiteral("T%1").arg(i - 58, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(filas[i].codigo, codigo);
        EXPECT_EQ(filas[i].valor, esperados[i]) << codigo.toStdString();
        // Only the four values at each end of the list answer with rtaId 2001; every other value
        // uses 1001.
        const bool promedio = i < 4 || i >= 59;
        EXPECT_EQ(filas[i].rtaId, promedio ? QStringLiteral("2001") : QStringLiteral("1001")) << codigo.toStdString();
    }
    // No supply mark was set or cleared by the computation.
    EXPECT_EQ(Contar(QStringLiteral("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1")), 4);
}

TEST_F(SupervisionPrueba, UnTrimestreSinMovimientosDaCeros) {
    // With an empty orden and no movements, the quarter still yields all 63 rows.
    const auto filas = CalcularIndicadores(Db(), PeriodoTrimestre(1, 2026), {}, 4.5, 1.5);
    ASSERT_EQ(filas.size(), 63u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(filas[i].valor, QStringLiteral("0"));  // "0", not "0.00"
    for (int i = 4; i < 17; ++i) EXPECT_EQ(filas[i].valor, QStringLiteral("0"));
    // Index 33 is I034.
    EXPECT_EQ(filas[33].valor, QStringLiteral("0"));
}

TEST_F(SupervisionPrueba, ElCuartoTrimestreNoCuentaElArrastreDelAnioAnterior) {
    Suministro(1);
    Mov(1, 0, 5, 0, 0, QDate(2025, 12, 31), 1, 0, 7);  // carried forward when the period was opened
    Mov(1, 0, 2, 0, 0, QDate(2026, 11, 3), 1, 0, 8);
    // Only the November movement counts, so I013 is 1.
    const auto filas = CalcularIndicadores(Db(), PeriodoTrimestre(4, 2026), {}, 4.5, 1.5);
    EXPECT_EQ(filas[12].codigo, QStringLiteral("I013"));
    EXPECT_EQ(filas[12].valor, QStringLiteral("1"));
}

TEST_F(SupervisionPrueba, DatosTecnicosRecortados) {
    // Short text passes unchanged. In the Intel case below, 62 characters lose CPU twice and @ to
    // reach 55, which is still too long, so both (TM) go as well, leaving 47.
    EXPECT_EQ(RecortarDatoTecnico(QStringLiteral("corto")), QStringLiteral("corto"));
    // 60 characters holding 10 blanks: the text without them.
    EXPECT_EQ(RecortarDatoTecnico(QStringLiteral("ABCDE ").repeated(10)), QStringLiteral("ABCDE").repeated(10));
    // "CPU" and "@" go, then "(TM)": 47 characters.
    EXPECT_EQ(RecortarDatoTecnico(QStringLiteral("Intel(R)Core(TM)i7-8550UCPU@1.80GHzIntel(R)Core(TM)i7-8550UCPU")),
              QStringLiteral("Intel(R)Corei7-8550U1.80GHzIntel(R)Corei7-8550U"));
    // Seventy characters with nothing removable stay too long and become Sin Datos.
    EXPECT_EQ(RecortarDatoTecnico(QString(70, QLatin1Char('Z'))), QStringLiteral("Sin Datos"));
}

TEST_F(SupervisionPrueba, CodigoDeDiferenciaDelConteoFisico) {
    // Each case holds the count, the ledger balance and the expected code.
    struct {
        const char *conteo, *saldo, *codigo;
    } casos[] = {{"8", "10", "25.00"}, {"10", "8", "-20.00"}, {"0", "0", "0.00"}, {"0", "5", "0"}, {"4", "0", "00"},
                 {"3", "10", "233.33"}};
    // A nonzero code is (saldo − conteo) / conteo × 100 to two decimals: 8 against 10 gives 2/8 =
    // 25.00, 10 against 8 gives −20.00, and 3 against 10 gives 233.33. With a zero on either side
    // the code is 0.00, 0 or 00, depending on which side is zero.
    for (const auto& c : casos)
        EXPECT_EQ(CodigoDiferencia(QString::fromLatin1(c.conteo), QString::fromLatin1(c.saldo)), QString::fromLatin1(c.codigo));
}

TEST_F(SupervisionPrueba, PreguntasDelConteoFisicoYDelTrimestre) {
    Suministro(1);
    Mov(1, 7, 0, 0, 0, QDate(2026, 2, 1));
    // MedNom is padded with blanks, and the question text below shows it trimmed.
    Ejecutar(QStringLiteral("INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES ('MED9', ' ASPIRINA ', 'TAB', '1')"));
    const char* sql = "INSERT INTO TblPreguntas (PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip, PtaPer) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
    // P1 to P4 are count questions (RtaTip 3), and Q1 to Q3 carry a period in PtaPer. Q4 has InsId
    // 2 and Q5 has PtaTip 2, and neither is returned by any load below.
    const QVariantList preguntas[] = {
        {"P1", 1, 2, "Suministro", 1, 3, 0},  {"P2", 1, 1, "C1", 1, 3, 0},       {"P3", 1, 3, "MED9", 1, 3, 0},
        {"P4", 1, 4, "O'X' OR 1=1", 1, 3, 0}, {"Q1", 1, 1, "¿Uno?", 1, 4, 2},    {"Q2", 1, 2, "¿Dos?", 1, 1, 1},
        {"Q3", 1, 3, "¿Tres?", 1, 5, 3},      {"Q4", 1, 1, "¿Otra?", 2, 1, 2},  {"Q5", 2, 1, "¿Otra?", 1, 1, 2}};
    for (const auto& p : preguntas) Ejecutar(QString::fromLatin1(sql), p);

    // The flag starts true so the test can see the call set it false.
    bool sinSuministro = true;
    const auto fisicas = CargarPreguntasSaldoFisico(Db(), &sinSuministro);
    EXPECT_FALSE(sinSuministro);
    // The questions come back sorted by PtaOrd: P2, P1, P3, P4.
    ASSERT_EQ(fisicas.size(), 4u);
    EXPECT_EQ(fisicas[0].codigo, QStringLiteral("P2"));
    EXPECT_EQ(fisicas[0].texto, QStringLiteral("Registre el saldo físico de (C1) N001, TAB, 500 MG"));
    // 7 is the balance left by the Mov above.
    EXPECT_EQ(fisicas[0].saldo, QStringLiteral("7"));
    EXPECT_EQ(fisicas[1].texto, fisicas[0].texto);  // the random draw among one active supply
    EXPECT_EQ(fisicas[2].texto, QStringLiteral("Registre el saldo físico de (MED9) ASPIRINA, TAB, 1"));
    EXPECT_EQ(fisicas[2].saldo, QStringLiteral("0"));
    EXPECT_EQ(fisicas[3].texto, QStringLiteral("Suministro"));  // the code is a value, never SQL
    EXPECT_EQ(fisicas[3].saldo, QStringLiteral("0"));

    const auto codigos = [](const std::vector<PreguntaSupervision>& v) {
        QStringList r;
        for (const auto& p : v) r << p.codigo;
        return r;
    };
    // Months 3 and 9 return Q2 (PtaPer 1), month 6 returns Q1 (PtaPer 2), and month 12 returns
    // those two plus Q3 (PtaPer 3).
    EXPECT_EQ(codigos(CargarPreguntasPeriodo(Db(), 3)), QStringList({"Q2"}));
    EXPECT_EQ(codigos(CargarPreguntasPeriodo(Db(), 6)), QStringList({"Q1"}));
    EXPECT_EQ(codigos(CargarPreguntasPeriodo(Db(), 9)), QStringList({"Q2"}));
    EXPECT_EQ(codigos(CargarPreguntasPeriodo(Db(), 12)), QStringList({"Q1", "Q2", "Q3"}));
}

TEST_F(SupervisionPrueba, ResponsableYDatosCompletos) {
    Ejecutar(QStringLiteral("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP')"));
    Ejecutar(QStringLiteral("INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'QUIMICO')"));
    Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE')"));
    Ejecutar(QStringLiteral("INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, DsrCel, DsrCor, "
                            "PrfId, CarId) VALUES (4, 'ANA', 'PEREZ', 'ROJAS', '12345-1B', '2', '777', 'a@b', 1, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, DsrId, UsuAct) VALUES (3, 'ANA', 4, 1)"));
    // User 3 leads to dispenser 4 through TblUsuarios.DsrId.
    const ResponsableFim r = CargarResponsableFIM(Db(), 3);
    ASSERT_TRUE(r.encontrado);
    EXPECT_EQ(r.dsrId, 4);
    // datos[0] is left out of the comparison; the department appears by its DepSgs value, and the
    // profession and post by name.
    EXPECT_EQ(QStringList(r.datos.begin() + 1, r.datos.end()),
              QStringList({"ANA", "PEREZ", "ROJAS", "12345-1B", "LP", "QUIMICO", "RESPONSABLE", "777", "a@b"}));
    EXPECT_TRUE(r.DatosCompletos());
    EXPECT_FALSE(CargarResponsableFIM(Db(), 9).encontrado);
    // With every other field left empty, only datos[4] decides: 10000 passes, while 9999, a
    // leading letter or an empty value fail.
    for (const auto& [ide, completo] : {std::pair{"9999", false}, std::pair{"A12345", false}, std::pair{"10000", true},
                                        std::pair{"", false}}) {
        ResponsableFim x;
        x.datos[4] = QString::fromLatin1(ide);
        EXPECT_EQ(x.DatosCompletos(), completo) << ide;
    }
}

TEST_F(SupervisionPrueba, GuardaCabeceraPreguntasYValoresAutomaticos) {
    const std::vector<RespuestaSupervision> preguntas = {{QStringLiteral("P2"), 3001, QStringLiteral("25.00")},
                                                         {QStringLiteral("Q1"), 7, QStringLiteral("0")}};
    const std::vector<FilaAutomatica> automaticas = {{QStringLiteral("I001"), QStringLiteral("2001"), QStringLiteral("1.50")},
                                                     {QStringLiteral("T002"), QStringLiteral("2001"), QString(60, QLatin1Char('x'))}};
    // Each call returns the new SupId, 1 and then 2.
    EXPECT_EQ(GuardarSupervision(Db(), 3, 4, preguntas, automaticas), 1);
    EXPECT_EQ(GuardarSupervision(Db(), 4, 4, {}, automaticas), 2);
    // Arguments 3 and 4 are stored as SupNro 3 with tercer trimestre and DsrId 4.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT SupNro || '/' || SupTri || '/' || DsrId || '/' || GesId FROM TblSupervisiones "
                                          "WHERE SupId = 1")).toString(),
              QStringLiteral("3/tercer trimestre/4/2"));
    // Question answers are stored before the automatic values, each group in the order given.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT group_concat(PtaCod || ':' || RtaId || ':' || RtaSup, ' ') FROM "
                                          "(SELECT * FROM TblSupervision WHERE SupId = 1 AND PtaCod <> 'T002')")).toString(),
              QStringLiteral("P2:3001:25.00 Q1:7:0 I001:2001:1.50"));
    // The 60-character T002 value is cut to 50 when stored.
    EXPECT_EQ(Contar(QStringLiteral("SELECT length(RtaSup) FROM TblSupervision WHERE PtaCod = 'T002' AND SupId = 1")), 50);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSupervision WHERE SupId = 2")), 2);
}

} // namespace
} // namespace pluva::prueba
