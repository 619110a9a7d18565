#pragma once
// Our small layer over SQLite. Every statement is prepared and takes outside values as
// bound parameters (QVariant: null, integer, real or text); values never enter SQL text.
// Columns of a result are read by position or by alias, case-insensitively.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QHash>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pluva {

class ErrorBaseDatos : public std::runtime_error {
public:
    ErrorBaseDatos(const QString& mensaje, int codigo = 0)
        : std::runtime_error(mensaje.toStdString()), codigo_(codigo) {}
    int Codigo() const { return codigo_; }
    QString Mensaje() const { return QString::fromStdString(what()); }

private:
    int codigo_;
};

// Raised before anything is written when a statement would write through a connection
// opened only for reading (the archive of a closed period, a file from outside).
class ErrorSoloLectura : public ErrorBaseDatos {
public:
    using ErrorBaseDatos::ErrorBaseDatos;
};

// A save refused because what it would add already exists by then (a name, code or acronym
// taken between the window's check and the save, or a limit reached meanwhile). Nothing was
// written; the window warns with its own text and puts the focus on the field concerned.
class ErrorDuplicado : public ErrorBaseDatos {
public:
    using ErrorBaseDatos::ErrorBaseDatos;
};

class Conexion;
struct SentenciaPreparada;

// A running query; step with Siguiente() and read the current row. Its statement goes back
// to the connection's cache (reset) when the query ends.
class Consulta {
public:
    Consulta(Consulta&& otra) noexcept;
    Consulta& operator=(Consulta&& otra) noexcept;
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;
    ~Consulta();

    bool Siguiente();  // true while there is a row
    int Columnas() const;
    QString NombreColumna(int i) const;
    int IndiceColumna(const QString& alias) const;  // -1 when absent
    bool EsNulo(int i) const;
    bool EsNulo(const QString& alias) const { return EsNulo(Indice(alias)); }
    // True when the field holds an integer (not a real, text, blob or null).
    bool EsEntero(int i) const;
    QVariant Valor(int i) const;
    QVariant Valor(const QString& alias) const { return Valor(Indice(alias)); }
    // Text of a field as the grids show it: integers plain, reals with at most 15
    // significant digits and no exponent, null as "".
    QString Texto(int i) const;
    QString Texto(const QString& alias) const { return Texto(Indice(alias)); }
    // A text field's bytes as stored (UTF-8), without converting them; "" for null.
    QByteArray Utf8(int i) const;
    qint64 Entero(int i) const;
    qint64 Entero(const QString& alias) const { return Entero(Indice(alias)); }
    double Real(int i) const;
    double Real(const QString& alias) const { return Real(Indice(alias)); }

private:
    friend class Conexion;
    Consulta(Conexion* conexion, std::shared_ptr<SentenciaPreparada> sentencia);
    int Indice(const QString& alias) const;
    void Soltar();
    Conexion* conexion_ = nullptr;
    std::shared_ptr<SentenciaPreparada> preparada_;
    sqlite3_stmt* sentencia_ = nullptr;
};

class Conexion {
public:
    enum class Modo { LecturaEscritura, SoloLectura, Crear };

    // Opens the database file; throws ErrorBaseDatos when it cannot be opened or is not
    // a database. Modo::Crear makes the file when it does not exist.
    explicit Conexion(const QString& ruta, Modo modo = Modo::LecturaEscritura);
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    const QString& Ruta() const { return ruta_; }

    // One statement with bound parameters (?1, ?2 … or ?).
    void Ejecutar(const QString& sql, const QVariantList& parametros = {});
    // Several statements without parameters (schema scripts).
    void EjecutarScript(const QString& sql);
    Consulta Consultar(const QString& sql, const QVariantList& parametros = {});
    // First column of the first row; a null QVariant when there is no row.
    QVariant Escalar(const QString& sql, const QVariantList& parametros = {});
    // Rows changed by the last statement.
    int Cambios() const;

    bool ExisteTabla(const QString& tabla);
    bool ExisteColumna(const QString& tabla, const QString& columna);
    QStringList Columnas(const QString& tabla);

    // Inserts one row: columns and values in order. Names are the program's own (checked
    // to be plain identifiers); values are bound.
    void Insertar(const QString& tabla, const std::vector<std::pair<QString, QVariant>>& valores);

    // Transactions nest: the outer one is BEGIN IMMEDIATE … COMMIT, inner ones savepoints.
    // A COMMIT that fails rolls the whole transaction back before the error is raised.
    // While the outer one is open, plain message boxes wait; its end (commit or rollback)
    // shows them (RetenerMensajes, core/mensajes.h).
    void Comenzar();
    void Confirmar();
    void Deshacer();
    int Profundidad() const { return profundidad_; }
    // A number of the outer transaction now open through Comenzar (BEGIN IMMEDIATE: no other
    // connection can commit until it ends), different for every one; 0 when none is open.
    quint64 TransaccionActual() const { return profundidad_ > 0 ? transaccion_ : 0; }

    bool SoloLectura() const { return soloLectura_; }

    // Rolls back every open level (what a caller left open when it let the connection go).
    void DeshacerTodo();
    // True while a transaction is open or a query is still running.
    bool Ocupada() const;
    // Statements kept prepared for reuse (at most kMaximoSentencias, least recently used
    // dropped first); a statement that is still running is never shared.
    int SentenciasGuardadas() const { return static_cast<int>(cache_.size()); }
    QStringList TextosGuardados() const { return cache_.keys(); }
    static constexpr int kMaximoSentencias = 128;

    // Copies the whole database into `destino` (which must not exist) through SQLite.
    void CopiarA(const QString& destino);
    // "ok" when PRAGMA integrity_check finds nothing wrong (every page, record and index
    // entry; its cost grows much faster than the file).
    bool Integra();
    // "ok" when PRAGMA quick_check finds nothing wrong: every page and record is read and
    // checked, indexes are not matched against their tables. What a fresh copy can get
    // wrong (short writes, I/O errors) it finds, at a fraction of Integra's cost.
    bool IntegraRapida();

    // The defences SQLite offers for a file of unknown origin: no function with side
    // effects called from its schema, no view nor trigger run, nothing written through
    // this connection's schema, no value longer than `largoValor` bytes, no database
    // attached, every page's cells checked as it is read.
    void ProtegerArchivoAjeno(int largoValor);

    // Calls `aviso` every `instrucciones` steps of the statements that run (long copies
    // and checks report their progress through it); an empty function removes it.
    void FijarAviso(int instrucciones, std::function<void()> aviso);

    sqlite3* Nativo() const { return db_; }

private:
    friend class Consulta;
    std::shared_ptr<SentenciaPreparada> Preparar(const QString& sql, const QVariantList& parametros);
    std::shared_ptr<SentenciaPreparada> Sentencia(const QString& sql);
    void Devolver(SentenciaPreparada& sentencia);
    void Descartar(const std::shared_ptr<SentenciaPreparada>& sentencia);
    // Steps a bound statement to its end and lends it back; raises with `contexto`.
    void Correr(SentenciaPreparada& sentencia, const QString& contexto);
    [[noreturn]] void Fallar(const QString& contexto, int codigo) const;
    // The outer transaction ended: the messages it held back are shown.
    void Terminada() noexcept;

    sqlite3* db_ = nullptr;
    QString ruta_;
    int profundidad_ = 0;
    quint64 transaccion_ = 0;  // the last outer transaction begun
    bool retiene_ = false;  // this connection's outer transaction holds messages back
    bool soloLectura_ = false;
    std::function<void()> aviso_;
    quint64 reloj_ = 0;
    QHash<QString, std::shared_ptr<SentenciaPreparada>> cache_;
    // The same statements by the address of their text: a caller passing the very text the
    // cache keeps (a static or literal string) finds its statement without hashing it.
    QHash<const QChar*, std::shared_ptr<SentenciaPreparada>> porDireccion_;
};

// Guard for one save: everything done between its construction and Confirmar() lands
// together; leaving the scope any other way (error, early return) rolls it all back.
class Transaccion {
public:
    explicit Transaccion(Conexion& conexion);
    ~Transaccion();
    void Confirmar();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

private:
    Conexion& conexion_;
    bool cerrada_ = false;
};

// Checks that a name is a plain SQL identifier (letters, digits, underscore).
bool EsIdentificador(const QString& nombre);

// Escapes %, _ and the escape character '\' in what the user typed, for
// `Columna LIKE ? ESCAPE '\'` bound as EscaparLike(texto) + "%".
QString EscaparLike(const QString& texto);

// A search of what the user typed in a text column: "Plegar(COALESCE(expresion, '')) LIKE
// Plegar(?) ESCAPE '\'", bound as EscaparLike(texto) (+ "%" for a prefix). Plegar (an SQL
// function of every connection) writes letters as their plain capital (á, Á and a are A;
// ü is U; ç is C) and keeps Ñ, so "ACIDO" finds "ÁCIDO FÓLICO", as the keyboard filters
// turn a typed Á into A. A column without value reads as empty text.
QString CondicionBusqueda(const QString& expresion);

// The order of names as a Spanish reader expects it, registered as the collation ES on every
// connection (`ORDER BY a.SelNom COLLATE ES`): letters without regard to case or accent
// (Á = A, ü = U, ç = C), Ñ a letter of its own between N and O; other characters by their
// code. Texts that only differ in case or accents ("ACIDO", "Acido", "ÁCIDO") follow their
// bytes, so two texts are equal only when their bytes are. Negative, zero or positive.
// Texts are UTF-8; a byte that starts no valid character is compared as itself.
int CompararEspanol(const char* a, int largoA, const char* b, int largoB);

// Turns a number into text the way the screens and stored values expect it:
// at most 15 significant digits, "." as decimal point, no exponent, no trailing zeros.
QString NumeroATexto(double valor);
// The value NumeroATexto's text reads back as (0 for what it writes "0"), computed without a
// text where that gives the same value: whole numbers below 1e15 are themselves; other
// values are written and read back in the same fixed notation, both ways correctly rounded;
// a value halfway between two such texts (NumeroATexto rounds those away from zero) takes
// the text road.
double NumeroLimpio(double valor);

} // namespace pluva
