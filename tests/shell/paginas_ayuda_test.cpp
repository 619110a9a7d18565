// Every window the program registers has its help page, and the pages stay within what the
// help window shows: local Spanish HTML, no scripts, no links out of the help folder.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/ventanas.h"
#include "shell/inicio.h"

namespace pluva {
namespace {

TEST(PaginasAyuda, CadaVentanaRegistradaTieneSuPagina) {
    PrepararPrograma();
    QStringList claves = ClavesVentanas();
    claves << QStringLiteral("Mdi") << QStringLiteral("Log");
    QStringList faltan;
    for (const QString& clave : claves)
        if (!QFile::exists(QDir(QStringLiteral(PLUVA_AYUDA)).filePath(clave + QStringLiteral(".htm")))) faltan << clave;
    EXPECT_TRUE(faltan.isEmpty()) << "sin página de ayuda: " << faltan.join(QLatin1Char(' ')).toStdString();
}

TEST(PaginasAyuda, SoloHtmlLocalSinProgramas) {
    const QDir carpeta(QStringLiteral(PLUVA_AYUDA));
    const QRegularExpression enlace(QStringLiteral("(?:href|src)\\s*=\\s*[\"']([^\"']*)[\"']"),
                                    QRegularExpression::CaseInsensitiveOption);
    const QStringList paginas = carpeta.entryList({QStringLiteral("*.htm")}, QDir::Files);
    ASSERT_FALSE(paginas.isEmpty());
    for (const QString& nombre : paginas) {
        SCOPED_TRACE(nombre.toStdString());
        QFile f(carpeta.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QString texto = QString::fromUtf8(bytes);
        EXPECT_EQ(texto.toUtf8(), bytes) << "no es UTF-8";
        EXPECT_FALSE(texto.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        for (auto m = enlace.globalMatch(texto); m.hasNext();) {
            const QString destino = m.next().captured(1);
            EXPECT_FALSE(destino.contains(QLatin1Char(':')) || destino.contains(QStringLiteral(".."))) << destino.toStdString();
            const QString archivo = destino.section(QLatin1Char('#'), 0, 0);
            if (!archivo.isEmpty()) EXPECT_TRUE(carpeta.exists(archivo)) << destino.toStdString();
        }
    }
}

} // namespace
} // namespace pluva
