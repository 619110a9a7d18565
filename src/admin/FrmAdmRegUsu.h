#pragma once
// "Administración > Registros > Usuarios": registers the people who may log in (a dispenser
// row with the person's data and an account row), lists them and inactivates one after its
// own password is typed again.
#include <vector>

#include "admin/usuarios.h"
#include "admin/responsable.h"
#include "ui/registro.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class Grilla;

// The responsible person's controls (TxtNom … TxtCor) are the window's own.
class FrmAdmRegUsu : public VentanaRegistro, private CamposResponsable {
    Q_OBJECT
public:
    FrmAdmRegUsu(const QString& clave, QWidget* padre = nullptr);

private:
    void Vaciar() override;
    void Preparar(Conexion& db) override;
    bool Validar() override;
    QString PreguntaGuardar() const override;
    void ConfigurarGuardado(Trabajo& trabajo) override;
    void Guardar(Conexion& db) override;
    void Recargar(Conexion& db) override;
    void Guardado() override;

    void ConfigurarGrilla();
    void CargarUsuarios(Conexion& db);
    void VfxUsu_KeyDown(int tecla);
    // Inactivates the user of the list's current row (once that user's password was typed again).
    void InactivarUsuarios();

    QLineEdit* TxtUsu = nullptr;
    QLineEdit* TxtCo1 = nullptr;
    QLineEdit* TxtCo2 = nullptr;
    Grilla* VfxUsu = nullptr;

    UsuarioRegistrado registrado_;
    QString usuarioGuardado_;
};

} // namespace pluva
