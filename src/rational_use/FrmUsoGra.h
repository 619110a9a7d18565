#pragma once
// "Uso Racional > Gráficas": the services or diagnoses selected per source and programme,
// how many of them have been used and how many not; printed as a data or a chart workbook.
#include "ui/lista.h"

class QLabel;

namespace pluva {

class Grilla;

class FrmUsoGra : public VentanaLista {
    Q_OBJECT
public:
    FrmUsoGra(const QString& clave, QWidget* padre);

    const QString& OpcionGrafica() const { return opcionGrafica_; }

protected:
    bool Cargar(Conexion& db) override;
    void Vaciar() override;
    void NadaCargado() override;

protected Q_SLOTS:
    void CmdImprimir_Click() override;

private:
    QLabel* PicTit = nullptr;
    Grilla* VfxGra = nullptr;
    QString opcionGrafica_ = QStringLiteral("0");
};

} // namespace pluva
