/*
 * Both fixtures share one set-up and one tear-down. The set-up makes the temporary folder the
 * program folder and creates its subfolders. It resets the connection and context, then creates
 * the scripted dialogs, the fixed clock and the recording desktop. BasePrueba then also creates a
 * new database file and sets the year 2026. The tear-down runs the same steps in reverse.
 */
#include "support/base_prueba.h"

#include <QDir>

#include "core/conexion.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "schema/esquema.h"

namespace pluva::prueba {

static void PrepararCarpeta(QTemporaryDir& carpeta, std::unique_ptr<DialogosGuion>& dialogos,
                            std::unique_ptr<RelojFijo>& reloj, std::unique_ptr<EscritorioGuion>& escritorio) {
    ASSERT_TRUE(carpeta.isValid());
    // The connection is released before the context is reset and the program folder moved, so no
    // connection from an earlier test stays on its folder.
    LiberarConexion();
    ReiniciarContexto();
    FijarCarpetaPrograma(carpeta.path());
    for (const char* sub : {"Reportes", "Graficas", "Ayuda", "Imagenes", "Seguridad", "Otros"})
        QDir(carpeta.path()).mkpath(QString::fromLatin1(sub));
    dialogos = std::make_unique<DialogosGuion>();
    reloj = std::make_unique<RelojFijo>(QDate(2026, 12, 14));
    escritorio = std::make_unique<EscritorioGuion>();
}

static void Desmontar(std::unique_ptr<DialogosGuion>& dialogos, std::unique_ptr<RelojFijo>& reloj,
                      std::unique_ptr<EscritorioGuion>& escritorio) {
    // The connection closes first, and the modal hook is emptied before the scripted objects are
    // destroyed, so no hook a test set outlives them.
    LiberarConexion();
    FijarGanchoModal({});
    dialogos.reset();
    reloj.reset();
    escritorio.reset();
    FijarCarpetaPrograma(QString());
    ReiniciarContexto();
}

void BasePrueba::SetUp() {
    PrepararCarpeta(carpeta, dialogos, reloj, escritorio);
    // The database path is resolved under the program folder, so PrepararCarpeta must run first.
    CrearBaseDatosNueva(RutaPrograma(ArchivoBaseDatos));
    GestionActual = 2026;
}

void BasePrueba::TearDown() { Desmontar(dialogos, reloj, escritorio); }

Conexion& BasePrueba::Db() { return AbrirConexion(); }

QString BasePrueba::Ruta(const QString& relativa) const { return QDir(carpeta.path()).filePath(relativa); }

void CarpetaPrueba::SetUp() { PrepararCarpeta(carpeta, dialogos, reloj, escritorio); }
void CarpetaPrueba::TearDown() { Desmontar(dialogos, reloj, escritorio); }
QString CarpetaPrueba::Ruta(const QString& relativa) const { return QDir(carpeta.path()).filePath(relativa); }

} // namespace pluva::prueba
