// Shared entry point of every test executable: the offscreen platform unless another is
// asked for, one application object for the whole run with the program's last resort for
// errors that escape a handler.
#include <gtest/gtest.h>

#include "core/politica_errores.h"
#include "platform/aplicacion.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    pluva::Aplicacion app(argc, argv);
    pluva::InstalarPoliticaErrores();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
