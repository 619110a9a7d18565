#pragma once
// Kit balances at a date: per active supply of the selection, what the variable-balance
// kits hold, summed from the kit ledger (MvbBot + MvbPos - MvbSal - MvbNeg) over the rows
// dated on or before the date, over all kits or over one kit.
//
// A classification or monitoring group narrows the list through a join in this statement:
// nothing is marked in TblSeleccion, so no other window sees a filter of this one.
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/condiciones.h"

namespace pluva {

// The search columns, in list order (item data 1 … 10).
const QStringList& ColumnasSaldosBotiquines();
// The columns whose search takes the three boxes; those that take the group combo.
bool SaldosBotiquinesTresCajas(const QString& columna);
bool SaldosBotiquinesUsaGrupo(const QString& columna);

struct FiltroSaldosBotiquines {
    QDate fecha;                 // rows dated on or before it count
    int bqsId = 0;               // 0: all kits
    bool busqueda = false;       // false: the first listing (no column condition)
    QString columna;             // CboCol's text
    QString texto;               // TxtBus
    QString texto1, texto2, texto3;
    bool automatica = false;     // ChkBus ticked ("Saldo": the balance starts with the text)
    // "Clasificaciones (Sum)": the chosen group's item data (a classification up to 99, a
    // monitoring group from 100; 0: none chosen, which lists nothing).
    int grupo = 0;
};

// SelId, SelCod, SelNom, SelFof, SelCon and the balance, by kind, name and form. The
// printout (`impresion`) takes the same rows without SelId, which the grid keeps hidden.
Sentencia ConsultaSaldosBotiquines(const FiltroSaldosBotiquines& filtro, bool impresion = false);

} // namespace pluva
