// The administrative report: generation from the database and printing.
#include <QLineEdit>
#include <QPushButton>

#include "admin/FrmAdmRepAdm.h"
#include "admin/registro.h"
#include "admin/establecimiento_registro.h"
#include "admin/usuarios.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture whose SetUp seeds one department, profession, position, establishment and three
// selection rows, saves the establishment with its responsible person, and only then opens the
// AdmRepAdm window, so the window's first read already sees every seeded row.
class ReporteAdministrativoPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        // Window registration comes before the Abrir call at the end of SetUp, which looks the
        // window up by the name "AdmRepAdm".
        RegistrarVentanasAdministracion();
        UsarCostoMinimoClaves(true);
        Conexion& db = Db();
        db.Ejecutar(QStringLiteral("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblEstablecimientos (EstCod, EstNom) VALUES ('200101', 'CENTRO A')"));
        // Three selection rows of types 1, 4 and 2, the third with SelAct 0; the first test reads
        // the counts TxtSu1 = 2, TxtMe3 = 1 and TxtIn1 = 0 against these rows.
        db.Ejecutar(QStringLiteral("INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelTip, SelAct) VALUES "
                                   "(1, 'A', 'A', 1, 1), (2, 'B', 'B', 4, 1), (3, 'C', 'C', 2, 0)"));
        // Department "2" matches the seeded DepCod, whose abbreviation LP appears in TxtRes;
        // "C.S." and "SAN JUAN" come back joined as TxtEst "C.S. SAN JUAN"; the last field matches
        // the seeded EstCod '200101'.
        DatosEstablecimiento e{QStringLiteral("2"), QStringLiteral("RED"), QStringLiteral("MUN"), QStringLiteral("C.S."),
                               QStringLiteral("SAN JUAN"), QStringLiteral("CALLE"), QStringLiteral("222"),
                               QStringLiteral("FIM"), QStringLiteral("Primer Nivel"), QStringLiteral("5"),
                               QStringLiteral("2"), QStringLiteral("CPU"), QStringLiteral("RAM"), QStringLiteral("SO"),
                               QStringLiteral("200101")};
        // Names, document 99, department 2 and position 1 come back in TxtRes as "ANA PEREZ ROJAS,
        // 99 LP, RESPONSABLE"; profession 1 does not appear in that box.
        DatosResponsable r{QStringLiteral("ANA"), QStringLiteral("PEREZ"), QStringLiteral("ROJAS"), QStringLiteral("99"),
                           QStringLiteral("2"), 1, 1, QStringLiteral("7"), QStringLiteral("a@b")};
        GuardarEstablecimiento(db, e, r);
        // As after every batch of direct writes in these tests, the connection is closed before
        // the window is used.
        CerrarConexion();
        ventana = &Abrir<FrmAdmRepAdm>(QStringLiteral("AdmRepAdm"));
    }
    // The given name serves as both first name and login, so a user "ANA1" lists as "ANA1 PEREZ
    // ROJAS, 55 LP,  MEDICO,  RESPONSABLE - (ANA1)", with profession and position taken from the
    // seeded ids 1.
    void RegistrarUsuario(const QString& nombre) {
        DatosUsuario d{nombre, QStringLiteral("PEREZ"), QStringLiteral("ROJAS"), QStringLiteral("55"), QStringLiteral("2"),
                       1, 1, QStringLiteral("7"), QStringLiteral("x@y"), nombre, QStringLiteral("C1")};
        GuardarUsuario(Db(), d);
        CerrarConexion();
    }
    FrmAdmRepAdm* ventana = nullptr;
};

TEST_F(ReporteAdministrativoPrueba, MuestraElEstablecimientoLosConteosYLosUsuariosActivos) {
    RestriccionActual = 1;
    RegistrarUsuario(QStringLiteral("ANA1"));  // records stage 2
    RegistrarUsuario(QStringLiteral("BETO"));
    // BETO is saved active and then switched off directly, so the grid's row count shows whether
    // the report filters on UsuAct.
    Db().Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuAct = 0 WHERE UsuNom = 'BETO'"));
    CerrarConexion();

    // Generating the report raises no dialog here, unlike the unregistered-code case further down.
    Pulsar("CmdNuevo");
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtEst"))->text(), QStringLiteral("C.S. SAN JUAN"));
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtRes"))->text(), QStringLiteral("ANA PEREZ ROJAS, 99 LP, RESPONSABLE"));
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtSu1"))->text(), QStringLiteral("2"));
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtMe3"))->text(), QStringLiteral("1"));
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtIn1"))->text(), QStringLiteral("0"));
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtGes"))->text(), QStringLiteral("2026"));
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtFch"))->text(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtKar"))->text(), QStringLiteral("14/12/2026"));  // no movement: today
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtMov"))->text(), QString());
    EXPECT_TRUE(ventana->Caja(QStringLiteral("TxtFun"))->text().endsWith(QStringLiteral(" (14/12/2026)")));
    // Row 0 is the header, so 2 rows means ANA1 alone.
    ASSERT_EQ(Vfx("VfxAdm").Rows(), 2);  // the inactive user is not listed
    EXPECT_EQ(Vfx("VfxAdm").TextMatrix(1, 1), QStringLiteral("ANA1 PEREZ ROJAS, 55 LP,  MEDICO,  RESPONSABLE - (ANA1)"));
    // After generating, CmdNuevo stays disabled; the tests below press CmdCancelar first whenever
    // they need to generate again.
    EXPECT_FALSE(Control("CmdNuevo")->isEnabled());

    // Printing a generated report opens exactly one print preview.
    Pulsar("CmdImprimir");
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
    // Cancel puts the window back into the Inactiva state and empties the boxes it filled.
    Pulsar("CmdCancelar");  // reset
    EXPECT_EQ(ventana->Estado(), EstadoLista::Inactiva);
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtEst"))->text(), QString());
}

// "Último Ingreso:" prints the date and, only when one was stored, the hour after a comma.
TEST_F(ReporteAdministrativoPrueba, ElUltimoIngresoSeImprimeSinSeparadorSuelto) {
    RestriccionActual = 1;
    RegistrarUsuario(QStringLiteral("ANA1"));
    // The lambda writes the last-login date and hour for every administrative row, regenerates
    // through Cancel and Nuevo, prints, and returns the first non-empty cell to the right of the
    // label; the two sentinel strings tell "nothing printed" apart from "label not found".
    const auto impreso = [this](const QString& hora) {
        Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmUlt = '2026-12-14', AdmHra = ?"), {hora});
        CerrarConexion();
        Pulsar("CmdCancelar");
        Pulsar("CmdNuevo");
        Pulsar("CmdImprimir");
        const auto libro = UltimoLibro();
        if (!libro) return QStringLiteral("(sin libro)");
        // The label is searched in rows 40 to 59 and columns 0 to 19 of the printed book.
        for (int f = 40; f < 60; ++f)
            for (int c = 0; c < 20; ++c)
                if (libro->Texto(f, c) == QStringLiteral("Último Ingreso:"))
                    for (int d = c + 1; d < 20; ++d)
                        if (!libro->Texto(f, d).isEmpty()) return libro->Texto(f, d);
        return QStringLiteral("(sin etiqueta)");
    };
    // A null hour and an all-blank hour both print only the date, with no trailing comma.
    EXPECT_EQ(impreso(QString()).toStdString(), "14/12/2026");
    EXPECT_EQ(impreso(QStringLiteral("  ")).toStdString(), "14/12/2026");
    EXPECT_EQ(impreso(QStringLiteral("08:15")).toStdString(), "14/12/2026, 08:15");
}

// With the administrative code set to 777 and no users registered, generating warns that the code
// is unknown, and printing is refused with no preview.
TEST_F(ReporteAdministrativoPrueba, SinUsuariosNoSeImprimeYUnCodigoFueraDeLaRedAdvierte) {
    // The code is changed before CmdNuevo, so generating is what raises the warning.
    Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '777'"));
    CerrarConexion();
    RestriccionActual = 1;
    Pulsar("CmdNuevo");
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("EL código PI (777) no se encuentra registrado en la estructura "
                                                             "de redes de salud del HOLV-VE.")});
    // TxtFun reads "0", where the first test, with ANA1 registered, shows text ending in the date.
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtFun"))->text(), QStringLiteral("0"));
    // Clearing the recorded dialogs makes the next check see only the message raised by printing.
    dialogos->Limpiar();
    Pulsar("CmdImprimir");
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("No hay registros para imprimir.")});
    EXPECT_TRUE(escritorio->vistasPrevias.isEmpty());
}

// Of the three movements, the newest (MovId 3, 2026-07-04) has a type with no TblMovimientos row,
// so the report skips it and shows MovId 2 as "id, class (type), dd/MM/yyyy".
TEST_F(ReporteAdministrativoPrueba, ElUltimoMovimientoEsElMasNuevoConTipoDeMovimiento) {
    RestriccionActual = 1;
    Conexion& db = Db();
    db.Ejecutar(QStringLiteral("INSERT INTO TblMovimientos (MvsId, MvsTip, MvsCla) VALUES (10, 'ENTRADA', 'COMPRA'), "
                               "(30, 'SALIDA', 'RECETA')"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblMovimiento (MovId, MvsId, SelId, MovFch) VALUES (1, 10, 1, '2026-05-02'), "
                               "(2, 30, 1, '2026-06-03'), (3, 99, 1, '2026-07-04')"));  // type 99 is unknown
    CerrarConexion();
    Pulsar("CmdNuevo");
    EXPECT_EQ(ventana->Caja(QStringLiteral("TxtMov"))->text(), QStringLiteral("2, RECETA (SALIDA), 03/06/2026"));
}

} // namespace
} // namespace pluva::prueba
