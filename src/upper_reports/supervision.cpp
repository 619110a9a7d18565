/*
 * Gathers and saves the quarterly supervision: the responsible person from the user's dispenser
 * record, the questions (physical balances, each tied to a supply, and the period's questions
 * chosen by the quarter's last month), the answer options, the difference code between a count and
 * a balance, and the automatic rows. CalcularIndicadores uses a local Calculo that runs count and
 * average queries, most bounded to the quarter's dates, and appends each result as a code, an
 * answer id and a value. GuardarSupervision then writes one header and every answered and
 * automatic row under a new supervision id in a single transaction.
 */
#include "upper_reports/supervision.h"

#include <QDate>
#include <cmath>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/ids.h"
#include "domain/indicadores.h"
#include "domain/saldos.h"
#include "upper_reports/cpt.h"
#include "upper_reports/consultas_interno.h"
#include "upper_reports/numeros_interno.h"

namespace pluva {

namespace {

QString TextoSuministro(const QString& cod, const QString& nom, const QString& fof, const QString& con) {
    // The name, form and concentration are trimmed; the code is used as it is.
    return QStringLiteral("Registre el saldo físico de (") + cod + QStringLiteral(") ") + nom.trimmed() +
           QStringLiteral(", ") + fof.trimmed() + QStringLiteral(", ") + con.trimmed();
}

// The query must return the question code, its text and its answer type in columns 0 to 2.
std::vector<PreguntaSupervision> LeerPreguntas(Conexion& db, const QString& sql, const QVariantList& parametros = {}) {
    std::vector<PreguntaSupervision> r;
    auto q = db.Consultar(sql, parametros);
    while (q.Siguiente()) {
        PreguntaSupervision p;
        p.codigo = q.Texto(0);
        p.texto = q.Texto(1);
        p.tipoRespuesta = static_cast<int>(q.Entero(2));
        r.push_back(std::move(p));
    }
    return r;
}

// Fills the question's text (and balance) from the supply row of `q`, when there is one.
bool TomarSuministro(Conexion& db, Consulta& q, PreguntaSupervision& p, bool conSaldo) {
    // With no row the question is left as it was and the caller tries the next table.
    if (!q.Siguiente()) return false;
    // When the balance is wanted the first column is the SelId, so the four text columns start one
    // further on.
    const int base = conSaldo ? 1 : 0;
    p.texto = TextoSuministro(q.Texto(base), q.Texto(base + 1), q.Texto(base + 2), q.Texto(base + 3));
    // Only ledger supplies, which have a SelId, get a balance; rows of the medicine and insumo
    // catalogues show "0".
    p.saldo = conSaldo ? QString::number(ObtenerSaldoSuministro(db, static_cast<int>(q.Entero(0)))) : QStringLiteral("0");
    return true;
}

// ---- the indicator families

struct Calculo {
    // Calculo is built once per CalcularIndicadores call and holds the connection only for that
    // call; filas grows in the order the indicators are computed.
    Conexion& db;
    PeriodoSupervision periodo;
    std::vector<FilaAutomatica> filas;

    // The quarter's date range of a date column (month and year of the open period).
    QString EnTrimestre(const QString& columna) const {
        // The range is half open: for quarter 2 it runs from the first of month 4 up to, not
        // including, the first of month 7, with both dates embedded as quoted literals in the SQL.
        return columna + QStringLiteral(" >= '") + InicioMes(periodo.anio, periodo.mesInicial) + QStringLiteral("' AND ") +
               columna + QStringLiteral(" < '") + InicioMesSiguiente(periodo.anio, periodo.mesFinal) + QStringLiteral("'");
    }
    qint64 Numero(const QString& sql, const QVariantList& parametros = {}) {
        // A null result, as from an empty table, reads as 0.
        return db.Escalar(sql, parametros).toLongLong();
    }
    void Contar(const QString& codigo, qint64 valor) {
        // Counts are stored with answer id "1001", averages and texts with "2001".
        filas.push_back({codigo, QStringLiteral("1001"), QString::number(valor)});
    }
    void Contar(const char* codigo, qint64 valor) { Contar(QString::fromLatin1(codigo), valor); }
    void Promedio(const char* codigo, qint64 elementos, qint64 grupos) {
        // With no groups the value is "0" rather than a division by zero; 10 lines over 4
        // documents give FormatoDecimal(2.5).
        const QString v = grupos > 0 ? FormatoDecimal(static_cast<double>(elementos) / static_cast<double>(grupos))
                                     : QStringLiteral("0");
        filas.push_back({QString::fromLatin1(codigo), QStringLiteral("2001"), v});
    }
    void Promedio(const char* codigo, const QString& sql) {
        auto q = db.Consultar(sql);
        qint64 elementos = 0, grupos = 0;
        // A query with no row leaves both at 0, which also gives "0".
        if (q.Siguiente()) {
            elementos = q.Entero(0);
            grupos = q.Entero(1);
        }
        Promedio(codigo, elementos, grupos);
    }
};

// Subquery with ?1 as the monitoring id, used as the list of supply codes in an IN clause, so the
// caller binds the group as the first parameter.
const QString kMonitoreo = QStringLiteral("(SELECT m.MonCod FROM TblMonitoreo m WHERE m.MonId = ?1)");

}  // namespace

// ---------------------------------------------------------------- responsible

bool ResponsableFim::DatosCompletos() const { return Val(datos[4]) >= 10000; }

ResponsableFim CargarResponsableFIM(Conexion& db, int usuarioId) {
    ResponsableFim r;
    // All five tables must match through the joins; without a dispenser, department, position or
    // profession the result stays not found.
    auto q = db.Consultar(QStringLiteral(
        "SELECT a.DsrId AS Dsr, a.DsrNom AS Nom, a.DsrApe AS Ape, a.DsrApm AS Apm, a.DsrIde AS Ide, b.DepSgs AS Sgs, "
        "d.PrfNom AS Prf, c.CarNom AS Car, a.DsrCel AS Cel, a.DsrCor AS Cor "
        "FROM TblDispensadores a, TblDepartamentos b, TblCargos c, TblProfesiones d, TblUsuarios e "
        "WHERE e.UsuId = ?1 AND a.DepCod = b.DepCod AND a.CarId = c.CarId AND a.PrfId = d.PrfId AND a.DsrId = e.DsrId"),
        {usuarioId});
    if (!q.Siguiente()) return r;
    r.encontrado = true;
    r.dsrId = static_cast<int>(q.Entero(0));
    // datos[1] to datos[9] take the name, surnames, identity, department field, profession,
    // position, phone and mail in that order; datos[0] is never filled.
    for (int i = 1; i <= 9; ++i) r.datos[i] = q.Texto(i);
    return r;
}

// ---------------------------------------------------------------- questions

std::vector<PreguntaSupervision> CargarPreguntasSaldoFisico(Conexion& db, bool* sinSuministro) {
    // sinSuministro may be null; it is set only when a "Suministro" question finds no active
    // supply.
    if (sinSuministro) *sinSuministro = false;
    auto preguntas = LeerPreguntas(db, QStringLiteral("SELECT a.PtaCod, a.PtaNom, a.RtaTip FROM TblPreguntas a "
                                                      "WHERE a.InsId = 1 AND a.PtaTip = 1 AND a.RtaTip = 3 "
                                                      "ORDER BY a.PtaOrd, a.PtaNom COLLATE ES, a.RtaTip"));
    // The question's text picks its supply: the word "Suministro" takes a random active one; any
    // other text is tried as a code in the ledger supplies (with balance), then medicines, then
    // insumos (balance "0"). Trying the ledger first is what gives a balance when a code exists in
    // several tables.
    for (PreguntaSupervision& p : preguntas) {
        const QString nombre = p.texto;
        p.saldo = QStringLiteral("0");
        if (nombre == QLatin1String("Suministro")) {
            // random() picks a new supply on every load, so two loads can ask about different
            // items.
            auto q = db.Consultar(QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion a "
                                                 "WHERE a.SelAct = 1 AND a.SelId > 0 ORDER BY random() LIMIT 1"));
            if (!TomarSuministro(db, q, p, true) && sinSuministro) *sinSuministro = true;
            continue;
        }
        // The text is a supply code from the update file: looked up as a bound value.
        {
            auto q = db.Consultar(QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion a "
                                                 "WHERE a.SelCod = ?1 ORDER BY a.SelId LIMIT 1"),
                                  {nombre});
            if (TomarSuministro(db, q, p, true)) continue;
        }
        {
            auto q = db.Consultar(QStringLiteral("SELECT a.MedCod, a.MedNom, a.MedFof, a.MedCon FROM TblMedicamentos a "
                                                 "WHERE a.MedCod = ?1 LIMIT 1"),
                                  {nombre});
            if (TomarSuministro(db, q, p, false)) continue;
        }
        {
            auto q = db.Consultar(QStringLiteral("SELECT a.InsCod, a.InsNom, a.InsFof, a.InsCon FROM TblInsumos a "
                                                 "WHERE a.InsCod = ?1 LIMIT 1"),
                                  {nombre});
            if (TomarSuministro(db, q, p, false)) continue;
        }
        // A code found in no table turns the question into a plain "Suministro" with balance "0".
        p.texto = QStringLiteral("Suministro");
    }
    return preguntas;
}

std::vector<PreguntaSupervision> CargarPreguntasPeriodo(Conexion& db, int mesFinal) {
    QString condicion;
    // Months 3 and 9 take period 1, month 6 period 2, and month 12 periods 1 to 3; any other value
    // adds no filter, so every period question is listed. RtaTip 3, the physical balance
    // questions, is always left out.
    switch (mesFinal) {
    case 3: condicion = QStringLiteral("AND a.PtaPer = 1 "); break;
    case 6: condicion = QStringLiteral("AND a.PtaPer = 2 "); break;
    case 9: condicion = QStringLiteral("AND a.PtaPer = 1 "); break;
    case 12: condicion = QStringLiteral("AND a.PtaPer >= 1 AND a.PtaPer <= 3 "); break;
    default: break;
    }
    return LeerPreguntas(db, QStringLiteral("SELECT a.PtaCod, a.PtaNom, a.RtaTip FROM TblPreguntas a "
                                            "WHERE a.InsId = 1 AND a.PtaTip = 1 AND a.RtaTip <> 3 ") +
                                 condicion + QStringLiteral("ORDER BY a.PtaOrd, a.PtaNom COLLATE ES, a.RtaTip"));
}

std::vector<OpcionCombo> OpcionesRespuesta(Conexion& db, int tipo) {
    std::vector<OpcionCombo> r;
    // Options come in RtaId order as id and text pairs for a combo.
    auto q = db.Consultar(QStringLiteral("SELECT a.RtaId AS Cod, a.RtaOpc AS Nom FROM TblRespuestas a "
                                         "WHERE a.RtaTip = ?1 ORDER BY a.RtaId"),
                          {tipo});
    while (q.Siguiente()) r.push_back({static_cast<int>(q.Entero(0)), q.Texto(1)});
    return r;
}

// Both values go through Val and EsCero, so text that reads as zero counts as empty.
QString CodigoDiferencia(const QString& conteo, const QString& saldo) {
    const double f = Val(conteo);
    const double s = Val(saldo);
    const bool sinConteo = EsCero(f);
    const bool sinSaldo = EsCero(s);
    // The three markers tell the empty cases apart: both zero "0.00", no count "0", no balance
    // "00".
    if (sinConteo && sinSaldo) return QStringLiteral("0.00");
    if (sinConteo) return QStringLiteral("0");
    if (sinSaldo) return QStringLiteral("00");
    // The percentage is taken over the count: count 40 and balance 50 give (50 − 40) / 40 × 100 =
    // 25.
    return FormatoDecimal(Limpio((s - f) / f * 100));
}

// ---------------------------------------------------------------- indicators

PeriodoSupervision PeriodoTrimestre(int trimestre, int anio) { return {3 * trimestre - 2, 3 * trimestre, anio}; }

QString RecortarDatoTecnico(const QString& texto) {
    // Texts of up to 50 characters are returned untouched.
    if (texto.size() <= 50) return texto;
    QString t = texto;
    // Spaces go first; then each step removes every occurrence of its strings, case-sensitive,
    // stopping as soon as the text fits. A letter's capital and lower case are removed in the same
    // step.
    t.remove(QLatin1Char(' '));
    static const std::vector<std::vector<const char*>> pasos = {
        {"CPU", "@"}, {"(TM)"}, {"(R)"}, {"A", "a"}, {"B", "b"}, {"F", "f"}, {"K", "k"}, {"P", "p"},
        {"Q", "q"},   {"S", "s"}, {"V", "v"}, {"W", "w"}, {"X", "x"}, {"Y", "y"}};
    for (const auto& paso : pasos) {
        if (t.size() <= 50) return t;
        for (const char* quitar : paso) t.remove(QString::fromLatin1(quitar), Qt::CaseSensitive);
    }
    // A text still too long after every step is replaced by "Sin Datos".
    return t.size() <= 50 ? t : QStringLiteral("Sin Datos");
}

std::vector<FilaAutomatica> CalcularIndicadores(Conexion& db, const PeriodoSupervision& periodo,
                                                const std::vector<LineaCpt>& lineasCpt, double maximo,
                                                double minimo) {
    // maximo and minimo are the bounds of the months-of-stock bands used for the order's lines
    // below.
    Calculo c{db, periodo, {}};
    const QString salFch = c.EnTrimestre(QStringLiteral("a.SalFch"));
    const QString movFch = c.EnTrimestre(QStringLiteral("m.MovFch"));
    // Prescriptions/receipts are the documents of kinds 1 and 2 with a positive id.
    const QString recetas = QStringLiteral("a.SalId > 0 AND a.SalTip IN (1, 2)");

    // I001-I002: relation rows per document of the quarter that has any.
    c.Promedio("I001", QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT a.SalId) FROM TblSalidas a "
                                      "JOIN TblRelSalPre b ON b.SalId = a.SalId WHERE ") + salFch);
    // Same shape as I001 with the diagnosis relation; documents without relation rows add neither
    // lines nor groups.
    c.Promedio("I002", QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT a.SalId) FROM TblSalidas a "
                                      "JOIN TblRelSalDia b ON b.SalId = a.SalId WHERE ") + salFch);
    // I003-I004: ledger lines of medicines per document and per patient.
    const QString lineasMedicamentos = QStringLiteral("FROM TblSalidas a JOIN TblMovimiento m ON m.SalId = a.SalId "
                                                      "JOIN TblSeleccion s ON s.SelId = m.SelId "
                                                      "WHERE a.SalId > 0 AND s.SelTip IN (1, 4) AND ") + salFch;
    // I003 averages lines per document; I004 averages the same lines per distinct patient, leaving
    // out documents without a patient.
    c.Promedio("I003", QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT a.SalId) ") + lineasMedicamentos);
    c.Promedio("I004", QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT a.PacId) ") + lineasMedicamentos +
                           QStringLiteral(" AND a.PacId > 0"));
    // I005-I007: prescriptions/receipts by source.
    for (int f = 1; f <= 3; ++f) {
        static const char* codigos[] = {"I005", "I006", "I007"};
        // The source is bound as ?1, while the date range is part of the SQL text.
        c.Contar(codigos[f - 1], c.Numero(QStringLiteral("SELECT COUNT(DISTINCT a.SalId) FROM TblSalidas a WHERE ") +
                                              recetas + QStringLiteral(" AND a.FinId = ?1 AND ") + salFch,
                                          {f}));
    }
    // I008-I011: documents by kind of attention.
    for (int k = 1; k <= 4; ++k) {
        static const char* codigos[] = {"I008", "I009", "I010", "I011"};
        // SalRre is bound as 1 to 4, giving I008 to I011 in that order.
        c.Contar(codigos[k - 1], c.Numero(QStringLiteral("SELECT COUNT(DISTINCT a.SalId) FROM TblSalidas a "
                                                         "WHERE a.SalId > 0 AND a.SalRre = ?1 AND ") + salFch,
                                          {k}));
    }
    // I012-I014: entries, positive and negative adjustments with ledger lines in the quarter.
    for (const auto& [codigo, columna] : {std::pair{"I012", "EntId"}, std::pair{"I013", "PosId"}, std::pair{"I014", "NegId"}})
        c.Contar(codigo, c.Numero(QStringLiteral("SELECT COUNT(DISTINCT m.%1) FROM TblMovimiento m WHERE m.%1 > 0 AND ")
                                      .arg(QString::fromLatin1(columna)) + movFch));
    // I015: prescriptions/receipts with a non-essential medicine.
    c.Contar("I015", c.Numero(QStringLiteral("SELECT COUNT(DISTINCT a.SalId) FROM TblMovimiento m "
                                             "JOIN TblSalidas a ON a.SalId = m.SalId JOIN TblSeleccion s ON s.SelId = m.SelId "
                                             "WHERE ") + recetas + QStringLiteral(" AND s.SelTip = 4 AND ") + movFch));
    // I016-I017: lines dispensed in part, and not dispensed.
    c.Contar("I016", c.Numero(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento m JOIN TblSalidas a ON a.SalId = m.SalId "
                                             "WHERE ") + recetas + QStringLiteral(" AND m.MovSal > 0 AND m.MovSal < m.MovRec AND ") +
                              movFch));
    // I016 counts lines dispensed below the prescribed quantity but above 0; I017 counts lines of
    // a supply with nothing dispensed.
    c.Contar("I017", c.Numero(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento m JOIN TblSalidas a ON a.SalId = m.SalId "
                                             "WHERE ") + recetas + QStringLiteral(" AND m.SelId > 0 AND m.MovSal = 0 AND ") +
                              movFch));
    // I018-I029: active supplies of each group, and those with ledger lines.
    static const std::pair<const char*, const char*> grupos[] = {
        {"(1, 4)", "I018"}, {"(2, 5)", "I019"}, {"(3, 6)", "I020"}, {"(1)", "I021"}, {"(2)", "I022"}, {"(3)", "I023"}};
    // The type lists are put into the SQL as text; these counts, I018 to I023, are not bounded by
    // the quarter.
    for (const auto& [tipos, codigo] : grupos)
        c.Contar(codigo, c.Numero(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion a WHERE a.SelAct = 1 AND a.SelTip IN %1")
                                      .arg(QString::fromLatin1(tipos))));
    static const char* movidos[] = {"I024", "I025", "I026", "I027", "I028", "I029"};
    // I024 to I029 reuse the same type lists in the same order; the EXISTS takes a ledger line of
    // any date, not just the quarter's.
    for (int i = 0; i < 6; ++i)
        c.Contar(movidos[i], c.Numero(QStringLiteral("SELECT COUNT(DISTINCT a.SelId) FROM TblSeleccion a WHERE a.SelAct = 1 "
                                                     "AND a.SelTip IN %1 AND EXISTS (SELECT 1 FROM TblMovimiento m "
                                                     "WHERE m.SelId = a.SelId)")
                                          .arg(QString::fromLatin1(grupos[i].first))));
    // I030-I033: lots by origin.
    c.Contar("I030", c.Numero(QStringLiteral("SELECT COUNT(*) FROM TblLotes WHERE LotGen = 1")));
    // The lot counts cover every lot, with no date bound.
    c.Contar("I031", c.Numero(QStringLiteral("SELECT COUNT(*) FROM TblLotes WHERE LotGen = 0")));
    c.Contar("I032", c.Numero(QStringLiteral("SELECT COUNT(*) FROM TblLotes WHERE LotNac = 1")));
    c.Contar("I033", c.Numero(QStringLiteral("SELECT COUNT(*) FROM TblLotes WHERE LotNac = 0")));
    // I034-I036: the order's lines by months of stock, in the bands of its colours.
    {
        int sobre = 0, bajo = 0, adecuado = 0;
        for (const LineaCpt& l : lineasCpt) {
            // Empty order lines are skipped; the zero band is counted with the low band in I035.
            if (l.Vacia()) continue;
            switch (ClasificarExistencia(l.med, maximo, minimo)) {
            case BandaExistencia::Sobre: ++sobre; break;
            case BandaExistencia::Bajo:
            case BandaExistencia::Cero: ++bajo; break;
            case BandaExistencia::Adecuado: ++adecuado; break;
            }
        }
        c.Contar("I034", sobre);
        c.Contar("I035", bajo);
        c.Contar("I036", adecuado);
    }
    // I037-I040: active lots by expiry.
    c.Contar("I037", ContarAlertaVencimiento(db, QStringLiteral("Ven")));
    c.Contar("I038", ContarAlertaVencimiento(db, QStringLiteral("1a3")));
    c.Contar("I039", ContarAlertaVencimiento(db, QStringLiteral("4a6")));
    c.Contar("I040", ContarAlertaVencimiento(db, QStringLiteral("7a1")));
    // I041-I043: active supplies of a monitoring group with ledger lines (the group's codes
    // are joined in the query; no supply mark is set).
    static const std::pair<const char*, int> monitoreos[] = {{"I041", 101}, {"I042", 104}, {"I043", 102}};
    // Each group id is bound as ?1 into the monitoring subquery; I041 to I043 follow the order of
    // this table.
    for (const auto& [codigo, grupo] : monitoreos)
        c.Contar(codigo, c.Numero(QStringLiteral("SELECT COUNT(DISTINCT a.SelId) FROM TblSeleccion a WHERE a.SelAct = 1 "
                                                 "AND a.SelCod IN ") + kMonitoreo +
                                      QStringLiteral(" AND EXISTS (SELECT 1 FROM TblMovimiento m WHERE m.SelId = a.SelId)"),
                                  {grupo}));
    // I044-I046: patients registered, new in the quarter, and new ones attended.
    c.Contar("I044", c.Numero(QStringLiteral("SELECT COUNT(*) FROM TblPacientes WHERE PacAct = 1 AND PacId > 0")));
    // New patients are those whose registration date falls in the quarter.
    const QString nuevos = QStringLiteral("FROM TblPacientes p WHERE p.PacAct = 1 AND p.PacId > 0 AND ") +
                           c.EnTrimestre(QStringLiteral("p.PacReg"));
    c.Contar("I045", c.Numero(QStringLiteral("SELECT COUNT(*) ") + nuevos));
    // For I046, any outflow of the patient counts, of whatever date.
    c.Contar("I046", c.Numero(QStringLiteral("SELECT COUNT(DISTINCT p.PacId) ") + nuevos +
                              QStringLiteral(" AND EXISTS (SELECT 1 FROM TblSalidas a WHERE a.PacId = p.PacId)")));
    // I047-I049: documents with a ledger line of the quarter of a monitored supply.
    static const std::pair<const char*, int> documentos[] = {{"I047", 101}, {"I048", 104}, {"I049", 102}};
    // Unlike I041 to I043, these document counts are bounded by the quarter's ledger dates.
    for (const auto& [codigo, grupo] : documentos)
        c.Contar(codigo, c.Numero(QStringLiteral("SELECT COUNT(DISTINCT m.SalId) FROM TblMovimiento m "
                                                 "JOIN TblSeleccion s ON s.SelId = m.SelId WHERE m.SalId > 0 "
                                                 "AND s.SelCod IN ") + kMonitoreo + QStringLiteral(" AND ") + movFch,
                                  {grupo}));
    // I050-I059: patients who received a tracer supply, and months it ran out.
    static const char* trazadores[] = {"G0312", "IC017", "G0313", "ID002", "G0319"};
    // The code is 50 + i padded to three digits, giving I050 to I054 in the order of the tracer
    // codes.
    for (int i = 0; i < 5; ++i)
        c.Contar(QStringLiteral("I%1").arg(50 + i, 3, 10, QLatin1Char('0')),
                 c.Numero(QStringLiteral("SELECT COUNT(DISTINCT a.PacId) FROM TblSalidas a JOIN TblMovimiento m "
                                         "ON m.SalId = a.SalId JOIN TblSeleccion s ON s.SelId = m.SelId "
                                         "WHERE a.SalId > 0 AND a.PacId > 0 AND s.SelCod = ?1 AND ") + salFch,
                          {QString::fromLatin1(trazadores[i])}));
    for (int i = 0; i < 5; ++i) {
        const QString sm = QStringLiteral("(IFNULL(b.IMMSMS,0) + IFNULL(b.IMMSMP,0) + IFNULL(b.IMMSMV,0))");
        const QString rm = QStringLiteral("(IFNULL(b.IMMRMS,0) + IFNULL(b.IMMRMP,0) + IFNULL(b.IMMRMV,0))");
        const QString cm = QStringLiteral("(IFNULL(b.IMMCMS,0) + IFNULL(b.IMMCMP,0) + IFNULL(b.IMMCMV,0))");
        const QString ap = QStringLiteral("(IFNULL(b.IMMAPS,0) + IFNULL(b.IMMAPP,0) + IFNULL(b.IMMAPV,0))");
        const QString an = QStringLiteral("(IFNULL(b.IMMANS,0) + IFNULL(b.IMMANP,0) + IFNULL(b.IMMANV,0))");
        // Counts the tracer's saved monthly report lines of the quarter's months whose first,
        // second and fourth sums minus the third and fifth give 0 while the first, second and
        // fourth are above 0 together; each sum adds three columns with null as 0. For example 10
        // + 5 − 15 + 0 − 0 = 0 with 15 > 0 counts one month.
        c.Contar(QStringLiteral("I%1").arg(55 + i, 3, 10, QLatin1Char('0')),
                 c.Numero(QStringLiteral("SELECT COUNT(*) FROM TblIMMs a JOIN TblIMM b ON b.IMMId = a.IMMId "
                                         "JOIN TblGestion g ON g.GesId = a.GesId JOIN TblSeleccion s ON s.SelId = b.SelId "
                                         "WHERE s.SelCod = ?1 AND g.GesNro = ?2 AND a.IMMNro BETWEEN ?3 AND ?4 "
                                         "AND %1 + %2 - %3 + %4 - %5 = 0 AND %1 + %2 + %4 > 0")
                              .arg(sm, rm, cm, ap, an),
                          {QString::fromLatin1(trazadores[i]), periodo.anio, periodo.mesInicial, periodo.mesFinal}));
    }
    // T001-T004: technical data of the facility record.
    {
        // Only the first facility record is read; without one every technical row is "Sin Datos".
        auto q = db.Consultar(QStringLiteral("SELECT AdmVSi, AdmCpu, AdmRam, AdmWin FROM TblAdministrativos LIMIT 1"));
        const bool hay = q.Siguiente();
        const auto dato = [&](int i) {
            // A null or empty column gives "Sin Datos"; other texts are shortened to fit 50
            // characters.
            if (!hay || q.EsNulo(i) || q.Texto(i).isEmpty()) return QStringLiteral("Sin Datos");
            return RecortarDatoTecnico(q.Texto(i));
        };
        // T001 does not go through dato: its text is neither checked for null nor shortened, and
        // the suffix is added to whatever it holds.
        c.filas.push_back({QStringLiteral("T001"), QStringLiteral("2001"),
                           hay ? q.Texto(0) + QStringLiteral(" - 1024x768") : QStringLiteral("Sin Datos")});
        c.filas.push_back({QStringLiteral("T002"), QStringLiteral("2001"), dato(1)});
        c.filas.push_back({QStringLiteral("T003"), QStringLiteral("2001"), dato(2)});
        c.filas.push_back({QStringLiteral("T004"), QStringLiteral("2001"), dato(3)});
    }
    return std::move(c.filas);
}

// ---------------------------------------------------------------- save

int GuardarSupervision(Conexion& db, int trimestre, int dsrId, const std::vector<RespuestaSupervision>& preguntas,
                       const std::vector<FilaAutomatica>& automaticas) {
    // The new id is the highest plus 1, read inside the transaction, so it is counted together
    // with the inserts; the header belongs to the newest period.
    Transaccion t(db);
    const int gesId = ObtenerUltimoIdGestion(db);
    const int supId =
        static_cast<int>(db.Escalar(QStringLiteral("SELECT IFNULL(MAX(SupId), 0) FROM TblSupervisiones")).toLongLong()) + 1;
    db.Insertar(QStringLiteral("TblSupervisiones"), {{QStringLiteral("SupId"), supId},
                                                     {QStringLiteral("SupNro"), trimestre},
                                                     {QStringLiteral("SupTri"), TextoTrimestre(trimestre)},
                                                     {QStringLiteral("DsrId"), dsrId},
                                                     {QStringLiteral("GesId"), gesId}});
    const QString insertar = QStringLiteral("INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (?1, ?2, ?3, ?4)");
    // Answered questions are written first, then the automatic rows, all into the same table under
    // one supervision id.
    for (const RespuestaSupervision& p : preguntas) db.Ejecutar(insertar, {supId, p.codigo, p.rtaId, p.valor});
    for (const FilaAutomatica& a : automaticas)
        db.Ejecutar(insertar, {supId, a.codigo, a.rtaId.toInt(), a.valor.left(50)});
    // The last-use stamp is written before the confirm, so it is stored with the supervision.
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return supId;
}

} // namespace pluva
