// Every window the program registers has its help page, and the pages stay within what the
// help window shows: local Spanish HTML, no scripts, no links out of the help folder; they
// name the menus as the menu bar shows them.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/ventanas.h"
#include "shell/arbol_menu.h"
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
            if (!archivo.isEmpty()) {
                EXPECT_TRUE(carpeta.exists(archivo)) << destino.toStdString();
            }
        }
    }
}

QString LeerPagina(const QString& nombre) {
    QFile f(QDir(QStringLiteral(PLUVA_AYUDA)).filePath(nombre));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A caption as the menu shows it: without its mnemonic, and without the shortcut some captions
// carry after a run of blanks.
QString TituloMenu(const EntradaMenu& e) {
    QString t = e.titulo;
    t.remove(QLatin1Char('&'));
    return t.section(QRegularExpression(QStringLiteral("\\s{3,}")), 0, 0).trimmed();
}

QString RutaMenu(const EntradaMenu& e) {
    QStringList partes{TituloMenu(e)};
    for (const EntradaMenu* p = BuscarEntrada(e.padre); p; p = BuscarEntrada(p->padre)) partes.prepend(TituloMenu(*p));
    return partes.join(QStringLiteral(" > "));
}

QString SinEtiquetas(QString html) {
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.simplified();
}

TEST(PaginasAyuda, LaPaginaPrincipalNombraLosMenusDeLaBarra) {
    QStringList barra;
    for (const EntradaMenu& e : ArbolMenu())
        if (e.padre.isEmpty() && e.tipo != TipoEntrada::Separador) barra << TituloMenu(e);
    ASSERT_FALSE(barra.isEmpty());
    // The list under "Menús": one item per menu of the bar, in the bar's order, by its caption.
    const QString pagina = LeerPagina(QStringLiteral("Mdi.htm"));
    const int desde = pagina.indexOf(QStringLiteral("<h3>Menús</h3>"));
    ASSERT_GE(desde, 0);
    const QString lista = pagina.mid(desde, pagina.indexOf(QStringLiteral("</ul>"), desde) - desde);
    QStringList nombrados;
    const QRegularExpression item(QStringLiteral("<li><b>([^<]*)</b>"));
    for (auto m = item.globalMatch(lista); m.hasNext();) nombrados << m.next().captured(1);
    EXPECT_EQ(nombrados, barra);
}

TEST(PaginasAyuda, ElTituloDeCadaPaginaDeMenuEsSuRutaEnLaBarra) {
    const QRegularExpression h2(QStringLiteral("<h2>(.*?)</h2>"), QRegularExpression::DotMatchesEverythingOption);
    int revisadas = 0;
    for (const EntradaMenu& e : ArbolMenu()) {
        if (e.tipo != TipoEntrada::Comando || e.clave.isEmpty()) continue;
        const QString pagina = LeerPagina(e.clave + QStringLiteral(".htm"));
        if (pagina.isEmpty()) continue;
        SCOPED_TRACE(e.clave.toStdString());
        const QRegularExpressionMatch m = h2.match(pagina);
        ASSERT_TRUE(m.hasMatch());
        // The caption with its shortcut text, as the item shows it, reads the same path.
        const QString titulo = SinEtiquetas(m.captured(1));
        bool alguna = false;
        for (const EntradaMenu& otra : ArbolMenu())
            if (otra.clave == e.clave && otra.tipo == TipoEntrada::Comando)
                alguna = alguna || titulo.section(QRegularExpression(QStringLiteral("\\s{3,}|\\s+(Ctrl|Shift)\\+")), 0, 0)
                                           .trimmed() == RutaMenu(otra);
        EXPECT_TRUE(alguna) << titulo.toStdString() << " / " << RutaMenu(e).toStdString();
        ++revisadas;
    }
    EXPECT_GT(revisadas, 150);
}

// The year's opening page says what the opening needs, what it carries and what it erases.
TEST(PaginasAyuda, LaAperturaDeGestionDiceQueNecesitaQueTrasladaYQueBorra) {
    const QString texto = SinEtiquetas(LeerPagina(QStringLiteral("AdmHerGesAbr.htm")));
    for (const char* frase : {"(IMM) de diciembre", "(REPES) de diciembre", "(CPT) del cuarto trimestre", "Back Up",
                              "saldo positivo de cada lote al 31 de diciembre", "saldos de los botiquines"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(frase))) << frase;
}

} // namespace
} // namespace pluva
