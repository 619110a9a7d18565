/*
 * Sets one setting of pluva.ini in the program folder by editing its lines directly. It reads the
 * file's lines (none when it cannot be opened), drops every earlier line of the key and finds or
 * adds the [PLUVA] header. It then puts the new line just under that header and writes the whole
 * file back.
 */
#include "support/ajustes_prueba.h"

#include <QFile>
#include <gtest/gtest.h>

#include "core/rutas.h"

namespace pluva::prueba {

void EscribirAjuste(const QString& clave, const QString& valor) {
    const QString ruta = RutaPrograma(QStringLiteral("pluva.ini"));
    QByteArrayList lineas;
    if (QFile f(ruta); f.open(QIODevice::ReadOnly)) lineas = f.readAll().split('\n');
    // A key such as CuentaInstalacion/Clave is matched and written as CuentaInstalacion\Clave.
    const QByteArray nombre = QString(clave).replace(u'/', u'\\').toUtf8();
    // The key's earlier lines go: the setting is read from its last one.
    lineas.removeIf([&](const QByteArray& l) { return l.startsWith(nombre + '='); });
    qsizetype seccion = lineas.indexOf(QByteArrayLiteral("[PLUVA]"));
    if (seccion < 0) {
        lineas.prepend(QByteArrayLiteral("[PLUVA]"));
        seccion = 0;
    }
    QByteArray escapado = valor.toUtf8();
    escapado.replace('\\', "\\\\").replace('"', "\\\"");
    lineas.insert(seccion + 1, nombre + "=\"" + escapado + '"');
    QFile f(ruta);
    // ASSERT_TRUE returns from this void function on failure, so the file is then left unwritten.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lineas.join('\n'));
}

} // namespace pluva::prueba
