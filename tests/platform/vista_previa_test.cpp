// The program's print preview: over the window it was asked from, about as large as the
// main window and no larger, and closed by Esc wherever its focus is.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/escritorio.h"
#include "platform/modal.h"

namespace pluva {
namespace {

// The preview shown: over the main window, about its size (room for the pages, not a strip)
// and no larger.
void CabeSobre(QDialog& d, const QWidget& principal) {
    d.show();
    QApplication::processEvents();
    EXPECT_LE(d.frameGeometry().width(), principal.frameGeometry().width());
    EXPECT_LE(d.frameGeometry().height(), principal.frameGeometry().height());
    EXPECT_GE(d.width(), principal.width() * 8 / 10);
    EXPECT_GE(d.height(), principal.height() * 8 / 10);
    EXPECT_TRUE(principal.frameGeometry().contains(d.frameGeometry())) << "sobre la ventana principal";
}

class VistaPrevia : public ::testing::Test {
protected:
    void SetUp() override {
        FijarEscritorio(nullptr);  // the program's own preview
        principal.setWindowTitle(QStringLiteral("PLUVA"));
        principal.resize(1000, 620);
        principal.move(40, 30);
        principal.show();
        Activar(principal);
        QApplication::processEvents();
    }
    void TearDown() override { FijarGanchoModal({}); }
    // The offscreen platform activates no window by itself.
    static void Activar(QWidget& ventana) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(&ventana);
        QT_WARNING_POP
    }

    // A wide sheet, as the wide reports print (landscape, several pages).
    static void Pintar(QPrinter* impresora) {
        impresora->setPageOrientation(QPageLayout::Landscape);
        QPainter p(impresora);
        for (int pagina = 0; pagina < 3; ++pagina) {
            if (pagina > 0) impresora->newPage();
            p.drawText(100, 100, QStringLiteral("Página %1").arg(pagina + 1));
        }
    }

    QWidget principal;
};

TEST_F(VistaPrevia, NoEsMayorQueLaVentanaPrincipalYEscLaCierra) {
    int mostradas = 0;
    FijarGanchoModal([&](QDialog& d) {
        ++mostradas;
        CabeSobre(d, principal);
        // Esc where the focus stands in the preview, and on its page view.
        Activar(d);
        QWidget* foco = d.focusWidget() ? d.focusWidget() : &d;
        QTest::keyClick(foco, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        return d.result();
    });
    ObtenerEscritorio().VistaPrevia(QStringLiteral("Reporte de Atenciones Realizadas (RAR)"), Pintar);
    EXPECT_EQ(mostradas, 1);
}

// Right after another window of the program closed (the progress window of a long report)
// no window may be active yet: the preview still fits the main window, wide pages and tall.
TEST(VistaPreviaSinVentanaActiva, CabeEnLaVentanaPrincipal) {
    FijarEscritorio(nullptr);
    QMainWindow principal;
    principal.resize(900, 560);
    principal.move(60, 40);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(nullptr);
        QT_WARNING_POP
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        int mostradas = 0;
        FijarGanchoModal([&](QDialog& d) {
            ++mostradas;
            CabeSobre(d, principal);
            EXPECT_EQ(d.parentWidget(), &principal);
            return int(QDialog::Rejected);
        });
        ObtenerEscritorio().VistaPrevia(QStringLiteral("Ajuste Positivo"), [horizontal](QPrinter* impresora) {
            impresora->setPageOrientation(horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
            QPainter p(impresora);
            p.drawText(100, 100, QStringLiteral("Página 1"));
        });
        FijarGanchoModal({});
        EXPECT_EQ(mostradas, 1);
    }
}

} // namespace
} // namespace pluva
