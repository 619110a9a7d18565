#pragma once
// What the programming and the quotation share in their data work: the classification or
// monitoring group that narrows their supplies (joined in the query that lists them; no
// mark is left in TblSeleccion), the financing sources with "TODAS", the date search of
// their lists and the refusal of deletions where nothing may be written.
#include <QString>
#include <vector>

#include "core/condiciones.h"

namespace pluva {

class Conexion;

// A classification or a monitoring group of supplies; its kind travels with the combo item
// (never guessed from the id). The separator and the empty item are Ninguna: no filter.
struct ClasificacionPlan {
    enum class Tipo { Ninguna, Clasificacion, Monitoreo };
    Tipo tipo = Tipo::Ninguna;
    int id = 0;
    bool Activa() const { return tipo != Tipo::Ninguna; }
};

// An item of the classification combo: its text and what it filters by.
struct OpcionClasificacionPlan {
    QString texto;
    ClasificacionPlan valor;
};

// The classifications of supplies (ClaTip 1) by id, the separator "-------------------------"
// when any was listed, then the monitoring groups of supplies (MonTip 1) by id. The window
// appends its empty item when the list is not empty.
std::vector<OpcionClasificacionPlan> OpcionesClasificacionPlan(Conexion& db);

// "AND <selId> IN (members of the classification)" for a classification, "AND <selCod> IN
// (codes of the group)" for a monitoring group; nothing for Ninguna.
void CondicionClasificacion(Condiciones& c, const ClasificacionPlan& cla, const QString& selId,
                            const QString& selCod);

// What is stored as a document's classification: the combo's text, "0" when there is none
// (the separator and the empty item included).
QString TextoClasificacionGuardado(const ClasificacionPlan& cla, const QString& texto);

// The day, month and year boxes of a date search: each a prefix of its number written
// without leading zeros ("1" finds 1 and 10 to 19, "05" finds nothing); an empty box
// matches any value.
void CondicionFechaPlan(Condiciones& c, const QString& columna, const QString& dia, const QString& mes,
                        const QString& anio);

// Why a saved document cannot be deleted in this session ("" when it can): a closed
// period's archive or the reports-only session. `documento` names it ("la programación",
// "la solicitud de cotización").
QString MotivoSinEliminacion(const QString& documento);

// What a list's deletion of a saved document came to.
enum class ResultadoEliminacionPlan { Eliminado, NoExiste, Rechazado };

// The highest id of a document table + 1 (1 on an empty table), on the open connection.
int SiguienteIdPlan(Conexion& db, const QString& tabla, const QString& columna);

// Whether a print view's search column is searched in the three supply boxes.
bool TresCajasVistaPlan(const QString& columna);
// The search conditions of the print views over b (the supply: code, name, form,
// concentration, essential or not) and the cost column: a prefix of the cost with
// search-as-you-type, its whole text without.
Condiciones CondicionesVistaPlan(const BusquedaLista& b, const QString& costo);

} // namespace pluva
