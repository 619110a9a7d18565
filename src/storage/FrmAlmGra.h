#pragma once
// "Almacenamiento > Gráficas": one of four figures of the storage, chosen in the "Opciones"
// menu of "&Nuevo" (use of the selection, trend of the list kinds in the monthly reports,
// generic and national lots of the incoming rows), its grid and chart; "&Imprimir" prints
// the data sheet or the chart workbook.
#include "storage/graficas_almacen.h"
#include "ui/grafica.h"

namespace pluva {

class FrmAlmGra : public VentanaGrafica {
    Q_OBJECT
public:
    FrmAlmGra(const QString& clave, QWidget* padre);

    // The graph shown ("0" none), as the menu gave it.
    const QString& GraficaActual() const { return graficaActual_; }

protected:
    bool Cargar(Conexion& db) override;
    DibujoGrafica Dibujo() const override;
    bool PrepararImpresion(ImpresionGrafica& impresion) override;

private:
    QString graficaActual_ = QStringLiteral("0");
};

} // namespace pluva
