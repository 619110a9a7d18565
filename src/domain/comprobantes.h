#pragma once
// What every stock document's save and line editor share, whichever feature owns the
// document (the store's vouchers, the dispensing documents, the kits' distributions).
//
// A save takes its document as plain values and runs in ONE transaction
// (GuardarEnTransaccion): the re-checks first (the date against the ledger and the monthly
// reports, the lot balances), then the ids drawn there (highest + 1) and the rows. A
// refusal is thrown (Rechazo, core/rechazo.h): it writes nothing, puts back the
// process-wide value a save touches (RestriccionActual) and reaches the
// window, which shows it once the transaction has ended (ui/trabajo.h); a database failure
// does the same as ErrorBaseDatos.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "core/rechazo.h"
#include "platform/colores.h"
#include "domain/lotes.h"
#include "domain/movimientos.h"

namespace pluva {

class Conexion;

struct ResultadoGuardado {
    bool guardado = false;
    int id = 0;       // the document's id
    int obsId = 0;    // its observation (0 none)
    int etapa = 0;    // the stage row written (0 none)
};

// Runs `trabajo` in one transaction: committed when it returns a saved result, rolled back
// when it returns an unsaved one or throws (a Rechazo or an error goes on to the caller).
ResultadoGuardado GuardarEnTransaccion(Conexion& db, const std::function<ResultadoGuardado(Conexion&)>& trabajo);

// The date rules of every stock document: not before the newest ledger row, and the month
// gate against the monthly reports. The first refusal, or none.
Veredicto FechaComprobanteRechazada(Conexion& db, const QDate& fecha);

// A document's lines as the lot re-checks take them.
std::vector<CantidadLote> CantidadesLotes(const std::vector<LineaMovimiento>& lineas);
// The same against one kit's own holdings: the lines of one supply added up against the
// kit's balance of it and, where the kit's rows name lots, the lines of one lot against the
// kit's balance in that lot. Refused (critical) when short.
Veredicto SaldosBotiquinInsuficientes(Conexion& db, int bqsId, const std::vector<CantidadLote>& lineas);

// The lots the lines took stock from that the document leaves without store stock close
// (their balance read after the rows: a lot that still holds stock stays open). Lines
// without a lot or without a quantity are passed over.
void CerrarLotesAgotados(Conexion& db, const std::vector<LineaMovimiento>& lineas);

// What the line editor offers for a supply: its balance and its lots with their balances.
// Store (bqsId 0): the store balance and the supply's active lots with ledger rows, each
// with its store balance. Kit: the kit's balance of the supply and, where the kit's rows
// name lots, only the lots the kit holds, each with the kit's balance in it; otherwise the
// store's lots with the store balances (`soloBotiquin`: no lot then). Lots by expiry
// ascending, then cost descending.
struct LoteLinea {
    int lotId = 0;
    QString numero;
    QDate vencimiento;
    QString costo;          // LotCos as stored
    int saldo = 0;
};
struct SaldosLinea {
    int saldo = 0;
    bool porLoteBotiquin = false;   // kit mode with the kit's holdings told per lot
    std::vector<LoteLinea> lotes;
};
SaldosLinea CargarSaldosLinea(Conexion& db, int selId, int bqsId, bool soloBotiquin = false);

// True when the kit holds a positive balance of the supply (kit mode takes only those).
bool BotiquinTieneSuministro(Conexion& db, int bqsId, int selId);

// The indicators the line editor shows for a supply, each only under the user's
// preference (-1: not shown): the balance in the chosen source (source 2 only with a
// programme), the valorized cost against the reference price, and, with `conNivel`, the
// months of stock of `saldo`.
struct IndicadoresLinea {
    ColorVB codigo = -1;
    ColorVB costo = -1;
    ColorVB saldo = -1;
};
IndicadoresLinea CalcularIndicadoresLinea(Conexion& db, int selId, int finId, int prgId, const QString& costo,
                                          int saldo, bool conNivel);

// A cost text as stored: "," read as ".".
QString TextoCosto(const QString& costo);

} // namespace pluva
