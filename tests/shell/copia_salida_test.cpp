// The exit copy bdRespaldo.mdb restored at start, or when the database can no longer be
// opened, goes through the check of every restored backup: only the facility schema of its
// version, UTF-8, sound in every page and index, a version the program uses and this
// facility's. A copy refused is put aside under another name and the user reads why and
// what to do; nothing is restored. A sound one is restored.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "schema/esquema.h"
#include "shell/inicio.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

const QString kApartada = QStringLiteral("bdRespaldo_Rechazado_2026-12-14_10-00-00.mdb");
const QString kRestaurada =
    QStringLiteral("La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema.");

// A sound version-19 database of the facility 200101 with six ledger rows.
void BaseEstablecimiento(const QString& ruta, const QString& codigo = QStringLiteral("200101")) {
    QFile::remove(ruta);
    CrearBaseDatosNueva(ruta);
    Conexion c(ruta);
    c.Ejecutar("UPDATE TblAdministrativos SET AdmCod = ?1", {codigo});
    for (int i = 1; i <= 6; ++i)
        c.Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovFch, MovCos) VALUES (?1, 1, 1, 10, "
                   "'2026-12-01', '1.5')",
                   {i});
}

int FilasLibro(const QString& ruta) {
    Conexion c(ruta, Conexion::Modo::SoloLectura);
    return c.Escalar("SELECT count(*) FROM TblMovimiento").toInt();
}

class CopiaSalida : public CarpetaPrueba {
protected:
    void SetUp() override {
        CarpetaPrueba::SetUp();
        PrepararPrograma();
    }
    void TearDown() override {
        FijarRevisionCopiaSalida({});
        CarpetaPrueba::TearDown();
    }
    // Refused: the user read why and what to do, the copy (with its journal) went aside
    // unchanged, and the database is as it was (`base`: its fingerprint, empty when none).
    void EsperarRechazo(const QByteArray& huellaCopia, const QByteArray& huellaWal, const QByteArray& base) {
        ASSERT_FALSE(dialogos->registro.empty());
        EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
        const QString texto = dialogos->Ultimo();
        EXPECT_TRUE(texto.startsWith(QStringLiteral(
            "No se pudo restaurar la base de datos: la copia bdRespaldo.mdb no se puede usar.\n")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Se la dejó aparte como ") + kApartada +
                                   QStringLiteral(" y no se restauró nada. Para recuperar la información abra un Back Up "
                                                  "del establecimiento (Administración, Herramientas, Back Up (Sistema "
                                                  "PLUVA)) o consulte al soporte técnico.")))
            << texto.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Ruta(ArchivoRespaldo)));
        EXPECT_FALSE(QFileInfo::exists(Ruta(ArchivoRespaldo) + "-wal"));
        EXPECT_EQ(HuellaArchivo(Ruta(kApartada)), huellaCopia);
        EXPECT_EQ(HuellaArchivo(Ruta(kApartada) + "-wal"), huellaWal);
        EXPECT_EQ(HuellaArchivo(Ruta(ArchivoBaseDatos)), base);
        EXPECT_TRUE(RestosCopiasA(Ruta(ArchivoBaseDatos)).isEmpty());
    }
};

class CopiasHostiles;
struct CasoCopia {
    const char* nombre;
    std::function<void(CopiasHostiles&)> hacer;  // writes bdRespaldo.mdb (and what lies beside it)
};

class CopiasHostiles : public CopiaSalida, public ::testing::WithParamInterface<int> {
public:
    static std::vector<CasoCopia> Casos();
};

std::vector<CasoCopia> CopiasHostiles::Casos() {
    using P = CopiasHostiles;
    const auto sql = [](std::initializer_list<const char*> sentencias) {
        std::vector<const char*> s(sentencias);
        return [s](P& p) {
            BaseEstablecimiento(p.Ruta(ArchivoRespaldo));
            Conexion c(p.Ruta(ArchivoRespaldo));
            for (const char* t : s) c.Ejecutar(QString::fromUtf8(t));
        };
    };
    const char* kDisparador =
        "CREATE TRIGGER Disparador AFTER INSERT ON TblMovimiento BEGIN DELETE FROM TblMovimiento WHERE MovId < NEW.MovId; END";
    return {
        {"dos tablas",
         [](P& p) {
             Conexion c(p.Ruta(ArchivoRespaldo), Conexion::Modo::Crear);
             c.Ejecutar("CREATE TABLE TblMovimientoBot (MvbId INTEGER)");
             c.Ejecutar("CREATE TABLE TblAdministrativos (AdmCod TEXT, AdmVer INTEGER, AdmVSi TEXT)");
             c.Ejecutar("INSERT INTO TblAdministrativos VALUES ('200101', 19, '19.0.0')");
         }},
        {"una columna menos", sql({"ALTER TABLE TblUsuarios DROP COLUMN UsuAct"})},
        {"UTF-16", [](P& p) { CrearBaseUtf16(p.Ruta(ArchivoRespaldo)); }},
        {"una columna de otro tipo",
         sql({"ALTER TABLE TblCargos RENAME TO Vieja", "CREATE TABLE TblCargos (CarId INTEGER, CarNom REAL)",
              "INSERT INTO TblCargos SELECT * FROM Vieja", "DROP TABLE Vieja"})},
        {"un índice único trampa",
         sql({"DROP INDEX IdxSalidasRre", "CREATE UNIQUE INDEX IdxSalidasRre ON TblSalidas (SalRre, SalNro)"})},
        {"otro establecimiento", sql({"UPDATE TblAdministrativos SET AdmCod = '50200'"})},
        {"versión 14", sql({"UPDATE TblAdministrativos SET AdmVer = 14"})},
        {"versión 99", sql({"UPDATE TblAdministrativos SET AdmVer = 99"})},
        {"sin fila del establecimiento", sql({"DELETE FROM TblAdministrativos"})},
        {"un disparador", sql({kDisparador})},
        {"un disparador solo en el -wal",
         [kDisparador](P& p) {
             BaseEstablecimiento(p.Ruta(ArchivoRespaldo));
             Conexion c(p.Ruta(ArchivoRespaldo));
             c.Escalar("PRAGMA journal_mode = WAL");
             c.Ejecutar("PRAGMA wal_checkpoint(TRUNCATE)");
             c.Ejecutar("PRAGMA wal_autocheckpoint = 0");
             // The file itself keeps its sound schema; the trigger lives in the -wal only.
             sqlite3_db_config(c.Nativo(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             c.Ejecutar(QString::fromUtf8(kDisparador));
         }},
        {"una página dañada", [](P& p) {
             BaseEstablecimiento(p.Ruta(ArchivoRespaldo));
             SobrescribirPagina(p.Ruta(ArchivoRespaldo));
         }},
        {"un índice al que le falta una fila", [](P& p) {
             BaseEstablecimiento(p.Ruta(ArchivoRespaldo));
             Conexion c(p.Ruta(ArchivoRespaldo));
             QuitarFilaDeIndice(c);
         }},
        {"una vista", sql({"CREATE VIEW Vista AS SELECT 1"})},
        {"una tabla ajena", sql({"CREATE TABLE Ajena (a)"})},
        {"un código que sale de la carpeta", sql({"UPDATE TblAdministrativos SET AdmCod = '../../../fuera'"})},
    };
}

// The database still opens and names its facility (it failed later): what the program
// knows of its facility at start.
TEST_P(CopiasHostiles, SeApartaSinRestaurarNada) {
    const CasoCopia caso = Casos()[GetParam()];
    SCOPED_TRACE(caso.nombre);
    BaseEstablecimiento(Ruta(ArchivoBaseDatos));
    caso.hacer(*this);
    const QByteArray copia = HuellaArchivo(Ruta(ArchivoRespaldo));
    const QByteArray wal = HuellaArchivo(Ruta(ArchivoRespaldo) + "-wal");
    const QByteArray base = HuellaArchivo(Ruta(ArchivoBaseDatos));
    ASSERT_FALSE(copia.isEmpty());
    dialogos->Si().Si();
    EXPECT_FALSE(RestaurarBaseDatosRespaldo());
    EsperarRechazo(copia, wal, base);
}

INSTANTIATE_TEST_SUITE_P(Casos, CopiasHostiles, ::testing::Range(0, static_cast<int>(CopiasHostiles::Casos().size())));

// At start, with no database: the trigger kept in the -wal beside the copy would have run on
// every ledger save; the copy is put aside and nothing is made.
TEST_F(CopiaSalida, AlIniciarSinBaseUnaCopiaHostilNoSeRestaura) {
    BaseEstablecimiento(Ruta(ArchivoRespaldo));
    {
        Conexion c(Ruta(ArchivoRespaldo));
        c.Escalar("PRAGMA journal_mode = WAL");
        c.Ejecutar("PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_db_config(c.Nativo(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        c.Ejecutar("CREATE TRIGGER Disparador AFTER INSERT ON TblMovimiento BEGIN DELETE FROM TblMovimiento; END");
    }
    ASSERT_TRUE(QFileInfo::exists(Ruta(ArchivoRespaldo) + "-wal"));
    const QByteArray copia = HuellaArchivo(Ruta(ArchivoRespaldo));
    const QByteArray wal = HuellaArchivo(Ruta(ArchivoRespaldo) + "-wal");
    dialogos->Si().Si();
    EXPECT_FALSE(PrepararBaseDatos());
    EsperarRechazo(copia, wal, QByteArray());
    // The next start makes a new database: the user opens a backup from there.
    dialogos->Limpiar();
    EXPECT_TRUE(PrepararBaseDatos());
    EXPECT_TRUE(dialogos->registro.empty());
    EXPECT_TRUE(QFileInfo::exists(Ruta(kApartada)));
}

// Another facility's copy is refused when the session knows its facility (the database
// failed during a session), with no database left to read it from.
TEST_F(CopiaSalida, LaCopiaDeOtroEstablecimientoSeRechazaConElDeLaSesion) {
    BaseEstablecimiento(Ruta(ArchivoRespaldo), QStringLiteral("50200"));
    const QByteArray copia = HuellaArchivo(Ruta(ArchivoRespaldo));
    CodigoEstablecimiento = QStringLiteral("200101");
    dialogos->Si().Si();
    EXPECT_FALSE(RestaurarBaseDatosRespaldo());
    EsperarRechazo(copia, QByteArray(), QByteArray());
    EXPECT_TRUE(dialogos->Ultimo().contains(QStringLiteral(
        "Pertenece a otro establecimiento de salud (código 50200); el código de este establecimiento es 200101.")));
}

// A sound exit copy is restored: at start with no database, over a damaged one, and that of
// any facility when the program knows none.
TEST_F(CopiaSalida, UnaCopiaSanaSeRestaura) {
    BaseEstablecimiento(Ruta(ArchivoRespaldo));
    dialogos->Si().Si();
    EXPECT_FALSE(PrepararBaseDatos());  // the program ends after the restore
    EXPECT_EQ(dialogos->Ultimo(), kRestaurada);
    EXPECT_EQ(FilasLibro(Ruta(ArchivoBaseDatos)), 6);
    EXPECT_TRUE(QFileInfo::exists(Ruta(ArchivoRespaldo)));
    EXPECT_TRUE(RestosCopiasA(Ruta(ArchivoBaseDatos)).isEmpty());

    // Over a database whose pages are damaged, but whose facility row still reads.
    BaseEstablecimiento(Ruta(ArchivoBaseDatos));
    SobrescribirPagina(Ruta(ArchivoBaseDatos));
    {
        Conexion c(Ruta(ArchivoRespaldo));
        c.Ejecutar("DELETE FROM TblMovimiento WHERE MovId > 4");
    }
    dialogos->Si().Si();
    EXPECT_TRUE(RestaurarBaseDatosRespaldo());
    EXPECT_EQ(dialogos->Ultimo(), kRestaurada);
    EXPECT_EQ(FilasLibro(Ruta(ArchivoBaseDatos)), 4);

    // Nothing known of the facility: any facility's copy is taken, as a new installation
    // takes any facility's backup.
    QFile::remove(Ruta(ArchivoBaseDatos));
    BaseEstablecimiento(Ruta(ArchivoRespaldo), QStringLiteral("50200"));
    dialogos->Si().Si();
    EXPECT_FALSE(PrepararBaseDatos());
    EXPECT_EQ(dialogos->Ultimo(), kRestaurada);
    EXPECT_EQ(FilasLibro(Ruta(ArchivoBaseDatos)), 6);
    EXPECT_FALSE(QFileInfo::exists(Ruta(kApartada)));
}

} // namespace
} // namespace pluva::prueba
