/*
 * Checks the SQLite aggregates SaldoEntero and SaldosEnteros against the COALESCE/SUM form of E +
 * P - S - N, and checks LeerSaldosEnteros, which parses the per-key text that SaldosEnteros
 * returns. Each test refills table M in a temporary database. It then runs the aggregate and the
 * reference SQL over the same rows and compares them. A NULL result marks rows the aggregate sets
 * aside: reals, texts, keys that are not integers, or totals beyond 64 bits.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/basedatos.h"
#include "core/saldos_enteros.h"

using namespace pluva;

namespace {

// The aggregates against the SUM form they stand in for, on small tables of rows.
class SaldosEnterosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<Conexion>(dir.filePath("s.db"), Conexion::Modo::Crear);
        // K and L are the keys; E, P, S and N are the amounts. INTEGER affinity leaves 2.5 a real
        // and 'x' a text, so those rows reach the aggregates as such.
        db->EjecutarScript("CREATE TABLE M (K INTEGER, L INTEGER, E INTEGER, P INTEGER, S INTEGER, N INTEGER);");
    }
    void Filas(const QString& valores) {
        db->Ejecutar("DELETE FROM M");
        // An empty list leaves M with no rows, which is the first case below.
        if (!valores.isEmpty()) db->EjecutarScript("INSERT INTO M VALUES " + valores + ";");
    }
    QVariant Rapida(const QString& donde = "1") {
        return db->Escalar("SELECT SaldoEntero(E, P, S, N) FROM M WHERE " + donde);
    }
    QVariant Suma(const QString& donde = "1") {
        // COALESCE turns the NULL that SUM gives over no rows, or over all-null rows, into 0, so
        // the reference is a number in every case.
        return db->Escalar("SELECT COALESCE(SUM(E),0) + COALESCE(SUM(P),0) - COALESCE(SUM(S),0) - COALESCE(SUM(N),0) FROM M WHERE " +
                           donde);
    }
    QTemporaryDir dir;
    std::unique_ptr<Conexion> db;
};

TEST_F(SaldosEnterosTest, DaLoQueDaLaSumaConEnterosYNulosOSeAparta) {
    const qint64 grande = Q_INT64_C(4611686018427387904);  // 2^62
    // The second case gives 10 - 3 + 5 - 2 - 40 = -30. Twice 2^62 is 2^63, one past the largest
    // qint64.
    struct Caso { QString filas; bool aparte; } casos[] = {
        {"", false},                                                      // no rows: 0
        {"(1,1,10,0,3,0),(1,1,0,5,0,2),(1,2,0,0,40,0)", false},           // mixed signs, negative total
        {"(1,1,NULL,NULL,NULL,NULL),(1,1,7,NULL,2,NULL)", false},         // nulls add nothing
        {"(1,1,NULL,NULL,NULL,NULL)", false},
        {"(1,1,2.5,0,0,0),(1,1,1,0,0,0)", true},                          // a real
        {"(1,1,'x',0,0,0)", true},                                        // a text
        {QString("(1,1,%1,0,0,0),(1,1,%1,0,0,0)").arg(grande), true},     // the sum leaves 64 bits
        {QString("(1,1,%1,%1,0,0)").arg(grande), true},                   // so does ent + pos
    };
    for (const auto& c : casos) {
        Filas(c.filas);
        const QVariant r = Rapida();
        EXPECT_EQ(r.isNull(), c.aparte) << c.filas.toStdString();
        if (!c.aparte) {
            // Values are compared only when the aggregate kept the rows. Otherwise the NULL itself
            // is the result being checked.
            EXPECT_EQ(r.toLongLong(), Suma().toLongLong()) << c.filas.toStdString();
        }
    }
}

TEST_F(SaldosEnterosTest, PorClaveEnOrdenDeClaveAunqueLasFilasLleguenDesordenadas) {
    Filas("(3,1,5,0,0,0),(1,1,10,0,0,0),(3,2,0,0,9,0),(1,1,0,2,0,0),(2,7,NULL,0,0,1),(1,2,0,0,0,20)");
    // Key 1 gives 10 + 2 - 20 = -8. Key 2 gives -1, since its NULL adds nothing. Key 3 gives 5 - 9
    // = -4. The keys are listed in order even though a key 3 row comes first.
    EXPECT_EQ(db->Escalar("SELECT SaldosEnteros(K, E, P, S, N) FROM M").toString(), "[[1,-8],[2,-1],[3,-4]]");
    // With two keys the entries sort by K, then by L, and (1,1) sums its two rows to 12.
    EXPECT_EQ(db->Escalar("SELECT SaldosEnteros(K, L, E, P, S, N) FROM M").toString(), "[[1,1,12],[1,2,-20],[2,7,-1],[3,1,5],[3,2,-9]]");
    // No matching rows give the empty list, not NULL.
    EXPECT_EQ(db->Escalar("SELECT SaldosEnteros(K, E, P, S, N) FROM M WHERE K > 9").toString(), "[]");
    // What GROUP BY gives, key by key.
    std::vector<SaldoClave> leidos;
    // The 1 is the number of keys in each entry.
    ASSERT_TRUE(LeerSaldosEnteros(db->Escalar("SELECT SaldosEnteros(K, E, P, S, N) FROM M").toByteArray(), 1, leidos));
    Consulta q = db->Consultar("SELECT K, COALESCE(SUM(E),0) + COALESCE(SUM(P),0) - COALESCE(SUM(S),0) - COALESCE(SUM(N),0) "
                               "FROM M GROUP BY K ORDER BY K");
    for (const SaldoClave& s : leidos) {
        ASSERT_TRUE(q.Siguiente());
        EXPECT_EQ(s.clave, q.Entero(0));
        EXPECT_EQ(s.saldo, q.Entero(1));
    }
    EXPECT_FALSE(q.Siguiente());
}

TEST_F(SaldosEnterosTest, UnaClaveQueNoEsEnteraOUnaCantidadRealLoApartan) {
    // A null, real or text key, or a real amount, sets the whole result aside.
    for (const char* filas : {"(NULL,1,5,0,0,0)", "(1.5,1,5,0,0,0)", "('A',1,5,0,0,0)", "(1,1,0.5,0,0,0)"}) {
        Filas(filas);
        EXPECT_TRUE(db->Escalar("SELECT SaldosEnteros(K, E, P, S, N) FROM M").isNull()) << filas;
    }
    Filas("(1,NULL,5,0,0,0)");
    EXPECT_TRUE(db->Escalar("SELECT SaldosEnteros(K, L, E, P, S, N) FROM M").isNull());
}

TEST(LeerSaldosEnteros, SoloAceptaLaFormaQueEscribeLaFuncion) {
    std::vector<SaldoClave> s;
    EXPECT_TRUE(LeerSaldosEnteros("[]", 1, s));
    EXPECT_TRUE(s.empty());
    ASSERT_TRUE(LeerSaldosEnteros("[[4,-3],[9,0]]", 1, s));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].clave, 9);
    EXPECT_EQ(s[0].saldo, -3);
    ASSERT_TRUE(LeerSaldosEnteros("[[4,2,-3]]", 2, s));
    EXPECT_EQ(s[0].clave2, 2);
    for (const char* malo : {"", "[", "[[1,2]", "[[1,2],]", "[[1]]", "[[1,2,3]]", "[[a,2]]", "[[1,2]]x"})
        EXPECT_FALSE(LeerSaldosEnteros(malo, 1, s)) << malo;
    // With two keys, each entry needs three numbers.
    EXPECT_FALSE(LeerSaldosEnteros("[[1,2]]", 2, s));
}

} // namespace
