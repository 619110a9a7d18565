#pragma once
// A pending electronic prescription as a file gives it, checked before anything takes it:
// the prefill of a prescription/receipt refuses a prescription that fails, and the import
// of prescription files leaves it out, so that no prescription waits in bdPrescripcion.mdb
// that dispensing would refuse (it would stay pending and stop the next import). Both use
// these checks and nothing else.
//
// Every value is the text read from the file, trimmed; an empty text is a Null of the file.
#include <QDate>
#include <QString>
#include <optional>

#include "domain/paciente_leido.h"

namespace pluva {

// Why a prescription is refused: the file's column that fails and the reason as the
// prescription/receipt tells it ("Número de documento no válido.").
struct FallaPrescripcion {
    QString columna;
    QString razon;
};

// The TblReceta row of a prescription.
struct RecetaLeida {
    QString tip, fin;  // RecTip (1 to 4), FinId (1 to 3)
    QString prgSgs;    // the programme's acronym: only the second source names one ("0": none)
    QString nro;       // RecNro: digits, as the document number's box takes it
    QString ate, alt;  // RecAte, RecAlt: dates
};

std::optional<FallaPrescripcion> RevisarRecetaLeida(const RecetaLeida& r);
// PreNro of one of its TblPrestaciones rows: 1 to 999 attentions.
std::optional<FallaPrescripcion> RevisarPrestacionLeida(const QString& numero);
// SumRec of one of its TblSuministros rows: 0 to 999999.
std::optional<FallaPrescripcion> RevisarSuministroLeido(const QString& recetado);
// Its TblPacientes row: a birth date, names and first surname, a department code that is a
// whole number, and the rest as the patient register takes typed data.
std::optional<FallaPrescripcion> RevisarPacientePrescrito(const PacienteLeido& p, const QDate& hoy);
// A prescription without its TblPacientes row.
FallaPrescripcion PrescripcionSinPaciente();

} // namespace pluva
