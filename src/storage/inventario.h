#pragma once
// The initial physical inventory: the opening stock of a supply that has no movement yet,
// up to eight lots, written as ledger rows of type 20 under the reserved positive
// adjustment PosId 1; its list, search and deletion.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/condiciones.h"
#include "storage/comprobantes.h"

namespace pluva {

class Conexion;

inline constexpr int MovimientoInventarioInicial = 20;
inline constexpr int DocumentoInventarioInicial = 1;

// One ticked row of the sheet.
struct FilaInventario {
    int cantidad = 0;
    int finId = 0;
    int prgId = 0;          // 0 unless the source is 2
    QString lote;
    QString generico;       // "SI" / "NO"
    QString nacional;
    QDate vencimiento;      // last day of its month
    QString costo;          // unit cost as typed
};

// The running figures of the sheet, row by row in order: the cumulative quantity (the
// supply's balance after the row), the highest unit cost up to the row (as typed; an equal
// cost later does not replace the first), the highest of all ("0" when none), the total
// quantity per source (index 1..3) and in all.
struct AcumuladosInventario {
    std::vector<int> saldos;
    std::vector<QString> costos;
    QString costoMaximo = QStringLiteral("0");
    std::array<int, 4> porFuente{};
    int total = 0;
};
AcumuladosInventario CalcularAcumuladosInventario(const std::vector<FilaInventario>& filas);

// True when two rows carry one lot number (exactly) with expiries in different months.
bool LotesConVencimientoDistinto(const std::vector<FilaInventario>& filas);

struct InventarioInicial {
    int selId = 0;
    QDate fecha;
    std::vector<FilaInventario> filas;
};

// True when the supply has any row in either ledger.
bool SuministroTieneMovimientos(Conexion& db, int selId);

// Saves in one transaction: the date rules and "the supply has no movement yet" re-checked
// (refusals told to the user, nothing written); the document row PosId 1 when missing;
// one ledger row per sheet row (MovSdo the cumulative quantity, MovVal valued at the
// highest cost up to the row); lots; SelCos = the highest cost; stage 3 → 4; stamp.
ResultadoGuardado GuardarInventarioInicial(Conexion& db, const InventarioInicial& inventario);

// ---- the list of recorded rows

// The ten search columns of the list, in order (item data 1 … 10).
QStringList ColumnasBusquedaInventario();
// True for the options searched with the three boxes (supply parts, expiry day/month/year).
bool BusquedaInventarioTresCajas(const QString& opcion);

// The eleven columns of the list (MovId, SelId, code, supply, source, programme, lot,
// expiry dd/mm/yyyy, quantity, balance, unit cost), by MovId. Without a search the first
// 50 rows; with one, every row matching it (texts compared from their start, what the user
// typed taken literally; a column not among ColumnasBusquedaInventario() adds no condition;
// `automatica`: the cost is matched from its start as the user types).
std::vector<QStringList> ListarInventarios(Conexion& db, const BusquedaLista* busqueda = nullptr);

enum class EliminacionInventario { Eliminado, OtrosMovimientos };
// Deletes the supply's whole initial inventory (every row of type 20), resets its SelCos
// to "0" and writes an audit row, in one transaction. Refused, with nothing changed, once
// the supply has any other movement in either ledger.
EliminacionInventario EliminarInventarioSuministro(Conexion& db, int selId);

} // namespace pluva
