#pragma once
// Small control helpers of the document windows: display boxes, labels and indicator boxes.
#include <QLabel>
#include <QLineEdit>

#include "core/ayudas.h"
#include "ui/controles.h"
#include "ui/filas.h"

namespace pluva {

// A display-only box (locked, disabled until an indicator or a party's status enables it).
inline QLineEdit* CajaMostrada(QWidget* padre, const char* nombre, Qt::Alignment alineacion = Qt::AlignLeft) {
    QLineEdit* t = CrearTexto(padre, nombre, 250);
    t->setReadOnly(true);
    t->setEnabled(false);
    t->setAlignment(alineacion | Qt::AlignVCenter);
    return t;
}

inline QLabel* Etiqueta(QWidget* padre, const char* texto) { return new QLabel(QString::fromUtf8(texto), padre); }

// The colour an indicator gave the box (-1: not shown), and its tooltip.
inline void Indicar(QLineEdit* caja, ColorVB color, const char* tipo) {
    if (color < 0) return;
    PintarIndicador(caja, color);
    MostrarAyudaIndicador(caja, QString::fromLatin1(tipo));
}

} // namespace pluva
