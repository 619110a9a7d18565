#pragma once
// "  Consumo Histórico": the last twelve monthly consumptions of one supply (one source or
// all three; for a programme, its part) from the saved quarterly orders
// (documents/consumo_historico.h), drawn as a line from the oldest month (x = 1) to the
// newest (x = 12) over the value axis in steps of a tenth of the largest value. Nothing is
// drawn when the largest value is 10 or less. Made (key "OtrGra"), loaded with CargarGrafica
// and shown modally. It writes nothing.
#include "documents/consumo_historico.h"
#include "ui/modales.h"

class QChartView;
class QPushButton;

namespace pluva {

class FrmOtrGra : public VentanaModal {
    Q_OBJECT
public:
    FrmOtrGra(const QString& clave, QWidget* llamador);

    void CargarGrafica(int selId, int finId, int prgId);

    const ConsumoHistorico& Valores() const { return valores_; }
    QChartView* Grafica() const { return PicGra; }

private:
    void Dibujar();

    QChartView* PicGra = nullptr;
    QPushButton* CmdCancelar = nullptr;
    ConsumoHistorico valores_;
};

} // namespace pluva
