#pragma once
// What the selection reports show: the eight read-only views of the selected supplies,
// services, programmes and kits (statement, search columns, grid, empty messages, print
// layout), the classification choices of a search, and the counts of the selection graph.
// Nothing here writes: a classification search joins the classification's members in the
// view's own statement.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace pluva {

class Conexion;

enum class VistaSeleccion {
    Suministros, Medicamentos, Insumos, Reactivos,
    Servicios, ServiciosRelacionados,
    Programas, Botiquines,
};

// The view a window key shows for the menu choice after "&Nuevo" (its code): "SelRepSum"
// with "Suministros" … "Reactivos", "SelRepPrs"/"SelRepPrp" with "Pre" or "Rel",
// "SelRepPrg" and "SelRepBqs" with any. Nothing when the pair names no view.
std::optional<VistaSeleccion> VistaDeClave(const QString& claveVentana, const QString& accion);

struct DefinicionVista {
    QStringList columnasBusqueda;  // the items of the search-column combo
    QString preseleccionada;       // the item chosen after "&Nuevo"
    QStringList titulos;           // grid column titles
    std::vector<int> anchos;       // grid widths in twips
    int columnas = 0;              // columns loaded from the statement
    QString vacioListado;          // the first listing found nothing
    QString vacioBusqueda;         // a search found nothing
    int tipoClasificacion = 0;     // 1 supplies, 2 services; 0 when the view has no classification search
    bool agrupable = false;        // "Agrupar" is offered (services with related supplies)
};
const DefinicionVista& Definicion(VistaSeleccion vista);

// Which search boxes a search column reads.
enum class CajasBusqueda { Una, Tres, Clasificacion };
CajasBusqueda CajasDeColumna(const QString& columna);

// A classification or a monitoring group to search by. The kind travels with the choice
// (never guessed from the id).
struct FiltroClasificacion {
    enum class Tipo { Ninguna, Clasificacion, Monitoreo };
    Tipo tipo = Tipo::Ninguna;
    int id = 0;
};

// The items of the classification combo of a kind (1 supplies, 2 services): the
// classifications by id, the separator "-------------------------" (kind Ninguna) when any
// was listed, then the monitoring groups by id.
struct OpcionClasificacion {
    QString texto;
    FiltroClasificacion valor;
};
std::vector<OpcionClasificacion> ListarClasificacionesBusqueda(Conexion& db, int tipo);

// A search of a view: the column, the boxes, whether search-while-typing is on (a cost is
// then a prefix, else the whole value) and the classification chosen last.
struct BusquedaReporte {
    QString columna;
    QString texto;
    QString texto1, texto2, texto3;
    bool automatica = false;
    FiltroClasificacion clasificacion;
};

// The statement of a view: the first listing (busqueda null; 50 rows at most in each
// select, the first 50 in the view's order) or a search (every match). The services views
// take the source and programme. A print runs exactly this statement.
struct ConsultaVista {
    QString sql;
    QVariantList parametros;
};
ConsultaVista ConsultaDeVista(VistaSeleccion vista, int finId, int prgId, const BusquedaReporte* busqueda);

// The print of a view: the report layout and the template it stands for.
struct ImpresionVista {
    QString clave;
    QString plantilla;
};
std::optional<ImpresionVista> ImpresionDeVista(const QString& claveVentana, const QString& accion);

// The selection graph: "Suministros", "Medicamentos", "Insumos", "Reactivos", each
// "1", the family, the active selected total, essential and non-essential.
std::vector<QStringList> ConteosSeleccion(Conexion& db);

} // namespace pluva
