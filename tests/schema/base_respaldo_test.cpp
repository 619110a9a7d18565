// A whole database from outside (a backup, an archive): only the facility schema of its
// version, UTF-8, sound in every page and index, with a facility code the program takes and
// never one of the program's own files. Every refusal leaves the file as it was.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/motivos.h"
#include "core/rutas.h"
#include "schema/actualizaciones.h"
#include "schema/base_respaldo.h"
#include "schema/esquema.h"
#include "schema/lista_indice.h"
#include "schema/versiones_antiguas.h"
#include "support/archivos_prueba.h"

using namespace pluva;
using pluva::prueba::CrearTablasDeVersion;

namespace {

// A database of an older version, its columns without declared types.
void CrearBaseAntigua(const QString& ruta, int version) {
    // The tables of the given version are created and filled inside one transaction, and nothing
    // is committed until Confirmar at the end.
    Conexion db(ruta, Conexion::Modo::Crear);
    Transaccion tr(db);
    CrearTablasDeVersion(db, version);
    // The facility record gets a code the check accepts, and AdmVer takes the version passed in.
    // The test later expects RevisarRespaldo to report that same version back.
    db.Ejecutar("INSERT INTO TblAdministrativos (AdmCod, AdmEst, AdmVer, AdmVSi) VALUES ('20101', 'CENTRO', ?1, '3.1.0')",
                {version});
    db.Ejecutar("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId) VALUES (1, 'ANA', 'x', 1)");
    // This is the same "none" diagnosis row, with id 0, that a new database holds, so an upgraded
    // file keeps it.
    db.Ejecutar("INSERT INTO TblDiagnosticos (DiaId, DiaNom, FinId, PrgId, DiaAct) VALUES (0, 'Sin Diagnóstico', 3, 0, 1)");
    // The ledger row is dated 2013, so the upgrade has an older ledger entry to carry over.
    db.Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovFch) VALUES (1, 9, 1, 100, '2013-02-01')");
    // Only files of version 15 or lower get this extra index on TblProgramaciones, and the
    // version-15 backup must still be accepted with it.
    if (version <= 15) db.Ejecutar("CREATE INDEX ProgramacionesUsuario ON TblProgramaciones (UsuId, PgsId)");
    tr.Confirmar();
}

// A table made again with another definition, keeping its rows (same columns in order).
void Rehacer(Conexion& c, const QString& tabla, const QString& definicion) {
    // The old table is parked under the fixed name Vieja, so no table of that name may already
    // exist, and two Rehacer calls cannot overlap.
    c.Ejecutar(QStringLiteral("ALTER TABLE %1 RENAME TO Vieja").arg(tabla));
    c.Ejecutar(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabla, definicion));
    // SELECT * copies by position, so the new definition must have the same number of columns. A
    // reordered definition such as "CarNom TEXT, CarId INTEGER" swaps the values into each other's
    // columns.
    c.Ejecutar(QStringLiteral("INSERT INTO %1 SELECT * FROM Vieja").arg(tabla));
    c.Ejecutar(QStringLiteral("DROP TABLE Vieja"));
}

// Each test gets its own temporary folder, and that folder is set as the program folder. Files
// named through RutaPrograma (the program's database, its temporary copy) therefore land beside
// the test's backups.
class BaseRespaldo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The hostile cases that copy a backup onto the program's own file names depend on this
        // folder.
        FijarCarpetaPrograma(dir.path());
        // The system version string is set to 19.0.0 for each test.
        VersionSistema = "19.0.0";
    }
    void TearDown() override {
        // The program folder and the context are cleared after each test, so no later test
        // inherits them.
        FijarCarpetaPrograma(QString());
        ReiniciarContexto();
    }
    // A sound version-19 backup with a few ledger rows, changed by `cambio`.
    QString Respaldo(const QString& nombre, const std::function<void(Conexion&)>& cambio = {}) {
        // All the cases reuse a small set of file names inside the test folder.
        const QString ruta = dir.filePath(nombre);
        // The old file is removed first because CrearBaseDatosNueva throws on an existing file, as
        // the schema tests show. A second call with the same name would otherwise fail.
        QFile::remove(ruta);
        CrearBaseDatosNueva(ruta);
        Conexion c(ruta);
        // The new database's facility record is given the code the check accepts.
        c.Ejecutar("UPDATE TblAdministrativos SET AdmCod = '20101'");
        // Three ledger rows are added across two supplies and two months, with costs stored as
        // text such as '1.5'.
        c.Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovFch, MovCos) VALUES "
                   "(1, 1, 1, 10, '2026-01-05', '1.5'), (2, 1, 1, 5, '2026-01-06', '1.5'), (3, 2, 2, 7, '2026-02-01', '2')");
        // The change runs on the same connection after the ledger rows are in place, so it can
        // rebuild or drop tables that already hold data.
        if (cambio) cambio(c);
        return ruta;
    }
    QTemporaryDir dir;
};

// Two kinds of file must pass the check: a sound file of each supported version as it comes, and
// the same file once upgraded.
TEST_F(BaseRespaldo, UnRespaldoSanoDeCadaVersionSeAcepta) {
    const RevisionRespaldo nueva = RevisarRespaldo(Respaldo("nueva.plv"), VersionEsquemaActual);
    EXPECT_TRUE(nueva.Valido()) << nueva.detalle.toStdString();
    // Versions 15 to 18 are each built with the older layout, where columns have no declared
    // types.
    for (const int version : {15, 16, 17, 18}) {
        SCOPED_TRACE(version);
        const QString ruta = dir.filePath(QStringLiteral("v%1.plv").arg(version));
        CrearBaseAntigua(ruta, version);
        const RevisionRespaldo vieja = RevisarRespaldo(ruta, VersionEsquemaActual);
        EXPECT_TRUE(vieja.Valido()) << vieja.detalle.toStdString();
        EXPECT_EQ(vieja.version, version);
        // Once upgraded (columns added last, older ones without types), it is a version-19 database.
        for (const int anio : {2013, 2026}) {
            // Each year gets its own copy, so the two upgrades never run on a file that has
            // already been upgraded.
            const QString copia = dir.filePath(QStringLiteral("v%1_%2.plv").arg(version).arg(anio));
            QFile::copy(ruta, copia);
            {
                // The connection lives inside the block, so it is closed before RevisarRespaldo
                // opens the upgraded copy.
                Conexion c(copia);
                ASSERT_TRUE(ActualizarBaseDatos(c, version, anio));
            }
            const RevisionRespaldo actualizada = RevisarRespaldo(copia, VersionEsquemaActual);
            EXPECT_TRUE(actualizada.Valido()) << anio << " " << actualizada.detalle.toStdString();
            // After the upgrade, the check reports the current schema version, not the version the
            // file came from.
            EXPECT_EQ(actualizada.version, VersionEsquemaActual);
        }
    }
    // A version-19 database made by an earlier build: an index it lacks, the one an
    // earlier layout had.
    const RevisionRespaldo anterior = RevisarRespaldo(Respaldo("anterior.plv", [](Conexion& c) {
        // The test drops IdxMovimientoFuente and adds IdxMovimientoSelFin, which the index tests
        // list as missing and retired. A file in that state must still count as valid.
        c.Ejecutar("DROP INDEX IdxMovimientoFuente");
        c.Ejecutar("CREATE INDEX IdxMovimientoSelFin ON TblMovimiento (SelId, FinId, PrgId, MovFch)");
    }), VersionEsquemaActual);
    EXPECT_TRUE(anterior.Valido()) << anterior.detalle.toStdString();
}

// An object that is not the facility's is named by its kind in Spanish, with its article.
TEST_F(BaseRespaldo, UnObjetoAjenoSeNombraPorSuClaseEnEspanol) {
    // Every refusal of a foreign object begins with this text, followed by the phrase that names
    // the object.
    const QString inicio = QStringLiteral("Contiene un objeto que no es de la base de datos del Sistema PLUVA: ");
    const std::pair<const char*, const char*> casos[] = {
        {"CREATE TRIGGER TrgSal AFTER INSERT ON TblCargos BEGIN DELETE FROM TblUsuarios; END", "un disparador TrgSal"},
        {"CREATE VIEW VisSal AS SELECT 1", "una vista VisSal"},
        {"CREATE INDEX IdxSal ON TblCargos (CarNom)", "un índice IdxSal"},
        {"CREATE TABLE TblSal (a)", "una tabla TblSal"},
    };
    // Every case writes ajeno.plv. Respaldo removes it first, so each statement is checked alone
    // on a fresh file.
    for (const auto& [sentencia, nombrado] : casos) {
        SCOPED_TRACE(sentencia);
        const RevisionRespaldo r =
            RevisarRespaldo(Respaldo("ajeno.plv", [&](Conexion& c) { c.Ejecutar(QString::fromUtf8(sentencia)); }),
                            VersionEsquemaActual);
        EXPECT_EQ(r.estado, EstadoRespaldo::Invalido);
        // The whole message is compared, so both the article (un or una) and the kind must match.
        EXPECT_EQ(r.detalle, inicio + QString::fromUtf8(nombrado)) << r.detalle.toStdString();
    }
    // A kind SQLite may add one day is named as such.
    EXPECT_EQ(NombreTipoObjeto(QStringLiteral("sequence")), QStringLiteral("un objeto de tipo \"sequence\""));
}

// The class is declared ahead because Variante's maker takes a reference to this fixture.
class VariantesHostiles;
// Each case pairs a name, shown in the trace, with a function that writes the file and returns its
// path.
struct Variante {
    const char* nombre;
    std::function<QString(VariantesHostiles&)> hacer;  // writes the file, returns its path
};

// The parameter is an index into Casos().
class VariantesHostiles : public BaseRespaldo, public ::testing::WithParamInterface<int> {
public:
    // Casos builds a new list on every call. It is called once to count the cases and again in
    // each test to fetch its own.
    static std::vector<Variante> Casos();
    QString Con(const std::function<void(Conexion&)>& cambio) { return Respaldo("hostil.plv", cambio); }
    // Every case writes hostil.plv, so the file left by an earlier case is removed before the
    // older-version file is built and changed.
    QString Antigua(int version, const std::function<void(Conexion&)>& cambio) {
        const QString ruta = dir.filePath("hostil.plv");
        QFile::remove(ruta);
        CrearBaseAntigua(ruta, version);
        Conexion c(ruta);
        cambio(c);
        return ruta;
    }
};

std::vector<Variante> VariantesHostiles::Casos() {
    using V = VariantesHostiles;
    // The statements are copied into QStrings straight away, and the returned maker holds that
    // vector by value. The initializer_list's storage does not outlive the call that builds the
    // case.
    const auto sql = [](std::initializer_list<const char*> sentencias) {
        std::vector<QString> s;
        for (const char* t : sentencias) s.push_back(QString::fromUtf8(t));
        return [s](V& p) {
            return p.Con([s](Conexion& c) {
                for (const QString& t : s) c.Ejecutar(t);
            });
        };
    };
    // The table and definition are string literals captured as pointers, which stay valid for the
    // whole program.
    const auto rehecha = [](const char* tabla, const char* definicion) {
        return [=](V& p) { return p.Con([=](Conexion& c) { Rehacer(c, tabla, definicion); }); };
    };
    return {
        {"solo el libro de botiquines y el establecimiento",
         [](V& p) {
             // The file has only two tables and a facility record claiming version 19, with every
             // other table missing.
             const QString ruta = p.dir.filePath("hostil.plv");
             Conexion c(ruta, Conexion::Modo::Crear);
             c.Ejecutar("CREATE TABLE TblMovimientoBot (MvbId INTEGER)");
             c.Ejecutar("CREATE TABLE TblAdministrativos (AdmCod TEXT, AdmVer INTEGER, AdmVSi TEXT)");
             c.Ejecutar("INSERT INTO TblAdministrativos VALUES ('20101', 19, '19.0.0')");
             return ruta;
         }},
        {"usuarios sin UsuAct", sql({"ALTER TABLE TblUsuarios DROP COLUMN UsuAct"})},
        {"seis tablas menos",
         sql({"DROP TABLE TblGestion", "DROP TABLE TblLotes", "DROP TABLE TblSalidas", "DROP TABLE TblEntradas",
              "DROP TABLE TblSeleccion", "DROP TABLE TblPacientes"})},
        {"una tabla menos de una version anterior",
         [](V& p) { return p.Antigua(18, [](Conexion& c) { c.Ejecutar("DROP TABLE TblGestion"); }); }},
        {"una tabla que su version no tiene",
         [](V& p) { return p.Antigua(16, [](Conexion& c) { c.Ejecutar("CREATE TABLE TblErrores (ErrId)"); }); }},
        {"columna ajena de una version anterior",
         [](V& p) { return p.Antigua(17, [](Conexion& c) { c.Ejecutar("ALTER TABLE TblLotes ADD COLUMN Ajena"); }); }},
        {"columna retirada fuera de la version 15",
         [](V& p) { return p.Antigua(16, [](Conexion& c) { c.Ejecutar("ALTER TABLE TblProgramaciones ADD COLUMN PgsAno"); }); }},
        {"columna de mas", sql({"ALTER TABLE TblLotes ADD COLUMN LotExt TEXT"})},
        {"tipo REAL", rehecha("TblLotes", "LotId INTEGER, LotNro TEXT, LotGen INTEGER, LotNac INTEGER, LotVto TEXT, "
                                          "LotCos REAL, LotAct INTEGER")},
        {"tipo ajeno en una version anterior",
         [](V& p) { return p.Antigua(15, [](Conexion& c) { Rehacer(c, "TblCargos", "CarId BLOB, CarNom"); }); }},
        {"columnas en otro orden", rehecha("TblCargos", "CarNom TEXT, CarId INTEGER")},
        {"NOT NULL de mas", rehecha("TblCargos", "CarId INTEGER, CarNom TEXT NOT NULL")},
        {"valor por omision", rehecha("TblCargos", "CarId INTEGER, CarNom TEXT DEFAULT 'x'")},
        {"clave primaria", rehecha("TblCargos", "CarId INTEGER PRIMARY KEY, CarNom TEXT")},
        {"UNIQUE en la tabla", rehecha("TblCargos", "CarId INTEGER UNIQUE, CarNom TEXT")},
        {"COLLATE", rehecha("TblCargos", "CarId INTEGER, CarNom TEXT COLLATE NOCASE")},
        {"CHECK en una columna", rehecha("TblCargos", "CarId INTEGER, CarNom TEXT CHECK (CarNom <> '')")},
        {"CHECK de la tabla", rehecha("TblCargos", "CarId INTEGER, CarNom TEXT, CHECK (CarId > 0)")},
        {"CHECK en AdmVSi",
         [](V& p) {
             // TblAdministrativos is rebuilt with each column and its declared type as read from
             // the file, adding CHECK only on AdmVSi. The constraint is then the one difference
             // from a sound file.
             return p.Con([](Conexion& c) {
                 QStringList cols;
                 // The columns are read in cid order so the rebuilt table matches the positional
                 // copy in Rehacer.
                 Consulta q = c.Consultar("SELECT name, type FROM pragma_table_info('TblAdministrativos') ORDER BY cid");
                 while (q.Siguiente())
                     cols << q.Texto(0) + ' ' + q.Texto(1) +
                                 (q.Texto(0) == "AdmVSi" ? QStringLiteral(" CHECK (length(AdmVSi) < 100)") : QString());
                 Rehacer(c, "TblAdministrativos", cols.join(", "));
             });
         }},
        {"columna calculada",
         sql({"DROP TABLE TblCargos", "CREATE TABLE TblCargos (CarId INTEGER, CarNom TEXT GENERATED ALWAYS AS ('x'))"})},
        {"referencia", rehecha("TblCargos", "CarId INTEGER REFERENCES TblLotes (LotId), CarNom TEXT")},
        {"sin rowid", rehecha("TblCargos", "CarId INTEGER, CarNom TEXT, PRIMARY KEY (CarId)) WITHOUT ROWID --")},
        {"indice unico", sql({"DROP INDEX IdxSalidasRre", "CREATE UNIQUE INDEX IdxSalidasRre ON TblSalidas (SalRre, SalNro)"})},
        {"indice parcial",
         sql({"DROP INDEX IdxMovimientoFch", "CREATE INDEX IdxMovimientoFch ON TblMovimiento (MovFch) WHERE MovId > 0"})},
        {"indice de expresion", sql({"DROP INDEX IdxMovimientoFch", "CREATE INDEX IdxMovimientoFch ON TblMovimiento (lower(MovFch))"})},
        {"indice descendente", sql({"DROP INDEX IdxMovimientoFch", "CREATE INDEX IdxMovimientoFch ON TblMovimiento (MovFch DESC)"})},
        {"indice de la lista con otras columnas", sql({"DROP INDEX IdxLotesId", "CREATE INDEX IdxLotesId ON TblLotes (LotNro)"})},
        {"indice ajeno", sql({"CREATE INDEX Ajeno ON TblCargos (CarNom)"})},
        {"vista", sql({"CREATE VIEW Vista AS SELECT 1"})},
        {"disparador", sql({"CREATE TRIGGER Disparador AFTER INSERT ON TblCargos BEGIN DELETE FROM TblUsuarios; END"})},
        {"estadisticas", sql({"ANALYZE"})},
        {"tabla ajena", sql({"CREATE TABLE Ajena (a)"})},
        // SQLite finds a table regardless of the case of ASCII letters only: a long s (U+017F)
        // in place of an "s" names another table, and the facility's is missing.
        {"una s larga en el nombre de una tabla", sql({"ALTER TABLE TblMovimientos RENAME TO \"TblMovimientoſ\""})},
        {"una s larga en el nombre de una columna",
         sql({"ALTER TABLE TblMovimientos RENAME COLUMN MvsSgs TO \"MvsSgſ\""})},
        {"UTF-16",
         [](V& p) {
             const QString ruta = p.dir.filePath("hostil.plv");
             // CrearBaseUtf16 writes the whole file with UTF-16 text encoding.
             prueba::CrearBaseUtf16(ruta);
             return ruta;
         }},
        {"indice al que le falta una fila", [](V& p) { return p.Con(prueba::QuitarFilaDeIndice); }},
        {"codigo que sale de la carpeta", sql({"UPDATE TblAdministrativos SET AdmCod = '../../../escaped'"})},
        {"codigo vacio", sql({"UPDATE TblAdministrativos SET AdmCod = ''"})},
        {"codigo con minuscula", sql({"UPDATE TblAdministrativos SET AdmCod = '2010l'"})},
        {"nombre de la copia en curso",
         [](V& p) {
             const QString ruta = p.Respaldo("origen.plv");
             // A sound backup is copied to the name bdPluva.mdb.tmp in the program folder, and the
             // name alone must cause the refusal.
             QFile::copy(ruta, RutaPrograma("bdPluva.mdb.tmp"));
             return RutaPrograma("bdPluva.mdb.tmp");
         }},
        {"nombre de la compactacion",
         [](V& p) {
             // The record claims version 18, and the copy under the program's temporary name must
             // still be refused.
             const QString ruta = p.Respaldo("origen.plv", [](Conexion& c) { c.Ejecutar("UPDATE TblAdministrativos SET AdmVer = 18"); });
             QFile::copy(ruta, RutaPrograma(ArchivoTemporal));
             return RutaPrograma(ArchivoTemporal);
         }},
        {"la base de datos del programa",
         [](V& p) {
             // A sound backup is copied onto the program's own database file, which must never be
             // taken as a backup.
             QFile::copy(p.Respaldo("origen.plv"), RutaPrograma(ArchivoBaseDatos));
             return RutaPrograma(ArchivoBaseDatos);
         }},
        {"un diario", [](V& p) {
             const QString ruta = p.Respaldo("origen.plv");
             // A full, sound database saved under a journal's name must still be refused.
             QFile::copy(ruta, ruta + "-journal");
             return ruta + "-journal";
         }},
    };
}

// Each case is checked two ways: the file must be refused with a reason, and it must be left byte
// for byte as it was.
TEST_P(VariantesHostiles, SeRechazanSinTocarElArchivo) {
    const Variante v = Casos()[GetParam()];
    SCOPED_TRACE(v.nombre);
    const QString ruta = v.hacer(*this);
    // The fingerprint is taken before the check and compared after it, so any write the check
    // makes fails the test.
    const QByteArray antes = prueba::HuellaArchivo(ruta);
    // An empty fingerprint would mean the case produced no file to check.
    ASSERT_FALSE(antes.isEmpty());
    const RevisionRespaldo r = RevisarRespaldo(ruta, VersionEsquemaActual);
    EXPECT_EQ(r.estado, EstadoRespaldo::Invalido) << v.nombre;
    EXPECT_FALSE(r.detalle.isEmpty());
    EXPECT_EQ(prueba::HuellaArchivo(ruta), antes);
}

// The count comes from one call to Casos(), so adding a case to the list adds a test instance.
INSTANTIATE_TEST_SUITE_P(Casos, VariantesHostiles, ::testing::Range(0, static_cast<int>(VariantesHostiles::Casos().size())));

}  // namespace
