/*
 * GUI tests of the FrmUsoRre window, opened under keys such as UsoRrs, UsoRrp and DisDesRrs and
 * driven through control object names: each test clicks buttons, fills fields and grids, and
 * checks the texts shown, the messages recorded by dialogos and the rows written to the database.
 * SetUp registers the dispensing windows and a kit chooser that answers with the fixture's
 * botiquin, and sets user preferences; TearDown removes the menu hooks some tests install. The
 * helpers load a patient, a service, a supply and the prescriber and dispenser straight into the
 * window in place of the pickers a user would open.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "dispensacion_prueba.h"
#include "dispensing/FrmUsoRre.h"
#include "dispensing/registro.h"
#include "dispensing/registro_distribucion.h"
#include "platform/colores.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "ui/peticiones.h"
#include "ui/tamano.h"
#include "ui/vista.h"
#include "support/botiquin_prueba.h"

namespace pluva::prueba {
namespace {

class VentanaReceta : public VentanasDispensacion {
protected:
    // The modal hook reads botiquin each time a dialog shows, so a test sets it before opening its
    // window, as the kit variant does; the kit named EMERGENCIAS ends up in that window's title.
    void SetUp() override {
        VentanasDispensacion::SetUp();
        RegistrarVentanasDispensacion();
        // The kit chooser answers the kit the test names.
        RegistrarBotiquinPrueba();
        AlMostrarModal([this](QDialog& d) { return ResponderBotiquin(d, botiquin, QStringLiteral("EMERGENCIAS")); });
        DispensadorUsuario = 1;
        PreferenciaVencimiento = 0;
    }
    // Hooks installed by some tests with FijarGanchoMenu and FijarMenusEmergentes are reset to
    // empty here so none carries into the next test.
    void TearDown() override {
        FijarGanchoMenu({});
        FijarMenusEmergentes({});
        VentanasDispensacion::TearDown();
    }
    // The dynamic_cast on a reference throws std::bad_cast if the current window is not an
    // FrmUsoRre.
    FrmUsoRre& Rre() { return dynamic_cast<FrmUsoRre&>(Ventana()); }
    // Index 0 is the AMB kind and 1 the INT kind as the tests use them; choosing a kind also sets
    // the proposed number, 1 on an empty database.
    void Tipo(int indice) { Control<QComboBox>("CboRre")->setCurrentIndex(indice); }
    // Patient 1 born 1990-01-01; against the registration date 2026-12-14 the window shows the age
    // as 36a. 11m. 13d.
    void Paciente() {
        PacienteElegido p;
        p.id = 1;
        p.texto = QStringLiteral("ANA PEREZ LOPEZ");
        p.sexo = QStringLiteral("F");
        p.nacimiento = QDate(1990, 1, 1);
        p.completo = 1;
        Rre().CargarPaciente(p);
    }
    void Servicio(int id, const char* cod, const char* nom) { Rre().CargarPrestacion({QString(), id, cod, nom, QString()}); }
    // The name is SUMINISTRO plus the code and the cost is passed as 0.00; the unit shown comes
    // from the lot chosen afterwards, 2.00 for L1 of M002.
    void Suministro(int id, const char* cod) {
        Rre().CargarSuministro({QString(), id, QString::fromLatin1(cod), QStringLiteral("SUMINISTRO ") + cod, {}, {}, {}, "0.00"});
    }
    void Cantidades(const char* recetado, const char* dispensado) {
        Control<QLineEdit>("TxtRec")->setText(QString::fromLatin1(recetado));
        Control<QLineEdit>("TxtDis")->setText(QString::fromLatin1(dispensado));
    }
    // A new store R/R of kind "AMB", document 78, for patient 1 with the service C01.
    void NuevaRecetaConServicio() {
        Abrir(QStringLiteral("UsoRrs"));
        Pulsar("CmdNuevo");
        Tipo(0);
        Escribir("TxtDoc", QStringLiteral("78"));
        Paciente();
        Servicio(11, "C01", "CONSULTA EXTERNA");
    }
    // Prescriber and dispenser, both id 1; without them a save is refused.
    void Partes() {
        Rre().CargarPrescriptor({QString(), 1, QStringLiteral("LUIS ROCA VACA"), 1});
        Rre().CargarDispensador({QString(), 1, QStringLiteral("EVA MITA SOLA"), 1});
    }
    // Kit the chooser answers: 0 for the store windows, 1 in the kit variant test.
    int botiquin = 0;
};

TEST_F(VentanaReceta, UnRecetarioDeAlmacenSeGuardaDeLaCabeceraALaEtapa) {
    Abrir(QStringLiteral("UsoRrs"));
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Uso Racional > Recetario/Recibo S"));
    Pulsar("CmdNuevo");
    ASSERT_EQ(Rre().Estado(), EstadoRegistro::Edicion);
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("0"));  // every outflow before a kind is chosen
    // CboNro offers 999 entries for the number of attentions.
    EXPECT_EQ(Control<QComboBox>("CboNro")->count(), 999);
    EXPECT_EQ(Texto("TxtDsr"), QStringLiteral("EVA MITA SOLA"));
    Tipo(0);
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("1"));
    Escribir("TxtDoc", QStringLiteral("77"));
    Paciente();
    EXPECT_EQ(Texto("TxtPac"), QStringLiteral("ANA PEREZ LOPEZ, 01/01/1990, 36a. 11m. 13d. (F)"));
    Servicio(11, "C01", "CONSULTA EXTERNA");
    EXPECT_EQ(Texto("TxtDia"), QStringLiteral("1"));
    // The supply picker: the earliest expiry first (the expired LV, then L1 …).
    Suministro(2, "M002");
    EXPECT_EQ(Texto("TxtSal"), QStringLiteral("105"));
    auto* lot = Control<QComboBox>("CboLot");
    ASSERT_EQ(lot->count(), 3);
    lot->setCurrentIndex(1);
    EXPECT_EQ(Texto("TxtCan"), QStringLiteral("60"));
    EXPECT_EQ(Texto("TxtUni"), QStringLiteral("2.00"));
    Cantidades("10", "10");
    EXPECT_EQ(Texto("TxtTtl"), QStringLiteral("20.00"));
    Pulsar("CmdAgregar");
    Grilla& sum = Vfx("VfxSum");
    // Rows counts the title row, so 2 means one line.
    ASSERT_EQ(sum.Rows(), 2);
    EXPECT_EQ(sum.TextMatrix(1, 4), QStringLiteral("10"));
    EXPECT_EQ(Texto("TxtTot"), QStringLiteral("20.00"));
    // A second line of the same supply sees what the first takes.
    Suministro(2, "M002");
    EXPECT_EQ(Texto("TxtSal"), QStringLiteral("95"));
    lot->setCurrentIndex(1);
    EXPECT_EQ(Texto("TxtCan"), QStringLiteral("50"));
    Cantidades("5", "5");
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El Nº de lote (L1) ya fue registrado."));
    lot->setCurrentIndex(2);
    dialogos->Si();  // the lot's 3.50 above the valorized 2.50
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("¿Desea cambiar el costo unitario de 2.50 a 3.50?"));
    ASSERT_EQ(sum.Rows(), 3);
    Partes();
    // This yes answers the confirmation the save asks for.
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El recetario/recibo S Nº Doc: 77 se guardó correctamente."));
    EXPECT_EQ(Rre().Estado(), EstadoRegistro::Guardado);
    EXPECT_EQ(sum.BackColorSel(), ColorAqua);
    // The header keeps the 36 years and total 37.50; the kardex rows leave 95 then 90 of M002 in
    // stock, and the service line carries the whole 37.50 as its cost.
    EXPECT_EQ(Filas("SELECT SalId, SalRre, SalNro, SalTip, FinId, PacId, DsrId, PsrId, SalAno, SalTot, SalDoc FROM TblSalidas"),
              QStringList{"1|1|1|1|1|1|1|1|36|37.50|77"});
    EXPECT_EQ(Filas("SELECT SelId, MovSal, MovSdo, LotId, MovRec FROM TblMovimiento WHERE SalId = 1 ORDER BY MovId"),
              (QStringList{"2|10|95|1|10", "2|5|90|2|5"}));
    EXPECT_EQ(Filas("SELECT PreId, RelNue, RelNro, RelCos FROM TblRelSalPre"), QStringList{"11|1|1|37.50"});
    EXPECT_EQ(RestriccionActual, 5);
    // "&Cancelar" after a save closes the window.
    Pulsar("CmdCancelar");
}

// F5 after the save opens the saved R/R in its print view (found by key, here a recording
// stand-in), serving under its own key until its "&Cancelar" gives this window's back.
class VistaRecetarioPrueba : public VentanaVista {
public:
    // Passes its key and a fixed object name to VentanaVista and builds itself at once with
    // Iniciar.
    VistaRecetarioPrueba(const QString& clave, QWidget* padre) : VentanaVista(clave, "FrmVistaPrueba", padre) { Iniciar(); }
    // Records each request that carries a RecetarioElegido; requests of other types are ignored.
    void CargarPeticion(const Peticion& p) override {
        if (const auto* r = ValorPeticion<RecetarioElegido>(p)) recibidos.push_back(*r);
    }
    // Static so the test reads what the view received without holding the view; the test clears it
    // first.
    static inline std::vector<RecetarioElegido> recibidos;

private:
    // Lists nothing: only the request matters here.
    void ListarLineas(Conexion&, const BusquedaLista*) override {}
};

// The view is registered under BexRepRre before the save. F5 after saving must send one request
// describing the saved document, make BexRepRre the current window and set ReporteDirecto; the
// view's Cancelar must then give back this window's key and clear the flag.
TEST_F(VentanaReceta, F5AbreLaVistaDelRecetarioGuardado) {
    VistaRecetarioPrueba::recibidos.clear();
    RegistrarVentana(QStringLiteral("BexRepRre"),
                     [](const QString& c, QWidget* padre) { return new VistaRecetarioPrueba(c, padre); });
    NuevaRecetaConServicio();
    Suministro(2, "M002");
    Control<QComboBox>("CboLot")->setCurrentIndex(1);
    Cantidades("4", "4");
    Pulsar("CmdAgregar");
    Partes();
    dialogos->Si();
    Pulsar("CmdAceptar");
    ASSERT_EQ(Rre().Estado(), EstadoRegistro::Guardado);
    // This window's key, kept to compare after the view closes.
    const QString clave = VentanaActual;
    Tecla("CmdNuevo", Qt::Key_F5);
    ASSERT_EQ(VistaRecetarioPrueba::recibidos.size(), 1u);
    const RecetarioElegido& r = VistaRecetarioPrueba::recibidos.back();
    EXPECT_EQ(r.salId, Rre().IdSalida());
    EXPECT_EQ(r.numero, 1);
    EXPECT_EQ(r.documento, Texto("TxtDoc"));
    EXPECT_EQ(r.fuente, "S");
    EXPECT_EQ(r.programa, ".");
    EXPECT_EQ(r.finId, 1);
    EXPECT_EQ(r.prgId, 0);
    EXPECT_EQ(r.tipo, 1);
    EXPECT_EQ(r.atencion, Control<SelectorFecha>("DtpAte")->Valor());
    EXPECT_EQ(VentanaActual, "BexRepRre");
    EXPECT_TRUE(ReporteDirecto);
    VistaRecetarioPrueba* vista = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<VistaRecetarioPrueba*>(w)) vista = v;
    ASSERT_NE(vista, nullptr);
    vista->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
    // Lets events queued by the click run before the key is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(VentanaActual, clave);
    EXPECT_FALSE(ReporteDirecto);
}

// A total above 999 shows with a thousands separator and is stored as plain text with a dot.
TEST_F(VentanaReceta, UnTotalMayorA999SeMuestraAgrupadoYSeGuardaSinSeparador) {
    NuevaRecetaConServicio();
    auto* lot = Control<QComboBox>("CboLot");
    auto* uni = Control<QLineEdit>("TxtUni");
    Suministro(2, "M002");
    lot->setCurrentIndex(1);  // L1
    Cantidades("10", "10");
    uni->setText(QStringLiteral("100.00"));
    dialogos->Si();  // above the valorized cost
    Pulsar("CmdAgregar");
    Suministro(2, "M002");
    lot->setCurrentIndex(2);  // L2
    Cantidades("5", "5");
    uni->setText(QStringLiteral("10"));
    dialogos->Si();
    Pulsar("CmdAgregar");
    ASSERT_EQ(Vfx("VfxSum").Rows(), 3);
    EXPECT_EQ(Texto("TxtTot"), QStringLiteral("1,050.00"));
    Partes();
    dialogos->Si();
    Pulsar("CmdAceptar");
    ASSERT_EQ(Rre().Estado(), EstadoRegistro::Guardado) << dialogos->Ultimo().toStdString();
    // Worked totals: 10 × 100.00 = 1000.00 on L1 plus 5 × 10 = 50 on L2 make 1,050.00 on screen
    // and 1050.00 stored; each unit is stored in MovCos as typed, 100.00 and 10.
    EXPECT_EQ(Valor("SELECT SalTot || '|' || SalCos FROM TblSalidas"), "1050.00|0");
    EXPECT_EQ(Filas("SELECT RelCos FROM TblRelSalPre"), QStringList{"1050.00"});
    EXPECT_EQ(Filas("SELECT MovCos FROM TblMovimiento WHERE SalId = 1 ORDER BY MovId"), (QStringList{"100.00", "10"}));
}

// LV is listed first as the earliest expiry; the refusal comes from its date, and the grid keeps
// only its title row.
TEST_F(VentanaReceta, UnLoteVencidoSeRechazaPorSuFechaAunqueElColorEsteApagado) {
    Abrir(QStringLiteral("UsoRrs"));
    Pulsar("CmdNuevo");
    Tipo(0);
    Suministro(2, "M002");
    ASSERT_EQ(Control<QComboBox>("CboLot")->currentText(), QStringLiteral("LV"));
    Cantidades("2", "2");
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede dispensar suministros vencidos."));
    EXPECT_EQ(Vfx("VfxSum").Rows(), 1);
}

// With kit 1 chosen the balance is kit 1's 8 of M002 in a single lot, so asking for 9 is refused;
// M001 has no balance in that kit, so it is refused on choice and the code field stays empty.
TEST_F(VentanaReceta, UnaVarianteDeBotiquinMuestraYPruebaSoloLoQueTieneElBotiquinElegido) {
    botiquin = 1;
    Abrir(QStringLiteral("DisDesRrs"));
    Pulsar("CmdNuevo");
    ASSERT_EQ(Rre().Estado(), EstadoRegistro::Edicion);
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Distribución > Descargos > Recetario/Recibo S (EMERGENCIAS)"));
    Tipo(0);
    Suministro(2, "M002");
    EXPECT_EQ(Texto("TxtSal"), QStringLiteral("8"));  // kit 1's own, while kit 2 and the store hold plenty
    ASSERT_EQ(Control<QComboBox>("CboLot")->count(), 1);
    EXPECT_EQ(Texto("TxtCan"), QStringLiteral("8"));
    Cantidades("9", "9");
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No hay saldo suficiente para dispensar esta cantidad."));
    // A supply the kit does not hold is not offered.
    Suministro(1, "M001");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El suministro seleccionado no tienes saldo en este botiquín."));
    EXPECT_TRUE(Texto("TxtCod").isEmpty());
}

// Without a kind the attention date snaps back to the registration date 2026-12-14. Under INT an
// October attention stands, but a discharge after the registration date is refused and reset to
// it. The October date survives the switch to AMB and is caught only on save, which writes
// nothing.
TEST_F(VentanaReceta, LasFechasSeCorrigenSegunElTipoYSeRevisanAlGuardar) {
    Abrir(QStringLiteral("UsoRrs"));
    Pulsar("CmdNuevo");
    auto* ate = Control<SelectorFecha>("DtpAte");
    auto* alt = Control<SelectorFecha>("DtpAlt");
    // Without a kind the attention date is the registration date.
    ate->FijarFecha(QDate(2026, 12, 3));
    EXPECT_EQ(ate->Fecha(), QDate(2026, 12, 14));
    Tipo(1);  // INT: an admission in an earlier month stands
    ate->FijarFecha(QDate(2026, 10, 3));
    EXPECT_EQ(ate->Fecha(), QDate(2026, 10, 3));
    alt->FijarFecha(QDate(2026, 12, 20));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La fecha de alta no puede ser mayor a la fecha de registro."));
    EXPECT_EQ(alt->Fecha(), QDate(2026, 12, 14));
    // The kind changed afterwards: the save refuses the October attention of an AMB.
    Tipo(0);
    Escribir("TxtDoc", QStringLiteral("5"));
    Paciente();
    Servicio(11, "C01", "CONSULTA EXTERNA");
    Partes();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La fecha de atención no puede estar fuera del mes de diciembre.")));
    EXPECT_EQ(Valor("SELECT count(*) FROM TblSalidas"), "0");
}

// Prescription 5, document 1005, with C01 twice and M001 four, is loaded by ConfigurarRecetaVotra
// into kind, patient, prescriber, the attention count 2 and the prescribed 4. With nothing
// dispensed the save is refused; cancelling leaves the database as it was apart from TblUsuarios,
// with the prescription still pending. Loaded again and dispensed 4, the save registers its
// patient as patient 2 and consumes it.
TEST_F(VentanaReceta, UnaPrescripcionElectronicaSeCancelaSinEscribirYSeGuardaUnaVez) {
    Prescribir(5, 1, 1, "0", "1005");
    PrescribirServicio(5, "C01", 2);
    PrescribirSuministro(5, "M001", 4);
    CerrarPrescripciones();
    Abrir(QStringLiteral("UsoRrs"));
    const QString antes = Instantanea();
    ASSERT_TRUE(Rre().ConfigurarRecetaVotra(5));
    EXPECT_EQ(Texto("TxtDoc"), QStringLiteral("1005"));
    EXPECT_EQ(Control<QComboBox>("CboRre")->currentText(), QStringLiteral("AMB"));
    EXPECT_TRUE(Texto("TxtPac").startsWith(QStringLiteral("ROSA QUISPE MAMANI, 05/03/1980")));
    EXPECT_EQ(Texto("TxtPsr"), QStringLiteral("LUIS ROCA VACA"));
    EXPECT_EQ(Vfx("VfxDia").TextMatrix(1, 5), QStringLiteral("2"));
    ASSERT_EQ(Vfx("VfxSum").Rows(), 2);
    EXPECT_EQ(Vfx("VfxSum").TextMatrix(1, 3), QStringLiteral("4"));
    // A pending line stops the save.
    Rre().CargarDispensador({QString(), 1, QStringLiteral("EVA MITA SOLA"), 1});
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede guardar el recetario/recibo sin registrar cantidades dispensadas."));
    // Cancelled: nothing written anywhere.
    dialogos->Si();
    Pulsar("CmdCancelar");
    // The regular expression cuts each snapshot's TblUsuarios section, from its bracketed name up
    // to the next bracket, so only that table is left out of the comparison.
    EXPECT_EQ(Instantanea().remove(QRegularExpression(QStringLiteral("\\[TblUsuarios\\][^\\[]*"))),
              QString(antes).remove(QRegularExpression(QStringLiteral("\\[TblUsuarios\\][^\\[]*"))));
    EXPECT_EQ(RecetasPendientes(), 1);
    CerrarPrescripciones();

    // Again, the line completed and saved: the prescription is consumed with the document.
    ASSERT_TRUE(Rre().ConfigurarRecetaVotra(5));
    Grilla& sum = Vfx("VfxSum");
    sum.setFocus();
    sum.SetRow(1);
    SeleccionarPrimeraFila(sum);
    // Return on the selected first line opens it for correction and shows its available 10 in
    // TxtCan.
    Q_EMIT sum.TeclaPresionada(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(Texto("TxtCan"), QStringLiteral("10"));
    Control<QLineEdit>("TxtDis")->setText(QStringLiteral("4"));
    Pulsar("CmdAgregar");
    EXPECT_EQ(sum.TextMatrix(1, 4), QStringLiteral("4"));
    Rre().CargarDispensador({QString(), 1, QStringLiteral("EVA MITA SOLA"), 1});
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El recetario/recibo S Nº Doc: 1005 se guardó correctamente."));
    EXPECT_EQ(Valor("SELECT PacId || '|' || SalDoc FROM TblSalidas"), "2|1005");
    EXPECT_EQ(Valor("SELECT PacNom FROM TblPacientes WHERE PacId = 2"), "ROSA");
    EXPECT_EQ(RecetasPendientes(), 0);
}

// The related-supplies box stores the user's preference at once; a store that fails is told
// and the box shows again the preference that stands.
TEST_F(VentanaReceta, LaCasillaDeRelacionadosGuardaLaPreferenciaODevuelveLaQueRige) {
    // The click lands near the left edge at mid-height, on the box itself. User 7's UsuRel
    // receives the new value; then a trigger aborting any update of UsuRel makes the second click
    // fail, and the box, the global preference and the stored value all stay at 1.
    Db().Insertar("TblUsuarios", {{"UsuId", 7}, {"UsuNom", "ANA"}, {"UsuRel", 0}, {"UsuAct", 1}});
    PreferenciaRelacionados = 0;
    Abrir(QStringLiteral("UsoRrs"));
    Pulsar("CmdNuevo");
    auto* rel = Control<QCheckBox>("ChkRel");
    ASSERT_FALSE(rel->isChecked());
    QTest::mouseClick(rel, Qt::LeftButton, {}, QPoint(4, rel->height() / 2));
    EXPECT_TRUE(rel->isChecked());
    EXPECT_EQ(PreferenciaRelacionados, 1);
    EXPECT_EQ(Valor("SELECT UsuRel FROM TblUsuarios WHERE UsuId = 7"), "1");

    Db().Ejecutar("CREATE TRIGGER Falla BEFORE UPDATE OF UsuRel ON TblUsuarios BEGIN SELECT RAISE(ABORT, 'falla'); END");
    QTest::mouseClick(rel, Qt::LeftButton, {}, QPoint(4, rel->height() / 2));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo."));
    EXPECT_TRUE(rel->isChecked());
    EXPECT_EQ(PreferenciaRelacionados, 1);
    EXPECT_EQ(Valor("SELECT UsuRel FROM TblUsuarios WHERE UsuId = 7"), "1");
}

// A prefilled document saved to another patient the user chose: the document carries that
// patient and age, and the prescription's patient is not registered.
TEST_F(VentanaReceta, UnaPrescripcionElectronicaGuardadaParaOtroPacienteNoRegistraAlDeLaPrescripcion) {
    // Choosing patient 1 after loading replaces ROSA: the header gets PacId 1 with age 36, no ROSA
    // row is inserted, and the prescription is still consumed.
    Prescribir(5, 1, 1, "0", "1005");
    PrescribirServicio(5, "C01");
    CerrarPrescripciones();
    Abrir(QStringLiteral("UsoRrs"));
    ASSERT_TRUE(Rre().ConfigurarRecetaVotra(5));
    EXPECT_TRUE(Texto("TxtPac").startsWith(QStringLiteral("ROSA QUISPE MAMANI")));
    Paciente();  // ANA, 36 years
    Rre().CargarDispensador({QString(), 1, QStringLiteral("EVA MITA SOLA"), 1});
    dialogos->Si().Si().Si();  // no supplies (twice), then the save
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El recetario/recibo S Nº Doc: 1005 se guardó correctamente."));
    EXPECT_EQ(Filas("SELECT PacId, SalAno FROM TblSalidas"), QStringList{"1|36"});
    EXPECT_EQ(Valor("SELECT count(*) FROM TblPacientes WHERE PacNom = 'ROSA'"), "0");
    EXPECT_EQ(RecetasPendientes(), 0);
}

// A prescribed-only line taken back keeps the supply button on; the supply chosen then is
// written over that line.
TEST_F(VentanaReceta, UnSuministroElegidoSobreUnaLineaSoloRecetadaLaReemplaza) {
    // The first line is added with a prescribed 2 and dispensed 0 after accepting no lot. Reopened
    // with Return it enters Correccion with the supply button still on; choosing M001 fills it
    // with lot L3 and turns the button off, and the add replaces row 1 in place instead of adding
    // a row.
    Abrir(QStringLiteral("UsoRrs"));
    Pulsar("CmdNuevo");
    Tipo(0);
    dialogos->Si();  // no lot: prescribed only
    Suministro(3, "OM1");
    Control<QLineEdit>("TxtRec")->setText(QStringLiteral("2"));
    Pulsar("CmdAgregar");
    Grilla& sum = Vfx("VfxSum");
    ASSERT_EQ(sum.Rows(), 2);
    ASSERT_EQ(sum.TextMatrix(1, 4), QStringLiteral("0"));
    sum.setFocus();
    sum.SetRow(1);
    SeleccionarPrimeraFila(sum);
    Q_EMIT sum.TeclaPresionada(Qt::Key_Return, Qt::NoModifier);
    ASSERT_EQ(Rre().Situacion(), VentanaComprobante::SituacionLinea::Correccion);
    EXPECT_TRUE(Control("CmdSuministro")->isEnabled());
    Suministro(1, "M001");
    EXPECT_EQ(Texto("TxtCod"), QStringLiteral("M001"));
    EXPECT_EQ(Control<QComboBox>("CboLot")->currentText(), QStringLiteral("L3"));
    EXPECT_FALSE(Control("CmdSuministro")->isEnabled());
    Cantidades("3", "3");
    Pulsar("CmdAgregar");
    ASSERT_EQ(sum.Rows(), 2);
    EXPECT_EQ(sum.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(sum.TextMatrix(1, 4), QStringLiteral("3"));
    EXPECT_EQ(Rre().Situacion(), VentanaComprobante::SituacionLinea::Inactiva);
}

// A programme's R/R takes only its own programme's prescriptions.
TEST_F(VentanaReceta, UnaPrescripcionDeOtroProgramaSeRechaza) {
    // UsoRrp asks for a programme when Nuevo is pressed, and the hook triggers the SAFCI entry of
    // any menu shown. Prescription 5 belongs to programme TB, so loading it fails with a message
    // ending in that reason and the document number stays empty.
    Prescribir(5, 1, 2, "TB", "1005");
    PrescribirServicio(5, "P01");
    CerrarPrescripciones();
    Abrir(QStringLiteral("UsoRrp"));
    FijarGanchoMenu([](QMenu& menu) {
        for (QAction* a : menu.actions())
            if (a->text() == QStringLiteral("SAFCI")) a->trigger();
    });
    Pulsar("CmdNuevo");  // SAFCI chosen; the prescriptions list is not there
    ASSERT_EQ(Rre().Estado(), EstadoRegistro::Edicion);
    EXPECT_FALSE(Rre().ConfigurarRecetaVotra(5));
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("La prescripción seleccionada esta dañada o incompleta")));
    EXPECT_TRUE(dialogos->Ultimo().endsWith(QStringLiteral("La prescripción es de otro programa.")));
    EXPECT_TRUE(Texto("TxtDoc").isEmpty());
}

TEST_F(VentanaReceta, ElNumeroDeAtencionesYLasMarcasSeEligenEnLaGrilla) {
    // A second C01 is refused as a repeated diagnosis. Clicking column 5 shows the CboNro list,
    // where index 11 sets 12 attentions and hides the list. Clicking column 4 marks REPETIDO and
    // clears the NUEVO mark of column 3.
    Abrir(QStringLiteral("UsoRrs"));
    Pulsar("CmdNuevo");
    Tipo(0);
    Servicio(11, "C01", "CONSULTA EXTERNA");
    Servicio(11, "C01", "CONSULTA EXTERNA");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Este diagnóstico ya fue registrado."));
    Grilla& dia = Vfx("VfxDia");
    ASSERT_EQ(dia.Rows(), 2);
    Q_EMIT dia.cellClicked(1, 5);
    auto* nro = Control<QComboBox>("CboNro");
    ASSERT_TRUE(nro->isVisible());
    nro->setCurrentIndex(11);
    Q_EMIT nro->activated(11);
    EXPECT_EQ(dia.TextMatrix(1, 5), QStringLiteral("12"));
    EXPECT_FALSE(nro->isVisible());
    Q_EMIT dia.cellClicked(1, 4);
    EXPECT_FALSE(CasillaMarcadaEn(dia, 1, 3));
    EXPECT_TRUE(CasillaMarcadaEn(dia, 1, 4));
}

TEST_F(VentanaReceta, LaListaDeLotesTieneSitioParaUnNumeroDeVeinteCaracteresAunVacia) {
    Abrir(QStringLiteral("UsoRrs"));
    // However narrow the window is made.
    Ventana().resize(Ventana().minimumSizeHint());
    QApplication::processEvents();
    auto* lote = Control<QComboBox>("CboLot");
    EXPECT_EQ(lote->count(), 0);
    EXPECT_GE(lote->width(), lote->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('8'))));
}

// While a document is open "&Nuevo" is off, and it looks off (its caption greyed as the style
// draws a button that is off), also after a refused save repaints the buttons: nobody takes
// it for the way to the next document and types that one over the open one.
TEST_F(VentanaReceta, NuevoApagadoSeVeApagadoMientrasElDocumentoSigueAbierto) {
    NuevaRecetaConServicio();
    auto* nuevo = Control<QPushButton>("CmdNuevo");
    // The same checks run twice, as opened and after a refused save: the disabled caption colour
    // must equal the application's and differ from the active one by a contrast above 1.5.
    for (const char* paso : {"abierto", "guardado rechazado"}) {
        SCOPED_TRACE(paso);
        EXPECT_FALSE(nuevo->isEnabled());
        const QPalette p = nuevo->palette();
        const QColor apagado = p.color(QPalette::Disabled, QPalette::ButtonText);
        EXPECT_EQ(apagado, QApplication::palette(nuevo).color(QPalette::Disabled, QPalette::ButtonText));
        EXPECT_GT(Contraste(apagado, p.color(QPalette::Active, QPalette::ButtonText)), 1.5);
        Pulsar("CmdAceptar");  // no prescriber, no supply: refused, the document stays open
        EXPECT_EQ(Rre().Estado(), EstadoRegistro::Edicion);
    }
}

TEST_F(VentanaReceta, ElNumeroDeDocumentoYLasFechasDeAtencionPidenPrimeroElTipo) {
    Abrir(QStringLiteral("UsoRrs"));
    Pulsar("CmdNuevo");
    auto* tipo = Control<QComboBox>("CboRre");
    ASSERT_EQ(tipo->currentIndex(), -1);
    // Each pass starts from CmdPaciente with the kind list repainted white and messages cleared,
    // so entering the field by Tab must itself give exactly one message, move focus to the kind
    // list and paint it yellow, leaving the field unpainted.
    for (const char* nombre : {"TxtDoc", "DtpAte", "DtpAlt"}) {
        SCOPED_TRACE(nombre);
        Control<QWidget>("CmdPaciente")->setFocus();
        FijarColorFondo(tipo, ColorBlanco);
        dialogos->Limpiar();
        Control<QWidget>(nombre)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Seleccionar el tipo de recetario/recibo.")});
        EXPECT_EQ(Foco(), tipo);
        EXPECT_EQ(ColorFondo(tipo), ColorAmarillo);
        EXPECT_NE(ColorFondo(Control<QWidget>(nombre)), ColorAmarillo);
    }
    // The window coming back to the front (after a message) asks nothing.
    dialogos->Limpiar();
    Control<QWidget>("TxtDoc")->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    // With the kind chosen the number is typed as usual.
    Tipo(1);
    Control<QWidget>("CmdPaciente")->setFocus();
    Control<QWidget>("TxtDoc")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    EXPECT_EQ(Foco(), Control<QWidget>("TxtDoc"));
    EXPECT_EQ(ColorFondo(Control<QWidget>("TxtDoc")), ColorAmarillo);
}

TEST_F(VentanaReceta, LaGrillaDeDiagnosticosExplicaSusColumnasYNombraCadaFila) {
    // The order of casos matters: the column 1 title case expects the text left by the column 4
    // case before it.
    Abrir(QStringLiteral("UsoRrs"));
    Pulsar("CmdNuevo");
    Tipo(0);
    Servicio(11, "C01", "CONSULTA EXTERNA");
    Grilla& dia = Vfx("VfxDia");
    ASSERT_EQ(dia.Rows(), 2);
    struct Caso {
        int fila, columna;
        const char* ayuda;
    };
    // Over the titles by column (other columns leave what was there); over a row its name.
    const Caso casos[] = {{0, 3, "Servicio/Diagnóstico NUEVO."},
                          {0, 4, "Servicio/Diagnóstico REPETIDO."},
                          {0, 1, "Servicio/Diagnóstico REPETIDO."},
                          {0, 5, "Número de atenciones/número de días atendidos."},
                          {1, 1, "CONSULTA EXTERNA"},
                          {1, 5, "CONSULTA EXTERNA"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ayuda);
        Q_EMIT dia.cellEntered(c.fila, c.columna);
        EXPECT_EQ(dia.toolTip(), QString::fromUtf8(c.ayuda));
    }
    // Below the rows, as over the titles.
    const QPoint abajo(dia.columnViewportPosition(3) + 2, dia.viewport()->height() - 2);
    ASSERT_LT(dia.rowAt(abajo.y()), 0);
    QMouseEvent movimiento(QEvent::MouseMove, abajo, dia.viewport()->mapToGlobal(abajo), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
    QCoreApplication::sendEvent(dia.viewport(), &movimiento);
    EXPECT_EQ(dia.toolTip(), QStringLiteral("Servicio/Diagnóstico NUEVO."));
}

TEST_F(VentanaReceta, LasGrillasDeLotesMuestranEnSuMenuLaLeyendaDeSusColores) {
    DescriptorMenuGrilla visto;
    bool mostrado = false;
    // Replaces showing the menu: for MnuGri it copies DatosMenuGrilla so its legend and title can
    // be compared. Lot grids end with a red line whose meaning depends on the window, the
    // diagnosis grid has no legend, and DisDsf's grid shows a balance legend instead.
    FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&) {
        if (menu != QStringLiteral("MnuGri")) return;
        visto = DatosMenuGrilla;
        mostrado = true;
    });
    RegistrarVentanasDistribucion();
    const QString vencimiento = QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)\nVerde: (Vencimiento de 7 a 12 Meses)\n"
                                               "Amarillo: (Vencimiento de 4 a 6 Meses)\nNaranja: (Vencimiento de 1 a 3 Meses)\n");
    struct Caso {
        const char* clave;
        const char* grilla;
        QString leyenda;
    };
    const Caso casos[] = {
        {"UsoRrs", "VfxSum", vencimiento + QStringLiteral("Rojo: (Sin saldo para dispensar)")},
        {"DisDesRrv", "VfxSum", vencimiento + QStringLiteral("Rojo: (Sin saldo para dispensar)")},
        {"UsoRrs", "VfxDia", QString()},
        {"DisDsv", "VfxDis", vencimiento + QStringLiteral("Rojo: (Vencido)")},
        {"DisDesFra", "VfxFra", vencimiento + QStringLiteral("Rojo: (Vencido)")},
        {"DisDsf", "VfxDis",
         QStringLiteral("Blanco: (Saldo, Adecuado)\nAmarillo: (Saldo, Sobreabastecido)\nNaranja: (Saldo, Desabastecido)")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + c.grilla);
        Abrir(QString::fromLatin1(c.clave));
        // Reset before each request so a grid that shows no menu fails the assert.
        mostrado = false;
        Q_EMIT Vfx(c.grilla).MenuSolicitado(QPoint());
        ASSERT_TRUE(mostrado);
        EXPECT_EQ(visto.leyenda, c.leyenda);
        EXPECT_EQ(visto.titulo, Ventana().windowTitle());  // the export hint: F5 exports the grid
    }
}

} // namespace
} // namespace pluva::prueba
