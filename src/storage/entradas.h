#pragma once
// Entry vouchers (TblEntradas): stock received from a provider, one ledger row of type 10
// per line, its lot found or created, the valorized costs the lines raise.
#include <QDate>
#include <QString>
#include <vector>

#include "storage/comprobantes.h"

namespace pluva {

class Conexion;

inline constexpr int MovimientoEntrada = 10;

struct Entrada {
    int id = 0;             // EntId reserved when the voucher was started (0: drawn at save)
    int proId = 0;
    int repId = 0;
    QString documento;      // invoice / document number
    int finId = 0;
    int prgId = 0;
    QDate fecha;
    QString observacion;
    std::vector<LineaIngreso> lineas;
};

// Highest EntId + 1 (1 for an empty table).
int GenerarIdEntrada(Conexion& db);

// Saves the voucher in one transaction: the date rules and the reserved id re-checked
// (refusals told to the user, nothing written), then the observation, the header, the
// ledger rows, SelCos of the valorizing lines (highest per supply, only upward), the stage
// (3 → 4, 9 → 10) and the last-use stamp.
ResultadoGuardado GuardarEntrada(Conexion& db, const Entrada& entrada);

// A typed (or read) unit cost raises the valorized cost when it is above the supply's
// stored SelCos, compared as numbers (not as the two-decimal text the window shows).
bool ValorizaEntrada(double costoGuardado, double costoUnitario);

// EntId of an entry already saved for the same delivery (the same document number with
// ledger rows of the same source and programme); 0 when there is none.
int BuscarEntradaDistribucion(Conexion& db, const QString& documento, int finId, int prgId);

} // namespace pluva
