// A new facility database: every table and column of version 19, the fixed rows it holds
// before the first login, and the indexes of the ledgers.
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/basedatos.h"
#include "schema/esquema.h"
#include "schema/tablas.h"
#include "schema/lista_indice.h"

using namespace pluva;
using pluva::prueba::TablasIndice;

namespace {

// Each test gets a newly created bdPluva.mdb in its own folder. The connection is opened only
// after CrearBaseDatosNueva has written the file.
class BaseNueva : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ruta = dir.filePath(QStringLiteral("bdPluva.mdb"));
        CrearBaseDatosNueva(ruta);
        db = std::make_unique<Conexion>(ruta);
    }
    // When the query returns no row, the result is an invalid QVariant, as the FinId 0 check below
    // relies on.
    QVariant Valor(const QString& sql, const QVariantList& p = {}) { return db->Escalar(sql, p); }
    // The table name is joined into the SQL as given, so only the fixed table names of these tests
    // go through here.
    qint64 Cuenta(const QString& tabla) { return Valor(QStringLiteral("SELECT count(*) FROM ") + tabla).toLongLong(); }

    QTemporaryDir dir;
    QString ruta;
    std::unique_ptr<Conexion> db;
};

QString TipoDeclarado(Conexion& db, const QString& tabla, const QString& columna) {
    return db.Escalar(QStringLiteral("SELECT type FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"),
                      {tabla, columna})
        .toString();
}

TEST_F(BaseNueva, TieneExactamenteLasTablasYColumnasDelIndice) {
    QSet<QString> esperadas;
    int columnas = 0;
    // Each index entry holds a table name and its columns, separated by spaces, in the order the
    // index lists them.
    for (const auto& t : TablasIndice()) {
        const QString tabla = QString::fromLatin1(t.tabla);
        // Table names are stored in lower case to match SQLite, which does not compare ASCII case
        // in table names.
        esperadas.insert(tabla.toLower());
        ASSERT_TRUE(db->ExisteTabla(tabla)) << t.tabla;
        const QStringList esperadasCols = QString::fromLatin1(t.columnas).split(QLatin1Char(' '));
        QStringList reales = db->Columnas(tabla);
        // The column counts must be equal, so a table with an extra column fails here even when
        // every expected column exists.
        EXPECT_EQ(reales.size(), esperadasCols.size()) << t.tabla << ": " << reales.join(' ').toStdString();
        for (const auto& c : esperadasCols) {
            EXPECT_TRUE(db->ExisteColumna(tabla, c)) << t.tabla << "." << c.toStdString();
            ++columnas;
        }
    }
    // The index must give 80 distinct tables and 596 columns in all.
    EXPECT_EQ(esperadas.size(), 80);
    EXPECT_EQ(columnas, 596);

    // Every table in the file must also be in the index, and with the count of 80 the two lists
    // match both ways.
    Consulta c = db->Consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    int tablas = 0;
    while (c.Siguiente()) {
        ++tablas;
        EXPECT_TRUE(esperadas.contains(c.Texto(0).toLower())) << "tabla de más: " << c.Texto(0).toStdString();
    }
    EXPECT_EQ(tablas, 80);
}

TEST_F(BaseNueva, LosTiposSonLosQueElIndiceDeclara) {
    for (const char* tc : prueba::ColumnasEnterasIndice()) {
        // Each entry has the form "Table.Column".
        const QStringList p = QString::fromLatin1(tc).split(QLatin1Char('.'));
        EXPECT_EQ(TipoDeclarado(*db, p[0], p[1]), QStringLiteral("INTEGER")) << tc;
    }
    for (const char* tc : prueba::ColumnasTextoIndice()) {
        const QStringList p = QString::fromLatin1(tc).split(QLatin1Char('.'));
        EXPECT_EQ(TipoDeclarado(*db, p[0], p[1]), QStringLiteral("TEXT")) << tc;
    }
    // Dates, times and costs the index leaves open are text too: ISO dates sort and compare
    // as the queries need, and costs keep their "." text.
    for (const auto& [tabla, columna] : std::vector<std::pair<const char*, const char*>>{
             {"TblMovimiento", "MovFch"}, {"TblSalidas", "SalFch"}, {"TblAdministrativos", "AdmUlt"},
             {"TblAdministrativos", "AdmHra"}, {"TblDistribucion", "DisCos"}, {"TblRelSalDia", "RelCos"}})
        EXPECT_EQ(TipoDeclarado(*db, tabla, columna), QStringLiteral("TEXT")) << tabla << "." << columna;
}

// The tables are checked for keys and links of every kind by text search of their CREATE
// statements. SQLite's LIKE ignores ASCII case, so lower-case keywords are caught too.
TEST_F(BaseNueva, SinClavesUnicasNiRelaciones) {
    // The code assigns ids (highest + 1) and tolerates what the lists leave to it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                   "(sql LIKE '%PRIMARY KEY%' OR sql LIKE '%UNIQUE%' OR sql LIKE '%REFERENCES%' "
                                   "OR sql LIKE '%AUTOINCREMENT%')")).toInt(),
              0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE '%UNIQUE%'")).toInt(), 0);
    // Two rows with one id can be written (the savers check ids themselves).
    db->Ejecutar(QStringLiteral("INSERT INTO TblLotes (LotId, LotNro) VALUES (7, 'A'), (7, 'B')"));
    EXPECT_EQ(Cuenta(QStringLiteral("TblLotes")), 2);
}

TEST_F(BaseNueva, RegistroDelEstablecimientoSinLlenar) {
    EXPECT_EQ(Cuenta(QStringLiteral("TblAdministrativos")), 1);
    Consulta c = db->Consultar(QStringLiteral(
        "SELECT AdmVer, AdmVSi, AdmMax, AdmMin, AdmEst, AdmTip, AdmCt1, AdmCt2, AdmCt3, AdmCt4, AdmCt5 "
        "FROM TblAdministrativos"));
    ASSERT_TRUE(c.Siguiente());
    // AdmVer is the integer 19, and AdmVSi has three dot-separated parts beginning with 19.
    EXPECT_EQ(c.Entero(0), 19);
    EXPECT_EQ(c.Texto(1).section('.', 0, 0), QStringLiteral("19"));
    EXPECT_EQ(c.Texto(1).count('.'), 2);
    // AdmMax and AdmMin are compared as text, so a change to their stored form shows here.
    EXPECT_EQ(c.Texto(2), QStringLiteral("4.5"));
    EXPECT_EQ(c.Texto(3), QStringLiteral("1.5"));
    // "0" in both: the facility window treats the record as not yet filled in.
    EXPECT_EQ(c.Texto(4), QStringLiteral("0"));
    EXPECT_EQ(c.Texto(5), QStringLiteral("0"));
    // Of the five AdmCt values, only AdmCt2 starts at 1.
    EXPECT_EQ((QList<qint64>{c.Entero(6), c.Entero(7), c.Entero(8), c.Entero(9), c.Entero(10)}),
              (QList<qint64>{0, 1, 0, 0, 0}));
}

TEST_F(BaseNueva, FuentesDeFinanciamientoYVersionesDeListas) {
    // The rows are ordered in a subquery before group_concat, so the joined string has a fixed
    // order.
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(FinId || '=' || FinNom, ',') FROM "
                                   "(SELECT FinId, FinNom FROM TblFinanciamiento ORDER BY FinId)")).toString(),
              QStringLiteral("1=S,2=P,3=V"));

    // One row per list, never installed: the first installation reaches stage 1 only once
    // every list has been installed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(ActId, ',') FROM (SELECT ActId FROM TblActualizaciones ORDER BY ActId)")).toString(),
              QStringLiteral("1,2,3,4,6,7,8,9,10"));
    // All nine rows carry the same placeholder date in both columns, matching the nine ids listed
    // above, where id 5 is absent.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM TblActualizaciones WHERE ActFch = '2000-01-01' AND ActAct = '2000-01-01'")).toInt(), 9);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ActNom FROM TblActualizaciones WHERE ActId = 1")).toString(),
              QStringLiteral("Actualización de Medicamentos Esenciales"));
    // Every name begins with "Actualización de ".
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM TblActualizaciones WHERE ActNom NOT LIKE 'Actualización de %'")).toInt(), 0);
}

TEST_F(BaseNueva, FilasNingunoConId0) {
    struct Caso {
        const char* sql;
        const char* esperado;
    };
    // Each query joins a whole row with '|' into one string. Because || with NULL gives NULL, a
    // missing value yields an empty string and fails the comparison.
    const Caso casos[] = {
        {"SELECT PacNom || '|' || PacApe || '|' || PacApm || '|' || PacAct FROM TblPacientes WHERE PacId = 0", "Sin|Paciente|Definido|1"},
        {"SELECT DsrNom || '|' || DsrApe || '|' || DsrApm || '|' || DsrAct FROM TblDispensadores WHERE DsrId = 0", "Sin|Dispensador|Definido|1"},
        {"SELECT PsrNom || '|' || PsrApe || '|' || PsrApm || '|' || PsrAct FROM TblPrescriptores WHERE PsrId = 0", "Sin|Prescriptor|Definido|1"},
        {"SELECT RepNom || '|' || RepApe || '|' || RepApm || '|' || RepAct FROM TblRepresentantes WHERE RepId = 0", "Sin|Representante|Definido|1"},
        {"SELECT SelNom || '|' || SelFof || '|' || SelCon || '|' || SelAct FROM TblSeleccion WHERE SelId = 0", "Sin|Suministro|Definido|0"},
        {"SELECT PreNom || '|' || PreAct FROM TblPrestacion WHERE PreId = 0", "Sin Servicio|1"},
        {"SELECT DiaNom || '|' || FinId || '|' || PrgId || '|' || DiaAct FROM TblDiagnosticos WHERE DiaId = 0", "Sin Diagnóstico|3|0|1"},
        {"SELECT ProNom || '|' || ProSts || '|' || ProAct || '|' || ProTip FROM TblProveedores WHERE ProId = 0", "Sin Proveedor|1|1|0"},
        {"SELECT RecNom || '|' || RecDir || '|' || RecSts || '|' || RecAct FROM TblReceptores WHERE RecId = 0", "Sin Receptor|0|1|1"},
        {"SELECT PrgAct FROM TblProgramas WHERE PrgId = 0", "0"},
        {"SELECT BqsAct FROM TblBotiquines WHERE BqsId = 0", "0"},
        {"SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 0", "0"},
    };
    for (const auto& c : casos) EXPECT_EQ(Valor(QString::fromUtf8(c.sql)).toString(), QString::fromUtf8(c.esperado)) << c.sql;

    // The "none" supply, patient and the like are the only rows; documents, users and stages
    // do not exist yet (the installation account is a setting, not a row).
    for (const char* tabla : {"TblUsuarios", "TblRestriccion", "TblGestion", "TblMovimiento", "TblMovimientos",
                              "TblLotes", "TblPositivos", "TblSalidas", "TblEntradas", "TblResponsables"})
        EXPECT_EQ(Cuenta(QString::fromLatin1(tabla)), 0) << tabla;
    // Each of these tables holds exactly one row, so the id-0 row is its only content.
    for (const char* tabla : {"TblPacientes", "TblSeleccion", "TblPrestacion", "TblDiagnosticos", "TblProgramas",
                              "TblBotiquines", "TblProveedores", "TblReceptores", "TblObservaciones"})
        EXPECT_EQ(Cuenta(QString::fromLatin1(tabla)), 1) << tabla;
    // TblFinanciamiento has no row with FinId 0; its ids start at 1.
    EXPECT_FALSE(Valor(QStringLiteral("SELECT 1 FROM TblFinanciamiento WHERE FinId = 0")).isValid());
}

TEST_F(BaseNueva, ElSaldoDeUnSuministroSeLeeDeUnIndice) {
    // The plan helper joins the detail column (index 3) of each EXPLAIN QUERY PLAN row, which says
    // which index each step uses.
    auto plan = [&](const QString& sql) {
        QStringList r;
        Consulta c = db->Consultar(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (c.Siguiente()) r << c.Texto(3);
        return r.join(QLatin1Char('\n'));
    };
    const QString saldo = plan(QStringLiteral(
        "SELECT COALESCE(SUM(MovEnt),0) + COALESCE(SUM(MovPos),0) - COALESCE(SUM(MovSal),0) - COALESCE(SUM(MovNeg),0) "
        "FROM TblMovimiento WHERE SelId = 5 AND LotId = 3"));
    // A covering index answers the balance sum, so the table rows are never read.
    EXPECT_TRUE(saldo.contains(QStringLiteral("COVERING INDEX"))) << saldo.toStdString();
    const QString fuente = plan(QStringLiteral(
        "SELECT SUM(MovEnt) FROM TblMovimiento WHERE SelId = 5 AND FinId = 2 AND PrgId = 1 AND MovFch > '2026-01-31'"));
    EXPECT_TRUE(fuente.contains(QStringLiteral("USING COVERING INDEX"))) << fuente.toStdString();
    const QString kit = plan(QStringLiteral("SELECT SUM(MvbBot) FROM TblMovimientoBot WHERE SelId = 5 AND BqsId = 2"));
    EXPECT_TRUE(kit.contains(QStringLiteral("INDEX"))) << kit.toStdString();
    // MAX(MovId) must also be answered through an index.
    const QString ultimo = plan(QStringLiteral("SELECT MAX(MovId) FROM TblMovimiento"));
    EXPECT_TRUE(ultimo.contains(QStringLiteral("INDEX"))) << ultimo.toStdString();
}

// A version-19 database written by an earlier build of the program: indexes added since
// are missing, one was made on other columns, and a retired one is still there. Each is
// found with one look at the schema and made, the progress heard to the end; a second pass
// finds nothing to do.
TEST_F(BaseNueva, LosIndicesQueFaltanSeHacenUnaVez) {
    // A new database has nothing pending.
    EXPECT_TRUE(BuscarIndicesPendientes(*db).Vacio());
    // The script inserts 3000 ledger rows so the index builds have data and report progress. It
    // then drops three indexes, remakes IdxMovimientoLot on LotId alone, adds the retired one, and
    // removes TblFOPO.
    db->EjecutarScript(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO TblMovimiento (MovId, SelId, LotId, FinId, PrgId, MovFch, MovEnt) "
        "SELECT i, i % 40, i % 7, 1, 1, '2026-01-02', 5 FROM n; "
        "DROP INDEX IdxMovimientoSelMov; DROP INDEX IdxMovimientoFuente; DROP INDEX IdxGestionId; "
        "DROP INDEX IdxMovimientoLot; CREATE INDEX IdxMovimientoLot ON TblMovimiento (LotId); "
        "CREATE INDEX IdxMovimientoSelFin ON TblMovimiento (SelId, FinId, PrgId, MovFch); "
        // A table an older layout lacks is not indexed.
        "DROP TABLE TblFOPO;"));
    const IndicesPendientes p = BuscarIndicesPendientes(*db);
    QStringList faltantes;
    for (const auto& i : p.faltantes) faltantes << i.nombre;
    // A remade index counts as missing too, and its place in the list follows the schema's order,
    // not the order of the drops.
    EXPECT_EQ(faltantes, QStringList({"IdxMovimientoSelMov", "IdxMovimientoLot", "IdxMovimientoFuente", "IdxGestionId"}));
    EXPECT_EQ(p.rehacer, QStringList{"IdxMovimientoLot"});
    // The retired index is listed for removal, and no index for the dropped TblFOPO is asked for.
    EXPECT_EQ(p.retirados, QStringList{"IdxMovimientoSelFin"});

    std::vector<int> oido;
    // The callback gets percentages, which must never go down and must end at 100.
    CrearIndicesEsquema(*db, [&](int porcentaje) { oido.push_back(porcentaje); });
    ASSERT_FALSE(oido.empty());
    EXPECT_TRUE(std::is_sorted(oido.begin(), oido.end()));
    EXPECT_EQ(oido.back(), 100);
    EXPECT_TRUE(BuscarIndicesPendientes(*db).Vacio());
    const auto columnas = [&](const QString& indice) {
        QStringList r;
        Consulta c = db->Consultar(QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"), {indice});
        while (c.Siguiente()) r << c.Texto(0);
        return r;
    };
    // IdxMovimientoLot is rebuilt with the columns the schema gives it, in order, replacing the
    // LotId-only version.
    EXPECT_EQ(columnas(QStringLiteral("IdxMovimientoLot")),
              QStringList({"LotId", "MovEnt", "MovPos", "MovSal", "MovNeg"}));
    EXPECT_EQ(columnas(QStringLiteral("IdxMovimientoSelMov")), QStringList({"SelId", "MovId"}));
    EXPECT_TRUE(columnas(QStringLiteral("IdxMovimientoSelFin")).isEmpty());
    EXPECT_FALSE(Valor(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'IdxFOPOId'")).isValid());
    // Profundidad() must be back at 0 once the build returns.
    EXPECT_EQ(db->Profundidad(), 0);

    oido.clear();
    CrearIndicesEsquema(*db, [&](int porcentaje) { oido.push_back(porcentaje); });
    // A second pass finds nothing, so it makes no index and reports no progress.
    EXPECT_TRUE(oido.empty());
}

// An existing file at the path must make CrearBaseDatosNueva throw ErrorBaseDatos and leave the
// file's bytes as they were.
TEST(CrearBaseDatosNueva, NoPisaUnArchivoExistente) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("bdPluva.mdb"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("datos del usuario");
    }
    EXPECT_THROW(CrearBaseDatosNueva(ruta), ErrorBaseDatos);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("datos del usuario"));
}

TEST(CrearBaseDatosNueva, LaListaDeTablasDelCodigoEsLaDelIndice) {
    // The definitions the upgrades and the exchanged files rely on are the same list.
    ASSERT_EQ(TablasEsquema().size(), TablasIndice().size());
    for (const auto& t : TablasIndice()) {
        const TablaEsquema* def = BuscarTablaEsquema(QString::fromLatin1(t.tabla));
        ASSERT_NE(def, nullptr) << t.tabla;
        EXPECT_EQ(def->NombresColumnas().join(QLatin1Char(' ')), QString::fromLatin1(t.columnas)) << t.tabla;
    }
}

} // namespace
