// Opening the next period: the year-end reports, the forced backup, the checked copies, and
// the one transaction that closes the year, cleans up and carries every positive lot
// balance forward (all or nothing).
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "admin/FrmAdmHerGes.h"
#include "admin/gestiones.h"
#include "admin/registro.h"
#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/otras_copias.h"
#include "core/rutas.h"
#include "platform/grilla.h"
#include "support/archivos_prueba.h"
#include "support/generador.h"
#include "support/reportes_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture set at stage and restriction 8 with establishment code 40100, which reappears in the
// name of the pre-opening security copy.
class Apertura : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasAdministracion();
        Responsable(QStringLiteral("CLAVE"));
        Etapa(8);
        RestriccionActual = 8;
        CodigoEstablecimiento = QStringLiteral("40100");
        CerrarConexion();
    }
    // The pre-check hook is cleared so that a hook which corrupts copies in one test cannot reach
    // the next.
    void TearDown() override {
        FijarGanchoAntesDeComprobar({});
        ReportesPrueba::TearDown();
    }

    // Each flag adds one year-end report for GesId 2 (IMM of month 12, FOPO of DIC, CPT of quarter
    // IV); leaving one out produces the matching refusal in the first test.
    void Reportes(bool imm = true, bool fopo = true, bool cpt = true) {
        if (imm) InsertarImm(Db(), 1, 12, 2);
        if (fopo) Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES (1, 12, 'DIC', 2)"));
        if (cpt) Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, GesId) VALUES (1, 4, 'IV', 2)"));
        CerrarConexion();
    }
    // The year's stock: 5/3/2 in three lots of supply 1, a lot at 0 and one at -4, a lot of
    // an inactive supply, one lot in two sources, one of an inactive local programme.
    void Existencias() {
        Suministro(1);
        Suministro(2, 1, 0);
        Programa(4, 0);
        const QDate d(2026, 6, 1);
        const QDate vto(2028, 1, 31);
        InsertarLote(Db(), 1, QStringLiteral("A"), vto, QStringLiteral("2"));
        InsertarLote(Db(), 2, QStringLiteral("B"), vto, QStringLiteral("1.5"));
        // The cost "2,5" carries a decimal comma and comes back as 2.5 in the carried rows.
        InsertarLote(Db(), 3, QStringLiteral("C"), vto, QStringLiteral("2,5"));
        InsertarLote(Db(), 4, QStringLiteral("D"), vto, QStringLiteral("1"));
        InsertarLote(Db(), 5, QStringLiteral("E"), vto, QStringLiteral("1"));
        InsertarLote(Db(), 6, QStringLiteral("F"), vto, QStringLiteral("3"));
        InsertarLote(Db(), 7, QStringLiteral("G"), vto, QStringLiteral("4"));
        InsertarLote(Db(), 8, QStringLiteral("H"), vto, QStringLiteral("1"));
        Mov(1, 5, 0, 0, 0, d, 1, 0, 1, 1);
        Mov(1, 3, 0, 0, 0, d, 1, 0, 1, 2);
        Mov(1, 2, 0, 0, 0, d, 1, 0, 1, 3);
        Mov(1, 4, 0, 0, 0, d, 1, 0, 1, 4);
        Mov(1, 0, 0, 4, 0, d, 1, 0, 1, 4);
        Mov(1, 0, 0, 4, 0, d, 1, 0, 1, 5);
        Mov(2, 7, 0, 0, 0, d, 1, 0, 1, 6);
        Mov(1, 2, 0, 0, 0, d, 1, 0, 1, 7);
        Mov(1, 3, 0, 0, 0, d, 2, 0, 1, 7);
        Mov(1, 6, 0, 0, 0, d, 1, 4, 1, 8);
        // The dispatch and the observation row exist only so the clean-up has something to delete:
        // afterwards TblSalidas is empty and TblObservaciones keeps only the id 0.
        Salida(1, d, 1);
        Db().Ejecutar(QStringLiteral("INSERT INTO TblObservaciones (ObsId) VALUES (1)"));
        CerrarConexion();
    }
    // Opens the opening window, queues the responsible person's key for the prompt, and loads the
    // window with CmdNuevo.
    void Preparar() {
        Abrir(QStringLiteral("AdmHerGesAbr"));
        ClaveAlMostrar(QStringLiteral("CLAVE"));
        Pulsar("CmdNuevo");
    }
    // Every answer of a road that goes through.
    void AbrirConRespaldo() {
        // Three confirmations, then the backup path "antes" (saved as antes.plv), then a final
        // confirmation.
        dialogos->Si().Si().Si().Responder(Ruta(QStringLiteral("antes"))).Si();
        Pulsar("CmdAceptar");
    }
    int Filas(const char* tabla) {
        return Db().Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabla)).toInt();
    }
    // What must not change when the opening fails.
    QStringList Estado() {
        // The six tables' row counts, plus one "GesId:GesAct:GesDir" entry per period, form the
        // snapshot that the failure tests compare before and after.
        QStringList r;
        for (const char* t : {"TblMovimiento", "TblLotes", "TblGestion", "TblRestriccion", "TblSalidas", "TblObservaciones"})
            r << QString::number(Filas(t));
        r << Db().Escalar(QStringLiteral("SELECT group_concat(GesId || ':' || GesAct || ':' || IFNULL(GesDir, ''), ',') FROM TblGestion")).toString();
        CerrarConexion();
        return r;
    }
};

TEST_F(Apertura, SinLosReportesDeCierreNoSeAbre) {
    struct Caso {
        bool imm, fopo, cpt;
        const char* mensaje;
    };
    const Caso casos[] = {
        {false, true, true, "No se puede abrir la gestión 2027 sin generar el (IMM) de diciembre."},
        {true, false, true, "No se puede abrir la gestión 2027 sin generar el (REPES) de diciembre."},
        {true, true, false, "No se puede abrir la gestión 2027 sin generar el (CPT) del cuarto trimestre."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // All three report tables are emptied at the start of each case, so rows from an earlier
        // case cannot satisfy a later one.
        for (const char* t : {"TblIMMs", "TblFOPOs", "TblCPTs"}) Db().Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        CerrarConexion();
        Reportes(c.imm, c.fopo, c.cpt);
        Preparar();
        dialogos->Limpiar();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(c.mensaje)});
        // A refused opening writes no archive of 2026.
        EXPECT_FALSE(QFileInfo::exists(RutaArchivoGestion(2026)));
        EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
        // The window is closed so that the next case's Preparar opens a fresh one.
        CerrarVentana();
    }
}

TEST_F(Apertura, LaVentanaMuestraElCierreLaNuevaGestionYLosLotes) {
    Existencias();
    Preparar();
    Grilla& ges = Vfx("VfxGes");
    // Row 1 is the open 2026 period and row 2 the 2027 period still to open (id 3, today's date);
    // the inventory grid's 7 data rows match the 7 rows carried over by a successful opening.
    ASSERT_EQ(ges.Rows(), 3);
    EXPECT_EQ(ges.TextMatrix(1, 2), QStringLiteral("\\bdPluva_2026.mdb"));
    EXPECT_EQ(ges.TextMatrix(1, 4), QStringLiteral("Abierta"));
    EXPECT_EQ(ges.TextMatrix(1, 13), QStringLiteral("1"));  // one prescription of source 1
    EXPECT_EQ(ges.TextMatrix(2, 0), QStringLiteral("3"));
    EXPECT_EQ(ges.TextMatrix(2, 1), QStringLiteral("2027"));
    EXPECT_EQ(ges.TextMatrix(2, 2), QStringLiteral("\\bdPluva.mdb"));
    EXPECT_EQ(ges.TextMatrix(2, 3), QStringLiteral("14/12/2026"));
    EXPECT_EQ(ges.TextMatrix(2, 4), QStringLiteral("Por abrir"));
    EXPECT_EQ(Texto("TxtGes"), QStringLiteral(" Abrir gestión 2027"));
    // One row per lot, source and programme with a balance above 0 (inactive supply included).
    EXPECT_EQ(Vfx("VfxInv").Rows() - 1, 7);
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
}

TEST_F(Apertura, LaAperturaCierraLimpiaYTrasladaCadaSaldo) {
    Existencias();
    Reportes();
    Preparar();
    AbrirConRespaldo();
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La gestión 2027 se abrió correctamente."));
    EXPECT_EQ(GestionActual, 2027);
    EXPECT_EQ(RestriccionActual, 9);
    // The copies, each whole.
    for (const QString& f : {Ruta(QStringLiteral("antes.plv")), Ruta(QStringLiteral("Seguridad/bdPluvaAntesAbrir2027_ES-40100.plv")),
                             Ruta(QStringLiteral("bdRespaldo.mdb")), RutaArchivoGestion(2026)}) {
        SCOPED_TRACE(f.toStdString());
        ASSERT_TRUE(QFileInfo::exists(f));
        EXPECT_EQ(AbrirConexionArchivo(f)->Escalar(QStringLiteral("SELECT count(*) FROM TblMovimiento")).toInt(), 10);
    }
    // In the archive the year is still the open one.
    EXPECT_EQ(AbrirConexionArchivo(RutaArchivoGestion(2026))
                  ->Escalar(QStringLiteral("SELECT GesAct FROM TblGestion WHERE GesNro = 2026")).toInt(),
              1);
    Conexion& db = Db();
    Consulta g = db.Consultar(QStringLiteral("SELECT GesId, GesNro, GesDir, GesAct, GesRes, GesFch FROM TblGestion ORDER BY GesId"));
    QStringList gestiones;
    while (g.Siguiente())
        gestiones << QStringList{g.Texto(0), g.Texto(1), g.Texto(2), g.Texto(3), g.Texto(4), g.Texto(5)}.join(QLatin1Char('|'));
    EXPECT_EQ(gestiones, (QStringList{QStringLiteral("1|2025||0||2025-01-01"),
                                      QStringLiteral("2|2026|\\bdPluva_2026.mdb|0|1|2026-01-01"),
                                      QStringLiteral("3|2027|0|1|0|2026-12-14")}));
    // Every carried row, as written.
    Consulta m = db.Consultar(QStringLiteral("SELECT a.MovId, a.MvsId, a.SelId, a.FinId, a.PrgId, a.PosId, a.MovPos, a.MovSdo, "
                                             "a.MovCos, a.MovVal, a.LotId, b.LotNro, a.MovFch, a.UsuId "
                                             "FROM TblMovimiento a JOIN TblLotes b ON a.LotId = b.LotId ORDER BY a.MovId"));
    QStringList filas;
    while (m.Siguiente()) {
        QStringList f;
        for (int i = 0; i < 14; ++i) f << m.Texto(i);
        filas << f.join(QLatin1Char('|'));
    }
    // Carried rows all use MvsId 20, user 3 and the date 2026-12-31; MovSdo is a running total per
    // supply and MovVal = MovSdo × MovCos, e.g. 5×2 = 10, 8×1.5 = 12, 21×1 = 21, and supply 2
    // restarts at 7×3 = 21; lot G splits into source 1 (2) and source 2 (3).
    EXPECT_EQ(filas, (QStringList{
                         QStringLiteral("1|20|1|1|0|1|5|5|2|10|1|A|2026-12-31|3"),
                         QStringLiteral("2|20|1|1|0|1|3|8|1.5|12|2|B|2026-12-31|3"),
                         QStringLiteral("3|20|1|1|0|1|2|10|2.5|25|3|C|2026-12-31|3"),
                         QStringLiteral("4|20|1|1|0|1|2|12|4|48|4|G|2026-12-31|3"),
                         QStringLiteral("5|20|1|2|0|1|3|15|4|60|4|G|2026-12-31|3"),
                         QStringLiteral("6|20|1|1|4|1|6|21|1|21|5|H|2026-12-31|3"),
                         QStringLiteral("7|20|2|1|0|1|7|7|3|21|6|F|2026-12-31|3"),
                     }));
    // Lots D (balance 0) and E (balance −4) carry nothing and are gone, leaving 6 lots, renumbered
    // in carry order.
    EXPECT_EQ(db.Escalar(QStringLiteral("SELECT count(*) FROM TblLotes WHERE LotId > 0")).toInt(), 6);
    EXPECT_EQ(db.Escalar(QStringLiteral("SELECT PosDoc FROM TblPositivos WHERE PosId = 1")).toString(), QStringLiteral("1"));
    EXPECT_EQ(Filas("TblSalidas"), 0);
    EXPECT_EQ(db.Escalar(QStringLiteral("SELECT count(*) FROM TblObservaciones")).toInt(), 1);  // the id 0
    // The inactive local programme stays: a carried row names it.
    EXPECT_EQ(db.Escalar(QStringLiteral("SELECT count(*) FROM TblProgramas WHERE PrgId = 4")).toInt(), 1);
    // The stored restriction moves from 8 to 9, matching RestriccionActual.
    EXPECT_EQ(db.Escalar(QStringLiteral("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1")).toInt(), 9);
    // The temporary database file is removed once the opening succeeds.
    EXPECT_FALSE(QFileInfo::exists(Ruta(QStringLiteral("bdPluvaTem.mdb"))));
    EXPECT_EQ(Vfx("VfxGes").TextMatrix(1, 4), QStringLiteral("Cerrada"));
    EXPECT_EQ(Vfx("VfxGes").TextMatrix(2, 4), QStringLiteral("Abierta"));
    EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
}

TEST_F(Apertura, UnFalloAMitadDeLaLimpiezaDejaTodoComoEstaba) {
    Existencias();
    Reportes();
    // The clean-up stops on its way (an error raised by the database itself).
    Db().Ejecutar(QStringLiteral("CREATE TRIGGER Falla BEFORE DELETE ON TblObservaciones BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    CerrarConexion();
    const QStringList antes = Estado();
    Preparar();
    AbrirConRespaldo();
    EXPECT_FALSE(dialogos->Dijo(QStringLiteral("La gestión 2027 se abrió correctamente.")));
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo abrir la gestión 2027; la base de datos quedó como estaba.")));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(GestionActual, 2026);
    EXPECT_EQ(RestriccionActual, 8);
    // A failed opening leaves no archive of 2026 behind.
    EXPECT_FALSE(QFileInfo::exists(RutaArchivoGestion(2026)));
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
}

TEST_F(Apertura, UnaCopiaDelArchivoQueFallaNoCambiaNada) {
    Existencias();
    Reportes();
    const QStringList antes = Estado();
    // Only the temporary copy of the 2026 archive is damaged: 8192 bytes of 0xFF written at offset
    // 4096 before the copy is checked; every other copy passes untouched.
    FijarGanchoAntesDeComprobar([](const QString& temporal) {
        if (!temporal.contains(QStringLiteral("bdPluva_2026"))) return;
        QFile t(temporal);
        t.open(QIODevice::ReadWrite);
        t.seek(4096);
        t.write(QByteArray(8192, '\xff'));
    });
    Preparar();
    AbrirConRespaldo();
    EXPECT_FALSE(dialogos->Dijo(QStringLiteral("La gestión 2027 se abrió correctamente.")));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(RestriccionActual, 8);
    EXPECT_FALSE(QFileInfo::exists(RutaArchivoGestion(2026)));
}

TEST_F(Apertura, CancelarElRespaldoDetieneLaApertura) {
    Existencias();
    Reportes();
    const QStringList antes = Estado();
    Preparar();
    // An empty answer to the backup path prompt cancels the opening before any backup or change is
    // made.
    dialogos->Si().Si().Si().Responder(QString());
    Pulsar("CmdAceptar");
    EXPECT_EQ(Estado(), antes);
    EXPECT_FALSE(QFileInfo::exists(Ruta(QStringLiteral("bdRespaldo.mdb"))));
}

// While another copy of the program has the database open the opening changes nothing: the
// forced backup is written uncompacted, the opening itself is refused.
TEST_F(Apertura, MientrasOtraCopiaTieneLaBaseAbiertaNoSeAbre) {
    Existencias();
    Reportes();
    const QStringList antes = Estado();
    // AnuncioCopia stands for another running copy of the program; the assertion confirms it
    // really holds the database before the opening is tried.
    const AnuncioCopia otra;
    ASSERT_TRUE(otra.Tomado());
    Preparar();
    // The connection is closed before the fingerprint is taken, and released again before the
    // second fingerprint, so both compare the file on disk.
    CerrarConexion();
    const QByteArray huella = HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb")));
    AbrirConRespaldo();
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("No se pudo compactar la base de datos del Sistema PLUVA: otra copia del "
                                              "Sistema PLUVA la tiene abierta.\nEl Back Up se guardó sin compactar.")));
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo abrir la gestión 2027; la base de datos quedó como estaba.")));
    EXPECT_TRUE(dialogos->Ultimo().endsWith(MensajeOtraCopiaAbierta()));
    EXPECT_TRUE(QFileInfo::exists(Ruta(QStringLiteral("antes.plv"))));
    LiberarConexion();
    EXPECT_EQ(HuellaArchivo(Ruta(QStringLiteral("bdPluva.mdb"))), huella);
    EXPECT_FALSE(QFileInfo::exists(RutaArchivoGestion(2026)));
    // A refused opening makes no copy of the working database, even though the forced backup was
    // written.
    EXPECT_FALSE(QFileInfo::exists(Ruta(QStringLiteral("bdRespaldo.mdb"))));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(GestionActual, 2026);
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
}

}  // namespace
}  // namespace pluva::prueba
