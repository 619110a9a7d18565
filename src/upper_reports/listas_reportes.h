#pragma once
// The saved periodic reports of the period year (IMM, REPES, CPT): the list of each kind,
// newest first, and the deletion of the newest one.
//
// A deletion is one transaction: inside it the row is checked to be still the period's
// newest report of its kind and, for an IMM that closes a quarter, that quarter to have no
// quarterly order; then the deletes, the December stage row and an audit row. Anything that
// fails leaves the database as it was.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/condiciones.h"
#include "core/rechazo.h"

namespace pluva {

class Conexion;

enum class ReporteGuardado { Imm, Rps, Cpt };

// "IMM", "REPES", "CPT": the name the messages give the kind.
QString SiglaReporte(ReporteGuardado tipo);

// The list's search columns (the first is chosen at load).
QStringList ColumnasListaReportes(ReporteGuardado tipo);
// The grid titles and widths (twips) of the list: id and number hidden.
QStringList TitulosListaReportes(ReporteGuardado tipo);
std::vector<int> AnchosListaReportes(ReporteGuardado tipo);
// The newest 50 reports of year `anio`: id, number, month or quarter text (… levels), year.
// `busqueda` null: the list as it opens.
Sentencia ConsultaListaReportes(ReporteGuardado tipo, int anio, const BusquedaLista* busqueda);

// Messages of the lists.
QString MensajeListaVacia(ReporteGuardado tipo);
QString MensajeBusquedaVacia(ReporteGuardado tipo);
QString PreguntaEliminar(ReporteGuardado tipo, const QString& texto);
QString PreguntaEliminarSegura(ReporteGuardado tipo, const QString& texto);
QString MensajeEliminado(ReporteGuardado tipo);

// Why no saved report may be deleted now, before anything is asked (critical): a closed
// period is open, or the session works in reports-only mode (stage 12). None when deletion
// is allowed.
std::optional<Rechazo> RechazoEliminacion(ReporteGuardado tipo);

// The quarter guard of an IMM: month `mes` closes a quarter whose quarterly order is saved
// in year `anio`. The warning, or none when the month may go.
std::optional<Rechazo> GuardaTrimestre(Conexion& db, int mes, const QString& textoMes, int anio);

struct ResultadoEliminacion {
    std::optional<Rechazo> rechazo;   // a warning: nothing was deleted
    int etapa = 0;     // the stage row written (11 or 6), 0 for none
};

// Deletes the saved report `id` (number `numero`: month or quarter) of year `anio` in one
// transaction: the re-checks (the newest of its kind in the year, the quarter guard of an
// IMM), its lines and header (an IMM: the programme parts of that month; a CPT: those of
// that quarter), the December stage row of an IMM (when the stored stage is 8: 11 when the
// year holds twelve IMMs, else 6) and the audit row. Throws ErrorBaseDatos on a database
// failure (rolled back; RestriccionActual put back).
ResultadoEliminacion EliminarReporte(Conexion& db, ReporteGuardado tipo, int id, int numero, int anio,
                                     const QString& texto);

} // namespace pluva
