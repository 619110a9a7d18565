/*
 * Reads a grid's data rows as plain string lists and builds typed cost lines from three chosen
 * columns. It also fills the lot combos and paints indicator boxes from what the data modules
 * return.
 */
#include "ui/filas.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/ayudas.h"
#include "core/fechas.h"
#include "platform/grilla.h"

namespace pluva {

std::vector<QStringList> FilasGrilla(const Grilla& grilla) {
    std::vector<int> columnas;
    for (int c = 0; c < grilla.Cols(); ++c) columnas.push_back(c);
    return FilasGrilla(grilla, columnas);
}

std::vector<QStringList> FilasGrilla(const Grilla& grilla, const std::vector<int>& columnas) {
    std::vector<QStringList> filas;
    // Row 0 is the header, so reading starts at 1. A grid that has only the header gives an empty
    // vector.
    for (int f = 1; f < grilla.Rows(); ++f) {
        QStringList fila;
        for (int c : columnas) fila << grilla.TextMatrix(f, c);
        filas.push_back(fila);
    }
    return filas;
}

std::vector<CostoLinea> CostosGrilla(const Grilla& grilla, int colMarca, int colSelId, int colCosto) {
    std::vector<CostoLinea> lineas;
    for (const QStringList& f : FilasGrilla(grilla, {colMarca, colSelId, colCosto}))
        lineas.push_back({f[0].trimmed() == QLatin1String("1"), static_cast<int>(Val(f[1])), f[2]});
    return lineas;
}

void CargarComboLotes(const std::vector<LoteDisponible>& lotes, QComboBox* cboNumero, QComboBox* cboVencimiento) {
    cboNumero->clear();
    cboVencimiento->clear();
    for (const LoteDisponible& l : lotes) {
        cboNumero->addItem(l.numero, QVariant(l.lotId));
        cboVencimiento->addItem(l.vencimiento);
    }
    // Only after both combos are filled is the selection cleared. Adding the first item would
    // otherwise leave index 0 chosen.
    cboNumero->setCurrentIndex(-1);
    cboVencimiento->setCurrentIndex(-1);
}

void PintarIndicador(QLineEdit* caja, ColorVB color) {
    // A null box or any negative colour returns at once, so the box keeps its current look.
    if (!caja || color < 0) return;
    FijarColorFondo(caja, color);
    caja->setEnabled(true);
    caja->setReadOnly(true);
    caja->setCursor(Qt::ArrowCursor);
}

} // namespace pluva
