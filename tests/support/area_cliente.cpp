/*
 * Hosts one program window in a shown MDI area sized to the designed client area, opened there as
 * the program opens it, for UI tests. The constructor installs the program's look, which can
 * change the application font. For that reason it keeps the previous font, and the destructor
 * closes every subwindow and restores it.
 */
#include "support/area_cliente.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/contexto.h"
#include "core/ventanas.h"
#include "platform/apariencia.h"
#include "platform/grilla.h"
#include "ui/apertura.h"
#include "ui/tamano.h"

namespace pluva::prueba {

VentanaEnArea::VentanaEnArea(const QString& clave) : previa_(QApplication::font()) {
    InstalarAparienciaPrograma();
    area_.resize(AreaClienteDisenada());
    area_.show();
    VentanaActual = clave;
    ventana_ = CrearVentana(clave, nullptr);
    // When the key makes no window, nothing is added to the area.
    if (!ventana_) return;
    QMdiSubWindow* sub = area_.addSubWindow(ventana_);
    ventana_->show();
    sub->show();
    AbrirEnAreaCliente(ventana_, sub);
}

VentanaEnArea::~VentanaEnArea() {
    area_.closeAllSubWindows();
    QApplication::setFont(previa_);
}

void VentanaEnArea::Nuevo() {
    QTest::mouseClick(ventana_->findChild<QPushButton*>(QStringLiteral("CmdNuevo")), Qt::LeftButton);
    // Handles the events the click posted before the test checks their effects.
    QApplication::processEvents();
}

void EsperarCeldasEnteras(const Grilla& grilla, std::initializer_list<int> columnas) {
    // Row 1 onward, skipping the header row 0.
    for (int f = 1; f < grilla.Rows(); ++f)
        for (int c : columnas) {
            EXPECT_FALSE(grilla.TextMatrix(f, c).isEmpty()) << "fila " << f << ", columna " << c;
            // An empty full text means the cell shows all its text, not cut.
            EXPECT_EQ(grilla.TextoCompletoCelda(f, c), QString()) << "cortada: " << grilla.TextMatrix(f, c).toStdString();
        }
}

} // namespace pluva::prueba
