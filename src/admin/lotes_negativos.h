#pragma once
// Lots whose store-ledger balance fell below zero, and their correction.
//
// A lot is looked at per financing source and programme: the balance of its rows of one
// source and programme. A negative one is lifted to zero by a positive adjustment (type 28,
// a document of its own in TblPositivos), and the same quantity is taken, by negative
// adjustments (type 44, one document in TblNegativos for the lot), from the supply's other
// lots that hold stock in that same source and programme, earliest expiry first; so the
// supply's balance there stays what it was wherever enough stock exists. Whatever no lot
// can give stays uncompensated and is told per lot.
//
// The correction is ONE transaction: the voucher date rules first (the rows are dated
// today), every lot's balance read again inside it, the ids drawn there, one audit row for
// the run. A refusal writes nothing.
#include <QDate>
#include <QString>
#include <vector>

namespace pluva {

class Conexion;

// One lot with a negative balance in one source and programme.
struct LoteNegativo {
    int selId = 0;
    int lotId = 0;
    int finId = 0;
    int prgId = 0;
    int saldo = 0;            // below 0
    QString codigo;           // SelCod
    QString suministro;       // SelNom, SelFof, SelCon
    QString numero;           // LotNro
    QString vencimiento;      // LotVto as stored
    QString costo;            // LotCos as stored
    QString programa;         // PrgSgs ("" with no programme)
};

// Every such lot of a supply above 0 (ledger rows whose lot is missing from TblLotes take
// no part), by supply, then the lot's expiry, lot, source and programme.
std::vector<LoteNegativo> BuscarLotesNegativos(Conexion& db);

// What the correction did for one lot.
struct ResultadoLoteNegativo {
    LoteNegativo lote;
    int levantado = 0;     // the positive adjustment (0: the lot was no longer negative)
    int compensado = 0;    // taken from other lots
    int posId = 0;         // its documents (0: none)
    int negId = 0;
    int Pendiente() const { return levantado - compensado; }
};

struct ResultadoCorreccion {
    std::vector<ResultadoLoteNegativo> lotes;
    int modId = 0;         // the run's audit row
    // Lots lifted but not compensated whole.
    int LotesIncompletos() const;
};

// The audit row's name.
inline const QString kAuditoriaLotesNegativos = QStringLiteral("Corregir Lotes Negativos");

// Corrects the lots given (as the search found them and the user agreed), in their order,
// dated `hoy`. Throws the date rule's Rechazo (nothing written) or ErrorBaseDatos.
ResultadoCorreccion CorregirLotesNegativos(Conexion& db, const std::vector<LoteNegativo>& lotes, const QDate& hoy);

} // namespace pluva
