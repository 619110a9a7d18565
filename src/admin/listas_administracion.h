#pragma once
// The administration lists: the programmes the facility registered itself, its
// non-essential medicines, supplies and reagents (one kind or the three together), the
// closed periods with the counters taken when each was closed, and the audit log of
// modifications and deletions. Each list has its grid layout, search columns, statement
// (first load: at most 50 rows, 50 of each kind for the three together; a search: every
// match), messages, template and report key.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/condiciones.h"

namespace pluva {

enum class ListaAdministracion { Programas, Suministros, Medicamentos, Insumos, Reactivos, Gestiones, Modificaciones };

struct DisenoListaAdministracion {
    ListaAdministracion lista;
    QString titulo;                 // the window's caption
    QString imagen;                 // "\\Imagenes\\AdmRepPrg.jpg"
    QStringList titulos;            // grid titles
    std::vector<int> anchos;        // grid widths (twips)
    int columnas = 0;               // fields of each statement row
    QStringList busqueda;           // search columns
    int columnaInicial = 0;
    QString vacio;                  // first load finds nothing
    QString sinResultado;           // a search finds nothing
    QString plantilla;              // "\\Reportes\\AdmRepPrg.kvx"
    QString claveReporte;           // "AdmRep", "AdmRepGes", "AdmRepMod"
};

const DisenoListaAdministracion& DisenoListaAdm(ListaAdministracion lista);
// The list of a window key; for "AdmRepSum" the sub-kind chosen in the "No Esenciales" menu
// ("Suministros", "Medicamentos", "Insumos", "Reactivos"); nothing for another key or choice.
std::optional<ListaAdministracion> ListaAdministracionDeClave(const QString& clave, const QString& subtipo = QString());
// The search columns that take the three boxes (name, form, concentration; day, month,
// year; first name and surnames).
bool TresCajasAdministracion(const QString& columna);
// The widest grid any list of the key shows (twips).
int AnchoListaAdministracion(const QString& clave);

// The statement of a list: first load (busqueda null) or the search the bar holds.
Sentencia ConsultaListaAdministracion(ListaAdministracion lista, const BusquedaLista* busqueda);

// The tooltip of a column title of the closed-periods list ("" for none); the source names
// are the session's display names.
QString AyudaColumnaGestiones(int columna);

} // namespace pluva
