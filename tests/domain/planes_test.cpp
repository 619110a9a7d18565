// The query plans of the hot routines, as a facility's database gets them (no statistics):
// a routine about one supply, lot or kit only searches indexes; a routine over the whole
// ledger walks one covering index once, with no sorting.
#include <sqlite3.h>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "domain/comprobantes.h"
#include "domain/fechas_reglas.h"
#include "domain/indicadores.h"
#include "domain/lotes.h"
#include "domain/saldos.h"
#include "dominio_prueba.h"

namespace pluva::prueba {
namespace {

class Planes : public DominioPrueba {
protected:
    void SetUp() override {
        DominioPrueba::SetUp();
        InsertarSuministro(Db(), 1, 1, "A", "1", 1, 5);
        InsertarLote(Db(), 1, "L1", QDate(2027, 1, 31), "2");
        Mov(1, 1, 10, 0, 0, 0);
        Mov(1, 1, 0, 0, 3, 0, QDate(2026, 3, 11), 2, 1);
        MovimientoBotiquinPrueba m;
        m.mvbId = 1; m.selId = 1; m.bot = 4;
        InsertarMovimientoBotiquin(Db(), m);
    }

    // The plan of every statement the routine ran (a fresh connection, so only its own).
    QStringList Planes_(const std::function<void(Conexion&)>& rutina) {
        LiberarConexion();
        rutina(Db());
        QStringList r;
        for (const QString& sql : Db().TextosGuardados()) {
            if (!sql.contains("TblMovimiento") && !sql.contains("TblLotes")) continue;
            // Prepared on the raw handle: parameters stay unbound (null) for the plan.
            sqlite3_stmt* st = nullptr;
            const QByteArray texto = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
            EXPECT_EQ(sqlite3_prepare_v2(Db().Nativo(), texto.constData(), -1, &st, nullptr), SQLITE_OK) << texto.constData();
            QStringList pasos;
            while (st && sqlite3_step(st) == SQLITE_ROW)
                pasos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            sqlite3_finalize(st);
            r << sql + "\n    " + pasos.join("\n    ");
        }
        return r;
    }
};

TEST_F(Planes, LasRutinasDeUnSuministroSoloBuscanEnIndices) {
    const std::pair<const char*, std::function<void(Conexion&)>> rutinas[] = {
        {"ObtenerSaldoSuministro", [](Conexion& db) { ObtenerSaldoSuministro(db, 1); }},
        {"ObtenerSaldoLote", [](Conexion& db) { ObtenerSaldoLote(db, 1, 1); }},
        {"ObtenerSaldoBotiquines", [](Conexion& db) { ObtenerSaldoBotiquines(db, 1); }},
        {"TieneSaldoBotiquinSuministro", [](Conexion& db) { TieneSaldoBotiquinSuministro(db, 1, 1); }},
        {"CalcularSaldoFuente", [](Conexion& db) { CalcularSaldoFuente(db, 1, 1, 0); CalcularSaldoFuente(db, 1, 2, 1); }},
        {"CalcularSaldoFuenteGestion", [](Conexion& db) { CalcularSaldoFuenteGestion(db, 1, 2, 1); }},
        {"ObtenerUltimoSaldoMovimiento", [](Conexion& db) { ObtenerUltimoSaldoMovimiento(db, 1); }},
        {"VerificarFechaMovimiento", [](Conexion& db) { VerificarFechaMovimiento(db, QDate(2026, 12, 14)); }},
        {"VerificarMesMovimiento", [](Conexion& db) { VerificarMesMovimiento(db, QDate(2026, 12, 14)); }},
        {"ObtenerUltimaFechaMovimiento", [](Conexion& db) { ObtenerUltimaFechaMovimiento(db); }},
        {"VerificarSaldosLotes", [](Conexion& db) { VerificarSaldosLotes(db, {{1, 1, 2}, {1, 1, 3}}); }},
        {"GuardarLote", [](Conexion& db) { GuardarLote(db, 1, "L1", "NO", "NO", QDate(2027, 1, 31), "2"); }},
        {"LotesDisponibles", [](Conexion& db) { LotesDisponibles(db, 1); }},
        {"CargarSaldosLinea", [](Conexion& db) { CargarSaldosLinea(db, 1, 0); CargarSaldosLinea(db, 1, 1); }},
    };
    for (const auto& [nombre, rutina] : rutinas) {
        const QStringList planes = Planes_(rutina);
        EXPECT_FALSE(planes.isEmpty()) << nombre;
        for (const QString& plan : planes) {
            const QString sql = plan.section('\n', 0, 0), pasos = plan.section('\n', 1);
            const bool recorre = pasos.contains("SCAN a") || pasos.contains("SCAN l ") || pasos.contains("SCAN m");
            // A walk is only the first step of an index in the order asked ("… ORDER BY id DESC LIMIT 1").
            const bool unPaso = sql.endsWith("LIMIT 1") && !pasos.contains("TEMP B-TREE");
            EXPECT_FALSE((recorre && !unPaso) || pasos.contains("AUTOMATIC")) << nombre << ": " << plan.toStdString();
        }
    }
    // The newest row of a supply is one seek, not a sort of the supply's rows.
    const QStringList ultimo = Planes_([](Conexion& db) { ObtenerUltimoSaldoMovimiento(db, 1); });
    ASSERT_EQ(ultimo.size(), 1);
    EXPECT_TRUE(ultimo[0].contains("IdxMovimientoSelMov") && !ultimo[0].contains("TEMP B-TREE")) << ultimo[0].toStdString();
    // A lot is found by its number and expiry, and a supply's lots one by one by id,
    // never by walking the active lots of the facility.
    const QStringList lote = Planes_([](Conexion& db) { GuardarLote(db, 1, "L1", "NO", "NO", QDate(2027, 1, 31), "2"); });
    ASSERT_FALSE(lote.isEmpty());
    EXPECT_TRUE(lote.filter("LotNro = ?").join("").contains("IdxLotesNro (LotNro=? AND LotVto=?)")) << lote.join("\n").toStdString();
    const QStringList combo = Planes_([](Conexion& db) { LotesDisponibles(db, 1); });
    ASSERT_EQ(combo.size(), 1);
    EXPECT_TRUE(combo[0].contains("IdxLotesId (LotId=?)")) << combo[0].toStdString();
    const QStringList linea = Planes_([](Conexion& db) { CargarSaldosLinea(db, 1, 0); });
    ASSERT_FALSE(linea.filter("JOIN TblLotes").isEmpty());
    EXPECT_TRUE(linea.filter("JOIN TblLotes")[0].contains("IdxLotesId (LotId=?)")) << linea.join("\n").toStdString();
    // A balance by source reads no table row.
    for (const QString& plan : Planes_([](Conexion& db) { CalcularSaldoFuenteGestion(db, 1, 2, 1); })) {
        if (plan.contains("FROM TblMovimiento")) {
            EXPECT_TRUE(plan.contains("COVERING INDEX IdxMovimientoFuente")) << plan.toStdString();
        }
    }
}

TEST_F(Planes, LasLecturasDeTodoElKardexRecorrenUnIndiceCubriente) {
    const std::pair<const char*, std::function<void(Conexion&)>> rutinas[] = {
        {"ObtenerSaldosSuministros", [](Conexion& db) { ObtenerSaldosSuministros(db); }},
        {"ContarAlertasSaldo", [](Conexion& db) { ContarAlertasSaldo(db); }},
        {"ExistenLotesNegativos", [](Conexion& db) { ExistenLotesNegativos(db); }},
    };
    for (const auto& [nombre, rutina] : rutinas) {
        const QStringList planes = Planes_(rutina);
        ASSERT_EQ(planes.size(), 1) << nombre;
        EXPECT_TRUE(planes[0].contains("COVERING INDEX IdxMovimientoSelLot")) << nombre << ": " << planes[0].toStdString();
        EXPECT_FALSE(planes[0].contains("TEMP B-TREE")) << nombre << ": " << planes[0].toStdString();
    }
}

} // namespace
} // namespace pluva::prueba
