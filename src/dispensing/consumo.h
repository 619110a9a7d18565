#pragma once
// Internal consumption (TblSalidas of kind SalRre 5, SalTip 3): supplies taken out of one
// medicine kit for the facility's own use, each line from a lot.
//
// The facility's discharge setting (AdmCt4) decides where the stock comes from:
// - real consumption (0): out of what the chosen kit holds. Every limit is that kit's own
//   balance of the supply (per lot where the kit's rows name lots), never the sum over all
//   kits: a kit that holds nothing gives nothing, whatever the other kits hold.
// - direct consumption (1): out of the store. The save first distributes the same lines
//   into the kit (TblBotiquin and kit-ledger rows of type 11) and then consumes them, so
//   the kit ends where it started. Being a distribution, it can give only what the kits do
//   not already hold (see dispensing/distribuciones.h).
//
// The save runs in ONE transaction: the date rules, the document number (unique among
// internal consumptions), the store lots (the lines of one lot added up) and the kit's or
// the store's free balances are re-checked; SalId, MovId, BotId, MvbId and ObsId are drawn
// there (highest + 1); then the observation, the header, one store-ledger row per line,
// the lots left empty closed, under direct consumption the automatic distribution, one
// kit-ledger row per line, and the last-use stamp.
#include <QDate>
#include <QString>
#include <vector>

#include "domain/comprobantes.h"

namespace pluva {

class Conexion;

// A line: supply, lot, quantity and the lot's unit cost ("," or ".").
using LineaConsumo = LineaMovimiento;

struct Consumo {
    QString documento;       // the typed document number (SalDoc)
    int finId = 0;
    int prgId = 0;           // 0: no programme
    int bqsId = 0;
    int repId = 0;
    QDate fecha;
    QString observacion;
    bool directo = false;    // AdmCt4 = 1
    std::vector<LineaConsumo> lineas;
};

// The observation of the automatic distribution written with a direct consumption.
inline const QString ObservacionDistribucionAutomatica =
    QStringLiteral("Distribución interna automática para consumo directo");

// Highest SalId of every outflow document + 1 (1 for an empty table).
int GenerarIdSalidaConsumo(Conexion& db);
// True when another internal consumption carries that document number.
bool DocumentoConsumoUsado(Conexion& db, const QString& documento);
// "El Nº Doc. (…) ya fue registrado."
QString MensajeDocumentoConsumo(const QString& documento);
// True when the kit holds a positive balance of some supply.
bool BotiquinTieneSaldos(Conexion& db, int bqsId);

// What the line editor offers of a supply. Real consumption: the chosen kit's balance and
// its lots (see CargarSaldosLinea); `disponible` false when the kit does not hold the
// supply. Direct consumption: what is free to distribute from the store.
struct SaldosConsumo {
    bool disponible = true;
    int saldo = 0;
    std::vector<LoteLinea> lotes;
};
SaldosConsumo LeerSaldosConsumo(Conexion& db, int selId, int bqsId, bool directo);

struct ResultadoConsumo {
    ResultadoGuardado guardado;  // id: the SalId; obsId: the document's own observation
    int botId = 0;               // the automatic distribution (0: none)
};
ResultadoConsumo GuardarConsumo(Conexion& db, const Consumo& consumo);

// The document total as stored: the sum of the lines' totals (each rounded to cents) as
// plain text with a dot ("1050.00").
QString TotalConsumo(const std::vector<LineaConsumo>& lineas);

} // namespace pluva
