#pragma once
// A patient that arrives in a file from outside (the external patient list, a pending
// prescription) is checked as the patient register checks what is typed: names of letters
// within their boxes' length, a document of digits, sex M or F, a birth date that is a real
// day not after today, and numbers that fit their columns. A patient that fails is not
// stored; the column that failed names it in the refusal.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace pluva {

// Every value as the file gives it, trimmed; an empty text is a Null of the file.
struct PacienteLeido {
    QString nom, ape, apm;     // PacNom, PacApe, PacApm
    QString sex;               // PacSex
    QString ide, exp;          // PacIde, PacExp (department code)
    QString dom, otr, com;     // PacDom, PacOtr, PacCom
    QString codMuOr, codEsOr;  // CodMuOr, CodEsOr
    QString fch;               // PacFch: "dd/mm/yyyy" or ISO
    QString nidex, codEnt, nac;
    QString afi;               // PacCod / PacAfi, when the file has it
};

// The patient of a file's row, by the file's column names (PacCod or PacAfi is `afi`, PacFch
// `fch`, the others by their own names), every value trimmed; other columns are ignored.
PacienteLeido PacienteDeFila(const QStringList& columnas, const QStringList& valores);

// What a file must give, beyond what may be empty.
struct ExigenciaPaciente {
    bool nombres = false;     // names and paternal surname
    bool nacimiento = false;  // a birth date
};

// Nothing, or the file's column that fails (e.g. "PacNom", "Nidex").
std::optional<QString> RevisarPacienteLeido(const PacienteLeido& p, const QDate& hoy, ExigenciaPaciente exige = {});

// A whole number of a file within [minimo, maximo], checked on the full value before it
// is narrowed to a smaller type: false for text, decimals, or a value out of range.
bool EnteroEnRango(const QString& texto, qint64 minimo, qint64 maximo, qint64* valor = nullptr);

// A birth date of a file ("dd/mm/yyyy" or ISO, time part ignored); invalid when unreadable.
QDate FechaLeidaArchivo(const QString& texto);

} // namespace pluva
