#pragma once
// Facts about this computer, read only, for the facility-record window and the login.
// The names of the old registry values are kept: ProductName, ProcessorNameString, ~MHz,
// VersionNumber/CurrentVersion are answered from the system information.
#include <QString>

namespace pluva {

inline QString NombreSistemaOperativo;
inline QString NombreProcesador;
// "NT", "9x", or the version number when it could not be told.
inline QString FamiliaSistemaOperativo;

// 0 when the computer's information can be read; 1 after the warning
// "No se pudo conectar con el registro de su computadora".
int ConectarRegistro(const QString& nombreEquipo);
QString ObtenerNombreComputadora();
// A text value by key and name ("" when unknown); raiz is not consulted.
QString LeerValorRegistro(const QString& raiz, const QString& subclave, const QString& valor);
void DetectarSistemaOperativo();
// Fills NombreSistemaOperativo and NombreProcesador; above 0 when they cannot be read.
int CargarDatosComputadora();
// Total physical memory "0.00 GB"; "" when unknown.
QString ObtenerMemoria();
// Processor speed "0.00 GHz" (MHz / 1024); "" when unknown.
QString ObtenerVelocidadProcesador();
// The number the old version check formed ("6.1" → 610); above 510 means a recent system.
int NumeroVersionSistema(const QString& version);

} // namespace pluva
