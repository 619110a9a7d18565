/*
 * Lists and deletes recorded stock documents and medicine-kit distributions.
 * ListarDocumentosEliminables reads the newest ledger rows, keeps one entry per document and looks
 * up each one's number. EliminarDocumento takes one of those entries and, inside a single
 * transaction, checks it again: it must still be the newest ledger document, its month's reports
 * must not exist, and removing it must not leave any lot short. Only then does it delete the
 * document's rows table by table, recompute the lots' active flags and write the audit row. The
 * distribution lists and deletions work the same way on the kit tables, keyed by BotId or DisId.
 */
#include "domain/eliminaciones.h"

#include <QSet>

#include "core/basedatos.h"
#include "domain/auditoria.h"
#include "domain/fechas_reglas.h"
#include "domain/ids.h"
#include "domain/saldos.h"
#include "domain/saldos_botiquin.h"

namespace pluva {

namespace {

// Only the first ten characters are parsed as an ISO date, so a stored value with a time after the
// date still reads. Any other text gives an invalid QDate.
QDate LeerFecha(const QString& texto) { return QDate::fromString(texto.left(10), Qt::ISODate); }

struct Clase {
    const char* columna;
    const char* auditoria;
};

// The first id above 0 decides the kind, tested in the order entry, positive, output, negative. A
// document with every id at 0 falls through to the negative kind, and Id() then returns 0.
Clase ClaseDe(const DocumentoEliminable& d) {
    if (d.entId > 0) return {"EntId", "Entradas"};
    if (d.posId > 0) return {"PosId", "Ajustes Positivos"};
    if (d.salId > 0) return {"SalId", "Salidas (Recetario/Recibo)"};
    return {"NegId", "Ajustes Negativos"};
}

// All four ids must match, so a document of another kind that happens to share the same number is
// never taken for this one.
bool MismoDocumento(const DocumentoEliminable& a, int ent, int pos, int sal, int neg) {
    return a.entId == ent && a.posId == pos && a.salId == sal && a.negId == neg;
}

// Returns "0" when the header row is missing or its value is null. The list still shows the
// document in that case.
QString NumeroDocumento(Conexion& db, const DocumentoEliminable& d) {
    QVariant v;
    if (d.entId > 0) v = db.Escalar(QStringLiteral("SELECT a.EntDoc FROM TblEntradas AS a WHERE a.EntId > 0 AND a.EntId = ?1"), {d.entId});
    else if (d.posId > 0)
        v = db.Escalar(QStringLiteral("SELECT a.PosDoc FROM TblPositivos AS a WHERE a.PosId > 1 AND a.PosId = ?1"), {d.posId});
    else if (d.salId > 0)
        v = db.Escalar(QStringLiteral("SELECT a.SalDoc FROM TblSalidas AS a WHERE a.SalId > 0 AND a.SalId = ?1"), {d.salId});
    else
        v = db.Escalar(QStringLiteral("SELECT a.NegId FROM TblNegativos AS a WHERE a.NegId > 0 AND a.NegId = ?1"), {d.negId});
    return v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("0");
}

// A distribution of the lists below: id, source, programme, kit, representative, date.
DistribucionEliminable LeerDistribucion(const Consulta& q) {
    return {static_cast<int>(q.Entero(0)), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4), LeerFecha(q.Texto(5))};
}

// The refusal thrown when the chosen document is no longer the newest one in the ledger.
Rechazo Intermedio() {
    return Rechazo(QStringLiteral("No se puede eliminar movimientos intermendios."), TipoRechazo::Advertencia,
                   QStringLiteral("VfxEli"));
}

} // namespace

// Returns 0 when no id is above 0. EliminarDocumento refuses that case with a system error.
int DocumentoEliminable::Id() const { return entId > 0 ? entId : posId > 0 ? posId : salId > 0 ? salId : negId; }

QString DocumentoEliminable::NombreAuditoria() const { return QString::fromUtf8(ClaseDe(*this).auditoria); }

std::vector<DocumentoEliminable> ListarDocumentosEliminables(Conexion& db) {
    std::vector<DocumentoEliminable> documentos;
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT a.EntId, a.PosId, a.SalId, a.NegId, a.MovFch, b.MvsNom, b.MvsCla, b.MvsTip, b.MvsSgs, c.FinNom || ' ' || d.PrgSgs "
        "FROM TblMovimiento AS a, TblMovimientos AS b, TblFinanciamiento AS c, TblProgramas AS d "
        "WHERE a.MvsId = b.MvsId AND a.FinId = c.FinId AND a.PrgId = d.PrgId AND a.MvsId <> 20 AND a.MvsId <> 33 "
        "ORDER BY a.MovId DESC LIMIT 100"));
    // One document spans several ledger rows. The rows arrive newest first, so the first row seen
    // for a key supplies the date and movement shown, and later rows of the same document are
    // skipped. Because LIMIT counts rows, not documents, the list can hold fewer than 100
    // documents.
    QSet<QString> vistos;
    while (q.Siguiente()) {
        DocumentoEliminable d;
        d.entId = static_cast<int>(q.Entero(0));
        d.posId = static_cast<int>(q.Entero(1));
        d.salId = static_cast<int>(q.Entero(2));
        d.negId = static_cast<int>(q.Entero(3));
        const QString clave = QStringLiteral("%1/%2/%3/%4").arg(d.entId).arg(d.posId).arg(d.salId).arg(d.negId);
        if (vistos.contains(clave)) continue;
        vistos.insert(clave);
        d.fecha = LeerFecha(q.Texto(4));
        d.movimiento = q.Texto(5);
        d.subMovimiento = q.Texto(6);
        d.tipoMovimiento = q.Texto(7);
        d.siglas = q.Texto(8);
        d.fuente = q.Texto(9);
        documentos.push_back(d);
    }
    // Numbers are looked up once per document, only after the list query has been read to its end.
    for (DocumentoEliminable& d : documentos) d.numero = NumeroDocumento(db, d);
    return documentos;
}

// Only the month is used, and ExisteImm and ExisteFopo look in the current period only. The IMM is
// tested first, so when both reports exist the IMM message is the one returned.
Veredicto VerificarMesEliminacion(Conexion& db, const QDate& fecha) {
    const int mes = fecha.month();
    if (ExisteImm(db, mes))
        return Rechazo(QStringLiteral("Antes de eliminar el movimiento debe eliminar el (IMM) de ") + NombreMes(mes) +
                           QStringLiteral("."),
                       TipoRechazo::Advertencia, QStringLiteral("VfxEli"));
    if (ExisteFopo(db, mes))
        return Rechazo(QStringLiteral("Antes de eliminar el movimiento debe eliminar el (REPES) de ") + NombreMes(mes) +
                           QStringLiteral("."),
                       TipoRechazo::Advertencia, QStringLiteral("VfxEli"));
    return std::nullopt;
}

int EliminarDocumento(Conexion& db, const DocumentoEliminable& d, const std::function<void(int)>& etapa) {
    const auto pasar = [&etapa](int n) {
        if (etapa) etapa(n);
    };
    const QString columna = QString::fromLatin1(ClaseDe(d).columna);
    const int id = d.Id();
    // The checks below run inside the transaction. A document or report saved by another process
    // after the list was read therefore causes a refusal here, rather than being deleted along
    // with this one.
    if (id <= 0) throw Rechazo::ErrorSistema();
    Transaccion t(db);

    // Still the newest document of the ledger (nothing recorded since the list was read).
    {
        // The same MvsId exclusions as the list, so the row compared here is the one the list
        // would show first.
        Consulta q = db.Consultar(QStringLiteral("SELECT a.EntId, a.PosId, a.SalId, a.NegId, a.MovFch FROM TblMovimiento AS a "
                                                 "WHERE a.MvsId <> 20 AND a.MvsId <> 33 ORDER BY a.MovId DESC LIMIT 1"));
        if (!q.Siguiente() || !MismoDocumento(d, static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1)),
                                              static_cast<int>(q.Entero(2)), static_cast<int>(q.Entero(3))))
            throw Intermedio();
        LanzarSiRechazo(VerificarMesEliminacion(db, LeerFecha(q.Texto(4))));
    }

    // The lots the document moved, and what it added to each.
    struct Lote {
        int selId, lotId, aporte;
    };
    std::vector<Lote> lotes;
    {
        // For each supply and lot, this is the net amount the document contributed: entries plus
        // positive adjustments minus outputs minus negatives. The column name comes from ClaseDe's
        // fixed names, never from input.
        Consulta q = db.Consultar(QStringLiteral("SELECT a.SelId, a.LotId, SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - "
                                                 "SUM(a.MovNeg) FROM TblMovimiento AS a WHERE a.%1 = ?1 GROUP BY a.SelId, a.LotId")
                                      .arg(columna),
                                  {id});
        while (q.Siguiente())
            lotes.push_back({static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1)), static_cast<int>(q.Entero(2))});
    }
    // Only entries and positive adjustments add stock, so only their removal can push a lot down.
    // Example: lot balance 30, document contributed 20, so resto is 10; if kits hold 15 of that
    // lot, the deletion is refused.
    if (d.entId > 0 || d.posId > 0) {
        for (const Lote& l : lotes) {
            const int resto = ObtenerSaldoLote(db, l.selId, l.lotId) - l.aporte;
            const int botiquines = ObtenerSaldoBotiquinesLote(db, l.selId, l.lotId);
            if (resto < 0 || resto < botiquines) {
                const QString numero = db.Escalar(QStringLiteral("SELECT a.LotNro FROM TblLotes AS a WHERE a.LotId = ?1"), {l.lotId}).toString();
                throw Rechazo(QStringLiteral("No se puede eliminar el movimiento: el lote (") + numero +
                                  QStringLiteral(") quedaría con saldo negativo o menor a lo distribuido a los botiquines."),
                              TipoRechazo::Advertencia, QStringLiteral("VfxEli"));
            }
        }
    }

    const int modId = GenerarIdModificacion(db);
    // The four kinds' blocks, in this order, each with the tables that hold its rows; only
    // the document's own acts.
    const struct {
        const char* columna;
        std::vector<const char*> tablas;
        EtapaEliminacion etapa;
    } bloques[] = {
        {"EntId", {"TblMovimiento", "TblEntradas"}, EtapaEntradas},
        {"PosId", {"TblMovimiento", "TblPositivos"}, EtapaPositivos},
        {"SalId", {"TblMovimiento", "TblMovimientoBot", "TblRelSalPre", "TblRelSalDia", "TblSalidas"}, EtapaSalidas},
        {"NegId", {"TblMovimiento", "TblMovimientoBot", "TblNegativos"}, EtapaNegativos}};
    // Every block reports its stage, even the blocks that delete nothing, so the progress display
    // always counts from 1 to 4. Within a block, ledger rows are deleted before the header, in the
    // listed order.
    for (const auto& b : bloques) {
        if (columna == QLatin1String(b.columna))
            for (const char* tabla : b.tablas)
                db.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(QLatin1String(tabla), columna), {id});
        pasar(b.etapa);
    }
    // A lot of the document is active while its balance is not 0 (none once no row names it).
    for (const Lote& l : lotes)
        db.Ejecutar(QStringLiteral("UPDATE TblLotes SET LotAct = CASE WHEN COALESCE((SELECT SUM(b.MovEnt) + SUM(b.MovPos) - "
                                   "SUM(b.MovSal) - SUM(b.MovNeg) FROM TblMovimiento AS b WHERE b.LotId = ?1), 0) <> 0 "
                                   "THEN 1 ELSE 0 END WHERE LotId = ?1"),
                    {l.lotId});
    pasar(EtapaLotes);
    RegistrarModificacion(db, modId, d.NombreAuditoria(), QStringLiteral("Eliminación"), QString::number(id));
    GuardarUltimoRegistro(db);
    // The last stage is reported only after the commit. A throw at any earlier point leaves the
    // transaction unconfirmed, and no later stage is reported.
    t.Confirmar();
    pasar(EtapaRegistro);
    return modId;
}

std::vector<DistribucionEliminable> ListarDistribucionesVariables(Conexion& db) {
    std::vector<DistribucionEliminable> filas;
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT DISTINCT a.BotId, c.FinNom, d.PrgSgs, e.BqsNom, f.RepNom || ' ' || f.RepApe || ' ' || f.RepApm, b.MvbFch "
        "FROM TblBotiquin AS a, TblMovimientoBot AS b, TblFinanciamiento AS c, TblProgramas AS d, TblBotiquines AS e, "
        "TblRepresentantes AS f WHERE a.BotId = b.BotId AND a.BotId > 0 AND b.FinId = c.FinId AND b.PrgId = d.PrgId "
        "AND a.BqsId = e.BqsId AND a.RepId = f.RepId ORDER BY a.BotId DESC"));
    // DISTINCT works on all six columns, so one distribution can yield several rows. After the
    // fiftieth row, reading continues only while the BotId stays the same. Example: rows 50 and 51
    // with BotId 80 are both kept, and a row with BotId 79 then stops the loop.
    while (q.Siguiente()) {
        // Fifty rows, and those tied with the fiftieth on the distribution.
        if (filas.size() >= 50 && filas.back().id != static_cast<int>(q.Entero(0))) break;
        filas.push_back(LeerDistribucion(q));
    }
    return filas;
}

std::vector<DistribucionEliminable> ListarDistribucionesFijas(Conexion& db) {
    std::vector<DistribucionEliminable> filas;
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT a.DisId, b.FinNom, c.PrgSgs, d.BqsNom, e.RepNom || ' ' || e.RepApe || ' ' || e.RepApm, a.DisFch "
        "FROM TblDistribuciones AS a, TblFinanciamiento AS b, TblProgramas AS c, TblBotiquines AS d, TblRepresentantes AS e "
        "WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId AND a.BqsId = d.BqsId AND a.RepId = e.RepId ORDER BY a.DisId DESC"));
    while (q.Siguiente()) filas.push_back(LeerDistribucion(q));
    return filas;
}

int EliminarDistribucionVariable(Conexion& db, int botId) {
    Transaccion t(db);
    // This check and the check for later kit movements run inside the transaction, so a
    // distribution deleted or extended after the list was read is refused.
    if (!db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblBotiquin AS a WHERE a.BotId = ?1"), {botId}).toInt())
        throw Rechazo(QStringLiteral("La distribución interna (saldo variable) Nº: ") + QString::number(botId) +
                          QStringLiteral(" ya fue eliminada."),
                      TipoRechazo::Advertencia, QStringLiteral("VfxEli"));
    if (ExistenMovimientosBotiquinPosteriores(db, botId))
        throw Rechazo(QStringLiteral("No puede eliminar la distribución por que ya tiene movimientos posteriores registrados."),
                      TipoRechazo::Error, QStringLiteral("VfxEli"));
    // The kit-ledger rows are deleted before their header row. The audit id is generated only once
    // both deletions have succeeded.
    db.Ejecutar(QStringLiteral("DELETE FROM TblMovimientoBot WHERE BotId = ?1"), {botId});
    db.Ejecutar(QStringLiteral("DELETE FROM TblBotiquin WHERE BotId = ?1"), {botId});
    const int modId = GenerarIdModificacion(db);
    RegistrarModificacion(db, modId, QStringLiteral("Distribución (Saldo Variable)"), QStringLiteral("Eliminación"),
                          QString::number(botId));
    t.Confirmar();
    return modId;
}

// There are no checks and no audit row here. Lines and header are deleted together or not at all.
void EliminarDistribucionFija(Conexion& db, int disId) {
    Transaccion t(db);
    db.Ejecutar(QStringLiteral("DELETE FROM TblDistribucion WHERE DisId = ?1"), {disId});
    db.Ejecutar(QStringLiteral("DELETE FROM TblDistribuciones WHERE DisId = ?1"), {disId});
    t.Confirmar();
}

} // namespace pluva
