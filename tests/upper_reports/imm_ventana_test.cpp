// The monthly movement report window, driven as the user drives it.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/FrmOtrPrg.h"
#include "core/archivos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/rutas.h"
#include "platform/grilla.h"
#include "support/detalles_prueba.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmBexImm.h"
#include "upper_reports/FrmBexRep.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

// Every direct database use, in SetUp and in Contar, is followed by CerrarConexion before the
// window acts. Supply 1 takes 10 in and 4 out in S, closing at 6. Supply 2 takes a positive of 3
// in V.
class ImmVentana : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
        Suministro(1);
        Suministro(2, 2);
        Mov(1, 10, 0, 0, 0, QDate(2026, 4, 2));
        Mov(1, 0, 0, 4, 0, QDate(2026, 4, 9));
        Mov(2, 0, 3, 0, 0, QDate(2026, 4, 9), 3);
        CerrarConexion();
        ventana = &Abrir<FrmBexImm>(QStringLiteral("BexImm"));
    }
    // Combo index is month minus one, so index -1 means no month is chosen.
    void ElegirMes(int mes) { Control<QComboBox>("CboMes")->setCurrentIndex(mes - 1); }
    void Generar(int mes) {
        Pulsar("CmdNuevo");
        ElegirMes(mes);
        Pulsar("CmdGenerar");
    }
    int Contar(const QString& sql) {
        const int n = Db().Escalar(sql).toInt();
        CerrarConexion();
        return n;
    }
    FrmBexImm* ventana = nullptr;
};

// On 3 May, April is finished, so it can be saved. The save refuses first without a month and then
// without a generation.
TEST_F(ImmVentana, GeneraGuardaYImprimeElMes) {
    reloj->Fijar(QDate(2026, 5, 3));
    Pulsar("CmdNuevo");
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccione el mes a reportar."));
    ElegirMes(4);
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Falta generar la información."));

    Pulsar("CmdGenerar");
    Grilla& g = Vfx("VfxImm");
    // A header row and one row per supply. Row 1 shows RM-S 10 and SFM-T 10 - 4 = 6, and row 2
    // shows AP(+)-V 3 in column 19.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("C1"));
    EXPECT_EQ(g.TextMatrix(1, 9), QStringLiteral("10"));
    EXPECT_EQ(g.TextMatrix(1, 26), QStringLiteral("6"));
    EXPECT_EQ(g.TextMatrix(2, 19), QStringLiteral("3"));
    EXPECT_EQ(Texto("TxtMed"), QStringLiteral("1/1"));
    EXPECT_EQ(Texto("TxtIns"), QStringLiteral("1/1"));
    EXPECT_EQ(Texto("TxtRea"), QStringLiteral("0/0"));
    EXPECT_FALSE(Control<QComboBox>("CboMes")->isEnabled());
    EXPECT_FALSE(Control("CmdGenerar")->isEnabled());
    EXPECT_FALSE(Control("CmdNuevo")->isEnabled());
    EXPECT_EQ(Foco(), Control("CmdAceptar"));

    // The Si queued here answers the save's question, so the save goes ahead.
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El (IMM) de abril se guardó correctamente.")));
    EXPECT_EQ(ventana->Estado(), EstadoRegistro::Guardado);
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboMes")), ColorAqua);
    EXPECT_EQ(g.BackColorSel(), ColorAqua);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMM")), 2);
    EXPECT_EQ(RestriccionActual, 6);

    // F5: the saved IMM in the report viewer, over this window; it prints from there and its
    // one "&Cancelar" gives this window its key back.
    QTest::keyClick(Control("CmdNuevo"), Qt::Key_F5);
    FrmBexRep* visor = ventana->Visor();
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(visor->IdReporte(), ventana->IdGuardado());
    EXPECT_FALSE(visor->SinReporte());
    EXPECT_EQ(visor->windowTitle(), "BEXO > Reportes > Informe Mensual de Movimiento (IMM)");
    EXPECT_EQ(VentanaActual, "BexRepImm");
    EXPECT_TRUE(ReporteDirecto);
    EXPECT_EQ(visor->findChild<Grilla*>(QStringLiteral("VfxRep"))->Rows(), 3);
    visor->findChild<QPushButton*>(QStringLiteral("CmdImprimir"))->click();
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
    visor->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
    // Events are processed so the viewer's close completes before the window's pointer to it and
    // the current-window key are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(ventana->Visor(), nullptr);
    EXPECT_EQ(VentanaActual, "BexImm");
    EXPECT_FALSE(ReporteDirecto);
    // A first Cancelar after a save closes the window, unlike an unsaved edit, which
    // CancelarAbandonaYLuegoCierra shows.
    Pulsar("CmdCancelar");  // saved: closes
    EXPECT_FALSE(ventana->isVisible());
}

// The grid shows the report's columns, and only those: 28, the item's id and its kardex balance
// hidden, whether just laid out or filled by a generation.
TEST_F(ImmVentana, LaGrillaMuestraLasColumnasDelInforme) {
    const QStringList visibles = {"Código",  "Suministro", "Forma F./Pres.", "Con./Unid.", "SIM-S",   "SIM-P",
                                  "SIM-V",   "SIM-T",      "RM-S",           "RM-P",       "RM-V",    "RM-T",
                                  "CM-S",    "CM-P",       "CM-V",           "CM-T",       "AP(+)-S", "AP(+)-P",
                                  "AP(+)-V", "AN(-)-S",    "AN(-)-P",        "AN(-)-V",    "SFM-S",   "SFM-P",
                                  "SFM-V",   "SFM-T"};
    reloj->Fijar(QDate(2026, 5, 3));
    Grilla& g = Vfx("VfxImm");
    // The layout is checked twice, once after Nuevo and once after a generation, since both fill
    // the grid's columns.
    for (const bool generada : {false, true}) {
        SCOPED_TRACE(generada ? "generada" : "nueva");
        if (generada) {
            ElegirMes(4);
            Pulsar("CmdGenerar");
            ASSERT_EQ(g.Rows(), 3);
        } else {
            Pulsar("CmdNuevo");
        }
        ASSERT_EQ(g.Cols(), 28);
        QStringList vistas;
        for (int c = 0; c < g.Cols(); ++c)
            if (!g.isColumnHidden(c) && g.ColWidth(c) > 0) vistas << g.TextMatrix(0, c).trimmed();
        EXPECT_EQ(vistas, visibles);
        EXPECT_EQ(g.TextMatrix(0, 0).trimmed(), QStringLiteral("SelId"));
        EXPECT_EQ(g.TextMatrix(0, 27).trimmed(), QStringLiteral("SdoKar"));
        EXPECT_EQ(g.ColWidth(0), 0);
        EXPECT_EQ(g.ColWidth(27), 0);
    }
    // The kardex balance of the item at the end of the month, in its hidden column.
    EXPECT_EQ(g.TextMatrix(1, 27), g.TextMatrix(1, 26));
}

TEST_F(ImmVentana, ElMesEnCursoNoSeGuarda) {
    // On 20 April the month is not finished, so the save is refused, nothing is stored and the
    // window stays in edit.
    reloj->Fijar(QDate(2026, 4, 20));
    Generar(4);
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede guardar el (IMM) de abril sin fianlizar el mes, espere a "
                                                 "los primeros dias del proximo mes."));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 0);
    EXPECT_EQ(ventana->Estado(), EstadoRegistro::Edicion);
}

TEST_F(ImmVentana, UnMesGuardadoMientrasTantoSeRechazaAlGuardar) {
    reloj->Fijar(QDate(2026, 6, 1));
    Generar(4);  // generated here…
    {
        // A second report for the same month is saved directly here. The window's own save then
        // meets an already reported month and stays in edit.
        ReporteImm otro = GenerarImm(Db(), 4, 2026);
        GuardarImm(Db(), otro, QStringLiteral("abril"), false);  // …saved elsewhere meanwhile
        CerrarConexion();
    }
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Este mes ya fue reportado."));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 1);
    EXPECT_EQ(ventana->Estado(), EstadoRegistro::Edicion);
}

TEST_F(ImmVentana, MesFueraDeSecuenciaYMesSinMovimientos) {
    Generar(6);
    // No month is reported and the first ledger row is in April, so June is refused. The combo is
    // cleared and marked yellow, and the grid keeps only its header.
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El (IMM) que corresponde generar es el (IMM) del mes de abril."));
    EXPECT_EQ(Control<QComboBox>("CboMes")->currentIndex(), -1);
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboMes")), ColorAmarillo);
    EXPECT_EQ(Vfx("VfxImm").Rows(), 1);

    // April saved, May has no ledger row: the question, and No stops.
    reloj->Fijar(QDate(2026, 6, 1));
    ElegirMes(4);
    Pulsar("CmdGenerar");
    dialogos->Si();
    Pulsar("CmdAceptar");
    Pulsar("CmdNuevo");
    ElegirMes(5);
    // The No queued here answers the no-movements question, so generation stops and CmdGenerar
    // stays enabled for another try.
    dialogos->No();
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(),
              QStringLiteral("Este mes no tiene movimientos en Kárdex Valorado.\n¿Desea generar el (IMM) de todas formas?"));
    EXPECT_TRUE(Control("CmdGenerar")->isEnabled());
    ElegirMes(5);
    dialogos->Si();
    Pulsar("CmdGenerar");
    // April closed supply 1 at 10 - 4 = 6 in S, which becomes May's opening.
    EXPECT_EQ(Vfx("VfxImm").TextMatrix(1, 5), QStringLiteral("6"));  // April's closing opens May
}

TEST_F(ImmVentana, DiferenciaConElKardexSeAbsorbeOSeRechaza) {
    reloj->Fijar(QDate(2026, 6, 1));
    // March's saved report says supply 1 closed with 2, the ledger had nothing then.
    InsertarImm(Db(), 1, 3, 2);
    InsertarLineaImm(Db(), 1, 1, {2, 0, 0, 0, 0});
    CerrarConexion();
    Generar(4);
    EXPECT_EQ(Vfx("VfxImm").TextMatrix(1, 26), QStringLiteral("8"));
    EXPECT_EQ(Vfx("VfxImm").TextMatrix(1, 27), QStringLiteral("6"));
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(Vfx("VfxImm").TextMatrix(1, 5), QStringLiteral("0"));  // absorbed into SIM-S
    EXPECT_EQ(Contar(QStringLiteral("SELECT IMMSMS FROM TblIMM WHERE SelId = 1 AND IMMId = 2")), 0);
}

// A difference of less than a unit is not absorbed (the adjustment moves whole units): the
// report is refused and nothing is saved.
TEST_F(ImmVentana, UnaDiferenciaQueNoSeAbsorbeNoDejaGuardar) {
    reloj->Fijar(QDate(2026, 6, 1));
    InsertarImm(Db(), 1, 3, 2);
    InsertarLineaImm(Db(), 1, 1, {2, 0, 0, 0, 0});
    // With SIM-S 2.5 the difference is 8.5 - 6 = 2.5. Half to even moves 2, and the 0.5 left
    // blocks the save.
    Db().Ejecutar(QStringLiteral("UPDATE TblIMM SET IMMSMS = '2.5' WHERE IMMId = 1 AND SelId = 1"));
    CerrarConexion();
    Generar(4);
    // Limpiar empties the recorded messages, so Textos holds only what the save shows.
    dialogos->Limpiar();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(),
              QStringList{QStringLiteral("No puede guardar el (IMM) de abrilpor que existe diferencia de saldos con el "
                                         "Kárdex Valorado.")});
    EXPECT_EQ(Foco(), Control("CmdCancelar"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs WHERE IMMNro = 4")), 0);
}

TEST_F(ImmVentana, CierreDeDiciembreConBackUp) {
    reloj->Fijar(QDate(2027, 1, 4));
    Etapa(7);
    CodigoEstablecimiento = QStringLiteral("200101");
    // Months 4 to 11 are reported, so December is the month due. The establishment code goes into
    // the safety copy's file name.
    for (int m = 4; m <= 11; ++m) InsertarImm(Db(), m, m, 2);
    Mov(1, 1, 0, 0, 0, QDate(2026, 12, 5));
    CerrarConexion();

    // A backup that cannot be written closes nothing.
    Generar(12);
    // Four Si answers lead to the file question. A path in a folder that cannot be written fails
    // the backup, and the stage, the report and the restriction rows stay as they were.
    dialogos->Si().Si().Si().Si().Responder(QStringLiteral("/no/existe/carpeta/copia.plv"));
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo guardar el Back Up antes de cerrar la gestión 2026")));
    EXPECT_EQ(RestriccionActual, 7);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs WHERE IMMNro = 12")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1")), 7);

    // A cancelled dialog writes nothing either.
    dialogos->Si().Si().Si().Si().Responder(QString());
    Pulsar("CmdAceptar");
    EXPECT_EQ(RestriccionActual, 7);

    // A checked backup: the database compacted in place, both copies, then stage 8 and the
    // report. All three run under one progress window (the compaction its first third, then
    // the safety copy, then the user's file), shown here from the start.
    struct Paso {
        QString temporal;
        QPointer<FrmOtrPrg> ventana;
        QString titulo;
        int porcentaje;
    };
    std::vector<Paso> pasos;
    // Moment 0 shows the progress window from the start. The hook records, for each scratch file
    // before its check, its name, the progress window then open, its title and the percentage.
    FijarMomentoProgreso(0);
    FijarGanchoAntesDeComprobar([&](const QString& temporal) {
        FrmOtrPrg* v = ProgresoActual();
        pasos.push_back({QFileInfo(temporal).fileName(), v, v ? v->windowTitle() : QString(), ProgresoPorcentaje});
    });
    const QString copia = Ruta(QStringLiteral("copia"));
    dialogos->Si().Si().Si().Si().Responder(copia);
    Pulsar("CmdAceptar");
    // Both hooks are reset once the save returns, so later code runs without them.
    FijarGanchoAntesDeComprobar({});
    FijarMomentoProgreso(-1);
    ASSERT_EQ(pasos.size(), 3u);
    EXPECT_EQ(pasos[0].temporal, QStringLiteral("bdPluvaTem.mdb"));
    // The scratch files of the safety copy and of the user's file (a random part in each name).
    EXPECT_TRUE(pasos[1].temporal.startsWith(QStringLiteral("bdPluvaAntesCerrar2026_ES-200101.plv."))) << pasos[1].temporal.toStdString();
    EXPECT_TRUE(pasos[2].temporal.startsWith(QStringLiteral("copia.plv."))) << pasos[2].temporal.toStdString();
    EXPECT_TRUE(pasos[1].temporal.endsWith(QStringLiteral(".tmp")) && pasos[2].temporal.endsWith(QStringLiteral(".tmp")));
    ASSERT_TRUE(pasos[0].ventana);
    // All three steps share one progress window. The percentages fall in thirds: up to 34, then up
    // to 67, then above.
    EXPECT_EQ(pasos[1].ventana, pasos[0].ventana);
    EXPECT_EQ(pasos[2].ventana, pasos[0].ventana);
    EXPECT_EQ(pasos[0].titulo, QStringLiteral("Guardando el Back Up..."));
    EXPECT_LE(pasos[0].porcentaje, 34);
    EXPECT_GT(pasos[1].porcentaje, 34);
    EXPECT_LE(pasos[1].porcentaje, 67);
    EXPECT_GT(pasos[2].porcentaje, 67);
    EXPECT_EQ(ProgresoActual(), nullptr);
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El Back Up antes de cerrar gestión 2026 se guardó correctamente.")));
    // The chosen file gets ".plv" appended. The safety copy goes to Seguridad, named with the year
    // and the establishment code.
    EXPECT_TRUE(QFile::exists(copia + QStringLiteral(".plv")));
    EXPECT_TRUE(QFile::exists(RutaPrograma(QStringLiteral("Seguridad/bdPluvaAntesCerrar2026_ES-200101.plv"))));
    EXPECT_EQ(RestriccionActual, 8);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs WHERE IMMNro = 12")), 1);
}

TEST_F(ImmVentana, CasillasAyudasYDocumentosDeUnaCelda) {
    reloj->Fijar(QDate(2026, 6, 1));
    Generar(4);
    Grilla& g = Vfx("VfxImm");
    auto* seg = Control<QCheckBox>("ChkSeg");
    seg->click();
    // Columns 5, 9, 13, 17, 20 and 23 are the S columns of SIM, RM, CM, AP, AN and SFM. ChkSeg
    // narrows them to 0 and its second click sets them back to 800.
    for (int c : {5, 9, 13, 17, 20, 23}) EXPECT_EQ(g.ColWidth(c), 0) << c;
    seg->click();
    for (int c : {5, 9, 13, 17, 20, 23}) EXPECT_EQ(g.ColWidth(c), 800) << c;
    Control<QCheckBox>("ChkSum")->click();
    Control<QCheckBox>("ChkSum")->click();
    EXPECT_EQ(g.ColWidth(2), 1700);

    NombreFuente1 = QStringLiteral("SUS");
    // Header help names the source of each column, with NombreFuente1 standing for S. The help for
    // a body cell joins the code and the supply's name.
    EXPECT_EQ(ventana->AyudaCelda(0, 5), QStringLiteral("Saldo Inicio del Mes SUS."));
    EXPECT_EQ(ventana->AyudaCelda(0, 16), QStringLiteral("Consumo del Mes TOTAL."));
    EXPECT_EQ(ventana->AyudaCelda(0, 1), QString());
    EXPECT_EQ(ventana->AyudaCelda(1, 7), QStringLiteral("C1, N001, TAB, 500 MG"));

    // A cell's documents: the list opens by key with the drill-down request.
    DetallesPrueba detalles;
    // Each double-click first clears the recorded requests and scrolls the cell into view, then
    // clicks and double-clicks its centre.
    const auto dobleClic = [&](int fila, int columna) {
        DetallesPrueba::Limpiar();
        g.scrollToItem(g.item(fila, columna));
        const QRect r = g.visualItemRect(g.item(fila, columna));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, r.center());
    };
    dobleClic(1, 16);  // CM-T 4
    ASSERT_EQ(DetallesPrueba::Recibidas().size(), 1u);
    PeticionDetalle p = DetallesPrueba::Ultima();
    EXPECT_EQ(p.lista, QStringLiteral("ListaRecetariosPorSuministroMes"));
    // Source 0 is the total column, CM-T. The list holds prescriptions for the supply and the
    // month.
    EXPECT_EQ(p.fuente, 0);
    EXPECT_EQ(p.Id(), 1);
    EXPECT_EQ(p.mes, 4);
    EXPECT_EQ(p.codigo, QStringLiteral("C1"));
    EXPECT_EQ(p.nombre, QStringLiteral("N001, TAB, 500 MG"));
    EXPECT_EQ(p.claveOrigen, QStringLiteral("BexImm"));
    dobleClic(2, 19);  // AP(+)-V 3
    p = DetallesPrueba::Ultima();
    EXPECT_EQ(p.lista, QStringLiteral("ListaPositivosPorSuministroMes"));
    EXPECT_EQ(p.fuente, 3);
    // A zero cell and an SFM cell send no request.
    dobleClic(1, 14);  // CM-P 0
    EXPECT_TRUE(DetallesPrueba::Recibidas().empty());
    dobleClic(1, 23);  // SFM-S: no list
    EXPECT_TRUE(DetallesPrueba::Recibidas().empty());
}

TEST_F(ImmVentana, CancelarAbandonaYLuegoCierra) {
    Pulsar("CmdNuevo");
    // The first Cancelar abandons the edit: the window stays open, locked, with an empty grid. The
    // second closes it.
    Pulsar("CmdCancelar");
    EXPECT_EQ(ventana->Estado(), EstadoRegistro::Bloqueado);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(Vfx("VfxImm").Rows(), 0);
    Pulsar("CmdCancelar");
    EXPECT_FALSE(ventana->isVisible());
}

} // namespace
} // namespace pluva::prueba
