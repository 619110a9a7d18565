// Closed periods: the list, the archive tested at "&Aceptar" (missing, deleted, damaged,
// another folder in GesDir), the read-only opening, deleting and recovering an archive.
#include <QLineEdit>
#include <QFile>
#include <cstdio>
#include <QFileInfo>
#include <mutex>
#include <cstring>
#include <QDir>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "admin/FrmAdmHerGes.h"
#include "admin/gestiones.h"
#include "admin/registro.h"
#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/notas.h"
#include "core/rutas.h"
#include "platform/grilla.h"
#include "schema/esquema.h"
#include "support/ajustes_prueba.h"
#include "support/archivos_prueba.h"
#include "support/generador.h"
#include "support/reportes_prueba.h"

namespace pluva::prueba {
namespace {

class Cerradas : public ReportesPrueba {
public:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasAdministracion();
        Responsable(QStringLiteral("CLAVE"));
        // GesDir names the closed period's file in the program folder. Test 190 points it
        // elsewhere to show that the archive is still looked for at RutaArchivoGestion(2025).
        Db().Ejecutar(QStringLiteral("UPDATE TblGestion SET GesDir = '\\bdPluva_2025.mdb' WHERE GesId = 1"));
        CerrarConexion();
        // These three globals, with GestionActual, are the session state that ModoIntacto checks
        // and that AbrirArchivo2025 puts back. Opening an archive changes them; test 190 sees
        // restriction 12 and period 2025.
        CodigoEstablecimiento = QStringLiteral("0");
        VersionBaseDatos = VersionEsquemaActual;
        RestriccionActual = 9;
    }

    // A sound archive of 2025: the year still open inside, its year-end reports there.
    QString Archivo(const QString& ruta = QString()) {
        // Releases the shared connection before the live database is copied, so no connection of
        // the fixture's is open on it during the copy.
        LiberarConexion();
        const QString destino = ruta.isEmpty() ? RutaArchivoGestion(2025) : ruta;
        EXPECT_TRUE(CopiarBaseDatos(Ruta(QStringLiteral("bdPluva.mdb")), destino).correcto);
        // Opened with false because the statements below write to the copy; the calls that only
        // read the archive use the default.
        auto c = AbrirConexionArchivo(destino, false);
        // The archive must hold period 1 still open and no period 2. Test 285 sets GesAct to 0 and
        // the opening is refused as "no contiene la gestión 2025".
        c->Ejecutar(QStringLiteral("UPDATE TblGestion SET GesAct = 1 WHERE GesId = 1"));
        c->Ejecutar(QStringLiteral("DELETE FROM TblGestion WHERE GesId = 2"));
        // The year-end records a sound archive needs: month 12, a FOPO for DIC and a CPT for
        // quarter IV. Emptying TblFOPOs is refused as missing the REPES.
        InsertarImm(*c, 1, 12, 1);
        c->Ejecutar(QStringLiteral("INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES (1, 12, 'DIC', 1)"));
        c->Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, GesId) VALUES (1, 4, 'IV', 1)"));
        // Marks every row of the copy so a test can tell, after opening or recovering, that the
        // data read came from this archive and not from the live database or from another file.
        c->Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmTel = 'ARCHIVO'"));
        return destino;
    }
    // Opens the closed periods window; CmdNuevo fills the grid, with row 0 the header and row 1
    // period 2025.
    void Listar() {
        Abrir(QStringLiteral("AdmHerGesCer"));
        Pulsar("CmdNuevo");
    }
    // Opens the archive of 2025 from the window, then goes back to 2026 as a new start does; the
    // checks its opening ran.
    std::vector<Comprobacion> AbrirArchivo2025() {
        // The hook appends under the mutex and the list is read under it at the end, so each check
        // recorded by the hook is seen whole whatever thread calls it.
        std::mutex cerrojo;
        std::vector<Comprobacion> hechas;
        FijarGanchoComprobacion([&](Comprobacion c) {
            const std::lock_guard<std::mutex> l(cerrojo);
            hechas.push_back(c);
        });
        Listar();
        // Chooses row 2025 and queues one Yes for the question asked before the archive is opened.
        Clic(1);
        dialogos->Si();
        Pulsar("CmdAceptar");
        // The hook is removed before the assertions, so checks run by later calls are not added to
        // this opening's list.
        FijarGanchoComprobacion({});
        EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("La información de la gestión 2025 se abrió correctamente.")))
            << dialogos->Ultimo().toStdString();
        EXPECT_TRUE(ModoGestionCerrada);
        // Closes the window and the archive's connection, then puts the globals back to the
        // fixture's values by hand. The next call or check then starts as SetUp left it.
        CerrarVentana();
        CerrarConexion();
        LiberarConexion();
        ModoGestionCerrada = false;
        RutaGestionCerrada.clear();
        GestionActual = 2026;
        RestriccionActual = 9;
        CodigoEstablecimiento = QStringLiteral("0");
        const std::lock_guard<std::mutex> l(cerrojo);
        return hechas;
    }
    // Focus, row and a click on column 1 are what the window reacts to. The click refreshes the
    // row's status column: test 111 sees "Cerrada" before it and the file's state after it.
    void Clic(int fila) {
        Grilla& g = Vfx("VfxGes");
        g.setFocus();
        g.SetRow(fila);
        Q_EMIT g.cellClicked(fila, 1);
    }
    void ClaveCorrecta() {
        ClaveAlMostrar(QStringLiteral("CLAVE"));
    }
    // The state a refused opening must leave: not in closed-period mode, still period 2026,
    // restriction 9, and the desktop not ended.
    void ModoIntacto() {
        EXPECT_FALSE(ModoGestionCerrada);
        EXPECT_EQ(GestionActual, 2026);
        EXPECT_EQ(RestriccionActual, 9);
        EXPECT_FALSE(escritorio->terminado);
    }
};

// The status column reads "NO encontrada" while the archive is absent and "Activa" once Archivo
// has copied it, each time only after a click on the row.
TEST_F(Cerradas, LaListaMuestraLosCerradosYElEstadoDelArchivo) {
    Listar();
    Grilla& g = Vfx("VfxGes");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("2025"));
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("Cerrada"));
    Clic(1);
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("NO encontrada"));
    Archivo();
    Clic(1);
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("Activa"));
    EXPECT_EQ(Texto("TxtGes"), QStringLiteral("Abrir gestión 2025 (Base de datos Activa)"));
}

TEST_F(Cerradas, AceptarSinFilaElegidaPideElegir) {
    Listar();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccione la gestión que desea abrir."));
}

// Each case builds the file in preparar, queues its answers before Aceptar and expects mensaje as
// the last dialog. The period must stay as it was and Aceptar must stay enabled for another try.
TEST_F(Cerradas, UnArchivoQueFaltaOQueEstaDanadoNoCambiaElPeriodo) {
    struct Caso {
        const char* nombre;
        std::function<void(Cerradas&)> preparar;
        QStringList respuestas;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"falta", [](Cerradas&) {}, {}, "La base de datos de la gestión 2025 no pudo ser encontrada."},
        {"dañado",
         [](Cerradas&) {
             // 8192 bytes of 'x' with no database structure; one Yes is queued for the question
             // asked before opening.
             QFile f(RutaArchivoGestion(2025));
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(8192, 'x'));
         },
         {QStringLiteral("Yes")},
         "La Base de Datos de esta gestión esta dañada."},
        {"páginas dañadas",
         [](Cerradas& p) {
             // A sound archive whose middle is overwritten with 16384 bytes, so the file opens but
             // its pages fail the check.
             p.Archivo();
             QFile f(RutaArchivoGestion(2025));
             f.open(QIODevice::ReadWrite);
             f.seek(f.size() / 2);
             f.write(QByteArray(16384, '\x5a'));
         },
         {QStringLiteral("Yes")},
         "La Base de Datos de esta gestión esta dañada."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts with no archive, so the "falta" case, whose preparar does nothing,
        // finds none.
        QFile::remove(RutaArchivoGestion(2025));
        c.preparar(*this);
        Listar();
        Clic(1);
        for (const QString& r : c.respuestas) dialogos->Responder(r);
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QString::fromUtf8(c.mensaje));
        ModoIntacto();
        // Aceptar is not left disabled by the failure, so the user can choose again.
        EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
        CerrarVentana();
    }
}

// Deleting the archive takes two Yes answers and the responsible user's password. After it, the
// row reads "Eliminada", the file is gone, opening says it cannot be found, and period 1 stays
// closed in the live database.
TEST_F(Cerradas, UnArchivoEliminadoNoSeAbre) {
    Archivo();
    Listar();
    Clic(1);
    dialogos->Si().Si();
    ClaveCorrecta();
    Tecla("VfxGes", Qt::Key_Delete);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La base de datos se eliminó correctamente."));
    EXPECT_EQ(Vfx("VfxGes").TextMatrix(1, 4), QStringLiteral("Eliminada"));
    EXPECT_FALSE(QFileInfo::exists(RutaArchivoGestion(2025)));
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La base de datos de la gestión 2025 no pudo ser encontrada."));
    ModoIntacto();
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT count(*) FROM TblGestion WHERE GesId = 1 AND GesAct = 0")).toInt(), 1);
}

// GesDir points into another folder, yet the archive is found at RutaArchivoGestion(2025) and
// RutaGestionCerrada records its name in the program folder.
TEST_F(Cerradas, ElArchivoSeAbreSoloParaLecturaAunqueGesDirDigaOtraCosa) {
    Db().Ejecutar(QStringLiteral("UPDATE TblGestion SET GesDir = '\\..\\otra\\bdPluva_2025.mdb' WHERE GesId = 1"));
    CerrarConexion();
    const QString archivo = Archivo();
    // The archive's bytes before the opening, compared with its bytes after all connections are
    // closed, to show that it was only read.
    const QByteArray antes = [&] { QFile f(archivo); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    Listar();
    Clic(1);
    EXPECT_EQ(Vfx("VfxGes").TextMatrix(1, 4), QStringLiteral("Activa"));
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("La información de la gestión 2025 se abrió correctamente.")));
    EXPECT_TRUE(ModoGestionCerrada);
    EXPECT_EQ(RutaGestionCerrada, QStringLiteral("\\bdPluva_2025.mdb;"));
    EXPECT_EQ(GestionActual, 2025);
    // Opening the archive sets period 2025 and restriction 12.
    EXPECT_EQ(RestriccionActual, 12);
    // Reading "ARCHIVO" shows that Db() now reads the archive, not the live database.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT AdmTel FROM TblAdministrativos")).toString(), QStringLiteral("ARCHIVO"));
    CerrarConexion();
    LiberarConexion();
    QFile f(archivo);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
}

// The archive passes the full check at its first opening; later openings take the quick
// one while the file keeps its size and times, and a changed file is fully checked again.
TEST_F(Cerradas, ElArchivoSeCompruebaEnteroUnaVezYRapidoMientrasNoCambie) {
    const QString archivo = Archivo();
    EXPECT_FALSE(ArchivoGestionComprobado(2025));
    EXPECT_EQ(AbrirArchivo2025(), std::vector<Comprobacion>{Comprobacion::Completa});
    EXPECT_TRUE(ArchivoGestionComprobado(2025));
    EXPECT_EQ(AbrirArchivo2025(), std::vector<Comprobacion>{Comprobacion::Rapida});
    // A write through a writable connection changes the file's size or times, so the note of the
    // earlier full check no longer matches it.
    AbrirConexionArchivo(archivo, false)->Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmTel = 'OTRO'"));
    EXPECT_FALSE(ArchivoGestionComprobado(2025));
    EXPECT_EQ(AbrirArchivo2025(), std::vector<Comprobacion>{Comprobacion::Completa});
    EXPECT_EQ(AbrirArchivo2025(), std::vector<Comprobacion>{Comprobacion::Rapida});
}

// The note that an archive passed the full check is the program's own (NotasPluva.lst): a FIFO at
// pluva.ini or at the notes' name holds neither the recovery of an archive nor its opening. The
// note takes the place of the FIFO at its name; pluva.ini stays as it was, never written.
TEST_F(Cerradas, UnaFifoEnLugarDeLosAjustesODeLasNotasNoDetieneLaGestionCerrada) {
    // A sound backup at r2025.plv to recover the archive from.
    const QString respaldo = Archivo(Ruta(QStringLiteral("r2025.plv")));
    // FIFOs sit where pluva.ini and the notes file would be. The test ends by checking that
    // neither FIFO reports Esperada, that pluva.ini is still a FIFO and that the notes' name now
    // holds a regular file.
    FifoVigilada ajustes(Ruta(QStringLiteral("pluva.ini")));
    FifoVigilada notas(Ruta(ArchivoNotas));
    ASSERT_TRUE(ajustes.Creada());
    ASSERT_TRUE(notas.Creada());
    // The recovery of the missing archive from a Back Up (ColocarArchivoGestion): the copy that
    // took its place passed the full check.
    Listar();
    Clic(1);
    // One Yes, then the backup's path as the answer to the file choice. Key_Insert on the grid
    // starts the recovery.
    dialogos->Si().Responder(respaldo);
    Tecla("VfxGes", Qt::Key_Insert);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La base de datos se recuperó correctamente."));
    CerrarVentana();
    EXPECT_TRUE(ArchivoGestionComprobado(2025));
    // The recovered archive is already noted as checked, so its first opening takes only the quick
    // check.
    EXPECT_EQ(AbrirArchivo2025(), std::vector<Comprobacion>{Comprobacion::Rapida});
    EXPECT_FALSE(ajustes.Esperada());
    EXPECT_FALSE(notas.Esperada());
    // lstat does not follow links, so the entry at pluva.ini is seen as it is.
    struct stat datos {};
    ASSERT_EQ(::lstat(QFile::encodeName(Ruta(QStringLiteral("pluva.ini"))).constData(), &datos), 0);
    EXPECT_TRUE(S_ISFIFO(datos.st_mode));
    EXPECT_TRUE(QFileInfo(Ruta(ArchivoNotas)).isFile());
}

// Where the note of the first opening may lie: the program's notes; pluva.ini, where earlier
// versions kept it (still honoured); nowhere, where its file cannot be written (a folder at its
// name): every opening then takes the full check again, and the error output says why each time.
TEST_F(Cerradas, LaNotaDeLaComprobacionSeLeeDondeEsteYSuFaltaSoloCuestaOtraComprobacion) {
    Archivo();
    // The first opening writes the note under GestionesComprobadas/2025; the note's text is kept
    // to be placed in pluva.ini next.
    EXPECT_EQ(AbrirArchivo2025(), std::vector<Comprobacion>{Comprobacion::Completa});
    const QString nota = LeerNota(QStringLiteral("GestionesComprobadas/2025"));
    ASSERT_FALSE(nota.isEmpty());
    // Kept in pluva.ini by an earlier version.
    ASSERT_TRUE(QFile::remove(Ruta(ArchivoNotas)));
    EscribirAjuste(QStringLiteral("GestionesComprobadas/2025"), nota);
    const QByteArray ini = HuellaArchivo(Ruta(QStringLiteral("pluva.ini")));
    EXPECT_EQ(AbrirArchivo2025(), std::vector<Comprobacion>{Comprobacion::Rapida});
    EXPECT_EQ(HuellaArchivo(Ruta(QStringLiteral("pluva.ini"))), ini);
    // Nowhere to write it.
    ASSERT_TRUE(QFile::remove(Ruta(QStringLiteral("pluva.ini"))));
    ASSERT_TRUE(QDir().mkdir(Ruta(ArchivoNotas)));
    // Static because qInstallMessageHandler takes a plain function pointer, so the lambda cannot
    // capture the list.
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& texto) {
            if (texto.startsWith(QStringLiteral("No se guardó"))) avisos << texto;
        });
    // With the note never saved, both openings take the full check and each one logs one "No se
    // guardó" warning, two in all.
    for (int vez = 0; vez < 2; ++vez) EXPECT_EQ(AbrirArchivo2025(), std::vector<Comprobacion>{Comprobacion::Completa});
    qInstallMessageHandler(anterior);
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("No se guardó la nota GestionesComprobadas/2025 en NotasPluva.lst")))
        << avisos.first().toStdString();
    // The folder at the notes' name is left as it was.
    EXPECT_TRUE(QFileInfo(Ruta(ArchivoNotas)).isDir());
}

// Each case starts from a fresh archive changed in one way. The refusal message ends with the
// archive's name in parentheses, and the period must stay as it was.
TEST_F(Cerradas, LasRevisionesDelArchivoRechazanConSuMensaje) {
    struct Caso {
        const char* nombre;
        std::function<void(Conexion&)> cambio;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"otro establecimiento", [](Conexion& c) { c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '9'")); },
         "El archivo no corresponde a este establecimiento de salud.\n(\\bdPluva_2025.mdb)."},
        {"gestión cerrada dentro", [](Conexion& c) { c.Ejecutar(QStringLiteral("UPDATE TblGestion SET GesAct = 0")); },
         "El archivo no contiene la gestión 2025.\n(\\bdPluva_2025.mdb)."},
        {"sin REPES", [](Conexion& c) { c.Ejecutar(QStringLiteral("DELETE FROM TblFOPOs")); },
         "El archivo no contiene todos los (REPES) de la gestión 2025.\n(\\bdPluva_2025.mdb)."},
        {"versión 20", [](Conexion& c) { c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = 20")); },
         "El archivo que intenta abrir no corresponde a una versión que pueda ser actualizada por el Sistema PLUVA.\n"
         "(\\bdPluva_2025.mdb)."},
        {"vista", [](Conexion& c) { c.Ejecutar(QStringLiteral("CREATE VIEW V AS SELECT 1")); },
         "El archivo no es valido o esta dañado.\n(\\bdPluva_2025.mdb)."},
        {"índice al que le falta una fila", QuitarFilaDeIndice, "El archivo no es valido o esta dañado.\n(\\bdPluva_2025.mdb)."},
        {"índice único",
         [](Conexion& c) {
             // A UNIQUE index in place of the plain one of the same name, so the schema no longer
             // matches the one expected.
             c.Ejecutar(QStringLiteral("DROP INDEX IdxSalidasRre"));
             c.Ejecutar(QStringLiteral("CREATE UNIQUE INDEX IdxSalidasRre ON TblSalidas (SalRre, SalNro)"));
         },
         "El archivo no es valido o esta dañado.\n(\\bdPluva_2025.mdb)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Removes the previous case's archive before Archivo copies a fresh one.
        QFile::remove(RutaArchivoGestion(2025));
        Archivo();
        // The temporary connection lives until the end of this statement, so the change is written
        // and the connection closed before the window opens the file.
        c.cambio(*AbrirConexionArchivo(RutaArchivoGestion(2025), false));
        Listar();
        Clic(1);
        dialogos->Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QString::fromUtf8(c.mensaje));
        ModoIntacto();
        CerrarVentana();
    }
}

// Recovering the missing archive from a sound backup: the row reads "Recuperada", and the data
// come from the backup ("ARCHIVO").
TEST_F(Cerradas, UnArchivoQueFaltaSeRecuperaDeUnRespaldoRevisado) {
    const QString respaldo = Archivo(Ruta(QStringLiteral("r2025.plv")));
    Listar();
    Clic(1);
    dialogos->Si().Responder(respaldo);
    Tecla("VfxGes", Qt::Key_Insert);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La base de datos se recuperó correctamente."));
    EXPECT_EQ(Vfx("VfxGes").TextMatrix(1, 4), QStringLiteral("Recuperada"));
    // Made from a file that passed the full check: its first opening takes the quick one.
    EXPECT_TRUE(ArchivoGestionComprobado(2025));
    EXPECT_EQ(AbrirConexionArchivo(RutaArchivoGestion(2025))->Escalar(QStringLiteral("SELECT AdmTel FROM TblAdministrativos")).toString(),
              QStringLiteral("ARCHIVO"));
}

// A whole database from outside is held to the facility schema, UTF-8 and a full integrity
// check; a scratch name of the program's is never taken. The chosen file is only read.
TEST_F(Cerradas, UnRespaldoQueNoEsLaBaseDelEstablecimientoNoSeRecupera) {
    // archivo is the backup's file name in the program folder; cambio may be empty, and then the
    // copy is left sound.
    struct Caso {
        const char* nombre;
        const char* archivo;
        std::function<void(Conexion&)> cambio;
    };
    const Caso casos[] = {
        {"índice al que le falta una fila", "r2025.plv", QuitarFilaDeIndice},
        {"tablas que faltan", "r2025.plv", [](Conexion& c) { c.Ejecutar(QStringLiteral("DROP TABLE TblLotes")); }},
        {"CHECK",
         "r2025.plv",
         [](Conexion& c) {
             c.Ejecutar(QStringLiteral("DROP TABLE TblCargos"));
             c.Ejecutar(QStringLiteral("CREATE TABLE TblCargos (CarId INTEGER CHECK (CarId > 0), CarNom TEXT)"));
         }},
        {"nombre de una copia en curso", "bdPluva_2025.mdb.tmp", {}},
        {"nombre de la compactación", "bdPluvaTem.mdb",
         [](Conexion& c) { c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = 18")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString respaldo = Archivo(Ruta(QString::fromLatin1(c.archivo)));
        // An empty std::function is skipped, so the ".tmp" case is refused for its name alone.
        if (c.cambio) c.cambio(*AbrirConexionArchivo(respaldo, false));
        LiberarConexion();
        // Fingerprints of the chosen file and of the live database, compared after the refusal to
        // show that neither was written.
        const QByteArray antes = HuellaArchivo(respaldo);
        const QByteArray viva = HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb")));
        Listar();
        Clic(1);
        dialogos->Si().Responder(respaldo);
        Tecla("VfxGes", Qt::Key_Insert);
        // The refusal names the chosen file by its bare name.
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El archivo no es valido o esta dañado.\n(") +
                                          QString::fromLatin1(c.archivo) + QStringLiteral(")."));
        EXPECT_FALSE(QFile::exists(RutaArchivoGestion(2025)));
        EXPECT_EQ(HuellaArchivo(respaldo), antes);
        LiberarConexion();
        EXPECT_EQ(HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb"))), viva);
        // Drops answers the refusal left unused, so the next case starts with none queued.
        dialogos->respuestas.clear();
        CerrarVentana();
        // Removes the backup so the next case's Archivo copies a fresh one.
        QFile::remove(respaldo);
    }
}

// The chosen file replaced (written over, or renamed over) while the question about its upgrade
// is open, by the same file with a trigger that empties the ledger: the archive is made from
// the copy that was checked; the file put in its place is never read.
TEST_F(Cerradas, SeRecuperaLoQueSeReviso) {
    // The chosen file is replaced in two ways: truncated and rewritten in place, or a new file
    // renamed over its path.
    for (const bool renombrar : {false, true}) {
        SCOPED_TRACE(renombrar ? "renamed over" : "written over");
        QFile::remove(RutaArchivoGestion(2025));
        const QString respaldo = Archivo(Ruta(QStringLiteral("r2025.plv")));
        // AdmVer 18 makes the recovery ask about upgrading the chosen file. The swap below is done
        // while that question is open.
        AbrirConexionArchivo(respaldo, false)->Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = 18"));
        // The hostile file is the same archive plus the "HOSTIL" mark and a trigger that empties
        // TblMovimiento on insert. The braces close its connection before LiberarConexion.
        const QString hostil = Archivo(Ruta(QStringLiteral("hostil.plv")));
        {
            auto c = AbrirConexionArchivo(hostil, false);
            c->Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = 18, AdmTel = 'HOSTIL'"));
            c->Ejecutar(QStringLiteral("CREATE TRIGGER TrgSal AFTER INSERT ON TblMovimiento BEGIN DELETE FROM TblMovimiento; END"));
        }
        LiberarConexion();
        // Called as each dialog is shown; it acts only on the upgrade question, replacing the
        // chosen file after it was checked and before the answer.
        dialogos->alMostrar = [&](const MensajeRegistrado& m) {
            if (!m.texto.startsWith(QStringLiteral("El archivo seleccionado no corresponde a la versión"))) return;
            if (renombrar) {
                // Copied to a side name and then renamed over, so the path names a new file while
                // the old one's contents stay as they were.
                ASSERT_TRUE(QFile::copy(hostil, respaldo + QStringLiteral(".nuevo")));
                ASSERT_EQ(std::rename(QFile::encodeName(respaldo + QStringLiteral(".nuevo")).constData(),
                                      QFile::encodeName(respaldo).constData()),
                          0);
            } else {
                // Truncated and rewritten through the same path, so the file that was checked now
                // holds the hostile bytes.
                QFile h(hostil), r(respaldo);
                ASSERT_TRUE(h.open(QIODevice::ReadOnly));
                ASSERT_TRUE(r.open(QIODevice::WriteOnly | QIODevice::Truncate));
                r.write(h.readAll());
            }
        };
        Listar();
        Clic(1);
        // Yes to begin, the backup's path, then Yes to the upgrade question.
        dialogos->Si().Responder(respaldo).Si();
        Tecla("VfxGes", Qt::Key_Insert);
        dialogos->alMostrar = {};
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La base de datos se recuperó correctamente."));
        auto archivo = AbrirConexionArchivo(RutaArchivoGestion(2025));
        // The archive holds "ARCHIVO" and no trigger, so it was made from the checked copy and not
        // from the replacement.
        EXPECT_EQ(archivo->Escalar(QStringLiteral("SELECT AdmTel FROM TblAdministrativos")).toString(), QStringLiteral("ARCHIVO"));
        EXPECT_EQ(archivo->Escalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 0);
        archivo.reset();
        // No copy is left in progress, and every queued answer was used.
        EXPECT_TRUE(CopiasEnCurso().isEmpty());
        EXPECT_TRUE(dialogos->respuestas.empty());
        dialogos->respuestas.clear();
        CerrarVentana();
        QFile::remove(respaldo);
        QFile::remove(hostil);
    }
}

// A journal another program left beside the archive, or beside the backup it is recovered
// from, is said as such: the file is not called damaged, and nothing changes.
TEST_F(Cerradas, UnDiarioJuntoAlArchivoNoSeLlamaDano) {
    // Writes a "-wal" file beside the given path: a four-byte header followed by 60 filler bytes.
    // ASSERT inside the lambda returns only from the lambda.
    const auto diario = [](const QString& ruta) {
        QFile f(ruta + QStringLiteral("-wal"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("377f0682") + QByteArray(60, 'c'));
    };
    diario(Archivo());
    Listar();
    Clic(1);
    dialogos->Si();
    Pulsar("CmdAceptar");
    // The opening refusal names the archive, its folder and the journal, and never calls the file
    // damaged.
    const QString abrir = dialogos->Ultimo();
    EXPECT_TRUE(abrir.startsWith(QStringLiteral("Junto al archivo bdPluva_2025.mdb (carpeta del programa) quedó un diario "
                                                "de cambios (bdPluva_2025.mdb-wal) de otro programa")))
        << abrir.toStdString();
    EXPECT_FALSE(abrir.contains(QStringLiteral("dañad"))) << abrir.toStdString();
    ModoIntacto();
    CerrarVentana();

    // Removes the archive and its journal so the second half starts with no archive.
    QFile::remove(RutaArchivoGestion(2025));
    QFile::remove(RutaArchivoGestion(2025) + QStringLiteral("-wal"));
    const QString respaldo = Archivo(Ruta(QStringLiteral("r2025.plv")));
    // Recovery from a backup that has a journal beside it is refused in the same way, and no
    // archive is made.
    diario(respaldo);
    Listar();
    Clic(1);
    dialogos->Si().Responder(respaldo);
    Tecla("VfxGes", Qt::Key_Insert);
    const QString recuperar = dialogos->Ultimo();
    EXPECT_TRUE(recuperar.startsWith(QStringLiteral("Junto al archivo r2025.plv (carpeta del programa) quedó un diario de "
                                                    "cambios (r2025.plv-wal)")))
        << recuperar.toStdString();
    EXPECT_FALSE(recuperar.contains(QStringLiteral("dañad"))) << recuperar.toStdString();
    EXPECT_FALSE(QFile::exists(RutaArchivoGestion(2025)));
    ModoIntacto();
}

// A FIFO, a socket, a folder or a link at a journal's name beside the closed year's file is
// told as what it is, with what to do: the file itself is not called damaged, and nothing
// changes.
TEST_F(Cerradas, LoQueHayJuntoAlArchivoSeDiceComoEs) {
    // Holds the socket made by EnchufeEn so it can be closed after its case.
    int enchufe = -1;
    struct Caso {
        const char* nombre;
        const char* sufijo;
        std::function<void(const QString&)> hacer;
        const char* clase;
    };
    // sufijo is the journal name taken, hacer makes the entry there, and clase is the words for
    // what it is in the message.
    const Caso casos[] = {
        {"a FIFO", "-journal", [](const QString& r) { ASSERT_EQ(::mkfifo(QFile::encodeName(r).constData(), 0600), 0); },
         "una tubería (FIFO)"},
        {"a socket", "-wal",
         [&enchufe](const QString& r) { enchufe = EnchufeEn(r); },
         "un socket"},
        {"a folder", "-journal", [](const QString& r) { ASSERT_TRUE(QDir().mkpath(r)); }, "una carpeta"},
        {"a link", "-wal", [this](const QString& r) { ASSERT_TRUE(QFile::link(Ruta(QStringLiteral("fuera")), r)); },
         "un enlace simbólico"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString diario = Archivo() + QString::fromLatin1(c.sufijo);
        c.hacer(diario);
        Listar();
        Clic(1);
        dialogos->Si();
        Pulsar("CmdAceptar");
        const QString texto = dialogos->Ultimo();
        // The whole message: the file, its folder, the journal's name, what stands there, and what
        // to do.
        EXPECT_EQ(texto, QStringLiteral("El archivo bdPluva_2025.mdb (carpeta del programa) no se puede usar: a su lado, "
                                        "bdPluva_2025.mdb") +
                             QString::fromLatin1(c.sufijo) + QStringLiteral(", el nombre de su diario de cambios, es ") +
                             QString::fromUtf8(c.clase) +
                             QStringLiteral(" y no un archivo. Quítelo de esa carpeta e intente nuevamente."));
        EXPECT_FALSE(texto.contains(QStringLiteral("dañad"))) << texto.toStdString();
        // The queued Yes was used, so the question came before the refusal.
        EXPECT_TRUE(dialogos->respuestas.empty());
        ModoIntacto();
        CerrarVentana();
        // A socket's descriptor is closed and reset so the next cases do not close it again.
        if (enchufe >= 0) ::close(enchufe);
        enchufe = -1;
        // A real folder is removed with its contents. A link is removed with QFile::remove, so
        // nothing is deleted through it.
        if (QFileInfo(diario).isDir() && !QFileInfo(diario).isSymLink()) QDir(diario).removeRecursively();
        else QFile::remove(diario);
        // Removes the archive so the next case's Archivo copies a fresh one.
        QFile::remove(RutaArchivoGestion(2025));
    }
}

// A sound file chosen to recover the archive from that cannot be copied into the program folder
// (a full disk, a file changed while it was copied, one too large, a disk that fails) is not
// called damaged: the user reads why and that it was not looked at; no archive is made, nothing
// is left and the database is as it was.
class CerradasSinTraer : public Cerradas, public ::testing::WithParamInterface<int> {
public:
    // Removes the injected copy fault before the base teardown, so it reaches no other test.
    void TearDown() override {
        QuitarFallaTraida();
        Cerradas::TearDown();
    }
};

TEST_P(CerradasSinTraer, SeDiceElMotivoYNoQueEsteDanado) {
    // Each instance takes the fault at its index. preparar sets it up and returns the path to
    // choose.
    const FallaTraida& falla = FallasTraida()[GetParam()];
    const QString respaldo = Archivo(Ruta(QStringLiteral("r2025.plv")));
    LiberarConexion();
    const QByteArray viva = HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb")));
    const QString elegido = falla.preparar(respaldo);
    Listar();
    Clic(1);
    // The folder's listing before the recovery, compared after, shows that nothing was left
    // behind.
    const QStringList antes = ArchivosCarpeta(CarpetaPrograma());
    dialogos->Si().Responder(elegido);
    Tecla("VfxGes", Qt::Key_Insert);
    // The last dialog must be critical and must give the copy failure as its reason, with the
    // backup's name.
    ASSERT_FALSE(dialogos->registro.empty());
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
    EsperarMensajeNoTraido(dialogos->Ultimo(),
                           QStringLiteral("El archivo no fue revisado: no se pudo copiar a la carpeta del programa."),
                           QStringLiteral("r2025.plv"), falla);
    EXPECT_TRUE(dialogos->respuestas.empty());
    EXPECT_FALSE(QFile::exists(RutaArchivoGestion(2025)));
    EXPECT_EQ(ArchivosCarpeta(CarpetaPrograma()), antes);
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
    ModoIntacto();
    LiberarConexion();
    EXPECT_EQ(HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb"))), viva);
}

// One instance for each fault in FallasTraida, from index 0 to the list's size minus one.
INSTANTIATE_TEST_SUITE_P(Fallas, CerradasSinTraer, ::testing::Range(0, static_cast<int>(FallasTraida().size())));

}  // namespace
}  // namespace pluva::prueba
