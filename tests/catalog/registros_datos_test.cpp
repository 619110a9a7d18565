// Data work of the register dialogs: ids, duplicate tests inside the save, what is written
// and kept, and the similar-records searches.
#include "catalog/registros_diagnosticos.h"
#include "catalog/registros_organizaciones.h"
#include "catalog/registros_pacientes.h"
#include "catalog/registros_personas.h"
#include "core/conexion.h"
#include "support/registros_prueba.h"

namespace pluva::prueba {
namespace {

// ---------------------------------------------------------------- persons

struct FamiliaCaso {
    // The enum value passed to the data functions, with the table and column prefix used to read
    // their writes back.
    FamiliaPersona familia;
    const char* tabla;
    const char* prefijo;
};
const FamiliaCaso Familias[] = {{FamiliaPersona::Prescriptor, "TblPrescriptores", "Psr"},
                                {FamiliaPersona::Representante, "TblRepresentantes", "Rep"},
                                {FamiliaPersona::Dispensador, "TblDispensadores", "Dsr"}};

// Builds a complete valid person in which only names, document and department vary, so duplicate
// cases differ in just those. Profession 1 and position 2 read back as MEDICO and AUXILIAR in the
// load test, and estado 1 is stored as Sts 1.
RegistroPersona Persona(const QString& nombres, const QString& documento, const QString& departamento = QStringLiteral("1")) {
    RegistroPersona p;
    p.nombres = nombres;
    p.paterno = QStringLiteral("PEREZ");
    p.materno = QStringLiteral("LOPEZ");
    p.documento = documento;
    p.departamento = departamento;
    p.celular = QStringLiteral("7000000");
    p.correo = QStringLiteral("a@b.bo");
    p.profesion = 1;
    p.cargo = 2;
    p.estado = 1;
    return p;
}

class PersonasDatos : public RegistrosPrueba {};

// Each family gets a row at id 7 first, so the expected id 8 is the highest plus one, not a row
// count.
TEST_F(PersonasDatos, UnaPersonaNuevaTomaElMayorIdMasUnoYSeEscribeEntera) {
    for (const auto& f : Familias) {
        SCOPED_TRACE(f.tabla);
        const QString t = QString::fromLatin1(f.tabla), p = QString::fromLatin1(f.prefijo);
        Db().Ejecutar(QStringLiteral("INSERT INTO %1 (%2Id, %2Nom, %2Ide, DepCod, %2Act) VALUES (7, 'X', '55', '1', 0)").arg(t, p));
        const int id = GuardarPersona(Db(), f.familia, Persona(QStringLiteral("ANA"), QStringLiteral("123")));
        EXPECT_EQ(id, 8);
        Consulta q = Db().Consultar(QStringLiteral("SELECT %2Nom, %2Ape, %2Apm, %2Ide, DepCod, %2Cel, %2Cor, PrfId, CarId, "
                                                   "%2Sts, %2Act FROM %1 WHERE %2Id = 8").arg(t, p));
        ASSERT_TRUE(q.Siguiente());
        // Every field of Persona reaches its column, and Act is 1 for a new person.
        const QStringList esperado{"ANA", "PEREZ", "LOPEZ", "123", "1", "7000000", "a@b.bo", "1", "2", "1", "1"};
        for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(q.Texto(i), esperado[i]) << i;
        // Saving stamps the administrative last-use value with the test day.
        EXPECT_EQ(UltimoUso(), QStringLiteral("2026-12-14"));
    }
}

// Each family first gets ANA with 123 and ANA with "0", both under department 1. Each case then
// tries one more save under another name.
TEST_F(PersonasDatos, ElDocumentoSeVuelveAProbarDentroDelGuardado) {
    struct Caso {
        const char* documento;
        const char* departamento;
        bool refusado;
    };
    const Caso casos[] = {{"123", "1", true},   // same number, same place of issue
                          {"123", "2", false},  // another place of issue
                          {"0", "1", false},    // "0" stands for none: never tested
                          {"012", "1", false}};
    for (const auto& f : Familias) {
        const QString t = QString::fromLatin1(f.tabla);
        GuardarPersona(Db(), f.familia, Persona(QStringLiteral("ANA"), QStringLiteral("123")));
        GuardarPersona(Db(), f.familia, Persona(QStringLiteral("ANA"), QStringLiteral("0")));
        for (const auto& c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(t, QLatin1String(c.documento), QLatin1String(c.departamento)).toStdString());
            // Row count and last-use are taken before each case, because a refusal must leave both
            // untouched.
            const int antes = Filas(t);
            const QString uso = UltimoUso();
            auto guardar = [&] {
                GuardarPersona(Db(), f.familia,
                               Persona(QStringLiteral("OTRA"), QString::fromLatin1(c.documento), QString::fromLatin1(c.departamento)));
            };
            // A refused save must throw ErrorRegistroDuplicado naming the document; ADD_FAILURE
            // flags a case whose save went through.
            if (c.refusado) {
                try {
                    guardar();
                    ADD_FAILURE() << "no refusal";
                } catch (const ErrorRegistroDuplicado& e) {
                    EXPECT_EQ(e.Cual(), Duplicado::Documento);
                }
                EXPECT_EQ(Filas(t), antes);
                EXPECT_EQ(UltimoUso(), uso);
            } else {
                guardar();
                // Accepted cases do write and stay, so each family's table grows by one per such
                // case.
                EXPECT_EQ(Filas(t), antes + 1);
            }
        }
    }
}

TEST_F(PersonasDatos, ModificarReactivaYPruebaSoloUnDocumentoCambiado) {
    const auto f = FamiliaPersona::Prescriptor;
    // a holds 123; b holds 456 and is then made inactive.
    const int a = GuardarPersona(Db(), f, Persona(QStringLiteral("ANA"), QStringLiteral("123")));
    const int b = GuardarPersona(Db(), f, Persona(QStringLiteral("BETO"), QStringLiteral("456")));
    Db().Ejecutar(QStringLiteral("UPDATE TblPrescriptores SET PsrAct = 0 WHERE PsrId = ?1"), {b});

    RegistroPersona p = Persona(QStringLiteral("BETO"), QStringLiteral("123"));
    p.id = b;
    // b's loaded number is 456 and the new one is 123, so the changed number is tested. It
    // collides with a, and nothing is written.
    EXPECT_THROW(ModificarPersona(Db(), f, p, QStringLiteral("456")), ErrorRegistroDuplicado);
    EXPECT_EQ(Valor(QStringLiteral("SELECT PsrIde FROM TblPrescriptores WHERE PsrId = ?1"), {b}).toString(),
              QStringLiteral("456"));

    // Keeping the loaded number is not tested, even under a place of issue where another
    // person has it.
    Db().Ejecutar(QStringLiteral("UPDATE TblPrescriptores SET PsrIde = '456', DepCod = '2' WHERE PsrId = ?1"), {a});
    // a now holds 456 under department 2, the same pair b is saved with. Because 456 equals the
    // loaded number it is not tested, and the save succeeds.
    p = Persona(QStringLiteral("ROBERTO"), QStringLiteral("456"), QStringLiteral("2"));
    p.id = b;
    ModificarPersona(Db(), f, p, QStringLiteral("456"));
    Consulta q = Db().Consultar(QStringLiteral("SELECT PsrNom, DepCod, PsrAct FROM TblPrescriptores WHERE PsrId = ?1"), {b});
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), QStringLiteral("ROBERTO"));
    EXPECT_EQ(q.Texto(1), QStringLiteral("2"));
    EXPECT_EQ(q.Entero(2), 1);  // active again

    p.id = 99;  // a row that no longer exists is an error, never "saved"
    EXPECT_THROW(ModificarPersona(Db(), f, p, QStringLiteral("456")), ErrorBaseDatos);
}

TEST_F(PersonasDatos, CargarLeeLosTextosDeLasListas) {
    const auto f = FamiliaPersona::Representante;
    // Department 3 reads back as SC.
    const int id = GuardarPersona(Db(), f, Persona(QStringLiteral("ANA"), QStringLiteral("123"), QStringLiteral("3")));
    const auto c = CargarPersona(Db(), f, id);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->expedido, QStringLiteral("SC"));
    EXPECT_EQ(c->nombreProfesion, QStringLiteral("MEDICO"));
    EXPECT_EQ(c->nombreCargo, QStringLiteral("AUXILIAR"));
    EXPECT_EQ(c->registro.documento, QStringLiteral("123"));
    EXPECT_EQ(c->registro.estado, 1);
    // A position that no longer exists loads as none chosen; the rest still loads.
    Db().Ejecutar(QStringLiteral("DELETE FROM TblCargos WHERE CarId = 2"));
    // Reloaded after the delete: the person is still found even though the position join has
    // nothing to match.
    const auto sinCargo = CargarPersona(Db(), f, id);
    ASSERT_TRUE(sinCargo.has_value());
    EXPECT_EQ(sinCargo->nombreCargo, QString());
    EXPECT_EQ(sinCargo->expedido, QStringLiteral("SC"));
    // An id with no row gives an empty optional rather than a throw.
    EXPECT_FALSE(CargarPersona(Db(), f, 500).has_value());
}

TEST_F(PersonasDatos, LaBusquedaDeSimilaresSigueElCampoQueCambio) {
    const auto f = FamiliaPersona::Dispensador;
    // ANA MARIA PEREZ LOPEZ with 1234 stays active, and ALBERTO PAREDES SOLIZ with 9876 is made
    // inactive below.
    GuardarPersona(Db(), f, Persona(QStringLiteral("ANA MARIA"), QStringLiteral("1234")));
    RegistroPersona otra = Persona(QStringLiteral("ALBERTO"), QStringLiteral("9876"));
    otra.paterno = QStringLiteral("PAREDES");
    otra.materno = QStringLiteral("SOLIZ");
    const int inactiva = GuardarPersona(Db(), f, otra);
    Db().Ejecutar(QStringLiteral("UPDATE TblDispensadores SET DsrAct = 0 WHERE DsrId = ?1"), {inactiva});

    // One search record is reused, and each case overwrites all four of its fields.
    RegistroPersona e;
    struct Caso {
        CampoSimilar campo;
        const char* nombres;
        const char* paterno;
        const char* materno;
        const char* documento;
        QStringList filas;
    };
    // Each search uses only the field named by campo and matches it as a prefix. With campo
    // Materno and materno "LO", the names AXEL and paternal POZO match nobody, yet LOPEZ still
    // lists ANA MARIA. Rows read "names, paternal maternal, document".
    const Caso casos[] = {
        {CampoSimilar::Nombres, "ANA", "", "", "", {"ANA MARIA, PEREZ LOPEZ, 1234"}},
        {CampoSimilar::Nombres, "A%", "", "", "", {}},  // a typed sign is taken literally
        {CampoSimilar::Paterno, "AXEL", "PA", "", "", {"ALBERTO, PAREDES SOLIZ, 9876"}},  // inactive listed too
        {CampoSimilar::Materno, "AXEL", "POZO", "LO", "", {"ANA MARIA, PEREZ LOPEZ, 1234"}},
        {CampoSimilar::Documento, "", "", "", "98", {"ALBERTO, PAREDES SOLIZ, 9876"}},
        {CampoSimilar::Documento, "", "", "", "0123", {}},  // a leading "0" searches nothing
    };
    for (const auto& c : casos) {
        e.nombres = QString::fromLatin1(c.nombres);
        e.paterno = QString::fromLatin1(c.paterno);
        e.materno = QString::fromLatin1(c.materno);
        e.documento = QString::fromLatin1(c.documento);
        EXPECT_EQ(BuscarPersonasSimilares(Db(), f, c.campo, e), c.filas) << c.nombres << c.documento;
    }
    // An empty box lists the first rows of the table, at most 20 (the fixed row 0 among them).
    for (int i = 0; i < 25; ++i) GuardarPersona(Db(), f, Persona(QStringLiteral("P%1").arg(i), QString::number(5000 + i)));
    // An empty names box matches every row, so only the cap limits the list.
    e.nombres.clear();
    const QStringList todas = BuscarPersonasSimilares(Db(), f, CampoSimilar::Nombres, e);
    EXPECT_EQ(todas.size(), MaximoSimilares);
}

// ---------------------------------------------------------------- organisations

RegistroOrganizacion Organizacion(const QString& nombre) {
    return {0, nombre, QStringLiteral("CALLE 1"), QStringLiteral("222"), QStringLiteral("0"), QStringLiteral("x@y.bo"), 1};
}

class OrganizacionesDatos : public RegistrosPrueba {
protected:
    // Writes a provider of type 2, the official list's type. Providers saved by
    // GuardarOrganizacion read back as type 1.
    void Oficial(int id, const QString& nombre) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblProveedores (ProId, ProNom, ProSts, ProAct, ProTip) VALUES (?1, ?2, 1, 1, 2)"),
                      {id, nombre});
    }
};

TEST_F(OrganizacionesDatos, UnProveedorLocalNuncaTomaElIdDeUnOficial) {
    // The official list already holds ids 1 to 3 and 5.
    for (int id : {1, 2, 3, 5}) Oficial(id, QStringLiteral("OFICIAL %1").arg(id));
    const auto f = FamiliaOrganizacion::Proveedor;
    // A gets 4, the first id the officials leave free; B skips the official 5 and gets 6; C gets
    // 7.
    EXPECT_EQ(GuardarOrganizacion(Db(), f, Organizacion(QStringLiteral("LOCAL A"))), 4);
    EXPECT_EQ(GuardarOrganizacion(Db(), f, Organizacion(QStringLiteral("LOCAL B"))), 6);  // 5 is official
    EXPECT_EQ(GuardarOrganizacion(Db(), f, Organizacion(QStringLiteral("LOCAL C"))), 7);
    // Three local active providers were written, and no id appears twice across official and local
    // rows.
    EXPECT_EQ(Filas(QStringLiteral("TblProveedores"), QStringLiteral("ProTip = 1 AND ProAct = 1")), 3);
    EXPECT_EQ(Filas(QStringLiteral("(SELECT ProId FROM TblProveedores GROUP BY ProId HAVING COUNT(*) > 1)")), 0);
    // Without official providers the first local one is 1; receivers are simply highest + 1.
    Db().Ejecutar(QStringLiteral("DELETE FROM TblProveedores WHERE ProId > 0"));
    // After every provider above 0 is deleted, the next provider id is 1.
    EXPECT_EQ(NuevoIdOrganizacion(Db(), f), 1);
    Db().Ejecutar(QStringLiteral("INSERT INTO TblReceptores (RecId, RecNom) VALUES (9, 'R')"));
    // Receivers have no official rows: with 9 the highest, a new one gets 10.
    EXPECT_EQ(GuardarOrganizacion(Db(), FamiliaOrganizacion::Receptor, Organizacion(QStringLiteral("NUEVO"))), 10);
}

TEST_F(OrganizacionesDatos, UnNombreRegistradoSeRefusaSinImportarMayusculas) {
    Oficial(1, QStringLiteral("Distribuidora Oficial"));
    struct Caso {
        FamiliaOrganizacion familia;
        const char* tabla;
        const char* nombre;
    };
    // Each name already exists: "SIN RECEPTOR" and "SIN PROVEEDOR" as each table's fixed row, and
    // DISTRIBUIDORA OFICIAL as the official provider stored in mixed case.
    const Caso casos[] = {{FamiliaOrganizacion::Receptor, "TblReceptores", "SIN RECEPTOR"},   // the fixed "none" row
                          {FamiliaOrganizacion::Proveedor, "TblProveedores", "SIN PROVEEDOR"},
                          {FamiliaOrganizacion::Proveedor, "TblProveedores", "DISTRIBUIDORA OFICIAL"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString t = QString::fromLatin1(c.tabla);
        const int antes = Filas(t);
        // Each save must throw ErrorRegistroDuplicado naming the name, and the table keeps its row
        // count.
        try {
            GuardarOrganizacion(Db(), c.familia, Organizacion(QString::fromLatin1(c.nombre)));
            ADD_FAILURE() << "no refusal";
        } catch (const ErrorRegistroDuplicado& e) {
            EXPECT_EQ(e.Cual(), Duplicado::Nombre);
        }
        EXPECT_EQ(Filas(t), antes);
    }
    // An inactive receiver's name counts too.
    const int id = GuardarOrganizacion(Db(), FamiliaOrganizacion::Receptor, Organizacion(QStringLiteral("CENTRO")));
    // Making the receiver inactive does not free its name.
    Db().Ejecutar(QStringLiteral("UPDATE TblReceptores SET RecAct = 0 WHERE RecId = ?1"), {id});
    // The name test ignores case ("centro" finds CENTRO) but is not a prefix test ("CENTR" finds
    // nothing).
    EXPECT_TRUE(ExisteNombreOrganizacion(Db(), FamiliaOrganizacion::Receptor, QStringLiteral("centro")));
    EXPECT_FALSE(ExisteNombreOrganizacion(Db(), FamiliaOrganizacion::Receptor, QStringLiteral("CENTR")));
}

TEST_F(OrganizacionesDatos, ModificarReactivaYConservaElTipoDelProveedor) {
    const auto f = FamiliaOrganizacion::Proveedor;
    // a is ALFA and b is BETA; b is then made inactive.
    const int a = GuardarOrganizacion(Db(), f, Organizacion(QStringLiteral("ALFA")));
    const int b = GuardarOrganizacion(Db(), f, Organizacion(QStringLiteral("BETA")));
    Db().Ejecutar(QStringLiteral("UPDATE TblProveedores SET ProAct = 0 WHERE ProId = ?1"), {b});
    RegistroOrganizacion r = Organizacion(QStringLiteral("ALFA"));
    r.id = b;
    // Renaming b to ALFA moves away from its loaded BETA, so the name is tested and collides with
    // a.
    EXPECT_THROW(ModificarOrganizacion(Db(), f, r, QStringLiteral("BETA")), ErrorRegistroDuplicado);
    r.nombre = QStringLiteral("BETA");  // the loaded name is not tested
    r.direccion = QStringLiteral("AVENIDA 2");
    r.estado = 0;
    // Keeping BETA passes, and the new address and estado 0 are written.
    ModificarOrganizacion(Db(), f, r, QStringLiteral("BETA"));
    Consulta q = Db().Consultar(QStringLiteral("SELECT ProNom, ProDir, ProSts, ProAct, ProTip FROM TblProveedores WHERE ProId = ?1"), {b});
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), QStringLiteral("BETA"));
    EXPECT_EQ(q.Texto(1), QStringLiteral("AVENIDA 2"));
    // estado 0 goes to ProSts, while ProAct returns to 1 and ProTip stays at the local type 1.
    EXPECT_EQ(q.Entero(2), 0);
    EXPECT_EQ(q.Entero(3), 1);
    EXPECT_EQ(q.Entero(4), 1);
    EXPECT_NE(a, b);
    // Loading reads the stored address back.
    const auto cargado = CargarOrganizacion(Db(), f, b);
    ASSERT_TRUE(cargado.has_value());
    EXPECT_EQ(cargado->direccion, QStringLiteral("AVENIDA 2"));
}

TEST_F(OrganizacionesDatos, LosSimilaresListanNombresQueEmpiezanIgual) {
    const auto f = FamiliaOrganizacion::Receptor;
    GuardarOrganizacion(Db(), f, Organizacion(QStringLiteral("HOSPITAL NORTE")));
    GuardarOrganizacion(Db(), f, Organizacion(QStringLiteral("HOSPITAL SUR")));
    // The percent sign is stored as text, to show that searches take it literally.
    GuardarOrganizacion(Db(), f, Organizacion(QStringLiteral("POSTA 10%")));
    // Prefix match: "HOSP" lists both hospitals and not the posta.
    EXPECT_EQ(BuscarOrganizacionesSimilares(Db(), f, QStringLiteral("HOSP")),
              (QStringList{QStringLiteral("HOSPITAL NORTE"), QStringLiteral("HOSPITAL SUR")}));
    EXPECT_EQ(BuscarOrganizacionesSimilares(Db(), f, QStringLiteral("POSTA 10%")), QStringList{QStringLiteral("POSTA 10%")});
    // "%" alone matches no name, so the sign is not a wildcard.
    EXPECT_TRUE(BuscarOrganizacionesSimilares(Db(), f, QStringLiteral("%")).isEmpty());
    // An empty text lists every receiver: the three saved plus the fixed "none" row.
    EXPECT_EQ(BuscarOrganizacionesSimilares(Db(), f, QString()).size(), 4);  // the "none" row too
}

// ---------------------------------------------------------------- diagnoses

RegistroDiagnostico Diagnostico(const QString& codigo, const QString& nombre, int fuente = 2, int programa = 1) {
    // Defaults are cost "12.5", source 2 and programme 1, the pair the duplicate and similar tests
    // rely on.
    RegistroDiagnostico r;
    r.codigo = codigo;
    r.nombre = nombre;
    r.costo = QStringLiteral("12.5");
    r.fuente = fuente;
    r.programa = programa;
    return r;
}

class DiagnosticosDatos : public RegistrosPrueba {};

TEST_F(DiagnosticosDatos, UnDiagnosticoNuevoTomaFuenteYProgramaYSeEscribeActivo) {
    const int id = GuardarDiagnostico(Db(), Diagnostico(QStringLiteral("A01"), QStringLiteral("FIEBRE")));
    // The first diagnosis in an empty table gets id 1.
    EXPECT_EQ(id, 1);
    Consulta q = Db().Consultar(QStringLiteral("SELECT DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct "
                                               "FROM TblDiagnosticos WHERE DiaId = 1"));
    ASSERT_TRUE(q.Siguiente());
    // DiaCla 0 and DiaTip 1 for a diagnosis made here. FinId and PrgId come from the record, and
    // DiaAct is 1.
    const QStringList esperado{"A01", "FIEBRE", "12.5", "0", "1", "2", "1", "1"};
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(q.Texto(i), esperado[i]) << i;
}

TEST_F(DiagnosticosDatos, CodigoYNombreLibresEntreLosActivosDeLaFuenteYPrograma) {
    GuardarDiagnostico(Db(), Diagnostico(QStringLiteral("A01"), QStringLiteral("FIEBRE")));
    // A01 FIEBRE stays active and B02 TOS is made inactive, both under source 2 and programme 1.
    const int inactivo = GuardarDiagnostico(Db(), Diagnostico(QStringLiteral("B02"), QStringLiteral("TOS")));
    Db().Ejecutar(QStringLiteral("UPDATE TblDiagnosticos SET DiaAct = 0 WHERE DiaId = ?1"), {inactivo});
    struct Caso {
        const char* codigo;
        const char* nombre;
        int fuente, programa;
        bool refusado;
        Duplicado cual;
    };
    // Cases run in order, and accepted ones stay: the fifth adds A01 FIEBRE under 1/0, and the
    // sixth adds B02 TOS under 2/1.
    const Caso casos[] = {
        {"A01", "OTRA", 2, 1, true, Duplicado::Codigo},
        {"a01", "OTRA", 2, 1, true, Duplicado::Codigo},
        {"A01", "FIEBRE", 2, 1, true, Duplicado::Codigo},  // the code is tested first
        {"C03", "FIEBRE", 2, 1, true, Duplicado::Nombre},
        {"A01", "FIEBRE", 1, 0, false, {}},               // another source and programme
        {"B02", "TOS", 2, 1, false, {}},                  // held only by an inactive diagnosis
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.nombre + " " + std::to_string(c.fuente));
        const int antes = Filas(QStringLiteral("TblDiagnosticos"));
        // A save either throws, checked as a refusal of the expected kind with no row added, or
        // adds exactly one row.
        try {
            GuardarDiagnostico(Db(), Diagnostico(QString::fromLatin1(c.codigo), QString::fromLatin1(c.nombre), c.fuente, c.programa));
            EXPECT_FALSE(c.refusado);
            EXPECT_EQ(Filas(QStringLiteral("TblDiagnosticos")), antes + 1);
        } catch (const ErrorRegistroDuplicado& e) {
            EXPECT_TRUE(c.refusado);
            EXPECT_EQ(e.Cual(), c.cual);
            EXPECT_EQ(Filas(QStringLiteral("TblDiagnosticos")), antes);
        }
    }
}

TEST_F(DiagnosticosDatos, ModificarEscribeSoloCodigoNombreYCosto) {
    // a is A01 FIEBRE; b is B02 TOS, made inactive with DiaCla 1.
    const int a = GuardarDiagnostico(Db(), Diagnostico(QStringLiteral("A01"), QStringLiteral("FIEBRE")));
    const int b = GuardarDiagnostico(Db(), Diagnostico(QStringLiteral("B02"), QStringLiteral("TOS")));
    Db().Ejecutar(QStringLiteral("UPDATE TblDiagnosticos SET DiaAct = 0, DiaCla = 1 WHERE DiaId = ?1"), {b});
    // The loaded record is the baseline that code and name are compared with, so only what changed
    // is tested.
    const RegistroDiagnostico cargado = *CargarDiagnostico(Db(), b);

    RegistroDiagnostico r = cargado;
    r.codigo = QStringLiteral("A01");
    // Code A01 differs from the loaded B02 and is held by the active a under 2/1.
    EXPECT_THROW(ModificarDiagnostico(Db(), r, cargado, 2, 1), ErrorRegistroDuplicado);
    r.codigo = QStringLiteral("B02");  // unchanged code and name test nothing
    r.costo = QStringLiteral("3.25");
    ModificarDiagnostico(Db(), r, cargado, 2, 1);
    Consulta q = Db().Consultar(QStringLiteral("SELECT DiaCos, DiaAct, DiaCla, FinId, PrgId FROM TblDiagnosticos WHERE DiaId = ?1"), {b});
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), QStringLiteral("3.25"));
    EXPECT_EQ(q.Entero(1), 0);  // still inactive
    // DiaCla, FinId and PrgId keep their stored values.
    EXPECT_EQ(q.Entero(2), 1);
    EXPECT_EQ(q.Entero(3), 2);
    EXPECT_EQ(q.Entero(4), 1);

    // A diagnosis copied from the official list keeps its code and name.
    Db().Ejecutar(QStringLiteral("UPDATE TblDiagnosticos SET DiaTip = 2 WHERE DiaId = ?1"), {a});
    // a is marked type 2 and reloaded, so the baseline carries that type.
    const RegistroDiagnostico oficial = *CargarDiagnostico(Db(), a);
    r = oficial;
    r.codigo = QStringLiteral("Z99");
    r.nombre = QStringLiteral("OTRO");
    r.costo = QStringLiteral("7");
    // For this type only the cost is written; code Z99 and name OTRO are dropped.
    ModificarDiagnostico(Db(), r, oficial, 2, 1);
    q = Db().Consultar(QStringLiteral("SELECT DiaCod, DiaNom, DiaCos FROM TblDiagnosticos WHERE DiaId = ?1"), {a});
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), QStringLiteral("A01"));
    EXPECT_EQ(q.Texto(1), QStringLiteral("FIEBRE"));
    EXPECT_EQ(q.Texto(2), QStringLiteral("7"));
}

TEST_F(DiagnosticosDatos, LosSimilaresSonDeLaFuenteYProgramaDelSelector) {
    // FIEBRE and FRACTURA are under source 2 and programme 1, and FIEBRE ALTA is under 1/0.
    GuardarDiagnostico(Db(), Diagnostico(QStringLiteral("A01"), QStringLiteral("FIEBRE")));
    GuardarDiagnostico(Db(), Diagnostico(QStringLiteral("A02"), QStringLiteral("FRACTURA")));
    GuardarDiagnostico(Db(), Diagnostico(QStringLiteral("A03"), QStringLiteral("FIEBRE ALTA"), 1, 0));
    // true searches by code prefix: A0 lists A01 and A02 but not A03, which belongs to another
    // source and programme. Rows are name, code, a further field, then the cost.
    EXPECT_EQ(BuscarDiagnosticosSimilares(Db(), true, QStringLiteral("A0"), QString(), 2, 1),
              (QStringList{QStringLiteral("FIEBRE, A01, P PR1, 12.5"), QStringLiteral("FRACTURA, A02, P PR1, 12.5")}));
    // false searches by name and ignores the code AX. FIEBRE ALTA is left out because it is under
    // 1/0.
    EXPECT_EQ(BuscarDiagnosticosSimilares(Db(), false, QStringLiteral("AX"), QStringLiteral("FI"), 2, 1),
              QStringList{QStringLiteral("FIEBRE, A01, P PR1, 12.5")});
    // "0A" begins no stored code, so nothing is listed.
    EXPECT_TRUE(BuscarDiagnosticosSimilares(Db(), true, QStringLiteral("0A"), QString(), 2, 1).isEmpty());
    // Under 1/0, only FIEBRE ALTA begins with FIEBRE.
    EXPECT_EQ(BuscarDiagnosticosSimilares(Db(), false, QStringLiteral("A"), QStringLiteral("FIEBRE"), 1, 0).size(), 1);
}

// ---------------------------------------------------------------- patients

RegistroPaciente Paciente(const QString& nombres, const QString& documento, const QString& otro = QStringLiteral("0")) {
    RegistroPaciente p;
    p.nombres = nombres;
    p.paterno = QStringLiteral("ROJAS");
    p.materno = QStringLiteral("VACA");
    p.documento = documento;
    p.departamento = QStringLiteral("1");
    p.sexo = QStringLiteral("F");
    p.nacimiento = QDate(1990, 3, 5);
    p.domicilio = QStringLiteral("0");
    p.otroRegistro = otro;
    // Derived from the same birth date and names: NORA ROJAS VACA gives 050390NRV.
    p.afiliacion = GenerarCodigoAfiliacion(p.nacimiento, p.nombres, p.paterno, p.materno);
    p.estado = 1;
    return p;
}

class PacientesDatos : public RegistrosPrueba {};

TEST_F(PacientesDatos, ElCodigoDeAfiliacionSaleDeLaFechaYLasIniciales) {
    // Day, month and two-digit year (05, 03, 90), then the first letter of the names and of each
    // surname: N, A, B.
    EXPECT_EQ(GenerarCodigoAfiliacion(QDate(1990, 3, 5), QStringLiteral("NORA"), QStringLiteral("ARCE"), QStringLiteral("BALDA")),
              QStringLiteral("050390NAB"));
    // The empty paternal surname adds no letter, so the code ends with only two, and Ñ is kept as
    // it is.
    EXPECT_EQ(GenerarCodigoAfiliacion(QDate(2001, 12, 31), QStringLiteral("ÑATO"), QString(), QStringLiteral("Z")),
              QStringLiteral("311201ÑZ"));
}

TEST_F(PacientesDatos, UnPacienteNuevoSeRegistraHoyYModificarloConservaLaFecha) {
    const int id = GuardarPaciente(Db(), Paciente(QStringLiteral("NORA"), QStringLiteral("123")));
    // The first patient in the table gets id 1.
    EXPECT_EQ(id, 1);
    Consulta q = Db().Consultar(QStringLiteral("SELECT PacAfi, PacOtr, PacNom, PacSex, PacIde, DepCod, PacDom, PacFch, PacReg, "
                                               "PacCom, Nidex, CodMuOr, CodEsOr, CodEnt, PacNac, PacSts, PacAct, PacCla "
                                               "FROM TblPacientes WHERE PacId = 1"));
    ASSERT_TRUE(q.Siguiente());
    // PacReg is the test day. The columns the record does not fill (PacCom, Nidex, CodMuOr,
    // CodEsOr, CodEnt, PacNac) are 0, with PacSts 1, PacAct 1 and PacCla 0.
    const QStringList esperado{"050390NRV", "0", "NORA", "F", "123", "1", "0", "1990-03-05", "2026-12-14",
                               "0", "0", "0", "0", "0", "0", "1", "1", "0"};
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(q.Texto(i), esperado[i]) << i;

    // Written elsewhere (the external list's copy): kept by a modification.
    Db().Ejecutar(QStringLiteral("UPDATE TblPacientes SET PacCom = 'C', Nidex = 4, PacAct = 0, PacCla = 1 WHERE PacId = 1"));
    // Moves the clock, so the kept registration date differs from the modification day.
    reloj->Fijar(QDate(2027, 1, 20));
    RegistroPaciente p = Paciente(QStringLiteral("NORMA"), QStringLiteral("123"));
    p.id = 1;
    p.sexo = QStringLiteral("M");
    // Document 123 and other code "0" are passed as the loaded values, so neither is tested again.
    ModificarPaciente(Db(), p, QStringLiteral("123"), QStringLiteral("0"));
    q = Db().Consultar(QStringLiteral("SELECT PacNom, PacSex, PacReg, PacCom, Nidex, PacAct, PacCla FROM TblPacientes WHERE PacId = 1"));
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), QStringLiteral("NORMA"));
    EXPECT_EQ(q.Texto(1), QStringLiteral("M"));
    EXPECT_EQ(q.Texto(2), QStringLiteral("2026-12-14"));  // the registration date stays
    EXPECT_EQ(q.Texto(3), QStringLiteral("C"));
    EXPECT_EQ(q.Entero(4), 4);
    // PacAct returns to 1 and PacCla to 0, while PacCom and Nidex keep their outside values.
    EXPECT_EQ(q.Entero(5), 1);
    EXPECT_EQ(q.Entero(6), 0);
    // The last-use stamp follows the clock to the modification day.
    EXPECT_EQ(UltimoUso(), QStringLiteral("2027-01-20"));
}

TEST_F(PacientesDatos, DocumentoYOtroRegistroSeVuelvenAProbarDentroDelGuardado) {
    // NORA holds document 123 and code HC-1.
    GuardarPaciente(Db(), Paciente(QStringLiteral("NORA"), QStringLiteral("123"), QStringLiteral("HC-1")));
    struct Caso {
        const char* documento;
        const char* otro;
        bool refusado;
        Duplicado cual;
    };
    // The document is tested before the other code, so 123 with HC-1 reports Documento. The code
    // test ignores case, "0" in both is never tested, and accepted cases stay in the table.
    const Caso casos[] = {{"123", "0", true, Duplicado::Documento},
                          {"123", "HC-1", true, Duplicado::Documento},
                          {"0", "HC-1", true, Duplicado::OtroRegistro},
                          {"0", "hc-1", true, Duplicado::OtroRegistro},
                          {"0", "0", false, {}},
                          {"124", "HC-2", false, {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.documento) + " " + c.otro);
        const int antes = Filas(QStringLiteral("TblPacientes"));
        try {
            GuardarPaciente(Db(), Paciente(QStringLiteral("OTRO"), QString::fromLatin1(c.documento), QString::fromLatin1(c.otro)));
            EXPECT_FALSE(c.refusado);
        } catch (const ErrorRegistroDuplicado& e) {
            EXPECT_TRUE(c.refusado);
            EXPECT_EQ(e.Cual(), c.cual);
            EXPECT_EQ(Filas(QStringLiteral("TblPacientes")), antes);
        }
    }
    // A modification keeping its loaded number and code is not tested.
    RegistroPaciente p = Paciente(QStringLiteral("NORA"), QStringLiteral("123"), QStringLiteral("HC-1"));
    p.id = 1;
    // Keeping 123 and HC-1 as loaded tests nothing, so no duplicate is raised.
    EXPECT_NO_THROW(ModificarPaciente(Db(), p, QStringLiteral("123"), QStringLiteral("HC-1")));
    p.id = 2;  // the patient "124" / "HC-2" takes patient 1's number
    // With 124 and HC-2 given as loaded, the record's 123 counts as a change; it is tested and
    // found on patient 1.
    EXPECT_THROW(ModificarPaciente(Db(), p, QStringLiteral("124"), QStringLiteral("HC-2")), ErrorRegistroDuplicado);
}

TEST_F(PacientesDatos, LosSimilaresLlevanElIdYSiEstaActivo) {
    const int a = GuardarPaciente(Db(), Paciente(QStringLiteral("NORA"), QStringLiteral("555"), QStringLiteral("HC-9")));
    const int b = GuardarPaciente(Db(), Paciente(QStringLiteral("NOEMI"), QStringLiteral("556")));
    // NORA (a) is made inactive.
    Db().Ejecutar(QStringLiteral("UPDATE TblPacientes SET PacAct = 0 WHERE PacId = ?1"), {a});
    RegistroPaciente e;
    e.nombres = QStringLiteral("NO");
    const auto filas = BuscarPacientesSimilares(Db(), CampoSimilar::Nombres, e);
    // Both names begin with "NO", and the inactive one is listed too, with its id and flag.
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].id, a);
    EXPECT_FALSE(filas[0].activo);
    // apellidos joins both surnames with a space.
    EXPECT_EQ(filas[0].apellidos, QStringLiteral("ROJAS VACA"));
    EXPECT_EQ(filas[0].otroRegistro, QStringLiteral("HC-9"));
    EXPECT_EQ(filas[1].id, b);
    EXPECT_TRUE(filas[1].activo);
    // PacienteActivo reads the same flag for a single id.
    EXPECT_FALSE(PacienteActivo(Db(), a));
    EXPECT_TRUE(PacienteActivo(Db(), b));
    e.documento = QStringLiteral("55");
    // "55" begins both 555 and 556.
    EXPECT_EQ(BuscarPacientesSimilares(Db(), CampoSimilar::Documento, e).size(), 2u);
    e.documento = QStringLiteral("055");
    // A number with a leading zero searches nothing.
    EXPECT_TRUE(BuscarPacientesSimilares(Db(), CampoSimilar::Documento, e).empty());
    e.paterno = QStringLiteral("RO");
    e.materno = QStringLiteral("VA");
    // "VA" begins VACA, the maternal surname of both patients.
    EXPECT_EQ(BuscarPacientesSimilares(Db(), CampoSimilar::Materno, e).size(), 2u);
}

} // namespace
} // namespace pluva::prueba
