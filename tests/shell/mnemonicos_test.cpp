// Alt + a working window's mnemonic while the top menus are locked.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/ventanas.h"
#include "shell/FrmMdi.h"
#include "support/base_prueba.h"
#include "apoyo_shell.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

// Each test gets an AlmEnt window holding a line edit and an "&Aceptar" button that counts its
// clicks, inside a main window that is shown and active at restriction stage 11.
class Mnemonicos : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        RegistrarVentanasFicticias();
        // `txt` and `aceptar` point into the last AlmEnt window built and are owned by it, so they
        // are valid only while that window is open.
        RegistrarVentana(QStringLiteral("AlmEnt"), [this](const QString&, QWidget* padre) {
            auto* w = new QWidget(padre);
            w->setObjectName(QStringLiteral("AlmEnt"));
            auto* capa = new QVBoxLayout(w);
            txt = new QLineEdit(w);
            txt->setObjectName(QStringLiteral("TxtNro"));
            aceptar = new QPushButton(QStringLiteral("&Aceptar"), w);
            aceptar->setObjectName(QStringLiteral("CmdAceptar"));
            capa->addWidget(txt);
            capa->addWidget(aceptar);
            QObject::connect(aceptar, &QPushButton::clicked, [this] { ++pulsaciones; });
            return w;
        });
        mdi = std::make_unique<FrmMdi>();
        RestriccionActual = 11;
        AplicarRestriccion();
        mdi->show();
        mdi->activateWindow();
        // Key clicks reach a widget only in the active window, so the test waits for activation
        // before going on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    }
    void TearDown() override {
        mdi.reset();
        BasePrueba::TearDown();
    }
    std::unique_ptr<FrmMdi> mdi;
    QLineEdit* txt = nullptr;
    QPushButton* aceptar = nullptr;
    int pulsaciones = 0;
};

TEST_F(Mnemonicos, AltMasLetraPulsaElBotonDeLaVentanaDeTrabajo) {
    ASSERT_TRUE(mdi->AbrirVentana(QStringLiteral("AlmEnt")));
    txt->setFocus();
    ASSERT_TRUE(txt->hasFocus());
    // The top menu whose key is also A is locked while the working window is open, so Alt+A has to
    // reach the button.
    ASSERT_FALSE(mdi->Entrada(QStringLiteral("MnuAlm"))->isEnabled());  // "&Almacenamiento" locked

    // Alt+A presses "&Aceptar" of the working window, every time, and the focus stays in it.
    for (int vez = 1; vez <= 3; ++vez) {
        // Sent to whatever holds the focus, since each pass checks that the focus stayed in the
        // main window and off the menu bar.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(pulsaciones, vez);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), mdi.get());
        EXPECT_EQ(qobject_cast<QMenuBar*>(QApplication::focusWidget()), nullptr);
        EXPECT_FALSE(mdi->menuBar()->hasFocus());
    }
    EXPECT_EQ(txt->text(), "");  // the letter is not typed

    // The key of a locked top menu that the window does not use does nothing ("Ad&quisición").
    txt->setFocus();
    QTest::keyClick(txt, Qt::Key_Q, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(txt->hasFocus());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // A disabled button does not take its key.
    aceptar->setEnabled(false);
    // Once the button is disabled Alt+A does nothing: the count stays at 3 and the focus stays in
    // the line edit.
    QTest::keyClick(txt, Qt::Key_A, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(pulsaciones, 3);
    EXPECT_TRUE(txt->hasFocus());
}

TEST_F(Mnemonicos, SinVentanaDeTrabajoLosMenusHabilitadosConservanSuTecla) {
    // With no working window open, the top menu whose key is A is enabled, so Alt+A pops it.
    ASSERT_TRUE(mdi->Entrada(QStringLiteral("MnuAlm"))->isEnabled());
    mdi->PicSho()->setFocus();
    QTest::keyClick(mdi->PicSho(), Qt::Key_A, Qt::AltModifier);
    QApplication::processEvents();
    QWidget* emergente = QApplication::activePopupWidget();
    ASSERT_NE(emergente, nullptr);
    EXPECT_EQ(emergente->objectName(), "MnuAlm");
    // Closed so that no popup outlives the test.
    emergente->close();
}

} // namespace
