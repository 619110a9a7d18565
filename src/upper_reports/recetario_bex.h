#pragma once
// One saved prescription/receipt as its print view shows it: the patient line, the
// prescriber and the dispenser (each with its record state), the services or diagnoses
// attended, the supplies dispensed, and the amount to pay of its printout. Reads only.
#include <QDate>
#include <QString>

#include "core/condiciones.h"
#include "domain/recetario_impresion.h"

namespace pluva {

class Conexion;

// The R/R number of a kind and a stored number (see the domain's NumeroRecetario).
QString NumeroRecetario(int tipo, int numero);

// What the attention grid lists: services (source 1; source 2 when the programme has services
// in the facility's list) or diagnoses (source 3; source 2 otherwise); none for another source.
enum class AtencionesRecetario { Ninguna, Servicios, Diagnosticos };
AtencionesRecetario AtencionesDe(Conexion& db, int finId, int prgId);
// Code, name, new, repeated, number of attentions.
Sentencia ConsultaAtencionesRecetario(AtencionesRecetario tipo, int salId, int finId, int prgId);
inline constexpr int kColumnasAtencionesRecetario = 5;
// The supplies dispensed (the printout's statement): code, description, lot, expiry,
// prescribed, dispensed, unit cost, total.
Sentencia ConsultaSuministrosBex(int salId);
inline constexpr int kColumnasSuministrosBex = 8;

// The day the expiry colours count from: the first of the attention month.
QDate InicioMesAtencion(const QString& atencion);

} // namespace pluva
