#pragma once
// The consolidation file (*.con) the facility sends to the upper level each month: a whole
// copy of the facility database (or, while a closed period is open, of its archive) with the
// last-use stamp of the moment of the export. The users' password hashes are emptied in the
// copy: the file leaves the facility. Everything is checked before the file takes its name.
#include <QString>
#include <array>

#include "core/archivos.h"
#include "platform/colores.h"

namespace pluva {

class Conexion;

// Lines of the month's IMM of the year `anio` whose supply is of the kind `tipo` ("SumEse",
// "SumNoe", "MedEse", "MedNoe", "InsEse", "InsNoe", "ReaEse", "ReaNoe"; any other: all).
int ContarLineasImm(Conexion& db, const QString& tipo, int mes, int anio);
// Lines of the month's REPES of the year `anio`.
int ContarLineasRepes(Conexion& db, int mes, int anio);

// What the window shows for a month.
struct RevisionMes {
    bool imm = false;
    bool repes = false;
    bool cptNecesario = false;   // the month closes a quarter
    bool cpt = false;
    std::array<int, 9> cuentas{};  // the nine indicator rows
};
RevisionMes RevisarMesConsolidacion(Conexion& db, int mes, int anio);
// True when the official list of facilities holds `codigo`.
bool CodigoEnRedes(Conexion& db, const QString& codigo);

// The colour band of a count of non-essential lines: white 0, light yellow 1-50, orange
// 51-200, red above.
ColorVB BandaNoEsenciales(int cuenta);

// The name offered: "<anio>-<mes>_ES-<codigo>" (no folder, no extension).
QString NombreConsolidacion(int anio, const QString& mes, const QString& codigo);

// Writes the file at `destino`. Normal mode: stamps bdPluva.mdb, compacts it in place (a
// failure is put in `errorCompactacion`, the export goes on) and copies it. Closed-period
// mode: copies the open archive as it lies, which is not written; the stamp goes into the
// copy only. Either way the copy is made in a scratch file beside `destino`, its UsuPsw
// emptied, checked, and then put in place in one step.
ResultadoCopia ExportarConsolidacion(const QString& destino, const AvisoCopia& aviso = {},
                                     QString* errorCompactacion = nullptr);

} // namespace pluva
