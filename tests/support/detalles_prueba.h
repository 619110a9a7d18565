#pragma once
// Drill-downs for window tests: registers a list key ("OtrLisDoc" by default) whose factory
// records the request it was asked with and opens nothing, so a test reads what a report
// cell handed to the list it opens.
#include <vector>

#include "core/ventanas.h"
#include "ui/peticiones.h"

namespace pluva::prueba {

class DetallesPrueba {
public:
    explicit DetallesPrueba(const QString& clave = QStringLiteral("OtrLisDoc")) {
        Recibidas().clear();
        RegistrarVentanaPeticion(clave, [](const QString&, QWidget*, const Peticion& p) -> QWidget* {
            if (const auto* d = ValorPeticion<PeticionDetalle>(p)) Recibidas().push_back(*d);
            return nullptr;
        });
    }
    // Every request handed, in order.
    static std::vector<PeticionDetalle>& Recibidas() {
        static std::vector<PeticionDetalle> recibidas;
        return recibidas;
    }
    // The last one (an empty request when none came).
    static PeticionDetalle Ultima() { return Recibidas().empty() ? PeticionDetalle{} : Recibidas().back(); }
    static void Limpiar() { Recibidas().clear(); }
};

} // namespace pluva::prueba
