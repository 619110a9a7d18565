#pragma once
// What the programming and quotation windows open from their own: the consumption chart of
// a supply (the document lists' window, by key), the print view straight after a save, and
// the row-count questions of a long supply list.
#include <QPointer>
#include <QStringList>

class QWidget;

namespace pluva {

class VentanaVista;

// The consumption chart of the supply in the source (0 all three) and programme (0: the
// programme source's totals), modal over `llamador`.
void AbrirGraficaConsumo(QWidget* llamador, int selId, int finId, int prgId);

// F5 after a save: the saved document in its print view `clave` ("ProRepCon", "AdqRepCot"),
// opened straight over `llamador` (the same view takes the next document). `cabecera` as
// DocumentoPlan keeps it.
VentanaVista* AbrirVistaDocumentoPlan(QPointer<VentanaVista>& vista, const QString& clave, QWidget* llamador, int id,
                                      const QStringList& cabecera);

// The question asked when `cargadas` rows (2,000, 5,000, 10,000 or 20,000) are listed and
// more follow; false when the user stops there.
bool PreguntarSeguirCargando(int cargadas);

} // namespace pluva
