#pragma once
// The about window's data work: the list of official-list updates with its colours, who may
// repair the facility database, the safety copy taken before a repair, and the repair itself.
//
// The repair runs in ONE transaction (all or nothing): each active supply's valued cost
// reset to the highest cost of the lots in its store-ledger rows, every lot's expiry moved
// to the end of its month and its active flag set from its balance, the values a
// spreadsheet overflowed ("################") recomputed where they can be, the fixed
// "none" records (id 0) of nine catalogues restored, and blanks and thousands commas taken
// out of the outflow totals. No row is deleted.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "core/archivos.h"
#include "core/rechazo.h"
#include "platform/colores.h"

namespace pluva {

class Conexion;

// ---- the update list

// One official list as TblActualizaciones records it (dates as stored, "YYYY-MM-DD").
struct FilaActualizacion {
    int id = 0;
    QString nombre;
    QString instalada;   // ActFch
    QString requerida;   // ActAct
};
// The parameters list (ActId 6) first, then every other list, newest installed date first
// and, for equal dates, by id.
std::vector<FilaActualizacion> ListarActualizaciones(Conexion& db);

// The id of the official parameters in TblActualizaciones.
inline constexpr int kIdActualizacionParametros = 6;
// The list's row colours, one per row: red where the required date differs from the installed
// one; with `pendientes`, the parameters row orange when some list was installed later than
// the parameters (red wins); white elsewhere.
std::vector<ColorVB> ColoresActualizaciones(const std::vector<FilaActualizacion>& filas, bool pendientes);

// ---- who may repair, and the copy taken first

// Refused (a warning) in a session that may only read: the reports-only login and a closed
// period's archive. Such a session only sees the information.
Veredicto VerificarSesionReparacion(const Conexion& db);
// "Seguridad/yyyy-mm-dd_hh-nn_ES-" + code + "_AntesReparar.plv" in the program folder.
QString RutaSeguridadReparacion(const QDateTime& momento, const QString& codigoEstablecimiento);
// Writes that copy of the database file `base` as a checked copy (its folder made first).
// The repair runs only when it succeeded.
ResultadoCopia GuardarSeguridadReparacion(const QString& base, const QString& seguridad, const AvisoCopia& aviso = {});

// ---- the repair

// The text a too-narrow spreadsheet cell shows in place of a number.
inline const QString kValorDesbordado = QStringLiteral("################");

// A value still marked with the overflow after the repair: where it is.
struct ValorDesbordado {
    QString tabla;
    qint64 id = 0;
    QString columna;
    bool operator==(const ValorDesbordado&) const = default;
};

struct ResultadoReparacion {
    int costos = 0;                  // supplies whose valued cost changed
    int recalculados = 0;            // overflowed costs and values recomputed
    std::vector<ValorDesbordado> pendientes;   // overflowed values that could not be
    int registrosCero = 0;           // "none" records rewritten or restored
    int totales = 0;                 // outflow totals cleaned
};

// The whole repair in one transaction (see the top of this file). Throws ErrorBaseDatos;
// then nothing was written.
ResultadoReparacion RepararBaseDatos(Conexion& db);

// The steps, each on the caller's transaction.
int ActualizarCostosValorizados(Conexion& db);
// Ledger costs (MovCos, MvbCos) take their lot's cost and ledger values (MovVal, MvbVal) the
// row's balance times its cost, where those are numbers; the other marked values (lot
// numbers and costs, outflow totals, costs and document numbers, and what could not be
// recomputed) stay and are returned.
std::vector<ValorDesbordado> CorregirValoresDesbordados(Conexion& db, int* recalculados = nullptr);
// The rows with id 0 of patients, dispensers, prescribers, representatives, the selection,
// services, diagnoses, providers and receivers: rewritten with their placeholder values
// when they differ, made when missing. Returns how many were written.
int VerificarRegistrosCero(Conexion& db);
// An outflow total without blanks; a comma read as the thousands separator it is in
// "1,250.50" (and wherever the text is not a plain decimal comma), a lone decimal comma
// ("12,5") read as the program reads costs, as a point.
QString LimpiarTotal(const QString& total);
// LimpiarTotal on every SalTot with a blank or a comma; returns how many changed.
int LimpiarTotalesSalidas(Conexion& db);

} // namespace pluva
