// The supply picker's list.
#include "catalog/lista_suministros.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "support/base_prueba.h"
#include "support/catalogo_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture that seeds six supplies and two kit movements before each test, so every expected id
// list below is read against this data.
class ListaSuministrosPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        Conexion& db = Db();
        // Supplies 1 and 2 share name and type; their costs '1.5' and '1.55' serve both the
        // two-decimal display and the whole-text versus prefix cost searches.
        InsertarSuministro(db, 1, QStringLiteral("M1"), QStringLiteral("AMOXICILINA"), QStringLiteral("CAPSULA"),
                           QStringLiteral("500 MG"), 1, QStringLiteral("1.5"));
        InsertarSuministro(db, 2, QStringLiteral("M2"), QStringLiteral("AMOXICILINA"), QStringLiteral("JARABE"),
                           QStringLiteral("250 MG"), 1, QStringLiteral("1.55"));
        // The only type 4 row: it lists last and is all the 'Suministro NO Esencial' search
        // returns.
        InsertarSuministro(db, 3, QStringLiteral("OM1"), QStringLiteral("ZINC"), QStringLiteral("TABLETA"),
                           QStringLiteral("20 MG"), 4, QStringLiteral("0"));
        // The % and _ in its concentration let the searches check that typed wildcards match only
        // themselves.
        InsertarSuministro(db, 4, QStringLiteral("I1"), QStringLiteral("ALGODON"), QStringLiteral("PAQUETE"),
                           QStringLiteral("100%_G"), 2, QStringLiteral("0"));
        // The extra trailing 0 keeps supply 5 out of every expected list below, even under keys
        // that show the whole selection.
        InsertarSuministro(db, 5, QStringLiteral("M5"), QStringLiteral("RETIRADO"), QStringLiteral("X"),
                           QStringLiteral("Y"), 1, QStringLiteral("0"), 0);
        // Same name, form and type as supply 4 but with a nonzero cost, which is why AlmIni leaves
        // it out.
        InsertarSuministro(db, 6, QStringLiteral("I2"), QStringLiteral("ALGODON"), QStringLiteral("PAQUETE"),
                           QStringLiteral("100 G"), 2, QStringLiteral("2"));
        // Supply 2 entered kit 1; supply 4 kit 2.
        InsertarMovimientoBotiquin(db, 1, 1, 2, 5, 0);
        // Supplies 1, 3 and 6 have no movement, so the DisDes* and DisRepKar windows drop them.
        InsertarMovimientoBotiquin(db, 2, 2, 4, 3, 3);
    }

    // Passes the arguments in ListarSuministros' own order, with admCt4 before the search; an
    // empty BusquedaLista lists the whole selection unfiltered.
    FilasLista Lista(const QString& ventana, const BusquedaLista& b = {}, int admCt4 = 0) {
        return ListarSuministros(Db(), ventana, admCt4, b);
    }
};

TEST_F(ListaSuministrosPrueba, ListaLosSeleccionadosPorTipoYNombreConElCostoFormateado) {
    const FilasLista f = Lista(QStringLiteral("AlmEnt"));
    // Supply 6 comes before 4 although it was inserted later, so rows equal in type and name are
    // not ordered by id.
    EXPECT_EQ(Columna(f, 0), (QStringList{"1", "2", "6", "4", "3"}));
    EXPECT_EQ(f[0], (QStringList{"1", "M1", "AMOXICILINA", "CAPSULA", "500 MG", "1.50"}));
    // Row 4 is supply 3: its stored '0' is shown as 0.00, just as '1.5' became 1.50.
    EXPECT_EQ(f[4][5], QStringLiteral("0.00"));
}

// Each case pairs a window key and an admCt4 flag with the ids expected in column 0, in list
// order.
TEST_F(ListaSuministrosPrueba, CadaVentanaListaSusSuministros) {
    struct Caso {
        const char* ventana;
        int admCt4;
        QStringList ids;
    } casos[] = {
        {"AlmIni", 0, {"4", "3"}},              // only those never costed
        {"DisDesRrs", 0, {"2", "4"}},           // entered some kit, any kit
        {"DisRepKar", 0, {"2", "4"}},
        {"DisDesNeg", 0, {"2", "4"}},
        {"DisDesFra", 0, {"2", "4"}},
        {"DisDesFra", 1, {"1", "2", "6", "4", "3"}},  // direct consumption: the whole selection
        {"UsoRrs", 0, {"1", "2", "6", "4", "3"}},
        {"OtraClave", 0, {"1", "2", "6", "4", "3"}},
    };
    // The key and the flag go into the failure message, so a mismatch names its case.
    for (const Caso& c : casos)
        EXPECT_EQ(Columna(Lista(QString::fromLatin1(c.ventana), {}, c.admCt4), 0), c.ids) << c.ventana << c.admCt4;
}

TEST_F(ListaSuministrosPrueba, BusquedasPorColumna) {
    struct Caso {
        // The code search 'M' skips OM1, so it matches from the start of the code; '1.5' on cost
        // finds only supply 1 unless the last flag is set.
        BusquedaLista b;
        QStringList ids;
    } casos[] = {
        {Buscar("Código", "M"), {"1", "2"}},
        {Buscar("Suministro", "", "AMO", "J"), {"2"}},
        {Buscar("Suministro", "", "", "", ""), {"1", "2", "6", "4", "3"}},
        {Buscar("Suministro Esencial", "", "", "", ""), {"1", "2", "6", "4"}},
        {Buscar("Suministro NO Esencial", "", "", "", ""), {"3"}},
        {Buscar("Costo", "1.5"), {"1"}},  // the whole stored text
        {Buscar("Costo", "1.5", "", "", "", true), {"1", "2"}},
        // Typed wildcards match only themselves.
        {Buscar("Suministro", "", "", "", "100%"), {"4"}},
        {Buscar("Suministro", "", "", "", "100_"), {}},
        {Buscar("Código", "%"), {}},
        {Buscar("Código", "' OR 1=1 --"), {}},
        {Buscar("Columna desconocida", "X"), {"1", "2", "6", "4", "3"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Columna(Lista(QStringLiteral("AlmEnt"), c.b), 0), c.ids) << c.b.columna.toStdString() << " "
                                                                           << c.b.texto.toStdString();
}

// Seventy more selected supplies, ids 10 to 79, make 75 rows that qualify under AlmEnt, of which
// the result keeps 50.
TEST_F(ListaSuministrosPrueba, ComoMucho50Filas) {
    Conexion& db = Db();
    for (int i = 10; i < 80; ++i)
        InsertarSuministro(db, i, QStringLiteral("X%1").arg(i), QStringLiteral("N%1").arg(i), QStringLiteral("F"),
                           QStringLiteral("C"), 3, QStringLiteral("0"));
    EXPECT_EQ(Lista(QStringLiteral("AlmEnt")).size(), 50u);
}

} // namespace
} // namespace pluva::prueba
