// Every road into the configuration window passes the menu profile of the stage: the menu
// item, its key F9 and the information pop-up menu open it only where "Configuraciones" is
// enabled (stages 0, 4 to 7 and 9 to 11), and not in stages 8 (period closed) or 12
// (reports only).
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QKeySequence>
#include <QMenu>

#include "apoyo_shell.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "shell/FrmMdi.h"
#include "shell/menus_instalados.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class AbridoresConfiguracion : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        InstalarMenusEmergentes();
        RegistrarVentanasFicticias();
        mdi = std::make_unique<FrmMdi>();
    }
    void TearDown() override {
        FijarGanchoMenu({});
        mdi.reset();
        BasePrueba::TearDown();
    }
    QString Abierta() const {
        const auto lista = mdi->Area()->subWindowList();
        return lista.isEmpty() || !lista.first()->widget() ? QString() : lista.first()->widget()->objectName();
    }
    void Etapa(int etapa) {
        RestriccionActual = etapa;
        AplicarRestriccion();
    }
    std::unique_ptr<FrmMdi> mdi;
};

} // namespace

TEST_F(AbridoresConfiguracion, MenuTeclaYMenuEmergenteSiguenElPerfil) {
    struct Caso {
        int etapa;
        bool abre;
    } casos[] = {{5, true}, {9, true}, {0, true}, {8, false}, {12, false}, {3, false}};
    for (const Caso& c : casos) {
        Etapa(c.etapa);
        const QString esperada = c.abre ? QStringLiteral("AdmHerCon") : QString();

        mdi->Entrada(QStringLiteral("MnuAdmHerCon"))->trigger();
        EXPECT_EQ(Abierta(), esperada) << "menu, stage " << c.etapa;
        CerrarVentanaTrabajo(*mdi);

        // F9 is the menu item's own shortcut: it fires only while the item is reachable.
        Etapa(c.etapa);
        QAction* item = mdi->Entrada(QStringLiteral("MnuAdmHerCon"));
        EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F9));
        EXPECT_EQ(mdi->Alcanzable(QStringLiteral("MnuAdmHerCon")), c.abre) << "F9, stage " << c.etapa;

        Etapa(c.etapa);
        FijarGanchoMenu([](QMenu& m) { m.findChild<QAction*>(QStringLiteral("MnuDerHerCon"))->trigger(); });
        mdi->MostrarMenuInformacion(QPoint());
        FijarGanchoMenu({});
        EXPECT_EQ(Abierta(), esperada) << "pop-up, stage " << c.etapa;
        CerrarVentanaTrabajo(*mdi);
    }
}

TEST_F(AbridoresConfiguracion, ElMenuEmergenteNoAbreSobreOtraVentana) {
    Etapa(5);
    mdi->Entrada(QStringLiteral("MnuAdmHerBac"))->trigger();
    ASSERT_EQ(Abierta(), QStringLiteral("AdmHerBac"));
    FijarGanchoMenu([](QMenu& m) { m.findChild<QAction*>(QStringLiteral("MnuDerHerCon"))->trigger(); });
    mdi->MostrarMenuInformacion(QPoint());
    FijarGanchoMenu({});
    EXPECT_EQ(Abierta(), QStringLiteral("AdmHerBac"));
    EXPECT_EQ(mdi->Area()->subWindowList().size(), 1);
}
