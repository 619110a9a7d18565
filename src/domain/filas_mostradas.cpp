/*
 * Runs a statement and collects each row as a list of texts, passing every field through
 * FechaMostrada so dates read as screens show them.
 */
#include "domain/filas_mostradas.h"

#include "core/basedatos.h"
#include "core/fechas.h"

namespace pluva {

FilasLista LeerFilas(Conexion& db, const Sentencia& s, int columnas) {
    FilasLista filas;
    Consulta q = db.Consultar(s.sql, s.parametros);
    while (q.Siguiente()) {
        QStringList fila;
        for (int i = 0; i < columnas; ++i) fila << FechaMostrada(q.Texto(i));
        filas.push_back(fila);
    }
    return filas;
}

} // namespace pluva
