// Classifications: created by ticking members, listed, modified and deleted.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/FrmAdmCla.h"
#include "admin/FrmOtrLisCla.h"
#include "admin/clasificaciones.h"
#include "core/archivos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/rutas.h"
#include "platform/grilla.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

class ClasificacionesPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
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
    void TearDown() override {
        ventana.reset();
        BasePrueba::TearDown();
    }
    void Abrir(const char* clave) {
        VentanaActual = QString::fromLatin1(clave);
        ventana = std::make_unique<FrmAdmCla>();
        ventana->show();
    }
    QStringList Marcas() {
        QStringList m;
        Consulta q = Db().Consultar(QStringLiteral("SELECT SelId FROM TblSeleccion WHERE SelCla = 1 ORDER BY SelId"));
        while (q.Siguiente()) m << q.Texto(0);
        return m;
    }
    QStringList Miembros(int claId) {
        QStringList m;
        Consulta q = Db().Consultar(
            QStringLiteral("SELECT SelId, PreId, DiaId, PacId FROM TblClasificacion WHERE ClaId = ?1 ORDER BY SelId"), {claId});
        while (q.Siguiente()) m << QStringLiteral("%1/%2/%3/%4").arg(q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3));
        return m;
    }
    std::unique_ptr<FrmAdmCla> ventana;
};

TEST_F(ClasificacionesPrueba, UnaClasificacionNuevaSeGuardaConLosMarcados) {
    Abrir("AdmClaSum");
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Administración > Clasificaciones > Suministros"));
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    EXPECT_EQ(ventana->TxtNro->text(), QStringLiteral("1"));
    ASSERT_EQ(ventana->VfxCla->Rows(), 4);  // the three active supplies, by type and name
    EXPECT_EQ(ventana->VfxCla->TextMatrix(3, 2), QStringLiteral("ZINC"));
    EXPECT_FALSE(CasillaMarcadaEn(*ventana->VfxCla, 1, 6));
    EXPECT_EQ(ventana->CboCol->currentText(), QStringLiteral("Suministro"));

    ventana->TxtNom->setText(QStringLiteral(" ANTIBIOTICOS "));
    ventana->TxtSgs->setText(QStringLiteral("ATB"));
    ventana->CmdAceptar_Click();
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("No hay suministros clasificados para: (ATB).")});

    // Ticks are stored at once and survive a search.
    ventana->VfxCla->SetRow(1);
    ventana->VfxCla->cellClicked(1, 2);
    ventana->VfxCla->cellClicked(3, 2);
    ventana->VfxCla->cellClicked(3, 2);  // taken back
    EXPECT_EQ(Marcas(), QStringList{QStringLiteral("1")});
    ventana->TxtBu1->setText(QStringLiteral("AM"));
    ventana->CmdBuscar_Click();
    ASSERT_EQ(ventana->VfxCla->Rows(), 2);
    EXPECT_TRUE(CasillaMarcadaEn(*ventana->VfxCla, 1, 6));
    ventana->CboCol->setCurrentIndex(ventana->CboCol->findText(QStringLiteral("Clasificados")));
    EXPECT_EQ(ventana->VfxCla->Rows(), 2);

    dialogos->Limpiar();
    dialogos->Si();
    ventana->CmdAceptar_Click();
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea guardar los registros de la clasificación: (ATB)?"),
                                               QStringLiteral("Los registros se guardaron correctamente.")}));
    Consulta q = Db().Consultar(QStringLiteral("SELECT ClaId, ClaTip, ClaNom, ClaSgs FROM TblClasificaciones"));
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Entero(0), 1);
    EXPECT_EQ(q.Entero(1), 1);
    EXPECT_EQ(q.Texto(2), QStringLiteral("ANTIBIOTICOS"));
    EXPECT_EQ(q.Texto(3), QStringLiteral("ATB"));
    EXPECT_EQ(Miembros(1), QStringList{QStringLiteral("1/0/0/0")});
    EXPECT_TRUE(ventana->Inactiva());
    EXPECT_FALSE(ventana->VfxCla->isEnabled());
}

// With a closed period open its archive is only for reading: the classification window
// says so instead of saving there, and so does the search preference.
TEST_F(ClasificacionesPrueba, ConUnaGestionCerradaAbiertaNoSeEscribeEnSuArchivo) {
    PreferenciaBusqueda = 1;
    Abrir("AdmClaSum");
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    ventana->TxtNom->setText(QStringLiteral("ANTIBIOTICOS"));
    ventana->TxtSgs->setText(QStringLiteral("ATB"));
    ventana->VfxCla->SetRow(1);
    ventana->VfxCla->cellClicked(1, 2);
    ASSERT_EQ(Marcas(), QStringList{QStringLiteral("1")});
    // The closed period's archive, as the facility database was then.
    CerrarConexion();
    QDir().mkpath(Ruta(QStringLiteral("Gestiones")));
    const QString archivo = Ruta(QStringLiteral("Gestiones/2025.mdb"));
    ASSERT_TRUE(CopiarBaseDatos(Ruta(ArchivoBaseDatos), archivo).correcto);
    const QByteArray antes = HuellaArchivo(archivo);
    ModoGestionCerrada = true;
    RutaGestionCerrada = QStringLiteral("Gestiones/2025.mdb;");

    dialogos->Limpiar();
    dialogos->Si();
    ventana->CmdAceptar_Click();
    EXPECT_EQ(dialogos->Ultimo(), MensajeSoloConsulta());
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Advertencia);
    EXPECT_FALSE(ventana->Inactiva());  // nothing saved: the window stays as it was

    dialogos->Limpiar();
    QTest::mouseClick(ventana->ChkBus, Qt::LeftButton);
    EXPECT_EQ(dialogos->Textos(), QStringList{MensajeSoloConsulta()});
    EXPECT_TRUE(ventana->ChkBus->isChecked());  // back as stored
    EXPECT_EQ(PreferenciaBusqueda, 1);

    // "&Nuevo" would clear the marks there: it says so too.
    dialogos->Limpiar();
    ventana->CmdCancelar_Click();
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    EXPECT_EQ(dialogos->Textos(), QStringList{MensajeSoloConsulta()});

    EXPECT_EQ(HuellaArchivo(archivo), antes);
    ModoGestionCerrada = false;
    RutaGestionCerrada.clear();
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT count(*) FROM TblClasificaciones")).toInt(), 0);
}

TEST_F(ClasificacionesPrueba, LaBusquedaPorCostoEsExactaSalvoBusquedaAutomatica) {
    Abrir("AdmClaSum");
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    ventana->CboCol->setCurrentIndex(ventana->CboCol->findText(QStringLiteral("C./Val.")));
    EXPECT_FALSE(ventana->TxtBus->isHidden());
    ventana->ChkBus->setChecked(false);
    ventana->TxtBus->setText(QStringLiteral("1.5"));
    ventana->CmdBuscar_Click();
    EXPECT_EQ(ventana->VfxCla->Rows(), 2);
    ventana->ChkBus->setChecked(true);
    ventana->CmdBuscar_Click();
    EXPECT_EQ(ventana->VfxCla->Rows(), 3);
}

TEST_F(ClasificacionesPrueba, SiglasConSignoSeRechazan) {
    Abrir("AdmClaSum");
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    ventana->TxtNom->setText(QStringLiteral("NOMBRE-"));
    ventana->TxtSgs->setText(QStringLiteral("AB-"));
    ventana->CmdAceptar_Click();
    EXPECT_EQ(dialogos->Textos(),
              QStringList{QStringLiteral("No puede registrar signos al comienzo o al final del texto.\n\n>>|AB-|<<")});
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblClasificaciones")).toInt(), 0);
}

class ModificacionPrueba : public ClasificacionesPrueba {
protected:
    void SetUp() override {
        ClasificacionesPrueba::SetUp();
        Conexion& db = Db();
        GuardarClasificacion(db, TipoClasificacion::Suministros, 1, true, QStringLiteral("GRUPO A"), QStringLiteral("GA"), {1, 2});
        GuardarClasificacion(db, TipoClasificacion::Suministros, 2, true, QStringLiteral("GRUPO B"), QStringLiteral("GB"), {3});
        GuardarClasificacion(db, TipoClasificacion::Pacientes, 3, true, QStringLiteral("GRUPO P"), QStringLiteral("GP"), {0});
        CerrarConexion();
    }
    // The list picks its row `fila` and accepts, or presses Delete there.
    static ModalGuion Elegir(int fila) {
        return ModalGuion([fila](QDialog& d) {
            auto& lista = dynamic_cast<FrmOtrLisCla&>(d);
            lista.VfxLis->SetRow(fila);
            SeleccionarPrimeraFila(*lista.VfxLis);
            lista.CmdAceptar_Click();
            return 1;
        });
    }
};

TEST_F(ModificacionPrueba, SeModificaLaElegidaReemplazandoSusMiembros) {
    Abrir("AdmModClaSum");
    {
        auto guion = Elegir(1);  // GA, first by acronym
        QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    }
    EXPECT_EQ(ventana->TxtNro->text(), QStringLiteral("1"));
    EXPECT_EQ(ventana->TxtNom->text(), QStringLiteral("GRUPO A"));
    ASSERT_EQ(ventana->VfxCla->Rows(), 3);  // the members only
    EXPECT_TRUE(ventana->CmdAceptar->isEnabled());
    ventana->VfxCla->cellClicked(2, 1);  // BENZATINA out
    ventana->TxtSgs->setText(QStringLiteral("GA2"));
    dialogos->Si();
    ventana->CmdAceptar_Click();
    EXPECT_EQ(Miembros(1), QStringList{QStringLiteral("1/0/0/0")});
    EXPECT_EQ(Miembros(2), QStringList{QStringLiteral("3/0/0/0")});
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT ClaSgs || ClaTip FROM TblClasificaciones WHERE ClaId = 1")).toString(),
              QStringLiteral("GA21"));
}

TEST_F(ModificacionPrueba, LaListaMuestraSoloSuTipoYElimina) {
    VentanaActual = QStringLiteral("AdmModClaSum");
    int recibido = -1;
    FrmOtrLisCla lista([&](int id, const QString&, const QString&) { recibido = id; });
    ASSERT_EQ(lista.VfxLis->Rows(), 3);
    EXPECT_EQ(lista.VfxLis->TextMatrix(2, 2), QStringLiteral("GB"));
    EXPECT_EQ(lista.VfxLis->TextMatrix(1, 3), QStringLiteral("2"));
    lista.CmdAceptar_Click();  // the grid never had the focus
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Seleccionar el registro de la lista.")});
    EXPECT_EQ(recibido, -1);

    dialogos->Limpiar();
    dialogos->Si().Si();
    lista.VfxLis->SetRow(2);
    SeleccionarPrimeraFila(*lista.VfxLis);
    QTest::keyClick(lista.VfxLis, Qt::Key_Delete);
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea eliminar la clasificación: (GRUPO B)?"),
                                               QStringLiteral("¿Esta totalmente seguro que desea eliminar la clasificación: (GRUPO B)?"),
                                               QStringLiteral("La clasificación se eliminó correctamente.")}));
    EXPECT_EQ(lista.VfxLis->Rows(), 2);
    EXPECT_TRUE(Miembros(2).isEmpty());
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblClasificaciones")).toInt(), 2);

    lista.VfxLis->SetRow(1);
    SeleccionarPrimeraFila(*lista.VfxLis);
    lista.CmdAceptar_Click();
    EXPECT_EQ(recibido, 1);
}

} // namespace
} // namespace pluva::prueba
