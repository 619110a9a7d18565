#pragma once
// The valued kardex of one supply: the rows of the store ledger ("BexRepKar") or of the kit
// ledger, every kit together ("DisRepKar"), in a range of months of the working period, in
// the order they were written, each with its document, source and programme, the stored
// cost and value, and its lot (store) or its kit. It reads only.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/condiciones.h"

namespace pluva {

class Conexion;

enum class LibroKardex { Almacen, Botiquines };

// "DisRepKar" reads the kit ledger; every other key the store's.
LibroKardex LibroDeClave(const QString& clave);
// Fields of a row: 17 for the store, 15 for the kits.
int ColumnasKardex(LibroKardex libro);
// The quantity columns (store 2 … 5, kits 2 … 4) and the balance column (store 6, kits 5).
int UltimaColumnaCantidad(LibroKardex libro);
int ColumnaSaldo(LibroKardex libro);

// The month (1 … 12) the view opens on: that of the supply's newest row of `anio`; without
// one, the store opens on January when the year before holds a row (the carry-forward of the
// opening balances); 0 when there is nothing to show.
int UbicarMesKardex(Conexion& db, LibroKardex libro, int selId, int anio);

// Whether a range of months can be shown (the last not before the first).
inline bool RangoMesesValido(int mes1, int mes2) { return mes1 >= 1 && mes2 <= 12 && mes2 >= mes1; }

// The rows of months mes1 … mes2 of `anio`, ascending by row id. Both months January: the
// January form, which for the store also takes the rows of 31 December of the year before.
Sentencia ConsultaKardex(LibroKardex libro, int selId, int mes1, int mes2, int anio);

// The supply's balance over the whole ledger of the kardex (what TxtSal shows).
double SaldoActualKardex(Conexion& db, LibroKardex libro, int selId);
// Its balance at the end of month `mes2` of `anio`: every row of the ledger dated up to then
// (the totals row's "Saldo": the balance the rows shown lead to).
double SaldoFinalKardex(Conexion& db, LibroKardex libro, int selId, int mes2, int anio);

// The document behind a quantity cell of a row: the viewer's key ("OtrMov" or "OtrRre"), the
// movement viewer's kind ("OtrMovEnt" …) and the document id. Nothing for another column,
// an id of 0 (a quantity of another class, the totals row) or a kit output that is neither a
// prescription/receipt (type 31) nor an internal consumption (type 32).
struct DocumentoKardex {
    QString clave;
    QString tipo;
    int id = 0;
};
std::optional<DocumentoKardex> DocumentoDeCelda(LibroKardex libro, const QStringList& fila, int columna);

} // namespace pluva
