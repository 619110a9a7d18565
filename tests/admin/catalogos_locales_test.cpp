// Non-essential supplies registers and the local programmes register.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/FrmAdmRegNoe.h"
#include "admin/catalogos_locales.h"
#include "admin/registro.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

class NoEsencialesPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasAdministracion();
        // PARACETAMOL / TABLETA / 500 MG sits in the essential medicines table, so typing the same
        // three values in the non-essential window later gives the message that points to the
        // essential medicines menu.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) "
                                     "VALUES ('M1', 'PARACETAMOL', 'TABLETA', '500 MG')"));
        CerrarConexion();
    }
    // The three boxes of the kind: the name and the two describing ones.
    void Llenar(const char* segundo, const char* tercero, const QString& a, const QString& b, const QString& c) {
        // The first argument and the other two name the boxes of the kind: TxtFof and TxtCon for
        // medicines, TxtPre and TxtUni for supplies and reagents.
        Control<QLineEdit>("TxtNom")->setText(a);
        Control<QLineEdit>(segundo)->setText(b);
        Control<QLineEdit>(tercero)->setText(c);
    }
};

// The three kinds share FrmAdmRegNoe and differ only in window key, grid, boxes, table, code
// prefix and question, so one loop covers all of them; each kind saves two entries and checks
// their codes and names.
TEST_F(NoEsencialesPrueba, LasEntradasSeNumeranPorTipoYSeListan) {
    struct Caso {
        const char* clave;
        const char* grilla;
        const char* segundo;
        const char* tercero;
        const char* tabla;
        const char* codigo;
        const char* pregunta;
    };
    // Each row gives the window key, grid, second and third box, table, code prefix and
    // confirmation question of one kind.
    const std::vector<Caso> casos = {
        {"AdmRegMed", "VfxMed", "TxtFof", "TxtCon", "TblMedicamentosNoe", "OM",
         "¿Desea guardar los registros del medicamento no esencial?"},
        {"AdmRegIns", "VfxIns", "TxtPre", "TxtUni", "TblInsumosNoe", "OI", "¿Desea guardar los registros del insumo no esencial?"},
        {"AdmRegRea", "VfxRea", "TxtPre", "TxtUni", "TblReactivosNoe", "OR",
         "¿Desea guardar los registros del reactivo no esencial?"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        auto& v = Abrir<FrmAdmRegNoe>(QString::fromLatin1(c.clave));
        Grilla& g = Vfx(c.grilla);
        // The name box stays disabled until CmdNuevo opens an entry.
        EXPECT_FALSE(Control<QLineEdit>("TxtNom")->isEnabled());
        // After CmdNuevo the row count equals the round number: 1 in the first round (header only,
        // table empty), 2 in the second (header plus the entry saved in round 1).
        for (int i = 1; i <= 2; ++i) {
            Pulsar("CmdNuevo");
            EXPECT_EQ(g.Rows(), i);  // the first entries, header included
            Llenar(c.segundo, c.tercero, QStringLiteral(" NOMBRE %1 ").arg(i), QStringLiteral("CAJA"), QStringLiteral("UNIDAD"));
            // The queued Yes answers the confirmation question that CmdAceptar asks, so the save
            // goes through and ends with the success message.
            dialogos->Si();
            Pulsar("CmdAceptar");
            EXPECT_TRUE(dialogos->Dijo(QString::fromUtf8(c.pregunta)));
            EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
        }
        // ORDER BY 1 sorts on the code column, so the first row is prefix 1 and the second is
        // prefix 2.
        Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(c.tabla) + QStringLiteral(" ORDER BY 1"));
        for (int i = 1; i <= 2; ++i) {
            ASSERT_TRUE(q.Siguiente());
            // The code is the kind's prefix followed by a per-table counter, e.g. "OM" + "1" gives
            // "OM1", then "OM2".
            EXPECT_EQ(q.Texto(0), QString::fromLatin1(c.codigo) + QString::number(i));
            EXPECT_EQ(q.Texto(1), QStringLiteral("NOMBRE %1").arg(i));  // trimmed
        }
        // Only the two saved entries exist, with no extra rows.
        EXPECT_FALSE(q.Siguiente());
        // Saved: the grid shows the entry among its similar ones; "&Cancelar" closes.
        EXPECT_EQ(g.TextMatrix(1, 0).left(2), QString::fromLatin1(c.codigo));
        EXPECT_EQ(v.Estado(), EstadoRegistro::Guardado);
        // The recorded messages are cleared between kinds, so Dijo for the next kind cannot match
        // an earlier kind's question.
        dialogos->Limpiar();
    }
    // Saving non-essential entries puts no row with SelId > 0 in TblSeleccion.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelId > 0")).toInt(), 0);
}

TEST_F(NoEsencialesPrueba, RepetidosYCamposRechazados) {
    // The stored IBUPROFENO / JARABE / 100 MG (code OM1) is what the sixth case collides with.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblMedicamentosNoe VALUES ('OM1', 'IBUPROFENO', 'JARABE', '100 MG')"));
    CerrarConexion();
    Abrir(QStringLiteral("AdmRegMed"));
    Pulsar("CmdNuevo");
    struct Caso {
        const char* nom;
        const char* fof;
        const char* con;
        const char* mensaje;
    };
    // Each case keeps the earlier fields valid, so the messages show the order of the checks: name
    // empty, name with a sign, form empty, form with a sign, concentration empty, repeated among
    // non-essential medicines, then repeated among essential ones.
    const std::vector<Caso> casos = {
        {"  ", "JARABE", "1", "Registrar el nombre genérico."},
        {"IBUPROFENO-", "JARABE", "1", "No puede registrar signos al comienzo o al final del texto.\n\n>>|IBUPROFENO-|<<"},
        {"IBUPROFENO", "", "1", "Registrar la forma farmacéutica."},
        {"IBUPROFENO", "/JARABE", "1", "No puede registrar signos al comienzo o al final del texto.\n\n>>|/JARABE|<<"},
        {"IBUPROFENO", "JARABE", "", "Registrar la concentración."},
        {"IBUPROFENO", "JARABE", "100 MG", "Este medicamento ya se encuentra registrado."},
        {"PARACETAMOL", "TABLETA", "500 MG",
         "Este medicamento ya se encuentra registrado en el menú: Selección > Medicamentos > Medicamentos Esenciales."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        Llenar("TxtFof", "TxtCon", QString::fromLatin1(c.nom), QString::fromLatin1(c.fof), QString::fromLatin1(c.con));
        // Clearing before each press leaves only that press's messages. Because exactly one is
        // expected and no Yes is queued, each refusal ends the save before the confirmation
        // question.
        dialogos->Limpiar();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    // Another concentration is another entry; a concentration ending in "/" passes.
    Llenar("TxtFof", "TxtCon", QStringLiteral("IBUPROFENO"), QStringLiteral("JARABE"), QStringLiteral("200 MG/"));
    // Answering No to the question leaves the count at 1, so nothing is written even though the
    // entry passed the checks.
    dialogos->No();
    Pulsar("CmdAceptar");
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblMedicamentosNoe")).toInt(), 1);
}

TEST_F(NoEsencialesPrueba, LaListaSigueLoTecleadoYUnPorcentajeNoEsComodin) {
    Conexion& db = Db();
    // All three rows share the code 'X'; only their names matter to the filter.
    for (const char* n : {"AMOXICILINA", "AMOXI%LINA", "ZINC"})
        db.Ejecutar(QStringLiteral("INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES ('X', ?1, 'F', 'C')"),
                    {QString::fromLatin1(n)});
    CerrarConexion();
    Abrir(QStringLiteral("AdmRegMed"));
    Pulsar("CmdNuevo");
    Grilla& g = Vfx("VfxMed");
    // 4 rows: the header and the three stored medicines.
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(Foco(), Control<QWidget>("TxtNom"));
    // Typed lowercase text reaches the box uppercased. "AMOX" keeps the header, AMOXICILINA and
    // AMOXI%LINA: 3 rows.
    EscribirEnFoco(QStringLiteral("amox"));
    EXPECT_EQ(Texto("TxtNom"), QStringLiteral("AMOX"));
    EXPECT_EQ(g.Rows(), 3);
    EscribirEnFoco(QStringLiteral("i%"));  // "AMOXI%" as typed, not as a pattern
    // Read as a pattern, "AMOXI%" would also keep AMOXICILINA (3 rows). Read literally, only
    // AMOXI%LINA is left beside the header: 2 rows.
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("AMOXI%LINA"));
}

// The fixture stores official programmes (types 2 and 3) with ids 2 and 3, MALARIA inactive, and
// opens the programmes window for every test.
class ProgramasPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasAdministracion();
        // Official programmes, one of them holding id 2.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES "
                                     "(2, 'SALUD ORAL', 'SO', 2, 1), (3, 'MALARIA', 'MAL', 3, 0)"));
        CerrarConexion();
        Abrir(QStringLiteral("AdmRegPrg"));
    }
    // A programme typed into a fresh editor and saved with Yes.
    void Guardar(const QString& nombre, const QString& siglas) {
        // CmdNuevo is pressed only when it is enabled, so Guardar works both from the freshly
        // opened window and after an earlier save.
        if (Control("CmdNuevo")->isEnabled()) Pulsar("CmdNuevo");
        Escribir(nombre, siglas);
        dialogos->Si();
        Pulsar("CmdAceptar");
    }
    void Escribir(const QString& nombre, const QString& siglas) {
        Control<QLineEdit>("TxtNom")->setText(nombre);
        Control<QLineEdit>("TxtSgs")->setText(siglas);
    }
};

// Local programmes are stored with PrgTip 1 and take the lowest free ids, skipping the official 2
// and 3: ZOONOSIS gets 1, ADULTO MAYOR 4, CHAGAS 5.
TEST_F(ProgramasPrueba, LosProgramasLocalesNoRepitenIdsOficiales) {
    Guardar(QStringLiteral(" ZOONOSIS "), QStringLiteral("ZOO"));
    Guardar(QStringLiteral("ADULTO MAYOR"), QStringLiteral("AM"));
    Guardar(QStringLiteral("CHAGAS"), QStringLiteral("CH"));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    Consulta q = Db().Consultar(QStringLiteral("SELECT PrgId, PrgNom, PrgTip, PrgAct FROM TblProgramas WHERE PrgTip = 1 ORDER BY PrgId"));
    const std::vector<std::pair<int, QString>> esperados = {{1, QStringLiteral("ZOONOSIS")},
                                                            {4, QStringLiteral("ADULTO MAYOR")},
                                                            {5, QStringLiteral("CHAGAS")}};
    for (const auto& [id, nombre] : esperados) {
        ASSERT_TRUE(q.Siguiente());
        EXPECT_EQ(q.Entero(0), id);
        EXPECT_EQ(q.Texto(1), nombre);
        // Column 3 is PrgAct; each new local programme is stored as active (1).
        EXPECT_EQ(q.Entero(3), 1);
    }
    // A count minus the distinct count of zero means no PrgId appears twice.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT PrgId) FROM TblProgramas")).toInt(), 0);
    // The grid lists the local programmes by acronym, ticked as active.
    ASSERT_EQ(Vfx("VfxPrg").Rows(), 4);
    EXPECT_EQ(Vfx("VfxPrg").TextMatrix(1, 2), QStringLiteral("AM"));
    EXPECT_TRUE(CasillaMarcadaEn(Vfx("VfxPrg"), 1, 3));
}

TEST_F(ProgramasPrueba, RepetidosYLimiteSeRechazanEnOrden) {
    // LOCAL holds local id 1 and is inactive; the third case shows that it still blocks its name.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (1, 'LOCAL', 'LO', 1, 0)"));
    CerrarConexion();
    struct Caso {
        const char* nombre;
        const char* siglas;
        const char* mensaje;
    };
    // The expected messages give the check order: empty name, empty acronym, local name, local
    // acronym, official name, official acronym. SALUD ORAL with LO gets the local acronym message,
    // so that check runs before the official name check.
    const std::vector<Caso> casos = {
        {" ", "X", "Registrar el nombre del programa de salud."},
        {"NUEVO", "  ", "Registrar las sglas del programa de salud."},
        {"LOCAL", "LO", "Este programa ya se encuentra registrado."},  // inactive, still taken
        {"SALUD ORAL", "LO", "Estas siglas ya se encuentran registradas."},
        {"SALUD ORAL", "NN", "Este programa ya se encuentra registrado en el menú: Selección > Programas de Salud."},
        {"NUEVO", "MAL", "Estas siglas ya se encuentran registradas en el menú: Selección > Programas de Salud."},
    };
    Pulsar("CmdNuevo");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        Escribir(QString::fromLatin1(c.nombre), QString::fromLatin1(c.siglas));
        dialogos->Limpiar();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    // 24 local programmes still allow a 25th; 25 do not.
    Conexion& db = Db();
    // 23 more local programmes with ids 10 to 32, plus LOCAL, make 24. VEINTICINCO becomes the
    // 25th and is saved. OTRO would be the 26th and is refused before any question.
    for (int i = 0; i < 23; ++i)
        db.Ejecutar(QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?1, ?2, ?3, 1, 1)"),
                    {10 + i, QStringLiteral("P%1").arg(i), QStringLiteral("S%1").arg(i)});
    CerrarConexion();
    Guardar(QStringLiteral("VEINTICINCO"), QStringLiteral("V25"));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    dialogos->Limpiar();
    Pulsar("CmdNuevo");
    Escribir(QStringLiteral("OTRO"), QStringLiteral("OT"));
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(),
              QStringList{QStringLiteral("El Sistema PLUVA no permitirá registrar o seleccionar más de 25 programas de Salud.")});
    EXPECT_EQ(ContarProgramasLocales(Db()), 25);
}

} // namespace
} // namespace pluva::prueba
