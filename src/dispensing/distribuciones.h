#pragma once
// Distributions of the store's stock to the facility's medicine kits.
//
// Variable balance: a header in TblBotiquin and one kit-ledger row (TblMovimientoBot, type
// 11) per line. Nothing is written to the store ledger: stock handed to a kit stays counted
// there until it is dispensed or consumed from the kit. So what a distribution can still
// give is the store balance less what the kits already hold: of a supply, its store
// balance less every kit's balance of it; of a lot, the lot's store balance less what the
// kits hold of that lot. The line editor offers that (less the document's other lines)
// and the save tests it again, inside its transaction.
//
// Fixed balance: a header in TblDistribuciones with its review date and one row per supply
// in TblDistribucion; it moves no stock.
//
// Each save runs in ONE transaction: the date rules and the balances re-checked, the ids
// drawn there (highest + 1), the rows, the stage and the last-use stamp. A refusal is thrown
// (Rechazo) and writes nothing; a database failure rolls everything back.
#include <QDate>
#include <QString>
#include <vector>

#include "domain/comprobantes.h"
#include "domain/lotes.h"

namespace pluva {

class Conexion;

// ---- variable balance

// A line: supply, lot, quantity and the lot's unit cost ("," or ".").
using LineaDistribucionBotiquin = LineaMovimiento;

// What the rows of a distribution into a kit carry besides their lines.
struct CabeceraDistribucion {
    int finId = 0;
    int prgId = 0;           // 0: no programme
    int bqsId = 0;
    int repId = 0;
    QDate fecha;
};

struct DistribucionVariable {
    CabeceraDistribucion cabecera;
    QString observacion;
    std::vector<LineaDistribucionBotiquin> lineas;
};

// Highest BotId + 1 (1 for an empty table): the number a new distribution shows.
int GenerarIdBotiquin(Conexion& db);

// What is still free to distribute of a supply: its store balance less every kit's
// balance of it, and its active lots with ledger rows (expiry ascending, then cost
// descending), each with its store balance less what the kits hold of that lot.
struct DisponibleDistribucion {
    int saldo = 0;
    std::vector<LoteLinea> lotes;
};
DisponibleDistribucion LeerDisponibleDistribucion(Conexion& db, int selId);

// The lines against what is free to distribute (lines of one lot added up, and of one
// supply): refused (critical) when some line asks for more.
// `leidos`: the lots' store balances the save has just read in its lot re-check (nothing
// written since), taken instead of reading them again.
Veredicto SaldosDistribuiblesInsuficientes(Conexion& db, const std::vector<LineaDistribucionBotiquin>& lineas,
                                           const SaldosLotesLeidos* leidos = nullptr);

// Writes a distribution into a kit on the caller's transaction: the header (BotId drawn
// here: highest + 1, with the observation id given) and one kit-ledger row of type 11 per
// line (MvbId drawn here; MvbSdo the supply's balance over all kits after the row).
// Returns the BotId.
int EscribirDistribucionBotiquin(Conexion& db, const CabeceraDistribucion& cabecera, int obsId,
                                 const std::vector<LineaDistribucionBotiquin>& lineas);

// Saves a variable-balance distribution: the date rules, the store lots and what is free
// to distribute re-checked; the observation, the header and its rows, the stage (4 → 5,
// 9 → 10) and the stamp. `id` of the result: the BotId written.
ResultadoGuardado GuardarDistribucionVariable(Conexion& db, const DistribucionVariable& distribucion);

// ---- fixed balance

struct LineaDistribucionFija {
    int selId = 0;
    int cantidad = 0;
    QString costo;           // the supply's average lot cost
};

struct DistribucionFija {
    int finId = 0;
    int prgId = 0;
    int bqsId = 0;
    int repId = 0;
    QDate fecha;
    QDate revision;          // the review date, after `fecha`
    QString observacion;     // stored in the header ("0" when empty)
    std::vector<LineaDistribucionFija> lineas;
};

// Highest DisId + 1 (1 for an empty table).
int GenerarIdDistribucionFija(Conexion& db);

// What the fixed distribution's editor shows of a supply.
struct SuministroDistribucionFija {
    QString costo;           // SelCos "0.00"
    QString costoPromedio;   // the average lot cost, "0.00"
    int saldo = 0;           // the store balance
};
SuministroDistribucionFija LeerSuministroDistribucionFija(Conexion& db, int selId);

// Saves a fixed-balance distribution: the date rules and the review date re-checked, the
// DisId drawn, the header and its lines, the stamp.
ResultadoGuardado GuardarDistribucionFija(Conexion& db, const DistribucionFija& distribucion);

// Stores a new review date of a saved fixed-balance distribution (one transaction). Throws ErrorBaseDatos when the distribution is not there.
void GuardarFechaRevision(Conexion& db, int disId, const QDate& revision);

} // namespace pluva
