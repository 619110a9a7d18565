/*
 * Opens the service selection editor for one source: source 1 with no programme, or source 2 with
 * a positive programme. Both entry points refuse first when the stage allows no selection or
 * FuenteValida fails. CrearFrmOtrSelPre builds the window for key "OtrSelPre", and
 * MostrarSeleccionPrestaciones asks MostrarVentanaPeticion to show that key with a request
 * carrying the same source and programme.
 */
#include "catalog/FrmOtrSelPre.h"

#include "catalog/marco_listas_seleccion.h"
#include "catalog/FrmSelPre.h"
#include "catalog/seleccion.h"
#include "core/contexto.h"

namespace pluva {

namespace {
// For example, (1, 7) passes and (2, 3) passes, but (2, 0) and (3, 5) fail.
bool FuenteValida(int fuente, int programa) { return fuente == 1 || (fuente == 2 && programa > 0); }
} // namespace

FrmOtrSelPre::FrmOtrSelPre(const QString& clave, QWidget* llamador, int fuente, int programa)
    : VentanaEditorModal(clave, "FrmOtrSelPre", llamador, false), fuente_(fuente), programa_(fuente == 1 ? 0 : programa) {
    editor_ = new EditorPrestaciones(*marco_, this, ListaPrestaciones::Servicios, true);
    editor_->FijarFuente(fuente_, programa_);
    const bool primera = fuente_ == 1;
    // The title and picture follow the source: source 1 takes the picture variant of its name
    // through ImagenFuente1, and source 2 takes a fixed picture.
    Montar(QStringLiteral("Seleccionar > Servicios ") + (primera ? NombreFuente1 : NombreFuente2),
           primera ? ImagenFuente1(QStringLiteral("\\Imagenes\\OtrSelPrePrs")) : QStringLiteral("\\Imagenes\\OtrSelPrePrp.jpg"),
           [this](Conexion& db) { editor_->Abrir(db); });
}

QWidget* CrearFrmOtrSelPre(const QString& clave, QWidget* llamador, const Peticion& peticion) {
    const PeticionSelector p = PeticionSelectorDe(peticion);
    if (!SeleccionPermitida() || !FuenteValida(p.fuente, p.programa)) return nullptr;
    return new FrmOtrSelPre(clave, llamador, p.fuente, p.programa);
}

int MostrarSeleccionPrestaciones(QWidget* llamador, int fuente, int programa) {
    if (!SeleccionPermitida() || !FuenteValida(fuente, programa)) return -1;
    PeticionSelector p;
    p.fuente = fuente;
    p.programa = fuente == 2 ? programa : 0;
    return MostrarVentanaPeticion(QStringLiteral("OtrSelPre"), llamador, p);
}

} // namespace pluva
