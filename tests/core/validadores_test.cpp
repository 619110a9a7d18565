/*
 * Exercises the input validators. Each check gets a text box, combo, grid or date picker, and the
 * test reads three things: the boolean it returns (true means rejected), the background colour
 * left on the widget, and the messages captured by `dialogos`. Most cases sit in tables that a
 * loop walks through. Before each case the loop clears `dialogos` and repaints the box white, so a
 * message or colour from one case cannot satisfy the next. Date checks depend on `GestionActual`
 * being 2026 and on a clock that reads 14/12/2026.
 */
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

// The fixture adds one text box to `CarpetaPrueba`, and every step of a test reuses it.
class ValidadoresTest : public CarpetaPrueba {
protected:
    // The same box carries over between steps, so text and colour left by one call are the
    // starting state of the next.
    QLineEdit txt;
};

// Each bad form of a cost is rejected with its own reason. "05." breaks both the leading-zero rule
// and the trailing-dot rule, but only the leading-zero reason is reported, which shows the rules
// are checked in a fixed order.
TEST_F(ValidadoresTest, CostoRechazaCadaFormaEnSuOrden) {
    // Every cost rejection message starts with this line, followed by the specific reason.
    const QString base = "El costo registrado es incorrecto.\n";
    struct Caso { const char* texto; const char* razon; };
    // A null reason means the text is accepted. Empty text, "0.0" and a whole number such as "100"
    // all pass.
    const Caso casos[] = {
        {"", nullptr}, {"12.5", nullptr}, {"0.0", nullptr}, {"0.12345", nullptr}, {"100", nullptr},
        {"0", "(No puede registrar el (0) al comienzo del número sin registrar el punto decimal despues de este).\n\n"
              "NOTA:\nSi desea registrar costo (0), por favor registre (0.0)."},
        {"05.", "(No puede registrar el (0) al comienzo"},  // the first failing rule wins
        {".5", "(No puede registrar el punto decimal al comienzo del número)."},
        {"1.2.3", "(No puede registrar más de un punto decimal)."},
        {"12.", "(No puede registrar el punto decimal al final del número)."},
        {"1.123456", "(No puede registrar más de 5 dígitos decimales)."},
    };
    for (const auto& c : casos) {
        dialogos->Limpiar();
        FijarColorFondo(&txt, ColorBlanco);
        txt.setText(QString::fromUtf8(c.texto));
        const bool rechaza = ValidarCosto(&txt);
        // The rejection flag must match the presence of a reason, and the case text is printed
        // when it does not.
        EXPECT_EQ(rechaza, c.razon != nullptr) << c.texto;
        if (c.razon) {
            // `startsWith` lets a case give only the start of its reason, as the "05." case does.
            EXPECT_TRUE(dialogos->Ultimo().startsWith(base + QString::fromUtf8(c.razon))) << dialogos->Ultimo().toStdString();
            // A cost rejection paints the box red, whereas the other text checks paint it yellow.
            EXPECT_EQ(ColorFondo(&txt), ColorRojo);
        } else {
            EXPECT_TRUE(dialogos->registro.empty());
            EXPECT_EQ(ColorFondo(&txt), ColorBlanco);
        }
    }
}

// `ValidarSignos` accepts a sign inside the text ("A-B") but rejects one at either end ("-AB",
// "AB/", "#1", "A."). `ValidarObservacion` accepts empty text or text of 6 letters or more, so "A"
// and "ABCDE" fail.
TEST_F(ValidadoresTest, TextosSignosYObservacion) {
    // A function pointer lets both validators share one case table.
    struct Caso { bool (*validar)(QLineEdit*); const char* texto; bool rechaza; };
    const Caso casos[] = {
        {ValidarSignos, "", false}, {ValidarSignos, "A-B", false}, {ValidarSignos, "-AB", true},
        {ValidarSignos, "AB/", true}, {ValidarSignos, "#1", true}, {ValidarSignos, "A.", true},
        {ValidarObservacion, "", false}, {ValidarObservacion, "ABCDE", true}, {ValidarObservacion, "A", true},
        {ValidarObservacion, "ABCDEF", false},
    };
    for (const auto& c : casos) {
        dialogos->Limpiar();
        FijarColorFondo(&txt, ColorBlanco);
        txt.setText(c.texto);
        EXPECT_EQ(c.validar(&txt), c.rechaza) << c.texto;
        EXPECT_EQ(ColorFondo(&txt), c.rechaza ? ColorAmarillo : ColorBlanco) << c.texto;
        // Each rejection records exactly one message, and each acceptance records none.
        EXPECT_EQ(dialogos->registro.size(), c.rechaza ? 1u : 0u);
    }
    txt.setText("AB/");
    ValidarSignos(&txt);
    // The message shows the offending text between the markers >>| and |<<.
    EXPECT_EQ(dialogos->Ultimo(), "No puede registrar signos al comienzo o al final del texto.\n\n>>|AB/|<<");
    txt.setText("ABC");
    ValidarObservacion(&txt);
    EXPECT_EQ(dialogos->Ultimo(), "Si registra una observación esta debe tener entre 6 y 250 letras, caso contrario "
                                  "dejar en blanco.");
}

TEST_F(ValidadoresTest, VacioCeroYMaximo) {
    txt.setText(" ");
    // A single space counts as text, so only the truly empty string is rejected.
    EXPECT_FALSE(ValidarTextoVacio(&txt, "Registrar el nombre."));  // a blank is text
    txt.setText("");
    EXPECT_TRUE(ValidarTextoVacio(&txt, "Registrar el nombre."));
    EXPECT_EQ(dialogos->Ultimo(), "Registrar el nombre.");
    // The message is raised as a warning rather than as an error or information.
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Advertencia);
    EXPECT_EQ(ColorFondo(&txt), ColorAmarillo);

    EXPECT_TRUE(ValidarCero(&txt, "Registrar la cantidad."));  // empty counts as 0
    // Zero written with a decimal part is treated as zero too.
    txt.setText("0.0");
    EXPECT_TRUE(ValidarCero(&txt, "Registrar la cantidad."));
    txt.setText("3");
    EXPECT_FALSE(ValidarCero(&txt, "Registrar la cantidad."));
    QLineEdit maximo;
    maximo.setText("3");
    // A value equal to the maximum (3 against 3) passes; only a larger one such as 3.5 is
    // rejected.
    EXPECT_FALSE(ValidarMaximo(&txt, &maximo, "Excede"));
    txt.setText("3.5");
    EXPECT_TRUE(ValidarMaximo(&txt, &maximo, "Excede"));

    // Leaving a yellow box puts its colour back: white when enabled, shadow when not.
    RestaurarColorTexto(&txt);
    EXPECT_EQ(ColorFondo(&txt), ColorBlanco);
    FijarColorFondo(&txt, ColorAmarillo);
    // Disabling the box changes what restoring the colour yields, from white to the button shadow
    // colour.
    txt.setEnabled(false);
    RestaurarColorTexto(&txt);
    EXPECT_EQ(ColorFondo(&txt), ColorSombraBoton);
    FijarColorFondo(&txt, ColorRojo);
    RestaurarColorTexto(&txt);
    EXPECT_EQ(ColorFondo(&txt), ColorRojo);  // only yellow is restored
}

// With the source combo on index 1, an empty programme combo is rejected and painted yellow. On
// index 0 no programme is needed.
TEST_F(ValidadoresTest, CombosYPrograma) {
    QComboBox fuente, programa;
    CargarComboOpciones(&fuente, {"S", "P", "V"}, 1);
    EXPECT_TRUE(ValidarPrograma(&programa, &fuente));
    EXPECT_EQ(dialogos->Ultimo(), "Seleccionar el programa de salud.");
    EXPECT_EQ(ColorFondo(&programa), ColorAmarillo);
    fuente.setCurrentIndex(0);
    EXPECT_FALSE(ValidarPrograma(&programa, &fuente));
    QComboBox vacio;
    EXPECT_TRUE(ValidarComboVacio(&vacio, "Seleccionar la fuente de reposición."));
    EXPECT_FALSE(ValidarComboVacio(&fuente, "x"));
    QLineEdit indicador;
    FijarColorFondo(&indicador, ColorRojo);
    // A red indicator blocks the action and paints the combo given to the check yellow. An orange
    // indicator lets it through.
    EXPECT_TRUE(ValidarIndicadorRojo(&indicador, &fuente, "Sin saldo."));
    EXPECT_EQ(ColorFondo(&fuente), ColorAmarillo);
    FijarColorFondo(&indicador, ColorNaranja);
    EXPECT_FALSE(ValidarIndicadorRojo(&indicador, &fuente, "Sin saldo."));
}

// Grid rows hold lot, source and lot id. "L-1" is reported as repeated when the fourth argument is
// 1, but not when it is 2.
TEST_F(ValidadoresTest, LotesRepetidos) {
    Grilla g;
    ConfigurarEncabezadoGrilla(g, {"Lote", "Fuente", "IdLote"});
    g.AddItem("L-1\t1\t7");
    g.AddItem("L-2\t2\t8");
    QLineEdit lote;
    lote.setText("L-1");
    EXPECT_TRUE(ValidarLoteRepetido(g, &lote, 0, 1, 1));
    EXPECT_EQ(dialogos->Ultimo(), "El Nº de lote (L-1) ya fue registrado.");
    EXPECT_FALSE(ValidarLoteRepetido(g, &lote, 0, 2, 1));
    MarcarSeleccionAmarilla(g);  // a line taken back for correction: not tested
    // Once the grid selection is marked yellow, the same lookup that matched before no longer
    // does.
    EXPECT_FALSE(ValidarLoteRepetido(g, &lote, 0, 1, 1));

    QComboBox cbo;
    AgregarItemCombo(&cbo, "L-2 (31/12/2027)", 8);
    cbo.setCurrentIndex(0);
    // The combo's text does not appear in any grid cell, so the match comes through the item's
    // value 8, which is held in column 2 of the L-2 row.
    EXPECT_TRUE(ValidarLoteRepetidoCombo(g, &cbo, 2, 2, 1));
    EXPECT_EQ(dialogos->Ultimo(), "El Nº de lote (L-2 (31/12/2027)) ya fue registrado.");
    EXPECT_FALSE(ValidarLoteRepetidoCombo(g, &cbo, 2, 1, 1));
}

TEST_F(ValidadoresTest, GrillaVaciaYLoteNegativo) {
    Grilla g;
    ConfigurarEncabezadoGrilla(g, {"A"});
    EXPECT_TRUE(ValidarGrillaVacia(g));
    EXPECT_EQ(dialogos->Ultimo(), "No hay registros para imprimir.");
    g.AddItem("x");
    dialogos->Limpiar();
    EXPECT_FALSE(ValidarGrillaVacia(g));
    txt.setText("0");
    // A zero balance is not negative, so no warning is recorded.
    AvisarLoteNegativo(&txt);
    EXPECT_TRUE(dialogos->registro.empty());
    txt.setText("-2");
    AvisarLoteNegativo(&txt);
    EXPECT_EQ(dialogos->Ultimo(), "¡Este suministro registro un lote con saldo negativo!\n\nPara correjir este lote "
                                  "ir a:\nAdministración > Acerca del Sistema PLUVA o presione (F11).");
}

TEST_F(ValidadoresTest, Fechas) {
    // Sets the period year that the date checks test against and name in their messages.
    GestionActual = 2026;
    SelectorFecha dtp;
    // A freshly built picker holds no date and is rejected.
    EXPECT_TRUE(ValidarFechaVacia(&dtp, "Registrar la fecha."));
    EXPECT_EQ(dialogos->Ultimo(), "Registrar la fecha.");
    dtp.FijarValor("01/12/2026");
    EXPECT_FALSE(ValidarFechaVacia(&dtp, "Registrar la fecha."));
    ValidarFechaHoy(&dtp);  // today is 14/12/2026
    // `ValidarFechaHoy` resets any other date to today and warns about it.
    EXPECT_EQ(dtp.Valor(), "14/12/2026");
    EXPECT_EQ(dialogos->Ultimo(), "Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora.");
    dialogos->Limpiar();
    // Once the date is already today, the call is silent.
    ValidarFechaHoy(&dtp);
    EXPECT_TRUE(dialogos->registro.empty());

    // The message names the period year, whatever year the date holds.
    const std::pair<const char*, const char*> gestiones[] = {
        {"01/01/2026", nullptr},
        {"31/12/2026", nullptr},
        {"31/12/2025", "La fecha no puede estar fuera de la gestión 2026."},
        {"01/01/2027", "La fecha no puede estar fuera de la gestión 2026."},
    };
    // Both ends of the year, 01/01 and 31/12, are accepted, so the period bounds are inclusive.
    for (const auto& [fecha, mensaje] : gestiones) {
        dialogos->Limpiar();
        dtp.FijarValor(fecha);
        EXPECT_EQ(ValidarFechaGestion(&dtp), mensaje != nullptr) << fecha;
        // When nothing is rejected, the last message is an empty string.
        EXPECT_EQ(dialogos->Ultimo(), mensaje ? QString::fromUtf8(mensaje) : QString()) << fecha;
    }

    // Today and earlier count as expired; only tomorrow, 15/12, passes.
    const std::pair<const char*, bool> vencimientos[] = {
        {"13/12/2026", true}, {"14/12/2026", true}, {"15/12/2026", false}};
    for (const auto& [fecha, vencida] : vencimientos) {
        dtp.FijarValor(fecha);
        EXPECT_EQ(ValidarFechaVencimiento(&dtp), vencida) << fecha;
    }
    // The loop never clears `dialogos`, so this message is left over from the 14/12 case; the
    // accepted 15/12 case adds nothing.
    EXPECT_EQ(dialogos->Ultimo(), "La fecha de vencimiento esta expirada.");

    SelectorFecha desde, hasta;
    struct Caso { const char* d; const char* h; const char* mensaje; };
    // A period that starts and ends on the same day passes. "01/02/2027" to "01/01/2026" is both
    // reversed and outside the year, yet it reports the year message, so the year check runs
    // before the order check.
    const Caso periodos[] = {
        {"01/01/2026", "31/12/2026", nullptr},
        {"01/03/2026", "01/03/2026", nullptr},
        {"02/03/2026", "01/03/2026", "El periodo seleccionado es incorrecto."},
        {"31/12/2025", "01/03/2026", "El periodo no puede estar fuera de la gestión 2026."},
        {"01/01/2026", "01/01/2027", "El periodo no puede estar fuera de la gestión 2026."},
        {"01/01/2025", "31/12/2025", "El periodo no puede estar fuera de la gestión 2026."},
        {"01/02/2027", "01/01/2026", "El periodo no puede estar fuera de la gestión 2026."},
    };
    for (const auto& c : periodos) {
        dialogos->Limpiar();
        desde.FijarValor(c.d);
        hasta.FijarValor(c.h);
        EXPECT_EQ(ValidarPeriodo(&desde, &hasta), c.mensaje != nullptr) << c.d << " " << c.h;
        if (c.mensaje) {
            EXPECT_EQ(dialogos->Ultimo(), QString::fromUtf8(c.mensaje));
        }
    }
}

} // namespace
