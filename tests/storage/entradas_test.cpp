/*
 * Tests GuardarEntrada against the AlmacenPrueba test database. The checks cover what one save
 * writes: the header, the observation, movement rows with running balances, lots, supply costs,
 * the stage row and the last-date stamp. The fixture's Linea and Nueva helpers fill fixed values,
 * so each test sets only what it checks. Saves run wrapped in Mostrando, and any refusal is read
 * from the dialogos record. Further tests cover the numeric rule in ValorizaEntrada, refusals
 * raised inside the save, an id already taken, rollback after a mid-way failure, stage advance,
 * and lookup by document, source and program.
 */
#include "almacen_prueba.h"
#include "storage/entradas.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class Entradas : public AlmacenPrueba {
protected:
    // Builds a line with generic "SI" and national "NO", which the lot rows show as LotGen 1 and
    // LotNac 0. Costs stay text, and the expected rows show how each textual form is stored.
    static LineaIngreso Linea(int selId, const char* lote, int cantidad, const char* costo, bool valoriza,
                              const char* valorizado, QDate vto = QDate(2028, 6, 30)) {
        LineaIngreso l;
        l.selId = selId;
        l.lote = lote;
        l.generico = QStringLiteral("SI");
        l.nacional = QStringLiteral("NO");
        l.vencimiento = vto;
        l.cantidad = cantidad;
        l.costo = costo;
        l.valoriza = valoriza;
        l.costoValorizado = valorizado;
        return l;
    }
    // Takes the id from GenerarIdEntrada on every call, so a call made after a save gets the next
    // number (2 in the first test).
    Entrada Nueva() {
        Entrada e;
        e.id = GenerarIdEntrada(Db());
        e.proId = 4;
        e.repId = 5;
        e.documento = QStringLiteral("123456");
        e.finId = 1;
        e.fecha = QDate(2026, 12, 14);
        return e;
    }
};

TEST_F(Entradas, EscribeCabeceraLineasLotesCostosEtapaYSello) {
    // Gives supply 2 a balance of 100 on lot 1, so the new lines' running balances start from 100
    // rather than zero.
    InsertarLote(Db(), 1, "VIEJO", QDate(2027, 1, 31), "2.5");
    Mov(2, 1, 100);
    Entrada e = Nueva();
    e.observacion = QStringLiteral("FACTURA DE DICIEMBRE");
    e.lineas = {Linea(2, "A1", 10, "3.0", true, "3.0"),   // raises 2.5
                Linea(2, "B1", 5, "2", false, "2.5"),      // below: keeps 2.5
                Linea(1, "C1", 4, "1.5", true, "1.5")};    // never costed
    const ResultadoGuardado r = Mostrando([&] { return GuardarEntrada(Db(), e); });
    ASSERT_TRUE(r.guardado);
    EXPECT_EQ(r.id, 1);
    EXPECT_EQ(r.obsId, 1);
    // The save starts at stage 3, the row already in TblRestriccion. It advances to 4, writes a
    // second restriction row and updates RestriccionActual.
    EXPECT_EQ(r.etapa, 4);
    EXPECT_EQ(RestriccionActual, 4);
    EXPECT_TRUE(dialogos->registro.empty());

    // In the movement check below, each MovVal is MovSdo times the line's valorized cost, not its
    // typed cost: 110 × 3.0 = 330, 115 × 2.5 = 287.5 although MovCos is "2", and 4 × 1.5 = 6 for
    // supply 1, which starts from no balance.
    EXPECT_EQ(Filas("SELECT EntId, ProId, RepId, EntDoc, ObsId FROM TblEntradas"), QStringList{"1|4|5|123456|1"});
    EXPECT_EQ(Valor("SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 1"), "FACTURA DE DICIEMBRE");
    // Running balances over the whole supply: 100 + 10, then + 5; MovVal at the cost after the line.
    EXPECT_EQ(Filas("SELECT MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, MovSal, "
                    "MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId FROM TblMovimiento WHERE MovId > 1 "
                    "ORDER BY MovId"),
              (QStringList{"2|10|2|1|0|1|0|0|0|10|0|0|0|110|3.0|330|2|0|2026-12-14|7",
                           "3|10|2|1|0|1|0|0|0|5|0|0|0|115|2|287.5|3|0|2026-12-14|7",
                           "4|10|1|1|0|1|0|0|0|4|0|0|0|4|1.5|6|4|0|2026-12-14|7"}));
    // No line matches lot 1's number, so each line gets a new lot (2, 3, 4). LotCos keeps "3"
    // where the line's MovCos kept "3.0".
    EXPECT_EQ(Filas("SELECT LotId, LotNro, LotGen, LotNac, LotVto, LotCos, LotAct FROM TblLotes WHERE LotId > 1 ORDER BY LotId"),
              (QStringList{"2|A1|1|0|2028-06-30|3|1", "3|B1|1|0|2028-06-30|2|1", "4|C1|1|0|2028-06-30|1.5|1"}));
    // Supply 2 ends at 3.0, the highest marked cost. Supply 1 takes 1.5. Supply 3, absent from the
    // entry, keeps its stored 1.234.
    EXPECT_EQ(Filas("SELECT SelId, SelCos FROM TblSeleccion WHERE SelId > 0 ORDER BY SelId"),
              (QStringList{"1|1.5", "2|3.0", "3|1.234"}));
    EXPECT_EQ(Filas("SELECT RstId, RstCod FROM TblRestriccion ORDER BY RstId"), (QStringList{"1|3", "2|4"}));
    // The entry's date is stamped as AdmUlt.
    EXPECT_EQ(Valor("SELECT AdmUlt FROM TblAdministrativos"), "2026-12-14");

    // The next entry at stage 4 writes no stage row; its lot with the same number, expiry
    // and cost is found again.
    Entrada otra = Nueva();
    EXPECT_EQ(otra.id, 2);
    otra.lineas = {Linea(2, "A1", 1, "3.00", false, "3.0")};
    const ResultadoGuardado r2 = Mostrando([&] { return GuardarEntrada(Db(), otra); });
    ASSERT_TRUE(r2.guardado);
    // An entry that moves no stage reports etapa 0, and an empty observation gives obsId 0, stored
    // as ObsId 0.
    EXPECT_EQ(r2.etapa, 0);
    EXPECT_EQ(r2.obsId, 0);
    EXPECT_EQ(Valor("SELECT ObsId FROM TblEntradas WHERE EntId = 2"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion"), "2");
    // The line reuses lot 2 although its cost text is "3.00" against the stored "3", and its
    // balance continues from 115: 115 + 1 = 116.
    EXPECT_EQ(Valor("SELECT LotId || '|' || MovSdo FROM TblMovimiento WHERE EntId = 2"), "2|116");
}

TEST_F(Entradas, ElCostoMasAltoDeLasLineasMarcadasGanaYSoloSube) {
    struct Caso {
        std::vector<LineaIngreso> lineas;
        const char* costo2;
    } casos[] = {
        {{Linea(2, "A", 1, "3.5", true, "3.5"), Linea(2, "B", 1, "4.25", true, "4.25"), Linea(2, "C", 1, "3.9", true, "3.9")}, "4.25"},
        {{Linea(2, "A", 1, "2.4", true, "2.4")}, "2.5"},      // a marked cost below the stored one changes nothing
        {{Linea(2, "A", 1, "9", false, "2.5")}, "2.5"},       // an unmarked line never writes SelCos
    };
    for (const auto& c : casos) {
        // SelCos is reset to 2.5 before every case, so each case starts alike even though the
        // saved entries and their balances accumulate.
        Db().Ejecutar("UPDATE TblSeleccion SET SelCos = '2.5' WHERE SelId = 2");
        Entrada e = Nueva();
        e.lineas = c.lineas;
        ASSERT_TRUE(Mostrando([&] { return GuardarEntrada(Db(), e); }).guardado);
        EXPECT_EQ(Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 2"), c.costo2);
    }
}

// ValorizaEntrada(stored, new) is true only when the new cost is strictly above the stored one:
// equal costs, including 0 and 0, give false.
TEST_F(Entradas, LaValorizacionComparaElCostoGuardadoComoNumero) {
    // 1.234 shows as 1.23: a unit cost of 1.232 is below what is stored.
    EXPECT_FALSE(ValorizaEntrada(1.234, 1.232));
    EXPECT_TRUE(ValorizaEntrada(1.234, 1.235));
    EXPECT_FALSE(ValorizaEntrada(2.5, 2.5));
    EXPECT_TRUE(ValorizaEntrada(0, 0.01));
    EXPECT_FALSE(ValorizaEntrada(0, 0));
}

// Each case opens its own transaction, creates one refusing condition and tries a save. It then
// checks that nothing changed and that the dialog is held until Deshacer ends the transaction.
TEST_F(Entradas, LasRevisionesDentroDelGuardadoRechazanSinEscribirNada) {
    Mov(2, 0, 1);
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        const char* mensaje;
    } casos[] = {
        {"informe del mes ya guardado", [this] { InsertarImm(Db(), 2, 12, 2); },
         "No puede guardar registros el mes de diciembre  sin antes elimiar el (IMM) de diciembre."},
        {"fecha anterior al último movimiento",
         [this] { Db().Ejecutar("UPDATE TblMovimiento SET MovFch = '2026-12-20'"); },
         "La fecha no puede ser menor a (20/12/2026)."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Db().Comenzar();
        c.preparar();
        Entrada e = Nueva();
        e.id = 1;
        e.observacion = QStringLiteral("NO DEBE QUEDAR");
        e.lineas = {Linea(2, "A", 3, "3", true, "3")};
        // The snapshot is taken after the condition is prepared, so only writes made by the
        // refused save could make it differ.
        const QString antes = Instantanea();
        dialogos->Limpiar();
        EXPECT_FALSE(Mostrando([&] { return GuardarEntrada(Db(), e); }).guardado);
        EXPECT_EQ(Instantanea(), antes);
        EXPECT_EQ(RestriccionActual, 3);
        // The refusal waits for the end of the test's own transaction around the save.
        EXPECT_TRUE(dialogos->registro.empty());
        Db().Deshacer();
        ASSERT_EQ(dialogos->registro.size(), 1u);
        // Only the start of the message is compared. The date case refuses because the last
        // movement (20/12/2026) is later than the entry's 14/12/2026.
        EXPECT_TRUE(dialogos->Ultimo().startsWith(QString::fromUtf8(c.mensaje))) << dialogos->Ultimo().toStdString();
    }
}

// The number proposed at "&Nuevo" was taken by another open copy meanwhile: the entry is
// saved under the next free one, which the result gives back, and nothing typed is lost.
TEST_F(Entradas, UnIdTomadoPorOtraCopiaSeGuardaConElSiguienteLibre) {
    // Inserting EntId 1 directly makes the proposed id already taken when the save runs.
    Db().Insertar("TblEntradas", {{"EntId", 1}, {"ProId", 1}, {"RepId", 1}, {"EntDoc", "9"}, {"ObsId", 0}});
    Entrada e = Nueva();
    e.id = 1;
    e.lineas = {Linea(2, "A", 3, "3", true, "3")};
    const ResultadoGuardado r = Mostrando([&] { return GuardarEntrada(Db(), e); });
    ASSERT_TRUE(r.guardado) << dialogos->Ultimo().toStdString();
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(Filas("SELECT EntId, EntDoc FROM TblEntradas ORDER BY EntId"), (QStringList{"1|9", "2|" + e.documento}));
    // Movements follow the header to id 2 and none stay under the taken id 1.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE EntId = 2"), "1");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE EntId = 1"), "0");
}

TEST_F(Entradas, UnaFallaAMitadDejaLaBaseComoEstaba) {
    Mov(2, 0, 100);
    // The existing movement is MovId 1, so the first line writes MovId 2 and the failure hits the
    // second line.
    Fallar("TblMovimiento", "NEW.MovId = 3");
    Entrada e = Nueva();
    e.observacion = QStringLiteral("OBSERVACION LARGA");
    e.lineas = {Linea(2, "A", 1, "9", true, "9"), Linea(1, "B", 2, "1", true, "1")};
    const QString antes = Instantanea();
    EXPECT_THROW(Mostrando([&] { return GuardarEntrada(Db(), e); }), ErrorBaseDatos);
    EXPECT_EQ(Instantanea(), antes);
    // After the ErrorBaseDatos, the in-memory stage and observation id are unchanged as well as
    // the database, even though the observation was written before the failing row.
    EXPECT_EQ(RestriccionActual, 3);
    EXPECT_EQ(IdObservacion, 0);
}

TEST_F(Entradas, EtapaNueveAvanzaADiezYOtrasNoAvanzan) {
    // Only stage 9 moves (to 10). At 5 and at 10 the save writes no stage, and RestriccionActual
    // keeps the value set by Etapa.
    struct Caso { int etapa; int escrita; } casos[] = {{9, 10}, {5, 0}, {10, 0}};
    for (const auto& c : casos) {
        Etapa(c.etapa);
        Entrada e = Nueva();
        e.lineas = {Linea(2, "A", 1, "1", false, "2.5")};
        const ResultadoGuardado r = Mostrando([&] { return GuardarEntrada(Db(), e); });
        ASSERT_TRUE(r.guardado);
        EXPECT_EQ(r.etapa, c.escrita);
        EXPECT_EQ(RestriccionActual, c.escrita ? c.escrita : c.etapa);
    }
}

TEST_F(Entradas, BuscaUnaEntregaYaIngresadaPorDocumentoFuenteYPrograma) {
    Entrada e = Nueva();
    e.documento = QStringLiteral("4711");
    e.finId = 2;
    e.prgId = 3;
    e.lineas = {Linea(2, "A", 1, "1", false, "2.5")};
    ASSERT_TRUE(Mostrando([&] { return GuardarEntrada(Db(), e); }).guardado);
    // Returns the entry id only when document, source and program all match; any mismatch gives 0.
    EXPECT_EQ(BuscarEntradaDistribucion(Db(), "4711", 2, 3), 1);
    EXPECT_EQ(BuscarEntradaDistribucion(Db(), "4711", 2, 4), 0);
    EXPECT_EQ(BuscarEntradaDistribucion(Db(), "4711", 1, 0), 0);
    EXPECT_EQ(BuscarEntradaDistribucion(Db(), "4712", 2, 3), 0);
}

} // namespace
} // namespace pluva::prueba
