#include "domain/saldos_vivos.h"

#include <mutex>
#include <unordered_map>

#include "core/basedatos.h"
#include "core/conexiones_cerradas.h"

namespace pluva {

namespace {

// A ledger whose balances are kept, and the temporary tables and triggers that keep them.
struct Libro {
    const char* tabla;          // the ledger
    const char* sumas;          // its sums per supply
    const char* sumasLote;      // its sums per supply and lot
    const char* disparadores;   // the start of its triggers' names
    const char* columnas[4];    // its quantities: in, positive, out, negative
};

const Libro kAlmacen{"TblMovimiento", "SaldoVivoSuministro", "SaldoVivoLote", "SaldoVivo",
                     {"MovEnt", "MovPos", "MovSal", "MovNeg"}};
// The kit ledger, every kit together (as the snapshots and the distributable stock read it).
const Libro kBotiquines{"TblMovimientoBot", "SaldoVivoBotiquines", "SaldoVivoBotiquinesLote", "SaldoVivoBotiquines",
                        {"MvbBot", "MvbPos", "MvbSal", "MvbNeg"}};

QString L(const char* texto) { return QString::fromLatin1(texto); }

// The kept sums of `l` per supply and per lot; triggers that follow the connection's own
// writes (a trigger names its tables unqualified: the temporary ones are found first). A row
// whose quantities are all integers or nulls moves the sums; any other row drops them.
QString PrepararLibro(const Libro& l) {
    // The quantities of the ledger row `x` as the kept sums take them: integers or nulls only.
    const auto enteros = [&l](const char* x) {
        QStringList c;
        for (const char* col : l.columnas) c << QStringLiteral("typeof(%1.%2) IN ('integer','null')").arg(L(x), L(col));
        return c.join(QStringLiteral(" AND "));
    };
    const auto sumar = [&l](const char* x, const char* o) {
        const char* sumas[] = {"Ent", "Pos", "Sal", "Neg"};
        QStringList c;
        for (int i = 0; i < 4; ++i)
            c << QStringLiteral("%1 = %1 %2 IFNULL(%3.%4, 0)").arg(L(sumas[i]), L(o), L(x), L(l.columnas[i]));
        return c.join(QStringLiteral(", "));
    };
    const QString tabla = L(l.tabla), sumas = L(l.sumas), lote = L(l.sumasLote), nombre = L(l.disparadores);
    QString s = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (SelId INTEGER PRIMARY KEY, Ent, Pos, Sal, Neg);"
                               "CREATE TEMP TABLE IF NOT EXISTS %2 (SelId INTEGER, LotId INTEGER, Ent, Pos, Sal, Neg, "
                               "  PRIMARY KEY (SelId, LotId)) WITHOUT ROWID;"
                               "DELETE FROM temp.%1;"
                               "DELETE FROM temp.%2;")
                    .arg(sumas, lote);
    // A row inserted (NEW, added) or deleted (OLD, taken away).
    const struct {
        const char *cambio, *fila, *signo, *alta, *baja;
    } pasos[] = {{"INSERT", "NEW", "+", "AltaEntera", "AltaOtra"}, {"DELETE", "OLD", "-", "BajaEntera", "BajaOtra"}};
    for (const auto& p : pasos) {
        const QString fila = L(p.fila);
        s += QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1%2 AFTER %3 ON main.%4 WHEN %5 BEGIN "
                            "  UPDATE %6 SET %7 WHERE SelId = %8.SelId;"
                            "  UPDATE %9 SET %7 WHERE SelId = %8.SelId AND LotId = %8.LotId;"
                            "END;")
                 .arg(nombre, L(p.alta), L(p.cambio), tabla, enteros(p.fila), sumas, sumar(p.fila, p.signo), fila, lote);
        s += QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1%2 AFTER %3 ON main.%4 WHEN NOT (%5) BEGIN "
                            "  DELETE FROM %6 WHERE SelId = %7.SelId;"
                            "  DELETE FROM %8 WHERE SelId = %7.SelId AND LotId = %7.LotId;"
                            "END;")
                 .arg(nombre, L(p.baja), L(p.cambio), tabla, enteros(p.fila), sumas, fila, lote);
    }
    s += QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1Cambio AFTER UPDATE ON main.%2 BEGIN "
                        "  DELETE FROM %3 WHERE SelId = OLD.SelId OR SelId = NEW.SelId;"
                        "  DELETE FROM %4 WHERE (SelId = OLD.SelId AND LotId = OLD.LotId) "
                        "    OR (SelId = NEW.SelId AND LotId = NEW.LotId);"
                        "END;")
             .arg(nombre, tabla, sumas, lote);
    return s;
}

const QString& ScriptPreparar() {
    static const QString s =
        // The temporary tables' rollback journal in memory, in small blocks: a save's few changed
        // pages of them are not given a block of their own, freed (and handed back to the system)
        // at every commit. Refused, harmlessly, once the temporary database holds a transaction.
        QStringLiteral("PRAGMA temp.journal_mode = MEMORY;") + PrepararLibro(kAlmacen) + PrepararLibro(kBotiquines);
    return s;
}

// The three statements of one kept balance: read the kept sums, sum the ledger's rows, keep
// the sums; the key is the supply (?1), and with `lote` its lot (?2).
struct Consultas {
    QString leer, sumar, guardar;
};

Consultas ConsultasDe(const Libro& l, bool lote) {
    const QString tabla = L(lote ? l.sumasLote : l.sumas);
    const char* const* c = l.columnas;
    Consultas r;
    r.leer = QStringLiteral("SELECT s.Ent, s.Pos, s.Sal, s.Neg FROM temp.%1 AS s WHERE s.SelId = ?1").arg(tabla);
    r.sumar = QStringLiteral("SELECT SaldoEntero(a.%1, 0, 0, 0), SaldoEntero(0, a.%2, 0, 0), SaldoEntero(0, 0, a.%3, 0) * -1, "
                             "SaldoEntero(0, 0, 0, a.%4) * -1 FROM %5 AS a WHERE a.SelId = ?1")
                  .arg(L(c[0]), L(c[1]), L(c[2]), L(c[3]), L(l.tabla));
    if (lote) {
        r.leer += QStringLiteral(" AND s.LotId = ?2");
        r.sumar += QStringLiteral(" AND a.LotId = ?2");
    }
    r.guardar = lote ? QStringLiteral("INSERT OR REPLACE INTO temp.%1 (SelId, LotId, Ent, Pos, Sal, Neg) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                     : QStringLiteral("INSERT OR REPLACE INTO temp.%1 (SelId, Ent, Pos, Sal, Neg) VALUES (?1, ?2, ?3, ?4, ?5)");
    r.guardar = r.guardar.arg(tabla);
    return r;
}

// What a connection's kept sums were read against: the last data version and schema seen,
// and the outer transaction in which the data version was last read (while it lasts no other
// connection can commit, so that version holds).
struct Estado {
    bool preparado = false, sinTemporales = false;
    qint64 datos = -1, esquema = -1;
    quint64 transaccion = 0;
    // Open EsquemaFijo scopes, and whether the schema was read since the outermost began.
    int fijo = 0;
    bool esquemaFijoLeido = false;
};

// The state of every connection that kept something, by its handle. What a connection kept
// goes when it closes: its temporary tables and triggers go with it, and the next connection
// may get the same handle. Connections may be used, and closed, on other threads, and while
// the program ends: never destroyed.
struct Estados {
    std::mutex cerrojo;
    std::unordered_map<const void*, Estado> porConexion;
};
Estados& TodosLosEstados() {
    static Estados* e = new Estados;
    return *e;
}

void OlvidarConexion(sqlite3* db) {
    Estados& e = TodosLosEstados();
    const std::lock_guard<std::mutex> cerrojo(e.cerrojo);
    e.porConexion.erase(db);
}

// The state of the connection of handle `clave` (new and empty at its first use); it stays in
// place until that connection closes.
Estado& EstadoDe(const void* clave) {
    static const bool avisado = (AvisarAlCerrarConexion(&OlvidarConexion), true);
    Q_UNUSED(avisado);
    Estados& e = TodosLosEstados();
    const std::lock_guard<std::mutex> cerrojo(e.cerrojo);
    return e.porConexion[clave];
}

// Makes the temporary tables and triggers (again, after a change of the ledger's table took
// the triggers with it) and empties what was kept. False when the connection cannot.
bool Preparar(Conexion& db, Estado& e) {
    try {
        db.EjecutarScript(ScriptPreparar());
    } catch (const ErrorBaseDatos&) {
        e.sinTemporales = true;  // read-only: the ledger is read every time
        return false;
    }
    e.preparado = true;
    return true;
}

// ent + pos - sal - neg of four integer sums, nullopt when one overflows.
std::optional<long long> Combinar(const qint64 (&s)[4]) {
    long long r = 0;
    if (__builtin_add_overflow(s[0], s[1], &r) || __builtin_sub_overflow(r, s[2], &r) || __builtin_sub_overflow(r, s[3], &r))
        return std::nullopt;
    return r;
}

// The four integer columns of the current row into `s`; false when one is not an integer.
bool Enteros(const Consulta& q, qint64 (&s)[4]) {
    for (int i = 0; i < 4; ++i) {
        if (!q.EsEntero(i)) return false;
        s[i] = q.Entero(i);
    }
    return true;
}

// Four integer sums of the ledger's rows of `clave` in one pass over the covering index
// (each null when a value is not an integer or the sum overflows: false then).
bool SumarLibro(Conexion& db, const Consultas& c, const QVariantList& clave, qint64 (&s)[4]) {
    Consulta q = db.Consultar(c.sumar, clave);
    return q.Siguiente() && Enteros(q, s);
}

// Reads the kept sums of `clave` (the key columns bound in order, `c.leer`), after checking
// the data version and schema the connection sees now; when another connection committed or
// the schema changed since the last read, everything kept is dropped first. Without kept
// sums, the ledger's rows are summed (`c.sumar`) and kept (`c.guardar`).
std::optional<long long> Saldo(Conexion& db, const Consultas& c, const QVariantList& clave) {
    static const QString versionDatos = QStringLiteral("PRAGMA data_version");
    static const QString versionEsquema = QStringLiteral("PRAGMA schema_version");
    qint64 s[4];
    // A connection only for reading keeps nothing (keeping is a write, even of its own
    // temporary tables): the ledger's rows are summed at each read, one index range.
    if (db.SoloLectura()) return SumarLibro(db, c, clave, s) ? Combinar(s) : std::nullopt;
    Estado& e = EstadoDe(db.Nativo());
    if (e.sinTemporales) return std::nullopt;
    if (!e.preparado && !Preparar(db, e)) return std::nullopt;
    bool vigente = false;
    try {
        const quint64 transaccion = db.TransaccionActual();
        const qint64 datos = transaccion != 0 && transaccion == e.transaccion ? e.datos
                                                                            : db.Escalar(versionDatos).toLongLong();
        const qint64 esquema = e.fijo > 0 && e.esquemaFijoLeido ? e.esquema : db.Escalar(versionEsquema).toLongLong();
        e.esquemaFijoLeido = e.fijo > 0;
        vigente = datos == e.datos && esquema == e.esquema;
        e.datos = datos;
        e.esquema = esquema;
        e.transaccion = transaccion;
        if (vigente) {
            Consulta q = db.Consultar(c.leer, clave);
            if (q.Siguiente()) {
                if (!Enteros(q, s)) return std::nullopt;
                return Combinar(s);
            }
        }
    } catch (const ErrorBaseDatos&) {
        // What was kept cannot be read (its temporary tables gone): set up on the next read.
        const int fijo = e.fijo;
        e = Estado();
        e.fijo = fijo;
        return std::nullopt;
    }
    if (!vigente && !Preparar(db, e)) return std::nullopt;
    if (!SumarLibro(db, c, clave, s)) return std::nullopt;
    QVariantList fila = clave;
    for (const qint64 v : s) fila << v;
    db.Ejecutar(c.guardar, fila);
    return Combinar(s);
}

} // namespace

std::optional<long long> SaldoVivoSuministro(Conexion& db, int selId) {
    static const Consultas c = ConsultasDe(kAlmacen, false);
    return Saldo(db, c, {selId});
}

std::optional<long long> SaldoVivoLote(Conexion& db, int selId, int lotId) {
    static const Consultas c = ConsultasDe(kAlmacen, true);
    return Saldo(db, c, {selId, lotId});
}

std::optional<long long> SaldoVivoBotiquines(Conexion& db, int selId) {
    static const Consultas c = ConsultasDe(kBotiquines, false);
    return Saldo(db, c, {selId});
}

std::optional<long long> SaldoVivoBotiquinesLote(Conexion& db, int selId, int lotId) {
    static const Consultas c = ConsultasDe(kBotiquines, true);
    return Saldo(db, c, {selId, lotId});
}

EsquemaFijo::EsquemaFijo(Conexion& db) : clave_(db.Nativo()) { ++EstadoDe(clave_).fijo; }

EsquemaFijo::~EsquemaFijo() {
    Estado& e = EstadoDe(clave_);
    if (--e.fijo <= 0) {
        e.fijo = 0;
        e.esquemaFijoLeido = false;
    }
}

} // namespace pluva
