// The service picker's list.
#include "catalog/lista_prestaciones.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "support/base_prueba.h"
#include "support/catalogo_prueba.h"

namespace pluva::prueba {
namespace {

// Checks the service list: which service kinds each window key returns for a given source and
// programme, how searches on code, service and cost narrow the list, and what a listed row holds.
// SetUp fills source 1, programme 0 with one service of each kind 1 to 6, plus one removed from
// the selection and one whose group is missing. It also adds a source 2, programme 7 service and a
// selection row that points to a source 1 catalogue code. Ids reduces a listing to its first
// column.
class ListaPrestacionesPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        Conexion& db = Db();
        InsertarReferenciasPrestaciones(db);
        // Source 1, programme 0: one service of each kind 1 to 6.
        InsertarPrestacion(db, 1, QStringLiteral("C1"), QStringLiteral("CONSULTA"), 1, 0, 1, QStringLiteral("12.50"));
        InsertarPrestacion(db, 2, QStringLiteral("L1"), QStringLiteral("HEMOGRAMA"), 1, 0, 2, QStringLiteral("12.5"), 2);
        InsertarPrestacion(db, 3, QStringLiteral("I1"), QStringLiteral("RADIOGRAFIA"), 1, 0, 3, QStringLiteral("1"));
        InsertarPrestacion(db, 4, QStringLiteral("S1"), QStringLiteral("SANGRE"), 1, 0, 4, QStringLiteral("10"));
        InsertarPrestacion(db, 5, QStringLiteral("T1"), QStringLiteral("TRASLADO"), 1, 0, 5, QStringLiteral("0"));
        InsertarPrestacion(db, 6, QStringLiteral("P1"), QStringLiteral("PROMOCION"), 1, 0, 6, QStringLiteral("0"), 1, 2);
        // Removed from the selection; and one whose group is missing from TblGrupos.
        InsertarPrestacion(db, 7, QStringLiteral("C2"), QStringLiteral("CONTROL"), 1, 0, 1, QStringLiteral("5"), 1, 1, 0);
        InsertarPrestacion(db, 8, QStringLiteral("C3"), QStringLiteral("CURACION"), 1, 0, 1, QStringLiteral("5"), 9);
        // Source 2, programme 7.
        InsertarPrestacion(db, 9, QStringLiteral("V1"), QStringLiteral("VACUNA"), 2, 7, 1, QStringLiteral("0"));
        // Selected for source 2 / programme 7 but the catalogue row is of source 1.
        db.Insertar(QStringLiteral("TblPrestacion"), {{QStringLiteral("PreId"), 10},
                                                       {QStringLiteral("PreCod"), QStringLiteral("C1")},
                                                       {QStringLiteral("FinId"), 2},
                                                       {QStringLiteral("PrgId"), 7},
                                                       {QStringLiteral("PreAct"), 1}});
    }
    QStringList Ids(const QString& ventana, int fuente, int programa, const BusquedaLista& b = {}) {
        return Columna(ListarPrestaciones(Db(), ventana, fuente, programa, b), 0);
    }
};

TEST_F(ListaPrestacionesPrueba, CadaVentanaListaSusClasesDeServicio) {
    const struct {
        const char* ventana;
        int fuente, programa;
        QStringList ids;  // by name
    } casos[] = {
        {"UsoRrs", 1, 0, {"1", "2", "3", "4"}},  // kinds 1 to 4
        {"DisDesRrs", 1, 0, {"1", "2", "3", "4"}},
        {"AdmModRre", 1, 0, {"1"}},
        {"UsoRrp", 2, 7, {"9"}},
        {"AdmModRre", 2, 7, {"9"}},
        {"UsoPreLab", 1, 0, {"2"}},
        {"AdmModPreIma", 1, 0, {"3"}},
        {"UsoPreSer", 1, 0, {"4"}},
        {"UsoPreTra", 1, 0, {"5"}},
        {"AdmModPrePro", 1, 0, {"6"}},
        {"OtraClave", 1, 0, {"1", "2", "6", "3", "4", "5"}},
    };
    // OtraClave lists every kind, ordered by name (CONSULTA, HEMOGRAMA, PROMOCION, RADIOGRAFIA,
    // SANGRE, TRASLADO). Services 7 and 8 never appear.
    for (const auto& c : casos) EXPECT_EQ(Ids(QString::fromLatin1(c.ventana), c.fuente, c.programa), c.ids) << c.ventana;
    const FilasLista f = ListarPrestaciones(Db(), QStringLiteral("UsoRrs"), 1, 0, {});
    // The cost comes back as stored, "12.50" rather than "12.5", and is followed by the group and
    // another label.
    EXPECT_EQ(f[0], (QStringList{"1", "C1", "CONSULTA", "12.50", "CONSULTAS", "GENERAL"}));
}

TEST_F(ListaPrestacionesPrueba, Busquedas) {
    // The same search object is changed step by step, so each case inherits the fields set before
    // it. texto2 is cleared before texto3 is set so that only one filter applies.
    BusquedaLista b;
    b.activa = true;
    b.columna = QStringLiteral("Código");
    b.texto = QStringLiteral("C");
    // "C" finds only C1, because C2 was removed from the selection and C3's group is missing.
    EXPECT_EQ(Ids(QStringLiteral("OtraClave"), 1, 0, b), QStringList{"1"});
    b.columna = QStringLiteral("Servicio");
    b.texto2 = QStringLiteral("LAB");  // the group alone
    EXPECT_EQ(Ids(QStringLiteral("OtraClave"), 1, 0, b), QStringList{"2"});
    b.texto2.clear();
    b.texto3 = QStringLiteral("ESP");
    EXPECT_EQ(Ids(QStringLiteral("OtraClave"), 1, 0, b), QStringList{"6"});
    b.columna = QStringLiteral("Costo");
    b.texto = QStringLiteral("12.5");
    // Without automatic matching the cost compares as exact text, so "12.5" misses service 1's
    // "12.50".
    EXPECT_EQ(Ids(QStringLiteral("OtraClave"), 1, 0, b), QStringList{"2"});
    b.automatica = true;
    EXPECT_EQ(Ids(QStringLiteral("OtraClave"), 1, 0, b), (QStringList{"1", "2"}));
    b.texto = QStringLiteral("1");
    // With automatic matching "1" reaches 12.50, 12.5, 1 and 10, while the two zero-cost services
    // stay out.
    EXPECT_EQ(Ids(QStringLiteral("OtraClave"), 1, 0, b), (QStringList{"1", "2", "3", "4"}));
}

} // namespace
} // namespace pluva::prueba
