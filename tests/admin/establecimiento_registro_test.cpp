// The facility record: save and reload into the login context, refusals, the computer's data.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/FrmAdmRegAdm.h"
#include "admin/establecimiento_registro.h"
#include "core/ayudas.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "platform/grilla.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

const DatosComputadora kEquipo{QStringLiteral("CPU X (2.00 GHz)"), QStringLiteral("8.00 GB"), QStringLiteral("LINUX")};

class EstablecimientoPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        Conexion& db = Db();
        db.Ejecutar(QStringLiteral("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP'), "
                                   "('4', 'ORURO', 'OR')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO'), (2, 'FARMACEUTICO')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblEstablecimientos (EstCod, EstNom) VALUES ('200101', 'CENTRO A'), "
                                   "('200102', 'CENTRO B'), ('300101', 'CENTRO C')"));
        CerrarConexion();
        FijarLectorComputadora([this] { return equipo; });
        VentanaActual = QStringLiteral("AdmRegAdm");
        ventana = std::make_unique<FrmAdmRegAdm>();
        ventana->show();
    }
    void TearDown() override {
        ventana.reset();
        FijarLectorComputadora({});
        BasePrueba::TearDown();
    }

    void Llenar() {
        FrmAdmRegAdm& v = *ventana;
        v.CboDep->setCurrentIndex(0);  // LA PAZ (LP first by abbreviation)
        v.TxtCoo->setText(QStringLiteral("RED NORTE"));
        v.TxtMun->setText(QStringLiteral("EL ALTO"));
        v.CboCla->setCurrentIndex(1);  // C.S.
        v.TxtEst->setText(QStringLiteral(" SAN JUAN "));
        v.TxtDir->setText(QStringLiteral("CALLE 1"));
        v.TxtTel->setText(QStringLiteral("2223344"));
        v.CboTip->setCurrentIndex(0);
        v.CboNiv->setCurrentIndex(0);
        v.TxtMax->setText(QStringLiteral("6"));
        v.TxtMin->setText(QStringLiteral("2"));
        v.TxtCod->setText(QStringLiteral("200101"));
        v.TxtNom->setText(QStringLiteral("ANA"));
        v.TxtApe->setText(QStringLiteral("PEREZ"));
        v.TxtApm->setText(QStringLiteral("ROJAS"));
        v.TxtIde->setText(QStringLiteral("1234"));
        v.CboExp->setCurrentIndex(1);  // OR
        v.CboPro->setCurrentIndex(0);  // FARMACEUTICO
        v.CboCar->setCurrentIndex(0);
        v.TxtCel->setText(QStringLiteral("777"));
        v.TxtCor->setText(QStringLiteral("ana@x.bo"));
    }

    qint64 Responsables() { return Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblResponsables")).toLongLong(); }

    DatosComputadora equipo = kEquipo;
    std::unique_ptr<FrmAdmRegAdm> ventana;
};

TEST_F(EstablecimientoPrueba, ElRegistroSeGuardaYSeRecargaEnElContexto) {
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    // A record never filled in: default months, the computer read without asking.
    EXPECT_EQ(ventana->TxtMax->text(), QStringLiteral("4.5"));
    EXPECT_EQ(ventana->TxtMin->text(), QStringLiteral("1.5"));
    EXPECT_EQ(ventana->TxtCpu->text(), kEquipo.cpu);
    EXPECT_EQ(ventana->TxtCod->text(), QString());
    Llenar();
    dialogos->Si();
    QTest::mouseClick(ventana->CmdAceptar, Qt::LeftButton);
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea guardar el registro de datos administrativos?"),
                                               QStringLiteral("Los registros se guardaron correctamente.")}));

    Conexion& db = Db();
    {
    Consulta a = db.Consultar(QStringLiteral("SELECT AdmCod, DepCod, AdmCla, AdmEst, AdmTip, AdmNiv, AdmMax, AdmMin, "
                                             "AdmCpu, ResId, AdmCt2, AdmVer FROM TblAdministrativos"));
    ASSERT_TRUE(a.Siguiente());
    EXPECT_EQ(a.Texto(0), QStringLiteral("200101"));
    EXPECT_EQ(a.Texto(1), QStringLiteral("2"));
    EXPECT_EQ(a.Texto(2), QStringLiteral("C.S."));
    EXPECT_EQ(a.Texto(3), QStringLiteral("SAN JUAN"));
    EXPECT_EQ(a.Texto(4), QStringLiteral("FIM"));
    EXPECT_EQ(a.Texto(5), QStringLiteral("Primer Nivel"));
    EXPECT_EQ(a.Texto(6), QStringLiteral("6"));
    EXPECT_EQ(a.Texto(7), QStringLiteral("2"));
    EXPECT_EQ(a.Texto(8), kEquipo.cpu);
    EXPECT_EQ(a.Entero(9), 1);
    EXPECT_EQ(a.Entero(10), 1);  // flags and versions untouched
    EXPECT_EQ(a.Entero(11), 19);
    }
    EXPECT_EQ(db.Escalar(QStringLiteral("SELECT DepCod FROM TblResponsables WHERE ResId = 1")).toString(), QStringLiteral("4"));

    // The login context follows at once.
    EXPECT_EQ(CodigoEstablecimiento, QStringLiteral("200101"));
    EXPECT_EQ(ClaseEstablecimiento, QStringLiteral("C.S."));
    EXPECT_EQ(NombreEstablecimiento, QStringLiteral("SAN JUAN"));
    EXPECT_EQ(NombreDepartamento, QStringLiteral("LA PAZ"));
    EXPECT_EQ(MesesMaximo, QStringLiteral("6"));
    EXPECT_EQ(MesesMinimo, QStringLiteral("2"));
    EXPECT_EQ(NombreResponsable, QStringLiteral("ANA PEREZ ROJAS"));
    EXPECT_FALSE(ventana->TxtEst->isEnabled());

    // "&Nuevo" again shows the record as saved; same computer: nothing asked. Saving it
    // unchanged still writes a new responsible-person row.
    CerrarConexion();
    dialogos->Limpiar();
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    EXPECT_EQ(ventana->TxtEst->text(), QStringLiteral("SAN JUAN"));
    EXPECT_EQ(ventana->CboCla->currentText(), QStringLiteral("C.S."));
    EXPECT_EQ(ventana->CboDep->currentText(), QStringLiteral("LA PAZ"));
    EXPECT_EQ(ventana->TxtNom->text(), QStringLiteral("ANA"));
    EXPECT_EQ(ventana->CboExp->currentText(), QStringLiteral("OR"));
    EXPECT_EQ(ventana->CboPro->currentText(), QStringLiteral("FARMACEUTICO"));
    EXPECT_EQ(ventana->VfxSim->Rows(), 1);
    EXPECT_EQ(ventana->VfxSim->TextMatrix(0, 0), QStringLiteral("Código: 200101,  Nombre: CENTRO A"));
    dialogos->Si();
    QTest::mouseClick(ventana->CmdAceptar, Qt::LeftButton);
    EXPECT_EQ(Responsables(), 2);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT ResId FROM TblAdministrativos")).toInt(), 2);
}

TEST_F(EstablecimientoPrueba, LasPistasDeCodigoSiguenLosPrimerosSeisCaracteres) {
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    ventana->TxtCod->setFocus();
    QTest::keyClicks(ventana->TxtCod, QStringLiteral("2l"));  // a lower-case l is dropped
    EXPECT_EQ(ventana->TxtCod->text(), QStringLiteral("2"));
    EXPECT_EQ(ventana->VfxSim->Rows(), 2);
    QTest::keyClicks(ventana->TxtCod, QStringLiteral("00102"));
    EXPECT_EQ(ventana->VfxSim->Rows(), 1);
    QTest::keyClicks(ventana->TxtCod, QStringLiteral("L"));  // 7th character: the list stays
    EXPECT_EQ(ventana->TxtCod->text(), QStringLiteral("200102L"));
    EXPECT_EQ(ventana->VfxSim->Rows(), 1);
    EXPECT_EQ(ventana->VfxSim->TextMatrix(0, 0), QStringLiteral("Código: 200102,  Nombre: CENTRO B"));
}

struct CasoNiveles {
    const char* maximo;
    const char* minimo;
    const char* mensaje;  // "" when accepted
    const char* control;
};

TEST_F(EstablecimientoPrueba, LosNivelesSeComparanComoNumeros) {
    const std::vector<CasoNiveles> casos = {
        {"4.5", "4.5", "El nivel mínimo no puede ser mayor al nivel máximo.", "TxtMin"},
        {"2", "10", "El nivel mínimo no puede ser mayor al nivel máximo.", "TxtMin"},
        {"4.", "1", "El nivel máximo es incorrecto.", "TxtMax"},
        {".5", "1", "El nivel máximo es incorrecto.", "TxtMax"},
        {"6", "1.", "El nivel mínimo es incorrecto.", "TxtMin"},
        {"", "1", "Registrar el nivel máximo.", "TxtMax"},
        {"1.2.3", "1.1", "", ""},  // read as 1.2
        {"10", "2", "", ""},
    };
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.maximo + std::string(" / ") + c.minimo);
        Llenar();
        ventana->TxtMax->setText(QString::fromLatin1(c.maximo));
        ventana->TxtMin->setText(QString::fromLatin1(c.minimo));
        dialogos->Limpiar();
        const bool acepta = *c.mensaje == 0;
        if (acepta) dialogos->No();
        ventana->CmdAceptar_Click();
        if (acepta) {
            EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("¿Desea guardar el registro de datos administrativos?"));
        } else {
            EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_NE(ColorFondo(ventana->findChild<QWidget*>(QString::fromLatin1(c.control))), ColorBlanco);
        }
    }
    EXPECT_EQ(Responsables(), 0);
}

TEST_F(EstablecimientoPrueba, SinDatoDeComputadoraSeDiceDondeEncontrarloYNoSeGuarda) {
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    Llenar();
    ventana->TxtRam->setText(QStringLiteral("  "));
    ventana->CmdAceptar_Click();
    EXPECT_EQ(dialogos->Textos(),
              (QStringList{QStringLiteral("Registrar la capacidad de la menoria RAM de su computadora."),
                           QStringLiteral("Este dato lo podrá encontrar en:\nClic en Inicio > Clic derecho en Mi PC/Equipo > "
                                          "Clic en Propiedades.")}));
    EXPECT_EQ(Responsables(), 0);
}

TEST_F(EstablecimientoPrueba, UnCodigoFueraDeLaRedSoloAdvierte) {
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    Llenar();
    ventana->TxtCod->setText(QStringLiteral("999"));
    dialogos->Si();
    ventana->CmdAceptar_Click();
    ASSERT_GE(dialogos->Textos().size(), 1);
    EXPECT_TRUE(dialogos->Textos().front().startsWith(
        QStringLiteral("EL código PI (999) no se encuentra registrado en la estructura de redes de salud del HOLV-VE.")));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    EXPECT_EQ(CodigoEstablecimiento, QStringLiteral("999"));
}

TEST_F(EstablecimientoPrueba, OtraComputadoraSePreguntaYNoConservaLoGuardado) {
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    Llenar();
    dialogos->Si();
    ventana->CmdAceptar_Click();
    CerrarConexion();
    equipo.ram = QStringLiteral("16.00 GB");
    dialogos->Limpiar();
    dialogos->No();
    ventana->CmdNuevo_Click();
    EXPECT_EQ(dialogos->Textos(),
              QStringList{QStringLiteral("Las propiedades de su computadora (CPU, RAM y SO) han cambiado.\n"
                                         "¿Desea actualizar estos datos?")});
    EXPECT_EQ(ventana->TxtRam->text(), kEquipo.ram);
    ventana->CmdCancelar_Click();
    dialogos->Si();
    ventana->CmdNuevo_Click();
    EXPECT_EQ(ventana->TxtRam->text(), QStringLiteral("16.00 GB"));
}

// The record keeps the computer's texts trimmed; the same computer read again with blanks
// around its texts (a processor without a name reads " (2.00 GHz)") is not a change.
TEST_F(EstablecimientoPrueba, LaMismaComputadoraConBlancosNoSePreguntaAlReabrir) {
    equipo.cpu = QStringLiteral(" (2.00 GHz)");
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    Llenar();
    dialogos->Si();
    ventana->CmdAceptar_Click();
    CerrarConexion();
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT AdmCpu FROM TblAdministrativos")).toString(), "(2.00 GHz)");
    CerrarConexion();
    equipo.ram = QStringLiteral("8.00 GB ");
    dialogos->Limpiar();
    ventana->CmdNuevo_Click();
    EXPECT_TRUE(dialogos->Textos().isEmpty()) << dialogos->Ultimo().toStdString();
    EXPECT_EQ(ventana->TxtCpu->text(), "(2.00 GHz)");

    EXPECT_TRUE(MismaComputadora({" CPU X (2.00 GHz)", "8.00 GB", "LINUX "}, kEquipo));
    EXPECT_FALSE(MismaComputadora({"CPU Y (2.00 GHz)", "8.00 GB", "LINUX"}, kEquipo));
    EXPECT_FALSE(MismaComputadora({"CPU X (2.00 GHz)", "8.00 GB", "linux"}, kEquipo));
}

TEST_F(EstablecimientoPrueba, CancelarMientrasSeEditaNoEscribeNada) {
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    Llenar();
    ventana->CmdCancelar_Click();
    EXPECT_TRUE(ventana->Bloqueada());
    EXPECT_EQ(ventana->TxtEst->text(), QString());
    EXPECT_FALSE(ventana->TxtEst->isEnabled());
    EXPECT_EQ(Responsables(), 0);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT AdmEst FROM TblAdministrativos")).toString(), QStringLiteral("0"));
}

} // namespace
} // namespace pluva::prueba
