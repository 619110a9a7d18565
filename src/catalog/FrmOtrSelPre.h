#pragma once
// "Seleccionar > Servicios …": the service selection the services picker opens (key
// "OtrSelPre") for the source and programme of the document behind it (FuenteSeleccionada
// 1 with programme 0, or 2 with ProgramaSeleccionado). A new service brings none of its
// related supplies; no stage row is written. Offered only where the stage profile lets the
// user change the selection.
#include "catalog/marco_seleccion.h"
#include "ui/peticiones.h"

namespace pluva {

class EditorPrestaciones;

class FrmOtrSelPre : public VentanaEditorModal {
    Q_OBJECT
public:
    FrmOtrSelPre(const QString& clave, QWidget* llamador, int fuente, int programa);
    int Fuente() const { return fuente_; }
    int Programa() const { return programa_; }

private:
    int fuente_;
    int programa_;
    EditorPrestaciones* editor_ = nullptr;
};

// The window for the key "OtrSelPre" (the request's source and programme); nullptr when
// the source is not 1 or 2 (2 with a programme) or the stage allows no selection.
QWidget* CrearFrmOtrSelPre(const QString& clave, QWidget* llamador, const Peticion& peticion);
// The plain entry point: the editor of the source and programme shown modally over
// `llamador` (programme ignored for source 1). Returns its result code, or -1.
int MostrarSeleccionPrestaciones(QWidget* llamador, int fuente, int programa);

} // namespace pluva
