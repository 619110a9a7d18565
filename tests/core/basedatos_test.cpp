/*
 * Checks the database layer. Most tests use a fixture that opens a fresh Conexion on a new file
 * with one table, then drive it through bound parameters, Transaccion objects (nested ones act as
 * savepoints), Consulta cursors read by name or index, and the SQL functions Year, Month, Day and
 * Val. Several tests watch the cache of prepared statements, keyed by SQL text, through
 * SentenciasGuardadas, TextosGuardados and Ocupada: reuse, reset after errors, following schema
 * changes, and a size bound. Free tests cover NumeroATexto, EscaparLike, refusing files that are
 * not databases, and CopiarBaseDatos replacing or sparing its destination.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "support/idioma_coma.h"

using namespace pluva;

namespace {

// Each test gets a new temporary directory holding a.db with table T; Cos is TEXT, so numbers in
// it are stored as text and read back through Val or Real.
class BaseDatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<Conexion>(dir.filePath("a.db"), Conexion::Modo::Crear);
        db->EjecutarScript("CREATE TABLE T (Id INTEGER, Nom TEXT, Cos TEXT);");
    }
    // dir is declared before db, so db is destroyed first and the connection closes before the
    // directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<Conexion> db;
};

TEST_F(BaseDatosTest, ValoresEnlazadosNoCambianLaSentencia) {
    // The value carries a quote, a semicolon and a comment marker; bound as a parameter it is
    // stored verbatim, and T still exists afterwards.
    const QString malicioso = "x'); DROP TABLE T; --";
    db->Ejecutar("INSERT INTO T (Id, Nom) VALUES (?, ?)", {1, malicioso});
    EXPECT_EQ(db->Escalar("SELECT Nom FROM T WHERE Id = ?", {1}).toString(), malicioso);
    EXPECT_TRUE(db->ExisteTabla("T"));
}

TEST_F(BaseDatosTest, ParametrosDeMasOMenosSonUnError) {
    // One placeholder with zero values, or with two values, throws ErrorBaseDatos rather than
    // binding NULL or ignoring the extra value.
    EXPECT_THROW(db->Ejecutar("INSERT INTO T (Id) VALUES (?)", {}), ErrorBaseDatos);
    EXPECT_THROW(db->Ejecutar("INSERT INTO T (Id) VALUES (?)", {1, 2}), ErrorBaseDatos);
}

TEST_F(BaseDatosTest, TransaccionSinConfirmarSeDeshaceEntera) {
    // The throw unwinds t without Confirmar, which undoes both inserts (count 0); the second block
    // confirms, so its single row stays (count 1).
    try {
        Transaccion t(*db);
        db->Ejecutar("INSERT INTO T (Id) VALUES (1)");
        db->Ejecutar("INSERT INTO T (Id) VALUES (2)");
        throw std::runtime_error("falla a mitad");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(db->Escalar("SELECT count(*) FROM T").toInt(), 0);
    {
        Transaccion t(*db);
        db->Ejecutar("INSERT INTO T (Id) VALUES (3)");
        t.Confirmar();
    }
    EXPECT_EQ(db->Escalar("SELECT count(*) FROM T").toInt(), 1);
}

TEST_F(BaseDatosTest, TransaccionAnidadaDeshaceSoloLoSuyo) {
    // The inner transaction ends unconfirmed and undoes only row 2; the outer one then confirms
    // row 1, so group_concat gives "1".
    Transaccion externa(*db);
    db->Ejecutar("INSERT INTO T (Id) VALUES (1)");
    {
        Transaccion interna(*db);
        db->Ejecutar("INSERT INTO T (Id) VALUES (2)");
    }
    externa.Confirmar();
    EXPECT_EQ(db->Escalar("SELECT group_concat(Id) FROM T").toString(), "1");
}

TEST_F(BaseDatosTest, LeeColumnasPorAliasSinDistinguirMayusculas) {
    db->Insertar("T", {{"Id", 7}, {"Nom", "ASPIRINA"}, {"Cos", "1.50"}});
    // The aliases Cod, nom and Costo are asked for as "COD", "Nom" and "costo", so column lookup
    // ignores case; an unknown name throws.
    auto c = db->Consultar("SELECT Id AS Cod, Nom AS nom, Val(Cos) AS Costo FROM T");
    ASSERT_TRUE(c.Siguiente());
    EXPECT_EQ(c.Entero("COD"), 7);
    EXPECT_EQ(c.Texto("Nom"), "ASPIRINA");
    EXPECT_DOUBLE_EQ(c.Real("costo"), 1.5);
    EXPECT_THROW(c.Texto("NoExiste"), ErrorBaseDatos);
    EXPECT_FALSE(c.Siguiente());
}

TEST_F(BaseDatosTest, InsertarRechazaNombresQueNoSonIdentificadores) {
    // SQL fragments in the table name or in a column name are refused with ErrorBaseDatos.
    EXPECT_THROW(db->Insertar("T; DROP TABLE T", {{"Id", 1}}), ErrorBaseDatos);
    EXPECT_THROW(db->Insertar("T", {{"Id) VALUES (1); --", 1}}), ErrorBaseDatos);
}

TEST_F(BaseDatosTest, LasFechasSeGuardanComoTextoIso) {
    // An invalid QDate binds as an empty string, and year 99 is padded to four digits, "0099".
    struct Caso { QDate fecha; const char* texto; } casos[] = {
        {QDate(2026, 3, 5), "2026-03-05"}, {QDate(1900, 12, 31), "1900-12-31"}, {QDate(99, 1, 2), "0099-01-02"},
        {QDate(), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(db->Escalar("SELECT ?1", {c.fecha}).toString(), QString::fromLatin1(c.texto)) << c.texto;
}

TEST_F(BaseDatosTest, FuncionesDeFechaYValor) {
    struct Caso { const char* sql; QVariant esperado; };
    const Caso casos[] = {
        {"SELECT Year('2026-12-14')", 2026},
        {"SELECT Month('2026-02-03')", 2},
        {"SELECT Day('2026-02-03')", 3},
        {"SELECT Day('no es fecha')", QVariant()},
        {"SELECT Val('12.5 mg')", 12.5},
        {"SELECT Val('')", 0},
        {"SELECT Val(NULL)", 0},
        {"SELECT Val('abc')", 0},
    };
    for (const auto& caso : casos) {
        const QVariant v = db->Escalar(caso.sql);
        // A null expectation means the result itself must be NULL: Day on text that is not a date
        // gives NULL, while Val gives 0 for empty, NULL or non-numeric input and reads the leading
        // number of '12.5 mg' as 12.5.
        if (caso.esperado.isNull())
            EXPECT_TRUE(v.isNull()) << caso.sql;
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), caso.esperado.toDouble()) << caso.sql;
    }
}

// On a desktop whose language writes decimals with a comma the program runs under that numeric
// locale (Qt adopts the user's); the stored figures keep their decimal point and must read whole.
TEST_F(BaseDatosTest, LosNumerosGuardadosSeLeenIgualConUnIdiomaDeComaDecimal) {
    db->Ejecutar("INSERT INTO T (Id, Nom, Cos) VALUES (1, 'a', '25.50')");
    // The locale switch lasts for the object's lifetime; the row is written before it, so the
    // stored text is '25.50'. Real reads 25.5, and Entero reads the same text as 26.
    prueba::IdiomaComaDecimal idioma;
    if (!idioma.activo()) GTEST_SKIP() << "no locale with a decimal comma could be built here";
    const double porSql = db->Escalar("SELECT Val(Cos) FROM T").toDouble();
    auto c = db->Consultar("SELECT Cos FROM T");
    ASSERT_TRUE(c.Siguiente());
    EXPECT_DOUBLE_EQ(porSql, 25.5);
    EXPECT_DOUBLE_EQ(c.Real(0), 25.5);
    EXPECT_EQ(c.Entero(0), 26);
}

// ---- prepared statements kept for reuse

TEST_F(BaseDatosTest, UnaSentenciaRepetidaSePreparaUnaVezYLeeSusNuevosValores) {
    for (int i = 1; i <= 5; ++i) db->Ejecutar("INSERT INTO T (Id, Nom) VALUES (?1, ?2)", {i, QString("N%1").arg(i)});
    // The five inserts share one text and so one cache entry; the five SELECTs with different ids
    // add exactly one more entry, showing the cache key is the SQL text, not the bound values.
    const int guardadas = db->SentenciasGuardadas();
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(db->Escalar("SELECT Nom FROM T WHERE Id = ?1", {i}).toString(), QString("N%1").arg(i));
    EXPECT_EQ(db->SentenciasGuardadas(), guardadas + 1);
    // A null bound after a value: nothing of the earlier call is left bound.
    EXPECT_FALSE(db->Escalar("SELECT Nom FROM T WHERE Id = ?1", {QVariant()}).isValid());
}

TEST_F(BaseDatosTest, LaMismaConsultaAnidadaCorreSinPisarseNiQuedarAbierta) {
    for (int i = 1; i <= 3; ++i) db->Ejecutar("INSERT INTO T (Id) VALUES (?1)", {i});
    const QString sql = "SELECT Id FROM T WHERE Id >= ?1 ORDER BY Id";
    QStringList pares;
    {
        // The inner query uses the same text while the outer one is still open, yet each keeps its
        // own position: every i pairs with each j >= i. Ocupada is true while they run and false
        // once both are destroyed.
        Consulta externa = db->Consultar(sql, {1});
        while (externa.Siguiente()) {
            Consulta interna = db->Consultar(sql, {externa.Entero(0)});
            while (interna.Siguiente()) pares << QString("%1-%2").arg(externa.Entero(0)).arg(interna.Entero(0));
            EXPECT_TRUE(db->Ocupada());
        }
    }
    EXPECT_EQ(pares.join(' '), "1-1 1-2 1-3 2-2 2-3 3-3");
    EXPECT_FALSE(db->Ocupada());
    // A query left half-read holds nothing once it ends: another connection can write.
    { Consulta a_medias = db->Consultar(sql, {1}); ASSERT_TRUE(a_medias.Siguiente()); }
    EXPECT_FALSE(db->Ocupada());
    Conexion otra(dir.filePath("a.db"));
    otra.Ejecutar("INSERT INTO T (Id) VALUES (9)");
    EXPECT_EQ(db->Escalar("SELECT count(*) FROM T").toInt(), 4);
}

TEST_F(BaseDatosTest, UnErrorDejaLaSentenciaLista) {
    db->EjecutarScript("CREATE TABLE U (Id INTEGER NOT NULL);");
    const QString sql = "INSERT INTO U (Id) VALUES (?1)";
    // A NULL into a NOT NULL column throws, and so does a missing parameter; the same text then
    // inserts 4, so the failures left the kept statement ready for reuse.
    EXPECT_THROW(db->Ejecutar(sql, {QVariant()}), ErrorBaseDatos);
    EXPECT_THROW(db->Ejecutar(sql, {}), ErrorBaseDatos);
    db->Ejecutar(sql, {4});
    EXPECT_EQ(db->Escalar("SELECT Id FROM U").toInt(), 4);
    EXPECT_THROW(db->Ejecutar("SELECT * FROM NoExiste"), ErrorBaseDatos);
    EXPECT_FALSE(db->Ocupada());
}

TEST_F(BaseDatosTest, LaSentenciaGuardadaSigueAlEsquema) {
    db->Insertar("T", {{"Id", 1}});
    // After ALTER TABLE adds a column, the same SELECT * text reports 4 columns and the new value,
    // so the kept statement follows the new schema.
    EXPECT_EQ(db->Consultar("SELECT * FROM T").Columnas(), 3);
    db->EjecutarScript("ALTER TABLE T ADD COLUMN Otra TEXT; UPDATE T SET Otra = 'x';");
    Consulta c = db->Consultar("SELECT * FROM T");
    ASSERT_TRUE(c.Siguiente());
    EXPECT_EQ(c.Columnas(), 4);
    EXPECT_EQ(c.Texto("Otra"), "x");
}

TEST_F(BaseDatosTest, LaSentenciaGuardadaSobreviveAlDeshacerAlEsquemaYAlError) {
    db->EjecutarScript("CREATE TABLE U (Id INTEGER NOT NULL, Nom TEXT);");
    const QString insertar = "INSERT INTO U (Id, Nom) VALUES (?1, ?2)";
    const QString leer = "SELECT * FROM U ORDER BY Id";
    db->Ejecutar(insertar, {1, "uno"});
    const int guardadas = db->SentenciasGuardadas();
    // A rolled-back transaction leaves the kept statement ready, and nothing of it written.
    {
        Transaccion t(*db);
        db->Ejecutar(insertar, {2, "dos"});
        EXPECT_EQ(db->Escalar("SELECT count(*) FROM U").toInt(), 2);
    }
    EXPECT_EQ(db->Escalar("SELECT count(*) FROM U").toInt(), 1);
    db->Ejecutar(insertar, {3, "tres"});
    // A failing step (a constraint) inside a transaction: the statement is reset and lent
    // back, the transaction goes on, the connection holds nothing running.
    {
        Transaccion t(*db);
        EXPECT_THROW(db->Ejecutar(insertar, {QVariant(), "nulo"}), ErrorBaseDatos);
        db->Ejecutar(insertar, {4, "cuatro"});
        t.Confirmar();
    }
    EXPECT_FALSE(db->Ocupada());
    // A statement that cannot be prepared is not kept.
    EXPECT_THROW(db->Ejecutar("INSERT INTO U (Id, NoExiste) VALUES (?1, ?2)", {5, "x"}), ErrorBaseDatos);
    EXPECT_FALSE(db->TextosGuardados().contains("INSERT INTO U (Id, NoExiste) VALUES (?1, ?2)"));
    {
        Consulta c = db->Consultar(leer);
        QStringList nombres;
        while (c.Siguiente()) nombres << c.Texto(1);
        EXPECT_EQ(nombres.join(' '), "uno tres cuatro");
    }
    // The table made again with other columns: the kept statements follow the new schema.
    db->EjecutarScript("DROP TABLE U; CREATE TABLE U (Nom TEXT, Id INTEGER, Extra TEXT);");
    db->Ejecutar(insertar, {7, "siete"});
    Consulta c = db->Consultar(leer);
    ASSERT_TRUE(c.Siguiente());
    EXPECT_EQ(c.Columnas(), 3);
    EXPECT_EQ(c.Texto("Nom"), "siete");
    EXPECT_EQ(c.Entero(1), 7);
    EXPECT_FALSE(c.Siguiente());
    EXPECT_EQ(db->SentenciasGuardadas(), guardadas + 3);  // BEGIN, count(*), leer; not the failed one
}

TEST_F(BaseDatosTest, CadaTransaccionExteriorTieneSuNumero) {
    // Zero means no transaction is open. A savepoint shares the outer number, and the next outer
    // transaction gets a different nonzero number.
    EXPECT_EQ(db->TransaccionActual(), 0u);
    quint64 primera = 0;
    {
        Transaccion t(*db);
        primera = db->TransaccionActual();
        EXPECT_NE(primera, 0u);
        {
            Transaccion nivel(*db);
            EXPECT_EQ(db->TransaccionActual(), primera);  // a savepoint is the same transaction
        }
        EXPECT_EQ(db->TransaccionActual(), primera);
    }
    EXPECT_EQ(db->TransaccionActual(), 0u);
    Transaccion t(*db);
    EXPECT_NE(db->TransaccionActual(), primera);
    EXPECT_NE(db->TransaccionActual(), 0u);
}

TEST_F(BaseDatosTest, InsertarEscribeLasColumnasNombradasYRechazaOtrosNombres) {
    db->Insertar("T", {{"Nom", "a"}, {"Id", 3}, {"Cos", QVariant()}});
    // The kept text shows how Insertar builds its statement: the columns in the order given,
    // comma-separated with no spaces, and one ? per value.
    EXPECT_TRUE(db->TextosGuardados().contains("INSERT INTO T (Nom,Id,Cos) VALUES (?,?,?)"));
    Consulta c = db->Consultar("SELECT Id, Nom, Cos IS NULL FROM T");
    ASSERT_TRUE(c.Siguiente());
    EXPECT_EQ(c.Entero(0), 3);
    EXPECT_EQ(c.Texto(1), "a");
    EXPECT_EQ(c.Entero(2), 1);
    // Each bad name throws both as a column and as a table name; "Ñam" shows that non-ASCII
    // letters are refused. The final count of 1 proves none of these inserted a row.
    for (const char* malo : {"", "1Id", "Id;", "Id\n", "Id Nom", "Ñam", "a-b"}) {
        EXPECT_THROW(db->Insertar("T", {{malo, 1}}), ErrorBaseDatos) << malo;
        EXPECT_THROW(db->Insertar(malo, {{"Id", 1}}), ErrorBaseDatos) << malo;
    }
    EXPECT_TRUE(EsIdentificador("_Tbl9"));
    EXPECT_FALSE(EsIdentificador("Tbl\n"));
    EXPECT_EQ(db->Escalar("SELECT count(*) FROM T").toInt(), 1);
}

TEST_F(BaseDatosTest, SeGuardaUnNumeroAcotadoDeSentencias) {
    // kMaximoSentencias + 40 distinct texts are run, yet the cache stops at its maximum, so older
    // entries are dropped.
    for (int i = 0; i < Conexion::kMaximoSentencias + 40; ++i)
        EXPECT_EQ(db->Escalar(QString("SELECT %1").arg(i)).toInt(), i);
    EXPECT_EQ(db->SentenciasGuardadas(), Conexion::kMaximoSentencias);
    // The oldest went; asking for it again prepares it again.
    EXPECT_EQ(db->Escalar("SELECT 0").toInt(), 0);
}

TEST_F(BaseDatosTest, UnaConsultaQueSobreviveASuConexionTerminaSinFallar) {
    db->Insertar("T", {{"Id", 1}});
    Consulta c = db->Consultar("SELECT Id FROM T");
    ASSERT_TRUE(c.Siguiente());
    EXPECT_EQ(c.Entero(0), 1);
    // The connection is destroyed while c is still alive; c is destroyed afterwards at scope end,
    // and the test passes if that does not crash.
    db.reset();
}

TEST(NumeroATexto, EscribeComoElSistemaOriginal) {
    struct Caso { double v; const char* texto; };
    // 0.1 * 3 is not exactly 0.3 in binary, yet it prints "0.3"; -0.0 prints "0"; 1/3 prints 15
    // significant digits; trailing zeros are dropped, as in "100.1".
    const Caso casos[] = {
        {0.1 * 3, "0.3"}, {0, "0"}, {-0.0, "0"}, {12, "12"}, {2.5, "2.5"}, {-1.25, "-1.25"},
        {1234567.891, "1234567.891"}, {1.0 / 3, "0.333333333333333"}, {100.10, "100.1"},
        {0.000001, "0.000001"},
    };
    for (const auto& c : casos) EXPECT_EQ(NumeroATexto(c.v), c.texto) << c.v;
}

TEST(EscaparLike, ProtegeComodines) {
    // Percent, underscore and backslash each gain a leading backslash: "50%_A\B" becomes
    // "50\%\_A\\B". Text without them is unchanged.
    EXPECT_EQ(EscaparLike("50%_A\\B"), "50\\%\\_A\\\\B");
    EXPECT_EQ(EscaparLike("PARACETAMOL"), "PARACETAMOL");
}

TEST(AbrirBaseDatos, UnArchivoDeTextoNoEsUnaBaseDeDatos) {
    QTemporaryDir dir;
    QFile f(dir.filePath("texto.act"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es una base de datos, es un archivo de texto cualquiera\n");
    f.close();
    // A text file opened read-only throws, and so does a missing file opened in the default mode,
    // so that mode does not create the file.
    EXPECT_THROW(Conexion(dir.filePath("texto.act"), Conexion::Modo::SoloLectura), ErrorBaseDatos);
    EXPECT_THROW(Conexion(dir.filePath("no-existe.db")), ErrorBaseDatos);
}

TEST(CopiarBaseDatos, CopiaVerificadaReemplazaElDestino) {
    QTemporaryDir dir;
    {
        Conexion c(dir.filePath("origen.db"), Conexion::Modo::Crear);
        c.EjecutarScript("CREATE TABLE T (Id INTEGER); INSERT INTO T VALUES (42);");
    }
    {
        Conexion c(dir.filePath("destino.db"), Conexion::Modo::Crear);
        c.EjecutarScript("CREATE TABLE Viejo (Id INTEGER);");
    }
    // The copy replaces the destination completely: table T with 42 is there, and the old table
    // Viejo is gone.
    const auto r = CopiarBaseDatos(dir.filePath("origen.db"), dir.filePath("destino.db"));
    ASSERT_TRUE(r.correcto) << r.error.toStdString();
    Conexion c(dir.filePath("destino.db"), Conexion::Modo::SoloLectura);
    EXPECT_EQ(c.Escalar("SELECT Id FROM T").toInt(), 42);
    EXPECT_FALSE(c.ExisteTabla("Viejo"));
}

TEST(CopiarBaseDatos, OrigenDanadoDejaElDestinoIntacto) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("origen.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("basura");
    }
    {
        Conexion c(dir.filePath("destino.db"), Conexion::Modo::Crear);
        c.EjecutarScript("CREATE TABLE Bueno (Id INTEGER); INSERT INTO Bueno VALUES (1);");
    }
    // A garbage source gives correcto false with a message. The destination keeps its Bueno row,
    // and RestosCopiasA finds no leftover files beside it.
    const auto r = CopiarBaseDatos(dir.filePath("origen.db"), dir.filePath("destino.db"));
    EXPECT_FALSE(r.correcto);
    EXPECT_FALSE(r.error.isEmpty());
    Conexion c(dir.filePath("destino.db"), Conexion::Modo::SoloLectura);
    EXPECT_EQ(c.Escalar("SELECT Id FROM Bueno").toInt(), 1);
    EXPECT_TRUE(RestosCopiasA(dir.filePath("destino.db")).isEmpty());
}

} // namespace
