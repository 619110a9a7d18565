#pragma once
// The auxiliary list: brings records from outside the facility's registers into them, in
// the sub-mode its caller's request names (modo):
//   "Externa"       the external patient list (bdExterna.mdb) → a new facility patient,
//                   handed to the patient picker;
//   "Diagnosticos"  the official diagnosis catalogue → a diagnosis of the current source
//                   and programme (or the re-activation of an inactive one);
//   "Registros"     the diagnoses without source → attached to the current source and
//                   programme.
// After one write it closes and hands the record's id to its caller's CargarNuevoRegistro.
#include "catalog/marco_selector.h"
#include "ui/peticiones.h"

namespace pluva {

class FrmOtrLisOtr : public MarcoSelector {
    Q_OBJECT
public:
    FrmOtrLisOtr(const QString& clave, QWidget* llamador, const PeticionSelector& peticion);

private:
    enum class Modo { Externa, Diagnosticos, Registros };

    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void EntregarFila(const QStringList&) override {}
    void CmdAceptar_Click() override;

    void AceptarExterna(int fila);
    void AceptarDiagnostico(int fila);
    // The write is done: the saved look, the confirmation, the window closed, the caller told.
    void TerminarGuardado(const QString& mensaje, int id);
    // A refusal about the chosen row: red while the warning is shown.
    void Rechazar(const QString& mensaje);
    QString TextoFuente() const;

    Modo modo_ = Modo::Externa;
    PeticionSelector peticion_;  // the source and programme a diagnosis is written for
    bool sinListaExterna_ = false;
};

} // namespace pluva
