/*
 * Holds the save steps that the stock documents share: a generic header save run inside
 * GuardarEnTransaccion, the rewrite of a parties table's row 0, and the ledger rows and valorized
 * costs of incoming lines. GuardarDocumento calls each document's own revisar and escribir at
 * fixed points. Line writers such as EscribirLineasIngreso and GuardarCostosIngreso are therefore
 * meant to run inside that one transaction, after the header row exists.
 */
#include "storage/comprobantes.h"

#include <map>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/costos.h"
#include "domain/auditoria.h"
#include "domain/fechas_reglas.h"
#include "domain/indicadores.h"
#include "domain/ids.h"
#include "domain/lotes.h"
#include "domain/movimientos.h"
#include "domain/saldos.h"

namespace pluva {

ResultadoGuardado GuardarDocumento(Conexion& conexion, const GuardadoDocumento& d) {
    return GuardarEnTransaccion(conexion, [&d](Conexion& db) {
        ResultadoGuardado r;
        // The date is checked first, so a refused date stops the save before any id is drawn or
        // any row is written.
        LanzarSiRechazo(FechaComprobanteRechazada(db, d.fecha));
        // The id proposed at "&Nuevo" stands unless another open copy saved under it
        // meanwhile: then the next free one is drawn here, and the window shows it.
        int id = d.id;
        if (id <= 0 || ExisteRegistro(db, d.tabla + QStringLiteral(" As a"), {}, {{QStringLiteral("a.") + d.columnaId, id}}))
            id = d.generarId(db);
        // revisar is optional and runs after the id is settled but before the first write, so its
        // refusal leaves nothing behind.
        if (d.revisar) LanzarSiRechazo(d.revisar(db));

        // The observation is registered before the header because the header row carries its
        // ObsId.
        const int obsId = RegistrarObservacion(db, d.observacion);
        // The header's columns go in a fixed order: the id column first, then the given columns,
        // then ObsId last.
        std::vector<std::pair<QString, QVariant>> fila{{d.columnaId, id}};
        fila.insert(fila.end(), d.columnas.begin(), d.columnas.end());
        fila.emplace_back(QStringLiteral("ObsId"), obsId);
        db.Insertar(d.tabla, fila);
        // escribir receives the final id, which differs from d.id when that id was redrawn above.
        if (d.escribir) d.escribir(db, id);
        r.etapa = AvanzarRestriccion(db, d.etapas);
        GuardarUltimoRegistro(db);
        r.guardado = true;
        r.id = id;
        r.obsId = obsId;
        return r;
    });
}

bool RestablecerFilaNinguna(Conexion& db, const QString& tabla, const QString& prefijo, const QString& nombre,
                            const std::vector<std::pair<QString, QVariant>>& extra) {
    const QString id = prefijo + QStringLiteral("Id");
    // Row 0 is matched on its id and name together. When both already hold, the function returns
    // false without opening a transaction.
    if (ExisteRegistro(db, tabla + QStringLiteral(" As a"), {{QStringLiteral("a.") + prefijo + QStringLiteral("Nom"), nombre}},
                       {{QStringLiteral("a.") + id, 0}}))
        return false;
    Transaccion t(db);
    const QString cero = QStringLiteral("0");
    std::vector<std::pair<QString, QVariant>> fila{{id, 0}, {prefijo + QStringLiteral("Nom"), nombre}};
    for (const char* c : {"Dir", "Tel", "Fax", "Cor"}) fila.emplace_back(prefijo + QLatin1String(c), cero);
    fila.emplace_back(prefijo + QStringLiteral("Sts"), 1);
    fila.emplace_back(prefijo + QStringLiteral("Act"), 1);
    // The names are the program's own; the values are bound.
    QStringList asignaciones;
    QVariantList valores;
    // Starting at 1 keeps the id column out of the SET list; it is used only in the WHERE.
    for (size_t i = 1; i < fila.size(); ++i) {
        asignaciones << fila[i].first + QStringLiteral(" = ?");
        valores << fila[i].second;
    }
    db.Ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = 0").arg(tabla, asignaciones.join(QStringLiteral(", ")), id), valores);
    // When no row 0 was updated, it is inserted whole: the id, the reset columns and the extra
    // columns, which the update never sets.
    if (db.Cambios() == 0) {
        fila.insert(fila.end(), extra.begin(), extra.end());
        db.Insertar(tabla, fila);
    }
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return true;
}

void EscribirLineasIngreso(Conexion& db, const CabeceraIngreso& c, const std::vector<LineaIngreso>& lineas) {
    int movId = ObtenerUltimoIdMovimiento(db);
    // Each supply's balance is read from the ledger once and run on by its lines (what the
    // ledger would give after each row written), so a long document costs one read per supply.
    std::map<int, int> saldos;
    for (const LineaIngreso& l : lineas) {
        auto it = saldos.find(l.selId);
        // Only a supply's first line reads the ledger; later lines add to the running value. For
        // example, a balance of 10 and lines of 5 and 3 give MovSdo 15, then 18.
        if (it == saldos.end()) it = saldos.emplace(l.selId, ObtenerSaldoSuministro(db, l.selId)).first;
        it->second += l.cantidad;
        const int saldo = it->second;
        FilaMovimiento f;
        // MovIds continue from the highest one, read once, one per line in order.
        f.movId = ++movId;
        f.mvsId = c.mvsId;
        f.selId = l.selId;
        f.finId = c.finId;
        f.prgId = c.prgId;
        if (c.columna == 'P') {
            f.posId = c.documento;
            f.positivo = l.cantidad;
        } else {
            f.entId = c.documento;
            f.entrada = l.cantidad;
        }
        f.saldo = saldo;
        f.costo = TextoCosto(l.costo);
        // MovVal is the running balance times the valorized cost after the line. For example, a
        // balance of 15 at "2.50" gives 37.5.
        f.valor = NumeroATexto(saldo * Val(TextoCosto(l.costoValorizado)));
        // The lot is found or created with the row's cost text, and the lot's id is stored on the
        // ledger row.
        f.lotId = GuardarLote(db, l.selId, l.lote, l.generico, l.nacional, l.vencimiento, f.costo);
        f.fecha = c.fecha;
        f.usuId = UsuarioActual;
        InsertarFilaMovimiento(db, f);
    }
}

void GuardarCostosIngreso(Conexion& db, const std::vector<LineaIngreso>& lineas) {
    std::vector<CostoLinea> costos;
    // Every line is passed, whether it valorizes or not; the flag goes with it for
    // GuardarCostosGrilla.
    for (const LineaIngreso& l : lineas) costos.push_back({l.valoriza, l.selId, TextoCosto(l.costo)});
    GuardarCostosGrilla(db, costos);
}

} // namespace pluva
