// The patient and diagnosis pickers' lists.
#include "catalog/lista_diagnosticos.h"
#include "catalog/lista_pacientes.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "support/base_prueba.h"
#include "support/catalogo_prueba.h"

namespace pluva::prueba {
namespace {

// Checks the patient and diagnosis list queries against a small fixture: which rows each window
// key admits, how column searches narrow them, what a one-record read returns and what
// inactivation writes. Each fixture's SetUp inserts its rows through the BasePrueba database, and
// the Ids helpers cut a listing down to its first column, so most cases compare only id order.
// Patients come back ordered by surnames (ARCE, MOLINA, ROJAS) and diagnoses by description, with
// the fixed row 0 added or dropped according to the window key.
class ListaPacientesPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        Conexion& db = Db();
        InsertarReferenciasPersonas(db);
        InsertarPaciente(db, 1, QStringLiteral("ANA"), QStringLiteral("ROJAS"), QStringLiteral("PAZ"),
                         QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("1990-05-01"), 1,
                         QStringLiteral("AF1"), QStringLiteral("12"));
        InsertarPaciente(db, 2, QStringLiteral("LUIS"), QStringLiteral("ARCE"), QStringLiteral("VERA"),
                         QStringLiteral("456"), QStringLiteral("2"), QStringLiteral("2001-11-15"), 1,
                         QStringLiteral("AF2"), QStringLiteral("123"), QStringLiteral("M"));
        // Patient 3 is the one the active-only keys drop; only AdmModPac and OtraClave list it.
        InsertarPaciente(db, 3, QStringLiteral("EVA"), QStringLiteral("MOLINA"), QStringLiteral("SOSA"),
                         QStringLiteral("789"), QStringLiteral("1"), QStringLiteral("1990-12-20"), 0,
                         QStringLiteral("AF3"), QStringLiteral("129"));
        // Department 9 has no reference row, so patient 4 is absent from every list and from the
        // one-record read.
        InsertarPaciente(db, 4, QStringLiteral("SIN"), QStringLiteral("DEPTO"), QStringLiteral("X"),
                         QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("1990-01-01"));
    }
    QStringList Ids(const char* ventana, const BusquedaLista& b = {}) {
        return Columna(ListarPacientes(Db(), QString::fromLatin1(ventana), b), 0);
    }
};

TEST_F(ListaPacientesPrueba, CadaClaveListaLosSuyos) {
    const struct {
        const char* ventana;
        QStringList ids;
    } casos[] = {
        {"UsoRrs", {"2", "1"}},  {"UsoPreTra", {"2", "1"}}, {"AdmHerCon", {"2", "1"}},
        {"UsoRrv", {"2", "0", "1"}}, {"AdmModRre", {"2", "0", "1"}},
        {"AdmModPac", {"2", "3", "1"}}, {"OtraClave", {"2", "3", "0", "1"}},
    };
    // Row 0 sorts between ARCE and ROJAS whenever a key admits it, which is why it sits in the
    // middle of the expected ids.
    for (const auto& c : casos) EXPECT_EQ(Ids(c.ventana), c.ids) << c.ventana;
    // The surnames are joined by a space, the document is followed by the department abbreviation
    // (department 2 gives "456 CB") and the birth date 2001-11-15 comes back as 15/11/2001.
    EXPECT_EQ(ListarPacientes(Db(), QStringLiteral("UsoRrs"), {})[0],
              (QStringList{"2", "LUIS", "ARCE VERA", "456 CB", "AF2", "123", "M", "15/11/2001", "1", "1"}));
}

TEST_F(ListaPacientesPrueba, Busquedas) {
    const struct {
        BusquedaLista b;
        QStringList ids;
    } casos[] = {
        {Buscar("Paciente", "", "", "RO"), {"1"}},
        {Buscar("Documento de Identidad", "45"), {"2"}},
        {Buscar("Fecha de Nacimiento", "", "1"), {"2", "1"}},  // days 1 and 15
        {Buscar("Fecha de Nacimiento", "", "", "", "1990"), {"1"}},
        {Buscar("Fecha de Nacimiento", "", "", "11"), {"2"}},
        {Buscar("Fecha de Nacimiento", "", "ANA"), {}},
        {Buscar("Códifo de Afiliación", "AF1"), {"1"}},
        {Buscar("Otro registro", "12"), {"1"}},  // the whole code
        {Buscar("Otro registro", "12", "", "", "", true), {"2", "1"}},
    };
    // Going by these cases, the second to fourth texts are day, month and year for the birth date.
    // Day "1" keeps days 01 and 15. Patient 3, born 1990-12-20, stays out because AdmHerCon drops
    // it.
    for (const auto& c : casos) EXPECT_EQ(Ids("AdmHerCon", c.b), c.ids) << c.b.columna.toStdString();
    // AdmModPac admits the inactive patient 3, so the automatic "12" also reaches its code 129.
    EXPECT_EQ(Ids("AdmModPac", Buscar("Otro registro", "12", "", "", "", true)), (QStringList{"2", "3", "1"}));
}

TEST_F(ListaPacientesPrueba, UnPacienteSeLeeSinFiltroDeClave) {
    EXPECT_EQ(Columna(LeerPaciente(Db(), 3), 0), QStringList{"3"});
    // The one-record read skips the key filter, so inactive patient 3 is found, yet it still needs
    // the department.
    EXPECT_TRUE(LeerPaciente(Db(), 4).empty());  // department missing
}

class ListaDiagnosticosPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        Conexion& db = Db();
        InsertarReferenciasPrestaciones(db);  // programme 7 "PAI"
        InsertarDiagnostico(db, 1, QStringLiteral("A09"), QStringLiteral("DIARREA"), QStringLiteral("12.50"), 3, 0);
        InsertarDiagnostico(db, 2, QStringLiteral("J00"), QStringLiteral("RESFRIO"), QStringLiteral("12.5"), 3, 0);
        InsertarDiagnostico(db, 3, QStringLiteral("A09"), QStringLiteral("DIARREA AGUDA"), QStringLiteral("5"), 2, 7);
        InsertarDiagnostico(db, 4, QStringLiteral("B01"), QStringLiteral("VARICELA"), QStringLiteral("0"), 3, 0, 0);
        // Diagnosis 5 has source 0, which no case below lists.
        InsertarDiagnostico(db, 5, QStringLiteral("Z00"), QStringLiteral("SIN FUENTE"), QStringLiteral("0"), 0, 0);
    }
    QStringList Ids(const char* ventana, int fuente, int programa, const BusquedaLista& b = {}) {
        return Columna(ListarDiagnosticos(Db(), QString::fromLatin1(ventana), fuente, programa, b), 0);
    }
};

TEST_F(ListaDiagnosticosPrueba, CadaClaveListaLosDeSuFuenteYPrograma) {
    const struct {
        const char* ventana;
        int fuente, programa;
        QStringList ids;
    } casos[] = {
        {"UsoRrv", 3, 0, {"1", "2", "0"}},  // the fixed row 0 belongs to source 3
        {"UsoRrp", 2, 7, {"3"}},
        {"UsoPreLab", 3, 0, {"1", "2", "0"}},
        // The complementary-services window under its other keys gets the same list.
        {"UsoPrePro", 3, 0, {"1", "2", "0"}},
        {"AdmModPreTra", 2, 7, {"3"}},
        {"AdmModDia", 0, 0, {"1", "3", "2", "4"}},  // every source, inactive included; id 0 and source 0 out
        {"OtraClave", 0, 0, {"1", "3", "2", "0", "4"}},
    };
    // Ordering is by description: DIARREA, DIARREA AGUDA, RESFRIO, then row 0 and VARICELA.
    // Inactive diagnosis 4 appears only under AdmModDia and OtraClave.
    for (const auto& c : casos) EXPECT_EQ(Ids(c.ventana, c.fuente, c.programa), c.ids) << c.ventana;
    // The fourth cell shows programme 7 as "P PAI". Cost "5" is kept as stored, and the last two
    // cells are source 2 and programme 7.
    EXPECT_EQ(ListarDiagnosticos(Db(), QStringLiteral("UsoRrp"), 2, 7, {})[0],
              (QStringList{"3", "A09", "DIARREA AGUDA", "P PAI", "5", "1", "2", "7"}));
}

TEST_F(ListaDiagnosticosPrueba, Busquedas) {
    EXPECT_EQ(Ids("UsoRrv", 3, 0, Buscar("Código", "J")), QStringList{"2"});
    // A description search reads only the second text, so the "XXX" and "YYY" in the later slots
    // change nothing.
    EXPECT_EQ(Ids("UsoRrv", 3, 0, Buscar("Diagnóstico", "", "RES", "XXX", "YYY")), QStringList{"2"});
    // Costs compare as text: "12.5" misses diagnosis 1, stored as "12.50", until the automatic
    // search below widens the match.
    EXPECT_EQ(Ids("UsoRrv", 3, 0, Buscar("Costo", "12.5")), QStringList{"2"});
    EXPECT_EQ(Ids("UsoRrv", 3, 0, Buscar("Costo", "12", "", "", "", true)), (QStringList{"1", "2"}));
    // The combined search must match all three: code "A" (A09), description "DIA" and cost "12",
    // which leaves diagnosis 1. Diagnosis 3 is excluded earlier because it belongs to source 2.
    EXPECT_EQ(Ids("UsoRrv", 3, 0, Buscar("Cod/Dia/Cos", "", "A", "DIA", "12")), QStringList{"1"});
}

TEST_F(ListaDiagnosticosPrueba, InactivarConservaFuenteYPrograma) {
    InactivarDiagnostico(Db(), 3);
    // Reading the row back directly shows that inactivation changed only DiaAct and kept source 2
    // and programme 7.
    Consulta q = Db().Consultar(QStringLiteral("SELECT FinId, PrgId, DiaAct FROM TblDiagnosticos WHERE DiaId = 3"));
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Entero(0), 2);
    EXPECT_EQ(q.Entero(1), 7);
    EXPECT_EQ(q.Entero(2), 0);
    EXPECT_TRUE(Ids("UsoRrp", 2, 7).isEmpty());
    EXPECT_TRUE(Ids("AdmModDia", 0, 0).contains(QStringLiteral("3")));  // reachable for re-activation
    EXPECT_EQ(Columna(LeerDiagnostico(Db(), 3), 5), QStringList{"0"});
    // An id with no row makes inactivation throw ErrorBaseDatos instead of passing silently.
    EXPECT_THROW(InactivarDiagnostico(Db(), 99), ErrorBaseDatos);
}

} // namespace
} // namespace pluva::prueba
