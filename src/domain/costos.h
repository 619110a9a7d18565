#pragma once
// Costs, prices, consumption and limits of a supply.
#include <QString>
#include <vector>

namespace pluva {

class Conexion;

// A line of a document as GuardarCostosGrilla reads it (the window's grid-to-rows adapter
// makes these from the grid's mark, supply and cost columns).
struct CostoLinea {
    bool marcado = false;   // the mark cell holds 1
    int selId = 0;
    QString costo;          // as typed ("," or "." as decimal point)
};

// SelCos of the supply as "0.00"; "0" when the supply has no row.
QString ObtenerCostoSuministro(Conexion& db, int selId);
// LotCos of the lot as "0.00"; "0.00" when the lot has no row.
QString ObtenerCostoLote(Conexion& db, int lotId);
// Average of the distinct LotCos of the lots the supply's ledger rows name, "0.00";
// "0" when there is none.
QString CalcularCostoPromedioLotes(Conexion& db, int selId);
// Official reference price of an essential supply (MedCos / InsCos / ReaCos by SelCod);
// "" for non-essential supplies, a missing supply or a code absent from the list.
QString ObtenerCostoReferencial(Conexion& db, int selId);
// Sale price (costo / 100) x SelPor + costo as "0.00"; "0" when the supply has no row.
QString CalcularPrecio(Conexion& db, int selId, const QString& costo);
// Average monthly consumption of the four newest quarterly-order lines (up to twelve
// months over the three sources), divided by the months above 0, rounded; 0 when none.
int CalcularConsumoPromedio(Conexion& db, int selId);
// True when the supply's SelDis is not 0 and the quantity is above it.
bool ExcedeLimiteDistribucion(Conexion& db, int selId, double cantidad);

// SelCos of the supply = costo with every "," replaced by "." (whatever it is given).
void GuardarCostoSuministro(Conexion& db, int selId, const QString& costo);
// For each marked line, raises SelCos of the line's supply to the line's cost ("," -> ".").
// The valorized cost only goes up: a marked cost below the stored one, or below an earlier
// marked line of the same supply, changes nothing.
void GuardarCostosGrilla(Conexion& db, const std::vector<CostoLinea>& lineas);
// SelCos of the supply as a number (0 when the supply has no row or no cost): what a
// typed unit cost is compared with to decide whether it raises the valorized cost.
double ObtenerCostoGuardado(Conexion& db, int selId);

} // namespace pluva
