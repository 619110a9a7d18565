#pragma once
// What each report looks like: for every report key, the header cells the writers fill
// (row, column and where the value comes from), the first data row of its sheet, the
// grid-to-sheet column layout of the grid writer, and the texts of the sheet around them
// (title, labels beside the header cells, column headings). One entry per key, as data.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace pluva {

// Where a header cell takes its value from.
enum class FuenteEncabezado {
    Parametro,               // ParametrosReporte[indice]
    Departamento, Red, Municipio,
    Establecimiento,         // ClaseEstablecimiento + " " + NombreEstablecimiento
    Responsable, Dispensador,
    Codigo, Direccion, Telefono, Tipo, Nivel, MesesMaximo, MesesMinimo,
    CodigoKardex, NombreKardex, FormaKardex, ConcentracionKardex, CostoKardex,
    FechaInventarioInicial, FechaInicioPeriodo, FechaFinPeriodo,  // written as dates
    Gestion,                 // GestionActual, written as a number
    TituloExportacion,
};

struct CeldaEncabezado {
    int fila = 0;
    int columna = 0;
    FuenteEncabezado fuente = FuenteEncabezado::Parametro;
    int indice = 0;               // the slot, for FuenteEncabezado::Parametro
    const char* etiqueta = nullptr;  // label left of the cell; nullptr: the source's own; "": none
};

struct DisenoReporte {
    QString clave;
    QString titulo;                              // report title, row 1
    int filaInicial = 10;                        // first data row of its sheet
    std::vector<CeldaEncabezado> celdas;         // header cells, in writing order
    bool conEncabezado = true;                   // false: the key writes no header cell at all
    std::vector<std::pair<int, int>> columnas;   // grid writer: grid column → sheet column
    QStringList titulosColumnas;                 // query writer: column headings (else the aliases)
    std::vector<int> ocultas;                    // sheet columns kept hidden (the statement's or grid's ids)
};

// The query writer's 57 keys (the last ten, the selection lists' templates) and the grid
// writer's 20, in their order of comparison.
const std::vector<DisenoReporte>& DisenosConsulta();
const std::vector<DisenoReporte>& DisenosGrilla();
// The layout of a key, compared exactly (case and blanks count); nullptr when none.
const DisenoReporte* BuscarDisenoConsulta(const QString& clave);
const DisenoReporte* BuscarDisenoGrilla(const QString& clave);

// The prescription/receipt printout: 22 header cells, grid block and query block.
const DisenoReporte& DisenoRecetario();
inline constexpr int FilaGrillaRecetario = 18;
inline constexpr int FilaConsultaRecetario = 23;

// Graph keys of the chart workbooks: grid column → sheet column, per key.
struct DisenoGrafica {
    QString clave;
    QString titulo;
    std::vector<std::pair<int, int>> columnas;
    bool porcentajes = false;  // "UsoGraUso": the label, then the shares of used and unused
    bool seriesPorFila = false;  // each data row is one series over the month columns
    bool lineas = false;
};
const std::vector<DisenoGrafica>& DisenosGrafica();
const DisenoGrafica* BuscarDisenoGrafica(const QString& clave);

// The label a source carries when its entry names none ("Departamento:" …).
QString EtiquetaFuente(FuenteEncabezado fuente);

} // namespace pluva
