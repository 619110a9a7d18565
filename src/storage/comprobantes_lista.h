#pragma once
// The saved storage vouchers a print view lists from its "&Nuevo": the 50 newest entries,
// positive adjustments (not the initial inventory), store negative adjustments or kit
// negative adjustments, by the view's key, searched by one column; and the voucher a row
// stands for.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/condiciones.h"
#include "storage/impresion_comprobantes.h"

namespace pluva {

class Conexion;

struct DisenoListaAlmacen {
    QString clave;        // the print view's key ("AlmRepEnt" …)
    TipoComprobante tipo = TipoComprobante::Entrada;
    int negTip = 0;       // negative adjustments: 1 the store's, 2 the kits'
    QString titulo;
    QString imagen;
    QStringList titulos;
    std::vector<int> anchos;
    QStringList columnas; // search columns
    QString vacio, sinResultado;
};

const DisenoListaAlmacen* BuscarListaAlmacen(const QString& clave);
bool TresCajasListaAlmacen(const QString& columna);
FilasLista ListarComprobantesAlmacen(Conexion& db, const DisenoListaAlmacen& diseno, const BusquedaLista& busqueda);
// The voucher of a listed row (its cells as the list shows them).
ImpresionComprobante ComprobanteDeFila(const DisenoListaAlmacen& diseno, const QStringList& fila);

// The window that shows the voucher a list hands back.
class ReceptorComprobanteAlmacen {
public:
    virtual ~ReceptorComprobanteAlmacen() = default;
    virtual void CargarComprobante(const ImpresionComprobante& comprobante) = 0;
};

} // namespace pluva
