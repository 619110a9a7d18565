#pragma once
// Counters. Those over TblSeleccion, patients, providers, representatives and closed
// periods also leave the count in NumeroRegistros (as CargarConteo does).
#include <QString>

namespace pluva {

class Conexion;

int ContarSeleccion(Conexion& db);
int ContarSeleccionEsenciales(Conexion& db);
int ContarSeleccionNoEsenciales(Conexion& db);
int ContarMedicamentos(Conexion& db);
int ContarInsumos(Conexion& db);
int ContarReactivos(Conexion& db);
int ContarMedicamentosEsenciales(Conexion& db);
int ContarMedicamentosNoEsenciales(Conexion& db);
int ContarInsumosEsenciales(Conexion& db);
int ContarInsumosNoEsenciales(Conexion& db);
int ContarReactivosEsenciales(Conexion& db);
int ContarReactivosNoEsenciales(Conexion& db);
// Distinct active services (all, or of one source and programme); NumeroRegistros untouched.
int ContarPrestaciones(Conexion& db, bool todas, int finId, int prgId);
// Distinct active diagnoses (all, or of one source and programme); NumeroRegistros untouched.
int ContarDiagnosticos(Conexion& db, bool todos, int finId, int prgId);
int ContarPacientes(Conexion& db);
// Distinct patients (PacId > 0) of the outflow documents; also in NumeroRegistros.
int ContarPacientesAtendidos(Conexion& db);
int ContarProveedores(Conexion& db);
int ContarRepresentantes(Conexion& db);
int ContarGestionesCerradas(Conexion& db);
// Programmes (PrgId > 0) by filter "Ese", "Noe", "Tod", "TodEse", "Mod", "Pre" (any other
// counts every programme); also in NumeroProgramas.
int ContarProgramas(Conexion& db, const QString& filtro);

} // namespace pluva
