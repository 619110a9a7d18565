/*
 * Handles the initial physical inventory of a supply: its running figures, its save, its listing
 * and its deletion. CalcularAcumuladosInventario turns the sheet's rows into cumulative balances,
 * running highest costs and per-source totals. GuardarInventarioInicial writes those figures as
 * ledger rows of movement type 20 under document 1, inside one transaction. The list reads back
 * only type-20 rows, with search conditions built from the chosen column. Deletion removes those
 * rows only while the supply has no other movement.
 */
#include "storage/inventario.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/auditoria.h"
#include "domain/costos.h"
#include "domain/ids.h"
#include "domain/lotes.h"
#include "domain/movimientos.h"
#include "domain/restriccion.h"

namespace pluva {

// Worked through for three rows: quantity 10 at "2", then 5 at "3", then 4 at "3". This gives
// balances 10, 15 and 19 and running costs "2", "3" and "3". The highest cost is "3", kept from
// the second row because the comparison is strict. A row whose source is not 1–3 still counts in
// the total but in no per-source slot.
AcumuladosInventario CalcularAcumuladosInventario(const std::vector<FilaInventario>& filas) {
    AcumuladosInventario a;
    int acumulado = 0;
    for (const FilaInventario& f : filas) {
        acumulado += f.cantidad;
        a.saldos.push_back(acumulado);
        if (Val(f.costo) > Val(a.costoMaximo)) a.costoMaximo = f.costo;
        a.costos.push_back(a.costoMaximo);
        if (f.finId >= 1 && f.finId <= 3) a.porFuente[static_cast<size_t>(f.finId)] += f.cantidad;
    }
    a.total = acumulado;
    return a;
}

// Every pair of rows is compared once. Lot numbers must match exactly, and the day of the expiry
// is ignored. An empty sheet or a one-row sheet gives false.
bool LotesConVencimientoDistinto(const std::vector<FilaInventario>& filas) {
    for (size_t i = 0; i < filas.size(); ++i)
        for (size_t j = i + 1; j < filas.size(); ++j)
            if (filas[i].lote == filas[j].lote && (filas[i].vencimiento.month() != filas[j].vencimiento.month() ||
                                                   filas[i].vencimiento.year() != filas[j].vencimiento.year()))
                return true;
    return false;
}

// A row found in either ledger is enough; each query stops at its first match.
bool SuministroTieneMovimientos(Conexion& db, int selId) {
    return db.Escalar(QStringLiteral("SELECT 1 FROM TblMovimiento AS a WHERE a.SelId = ? LIMIT 1"), {selId}).isValid() ||
           db.Escalar(QStringLiteral("SELECT 1 FROM TblMovimientoBot AS a WHERE a.SelId = ? LIMIT 1"), {selId}).isValid();
}

// The date and no-movement checks run again inside the transaction, against what is stored at save
// time. A thrown refusal leaves the transaction unwritten.
ResultadoGuardado GuardarInventarioInicial(Conexion& conexion, const InventarioInicial& inv) {
    return GuardarEnTransaccion(conexion, [&inv](Conexion& db) {
        ResultadoGuardado r;
        LanzarSiRechazo(FechaComprobanteRechazada(db, inv.fecha));
        if (SuministroTieneMovimientos(db, inv.selId))
            throw Rechazo(QStringLiteral("Este suministro ya tiene movimientos registrados."));
        // The reserved positive document 1 is created only the first time any supply gets an
        // initial inventory.
        if (!db.Escalar(QStringLiteral("SELECT a.PosId AS Id FROM TblPositivos AS a WHERE a.PosId = ?"),
                        {DocumentoInventarioInicial})
                 .isValid())
            InsertarPositivoPropio(db, DocumentoInventarioInicial, QStringLiteral("1"));

        const AcumuladosInventario a = CalcularAcumuladosInventario(inv.filas);
        // Movement ids continue from the highest stored one, one per sheet row.
        int movId = ObtenerUltimoIdMovimiento(db);
        for (size_t i = 0; i < inv.filas.size(); ++i) {
            const FilaInventario& fila = inv.filas[i];
            FilaMovimiento f;
            f.movId = ++movId;
            f.mvsId = MovimientoInventarioInicial;
            f.selId = inv.selId;
            f.finId = fila.finId;
            f.prgId = fila.prgId;
            f.posId = DocumentoInventarioInicial;
            f.positivo = fila.cantidad;
            f.saldo = a.saldos[i];
            f.costo = TextoCosto(fila.costo);
            // The value is the balance after the row times the highest cost so far, not the row's
            // own value: in the example above, the second row stores 15 × 3 = 45.
            f.valor = NumeroATexto(a.saldos[i] * Val(TextoCosto(a.costos[i])));
            // Each row saves its lot and links the ledger row to the returned lot id.
            f.lotId = GuardarLote(db, inv.selId, fila.lote, fila.generico, fila.nacional, fila.vencimiento, fila.costo);
            f.fecha = inv.fecha;
            f.usuId = UsuarioActual;
            InsertarFilaMovimiento(db, f);
        }
        // The supply's cost becomes the highest cost of the whole sheet, and the restriction stage
        // moves from 3 to 4.
        GuardarCostoSuministro(db, inv.selId, a.costoMaximo);
        r.etapa = AvanzarRestriccion(db, {{3, 4}});
        GuardarUltimoRegistro(db);
        r.guardado = true;
        r.id = DocumentoInventarioInicial;
        return r;
    });
}

QStringList ColumnasBusquedaInventario() {
    return {QStringLiteral("Código"),
            QStringLiteral("Suministro"),
            QStringLiteral("Suministro Esencial"),
            QStringLiteral("Suministro NO Esencial"),
            QStringLiteral("F. / Reposición"),
            QStringLiteral("Programa"),
            QStringLiteral("Nº de Lote"),
            QStringLiteral("Fecha de Vencimiento"),
            QStringLiteral("Cantidad"),
            QStringLiteral("Costo Unitario")};
}

bool BusquedaInventarioTresCajas(const QString& opcion) {
    return opcion == QStringLiteral("Suministro") || opcion == QStringLiteral("Suministro Esencial") ||
           opcion == QStringLiteral("Suministro NO Esencial") || opcion == QStringLiteral("Fecha de Vencimiento");
}

// The base query keeps only type-20 rows. Each search condition appends its own placeholder and
// parameter together, so both stay in step.
std::vector<QStringList> ListarInventarios(Conexion& db, const BusquedaLista* b) {
    QString sql = QStringLiteral(
        "SELECT a.MovId, a.SelId, b.SelCod, b.SelNom || ', ' || b.SelFof || ', ' || b.SelCon, c.FinNom, d.PrgSgs, "
        "e.LotNro, e.LotVto, a.MovPos, a.MovSdo, a.MovCos "
        "FROM TblMovimiento AS a, TblSeleccion AS b, TblFinanciamiento AS c, TblProgramas AS d, TblLotes AS e "
        "WHERE a.MvsId = 20 AND a.SelId = b.SelId AND a.FinId = c.FinId AND a.PrgId = d.PrgId AND a.LotId = e.LotId ");
    QVariantList p;
    if (b) {
        // Each condition compares the column's text from its start with what was typed,
        // taken literally (its % and _ are not wildcards).
        auto como = [&](const char* columna, const QString& texto, bool comodin = true) {
            sql += QStringLiteral("AND ") + CondicionBusqueda(QLatin1String(columna)) + QLatin1Char(' ');
            // By default a % is added to what was typed, which makes it a prefix match; passing
            // false asks for the whole text.
            p << EscaparLike(texto) + (comodin ? QStringLiteral("%") : QString());
        };
        const QString& o = b->columna;
        if (o == QStringLiteral("Código")) {
            como("b.SelCod", b->texto);
        } else if (o == QStringLiteral("Suministro") || o == QStringLiteral("Suministro Esencial") ||
                   o == QStringLiteral("Suministro NO Esencial")) {
            como("b.SelNom", b->texto1);
            como("b.SelFof", b->texto2);
            como("b.SelCon", b->texto3);
            if (o == QStringLiteral("Suministro Esencial")) sql += QStringLiteral("AND b.SelTip < 4 ");
            if (o == QStringLiteral("Suministro NO Esencial")) sql += QStringLiteral("AND b.SelTip > 3 ");
        } else if (o == QStringLiteral("F. / Reposición")) {
            como("c.FinNom", b->texto);
        } else if (o == QStringLiteral("Programa")) {
            como("d.PrgSgs", b->texto);
        } else if (o == QStringLiteral("Nº de Lote")) {
            como("e.LotNro", b->texto);
        } else if (o == QStringLiteral("Fecha de Vencimiento")) {
            // Expiry day, month and year each match by prefix on the number the database returns.
            como("Day(e.LotVto)", b->texto1);
            como("Month(e.LotVto)", b->texto2);
            como("Year(e.LotVto)", b->texto3);
        } else if (o == QStringLiteral("Cantidad")) {
            como("a.MovPos", b->texto);
        } else if (o == QStringLiteral("Costo Unitario")) {
            // Searched with the button, the whole cost text is asked for.
            como("a.MovCos", b->texto, b->automatica);
        }
    }
    sql += QStringLiteral("ORDER BY a.MovId ASC");
    // Without a search only the first 50 rows by MovId are read.
    if (!b) sql += QStringLiteral(" LIMIT 50");
    std::vector<QStringList> filas;
    Consulta q = db.Consultar(sql, p);
    while (q.Siguiente()) {
        QStringList f;
        // Column 7 holds the expiry; its first ten characters, the date part, are turned into the
        // display form.
        for (int i = 0; i < 11; ++i) f << (i == 7 ? IsoATexto(q.Texto(i).left(10)) : q.Texto(i));
        filas.push_back(f);
    }
    return filas;
}

// The refusal returns before Confirmar, so a refused deletion confirms nothing.
EliminacionInventario EliminarInventarioSuministro(Conexion& db, int selId) {
    Transaccion t(db);
    // Both ledgers are checked: any non-type-20 row in the store ledger, or any row at all in the
    // kit ledger, blocks the deletion.
    const bool otros =
        db.Escalar(QStringLiteral("SELECT 1 FROM TblMovimiento AS a WHERE a.SelId = ? AND a.MvsId <> 20 LIMIT 1"), {selId})
            .isValid() ||
        db.Escalar(QStringLiteral("SELECT 1 FROM TblMovimientoBot AS a WHERE a.SelId = ? LIMIT 1"), {selId}).isValid();
    if (otros) return EliminacionInventario::OtrosMovimientos;
    const QString codigo =
        db.Escalar(QStringLiteral("SELECT a.SelCod FROM TblSeleccion AS a WHERE a.SelId = ?"), {selId}).toString();
    GuardarCostoSuministro(db, selId, QStringLiteral("0"));
    db.Ejecutar(QStringLiteral("DELETE FROM TblMovimiento WHERE SelId = ? AND MvsId = 20"), {selId});
    // The audit description is cut to 50 characters.
    RegistrarModificacion(db, GenerarIdModificacion(db),
                          (QStringLiteral("Inventario Físico Inicial (") + codigo + QStringLiteral(")")).left(50),
                          QStringLiteral("Eliminación"), QString::number(selId));
    t.Confirmar();
    return EliminacionInventario::Eliminado;
}

} // namespace pluva
