#pragma once
// The supply picker's data: the facility's selected supplies (for the kit windows only
// those that ever entered a kit) and their removal from the selection.
#include "catalog/selectores.h"

namespace pluva {

// Search columns, in CboCol order.
QStringList ColumnasBusquedaSuministros();

// Rows of six cells: SelId, code, name, form/presentation, concentration, cost ("0.00"),
// by type, name, form and concentration. `admCt4` is the facility option AdmCt4 (read
// only under "DisDesFra": 0 lists the supplies of the kit ledger).
FilasLista ListarSuministros(Conexion& db, const QString& ventana, int admCt4, const BusquedaLista& busqueda);

enum class QuitarSuministro {
    Quitado,        // SelAct = 0 and the last use stamped
    SaldoAlmacen,   // refused: the store ledger balance is not 0
    SaldoBotiquin,  // refused: the balance of some kit is not 0
};
// Takes the supply out of the selection (it stays in TblSeleccion, inactive), in one
// transaction, only when its balances computed from both ledgers are 0.
QuitarSuministro QuitarSuministroSeleccion(Conexion& db, int selId);

} // namespace pluva
