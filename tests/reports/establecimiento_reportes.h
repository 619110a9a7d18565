#pragma once
// The facility every report test prints in its header: the session values the report
// writer reads.
#include "core/contexto.h"

namespace pluva::prueba {

inline void FijarEstablecimientoReportes() {
    NombreDepartamento = QStringLiteral("La Paz");
    RedSalud = QStringLiteral("Red Norte");
    MunicipioEstablecimiento = QStringLiteral("El Alto");
    ClaseEstablecimiento = QStringLiteral("Centro de Salud");
    NombreEstablecimiento = QStringLiteral("Villa Adela");
    NombreResponsable = QStringLiteral("Juan Mamani Quispe");
    NombreDispensadorUsuario = QStringLiteral("Ana Pérez Choque");
}

} // namespace pluva::prueba
