// The party pickers' lists: the filters of each window key, the searches, the one-record
// read of a saved record and the inactivation.
#include "catalog/lista_partes.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "support/base_prueba.h"
#include "support/catalogo_prueba.h"

namespace pluva::prueba {
namespace {

// Checks the list queries for the five party kinds (prescribers, dispensers, representatives,
// receivers and providers): the rows and order each window key admits, the cells of a row, the
// searchable columns, the unfiltered one-record read and inactivation. SetUp gives each person
// table the same four people (ANA, LUIS, inactive EVA and SIN, whose department is missing), adds
// receivers and providers with active and kind flags, and links users to dispensers. Ids reduces a
// listing to its first column, so most cases compare only ids in order.
class ListaPartesPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        Conexion& db = Db();
        InsertarReferenciasPersonas(db);
        // The same ids and names go into each person table, so one set of expected ids serves
        // prescribers, dispensers and representatives.
        for (const QString& p : {QStringLiteral("Psr"), QStringLiteral("Dsr"), QStringLiteral("Rep")}) {
            InsertarPersona(db, p, 1, QStringLiteral("ANA"), QStringLiteral("ROJAS"), QStringLiteral("PAZ"),
                            QStringLiteral("123"), QStringLiteral("1"), 1);
            InsertarPersona(db, p, 2, QStringLiteral("LUIS"), QStringLiteral("ARCE"), QStringLiteral("VERA"),
                            QStringLiteral("456"), QStringLiteral("2"), 2);
            InsertarPersona(db, p, 3, QStringLiteral("EVA"), QStringLiteral("MOLINA"), QStringLiteral("SOSA"),
                            QStringLiteral("789"), QStringLiteral("1"), 1, 0);  // inactive
            InsertarPersona(db, p, 4, QStringLiteral("SIN"), QStringLiteral("DEPARTAMENTO"), QStringLiteral("X"),
                            QStringLiteral("1"), QStringLiteral("9"), 1);  // department missing
        }
        InsertarEntidad(db, QStringLiteral("Rec"), 1, QStringLiteral("HOSPITAL"), QStringLiteral("AV. 1"),
                        QStringLiteral("222"), QStringLiteral("h@x"));
        InsertarEntidad(db, QStringLiteral("Rec"), 2, QStringLiteral("BAJA"), QStringLiteral("C. 2"),
                        QStringLiteral("333"), QStringLiteral("b@x"), 0);
        // Providers differ by their last argument: LOCAL and ANTIGUO pass 1 and OFICIAL passes 2.
        // Going by the lists below, that argument separates local from official providers.
        InsertarEntidad(db, QStringLiteral("Pro"), 1, QStringLiteral("LOCAL"), QStringLiteral("C. 3"),
                        QStringLiteral("444"), QStringLiteral("l@x"), 1, 1);
        InsertarEntidad(db, QStringLiteral("Pro"), 2, QStringLiteral("OFICIAL"), QStringLiteral("C. 4"),
                        QStringLiteral("555"), QStringLiteral("o@x"), 1, 2);
        InsertarEntidad(db, QStringLiteral("Pro"), 3, QStringLiteral("ANTIGUO"), QStringLiteral("C. 5"),
                        QStringLiteral("666"), QStringLiteral("a@x"), 0, 1);
        // Users 1 and 2 both point at dispenser 2; user 3 at the inactive dispenser 3.
        db.EjecutarScript(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, DsrId) VALUES "
                                         "(1, 'A', 2), (2, 'B', 2), (3, 'C', 3);"));
    }
    QStringList Ids(TipoParte tipo, const char* ventana, const BusquedaLista& b = {}) {
        return Columna(ListarPartes(Db(), tipo, QString::fromLatin1(ventana), b), 0);
    }
};

TEST_F(ListaPartesPrueba, CadaClaveListaLosSuyos) {
    const struct {
        TipoParte tipo;
        const char* ventana;
        QStringList ids;  // by surnames (people) or name (receivers, providers)
    } casos[] = {
        {TipoParte::Prescriptor, "UsoRrs", {"2", "1"}},
        {TipoParte::Prescriptor, "DisDesRrp", {"2", "1"}},
        {TipoParte::Prescriptor, "UsoRrv", {"2", "0", "1"}},  // "Sin Prescriptor Definido" may be named
        {TipoParte::Prescriptor, "AdmModRre", {"2", "0", "1"}},
        {TipoParte::Prescriptor, "AdmModPsr", {"2", "3", "1"}},
        {TipoParte::Prescriptor, "OtraClave", {"2", "3", "0", "1"}},
        {TipoParte::Dispensador, "UsoRrp", {"2", "1"}},
        {TipoParte::Dispensador, "DisDesRrv", {"2", "0", "1"}},
        {TipoParte::Dispensador, "AdmModDsr", {"2", "3", "1"}},
        {TipoParte::Dispensador, "AdmHerSal", {"2", "2", "3"}},  // users' dispensers, once per user
        {TipoParte::Representante, "AlmEnt", {"2", "1"}},
        {TipoParte::Representante, "AdmModPreTra", {"2", "1"}},
        {TipoParte::Representante, "AdmHerSal", {"2", "1"}},
        {TipoParte::Representante, "AdmModRep", {"2", "3", "1"}},
        {TipoParte::Receptor, "AlmNeg", {"1", "0"}},
        {TipoParte::Receptor, "DisDesNeg", {"1", "0"}},
        {TipoParte::Receptor, "AdmModRec", {"2", "1"}},
        {TipoParte::Proveedor, "AlmEnt", {"2", "1"}},  // official first
        {TipoParte::Proveedor, "AlmPos", {"2", "1", "0"}},
        {TipoParte::Proveedor, "AdmModPro", {"3", "1"}},  // local only, inactive included
    };
    // People come ordered by surnames (ARCE, MOLINA, ROJAS) and entities by name. AdmHerSal lists
    // a dispenser once per user pointing at it, including the inactive dispenser 3, and leaves out
    // dispenser 1, which has no user.
    for (const auto& c : casos) EXPECT_EQ(Ids(c.tipo, c.ventana), c.ids) << int(c.tipo) << " " << c.ventana;
}

TEST_F(ListaPartesPrueba, CeldasDeCadaLista) {
    // Index 1 is ANA because LUIS (ARCE) sorts first. Her document carries the department
    // abbreviation "LP" and her profession shows as MEDICO.
    EXPECT_EQ(ListarPartes(Db(), TipoParte::Prescriptor, QStringLiteral("UsoRrs"), {})[1],
              (QStringList{"1", "ANA", "ROJAS PAZ", "123 LP", "MEDICO", "1", "1"}));
    EXPECT_EQ(ListarPartes(Db(), TipoParte::Representante, QStringLiteral("AlmEnt"), {})[0],
              (QStringList{"2", "LUIS", "ARCE VERA", "456 CB", "72", "1", "1"}));
    EXPECT_EQ(ListarPartes(Db(), TipoParte::Proveedor, QStringLiteral("AlmEnt"), {})[0],
              (QStringList{"2", "OFICIAL", "C. 4", "555", "o@x", "1", "1", "2"}));
    // The provider row has one cell more than the receiver row, the provider kind, which is the
    // trailing "2" above.
    EXPECT_EQ(ColumnasParte(TipoParte::Proveedor), 8);
    EXPECT_EQ(ColumnasParte(TipoParte::Receptor), 7);
    // For AdmHerSal the first search column follows the users' list and is named "Responsable"
    // rather than the party kind.
    EXPECT_EQ(ColumnasBusquedaPartes(TipoParte::Dispensador, QStringLiteral("AdmHerSal")).first(),
              QStringLiteral("Responsable"));
    EXPECT_EQ(ColumnasBusquedaPartes(TipoParte::Dispensador, QStringLiteral("UsoRrs")).first(),
              QStringLiteral("Dispensador"));
}

TEST_F(ListaPartesPrueba, Busquedas) {
    const struct {
        TipoParte tipo;
        BusquedaLista b;
        QStringList ids;
    } casos[] = {
        {TipoParte::Prescriptor, Buscar("Prescriptor", "", "", "RO"), {"1"}},
        {TipoParte::Prescriptor, Buscar("Prescriptor", "", "", "", ""), {"2", "1"}},
        {TipoParte::Prescriptor, Buscar("Documento de Identidad", "45"), {"2"}},
        {TipoParte::Prescriptor, Buscar("Documento de Identidad", "123 LP"), {}},  // never the department
        {TipoParte::Prescriptor, Buscar("Profesión", "ENF"), {"2"}},
        {TipoParte::Dispensador, Buscar("Dispensador", "", "LU"), {"2"}},
        {TipoParte::Representante, Buscar("Representante", "", "A", "R", "P"), {"1"}},
        {TipoParte::Representante, Buscar("Teléfono/Celular", "71"), {"1"}},
        {TipoParte::Receptor, Buscar("Receptor", "", "HOS"), {"1"}},
        {TipoParte::Receptor, Buscar("Correo Electrónico", "h@"), {"1"}},
        {TipoParte::Proveedor, Buscar("Proveedor", "", "", "", "44"), {"1"}},
    };
    // The array is indexed by the TipoParte value, so its five keys must stay in the enum's order,
    // from Prescriptor to Proveedor.
    const char* ventana[] = {"UsoRrs", "UsoRrs", "AlmEnt", "AlmNeg", "AlmEnt"};
    for (const auto& c : casos)
        EXPECT_EQ(Ids(c.tipo, ventana[int(c.tipo)], c.b), c.ids) << c.b.columna.toStdString();
}

TEST_F(ListaPartesPrueba, UnRegistroSeLeeSinFiltroDeClave) {
    EXPECT_EQ(Columna(LeerParte(Db(), TipoParte::Prescriptor, 3), 0), QStringList{"3"});  // inactive
    EXPECT_TRUE(LeerParte(Db(), TipoParte::Prescriptor, 4).empty());  // department missing
    // Cell 7 of a provider is its kind, so inactive ANTIGUO reads back as local (1).
    EXPECT_EQ(Columna(LeerParte(Db(), TipoParte::Proveedor, 3), 7), QStringList{"1"});
    EXPECT_TRUE(LeerParte(Db(), TipoParte::Receptor, 99).empty());
}

TEST_F(ListaPartesPrueba, InactivarEscribeSoloElIndicadorActivo) {
    InactivarParte(Db(), TipoParte::Dispensador, 2);
    // Concatenating the flag, status and name shows that only the active flag turned to 0, while
    // status 1 and the name stayed.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT DsrAct || DsrSts || DsrNom FROM TblDispensadores WHERE DsrId = 2"))
                  .toString(),
              QStringLiteral("01LUIS"));
    EXPECT_EQ(Ids(TipoParte::Dispensador, "UsoRrs"), QStringList{"1"});
    // Inactivating a dispenser leaves the users that point at it untouched.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblUsuarios WHERE DsrId = 2")).toInt(), 2);
    InactivarParte(Db(), TipoParte::Proveedor, 1);
    // AdmModPro keeps inactive providers, so LOCAL stays listed after inactivation.
    EXPECT_EQ(Ids(TipoParte::Proveedor, "AdmModPro"), (QStringList{"3", "1"}));
    EXPECT_THROW(InactivarParte(Db(), TipoParte::Receptor, 99), ErrorBaseDatos);
}

} // namespace
} // namespace pluva::prueba
