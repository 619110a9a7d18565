// The balances kept per connection against the plain SQL sums of the ledger, through what
// can change a ledger under them: rows the connection inserts, deletes and changes, a
// save rolled back, another connection's commit, values that are not integers, nulls, a
// sum out of range, and a connection that cannot hold temporary objects.
#include <QFile>
#include <QScopeGuard>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/rutas.h"
#include "domain/comprobantes.h"
#include "domain/lotes.h"
#include "domain/movimientos.h"
#include "domain/saldos.h"
#include "domain/saldos_botiquin.h"
#include "domain/saldos_vivos.h"
#include "dominio_prueba.h"
#include "support/archivos_prueba.h"

namespace pluva::prueba {
namespace {

#define SUMA "COALESCE(SUM(MovEnt),0) + COALESCE(SUM(MovPos),0) - COALESCE(SUM(MovSal),0) - COALESCE(SUM(MovNeg),0)"

class SaldosVivos : public DominioPrueba {
protected:
    void SetUp() override {
        DominioPrueba::SetUp();
        for (int s = 1; s <= 3; ++s) InsertarSuministro(Db(), s, 1, QStringLiteral("S%1").arg(s));
        for (int l = 1; l <= 6; ++l) InsertarLote(Db(), l, QStringLiteral("L%1").arg(l), QDate(2027, 1, 31), "1");
        Mov(1, 1, 40, 0, 0, 0);
        Mov(1, 2, 0, 7, 0, 0);
        Mov(1, 1, 0, 0, 12, 0);
        Mov(2, 3, 25, 0, 0, 0);
        Mov(2, 4, 0, 0, 0, 3);
    }

    // Every supply's and lot's balance, read twice (the second from what was kept), against SQL.
    void Comparar(const char* caso) {
        SCOPED_TRACE(caso);
        for (int pasada = 0; pasada < 2; ++pasada)
            for (int s = 1; s <= 3; ++s) {
                EXPECT_EQ(ObtenerSaldoSuministro(Db(), s),
                          static_cast<int>(Db().Escalar("SELECT " SUMA " FROM TblMovimiento WHERE SelId = ?", {s}).toLongLong()))
                    << "suministro " << s;
                for (int l = 1; l <= 6; ++l)
                    EXPECT_EQ(ObtenerSaldoLote(Db(), s, l),
                              static_cast<int>(Db().Escalar("SELECT " SUMA " FROM TblMovimiento WHERE SelId = ? AND LotId = ?",
                                                            {s, l})
                                                   .toLongLong()))
                        << "suministro " << s << " lote " << l;
            }
    }
};

TEST_F(SaldosVivos, SiguenLasFilasQueLaConexionEscribe) {
    Comparar("al empezar");
    EXPECT_EQ(SaldoVivoSuministro(Db(), 1), 35);
    Mov(1, 2, 5, 0, 0, 0);
    Mov(3, 5, 9, 0, 0, 0);  // a supply first read as empty
    Comparar("filas nuevas");
    Db().Ejecutar("DELETE FROM TblMovimiento WHERE SelId = 1 AND MovSal = 12");
    Comparar("una fila borrada");
    Db().Ejecutar("UPDATE TblMovimiento SET SelId = 3, LotId = 6 WHERE SelId = 2 AND MovNeg = 3");
    Db().Ejecutar("UPDATE TblMovimiento SET MovEnt = 30 WHERE SelId = 2 AND MovEnt = 25");
    Comparar("filas cambiadas de suministro, lote y cantidad");
    {
        Transaccion t(Db());
        Mov(1, 1, 100, 0, 0, 0);
        EXPECT_EQ(ObtenerSaldoLote(Db(), 1, 1), 140);
        // Not confirmed: the save is rolled back, the kept balances with it.
    }
    Comparar("un guardado deshecho");
}

TEST_F(SaldosVivos, OtraConexionQueConfirmaLosVuelveALeer) {
    Comparar("al empezar");
    {
        Conexion otra(RutaPrograma(ArchivoBaseDatos));
        otra.Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg) "
                      "VALUES (500, 1, 1, 0, 0, 6, 0), (501, 2, 3, 0, 0, 0, 2)");
    }
    Comparar("filas de otra conexión");
    EXPECT_EQ(ObtenerSaldoSuministro(Db(), 1), 29);
}

TEST_F(SaldosVivos, ValoresQueSoloLeeLaSumaYFueraDeRango) {
    Comparar("al empezar");
    Db().Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg) "
                  "VALUES (600, 1, 1, 2.5, 0, 0, 0), (601, 2, 3, NULL, NULL, 4, NULL)");
    EXPECT_FALSE(SaldoVivoSuministro(Db(), 1).has_value());
    Comparar("un real y nulos");
    Db().Ejecutar("DELETE FROM TblMovimiento WHERE MovId = 600");
    Comparar("sin el real");
    const qint64 grande = Q_INT64_C(4611686018427387904);  // 2^62
    Db().Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg) "
                  "VALUES (700, 3, 5, ?1, 0, 0, 0)", {grande});
    ObtenerSaldoSuministro(Db(), 3);
    Db().Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg) "
                  "VALUES (701, 3, 5, ?1, 0, 0, 0)", {grande});
    EXPECT_FALSE(SaldoVivoSuministro(Db(), 3).has_value());
    EXPECT_THROW(ObtenerSaldoSuministro(Db(), 3), ErrorBaseDatos);
    EXPECT_THROW(Db().Escalar("SELECT " SUMA " FROM TblMovimiento WHERE SelId = 3"), ErrorBaseDatos);
}

// A connection only for reading (a closed period's archive, a reports-only session) reads
// every balance from the ledger and keeps nothing: no temporary table, no refusal, the file
// as it was; whether or not it could hold temporary objects.
TEST_F(SaldosVivos, UnaConexionDeSoloLecturaLeeElKardexSinEscribir) {
    Db().Ejecutar("INSERT INTO TblMovimientoBot (MvbId, SelId, BqsId, LotId, MvbBot, MvbPos, MvbSal, MvbNeg) "
                  "VALUES (1, 1, 1, 1, 10, 0, 0, 0), (2, 1, 2, 1, 6, 0, 1, 0), (3, 2, 1, 3, 8, 0, 0, 2)");
    LiberarConexion();
    const QString archivo = RutaPrograma(ArchivoBaseDatos);
    const QByteArray antes = HuellaArchivo(archivo);
    for (const bool consultaSola : {false, true}) {
        SCOPED_TRACE(consultaSola ? "query_only" : "solo lectura");
        Conexion lectura(archivo, Conexion::Modo::SoloLectura);
        if (consultaSola) lectura.Ejecutar("PRAGMA query_only = 1");
        for (int pasada = 0; pasada < 2; ++pasada) {
            EXPECT_EQ(ObtenerSaldoSuministro(lectura, 1), 35);
            EXPECT_EQ(ObtenerSaldoLote(lectura, 2, 3), 25);
            EXPECT_EQ(ObtenerSaldoBotiquines(lectura, 1), 15);
            EXPECT_EQ(ObtenerSaldoBotiquinesLote(lectura, 2, 3), 6);
        }
        EXPECT_EQ(lectura.Escalar("SELECT count(*) FROM temp.sqlite_master").toInt(), 0);
    }
    EXPECT_EQ(HuellaArchivo(archivo), antes);
}

TEST_F(SaldosVivos, ElKardexDeBotiquinesDeTodosLosBotiquines) {
    auto mvb = [&](int id, int sel, int bqs, int lot, const QVariant& bot, const QVariant& sal) {
        Db().Ejecutar("INSERT INTO TblMovimientoBot (MvbId, SelId, BqsId, LotId, MvbBot, MvbPos, MvbSal, MvbNeg) "
                      "VALUES (?, ?, ?, ?, ?, 0, ?, 0)", {id, sel, bqs, lot, bot, sal});
    };
    auto comparar = [&](const char* caso) {
        SCOPED_TRACE(caso);
        for (int pasada = 0; pasada < 2; ++pasada)
            for (int s = 1; s <= 3; ++s) {
                EXPECT_EQ(ObtenerSaldoBotiquines(Db(), s),
                          static_cast<int>(Db().Escalar("SELECT COALESCE(SUM(MvbBot),0) + COALESCE(SUM(MvbPos),0) - "
                                                        "COALESCE(SUM(MvbSal),0) - COALESCE(SUM(MvbNeg),0) FROM TblMovimientoBot "
                                                        "WHERE SelId = ?", {s}).toLongLong())) << s;
                for (int l = 1; l <= 4; ++l)
                    EXPECT_EQ(ObtenerSaldoBotiquinesLote(Db(), s, l),
                              static_cast<int>(Db().Escalar("SELECT COALESCE(SUM(MvbBot),0) + COALESCE(SUM(MvbPos),0) - "
                                                            "COALESCE(SUM(MvbSal),0) - COALESCE(SUM(MvbNeg),0) FROM "
                                                            "TblMovimientoBot WHERE SelId = ? AND LotId = ?", {s, l})
                                                   .toLongLong())) << s << "/" << l;
            }
    };
    mvb(1, 1, 1, 1, 10, 0);
    mvb(2, 1, 2, 1, 6, 0);
    mvb(3, 2, 1, 3, 8, 2);
    comparar("al empezar");
    mvb(4, 1, 2, 2, 0, 3);
    mvb(5, 3, 1, 4, QVariant(), 1);
    comparar("filas nuevas, nulos");
    Db().Ejecutar("DELETE FROM TblMovimientoBot WHERE MvbId = 1");
    Db().Ejecutar("UPDATE TblMovimientoBot SET LotId = 2 WHERE MvbId = 2");
    comparar("borrada y cambiada");
    {
        Conexion otra(RutaPrograma(ArchivoBaseDatos));
        otra.Ejecutar("INSERT INTO TblMovimientoBot (MvbId, SelId, BqsId, LotId, MvbBot, MvbPos, MvbSal, MvbNeg) "
                      "VALUES (9, 1, 3, 2, 5, 0, 0, 0)");
    }
    comparar("otra conexión");
    mvb(6, 2, 1, 3, 1.5, 0);
    comparar("un real");
}

TEST_F(SaldosVivos, DentroDeUnGuardadoSiguenSusFilasSusNivelesYElEsquema) {
    Comparar("al empezar");
    {
        Transaccion t(Db());
        EXPECT_EQ(ObtenerSaldoSuministro(Db(), 1), 35);
        Mov(1, 1, 0, 0, 5, 0);
        EXPECT_EQ(ObtenerSaldoSuministro(Db(), 1), 30);
        {
            // An inner level rolled back takes its rows' effect on the kept balances with it.
            Transaccion nivel(Db());
            Mov(1, 1, 0, 0, 0, 4);
            Db().Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg) "
                          "VALUES (950, 2, 3, 1.5, 0, 0, 0)");
            EXPECT_EQ(ObtenerSaldoLote(Db(), 1, 1), 19);
        }
        EXPECT_EQ(ObtenerSaldoLote(Db(), 1, 1), 23);
        Comparar("tras un nivel deshecho");
        // The ledger's table rebuilt inside the transaction (its triggers go with it): what
        // was kept is dropped and read again, and rows written after it still count.
        Db().EjecutarScript("CREATE TABLE Copia AS SELECT * FROM TblMovimiento; DROP TABLE TblMovimiento; "
                            "ALTER TABLE Copia RENAME TO TblMovimiento;");
        Comparar("la tabla rehecha");
        Mov(1, 2, 9, 0, 0, 0);
        Mov(3, 5, 4, 0, 0, 0);
        Comparar("filas tras rehacerla");
        t.Confirmar();
    }
    Comparar("confirmado");
    {
        // Another connection's commit between two saves is seen by the next one.
        Conexion otra(RutaPrograma(ArchivoBaseDatos));
        otra.Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg) "
                      "VALUES (900, 1, 1, 0, 0, 2, 0)");
    }
    Transaccion t(Db());
    Comparar("otra conexión entre dos guardados");
}

TEST_F(SaldosVivos, ElRechequeoDeLotesUsaElSaldoDelKardex) {
    EXPECT_FALSE(VerificarSaldosLotes(Db(), {{1, 1, 28}}).has_value());
    EXPECT_TRUE(VerificarSaldosLotes(Db(), {{1, 1, 20}, {1, 1, 9}}).has_value());  // together more than the lot
    {
        Conexion otra(RutaPrograma(ArchivoBaseDatos));
        otra.Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg) "
                      "VALUES (800, 1, 1, 0, 0, 1, 0)");
    }
    EXPECT_TRUE(VerificarSaldosLotes(Db(), {{1, 1, 28}}).has_value());  // another copy took one meanwhile
    EXPECT_TRUE(VerificarSaldosLotes(Db(), {{1, 6, 1}}).has_value());   // no ledger row of the supply in it
}

// The line editor takes the supply's balance from its per-lot sums in one pass: it must stay
// the ledger's whatever the lots' table says of those lots (unknown, inactive, twice) and
// whatever the rows hold, and its lots stay the active ones with their own sums.
TEST_F(SaldosVivos, ElEditorDeLineasSumaElSuministroComoElKardex) {
    auto fila = [&](int id, const QVariant& lot, const QVariant& ent, const QVariant& sal) {
        Db().Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg) "
                      "VALUES (?, 3, ?, ?, 0, ?, 0)", {id, lot, ent, sal});
    };
    auto comparar = [&](const char* caso) {
        SCOPED_TRACE(caso);
        const SaldosLinea linea = CargarSaldosLinea(Db(), 3, 0);
        EXPECT_EQ(linea.saldo,
                  static_cast<int>(Db().Escalar("SELECT " SUMA " FROM TblMovimiento WHERE SelId = 3").toLongLong()));
        QStringList esperados, leidos;
        Consulta q = Db().Consultar("SELECT l.LotId, " SUMA " FROM TblMovimiento AS a JOIN TblLotes AS l ON l.LotId = a.LotId "
                                    "WHERE a.SelId = 3 AND l.LotAct = 1 GROUP BY l.rowid ORDER BY l.LotId");
        while (q.Siguiente()) esperados << QStringLiteral("%1:%2").arg(q.Entero(0)).arg(q.Entero(1));
        std::vector<LoteLinea> lotes = linea.lotes;
        std::sort(lotes.begin(), lotes.end(), [](const LoteLinea& a, const LoteLinea& b) { return a.lotId < b.lotId; });
        for (const LoteLinea& l : lotes) leidos << QStringLiteral("%1:%2").arg(l.lotId).arg(l.saldo);
        EXPECT_EQ(leidos, esperados);
    };
    fila(1000, 5, 30, 4);
    fila(1001, 6, 12, 0);
    comparar("dos lotes");
    fila(1002, QVariant(), 7, 0);
    fila(1003, 77, 0, 3);
    comparar("filas sin lote y de un lote que no está en la tabla de lotes");
    Db().Ejecutar("UPDATE TblLotes SET LotAct = 0 WHERE LotId = 6");
    comparar("un lote inactivo");
    InsertarLote(Db(), 5, QStringLiteral("L5b"), QDate(2027, 6, 30), "2");
    comparar("un lote dos veces en la tabla de lotes");
    fila(1004, 5, QVariant(), 2);
    fila(1005, QStringLiteral("x"), 1, 0);
    comparar("nulos y un lote que no es un número");
    fila(1006, 6, 2.5, 0);
    comparar("un real");
    const qint64 grande = Q_INT64_C(4611686018427387904);  // 2^62: each lot fits, their total does not
    Db().Ejecutar("DELETE FROM TblMovimiento WHERE MovId IN (1005, 1006)");
    fila(1007, 5, grande, 0);
    fila(1008, 6, grande, 0);
    EXPECT_THROW(CargarSaldosLinea(Db(), 3, 0), ErrorBaseDatos);
    EXPECT_THROW(Db().Escalar("SELECT " SUMA " FROM TblMovimiento WHERE SelId = 3"), ErrorBaseDatos);
}

// A save's rows carry the supply's balance after each of them. Inside the save the balance is
// read at a supply's first line and followed from row to row: it must stay what the ledger
// says before each row, with the supply again further down, in both ledgers, out of a
// transaction, and where the ledger holds a value the kept balances do not follow.
TEST_F(SaldosVivos, LasFilasDeUnGuardadoLlevanElSaldoDelKardex) {
    Db().Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg) "
                  "VALUES (60, 3, 5, 2.5, 0, 0, 0)");
    const std::vector<LineaMovimiento> lineas = {{1, 1, 5, "1"}, {2, 3, 3, "1"}, {1, 2, 7, "1"}, {3, 5, 4, "1"},
                                                 {1, 1, 2, "1"}, {3, 6, 1, "1"}, {2, 3, 1, "1"}};
    // Each new row's balance: the ledger's balance before it (as the program reads a balance,
    // a real rounded) moved by the row.
    auto revisar = [&](const char* caso, const char* tabla, const char* id, const char* sdo, const char* suma,
                       const char* movido, int desde) {
        SCOPED_TRACE(caso);
        Consulta q = Db().Consultar(QStringLiteral("SELECT a.%2, a.SelId, a.%3, (SELECT %4 FROM %1 AS b WHERE b.SelId = a.SelId "
                                                   "AND b.%2 < a.%2), %5 FROM %1 AS a WHERE a.%2 > ? ORDER BY a.%2")
                                        .arg(QLatin1String(tabla), QLatin1String(id), QLatin1String(sdo), QLatin1String(suma),
                                             QLatin1String(movido)),
                                    {desde});
        int filas = 0;
        while (q.Siguiente()) {
            ++filas;
            EXPECT_EQ(q.Entero(2), q.Valor(3).toLongLong() + q.Entero(4)) << id << " " << q.Entero(0) << " suministro " << q.Entero(1);
        }
        EXPECT_EQ(filas, static_cast<int>(lineas.size()));
    };
    const char* suma = "COALESCE(SUM(b.MovEnt),0) + COALESCE(SUM(b.MovPos),0) - COALESCE(SUM(b.MovSal),0) - COALESCE(SUM(b.MovNeg),0)";
    const char* sumaB = "COALESCE(SUM(b.MvbBot),0) + COALESCE(SUM(b.MvbPos),0) - COALESCE(SUM(b.MvbSal),0) - COALESCE(SUM(b.MvbNeg),0)";
    const char* movido = "a.MovEnt + a.MovPos - a.MovSal - a.MovNeg";
    const char* movidoB = "a.MvbBot + a.MvbPos - a.MvbSal - a.MvbNeg";
    Comparar("al empezar");
    {
        Transaccion t(Db());
        FilaMovimiento base;
        base.mvsId = 1;
        base.fecha = QDate(2026, 3, 11);
        InsertarLineasMovimiento(Db(), base, &FilaMovimiento::entrada, lineas);
        revisar("entradas", "TblMovimiento", "MovId", "MovSdo", suma, movido, 60);
        const int ultimo = static_cast<int>(Db().Escalar("SELECT MAX(MovId) FROM TblMovimiento").toLongLong());
        InsertarLineasMovimiento(Db(), base, &FilaMovimiento::salida, lineas);
        revisar("salidas", "TblMovimiento", "MovId", "MovSdo", suma, movido, ultimo);
        FilaMovimientoBotiquin kit;
        kit.mvsId = 11;
        kit.bqsId = 1;
        InsertarLineasMovimientoBotiquin(Db(), kit, &FilaMovimientoBotiquin::botiquin, lineas);
        revisar("botiquines", "TblMovimientoBot", "MvbId", "MvbSdo", sumaB, movidoB, 0);
        t.Confirmar();
    }
    Comparar("confirmado");
    FilaMovimiento base;
    base.mvsId = 3;
    const int ultimo = static_cast<int>(Db().Escalar("SELECT MAX(MovId) FROM TblMovimiento").toLongLong());
    InsertarLineasMovimiento(Db(), base, &FilaMovimiento::negativo, lineas);
    revisar("fuera de una transacción", "TblMovimiento", "MovId", "MovSdo", suma, movido, ultimo);
}

// What the database layer sent to the log while a test ran.
QStringList registro;
void Registrar(QtMsgType, const QMessageLogContext&, const QString& texto) { registro << texto; }

// What a connection kept goes with it: a connection opened on the file after it was closed
// (SQLite's handle most often at the same address: it is opened again until it is) saves its
// first document as the first one ever, with the ledger's balances, in both ledgers, and
// nothing fails on the way (not even a read of what the closed one kept, caught and logged).
TEST_F(SaldosVivos, UnaConexionReabiertaNoHeredaLoQueGuardoLaCerrada) {
    registro.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(Registrar);
    const auto restaurar = qScopeGuard([anterior] { qInstallMessageHandler(anterior); });
    const std::vector<LineaMovimiento> lineas = {{1, 1, 5, "1"}, {2, 3, 2, "1"}, {1, 2, 1, "1"}};
    const auto guardar = [&](int mvsId) {
        Transaccion t(Db());
        FilaMovimiento base;
        base.mvsId = mvsId;
        base.fecha = QDate(2026, 3, 11);
        InsertarLineasMovimiento(Db(), base, &FilaMovimiento::entrada, lineas);
        FilaMovimientoBotiquin kit;
        kit.mvsId = mvsId;
        kit.bqsId = 1;
        InsertarLineasMovimientoBotiquin(Db(), kit, &FilaMovimientoBotiquin::botiquin, lineas);
        t.Confirmar();
    };
    const qint64 desde = Db().Escalar("SELECT MAX(MovId) FROM TblMovimiento").toLongLong();
    for (const bool cerrar : {false, true}) {
        SCOPED_TRACE(cerrar ? "la conexión cerrada y abierta de nuevo" : "la misma conexión");
        guardar(1);
        Comparar("guardado");
        const void* anterior = Db().Nativo();
        if (cerrar) {
            LiberarConexion();
            for (int intento = 0; intento < 20 && Db().Nativo() != anterior; ++intento) LiberarConexion();
        }
        EXPECT_NO_THROW(guardar(2));
        Comparar("otro guardado");
        // Each row of the saves carries the ledger's balance after it.
        EXPECT_EQ(Db().Escalar("SELECT count(*) FROM TblMovimiento AS a WHERE a.MovId > ?1 AND a.MovSdo <> (SELECT " SUMA
                               " FROM TblMovimiento AS b WHERE b.SelId = a.SelId AND b.MovId <= a.MovId)",
                               {desde})
                      .toInt(),
                  0);
        EXPECT_EQ(Db().Escalar("SELECT count(*) FROM TblMovimientoBot AS a WHERE a.MvbSdo <> (SELECT COALESCE(SUM(b.MvbBot),0) + "
                               "COALESCE(SUM(b.MvbPos),0) - COALESCE(SUM(b.MvbSal),0) - COALESCE(SUM(b.MvbNeg),0) FROM "
                               "TblMovimientoBot AS b WHERE b.SelId = a.SelId AND b.MvbId <= a.MvbId)")
                      .toInt(),
                  0);
    }
    EXPECT_EQ(Db().Escalar("SELECT count(*) FROM TblMovimientoBot").toInt(), 12);
    EXPECT_TRUE(registro.isEmpty()) << registro.join(QLatin1Char('\n')).toStdString();
}

// Code that declares the schema fixed reads it once; once its scope is closed, a table
// rebuilt on the connection is seen again by the next scope.
TEST_F(SaldosVivos, UnEsquemaFijoSoloDuraSuAmbito) {
    {
        const EsquemaFijo fijo(Db());
        const EsquemaFijo anidado(Db());
        Comparar("dentro");
    }
    Db().EjecutarScript("CREATE TABLE Copia AS SELECT * FROM TblMovimiento; DROP TABLE TblMovimiento; "
                        "ALTER TABLE Copia RENAME TO TblMovimiento;");
    Mov(1, 1, 6, 0, 0, 0);
    {
        const EsquemaFijo fijo(Db());
        Comparar("la tabla rehecha entre dos ámbitos");
        Mov(1, 2, 3, 0, 0, 0);
        Comparar("una fila escrita dentro");
    }
}

} // namespace
} // namespace pluva::prueba
