#include "domain/lotes.h"

#include <algorithm>
#include <map>

#include "core/basedatos.h"
#include "core/saldos_enteros.h"
#include "domain/interno.h"
#include "domain/saldos.h"
#include "domain/saldos_vivos.h"

namespace pluva {

using namespace interno;

int GuardarLote(Conexion& db, int selId, const QString& numero, const QString& generico, const QString& nacional,
                const QDate& vencimiento, const QString& costo) {
    // One physical lot, one row: the cost is compared by its value ("9.5" = "9.50") and
    // stored in the canonical text every writer uses.
    const double valor = ValorNumero(costo);
    // "+l.LotAct": the lot is found through its number and expiry (IdxLotesNro), never
    // through the active lots of a whole month.
    const QVariant encontrado = db.Escalar(
        QStringLiteral("SELECT l.LotId AS Lot FROM TblLotes AS l "
                       "WHERE l.LotNro = ? AND l.LotVto = ? AND +l.LotAct = 1 AND Val(l.LotCos) = ? "
                       "AND EXISTS (SELECT 1 FROM TblMovimiento AS m WHERE m.SelId = ? AND m.LotId = l.LotId) "
                       "ORDER BY l.LotId LIMIT 1"),
        {numero, vencimiento, valor, selId});
    if (encontrado.isValid()) return static_cast<int>(encontrado.toLongLong());

    const int nuevo = static_cast<int>(
        db.Escalar(QStringLiteral("SELECT a.LotId AS Id FROM TblLotes AS a ORDER BY 1 DESC LIMIT 1")).toLongLong()) + 1;
    // One text for every new lot: prepared once per connection.
    db.Ejecutar(QStringLiteral("INSERT INTO TblLotes (LotId, LotNro, LotGen, LotNac, LotVto, LotCos, LotAct) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1)"),
                {nuevo, numero, generico == QStringLiteral("SI") ? 1 : 0, nacional == QStringLiteral("SI") ? 1 : 0,
                 vencimiento, NumeroATexto(valor)});
    return nuevo;
}

int GuardarLote(Conexion& db, int selId, const QString& numero, const QString& generico, const QString& nacional,
                const QString& vencimiento, const QString& costo) {
    const QDate fecha = QDate::fromString(vencimiento, QStringLiteral("dd/MM/yyyy"));
    if (!fecha.isValid()) throw ErrorBaseDatos(QStringLiteral("Fecha de vencimiento no válida: ") + vencimiento);
    return GuardarLote(db, selId, numero, generico, nacional, fecha, costo);
}

void InactivarLote(Conexion& db, int lotId) {
    db.Ejecutar(QStringLiteral("UPDATE TblLotes SET LotAct = 0 WHERE LotId = ?"), {lotId});
    if (db.Cambios() == 0) throw ErrorBaseDatos(QStringLiteral("No existe el lote %1.").arg(lotId));
}

void ActualizarEstadoLotes(Conexion& db) {
    // Only the lots whose state changes are written.
    static const QString actualizar = QStringLiteral("UPDATE TblLotes SET LotAct = (s.Sdo <> 0) FROM (%1) AS s "
                                                     "WHERE TblLotes.LotId = s.Id AND TblLotes.LotAct IS NOT (s.Sdo <> 0)");
    Transaccion t(db);
    // Every lot's balance in one pass over the ledger's lot index, then one UPDATE; the
    // SUM form when the ledger holds values that are not integers.
    const QVariant saldos = db.Escalar(
        QStringLiteral("SELECT SaldosEnteros(a.LotId, a.MovEnt, a.MovPos, a.MovSal, a.MovNeg) FROM TblMovimiento AS a"));
    if (!saldos.isNull())
        db.Ejecutar(actualizar.arg(QStringLiteral("SELECT j.value ->> 0 AS Id, j.value ->> 1 AS Sdo FROM json_each(?) AS j")),
                    {saldos});
    else
        db.Ejecutar(actualizar.arg(
            QStringLiteral("SELECT a.LotId AS Id, %1 AS Sdo FROM TblMovimiento AS a GROUP BY a.LotId").arg(kSumaMov)));
    t.Confirmar();
}

void ActualizarEstadoLotesSuministro(Conexion& db, int selId) {
    // A lot's balance is taken over all its rows (a lot belongs to one supply in practice).
    Transaccion t(db);
    db.Ejecutar(QStringLiteral("UPDATE TblLotes SET LotAct = (s.Sdo <> 0) "
                               "FROM (SELECT a.LotId AS Id, %1 AS Sdo FROM TblMovimiento AS a "
                               "      WHERE a.LotId IN (SELECT m.LotId FROM TblMovimiento AS m WHERE m.SelId = ?) "
                               "      GROUP BY a.LotId) AS s "
                               "WHERE TblLotes.LotId = s.Id")
                    .arg(kSumaMov),
                {selId});
    t.Confirmar();
}

void NormalizarVencimientoLotes(Conexion& db) {
    Transaccion t(db);
    // date(x, 'start of month', '+1 month', '-1 day') is the real last day of the month.
    db.Ejecutar(QStringLiteral("UPDATE TblLotes SET LotVto = date(substr(LotVto, 1, 10), 'start of month', '+1 month', '-1 day') "
                               "WHERE LotId >= 0 AND date(substr(LotVto, 1, 10)) IS NOT NULL"));
    t.Confirmar();
}

Veredicto VerificarSaldosLotes(Conexion& db, const std::vector<CantidadLote>& lineas, SaldosLotesLeidos* leidos) {
    // Lines that take from the same lot are added together before the lot's balance is
    // compared, so two lines can never overdraw one lot between them.
    std::map<std::pair<int, int>, std::size_t> posicion;
    std::vector<std::pair<std::pair<int, int>, double>> pedido;  // in order of first appearance
    for (const CantidadLote& l : lineas) {
        if (l.cantidad <= 0) continue;
        const std::pair<int, int> clave{l.selId, l.lotId};
        const auto [it, nuevo] = posicion.try_emplace(clave, pedido.size());
        if (nuevo) pedido.push_back({clave, 0.0});
        pedido[it->second].second += l.cantidad;
    }
    if (pedido.empty()) return std::nullopt;

    // Each lot's balance, kept per connection (see saldos_vivos.h: a few seeks, whatever the
    // ledger's size). A lot the supply has no ledger row in has the balance 0, below any
    // quantity asked, so it is refused too.
    const EsquemaFijo esquema(db);
    bool rechazado = false;
    for (const auto& [clave, cantidad] : pedido) {
        const int saldo = ObtenerSaldoLote(db, clave.first, clave.second);
        if (leidos) (*leidos)[clave] = saldo;
        rechazado = cantidad > saldo;
        if (rechazado) break;
    }
    if (!rechazado) return std::nullopt;
    return Rechazo(QStringLiteral("¡Alguno de los lotes ya no tiene saldo suficiente!\n\n"
                                  "No podrá guardar estos movimientos, posiblemente esta utilizando múltiples "
                                  "sistemas abiertos que podrían generar saldos negativos.\n"
                                  "Por favor cancele la ventana y vuelva a intentarlo."),
                   TipoRechazo::Error);
}

std::vector<LoteDisponible> LotesDisponibles(Conexion& db, int selId) {
    std::vector<LoteDisponible> r;
    // The supply's lots are looked up one by one ("+a.LotAct" keeps the planner from walking
    // every active lot instead).
    Consulta q = db.Consultar(QStringLiteral("SELECT a.LotId AS Lot, a.LotNro AS Nro, a.LotVto AS Vto, a.LotCos AS Cos "
                                             "FROM TblLotes AS a "
                                             "WHERE +a.LotAct = 1 AND a.LotId IN (SELECT b.LotId FROM TblMovimiento AS b WHERE b.SelId = ?) "
                                             "ORDER BY a.LotVto ASC, CAST(a.LotCos AS TEXT) DESC"),
                              {selId});
    while (q.Siguiente()) r.push_back({static_cast<int>(q.Entero(0)), q.Texto(1), MostrarFecha(q.Texto(2))});
    return r;
}

bool ExistenLotesNegativos(Conexion& db) {
    // One pass over the ledger's supply-and-lot index, summed per lot as it goes.
    std::vector<SaldoClave> lotes;
    if (LeerSaldosEnteros(db, QStringLiteral("SELECT SaldosEnteros(a.SelId, a.LotId, a.MovEnt, a.MovPos, a.MovSal, a.MovNeg) "
                                             "FROM TblMovimiento AS a WHERE a.SelId > 0"),
                          {}, 2, lotes))
        return std::any_of(lotes.begin(), lotes.end(), [](const SaldoClave& l) { return l.saldo < 0; });
    return db.Escalar(QStringLiteral("SELECT 1 FROM TblMovimiento AS a WHERE a.SelId > 0 "
                                     "GROUP BY a.SelId, a.LotId HAVING %1 < 0 LIMIT 1")
                          .arg(kSumaMov))
        .isValid();
}

} // namespace pluva
