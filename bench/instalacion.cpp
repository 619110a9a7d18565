/*
 * Prepares the shared synthetic facility the benchmarks work on. On the first call to Base,
 * Instalacion takes its sizes from the environment and looks for a cached database whose name
 * hashes the options and table definitions, generating it if absent. It then brings the cache's
 * indexes in line with the schema, copies the cache into a temporary program folder, sets the
 * session globals and opens the shared connection. Sentencia wraps a raw SQLite statement for the
 * bare queries. GenerarEstablecimientoPropio and CopiarEstablecimiento give a benchmark a database
 * on its own connection; the copy comes from the same cache.
 */
#include "instalacion.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cstdio>
#include <set>

#include "core/conexion.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "schema/esquema.h"
#include "schema/tablas.h"

namespace pluva::banco {
namespace {

// Changes whenever the generated rows change shape, so an old cached file is not reused.
constexpr int kVersionGenerador = 3;

// Falls back to the default when the variable is unset, is not a number, or is not positive: "0"
// or "-5" both give porDefecto.
int EnteroEntorno(const char* nombre, int porDefecto) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(nombre, &ok);
    return ok && v > 0 ? v : porDefecto;
}

// An empty or unset variable gives a "datos" folder beside the executable.
QString CarpetaDatos() {
    const QString elegida = qEnvironmentVariable("PLUVA_BENCH_DATOS");
    return elegida.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/datos") : elegida;
}

// The cached file's name depends on the options and on the tables (not on the indexes,
// which are brought in line with the schema's list on every run).
QString NombreCache(const prueba::OpcionesGenerador& o) {
    // SHA-1 over the generator version and nine options joined with '/', then over each table's
    // CREATE statement.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                  .arg(kVersionGenerador)
                  .arg(o.suministros)
                  .arg(o.lotesPorSuministro)
                  .arg(o.movimientos)
                  .arg(o.anioInicial)
                  .arg(o.anios)
                  .arg(o.programas)
                  .arg(o.botiquines)
                  .arg(o.movimientosBotiquin)
                  .toUtf8());
    for (const auto& t : TablasEsquema()) h.addData(SqlCrearTabla(t).toUtf8());
    // Keeps the movement count readable and adds the first 10 hex digits of the hash, for example
    // establecimiento-1000000-<10 hex>.mdb. The count prefix is what the constructor matches when
    // it removes older files.
    return QStringLiteral("establecimiento-%1-%2.mdb").arg(o.movimientos).arg(QString::fromLatin1(h.result().toHex().left(10)));
}

// Drops the indexes the schema no longer lists and builds the ones it adds.
void AlinearIndices(Conexion& db) {
    std::set<QString> listados;
    for (const auto& i : IndicesEsquema()) listados.insert(i.nombre);
    std::vector<QString> sobrantes;
    {
        // sql IS NOT NULL leaves out the automatic indexes SQLite builds for PRIMARY KEY and
        // UNIQUE, which have no SQL text and cannot be dropped.
        Consulta q = db.Consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        while (q.Siguiente())
            if (!listados.count(q.Texto(0))) sobrantes.push_back(q.Texto(0));
    }
    // The drops happen only after the query's block has closed, so the schema does not change
    // while it is being read.
    for (const QString& nombre : sobrantes) {
        std::fprintf(stderr, "Índice retirado: %s\n", qPrintable(nombre));
        db.Ejecutar(QStringLiteral("DROP INDEX \"%1\"").arg(nombre));
    }
    QElapsedTimer reloj;
    reloj.start();
    // The counts before and after CrearIndicesEsquema are compared so that a line is printed only
    // when indexes were actually added.
    const qint64 antes = db.Escalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'")).toLongLong();
    CrearIndicesEsquema(db);
    const qint64 despues = db.Escalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'")).toLongLong();
    if (despues != antes)
        std::fprintf(stderr, "Índices creados: %lld en %.1f s\n", despues - antes, reloj.elapsed() / 1000.0);
}

// Generation goes to a ".tmp" file that is renamed at the end. An interrupted run leaves nothing
// under the cache name, and the next run generates again; any leftover temporary is removed first.
void Generar(const QString& destino, const prueba::OpcionesGenerador& o) {
    const QString temporal = destino + QStringLiteral(".tmp");
    QFile::remove(temporal);
    CrearBaseDatosNueva(temporal);
    {
        // Scoped so that the connection is closed before the file is renamed.
        Conexion db(temporal);
        QElapsedTimer reloj;
        reloj.start();
        const auto r = prueba::GenerarEstablecimiento(db, o);
        std::fprintf(stderr,
                     "Establecimiento sintético: %d suministros, %d lotes, %d movimientos, %d de botiquín, "
                     "%d reportes mensuales, generado en %.1f s\n",
                     r.suministros, r.lotes, r.movimientos, r.movimientosBotiquin, r.reportesMensuales,
                     reloj.elapsed() / 1000.0);
    }
    if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) != 0)
        throw ErrorBaseDatos(QStringLiteral("No se pudo guardar ") + destino);
}

} // namespace

Instalacion::Instalacion() {
    // Bot movements are a tenth of the movements, but at least 1,000: 1,000,000 gives 100,000, and
    // 5,000 gives 1,000.
    opciones_.movimientos = EnteroEntorno("PLUVA_BENCH_MOVIMIENTOS", opciones_.movimientos);
    opciones_.movimientosBotiquin = std::max(1000, opciones_.movimientos / 10);
    FijarDialogos(&dialogos_);
    FijarReloj(&reloj_);

    const QString datos = CarpetaDatos();
    QDir().mkpath(datos);
    const QString cache = QDir(datos).filePath(NombreCache(opciones_));
    // Files of an earlier shape of this size are not used again.
    for (const QString& viejo : QDir(datos).entryList({QStringLiteral("establecimiento-%1-*").arg(opciones_.movimientos)}))
        if (QDir(datos).filePath(viejo) != cache) QFile::remove(QDir(datos).filePath(viejo));
    if (!QFileInfo::exists(cache)) Generar(cache, opciones_);
    cache_ = cache;
    {
        // Indexes are aligned on the cache itself, so every copy made from it has them.
        Conexion db(cache);
        AlinearIndices(db);
    }
    FijarCarpetaPrograma(carpeta_.path());
    const QString ruta = RutaPrograma(ArchivoBaseDatos);
    // QFile::copy does not overwrite an existing file.
    if (!QFile::copy(cache, ruta)) throw ErrorBaseDatos(QStringLiteral("No se pudo copiar ") + cache);
    std::fprintf(stderr, "Base: %s (%lld MB), %d movimientos\n", qPrintable(cache),
                 QFileInfo(ruta).size() / (1024 * 1024), opciones_.movimientos);

    // The open period is the last generated year: with anioInicial 2022 and anios 5, it is 2026.
    GestionActual = opciones_.anioInicial + opciones_.anios - 1;
    MesesMaximo = QStringLiteral("4.5");
    MesesMinimo = QStringLiteral("1.5");
    ConfiguracionEstablecimiento[2] = 1;
    AbrirConexion();
}

// Undoes the constructor in reverse: the connection is released before the program folder is
// cleared and the dialogs and clock are removed.
Instalacion::~Instalacion() {
    LiberarConexion();
    FijarCarpetaPrograma(QString());
    FijarDialogos(nullptr);
    FijarReloj(nullptr);
}

Conexion& Instalacion::Db() { return AbrirConexion(); }
sqlite3* Instalacion::Nativa() { return Db().Nativo(); }

int Instalacion::Suministro(std::mt19937& azar) const {
    return std::uniform_int_distribution<int>(1, opciones_.suministros)(azar);
}

int Instalacion::Lote(std::mt19937& azar) const {
    // Lots are numbered 1 to suministros × lotesPorSuministro. With 10 lots per supply,
    // SuministroDeLote maps lot 25 to (25 − 1) / 10 + 1 = 3.
    return std::uniform_int_distribution<int>(1, opciones_.suministros * opciones_.lotesPorSuministro)(azar);
}

int Instalacion::Botiquin(std::mt19937& azar) const {
    // std::max keeps the range at least 1 to 1 when botiquines is 0.
    return std::uniform_int_distribution<int>(1, std::max(1, opciones_.botiquines))(azar);
}

Instalacion& Base() {
    static Instalacion instalacion;
    return instalacion;
}

// ---------------------------------------------------------------- Sentencia

Sentencia::Sentencia(sqlite3* db, const char* sql) : db_(db) {
    // A length of -1 reads the SQL up to its NUL. On failure the SQLite message and the statement
    // text are thrown together.
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
        throw ErrorBaseDatos(QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" en: ") + QString::fromUtf8(sql));
}

Sentencia::~Sentencia() { sqlite3_finalize(st_); }

Sentencia& Sentencia::Entero(int i, qint64 v) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
}

Sentencia& Sentencia::Decimal(int i, double v) {
    sqlite3_bind_double(st_, i, v);
    return *this;
}

Sentencia& Sentencia::Texto(int i, const char* v) {
    // SQLITE_STATIC means SQLite does not copy the text, so the buffer must stay alive until the
    // statement is stepped or rebound.
    sqlite3_bind_text(st_, i, v, -1, SQLITE_STATIC);
    return *this;
}

bool Sentencia::Paso() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    // Any result other than a row or done, such as busy or an error, throws with the connection's
    // message.
    if (rc != SQLITE_DONE) throw ErrorBaseDatos(QString::fromUtf8(sqlite3_errmsg(db_)));
    return false;
}

qint64 Sentencia::Columna(int i) const { return sqlite3_column_int64(st_, i); }
double Sentencia::Real(int i) const { return sqlite3_column_double(st_, i); }
const char* Sentencia::TextoColumna(int i) const {
    const unsigned char* t = sqlite3_column_text(st_, i);
    // A NULL column comes back as "", so callers such as atoi always get a string.
    return t ? reinterpret_cast<const char*>(t) : "";
}
bool Sentencia::Nula(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
void Sentencia::Reiniciar() { sqlite3_reset(st_); }

qint64 Sentencia::Escalar() { return Primera(0); }

// Resetting leaves the statement ready for the next call; sqlite3_reset keeps its bindings.
qint64 Sentencia::Hay() {
    const qint64 v = Paso() ? 1 : 0;
    Reiniciar();
    return v;
}

qint64 Sentencia::Primera(int i) {
    const qint64 v = Paso() ? Columna(i) : 0;
    Reiniciar();
    return v;
}

std::unique_ptr<Conexion> GenerarEstablecimientoPropio(const QTemporaryDir& carpeta,
                                                       const prueba::OpcionesGenerador& opciones, const char* para) {
    // Always a new database in the given folder, so a saving benchmark's rows never reach the
    // shared facility.
    const QString ruta = carpeta.filePath(QStringLiteral("bdPluva.mdb"));
    CrearBaseDatosNueva(ruta);
    auto db = std::make_unique<Conexion>(ruta);
    QElapsedTimer t;
    t.start();
    const auto r = prueba::GenerarEstablecimiento(*db, opciones);
    std::fprintf(stderr, "Establecimiento sintético para %s: %d movimientos, generado en %.1f s\n", para, r.movimientos,
                 t.elapsed() / 1000.0);
    // These session globals are process-wide and overwrite the ones Instalacion set.
    GestionActual = opciones.anioInicial + opciones.anios - 1;
    UsuarioActual = 1;
    RestriccionActual = 10;
    return db;
}

std::unique_ptr<Conexion> CopiarEstablecimiento(const QTemporaryDir& carpeta, const char* para) {
    // Base() builds the shared facility, including any generation, if this is its first use.
    const QString cache = Base().Cache();
    const QString ruta = carpeta.filePath(QStringLiteral("bdPluva.mdb"));
    if (!QFile::copy(cache, ruta)) throw ErrorBaseDatos(QStringLiteral("No se pudo copiar ") + cache);
    // Makes the copy readable and writable by its owner, whatever the cache file's permissions
    // are.
    QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = std::make_unique<Conexion>(ruta);
    std::fprintf(stderr, "Copia del establecimiento para %s: %s\n", para, qPrintable(ruta));
    GestionActual = Base().Opciones().anioInicial + Base().Opciones().anios - 1;
    UsuarioActual = 1;
    RestriccionActual = 10;
    return db;
}

} // namespace pluva::banco
