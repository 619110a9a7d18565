#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "apoyo_core.h"
#include "core/archivos.h"
#include "core/carga.h"
#include "core/conexiones_externas.h"
#include "core/contexto.h"
#include "core/politica_errores.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class CargaTest : public BaseCore {};

TEST_F(CargaTest, NombresDeFuentes) {
    CargarNombresFuentes(Db());
    EXPECT_EQ(NombreFuente1, "S");
    EXPECT_EQ(NombreFuente3, "V");
    Db().Ejecutar("INSERT INTO TblFinanciamiento VALUES (0, 'TODAS'), (3, 'VENTA'), (1, 'SUMI'), (2, 'PROG')");
    CargarNombresFuentes(Db());
    EXPECT_EQ(NombreFuente1, "SUMI");
    EXPECT_EQ(NombreFuente2, "PROG");
    EXPECT_EQ(NombreFuente3, "VENTA");
}

TEST_F(CargaTest, GestionYRestriccionConTablasVacias) {
    GestionActual = 1999;
    RestriccionActual = 7;
    CargarGestion(Db());
    CargarRestriccion(Db());
    EXPECT_EQ(GestionActual, 2026);  // the calendar year of the clock
    EXPECT_EQ(RestriccionActual, 0);  // no stage recorded yet
    Db().Ejecutar("INSERT INTO TblGestion VALUES (1, 2025), (3, 2027), (2, 2026)");
    Db().Ejecutar("INSERT INTO TblRestriccion VALUES (1, 1), (2, 5), (10, 11), (9, 12)");
    CargarGestion(Db());
    CargarRestriccion(Db());
    EXPECT_EQ(GestionActual, 2027);
    EXPECT_EQ(RestriccionActual, 11);
}

TEST_F(CargaTest, VersionesDelEstablecimiento) {
    CargarVersionBaseDatos(Db());
    CargarVersionSistema(Db());
    EXPECT_EQ(VersionBaseDatos, 0);  // no facility row
    EXPECT_EQ(VersionSistema, "0");
    EXPECT_THROW(GuardarVersionSistema(Db(), "19.0.0"), ErrorBaseDatos);
    EXPECT_EQ(VersionSistema, "0");
    Db().Ejecutar("INSERT INTO TblAdministrativos VALUES ('1001', 19, NULL)");
    GuardarVersionSistema(Db(), "19.0.2");
    VersionSistema.clear();
    CargarVersionSistema(Db());
    CargarVersionBaseDatos(Db());
    EXPECT_EQ(VersionSistema, "19.0.2");
    EXPECT_EQ(VersionBaseDatos, 19);
    // An older database without the columns.
    Db().EjecutarScript("ALTER TABLE TblAdministrativos DROP COLUMN AdmVSi; ALTER TABLE TblAdministrativos DROP COLUMN AdmVer;");
    CargarVersionSistema(Db());
    CargarVersionBaseDatos(Db());
    EXPECT_EQ(VersionSistema, "0");
    EXPECT_EQ(VersionBaseDatos, 0);
}

TEST_F(CargaTest, DispensadorDelUsuario) {
    Db().Ejecutar("INSERT INTO TblDispensadores VALUES (4, 'ANA', 'PEREZ', 'ROJAS', 1), (5, 'LUIS', 'SOTO', 'PAZ', 0)");
    Db().Ejecutar("INSERT INTO TblUsuarios (UsuId, UsuNom, DsrId) VALUES (1, 'ANA', 4), (2, 'SIN', 0)");
    NombreDispensadorUsuario = "antes";
    UsuarioActual = 2;
    EXPECT_FALSE(CargarDispensadorUsuario(Db()));  // no dispenser: no error, nothing changes
    EXPECT_EQ(NombreDispensadorUsuario, "antes");
    UsuarioActual = 1;
    EXPECT_TRUE(CargarDispensadorUsuario(Db()));
    EXPECT_EQ(NombreDispensadorUsuario, "ANA PEREZ ROJAS");
    EXPECT_EQ(MarcaSts, 1);

    GuardarDispensadorUsuario(Db(), 5);
    EXPECT_EQ(DispensadorUsuario, 5);
    EXPECT_EQ(Db().Escalar("SELECT UsuDsr FROM TblUsuarios WHERE UsuId = 1").toInt(), 5);
    EXPECT_TRUE(Db().Escalar("SELECT UsuDsr FROM TblUsuarios WHERE UsuId = 2").isNull());
}

// The plain-value form works on its caller's connection (opened and closed by the window's
// error policy); a failed store leaves the row, the process-wide value and the connection
// as they were, for the caller to put its box back.
TEST_F(CargaTest, PreferenciaDeRelacionadosConValor) {
    Db().Ejecutar("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuRel) VALUES (1, 'ANA', 0), (2, 'LUIS', 1)");
    UsuarioActual = 1;
    PreferenciaRelacionados = 0;
    GuardarPreferenciaRelacion(Db(), 1);
    EXPECT_TRUE(ConexionAbierta());
    EXPECT_EQ(PreferenciaRelacionados, 1);
    EXPECT_EQ(Db().Escalar("SELECT UsuRel FROM TblUsuarios WHERE UsuId = 1").toInt(), 1);
    EXPECT_EQ(Db().Escalar("SELECT UsuRel FROM TblUsuarios WHERE UsuId = 2").toInt(), 1);

    Db().Ejecutar("CREATE TRIGGER Falla BEFORE UPDATE OF UsuRel ON TblUsuarios BEGIN SELECT RAISE(ABORT, 'falla'); END");
    EXPECT_THROW(GuardarPreferenciaRelacion(Db(), 0), ErrorBaseDatos);
    EXPECT_EQ(PreferenciaRelacionados, 1);
    EXPECT_EQ(Db().Escalar("SELECT UsuRel FROM TblUsuarios WHERE UsuId = 1").toInt(), 1);
    EXPECT_EQ(Db().Profundidad(), 0);  // no transaction left open
    EXPECT_TRUE(ConexionAbierta());
}

TEST_F(CargaTest, ContarYDesmarcar) {
    Db().Ejecutar("INSERT INTO TblSeleccion VALUES (1, 'A', NULL, NULL), (2, 'B', 1, NULL), (3, 'C', NULL, NULL)");
    NumeroRegistros = 9;
    EXPECT_EQ(ContarRegistros(Db(), "SELECT SelId FROM TblSeleccion WHERE SelCla Is Null"), 2);
    EXPECT_EQ(NumeroRegistros, 2);
    EXPECT_EQ(ContarRegistros(Db(), "SELECT SelId FROM TblSeleccion WHERE SelNom = ?1", {"x'; DROP TABLE TblSeleccion; --"}), 0);
    EXPECT_EQ(NumeroRegistros, 0);
    DesmarcarDatos(Db(), "TblSeleccion", "SelCla", "SelCla Is Null");
    EXPECT_EQ(Db().Escalar("SELECT Count(*) FROM TblSeleccion WHERE SelCla = 0").toInt(), 2);
    EXPECT_EQ(Db().Escalar("SELECT SelCla FROM TblSeleccion WHERE SelId = 2").toInt(), 1);
    EXPECT_THROW(DesmarcarDatos(Db(), "TblSeleccion; DROP TABLE x", "SelCla", ""), ErrorBaseDatos);
}

TEST_F(CargaTest, CopiarArchivoInformaElResultado) {
    const QString origen = Ruta("Otros/origen.txt"), destino = Ruta("Otros/destino.txt");
    QFile f(origen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("datos nuevos");
    f.close();
    QFile d(destino);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write("datos viejos");
    d.close();
    auto r = CopiarArchivo(Ruta("Otros/no_existe.txt"), destino);
    EXPECT_FALSE(r.correcto);
    EXPECT_FALSE(r.error.isEmpty());
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(d.readAll(), "datos viejos");  // a failed copy leaves the target as it was
    d.close();
    r = CopiarArchivo(origen, Ruta("no_existe/destino.txt"));
    EXPECT_FALSE(r.correcto);
    r = CopiarArchivo(origen, destino);
    EXPECT_TRUE(r.correcto) << r.error.toStdString();
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(d.readAll(), "datos nuevos");
    EXPECT_TRUE(RestosCopiasA(destino).isEmpty());
}

TEST_F(CargaTest, AbrirConexionAvisaYTerminaSiLaBaseNoAbre) {
    CerrarConexion();
    QFile::remove(Ruta("bdPluva.mdb"));
    QFile basura(Ruta("bdPluva.mdb"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write(QByteArray(4096, 'x'));
    basura.close();
    // No exit copy to offer: the user reads why (nothing is asked about one).
    EXPECT_THROW(AbrirConexion(), ErrorConexion);
    EXPECT_TRUE(escritorio->terminado);
    EXPECT_TRUE(dialogos->Ultimo().startsWith("La base de datos del Sistema PLUVA (bdPluva.mdb) esta dañada y en la "
                                              "carpeta del programa no hay una copia bdRespaldo.mdb"))
        << dialogos->Ultimo().toStdString();
}

// The tables every facility database has are looked for as SQLite finds a table: regardless of
// the case of ASCII letters only. A table whose name differs by a letter that only Unicode
// folds into another (U+017F, the long s, into "s"; U+212A, the Kelvin sign, into "k") is
// another table: the file lacks the program's, and takes the damaged road.
TEST_F(CargaTest, LasTablasDeLaBaseSeBuscanComoLasBuscaSqlite) {
    struct Caso {
        const char* nombre;
        const char* movimientos;  // the tables of the file in place of TblMovimientos and TblKardex
        const char* kardex;
        bool abre;
    };
    const Caso casos[] = {
        {"los mismos nombres", "TblMovimientos", "TblKardex", true},
        {"otras mayúsculas", "TBLmovimientoS", "tblkardex", true},
        {"una s larga en lugar de la s", "TblMovimientoſ", "TblKardex", false},
        {"el signo Kelvin en lugar de la K", "TblMovimientos", "Tbl\u212Aardex", false},
    };
    FijarTablasBaseDatos({QStringLiteral("TblAdministrativos"), QStringLiteral("TblMovimientos"), QStringLiteral("TblKardex")});
    int ofrecida = 0;
    FijarAccionBaseDanada([&ofrecida] { ++ofrecida; });
    // The program's own policy and list back whatever happens.
    const auto restaurar = qScopeGuard([] {
        InstalarPoliticaErrores();
        FijarTablasBaseDatos({});
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        LiberarConexion();
        escritorio->terminado = false;
        ofrecida = 0;
        ASSERT_TRUE(QFile::remove(Ruta("bdPluva.mdb")));
        {
            Conexion db(Ruta("bdPluva.mdb"), Conexion::Modo::Crear);
            db.Ejecutar("CREATE TABLE TblAdministrativos (AdmCod TEXT, AdmVer INTEGER, AdmVSi TEXT)");
            for (const char* tabla : {c.movimientos, c.kardex})
                db.Ejecutar(QStringLiteral("CREATE TABLE \"%1\" (Id INTEGER)").arg(QString::fromUtf8(tabla)));
        }
        if (c.abre) {
            EXPECT_NO_THROW(AbrirConexion());
            CerrarConexion();
        } else {
            EXPECT_THROW(AbrirConexion(), ErrorConexion);
            EXPECT_TRUE(escritorio->terminado);
        }
        EXPECT_EQ(ofrecida, c.abre ? 0 : 1);
    }
}

TEST_F(CargaTest, ConexionesLateralesFaltanSinError) {
    EXPECT_EQ(AbrirConexionPrescripcion(), nullptr);
    QFile basura(Ruta("bdExterna.mdb"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write(QByteArray(4096, 'x'));
    basura.close();
    EXPECT_EQ(AbrirConexionExterna(), nullptr);
    { Conexion c(Ruta("bdPrescripcion.mdb"), Conexion::Modo::Crear); c.Ejecutar("CREATE TABLE T (x)"); }
    auto c = AbrirConexionPrescripcion();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->ExisteTabla("T"));
    EXPECT_TRUE(dialogos->registro.empty());
}

} // namespace
