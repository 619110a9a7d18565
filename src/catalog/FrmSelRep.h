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
#include "ui/lista.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pluva {

class BarraBusqueda;
class Grilla;

class FrmSelRep : public VentanaLista {
    Q_OBJECT
public:
    FrmSelRep(const QString& clave, QWidget* padre);

    // The statement of the last listing (what "&Imprimir" prints).
    const ConsultaVista& Consulta() const { return consulta_; }

protected:
    bool Cargar(Conexion& db) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;

private:
    // The view's menu after "&Nuevo"; the view chosen (its AccionMenu in `accion`), none
    // when the user dismissed a menu.
    std::optional<VistaSeleccion> ElegirVista(Conexion& db, QString& accion);
    void CargarVista(Conexion& db, const BusquedaReporte* busqueda);
    void Buscar();
    void ColumnaElegida();
    void MostrarImagen(const QString& ruta);

    QLabel* PicTit = nullptr;
    QComboBox* CboCol = nullptr;
    QLineEdit* TxtBus = nullptr;
    QLineEdit* TxtBu1 = nullptr;
    QLineEdit* TxtBu2 = nullptr;
    QLineEdit* TxtBu3 = nullptr;
    QComboBox* CboBus = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QCheckBox* ChkBus = nullptr;
    Grilla* VfxRep = nullptr;
    QCheckBox* ChkAgr = nullptr;
    BarraBusqueda* barra_ = nullptr;

    std::optional<VistaSeleccion> vista_;
    QString accion_ = QStringLiteral("0");
    int programa_ = 0;
    QString sigla_;
    ConsultaVista consulta_;
    FiltroClasificacion clasificacion_;
    QString textoClasificacion_;  // its name, for the print's header
};

} // namespace pluva
