/*
 * Installs the sample official lists through the same examine and install calls the update windows
 * use. After writing the files, every list except the programme's services is installed with
 * programme 0. With conPrograma, the sample programme is activated and its services installed. The
 * ASSERT macros sit in a void lambda, so a failure returns from that one install.
 */
#include "support/instalacion_muestras.h"

#include <QDir>
#include <gtest/gtest.h>

#include "admin/actualizacion.h"
#include "core/basedatos.h"
#include "support/muestras_actualizacion.h"

namespace pluva::prueba {

void InstalarMuestras(Conexion& db, const QString& carpeta, bool conPrograma) {
    muestras::EscribirMuestrasActualizacion(carpeta);
    const auto instalar = [&](const muestras::Muestra& m, int programa) {
        const auto* d = DescripcionActualizacionPorClave(m.clave);
        ASSERT_NE(d, nullptr) << m.clave.toStdString();
        const ArchivoExaminado a = ExaminarArchivoActualizacion(QDir(carpeta).filePath(m.archivo), m.clave,
                                                                CargarFechaRequerida(db, d->idVersion), programa, "");
        ASSERT_TRUE(a.aceptado) << m.clave.toStdString() << ": " << a.mensaje.toStdString();
        ASSERT_TRUE(InstalarActualizacion(db, m.clave, a, programa).correcto) << m.clave.toStdString();
    };
    const QString programa = QStringLiteral("AdmActPrp");
    for (const auto& m : muestras::MuestrasActualizacion())
        if (m.clave != programa) instalar(m, 0);
    if (!conPrograma) return;
    // Activated before its services are examined and installed.
    db.Ejecutar(QStringLiteral("UPDATE TblProgramas SET PrgAct = 1 WHERE PrgId = ?"), {muestras::ProgramaMuestra});
    instalar(muestras::MuestraPorClave(programa), muestras::ProgramaMuestra);
}

} // namespace pluva::prueba
