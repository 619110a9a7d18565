// The kit windows driven as a user drives them: the pickers are answered by calling the
// window's Cargar… methods (what a picker does), the questions are scripted.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "core/contexto.h"
#include "dispensing/FrmDisDesFra.h"
#include "dispensing/FrmDisDsf.h"
#include "dispensing/FrmDisDsv.h"
#include "dispensing/FrmDisRe1.h"
#include "dispensing/FrmDisRep.h"
#include "dispensing/FrmOtrDisFch.h"
#include "distribucion_prueba.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "ui/modales.h"

namespace pluva::prueba {
namespace {

class VentanasKits : public VentanasDistribucion {
protected:
    // Builds the answer a supply picker would give: the id that CargarSuministro looks up, the
    // code, a description made from the code, and the unit cost as text, "0.00" unless given.
    static SuministroElegido Sum(int id, const char* codigo, const char* costo = "0.00") {
        SuministroElegido s;
        s.id = id;
        s.codigo = codigo;
        s.descripcion = QStringLiteral("SUMINISTRO ") + codigo + QStringLiteral(", TAB, 500 MG");
        s.costo = costo;
        return s;
    }
    // Builds the representative answer with id 1 and completo set to 1; the text asserted later in
    // the print view's header is this texto.
    static ParteElegida Rep() {
        ParteElegida p;
        p.id = 1;
        p.texto = QStringLiteral("JUAN CRUZ PAZ, 999 LP");
        p.completo = 1;
        return p;
    }
    template <class R>
    R& Receptor() {
        // The dynamic_cast on a reference throws std::bad_cast when the open window does not
        // implement R, so asking for the wrong receiver fails the test instead of reaching a null
        // object.
        return dynamic_cast<R&>(Ventana());
    }
    QComboBox* Combo(const char* nombre) { return Control<QComboBox>(nombre); }
    // setCurrentIndex emits currentIndexChanged but not activated, so anything wired only to
    // activated does not run; the kit-balance test emits activated itself for that reason.
    void Elegir(const char* combo, int indice) { Combo(combo)->setCurrentIndex(indice); }
    void Cantidad(const char* caja, const char* cantidad) {
        Control<QLineEdit>(caja)->setText(QString::fromLatin1(cantidad));
        // Clearing the recorded messages here makes the next check on Ultimo() or Textos() see
        // only what the following press raised.
        dialogos->Limpiar();
    }
    // A line of the lot editor: the supply, the lot at `lote`, the quantity, "Agregar".
    void Linea(int selId, const char* codigo, int lote, const char* cantidad) {
        // Loading the supply fills CboLot, so the lot can only be chosen after this call; the four
        // steps must stay in this order.
        Receptor<ReceptorSuministro>().CargarSuministro(Sum(selId, codigo));
        Elegir("CboLot", lote);
        Cantidad("TxtCnt", cantidad);
        Pulsar("CmdAgregar");
    }
    // Takes a grid line back into the editor as a user would: focus first, then the row, then
    // Return; the focus also decides the selection colour checked later (0xCCCCCC).
    void Corregir(const char* grilla, int fila) {
        Grilla& g = Vfx(grilla);
        g.setFocus();
        g.SetRow(fila);
        Tecla(grilla, Qt::Key_Return);
    }
    // The print view opened over the window (F5 after a save).
    FrmDisRep* VistaAbierta() const {
        // When the window under test is itself a FrmDisRep (opened from the menu), it is skipped
        // so only a view opened over it counts; null when no other view is visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<FrmDisRep*>(w); v && v->isVisible() && (!Abierta() || v != &Ventana())) return v;
        return nullptr;
    }
    void TearDown() override {
        // A view left open by a failed check is deleted before the base tear-down, so it cannot
        // outlive the fixture into the next test.
        if (FrmDisRep* v = VistaAbierta()) delete v;
        VentanasDistribucion::TearDown();
    }
};

// ---- internal consumption

TEST_F(VentanasKits, ElConsumoRealSoloTomaLoQueTieneElBotiquinElegido) {
    auto& w = Abrir<FrmDisDesFra>(QStringLiteral("DisDesFra"));
    EXPECT_EQ(w.windowTitle(), "Distribución > Descargos > Consumo Interno");
    // On an empty table the first document gets number 1.
    Pulsar("CmdNuevo");
    EXPECT_EQ(Texto("TxtNro"), "1");
    Pulsar("CmdSuministro");
    EXPECT_EQ(dialogos->Ultimo(), "Seleccione el botiquín.");
    // Kit 2 holds nothing: the picker does not open, whatever kit 1 holds.
    Elegir("CboBqs", 1);
    dialogos->Limpiar();
    // Every modal is counted and rejected at once, so a picker that did open would be seen here
    // without blocking the test.
    int pickers = 0;
    AlMostrarModal([&](QDialog&) {
        ++pickers;
        return int(QDialog::Rejected);
    });
    Pulsar("CmdSuministro");
    EXPECT_EQ(dialogos->Ultimo(), "El botiquín seleccionado no tiene saldos para realizar descargos.");
    // Zero pickers: the kit's balance is checked before any picker is shown.
    EXPECT_EQ(pickers, 0);

    // Back on the first kit, which holds no supply 1: the load is refused and the code box stays
    // empty.
    Elegir("CboBqs", 0);
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(1, "M001"));
    EXPECT_EQ(dialogos->Ultimo(), "El suministro seleccionado no tienes saldo en este botiquín.");
    EXPECT_EQ(Texto("TxtCod"), "");
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002", "2.50"));
    EXPECT_EQ(Texto("TxtSal"), "8");  // the chosen kit's own balance, not the store's 105
    // The lot list holds only the kit's lots with a balance, one here.
    EXPECT_EQ(Combo("CboLot")->count(), 1);
    EXPECT_EQ(Texto("TxtCan"), "8");
    Cantidad("TxtCnt", "9");
    Pulsar("CmdAgregar");
    // 9 is one over the 8 the kit holds; 8 is then accepted.
    EXPECT_EQ(dialogos->Ultimo(), "No hay saldo suficiente para esta cantidad.");
    Cantidad("TxtCnt", "8");
    Pulsar("CmdAgregar");
    Grilla& g = Vfx("VfxFra");
    // One header row plus the one line.
    ASSERT_EQ(g.Rows(), 2);
    // Total 16.00 = 8 × 2.00; the unit cost shown is not the picker's 2.50.
    EXPECT_EQ(QStringList({g.TextMatrix(1, 3), g.TextMatrix(1, 5), g.TextMatrix(1, 6), g.TextMatrix(1, 7), g.TextMatrix(1, 9)}),
              QStringList({"L1", "8", "2.00", "16.00", "1"}));

    Pulsar("CmdAceptar");
    // The checks run in order: document number, then funding and representative, then the
    // questions.
    EXPECT_EQ(dialogos->Ultimo(), "Registrar el número de documento.");
    Escribir("TxtDoc", QStringLiteral("55"));
    Elegir("CboFin", 0);
    dialogos->Limpiar();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), "Seleccione un representante de la lista de representantes.");
    Receptor<ReceptorRepresentante>().CargarRepresentante(Rep());
    dialogos->Limpiar();
    // Two Yes answers are scripted for the two questions (single supply, then save); the third
    // text is the notice.
    dialogos->Si();
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(),
              (QStringList{"¿Esta seguro que desea guardar consumo interno con un solo suministro?",
                           "¿Desea guardar los registros de consumo interno Nº Doc: 55 para S  del botiquín EMERGENCIAS?",
                           "Los registros de consumo interno Nº Doc: 55 se guardaron correctamente."}));
    // SalTot equals the grid total and SalDoc the typed 55.
    EXPECT_EQ(Filas("SELECT SalId, SalRre, SalTip, BqsId, RepId, SalTot, SalDoc FROM TblSalidas"),
              QStringList{"1|5|3|1|1|16.00|55"});
    // The kit's balance of supply 2 drops from 8 to 0.
    EXPECT_EQ(SaldoKit(1, 2), 0);
    // The ledger row records the 8 taken out and 97 left.
    EXPECT_EQ(Filas("SELECT MvsId, MovSal, MovSdo FROM TblMovimiento WHERE SalId = 1"), QStringList{"32|8|97"});
    EXPECT_EQ(g.BackColorSel(), ColorAqua);

    // F5 on "&Nuevo" opens the document's print view over the window, under its own key.
    Tecla("CmdNuevo", Qt::Key_F5);
    FrmDisRep* v = VistaAbierta();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Clave(), "DisRepFra");
    // While the view is open the current window key is the view's, not DisDesFra's.
    EXPECT_EQ(VentanaActual, "DisRepFra");
    EXPECT_TRUE(ReporteDirecto);
    EXPECT_EQ(v->IdDocumento(), 1);
    Grilla* lineas = v->findChild<Grilla*>("VfxRep");
    ASSERT_EQ(lineas->Rows(), 2);
    EXPECT_EQ(lineas->TextMatrix(1, 6), "8");
    EXPECT_EQ(v->findChild<Grilla*>("VfxCab")->TextMatrix(3, 1), "JUAN CRUZ PAZ, 999 LP");
    EXPECT_EQ(v->findChild<QLineEdit*>("TxtTot")->text(), "16.00");
    // One "&Cancelar" closes it and gives the window its key back.
    v->findChild<QPushButton*>("CmdCancelar")->click();
    // Lets the close reach the view before the key is checked.
    QApplication::processEvents();
    EXPECT_EQ(VentanaActual, "DisDesFra");
    EXPECT_FALSE(ReporteDirecto);

    // Open again, then the working window closes ("&Cancelar" after a save): the view goes
    // with it and gives back no key of a window that is gone.
    Tecla("CmdNuevo", Qt::Key_F5);
    ASSERT_NE(VistaAbierta(), nullptr);
    ASSERT_EQ(VentanaActual, "DisRepFra");
    Pulsar("CmdCancelar");
    // Cancelling the saved document already hands the key to "Mdi"; closing must not bring
    // DisDesFra back.
    EXPECT_EQ(VentanaActual, "Mdi");
    CerrarVentana();
    // Deferred deletions run here, so the view is gone before it is looked for.
    QApplication::processEvents();
    EXPECT_EQ(VistaAbierta(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_FALSE(ReporteDirecto);
}

TEST_F(VentanasKits, UnLoteVencidoSeRechazaPorSuFechaAunqueNoSeVeanLosColores) {
    ConfiguracionEstablecimiento[4] = 1;  // direct consumption: the store's lots
    // With the expiry preference at 0 no lot is coloured, so the refusal below can only come from
    // the lot's date.
    ASSERT_EQ(PreferenciaVencimiento, 0);
    Abrir<FrmDisDesFra>(QStringLiteral("DisDesFra"));
    Pulsar("CmdNuevo");
    Elegir("CboBqs", 1);
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    EXPECT_EQ(Texto("TxtSal"), "97");  // 105 in store less the 8 kit 1 holds
    EXPECT_EQ(Combo("CboLot")->currentText(), "LV");
    Cantidad("TxtCnt", "1");
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), "No se puede descargar suministros vencidos.");
    // The refused line is not added: only the header row.
    EXPECT_EQ(Vfx("VfxFra").Rows(), 1);
    Elegir("CboLot", 1);
    EXPECT_EQ(Texto("TxtCan"), "52");  // L1: 60 less the 8 in kit 1
    Cantidad("TxtCnt", "1");
    Pulsar("CmdAgregar");
    EXPECT_EQ(Vfx("VfxFra").Rows(), 2);
}

// ---- variable-balance distribution

TEST_F(VentanasKits, CorregirUnaLineaLiberaSoloSuCantidadYNoRepiteElLote) {
    Abrir<FrmDisDsv>(QStringLiteral("DisDsv"));
    Pulsar("CmdNuevo");
    Elegir("CboBqs", 1);
    // Linea's lot argument is the CboLot index.
    Linea(2, "M002", 1, "10");  // L1 (52 free)
    Linea(2, "M002", 2, "5");   // L2
    Grilla& g = Vfx("VfxDis");
    ASSERT_EQ(g.Rows(), 3);
    // The balance shown is what is free to distribute less the other lines.
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    // 82 = 97 free less the 10 and 5 already on lines.
    EXPECT_EQ(Texto("TxtSal"), "82");
    // Escape leaves the editor without adding anything.
    Tecla("TxtCnt", Qt::Key_Escape);

    // Moving the second line to L1 is refused: L1 is taken by the first line.
    Corregir("VfxDis", 2);
    // 87 = 97 less only the first line's 10: the line being corrected releases its own 5.
    EXPECT_EQ(Texto("TxtSal"), "87");
    Elegir("CboLot", 1);
    Cantidad("TxtCnt", "1");
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), "El Nº de lote (L1) ya fue registrado.");
    Tecla("TxtCnt", Qt::Key_Escape);
    // The refused change leaves the second line on L2.
    EXPECT_EQ(g.TextMatrix(2, 3), "L2");

    // The first line taken back sees its own 10 free again, not the other line's.
    EXPECT_EQ(g.BackColorSel(), 0xCCCCCC);  // the grid has the focus with a line chosen
    Corregir("VfxDis", 1);
    EXPECT_EQ(Combo("CboLot")->currentText(), "L1");
    EXPECT_EQ(Texto("TxtCan"), "52");
    // 53 is one over the 52 free for L1.
    Cantidad("TxtCnt", "53");
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), "El lote (L1) no tiene saldo suficiente para distribuir esta cantidad.");
    Cantidad("TxtCnt", "52");
    Pulsar("CmdAgregar");
    // A successful change raises no message at all.
    EXPECT_TRUE(dialogos->registro.empty());
    EXPECT_EQ(QStringList({g.TextMatrix(1, 5), g.TextMatrix(1, 9)}), QStringList({"52", "1"}));
    EXPECT_EQ(Texto("TxtTot"), "121.50");
}

TEST_F(VentanasKits, LaDistribucionSeGuardaAvanzaLaEtapaYSeImprime) {
    Abrir<FrmDisDsv>(QStringLiteral("DisDsv"));
    Pulsar("CmdNuevo");
    EXPECT_EQ(Texto("TxtNro"), "1");
    // Funding index 1 needs a health programme, which is refused at CmdAceptar; index 0 needs
    // none.
    Elegir("CboFin", 1);
    Elegir("CboBqs", 1);
    Receptor<ReceptorRepresentante>().CargarRepresentante(Rep());
    Linea(2, "M002", 1, "3");
    Linea(1, "M001", 0, "5");
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), "Seleccionar el programa de salud.");
    Elegir("CboFin", 0);
    dialogos->Limpiar();
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(), (QStringList{"¿Desea guardar los registros de la distribución Nº: 1 para el botiquín (PEDIATRIA)?",
                                               "Los registros de la distribución Nº: 1 para el botiquín (PEDIATRIA) se guardaron "
                                               "correctamente."}));
    // The header keeps the chosen kit and representative.
    EXPECT_EQ(Filas("SELECT BotId, BqsId, RepId, ObsId FROM TblBotiquin"), QStringList{"1|2|1|0"});
    // One ledger row per line, in entry order, carrying the quantities 3 and 5.
    EXPECT_EQ(Filas("SELECT MvsId, SelId, BqsId, MvbBot, MvbSdo FROM TblMovimientoBot WHERE BotId = 1 ORDER BY MvbId"),
              (QStringList{"11|2|2|3|11", "11|1|2|5|5"}));
    // Saving moves the stage restriction to 5.
    EXPECT_EQ(RestriccionActual, 5);
    // F5 on "&Cancelar" also opens the view, under the variable distribution's key.
    Tecla("CmdCancelar", Qt::Key_F5);
    FrmDisRep* v = VistaAbierta();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Clave(), "DisRepDsv");
    // Header row plus the two lines.
    EXPECT_EQ(v->findChild<Grilla*>("VfxRep")->Rows(), 3);
    // Printing hands the writer the lines' statement.
    v->findChild<QPushButton*>("CmdImprimir")->click();
    // UltimoLibro returns the workbook the writer was last given.
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    EXPECT_EQ(libro->Texto(9, 2), "PEDIATRIA");
    EXPECT_EQ(libro->Texto(12, 1), "M001");
}

// ---- fixed-balance distribution and its review date

TEST_F(VentanasKits, LaDistribucionFijaPideUnaRevisionPosteriorYMuestraCuantoFalta) {
    Abrir<FrmDisDsf>(QStringLiteral("DisDsf"));
    Pulsar("CmdNuevo");
    Elegir("CboFin", 0);
    Elegir("CboBqs", 0);
    Receptor<ReceptorRepresentante>().CargarRepresentante(Rep());
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002", "2.50"));
    // Kit index 0 draws on the whole store, 105.
    EXPECT_EQ(Texto("TxtSal"), "105");
    EXPECT_EQ(Texto("TxtUni"), "2.75");
    Cantidad("TxtCan", "106");
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), "No hay saldo suficiente para esta cantidad.");
    Cantidad("TxtCan", "105");
    // 105 is the whole balance; 106 was refused.
    Pulsar("CmdAgregar");
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    // A supply already on the document is refused before a quantity is asked.
    EXPECT_EQ(dialogos->Ultimo(), "Este suministro ya fué registrado.");
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(1, "M001"));
    Cantidad("TxtCan", "3");
    Pulsar("CmdAgregar");
    // 291.75 = 105 × 2.75 + 3 × 1.00, the unit costs stored below.
    EXPECT_EQ(Texto("TxtTot"), "291.75");

    Pulsar("CmdAceptar");
    // The review date starts not later than the distribution date and must be moved forward first.
    EXPECT_EQ(dialogos->Ultimo(), "La fecha de revisión no puede ser menor o igual a la fecha de distribución.");
    Control<SelectorFecha>("DtpRev")->FijarFecha(QDate(2026, 12, 15));
    dialogos->Limpiar();
    dialogos->Si();
    dialogos->Si();
    Pulsar("CmdAceptar");
    // The question gives the time left until the review date.
    EXPECT_EQ(dialogos->Textos().value(0), "¿Esta seguro que desea realizar la revisión en: (0a. 0m. 1d.)?");
    // The review date is stored as ISO text.
    EXPECT_EQ(Filas("SELECT DisId, BqsId, DisRev, DisObs FROM TblDistribuciones"), QStringList{"1|1|2026-12-15|0"});
    EXPECT_EQ(Filas("SELECT SelId, DisCan, DisCos FROM TblDistribucion ORDER BY rowid"), (QStringList{"2|105|2.75", "1|3|1.00"}));

    dialogos->Limpiar();
    Tecla("CmdNuevo", Qt::Key_F5);
    // F5 on a fixed distribution first tells how long remains until the review.
    EXPECT_EQ(dialogos->Ultimo(), "Se encuentra a (0a. 0m. 1d.) de la próxima revisión.");
    FrmDisRep* v = VistaAbierta();
    ASSERT_NE(v, nullptr);
    // Header row 4 shows the review date as dd/MM/yyyy.
    EXPECT_EQ(v->findChild<Grilla*>("VfxCab")->TextMatrix(4, 1), "15/12/2026");
    EXPECT_EQ(v->findChild<Grilla*>("VfxRep")->Rows(), 3);
}

TEST_F(VentanasKits, UnaRevisionVencidaAbreElDialogoQueGuardaLaNuevaFecha) {
    // Review date 13/12/2026 is treated as expired; one line of 12 at cost 2 gives the 24.00 total
    // below.
    Db().Insertar("TblDistribuciones", {{"DisId", 4}, {"FinId", 1}, {"PrgId", 0}, {"BqsId", 1}, {"RepId", 1},
                                        {"DisRev", QDate(2026, 12, 13)}, {"DisFch", QDate(2026, 11, 1)}, {"DisObs", "0"}});
    Db().Insertar("TblDistribucion", {{"DisId", 4}, {"SelId", 2}, {"DisCan", 12}, {"DisCos", "2"}});
    // The view opened straight from the menu is the window under test here.
    auto& v = Abrir<FrmDisRep>(QStringLiteral("DisRepDsf"));
    EXPECT_EQ(v.windowTitle(), "Distribución > Reportes > Distribución Interna (Saldo Fijo)");
    QStringList avisos;
    // Answers the review-date dialog: the first Accept with the default date is refused, then a
    // later date is set and confirmed; the dialog's own result is returned.
    AlMostrarModal([&](QDialog& d) {
        Activar(d);
        auto& f = dynamic_cast<FrmOtrDisFch&>(d);
        // Today is refused; tomorrow is asked and stored.
        f.findChild<QPushButton*>("CmdAceptar")->click();
        avisos << dialogos->Ultimo();
        f.findChild<SelectorFecha*>("DtpRev")->FijarFecha(QDate(2027, 1, 15));
        dialogos->Si();
        f.findChild<QPushButton*>("CmdAceptar")->click();
        return d.result();
    });
    DocumentoDistribucionElegido d;
    d.id = 4;
    d.documento = "4";
    d.fuente = "S";
    d.botiquin = "EMERGENCIAS";
    d.fechaRevision = "13/12/2026";
    d.fecha = "01/11/2026";
    d.observacion = "0";
    // Loading an expired document opens the date dialog before the document is shown.
    v.CargarDocumentoDistribucion(d);
    EXPECT_EQ(avisos, QStringList{"La fecha de revisión no puede ser menor o igual a la fecha de hoy."});
    EXPECT_TRUE(dialogos->Textos().contains("La fecha de revisión se encuentra vencida.\nsi ya verificó la existencia de los "
                                            "saldos FIJOS, por favor asigne una fecha para la próxima revisión."));
    EXPECT_TRUE(dialogos->Textos().contains("¿Esta seguro que desea realizar la próxima revisión en: (0a. 1m. 1d.)?"));
    EXPECT_TRUE(dialogos->Textos().contains("La nueva fecha de revisión se guardo correctamente."));
    EXPECT_EQ(Valor("SELECT DisRev FROM TblDistribuciones WHERE DisId = 4"), "2027-01-15");
    // The header shows the stored new date, not the 13/12/2026 in the loaded answer.
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(4, 1), "15/01/2027");
    EXPECT_EQ(Texto("TxtObs"), "0");
    EXPECT_EQ(Vfx("VfxRep").Rows(), 2);
    // 12 × 2 = 24.00.
    EXPECT_EQ(Texto("TxtTot"), "24.00");
    // From the menu a document shown needs two presses of "&Cancelar".
    Pulsar("CmdCancelar");
    EXPECT_EQ(v.Estado(), EstadoLista::Inactiva);
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
}

// ---- kit balances at a date

TEST_F(VentanasKits, LosSaldosDeUnBotiquinSeImprimenConSuNombreAunqueSeBusqueOtraColumna) {
    // One kit-ledger row dated 1 Dec 2026; the date picker opens on that date.
    MovBotFecha(1, 2, 3, 6, 0, QDate(2026, 12, 1));
    auto& w = Abrir<FrmDisRe1>(QStringLiteral("DisRepSdo"));
    EXPECT_EQ(w.windowTitle(), "Distribución > Reportes > Saldos Distribución Interna (SV)");
    Pulsar("CmdNuevo");
    EXPECT_EQ(Combo("CboCol")->currentText(), "Suministro");
    EXPECT_EQ(Control<SelectorFecha>("DtpIni")->Fecha(), QDate(2026, 12, 1));
    // Header row plus one row per supply, over all kits.
    EXPECT_EQ(Vfx("VfxRep").Rows(), 3);

    Elegir("CboCol", 4);  // "Botiquín"
    QComboBox* kits = Combo("CboBus");
    // Choosing the kit column fills CboBus with the kits.
    ASSERT_EQ(kits->count(), 3);
    kits->setCurrentIndex(1);
    // The filter is applied on activated, which setCurrentIndex does not emit.
    Q_EMIT kits->activated(1);
    EXPECT_EQ(w.IdBotiquinFiltro(), 2);
    ASSERT_EQ(Vfx("VfxRep").Rows(), 2);
    EXPECT_EQ(Vfx("VfxRep").TextMatrix(1, 5), "6");

    // A later search under another column still sums only that kit, and prints its name.
    Elegir("CboCol", 7);  // "Saldo mayor a:"
    Escribir("TxtBus", QStringLiteral("5"));
    Tecla("TxtBus", Qt::Key_Return);
    // The kit filter still holds under the balance column.
    ASSERT_EQ(Vfx("VfxRep").Rows(), 2);
    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    EXPECT_EQ(libro->Texto(5, 2), "PEDIATRIA");
    EXPECT_EQ(libro->Texto(6, 4), "01/12/2026");
    EXPECT_EQ(libro->Texto(9, 1), "M001");
    // The columns carry the grid's titles, not the query's column names; the supply's
    // internal id, hidden in the grid, is not printed.
    const QStringList titulos{"Código", "Nombre", "Forma F./Pres.", "Con./Unid.", "Saldo"};
    // Row 8 holds the titles; the index is streamed into any failure.
    for (int c = 0; c < titulos.size(); ++c) EXPECT_EQ(libro->Texto(8, c + 1), titulos[c]) << c;

    // The first "&Cancelar" goes back to all kits.
    Pulsar("CmdCancelar");
    Pulsar("CmdNuevo");
    // The filter is cleared, so the new list covers all kits again.
    EXPECT_EQ(w.IdBotiquinFiltro(), 0);
    EXPECT_EQ(Vfx("VfxRep").Rows(), 3);
}

} // namespace
} // namespace pluva::prueba
