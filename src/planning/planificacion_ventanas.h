#pragma once
// What the programming and quotation windows open from their own: the consumption chart of
// a supply (the document lists' window, by key), the print view straight after a save, and
// the row-count questions of a long supply list.
#include <QStringList>

class QWidget;

namespace pluva {

// The consumption chart of the supply in the source (0 all three) and programme (0: the
// programme source's totals), modal over `llamador`.
void AbrirGraficaConsumo(QWidget* llamador, int selId, int finId, int prgId);

// F5 after a save: the saved programming in its print view. `cabecera`: source, programme,
// period, programmed, classification, date, as the working window shows them.
void AbrirVistaProgramacion(QWidget* llamador, int pgsId, const QStringList& cabecera);
// The saved request: source, programme, date, type, list, requested, classification.
void AbrirVistaCotizacion(QWidget* llamador, int cotId, const QStringList& cabecera);

// The question asked when `cargadas` rows (2,000, 5,000, 10,000 or 20,000) are listed and
// more follow; false when the user stops there.
bool PreguntarSeguirCargando(int cargadas);

} // namespace pluva
