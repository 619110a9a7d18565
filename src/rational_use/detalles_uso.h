#pragma once
// What the rational-use windows share: the prescription/receipt behind a detail row, opened
// read-only by key (its window belongs to the document lists), and the data rows of a grid
// without its totals row.
#include <memory>

class QWidget;

namespace pluva {

class Grilla;

// The prescription/receipt `salId` shown read-only over `ventana`; nothing for no document.
void AbrirDocumentoSalida(QWidget* ventana, int salId);

// A copy of the grid without its last row (the totals row): what a print copies, while the
// window's grid keeps its totals, so a second print equals the first.
std::unique_ptr<Grilla> CopiaSinTotales(const Grilla& grilla);

} // namespace pluva
