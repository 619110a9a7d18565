/*
 * Loads a saved R/R for the modification window and saves what the window returns. The load reads
 * the header, then the patient, prescriber and dispenser names, the relation rows of both tables
 * and the supply lines with their values. The save runs in one transaction and checks everything
 * first: closed months through VerificarMes, a new registration date through VerificarRegistro,
 * and a new source through the balances. Only then does it write the header, both ledgers, the
 * relation rows, the audit row and the stamp. The save takes the loaded struct as `original` for
 * the stored costs and the total it shares out.
 */
#include "dispensing/recetario_modificacion.h"

#include <QSet>
#include <algorithm>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/rechazo.h"
#include "dispensing/recetas.h"
#include "domain/auditoria.h"
#include "domain/fechas_reglas.h"
#include "domain/ids.h"
#include "domain/saldos.h"

namespace pluva {

namespace {

// Only the first ten characters are read as an ISO date, so a stored date followed by a time still
// parses. Any other text gives an invalid QDate, which the month checks skip.
QDate LeerFecha(const QString& texto) { return QDate::fromString(texto.left(10), Qt::ISODate); }

// `nombres` is a subquery yielding Id, Codigo and Nombre. Rows are appended, so the two calls of
// the load leave both tables' rows in r.relaciones.
void LeerRelaciones(Conexion& db, RecetarioModificable& r, const QString& tabla, const QString& id, const QString& nombres) {
    // The table and column names are spliced in with arg, and only SalId is bound. The LEFT JOIN
    // keeps a relation row even when its id is missing from the subquery.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.%1, b.Codigo, b.Nombre, a.RelNue, a.RelNro, a.RelCos FROM %2 AS a "
                                             "LEFT JOIN (%3) AS b ON b.Id = a.%1 WHERE a.SalId = ?1 ORDER BY b.Nombre")
                                  .arg(id, tabla, nombres),
                              {r.salId});
    while (q.Siguiente()) {
        RelacionModificada m;
        m.id = static_cast<int>(q.Entero(0));
        m.codigo = q.Texto(1);
        m.nombre = q.Texto(2);
        m.nuevo = q.Entero(3) != 0;
        m.numero = q.Texto(4);
        // The cost stays as stored text so that a kept row can be written back unchanged.
        m.costo = q.Texto(5);
        r.relaciones.push_back(m);
    }
}

// An error naming the report that blocks the change and the month it belongs to.
Rechazo MesCerrado(const QString& informe, int mes) {
    return Rechazo(QStringLiteral("No puede modificar este recetario/recibo sin antes eliminar el (") + informe +
                       QStringLiteral(") del mes de ") + NombreMes(mes) + QStringLiteral("."),
                   TipoRechazo::Error);
}

// An invalid date is not checked. Only the month number reaches ExisteImm and ExisteFopo, and the
// IMM is checked before the REPES.
void VerificarMes(Conexion& db, const QDate& fecha) {
    if (!fecha.isValid()) return;
    if (ExisteImm(db, fecha.month())) throw MesCerrado(QStringLiteral("IMM"), fecha.month());
    if (ExisteFopo(db, fecha.month())) throw MesCerrado(QStringLiteral("REPES"), fecha.month());
}

// A new registration date: in the period; every month from the old date's to the new one's
// without its IMM or REPES (a month between them would have its reports' balances changed);
// the attention and discharge dates within its rules; no lot of the lines expired before it.
void VerificarRegistro(Conexion& db, int salId, const QDate& anterior, const RecetarioCambiado& c) {
    // The new date must fall in GestionActual. The warning puts the focus on the registration date
    // box.
    if (c.registro.year() != GestionActual)
        throw Rechazo(QStringLiteral("La fecha no puede estar fuera de la gestión ") + QString::number(GestionActual) +
                          QStringLiteral("."),
                      TipoRechazo::Advertencia, QStringLiteral("DtpFch"));
    // The loop starts on the first day of the earlier month, so every date it checks is valid. For
    // an old date of 20 February and a new one of 3 April, it checks 1 February, 1 March and 1
    // April, then stops at 1 May.
    const QDate desde = std::min(anterior, c.registro), hasta = std::max(anterior, c.registro);
    for (QDate mes(desde.year(), desde.month(), 1); mes <= hasta; mes = mes.addMonths(1)) VerificarMes(db, mes);
    // ReglaFechasReceta returns the message to show, or empty when the dates keep its rules.
    const QString fechas = ReglaFechasReceta(c.tipo, c.registro, c.atencion, c.alta);
    if (!fechas.isEmpty()) throw Rechazo(fechas, TipoRechazo::Advertencia, QStringLiteral("DtpAte"));
    // The document's lot that expires first among those expiring before the new date. LIMIT 1
    // makes the message name that lot.
    const QVariant vencido = db.Escalar(QStringLiteral("SELECT b.LotNro FROM TblMovimiento AS a, TblLotes AS b WHERE a.SalId = ?1 "
                                                       "AND a.LotId = b.LotId AND b.LotVto < ?2 ORDER BY b.LotVto LIMIT 1"),
                                        {salId, c.registro});
    // Without such a lot the query yields no row and an invalid QVariant.
    if (vencido.isValid() && !vencido.isNull())
        throw Rechazo(QStringLiteral("No puede cambiar la fecha de registro: el lote (") + vencido.toString() +
                          QStringLiteral(") ya estaba vencido en esa fecha."),
                      TipoRechazo::Advertencia, QStringLiteral("DtpFch"));
}

// Sources 1 to 3 have names. Any other id gives an empty string.
QString NombreFuente(int finId) {
    return finId == 1 ? NombreFuente1 : finId == 2 ? NombreFuente2 : finId == 3 ? NombreFuente3 : QString();
}

} // namespace

// Only a missing header row gives nullopt. A missing patient, prescriber or dispenser leaves its
// name empty and its completeness at 1.
std::optional<RecetarioModificable> CargarRecetarioModificable(Conexion& db, int salId) {
    RecetarioModificable r;
    {
        Consulta q = db.Consultar(
            QStringLiteral("SELECT a.SalNro, a.SalTip, a.SalRre, a.SalDoc, a.FinId, a.PrgId, a.SalFch, a.SalAte, a.SalAlt, a.PacId, "
                           "a.SalAno, a.SalMes, a.SalDia, a.PsrId, a.DsrId, a.ObsId FROM TblSalidas AS a WHERE a.SalId = ?1"),
            {salId});
        if (!q.Siguiente()) return std::nullopt;
        r.salId = salId;
        r.numero = static_cast<int>(q.Entero(0));
        r.familia = static_cast<int>(q.Entero(1));
        r.tipo = static_cast<int>(q.Entero(2));
        r.documento = q.Texto(3);
        r.finId = static_cast<int>(q.Entero(4));
        r.prgId = static_cast<int>(q.Entero(5));
        r.registro = LeerFecha(q.Texto(6));
        r.atencion = LeerFecha(q.Texto(7));
        r.alta = LeerFecha(q.Texto(8));
        r.pacId = static_cast<int>(q.Entero(9));
        r.anios = static_cast<int>(q.Entero(10));
        r.meses = static_cast<int>(q.Entero(11));
        r.dias = static_cast<int>(q.Entero(12));
        r.psrId = static_cast<int>(q.Entero(13));
        r.dsrId = static_cast<int>(q.Entero(14));
        // The observation is stored by id and resolved to its text here.
        r.observacion = ObtenerObservacion(db, static_cast<int>(q.Entero(15)));
    }
    {
        // The name is joined as names and both surnames, separated by spaces.
        Consulta q = db.Consultar(QStringLiteral("SELECT a.PacNom || ' ' || a.PacApe || ' ' || a.PacApm, a.PacSex, a.PacFch, "
                                                 "a.PacSts FROM TblPacientes AS a WHERE a.PacId = ?1"),
                                  {r.pacId});
        if (q.Siguiente()) {
            r.paciente = q.Texto(0);
            r.sexo = q.Texto(1);
            r.nacimiento = LeerFecha(q.Texto(2));
            r.pacienteCompleto = static_cast<int>(q.Entero(3));
        }
    }
    // Prescriber and dispenser share one query. The prefix forms the column names (PsrNom, DsrSts,
    // and so on), and the pointers write into r.
    for (auto [tabla, prefijo, id, nombre, completo] :
         {std::tuple{"TblPrescriptores", "Psr", &r.psrId, &r.prescriptor, &r.prescriptorCompleto},
          std::tuple{"TblDispensadores", "Dsr", &r.dsrId, &r.dispensador, &r.dispensadorCompleto}}) {
        Consulta q = db.Consultar(QStringLiteral("SELECT a.%1Nom || ' ' || a.%1Ape || ' ' || a.%1Apm, a.%1Sts FROM %2 AS a "
                                                 "WHERE a.%1Id = ?1")
                                      .arg(QString::fromLatin1(prefijo), QString::fromLatin1(tabla)),
                                  {*id});
        if (q.Siguiente()) {
            *nombre = q.Texto(0);
            *completo = static_cast<int>(q.Entero(1));
        }
    }
    // Every relation row, whatever source or programme its service or diagnosis belongs to.
    LeerRelaciones(db, r, QStringLiteral("TblRelSalPre"), QStringLiteral("PreId"),
                   QStringLiteral("SELECT p.PreId AS Id, p.PreCod AS Codigo, COALESCE((SELECT c.PreNom FROM TblPrestaciones AS c "
                                  "WHERE c.PreCod = p.PreCod LIMIT 1), p.PreNom) AS Nombre FROM TblPrestacion AS p"));
    // Diagnoses are read after services, so r.relaciones lists service rows first, each table
    // ordered by name.
    LeerRelaciones(db, r, QStringLiteral("TblRelSalDia"), QStringLiteral("DiaId"),
                   QStringLiteral("SELECT d.DiaId AS Id, d.DiaCod AS Codigo, d.DiaNom AS Nombre FROM TblDiagnosticos AS d"));
    {
        // Inner joins: a movement whose selection or lot row is missing is not listed.
        Consulta q = db.Consultar(
            QStringLiteral("SELECT b.SelCod, b.SelNom || ', ' || b.SelFof || ', ' || b.SelCon, c.LotNro, c.LotVto, a.MovRec, "
                           "a.MovSal, a.MovCos FROM TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c WHERE a.SalId = ?1 "
                           "AND a.SelId = b.SelId AND a.LotId = c.LotId ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon"),
            {salId});
        while (q.Siguiente()) {
            LineaModificada l;
            l.codigo = q.Texto(0);
            l.suministro = q.Texto(1);
            l.lote = q.Texto(2);
            l.vencimiento = LeerFecha(q.Texto(3));
            l.recetado = static_cast<int>(q.Entero(4));
            l.dispensado = static_cast<int>(q.Entero(5));
            l.costo = q.Texto(6);
            // The line's value is the dispensed quantity times the cost text read by Val. For
            // example, 3 dispensed at "2.50" gives 7.5, which is added to r.total.
            l.total = l.dispensado * Val(l.costo);
            r.total += l.total;
            r.lineas.push_back(l);
        }
    }
    return r;
}

// Every check throws before any write, and t.Confirmar is reached only after the last write.
void GuardarRecetarioModificado(Conexion& db, const RecetarioModificable& o, const RecetarioCambiado& c) {
    Transaccion t(db);
    // The stored registration date is read again inside the transaction rather than taken from
    // `o`. A vanished document is a system error.
    const QVariant fecha = db.Escalar(QStringLiteral("SELECT a.SalFch FROM TblSalidas AS a WHERE a.SalId = ?1"), {o.salId});
    if (!fecha.isValid() || fecha.isNull()) throw Rechazo::ErrorSistema();
    // The registration month, and any month a changed date moves the document into.
    VerificarMes(db, LeerFecha(fecha.toString()));
    // Only kind 2 keeps its own discharge date. Every other kind stores the attention date as its
    // discharge date.
    const QDate alta = c.tipo == 2 ? c.alta : c.atencion;
    // Besides the registration month, only a date outside the loaded attention date's month and
    // year is checked.
    for (const QDate& d : {c.atencion, alta})
        if (d.isValid() && (d.month() != o.atencion.month() || d.year() != o.atencion.year())) VerificarMes(db, d);
    const QDate registro = LeerFecha(fecha.toString());
    // An invalid date, or one equal to the stored one, means the registration date is unchanged.
    const bool registroCambiado = c.registro.isValid() && c.registro != registro;
    if (registroCambiado) VerificarRegistro(db, o.salId, registro, c);

    // The programme counts only for source 2. Both sides are reduced the same way before
    // comparing, so a stale prgId under another source is not a change.
    const int prgId = c.finId == 2 ? c.prgId : 0;
    const bool fuenteCambiada = c.finId != o.finId || prgId != (o.finId == 2 ? o.prgId : 0);
    if (fuenteCambiada) {
        // Sale prices belong to source 3: a document neither enters nor leaves it.
        if ((o.finId == 3) != (c.finId == 3))
            throw Rechazo(QStringLiteral("No puede cambiar la fuente de reposición de un recetario/recibo desde o hacia ") +
                              NombreFuente(3) + QStringLiteral("."),
                          TipoRechazo::Advertencia, QStringLiteral("CboFin"));
        // The document's net quantity per supply: MovSal plus MovNeg, minus MovEnt and MovPos. The
        // move is refused when the new source's balance minus this net would fall below zero, as
        // when a balance of 5 meets a net of 8.
        Consulta q = db.Consultar(QStringLiteral("SELECT a.SelId, b.SelCod, SUM(a.MovSal) + SUM(a.MovNeg) - SUM(a.MovEnt) - "
                                                 "SUM(a.MovPos) FROM TblMovimiento AS a, TblSeleccion AS b WHERE a.SalId = ?1 "
                                                 "AND a.SelId = b.SelId GROUP BY a.SelId, b.SelCod"),
                                  {o.salId});
        while (q.Siguiente()) {
            const int salida = static_cast<int>(q.Entero(2));
            if (CalcularSaldoFuente(db, static_cast<int>(q.Entero(0)), c.finId, prgId) - salida < 0)
                throw Rechazo(QStringLiteral("No puede cambiar la fuente de reposición: el suministro (") + q.Texto(1) +
                                  QStringLiteral(") quedaría con saldo negativo en la nueva fuente de reposición."),
                              TipoRechazo::Advertencia, QStringLiteral("CboFin"));
        }
    }

    // The observation is registered first because the header stores its id.
    const int obsId = RegistrarObservacion(db, c.observacion);
    db.Ejecutar(QStringLiteral("UPDATE TblSalidas SET FinId = ?1, PrgId = ?2, PacId = ?3, DsrId = ?4, PsrId = ?5, SalAno = ?6, "
                               "SalMes = ?7, SalDia = ?8, SalDoc = ?9, ObsId = ?10, SalRre = ?11, SalAte = ?12, SalAlt = ?13 "
                               "WHERE SalId = ?14"),
                {c.finId, prgId, c.pacId, c.dsrId, c.psrId, c.anios, c.meses, c.dias, c.documento, obsId, c.tipo, c.atencion,
                 alta, o.salId});
    // A new registration date is written to the header and to the rows of both ledgers, so they
    // keep the same date.
    if (registroCambiado) {
        db.Ejecutar(QStringLiteral("UPDATE TblSalidas SET SalFch = ?1 WHERE SalId = ?2"), {c.registro, o.salId});
        db.Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovFch = ?1 WHERE SalId = ?2"), {c.registro, o.salId});
        db.Ejecutar(QStringLiteral("UPDATE TblMovimientoBot SET MvbFch = ?1 WHERE SalId = ?2"), {c.registro, o.salId});
    }
    if (fuenteCambiada) {
        db.Ejecutar(QStringLiteral("UPDATE TblMovimiento SET FinId = ?1, PrgId = ?2 WHERE SalId = ?3"), {c.finId, prgId, o.salId});
        db.Ejecutar(QStringLiteral("UPDATE TblMovimientoBot SET FinId = ?1, PrgId = ?2 WHERE SalId = ?3"), {c.finId, prgId, o.salId});
    }

    // The rows shown, exactly: kept rows keep their cost; the total is shared out only when
    // rows were added or removed.
    QSet<int> antes, ahora;
    // The cost is kept only when the sets of ids match, the counts match and the source is
    // unchanged. The count check catches a repeated id that leaves the sets equal.
    for (const RelacionModificada& r : o.relaciones) antes.insert(r.id);
    for (const RelacionModificada& r : c.relaciones) ahora.insert(r.id);
    const bool mismas = antes == ahora && o.relaciones.size() == c.relaciones.size() && !fuenteCambiada;
    // The total is formatted and read back, then divided evenly. For example, 10 over 3 rows gives
    // FormatoDecimal of 3.33… for each row. No rows gives "0.00", and the division is never
    // reached.
    const QString parte = c.relaciones.empty() ? QStringLiteral("0.00")
                                               : FormatoDecimal(Val(FormatoDecimal(o.total)) / double(c.relaciones.size()));
    // Both tables are emptied, because after a source change the rows belong in the other table.
    db.Ejecutar(QStringLiteral("DELETE FROM TblRelSalPre WHERE SalId = ?1"), {o.salId});
    db.Ejecutar(QStringLiteral("DELETE FROM TblRelSalDia WHERE SalId = ?1"), {o.salId});
    // The rows go to the one table that RecetaConPrestaciones chooses for the new source and
    // programme.
    const bool prestaciones = RecetaConPrestaciones(db, c.finId, prgId);
    const QString tabla = prestaciones ? QStringLiteral("TblRelSalPre") : QStringLiteral("TblRelSalDia");
    const QString columna = prestaciones ? QStringLiteral("PreId") : QStringLiteral("DiaId");
    for (const RelacionModificada& r : c.relaciones) {
        QString costo = parte;
        // When the rows are the same, each row takes back its own stored cost, matched by id.
        if (mismas)
            for (const RelacionModificada& k : o.relaciones)
                if (k.id == r.id) costo = k.costo;
        // RelRep is always the opposite of RelNue. The number text goes through toInt, which gives
        // 0 for text that is not a number.
        db.Ejecutar(QStringLiteral("INSERT INTO %1 (SalId, %2, RelNue, RelRep, RelNro, RelCos) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                        .arg(tabla, columna),
                    {o.salId, r.id, r.nuevo ? 1 : 0, r.nuevo ? 0 : 1, r.numero.toInt(), costo});
    }
    // The audit row names the document by its SalId. GuardarUltimoRegistro is called after it, and
    // the commit comes last.
    RegistrarModificacion(db, GenerarIdModificacion(db), QStringLiteral("Salidas (Recetario/Recibo)"),
                          QStringLiteral("Modificación"), QString::number(o.salId));
    GuardarUltimoRegistro(db);
    t.Confirmar();
}

} // namespace pluva
