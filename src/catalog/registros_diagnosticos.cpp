/*
 * Loads, searches, checks and writes diagnoses in TblDiagnosticos. Duplicate codes and names are
 * judged only among active rows of the same source and programme. Each save opens a Transaccion
 * and checks for duplicates inside it, throwing ErrorRegistroDuplicado before any write. Confirmar
 * is reached only after the write and GuardarUltimoRegistro have succeeded.
 */
#include "catalog/registros_diagnosticos.h"

#include "domain/ids.h"

namespace pluva {

namespace {

bool ExisteActivo(Conexion& conexion, const QString& columna, const QString& valor, int fuente, int programa, int excluir) {
    // Only active rows (DiaAct = 1) of the given FinId and PrgId count. Those two values take ?3
    // and ?4, after ExisteTexto's text and excluded id.
    return ExisteTexto(conexion, QStringLiteral("TblDiagnosticos"), QStringLiteral("DiaId"), excluir, columna, valor,
                       QStringLiteral("FinId = ?3 AND PrgId = ?4 AND DiaAct = 1"), {fuente, programa});
}

} // namespace

std::optional<RegistroDiagnostico> CargarDiagnostico(Conexion& conexion, int id) {
    Consulta q = conexion.Consultar(QStringLiteral("SELECT a.DiaId AS Dia, a.DiaCod AS Cod, a.DiaNom AS Nom, a.DiaCos AS Cos, "
                                                   "a.DiaTip AS Tip, a.FinId AS Fin, a.PrgId AS Prg "
                                                   "FROM TblDiagnosticos AS a WHERE a.DiaId = ?1 LIMIT 1"),
                                    {id});
    // An id with no row gives no record.
    if (!q.Siguiente()) return std::nullopt;
    RegistroDiagnostico r;
    r.id = static_cast<int>(q.Entero(0));
    r.codigo = q.Texto(1);
    r.nombre = q.Texto(2);
    r.costo = q.Texto(3);
    // ModificarDiagnostico compares tipo with DiagnosticoOficial to decide what may change.
    r.tipo = static_cast<int>(q.Entero(4));
    r.fuente = static_cast<int>(q.Entero(5));
    r.programa = static_cast<int>(q.Entero(6));
    return r;
}

QStringList BuscarDiagnosticosSimilares(Conexion& conexion, bool porCodigo, const QString& codigo, const QString& nombre,
                                        int fuente, int programa) {
    QString condicion;
    QVariantList p{fuente, programa};
    if (porCodigo) {
        // A code starting with "0" lists nothing, as with person numbers.
        if (codigo.startsWith(QLatin1Char('0'))) return {};
        condicion = QStringLiteral("a.DiaCod LIKE ?3 ESCAPE '\\'");
        p << PatronPrefijo(codigo);
    } else {
        // By name, the search uses the code's first character and the typed name, both as
        // prefixes. For example, code "A01" and name "FIE" bind ?3 = "A%" and ?4 = "FIE%".
        condicion = QStringLiteral("a.DiaCod LIKE ?3 ESCAPE '\\' AND a.DiaNom LIKE ?4 ESCAPE '\\'");
        p << PatronPrefijo(PrimerCaracter(codigo)) << PatronPrefijo(nombre);
    }
    // Each row is one text: name, code, source name with programme abbreviation, and cost. ifnull
    // keeps a NULL column from turning the whole concatenation NULL. At most MaximoSimilares rows
    // come back, lowest DiaId first.
    Consulta q = conexion.Consultar(
        QStringLiteral("SELECT ifnull(a.DiaNom, '') || ', ' || ifnull(a.DiaCod, '') || ', ' || ifnull(b.FinNom, '') || ' ' || "
                       "ifnull(c.PrgSgs, '') || ', ' || ifnull(a.DiaCos, '') "
                       "FROM TblDiagnosticos AS a, TblFinanciamiento AS b, TblProgramas AS c "
                       "WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId AND a.FinId = ?1 AND a.PrgId = ?2 AND ") +
            condicion + QStringLiteral(" ORDER BY a.DiaId LIMIT ") + QString::number(MaximoSimilares),
        p);
    QStringList filas;
    while (q.Siguiente()) filas << q.Texto(0);
    return filas;
}

bool ExisteCodigoDiagnostico(Conexion& conexion, const QString& codigo, int fuente, int programa, int excluir) {
    return ExisteActivo(conexion, QStringLiteral("DiaCod"), codigo, fuente, programa, excluir);
}

bool ExisteNombreDiagnostico(Conexion& conexion, const QString& nombre, int fuente, int programa, int excluir) {
    return ExisteActivo(conexion, QStringLiteral("DiaNom"), nombre, fuente, programa, excluir);
}

int GuardarDiagnostico(Conexion& conexion, const RegistroDiagnostico& r) {
    Transaccion t(conexion);
    // The check runs inside the transaction, so a record written meanwhile is still caught before
    // the insert.
    if (ExisteCodigoDiagnostico(conexion, r.codigo, r.fuente, r.programa)) throw ErrorRegistroDuplicado(Duplicado::Codigo);
    if (ExisteNombreDiagnostico(conexion, r.nombre, r.fuente, r.programa)) throw ErrorRegistroDuplicado(Duplicado::Nombre);
    // The next id is the highest DiaId in the whole table plus one, whatever the source or
    // programme, or 1 for an empty table.
    const int id = SiguienteId(conexion, QStringLiteral("SELECT a.DiaId AS Id FROM TblDiagnosticos AS a ORDER BY 1 DESC LIMIT 1"));
    // New rows are written active (DiaAct 1), so later duplicate checks see them; DiaCla 0 and
    // DiaTip 1 are fixed values.
    conexion.Insertar(QStringLiteral("TblDiagnosticos"), {{QStringLiteral("DiaId"), id},
                                                          {QStringLiteral("DiaCod"), r.codigo},
                                                          {QStringLiteral("DiaNom"), r.nombre},
                                                          {QStringLiteral("DiaCos"), r.costo},
                                                          {QStringLiteral("DiaCla"), 0},
                                                          {QStringLiteral("DiaTip"), 1},
                                                          {QStringLiteral("FinId"), r.fuente},
                                                          {QStringLiteral("PrgId"), r.programa},
                                                          {QStringLiteral("DiaAct"), 1}});
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
    return id;
}

void ModificarDiagnostico(Conexion& conexion, const RegistroDiagnostico& r, const RegistroDiagnostico& cargado, int fuente,
                          int programa) {
    Transaccion t(conexion);
    // An official diagnosis keeps its code and name: only its cost is written, and no duplicate
    // test runs.
    const bool oficial = cargado.tipo == DiagnosticoOficial;
    if (!oficial) {
        // Each text is tested only when it changed, and the record's own id is excluded, so saving
        // it unchanged never causes a refusal.
        if (r.codigo != cargado.codigo && ExisteCodigoDiagnostico(conexion, r.codigo, fuente, programa, r.id))
            throw ErrorRegistroDuplicado(Duplicado::Codigo);
        if (r.nombre != cargado.nombre && ExisteNombreDiagnostico(conexion, r.nombre, fuente, programa, r.id))
            throw ErrorRegistroDuplicado(Duplicado::Nombre);
        conexion.Ejecutar(QStringLiteral("UPDATE TblDiagnosticos SET DiaCod = ?1, DiaNom = ?2, DiaCos = ?3 WHERE DiaId = ?4"),
                          {r.codigo, r.nombre, r.costo, r.id});
    } else {
        conexion.Ejecutar(QStringLiteral("UPDATE TblDiagnosticos SET DiaCos = ?1 WHERE DiaId = ?2"), {r.costo, r.id});
    }
    // No changed row means the DiaId no longer exists; throwing here leaves Confirmar unreached.
    if (conexion.Cambios() == 0) throw ErrorBaseDatos(QStringLiteral("El registro a modificar ya no existe."));
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
}

} // namespace pluva
