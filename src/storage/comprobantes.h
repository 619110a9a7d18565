#pragma once
// What the saves of the store's stock documents (entries, positive and negative
// adjustments, the initial inventory) share.
//
// Every save takes its document as plain values and runs in ONE transaction: first the
// re-checks (the date against the ledger and the monthly reports, the lot balances), then
// the ids drawn there (highest + 1; the header id proposed at "&Nuevo" when still free), the header, the ledger
// rows with their running balance, the lots, the valorized costs, the stage row and the
// last-use stamp. A refusal is told to the user (as the checks of the windows tell it) and
// writes nothing; a database failure rolls everything back, puts the process-wide values
// the save touched (RestriccionActual, IdObservacion) back, and reaches the caller as
// ErrorBaseDatos.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "domain/comprobantes.h"
#include "domain/restriccion.h"

#include "platform/colores.h"

namespace pluva {

class Conexion;

// The steps every voucher's save shares, in one transaction: the date rules, the id (the one
// reserved at "&Nuevo", or the next free one when another open copy saved under it
// meanwhile: ResultadoGuardado::id says which), `revisar` (further re-checks: their refusal
// is thrown, nothing written), the observation, the header row (its id column, the other columns given,
// ObsId), `escribir` (the lines, lots, costs …), the stage steps and the last-use stamp.
struct GuardadoDocumento {
    QDate fecha;
    QString tabla;                                   // "TblEntradas"
    QString columnaId;                               // "EntId"
    int id = 0;                                      // reserved (0, or taken: drawn with generarId)
    std::function<int(Conexion&)> generarId;
    std::vector<std::pair<QString, QVariant>> columnas;
    QString observacion;
    std::function<Veredicto(Conexion&)> revisar;
    std::function<void(Conexion&, int id)> escribir;
    std::vector<PasoRestriccion> etapas;
};
ResultadoGuardado GuardarDocumento(Conexion& db, const GuardadoDocumento& documento);

// The row 0 that stands for "none" in a parties table ("Sin Proveedor", "Sin Receptor"):
// written back with "0" texts, status 1 and active 1 (created when missing, with `extra`
// columns) and the last-use stamp, in one transaction, unless its name is already right.
// `prefijo` is the table's column prefix ("Pro", "Rec"). True when something was written.
bool RestablecerFilaNinguna(Conexion& db, const QString& tabla, const QString& prefijo, const QString& nombre,
                            const std::vector<std::pair<QString, QVariant>>& extra = {});

// A line of a document that brings stock in (entry, positive adjustment): a typed lot.
struct LineaIngreso {
    int selId = 0;
    QString lote;              // lot number
    QString generico;          // "SI" / "NO"
    QString nacional;          // "SI" / "NO"
    QDate vencimiento;         // last day of its month
    int cantidad = 0;
    QString costo;             // unit cost as typed ("." decimal)
    bool valoriza = false;     // the line raises the supply's valorized cost (SelCos)
    QString costoValorizado;   // the valorized cost that holds after the line
};

// The ledger rows of incoming lines, in order: MovId from the highest + 1, each row's
// MovSdo the supply's balance read just before it plus its quantity (so two lines of one
// supply run on), MovVal that balance times the valorized cost after the line, the lot
// found or created by GuardarLote. `columna` says where the quantity and the document id
// go: 'E' entry (MovEnt/EntId), 'P' positive adjustment (MovPos/PosId).
struct CabeceraIngreso {
    char columna = 'E';
    int documento = 0;
    int mvsId = 0;
    int finId = 0;
    int prgId = 0;
    QDate fecha;
};
void EscribirLineasIngreso(Conexion& db, const CabeceraIngreso& cabecera, const std::vector<LineaIngreso>& lineas);
// SelCos raised for the lines that valorize (the highest of a supply, only upward).
void GuardarCostosIngreso(Conexion& db, const std::vector<LineaIngreso>& lineas);

// A cost text as stored: "," read as ".".
QString TextoCosto(const QString& costo);

} // namespace pluva
