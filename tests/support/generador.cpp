/*
 * Fills facility tables for tests and benchmarks. The small helpers each insert one row through
 * Conexion::Insertar and put fixed filler in the columns the caller does not set.
 * GenerarEstablecimiento writes a large seeded facility inside one transaction. It drops the
 * indexes of the bulk tables, then loads periods, programmes, kits, movement types, supplies,
 * lots, the store ledger, the kit ledger, monthly reports and quarterly orders in that order, and
 * finally recreates the indexes and commits. Bulk rows go through Insercion, a prepared statement
 * that is rebound and stepped once per row. An in-memory lot table links each ledger row to its
 * lot's supply, source, programme, running balance and cost.
 */
#include "support/generador.h"

#include <sqlite3.h>

#include <random>
#include <vector>

#include "core/basedatos.h"

namespace pluva::prueba {

// Writes one store-ledger row. Only the ids, quantities, cost, lot and date come from m; MovSdo
// and MovVal are always zero and UsuId is 1, so the row carries no running balance.
void InsertarMovimiento(Conexion& db, const MovimientoPrueba& m) {
    int mvs = m.mvsId;
    // With mvsId left at 0, the type follows the first nonzero quantity in the order ent, pos,
    // sal, neg. For example, ent 0 and pos 5 gives 20, and all four zero gives 40.
    if (mvs == 0) mvs = m.ent ? 10 : m.pos ? 20 : m.sal ? 30 : 40;
    // docId lands only in the document column that matches a nonzero quantity; the other three
    // document columns get 0.
    db.Insertar(QStringLiteral("TblMovimiento"),
                {{QStringLiteral("MovId"), m.movId},
                 {QStringLiteral("MvsId"), mvs},
                 {QStringLiteral("SelId"), m.selId},
                 {QStringLiteral("FinId"), m.finId},
                 {QStringLiteral("PrgId"), m.prgId},
                 {QStringLiteral("EntId"), m.ent ? m.docId : 0},
                 {QStringLiteral("PosId"), m.pos ? m.docId : 0},
                 {QStringLiteral("SalId"), m.sal ? m.docId : 0},
                 {QStringLiteral("NegId"), m.neg ? m.docId : 0},
                 {QStringLiteral("MovEnt"), m.ent},
                 {QStringLiteral("MovPos"), m.pos},
                 {QStringLiteral("MovSal"), m.sal},
                 {QStringLiteral("MovNeg"), m.neg},
                 {QStringLiteral("MovSdo"), 0},
                 {QStringLiteral("MovCos"), m.costo},
                 {QStringLiteral("MovVal"), QStringLiteral("0")},
                 {QStringLiteral("LotId"), m.lotId},
                 {QStringLiteral("MovRec"), 0},
                 {QStringLiteral("MovFch"), m.fecha},
                 {QStringLiteral("UsuId"), 1}});
}

// Writes one kit-ledger row with the movement type picked from the quantities: 11 when bot is
// nonzero, otherwise 31 when sal is, otherwise 32, so a pos-only or neg-only row also gets 32.
// Source is fixed at 1, programme and document columns at 0, and cost text at "1".
void InsertarMovimientoBotiquin(Conexion& db, const MovimientoBotiquinPrueba& m) {
    // An invalid fecha, which is what a default-built MovimientoBotiquinPrueba holds, is replaced
    // by a fixed day, so the row always gets a real date.
    db.Insertar(QStringLiteral("TblMovimientoBot"),
                {{QStringLiteral("MvbId"), m.mvbId},
                 {QStringLiteral("MvsId"), m.bot ? 11 : m.sal ? 31 : 32},
                 {QStringLiteral("SelId"), m.selId},
                 {QStringLiteral("FinId"), 1},
                 {QStringLiteral("PrgId"), 0},
                 {QStringLiteral("BqsId"), m.bqsId},
                 {QStringLiteral("BotId"), m.botId},
                 {QStringLiteral("PosId"), 0},
                 {QStringLiteral("SalId"), 0},
                 {QStringLiteral("NegId"), 0},
                 {QStringLiteral("MvbBot"), m.bot},
                 {QStringLiteral("MvbPos"), m.pos},
                 {QStringLiteral("MvbSal"), m.sal},
                 {QStringLiteral("MvbNeg"), m.neg},
                 {QStringLiteral("MvbSdo"), 0},
                 {QStringLiteral("MvbCos"), QStringLiteral("1")},
                 {QStringLiteral("MvbVal"), QStringLiteral("0")},
                 {QStringLiteral("LotId"), m.lotId},
                 {QStringLiteral("MvbRec"), 0},
                 {QStringLiteral("MvbFch"), m.fecha.isValid() ? m.fecha : QDate(2026, 1, 1)},
                 {QStringLiteral("UsuId"), 1}});
}

// Writes one supply from the given fields; its name is "SUMINISTRO " followed by the code, and
// form, concentration and class are fixed filler.
void InsertarSuministro(Conexion& db, int selId, int tipo, const QString& codigo, const QString& costo, int activo,
                        int saldoMinimo, int limite, int porcentaje) {
    db.Insertar(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelId"), selId},
                                                 {QStringLiteral("SelCod"), codigo},
                                                 {QStringLiteral("SelNom"), QStringLiteral("SUMINISTRO ") + codigo},
                                                 {QStringLiteral("SelFof"), QStringLiteral("TAB")},
                                                 {QStringLiteral("SelCon"), QStringLiteral("500 MG")},
                                                 {QStringLiteral("SelTip"), tipo},
                                                 {QStringLiteral("SelCos"), costo},
                                                 {QStringLiteral("SelPor"), porcentaje},
                                                 {QStringLiteral("SelSal"), saldoMinimo},
                                                 {QStringLiteral("SelDis"), limite},
                                                 {QStringLiteral("SelCla"), 0},
                                                 {QStringLiteral("SelAct"), activo}});
}

// Writes one lot; LotGen and LotNac are always 0.
void InsertarLote(Conexion& db, int lotId, const QString& numero, const QDate& vencimiento, const QString& costo,
                  int activo) {
    db.Insertar(QStringLiteral("TblLotes"), {{QStringLiteral("LotId"), lotId},
                                             {QStringLiteral("LotNro"), numero},
                                             {QStringLiteral("LotGen"), 0},
                                             {QStringLiteral("LotNac"), 0},
                                             {QStringLiteral("LotVto"), vencimiento},
                                             {QStringLiteral("LotCos"), costo},
                                             {QStringLiteral("LotAct"), activo}});
}

// GesNro holds the year itself and GesFch is January 1 of that year.
void InsertarGestion(Conexion& db, int gesId, int anio, int activo) {
    db.Insertar(QStringLiteral("TblGestion"), {{QStringLiteral("GesId"), gesId},
                                               {QStringLiteral("GesNro"), anio},
                                               {QStringLiteral("GesFch"), QDate(anio, 1, 1)},
                                               {QStringLiteral("GesAct"), activo}});
}

// IMMMes is "MES " plus the month number, e.g. mes 3 gives "MES 3".
void InsertarImm(Conexion& db, int immId, int mes, int gesId) {
    db.Insertar(QStringLiteral("TblIMMs"), {{QStringLiteral("IMMId"), immId},
                                            {QStringLiteral("IMMNro"), mes},
                                            {QStringLiteral("IMMMes"), QStringLiteral("MES %1").arg(mes)},
                                            {QStringLiteral("GesId"), gesId}});
}

void InsertarLineaImm(Conexion& db, int immId, int selId, const LineaImm& s, const LineaImm& p, const LineaImm& v) {
    std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("IMMId"), immId}, {QStringLiteral("SelId"), selId}};
    const std::pair<QString, const LineaImm*> fuentes[] = {{QStringLiteral("S"), &s}, {QStringLiteral("P"), &p}, {QStringLiteral("V"), &v}};
    for (const auto& [f, l] : fuentes) {
        valores.emplace_back(QStringLiteral("IMMSM") + f, l->sm);
        valores.emplace_back(QStringLiteral("IMMRM") + f, l->rm);
        valores.emplace_back(QStringLiteral("IMMCM") + f, l->cm);
        valores.emplace_back(QStringLiteral("IMMAP") + f, l->ap);
        valores.emplace_back(QStringLiteral("IMMAN") + f, l->an);
    }
    db.Insertar(QStringLiteral("TblIMM"), valores);
}

// Header of one programme's monthly report; like InsertarImm, but keyed also by PrgId.
void InsertarImp(Conexion& db, int impId, int prgId, int mes, int gesId) {
    db.Insertar(QStringLiteral("TblIMPs"), {{QStringLiteral("IMPId"), impId},
                                            {QStringLiteral("PrgId"), prgId},
                                            {QStringLiteral("IMPNro"), mes},
                                            {QStringLiteral("IMPMes"), QStringLiteral("MES %1").arg(mes)},
                                            {QStringLiteral("GesId"), gesId}});
}

// One supply line of a programme report; its five figure columns carry no per-source suffix, so a
// single LineaImm fills them.
void InsertarLineaImp(Conexion& db, int impId, int selId, const LineaImm& l) {
    db.Insertar(QStringLiteral("TblIMP"), {{QStringLiteral("IMPId"), impId},
                                           {QStringLiteral("SelId"), selId},
                                           {QStringLiteral("IMPSM"), l.sm},
                                           {QStringLiteral("IMPRM"), l.rm},
                                           {QStringLiteral("IMPCM"), l.cm},
                                           {QStringLiteral("IMPAP"), l.ap},
                                           {QStringLiteral("IMPAN"), l.an}});
}

namespace {

// A prepared insert reused for every row; values are bound by position.
class Insercion {
public:
    // Compiles sql once. A failure throws ErrorBaseDatos with SQLite's message, so a misspelt
    // column stops the generator when the statement is built rather than on its first row.
    Insercion(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
            throw ErrorBaseDatos(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    // Finalizing in the destructor ties each statement to its scope, so each block of
    // GenerarEstablecimiento releases its statements when the block ends.
    ~Insercion() { sqlite3_finalize(st_); }
    // Parameter indexes start at 1 and match ?N in the SQL; returning *this lets a whole row be
    // bound in one chain.
    Insercion& Entero(int i, qint64 v) { sqlite3_bind_int64(st_, i, v); return *this; }
    Insercion& Texto(int i, const QByteArray& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as the "SUMINISTRO " +
        // cod result can be passed and destroyed before Ejecutar.
        sqlite3_bind_text(st_, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Steps once and expects SQLITE_DONE, since an insert returns no rows. The reset readies the
    // statement for the next row but keeps the current bindings, so a parameter that is not
    // rebound would repeat the previous row's value; every caller here rebinds all parameters on
    // each row.
    void Ejecutar() {
        if (sqlite3_step(st_) != SQLITE_DONE) throw ErrorBaseDatos(QString::fromUtf8(sqlite3_errmsg(db_)));
        sqlite3_reset(st_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// Gives the date as yyyy-MM-dd bytes for binding with Texto.
QByteArray Iso(const QDate& d) { return d.toString(Qt::ISODate).toLatin1(); }

} // namespace

// All row contents come from one mt19937 seeded with o.semilla and drawn in a fixed order, so the
// same options give the same database under the same standard library. Adding, removing or moving
// any entre call changes every value drawn after it.
ResumenGenerador GenerarEstablecimiento(Conexion& db, const OpcionesGenerador& o) {
    ResumenGenerador r;
    std::mt19937 azar(o.semilla);
    // Inclusive at both ends: entre(1, 3) yields 1, 2 or 3.
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    // The raw handle feeds the Insercion statements, which write the bulk tables without going
    // through Conexion::Insertar.
    sqlite3* n = db.Nativo();
    // A negative cache_size is read in KiB, so this asks for a 256 MiB page cache for the load; it
    // runs before the transaction opens.
    db.Ejecutar(QStringLiteral("PRAGMA cache_size = -262144"));

    Transaccion t(db);

    // The bulk tables are loaded without their indexes, which are then built once over the
    // loaded rows (much faster than keeping them up to date row by row).
    std::vector<QString> indices;
    {
        // Only indexes with stored SQL are picked. Indexes that SQLite creates for PRIMARY KEY and
        // UNIQUE constraints have NULL sql, cannot be dropped and stay in place. The CREATE text
        // is kept in indices so it can be rerun at the end.
        Consulta q = db.Consultar(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
            "AND tbl_name IN ('TblMovimiento', 'TblMovimientoBot', 'TblIMM', 'TblIMP', 'TblCPT', 'TblLotes')"));
        std::vector<QString> nombres;
        while (q.Siguiente()) {
            nombres.push_back(q.Texto(0));
            indices.push_back(q.Texto(1));
        }
        // The drops run only after every name has been read, so the schema does not change while
        // the SELECT over sqlite_master is being stepped.
        for (const QString& nombre : nombres) db.Ejecutar(QStringLiteral("DROP INDEX \"%1\"").arg(nombre));
    }

    // Periods: the last one open.
    for (int g = 0; g < o.anios; ++g) InsertarGestion(db, g + 1, o.anioInicial + g, g == o.anios - 1 ? 1 : 0);
    // Year of the open period: with starting year Y and 5 periods this is Y+4. The ledgers,
    // reports and orders all stop inside this year.
    const int anioFinal = o.anioInicial + o.anios - 1;

    // Programmes and kits.
    for (int p = 1; p <= o.programas; ++p)
        db.Insertar(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), p},
                                                      {QStringLiteral("PrgNom"), QStringLiteral("PROGRAMA %1").arg(p)},
                                                      {QStringLiteral("PrgSgs"), QStringLiteral("PRG%1").arg(p)},
                                                      {QStringLiteral("PrgTip"), 2},
                                                      {QStringLiteral("PrgAct"), 1}});
    // Kits get ids 1..botiquines, which the kit ledger draws from.
    for (int b = 1; b <= o.botiquines; ++b)
        db.Insertar(QStringLiteral("TblBotiquines"), {{QStringLiteral("BqsId"), b},
                                                       {QStringLiteral("BqsNom"), QStringLiteral("BOTIQUIN %1").arg(b)},
                                                       {QStringLiteral("BqsSgs"), QStringLiteral("B%1").arg(b)},
                                                       {QStringLiteral("BqsAct"), 1}});
    // A single TblPositivos row with PosId 1.
    db.Insertar(QStringLiteral("TblPositivos"), {{QStringLiteral("PosId"), 1}});
    // The movement types the ledger rows use (a facility gets them with its parameters).
    for (const auto& [mvs, tipo] : {std::pair{10, "ENTRADA"}, {21, "AJUSTE POSITIVO"}, {30, "SALIDA"}, {41, "AJUSTE NEGATIVO"}})
        db.Insertar(QStringLiteral("TblMovimientos"), {{QStringLiteral("MvsId"), mvs},
                                                        {QStringLiteral("MvsTip"), QString::fromLatin1(tipo)},
                                                        {QStringLiteral("MvsSgs"), QString::fromLatin1(tipo).left(3)},
                                                        {QStringLiteral("ClaNro"), 1},
                                                        {QStringLiteral("MvsCla"), QStringLiteral("MOVIMIENTO")},
                                                        {QStringLiteral("NomNro"), 1},
                                                        {QStringLiteral("MvsNom"), QString::fromLatin1(tipo)}});

    // Supplies, with the official reference price of the essential ones.
    {
        // Form, concentration, SelPor 10, SelDis, class and the active flag are fixed in the SQL;
        // only the id, code, name, type, cost and SelSal are bound.
        Insercion sel(n, "INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelTip, SelCos, SelPor, "
                         "SelSal, SelDis, SelCla, SelAct) VALUES (?1, ?2, ?3, 'TAB', '500 MG', ?4, ?5, 10, ?6, 0, 0, 1)");
        Insercion med(n, "INSERT INTO TblMedicamentos (MedCod, MedNom, MedCos) VALUES (?1, ?2, ?3)");
        // Costs are drawn as 100..5000 hundredths (1.00 to 50.00) and written as text through
        // NumeroATexto. The same text goes into TblMedicamentos.
        for (int s = 1; s <= o.suministros; ++s) {
            // Types cycle through 1..6: s 1 and s 7 get type 1, and s 6 gets type 6.
            const int tipo = (s - 1) % 6 + 1;
            // The code is "M" plus s zero-padded to five digits, e.g. s 42 gives "M00042".
            const QByteArray cod = QStringLiteral("M%1").arg(s, 5, 10, QLatin1Char('0')).toLatin1();
            const QByteArray cos = NumeroATexto(entre(100, 5000) / 100.0).toLatin1();
            sel.Entero(1, s).Texto(2, cod).Texto(3, "SUMINISTRO " + cod).Entero(4, tipo).Texto(5, cos).Entero(6, entre(0, 50));
            sel.Ejecutar();
            // Only type-1 supplies get a TblMedicamentos row, matched by code and carrying the
            // same cost text.
            if (tipo == 1) {
                med.Texto(1, cod).Texto(2, "MEDICAMENTO " + cod).Texto(3, cos);
                med.Ejecutar();
            }
        }
        r.suministros = o.suministros;
    }

    // Lots: month-end expiries spread over the years, costs as canonical text.
    const int lotes = o.suministros * o.lotesPorSuministro;
    // In-memory lot state indexed by LotId, with slot 0 unused. The store ledger reads each lot's
    // supply, source, programme and cost from here and tracks the lot's balance as rows are drawn.
    struct Lote { int sel; int fin; int prg; qint64 saldo; QByteArray costo; };
    std::vector<Lote> lote(lotes + 1);
    {
        Insercion lot(n, "INSERT INTO TblLotes (LotId, LotNro, LotGen, LotNac, LotVto, LotCos, LotAct) "
                         "VALUES (?1, ?2, 0, 0, ?3, ?4, 1)");
        for (int k = 1; k <= lotes; ++k) {
            // Expiry falls 6 to (anios+3)*12 months after January 1 of the start year, e.g. 6..96
            // months for five periods, and is then moved to the last day of that month.
            const QDate primero = QDate(o.anioInicial, 1, 1).addMonths(entre(6, (o.anios + 3) * 12));
            const QDate vto(primero.year(), primero.month(), primero.daysInMonth());
            // Source is 1..3, and only source-2 lots get a programme; the others get 0.
            const int fin = entre(1, 3);
            // Lot k belongs to supply (k-1)/lotesPorSuministro + 1: with 10 lots per supply, lots
            // 1..10 go to supply 1 and lot 11 to supply 2. Every balance starts at 0.
            lote[k] = {(k - 1) / o.lotesPorSuministro + 1, fin, fin == 2 ? entre(1, o.programas) : 0, 0,
                       NumeroATexto(entre(100, 5000) / 100.0).toLatin1()};
            lot.Entero(1, k).Texto(2, QStringLiteral("L%1").arg(k).toLatin1()).Texto(3, Iso(vto)).Texto(4, lote[k].costo);
            lot.Ejecutar();
        }
        r.lotes = lotes;
    }

    // Store ledger in date order (MovId grows with the date, as the windows write it).
    {
        Insercion mov(n, "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                         "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, '0', ?16, 0, ?17, 1)");
        const QDate inicio(o.anioInicial, 1, 1);
        // The open period's ledger ends in its November, before the fixed test day.
        const qint64 dias = inicio.daysTo(QDate(anioFinal, 11, 30));
        // Running balance of each supply over all its lots, written as the MovSdo of each row.
        std::vector<qint64> saldoSuministro(o.suministros + 1, 0);
        QDate fechaAnterior;
        QByteArray fechaTexto;
        for (int i = 1; i <= o.movimientos; ++i) {
            // Day offsets are dias*(i-1)/movimientos with integer division, so dates never
            // decrease as i grows. Row 1 falls on the start day, and the last row falls on or
            // before November 30 of the open period.
            const QDate fecha = inicio.addDays(dias * (i - 1) / o.movimientos);
            // Consecutive rows often share a day, so the ISO text is rebuilt only when the date
            // changes.
            if (fecha != fechaAnterior) { fechaAnterior = fecha; fechaTexto = Iso(fecha); }
            const int k = entre(1, lotes);
            Lote& l = lote[k];
            int ent = 0, pos = 0, sal = 0, neg = 0, mvs;
            const int dado = entre(1, 100);
            // A lot under 20 units always takes an entry of 100..500, so no lot goes negative: any
            // outflow starts from at least 20 and removes at most 15. Otherwise the die gives 8%
            // entries, 2% positive adjustments of 1..20, 3% negative adjustments of 1..5 and 87%
            // issues of 1..15.
            if (l.saldo < 20 || dado <= 8) { ent = entre(100, 500); mvs = 10; }
            else if (dado <= 10) { pos = entre(1, 20); mvs = 21; }
            else if (dado <= 13) { neg = entre(1, 5); mvs = 41; }
            else { sal = entre(1, 15); mvs = 30; }
            // Exactly one of the four quantities is nonzero, so delta is that quantity with its
            // sign.
            const int delta = ent + pos - sal - neg;
            l.saldo += delta;
            saldoSuministro[l.sel] += delta;
            // The used column's document id is the row's own MovId. MovSdo is the supply's balance
            // after this row, and the cost is the lot's cost text.
            mov.Entero(1, i).Entero(2, mvs).Entero(3, l.sel).Entero(4, l.fin).Entero(5, l.prg)
                .Entero(6, ent ? i : 0).Entero(7, pos ? i : 0).Entero(8, sal ? i : 0).Entero(9, neg ? i : 0)
                .Entero(10, ent).Entero(11, pos).Entero(12, sal).Entero(13, neg).Entero(14, saldoSuministro[l.sel])
                .Texto(15, l.costo).Entero(16, k).Texto(17, fechaTexto);
            mov.Ejecutar();
        }
        r.movimientos = o.movimientos;
    }

    // Kit ledger.
    {
        // Source 1, programme 0, the document columns, MvbPos, MvbNeg, the balance, the cost text
        // and the value are fixed in the SQL.
        Insercion mvb(n, "INSERT INTO TblMovimientoBot (MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, PosId, SalId, "
                         "NegId, MvbBot, MvbPos, MvbSal, MvbNeg, MvbSdo, MvbCos, MvbVal, LotId, MvbRec, MvbFch, UsuId) "
                         "VALUES (?1, ?2, ?3, 1, 0, ?4, ?5, 0, 0, 0, ?6, 0, ?7, 0, 0, '1', '0', ?8, 0, ?9, 1)");
        const QDate inicio(o.anioInicial, 1, 1);
        const qint64 dias = inicio.daysTo(QDate(anioFinal, 11, 30));
        for (int i = 1; i <= o.movimientosBotiquin; ++i) {
            // One row in four is an entry into a kit (type 11, 10..50 units, BotId equal to the
            // row id); the rest are issues (type 31, 1..10 units). Dates spread over the same span
            // as the store ledger.
            const bool entrada = entre(1, 4) == 1;
            const int k = entre(1, lotes);
            // std::max keeps the kit-id range at 1..1 when botiquines is 0.
            mvb.Entero(1, i).Entero(2, entrada ? 11 : 31).Entero(3, lote[k].sel).Entero(4, entre(1, std::max(1, o.botiquines)))
                .Entero(5, entrada ? i : 0).Entero(6, entrada ? entre(10, 50) : 0).Entero(7, entrada ? 0 : entre(1, 10))
                .Entero(8, k).Texto(9, Iso(inicio.addDays(dias * (i - 1) / o.movimientosBotiquin)));
            mvb.Ejecutar();
        }
        r.movimientosBotiquin = o.movimientosBotiquin;
    }

    // Monthly reports of every month (the open period up to November), one line per supply
    // with movement figures, and the programmes' part for a share of the supplies.
    {
        // The VALUES list maps ?3..?10 to IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMV, IMMCMS, IMMCMP
        // and IMMCMV in that order; IMMRMP and every AP and AN column are 0.
        Insercion imm(n, "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, "
                         "IMMCMP, IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7, ?8, ?9, ?10, 0, 0, 0, 0, 0, 0)");
        Insercion imp(n, "INSERT INTO TblIMP (IMPId, SelId, IMPSM, IMPRM, IMPCM, IMPAP, IMPAN) VALUES (?1, ?2, ?3, ?4, ?5, 0, 0)");
        // Both ids run across all periods, so headers from different periods never share an id.
        int immId = 0, impId = 0;
        for (int g = 0; g < o.anios; ++g) {
            // The open period stops at month 11, so five periods give 4*12 + 11 = 59 monthly
            // reports.
            const int ultimoMes = g == o.anios - 1 ? 11 : 12;
            for (int mes = 1; mes <= ultimoMes; ++mes) {
                // Headers go through the InsertarImm helper, while their many supply lines use the
                // prepared statement.
                InsertarImm(db, ++immId, mes, g + 1);
                ++r.reportesMensuales;
                for (int s = 1; s <= o.suministros; ++s) {
                    imm.Entero(1, immId).Entero(2, s).Entero(3, entre(0, 500)).Entero(4, entre(0, 100)).Entero(5, entre(0, 100))
                        .Entero(6, entre(0, 100)).Entero(7, entre(0, 50)).Entero(8, entre(0, 80)).Entero(9, entre(0, 20))
                        .Entero(10, entre(0, 20));
                    imm.Ejecutar();
                }
                for (int p = 1; p <= o.programas; ++p) {
                    InsertarImp(db, ++impId, p, mes, g + 1);
                    // Programme p covers supplies p, p+20, p+40 and so on, so with 2,000 supplies
                    // each programme gets 100 lines. With 5 programmes, supplies 6..20 of each
                    // block of 20 get no programme line.
                    for (int s = p; s <= o.suministros; s += 20) {
                        imp.Entero(1, impId).Entero(2, s).Entero(3, entre(0, 100)).Entero(4, entre(0, 50)).Entero(5, entre(0, 40));
                        imp.Ejecutar();
                    }
                }
            }
        }
    }

    // Quarterly orders: one line per supply and quarter.
    {
        // CPTMax and CPTMin are fixed text in the SQL, and CPTTri is "TRIMESTRE n".
        Insercion cpts(n, "INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) VALUES (?1, ?2, ?3, '4.5', '1.5', ?4)");
        // ?3..?5 fill CPTCS1..3 with 0..60, ?6..?8 fill CPTCV1..3 with 0..10, and ?9 fills CPTMED
        // with a value of 0.0..9.0 in tenths, written as text.
        Insercion cpt(n, "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, "
                         "CPTCP1, CPTCP2, CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV) "
                         "VALUES (?1, ?2, 0, 0, 0, ?3, ?4, ?5, 0, 0, 0, 0, 0, ?6, ?7, ?8, 0, ?9, 0, 0, 0)");
        // Order ids run across all periods, like the report ids.
        int cptId = 0;
        for (int g = 0; g < o.anios; ++g) {
            // The open period gets three quarters, ending with the same September-to-November span
            // that its reports cover.
            const int trimestres = g == o.anios - 1 ? 3 : 4;
            for (int tr = 1; tr <= trimestres; ++tr) {
                cpts.Entero(1, ++cptId).Entero(2, tr).Texto(3, QStringLiteral("TRIMESTRE %1").arg(tr).toLatin1()).Entero(4, g + 1);
                cpts.Ejecutar();
                for (int s = 1; s <= o.suministros; ++s) {
                    cpt.Entero(1, cptId).Entero(2, s).Entero(3, entre(0, 60)).Entero(4, entre(0, 60)).Entero(5, entre(0, 60))
                        .Entero(6, entre(0, 10)).Entero(7, entre(0, 10)).Entero(8, entre(0, 10))
                        .Texto(9, NumeroATexto(entre(0, 90) / 10.0).toLatin1());
                    cpt.Ejecutar();
                }
            }
        }
    }

    // Each saved CREATE statement rebuilds its index over the loaded rows, inside the transaction
    // and before the commit.
    for (const QString& sql : indices) db.Ejecutar(sql);
    t.Confirmar();
    // No ANALYZE: the program never gathers statistics, so the benchmarks see the query
    // plans a facility's own database gets.
    return r;
}

} // namespace pluva::prueba
