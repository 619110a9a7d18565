/*
 * Runs the three data corrections the configuration window offers: a supply's rows moved to
 * another supply, a duplicate patient's outflows merged into the official one, and a programme's
 * rows moved to another programme. Each correction opens a transaction, re-checks its picks inside
 * it with the matching Revisar function, rewrites rows table by table from fixed lists,
 * inactivates the old record, writes one audit row under a fresh ModId and only then confirms. The
 * table lists are file-level constants, so the checks and the rewrites go over the same tables.
 */
#include "admin/transferencias.h"

#include "core/basedatos.h"
#include "domain/auditoria.h"
#include "domain/costos.h"
#include "domain/catalogo_dominio.h"
#include "domain/ids.h"
#include "domain/saldos.h"

namespace pluva {

namespace {

// The tables whose rows name a supply and follow it to the destination.
const char* const kTablasSuministro[] = {"TblMovimiento", "TblMovimientoBot", "TblIMM", "TblIMP", "TblCPT", "TblCPP"};

// The tables whose rows name a programme and follow it; `fuente`: only the rows of source 2.
struct TablaPrograma {
    const char* tabla;
    // When true, the rewrite adds AND FinId = 2, so only that source's rows move and rows of other
    // sources keep the origin programme.
    bool fuente;
};
// Seven tables; RevisarMovimientoPrograma checks all of them on the destination without the FinId
// filter.
const TablaPrograma kTablasPrograma[] = {
    {"TblCPPs", false},         {"TblIMPs", false},    {"TblDiagnosticos", true},   {"TblMovimiento", true},
    {"TblMovimientoBot", true}, {"TblSalidas", true},  {"TblDistribuciones", true},
};

// The names are joined straight into SQL, and they come only from the constant arrays above.
QString Tabla(const char* tabla) { return QString::fromLatin1(tabla); }

// The query returns a value only when a row exists, so isValid tells a matching row from none.
bool TieneFilas(Conexion& db, const char* tabla, const QString& columna, int id) {
    return db.Escalar(QStringLiteral("SELECT 1 FROM ") + Tabla(tabla) + QStringLiteral(" WHERE ") + columna +
                          QStringLiteral(" = ?1 LIMIT 1"),
                      {id})
        .isValid();
}

// Ids of 0 or below are refused without a query; otherwise the supply must still be active in
// TblSeleccion.
bool SuministroSeleccionado(Conexion& db, int selId) {
    return selId > 0 &&
           db.Escalar(QStringLiteral("SELECT 1 FROM TblSeleccion AS a WHERE a.SelId = ?1 AND a.SelAct = 1"), {selId}).isValid();
}

bool PacienteActivo(Conexion& db, int pacId) {
    return pacId > 0 &&
           db.Escalar(QStringLiteral("SELECT 1 FROM TblPacientes AS a WHERE a.PacId = ?1 AND a.PacAct = 1"), {pacId}).isValid();
}

bool ProgramaActivo(Conexion& db, int prgId) {
    return prgId > 0 &&
           db.Escalar(QStringLiteral("SELECT 1 FROM TblProgramas AS a WHERE a.PrgId = ?1 AND a.PrgAct = 1"), {prgId}).isValid();
}

// TextoPar(3, "a", 7) gives "(3) a (7)", the text stored in the audit row.
QString TextoPar(int a, const char* union_, int b) {
    return QLatin1Char('(') + QString::number(a) + QStringLiteral(") ") + QString::fromLatin1(union_) + QStringLiteral(" (") +
           QString::number(b) + QLatin1Char(')');
}

Rechazo SuministroRetirado() {
    return Rechazo(QStringLiteral("El suministro seleccionado ya no está en la lista de selección."), TipoRechazo::Error);
}

}  // namespace

// "A/B c" becomes "A_B_c"; letters beyond ASCII such as "Ñ" count as letters and stay. An empty
// acronym becomes "_" so the name part is never empty.
QString SiglaParaArchivo(const QString& sigla) {
    QString r;
    for (const QChar c : sigla) r += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return r.isEmpty() ? QStringLiteral("_") : r;
}

Veredicto RevisarDestinoTransferencia(Conexion& db, int origen, int destino) {
    if (destino == origen)
        return Rechazo(QStringLiteral("Este suministro ya fue seleccionado."), TipoRechazo::Advertencia,
                       QStringLiteral("CmdSumNue"));
    // Stops at the first table holding rows of the destination.
    for (const char* tabla : kTablasSuministro)
        if (TieneFilas(db, tabla, QStringLiteral("SelId"), destino))
            return Rechazo(QStringLiteral("Este suministro ya tiene movimientos registrados.\n\nNOTA:\n"
                                          "El suministros que seleccione como CORRECTO no debe tener movimienos registrados."),
                           TipoRechazo::Advertencia, QStringLiteral("CmdSumNue"));
    return std::nullopt;
}

int TransferirMovimientos(Conexion& db, int origen, int destino) {
    Transaccion t(db);
    // Re-checked inside the transaction, since the picks were made earlier in the window.
    if (!SuministroSeleccionado(db, origen) || !SuministroSeleccionado(db, destino)) throw SuministroRetirado();
    LanzarSiRechazo(RevisarDestinoTransferencia(db, origen, destino));
    // Read before the rows move; a NULL cost becomes "0".
    const QString costo =
        db.Escalar(QStringLiteral("SELECT COALESCE(a.SelCos, '0') FROM TblSeleccion AS a WHERE a.SelId = ?1"), {origen}).toString();
    for (const char* tabla : kTablasSuministro)
        db.Ejecutar(QStringLiteral("UPDATE ") + Tabla(tabla) + QStringLiteral(" SET SelId = ?2 WHERE SelId = ?1"), {origen, destino});
    GuardarCostoSuministro(db, origen, QStringLiteral("0"));
    // A cost that is blank after trimming is stored as "0"; any other text is stored as read,
    // untrimmed.
    GuardarCostoSuministro(db, destino, costo.trimmed().isEmpty() ? QStringLiteral("0") : costo);
    GuardarEstadoSuministro(db, origen, 0);
    // The audit id is drawn after the rewrites but inside the same transaction, so a failure drops
    // both.
    const int modId = GenerarIdModificacion(db);
    RegistrarModificacion(db, modId, QStringLiteral("Transferir Mov. de Suministros"), TextoPar(origen, "a", destino),
                          QString::number(origen));
    t.Confirmar();
    return modId;
}

Veredicto RevisarDuplicado(int oficial, int duplicado) {
    if (duplicado == oficial)
        return Rechazo(QStringLiteral("Este paciente ya fue seleccionado."), TipoRechazo::Advertencia,
                       QStringLiteral("CmdPacDup"));
    return std::nullopt;
}

int AgruparPacientes(Conexion& db, int oficial, int duplicado) {
    Transaccion t(db);
    // The id comparison needs no query and runs before the activity checks.
    LanzarSiRechazo(RevisarDuplicado(oficial, duplicado));
    if (!PacienteActivo(db, oficial) || !PacienteActivo(db, duplicado))
        throw Rechazo(QStringLiteral("El paciente seleccionado ya no está registrado como activo."), TipoRechazo::Error);
    // Only TblSalidas rows change owner; the duplicate's own row stays, inactivated by the next
    // statement.
    db.Ejecutar(QStringLiteral("UPDATE TblSalidas SET PacId = ?1 WHERE PacId = ?2"), {oficial, duplicado});
    db.Ejecutar(QStringLiteral("UPDATE TblPacientes SET PacAct = 0 WHERE PacId = ?1"), {duplicado});
    const int modId = GenerarIdModificacion(db);
    RegistrarModificacion(db, modId, QStringLiteral("Agrupar Pacientes"), TextoPar(oficial, "en", duplicado),
                          QString::number(oficial));
    t.Confirmar();
    return modId;
}

Veredicto RevisarMovimientoPrograma(Conexion& db, const ProgramaElegido& origen, const ProgramaElegido& destino) {
    // Equal ids or equal acronyms both count as the same programme.
    if (origen.id == destino.id || origen.sigla == destino.sigla)
        return Rechazo(QStringLiteral("El programa de salud de ORIGEN no puede ser igual al programa de salud de DESTINO."),
                       TipoRechazo::Advertencia, QStringLiteral("CboPro"));
    // The note depends on the origin id: above 100 it points to the selection menu, otherwise to
    // the modifications menu.
    if (!TieneSaldoPrograma(db, origen.id))
        return Rechazo(QStringLiteral("El programa de salud (") + origen.sigla +
                           QStringLiteral(") no tiene información que pueda ser movida.\n\nNOTA:\n") +
                           (origen.id > 100 ? QStringLiteral("Si  desea quitar este programa de salud debe ir a: "
                                                             "Selección > Programas de Salud.")
                                            : QStringLiteral("Si  desea inactivar este programa de salud debe ir a: "
                                                             "Administración > Modificaciones  > Programas de Salud.")),
                       TipoRechazo::Error);
    // Once a balance or a row is found, the || stops any further table query.
    bool nombrado = TieneSaldoPrograma(db, destino.id);
    for (const TablaPrograma& tp : kTablasPrograma)
        nombrado = nombrado || TieneFilas(db, tp.tabla, QStringLiteral("PrgId"), destino.id);
    if (nombrado)
        return Rechazo(QStringLiteral("El programa de salud (") + destino.sigla +
                           QStringLiteral(") ya tiene información.\n\nNOTA:\nSi  desea mover información a este programa de "
                                          "salud debe realizarlo mediante el uso de Ajustes Positivos y Negativos."),
                       TipoRechazo::Error);
    return std::nullopt;
}

int MoverPrograma(Conexion& db, const ProgramaElegido& origen, const ProgramaElegido& destino) {
    Transaccion t(db);
    // Both programmes must still be active, checked inside the transaction before any rewrite.
    if (!ProgramaActivo(db, origen.id) || !ProgramaActivo(db, destino.id))
        throw Rechazo(QStringLiteral("El programa de salud seleccionado ya no está activo."), TipoRechazo::Error);
    LanzarSiRechazo(RevisarMovimientoPrograma(db, origen, destino));
    for (const TablaPrograma& tp : kTablasPrograma)
        db.Ejecutar(QStringLiteral("UPDATE ") + Tabla(tp.tabla) + QStringLiteral(" SET PrgId = ?2 WHERE PrgId = ?1") +
                        (tp.fuente ? QStringLiteral(" AND FinId = 2") : QString()),
                    {origen.id, destino.id});
    const int modId = GenerarIdModificacion(db);
    RegistrarModificacion(db, modId, QStringLiteral("Mover Programa de Salud"),
                          QLatin1Char('(') + origen.sigla + QStringLiteral(") a (") + destino.sigla + QLatin1Char(')'),
                          QString::number(origen.id));
    // Unlike the supply transfer, the origin is inactivated after the audit row is written, still
    // before the commit.
    GuardarEstadoPrograma(db, origen.id, 0);
    t.Confirmar();
    return modId;
}

} // namespace pluva
