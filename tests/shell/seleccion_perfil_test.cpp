// The selection editors that the pickers open write only where the main window's stage
// profile offers the selection windows themselves.
#include "catalog/seleccion.h"
#include "shell/arbol_menu.h"

#include <gtest/gtest.h>

namespace pluva {
namespace {

TEST(SeleccionPerfil, ElPermisoDeLosEditoresEsElDelMenuDeSeleccion) {
    for (const char* menu : {"MnuSelMedEse", "MnuSelReaNoe", "MnuSelPrePrs", "MnuSelPrg", "MnuSelBqs"}) {
        const EntradaMenu* e = BuscarEntrada(QString::fromLatin1(menu));
        ASSERT_NE(e, nullptr) << menu;
        for (int etapa = 0; etapa <= 12; ++etapa)
            for (int admCt4 : {0, 1})
                EXPECT_EQ(PerfilPermiteSeleccion(etapa), HabilitadaEnPerfil(*e, etapa, admCt4)) << menu << " " << etapa;
    }
}

} // namespace
} // namespace pluva
