#pragma once
// "Administración > Modificaciones": corrects one stored record at a time (the user's own
// account, a patient, prescriber, dispenser, representative, diagnosis, local programme,
// provider, receiver, selected supply or lot) in the property grid VfxMod, one row per
// field. "&Nuevo" chooses the record (the key's picker, the programme menu, or the user at
// once), Enter or a double click opens a row's editor, Enter keeps the value (after its
// checks and questions), "&Aceptar" saves every row with one audit row.
#include <QHash>
#include <optional>

#include "admin/modificaciones.h"
#include "ui/receptores.h"
#include "ui/ventana.h"

class QLabel;
class QPushButton;

namespace pluva {

class Grilla;
class GrillaPropiedades;

class FrmAdmMod : public VentanaTrabajo,
                  public ReceptorPaciente,
                  public ReceptorPrescriptor,
                  public ReceptorDispensador,
                  public ReceptorRepresentante,
                  public ReceptorDiagnostico,
                  public ReceptorProveedor,
                  public ReceptorReceptor,
                  public ReceptorSuministro,
                  public ReceptorLote {
    Q_OBJECT
public:
    FrmAdmMod(const QString& clave, QWidget* padre = nullptr);

    // The loaders: the current user, or the record of that id under the window's key.
    void CargarUsuarios();
    void CargarRegistro(int id);

    // What the pickers hand back (only the id is read).
    void CargarPaciente(const PacienteElegido& p) override { CargarRegistro(p.id); }
    void CargarPrescriptor(const ParteElegida& p) override { CargarRegistro(p.id); }
    void CargarDispensador(const ParteElegida& p) override { CargarRegistro(p.id); }
    void CargarRepresentante(const ParteElegida& p) override { CargarRegistro(p.id); }
    void CargarDiagnostico(const PrestacionElegida& p) override { CargarRegistro(p.id); }
    void CargarProveedor(const ParteElegida& p) override { CargarRegistro(p.id); }
    void CargarReceptor(const ParteElegida& p) override { CargarRegistro(p.id); }
    void CargarSuministro(const SuministroElegido& s) override { CargarRegistro(s.id); }
    void CargarLote(const LoteElegido& l) override { CargarRegistro(l.id); }

    // The record held (none while the window is free) and the window's state.
    const std::optional<RegistroModificacion>& Registro() const { return registro_; }
    bool Libre() const { return libre_; }

private:
    void CmdNuevo_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

    void ElegirPrograma();
    void Mostrar();
    void Liberar();
    void Sostener();
    void Guardado();
    bool ValidarFila(int indice, const QString& valor);
    void FilaCambiada(int indice, const QString& valor);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    QLabel* PicTit = nullptr;
    Grilla* VfxMod = nullptr;
    QPushButton* CmdNuevo = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    GrillaPropiedades* propiedades_ = nullptr;

    std::optional<RegistroModificacion> registro_;
    QHash<QString, std::vector<OpcionLista>> opciones_;
    QString contrasenaDigitada_;  // the current password as typed; cleared at each load, save and abandon
    bool libre_ = true;
    bool eligiendo_ = false;  // inside "&Nuevo": it holds the record once the choice returns
};

} // namespace pluva
