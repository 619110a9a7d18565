// The quarterly order window with its supervision gate, and the supervision window driven
// through its questionnaire to the order's save.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>

#include "core/FrmOtrLog.h"
#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "platform/grilla.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmBexCpt.h"
#include "upper_reports/FrmBexRep.h"
#include "upper_reports/FrmBexSup.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

// This fixture opens the BexCpt window at stage 6 with months limits of 4.5 and 1.5. It loads
// three supplies and January to March reports under management 2. Every helper closes the shared
// connection after writing directly, before the window is driven.
class CptVentana : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
        Etapa(6);
        Suministro(1);
        Suministro(2);
        Suministro(3);
        Mov(1, 1, 0, 0, 0, QDate(2026, 1, 2));
        InsertarImm(Db(), 1, 1, 2);
        InsertarLineaImm(Db(), 1, 1, {0, 30, 10, 0, 0});
        InsertarLineaImm(Db(), 1, 2, {0, 10, 0, 0, 0});
        InsertarImm(Db(), 2, 2, 2);
        InsertarLineaImm(Db(), 2, 1, {20, 0, 10, 0, 0});
        InsertarImm(Db(), 3, 3, 2);
        InsertarLineaImm(Db(), 3, 1, {10, 0, 5, 0, 0});   // 5 left, CPM 9: MED 0.6, orange
        InsertarLineaImm(Db(), 3, 2, {10, 0, 0, 0, 0});   // 10 left, no consumption: "00"
        InsertarLineaImm(Db(), 3, 3, {0, 45, 0, 0, 0});   // 45, no consumption: "00"
        CerrarConexion();
        // These globals are the limits the window shows in TxtMax.
        MesesMaximo = QStringLiteral("4.5");
        MesesMinimo = QStringLiteral("1.5");
        ventana = &Abrir<FrmBexCpt>(QStringLiteral("BexCpt"));
    }
    // Generar presses New, picks the quarter in CboTri (index = quarter − 1), then presses
    // Generate.
    void Generar(int trimestre) {
        Pulsar("CmdNuevo");
        Control<QComboBox>("CboTri")->setCurrentIndex(trimestre - 1);
        Pulsar("CmdGenerar");
    }
    // Contar reads a single integer and closes the connection again before returning it.
    int Contar(const QString& sql) {
        const int n = Db().Escalar(sql).toInt();
        CerrarConexion();
        return n;
    }
    // Supervision saves a supervision of the given quarter under GesId 2, with one answer row.
    void Supervision(int id, int trimestre) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblSupervisiones (SupId, SupNro, SupTri, DsrId, GesId) VALUES (?1, ?2, 'x', 4, 2)"),
                      {id, trimestre});
        Db().Ejecutar(QStringLiteral("INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (?1, 'I001', 2001, '0')"),
                      {id});
        CerrarConexion();
    }
    FrmBexCpt* ventana = nullptr;
};

TEST_F(CptVentana, GeneraElTrimestreColoreadoPorMesesDeExistencia) {
    Generar(1);
    Grilla& g = Vfx("VfxCpt");
    // Four rows: the heading plus the three supplies.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 8), QStringLiteral("5"));
    EXPECT_EQ(g.TextMatrix(1, 12), QStringLiteral("9"));   // 10, 10, 5 → 25 / 3 → 9
    EXPECT_EQ(g.TextMatrix(1, 22), QStringLiteral("0.6"));
    EXPECT_EQ(g.TextMatrix(1, 23), QStringLiteral("41"));  // 9 × 4.5 = 40.5 → 41
    // 36 equals the maximum of 41 less the 5 left.
    EXPECT_EQ(g.TextMatrix(1, 27), QStringLiteral("36"));
    // MED 0.6 falls below 1.5 and shows orange. Row 2's "00" counts as Sobre and shows light
    // yellow.
    EXPECT_EQ(g.CellBackColor(1, 3), ColorNaranja);
    EXPECT_EQ(g.TextMatrix(2, 22), QStringLiteral("00"));
    EXPECT_EQ(g.CellBackColor(2, 3), ColorAmarilloClaro);
    EXPECT_EQ(Texto("TxtMax"), QStringLiteral("4.5"));
    // After generating, the quarter is locked and the focus waits on CmdAceptar.
    EXPECT_FALSE(Control<QComboBox>("CboTri")->isEnabled());
    EXPECT_EQ(Foco(), Control("CmdAceptar"));
    // AyudaCelda gives the help text of a heading cell, column by column.
    EXPECT_EQ(ventana->AyudaCelda(0, 13), QStringLiteral("Consumo P (IMM-1)."));
    EXPECT_EQ(ventana->AyudaCelda(0, 22), QStringLiteral("Meses de Existencia Disponble."));

    // Toggles restore their own widths: 8 at 1000 (800 at layout), 29 at 800 (1000 at layout).
    EXPECT_EQ(g.ColWidth(29), 1000);
    // ChkTot hides columns 8, 21, 22, 26 and 30. A second click gives column 8 back its own width.
    Control<QCheckBox>("ChkTot")->click();
    for (int c : {8, 21, 22, 26, 30}) EXPECT_EQ(g.ColWidth(c), 0) << c;
    Control<QCheckBox>("ChkTot")->click();
    EXPECT_EQ(g.ColWidth(8), 1000);
    Control<QCheckBox>("ChkVen")->click();
    Control<QCheckBox>("ChkVen")->click();
    EXPECT_EQ(g.ColWidth(29), 800);
}

// With nothing saved, quarter 2 is refused in favour of the first and the combo is cleared. Once
// the fourth quarter is saved, quarter 1 is told every quarter is reported.
TEST_F(CptVentana, SecuenciaRechazadaYCuartoGuardado) {
    Generar(2);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El (CPT) que corresponde generar es el (CPT) del primer trimestre."));
    EXPECT_EQ(Control<QComboBox>("CboTri")->currentIndex(), -1);
    Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, GesId) VALUES (1, 4, 'cuarto trimestre', 2)"));
    CerrarConexion();
    Control<QComboBox>("CboTri")->setCurrentIndex(0);
    Pulsar("CmdGenerar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Ya fueron reportados todos los trimestres correspondientes a la gestión 2026."));
}

// Under 2013 no supervision is asked, so one Yes answers the save question. The three supply lines
// make three TblCPT rows, and the stage goes to 7.
TEST_F(CptVentana, Hasta2013SeGuardaSinSupervision) {
    GestionActual = 2013;
    Db().Ejecutar(QStringLiteral("UPDATE TblGestion SET GesNro = 2013 WHERE GesId = 2"));
    CerrarConexion();
    Generar(1);
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea guardar el (CPT) del primer trimestre?")));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El (CPT) del primer trimestre se guardó correctamente.")));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblCPT")), 3);
    EXPECT_EQ(RestriccionActual, 7);
    EXPECT_EQ(ventana->Estado(), EstadoRegistro::Guardado);
    // F5 opens the viewer on the saved id. Its heading grid shows the quarter and the year's start
    // date. Printing gives one preview, and cancelling returns BexCpt as the current window once
    // posted events run.
    QTest::keyClick(Control("CmdNuevo"), Qt::Key_F5);
    FrmBexRep* visor = ventana->Visor();
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(visor->IdReporte(), ventana->IdGuardado());
    EXPECT_EQ(VentanaActual, "BexRepCpt");
    Grilla& cab = *visor->findChild<Grilla*>(QStringLiteral("VfxCab"));
    EXPECT_EQ(cab.TextMatrix(0, 1), Control<QComboBox>("CboTri")->currentText());
    EXPECT_EQ(cab.TextMatrix(3, 1), "01/01/2013");
    EXPECT_EQ(visor->findChild<Grilla*>(QStringLiteral("VfxRep"))->Rows(), 4);
    visor->findChild<QPushButton*>(QStringLiteral("CmdImprimir"))->click();
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
    visor->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(VentanaActual, "BexCpt");
}

// Dialog answers are queued in order. Yes then No declines the supervision: nothing opens and the
// accept button turns yellow. Yes, Yes opens BexSup, with nothing saved yet.
TEST_F(CptVentana, SinSupervisionSePreguntaYSeAbreLaSupervision) {
    Generar(1);
    dialogos->Si().No();
    Pulsar("CmdAceptar");
    EXPECT_EQ(ventana->Supervision(), nullptr);
    EXPECT_EQ(ColorFondo(Control("CmdAceptar")), ColorAmarillo);
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    ASSERT_NE(ventana->Supervision(), nullptr);
    EXPECT_EQ(VentanaActual, QStringLiteral("BexSup"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblCPTs")), 0);
    // Cancelling it leaves the order unsaved and the key back on the order.
    dialogos->Si();
    ventana->Supervision()->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
    // Flushing deferred deletions destroys the cancelled window before Supervision() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ventana->Supervision(), nullptr);
    EXPECT_EQ(VentanaActual, QStringLiteral("BexCpt"));
}

// The supervision is a window of its own over the order: whole on the screen (1366 × 768 in
// the tests) and centred there, never partly below its edge.
TEST_F(CptVentana, LaSupervisionSeAbreEnteraYCentradaEnLaPantalla) {
    Generar(1);
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    QWidget* sup = ventana->Supervision();
    ASSERT_NE(sup, nullptr);
    QApplication::processEvents();
    const QRect libre = sup->screen()->availableGeometry();
    EXPECT_TRUE(sup->isWindow());
    // frameGeometry includes the title bar, so the whole framed window must fit the free area. The
    // message prints its top and height.
    EXPECT_TRUE(libre.contains(sup->frameGeometry())) << sup->frameGeometry().y() << "+" << sup->frameGeometry().height();
    // The centres must lie within 30 pixels, counted as Manhattan distance.
    EXPECT_LE((sup->frameGeometry().center() - libre.center()).manhattanLength(), 30);
    dialogos->Si();
    sup->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With a supervision already saved for quarter 2, saving quarter 1 asks only the save question. No
// SUPERVISIÓN text is shown.
TEST_F(CptVentana, LaSupervisionDelTrimestreSiguienteGuardaDirectamente) {
    Supervision(1, 2);
    Generar(1);
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea guardar el (CPT) del primer trimestre?")));
    EXPECT_FALSE(dialogos->Textos().join(QString()).contains(QStringLiteral("SUPERVISIÓN")));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblCPTs")), 1);
}

TEST_F(CptVentana, UnaSupervisionExistenteSeConservaOSeElimina) {
    Supervision(1, 1);
    Generar(1);
    // No, then No: kept, and the order saved.
    dialogos->No().No().Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblCPTs")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSupervisiones")), 1);

    // Another order window of the same quarter: No, Yes, Yes deletes it and opens the supervision.
    Db().Ejecutar(QStringLiteral("DELETE FROM TblCPTs"));
    CerrarConexion();
    Pulsar("CmdNuevo");
    Control<QComboBox>("CboTri")->setCurrentIndex(0);
    Pulsar("CmdGenerar");
    dialogos->No().Si().Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La supervisión se eliminó correctamente.")));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSupervisiones")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSupervision")), 0);
    EXPECT_NE(ventana->Supervision(), nullptr);
}

// ---------------------------------------------------------------- the supervision window

class SupervisionVentana : public CptVentana {
protected:
    // This fixture sets a responsible person with the password clave1 and three questions ordered
    // by PtaOrd. It adds the SI/NO options 41 and 42 of answer type 4 and a monitoring code C2.
    // The order window then generates quarter 1 and opens the supervision through Yes, Yes. The
    // recorded dialogs are cleared so that each test sees only its own.
    void SetUp() override {
        CptVentana::SetUp();
        Responsable(QStringLiteral("clave1"));
        const char* sql = "INSERT INTO TblPreguntas (PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip, PtaPer) "
                          "VALUES (?1, 1, ?2, ?3, 1, ?4, ?5)";
        // Q1's RtaTip 4 matches the SI/NO options, so it is answered from a list. P1 has PtaPer 0
        // and the other two have 1.
        for (const QVariantList& p : {QVariantList{"P1", 1, "C1", 3, 0}, QVariantList{"Q1", 1, "¿Hay estantes?", 4, 1},
                                      QVariantList{"Q2", 2, "¿Cuántos?", 1, 1}})
            Db().Ejecutar(QString::fromLatin1(sql), p);
        Db().Ejecutar(QStringLiteral("INSERT INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (41, 4, 'SI'), (42, 4, 'NO')"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (102, 'C2')"));
        CerrarConexion();
        Generar(1);
        dialogos->Si().Si();
        Pulsar("CmdAceptar");
        sup = ventana->Supervision();
        ASSERT_NE(sup, nullptr);
        Activar(*sup);
        dialogos->Limpiar();
    }
    // EnSup finds a named child of the supervision window and records a failure when it is
    // missing.
    template <class T = QPushButton>
    T* EnSup(const char* nombre) {
        T* c = sup->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    // The password window answers with `clave`.
    void ClaveTecleada(const QString& clave) {
        ClaveAlMostrar(clave);
    }
    // Responder selects the row, and Return opens its editor: CboRes picked by text for list
    // answers, or TxtRes typed otherwise. A second Return commits the answer. The ASSERTs inside
    // only leave this helper.
    void Responder(int fila, const QString& texto, bool lista = false) {
        Grilla& g = *EnSup<Grilla>("VfxSup");
        g.setFocus();
        g.SetRow(fila);
        QTest::keyClick(&g, Qt::Key_Return);
        if (lista) {
            auto* cbo = EnSup<QComboBox>("CboRes");
            ASSERT_TRUE(cbo->isVisible());
            cbo->setCurrentIndex(cbo->findText(texto));
            QTest::keyClick(cbo, Qt::Key_Return);
        } else {
            auto* txt = EnSup<QLineEdit>("TxtRes");
            ASSERT_TRUE(txt->isVisible());
            QTest::keyClicks(txt, texto);
            QTest::keyClick(txt, Qt::Key_Return);
        }
    }
    FrmBexSup* sup = nullptr;
};

TEST_F(SupervisionVentana, DelResponsableALasRespuestasYAlGuardadoDelPedido) {
    ClaveTecleada(QStringLiteral("clave1"));
    dialogos->Si().Si();
    EnSup("CmdNuevo")->click();
    // The first question confirms the responsible person, whose name then fills TxtPer.
    EXPECT_TRUE(dialogos->Textos()[0].contains(QStringLiteral("¿Es usted (ANA PEREZ ROJAS), el reponsable de la FIM?")));
    EXPECT_EQ(EnSup<QLineEdit>("TxtPer")->text(), QStringLiteral("ANA PEREZ ROJAS"));
    Grilla& g = *EnSup<Grilla>("VfxSup");
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("Registre el saldo físico de (C1) N001, TAB, 500 MG"));
    EXPECT_EQ(g.TextMatrix(1, 6), QStringLiteral("1"));
    // TxtNro counts answered questions over the total.
    EXPECT_EQ(EnSup<QLineEdit>("TxtNro")->text(), QStringLiteral("0/3"));
    EXPECT_EQ(EnSup<Grilla>("VfxAut")->Rows(), 64);
    EXPECT_FALSE(EnSup("CmdNuevo")->isEnabled());

    // Not everything answered: refused.
    Responder(1, QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("3001"));
    EXPECT_EQ(g.TextMatrix(1, 5), QStringLiteral("-50.00"));
    EXPECT_EQ(g.CellBackColor(1, 0), 0xC07000);
    EXPECT_EQ(EnSup<QLineEdit>("TxtNro")->text(), QStringLiteral("1/3"));
    EnSup("CmdAceptar")->click();
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede guardar la supervisión sin antes responder todas las preguntas."));
    Responder(2, QStringLiteral("NO"), true);
    EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("42"));
    EXPECT_EQ(g.TextMatrix(2, 5), QStringLiteral("0"));
    Responder(3, QStringLiteral("007"));
    // The typed "007" is stored as 7.
    EXPECT_EQ(g.TextMatrix(3, 3), QStringLiteral("7"));
    EXPECT_EQ(g.TextMatrix(3, 4), QStringLiteral("1001"));
    EXPECT_EQ(EnSup<QLineEdit>("TxtNro")->text(), QStringLiteral("3/3"));

    dialogos->Si().Si();  // the supervision, then the order
    EnSup("CmdAceptar")->click();
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La supervisión automática se guardó correctamente.")));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El (CPT) del primer trimestre se guardó correctamente.")));
    // The 66 rows are the 63 saved when there are no questions (next test) plus the three answers.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSupervision WHERE SupId = 1")), 66);
    EXPECT_EQ(Contar(QStringLiteral("SELECT SupNro FROM TblSupervisiones")), 1);
    // Q1 keeps RtaId 42, the NO option.
    EXPECT_EQ(Contar(QStringLiteral("SELECT RtaId FROM TblSupervision WHERE PtaCod = 'Q1'")), 42);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblCPTs")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelCla = 1")), 0);
    EXPECT_EQ(VentanaActual, QStringLiteral("BexCpt"));
    EXPECT_EQ(ventana->Estado(), EstadoRegistro::Guardado);
}

// With every question deleted the counter reads 0/0. Yes then No saves the supervision's 63 rows
// but declines the order, leaving TblCPTs empty.
TEST_F(SupervisionVentana, LaSupervisionGuardadaQuedaAunqueElPedidoNoSeGuarde) {
    Db().Ejecutar(QStringLiteral("DELETE FROM TblPreguntas"));
    CerrarConexion();
    ClaveTecleada(QStringLiteral("clave1"));
    dialogos->Si().Si();
    EnSup("CmdNuevo")->click();
    EXPECT_EQ(EnSup<QLineEdit>("TxtNro")->text(), QStringLiteral("0/0"));
    dialogos->Si().No();
    EnSup("CmdAceptar")->click();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSupervision")), 63);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblCPTs")), 0);
    // The next "&Aceptar" finds it and offers to keep it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialogos->Limpiar();
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos().first(), QStringLiteral("Ya se encuentra registrada una SUPERVISIÓN AUTOMÁTICA para este "
                                                         "trimestre.\n¿Desea conservarla y guardar el (CPT) directamente?"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblCPTs")), 1);
}

// Start-up checks, one per step. Pending updates refuse the start. DsrIde '9999' counts as
// incomplete and leaves CmdNuevo enabled. '10000' passes, leaving only the password to fail.
TEST_F(SupervisionVentana, ComprobacionesDelInicio) {
    // Pending reference-list updates.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES "
                                 "(1, 'X', '2026-01-01', '2026-02-01')"));
    CerrarConexion();
    EnSup("CmdNuevo")->click();
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("¡No se puede iniciar la Supervisión Automática sin las "
                                                             "actualizaciones correspondientes!")));
    Db().Ejecutar(QStringLiteral("DELETE FROM TblActualizaciones"));
    // An incomplete identity document.
    Db().Ejecutar(QStringLiteral("UPDATE TblDispensadores SET DsrIde = '9999'"));
    CerrarConexion();
    dialogos->Si();
    EnSup("CmdNuevo")->click();
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("El Sistema a detectado que existen datos incompletos.")));
    EXPECT_TRUE(EnSup("CmdNuevo")->isEnabled());
    // A wrong password keeps the questionnaire closed.
    Db().Ejecutar(QStringLiteral("UPDATE TblDispensadores SET DsrIde = '10000'"));
    CerrarConexion();
    // The modal password window receives "otra", is accepted, then cancelled. Its result becomes
    // the dialog's outcome, so the questionnaire stays empty and accepting stays disabled.
    AlMostrarModal([](QDialog& d) {
        auto& log = dynamic_cast<FrmOtrLog&>(d);
        log.TxtCon->setText(QStringLiteral("otra"));
        log.CmdAceptar_Click();
        log.CmdCancelar_Click();
        return log.result();
    });
    dialogos->Si().Si();
    EnSup("CmdNuevo")->click();
    EXPECT_EQ(EnSup<Grilla>("VfxSup")->Rows(), 0);
    EXPECT_FALSE(EnSup("CmdAceptar")->isEnabled());
}

} // namespace
} // namespace pluva::prueba
