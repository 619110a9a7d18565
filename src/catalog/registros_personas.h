#pragma once
// Data work of the person registers (prescribers, representatives, dispensers): one
// design on three tables that differ only in their name and column prefix.
#include <QString>
#include <QStringList>
#include <optional>

#include "catalog/registros.h"

namespace pluva {

enum class FamiliaPersona { Prescriptor, Representante, Dispensador };

QString TablaPersona(FamiliaPersona familia);    // "TblPrescriptores" …
QString PrefijoPersona(FamiliaPersona familia);  // "Psr", "Rep", "Dsr"

// One person as the dialog writes it; the texts as they are stored.
struct RegistroPersona : IdentidadRegistro {
    QString celular, correo;
    int profesion = 0;         // PrfId
    int cargo = 0;             // CarId
    int estado = -1;           // Sts: 0 incomplete, 1 complete; -1 none stored
};

// The person to modify with the shown texts of its lists ("" for a department, profession
// or position that no longer exists: the dialog then shows none chosen). Nothing when the
// row is missing.
struct PersonaCargada {
    RegistroPersona registro;
    QString expedido;          // DepSgs
    QString nombreProfesion;   // PrfNom
    QString nombreCargo;       // CarNom
};
std::optional<PersonaCargada> CargarPersona(Conexion& conexion, FamiliaPersona familia, int id);

// Up to 20 persons, each as "names, surnames, number", resembling what was typed in the
// box that changed (a number beginning with "0" searches nothing); inactive ones too.
QStringList BuscarPersonasSimilares(Conexion& conexion, FamiliaPersona familia, CampoSimilar campo,
                                    const RegistroPersona& escrito);

// Another person (than `excluir`) holds the number with the same place of issue.
bool ExisteDocumentoPersona(Conexion& conexion, FamiliaPersona familia, const QString& documento,
                            const QString& departamento, int excluir = -1);

// A new person, active, under the highest id + 1 drawn inside the save, with the number
// tested again there (unless "0"); stamps the last use. One transaction. Returns the id.
// Throws ErrorRegistroDuplicado(Documento) when the number was taken meanwhile.
int GuardarPersona(Conexion& conexion, FamiliaPersona familia, const RegistroPersona& persona);
// Rewrites the person `persona.id` (active again), testing the number inside the save when
// it is not "0" and differs from `documentoCargado`; stamps the last use. One transaction.
void ModificarPersona(Conexion& conexion, FamiliaPersona familia, const RegistroPersona& persona,
                      const QString& documentoCargado);

} // namespace pluva
