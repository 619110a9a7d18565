#pragma once
// For the document lists' tests: a calling window that implements the receivers the lists
// hand back through and records each hand-back as one line of text, and the few verbs a
// test drives a shown list with (inside the modal hook).
#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "ui/receptores.h"

namespace pluva {
class Grilla;
}

namespace pluva::prueba {

class LlamadorDocumentos : public QWidget,
                           public ReceptorPrescripcion,
                           public ReceptorDocumentoServicio,
                           public ReceptorDocumentoDistribucion,
                           public ReceptorRecetario,
                           public ReceptorLote {
public:
    LlamadorDocumentos() { setObjectName(QStringLiteral("LlamadorDocumentos")); }

    void CargarPrescripcion(int recId) override;
    void CargarPrestacionesCom(const DocumentoServicioElegido& d) override;
    void CargarDocumentoDistribucion(const DocumentoDistribucionElegido& d) override;
    void CargarRecetario(const RecetarioElegido& r) override;
    void CargarLote(const LoteElegido& l) override;

    // "Metodo|modo|field|field…" per hand-back, in order.
    QStringList recibidos;

private:
    void Anotar(const QStringList& campos);
};

// A shown list, driven as a user drives it.
namespace lista {

Grilla& Grid(QDialog& d);
// The grid takes the focus (the row is chosen) on data row `fila`.
void Elegir(QDialog& d, int fila);
void Click(QDialog& d, const char* boton);
// Keys typed into the control after giving it the focus.
void Teclear(QDialog& d, const char* control, const QString& texto);
void TeclaEn(QDialog& d, const char* control, Qt::Key tecla);
// Column `c` of every data row.
QStringList Columna(QDialog& d, int c);
template <class T>
T* En(QDialog& d, const char* nombre) {
    return d.findChild<T*>(QString::fromLatin1(nombre));
}

} // namespace lista

} // namespace pluva::prueba
