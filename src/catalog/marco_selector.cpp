/*
 * Adds the catalogue pickers' part to the kit picker frame. It keeps the set of CboCol columns
 * that take three search boxes and enables again the controls an empty list disabled. It also
 * handles Delete, which takes a record out of the selection through a callback run on the
 * database, and works out where a pop-up menu opens over a button.
 */
#include "catalog/marco_selector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "catalog/seleccion.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "platform/colores.h"
#include "platform/grilla.h"

namespace pluva {

MarcoSelector::MarcoSelector(const QString& clave, const char* nombre, QWidget* llamador, const QString& titulo)
    : VentanaSelector(clave, nombre, llamador, titulo, true) {}

void MarcoSelector::FijarColumnasTresCajas(std::initializer_list<const char*> columnas) {
    // The set is cleared first, so each call replaces it instead of adding to it; TresCajas then
    // matches a column's text exactly.
    tresCajas_.clear();
    for (const char* c : columnas) tresCajas_ << QString::fromUtf8(c);
}

bool MarcoSelector::TresCajas(const QString& columna) const { return tresCajas_.contains(columna); }

void MarcoSelector::Habilitar() {
    Barra()->Habilitar(true);
    HabilitarControles({VfxLis, ChkBus, CmdAceptar}, true);
    // This runs after the enabling, so the stored search preference is what ChkBus and CmdBuscar
    // are left with.
    CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
}

void MarcoSelector::CargarTitulo(const QString& archivo) { MostrarTitulo(archivo); }

void MarcoSelector::QuitarDeSeleccion(const QString& pregunta, const std::function<QString(Conexion&, int)>& quitar,
                                      const QString& hecho) {
    // Nothing is asked or removed where the stage profile does not allow changing the selection.
    if (!SeleccionPermitida()) return;
    QuitarFilaElegida(
        {{pregunta, QStringLiteral("Que")}},
        [&](int fila) {
            const int id = VfxLis->TextMatrix(fila, 0).toInt();
            QString rechazo;
            // When the database call reports failure, the row stays. A non-empty refusal is shown
            // as a warning and also keeps the row, so only an empty one lets it go.
            if (!Datos().Ejecutar([&](Conexion& db) { rechazo = quitar(db, id); })) return false;
            if (rechazo.isEmpty()) return true;
            MostrarMensajeAdvertencia(rechazo);
            return false;
        },
        hecho, false);
}

QPoint MarcoSelector::PosicionMenu(QWidget* boton, int opciones) {
    // CalcularPosicionMenu gives the offset in twips for that many items; it is turned into pixels
    // and then mapped from the button to global coordinates.
    return boton->mapToGlobal(QPoint(0, TwipsAPixeles(CalcularPosicionMenu(0, opciones))));
}

} // namespace pluva
