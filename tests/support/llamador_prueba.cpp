/*
 * Each Cargar method flattens the chosen item into text fields and hands them to Anotar. Anotar
 * joins them with '|', appends the line to recibidos, then runs alRecibir. A service with modo
 * "A", id 7, code S7, name SERVICIO 7 and cost 0 is recorded as "Prestacion|A|7|S7|SERVICIO 7|0".
 */
#include "support/llamador_prueba.h"

namespace pluva::prueba {

void LlamadorPrueba::Anotar(const QStringList& campos) {
    // Recorded before alRecibir runs, so a hook that reopens the picker already sees this
    // hand-back.
    recibidos << campos.join(QLatin1Char('|'));
    if (alRecibir) alRecibir();
}

void LlamadorPrueba::CargarSuministro(const SuministroElegido& s) {
    Anotar({QStringLiteral("Suministro"), s.modo, QString::number(s.id), s.codigo, s.descripcion, s.nombre, s.forma,
            s.concentracion, s.costo});
}

void LlamadorPrueba::CargarPrestacion(const PrestacionElegida& p) {
    Anotar({QStringLiteral("Prestacion"), p.modo, QString::number(p.id), p.codigo, p.nombre, p.costo});
}

void LlamadorPrueba::CargarDiagnostico(const PrestacionElegida& d) {
    Anotar({QStringLiteral("Diagnostico"), d.modo, QString::number(d.id), d.codigo, d.nombre, d.costo});
}

void LlamadorPrueba::CargarPaciente(const PacienteElegido& p) {
    // An invalid birth date leaves an empty field; a valid one is written as dd/MM/yyyy.
    Anotar({QStringLiteral("Paciente"), p.modo, QString::number(p.id), p.texto, p.sexo,
            p.nacimiento.isValid() ? p.nacimiento.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            p.codigoAfiliacion, p.codigoOtroRegistro, QString::number(p.completo)});
}

void LlamadorPrueba::Parte(const QString& metodo, const ParteElegida& p) {
    Anotar({metodo, p.modo, QString::number(p.id), p.texto, QString::number(p.completo)});
}

} // namespace pluva::prueba
