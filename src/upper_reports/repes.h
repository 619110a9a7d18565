#pragma once
// The monthly services report (REPES): the month that is due, the services of source 1
// delivered in the month with their costs, and the save.
#include <QString>
#include <QStringList>
#include <vector>

namespace pluva {

class Conexion;

struct LineaRepes {
    int preId = 0;
    QString codigo;
    QString nombre;
    double numero = 0;           // services delivered (sum of RelNro)
    QString costoUnitario;       // the catalogue's cost as stored
    double total = 0;            // numero × unit cost; the supply cost when the unit cost is 0
    double costoSuministros = 0; // sum of the lines' RelCos

    // The supply cost as stored: rounded to two decimals.
    QString CostoSuministrosGuardado() const;
};

// "REPES": month of the newest REPES (highest FOPOId) of `anio`; "IMM": month of the first
// IMM (lowest IMMId) of `anio`; "MOV": month of the earliest ledger row of `anio`. 0: none.
int ObtenerMesSecuenciaRepes(Conexion& db, const QString& tipo, int anio);

struct SecuenciaRepes {
    QString mensaje;            // "" when the month is the one due
    bool conservarMes = false;  // the period's December was reported: the month stays chosen
};
SecuenciaRepes VerificarSecuenciaRepes(Conexion& db, int mes, int anio);

// The services of source 1 on the outflow documents dated in month `mes` of `anio`, in the
// order of the official name.
std::vector<LineaRepes> GenerarRepes(Conexion& db, int mes, int anio);
// Sum of the numbers of services, and of the totals.
double TotalServicios(const std::vector<LineaRepes>& lineas);
double TotalCostos(const std::vector<LineaRepes>& lineas);

// Writes the REPES in one transaction (FOPOId = highest + 1, the header, one line per
// service, the last-use stamp). Refuses with ErrorDuplicado "Este mes ya fue reportado."
// when the month of the period was saved meanwhile, and with the IMM message when the
// month's IMM is not saved.
int GuardarRepes(Conexion& db, int mes, int anio, const QString& nombreMes, const std::vector<LineaRepes>& lineas);

// The saved REPES as the print reads it: eight columns as the report grid.
QString ConsultaRepesGuardado();

} // namespace pluva
