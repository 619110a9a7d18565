// The about window: its ordinary load, "&Nuevo" (the information, and in a session that may
// write the password, the safety copy, the repair and the offer to correct negative lots),
// printing and closing, and the load that upgrades a database of version 15 to 18.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "admin/FrmAdmAce.h"
#include "admin/registro.h"
#include "core/FrmOtrLog.h"
#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/rutas.h"
#include "platform/grilla.h"
#include "schema/esquema.h"
#include "support/archivos_prueba.h"
#include "support/reportes_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture for the about window: every test starts from the shared report fixture with the
// administration windows registered, a responsible password of "CLAVE" (the one Clave types),
// facility code 40100 (it shows up in the safety copy's name) and the period set; the connection
// is closed so the window opens its own.
class Acerca : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasAdministracion();
        Responsable(QStringLiteral("CLAVE"));
        CodigoEstablecimiento = QStringLiteral("40100");
        GestionActual = 2026;
        FijarMomentoProgreso(0);
        CerrarConexion();
    }
    // Clears the compaction hook and the progress moment so later tests start without them.
    void TearDown() override {
        FijarGanchoAntesDeComprobar({});
        FijarMomentoProgreso(-1);
        ReportesPrueba::TearDown();
    }
    // The password window: typed right, or cancelled. Counts how often it was shown.
    void Clave(bool correcta = true) {
        AlMostrarModal([this, correcta](QDialog& d) {
            ++claves;
            auto* log = dynamic_cast<FrmOtrLog*>(&d);
            if (!log) {
                ADD_FAILURE() << "otra ventana modal: " << d.objectName().toStdString();
                return static_cast<int>(QDialog::Rejected);
            }
            if (!correcta) {
                log->CmdCancelar_Click();
                return log->result();
            }
            log->TxtCon->setText(QStringLiteral("CLAVE"));
            log->CmdAceptar_Click();
            return log->result();
        });
    }
    // Processes pending events after opening, so anything the window queues during its load has
    // run before the test checks it.
    FrmAdmAce& Abrir() {
        auto& v = VentanaPrueba::Abrir<FrmAdmAce>(QStringLiteral("AdmAce"));
        QCoreApplication::processEvents();
        return v;
    }
    // Reads one value and closes the connection again, as the other helpers do after writing.
    QString Valor(const QString& sql, const QVariantList& p = {}) {
        const QString v = Db().Escalar(sql, p).toString();
        CerrarConexion();
        return v;
    }
    // A supply whose valued cost the repair changes (4.00 → 3.50).
    void CostoDesactualizado() {
        Suministro(1);
        Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = '4.00' WHERE SelId = 1"));
        InsertarLote(Db(), 1, QStringLiteral("A"), QDate(2027, 3, 31), QStringLiteral("3.5"));
        Mov(1, 5, 0, 0, 0, QDate(2026, 12, 1));
        CerrarConexion();
    }
    QString CostoValorizado() { return Valor(QStringLiteral("SELECT SelCos FROM TblSeleccion WHERE SelId = 1")); }
    // Lot 1 at -3 and lot 2 with 10 (supply 1 above).
    void LoteNegativo() {
        InsertarLote(Db(), 2, QStringLiteral("B"), QDate(2027, 6, 30), QStringLiteral("5"));
        Mov(1, 0, 0, 8, 0, QDate(2026, 12, 2));
        Mov(1, 10, 0, 0, 0, QDate(2026, 12, 2), 1, 0, 1, 2);
        CerrarConexion();
    }
    // Lists the files in the Seguridad folder that end with the suffix; ".plv" matches any copy,
    // while "_AntesReparar.plv" or "_AntesActualizar.plv" tell repair copies from upgrade copies.
    QStringList Copias(const QString& sufijo) const {
        return QDir(Ruta(QStringLiteral("Seguridad"))).entryList({QStringLiteral("*") + sufijo}, QDir::Files);
    }
    // The empty state: list inactive, "&Nuevo" enabled and printing disabled.
    bool Inactiva(FrmAdmAce& v) {
        return v.Estado() == EstadoLista::Inactiva && Control("CmdNuevo")->isEnabled() && !Control("CmdImprimir")->isEnabled();
    }

    // How many times the password window was shown.
    int claves = 0;
};

// Opening from the menu only shows the empty window: no boxes filled, only the header row in
// VfxAct, no lot grid, no message and no safety copy.
TEST_F(Acerca, DesdeElMenuAbreVaciaSinLeerNada) {
    auto& v = Abrir();
    EXPECT_TRUE(Inactiva(v));
    for (const char* caja : {"TxtVer", "TxtBas", "TxtFch"}) EXPECT_TRUE(Texto(caja).isEmpty()) << caja;
    EXPECT_LT(Vfx("VfxAct").Rows(), 2);
    EXPECT_FALSE(Control<QWidget>("VfxLot")->isVisible());
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    EXPECT_TRUE(Copias(QStringLiteral(".plv")).isEmpty());
}

// Happy path: exactly one password prompt, one pre-repair copy holding the old cost, the repaired
// cost, then the filled window.
TEST_F(Acerca, NuevoReparaTrasLaClaveYUnaCopiaDeSeguridad) {
    CostoDesactualizado();
    // Changes the dates of updates 2 and 7 so the grid's colouring has something to mark: row 7
    // must end up red, and update 2 shows second and not red.
    Db().Ejecutar(QStringLiteral("UPDATE TblActualizaciones SET ActFch = '2026-03-01', ActAct = '2026-03-01' WHERE ActId = 2"));
    Db().Ejecutar(QStringLiteral("UPDATE TblActualizaciones SET ActAct = '2026-05-01' WHERE ActId = 7"));
    CerrarConexion();
    auto& v = Abrir();
    Clave();
    Pulsar("CmdNuevo");
    EXPECT_EQ(claves, 1);
    const QStringList copias = Copias(QStringLiteral("_AntesReparar.plv"));
    ASSERT_EQ(copias.size(), 1);
    // The copy's name must start with the expected day prefix and end with the facility code and
    // the repair suffix.
    EXPECT_TRUE(copias[0].startsWith(QStringLiteral("2026-12-14_"))) << copias[0].toStdString();
    EXPECT_TRUE(copias[0].endsWith(QStringLiteral("_ES-40100_AntesReparar.plv"))) << copias[0].toStdString();
    // The copy is the database before the repair.
    {
        // The block limits the connection to the copy; it must still hold 4.00, proving the copy
        // was taken before the repair wrote anything.
        const auto copia = AbrirConexionArchivo(Ruta(QStringLiteral("Seguridad/")) + copias[0]);
        EXPECT_EQ(copia->Escalar(QStringLiteral("SELECT SelCos FROM TblSeleccion WHERE SelId = 1")).toString(),
                  QStringLiteral("4.00"));
    }
    EXPECT_TRUE(v.Reparado());
    EXPECT_EQ(CostoValorizado(), QStringLiteral("3.50"));
    EXPECT_EQ(v.Estado(), EstadoLista::Activa);
    EXPECT_FALSE(Control("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Control("CmdImprimir")->isEnabled());
    EXPECT_EQ(Texto("TxtBas"), QString::number(VersionEsquemaActual));
    EXPECT_EQ(Texto("TxtVer"), VersionSistema);
    // TxtFch must show exactly this fixed text (date, time and screen size).
    EXPECT_EQ(Texto("TxtFch"), QStringLiteral("Domingo 01 de Septiembre de 2019 (19:27) - 1024x768"));
    Grilla& g = Vfx("VfxAct");
    ASSERT_GE(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("6"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("01/03/2026"));
    EXPECT_TRUE(g.CellFontBold(1, 1));
    EXPECT_EQ(g.CellBackColor(1, 1), ColorNaranja);   // a list installed after the parameters
    EXPECT_NE(g.CellBackColor(2, 1), ColorRojo);
    // Finds update 7 by its code in column 0, since its row position is not fixed; if the code
    // repeats, the last match is kept.
    int fila7 = 0;
    for (int f = 1; f < g.Rows(); ++f)
        if (g.TextMatrix(f, 0) == QStringLiteral("7")) fila7 = f;
    ASSERT_GT(fila7, 0);
    EXPECT_EQ(g.CellBackColor(fila7, 1), ColorRojo);
    // No negative lot: no question.
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    EXPECT_FALSE(Control<QWidget>("VfxLot")->isVisible());

    // Printing must produce exactly one print preview.
    Pulsar("CmdImprimir");
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
    // "&Cancelar" empties the window; a second one closes it.
    Pulsar("CmdCancelar");
    EXPECT_TRUE(Inactiva(v));
    EXPECT_TRUE(Texto("TxtVer").isEmpty());
    EXPECT_LT(Vfx("VfxAct").Rows(), 2);
    Pulsar("CmdCancelar");
    EXPECT_FALSE(Ventana().isVisible());
}

// Cancelling the password stops everything: the prompt appears once, the cost stays 4.00 and no
// copy of any kind is written.
TEST_F(Acerca, SinLaClaveNoSeReparaNada) {
    CostoDesactualizado();
    auto& v = Abrir();
    Clave(false);
    Pulsar("CmdNuevo");
    EXPECT_EQ(claves, 1);
    EXPECT_TRUE(Inactiva(v));
    EXPECT_FALSE(v.Reparado());
    EXPECT_EQ(CostoValorizado(), QStringLiteral("4.00"));
    EXPECT_TRUE(Copias(QStringLiteral(".plv")).isEmpty());
}

// A plain file named Seguridad stands where the folder should be, so the copy cannot be written.
// One critical message must say nothing was checked or repaired, and the window stays empty.
TEST_F(Acerca, SinCopiaDeSeguridadNoSeReparaNada) {
    CostoDesactualizado();
    // A file where the safety copies' folder should be: the copy cannot be written.
    ASSERT_TRUE(QDir(Ruta(QStringLiteral("Seguridad"))).removeRecursively());
    QFile bloqueo(Ruta(QStringLiteral("Seguridad")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    auto& v = Abrir();
    Clave();
    Pulsar("CmdNuevo");
    ASSERT_EQ(dialogos->registro.size(), 1u);
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo guardar la copia de seguridad ")));
    EXPECT_TRUE(dialogos->Ultimo().contains(QStringLiteral("no se revisó ni se reparó")));
    EXPECT_TRUE(Inactiva(v));
    EXPECT_EQ(CostoValorizado(), QStringLiteral("4.00"));
}

// The reports-only login and a closed period's archive only see the information.
TEST_F(Acerca, UnaSesionDeSoloConsultaNoEscribeNada) {
    CostoDesactualizado();
    LoteNegativo();
    struct Caso {
        const char* nombre;
        bool soloLectura;
        bool cerrada;
    };
    // Both cases need a session that may not write. The closed-period case copies the database
    // into Gestiones/2025.mdb and points the closed-period mode at it.
    for (const Caso& c : {Caso{"solo reportes", true, false}, Caso{"gestión cerrada", false, true}}) {
        SCOPED_TRACE(c.nombre);
        const QString archivo = Ruta(QStringLiteral("Gestiones/2025.mdb"));
        if (c.cerrada) {
            QDir().mkpath(Ruta(QStringLiteral("Gestiones")));
            ASSERT_TRUE(CopiarBaseDatos(Ruta(ArchivoBaseDatos), archivo).correcto);
            ModoGestionCerrada = true;
            RutaGestionCerrada = QStringLiteral("Gestiones/2025.mdb;");
        }
        SesionSoloLectura = c.soloLectura;
        LiberarConexion();
        // File hashes taken before opening; equal hashes after closing show that neither file was
        // written.
        const QByteArray base = HuellaArchivo(Ruta(ArchivoBaseDatos));
        const QByteArray archivado = c.cerrada ? HuellaArchivo(archivo) : QByteArray();
        dialogos->Limpiar();
        auto& v = Abrir();
        // No modal window may appear: a read-only session asks for no password and offers no lot
        // correction, even with lot 1 negative.
        AlMostrarModal([](QDialog& d) {
            ADD_FAILURE() << "no se pide nada: " << d.objectName().toStdString();
            return static_cast<int>(QDialog::Rejected);
        });
        Pulsar("CmdNuevo");
        EXPECT_EQ(v.Estado(), EstadoLista::Activa);
        EXPECT_FALSE(v.Reparado());
        EXPECT_FALSE(Texto("TxtBas").isEmpty());
        EXPECT_GE(Vfx("VfxAct").Rows(), 2);
        EXPECT_TRUE(dialogos->Textos().isEmpty()) << dialogos->Textos().join(" | ").toStdString();
        EXPECT_TRUE(v.LotesNegativos().empty());
        CerrarVentana();
        LiberarConexion();
        EXPECT_EQ(HuellaArchivo(Ruta(ArchivoBaseDatos)), base);
        if (c.cerrada) {
            EXPECT_EQ(HuellaArchivo(archivo), archivado);
        }
        EXPECT_TRUE(Copias(QStringLiteral(".plv")).isEmpty());
        // Restores the session globals, so the next case and later tests start writable and not in
        // a closed period.
        SesionSoloLectura = false;
        ModoGestionCerrada = false;
        RutaGestionCerrada.clear();
        LiberarConexion();
    }
}

// Answers Yes in advance. The first message must be the question naming 1 lot, and the last the
// success text.
TEST_F(Acerca, LosLotesNegativosSeOfrecenYSeCorrigen) {
    CostoDesactualizado();
    LoteNegativo();
    auto& v = Abrir();
    Clave();
    dialogos->Si();
    Pulsar("CmdNuevo");
    ASSERT_GE(dialogos->registro.size(), 2u);
    EXPECT_EQ(dialogos->registro[0].texto,
              QStringLiteral("¡Hay (1) lotes con saldos negativos!\n\n¿Desea que el sistema PLUVA corrija estos lotes "
                             "mediante ajustes positivos y negativos?"));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La corección se realizó correctamente."));
    ASSERT_EQ(v.Correccion().lotes.size(), 1u);
    EXPECT_EQ(v.Correccion().lotes[0].compensado, 3);
    EXPECT_TRUE(Control<QWidget>("VfxLot")->isVisible());
    Grilla& g = Vfx("VfxLot");
    // The one corrected row: lot A at -3 (column 6), 3 needed (7), 3 made up from lot 2 (8), 0
    // left over (9).
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("C1"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("A"));
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("31/03/2027"));
    EXPECT_EQ(g.TextMatrix(1, 6), QStringLiteral("-3"));
    EXPECT_EQ(g.TextMatrix(1, 7), QStringLiteral("3"));
    EXPECT_EQ(g.TextMatrix(1, 8), QStringLiteral("3"));
    EXPECT_EQ(g.TextMatrix(1, 9), QStringLiteral("0"));
    // The correction must have written two movement rows with these MvsId values; the No path
    // below leaves none.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM TblMovimiento WHERE MvsId IN (28, 44)")), QStringLiteral("2"));
}

// A lot with no other lot to draw on (5 entered, 9 taken, so -4) is still registered, but a
// warning names the lot left short. Column 9 then keeps the 4 not made up.
TEST_F(Acerca, UnLoteSinCompensarSeAdviertePorLote) {
    CostoDesactualizado();
    Mov(1, 0, 0, 9, 0, QDate(2026, 12, 2));   // lot 1 at -4, nothing else
    CerrarConexion();
    auto& v = Abrir();
    Clave();
    dialogos->Si();
    Pulsar("CmdNuevo");
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Advertencia);
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("La corrección se registró, pero (1) lotes no se compensaron")))
        << dialogos->Ultimo().toStdString();
    EXPECT_EQ(Vfx("VfxLot").TextMatrix(1, 9), QStringLiteral("4"));
    EXPECT_EQ(v.Correccion().LotesIncompletos(), 1);
}

// With No, the negative lot is still listed but column 7 stays empty and no movement is written.
TEST_F(Acerca, ConNoOEnLaEtapaOchoNoSeCorrige) {
    CostoDesactualizado();
    LoteNegativo();
    {
        auto& v = Abrir();
        Clave();
        dialogos->No();
        Pulsar("CmdNuevo");
        EXPECT_EQ(v.LotesNegativos().size(), 1u);
        EXPECT_TRUE(Control<QWidget>("VfxLot")->isVisible());
        EXPECT_EQ(Vfx("VfxLot").TextMatrix(1, 7), QString());
        CerrarVentana();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM TblMovimiento WHERE MvsId IN (28, 44)")), QStringLiteral("0"));
    dialogos->Limpiar();
    // With RestriccionActual at 8, the repair runs without asking anything and lists no negative
    // lot.
    RestriccionActual = 8;
    auto& v = Abrir();
    Clave();
    Pulsar("CmdNuevo");
    EXPECT_TRUE(v.Reparado());
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    EXPECT_TRUE(v.LotesNegativos().empty());
}

// A lot number the repair cannot fit is not changed; a single warning names its table, row id and
// column, one per line.
TEST_F(Acerca, UnValorDesbordadoSinArregloSeNombra) {
    Suministro(1);
    InsertarLote(Db(), 1, QStringLiteral("################"), QDate(2027, 3, 31), QStringLiteral("1"));
    CerrarConexion();
    Abrir();
    Clave();
    Pulsar("CmdNuevo");
    ASSERT_EQ(dialogos->registro.size(), 1u);
    EXPECT_EQ(dialogos->registro[0].tipo, TipoMensaje::Advertencia);
    EXPECT_TRUE(dialogos->Ultimo().contains(QStringLiteral("\nTblLotes, 1, LotNro"))) << dialogos->Ultimo().toStdString();
}

// ---- the upgrade at load

// The database as an older version left it: what that version lacked is taken away.
void BajarVersion(Conexion& db, int version) {
    auto quitar = [&](const char* tabla, std::initializer_list<const char*> columnas) {
        for (const char* c : columnas)
            db.Ejecutar(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(tabla), QLatin1String(c)));
    };
    auto borrar = [&](std::initializer_list<const char*> tablas) {
        for (const char* t : tablas) db.Ejecutar(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    };
    if (version <= 17) {
        quitar("TblAdministrativos", {"AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"});
        borrar({"TblSaldos", "TblSaldo", "TblCobertura"});
    }
    if (version == 17) {
        // The services catalogue of version 17, without the version-19 column types.
        borrar({"TblPrestaciones"});
        db.Ejecutar(QStringLiteral("CREATE TABLE TblPrestaciones (PreCod, PreTip, FinId, PrgId, PreNom, PreCos, PreSts, "
                                   "GruCod, TipCod)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones VALUES ('A1', 1, 1, 0, 'CONSULTA', '10.5', 1, 0, 0)"));
    }
    if (version <= 16) borrar({"TblErrores"});
    if (version <= 15) {
        borrar({"TblCotizaciones", "TblCotizacion"});
        quitar("TblAdministrativos", {"AdmUlt", "AdmHra"});
        quitar("TblUsuarios", {"UsuAct"});
    }
    db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = ?1, AdmVSi = '3.1.0'"), {version});
}

class AcercaActualizacion : public Acerca {
protected:
    // Sets the stored version and the globals so that opening the window upgrades the database:
    // version at the older number, system version at "3.1.0" and an upgrade marked as pending. The
    // connection is released so the window reopens the rolled-back file.
    void Preparar(int version) {
        BajarVersion(Db(), version);
        CerrarConexion();
        LiberarConexion();
        VersionBaseDatos = version;
        VersionSistema = QStringLiteral("3.1.0");
        ActualizacionPendiente = true;
    }
    // The CREATE statement SQLite keeps for the table, used to see whether the upgrade rebuilt it
    // with typed columns.
    QString Definicion(const char* tabla) {
        return Valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?1"), {QString::fromLatin1(tabla)});
    }
};

class AcercaVersion : public AcercaActualizacion, public ::testing::WithParamInterface<int> {};

// Every older version must reach 19 in one load. There must be one pre-upgrade copy still holding
// the old version, the success text last with nothing critical before it, and a system version no
// longer "3.1.0".
TEST_P(AcercaVersion, SeActualizaALaVersionActual) {
    const int version = GetParam();
    Preparar(version);
    auto& v = Abrir();
    EXPECT_EQ(Valor(QStringLiteral("SELECT AdmVer FROM TblAdministrativos")), QStringLiteral("19"));
    EXPECT_EQ(VersionBaseDatos, VersionEsquemaActual);
    EXPECT_TRUE(Db().ExisteTabla(QStringLiteral("TblCobertura")));
    CerrarConexion();
    const QStringList copias = Copias(QStringLiteral("_AntesActualizar.plv"));
    ASSERT_EQ(copias.size(), 1);
    {
        const auto copia = AbrirConexionArchivo(Ruta(QStringLiteral("Seguridad/")) + copias[0]);
        EXPECT_EQ(copia->Escalar(QStringLiteral("SELECT AdmVer FROM TblAdministrativos")).toInt(), version);
    }
    // The success text last; before it at most the facility's own warnings as the context is read again.
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La base de datos se actualizó a la versión 19 correctamente."));
    for (const auto& m : dialogos->registro) EXPECT_NE(m.tipo, TipoMensaje::Critico) << m.texto.toStdString();
    EXPECT_EQ(v.Estado(), EstadoLista::Activa);
    EXPECT_FALSE(Control("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Control("CmdImprimir")->isEnabled());
    EXPECT_EQ(Texto("TxtBas"), QStringLiteral("19"));
    EXPECT_EQ(Texto("TxtVer"), VersionSistema);
    EXPECT_NE(Texto("TxtVer"), QStringLiteral("3.1.0"));
    // No orange, no bold after an upgrade.
    Grilla& g = Vfx("VfxAct");
    ASSERT_GE(g.Rows(), 2);
    EXPECT_FALSE(g.CellFontBold(1, 1));
    for (int f = 1; f < g.Rows(); ++f) EXPECT_NE(g.CellBackColor(f, 1), ColorNaranja);
    // The compaction left no scratch file.
    EXPECT_FALSE(QFile::exists(Ruta(ArchivoTemporal)));
}

// One run for each version the rollback helper can produce.
INSTANTIATE_TEST_SUITE_P(Versiones, AcercaVersion, ::testing::Values(15, 16, 17, 18));

class AcercaAnio : public AcercaActualizacion, public ::testing::WithParamInterface<int> {};

// Version 17 takes the period's year: the services catalogue is rebuilt only after 2013.
TEST_P(AcercaAnio, LaVersion17RecibeElAnioDeLaGestion) {
    const int anio = GetParam();
    Preparar(17);
    GestionActual = anio;
    Abrir();
    EXPECT_EQ(Definicion("TblPrestaciones").contains(QStringLiteral("PreCod TEXT")), anio > 2013)
        << Definicion("TblPrestaciones").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT PreNom FROM TblPrestaciones")), QStringLiteral("CONSULTA"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT AdmVer FROM TblAdministrativos")), QStringLiteral("19"));
}

// 2013 checks the boundary, where the catalogue is not rebuilt; 2026 a year after it.
INSTANTIATE_TEST_SUITE_P(Anios, AcercaAnio, ::testing::Values(2013, 2026));

// A trigger that aborts any change of AdmVer makes the script fail partway. Nothing of the script
// may remain (no AdmCt1, no TblCobertura, version 17), yet the pre-upgrade copy was already
// written.
TEST_F(AcercaActualizacion, UnaFallaDelGuionNoCambiaNada) {
    Preparar(17);
    Db().Ejecutar(QStringLiteral("CREATE TRIGGER Falla BEFORE UPDATE OF AdmVer ON TblAdministrativos "
                                 "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
    CerrarConexion();
    auto& v = Abrir();
    ASSERT_EQ(dialogos->registro.size(), 1u);
    EXPECT_EQ(dialogos->registro[0].tipo, TipoMensaje::Critico);
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo actualizar la base de datos; quedó como estaba.")))
        << dialogos->Ultimo().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT AdmVer FROM TblAdministrativos")), QStringLiteral("17"));
    EXPECT_FALSE(Db().ExisteColumna(QStringLiteral("TblAdministrativos"), QStringLiteral("AdmCt1")));
    EXPECT_FALSE(Db().ExisteTabla(QStringLiteral("TblCobertura")));
    CerrarConexion();
    EXPECT_EQ(VersionBaseDatos, 17);
    EXPECT_TRUE(Inactiva(v));
    EXPECT_EQ(Copias(QStringLiteral("_AntesActualizar.plv")).size(), 1);
}

// A compaction that fails is told on its own; the upgrade stands and is reported after it.
TEST_F(AcercaActualizacion, UnaCompactacionFallidaSeAdviertePorSeparado) {
    // The hook damages a page of the temporary file before it is checked, so only the compaction
    // fails. Its warning comes just before the success text, and the upgrade stays.
    Preparar(18);
    FijarGanchoAntesDeComprobar([](const QString& temporal) {
        if (temporal.endsWith(ArchivoTemporal)) SobrescribirPagina(temporal);
    });
    auto& v = Abrir();
    FijarGanchoAntesDeComprobar({});
    ASSERT_GE(dialogos->registro.size(), 2u);
    const auto& aviso = dialogos->registro[dialogos->registro.size() - 2];
    EXPECT_EQ(aviso.tipo, TipoMensaje::Advertencia);
    EXPECT_TRUE(aviso.texto.startsWith(QStringLiteral("No se pudo compactar la base de datos: "))) << aviso.texto.toStdString();
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La base de datos se actualizó a la versión 19 correctamente."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT AdmVer FROM TblAdministrativos")), QStringLiteral("19"));
    EXPECT_EQ(v.Estado(), EstadoLista::Activa);
}

// The same blocked folder as in the repair test: without the copy, the upgrade does not start, and
// one message says so with the version left at 18.
TEST_F(AcercaActualizacion, SinCopiaDeSeguridadNoSeActualiza) {
    Preparar(18);
    ASSERT_TRUE(QDir(Ruta(QStringLiteral("Seguridad"))).removeRecursively());
    QFile bloqueo(Ruta(QStringLiteral("Seguridad")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    auto& v = Abrir();
    ASSERT_EQ(dialogos->registro.size(), 1u);
    EXPECT_TRUE(dialogos->Ultimo().contains(QStringLiteral("la base de datos no se actualizó"))) << dialogos->Ultimo().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT AdmVer FROM TblAdministrativos")), QStringLiteral("18"));
    EXPECT_TRUE(Inactiva(v));
}

} // namespace
} // namespace pluva::prueba
