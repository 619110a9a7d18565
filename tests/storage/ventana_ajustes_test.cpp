/*
 * Drives the positive and negative adjustment voucher windows, in the store and for a kit, through
 * their controls, with every question and picker scripted. Each fixture seeds lots and movements
 * in SetUp. Pickers are stood in by `ModalPrueba`, registered under the picker's key.
 * `AlMostrarModal` hands each shown dialog to a lambda, which loads a choice into the window's
 * receiver and returns the dialog result. Answers to yes/no questions are queued on `dialogos`
 * before the action that asks them, and the tests then check the fields, the messages in order,
 * and the rows written.
 */
#include "core/ayudas.h"
#include "core/ventanas.h"
#include "storage/FrmAlmNeg.h"
#include "storage/FrmAlmPos.h"
#include "ui/modales.h"
#include "ui/peticiones.h"
#include "support/botiquin_prueba.h"
#include "ventanas_prueba.h"

namespace pluva::prueba {
namespace {

// Stands for a picker or chooser of another feature: what it hands back is scripted by
// the test's modal hook.
class ModalPrueba : public VentanaModal {
public:
    // Carries only the key and the caller. Whatever it hands back comes from the modal hook,
    // through the caller's receiver.
    ModalPrueba(const QString& clave, QWidget* llamador) : VentanaModal(clave, "FrmModalPrueba", llamador) {}
};

// After this, opening the key from a window builds a `ModalPrueba` instead of the real window.
void RegistrarModal(const char* clave) {
    RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* p) { return new ModalPrueba(c, p); });
}

// ---- what the vouchers share

// The grid menu of each voucher names the colours its lines take: blue for a line that
// valorizes the cost (entry, positive adjustment), the expiry bands (negative adjustment).
TEST_F(VentanasComprobante, ElMenuDeLaGrillaNombraLosColoresDeSusLineas) {
    // Keeps the grid menu descriptor from the last request made for "MnuGri"; requests for other
    // menus are ignored.
    DescriptorMenuGrilla visto;
    FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&) {
        if (menu == QStringLiteral("MnuGri")) visto = DatosMenuGrilla;
    });
    struct Caso {
        const char* clave;
        const char* grilla;
        QString leyenda;
    };
    const Caso casos[] = {
        {"AlmEnt", "VfxEnt", QStringLiteral("Azul: (Valorizando el Costo)")},
        {"AlmPos", "VfxPos", QStringLiteral("Azul: (Valorizando el Costo)")},
        {"AlmNeg", "VfxNeg",
         QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)\nVerde: (Vencimiento de 7 a 12 Meses)\n"
                        "Amarillo: (Vencimiento de 4 a 6 Meses)\nNaranja: (Vencimiento de 1 a 3 Meses)\nRojo: (Vencido)")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        Abrir(QString::fromLatin1(c.clave));
        // Reset for each case, so a legend left by the previous window cannot pass the check.
        visto = {};
        // Raises the grid's menu request directly, as a right click would.
        Q_EMIT Vfx(c.grilla).MenuSolicitado(QPoint());
        EXPECT_EQ(visto.leyenda, c.leyenda);
        // The menu is headed with the window's own title.
        EXPECT_EQ(visto.titulo, Ventana().windowTitle());
    }
}

// ---- positive adjustment

class VentanaPositivo : public VentanasComprobante {
protected:
    // Supply 1 gets a lot with cost 2.5 and a movement of 100, and the supplier picker is
    // registered.
    void SetUp() override {
        VentanasComprobante::SetUp();
        InsertarLote(Db(), 1, "VIEJO", QDate(2027, 1, 31), "2.5");
        Mov(2, 1, 100);
        RegistrarModal("OtrLisPro");
    }
};

TEST_F(VentanaPositivo, ElProveedorNingunoSeRestableceYElAjusteSoloDaUnPrimerCosto) {
    auto& w = Abrir<FrmAlmPos>(QStringLiteral("AlmPos"));
    Pulsar("CmdNuevo");
    // Pressing New must not have asked for any popup menu.
    EXPECT_TRUE(menus.isEmpty());
    EXPECT_EQ(w.windowTitle(), "Almacenamiento > Ajustes Positivos");
    EXPECT_EQ(Texto("TxtNro"), "2");
    EXPECT_EQ(Combo("CboAju")->count(), 2);
    Escribir("TxtDoc", QStringLiteral("778"));
    Elegir("CboFin", 0);

    // Supplier 0 is altered behind the window's back. Choosing it through the picker must restore
    // its name and set it active again.
    Db().Ejecutar("UPDATE TblProveedores SET ProNom = 'CAMBIADO', ProAct = 0 WHERE ProId = 0");
    QStringList llamadas;
    AlMostrarModal([&](QDialog& d) {
        // The reference cast throws if the dialog is not a `VentanaModal`, which fails the test.
        auto& m = dynamic_cast<VentanaModal&>(d);
        llamadas << m.Clave() + QStringLiteral("/") + m.ClaveLlamador();
        m.Receptor<ReceptorProveedor>()->CargarProveedor(Parte(0, "Sin Proveedor"));
        return int(QDialog::Accepted);
    });
    Pulsar("CmdProveedor");
    EXPECT_EQ(llamadas, QStringList{"OtrLisPro/AlmPos"});
    EXPECT_EQ(Filas("SELECT ProNom, ProAct FROM TblProveedores WHERE ProId = 0"), QStringList{"Sin Proveedor|1"});
    EXPECT_EQ(Texto("TxtPro"), "Sin Proveedor");
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtPro")), ColorBlanco);
    Receptor<ReceptorRepresentante>().CargarRepresentante(Parte(5, "R"));

    // A costed supply never asks and never valorizes; a supply without a cost asks.
    LineaIngreso(2, "M002", "P1", 10, "3.5");
    EXPECT_TRUE(dialogos->registro.empty());
    // The Yes is queued for the valorize question that the costless supply raises.
    dialogos->Si();
    LineaIngreso(1, "M001", "P2", 2, "3.5");
    EXPECT_EQ(dialogos->Ultimo(), "¿Desea valorizar el costo unitario de 0.00 a 3.5?");
    Grilla& g = Vfx("VfxPos");
    EXPECT_EQ(g.Cols(), 12);
    EXPECT_EQ(QStringList({g.TextMatrix(1, 10), g.TextMatrix(1, 11), g.TextMatrix(2, 10), g.TextMatrix(2, 11)}),
              QStringList({"0", "2.5", "1", "3.5"}));

    dialogos->Limpiar();
    Pulsar("CmdAceptar");
    // Accept is refused until an adjustment type is chosen, and no save question comes first.
    EXPECT_EQ(dialogos->Ultimo(), "Seleccione el tipo de ajuste positivo.");
    Elegir("CboAju", 1);
    dialogos->Limpiar();
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(), (QStringList{"¿Desea guardar el ajuste positivo Nº Doc: 778 para S  por TRANSFERENCIA RECIBIDA?",
                                               "El ajuste positivo Nº Doc: 778 se guardó correctamente."}));
    EXPECT_EQ(Filas("SELECT PosId, ProId, RepId, PosDoc FROM TblPositivos"), QStringList{"2|0|5|778"});
    // Worked balances: supply 2 goes from 100 to 110, valued 110 × 2.5 = 275; supply 1 goes from 0
    // to 2, valued 2 × 3.5 = 7.
    EXPECT_EQ(Filas("SELECT MvsId, SelId, MovPos, MovSdo, MovCos, MovVal FROM TblMovimiento WHERE PosId = 2 ORDER BY MovId"),
              (QStringList{"22|2|10|110|3.5|275", "22|1|2|2|3.5|7"}));
    // Only the valorized supply 1 takes the new cost; supply 2 keeps 2.5.
    EXPECT_EQ(Filas("SELECT SelCos FROM TblSeleccion WHERE SelId IN (1, 2) ORDER BY SelId"), (QStringList{"3.5", "2.5"}));
    EXPECT_EQ(RestriccionActual, 4);
}

// The supply and representative buttons open their pickers in the order pressed, and the window
// fills itself from the answers.
TEST_F(VentanaPositivo, LosBotonesAbrenLosSelectoresQueDevuelvenSuEleccion) {
    RegistrarModal("OtrLisSel");
    RegistrarModal("OtrLisRep");
    Abrir<FrmAlmPos>(QStringLiteral("AlmPos"));
    Pulsar("CmdNuevo");
    QStringList llamadas;
    AlMostrarModal([&](QDialog& d) {
        auto& m = dynamic_cast<VentanaModal&>(d);
        llamadas << m.Clave();
        if (auto* r = m.Receptor<ReceptorSuministro>(); r && m.Clave() == QStringLiteral("OtrLisSel")) r->CargarSuministro(Sum(2, "M002"));
        if (auto* r = m.Receptor<ReceptorRepresentante>(); r && m.Clave() == QStringLiteral("OtrLisRep"))
            r->CargarRepresentante(Parte(8, "LUIS PAZ, 77 LP"));
        return int(QDialog::Accepted);
    });
    Pulsar("CmdRepresentante");
    Pulsar("CmdSuministro");
    EXPECT_EQ(llamadas, (QStringList{"OtrLisRep", "OtrLisSel"}));
    EXPECT_EQ(Texto("TxtRep"), "LUIS PAZ, 77 LP");
    EXPECT_EQ(Texto("TxtCod"), "M002");
    // The cost and balance come from the seeded lot of supply 2, and focus then moves on to the
    // lot number.
    EXPECT_EQ(Texto("TxtCos"), "2.50");
    EXPECT_EQ(Texto("TxtSal"), "100");
    EXPECT_EQ(NombreFoco(), "TxtLot");
}

// ---- negative adjustment, store

class VentanaNegativo : public VentanasComprobante {
protected:
    // Supply 2 is seeded with lot L1 holding 60 and the expired lot L2 holding 40, for a total of
    // 100.
    void SetUp() override {
        VentanasComprobante::SetUp();
        Etapa(4);
        InsertarLote(Db(), 1, "L1", QDate(2027, 3, 31), "2");
        InsertarLote(Db(), 2, "L2", QDate(2026, 11, 30), "3.5");  // expired
        Mov(2, 1, 60);
        Mov(2, 2, 40);
    }
    // Clears the message log, so the next check sees only the messages raised after the quantity
    // changes.
    void Cantidad(const char* cantidad) {
        Control<QLineEdit>("TxtCnt")->setText(QString::fromLatin1(cantidad));
        dialogos->Limpiar();
    }
    // Fills the header fields every save needs: the first option of each combo, receiver 0 and
    // representative 5.
    void Partes() {
        Elegir("CboFin", 0);
        Elegir("CboAju", 0);
        Receptor<ReceptorReceptor>().CargarReceptor(Parte(0, "Sin Receptor"));
        Receptor<ReceptorRepresentante>().CargarRepresentante(Parte(5, "R"));
    }
};

TEST_F(VentanaNegativo, LasLineasSePruebanContraElSaldoDelSuministroYDelLoteYElVencidoSePregunta) {
    auto& w = Abrir<FrmAlmNeg>(QStringLiteral("AlmNeg"));
    EXPECT_EQ(w.windowTitle(), "Almacenamiento > Ajustes Negativos");
    Pulsar("CmdNuevo");
    EXPECT_EQ(Texto("TxtNro"), "1");
    Partes();
    ASSERT_EQ(PreferenciaVencimiento, 0);  // expiry colours off: the expired lot is still told
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    EXPECT_EQ(Texto("TxtSal"), "100");
    EXPECT_EQ(Combo("CboLot")->count(), 2);
    EXPECT_EQ(Combo("CboLot")->currentText(), "L2");  // the earliest expiry first
    EXPECT_EQ(Texto("TxtCan"), "40");
    EXPECT_EQ(Texto("TxtVto"), "30/11/2026");
    EXPECT_EQ(Texto("TxtUni"), "3.50");
    EXPECT_EQ(NombreFoco(), "TxtCnt");

    // Asking 41 of L2's 40: the expired lot is confirmed first, then the quantity is refused.
    Cantidad("41");
    dialogos->Si();
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Textos(), (QStringList{"Esta seguro que desea registrar suministros vencidos.",
                                               "El lote (L2) no tiene saldo suficiente para esta cantidad."}));
    Cantidad("40");
    // Answering No to the expiry question adds nothing and sends focus back to the lot choice.
    dialogos->No();
    Pulsar("CmdAgregar");
    EXPECT_EQ(Vfx("VfxNeg").Rows(), 1);
    EXPECT_EQ(NombreFoco(), "CboLot");
    Cantidad("40");
    dialogos->Si();
    Pulsar("CmdAgregar");
    Grilla& g = Vfx("VfxNeg");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(QStringList({g.TextMatrix(1, 3), g.TextMatrix(1, 5), g.TextMatrix(1, 8), g.TextMatrix(1, 9)}),
              QStringList({"L2", "40", "2", "1"}));

    // The second line of the supply sees the balance less the first line.
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    // 100 − 40 = 60, because the 40 taken from L2 by the first line is subtracted.
    EXPECT_EQ(Texto("TxtSal"), "60");
    // L2 shows 0, since the first line already takes all 40 of it.
    EXPECT_EQ(Texto("TxtCan"), "0");
    Elegir("CboLot", 1);
    EXPECT_EQ(Texto("TxtCan"), "60");
    Cantidad("61");
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), "No hay saldo suficiente para esta cantidad.");
    Cantidad("10");
    Pulsar("CmdAgregar");
    ASSERT_EQ(g.Rows(), 3);
    // Worked total: 40 × 3.5 + 10 × 2 = 140 + 20 = 160.00.
    EXPECT_EQ(Texto("TxtTot"), "160.00");
    // The same lot again is refused.
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    Elegir("CboLot", 1);
    Cantidad("1");
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), "El Nº de lote (L1) ya fue registrado.");
    // Escape abandons the pending entry, leaving the grid as it was.
    Tecla("TxtCnt", Qt::Key_Escape);

    // A line taken back counts only the other lines: its own quantity is free again.
    Corregir("VfxNeg", 2);
    EXPECT_EQ(Texto("TxtSal"), "60");
    EXPECT_EQ(Combo("CboLot")->currentText(), "L1");
    EXPECT_EQ(Texto("TxtCan"), "60");
    EXPECT_EQ(Texto("TxtCnt"), "10");
    // 60 now fits exactly, because row 2's own 10 no longer counts, so no message is shown.
    Control<QLineEdit>("TxtCnt")->setText(QStringLiteral("60"));
    dialogos->Limpiar();
    Pulsar("CmdAgregar");
    EXPECT_TRUE(dialogos->registro.empty());
    EXPECT_EQ(QStringList({g.TextMatrix(2, 5), g.TextMatrix(2, 9)}), QStringList({"60", "1"}));

    dialogos->Limpiar();
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(), (QStringList{"¿Desea guardar los registros del ajuste negativo Nº 1 para S  por VENCIMIENTO?",
                                               "Los registros del ajuste negativo Nº Doc: 1 se guardaron correctamente."}));
    EXPECT_EQ(Filas("SELECT NegTip, RecId, RepId FROM TblNegativos"), QStringList{"1|0|5"});
    // Worked balances after each line: 100 − 40 = 60, then 60 − 60 = 0.
    EXPECT_EQ(Filas("SELECT LotId, MovNeg, MovSdo FROM TblMovimiento WHERE NegId = 1 ORDER BY MovId"),
              (QStringList{"2|40|60", "1|60|0"}));
    // Both lots end inactive: L2 gave all 40 and L1 all 60.
    EXPECT_EQ(Filas("SELECT LotAct FROM TblLotes ORDER BY LotId"), (QStringList{"0", "0"}));
    EXPECT_EQ(RestriccionActual, 5);
    EXPECT_EQ(g.BackColorSel(), ColorAqua);
}

// L1's 60 drops to 40 after the line of 50 is added. Accept must refuse with that single message
// before any save question, and no voucher row may be written.
TEST_F(VentanaNegativo, ElLoteVaciadoPorOtraCopiaSeRechazaAntesDePreguntar) {
    Abrir<FrmAlmNeg>(QStringLiteral("AlmNeg"));
    Pulsar("CmdNuevo");
    Partes();
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    Elegir("CboLot", 1);
    Cantidad("50");
    Pulsar("CmdAgregar");
    Mov(2, 1, 0, 20);  // another copy took 20 of lot L1 meanwhile
    dialogos->Limpiar();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("¡Alguno de los lotes ya no tiene saldo suficiente!")));
    EXPECT_EQ(dialogos->registro.size(), 1u);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblNegativos"), "0");
}

// Another copy saved under the number proposed: the voucher is saved under the next free
// one, and the window and its saved message show that one.
TEST_F(VentanaNegativo, ElNumeroTomadoPorOtraCopiaSeGuardaConElSiguiente) {
    Abrir<FrmAlmNeg>(QStringLiteral("AlmNeg"));
    Pulsar("CmdNuevo");
    Partes();
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    Elegir("CboLot", 1);
    Cantidad("5");
    Pulsar("CmdAgregar");
    ASSERT_EQ(Texto("TxtNro"), "1");
    // Written directly, as another copy saving voucher 1 would.
    Db().Insertar("TblNegativos", {{"NegId", 1}, {"NegTip", 1}, {"RecId", 0}, {"RepId", 0}, {"ObsId", 0}});
    dialogos->Limpiar();
    // Two answers are queued, one for the save question and one for the question raised by the
    // number change.
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), "Los registros del ajuste negativo Nº Doc: 2 se guardaron correctamente.");
    EXPECT_EQ(Texto("TxtNro"), "2");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE NegId = 2"), "1");
}

// Supply 1 has no balance in this fixture. The window says so, disables Add, and focuses and
// highlights the supply button.
TEST_F(VentanaNegativo, SinLotesNoHayLinea) {
    Abrir<FrmAlmNeg>(QStringLiteral("AlmNeg"));
    Pulsar("CmdNuevo");
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(1, "M001"));
    EXPECT_EQ(dialogos->Ultimo(), "Este suministro no tiene saldo en Kárdex Valorado.");
    EXPECT_FALSE(Control("CmdAgregar")->isEnabled());
    EXPECT_EQ(NombreFoco(), "CmdSuministro");
    EXPECT_EQ(ColorFondo(Control("CmdSuministro")), ColorAmarillo);
}

TEST_F(VentanaNegativo, ElAvisoDeVencimientoDelLoteUsaElConsumoDeSuPropioSuministro) {
    // Turns expiry colouring on, so the lot and quantity fields are coloured.
    PreferenciaVencimiento = 1;
    InsertarLote(Db(), 3, "L3", QDate(2027, 1, 31), "1");
    Mov(1, 3, 10);
    // Supply 2 is consumed 30 a month; supply 1 has no consumption on record.
    Db().Insertar("TblCPT", {{"CPTId", 1}, {"SelId", 2}, {"CPTCS1", 30}, {"CPTCP1", 0}, {"CPTCV1", 0}, {"CPTCS2", 30},
                             {"CPTCP2", 0}, {"CPTCV2", 0}, {"CPTCS3", 30}, {"CPTCP3", 0}, {"CPTCV3", 0}});
    Abrir<FrmAlmNeg>(QStringLiteral("AlmNeg"));
    Pulsar("CmdNuevo");
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtVto")), ColorRojo);  // L2 expired
    Elegir("CboLot", 1);
    // The average of the three months on record: (30 + 30 + 30) / 3 = 30.
    EXPECT_EQ(ValoresIndicador.ConsumoPromedio, "30");
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtCan")), ColorBlanco);  // 60 used up before March
    Tecla("TxtCnt", Qt::Key_Escape);
    // Another supply: its own average (none), not the one the previous line left.
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(1, "M001"));
    EXPECT_EQ(ValoresIndicador.ConsumoPromedio, "0");
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtCan")), ColorRojo);
}

// ---- negative adjustment of a kit

class VentanaNegativoBotiquin : public VentanaNegativo {
protected:
    // Moves to stage 5, adds kit movements for supply 2 across kits 1 and 2, and registers the
    // test kit chooser.
    void SetUp() override {
        VentanaNegativo::SetUp();
        Etapa(5);
        MovBot(2, 1, 1, 8, 3);  // kit 1 holds 5 of supply 2, lot L1
        MovBot(2, 2, 1, 40);    // kit 2 holds plenty
        MovBot(2, 2, 2, 30);
        RegistrarBotiquinPrueba();
    }
    // The next modal shown answers as the kit chooser, picking kit `bqsId` named "BOTIQUIN
    // <bqsId>".
    void ElegirBotiquin(int bqsId) {
        AlMostrarModal([bqsId](QDialog& d) { return ResponderBotiquin(d, bqsId, QStringLiteral("BOTIQUIN %1").arg(bqsId)); });
    }
};

// The kit is the chooser's answer to this voucher, and the supply picker lists for this
// voucher's kit, whatever other kit windows chose.
TEST_F(VentanaNegativoBotiquin, ElSelectorDeSuministrosListaParaElBotiquinDeEsteAjuste) {
    Abrir<FrmAlmNeg>(QStringLiteral("DisDesNeg"));
    ElegirBotiquin(2);
    Pulsar("CmdNuevo");
    ASSERT_EQ(Estado<FrmAlmNeg>(), EstadoRegistro::Edicion);
    // The picker reads the kit from the request it is handed.
    int listado = -1;
    // Re-registers the supply picker so that it records the kit carried by the request it is built
    // with; -1 remains if it is never built.
    RegistrarVentanaPeticion(QStringLiteral("OtrLisSel"), [&listado](const QString& c, QWidget* p, const Peticion& peticion) {
        listado = PeticionSelectorDe(peticion).botiquin;
        return new ModalPrueba(c, p);
    });
    // Rejecting the picker loads nothing, so only the request is checked.
    AlMostrarModal([](QDialog&) { return int(QDialog::Rejected); });
    Pulsar("CmdSuministro");
    EXPECT_EQ(listado, 2);
}

TEST_F(VentanaNegativoBotiquin, SoloMuestraYAceptaLoQueTieneElBotiquinElegido) {
    auto& w = Abrir<FrmAlmNeg>(QStringLiteral("DisDesNeg"));
    EXPECT_EQ(w.windowTitle(), "Distribución > Descargos > Ajustes Negativos");
    // Kit 0 leaves the window blocked. Choosing kit 1 afterwards lets New edit and adds the kit
    // name to the title.
    ElegirBotiquin(0);
    Pulsar("CmdNuevo");
    EXPECT_EQ(Estado<FrmAlmNeg>(), EstadoRegistro::Bloqueado);
    ElegirBotiquin(1);
    Pulsar("CmdNuevo");
    EXPECT_EQ(w.windowTitle(), "Distribución > Descargos > Ajustes Negativos (BOTIQUIN 1)");
    Partes();

    Receptor<ReceptorSuministro>().CargarSuministro(Sum(1, "M001"));
    // A supply the kit does not hold is refused and the code field stays empty.
    EXPECT_EQ(dialogos->Ultimo(), "El suministro seleccionado no tienes saldos en este botiquín.");
    EXPECT_EQ(Texto("TxtCod"), "");

    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    // Kit 1 holds 8 − 3 = 5 of supply 2, all of it in lot L1.
    EXPECT_EQ(Texto("TxtSal"), "5");
    ASSERT_EQ(Combo("CboLot")->count(), 1);
    EXPECT_EQ(Combo("CboLot")->currentText(), "L1");
    EXPECT_EQ(Texto("TxtCan"), "5");
    Cantidad("6");
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), "No hay saldo suficiente para esta cantidad.");
    Cantidad("5");
    Pulsar("CmdAgregar");
    ASSERT_EQ(Vfx("VfxNeg").Rows(), 2);

    dialogos->Limpiar();
    // Two answers cover the single-supply question and the save question; the success message that
    // follows is informational.
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(),
              (QStringList{"¿Esta seguro que desea guardar el ajuste negativo con un solo suministro?",
                           "¿Desea guardar los registros del ajuste negativo de distribución interna Nº 1 para S  por VENCIMIENTO?",
                           "Los registros del ajuste negativo de distribución interna Nº Doc: 1 se guardaron correctamente."}));
    EXPECT_EQ(Filas("SELECT NegTip FROM TblNegativos"), QStringList{"2"});
    // The kit line takes 5 out of kit 1. MvbSdo worked out: the kits hold 5 + 40 + 30 = 75, and 75
    // − 5 = 70.
    EXPECT_EQ(Filas("SELECT BqsId, MvbNeg, MvbSdo, LotId FROM TblMovimientoBot WHERE NegId = 1"), QStringList{"1|5|70|1"});
    // The store movement also takes the 5 out: 100 − 5 = 95.
    EXPECT_EQ(Filas("SELECT MovNeg, MovSdo FROM TblMovimiento WHERE NegId = 1"), QStringList{"5|95"});
    EXPECT_EQ(Valor("SELECT LotAct FROM TblLotes WHERE LotId = 1"), "1");  // the store lot keeps 55
    EXPECT_EQ(RestriccionActual, 5);
}

} // namespace
} // namespace pluva::prueba
