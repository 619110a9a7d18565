#pragma once
// The active lots of active supplies that stand in the stock ledger, for the record
// modification window (key "AdmModLot"), which takes one lot to modify: the soonest expiry
// first, at most 50, also when searching. A lot named by ledger rows of two supplies is
// listed once with each.
#include <QString>
#include <QStringList>

#include "documents/busqueda_documentos.h"

namespace pluva {

class Conexion;

// "Nº de Lote", "Fecha de Vencimiento", "Código", "Suministro", "Suministro Esencial",
// "Suministro NO Esencial" ("Nº de Lote" chosen at opening).
const QStringList& ColumnasBusquedaLotes();
bool TresCajasLotes(const QString& columna);

// Grid columns: 0 LotId, 1 LotNro, 2 LotVto (dd/mm/yyyy), 3 SelCod, 4 SelNom, 5 SelFof,
// 6 SelCon.
inline constexpr int ColumnasListaLotes = 7;
FilasLista ListarLotes(Conexion& db, const BusquedaLista& b);

} // namespace pluva
