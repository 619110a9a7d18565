#pragma once
// "Selección > Reportes": the selected supplies (all, medicines, supplies or reagents),
// the services of source 1 or of a programme of source 2 (alone or with their related
// medicines and supplies), the selected programmes or kits, one view at a time, read only.
// "&Nuevo" asks which view (by the window key) and lists its first 50 rows; the search row
// searches the view (also by a classification or monitoring group, joined in the view's
// statement: nothing is marked); "Agrupar" merges each service's cells beside its related
// supplies; "&Imprimir" prints exactly the rows of the last listing.
#include <optional>

#include "catalog/seleccion_reportes.h"
#include "ui/consulta.h"

class QCheckBox;

namespace pluva {

class FrmSelRep : public VentanaConsulta {
    Q_OBJECT
public:
    FrmSelRep(const QString& clave, QWidget* padre);

    // The statement of the last listing (what "&Imprimir" prints).
    const ConsultaVista& Consulta() const { return consulta_; }

protected:
    bool Elegir(Conexion& db) override;
    QStringList ColumnasBusqueda() const override;
    int ColumnaInicial() const override;
    void ConfigurarGrilla() override;
    ListadoConsulta Consultar(Conexion& db, const BusquedaLista* busqueda) override;
    void Listado(Conexion& db, bool busqueda) override;
    bool PuedeBuscar() override { return vista_.has_value(); }
    bool PrepararImpresion(PeticionReporte& peticion) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;

private:
    // The view's menu after "&Nuevo"; the view chosen (the menu item's code in `accion`), none
    // when the user dismissed a menu.
    std::optional<VistaSeleccion> ElegirVista(Conexion& db, QString& accion);
    void ColumnaElegida();

    QCheckBox* ChkAgr = nullptr;

    std::optional<VistaSeleccion> vista_;
    QString accion_ = QStringLiteral("0");
    int programa_ = 0;
    QString sigla_;
    ConsultaVista consulta_;
    FiltroClasificacion clasificacion_;
    QString textoClasificacion_;  // its name, for the print's header
};

} // namespace pluva
