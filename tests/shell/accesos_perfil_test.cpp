// A user's shortcut opens a record-maintenance window only where the stage's menus allow it.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "apoyo_shell.h"
#include "core/contexto.h"
#include "shell/FrmMdi.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class AccesosPerfil : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        RegistrarVentanasFicticias();
        mdi = std::make_unique<FrmMdi>();
    }
    void TearDown() override {
        mdi.reset();
        BasePrueba::TearDown();
    }
    // Gives the objectName of the first subwindow's widget, or an empty string when no subwindow
    // or widget exists, so an expected key of "" means nothing opened.
    QString Abierta() const {
        const auto lista = mdi->Area()->subWindowList();
        return lista.isEmpty() || !lista.first()->widget() ? QString() : lista.first()->widget()->objectName();
    }
    std::unique_ptr<FrmMdi> mdi;
};

TEST_F(AccesosPerfil, EliminarMovimientosComoAccesoDirectoSoloDondeElPerfilLoHabilita) {
    AccesoDirecto1 = QStringLiteral("AdmEliMov");
    AccesoDirecto2 = QStringLiteral("AdmModUsu");
    struct {
        int etapa;
        Qt::Key tecla;
        const char* clave;
    } casos[] = {{12, Qt::Key_F2, ""}, {11, Qt::Key_F2, "AdmEliMov"}, {11, Qt::Key_F3, "AdmModUsu"}, {1, Qt::Key_F3, ""}};
    for (const auto& c : casos) {
        RestriccionActual = c.etapa;
        // Each case applies its own stage before the key, so the shortcut is judged by that
        // stage's menus.
        AplicarRestriccion();
        mdi->ProcesarTecla(c.tecla, Qt::NoModifier);
        EXPECT_EQ(Abierta(), QString::fromLatin1(c.clave)) << c.etapa;
        // Each case closes its window, because nothing opens over a working window and the next
        // case would fail.
        CerrarVentanaTrabajo(*mdi);
    }
}

} // namespace
