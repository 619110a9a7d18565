#pragma once
// The fifteen reports of "Uso Racional > Reportes" that share one window: the
// prescription/dispensation detail by service, diagnosis and supply, the monthly attention
// and cost crosstabs, and the lists of patients, diagnoses, prescribers and dispensers.
// Each report is a statement with its bound values: the window loads it into the grid and
// prints the very same statement and values, so the printout holds the rows on screen.
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/condiciones.h"

namespace pluva {

class Conexion;

enum class FamiliaUso { Detalle, Atenciones, Costos, Lista };
enum class FilasUso { Servicios, Diagnosticos, Suministros, Pacientes, Prescriptores, Dispensadores };

struct VarianteUso {
    QString clave;              // the window key ("UsoRepPdiPre" …)
    QString titulo;             // the caption at opening
    FamiliaUso familia;
    FilasUso filas;
    std::vector<int> fuentes;   // the items the "Fuentes" menu offers (4 = "TODAS"); none for lists
    QString claveReporte;       // the report key of the printout ("UsoRepPdi" …)
};

// The fifteen variants, in menu order.
const std::vector<VarianteUso>& VariantesUso();
// The variant of a window key; nullptr for any other key.
const VarianteUso* BuscarVarianteUso(const QString& clave);
// The caption once the source is chosen: the opening caption, " (", the source's name, ")".
QString TituloConFuente(const VarianteUso& v, int fuente);
// "\Reportes\" + the key + ".kvx".
QString PlantillaUso(const VarianteUso& v);

// The search columns the variant offers (with "Programa de Salud" only for source 2), and
// the position chosen first (the diagnoses list: `columnaDiagnosticos`).
QStringList ColumnasBusquedaUso(const VarianteUso& v, int fuente);
int ColumnaInicialUso(const VarianteUso& v, int columnaDiagnosticos);

// What the search row shows for a column.
enum class CajasUso { Una, Tres, Lista, Periodo };
CajasUso CajasDeColumnaUso(const QString& columna);
// The columns whose value comes from the list CboBus and whose search waits for a choice.
bool ColumnaConLista(const QString& columna);
// Which classification list a column shows (1 supplies, 2 services, 3 diagnoses,
// 4 patients); 0 for any other column.
int TipoClasificacionColumna(const QString& columna);

// Titles, widths and columns of the variant's grid, and its two empty-result messages.
struct DisenoUso {
    int columnas = 0;
    QStringList titulos;
    std::vector<int> anchos;
    QString vacioPrimera;    // the first load after "&Nuevo"
    QString vacioBusqueda;   // a search
};
DisenoUso DisenoGrillaUso(const VarianteUso& v);

// The column titles and hidden sheet columns (from 1) of a printout whose report key serves
// statements of several shapes (the detail and the crosstab reports): its grid's titles, and
// the columns its grid hides (the ids, the empty type column) hidden and untitled.
void ColumnasImpresionUso(const VarianteUso& v, QStringList& titulos, std::vector<int>& ocultas);

// What a build reads: the source, the period (detail), and for a search the column and
// what its boxes hold. Classification groups are ids of a classification (below 100) or a
// monitoring group (100 and above); 0 means none chosen.
struct CriterioUso {
    int fuente = 0;                 // 1-3 a source, 4 all sources
    QDate desde, hasta;             // the attention period (detail reports)
    bool buscar = false;            // false: the first load (at most 50 rows in detail and lists)
    QString columna;                // the text of CboCol
    QString texto, texto1, texto2, texto3;
    bool automatica = false;        // ChkBus: "Nro.", "Recetado", "Dispensado" match a prefix
    int valor = 0;                  // the item data chosen in CboBus (programme, attention type)
    int clasificacionPac = 0;       // the patients' group chosen last
    int clasificacion = 0;          // the group of the column's own kind chosen last
};

// The first load of the detail reports and the lists shows at most this many rows; a search
// shows every row it finds.
inline constexpr int kPrimeraCargaUso = 50;
inline bool PrimeraCargaLimitada(const VarianteUso& v) {
    return v.familia == FamiliaUso::Detalle || v.familia == FamiliaUso::Lista;
}

// The statement of a build; nColumnas of the grid it fills.
Sentencia ConsultaUso(const VarianteUso& v, const CriterioUso& c);

// The condition of an age column ("Edad/Paciente (Menor a: a/m/d)" …) on the document's
// age: the parts typed up to the last one filled (empty ones before it as 0, a box that is
// not a whole number as empty) compared as one age against (SalAno, SalMes, SalDia). No part
// filled: no condition.
void CondicionEdad(Condiciones& c, const QString& columna, const QString& anios, const QString& meses,
                   const QString& dias);

// The default period of the detail reports: the first and the last ledger date of the
// period year (today for both when the year has none).
std::pair<QDate, QDate> PeriodoMovimientosGestion(Conexion& db, int gestion);

// The month columns of a crosstab: the grid's columns 6 … 17.
inline constexpr int kPrimeraColumnaMes = 6;

} // namespace pluva
