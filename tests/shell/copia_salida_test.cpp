// The exit copy bdRespaldo.mdb restored at start, or when the database can no longer be
// opened, goes through the check of every restored backup: only the facility schema of its
// version, UTF-8, sound in every page and index, a version the program uses and this
// facility's. A copy refused is put aside under another name and the user reads why and
// what to do; nothing is restored. A sound one is restored.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/archivos.h"
#include "core/archivos_ajenos.h"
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
const QString kOfrecerRespaldo =
    QStringLiteral("¿Desea restaurar el Sistema PLUVA con un Back Up del establecimiento (archivo .plv)?");
const QString kFin = QStringLiteral(
    "No se restauró la base de datos y el Sistema PLUVA se cerrará.\n\nPara recuperar la información copie un Back Up "
    "del establecimiento (archivo .plv) en una carpeta a su alcance e inicie nuevamente el sistema, o consulte al "
    "soporte técnico.");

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
    // A new case: no Seguridad, nothing said yet, and a database that cannot be opened (its
    // fingerprint returned).
    QByteArray EmpezarConBaseDanada() {
        QDir(Ruta("Seguridad")).removeRecursively();
        dialogos->Limpiar();
        QFile f(Ruta(ArchivoBaseDatos));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'x'));
        f.close();
        return HuellaArchivo(Ruta(ArchivoBaseDatos));
    }
    // Refused: the user read why and what to do, the copy (with its journal) went aside
    // unchanged, and the database is as it was (`base`: its fingerprint, empty when none).
    // The user was offered a Back Up there and then and declined (the script's third answer):
    // the refusal is the third box, a critical question, and the last one says what to do.
    void EsperarRechazo(const QByteArray& huellaCopia, const QByteArray& huellaWal, const QByteArray& base) {
        ASSERT_EQ(dialogos->registro.size(), 4u) << dialogos->Textos().join("\n--\n").toStdString();
        EXPECT_EQ(dialogos->registro[2].tipo, TipoMensaje::Critico);
        EXPECT_TRUE(dialogos->registro[2].pregunta);
        const QString texto = dialogos->registro[2].texto;
        EXPECT_TRUE(texto.startsWith(QStringLiteral(
            "No se pudo restaurar la base de datos: la copia bdRespaldo.mdb no se puede usar.\n")))
            << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("Se la dejó aparte como ") + kApartada +
                                   QStringLiteral(" y no se restauró nada.\n\n") + kOfrecerRespaldo))
            << texto.toStdString();
        EXPECT_TRUE(dialogos->Ultimo().startsWith(kFin)) << dialogos->Ultimo().toStdString();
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
    dialogos->Si().Si().No();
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
    dialogos->Si().Si().No();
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
    dialogos->Si().Si().No();
    EXPECT_FALSE(RestaurarBaseDatosRespaldo());
    EsperarRechazo(copia, QByteArray(), QByteArray());
    EXPECT_TRUE(dialogos->registro[2].texto.contains(QStringLiteral(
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
    EXPECT_TRUE(dialogos->Ultimo().startsWith(kRestaurada + QStringLiteral("\nLa base de datos dañada quedó en la carpeta Seguridad como ")))
        << dialogos->Ultimo().toStdString();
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

// The damaged database kept in Seguridad is named as such, after the facility the restored exit
// copy tells, as the safety copies of that facility are, even when nothing else in the folder
// tells it; a new installation's copy (code "0") names it "0". The user reads where it was kept.
TEST_F(CopiaSalida, LaCopiaDeSeguridadLlevaElCodigoDeLaCopiaDeSalida) {
    struct Caso {
        const char* sesion;  // the facility the session knows ("" at start)
        const char* copia;   // the exit copy's
        const char* nombre;  // the damaged database kept
    };
    const Caso casos[] = {
        {"", "200101", "2026-12-14_10-00_ES-200101_bdDañada.mdb"},
        {"", "50200", "2026-12-14_10-00_ES-50200_bdDañada.mdb"},  // nothing known: any facility's copy is taken
        {"200101", "200101", "2026-12-14_10-00_ES-200101_bdDañada.mdb"},
        {"", "0", "2026-12-14_10-00_ES-0_bdDañada.mdb"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("session ") + c.sesion + ", exit copy " + c.copia);
        const QByteArray danada = EmpezarConBaseDanada();
        BaseEstablecimiento(Ruta(ArchivoRespaldo), QString::fromLatin1(c.copia));
        CodigoEstablecimiento = QString::fromLatin1(c.sesion);
        dialogos->Si().Si();
        EXPECT_TRUE(RestaurarBaseDatosRespaldo()) << dialogos->Textos().join("\n--\n").toStdString();
        EXPECT_EQ(dialogos->Ultimo(), kRestaurada + QStringLiteral("\nLa base de datos dañada quedó en la carpeta Seguridad como ") +
                                          QString::fromUtf8(c.nombre) + QLatin1Char('.'));
        EXPECT_EQ(FilasLibro(Ruta(ArchivoBaseDatos)), 6);
        EXPECT_EQ(QDir(Ruta("Seguridad")).entryList(QDir::Files), QStringList{QString::fromUtf8(c.nombre)});
        EXPECT_EQ(HuellaArchivo(Ruta("Seguridad/") + QString::fromUtf8(c.nombre)), danada);
        EXPECT_TRUE(dialogos->respuestas.empty());
    }
    CodigoEstablecimiento.clear();
}

// What lies at a journal's name beside the exit copy and is no journal (a FIFO, a socket, a
// folder, a link, another name of a file): the copy itself was not judged, so it stays where it
// is and the user reads what lies there and to remove it; once that is removed, the retry
// restores the copy. The file a second name is of is neither written nor loses that name.
TEST_F(CopiaSalida, LoQueEstaJuntoALaCopiaNoLaApartaYElReintentoLaRestaura) {
    const QString respaldo = Ruta(ArchivoRespaldo);
    struct Caso {
        const char* nombre;
        const char* sufijo;
        std::function<void(const QString&)> hacer;
        QString clase;
    };
    int enchufe = -1;
    const QString fuera = Ruta("fuera.bin");
    const Caso casos[] = {
        {"a FIFO", "-journal", [](const QString& r) { ASSERT_EQ(::mkfifo(QFile::encodeName(r).constData(), 0600), 0); },
         QStringLiteral("una tubería (FIFO) y no un archivo")},
        {"a socket", "-wal",
         [&enchufe](const QString& r) { enchufe = EnchufeEn(r); },
         QStringLiteral("un socket y no un archivo")},
        {"a folder", "-journal", [](const QString& r) { ASSERT_TRUE(QDir().mkpath(r)); }, QStringLiteral("una carpeta y no un archivo")},
        {"a link", "-journal", [this](const QString& r) { ASSERT_TRUE(QFile::link(Ruta("fuera"), r)); },
         QStringLiteral("un enlace simbólico y no un archivo")},
        {"a hard link", "-journal",
         [&](const QString& r) {
             QFile f(fuera);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(8192, 'F'));
             f.close();
             ASSERT_EQ(::link(QFile::encodeName(fuera).constData(), QFile::encodeName(r).constData()), 0);
         },
         kOtroNombre},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QByteArray danada = EmpezarConBaseDanada();
        BaseEstablecimiento(respaldo);
        const QByteArray copia = HuellaArchivo(respaldo);
        const QString diario = respaldo + QString::fromLatin1(c.sufijo);
        c.hacer(diario);
        const QByteArray huellaFuera = HuellaArchivo(fuera);
        dialogos->Si().Si().No();
        EXPECT_FALSE(RestaurarBaseDatosRespaldo());
        ASSERT_EQ(dialogos->registro.size(), 4u) << dialogos->Textos().join("\n--\n").toStdString();
        const QString texto = dialogos->registro[2].texto;
        EXPECT_TRUE(texto.contains(QStringLiteral("a su lado, bdRespaldo.mdb") + QString::fromLatin1(c.sufijo) +
                                   QStringLiteral(", el nombre de su diario de cambios, es ") + c.clase +
                                   QStringLiteral(". Quítelo de esa carpeta e intente nuevamente.")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("\n\nLa copia bdRespaldo.mdb quedó en su lugar y no se restauró nada.")))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("aparte"))) << texto.toStdString();
        EXPECT_EQ(HuellaArchivo(respaldo), copia);
        EXPECT_TRUE(NombreOcupado(diario));
        EXPECT_TRUE(QDir(carpeta.path()).entryList({QStringLiteral("bdRespaldo_Rechazado_*")}, QDir::AllEntries | QDir::System).isEmpty());
        EXPECT_EQ(HuellaArchivo(Ruta(ArchivoBaseDatos)), danada);
        EXPECT_FALSE(QFileInfo::exists(Ruta("fuera")));
        EXPECT_EQ(HuellaArchivo(fuera), huellaFuera);

        // Removed as the user was told: the retry restores the copy.
        if (enchufe >= 0) ::close(enchufe);
        enchufe = -1;
        if (QFileInfo(diario).isDir() && !QFileInfo(diario).isSymLink()) ASSERT_TRUE(QDir(diario).removeRecursively());
        else ASSERT_TRUE(::unlink(QFile::encodeName(diario).constData()) == 0);
        dialogos->Limpiar();
        dialogos->Si().Si();
        EXPECT_TRUE(RestaurarBaseDatosRespaldo()) << dialogos->Textos().join("\n--\n").toStdString();
        EXPECT_TRUE(dialogos->Ultimo().startsWith(kRestaurada)) << dialogos->Ultimo().toStdString();
        EXPECT_EQ(FilasLibro(Ruta(ArchivoBaseDatos)), 6);
    }
}

// Seguridad on a disk of its own, mounted there: the damaged database cannot be renamed into
// it, so it is kept under its name in the program folder, the exit copy is restored all the
// same, and the user reads where the damaged database was kept. Where the database was not
// opened with the program, the exit copy still names it.
TEST_F(CopiaSalida, ConSeguridadEnOtroDiscoSeRestauraYSeDiceDondeQuedoLaDanada) {
    for (const bool sinSegundos : {false, true}) {
        SCOPED_TRACE(sinSegundos ? "the folder takes no second names" : "second names");
        const QByteArray danada = EmpezarConBaseDanada();
        BaseEstablecimiento(Ruta(ArchivoRespaldo));
        FijarSeguridadEnOtroDisco(true);
        FijarSinSegundosNombres(sinSegundos);
        dialogos->Si().Si();
        const bool restaurada = RestaurarBaseDatosRespaldo();
        FijarSeguridadEnOtroDisco(false);
        FijarSinSegundosNombres(false);
        EXPECT_TRUE(restaurada) << dialogos->Textos().join("\n--\n").toStdString();
        const QString nombre = QStringLiteral("2026-12-14_10-00_ES-200101_bdDañada.mdb");
        EXPECT_EQ(dialogos->Ultimo(), kRestaurada + QStringLiteral("\nLa base de datos dañada quedó en la carpeta del programa como ") +
                                          nombre + QLatin1Char('.'));
        EXPECT_EQ(FilasLibro(Ruta(ArchivoBaseDatos)), 6);
        EXPECT_EQ(HuellaArchivo(Ruta(nombre)), danada);
        EXPECT_TRUE(QDir(Ruta("Seguridad")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        QFile::remove(Ruta(nombre));
    }
}

// ---- the way back where no sound exit copy is at hand

enum class Base { Falta, Danada };
enum class Salida { Sana, Ausente, Rechazada };
enum class Eleccion { Sana, Hostil, Cancelada };

struct CasoRecuperacion {
    Base base;
    Salida salida;
    Eleccion eleccion;
};

std::string NombreCaso(const ::testing::TestParamInfo<CasoRecuperacion>& info) {
    const CasoRecuperacion& c = info.param;
    static const char* const bases[] = {"SinBase", "BaseDanada"};
    static const char* const salidas[] = {"CopiaSana", "SinCopia", "CopiaRechazada"};
    static const char* const elecciones[] = {"RespaldoSano", "RespaldoHostil", "Cancelado"};
    return std::string(bases[int(c.base)]) + salidas[int(c.salida)] + elecciones[int(c.eleccion)];
}

std::vector<CasoRecuperacion> CasosRecuperacion() {
    std::vector<CasoRecuperacion> r;
    for (Base b : {Base::Falta, Base::Danada})
        for (Salida s : {Salida::Sana, Salida::Ausente, Salida::Rechazada})
            for (Eleccion e : {Eleccion::Sana, Eleccion::Hostil, Eleccion::Cancelada}) r.push_back({b, s, e});
    return r;
}

class Recuperacion : public CopiaSalida, public ::testing::WithParamInterface<CasoRecuperacion> {};

// Where the damaged database is kept: named after the facility, which the exit copy, the refused
// one put aside or the chosen Back Up tells.
const QString kSeguridad = QStringLiteral("Seguridad/2026-12-14_10-00_ES-200101_bdDañada.mdb");

// The database missing at start or found damaged at the login, with a sound, no or a refused
// exit copy, and a sound or hostile Back Up chosen on the way out, or none: what ends in
// bdPluva.mdb, what was put aside, what the user read; nothing is deleted.
TEST_P(Recuperacion, SinCopiaSanaSeOfreceUnBackUp) {
    const CasoRecuperacion c = GetParam();
    const bool danada = c.base == Base::Danada;
    const QString respaldo = Ruta("respaldo.plv");
    BaseEstablecimiento(respaldo);
    {
        Conexion db(respaldo);
        db.Ejecutar("DELETE FROM TblMovimiento WHERE MovId > 3");
        if (c.eleccion == Eleccion::Hostil)
            db.Ejecutar("CREATE TRIGGER Disparador AFTER INSERT ON TblMovimiento BEGIN DELETE FROM TblMovimiento; END");
    }
    if (danada) {
        QFile f(Ruta(ArchivoBaseDatos));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    if (c.salida != Salida::Ausente) {
        BaseEstablecimiento(Ruta(ArchivoRespaldo));
        if (c.salida == Salida::Rechazada) {
            Conexion db(Ruta(ArchivoRespaldo));
            db.Ejecutar("CREATE VIEW Vista AS SELECT 1");
        }
    }
    const QByteArray huellaBase = HuellaArchivo(Ruta(ArchivoBaseDatos));
    const QByteArray huellaSalida = HuellaArchivo(Ruta(ArchivoRespaldo));
    const QByteArray huellaRespaldo = HuellaArchivo(respaldo);

    // The damaged database kept carries this facility's code where it can still be read: in the
    // exit copy restored or put aside, or in the Back Up chosen.
    const QString seguridadEsperada = kSeguridad;
    // What the user is asked and answers, and what he reads, in order.
    const bool nueva = !danada && c.salida == Salida::Ausente;  // a first start
    const bool camino = !nueva && c.salida != Salida::Sana;      // the way out with a Back Up
    QStringList esperado;
    if (c.salida != Salida::Ausente) {
        dialogos->Si().Si();
        esperado << QStringLiteral("La base de datos del Sistema PLUVA esta dañada\n¿Desea restaurar el Sistema PLUVA con "
                                   "la información guardada hasta la última vez que cerro el sistema?")
                 << QStringLiteral("¿Esta seguro que desea restaurar el Sistema PLUVA con la información guardada hasta "
                                   "la última vez que cerro el sistema?");
    }
    if (c.salida == Salida::Sana) esperado << kRestaurada;
    if (camino) {
        esperado << (c.salida == Salida::Rechazada
                         ? QStringLiteral("No se pudo restaurar la base de datos: la copia bdRespaldo.mdb no se puede usar.\n")
                         : QStringLiteral("La base de datos del Sistema PLUVA (bdPluva.mdb) esta dañada y en la carpeta del "
                                          "programa no hay una copia bdRespaldo.mdb para restaurarla.\n(") +
                               QDir::toNativeSeparators(carpeta.path()) + QStringLiteral(")\n\n") + kOfrecerRespaldo);
        dialogos->Si().Responder(c.eleccion == Eleccion::Cancelada ? QString() : respaldo);
        switch (c.eleccion) {
        case Eleccion::Sana:
            dialogos->Si().Si();
            esperado << QStringLiteral("Últimos registros y movimientos:")
                     << QStringLiteral("¿Desea abrir la información contenida en este Back Up?\n(respaldo.plv).")
                     << QStringLiteral("La información actual del Sistema PLUVA será remplazada con el Back Up")
                     << QStringLiteral("La información contenida en el Back Up se abrió correctamente.\n(respaldo.plv).") +
                            (danada ? QStringLiteral("\nLa base de datos anterior quedó en la carpeta Seguridad como ") +
                                          QFileInfo(seguridadEsperada).fileName() + QLatin1Char('.')
                                    : QString()) +
                            QStringLiteral("\n\nPor favor ingrese nuevamente al sistema.");
            break;
        case Eleccion::Hostil:
            dialogos->No();
            esperado << QStringLiteral("El archivo no es valido o esta dañado.\n(respaldo.plv).")
                     << QStringLiteral("¿Desea elegir otro Back Up del Sistema PLUVA (archivo .plv)?") << kFin;
            break;
        case Eleccion::Cancelada: esperado << kFin; break;
        }
    }

    if (danada) {
        // The login opens the database: the program ends after the offer.
        EXPECT_TRUE(PrepararBaseDatos());
        EXPECT_THROW(AbrirConexion(), ErrorConexion);
        EXPECT_TRUE(escritorio->terminado);
    } else {
        EXPECT_EQ(PrepararBaseDatos(), nueva);
    }

    const QStringList dicho = dialogos->Textos();
    ASSERT_EQ(dicho.size(), esperado.size()) << dicho.join("\n--\n").toStdString();
    for (int i = 0; i < dicho.size(); ++i) {
        EXPECT_TRUE(dicho[i].startsWith(esperado[i]) || dicho[i].endsWith(esperado[i]))
            << i << ": " << dicho[i].toStdString() << "\n  expected: " << esperado[i].toStdString();
        EXPECT_FALSE(dicho[i].contains(QStringLiteral("Herramientas"))) << dicho[i].toStdString();
        EXPECT_FALSE(dicho[i].contains(QStringLiteral("unable"))) << dicho[i].toStdString();
        // The offer after a refused Back Up only asks: the question's icon, Yes by default.
        if (dicho[i].startsWith(QStringLiteral("¿Desea elegir otro Back Up"))) {
            EXPECT_EQ(dialogos->registro[i].tipo, TipoMensaje::Pregunta);
            EXPECT_TRUE(dialogos->registro[i].pregunta);
            EXPECT_FALSE(dialogos->registro[i].noPorDefecto);
        }
    }
    EXPECT_TRUE(dialogos->respuestas.empty());

    // What is restored.
    const bool restauradoRespaldo = camino && c.eleccion == Eleccion::Sana;
    const bool restauradaSalida = c.salida == Salida::Sana;
    if (restauradoRespaldo)
        EXPECT_EQ(FilasLibro(Ruta(ArchivoBaseDatos)), 3);
    else if (restauradaSalida)
        EXPECT_EQ(FilasLibro(Ruta(ArchivoBaseDatos)), 6);
    else if (nueva)
        EXPECT_EQ(FilasLibro(Ruta(ArchivoBaseDatos)), 0);
    else
        EXPECT_EQ(HuellaArchivo(Ruta(ArchivoBaseDatos)), huellaBase);  // as it was, missing or damaged

    // What is put aside, and nothing deleted.
    const QStringList seguridad = QDir(Ruta("Seguridad")).entryList(QDir::Files | QDir::System | QDir::Hidden);
    if (danada && (restauradoRespaldo || restauradaSalida)) {
        EXPECT_EQ(seguridad, QStringList{QFileInfo(seguridadEsperada).fileName()});
        EXPECT_EQ(HuellaArchivo(Ruta(seguridadEsperada)), huellaBase);
    } else {
        EXPECT_TRUE(seguridad.isEmpty()) << seguridad.join(", ").toStdString();
    }
    if (c.salida == Salida::Rechazada) {
        EXPECT_FALSE(QFileInfo::exists(Ruta(ArchivoRespaldo)));
        EXPECT_EQ(HuellaArchivo(Ruta(kApartada)), huellaSalida);
    } else {
        EXPECT_EQ(HuellaArchivo(Ruta(ArchivoRespaldo)), huellaSalida);
        EXPECT_FALSE(QFileInfo::exists(Ruta(kApartada)));
    }
    EXPECT_EQ(HuellaArchivo(respaldo), huellaRespaldo);
    EXPECT_TRUE(RestosCopiasA(Ruta(ArchivoBaseDatos)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, Recuperacion, ::testing::ValuesIn(CasosRecuperacion()), NombreCaso);

// A Back Up the program refused is not the end: another is chosen and restored. The damaged
// database goes to Seguridad with its journal, past a link planted at the first name there.
TEST_F(CopiaSalida, TrasUnBackUpRechazadoSeEligeOtro) {
    for (const char* sufijo : {"", "-journal"}) {
        QFile f(Ruta(ArchivoBaseDatos) + sufijo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString enlace = Ruta(kSeguridad);
    ASSERT_TRUE(QFile::link(QDir(fuera.path()).filePath("robada"), enlace));
    BaseEstablecimiento(Ruta("otro.plv"), QStringLiteral("50200"));
    {
        Conexion db(Ruta("otro.plv"));
        db.Ejecutar("UPDATE TblAdministrativos SET AdmVer = 99");
    }
    BaseEstablecimiento(Ruta("bueno.plv"));
    dialogos->Si().Responder(Ruta("otro.plv")).Si().Responder(Ruta("bueno.plv")).Si().Si();
    EXPECT_TRUE(RestaurarBaseDatosRespaldo());
    EXPECT_EQ(dialogos->Textos().value(1),
              QStringLiteral("El Back Up que intenta abrir no corresponde a una versión que pueda ser actualizada por el "
                             "Sistema PLUVA.\n(otro.plv)."));
    // The first offer tells of the damage; the second only asks, Yes by default.
    ASSERT_GE(dialogos->registro.size(), 3u);
    EXPECT_EQ(dialogos->registro[0].tipo, TipoMensaje::Critico);
    EXPECT_EQ(dialogos->registro[2].texto, QStringLiteral("¿Desea elegir otro Back Up del Sistema PLUVA (archivo .plv)?"));
    EXPECT_EQ(dialogos->registro[2].tipo, TipoMensaje::Pregunta);
    EXPECT_TRUE(dialogos->registro[2].pregunta);
    EXPECT_FALSE(dialogos->registro[2].noPorDefecto);
    EXPECT_EQ(FilasLibro(Ruta(ArchivoBaseDatos)), 6);
    EXPECT_FALSE(QFileInfo::exists(Ruta(ArchivoBaseDatos) + "-journal"));
    const QString guardada = Ruta("Seguridad/2026-12-14_10-00_ES-200101_2_bdDañada.mdb");
    const QByteArray huella = QCryptographicHash::hash(QByteArray(8192, 'x'), QCryptographicHash::Sha256);
    EXPECT_EQ(HuellaArchivo(guardada), huella);
    EXPECT_EQ(HuellaArchivo(guardada + "-journal"), huella);
    EXPECT_TRUE(dialogos->Ultimo().contains(QStringLiteral("quedó en la carpeta Seguridad como "
                                                           "2026-12-14_10-00_ES-200101_2_bdDañada.mdb.")));
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    EXPECT_TRUE(QDir(fuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// A link planted at a name the refused copy (or one of its journals) would take: the name is
// skipped, nothing is written through the link, the link stays as it was.
TEST_F(CopiaSalida, UnEnlacePlantadoNoDesviaLaCopiaApartada) {
    for (const QString& sufijo : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal"), QStringLiteral("-shm")}) {
        SCOPED_TRACE(sufijo.toStdString());
        QTemporaryDir fuera;
        ASSERT_TRUE(fuera.isValid());
        const QString destinoEnlace = QDir(fuera.path()).filePath("robada");
        const QString enlace = Ruta(kApartada) + sufijo;
        ASSERT_TRUE(QFile::link(destinoEnlace, enlace));
        // A refused copy (a view) with each of its journal files beside it.
        BaseEstablecimiento(Ruta(ArchivoRespaldo));
        {
            Conexion db(Ruta(ArchivoRespaldo));
            db.Ejecutar("CREATE VIEW Vista AS SELECT 1");
        }
        QMap<QString, QByteArray> huellas;
        for (const QString& s : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal"), QStringLiteral("-shm")}) {
            if (!s.isEmpty()) {
                QFile f(Ruta(ArchivoRespaldo) + s);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("diario " + s.toUtf8());
            }
            huellas[s] = HuellaArchivo(Ruta(ArchivoRespaldo) + s);
        }
        dialogos->Limpiar();
        dialogos->Si().Si().No();
        EXPECT_FALSE(RestaurarBaseDatosRespaldo());
        EXPECT_TRUE(dialogos->Textos().value(2).contains(
            QStringLiteral("Se la dejó aparte como bdRespaldo_Rechazado_2026-12-14_10-00-00_2.mdb")))
            << dialogos->Textos().value(2).toStdString();
        EXPECT_TRUE(QDir(fuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        EXPECT_TRUE(QFileInfo(enlace).isSymLink());
        EXPECT_EQ(QFileInfo(enlace).symLinkTarget(), destinoEnlace);
        const QString aparte = Ruta("bdRespaldo_Rechazado_2026-12-14_10-00-00_2.mdb");
        for (auto h = huellas.cbegin(); h != huellas.cend(); ++h) {
            EXPECT_FALSE(QFileInfo(Ruta(ArchivoRespaldo) + h.key()).exists()) << h.key().toStdString();
            EXPECT_EQ(HuellaArchivo(aparte + h.key()), h.value()) << h.key().toStdString();
            QFile::remove(aparte + h.key());
        }
        QFile::remove(enlace);
    }
}

} // namespace
} // namespace pluva::prueba
