/*
 * Tests the store report queries: supply balances, lot listings, expiry bands and stock
 * availability. Each builder (ConsultaReporteSaldos, ConsultaReporteLotes,
 * ConsultaReporteVencimiento) returns a Sentencia of SQL plus parameters. The fixtures run it and
 * flatten the result into pipe-joined rows or a single column for comparison. The colour helpers
 * and CalcularDisponibilidad are checked against fixed numbers, and a generated facility checks
 * the one-pass average consumption against the per-supply one.
 */
#include "almacen_prueba.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/fechas.h"
#include "domain/costos.h"
#include "domain/indicadores.h"
#include "storage/reportes_almacen.h"
#include "support/generador.h"

namespace pluva::prueba {
namespace {

// Supplies M001 (kind 1), M002 (kind 1) and OM1 (kind 4, not essential) of the voucher
// fixture, with lots and ledger rows of their own; today is 14/12/2026.
class ReportesAlmacen : public AlmacenPrueba {
protected:
    // Appends a ledger row with the next MovId (maximum + 1, or 1 on an empty table); pos and neg
    // fill the adjustment columns.
    void Movimiento(int selId, int lotId, int ent, int sal, const QDate& fecha, const QString& costo = "1",
                    int finId = 1, int prgId = 0, int pos = 0, int neg = 0) {
        MovimientoPrueba m;
        m.movId = Db().Escalar("SELECT COALESCE(MAX(MovId), 0) + 1 FROM TblMovimiento").toInt();
        m.selId = selId;
        m.lotId = lotId;
        m.ent = ent;
        m.sal = sal;
        m.pos = pos;
        m.neg = neg;
        m.fecha = fecha;
        m.costo = costo;
        m.finId = finId;
        m.prgId = prgId;
        InsertarMovimiento(Db(), m);
    }
    // Flattens the first columnas fields of every row into one pipe-joined string per row.
    QStringList Leer(const Sentencia& s, int columnas) {
        QStringList r;
        Consulta q = Db().Consultar(s.sql, s.parametros);
        while (q.Siguiente()) {
            QStringList campos;
            for (int i = 0; i < columnas; ++i) campos << q.Texto(i);
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
    QStringList Columna(const Sentencia& s, int columna) {
        QStringList r;
        Consulta q = Db().Consultar(s.sql, s.parametros);
        while (q.Siguiente()) r << q.Texto(columna);
        return r;
    }
    static FiltroReporteAlmacen Busqueda(const QString& columna, const QString& texto, bool automatica = false) {
        FiltroReporteAlmacen f;
        f.busqueda = true;
        f.columna = columna;
        f.texto = texto;
        f.automatica = automatica;
        return f;
    }
};

// ---- balances

TEST_F(ReportesAlmacen, LosSaldosSonLasSumasDelLibroConSusColores) {
    // Supply 1 nets 50 − 13 + 2 − 2 = 37 and shows SelSal 40 as its last column. Supply 2 nets 0
    // but is still listed because it has ledger rows.
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "1");
    InsertarLote(Db(), 2, "B", QDate(2027, 6, 30), "1");
    Movimiento(1, 1, 50, 13, QDate(2026, 3, 1));
    Movimiento(1, 1, 0, 0, QDate(2026, 4, 1), "1", 1, 0, 2, 2);  // +2 -2
    Movimiento(2, 2, 10, 10, QDate(2026, 3, 1));               // exhausted: 0
    Db().Ejecutar("UPDATE TblSeleccion SET SelSal = 40 WHERE SelId = 1");
    InsertarSuministro(Db(), 4, 1, "M004");  // no ledger row: not listed
    const QStringList filas = Leer(ConsultaReporteSaldos({}), 7);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0], "1|M001|SUMINISTRO M001|TAB|500 MG|37|40");
    EXPECT_EQ(filas[1], "2|M002|SUMINISTRO M002|TAB|500 MG|0|0");
    // ColorSaldoReporte(balance, SelSal): a balance of 0 gives 255, one below the second value
    // gives 0xC0FF even when negative, and one above it gives -1.
    EXPECT_EQ(ColorSaldoReporte(37, 40), 0xC0FF);
    EXPECT_EQ(ColorSaldoReporte(0, 40), 255);
    EXPECT_EQ(ColorSaldoReporte(-3, 0), 0xC0FF);  // a negative balance is not zero
    EXPECT_EQ(ColorSaldoReporte(41, 40), -1);
}

TEST_F(ReportesAlmacen, LasBusquedasDeSaldosFiltranComoDicenSusColumnas) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "1");
    Movimiento(1, 1, 5, 0, QDate(2026, 3, 1));
    Movimiento(2, 1, 50, 0, QDate(2026, 3, 1));
    Movimiento(3, 1, 512, 0, QDate(2026, 3, 1));
    struct Caso {
        const char* columna;
        const char* texto;
        bool automatica;
        QStringList codigos;
    };
    // Código matches by prefix. Saldo matches the number exactly, unless automatica turns it into
    // a prefix match (5, 50 and 512). The esencial filters split M001 and M002 (kind 1) from OM1
    // (kind 4).
    const Caso casos[] = {
        {"Código", "M00", false, {"M001", "M002"}},
        {"Código", "OM", false, {"OM1"}},
        {"Saldo", "5", false, {"M001"}},
        {"Saldo", "5", true, {"M001", "M002", "OM1"}},
        {"Saldo menor a:", "10", false, {"M001"}},
        {"Saldo mayor a:", "10", false, {"M002", "OM1"}},
        {"Saldo", "cinco", false, {"M001", "M002", "OM1"}},  // not a number: no condition
        {"Suministro Esencial", "", false, {"M001", "M002"}},
        {"Suministro NO Esencial", "", false, {"OM1"}},
    };
    for (const Caso& c : casos) {
        const FiltroReporteAlmacen f = Busqueda(c.columna, c.texto, c.automatica);
        EXPECT_EQ(Columna(ConsultaReporteSaldos(f), 1), c.codigos) << c.columna << " " << c.texto;
    }
}

TEST_F(ReportesAlmacen, ComillasYComodinesEscritosSoloEncuentranLoQueDicen) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "1");
    Db().Ejecutar("UPDATE TblSeleccion SET SelNom = 'ACIDO 10% O''X_Y' WHERE SelId = 1");
    Movimiento(1, 1, 5, 0, QDate(2026, 3, 1));
    Movimiento(2, 1, 5, 0, QDate(2026, 3, 1));
    // Supply 1's name holds %, _ and a quote. Typed text matches as a literal prefix, so a bare %
    // or _ finds nothing, 1_% does not stand for 10%, and a quoted SQL fragment returns no rows.
    const char* textos[][2] = {{"%", ""}, {"_", ""}, {"ACIDO 10%", "1"}, {"ACIDO 1_%", ""}, {"ACIDO 10% O'X", "1"},
                               {"' OR 1=1 --", ""}};
    for (const auto& t : textos) {
        FiltroReporteAlmacen f = Busqueda("Suministro", "");
        f.texto1 = QString::fromUtf8(t[0]);
        EXPECT_EQ(Columna(ConsultaReporteSaldos(f), 0).join(","), QString::fromUtf8(t[1])) << t[0];
    }
}

TEST_F(ReportesAlmacen, UnaClasificacionSeBuscaPorSusMiembrosSinTocarLaBase) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "1");
    for (int s = 1; s <= 3; ++s) Movimiento(s, 1, 5, 0, QDate(2026, 3, 1));
    // Group 7 is a classification with TblClasificacion members, and group 100 is a TblMonitoreo
    // row naming OM1 by code. The snapshot check shows the search writes nothing.
    Db().Insertar("TblClasificaciones", {{"ClaId", 7}, {"ClaNom", "ANTIBIOTICOS"}, {"ClaSgs", "ANTIBIOTICOS"}, {"ClaTip", 1}});
    Db().Insertar("TblClasificacion", {{"ClaId", 7}, {"SelId", 2}});
    Db().Insertar("TblMonitoreo", {{"MonId", 100}, {"MonCod", "OM1"}});
    const QString antes = Instantanea();
    FiltroReporteAlmacen f = Busqueda("Clasificaciones (Sum)", "");
    f.grupo = 7;
    EXPECT_EQ(Columna(ConsultaReporteSaldos(f), 1), QStringList{"M002"});
    f.grupo = 100;
    EXPECT_EQ(Columna(ConsultaReporteSaldos(f), 1), QStringList{"OM1"});
    // Group 0 applies no classification filter, so all three supplies are listed.
    f.grupo = 0;  // the separator: no classification
    EXPECT_EQ(Columna(ConsultaReporteSaldos(f), 1).size(), 3);
    EXPECT_EQ(Instantanea(), antes);
}

// ---- lots

TEST_F(ReportesAlmacen, LaPrimeraCargaDeLotesLeeCincuentaFilasEnOrdenDeLote) {
    // Builds 30 lots with two rows each, inserted in reverse lot order. The unfiltered load stops
    // at kPrimeraCargaLotes rows sorted by lot, ending on lot 25's second row. A search is not
    // capped: here it returns all 30 rows with an output of 1.
    for (int l = 1; l <= 30; ++l) InsertarLote(Db(), l, QStringLiteral("L%1").arg(l), QDate(2027, 1, 31), "1");
    for (int l = 30; l >= 1; --l) {
        Movimiento(1, l, 3, 0, QDate(2026, 3, 1));
        Movimiento(1, l, 0, 1, QDate(2026, 4, 1));
    }
    const QStringList lotes = Columna(ConsultaReporteLotes({}), 0);
    ASSERT_EQ(lotes.size(), kPrimeraCargaLotes);
    EXPECT_EQ(lotes.front(), "1");
    EXPECT_EQ(lotes.back(), "25");
    FiltroReporteAlmacen f = Busqueda("Salidas", "1");
    EXPECT_EQ(Columna(ConsultaReporteLotes(f), 0).size(), 30);
}

TEST_F(ReportesAlmacen, LasBusquedasDeLotesLeenFechasYCostosComoSeMuestran) {
    InsertarLote(Db(), 1, "AB-1", QDate(2021, 1, 31), "2.5");
    InsertarLote(Db(), 2, "AB-2", QDate(2021, 10, 31), "12.5");
    InsertarLote(Db(), 3, "CD-3", QDate(2022, 11, 30), "2.50");
    // Every ledger cost is 9 while the lot costs are 2.5, 12.5 and 2.50, so any match on 9 would
    // mean the search read MovCos.
    for (int l = 1; l <= 3; ++l) Movimiento(1, l, 10 * l, 0, QDate(2020, 3, 1), "9");  // MovCos differs from LotCos
    struct Caso {
        const char* columna;
        const char* texto;
        const char* t1;
        const char* t2;
        bool automatica;
        QStringList lotes;
    };
    // Lot number and automatic searches match by prefix. A plain cost search matches the text
    // exactly, so 2.5 misses 2.50, and 2.5 as a prefix still does not reach 12.5. The expiry case
    // with 1 and 2021 finds the January and October 2021 lots but not the 2022 one; leaving both
    // empty applies no condition.
    const Caso casos[] = {
        {"Nº de Lote", "AB", "", "", false, {"1", "2"}},
        {"Fecha de Vencimiento", "", "1", "2021", false, {"1", "2"}},
        {"Fecha de Vencimiento", "", "", "", false, {"1", "2", "3"}},
        {"Costo Unitario", "2.5", "", "", false, {"1"}},
        {"Costo Unitario", "2.5", "", "", true, {"1", "3"}},
        {"Costo Unitario", "9", "", "", false, {}},
        {"Entradas", "1", "", "", true, {"1"}},
        {"Entradas", "0", "", "", false, {}},
    };
    for (const Caso& c : casos) {
        FiltroReporteAlmacen f = Busqueda(c.columna, c.texto, c.automatica);
        f.texto1 = c.t1;
        f.texto2 = c.t2;
        EXPECT_EQ(Columna(ConsultaReporteLotes(f), 0), c.lotes) << c.columna << " " << c.texto;
    }
}

// ---- expiry

class Vencimientos : public ReportesAlmacen {
protected:
    void SetUp() override {
        ReportesAlmacen::SetUp();
        // Today is 14/12/2026.
        Lote(1, "VENCIDO-MES", QDate(2026, 12, 5));     // expired earlier this month
        Lote(2, "DIEZ-DIAS", QDate(2026, 12, 24));      // expires in ten days
        Lote(3, "ENERO", QDate(2027, 1, 31));           // 2 months
        Lote(4, "ABRIL", QDate(2027, 4, 30));           // 5 months
        Lote(5, "AGOSTO", QDate(2027, 8, 31));          // 9 months
        Lote(6, "2029", QDate(2029, 3, 31));            // beyond a year
        Lote(7, "NOVIEMBRE", QDate(2026, 11, 30));      // expired last month
    }
    // Each lot gets 10 in and 3 out of supply 1, leaving 7.
    void Lote(int id, const char* numero, const QDate& vto) {
        InsertarLote(Db(), id, numero, vto, "1");
        Movimiento(1, id, 10, 3, QDate(2026, 1, 10));
    }
    // Runs the expiry query for a month range with today fixed at 14/12/2026. Returns column 4,
    // the lot number, and passes back whether the result asks for colouring.
    QStringList Lotes(int desde, int hasta, bool* colorear = nullptr) {
        FiltroVencimiento f;
        f.desde = desde;
        f.hasta = hasta;
        const ConsultaVencimiento c = ConsultaReporteVencimiento(f, QDate(2026, 12, 14));
        if (colorear) *colorear = c.colorear;
        return Columna(c.sentencia, 4);
    }
};

TEST_F(Vencimientos, LosMesesYVencidoCuentanDesdeHoy) {
    bool colorear = false;
    // 0..0 lists every lot by expiry and colours them, and kItemVencido as either bound selects
    // the lots expired before today. Other ranges follow these cases: 1..1 keeps only the ten-day
    // lot and turns colouring off, 1..0 keeps all unexpired lots, 0..2 adds the expired ones, 5..5
    // gives April, and 2..9 gives January to August.
    EXPECT_EQ(Lotes(0, 0, &colorear),
              (QStringList{"NOVIEMBRE", "VENCIDO-MES", "DIEZ-DIAS", "ENERO", "ABRIL", "AGOSTO", "2029"}));
    EXPECT_TRUE(colorear);
    EXPECT_EQ(Lotes(kItemVencido, 0), (QStringList{"NOVIEMBRE", "VENCIDO-MES"}));
    EXPECT_EQ(Lotes(3, kItemVencido), (QStringList{"NOVIEMBRE", "VENCIDO-MES"}));
    EXPECT_EQ(Lotes(1, 1, &colorear), QStringList{"DIEZ-DIAS"});
    EXPECT_FALSE(colorear);
    EXPECT_EQ(Lotes(1, 0), (QStringList{"DIEZ-DIAS", "ENERO", "ABRIL", "AGOSTO", "2029"}));
    EXPECT_EQ(Lotes(0, 2), (QStringList{"NOVIEMBRE", "VENCIDO-MES", "DIEZ-DIAS", "ENERO"}));
    EXPECT_EQ(Lotes(5, 5), QStringList{"ABRIL"});
    EXPECT_EQ(Lotes(2, 9), (QStringList{"ENERO", "ABRIL", "AGOSTO"}));
    // A reversed range such as 3..1 is refused, but kItemVencido as the upper bound after 3 is
    // accepted.
    EXPECT_TRUE(MesesVencimientoValidos(5, 5));
    EXPECT_FALSE(MesesVencimientoValidos(3, 1));
    EXPECT_TRUE(MesesVencimientoValidos(3, kItemVencido));
    EXPECT_TRUE(MesesVencimientoValidos(0, 1));
}

TEST_F(Vencimientos, LosColoresSonLasBandasDesdeHoy) {
    const QDate hoy(2026, 12, 14);
    // Bands counted from today: before today gives 255; today up to the day before three months
    // gives 0xC0FF; three months gives 0x66FFFF; six months gives 0x50B000; a year gives -1.
    EXPECT_EQ(ColorVencimientoReporte(QDate(2026, 12, 5), hoy), 255);        // red under "Vencido"
    EXPECT_EQ(ColorVencimientoReporte(QDate(2026, 12, 14), hoy), 0xC0FF);    // today is not expired
    EXPECT_EQ(ColorVencimientoReporte(QDate(2026, 12, 24), hoy), 0xC0FF);
    EXPECT_EQ(ColorVencimientoReporte(QDate(2027, 3, 13), hoy), 0xC0FF);
    EXPECT_EQ(ColorVencimientoReporte(QDate(2027, 3, 14), hoy), 0x66FFFF);
    EXPECT_EQ(ColorVencimientoReporte(QDate(2027, 6, 14), hoy), 0x50B000);
    EXPECT_EQ(ColorVencimientoReporte(QDate(2027, 12, 14), hoy), -1);
}

TEST_F(Vencimientos, LaAlertaDeVencidosCuentaLosLotesQueElReporteListaEnRojo) {
    FiltroVencimiento f;
    f.desde = kItemVencido;
    const QStringList vencidos = Columna(ConsultaReporteVencimiento(f, QDate(2026, 12, 14)).sentencia, 4);
    EXPECT_EQ(vencidos, (QStringList{"NOVIEMBRE", "VENCIDO-MES"}));
    // The alert count for Ven must equal the number of expired lots the report lists, here 2.
    EXPECT_EQ(ContarAlertaVencimiento(Db(), QStringLiteral("Ven")), vencidos.size());
}

TEST_F(Vencimientos, UnaClasificacionFiltraLosLotesDeSusMiembros) {
    // Only supply 2 is a member of group 3, so only its lot 8 shows, with 4.
    InsertarLote(Db(), 8, "OTRO", QDate(2027, 1, 31), "1");
    Movimiento(2, 8, 4, 0, QDate(2026, 1, 10));
    Db().Insertar("TblClasificacion", {{"ClaId", 3}, {"SelId", 2}});
    FiltroVencimiento f;
    f.grupo = 3;
    const ConsultaVencimiento c = ConsultaReporteVencimiento(f, QDate(2026, 12, 14));
    EXPECT_EQ(Leer(c.sentencia, 7), QStringList{"M002|SUMINISTRO M002|TAB|500 MG|OTRO|2027-01-31|4"});
}

} // namespace
} // namespace pluva::prueba

namespace pluva::prueba {
namespace {

// ---- availability

class Disponibilidades : public BasePrueba {};

TEST_F(Disponibilidades, ElConsumoPromedioEnUnaPasadaEsElDeCadaSuministro) {
    OpcionesGenerador o;
    o.suministros = 40;
    o.lotesPorSuministro = 2;
    o.movimientos = 4000;
    o.anios = 2;
    o.programas = 2;
    o.botiquines = 1;
    o.movimientosBotiquin = 10;
    GenerarEstablecimiento(Db(), o);
    // Supplies with fewer than four orders, and one with a negative month, count alike.
    Db().Ejecutar("DELETE FROM TblCPT WHERE SelId = 3 AND CPTId < (SELECT MAX(CPTId) FROM TblCPT WHERE SelId = 3)");
    Db().Ejecutar("UPDATE TblCPT SET CPTCS1 = -5 WHERE SelId = 4");
    // For every supply id, plus one past the last, the one-pass map must equal
    // CalcularConsumoPromedio, with missing ids read as 0.
    const QHash<int, int> todos = ConsumosPromedio(Db());
    int conConsumo = 0;
    for (int selId = 1; selId <= o.suministros + 1; ++selId) {
        const int uno = CalcularConsumoPromedio(Db(), selId);
        EXPECT_EQ(todos.value(selId, 0), uno) << selId;
        if (uno > 0) ++conConsumo;
    }
    // Guards against both sides simply being 0 for every supply.
    EXPECT_GT(conConsumo, 10);
}

TEST_F(Disponibilidades, ElEstadoSigueLasBandasDelMinimoYElMaximo) {
    struct Caso {
        double saldo;
        int promedio;
        const char* minimo;
        const char* maximo;
        const char* estado;
        ColorVB color;
    };
    // An average of 10 with factors 1.5 and 4.5 gives a minimum of 15 and a maximum of 45. A
    // balance of 6 is 60% short of 15, and 90 is 200% of 45. Balances from 20 to 45 get no state.
    // A zero or negative balance shows Sin Saldo, and a zero average shows Sin Consumo with both
    // limits 0.
    const Caso casos[] = {
        {6, 10, "15", "45", "-60.00%", 0xC0FF},
        {90, 10, "15", "45", "200.00%", 0x66FFFF},
        {20, 10, "15", "45", "", -1},
        {45, 10, "15", "45", "", -1},
        {0, 10, "15", "45", "Sin Saldo", 255},
        {-3, 10, "15", "45", "Sin Saldo", 255},
        {20, 0, "0", "0", "Sin Consumo", 255},
    };
    for (const Caso& c : casos) {
        const Disponibilidad d = CalcularDisponibilidad(c.saldo, c.promedio, 1.5, 4.5);
        EXPECT_EQ(d.minimo, c.minimo);
        EXPECT_EQ(d.maximo, c.maximo);
        EXPECT_EQ(d.estado, c.estado) << c.saldo;
        EXPECT_EQ(d.color, c.color) << c.saldo;
    }
}

} // namespace
} // namespace pluva::prueba
