// With a closed period open its archive is only for reading: work run through the windows'
// error policy, or a write that escapes a handler, says so plainly and writes nothing.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"
#include "ui/trabajo.h"

namespace pluva::prueba {
namespace {

class SoloConsulta : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        CerrarConexion();
        QDir().mkpath(Ruta(QStringLiteral("Gestiones")));
        archivo = Ruta(QStringLiteral("Gestiones/2025.mdb"));
        ASSERT_TRUE(CopiarBaseDatos(Ruta(ArchivoBaseDatos), archivo).correcto);
        antes = HuellaArchivo(archivo);
        ModoGestionCerrada = true;
        RutaGestionCerrada = QStringLiteral("Gestiones/2025.mdb;");
    }
    QString archivo;
    QByteArray antes;
    QWidget ventana;
};

TEST_F(SoloConsulta, ElTrabajoQueEscribiriaLoDiceYNoEscribe) {
    bool manejado = false;
    EXPECT_FALSE(Trabajo(&ventana).Ocupado().SiError([&](const ErrorBaseDatos&) { manejado = true; }).Ejecutar([](Conexion& db) {
        Transaccion t(db);
        db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (9, 'X')"));
        t.Confirmar();
    }));
    EXPECT_FALSE(manejado);  // not an error of the save: the period is closed
    EXPECT_EQ(dialogos->Textos(), QStringList{MensajeSoloConsulta()});
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Advertencia);
    EXPECT_TRUE(ventana.isEnabled());
    EXPECT_FALSE(ConexionAbierta());
    // Reading goes on as before.
    int cargos = -1;
    EXPECT_TRUE(Trabajo(&ventana).Ejecutar([&](Conexion& db) {
        cargos = db.Escalar(QStringLiteral("SELECT count(*) FROM TblCargos")).toInt();
    }));
    EXPECT_EQ(cargos, 0);
    EXPECT_EQ(HuellaArchivo(archivo), antes);
}

TEST_F(SoloConsulta, UnaEscrituraQueEscapaDeUnSlotLoDiceYNoEscribe) {
    auto* boton = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
    QObject::connect(boton, &QPushButton::clicked, [] {
        AbrirConexion().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '1'"));
    });
    ventana.show();
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(dialogos->Textos(), QStringList{MensajeSoloConsulta()});
    EXPECT_FALSE(ConexionAbierta());
    EXPECT_EQ(HuellaArchivo(archivo), antes);
}

} // namespace
} // namespace pluva::prueba
