#pragma once
// The printout of a saved stock voucher (entry, positive or negative adjustment): the
// header values as the window shows them, the observation, and the voucher's lines read
// back from the store ledger with their lots, into the voucher's workbook layout, shown in
// print preview. Needs the shared connection (opened here when it is not).
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>

#include "core/condiciones.h"

namespace pluva {

enum class TipoComprobante { Entrada, Positivo, Negativo };

struct ImpresionComprobante {
    TipoComprobante tipo = TipoComprobante::Entrada;
    int id = 0;
    QString documento;       // the document number (for a negative adjustment its number)
    QString fuente;
    QString programa;
    QString tipoAjuste;      // adjustments only
    QString parte;           // the provider, or the receiver of a negative adjustment
    QString representante;
    QString fecha;           // "dd/mm/yyyy"
    int obsId = 0;
};

// The voucher's lines: code, name, form, concentration, lot, expiry, quantity, lot cost and
// value, by kind, name, form and concentration.
std::pair<QString, QVariantList> ConsultaLineasComprobante(TipoComprobante tipo, int id);
// The same lines narrowed by the print view's search (nullptr: all): "Código", "Suministro"
// (three boxes), "Suministro Esencial", "Suministro NO Esencial", "Nº de Lote" and
// "Fecha de Vencimiento" (day, month, year).
Sentencia ConsultaLineasComprobante(TipoComprobante tipo, int id, const BusquedaLista* busqueda);
const QStringList& ColumnasBusquedaComprobante();
bool BusquedaComprobanteTresCajas(const QString& columna);
// The report key of the voucher's layout ("AlmRepEnt", "AlmRepPos", "AlmRepNeg").
QString ClaveReporteComprobante(TipoComprobante tipo);

// The header values of a voucher's printout as a print view shows them: number, document,
// source, programme, date, the rows after the date (provider, representative; or type,
// party, representative), total and observation.
void FijarEncabezadoComprobante(const QString& numero, const QString& documento, const QStringList& cabecera,
                                const QString& total, const QString& observacion);

// Fills the header cells and prints the voucher (the writer tells the user what fails).
void ImprimirComprobante(const ImpresionComprobante& comprobante);

} // namespace pluva
