#pragma once
// Fixture of the kit tests: the stock documents' facility (period 2026 open, November's
// monthly report saved, the clock on 14/12/2026, stage 4) with store stock of supply 2 in
// two lots (60 in L1 at cost 2, 40 in L2 at 3.5) and of supply 1 (10 in L3 at 1), an
// expired lot LV of supply 2 (5), two kits (1 EMERGENCIAS holds 8 of supply 2 from L1,
// 2 PEDIATRIA holds nothing), a representative, and the kit windows registered.
#include "dispensing/registro_distribucion.h"
#include "support/comprobantes_prueba.h"

namespace pluva::prueba {

template <class Base>
class DistribucionBase : public ComprobantesBase<Base> {
protected:
    using B = ComprobantesBase<Base>;
    Conexion& Db() { return B::Db(); }
    void SetUp() override {
        B::SetUp();
        GestionActual = 2026;
        ConfiguracionEstablecimiento[4] = 0;
        B::Etapa(4);
        InsertarLote(Db(), 1, "L1", QDate(2027, 3, 31), "2");
        InsertarLote(Db(), 2, "L2", QDate(2027, 8, 31), "3.5");
        InsertarLote(Db(), 3, "L3", QDate(2028, 1, 31), "1");
        InsertarLote(Db(), 4, "LV", QDate(2026, 11, 30), "2");
        B::Mov(2, 1, 60);
        B::Mov(2, 2, 40);
        B::Mov(1, 3, 10);
        B::Mov(2, 4, 5);
        Db().Insertar("TblBotiquines", {{"BqsId", 1}, {"BqsNom", "EMERGENCIAS"}, {"BqsAct", 1}});
        Db().Insertar("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "PEDIATRIA"}, {"BqsAct", 1}});
        B::MovBot(2, 1, 1, 8);
        Db().Insertar("TblRepresentantes", {{"RepId", 1}, {"RepNom", "JUAN"}, {"RepApe", "CRUZ"}, {"RepApm", "PAZ"},
                                            {"RepIde", "999"}, {"RepSts", 1}, {"RepAct", 1}});
        RegistrarVentanasDistribucion();
    }
    void TearDown() override {
        ConfiguracionEstablecimiento[4] = 0;
        B::TearDown();
    }
    // A kit-ledger row of a given date (entry into the kit with `bot`, out with `sal`).
    void MovBotFecha(int selId, int bqsId, int lotId, int bot, int sal, QDate fecha) {
        MovimientoBotiquinPrueba m;
        m.mvbId = Db().Escalar("SELECT COALESCE(MAX(MvbId), 0) + 1 FROM TblMovimientoBot").toInt();
        m.selId = selId;
        m.bqsId = bqsId;
        m.lotId = lotId;
        m.bot = bot;
        m.sal = sal;
        m.fecha = fecha;
        InsertarMovimientoBotiquin(Db(), m);
    }
    // The kit's balance of a supply, straight from the ledger.
    int SaldoKit(int bqsId, int selId) {
        return Db()
            .Escalar("SELECT COALESCE(SUM(MvbBot + MvbPos - MvbSal - MvbNeg), 0) FROM TblMovimientoBot "
                     "WHERE BqsId = ? AND SelId = ?",
                     {bqsId, selId})
            .toInt();
    }
    int Contar(const char* tabla) { return Db().Escalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)).toInt(); }
};

using DistribucionPrueba = DistribucionBase<BasePrueba>;
using VentanasDistribucion = DistribucionBase<VentanaPrueba>;

} // namespace pluva::prueba
