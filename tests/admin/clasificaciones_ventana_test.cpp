// Classifications: created by ticking members, listed, modified and deleted.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/FrmOtrLisCla.h"
#include "admin/clasificaciones.h"
#include "admin/registro.h"
#include "core/archivos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/rutas.h"
#include "platform/grilla.h"
#include "support/archivos_prueba.h"
#include "support/ventana_prueba.h"
#include "ui/receptores.h"
#include "ui/registro.h"

namespace pluva::prueba {
namespace {

// The seeded selection has three active rows (two of type 1, one of type 4 with code OM1) and an
// inactive row 4. SelCla is NULL or 0 on every row, so nothing starts ticked.
class ClasificacionesPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasAdministracion();
        Conexion& db = Db();
        db.Ejecutar(QStringLiteral(
            "INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelTip, SelCos, SelAct, SelCla) VALUES "
            "(1, 'A1', 'AMOXICILINA', 'CAPSULA', '500 MG', 1, '1.5', 1, NULL), "
            "(2, 'B1', 'BENZATINA', 'AMPOLLA', '1 UI', 1, '1.55', 1, 0), "
            "(3, 'OM1', 'ZINC', 'JARABE', '10 MG', 4, '2', 1, NULL), "
            "(4, 'C1', 'CLORURO', 'SOLUCION', '1 L', 2, '3', 0, NULL)"));
        CerrarConexion();
        UsuarioActual = 1;
    }
    // This overload keeps the opened window as a VentanaRegistro so tests can read its Estado.
    void Abrir(const char* clave) { ventana = &VentanaPrueba::Abrir<VentanaRegistro>(QString::fromLatin1(clave)); }
    QLineEdit* Caja(const char* nombre) { return Control<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return Control<QComboBox>(nombre); }
    // Returns the SelId of each TblSeleccion row whose SelCla is 1, i.e. the ticks stored in the
    // selection table.
    QStringList Marcas() {
        QStringList m;
        Consulta q = Db().Consultar(QStringLiteral("SELECT SelId FROM TblSeleccion WHERE SelCla = 1 ORDER BY SelId"));
        while (q.Siguiente()) m << q.Texto(0);
        return m;
    }
    // Lists a classification's TblClasificacion rows as "SelId/PreId/DiaId/PacId". A supply member
    // such as SelId 1 reads "1/0/0/0".
    QStringList Miembros(int claId) {
        QStringList m;
        Consulta q = Db().Consultar(
            QStringLiteral("SELECT SelId, PreId, DiaId, PacId FROM TblClasificacion WHERE ClaId = ?1 ORDER BY SelId"), {claId});
        while (q.Siguiente()) m << QStringLiteral("%1/%2/%3/%4").arg(q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3));
        return m;
    }
    VentanaRegistro* ventana = nullptr;
};

TEST_F(ClasificacionesPrueba, UnaClasificacionNuevaSeGuardaConLosMarcados) {
    Abrir("AdmClaSum");
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Administración > Clasificaciones > Suministros"));
    Pulsar("CmdNuevo");
    // With no classification stored, the new one is numbered 1.
    EXPECT_EQ(Caja("TxtNro")->text(), QStringLiteral("1"));
    ASSERT_EQ(Vfx("VfxCla").Rows(), 4);  // the three active supplies, by type and name
    // ZINC (type 4) comes after the two type 1 rows, so it is in row 3.
    EXPECT_EQ(Vfx("VfxCla").TextMatrix(3, 2), QStringLiteral("ZINC"));
    // Column 6 holds the tick box.
    EXPECT_FALSE(CasillaMarcadaEn(Vfx("VfxCla"), 1, 6));
    EXPECT_EQ(Lista("CboCol")->currentText(), QStringLiteral("Suministro"));

    Caja("TxtNom")->setText(QStringLiteral(" ANTIBIOTICOS "));
    Caja("TxtSgs")->setText(QStringLiteral("ATB"));
    // Accepting with no row ticked is refused, and the message quotes the acronym.
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("No hay suministros clasificados para: (ATB).")});

    // Ticks are stored at once and survive a search.
    Vfx("VfxCla").SetRow(1);
    // A click on column 2 toggles the row's tick. Row 3 is clicked twice and ends unticked, so
    // only SelId 1 has SelCla = 1.
    Vfx("VfxCla").cellClicked(1, 2);
    Vfx("VfxCla").cellClicked(3, 2);
    Vfx("VfxCla").cellClicked(3, 2);  // taken back
    EXPECT_EQ(Marcas(), QStringList{QStringLiteral("1")});
    // Searching "AM" leaves only AMOXICILINA (header plus one row). Its tick is still shown
    // because it is read back from SelCla.
    Caja("TxtBu1")->setText(QStringLiteral("AM"));
    Pulsar("CmdBuscar");
    ASSERT_EQ(Vfx("VfxCla").Rows(), 2);
    EXPECT_TRUE(CasillaMarcadaEn(Vfx("VfxCla"), 1, 6));
    // The "Clasificados" column shows the same single ticked row.
    Lista("CboCol")->setCurrentIndex(Lista("CboCol")->findText(QStringLiteral("Clasificados")));
    EXPECT_EQ(Vfx("VfxCla").Rows(), 2);

    dialogos->Limpiar();
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea guardar los registros de la clasificación: (ATB)?"),
                                               QStringLiteral("Los registros se guardaron correctamente.")}));
    // The supply classification is stored with ClaTip 1 and a trimmed name.
    Consulta q = Db().Consultar(QStringLiteral("SELECT ClaId, ClaTip, ClaNom, ClaSgs FROM TblClasificaciones"));
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Entero(0), 1);
    EXPECT_EQ(q.Entero(1), 1);
    EXPECT_EQ(q.Texto(2), QStringLiteral("ANTIBIOTICOS"));
    EXPECT_EQ(q.Texto(3), QStringLiteral("ATB"));
    EXPECT_EQ(Miembros(1), QStringList{QStringLiteral("1/0/0/0")});
    EXPECT_EQ(ventana->Estado(), EstadoRegistro::Guardado);
    // After the save the grid is disabled.
    EXPECT_FALSE(Vfx("VfxCla").isEnabled());
}

// Costs are stored as text '1.5' and '1.55'. With ChkBus cleared, "1.5" matches only AMOXICILINA
// (2 rows). With ChkBus checked, BENZATINA's 1.55 also matches (3 rows).
TEST_F(ClasificacionesPrueba, LaBusquedaPorCostoEsExactaSalvoBusquedaAutomatica) {
    Abrir("AdmClaSum");
    Pulsar("CmdNuevo");
    Lista("CboCol")->setCurrentIndex(Lista("CboCol")->findText(QStringLiteral("C./Val.")));
    EXPECT_FALSE(Caja("TxtBus")->isHidden());
    Control<QCheckBox>("ChkBus")->setChecked(false);
    Caja("TxtBus")->setText(QStringLiteral("1.5"));
    Pulsar("CmdBuscar");
    EXPECT_EQ(Vfx("VfxCla").Rows(), 2);
    Control<QCheckBox>("ChkBus")->setChecked(true);
    Pulsar("CmdBuscar");
    EXPECT_EQ(Vfx("VfxCla").Rows(), 3);
}

TEST_F(ClasificacionesPrueba, SiglasConSignoSeRechazan) {
    Abrir("AdmClaSum");
    Pulsar("CmdNuevo");
    Caja("TxtNom")->setText(QStringLiteral("NOMBRE-"));
    Caja("TxtSgs")->setText(QStringLiteral("AB-"));
    // The name "NOMBRE-" also ends in a sign, yet the only message quotes the acronym, and nothing
    // is stored.
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(),
              QStringList{QStringLiteral("No puede registrar signos al comienzo o al final del texto.\n\n>>|AB-|<<")});
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblClasificaciones")).toInt(), 0);
}

class ModificacionPrueba : public ClasificacionesPrueba {
protected:
    void SetUp() override {
        ClasificacionesPrueba::SetUp();
        Conexion& db = Db();
        // Two supply classifications (GA with members 1 and 2, GB with 3) and one patient
        // classification (GP) exist before each test.
        GuardarClasificacion(db, TipoClasificacion::Suministros, 1, true, QStringLiteral("GRUPO A"), QStringLiteral("GA"), {1, 2});
        GuardarClasificacion(db, TipoClasificacion::Suministros, 2, true, QStringLiteral("GRUPO B"), QStringLiteral("GB"), {3});
        GuardarClasificacion(db, TipoClasificacion::Pacientes, 3, true, QStringLiteral("GRUPO P"), QStringLiteral("GP"), {0});
        CerrarConexion();
    }
    // The list picks its row `fila` and accepts, or presses Delete there.
    static ModalGuion Elegir(int fila) {
        // The script runs on the modal list that CmdNuevo opens. It checks the list's type,
        // chooses the row, presses accept and returns the dialog's result.
        return ModalGuion([fila](QDialog& d) {
            EXPECT_NE(dynamic_cast<FrmOtrLisCla*>(&d), nullptr);
            Activar(d);
            auto* lista = d.findChild<Grilla*>(QStringLiteral("VfxLis"));
            lista->setFocus();  // a row is chosen once the grid has the focus
            lista->SetRow(fila);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
            return d.result();
        });
    }
};

TEST_F(ModificacionPrueba, SeModificaLaElegidaReemplazandoSusMiembros) {
    Abrir("AdmModClaSum");
    {
        // The script exists only inside this block, so it answers just the list opened by this
        // CmdNuevo.
        auto guion = Elegir(1);  // GA, first by acronym
        Pulsar("CmdNuevo");
    }
    EXPECT_EQ(Caja("TxtNro")->text(), QStringLiteral("1"));
    EXPECT_EQ(Caja("TxtNom")->text(), QStringLiteral("GRUPO A"));
    ASSERT_EQ(Vfx("VfxCla").Rows(), 3);  // the members only
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
    // A click on row 2 removes BENZATINA. After the save GA keeps only member 1 and GB still has
    // 3.
    Vfx("VfxCla").cellClicked(2, 1);  // BENZATINA out
    Caja("TxtSgs")->setText(QStringLiteral("GA2"));
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(Miembros(1), QStringList{QStringLiteral("1/0/0/0")});
    EXPECT_EQ(Miembros(2), QStringList{QStringLiteral("3/0/0/0")});
    // "GA2" joined with type 1 gives "GA21": the acronym changed and the type stayed 1.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT ClaSgs || ClaTip FROM TblClasificaciones WHERE ClaId = 1")).toString(),
              QStringLiteral("GA21"));
}

// With a closed period open its archive is only for reading: the classification windows
// list its items, and a saved classification with its members ticked, without writing a
// mark there (the marks the facility's last work left are not shown); a tick, the search
// preference and a save say so instead of writing.
TEST_F(ModificacionPrueba, EnUnaGestionCerradaSeConsultaSinEscribirEnSuArchivo) {
    // The stored preference is 1. Later the checkbox returns to checked and the preference stays
    // 1.
    PreferenciaBusqueda = 1;
    // Row 3 is ticked in the live data. It must not appear ticked in the closed period's window.
    Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 3"));
    CerrarConexion();
    QDir().mkpath(Ruta(QStringLiteral("Gestiones")));
    const QString archivo = Ruta(QStringLiteral("Gestiones/2025.mdb"));
    ASSERT_TRUE(CopiarBaseDatos(Ruta(ArchivoBaseDatos), archivo).correcto);
    const QByteArray antes = HuellaArchivo(archivo);
    ModoGestionCerrada = true;
    RutaGestionCerrada = QStringLiteral("Gestiones/2025.mdb;");
    // Collects column 0 (SelId) of each ticked grid row.
    const auto marcadas = [&] {
        QStringList m;
        for (int r = 1; r < Vfx("VfxCla").Rows(); ++r)
            if (CasillaMarcadaEn(Vfx("VfxCla"), r, 6)) m << Vfx("VfxCla").TextMatrix(r, 0);
        return m;
    };

    // A new classification: the active supplies, none ticked, nothing refused.
    Abrir("AdmClaSum");
    Pulsar("CmdNuevo");
    EXPECT_EQ(dialogos->Textos(), QStringList{});
    // Number 4 follows the three seeded classifications.
    EXPECT_EQ(Caja("TxtNro")->text(), QStringLiteral("4"));
    EXPECT_EQ(ventana->Estado(), EstadoRegistro::Edicion);
    EXPECT_EQ(Vfx("VfxCla").Rows(), 4);
    EXPECT_EQ(marcadas(), QStringList{});
    // A tick would be written: refused, the row stays unticked.
    Vfx("VfxCla").SetRow(1);
    Vfx("VfxCla").cellClicked(1, 2);
    EXPECT_EQ(dialogos->Textos(), QStringList{MensajeSoloConsulta()});
    EXPECT_EQ(marcadas(), QStringList{});
    dialogos->Limpiar();
    // Clicking the checkbox is refused too, and the box returns to its stored state.
    QTest::mouseClick(Control<QCheckBox>("ChkBus"), Qt::LeftButton);
    EXPECT_EQ(dialogos->Textos(), QStringList{MensajeSoloConsulta()});
    EXPECT_TRUE(Control<QCheckBox>("ChkBus")->isChecked());  // back as stored
    EXPECT_EQ(PreferenciaBusqueda, 1);
    dialogos->Limpiar();
    Lista("CboCol")->setCurrentIndex(Lista("CboCol")->findText(QStringLiteral("Clasificados")));
    // With no mark shown, the Clasificados filter finds nothing and says so.
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("No hay suministros con esa búsqueda.")});
    CerrarVentana();

    // A saved one: its members ticked; saving it is refused and the window stays as it was.
    dialogos->Limpiar();
    Abrir("AdmModClaSum");
    {
        auto guion = Elegir(1);  // GA: supplies 1 and 2
        Pulsar("CmdNuevo");
    }
    EXPECT_EQ(dialogos->Textos(), QStringList{});
    // GA's members 1 and 2 appear ticked from the classification itself, not from SelCla.
    EXPECT_EQ(marcadas(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Vfx("VfxCla").Rows(), 3);
    dialogos->Si();
    Pulsar("CmdAceptar");
    // The confirmation question is still asked; only the writing is refused, as a warning, and the
    // window stays in editing.
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea guardar los registros de la clasificación: (GA)?"),
                                               MensajeSoloConsulta()}));
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Advertencia);
    EXPECT_EQ(ventana->Estado(), EstadoRegistro::Edicion);

    CerrarVentana();
    // The window and the connection are released before the archive's fingerprint is compared.
    LiberarConexion();
    EXPECT_EQ(HuellaArchivo(archivo), antes);
    ModoGestionCerrada = false;
    RutaGestionCerrada.clear();
    // Back on the live database, GA still has both members.
    EXPECT_EQ(Miembros(1), (QStringList{QStringLiteral("1/0/0/0"), QStringLiteral("2/0/0/0")}));
}

// The window that opens the list, as the list sees it: it takes a classification back.
struct Receptora : QWidget, ReceptorClasificacion {
    void CargarClasificacion(const ClasificacionElegida& c) override { recibido = c.id; }
    int recibido = -1;
};

TEST_F(ModificacionPrueba, LaListaMuestraSoloSuTipoYElimina) {
    // With VentanaActual set to the supply modification window, the list shows only supply
    // classifications: GA and GB, not GP.
    VentanaActual = QStringLiteral("AdmModClaSum");
    Receptora receptora;
    FrmOtrLisCla lista(QStringLiteral("OtrLisCla"), &receptora);
    Activar(lista);
    Grilla& g = *lista.findChild<Grilla*>(QStringLiteral("VfxLis"));
    auto* aceptar = lista.findChild<QPushButton*>(QStringLiteral("CmdAceptar"));
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("GB"));
    // Row 1 (GA), column 3 reads 2, matching GA's two members.
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("2"));
    QTest::mouseClick(aceptar, Qt::LeftButton);  // the grid never had the focus
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Seleccionar el registro de la lista.")});
    EXPECT_EQ(receptora.recibido, -1);

    dialogos->Limpiar();
    // Two Yes answers are queued for the two delete confirmations.
    dialogos->Si().Si();
    g.setFocus();
    g.SetRow(2);
    // Delete on row 2 removes GB and its members after both confirmations.
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea eliminar la clasificación: (GRUPO B)?"),
                                               QStringLiteral("¿Esta totalmente seguro que desea eliminar la clasificación: (GRUPO B)?"),
                                               QStringLiteral("La clasificación se eliminó correctamente.")}));
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_TRUE(Miembros(2).isEmpty());
    // GA and GP remain.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblClasificaciones")).toInt(), 2);

    g.SetRow(1);
    QTest::keyClick(&g, Qt::Key_Return);  // Enter on the grid accepts
    // The receptor gets GA's id 1 and the list closes as accepted.
    EXPECT_EQ(receptora.recibido, 1);
    EXPECT_EQ(lista.result(), QDialog::Accepted);
}

} // namespace
} // namespace pluva::prueba
