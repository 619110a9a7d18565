#include "shell/inicio.h"

#include <QApplication>
#include <QFileInfo>

#include "admin/registro.h"
#include "core/basedatos.h"
#include "core/politica_errores.h"
#include "core/mensajes.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "schema/esquema.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/menus_instalados.h"

namespace pluva {

void PrepararPrograma() {
    InstalarPoliticaErrores();
    static bool hecho = false;
    if (!hecho) {
        RegistrarVentanasListas();
        RegistrarVentanasAdministracion();
        hecho = true;
    }
    InstalarMenusEmergentes();
}

bool PrepararBaseDatos() {
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const QString respaldo = RutaPrograma(ArchivoRespaldo);
    if (QFileInfo::exists(base)) return true;
    if (QFileInfo::exists(respaldo)) {
        // The database is missing but the exit copy is there: offer it, then end.
        RestaurarBaseDatosRespaldo();
        return false;
    }
    try {
        CrearBaseDatosNueva(base);
    } catch (const ErrorBaseDatos& e) {
        MostrarMensajeError(QStringLiteral("No se pudo crear la base de datos del Sistema PLUVA: ") + e.Mensaje());
        return false;
    }
    return true;
}

int Main() {
    PrepararPrograma();
    if (!PrepararBaseDatos()) return 1;
    auto* login = new FrmLog();
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    const int codigo = QApplication::exec();
    delete FrmMdi::Instancia();
    return codigo;
}

} // namespace pluva
