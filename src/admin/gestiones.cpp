/*
 * Closes one period and opens the next in TblGestion, and checks, places and remembers the
 * archives of closed periods. PrepararApertura gathers what the window shows: the latest open row,
 * its counters from ContarGestion and the lot balances from SaldosLotesCierre.
 * AbrirSiguienteGestion then, in one transaction, writes the closed and new period rows, runs
 * Limpiar over ledgers, documents and reports, and writes one opening ledger row per carried
 * balance. For archives, RevisarArchivoGestion and TraerArchivoGestion pass a backup check through
 * CompletarRevisionGestion, MensajeRechazoArchivo words a refusal, and ColocarArchivoGestion puts
 * a copy in place, upgrading versions 15 to 18 first. A fingerprint note lets a later opening of
 * an unchanged archive skip the full check.
 */
#include "admin/gestiones.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include "core/otras_copias.h"
#include "core/ajustes.h"
#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/carga.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/notas.h"
#include "core/rutas.h"
#include "domain/conteos.h"
#include "domain/ids.h"
#include "domain/lotes.h"
#include "domain/movimientos.h"
#include "domain/restriccion.h"
#include "schema/actualizaciones.h"
#include "schema/base_respaldo.h"

namespace pluva {

namespace {

// Converts the scalar with QVariant::toInt, so an invalid result, such as one from a query with no
// row, reads as 0.
int Entero(Conexion& db, const QString& sql, const QVariantList& p = {}) { return db.Escalar(sql, p).toInt(); }

// True when some row of `tabla`, in a header of the period whose GesNro is `anio`, has `numero`
// equal to `valor`. ?1 binds anio and ?2 binds valor, and the row's presence is read from isValid
// of the scalar. `tabla` and `numero` are pasted into the SQL text, so only the table and column
// names given in this code are passed.
bool ExisteReporte(Conexion& db, const QString& tabla, const QString& numero, int valor, int anio) {
    return db.Escalar(QStringLiteral("SELECT 1 FROM %1 AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                                     "WHERE b.GesNro = ?1 AND a.%2 = ?2 LIMIT 1")
                          .arg(tabla, numero),
                      {anio, valor})
        .isValid();
}

// A report kept in two tables: its lines and its header, joined by one id.
struct Informe {
    // The table of the report's lines, which BorrarInformes deletes before the header table.
    const char* lineas;
    const char* cabecera;
    // The id column shared by both tables, matched against the subquery in BorrarInformes.
    const char* id;
    const char* numero = nullptr;  // the header's month, for the monthly reports
};

// The names passed here are plain ASCII literals, so the Latin-1 conversion keeps them exactly as
// written.
QString L(const char* texto) { return QString::fromLatin1(texto); }

// The ids of the headers that lie in a period year before ?1 (or, of a monthly report, in
// the year ?1 with a month below 12).
QString DeAniosAnteriores(const Informe& r) {
    // ?1 is bound by the caller: Limpiar binds y for the monthly reports and y - 2 for the
    // quarterly ones and the supervisions. In the second case the headers of periods y - 2, y - 1
    // and y stay.
    return QStringLiteral("SELECT h.%2 FROM %1 AS h JOIN TblGestion AS g ON h.GesId = g.GesId WHERE g.GesNro < ?1")
        .arg(L(r.cabecera), L(r.id));
}
// Only ?1, the year, is bound: months 1 to 11 of that year are picked and month 12 stays, so the
// December report outlives the opening.
QString DelAnioAntesDeDiciembre(const Informe& r) {
    return QStringLiteral("SELECT h.%2 FROM %1 AS h JOIN TblGestion AS g ON h.GesId = g.GesId "
                          "WHERE g.GesNro = ?1 AND h.%3 < 12")
        .arg(L(r.cabecera), L(r.id), L(r.numero));
}

// Deletes the reports whose ids `elegidos` picks: their lines, then their headers.
void BorrarInformes(Conexion& db, const Informe& r, const QString& elegidos, const QVariantList& p) {
    // Lines go before headers because `elegidos` is a subquery over the header table. If the
    // headers were deleted first, the second pass would find no ids and the lines would stay. Both
    // deletes bind the same `p`.
    for (const char* tabla : {r.lineas, r.cabecera})
        db.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 IN (").arg(L(tabla), L(r.id)) + elegidos + ')', p);
}

// Empties or trims the tables for the new period once year y closes. `programasTrasladados` is a
// JSON array of the programme ids the carried balances still name; it is read through json_each so
// that those programmes survive.
void Limpiar(Conexion& db, int y, const QString& programasTrasladados) {
    // 1: ledgers, relations, audit log, error reports, services reports.
    for (const char* tabla : {"TblMovimientoBot", "TblMovimiento", "TblRelSalDia", "TblRelSalPre", "TblModificaciones",
                              "TblErrores", "TblFOPO", "TblFOPOs"})
        db.Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla));
    // 2: the documents and lots (the "none" rows with id 0 stay).
    const std::pair<const char*, const char*> documentos[] = {{"TblEntradas", "EntId"}, {"TblPositivos", "PosId"},
                                                              {"TblNegativos", "NegId"}, {"TblSalidas", "SalId"},
                                                              {"TblBotiquin", "BotId"}, {"TblLotes", "LotId"},
                                                              {"TblObservaciones", "ObsId"}};
    // Rows with id 0 are shared rows that others point at, so only positive ids are deleted.
    for (const auto& [tabla, id] : documentos)
        db.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 > 0").arg(QString::fromLatin1(tabla), QString::fromLatin1(id)));
    // 3: monthly reports: earlier years whole, this year's before December.
    const Informe mensuales[] = {{"TblIMM", "TblIMMs", "IMMId", "IMMNro"}, {"TblIMP", "TblIMPs", "IMPId", "IMPNro"}};
    // Two passes per monthly report: this one removes every header of an earlier period, and the
    // next removes this period's January to November.
    for (const Informe& r : mensuales) BorrarInformes(db, r, DeAniosAnteriores(r), {y});
    for (const Informe& r : mensuales) BorrarInformes(db, r, DelAnioAntesDeDiciembre(r), {y});
    // 4: quarterly orders and supervisions older than y - 2; planning and quotations;
    // balance controls but the starting one (kind 1).
    const QVariantList limite{y - 2};
    // With `limite` holding y - 2, headers of periods y - 2, y - 1 and y survive.
    for (const Informe& r : {Informe{"TblCPP", "TblCPPs", "CPPId"}, Informe{"TblCPT", "TblCPTs", "CPTId"}})
        BorrarInformes(db, r, DeAniosAnteriores(r), limite);
    // Planning and quotations are emptied completely, both lines and headers.
    for (const char* tabla : {"TblProgramacion", "TblProgramaciones", "TblCotizacion", "TblCotizaciones"})
        db.Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla));
    const Informe supervisiones{"TblSupervision", "TblSupervisiones", "SupId"};
    BorrarInformes(db, supervisiones, DeAniosAnteriores(supervisiones), limite);
    // Balance lines go first, picked through their headers of kind above 1, for the same reason as
    // in BorrarInformes. Headers of kind 1 or lower, and their lines, stay.
    db.Ejecutar(QStringLiteral("DELETE FROM TblSaldo WHERE SalId IN (SELECT h.SalId FROM TblSaldos AS h WHERE h.SalTip > 1)"));
    db.Ejecutar(QStringLiteral("DELETE FROM TblSaldos WHERE SalTip > 1"));
    // 5: inactive records, but those a kept row still names.
    db.Ejecutar(QStringLiteral("DELETE FROM TblPacientes WHERE PacAct = 0 AND PacId > 0"));
    // Also drops patients whose PacFch starts with a four-digit year below y - 110. The GLOB keeps
    // any other PacFch out of the CAST, which would read it as 0 and so delete the row.
    db.Ejecutar(QStringLiteral("DELETE FROM TblPacientes WHERE CAST(substr(PacFch, 1, 4) AS INTEGER) < ?1 AND PacId > 0 "
                               "AND PacFch GLOB '[0-9][0-9][0-9][0-9]-*'"),
                {y - 110});
    db.Ejecutar(QStringLiteral("DELETE FROM TblPrescriptores WHERE PsrAct = 0 AND PsrId > 0"));
    // Inactive representatives that a balance or a distribution still names stay. The IS NOT NULL
    // filters matter because NOT IN against a list holding a NULL matches no row.
    db.Ejecutar(QStringLiteral("DELETE FROM TblRepresentantes WHERE RepAct = 0 AND RepId > 0 "
                               "AND RepId NOT IN (SELECT RepId FROM TblSaldos WHERE RepId IS NOT NULL) "
                               "AND RepId NOT IN (SELECT RepId FROM TblDistribuciones WHERE RepId IS NOT NULL)"));
    // Only inactive suppliers of ProTip 1 are removed; other kinds stay even when inactive.
    db.Ejecutar(QStringLiteral("DELETE FROM TblProveedores WHERE ProAct = 0 AND ProTip = 1 AND ProId > 0"));
    db.Ejecutar(QStringLiteral("DELETE FROM TblReceptores WHERE RecAct = 0 AND RecId > 0"));
    // As with suppliers, only DiaTip 1 diagnoses are removed.
    db.Ejecutar(QStringLiteral("DELETE FROM TblDiagnosticos WHERE DiaAct = 0 AND DiaTip = 1 AND DiaId > 0"));
    // An inactive programme stays when a monthly report line, a quarterly order line or a
    // distribution names it, or when it appears in `programasTrasladados`.
    db.Ejecutar(QStringLiteral("DELETE FROM TblProgramas WHERE PrgAct = 0 AND PrgTip = 1 AND PrgId > 0 "
                               "AND PrgId NOT IN (SELECT PrgId FROM TblIMPs WHERE PrgId IS NOT NULL) "
                               "AND PrgId NOT IN (SELECT PrgId FROM TblCPPs WHERE PrgId IS NOT NULL) "
                               "AND PrgId NOT IN (SELECT PrgId FROM TblDistribuciones WHERE PrgId IS NOT NULL) "
                               "AND PrgId NOT IN (SELECT value FROM json_each(?1))"),
                {programasTrasladados});
}

}  // namespace

// Declared ahead so that AbrirSiguienteGestion can wrap it in its stage-restoring try block.
static std::vector<SaldoLoteCierre> AbrirGestionEnTransaccion(Conexion& db, const AperturaGestion& a);

// With `cerradas`, returns the text for the closed-period grid, which ignores `anio`; otherwise
// returns the note that names `anio` as the year whose database copy will be made.
QString ExplicacionGestion(bool cerradas, int anio) {
    if (cerradas)
        return QStringLiteral("La gestión que seleccione para abrir solo estará disponible para reportes, gráficas y "
                              "exportación de archivos de consolidación. Una vez abierta alguna gestión cerrada, para "
                              "volver a la gestión actual solo debe salir del sistema y volver a ingresar nuevamente. "
                              "Si el estado de la gestión es: NO encontrada, presionando la tecla INSERT tiene la opción "
                              "de recuperarla con el Back Up correspondiente. También tiene la opción de eliminarla "
                              "presionando la tecla DELETE o SUPR.");
    return QStringLiteral("El Sistema PLUVA creará una copia de la base de datos de la gestión ") + QString::number(anio) +
           QStringLiteral(" para poder acceder a esta información más adelante, siempre y cuando no muevan el sistema a "
                          "otra computadora.");
}

// This text is what the opening stores in the closed row's GesDir. The file itself is located
// through RutaArchivoGestion, never through this text.
QString DireccionArchivoGestion(int anio) { return QStringLiteral("\\bdPluva_") + QString::number(anio) + QStringLiteral(".mdb"); }

QString RutaArchivoGestion(int anio) {
    return RutaPrograma(QStringLiteral("bdPluva_") + QString::number(anio) + QStringLiteral(".mdb"));
}

// The seventeen values must keep the order of the columns GesMee to GesAte, which
// AbrirGestionEnTransaccion writes and ListarGestionesCerradas reads back. Zero-based positions 8
// to 10 are the exits for FinId 1, 2 and 3.
std::array<int, ContadoresGestion> ContarGestion(Conexion& db) {
    // Counts the exits with a positive id and SalTip below 3 for one FinId.
    const auto salidas = [&](int fin) {
        return Entero(db, QStringLiteral("SELECT count(*) FROM TblSalidas AS a WHERE a.SalId > 0 AND a.SalTip < 3 AND a.FinId = ?1"),
                      {fin});
    };
    // Counts the rows of `tabla` with a positive `id`, which leaves out the id-0 row.
    const auto filas = [&](const char* tabla, const char* id) {
        return Entero(db, QStringLiteral("SELECT count(*) FROM %1 AS a WHERE a.%2 > 0").arg(QString::fromLatin1(tabla), QString::fromLatin1(id)));
    };
    return {ContarMedicamentosEsenciales(db), ContarMedicamentosNoEsenciales(db), ContarInsumosEsenciales(db),
            ContarInsumosNoEsenciales(db), ContarReactivosEsenciales(db), ContarReactivosNoEsenciales(db),
            ContarPrestaciones(db, true, 0, 0), ContarDiagnosticos(db, true, 0, 0), salidas(1), salidas(2), salidas(3),
            filas("TblEntradas", "EntId"), filas("TblPositivos", "PosId"), filas("TblNegativos", "NegId"),
            filas("TblBotiquin", "BotId"), ContarPacientes(db), ContarPacientesAtendidos(db)};
}

// The cut-off is 31 December of `anio` as ISO text, which orders like a date against MovFch stored
// the same way. HAVING drops groups that sum to zero or less, and the join drops any group whose
// lot is not in TblLotes. The ORDER BY keeps each supply's rows together, which the running total
// in AbrirGestionEnTransaccion relies on.
std::vector<SaldoLoteCierre> SaldosLotesCierre(Conexion& db, int anio) {
    std::vector<SaldoLoteCierre> r;
    Consulta q = db.Consultar(
        // The ledger is summed in one pass (no index: nearly every row is read) and only the
        // groups left are joined to their lots.
        QStringLiteral("SELECT s.SelId, s.LotId, c.LotNro, c.LotGen, c.LotNac, c.LotVto, c.LotCos, s.Sdo, s.FinId, s.PrgId "
                       "FROM (SELECT a.SelId AS SelId, a.LotId AS LotId, a.FinId AS FinId, a.PrgId AS PrgId, "
                       "      SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) AS Sdo "
                       "      FROM TblMovimiento AS a NOT INDEXED WHERE a.SelId > 0 AND a.MovFch <= ?1 "
                       "      GROUP BY a.SelId, a.LotId, a.FinId, a.PrgId HAVING Sdo > 0) AS s "
                       "JOIN TblLotes AS c ON c.LotId = s.LotId "
                       "ORDER BY s.SelId, s.LotId, s.FinId, s.PrgId"),
        {FechaAIso(QDate(anio, 12, 31))});
    while (q.Siguiente()) {
        SaldoLoteCierre s;
        s.selId = static_cast<int>(q.Entero(0));
        s.lotId = static_cast<int>(q.Entero(1));
        s.numero = q.Texto(2);
        // LotGen and LotNac count as true only when they are exactly 1.
        s.generico = q.Entero(3) == 1;
        s.nacional = q.Entero(4) == 1;
        s.vencimiento = IsoAFecha(q.Texto(5));
        // The cost is kept as stored text; the opening turns its commas into points before
        // computing with it.
        s.costo = q.Texto(6);
        s.saldo = static_cast<int>(q.Entero(7));
        s.finId = static_cast<int>(q.Entero(8));
        s.prgId = static_cast<int>(q.Entero(9));
        r.push_back(s);
    }
    return r;
}

// Reloads the period, then updates the lot states in a transaction that commits before anything is
// read, then reads the latest row with GesAct 1. When there is no such row, hayAbierta stays false
// and cierre keeps gesId and anio at 0. Its address, state, counters and the lots are still taken
// from GestionActual.
PreparacionApertura PrepararApertura(Conexion& db, const QDate& hoy) {
    PreparacionApertura p;
    CargarGestion(db);
    {
        Transaccion t(db);
        ActualizarEstadoLotes(db);
        t.Confirmar();
    }
    {
        Consulta q = db.Consultar(QStringLiteral(
            "SELECT a.GesId, a.GesNro, a.GesFch FROM TblGestion AS a WHERE a.GesAct = 1 ORDER BY a.GesId DESC LIMIT 1"));
        if (q.Siguiente()) {
            p.hayAbierta = true;
            p.cierre.gesId = static_cast<int>(q.Entero(0));
            p.cierre.anio = static_cast<int>(q.Entero(1));
            p.cierre.fecha = IsoATexto(q.Texto(2));
        }
    }
    p.cierre.direccion = DireccionArchivoGestion(GestionActual);
    p.cierre.estado = QStringLiteral("Abierta");
    p.cierre.contadores = ContarGestion(db);
    p.lotes = SaldosLotesCierre(db, GestionActual);
    // The new row takes the id after the last one and the year after GestionActual; its address is
    // that of the live database.
    p.nueva.gesId = ObtenerUltimoIdGestion(db) + 1;
    p.nueva.anio = GestionActual + 1;
    p.nueva.direccion = QStringLiteral("\\bdPluva.mdb");
    p.nueva.fecha = FechaATexto(hoy);
    p.nueva.estado = QStringLiteral("Por abrir");
    return p;
}

bool ExisteImmDiciembre(Conexion& db, int anio) { return ExisteReporte(db, QStringLiteral("TblIMMs"), QStringLiteral("IMMNro"), 12, anio); }
bool ExisteFopoDiciembre(Conexion& db, int anio) { return ExisteReporte(db, QStringLiteral("TblFOPOs"), QStringLiteral("FOPONro"), 12, anio); }
bool ExisteCptCuartoTrimestre(Conexion& db, int anio) { return ExisteReporte(db, QStringLiteral("TblCPTs"), QStringLiteral("CPTNro"), 4, anio); }

// Checks in the order IMM, REPES, CPT and stops at the first missing report, so a file lacking all
// three gives 1.
int ReporteCierreFaltante(Conexion& db, int anio) {
    if (!ExisteImmDiciembre(db, anio)) return 1;
    if (!ExisteFopoDiciembre(db, anio)) return 2;
    if (!ExisteCptCuartoTrimestre(db, anio)) return 3;
    return 0;
}

// On any exception, the saved RestriccionActual is written back and the exception is rethrown
// unchanged. A failed opening therefore leaves the in-memory stage as it was before the call.
std::vector<SaldoLoteCierre> AbrirSiguienteGestion(Conexion& db, const AperturaGestion& a) {
    // The stage in memory follows the stored one only when the whole opening lands.
    const int etapa = RestriccionActual;
    try {
        return AbrirGestionEnTransaccion(db, a);
    } catch (...) {
        RestriccionActual = etapa;
        throw;
    }
}

// Everything up to Confirmar runs inside `t`. An exception before that point leaves the
// transaction unconfirmed, which is how the opening lands whole or not at all.
static std::vector<SaldoLoteCierre> AbrirGestionEnTransaccion(Conexion& db, const AperturaGestion& a) {
    const int y = a.anio;
    Transaccion t(db);
    // The balances to carry, read from the ledger before it is emptied.
    const std::vector<SaldoLoteCierre> lotes = SaldosLotesCierre(db, y);
    // Collects the distinct programme ids in first-seen order. They go to Limpiar as a compact
    // JSON array such as [3,7], so the programmes that the carried rows name are not deleted.
    QJsonArray programas;
    QSet<int> vistos;
    for (const auto& l : lotes)
        if (!vistos.contains(l.prgId)) {
            vistos.insert(l.prgId);
            programas.append(l.prgId);
        }

    // The closed year's row and the new one.
    QString sets = QStringLiteral("GesDir = ?1, GesAct = 0");
    const char* columnas[] = {"GesMee", "GesMen", "GesIne", "GesInn", "GesRee", "GesRen", "GesPre", "GesDia", "GesRes",
                              "GesRep", "GesRev", "GesEnt", "GesPos", "GesNeg", "GesDis", "GesPac", "GesAte"};
    // Parameters: ?1 is the archive address, ?2 to ?18 are the seventeen counters in `columnas`
    // order, and ?19 (ContadoresGestion + 2) is the closed row's id. For i = 0, GesMee gets ?2.
    QVariantList valores{DireccionArchivoGestion(y)};
    for (int i = 0; i < ContadoresGestion; ++i) {
        sets += QStringLiteral(", %1 = ?%2").arg(QString::fromLatin1(columnas[i])).arg(i + 2);
        valores << a.contadores[i];
    }
    valores << a.gesIdCierre;
    db.Ejecutar(QStringLiteral("UPDATE TblGestion SET ") + sets + QStringLiteral(" WHERE GesId = ?%1").arg(ContadoresGestion + 2),
                valores);
    // The new row opens with GesAct 1, GesDir "0", today's date as ISO text and every counter at
    // 0.
    std::vector<std::pair<QString, QVariant>> nueva{{QStringLiteral("GesId"), a.gesIdNueva},
                                                    {QStringLiteral("GesNro"), y + 1},
                                                    {QStringLiteral("GesDir"), QStringLiteral("0")},
                                                    {QStringLiteral("GesFch"), FechaAIso(a.hoy)},
                                                    {QStringLiteral("GesAct"), 1}};
    for (const char* c : columnas) nueva.emplace_back(QString::fromLatin1(c), 0);
    db.Insertar(QStringLiteral("TblGestion"), nueva);

    // Must run after `lotes` is read, since it empties TblMovimiento and deletes every lot with a
    // positive id.
    Limpiar(db, y, QString::fromUtf8(QJsonDocument(programas).toJson(QJsonDocument::Compact)));

    // The opening document and one initial-inventory row per lot, source and programme.
    InsertarPositivoPropio(db, 1, QStringLiteral("1"));
    // Numbering continues after the highest MovId left, or from 1 when the ledger is empty.
    int movId = Entero(db, QStringLiteral("SELECT IFNULL(MAX(MovId), 0) FROM TblMovimiento"));
    // `acumulado` is the running balance of one supply across its lots, sources and programmes,
    // and it restarts when selId changes. For two rows of one supply with saldo 5 and 3, the rows
    // get saldo 5 and 8.
    int selAnterior = -1, acumulado = 0;
    for (const SaldoLoteCierre& l : lotes) {
        if (l.selId != selAnterior) {
            selAnterior = l.selId;
            acumulado = 0;
        }
        acumulado += l.saldo;
        FilaMovimiento f;
        f.movId = ++movId;
        // Every carried row is of movement kind 20 and points at the opening document with id 1;
        // its positive quantity is this group's own balance.
        f.mvsId = 20;
        f.selId = l.selId;
        f.finId = l.finId;
        f.prgId = l.prgId;
        f.posId = 1;
        f.positivo = l.saldo;
        f.saldo = acumulado;
        f.costo = QString(l.costo).replace(QLatin1Char(','), QLatin1Char('.'));
        // `valor` is `acumulado` times this row's cost: with acumulado 8 and cost 2.5, the value
        // is 20.
        f.valor = NumeroATexto(acumulado * f.costo.toDouble());
        // Limpiar removed the lots, so each carried row stores its lot again and uses the id that
        // GuardarLote returns. Generic and national are passed as "SI" or "NO".
        f.lotId = GuardarLote(db, l.selId, l.numero, l.generico ? QStringLiteral("SI") : QStringLiteral("NO"),
                              l.nacional ? QStringLiteral("SI") : QStringLiteral("NO"), l.vencimiento, f.costo);
        // Dated 31 December of the closed year, the same day as the balance cut-off.
        f.fecha = QDate(y, 12, 31);
        f.usuId = a.usuId;
        InsertarFilaMovimiento(db, f);
    }
    // The stage row, the last-use stamp and the commit come last, so none of them is kept when an
    // earlier step throws.
    RegistrarRestriccion(db, 9);
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return lotes;
}

} // namespace pluva

namespace pluva {

// Counters are read from columns 5 to 21 in the order ContarGestion gives them.
std::vector<FilaGestion> ListarGestionesCerradas(Conexion& db) {
    std::vector<FilaGestion> r;
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT a.GesId, a.GesNro, a.GesDir, a.GesFch, a.GesAct, a.GesMee, a.GesMen, a.GesIne, a.GesInn, a.GesRee, a.GesRen, "
        "a.GesPre, a.GesDia, a.GesRes, a.GesRep, a.GesRev, a.GesEnt, a.GesPos, a.GesNeg, a.GesDis, a.GesPac, a.GesAte "
        "FROM TblGestion AS a WHERE a.GesAct = 0 ORDER BY a.GesId"));
    while (q.Siguiente()) {
        FilaGestion f;
        f.gesId = static_cast<int>(q.Entero(0));
        f.anio = static_cast<int>(q.Entero(1));
        f.direccion = q.Texto(2);
        f.fecha = IsoATexto(q.Texto(3));
        // The state is taken from GesAct's text: "0" reads as "Cerrada" and anything else as
        // "Abierta".
        f.estado = q.Texto(4) == QLatin1String("0") ? QStringLiteral("Cerrada") : QStringLiteral("Abierta");
        for (int i = 0; i < ContadoresGestion; ++i) f.contadores[i] = static_cast<int>(q.Entero(5 + i));
        r.push_back(f);
    }
    return r;
}

namespace {
// What the check of the file at `ruta` as a backup (`base`) leaves to the closed year's own.
RevisionArchivoGestion CompletarRevisionGestion(const RevisionRespaldo& base, const QString& ruta, int anio,
                                                const QString& codigo);
}  // namespace

RevisionArchivoGestion RevisarArchivoGestion(const QString& ruta, int anio, const QString& codigo, int versionActual,
                                             Comprobacion comprobacion) {
    return CompletarRevisionGestion(RevisarRespaldo(ruta, versionActual, comprobacion), ruta, anio, codigo);
}

RevisionArchivoGestion TraerArchivoGestion(const QString& ruta, int anio, const QString& codigo, int versionActual,
                                           CopiaTraida& traida) {
    const RevisionRespaldo base = TraerRespaldo(ruta, RutaArchivoGestion(anio), versionActual, traida);
    // When the bytes were brought in, the copy in the program folder is what is checked; otherwise
    // the chosen path is passed on.
    return CompletarRevisionGestion(base, traida.Traida() ? traida.Ruta() : ruta, anio, codigo);
}

namespace {
// Copies the backup check's version, detail and flags. Any backup state other than Valido maps to
// the refusal of the same name and returns without opening the file.
RevisionArchivoGestion CompletarRevisionGestion(const RevisionRespaldo& base, const QString& ruta, int anio,
                                                const QString& codigo) {
    RevisionArchivoGestion r;
    r.version = base.version;
    r.detalle = base.detalle;
    r.danado = base.danado;
    r.diarioPendiente = base.diarioPendiente;
    r.noTraido = base.noTraido;
    switch (base.estado) {
    case EstadoRespaldo::Invalido: r.rechazo = RechazoArchivoGestion::Invalido; return r;
    case EstadoRespaldo::Danado: r.rechazo = RechazoArchivoGestion::Danado; return r;
    case EstadoRespaldo::Version: r.rechazo = RechazoArchivoGestion::Version; return r;
    case EstadoRespaldo::Valido: break;
    }
    // A Valido file is opened under AperturaInmutable and tested in order. It must have a
    // TblAdministrativos row with the facility code, then a TblGestion row for `anio` that is
    // still open, then the year-end reports; the first test that fails decides the refusal.
    try {
        const AperturaInmutable inmutable;
        auto db = AbrirConexionArchivo(ruta, true);
        db->ProtegerArchivoAjeno(1 << 20);
        if (!db->Escalar(QStringLiteral("SELECT 1 FROM TblAdministrativos AS a WHERE a.AdmCod = ?1 LIMIT 1"), {codigo}).isValid())
            r.rechazo = RechazoArchivoGestion::Establecimiento;
        else if (!db->Escalar(QStringLiteral("SELECT 1 FROM TblGestion AS a WHERE a.GesNro = ?1 AND a.GesAct = 1 LIMIT 1"), {anio})
                      .isValid())
            r.rechazo = RechazoArchivoGestion::Gestion;
        else if (const int falta = ReporteCierreFaltante(*db, anio); falta != 0)
            r.rechazo = falta == 1 ? RechazoArchivoGestion::Imm
                        : falta == 2 ? RechazoArchivoGestion::Fopo
                                     : RechazoArchivoGestion::Cpt;
        else
            r.rechazo = RechazoArchivoGestion::Ninguno;
    } catch (const ErrorBaseDatos& e) {
        // A database error during the tests counts as an invalid file, and its message replaces
        // the detail.
        r.rechazo = RechazoArchivoGestion::Invalido;
        r.detalle = e.Mensaje();
    }
    return r;
}
}  // namespace

// Returns an empty string for Ninguno and returns the pending-journal and not-copied messages in
// their own form. Every other refusal ends with the name in parentheses on its own line.
QString MensajeRechazoArchivo(const RevisionArchivoGestion& r, int anio, const QString& nombre) {
    const QString y = QString::number(anio);
    QString t;
    switch (r.rechazo) {
    case RechazoArchivoGestion::Ninguno: return QString();
    case RechazoArchivoGestion::Invalido:
        if (r.diarioPendiente) return r.detalle;  // it names the file
        // A file that could not be copied was not looked at: why is what the user reads.
        if (r.noTraido)
            return QStringLiteral("El archivo no fue revisado: no se pudo copiar a la carpeta del programa.\n(") + nombre +
                   QStringLiteral(").\n\n") + r.detalle;
        t = QStringLiteral("El archivo no es valido o esta dañado.");
        break;
    case RechazoArchivoGestion::Danado: t = QStringLiteral("El archivo que intenta abrir esta dañado."); break;
    case RechazoArchivoGestion::Version:
        t = QStringLiteral("El archivo que intenta abrir no corresponde a una versión que pueda ser actualizada por el "
                           "Sistema PLUVA.");
        break;
    case RechazoArchivoGestion::Establecimiento:
        t = QStringLiteral("El archivo no corresponde a este establecimiento de salud.");
        break;
    case RechazoArchivoGestion::Gestion: t = QStringLiteral("El archivo no contiene la gestión ") + y + QLatin1Char('.'); break;
    case RechazoArchivoGestion::Imm: t = QStringLiteral("El archivo no contiene todos los (IMM) de la gestión ") + y + QLatin1Char('.'); break;
    case RechazoArchivoGestion::Fopo: t = QStringLiteral("El archivo no contiene todos los (REPES) de la gestión ") + y + QLatin1Char('.'); break;
    case RechazoArchivoGestion::Cpt: t = QStringLiteral("El archivo no contiene todos los (CPT) de la gestión ") + y + QLatin1Char('.'); break;
    }
    return t + QStringLiteral("\n(") + nombre + QStringLiteral(").");
}

// Version and the missing year-end reports are warnings; Invalido, Danado, Establecimiento and
// Gestion are critical, and Ninguno gives false.
bool RechazoEsAdvertencia(RechazoArchivoGestion r) {
    return r == RechazoArchivoGestion::Version || r == RechazoArchivoGestion::Imm || r == RechazoArchivoGestion::Fopo ||
           r == RechazoArchivoGestion::Cpt;
}

namespace {

// `aviso` for the part of a road from `desde` % that weighs `ancho` %.
AvisoCopia Tramo(const AvisoCopia& aviso, int desde, int ancho) {
    // An empty `aviso` yields an empty callback, so the callers' checks of `aviso` still hold.
    if (!aviso) return {};
    // Maps 0..100 of the part onto the whole road in integer arithmetic: with desde 55 and ancho
    // 45, p = 50 reports 55 + 2250 / 100 = 77. The lambda holds `aviso` by reference, so it must
    // not outlive it.
    return [&aviso, desde, ancho](int p) { aviso(desde + p * ancho / 100); };
}

// A copy of a file that passed the full check, itself checked: the archive is noted as checked.
// A note that could not be written (pluva.ini no plain file) changes nothing of the copy: the
// archive is fully checked at its next opening.
ResultadoCopia Anotar(int anio, const ResultadoCopia& r) {
    // Only a copy marked correct is noted, and the result is passed through unchanged.
    if (r.correcto) AnotarArchivoGestionComprobado(anio);
    return r;
}

// Brings the scratch database at `ruta`, of `version` (15 to 18), up to the program's.
void ActualizarCopiaGestion(const QString& ruta, int anio, int version) {
    // Opens the scratch file for writing. The year handed to ActualizarBaseDatos is the GesNro of
    // the file's latest TblGestion row, or `anio` when the table is empty.
    auto db = AbrirConexionArchivo(ruta, false);
    const int anioArchivo = Entero(*db, QStringLiteral("SELECT IFNULL((SELECT a.GesNro FROM TblGestion AS a ORDER BY a.GesId DESC LIMIT 1), ?1)"),
                                   {anio});
    ActualizarBaseDatos(*db, version, anioArchivo);
}

// Only versions 15 to 18 take the upgrade road; any other version is copied as it is.
bool VersionAntigua(int version) { return version >= 15 && version <= 18; }

}  // namespace

ResultadoCopia ColocarArchivoGestion(const QString& origen, int anio, int version, const AvisoCopia& aviso) {
    const QString archivo = RutaArchivoGestion(anio);
    // The archive is replaced: this copy alone, from the scratch copy on; refused, nothing is written.
    const AccesoExclusivo acceso;
    // When exclusive access is refused, the reason is returned and nothing is written.
    if (!acceso.Obtenido()) return CopiaNoHecha(acceso.Motivo());
    // A version that needs no upgrade is copied with its check straight onto the archive.
    if (!VersionAntigua(version)) return Anotar(anio, CopiarBaseDatosRevisada(origen, archivo, aviso));
    // The upgrade runs on a scratch copy; only an upgraded, checked copy takes the archive's place.
    const QString trabajo = RutaPrograma(ArchivoTemporalGestion);
    const CopiaAnotada anotada(trabajo);
    // If the scratch path cannot be noted, no copy is made and the reason is returned.
    if (!anotada.Anotada()) return CopiaNoHecha(anotada.Motivo());
    // The scratch copy reports 0 to 45 and the final copy 55 to 100; the upgrade in between
    // reports nothing. A failed scratch copy returns its own result.
    ResultadoCopia r = CopiarBaseDatosRevisada(origen, trabajo, Tramo(aviso, 0, 45));
    if (!r.correcto) return r;
    try {
        ActualizarCopiaGestion(trabajo, anio, version);
    } catch (...) {
        // An upgrade failure removes the scratch file and rethrows, so the archive stays as it
        // was.
        QFile::remove(trabajo);
        throw;
    }
    // Only the upgraded scratch copy is written over the archive, and the scratch file is removed
    // whatever the result.
    r = CopiarBaseDatos(trabajo, archivo, Tramo(aviso, 55, 45));
    QFile::remove(trabajo);
    return Anotar(anio, r);
}

ResultadoCopia ColocarArchivoGestion(CopiaTraida& traida, int anio, int version, const AvisoCopia& aviso) {
    const QString archivo = RutaArchivoGestion(anio);
    // The archive is replaced: this copy alone; refused, nothing is written.
    const AccesoExclusivo acceso;
    if (!acceso.Obtenido()) return CopiaNoHecha(acceso.Motivo());
    // The copy that passed the full check takes the archive's place.
    if (!VersionAntigua(version)) return Anotar(anio, ColocarCopiaTraida(traida, archivo, {}, aviso));
    // An older one is upgraded there first; only an upgraded, checked copy of it takes the place.
    try {
        // The upgrade works on the brought copy in place; on failure that copy is discarded and
        // the error rethrown, with the archive untouched.
        ActualizarCopiaGestion(traida.Ruta(), anio, version);
    } catch (...) {
        traida.Descartar();
        throw;
    }
    // Reports 45 once the upgrade is done, where the final copy's range starts at 55.
    if (aviso) aviso(45);
    const ResultadoCopia r = CopiarBaseDatos(traida.Ruta(), archivo, Tramo(aviso, 55, 45));
    traida.Descartar();
    return Anotar(anio, r);
}

namespace {
// One settings key per year, under the GestionesComprobadas group.
QString ClaveComprobacion(int anio) { return QStringLiteral("GestionesComprobadas/") + QString::number(anio); }

// What tells a changed archive: its size and the times of its last write and change.
QString HuellaArchivoGestion(int anio) {
    // Returns "size;last write;metadata change" with both times in milliseconds since the epoch,
    // so any write or metadata change gives a different fingerprint. It returns an empty string
    // when no archive file exists.
    const QFileInfo info(RutaArchivoGestion(anio));
    if (!info.isFile()) return QString();
    return QStringLiteral("%1;%2;%3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}
}  // namespace

bool ArchivoGestionComprobado(int anio) {
    const QString huella = HuellaArchivoGestion(anio);
    // A missing archive gives an empty fingerprint and returns false here, so no stored value can
    // match it.
    if (huella.isEmpty()) return false;
    // Earlier versions of the program kept the note in pluva.ini: it still counts.
    return LeerNota(ClaveComprobacion(anio)) == huella || LeerAjuste(ClaveComprobacion(anio), QString()) == huella;
}

void AnotarArchivoGestionComprobado(int anio) {
    // Writes the note only when the archive exists, so a missing file leaves any earlier note as
    // it is.
    if (const QString huella = HuellaArchivoGestion(anio); !huella.isEmpty()) GuardarNota(ClaveComprobacion(anio), huella);
}

} // namespace pluva
