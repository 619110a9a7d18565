#pragma once
// Between a window's widgets and the plain values the data modules take: a grid's data
// rows as rows, the typed rows of the domain routines, and the combos and indicator boxes
// filled from what the data modules return.
#include <QStringList>
#include <vector>

#include "domain/costos.h"
#include "domain/lotes.h"
#include "platform/colores.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class Grilla;

// The data rows 1 … Rows()-1, each with the text of every column (or of the columns given,
// in that order).
std::vector<QStringList> FilasGrilla(const Grilla& grilla);
std::vector<QStringList> FilasGrilla(const Grilla& grilla, const std::vector<int>& columnas);

// The lines GuardarCostosGrilla takes: mark (the cell holds 1), supply id and cost.
std::vector<CostoLinea> CostosGrilla(const Grilla& grilla, int colMarca, int colSelId, int colCosto);

// Clears both combos and lists the lots: the number (item data LotId) and the expiry at the
// same position; nothing chosen.
void CargarComboLotes(const std::vector<LoteDisponible>& lotes, QComboBox* cboNumero, QComboBox* cboVencimiento);

// Paints a box as an indicator of the colour an Indicar… routine returned (-1: leaves it
// as it is): back colour, enabled, read-only, arrow pointer.
void PintarIndicador(QLineEdit* caja, ColorVB color);

} // namespace pluva
