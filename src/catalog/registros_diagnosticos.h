#pragma once
// Data work of the facility's diagnosis register (TblDiagnosticos): per financing source
// and health programme, a code, a name and a cost.
#include <QString>
#include <QStringList>
#include <optional>

#include "catalog/registros.h"

namespace pluva {

// DiaTip of a diagnosis copied from the official list: its code and name stay as copied.
inline constexpr int DiagnosticoOficial = 2;

struct RegistroDiagnostico {
    int id = 0;
    QString codigo, nombre, costo;
    int tipo = 1;       // DiaTip: 1 registered here, 2 copied from the official list
    int fuente = 0;     // FinId
    int programa = 0;   // PrgId
};

std::optional<RegistroDiagnostico> CargarDiagnostico(Conexion& conexion, int id);

// Up to 20 diagnoses of the source and programme (inactive ones too), each as
// "name, code, source programme, cost". By the code: those whose code begins with it (a
// code beginning with "0" searches nothing). By the name: those whose code begins with the
// code's first character and whose name begins with the name.
QStringList BuscarDiagnosticosSimilares(Conexion& conexion, bool porCodigo, const QString& codigo,
                                        const QString& nombre, int fuente, int programa);

// An active diagnosis of the source and programme, other than `excluir`, has the code / name.
bool ExisteCodigoDiagnostico(Conexion& conexion, const QString& codigo, int fuente, int programa, int excluir = -1);
bool ExisteNombreDiagnostico(Conexion& conexion, const QString& nombre, int fuente, int programa, int excluir = -1);

// A new diagnosis of `registro.fuente` and `registro.programa` (DiaCla 0, DiaTip 1, active)
// under the highest id + 1 drawn inside the save, with code and name tested again there;
// stamps the last use. One transaction. Returns the id. Throws ErrorRegistroDuplicado
// (Codigo, then Nombre).
int GuardarDiagnostico(Conexion& conexion, const RegistroDiagnostico& registro);
// Writes the cost of `registro.id` and, unless it was copied from the official list, its
// code and name; source, programme, kind and active flag stay. A code / name that differs
// from the loaded one is tested again inside the save against the diagnoses of
// `fuente` / `programa`. One transaction.
void ModificarDiagnostico(Conexion& conexion, const RegistroDiagnostico& registro, const RegistroDiagnostico& cargado,
                          int fuente, int programa);

} // namespace pluva
