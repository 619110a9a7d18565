#pragma once
// "Lista de Clasificaciones": the modal list of saved classifications of the kind of the
// window key; accepting hands the chosen one to the classifications window, Delete removes
// one after two questions.
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmOtrLisCla : public QDialog {
    Q_OBJECT
public:
    // Called on accept with the id, name and acronym of the chosen classification.
    using Receptor = std::function<void(int claId, const QString& nombre, const QString& siglas)>;
    explicit FrmOtrLisCla(Receptor receptor, QWidget* padre = nullptr);

    QComboBox* CboCol;
    QLineEdit* TxtBus;
    QPushButton* CmdBuscar;
    QCheckBox* ChkBus;
    Grilla* VfxLis;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

public Q_SLOTS:
    void CmdBuscar_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ConfigurarGrilla();
    void Cargar(bool busqueda);
    void Eliminar();
    void Deshabilitar();

    Receptor receptor_;
    int claTip_ = 0;
};

} // namespace pluva
