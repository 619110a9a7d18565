#pragma once
// "Administración > Herramientas > Back Up (Sistema PLUVA)": saves a backup of the facility
// database (compacted first) under a name the user chooses, or restores one after the
// password has been typed again (AbrirBackUp). Both roads are tasks: choose the file,
// check it, confirm, run with progress, the result.
#include "platform/colores.h"
#include "ui/tarea.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace pluva {

class FrmAdmHerBac : public VentanaTarea {
    Q_OBJECT
public:
    FrmAdmHerBac(const QString& clave, QWidget* padre = nullptr);

    // The restore road (after the password window).
    void AbrirBackUp();

private:
    enum class Estado { Bloqueado, Desbloqueado, Hecho };
    void FijarEstado(Estado estado);
    void VaciarOpciones(ColorVB color);
    void ElegirOpcion(QRadioButton* opcion);
    void RecargarEstablecimiento();

    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;
    void CmdNuevo_Click();

    QString ElegirArchivo() override;
    bool Verificar(QString& archivo) override;
    bool Confirmar(const QString& archivo) override;
    QString TituloProgreso() const override;
    ResultadoCopia Ejecutar(const QString& archivo, const AvisoCopia& aviso) override;
    void Terminado(const QString& archivo, const ResultadoCopia& resultado) override;

    QRadioButton* OptGua = nullptr;
    QRadioButton* OptAbr = nullptr;
    QLineEdit* TxtGua = nullptr;
    QLineEdit* TxtAbr = nullptr;
    QLabel* LblTex1 = nullptr;
    QLabel* LblTex2 = nullptr;
    QPushButton* CmdNuevo = nullptr;

    Estado estado_ = Estado::Bloqueado;
    bool restaurar_ = false;       // the road of the task being run
    int versionRespaldo_ = 0;      // of the file being restored
    QString errorCompactacion_;
    // The chosen backup's copy in the program folder, checked: what a restore puts in place.
    CopiaTraida traida_;
    // Where the restore kept the database as it was ("" when it kept no copy).
    QString seguridadEscrita_;
};

} // namespace pluva
