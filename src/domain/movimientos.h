#pragma once
// Writing one row of the store ledger (TblMovimiento) or of the kit ledger
// (TblMovimientoBot). Every stock document writes its lines through these, inside its own
// save transaction, after it has drawn the row id (highest + 1) and read the running
// balance it stores in MovSdo / MvbSdo. Exactly one of the quantity columns carries the
// line's quantity; the document column that matches it carries the header's id.
#include <QDate>
#include <QString>
#include <vector>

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
    QString costo{};        // MovCos: the line's unit cost ("." decimal)
    QString valor{};        // MovVal: the balance valued (NumeroATexto)
    int lotId = 0;
    int recetado = 0;       // MovRec
    QDate fecha;
    int usuId = 0;
};
void InsertarFilaMovimiento(Conexion& db, const FilaMovimiento& fila);
// The header (TblPositivos) of a positive adjustment the program makes itself, as the year's
// opening or a correction does: no supplier, representative or remark; `documento` its number.
void InsertarPositivoPropio(Conexion& db, int posId, const QString& documento);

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
    QString costo{};
    QString valor{};
    int lotId = 0;
    int recetado = 0;       // MvbRec
    QDate fecha;
    int usuId = 0;
};
void InsertarFilaMovimientoBotiquin(Conexion& db, const FilaMovimientoBotiquin& fila);

// The kit-ledger columns of a document whose store rows take `base`'s, for the kit
// `bqsId`: type, source, programme, document ids, date and user.
FilaMovimientoBotiquin FilaBotiquinComo(const FilaMovimiento& base, int bqsId);

// A document's line as its ledger rows take it.
struct LineaMovimiento {
    int selId = 0;
    int lotId = 0;
    int cantidad = 0;
    QString costo;          // the unit cost as typed or stored ("," read as ".")
    int recetado = 0;
};
// One store-ledger row per line, in order, each with the document's columns of `base`
// (type, source, programme, the document's id, date, user). MovId runs on from the
// highest; the line's quantity goes to the column `cantidad` names (&FilaMovimiento::salida,
// &FilaMovimiento::negativo …); MovSdo is the supply's balance read just before the row,
// moved by the quantity (down for salida and negativo, up for the others), so two lines of
// one supply run on; MovCos the line's cost and MovVal that balance times it.
void InsertarLineasMovimiento(Conexion& db, const FilaMovimiento& base, int FilaMovimiento::*cantidad,
                              const std::vector<LineaMovimiento>& lineas);
// The same in the kit ledger (MvbId, MvbSdo: the supply's balance in all kits).
void InsertarLineasMovimientoBotiquin(Conexion& db, const FilaMovimientoBotiquin& base,
                                      int FilaMovimientoBotiquin::*cantidad, const std::vector<LineaMovimiento>& lineas);

} // namespace pluva
