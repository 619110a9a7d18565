#include "domain/saldos_vivos.h"

#include <unordered_map>

#include "core/basedatos.h"

namespace pluva {

namespace {

// The quantities of a ledger row X as the kept sums take them: integers or nulls only.
#define ENTEROS_DE(X, E, P, S, N)                                                                               \
    "typeof(" X "." E ") IN ('integer','null') AND typeof(" X "." P ") IN ('integer','null') AND typeof(" X "." S \
    ") IN ('integer','null') AND typeof(" X "." N ") IN ('integer','null')"
#define SUMAR_DE(X, O, E, P, S, N)                                                                                  \
    "Ent = Ent " O " IFNULL(" X "." E ", 0), Pos = Pos " O " IFNULL(" X "." P ", 0), Sal = Sal " O " IFNULL(" X "." S \
    ", 0), Neg = Neg " O " IFNULL(" X "." N ", 0)"
#define ENTEROS(X) ENTEROS_DE(X, "MovEnt", "MovPos", "MovSal", "MovNeg")
#define SUMAR(X, O) SUMAR_DE(X, O, "MovEnt", "MovPos", "MovSal", "MovNeg")
#define ENTEROS_B(X) ENTEROS_DE(X, "MvbBot", "MvbPos", "MvbSal", "MvbNeg")
#define SUMAR_B(X, O) SUMAR_DE(X, O, "MvbBot", "MvbPos", "MvbSal", "MvbNeg")

// Kept sums per supply and per lot; triggers that follow the connection's own writes (a
// trigger names its tables unqualified: the temporary ones are found first). A row whose
// quantities are all integers or nulls moves the sums; any other row drops them.
const char* const kPreparar =
    // The temporary tables' rollback journal in memory, in small blocks: a save's few changed
    // pages of them are not given a block of their own, freed (and handed back to the system)
    // at every commit. Refused, harmlessly, once the temporary database holds a transaction.
    "PRAGMA temp.journal_mode = MEMORY;"
    "CREATE TEMP TABLE IF NOT EXISTS SaldoVivoSuministro (SelId INTEGER PRIMARY KEY, Ent, Pos, Sal, Neg);"
    "CREATE TEMP TABLE IF NOT EXISTS SaldoVivoLote (SelId INTEGER, LotId INTEGER, Ent, Pos, Sal, Neg, "
    "  PRIMARY KEY (SelId, LotId)) WITHOUT ROWID;"
    "DELETE FROM temp.SaldoVivoSuministro;"
    "DELETE FROM temp.SaldoVivoLote;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoAltaEntera AFTER INSERT ON main.TblMovimiento WHEN " ENTEROS("NEW") " BEGIN "
    "  UPDATE SaldoVivoSuministro SET " SUMAR("NEW", "+") " WHERE SelId = NEW.SelId;"
    "  UPDATE SaldoVivoLote SET " SUMAR("NEW", "+") " WHERE SelId = NEW.SelId AND LotId = NEW.LotId;"
    "END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoAltaOtra AFTER INSERT ON main.TblMovimiento WHEN NOT (" ENTEROS("NEW") ") BEGIN "
    "  DELETE FROM SaldoVivoSuministro WHERE SelId = NEW.SelId;"
    "  DELETE FROM SaldoVivoLote WHERE SelId = NEW.SelId AND LotId = NEW.LotId;"
    "END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoBajaEntera AFTER DELETE ON main.TblMovimiento WHEN " ENTEROS("OLD") " BEGIN "
    "  UPDATE SaldoVivoSuministro SET " SUMAR("OLD", "-") " WHERE SelId = OLD.SelId;"
    "  UPDATE SaldoVivoLote SET " SUMAR("OLD", "-") " WHERE SelId = OLD.SelId AND LotId = OLD.LotId;"
    "END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoBajaOtra AFTER DELETE ON main.TblMovimiento WHEN NOT (" ENTEROS("OLD") ") BEGIN "
    "  DELETE FROM SaldoVivoSuministro WHERE SelId = OLD.SelId;"
    "  DELETE FROM SaldoVivoLote WHERE SelId = OLD.SelId AND LotId = OLD.LotId;"
    "END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoCambio AFTER UPDATE ON main.TblMovimiento BEGIN "
    "  DELETE FROM SaldoVivoSuministro WHERE SelId = OLD.SelId OR SelId = NEW.SelId;"
    "  DELETE FROM SaldoVivoLote WHERE (SelId = OLD.SelId AND LotId = OLD.LotId) "
    "    OR (SelId = NEW.SelId AND LotId = NEW.LotId);"
    "END;"
    // The kit ledger, every kit together (as the snapshots and the distributable stock read it).
    "CREATE TEMP TABLE IF NOT EXISTS SaldoVivoBotiquines (SelId INTEGER PRIMARY KEY, Ent, Pos, Sal, Neg);"
    "CREATE TEMP TABLE IF NOT EXISTS SaldoVivoBotiquinesLote (SelId INTEGER, LotId INTEGER, Ent, Pos, Sal, Neg, "
    "  PRIMARY KEY (SelId, LotId)) WITHOUT ROWID;"
    "DELETE FROM temp.SaldoVivoBotiquines;"
    "DELETE FROM temp.SaldoVivoBotiquinesLote;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoBotiquinesAltaEntera AFTER INSERT ON main.TblMovimientoBot WHEN " ENTEROS_B("NEW") " BEGIN "
    "  UPDATE SaldoVivoBotiquines SET " SUMAR_B("NEW", "+") " WHERE SelId = NEW.SelId;"
    "  UPDATE SaldoVivoBotiquinesLote SET " SUMAR_B("NEW", "+") " WHERE SelId = NEW.SelId AND LotId = NEW.LotId;"
    "END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoBotiquinesAltaOtra AFTER INSERT ON main.TblMovimientoBot WHEN NOT (" ENTEROS_B("NEW") ") BEGIN "
    "  DELETE FROM SaldoVivoBotiquines WHERE SelId = NEW.SelId;"
    "  DELETE FROM SaldoVivoBotiquinesLote WHERE SelId = NEW.SelId AND LotId = NEW.LotId;"
    "END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoBotiquinesBajaEntera AFTER DELETE ON main.TblMovimientoBot WHEN " ENTEROS_B("OLD") " BEGIN "
    "  UPDATE SaldoVivoBotiquines SET " SUMAR_B("OLD", "-") " WHERE SelId = OLD.SelId;"
    "  UPDATE SaldoVivoBotiquinesLote SET " SUMAR_B("OLD", "-") " WHERE SelId = OLD.SelId AND LotId = OLD.LotId;"
    "END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoBotiquinesBajaOtra AFTER DELETE ON main.TblMovimientoBot WHEN NOT (" ENTEROS_B("OLD") ") BEGIN "
    "  DELETE FROM SaldoVivoBotiquines WHERE SelId = OLD.SelId;"
    "  DELETE FROM SaldoVivoBotiquinesLote WHERE SelId = OLD.SelId AND LotId = OLD.LotId;"
    "END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoBotiquinesCambio AFTER UPDATE ON main.TblMovimientoBot BEGIN "
    "  DELETE FROM SaldoVivoBotiquines WHERE SelId = OLD.SelId OR SelId = NEW.SelId;"
    "  DELETE FROM SaldoVivoBotiquinesLote WHERE (SelId = OLD.SelId AND LotId = OLD.LotId) "
    "    OR (SelId = NEW.SelId AND LotId = NEW.LotId);"
    "END;";

#undef ENTEROS
#undef SUMAR
#undef ENTEROS_B
#undef SUMAR_B
#undef ENTEROS_DE
#undef SUMAR_DE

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

std::unordered_map<const void*, Estado>& Estados() {
    static std::unordered_map<const void*, Estado> e;
    return e;
}

// Makes the temporary tables and triggers (again, after a change of the ledger's table took
// the triggers with it) and empties what was kept. False when the connection cannot.
bool Preparar(Conexion& db, Estado& e) {
    try {
        db.EjecutarScript(QString::fromLatin1(kPreparar));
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

// Reads the kept sums of `clave` (the key columns bound in order, `leer`), after checking the
// data version and schema the connection sees now; when another connection committed or the
// schema changed since the last read, everything kept is dropped first. Without kept sums,
// the ledger's rows are summed (`sumar`) and kept (`guardar`).
std::optional<long long> Saldo(Conexion& db, const QString& leer, const QString& sumar, const QString& guardar,
                               const QVariantList& clave) {
    static const QString versionDatos = QStringLiteral("PRAGMA data_version");
    static const QString versionEsquema = QStringLiteral("PRAGMA schema_version");
    Estado& e = Estados()[db.Nativo()];
    if (e.sinTemporales) return std::nullopt;
    if (!e.preparado && !Preparar(db, e)) return std::nullopt;
    bool vigente = false;
    qint64 s[4];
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
            Consulta q = db.Consultar(leer, clave);
            if (q.Siguiente()) {
                if (!Enteros(q, s)) return std::nullopt;
                return Combinar(s);
            }
        }
    } catch (const ErrorBaseDatos&) {
        // A new connection at the handle of one seen before: set up on the next read.
        const int fijo = e.fijo;
        e = Estado();
        e.fijo = fijo;
        return std::nullopt;
    }
    if (!vigente && !Preparar(db, e)) return std::nullopt;
    // Four integer sums in one pass over the covering index (each null when a value is
    // not an integer or the sum overflows, and nothing is kept then).
    QVariantList fila = clave;
    {
        Consulta q = db.Consultar(sumar, clave);
        if (!q.Siguiente() || !Enteros(q, s)) return std::nullopt;
    }
    for (const qint64 v : s) fila << v;
    db.Ejecutar(guardar, fila);
    return Combinar(s);
}

#define SUMAS_ENTERAS                                                                                     \
    "SELECT SaldoEntero(a.MovEnt, 0, 0, 0), SaldoEntero(0, a.MovPos, 0, 0), SaldoEntero(0, 0, a.MovSal, 0) * -1, " \
    "SaldoEntero(0, 0, 0, a.MovNeg) * -1 FROM TblMovimiento AS a "

} // namespace

std::optional<long long> SaldoVivoSuministro(Conexion& db, int selId) {
    static const QString leer = QStringLiteral("SELECT s.Ent, s.Pos, s.Sal, s.Neg FROM temp.SaldoVivoSuministro AS s WHERE s.SelId = ?1");
    static const QString sumar = QStringLiteral(SUMAS_ENTERAS "WHERE a.SelId = ?1");
    static const QString guardar =
        QStringLiteral("INSERT OR REPLACE INTO temp.SaldoVivoSuministro (SelId, Ent, Pos, Sal, Neg) VALUES (?1, ?2, ?3, ?4, ?5)");
    return Saldo(db, leer, sumar, guardar, {selId});
}

std::optional<long long> SaldoVivoLote(Conexion& db, int selId, int lotId) {
    static const QString leer =
        QStringLiteral("SELECT s.Ent, s.Pos, s.Sal, s.Neg FROM temp.SaldoVivoLote AS s WHERE s.SelId = ?1 AND s.LotId = ?2");
    static const QString sumar = QStringLiteral(SUMAS_ENTERAS "WHERE a.SelId = ?1 AND a.LotId = ?2");
    static const QString guardar = QStringLiteral(
        "INSERT OR REPLACE INTO temp.SaldoVivoLote (SelId, LotId, Ent, Pos, Sal, Neg) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    return Saldo(db, leer, sumar, guardar, {selId, lotId});
}

#define SUMAS_ENTERAS_B                                                                                   \
    "SELECT SaldoEntero(a.MvbBot, 0, 0, 0), SaldoEntero(0, a.MvbPos, 0, 0), SaldoEntero(0, 0, a.MvbSal, 0) * -1, " \
    "SaldoEntero(0, 0, 0, a.MvbNeg) * -1 FROM TblMovimientoBot AS a "

std::optional<long long> SaldoVivoBotiquines(Conexion& db, int selId) {
    static const QString leer = QStringLiteral("SELECT s.Ent, s.Pos, s.Sal, s.Neg FROM temp.SaldoVivoBotiquines AS s WHERE s.SelId = ?1");
    static const QString sumar = QStringLiteral(SUMAS_ENTERAS_B "WHERE a.SelId = ?1");
    static const QString guardar =
        QStringLiteral("INSERT OR REPLACE INTO temp.SaldoVivoBotiquines (SelId, Ent, Pos, Sal, Neg) VALUES (?1, ?2, ?3, ?4, ?5)");
    return Saldo(db, leer, sumar, guardar, {selId});
}

std::optional<long long> SaldoVivoBotiquinesLote(Conexion& db, int selId, int lotId) {
    static const QString leer = QStringLiteral(
        "SELECT s.Ent, s.Pos, s.Sal, s.Neg FROM temp.SaldoVivoBotiquinesLote AS s WHERE s.SelId = ?1 AND s.LotId = ?2");
    static const QString sumar = QStringLiteral(SUMAS_ENTERAS_B "WHERE a.SelId = ?1 AND a.LotId = ?2");
    static const QString guardar = QStringLiteral(
        "INSERT OR REPLACE INTO temp.SaldoVivoBotiquinesLote (SelId, LotId, Ent, Pos, Sal, Neg) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    return Saldo(db, leer, sumar, guardar, {selId, lotId});
}

#undef SUMAS_ENTERAS_B
#undef SUMAS_ENTERAS

EsquemaFijo::EsquemaFijo(Conexion& db) : clave_(db.Nativo()) { ++Estados()[clave_].fijo; }

EsquemaFijo::~EsquemaFijo() {
    Estado& e = Estados()[clave_];
    if (--e.fijo <= 0) {
        e.fijo = 0;
        e.esquemaFijoLeido = false;
    }
}

} // namespace pluva
