#pragma once
// Modifying a saved prescription/receipt (R/R) of a month without monthly reports: its
// kind, document number, source and programme, patient, dates, services or diagnoses,
// prescriber, dispenser and observation. The supply lines are shown, never changed, except
// that a new source or programme moves them (both ledgers) with the header.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace pluva {

class Conexion;

// One service or diagnosis of the document (a row of its grid).
struct RelacionModificada {
    int id = 0;             // PreId or DiaId
    QString codigo;
    QString nombre;
    bool nuevo = true;      // "N" (RelNue 1), else repeated ("R")
    QString numero = QStringLiteral("1");
    QString costo;          // RelCos as stored ("" for a row added in the window)
};

// One supply line, for reference.
struct LineaModificada {
    QString codigo;
    QString suministro;     // name, form and concentration
    QString lote;
    QDate vencimiento;
    int recetado = 0;
    int dispensado = 0;
    QString costo;
    double total = 0;
};

struct RecetarioModificable {
    int salId = 0;
    int numero = 0;          // SalNro
    int familia = 0;         // SalTip: 1 store, 2 kit
    int tipo = 0;            // SalRre 1..4
    QString documento;
    int finId = 0;
    int prgId = 0;
    QDate registro, atencion, alta;
    int pacId = 0;
    QString paciente;        // names and surnames
    QString sexo;
    QDate nacimiento;
    int pacienteCompleto = 1;
    int anios = 0, meses = 0, dias = 0;
    int psrId = 0;
    QString prescriptor;
    int prescriptorCompleto = 1;
    int dsrId = 0;
    QString dispensador;
    int dispensadorCompleto = 1;
    QString observacion;     // "" for none
    // Every relation row of the document, of both tables, whatever its source or programme.
    std::vector<RelacionModificada> relaciones;
    std::vector<LineaModificada> lineas;
    double total = 0;        // sum of the lines' values
};

// The document as saved; nullopt when it no longer exists.
std::optional<RecetarioModificable> CargarRecetarioModificable(Conexion& db, int salId);

// What the window holds at "&Aceptar".
struct RecetarioCambiado {
    int tipo = 0;
    QDate registro;          // the registration date shown (invalid or as loaded: unchanged)
    QString documento;
    int finId = 0;
    int prgId = 0;           // 0 unless source 2
    QDate atencion, alta;
    int pacId = 0;
    int anios = 0, meses = 0, dias = 0;
    int psrId = 0;
    int dsrId = 0;
    QString observacion;
    std::vector<RelacionModificada> relaciones;
};

// Saves in one transaction: the document must still exist and neither its registration
// month nor a month a changed date moves it into may have its IMM or REPES saved. A new
// registration date must lie in the period, with no month from the old one to the new
// holding an IMM or REPES, the attention and discharge dates within its rules, and no lot
// of the lines expired before it; the document's rows in both ledgers move with it. A new
// source or programme may neither enter nor leave source 3 nor leave a supply's balance in
// the new source below zero. Then the observation, the header, both ledgers' source and
// programme (when changed), the relation rows rewritten (kept rows keep their cost; the
// total is split only when rows were added or removed), the audit row and the stamp.
// Throws Rechazo.
void GuardarRecetarioModificado(Conexion& db, const RecetarioModificable& original, const RecetarioCambiado& cambio);

} // namespace pluva
