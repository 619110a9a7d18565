#pragma once
// The transactions report (RT): its 37 income and expenditure concepts, which the window
// offers for a type and source, and the statement each concept is composed of.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/condiciones.h"

namespace pluva {

// The concepts offered for a type ("INGRESOS", "EGRESOS") and the source's position in its
// combo (0-2 the sources 1-3, 3 "TODOS"; -1 none chosen: no income concept).
QStringList ConceptosTransaccion(const QString& tipo, int posicionFuente);

// What "&Generar" captured.
struct CriteriosRt {
    QString tipo;                 // "INGRESOS" or "EGRESOS"
    int posicionFuente = -1;      // 0-2 the sources 1-3, 3 "TODOS"
    int prgId = 0;                // source 2: the programme, 0 "TODOS"
    int dsrId = -1, psrId = -1;   // -1 "TODOS" (income only)
    QString concepto;
    QDate desde, hasta;
};

// 8 columns: id, date, concept, kind, source, programme, document number, amount ("0.00").
inline constexpr int kColumnasRt = 8;
// The statement of the concept; nothing for a concept that is not one of its type.
std::optional<Sentencia> ConsultaTransacciones(const CriteriosRt& c);

} // namespace pluva
