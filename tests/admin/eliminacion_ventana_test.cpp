// The deletion window: only the newest document, chosen in the grid, after two questions;
// a fixed-balance distribution from its list.
#include <QTest>

#include "admin/FrmAdmEli.h"
#include "admin/registro.h"
#include "core/FrmOtrPrg.h"
#include "core/contexto.h"
#include "platform/grilla.h"
#include "support/generador.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

// Both documents are entries of 5 units of the same lot under movement type 10, one day apart,
// with document numbers 71 and 72 built as 70 plus the id, so document 2 is the newest.
class VentanaEliminacion : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasAdministracion();
        GestionActual = 2026;
        UsuarioActual = 1;
        InsertarGestion(Db(), 1, 2026, 1);
        InsertarSuministro(Db(), 1, 1, QStringLiteral("M001"), QStringLiteral("1"));
        InsertarLote(Db(), 11, QStringLiteral("L1"), QDate(2027, 5, 31), QStringLiteral("1"));
        Db().Insertar(QStringLiteral("TblMovimientos"), {{QStringLiteral("MvsId"), 10}, {QStringLiteral("MvsTip"), QStringLiteral("COMPRA")},
                                                         {QStringLiteral("MvsSgs"), QStringLiteral("C")}, {QStringLiteral("ClaNro"), 1},
                                                         {QStringLiteral("MvsCla"), QStringLiteral("INGRESO")}, {QStringLiteral("NomNro"), 0},
                                                         {QStringLiteral("MvsNom"), QStringLiteral("ENTRADA")}});
        for (int doc : {1, 2}) {
            MovimientoPrueba m;
            m.movId = doc;
            m.selId = 1;
            m.lotId = 11;
            m.ent = 5;
            m.mvsId = 10;
            m.docId = doc;
            m.fecha = QDate(2026, 12, doc);
            InsertarMovimiento(Db(), m);
            Db().Insertar(QStringLiteral("TblEntradas"), {{QStringLiteral("EntId"), doc}, {QStringLiteral("EntDoc"), QString::number(70 + doc)}});
        }
    }
};

TEST_F(VentanaEliminacion, SoloElDocumentoMasNuevoElegidoEnLaGrilla) {
    auto& v = Abrir<FrmAdmEli>(QStringLiteral("AdmEliMov"));
    // CargarMovimiento fills VfxEli newest first: the header plus two rows, document 72 on row 1
    // in column 10.
    v.CargarMovimiento();
    Grilla& g = Vfx("VfxEli");
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 10), QStringLiteral("72"));
    // Before the grid took the focus: refused.
    Pulsar("CmdEliminar");
    // Without grid focus the press is refused with the same message as an older document.
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede eliminar movimientos intermendios."));
    // An older row: refused too.
    g.setFocus();
    // Row 2 holds document 71, the older one, and leaves both movements in place.
    g.SetRow(2);
    Pulsar("CmdEliminar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede eliminar movimientos intermendios."));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento")).toInt(), 2);
    // The newest, a No to the second question: nothing.
    g.setFocus();
    g.SetRow(1);
    // Si().No() queues answers for the two questions in order; the No to the second leaves both
    // movements.
    dialogos->Si().No();
    Pulsar("CmdEliminar");
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento")).toInt(), 2);
    g.setFocus();
    g.SetRow(1);
    dialogos->Si().Si();
    Pulsar("CmdEliminar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El movimiento se eliminó correctamente."));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea eliminar el Nº Doc. (72) de: INGRESO por COMPRA de fecha 02/12/2026?")));
    // Only document 2's rows go, and the grid reloads with 71 on top.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento WHERE EntId = 2")).toInt(), 0);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 10), QStringLiteral("71"));
}

// The deletion's stages pass under the progress window "Eliminando...", its bar moving on at
// each; the list is read again before the last two; the window is gone when the result is
// told. A document recorded meanwhile refuses after the progress window closed, and the
// list shows it.
TEST_F(VentanaEliminacion, LaEliminacionMuestraSusEtapas) {
    auto& v = Abrir<FrmAdmEli>(QStringLiteral("AdmEliMov"));
    v.CargarMovimiento();
    struct Paso {
        int etapa;
        QString titulo;
        int porcentaje;
        int filas;
    };
    std::vector<Paso> pasos;
    Grilla& g = Vfx("VfxEli");
    // The observer runs at each stage and records the progress window's title, ProgresoPorcentaje
    // and the grid's row count at that moment; it is set statically on FrmAdmEli, so it is cleared
    // with {} once the second press is done.
    FrmAdmEli::FijarObservadorEtapas([&](int etapa) {
        FrmOtrPrg* p = ProgresoActual();
        pasos.push_back({etapa, p ? p->windowTitle() : QString(), ProgresoPorcentaje, g.Rows()});
    });
    g.setFocus();
    g.SetRow(1);
    dialogos->Si().Si();
    Pulsar("CmdEliminar");
    ASSERT_EQ(pasos.size(), 8u);
    // Eight stages from 20 to 100 percent, with no stop at 60.
    const int porcentajes[] = {20, 30, 40, 50, 70, 80, 90, 100};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pasos[i].etapa, i + 1);
        EXPECT_EQ(pasos[i].titulo, QStringLiteral("Eliminando...")) << i + 1;
        EXPECT_EQ(pasos[i].porcentaje, porcentajes[i]) << i + 1;
        // Three rows up to stage 6 and two from stage 7 on, so the list is reloaded between stages
        // 6 and 7.
        EXPECT_EQ(pasos[i].filas, i + 1 >= 7 ? 2 : 3) << i + 1;
    }
    EXPECT_EQ(ProgresoActual(), nullptr);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El movimiento se eliminó correctamente."));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento")).toInt(), 1);

    // A newer document recorded after the list was read: refused, nothing deleted, no stage.
    pasos.clear();
    MovimientoPrueba m;
    m.movId = 9;
    m.selId = 1;
    m.lotId = 11;
    m.ent = 1;
    m.mvsId = 10;
    m.docId = 9;
    m.fecha = QDate(2026, 12, 9);
    InsertarMovimiento(Db(), m);
    Db().Insertar(QStringLiteral("TblEntradas"), {{QStringLiteral("EntId"), 9}, {QStringLiteral("EntDoc"), QStringLiteral("79")}});
    g.setFocus();
    g.SetRow(1);
    dialogos->Si().Si();
    Pulsar("CmdEliminar");
    FrmAdmEli::FijarObservadorEtapas({});
    EXPECT_TRUE(pasos.empty());
    EXPECT_EQ(ProgresoActual(), nullptr);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede eliminar movimientos intermendios."));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento")).toInt(), 2);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 10), QStringLiteral("79"));
}

TEST_F(VentanaEliminacion, DistribucionDeSaldoFijo) {
    // A distribution numbered 4 with one detail line for selection 1, quantity 3.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblBotiquines (BqsId, BqsNom, BqsSgs, BqsAct) VALUES (1, 'POSTA', 'P', 1)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm) VALUES (2, 'ROSA', 'M', 'Q')"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblDistribuciones (DisId, FinId, PrgId, BqsId, RepId, DisFch) VALUES "
                                 "(4, 1, 0, 1, 2, '2026-11-01')"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblDistribucion (DisId, SelId, DisCan, DisCos) VALUES (4, 1, 3, '1')"));
    Abrir<FrmAdmEli>(QStringLiteral("AdmEliDsf"));
    // In the "AdmEliDsf" window CmdNuevo loads the list: the header plus distribution 4.
    Pulsar("CmdNuevo");
    Grilla& g = Vfx("VfxEli");
    ASSERT_EQ(g.Rows(), 2);
    g.setFocus();
    dialogos->Si().Si();
    Pulsar("CmdEliminar");
    // Both distribution tables lose it and nothing is written to TblModificaciones.
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La distribución interna (saldo fijo) se eliminó correctamente."));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblDistribucion")).toInt(), 0);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblDistribuciones")).toInt(), 0);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones")).toInt(), 0);
    EXPECT_EQ(g.Rows(), 1);
    // Empty list: nothing to delete.
    Pulsar("CmdEliminar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No hay distribuciones internas (saldo fijo) para eliminar."));
}

} // namespace
} // namespace pluva::prueba
