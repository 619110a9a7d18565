// Two copies of the program on one database, each in a process of its own: the other copy
// (this test executable, run again with OtraCopia.Ayudante) saves entry documents one after
// another while this one runs every road that compacts or replaces the database file. Every
// save the other copy was told was done must be in the file afterwards, and every road that
// could not run alone says so. Also: a save waits its turn behind a long save of the other
// copy.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/otras_copias.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "schema/esquema.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

// The other copy's folder and what it does ("guardar" or "retener").
const char* const kCarpeta = "PLUVA_OTRA_COPIA";
const char* const kModo = "PLUVA_OTRA_COPIA_MODO";
// How long the other copy saves at most when nobody stops it. Bounded by time only: on a
// quiet machine it saves thousands of documents a second, and a copy that stopped early by
// a count would let go of the file while this one still counts on it being open.
constexpr qint64 kMaximoMs = 90000;
// How long "retener" holds its save open: longer than a statement used to wait.
constexpr qint64 kRetencionMs = 6500;
// Exit copies each copy makes in "salida"; copies in progress "anotar" names.
constexpr int kCopiasSalida = 30;
constexpr int kAnotadas = 150;

using OtraCopia = BasePrueba;

// The other copy. Run by the tests below in a process of its own (skipped otherwise), on
// the database of the folder they name, with the same fixture as theirs.
// - "guardar": announces itself as a running copy, then saves one entry document after another until
//   the file "alto" appears in the folder, writing "guardado <EntId>" for each save it was
//   told was done and "fallo <why>" for each one that failed.
// - "continuo": the same without a word per save, so that nothing slows it down: "primero" once
//   its first save is done, the failures as they come and "guardados <count>" at the end.
// - "retener": opens a save and keeps writing in it for kRetencionMs, then commits
//   ("listo" once it holds the file, "hecho" after the commit).
// - "salida": announces itself, then writes the exit copy kCopiasSalida times, "salida" for
//   each one done and "fallo <why>" for each one that failed.
// - "anotar": announces itself, then names kAnotadas scratch files in the list of copies in
//   progress, one after another, writing each; "hecho" when all are named. It then waits to
//   be killed half-way, as a copy ended by the system.
TEST_F(OtraCopia, Ayudante) {
    const QString carpeta = qEnvironmentVariable(kCarpeta);
    if (carpeta.isEmpty()) GTEST_SKIP() << "run by the tests of two copies";
    LiberarConexion();
    FijarCarpetaPrograma(carpeta);
    QTextStream salida(stdout);
    const auto decir = [&salida](const QString& linea) {
        salida << linea << '\n';
        salida.flush();
    };
    if (qEnvironmentVariable(kModo) == QLatin1String("salida")) {
        ASSERT_TRUE(AnunciarCopia(0));
        decir(QStringLiteral("listo"));
        for (int i = 0; i < kCopiasSalida; ++i) {
            const ResultadoCopia r = CopiarBaseDatos(RutaPrograma(ArchivoBaseDatos), RutaPrograma(ArchivoRespaldo));
            decir(r.correcto ? QStringLiteral("salida") : QStringLiteral("fallo ") + r.error);
        }
        return;
    }
    if (qEnvironmentVariable(kModo) == QLatin1String("anotar")) {
        ASSERT_TRUE(AnunciarCopia(0));
        decir(QStringLiteral("listo"));
        std::vector<std::unique_ptr<CopiaAnotada>> anotadas;
        for (int i = 0; i < kAnotadas; ++i) {
            const QString temporal = RutaPrograma(QStringLiteral("otra%1.plv.tmp").arg(i));
            anotadas.push_back(std::make_unique<CopiaAnotada>(temporal));
            QFile f(temporal);
            if (f.open(QIODevice::WriteOnly)) f.write("a medias");
        }
        decir(QStringLiteral("hecho"));
        std::fgetc(stdin);  // until it is killed
        return;
    }
    if (qEnvironmentVariable(kModo) == QLatin1String("retener")) {
        Conexion db(RutaPrograma(ArchivoBaseDatos));
        db.Comenzar();
        decir(QStringLiteral("listo"));
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < kRetencionMs) db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmUlt = '2026-12-01'"));
        db.Confirmar();
        decir(QStringLiteral("hecho"));
        return;
    }
    ASSERT_TRUE(AnunciarCopia(0));
    decir(QStringLiteral("listo"));
    const bool cadaGuardado = qEnvironmentVariable(kModo) != QLatin1String("continuo");
    int guardados = 0;
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 1; reloj.elapsed() < kMaximoMs && !QFileInfo::exists(RutaPrograma("alto")); ++i) {
        // One entry document: its number drawn from the highest, its header, the last-use stamp.
        try {
            int id = 0;
            {
                Conexion& db = AbrirConexion();
                Transaccion t(db);
                id = db.Escalar(QStringLiteral("SELECT IFNULL(MAX(EntId), 0) + 1 FROM TblEntradas")).toInt();
                db.Insertar(QStringLiteral("TblEntradas"), {{QStringLiteral("EntId"), id},
                                                            {QStringLiteral("ProId"), 4},
                                                            {QStringLiteral("RepId"), 5},
                                                            {QStringLiteral("EntDoc"), QStringLiteral("D") + QString::number(i)},
                                                            {QStringLiteral("ObsId"), 0}});
                db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmUlt = '2026-12-14'"));
                t.Confirmar();
            }
            CerrarConexion();
            ++guardados;
            if (cadaGuardado) decir(QStringLiteral("guardado ") + QString::number(id));
            else if (guardados == 1) decir(QStringLiteral("primero"));
        } catch (const std::exception& x) {
            LiberarConexion();
            decir(QStringLiteral("fallo ") + QString::fromUtf8(x.what()));
        }
    }
    if (!cadaGuardado) decir(QStringLiteral("guardados ") + QString::number(guardados));
}

class DosCopias : public OtraCopia {
protected:
    void SetUp() override {
        OtraCopia::SetUp();
        LiberarConexion();
    }
    void TearDown() override {
        if (otra_.state() != QProcess::NotRunning) {
            otra_.kill();
            otra_.waitForFinished(10000);
        }
        RetirarCopia();
        OtraCopia::TearDown();
    }

    void Lanzar(const char* modo) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(kCarpeta), carpeta.path());
        entorno.insert(QString::fromLatin1(kModo), QString::fromLatin1(modo));
        otra_.setProcessEnvironment(entorno);
        otra_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        otra_.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=OtraCopia.Ayudante"), QStringLiteral("--gtest_brief=1")});
        ASSERT_TRUE(otra_.waitForStarted(10000));
    }
    // Reads what the other copy says until `condicion` holds; false after `ms` or when the
    // other copy ended without it.
    bool Esperar(const std::function<bool()>& condicion, qint64 ms = 60000) {
        QElapsedTimer reloj;
        reloj.start();
        Leer();
        while (!condicion()) {
            if (reloj.elapsed() > ms || otra_.state() == QProcess::NotRunning) {
                Leer();
                return condicion();
            }
            otra_.waitForReadyRead(100);
            Leer();
        }
        return true;
    }
    void Leer() {
        pendiente_ += otra_.readAllStandardOutput();
        qsizetype fin;
        while ((fin = pendiente_.indexOf('\n')) >= 0) {
            const QString linea = QString::fromUtf8(pendiente_.left(fin)).trimmed();
            pendiente_.remove(0, fin + 1);
            if (linea.startsWith(QLatin1String("guardado "))) guardados_ << linea.mid(9).toInt();
            else if (linea.startsWith(QLatin1String("guardados "))) cuenta_ = linea.mid(10).toInt();
            else if (linea.startsWith(QLatin1String("fallo "))) fallos_ << linea.mid(6);
            else if (linea == QLatin1String("salida")) ++salidas_;
            else if (linea == QLatin1String("listo")) listo_ = true;
            else if (linea == QLatin1String("primero")) primero_ = true;
            else if (linea == QLatin1String("hecho")) hecho_ = true;
        }
    }
    void Parar() {
        QFile alto(RutaPrograma(QStringLiteral("alto")));
        ASSERT_TRUE(alto.open(QIODevice::WriteOnly));
        alto.close();
        ASSERT_TRUE(otra_.waitForFinished(60000));
        Leer();
        EXPECT_EQ(otra_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(otra_.exitCode(), 0);
    }

    QProcess otra_;
    QByteArray pendiente_;
    QList<int> guardados_;
    QStringList fallos_;
    bool listo_ = false;
    bool primero_ = false;  // "continuo" did its first save
    bool hecho_ = false;
    int salidas_ = 0;
    int cuenta_ = -1;  // what "continuo" saved
};

TEST_F(DosCopias, CadaGuardadoInformadoSigueEnLaBaseTrasCadaCamino) {
    const QString base = RutaPrograma(ArchivoBaseDatos);
    ASSERT_TRUE(CopiarBaseDatos(base, Ruta(QStringLiteral("antes.plv"))).correcto);
    ASSERT_TRUE(CopiarBaseDatos(base, RutaPrograma(ArchivoRespaldo)).correcto);
    ASSERT_TRUE(AnunciarCopia(0));
    Lanzar("guardar");
    ASSERT_TRUE(Esperar([this] { return guardados_.size() >= 3; }));

    const auto compactacionRechazada = [](const ResultadoCopia& r, const QString& compactacion) {
        EXPECT_TRUE(r.correcto) << r.error.toStdString();
        EXPECT_EQ(compactacion, MensajeOtraCopiaAbierta());
    };
    const auto rechazado = [](const ResultadoCopia& r) {
        EXPECT_FALSE(r.correcto);
        EXPECT_FALSE(r.reemplazado);
        EXPECT_EQ(r.error, MensajeOtraCopiaAbierta());
    };
    struct Camino {
        const char* nombre;
        std::function<void()> correr;
    };
    const Camino caminos[] = {
        {"respaldo",
         [&] {
             QString c;
             compactacionRechazada(GuardarRespaldo(Ruta("r.plv"), RutaPrograma("Seguridad/r.plv"), {}, &c), c);
         }},
        {"respaldo antes de cerrar",
         [&] {
             QString c;
             compactacionRechazada(GuardarRespaldoCierre(Ruta("c.plv"), 2026, QStringLiteral("7"), {}, &c), c);
         }},
        {"compactación", [&] { rechazado(CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal))); }},
        {"restauración", [&] { rechazado(CopiarBaseDatosComprobada(Ruta("antes.plv"), base)); }},
        {"restauración de la copia de salida",
         [&] {
             dialogos->Si().Si();
             EXPECT_FALSE(RestaurarBaseDatosRespaldo());
             EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se pudo restaurar la base de datos: ") + MensajeOtraCopiaAbierta());
         }},
        {"archivo de una gestión",
         [&] {
             rechazado(CopiarBaseDatos(Ruta("antes.plv"), RutaPrograma("bdPluva_2025.mdb")));
             EXPECT_FALSE(QFileInfo::exists(RutaPrograma("bdPluva_2025.mdb")));
         }},
    };
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        c.correr();
        // The other copy goes on saving after each road.
        const qsizetype antes = guardados_.size();
        ASSERT_TRUE(Esperar([&] { return guardados_.size() >= antes + 2; }));
    }
    // The backups hold what was saved before them.
    EXPECT_GE(AbrirConexionArchivo(Ruta("r.plv"))->Escalar("SELECT count(*) FROM TblEntradas").toInt(), 3);
    Parar();
    EXPECT_TRUE(fallos_.isEmpty()) << fallos_.join(QLatin1Char('\n')).toStdString();
    // Every save the other copy was told was done is in the file, each once.
    QList<int> ids;
    {
        auto db = AbrirConexionArchivo(base);
        Consulta q = db->Consultar(QStringLiteral("SELECT EntId FROM TblEntradas ORDER BY EntId"));
        while (q.Siguiente()) ids << static_cast<int>(q.Entero(0));
    }
    QList<int> informados = guardados_;
    std::sort(informados.begin(), informados.end());
    EXPECT_GE(informados.size(), 3 + 2 * static_cast<qsizetype>(std::size(caminos)));
    EXPECT_EQ(ids, informados);
    EXPECT_TRUE(VerificarBaseDatos(base, Comprobacion::Completa));
}

// A save waits its turn behind a save of the other copy that holds the file for seconds.
TEST_F(DosCopias, UnGuardadoEsperaSuTurnoDetrasDeOtraCopia) {
    Lanzar("retener");
    ASSERT_TRUE(Esperar([this] { return listo_; }));
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_TRUE(TrabajarConConexion([](Conexion& db) {
        Transaccion t(db);
        db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmUlt = '2026-12-13'"));
        t.Confirmar();
    }));
    EXPECT_GT(reloj.elapsed(), 5000);  // longer than a statement used to wait
    EXPECT_TRUE(dialogos->registro.empty()) << dialogos->Ultimo().toStdString();
    ASSERT_TRUE(otra_.waitForFinished(30000));
    Leer();
    EXPECT_TRUE(hecho_);
    EXPECT_EQ(otra_.exitCode(), 0);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")).toString(), QStringLiteral("2026-12-13"));
}

// Two copies ending at once both write the exit copy, each through a scratch file of its own
// and one after the other into place: every exit copy of both is done, the one left is
// sound, and no scratch file is left behind.
TEST_F(DosCopias, DosCopiasQueSalenALaVezDejanUnaCopiaDeSalidaSana) {
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const QString respaldo = RutaPrograma(ArchivoRespaldo);
    ASSERT_TRUE(AnunciarCopia(0));
    Lanzar("salida");
    ASSERT_TRUE(Esperar([this] { return listo_; }));
    QStringList propios;
    for (int i = 0; i < kCopiasSalida; ++i) {
        const ResultadoCopia r = CopiarBaseDatos(base, respaldo);
        if (!r.correcto) propios << r.error;
    }
    ASSERT_TRUE(otra_.waitForFinished(120000));
    Leer();
    EXPECT_EQ(otra_.exitCode(), 0);
    EXPECT_TRUE(propios.isEmpty()) << propios.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(fallos_.isEmpty()) << fallos_.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(salidas_, kCopiasSalida);
    EXPECT_TRUE(VerificarBaseDatos(respaldo, Comprobacion::Completa));
    EXPECT_EQ(AbrirConexionArchivo(respaldo)->Escalar("SELECT count(*) FROM TblAdministrativos").toInt(), 1);
    EXPECT_TRUE(RestosCopiasA(respaldo).isEmpty()) << RestosCopiasA(respaldo).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(CopiasEnCurso().isEmpty()) << CopiasEnCurso().join(QLatin1Char(' ')).toStdString();
}

// The list of copies in progress is rewritten by one copy at a time: what a copy killed
// half-way named there survives the rewrites of another copy whose own copies come and go
// meanwhile, and the next start that runs alone removes it.
TEST_F(DosCopias, LoQueAnotoUnaCopiaMuertaSobreviveALaListaDeOtra) {
    ASSERT_TRUE(AnunciarCopia(0));
    Lanzar("anotar");
    ASSERT_TRUE(Esperar([this] { return listo_; }));
    QElapsedTimer reloj;
    reloj.start();
    for (int vuelta = 0; (vuelta < 50 || !hecho_) && reloj.elapsed() < 60000; ++vuelta) {
        { const CopiaAnotada propia(RutaPrograma(QStringLiteral("esta%1.plv.tmp").arg(vuelta))); }
        Leer();
    }
    ASSERT_TRUE(Esperar([this] { return hecho_; }));
    otra_.kill();
    ASSERT_TRUE(otra_.waitForFinished(10000));
    QStringList anotadas;
    for (int i = 0; i < kAnotadas; ++i)
        anotadas << QFileInfo(RutaPrograma(QStringLiteral("otra%1.plv.tmp").arg(i))).absoluteFilePath();
    EXPECT_EQ(CopiasEnCurso(), anotadas);
    // Alone again: the killed copy's scratch files go with their names.
    BarrerCopiasInterrumpidas();
    for (const QString& a : anotadas) EXPECT_FALSE(QFileInfo::exists(a)) << a.toStdString();
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
}

// Saves behind a copy that saves without pause all go through, each within a bound: the
// copies take turns instead of trying again and again until one gives up.
TEST_F(DosCopias, LosGuardadosDetrasDeOtraCopiaQueGuardaSinPausaPasan) {
    ASSERT_TRUE(AnunciarCopia(0));
    // This copy's connection is opened before the other starts: what is timed below is saves
    // waiting for their turn, not the first reading of the file.
    ASSERT_TRUE(TrabajarConConexion([](Conexion&) {}));
    Lanzar("continuo");
    // Timed from the other copy's first save, not from its start: on a busy machine its start
    // may take longer than all the saves below.
    ASSERT_TRUE(Esperar([this] { return primero_; }));
    constexpr int kGuardados = 40;
    constexpr qint64 kLimiteMs = 15000;  // half the old 30 s wait, far above one save on a busy machine
    qint64 mayor = 0;
    for (int i = 1; i <= kGuardados; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_TRUE(TrabajarConConexion([i](Conexion& db) {
            Transaccion t(db);
            db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCt5 = ?1"), {i});
            t.Confirmar();
        })) << i;
        mayor = std::max(mayor, reloj.elapsed());
    }
    EXPECT_LT(mayor, kLimiteMs);
    EXPECT_TRUE(dialogos->registro.empty()) << dialogos->Ultimo().toStdString();
    Parar();
    EXPECT_TRUE(fallos_.isEmpty()) << fallos_.join(QLatin1Char('\n')).toStdString();
    // The other copy went on saving meanwhile: turns alternate, so about one save of its own
    // for each of these.
    EXPECT_GE(cuenta_, kGuardados / 2);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT AdmCt5 FROM TblAdministrativos")).toInt(), kGuardados);
}

} // namespace
} // namespace pluva::prueba
