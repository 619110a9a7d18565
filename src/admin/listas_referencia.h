#pragma once
// The official reference lists as the reference-list window shows them: the statement of
// each list for its first load and for a search by the column chosen, the grid layout, the
// column choices and the print template. Search texts are bound values, never SQL text.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace pluva {

enum class ListaReferencia {
    Medicamentos, Insumos, Reactivos,
    Prestaciones,             // services of one source and programme
    PrestacionesRelacionadas, // services with their related medicines and supplies
    Diagnosticos, Programas, Botiquines,
    Establecimientos, Municipios, Coordinaciones,
    Equivalencias,
};

// What the user asked for: the column chosen (its text) and the search boxes.
struct CriterioReferencia {
    QString columna;
    QString txtBus, txtBu1, txtBu2, txtBu3;
    bool buscarAlEscribir = false;   // ChkBus ticked: "Costo" is searched as a prefix
    int grupo = 0;                   // item data of the chosen monitoring entry
    bool esClasificacion = false;    // the chosen entry is one of the facility's classifications
};

struct ConsultaReferencia {
    QString sql;
    QVariantList parametros;
    int columnas = 0;
    QString mensajeVacio;
    bool confirmar = true;
};

// The statement of a list: its first load (at most 50 rows where the list has a limit) or a
// search with the chosen column. `fuente` and `programa` are those of the services lists.
ConsultaReferencia ConstruirConsultaReferencia(ListaReferencia lista, bool conBusqueda, const CriterioReferencia& criterio,
                                               int fuente = 0, int programa = 0);

struct DisenoGrillaReferencia {
    QStringList titulos;
    std::vector<int> anchos;  // twips
};
const DisenoGrillaReferencia& DisenoGrilla(ListaReferencia lista);

// The column choices of a list, in order (item data 1 … n); the second is preselected.
// `monitoreoServicios`: whether the services lists offer "Monitoreos (Pre)" (source 1).
QStringList OpcionesBusqueda(ListaReferencia lista, bool monitoreoServicios = true);

// Which search controls a column choice shows.
enum class CajasBusqueda { Caja, TresCajas, Grupos };
CajasBusqueda CajasDeOpcion(const QString& opcion);
// The kind of monitoring groups and classifications a monitoring choice offers (1 supplies,
// 2 services, 3 diagnoses); 0 for any other choice.
int TipoMonitoreo(const QString& opcion);

// Message shown when a first load finds nothing (the list's update is missing).
QString MensajeListaSinActualizar(const QString& asunto);

} // namespace pluva
