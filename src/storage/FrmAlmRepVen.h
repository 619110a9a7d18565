#pragma once
// "Almacenamiento > Reportes > Fechas de Vencimiento" (key "AlmRepVen"): the active lots of
// the active supplies with what is left in them, by months to expiry (the one-month item
// from today, the later ones calendar months) or expired (before today), optionally of one
// classification or monitoring group (joined on its members: nothing is marked), painted
// in the expiry bands counted from today and printed as listed.
#include "core/condiciones.h"
#include "ui/lista.h"

class QComboBox;
class QLabel;

namespace pluva {

class Grilla;

class FrmAlmRepVen : public VentanaLista {
    Q_OBJECT
public:
    FrmAlmRepVen(const QString& clave, QWidget* padre);

protected:
    bool Cargar(Conexion& db) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;

private:
    void ConfigurarGrillaVen();
    void CmdGenerar_Click();

    QLabel* PicTit = nullptr;
    QComboBox* CboMe1 = nullptr;
    QComboBox* CboMe2 = nullptr;
    QComboBox* CboCla = nullptr;
    QPushButton* CmdGenerar = nullptr;
    Grilla* VfxVen = nullptr;

    Sentencia consulta_;
    QString mesesListados_;
    QString clasificacionListada_;
};

} // namespace pluva
