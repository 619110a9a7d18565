/*
 * Checks Trabajo::Ejecutar against a real database connection. A run that succeeds returns true,
 * closes the connection and shows no dialog. A database error returns false, closes the connection
 * and shows the generic system message. When the database file is missing, the work body never
 * runs, the desktop is marked finished, and exactly one dialog explains why.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "core/conexion.h"
#include "core/rutas.h"
#include "support/base_prueba.h"
#include "ui/trabajo.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class TrabajoConConexion : public BasePrueba {};

TEST_F(TrabajoConConexion, ElTrabajoCorrectoCierraLaConexion) {
    int filas = -1;
    EXPECT_TRUE(Trabajo().Ejecutar([&](Conexion& db) {
        filas = db.Escalar("SELECT count(*) FROM TblFinanciamiento").toInt();
    }));
    // Three is the number of financing rows the test expects BasePrueba's database to hold.
    EXPECT_EQ(filas, 3);
    EXPECT_FALSE(ConexionAbierta());
    EXPECT_TRUE(dialogos->registro.empty());
}

TEST_F(TrabajoConConexion, UnErrorDeBaseDeDatosSeAvisaYNoSeDaPorHecho) {
    EXPECT_FALSE(Trabajo().Ejecutar([](Conexion& db) { db.Ejecutar("SELECT * FROM TablaQueNoExiste"); }));
    EXPECT_FALSE(ConexionAbierta());
    EXPECT_EQ(dialogos->Ultimo(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
}

TEST_F(TrabajoConConexion, SinBaseDeDatosSeOfreceLaRestauracionYNoSeTrabaja) {
    CerrarConexion();
    // The fixture's connection is closed before the file is removed, so Ejecutar has to open the
    // database itself and finds no file.
    QFile::remove(RutaPrograma(ArchivoBaseDatos));
    bool trabajo = false;
    EXPECT_FALSE(Trabajo().Ejecutar([&](Conexion&) { trabajo = true; }));
    EXPECT_FALSE(trabajo);
    EXPECT_TRUE(escritorio->terminado);
    // No exit copy either: the user reads why, and nothing is asked about a copy that is not there.
    ASSERT_EQ(dialogos->registro.size(), 1u);
    EXPECT_TRUE(dialogos->Ultimo().startsWith("No existe la base de datos del Sistema PLUVA (bdPluva.mdb)"))
        << dialogos->Ultimo().toStdString();
}

} // namespace
