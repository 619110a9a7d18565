// The repair of the facility database: valued costs, lot expiry and states, overflowed
// values (recomputed or listed, never a row deleted), the "none" records and the outflow
// totals, all in one transaction; the update list's colours; who may repair.
#include <QDir>
#include <QFile>

#include "admin/reparacion.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "support/reportes_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture for the repair tests, built on ReportesPrueba: small helpers read one value as text,
// count a table's rows, add a lot and set a supply's cost, and every ledger row the tests insert
// is dated `dia`.
class Reparacion : public ReportesPrueba {
protected:
    // Returns the scalar as text, so the checks compare stored text: "5.0" and "5" count as
    // different values here.
    QString Valor(const QString& sql, const QVariantList& p = {}) { return Db().Escalar(sql, p).toString(); }
    // The table name is joined into the statement as it stands, so it is only ever given fixed
    // literals.
    int Filas(const char* tabla) {
        return Db().Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabla)).toInt();
    }
    // Defaults: expiry 2027-05-31 and lot number "L", so a test only states the cost unless expiry
    // or number matter.
    void Lote(int lotId, const QString& costo, const QDate& vto = QDate(2027, 5, 31), const QString& numero = QStringLiteral("L")) {
        InsertarLote(Db(), lotId, numero, vto, costo);
    }
    void Costo(int selId, const QString& costo) {
        Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = ?1 WHERE SelId = ?2"), {costo, selId});
    }
    const QDate dia{2026, 12, 1};
};

// The valued cost of an active supply becomes the highest cost among the lots in its ledger rows,
// even when that is lower than before. For example, 4.00 with lots at 2.5 and 3.5 becomes "3.50",
// written with two decimals.
TEST_F(Reparacion, ElCostoValorizadoEsElMayorCostoDeSusLotesAunqueBaje) {
    struct Caso {
        const char* nombre;
        int selId;
        int activo;
        const char* antes;
        std::vector<std::pair<int, const char*>> lotes;  // lots in its ledger rows, with their costs
        const char* despues;
    };
    const Caso casos[] = {
        {"baja al mayor de sus lotes", 1, 1, "4.00", {{1, "2.5"}, {2, "3.5"}}, "3.50"},
        {"sube al mayor de sus lotes", 2, 1, "1", {{3, "12"}, {4, "9.75"}}, "12.00"},
        {"sin movimientos conserva su costo", 3, 1, "7", {}, "7"},
        {"inactivo no se toca", 4, 0, "1", {{5, "9"}}, "1"},
        {"igual en número no se reescribe", 5, 1, "5.0", {{6, "5"}}, "5.0"},
    };
    // Each case gets its supply and starting cost, then one lot and one ledger row per listed lot,
    // so only its own lots reach its cost.
    for (const Caso& c : casos) {
        Suministro(c.selId, 1, c.activo);
        Costo(c.selId, QString::fromLatin1(c.antes));
        for (const auto& [lotId, costo] : c.lotes) {
            Lote(lotId, QString::fromLatin1(costo));
            Mov(c.selId, 5, 0, 0, 0, dia, 1, 0, 1, lotId);
        }
    }
    // A kit-ledger lot of supply 3 does not count.
    Lote(9, QStringLiteral("40"));
    InsertarMovimientoBotiquin(Db(), {.mvbId = 1, .selId = 3, .bot = 2, .fecha = dia, .lotId = 9});
    const ResultadoReparacion r = RepararBaseDatos(Db());
    for (const Caso& c : casos)
        EXPECT_EQ(Valor(QStringLiteral("SELECT SelCos FROM TblSeleccion WHERE SelId = ?1"), {c.selId}), QString::fromLatin1(c.despues))
            << c.nombre;
    // Only rewritten costs are counted: cases 1 and 2. Case 3 has no rows, case 4 is inactive, and
    // case 5 holds "5.0", which equals 5 as a number.
    EXPECT_EQ(r.costos, 2);
}

// Each lot's expiry moves to the last day of its month, and LotAct follows the lot's ledger
// balance. For example, 5 in and 5 out gives 0, so the lot is inactive, while 3 in and 4 out gives
// -1, so it stays active. The last case lands on 29 February because 2028 is a leap year.
TEST_F(Reparacion, LotesAlFinDeSuMesYActivosSegunSuSaldo) {
    Suministro(1);
    struct Caso {
        QDate antes;
        QDate despues;
        int entra, sale;   // ledger rows of the lot (none when both 0)
        int activo;        // LotAct after the repair
    };
    const Caso casos[] = {
        {QDate(2023, 4, 3), QDate(2023, 4, 30), 5, 5, 0},
        {QDate(2023, 12, 5), QDate(2023, 12, 31), 5, 2, 1},
        {QDate(2027, 2, 10), QDate(2027, 2, 28), 3, 4, 1},   // negative: still a lot with a balance
        {QDate(2028, 2, 10), QDate(2028, 2, 29), 0, 0, 0},   // without rows it keeps its flag (0 here)
    };
    int id = 0;
    for (const Caso& c : casos) {
        // When the lot has ledger rows, it starts with the opposite of the expected flag, so a
        // pass shows the repair wrote the flag rather than leaving it.
        InsertarLote(Db(), ++id, QStringLiteral("L"), c.antes, QStringLiteral("1"), c.entra || c.sale ? 1 - c.activo : 0);
        if (c.entra) Mov(1, c.entra, 0, 0, 0, dia, 1, 0, 1, id);
        if (c.sale) Mov(1, 0, 0, c.sale, 0, dia, 1, 0, 1, id);
    }
    RepararBaseDatos(Db());
    id = 0;
    for (const Caso& c : casos) {
        ++id;
        EXPECT_EQ(Valor(QStringLiteral("SELECT LotVto FROM TblLotes WHERE LotId = ?1"), {id}), c.despues.toString(Qt::ISODate));
        EXPECT_EQ(Valor(QStringLiteral("SELECT LotAct FROM TblLotes WHERE LotId = ?1"), {id}).toInt(), c.activo) << id;
    }
}

TEST_F(Reparacion, LosValoresDesbordadosSeRecalculanOSeListanSinBorrarFilas) {
    const QString marca = kValorDesbordado;
    Suministro(1);
    Lote(1, QStringLiteral("2,5"));
    Lote(2, marca);                                   // a lot whose own cost is lost
    Lote(3, QStringLiteral("1"), QDate(2027, 5, 31), marca);
    // Ledger rows: 1 cost from its lot; 2 value from balance × cost; 3 both, the cost first;
    // 4 fifteen signs are no mark; 5 cost without a lot cost to take, value then unknown.
    for (int i = 1; i <= 5; ++i) Mov(1, 4, 0, 0, 0, dia, 1, 0, 1, i == 5 ? 2 : 1);
    // Every row gets balance 4, cost 3 and value 12 first; the marks below then replace single
    // fields.
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovSdo = 4, MovCos = '3', MovVal = '12'"));
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovCos = ?1 WHERE MovId IN (1, 3, 5)"), {marca});
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovVal = ?1 WHERE MovId IN (2, 3, 5)"), {marca});
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovCos = '###############' WHERE MovId = 4"));
    // Kit ledger: the value from the row's balance and cost.
    InsertarMovimientoBotiquin(Db(), {.mvbId = 7, .selId = 1, .bot = 5, .fecha = dia, .lotId = 1});
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimientoBot SET MvbSdo = 5, MvbCos = '2', MvbVal = ?1"), {marca});
    // Outflows: total, cost and document marked stay.
    Salida(8, dia);
    Db().Ejecutar(QStringLiteral("UPDATE TblSalidas SET SalTot = ?1, SalCos = ?1, SalDoc = ?1 WHERE SalId = 8"), {marca});
    // Row counts are taken before the repair so the checks after it can show that no row was
    // deleted.
    const int lotes = Filas("TblLotes"), movimientos = Filas("TblMovimiento"), salidas = Filas("TblSalidas");

    const ResultadoReparacion r = RepararBaseDatos(Db());

    EXPECT_EQ(Filas("TblLotes"), lotes);
    EXPECT_EQ(Filas("TblMovimiento"), movimientos);
    EXPECT_EQ(Filas("TblSalidas"), salidas);
    EXPECT_EQ(Filas("TblMovimientoBot"), 1);
    const QString ledger = QStringLiteral("SELECT MovCos || '|' || MovVal FROM TblMovimiento WHERE MovId = ?1");
    // Row 1 takes lot 1's cost "2,5" as "2.5" and keeps its value. Row 3 takes the cost first, so
    // its value is 4 × 2.5 = 10.
    EXPECT_EQ(Valor(ledger, {1}), QStringLiteral("2.5|12"));
    EXPECT_EQ(Valor(ledger, {2}), QStringLiteral("3|12"));
    EXPECT_EQ(Valor(ledger, {3}), QStringLiteral("2.5|10"));
    EXPECT_EQ(Valor(ledger, {4}), QStringLiteral("###############|12"));
    // Row 5 points at lot 2, whose own cost is marked, so neither its cost nor its value can be
    // rebuilt, and both are listed instead.
    EXPECT_EQ(Valor(ledger, {5}), marca + QLatin1Char('|') + marca);
    EXPECT_EQ(Valor(QStringLiteral("SELECT MvbVal FROM TblMovimientoBot")), QStringLiteral("10"));
    // Five values are counted, not rows: row 1's cost, row 2's value, row 3's cost and value, and
    // the kit row's value 5 × 2 = 10.
    EXPECT_EQ(r.recalculados, 5);
    // The comparison depends on order: lots come first (lot 3's LotNro before lot 2's LotCos),
    // then the outflow's three fields, then ledger row 5.
    const std::vector<ValorDesbordado> esperados = {
        {"TblLotes", 3, "LotNro"},       {"TblLotes", 2, "LotCos"},       {"TblSalidas", 8, "SalTot"},
        {"TblSalidas", 8, "SalCos"},     {"TblSalidas", 8, "SalDoc"},     {"TblMovimiento", 5, "MovCos"},
        {"TblMovimiento", 5, "MovVal"},
    };
    EXPECT_EQ(r.pendientes, esperados);
}

// Row 0 of each table is a "none" record. The repair rewrites only the columns it checks and
// recreates a missing one. Four tables count here: patients, supplies, diagnostics and the
// re-inserted receiver.
TEST_F(Reparacion, LosRegistrosCeroSeRestauran) {
    Conexion& db = Db();
    // Already right but with another value in a column the check does not look at: left alone.
    db.Ejecutar(QStringLiteral("UPDATE TblDispensadores SET DsrIde = 'OTRO' WHERE DsrId = 0"));
    // Wrong name, flag, source; one missing altogether.
    db.Ejecutar(QStringLiteral("UPDATE TblPacientes SET PacNom = 'JUAN', PacIde = 'X' WHERE PacId = 0"));
    db.Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelAct = 1 WHERE SelId = 0"));
    db.Ejecutar(QStringLiteral("UPDATE TblDiagnosticos SET FinId = 1, PrgId = 4 WHERE DiaId = 0"));
    db.Ejecutar(QStringLiteral("UPDATE TblProveedores SET ProTip = 2 WHERE ProId = 0"));   // not tested: stays
    db.Ejecutar(QStringLiteral("DELETE FROM TblReceptores WHERE RecId = 0"));

    const ResultadoReparacion r = RepararBaseDatos(db);

    EXPECT_EQ(r.registrosCero, 4);
    EXPECT_EQ(Valor(QStringLiteral("SELECT DsrIde FROM TblDispensadores WHERE DsrId = 0")), QStringLiteral("OTRO"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT PacNom || PacApe || PacApm || PacAct || PacIde FROM TblPacientes WHERE PacId = 0")),
              QStringLiteral("SinPacienteDefinido1X"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SelNom || SelFof || SelCon || SelAct FROM TblSeleccion WHERE SelId = 0")),
              QStringLiteral("SinSuministroDefinido0"));
    // FinId 1 and PrgId 4 go back to 3 and 0.
    EXPECT_EQ(Valor(QStringLiteral("SELECT FinId || '-' || PrgId FROM TblDiagnosticos WHERE DiaId = 0")), QStringLiteral("3-0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ProTip FROM TblProveedores WHERE ProId = 0")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT RecNom || RecAct || RecDir FROM TblReceptores WHERE RecId = 0")),
              QStringLiteral("Sin Receptor10"));
    // The deleted receiver was re-inserted as the table's single row, not added next to another.
    EXPECT_EQ(Filas("TblReceptores"), 1);
    // A second run finds nothing to write.
    EXPECT_EQ(RepararBaseDatos(db).registrosCero, 0);
}

// LimpiarTotal drops spaces. A comma before a dot, or one followed by exactly three digits, is a
// thousands sign. A single comma followed by one or two digits becomes the decimal point, as in
// "12,5" to "12.5". Several commas are all removed, as in "1,2,3" to "123".
TEST_F(Reparacion, TotalesDeSalidasSinEspaciosNiComasDeMiles) {
    struct Caso {
        const char* antes;
        const char* despues;
    };
    const Caso casos[] = {
        {"1 250.50", "1250.50"}, {"1,250.50", "1250.50"}, {"1,250", "1250"},     {"12 345,678.9", "12345678.9"},
        {"12,5", "12.5"},        {"1250,50", "1250.50"},  {"2.5", "2.5"},        {"1,2,3", "123"},
    };
    int id = 0;
    for (const Caso& c : casos) {
        EXPECT_EQ(LimpiarTotal(QString::fromLatin1(c.antes)), QString::fromLatin1(c.despues)) << c.antes;
        Salida(++id, dia);
        Db().Ejecutar(QStringLiteral("UPDATE TblSalidas SET SalTot = ?1 WHERE SalId = ?2"), {QString::fromLatin1(c.antes), id});
    }
    const ResultadoReparacion r = RepararBaseDatos(Db());
    id = 0;
    for (const Caso& c : casos)
        EXPECT_EQ(Valor(QStringLiteral("SELECT SalTot FROM TblSalidas WHERE SalId = ?1"), {++id}), QString::fromLatin1(c.despues));
    // Seven of the eight totals change; "2.5" is already clean and is not counted.
    EXPECT_EQ(r.totales, 7);
}

// The trigger makes the outflow update fail, and the whole repair must roll back. The cost of 9
// would otherwise become 2, and the expiry would move to 2027-05-31.
TEST_F(Reparacion, UnaFallaDejaLaBaseComoEstaba) {
    Suministro(1);
    Costo(1, QStringLiteral("9"));
    Lote(1, QStringLiteral("2"), QDate(2027, 5, 3));
    Mov(1, 5, 0, 0, 0, dia);
    Salida(1, dia);
    Db().Ejecutar(QStringLiteral("UPDATE TblSalidas SET SalTot = '1 000'"));
    // The last step fails.
    Db().Ejecutar(QStringLiteral("CREATE TRIGGER Falla BEFORE UPDATE ON TblSalidas BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    EXPECT_THROW(RepararBaseDatos(Db()), ErrorBaseDatos);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SelCos FROM TblSeleccion WHERE SelId = 1")), QStringLiteral("9"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT LotVto FROM TblLotes WHERE LotId = 1")), QStringLiteral("2027-05-03"));
    // No transaction may be left open after the exception.
    EXPECT_EQ(Db().Profundidad(), 0);
}

// The last two fields of a row set its colour. A row is red when the fourth field is later than
// the third, and red on the parameters row (id 6) wins over orange. The parameters row turns
// orange when another list's third field is later than its own, but only with `pendientes` set.
TEST_F(Reparacion, ColoresDeLaListaDeActualizaciones) {
    using F = FilaActualizacion;
    const F parametros{6, "Parámetros", "2026-01-10", "2026-01-10"};
    const F parametrosViejos{6, "Parámetros", "2026-01-10", "2026-03-01"};
    const F posterior{2, "Medicamentos", "2026-02-01", "2026-02-01"};
    const F anterior{3, "Insumos", "2025-12-01", "2025-12-01"};
    const F desactualizada{4, "Reactivos", "2025-12-01", "2026-01-05"};
    struct Caso {
        const char* nombre;
        std::vector<F> filas;
        bool pendientes;
        std::vector<ColorVB> colores;
    };
    const Caso casos[] = {
        {"todo al día", {parametros, anterior}, true, {ColorBlanco, ColorBlanco}},
        {"una lista instalada después de los parámetros", {parametros, posterior, anterior}, true,
         {ColorNaranja, ColorBlanco, ColorBlanco}},
        {"sin la regla naranja (tras actualizar la base)", {parametros, posterior}, false, {ColorBlanco, ColorBlanco}},
        {"el rojo gana al naranja", {parametrosViejos, posterior}, true, {ColorRojo, ColorBlanco}},
        {"una lista roja no pinta los parámetros", {parametros, desactualizada}, true, {ColorBlanco, ColorRojo}},
        {"sin fila de parámetros no hay naranja", {posterior, desactualizada}, true, {ColorBlanco, ColorRojo}},
    };
    for (const Caso& c : casos) EXPECT_EQ(ColoresActualizaciones(c.filas, c.pendientes), c.colores) << c.nombre;
}

// Parameters (id 6) come first, then the other lists by date, newest first: id 7 (2026-05-01)
// before id 2 (2026-03-01).
TEST_F(Reparacion, LaListaEmpiezaPorLosParametros) {
    Db().Ejecutar(QStringLiteral("UPDATE TblActualizaciones SET ActFch = '2026-03-01' WHERE ActId = 2"));
    Db().Ejecutar(QStringLiteral("UPDATE TblActualizaciones SET ActFch = '2026-05-01' WHERE ActId = 7"));
    const std::vector<FilaActualizacion> filas = ListarActualizaciones(Db());
    ASSERT_GE(filas.size(), 3u);
    EXPECT_EQ(filas[0].id, 6);
    EXPECT_EQ(filas[1].id, 7);
    EXPECT_EQ(filas[2].id, 2);
    // Starting at index 3, the ids must not go down; this relies on the remaining rows sharing a
    // date.
    for (std::size_t i = 4; i < filas.size(); ++i) EXPECT_LE(filas[i - 1].id, filas[i].id);  // equal dates: by id
}

// The check returns true when the session may not repair, either in read-only mode or with
// management closed. Both globals are set back so later tests start from a writable session.
TEST_F(Reparacion, SoloUnaSesionQuePuedeEscribirRepara) {
    Conexion& db = Db();
    EXPECT_FALSE(VerificarSesionReparacion(db));
    SesionSoloLectura = true;
    EXPECT_TRUE(VerificarSesionReparacion(db));
    SesionSoloLectura = false;
    ModoGestionCerrada = true;
    EXPECT_TRUE(VerificarSesionReparacion(db));
    ModoGestionCerrada = false;
}

TEST_F(Reparacion, NombreDeLaCopiaDeSeguridad) {
    // The backup goes to the "Seguridad" folder under Carpeta(). Its name is the date, the
    // zero-padded time (9:05 becomes "09-05") and the facility code, with the "_AntesReparar.plv"
    // suffix.
    const QString ruta = RutaSeguridadReparacion(QDateTime(QDate(2026, 12, 14), QTime(9, 5)), QStringLiteral("40100"));
    EXPECT_EQ(QDir(Carpeta()).relativeFilePath(ruta), QStringLiteral("Seguridad/2026-12-14_09-05_ES-40100_AntesReparar.plv"));
}

} // namespace
} // namespace pluva::prueba
