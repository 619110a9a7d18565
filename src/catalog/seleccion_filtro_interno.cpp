/*
 * Runs a built statement and copies a fixed number of fields per row as text. It also writes stage
 * 3 when the current stage is 2; the selection modules call both inside the transaction
 * EnTransaccion opens.
 */
#include "catalog/seleccion_filtro_interno.h"

#include "core/basedatos.h"
#include "domain/restriccion.h"

namespace pluva::seleccion {

std::vector<QStringList> Filas(Conexion& db, const Sentencia& s, int columnas) {
    std::vector<QStringList> filas;
    Consulta q = db.Consultar(s.sql, s.parametros);
    while (q.Siguiente()) {
        QStringList f;
        for (int i = 0; i < columnas; ++i) f << q.Texto(i);
        filas.push_back(f);
    }
    return filas;
}

bool EtapaPrimeraSeleccion(Conexion& db) {
    if (RestriccionActual != 2) return false;
    RegistrarRestriccion(db, 3);
    return true;
}

} // namespace pluva::seleccion
