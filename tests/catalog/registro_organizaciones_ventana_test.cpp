// Receiver and provider register dialogs driven as a user does.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "catalog/apoyo_registros.h"
#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "platform/grilla.h"

namespace pluva::prueba {
namespace {

// Receiver and provider register dialogs, run through the same helpers; each test restarts from a
// table holding only its fixed "none" row.
class OrganizacionesVentana : public RegistrosVentanaPrueba {
protected:
    // The mixed-case mail is stored lower-cased, as the saved-provider test expects.
    static void Llenar(QDialog& d, const QString& nombre = QStringLiteral("farmacia central")) {
        Teclear(d, "TxtNom", nombre);
        Teclear(d, "TxtDir", QStringLiteral("av. bolivar 12"));
        Teclear(d, "TxtTel", QStringLiteral("2223344"));
        Teclear(d, "TxtFax", QStringLiteral("0"));
        Teclear(d, "TxtCor", QStringLiteral("Ventas@Central.bo"));
        Elegir(d, "CboDat", QStringLiteral("COMPLETOS"));
    }
    // Inserts an official provider (ProTip 2) through bound parameters ?1 and ?2, then closes the
    // connection before windows run.
    void Oficial(int id, const QString& nombre) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, "
                                     "ProTip) VALUES (?1, ?2, '0', '0', '0', '0', 1, 1, 2)"),
                      {id, nombre});
        CerrarConexion();
    }
};

TEST_F(OrganizacionesVentana, CadaCampoMaloYCadaNombreRegistradoSeRefusan) {
    struct Caso {
        const char* nombre;
        std::function<void(QDialog&, const QString&)> cambio;  // the noun given
        QString mensaje;  // %1 the noun
        const char* foco;
        const char* pintado;
        ColorVB color;
        bool responderNo = false;
    };
    // A trailing period in the address is refused. The message quotes the upper-cased text between
    // >>| and |<<.
    const QString signos = QStringLiteral("No puede registrar signos al comienzo o al final del texto.\n\n>>|AV. BOLIVAR 12.|<<");
    const std::vector<Caso> casos = {
        {"nombre", [](QDialog& d, const QString&) { Teclear(d, "TxtNom", QStringLiteral("  ")); }, "Registrar el nombre.", "TxtNom", "TxtNom", ColorAmarillo},
        {"dirección", [](QDialog& d, const QString&) { Teclear(d, "TxtDir", QString()); }, "Registrar la dirección.", "TxtDir", "TxtDir", ColorAmarillo},
        {"dirección con signo", [](QDialog& d, const QString&) { Teclear(d, "TxtDir", QStringLiteral("av. bolivar 12.")); }, signos, "TxtDir",
         "TxtDir", ColorAmarillo},
        {"teléfono", [](QDialog& d, const QString&) { Teclear(d, "TxtTel", QStringLiteral(" ")); }, "Registrar el número de teléfono.", "TxtTel",
         "TxtTel", ColorAmarillo},
        {"fax", [](QDialog& d, const QString&) { Teclear(d, "TxtFax", QString()); }, "Registrar el número de teléfono fax.", "TxtFax", "TxtFax",
         ColorAmarillo},
        {"correo", [](QDialog& d, const QString&) { Teclear(d, "TxtCor", QString()); }, "Registrar la dirección de correo electrónico.", "TxtCor",
         "TxtCor", ColorAmarillo},
        // The fixed "none" row counts, letter case aside; the name message comes before the status one.
        {"nombre registrado", [](QDialog& d, const QString& noun) { Teclear(d, "TxtNom", QStringLiteral("sin ") + noun); Elegir(d, "CboDat", QString()); },
         "Este %1 ya fué registrado.", "CmdAceptar", "TxtNom", ColorRojo},
        {"estado", [](QDialog& d, const QString&) { Elegir(d, "CboDat", QString()); }, "Seleccionar de que manera se registraron los datos.", "CboDat",
         "CboDat", ColorAmarillo},
        {"no", [](QDialog&, const QString&) {}, "¿Desea guardar los registros del %1. (FARMACIA CENTRAL)?", "CmdAceptar", "CmdAceptar",
         ColorAmarillo, true},
    };
    struct Familia {
        const char* clave;
        const char* tabla;
        const char* sustantivo;
    };
    // Every case runs in both dialogs, with the messages' noun swapped in.
    for (const Familia f : {Familia{"OtrRegRec", "TblReceptores", "receptor"}, Familia{"OtrRegPro", "TblProveedores", "proveedor"}}) {
        const QString noun = QString::fromLatin1(f.sustantivo);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(f.clave) + ": " + c.nombre);
            dialogos->Limpiar();
            if (c.responderNo) dialogos->No();
            Mostrar(f.clave, [&](QDialog& d) {
                Llenar(d);
                c.cambio(d, noun);
                Aceptar(d);
                // Only messages holding %1 take the noun; the others are compared as written.
                const QString mensaje = c.mensaje.contains(QLatin1String("%1")) ? c.mensaje.arg(noun) : c.mensaje;
                EXPECT_EQ(dialogos->Textos(), QStringList{mensaje});
                EXPECT_EQ(Foco(d), QString::fromLatin1(c.foco));
                EXPECT_EQ(ColorFondo(En(d, c.pintado)), c.color);
            });
            EXPECT_TRUE(selector->recibidos.empty());
            // One row, the fixed "none" one, proves each refused case saved nothing.
            EXPECT_EQ(Filas(QString::fromLatin1(f.tabla)), 1);
        }
    }
}

TEST_F(OrganizacionesVentana, UnProveedorNuevoNoTomaElIdDeUnOficialYElSelectorLoLista) {
    Oficial(1, QStringLiteral("DISTRIBUIDORA NACIONAL"));
    Oficial(2, QStringLiteral("LABORATORIO ESTATAL"));
    dialogos->Si();
    const int r = Mostrar("OtrRegPro", [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FrmOtrRegPro"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Registrar Proveedor"));
        // The mail box accepts at most 50 characters.
        EXPECT_EQ(En<QLineEdit>(d, "TxtCor")->maxLength(), 50);
        Teclear(d, "TxtNom", QStringLiteral("dis"));
        // The similar names only inform.
        EXPECT_EQ(En<Grilla>(d, "VfxSim")->TextMatrix(0, 0), QStringLiteral("DISTRIBUIDORA NACIONAL"));
        Llenar(d, QStringLiteral("distribuidora sur"));
        Aceptar(d);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea guardar los registros del proveedor. (DISTRIBUIDORA SUR)?"),
                                               QStringLiteral("Los registros se guardaron correctamente.")}));
    ASSERT_EQ(selector->recibidos, std::vector<int>{3});  // not 1: the official list holds 1 and 2
    Consulta q = Db().Consultar(QStringLiteral("SELECT ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip "
                                               "FROM TblProveedores WHERE ProId = 3"));
    ASSERT_TRUE(q.Siguiente());
    // Name and address upper-cased, mail lower-cased, status 1 from COMPLETOS, active, and ProTip
    // 1 against the officials' 2.
    const QStringList esperado{"DISTRIBUIDORA SUR", "AV. BOLIVAR 12", "2223344", "0", "ventas@central.bo", "1", "1", "1"};
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(q.Texto(i), esperado[i]) << i;
    // Exactly one row has id 3, so the new provider was not written over an official id.
    EXPECT_EQ(Filas(QStringLiteral("TblProveedores"), QStringLiteral("ProId = 3")), 1);
}

TEST_F(OrganizacionesVentana, ModificarPruebaSoloUnNombreCambiadoYReactiva) {
    // Receiver 4 is inactive with a NULL status; receiver 7 supplies the name that collides.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct) "
                                 "VALUES (4, 'HOSPITAL NORTE', 'CALLE 1', '1', '2', 'h@n.bo', NULL, 0), "
                                 "(7, 'HOSPITAL SUR', 'CALLE 2', '3', '4', 'h@s.bo', 1, 1)"));
    CerrarConexion();
    // To another receiver's name: refused.
    Mostrar(
        "OtrRegRec",
        [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Modificar Receptor"));
            EXPECT_EQ(En<QComboBox>(d, "CboDat")->currentIndex(), -1);  // no status stored
            Teclear(d, "TxtNom", QStringLiteral("hospital sur"));
            Elegir(d, "CboDat", QStringLiteral("COMPLETOS"));
            Aceptar(d);
            // Renaming to another receiver's name is refused with the duplicate message.
            EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Este receptor ya fué registrado.")});
        },
        QStringLiteral("Modificar"), 4);
    EXPECT_TRUE(selector->recibidos.empty());
    // Keeping its own name passes, and the inactive receiver becomes active.
    dialogos->Limpiar();
    dialogos->Si();
    Mostrar(
        "OtrRegRec",
        [&](QDialog& d) {
            Teclear(d, "TxtTel", QStringLiteral("555"));
            Elegir(d, "CboDat", QStringLiteral("COMPLETOS"));
            Aceptar(d);
        },
        QStringLiteral("Modificar"), 4);
    // The question uses the "modificaciones" wording and the stored name HOSPITAL NORTE.
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea guardar las modificaciones del receptor. (HOSPITAL NORTE)?"),
                                               QStringLiteral("Los registros se modificaron correctamente.")}));
    EXPECT_EQ(selector->recibidos, std::vector<int>{4});
    // The new phone, status 1 from COMPLETOS, and RecAct now 1: saving reactivated the receiver.
    EXPECT_EQ(Valor(QStringLiteral("SELECT RecTel || '/' || RecSts || '/' || RecAct FROM TblReceptores WHERE RecId = 4")).toString(),
              QStringLiteral("555/1/1"));
}

} // namespace
} // namespace pluva::prueba
