// The query plans of the hot paths on a generated facility (no statistics, as a facility's
// file has them): the saves of the stock documents, the line editors and the periodic
// reports' generation. A save or a line editor only searches indexes of the tables that
// grow (the ledgers, lots, headers, reports, audit), so its work follows its own lines,
// not the ledger's size; a report walks a growing table only through a covering index,
// and a month's figures come through the date index, never through the programme's.
#include <sqlite3.h>

#include <QRegularExpression>
#include <functional>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "dispensing/distribuciones.h"
#include "dispensing/recetas.h"
#include "domain/comprobantes.h"
#include "storage/entradas.h"
#include "storage/negativos.h"
#include "support/base_prueba.h"
#include "support/generador.h"
#include "upper_reports/cpt.h"
#include "upper_reports/imm.h"

namespace pluva::prueba {
namespace {

// Tables that grow with the facility's history (the reports' headers, a dozen rows a year,
// and the periods are not among them).
const QStringList& TablasQueCrecen() {
    static const QStringList t = {"TblMovimiento", "TblMovimientoBot", "TblLotes", "TblSalidas", "TblEntradas",
                                  "TblNegativos", "TblPositivos", "TblBotiquin", "TblObservaciones", "TblRestriccion",
                                  "TblModificaciones", "TblIMM", "TblIMP", "TblCPT", "TblCPP",
                                  "TblPacientes", "TblRelSalPre", "TblRelSalDia"};
    return t;
}

struct Plan {
    QString sql;
    QStringList pasos;
    QString Texto() const { return sql + "\n    " + pasos.join("\n    "); }
};

class PlanesCaminos : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        OpcionesGenerador o;
        o.suministros = 40;
        o.lotesPorSuministro = 3;
        o.movimientos = 6000;
        o.botiquines = 2;
        o.movimientosBotiquin = 600;
        GenerarEstablecimiento(Db(), o);
        GestionActual = o.anioInicial + o.anios - 1;
        UsuarioActual = 1;
        RestriccionActual = 10;
    }

    // Lots of distinct supplies with store stock beyond what the kits hold of them.
    std::vector<LineaMovimiento> LineasConSaldo(int cuantas) {
        std::vector<LineaMovimiento> r;
        Consulta q = Db().Consultar(
            "SELECT s.SelId, s.LotId, l.LotCos FROM (SELECT SelId, LotId, SUM(MovEnt) + SUM(MovPos) - SUM(MovSal) - "
            "SUM(MovNeg) AS Sdo FROM TblMovimiento WHERE SelId > 0 AND LotId > 0 GROUP BY SelId, LotId) AS s "
            "JOIN TblLotes AS l ON l.LotId = s.LotId WHERE l.LotAct = 1 AND s.Sdo - IFNULL((SELECT SUM(MvbBot) + "
            "SUM(MvbPos) - SUM(MvbSal) - SUM(MvbNeg) FROM TblMovimientoBot AS b WHERE b.SelId = s.SelId AND "
            "b.LotId = s.LotId), 0) > 5 GROUP BY s.SelId ORDER BY s.SelId");
        while (static_cast<int>(r.size()) < cuantas && q.Siguiente())
            r.push_back({static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1)), 1, q.Texto(2), 1});
        return r;
    }

    // The plan of every statement the routine ran (a fresh connection, so only its own).
    std::vector<Plan> Planes(const std::function<void(Conexion&)>& rutina) {
        LiberarConexion();
        rutina(Db());
        std::vector<Plan> r;
        for (const QString& sql : Db().TextosGuardados()) {
            if (!sql.trimmed().startsWith("SELECT", Qt::CaseInsensitive) && !sql.contains(" FROM ")) continue;
            sqlite3_stmt* st = nullptr;
            const QByteArray texto = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
            EXPECT_EQ(sqlite3_prepare_v2(Db().Nativo(), texto.constData(), -1, &st, nullptr), SQLITE_OK) << texto.constData();
            Plan p{sql, {}};
            while (st && sqlite3_step(st) == SQLITE_ROW)
                p.pasos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            sqlite3_finalize(st);
            r.push_back(p);
        }
        return r;
    }

    // The table a plan step's name stands for (an alias of the statement, or the table).
    static QString Tabla(const QString& sql, const QString& nombre) {
        if (nombre.startsWith("Tbl")) return nombre;
        const QRegularExpression re("\\b(Tbl\\w+)\\s+(?:AS\\s+)?" + QRegularExpression::escape(nombre) + "\\b",
                                    QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(sql);
        return m.hasMatch() ? m.captured(1) : nombre;
    }

    // What in a plan reads a growing table row by row: a scan (other than the first step of
    // an index walked in the order asked, "… ORDER BY id DESC LIMIT 1"), or an automatic
    // index. `cubrientes`: a scan through a covering index is a report's whole-ledger pass.
    static QStringList Recorridos(const Plan& p, bool cubrientes) {
        QStringList r;
        static const QRegularExpression scan("^SCAN (\\w+)(.*)$");
        for (const QString& paso : p.pasos) {
            const auto m = scan.match(paso.trimmed());
            if (paso.contains("AUTOMATIC") && TablasQueCrecen().contains(Tabla(p.sql, paso.section(' ', 1, 1))))
                r << paso;
            if (!m.hasMatch()) continue;
            const QString tabla = Tabla(p.sql, m.captured(1));
            if (!TablasQueCrecen().contains(tabla)) continue;
            const bool unPaso = p.sql.trimmed().endsWith("LIMIT 1") && !p.pasos.join(' ').contains("TEMP B-TREE") &&
                                m.captured(2).contains("INDEX");
            const bool pasada = cubrientes && m.captured(2).contains("COVERING INDEX");
            if (!unPaso && !pasada) r << paso;
        }
        return r;
    }

    void Revisar(const char* nombre, const std::function<void(Conexion&)>& rutina, bool cubrientes = false) {
        SCOPED_TRACE(nombre);
        const std::vector<Plan> planes = Planes(rutina);
        EXPECT_FALSE(planes.empty());
        for (const Plan& p : planes) {
            EXPECT_TRUE(Recorridos(p, cubrientes).isEmpty()) << p.Texto().toStdString();
            // A month's rows come through the date index, not through a programme's rows.
            if (p.sql.contains("MovFch >=") && p.sql.contains("PrgId")) {
                EXPECT_FALSE(p.pasos.join(' ').contains("IdxMovimientoPrg")) << p.Texto().toStdString();
            }
        }
    }
};

TEST_F(PlanesCaminos, LosGuardadosSoloBuscanEnIndices) {
    const std::vector<LineaMovimiento> lineas = LineasConSaldo(3);
    ASSERT_EQ(lineas.size(), 3u);
    Revisar("GuardarEntrada", [](Conexion& db) {
        Entrada e;
        e.proId = 1;
        e.repId = 1;
        e.documento = "F-1";
        e.finId = 1;
        e.fecha = QDate(2026, 12, 14);
        e.observacion = "con observación";
        for (int i = 0; i < 2; ++i)
            e.lineas.push_back({1 + i, QStringLiteral("PL-%1").arg(i), "SI", "NO", QDate(2028, 6, 30), 5, "1.5", i == 0, "1.5"});
        ASSERT_TRUE(GuardarEntrada(db, e).guardado);
    });
    Revisar("GuardarNegativo", [&](Conexion& db) {
        Negativo n;
        n.mvsId = 41;
        n.repId = 1;
        n.finId = 1;
        n.fecha = QDate(2026, 12, 14);
        n.lineas = lineas;
        ASSERT_TRUE(GuardarNegativo(db, n).guardado);
    });
    Revisar("GuardarReceta", [&](Conexion& db) {
        Receta r;
        r.clave = "UsoRrs";
        r.salRre = 1;
        r.documento = "R-1";
        r.pacId = 1;
        r.dsrId = 1;
        r.psrId = 1;
        r.fecha = r.atencion = r.alta = QDate(2026, 12, 14);
        for (const LineaMovimiento& l : lineas) r.lineas.push_back({l.selId, 1, 1, l.costo, l.lotId});
        ASSERT_TRUE(GuardarReceta(db, r).guardado.guardado);
    });
    Revisar("GuardarDistribucionVariable", [&](Conexion& db) {
        DistribucionVariable d;
        d.cabecera = {1, 0, 1, 1, QDate(2026, 12, 14)};
        d.lineas = lineas;
        ASSERT_TRUE(GuardarDistribucionVariable(db, d).guardado);
    });
}

TEST_F(PlanesCaminos, LosEditoresDeLineaSoloBuscanEnIndices) {
    Revisar("CargarSaldosLinea", [](Conexion& db) {
        CargarSaldosLinea(db, 3, 0);
        CargarSaldosLinea(db, 3, 1);
    });
    Revisar("LeerSuministroLinea", [](Conexion& db) {
        PreferenciaSaldoFuente = PreferenciaCosto = PreferenciaDisponibilidad = 1;
        LeerSuministroLinea(db, 3, 0, 2, 1, 0);
        LeerSuministroLinea(db, 4, 1, 1, 0, 0);
    });
    Revisar("LeerDisponibleDistribucion", [](Conexion& db) { LeerDisponibleDistribucion(db, 5); });
}

TEST_F(PlanesCaminos, LosReportesRecorrenElKardexSoloPorIndicesCubrientes) {
    Revisar("GenerarImm", [](Conexion& db) { GenerarImm(db, 12, 2026); }, true);
    Revisar("GenerarCpt", [](Conexion& db) { GenerarCpt(db, 3, 2026, "4.5", "1.5"); }, true);
}

} // namespace
} // namespace pluva::prueba
