#pragma once
// "Registrar Contraseña": the password re-entry window asked for before a sensitive step.
// It reads the user row (IdSeleccionado's under "AdmRegUsu", UsuarioActual's otherwise),
// shows the name, checks the typed password against the stored hash and, when it is right,
// hides itself and calls the step the waiting window registered for VentanaActual.
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class Conexion;

// The waiting windows register what to run once the password is right, by window key
// ("AdmRegUsu", "BexSup", "AdmEliMov", "AdmHerBac", "AdmHerGesAbr", "AdmHerGesCer", "AdmHerCon").
void RegistrarRetornoClave(const QString& clave, std::function<void()> accion);
void QuitarRetornoClave(const QString& clave);
bool ExisteRetornoClave(const QString& clave);

class FrmOtrLog : public QDialog {
    Q_OBJECT
public:
    explicit FrmOtrLog(QWidget* padre = nullptr);

    QLineEdit* TxtCon;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    QLabel* LblUsu;

    // The id of the user whose password is asked for, and whether the row was found.
    int IdUsuario() const { return idUsuario_; }
    bool UsuarioEncontrado() const { return encontrado_; }

public Q_SLOTS:
    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void CargarUsuario();

    int idUsuario_ = 0;
    QString hash_;
    bool encontrado_ = false;
};

// Shows FrmOtrLog modally (through MostrarModal). Returns true when the password was right
// and the registered step ran.
bool MostrarFrmOtrLog(QWidget* padre = nullptr);

} // namespace pluva
