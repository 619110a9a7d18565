// The fixed and variable pop-up menus and the information menu of the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "apoyo_shell.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "shell/FrmMdi.h"
#include "shell/menus_instalados.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

// Each test starts with the pop-up menus installed and the placeholder windows registered; the
// menu hook receives every popped menu, so a test can read its captions and trigger an item
// without a real click.
class Emergentes : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        InstalarMenusEmergentes();
        RegistrarVentanasFicticias();
    }
    // The hook set by Elegir or a test captures that test's locals by reference, so it is cleared
    // here before they are gone; the main window is destroyed before the base tear-down runs.
    void TearDown() override {
        FijarGanchoMenu({});
        mdi.reset();
        BasePrueba::TearDown();
    }
    // Pops `menu` (built for `contexto`) and chooses the item `item` ("" dismisses); returns
    // the captions seen and keeps the answer in `eleccion`.
    QStringList Elegir(PropietarioMenu p, const QString& menu, const QString& item, const QString& contexto = kMenuBoton) {
        // Filled by the hook while the menu is up; it keeps only visible actions and leaves out
        // the menu's own menuAction, so hidden items and the title entry are not counted.
        QStringList vistos;
        FijarGanchoMenu([&](QMenu& m) {
            for (QAction* a : m.findChildren<QAction*>())
                if (a->isVisible() && a != m.menuAction()) vistos << a->text();
            // `item` must be the object name of an action in this menu: findChild returns null
            // otherwise and the call would dereference it.
            if (!item.isEmpty()) m.findChild<QAction*>(item)->trigger();
        });
        // `eleccion` is overwritten on every call, so after a dismissed menu it holds whatever
        // ElegirEnMenu returns for no choice, not the previous answer.
        eleccion = ElegirEnMenu(p, menu, QPoint(), {}, contexto);
        return vistos;
    }
    // Without a choice these give 0 and "0", the values the rows with an empty item expect, e.g.
    // {"MnuEnt", "", 0, "0"}.
    int Numero() const { return eleccion ? eleccion->numero : 0; }
    QString Codigo() const { return eleccion ? eleccion->codigo : QStringLiteral("0"); }
    std::optional<EleccionMenu> eleccion;
    std::unique_ptr<FrmMdi> mdi;
};

} // namespace

TEST_F(Emergentes, MenusFijosRegistranLaEleccion) {
    // Each row names the menu, the item to trigger ("" dismisses), the expected number and the
    // expected code, e.g. MnuOpcNr4 gives 4 and "Cuatro".
    struct Caso {
        const char* menu;
        const char* item;
        int opcion;
        const char* accion;
    } casos[] = {
        {"MnuSum", "MnuSumMedNoe", 4, "0"},    {"MnuSum", "MnuSumReaEse", 3, "0"},
        {"MnuEnt", "MnuEntArc", 2, "Archivo"}, {"MnuEnt", "", 0, "0"},
        {"MnuReg", "MnuRegNue", 0, "Nuevo"},   {"MnuPac", "MnuPacExt", 3, "Externa"},
        {"MnuDia", "MnuDiaDia", 0, "Diagnosticos"}, {"MnuCos", "MnuCosVen", 0, "Venta"},
        {"MnuOpc", "MnuOpcNr4", 4, "Cuatro"},  {"MnuSol", "", 0, "0"},
    };
    for (const Caso& c : casos) {
        Elegir(PropietarioMenu::Fijo, QString::fromLatin1(c.menu), QString::fromLatin1(c.item));
        // A choice exists exactly when an item was triggered; `*c.item != '\0'` tells an empty
        // item apart.
        EXPECT_EQ(eleccion.has_value(), *c.item != '\0') << c.menu << " " << c.item;
        EXPECT_EQ(Numero(), c.opcion) << c.menu << " " << c.item;
        EXPECT_EQ(Codigo(), QString::fromLatin1(c.accion)) << c.menu << " " << c.item;
    }
}

TEST_F(Emergentes, ProgramasYFuentesDeUnBoton) {
    // Three programmes whose captions are their PrgSgs: 1 and 3 have PrgTip 1, 2 has PrgTip 3, and
    // only 3 is inactive.
    for (int id : {1, 2, 3})
        Db().Insertar(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), id},
                                                       {QStringLiteral("PrgNom"), QStringLiteral("P")},
                                                       {QStringLiteral("PrgSgs"), QStringLiteral("SG%1").arg(id)},
                                                       {QStringLiteral("PrgTip"), id == 2 ? 3 : 1},
                                                       {QStringLiteral("PrgAct"), id == 3 ? 0 : 1}});
    // The current window picks the filter: from UsoRrp the list is SG1 and SG2, since programme 3
    // is inactive.
    VentanaActual = QStringLiteral("UsoRrp");  // all active programmes
    QStringList vistos = Elegir(PropietarioMenu::Variable, QStringLiteral("MnuPrg"), QStringLiteral("MnuPrgP02"));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("SG1"), QStringLiteral("SG2")}));
    EXPECT_EQ(Numero(), 2);
    EXPECT_EQ(Codigo(), QStringLiteral("SG2"));

    // From AdmModPrg the list is SG1 and SG3: PrgTip 1 whatever PrgAct holds, so programme 2 of
    // type 3 drops out.
    VentanaActual = QStringLiteral("AdmModPrg");  // local programmes, active or not
    vistos = Elegir(PropietarioMenu::Variable, QStringLiteral("MnuPrg"), QString());
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("SG1"), QStringLiteral("SG3")}));
    EXPECT_FALSE(eleccion);

    // The sources menu ends with "TODAS"; triggering MnuFueFu4 gives number 4.
    vistos = Elegir(PropietarioMenu::Variable, QStringLiteral("MnuFue"), QStringLiteral("MnuFueFu4"));
    EXPECT_EQ(vistos.last(), QStringLiteral("TODAS"));
    EXPECT_EQ(Numero(), 4);
}

TEST_F(Emergentes, MenuDeGrillaSeVaciaTrasConstruirse) {
    // The grid menu reads these shared values when it is built and resets them afterwards, so they
    // must be set again before each pop.
    DatosMenuGrilla.filas = 12;
    DatosMenuGrilla.columnas = 5;
    DatosMenuGrilla.leyenda = QStringLiteral("Rojo: (Vencido)\nNaranja: (1 a 3 meses)");
    DatosMenuGrilla.titulo = QStringLiteral("Saldos");
    const QStringList vistos =
        Elegir(PropietarioMenu::Variable, QStringLiteral("MnuGri"), QStringLiteral("MnuGriExp"), QStringLiteral("Grilla"));
    EXPECT_TRUE(vistos.contains(QStringLiteral("Número de Filas: 12")));
    EXPECT_TRUE(vistos.contains(QStringLiteral("Número de Columnas: 5")));
    // Each line of the legend becomes its own caption, here the second one after the newline.
    EXPECT_TRUE(vistos.contains(QStringLiteral("Naranja: (1 a 3 meses)")));
    EXPECT_TRUE(vistos.contains(QStringLiteral("Exportar Grilla a Excel (F5)")));
    EXPECT_FALSE(eleccion);  // the grid menu records no choice
    EXPECT_EQ(DatosMenuGrilla.filas, 0);
    EXPECT_TRUE(DatosMenuGrilla.leyenda.isEmpty());
}

TEST_F(Emergentes, MenuDeInformacionAbreSoloDesdeLaVentanaPrincipalYSegunElPerfil) {
    mdi = std::make_unique<FrmMdi>();
    NombreUsuario = QStringLiteral("ANA");
    GestionActual = 2026;
    // Each row gives the restriction stage, the item triggered and the key of the window expected
    // to open.
    struct Caso {
        int etapa;
        const char* item;
        const char* clave;  // "" nothing opens
    } casos[] = {
        {11, "MnuDerUsu", "AdmRegUsu"}, {11, "MnuDerGes", "AdmRepAdm"}, {11, "MnuDerImm", "BexRepImm"},
        {12, "MnuDerUsu", ""},          {12, "MnuDerCpt", "BexRepCpt"}, {0, "MnuDerEst", ""},
        {0, "MnuDerHerCon", "AdmHerCon"}, {8, "MnuDerHerCon", ""}, {5, "MnuDerHerCon", "AdmHerCon"},
    };
    for (const Caso& c : casos) {
        RestriccionActual = c.etapa;
        // The stage takes effect only once applied, so both lines run before each pop.
        AplicarRestriccion();
        QStringList vistos;
        FijarGanchoMenu([&](QMenu& m) {
            for (QAction* a : m.findChildren<QAction*>()) vistos << a->text();
            m.findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
        });
        mdi->MostrarMenuInformacion(QPoint());
        EXPECT_TRUE(vistos.contains(QStringLiteral("Usuario: ANA")));
        EXPECT_TRUE(vistos.contains(QStringLiteral("Gestión: 2026")));
        EXPECT_TRUE(vistos.contains(QStringLiteral("Ventana activa: (Mdi)")));
        const auto lista = mdi->Area()->subWindowList();
        // The opened window is known by the object name of the first subwindow's widget; with no
        // subwindow the empty string matches the rows where nothing opens.
        EXPECT_EQ(lista.isEmpty() ? QString() : lista.first()->widget()->objectName(), QString::fromLatin1(c.clave))
            << c.etapa << " " << c.item;
        EXPECT_FALSE(ConexionAbierta());
        // Closes whatever opened so the next row starts with an empty area.
        CerrarVentanaTrabajo(*mdi);
    }
    // From a working window the items only inform.
    RestriccionActual = 11;
    AplicarRestriccion();
    // Opens AlmEnt as the working window; triggering MnuDerUsu then leaves VentanaActual and the
    // single subwindow as they were.
    mdi->EjecutarComando(QStringLiteral("MnuAlmEnt"));
    FijarGanchoMenu([](QMenu& m) { m.findChild<QAction*>(QStringLiteral("MnuDerUsu"))->trigger(); });
    mdi->MostrarMenuInformacion(QPoint());
    EXPECT_EQ(VentanaActual, QStringLiteral("AlmEnt"));
    EXPECT_EQ(mdi->Area()->subWindowList().size(), 1);
}

TEST_F(Emergentes, AlertasSoloConLaOpcionDelEstablecimiento) {
    mdi = std::make_unique<FrmMdi>();
    for (int ct2 : {0, 1}) {
        // Only element 2 of the establishment settings is changed: with 1 the alerts item
        // MnuDerAleCer is in the menu, with 0 it is absent.
        ConfiguracionEstablecimiento[2] = ct2;
        bool hayAlertas = false;
        FijarGanchoMenu([&](QMenu& m) { hayAlertas = m.findChild<QAction*>(QStringLiteral("MnuDerAleCer")) != nullptr; });
        mdi->MostrarMenuInformacion(QPoint());
        EXPECT_EQ(hayAlertas, ct2 == 1);
    }
}
