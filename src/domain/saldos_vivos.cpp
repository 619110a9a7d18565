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
// trigger names its tables unqualified: the temporary ones are found first).
const char* const kPreparar =
    "CREATE TEMP TABLE IF NOT EXISTS SaldoVivoSuministro (SelId INTEGER PRIMARY KEY, Ent, Pos, Sal, Neg);"
    "CREATE TEMP TABLE IF NOT EXISTS SaldoVivoLote (SelId INTEGER, LotId INTEGER, Ent, Pos, Sal, Neg, "
    "  PRIMARY KEY (SelId, LotId)) WITHOUT ROWID;"
    "DELETE FROM temp.SaldoVivoSuministro;"
    "DELETE FROM temp.SaldoVivoLote;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoAlta AFTER INSERT ON main.TblMovimiento BEGIN "
    "  UPDATE SaldoVivoSuministro SET " SUMAR("NEW", "+") " WHERE SelId = NEW.SelId AND " ENTEROS("NEW") ";"
    "  UPDATE SaldoVivoLote SET " SUMAR("NEW", "+") " WHERE SelId = NEW.SelId AND LotId = NEW.LotId AND " ENTEROS("NEW") ";"
    "  DELETE FROM SaldoVivoSuministro WHERE SelId = NEW.SelId AND NOT (" ENTEROS("NEW") ");"
    "  DELETE FROM SaldoVivoLote WHERE SelId = NEW.SelId AND LotId = NEW.LotId AND NOT (" ENTEROS("NEW") ");"
    "END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoBaja AFTER DELETE ON main.TblMovimiento BEGIN "
    "  UPDATE SaldoVivoSuministro SET " SUMAR("OLD", "-") " WHERE SelId = OLD.SelId AND " ENTEROS("OLD") ";"
    "  UPDATE SaldoVivoLote SET " SUMAR("OLD", "-") " WHERE SelId = OLD.SelId AND LotId = OLD.LotId AND " ENTEROS("OLD") ";"
    "  DELETE FROM SaldoVivoSuministro WHERE SelId = OLD.SelId AND NOT (" ENTEROS("OLD") ");"
    "  DELETE FROM SaldoVivoLote WHERE SelId = OLD.SelId AND LotId = OLD.LotId AND NOT (" ENTEROS("OLD") ");"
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
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoBotiquinesAlta AFTER INSERT ON main.TblMovimientoBot BEGIN "
    "  UPDATE SaldoVivoBotiquines SET " SUMAR_B("NEW", "+") " WHERE SelId = NEW.SelId AND " ENTEROS_B("NEW") ";"
    "  UPDATE SaldoVivoBotiquinesLote SET " SUMAR_B("NEW", "+") " WHERE SelId = NEW.SelId AND LotId = NEW.LotId AND " ENTEROS_B("NEW") ";"
    "  DELETE FROM SaldoVivoBotiquines WHERE SelId = NEW.SelId AND NOT (" ENTEROS_B("NEW") ");"
    "  DELETE FROM SaldoVivoBotiquinesLote WHERE SelId = NEW.SelId AND LotId = NEW.LotId AND NOT (" ENTEROS_B("NEW") ");"
    "END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS SaldoVivoBotiquinesBaja AFTER DELETE ON main.TblMovimientoBot BEGIN "
    "  UPDATE SaldoVivoBotiquines SET " SUMAR_B("OLD", "-") " WHERE SelId = OLD.SelId AND " ENTEROS_B("OLD") ";"
    "  UPDATE SaldoVivoBotiquinesLote SET " SUMAR_B("OLD", "-") " WHERE SelId = OLD.SelId AND LotId = OLD.LotId AND " ENTEROS_B("OLD") ";"
    "  DELETE FROM SaldoVivoBotiquines WHERE SelId = OLD.SelId AND NOT (" ENTEROS_B("OLD") ");"
    "  DELETE FROM SaldoVivoBotiquinesLote WHERE SelId = OLD.SelId AND LotId = OLD.LotId AND NOT (" ENTEROS_B("OLD") ");"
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

// What a connection's kept sums were read against: the last data version and schema seen.
struct Estado {
    bool preparado = false, sinTemporales = false;
    qint64 datos = -1, esquema = -1;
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

// ent + pos - sal - neg of the four kept sums from column `desde`, when each is an integer
// and nothing overflows.
std::optional<long long> Combinar(const Consulta& q, int desde) {
    long long s[4];
    for (int i = 0; i < 4; ++i) {
        const QVariant v = q.Valor(desde + i);
        if (v.typeId() != QMetaType::LongLong) return std::nullopt;
        s[i] = v.toLongLong();
    }
    long long r = 0;
    if (__builtin_add_overflow(s[0], s[1], &r) || __builtin_sub_overflow(r, s[2], &r) || __builtin_sub_overflow(r, s[3], &r))
        return std::nullopt;
    return r;
}

// Reads the kept sums of `clave` (the key columns bound in order) together with the data
// version and schema the connection sees now; when another connection committed or the
// schema changed since the last read, everything kept is dropped first. Without kept sums,
// the ledger's rows are summed (`sumar`) and kept (`guardar`).
std::optional<long long> Saldo(Conexion& db, const QString& leer, const QString& sumar, const QString& guardar,
                               const QVariantList& clave) {
    Estado& e = Estados()[db.Nativo()];
    if (e.sinTemporales) return std::nullopt;
    if (!e.preparado && !Preparar(db, e)) return std::nullopt;
    bool vigente = false;
    try {
        Consulta q = db.Consultar(leer, clave);
        if (!q.Siguiente()) return std::nullopt;
        const qint64 datos = q.Entero(0), esquema = q.Entero(1);
        vigente = datos == e.datos && esquema == e.esquema;
        if (vigente && !q.EsNulo(2)) return Combinar(q, 2);
        e.datos = datos;
        e.esquema = esquema;
    } catch (const ErrorBaseDatos&) {
        // A new connection at the handle of one seen before: set up on the next read.
        e = Estado();
        return std::nullopt;
    }
    if (!vigente && !Preparar(db, e)) return std::nullopt;
    // Four integer sums in one pass over the covering index (each null when a value is
    // not an integer or the sum overflows, and nothing is kept then).
    QVariantList fila = clave;
    {
        Consulta q = db.Consultar(sumar, clave);
        if (!q.Siguiente()) return std::nullopt;
        for (int i = 0; i < 4; ++i) {
            const QVariant v = q.Valor(i);
            if (v.typeId() != QMetaType::LongLong) return std::nullopt;
            fila << v;
        }
    }
    db.Ejecutar(guardar, fila);
    const qint64 en = fila[clave.size()].toLongLong(), po = fila[clave.size() + 1].toLongLong();
    const qint64 sa = fila[clave.size() + 2].toLongLong(), ne = fila[clave.size() + 3].toLongLong();
    long long r = 0;
    if (__builtin_add_overflow(en, po, &r) || __builtin_sub_overflow(r, sa, &r) || __builtin_sub_overflow(r, ne, &r))
        return std::nullopt;
    return r;
}

#define VERSIONES "SELECT (SELECT data_version FROM pragma_data_version), (SELECT schema_version FROM pragma_schema_version), "
#define SUMAS_ENTERAS                                                                                     \
    "SELECT SaldoEntero(a.MovEnt, 0, 0, 0), SaldoEntero(0, a.MovPos, 0, 0), SaldoEntero(0, 0, a.MovSal, 0) * -1, " \
    "SaldoEntero(0, 0, 0, a.MovNeg) * -1 FROM TblMovimiento AS a "

} // namespace

std::optional<long long> SaldoVivoSuministro(Conexion& db, int selId) {
    static const QString leer = QStringLiteral(
        VERSIONES "s.Ent, s.Pos, s.Sal, s.Neg FROM (SELECT 1) LEFT JOIN temp.SaldoVivoSuministro AS s ON s.SelId = ?1");
    static const QString sumar = QStringLiteral(SUMAS_ENTERAS "WHERE a.SelId = ?1");
    static const QString guardar =
        QStringLiteral("INSERT OR REPLACE INTO temp.SaldoVivoSuministro (SelId, Ent, Pos, Sal, Neg) VALUES (?1, ?2, ?3, ?4, ?5)");
    return Saldo(db, leer, sumar, guardar, {selId});
}

std::optional<long long> SaldoVivoLote(Conexion& db, int selId, int lotId) {
    static const QString leer = QStringLiteral(VERSIONES "s.Ent, s.Pos, s.Sal, s.Neg FROM (SELECT 1) "
                                                                  "LEFT JOIN temp.SaldoVivoLote AS s ON s.SelId = ?1 AND s.LotId = ?2");
    static const QString sumar = QStringLiteral(SUMAS_ENTERAS "WHERE a.SelId = ?1 AND a.LotId = ?2");
    static const QString guardar = QStringLiteral(
        "INSERT OR REPLACE INTO temp.SaldoVivoLote (SelId, LotId, Ent, Pos, Sal, Neg) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    return Saldo(db, leer, sumar, guardar, {selId, lotId});
}

#define SUMAS_ENTERAS_B                                                                                   \
    "SELECT SaldoEntero(a.MvbBot, 0, 0, 0), SaldoEntero(0, a.MvbPos, 0, 0), SaldoEntero(0, 0, a.MvbSal, 0) * -1, " \
    "SaldoEntero(0, 0, 0, a.MvbNeg) * -1 FROM TblMovimientoBot AS a "

std::optional<long long> SaldoVivoBotiquines(Conexion& db, int selId) {
    static const QString leer = QStringLiteral(
        VERSIONES "s.Ent, s.Pos, s.Sal, s.Neg FROM (SELECT 1) LEFT JOIN temp.SaldoVivoBotiquines AS s ON s.SelId = ?1");
    static const QString sumar = QStringLiteral(SUMAS_ENTERAS_B "WHERE a.SelId = ?1");
    static const QString guardar =
        QStringLiteral("INSERT OR REPLACE INTO temp.SaldoVivoBotiquines (SelId, Ent, Pos, Sal, Neg) VALUES (?1, ?2, ?3, ?4, ?5)");
    return Saldo(db, leer, sumar, guardar, {selId});
}

std::optional<long long> SaldoVivoBotiquinesLote(Conexion& db, int selId, int lotId) {
    static const QString leer = QStringLiteral(VERSIONES "s.Ent, s.Pos, s.Sal, s.Neg FROM (SELECT 1) "
                                                         "LEFT JOIN temp.SaldoVivoBotiquinesLote AS s ON s.SelId = ?1 AND s.LotId = ?2");
    static const QString sumar = QStringLiteral(SUMAS_ENTERAS_B "WHERE a.SelId = ?1 AND a.LotId = ?2");
    static const QString guardar = QStringLiteral(
        "INSERT OR REPLACE INTO temp.SaldoVivoBotiquinesLote (SelId, LotId, Ent, Pos, Sal, Neg) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    return Saldo(db, leer, sumar, guardar, {selId, lotId});
}

#undef SUMAS_ENTERAS_B
#undef SUMAS_ENTERAS
#undef VERSIONES

} // namespace pluva
