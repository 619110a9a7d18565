#include "core/ajustes.h"

#include <QSettings>

#include "core/rutas.h"

namespace pluva {

QString LeerAjuste(const QString& clave, const QString& porDefecto) {
    QSettings s(RutaPrograma(QStringLiteral("pluva.ini")), QSettings::IniFormat);
    return s.value(QStringLiteral("PLUVA/") + clave, porDefecto).toString();
}

void GuardarAjuste(const QString& clave, const QString& valor) {
    QSettings s(RutaPrograma(QStringLiteral("pluva.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("PLUVA/") + clave, valor);
    s.sync();
}

QString UsuarioInstalacion() { return LeerAjuste(QStringLiteral("CuentaInstalacion/Usuario"), QStringLiteral("PLUVA")); }
QString ClaveInstalacion() { return LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), QStringLiteral("GRUTO")); }
QString UsuarioReportes() { return LeerAjuste(QStringLiteral("ModoReportes/Usuario"), QStringLiteral("KWENT")); }
QString ClaveReportes() { return LeerAjuste(QStringLiteral("ModoReportes/Clave"), QStringLiteral("KWENT")); }
QString ClaveProteccionLibros() { return LeerAjuste(QStringLiteral("Reportes/ClaveProteccion"), QStringLiteral("hoptuvejakrimswyb")); }

} // namespace pluva
