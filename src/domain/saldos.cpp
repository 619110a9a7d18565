#include "domain/saldos.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/interno.h"
#include "domain/parametros.h"

namespace pluva {

using namespace interno;

namespace {

int Suma(Conexion& db, const QString& sql, const QVariantList& parametros) {
    return static_cast<int>(db.Escalar(sql, parametros).toLongLong());
}

// The kit-ledger sum, null (no rows) kept apart from 0.
QVariant SumaBotiquin(Conexion& db, const QString& donde, const QVariantList& parametros) {
    return db.Escalar(QStringLiteral("SELECT SUM(a.MvbBot) + SUM(a.MvbPos) - SUM(a.MvbSal) - SUM(a.MvbNeg) "
                                     "FROM TblMovimientoBot AS a WHERE ") + donde,
                      parametros);
}

bool NoNuloNiCero(const QVariant& v) { return !v.isNull() && v.isValid() && v.toLongLong() != 0; }

// Closing balance of a monthly report line and the last day of its month.
struct CierreReporte {
    bool existe = false;
    int saldo = 0;
    QDate finMes;
};

CierreReporte UltimoCierre(Conexion& db, int selId, int finId, int prgId) {
    CierreReporte c;
    QString sql;
    QVariantList p;
    if (finId == 2 && prgId > 0) {
        sql = QStringLiteral(
            "SELECT l.IMPSM + l.IMPRM - l.IMPCM + l.IMPAP - l.IMPAN AS Sdo, h.IMPNro AS Mes, g.GesNro AS Ges "
            "FROM TblIMP AS l JOIN TblIMPs AS h ON h.IMPId = l.IMPId JOIN TblGestion AS g ON g.GesId = h.GesId "
            "WHERE l.SelId = ? AND h.PrgId = ? "
            "ORDER BY g.GesNro DESC, h.IMPNro DESC, h.IMPId DESC LIMIT 1");
        p = {selId, prgId};
    } else {
        const QString f = finId == 1 ? QStringLiteral("S") : finId == 2 ? QStringLiteral("P") : QStringLiteral("V");
        sql = QStringLiteral(
                  "SELECT l.IMMSM%1 + l.IMMRM%1 - l.IMMCM%1 + l.IMMAP%1 - l.IMMAN%1 AS Sdo, h.IMMNro AS Mes, g.GesNro AS Ges "
                  "FROM TblIMM AS l JOIN TblIMMs AS h ON h.IMMId = l.IMMId JOIN TblGestion AS g ON g.GesId = h.GesId "
                  "WHERE l.SelId = ? "
                  "ORDER BY g.GesNro DESC, h.IMMNro DESC, h.IMMId DESC LIMIT 1")
                  .arg(f);
        p = {selId};
    }
    Consulta q = db.Consultar(sql, p);
    if (q.Siguiente()) {
        const QDate primero(static_cast<int>(q.Entero(2)), static_cast<int>(q.Entero(1)), 1);
        if (primero.isValid()) {
            c.existe = true;
            c.saldo = static_cast<int>(q.Entero(0));
            c.finMes = primero.addMonths(1).addDays(-1);
        }
    }
    return c;
}

// December closing of a year: source 1 S columns, 3 V columns, 2 the programme's line.
int CierreDiciembre(Conexion& db, int selId, int finId, int prgId, int anio) {
    QVariant v;
    if (finId == 1 || finId == 3) {
        const QString f = finId == 1 ? QStringLiteral("S") : QStringLiteral("V");
        v = db.Escalar(QStringLiteral("SELECT l.IMMSM%1 + l.IMMRM%1 + l.IMMAP%1 - l.IMMCM%1 - l.IMMAN%1 "
                                      "FROM TblIMM AS l JOIN TblIMMs AS h ON h.IMMId = l.IMMId "
                                      "JOIN TblGestion AS g ON g.GesId = h.GesId "
                                      "WHERE l.SelId = ? AND h.IMMNro = 12 AND g.GesNro = ? "
                                      "ORDER BY h.IMMId DESC LIMIT 1")
                           .arg(f),
                       {selId, anio});
    } else if (finId == 2) {
        v = db.Escalar(QStringLiteral("SELECT l.IMPSM + l.IMPRM + l.IMPAP - l.IMPCM - l.IMPAN "
                                      "FROM TblIMP AS l JOIN TblIMPs AS h ON h.IMPId = l.IMPId "
                                      "JOIN TblGestion AS g ON g.GesId = h.GesId "
                                      "WHERE l.SelId = ? AND h.PrgId = ? AND h.IMPNro = 12 AND g.GesNro = ? "
                                      "ORDER BY h.IMPId DESC LIMIT 1"),
                       {selId, prgId, anio});
    }
    return static_cast<int>(v.toLongLong());
}

} // namespace

int ObtenerSaldoSuministro(Conexion& db, int selId) {
    return Suma(db, QStringLiteral("SELECT %1 AS Sdo FROM TblMovimiento AS a WHERE a.SelId = ?").arg(kSumaMov), {selId});
}

int ObtenerSaldoLote(Conexion& db, int selId, int lotId) {
    return Suma(db, QStringLiteral("SELECT %1 AS Sdo FROM TblMovimiento AS a WHERE a.SelId = ? AND a.LotId = ?").arg(kSumaMov),
                {selId, lotId});
}

int ObtenerSaldoBotiquines(Conexion& db, int selId) {
    return Suma(db, QStringLiteral("SELECT %1 AS Sdo FROM TblMovimientoBot AS a WHERE a.SelId = ?").arg(kSumaMvb), {selId});
}

QHash<int, int> ObtenerSaldosSuministros(Conexion& db) {
    QHash<int, int> saldos;
    Consulta q = db.Consultar(
        QStringLiteral("SELECT a.SelId AS Id, %1 AS Sdo FROM TblMovimiento AS a GROUP BY a.SelId").arg(kSumaMov));
    while (q.Siguiente()) saldos.insert(static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1)));
    return saldos;
}

bool TieneSaldoBotiquin(Conexion& db, int bqsId) {
    return NoNuloNiCero(SumaBotiquin(db, QStringLiteral("a.BqsId = ?"), {bqsId}));
}

bool TieneSaldoBotiquinSuministro(Conexion& db, int bqsId, int selId) {
    return NoNuloNiCero(SumaBotiquin(db, QStringLiteral("a.BqsId = ? AND a.SelId = ?"), {bqsId, selId}));
}

bool TieneSaldoPrograma(Conexion& db, int prgId) {
    return NoNuloNiCero(db.Escalar(QStringLiteral("SELECT SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) "
                                                  "FROM TblMovimiento AS a WHERE a.PrgId = ?"),
                                   {prgId}));
}

int CalcularSaldoFuente(Conexion& db, int selId, int finId, int prgId) {
    const CierreReporte cierre = UltimoCierre(db, selId, finId, prgId);
    const QDate desde = cierre.existe ? cierre.finMes : QDate(GestionActual - 1, 12, 31);
    QString sql = QStringLiteral("SELECT %1 AS Sdo FROM TblMovimiento AS a "
                                 "WHERE a.SelId = ? AND a.FinId = ? AND a.MovFch > ?")
                      .arg(kSumaMov);
    QVariantList p{selId, finId, desde};
    if (finId == 2 && prgId > 0) {
        sql += QStringLiteral(" AND a.PrgId = ?");
        p << prgId;
    }
    return cierre.saldo + Suma(db, sql, p);
}

int CalcularSaldoFuenteGestion(Conexion& db, int selId, int finId, int prgId) {
    const int cierre = CierreDiciembre(db, selId, finId, prgId, GestionActual - 1);
    const int movimientos = Suma(db,
                                 QStringLiteral("SELECT %1 AS Sdo FROM TblMovimiento AS a "
                                                "WHERE a.SelId = ? AND a.FinId = ? AND a.PrgId = ? "
                                                "AND a.MovFch >= ? AND a.MovFch < ?")
                                     .arg(kSumaMov),
                                 {selId, finId, prgId, QDate(GestionActual, 1, 1), QDate(GestionActual + 1, 1, 1)});
    return cierre + movimientos;
}

bool ObtenerUltimoSaldoMovimiento(Conexion& db, int selId) {
    Consulta q = db.Consultar(QStringLiteral("SELECT a.MovId AS Mov, a.SelId AS Id, a.MovSdo AS Sdo "
                                             "FROM TblMovimiento AS a WHERE a.SelId = ? ORDER BY 1 DESC LIMIT 1"),
                              {selId});
    if (q.Siguiente()) {
        SaldoUltimoMovimiento = static_cast<int>(q.Entero(2));
        return true;
    }
    SaldoUltimoMovimiento = 0;
    return false;
}

bool ExistenMovimientosBotiquinPosteriores(Conexion& db, int botId) {
    const QVariant ultimo = db.Escalar(QStringLiteral("SELECT MAX(a.MvbId) FROM TblMovimientoBot AS a WHERE a.BotId = ?"), {botId});
    if (ultimo.isNull() || !ultimo.isValid()) return false;
    return db.Escalar(QStringLiteral("SELECT 1 FROM TblMovimientoBot AS a WHERE a.MvbId > ? LIMIT 1"), {ultimo.toLongLong()})
        .isValid();
}

} // namespace pluva
