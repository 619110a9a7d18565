#pragma once
// What a layer keeps of its own for one SQLite connection, found by the connection's handle,
// must go when that connection closes: SQLite may give the very same address to the next
// connection opened, which holds nothing of what the closed one had (its temporary tables,
// its triggers).
struct sqlite3;

namespace pluva {

// Registers `aviso`, called with the handle of every connection (Conexion) right before it is
// closed, on the thread that closes it. Registered once (at the layer's first use); it stays.
void AvisarAlCerrarConexion(void (*aviso)(sqlite3* db));

} // namespace pluva
