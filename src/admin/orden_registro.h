#pragma once
// The focus order the administration registers share.
#include <vector>

class QPushButton;
class QWidget;

namespace pluva {

// Tab goes from "&Nuevo" through the fields in order to "&Aceptar" and "&Cancelar"; Enter
// in a field goes on to the next one, and from the last one to "&Aceptar".
void OrdenarFocoRegistro(QPushButton* nuevo, const std::vector<QWidget*>& campos, QPushButton* aceptar,
                         QPushButton* cancelar);

} // namespace pluva
