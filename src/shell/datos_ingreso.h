#pragma once
// What the login reads and writes in the facility's database, as plain values: whether
// users and a period exist, the account of the user who logs in, the hash that replaces a
// password kept in clear, and the first period of a new installation. Every value is bound.
#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "core/carga.h"  // HayUsuariosRegistrados, which the password window reads too

namespace pluva {

class Conexion;

// True when the database holds a period (a row in TblGestion).
bool HayGestion(Conexion& db);

// The row of a user who logs in: the stored password (hash, or clear text from an older
// version) and the preferences the login loads into the context.
struct CuentaIngreso {
    int id = 0;
    QString clave;                  // UsuPsw as stored
    int busqueda = 0;               // UsuBus
    int relacionados = 0;           // UsuRel
    int dispensador = 0;            // UsuDsr
    int vencimiento = 0;            // UsuVto
    int disponibilidad = 0;         // UsuDis
    int saldoFuente = 0;            // UsuSdo
    int costo = 0;                  // UsuCos
    std::array<QString, 6> accesos; // UsuVe1..UsuVe6 as stored (may be empty)
};
// The user named `nombre` (the lowest UsuId when the name repeats); with `soloActivos` only
// an active one (UsuAct = 1: databases from version 16 on). Nothing when there is none.
std::optional<CuentaIngreso> BuscarCuentaIngreso(Conexion& db, const QString& nombre, bool soloActivos);

// Replaces the stored password of user `usuId` by the hash of `clave`, in its own
// transaction.
void GuardarClaveCifrada(Conexion& db, int usuId, const QString& clave);

// Creates period `anio` (GesId 1, dated `fecha`) when the database holds none, checked
// again inside the transaction (another copy of the program may have made it first).
// True when this call created it.
// The row is the open period: GesAct 1, GesDir "0" and the seventeen counters at zero.
bool CrearGestionInicial(Conexion& db, int anio, const QDate& fecha);

// Earlier versions wrote the first period without GesAct and counters, so that the opening
// of the next year found no open period. When no row has GesAct 1 and the newest row was
// never closed (no GesAct, GesDir "0" or empty), that row becomes the open period as
// CrearGestionInicial writes it, in one transaction. True when a row was completed;
// nothing is done on a database without the table or the column.
bool CompletarGestionAbierta(Conexion& db);

} // namespace pluva
