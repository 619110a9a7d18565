#pragma once
// "Distribución > Reportes > Saldos Distribución Interna (SV)" (key "DisRepSdo"): what the
// kits hold of each supply at a date, over all kits or one, narrowed by code, name, kind,
// kit, balance or a classification (joined in the statement: no supply is marked), and
// printed exactly as last listed, under the heading of the filter in force.
#include "core/condiciones.h"
#include "ui/lista.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pluva {

class BarraBusqueda;
class Grilla;
class SelectorFecha;

class FrmDisRe1 : public VentanaLista {
    Q_OBJECT
public:
    FrmDisRe1(const QString& clave, QWidget* padre);

    const Sentencia& ConsultaSaldos() const { return consulta_; }
    int IdBotiquinFiltro() const { return idBotiquinFiltro_; }

protected:
    bool Cargar(Conexion& db) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;

private:
    void ConfigurarGrillaSaldos();
    void CargarSaldosBotiquines(Conexion& db, bool busqueda);
    void Buscar();
    void ColumnaElegida();
    void Fecha_Enter();

    QLabel* PicTit = nullptr;
    QComboBox* CboCol = nullptr;
    QLineEdit* TxtBus = nullptr;
    QLineEdit* TxtBu1 = nullptr;
    QLineEdit* TxtBu2 = nullptr;
    QLineEdit* TxtBu3 = nullptr;
    QComboBox* CboBus = nullptr;
    SelectorFecha* DtpIni = nullptr;
    SelectorFecha* DtpFin = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QCheckBox* ChkBus = nullptr;
    Grilla* VfxRep = nullptr;
    BarraBusqueda* barra_ = nullptr;

    int idBotiquinFiltro_ = 0;
    QString nombreBotiquinFiltro_;
    int grupo_ = 0;                  // the classification or group chosen last
    QString nombreGrupo_;
    Sentencia consulta_;
    Sentencia consultaImpresion_;  // the same rows for the printout, without the hidden SelId
    // The headings of the filters the last listing was made under.
    QString botiquinListado_;
    QString clasificacionListado_;
};

} // namespace pluva
