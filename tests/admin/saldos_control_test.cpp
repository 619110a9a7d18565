// Balance controls: the capture list from the ledger, the running sums, the save in one
// transaction (kind 1 once, counts of nine digits), the saved controls' list with its
// searches and deletion, the print view's lines and summary (the worked example, a line
// without system balance), and the windows that capture, list and show a control.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/FrmAdmHerSal.h"
#include "admin/FrmAdmRe1.h"
#include "admin/FrmAdmRep.h"
#include "admin/registro.h"
#include "admin/saldos_control.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "support/rechazos_prueba.h"
#include "support/reportes_prueba.h"

namespace pluva::prueba {
namespace {

// The one date used for every ledger move and every new control in this file; a saved control
// stores it as "2026-12-14" and lists it as "14/12/2026".
const QDate kDia(2026, 12, 14);

// The refusal `f` throws (nothing when it goes through).
template <class F>
Veredicto Rehusa(F&& f) {
    // Only a Rechazo is caught and handed back as the verdict. Any other exception, such as the
    // ErrorBaseDatos from a failing statement, leaves the call, so a test that expects a database
    // failure must not use this.
    try {
        f();
    } catch (const Rechazo& r) {
        return r;
    }
    // A call that returns normally yields an empty verdict, which the tests check with
    // has_value().
    return std::nullopt;
}

// Finds the first top-level FrmAdmRe1, or null when none is open. The capture window opens the
// print view on F5 without the test's Abrir, so this is how the test reaches it; the test then
// deletes it itself.
FrmAdmRe1* VistaAbierta() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<FrmAdmRe1*>(w)) return v;
    return nullptr;
}

// Every test gets the report fixture's database and dialog stubs, plus the administration windows
// registered so that Abrir can find them by key.
class Saldos : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasAdministracion();
    }
    // A lot named "L<id>" that expires on 2028-01-31, with its unit cost given as text so that "3"
    // and "2.00" both reach the database as typed.
    void Lote(int lotId, const QString& costo) { InsertarLote(Db(), lotId, QStringLiteral("L%1").arg(lotId), QDate(2028, 1, 31), costo); }
    // Only the id and first name vary. The fixed surnames 'R' and 'S' are why the list shows "LUIS
    // R S".
    void Representante(int repId, const QString& nombre) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, "
                                     "PrfId, CarId, RepSts, RepAct) VALUES (?, ?, 'R', 'S', '0', '0', '0', '0', 0, 0, 1, 1)"),
                      {repId, nombre});
    }
    void Dispensador(int dsrId, const QString& nombre) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, DsrCel, DsrCor, "
                                     "PrfId, CarId, DsrSts, DsrAct) VALUES (?, ?, 'D', 'E', '0', '0', '0', '0', 0, 0, 1, 1)"),
                      {dsrId, nombre});
    }
    // A saved control with lines {selId, system, count, cost}.
    void ControlGuardado(int salId, int tipo, int dsrId, int repId, const QDate& fecha,
                 const std::vector<std::tuple<int, int, int, QString>>& lineas = {}) {
        // The header always gets the kind's catalogue name and the observation '0', which the list
        // and the view show as "0".
        Db().Ejecutar(QStringLiteral("INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) "
                                     "VALUES (?, ?, ?, ?, ?, ?, '0')"),
                      {salId, tipo, NombreTipoControl(tipo), dsrId, repId, fecha});
        // Each tuple becomes one line row in the given order. The cost goes in as text, the
        // balances as integers.
        for (const auto& [sel, sis, fis, cos] : lineas)
            Db().Ejecutar(QStringLiteral("INSERT INTO TblSaldo (SalId, SelId, SalSis, SalFis, SalCos) VALUES (?, ?, ?, ?, ?)"),
                          {salId, sel, sis, fis, cos});
    }
    // The table name is pasted into the SQL, so it is only given fixed literals.
    int Contar(const char* tabla) {
        return Db().Escalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tabla)).toInt();
    }
    // Reads the first `columnas` columns of each row as text, so numbers compare as the query
    // formats them.
    FilasLista Filas(const Sentencia& s, int columnas) {
        FilasLista filas;
        Consulta q = Db().Consultar(s.sql, s.parametros);
        while (q.Siguiente()) {
            QStringList f;
            for (int i = 0; i < columnas; ++i) f << q.Texto(i);
            filas.push_back(f);
        }
        return filas;
    }
    // A control that has not been saved yet, for dispenser 4. Kind 3 gets representative 0, which
    // the windows show as "No necesita" or "Sin Representante Definido". Every other kind gets
    // representative 1.
    ControlSaldos Nuevo(int tipo, std::vector<LineaControl> lineas = {}) {
        ControlSaldos c;
        c.tipo = tipo;
        c.nombre = NombreTipoControl(tipo);
        c.dsrId = 4;
        c.repId = tipo == 3 ? 0 : 1;
        c.fecha = kDia;
        c.lineas = std::move(lineas);
        return c;
    }
};

// ---------------------------------------------------------------- the capture list

TEST_F(Saldos, LaListaDeCapturaSumaElLibroYPromediaElCostoDeLosLotes) {
    // Suministro's extra arguments pick the kind and the active flag. Supply 5 is inactive and
    // supply 6 is kind 4.
    Suministro(1);            // 5 + 3 - 2 over two lots (costs 2.00 and 3.00, three rows)
    Suministro(2);            // moved to 0: listed
    Suministro(3);            // negative balance
    Suministro(4);            // never moved: not listed
    Suministro(5, 1, 0);      // inactive: not listed
    Suministro(6, 4);         // a non-essential kind comes after the essential ones
    Lote(1, QStringLiteral("2.00"));
    Lote(2, QStringLiteral("3"));
    Mov(1, 5, 0, 0, 0, kDia, 1, 0, 1, 1);
    Mov(1, 0, 3, 0, 0, kDia, 2, 0, 1, 2);
    Mov(1, 0, 0, 2, 0, kDia, 1, 0, 1, 2);
    Mov(2, 4, 0, 0, 0, kDia);
    Mov(2, 0, 0, 0, 4, kDia);
    Mov(3, 0, 0, 6, 0, kDia);
    Mov(5, 9, 0, 0, 0, kDia);
    Mov(6, 7, 0, 0, 0, kDia, 1, 0, 1, 99);  // its lot row is missing: the balance still counts it
    // Expected order: the essential supplies 1, 2 and 3, then supply 6. Supply 4 has no ledger row
    // and supply 5 is inactive, so only four rows come back.
    const FilasLista f = Filas(ConsultaSuministrosControl(), kColumnasSuministrosControl);
    ASSERT_EQ(f.size(), 4u);
    // The columns are the id, four catalogue texts, the average cost and the balance. The average
    // is taken over movement rows, not distinct lots: (2.00 + 3.00 + 3.00) / 3 = 2.666…, shown as
    // 2.67. The balance is 5 + 3 - 2 = 6.
    EXPECT_EQ(f[0], (QStringList{"1", "C1", "N001", "TAB", "500 MG", "2.67", "6"}));
    EXPECT_EQ(f[1].value(6), "0");
    EXPECT_EQ(f[2].value(6), "-6");
    // Supply 6's only row points at lot 99, which has no price. Its cost therefore shows as 0.00
    // while its 7 units still count.
    EXPECT_EQ(f[3], (QStringList{"6", "C6", "N006", "TAB", "500 MG", "0.00", "7"}));
}

// Each row is {system balance, counted, unit cost}. Its value is (counted - balance) × cost. The
// positive values add to positivos, and the magnitudes of the negative ones add to negativos. The
// total is positivos minus negativos.
TEST_F(Saldos, LasSumasDeLaCapturaValoranExcedentesYFaltantes) {
    struct Caso {
        std::vector<ConteoControl> filas;
        int contados;
        const char* positivos;
        const char* negativos;
        const char* total;
    };
    // When nothing adds up, positivos and negativos read "0", but the total always has two
    // decimals ("0.00"). Negativos is unsigned: in the shortage case 4 - 10 = -6, and -6 × 1.25
    // gives "7.50", while the total is "-7.50". In case three, 0 - (-2) = 2, and 2 × 1.50 = 3.00.
    // In case five the empty count is skipped, so only 2 - 1 = 1 at 0.333 is counted, rounding to
    // 0.33.
    const Caso casos[] = {
        {{{"0", "3", "2.50"}}, 1, "7.50", "0", "7.50"},             // balance 0 counted 3
        {{{"0", "0", "2.50"}}, 1, "0", "0", "0.00"},                // equal: nothing
        {{{"-2", "0", "1.50"}}, 1, "3.00", "0", "3.00"},            // negative balance counted 0: excess
        {{{"10", "4", "1.25"}}, 1, "0", "7.50", "-7.50"},           // shortage
        {{{"10", "", "1.25"}, {"1", "2", "0.333"}}, 1, "0.33", "0", "0.33"},  // an empty count is not counted
        {{{"0", "1", "0.005"}, {"0", "1", "0.005"}}, 2, "0.02", "0", "0.02"},  // each sum rounded first
    };
    // In the last case each row is rounded before adding: 0.005 becomes 0.01, twice, for 0.02.
    // Rounding only the sum would give 0.01.
    for (const Caso& c : casos) {
        const TotalesControl t = CalcularTotalesControl(c.filas);
        EXPECT_EQ(t.contados, c.contados);
        EXPECT_EQ(t.positivos, c.positivos);
        EXPECT_EQ(t.negativos, c.negativos);
        EXPECT_EQ(t.total, c.total);
    }
}

// ---------------------------------------------------------------- the save

TEST_F(Saldos, ElControlSeGuardaEntero) {
    // A control with id 1 already exists, so the new one must take the next id, 2.
    ControlGuardado(1, 3, 4, 0, kDia);
    // The lines include a negative system balance and a nine-digit count, the largest count the
    // save accepts.
    const int id = GuardarControlSaldos(Db(), Nuevo(2, {{7, "-3", "0", "1.50"}, {8, "10", "123456789", "0.00"}}));
    EXPECT_EQ(id, 2);
    Consulta q = Db().Consultar(QStringLiteral("SELECT SalTip, SalNom, DsrId, RepId, SalFch, SalObs FROM TblSaldos WHERE SalId = 2"));
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Entero(0), 2);
    EXPECT_EQ(q.Texto(1), NombreTipoControl(2));
    EXPECT_EQ(q.Entero(2), 4);
    EXPECT_EQ(q.Entero(3), 1);
    // The date is stored as ISO text, not as it is shown.
    EXPECT_EQ(q.Texto(4), "2026-12-14");
    EXPECT_EQ(q.Texto(5), "0");  // no observation typed
    const FilasLista lineas = Filas({QStringLiteral("SELECT SelId, SalSis, SalFis, SalCos FROM TblSaldo WHERE SalId = 2 ORDER BY rowid"), {}}, 4);
    // The lines are stored in the order given, with their text values unchanged, "1.50" and "0.00"
    // included.
    EXPECT_EQ(lineas, (FilasLista{{"7", "-3", "0", "1.50"}, {"8", "10", "123456789", "0.00"}}));
    // Nothing else moves: no ledger row, no stage row, no stamp.
    EXPECT_EQ(Contar("TblMovimiento"), 0);
}

TEST_F(Saldos, UnControlRehusadoNoEscribeNada) {
    // This kind-1 control makes any second kind-1 control a duplicate.
    ControlGuardado(1, 1, 4, 1, kDia);
    struct Caso {
        ControlSaldos control;
        const char* mensaje;
    };
    const QString conteo = QStringLiteral("No se puede guardar el control de saldos: un saldo físico debe ser un número entero "
                                          "de hasta 9 dígitos.");
    // The first case is refused as a duplicate, with the kind's name in the message. The other
    // four are refused with the count message: ten digits, a negative count, an empty count, and a
    // cost written with a comma.
    const Caso casos[] = {
        {Nuevo(1), "El control de saldos (Regularización de punto de partida (Por única vez)) ya se encuentra registrado."},
        {Nuevo(3, {{1, "5", "1234567890", "1.00"}}), nullptr},  // ten digits
        {Nuevo(3, {{1, "5", "-1", "1.00"}}), nullptr},
        {Nuevo(3, {{1, "5", "", "1.00"}}), nullptr},
        {Nuevo(3, {{1, "5", "4", "1,00"}}), nullptr},
    };
    for (const Caso& c : casos) {
        const Veredicto v = Rehusa([&] { GuardarControlSaldos(Db(), c.control); });
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->Mensaje(), c.mensaje ? QString::fromUtf8(c.mensaje) : conteo);
        // After every refusal the tables still hold only the header saved before the loop, so no
        // refusal left a partial write.
        EXPECT_EQ(Contar("TblSaldos"), 1);
        EXPECT_EQ(Contar("TblSaldo"), 0);
    }
}

TEST_F(Saldos, UnFalloEntreCabeceraYLineasNoEscribeNada) {
    // The trigger lets the header and the first line in, then aborts on the second line. The save
    // fails halfway through.
    Db().Ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON TblSaldo WHEN NEW.SelId = 2 "
                                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    // The abort comes back as ErrorBaseDatos, not as a Rechazo. The empty tables afterwards show
    // that the header and the first line were rolled back with the failed line.
    EXPECT_THROW(GuardarControlSaldos(Db(), Nuevo(3, {{1, "5", "5", "1.00"}, {2, "5", "4", "1.00"}})), ErrorBaseDatos);
    EXPECT_EQ(Contar("TblSaldos"), 0);
    EXPECT_EQ(Contar("TblSaldo"), 0);
}

// ---------------------------------------------------------------- saved controls

TEST_F(Saldos, LaListaMuestraCadaControlConNombresQueFaltanVacios) {
    Responsable(QStringLiteral("CLAVE"));   // dispenser 4 "ANA PEREZ ROJAS"
    Representante(1, QStringLiteral("LUIS"));
    ControlGuardado(1, 1, 4, 1, QDate(2026, 3, 1));
    ControlGuardado(2, 3, 4, 0, QDate(2026, 11, 10));   // kind 3: the fixed row 0 as representative
    ControlGuardado(3, 2, 77, 1, QDate(2026, 12, 14));  // responsible gone
    // A null search lists every control, newest id first. Its columns are id, kind name,
    // responsible, representative, observation, shown date and kind.
    const FilasLista f = ListarControlesSaldos(Db(), nullptr);
    ASSERT_EQ(f.size(), 3u);
    // Control 3 has dispenser 77, which does not exist. Its responsible is therefore empty instead
    // of the row being dropped.
    EXPECT_EQ(f[0], (QStringList{"3", NombreTipoControl(2), "", "LUIS R S", "0", "14/12/2026", "2"}));
    EXPECT_EQ(f[1].value(2), "ANA PEREZ ROJAS");
    // With representative 0, kind 3 shows the fixed text rather than an empty cell.
    EXPECT_EQ(f[1].value(3), "Sin Representante Definido");
    EXPECT_EQ(f[2].value(0), "1");
}

TEST_F(Saldos, LasBusquedasDeLaListaSonPrefijosConValoresLigados) {
    // The names hold a quote, a % and a _. This checks that search text is bound as a value and
    // its wildcards matched literally.
    Dispensador(5, QStringLiteral("O'HARA"));
    Dispensador(6, QStringLiteral("100%"));
    Dispensador(7, QStringLiteral("1_0"));
    Dispensador(8, QStringLiteral("1000"));
    const std::pair<int, int> controles[] = {{1, 5}, {2, 6}, {10, 7}, {11, 8}, {21, 6}};
    // The dates come out as 1 → 2026-02-01, 2 → 03-02, 10 → 11-10, 11 → 12-11 and 21 → 10-21.
    for (const auto& [id, dsr] : controles) ControlGuardado(id, 3, dsr, 0, QDate(2026, id % 12 + 1, id));
    auto ids = [&](const QString& columna, const QString& texto, const QString& t1 = {}, const QString& t2 = {}) {
        BusquedaLista b;
        b.activa = true;
        b.columna = columna;
        b.texto = texto;
        b.texto1 = t1;
        b.texto2 = t2;
        QStringList r;
        for (const QStringList& f : ListarControlesSaldos(Db(), &b)) r << f.value(0);
        return r;
    };
    // Number "1" is a prefix match: it finds 1, 10 and 11 but not 21. Newest first.
    EXPECT_EQ(ids(QStringLiteral("Nº"), QStringLiteral("1")), (QStringList{"11", "10", "1"}));
    // The search text goes in texto1, not texto. The quote neither breaks the statement nor
    // matches anything but O'HARA.
    EXPECT_EQ(ids(QStringLiteral("Responsable (FIM)"), QString(), QStringLiteral("O'")), (QStringList{"1"}));
    // texto1 is matched as a prefix of the day and texto2 of the month. Days 1, 10 and 11 begin
    // with 1, and only control 11 falls in month 12.
    EXPECT_EQ(ids(QStringLiteral("Fecha"), QString(), QStringLiteral("1")), (QStringList{"11", "10", "1"}));
    EXPECT_EQ(ids(QStringLiteral("Fecha"), QString(), QString(), QStringLiteral("12")), (QStringList{"11"}));
    // The wildcards are plain text: "100%" finds only itself, "1_" only "1_0".
    EXPECT_EQ(ids(QStringLiteral("Responsable (FIM)"), QString(), QStringLiteral("100%")), (QStringList{"21", "2"}));
    // Were "_" a wildcard, "1_" would also find "1000" of control 11.
    EXPECT_EQ(ids(QStringLiteral("Responsable (FIM)"), QString(), QStringLiteral("1_")), (QStringList{"10"}));
}

TEST_F(Saldos, SoloSeEliminaUnControlPersonal) {
    // One control of each kind, each with its own lines, so the counts show whose lines were
    // removed.
    ControlGuardado(1, 1, 4, 1, kDia, {{1, 5, 5, "1.00"}});
    ControlGuardado(2, 2, 4, 1, kDia, {{1, 5, 5, "1.00"}});
    ControlGuardado(3, 3, 4, 0, kDia, {{1, 5, 5, "1.00"}, {2, 1, 1, "1.00"}});
    // Kind 1 is refused with its name in the message. Kind 2 is also refused, though its message
    // is not checked.
    const Veredicto v = Rehusa([&] { EliminarControlSaldos(Db(), 1); });
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->Mensaje(), "No se puede eliminar el control de saldos (Regularización de punto de partida (Por única vez)).");
    EXPECT_TRUE(Rehusa([&] { EliminarControlSaldos(Db(), 2); }).has_value());
    EliminarControlSaldos(Db(), 3);
    // Only kind 3's header and both its lines are gone: two headers and one line for each remain.
    EXPECT_EQ(Contar("TblSaldos"), 2);
    EXPECT_EQ(Contar("TblSaldo"), 2);
}

// ---------------------------------------------------------------- the print view's numbers

TEST_F(Saldos, ElEjemploDelResumen) {
    for (int s : {1, 2, 3, 4}) Suministro(s);
    // The lines are {supply, system, counted, cost}, covering an excess, an exact count and two
    // shortages.
    ControlGuardado(1, 1, 4, 1, kDia, {{1, 100, 110, "2.00"}, {2, 50, 45, "1.50"}, {3, 20, 20, "3.00"}, {4, 10, 8, "0.50"}});
    const FilasLista f = Filas(ConsultaLineasControl(1, nullptr), kColumnasLineasControl);
    ASSERT_EQ(f.size(), 4u);
    // The columns are the four catalogue texts, cost, system, counted, adjustment (counted -
    // system), total cost (adjustment × cost) and percentage error (adjustment / system × 100).
    // For C1: 110 - 100 = 10, 10 × 2.00 = 20.00 and 10 / 100 = 10.00 %.
    EXPECT_EQ(f[0], (QStringList{"C1", "N001", "TAB", "500 MG", "2.00", "100", "110", "10", "20.00", "10.00"}));
    // Here the rows come out with adjustments 10, 0, -2 and -5. The zero line is supply 3 (20
    // counted of 20).
    EXPECT_EQ(f[1].value(7), "0");
    EXPECT_EQ(f[1].value(8), "0.00");
    EXPECT_EQ(f[1].value(9), "0.00");
    // Supply 4: 8 - 10 = -2, -2 × 0.50 = -1.00 and -2 / 10 = -20 %. Supply 2 follows with -5,
    // -7.50 and -10 %.
    EXPECT_EQ(f[2].mid(7), (QStringList{"-2", "-1.00", "-20.00"}));
    EXPECT_EQ(f[3].mid(7), (QStringList{"-5", "-7.50", "-10.00"}));
    std::vector<LineaResumen> lineas;
    // The summary takes the system balance, counted, cost, adjustment and percentage columns of
    // each shown row.
    for (const QStringList& l : f) lineas.push_back({l[5], l[6], l[4], l[7], l[9]});
    // The percentages are averaged over all four lines, the zero line included. That gives P = 10
    // / 4 = 2.50 and N = (-10 - 20) / 4 = -7.50, with the total as P - N = 10. The adjustment
    // counts leave out the zero line. The costs add to 20.00 and 1.00 + 7.50 = 8.50, for a total
    // of 11.5. Neither total is given two decimals.
    const ResumenControl r = CalcularResumenControl(lineas);
    EXPECT_EQ(r.error, "Positivos (2.50 %), Negativos (-7.50 %), Total (10 %)");
    EXPECT_EQ(r.ajustes, "Positivos (1 Sum.), Negativos (2 Sum.), Total (3 Sum.)");
    EXPECT_EQ(r.costo, "Positivos (20.00 Bs.), Negativos (8.50 Bs.), Total (11.5)");
}

TEST_F(Saldos, UnaLineaSinSaldoDelSistemaNoTienePorcentaje) {
    Suministro(1);
    Suministro(2);
    ControlGuardado(1, 3, 4, 0, kDia, {{1, 0, 3, "2.50"}, {2, 10, 8, "1.00"}});
    const FilasLista f = Filas(ConsultaLineasControl(1, nullptr), kColumnasLineasControl);
    ASSERT_EQ(f.size(), 2u);
    // A zero system balance leaves the percentage empty rather than dividing by zero, though 0 → 3
    // still gives an adjustment of 3 and 3 × 2.50 = 7.50.
    EXPECT_EQ(f[0].mid(7), (QStringList{"3", "7.50", ""}));
    std::vector<LineaResumen> lineas;
    for (const QStringList& l : f) lineas.push_back({l[5], l[6], l[4], l[7], l[9]});
    // The empty percentage still counts as a line: N = -20 / 2 = -10.00, and the cost total is
    // 7.50 - 2.00 = 5.5.
    const ResumenControl r = CalcularResumenControl(lineas);
    // The excess counts and is valued, its missing percentage adds nothing to P.
    EXPECT_EQ(r.error, "Positivos (0.00 %), Negativos (-10.00 %), Total (10 %)");
    EXPECT_EQ(r.ajustes, "Positivos (1 Sum.), Negativos (1 Sum.), Total (2 Sum.)");
    EXPECT_EQ(r.costo, "Positivos (7.50 Bs.), Negativos (2.00 Bs.), Total (5.5)");
}

TEST_F(Saldos, LasBusquedasDeLasLineas) {
    // Supplies 1 and 3 are of essential kinds 1 and 2, and supply 2 is of kind 4. The costs 1.50,
    // 1.55 and 11.50 share the prefix "1.5" in only two of them.
    Suministro(1, 1);
    Suministro(2, 4);
    Suministro(3, 2);
    ControlGuardado(1, 3, 4, 0, kDia, {{1, 5, 5, "1.50"}, {2, 5, 6, "1.55"}, {3, 5, 4, "11.50"}});
    auto codigos = [&](const QString& columna, const QString& texto, bool automatica, const QString& t1 = {}) {
        BusquedaLista b;
        b.activa = true;
        b.columna = columna;
        b.texto = texto;
        b.texto1 = t1;
        b.automatica = automatica;
        QStringList r;
        for (const QStringList& f : Filas(ConsultaLineasControl(1, &b), kColumnasLineasControl)) r << f.value(0);
        return r;
    };
    // A typed search compares the whole shown cost, so "1.5" matches none of them. The automatic
    // search treats it as a prefix and finds 1.50 and 1.55 but not 11.50.
    EXPECT_TRUE(codigos(QStringLiteral("Costo Promedio"), QStringLiteral("1.5"), false).isEmpty());
    EXPECT_EQ(codigos(QStringLiteral("Costo Promedio"), QStringLiteral("1.5"), true), (QStringList{"C2", "C1"}));
    EXPECT_EQ(codigos(QStringLiteral("Costo Promedio"), QStringLiteral("1.50"), false), (QStringList{"C1"}));
    EXPECT_EQ(codigos(QStringLiteral("Suministro Esencial"), QString(), false), (QStringList{"C1", "C3"}));
    EXPECT_EQ(codigos(QStringLiteral("Suministro NO Esencial"), QString(), false), (QStringList{"C2"}));
    // The % is matched as text, so no code is found.
    EXPECT_EQ(codigos(QStringLiteral("Código"), QStringLiteral("c%"), false), QStringList());
}

// ---------------------------------------------------------------- the windows

TEST_F(Saldos, LaCapturaGuardaElConteoYAbreLaVistaConF5) {
    Responsable(QStringLiteral("CLAVE"));
    Suministro(1);
    Suministro(2);
    Lote(1, QStringLiteral("2.00"));
    Mov(1, 10, 0, 0, 0, kDia);
    Mov(2, 4, 0, 0, 0, kDia);
    // The capture window starts from the ledger: supply 1 has 10 units at lot 1's cost of 2.00,
    // and supply 2 has 4.
    auto& v = Abrir<FrmAdmHerSal>(QStringLiteral("AdmHerSal"));
    Pulsar("CmdNuevo");
    // The next control number is shown, along with counted / listed supplies.
    EXPECT_EQ(Texto("TxtNro"), "1");
    EXPECT_EQ(Texto("TxtSal"), "0/2");
    auto* tipo = Control<QComboBox>("CboTip");
    // Index 2 is kind 3. A programmatic setCurrentIndex does not emit activated, so the signal is
    // sent by hand, and kind 3 needs no representative.
    tipo->setCurrentIndex(2);
    Q_EMIT tipo->activated(2);
    EXPECT_EQ(Texto("TxtRep"), "No necesita");
    v.CargarDispensador({QStringLiteral("AdmHerSal"), 4, QStringLiteral("ANA PEREZ ROJAS, 123 LP, QUIMICO"), 1});
    Grilla& g = Vfx("VfxSal");
    // A header row plus one row per listed supply.
    ASSERT_EQ(g.Rows(), 3);
    // Enter on a row opens the count entry. The count is typed there and confirmed with a second
    // Enter.
    const auto contar = [&](int fila, const QString& n) {
        g.setFocus();
        g.SetRow(fila);
        Tecla("VfxSal", Qt::Key_Return);
        Escribir("TxtRes", n);
        Tecla("TxtRes", Qt::Key_Return);
    };
    contar(1, QStringLiteral("7"));
    EXPECT_EQ(Texto("TxtSal"), "1/2");
    // 7 counted against 10 at 2.00 gives a shortage of 3 × 2.00 = 6.00.
    EXPECT_EQ(Texto("TxtNeg"), "6.00");
    // A "yes" is queued for the confirmation, but the save is refused because supply 2 has no
    // count yet.
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), "No se puede guardar el control de saldos sin antes registrar todos los saldos físicos.");
    EXPECT_EQ(Contar("TblSaldos"), 0);
    // Drops any queued answer left over from the refused attempt before the real save.
    dialogos->respuestas.clear();
    contar(2, QStringLiteral("4"));
    EXPECT_EQ(Texto("TxtSal"), "2/2");
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), "El control de saldos se guardó correctamente.");
    EXPECT_EQ(Filas({QStringLiteral("SELECT SelId, SalSis, SalFis, SalCos FROM TblSaldo ORDER BY rowid"), {}}, 4),
              (FilasLista{{"1", "10", "7", "2.00"}, {"2", "4", "4", "2.00"}}));
    // Kind 3 is saved with representative 0.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT RepId FROM TblSaldos")).toInt(), 0);
    // F5 on "&Cancelar" shows the saved control at once.
    Tecla("CmdCancelar", Qt::Key_F5);
    auto* vista = VistaAbierta();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->NumeroControl(), 1);
    // A view opened straight from the capture window reports Directo as true. One opened from the
    // list reports false.
    EXPECT_TRUE(vista->Directo());
    const Grilla* cab = vista->findChild<Grilla*>(QStringLiteral("VfxCab"));
    ASSERT_NE(cab, nullptr);
    EXPECT_EQ(cab->TextMatrix(2, 1), "No necesita");
    // Only the one shortage was counted. The exact count of supply 2 adds to neither side.
    EXPECT_EQ(cab->TextMatrix(5, 1), "Positivos (0 Sum.), Negativos (1 Sum.), Total (1 Sum.)");
    // Nothing else owns this window, so the test frees it.
    delete vista;
}

TEST_F(Saldos, UnSegundoControlDeTipoUnoSeRehusaAlElegirlo) {
    // An existing kind-1 control means kind 1 may not be chosen again.
    ControlGuardado(1, 1, 4, 1, QDate(2025, 6, 1));
    Suministro(1);
    Mov(1, 1, 0, 0, 0, kDia);
    Abrir(QStringLiteral("AdmHerSal"));
    Pulsar("CmdNuevo");
    auto* tipo = Control<QComboBox>("CboTip");
    // Index 0 is kind 1. The signal is emitted by hand, as in the capture test.
    tipo->setCurrentIndex(0);
    Q_EMIT tipo->activated(0);
    EXPECT_EQ(dialogos->Ultimo(),
              "El control de saldos (Regularización de punto de partida (Por única vez)) ya se encuentra registrado.");
    // The refusal clears the choice, and the responsible button stays off until a valid kind is
    // chosen.
    EXPECT_EQ(tipo->currentIndex(), -1);
    EXPECT_FALSE(Control("CmdResponsable")->isEnabled());
}

TEST_F(Saldos, LaVistaImprimeUnaLineaSinSaldoDelSistema) {
    Suministro(1);
    Suministro(2);
    ControlGuardado(1, 3, 4, 0, kDia, {{1, 0, 3, "2.50"}, {2, 10, 8, "1.00"}});
    auto& v = Abrir<FrmAdmRe1>(QStringLiteral("AdmRepSal"));
    // The row passed is the one the list would hand over: id, name, responsible, representative,
    // observation, shown date and kind.
    v.CargarControlSaldos({1, NombreTipoControl(3), QStringLiteral("ANA"), QStringLiteral("No necesita"), QString(),
                           QStringLiteral("14/12/2026"), 3});
    // The total is 7.50 - 2.00 = 5.50, shown with two decimals here, unlike the summary's "5.5".
    EXPECT_EQ(Texto("TxtTot"), "5.50");
    Grilla& lineas = Vfx("VfxRep");
    ASSERT_EQ(lineas.Rows(), 3);
    EXPECT_EQ(lineas.TextMatrix(1, 9), "");
    Pulsar("CmdImprimir");
    const auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    bool hallada = false;
    // In the printed book the data starts at row 12, and each column sits one to the right of its
    // grid column. The grid's empty percentage in column 9 is therefore book column 10.
    for (int f = 12; f < 16; ++f)
        if (libro->Texto(f, 1) == QLatin1String("C1")) {
            hallada = true;
            EXPECT_EQ(libro->Texto(f, 10), "");
            EXPECT_DOUBLE_EQ(Val(libro->Texto(f, 9)), 7.5);
        }
    EXPECT_TRUE(hallada);
    // The columns are headed as the grid heads them.
    EXPECT_EQ(libro->Texto(11, 1), "Código");
    EXPECT_EQ(libro->Texto(11, 10), "(%) Error");
}

TEST_F(Saldos, LaListaEntregaElControlYEliminaSoloElPersonal) {
    Responsable(QStringLiteral("CLAVE"));
    Suministro(1);
    ControlGuardado(1, 1, 4, 0, QDate(2026, 1, 5), {{1, 5, 5, "1.00"}});
    ControlGuardado(2, 3, 4, 0, QDate(2026, 2, 6), {{1, 5, 6, "1.00"}});
    ControlGuardado(3, 3, 4, 0, QDate(2026, 3, 7), {{1, 5, 4, "1.00"}});
    auto& v = Abrir<FrmAdmRe1>(QStringLiteral("AdmRepSal"));
    QStringList mensajes;
    AlMostrarModal([&](QDialog& d) {
        Activar(d);
        // The list dialog is modal. The test drives it from this hook, and its return value
        // becomes the dialog's result.
        auto* g = d.findChild<Grilla*>(QStringLiteral("VfxLis"));
        EXPECT_EQ(d.windowTitle(), "Lista de Reportes (Control de Saldos (FIM/GAM))");
        // A header plus three controls, newest first: row 1 is control 3, and row 3 is control 1.
        EXPECT_EQ(g->Rows(), 4);   // newest first
        const auto suprimir = [&](int fila) {
            g->setFocus();
            g->SetRow(fila);
            QTest::keyClick(g, Qt::Key_Delete);
            mensajes << dialogos->Ultimo();
        };
        suprimir(3);   // kind 1: refused
        // With the closed-period mode set, even a kind-3 control is refused. The flag is cleared
        // before the real deletion.
        ModoGestionCerrada = true;
        suprimir(1);   // a closed period: refused
        ModoGestionCerrada = false;
        // Two "yes" answers are queued for the deletion's prompts.
        dialogos->Si().Si();
        suprimir(1);   // control 3 goes
        // Control 3 is gone from the grid, so row 1 now holds control 2, which Aceptar hands to
        // the view.
        EXPECT_EQ(g->Rows(), 3);
        g->setFocus();
        g->SetRow(1);
        d.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
        return d.result();
    });
    Pulsar("CmdNuevo");
    EXPECT_EQ(mensajes, (QStringList{"No se puede eliminar el control de saldos (Regularización de punto de partida (Por única vez)).",
                                     "No se puede eliminar el control de saldos en modo GESTIONES CERRADAS.",
                                     "El control de saldos se eliminó correctamente."}));
    // Two headers with one line each are left.
    EXPECT_EQ(Contar("TblSaldos"), 2);
    EXPECT_EQ(Contar("TblSaldo"), 2);
    // Control 2 chosen: shown with the stored observation and the catalogue's names.
    EXPECT_EQ(v.NumeroControl(), 2);
    EXPECT_FALSE(v.Directo());
    EXPECT_EQ(Texto("TxtObs"), "0");
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(1, 1), "ANA PEREZ ROJAS");
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(2, 1), "Sin Representante Definido");
    // Control 2's single line is 6 counted against 5: 1 / 5 = 20 %, averaged over one line.
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(4, 1), "Positivos (20.00 %), Negativos (0.00 %), Total (20 %)");
}

} // namespace
} // namespace pluva::prueba

namespace pluva::prueba {
namespace {

// The grid menus of the control's print view and of the administration lists only inform:
// no export line; the control's lines tell their four colours.
TEST_F(Saldos, LosMenusDeGrillaSoloInforman) {
    // The title starts as a marker, so if the grid menu is never shown the comparisons with an
    // empty title fail.
    QString titulo = QStringLiteral("(sin menú)"), leyenda;
    // The hook records only the grid menu's title and legend and chooses nothing.
    FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&,
                             const QString&) -> std::optional<EleccionMenu> {
        if (menu == QLatin1String("MnuGri")) {
            titulo = DatosMenuGrilla.titulo;
            leyenda = DatosMenuGrilla.leyenda;
        }
        return std::nullopt;
    });
    Abrir<FrmAdmRe1>(QStringLiteral("AdmRepSal"));
    // The lines grid carries the colour legend. The header grid gets no legend.
    Q_EMIT Vfx("VfxRep").MenuSolicitado(QPoint());
    EXPECT_EQ(titulo, QString());
    EXPECT_EQ(leyenda, LeyendaControlSaldos());
    Q_EMIT Vfx("VfxCab").MenuSolicitado(QPoint());
    EXPECT_EQ(titulo, QString());
    EXPECT_EQ(leyenda, QString());
    CerrarVentana();
    Abrir<FrmAdmRep>(QStringLiteral("AdmRepPrg"));
    // The marker is reset so the second window's menu must be shown to pass.
    titulo = QStringLiteral("(sin menú)");
    Q_EMIT Vfx("VfxRep").MenuSolicitado(QPoint());
    EXPECT_EQ(titulo, QString());
    CerrarVentana();
    // Removes the hook so later tests get the normal menus.
    FijarMenusEmergentes(nullptr);
}

} // namespace
} // namespace pluva::prueba
