// The programming and quotation windows driven as a user drives them: "&Nuevo", the
// criteria, "&Generar", the grid editors, "&Aceptar" and what lands in the database.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <memory>

#include "core/contexto.h"
#include "platform/grilla.h"
#include "planning/FrmAdqCot.h"
#include "planning/FrmProCon.h"
#include "planning/registro_planificacion.h"
#include "ui/peticiones.h"
#include "planificacion_prueba.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

// Each test starts from three supplies, named "SUM 1" to "SUM 3", and a 2020 management year
// holding CPT header 1. Only supplies 1 and 2 get consumption rows, so supply 3 stays a row with
// nothing to programme.
class VentanasPlanificacion : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasPlanificacion();
        RestriccionActual = 10;
        for (int s = 1; s <= 3; ++s) {
            InsertarSuministro(Db(), s, 1, QStringLiteral("C%1").arg(s));
            // The selection names are set after `InsertarSuministro`, on the rows it created for
            // ids 1 to 3.
            Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelNom = ? WHERE SelId = ?"),
                          {QStringLiteral("SUM %1").arg(s), s});
        }
        InsertarGestion(Db(), 20, 2020, 1);
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) VALUES (1, 1, 'T', "
                                     "'4.5', '1.5', 20)"));
        // Supply 1: 30 a quarter (Total 120), supply 2: 10 in one month (Total 120 / … ), supply 3: nothing.
        for (auto [sel, c1, c2, c3] : {std::tuple{1, 10, 10, 10}, {2, 10, 0, 0}})
            Db().Ejecutar(QStringLiteral("INSERT INTO TblCPT (CPTId, SelId, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, CPTCP1, CPTCP2, "
                                         "CPTCP3, CPTCV1, CPTCV2, CPTCV3, CPTCPMV) VALUES (1, ?, ?, ?, ?, 7, 0, 0, 0, 0, 0, 0, 0)"),
                          {sel, c1, c2, c3});
        // The seeding connection is closed once the rows are written; later checks reopen it
        // through `Db()`.
        CerrarConexion();
    }
    // `setCurrentIndex` alone never emits `activated`, which Qt emits only on user interaction, so
    // the signal is raised by hand to run the window's choice handler.
    void Elegir(const char* combo, int indice) {
        auto* c = Control<QComboBox>(combo);
        c->setCurrentIndex(indice);
        Q_EMIT c->activated(indice);
    }
    QString Celda(const char* grilla, int fila, int columna) { return Vfx(grilla).TextMatrix(fila, columna); }
};

// Covers a programme from the empty state to the saved rows: numbering, the missing-criteria
// message, generation, the chart request, the increment editor and the save.
TEST_F(VentanasPlanificacion, UnaProgramacionSeGeneraSeIncrementaYSeGuarda) {
    auto& v = Abrir<FrmProCon>(QStringLiteral("ProCon"));
    Pulsar("CmdNuevo");
    // With no programme saved yet, the new document's number is 1.
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("1"));
    // Generating before any source is chosen only shows the message and builds no grid.
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar la fuente de reposición."));
    Elegir("CboFin", 0);
    Elegir("CboAno", 0);
    Elegir("CboPer", 0);
    Pulsar("CmdGenerar");
    ASSERT_TRUE(v.Generado());
    Grilla& g = Vfx("VfxCon");
    // One title row plus one row per supply, the supply without consumption included.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(Celda("VfxCon", 1, 18), QStringLiteral("10"));
    // Supply 1's 10 a month over the twelve-month period makes the 120 in column 19.
    EXPECT_EQ(Celda("VfxCon", 1, 19), QStringLiteral("120"));
    EXPECT_EQ(Texto("TxtPro"), QStringLiteral("0/3"));

    // A double click shows the supply's consumption chart: its window by key, with the
    // supply, the source and the programme as its request.
    auto pedida = std::make_shared<PeticionDetalle>();
    // Stands in for the chart window: it copies the `PeticionDetalle` the grid sends and returns a
    // bare dialog to be shown modally.
    RegistrarVentanaPeticion(QStringLiteral("OtrGra"), [pedida](const QString&, QWidget* padre, const Peticion& p) {
        if (const auto* d = ValorPeticion<PeticionDetalle>(p)) *pedida = *d;
        return new QDialog(padre);
    });
    int graficas = 0;
    // Counts each modal shown and answers 0, so the double click below must open exactly one.
    AlMostrarModal([&](QDialog&) {
        ++graficas;
        return 0;
    });
    g.setFocus();
    g.SetRow(2);
    Q_EMIT g.cellDoubleClicked(2, 3);
    EXPECT_EQ(graficas, 1);
    EXPECT_EQ(pedida->ids, std::vector<int>{2});
    EXPECT_EQ(pedida->fuente, Control<QComboBox>("CboFin")->itemData(0).toInt());
    // Nothing has been saved yet, so the request carries programme 0.
    EXPECT_EQ(pedida->programa, 0);

    // 15 % on the first supply: 120 + 18 = 138.
    g.setFocus();
    g.SetRow(1);
    // Return on a data row opens the increment combo as the cell editor.
    TeclaEnFoco(Qt::Key_Return);
    auto* inc = Control<QComboBox>("CboInc");
    ASSERT_TRUE(inc->isVisible());
    // Index 16 is the item that column 20 then shows as "15 %".
    inc->setCurrentIndex(16);
    // The second Return commits the chosen increment and recomputes the row.
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(Celda("VfxCon", 1, 20), QStringLiteral("15 %"));
    EXPECT_EQ(Celda("VfxCon", 1, 22), QStringLiteral("138"));
    // The progress counter counts programmed rows out of all rows: 1 of 3.
    EXPECT_EQ(Texto("TxtPro"), QStringLiteral("1/3"));
    // Enter twice on the programmed row: the editor opens on its own item and keeps it.
    g.setFocus();
    g.SetRow(1);
    TeclaEnFoco(Qt::Key_Return);
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(Celda("VfxCon", 1, 22), QStringLiteral("138"));

    // Queues a "yes" for the confirmation that "&Aceptar" asks before writing.
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La programación se guardó correctamente."));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PgsPro || '|' || PgsPer FROM TblProgramaciones")).toString(),
              QStringLiteral("1/3|enero - diciembre, 2020"));
    // `PgmCon` keeps the base 120 and `PgmInc` the 15; the raised 138 is not what is stored.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT SelId || ':' || PgmInc || ':' || PgmCon FROM TblProgramacion")).toString(),
              QStringLiteral("1:15:120"));
    EXPECT_EQ(v.Estado(), EstadoRegistro::Guardado);
}

// With source "TODAS", Delete answered "yes" drops the row of the supply without consumption: 3
// data rows become 2 and the counter follows to 0/2.
TEST_F(VentanasPlanificacion, SinConsumoSeQuitanJuntosYCancelarCierra) {
    auto& v = Abrir<FrmProCon>(QStringLiteral("ProCon"));
    Pulsar("CmdNuevo");
    Elegir("CboFin", 3);   // TODAS
    Elegir("CboAno", 0);
    Elegir("CboPer", 0);
    Pulsar("CmdGenerar");
    Grilla& g = Vfx("VfxCon");
    ASSERT_EQ(g.Rows(), 4);
    g.setFocus();
    dialogos->Si();
    TeclaEnFoco(Qt::Key_Delete);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(v.Lineas().size(), 2u);
    EXPECT_EQ(Texto("TxtPro"), QStringLiteral("0/2"));
    dialogos->Si();
    // Cancel confirmed returns the window to its locked state and writes no header.
    Pulsar("CmdCancelar");
    EXPECT_EQ(v.Estado(), EstadoRegistro::Bloqueado);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblProgramaciones")).toInt(), 0);
}

// A quotation request takes its quantity from the information panel opened on a row, not from
// typing in the grid.
TEST_F(VentanasPlanificacion, UnaSolicitudTomaLaCantidadDeLaInformacionYSeGuarda) {
    auto& v = Abrir<FrmAdqCot>(QStringLiteral("AdqCot"));
    Pulsar("CmdNuevo");
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("1"));
    Elegir("CboFin", 0);
    Elegir("CboTip", 0);
    Elegir("CboSum", 1);   // the selection
    Pulsar("CmdGenerar");
    ASSERT_TRUE(v.Generado());
    ASSERT_EQ(Vfx("VfxCot").Rows(), 4);
    EXPECT_EQ(Texto("TxtSol"), QStringLiteral("0/3"));

    Grilla& g = Vfx("VfxCot");
    g.setFocus();
    g.SetRow(1);
    TeclaEnFoco(Qt::Key_Return);
    // Return on row 1 switches to the information panel, whose grid lists the CPT data for that
    // supply.
    ASSERT_TRUE(v.EnInformacion());
    EXPECT_EQ(Celda("VfxDat", 1, 0), QStringLiteral("(CPT) 1 Trimestre de la gestión 2020"));
    EXPECT_EQ(Celda("VfxDat", 1, 1), QStringLiteral("7"));
    EXPECT_EQ(Celda("VfxDat", 1, 3), QStringLiteral("32"));
    // Non-digits are dropped as they are typed, so "12a" leaves "12".
    Escribir("TxtCan", QStringLiteral("12a"));
    EXPECT_EQ(Texto("TxtCan"), QStringLiteral("12"));
    // "&Agregar" closes the panel and writes the quantity into column 5 of the request row.
    Pulsar("CmdAgregar");
    EXPECT_FALSE(v.EnInformacion());
    EXPECT_EQ(Celda("VfxCot", 1, 5), QStringLiteral("12"));
    EXPECT_EQ(Texto("TxtSol"), QStringLiteral("1/3"));

    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros de la solicitud de cotización Nº: 1 se guardaron correctamente."));
    // `CotLis` records the kind of list chosen in `CboSum`, here the selection.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT CotSol || '|' || CotLis || '|' || CotCla FROM TblCotizaciones")).toString(),
              QStringLiteral("1/3|Lista Selección|0"));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT SelId || ':' || CotCan FROM TblCotizacion")).toString(), QStringLiteral("1:12"));
}

} // namespace
} // namespace pluva::prueba
