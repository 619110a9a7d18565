#pragma once
// "Administración > Clasificaciones > …" and "Administración > Modificaciones >
// Clasificaciones > …": creates classifications of supplies, services, diagnoses or
// patients by ticking their members, or modifies a saved one chosen from the list.
#include <QWidget>

#include "admin/clasificaciones.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAdmCla : public QWidget {
    Q_OBJECT
public:
    explicit FrmAdmCla(QWidget* padre = nullptr);

    QLabel* PicTit;
    QLineEdit* TxtNro;
    QLineEdit* TxtNom;
    QLineEdit* TxtSgs;
    QComboBox* CboCol;
    QLineEdit* TxtBus;
    QLineEdit* TxtBu1;
    QLineEdit* TxtBu2;
    QLineEdit* TxtBu3;
    QCheckBox* ChkBus;
    QPushButton* CmdBuscar;
    Grilla* VfxCla;
    QPushButton* CmdNuevo;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    // Load a classification (claId 0: prepare a new one) of each kind.
    void CargarSumunistros(int claId, const QString& claNom, const QString& claSgs);
    void CargarPrestaciones(int claId, const QString& claNom, const QString& claSgs);
    void CargarDiagnosticos(int claId, const QString& claNom, const QString& claSgs);
    void CargarPacientes(int claId, const QString& claNom, const QString& claSgs);

    TipoClasificacion Tipo() const { return tipo_; }
    bool Modificar() const { return modificar_; }
    bool Inactiva() const { return inactiva_; }

public Q_SLOTS:
    void CmdNuevo_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdBuscar_Click();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Cargar(int claId, const QString& claNom, const QString& claSgs);
    void ConfigurarGrilla();
    void Listar(bool miembros, bool buscar);
    void CboCol_Click();
    void Marcar();
    std::vector<QWidget*> Edicion() const;

    TipoClasificacion tipo_ = TipoClasificacion::Suministros;
    bool modificar_ = false;
    int claId_ = 0;
    bool tecleado_ = false;
    bool inactiva_ = true;
};

} // namespace pluva
