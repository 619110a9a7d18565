/*
 * Reads and writes supply costs and prices. Costs are kept as text in SelCos and LotCos, parsed
 * with ValorNumero and returned formatted by DosDecimales. Writes replace "," with "." before
 * storing. The file also averages recent monthly consumption and checks the distribution limit.
 */
#include "domain/costos.h"

#include <cmath>
#include <map>

#include "core/basedatos.h"
#include "domain/interno.h"

namespace pluva {

using namespace interno;

QString ObtenerCostoSuministro(Conexion& db, int selId) {
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.SelCos AS Cos FROM TblSeleccion AS a WHERE a.SelId = ?"), {selId});
    if (!v.isValid()) {
        // A missing row and a row without a cost read differently.
        const bool existe = db.Escalar(QStringLiteral("SELECT 1 FROM TblSeleccion WHERE SelId = ?"), {selId}).isValid();
        // An existing supply with no cost gives 0 formatted by DosDecimales, while an unknown
        // supply gives the bare text "0".
        return existe ? DosDecimales(0) : QStringLiteral("0");
    }
    return DosDecimales(ValorNumero(v.toString()));
}

QString ObtenerCostoLote(Conexion& db, int lotId) {
    // Unlike the supply cost, a missing lot and a lot without a cost are not told apart.
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.LotCos AS Cos FROM TblLotes AS a WHERE a.LotId = ?"), {lotId});
    return DosDecimales(ValorNumero(v.toString()));
}

QString CalcularCostoPromedioLotes(Conexion& db, int selId) {
    // DISTINCT averages the different cost values, not the lots: lots costing 10, 10 and 20 give
    // 15, not 13.33. When no lot matches, "0" is returned.
    const QVariant v = db.Escalar(QStringLiteral("SELECT AVG(c.Cos) FROM (SELECT DISTINCT Val(a.LotCos) AS Cos FROM TblLotes AS a "
                                                 "WHERE a.LotId IN (SELECT b.LotId FROM TblMovimiento AS b WHERE b.SelId = ?)) AS c"),
                                  {selId});
    if (!v.isValid()) return QStringLiteral("0");
    return DosDecimales(v.toDouble());
}

QString ObtenerCostoReferencial(Conexion& db, int selId) {
    Consulta q = db.Consultar(QStringLiteral("SELECT a.SelTip AS Tip, a.SelCod AS Cod FROM TblSeleccion AS a WHERE a.SelId = ?"), {selId});
    if (!q.Siguiente()) return QString();
    const qint64 tipo = q.Entero(0);
    const QString codigo = q.Texto(1);
    QString sql;
    // The supply's type selects the reference catalogue searched by code. Types other than 1–3, or
    // an unknown supply, give an empty string.
    switch (tipo) {
    case 1: sql = QStringLiteral("SELECT a.MedCos FROM TblMedicamentos AS a WHERE a.MedCod = ? LIMIT 1"); break;
    case 2: sql = QStringLiteral("SELECT a.InsCos FROM TblInsumos AS a WHERE a.InsCod = ? LIMIT 1"); break;
    case 3: sql = QStringLiteral("SELECT a.ReaCos FROM TblReactivos AS a WHERE a.ReaCod = ? LIMIT 1"); break;
    default: return QString();
    }
    const QVariant v = db.Escalar(sql, {codigo});
    return v.isValid() ? v.toString() : QString();
}

QString CalcularPrecio(Conexion& db, int selId, const QString& costo) {
    const QVariant por = db.Escalar(QStringLiteral("SELECT a.SelPor AS Por FROM TblSeleccion AS a WHERE a.SelId = ?"), {selId});
    if (!por.isValid()) {
        const bool existe = db.Escalar(QStringLiteral("SELECT 1 FROM TblSeleccion WHERE SelId = ?"), {selId}).isValid();
        if (!existe) return QStringLiteral("0");
    }
    const double c = ValorNumero(costo);
    // The price is the cost plus SelPor percent of it: a cost of 10 with SelPor 25 gives 10/100·25
    // + 10 = 12.5. An unknown supply gives "0".
    return DosDecimales((c / 100.0) * ValorNumero(por.toString()) + c);
}

int CalcularConsumoPromedio(Conexion& db, int selId) {
    // Takes the newest four TblCPT rows, each holding three monthly totals, so up to twelve
    // months.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.CPTId AS Id, "
                                             "a.CPTCS1 + a.CPTCP1 + a.CPTCV1 AS CT1, "
                                             "a.CPTCS2 + a.CPTCP2 + a.CPTCV2 AS CT2, "
                                             "a.CPTCS3 + a.CPTCP3 + a.CPTCV3 AS CT3 "
                                             "FROM TblCPT AS a WHERE a.SelId = ? ORDER BY a.CPTId DESC LIMIT 4"),
                              {selId});
    double suma = 0;
    int meses = 0;
    while (q.Siguiente()) {
        for (int i = 1; i <= 3; ++i) {
            const double ct = q.Real(i);
            suma += ct;
            // Only positive months count as divisors, but every total adds to the sum. For
            // example, totals 30, 0 and 60 give 90/2 = 45, and lround then rounds halves away from
            // zero.
            if (ct > 0) ++meses;
        }
    }
    if (meses == 0 || suma == 0) return 0;
    return static_cast<int>(std::lround(suma / meses));
}

bool ExcedeLimiteDistribucion(Conexion& db, int selId, double cantidad) {
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.SelDis AS Dis FROM TblSeleccion AS a WHERE a.SelId = ?"), {selId});
    const double limite = v.isValid() ? v.toDouble() : 0.0;
    // A SelDis of 0, or no row, means no limit.
    return limite != 0 && cantidad > limite;
}

void GuardarCostoSuministro(Conexion& db, int selId, const QString& costo) {
    QString texto = costo;
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    db.Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = ? WHERE SelId = ?"), {texto, selId});
    // Throws when the update changed no row.
    if (db.Cambios() == 0) throw ErrorBaseDatos(QStringLiteral("No existe el suministro %1.").arg(selId));
}

// Keeps the highest marked cost of each supply and writes it only where it raises the stored one.
// For example, marked lines for one supply with "3,50" and "4,00" write "4.00", and only when
// SelCos is empty or lower. Unmarked lines are ignored.
void GuardarCostosGrilla(Conexion& db, const std::vector<CostoLinea>& lineas) {
    // The highest marked cost of each supply, in line order of first appearance.
    std::map<int, std::pair<double, QString>> mayor;
    std::vector<int> orden;
    for (const CostoLinea& linea : lineas) {
        if (!linea.marcado) continue;
        const int selId = linea.selId;
        QString texto = linea.costo.trimmed();
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
        const double valor = ValorNumero(texto);
        auto it = mayor.find(selId);
        if (it == mayor.end()) {
            mayor.emplace(selId, std::make_pair(valor, texto));
            orden.push_back(selId);
        } else if (valor > it->second.first) {
            it->second = {valor, texto};
        }
    }
    // Writes follow the order in which each supply first appeared, which the map alone would not
    // keep.
    for (int selId : orden) {
        const auto& [valor, texto] = mayor[selId];
        db.Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = ? WHERE SelId = ? "
                                   "AND (SelCos IS NULL OR Val(SelCos) < ?)"),
                    {texto, selId, valor});
    }
}

double ObtenerCostoGuardado(Conexion& db, int selId) {
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.SelCos AS Cos FROM TblSeleccion AS a WHERE a.SelId = ?"), {selId});
    // Returns 0.0 when the supply is missing or has no cost.
    return v.isValid() ? ValorNumero(v.toString()) : 0.0;
}

} // namespace pluva
