#include "core/ajustes.h"

#include <QSettings>

#include "core/archivos_ajenos.h"
#include "core/claves.h"
#include "core/rutas.h"

namespace pluva {

QString LeerAjuste(const QString& clave, const QString& porDefecto) {
    // Only a plain file is read: a FIFO in its place would hold the program at start.
    if (!MotivoArchivoNoComun(RutaPrograma(QStringLiteral("pluva.ini")), false).isEmpty()) return porDefecto;
    QSettings s(RutaPrograma(QStringLiteral("pluva.ini")), QSettings::IniFormat);
    return s.value(QStringLiteral("PLUVA/") + clave, porDefecto).toString();
}

void GuardarAjuste(const QString& clave, const QString& valor) {
    QSettings s(RutaPrograma(QStringLiteral("pluva.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("PLUVA/") + clave, valor);
    s.sync();
}

namespace {
const QString ClaveInstalacionInicial = QStringLiteral("GRUTO");

// What the login box can hold: capitals A-Z, Ñ and digits, ten at most.
bool ClaveEscribible(const QString& clave) {
    if (clave.isEmpty() || clave.size() > LargoMaximoClave) return false;
    for (const QChar c : clave)
        if (!((c >= u'A' && c <= u'Z') || c == u'\u00D1' || (c >= u'0' && c <= u'9'))) return false;
    return true;
}
} // namespace

QString UsuarioInstalacion() { return LeerAjuste(QStringLiteral("CuentaInstalacion/Usuario"), QStringLiteral("PLUVA")); }
QString ClaveInstalacion() { return LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), ClaveInstalacionInicial); }

bool ClaveInstalacionPropia() {
    const QString clave = LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), QString());
    if (clave.trimmed().isEmpty()) return false;
    if (EsClaveCifrada(clave)) return !VerificarClave(ClaveInstalacionInicial, clave);
    // A password nobody can type opens nothing: it counts as not given.
    return ClaveEscribible(clave) && clave != ClaveInstalacionInicial;
}
QString ClaveInstalacionPredeterminada() { return ClaveInstalacionInicial; }

bool CoincideClaveAjuste(const QString& escrita, const QString& guardada) {
    if (EsClaveCifrada(guardada)) return VerificarClave(escrita, guardada);
    return !guardada.isEmpty() && escrita == guardada;
}

IngresoInstalacion ComprobarClaveInstalacion(const QString& clave, bool hayUsuarios) {
    // The default password is public: it opens the account only until the first user is
    // registered; after that only a password of its own set in pluva.ini.
    if (hayUsuarios && !ClaveInstalacionPropia()) return IngresoInstalacion::Cerrada;
    return CoincideClaveAjuste(clave, ClaveInstalacion()) ? IngresoInstalacion::Abierta : IngresoInstalacion::ClaveIncorrecta;
}

QString MensajeCuentaInstalacionCerrada() {
    return QStringLiteral("La cuenta de instalación (") + UsuarioInstalacion() +
           QStringLiteral(") solo se puede usar mientras no haya usuarios registrados; ingrese con su propio usuario.\n"
                          "Para habilitarla, un administrador de esta computadora debe darle una contraseña propia, "
                          "distinta de la inicial (hasta diez letras mayúsculas y dígitos), en el archivo pluva.ini de la carpeta del programa: en la sección "
                          "[PLUVA], la línea CuentaInstalacion\\Clave=<contraseña>.");
}
QString UsuarioReportes() { return LeerAjuste(QStringLiteral("ModoReportes/Usuario"), QStringLiteral("KWENT")); }
QString ClaveReportes() { return LeerAjuste(QStringLiteral("ModoReportes/Clave"), QStringLiteral("KWENT")); }
QString ClaveProteccionLibros() { return LeerAjuste(QStringLiteral("Reportes/ClaveProteccion"), QStringLiteral("hoptuvejakrimswyb")); }

} // namespace pluva
