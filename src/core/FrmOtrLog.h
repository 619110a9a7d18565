#pragma once
// "Registrar Contraseña": the password re-entry window asked for before a sensitive step.
// It reads the user row it is given (the operator's, or the user about to be inactivated),
// shows the name, checks the typed password against the stored hash and, when it is right,
// closes accepted: the waiting window then runs its step (MostrarFrmOtrLog returns true).
// The installation account (id 0 or less, no user row) is asked its own password, checked as
// the login checks it at that moment (ComprobarClaveInstalacion, core/ajustes.h).
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class Conexion;

class FrmOtrLog : public QDialog {
    Q_OBJECT
public:
    // `idUsuario`: whose password is asked for.
    explicit FrmOtrLog(int idUsuario, QWidget* padre = nullptr);

    QLineEdit* TxtCon;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    QLabel* LblUsu;

    // The id of the user whose password is asked for, and whether the row was found (the
    // installation account has none: it counts as found).
    int IdUsuario() const { return idUsuario_; }
    bool UsuarioEncontrado() const { return encontrado_; }

public Q_SLOTS:
    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void CargarUsuario();
    // The refusal of `clave` for the installation account ("" when it opens it).
    QString RechazoInstalacion(const QString& clave) const;

    int idUsuario_ = 0;
    bool instalacion_ = false;
    QString hash_;
    bool encontrado_ = false;
};

// Shows FrmOtrLog modally (through MostrarModal) for the operator's password (UsuarioActual)
// or for that of `idUsuario`. True when the password was right: the caller runs its step.
bool MostrarFrmOtrLog(QWidget* padre = nullptr);
bool MostrarFrmOtrLog(QWidget* padre, int idUsuario);

} // namespace pluva
