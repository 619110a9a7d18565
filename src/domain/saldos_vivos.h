#pragma once
// Store-ledger balances of a supply and of a supply's lot (and the kit ledger's, every kit
// together) that do not grow with the ledger: the first read of a balance on a connection sums its rows (one index range) and
// keeps the four column sums in temporary tables of that connection; temporary triggers on
// the ledger bring them up to date with every row the connection itself inserts, deletes
// or changes, inside the same transaction (a rollback takes them back too). When another
// connection commits (PRAGMA data_version) or the schema changes, everything kept is
// dropped and read again from the ledger (inside an outer transaction begun by Comenzar the
// data version is read once: no other connection can commit while it lasts; the schema is
// checked at every read). So a balance is always the ledger's, as a save's
// re-check needs it, while a document's lines cost a few index seeks each.
//
// Only integer quantities are kept (null counts as 0): a row with any other value drops
// the supply's or the lot's figure, and a sum that leaves the 64-bit range is not used;
// the callers then read the ledger with SQL's own rules (interno::FormaSaldo). A
// connection that cannot hold temporary objects simply reads the ledger every time; so does
// a connection only for reading (a closed period's archive, a reports-only session), which
// keeps nothing: a read there writes nowhere, not even in its own temporary tables.
#include <optional>

namespace pluva {

class Conexion;

// ent + pos - sal - neg of the supply's (or the lot's) store-ledger rows, null counted as
// 0; nullopt when a quantity is not an integer or a sum leaves the 64-bit range.
std::optional<long long> SaldoVivoSuministro(Conexion& db, int selId);
std::optional<long long> SaldoVivoLote(Conexion& db, int selId, int lotId);
// The same over the kit ledger, every kit together (MvbBot + MvbPos - MvbSal - MvbNeg).
std::optional<long long> SaldoVivoBotiquines(Conexion& db, int selId);
std::optional<long long> SaldoVivoBotiquinesLote(Conexion& db, int selId, int lotId);

// While one lives, the code in its scope changes no table of the connection (no CREATE, DROP
// or ALTER; rows may be written): the kept balances read in it check the schema version once,
// at the first read, instead of at every read. Scopes may nest.
class EsquemaFijo {
public:
    explicit EsquemaFijo(Conexion& db);
    ~EsquemaFijo();
    EsquemaFijo(const EsquemaFijo&) = delete;
    EsquemaFijo& operator=(const EsquemaFijo&) = delete;

private:
    const void* clave_;
};

} // namespace pluva
