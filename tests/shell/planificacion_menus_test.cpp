// The programming and quotation windows in the menus: the working windows are not offered to
// the reports-only session (stage 12), their print views are.
#include <gtest/gtest.h>

#include "shell/arbol_menu.h"

using namespace pluva;

TEST(MenusPlanificacion, SoloReportesOfreceLasVistasYNoLasVentanasDeTrabajo) {
    struct Caso {
        const char* entrada;
        bool etapa10;
        bool etapa12;
    } casos[] = {{"MnuProCon", true, false},
                 {"MnuAdqCot", true, false},
                 {"MnuProRepCon", true, true},
                 {"MnuAdqRepCot", true, true}};
    for (const Caso& c : casos) {
        const EntradaMenu* e = BuscarEntrada(QString::fromLatin1(c.entrada));
        ASSERT_NE(e, nullptr) << c.entrada;
        EXPECT_EQ(HabilitadaEnPerfil(*e, 10, 0), c.etapa10) << c.entrada;
        EXPECT_EQ(HabilitadaEnPerfil(*e, 12, 0), c.etapa12) << c.entrada;
    }
}
