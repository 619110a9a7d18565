#pragma once
// What the list windows with a search row do alike besides the bar itself: the tab order
// along their controls, the period pickers standing in the row, and the bar's search handed
// to a data module's filter.
#include <functional>
#include <initializer_list>

#include "core/condiciones.h"

class QWidget;

namespace pluva {

class SelectorFecha;

// Tab goes from each control to the next, in the order given.
void EncadenarTabulacion(std::initializer_list<QWidget*> controles);

// The keys of the period pickers of a search row (and of their boxes): Enter in either runs
// `alEnter`; Backspace goes back, from `desde` to `anterior` and from `hasta` to `desde`.
void ConectarTeclasPeriodo(SelectorFecha* desde, SelectorFecha* hasta, QWidget* anterior, std::function<void()> alEnter);

// The bar's search written into a data module's filter, which names its column, its boxes
// and the "automatic" tick as the bar does.
template <class Filtro>
void TomarBusqueda(Filtro& filtro, const BusquedaLista& busqueda) {
    filtro.columna = busqueda.columna;
    filtro.texto = busqueda.texto;
    filtro.texto1 = busqueda.texto1;
    filtro.texto2 = busqueda.texto2;
    filtro.texto3 = busqueda.texto3;
    filtro.automatica = busqueda.automatica;
}

} // namespace pluva
