#pragma once
// One saved stock or kit movement document, read-only: an entry ("OtrMovEnt"), a positive
// ("OtrMovPos") or negative adjustment ("OtrMovNeg") of the store, a distribution to a
// variable-balance kit ("OtrMvbDis"), an internal consumption ("OtrMvbFra") or a kit
// negative adjustment ("OtrMvbNeg"): its header values, its item lines with lot, quantity
// and cost (the lot's cost LotCos, as the voucher printouts price them), the total, and the
// values its voucher printout takes.
#include <QString>
#include <QStringList>
#include <array>

#include "core/condiciones.h"

namespace pluva {

class Conexion;

enum class LibroMovimiento { Almacen, Botiquin };

struct DisenoMovimientoVista {
    QString tipo;            // "OtrMovEnt" …
    QString titulo;          // the caption
    QString imagen;          // title picture (Imagenes/…)
    QStringList etiquetas;   // the header rows' labels, in order
    QString claveReporte;    // the printout's layout ("AlmRepEnt" …)
    LibroMovimiento libro = LibroMovimiento::Almacen;
};

// The six kinds; nullptr for any other text.
const DisenoMovimientoVista* BuscarMovimientoVista(const QString& tipo);
// The six kinds' texts, in order.
QStringList TiposMovimientoVista();

struct CabeceraMovimiento {
    bool existe = false;     // false: no such document (or a catalogue row of it is missing)
    QString documento;       // TxtDoc: the document number (the id for negative adjustments and kit distributions)
    QStringList valores;     // one per label
    int obsId = 0;
    QString observacion;     // "" when none or "0"
};
// The header: source, programme, movement type, date of its first ledger line, party and
// representative.
CabeceraMovimiento LeerCabeceraMovimiento(Conexion& db, const DisenoMovimientoVista& d, int id);

// The item lines (code, name, form, concentration, lot, expiry, quantity, LotCos,
// quantity × LotCos), ordered by supply type, name, form and concentration: the statement
// both the grid and the printout run.
Sentencia ConsultaLineasMovimiento(const DisenoMovimientoVista& d, int id);
inline constexpr int ColumnasLineasMovimiento = 9;
FilasLista LeerLineasMovimiento(Conexion& db, const DisenoMovimientoVista& d, int id);

// The sum of column `columna` over the rows, "0.00", or "0,0.00" above 999.
QString TotalFormateado(const FilasLista& filas, int columna);

// The printout's header slots 1 to 10 (ParametrosReporte) from the window as shown: the id
// (TxtNro), the document (TxtDoc), the header values, the total and the observation.
std::array<QString, 11> ParametrosImpresionMovimiento(const DisenoMovimientoVista& d, const QString& numero,
                                                      const QString& documento, const QStringList& valores,
                                                      const QString& total, const QString& observacion);

} // namespace pluva
