#pragma once
// The saved internal-distribution documents the distribution print view can show, one
// kind per print-view key: variable-balance distributions ("DisRepDsv": TblBotiquin with
// its kit-ledger rows), fixed-balance distributions ("DisRepDsf": TblDistribuciones) and
// internal consumption ("DisRepFra": TblSalidas of SalTip 3). Newest first; the
// variable-balance kind shows at most the 50 newest (also when searching), the others all.
#include <QString>
#include <QStringList>
#include <vector>

#include "documents/busqueda_documentos.h"

namespace pluva {

class Conexion;

enum class TipoListaDistribucion { Variable, Fija, Consumo };

// The grid column of each value the print view takes (-1: the kind has none).
struct EntregaDistribucion {
    int id, documento, fuente, programa, botiquin, representante, fecha, revision, obsId, observacion;
};

// What a kind's list shows: caption, title picture, grid columns, search columns, the
// columns handed back and the messages of an empty list (at opening) and of a search that
// finds nothing.
struct DisenoListaDistribucion {
    QString clave;
    TipoListaDistribucion tipo;
    QString titulo;
    QString imagen;
    QStringList titulos;
    std::vector<int> anchos;
    QStringList columnasBusqueda;
    EntregaDistribucion entrega;
    QString vacio;
    QString sinResultado;
};

// The kind of a print-view key; nullptr for any other key.
const DisenoListaDistribucion* BuscarListaDistribucion(const QString& clave);
// The columns searched in three boxes (a representative's names, a date).
bool TresCajasDistribucion(const QString& columna);

// The kind's documents, with the search when it is active. Cells, left to right:
//   variable: BotId, BotId, FinNom, PrgSgs, BqsNom, representative, MvbFch, ObsId
//   fixed:    DisId, DisId, FinNom, PrgSgs, BqsNom, representative, DisRev, DisFch, DisObs
//   consumo:  SalId, SalNro, SalDoc, FinNom, PrgSgs, BqsNom, representative (two names), SalFch, ObsId
FilasLista ListarDocumentosDistribucion(Conexion& db, TipoListaDistribucion tipo, const BusquedaLista& b);

} // namespace pluva
