#include "upper_reports/consultas_interno.h"

#include "core/basedatos.h"

namespace pluva {

std::vector<SuministroReporte> LeerSuministros(Conexion& db, const QString& sql) {
    std::vector<SuministroReporte> r;
    auto q = db.Consultar(sql);
    while (q.Siguiente())
        r.push_back({static_cast<int>(q.Entero(0)), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4),
                     static_cast<int>(q.Entero(5))});
    return r;
}

std::unordered_map<qint64, Movimientos> LeerMovimientos(Conexion& db, const QString& sql, const QVariantList& parametros) {
    std::unordered_map<qint64, Movimientos> m;
    auto q = db.Consultar(sql, parametros);
    while (q.Siguiente())
        m[ClaveDoble(static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1)))] = {q.Real(2), q.Real(3), q.Real(4),
                                                                                     q.Real(5)};
    return m;
}

} // namespace pluva
