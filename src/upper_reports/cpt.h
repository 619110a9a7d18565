#pragma once
// The quarterly consolidated order (CPT) and its per-programme part (CPP): the quarter that
// is due, the generation from the saved monthly reports, the months-of-stock bands, the
// supervision that gates the save, and the save.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "domain/bandas.h"

namespace pluva {

class Conexion;

// One order line: one supply with a line in some saved monthly report.
struct LineaCpt {
    int selId = 0;
    QString codigo, nombre, forma, concentracion;
    std::array<double, 3> sfp{};                        // closing balance of the quarter per source
    double sfpT = 0;
    std::array<std::array<double, 3>, 3> consumo{};     // [source][month of the quarter]
    std::array<double, 3> cpm{};                        // average monthly consumption per source
    double cpmT = 0;
    QString med;                                        // months of stock
    std::array<double, 3> cm{};                         // maximum quantity per source
    double cmT = 0;
    std::array<double, 3> cs{};                         // quantity to order per source
    double csT = 0;

    // The 31 cells of the order grid, in column order.
    QStringList Celdas() const;
    // The 26 figures (positions 5 to 30) are all 0: the line is not stored.
    bool Vacia() const;
};

struct ProgramaCpt {
    int cppId = 0;   // the id shown after the generation; drawn again when saving
    int prgId = 0;
};

struct LineaCpp {
    int prgId = 0;
    int selId = 0;
    double sfp = 0;
    std::array<double, 3> cp{};
    double cpm = 0;
    QString med;
    double cmp = 0;

    // The nine cells of the programme-line grid (CppId first).
    QStringList Celdas(int cppId) const;
};

struct ReporteCpt {
    int trimestre = 0;
    int anio = 0;
    QString maximo, minimo;     // the facility's levels used (texts such as "4.5")
    std::vector<LineaCpt> lineas;
    std::vector<ProgramaCpt> programas;
    std::vector<LineaCpp> lineasCpp;

    int CppIdPrograma(int prgId) const;
};

// "primer trimestre" … "cuarto trimestre" (1 … 4).
QString TextoTrimestre(int trimestre);

// ---- the quarter that is due

// CPTNro of the newest saved order of `anio` (highest CPTId); 0 when there is none.
int ObtenerUltimoTrimestreCpt(Conexion& db, int anio);
// The first of the months 3, 6, 9, 12 whose monthly report of `anio` is saved; 0 when none.
int ObtenerPrimerCierreTrimestral(Conexion& db, int anio);
// Why quarter `trimestre` of `anio` cannot be generated now ("" when it is the one due).
QString VerificarSecuenciaCpt(Conexion& db, int trimestre, int anio);

// ---- generation and its rules

// The order of quarter `trimestre` of `anio` from the saved monthly reports. Reads only.
ReporteCpt GenerarCpt(Conexion& db, int trimestre, int anio, const QString& maximo, const QString& minimo);
// The smallest integer not below the sum of the three months over the months above 0.
double PromedioMensual(double a, double b, double c);
// The months of stock of a line and their bands: MesesExistencia and ClasificarExistencia
// (domain/bandas.h), shared with the alerts and the supervision.
// The smallest integer not below average × the maximum months.
double CantidadMaxima(double promedio, double mesesMaximo);


// ---- the supervision gate

// SupId of the supervision of quarter `numero` of `anio`, 0 when there is none.
int BuscarSupervisionTrimestre(Conexion& db, int numero, int anio);
// Deletes the supervision's answers and header (one transaction).
void EliminarSupervision(Conexion& db, int supId);

// ---- save

struct CptGuardado {
    int cptId = 0;
    int programas = 0;
};
// Writes the order in one transaction: the header (CPTId = highest + 1), the lines that are
// not all zero, one programme header per programme (CPPIds drawn here) and every programme
// line, stage 6 → 7 and the last-use stamp. Refuses with ErrorDuplicado
// "Este (CPT) ya fue reportado." when the quarter of the period was saved meanwhile.
// RestriccionActual is put back when nothing lands.
CptGuardado GuardarCpt(Conexion& db, const ReporteCpt& reporte);

// The saved order as the print reads it (quantities to order recomputed).
QString ConsultaCptGuardado();

} // namespace pluva
