#pragma once
// "Administración > Reportes > Administrativos": the facility record, the counts of the
// registers, technical data on the period and the last activity, and the active users, on
// one screen and printed into the workbook of the key "AdmRepAdm".
#include <QHash>

#include "ui/lista.h"

class QLineEdit;

namespace pluva {

class Grilla;

class FrmAdmRepAdm : public VentanaLista {
    Q_OBJECT
public:
    FrmAdmRepAdm(const QString& clave, QWidget* padre = nullptr);

    // The 37 display boxes by name ("TxtEst", "TxtSu1" …).
    QLineEdit* Caja(const QString& nombre) const { return cajas_.value(nombre); }

private:
    bool Cargar(Conexion& db) override;
    void Cargado() override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void CmdCancelar_Click() override;

    void Texto(const char* nombre, const QString& valor);
    QString Valor(const char* nombre) const;

    QHash<QString, QLineEdit*> cajas_;
    Grilla* VfxAdm = nullptr;
    bool pendientes_ = false;
    bool codigoRegistrado_ = true;
};

} // namespace pluva
