#include "domain/lotes.h"

#include <map>

#include "core/basedatos.h"
#include "core/mensajes.h"
#include "domain/interno.h"
#include "domain/saldos.h"
#include "platform/grilla.h"

namespace pluva {

using namespace interno;

int GuardarLote(Conexion& db, int selId, const QString& numero, const QString& generico, const QString& nacional,
                const QDate& vencimiento, const QString& costo) {
    // One physical lot, one row: the cost is compared by its value ("9.5" = "9.50") and
    // stored in the canonical text every writer uses.
    const double valor = ValorNumero(costo);
    const QVariant encontrado = db.Escalar(
        QStringLiteral("SELECT l.LotId AS Lot FROM TblLotes AS l "
                       "WHERE l.LotNro = ? AND l.LotVto = ? AND l.LotAct = 1 AND Val(l.LotCos) = ? "
                       "AND EXISTS (SELECT 1 FROM TblMovimiento AS m WHERE m.SelId = ? AND m.LotId = l.LotId) "
                       "ORDER BY l.LotId LIMIT 1"),
        {numero, vencimiento, valor, selId});
    if (encontrado.isValid()) return static_cast<int>(encontrado.toLongLong());

    const int nuevo = static_cast<int>(
        db.Escalar(QStringLiteral("SELECT a.LotId AS Id FROM TblLotes AS a ORDER BY 1 DESC LIMIT 1")).toLongLong()) + 1;
    db.Insertar(QStringLiteral("TblLotes"), {{QStringLiteral("LotId"), nuevo},
                                             {QStringLiteral("LotNro"), numero},
                                             {QStringLiteral("LotGen"), generico == QStringLiteral("SI") ? 1 : 0},
                                             {QStringLiteral("LotNac"), nacional == QStringLiteral("SI") ? 1 : 0},
                                             {QStringLiteral("LotVto"), vencimiento},
                                             {QStringLiteral("LotCos"), NumeroATexto(valor)},
                                             {QStringLiteral("LotAct"), 1}});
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
    Transaccion t(db);
    db.Ejecutar(QStringLiteral("UPDATE TblLotes SET LotAct = (s.Sdo <> 0) "
                               "FROM (SELECT a.LotId AS Id, %1 AS Sdo FROM TblMovimiento AS a GROUP BY a.LotId) AS s "
                               "WHERE TblLotes.LotId = s.Id")
                    .arg(kSumaMov));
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

bool VerificarSaldosLotes(Conexion& db, const Grilla& grilla, int colSelId, int colLotId, int colCantidad) {
    // Lines that take from the same lot are added together before the lot's balance is
    // compared, so two lines can never overdraw one lot between them.
    std::map<std::pair<int, int>, double> pedido;
    std::vector<std::pair<int, int>> orden;
    for (int fila = 1; fila < grilla.Rows(); ++fila) {
        const double cantidad = ValorNumero(grilla.TextMatrix(fila, colCantidad));
        if (cantidad <= 0) continue;
        const std::pair<int, int> clave{static_cast<int>(ValorNumero(grilla.TextMatrix(fila, colSelId))),
                                        static_cast<int>(ValorNumero(grilla.TextMatrix(fila, colLotId)))};
        if (pedido.find(clave) == pedido.end()) orden.push_back(clave);
        pedido[clave] += cantidad;
    }
    for (const auto& clave : orden) {
        const bool tieneFilas =
            db.Escalar(QStringLiteral("SELECT 1 FROM TblMovimiento WHERE SelId = ? AND LotId = ? LIMIT 1"), {clave.first, clave.second})
                .isValid();
        if (!tieneFilas || pedido[clave] > ObtenerSaldoLote(db, clave.first, clave.second)) {
            MostrarMensajeError(QStringLiteral("¡Alguno de los lotes ya no tiene saldo suficiente!\n\n"
                                               "No podrá guardar estos movimientos, posiblemente esta utilizando múltiples "
                                               "sistemas abiertos que podrían generar saldos negativos.\n"
                                               "Por favor cancele la ventana y vuelva a intentarlo."));
            return true;
        }
    }
    return false;
}

std::vector<LoteDisponible> LotesDisponibles(Conexion& db, int selId) {
    std::vector<LoteDisponible> r;
    Consulta q = db.Consultar(QStringLiteral("SELECT a.LotId AS Lot, a.LotNro AS Nro, a.LotVto AS Vto, a.LotCos AS Cos "
                                             "FROM TblLotes AS a "
                                             "WHERE a.LotAct = 1 AND a.LotId IN (SELECT b.LotId FROM TblMovimiento AS b WHERE b.SelId = ?) "
                                             "ORDER BY a.LotVto ASC, CAST(a.LotCos AS TEXT) DESC"),
                              {selId});
    while (q.Siguiente()) r.push_back({static_cast<int>(q.Entero(0)), q.Texto(1), MostrarFecha(q.Texto(2))});
    return r;
}

bool ExistenLotesNegativos(Conexion& db) {
    return db.Escalar(QStringLiteral("SELECT 1 FROM TblMovimiento AS a WHERE a.SelId > 0 "
                                     "GROUP BY a.SelId, a.LotId HAVING %1 < 0 LIMIT 1")
                          .arg(kSumaMov))
        .isValid();
}

} // namespace pluva
