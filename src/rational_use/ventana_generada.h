#pragma once
// The frame of the generated reports of rational use (grouped and performed attentions,
// transactions): the report-list kind without its search row, the criteria above the grid
// (Cabecera), "&Generar" before "&Imprimir", "&Nuevo" and "&Cancelar". "&Nuevo" fills the
// criteria (Elegir) and lays the grid out empty; "&Generar" (the member's) checks them and
// fills the grid; a double click on a data row is AbrirDetalle.
#include <functional>
#include <vector>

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
    // Nothing is listed before "&Generar".
    ListadoConsulta Consultar(Conexion& db, const BusquedaLista* busqueda) override;
    void Vaciar() override;

    // The blue totals row under the data rows (none without data rows): the columns
    // `cuentas` summed as whole numbers, `montos` as money ("1,234.50").
    void AgregarTotales(const std::vector<int>& cuentas, const std::vector<int>& montos);
    // Runs the generation on the shared connection under the progress window "Generando..."
    // (closed when it ends, whether it worked or not); false when it failed (the user was told).
    bool GenerarConProgreso(const std::function<void(Conexion&)>& generar);
    bool Generado() const { return generado_; }
    void MarcarGenerado() { generado_ = true; }

    QPushButton* CmdGenerar = nullptr;
    // The source, programme and period criteria every one of these reports has; the member
    // makes and lays them out among its own.
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    SelectorFecha* DtpIni = nullptr;
    SelectorFecha* DtpFin = nullptr;

private:
    void OcultarBusqueda();

    bool generado_ = false;
};

} // namespace pluva
