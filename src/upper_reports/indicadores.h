#pragma once
// The monthly indicators of the facility's activity ("Indicadores PLUVA"): one row per
// indicator, one cell per month of the open period ("Ene" … "Dic") and a last cell with the
// row's total or mean, computed from the documents, ledgers, quarterly orders and logs.
// Nothing is written to the database.
//
// Every count tests the period's year besides the month: the stock carried into the period
// is dated 31 December of the year before, and a document of another year never lands in
// this year's columns. Each family of rows is one statement grouped by month (and by the
// family's key), not one statement per cell.
#include <QString>
#include <array>
#include <vector>

namespace pluva {

class Conexion;

using MesesIndicador = std::array<QString, 12>;  // month m in [m - 1]; "" an empty cell

struct FilaIndicador {
    QString etiqueta;       // "Indicador"
    MesesIndicador meses;
    QString total;          // "Total/Prom."
};
using FilasIndicador = std::vector<FilaIndicador>;

// What a build reads of the session.
struct ParametrosIndicadores {
    int anio = 0;                         // the open period's year
    QString fuente1, fuente2, fuente3;    // display names of the financing sources
    double mesesMaximo = 4.5;             // facility's months of stock (UmbralMeses)
    double mesesMinimo = 1.5;
};

// ---- last column
// Sum: the numbers of the twelve cells added (an empty cell counts 0), as a plain number.
QString SumaFila(const MesesIndicador& meses);
// Mean over the cells above 0: "0" when none or their sum is 0; otherwise the sum divided
// by their count, rounded to the nearest whole number with a half going to the even one
// (conDecimales false) or formatted "0.00" (true).
QString PromedioFila(const MesesIndicador& meses, bool conDecimales);

// A threshold in months as the facility keeps it: "," reads as "."; an empty text or one
// that does not begin with a number counts as the default.
double UmbralMeses(const QString& texto, double porDefecto);

// ---- the row families, in the window's order
// Documents of one family of outflow documents (1 prescriptions/receipts, 3 internal
// consumption, 2 prescriptions/receipts from a kit): the total, one row per financing
// source and one per selected programme with an id above 1 (source 2).
FilasIndicador IndicadoresDocumentos(Conexion& db, int tipo, const ParametrosIndicadores& p);
// Complementary services: the total of every kind above 3 and one row per kind
// (laboratory, imaging, blood bank, health promotion, emergency transfers).
FilasIndicador IndicadoresServicios(Conexion& db, const ParametrosIndicadores& p);
// Entry documents.
FilasIndicador IndicadoresEntradas(Conexion& db, const ParametrosIndicadores& p);
// Positive (or negative) adjustment documents: the total and one row per movement type
// with lines of that kind in the period, in the order of the type's id.
FilasIndicador IndicadoresAjustes(Conexion& db, bool positivos, const ParametrosIndicadores& p);
// Distributions to variable-balance kits and to fixed-balance kits.
FilasIndicador IndicadoresDistribuciones(Conexion& db, const ParametrosIndicadores& p);
// Patients registered in the period.
FilasIndicador IndicadoresPacientesRegistrados(Conexion& db, const ParametrosIndicadores& p);
// Patients attended: distinct patients per month, and in the last column the distinct
// patients of the whole period.
FilasIndicador IndicadoresPacientesAtendidos(Conexion& db, const ParametrosIndicadores& p);
// Lines of the period's quarterly orders over-stocked, adequately stocked and under-stocked
// in the months-of-stock bands (ClasificarExistencia): each quarter's count in the column
// of its last month, the others empty, the last column the whole-number mean.
FilasIndicador IndicadoresAbastecimiento(Conexion& db, const ParametrosIndicadores& p);
// Supplies with outflow lines dispensed 0, and dispensed less than prescribed.
FilasIndicador IndicadoresDispensacion(Conexion& db, const ParametrosIndicadores& p);
// The mean number of medicine lines per patient attended ("0.00"), mean in the last column.
FilasIndicador IndicadoresPromedioMedicamentos(Conexion& db, const ParametrosIndicadores& p);
// Prescriptions/receipts (store or kit) with at least one non-essential medicine line.
FilasIndicador IndicadoresNoEsenciales(Conexion& db, const ParametrosIndicadores& p);
// Balance controls.
FilasIndicador IndicadoresControlSaldos(Conexion& db, const ParametrosIndicadores& p);
// Audit rows of modifications and of deletions.
FilasIndicador IndicadoresModificaciones(Conexion& db, const ParametrosIndicadores& p);
// Error reports and suggestions.
FilasIndicador IndicadoresReportesError(Conexion& db, const ParametrosIndicadores& p);

// ---- the build
// The build runs in eight phases (the progress window shows one step per phase).
inline constexpr int kFasesIndicadores = 8;
FilasIndicador FaseIndicadores(Conexion& db, int fase, const ParametrosIndicadores& p);
// Every row of every phase, in order.
FilasIndicador CalcularIndicadores(Conexion& db, const ParametrosIndicadores& p);

} // namespace pluva
