#pragma once
// The data corrections of the configuration window: a supply's whole history moved to the
// supply the user designates as the right one, a duplicate patient's documents grouped under
// the official patient, and a health programme's information moved to another programme.
//
// Each correction is one transaction: the picks are checked again inside it, then every
// row is rewritten, the old record is inactivated and one audit row is written; any
// failure leaves the database as it was. Refusals are values (Revisar…) or thrown (the
// corrections themselves); nothing here speaks to the user.
#include <QString>

#include "core/rechazo.h"

namespace pluva {

class Conexion;

// ---- supply transfer
// A destination for the origin's rows: not the origin itself ("Este suministro ya fue
// seleccionado.") and without any row in the stock or kit ledger or in the lines of a saved
// monthly or quarterly report (the warning with its "NOTA:").
Veredicto RevisarDestinoTransferencia(Conexion& db, int origen, int destino);
// Moves every row of the origin in TblMovimiento, TblMovimientoBot, TblIMM, TblIMP, TblCPT
// and TblCPP to the destination; the destination takes the origin's stored cost (SelCos),
// the origin's cost becomes "0" and the origin leaves the selection (SelAct 0); the audit
// row "Transferir Mov. de Suministros" "(origen) a (destino)". Both supplies must still be
// in the selection and the destination still without rows. Returns the audit row's ModId.
int TransferirMovimientos(Conexion& db, int origen, int destino);

// ---- patient grouping
// The duplicate may not be the official patient ("Este paciente ya fue seleccionado.").
Veredicto RevisarDuplicado(int oficial, int duplicado);
// Every outflow document of the duplicate passes to the official patient, the duplicate is
// inactivated and the audit row "Agrupar Pacientes" "(oficial) en (duplicado)" written. Both
// must be registered, active patients other than the fixed "none" patient. Returns the ModId.
int AgruparPacientes(Conexion& db, int oficial, int duplicado);

// ---- programme move
// A programme as its combo shows it: the id and the acronym.
struct ProgramaElegido {
    int id = 0;
    QString sigla;
};
// The origin must differ from the destination and hold a stock balance; the destination may
// hold no balance and no row of the seven tables the move rewrites may name it.
Veredicto RevisarMovimientoPrograma(Conexion& db, const ProgramaElegido& origen, const ProgramaElegido& destino);
// Rewrites the programme of TblCPPs and TblIMPs (every row) and of TblDiagnosticos,
// TblMovimiento, TblMovimientoBot, TblSalidas and TblDistribuciones (source 2), writes the
// audit row "Mover Programa de Salud" "(origen) a (destino)" and inactivates the origin,
// after the checks above (both programmes active). Returns the ModId.
int MoverPrograma(Conexion& db, const ProgramaElegido& origen, const ProgramaElegido& destino);
// An acronym as it may stand in a backup's file name: every character other than a letter,
// a digit, "-" or "_" becomes "_" (a typed acronym never names another folder).
QString SiglaParaArchivo(const QString& sigla);

} // namespace pluva
