/*
 * Tests the storage charts: the rows FilasGraficaAlmacen builds for the use, generic, national and
 * trend charts of a year, and the FrmAlmGra window's new, print and cancel flow. GraficasBase is a
 * template over the fixture base, so the plain tests and the window tests share the same lots,
 * movements and report line from SetUp.
 */
#include <QAction>
#include <QMenu>

#include "almacen_prueba.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "storage/FrmAlmGra.h"
#include "storage/graficas_almacen.h"
#include "storage/registro.h"
#include "support/generador.h"

namespace pluva::prueba {
namespace {

// Supplies 1 and 2 (kind 1) and 3 (kind 4); lot 1 generic and national, lot 2 neither.
template <class Base>
class GraficasBase : public AlmacenBase<Base> {
protected:
    Conexion& Db() { return AlmacenBase<Base>::Db(); }
    void SetUp() override {
        AlmacenBase<Base>::SetUp();
        GestionActual = 2026;
        InsertarLote(Db(), 1, "G", QDate(2027, 6, 30), "1");
        InsertarLote(Db(), 2, "N", QDate(2027, 6, 30), "1");
        Db().Ejecutar("UPDATE TblLotes SET LotGen = 1, LotNac = 1 WHERE LotId = 1");
        Movimiento(1, 1, QDate(2026, 3, 2), 5);
        Movimiento(1, 1, QDate(2026, 3, 9), 5);
        Movimiento(1, 2, QDate(2026, 2, 1), 5);
        Movimiento(1, 2, QDate(2025, 2, 1), 5);       // last year
        Movimiento(1, 1, QDate(2026, 4, 1), 0, 3);    // an output: not incoming
        InsertarLineaImm(Db(), 1, 2, {});             // November's report of 2026 holds supply 2
    }
    void Movimiento(int selId, int lotId, const QDate& fecha, int ent, int sal = 0) {
        MovimientoPrueba m;
        // Each movement takes the next MovId after the current maximum and uses it as its document
        // id, so no two movements share a document.
        m.movId = Db().Escalar("SELECT COALESCE(MAX(MovId), 0) + 1 FROM TblMovimiento").toInt();
        m.selId = selId;
        m.lotId = lotId;
        m.ent = ent;
        m.sal = sal;
        m.fecha = fecha;
        m.docId = m.movId;
        InsertarMovimiento(Db(), m);
    }
};

using GraficasAlmacen = GraficasBase<BasePrueba>;

TEST_F(GraficasAlmacen, LasCuatroGraficasCuentanLoQueDicen) {
    FilasLista uso = FilasGraficaAlmacen(Db(), GraficaAlmacen::Uso, 2026);
    ASSERT_EQ(uso.size(), 4u);
    EXPECT_EQ(uso[0].join('|'), "1|Suministros|3|1|2");
    EXPECT_EQ(uso[1].join('|'), "1|Medicamentos|3|1|2");
    EXPECT_EQ(uso[2].join('|'), "1|Insumos|0|0|0");

    const FilasLista genericos = FilasGraficaAlmacen(Db(), GraficaAlmacen::Genericos, 2026);
    ASSERT_EQ(genericos.size(), 2u);
    // The first column is the total, then one column per month, left empty where zero. Lot 1's two
    // March entries give 2 under March, and lot 2's February entry gives 1 under February; the
    // 2025 entry and the output are not counted.
    EXPECT_EQ(genericos[0].join('|'), "SI|2|||2|||||||||");
    EXPECT_EQ(genericos[1].join('|'), "NO|1||1||||||||||");
    EXPECT_EQ(FilasGraficaAlmacen(Db(), GraficaAlmacen::Nacionales, 2026).size(), 2u);
    // A year with no movements gives no rows at all.
    EXPECT_TRUE(FilasGraficaAlmacen(Db(), GraficaAlmacen::Genericos, 2024).empty());

    const FilasLista tendencia = FilasGraficaAlmacen(Db(), GraficaAlmacen::Tendencia, 2026);
    ASSERT_EQ(tendencia.size(), 1u);
    // The single report line lands in the November column, the second from the end.
    EXPECT_EQ(tendencia[0].join('|'), "Medicamentos Esenciales|MedEse|||||||||||1|");
}

class VentanaGraficas : public GraficasBase<VentanaPrueba> {
protected:
    void SetUp() override {
        GraficasBase<VentanaPrueba>::SetUp();
        RegistrarVentanasAlmacen();
        // Replaces popup menus with a hook that records each menu's name. It answers with
        // impresion for "MnuImp" and with accion for any other menu.
        FijarMenusEmergentes([this](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&) {
            menus << menu;
            AccionMenu = menu == QLatin1String("MnuImp") ? impresion : accion;
        });
        CerrarConexion();
    }
    void TearDown() override {
        // Removes the hook so later tests get the normal menus again.
        FijarMenusEmergentes({});
        GraficasBase<VentanaPrueba>::TearDown();
    }
    // "0" is the answer the test treats as a dismissed menu.
    QString accion = QStringLiteral("0");
    QString impresion = QStringLiteral("Datos");
    QStringList menus;
};

TEST_F(VentanaGraficas, NuevoEligeLaGraficaYImprimirSusDatos) {
    auto& w = Abrir<FrmAlmGra>(QStringLiteral("AlmGra"));
    Pulsar("CmdNuevo");  // dismissed: nothing
    EXPECT_EQ(w.Estado(), EstadoLista::Inactiva);
    EXPECT_EQ(w.windowTitle(), "Almacenamiento > Gráficas");
    // Choosing "Tres" selects the generic-lots chart, as the caption then shows.
    accion = QStringLiteral("Tres");
    Pulsar("CmdNuevo");
    EXPECT_EQ(w.Estado(), EstadoLista::Activa);
    EXPECT_EQ(w.windowTitle(), "Almacenamiento > Gráficas (Lotes Genéricos)");
    Grilla& g = Vfx("VfxGra");
    // One heading row plus the SI and NO rows; zero months show as empty cells.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), "SI");
    EXPECT_EQ(g.TextMatrix(1, 4), "2");
    EXPECT_EQ(g.TextMatrix(1, 5), "");
    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    bool si = false;
    // Rows 8 to 12 of the printed book are scanned because the test asserts only that "SI" appears
    // in column 1 somewhere in that range.
    for (int f = 8; f <= 12; ++f) si = si || libro->Texto(f, 1) == "SI";
    EXPECT_TRUE(si);
    // Cancelling keeps the caption; the second closes.
    Pulsar("CmdCancelar");
    EXPECT_EQ(w.Estado(), EstadoLista::Inactiva);
    EXPECT_EQ(w.windowTitle(), "Almacenamiento > Gráficas (Lotes Genéricos)");
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, "Mdi");
}

} // namespace
} // namespace pluva::prueba
