#pragma once
// "Distribución > Reportes > Saldos Distribución Interna (SV)" (key "DisRepSdo"): what the
// kits hold of each supply at a date, over all kits or one, narrowed by code, name, kind,
// kit, balance or a classification (joined in the statement: no supply is marked), and
// printed exactly as last listed, under the heading of the filter in force.
#include "core/condiciones.h"
#include "ui/consulta.h"

namespace pluva {

class SelectorFecha;

class FrmDisRe1 : public VentanaConsulta {
    Q_OBJECT
public:
    FrmDisRe1(const QString& clave, QWidget* padre);

    const Sentencia& ConsultaSaldos() const { return consulta_; }
    int IdBotiquinFiltro() const { return idBotiquinFiltro_; }

protected:
    bool Elegir(Conexion& db) override;
    QStringList ColumnasBusqueda() const override;
    int ColumnaInicial() const override { return 1; }
    void ColumnasPreparadas() override { ColumnaElegida(); }
    void ConfigurarGrilla() override;
    ListadoConsulta Consultar(Conexion& db, const BusquedaLista* busqueda) override;
    bool PuedeBuscar() override;
    bool PrepararImpresion(PeticionReporte& peticion) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;

private:
    void ColumnaElegida();
    void Fecha_Enter();

    SelectorFecha* DtpIni = nullptr;
    SelectorFecha* DtpFin = nullptr;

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
