// Timings of the stock reports of the saved periods on the synthetic facility (2,000
// supplies, 1,000,000 ledger rows over five years, their monthly reports and quarterly
// orders): the valued kardex of one supply over the whole open period, and the months of
// stock of every supply over 24 months, each beside bare SQL reading the same rows.
#include <benchmark/benchmark.h>

#include <QDate>
#include <array>
#include <cmath>
#include <unordered_map>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "instalacion.h"
#include "support/generador_documentos.h"
#include "upper_reports/kardex.h"
#include "upper_reports/meses_existencia.h"

namespace {

using namespace pluva;

// A copy of the facility with the document headers behind its ledger and the movement
// types in their classes (1 entries, 2 positive adjustments, 3 outputs, 4 negative ones).
struct Existencias {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    int anio = 0;

    Existencias() {
        db = banco::CopiarEstablecimiento(carpeta, "el kárdex y los meses de existencia");
        prueba::GenerarDocumentos(*db);
        db->Ejecutar(QStringLiteral("UPDATE TblMovimientos SET ClaNro = MvsId / 10 WHERE MvsId BETWEEN 10 AND 49"));
        anio = GestionActual;
    }
};

Existencias& Base() {
    static Existencias e;
    return e;
}

// The kardex as the window loads it: the month it opens on, the balance of today, the rows
// of January to December and the balance they lead to.
void BM_KardexCargar(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(29);
    int selId = 1;
    const Sentencia s0 = ConsultaKardex(LibroKardex::Almacen, 1, 1, 12, b.anio);
    banco::Sentencia filas(b.db->Nativo(), s0.sql.toUtf8().constData());
    banco::Sentencia mes(b.db->Nativo(), "SELECT MAX(a.MovFch) FROM TblMovimiento AS a WHERE a.SelId = ?1 "
                                         "AND a.MovFch >= ?2 AND a.MovFch < ?3");
    banco::Sentencia saldo(b.db->Nativo(), "SELECT COALESCE(SUM(a.MovEnt), 0) + COALESCE(SUM(a.MovPos), 0) - "
                                           "COALESCE(SUM(a.MovSal), 0) - COALESCE(SUM(a.MovNeg), 0) "
                                           "FROM TblMovimiento AS a WHERE a.SelId = ?1 AND +a.MovFch < ?2");
    banco::Sentencia actual(b.db->Nativo(), "SELECT COALESCE(SUM(a.MovEnt), 0) + COALESCE(SUM(a.MovPos), 0) - "
                                            "COALESCE(SUM(a.MovSal), 0) - COALESCE(SUM(a.MovNeg), 0) "
                                            "FROM TblMovimiento AS a WHERE a.SelId = ?1");
    const QByteArray desde = QDate(b.anio, 1, 1).toString(Qt::ISODate).toLatin1();
    const QByteArray hasta = QDate(b.anio + 1, 1, 1).toString(Qt::ISODate).toLatin1();
    banco::Par(
        estado, [&] { selId = std::uniform_int_distribution<int>(1, 2000)(azar); },
        [&] {
            Conexion& db = *b.db;
            benchmark::DoNotOptimize(SaldoActualKardex(db, LibroKardex::Almacen, selId));
            benchmark::DoNotOptimize(UbicarMesKardex(db, LibroKardex::Almacen, selId, b.anio));
            const Sentencia s = ConsultaKardex(LibroKardex::Almacen, selId, 1, 12, b.anio);
            qint64 n = 0;
            Consulta q = db.Consultar(s.sql, s.parametros);
            const int c = q.Columnas();
            while (q.Siguiente()) {
                for (int i = 0; i < c; ++i) benchmark::DoNotOptimize(q.Texto(i));
                ++n;
            }
            benchmark::DoNotOptimize(SaldoFinalKardex(db, LibroKardex::Almacen, selId, 12, b.anio));
            return n;
        },
        [&] {
            actual.Entero(1, selId);
            benchmark::DoNotOptimize(actual.Escalar());
            mes.Entero(1, selId).Texto(2, desde.constData()).Texto(3, hasta.constData());
            benchmark::DoNotOptimize(mes.Escalar());
            filas.Entero(1, selId).Texto(2, desde.constData()).Texto(3, hasta.constData());
            qint64 n = 0;
            while (filas.Paso()) {
                for (int i = 0; i < 17; ++i) benchmark::DoNotOptimize(filas.TextoColumna(i));
                ++n;
            }
            filas.Reiniciar();
            saldo.Entero(1, selId).Texto(2, hasta.constData());
            benchmark::DoNotOptimize(saldo.Escalar());
            return n;
        });
}

// "&Generar" of the months of stock: every supply, all sources, the general balance, 24
// months (the months of the open period from its monthly reports, the rest from the
// quarterly orders of the two periods before), the averages and the months of stock.
void BM_MedGenerar(benchmark::State& estado) {
    auto& b = Base();
    CriteriosMed c;
    c.fuente = 0;
    c.meses = 24;
    const int m = MesUltimoImm(*b.db, b.anio);
    const QDate ultimo = QDate(b.anio, 12, 14);
    const QByteArray hasta = ultimo.addDays(1).toString(Qt::ISODate).toLatin1();
    banco::Sentencia saldos(b.db->Nativo(),
                            "SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, COALESCE(SUM(a.MovEnt), 0) + "
                            "COALESCE(SUM(a.MovPos), 0) - COALESCE(SUM(a.MovSal), 0) - COALESCE(SUM(a.MovNeg), 0) "
                            "FROM TblMovimiento AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.SelId > 0 "
                            "AND b.SelAct = 1 AND a.MovFch < ?1 GROUP BY b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, "
                            "b.SelTip ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES");
    banco::Sentencia imm(b.db->Nativo(),
                         "SELECT b.IMMNro, c.SelId, c.IMMCMS + c.IMMCMP + c.IMMCMV FROM TblGestion AS a, TblIMMs AS b, "
                         "TblIMM AS c WHERE a.GesId = b.GesId AND b.IMMId = c.IMMId AND a.GesNro = ?1 "
                         "AND b.IMMNro BETWEEN 1 AND ?2 ORDER BY b.IMMId");
    banco::Sentencia cpt(b.db->Nativo(),
                         "SELECT a.GesNro, b.CPTNro, c.SelId, c.CPTCS1 + c.CPTCP1 + c.CPTCV1, c.CPTCS2 + c.CPTCP2 + "
                         "c.CPTCV2, c.CPTCS3 + c.CPTCP3 + c.CPTCV3 FROM TblGestion AS a, TblCPTs AS b, TblCPT AS c "
                         "WHERE a.GesId = b.GesId AND b.CPTId = c.CPTId AND a.GesNro IN (?1, ?2) ORDER BY b.CPTId");
    banco::Par(
        estado, [] {},
        [&] { return static_cast<qint64>(CalcularMesesExistencia(*b.db, c, b.anio, m, ultimo).size()); },
        [&] {
            std::unordered_map<qint64, std::array<double, 25>> filas;
            saldos.Texto(1, hasta.constData());
            while (saldos.Paso()) {
                for (int i = 1; i <= 4; ++i) benchmark::DoNotOptimize(saldos.TextoColumna(i));
                filas[saldos.Columna(0)][24] = saldos.Real(5);
            }
            saldos.Reiniciar();
            imm.Entero(1, b.anio).Entero(2, m);
            while (imm.Paso()) {
                auto f = filas.find(imm.Columna(1));
                if (f != filas.end()) f->second[static_cast<size_t>(23 - (m - imm.Columna(0)))] = imm.Real(2);
            }
            imm.Reiniciar();
            cpt.Entero(1, b.anio - 1).Entero(2, b.anio - 2);
            while (cpt.Paso()) {
                auto f = filas.find(cpt.Columna(2));
                if (f == filas.end()) continue;
                for (int k = 0; k < 3; ++k) benchmark::DoNotOptimize(f->second[static_cast<size_t>(k)] = cpt.Real(3 + k));
            }
            cpt.Reiniciar();
            qint64 n = 0;
            for (auto& [id, v] : filas) {
                double suma = 0;
                int cuenta = 0;
                for (int k = 0; k < 24; ++k)
                    if (v[static_cast<size_t>(k)] > 0) {
                        suma += v[static_cast<size_t>(k)];
                        ++cuenta;
                    }
                benchmark::DoNotOptimize(cuenta ? v[24] / std::round(suma / cuenta) : 0);
                ++n;
            }
            return n;
        });
}

} // namespace

PLUVA_PAR(BM_KardexCargar);
PLUVA_PAR_MS(BM_MedGenerar);
