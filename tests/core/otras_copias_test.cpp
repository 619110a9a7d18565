// Several copies of the program on one database: a copy that replaces or rewrites the file
// does it alone or not at all, a session that only reads never does it, and a save that
// waited too long for another copy says so plainly.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/otras_copias.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

// The file's identity on its volume: a file renamed over it is another one.
quint64 Nodo(const QString& ruta) {
    struct stat datos {};
    return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? static_cast<quint64>(datos.st_ino) : 0;
}

class OtrasCopias : public CarpetaPrueba {
protected:
    void SetUp() override {
        CarpetaPrueba::SetUp();
        FijarCarpetaPrograma(carpeta.path());
        BaseConFilas(Ruta("bdPluva.mdb"), 200, "x");
        // The shared connection opens only a facility database: one with the facility's record.
        Conexion(Ruta("bdPluva.mdb")).Ejecutar("CREATE TABLE TblAdministrativos (AdmCod TEXT)");
        BaseConFilas(Ruta("otra.plv"), 3, "y");
    }
    void TearDown() override {
        LiberarConexion();
        RetirarCopia();
        SesionSoloLectura = false;
        ModoGestionCerrada = false;
        CarpetaPrueba::TearDown();
    }
    // Nothing of the folder but what the test made: no scratch file left behind.
    QStringList Archivos() const {
        QStringList r = QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        r.removeAll(ArchivoCopiasAbiertas);
        return r;
    }
};

TEST_F(OtrasCopias, ElAccesoExclusivoSoloSeDaAUnaCopiaSola) {
    {
        const AnuncioCopia otra;
        ASSERT_TRUE(otra.Tomado());
        const AccesoExclusivo acceso;
        EXPECT_FALSE(acceso.Obtenido());
        EXPECT_EQ(acceso.Motivo(), MensajeOtraCopiaAbierta());
    }
    // This copy's own announcement does not stand in its way.
    ASSERT_TRUE(AnunciarCopia(0));
    {
        const AccesoExclusivo acceso;
        ASSERT_TRUE(acceso.Obtenido());
        const AccesoExclusivo dentro;  // a hold inside a hold of the same copy
        EXPECT_TRUE(dentro.Obtenido());
        // No copy starts while it is held.
        const AnuncioCopia nueva;
        EXPECT_FALSE(nueva.Tomado());
    }
    // Let go, this copy is again one among others.
    const AnuncioCopia despues;
    EXPECT_TRUE(despues.Tomado());
    EXPECT_FALSE(AccesoExclusivo().Obtenido());
}

TEST_F(OtrasCopias, UnaCopiaNoEmpiezaMientrasOtraReemplazaLaBase) {
    const AccesoExclusivo acceso;  // another copy's road, from this copy's point of view
    ASSERT_TRUE(acceso.Obtenido());
    EXPECT_FALSE(AnunciarCopia(0));
}

// Each road that would put another file in bdPluva.mdb's place (or a closed period's
// archive's) while another copy has the database open is refused, writing nothing.
TEST_F(OtrasCopias, NadaReemplazaLaBaseMientrasOtraCopiaLaTieneAbierta) {
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const QByteArray huella = HuellaArchivo(base);
    const quint64 nodo = Nodo(base);
    const QStringList antes = Archivos();
    const AnuncioCopia otra;
    ASSERT_TRUE(otra.Tomado());
    struct Caso {
        const char* camino;
        std::function<ResultadoCopia()> correr;
    };
    const Caso casos[] = {
        {"compactación", [&] { return CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal)); }},
        {"copia sobre la base", [&] { return CopiarBaseDatos(Ruta("otra.plv"), base); }},
        {"restauración", [&] { return CopiarBaseDatosComprobada(Ruta("otra.plv"), base); }},
        {"archivo de una gestión", [&] { return CopiarBaseDatos(Ruta("otra.plv"), RutaPrograma("bdPluva_2025.mdb")); }},
        {"copia de un archivo", [&] { return CopiarArchivo(Ruta("otra.plv"), base); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.camino);
        const ResultadoCopia r = c.correr();
        EXPECT_FALSE(r.correcto);
        EXPECT_FALSE(r.reemplazado);
        EXPECT_EQ(r.error, MensajeOtraCopiaAbierta());
        EXPECT_EQ(HuellaArchivo(base), huella);
        EXPECT_EQ(Nodo(base), nodo);
        EXPECT_EQ(Archivos(), antes);
    }

    // A backup goes on from the file as it is; its compaction is what was refused.
    QString compactacion;
    const ResultadoCopia r = GuardarRespaldo(Ruta("r.plv"), Ruta("Seguridad/s.plv"), {}, &compactacion);
    EXPECT_TRUE(r.correcto) << r.error.toStdString();
    EXPECT_EQ(compactacion, MensajeOtraCopiaAbierta());
    EXPECT_EQ(FilasBase(Ruta("r.plv")), 200);
    EXPECT_EQ(FilasBase(Ruta("Seguridad/s.plv")), 200);
    EXPECT_EQ(HuellaArchivo(base), huella);
    EXPECT_EQ(Nodo(base), nodo);

    // The restore from the exit copy says why it did nothing.
    ASSERT_TRUE(QFile::copy(Ruta("otra.plv"), RutaPrograma(ArchivoRespaldo)));
    dialogos->Si().Si();
    EXPECT_FALSE(RestaurarBaseDatosRespaldo());
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se pudo restaurar la base de datos: ") + MensajeOtraCopiaAbierta());
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
    EXPECT_EQ(HuellaArchivo(base), huella);
    EXPECT_EQ(Nodo(base), nodo);
}

TEST_F(OtrasCopias, UnaCopiaSolaCompactaYRestaura) {
    ASSERT_TRUE(AnunciarCopia(0));
    const QString base = RutaPrograma(ArchivoBaseDatos);
    EXPECT_TRUE(CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal)).correcto);
    EXPECT_EQ(FilasBase(base), 200);
    EXPECT_TRUE(CopiarBaseDatosComprobada(Ruta("otra.plv"), base).correcto);
    EXPECT_EQ(FilasBase(base), 3);
    // The hold was let go: another copy may start again.
    EXPECT_TRUE(AnuncioCopia().Tomado());
}

// A reports-only session and a closed period's session put nothing in the place of the
// database or an archive, whatever road asks it.
TEST_F(OtrasCopias, UnaSesionQueSoloConsultaNoReemplazaNingunaBase) {
    BaseConFilas(RutaPrograma("bdPluva_2025.mdb"), 5, "g");
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const QString archivo = RutaPrograma("bdPluva_2025.mdb");
    const QByteArray huellaBase = HuellaArchivo(base);
    const QByteArray huellaArchivo = HuellaArchivo(archivo);
    for (const bool cerrada : {false, true}) {
        SCOPED_TRACE(cerrada ? "gestión cerrada" : "reportes");
        SesionSoloLectura = !cerrada;
        ModoGestionCerrada = cerrada;
        RutaGestionCerrada = cerrada ? QStringLiteral("bdPluva_2025.mdb;") : QString();
        const ResultadoCopia casos[] = {
            CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal)),
            CompactarBaseDatos(archivo, RutaPrograma(ArchivoTemporal)),
            CopiarBaseDatosComprobada(Ruta("otra.plv"), base),
            CopiarBaseDatos(Ruta("otra.plv"), archivo),
            CopiarArchivo(Ruta("otra.plv"), base),
        };
        for (const ResultadoCopia& r : casos) {
            EXPECT_FALSE(r.correcto);
            EXPECT_EQ(r.error, MensajeSoloConsulta());
        }
        const AccesoExclusivo acceso;
        EXPECT_FALSE(acceso.Obtenido());
        EXPECT_EQ(acceso.Motivo(), MensajeSoloConsulta());
        // Whether this copy is alone is still asked (the sweep at start).
        EXPECT_TRUE(AccesoExclusivo(AccesoExclusivo::Para::Barrer).Obtenido());
        EXPECT_EQ(HuellaArchivo(base), huellaBase);
        EXPECT_EQ(HuellaArchivo(archivo), huellaArchivo);
        EXPECT_FALSE(QFileInfo::exists(RutaPrograma(ArchivoTemporal)));
    }
}

// A save that found the file locked by another copy longer than it waits says so, writes
// nothing, and the next one goes through.
TEST_F(OtrasCopias, UnGuardadoQueNoPudoEsperarMasDiceQueOtraCopiaGuarda) {
    EXPECT_GE(EsperaOcupadaMs, 30000);
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(RutaPrograma(ArchivoBaseDatos)).constData(), &otra, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN IMMEDIATE; INSERT INTO T VALUES (900, 'otra')", nullptr, nullptr, nullptr), SQLITE_OK);
    // This test does not wait the whole time: the shared connection gives up at once.
    sqlite3_busy_timeout(AbrirConexion().Nativo(), 0);
    CerrarConexion();
    const auto guardar = [](Conexion& db) {
        Transaccion t(db);
        db.Ejecutar("INSERT INTO T VALUES (901, 'esta')");
        t.Confirmar();
    };
    EXPECT_FALSE(TrabajarConConexion(guardar));
    EXPECT_EQ(dialogos->Ultimo(), MensajeOtraCopiaGuardando());
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Advertencia);
    EXPECT_THROW(AbrirConexion().Ejecutar("UPDATE T SET Texto = 'z' WHERE Id = 1"), ErrorOcupada);
    CerrarConexion();

    ASSERT_EQ(sqlite3_exec(otra, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(otra);
    EXPECT_TRUE(TrabajarConConexion(guardar));
    EXPECT_EQ(AbrirConexion().Escalar("SELECT group_concat(Id) FROM T WHERE Id > 200").toString(), QStringLiteral("900,901"));
    CerrarConexion();
}

// The start sweeps the scratch files of copies killed half-way, never those of a copy still
// running.
TEST_F(OtrasCopias, ElInicioNoBorraLosArchivosDeTrabajoDeOtraCopia) {
    QDir().mkpath(Ruta("Seguridad"));
    QDir().mkpath(Ruta("fuera"));
    const QStringList restos{RutaPrograma(ArchivoTemporal), RutaTemporalCopia(RutaPrograma(ArchivoBaseDatos)),
                             RutaTemporalCopia(RutaPrograma(ArchivoRespaldo)), RutaPrograma("Seguridad/s.plv.tmp"),
                             QFileInfo(Ruta("fuera/usuario.plv.tmp")).absoluteFilePath()};
    for (const QString& r : restos) {
        QFile f(r);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("en curso");
    }
    {
        const CopiaAnotada anotada(restos.last());  // the other copy's copy to the user's folder
        {
            const AnuncioCopia otra;
            ASSERT_TRUE(otra.Tomado());
            ASSERT_TRUE(AnunciarCopia(0));
            BarrerCopiasInterrumpidas();
            for (const QString& r : restos) EXPECT_TRUE(QFileInfo::exists(r)) << r.toStdString();
            EXPECT_EQ(CopiasEnCurso(), QStringList{restos.last()});
        }
        // The other copy ended without taking its copy off the list: what it left is swept.
        BarrerCopiasInterrumpidas();
    }
    for (const QString& r : restos) EXPECT_FALSE(QFileInfo::exists(r)) << r.toStdString();
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
    EXPECT_EQ(FilasBase(RutaPrograma(ArchivoBaseDatos)), 200);
}

} // namespace
