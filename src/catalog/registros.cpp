#include "catalog/registros.h"

#include "domain/ids.h"
#include "core/contexto.h"

namespace pluva {

QString PatronPrefijo(const QString& texto) { return EscaparLike(texto) + QLatin1Char('%'); }

QString PrimerCaracter(const QString& texto) { return texto.left(1); }

int SiguienteId(Conexion& conexion, const QString& sql, const QVariantList& parametros) {
    CargarUltimoId(conexion, sql, parametros);
    return UltimoId + 1;
}

bool ExisteTexto(Conexion& conexion, const QString& tabla, const QString& columnaId, int excluir,
                 const QString& columna, const QString& valor, const QString& extra, const QVariantList& parametrosExtra) {
    if (!EsIdentificador(tabla) || !EsIdentificador(columna) || !EsIdentificador(columnaId))
        throw ErrorBaseDatos(QStringLiteral("Nombre no válido en la prueba de duplicados."));
    // Texts are compared as the screens' database always did: letter case aside.
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE upper(%2) = upper(?1) AND %3 <> ?2").arg(tabla, columna, columnaId);
    if (!extra.isEmpty()) sql += QStringLiteral(" AND ") + extra;
    QVariantList p{valor, excluir};
    p << parametrosExtra;
    return conexion.Escalar(sql + QStringLiteral(" LIMIT 1"), p).isValid();
}

} // namespace pluva
