/*
 * Builds and saves the monthly report of the services of source 1 (REPES). VerificarSecuenciaRepes
 * uses ObtenerMesSecuenciaRepes to decide the month that is due: the one after the newest saved
 * REPES, else the month of the year's first IMM, else the month of the first ledger movement.
 * GenerarRepes sums the month's outflow relations per service into LineaRepes rows, TotalServicios
 * and TotalCostos total them, and GuardarRepes rechecks the month and its IMM before writing the
 * header and lines in one transaction. ConsultaRepesGuardado reads a saved REPES back, recomputing
 * its total column by the same rule GenerarRepes uses.
 */
#include "upper_reports/repes.h"

#include <QDate>
#include <cmath>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/fechas_reglas.h"
#include "domain/ids.h"
#include "upper_reports/consultas_interno.h"
#include "upper_reports/numeros_interno.h"

namespace pluva {

QString LineaRepes::CostoSuministrosGuardado() const {
    // Limpio around the ×100 keeps a binary residue from deciding the rounding: 12.345 × 100 can
    // come out as 1234.4999999999998, its 15-digit text gives 1234.5, std::round takes it away
    // from zero to 1235, and the last Limpio drops what the division by 100 leaves, giving 12.35.
    return NumeroATexto(Limpio(std::round(Limpio(Limpio(costoSuministros) * 100)) / 100));
}

int ObtenerMesSecuenciaRepes(Conexion& db, const QString& tipo, int anio) {
    // Any tipo other than "REPES" and "IMM" is taken as the movements case, not only "MOV".
    if (tipo == QLatin1String("REPES")) return UltimoNumeroReporte(db, kReporteRepes, anio);
    if (tipo != QLatin1String("IMM")) return PrimerMesConMovimientos(db, anio);
    // The year's first monthly report.
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.IMMNro FROM TblIMMs a JOIN TblGestion b ON a.GesId = b.GesId "
                                                 "WHERE b.GesNro = ?1 ORDER BY a.IMMId LIMIT 1"),
                                  {anio});
    // A period without any IMM gives no row, read as month 0.
    return v.isNull() ? 0 : v.toInt();
}

// The checks run in order: all twelve months reported; else the month after the newest REPES; else
// the first IMM's month; else the first month with movements. For example with the newest REPES in
// April, May passes, April gets "ya fue reportado" and June names May as due.
SecuenciaRepes VerificarSecuenciaRepes(Conexion& db, int mes, int anio) {
    const auto corresponde = [](int m) {
        return QStringLiteral("El (REPES) que corresponde generar es el (REPES) de ") + NombreMes(m) + QStringLiteral(".");
    };
    const int r = ObtenerMesSecuenciaRepes(db, QStringLiteral("REPES"), anio);
    // Only this case sets conservarMes, so the window keeps the month the user chose.
    if (r == 12)
        return {QStringLiteral("Ya fueron reportados todos los meses correspondientes a la gestión ") +
                    QString::number(anio) + QStringLiteral("."),
                true};
    if (r > 0) {
        if (mes == r) return {QStringLiteral("Este mes ya fue reportado."), false};
        if (mes != r + 1) return {corresponde(r + 1), false};
        return {};
    }
    const int i = ObtenerMesSecuenciaRepes(db, QStringLiteral("IMM"), anio);
    // Without a saved REPES, only the month of the year's first IMM is accepted.
    if (i > 0) return mes == i ? SecuenciaRepes{} : SecuenciaRepes{corresponde(i), false};
    const int f = ObtenerMesSecuenciaRepes(db, QStringLiteral("MOV"), anio);
    // When the year has no movements f is 0, so every month gets the no-movements message.
    if (mes != f)
        return {QStringLiteral("No hay movimientos registrados en ") + NombreMes(mes) + QStringLiteral("."), false};
    return {};
}

std::vector<LineaRepes> GenerarRepes(Conexion& db, int mes, int anio) {
    std::vector<LineaRepes> lineas;
    // Counts outflow documents of kinds 1 to 8 with source 1 dated from the first of the month up
    // to the first of the next; RelCos is stored as text, so it is summed through Val, and IFNULL
    // gives 0 for all-null groups. PreId breaks ties between equal names.
    auto q = db.Consultar(QStringLiteral(
        "SELECT b.PreId, c.PreCod, d.PreNom, IFNULL(SUM(b.RelNro), 0), d.PreCos, IFNULL(SUM(Val(b.RelCos)), 0) "
        "FROM TblSalidas a JOIN TblRelSalPre b ON a.SalId = b.SalId JOIN TblPrestacion c ON b.PreId = c.PreId "
        "JOIN TblPrestaciones d ON c.PreCod = d.PreCod "
        "WHERE a.SalTip > 0 AND a.SalTip < 9 AND a.FinId = 1 AND c.FinId = 1 AND d.FinId = 1 "
        "AND a.SalFch >= ?1 AND a.SalFch < ?2 "
        "GROUP BY b.PreId, c.PreCod, d.PreNom, d.PreCos ORDER BY d.PreNom COLLATE ES, b.PreId"),
        {InicioMes(anio, mes), InicioMesSiguiente(anio, mes)});
    while (q.Siguiente()) {
        LineaRepes l;
        l.preId = static_cast<int>(q.Entero(0));
        l.codigo = q.Texto(1);
        l.nombre = q.Texto(2);
        l.numero = q.Real(3);
        l.costoUnitario = q.Texto(4);
        l.costoSuministros = q.Real(5);
        const double unitario = Val(l.costoUnitario);
        // A catalogue cost that reads as zero falls back to the summed supply cost: numero 3 at
        // "12.5" gives 37.5, while "0" with supplies of 20 gives 20.
        l.total = EsCero(unitario) ? l.costoSuministros : Limpio(l.numero * unitario);
        lineas.push_back(std::move(l));
    }
    return lineas;
}

double TotalServicios(const std::vector<LineaRepes>& lineas) {
    double s = 0;
    for (const LineaRepes& l : lineas) s += l.numero;
    // The sum is cleaned once at the end, so residue accumulated over many additions does not show
    // as an extra digit.
    return Limpio(s);
}

double TotalCostos(const std::vector<LineaRepes>& lineas) {
    double s = 0;
    for (const LineaRepes& l : lineas) s += l.total;
    return Limpio(s);
}

int GuardarRepes(Conexion& db, int mes, int anio, const QString& nombreMes, const std::vector<LineaRepes>& lineas) {
    // Both checks run inside the transaction and before any insert, so a refusal writes nothing
    // and a month saved meanwhile is still caught.
    Transaccion t(db);
    if (ReporteGuardado(db, kReporteRepes, mes, anio)) throw ErrorDuplicado(QStringLiteral("Este mes ya fue reportado."));
    if (!ReporteGuardado(db, kReporteImm, mes, anio))
        throw ErrorDuplicado(QStringLiteral("No se puede guardar el (REPES) sin antes generar el (IMM) de ") + nombreMes +
                             QStringLiteral("."));
    // The header goes to the newest period's id, while anio is used only for the checks.
    const int gesId = ObtenerUltimoIdGestion(db);
    const int id = GuardarCabeceraReporte(db, kReporteRepes, mes, gesId, {{QStringLiteral("FOPOMes"), nombreMes}});
    for (const LineaRepes& l : lineas) {
        // Lines without a positive service id are not written.
        if (l.preId <= 0) continue;
        db.Ejecutar(QStringLiteral("INSERT INTO TblFOPO (FOPOId, PreId, FOPONro, FOPOCos, FOPOSum) VALUES (?1, ?2, ?3, ?4, ?5)"),
                    {id, l.preId, NumeroATexto(l.numero), l.costoUnitario, l.CostoSuministrosGuardado()});
    }
    // The last-use stamp is written before the confirm, so it is stored together with the report.
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return id;
}

QString ConsultaRepesGuardado() {
    // Reads one saved REPES by its id bound as ?1; the "Nº" column is left empty, lines with no
    // services are dropped, and the catalogue is joined only for source 1 with programme 0. The
    // total column applies the same rule as GenerarRepes: a zero unit cost shows the stored supply
    // cost.
    return QStringLiteral(
        "SELECT b.PreId AS \"Id\", '' AS \"Nº\", c.PreCod AS \"Código\", d.PreNom AS \"Servicio\", "
        "b.FOPONro AS \"Nro de P.\", b.FOPOCos AS \"C./Unitario\", "
        "CASE WHEN Val(b.FOPOCos) = 0 THEN Val(b.FOPOSum) ELSE b.FOPONro * Val(b.FOPOCos) END AS \"C./Total\", "
        "b.FOPOSum AS \"C./Suministros\" "
        "FROM TblFOPO b JOIN TblPrestacion c ON b.PreId = c.PreId "
        "JOIN TblPrestaciones d ON c.PreCod = d.PreCod AND d.FinId = 1 AND d.PrgId = 0 "
        "WHERE b.FOPOId = ?1 AND b.FOPONro > 0 ORDER BY d.PreNom COLLATE ES");
}

} // namespace pluva
