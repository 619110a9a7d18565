// Services, programmes and kits of the selection: adding with related medicines and
// supplies, reactivating, the programme limit, the stock guards and what removing a
// programme deletes (and what it keeps).
#include "catalog/seleccion_servicios.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "support/seleccion_prueba.h"

namespace pluva::prueba {
namespace {

class ServiciosSeleccion : public SeleccionPrueba {
protected:
    // The table name is joined into the SQL text, so only fixed table names are passed here.
    int Filas(const char* tabla) { return Contar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla)); }
    // Rows of the facility's lists, without the fixed "none" row 0.
    int Seleccionados() { return Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelId > 0")); }
    // Like Seleccionados, this skips the fixed row with PreId 0, so it counts only services the
    // cases added or selected.
    int Servicios() { return Contar(QStringLiteral("SELECT COUNT(*) FROM TblPrestacion WHERE PreId > 0")); }
};

TEST_F(ServiciosSeleccion, UnServicioNuevoTraeSusMedicamentosEInsumosRelacionados) {
    Catalogo(1, QStringLiteral("M1"), QStringLiteral("PARACETAMOL"));
    Catalogo(1, QStringLiteral("M2"), QStringLiteral("IBUPROFENO"));
    Catalogo(2, QStringLiteral("I1"), QStringLiteral("JERINGA"));
    Servicio(QStringLiteral("P10"), QStringLiteral("CONSULTA EXTERNA"));
    RelacionMedicamento(QStringLiteral("P10"), QStringLiteral("M1"));
    RelacionMedicamento(QStringLiteral("P10"), QStringLiteral("M2"));
    RelacionInsumo(QStringLiteral("P10"), QStringLiteral("I1"));
    SuministroGuardado(1, QStringLiteral("M2"), 7, 0);  // already in the selection (inactive): left alone

    CambioSeleccion r = AgregarServicio(Db(), QStringLiteral("P10"), QStringLiteral("CONSULTA EXTERNA"), 1, 0, true, true);
    EXPECT_EQ(r.estado, EstadoCambio::Agregado);
    EXPECT_EQ(r.id, 1);
    EXPECT_TRUE(r.etapaRegistrada);
    // Both related medicines are counted, but only M1 is added. The inactive M2 row is not
    // reactivated, as the SelAct check of M2 below shows.
    EXPECT_EQ(r.medicamentos.relacionados, 2);
    EXPECT_EQ(r.medicamentos.agregados, 1);
    EXPECT_EQ(r.insumos.agregados, 1);
    EXPECT_EQ(MensajeMedicamentosAgregados(r.medicamentos), QStringLiteral("Se agregaron (1) medicamentos a la lista de selección."));
    EXPECT_EQ(MensajeInsumosAgregados(r.insumos), QStringLiteral("Se agregaron (1) insumos a la lista de selección."));
    // Each new selection row takes the highest SelId plus one. The stored M2 holds 7, so M1 gets 8
    // and the syringe I1 then gets 9.
    EXPECT_EQ(Contar(QStringLiteral("SELECT SelId FROM TblSeleccion WHERE SelCod = 'M1'")), 8);
    EXPECT_EQ(Contar(QStringLiteral("SELECT SelId FROM TblSeleccion WHERE SelCod = 'I1'")), 9);
    EXPECT_EQ(Contar(QStringLiteral("SELECT SelTip FROM TblSeleccion WHERE SelCod = 'I1'")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT SelAct FROM TblSeleccion WHERE SelCod = 'M2'")), 0);
    // The fixture starts at stage 2, so this first addition with both trailing flags true moves
    // the stage to 3.
    EXPECT_EQ(RestriccionActual, 3);

    // Active for the source and programme already: refused.
    EXPECT_EQ(AgregarServicio(Db(), QStringLiteral("P10"), "X", 1, 0, true, true).estado, EstadoCambio::YaSeleccionado);
    // Removed and added again: the same PreId and stored name, no related supplies again.
    EXPECT_EQ(QuitarServicio(Db(), 1).estado, EstadoCambio::Quitado);
    // Removing a service keeps its TblPrestacion row and only clears PreAct. That is why adding it
    // again below reactivates the same PreId instead of inserting.
    EXPECT_EQ(Contar(QStringLiteral("SELECT PreAct FROM TblPrestacion WHERE PreId = 1")), 0);
    // Deleting I1 lets the checks after the re-add show that reactivation does not bring the
    // related supply back.
    Db().Ejecutar(QStringLiteral("DELETE FROM TblSeleccion WHERE SelCod = 'I1'"));
    r = AgregarServicio(Db(), QStringLiteral("P10"), QStringLiteral("NOMBRE NUEVO"), 1, 0, true, true);
    EXPECT_EQ(r.estado, EstadoCambio::Reactivado);
    EXPECT_EQ(r.id, 1);
    EXPECT_EQ(r.insumos.relacionados, 0);
    // The name passed on reactivation is ignored; the stored PreNom stays.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PreNom FROM TblPrestacion WHERE PreId = 1")).toString(),
              QStringLiteral("CONSULTA EXTERNA"));
    // Still one service row, since reactivation updates the existing row in place.
    EXPECT_EQ(Servicios(), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelCod = 'I1'")), 0);
}

TEST_F(ServiciosSeleccion, OtraFuenteOProgramaEsOtraFilaYElEditorDelSelectorNoTraeRelacionados) {
    Programa(150, QStringLiteral("PROGRAMA SALUD"), QStringLiteral("PS"), 3, 1);
    Catalogo(1, QStringLiteral("M1"), QStringLiteral("PARACETAMOL"));
    Servicio(QStringLiteral("P10"), QStringLiteral("CONSULTA"));
    // The same code is catalogued a second time for source 2 and programme 150, and only that copy
    // has a related medicine.
    Servicio(QStringLiteral("P10"), QStringLiteral("CONSULTA"), 2, 150);
    RelacionMedicamento(QStringLiteral("P10"), QStringLiteral("M1"), 2, 150);
    // P10 is already selected for source 1 with PreId 4. Matching on the code alone therefore does
    // not block the new source and programme.
    ServicioSeleccionado(4, QStringLiteral("P10"), 1, 0);
    // With both trailing flags false, no stage is written and the related M1 is not selected.
    const CambioSeleccion r = AgregarServicio(Db(), QStringLiteral("P10"), QStringLiteral("CONSULTA"), 2, 150, false, false);
    EXPECT_EQ(r.estado, EstadoCambio::Agregado);
    EXPECT_EQ(r.id, 5);  // the highest PreId of the whole table + 1
    EXPECT_FALSE(r.etapaRegistrada);
    // The stage stays at the fixture's 2 and the supply selection stays empty.
    EXPECT_EQ(RestriccionActual, 2);
    EXPECT_EQ(Seleccionados(), 0);
    // Each source and programme pair lists its own row, so PreId 4 and PreId 5 both stay selected.
    EXPECT_EQ(ListarServiciosSeleccionados(Db(), 2, 150, nullptr).size(), 1u);
    EXPECT_EQ(ListarServiciosSeleccionados(Db(), 1, 0, nullptr).size(), 1u);
}

TEST_F(ServiciosSeleccion, ListasDeServiciosYBusquedaPorNivelCompleto) {
    // BETA differs from the other three only in its last argument. It is therefore the row a level
    // search for "I" must leave out.
    Servicio(QStringLiteral("10"), QStringLiteral("ALFA"), 1, 0, "10", "1");
    Servicio(QStringLiteral("101"), QStringLiteral("BETA"), 1, 0, "10", "2");
    Servicio(QStringLiteral("10A"), QStringLiteral("GAMMA"), 1, 0, "10", "1");
    Servicio(QStringLiteral("20"), QStringLiteral("DELTA_"), 1, 0, "10", "1");
    BusquedaLista b;
    b.columna = QStringLiteral("Nivel");
    b.texto = QStringLiteral("I");
    // Three rows: the level must equal the searched text as a whole, so BETA's level is not
    // matched.
    EXPECT_EQ(ListarCatalogoServicios(Db(), 1, 0, &b).size(), 3u);
    b.columna = QStringLiteral("Código");
    b.texto = QStringLiteral("10");
    // A code search matches from the start: "10", "101" and "10A" are found, and "20" is not.
    EXPECT_EQ(ListarCatalogoServicios(Db(), 1, 0, &b).size(), 3u);
    b.columna = QStringLiteral("Servicio");
    // texto1 is the name box. The underscore in "DELTA_" is matched as a plain character, as the
    // empty DELTAX search below shows.
    b.texto1 = QStringLiteral("DELTA_");
    const auto filas = ListarCatalogoServicios(Db(), 1, 0, &b);
    ASSERT_EQ(filas.size(), 1u);
    // A catalogue row has five texts and no id, unlike the selected list's rows, which start with
    // the PreId.
    EXPECT_EQ(filas[0], (QStringList{"20", "DELTA_", "CONSULTA", "AMBULATORIO", "I"}));
    b.texto1 = QStringLiteral("DELTAX");
    EXPECT_TRUE(ListarCatalogoServicios(Db(), 1, 0, &b).empty());
    // The selected list shows the catalogue's texts; a code missing there is not listed.
    ServicioSeleccionado(1, QStringLiteral("10"), 1, 0);
    ServicioSeleccionado(2, QStringLiteral("99"), 1, 0);
    const auto sel = ListarServiciosSeleccionados(Db(), 1, 0, nullptr);
    ASSERT_EQ(sel.size(), 1u);
    // The selected row is PreId 1 followed by the catalogue's five texts for code 10.
    EXPECT_EQ(sel[0], (QStringList{"1", "10", "ALFA", "CONSULTA", "AMBULATORIO", "I"}));
}

TEST_F(ServiciosSeleccion, ProgramasSeSeleccionanHastaElLimite) {
    // Neither programme is given an active flag, so both start unselected; programme 151 below
    // still has PrgAct 0 after its refusal.
    Programa(150, QStringLiteral("PROGRAMA CON SERVICIOS"), QStringLiteral("PCS"), 3);
    Programa(151, QStringLiteral("PROGRAMA OFICIAL"), QStringLiteral("PO"), 2);
    // The flag is cleared so the check after the addition shows AgregarPrograma setting it.
    ExisteProgramaServicios = false;
    CambioSeleccion r = AgregarPrograma(Db(), 150, true);
    EXPECT_EQ(r.estado, EstadoCambio::Agregado);
    EXPECT_TRUE(r.etapaRegistrada);
    EXPECT_TRUE(ExisteProgramaServicios);
    // A second addition of an active programme is refused and the selected count stays at 1.
    EXPECT_EQ(AgregarPrograma(Db(), 150, true).estado, EstadoCambio::YaSeleccionado);
    EXPECT_EQ(ListarProgramasSeleccionados(Db(), nullptr).size(), 1u);
    // The catalogue lists both programmes, including the one already selected.
    EXPECT_EQ(ListarCatalogoProgramas(Db(), nullptr).size(), 2u);

    // MaximoProgramas active programmes (local ones count): no further selection.
    for (int i = 1; i < MaximoProgramas; ++i) Programa(i, QStringLiteral("LOCAL %1").arg(i), QStringLiteral("L%1").arg(i), 1, 1);
    // Programme 150 plus MaximoProgramas minus one active local programmes reach the limit. The
    // refused programme keeps PrgAct 0.
    EXPECT_EQ(AgregarPrograma(Db(), 151, true).estado, EstadoCambio::Limite);
    EXPECT_EQ(Contar(QStringLiteral("SELECT PrgAct FROM TblProgramas WHERE PrgId = 151")), 0);
    EXPECT_EQ(MensajeLimiteProgramas(),
              QStringLiteral("El Sistema PLUVA no permitirá registrar o seleccionar más de 25 programas de Salud."));
    // Deactivating one local programme frees one slot, so the same addition now succeeds.
    Db().Ejecutar(QStringLiteral("UPDATE TblProgramas SET PrgAct = 0 WHERE PrgId = 1"));
    EXPECT_EQ(AgregarPrograma(Db(), 151, true).estado, EstadoCambio::Agregado);
}

TEST_F(ServiciosSeleccion, QuitarUnProgramaSeNiegaConSaldoDeCualquierSuministroOServicios) {
    // Each case builds its rows in preparar and names the state that both the check and the
    // removal must return.
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        EstadoCambio esperado;
    };
    const int prg = 150;
    const std::vector<Caso> casos = {
        {"saldos opuestos de dos suministros", [&] { Movimiento(1, 5, prg); Movimiento(2, -5, prg); }, EstadoCambio::SaldoAlmacen},
        {"saldo en un botiquín", [&] { MovimientoBotiquin(1, 1, 3, prg); }, EstadoCambio::SaldoAlmacen},
        {"botiquines opuestos", [&] { MovimientoBotiquin(1, 1, 3, prg); MovimientoBotiquin(1, 2, -3, prg); },
         EstadoCambio::SaldoAlmacen},
        {"servicios activos", [&] { ServicioSeleccionado(1, QStringLiteral("P1"), 2, prg); }, EstadoCambio::ServiciosActivos},
        {"servicios inactivos y saldos en cero", [&] {
             // The trailing 0 stores the service as inactive, so it no longer blocks removal.
             ServicioSeleccionado(1, QStringLiteral("P1"), 2, prg, 0);
             // Two opposite rows of the same supply in programme 150 leave that supply's balance
             // at zero.
             Movimiento(1, 5, prg);
             Movimiento(1, -5, prg);
             Movimiento(2, 8, 0);  // another programme's stock does not count
         }, EstadoCambio::Quitado},
    };
    // Each case first empties the ledgers, services and programmes and recreates programme 150 as
    // active. No case therefore sees rows left by another.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* t : {"TblMovimiento", "TblMovimientoBot", "TblPrestacion", "TblProgramas"})
            Db().Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) + QStringLiteral(" WHERE 1 = 1"));
        Programa(prg, QStringLiteral("PROGRAMA"), QStringLiteral("PR"), 3, 1);
        c.preparar();
        // RevisarQuitarPrograma is asserted on its own first; it must predict the same state that
        // QuitarPrograma then returns.
        EXPECT_EQ(RevisarQuitarPrograma(Db(), prg), c.esperado);
        const CambioSeleccion r = QuitarPrograma(Db(), prg);
        EXPECT_EQ(r.estado, c.esperado);
        // PrgAct drops to 0 only when the removal succeeds; each refusal leaves the programme
        // active.
        EXPECT_EQ(Contar(QStringLiteral("SELECT PrgAct FROM TblProgramas WHERE PrgId = ?"), {prg}),
                  c.esperado == EstadoCambio::Quitado ? 0 : 1);
    }
}

TEST_F(ServiciosSeleccion, QuitarUnProgramaGuardaSusReportesYSoloBorraLoSuyo) {
    struct Caso {
        int prg;
        bool borraVersion;  // a programme numbered like a fixed list keeps that list's row
    };
    // Programme 150 gets a version row of its own and programme 4 gets none. The ActId 4 count
    // below still expects one row, so a row with that id already present must survive.
    for (const Caso c : {Caso{150, true}, Caso{4, false}}) {
        SCOPED_TRACE(c.prg);
        Programa(c.prg, QStringLiteral("PROGRAMA %1").arg(c.prg), QStringLiteral("P%1").arg(c.prg), 3, 1);
        // A second programme numbered prg + 1 gets the same service and a related medicine. This
        // shows that removal touches only rows with the removed PrgId.
        Programa(c.prg + 1, QStringLiteral("OTRO"), QStringLiteral("O%1").arg(c.prg), 3, 1);
        if (c.borraVersion)
            Db().Insertar(QStringLiteral("TblActualizaciones"),
                          {{"ActId", c.prg}, {"ActNom", "Servicios"}, {"ActFch", QDate(2026, 1, 1)}, {"ActAct", QDate(2026, 1, 1)}});
        Servicio(QStringLiteral("S1"), QStringLiteral("SERVICIO"), 2, c.prg);
        Servicio(QStringLiteral("S1"), QStringLiteral("SERVICIO"), 2, c.prg + 1);
        // A source 1 copy of S1 with programme 0 must stay as well.
        Servicio(QStringLiteral("S1"), QStringLiteral("SERVICIO"), 1, 0);
        RelacionMedicamento(QStringLiteral("S1"), QStringLiteral("M1"), 2, c.prg);
        RelacionInsumo(QStringLiteral("S1"), QStringLiteral("I1"), 2, c.prg);
        RelacionMedicamento(QStringLiteral("S1"), QStringLiteral("M1"), 2, c.prg + 1);
        // ReportesPrograma is called twice for the programme, which leaves two TblIMPs rows for
        // it; all report rows must survive the removal.
        ReportesPrograma(c.prg, 1);
        ReportesPrograma(c.prg, 2);
        ExisteProgramaServicios = true;
        // Versions and report rows are counted before the removal and compared after it.
        const int versiones = Contar(QStringLiteral("SELECT COUNT(*) FROM TblActualizaciones"));
        const int reportes = Filas("TblIMPs") + Filas("TblIMP") + Filas("TblCPPs") + Filas("TblCPP");

        ASSERT_EQ(QuitarPrograma(Db(), c.prg).estado, EstadoCambio::Quitado);
        // Saved monthly and quarterly reports keep their programme parts.
        EXPECT_EQ(Filas("TblIMPs") + Filas("TblIMP") + Filas("TblCPPs") + Filas("TblCPP"), reportes);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMPs WHERE PrgId = ?"), {c.prg}), 2);
        // Its own version row only; a fixed list's row of the same number stays.
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblActualizaciones")), versiones - (c.borraVersion ? 1 : 0));
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblActualizaciones WHERE ActId = ?"), {c.prg}),
                  c.borraVersion ? 0 : 1);
        // Its catalogue of source 2 goes; the other programme's and source 1's stay.
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblPrestaciones WHERE PrgId = ?"), {c.prg}), 0);
        // Three catalogue rows existed: prg, prg + 1 and source 1. Only the removed programme's
        // row goes, leaving 2.
        EXPECT_EQ(Filas("TblPrestaciones"), 2);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblRelPreMed WHERE PrgId = ?"), {c.prg}), 0);
        // Of the two medicine links only prg + 1's remains. The supply link existed only for prg,
        // so none is left.
        EXPECT_EQ(Filas("TblRelPreMed"), 1);
        EXPECT_EQ(Filas("TblRelPreIns"), 0);
        EXPECT_TRUE(ExisteProgramaServicios);  // the other programme has its own list
        // These tables and every programme but row 0 are emptied so the second case starts from
        // the same state.
        for (const char* t : {"TblPrestaciones", "TblRelPreMed", "TblRelPreIns", "TblIMP", "TblIMPs", "TblCPP", "TblCPPs"})
            Db().Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) + QStringLiteral(" WHERE 1 = 1"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblProgramas WHERE PrgId > 0"));
    }
}

TEST_F(ServiciosSeleccion, BotiquinesSeAgreganYSeQuitanSinSaldoDeNingunSuministro) {
    Botiquin(1, QStringLiteral("BOTIQUIN NORTE"), QStringLiteral("BN"));
    Botiquin(2, QStringLiteral("BOTIQUIN SUR"), QStringLiteral("BS"));
    // The first addition of kit 1 succeeds and the repeat is refused.
    EXPECT_EQ(AgregarBotiquin(Db(), 1, true).estado, EstadoCambio::Agregado);
    EXPECT_EQ(AgregarBotiquin(Db(), 1, true).estado, EstadoCambio::YaSeleccionado);
    EXPECT_EQ(ListarBotiquinesSeleccionados(Db(), nullptr).size(), 1u);
    EXPECT_EQ(ListarCatalogoBotiquines(Db(), nullptr).size(), 2u);  // kit 0 never listed

    // Two supplies of opposite balances in the kit: refused, though the kit's total is 0.
    MovimientoBotiquin(1, 1, 4);
    MovimientoBotiquin(2, 1, -4);
    EXPECT_EQ(RevisarQuitarBotiquin(Db(), 1), EstadoCambio::SaldoBotiquin);
    EXPECT_EQ(QuitarBotiquin(Db(), 1).estado, EstadoCambio::SaldoBotiquin);
    // A refused removal leaves BqsAct at 1.
    EXPECT_EQ(Contar(QStringLiteral("SELECT BqsAct FROM TblBotiquines WHERE BqsId = 1")), 1);
    // These rows bring both supplies back to 0 in kit 1: supply 1 is 4 − 4 and supply 2 is −4 + 4.
    MovimientoBotiquin(1, 1, -4);
    MovimientoBotiquin(2, 1, 4);
    MovimientoBotiquin(3, 2, 9);  // another kit's stock does not count
    // With every supply at zero in kit 1, the removal succeeds and clears BqsAct.
    EXPECT_EQ(QuitarBotiquin(Db(), 1).estado, EstadoCambio::Quitado);
    EXPECT_EQ(Contar(QStringLiteral("SELECT BqsAct FROM TblBotiquines WHERE BqsId = 1")), 0);

    BusquedaLista b;
    b.columna = QStringLiteral("Código");
    b.texto = QStringLiteral("2");
    // A code search for "2" finds kit 2 only.
    EXPECT_EQ(ListarCatalogoBotiquines(Db(), &b).size(), 1u);
    b.columna = QStringLiteral("Botiquín");
    b.texto = QStringLiteral("BOTIQUIN%");
    // The percent sign is matched as a plain character, so no kit name is found because none
    // contains it.
    EXPECT_TRUE(ListarCatalogoBotiquines(Db(), &b).empty());
}

} // namespace
} // namespace pluva::prueba
