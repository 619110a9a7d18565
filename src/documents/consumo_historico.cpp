/*
 * Reads one supply's twelve monthly consumptions from the quarterly orders and derives the chart's
 * step. A first query finds the newest saved quarter. Its index, anio*4 + (quarter-1), anchors a
 * window of four quarters. A second query reads every order line of the supply, newest report
 * first, and drops each one into a slot counted back from that anchor. The largest value then
 * decides whether the chart is drawn and at what step.
 */
#include "documents/consumo_historico.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "core/basedatos.h"

namespace pluva {

ConsumoHistorico LeerConsumoHistorico(Conexion& db, int selId, int finId, int prgId) {
    ConsumoHistorico r;
    // Source 2 with a programme reads the per-programme tables TblCPPs and TblCPP; every other
    // case reads TblCPTs and TblCPT.
    const bool programa = finId == 2 && prgId != 0;
    // The newest saved quarter (year and quarter) of the reports read.
    QString cabecera = QStringLiteral("SELECT g.GesNro, a.CPTNro FROM TblCPTs AS a, TblGestion AS g WHERE a.GesId = g.GesId ");
    QVariantList parametros;
    if (programa) {
        cabecera = QStringLiteral("SELECT g.GesNro, a.CPPNro FROM TblCPPs AS a, TblGestion AS g "
                                  "WHERE a.GesId = g.GesId AND a.PrgId = ? ");
        parametros << prgId;
    }
    int anio = 0, trimestre = 0;
    {
        Consulta q = db.Consultar(cabecera + QStringLiteral("ORDER BY 1 DESC, 2 DESC LIMIT 1"), parametros);
        // With no saved order at all, all twelve values and the maximum stay at 0.
        if (!q.Siguiente()) return r;
        anio = static_cast<int>(q.Entero(0));
        trimestre = static_cast<int>(q.Entero(1));
    }
    // A quarter outside 1 to 4 could not be placed in the window, so the result stays empty.
    if (trimestre < 1 || trimestre > 4) return r;
    const int ultimoIndice = anio * 4 + (trimestre - 1);

    QString sql;
    QVariantList valores;
    if (programa) {
        sql = QStringLiteral("SELECT g.GesNro, a.CPPNro, b.CPPCP1, b.CPPCP2, b.CPPCP3 FROM TblCPPs AS a, TblCPP AS b, "
                             "TblGestion AS g WHERE a.CPPId = b.CPPId AND a.GesId = g.GesId AND a.PrgId = ? AND b.SelId = ? "
                             "ORDER BY a.CPPId DESC");
        valores = {prgId, selId};
    } else {
        const char* columnas = "b.CPTCS1 + b.CPTCP1 + b.CPTCV1, b.CPTCS2 + b.CPTCP2 + b.CPTCV2, b.CPTCS3 + b.CPTCP3 + b.CPTCV3";
        if (finId == 1) columnas = "b.CPTCS1, b.CPTCS2, b.CPTCS3";
        else if (finId == 2) columnas = "b.CPTCP1, b.CPTCP2, b.CPTCP3";
        else if (finId == 3) columnas = "b.CPTCV1, b.CPTCV2, b.CPTCV3";
        sql = QStringLiteral("SELECT g.GesNro, a.CPTNro, %1 FROM TblCPTs AS a, TblCPT AS b, TblGestion AS g "
                             "WHERE a.CPTId = b.CPTId AND a.GesId = g.GesId AND b.SelId = ? ORDER BY a.CPTId DESC")
                  .arg(QLatin1String(columnas));
        valores = {selId};
    }
    std::array<bool, 4> lleno{};
    Consulta q = db.Consultar(sql, valores);
    while (q.Siguiente()) {
        // Example: a newest quarter of year 10, quarter 2 gives index 41; a report of year 10,
        // quarter 1 gives 40, so atras is 1 and its months land in values 4 to 6.
        const int indice = static_cast<int>(q.Entero(0)) * 4 + static_cast<int>(q.Entero(1)) - 1;
        const int atras = ultimoIndice - indice;  // 0: the newest quarter … 3: the fourth newest
        if (atras < 0 || atras > 3 || lleno[static_cast<std::size_t>(atras)]) continue;
        lleno[static_cast<std::size_t>(atras)] = true;  // the newest report of that quarter counts
        // The quarter's third month (cell 4) is its newest, so it takes the first of the three
        // slots.
        const std::size_t base = static_cast<std::size_t>(atras) * 3;
        r.valores[base] = static_cast<int>(q.Entero(4));
        r.valores[base + 1] = static_cast<int>(q.Entero(3));
        r.valores[base + 2] = static_cast<int>(q.Entero(2));
    }
    for (int v : r.valores) r.maximo = std::max(r.maximo, v);
    return r;
}

// std::nearbyint in the default rounding mode rounds halves to even: a maximum of 25 gives 2, and
// 35 gives 4.
int PasoConsumoHistorico(int maximo) { return static_cast<int>(std::nearbyint(maximo / 10.0)); }

} // namespace pluva
