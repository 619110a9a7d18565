#pragma once
// "Selección > Servicios / Programas de Salud / Botiquines": the facility's services of
// source 1 ("SelPrePrs"), its services of source 2 for one programme with its own service
// list ("SelPrePrp": "&Nuevo" asks which programme), the official health programmes it
// works with ("SelPrg") and its medicine kits ("SelBqs"). A new service brings its related
// medicines and supplies into the supply selection; a programme or kit leaves the
// selection only without stock (and a programme only without selected services).
#include "catalog/marco_seleccion.h"

namespace pluva {

class EditorPrestaciones;

class FrmSelPre : public VentanaEditorSeleccion {
    Q_OBJECT
public:
    FrmSelPre(const QString& clave, QWidget* padre);

    // The programme of the cycle ("SelPrePrp"), 0 before one was chosen.
    int Programa() const { return programa_; }

protected:
    void Preparar(Conexion& db) override;

protected Q_SLOTS:
    void CmdNuevo_Click() override;

private:
    EditorPrestaciones* editor_ = nullptr;
    int programa_ = 0;
};

// The title picture of a window of source 1's services: the variant of the source's name.
QString ImagenFuente1(const QString& base);

} // namespace pluva
