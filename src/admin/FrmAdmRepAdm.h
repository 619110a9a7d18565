#pragma once
// "Administración > Reportes > Administrativos": the facility record, the counts of the
// registers, technical data on the period and the last activity, and the active users, on
// one screen and printed into the workbook of the key "AdmRepAdm".
#include <QHash>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAdmRepAdm : public QWidget {
    Q_OBJECT
public:
    explicit FrmAdmRepAdm(QWidget* padre = nullptr);

    // The 37 display boxes by name ("TxtEst", "TxtSu1" …).
    QLineEdit* Caja(const QString& nombre) const { return cajas_.value(nombre); }
    Grilla* VfxAdm;
    QPushButton* CmdImprimir;
    QPushButton* CmdNuevo;
    QPushButton* CmdCancelar;

    bool Generado() const { return generado_; }
    // The users query of the last generation (what "&Imprimir" prints).
    const QString& UltimaConsulta() const { return consulta_; }

public Q_SLOTS:
    void CmdNuevo_Click();
    void CmdImprimir_Click();
    void CmdCancelar_Click();

protected:
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void Texto(const char* nombre, const QString& valor);
    QString Valor(const char* nombre) const;

    QHash<QString, QLineEdit*> cajas_;
    QStringList orden_;
    QString consulta_;
    bool generado_ = false;
};

} // namespace pluva
