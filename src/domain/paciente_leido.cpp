/*
 * Checks a patient read from a file against the patient register's limits. PacienteDeFila matches
 * the file's column names, ignoring case, onto the fields and trims each value.
 * RevisarPacienteLeido then runs the field checks in a fixed order and returns only the first
 * column that fails. EnteroEnRango and FechaLeidaArchivo are the number and date readers it shares
 * with the prescription checks.
 */
#include "domain/paciente_leido.h"

#include <limits>
#include <utility>

#include "core/fechas.h"

namespace pluva {

namespace {

// The lengths of the register's boxes; free texts of the register are bounded alike.
constexpr int LargoNombre = 45;
constexpr int LargoDocumento = 15;
constexpr int LargoCodigo = 20;
constexpr int LargoTexto = 255;

// An empty name passes only when it is not required. Otherwise it may hold up to 45 letters of any
// script, spaces, apostrophes, hyphens and dots: "O'Neil-Díaz" passes and "Ana2" fails.
bool NombreValido(const QString& t, bool exigido) {
    if (t.isEmpty()) return !exigido;
    if (t.size() > LargoNombre) return false;
    for (const QChar c : t)
        if (!c.isLetter() && c != QLatin1Char(' ') && c != QLatin1Char('\'') && c != QLatin1Char('-') &&
            c != QLatin1Char('.'))
            return false;
    return true;
}

// Empty text counts as all digits, so an empty PacIde passes.
bool SoloDigitos(const QString& t) {
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Empty text passes. Control characters such as tab or newline, and invisible format characters,
// are refused at any length.
bool TextoValido(const QString& t, int largo) {
    if (t.size() > largo) return false;
    for (const QChar c : t)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
    return true;
}

// Empty passes; anything else must be a whole number within the range of int.
bool EnteroValido(const QString& t) {
    return t.isEmpty() ||
           EnteroEnRango(t, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

} // namespace

bool EnteroEnRango(const QString& texto, qint64 minimo, qint64 maximo, qint64* valor) {
    const QString t = texto.trimmed();
    // The longest qint64 text, "-9223372036854775808", has 20 characters, so any longer text
    // cannot be a valid value.
    if (t.isEmpty() || t.size() > 20) return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // A sign is allowed only in the first position, so "1.5", "1e3" and "--1" fail. A digit
        // string too large for 64 bits still fails at toLongLong.
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            return false;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // The range is checked on the 64-bit value, so "4294967297" fails against int bounds instead
    // of being narrowed into range.
    if (!ok || v < minimo || v > maximo) return false;
    if (valor) *valor = v;
    return true;
}

QDate FechaLeidaArchivo(const QString& texto) {
    const QString t = texto.trimmed();
    // ISO is tried before dd/mm/yyyy text.
    QDate d = IsoAFecha(t);
    if (!d.isValid()) d = TextoAFecha(t);
    return d;
}

PacienteLeido PacienteDeFila(const QStringList& columnas, const QStringList& valores) {
    PacienteLeido p;
    const std::pair<const char*, QString PacienteLeido::*> campos[] = {
        {"PacNom", &PacienteLeido::nom},     {"PacApe", &PacienteLeido::ape},   {"PacApm", &PacienteLeido::apm},
        {"PacSex", &PacienteLeido::sex},     {"PacIde", &PacienteLeido::ide},   {"PacExp", &PacienteLeido::exp},
        {"PacDom", &PacienteLeido::dom},     {"PacOtr", &PacienteLeido::otr},   {"PacCom", &PacienteLeido::com},
        {"CodMuOr", &PacienteLeido::codMuOr}, {"CodEsOr", &PacienteLeido::codEsOr}, {"PacFch", &PacienteLeido::fch},
        {"Nidex", &PacienteLeido::nidex},    {"CodEnt", &PacienteLeido::codEnt}, {"PacNac", &PacienteLeido::nac},
        {"PacCod", &PacienteLeido::afi},     {"PacAfi", &PacienteLeido::afi}};
    // Names and values pair by position, so anything past the shorter list is ignored. PacCod and
    // PacAfi both fill `afi`, and when a row has both, the later column wins.
    for (int i = 0; i < columnas.size() && i < valores.size(); ++i)
        for (const auto& [nombre, campo] : campos)
            if (columnas[i].compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) p.*campo = valores[i].trimmed();
    return p;
}

std::optional<QString> RevisarPacienteLeido(const PacienteLeido& p, const QDate& hoy, ExigenciaPaciente exige) {
    if (!NombreValido(p.nom, exige.nombres)) return QStringLiteral("PacNom");
    if (!NombreValido(p.ape, exige.nombres)) return QStringLiteral("PacApe");
    if (!NombreValido(p.apm, false)) return QStringLiteral("PacApm");
    // Only uppercase "M" or "F" passes; "m" fails.
    if (!p.sex.isEmpty() && p.sex != QLatin1String("M") && p.sex != QLatin1String("F")) return QStringLiteral("PacSex");
    if (p.ide.size() > LargoDocumento || !SoloDigitos(p.ide)) return QStringLiteral("PacIde");
    if (p.exp.size() > LargoCodigo || !TextoValido(p.exp, LargoCodigo)) return QStringLiteral("PacExp");
    // A birth date may be missing unless it is required. When given, it must lie from 1900-01-01
    // up to `hoy`, both included.
    if (p.fch.isEmpty()) {
        if (exige.nacimiento) return QStringLiteral("PacFch");
    } else {
        const QDate d = FechaLeidaArchivo(p.fch);
        if (!d.isValid() || d < QDate(1900, 1, 1) || d > hoy) return QStringLiteral("PacFch");
    }
    if (!TextoValido(p.dom, LargoTexto)) return QStringLiteral("PacDom");
    // PacOtr is limited to the 20-character code length, not 255.
    if (!TextoValido(p.otr, LargoCodigo)) return QStringLiteral("PacOtr");
    if (!TextoValido(p.com, LargoTexto)) return QStringLiteral("PacCom");
    if (!TextoValido(p.codMuOr, LargoCodigo)) return QStringLiteral("CodMuOr");
    if (!TextoValido(p.codEsOr, LargoCodigo)) return QStringLiteral("CodEsOr");
    if (!TextoValido(p.afi, LargoCodigo)) return QStringLiteral("PacCod");
    if (!EnteroValido(p.nidex)) return QStringLiteral("Nidex");
    if (!EnteroValido(p.codEnt)) return QStringLiteral("CodEnt");
    if (!EnteroValido(p.nac)) return QStringLiteral("PacNac");
    return std::nullopt;
}

} // namespace pluva
