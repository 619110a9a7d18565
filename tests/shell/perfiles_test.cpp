// Stage profiles, their post-step and the locked menu bar of the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "apoyo_shell.h"
#include "core/contexto.h"
#include "core/ventanas.h"
#include "shell/FrmMdi.h"
#include "shell/arbol_menu.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

// Each test gets its own main window, built after the base setup and destroyed in TearDown before
// the base teardown runs, so no profile or caption carries over from one test to the next.
class Perfiles : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        mdi = std::make_unique<FrmMdi>();
    }
    void TearDown() override {
        mdi.reset();
        BasePrueba::TearDown();
    }
    // The name must be one that Entrada knows, because the returned pointer is used without a
    // check.
    bool Habilitada(const char* nombre) { return mdi->Entrada(QString::fromLatin1(nombre))->isEnabled(); }
    std::unique_ptr<FrmMdi> mdi;
};

// Parses "A,0,4-7,9-11" into the set of profiles (A = update phase).
QSet<int> Perfiles_(const QString& texto) {
    // Example: "A,0,4-7" gives {PerfilActualizacion, 0, 4, 5, 6, 7}. Ranges include both ends, a
    // range written high-to-low adds nothing, and empty parts between commas are skipped.
    QSet<int> r;
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("A")) {
            r.insert(PerfilActualizacion);
        } else if (parte.contains(QLatin1Char('-'))) {
            for (int i = parte.section('-', 0, 0).toInt(); i <= parte.section('-', 1, 1).toInt(); ++i) r.insert(i);
        } else {
            r.insert(parte.toInt());
        }
    }
    return r;
}

// The update phase plus stages 0 through 12, fourteen profiles in all, the same ones the count
// table in the next test covers.
const int kTodos[] = {PerfilActualizacion, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

} // namespace

TEST_F(Perfiles, CadaPerfilHabilitaExactamenteSuCuenta) {
    ExisteProgramaServicios = true;  // a hidden entry reads as disabled
    struct Caso {
        int perfil;
        int habilitadas;
    } casos[] = {{PerfilActualizacion, 16}, {0, 6},    {1, 32},   {2, 59},   {3, 77},  {4, 124}, {5, 203},
                 {6, 207},                  {7, 218},  {8, 146},  {9, 148},  {10, 216}, {11, 220}, {12, 136}};
    for (const Caso& c : casos) {
        // The result never depends on what the previous profile left.
        for (int previo : {0, 11, 12}) {
            mdi->AplicarPerfil(previo);
            mdi->AplicarPerfil(c.perfil);
            EXPECT_EQ(ContarHabilitadas(*mdi), c.habilitadas) << "perfil " << c.perfil << " tras " << previo;
        }
    }
}

TEST_F(Perfiles, EntradasNotablesDeLaMatriz) {
    struct Caso {
        const char* entrada;
        const char* perfiles;
    } casos[] = {
        {"MnuAdm", "A,0-12"},          {"MnuAdmAce", "A,0-12"},       {"MnuSal", "A,0-12"},
        {"MnuAdmHerCon", "0,4-7,9-11"}, {"MnuAdmHer", "A,1-12"},       {"MnuAdmHerBac", "A,1-11"},
        {"MnuAdmActPar", "A,1-7,9-11"}, {"MnuAdmRegUsu", "0-11"},      {"MnuAdmEli", "3-11"},
        {"MnuAlmIni", "3-5"},          {"MnuAlmEnt", "3-7,9-11"},     {"MnuBexImm", "5-7,9-11"},
        {"MnuBexRps", "5-11"},         {"MnuBexCpt", "6-8,11"},       {"MnuBexRepRps", "6-8,10-12"},
        {"MnuDisRepDsf", "5-12"},      {"MnuDisRepDsv", "5-8,10-12"}, {"MnuAdmHerGes", "8"},
        {"MnuAdmHerCer", "9-12"},      {"MnuProCon", "7-11"},         {"MnuAdmModUsu", "2-11"},
        {"MnuDisDesRrs", "5-7,10,11"}, {"MnuSelRep", "3-12"},         {"MnuAdmHerExp", "6-8,11,12"},
    };
    // All profiles are applied in turn to the same window. Each listed entry must be enabled
    // exactly when the profile is in its parsed set; for example, MnuAlmIni with "3-5" is on in
    // stages 3, 4 and 5 only.
    for (int perfil : kTodos) {
        mdi->AplicarPerfil(perfil);
        for (const Caso& c : casos)
            EXPECT_EQ(Habilitada(c.entrada), Perfiles_(QString::fromLatin1(c.perfiles)).contains(perfil))
                << c.entrada << " en el perfil " << perfil;
    }
}

TEST_F(Perfiles, ConsumoDirectoEnLaCuartaYEnLaDecimaprimera) {
    struct Caso {
        int admCt4;
        int perfil;
        bool descargos;      // MnuDisDes and MnuDisDesFra
        bool saldoVariable;  // the ten entries of variable-balance distribution
    } casos[] = {{0, 4, false, false}, {2, 4, false, false}, {1, 4, true, false}, {0, 11, true, true}, {1, 11, true, false}};
    for (const Caso& c : casos) {
        // The setting is written before AplicarPerfil, since the expected results change with it
        // under the same profile.
        ConfiguracionEstablecimiento[4] = c.admCt4;
        mdi->AplicarPerfil(c.perfil);
        EXPECT_EQ(Habilitada("MnuDisDes"), c.descargos) << c.admCt4 << "/" << c.perfil;
        EXPECT_EQ(Habilitada("MnuDisDesFra"), c.descargos) << c.admCt4 << "/" << c.perfil;
        for (const char* n : {"MnuDisDesRrs", "MnuDisDesNeg", "MnuDisRepDsv", "MnuDisRepKar", "MnuDisRepSal"})
            EXPECT_EQ(Habilitada(n), c.saldoVariable && c.perfil == 11) << n << " " << c.admCt4 << "/" << c.perfil;
        // Traced: {0,4} and {2,4} expect MnuDisDsv on (admCt4 is not 1 in stage 4), {1,4} expects
        // it off, {0,11} expects it on through saldoVariable, and {1,11} expects it off.
        EXPECT_EQ(Habilitada("MnuDisDsv"), c.saldoVariable || (c.admCt4 != 1 && c.perfil == 4)) << c.admCt4;
        if (c.perfil == 11) {
            EXPECT_TRUE(Habilitada("MnuDisDsf"));
            EXPECT_TRUE(Habilitada("MnuDisRepDsf"));
            EXPECT_TRUE(Habilitada("MnuDisRepFra"));
        }
    }
}

TEST_F(Perfiles, TituloDeLaVentanaPrincipal) {
    NombreUsuario = QStringLiteral("ANA");
    for (int perfil : kTodos) {
        mdi->AplicarPerfil(perfil);
        // The update phase and stages 0 and 1 show the bare caption; stages 2 to 12 add the user.
        const bool conUsuario = perfil >= 2 && perfil <= 12;
        EXPECT_EQ(mdi->windowTitle(), conUsuario ? QStringLiteral("PLUVA - [Usuario:ANA]") : QStringLiteral("PLUVA"))
            << perfil;
    }
    NombreUsuario.clear();
    // With the name cleared, Quinta still writes the user bracket, left empty.
    mdi->Quinta();
    EXPECT_EQ(mdi->windowTitle(), QStringLiteral("PLUVA - [Usuario:]"));
}

// While a closed period's archive is open the caption names that year and says it only reads,
// also while a working window holds the bar.
TEST_F(Perfiles, ConUnaGestionCerradaAbiertaElTituloLoDice) {
    NombreUsuario = QStringLiteral("ANA");
    ModoGestionCerrada = true;
    GestionActual = 2025;
    mdi->AplicarPerfil(12);
    EXPECT_EQ(mdi->windowTitle(), QStringLiteral("PLUVA - [Usuario:ANA] - [Gestión cerrada 2025: solo lectura]"));
    // Desactivar takes away the user part of the caption but keeps the closed-period notice.
    mdi->Desactivar();
    EXPECT_EQ(mdi->windowTitle(), QStringLiteral("PLUVA - [Gestión cerrada 2025: solo lectura]"));
}

TEST_F(Perfiles, ElPasoFinalEscribeFuentesGestionYServiciosP) {
    NombreFuente1 = QStringLiteral("ZEB");
    NombreFuente2 = QString();
    NombreFuente3 = QStringLiteral("Venta");
    GestionActual = 2019;
    // The captions are checked under both settings and must match. Only the four Prp entries
    // follow ExisteProgramaServicios, while MnuUsoRrp stays visible either way. The empty second
    // source leaves the trailing blank in "Servicios ", and year 2019 yields "Abrir Gestión 2020".
    for (bool programas : {false, true}) {
        ExisteProgramaServicios = programas;
        mdi->Octava();
        auto texto = [&](const char* n) { return mdi->Entrada(QString::fromLatin1(n))->text(); };
        EXPECT_EQ(texto("MnuSelPrePrs"), QStringLiteral("Servicios ZEB"));
        EXPECT_EQ(texto("MnuSelPrePrp"), QStringLiteral("Servicios "));
        EXPECT_EQ(texto("MnuSelRepPrs"), QStringLiteral("Lista de Selección de Servicios ZEB"));
        EXPECT_EQ(texto("MnuUsoRrv"), QStringLiteral("Recetario/Recibo Venta"));
        EXPECT_EQ(texto("MnuDisDesRrp"), QStringLiteral("Recetario/Recibo "));
        EXPECT_EQ(texto("MnuAdmActPre"), QStringLiteral("Servicios ZEB"));
        EXPECT_EQ(texto("MnuAdmRefPrs"), QStringLiteral("Lista de Servicios ZEB"));
        EXPECT_EQ(texto("MnuAdmHerGes"), QStringLiteral("Abrir Gestión 2020"));
        for (const char* n : {"MnuSelPrePrp", "MnuSelRepPrp", "MnuAdmActPrp", "MnuAdmRefPrp"})
            EXPECT_EQ(mdi->Entrada(QString::fromLatin1(n))->isVisible(), programas) << n;
        EXPECT_TRUE(mdi->Entrada(QStringLiteral("MnuUsoRrp"))->isVisible());
    }
}

TEST_F(Perfiles, DesactivarBloqueaLaBarraMenosLaAyuda) {
    NombreUsuario = QStringLiteral("ANA");
    mdi->Decimaprimera();
    mdi->Desactivar();
    // The user is set, yet Desactivar brings the caption back to "PLUVA".
    EXPECT_EQ(mdi->windowTitle(), QStringLiteral("PLUVA"));
    for (const char* n : {"MnuSel", "MnuPro", "MnuAdq", "MnuAlm", "MnuDis", "MnuUso", "MnuBex", "MnuAdm", "MnuSal"})
        EXPECT_FALSE(Habilitada(n)) << n;
    for (const char* n : {"MnuAyu", "MnuAyuAyu", "MnuAyuRep", "MnuAlmEnt"}) EXPECT_TRUE(Habilitada(n)) << n;
    // MnuAlmEnt still reports itself enabled, but Alcanzable says it cannot be reached while its
    // menu is locked.
    EXPECT_FALSE(mdi->Alcanzable(QStringLiteral("MnuAlmEnt")));
}

TEST_F(Perfiles, ElDespachadorAplicaLaEtapaYNoDejaEncerradoAnteUnaEtapaDesconocida) {
    ExisteProgramaServicios = true;
    RestriccionActual = 7;
    VentanaActual = QStringLiteral("AlmEnt");
    // Stage 7 through the dispatcher sends VentanaActual back to "Mdi" and gives the same 218
    // entries as AplicarPerfil(7), with no message shown.
    AplicarRestriccion();
    EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
    EXPECT_EQ(ContarHabilitadas(*mdi), 218);
    EXPECT_TRUE(dialogos->registro.empty());

    // -1 and 13 lie just outside stages 0 to 12. Desactivar runs first so the window starts
    // locked; the system error must appear, and the 6-entry blocked profile must follow with
    // MnuSal reachable, so the user can still leave.
    for (int etapa : {-1, 13}) {
        dialogos->Limpiar();
        mdi->Desactivar();
        RestriccionActual = etapa;
        AplicarRestriccion();
        EXPECT_EQ(dialogos->Textos(),
                  QStringList{QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.")});
        EXPECT_EQ(ContarHabilitadas(*mdi), 6) << etapa;  // the blocked profile: users, about, exit
        EXPECT_TRUE(mdi->Alcanzable(QStringLiteral("MnuSal")));
    }
}
