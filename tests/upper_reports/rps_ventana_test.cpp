// The monthly services report window.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "support/detalles_prueba.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmBexRep.h"
#include "upper_reports/FrmBexRps.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

// Drives the monthly services report window end to end over a small database. SetUp fills three
// services with catalog costs and one outflow on 4 March that uses two of them, then opens the
// window. The first test generates March, drills into a service, and saves once an IMM exists. It
// then reopens the saved report with F5, prints it, and checks the viewer when the saved rows
// cannot be read. SetUp and Contar both close the connection after touching the database, and the
// test later expects it closed after a failed F5.
class RpsVentana : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
        Conexion& db = Db();
        // Each row goes into both service tables: TblPrestacion takes the id, code and name, and
        // TblPrestaciones takes the catalog cost per code (600.25, 0 and 5).
        for (const QVariantList& s : {QVariantList{1, "S01", "CONSULTA", "600.25"}, QVariantList{2, "S02", "ATENCION", "0"},
                                      QVariantList{3, "S03", "CURACION", "5"}}) {
            db.Ejecutar(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) "
                                       "VALUES (?1, ?2, ?3, 1, 0, 1)"),
                        {s[0], s[1], s[2]});
            db.Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES (?1, 1, 0, ?2, ?3)"),
                        {s[1], s[2], s[3]});
        }
        Suministro(1);
        Mov(1, 1, 0, 0, 0, QDate(2026, 3, 1));
        Salida(1, QDate(2026, 3, 4), 1, 7);
        // Outflow 1 uses service 1 twice with a stored cost of '0' and service 2 once at '4.20';
        // the grid below shows 2 × 600.25 = 1200.5 for the first and 4.2 for the second.
        db.Ejecutar(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES "
                                   "(1, 1, 2, '0'), (1, 2, 1, '4.20')"));
        CerrarConexion();
        // The window is opened only after the connection is closed; ventana is kept for the
        // help-text and viewer checks.
        ventana = &Abrir<FrmBexRps>(QStringLiteral("BexRps"));
    }
    // Reads one integer, then closes the connection again, as SetUp does before opening the
    // window.
    int Contar(const QString& sql) {
        const int n = Db().Escalar(sql).toInt();
        CerrarConexion();
        return n;
    }
    FrmBexRps* ventana = nullptr;
};

TEST_F(RpsVentana, GeneraConTotalYSeGuardaTrasElImm) {
    Pulsar("CmdNuevo");
    // TxtPre holds 3 before generating and 3/2 afterwards, when the grid lists two services.
    EXPECT_EQ(Texto("TxtPre"), QStringLiteral("3"));
    // Index 2 is March, as the messages below name marzo.
    Control<QComboBox>("CboMes")->setCurrentIndex(2);
    Pulsar("CmdAceptar");
    // Saving before generating is refused with this message.
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede guardar el (REPES) de marzo sin generar esta información."));
    Pulsar("CmdGenerar");
    Grilla& g = Vfx("VfxRps");
    // The four rows are the header, two service rows and the total row.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("ATENCION"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(1, 6), QStringLiteral("4.2"));
    // Row 2 is the twice-used service: 2 × 600.25 = 1200.5; the total row adds 4.2 to give
    // 1,204.70 and counts 1 + 2 = 3 services.
    EXPECT_EQ(g.TextMatrix(2, 6), QStringLiteral("1200.5"));
    EXPECT_EQ(g.TextMatrix(3, 4), QStringLiteral("3"));
    EXPECT_EQ(g.TextMatrix(3, 6), QStringLiteral("1,204.70"));
    // The total row has its own cell colour and the help text TOTAL, while a service row's help is
    // its code and name.
    EXPECT_EQ(g.CellBackColor(3, 2), 0xC07000);
    EXPECT_EQ(Texto("TxtPre"), QStringLiteral("3/2"));
    EXPECT_EQ(ventana->AyudaCelda(3, 2), QStringLiteral("TOTAL"));
    EXPECT_EQ(ventana->AyudaCelda(1, 2), QStringLiteral("S02, ATENCION"));
    EXPECT_EQ(ventana->AyudaCelda(0, 6), QStringLiteral("Costo total."));

    // A service's patients: the list opens by key with the drill-down request.
    DetallesPrueba detalles;
    g.setFocus();
    g.SetRow(2);
    // Double-clicking a service row sends one drill-down request carrying that service's id 1 and
    // month 3; the total row sends none.
    Q_EMIT g.cellDoubleClicked(2, 3);
    ASSERT_EQ(DetallesPrueba::Recibidas().size(), 1u);
    EXPECT_EQ(DetallesPrueba::Ultima().lista, QStringLiteral("ListaPacientesPorPrestacionMes"));
    EXPECT_EQ(DetallesPrueba::Ultima().Id(), 1);
    EXPECT_EQ(DetallesPrueba::Ultima().mes, 3);
    EXPECT_EQ(DetallesPrueba::Ultima().valores.value(2), QStringLiteral("3"));
    DetallesPrueba::Limpiar();
    g.SetRow(3);
    Q_EMIT g.cellDoubleClicked(3, 3);
    EXPECT_TRUE(DetallesPrueba::Recibidas().empty());

    Pulsar("CmdAceptar");
    // Even with the grid generated, the save still needs the month's IMM.
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede guardar el (REPES) sin antes generar el (IMM) de marzo."));
    // InsertarImm adds it directly, and dialogos->Si() answers yes to the question the save asks
    // next.
    InsertarImm(Db(), 1, 3, 2);
    CerrarConexion();
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El (REPES) de marzo se guardó correctamente.")));
    // There are two TblFOPO rows under id 1, one for each service row of the grid.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblFOPO WHERE FOPOId = 1")), 2);
    EXPECT_EQ(RestriccionActual, 5);  // no stage
    // F5: the saved REPES in the report viewer, which prints it.
    QTest::keyClick(Control("CmdCancelar"), Qt::Key_F5);
    FrmBexRep* visor = ventana->Visor();
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(VentanaActual, "BexRepRps");
    // The viewer shows exactly the report ventana saved, matched by id.
    EXPECT_EQ(visor->IdReporte(), ventana->IdGuardado());
    visor->findChild<QPushButton*>(QStringLiteral("CmdImprimir"))->click();
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1) << dialogos->Ultimo().toStdString();
    // The printout: numbered lines without the service's internal id, the totals under the
    // number of services and the total cost.
    const auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    // Row 11 is the printed header, rows 12 and 13 hold the services numbered from 1, and row 14
    // holds the totals.
    EXPECT_EQ(libro->Texto(11, 1).trimmed(), QStringLiteral("Nº"));
    EXPECT_EQ(libro->Texto(11, 5).trimmed(), QStringLiteral("Nro de P."));
    EXPECT_EQ(libro->Texto(12, 1), QStringLiteral("1"));
    EXPECT_EQ(libro->Texto(12, 2), QStringLiteral("S02"));
    EXPECT_EQ(libro->Texto(13, 3), QStringLiteral("CONSULTA"));
    EXPECT_EQ(libro->Texto(14, 4), QStringLiteral("Total:"));
    EXPECT_EQ(libro->Texto(14, 5), QStringLiteral("3"));
    EXPECT_EQ(libro->Texto(14, 7), QStringLiteral("1,204.70"));
    // No header cell in columns 1 to 9 reads Id.
    for (int c = 1; c <= 9; ++c) EXPECT_NE(libro->Texto(11, c).trimmed(), QStringLiteral("Id")) << c;
    visor->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
    QCoreApplication::processEvents();
    // Closing the viewer clears ReporteDirecto and makes BexRps the current window again.
    EXPECT_FALSE(ReporteDirecto);
    EXPECT_EQ(VentanaActual, "BexRps");

    // The saved rows cannot be read: the viewer says so and prints nothing; closing it gives
    // the key back, and the next F5 shows the report again.
    Db().Ejecutar(QStringLiteral("ALTER TABLE TblFOPO RENAME TO TblFOPOApartada"));
    CerrarConexion();
    dialogos->Limpiar();
    QTest::keyClick(Control("CmdCancelar"), Qt::Key_F5);
    // The failure shows only the ACError message text.
    EXPECT_EQ(dialogos->Textos(), QStringList{TextoMensaje(QStringLiteral("ACError"))});
    ASSERT_NE(ventana->Visor(), nullptr);
    EXPECT_TRUE(ventana->Visor()->SinReporte());
    // There is still a single preview, so nothing was printed, and the failure leaves the
    // connection closed and the window enabled.
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
    EXPECT_FALSE(ConexionAbierta());
    EXPECT_TRUE(ventana->isEnabled());
    Db().Ejecutar(QStringLiteral("ALTER TABLE TblFOPOApartada RENAME TO TblFOPO"));
    CerrarConexion();
    QTest::keyClick(Control("CmdCancelar"), Qt::Key_F5);
    ASSERT_NE(ventana->Visor(), nullptr);
    EXPECT_FALSE(ventana->Visor()->SinReporte());
    ventana->Visor()->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ReporteDirecto);
    EXPECT_EQ(VentanaActual, "BexRps");
}

TEST_F(RpsVentana, MesSinServiciosPreguntaAntesDeGuardar) {
    Db().Ejecutar(QStringLiteral("DELETE FROM TblRelSalPre"));
    InsertarImm(Db(), 1, 3, 2);
    CerrarConexion();
    Pulsar("CmdNuevo");
    Control<QComboBox>("CboMes")->setCurrentIndex(2);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No hay servicios establecidos el mes de marzo."));
    EXPECT_EQ(Vfx("VfxRps").Rows(), 1);
    EXPECT_EQ(Texto("TxtPre"), QStringLiteral("3"));
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("No hay servicios establecidos el mes de marzo.\n"
                                              "¿Desea guardar el (REPES) de todas formas?")));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblFOPOs")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblFOPO")), 0);
}

} // namespace
} // namespace pluva::prueba
