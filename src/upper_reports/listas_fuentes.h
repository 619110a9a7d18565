#pragma once
// The saved reports of the period year as the per-source views pick them: every saved IMM
// or CPT once for source 1, source 3 or all sources (the label and the source written in
// each row), or every saved per-programme part (one row per programme and month or quarter).
// Reads only: these lists delete nothing.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/condiciones.h"
#include "upper_reports/visor.h"

namespace pluva {

enum class ReporteFuente { Imf, Cpf };

// "IMM-F", "CPT-F".
QString SiglaReporteFuente(ReporteFuente tipo);
// The list's search columns (the first is chosen at load): "Mes" / "Trimestre", and
// "Programa" in the programme list.
QStringList ColumnasListaFuente(ReporteFuente tipo, FuenteVista fuente);
QStringList TitulosListaFuente(ReporteFuente tipo);
std::vector<int> AnchosListaFuente(ReporteFuente tipo);
// The label of column "F. / Reposición" in a source list (the programme list shows PrgSgs).
QString EtiquetaFuente(FuenteVista fuente, const QString& nombreFuente1, const QString& nombreFuente3);
// At most 50 rows of year `anio`: source lists newest first, the programme list by number
// descending, then programme. Columns: id, number, text, label, (levels,) year, source, programme.
Sentencia ConsultaListaFuente(ReporteFuente tipo, FuenteVista fuente, int anio, const QString& etiqueta,
                              const BusquedaLista* busqueda);
int ColumnasConsultaListaFuente(ReporteFuente tipo);

QString MensajeListaFuenteVacia(ReporteFuente tipo);
QString MensajeBusquedaFuenteVacia(ReporteFuente tipo);

} // namespace pluva
