#pragma once
// The print view of one saved internal-distribution document: a variable-balance
// distribution (lines on the kit ledger by BotId), a fixed-balance distribution (lines of
// TblDistribucion by DisId) or an internal consumption (lines on the kit ledger by SalId).
// The lines' statement, with the conditions of a search on one column, is what the view
// shows and exactly what its printout prints.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/condiciones.h"

namespace pluva {

enum class DocumentoDistribucion { Variable, Fija, Consumo };

// By the view's window key: "DisRepDsv", "DisRepDsf", "DisRepFra".
std::optional<DocumentoDistribucion> DocumentoDeClave(const QString& clave);

struct DisenoDocumentoDistribucion {
    QString titulo;              // the window's caption
    QString imagen;              // the title picture below the program folder
    QString plantilla;           // the printout's template
    int filaInicial = 12;        // its first data row
    QStringList titulos;         // the lines grid
    std::vector<int> anchos;
    int columnaTotal = 8;        // the line totals
    QStringList columnasBusqueda;
    QStringList etiquetasCabecera;  // the header grid's labels, in row order
};
const DisenoDocumentoDistribucion& DisenoDocumento(DocumentoDistribucion documento);

// The columns whose search takes the three boxes.
bool BusquedaDistribucionTresCajas(const QString& columna);

// The lines of document `id` in the grid's column order (search conditions when given),
// essential supplies first.
Sentencia ConsultaLineasDistribucion(DocumentoDistribucion documento, int id,
                                     const BusquedaLista* busqueda = nullptr);

} // namespace pluva
