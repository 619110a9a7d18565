#pragma once
// Fixture of the domain tests: a new facility database with the period 2026 open and a
// few builders of ledger rows.
#include "core/basedatos.h"
#include "support/base_prueba.h"
#include "support/generador.h"

namespace pluva::prueba {

class DominioPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        InsertarGestion(Db(), 1, 2025, 0);
        InsertarGestion(Db(), 2, 2026, 1);
    }
    // A ledger row; ids follow one another.
    void Mov(int selId, int lotId, int ent, int pos, int sal, int neg, const QDate& fecha = QDate(2026, 3, 10),
             int finId = 1, int prgId = 0) {
        MovimientoPrueba m;
        m.movId = ++ultimoMov;
        m.selId = selId;
        m.lotId = lotId;
        m.ent = ent;
        m.pos = pos;
        m.sal = sal;
        m.neg = neg;
        m.fecha = fecha;
        m.finId = finId;
        m.prgId = prgId;
        InsertarMovimiento(Db(), m);
    }
    int ultimoMov = 0;
};

} // namespace pluva::prueba
