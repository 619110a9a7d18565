// A reports-only session writes nothing: every menu entry its profile enables is opened,
// and in each window every button that could save or delete is pressed, each question
// answered Yes; the facility database file is the same before and after.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "core/ventanas.h"
#include "platform/dialogos.h"
#include "platform/modal.h"
#include "shell/FrmMdi.h"
#include "shell/inicio.h"
#include "support/guiones.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

// The buttons that save, delete or change something, pressed in this order.
const QStringList kBotones = {QStringLiteral("CmdNuevo"), QStringLiteral("CmdAceptar"), QStringLiteral("CmdGuardar"),
                              QStringLiteral("CmdModificar"), QStringLiteral("CmdEliminar"), QStringLiteral("CmdActualizar")};

void PulsarBotones(QWidget& ventana) {
    for (const QString& nombre : kBotones) {
        // The click can destroy the window while events are processed; the guarded pointer turns
        // null then, and the loop stops before it touches a freed widget.
        QPointer<QWidget> vive(&ventana);
        auto* b = ventana.findChild<QAbstractButton*>(nombre);
        // Hidden or disabled buttons are skipped, so only what this profile actually offers is
        // pressed.
        if (!b || !b->isVisible() || !b->isEnabled()) continue;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        if (!vive) return;
    }
}

class SoloReportes : public BasePrueba {};

TEST_F(SoloReportes, NingunaEntradaDelMenuEscribe) {
    PrepararPrograma();
    GestionActual = 2026;
    UsuarioActual = 0;
    RestriccionActual = 12;
    SesionSoloLectura = true;
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const QByteArray antes = HuellaArchivo(base);

    DialogosFijos dichos(true);
    int modales = 0;
    // Each modal dialog is shown, has its buttons pressed, then is dismissed as Rejected. Pressing
    // a button can open further modals, and past 400 the buttons are no longer pressed, which
    // bounds that nesting.
    FijarGanchoModal([&](QDialog& d) {
        ++modales;
        d.show();
        QApplication::processEvents();
        if (modales < 400) PulsarBotones(d);
        return static_cast<int>(QDialog::Rejected);
    });
    // A popup menu picks its first visible, enabled leaf entry, so that path is also exercised.
    FijarGanchoMenu([](QMenu& menu) {
        for (QAction* a : menu.actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->menu()) {
                a->trigger();
                break;
            }
    });

    FrmMdi mdi;
    AplicarRestriccion();
    mdi.show();
    QApplication::processEvents();

    // The entries of the menu bar the profile enables (the exit leaves the program).
    QList<QAction*> entradas;
    // The lambda is held in std::function so it can call itself on submenus; only named leaf
    // entries are kept.
    std::function<void(QMenu*)> recorrer = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu()) recorrer(a->menu());
            else if (!a->isSeparator() && a->isEnabled() && a->isVisible() && !a->objectName().isEmpty() &&
                     a->objectName() != QLatin1String("MnuSal"))
                entradas << a;
        }
    };
    for (QAction* a : mdi.menuBar()->actions())
        if (a->menu() && a->isEnabled()) recorrer(a->menu());
    // More than 50 entries proves the profile left most of the menu reachable, so the test cannot
    // pass by opening nothing.
    ASSERT_GT(entradas.size(), 50);

    int abiertas = 0;
    for (QAction* a : entradas) {
        SCOPED_TRACE(a->objectName().toStdString());
        // The restriction is applied again before each entry, since earlier windows may have
        // changed which entries are enabled; entries it now disables are skipped.
        AplicarRestriccion();
        if (!a->isEnabled()) continue;
        a->trigger();
        QApplication::processEvents();
        // Every open subwindow is counted and exercised, including any still left from an earlier
        // entry.
        for (QMdiSubWindow* s : mdi.Area()->subWindowList()) {
            ++abiertas;
            if (QWidget* w = s->widget()) {
                PulsarBotones(*w);
                // A document list deletes its chosen row with the Delete key.
                for (QWidget* hijo : w->findChildren<QWidget*>())
                    if (hijo->objectName() == QLatin1String("VfxLis") && hijo->isVisible())
                        QTest::keyClick(hijo, Qt::Key_Delete);
                QApplication::processEvents();
            }
        }
        for (QMdiSubWindow* s : mdi.Area()->subWindowList()) {
            AplicarRestriccion();
            if (QWidget* w = s->widget()) w->close();
        }
        // Windows closed with deferred deletion are destroyed here, so any work done on
        // destruction happens before the file is compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_EQ(HuellaArchivo(base), antes);
    }
    // Together more than 20 windows and dialogs must have opened, or the comparison proved
    // nothing.
    EXPECT_GT(abiertas + modales, 20);
    FijarGanchoModal({});
    FijarGanchoMenu({});
    // The connection is released before the final comparison and the check that no journal or
    // write-ahead file remains beside the database.
    LiberarConexion();
    EXPECT_EQ(HuellaArchivo(base), antes);
    for (const char* diario : {"-journal", "-wal"}) EXPECT_FALSE(QFile::exists(base + QLatin1String(diario)));
}

} // namespace
} // namespace pluva::prueba
