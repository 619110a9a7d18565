// The consolidation export: the month's checks, the indicator bands, the file (the live
// rows with the password hashes emptied) and the closed-period export (the archive unwritten).
#include <QComboBox>
#include <QFile>
#include <QFileInfo>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "files/consolidacion.h"
#include "files/registro_archivos.h"
#include "platform/grilla.h"
#include "support/generador.h"
#include "support/reportes_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture for the export window. Each step that writes to the database is followed by
// CerrarConexion before the window is opened, so the window starts from a fresh connection.
class Consolidacion : public ReportesPrueba {
protected:
    // Sets AdmCod to the same code as CodigoEstablecimiento. The PI code check passes by default,
    // and fails only where a case sets the global to something else.
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasArchivos();
        Responsable(QStringLiteral("CLAVE"));
        Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '40100'"));
        CerrarConexion();
        CodigoEstablecimiento = QStringLiteral("40100");
    }
    // Inserts the reports a month asks for. The IMM is keyed by the month, and the FOPO row uses
    // the month as both id and number. The CPT row uses the quarter as its id, so month 3 gives
    // CPT 1.
    void Reportes(int mes, bool imm, bool fopo, bool cpt) {
        if (imm) InsertarImm(Db(), mes, mes, 2);
        if (fopo) Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES (?1, ?1, 'M', 2)"), {mes});
        // Integer division: month 2 gives id 0 and month 5 gives id 1, so only months 3, 6, 9 and
        // 12 fall on a quarter's own id.
        if (cpt) Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, GesId) VALUES (?1, ?1, 'T', 2)"), {mes / 3});
        CerrarConexion();
    }
    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to run
    // the window's month handler. Month 1 is index 0.
    void Mes(int mes) {
        auto* cbo = Control<QComboBox>("CboMes");
        cbo->setCurrentIndex(mes - 1);
        Q_EMIT cbo->activated(mes - 1);
    }
    // Dumps a table as one string so that two databases can be compared with a single EXPECT_EQ.
    // Rows are ordered by the first column, cells are joined by '|' and rows by newlines, and an
    // empty table gives an empty string.
    QString Filas(Conexion& c, const char* tabla) {
        QStringList r;
        Consulta q = c.Consultar(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabla) + QStringLiteral(" ORDER BY 1"));
        while (q.Siguiente()) {
            QStringList f;
            for (int i = 0; i < q.Columnas(); ++i) f << q.Texto(i);
            r << f.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char('\n'));
    }
};

// Checks both edges of every band: 0 is white, 1 to 50 light yellow, 51 to 200 orange, and 201 or
// more red.
TEST(BandasConsolidacion, CadaCuentaTieneSuColor) {
    const std::pair<int, ColorVB> casos[] = {{0, ColorBlanco},  {1, ColorAmarilloClaro}, {50, ColorAmarilloClaro},
                                             {51, ColorNaranja}, {200, ColorNaranja},      {201, ColorRojo}};
    for (const auto& [cuenta, color] : casos) EXPECT_EQ(BandaNoEsenciales(cuenta), color) << cuenta;
}

// The checks run in a fixed order, and the first one that fails stops the export with a single
// message. The last case passes them all and reaches the export question.
TEST_F(Consolidacion, LasRevisionesDelMesDetienenLaExportacion) {
    struct Caso {
        int mes;
        bool imm, fopo, cpt;
        const char* codigo;
        const char* mensaje;  // "" = goes on to the question
    };
    const Caso casos[] = {
        {3, true, true, false, "40100", "Falta generar el (CPT) del mes de correspondiente."},
        {5, false, false, false, "40100", "Falta generar el (IMM) del mes de mayo."},
        {4, true, false, false, "40100", "Falta generar el (REPES) del mes de abril."},
        {2, true, true, false, "0", "El código PI es incorrecto."},
        {2, true, true, false, "40100", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        // Empties the three report tables so that each case sees only its own reports.
        for (const char* t : {"TblIMMs", "TblFOPOs", "TblCPTs"}) Db().Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        CerrarConexion();
        Reportes(c.mes, c.imm, c.fopo, c.cpt);
        CodigoEstablecimiento = QString::fromLatin1(c.codigo);
        Abrir(QStringLiteral("AdmHerExp"));
        Pulsar("CmdNuevo");
        Mes(c.mes);
        // Clears the recorded dialogs, so Textos holds only what this press of CmdAceptar shows.
        dialogos->Limpiar();
        // For the passing case the question is answered No, so nothing is exported.
        if (!*c.mensaje) dialogos->No();
        Pulsar("CmdAceptar");
        if (*c.mensaje)
            EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(c.mensaje)});
        else
            EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("¿Desea exportar el archivo de consolidación (AC) de febrero de 2026?"));
        // The CPT label depends only on the month. For example, 3 % 3 is 0, which gives "Falta
        // Generar", while 2 gives "No necesita".
        EXPECT_EQ(Texto("TxtCpt"), c.mes % 3 ? QStringLiteral("No necesita") : QStringLiteral("Falta Generar"));
        CerrarVentana();
    }
}

// The exported file must match the live database table by table. Only TblUsuarios differs, with
// its passwords emptied, while the live database keeps its own.
TEST_F(Consolidacion, ElArchivoEsLaBaseConLasClavesVacias) {
    Reportes(2, true, true, false);
    Abrir(QStringLiteral("AdmHerExp"));
    Pulsar("CmdNuevo");
    // Once CmdNuevo is pressed, it is disabled and CmdAceptar is enabled.
    EXPECT_FALSE(Control("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
    Mes(2);
    const QString destino = Ruta(QStringLiteral("2026-febrero_ES-40100"));
    // Answers yes to the question and supplies the destination path for the export.
    dialogos->Si().Responder(destino);
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El archivo de consolidación (AC) de febrero se exporto correctamente."));
    // The test's connection is released before both files are opened for comparison.
    LiberarConexion();
    auto archivo = AbrirConexionArchivo(destino);
    auto viva = AbrirConexionArchivo(Ruta(QStringLiteral("bdPluva.mdb")));
    for (const char* t : {"TblGestion", "TblIMMs", "TblFOPOs", "TblAdministrativos", "TblSeleccion"})
        EXPECT_EQ(Filas(*archivo, t), Filas(*viva, t)) << t;
    // The password field is empty, so the concatenation ends with the trailing ':'.
    EXPECT_EQ(archivo->Escalar(QStringLiteral("SELECT group_concat(UsuId || ':' || UsuNom || ':' || UsuPsw) FROM TblUsuarios")).toString(),
              QStringLiteral("3:ANA:"));
    EXPECT_FALSE(viva->Escalar(QStringLiteral("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 3")).toString().isEmpty());
    EXPECT_EQ(viva->Escalar(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")).toString(), QStringLiteral("2026-12-14"));
    // No temporary ".con.tmp" file is left beside the destination.
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral(".con.tmp")));
}

// Builds a closed-period archive by copying the live database and editing the copy, then exports
// from it in closed mode. The archive's bytes must stay unchanged.
TEST_F(Consolidacion, EnUnaGestionCerradaElArchivoNoSeEscribe) {
    // The archive of 2025 (the year open inside it), opened read-only.
    LiberarConexion();
    const QString archivo = Ruta(QStringLiteral("bdPluva_2025.mdb"));
    ASSERT_TRUE(CopiarBaseDatos(Ruta(QStringLiteral("bdPluva.mdb")), archivo).correcto);
    {
        // Opened for writing, to prepare the archive. The connection closes at the end of the
        // block, before the bytes are read.
        auto c = AbrirConexionArchivo(archivo, false);
        c->Ejecutar(QStringLiteral("UPDATE TblGestion SET GesAct = 1 WHERE GesId = 1"));
        c->Ejecutar(QStringLiteral("DELETE FROM TblGestion WHERE GesId = 2"));
        c->Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmUlt = '2025-12-31'"));
        InsertarImm(*c, 1, 2, 1);
        c->Ejecutar(QStringLiteral("INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES (1, 2, 'M', 1)"));
    }
    // Byte snapshot of the archive, taken after every write to it has been closed.
    const QByteArray antes = [&] { QFile f(archivo); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    ModoGestionCerrada = true;
    RutaGestionCerrada = QStringLiteral("\\bdPluva_2025.mdb;");
    GestionActual = 2025;
    RestriccionActual = 12;
    Abrir(QStringLiteral("AdmHerExp"));
    Pulsar("CmdNuevo");
    Mes(2);
    const QString destino = Ruta(QStringLiteral("cerrada.con"));
    dialogos->Si().Responder(destino);
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El archivo de consolidación (AC) de febrero se exporto correctamente."));
    LiberarConexion();
    QFile f(archivo);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
    auto copia = AbrirConexionArchivo(destino);
    EXPECT_EQ(copia->Escalar(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")).toString(), QStringLiteral("2026-12-14"));
    // The copy keeps the GesAct set on the archive, while its AdmUlt is the live database's value
    // rather than the one written to the archive.
    EXPECT_EQ(copia->Escalar(QStringLiteral("SELECT GesAct FROM TblGestion WHERE GesId = 1")).toInt(), 1);
}

}  // namespace
}  // namespace pluva::prueba
