#pragma once
// Positive-adjustment vouchers (TblPositivos): stock that enters other than by an entry,
// for a positive-adjustment movement type (class 2 above 20). PosId 1 is the initial
// inventory's reserved document, never drawn here.
#include <QDate>
#include <QString>
#include <vector>

#include "storage/comprobantes.h"

namespace pluva {

class Conexion;

struct Positivo {
    int id = 0;             // PosId reserved when the voucher was started (0: drawn at save)
    int mvsId = 0;          // the adjustment type
    int proId = 0;          // 0: "Sin Proveedor"
    int repId = 0;
    QString documento;
    int finId = 0;
    int prgId = 0;
    QDate fecha;
    QString observacion;
    std::vector<LineaIngreso> lineas;
};

// Highest PosId + 1, never below 2.
int GenerarIdPositivo(Conexion& db);

// Saves the voucher in one transaction (re-checks, observation, header, ledger rows of the
// chosen type with MovPos and PosId, lots, SelCos of the valorizing lines, stage 3 → 4 or
// 9 → 10, stamp). A refusal is told to the user and writes nothing.
ResultadoGuardado GuardarPositivo(Conexion& db, const Positivo& positivo);

// A positive adjustment only gives a first valorized cost: it valorizes when the stored
// SelCos is 0 and the unit cost is above it.
bool ValorizaPositivo(double costoGuardado, double costoUnitario);

// The provider row 0 stands for "no provider": when it is not "Sin Proveedor" it is
// written back ("0" texts, status 1, active 1; created when missing) and the facility's
// last use stamped, in one transaction. True when something was written.
bool RestablecerSinProveedor(Conexion& db);

} // namespace pluva
