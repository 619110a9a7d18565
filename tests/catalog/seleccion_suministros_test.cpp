// The supply selection: the six lists, adding, reactivating and removing, the first
// selection's stage and the stock guard computed from both ledgers.
#include <QDate>

#include "catalog/seleccion.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "support/seleccion_prueba.h"

namespace pluva::prueba {
namespace {

// Fila builds a row whose name is "NOMBRE " plus the code, so later checks can tell the stored
// name from one passed on reactivation.
class SuministrosSeleccion : public SeleccionPrueba {
protected:
    FilaSuministro Fila(const QString& codigo) { return {codigo, QStringLiteral("NOMBRE ") + codigo, "TAB", "1 MG"}; }
    int Etapas() { return Contar(QStringLiteral("SELECT COUNT(*) FROM TblRestriccion")); }
    // Reads SelAct of the given SelId.
    int Activo(int selId) { return Contar(QStringLiteral("SELECT SelAct FROM TblSeleccion WHERE SelId = ?"), {selId}); }
};

TEST_F(SuministrosSeleccion, CadaListaAgregaReactivaYQuitaSusSuministros) {
    // Each list of ListasSuministros runs through the same steps. Its tables are emptied first so
    // the ids restart at 1.
    for (const auto& lista : ListasSuministros()) {
        SCOPED_TRACE(lista.clave.toStdString());
        Db().Ejecutar(QStringLiteral("DELETE FROM TblSeleccion"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblRestriccion"));
        // Stage 2 becomes the only restriction row, which is why two rows are counted once the
        // first addition records stage 3.
        Etapa(2);
        // Prefix, letter and kind build codes that differ between lists.
        const QString a = lista.prefijo + QStringLiteral("A") + QString::number(lista.tipo);
        const QString b = lista.prefijo + QStringLiteral("B") + QString::number(lista.tipo);
        Catalogo(lista.tipo, a, QStringLiteral("ALFA"));
        Catalogo(lista.tipo, b, QStringLiteral("BETA"));

        // The list is known by its key and its kind, with the catalogue of the kind.
        ASSERT_EQ(ListaSuministrosPorClave(lista.clave), &lista);
        ASSERT_EQ(ListaSuministrosPorTipo(lista.tipo), &lista);
        const auto catalogo = ListarCatalogoSuministros(Db(), lista.tipo, nullptr);
        // At least the two codes catalogued above are listed for the kind.
        ASSERT_GE(catalogo.size(), 2u);

        // The first addition at stage 2 writes stage 3 once; the next writes no stage.
        CambioSeleccion r = AgregarSuministro(Db(), lista.tipo, Fila(a), true);
        EXPECT_EQ(r.estado, EstadoCambio::Agregado);
        EXPECT_EQ(r.id, 1);
        EXPECT_TRUE(r.etapaRegistrada);
        EXPECT_EQ(RestriccionActual, 3);
        r = AgregarSuministro(Db(), lista.tipo, Fila(b), true);
        // The second row takes id 2 and writes no stage, because the stage is no longer 2.
        EXPECT_EQ(r.id, 2);
        EXPECT_FALSE(r.etapaRegistrada);
        EXPECT_EQ(Etapas(), 2);
        // SelTip stores the list's kind.
        EXPECT_EQ(Contar(QStringLiteral("SELECT SelTip FROM TblSeleccion WHERE SelCod = ?"), {a}), lista.tipo);
        EXPECT_EQ(ContarSuministrosSeleccionados(Db(), lista.tipo), 2);

        // Already active in the kind: refused, nothing written.
        r = AgregarSuministro(Db(), lista.tipo, Fila(a), true);
        EXPECT_EQ(r.estado, EstadoCambio::YaSeleccionado);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion")), 2);

        // Removed, then added again: the same row and id, its stored texts kept.
        Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = '7.5', SelPor = 20 WHERE SelId = 1"));
        EXPECT_EQ(QuitarSuministro(Db(), 1).estado, EstadoCambio::Quitado);
        EXPECT_EQ(Activo(1), 0);
        EXPECT_EQ(ListarSuministrosSeleccionados(Db(), lista.tipo, nullptr).size(), 1u);
        // The texts passed here differ from the stored ones. The reactivated row still holds
        // NOMBRE plus the code, cost 7.5 and percentage 20.
        r = AgregarSuministro(Db(), lista.tipo, {a, QStringLiteral("OTRO NOMBRE"), "X", "Y"}, true);
        EXPECT_EQ(r.estado, EstadoCambio::Reactivado);
        EXPECT_EQ(r.id, 1);
        Consulta q = Db().Consultar(QStringLiteral("SELECT SelNom, SelCos, SelPor, SelAct FROM TblSeleccion WHERE SelId = 1"));
        ASSERT_TRUE(q.Siguiente());
        EXPECT_EQ(q.Texto(0), QStringLiteral("NOMBRE ") + a);
        EXPECT_EQ(q.Texto(1), QStringLiteral("7.5"));
        EXPECT_EQ(q.Entero(2), 20);
        EXPECT_EQ(q.Entero(3), 1);
        // Reactivation records no stage either.
        EXPECT_EQ(Etapas(), 2);
    }
}

TEST_F(SuministrosSeleccion, UnCodigoGuardadoBajoOtraListaSeReactivaConSuTipo) {
    Catalogo(1, QStringLiteral("X1"), QStringLiteral("EQUIS"));
    // The code is stored, inactive, under kind 4, while the call below adds it as kind 1.
    SuministroGuardado(4, QStringLiteral("X1"), 0, 0);
    const CambioSeleccion r = AgregarSuministro(Db(), 1, {QStringLiteral("X1"), "EQUIS", "TAB", "1"}, false);
    EXPECT_EQ(r.estado, EstadoCambio::Reactivado);
    // The row keeps kind 4 instead of taking the requested kind, and no second row is created.
    EXPECT_EQ(Contar(QStringLiteral("SELECT SelTip FROM TblSeleccion WHERE SelCod = 'X1'")), 4);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelId > 0")), 1);
}

TEST_F(SuministrosSeleccion, SinEtapaFueraDeLaEtapaDosNiEnElEditorDelSelector) {
    Catalogo(1, QStringLiteral("A"), QStringLiteral("ALFA"));
    Catalogo(1, QStringLiteral("B"), QStringLiteral("BETA"));
    // The editor of the supplies picker never records a stage.
    EXPECT_FALSE(AgregarSuministro(Db(), 1, Fila(QStringLiteral("A")), false).etapaRegistrada);
    EXPECT_EQ(RestriccionActual, 2);
    // Etapa adds a restriction row for stage 5, giving the two rows counted below.
    Etapa(5);
    EXPECT_FALSE(AgregarSuministro(Db(), 1, Fila(QStringLiteral("B")), true).etapaRegistrada);
    // RegistrarPrimeraSeleccion acts only at stage 2. At stage 5 it returns false and writes
    // nothing.
    EXPECT_FALSE(RegistrarPrimeraSeleccion(Db()));
    EXPECT_EQ(Etapas(), 2);
    // "&Aceptar" at stage 2 records stage 3 even with nothing added.
    Etapa(2);
    EXPECT_TRUE(RegistrarPrimeraSeleccion(Db()));
    EXPECT_EQ(RestriccionActual, 3);
    // The newest restriction row by RstId holds code 3.
    EXPECT_EQ(Contar(QStringLiteral("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1")), 3);
}

TEST_F(SuministrosSeleccion, UnaAdicionFallidaNoDejaFilaNiEtapa) {
    Catalogo(1, QStringLiteral("A"), QStringLiteral("ALFA"));
    // The last-use stamp fails (no facility row): nothing of the change stays.
    Db().Ejecutar(QStringLiteral("DELETE FROM TblAdministrativos"));
    // The error reaches the caller and the whole change is undone. No selection row remains and
    // the fixture's single stage-2 row is untouched.
    EXPECT_THROW(AgregarSuministro(Db(), 1, Fila(QStringLiteral("A")), true), ErrorBaseDatos);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelId > 0")), 0);
    EXPECT_EQ(Etapas(), 1);
    EXPECT_EQ(RestriccionActual, 2);
}

TEST_F(SuministrosSeleccion, QuitarSeNiegaConSaldoEnCualquierLibroSuministroPorSuministro) {
    // Each case lists one supply's store and kit rows and the MovSdo written on its last store
    // row.
    struct Caso {
        const char* nombre;
        std::vector<int> almacen;                    // store rows of the supply
        std::vector<std::pair<int, int>> botiquin;   // (kit, quantity) rows of the supply
        int movSdoUltimo;                            // the stored snapshot of its newest row
        EstadoCambio esperado;
    };
    const std::vector<Caso> casos = {
        {"sin movimientos", {}, {}, 0, EstadoCambio::Quitado},
        {"saldo cero", {5, -5}, {}, 0, EstadoCambio::Quitado},
        {"saldo positivo con MovSdo cero", {5}, {}, 0, EstadoCambio::SaldoAlmacen},
        {"saldo negativo", {-2}, {}, 0, EstadoCambio::SaldoAlmacen},
        {"MovSdo positivo con saldo cero", {3, -3}, {}, 9, EstadoCambio::Quitado},
        {"saldo en un botiquín", {}, {{1, 4}}, 0, EstadoCambio::SaldoBotiquin},
        {"botiquines de signo contrario", {}, {{1, 3}, {2, -3}}, 0, EstadoCambio::SaldoBotiquin},
        {"botiquín vaciado", {4, -4}, {{1, 4}, {1, -4}}, 0, EstadoCambio::Quitado},
    };
    // Each case uses a fresh SelId and code. Earlier cases' rows stay in the ledgers without
    // belonging to this supply.
    int selId = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ++selId;
        SuministroGuardado(1, QStringLiteral("S%1").arg(selId), selId);
        // Only the last store row gets movSdoUltimo, and the cases show the guard sums the
        // quantities and ignores MovSdo. {5} with MovSdo 0 is refused, and {3, −3} with MovSdo 9
        // is removed.
        for (std::size_t i = 0; i < c.almacen.size(); ++i)
            Movimiento(selId, c.almacen[i], 0, i + 1 == c.almacen.size() ? c.movSdoUltimo : 0);
        // Each pair becomes a kit row for this supply. Kits 1 and 2 holding 3 and −3 are refused
        // because each kit's balance is checked separately.
        for (const auto& [bqs, cantidad] : c.botiquin) MovimientoBotiquin(selId, bqs, cantidad);
        // Another supply's opposite balance never hides this one's.
        const CambioSeleccion r = QuitarSuministro(Db(), selId);
        EXPECT_EQ(r.estado, c.esperado);
        // SelAct stays 1 after every refusal.
        EXPECT_EQ(Activo(selId), c.esperado == EstadoCambio::Quitado ? 0 : 1);
    }
}

TEST_F(SuministrosSeleccion, LasBusquedasSoloHallanLoQueDicen) {
    // The names and concentrations hold a quote, a percent sign and an underscore, each of which
    // must be searched as a plain character.
    Catalogo(1, QStringLiteral("M1"), QStringLiteral("O'BRIEN"), "TAB", "10%");
    Catalogo(1, QStringLiteral("M2"), QStringLiteral("OXBRIEN"), "TAB", "10X");
    // QVariant() leaves form and concentration empty for M_3.
    Catalogo(1, QStringLiteral("M_3"), QStringLiteral("ALFA"), QVariant(), QVariant());
    Catalogo(1, QStringLiteral("MX3"), QStringLiteral("ALFA BETA"), "TAB", "1");
    auto codigos = [](const std::vector<QStringList>& filas) {
        QStringList r;
        for (const auto& f : filas) r << f[0];
        return r;
    };
    BusquedaLista b;
    b.columna = QStringLiteral("Medicamento");
    b.texto1 = QStringLiteral("O'");
    // "O'" finds O'BRIEN only; the quote is compared as text, so OXBRIEN does not match.
    EXPECT_EQ(codigos(ListarCatalogoSuministros(Db(), 1, &b)), QStringList{"M1"});
    b.texto1 = QString();
    // texto3 searches the concentration. "10%" finds 10% but not 10X, so the percent sign is not a
    // wildcard.
    b.texto3 = QStringLiteral("10%");
    EXPECT_EQ(codigos(ListarCatalogoSuministros(Db(), 1, &b)), QStringList{"M1"});
    b.columna = QStringLiteral("Código");
    // The underscore is literal too: M_3 is found and MX3 is not. The texto3 left from the
    // previous search does not affect a code search.
    b.texto = QStringLiteral("M_");
    EXPECT_EQ(codigos(ListarCatalogoSuministros(Db(), 1, &b)), QStringList{"M_3"});
    // A name search with empty boxes lists every row, a missing form or concentration too.
    b = {};
    b.columna = QStringLiteral("Medicamento");
    b.texto1 = QStringLiteral("ALFA");
    // ALFA finds both names that start with it.
    EXPECT_EQ(codigos(ListarCatalogoSuministros(Db(), 1, &b)), (QStringList{"M_3", "MX3"}));
    b.texto1.clear();
    // With texto1 cleared, the name search lists all four rows, including M_3 with its empty form.
    EXPECT_EQ(ListarCatalogoSuministros(Db(), 1, &b).size(), 4u);

    // The selected list: the same rules.
    SuministroGuardado(1, QStringLiteral("A%B"), 1);
    SuministroGuardado(1, QStringLiteral("AXB"), 2);
    BusquedaLista s;
    s.columna = QStringLiteral("Código");
    // "A%" finds only the literal code A%B, not AXB.
    s.texto = QStringLiteral("A%");
    const auto filas = ListarSuministrosSeleccionados(Db(), 1, &s);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0], (QStringList{"1", "A%B", "SUMINISTRO A%B", "TAB", "500 MG"}));
}

TEST_F(SuministrosSeleccion, ElPrimerListadoDelCatalogoTieneCincuentaFilasYLaBusquedaTodas) {
    // Sixty insumos with zero-padded numbers, so name order equals number order.
    for (int i = 0; i < 60; ++i) Catalogo(2, QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("INSUMO %1").arg(i, 2, 10, QLatin1Char('0')));
    const auto primeros = ListarCatalogoSuministros(Db(), 2, nullptr);
    // Without a search the first listing stops at 50 rows in name order, INSUMO 00 to INSUMO 49.
    ASSERT_EQ(primeros.size(), 50u);
    EXPECT_EQ(primeros.front()[1], QStringLiteral("INSUMO 00"));
    EXPECT_EQ(primeros.back()[1], QStringLiteral("INSUMO 49"));
    BusquedaLista b;
    b.columna = QStringLiteral("Insumo");
    // A search on the name column with no text drops the cap and returns all 60.
    EXPECT_EQ(ListarCatalogoSuministros(Db(), 2, &b).size(), 60u);
    // The messages of an empty catalogue.
    EXPECT_EQ(ListaSuministrosPorTipo(3)->vacioCatalogo,
              QStringLiteral("El Sistema PLUVA no tiene la actualización de reactivos esenciales."));
    EXPECT_EQ(ListaSuministrosPorTipo(5)->vacioCatalogo,
              QStringLiteral("No hay registros de insumos no esenciales.\n\nNOTA:\nPara registrar insumos no esenciales ir a: \n"
                             "Administración > Registros > Insumos NO Esenciales."));
    // Each kind carries its own texts for an empty catalogue, an empty search, the picker's title
    // and the editor's title.
    EXPECT_EQ(ListaSuministrosPorTipo(4)->vacioBusqueda, QStringLiteral("No hay medicamentos con esa búsqueda."));
    EXPECT_EQ(ListaSuministrosPorTipo(6)->tituloModal, QStringLiteral("Seleccionar > Reactivos NO Esenciales"));
    EXPECT_EQ(ListaSuministrosPorTipo(1)->titulo, QStringLiteral("Selección > Medicamentos > Medicamentos Esenciales"));
}

TEST(SeleccionPermiso, SoloLasEtapasQueOfrecenLosEditores) {
    // Stages 0 to 12 are checked. Selection is allowed for 2 to 7 and 9 to 11, so 0, 1, 8 and 12
    // are refused.
    for (int etapa = 0; etapa <= 12; ++etapa) {
        const bool esperado = (etapa >= 2 && etapa <= 7) || (etapa >= 9 && etapa <= 11);
        EXPECT_EQ(PerfilPermiteSeleccion(etapa), esperado) << etapa;
    }
    // ReiniciarContexto runs before and after, so the globals set here do not carry into other
    // tests.
    ReiniciarContexto();
    RestriccionActual = 4;
    // Stage 4 allows selection while management is open. Closing management refuses it even at
    // stage 4.
    EXPECT_TRUE(SeleccionPermitida());
    ModoGestionCerrada = true;
    EXPECT_FALSE(SeleccionPermitida());
    ModoGestionCerrada = false;
    // Stage 12 lies outside both allowed ranges.
    RestriccionActual = 12;
    EXPECT_FALSE(SeleccionPermitida());
    ReiniciarContexto();
}

} // namespace
} // namespace pluva::prueba
