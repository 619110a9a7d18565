#pragma once
// Balance controls: a physical count of the store set against the balance the store ledger
// gives for every supply. One header row in TblSaldos (kind, responsible, representative,
// date, observation) and one line per supply in TblSaldo (system balance, count, unit cost).
// A control moves no stock: the differences it shows are settled by the user afterwards
// with adjustment vouchers.
//
// Here: the list the capture starts from (every active selected supply with ledger rows, its
// ledger balance and average lot cost), the save (header and lines in one transaction, the
// id and the one-off rule of kind 1 checked inside it), the list of saved controls, their
// deletion (kind 3 only), the lines of one control for its print view and the sums both
// windows show.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/condiciones.h"
#include "core/rechazo.h"

namespace pluva {

class Conexion;

// ---- kinds of control (SalTip), with the captions stored in SalNom

inline constexpr int kTipoControlPuntoPartida = 1;   // once only, kept by the period opening
inline constexpr int kTipoControlCambioResponsable = 2;
inline constexpr int kTipoControlPersonal = 3;       // the only kind that can be deleted

// The three captions in kind order (1, 2, 3).
const QStringList& TiposControlSaldos();
// The caption of a kind ("" for another number).
QString NombreTipoControl(int tipo);

// ---- the capture

// Columns of each row of the capture list: SelId, SelCod, SelNom, SelFof, SelCon, the
// average lot cost "0.00" and the ledger balance.
inline constexpr int kColumnasSuministrosControl = 7;
// Every active selected supply with store-ledger rows, ordered by kind, name, form and
// concentration. The balance sums all its ledger rows (every source, programme and lot);
// the cost is the mean of the lot cost over its ledger rows that name a lot, "0.00" when
// none does.
Sentencia ConsultaSuministrosControl();
// The id the next control takes: the highest SalId + 1.
int NuevoIdControl(Conexion& db);
// A kind-1 control is saved already (in any period: the period opening keeps it).
bool ExisteControlPuntoPartida(Conexion& db);
// The refusal of a kind that cannot be captured now (kind 1 a second time).
Veredicto VerificarTipoControl(Conexion& db, int tipo);

// Counts take at most nine digits (the line's column is a 32-bit integer).
inline constexpr int kDigitosConteo = 9;

struct LineaControl {
    int selId = 0;
    QString sistema;   // the system balance as listed (may be 0 or negative)
    QString fisico;    // the count typed: digits only
    QString costo;     // the unit cost as listed ("12.50")
};

struct ControlSaldos {
    int tipo = 0;
    QString nombre;          // the kind's caption
    int dsrId = 0;           // the responsible (TblDispensadores)
    int repId = 0;           // the representative (0 for kind 3)
    QDate fecha;
    QString observacion;     // as typed ("" stores "0")
    std::vector<LineaControl> lineas;
};

// Writes the header and every line in one transaction and returns the control's id, drawn
// inside it (highest + 1). Refused (nothing written): a kind outside 1 to 3, a kind 1 when
// one exists, a count that is not a whole number of at most nine digits, a balance or cost
// that is not a number.
int GuardarControlSaldos(Conexion& db, const ControlSaldos& control);

// ---- the capture's running sums

struct ConteoControl {
    QString sistema;   // "Saldo Sistema"
    QString fisico;    // "Saldo Físico" ("" while not counted)
    QString costo;     // "C./Pro."
};

struct TotalesControl {
    int contados = 0;         // rows with a count
    QString positivos = "0";  // value of the excesses "0.00"
    QString negativos = "0";  // value of the shortages "0.00"
    QString total = "0.00";   // positivos - negativos "0.00"
};

// Over the rows in grid order: each counted row above its system balance adds (F - S) x C to
// the excesses, below it (S - F) x C to the shortages, every sum rounded to two decimals
// before the next one.
TotalesControl CalcularTotalesControl(const std::vector<ConteoControl>& filas);

// ---- saved controls

// Columns of the list: SalId, SalNom, the responsible's names, the representative's names,
// SalObs, SalFch "dd/mm/yyyy", SalTip. A responsible or representative whose row is missing
// shows empty, the control stays listed.
inline constexpr int kColumnasListaControles = 7;
// Every saved control (newest first), or those the search finds: "Nº" a prefix of the
// number, "Responsable (FIM)" / "Representante (GAM)" prefixes of the three names, "Fecha"
// prefixes of day, month and year.
FilasLista ListarControlesSaldos(Conexion& db, const BusquedaLista* busqueda);
// Deletes a control of kind 3, its lines and its header in one transaction. Refused
// (nothing deleted) for the kinds 1 and 2: "No se puede eliminar el control de saldos (" +
// the stored name + ").".
void EliminarControlSaldos(Conexion& db, int salId);

// ---- the print view of one control

// What a control is shown with (from its list or straight after its capture).
struct ControlSaldosElegido {
    int id = 0;
    QString tipo;            // the kind's caption
    QString responsable;
    QString representante;
    QString observacion;
    QString fecha;           // "dd/mm/yyyy"
    int numeroTipo = 0;      // SalTip
};

// The lines statement (ten columns): code, name, form, concentration, cost, system balance,
// count, adjustment (count - system), its value "0.00" and the percentage error "0.00"
// (empty for a line whose system balance is 0), largest excess first. Search: "Código" a
// prefix of the code; "Suministro" prefixes of name, form and concentration, "Suministro
// Esencial" / "Suministro NO Esencial" the same among kinds 1-3 / 4-6; "Costo Promedio" the
// stored cost text, whole (a prefix while searching as the user types).
inline constexpr int kColumnasLineasControl = 10;
Sentencia ConsultaLineasControl(int salId, const BusquedaLista* busqueda);

struct LineaResumen {
    QString sistema;   // column 5
    QString fisico;    // column 6
    QString costo;     // column 4
    QString ajuste;    // column 7
    QString error;     // column 9 ("" adds nothing)
};

struct ResumenControl {
    QString error = "0";     // "(%) de Error:"
    QString ajustes = "0";   // "Ajustes:"
    QString costo = "0";     // "Costo:"
};

// The three summary texts over every line (N = lines): the mean positive and negative
// percentage errors, the counts of supplies adjusted and the values of the adjustments.
ResumenControl CalcularResumenControl(const std::vector<LineaResumen>& lineas);

// The template of a kind's printout and whether its sheet is protected again.
QString PlantillaControl(int numeroTipo);
bool ProtegerControl(int numeroTipo);

// The colour legend of the control's lines (white, yellow, orange, blue), one line each.
QString LeyendaControlSaldos();

} // namespace pluva
