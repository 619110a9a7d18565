#pragma once
// The configuration window's data: who may enter it, the system flags of the facility record
// (AdmCt1 … AdmCt5) and the age-coverage rules of the financing sources (TblCobertura).
// Every write is one transaction; refusals come back as values or are thrown (core/rechazo.h).
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/rechazo.h"

namespace pluva {

class Conexion;

// ---- access
// True in the stages whose menu profile enables "Configuraciones": 0, 4 to 7 and 9 to 11
// (not 1 to 3, 8 or the reports-only 12).
bool PerfilPermiteConfiguraciones(int restriccion);
// The refusal of a window that may not unlock now: the stage's profile disables the menu
// item, no stage row has been recorded yet (the update phase), or a closed period is open.
Veredicto VerificarAccesoConfiguraciones(Conexion& db);
// The same from the session alone (stage, closed period, reports only), before any database
// is opened: a closed period's archive is not the facility database.
Veredicto VerificarSesionConfiguraciones();
QString MensajeConfiguracionesNoDisponibles();

// ---- the system flags
// The chosen position of each flag list (0 or 1); -1 when the list shows no choice.
struct FlagsConfiguracion {
    int numeracion = -1;     // AdmCt1: automatic R/R numbering
    int alertas = -1;        // AdmCt2: the "Alertas" submenu
    int actualizacion = -1;  // AdmCt3: patient records overwritten from electronic prescriptions
    int consumo = -1;        // AdmCt4: "Consumo Real" (0) / "Consumo Directo" (1)
};
// Stores the four flags and AdmCt5 = 0 in the one facility row, all together, in one
// transaction. A list without a choice (or any value other than 0 and 1) is refused and
// nothing is written; so is a database without its facility row.
void GuardarConfiguracion(Conexion& db, const FlagsConfiguracion& flags);
// The stored flags AdmCt1 … AdmCt5 (elements 1 … 5; element 0 unused), as the facility row holds them.
std::array<int, 6> LeerConfiguracion(Conexion& db);

// ---- age coverage
// One rule: for a source (and, for source 2, a programme) one to three age ranges in
// completed years, ends included. Ranges beyond `rangos` are stored as 0 and 0.
struct ReglaCobertura {
    int finId = 0;
    int prgId = 0;             // 0 for sources 1 and 3
    int rangos = 0;            // CobNro: 1, 2 or 3
    std::array<int, 3> desde{};
    std::array<int, 3> hasta{};
};
// The grid of the rules: FinId, PrgId, FinNom, PrgSgs, CobNro, Cobd1, Coba1 … Coba3 of every
// rule whose source and programme exist, by source and programme.
std::vector<QStringList> ListarCoberturas(Conexion& db);
// The checks of a rule before it is asked for: ages 0 … 120, each end not below its start
// ("La edad final no puede ser menor a la edad de inicio.", field the range's end list), and
// no rule yet for the pair ("Esta fuente de reposición ya fue registrada.", field "CmdAgregar").
Veredicto RevisarReglaCobertura(Conexion& db, const ReglaCobertura& regla);
// Appends the rule in one transaction, after the same checks, with the source required to
// exist and, for source 2, the programme to be active (ranges beyond `rangos` written 0).
void GuardarCobertura(Conexion& db, const ReglaCobertura& regla);
// Removes the rule of the pair (every row of it); returns how many rows went.
int EliminarCobertura(Conexion& db, int finId, int prgId);

} // namespace pluva
