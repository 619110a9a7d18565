#pragma once
// Search conditions of the selection lists (used by the selection data modules only),
// built with core's Condiciones.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "catalog/seleccion.h"
#include "core/basedatos.h"
#include "core/condiciones.h"
#include "core/contexto.h"
#include "domain/ids.h"
#include "domain/restriccion.h"

namespace pluva::seleccion {

// The condition builder and the statement live in core (other features search too).
using ::pluva::Agregar;
using ::pluva::Condiciones;
using ::pluva::Sentencia;

// The rows of a statement, fields 0 … columnas-1 as text (a missing value as "").
std::vector<QStringList> Filas(Conexion& db, const Sentencia& s, int columnas);

// Runs `cambio` in one transaction, stamping the last use when it wrote something. The
// stage held in memory follows the database: a change that rolls back leaves
// RestriccionActual as it was.
template <class Trabajo>
CambioSeleccion EnTransaccion(Conexion& db, Trabajo cambio) {
    return ConEtapaRestaurada([&] {
        Transaccion t(db);
        CambioSeleccion r = cambio();
        if (r.Escrito()) GuardarUltimoRegistro(db);
        t.Confirmar();
        return r;
    });
}

// At stage 2 writes stage 3 (the first selection); true when it did.
bool EtapaPrimeraSeleccion(Conexion& db);

} // namespace pluva::seleccion
