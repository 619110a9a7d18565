/*
 * Opens and checks the pending-prescriptions database in the program folder, and deletes one
 * prescription's rows from it. Both opening overloads end in the one that takes a bound: it builds
 * an ArchivoIntercambio with that limit, checks the tables and then the text encoding, and turns
 * any failure into nullptr with a reason. BorrarFilasPrescripcion works on either connection
 * layout, choosing the schema prefix from EsquemaPrescripciones.
 */
#include "schema/prescripciones.h"

#include "core/basedatos.h"
#include "core/rutas.h"
#include "schema/archivos_intercambio.h"

namespace pluva {

std::unique_ptr<ArchivoIntercambio> AbrirArchivoPrescripciones(QString* porque) {
    // Uses the default LimitesArchivo bound, so the two overloads differ only in that one value.
    return AbrirArchivoPrescripciones(porque, LimitesArchivo{}.largoValor);
}

std::unique_ptr<ArchivoIntercambio> AbrirArchivoPrescripciones(QString* porque, int largoValor) {
    const QString ruta = RutaPrograma(ArchivoPrescripcion);
    try {
        LimitesArchivo limites;
        limites.largoValor = largoValor;
        auto archivo = std::make_unique<ArchivoIntercambio>(ruta, limites);
        if (auto falta = archivo->VerificarEstructura(TipoArchivo::Prescripcion, TipoActualizacion::Ninguna, false)) {
            if (porque) *porque = *falta;
            return nullptr;
        }
        // The dispensing save attaches it to the facility's database, which only takes a
        // file of its own text encoding.
        if (archivo->Db().Escalar(QStringLiteral("PRAGMA encoding")).toString() != QLatin1String("UTF-8")) {
            if (porque) *porque = QStringLiteral("El archivo no está codificado en UTF-8.");
            return nullptr;
        }
        return archivo;
    } catch (const std::exception&) {
        if (porque) *porque = QStringLiteral("No se pudo leer el archivo de prescripciones.");
        return nullptr;
    }
}

int BorrarFilasPrescripcion(Conexion& db, int recId, EsquemaPrescripciones esquema) {
    const QString prefijo = esquema == EsquemaPrescripciones::Adjunto ? QStringLiteral("pre.") : QStringLiteral("main.");
    for (const char* tabla : {"TblPrestaciones", "TblSuministros", "TblReceta"})
        db.Ejecutar(QStringLiteral("DELETE FROM %1%2 WHERE RecId = ?").arg(prefijo, QLatin1String(tabla)), {recId});
    // Read right after the last DELETE, the one on TblReceta, which is why the result counts
    // header rows and not services or supplies.
    return db.Cambios();
}

} // namespace pluva
