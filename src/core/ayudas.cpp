/*
 * Gives the controls of the working windows their back colours, indicator colours and
 * question-arrow tooltips. The designed colour is kept on each control as a VB colour number in a
 * dynamic property and painted into its palette, so the restore functions can test "yellow" by
 * number rather than by palette. The expiry and lot functions choose an indicator colour from
 * dates, balances and ValoresIndicador. MostrarAyudaIndicador later reads that stored colour back,
 * with the figures in ValoresIndicador, to write the box's tooltip, so the indicator must be set
 * before its help is shown. The other help functions map short codes to Spanish texts and fall
 * back to the code itself.
 */
#include "core/ayudas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <QWidget>
#include <cmath>

#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"

namespace pluva {
namespace {
// Property name that both ColorFondo and FijarColorFondo use; a colour set any other way is
// invisible to them.
const char* const PropiedadColor = "colorFondoVB";

void PunteroAyuda(QWidget* w) { w->setCursor(Qt::WhatsThisCursor); }
} // namespace

// A null control, or one never given a colour, reads as ColorBlanco.
ColorVB ColorFondo(const QWidget* control) {
    if (!control) return ColorBlanco;
    const QVariant v = control->property(PropiedadColor);
    return v.isValid() ? v.toLongLong() : ColorBlanco;
}

void FijarColorFondo(QWidget* control, ColorVB color) {
    if (!control) return;
    // Stored before repainting, so later tests compare this exact number and never a colour read
    // back from the palette.
    control->setProperty(PropiedadColor, QVariant(qint64(color)));
    QPalette p = control->palette();
    const QColor qc = AColorQt(color);
    p.setColor(QPalette::Base, qc);
    p.setColor(QPalette::Window, qc);
    p.setColor(QPalette::Button, qc);
    TextoLegibleBloqueado(p);
    // The designed background stays; the text takes a colour that reads on it.
    TextoLegibleSobre(p, qc);
    if (qobject_cast<QPushButton*>(control)) {
        // A button that is off shows it as the style draws it (its caption greyed), whatever
        // its colour: only boxes keep their data legible while locked.
        const QPalette estilo = QApplication::palette(control);
        for (const auto rol : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, rol, estilo.color(QPalette::Disabled, rol));
    }
    control->setPalette(p);
    // Line edits and combo boxes paint their own Base; other widgets fill their background only
    // with autoFillBackground on.
    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control)) control->setAutoFillBackground(true);
}

// Only a yellow control changes; any other colour, such as a salmon or indicator box, is left as
// it is.
static void Restaurar(QWidget* w) {
    if (!w || ColorFondo(w) != ColorAmarillo) return;
    FijarColorFondo(w, w->isEnabled() ? ColorBlanco : ColorSombraBoton);
}

void RestaurarColorTexto(QWidget* txt) { Restaurar(txt); }
void RestaurarColorCombo(QWidget* combo) { Restaurar(combo); }

void SeleccionarContenido(QLineEdit* txt) {
    // Selects from 0 to the text's length; an empty box selects nothing and a null one is ignored.
    if (txt) txt->setSelection(0, static_cast<int>(txt->text().size()));
}

// Non-zero estado greys the box out; zero keeps it enabled but read-only with an arrow cursor, so
// it cannot be typed into.
void FormatearEstadoRegistro(QLineEdit* txt, int estado) {
    if (estado != 0) {
        FijarColorFondo(txt, ColorBlanco);
        txt->setEnabled(false);
    } else {
        FijarColorFondo(txt, ColorSalmon);
        txt->setEnabled(true);
        txt->setReadOnly(true);
        txt->setCursor(Qt::ArrowCursor);
    }
}

// Shared by both indicators: the box stays enabled and read-only with an arrow cursor, its colour
// carrying the state.
static void Indicador(QLineEdit* txt, ColorVB color) {
    FijarColorFondo(txt, color);
    txt->setEnabled(true);
    txt->setReadOnly(true);
    txt->setCursor(Qt::ArrowCursor);
}

// The text is tried as "dd/mm/yyyy", then as ISO; an unreadable date keeps red. Example: an expiry
// four months after fecha fails +6 months but passes +3, so the box turns light yellow.
QString IndicarVencimiento(QLineEdit* txtVencimiento, const QDate& fecha) {
    QDate vence = TextoAFecha(txtVencimiento->text());
    if (!vence.isValid()) vence = IsoAFecha(txtVencimiento->text());
    ColorVB color = ColorRojo;
    if (vence.isValid()) {
        if (vence >= SumarFecha(fecha, 0, 12, 0)) color = ColorBlanco;
        else if (vence >= SumarFecha(fecha, 0, 6, 0)) color = ColorVerde;
        else if (vence >= SumarFecha(fecha, 0, 3, 0)) color = ColorAmarilloClaro;
        else if (vence >= fecha) color = ColorNaranja;
    }
    Indicador(txtVencimiento, color);
    // The caller gets the colour number as decimal text.
    return QString::number(color);
}

void IndicarVencimientoLote(QLineEdit* txtSaldoLote, const QString& vencimiento, QDate fecha) {
    QDate vence = TextoAFecha(vencimiento);
    if (!vence.isValid()) vence = IsoAFecha(vencimiento);
    // Counts the months the lot lasts before expiring. Example: an expiry two and a half months
    // after fecha passes the checks at fecha, +1 and +2 and fails at +3, so meses is 3; an already
    // expired date gives 0.
    int meses = 0;
    if (vence.isValid()) {
        // fecha steps forward a month at a time while the expiry is not earlier (at most 25);
        // it is our own copy, the caller's date stays where it was.
        while (meses < 25 && vence >= fecha) {
            fecha = fecha.addMonths(1);
            ++meses;
        }
    }
    // Units expected to be consumed before expiry, rounded: 3 months at an average of 10 gives 30.
    const double usado = std::round(meses * Val(ValoresIndicador.ConsumoPromedio));
    const double saldo = Val(txtSaldoLote->text());
    ColorVB color = ColorBlanco;
    // With a balance of 100 and 30 used, 70% would expire and the box turns red. A balance no
    // larger than the use, or not above zero, stays white and leaves PorcentajeLote as it was.
    if (saldo > usado && saldo > 0) {
        const double porcentaje = 100.0 - usado * 100.0 / saldo;
        ValoresIndicador.PorcentajeLote = FormatoDecimal(porcentaje);
        color = porcentaje > 50 ? ColorRojo : porcentaje > 20 ? ColorNaranja : ColorAmarilloClaro;
    }
    Indicador(txtSaldoLote, color);
}

QString TextoAyudaBoton(const QString& c) {
    // Built once; an unknown code yields an empty string.
    static const QHash<QString, QString> textos = {
        {QStringLiteral("AC1"), QStringLiteral("Guardar los datos registrados.")},
        {QStringLiteral("AC2"), QStringLiteral("Guardar la modificación de datos.")},
        {QStringLiteral("AC3"), QStringLiteral("Guardar la actualización de datos.")},
        {QStringLiteral("AC4"), QStringLiteral("Aceptar el registro seleccionado.")},
        {QStringLiteral("AG1"), QStringLiteral("Agregar registros a la grilla.")},
        {QStringLiteral("NU1"), QStringLiteral("Habilitar ventana para registrar datos.")},
        {QStringLiteral("NU2"), QStringLiteral("Habilitar ventana para modificar datos.")},
        {QStringLiteral("NU3"), QStringLiteral("Habilitar ventana para actualizar datos.")},
        {QStringLiteral("NU4"), QStringLiteral("Habilitar ventana para imprimir datos.")},
        {QStringLiteral("NU5"), QStringLiteral("Habilitar ventana para graficar datos.")},
        {QStringLiteral("NU6"), QStringLiteral("Habilitar ventana para ver datos en un cubo dinamico.")},
        {QStringLiteral("CA1"), QStringLiteral("Cancelar ventana.")},
        {QStringLiteral("IM1"), QStringLiteral("Imprimir datos en un archivo Excel.")},
        {QStringLiteral("GR1"), QStringLiteral("Graficar los datos en un archivo Excel.")},
        {QStringLiteral("GE1"), QStringLiteral("Generar información.")},
        {QStringLiteral("BUS"), QStringLiteral("Buscar registros.")},
        {QStringLiteral("SSU"), QStringLiteral("Seleccionar el suministro.")},
    };
    return textos.value(c);
}

QString TextoAyudaColumna(const QString& c) {
    static const QHash<QString, QString> nombres = {
        {QStringLiteral("COD"), QStringLiteral("Código")},
        {QStringLiteral("SUM"), QStringLiteral("Suministro")},
        {QStringLiteral("FOF"), QStringLiteral("Forma Farmacéutica/Presentación")},
        {QStringLiteral("CON"), QStringLiteral("COncentración/Unidad de Manejo")},
        {QStringLiteral("PRE"), QStringLiteral("Servicio")},
        {QStringLiteral("NPR"), QStringLiteral("Número de servicios")},
        {QStringLiteral("UNI"), QStringLiteral("Costo unitario")},
        {QStringLiteral("CTO"), QStringLiteral("Costo total")},
        {QStringLiteral("CSU"), QStringLiteral("Costo suministros")},
    };
    const auto it = nombres.constFind(c);
    // A known code is wrapped as "Mostrar/Ocultar Columna (name)."; an unknown one gives an empty
    // string.
    return it == nombres.constEnd() ? QString()
                                    : QStringLiteral("Mostrar/Ocultar Columna (") + *it + QStringLiteral(").");
}

void MostrarAyudaBoton(QWidget* boton, const QString& codigo) {
    PunteroAyuda(boton);
    const QString t = TextoAyudaBoton(codigo);
    // An unknown code becomes its own tooltip.
    boton->setToolTip(t.isEmpty() ? codigo : t);
}

void MostrarAyudaColumna(QWidget* chk, const QString& codigo) {
    PunteroAyuda(chk);
    const QString t = TextoAyudaColumna(codigo);
    chk->setToolTip(t.isEmpty() ? codigo : t);
}

void MostrarAyudaObservacion(QWidget* txt, const QString& codigo) {
    PunteroAyuda(txt);
    // Only the code "OBS" has a text; any other code is shown as it stands.
    if (codigo == QLatin1String("OBS"))
        txt->setToolTip(QStringLiteral(
            "Si desea registrar alguna observación esta deberá contener de 5 a 250 letras, caso contrario dejar en blanco."));
    else
        txt->setToolTip(codigo);
}

void MostrarAyudaIndicador(QWidget* txt, const QString& tipo) {
    PunteroAyuda(txt);
    // The colour stored by the indicator functions decides the text, so they must run first.
    const ColorVB color = ColorFondo(txt);
    const auto& v = ValoresIndicador;
    QString t;
    const bool rojo = color == ColorRojo, naranja = color == ColorNaranja, blanco = color == ColorBlanco,
               claro = color == ColorAmarilloClaro, verde = color == ColorVerde;
    if (tipo == QLatin1String("Codigo")) {
        // For "Codigo", red reads as a negative balance; orange and white share the plain balance
        // text.
        if (rojo) t = QStringLiteral("Saldo negativo de (") + v.SaldoFuente + QStringLiteral(") en esta fuente de reposición.");
        else if (naranja || blanco) t = QStringLiteral("Saldo de (") + v.SaldoFuente + QStringLiteral(") en esta fuente de reposición.");
    } else if (tipo == QLatin1String("CostoVal") || tipo == QLatin1String("CostoUni") || tipo == QLatin1String("CostoPro")) {
        // The three cost kinds differ only in which stored percentage is shown.
        const QString porcentaje = tipo == QLatin1String("CostoVal")   ? v.PorcentajeValorizado
                                   : tipo == QLatin1String("CostoUni") ? v.PorcentajeUnitario
                                                                       : v.PorcentajePromedio;
        if (blanco)
            t = QStringLiteral("(") + porcentaje + QStringLiteral("%) Menor al precio referencial (") + v.CostoReferencial + QStringLiteral(").");
        else if (claro || naranja || rojo)
            t = QStringLiteral("(") + porcentaje + QStringLiteral("%) Superior al precio referencial (") + v.CostoReferencial + QStringLiteral(").");
    } else if (tipo == QLatin1String("Saldo")) {
        // No text here matches green, so a green "Saldo" box keeps its previous tooltip.
        const QString base = QStringLiteral("Según consumo promedio de (") + v.ConsumoPromedio;
        if (blanco) t = base + QStringLiteral("), saldo adecuado.");
        else if (claro) t = base + QStringLiteral("), saldo sobreabastecido en (") + v.PorcentajeNivel + QStringLiteral("%).");
        else if (naranja) t = base + QStringLiteral("), saldo desabastecido en (") + v.PorcentajeNivel + QStringLiteral("%).");
        else if (rojo) t = base + QStringLiteral("), Sin saldo.");
    } else if (tipo == QLatin1String("Vencimiento")) {
        // The ranges match the thresholds IndicarVencimiento colours by.
        if (rojo) t = QStringLiteral("Vencido.");
        else if (naranja) t = QStringLiteral("De 1 a 3 meses de vencimiento.");
        else if (claro) t = QStringLiteral("De 4 a 6 meses de vencimiento.");
        else if (verde) t = QStringLiteral("De 7 a 12 meses de vencimiento.");
        else if (blanco) t = QStringLiteral("Mayor a 1 año de vencimiento.");
    } else if (tipo == QLatin1String("VencimientoLote")) {
        // The percentage shown is the one IndicarVencimientoLote last stored.
        const QString base = QStringLiteral("Según consumo promedio de (") + v.ConsumoPromedio;
        if (blanco) t = base + QStringLiteral("), saldo adecuado en este lote.");
        else if (claro || naranja || rojo)
            t = base + QStringLiteral("), se vencerá el (") + v.PorcentajeLote + QStringLiteral("%) del saldo de este lote.");
    } else {
        t = tipo;  // any other kind is the tooltip itself
    }
    if (!t.isEmpty()) txt->setToolTip(t);  // any other colour leaves the tooltip as it was
}

} // namespace pluva
