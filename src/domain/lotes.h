#pragma once
// Lots (TblLotes): find-or-create, closing, states, expiry normalisation, balance checks.
#include <QDate>
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "core/rechazo.h"


namespace pluva {

class Conexion;

// One line of a document that takes a quantity of a supply from a lot.
struct CantidadLote {
    int selId = 0;
    int lotId = 0;
    double cantidad = 0;
};

// The LotId of the supply's active lot with that number, expiry and cost (a lot is found
// only through a ledger row of the same supply; the lowest LotId when several match); when
// there is none, a new lot (LotId = highest + 1, LotAct 1, LotGen/LotNac 1 for "SI").
// The cost is compared as the canonical number text, so "9.5" and "9.50" are one lot.
int GuardarLote(Conexion& db, int selId, const QString& numero, const QString& generico,
                const QString& nacional, const QDate& vencimiento, const QString& costo);
// The same with the expiry as "dd/mm/yyyy" text.
int GuardarLote(Conexion& db, int selId, const QString& numero, const QString& generico,
                const QString& nacional, const QString& vencimiento, const QString& costo);
// LotAct = 0 on the lot (throws when it does not exist).
void InactivarLote(Conexion& db, int lotId);
// LotAct = 1 for every lot whose ledger balance is not 0 (negative included), else 0;
// lots without ledger rows keep their flag.
void ActualizarEstadoLotes(Conexion& db);
// The same for the lots that have ledger rows of the supply.
void ActualizarEstadoLotesSuministro(Conexion& db, int selId);
// LotVto of every lot (LotId >= 0) moved to the last day of its month.
void NormalizarVencimientoLotes(Conexion& db);
// Refused (critical: "¡Alguno de los lotes ya no tiene saldo suficiente!" …) when some line
// with a quantity above 0 names a lot in which its supply has no ledger row, or when the
// quantities of the lines that take from one lot together exceed that lot's balance. One
// statement reads every lot's balance; run it inside the save's transaction. With `leidos`,
// each lot's balance read is left there ((SelId, LotId) → balance), for the save's next check
// before it writes anything.
using SaldosLotesLeidos = std::map<std::pair<int, int>, int>;
Veredicto VerificarSaldosLotes(Conexion& db, const std::vector<CantidadLote>& lineas,
                               SaldosLotesLeidos* leidos = nullptr);
// A lot the lot combos offer.
struct LoteDisponible {
    int lotId = 0;
    QString numero;        // LotNro
    QString vencimiento;   // LotVto as dd/mm/yyyy
};
// The supply's active lots with ledger rows, by expiry ascending then cost (as text)
// descending (the window's CargarComboLotes shows them, ui/controles.h).
std::vector<LoteDisponible> LotesDisponibles(Conexion& db, int selId);
// True when some supply (SelId > 0) has a lot with a negative ledger balance.
bool ExistenLotesNegativos(Conexion& db);

} // namespace pluva
