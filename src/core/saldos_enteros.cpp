/*
 * Registers two SQLite aggregates over four integer quantity columns and reads their text result
 * back. SaldoEntero sums each column over all rows and returns the combined balance, or NULL when
 * a value is not an integer or a sum overflows. SaldosEnteros does the same per key, with one or
 * two integer key columns chosen by argument count, and returns "[[key,balance],...]" sorted by
 * key. LeerSaldosEnteros parses exactly that text into SaldoClave rows, either from a given string
 * or from the first column of a query's first row.
 */
#include "core/saldos_enteros.h"

#include <sqlite3.h>

#include "core/basedatos.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <unordered_map>

namespace pluva {
namespace {

// Adds one quantity to a sum; false when the value is not an integer (or null, which
// adds nothing) or the sum overflows.
inline bool Sumar(qint64& suma, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    // __builtin_add_overflow returns true on overflow, which is turned into false here. Floats,
    // even 2.0, and text fall to default and are refused.
    case SQLITE_INTEGER: return !__builtin_add_overflow(suma, static_cast<qint64>(sqlite3_value_int64(v)), &suma);
    case SQLITE_NULL: return true;
    default: return false;
    }
}

// ent + pos - sal - neg of four sums, checked.
inline bool Combinar(const qint64 s[4], qint64& r) {
    return !__builtin_add_overflow(s[0], s[1], &r) && !__builtin_sub_overflow(r, s[2], &r) &&
           !__builtin_sub_overflow(r, s[3], &r);
}

// ---- SaldoEntero

struct EstadoSaldo {
    // sqlite3_aggregate_context zero-fills its first allocation, so the sums start at 0 and
    // invalido starts false.
    qint64 suma[4];
    bool invalido;
};

void PasoSaldo(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* e = static_cast<EstadoSaldo*>(sqlite3_aggregate_context(ctx, sizeof(EstadoSaldo)));
    if (!e || e->invalido) return;
    for (int i = 0; i < 4; ++i)
        if (!Sumar(e->suma[i], argv[i])) {
            e->invalido = true;
            return;
        }
}

void FinSaldo(sqlite3_context* ctx) {
    // Size 0 allocates nothing and gives null when no row was stepped, so an empty input yields 0
    // rather than NULL.
    auto* e = static_cast<EstadoSaldo*>(sqlite3_aggregate_context(ctx, 0));
    if (!e) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    qint64 r = 0;
    // Example: sums 10, 5, 3, 2 give 10. Any refused value or overflow gives NULL.
    if (e->invalido || !Combinar(e->suma, r))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, r);
}

// ---- SaldosEnteros

struct Grupo {
    // With one key column, clave[1] stays 0.
    qint64 clave[2];
    qint64 suma[4];
};

struct HashClave {
    std::size_t operator()(const std::pair<qint64, qint64>& c) const {
        return std::hash<qint64>()(c.first * 1000003 ^ c.second);
    }
};

// Rows usually arrive in key order (the scan of an index that starts with the key): the
// last group is tried first and the map only when a key comes back.
struct EstadoGrupos {
    std::vector<Grupo> grupos;
    std::unordered_map<std::pair<qint64, qint64>, std::size_t, HashClave> indice;
    bool invalido = false;
};

struct ContextoGrupos {
    // The zeroed aggregate memory holds only this pointer, because the vector and map cannot live
    // in raw memory. The state is created on the first row and deleted in FinGrupos.
    EstadoGrupos* estado;
};

void PasoGrupos(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* c = static_cast<ContextoGrupos*>(sqlite3_aggregate_context(ctx, sizeof(ContextoGrupos)));
    if (!c) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (!c->estado) c->estado = new EstadoGrupos();
    EstadoGrupos& e = *c->estado;
    if (e.invalido) return;
    // Five arguments give one key and six give two. The last four arguments are always the
    // quantities.
    const int claves = argc - 4;
    qint64 clave[2] = {0, 0};
    for (int i = 0; i < claves; ++i) {
        // A key that is not an integer, null included, makes the whole result NULL.
        if (sqlite3_value_type(argv[i]) != SQLITE_INTEGER) {
            e.invalido = true;
            return;
        }
        clave[i] = sqlite3_value_int64(argv[i]);
    }
    Grupo* g = nullptr;
    // Rows with the same key as the previous row reuse the last group. Otherwise try_emplace adds
    // the next index only for a key not yet seen.
    if (!e.grupos.empty() && e.grupos.back().clave[0] == clave[0] && e.grupos.back().clave[1] == clave[1]) {
        g = &e.grupos.back();
    } else {
        const auto [it, nuevo] = e.indice.try_emplace({clave[0], clave[1]}, e.grupos.size());
        if (nuevo) e.grupos.push_back(Grupo{{clave[0], clave[1]}, {0, 0, 0, 0}});
        g = &e.grupos[it->second];
    }
    for (int i = 0; i < 4; ++i)
        if (!Sumar(g->suma[i], argv[claves + i])) {
            e.invalido = true;
            return;
        }
}

void Escribir(std::string& s, qint64 v) {
    char buf[24];
    // 24 bytes hold any 64-bit value with its sign.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

void FinGrupos(sqlite3_context* ctx) {
    auto* c = static_cast<ContextoGrupos*>(sqlite3_aggregate_context(ctx, 0));
    EstadoGrupos* e = c ? c->estado : nullptr;
    if (!e) {
        sqlite3_result_text(ctx, "[]", 2, SQLITE_STATIC);
        return;
    }
    // Only the six-argument registration passes user data (&dos), so its presence means two keys.
    const int claves = sqlite3_user_data(ctx) ? 2 : 1;
    // Sorting makes the output follow key order whatever order the rows arrived in. Example:
    // groups 3 (10,5,3,2) and 1 (4,0,0,1) give "[[1,3],[3,10]]".
    std::sort(e->grupos.begin(), e->grupos.end(), [](const Grupo& a, const Grupo& b) {
        return a.clave[0] != b.clave[0] ? a.clave[0] < b.clave[0] : a.clave[1] < b.clave[1];
    });
    std::string s;
    bool valido = !e->invalido;
    if (valido) {
        s.reserve(e->grupos.size() * 24 + 2);
        s += '[';
        for (const Grupo& g : e->grupos) {
            qint64 saldo = 0;
            // One overflowing group makes the whole result NULL.
            if (!Combinar(g.suma, saldo)) {
                valido = false;
                break;
            }
            if (s.size() > 1) s += ',';
            s += '[';
            Escribir(s, g.clave[0]);
            s += ',';
            if (claves == 2) {
                Escribir(s, g.clave[1]);
                s += ',';
            }
            Escribir(s, saldo);
            s += ']';
        }
        s += ']';
    }
    delete e;
    c->estado = nullptr;
    if (valido)
        sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    else
        sqlite3_result_null(ctx);
}

// Reads one integer at p; false when there is none.
bool LeerEntero(const char*& p, const char* fin, qint64& v) {
    // from_chars takes a leading '-' but no '+' or spaces, so only text written the way FinGrupos
    // writes it is read.
    const auto r = std::from_chars(p, fin, v);
    if (r.ec != std::errc()) return false;
    p = r.ptr;
    return true;
}

bool Esperar(const char*& p, const char* fin, char c) {
    if (p >= fin || *p != c) return false;
    ++p;
    return true;
}

} // namespace

void RegistrarSaldosEnteros(sqlite3* db) {
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "SaldoEntero", 4, banderas, nullptr, nullptr, PasoSaldo, FinSaldo);
    sqlite3_create_function(db, "SaldosEnteros", 5, banderas, nullptr, nullptr, PasoGrupos, FinGrupos);
    // The pointer must outlive the connection, so the value is static. Only whether the pointer is
    // null is ever read.
    static int dos = 2;
    sqlite3_create_function(db, "SaldosEnteros", 6, banderas, &dos, nullptr, PasoGrupos, FinGrupos);
}

// Any deviation from the format, whitespace included, gives false. salida may then still hold the
// groups read before it.
bool LeerSaldosEnteros(const QByteArray& texto, int claves, std::vector<SaldoClave>& salida) {
    salida.clear();
    const char* p = texto.constData();
    const char* fin = p + texto.size();
    if (!Esperar(p, fin, '[')) return false;
    if (p < fin && *p == ']') return p + 1 == fin;
    for (;;) {
        SaldoClave s;
        if (!Esperar(p, fin, '[') || !LeerEntero(p, fin, s.clave) || !Esperar(p, fin, ',')) return false;
        if (claves == 2 && (!LeerEntero(p, fin, s.clave2) || !Esperar(p, fin, ','))) return false;
        if (!LeerEntero(p, fin, s.saldo) || !Esperar(p, fin, ']')) return false;
        salida.push_back(s);
        if (p < fin && *p == ',') {
            ++p;
            continue;
        }
        // The closing bracket must be the last character.
        return Esperar(p, fin, ']') && p == fin;
    }
}

bool LeerSaldosEnteros(Conexion& db, const QString& sql, const QVariantList& parametros, int claves,
                       std::vector<SaldoClave>& salida) {
    salida.clear();
    Consulta q = db.Consultar(sql, parametros);
    // False when there is no row, when the aggregate returned NULL, or when its text does not
    // parse.
    return q.Siguiente() && !q.EsNulo(0) && LeerSaldosEnteros(q.Utf8(0), claves, salida);
}

} // namespace pluva
