/*
 * Tests the initial physical inventory. CalcularAcumuladosInventario computes running totals and
 * LotesConVencimientoDistinto checks lot expiries. GuardarInventarioInicial writes each supply's
 * rows under one reserved positive document, refuses supplies that already move, and rolls back on
 * failure. EliminarInventarioSuministro deletes with an audit row, and ListarInventarios gives a
 * capped list and a searchable one.
 */
#include "almacen_prueba.h"
#include "storage/entradas.h"
#include "storage/inventario.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class Inventario : public AlmacenPrueba {
protected:
    // Generic and national default to "SI" and the program to 0, so most rows differ only in
    // quantity, source, lot and cost.
    static FilaInventario Fila(int cantidad, int finId, const char* lote, const char* costo,
                               QDate vto = QDate(2027, 3, 31), int prgId = 0) {
        FilaInventario f;
        f.cantidad = cantidad;
        f.finId = finId;
        f.prgId = prgId;
        f.lote = lote;
        f.generico = QStringLiteral("SI");
        f.nacional = QStringLiteral("SI");
        f.vencimiento = vto;
        f.costo = costo;
        return f;
    }
    InventarioInicial De(int selId, std::vector<FilaInventario> filas) {
        InventarioInicial i;
        i.selId = selId;
        i.fecha = QDate(2026, 12, 14);
        i.filas = std::move(filas);
        return i;
    }
};

TEST_F(Inventario, LosAcumuladosSiguenLasFilasEnOrden) {
    const AcumuladosInventario a =
        CalcularAcumuladosInventario({Fila(10, 1, "A", "2.5"), Fila(5, 2, "B", "2"), Fila(3, 3, "C", "2.50")});
    // Balances are running sums: 10, 10 + 5 = 15, 15 + 3 = 18.
    EXPECT_EQ(a.saldos, (std::vector<int>{10, 15, 18}));
    EXPECT_EQ(a.costos, (std::vector<QString>{"2.5", "2.5", "2.5"}));  // an equal cost later keeps the first text
    EXPECT_EQ(a.costoMaximo, "2.5");
    // porFuente is indexed by finId 1 to 3, leaving slot 0 at zero here.
    EXPECT_EQ(a.porFuente, (std::array<int, 4>{0, 10, 5, 3}));
    EXPECT_EQ(a.total, 18);
    // With no rows the maximum cost is the text "0".
    EXPECT_EQ(CalcularAcumuladosInventario({}).costoMaximo, "0");
    EXPECT_FALSE(LotesConVencimientoDistinto({Fila(1, 1, "A", "1", QDate(2027, 3, 31)), Fila(1, 3, "A", "1", QDate(2027, 3, 31))}));
    EXPECT_TRUE(LotesConVencimientoDistinto({Fila(1, 1, "A", "1", QDate(2027, 3, 31)), Fila(1, 3, "A", "1", QDate(2027, 4, 30))}));
    // Lot numbers compare by case, so "a" and "A" with different expiries are not a conflict.
    EXPECT_FALSE(LotesConVencimientoDistinto({Fila(1, 1, "A", "1", QDate(2027, 3, 31)), Fila(1, 3, "a", "1", QDate(2027, 4, 30))}));
}

TEST_F(Inventario, GuardaFilasDelDocumentoReservadoLotesCostoYEtapa) {
    const ResultadoGuardado r = Mostrando([&] { return GuardarInventarioInicial(
        Db(), De(1, {Fila(10, 1, "A", "2.5"), Fila(5, 3, "A", "2.5"), Fila(4, 2, "A", "3", QDate(2027, 3, 31), 2)})); });
    ASSERT_TRUE(r.guardado);
    EXPECT_EQ(r.etapa, 4);
    // The first save reserves positive document 1 with no provider or representative.
    EXPECT_EQ(Filas("SELECT PosId, ProId, RepId, PosDoc, ObsId FROM TblPositivos"), QStringList{"1|0|0|1|0"});
    EXPECT_EQ(Filas("SELECT MovId, MvsId, SelId, FinId, PrgId, PosId, MovPos, MovSdo, MovCos, MovVal, LotId, MovFch, UsuId "
                    "FROM TblMovimiento ORDER BY MovId"),
              (QStringList{"1|20|1|1|0|1|10|10|2.5|25|1|2026-12-14|7", "2|20|1|3|0|1|5|15|2.5|37.5|1|2026-12-14|7",
                           "3|20|1|2|2|1|4|19|3|57|2|2026-12-14|7"}));
    // Rows 1 and 2 share their lot (same number, expiry and cost); row 3 costs more.
    EXPECT_EQ(Filas("SELECT LotId, LotNro, LotGen, LotNac, LotVto, LotCos FROM TblLotes ORDER BY LotId"),
              (QStringList{"1|A|1|1|2027-03-31|2.5", "2|A|1|1|2027-03-31|3"}));
    // Worked MovVal = MovSdo × cost: 10 × 2.5 = 25, 15 × 2.5 = 37.5, 19 × 3 = 57. SelCos takes the
    // highest cost, 3.
    EXPECT_EQ(Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1"), "3");
    EXPECT_EQ(Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"), "4");

    // A second supply finds the document row and moves no stage.
    const ResultadoGuardado r2 = Mostrando([&] { return GuardarInventarioInicial(Db(), De(2, {Fila(7, 1, "Z", "1")})); });
    ASSERT_TRUE(r2.guardado);
    EXPECT_EQ(r2.etapa, 0);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblPositivos"), "1");
    // Supply 2's row continues the MovId sequence (4), but its balance starts from its own zero:
    // 7.
    EXPECT_EQ(Valor("SELECT MovId || '|' || MovSdo FROM TblMovimiento WHERE SelId = 2"), "4|7");
}

TEST_F(Inventario, UnSuministroConMovimientosSeRechazaAlGuardar) {
    // One movement for supply 1 is enough to refuse its inventory, with nothing written.
    Mov(1, 0, 3);
    const QString antes = Instantanea();
    EXPECT_FALSE(Mostrando([&] { return GuardarInventarioInicial(Db(), De(1, {Fila(1, 1, "A", "1")})); }).guardado);
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(dialogos->Ultimo(), "Este suministro ya tiene movimientos registrados.");
    EXPECT_TRUE(SuministroTieneMovimientos(Db(), 1));
    EXPECT_FALSE(SuministroTieneMovimientos(Db(), 2));
    // A row added by MovBot also counts as a movement.
    MovBot(2, 1, 0, 1);
    EXPECT_TRUE(SuministroTieneMovimientos(Db(), 2));
}

TEST_F(Inventario, UnaFallaAMitadDejaLaBaseComoEstaba) {
    // MovPos 5 is the second row, so the first row's write must be undone.
    Fallar("TblMovimiento", "NEW.MovPos = 5");
    const QString antes = Instantanea();
    EXPECT_THROW(Mostrando([&] { return GuardarInventarioInicial(Db(), De(1, {Fila(10, 1, "A", "2.5"), Fila(5, 1, "B", "2")})); }), ErrorBaseDatos);
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(RestriccionActual, 3);
}

TEST_F(Inventario, LaEliminacionSeRechazaTrasOtroMovimientoYSinoDejaUnaAuditoria) {
    ASSERT_TRUE(Mostrando([&] { return GuardarInventarioInicial(Db(), De(1, {Fila(10, 1, "A", "2.5"), Fila(5, 3, "B", "2")})); }).guardado);
    ASSERT_TRUE(Mostrando([&] { return GuardarInventarioInicial(Db(), De(2, {Fila(8, 1, "C", "4")})); }).guardado);

    // A later entry of supply 1: its inventory can no longer go, even if an equal output
    // brought the balance back.
    Entrada e;
    // The entry is built by hand, with provider and representative left at their defaults.
    e.id = GenerarIdEntrada(Db());
    e.documento = QStringLiteral("1");
    e.finId = 1;
    e.fecha = QDate(2026, 12, 14);
    LineaIngreso l;
    l.selId = 1;
    l.lote = QStringLiteral("N");
    l.generico = l.nacional = QStringLiteral("NO");
    l.vencimiento = QDate(2027, 1, 31);
    l.cantidad = 2;
    l.costo = l.costoValorizado = QStringLiteral("2.5");
    e.lineas = {l};
    ASSERT_TRUE(Mostrando([&] { return GuardarEntrada(Db(), e); }).guardado);
    // This output of 2 brings supply 1's balance back to its inventory total. The deletion below
    // is refused anyway because other movements exist.
    Mov(1, 0, 0, 2);
    const QString antes = Instantanea();
    EXPECT_EQ(EliminarInventarioSuministro(Db(), 1), EliminacionInventario::OtrosMovimientos);
    EXPECT_EQ(Instantanea(), antes);

    EXPECT_EQ(EliminarInventarioSuministro(Db(), 2), EliminacionInventario::Eliminado);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE SelId = 2"), "0");
    EXPECT_EQ(Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 2"), "0");
    // The audit row names the supply's code and number, with the day's date and the user.
    EXPECT_EQ(Filas("SELECT ModId, ModNom, ModTip, ModNro, ModFch, UsuId FROM TblModificaciones"),
              QStringList{"1|Inventario Físico Inicial (M002)|Eliminación|2|2026-12-14|7"});
    // Its lot and the reserved document stay.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblLotes WHERE LotNro = 'C'"), "1");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblPositivos WHERE PosId = 1"), "1");
}

TEST_F(Inventario, LaListaMuestraCincuentaYLaBusquedaTodoLoQueCoincide) {
    // Sixty supplies, ids 100 to 159 and codes C000 to C059, alternating between kinds 1 and 4.
    for (int i = 0; i < 60; ++i) InsertarSuministro(Db(), 100 + i, i % 2 ? 4 : 1, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')));
    // Each supply gets one row with quantity i + 1 and source i % 3 + 1, expiring on the last day
    // of a month. The odd cases are lot "L%5" at i = 5 and cost "1.55" at i = 7.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(Mostrando([&] { return GuardarInventarioInicial(
                        Db(), De(100 + i, {Fila(i + 1, i % 3 + 1, i == 5 ? "L%5" : "LX", i == 7 ? "1.55" : "1.5",
                                            QDate(2027, 1 + i % 12, 1).addMonths(1).addDays(-1))})); })
                        .guardado);
    const auto todas = ListarInventarios(Db());
    // Without a search the list stops at 50 rows; a search returns every match, up to all 60.
    ASSERT_EQ(todas.size(), 50u);
    EXPECT_EQ(todas[0], (QStringList{"1", "100", "C000", "SUMINISTRO C000, TAB, 500 MG", "S", "0", "LX",
                                     "31/01/2027", "1", "1", "1.5"}));

    struct Caso {
        const char* opcion;
        const char* texto;
        const char* t1;
        const char* t2;
        const char* t3;
        bool automatica;
        size_t filas;
    } casos[] = {
        {"Código", "C05", "", "", "", false, 10},
        {"Suministro", "", "SUMINISTRO C00", "", "", false, 10},
        {"Suministro Esencial", "", "", "", "", false, 30},
        {"Suministro NO Esencial", "", "SUMINISTRO C00", "TAB", "500", false, 5},
        {"F. / Reposición", "V", "", "", "", false, 20},
        {"Nº de Lote", "L%", "", "", "", false, 1},      // "%" typed is not a wildcard
        {"Nº de Lote", "L", "", "", "", false, 60},
        {"Fecha de Vencimiento", "", "3", "", "2027", false, 55},  // days 30 and 31: all but February
        {"Cantidad", "1", "", "", "", false, 11},          // 1 and 10 … 19
        {"Costo Unitario", "1.5", "", "", "", false, 59},  // with the button: the whole text
        {"Costo Unitario", "1.5", "", "", "", true, 60},   // as one types: from its start
        {"Otra", "", "", "", "", false, 60},
    };
    for (const auto& c : casos) {
        BusquedaLista b;
        b.columna = QString::fromUtf8(c.opcion);
        b.texto = QString::fromUtf8(c.texto);
        b.texto1 = c.t1;
        b.texto2 = c.t2;
        b.texto3 = c.t3;
        b.automatica = c.automatica;
        // For example, "C05" matches C050 to C059 (10), and quantity "1" matches 1 and 10 to 19
        // (11). Cost "1.5" with the button excludes "1.55" (59), while typing matches both from
        // the start (60).
        EXPECT_EQ(ListarInventarios(Db(), &b).size(), c.filas) << c.opcion << " " << c.texto;
    }
    // Ten search columns, and only the expiry date uses three boxes.
    EXPECT_EQ(ColumnasBusquedaInventario().size(), 10);
    EXPECT_TRUE(BusquedaInventarioTresCajas("Fecha de Vencimiento"));
    EXPECT_FALSE(BusquedaInventarioTresCajas("Cantidad"));
}

} // namespace
} // namespace pluva::prueba
