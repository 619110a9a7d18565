// Upgrades from schema versions 15-18: small databases of each older version, built from
// what those versions lacked, are brought to version 19 and compared with the index.
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/claves.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "schema/actualizaciones.h"
#include "schema/esquema.h"
#include "schema/lista_indice.h"
#include "schema/versiones_antiguas.h"

using namespace pluva;
using pluva::prueba::TablasIndice;
using pluva::prueba::CrearTablasDeVersion;

namespace {

// A database of an older version with a few rows, its columns without declared types as
// databases converted from the old engine have them.
void CrearBaseAntigua(const QString& ruta, int version) {
    // The whole old database is written in one transaction that Confirmar commits at the end.
    // CrearTablasDeVersion first lays out the tables of the given version, so every INSERT below
    // may name only columns that version has.
    Conexion db(ruta, Conexion::Modo::Crear);
    Transaccion tr(db);
    CrearTablasDeVersion(db, version);
    // AdmVer is bound to the version itself, so the stamp agrees with the tables just built.
    // AdmVSi '3.1.0' matches the VersionSistema the fixture sets.
    db.Ejecutar("INSERT INTO TblAdministrativos (AdmCod, AdmEst, AdmVer, AdmVSi, AdmMax, AdmMin) "
                "VALUES ('20101', 'CENTRO', ?1, '3.1.0', '4.5', '1.5')",
                {version});
    // Only version 18 stores its own flags, 1,0,1,1,0, which must survive as "10110". The older
    // versions are expected to end with "01000" instead.
    if (version == 18) db.Ejecutar("UPDATE TblAdministrativos SET AdmCt1 = 1, AdmCt2 = 0, AdmCt3 = 1, AdmCt4 = 1, AdmCt5 = 0");
    db.Ejecutar("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId) VALUES (1, 'ANA', 'x', 1)");
    // Row 0 with source 3 and row 5 with source 2 and programme 4 let the test tell the fixed row,
    // which keeps FinId 3, from an ordinary one, which must end as "0/0".
    db.Ejecutar("INSERT INTO TblDiagnosticos (DiaId, DiaNom, FinId, PrgId, DiaAct) VALUES "
                "(0, 'Sin Diagnóstico', 3, 0, 1), (5, 'FIEBRE', 2, 4, 1)");
    // PreCos is stored as the text '10.5'. After the version-17 step it reads back beside NivCod 0
    // as "A1CONSULTA10.50".
    db.Ejecutar("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES ('A1', 1, 0, 'CONSULTA', '10.5')");
    // A ledger row with SelId 9 and LotId 1. The test checks that its MovEnt of 100 survives and
    // that IdxMovimientoSelLot exists.
    db.Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovFch) VALUES (1, 9, 1, 100, '2013-02-01')");
    // Programming rows are written only for version 15 and earlier. The version-15 step removes
    // UsuId, PgsFin, PgsAno and PgsInt from them, and Desde15LasProgramacionesTomanLaNuevaForma
    // checks what remains.
    if (version <= 15) {
        db.Ejecutar("INSERT INTO TblProgramaciones (PgsId, PgsPro, PgsFch, UsuId, PgsFin, PgsAno, PgsInt) "
                    "VALUES (1, '3/10', '2012-05-01', 1, 1, 2012, 3)");
        // ObsId 0 and PgmCos '2.50' come back after the version-15 step as PgmObs and PgmCos, read
        // together as "0|2.50".
        db.Ejecutar("INSERT INTO TblProgramacion (PgsId, SelId, PgmCos, ObsId) VALUES (1, 9, '2.50', 0)");
        // An index on a column the upgrade removes.
        db.Ejecutar("CREATE INDEX ProgramacionesUsuario ON TblProgramaciones (UsuId, PgsId)");
    }
    tr.Confirmar();
}

// Everything a database holds: its definitions and the rows of every table.
QString Foto(Conexion& db) {
    // Definitions come first, then rows. Ordering sqlite_master by type and name gives the same
    // text for the same contents, and since indexes and triggers are listed too, adding a trigger
    // changes the snapshot.
    QStringList r;
    QStringList tablas;
    Consulta c = db.Consultar("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    while (c.Siguiente()) {
        r << c.Texto(0) + ' ' + c.Texto(1) + ' ' + c.Texto(2);
        // Only tables get their rows dumped; indexes, triggers and views appear by their SQL
        // alone.
        if (c.Texto(0) == "table") tablas << c.Texto(1);
    }
    for (const auto& t : tablas) {
        Consulta f = db.Consultar(QStringLiteral("SELECT * FROM ") + t);
        while (f.Siguiente()) {
            QStringList valores;
            // NULL is written as "<null>" so it differs from an empty text in the comparison.
            for (int i = 0; i < f.Columnas(); ++i) valores << (f.EsNulo(i) ? QStringLiteral("<null>") : f.Texto(i));
            r << t + ": " + valores.join('|');
        }
    }
    return r.join('\n');
}

// When the upgrade returns false, ASSERT_TRUE ends only this helper, not the calling test. An
// exception from ActualizarBaseDatos passes through to the caller's EXPECT_THROW. Defaults are the
// year 2026 and an empty progress callback.
void Actualizar(Conexion& db, int version, int anio = 2026, const ProgresoActualizacion& p = {}) {
    ASSERT_TRUE(ActualizarBaseDatos(db, version, anio, p));
}

// Each test runs once per old version, 15 to 18, read with GetParam.
class Actualizaciones : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ruta = dir.filePath("bdPluva.mdb");
        // The old database is built and closed before the connection under test opens it.
        CrearBaseAntigua(ruta, GetParam());
        db = std::make_unique<Conexion>(ruta);
        // The context values start at the old version and an old system string. The tests can then
        // check that the upgrade moves them to 19 and to the new AdmVSi, or leaves them alone on
        // failure.
        VersionBaseDatos = GetParam();
        VersionSistema = "3.1.0";
    }
    // ReiniciarContexto runs after every test, since SetUp writes the shared context values.
    void TearDown() override { ReiniciarContexto(); }
    QVariant Valor(const QString& sql) { return db->Escalar(sql); }

    QTemporaryDir dir;
    QString ruta;
    std::unique_ptr<Conexion> db;
};

TEST_P(Actualizaciones, LlegaALaVersion19ConTodasLasTablasYColumnas) {
    const int version = GetParam();
    Actualizar(*db, version);

    // Each index table's columns come as one Latin-1 string separated by spaces. Every one of them
    // must exist after the upgrade.
    for (const auto& t : TablasIndice())
        for (const auto& c : QString::fromLatin1(t.columnas).split(' '))
            EXPECT_TRUE(db->ExisteColumna(t.tabla, c)) << "v" << version << " " << t.tabla << "." << c.toStdString();

    EXPECT_EQ(Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 19);
    const QString vsi = Valor("SELECT AdmVSi FROM TblAdministrativos").toString();
    // Only the part before the first dot is compared, so "19.2.0" passes and "3.1.0" fails. The
    // global VersionSistema must end equal to the stored string.
    EXPECT_EQ(vsi.section('.', 0, 0), "19");
    EXPECT_EQ(VersionBaseDatos, 19);
    EXPECT_EQ(VersionSistema, vsi);

    // Flags: 0, 1, 0, 0, 0 from versions 15-17; version 18 keeps its own.
    const QString banderas = Valor("SELECT AdmCt1 || AdmCt2 || AdmCt3 || AdmCt4 || AdmCt5 FROM TblAdministrativos").toString();
    EXPECT_EQ(banderas, version == 18 ? "10110" : "01000");

    // Diagnoses lose their source and programme; the fixed row 0 keeps source 3.
    EXPECT_EQ(Valor("SELECT FinId || '/' || PrgId FROM TblDiagnosticos WHERE DiaId = 5").toString(), "0/0");
    EXPECT_EQ(Valor("SELECT FinId FROM TblDiagnosticos WHERE DiaId = 0").toInt(), 3);

    // Nothing the facility had is lost.
    EXPECT_EQ(Valor("SELECT AdmCod || AdmEst FROM TblAdministrativos").toString(), "20101CENTRO");
    EXPECT_EQ(Valor("SELECT MovEnt FROM TblMovimiento WHERE MovId = 1").toInt(), 100);
    EXPECT_EQ(Valor("SELECT PreNom || PreCos FROM TblPrestaciones").toString(), "CONSULTA10.5");
    EXPECT_EQ(Valor("SELECT UsuNom FROM TblUsuarios WHERE UsuId = 1").toString(), "ANA");
    // TblCobertura must exist and hold no rows.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblCobertura").toInt(), 0);

    // The older version kept passwords in clear: only their hashes remain.
    const QString psw = Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 1").toString();
    // The stored value must differ from the plain "x", yet VerificarClave must still accept "x"
    // against it.
    EXPECT_NE(psw, "x");
    EXPECT_TRUE(VerificarClave("x", psw));

    // The ledger indexes come with the upgrade.
    EXPECT_TRUE(Valor("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'IdxMovimientoSelLot'").isValid());
}

TEST_P(Actualizaciones, UnFalloAMitadDejaLaBaseComoEstaba) {
    const int version = GetParam();
    // The snapshot taken before the failing upgrade, compared with the one taken after.
    const QString antes = Foto(*db);

    // A failure reported at any point of the work: half-way, and at the very end (the
    // version stamp refused by the database).
    EXPECT_THROW(Actualizar(*db, version, 2026,
                            [](int paso, int total) {
                                // Integer division picks the middle step: with a total of 25 the
                                // callback throws at step 12. The exception must reach
                                // EXPECT_THROW with the base unchanged.
                                if (paso == total / 2) throw ErrorBaseDatos("fallo inyectado");
                            }),
                 ErrorBaseDatos);
    EXPECT_EQ(Foto(*db), antes);
    EXPECT_EQ(VersionBaseDatos, version);
    // Profundidad back at 0 means the failure left no transaction level open on the connection.
    EXPECT_EQ(db->Profundidad(), 0);

    // The trigger rejects any update of AdmVer, so this run fails at the stamping step, after the
    // rest of the work. The snapshot is taken with the trigger in place, so only the upgrade's
    // effect is compared.
    db->Ejecutar("CREATE TRIGGER NoVersion BEFORE UPDATE OF AdmVer ON TblAdministrativos "
                 "BEGIN SELECT RAISE(ABORT, 'sin permiso'); END");
    const QString conDisparador = Foto(*db);
    EXPECT_THROW(Actualizar(*db, version), ErrorBaseDatos);
    EXPECT_EQ(Foto(*db), conDisparador);
    EXPECT_EQ(Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), version);

    // Once the cause is gone the same database upgrades normally.
    db->Ejecutar("DROP TRIGGER NoVersion");
    // The same file, with the trigger dropped, upgrades fully, so the failed runs left nothing
    // that stops a later one.
    Actualizar(*db, version);
    EXPECT_EQ(Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 19);
}

TEST_P(Actualizaciones, ElProgresoAvanzaHastaElTotal) {
    std::vector<std::pair<int, int>> pasos;
    Actualizar(*db, GetParam(), 2026, [&](int paso, int total) { pasos.emplace_back(paso, total); });
    // The reports must number more than ten, run 1, 2, 3 and on with no gap, all carry the first
    // report's total, and end with the step equal to that total.
    ASSERT_GT(pasos.size(), 10u);
    for (size_t i = 0; i < pasos.size(); ++i) {
        EXPECT_EQ(pasos[i].first, static_cast<int>(i) + 1);
        EXPECT_EQ(pasos[i].second, pasos.front().second);
    }
    EXPECT_EQ(pasos.back().first, pasos.back().second);
}

// The old versions each parameterised test runs against: 15, 16, 17 and 18.
INSTANTIATE_TEST_SUITE_P(Versiones, Actualizaciones, ::testing::Values(15, 16, 17, 18));

class ActualizacionVersion : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { ReiniciarContexto(); }
    // Each call builds a fresh file named after the version and a counter, such as v17_1.mdb and
    // then v17_2.mdb, so calls within one test never share a file.
    std::unique_ptr<Conexion> Base(int version) {
        const QString ruta = dir.filePath(QStringLiteral("v%1_%2.mdb").arg(version).arg(++n));
        CrearBaseAntigua(ruta, version);
        return std::make_unique<Conexion>(ruta);
    }
    QTemporaryDir dir;
    int n = 0;
};

// Runs ActualizarDesdeVersion15 alone on the single row CrearBaseAntigua wrote. PgsPro '3/10' and
// PgsFch must be unchanged, and PgsPer must hold "2012" as PgsAno did.
TEST_F(ActualizacionVersion, Desde15LasProgramacionesTomanLaNuevaForma) {
    auto db = Base(15);
    ActualizarDesdeVersion15(*db);
    Consulta c = db->Consultar("SELECT PgsTip, FinId, PrgId, PgsPer, PgsCla, PgsPro, PgsFch FROM TblProgramaciones");
    ASSERT_TRUE(c.Siguiente());
    EXPECT_EQ(c.Entero(0), 1);
    EXPECT_EQ(c.Entero(1), 1);
    EXPECT_EQ(c.Entero(2), 0);
    EXPECT_EQ(c.Texto(3), "2012");
    EXPECT_EQ(c.Texto(4), "0");
    EXPECT_EQ(c.Texto(5), "3/10");
    EXPECT_EQ(c.Texto(6), "2012-05-01");
    for (const char* viejo : {"UsuId", "PgsFin", "PgsAno", "PgsInt"})
        EXPECT_FALSE(db->ExisteColumna("TblProgramaciones", viejo)) << viejo;
    EXPECT_FALSE(db->ExisteColumna("TblProgramacion", "ObsId"));
    // ObsId 0 and the text '2.50' must be readable as PgmObs and PgmCos.
    EXPECT_EQ(db->Escalar("SELECT PgmObs || '|' || PgmCos FROM TblProgramacion").toString(), "0|2.50");
    // Users registered before version 16 stay able to log in.
    EXPECT_EQ(db->Escalar("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1").toInt(), 1);
    // The new quotation tables keep their required columns.
    EXPECT_THROW(db->Ejecutar("INSERT INTO TblCotizaciones (CotId) VALUES (1)"), ErrorBaseDatos);
}

TEST_F(ActualizacionVersion, Desde17ElCatalogoDeServiciosSeReconstruyeSinPerderFilas) {
    // The version-19 column list of TblPrestaciones is taken from the index entry of that name and
    // split on spaces.
    const QStringList v19 = QString::fromLatin1(
        std::find_if(TablasIndice().begin(), TablasIndice().end(),
                     [](const auto& t) { return QString::fromLatin1(t.tabla) == "TblPrestaciones"; })->columnas)
                                .split(' ');
    // The version-17 step takes a year. For both 2013 and 2014 it must keep the single row and
    // every column.
    for (const int anio : {2013, 2014}) {
        auto db = Base(17);
        ActualizarDesdeVersion17(*db, anio);
        // Column order is checked only for 2014; for 2013 the test checks only that each column
        // exists.
        if (anio > 2013) {
            EXPECT_EQ(db->Columnas("TblPrestaciones"), v19) << anio;  // in the version-19 order
        }
        for (const auto& c : v19) EXPECT_TRUE(db->ExisteColumna("TblPrestaciones", c)) << anio;
        // The concatenation shows nothing was lost: 'A1' + 'CONSULTA' + '10.5' + NivCod 0 gives
        // "A1CONSULTA10.50".
        EXPECT_EQ(db->Escalar("SELECT PreCod || PreNom || PreCos || NivCod FROM TblPrestaciones").toString(),
                  "A1CONSULTA10.50")
            << anio;
        EXPECT_EQ(db->Escalar("SELECT count(*) FROM TblPrestaciones").toInt(), 1);
    }
}

TEST_F(ActualizacionVersion, OtraVersionNoSeToca) {
    // Each version here lies outside 15 to 18. The base is built as version 18, then its AdmVer
    // and the version passed are both set to 0, 14, 19 or 20. ActualizarBaseDatos must return
    // false and leave the snapshot unchanged.
    for (const int version : {0, 14, 19, 20}) {
        auto db = Base(18);
        db->Ejecutar("UPDATE TblAdministrativos SET AdmVer = ?1", {version});
        const QString antes = Foto(*db);
        EXPECT_FALSE(ActualizarBaseDatos(*db, version, 2026));
        EXPECT_EQ(Foto(*db), antes);
    }
}

// Column names are sorted before comparing. Only the set of columns in each index table must match
// between a new database and one taken through the version-15 step.
TEST_F(ActualizacionVersion, UnaBaseNuevaYUnaActualizadaTienenLasMismasColumnas) {
    const QString ruta = dir.filePath("nueva.mdb");
    CrearBaseDatosNueva(ruta);
    Conexion nueva(ruta);
    auto vieja = Base(15);
    ActualizarDesdeVersion15(*vieja);
    for (const auto& t : TablasIndice()) {
        QStringList a = nueva.Columnas(t.tabla), b = vieja->Columnas(t.tabla);
        a.sort();
        b.sort();
        EXPECT_EQ(a, b) << t.tabla;
    }
}

} // namespace
