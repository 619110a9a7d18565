#include "planning/planificacion_ventanas.h"

#include "core/mensajes.h"
#include "core/ventanas.h"
#include "planning/documento_plan.h"
#include "ui/peticiones.h"
#include "ui/vista.h"

namespace pluva {

void AbrirGraficaConsumo(QWidget* llamador, int selId, int finId, int prgId) {
    PeticionDetalle p;
    p.ids = {selId};
    p.fuente = finId;
    p.programa = prgId;
    MostrarVentanaPeticion(QStringLiteral("OtrGra"), llamador, p);
}

VentanaVista* AbrirVistaDocumentoPlan(QPointer<VentanaVista>& vista, const QString& clave, QWidget* llamador, int id,
                                      const QStringList& cabecera) {
    return AbrirVistaDirecta(vista, clave, llamador, DocumentoPlan{id, cabecera});
}

bool PreguntarSeguirCargando(int cargadas) {
    QString cifra, tipo, final_ = QStringLiteral("¿desea continuar cargando más registros?");
    switch (cargadas) {
    case 2000: cifra = QStringLiteral("2,000"); tipo = QStringLiteral("Que"); break;
    case 5000: cifra = QStringLiteral("5,000"); tipo = QStringLiteral("Que"); break;
    case 10000: cifra = QStringLiteral("10,000"); tipo = QStringLiteral("Exc"); break;
    case 20000:
        cifra = QStringLiteral("20,000");
        tipo = QStringLiteral("Cri");
        final_ = QStringLiteral("¿desea continuar cargando todos los registros?");
        break;
    default: return true;
    }
    return MostrarMensajePregunta(QStringLiteral("Ya se cargaron (") + cifra + QStringLiteral(") registros.\n\n") + final_,
                                  tipo);
}

} // namespace pluva
