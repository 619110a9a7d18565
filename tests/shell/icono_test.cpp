// The program's own icon on the main window, its working windows and its dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "apoyo_shell.h"
#include "core/contexto.h"
#include "core/ventanas.h"
#include "platform/dialogos.h"
#include "platform/icono.h"
#include "shell/FrmMdi.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

// Converts every rendering to ARGB32, so the alpha reads and the whole-image comparisons below
// compare like with like, whatever format the pixmap came in.
QImage Imagen(const QIcon& icono, int lado) { return icono.pixmap(lado, lado).toImage().convertToFormat(QImage::Format_ARGB32); }

class Icono : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        // Installed before each test; TearDown sets an empty application icon so no later test
        // inherits this one.
        InstalarIconoPrograma();
    }
    void TearDown() override {
        QApplication::setWindowIcon(QIcon());
        BasePrueba::TearDown();
    }
};

TEST_F(Icono, CadaVentanaLlevaElIconoDelPrograma) {
    const QIcon propio = IconoPrograma();
    ASSERT_FALSE(propio.isNull());
    // Three sizes are checked: each rendering must be square at that size, opaque at its centre
    // and transparent at its top-left pixel.
    for (int lado : {16, 32, 48}) {
        const QImage i = Imagen(propio, lado);
        EXPECT_EQ(i.size(), QSize(lado, lado));
        EXPECT_EQ(qAlpha(i.pixel(lado / 2, lado / 2)), 255);  // drawn, not an empty square
        EXPECT_EQ(qAlpha(i.pixel(0, 0)), 0);                  // rounded corners
    }

    RegistrarVentanasFicticias();
    FrmMdi mdi;
    // Stage 11 is applied before the main window opens its working window, and the test requires
    // AlmEnt to open under it.
    RestriccionActual = 11;
    AplicarRestriccion();
    mdi.show();
    ASSERT_TRUE(mdi.AbrirVentana(QStringLiteral("AlmEnt")));
    const auto subventanas = mdi.Area()->subWindowList();
    ASSERT_EQ(subventanas.size(), 1);
    std::unique_ptr<QMessageBox> caja(CrearCajaMensaje(TipoMensaje::Pregunta, QStringLiteral("¿Desea salir?"), true));
    const QImage esperado = Imagen(propio, 16);
    // The main window, the MDI frame, the widget inside that frame and the question box must each
    // match the 16-pixel rendering of the program icon.
    for (QWidget* w : {static_cast<QWidget*>(&mdi), static_cast<QWidget*>(subventanas.first()),
                       subventanas.first()->widget(), static_cast<QWidget*>(caja.get())}) {
        EXPECT_EQ(Imagen(w->windowIcon(), 16), esperado) << w->metaObject()->className();
    }

}

} // namespace
