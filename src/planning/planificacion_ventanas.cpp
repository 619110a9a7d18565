#include "planning/planificacion_ventanas.h"

#include "core/mensajes.h"
#include "core/ventanas.h"
#include "ui/modales.h"

namespace pluva {

void AbrirGraficaConsumo(QWidget* llamador, int selId, int finId, int prgId) {
    (void)selId;
    (void)finId;
    (void)prgId;
    if (ExisteVentana(QStringLiteral("OtrGra"))) MostrarVentanaModal(QStringLiteral("OtrGra"), llamador);
}

void AbrirVistaProgramacion(QWidget* llamador, int pgsId, const QStringList& cabecera) {
    (void)llamador;
    (void)pgsId;
    (void)cabecera;
}

void AbrirVistaCotizacion(QWidget* llamador, int cotId, const QStringList& cabecera) {
    (void)llamador;
    (void)cotId;
    (void)cabecera;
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
