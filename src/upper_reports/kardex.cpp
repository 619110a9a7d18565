/*
 * Builds the read-only kardex queries for one supply and the figures shown around them. Each
 * ledger has one cached statement that joins a block per movement class with UNION ALL and sorts
 * the rows by movement id. ConsultaKardex picks one of these statements and binds its three
 * numbered parameters: the supply, the first day and the day after the last. UbicarMesKardex and
 * SaldoFinalKardex run their own small queries on the same ledger tables. DocumentoDeCelda reads
 * id columns at fixed positions of those blocks, so the SELECT lists and the column numbers here
 * must change together.
 */
#include "upper_reports/kardex.h"

#include <QDate>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/saldos.h"

namespace pluva {

namespace {

// A stored cost or value as money reads, with two decimals: the savers store "1.2" and
// "1.20" alike, and one column shows them one way.
QString Dinero(const QString& columna) {
    // This returns an SQL expression, not a value: a stored "1.2" comes out of the query as
    // "1.20".
    return QStringLiteral("printf('%.2f', CAST(") + columna + QStringLiteral(" AS REAL))");
}

// One block of the store statement: the rows of one movement class joined to their
// document. ?1 the supply, ?2 the first day shown, ?3 the day after the last. A movement
// without a programme (the catalogue's none record, id 0) names its source alone.
QString BloqueAlmacen(int clase, const QString& documento, const QString& tabla, const QString& union_) {
    // The pair call fills %1 and %2, then %3 gets the class, %4 the join, and %5 and %6 the money
    // expressions. The output columns are 0 Id … 6 Saldo, 7 document, 8 source/programme, 9 cost,
    // 10 value, 11 expiry, 12 lot, then 13 SalId, 14 EntId, 15 PosId and 16 NegId. The unary +
    // stops SQLite from using an index for that term.
    return QStringLiteral(
               "SELECT a.MovId AS \"Id\", a.MovFch AS \"Fecha\", a.MovEnt AS \"Entradas\", a.MovSal AS \"Salidas\", "
               "a.MovPos AS \"Ajustes (+)\", a.MovNeg AS \"Ajustes (-)\", a.MovSdo AS \"Saldo\", "
               "COALESCE(b.MvsSgs, '') || '-' || COALESCE(%1, '') AS \"Nº de Doc.\", "
               "COALESCE(d.FinSgs, '') || CASE WHEN a.PrgId = 0 THEN '' ELSE ' ' || COALESCE(e.PrgSgs, '') END "
               "AS \"Recib./Exped.\", %5 AS \"C./Unit.\", %6 AS \"S./Val.\", "
               "f.LotVto AS \"Fecha Vto.\", f.LotNro AS \"Nº de Lote\", a.SalId AS \"SalId\", "
               "a.EntId AS \"EntId\", a.PosId AS \"PosId\", a.NegId AS \"NegId\" "
               "FROM TblMovimiento AS a, TblMovimientos AS b, %2 AS c, TblFinanciamiento AS d, TblProgramas AS e, "
               "TblLotes AS f "
               "WHERE +a.MvsId = b.MvsId AND b.ClaNro = %3 AND a.SelId = ?1 AND +a.MovFch >= ?2 AND +a.MovFch < ?3 "
               "AND %4 AND a.FinId = d.FinId AND a.PrgId = e.PrgId AND a.LotId = f.LotId ")
        .arg(documento, tabla)
        .arg(clase)
        .arg(union_)
        .arg(Dinero(QStringLiteral("a.MovCos")), Dinero(QStringLiteral("a.MovVal")));
}

// This has the same shape with 15 columns: 0 Id … 5 Saldo, 6 document, 7 source/programme, 8 cost,
// 9 value, 10 kit, then 11 BotId, 12 SalId, 13 NegId and 14 MvsId.
QString BloqueBotiquines(int clase, const QString& documento, const QString& tabla, const QString& union_) {
    return QStringLiteral(
               "SELECT a.MvbId AS \"Id\", a.MvbFch AS \"Fecha\", a.MvbBot AS \"Distribución\", a.MvbSal AS \"Salidas\", "
               "a.MvbNeg AS \"Ajustes (-)\", a.MvbSdo AS \"Saldo\", "
               "COALESCE(b.MvsSgs, '') || '-' || COALESCE(%1, '') AS \"Nº de Doc.\", "
               "COALESCE(d.FinSgs, '') || CASE WHEN a.PrgId = 0 THEN '' ELSE ' ' || COALESCE(e.PrgSgs, '') END "
               "AS \"Recib./Exped.\", %5 AS \"C./Unit.\", %6 AS \"S./Val.\", "
               "f.BqsNom AS \"Botiquín\", a.BotId AS \"BotId\", a.SalId AS \"SalId\", "
               "a.NegId AS \"NegId\", a.MvsId AS \"MvsId\" "
               "FROM TblMovimientoBot AS a, TblMovimientos AS b, %2 AS c, TblFinanciamiento AS d, TblProgramas AS e, "
               "TblBotiquines AS f "
               "WHERE +a.MvsId = b.MvsId AND b.ClaNro = %3 AND a.SelId = ?1 AND +a.MvbFch >= ?2 AND +a.MvbFch < ?3 "
               "AND %4 AND a.FinId = d.FinId AND a.PrgId = e.PrgId AND a.BqsId = f.BqsId ")
        .arg(documento, tabla)
        .arg(clase)
        .arg(union_)
        .arg(Dinero(QStringLiteral("a.MvbCos")), Dinero(QStringLiteral("a.MvbVal")));
}

// A book's blocks one after another, in the order of their first column.
QString UnionOrdenada(const QStringList& bloques) {
    // Each block ends in a space, so they join directly. ORDER BY 1 sorts the combined rows by
    // movement id, whatever their class.
    return bloques.join(QStringLiteral("UNION ALL ")) + QStringLiteral("ORDER BY 1");
}

// The statement is built on first use and then reused. Its classes are 1 entries, 2 positive
// adjustments, 3 outflows and 4 negative adjustments.
const QString& SentenciaAlmacen() {
    static const QString s = UnionOrdenada({
        BloqueAlmacen(1, QStringLiteral("c.EntDoc"), QStringLiteral("TblEntradas"), QStringLiteral("a.EntId = c.EntId")),
        BloqueAlmacen(2, QStringLiteral("c.PosDoc"), QStringLiteral("TblPositivos"), QStringLiteral("a.PosId = c.PosId")),
        BloqueAlmacen(3, QStringLiteral("c.SalDoc"), QStringLiteral("TblSalidas"), QStringLiteral("a.SalId = c.SalId")),
        BloqueAlmacen(4, QStringLiteral("c.NegId"), QStringLiteral("TblNegativos"), QStringLiteral("a.NegId = c.NegId")),
    });
    return s;
}

// There are only three blocks: 1 distributions, 3 outflows and 4 negative adjustments.
const QString& SentenciaBotiquines() {
    static const QString s = UnionOrdenada({
        BloqueBotiquines(1, QStringLiteral("c.BotId"), QStringLiteral("TblBotiquin"), QStringLiteral("a.BotId = c.BotId")),
        BloqueBotiquines(3, QStringLiteral("c.SalDoc"), QStringLiteral("TblSalidas"), QStringLiteral("a.SalId = c.SalId")),
        BloqueBotiquines(4, QStringLiteral("c.NegId"), QStringLiteral("TblNegativos"), QStringLiteral("a.NegId = c.NegId")),
    });
    return s;
}

// The newest row date of the supply within [desde, hasta).
QDate UltimaFecha(Conexion& db, LibroKardex libro, int selId, const QDate& desde, const QDate& hasta) {
    const QString sql = libro == LibroKardex::Almacen
                            ? QStringLiteral("SELECT MAX(a.MovFch) FROM TblMovimiento AS a WHERE a.SelId = ? "
                                             "AND a.MovFch >= ? AND a.MovFch < ?")
                            : QStringLiteral("SELECT MAX(a.MvbFch) FROM TblMovimientoBot AS a WHERE a.SelId = ? "
                                             "AND a.MvbFch >= ? AND a.MvbFch < ?");
    const QVariant v = db.Escalar(sql, {selId, desde, hasta});
    // MAX over no rows gives NULL, which becomes an invalid QDate.
    return v.isNull() ? QDate() : IsoAFecha(v.toString());
}

} // namespace

LibroKardex LibroDeClave(const QString& clave) {
    return clave == QLatin1String("DisRepKar") ? LibroKardex::Botiquines : LibroKardex::Almacen;
}

// These counts match the SELECT lists of the two block builders.
int ColumnasKardex(LibroKardex libro) { return libro == LibroKardex::Almacen ? 17 : 15; }
int UltimaColumnaCantidad(LibroKardex libro) { return libro == LibroKardex::Almacen ? 5 : 4; }
int ColumnaSaldo(LibroKardex libro) { return libro == LibroKardex::Almacen ? 6 : 5; }

// For 2024, a newest row dated in July gives 7. With no 2024 row but any store row in 2023, the
// result is 1; otherwise it is 0.
int UbicarMesKardex(Conexion& db, LibroKardex libro, int selId, int anio) {
    const QDate mes = UltimaFecha(db, libro, selId, QDate(anio, 1, 1), QDate(anio + 1, 1, 1));
    if (mes.isValid()) return mes.month();
    // The store's opening balances are rows of the closed year.
    if (libro == LibroKardex::Almacen && UltimaFecha(db, libro, selId, QDate(anio - 1, 1, 1), QDate(anio, 1, 1)).isValid())
        return 1;
    return 0;
}

Sentencia ConsultaKardex(LibroKardex libro, int selId, int mes1, int mes2, int anio) {
    QDate desde(anio, mes1, 1);
    // The end bound is exclusive. For months 3 to 5 of 2024 the range is [2024-03-01, 2024-06-01);
    // mes2 12 rolls to 1 January of the next year.
    const QDate hasta = QDate(anio, mes2, 1).addMonths(1);
    // January alone: the carry-forward rows of 31 December of the closed year too.
    if (libro == LibroKardex::Almacen && mes1 == 1 && mes2 == 1) desde = QDate(anio - 1, 12, 31);
    // The same three values bind ?1 … ?3 in every UNION block.
    return {libro == LibroKardex::Almacen ? SentenciaAlmacen() : SentenciaBotiquines(), {selId, desde, hasta}};
}

double SaldoActualKardex(Conexion& db, LibroKardex libro, int selId) {
    return libro == LibroKardex::Almacen ? ObtenerSaldoSuministro(db, selId) : ObtenerSaldoBotiquines(db, selId);
}

// There is no lower bound, so every row before the first day after mes2 counts. For the store,
// entries 100 + positives 5 − outflows 30 − negatives 2 gives 73. A supply with no rows gives 0
// through COALESCE.
double SaldoFinalKardex(Conexion& db, LibroKardex libro, int selId, int mes2, int anio) {
    const QDate hasta = QDate(anio, mes2, 1).addMonths(1);
    const QString sql =
        libro == LibroKardex::Almacen
            ? QStringLiteral("SELECT COALESCE(SUM(a.MovEnt), 0) + COALESCE(SUM(a.MovPos), 0) - COALESCE(SUM(a.MovSal), 0) "
                             "- COALESCE(SUM(a.MovNeg), 0) FROM TblMovimiento AS a WHERE a.SelId = ? AND +a.MovFch < ?")
            : QStringLiteral("SELECT COALESCE(SUM(a.MvbBot), 0) + COALESCE(SUM(a.MvbPos), 0) - COALESCE(SUM(a.MvbSal), 0) "
                             "- COALESCE(SUM(a.MvbNeg), 0) FROM TblMovimientoBot AS a WHERE a.SelId = ? AND +a.MvbFch < ?");
    return db.Escalar(sql, {selId, hasta}).toDouble();
}

std::optional<DocumentoKardex> DocumentoDeCelda(LibroKardex libro, const QStringList& fila, int columna) {
    auto id = [&](int c) { return static_cast<int>(Val(fila.value(c))); };
    DocumentoKardex d;
    if (libro == LibroKardex::Almacen) {
        // For the store, the Entradas cell opens the EntId in column 14, Salidas the SalId in 13,
        // Ajustes (+) the PosId in 15 and Ajustes (-) the NegId in 16.
        switch (columna) {
        case 2: d = {QStringLiteral("OtrMov"), QStringLiteral("OtrMovEnt"), id(14)}; break;
        case 3: d = {QStringLiteral("OtrRre"), QString(), id(13)}; break;
        case 4: d = {QStringLiteral("OtrMov"), QStringLiteral("OtrMovPos"), id(15)}; break;
        case 5: d = {QStringLiteral("OtrMov"), QStringLiteral("OtrMovNeg"), id(16)}; break;
        default: return std::nullopt;
        }
    } else {
        switch (columna) {
        case 2: d = {QStringLiteral("OtrMov"), QStringLiteral("OtrMvbDis"), id(11)}; break;
        case 3: {
            // Column 14 holds the row's MvsId. Type 31 opens the prescription viewer, type 32 the
            // movement viewer, and any other type opens nothing.
            const QString tipo = fila.value(14).trimmed();
            if (tipo == QLatin1String("31")) d = {QStringLiteral("OtrRre"), QString(), id(12)};
            else if (tipo == QLatin1String("32")) d = {QStringLiteral("OtrMov"), QStringLiteral("OtrMvbFra"), id(12)};
            else return std::nullopt;
            break;
        }
        case 4: d = {QStringLiteral("OtrMov"), QStringLiteral("OtrMvbNeg"), id(13)}; break;
        default: return std::nullopt;
        }
    }
    // A row of another class carries 0 in this column's id field, so it leads nowhere.
    if (d.id <= 0) return std::nullopt;
    return d;
}

} // namespace pluva
