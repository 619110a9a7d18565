#pragma once
// "Uso Racional > Gráficas": the services or diagnoses selected per source and programme,
// how many of them have been used and how many not, in a grid and a bar chart; printed as a
// data or a chart workbook.
#include "ui/grafica.h"

namespace pluva {

class FrmUsoGra : public VentanaGrafica {
    Q_OBJECT
public:
    FrmUsoGra(const QString& clave, QWidget* padre);

    const QString& OpcionGrafica() const { return opcionGrafica_; }

protected:
    bool Cargar(Conexion& db) override;
    DibujoGrafica Dibujo() const override;
    bool PrepararImpresion(ImpresionGrafica& impresion) override;
    void NadaCargado() override;

private:
    bool Servicios() const { return opcionGrafica_ == QLatin1String("Uno"); }
    bool Diagnosticos() const { return opcionGrafica_ == QLatin1String("Dos"); }

    QString opcionGrafica_ = QStringLiteral("0");
};

} // namespace pluva
