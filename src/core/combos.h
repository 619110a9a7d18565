#pragma once
// Combo-box helpers. A combo is a QComboBox; each item carries an integer item data in
// Qt::UserRole; the list index is 0-based with -1 for none. Setting the index emits
// currentIndexChanged as the old Click handling did (not for -1).
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;

namespace pluva {

// One item of a combo as a data module reads it: the id (item data) and the text.
struct OpcionCombo {
    int id = 0;
    QString texto;
};

// Clears the combo and adds the options in order, each text with its id as item data;
// then selects position `indice` (-1: none).
void CargarCombo(QComboBox* combo, const std::vector<OpcionCombo>& opciones, int indice = -1);

// Appends the first n options (at most 16) with item data 1 … n without clearing, then
// selects `indice` (-1 none). With n <= 0 it only selects.
void CargarComboOpciones(QComboBox* combo, int n, const QStringList& opciones, int indice);
void CargarComboOpciones(QComboBox* combo, const QStringList& opciones, int indice);  // n = options
// Appends the twelve lower-case long month names (item data 1 … 12); selects none.
void CargarComboMeses(QComboBox* combo);
// Optional empty first item (data 0), then "n " + textoUno (n = 1) or "n " + texto, data n.
void CargarComboNumeros(QComboBox* combo, int desde, int hasta, const QString& textoUno, const QString& texto,
                        bool conVacio);
// With items: appends one empty item (data 0). Without: button shadow and disabled.
void PrepararComboClasificaciones(QComboBox* combo);
// Selects the first item whose text equals `texto` exactly; otherwise none.
void SeleccionarComboTexto(QComboBox* combo, const QString& texto);
// Selects the first item whose item data equals `dato`; otherwise none.
void SeleccionarComboDato(QComboBox* combo, int dato);
// Appends one item with its item data.
void AgregarItemCombo(QComboBox* combo, const QString& texto, int dato);
// Item data of item `indice`, and of the selected item (0 when none).
int DatoCombo(const QComboBox* combo, int indice);
int DatoSeleccionado(const QComboBox* combo);
// PreferenciaBusqueda = 1: box ticked and search button disabled; otherwise the reverse.
void CargarPreferenciaBusqueda(QCheckBox* chk, QAbstractButton* cmdBuscar);

} // namespace pluva
