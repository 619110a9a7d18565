// The backup window: saving a backup (compacted first, checked copy, names) and restoring
// one after the password (every refusal changes nothing; success ends the session).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <thread>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/FrmOtrPrg.h"
#include "core/claves.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/otras_copias.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "files/FrmAdmHerBac.h"
#include "files/registro_archivos.h"
#include "schema/base_respaldo.h"
#include "schema/esquema.h"
#include "support/archivos_prueba.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

// The question answered by the first Si in Restaurar and the other restore tests.
// CancelarElCheckDelRespaldoNoCambiaNada expects it to be the last box shown once the check is
// cancelled.
const QString kAbrir = QStringLiteral("¿Esta seguro que desea abrir un Back Up del Sistema PLUVA?");

// The fixture for the backup window. It registers the file windows and makes user 3 (ANA, password
// CLAVE) the session user under restriction 5. It marks the live database ACTUAL, so a test can
// tell which file ended up live.
class Respaldos : public VentanaPrueba {
public:
    using VentanaPrueba::Ruta;
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasArchivos();
        // Makes the session's database version the current schema version, so a backup copied from
        // the live database passes the version check with no upgrade question.
        VersionBaseDatos = VersionEsquemaActual;
        UsarCostoMinimoClaves(true);
        // ANA's row is what the password window checks. ClaveCorrecta types CLAVE, the text hashed
        // here.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId, UsuAct) VALUES (3, 'ANA', ?1, 0, 1)"),
                      {CifrarClave(QStringLiteral("CLAVE"))});
        // The marker must be written while the connection is open; CerrarConexion then leaves the
        // window to open its own.
        Marca(QStringLiteral("ACTUAL"));
        CerrarConexion();
        UsuarioActual = 3;
        RestriccionActual = 5;
    }
    void TearDown() override {
        // Clears any hook a test installed before the base teardown, so it cannot fire in a later
        // test.
        FijarGanchoAntesDeComprobar({});
        VentanaPrueba::TearDown();
    }

    // The marker row: which database is live.
    void Marca(const QString& texto) {
        // Every database copied from the live one carries this value. Respaldo then overwrites it
        // with RESPALDO in the copy.
        Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmTel = ?1"), {texto});
    }
    QString MarcaDe(const QString& ruta) {
        // Opens the file directly rather than through the session connection, so a backup, safety
        // copy or live file can each be read by path.
        auto c = AbrirConexionArchivo(ruta);
        return c->Escalar(QStringLiteral("SELECT AdmTel FROM TblAdministrativos")).toString();
    }
    QString MarcaViva() {
        // Drops the session connection before reading the live file by path.
        LiberarConexion();
        return MarcaDe(Ruta(QStringLiteral("bdPluva.mdb")));
    }
    // A backup of the live database, changed by `cambio` (marked "RESPALDO").
    QString Respaldo(const QString& nombre, const std::function<void(Conexion&)>& cambio = {}) {
        // Drops the session connection before CopiarBaseDatos reads the live file.
        LiberarConexion();
        const QString ruta = Ruta(nombre);
        // A failed copy is an EXPECT, not an ASSERT, so the helper still returns the path and the
        // test goes on to report the later failures.
        EXPECT_TRUE(CopiarBaseDatos(Ruta(QStringLiteral("bdPluva.mdb")), ruta).correcto);
        // Opened with false as the second argument, unlike MarcaDe, because this connection writes
        // the marker and the change.
        auto c = AbrirConexionArchivo(ruta, false);
        // The copy is marked RESPALDO before `cambio` runs. A change that rewrites AdmTel, as the
        // hostile file's does, wins.
        c->Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmTel = 'RESPALDO'"));
        if (cambio) cambio(*c);
        return ruta;
    }
    // Lists only the files of the Seguridad folder. Many tests expect it empty to prove that no
    // safety copy was written.
    QStringList Seguridad() const { return QDir(Ruta(QStringLiteral("Seguridad"))).entryList(QDir::Files); }

    // CmdNuevo must be pressed first: the option buttons are chosen only after it, and
    // AceptarSinOpcionSoloAdvierte presses it without choosing one.
    void Elegir(const char* opcion) {
        Pulsar("CmdNuevo");
        Control<QRadioButton>(opcion)->click();
    }
    // The password window answers with the right password.
    void ClaveCorrecta() {
        // Installs the handler for the password window, which is modal and answered apart from the
        // queued box answers.
        ClaveAlMostrar(QStringLiteral("CLAVE"));
    }
    // `si`: the Yes answers after the file is chosen.
    void Restaurar(const QString& ruta, int si) {
        // Queued answers are consumed in order. The first Si answers kAbrir, the path answers the
        // file chooser, and the `si` Yes answers follow. A test that expects a refusal passes 0 so
        // no answer is left over.
        Abrir(QStringLiteral("AdmHerBac"));
        Elegir("OptAbr");
        ClaveCorrecta();
        dialogos->Si().Responder(ruta);
        for (int i = 0; i < si; ++i) dialogos->Si();
        Pulsar("CmdAceptar");
    }
};

// Names are built from a date and the facility code, as "YYYY-MM-DD_ES-code".
TEST(NombresRespaldo, LosNombresDeCadaCopia) {
    const QDate hoy(2026, 12, 14);
    EXPECT_EQ(NombrePropuestoRespaldo(QDate(2026, 11, 3), QStringLiteral("40123"), hoy), QStringLiteral("2026-11-03_ES-40123"));
    // A null date and 1899-12-30 are handled alike: both fall back to today's date, and the code
    // also becomes 0 rather than 40123.
    EXPECT_EQ(NombrePropuestoRespaldo(QDate(1899, 12, 30), QStringLiteral("40123"), hoy), QStringLiteral("2026-12-14_ES-0"));
    EXPECT_EQ(NombrePropuestoRespaldo(QDate(), QStringLiteral("40123"), hoy), QStringLiteral("2026-12-14_ES-0"));
    // The restore's safety copy adds the time: 09:05 becomes "09-05", followed by the code and
    // "_bdSeg.plv" inside Seguridad.
    EXPECT_TRUE(RutaSeguridadRestauracion(QDateTime(hoy, QTime(9, 5)), QStringLiteral("7"))
                    .endsWith(QStringLiteral("Seguridad/2026-12-14_09-05_ES-7_bdSeg.plv")));
    EXPECT_TRUE(EsCopiaSeguridad(QStringLiteral("/x/2026-12-14_09-05_ES-7_bdSeg.plv")));
    // The suffix match is case-sensitive: the same name in capitals is not taken for a safety
    // copy.
    EXPECT_FALSE(EsCopiaSeguridad(QStringLiteral("/x/2026-12-14_09-05_ES-7_BDSEG.PLV")));
    // The safety name before opening a period and the proposed backup name carry the year 2027 and
    // the code 7, each in its own pattern.
    EXPECT_TRUE(RutaSeguridadApertura(2027, QStringLiteral("7")).endsWith(QStringLiteral("Seguridad/bdPluvaAntesAbrir2027_ES-7.plv")));
    EXPECT_TRUE(RutaPropuestaRespaldoApertura(2027, QStringLiteral("7")).endsWith(QStringLiteral("AntesAbrirGestión-2027_ES-7")));
    EXPECT_TRUE(RutaPropuestaRespaldoMovimiento(QStringLiteral("SUMI"), QStringLiteral("PAI"), QStringLiteral("7"))
                    .endsWith(QStringLiteral("AntesMoverInformacion_SUMI-PAI_ES-7")));
    EXPECT_TRUE(RutaSeguridadMovimiento(QStringLiteral("SUMI"), QStringLiteral("7"))
                    .endsWith(QStringLiteral("Seguridad/AntesMoverInformacionSUMI_ES-7.plv")));
}

// Pressing Aceptar with no option chosen shows only the warning, with its text as the window
// spells it.
TEST_F(Respaldos, AceptarSinOpcionSoloAdvierte) {
    Abrir(QStringLiteral("AdmHerBac"));
    Pulsar("CmdNuevo");
    dialogos->Limpiar();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Seleciones una opción de Back Up.")});
}

// The destination is given without an extension; ".plv" is added to it.
TEST_F(Respaldos, GuardarCompactaYEscribeUnaCopiaComprobada) {
    Abrir(QStringLiteral("AdmHerBac"));
    Elegir("OptGua");
    const QString destino = Ruta(QStringLiteral("mio"));
    dialogos->Responder(destino);
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El Back Up se guardó correctamente."));
    // The saved backup holds the live marker, and the query on TblMovimientoBot shows that table
    // is readable in it.
    EXPECT_EQ(MarcaDe(destino + QStringLiteral(".plv")), QStringLiteral("ACTUAL"));
    EXPECT_TRUE(AbrirConexionArchivo(destino + QStringLiteral(".plv"))
                    ->Escalar(QStringLiteral("SELECT count(MvbId) FROM TblMovimientoBot")).isValid());
    // The compaction's scratch file is not left behind after the save.
    EXPECT_FALSE(QFileInfo::exists(Ruta(QStringLiteral("bdPluvaTem.mdb"))));
    EXPECT_EQ(Texto("TxtGua"), QStringLiteral("Back Up Guardado."));
    // After a successful save Aceptar is disabled and Nuevo enabled, so a second save needs a new
    // choice.
    EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
    // Saving a backup writes no safety copy.
    EXPECT_TRUE(Seguridad().isEmpty());
}

// Another copy holding the database keeps it from being compacted, not the backup from being
// saved: the warning says the backup was saved uncompacted, not that nothing changed.
TEST_F(Respaldos, ConOtraCopiaAbiertaElBackUpSeGuardaSinCompactarYLoDice) {
    // Announces another copy of the program. Tomado is checked first, so the test means something
    // only when the announcement is in force.
    const AnuncioCopia otra;
    ASSERT_TRUE(otra.Tomado());
    Abrir(QStringLiteral("AdmHerBac"));
    Elegir("OptGua");
    const QString destino = Ruta(QStringLiteral("mio"));
    dialogos->Responder(destino);
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("No se pudo compactar la base de datos del Sistema PLUVA: otra copia del "
                                              "Sistema PLUVA la tiene abierta.\nEl Back Up se guardó sin compactar.")));
    // No box may claim that nothing changed, since the backup was in fact written.
    for (const QString& texto : dialogos->Textos()) EXPECT_FALSE(texto.contains(QStringLiteral("no se cambió nada"))) << texto.toStdString();
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El Back Up se guardó correctamente."));
    // The uncompacted backup still holds the live data.
    EXPECT_EQ(MarcaDe(destino + QStringLiteral(".plv")), QStringLiteral("ACTUAL"));
}

TEST_F(Respaldos, UnArchivoExistenteSeConservaConNo) {
    // An existing file with known content, so the test can show whether it was overwritten.
    QFile f(Ruta(QStringLiteral("viejo.plv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antes");
    f.close();
    Abrir(QStringLiteral("AdmHerBac"));
    Elegir("OptGua");
    // No answers the overwrite question; the box text quotes only the file name.
    dialogos->Responder(Ruta(QStringLiteral("viejo.plv"))).No();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("Exite un Back Up con el mismo nombre.\n(viejo.plv)\n¿Desea remplazar el Back Up existente?")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antes"));
    // Declining leaves the window ready for another try.
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());  // still unlocked
}

TEST_F(Respaldos, UnaCopiaQueFallaConservaElArchivoAnteriorYNoAnunciaExito) {
    QFile f(Ruta(QStringLiteral("viejo.plv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antes");
    f.close();
    // The scratch file of the user's copy is damaged before it is checked.
    FijarGanchoAntesDeComprobar([](const QString& temporal) {
        // Only the scratch copy of the user's file is damaged. Any other scratch file passed to
        // the hook must stay sound, or the failure would come from somewhere else.
        if (!temporal.contains(QStringLiteral("viejo"))) return;
        QFile t(temporal);
        t.open(QIODevice::ReadWrite);
        t.seek(4096);
        t.write(QByteArray(8192, '\xff'));
    });
    Abrir(QStringLiteral("AdmHerBac"));
    Elegir("OptGua");
    // Si agrees to replace the existing file, so the failure happens after the user allowed the
    // overwrite.
    dialogos->Responder(Ruta(QStringLiteral("viejo.plv"))).Si();
    Pulsar("CmdAceptar");
    EXPECT_FALSE(dialogos->Dijo(QStringLiteral("El Back Up se guardó correctamente.")));
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo guardar el Back Up.\n(viejo.plv).")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old file keeps its bytes even though replacing it was allowed: the damaged scratch copy
    // never took its place.
    EXPECT_EQ(f.readAll(), QByteArray("antes"));
    EXPECT_EQ(MarcaViva(), QStringLiteral("ACTUAL"));
}

// ---------------------------------------------------------------- restore

struct CasoRechazo {
    // The case name, used by SCOPED_TRACE and by the one test that skips the safety folder check.
    const char* nombre;
    std::function<QString(Respaldos&, const QString&)> hacer;  // makes the file, returns its path
    QStringList respuestas;                                  // after the password
    const char* mensaje;                                     // the start of the refusal
};

// The parameter is an index into CasosRechazo(), which is rebuilt for each test.
class RestaurarRechazos : public Respaldos, public ::testing::WithParamInterface<int> {};

// Declared ahead because NadaCambia uses it before its definition further down.
std::vector<CasoRechazo> CasosRechazo();

TEST_P(RestaurarRechazos, NadaCambia) {
    const CasoRechazo c = CasosRechazo()[GetParam()];
    SCOPED_TRACE(c.nombre);
    // Each case builds its file at elegido.plv; some cases write it directly, others derive it
    // from the live database.
    const QString ruta = c.hacer(*this, Ruta(QStringLiteral("elegido.plv")));
    LiberarConexion();
    // Fingerprints taken once the session connection is released, so later comparisons show
    // neither file was written.
    const QByteArray viva = HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb")));
    const QByteArray elegido = HuellaArchivo(ruta);
    Abrir(QStringLiteral("AdmHerBac"));
    Elegir("OptAbr");
    ClaveCorrecta();
    dialogos->Si().Responder(ruta);
    // These are the case's answers to the questions after the file is chosen; most cases have none
    // because the refusal comes first.
    for (const QString& r : c.respuestas) dialogos->Responder(r);
    Pulsar("CmdAceptar");
    // Only the start is compared, since the messages go on with the file name or details.
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QString::fromUtf8(c.mensaje))) << dialogos->Ultimo().toStdString();
    EXPECT_EQ(MarcaViva(), QStringLiteral("ACTUAL"));
    LiberarConexion();
    EXPECT_EQ(HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb"))), viva);
    EXPECT_EQ(HuellaArchivo(ruta), elegido);  // the chosen file is only read
    EXPECT_FALSE(escritorio->terminado);
    // This case puts a plain file where the Seguridad folder should be, so the emptiness check on
    // the folder does not apply.
    if (QString::fromLatin1(c.nombre) != QLatin1String("seguridad que falla")) {
        EXPECT_TRUE(Seguridad().isEmpty());
    }
    // Every queued answer was consumed, so the refusal came after exactly the questions the case
    // expected, not earlier.
    EXPECT_TRUE(dialogos->respuestas.empty());
}

std::vector<CasoRechazo> CasosRechazo() {
    // The message shared by the structural cases; the version and facility cases below have their
    // own.
    const char* invalido = "El archivo no es valido o esta dañado.";
    const auto texto = [](Respaldos&, const QString& ruta) {
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write("no soy una base de datos");
        return ruta;
    };
    const auto vacia = [](Respaldos&, const QString& ruta) {
        // A well-formed SQLite file whose only table is foreign to the program.
        Conexion c(ruta, Conexion::Modo::Crear);
        c.Ejecutar(QStringLiteral("CREATE TABLE x (a)"));
        return ruta;
    };
    // Turns a change into a case: a copy of the live database marked RESPALDO with the change
    // applied. Only the file name is passed because Respaldo joins it with Ruta.
    const auto conCambio = [](std::function<void(Conexion&)> cambio) {
        return [cambio](Respaldos& p, const QString& ruta) { return p.Respaldo(QFileInfo(ruta).fileName(), cambio); };
    };
    return {
        {"texto", texto, {}, invalido},
        {"base vacia", vacia, {}, invalido},
        {"archivo vacio", [](Respaldos&, const QString& ruta) { QFile f(ruta); f.open(QIODevice::WriteOnly); return ruta; }, {},
         invalido},
        {"vista", conCambio([](Conexion& c) { c.Ejecutar(QStringLiteral("CREATE VIEW V AS SELECT 1")); }), {}, invalido},
        {"disparador",
         conCambio([](Conexion& c) {
             // A trigger is refused even though every table the program expects is present.
             c.Ejecutar(QStringLiteral("CREATE TRIGGER T AFTER INSERT ON TblObservaciones BEGIN DELETE FROM TblUsuarios; END"));
         }),
         {},
         invalido},
        {"tabla ajena", conCambio([](Conexion& c) { c.Ejecutar(QStringLiteral("CREATE TABLE Ajena (a)")); }), {}, invalido},
        {"paginas danadas",
         [](Respaldos& p, const QString& ruta) {
             p.Respaldo(QFileInfo(ruta).fileName());
             QFile f(ruta);
             f.open(QIODevice::ReadWrite);
             // Overwrites 16 KiB with 'Z' bytes from the middle of a sound copy, so the header
             // stays intact and only later pages are damaged.
             f.seek(f.size() / 2);
             f.write(QByteArray(4096 * 4, '\x5a'));
             return ruta;
         },
         {},
         invalido},
        {"solo el libro de botiquines y el establecimiento",
         [](Respaldos&, const QString& ruta) {
             // Two tables and a row claiming version 19 ("19.0.0") are not enough: the file is
             // still refused as invalid.
             Conexion c(ruta, Conexion::Modo::Crear);
             c.Ejecutar(QStringLiteral("CREATE TABLE TblMovimientoBot (MvbId INTEGER)"));
             c.Ejecutar(QStringLiteral("CREATE TABLE TblAdministrativos (AdmCod TEXT, AdmVer INTEGER, AdmVSi TEXT)"));
             c.Ejecutar(QStringLiteral("INSERT INTO TblAdministrativos VALUES ('0', 19, '19.0.0')"));
             return ruta;
         },
         {},
         invalido},
        {"usuarios sin UsuAct", conCambio([](Conexion& c) { c.Ejecutar(QStringLiteral("ALTER TABLE TblUsuarios DROP COLUMN UsuAct")); }),
         {}, invalido},
        {"tablas que faltan",
         conCambio([](Conexion& c) {
             for (const char* t : {"TblGestion", "TblLotes", "TblSalidas", "TblEntradas", "TblPositivos", "TblNegativos"})
                 c.Ejecutar(QStringLiteral("DROP TABLE ") + QLatin1String(t));
         }),
         {},
         invalido},
        {"indice unico",
         conCambio([](Conexion& c) {
             // The index keeps its name but becomes unique, and this alone is refused.
             c.Ejecutar(QStringLiteral("DROP INDEX IdxSalidasRre"));
             c.Ejecutar(QStringLiteral("CREATE UNIQUE INDEX IdxSalidasRre ON TblSalidas (SalRre, SalNro)"));
         }),
         {},
         invalido},
        {"indice parcial",
         conCambio([](Conexion& c) {
             // Same name and column, but with a WHERE clause; the partial form is refused.
             c.Ejecutar(QStringLiteral("DROP INDEX IdxMovimientoFch"));
             c.Ejecutar(QStringLiteral("CREATE INDEX IdxMovimientoFch ON TblMovimiento (MovFch) WHERE MovId > 0"));
         }),
         {},
         invalido},
        {"CHECK en una tabla",
         conCambio([](Conexion& c) {
             // The table is rebuilt with its columns but adds a CHECK constraint, which is
             // refused.
             c.Ejecutar(QStringLiteral("DROP TABLE TblCargos"));
             c.Ejecutar(QStringLiteral("CREATE TABLE TblCargos (CarId INTEGER, CarNom TEXT CHECK (CarNom <> 'x'))"));
         }),
         {},
         invalido},
        {"UTF-16", [](Respaldos&, const QString& ruta) { CrearBaseUtf16(ruta); return ruta; }, {}, invalido},
        {"indice al que le falta una fila", conCambio(QuitarFilaDeIndice), {}, invalido},
        {"codigo que sale de la carpeta",
         conCambio([](Conexion& c) { c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '../../../escaped'")); }),
         {},
         invalido},
        {"sin version", conCambio([](Conexion& c) { c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = NULL")); }), {},
         "El Back Up que intenta abrir esta dañado\n(elegido.plv)."},
        {"version 14", conCambio([](Conexion& c) { c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = 14")); }), {},
         "El Back Up que intenta abrir no corresponde a una versión que pueda ser actualizada por el Sistema PLUVA.\n(elegido.plv)."},
        {"version 20", conCambio([](Conexion& c) { c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = 20")); }), {},
         "El Back Up que intenta abrir no corresponde a una versión"},
        {"otro establecimiento y No",
         [](Respaldos& p, const QString& ruta) {
             // The session's code differs from the backup's 50200, so a facility question is
             // asked. The queued No answers it and ends the restore with the message quoted.
             CodigoEstablecimiento = QStringLiteral("40100");
             return p.Respaldo(QFileInfo(ruta).fileName(), [](Conexion& c) {
                 c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '50200'"));
             });
         },
         {QStringLiteral("No")},
         "El Back Up que intenta abrir pertenece a otro establecimiento de salud (código 50200)"},
        {"No a la segunda pregunta", conCambio({}), {QStringLiteral("Yes"), QStringLiteral("No")},
         "La información actual del Sistema PLUVA será remplazada"},
        {"seguridad que falla",
         [](Respaldos& p, const QString& ruta) {
             // The safety folder cannot be written: a file stands in its place.
             QDir(p.Ruta(QStringLiteral("Seguridad"))).removeRecursively();
             // A plain file put at the Seguridad path. With two Yes answers the road reaches the
             // safety copy, fails there, and says nothing was modified.
             QFile f(p.Ruta(QStringLiteral("Seguridad")));
             f.open(QIODevice::WriteOnly);
             return p.Respaldo(QFileInfo(ruta).fileName());
         },
         {QStringLiteral("Yes"), QStringLiteral("Yes")},
         "No se pudo abrir el Back Up; la información actual del Sistema PLUVA no se modificó."},
    };
}

// The range size comes from a call to CasosRechazo() when the suite is instantiated, so adding a
// case adds a test.
INSTANTIATE_TEST_SUITE_P(Casos, RestaurarRechazos, ::testing::Range(0, static_cast<int>(CasosRechazo().size())));

// A sound Back Up that cannot be copied into the program folder (a full disk, a file changed
// while it was copied, one too large, a disk that fails) is not called damaged: the user reads
// why it was not brought in and that it was not looked at; nothing is left, nothing changed.
class RestaurarSinTraer : public Respaldos, public ::testing::WithParamInterface<int> {
public:
    // Removes the failure that the case's `preparar` injected before the base teardown runs.
    void TearDown() override {
        QuitarFallaTraida();
        Respaldos::TearDown();
    }
};

TEST_P(RestaurarSinTraer, SeDiceElMotivoYNoQueEsteDanado) {
    // Each case prepares the chosen file and its failure and returns the path to choose.
    const FallaTraida& falla = FallasTraida()[GetParam()];
    const QString ruta = Respaldo(QStringLiteral("elegido.plv"));
    LiberarConexion();
    const QByteArray viva = HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb")));
    const QString elegido = falla.preparar(ruta);
    // Snapshot of the program folder, so the test can show that no scratch file of the failed copy
    // is left behind.
    const QStringList antes = ArchivosCarpeta(CarpetaPrograma());
    // No Yes answers are queued: the copy fails before any question after the file choice.
    Restaurar(elegido, 0);
    ASSERT_FALSE(dialogos->registro.empty());
    // The refusal is shown as a critical box.
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
    EsperarMensajeNoTraido(dialogos->Ultimo(),
                           QStringLiteral("El Back Up no fue revisado: no se pudo copiar a la carpeta del programa."),
                           QStringLiteral("elegido.plv"), falla);
    EXPECT_TRUE(dialogos->respuestas.empty());
    EXPECT_FALSE(escritorio->terminado);
    EXPECT_EQ(MarcaViva(), QStringLiteral("ACTUAL"));
    LiberarConexion();
    EXPECT_EQ(HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb"))), viva);
    EXPECT_EQ(ArchivosCarpeta(CarpetaPrograma()), antes);
    // No copy is still registered as in progress once the window gives up.
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fallas, RestaurarSinTraer, ::testing::Range(0, static_cast<int>(FallasTraida().size())));

TEST_F(Respaldos, RestaurarEscribeLaCopiaDeSeguridadYTerminaLaSesion) {
    // With the session's code 0, a backup of code 50200 draws no facility question, and two Yes
    // answers are enough to reach the end.
    CodigoEstablecimiento = QStringLiteral("0");
    const QString ruta = Respaldo(QStringLiteral("elegido.plv"), [](Conexion& c) {
        c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '50200', AdmUlt = '2026-11-30', AdmHra = '10:00:00'"));
    });
    // A stale journal beside the live database is not replayed into the restored one.
    QFile j(Ruta(QStringLiteral("bdPluva.mdb-journal")));
    // A journal of 2048 bytes of 0x01 is left beside the live database before the restore.
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write(QByteArray(2048, '\x01'));
    j.close();
    Restaurar(ruta, 2);
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("Últimos registros y movimientos:\n\nÚltimo registro en el sistema:  30/11/2026 a "
                                              "horas: 10:00:00\nÚltimo movimiento de kardex: 14/12/2026.")));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea abrir la información contenida en este Back Up?\n(elegido.plv).")));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La información contenida en el Back Up se abrió correctamente.")));
    EXPECT_TRUE(escritorio->terminado);
    EXPECT_EQ(MarcaViva(), QStringLiteral("RESPALDO"));
    // The name follows RutaSeguridadRestauracion with code 0. The expected name shows the session
    // moment is 2026-12-14 10:00.
    EXPECT_EQ(Seguridad(), QStringList{QStringLiteral("2026-12-14_10-00_ES-0_bdSeg.plv")});
    // The safety copy holds the database as it was before the restore.
    EXPECT_EQ(MarcaDe(Ruta(QStringLiteral("Seguridad/2026-12-14_10-00_ES-0_bdSeg.plv"))), QStringLiteral("ACTUAL"));
    EXPECT_EQ(MarcaDe(ruta), QStringLiteral("RESPALDO"));  // the chosen file is only read
}

// The checked copy took the database's place and its probe then failed (a FIFO or a folder put at
// the journal's name right after the rename): the user reads that the Back Up was placed and
// could not be opened, never that nothing changed, and where the database as it was was kept.
class RestauradoSinAbrir : public Respaldos, public ::testing::WithParamInterface<bool> {
public:
    void TearDown() override {
        FijarGanchoDespuesDeReemplazar({});
        Respaldos::TearDown();
    }
};

TEST_P(RestauradoSinAbrir, DiceQueElBackUpQuedoYDondeEstaLaBaseAnterior) {
    // false puts a folder at the journal's name and true a FIFO; both make the probe of the placed
    // copy fail.
    const bool fifo = GetParam();
    CodigoEstablecimiento = QStringLiteral("0");
    const QString ruta = Respaldo(QStringLiteral("elegido.plv"));
    const QString diario = Ruta(QStringLiteral("bdPluva.mdb-journal"));
    std::optional<FifoVigilada> tuberia;
    FijarGanchoDespuesDeReemplazar([&](const QString& destino) {
        // The hook may run for other replaced files; only the replacement of the live database
        // plants the obstacle.
        if (destino != Ruta(QStringLiteral("bdPluva.mdb"))) return;
        if (fifo) {
            tuberia.emplace(diario);
            EXPECT_TRUE(tuberia->Creada());
        } else {
            EXPECT_TRUE(QDir().mkdir(diario));
        }
    });
    Restaurar(ruta, 2);
    // Cleared at once so the hook does not fire while the test itself reopens the database below.
    FijarGanchoDespuesDeReemplazar({});
    const QString seguridad = QStringLiteral("2026-12-14_10-00_ES-0_bdSeg.plv");
    EXPECT_EQ(dialogos->Ultimo(),
              QStringLiteral("El Back Up se colocó en lugar de la base de datos del Sistema PLUVA, pero no se pudo abrir."
                             "\n(elegido.plv).\nLa base de datos anterior quedó en la carpeta Seguridad como ") +
                  seguridad +
                  QStringLiteral(".\n\nLa copia puesta en bdPluva.mdb (carpeta del programa) no se pudo abrir para "
                                 "comprobarla."));
    // The box that says the Back Up was placed but could not be opened is shown as critical.
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
    if (tuberia) {
        // The FIFO must report Esperada false.
        EXPECT_FALSE(tuberia->Esperada());
    }
    // The FIFO or folder is removed before MarcaViva opens the live file, which would otherwise
    // meet the same obstacle.
    tuberia.reset();
    QDir().rmdir(diario);
    // What it says is so: the Back Up is the database now, the safety copy holds the one before.
    EXPECT_EQ(MarcaViva(), QStringLiteral("RESPALDO"));
    EXPECT_EQ(Seguridad(), QStringList{seguridad});
    EXPECT_EQ(MarcaDe(Ruta(QStringLiteral("Seguridad/") + seguridad)), QStringLiteral("ACTUAL"));
    // Unlike a full success, the session is not ended when the placed copy could not be opened.
    EXPECT_FALSE(escritorio->terminado);
}

INSTANTIATE_TEST_SUITE_P(Plantados, RestauradoSinAbrir, ::testing::Values(false, true));

// The file's name has the pattern of a restore safety copy. EsCopiaSeguridad takes the name alone,
// so the folder "copias" does not matter.
TEST_F(Respaldos, UnaCopiaDeSeguridadSeRestauraSinEscribirOtra) {
    QDir().mkpath(Ruta(QStringLiteral("copias")));
    const QString ruta = Respaldo(QStringLiteral("copias/2026-12-01_08-00_ES-0_bdSeg.plv"));
    Restaurar(ruta, 2);
    // A safety copy gets its own question text naming the file.
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea restaurar el Sistema PLUVA con el Back Up de seguridad?\n"
                                              "(2026-12-01_08-00_ES-0_bdSeg.plv).")));
    // Restoring a safety copy writes no new one.
    EXPECT_TRUE(Seguridad().isEmpty());
    EXPECT_EQ(MarcaViva(), QStringLiteral("RESPALDO"));
    EXPECT_TRUE(escritorio->terminado);
}

// The backup's version is set to 18, one below the current schema.
TEST_F(Respaldos, UnRespaldoDeVersion18SeActualizaEnUnaTransaccion) {
    const QString ruta = Respaldo(QStringLiteral("v18.plv"), [](Conexion& c) {
        c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = 18"));
    });
    // Three Yes answers, one more than a current backup needs: the extra one answers the upgrade
    // question quoted below.
    Restaurar(ruta, 3);
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El Back Up que abrió no corresponde a la versión del Sistema PLUVA.\n"
                                              "¿Desea que el Sistema PLUVA actualice la Base de Datos de la versión 18 a la 19?")));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La base de datos se actualizó a la versión 19 correctamente.")));
    LiberarConexion();
    // The restored database reports version 19 once the upgrade has run.
    EXPECT_EQ(AbrirConexionArchivo(Ruta(QStringLiteral("bdPluva.mdb")))
                  ->Escalar(QStringLiteral("SELECT AdmVer FROM TblAdministrativos")).toInt(),
              19);
    EXPECT_TRUE(escritorio->terminado);
}

// A file of the program's own is never taken: the copy and the compaction that follow would
// remove or overwrite it.
TEST_F(Respaldos, UnArchivoPropioDelProgramaNoSeRestaura) {
    // Names the program itself uses for its database, scratch, period and safety scratch files,
    // one of them inside Seguridad.
    for (const QString& nombre : {QStringLiteral("bdPluva.mdb.tmp"), QStringLiteral("bdPluvaTem.mdb"),
                                  QStringLiteral("bdPluvaGes.mdb"), QStringLiteral("Seguridad/x.plv.tmp")}) {
        SCOPED_TRACE(nombre.toStdString());
        QDir().mkpath(Ruta(QStringLiteral("Seguridad")));
        // Each is marked version 18, so that if it were taken the three queued answers would carry
        // the upgrade through.
        const QString ruta = Respaldo(nombre, [](Conexion& c) { c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = 18")); });
        LiberarConexion();
        const QByteArray viva = HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb")));
        const QByteArray elegido = HuellaArchivo(ruta);
        Restaurar(ruta, 3);
        EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("El archivo no es valido o esta dañado.")))
            << dialogos->Ultimo().toStdString();
        LiberarConexion();
        EXPECT_EQ(HuellaArchivo(ruta), elegido);
        EXPECT_EQ(HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb"))), viva);
        EXPECT_FALSE(escritorio->terminado);
        QFile::remove(ruta);
        // Clears answers the refusal left unused, so the next iteration starts with an empty
        // queue.
        dialogos->respuestas.clear();
        // Closes the window so the next iteration's Restaurar opens a fresh one.
        CerrarVentana();
    }
}

// A backup in WAL mode is checked and restored without a -wal or -shm written beside it.
TEST_F(Respaldos, UnRespaldoEnModoWalSeRestauraSinEscribirNadaASuLado) {
    CodigoEstablecimiento = QStringLiteral("0");
    QDir().mkpath(Ruta(QStringLiteral("elegidos")));
    const QString ruta = Respaldo(QStringLiteral("elegidos/wal.plv"),
                                  [](Conexion& c) { c.Escalar(QStringLiteral("PRAGMA journal_mode = WAL")); });
    // After the backup's connection closed, only the database file is in its folder, so any -wal
    // or -shm found later came from the restore.
    ASSERT_EQ(QDir(Ruta(QStringLiteral("elegidos"))).entryList(QDir::Files), QStringList{QStringLiteral("wal.plv")});
    const QByteArray elegido = HuellaArchivo(ruta);
    Restaurar(ruta, 2);
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La información contenida en el Back Up se abrió correctamente.")));
    EXPECT_EQ(QDir(Ruta(QStringLiteral("elegidos"))).entryList(QDir::Files), QStringList{QStringLiteral("wal.plv")});
    EXPECT_EQ(HuellaArchivo(ruta), elegido);
    // The restored database is marked as one with a rollback journal: no log of the scratch copy
    // is left in the folder, and none is made when it is opened.
    LiberarConexion();
    QFile restaurada(Ruta(QStringLiteral("bdPluva.mdb")));
    ASSERT_TRUE(restaurada.open(QIODevice::ReadOnly));
    // Offsets 18 and 19 of a SQLite header are the write and read format versions. 1 and 1 mark a
    // rollback-journal database, where WAL would be 2.
    EXPECT_EQ(restaurada.read(20).mid(18, 2), QByteArray("\x01\x01", 2));
    EXPECT_EQ(QDir(Ruta(QString())).entryList({QStringLiteral("*-wal"), QStringLiteral("*-shm"), QStringLiteral("*.tmp*")},
                                               QDir::Files | QDir::Hidden),
              QStringList());
    EXPECT_EQ(MarcaViva(), QStringLiteral("RESPALDO"));
    // Reading the marker opens the restored file, and this check shows that opening it made no WAL
    // files either.
    EXPECT_EQ(QDir(Ruta(QString())).entryList({QStringLiteral("*-wal"), QStringLiteral("*-shm")}, QDir::Files | QDir::Hidden),
              QStringList());
}

// The check of the chosen file runs under the progress window; its Cancelar ends the road
// with nothing changed: no question, no safety copy, the live database as it was.
TEST_F(Respaldos, CancelarElCheckDelRespaldoNoCambiaNada) {
    // A facility with its department and person in charge: the window's reload of it says nothing.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) SELECT DepCod, 'LA PAZ', 'LP' "
                                 "FROM TblAdministrativos"));
    // With a department and a person in charge present, the window's reload of the facility shows
    // no box. The last box stays kAbrir.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) SELECT ResId, 'ANA', "
                                 "'QUISPE', 'MAMANI' FROM TblAdministrativos"));
    const QString ruta = Respaldo(QStringLiteral("elegido.plv"));
    LiberarConexion();
    const QByteArray viva = HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb")));
    const QByteArray elegido = HuellaArchivo(ruta);
    // The check waits for the Cancelar (at most 20 s), as a long one would.
    FijarGanchoComprobacion([](Comprobacion) {
        // The hook runs in place of the check's work. It spins until the cancel flag is set, or
        // until 20 seconds pass so the test cannot hang.
        const QDeadlineTimer limite(20000);
        while (!ComprobacionCancelada() && !limite.hasExpired()) std::this_thread::yield();
    });
    QString titulo;
    QTimer pulsar;
    pulsar.setInterval(10);
    // Polls every 10 ms for a visible progress window. It records the title and clicks Cancelar
    // once, then stops the timer so the click is not repeated.
    QObject::connect(&pulsar, &QTimer::timeout, [&] {
        FrmOtrPrg* v = ProgresoActual();
        if (!v || !v->isVisible()) return;
        titulo = v->windowTitle();
        pulsar.stop();
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
    });
    pulsar.start();
    // No Yes answers are queued, since cancelling leaves no question to answer.
    Restaurar(ruta, 0);
    FijarGanchoComprobacion({});
    EXPECT_EQ(titulo, QStringLiteral("Verificando el Back Up..."));
    EXPECT_EQ(dialogos->Ultimo(), kAbrir);
    // The progress window is gone once the cancel is handled.
    EXPECT_EQ(ProgresoActual(), nullptr);
    EXPECT_FALSE(escritorio->terminado);
    EXPECT_TRUE(Seguridad().isEmpty());
    LiberarConexion();
    EXPECT_EQ(HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb"))), viva);
    EXPECT_EQ(HuellaArchivo(ruta), elegido);
    // Aceptar remains enabled, so the user can try again.
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
}

// Each of these codes becomes 0 in every name: one that climbs folders, an empty one, one with a
// slash, and one of eleven characters.
TEST(NombresRespaldo, UnCodigoQueLaVentanaNoTomaNoEntraEnLosNombres) {
    for (const QString& codigo : {QStringLiteral("../../../escaped"), QStringLiteral(""), QStringLiteral("12/3"),
                                  QStringLiteral("12345678901")}) {
        SCOPED_TRACE(codigo.toStdString());
        const QDateTime momento(QDate(2026, 12, 14), QTime(9, 5));
        EXPECT_TRUE(RutaSeguridadRestauracion(momento, codigo).endsWith(QStringLiteral("Seguridad/2026-12-14_09-05_ES-0_bdSeg.plv")));
        EXPECT_TRUE(RutaSeguridadActualizacion(momento, codigo).endsWith(QStringLiteral("Seguridad/2026-12-14_09-05_ES-0_AntesActualizar.plv")));
        EXPECT_TRUE(RutaSeguridadCierre(2026, codigo).endsWith(QStringLiteral("Seguridad/bdPluvaAntesCerrar2026_ES-0.plv")));
        EXPECT_EQ(NombrePropuestoRespaldo(QDate(2026, 11, 3), codigo, momento.date()), QStringLiteral("2026-11-03_ES-0"));
    }
    // A code of letters and digits within the limit is kept as it is.
    EXPECT_TRUE(RutaSeguridadRestauracion(QDateTime(QDate(2026, 12, 14), QTime(9, 5)), QStringLiteral("1020L"))
                    .endsWith(QStringLiteral("_ES-1020L_bdSeg.plv")));
}

TEST_F(Respaldos, ElRevisorNoTocaElArchivoElegido) {
    const QString ruta = Respaldo(QStringLiteral("r.plv"));
    const QByteArray antes = [&] { QFile f(ruta); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Only the version and validity are examined here; the byte comparison after it shows the
    // check wrote nothing into the file.
    const RevisionRespaldo r = RevisarRespaldo(ruta, VersionEsquemaActual);
    EXPECT_TRUE(r.Valido()) << r.detalle.toStdString();
    EXPECT_EQ(r.version, VersionEsquemaActual);
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
}

// A reports-only session (its window key opens this window with no profile test) and a
// database another copy of the program has open: the restore replaces nothing and writes
// no safety copy.
TEST_F(Respaldos, RestaurarNoCambiaNadaEnReportesNiConOtraCopiaAbierta) {
    // One backup serves both iterations, since neither is allowed to change it or the live
    // database.
    const QString ruta = Respaldo(QStringLiteral("elegido.plv"));
    for (const bool reportes : {true, false}) {
        SCOPED_TRACE(reportes ? "reportes" : "otra copia");
        std::optional<AnuncioCopia> otra;
        // The announcement lives only inside this iteration, so the reports case runs without
        // another copy.
        if (!reportes) otra.emplace();
        SesionSoloLectura = reportes;
        dialogos->Limpiar();
        Restaurar(ruta, 2);
        EXPECT_TRUE(dialogos->Ultimo().startsWith(
            QStringLiteral("No se pudo abrir el Back Up; la información actual del Sistema PLUVA no se modificó.")));
        // The common refusal ends with the reason particular to each case.
        EXPECT_TRUE(dialogos->Ultimo().endsWith(reportes ? MensajeSoloConsulta() : MensajeOtraCopiaAbierta()));
        EXPECT_TRUE(Seguridad().isEmpty());
        EXPECT_FALSE(escritorio->terminado);
        // Reset before MarcaViva and the next iteration, so the reports-only flag does not carry
        // over.
        SesionSoloLectura = false;
        EXPECT_EQ(MarcaViva(), QStringLiteral("ACTUAL"));
        // Closes the window so the next iteration starts from a fresh one.
        CerrarVentana();
    }
}

// A journal another program left beside the chosen backup is said as such, not as damage;
// nothing is restored.
TEST_F(Respaldos, UnDiarioJuntoAlRespaldoNoSeLlamaDano) {
    const QString ruta = Respaldo(QStringLiteral("elegido.plv"));
    LiberarConexion();
    {
        QFile f(ruta + QStringLiteral("-journal"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The journal file is given the bytes shown followed by 60 filler bytes.
        f.write(QByteArray::fromHex("d9d505f920a163d7") + QByteArray(60, 'c'));
    }
    const QByteArray viva = HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb")));
    // No answers are queued after the file, since the refusal comes before any question.
    Restaurar(ruta, 0);  // refused before any question
    const QString dicho = dialogos->Ultimo();
    EXPECT_TRUE(dicho.startsWith(QStringLiteral("Junto al archivo elegido.plv (carpeta del programa) quedó un diario de "
                                                "cambios (elegido.plv-journal) de otro programa")))
        << dicho.toStdString();
    // The message must not call the file damaged.
    EXPECT_FALSE(dicho.contains(QStringLiteral("dañad"))) << dicho.toStdString();
    LiberarConexion();
    EXPECT_EQ(HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb"))), viva);
    EXPECT_FALSE(escritorio->terminado);
}

// ---- what was checked is what is restored

// The trigger of a hostile file: it empties the ledger on every save.
const char* const kDisparadorHostil =
    "CREATE TRIGGER TrgSal AFTER INSERT ON TblMovimiento BEGIN DELETE FROM TblMovimiento; END";

// Replaces `ruta` with `otro`: written over in place, or renamed over it.
void Cambiar(const QString& ruta, const QString& otro, bool renombrar) {
    // The rename path writes the new file beside the old one and renames it over the path, so a
    // handle already open on the old file still sees the old content.
    if (renombrar) {
        const QString junto = ruta + QStringLiteral(".nuevo");
        ASSERT_TRUE(QFile::copy(otro, junto));
        ASSERT_EQ(std::rename(QFile::encodeName(junto).constData(), QFile::encodeName(ruta).constData()), 0);
        return;
    }
    // The in-place path truncates the same file and rewrites it, so the change is seen through any
    // handle still open on it.
    QFile origen(otro);
    ASSERT_TRUE(origen.open(QIODevice::ReadOnly));
    QFile destino(ruta);
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
    destino.write(origen.readAll());
}

struct CasoCambio {
    // Counted among the boxes shown from the summary on, as traced in SeRestauraLoQueSeReviso.
    int momento;     // after the check: 0 the summary, 1 and 2 the two questions
    bool renombrar;  // the file replaced by a rename, else written over
};

// Runs each of the six combinations of moment and replacement method through the full restore.
class RespaldoCambiado : public Respaldos, public ::testing::WithParamInterface<CasoCambio> {};

// The chosen Back Up is replaced, while a box after its check is open, by the same file with a
// trigger that empties the ledger: what is restored is the file as it was checked; the file
// put in its place is never read.
TEST_P(RespaldoCambiado, SeRestauraLoQueSeReviso) {
    const CasoCambio caso = GetParam();
    CodigoEstablecimiento = QStringLiteral("0");
    const QString ruta = Respaldo(QStringLiteral("elegido.plv"));
    const QString hostil = Respaldo(QStringLiteral("hostil.plv"), [](Conexion& c) {
        // The hostile copy is marked HOSTIL, so a live database showing that marker would prove
        // the swapped file was restored.
        c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmTel = 'HOSTIL'"));
        c.Ejecutar(QString::fromLatin1(kDisparadorHostil));
    });
    LiberarConexion();
    // -1 until the summary appears, so the kAbrir box and the others before it are not counted.
    // The summary sets 0 and each later box adds 1; the file is swapped when the count equals the
    // case's moment.
    int vistos = -1;
    dialogos->alMostrar = [&](const MensajeRegistrado& m) {
        if (m.texto.startsWith(QStringLiteral("Últimos registros y movimientos:"))) vistos = 0;
        else if (vistos >= 0) ++vistos;
        if (vistos == caso.momento) Cambiar(ruta, hostil, caso.renombrar);
    };
    Restaurar(ruta, 2);
    // Cleared so that later boxes and checks do not swap the file again.
    dialogos->alMostrar = {};
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La información contenida en el Back Up se abrió correctamente.")))
        << dialogos->Textos().join(QStringLiteral("\n--\n")).toStdString();
    EXPECT_EQ(MarcaViva(), QStringLiteral("RESPALDO"));
    auto viva = AbrirConexionArchivo(Ruta(QStringLiteral("bdPluva.mdb")));
    // The live database holds no trigger, so the file with the hostile trigger never became the
    // live database.
    EXPECT_EQ(viva->Escalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 0);
    // No leftover copy aimed at the live database remains after the restore.
    EXPECT_TRUE(RestosCopiasA(Ruta(QStringLiteral("bdPluva.mdb"))).isEmpty());
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
}

// Each moment is tried with both a rewrite in place and a rename.
INSTANTIATE_TEST_SUITE_P(Momentos, RespaldoCambiado,
                         ::testing::Values(CasoCambio{0, false}, CasoCambio{1, false}, CasoCambio{2, false},
                                           CasoCambio{0, true}, CasoCambio{1, true}, CasoCambio{2, true}));

// Chosen directly, the hostile file is refused: the swap above is what the check would catch.
TEST_F(Respaldos, ElArchivoHostilElegidoSeRechaza) {
    const QString hostil = Respaldo(QStringLiteral("hostil.plv"), [](Conexion& c) {
        c.Ejecutar(QString::fromLatin1(kDisparadorHostil));
    });
    // No answers are queued: the hostile file is refused right after its check.
    Restaurar(hostil, 0);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El archivo no es valido o esta dañado.\n(hostil.plv)."));
    EXPECT_EQ(MarcaViva(), QStringLiteral("ACTUAL"));
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
}

// Declining a question leaves no copy of the chosen file in the program folder.
TEST_F(Respaldos, UnNoNoDejaCopiaDelElegido) {
    const QString ruta = Respaldo(QStringLiteral("elegido.plv"));
    Abrir(QStringLiteral("AdmHerBac"));
    Elegir("OptAbr");
    ClaveCorrecta();
    // The final No declines the last question, after the check has already run.
    dialogos->Si().Responder(ruta).Si().No();
    Pulsar("CmdAceptar");
    EXPECT_EQ(MarcaViva(), QStringLiteral("ACTUAL"));
    // Neither a remnant copy nor an in-progress entry is left once the user declines.
    EXPECT_TRUE(RestosCopiasA(Ruta(QStringLiteral("bdPluva.mdb"))).isEmpty());
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
    EXPECT_FALSE(escritorio->terminado);
}

// Two restores within one minute: each leaves its own safety copy, the database as it was just
// before it; the first is not written over.
TEST_F(Respaldos, DosRestauracionesEnUnMinutoGuardanCadaBaseAnterior) {
    CodigoEstablecimiento = QStringLiteral("0");
    const QString ruta = Respaldo(QStringLiteral("elegido.plv"));
    Restaurar(ruta, 2);
    ASSERT_TRUE(escritorio->terminado);
    const QString primera = Ruta(QStringLiteral("Seguridad/2026-12-14_10-00_ES-0_bdSeg.plv"));
    ASSERT_EQ(Seguridad(), QStringList{QFileInfo(primera).fileName()});
    const QByteArray huella = HuellaArchivo(primera);
    CerrarVentana();
    // The flag is reset so the second restore has to set it again on its own.
    escritorio->terminado = false;
    // The live database is marked SEGUNDA so the second safety copy can be told from the first.
    Marca(QStringLiteral("SEGUNDA"));
    CerrarConexion();
    dialogos->Limpiar();
    Restaurar(ruta, 2);
    EXPECT_TRUE(escritorio->terminado);
    // The second copy in the same minute gets "_2" before "_bdSeg", and the first name is not
    // reused.
    EXPECT_EQ(Seguridad(), (QStringList{QStringLiteral("2026-12-14_10-00_ES-0_2_bdSeg.plv"),
                                        QStringLiteral("2026-12-14_10-00_ES-0_bdSeg.plv")}));
    // The first safety copy keeps its exact bytes.
    EXPECT_EQ(HuellaArchivo(primera), huella);
    EXPECT_EQ(MarcaDe(primera), QStringLiteral("ACTUAL"));
    EXPECT_EQ(MarcaDe(Ruta(QStringLiteral("Seguridad/2026-12-14_10-00_ES-0_2_bdSeg.plv"))), QStringLiteral("SEGUNDA"));
    EXPECT_EQ(MarcaViva(), QStringLiteral("RESPALDO"));
}

}  // namespace
}  // namespace pluva::prueba
