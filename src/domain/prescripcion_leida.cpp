/*
 * Checks each part of a pending prescription read from a file: the prescription row, an attention
 * count, a prescribed quantity and the patient. Each check returns the first failing column with
 * the reason shown to the user, or nothing. All of them rely on EnteroEnRango and
 * FechaLeidaArchivo, and the patient check ends with RevisarPacienteLeido, requiring names and a
 * birth date.
 */
#include "domain/prescripcion_leida.h"

#include <climits>

#include "core/filtros.h"

namespace pluva {

namespace {

std::optional<FallaPrescripcion> Falla(const char* columna, const QString& razon) {
    return FallaPrescripcion{QLatin1String(columna), razon};
}

// Any whole number that fits in 64 bits passes, which keeps non-numeric text apart from numbers
// that are merely out of range.
bool EsEntero(const QString& texto) { return EnteroEnRango(texto, LLONG_MIN, LLONG_MAX); }

} // namespace

std::optional<FallaPrescripcion> RevisarRecetaLeida(const RecetaLeida& r) {
    const QString noNumerico = QStringLiteral("Tipo o fuente no numérico.");
    if (!EsEntero(r.tip)) return Falla("RecTip", noNumerico);
    if (!EsEntero(r.fin)) return Falla("FinId", noNumerico);
    // Out of range is an unknown kind or source, judged on the whole value.
    if (!EnteroEnRango(r.tip, 1, 4)) return Falla("RecTip", QStringLiteral("Tipo de recetario/recibo desconocido."));
    qint64 fuente = 0;
    if (!EnteroEnRango(r.fin, 1, 3, &fuente)) return Falla("FinId", QStringLiteral("Fuente de reposición desconocida."));
    const bool sinPrograma = r.prgSgs.isEmpty() || r.prgSgs == QLatin1String("0");
    // A programme must be named exactly when the source is 2. Source 1 with an acronym is refused,
    // and so is source 2 with an empty value or "0".
    if (sinPrograma == (fuente == 2)) return Falla("PrgSgs", QStringLiteral("Programa no válido para la fuente."));
    if (r.nro.isEmpty() || r.nro.size() > 20 || !TextoComoTecleado(r.nro, FiltrarNumeros))
        return Falla("RecNro", QStringLiteral("Número de documento no válido."));
    const QString fechas = QStringLiteral("Fechas de atención o alta no válidas.");
    if (!FechaLeidaArchivo(r.ate).isValid()) return Falla("RecAte", fechas);
    if (!FechaLeidaArchivo(r.alt).isValid()) return Falla("RecAlt", fechas);
    return std::nullopt;
}

std::optional<FallaPrescripcion> RevisarPrestacionLeida(const QString& numero) {
    if (!EnteroEnRango(numero, 1, 999)) return Falla("PreNro", QStringLiteral("Número de atenciones no válido."));
    return std::nullopt;
}

std::optional<FallaPrescripcion> RevisarSuministroLeido(const QString& recetado) {
    if (!EnteroEnRango(recetado, 0, 999999)) return Falla("SumRec", QStringLiteral("Cantidad recetada no válida."));
    return std::nullopt;
}

std::optional<FallaPrescripcion> RevisarPacientePrescrito(const PacienteLeido& p, const QDate& hoy) {
    // The date is checked before the general patient check, so an unreadable birth date gets its
    // own reason.
    if (!FechaLeidaArchivo(p.fch).isValid()) return Falla("PacFch", QStringLiteral("Fecha de nacimiento no válida."));
    const QString sinNombre = QStringLiteral("Paciente sin nombre.");
    if (p.nom.isEmpty()) return Falla("PacNom", sinNombre);
    if (p.ape.isEmpty()) return Falla("PacApe", sinNombre);
    // Here PacExp must be a whole number from 0 to INT_MAX, which is stricter than the register's
    // text check.
    if (!p.exp.isEmpty() && !EnteroEnRango(p.exp, 0, INT_MAX)) return Falla("PacExp", QStringLiteral("Departamento no válido."));
    // Names and a birth date are required here; the failing column is also written into the
    // reason.
    if (auto columna = RevisarPacienteLeido(p, hoy, {true, true}))
        return FallaPrescripcion{*columna, QStringLiteral("Datos del paciente no válidos (%1).").arg(*columna)};
    return std::nullopt;
}

FallaPrescripcion PrescripcionSinPaciente() {
    return {QStringLiteral("RecId"), QStringLiteral("La prescripción no tiene paciente.")};
}

} // namespace pluva
