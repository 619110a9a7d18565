// The backup window's and the export's work while another copy of the program has the
// database open: nothing replaces the file, the export goes on uncompacted; and a window's
// save that still found the file locked says that another copy is saving.
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/otras_copias.h"
#include "core/rutas.h"
#include "files/consolidacion.h"
#include "files/respaldos.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"
#include "ui/trabajo.h"

namespace pluva::prueba {
namespace {

class OtrasCopiasArchivos : public BasePrueba {
protected:
    void TearDown() override {
        RetirarCopia();
        BasePrueba::TearDown();
    }
};

TEST_F(OtrasCopiasArchivos, ConOtraCopiaAbiertaNadaReemplazaLaBase) {
    const QString base = RutaPrograma(ArchivoBaseDatos);
    LiberarConexion();
    ASSERT_TRUE(CopiarBaseDatos(base, Ruta(QStringLiteral("antes.plv"))).correcto);
    const QByteArray huella = HuellaArchivo(base);
    const AnuncioCopia otra;
    ASSERT_TRUE(otra.Tomado());

    CopiaTraida traida;
    ASSERT_TRUE(TraerArchivo(Ruta(QStringLiteral("antes.plv")), base, qint64(1) << 40, traida).correcto);
    const ResultadoCopia r = RestaurarRespaldo(traida, RutaPrograma(QStringLiteral("Seguridad/seg.plv")));
    EXPECT_FALSE(r.correcto);
    EXPECT_EQ(r.error, MensajeOtraCopiaAbierta());
    EXPECT_FALSE(QFileInfo::exists(RutaPrograma(QStringLiteral("Seguridad/seg.plv"))));
    try {
        ActualizarRespaldo(18);
        ADD_FAILURE() << "the upgrade ran";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_EQ(e.Mensaje(), MensajeOtraCopiaAbierta());
    }
    EXPECT_EQ(HuellaArchivo(base), huella);

    // The export is written from the file as it is; its compaction is what was refused.
    QString compactacion;
    const ResultadoCopia e = ExportarConsolidacion(Ruta(QStringLiteral("e.plv")), {}, &compactacion);
    EXPECT_TRUE(e.correcto) << e.error.toStdString();
    EXPECT_EQ(compactacion, MensajeOtraCopiaAbierta());
    EXPECT_TRUE(VerificarBaseDatos(Ruta(QStringLiteral("e.plv"))));
}

TEST_F(OtrasCopiasArchivos, UnGuardadoQueNoPudoEsperarDiceQueOtraCopiaGuarda) {
    // The other copy's save, open (a connection of its own, as another process has).
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(RutaPrograma(ArchivoBaseDatos)).constData(), &otra, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN IMMEDIATE; UPDATE TblAdministrativos SET AdmUlt = '2026-12-01'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(Db().Nativo(), 0);  // gives up at once instead of waiting
    CerrarConexion();
    QWidget ventana;
    bool errorPropio = false;
    EXPECT_FALSE(Trabajo(&ventana)
                     .SiError([&](const ErrorBaseDatos&) { errorPropio = true; })
                     .Ejecutar([](Conexion& db) {
                         Transaccion t(db);
                         db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmTel = 'X'"));
                         t.Confirmar();
                     }));
    EXPECT_FALSE(errorPropio);
    EXPECT_EQ(dialogos->Textos(), QStringList{MensajeOtraCopiaGuardando()});
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    EXPECT_NE(Db().Escalar(QStringLiteral("SELECT AdmTel FROM TblAdministrativos")).toString(), QStringLiteral("X"));
}

}  // namespace
}  // namespace pluva::prueba
