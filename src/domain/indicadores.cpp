#include "domain/indicadores.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/costos.h"
#include "domain/interno.h"
#include "domain/saldos.h"
#include "platform/reloj.h"

namespace pluva {

using namespace interno;

namespace {

// A facility threshold in months; an empty text counts as its default.
double Meses(const QString& texto, double porDefecto) {
    return texto.trimmed().isEmpty() ? porDefecto : ValorNumero(texto);
}

} // namespace

ColorVB ColorSaldoFuente(int saldo) {
    if (saldo < 0) return ColorRojo;
    if (saldo < 10) return ColorNaranja;
    return ColorBlanco;
}

ColorVB ColorCostoReferencial(double porcentaje) {
    if (porcentaje > 30) return ColorRojo;
    if (porcentaje > 15) return ColorNaranja;
    if (porcentaje > 0) return ColorAmarilloClaro;
    return ColorBlanco;
}

ColorVB ColorNivelAbastecimiento(int saldo, int consumoPromedio, double mesesMaximo, double mesesMinimo,
                                 QString* porcentaje) {
    if (consumoPromedio <= 0) {
        if (saldo > 0) return ColorBlanco;
        if (porcentaje) *porcentaje = QStringLiteral("Sin consumo, sin saldo.");
        return ColorRojo;
    }
    const double superior = consumoPromedio * mesesMaximo;
    const double inferior = consumoPromedio * mesesMinimo;
    if (saldo > superior) {
        if (porcentaje && superior > 0) *porcentaje = DosDecimales(saldo * 100.0 / superior - 100.0);
        return ColorAmarilloClaro;
    }
    if (saldo <= 0) return ColorRojo;
    if (saldo < inferior) {
        if (porcentaje) *porcentaje = DosDecimales(saldo * 100.0 / inferior - 100.0);
        return ColorNaranja;
    }
    return ColorBlanco;
}

ColorVB IndicarSaldoFuente(Conexion& db, int selId, int finId, int prgId) {
    const int saldo = CalcularSaldoFuenteGestion(db, selId, finId, prgId);
    ValoresIndicador.SaldoFuente = QString::number(saldo);
    return ColorSaldoFuente(saldo);
}

ColorVB IndicarCostoReferencial(Conexion& db, int selId, const QString& costo, const QString& tipo) {
    const QString referencia = ObtenerCostoReferencial(db, selId);
    if (referencia.isEmpty()) return -1;
    const double ref = ValorNumero(referencia);
    const double valor = ValorNumero(costo);
    if (ref <= 0 || valor <= 0) return -1;
    const double porcentaje = valor / ref * 100.0 - 100.0;
    const QString texto = DosDecimales(porcentaje);
    if (tipo == QStringLiteral("Valorizado")) ValoresIndicador.PorcentajeValorizado = texto;
    else if (tipo == QStringLiteral("Unitario")) ValoresIndicador.PorcentajeUnitario = texto;
    else if (tipo == QStringLiteral("Promedio")) ValoresIndicador.PorcentajePromedio = texto;
    ValoresIndicador.CostoReferencial = DosDecimales(ref);
    // The band follows the figure as shown (two decimals).
    return ColorCostoReferencial(texto.toDouble());
}

ColorVB IndicarNivelAbastecimiento(Conexion& db, int selId, int saldo) {
    const int promedio = CalcularConsumoPromedio(db, selId);
    if (promedio > 0) ValoresIndicador.ConsumoPromedio = QString::number(promedio);
    return ColorNivelAbastecimiento(saldo, promedio, Meses(MesesMaximo, 4.5), Meses(MesesMinimo, 1.5),
                                    &ValoresIndicador.PorcentajeNivel);
}

int ContarAlertaSaldo(Conexion& db, const QString& tipo) {
    if (tipo == QStringLiteral("Cer")) return ContarAlertasSaldo(db).cero;
    if (tipo == QStringLiteral("Min")) return ContarAlertasSaldo(db).minimo;
    return 0;
}

AlertasSaldo ContarAlertasSaldo(Conexion& db) {
    // Both counts over the balances of the supplies with ledger rows, joined to the
    // selection (each row of TblSeleccion with that id counts, as a join counts).
    static const QString conteo = QStringLiteral(
        "SELECT COALESCE(SUM(s.Sdo = 0), 0) AS Cer, COALESCE(SUM(s.Sdo < CAST(b.SelSal AS REAL)), 0) AS Min "
        "FROM (%1) AS s JOIN TblSeleccion AS b ON b.SelId = s.Id WHERE b.SelAct = 1");
    static const QString deLista =
        conteo.arg(QStringLiteral("SELECT j.value ->> 0 AS Id, j.value ->> 1 AS Sdo FROM json_each(?) AS j"));
    static const QString deSuma = conteo.arg(
        QStringLiteral("SELECT a.SelId AS Id, %1 AS Sdo FROM TblMovimiento AS a WHERE a.SelId > 0 GROUP BY a.SelId").arg(kSumaMov));
    // The balances in one pass over the ledger's supply index, then the join; the SUM form
    // of the whole statement when the ledger holds values that are not integers.
    const QVariant saldos = db.Escalar(QStringLiteral(
        "SELECT SaldosEnteros(a.SelId, a.MovEnt, a.MovPos, a.MovSal, a.MovNeg) FROM TblMovimiento AS a WHERE a.SelId > 0"));
    Consulta q = saldos.isNull() ? db.Consultar(deSuma) : db.Consultar(deLista, {saldos});
    AlertasSaldo r;
    if (q.Siguiente()) {
        r.cero = static_cast<int>(q.Entero(0));
        r.minimo = static_cast<int>(q.Entero(1));
    }
    return r;
}

int ContarAlertaVencimiento(Conexion& db, const QString& tipo) {
    const QDate hoy = Hoy();
    const QDate primero(hoy.year(), hoy.month(), 1);
    auto finMes = [&](int meses) {
        const QDate d = primero.addMonths(meses);
        return QDate(d.year(), d.month(), d.daysInMonth());
    };
    if (tipo == QStringLiteral("Ven")) {
        return static_cast<int>(
            db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblLotes AS a WHERE a.LotAct = 1 AND a.LotVto < ?"), {primero})
                .toLongLong());
    }
    QDate desde, hasta;
    if (tipo == QStringLiteral("1a3")) { desde = primero; hasta = finMes(2); }
    else if (tipo == QStringLiteral("4a6")) { desde = primero.addMonths(3); hasta = finMes(5); }
    else if (tipo == QStringLiteral("7a1")) { desde = primero.addMonths(6); hasta = finMes(11); }
    else return 0;
    // Expiry dates may carry a time part: compare whole days.
    return static_cast<int>(db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblLotes AS a WHERE a.LotAct = 1 "
                                                      "AND a.LotVto >= ? AND substr(a.LotVto, 1, 10) <= ?"),
                                       {desde, hasta})
                                .toLongLong());
}

int ContarAlertaAbastecimiento(Conexion& db, const QString& tipo) {
    // Thresholds as configured; an empty one counts as its default for this count only.
    const double minimo = Meses(MesesMinimo, 1.5);
    const double maximo = Meses(MesesMaximo, 4.5);
    QString condicion;
    QVariant limite;
    if (tipo == QStringLiteral("Des")) { condicion = QStringLiteral("Val(a.CPTMED) < ?"); limite = minimo; }
    else if (tipo == QStringLiteral("Sob")) { condicion = QStringLiteral("Val(a.CPTMED) > ?"); limite = maximo; }
    else return 0;
    return static_cast<int>(db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblCPT AS a "
                                                      "WHERE a.CPTId = (SELECT MAX(b.CPTId) FROM TblCPT AS b) AND %1")
                                           .arg(condicion),
                                       {limite})
                                .toLongLong());
}

int ContarAlertaRevisionDistribucion(Conexion& db) {
    return static_cast<int>(
        db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblDistribuciones AS a WHERE a.DisRev < ?"), {Hoy()}).toLongLong());
}

} // namespace pluva
