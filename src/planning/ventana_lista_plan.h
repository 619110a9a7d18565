#pragma once
// The saved-documents lists of programming and quotation: Delete deletes the chosen document
// after the two questions, refused in a closed period or a reports-only session before any.
#include <functional>

#include "planning/planificacion_comun.h"
#include "ui/lista_documentos.h"

namespace pluva {

class ListaDocumentosPlan : public MarcoListaDocumentos {
public:
    using MarcoListaDocumentos::MarcoListaDocumentos;

protected:
    // `documento`: how the messages name it ("la programación"); `eliminar` deletes the id.
    void SuprimirDocumento(const QString& documento,
                           const std::function<ResultadoEliminacionPlan(Conexion& db, int id)>& eliminar);
};

} // namespace pluva
