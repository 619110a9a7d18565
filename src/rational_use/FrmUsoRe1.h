#pragma once
// "Uso Racional > Reportes": one window for fifteen read-only reports chosen by the window
// key: the prescription/dispensation detail by service, diagnosis and supply, the monthly
// attention and cost crosstabs (with their blue totals row) and the lists of patients,
// diagnoses, prescribers and dispensers. "&Nuevo" asks for the financing source (not the
// lists) and shows the first load; the search row searches the report's columns (a
// classification or monitoring group is joined in the statement: nothing is marked); a
// double click opens the documents behind a row; "&Imprimir" prints the statement and
// values that filled the grid.
#include "rational_use/reportes_uso.h"
#include "ui/consulta.h"

namespace pluva {

class SelectorFecha;

class FrmUsoRe1 : public VentanaConsulta {
    Q_OBJECT
public:
    FrmUsoRe1(const QString& clave, QWidget* padre);

    // The statement that filled the grid (what "&Imprimir" prints).
    const Sentencia& Consulta() const { return UltimoListado().sentencia; }
    int Fuente() const { return fuente_; }

protected:
    bool Elegir(Conexion& db) override;
    QStringList ColumnasBusqueda() const override;
    int ColumnaInicial() const override;
    void ColumnasPreparadas() override;
    void ConfigurarGrilla() override;
    ListadoConsulta Consultar(Conexion& db, const BusquedaLista* busqueda) override;
    void Listado(Conexion& db, bool busqueda) override;
    bool PuedeBuscar() override;
    bool PrepararImpresion(PeticionReporte& peticion) override;
    void AbrirDetalle(int fila, int columna) override;
    QString LeyendaGrilla() const override;
    QString ColumnasDobleClic() const override;
    void Vaciar() override;

private:
    int ElegirFuente();
    void Totalizar();
    void ColumnaElegida();
    void Fecha_Enter();

    SelectorFecha* DtpIni = nullptr;
    SelectorFecha* DtpFin = nullptr;

    const VarianteUso* variante_ = nullptr;
    int fuente_ = 0;
    // The groups chosen last (ids and texts) per kind: the patients' and the column's own.
    int clasificacionPac_ = 0, clasificacion_ = 0;
    QString textoPac_, textoClasificacion_;
    // What the last load was listed under: the printout's header and the drill-down.
    QString encabezadoClasificacion_, encabezadoFuente_;
    int programaListado_ = 0;
    bool primeraCarga_ = false;
};

} // namespace pluva
