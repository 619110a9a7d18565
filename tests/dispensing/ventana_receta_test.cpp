#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>

#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "dispensacion_prueba.h"
#include "dispensing/FrmUsoRre.h"
#include "dispensing/registro.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"

namespace pluva::prueba {
namespace {

class VentanaReceta : public VentanasDispensacion {
protected:
    void SetUp() override {
        VentanasDispensacion::SetUp();
        RegistrarVentanasDispensacion();
        // The kit chooser answers the kit the test names.
        RegistrarVentana(QStringLiteral("OtrSelBqs"), [](const QString&, QWidget* padre) { return new QDialog(padre); });
        AlMostrarModal([this](QDialog&) {
            BotiquinSeleccionado = botiquin;
            NombreBotiquinSeleccionado = QStringLiteral("EMERGENCIAS");
            return botiquin > 0 ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        DispensadorUsuario = 1;
        PreferenciaVencimiento = 0;
    }
    void TearDown() override {
        FijarGanchoMenu({});
        VentanasDispensacion::TearDown();
    }
    FrmUsoRre& Rre() { return dynamic_cast<FrmUsoRre&>(Ventana()); }
    void Tipo(int indice) { Control<QComboBox>("CboRre")->setCurrentIndex(indice); }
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
    void Suministro(int id, const char* cod) {
        Rre().CargarSuministro({QString(), id, QString::fromLatin1(cod), QStringLiteral("SUMINISTRO ") + cod, {}, {}, {}, "0.00"});
    }
    void Cantidades(const char* recetado, const char* dispensado) {
        Control<QLineEdit>("TxtRec")->setText(QString::fromLatin1(recetado));
        Control<QLineEdit>("TxtDis")->setText(QString::fromLatin1(dispensado));
    }
    void Partes() {
        Rre().CargarPrescriptor({QString(), 1, QStringLiteral("LUIS ROCA VACA"), 1});
        Rre().CargarDispensador({QString(), 1, QStringLiteral("EVA MITA SOLA"), 1});
    }
    int botiquin = 0;
};

TEST_F(VentanaReceta, UnRecetarioDeAlmacenSeGuardaDeLaCabeceraALaEtapa) {
    Abrir(QStringLiteral("UsoRrs"));
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Uso Racional > Recetario/Recibo S"));
    Pulsar("CmdNuevo");
    ASSERT_EQ(Rre().Estado(), EstadoRegistro::Edicion);
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("0"));  // every outflow before a kind is chosen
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
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El recetario/recibo S Nº Doc: 77 se guardó correctamente."));
    EXPECT_EQ(Rre().Estado(), EstadoRegistro::Guardado);
    EXPECT_EQ(sum.BackColorSel(), ColorAqua);
    EXPECT_EQ(Filas("SELECT SalId, SalRre, SalNro, SalTip, FinId, PacId, DsrId, PsrId, SalAno, SalTot, SalDoc FROM TblSalidas"),
              QStringList{"1|1|1|1|1|1|1|1|36|37.50|77"});
    EXPECT_EQ(Filas("SELECT SelId, MovSal, MovSdo, LotId, MovRec FROM TblMovimiento WHERE SalId = 1 ORDER BY MovId"),
              (QStringList{"2|10|95|1|10", "2|5|90|2|5"}));
    EXPECT_EQ(Filas("SELECT PreId, RelNue, RelNro, RelCos FROM TblRelSalPre"), QStringList{"11|1|1|37.50"});
    EXPECT_EQ(RestriccionActual, 5);
    // "&Cancelar" after a save closes the window.
    Pulsar("CmdCancelar");
}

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

TEST_F(VentanaReceta, UnaPrescripcionElectronicaSeCancelaSinEscribirYSeGuardaUnaVez) {
    Prescribir(5, 1, 1, "0", "RX5");
    PrescribirServicio(5, "C01", 2);
    PrescribirSuministro(5, "M001", 4);
    CerrarPrescripciones();
    Abrir(QStringLiteral("UsoRrs"));
    const QString antes = Instantanea();
    ASSERT_TRUE(Rre().ConfigurarRecetaVotra(5));
    EXPECT_EQ(Texto("TxtDoc"), QStringLiteral("RX5"));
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
    Q_EMIT sum.TeclaPresionada(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(Texto("TxtCan"), QStringLiteral("10"));
    Control<QLineEdit>("TxtDis")->setText(QStringLiteral("4"));
    Pulsar("CmdAgregar");
    EXPECT_EQ(sum.TextMatrix(1, 4), QStringLiteral("4"));
    Rre().CargarDispensador({QString(), 1, QStringLiteral("EVA MITA SOLA"), 1});
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El recetario/recibo S Nº Doc: RX5 se guardó correctamente."));
    EXPECT_EQ(Valor("SELECT PacId || '|' || SalDoc FROM TblSalidas"), "2|RX5");
    EXPECT_EQ(Valor("SELECT PacNom FROM TblPacientes WHERE PacId = 2"), "ROSA");
    EXPECT_EQ(RecetasPendientes(), 0);
}

TEST_F(VentanaReceta, ElNumeroDeAtencionesYLasMarcasSeEligenEnLaGrilla) {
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

} // namespace
} // namespace pluva::prueba
