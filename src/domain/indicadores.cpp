#include "domain/indicadores.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/bandas.h"
#include "domain/costos.h"
#include "domain/interno.h"
#include "domain/saldos.h"
#include "platform/reloj.h"

namespace pluva {

using namespace interno;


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
    return ColorNivelAbastecimiento(saldo, promedio, MesesUmbral(MesesMaximo, kMesesMaximoDefecto),
                                    MesesUmbral(MesesMinimo, kMesesMinimoDefecto),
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
    // The bands of ClasificarVencimiento from today. Expiry dates may carry a time part: a
    // stored text compared with a bare date below it is below on the day itself, so "<"
    // against the first day of the next band counts whole days.
    const LimitesVencimiento l = LimitesDeVencimiento(Hoy());
    QDate desde, hasta;
    if (tipo == QStringLiteral("Ven")) hasta = l.hoy;
    else if (tipo == QStringLiteral("1a3")) { desde = l.hoy; hasta = l.tres; }
    else if (tipo == QStringLiteral("4a6")) { desde = l.tres; hasta = l.seis; }
    else if (tipo == QStringLiteral("7a1")) { desde = l.seis; hasta = l.doce; }
    else return 0;
    if (!desde.isValid())
        return static_cast<int>(
            db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblLotes AS a WHERE a.LotAct = 1 AND a.LotVto < ?"), {hasta})
                .toLongLong());
    return static_cast<int>(db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblLotes AS a WHERE a.LotAct = 1 "
                                                      "AND a.LotVto >= ? AND a.LotVto < ?"),
                                       {desde, hasta})
                                .toLongLong());
}

int ContarAlertaAbastecimiento(Conexion& db, const QString& tipo) {
    const bool des = tipo == QStringLiteral("Des");
    if (!des && tipo != QStringLiteral("Sob")) return 0;
    // Thresholds as configured; an empty one counts as its default for this count only.
    const double minimo = MesesUmbral(MesesMinimo, kMesesMinimoDefecto);
    const double maximo = MesesUmbral(MesesMaximo, kMesesMaximoDefecto);
    // The newest order's lines in the order's own bands ("00", a balance without
    // consumption, over-supplied; "0", no balance, under-supplied).
    Consulta q = db.Consultar(QStringLiteral("SELECT a.CPTMED FROM TblCPT AS a "
                                             "WHERE a.CPTId = (SELECT MAX(b.CPTId) FROM TblCPT AS b)"));
    int cuenta = 0;
    while (q.Siguiente()) {
        const BandaExistencia b = ClasificarExistencia(q.Texto(0), maximo, minimo);
        if (des ? Desabastecido(b) : Sobreabastecido(b)) ++cuenta;
    }
    return cuenta;
}

int ContarAlertaRevisionDistribucion(Conexion& db) {
    return static_cast<int>(
        db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblDistribuciones AS a WHERE a.DisRev < ?"), {Hoy()}).toLongLong());
}

} // namespace pluva
