#pragma once
// "Archivos Ocultos USB": repairs a removable drive whose files were made hidden. It lists the
// mounted removable volumes, and clears the hidden, system and read-only marks of every file
// and folder of the chosen one. Nothing is written to the database.
#include <QWidget>
#include <vector>

#include "platform/unidades.h"

class QComboBox;
class QPushButton;

namespace pluva {

class FrmOtrUsb : public QWidget {
    Q_OBJECT
public:
    FrmOtrUsb(const QString& clave, QWidget* padre);

    QPushButton* CmdBuscar = nullptr;
    QComboBox* CboUni = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QWidget* PicSho = nullptr;

    void CmdBuscar_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

private:
    bool BuscarUnidadesExtraibles();

    std::vector<VolumenExtraible> volumenes_;
};

} // namespace pluva
