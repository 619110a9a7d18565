#pragma once
// Costs, prices, consumption and limits of a supply.
#include <QString>
#include <vector>

namespace pluva {

class Conexion;
class Grilla;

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
// For each data row whose mark cell is 1, raises SelCos of the row's supply to the row's
// cost ("," -> "."). The valorized cost only goes up: a marked cost below the stored one,
// or below an earlier marked row of the same supply, changes nothing.
void GuardarCostosGrilla(Conexion& db, const Grilla& grilla, int colMarca, int colSelId, int colCosto);
// The same for plain values: the cost of each line that valorizes. Per supply the highest
// cost (by value) wins, and SelCos is written only when that is above the stored value.
struct CostoMarcado {
    int selId = 0;
    QString costo;
};
void GuardarCostosMarcados(Conexion& db, const std::vector<CostoMarcado>& costos);
// SelCos of the supply as a number (0 when the supply has no row or no cost).
double ObtenerCostoGuardado(Conexion& db, int selId);

} // namespace pluva
