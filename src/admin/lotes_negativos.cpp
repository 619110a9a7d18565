#include "admin/lotes_negativos.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/auditoria.h"
#include "domain/comprobantes.h"
#include "domain/ids.h"
#include "domain/lotes.h"
#include "domain/movimientos.h"
#include "domain/saldos.h"

namespace pluva {

namespace {

// The balance rule over the rows of the query (null quantities count as 0).
#define PLUVA_SUMA_MOV                                                                                                  \
    "Sum(IFNULL(a.MovEnt, 0) + IFNULL(a.MovPos, 0) - IFNULL(a.MovSal, 0) - IFNULL(a.MovNeg, 0))"

// The lot's balance in one source and programme.
int SaldoGrupo(Conexion& db, const LoteNegativo& l) {
    static const QString sql = QStringLiteral("SELECT " PLUVA_SUMA_MOV " FROM TblMovimiento AS a "
                                              "WHERE a.SelId = ?1 AND a.LotId = ?2 AND IFNULL(a.FinId, 0) = ?3 "
                                              "AND IFNULL(a.PrgId, 0) = ?4");
    return static_cast<int>(db.Escalar(sql, {l.selId, l.lotId, l.finId, l.prgId}).toLongLong());
}

// A lot of the supply that holds stock in the source and programme.
struct LoteCompensacion {
    int lotId = 0;
    int saldo = 0;
    QString costo;
};

// The supply's other lots with a positive balance in the source and programme, earliest
// expiry first (then by id, so a run is repeatable).
std::vector<LoteCompensacion> LotesCompensacion(Conexion& db, const LoteNegativo& l) {
    static const QString sql = QStringLiteral(
        "SELECT s.LotId, s.Sdo, b.LotCos FROM "
        "(SELECT a.LotId AS LotId, " PLUVA_SUMA_MOV " AS Sdo FROM TblMovimiento AS a "
        " WHERE a.SelId = ?1 AND IFNULL(a.FinId, 0) = ?2 AND IFNULL(a.PrgId, 0) = ?3 AND a.LotId <> ?4 "
        " GROUP BY a.LotId) AS s "
        "JOIN TblLotes AS b ON b.LotId = s.LotId "
        "WHERE s.Sdo > 0 ORDER BY b.LotVto, s.LotId");
    std::vector<LoteCompensacion> lotes;
    Consulta c = db.Consultar(sql, {l.selId, l.finId, l.prgId, l.lotId});
    while (c.Siguiente()) lotes.push_back({static_cast<int>(c.Entero(0)), static_cast<int>(c.Entero(1)), c.Texto(2)});
    return lotes;
}

// MovVal: the balance times the cost, as the number text the program stores.
QString Valor(int saldo, const QString& costo) { return NumeroATexto(saldo * Val(costo)); }

} // namespace

int ResultadoCorreccion::LotesIncompletos() const {
    return static_cast<int>(std::count_if(lotes.begin(), lotes.end(),
                                          [](const ResultadoLoteNegativo& r) { return r.Pendiente() > 0; }));
}

std::vector<LoteNegativo> BuscarLotesNegativos(Conexion& db) {
    // One pass over the ledger in its own order adding up each lot's rows per source and
    // programme (through an index each row would be a seek, and a grouping in SQL sorts the
    // whole ledger first); then the few negative ones are described.
    struct Clave {
        qint64 sel, lot, fin, prg;
        bool operator==(const Clave&) const = default;
    };
    struct Dispersion {
        std::size_t operator()(const Clave& c) const noexcept {
            std::size_t h = std::hash<qint64>()(c.sel);
            for (qint64 v : {c.lot, c.fin, c.prg}) h = h * 1000003u ^ std::hash<qint64>()(v);
            return h;
        }
    };
    std::unordered_map<Clave, qint64, Dispersion> saldos;
    {
        Consulta c = db.Consultar(QStringLiteral("SELECT a.SelId, a.LotId, a.FinId, a.PrgId, a.MovEnt, a.MovPos, a.MovSal, "
                                                 "a.MovNeg FROM TblMovimiento AS a NOT INDEXED WHERE a.SelId > 0"));
        while (c.Siguiente())
            saldos[{c.Entero(0), c.Entero(1), c.Entero(2), c.Entero(3)}] +=
                c.Entero(4) + c.Entero(5) - c.Entero(6) - c.Entero(7);
    }
    static const QString detalle = QStringLiteral(
        "SELECT s.SelCod, s.SelNom, s.SelFof, s.SelCon, b.LotNro, b.LotVto, b.LotCos, "
        "(SELECT p.PrgSgs FROM TblProgramas AS p WHERE p.PrgId = ?3 AND ?3 > 0) "
        "FROM TblLotes AS b LEFT JOIN TblSeleccion AS s ON s.SelId = ?1 WHERE b.LotId = ?2");
    std::vector<LoteNegativo> lotes;
    for (const auto& [k, saldo] : saldos) {
        if (saldo >= 0) continue;
        Consulta c = db.Consultar(detalle, {k.sel, k.lot, k.prg});
        if (!c.Siguiente()) continue;   // a lot missing from TblLotes takes no part
        LoteNegativo l;
        l.selId = static_cast<int>(k.sel);
        l.lotId = static_cast<int>(k.lot);
        l.finId = static_cast<int>(k.fin);
        l.prgId = static_cast<int>(k.prg);
        l.saldo = static_cast<int>(saldo);
        l.codigo = c.Texto(0);
        l.suministro = c.Texto(1) + QStringLiteral(", ") + c.Texto(2) + QStringLiteral(", ") + c.Texto(3);
        l.numero = c.Texto(4);
        l.vencimiento = c.Texto(5);
        l.costo = c.Texto(6);
        l.programa = c.Texto(7);
        lotes.push_back(l);
    }
    // By supply, then the lot's expiry, lot, source and programme.
    std::sort(lotes.begin(), lotes.end(), [](const LoteNegativo& a, const LoteNegativo& b) {
        return std::tie(a.selId, a.vencimiento, a.lotId, a.finId, a.prgId) <
               std::tie(b.selId, b.vencimiento, b.lotId, b.finId, b.prgId);
    });
    return lotes;
}

ResultadoCorreccion CorregirLotesNegativos(Conexion& db, const std::vector<LoteNegativo>& lotes, const QDate& hoy) {
    ResultadoCorreccion r;
    Transaccion t(db);
    // The rows are dated today and pass the rules of every stock document.
    LanzarSiRechazo(FechaComprobanteRechazada(db, hoy));
    // Id 1 of the positive adjustments is the initial inventory's: a correction never takes it.
    int posId = std::max(CargarUltimoId(db, QStringLiteral("SELECT a.PosId AS Id FROM TblPositivos AS a ORDER BY 1 DESC")), 1);
    int negId = CargarUltimoId(db, QStringLiteral("SELECT a.NegId AS Id FROM TblNegativos AS a ORDER BY 1 DESC"));
    int movId = ObtenerUltimoIdMovimiento(db);
    std::set<int> suministros;
    for (const LoteNegativo& lote : lotes) {
        ResultadoLoteNegativo resultado;
        resultado.lote = lote;
        // The balance again, inside the transaction: a lot another save mended meanwhile is
        // left as it is.
        const int saldo = SaldoGrupo(db, lote);
        if (saldo >= 0) {
            r.lotes.push_back(resultado);
            continue;
        }
        const int ajuste = -saldo;
        resultado.lote.saldo = saldo;
        resultado.levantado = ajuste;
        resultado.posId = ++posId;
        InsertarPositivoPropio(db, posId, QString::number(posId));
        const QString costo = TextoCosto(lote.costo);
        FilaMovimiento positivo;
        positivo.movId = ++movId;
        positivo.mvsId = 28;
        positivo.selId = lote.selId;
        positivo.finId = lote.finId;
        positivo.prgId = lote.prgId;
        positivo.posId = posId;
        positivo.positivo = ajuste;
        positivo.saldo = ObtenerSaldoSuministro(db, lote.selId) + ajuste;
        positivo.costo = costo;
        positivo.valor = Valor(positivo.saldo, costo);
        positivo.lotId = lote.lotId;
        positivo.fecha = hoy;
        positivo.usuId = UsuarioActual;
        InsertarFilaMovimiento(db, positivo);

        int resta = ajuste;
        for (const LoteCompensacion& otro : LotesCompensacion(db, lote)) {
            if (resta <= 0) break;
            const int cantidad = std::min(resta, otro.saldo);
            if (resultado.negId == 0) {
                resultado.negId = ++negId;
                db.Insertar(QStringLiteral("TblNegativos"), {{QStringLiteral("NegId"), negId},
                                                             {QStringLiteral("NegTip"), 1},
                                                             {QStringLiteral("RecId"), 0},
                                                             {QStringLiteral("RepId"), 0},
                                                             {QStringLiteral("ObsId"), 0}});
            }
            const QString costoOtro = TextoCosto(otro.costo);
            FilaMovimiento negativo = positivo;
            negativo.movId = ++movId;
            negativo.mvsId = 44;
            negativo.posId = 0;
            negativo.negId = resultado.negId;
            negativo.positivo = 0;
            negativo.negativo = cantidad;
            negativo.saldo = ObtenerSaldoSuministro(db, lote.selId) - cantidad;
            negativo.costo = costoOtro;
            negativo.valor = Valor(negativo.saldo, costoOtro);
            negativo.lotId = otro.lotId;
            InsertarFilaMovimiento(db, negativo);
            resta -= cantidad;
            resultado.compensado += cantidad;
        }
        suministros.insert(lote.selId);
        r.lotes.push_back(resultado);
    }
    // Lots at 0 close, lots with stock (or still negative elsewhere) stay open.
    for (int selId : suministros) ActualizarEstadoLotesSuministro(db, selId);
    const int corregidos = static_cast<int>(suministros.empty() ? 0
                                                                 : std::count_if(r.lotes.begin(), r.lotes.end(),
                                                                                 [](const ResultadoLoteNegativo& x) {
                                                                                     return x.levantado > 0;
                                                                                 }));
    r.modId = GenerarIdModificacion(db);
    RegistrarModificacion(db, r.modId, kAuditoriaLotesNegativos, QStringLiteral("Modificación"), QString::number(corregidos));
    t.Confirmar();
    return r;
}

} // namespace pluva
