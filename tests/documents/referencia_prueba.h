#pragma once
// Saved documents behind the figures of the reports, for the drill-down list and the two
// viewers: entries, adjustments and prescriptions/receipts of December 2026 (and a few of
// other months and years that must stay out), their providers, receiver, patients,
// services and diagnoses.
//
//   entry 1 "F-10" provider 1, obs 5: supply 1 ×10 (S) and ×20 (P SAFCI), supply 2 ×7, 02/12/2026
//   entry 2 "F-11" provider 2: supply 1 ×5 (S), 05/12/2026
//   entry 3 "F-12" provider 1: supply 1 ×99 (S), 20/11/2026
//   positive 1 "D-1" provider 2: supply 1 ×4 DONACION, 03/12/2026
//   negative 1 receiver 1: supply 1 ×3 VENCIMIENTO, 04/12/2026
//   R/R 10 AMB-15 "R-15" source 1, Ana: C01 ×1, supply 1 ×2 lot 3, registered 06/12/2026
//   R/R 11 AMB-16 "R-16" source 3, Juana: COLERA ×2, 10/12/2026
//   R/R 12 AMB-17 source 1, Ana: C01 ×3, 08/12/2025 (last year)
//   R/R 13 INT-18 source 2 SAFCI, Juana: P01 ×4, 11/12/2026
//   R/R 14 AMB-19 source 2 TB, Ana: TUBERCULOSIS PULMONAR ×1, 15/11/2026
#include "listas_prueba.h"

namespace pluva::prueba {

// On the lists' fixtures: ReferenciaBase<ListasDatos> or ReferenciaBase<ListasVentanas>.
template <class Base>
class ReferenciaBase : public Base {
protected:
    using B = Base;
    Conexion& Db() { return B::Db(); }
    void SetUp() override {
        B::SetUp();
        if (!Db().Escalar("SELECT 1 FROM TblMovimientos WHERE MvsId = 30").isValid()) B::Tipo(30, "RECETARIO", 3);
        Db().Insertar("TblProveedores", {{"ProId", 1}, {"ProNom", "FARMACORP"}, {"ProSts", 1}, {"ProAct", 1}});
        Db().Insertar("TblProveedores", {{"ProId", 2}, {"ProNom", "CEASS"}, {"ProSts", 1}, {"ProAct", 1}});
        Db().Insertar("TblReceptores", {{"RecId", 1}, {"RecNom", "HOSPITAL NORTE"}, {"RecSts", 1}, {"RecAct", 1}});
        Db().Insertar("TblObservaciones", {{"ObsId", 5}, {"ObsTxt", "DONACION UNICEF"}});
        Db().Insertar("TblPacientes", {{"PacId", 2}, {"PacAfi", "0"}, {"PacOtr", "H-2"}, {"PacNom", "JUANA"},
                                       {"PacApe", "QUISPE"}, {"PacApm", "MAMANI"}, {"PacSex", "F"}, {"PacIde", "0"},
                                       {"PacFch", QDate(1985, 5, 5)}, {"PacSts", 0}, {"PacAct", 1}});
        Transaccion t(Db());
        Db().Insertar("TblEntradas", {{"EntId", 1}, {"ProId", 1}, {"RepId", 1}, {"EntDoc", "F-10"}, {"ObsId", 5}});
        Linea(1, 1, 3, 10, QDate(2026, 12, 2), 10, 1, 0, 1);
        Linea(1, 1, 3, 20, QDate(2026, 12, 2), 10, 2, 3, 1);
        Linea(1, 2, 1, 7, QDate(2026, 12, 2), 10, 1, 0, 1);
        Db().Insertar("TblEntradas", {{"EntId", 2}, {"ProId", 2}, {"RepId", 2}, {"EntDoc", "F-11"}, {"ObsId", 0}});
        Linea(2, 1, 3, 5, QDate(2026, 12, 5), 10, 1, 0, 1);
        Db().Insertar("TblEntradas", {{"EntId", 3}, {"ProId", 1}, {"RepId", 1}, {"EntDoc", "F-12"}, {"ObsId", 0}});
        Linea(3, 1, 3, 99, QDate(2026, 11, 20), 10, 1, 0, 1);
        Db().Insertar("TblPositivos", {{"PosId", 1}, {"ProId", 2}, {"RepId", 1}, {"PosDoc", "D-1"}, {"ObsId", 0}});
        Linea(1, 1, 3, 4, QDate(2026, 12, 3), 21, 1, 0, 2);
        Db().Insertar("TblNegativos", {{"NegId", 1}, {"NegTip", 1}, {"RecId", 1}, {"RepId", 1}, {"ObsId", 0}});
        Linea(1, 1, 3, 3, QDate(2026, 12, 4), 40, 1, 0, 4);
        Salida(10, 15, 1, 1, 1, 0, 1, QDate(2026, 12, 6), QDate(2026, 12, 5));
        Db().Insertar("TblRelSalPre", {{"SalId", 10}, {"PreId", 11}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}});
        Linea(10, 1, 3, 2, QDate(2026, 12, 6), 30, 1, 0, 3);
        Salida(11, 16, 1, 1, 3, 0, 2, QDate(2026, 12, 10), QDate(2026, 12, 9));
        Db().Insertar("TblRelSalDia", {{"SalId", 11}, {"DiaId", 21}, {"RelNue", 0}, {"RelRep", 1}, {"RelNro", 2}});
        Salida(12, 17, 1, 1, 1, 0, 1, QDate(2025, 12, 8), QDate(2025, 12, 8));
        Db().Insertar("TblRelSalPre", {{"SalId", 12}, {"PreId", 11}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 3}});
        Salida(13, 18, 1, 2, 2, 3, 2, QDate(2026, 12, 11), QDate(2026, 12, 11));
        Db().Insertar("TblRelSalPre", {{"SalId", 13}, {"PreId", 13}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 4}});
        Salida(14, 19, 1, 1, 2, 4, 1, QDate(2026, 11, 15), QDate(2026, 11, 14));
        Db().Insertar("TblRelSalDia", {{"SalId", 14}, {"DiaId", 22}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}});
        t.Confirmar();
    }

    // One ledger line of a document: `columna` 1 entry, 2 positive, 3 output, 4 negative.
    void Linea(int docId, int selId, int lotId, int cantidad, QDate fecha, int mvsId, int finId, int prgId, int columna) {
        MovimientoPrueba m;
        m.movId = Db().Escalar("SELECT COALESCE(MAX(MovId), 0) + 1 FROM TblMovimiento").toInt();
        m.selId = selId;
        m.lotId = lotId;
        (columna == 1 ? m.ent : columna == 2 ? m.pos : columna == 3 ? m.sal : m.neg) = cantidad;
        m.fecha = fecha;
        m.finId = finId;
        m.prgId = prgId;
        m.mvsId = mvsId;
        m.docId = docId;
        m.costo = QStringLiteral("1.5");
        InsertarMovimiento(Db(), m);
    }
    // A prescription/receipt header (SalTip 1 store, 2 kit).
    void Salida(int salId, int nro, int salTip, int rre, int finId, int prgId, int pacId, QDate registro, QDate atencion) {
        Db().Insertar("TblSalidas", {{"SalId", salId}, {"SalRre", rre}, {"SalNro", nro}, {"SalTip", salTip},
                                     {"FinId", finId}, {"PrgId", prgId}, {"BqsId", 0}, {"PacId", pacId}, {"DsrId", 1},
                                     {"PsrId", 1}, {"RepId", 0}, {"SalAno", 36}, {"SalMes", 11}, {"SalDia", 4},
                                     {"SalDoc", QStringLiteral("R-%1").arg(nro)}, {"ObsId", 0}, {"SalFch", registro},
                                     {"SalAte", atencion}, {"SalAlt", registro}});
    }
};

} // namespace pluva::prueba
