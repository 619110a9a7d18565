#pragma once
// The request for quotation: its candidate supplies (from the quarterly orders or from the
// selection), a supply's consumption information (the latest quarterly CPMs, the CPM over
// 6 to 36 months, months of stock and the quantity to request, with their bands), the
// save, the saved requests' list with its deletion, and the rows of the print view.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/condiciones.h"
#include "planning/planificacion_comun.h"

namespace pluva {

class Conexion;

// ---- the supply list

enum class ListaCotizacion { Cpt, Seleccion };
// "Lista (CPT)", "Lista Selección".
const QStringList& ListasCotizacion();

struct SuministroCotizacion {
    int selId = 0;
    QString codigo, nombre, forma, concentracion;
};
// "Lista (CPT)": every supply with a line in a saved quarterly order (for source 2 in a part
// of the programme), active or not; "Lista Selección": the active selected supplies. Either
// narrowed by the classification, in the order of type, name, form, concentration.
std::vector<SuministroCotizacion> ListarSuministrosCotizacion(Conexion& db, ListaCotizacion lista, int finId, int prgId,
                                                              const ClasificacionPlan& cla);

// ---- a supply's information

// Months-of-stock band of an information row, decided on the numbers.
enum class BandaMed { Ninguna, Adecuado, Sobre, Bajo, SinSaldo };

struct FilaInformacion {
    QString titulo = QStringLiteral("-");
    QString cpm = QStringLiteral("-");
    QString med = QStringLiteral("-");
    QString cantidad = QStringLiteral("-");
    BandaMed banda = BandaMed::Ninguna;
    bool Vacia() const { return titulo == QLatin1String("-"); }
};

struct InformacionSuministro {
    QString referencial;     // TxtRef ("" for a non-essential supply)
    QString promedio;        // TxtPro, "0.00" without lots
    QString maximo;          // TxtMax
    int saldoGeneral = 0;    // TxtSge
    int saldoFuente = 0;     // TxtSfu
    QString unitario;        // TxtUni: the reference price when it reads as a number other than 0
    // Rows 1 … 9 of the information grid (index 0 is row 1): the four latest quarterly
    // CPMs, then the CPM over 6, 12, 18, 24 and 36 months.
    std::array<FilaInformacion, 9> filas;
};

// The consumption history of a supply in a source, newest month first: calendar quarters
// back from the newest saved quarterly order (C3, C2, C1 of each); a quarter without the
// supply's line gives three zero months. `alcance` receives how many of those quarters the
// saved orders reach (from the newest back to the oldest).
std::vector<double> HistoriaMensual(Conexion& db, int selId, int finId, int prgId, int* alcance = nullptr);
// The average of the first `meses` positions over the positions above 0, "0" (halves away
// from zero); "0" without consumption.
QString CpmHistorico(const std::vector<double>& historia, int meses);
// MED: "0.0" when the balance or the CPM is 0, else balance / CPM with one decimal.
QString TextoMed(double saldo, double cpm);
// Quantity to request: "0" when both are 0, else maximum × CPM − balance, a whole number
// (halves away from zero), negative above the maximum level.
QString TextoCantidadSolicitar(double saldo, double cpm, double maximo);
// The band of a row: no balance red, balance without consumption light yellow, MED above
// the maximum light yellow, below the minimum orange, else adequate.
BandaMed ClasificarMed(double saldo, double cpm, double maximo, double minimo);

// Everything the information boxes and grid show for one supply of the request.
InformacionSuministro LeerInformacionSuministro(Conexion& db, int selId, int finId, int prgId, const QString& maximo,
                                                const QString& minimo);

// ---- save

struct LineaCotizacion {
    int selId = 0;
    QString cantidad;   // "Cantidad Sol." (digits; empty when not requested)
    QString unitario;   // "C./Unitario" ("." as decimal point)
};

struct CotizacionNueva {
    int finId = 0;
    int prgId = 0;              // source 2's programme; 0 otherwise
    QString tipo;               // "Trimestral" / "Emergencia"
    QString lista;              // "Lista (CPT)" / "Lista Selección"
    QString clasificacion;      // "0" when none
    QDate fecha;
    std::vector<LineaCotizacion> lineas;   // every row of the request grid, in its order
};

// Rows whose quantity reads above 0.
int ContarSolicitados(const std::vector<LineaCotizacion>& lineas);
// Requested rows, "/", rows: "3/25".
QString ContadorSolicitados(const std::vector<LineaCotizacion>& lineas);

// Writes the header and the requested lines in one transaction with the last-use stamp;
// CotId is drawn there (highest + 1). Returns the CotId written.
int GuardarCotizacion(Conexion& db, const CotizacionNueva& c);

// ---- the saved requests

// The search columns of the list ("F. / Reposición" chosen at opening).
const QStringList& ColumnasListaCotizaciones();
// At most the 50 newest with the search; cells: CotId, source, programme, type, list,
// requested, classification, date dd/mm/yyyy (source and programme outer-joined).
FilasLista ListarCotizaciones(Conexion& db, const BusquedaLista& b);
// Lines and header in one transaction, after checking the request still exists; refused in
// a closed period or a reports-only session.
ResultadoEliminacionPlan EliminarCotizacion(Conexion& db, int cotId);

// ---- the print view

// The search columns of the print view ("Suministro" chosen at loading).
const QStringList& ColumnasVistaCotizacion();
// The requested supplies (7 columns: code, name, form, concentration, quantity, unit cost,
// line cost "0.00") with the search when it is active.
Sentencia ConsultaVistaCotizacion(int cotId, const BusquedaLista& b);

enum class ImpresionCotizacion { Cotizacion, Compra };
// The writer's header values: 0 number, 1 source, 2 programme, 3 date, 4 type, 5 the list
// (with ", " and the classification unless it is "0"), 6 the total (purchase request only).
// `cabecera` holds the header grid's seven values.
QStringList ParametrosVistaCotizacion(ImpresionCotizacion tipo, const QString& numero, const QStringList& cabecera,
                                      const QString& total);

} // namespace pluva
