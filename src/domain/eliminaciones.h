#pragma once
// Undoing what was recorded: the newest stock document (entry, positive adjustment, output
// of the store or of a kit, negative adjustment) and distributions to medicine kits.
// Each deletion is one transaction that re-checks, inside it, everything that makes it
// allowed, so a document or report saved by another copy of the program after the list was
// read refuses the deletion instead of being undone with it.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "core/rechazo.h"

namespace pluva {

class Conexion;

// One stock document as the deletion list shows it: its newest ledger row's values.
struct DocumentoEliminable {
    int entId = 0, posId = 0, salId = 0, negId = 0;  // exactly one is above 0
    QDate fecha;               // MovFch
    QString movimiento;        // MvsNom
    QString subMovimiento;     // MvsCla
    QString tipoMovimiento;    // MvsTip
    QString siglas;            // MvsSgs
    QString fuente;            // FinNom + " " + PrgSgs
    QString numero;            // the document's number ("0" when its header is missing)

    // The document's id (the one id above 0).
    int Id() const;
    // "Entradas", "Ajustes Positivos", "Salidas (Recetario/Recibo)", "Ajustes Negativos".
    QString NombreAuditoria() const;
};

// The documents of the 100 newest ledger rows (initial inventory and complementary-service
// markers left out), one per document, newest first.
std::vector<DocumentoEliminable> ListarDocumentosEliminables(Conexion& db);

// The month gates: the IMM or REPES of the document's month (current period) refuses.
Veredicto VerificarMesEliminacion(Conexion& db, const QDate& fecha);

// Deletes the document with its ledger, kit-ledger and relation rows and its header, in one
// transaction: it must still hold the newest listed ledger row ("No se puede eliminar
// movimientos intermendios."), its month's IMM and REPES must still be unsaved, and an
// entry or positive adjustment may not leave a lot it named below zero in the store or
// below what kits hold of it. Lots of the document get their active flag from their
// balance; the audit row (Eliminación, ModNro = the document's id) and the stamp follow.
// Returns the audit id.
//
// `etapa`, when given, hears the stages as they pass (the window's progress shows them):
// 1 the checks passed and the entries' block, 2 the positive adjustments', 3 the outputs',
// 4 the negative adjustments' (each block acts only for its own kind), 5 the lots' active
// flags, 6 the audit row and the stamp written and the whole committed. A refusal or a
// failure hears none after it.
enum EtapaEliminacion {
    EtapaEntradas = 1, EtapaPositivos, EtapaSalidas, EtapaNegativos, EtapaLotes, EtapaRegistro,
    // The window's own, after the deletion: the list read again, its first row chosen.
    EtapaLista, EtapaSeleccion
};
int EliminarDocumento(Conexion& db, const DocumentoEliminable& documento, const std::function<void(int etapa)>& etapa = {});

// One distribution as its deletion list shows it.
struct DistribucionEliminable {
    int id = 0;                // BotId or DisId
    QString fuente;            // FinNom
    QString programa;          // PrgSgs
    QString botiquin;          // BqsNom
    QString representante;     // names and surnames
    QDate fecha;
};

// Variable-balance distributions with kit-ledger rows: one row per distinct source,
// programme, kit, representative and date, newest first, 50 rows (and those tied with the
// 50th on the distribution).
std::vector<DistribucionEliminable> ListarDistribucionesVariables(Conexion& db);
// Every fixed-balance distribution, newest first.
std::vector<DistribucionEliminable> ListarDistribucionesFijas(Conexion& db);

// Deletes a variable-balance distribution (kit-ledger rows and header) with its audit row,
// in one transaction; refused when the kit ledger holds later rows or the distribution is
// gone already.
int EliminarDistribucionVariable(Conexion& db, int botId);
// Deletes a fixed-balance distribution's lines and header together; no audit row.
void EliminarDistribucionFija(Conexion& db, int disId);

} // namespace pluva
