// The two read-only viewers' data (a movement document, a prescription/receipt) and the
// consumption history of the chart.
#include "documents/consumo_historico.h"
#include "documents/movimiento_vista.h"
#include "documents/recetario_vista.h"
#include "referencia_prueba.h"

namespace pluva::prueba {
namespace {

// Joins the cells of each row with '|' so whole rows can be compared as single strings in one
// assertion; an empty list of rows gives an empty list.
QStringList Unidas(const FilasLista& filas) {
    QStringList r;
    for (const QStringList& f : filas) r << f.join(QLatin1Char('|'));
    return r;
}

// Adds, on top of the ReferenciaBase<ListasDatos> data, the kit-side documents that the three
// OtrMvb kinds read: a distribution, an internal outflow and a negative adjustment, each with its
// rows in TblMovimientoBot.
class MovimientoVista : public ReferenciaBase<ListasDatos> {
protected:
    void SetUp() override {
        // The base SetUp runs first, so these rows are added on top of its data.
        ReferenciaBase::SetUp();
        // A kit distribution (2 lines), an internal consumption and a kit negative adjustment.
        Db().Insertar("TblBotiquin", {{"BotId", 7}, {"BqsId", 1}, {"RepId", 1}, {"ObsId", 5}});
        // Distribution 7 gives kit 1 six units of supply 1, and the next line adds four of supply
        // 2. The viewer prices them at lot 1's cost of 2, not at the stored MvbCos of 9: 6 × 2 =
        // 12 and 4 × 2 = 8, total 20.00.
        Bot(7, 0, 0, 1, 1, 6, 0, 0);
        Bot(7, 0, 0, 2, 1, 4, 0, 0);
        // The outflow's number is SalId 30, while SalDoc "CI-3" is what the viewer shows as the
        // document. Its printout puts "CI-3" in the first ranura and "30" in the second, the
        // reverse of the other kinds.
        Db().Insertar("TblSalidas", {{"SalId", 30}, {"SalRre", 5}, {"SalNro", 3}, {"SalTip", 3}, {"FinId", 1}, {"PrgId", 0},
                                     {"BqsId", 2}, {"PacId", 0}, {"RepId", 2}, {"SalDoc", "CI-3"}, {"ObsId", 0},
                                     {"SalFch", QDate(2026, 12, 7)}});
        // Only the MvbSal column holds a quantity here: 5 units of supply 2 from kit 2, which the
        // OtrMvbFra case shows as 5 × 2 = 10.
        Bot(0, 30, 0, 2, 2, 0, 5, 0);
        Db().Insertar("TblNegativos", {{"NegId", 2}, {"NegTip", 2}, {"RecId", 0}, {"RepId", 1}, {"ObsId", 0}});
        // The last argument overrides the default MvsId of 11 for this adjustment's single row of
        // 1 unit, shown by OtrMvbNeg as 1 × 2 = 2.
        Bot(0, 0, 2, 2, 2, 0, 0, 1, 41);
    }
    // Builds one kit ledger row. MvbId is the current maximum plus one (1 on an empty table), so
    // rows are numbered in call order. botId, salId and negId pick the owning document, with 0
    // meaning none, and bot, sal and neg fill the matching quantity columns.
    void Bot(int botId, int salId, int negId, int selId, int bqsId, int bot, int sal, int neg, int mvsId = 11) {
        Db().Insertar("TblMovimientoBot", {{"MvbId", Db().Escalar("SELECT COALESCE(MAX(MvbId), 0) + 1 FROM TblMovimientoBot").toInt()},
                                           {"MvsId", mvsId}, {"SelId", selId}, {"FinId", 1}, {"PrgId", 0}, {"BqsId", bqsId},
                                           {"BotId", botId}, {"PosId", 0}, {"SalId", salId}, {"NegId", negId},
                                           {"MvbBot", bot}, {"MvbPos", 0}, {"MvbSal", sal}, {"MvbNeg", neg}, {"MvbSdo", 0},
                                           {"MvbCos", "9"}, {"MvbVal", "0"}, {"LotId", 1}, {"MvbFch", QDate(2026, 12, 7)}});
    }
};

// Each kind: its header rows as shown, the document box, its lines priced at the lot's cost,
// the total, and the ranuras of its printout.
TEST_F(MovimientoVista, CadaClaseMuestraSuCabeceraSusLineasYSuImpresion) {
    // One expected view per kind: valores are the header values in label order, lineas each line
    // joined by '|', total the formatted sum, and ranuras the print parameters after the first.
    struct Caso {
        const char* tipo;
        int id;
        QString documento;
        QStringList valores;
        QStringList lineas;
        QString total;
        QStringList ranuras;  // 1 … 10
    };
    const Caso casos[] = {
        {"OtrMovEnt", 1, "F-10", {"S", "0", "02/12/2026", "FARMACORP", "JUAN CRUZ PAZ"},
         {"M001|SUMINISTRO M001|TAB|500 MG|L3|31/01/2028|10|1|10", "M001|SUMINISTRO M001|TAB|500 MG|L3|31/01/2028|20|1|20",
          "M002|SUMINISTRO M002|TAB|500 MG|L1|31/03/2027|7|2|14"},
         "44.00",
         {"1", "F-10", "S", "0", "FARMACORP", "JUAN CRUZ PAZ", "", "44.00", "DONACION UNICEF", "02/12/2026"}},
        {"OtrMovPos", 1, "D-1", {"S", "0", "DONACION", "03/12/2026", "CEASS", "JUAN CRUZ PAZ"},
         {"M001|SUMINISTRO M001|TAB|500 MG|L3|31/01/2028|4|1|4"}, "4.00",
         {"1", "D-1", "S", "0", "DONACION", "CEASS", "JUAN CRUZ PAZ", "4.00", "", "03/12/2026"}},
        {"OtrMovNeg", 1, "1", {"S", "0", "VENCIMIENTO", "04/12/2026", "HOSPITAL NORTE", "JUAN CRUZ PAZ"},
         {"M001|SUMINISTRO M001|TAB|500 MG|L3|31/01/2028|3|1|3"}, "3.00",
         {"1", "1", "S", "0", "VENCIMIENTO", "HOSPITAL NORTE", "JUAN CRUZ PAZ", "3.00", "", "04/12/2026"}},
        {"OtrMvbDis", 7, "7", {"S", "0", "07/12/2026", "EMERGENCIAS", "JUAN CRUZ PAZ"},
         {"M001|SUMINISTRO M001|TAB|500 MG|L1|31/03/2027|6|2|12", "M002|SUMINISTRO M002|TAB|500 MG|L1|31/03/2027|4|2|8"},
         "20.00", {"7", "7", "S", "0", "EMERGENCIAS", "JUAN CRUZ PAZ", "07/12/2026", "20.00", "DONACION UNICEF", ""}},
        {"OtrMvbFra", 30, "CI-3", {"S", "0", "07/12/2026", "PEDIATRIA", "MARIA LUNA "},
         {"M002|SUMINISTRO M002|TAB|500 MG|L1|31/03/2027|5|2|10"}, "10.00",
         {"CI-3", "30", "S", "0", "PEDIATRIA", "MARIA LUNA ", "07/12/2026", "10.00", "", ""}},
        {"OtrMvbNeg", 2, "2", {"S", "0", "DETERIORO", "07/12/2026", "PEDIATRIA", "JUAN CRUZ PAZ"},
         {"M002|SUMINISTRO M002|TAB|500 MG|L1|31/03/2027|1|2|2"}, "2.00",
         {"2", "2", "S", "0", "DETERIORO", "PEDIATRIA", "JUAN CRUZ PAZ", "2.00", "", "07/12/2026"}},
    };
    for (const Caso& c : casos) {
        // Tags any failure inside this iteration with the kind's name, since every kind runs the
        // same assertions.
        SCOPED_TRACE(c.tipo);
        const DisenoMovimientoVista* d = BuscarMovimientoVista(QString::fromLatin1(c.tipo));
        ASSERT_NE(d, nullptr);
        const CabeceraMovimiento cab = LeerCabeceraMovimiento(Db(), *d, c.id);
        EXPECT_TRUE(cab.existe);
        EXPECT_EQ(cab.documento, c.documento);
        EXPECT_EQ(cab.valores, c.valores);
        // Every header value must have its label, so a kind with a value but no label fails here.
        EXPECT_EQ(cab.valores.size(), d->etiquetas.size());
        const FilasLista lineas = LeerLineasMovimiento(Db(), *d, c.id);
        EXPECT_EQ(Unidas(lineas), c.lineas);
        // Sums the cell at index 8, the ninth and last of each line: for OtrMovEnt, 10 + 20 + 14
        // gives "44.00".
        const QString total = TotalFormateado(lineas, 8);
        EXPECT_EQ(total, c.total);
        // The id goes in as text alongside what the header read. The header's observation reaches
        // the printout only in ranura 9, as "DONACION UNICEF" does for OtrMovEnt and OtrMvbDis.
        const auto p = ParametrosImpresionMovimiento(*d, QString::number(c.id), cab.documento, cab.valores, total, cab.observacion);
        // The first print parameter is left out, so ranuras[0] is compared with p[1].
        EXPECT_EQ(QStringList(p.begin() + 1, p.end()), c.ranuras);
    }
    // An unknown kind name yields nullptr. An id with no header row reads as not existing and
    // gives no lines, rather than failing.
    EXPECT_EQ(BuscarMovimientoVista(QStringLiteral("OtrMovXxx")), nullptr);
    EXPECT_FALSE(LeerCabeceraMovimiento(Db(), *BuscarMovimientoVista(QStringLiteral("OtrMovEnt")), 77).existe);
    EXPECT_TRUE(LeerLineasMovimiento(Db(), *BuscarMovimientoVista(QStringLiteral("OtrMovEnt")), 77).empty());
}

TEST_F(MovimientoVista, ElTotalLlevaSeparadorDeMilesDesdeMil) {
    const auto total = [](std::initializer_list<const char*> valores) {
        FilasLista f;
        // Each fake row has nine cells with the amount at index 8, the column the total is told to
        // read.
        for (const char* v : valores) f.push_back({"", "", "", "", "", "", "", "", QString::fromLatin1(v)});
        return TotalFormateado(f, 8);
    };
    EXPECT_EQ(total({"999"}), "999.00");
    // 1000 + 500 = 1500 gets a comma thousands separator. 999 gets none, 37.5 is padded to two
    // decimals, and no rows at all give "0.00".
    EXPECT_EQ(total({"1000", "500"}), "1,500.00");
    EXPECT_EQ(total({"37.5"}), "37.50");
    EXPECT_EQ(total({}), "0.00");
}

// ---- the prescription/receipt viewer

class RecetarioVistaDatos : public ReferenciaBase<ListasDatos> {};

// Extends outflow 10 of the reference data with an observation, a second diagnosis and a second
// service, so every field of the viewer is filled.
TEST_F(RecetarioVistaDatos, MuestraElDocumentoSusPersonasAtencionesYSuministros) {
    Db().Insertar("TblObservaciones", {{"ObsId", 6}, {"ObsTxt", "URGENTE"}});
    // Pointing the outflow at observation 6 is what makes r.observacion read "URGENTE".
    Db().Ejecutar("UPDATE TblSalidas SET ObsId = 6 WHERE SalId = 10");
    Db().Insertar("TblRelSalDia", {{"SalId", 10}, {"DiaId", 21}, {"RelNue", 0}, {"RelRep", 1}, {"RelNro", 2}});
    Db().Insertar("TblDiagnosticos", {{"DiaId", 23}, {"DiaCod", "B00"}, {"DiaNom", "ASMA"}, {"FinId", 1}, {"PrgId", 0}, {"DiaAct", 1}});
    // Of the two diagnoses linked here, only B00, inserted with FinId 1 and PrgId 0, appears among
    // the attentions below.
    Db().Insertar("TblRelSalDia", {{"SalId", 10}, {"DiaId", 23}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}});
    // Service 12, linked as a repeat with number 2, becomes the row "C02|CONTROL
    // PRENATAL|0|1|2|0": the new flag, the repeat flag, then the number.
    Db().Insertar("TblRelSalPre", {{"SalId", 10}, {"PreId", 12}, {"RelNue", 0}, {"RelRep", 1}, {"RelNro", 2}});
    const RecetarioVista r = LeerRecetarioVista(Db(), 10);
    ASSERT_TRUE(r.existe);
    EXPECT_EQ(r.numero, "AMB-15");
    EXPECT_EQ(r.documento, "R-15");
    EXPECT_EQ(r.fuente, "S");
    EXPECT_EQ(r.programa, "0");
    EXPECT_EQ(r.registro, "06/12/2026");
    EXPECT_EQ(r.atencion, "05/12/2026");
    EXPECT_EQ(r.observacion, "URGENTE");
    // The patient line joins the name, the birth date, the age in years, months and days, and the
    // sex in parentheses.
    EXPECT_EQ(r.paciente, "ANA PEREZ LOPEZ, 01/01/1990, 36a. 11m. 4d. (F)");
    EXPECT_EQ(r.identidad, "555");
    EXPECT_EQ(r.prescriptor, "LUIS ROCA VACA");
    EXPECT_EQ(r.dispensador, "EVA MITA SOLA");
    // Services by name, then the diagnoses of the document's source and programme only.
    EXPECT_EQ(Unidas(LeerAtencionesRecetario(Db(), 10, r.finId, r.prgId)),
              (QStringList{"C01|CONSULTA EXTERNA|1|0|1|0", "C02|CONTROL PRENATAL|0|1|2|0", "B00|ASMA|1|0|1|0"}));
    const FilasLista suministros = LeerSuministrosRecetario(Db(), 10);
    EXPECT_EQ(Unidas(suministros), QStringList{"M001|SUMINISTRO M001, TAB, 500 MG|L3|31/01/2028|0|2|1.5|3.00"});
    // Here the total reads index 7, the last cell of a supply row, so the single row's "3.00" is
    // the whole total.
    EXPECT_EQ(TotalFormateado(suministros, 7), "3.00");
    // The print lines turn the new and repeat flags into the word NUEVO or REPETIDO and leave the
    // last cell empty.
    EXPECT_EQ(Unidas(LineasImpresionAtenciones(LeerAtencionesRecetario(Db(), 10, r.finId, r.prgId))),
              (QStringList{"C01|CONSULTA EXTERNA|NUEVO|1|", "C02|CONTROL PRENATAL|REPETIDO|2|", "B00|ASMA|NUEVO|1|"}));
    // Another kind of outflow shows no R/R number; an incomplete patient says so.
    Db().Ejecutar("UPDATE TblSalidas SET SalRre = 6 WHERE SalId = 13");
    const RecetarioVista otro = LeerRecetarioVista(Db(), 13);
    EXPECT_EQ(otro.numero, QString());
    EXPECT_EQ(otro.programa, "SAFCI");
    EXPECT_EQ(otro.pacienteCompleto, 0);
    EXPECT_EQ(otro.observacion, QString());  // observation "0"
    // A missing outflow id reads as not existing.
    EXPECT_FALSE(LeerRecetarioVista(Db(), 99).existe);
}

// ---- the consumption history

class ConsumoHistoricoDatos : public ReferenciaBase<ListasDatos> {
protected:
    // A quarterly order of a year and quarter with the supply's line (S, P, V months 1-3).
    void Cpt(int cptId, int gesId, int trimestre, int selId, std::array<int, 3> s, std::array<int, 3> p = {},
             std::array<int, 3> v = {}) {
        // The order header is inserted only on the first call for a cptId, so several supplies can
        // share one order, as cptId 5 does below.
        if (!Db().Escalar("SELECT 1 FROM TblCPTs WHERE CPTId = ?", {cptId}).isValid())
            Db().Insertar("TblCPTs", {{"CPTId", cptId}, {"CPTNro", trimestre}, {"CPTTri", "T"}, {"GesId", gesId}});
        // selId 0 saves only the header: a quarter that exists but has no line for any supply.
        if (selId == 0) return;
        Db().Insertar("TblCPT", {{"CPTId", cptId}, {"SelId", selId}, {"CPTCS1", s[0]}, {"CPTCS2", s[1]}, {"CPTCS3", s[2]},
                                 {"CPTCP1", p[0]}, {"CPTCP2", p[1]}, {"CPTCP3", p[2]}, {"CPTCV1", v[0]}, {"CPTCV2", v[1]},
                                 {"CPTCV3", v[2]}});
    }
    // Copies the twelve monthly values into a vector so one EXPECT_EQ can compare them.
    std::vector<int> Valores(int selId, int fin, int prg = 0) {
        const ConsumoHistorico c = LeerConsumoHistorico(Db(), selId, fin, prg);
        return std::vector<int>(c.valores.begin(), c.valores.end());
    }
};

TEST_F(ConsumoHistoricoDatos, CuatroTrimestresHastaElUltimoGuardadoCadaUnoEnSuLugar) {
    // With no saved order, all twelve months are 0.
    EXPECT_EQ(Valores(1, 0), std::vector<int>(12, 0));  // no order saved
    Cpt(1, 1, 2, 1, {1, 2, 3});        // 2025 Q2: the fifth quarter back, out
    Cpt(2, 1, 4, 1, {7, 8, 9});        // 2025 Q4
    Cpt(3, 2, 1, 0, {});               // 2026 Q1 saved, without the supply: 0
    Cpt(4, 2, 2, 1, {10, 11, 12}, {100, 0, 0});
    Cpt(5, 2, 3, 1, {4, 5, 6}, {1, 1, 1}, {2, 2, 2});  // 2026 Q3: the newest
    Cpt(5, 2, 3, 2, {50, 0, 0});
    // Source 1 reads the S columns only. The window is the four quarters ending at the newest
    // saved one, newest first, with each quarter's months reversed. So 2026 Q3 gives 6, 5, 4; Q2
    // gives 12, 11, 10; Q1, saved without the supply, gives 0, 0, 0; and 2025 Q4 gives 9, 8, 7.
    EXPECT_EQ(Valores(1, 1), (std::vector<int>{6, 5, 4, 12, 11, 10, 0, 0, 0, 9, 8, 7}));
    // Source 0 adds S, P and V month by month: Q3 month 3 is 6 + 1 + 2 = 9, and Q2 month 1 is 10 +
    // 100 = 110.
    EXPECT_EQ(Valores(1, 0), (std::vector<int>{9, 8, 7, 12, 11, 110, 0, 0, 0, 9, 8, 7}));
    // Source 2 reads the P columns and source 3 the V columns.
    EXPECT_EQ(Valores(1, 2), (std::vector<int>{1, 1, 1, 0, 0, 100, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Valores(1, 3), (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The maximum is the largest of the twelve values, 110 here; a supply with no lines gives 0.
    EXPECT_EQ(LeerConsumoHistorico(Db(), 1, 0, 0).maximo, 110);
    EXPECT_EQ(LeerConsumoHistorico(Db(), 3, 0, 0).maximo, 0);
    // A newer quarter without the supply's line moves the window and leaves its months at 0.
    Cpt(6, 2, 4, 2, {1, 1, 1});
    // 2026 Q4 now opens the window with zeros for supply 1, and 2025 Q4 drops off the end.
    EXPECT_EQ(Valores(1, 1), (std::vector<int>{0, 0, 0, 6, 5, 4, 12, 11, 10, 0, 0, 0}));
}

// A programme reads its values from the TblCPPs/TblCPP orders with its PrgId, using the CPPCP
// columns.
TEST_F(ConsumoHistoricoDatos, UnProgramaLeeSuParteDelPedido) {
    Db().Insertar("TblCPPs", {{"CPPId", 1}, {"PrgId", 3}, {"CPPNro", 3}, {"CPPTri", "T"}, {"GesId", 2}});
    Db().Insertar("TblCPP", {{"CPPId", 1}, {"SelId", 1}, {"CPPCP1", 20}, {"CPPCP2", 30}, {"CPPCP3", 40}});
    Db().Insertar("TblCPPs", {{"CPPId", 2}, {"PrgId", 4}, {"CPPNro", 4}, {"CPPTri", "T"}, {"GesId", 2}});
    // Programme 3's window ends at its own Q3 order, so its values start at the first slot even
    // though programme 4 has a newer quarter: 40, 30, 20 in reverse month order.
    EXPECT_EQ(Valores(1, 2, 3), (std::vector<int>{40, 30, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Programme 4's order has no line for the supply, so all months are 0.
    EXPECT_EQ(Valores(1, 2, 4), std::vector<int>(12, 0));
}

TEST_F(ConsumoHistoricoDatos, LaEscalaRedondeaLaMitadAlPar) {
    // A maximum of 10 is not drawn; 11 is.
    EXPECT_FALSE(DibujaConsumoHistorico(10));
    EXPECT_TRUE(DibujaConsumoHistorico(11));
    // The step matches the maximum over ten rounded half to even: 11 gives 1.1 → 1, 15 gives 1.5 →
    // 2, 25 gives 2.5 → 2, and 47 gives 4.7 → 5.
    EXPECT_EQ(PasoConsumoHistorico(11), 1);
    EXPECT_EQ(PasoConsumoHistorico(15), 2);
    EXPECT_EQ(PasoConsumoHistorico(25), 2);
    EXPECT_EQ(PasoConsumoHistorico(47), 5);
}

} // namespace
} // namespace pluva::prueba
