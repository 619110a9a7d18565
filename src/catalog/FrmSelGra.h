#pragma once
// "Selección > Gráficas": how many supplies the facility has selected, by family
// (supplies, medicines, supplies, reagents) and by essential or non-essential kind, in a
// grid and a bar chart; "&Imprimir" sends them to a data sheet or a chart workbook.
#include "ui/lista.h"

class QLabel;

namespace pluva {

class Grilla;

class FrmSelGra : public VentanaLista {
    Q_OBJECT
public:
    FrmSelGra(const QString& clave, QWidget* padre);

    // The chart drawn from the grid (its series, one per count column).
    QWidget* Grafica() const { return grafica_; }

protected:
    bool Cargar(Conexion& db) override;
    void Vaciar() override;

protected Q_SLOTS:
    void CmdImprimir_Click() override;

private:
    void ConfigurarGrillaGrafica();
    void Dibujar();
    void MostrarImagen(const QString& ruta);

    QLabel* PicTit = nullptr;
    Grilla* VfxGra = nullptr;
    QWidget* grafica_ = nullptr;
    QString opcionGrafica_ = QStringLiteral("0");
};

} // namespace pluva
