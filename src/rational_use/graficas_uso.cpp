/*
 * Counts, for one funding source and programme, how many active services or diagnoses exist and
 * how many of them appear on at least one outflow document, then builds the rows of a use graph
 * from those counts. FilasGraficaUso first adds the row of source 1 (services) or source 3
 * (diagnoses) with programme 0. It then adds one row per active programme of the matching PrgTip,
 * and each of those rows is counted under source 2 with that programme's id. Each row makes its
 * own count queries on the shared connection.
 */
#include "rational_use/graficas_uso.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/conteos.h"

namespace pluva {

int ContarServiciosUtilizados(Conexion& db, int finId, int prgId) {
    // Only the selected services count as used, so "not used" never goes below 0.
    return db.Escalar(QStringLiteral("SELECT COUNT(DISTINCT a.PreId) FROM TblPrestacion AS a WHERE a.FinId = ? "
                                     "AND a.PrgId = ? AND a.PreAct = 1 "
                                     "AND EXISTS (SELECT 1 FROM TblRelSalPre AS b WHERE b.PreId = a.PreId)"),
                      {finId, prgId})
        .toInt();
}

// This is the diagnoses version of the services count, over TblDiagnosticos and TblRelSalDia. The
// EXISTS clause keeps only active diagnoses of this source and programme that are linked to some
// document, and COUNT(DISTINCT) counts each one once however many documents use it.
int ContarDiagnosticosUtilizados(Conexion& db, int finId, int prgId) {
    return db.Escalar(QStringLiteral("SELECT COUNT(DISTINCT a.DiaId) FROM TblDiagnosticos AS a WHERE a.FinId = ? "
                                     "AND a.PrgId = ? AND a.DiaAct = 1 "
                                     "AND EXISTS (SELECT 1 FROM TblRelSalDia AS b WHERE b.DiaId = a.DiaId)"),
                      {finId, prgId})
        .toInt();
}

std::vector<FilaUso> FilasGraficaUso(Conexion& db, bool servicios) {
    std::vector<FilaUso> r;
    const QString prefijo = servicios ? QStringLiteral("Servicios ") : QString::fromUtf8("Diagnósticos ");
    auto fila = [&](const QString& etiqueta, int fin, int prg) {
        FilaUso f;
        f.etiqueta = etiqueta;
        f.seleccionados = servicios ? ContarPrestaciones(db, false, fin, prg) : ContarDiagnosticos(db, false, fin, prg);
        f.utilizados = servicios ? ContarServiciosUtilizados(db, fin, prg) : ContarDiagnosticosUtilizados(db, fin, prg);
        f.noUtilizados = f.seleccionados - f.utilizados;
        r.push_back(f);
    };
    const int primera = servicios ? 1 : 3;
    fila(prefijo + (servicios ? NombreFuente1 : NombreFuente3), primera, 0);
    Consulta q = db.Consultar(QStringLiteral("SELECT a.PrgId AS Cod, a.PrgSgs AS Sgs FROM TblProgramas AS a "
                                             "WHERE a.PrgId > 0 AND a.PrgAct = 1 AND a.PrgTip = ? ORDER BY a.PrgId"),
                              {servicios ? 3 : 2});
    // The programme list is read out in full before any row is built, so the per-row count queries
    // never run while q is still being stepped.
    std::vector<std::pair<int, QString>> programas;
    while (q.Siguiente()) programas.emplace_back(static_cast<int>(q.Entero(0)), q.Texto(1));
    for (const auto& [id, sigla] : programas)
        fila(prefijo + NombreFuente2 + QStringLiteral(" (") + sigla + QStringLiteral(")"), 2, id);
    return r;
}

} // namespace pluva
