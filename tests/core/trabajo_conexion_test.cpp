/*
 * Exercises the connection the program keeps to its database. TrabajarConConexion runs a piece of
 * work on it, returns whether it succeeded, and reports failures through the recording dialog
 * double. CerrarConexion keeps the SQLite handle, so the next AbrirConexion hands it back. A new
 * handle is opened when the file was replaced, when LiberarConexion dropped the old one, or when
 * ModoGestionCerrada and RutaGestionCerrada call for another file or mode.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

#include "core/conexion.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class TrabajoConConexion : public BasePrueba {};

TEST_F(TrabajoConConexion, ElTrabajoCorrectoCierraLaConexion) {
    int filas = -1;
    // Work that throws nothing returns true and leaves the connection closed, with no message
    // shown.
    EXPECT_TRUE(TrabajarConConexion([&](Conexion& db) {
        filas = db.Escalar("SELECT count(*) FROM TblFinanciamiento").toInt();
    }));
    // The tests expect three rows in TblFinanciamiento in the fixture's database.
    EXPECT_EQ(filas, 3);
    EXPECT_FALSE(ConexionAbierta());
    EXPECT_TRUE(dialogos->registro.empty());
}

TEST_F(TrabajoConConexion, UnErrorDeBaseDeDatosSeAvisaYNoSeDaPorHecho) {
    // The query throws inside the work. The call returns false, and the user reads the generic
    // system error.
    EXPECT_FALSE(TrabajarConConexion([](Conexion& db) { db.Ejecutar("SELECT * FROM TablaQueNoExiste"); }));
    EXPECT_FALSE(ConexionAbierta());
    EXPECT_EQ(dialogos->Ultimo(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
}

TEST_F(TrabajoConConexion, SinBaseDeDatosSeOfreceLaRestauracionYNoSeTrabaja) {
    CerrarConexion();
    QFile::remove(RutaPrograma(ArchivoBaseDatos));
    bool trabajo = false;
    EXPECT_FALSE(TrabajarConConexion([&](Conexion&) { trabajo = true; }));
    EXPECT_FALSE(trabajo);
    // With no database file the desktop is ended and the work never runs.
    EXPECT_TRUE(escritorio->terminado);
    // No exit copy either: nothing is asked about one.
    EXPECT_TRUE(dialogos->Ultimo().startsWith("No existe la base de datos del Sistema PLUVA (bdPluva.mdb) y en la "
                                              "carpeta del programa no hay una copia bdRespaldo.mdb"))
        << dialogos->Ultimo().toStdString();
}

// A database this copy cannot open for a reason of the system (here a folder in its place) is
// no damaged file: with a sound exit copy at hand, nothing is offered to replace it, the user
// reads why in Spanish, and both stay as they were.
TEST_F(TrabajoConConexion, UnaBaseQueNoSePuedeAbrirSinEstarDanadaNoSeOfreceRestaurar) {
    CerrarConexion();
    // LiberarConexion drops the kept handle, so the next open meets the folder rather than the old
    // file.
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const QString respaldo = RutaPrograma(ArchivoRespaldo);
    ASSERT_TRUE(QFile::copy(base, respaldo));
    ASSERT_TRUE(QFile::remove(base));
    ASSERT_TRUE(QDir().mkdir(base));
    EXPECT_FALSE(TrabajarConConexion([](Conexion&) { ADD_FAILURE() << "no debía correr"; }));
    EXPECT_TRUE(escritorio->terminado);
    ASSERT_EQ(dialogos->registro.size(), 1u);
    // A single plain notice is shown, not a question, so no restore is offered.
    EXPECT_FALSE(dialogos->registro[0].pregunta);
    EXPECT_TRUE(dialogos->Ultimo().startsWith("No se pudo abrir la base de datos bdPluva.mdb (carpeta del programa): "
                                              "en su lugar hay una carpeta"))
        << dialogos->Ultimo().toStdString();
    EXPECT_FALSE(dialogos->Ultimo().contains(QStringLiteral("dañada")));
    EXPECT_TRUE(QFileInfo(base).isDir());
    EXPECT_TRUE(QFileInfo(respaldo).isFile());
    QDir().rmdir(base);
}

// ---- the file stays open across operations

TEST_F(TrabajoConConexion, CerrarDejaElArchivoAbiertoParaLaSiguienteOperacion) {
    Conexion& primera = AbrirConexion();
    primera.Escalar("SELECT count(*) FROM TblFinanciamiento");
    // The native handle identifies the open file, so equal pointers show that closing kept it.
    const auto* nativa = primera.Nativo();
    CerrarConexion();
    EXPECT_FALSE(ConexionAbierta());
    // While the connection is closed, ConexionBaseDatos throws instead of handing out the kept
    // handle.
    EXPECT_THROW(ConexionBaseDatos(), ErrorBaseDatos);
    EXPECT_EQ(AbrirConexion().Nativo(), nativa);
    EXPECT_TRUE(ConexionAbierta());
    // Once released, the handle is gone. The next open makes a new one and still sees three rows.
    LiberarConexion();
    EXPECT_FALSE(ConexionAbierta());
    EXPECT_EQ(AbrirConexion().Escalar("SELECT count(*) FROM TblFinanciamiento").toInt(), 3);
}

TEST_F(TrabajoConConexion, CerrarDeshaceLoQueQuedoSinConfirmar) {
    Conexion& db = AbrirConexion();
    db.Comenzar();
    db.Ejecutar("INSERT INTO TblFinanciamiento (FinId, FinNom) VALUES (9, 'X')");
    CerrarConexion();
    // Closing rolled back the open transaction: the depth is back to 0 and the inserted row is
    // gone.
    EXPECT_EQ(AbrirConexion().Profundidad(), 0);
    EXPECT_EQ(AbrirConexion().Escalar("SELECT count(*) FROM TblFinanciamiento").toInt(), 3);
}

TEST_F(TrabajoConConexion, UnArchivoReemplazadoSeAbreDeNuevo) {
    AbrirConexion().Escalar("SELECT count(*) FROM TblFinanciamiento");
    CerrarConexion();
    // Another copy of the database takes the file's place (a restore, a compaction).
    const QString otra = Ruta("otra.mdb");
    {
        Conexion c(RutaPrograma(ArchivoBaseDatos));
        c.CopiarA(otra);
    }
    {
        Conexion c(otra);
        c.Ejecutar("DELETE FROM TblFinanciamiento WHERE FinId = 3");
    }
    // The rename puts the edited copy at the database's name while the old handle is still kept.
    ASSERT_EQ(std::rename(QFile::encodeName(otra).constData(),
                          QFile::encodeName(RutaPrograma(ArchivoBaseDatos)).constData()), 0);
    // Two rows prove that the reopen read the new file rather than the kept handle on the old one.
    EXPECT_EQ(AbrirConexion().Escalar("SELECT count(*) FROM TblFinanciamiento").toInt(), 2);
    // A deleted file is missing for the next operation, as if it had been closed.
    CerrarConexion();
    QFile::remove(RutaPrograma(ArchivoBaseDatos));
    // After the file is deleted, the next piece of work finds no database and ends the desktop.
    EXPECT_FALSE(TrabajarConConexion([](Conexion&) {}));
    EXPECT_TRUE(escritorio->terminado);
}

TEST_F(TrabajoConConexion, UnaTransaccionEnCursoNoCambiaDeArchivo) {
    Conexion& db = AbrirConexion();
    Transaccion t(db);
    db.Ejecutar("INSERT INTO TblFinanciamiento (FinId, FinNom) VALUES (9, 'X')");
    ModoGestionCerrada = true;
    RutaGestionCerrada = "Otra.mdb;";
    // During an open transaction the closed-period settings are ignored and the same connection
    // object comes back, so the commit lands in the normal file.
    EXPECT_EQ(&AbrirConexion(), &db);
    t.Confirmar();
    ModoGestionCerrada = false;
    // The committed row makes 3 + 1 = 4.
    EXPECT_EQ(AbrirConexion().Escalar("SELECT count(*) FROM TblFinanciamiento").toInt(), 4);
}

TEST_F(TrabajoConConexion, LaGestionCerradaAbreSuPropioArchivo) {
    {
        Conexion c(RutaPrograma(ArchivoBaseDatos));
        c.CopiarA(Ruta("Gestion2025.mdb"));
    }
    {
        Conexion c(Ruta("Gestion2025.mdb"));
        c.Ejecutar("DELETE FROM TblFinanciamiento");
    }
    EXPECT_EQ(AbrirConexion().Escalar("SELECT count(*) FROM TblFinanciamiento").toInt(), 3);
    CerrarConexion();
    ModoGestionCerrada = true;
    RutaGestionCerrada = "Gestion2025.mdb;";
    // The closed period opens the emptied Gestion2025.mdb read-only. Clearing the settings returns
    // to the normal, writable file with its three rows.
    EXPECT_EQ(AbrirConexion().Escalar("SELECT count(*) FROM TblFinanciamiento").toInt(), 0);
    EXPECT_TRUE(AbrirConexion().SoloLectura());
    CerrarConexion();
    ModoGestionCerrada = false;
    RutaGestionCerrada.clear();
    EXPECT_EQ(AbrirConexion().Escalar("SELECT count(*) FROM TblFinanciamiento").toInt(), 3);
    EXPECT_FALSE(AbrirConexion().SoloLectura());
    CerrarConexion();
}

// The mode belongs to the file kept open: entering or leaving a closed period opens the
// file again in its own mode, even when both name the same file.
TEST_F(TrabajoConConexion, EntrarOSalirDeLaGestionCerradaCambiaElModo) {
    const auto filas = [] { return AbrirConexion().Escalar("SELECT count(*) FROM TblFinanciamiento").toInt(); };
    AbrirConexion().Ejecutar("INSERT INTO TblFinanciamiento (FinId, FinNom) VALUES (9, 'X')");
    CerrarConexion();
    ModoGestionCerrada = true;
    RutaGestionCerrada = QString(ArchivoBaseDatos) + ";";
    // The path is the same as the normal file, yet the file is opened read-only, so the change of
    // mode alone forces a reopen.
    ASSERT_EQ(AbrirConexion().Ruta(), RutaPrograma(ArchivoBaseDatos));
    EXPECT_TRUE(AbrirConexion().SoloLectura());
    EXPECT_THROW(AbrirConexion().Ejecutar("DELETE FROM TblFinanciamiento"), ErrorSoloLectura);
    // The read-only error inside the work is reported with MensajeSoloConsulta, the call returns
    // false, and the count stays at 4.
    EXPECT_FALSE(TrabajarConConexion([](Conexion& db) { db.Ejecutar("DELETE FROM TblFinanciamiento"); }));
    EXPECT_EQ(dialogos->Ultimo(), MensajeSoloConsulta());
    EXPECT_EQ(filas(), 4);
    CerrarConexion();
    ModoGestionCerrada = false;
    RutaGestionCerrada.clear();
    // Leaving the closed period reopens the same file for writing, so the extra row can be
    // deleted.
    EXPECT_FALSE(AbrirConexion().SoloLectura());
    AbrirConexion().Ejecutar("DELETE FROM TblFinanciamiento WHERE FinId = 9");
    EXPECT_EQ(filas(), 3);
}

} // namespace
