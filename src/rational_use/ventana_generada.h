#pragma once
// The frame of the generated reports of rational use (grouped and performed attentions,
// transactions): the report-list kind without its search row, the criteria above the grid
// (Cabecera), "&Generar" before "&Imprimir", "&Nuevo" and "&Cancelar". A double click on a
// data row is AbrirDetalle.
//
//   "&Nuevo"     the criteria emptied, the sources and programmes loaded with "TODOS" and
//                none chosen, the member's own choices (ElegirCriterios), both dates at the
//                last movement's; the grid laid out empty
//   source       CboFin chosen: the programme only for the second source (FuenteElegida)
//   "&Generar"   the member's checks in their order (CriteriosRechazados), the period's
//                last, then the member's generation (Generar)
//   "&Cancelar"  the grid and the criteria emptied
//
// A member makes its controls (CboFin, CboPrg, DtpIni and DtpFin among them), lays them
// out and ends its constructor with IniciarCriterios.
#include <functional>
#include <vector>

#include "core/combos.h"
#include "ui/consulta.h"

class QComboBox;

namespace pluva {

class SelectorFecha;

class VentanaGenerada : public VentanaConsulta {
    Q_OBJECT
protected:
    VentanaGenerada(const QString& clave, const char* nombre, QWidget* padre, const char* grilla, const QString& ayudaNuevo,
                    const QString& ayudaGenerar);

    QStringList ColumnasBusqueda() const override { return {}; }
    void ColumnasPreparadas() override;
    bool Elegir(Conexion& db) override;
    // Nothing is listed before "&Generar".
    ListadoConsulta Consultar(Conexion& db, const BusquedaLista* busqueda) override;
    void Vaciar() override;

    // ---- hooks
    // "&Nuevo": the member's own choices, after the sources and programmes.
    virtual void ElegirCriterios(Conexion& db) = 0;
    // "&Generar": the member's checks in their order (FuenteRechazada among them); true when
    // one refused (the user was told).
    virtual bool CriteriosRechazados() = 0;
    // "&Generar" once every criterion and the period passed.
    virtual void Generar() = 0;
    // A source chosen in CboFin (a member adding to it calls this first).
    virtual void FuenteElegida();

    // ---- for the members
    // The end of the member's constructor: `criterios` are painted by the states and emptied
    // by "&Nuevo" and "&Cancelar", `habilitados` only enabled in use; the programme asks
    // for its source first, and "&Nuevo" takes the focus.
    void IniciarCriterios(const std::vector<QWidget*>& criterios, const std::vector<QWidget*>& habilitados);
    // The combo loaded with `opciones` and "TODOS" (id 0) after them, none chosen.
    static void CargarConTodos(QComboBox* combo, std::vector<OpcionCombo> opciones);
    // The id chosen in a combo loaded with CargarConTodos; -1 for "TODOS".
    static int ElegidoOTodos(const QComboBox* combo);
    // The source's checks: one chosen, and the programme when it is the second.
    bool FuenteRechazada();
    // The programme's id with the second source chosen, 0 otherwise.
    int ProgramaElegido() const;
    // The period as the printouts' header shows it ("del: … al: …").
    QString TextoPeriodo() const;

    // The blue totals row under the data rows (none without data rows): the columns
    // `cuentas` summed as whole numbers, `montos` as money ("1,234.50").
    void AgregarTotales(const std::vector<int>& cuentas, const std::vector<int>& montos);
    // Runs the generation on the shared connection under the progress window "Generando..."
    // (closed when it ends, whether it worked or not); false when it failed (the user was told).
    bool GenerarConProgreso(const std::function<void(Conexion&)>& generar);
    bool Generado() const { return generado_; }
    void MarcarGenerado() { generado_ = true; }
    // Prints the generated data rows through the layout `clave` (its "Sum" layout, left
    // unprotected, when `suministros`) and leaves the totals row on screen; `encabezado`
    // writes the header values, the totals standing in row `totales`. Nothing without data
    // rows.
    void ImprimirFilas(const QString& clave, bool suministros,
                       const std::function<void(ValoresEncabezado& valores, int totales)>& encabezado);

    QPushButton* CmdGenerar = nullptr;
    // The source, programme and period criteria every one of these reports has; the member
    // makes and lays them out among its own.
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    SelectorFecha* DtpIni = nullptr;
    SelectorFecha* DtpFin = nullptr;

private:
    void OcultarBusqueda();
    void CmdGenerar_Click();

    std::vector<QWidget*> criterios_;
    bool generado_ = false;
};

} // namespace pluva
