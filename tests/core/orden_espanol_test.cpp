// The Spanish order of names (collation ES): case and accents fold at the first level, Ñ is
// its own letter after N, and the bytes settle what the letters leave equal.
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/basedatos.h"

using namespace pluva;

namespace {

int Signo(int v) { return (v > 0) - (v < 0); }

int Comparar(const QByteArray& a, const QByteArray& b) {
    return Signo(CompararEspanol(a.constData(), static_cast<int>(a.size()), b.constData(), static_cast<int>(b.size())));
}

struct Par {
    const char* a;
    const char* b;
    int signo;  // of a compared with b
};

// Each pair is also checked the other way round.
const Par kPares[] = {
    // Accented capitals with their base letter, not after Z.
    {"ÁCIDO FÓLICO", "AMOXICILINA", -1},
    {"ÁCIDO FÓLICO", "ZINC", -1},
    {"ÉTER", "ETANOL", 1},
    {"ÉTER", "FENOBARBITAL", -1},
    {"ÍNDIGO", "IBUPROFENO", 1},
    {"ÓXIDO DE ZINC", "OXITOCINA", -1},
    {"ÚLCERA", "UREA", -1},
    {"ACIDO ACETILSALICILICO", "ÁCIDO FÓLICO", -1},
    {"GÜIRA", "GUAYABA", 1},
    {"GÜIRA", "GUZMAN", -1},
    {"ÇA", "CB", -1},
    {"ÿA", "YB", -1},
    // Ñ: after every N, before O.
    {"ÑANDÚ", "NUEZ", 1},
    {"ÑANDÚ", "NZ", 1},
    {"ÑANDÚ", "OBLEA", -1},
    {"ñandú", "ÑANDU", 1},
    {"PEÑA", "PENZ", 1},
    {"PEÑA", "PEOR", -1},
    {"MUÑOZ", "MUÑOZ", 0},
    // Case folded at the first level.
    {"amoxicilina", "AMPICILINA", -1},
    {"Zinc", "acido", 1},
    {"a", "B", -1},
    // Equal letters: bytes decide (capital before small before accented), so nothing ties.
    {"ACIDO", "Acido", -1},
    {"Acido", "ÁCIDO", -1},
    {"ACIDO", "ÁCIDO", -1},
    {"ÁCIDO", "áCIDO", -1},
    {"PEÑA", "PEñA", -1},
    // Prefixes, spaces, digits and signs keep their code order.
    {"ACIDO", "ACIDO FOLICO", -1},
    {"ACIDO FOLICO", "ACIDOS", -1},
    {"", "A", -1},
    {"", "", 0},
    {"10 MG", "2 MG", -1},
    {"9", "A", -1},
    {"A-B", "AB", -1},
    {"Z", "[", -1},
    {"Z", "°", -1},
    {"Z", "€", -1},
    // Broken UTF-8 still has a fixed place.
    {"A\xC3", "A\xC3\x81", 1},
    {"\xFF", "\xFE", 1},
    {"A\xE2\x82", "AB", 1},
};

TEST(OrdenEspanol, TablaDePares) {
    for (const Par& p : kPares) {
        EXPECT_EQ(Comparar(p.a, p.b), p.signo) << p.a << " / " << p.b;
        EXPECT_EQ(Comparar(p.b, p.a), -p.signo) << p.b << " / " << p.a;
    }
}

TEST(OrdenEspanol, EsUnOrdenTotalYEstable) {
    QList<QByteArray> textos;
    for (const Par& p : kPares) textos << p.a << p.b;
    // Antisymmetric, equal only for equal bytes, and transitive over every triple.
    for (const QByteArray& a : textos)
        for (const QByteArray& b : textos) {
            EXPECT_EQ(Comparar(a, b), -Comparar(b, a));
            EXPECT_EQ(Comparar(a, b) == 0, a == b) << a.constData() << " / " << b.constData();
            for (const QByteArray& c : textos)
                if (Comparar(a, b) <= 0 && Comparar(b, c) <= 0) {
                    EXPECT_LE(Comparar(a, c), 0) << a.constData() << " " << b.constData() << " " << c.constData();
                }
        }
}

// The collation is there on every connection, for ORDER BY on a column, an expression or an alias.
TEST(OrdenEspanol, LaColacionEsDeCadaConexion) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        Conexion c(dir.filePath("a.db"), Conexion::Modo::Crear);
        c.EjecutarScript("CREATE TABLE T (Nom TEXT, Ape TEXT)");
        for (const char* n : {"ZINC", "ÑANDÚ", "ÁCIDO FÓLICO", "NUEZ", "amoxicilina", "OBLEA", "Éter"})
            c.Ejecutar("INSERT INTO T (Nom, Ape) VALUES (?1, ?1)", {QString::fromUtf8(n)});
    }
    const QStringList esperado{"ÁCIDO FÓLICO", "amoxicilina", "Éter", "NUEZ", "ÑANDÚ", "OBLEA", "ZINC"};
    for (const Conexion::Modo modo : {Conexion::Modo::LecturaEscritura, Conexion::Modo::SoloLectura}) {
        Conexion c(dir.filePath("a.db"), modo);
        for (const char* sql : {"SELECT Nom FROM T ORDER BY Nom COLLATE ES",
                                "SELECT Nom FROM T ORDER BY (Nom || ' ' || Ape) COLLATE ES",
                                "SELECT Nom AS N FROM T ORDER BY N COLLATE ES",
                                "SELECT Nom FROM T ORDER BY 1 COLLATE ES",
                                "SELECT Nom FROM T WHERE Nom < 'N' UNION ALL SELECT Ape FROM T WHERE Ape >= 'N' "
                                "ORDER BY 1 COLLATE ES"}) {
            QStringList filas;
            Consulta q = c.Consultar(sql);
            while (q.Siguiente()) filas << q.Texto(0);
            EXPECT_EQ(filas, esperado) << sql;
        }
    }
}

// A search compares what was typed with the column's letters as plain capitals (the
// keyboard filters turn a typed Á into A), Ñ kept apart from N; % and _ typed are literal.
TEST(BusquedaPlegada, LoTecleadoEncuentraLosNombresConTilde) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Conexion c(dir.filePath("b.db"), Conexion::Modo::Crear);
    c.EjecutarScript("CREATE TABLE T (Nom TEXT)");
    for (const char* n : {"ÁCIDO FÓLICO", "acido valproico", "ÑANDÚ", "NUEZ", "PINGÜINO", "100% ALCOHOL", "1005"})
        c.Ejecutar("INSERT INTO T (Nom) VALUES (?)", {QString::fromUtf8(n)});
    c.Ejecutar("INSERT INTO T (Nom) VALUES (NULL)");
    const struct {
        const char* tecleado;
        bool prefijo;
        QStringList hallados;
    } casos[] = {
        {"ACIDO", true, {"ÁCIDO FÓLICO", "acido valproico"}},
        {"ACIDO FOLICO", false, {"ÁCIDO FÓLICO"}},
        {"Ñ", true, {"ÑANDÚ"}},
        {"N", true, {"NUEZ"}},
        {"PINGUINO", false, {"PINGÜINO"}},
        {"100%", true, {"100% ALCOHOL"}},
        {"", true, {"ÁCIDO FÓLICO", "acido valproico", "ÑANDÚ", "NUEZ", "PINGÜINO", "100% ALCOHOL", "1005", ""}},
    };
    for (const auto& caso : casos) {
        const QString patron = EscaparLike(QString::fromUtf8(caso.tecleado)) + (caso.prefijo ? QStringLiteral("%") : QString());
        QStringList filas;
        Consulta q = c.Consultar(QStringLiteral("SELECT Nom FROM T WHERE ") + CondicionBusqueda(QStringLiteral("Nom")) +
                                     QStringLiteral(" ORDER BY rowid"),
                                 {patron});
        while (q.Siguiente()) filas << q.Texto(0);
        EXPECT_EQ(filas, caso.hallados) << caso.tecleado;
    }
    EXPECT_TRUE(c.Escalar("SELECT Plegar(NULL)").isNull());
    EXPECT_EQ(c.Escalar("SELECT Plegar(1.5)").toString(), "1.5");
}

} // namespace
