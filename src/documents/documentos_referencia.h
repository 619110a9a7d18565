#pragma once
// The drill-down list of the report windows ("  Lista de Documentos de Referencia"): for one
// figure of a report, the documents, patients or lots behind it, in one of eleven kinds.
// The report window names the kind and the record behind the figure (a service, diagnosis,
// patient, supply, provider or receiver) with the figure's context (month, source,
// programme, period); the list takes them once, when it opens, and every search narrows
// that same list.
//
// Every kind but the lots numbers its rows in column 0; kinds 1 to 8 end with a totals row
// over one column (the window adds it, TotalReferencia); a double click on a numbered row
// opens its document read-only (the movement viewer or the prescription/receipt viewer).
// Only reading: nothing here writes.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "documents/busqueda_documentos.h"

namespace pluva {

class Conexion;

// The kinds, numbered 1 to 11 in this order; their names are what the report windows pass.
enum class ListaReferencia {
    Ninguna = 0,
    PacientesPorAtencionPeriodo,  // 1 "ListaPacientesPorAtencionPeriodo"
    AtencionesPorPacienteMes,     // 2 "ListaAtencionesPorPacienteMes"
    PacientesPorPrestacionMes,    // 3 "ListaPacientesPorPrestacionMes"
    EntradasPorSuministroMes,     // 4 "ListaEntradasPorSuministroMes"
    RecetariosPorSuministroMes,   // 5 "ListaRecetariosPorSuministroMes"
    PositivosPorSuministroMes,    // 6 "ListaPositivosPorSuministroMes"
    NegativosPorSuministroMes,    // 7 "ListaNegativosPorSuministroMes"
    LotesFechasSaldo,             // 8 "ListaLotesFechasSaldo"
    ProveedorEntradas,            // 9 "ListaProveedorEntradas"
    ProveedorPositivos,           // 10 "ListaProveedorPositivos"
    ProveedorNegativos,           // 11 "ListaProveedorNegativos" (a receiver's negative adjustments)
};

// By its name (exact); Ninguna for any other text.
ListaReferencia ListaReferenciaPorNombre(const QString& nombre);
QString NombreListaReferencia(ListaReferencia lista);

// What the report window hands the list.
struct PeticionReferencia {
    ListaReferencia lista = ListaReferencia::Ninguna;
    int id = 0;              // the record whose documents are listed
    QString codigo;          // shown only
    QString nombre;          // shown only
    int mes = 0;             // kind 2: 1..12 (another number: the whole period); kinds 3 to 7
    int fuente = 0;          // kind 1: 1..3; kind 2: 1..3, 4 all; kinds 4 to 7: 1..3, 0 all
    int programa = 0;        // kinds 1, 2 (above 0 filters, source 2), 4 to 7 (with a source)
    QString tipoAtencion;    // kind 1: "AMBULATORIO" … "TODOS"; anything else: no condition
    QString clase;           // kind 1: "PRE" counts services, "DIA" diagnoses; else by source and programme
    QDate inicio, fin;       // kind 1: the report's period
    int gestion = 0;         // kinds 2 to 7: the period year
};

// What a double click on a row opens.
enum class VisorReferencia { Ninguno, Recetario, Entrada, Positivo, Negativo };

struct DisenoReferencia {
    ListaReferencia lista = ListaReferencia::Ninguna;
    QStringList titulos;
    std::vector<int> anchos;        // twips; 0 hides a key column
    QStringList columnasBusqueda;
    int columnaInicial = 0;         // the search column chosen at opening
    int columnaTotal = -1;          // the totalled column; -1: no totals row
    bool numerada = true;           // row numbers in column 0
    bool vencimiento = false;       // rows coloured by the expiry of column 3
    QString vacio;                  // shown when the list opens empty ("" none)
    QString sinResultado;           // shown when a search finds nothing
    VisorReferencia visor = VisorReferencia::Ninguno;
    int columnaDocumento = -1;      // the id the viewer takes
};

// The layout of a kind; nullptr for Ninguna.
const DisenoReferencia* BuscarDisenoReferencia(ListaReferencia lista);
// The search columns that take the three boxes (a patient's three names, or a date's day,
// month and year), whatever the kind.
bool TresCajasReferencia(const QString& columna);

// The rows of the kind, with the search when `b.activa`: every row the kind finds (no row
// limit), numbered where the kind numbers them, dates as "dd/mm/yyyy".
FilasLista ListarDocumentosReferencia(Conexion& db, const PeticionReferencia& p, const BusquedaLista& b);

// The sum of a column over the rows, as a plain number ("0" without rows).
QString TotalReferencia(const FilasLista& filas, int columna);

} // namespace pluva
