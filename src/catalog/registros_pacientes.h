#pragma once
// Data work of the patient register (TblPacientes).
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "catalog/registros.h"

namespace pluva {

struct RegistroPaciente : IdentidadRegistro {
    QString afiliacion;      // PacAfi; "0" when none
    QString otroRegistro;    // PacOtr; "0" when none
    QString sexo;            // "M" or "F"
    QString domicilio;       // "0" when none
    QDate nacimiento;
    int estado = -1;         // PacSts: 0 incomplete, 1 complete; -1 none stored
};

// The patient to modify, with the abbreviation of its place of issue ("" when that
// department no longer exists: the dialog shows none chosen). Nothing when the row is missing.
struct PacienteCargado {
    RegistroPaciente registro;
    QString expedido;        // DepSgs
};
std::optional<PacienteCargado> CargarPaciente(Conexion& conexion, int id);

// One row of the similar-patients grid.
struct PacienteSimilar {
    int id = 0;
    QString nombres;
    QString apellidos;       // paternal, a blank, maternal
    QString sexo, documento, otroRegistro;
    bool activo = false;
};
// Up to 20 patients (inactive ones too) resembling what was typed in the box that changed;
// a number beginning with "0" searches nothing.
std::vector<PacienteSimilar> BuscarPacientesSimilares(Conexion& conexion, CampoSimilar campo,
                                                      const RegistroPaciente& escrito);

// The affiliation code: day, month and the year's last two digits of the birth date, then
// the first letter of the names and of each surname ("" for an empty box).
QString GenerarCodigoAfiliacion(const QDate& nacimiento, const QString& nombres, const QString& paterno,
                                const QString& materno);

// Another patient (than `excluir`) holds the number with the same place of issue / the
// code of the other registry.
bool ExisteDocumentoPaciente(Conexion& conexion, const QString& documento, const QString& departamento,
                             int excluir = -1);
bool ExisteOtroRegistroPaciente(Conexion& conexion, const QString& otroRegistro, int excluir = -1);

// A new patient (registered today, active, with the fixed values of the other writers'
// columns) under the highest id + 1 drawn inside the save, with the number and the code of
// the other registry tested again there (unless "0"); stamps the last use. One transaction.
// Returns the id. Throws ErrorRegistroDuplicado (Documento, then OtroRegistro).
int GuardarPaciente(Conexion& conexion, const RegistroPaciente& paciente);
// Rewrites the dialog's columns of `paciente.id` (active again, classification mark
// cleared); the registration date and the other writers' columns stay. The number and the
// code are tested again when they are not "0" and differ from the loaded ones. One
// transaction.
void ModificarPaciente(Conexion& conexion, const RegistroPaciente& paciente, const QString& documentoCargado,
                       const QString& otroCargado);

// True when the patient exists and is active.
bool PacienteActivo(Conexion& conexion, int id);

} // namespace pluva
