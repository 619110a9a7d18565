#pragma once
// Writing one row of the store ledger (TblMovimiento) or of the kit ledger
// (TblMovimientoBot). Every stock document writes its lines through these, inside its own
// save transaction, after it has drawn the row id (highest + 1) and read the running
// balance it stores in MovSdo / MvbSdo. Exactly one of the quantity columns carries the
// line's quantity; the document column that matches it carries the header's id.
#include <QDate>
#include <QString>

namespace pluva {

class Conexion;

struct FilaMovimiento {
    int movId = 0;
    int mvsId = 0;          // movement type (TblMovimientos)
    int selId = 0;
    int finId = 0;
    int prgId = 0;          // 0: no programme
    int entId = 0, posId = 0, salId = 0, negId = 0;
    int entrada = 0, positivo = 0, salida = 0, negativo = 0;
    int saldo = 0;          // MovSdo: the supply's balance after this row
    QString costo;          // MovCos: the line's unit cost ("." decimal)
    QString valor;          // MovVal: the balance valued (NumeroATexto)
    int lotId = 0;
    int recetado = 0;       // MovRec
    QDate fecha;
    int usuId = 0;
};
void InsertarFilaMovimiento(Conexion& db, const FilaMovimiento& fila);

struct FilaMovimientoBotiquin {
    int mvbId = 0;
    int mvsId = 0;
    int selId = 0;
    int finId = 0;
    int prgId = 0;
    int bqsId = 0;          // the kit
    int botId = 0, posId = 0, salId = 0, negId = 0;
    int botiquin = 0, positivo = 0, salida = 0, negativo = 0;
    int saldo = 0;          // MvbSdo: the supply's balance in all kits after this row
    QString costo;
    QString valor;
    int lotId = 0;
    int recetado = 0;       // MvbRec
    QDate fecha;
    int usuId = 0;
};
void InsertarFilaMovimientoBotiquin(Conexion& db, const FilaMovimientoBotiquin& fila);

} // namespace pluva
