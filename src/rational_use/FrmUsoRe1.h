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
#include "ui/lista.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pluva {

class BarraBusqueda;
class Grilla;
class SelectorFecha;

class FrmUsoRe1 : public VentanaLista {
    Q_OBJECT
public:
    FrmUsoRe1(const QString& clave, QWidget* padre);

    // The statement that filled the grid (what "&Imprimir" prints).
    const Sentencia& Consulta() const { return consulta_; }
    int Fuente() const { return fuente_; }

protected:
    bool Cargar(Conexion& db) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;

private:
    int ElegirFuente();
    void Listar(Conexion& db, bool buscar);
    void Totalizar();
    void Buscar();
    void ColumnaElegida();
    void GrupoElegido(int indice);
    void Fecha_Enter();
    void VfxRep_DblClick(int fila, int columna);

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

    const VarianteUso* variante_ = nullptr;
    int fuente_ = 0;
    Sentencia consulta_;
    // The groups chosen last (ids and texts) per kind: the patients' and the column's own.
    int clasificacionPac_ = 0, clasificacion_ = 0;
    QString textoPac_, textoClasificacion_;
    // What the last load was listed under: the printout's header and the drill-down.
    QString encabezadoClasificacion_, encabezadoFuente_;
    int programaListado_ = 0;
};

} // namespace pluva
