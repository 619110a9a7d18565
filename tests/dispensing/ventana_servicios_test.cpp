#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "dispensacion_prueba.h"
#include "dispensing/FrmUsoPre.h"
#include "dispensing/FrmUsoRep.h"
#include "dispensing/registro.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "ui/tamano.h"

namespace pluva::prueba {
namespace {

class VentanaServicios : public VentanasDispensacion {
protected:
    void SetUp() override {
        VentanasDispensacion::SetUp();
        RegistrarVentanasDispensacion();
        NombreFuente1 = QStringLiteral("S");
    }
    FrmUsoPre& Pre() { return dynamic_cast<FrmUsoPre&>(Ventana()); }
    void Fuente(int indice) { Control<QComboBox>("CboFin")->setCurrentIndex(indice); }
    void Representante() { Pre().CargarRepresentante({QString(), 1, QStringLiteral("JUAN CRUZ PAZ"), 1}); }
    void Servicio(int id, const char* cod, const char* nom, const char* costo) {
        Pre().CargarPrestacion({QString(), id, QString::fromLatin1(cod), QString::fromLatin1(nom), QString::fromLatin1(costo)});
    }
    // Saved laboratory document 1 ("300", source 1, number `nro`): `controles` prenatal
    // controls at the catalogue's 12.5 and one external consultation typed at 8.
    void Laboratorio(int nro, int controles) {
        Db().Insertar("TblSalidas", {{"SalId", 1}, {"SalRre", 6}, {"SalNro", nro}, {"SalTip", 4}, {"FinId", 1}, {"PrgId", 0},
                                     {"RepId", 1}, {"SalDoc", "300"}, {"ObsId", 0}, {"SalFch", QDate(2026, 12, 1)}});
        Db().Insertar("TblRelSalPre",
                      {{"SalId", 1}, {"PreId", 12}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", controles}, {"RelCos", "0"}});
        Db().Insertar("TblRelSalPre", {{"SalId", 1}, {"PreId", 11}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "8"}});
        elegido = {};
        elegido.salId = 1;
        elegido.numero = QString::number(nro);
        elegido.documento = QStringLiteral("300");
        elegido.representante = QStringLiteral("JUAN CRUZ PAZ");
        elegido.finId = 1;
    }
    // The print view of that document, with 10 controls.
    void VistaLaboratorio() {
        Laboratorio(4, 10);
        Abrir(QStringLiteral("UsoRepPreLab"));
        elegido.fuente = QStringLiteral("S");
        elegido.mes = QStringLiteral("diciembre");
        dynamic_cast<FrmUsoRep&>(Ventana()).CargarPrestacionesCom(elegido);
    }
    // Laboratorio's document as a list hands it back.
    DocumentoServicioElegido elegido;
    QString Enfocado() const { return Foco() ? Foco()->objectName() : QString(); }
};

TEST_F(VentanaServicios, UnLaboratorioConUnaLineaDeTarifaYOtraTecleadaSeGuardaYAvanzaLaEtapa) {
    Abrir(QStringLiteral("UsoPreLab"));
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Uso Racional > Servicios Complementarios > Laboratorio"));
    Pulsar("CmdNuevo");
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("1"));
    Escribir("TxtDoc", QStringLiteral("300"));
    Fuente(0);
    EXPECT_FALSE(Control<QComboBox>("CboPrg")->isEnabled());
    Representante();
    // A tariff: the quantity is typed, the unit cost is the catalogue's.
    Servicio(12, "C02", "CONTROL PRENATAL", "12.5");
    EXPECT_FALSE(Control<QLineEdit>("TxtUni")->isEnabled());
    Control<QLineEdit>("TxtCan")->setText(QStringLiteral("3"));
    EXPECT_EQ(Texto("TxtCto"), QStringLiteral("37.50"));
    Pulsar("CmdAgregar");
    Servicio(12, "C02", "CONTROL PRENATAL", "12.5");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Este servicio ya fue registrado."));
    // Without tariff: quantity 1, a typed cost checked as a cost.
    Servicio(11, "C01", "CONSULTA EXTERNA", "0");
    EXPECT_EQ(Texto("TxtCan"), QStringLiteral("1"));
    Control<QLineEdit>("TxtUni")->setText(QStringLiteral("012.5"));
    Pulsar("CmdAgregar");
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("El costo registrado es incorrecto.")));
    Control<QLineEdit>("TxtUni")->setText(QStringLiteral("12.50"));
    Pulsar("CmdAgregar");
    Grilla& g = Vfx("VfxPre");
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(Texto("TxtTot"), QStringLiteral("50.00"));
    EXPECT_FALSE(Control<QComboBox>("CboFin")->isEnabled());
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los servicios complemetarios Nº Doc: 300 se guardaron correctamente."));
    EXPECT_EQ(Pre().Estado(), EstadoRegistro::Guardado);
    EXPECT_EQ(Filas("SELECT SalRre, SalNro, SalTip, FinId, RepId, SalTot, SalDoc FROM TblSalidas"),
              QStringList{"6|1|4|1|1|0|300"});
    EXPECT_EQ(Filas("SELECT PreId, RelNro, RelCos FROM TblRelSalPre ORDER BY rowid"), (QStringList{"12|3|0", "11|1|12.50"}));
    EXPECT_EQ(Valor("SELECT MvsId FROM TblMovimiento WHERE SalId = 1"), "33");
    EXPECT_EQ(RestriccionActual, 5);
}

// The picker hands the catalogue cost as stored ("0.00" in update files): a service whose
// cost is worth nothing is a typed line, when added, when taken back and when saved.
TEST_F(VentanaServicios, UnCostoDeCatalogoQueValeCeroEsUnaLineaTecleadaAunqueDiga000) {
    Abrir(QStringLiteral("UsoPreLab"));
    Pulsar("CmdNuevo");
    Escribir("TxtDoc", QStringLiteral("301"));
    Fuente(0);
    Representante();
    Servicio(11, "C01", "CONSULTA EXTERNA", "0.00");
    EXPECT_EQ(Texto("TxtCan"), QStringLiteral("1"));
    EXPECT_TRUE(Control<QLineEdit>("TxtUni")->isEnabled());
    Control<QLineEdit>("TxtUni")->setText(QStringLiteral("12.50"));
    Pulsar("CmdAgregar");
    Grilla& g = Vfx("VfxPre");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 6), QStringLiteral("0"));
    // Taken back, its cost stays the typed one.
    g.setFocus();
    g.SetRow(1);
    SeleccionarPrimeraFila(g);
    Q_EMIT g.TeclaPresionada(Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(Control<QLineEdit>("TxtUni")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("TxtCan")->isEnabled());
    Pulsar("CmdAgregar");
    dialogos->Si().Si();  // one line only, then the save
    Pulsar("CmdAceptar");
    EXPECT_EQ(Filas("SELECT PreId, RelNro, RelCos FROM TblRelSalPre"), QStringList{"11|1|12.50"});
}

TEST_F(VentanaServicios, UnTrasladoPideElPacienteYConfirmaElMonto) {
    Abrir(QStringLiteral("UsoPreTra"));
    Pulsar("CmdNuevo");
    Escribir("TxtDoc", QStringLiteral("9"));
    Fuente(2);
    Representante();
    Servicio(21, "A00", "COLERA", "0");
    Control<QLineEdit>("TxtUni")->setText(QStringLiteral("950"));
    Pulsar("CmdAgregar");
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccione un paciente de la lista de pacientes."));
    PacienteElegido p;
    p.id = 1;
    p.texto = QStringLiteral("ANA PEREZ LOPEZ");
    p.sexo = QStringLiteral("F");
    p.nacimiento = QDate(1990, 1, 1);
    p.completo = 1;
    Pre().CargarPaciente(p);
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Esta totalmente seguro que el monto total del traslado es de 950.00 Bs.?")));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El servicio complemetario Nº Doc: 9 se guardó correctamente."));
    EXPECT_EQ(Filas("SELECT SalRre, SalTip, PacId, SalAno, SalTot FROM TblSalidas"), QStringList{"9|7|1|36|950.00"});
    EXPECT_EQ(Filas("SELECT DiaId, RelNro, RelCos FROM TblRelSalDia"), QStringList{"21|1|950"});
    EXPECT_EQ(RestriccionActual, 5);
}

TEST_F(VentanaServicios, LaModificacionConservaUnaLineaQueSalioDeLaListaDeHoy) {
    Laboratorio(1, 2);
    // Service 12 has left today's list of source 1.
    Db().Ejecutar("UPDATE TblPrestacion SET PreAct = 0, FinId = 2 WHERE PreId = 12");
    Abrir(QStringLiteral("AdmModPreLab"));
    elegido.fecha = QDate(2026, 12, 1);
    elegido.repId = 1;
    Pre().CargarPrestacionesCom(elegido);
    Grilla& g = Vfx("VfxPre");
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 12, 1));
    EXPECT_FALSE(Control<QComboBox>("CboFin")->isEnabled());
    // The user removes the typed line and keeps the one that left the list.
    const int tecleada = g.TextMatrix(1, 0) == QStringLiteral("11") ? 1 : 2;
    g.setFocus();
    g.SetRow(tecleada);
    SeleccionarPrimeraFila(g);
    g.SetRow(tecleada);
    dialogos->Si();
    Q_EMIT g.TeclaPresionada(Qt::Key_Delete, Qt::NoModifier);
    ASSERT_EQ(g.Rows(), 2);
    Control<QLineEdit>("TxtObs")->setText(QStringLiteral("SE QUITO LA CONSULTA"));
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los servicios complemetarios Nº Doc: 300 se modificaron correctamente."));
    EXPECT_EQ(Filas("SELECT PreId, RelNro, RelCos FROM TblRelSalPre"), QStringList{"12|2|0"});
    EXPECT_EQ(Filas("SELECT ModNom, ModTip, ModNro FROM TblModificaciones"), QStringList{"Laboratorio|Modificación|1"});
    EXPECT_EQ(Valor("SELECT SalFch FROM TblSalidas"), "2026-12-01");
    EXPECT_EQ(RestriccionActual, 4);  // a modification does not advance the stage
}

TEST_F(VentanaServicios, LaVistaDeImpresionMuestraBuscaEImprimeLoQueMuestra) {
    VistaLaboratorio();
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Uso Racional > Reportes > Servicios Complementarios > Laboratorio"));
    Grilla& rep = Vfx("VfxRep");
    ASSERT_EQ(rep.Rows(), 3);
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(5, 1), QStringLiteral("11"));
    EXPECT_EQ(Texto("TxtTot"), QStringLiteral("133.00"));  // 10 × 12.5 + 8
    // "Número de Servicios" exact while automatic search is off.
    Control<QComboBox>("CboCol")->setCurrentIndex(2);
    Control<QLineEdit>("TxtBus")->setText(QStringLiteral("1"));
    Pulsar("CmdBuscar");
    ASSERT_EQ(rep.Rows(), 2);
    EXPECT_EQ(Texto("TxtTot"), QStringLiteral("8.00"));
    Pulsar("CmdImprimir");
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
    Pulsar("CmdCancelar");
    EXPECT_EQ(rep.Rows(), 0);
    EXPECT_TRUE(Texto("TxtDoc").isEmpty());
    EXPECT_EQ(Control<QComboBox>("CboCol")->count(), 0);
    EXPECT_FALSE(Control<QPushButton>("CmdBuscar")->isEnabled());
}

// The view opens as wide as its lines were designed (14750 twips), before any document too.
TEST_F(VentanaServicios, LaVistaSeAbreTanAnchaComoSusLineas) {
    for (const char* clave : {"UsoRepPreLab", "UsoRepPreTra"}) {
        SCOPED_TRACE(clave);
        Abrir(QString::fromLatin1(clave));
        EXPECT_GE(TamanoDisenado(&Ventana(), AreaClienteDisenada()).width(), TwipsAPixeles(14750));
    }
}

// Each column searches what the line shows; the number and the unit cost match the whole
// text while automatic search is off, their beginning while it is on.
TEST_F(VentanaServicios, LaVistaBuscaCadaColumnaEnLoQueMuestraLaLinea) {
    VistaLaboratorio();
    struct Caso {
        int columna;
        const char* texto;
        bool automatica;
        QStringList codigos;
    };
    const Caso casos[] = {
        {0, "C0", false, {"C01", "C02"}},
        {0, "C02", false, {"C02"}},
        {1, "CONS", false, {"C01"}},
        {1, "", false, {"C01", "C02"}},
        {2, "1", false, {"C01"}},
        {2, "1", true, {"C01", "C02"}},
        {3, "12", false, {}},
        {3, "12.5", false, {"C02"}},
        {3, "8", false, {"C01"}},  // a typed line: the cost stored with it
        {3, "1", true, {"C02"}},
        {2, "", false, {}},        // exact: only an empty number would do
    };
    Grilla& rep = Vfx("VfxRep");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " columna " + std::to_string(c.columna));
        dialogos->Limpiar();
        Control<QComboBox>("CboCol")->setCurrentIndex(c.columna);
        Control<QCheckBox>("ChkBus")->setChecked(c.automatica);
        Control<QLineEdit>("TxtBus")->setText(QString::fromLatin1(c.texto));
        Pulsar("CmdBuscar");
        QStringList codigos;
        for (int f = 1; f < rep.Rows(); ++f) codigos << rep.TextMatrix(f, 1);
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(dialogos->Textos(), c.codigos.isEmpty() ? QStringList{QStringLiteral("No hay servicios complementarios con esa búsqueda.")}
                                                        : QStringList{});
    }
}

// The search row is the window kit's bar: its keys, search as you type, and a preference
// that cannot be stored leaves the box, "?" and the stored value as they were.
TEST_F(VentanaServicios, LaBarraDeLaVistaTeclasBusquedaAlEscribirYPreferenciaNoGuardada) {
    Db().Ejecutar(QStringLiteral("INSERT OR IGNORE INTO TblUsuarios (UsuId, UsuNom, UsuBus) VALUES (?, 'EVA', 0)"), {UsuarioActual});
    PreferenciaBusqueda = 0;
    VistaLaboratorio();
    Grilla& rep = Vfx("VfxRep");
    auto* chk = Control<QCheckBox>("ChkBus");
    EXPECT_EQ(Control<QComboBox>("CboCol")->currentText(), QStringLiteral("Servicio"));
    EXPECT_FALSE(chk->isChecked());
    EXPECT_TRUE(Control<QPushButton>("CmdBuscar")->isEnabled());

    // Enter searches only once something was typed; typing alone does not while automatic
    // search is off.
    Control<QLineEdit>("TxtBus")->setFocus();
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(rep.Rows(), 3);
    EscribirEnFoco(QStringLiteral("control"));
    EXPECT_EQ(Texto("TxtBus"), QStringLiteral("CONTROL"));
    EXPECT_EQ(rep.Rows(), 3);
    TeclaEnFoco(Qt::Key_Return);
    ASSERT_EQ(rep.Rows(), 2);
    EXPECT_EQ(rep.TextMatrix(1, 1), QStringLiteral("C02"));
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(5, 1), QStringLiteral("10"));

    // Up to the combo, Enter back to the box, Down to the lines; Enter there to "&Imprimir",
    // F2 back to the box; Enter in the header grid to the box as well.
    TeclaEnFoco(Qt::Key_Up);
    EXPECT_EQ(Enfocado(), QStringLiteral("CboCol"));
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(Enfocado(), QStringLiteral("TxtBus"));
    TeclaEnFoco(Qt::Key_Down);
    EXPECT_EQ(Enfocado(), QStringLiteral("VfxRep"));
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(Enfocado(), QStringLiteral("CmdImprimir"));
    rep.setFocus();
    TeclaEnFoco(Qt::Key_F2);
    EXPECT_EQ(Enfocado(), QStringLiteral("TxtBus"));
    Vfx("VfxCab").setFocus();
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(Enfocado(), QStringLiteral("TxtBus"));

    // F2 in the box turns automatic search on for the user; each key typed searches then.
    TeclaEnFoco(Qt::Key_F2);
    EXPECT_TRUE(chk->isChecked());
    EXPECT_EQ(PreferenciaBusqueda, 1);
    EXPECT_EQ(Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = ?", {UsuarioActual}), "1");
    EXPECT_FALSE(Control<QPushButton>("CmdBuscar")->isEnabled());
    EXPECT_EQ(Enfocado(), QStringLiteral("TxtBus"));
    Control<QLineEdit>("TxtBus")->selectAll();
    EscribirEnFoco(QStringLiteral("cons"));
    ASSERT_EQ(rep.Rows(), 2);
    EXPECT_EQ(rep.TextMatrix(1, 1), QStringLiteral("C01"));

    // Stored nowhere: the box goes back to the stored value, by F2 and by a click alike.
    Db().Ejecutar(QStringLiteral("CREATE TRIGGER falla_prueba BEFORE UPDATE ON TblUsuarios "
                                 "BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END"));
    dialogos->Limpiar();
    TeclaEnFoco(Qt::Key_F2);
    EXPECT_EQ(dialogos->Ultimo(), TextoMensaje(QStringLiteral("ACError")));
    EXPECT_TRUE(chk->isChecked());
    QTest::mouseClick(chk, Qt::LeftButton);
    EXPECT_TRUE(chk->isChecked());
    EXPECT_EQ(PreferenciaBusqueda, 1);
    EXPECT_FALSE(Control<QPushButton>("CmdBuscar")->isEnabled());
    EXPECT_EQ(Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = ?", {UsuarioActual}), "1");
    Db().Ejecutar(QStringLiteral("DROP TRIGGER falla_prueba"));
}

} // namespace
} // namespace pluva::prueba
