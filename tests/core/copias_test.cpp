// Copies of whole databases: checked, flushed and put in place only after the target's
// journals are gone, then probed; a restore next to a stale journal; the progress of a
// long copy; a failed COMMIT; the closed period's archive, which is only for reading.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/FrmOtrPrg.h"
#include "core/archivos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

// The journal a write to another database leaves when the program is killed in the middle
// of it: a hot journal, which the next open of a database beside it would replay.
QByteArray DiarioCaliente(const QString& ruta) {
    {
        Conexion c(ruta, Conexion::Modo::Crear);
        c.EjecutarScript("CREATE TABLE Z (A TEXT);");
        Transaccion t(c);
        for (int i = 0; i < 2000; ++i) c.Ejecutar("INSERT INTO Z VALUES (?1)", {QString(200, QLatin1Char('z'))});
        t.Confirmar();
    }
    Conexion c(ruta);
    c.Ejecutar("PRAGMA cache_size = 2");  // the change spills into the file: the journal is complete
    c.Comenzar();
    c.Ejecutar("UPDATE Z SET A = upper(A)");
    QFile f(ruta + "-journal");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray diario = f.readAll();
    c.Deshacer();
    return diario;
}

class Copias : public CarpetaPrueba {
protected:
    void TearDown() override {
        FijarGanchoAntesDeComprobar({});
        CarpetaPrueba::TearDown();
    }
};

TEST_F(Copias, UnaCopiaDanadaAntesDeComprobarlaNoReemplazaElDestino) {
    BaseConFilas(Ruta("origen.db"), 2000, "nuevo");
    BaseConFilas(Ruta("destino.db"), 5, "viejo");
    const QByteArray antes = HuellaArchivo(Ruta("destino.db"));
    FijarGanchoAntesDeComprobar([](const QString& temporal) { SobrescribirPagina(temporal); });
    const ResultadoCopia r = CopiarBaseDatos(Ruta("origen.db"), Ruta("destino.db"));
    EXPECT_FALSE(r.correcto);
    EXPECT_EQ(r.error, "La copia de la base de datos no pasó la verificación.");
    EXPECT_FALSE(r.reemplazado);
    EXPECT_EQ(HuellaArchivo(Ruta("destino.db")), antes);
    EXPECT_TRUE(RestosCopiasA(Ruta("destino.db")).isEmpty());

    // Without the damage the same copy goes through.
    FijarGanchoAntesDeComprobar({});
    ASSERT_TRUE(CopiarBaseDatos(Ruta("origen.db"), Ruta("destino.db")).correcto);
    Conexion c(Ruta("destino.db"), Conexion::Modo::SoloLectura);
    EXPECT_EQ(c.Escalar("SELECT count(*) FROM T").toInt(), 2000);
    EXPECT_TRUE(c.Integra());
}

TEST_F(Copias, LosDiariosDelDestinoSeQuitanAntesDeReemplazarlo) {
    BaseConFilas(Ruta("origen.db"), 300, "nuevo");
    BaseConFilas(Ruta("destino.db"), 5, "viejo");
    const QByteArray diario = DiarioCaliente(Ruta("otra.db"));
    ASSERT_GT(diario.size(), 512);
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
        QFile f(Ruta("destino.db") + sufijo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(sufijo) == "-journal" ? diario : QByteArray("resto"));
    }
    ASSERT_TRUE(CopiarBaseDatos(Ruta("origen.db"), Ruta("destino.db")).correcto);
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(QFile::exists(Ruta("destino.db") + sufijo));
    Conexion c(Ruta("destino.db"));
    EXPECT_TRUE(c.Integra());
    EXPECT_EQ(c.Escalar("SELECT count(*) FROM T").toInt(), 300);
}

// The restore once reported "restaurada correctamente" and the next open replayed the old
// bdPluva.mdb-journal into the restored file.
TEST_F(Copias, RestaurarJuntoAUnDiarioViejo) {
    BaseConFilas(Ruta(ArchivoRespaldo), 300, "respaldo");
    BaseConFilas(Ruta(ArchivoBaseDatos), 10, "dañada");
    {
        QFile f(Ruta(ArchivoBaseDatos) + "-journal");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DiarioCaliente(Ruta("otra.db")));
    }
    dialogos->Si().Si();
    EXPECT_TRUE(RestaurarBaseDatosRespaldo());
    // It also says where the database it replaced was kept.
    EXPECT_TRUE(dialogos->Ultimo().startsWith(
        QStringLiteral("La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema.\nLa base de "
                       "datos dañada quedó en la carpeta Seguridad como ")))
        << dialogos->Ultimo().toStdString();
    EXPECT_TRUE(dialogos->Ultimo().endsWith(QStringLiteral("_bdDañada.mdb."))) << dialogos->Ultimo().toStdString();
    EXPECT_FALSE(QFile::exists(Ruta(ArchivoBaseDatos) + "-journal"));
    // Opened as the program opens it.
    Conexion c(Ruta(ArchivoBaseDatos));
    EXPECT_TRUE(c.Integra());
    EXPECT_EQ(c.Escalar("SELECT count(*) FROM T").toInt(), 300);
    EXPECT_EQ(c.Escalar("SELECT Texto FROM T WHERE Id = 300").toString(), "respaldo300");
}

TEST_F(Copias, UnRespaldoDanadoNoSeRestaura) {
    BaseConFilas(Ruta(ArchivoRespaldo), 2000, "respaldo");
    SobrescribirPagina(Ruta(ArchivoRespaldo));
    BaseConFilas(Ruta(ArchivoBaseDatos), 10, "actual");
    const QByteArray antes = HuellaArchivo(Ruta(ArchivoBaseDatos));
    dialogos->Si().Si();
    EXPECT_FALSE(RestaurarBaseDatosRespaldo());
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
    EXPECT_EQ(dialogos->Ultimo(), "No se pudo restaurar la base de datos: la copia bdRespaldo.mdb no existe o esta dañada.");
    EXPECT_EQ(HuellaArchivo(Ruta(ArchivoBaseDatos)), antes);
}

// A file the program did not just write is checked itself, beside its copy.
TEST_F(Copias, UnaCopiaComprobadaMiraTambienElOriginal) {
    BaseConFilas(Ruta("bueno.db"), 2000, "x");
    BaseConFilas(Ruta("malo.db"), 2000, "x");
    SobrescribirPagina(Ruta("malo.db"));
    BaseConFilas(Ruta("destino.db"), 5, "viejo");
    const QByteArray antes = HuellaArchivo(Ruta("destino.db"));
    for (const char* origen : {"malo.db", "no-existe.db"}) {
        const ResultadoCopia r = CopiarBaseDatosComprobada(Ruta(origen), Ruta("destino.db"));
        EXPECT_FALSE(r.correcto) << origen;
        EXPECT_TRUE(r.origenDanado) << origen;
        EXPECT_EQ(HuellaArchivo(Ruta("destino.db")), antes);
    }
    const ResultadoCopia r = CopiarBaseDatosComprobada(Ruta("bueno.db"), Ruta("destino.db"));
    EXPECT_TRUE(r.correcto) << r.error.toStdString();
    EXPECT_FALSE(r.origenDanado);
    // A copy damaged on its way is the copy's fault, not the original's.
    FijarGanchoAntesDeComprobar([](const QString& temporal) { SobrescribirPagina(temporal); });
    const ResultadoCopia danada = CopiarBaseDatosComprobada(Ruta("bueno.db"), Ruta("destino.db"));
    EXPECT_FALSE(danada.correcto);
    EXPECT_FALSE(danada.origenDanado);
}

TEST_F(Copias, ComprobacionRapidaYCompleta) {
    BaseConFilas(Ruta("a.db"), 2000, "x");
    EXPECT_TRUE(VerificarBaseDatos(Ruta("a.db")));
    EXPECT_TRUE(VerificarBaseDatos(Ruta("a.db"), Comprobacion::Completa));
    SobrescribirPagina(Ruta("a.db"));
    EXPECT_FALSE(VerificarBaseDatos(Ruta("a.db")));
    EXPECT_FALSE(VerificarBaseDatos(Ruta("a.db"), Comprobacion::Completa));
    EXPECT_FALSE(VerificarBaseDatos(Ruta("no-existe.db")));
}

// Each copy draws a scratch name of its own: nobody can tell it, or its journals' names, before
// the copy makes it. The start's sweep still finds every one of them.
TEST_F(Copias, CadaCopiaTieneUnNombreTemporalPropio) {
    EXPECT_NE(RutaTemporalCopia(Ruta("destino.db")).toStdString(), RutaTemporalCopia(Ruta("destino.db")).toStdString());
    BaseConFilas(Ruta("origen.db"), 10, "x");
    QStringList vistos;
    FijarGanchoAntesDeComprobar([&vistos](const QString& temporal) { vistos << QFileInfo(temporal).fileName(); });
    for (int vez = 0; vez < 2; ++vez) ASSERT_TRUE(CopiarBaseDatos(Ruta("origen.db"), Ruta("destino.db")).correcto);
    FijarGanchoAntesDeComprobar({});
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_NE(vistos[0].toStdString(), vistos[1].toStdString());
    for (const QString& visto : vistos) {
        QFile f(Ruta(visto));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList restos = RestosCopiasA(Ruta("destino.db"));
    restos.sort();
    QStringList esperados{Ruta(vistos[0]), Ruta(vistos[1])};
    esperados.sort();
    EXPECT_EQ(restos.join(QLatin1Char(' ')).toStdString(), esperados.join(QLatin1Char(' ')).toStdString());
}

TEST_F(Copias, LosRestosDeUnaCopiaInterrumpidaSeEliminan) {
    const QStringList restos{RutaTemporalCopia(Ruta("b.db")), Ruta("c.db")};
    for (const QString& r : restos + QStringList{restos[0] + "-journal", Ruta("b.db")}) {
        QFile f(r);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("resto");
    }
    EliminarRestosCopias(restos);
    EXPECT_FALSE(QFile::exists(restos[0]));
    EXPECT_FALSE(QFile::exists(restos[0] + "-journal"));
    EXPECT_FALSE(QFile::exists(restos[1]));
    EXPECT_TRUE(QFile::exists(Ruta("b.db")));  // only scratch files go
}

// A copy that takes more than a moment shows the progress window, which follows the copy
// to its end and closes; the windows are painted meanwhile (queued events run).
TEST_F(Copias, UnaCopiaLargaMuestraSuProgreso) {
    BaseConFilas(Ruta("origen.db"), 20000, "fila");
    bool atendido = false;
    QTimer::singleShot(0, [&] { atendido = true; });
    bool visto = false, atendidoDurante = false;
    int maximo = 0;
    const ResultadoCopia r = CopiarConProgreso(
        "Copiando la base de datos...",
        [&](const AvisoCopia& aviso) {
            return CopiarBaseDatos(Ruta("origen.db"), Ruta("destino.db"), [&](int porcentaje) {
                aviso(porcentaje);
                atendidoDurante = atendidoDurante || atendido;
                if (FrmOtrPrg* v = ProgresoActual()) {
                    visto = visto || v->isVisible();
                    EXPECT_EQ(v->windowTitle(), "Copiando la base de datos...");
                    maximo = std::max(maximo, ProgresoPorcentaje);
                }
            });
        },
        nullptr, 0);
    ASSERT_TRUE(r.correcto) << r.error.toStdString();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(atendidoDurante);
    EXPECT_EQ(maximo, 100);
    EXPECT_EQ(ProgresoActual(), nullptr);
    EXPECT_EQ(ProgresoPorcentaje, 0);

    // A copy shorter than the moment shows nothing.
    visto = false;
    ASSERT_TRUE(CopiarConProgreso(
                    "Copiando la base de datos...",
                    [&](const AvisoCopia& aviso) {
                        return CopiarBaseDatos(Ruta("origen.db"), Ruta("destino.db"), [&](int p) {
                            aviso(p);
                            visto = visto || ProgresoActual();
                        });
                    },
                    nullptr, 60000)
                    .correcto);
    EXPECT_FALSE(visto);
}

// A COMMIT that fails (here a deferred foreign key) rolls everything back and raises; the
// connection is then free for the next save.
TEST_F(Copias, UnCommitFallidoDeshaceYAvisa) {
    Conexion c(Ruta("fk.db"), Conexion::Modo::Crear);
    c.EjecutarScript(
        "CREATE TABLE P (Id INTEGER PRIMARY KEY); "
        "CREATE TABLE H (Id INTEGER, PId INTEGER REFERENCES P (Id) DEFERRABLE INITIALLY DEFERRED);");
    c.Ejecutar("PRAGMA foreign_keys = ON");
    {
        Transaccion t(c);
        c.Ejecutar("INSERT INTO P VALUES (1)");
        {
            Transaccion interna(c);
            c.Ejecutar("INSERT INTO H VALUES (1, 99)");  // no parent 99
            interna.Confirmar();
        }
        EXPECT_THROW(t.Confirmar(), ErrorBaseDatos);
    }
    EXPECT_EQ(c.Profundidad(), 0);
    EXPECT_EQ(c.Escalar("SELECT count(*) FROM P").toInt(), 0);
    EXPECT_EQ(c.Escalar("SELECT count(*) FROM H").toInt(), 0);
    // The next save starts and lands.
    Transaccion t(c);
    c.Ejecutar("INSERT INTO P VALUES (2)");
    t.Confirmar();
    EXPECT_EQ(c.Escalar("SELECT count(*) FROM P").toInt(), 1);
}

// The archive of a closed period opens read-only: work that would write there says so
// plainly and writes nothing.
TEST_F(Copias, LaGestionCerradaSoloSeConsulta) {
    QDir().mkpath(Ruta("Gestiones"));
    BaseConFilas(Ruta("Gestiones/2024.mdb"), 3, "g");
    const QByteArray antes = HuellaArchivo(Ruta("Gestiones/2024.mdb"));
    ModoGestionCerrada = true;
    RutaGestionCerrada = "Gestiones/2024.mdb;";
    EXPECT_TRUE(AbrirConexion().SoloLectura());
    EXPECT_EQ(ConexionBaseDatos().Escalar("SELECT count(*) FROM T").toInt(), 3);
    EXPECT_THROW(ConexionBaseDatos().Ejecutar("UPDATE T SET Texto = 'x'"), ErrorSoloLectura);
    EXPECT_THROW(ConexionBaseDatos().Comenzar(), ErrorSoloLectura);
    CerrarConexion();

    EXPECT_FALSE(TrabajarConConexion([](Conexion& db) {
        Transaccion t(db);
        db.Ejecutar("DELETE FROM T");
        t.Confirmar();
    }));
    EXPECT_EQ(dialogos->Ultimo(), MensajeSoloConsulta());
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Advertencia);
    EXPECT_FALSE(ConexionAbierta());
    EXPECT_EQ(HuellaArchivo(Ruta("Gestiones/2024.mdb")), antes);
    // Reading still works.
    int filas = 0;
    EXPECT_TRUE(TrabajarConConexion([&](Conexion& db) { filas = db.Escalar("SELECT count(*) FROM T").toInt(); }));
    EXPECT_EQ(filas, 3);
}

} // namespace

namespace {

TEST_F(Copias, LaCopiaDeSeguridadAntesDeActualizar) {
    FijarCarpetaPrograma(carpeta.path());
    BaseConFilas(Ruta("bdPluva.mdb"), 50, "x");
    const QString seguridad = RutaSeguridadActualizacion(QDateTime(QDate(2026, 12, 14), QTime(9, 5)), QStringLiteral("123"));
    EXPECT_EQ(seguridad, Ruta("Seguridad/2026-12-14_09-05_ES-123_AntesActualizar.plv"));
    const ResultadoCopia r = GuardarSeguridadActualizacion(Ruta("bdPluva.mdb"), seguridad);
    EXPECT_TRUE(r.correcto) << r.error.toStdString();
    EXPECT_TRUE(VerificarBaseDatos(seguridad));
    // A folder that cannot be made (a file in its place) or a damaged original: no copy, a reason.
    QFile::remove(seguridad);
    QDir(Ruta("Seguridad")).removeRecursively();
    QFile tapon(Ruta("Seguridad"));
    ASSERT_TRUE(tapon.open(QIODevice::WriteOnly));
    tapon.close();
    const ResultadoCopia sinCarpeta = GuardarSeguridadActualizacion(Ruta("bdPluva.mdb"), seguridad);
    EXPECT_FALSE(sinCarpeta.correcto);
    EXPECT_FALSE(sinCarpeta.error.isEmpty());
    QFile::remove(Ruta("Seguridad"));
    SobrescribirPagina(Ruta("bdPluva.mdb"));
    EXPECT_FALSE(GuardarSeguridadActualizacion(Ruta("bdPluva.mdb"), seguridad).correcto);
    EXPECT_FALSE(QFile::exists(seguridad));
    FijarCarpetaPrograma(QString());
}

} // namespace
