#pragma once
// "Selección > Gráficas": how many supplies the facility has selected, by family
// (supplies, medicines, supplies, reagents) and by essential or non-essential kind, in a
// grid and a bar chart; "&Imprimir" sends them to a data sheet or a chart workbook.
#include "ui/grafica.h"

namespace pluva {

class FrmSelGra : public VentanaGrafica {
    Q_OBJECT
public:
    FrmSelGra(const QString& clave, QWidget* padre);

protected:
    bool Cargar(Conexion& db) override;
    DibujoGrafica Dibujo() const override;
    bool PrepararImpresion(ImpresionGrafica& impresion) override;

private:
    QString opcionGrafica_ = QStringLiteral("0");
};

} // namespace pluva
