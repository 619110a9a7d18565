/*
 * Builds the queries and writes behind balance controls: the capture list of supplies, the save of
 * a control, the list and deletion of saved controls, and the line query of one control's print
 * view. GuardarControlSaldos validates every line in memory before opening a transaction, then
 * checks the kind and draws the new id inside it, so a refusal there writes nothing. The two sum
 * functions work only on texts taken from a grid, never on the database, and round each running
 * sum to two decimals. Search filters are gathered in a Condiciones and appended after a fixed
 * WHERE clause.
 */
#include "admin/saldos_control.h"

#include <QRegularExpression>

#include "core/basedatos.h"
#include "core/fechas.h"

namespace pluva {

// ---------------------------------------------------------------- kinds

const QStringList& TiposControlSaldos() {
    // A function-local static: the list is built once, on the first call, and every later call
    // returns the same object.
    static const QStringList tipos = {
        QStringLiteral("Regularización de punto de partida (Por única vez)"),
        QStringLiteral("Regularización por cambio de responsable de la (FIM)"),
        QStringLiteral("Regularización personal (Debidamente respaldada)"),
    };
    return tipos;
}

// Kinds are 1-based while the list is 0-based: kind 2 reads at(1). Any number outside 1 to 3,
// including 0 for no pick, gives an empty string instead of an out-of-range access.
QString NombreTipoControl(int tipo) { return tipo >= 1 && tipo <= 3 ? TiposControlSaldos().at(tipo - 1) : QString(); }

// ---------------------------------------------------------------- the capture

Sentencia ConsultaSuministrosControl() {
    // The balance is the ledger's: every row of the supply counts, also one whose lot row is
    // missing (that row adds nothing to the mean cost). The ledger is summed per supply and
    // lot first (its covering index), so each lot's cost is read once: the mean over the
    // ledger rows is the mean of the lot costs weighted by their rows.
    return {QStringLiteral("WITH g AS (SELECT m.SelId, m.LotId, count(*) AS n, sum(m.MovEnt) AS e, sum(m.MovPos) AS p, "
                           "sum(m.MovSal) AS s, sum(m.MovNeg) AS q FROM TblMovimiento AS m GROUP BY m.SelId, m.LotId) "
                           "SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, "
                           "printf('%.2f', coalesce(sum(CASE WHEN c.LotCos IS NULL THEN NULL ELSE a.n * 1.0 * Val(c.LotCos) END) "
                           "/ sum(CASE WHEN c.LotCos IS NULL THEN NULL ELSE a.n END), 0)) AS Cos, "
                           "coalesce(sum(a.e), 0) + coalesce(sum(a.p), 0) - coalesce(sum(a.s), 0) - coalesce(sum(a.q), 0) AS Sal "
                           "FROM g AS a "
                           "JOIN TblSeleccion AS b ON a.SelId = b.SelId "
                           "LEFT JOIN TblLotes AS c ON a.LotId = c.LotId "
                           "WHERE b.SelId > 0 AND b.SelAct = 1 "
                           "GROUP BY b.SelId, b.SelTip, b.SelCod, b.SelNom, b.SelFof, b.SelCon "
                           "ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon"),
            {}};
}

// An empty TblSaldos gives coalesce(NULL, 0) + 1 = 1. GuardarControlSaldos calls this inside its
// transaction, so the id is read and used under the same transaction.
int NuevoIdControl(Conexion& db) {
    return static_cast<int>(db.Escalar(QStringLiteral("SELECT coalesce(max(SalId), 0) FROM TblSaldos")).toLongLong()) + 1;
}

// Looks for any row of kind 1, with no date or period filter, so one saved kind-1 control blocks
// every later one.
bool ExisteControlPuntoPartida(Conexion& db) {
    return !db.Escalar(QStringLiteral("SELECT SalTip FROM TblSaldos WHERE SalTip = ? LIMIT 1"), {kTipoControlPuntoPartida})
                .isNull();
}

Veredicto VerificarTipoControl(Conexion& db, int tipo) {
    // Only kind 1 is refused here; kinds 2 and 3 may be saved any number of times.
    if (tipo == kTipoControlPuntoPartida && ExisteControlPuntoPartida(db))
        return Rechazo(QStringLiteral("El control de saldos (") + NombreTipoControl(tipo) +
                           QStringLiteral(") ya se encuentra registrado."),
                       TipoRechazo::Advertencia, QStringLiteral("CboTip"));
    return std::nullopt;
}

namespace {

// One to nine digits with no sign or decimals: "0" and "123456789" pass, "-1", "1.0", "" and a
// ten-digit count fail.
bool EsConteo(const QString& texto) {
    // Compiled once, on first use, and reused by every call.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    return digitos.match(texto).hasMatch();
}

// The system balance may be negative, since the ledger sums can go below zero; an optional minus
// and up to 18 digits.
bool EsEntero(const QString& texto) {
    static const QRegularExpression entero(QStringLiteral("^-?[0-9]{1,18}$"));
    return entero.match(texto).hasMatch();
}

// Up to nine integer digits and an optional one or two decimals: "12", "12.5" and "-3.25" pass;
// "12.", ".5" and "1.234" fail.
bool EsCosto(const QString& texto) {
    static const QRegularExpression costo(QStringLiteral("^-?[0-9]{1,9}(\\.[0-9]{1,2})?$"));
    return costo.match(texto).hasMatch();
}

// The same refusal, pointing at the control VfxSal, is returned whichever of the three fields
// fails.
Rechazo LineaIncorrecta() {
    return Rechazo(QStringLiteral("No se puede guardar el control de saldos: un saldo físico debe ser un número entero de "
                                  "hasta 9 dígitos."),
                   TipoRechazo::Advertencia, QStringLiteral("VfxSal"));
}

} // namespace

// The kind and the lines are checked before the transaction opens, so a refusal for them touches
// no table.
int GuardarControlSaldos(Conexion& db, const ControlSaldos& control) {
    if (control.tipo < 1 || control.tipo > 3)
        throw Rechazo(QStringLiteral("Seleccione el tipo de control de saldos."), TipoRechazo::Advertencia,
                      QStringLiteral("CboTip"));
    // Every line is checked before anything is inserted; one bad line refuses the whole control.
    for (const LineaControl& l : control.lineas)
        if (!EsConteo(l.fisico) || !EsEntero(l.sistema) || !EsCosto(l.costo)) throw LineaIncorrecta();
    Transaccion t(db);
    // Checked inside the transaction so that the kind-1 check and the insert that follows see the
    // same table.
    LanzarSiRechazo(VerificarTipoControl(db, control.tipo));
    const int id = NuevoIdControl(db);
    // An empty observation is stored as the text "0", never as an empty string.
    const QString observacion = control.observacion.isEmpty() ? QStringLiteral("0") : control.observacion;
    db.Ejecutar(QStringLiteral("INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {id, control.tipo, control.nombre, control.dsrId, control.repId, FechaAIso(control.fecha), observacion});
    // Balance and count go in as integers, which the patterns above guarantee will parse; the cost
    // stays as its text.
    for (const LineaControl& l : control.lineas)
        db.Ejecutar(QStringLiteral("INSERT INTO TblSaldo (SalId, SelId, SalSis, SalFis, SalCos) VALUES (?, ?, ?, ?, ?)"),
                    {id, l.selId, l.sistema.toLongLong(), l.fisico.toLongLong(), l.costo});
    // Confirmed only after the header and every line; a throw from any insert leaves the
    // transaction unconfirmed.
    t.Confirmar();
    return id;
}

// Worked example: S 10, F 12, C 2.5 adds 5.00 to the excesses; S 5, F 3, C 1.333 adds 2.666,
// stored as "2.67"; the total is 5.00 - 2.67 = "2.33".
TotalesControl CalcularTotalesControl(const std::vector<ConteoControl>& filas) {
    TotalesControl t;
    double positivos = 0;
    double negativos = 0;
    for (const ConteoControl& f : filas) {
        // Rows not yet counted are skipped and not counted; a counted row equal to its balance
        // raises contados but adds no value.
        if (f.fisico.isEmpty()) continue;
        ++t.contados;
        const double s = Val(f.sistema);
        const double fis = Val(f.fisico);
        const double c = Val(f.costo);
        // The running sums live in two-decimal texts: each addition is rounded first.
        if (fis > s) {
            // The running double is read back from the rounded text, so the next addition starts
            // from the two-decimal value.
            t.positivos = FormatoDecimal(positivos + (fis - s) * c);
            positivos = Val(t.positivos);
        } else if (fis < s) {
            t.negativos = FormatoDecimal(negativos + (s - fis) * c);
            negativos = Val(t.negativos);
        }
    }
    // Computed from the rounded sums; with no counted rows it is FormatoDecimal(0), while
    // positivos and negativos keep their default "0".
    t.total = FormatoDecimal(positivos - negativos);
    return t;
}

// ---------------------------------------------------------------- saved controls

namespace {

// The three names of a row joined by single blanks; empty when the row is missing.
QString NombreUnido(const char* alias, const char* id, const char* n1, const char* n2, const char* n3) {
    // Each missing name part becomes '' but its blanks stay, so a row lacking the middle name
    // yields two blanks between the others.
    return QStringLiteral("CASE WHEN %1.%2 IS NULL THEN '' ELSE coalesce(%1.%3, '') || ' ' || coalesce(%1.%4, '') || ' ' || "
                          "coalesce(%1.%5, '') END")
        .arg(QLatin1String(alias), QLatin1String(id), QLatin1String(n1), QLatin1String(n2), QLatin1String(n3));
}

} // namespace

// WHERE 1 = 1 lets the appended conditions, which begin with AND as the Fija texts in
// ConsultaLineasControl show, always follow a valid clause.
FilasLista ListarControlesSaldos(Conexion& db, const BusquedaLista* b) {
    Sentencia s;
    s.sql = QStringLiteral("SELECT a.SalId, a.SalNom, ") + NombreUnido("b", "DsrId", "DsrNom", "DsrApe", "DsrApm") +
            QStringLiteral(", ") + NombreUnido("c", "RepId", "RepNom", "RepApe", "RepApm") +
            QStringLiteral(", a.SalObs, a.SalFch, a.SalTip "
                           "FROM TblSaldos AS a "
                           "LEFT JOIN TblDispensadores AS b ON a.DsrId = b.DsrId "
                           "LEFT JOIN TblRepresentantes AS c ON a.RepId = c.RepId "
                           "WHERE 1 = 1 ");
    if (b && b->activa) {
        Condiciones c;
        // A column title that matches none of these branches adds no condition, and every control
        // is listed.
        if (b->columna == QStringLiteral("Nº")) {
            c.Prefijo(QStringLiteral("CAST(a.SalId AS TEXT)"), b->texto);
        } else if (b->columna == QLatin1String("Responsable (FIM)")) {
            PrefijosNombre(c, QStringLiteral("b.DsrNom"), QStringLiteral("b.DsrApe"), QStringLiteral("b.DsrApm"), *b);
        } else if (b->columna == QLatin1String("Representante (GAM)")) {
            PrefijosNombre(c, QStringLiteral("c.RepNom"), QStringLiteral("c.RepApe"), QStringLiteral("c.RepApm"), *b);
        } else if (b->columna == QLatin1String("Fecha")) {
            PrefijosFecha(c, QStringLiteral("a.SalFch"), *b);
        }
        Agregar(s, c);
    }
    s.sql += QStringLiteral("ORDER BY a.SalId DESC");
    FilasLista filas;
    Consulta q = db.Consultar(s.sql, s.parametros);
    while (q.Siguiente()) {
        QStringList f;
        // The columns come in query order: SalId, SalNom, responsible, representative, SalObs,
        // SalFch, SalTip, so index 5 is the stored date turned into its shown form.
        for (int i = 0; i < kColumnasListaControles; ++i) f << q.Texto(i);
        f[5] = FechaMostrada(f[5]);
        filas.push_back(f);
    }
    return filas;
}

// The kind is read inside the transaction that deletes, so the check and the deletes see the same
// row.
void EliminarControlSaldos(Conexion& db, int salId) {
    Transaccion t(db);
    // An id with no header row keeps this default, passes the check and the two deletes remove
    // nothing.
    int tipo = kTipoControlPersonal;
    QString nombre;
    {
        Consulta q = db.Consultar(QStringLiteral("SELECT SalTip, SalNom FROM TblSaldos WHERE SalId = ?"), {salId});
        if (q.Siguiente()) {
            tipo = static_cast<int>(q.Entero(0));
            nombre = q.Texto(1);
        }
    }
    if (tipo != kTipoControlPersonal)
        throw Rechazo(QStringLiteral("No se puede eliminar el control de saldos (") + nombre + QStringLiteral(")."),
                      TipoRechazo::Error);
    // Lines go before their header, so no line is ever left pointing at a missing header.
    db.Ejecutar(QStringLiteral("DELETE FROM TblSaldo WHERE SalId = ?"), {salId});
    db.Ejecutar(QStringLiteral("DELETE FROM TblSaldos WHERE SalId = ?"), {salId});
    t.Confirmar();
}

// ---------------------------------------------------------------- the print view

Sentencia ConsultaLineasControl(int salId, const BusquedaLista* b) {
    // The columns carry the grid's titles: the printout heads its columns with them.
    Sentencia s;
    // The multiplication by 1.0 makes the error a real division: S 20, F 25 gives 5 / 20 * 100 =
    // "25.00"; with integers 5 / 20 would be 0. A system balance of 0 or NULL gives '' rather than
    // dividing by zero.
    s.sql = QStringLiteral(
        "SELECT b.SelCod AS \"Código\", b.SelNom AS \"Suministro\", b.SelFof AS \"Forma F./Presentación\", "
        "b.SelCon AS \"Consentración/Unidad\", a.SalCos AS \"C./Pro.\", a.SalSis AS \"Saldo Sis.\", "
        "a.SalFis AS \"Saldo Fís.\", a.SalFis - a.SalSis AS \"Ajustes\", "
        "printf('%.2f', (a.SalFis - a.SalSis) * Val(a.SalCos)) AS \"C./Total\", "
        "CASE WHEN coalesce(a.SalSis, 0) = 0 THEN '' "
        "ELSE printf('%.2f', ((a.SalFis - a.SalSis) * 1.0 / a.SalSis) * 100) END AS \"(%) Error\" "
        "FROM TblSaldo AS a LEFT JOIN TblSeleccion AS b ON a.SelId = b.SelId "
        "WHERE a.SalId = ? ");
    s.parametros << salId;
    if (b && b->activa) {
        Condiciones c;
        const QString& col = b->columna;
        if (col == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("b.SelCod"), b->texto);
        } else if (col == QLatin1String("Suministro") || col == QLatin1String("Suministro Esencial") ||
                   col == QLatin1String("Suministro NO Esencial")) {
            // Three separate prefixes, one per searched text, all of which must match.
            c.Prefijo(QStringLiteral("b.SelNom"), b->texto1);
            c.Prefijo(QStringLiteral("b.SelFof"), b->texto2);
            c.Prefijo(QStringLiteral("b.SelCon"), b->texto3);
            if (col == QLatin1String("Suministro Esencial")) c.Fija(QStringLiteral("AND b.SelTip < 4 "));
            if (col == QLatin1String("Suministro NO Esencial")) c.Fija(QStringLiteral("AND b.SelTip > 3 "));
        } else if (col == QLatin1String("Costo Promedio")) {
            // While the user types, the cost matches as a prefix; otherwise it must equal the
            // stored text exactly.
            if (b->automatica)
                c.Prefijo(QStringLiteral("a.SalCos"), b->texto);
            else
                c.Exacta(QStringLiteral("a.SalCos"), b->texto);
        }
        Agregar(s, c);
    }
    // Column 8 is Ajustes, so the largest excess comes first and the largest shortage last; rowid
    // keeps the save order among equal adjustments.
    s.sql += QStringLiteral("ORDER BY 8 DESC, a.rowid");
    return s;
}

// Example over 4 lines: errors +25 and +10 and -50, and one equal line; P = 35 / 4 = "8.75", Q =
// -50 / 4 = "-12.50", Total 8.75 - (-12.50) = 21.25. N counts every line, skipped ones included.
ResumenControl CalcularResumenControl(const std::vector<LineaResumen>& lineas) {
    ResumenControl r;
    // No lines returns the defaults "0", which also avoids dividing by zero below.
    if (lineas.empty()) return r;
    double sumaPositiva = 0, sumaNegativa = 0;
    double valorPositivo = 0, valorNegativo = 0;
    int positivos = 0, negativos = 0;
    for (const LineaResumen& l : lineas) {
        if (l.ajuste.isEmpty()) continue;
        const double s = Val(l.sistema);
        const double f = Val(l.fisico);
        const double c = Val(l.costo);
        // A line without system balance has no percentage: it adds nothing to P and Q.
        if (f < s) {
            sumaNegativa += Val(l.error);
            ++negativos;
            // Each value sum is rounded to two decimals before the next line is added, as in
            // CalcularTotalesControl.
            valorNegativo = Val(FormatoDecimal((s - f) * c + valorNegativo));
        } else if (f > s) {
            sumaPositiva += Val(l.error);
            ++positivos;
            valorPositivo = Val(FormatoDecimal((f - s) * c + valorPositivo));
        }
    }
    const double n = static_cast<double>(lineas.size());
    const QString p = FormatoDecimal(sumaPositiva / n);
    const QString q = FormatoDecimal(sumaNegativa / n);
    r.error = QStringLiteral("Positivos (") + p + QStringLiteral(" %), Negativos (") + q + QStringLiteral(" %), Total (") +
              NumeroATexto(Val(p) - Val(q)) + QStringLiteral(" %)");
    r.ajustes = QStringLiteral("Positivos (") + QString::number(positivos) + QStringLiteral(" Sum.), Negativos (") +
                QString::number(negativos) + QStringLiteral(" Sum.), Total (") + QString::number(positivos + negativos) +
                QStringLiteral(" Sum.)");
    r.costo = QStringLiteral("Positivos (") + FormatoDecimal(valorPositivo) + QStringLiteral(" Bs.), Negativos (") +
              FormatoDecimal(valorNegativo) + QStringLiteral(" Bs.), Total (") + NumeroATexto(valorPositivo - valorNegativo) +
              QStringLiteral(")");
    return r;
}

QString PlantillaControl(int numeroTipo) {
    // Kinds 1 and 2 pick their own template; every other number, 3 included, gets the third.
    if (numeroTipo == 1) return QStringLiteral("\\Reportes\\AdmRepSal1.kvx");
    if (numeroTipo == 2) return QStringLiteral("\\Reportes\\AdmRepSal2.kvx");
    return QStringLiteral("\\Reportes\\AdmRepSal3.kvx");
}

// Only kinds 1 and 2 are protected; kind 3 and any other number are not.
bool ProtegerControl(int numeroTipo) { return numeroTipo == 1 || numeroTipo == 2; }

QString LeyendaControlSaldos() {
    return QStringLiteral("Blanco: (Saldos Iguales)\nAmarillo: (Exedente)\nNaranja: (Faltante)\n"
                          "Azul: (Saldo Físico Registrado)");
}

} // namespace pluva
