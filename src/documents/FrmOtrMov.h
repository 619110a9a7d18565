#pragma once
// A saved stock or kit movement document shown read-only (documents/movimiento_vista.h): its
// kind's caption and picture, the document id and number, the header rows, the item lines
// with the blue totals row, the observation, and "&Imprimir" into the voucher printout of its
// kind. Made (key "OtrMov"), loaded with CargarVentana and shown modally by its caller. It
// writes nothing; closing gives the caller back its row count.
#include <QStringList>

#include "documents/movimiento_vista.h"
#include "documents/visor_documento.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmOtrMov : public VisorDocumento {
    Q_OBJECT
public:
    FrmOtrMov(const QString& clave, QWidget* llamador);

    // Loads the document `id` of the kind (one of TiposMovimientoVista()).
    void CargarVentana(const QString& tipo, int id);

private:
    void CmdImprimir_Click();

    QLabel* PicTit = nullptr;
    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtDoc = nullptr;
    Grilla* VfxCab = nullptr;
    Grilla* VfxSum = nullptr;
    QLineEdit* TxtObs = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* CmdCancelar = nullptr;

    const DisenoMovimientoVista* diseno_ = nullptr;
    int id_ = 0;
    CabeceraMovimiento cabecera_;
    int lineas_ = 0;
};

} // namespace pluva
