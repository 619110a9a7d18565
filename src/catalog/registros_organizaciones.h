#pragma once
// Data work of the organisation registers: receivers (TblReceptores) and providers
// (TblProveedores, which also hold the official providers of the reference lists).
#include <QString>
#include <QStringList>
#include <optional>

#include "catalog/registros.h"

namespace pluva {

enum class FamiliaOrganizacion { Receptor, Proveedor };

QString TablaOrganizacion(FamiliaOrganizacion familia);    // "TblReceptores", "TblProveedores"
QString PrefijoOrganizacion(FamiliaOrganizacion familia);  // "Rec", "Pro"

struct RegistroOrganizacion {
    int id = 0;
    QString nombre, direccion, telefono, fax, correo;
    int estado = -1;  // Sts: 0 incomplete, 1 complete; -1 none stored
};

// Any existing row (no list is joined); missing texts load as "".
std::optional<RegistroOrganizacion> CargarOrganizacion(Conexion& conexion, FamiliaOrganizacion familia, int id);

// Up to 20 names beginning with what was typed (inactive, official and "none" rows too).
QStringList BuscarOrganizacionesSimilares(Conexion& conexion, FamiliaOrganizacion familia, const QString& nombre);

// Another row (than `excluir`) of the whole table has the name, letter case aside.
bool ExisteNombreOrganizacion(Conexion& conexion, FamiliaOrganizacion familia, const QString& nombre,
                              int excluir = -1);

// The id a new record takes. Receivers: the highest id + 1. Providers: the highest id of
// the facility's own providers (ProTip 1) + 1, moved up past any id another row holds, so
// a local provider never shares its id with an official one.
int NuevoIdOrganizacion(Conexion& conexion, FamiliaOrganizacion familia);

// A new record, active (a provider with ProTip 1), under the id drawn inside the save,
// with the name tested again there; stamps the last use. One transaction. Returns the id.
// Throws ErrorRegistroDuplicado(Nombre) when the name was taken meanwhile.
int GuardarOrganizacion(Conexion& conexion, FamiliaOrganizacion familia, const RegistroOrganizacion& registro);
// Rewrites `registro.id` (active again; a provider keeps its kind), testing the name inside
// the save when it differs from `nombreCargado`; stamps the last use. One transaction.
void ModificarOrganizacion(Conexion& conexion, FamiliaOrganizacion familia, const RegistroOrganizacion& registro,
                           const QString& nombreCargado);

} // namespace pluva
