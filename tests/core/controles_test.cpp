/*
 * Tests the helpers that fill and select combo boxes, turn the user's search preference into a
 * check box and button state, set help tooltips from short codes, colour expiry and lot indicators
 * against a given date, format record-state fields and read the computer's data. Each test builds
 * bare Qt widgets, calls one helper and checks the widget's state afterwards; the lot test also
 * reads and writes the shared `ValoresIndicador` values.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/computadora.h"
#include "core/contexto.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class ControlesTest : public CarpetaPrueba {};

TEST_F(ControlesTest, CombosDeOpcionesYSeleccion) {
    QComboBox cbo;
    QSignalSpy clic(&cbo, &QComboBox::currentIndexChanged);
    // Only the first 2 of the 3 texts are loaded, and each item's data is its position plus one,
    // so index 1 holds 2.
    CargarComboOpciones(&cbo, 2, {"Uno", "Dos", "Tres"}, 1);
    EXPECT_EQ(cbo.count(), 2);
    EXPECT_EQ(cbo.currentIndex(), 1);
    EXPECT_EQ(DatoSeleccionado(&cbo), 2);
    EXPECT_EQ(clic.count(), 2);  // the first item added, then the chosen index
    // A count of 0 with an empty list adds nothing and leaves the items in place, but the index is
    // still set, here to -1.
    CargarComboOpciones(&cbo, 0, {}, -1);  // only sets the index
    EXPECT_EQ(cbo.count(), 2);
    EXPECT_EQ(cbo.currentIndex(), -1);
    // The form without a count numbers its own items from 1, so "Tres" lands at index 2 with data
    // 1, not 3.
    CargarComboOpciones(&cbo, {"Tres"}, 2);  // appends without clearing
    EXPECT_EQ(cbo.itemText(2), "Tres");
    EXPECT_EQ(DatoCombo(&cbo, 2), 1);

    SeleccionarComboTexto(&cbo, "Dos");
    EXPECT_EQ(cbo.currentIndex(), 1);
    // Matching is case-sensitive: "dos" finds nothing, and the selection is cleared to -1 rather
    // than left on "Dos".
    SeleccionarComboTexto(&cbo, "dos");
    EXPECT_EQ(cbo.currentIndex(), -1);
    SeleccionarComboDato(&cbo, 1);
    EXPECT_EQ(cbo.currentIndex(), 0);
    // Data that no item holds clears the selection, as an unmatched text does.
    SeleccionarComboDato(&cbo, 42);
    EXPECT_EQ(cbo.currentIndex(), -1);
}

TEST_F(ControlesTest, CombosDeMesesNumerosYClasificaciones) {
    QComboBox meses;
    CargarComboMeses(&meses);
    ASSERT_EQ(meses.count(), 12);
    EXPECT_EQ(meses.itemText(0), "enero");
    EXPECT_EQ(meses.itemText(11), "diciembre");
    EXPECT_EQ(DatoCombo(&meses, 8), 9);
    EXPECT_EQ(meses.currentIndex(), -1);

    QComboBox numeros;
    // With the last argument true a blank item comes first, so 1 to 3 give four items, and the
    // unit is plural above 1.
    CargarComboNumeros(&numeros, 1, 3, "mes", "meses", true);
    ASSERT_EQ(numeros.count(), 4);
    EXPECT_EQ(numeros.itemText(0), "");
    EXPECT_EQ(numeros.itemText(1), "1 mes");
    EXPECT_EQ(numeros.itemText(3), "3 meses");
    EXPECT_EQ(DatoCombo(&numeros, 3), 3);
    EXPECT_EQ(numeros.currentIndex(), -1);

    QComboBox clases;
    // An empty combo is only disabled and shaded; one that already has items also gets a second
    // item with data 0.
    PrepararComboClasificaciones(&clases);
    EXPECT_FALSE(clases.isEnabled());
    EXPECT_EQ(ColorFondo(&clases), ColorSombraBoton);
    QComboBox conItems;
    AgregarItemCombo(&conItems, "A", 5);
    PrepararComboClasificaciones(&conItems);
    EXPECT_EQ(conItems.count(), 2);
    EXPECT_EQ(DatoCombo(&conItems, 1), 0);
}

TEST_F(ControlesTest, PreferenciaDeBusqueda) {
    QCheckBox chk;
    QPushButton buscar;
    PreferenciaBusqueda = 1;
    CargarPreferenciaBusqueda(&chk, &buscar);
    EXPECT_TRUE(chk.isChecked());
    EXPECT_FALSE(buscar.isEnabled());
    PreferenciaBusqueda = 0;
    CargarPreferenciaBusqueda(&chk, &buscar);
    EXPECT_FALSE(chk.isChecked());
    EXPECT_TRUE(buscar.isEnabled());
}

TEST_F(ControlesTest, AyudasPorCodigo) {
    QPushButton cmd;
    MostrarAyudaBoton(&cmd, "IM1");
    EXPECT_EQ(cmd.toolTip(), "Imprimir datos en un archivo Excel.");
    EXPECT_EQ(cmd.cursor().shape(), Qt::WhatsThisCursor);
    MostrarAyudaBoton(&cmd, "Texto propio.");
    EXPECT_EQ(cmd.toolTip(), "Texto propio.");
    QCheckBox chk;
    MostrarAyudaColumna(&chk, "CON");
    EXPECT_EQ(chk.toolTip(), "Mostrar/Ocultar Columna (COncentración/Unidad de Manejo).");
    MostrarAyudaColumna(&chk, "CSU");
    EXPECT_EQ(chk.toolTip(), "Mostrar/Ocultar Columna (Costo suministros).");
    QLineEdit txt;
    MostrarAyudaObservacion(&txt, "OBS");
    EXPECT_TRUE(txt.toolTip().startsWith("Si desea registrar alguna observación"));
}

// Against 31/01/2026 a date one day earlier is expired, and the same day already counts in the 1
// to 3 month band.
TEST_F(ControlesTest, IndicadoresDeVencimiento) {
    const QDate fecha(2026, 1, 31);
    struct Caso { const char* vence; ColorVB color; const char* ayuda; };
    const Caso casos[] = {
        {"30/01/2026", ColorRojo, "Vencido."},
        {"31/01/2026", ColorNaranja, "De 1 a 3 meses de vencimiento."},
        {"01/05/2026", ColorAmarilloClaro, "De 4 a 6 meses de vencimiento."},
        {"31/07/2026", ColorVerde, "De 7 a 12 meses de vencimiento."},
        {"31/01/2027", ColorBlanco, "Mayor a 1 año de vencimiento."},
    };
    QLineEdit txt;
    for (const auto& c : casos) {
        txt.setText(c.vence);
        // The helper returns the colour number as text and leaves the field read-only; the tooltip
        // then follows that colour.
        EXPECT_EQ(IndicarVencimiento(&txt, fecha), QString::number(c.color)) << c.vence;
        EXPECT_TRUE(txt.isReadOnly());
        MostrarAyudaIndicador(&txt, "Vencimiento");
        EXPECT_EQ(txt.toolTip(), QString::fromUtf8(c.ayuda));
    }
}

TEST_F(ControlesTest, VencimientoDelLoteNoMueveLaFechaDelLlamador) {
    // Consumption is 10 per month, so each month counted before the expiry takes 10 from the
    // balance.
    ValoresIndicador.ConsumoPromedio = "10";
    QDate fecha(2026, 1, 15);
    QLineEdit saldo;
    struct Caso { const char* saldo; const char* vence; ColorVB color; const char* porcentaje; };
    // Months counted while the expiry is not earlier: 15/03 from 15/01 gives 3, i.e. 30 used.
    const Caso casos[] = {
        {"100", "15/03/2026", ColorRojo, "70.00"},
        {"40", "15/03/2026", ColorNaranja, "25.00"},
        {"30", "15/03/2026", ColorBlanco, nullptr},
        {"36", "15/03/2026", ColorAmarilloClaro, "16.67"},
        {"45", "14/03/2026", ColorRojo, "55.56"},  // one month less: 20 used
        {"500", "15/03/2030", ColorNaranja, "50.00"},  // at most 25 months: 250 used
    };
    // The percentage is what remains after consumption over the balance: "40" with 30 used gives
    // 10/40 = 25.00, orange; "36" gives 6/36 = 16.67, light yellow; "30" leaves nothing and turns
    // white, so its percentage is not checked.
    for (const auto& c : casos) {
        ValoresIndicador.PorcentajeLote.clear();
        saldo.setText(c.saldo);
        IndicarVencimientoLote(&saldo, c.vence, fecha);
        // The date is passed to the helper, which may step through months; the caller's value must
        // come back untouched.
        EXPECT_EQ(fecha, QDate(2026, 1, 15));
        if (c.porcentaje) {
            EXPECT_EQ(ValoresIndicador.PorcentajeLote, c.porcentaje) << c.saldo << " " << c.vence;
        }
        EXPECT_EQ(ColorFondo(&saldo), c.color) << c.saldo << " " << c.vence;
    }
}

// State 0 shows salmon, enabled but read-only; state 1 shows white and disabled.
TEST_F(ControlesTest, EstadoDeRegistro) {
    QLineEdit txt;
    FormatearEstadoRegistro(&txt, 0);
    EXPECT_EQ(ColorFondo(&txt), ColorSalmon);
    EXPECT_TRUE(txt.isEnabled());
    EXPECT_TRUE(txt.isReadOnly());
    FormatearEstadoRegistro(&txt, 1);
    EXPECT_EQ(ColorFondo(&txt), ColorBlanco);
    EXPECT_FALSE(txt.isEnabled());
    txt.setText("ABCD");
    SeleccionarContenido(&txt);
    EXPECT_EQ(txt.selectedText(), "ABCD");
}

TEST_F(ControlesTest, DatosDeLaComputadora) {
    EXPECT_EQ(NumeroVersionSistema("6.1"), 610);
    EXPECT_EQ(NumeroVersionSistema("5.1"), 510);
    EXPECT_EQ(NumeroVersionSistema("4.10"), 410);
    // The local computer's own name connects with code 0 and no dialog; an unknown name returns 1
    // and shows the message.
    EXPECT_EQ(ConectarRegistro(ObtenerNombreComputadora()), 0);
    EXPECT_TRUE(dialogos->registro.empty());
    EXPECT_EQ(ConectarRegistro("OTRA-COMPUTADORA-QUE-NO-ES"), 1);
    EXPECT_EQ(dialogos->Ultimo(), "No se pudo conectar con el registro de su computadora");
    const QString memoria = ObtenerMemoria();
    EXPECT_TRUE(memoria.isEmpty() || memoria.endsWith(" GB"));
    // The result is 1 exactly when no operating system name was found, and 0 otherwise.
    const int falta = CargarDatosComputadora();
    EXPECT_EQ(falta, NombreSistemaOperativo.isEmpty() ? 1 : 0);
}

} // namespace
