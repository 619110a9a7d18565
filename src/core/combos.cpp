/*
 * Fills and reads QComboBox lists whose items carry an int in Qt::UserRole, and selects items by
 * text or by that int. Only CargarCombo clears first; the other loaders append. DatoCombo is the
 * one reader: a null combo or an out-of-range index gives 0, the same as an empty item's data, so
 * "none" and data 0 look alike.
 */
#include "core/combos.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>

#include "core/ayudas.h"
#include "core/contexto.h"

namespace pluva {

void AgregarItemCombo(QComboBox* combo, const QString& texto, int dato) { combo->addItem(texto, QVariant(dato)); }

int DatoCombo(const QComboBox* combo, int indice) {
    // Index -1, meaning no selection, also lands here and gives 0.
    if (!combo || indice < 0 || indice >= combo->count()) return 0;
    return combo->itemData(indice, Qt::UserRole).toInt();
}

int DatoSeleccionado(const QComboBox* combo) { return combo ? DatoCombo(combo, combo->currentIndex()) : 0; }

void CargarComboOpciones(QComboBox* combo, int n, const QStringList& opciones, int indice) {
    // With n = 20 and 5 options, 5 items are loaded. With 30 options, the cap stops at 16.
    const int cuantos = std::min({n, 16, static_cast<int>(opciones.size())});
    for (int i = 0; i < cuantos; ++i) AgregarItemCombo(combo, opciones[i], i + 1);
    // The index is checked against the whole count, including items that were there before.
    combo->setCurrentIndex(indice >= 0 && indice < combo->count() ? indice : -1);
}

void CargarComboOpciones(QComboBox* combo, const QStringList& opciones, int indice) {
    CargarComboOpciones(combo, static_cast<int>(opciones.size()), opciones, indice);
}

void CargarComboMeses(QComboBox* combo) {
    // A fixed Spanish (Bolivia) locale keeps the names independent of the system locale.
    const QLocale regional(QLocale::Spanish, QLocale::Bolivia);
    for (int m = 1; m <= 12; ++m) AgregarItemCombo(combo, regional.monthName(m, QLocale::LongFormat).toLower(), m);
    combo->setCurrentIndex(-1);
}

void CargarComboNumeros(QComboBox* combo, int desde, int hasta, const QString& textoUno, const QString& texto,
                        bool conVacio) {
    if (conVacio) AgregarItemCombo(combo, QString(), 0);
    for (int n = desde; n <= hasta; ++n)
        AgregarItemCombo(combo, QString::number(n) + QLatin1Char(' ') + (n == 1 ? textoUno : texto), n);
    combo->setCurrentIndex(-1);
}

void PrepararComboClasificaciones(QComboBox* combo) {
    // The empty item goes last, after the loaded ones, as the way to pick no classification.
    if (combo->count() > 0) {
        AgregarItemCombo(combo, QString(), 0);
    } else {
        FijarColorFondo(combo, ColorSombraBoton);
        combo->setEnabled(false);
    }
}

void SeleccionarComboTexto(QComboBox* combo, const QString& texto) {
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == texto) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}

void SeleccionarComboDato(QComboBox* combo, int dato) {
    for (int i = 0; i < combo->count(); ++i) {
        if (DatoCombo(combo, i) == dato) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}

void CargarCombo(QComboBox* combo, const std::vector<OpcionCombo>& opciones, int indice) {
    combo->clear();
    for (const OpcionCombo& o : opciones) combo->addItem(o.texto, QVariant(o.id));
    // An indice past the end selects none.
    combo->setCurrentIndex(indice < combo->count() ? indice : -1);
}

void CargarPreferenciaBusqueda(QCheckBox* chk, QAbstractButton* cmdBuscar) {
    // Any value other than 1 means searching by the button.
    const bool alEscribir = PreferenciaBusqueda == 1;
    chk->setChecked(alEscribir);
    cmdBuscar->setEnabled(!alEscribir);
}

} // namespace pluva
