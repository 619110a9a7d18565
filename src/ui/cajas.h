#pragma once
// Small control helpers of the document windows: display boxes, labels and indicator boxes.
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <initializer_list>

#include "core/ayudas.h"
#include "ui/controles.h"
#include "ui/filas.h"
#include "ui/tamano.h"

namespace pluva {

// A display-only box (locked, disabled until an indicator or a party's status enables it).
inline QLineEdit* CajaMostrada(QWidget* padre, const char* nombre, Qt::Alignment alineacion = Qt::AlignLeft) {
    QLineEdit* t = CrearTexto(padre, nombre, 250);
    t->setReadOnly(true);
    t->setEnabled(false);
    t->setAlignment(alineacion | Qt::AlignVCenter);
    return t;
}

// A box the window only fills: read-only and out of the focus chain, `caracteres` wide.
inline QLineEdit* CajaInformativa(QWidget* padre, const char* nombre, int largo, int caracteres) {
    QLineEdit* t = CrearTexto(padre, nombre, largo);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    FijarCaracteres(t, caracteres);
    return t;
}

inline QLabel* Etiqueta(QWidget* padre, const char* texto) { return new QLabel(QString::fromUtf8(texto), padre); }

// The window's buttons in a row of their own at the foot of `raiz`, right-aligned.
inline void AgregarFilaBotones(QBoxLayout* raiz, std::initializer_list<QWidget*> botones) {
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (QWidget* b : botones) fila->addWidget(b);
    raiz->addLayout(fila);
}

// A caption and its box side by side in `rejilla`: the caption (a label of the box's window)
// at (fila, columna), the box in the next column.
inline void AgregarRotulada(QGridLayout* rejilla, const QString& rotulo, QWidget* caja, int fila, int columna) {
    rejilla->addWidget(new QLabel(rotulo, caja->parentWidget()), fila, columna);
    rejilla->addWidget(caja, fila, columna + 1);
}

// The colour an indicator gave the box (-1: not shown), and its tooltip.
inline void Indicar(QLineEdit* caja, ColorVB color, const char* tipo) {
    if (color < 0) return;
    PintarIndicador(caja, color);
    MostrarAyudaIndicador(caja, QString::fromLatin1(tipo));
}

} // namespace pluva
