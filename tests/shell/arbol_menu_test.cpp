// The menu tree, its window keys and the users' shortcut codes.
#include <gtest/gtest.h>

#include <QSet>

#include "shell/arbol_menu.h"

using namespace pluva;

// Names must be unique, and every non-empty parent must resolve. The counts fix the tree at 250
// entries: 25 separators, 185 commands (182 of them with a window key) and 9 bar menus, with the
// remaining 31 entries of other types.
TEST(ArbolMenu, TieneTodasLasEntradasDelMenuPrincipal) {
    int separadores = 0, comandosConClave = 0, comandos = 0, menusBarra = 0;
    QSet<QString> nombres;
    for (const EntradaMenu& e : ArbolMenu()) {
        EXPECT_FALSE(nombres.contains(e.nombre)) << e.nombre.toStdString();
        nombres.insert(e.nombre);
        if (!e.padre.isEmpty()) {
            EXPECT_TRUE(BuscarEntrada(e.padre)) << e.nombre.toStdString();
        }
        // Each comparison yields a bool, which adds 0 or 1 to its counter.
        separadores += e.tipo == TipoEntrada::Separador;
        comandos += e.tipo == TipoEntrada::Comando;
        comandosConClave += e.tipo == TipoEntrada::Comando && !e.clave.isEmpty();
        menusBarra += e.tipo == TipoEntrada::Menu;
    }
    EXPECT_EQ(ArbolMenu().size(), 250u);
    EXPECT_EQ(separadores, 25);
    EXPECT_EQ(comandos, 185);
    EXPECT_EQ(comandosConClave, 182);
    EXPECT_EQ(menusBarra, 9);
}

// A key is the entry name with its first three characters dropped, so MnuAlmEnt gives AlmEnt. The
// five names in the table map to the keys listed instead.
TEST(ArbolMenu, LaClaveEsElNombreSinMnuSalvoCincoExcepciones) {
    const QHash<QString, QString> excepciones{{"MnuDisRepSal", "DisRepSdo"},
                                              {"MnuAdmHerPrn", "AdmHerImpPre"},
                                              {"MnuAdmHerLis", "AdmHerImpLis"},
                                              {"MnuAdmHerGes", "AdmHerGesAbr"},
                                              {"MnuAdmHerCer", "AdmHerGesCer"}};
    for (const EntradaMenu& e : ArbolMenu()) {
        if (e.clave.isEmpty()) continue;
        // The fallback to mid(3) applies to every name that is missing from the exceptions table.
        const QString esperada = excepciones.value(e.nombre, e.nombre.mid(3));
        EXPECT_EQ(e.clave, esperada) << e.nombre.toStdString();
    }
}

// Titles are compared as UTF-16 so accented captions match. Some captions carry their key text
// inside the title and leave the shortcut field empty, for example MnuDisDesFra and MnuProRepCon.
TEST(ArbolMenu, TitulosYAtajosComoSeDisenaron) {
    struct Caso {
        const char* nombre;
        const char16_t* titulo;
        const char* atajo;
    } casos[] = {
        {"MnuSel", u"&Selección", ""},
        {"MnuAdq", u"Ad&quisición", ""},
        {"MnuBex", u"B&EXO", ""},
        {"MnuSal", u"Sali&r", ""},
        {"MnuAlmEnt", u"Entradas", "Ctrl+E"},
        {"MnuAlmRepGmoPos", u"Ajutes Positivos", ""},
        {"MnuDisDesRrp", u"Recatario/Recibo (P)", ""},
        {"MnuDisDesFra", u"Consumo Interno                         Ctrl+F", ""},
        {"MnuProRepCon", u"Consumo Histórico     Ctrl+Shift+H", ""},
        {"MnuAdmHerCon", u"Configuraciones", "F9"},
        {"MnuAyuAyu", u"Módulo de Ayuda PLUVA", "F1"},
        {"MnuAyuRep", u"Reportar Error/Sugerencia", "F7"},
        {"MnuBexRepCpt", u"Consolidado de Pedido Trimestral (CPT)", "Ctrl+C"},
    };
    for (const Caso& c : casos) {
        const EntradaMenu* e = BuscarEntrada(QString::fromLatin1(c.nombre));
        ASSERT_TRUE(e) << c.nombre;
        EXPECT_EQ(e->titulo, QString::fromUtf16(c.titulo)) << c.nombre;
        EXPECT_EQ(e->atajo, QString::fromLatin1(c.atajo)) << c.nombre;
    }
}

// There are 108 codes, and each one resolves to a command entry.
TEST(ArbolMenu, CodigosDeAccesoDirecto) {
    EXPECT_EQ(CodigosAccesoDirecto().size(), 108);
    for (const QString& c : CodigosAccesoDirecto()) {
        const EntradaMenu* e = BuscarEntrada(EntradaDeAccesoDirecto(c));
        ASSERT_TRUE(e) << c.toStdString();
        EXPECT_EQ(e->tipo, TipoEntrada::Comando);
    }
    struct Caso {
        const char* codigo;
        const char* entrada;
    } casos[] = {
        {"SelPrePre", "MnuSelPrePrs"}, {"SelRepPre", "MnuSelRepPrs"}, {"AdmHerCon", "MnuAdmHerCon"},
        {"UsoRepGcoDsr", "MnuUsoRepGcoDsr"}, {"SelPrePrs", ""}, {"selmedese", ""}, {"0", ""}, {"", ""},
        {"AlmEnt", ""},  // a command without a shortcut code
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EntradaDeAccesoDirecto(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.entrada)) << c.codigo;
}
