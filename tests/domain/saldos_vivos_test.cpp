// The balances kept per connection against the plain SQL sums of the ledger, through what
// can change a ledger under them: rows the connection inserts, deletes and changes, a
// save rolled back, another connection's commit, values that are not integers, nulls, a
// sum out of range, and a connection that cannot hold temporary objects.
#include <QFile>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/rutas.h"
#include "domain/lotes.h"
#include "domain/saldos.h"
#include "domain/saldos_botiquin.h"
#include "domain/saldos_vivos.h"
#include "dominio_prueba.h"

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

TEST_F(SaldosVivos, UnaConexionDeSoloLecturaLeeElKardex) {
    LiberarConexion();
    Conexion lectura(RutaPrograma(ArchivoBaseDatos), Conexion::Modo::SoloLectura);
    lectura.Ejecutar("PRAGMA query_only = 1");
    EXPECT_EQ(ObtenerSaldoSuministro(lectura, 1), 35);
    EXPECT_EQ(ObtenerSaldoLote(lectura, 2, 3), 25);
    EXPECT_EQ(ObtenerSaldoSuministro(lectura, 1), 35);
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

} // namespace
} // namespace pluva::prueba
