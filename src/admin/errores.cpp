#include "admin/errores.h"

#include "core/basedatos.h"
#include "core/carga.h"
#include "core/contexto.h"
#include "domain/establecimiento.h"
#include "domain/ids.h"

namespace pluva {

QStringList ListarErroresSimilares(Conexion& db, const QString& texto) {
    QStringList filas;
    auto c = db.Consultar(QStringLiteral("SELECT a.ErrNom FROM TblErrores AS a "
                                         "WHERE a.ErrNom LIKE '%' || ?1 || '%' ESCAPE '\\' "
                                         "ORDER BY a.ErrNom LIMIT 50"),
                          {EscaparLike(texto)});
    while (c.Siguiente()) filas << c.Texto(0);
    return filas;
}

QString TextoVentanaError(const QString& ventana, const QString& establecimiento, const QString& usuario) {
    return QStringLiteral("Ventana: (") + ventana + QStringLiteral("), PI: (") + establecimiento +
           QStringLiteral("), Usuario: (") + usuario + QStringLiteral(")");
}

QString TextoSistemaError(const QString& version) { return QStringLiteral("PLUVA-(") + version + QStringLiteral(")"); }

int GuardarError(Conexion& db, const QString& ventana, const QString& texto, const QString& tipo, const QDate& fecha) {
    Transaccion t(db);
    // Facility, user and version as they stand now.
    CargarEstablecimiento(db);
    CargarDispensadorUsuario(db);
    CargarVersionSistema(db);
    const int id = CargarUltimoId(db, QStringLiteral("SELECT a.ErrId AS Id FROM TblErrores AS a ORDER BY 1 DESC LIMIT 1")) + 1;
    db.Insertar(QStringLiteral("TblErrores"),
                {{QStringLiteral("ErrId"), id},
                 {QStringLiteral("ErrVen"), TextoVentanaError(ventana, CodigoEstablecimiento, NombreDispensadorUsuario)},
                 {QStringLiteral("ErrNom"), texto.trimmed().left(kLargoReporteError)},
                 {QStringLiteral("ErrTip"), tipo},
                 {QStringLiteral("ErrSis"), TextoSistemaError(VersionSistema)},
                 {QStringLiteral("ErrFch"), fecha}});
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return id;
}

} // namespace pluva
