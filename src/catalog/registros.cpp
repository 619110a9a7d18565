/*
 * Holds the query pieces the register dialogs share: LIKE prefix patterns, the similar-persons
 * condition, reading a loaded identity, when to test a unique text again, the next id, and a
 * case-blind existence test.
 */
#include "catalog/registros.h"

#include "domain/ids.h"
#include "core/contexto.h"

namespace pluva {

QString PatronPrefijo(const QString& texto) { return EscaparLike(texto) + QLatin1Char('%'); }

QString PrimerCaracter(const QString& texto) { return texto.left(1); }

bool CondicionSimilares(CampoSimilar campo, const QString& prefijo, const QString& nombres, const QString& paterno,
                        const QString& materno, const QString& documento, CondicionSimilar& condicion) {
    // %1 takes the column suffix and %2 the parameter number. agregar appends the pattern before
    // reading the list size, so parameters are numbered ?1, ?2, ?3 in the order added. For Paterno
    // with prefix Pac this gives a.PacNom LIKE ?1 … AND a.PacApe LIKE ?2 ….
    const QString columna = QStringLiteral("a.") + prefijo + QStringLiteral("%1 LIKE ?%2 ESCAPE '\\'");
    QStringList partes;
    QVariantList& p = condicion.parametros;
    p.clear();
    auto agregar = [&](const char* sufijo, const QString& patron) {
        p << PatronPrefijo(patron);
        partes << columna.arg(QLatin1String(sufijo)).arg(p.size());
    };
    switch (campo) {
    case CampoSimilar::Nombres: agregar("Nom", nombres); break;
    case CampoSimilar::Paterno:
        agregar("Nom", PrimerCaracter(nombres));
        agregar("Ape", paterno);
        break;
    case CampoSimilar::Materno:
        agregar("Nom", PrimerCaracter(nombres));
        agregar("Ape", PrimerCaracter(paterno));
        agregar("Apm", materno);
        break;
    case CampoSimilar::Documento:
        // A number starting with "0" (the value for none) searches nothing, and the caller gets
        // false.
        if (documento.startsWith(QLatin1Char('0'))) return false;
        agregar("Ide", documento);
        break;
    }
    condicion.sql = partes.join(QStringLiteral(" AND "));
    return true;
}

QString LeerIdentidad(const Consulta& q, IdentidadRegistro& r) {
    r.id = static_cast<int>(q.Entero(0));
    r.nombres = q.Texto(1);
    r.paterno = q.Texto(2);
    r.materno = q.Texto(3);
    r.documento = q.Texto(4);
    return q.Texto(5);
}

// Suppose a modified record was loaded with 123. Saving 123 tests nothing, saving 456 is tested,
// and 0 is never tested.
bool DebeProbarDuplicado(const QString& valor, const QString* cargado) {
    if (valor == QLatin1String("0")) return false;
    return cargado == nullptr || valor != *cargado;
}

int SiguienteId(Conexion& conexion, const QString& sql, const QVariantList& parametros) {
    return CargarUltimoId(conexion, sql, parametros) + 1;
}

bool ExisteTexto(Conexion& conexion, const QString& tabla, const QString& columnaId, int excluir,
                 const QString& columna, const QString& valor, const QString& extra, const QVariantList& parametrosExtra) {
    // The three names are spliced into the SQL text rather than bound, so anything that is not an
    // identifier is refused with a database error.
    if (!EsIdentificador(tabla) || !EsIdentificador(columna) || !EsIdentificador(columnaId))
        throw ErrorBaseDatos(QStringLiteral("Nombre no válido en la prueba de duplicados."));
    // Texts are compared as the screens' database always did: letter case aside.
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE upper(%2) = upper(?1) AND %3 <> ?2").arg(tabla, columna, columnaId);
    if (!extra.isEmpty()) sql += QStringLiteral(" AND ") + extra;
    // valor and excluir take ?1 and ?2, so the extra condition's parameters start at ?3. Any
    // matching row makes the scalar valid.
    QVariantList p{valor, excluir};
    p << parametrosExtra;
    return conexion.Escalar(sql + QStringLiteral(" LIMIT 1"), p).isValid();
}

} // namespace pluva
