/*
 * Builds the frame a document viewer shares: a derived window constructs it, lays out its grids
 * and calls AgregarPie and ConectarGrillas. The global NumeroRegistros is kept when the viewer is
 * made and written back in done, and Escape in a grid, Escape elsewhere and Cancelar all close
 * through done.
 */
#include "documents/visor_documento.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "documents/totales_grilla.h"
#include "platform/grilla.h"
#include "ui/cajas.h"
#include "ui/controles.h"

namespace pluva {

// Keeps the global NumeroRegistros as it stands now, so done can put it back however the viewer
// closes.
VisorDocumento::VisorDocumento(const QString& clave, const char* nombre, QWidget* llamador)
    : VentanaModal(clave, nombre, llamador), numeroRegistros_(NumeroRegistros) {}

void VisorDocumento::AgregarPie(QVBoxLayout* raiz, QLineEdit* observacion, QPushButton* imprimir, QPushButton* cancelar) {
    auto* pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Observación:"), this));
    pie->addWidget(observacion, 1);
    raiz->addLayout(pie);
    AgregarFilaBotones(raiz, {imprimir, cancelar});
}

void VisorDocumento::ConectarGrillas(Grilla* primera, Grilla* lineas, QPushButton* imprimir, QPushButton* cancelar) {
    ConectarGrillaVentana(this, *primera, true);
    // Only the lines grid gets the totals legend, since only it carries the blue totals row.
    ConectarGrillaVentana(this, *lineas, true, [] { return QString::fromUtf8(LeyendaTotales); });
    InstalarFoco(primera);
    InstalarFoco(lineas);
    InstalarFoco(imprimir);
    InstalarFoco(cancelar);
    for (Grilla* g : {primera, lineas})
        connect(g, &Grilla::TeclaPresionada, this, [this, g, primera, lineas, cancelar](int tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_Escape) {
                g->ConsumirTecla();
                done(QDialog::Rejected);
            } else if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                g->ConsumirTecla();
                (g == primera ? static_cast<QWidget*>(lineas) : cancelar)->setFocus();
            }
        });
    connect(cancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void VisorDocumento::done(int resultado) {
    NumeroRegistros = numeroRegistros_;
    VentanaModal::done(resultado);
}

void VisorDocumento::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        done(QDialog::Rejected);
        return;
    }
    VentanaModal::keyPressEvent(evento);
}

} // namespace pluva
