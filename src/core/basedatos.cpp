#include "core/basedatos.h"

#include <QFile>
#include <cerrno>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <mutex>
#include <string>
#include <sqlite3.h>

#include "core/archivos_ajenos.h"
#include "core/comprobacion.h"
#include "core/conexiones_cerradas.h"
#include "core/mensajes.h"
#include "core/motivos.h"
#include "core/otras_copias.h"
#include "core/saldos_enteros.h"

namespace pluva {
namespace {

// Reads the leading number of a text the way the reports expect ("12.5 mg" → 12.5, "" → 0).
double LeerNumeroInicial(const char* texto) {
    if (!texto) return 0;
    const char* p = texto;
    while (*p == ' ' || *p == '\t') ++p;
    // The figures are stored with a decimal point whatever the desktop's language: read them in
    // the C locale, since the application adopts the user's locale (a comma on Spanish desktops).
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    char* fin = nullptr;
    const double v = strtod_l(p, &fin, c);
    if (fin == p) return 0;
    return v;
}

void FuncionVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    case SQLITE_NULL: sqlite3_result_int(ctx, 0); return;
    default: {
        const double v = LeerNumeroInicial(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
        if (v == std::floor(v) && std::fabs(v) < 9e15)
            sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
        else
            sqlite3_result_double(ctx, v);
    }
    }
}

// Year/Month/Day of an ISO date text "YYYY-MM-DD[...]"; null for anything else.
void FuncionParteFecha(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int parte = static_cast<int>(reinterpret_cast<intptr_t>(sqlite3_user_data(ctx)));
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!t || std::strlen(t) < 10 || t[4] != '-' || t[7] != '-') {
        sqlite3_result_null(ctx);
        return;
    }
    const int inicio = parte == 0 ? 0 : (parte == 1 ? 5 : 8);
    const int largo = parte == 0 ? 4 : 2;
    int v = 0;
    for (int i = inicio; i < inicio + largo; ++i) {
        if (t[i] < '0' || t[i] > '9') {
            sqlite3_result_null(ctx);
            return;
        }
        v = v * 10 + (t[i] - '0');
    }
    sqlite3_result_int(ctx, v);
}

// ---- Spanish order
// Each character weighs twice its code, folded to its base capital; Ñ weighs one more than N.
constexpr char32_t kPesoEnie = 2 * U'N' + 1;

constexpr char32_t PesoAscii(unsigned char c) {
    return 2 * char32_t(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
}

struct TablaAscii {
    char32_t peso[128];
    constexpr TablaAscii() : peso() {
        for (int i = 0; i < 128; ++i) peso[i] = PesoAscii(static_cast<unsigned char>(i));
    }
};
constexpr TablaAscii kAscii;

// Base letter of U+00C0 … U+00FF ('\0': none, the character weighs its own code; Ñ and ñ
// weigh kPesoEnie).
constexpr char kBaseLatina[64] = {
    'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',  // À … Ï (Æ)
    0,   0,   'O', 'O', 'O', 'O', 'O', 0,   'O', 'U', 'U', 'U', 'U', 'Y', 0,   0,    // Ð Ñ … ß (×)
    'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',  // à … ï (æ)
    0,   0,   'O', 'O', 'O', 'O', 'O', 0,   'O', 'U', 'U', 'U', 'U', 'Y', 0,   'Y',  // ð ñ … ÿ (÷)
};

// Weight of the character at `p` (before `fin`); moves `p` past it.
inline char32_t Peso(const unsigned char*& p, const unsigned char* fin) {
    const unsigned char c = *p++;
    if (c < 0x80) return kAscii.peso[c];
    int resto;
    char32_t cp;
    if ((c & 0xE0) == 0xC0 && c >= 0xC2) { resto = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { resto = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4) { resto = 3; cp = c & 0x07; }
    else return 2 * (0x110000 + char32_t(c));  // not the start of a character
    if (fin - p < resto) return 2 * (0x110000 + char32_t(c));
    for (int i = 0; i < resto; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 2 * (0x110000 + char32_t(c));
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += resto;
    if (cp == 0xD1 || cp == 0xF1) return kPesoEnie;
    if (cp >= 0xC0 && cp <= 0xFF && kBaseLatina[cp - 0xC0]) return 2 * char32_t(kBaseLatina[cp - 0xC0]);
    return 2 * cp;
}

// Plegar(x): the text of x with every letter as its plain capital (Ñ kept); null stays null.
void FuncionPlegar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    if (!t) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string r;
    r.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n;) {
        const unsigned char c = t[i];
        if (c < 0x80) {
            r += static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
            ++i;
        } else if (c == 0xC3 && i + 1 < n && (t[i + 1] & 0xC0) == 0x80) {
            // U+00C0 … U+00FF: the two bytes C3 80 … C3 BF.
            const unsigned cp = 0xC0u + (t[i + 1] & 0x3Fu);
            if (cp == 0xD1 || cp == 0xF1) r += "\xC3\x91";  // Ñ
            else if (kBaseLatina[cp - 0xC0]) r += kBaseLatina[cp - 0xC0];
            else r.append(reinterpret_cast<const char*>(t + i), 2);
            i += 2;
        } else {
            r += static_cast<char>(c);
            ++i;
        }
    }
    sqlite3_result_text(ctx, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

int CompararColacion(void*, int largoA, const void* a, int largoB, const void* b) {
    return CompararEspanol(static_cast<const char*>(a), largoA, static_cast<const char*>(b), largoB);
}

// The connections whose outer transaction holds this copy's turn to write (core/otras_copias.h);
// a connection of another thread may end meanwhile.
std::mutex cierreTurnos;
std::vector<const Conexion*> conTurno;

void AnotarTurno(const Conexion* conexion) {
    const std::lock_guard<std::mutex> guarda(cierreTurnos);
    conTurno.push_back(conexion);
}

// The transaction of `conexion` ended: its turn goes, when it holds one.
void SoltarTurno(const Conexion* conexion) noexcept {
    {
        const std::lock_guard<std::mutex> guarda(cierreTurnos);
        const auto i = std::find(conTurno.begin(), conTurno.end(), conexion);
        if (i == conTurno.end()) return;
        conTurno.erase(i);
    }
    DejarTurnoEscritura();
}

[[noreturn]] void FallarSoloLectura(const QString& ruta, int codigo) {
    throw ErrorSoloLectura(QStringLiteral("La base de datos ") + NombreParaUsuario(ruta) +
                               QStringLiteral(" está abierta solo para consulta."),
                           codigo);
}

// An error of SQLite as the callers catch it: the user reads why in Spanish; SQLite's own
// text and the statement (`detalle`, English) go to the log, and the code stays with the
// error. A file still locked by another connection after the wait is ErrorOcupada.
[[noreturn]] void FallarCon(const QString& ruta, const QString& detalle, int codigo) {
    const QString texto = QStringLiteral("No se pudo completar la operación en la base de datos ") +
                          NombreParaUsuario(ruta) + QStringLiteral(": ") + MotivoSqlite(codigo) + QLatin1Char('.');
    if ((codigo & 0xff) == SQLITE_BUSY) throw ErrorOcupada(texto, codigo);
    qWarning("%s [%s]", qUtf8Printable(detalle), qUtf8Printable(ruta));
    throw ErrorBaseDatos(texto, codigo);
}

void RegistrarFunciones(sqlite3* db) {
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "Val", 1, banderas, nullptr, FuncionVal, nullptr, nullptr);
    sqlite3_create_function(db, "Year", 1, banderas, reinterpret_cast<void*>(intptr_t(0)), FuncionParteFecha, nullptr, nullptr);
    sqlite3_create_function(db, "Month", 1, banderas, reinterpret_cast<void*>(intptr_t(1)), FuncionParteFecha, nullptr, nullptr);
    sqlite3_create_function(db, "Day", 1, banderas, reinterpret_cast<void*>(intptr_t(2)), FuncionParteFecha, nullptr, nullptr);
    RegistrarSaldosEnteros(db);
    sqlite3_create_collation_v2(db, "ES", SQLITE_UTF8, nullptr, CompararColacion, nullptr);
    sqlite3_create_function(db, "Plegar", 1, banderas, nullptr, FuncionPlegar, nullptr, nullptr);
}

} // namespace

// ---------------------------------------------------------------- helpers

bool EsIdentificador(const QString& nombre) {
    // Checked by hand: this runs for every column of every row Insertar writes.
    if (nombre.isEmpty()) return false;
    for (qsizetype i = 0; i < nombre.size(); ++i) {
        const char16_t c = nombre[i].unicode();
        const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        if (!letra && !(i > 0 && c >= u'0' && c <= u'9')) return false;
    }
    return true;
}

QString EscaparLike(const QString& texto) {
    QString r;
    r.reserve(texto.size() + 4);
    for (const QChar c : texto) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

QString CondicionBusqueda(const QString& expresion) {
    return QStringLiteral("Plegar(COALESCE(") + expresion + QStringLiteral(", '')) LIKE Plegar(?) ESCAPE '\\'");
}

int CompararEspanol(const char* a, int largoA, const char* b, int largoB) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const unsigned char* finA = pa + largoA;
    const unsigned char* finB = pb + largoB;
    while (pa < finA && pb < finB) {
        // Plain ASCII on both sides: one table look-up each.
        if (*pa < 0x80 && *pb < 0x80) {
            const char32_t x = kAscii.peso[*pa++], y = kAscii.peso[*pb++];
            if (x != y) return x < y ? -1 : 1;
            continue;
        }
        const char32_t x = Peso(pa, finA), y = Peso(pb, finB);
        if (x != y) return x < y ? -1 : 1;
    }
    if (pa < finA) return 1;
    if (pb < finB) return -1;
    // Same letters: the bytes decide.
    const int comun = std::min(largoA, largoB);
    const int r = comun > 0 ? std::memcmp(a, b, static_cast<size_t>(comun)) : 0;
    if (r != 0) return r < 0 ? -1 : 1;
    return largoA < largoB ? -1 : (largoA > largoB ? 1 : 0);
}

QString NumeroATexto(double valor) {
    if (!std::isfinite(valor)) return QStringLiteral("0");
    if (valor == 0) return QStringLiteral("0");
    // Round to 15 significant digits, then write in plain decimal notation.
    const int magnitud = static_cast<int>(std::floor(std::log10(std::fabs(valor))));
    const int decimales = std::clamp(14 - magnitud, 0, 340);
    // The shortest text that reads back as the value is that rounding itself, with its zeros
    // chopped, when it has no more decimals than the rounding keeps and the value's half unit
    // in the last place is below half the rounding's step (then no other text of that step is
    // nearer the value). That holds for nearly every value and costs no big-number arithmetic.
    if (std::fabs(valor) >= 1e-290 && std::fabs(valor) * std::pow(10.0, decimales) < 4e15) {
        char corto[400];
        const auto escrito = std::to_chars(corto, corto + sizeof corto, valor, std::chars_format::fixed);
        if (escrito.ec == std::errc()) {
            const char* punto = std::find(corto, escrito.ptr, '.');
            if (punto == escrito.ptr || escrito.ptr - punto - 1 <= decimales)
                return QString::fromLatin1(corto, static_cast<qsizetype>(escrito.ptr - corto));
        }
    }
    QString texto = QString::number(valor, 'f', decimales);
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
        if (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
    }
    if (texto == QLatin1String("-0")) texto = QStringLiteral("0");
    return texto;
}

double NumeroLimpio(double valor) {
    if (std::fabs(valor) < 1e15 && valor == std::trunc(valor)) return valor == 0 ? 0.0 : valor;
    if (!std::isfinite(valor)) return 0.0;
    const int magnitud = static_cast<int>(std::floor(std::log10(std::fabs(valor))));
    const int decimales = std::clamp(14 - magnitud, 0, 340);
    char texto[720];
    constexpr int kMas = 17;
    auto escrito = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, decimales + kMas);
    if (escrito.ec != std::errc()) return NumeroATexto(valor).toDouble();
    if (escrito.ptr[-kMas] == '5' && std::all_of(escrito.ptr - kMas + 1, escrito.ptr, [](char c) { return c == '0'; }))
        return NumeroATexto(valor).toDouble();
    escrito = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, decimales);
    if (escrito.ec != std::errc()) return NumeroATexto(valor).toDouble();
    double r = 0;
    if (std::from_chars(texto, escrito.ptr, r, std::chars_format::fixed).ec != std::errc())
        return NumeroATexto(valor).toDouble();
    return r == 0 ? 0.0 : r;
}

// ---------------------------------------------------------------- statements

// One prepared statement. A cached one belongs to its connection's cache and is lent to one
// query at a time; an uncached one (a second running copy of a cached text) is finalized
// when its query ends. A statement outliving its connection is finalized by its last owner.
struct SentenciaPreparada {
    sqlite3_stmt* st = nullptr;
    qsizetype largo = 0;    // of its text
    bool guardada = false;  // in the connection's cache
    bool enUso = false;
    quint64 ultimoUso = 0;
    SentenciaPreparada() = default;
    SentenciaPreparada(const SentenciaPreparada&) = delete;
    SentenciaPreparada& operator=(const SentenciaPreparada&) = delete;
    ~SentenciaPreparada() {
        if (st) sqlite3_finalize(st);
    }
};

// ---------------------------------------------------------------- Consulta

Consulta::Consulta(Conexion* conexion, std::shared_ptr<SentenciaPreparada> sentencia)
    : conexion_(conexion), preparada_(std::move(sentencia)), sentencia_(preparada_ ? preparada_->st : nullptr) {}

Consulta::Consulta(Consulta&& otra) noexcept
    : conexion_(std::exchange(otra.conexion_, nullptr)),
      preparada_(std::move(otra.preparada_)),
      sentencia_(std::exchange(otra.sentencia_, nullptr)) {}

Consulta& Consulta::operator=(Consulta&& otra) noexcept {
    if (this != &otra) {
        Soltar();
        conexion_ = std::exchange(otra.conexion_, nullptr);
        preparada_ = std::move(otra.preparada_);
        sentencia_ = std::exchange(otra.sentencia_, nullptr);
    }
    return *this;
}

Consulta::~Consulta() { Soltar(); }

void Consulta::Soltar() {
    if (preparada_ && preparada_->guardada && conexion_) conexion_->Devolver(*preparada_);
    preparada_.reset();
    sentencia_ = nullptr;
}

bool Consulta::Siguiente() {
    if (!sentencia_) return false;
    const int rc = sqlite3_step(sentencia_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    conexion_->Fallar(QStringLiteral("lectura"), rc);
}

int Consulta::Columnas() const { return sentencia_ ? sqlite3_column_count(sentencia_) : 0; }

QString Consulta::NombreColumna(int i) const {
    return QString::fromUtf8(sqlite3_column_name(sentencia_, i));
}

int Consulta::IndiceColumna(const QString& alias) const {
    const int n = Columnas();
    for (int i = 0; i < n; ++i) {
        const char* nombre = sqlite3_column_name(sentencia_, i);
        if (nombre && QAnyStringView::compare(QUtf8StringView(nombre), alias, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int Consulta::Indice(const QString& alias) const {
    const int i = IndiceColumna(alias);
    if (i < 0) throw ErrorBaseDatos(QStringLiteral("La consulta no tiene la columna ") + alias);
    return i;
}

bool Consulta::EsNulo(int i) const { return sqlite3_column_type(sentencia_, i) == SQLITE_NULL; }

bool Consulta::EsEntero(int i) const { return sqlite3_column_type(sentencia_, i) == SQLITE_INTEGER; }

QVariant Consulta::Valor(int i) const {
    switch (sqlite3_column_type(sentencia_, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(sentencia_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(sentencia_, i));
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(sentencia_, i)),
                                   sqlite3_column_bytes(sentencia_, i)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sentencia_, i)),
                                          sqlite3_column_bytes(sentencia_, i)));
    }
}

QString Consulta::Texto(int i) const {
    switch (sqlite3_column_type(sentencia_, i)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(sentencia_, i));
    case SQLITE_FLOAT: return NumeroATexto(sqlite3_column_double(sentencia_, i));
    case SQLITE_NULL: return QString();
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sentencia_, i)),
                                 sqlite3_column_bytes(sentencia_, i));
    }
}

QByteArray Consulta::Utf8(int i) const {
    const unsigned char* t = sqlite3_column_text(sentencia_, i);
    return t ? QByteArray(reinterpret_cast<const char*>(t), sqlite3_column_bytes(sentencia_, i)) : QByteArray();
}

qint64 Consulta::Entero(int i) const {
    switch (sqlite3_column_type(sentencia_, i)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(sentencia_, i);
    case SQLITE_FLOAT: return static_cast<qint64>(std::llround(sqlite3_column_double(sentencia_, i)));
    case SQLITE_NULL: return 0;
    default:
        return static_cast<qint64>(
            std::llround(LeerNumeroInicial(reinterpret_cast<const char*>(sqlite3_column_text(sentencia_, i)))));
    }
}

double Consulta::Real(int i) const {
    switch (sqlite3_column_type(sentencia_, i)) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_column_int64(sentencia_, i));
    case SQLITE_FLOAT: return sqlite3_column_double(sentencia_, i);
    case SQLITE_NULL: return 0;
    default: return LeerNumeroInicial(reinterpret_cast<const char*>(sqlite3_column_text(sentencia_, i)));
    }
}

// ---------------------------------------------------------------- Conexion

namespace {

// The layers told of every connection's close (conexiones_cerradas.h). Never destroyed: a
// connection may close while the program ends.
struct AvisosCierre {
    std::mutex cerrojo;
    std::vector<void (*)(sqlite3*)> avisos;
};
AvisosCierre& Avisos() {
    static AvisosCierre* a = new AvisosCierre;
    return *a;
}

void AvisarCierre(sqlite3* db) {
    std::vector<void (*)(sqlite3*)> avisos;
    {
        const std::lock_guard<std::mutex> cerrojo(Avisos().cerrojo);
        avisos = Avisos().avisos;
    }
    for (const auto aviso : avisos) aviso(db);
}

} // namespace

void AvisarAlCerrarConexion(void (*aviso)(sqlite3* db)) {
    const std::lock_guard<std::mutex> cerrojo(Avisos().cerrojo);
    Avisos().avisos.push_back(aviso);
}

Conexion::Conexion(const QString& ruta, Modo modo) : ruta_(ruta), soloLectura_(modo == Modo::SoloLectura) {
    int banderas = SQLITE_OPEN_FULLMUTEX;
    QByteArray archivo = QFile::encodeName(ruta);
    switch (modo) {
    case Modo::LecturaEscritura: banderas |= SQLITE_OPEN_READWRITE; break;
    case Modo::SoloLectura:
        banderas |= SQLITE_OPEN_READONLY;
        if (AperturaInmutable::Activa()) {
            // The path goes into a URI with every character but letters, digits and "/-._~"
            // escaped: nothing in a name can add a parameter of its own.
            banderas |= SQLITE_OPEN_URI;
            archivo = "file:" + QFile::encodeName(QFileInfo(ruta).absoluteFilePath()).toPercentEncoding("/") + "?immutable=1";
        }
        break;
    case Modo::Crear: banderas |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    const auto noAbre = [&](const QString& motivo, int codigo) {
        return ErrorBaseDatos(QStringLiteral("No se pudo abrir la base de datos ") + NombreParaUsuario(ruta) +
                                  QStringLiteral(": ") + motivo + QLatin1Char('.'),
                              codigo);
    };
    // A folder in the file's place: read-only SQLite would open it and fail at its first read.
    if (QFileInfo(ruta).isDir()) throw noAbre(MotivoSistema(EISDIR), SQLITE_CANTOPEN_ISDIR);
    // A FIFO or a device at the file's name, or at a journal's that SQLite reads beside it (an
    // immutable open reads none), would hold the open: refused before SQLite looks, and SQLite's
    // own opens never wait (InstalarAperturaSinEspera) should one be put there meanwhile.
    InstalarAperturaSinEspera();
    if (const QString motivo = MotivoArchivoNoComun(ruta, !(banderas & SQLITE_OPEN_URI)); !motivo.isEmpty())
        throw ErrorBaseDatos(motivo, SQLITE_CANTOPEN);
    const int rc = sqlite3_open_v2(archivo.constData(), &db_, banderas, nullptr);
    if (rc != SQLITE_OK) {
        // The system's reason when there is one (a missing file, no permission), else SQLite's.
        const int sistema = db_ ? sqlite3_system_errno(db_) : 0;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        throw noAbre(sistema != 0 ? MotivoSistema(sistema) : MotivoSqlite(rc), rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, EsperaOcupadaMs);
    RegistrarFunciones(db_);
    try {
        // Reading the schema proves the file is a database (a text file fails here).
        Escalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (modo != Modo::SoloLectura) Ejecutar(QStringLiteral("PRAGMA foreign_keys = OFF"));
    } catch (const ErrorBaseDatos& e) {
        porDireccion_.clear();
        cache_.clear();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        // A file another connection kept locked all the while is no damaged file.
        if (dynamic_cast<const ErrorOcupada*>(&e)) throw ErrorOcupada(e.Mensaje(), e.Codigo());
        const int primario = e.Codigo() & 0xff;
        if (primario != SQLITE_NOTADB && primario != SQLITE_CORRUPT && primario != SQLITE_ERROR)
            throw noAbre(MotivoSqlite(e.Codigo()), e.Codigo());
        throw ErrorBaseDatos(QStringLiteral("El archivo ") + NombreParaUsuario(ruta) +
                                 QStringLiteral(" no es una base de datos válida."),
                             e.Codigo());
    }
}

Conexion::~Conexion() {
    if (!db_) return;
    if (profundidad_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Terminada();
    AvisarCierre(db_);
    // Statements no query holds are finalized here; one a query still holds goes with it
    // (the handle stays until then).
    for (auto& e : cache_) e->guardada = false;
    porDireccion_.clear();
    cache_.clear();
    sqlite3_close_v2(db_);
}

void Conexion::Fallar(const QString& contexto, int codigo) const {
    if (codigo == SQLITE_READONLY)  // a write refused by a read-only connection
        FallarSoloLectura(ruta_, codigo);
    FallarCon(ruta_, QStringLiteral("Error de base de datos (") + contexto + QStringLiteral("): ") +
                         QString::fromUtf8(sqlite3_errmsg(db_)),
              codigo);
}

std::shared_ptr<SentenciaPreparada> Conexion::Sentencia(const QString& sql) {
    // A text at the address of a cached one is that text: the cache keeps it alive and
    // unchanged (a shared string is never written in place), and two texts that start at
    // one address with one length are the same.
    const auto directa = porDireccion_.constFind(sql.constData());
    if (directa != porDireccion_.constEnd() && (*directa)->largo == sql.size() && !(*directa)->enUso) {
        (*directa)->enUso = true;
        (*directa)->ultimoUso = ++reloj_;
        return *directa;
    }
    const auto hallada = cache_.constFind(sql);
    if (hallada != cache_.constEnd() && !(*hallada)->enUso) {
        (*hallada)->enUso = true;
        (*hallada)->ultimoUso = ++reloj_;
        return *hallada;
    }
    auto nueva = std::make_shared<SentenciaPreparada>();
    const QByteArray texto = sql.toUtf8();
    // The same text still running elsewhere (a nested read) gets a statement of its own.
    const bool guardar = hallada == cache_.constEnd();
    const int rc = sqlite3_prepare_v3(db_, texto.constData(), static_cast<int>(texto.size()),
                                      guardar ? SQLITE_PREPARE_PERSISTENT : 0, &nueva->st, nullptr);
    if (rc != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(db_));
        FallarCon(ruta_, QStringLiteral("Error de base de datos (") + error + QStringLiteral(") en: ") + sql, rc);
    }
    nueva->enUso = true;
    nueva->ultimoUso = ++reloj_;
    if (!guardar || !nueva->st) return nueva;  // an empty text prepares no statement
    if (cache_.size() >= kMaximoSentencias) {
        // Drop the least recently used statement that no query holds.
        auto menos = cache_.end();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (!(*it)->enUso && (menos == cache_.end() || (*it)->ultimoUso < (*menos)->ultimoUso)) menos = it;
        if (menos == cache_.end()) return nueva;
        (*menos)->guardada = false;
        porDireccion_.remove(menos.key().constData());
        cache_.erase(menos);
    }
    nueva->guardada = true;
    nueva->largo = sql.size();
    const auto clave = cache_.insert(sql, nueva);
    porDireccion_.insert(clave.key().constData(), nueva);
    return nueva;
}

void Conexion::Devolver(SentenciaPreparada& sentencia) {
    sqlite3_reset(sentencia.st);
    sqlite3_clear_bindings(sentencia.st);
    sentencia.enUso = false;
}

void Conexion::Descartar(const std::shared_ptr<SentenciaPreparada>& sentencia) {
    if (sentencia && sentencia->guardada) Devolver(*sentencia);
}

std::shared_ptr<SentenciaPreparada> Conexion::Preparar(const QString& sql, const QVariantList& parametros) {
    std::shared_ptr<SentenciaPreparada> s = Sentencia(sql);
    sqlite3_stmt* st = s->st;
    const int esperados = st ? sqlite3_bind_parameter_count(st) : 0;
    if (esperados != parametros.size()) {
        Descartar(s);
        throw ErrorBaseDatos(QStringLiteral("La sentencia espera %1 parámetros y recibió %2: ")
                                 .arg(esperados)
                                 .arg(parametros.size()) + sql);
    }
    for (int i = 0; i < parametros.size(); ++i) {
        const QVariant& v = parametros[i];
        int r = SQLITE_OK;
        if (v.isNull() || !v.isValid()) {
            r = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool: r = sqlite3_bind_int(st, i + 1, v.toBool() ? 1 : 0); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::ULongLong:
                r = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                r = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QMetaType::QDate: {
                // "YYYY-MM-DD", written by hand on this path taken by every dated statement.
                const QDate d = v.toDate();
                if (d.isValid() && d.year() >= 1 && d.year() <= 9999) {
                    char t[10];
                    const int partes[3] = {d.year(), d.month(), d.day()};
                    t[0] = char('0' + partes[0] / 1000);
                    t[1] = char('0' + partes[0] / 100 % 10);
                    t[2] = char('0' + partes[0] / 10 % 10);
                    t[3] = char('0' + partes[0] % 10);
                    t[4] = '-';
                    t[5] = char('0' + partes[1] / 10);
                    t[6] = char('0' + partes[1] % 10);
                    t[7] = '-';
                    t[8] = char('0' + partes[2] / 10);
                    t[9] = char('0' + partes[2] % 10);
                    r = sqlite3_bind_text(st, i + 1, t, 10, SQLITE_TRANSIENT);
                } else {
                    r = sqlite3_bind_text(st, i + 1, d.toString(Qt::ISODate).toUtf8().constData(), -1, SQLITE_TRANSIENT);
                }
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                r = sqlite3_bind_blob(st, i + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                r = sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (r != SQLITE_OK) {
            Descartar(s);
            Fallar(QStringLiteral("parámetro"), r);
        }
    }
    return s;
}

void Conexion::Correr(SentenciaPreparada& s, const QString& contexto) {
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
    }
    if (rc == SQLITE_DONE) {
        if (s.guardada) Devolver(s);
        return;
    }
    const QString error = QString::fromUtf8(sqlite3_errmsg(db_));
    if (s.guardada) Devolver(s);
    if (rc == SQLITE_READONLY) FallarSoloLectura(ruta_, rc);  // a write refused by a read-only file
    FallarCon(ruta_, QStringLiteral("Error de base de datos (") + contexto + QStringLiteral("): ") + error, rc);
}

void Conexion::Ejecutar(const QString& sql, const QVariantList& parametros) {
    const std::shared_ptr<SentenciaPreparada> s = Preparar(sql, parametros);
    if (!s->st) return;
    if (soloLectura_ && !sqlite3_stmt_readonly(s->st)) {
        Descartar(s);
        FallarSoloLectura(ruta_, SQLITE_READONLY);
    }
    Correr(*s, sql);
}

void Conexion::EjecutarScript(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString texto = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        if (rc == SQLITE_READONLY) FallarSoloLectura(ruta_, rc);
        FallarCon(ruta_, QStringLiteral("Error de base de datos: ") + texto, rc);
    }
}

Consulta Conexion::Consultar(const QString& sql, const QVariantList& parametros) {
    return Consulta(this, Preparar(sql, parametros));
}

QVariant Conexion::Escalar(const QString& sql, const QVariantList& parametros) {
    Consulta c = Consultar(sql, parametros);
    if (!c.Siguiente() || c.Columnas() == 0) return QVariant();
    return c.Valor(0);
}

int Conexion::Cambios() const { return sqlite3_changes(db_); }

bool Conexion::ExisteTabla(const QString& tabla) {
    return Escalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE"),
                   {tabla}).isValid();
}

QStringList Conexion::Columnas(const QString& tabla) {
    QStringList r;
    Consulta c = Consultar(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {tabla});
    while (c.Siguiente()) r << c.Texto(0);
    return r;
}

bool Conexion::ExisteColumna(const QString& tabla, const QString& columna) {
    return Escalar(QStringLiteral("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"),
                   {tabla, columna}).isValid();
}

void Conexion::Insertar(const QString& tabla, const std::vector<std::pair<QString, QVariant>>& valores) {
    if (!EsIdentificador(tabla)) throw ErrorBaseDatos(QStringLiteral("Nombre de tabla no válido: ") + tabla);
    // The same text as always ("INSERT INTO T (A,B) VALUES (?,?)"), built in one buffer: the
    // statement cache finds it by its text.
    QString sql;
    sql.reserve(32 + tabla.size() + static_cast<qsizetype>(valores.size()) * 12);
    sql += QLatin1String("INSERT INTO ") + tabla + QLatin1String(" (");
    QVariantList parametros;
    parametros.reserve(static_cast<qsizetype>(valores.size()));
    for (const auto& [columna, valor] : valores) {
        if (!EsIdentificador(columna)) throw ErrorBaseDatos(QStringLiteral("Nombre de columna no válido: ") + columna);
        if (!parametros.isEmpty()) sql += QLatin1Char(',');
        sql += columna;
        parametros << valor;
    }
    sql += QLatin1String(") VALUES (");
    for (qsizetype i = 0; i < parametros.size(); ++i) sql += i == 0 ? QLatin1String("?") : QLatin1String(",?");
    sql += QLatin1Char(')');
    Ejecutar(sql, parametros);
}

void Conexion::Comenzar() {
    if (soloLectura_) FallarSoloLectura(ruta_, SQLITE_READONLY);
    if (profundidad_ == 0) {
        if (TomarTurnoEscritura(ruta_)) AnotarTurno(this);
        try {
            Ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            SoltarTurno(this);
            throw;
        }
        ++transaccion_;
        // No message box may wait for the user while this holds the file (core/mensajes.h).
        RetenerMensajes();
        retiene_ = true;
    } else
        Ejecutar(QStringLiteral("SAVEPOINT nivel%1").arg(profundidad_));
    ++profundidad_;
}

void Conexion::Confirmar() {
    if (profundidad_ <= 0) throw ErrorBaseDatos(QStringLiteral("No hay una transacción abierta."));
    if (profundidad_ > 1) {
        // A failed RELEASE leaves the depth as it was, so the guard rolls the level back.
        Ejecutar(QStringLiteral("RELEASE nivel%1").arg(profundidad_ - 1));
        --profundidad_;
        return;
    }
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        profundidad_ = 0;
        Terminada();
        return;
    }
    // The transaction may still be open (a busy file, a deferred constraint): nothing of
    // it may land later, so it is rolled back before the error reaches the caller.
    const QString texto = QString::fromUtf8(sqlite3_errmsg(db_));
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    profundidad_ = 0;
    Terminada();
    FallarCon(ruta_, QStringLiteral("Error de base de datos (COMMIT): ") + texto, rc);
}

void Conexion::Deshacer() {
    if (profundidad_ <= 0) return;
    --profundidad_;
    if (profundidad_ == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Terminada();
    } else {
        const QByteArray n = QStringLiteral("ROLLBACK TO nivel%1; RELEASE nivel%1").arg(profundidad_).toUtf8();
        sqlite3_exec(db_, n.constData(), nullptr, nullptr, nullptr);
    }
}

void Conexion::Terminada() noexcept {
    SoltarTurno(this);
    if (!retiene_) return;
    retiene_ = false;
    // Runs on the way out of a failed save too (a guard rolling back while an exception
    // passes): the messages are shown and the exception goes on.
    try {
        SoltarMensajes();
    } catch (...) {
    }
}

void Conexion::DeshacerTodo() {
    while (profundidad_ > 0) Deshacer();
}

bool Conexion::Ocupada() const {
    if (profundidad_ > 0) return true;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db_, nullptr); st; st = sqlite3_next_stmt(db_, st))
        if (sqlite3_stmt_busy(st)) return true;
    return false;
}

void Conexion::CopiarA(const QString& destino) {
    // Writes only the new file: allowed on a connection opened for reading.
    const std::shared_ptr<SentenciaPreparada> s = Preparar(QStringLiteral("VACUUM INTO ?1"), {destino});
    Correr(*s, QStringLiteral("copia"));
}

namespace {
bool ResultadoOk(Conexion& c, const QString& pragma) {
    try {
        Consulta q = c.Consultar(pragma);
        return q.Siguiente() && q.Texto(0) == QLatin1String("ok");
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

int LlamarAviso(void* datos) {
    const auto* aviso = static_cast<const std::function<void()>*>(datos);
    (*aviso)();
    return 0;
}
} // namespace

bool Conexion::Integra() { return ResultadoOk(*this, QStringLiteral("PRAGMA integrity_check")); }

bool Conexion::IntegraRapida() { return ResultadoOk(*this, QStringLiteral("PRAGMA quick_check")); }

void Conexion::ProtegerArchivoAjeno(int largoValor) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, largoValor);
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_exec(db_, "PRAGMA cell_size_check = ON; PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
}

void Conexion::FijarAviso(int instrucciones, std::function<void()> aviso) {
    aviso_ = std::move(aviso);
    if (aviso_ && instrucciones > 0)
        sqlite3_progress_handler(db_, instrucciones, LlamarAviso, &aviso_);
    else
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

// ---------------------------------------------------------------- Transaccion

Transaccion::Transaccion(Conexion& conexion) : conexion_(conexion) { conexion_.Comenzar(); }

Transaccion::~Transaccion() {
    if (!cerrada_) conexion_.Deshacer();
}

void Transaccion::Confirmar() {
    if (cerrada_) return;
    conexion_.Confirmar();
    cerrada_ = true;
}

} // namespace pluva
