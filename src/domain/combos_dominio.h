#pragma once
// The lists the combos of the windows show, read as plain options (id and text) in the
// order the combo shows them. A window fills its combo with CargarCombo(combo, opciones)
// (core/combos.h); nothing here touches a widget.
#include <QString>
#include <QVariantList>
#include <vector>

#include "core/combos.h"

namespace pluva {

class Conexion;

// The options a query gives: its column campoId (an integer) and campoTexto of each row.
std::vector<OpcionCombo> LeerOpciones(Conexion& db, const QString& campoId, const QString& campoTexto,
                                      const QString& sql, const QVariantList& parametros = {});

std::vector<OpcionCombo> OpcionesFuentes(Conexion& db);               // FinNom / FinId > 0
std::vector<OpcionCombo> OpcionesProgramas(Conexion& db);             // PrgSgs of active programmes
// Active programmes with their own service list (PrgTip 3), by acronym: PrgSgs / PrgId.
std::vector<OpcionCombo> OpcionesProgramasConServicios(Conexion& db);
// The programmes of the programmes pop-up, by type then acronym: those with their own
// service list (active), every active one, or the facility's own (PrgTip 1, any state).
enum class ProgramasMenu { ConServicios, Activos, Locales };
std::vector<OpcionCombo> OpcionesProgramasMenu(Conexion& db, ProgramasMenu cuales);
std::vector<OpcionCombo> OpcionesBotiquines(Conexion& db);            // BqsNom of active kits
std::vector<OpcionCombo> OpcionesTiposAjustePositivo(Conexion& db);   // class 2, MvsId > 20
std::vector<OpcionCombo> OpcionesTiposAjusteNegativo(Conexion& db);   // class 4
std::vector<OpcionCombo> OpcionesProfesiones(Conexion& db);           // by name
std::vector<OpcionCombo> OpcionesCargos(Conexion& db);                // by name
std::vector<OpcionCombo> OpcionesDepartamentos(Conexion& db);         // DepSgs / DepCod, by DepSgs
std::vector<OpcionCombo> OpcionesNombresDepartamentos(Conexion& db);  // DepNom / DepCod, by DepSgs
std::vector<OpcionCombo> OpcionesDispensadores(Conexion& db);         // active, by surnames
std::vector<OpcionCombo> OpcionesPrescriptores(Conexion& db);         // active, by surnames
// Classifications of the kind (1 supplies, 2 services, 3 diagnoses, 4 patients), the
// separator "-------------------------" (id 0) when any was listed, then the monitoring
// groups of the kind.
std::vector<OpcionCombo> OpcionesClasificaciones(Conexion& db, int tipo);
std::vector<OpcionCombo> OpcionesMonitoreos(Conexion& db, int tipo);

} // namespace pluva
