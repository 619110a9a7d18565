// The facility record: save and reload into the login context, refusals, the computer's data.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/registro.h"
#include "admin/establecimiento_registro.h"
#include "core/ayudas.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "platform/grilla.h"
#include "support/ventana_prueba.h"
#include "ui/registro.h"

namespace pluva::prueba {
namespace {

// The values the computer reader returns unless a test changes equipo: processor, memory and a
// system text.
const DatosComputadora kEquipo{QStringLiteral("CPU X (2.00 GHz)"), QStringLiteral("8.00 GB"), QStringLiteral("LINUX")};

class EstablecimientoPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasAdministracion();
        Conexion& db = Db();
        db.Ejecutar(QStringLiteral("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP'), "
                                   "('4', 'ORURO', 'OR')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO'), (2, 'FARMACEUTICO')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblEstablecimientos (EstCod, EstNom) VALUES ('200101', 'CENTRO A'), "
                                   "('200102', 'CENTRO B'), ('300101', 'CENTRO C')"));
        CerrarConexion();
        // The reader returns a copy of equipo at each call, so changing equipo in a test simulates
        // another computer on the next read; TearDown clears it because the lambda holds this.
        FijarLectorComputadora([this] { return equipo; });
        ventana = &Abrir<VentanaRegistro>(QStringLiteral("AdmRegAdm"));
    }
    void TearDown() override {
        FijarLectorComputadora({});
        VentanaPrueba::TearDown();
    }
    QLineEdit* Caja(const char* nombre) { return Control<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return Control<QComboBox>(nombre); }

    // Fills every field with valid values; TxtEst has blanks around it that the save trims, and
    // CboExp's OR is stored as department code 4 for the responsible person.
    void Llenar() {
        Lista("CboDep")->setCurrentIndex(0);  // LA PAZ (LP first by abbreviation)
        Caja("TxtCoo")->setText(QStringLiteral("RED NORTE"));
        Caja("TxtMun")->setText(QStringLiteral("EL ALTO"));
        Lista("CboCla")->setCurrentIndex(1);  // C.S.
        Caja("TxtEst")->setText(QStringLiteral(" SAN JUAN "));
        Caja("TxtDir")->setText(QStringLiteral("CALLE 1"));
        Caja("TxtTel")->setText(QStringLiteral("2223344"));
        Lista("CboTip")->setCurrentIndex(0);
        Lista("CboNiv")->setCurrentIndex(0);
        Caja("TxtMax")->setText(QStringLiteral("6"));
        Caja("TxtMin")->setText(QStringLiteral("2"));
        Caja("TxtCod")->setText(QStringLiteral("200101"));
        Caja("TxtNom")->setText(QStringLiteral("ANA"));
        Caja("TxtApe")->setText(QStringLiteral("PEREZ"));
        Caja("TxtApm")->setText(QStringLiteral("ROJAS"));
        Caja("TxtIde")->setText(QStringLiteral("1234"));
        Lista("CboExp")->setCurrentIndex(1);  // OR
        Lista("CboPro")->setCurrentIndex(0);  // FARMACEUTICO
        Lista("CboCar")->setCurrentIndex(0);
        Caja("TxtCel")->setText(QStringLiteral("777"));
        Caja("TxtCor")->setText(QStringLiteral("ana@x.bo"));
    }

    qint64 Responsables() { return Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblResponsables")).toLongLong(); }

    DatosComputadora equipo = kEquipo;
    VentanaRegistro* ventana = nullptr;
};

TEST_F(EstablecimientoPrueba, ElRegistroSeGuardaYSeRecargaEnElContexto) {
    Pulsar("CmdNuevo");
    // A record never filled in: default months, the computer read without asking.
    EXPECT_EQ(Caja("TxtMax")->text(), QStringLiteral("4.5"));
    EXPECT_EQ(Caja("TxtMin")->text(), QStringLiteral("1.5"));
    EXPECT_EQ(Caja("TxtCpu")->text(), kEquipo.cpu);
    EXPECT_EQ(Caja("TxtCod")->text(), QString());
    Llenar();
    dialogos->Si();
    Pulsar("CmdAceptar");
    // Textos is the whole log in order: the question before the save, then the success message.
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
    // CboTip index 0 stores "FIM" and CboNiv index 0 "Primer Nivel".
    EXPECT_EQ(a.Texto(4), QStringLiteral("FIM"));
    EXPECT_EQ(a.Texto(5), QStringLiteral("Primer Nivel"));
    EXPECT_EQ(a.Texto(6), QStringLiteral("6"));
    EXPECT_EQ(a.Texto(7), QStringLiteral("2"));
    EXPECT_EQ(a.Texto(8), kEquipo.cpu);
    EXPECT_EQ(a.Entero(9), 1);
    EXPECT_EQ(a.Entero(10), 1);  // flags and versions untouched
    // AdmCt2 and AdmVer keep the values of the table's starting row.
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
    // NombreResponsable joins the first name and both surnames with single spaces.
    EXPECT_EQ(NombreResponsable, QStringLiteral("ANA PEREZ ROJAS"));
    EXPECT_FALSE(Caja("TxtEst")->isEnabled());

    // "&Nuevo" again shows the record as saved; same computer: nothing asked. Saving it
    // unchanged still writes a new responsible-person row.
    CerrarConexion();
    dialogos->Limpiar();
    Pulsar("CmdNuevo");
    EXPECT_EQ(Caja("TxtEst")->text(), QStringLiteral("SAN JUAN"));
    EXPECT_EQ(Lista("CboCla")->currentText(), QStringLiteral("C.S."));
    EXPECT_EQ(Lista("CboDep")->currentText(), QStringLiteral("LA PAZ"));
    EXPECT_EQ(Caja("TxtNom")->text(), QStringLiteral("ANA"));
    EXPECT_EQ(Lista("CboExp")->currentText(), QStringLiteral("OR"));
    EXPECT_EQ(Lista("CboPro")->currentText(), QStringLiteral("FARMACEUTICO"));
    // The hint grid shows one row, for the saved code 200101.
    EXPECT_EQ(Vfx("VfxSim").Rows(), 1);
    EXPECT_EQ(Vfx("VfxSim").TextMatrix(0, 0), QStringLiteral("Código: 200101,  Nombre: CENTRO A"));
    dialogos->Si();
    Pulsar("CmdAceptar");
    // Every save inserts a new responsible row, and the record then points at ResId 2.
    EXPECT_EQ(Responsables(), 2);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT ResId FROM TblAdministrativos")).toInt(), 2);
}

TEST_F(EstablecimientoPrueba, LasPistasDeCodigoSiguenLosPrimerosSeisCaracteres) {
    Pulsar("CmdNuevo");
    Caja("TxtCod")->setFocus();
    // The code box drops the lower-case l, so "2l" leaves "2", which matches two facility codes,
    // 200101 and 200102.
    Escribir("TxtCod", QStringLiteral("2l"));  // a lower-case l is dropped
    EXPECT_EQ(Caja("TxtCod")->text(), QStringLiteral("2"));
    EXPECT_EQ(Vfx("VfxSim").Rows(), 2);
    Escribir("TxtCod", QStringLiteral("00102"));
    // "200102" narrows the hints to one.
    EXPECT_EQ(Vfx("VfxSim").Rows(), 1);
    Escribir("TxtCod", QStringLiteral("L"));  // 7th character: the list stays
    EXPECT_EQ(Caja("TxtCod")->text(), QStringLiteral("200102L"));
    EXPECT_EQ(Vfx("VfxSim").Rows(), 1);
    EXPECT_EQ(Vfx("VfxSim").TextMatrix(0, 0), QStringLiteral("Código: 200102,  Nombre: CENTRO B"));
}

// One level case: the maximum and minimum texts, the single expected message ("" when the save
// reaches its question) and the control to be marked.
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
        {"1.2.3", "1.1", "El nivel máximo es incorrecto.", "TxtMax"},  // not a number
        {"6.5.1", "1", "El nivel máximo es incorrecto.", "TxtMax"},
        {"6", "1.5.", "El nivel mínimo es incorrecto.", "TxtMin"},
        {"10", "2", "", ""},
    };
    // Each case refills all fields, so a refusal can only come from the two levels; equal values
    // are refused, so the minimum must be below the maximum, and "2" against "10" is refused
    // because 10 is compared as a number, not as text where "10" sorts before "2".
    Pulsar("CmdNuevo");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.maximo + std::string(" / ") + c.minimo);
        Llenar();
        Caja("TxtMax")->setText(QString::fromLatin1(c.maximo));
        Caja("TxtMin")->setText(QString::fromLatin1(c.minimo));
        dialogos->Limpiar();
        const bool acepta = *c.mensaje == 0;
        // An accepted case answers No to the question so nothing is saved, which keeps
        // Responsables at 0.
        if (acepta) dialogos->No();
        Pulsar("CmdAceptar");
        if (acepta) {
            EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("¿Desea guardar el registro de datos administrativos?"));
        } else {
            EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(c.mensaje)});
            // The refused control gets a background other than white.
            EXPECT_NE(ColorFondo(Control<QWidget>(c.control)), ColorBlanco);
        }
    }
    EXPECT_EQ(Responsables(), 0);
}

// The months fields hold decimal numbers; the save refuses anything else by itself too.
TEST_F(EstablecimientoPrueba, LosMesesSonNumerosDecimales) {
    // A value needs digits, with a dot only between digits; comma, sign, blanks or words are
    // refused.
    for (const char* valido : {"4.5", "10", "0.75", "12"}) EXPECT_TRUE(MesesValidos(QString::fromLatin1(valido))) << valido;
    for (const char* no : {"6.5.1", "4.", ".5", "", "1,5", "-2", " 4", "4 meses"})
        EXPECT_FALSE(MesesValidos(QString::fromLatin1(no))) << no;
    DatosEstablecimiento e;
    e.maximo = QStringLiteral("6.5.1");
    e.minimo = QStringLiteral("1.5");
    // GuardarEstablecimiento refuses "6.5.1" by throwing ErrorBaseDatos even with an empty
    // DatosResponsable, and no row is written.
    EXPECT_THROW(GuardarEstablecimiento(Db(), e, DatosResponsable{}), ErrorBaseDatos);
    EXPECT_EQ(Responsables(), 0);
}

TEST_F(EstablecimientoPrueba, SinDatoDeComputadoraSeDiceDondeEncontrarloYNoSeGuarda) {
    Pulsar("CmdNuevo");
    Llenar();
    // RAM made of blanks counts as empty; the refusal says where to find the value, and no
    // question is reached.
    Caja("TxtRam")->setText(QStringLiteral("  "));
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(),
              (QStringList{QStringLiteral("Registrar la capacidad de la menoria RAM de su computadora."),
                           QStringLiteral("Este dato lo podrá encontrar en:\nClic en Inicio > Clic derecho en Mi PC/Equipo > "
                                          "Clic en Propiedades.")}));
    EXPECT_EQ(Responsables(), 0);
}

TEST_F(EstablecimientoPrueba, UnCodigoFueraDeLaRedSoloAdvierte) {
    Pulsar("CmdNuevo");
    Llenar();
    // "999" is no facility code in the table, so a warning comes first and the save still goes on
    // after the Yes.
    Caja("TxtCod")->setText(QStringLiteral("999"));
    dialogos->Si();
    Pulsar("CmdAceptar");
    ASSERT_GE(dialogos->Textos().size(), 1);
    EXPECT_TRUE(dialogos->Textos().front().startsWith(
        QStringLiteral("EL código PI (999) no se encuentra registrado en la estructura de redes de salud del HOLV-VE.")));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    EXPECT_EQ(CodigoEstablecimiento, QStringLiteral("999"));
}

TEST_F(EstablecimientoPrueba, OtraComputadoraSePreguntaYNoConservaLoGuardado) {
    Pulsar("CmdNuevo");
    Llenar();
    dialogos->Si();
    Pulsar("CmdAceptar");
    CerrarConexion();
    // Only the RAM changes, and the question shows on CmdNuevo.
    equipo.ram = QStringLiteral("16.00 GB");
    dialogos->Limpiar();
    dialogos->No();
    Pulsar("CmdNuevo");
    EXPECT_EQ(dialogos->Textos(),
              QStringList{QStringLiteral("Las propiedades de su computadora (CPU, RAM y SO) han cambiado.\n"
                                         "¿Desea actualizar estos datos?")});
    // The No keeps the saved RAM in the box.
    EXPECT_EQ(Caja("TxtRam")->text(), kEquipo.ram);
    Pulsar("CmdCancelar");
    // After Cancel, a Yes to the same question loads the new RAM.
    dialogos->Si();
    Pulsar("CmdNuevo");
    EXPECT_EQ(Caja("TxtRam")->text(), QStringLiteral("16.00 GB"));
}

// The record keeps the computer's texts trimmed; the same computer read again with blanks
// around its texts (a processor without a name reads " (2.00 GHz)") is not a change.
TEST_F(EstablecimientoPrueba, LaMismaComputadoraConBlancosNoSePreguntaAlReabrir) {
    equipo.cpu = QStringLiteral(" (2.00 GHz)");
    Pulsar("CmdNuevo");
    Llenar();
    dialogos->Si();
    Pulsar("CmdAceptar");
    CerrarConexion();
    // The processor text is stored trimmed.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT AdmCpu FROM TblAdministrativos")).toString(), "(2.00 GHz)");
    CerrarConexion();
    equipo.ram = QStringLiteral("8.00 GB ");
    dialogos->Limpiar();
    Pulsar("CmdNuevo");
    // A trailing blank on the RAM is not a change, so nothing is asked.
    EXPECT_TRUE(dialogos->Textos().isEmpty()) << dialogos->Ultimo().toStdString();
    EXPECT_EQ(Caja("TxtCpu")->text(), "(2.00 GHz)");

    // The comparison trims every text but keeps case: "linux" differs from "LINUX".
    EXPECT_TRUE(MismaComputadora({" CPU X (2.00 GHz)", "8.00 GB", "LINUX "}, kEquipo));
    EXPECT_FALSE(MismaComputadora({"CPU Y (2.00 GHz)", "8.00 GB", "LINUX"}, kEquipo));
    EXPECT_FALSE(MismaComputadora({"CPU X (2.00 GHz)", "8.00 GB", "linux"}, kEquipo));
}

TEST_F(EstablecimientoPrueba, CancelarMientrasSeEditaNoEscribeNada) {
    Pulsar("CmdNuevo");
    Llenar();
    Pulsar("CmdCancelar");
    EXPECT_EQ(ventana->Estado(), EstadoRegistro::Bloqueado);
    EXPECT_EQ(Caja("TxtEst")->text(), QString());
    EXPECT_FALSE(Caja("TxtEst")->isEnabled());
    EXPECT_EQ(Responsables(), 0);
    // The table's row keeps "0" in AdmEst, its starting value, because the cancel writes nothing.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT AdmEst FROM TblAdministrativos")).toString(), QStringLiteral("0"));
}

// Enter moves to the next field (the key filters let it through); typing goes on there.
TEST_F(EstablecimientoPrueba, EnterPasaAlCampoSiguiente) {
    Pulsar("CmdNuevo");
    struct Caso {
        const char* campo;
        const char* texto;
        const char* siguiente;
    };
    const Caso casos[] = {
        {"TxtCoo", "villa", "TxtMun"},    // text box to text box
        {"TxtMun", "el alto", "CboCla"},  // to a combo
        {"TxtTel", "222", "CboTip"},
        {"TxtCod", "2001", "TxtNom"},
        {"TxtCor", "ana@x.bo", "CmdAceptar"},  // the last field: "&Aceptar"
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        Caja(c.campo)->clear();
        Caja(c.campo)->setFocus();
        EscribirEnFoco(QString::fromLatin1(c.texto));
        TeclaEnFoco(Qt::Key_Return);
        EXPECT_EQ(Foco(), Control<QWidget>(c.siguiente));
    }
    // Typed text is upper-cased, so "villa" reads "VILLA".
    EXPECT_EQ(Caja("TxtCoo")->text(), QStringLiteral("VILLA"));
    Caja("TxtCoo")->setFocus();
    TeclaEnFoco(Qt::Key_Return);
    EscribirEnFoco(QStringLiteral("zzz"));
    // After Enter moved on, typing lands in TxtMun, so TxtCoo stays "VILLA".
    EXPECT_EQ(Caja("TxtCoo")->text(), QStringLiteral("VILLA"));
    EXPECT_EQ(Caja("TxtMun")->text(), QStringLiteral("ZZZ"));
    // Enter on the focused "&Aceptar" presses it: the checks run (the first empty field).
    Caja("TxtCor")->setFocus();
    TeclaEnFoco(Qt::Key_Return);
    // The log is cleared between the two Enters so it holds only what the press shows.
    dialogos->Limpiar();
    TeclaEnFoco(Qt::Key_Return);
    // CboDep was never chosen in this test, so the first check to fail is the department.
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Seleccionar el servicio departamental de salud (SEDES).")});
}

} // namespace
} // namespace pluva::prueba
