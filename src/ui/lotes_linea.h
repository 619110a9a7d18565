#pragma once
// The lot part of a voucher's line editor, for the documents that take stock out of lots
// that exist already (negative adjustments, internal consumption, distributions,
// prescriptions): the lot list CboLot (item data LotId) with the hidden expiry list CboVto
// at the same positions, the chosen lot's expiry TxtVto and balance TxtCan, and the grid
// columns that hold a line's supply, lot and quantity. The window makes and lays out the
// controls, then hands them over with Fijar; the rules every such line follows live here:
// - a lot's balance shown is its balance less the grid's other lines of that lot (the
//   supply's balance likewise, through OtrasLineas); a line taken back for correction
//   counts only the others, so its own quantity is free again;
// - an expired lot (its expiry before the document's date) is told by its date, whatever
//   colours the user sees;
// - one lot of a supply stands once in the grid.
#include <QDate>
#include <QString>
#include <vector>

#include "domain/comprobantes.h"
#include "platform/colores.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace pluva {

class Grilla;
class VentanaComprobante;

class LotesLinea {
public:
    struct Columnas {
        int selId = 0;
        int lotId = 0;
        int cantidad = 0;
    };
    void Fijar(const VentanaComprobante* ventana, Grilla* grilla, Columnas columnas, QComboBox* cboLot, QComboBox* cboVto,
               QLineEdit* txtVto, QLineEdit* txtCan);

    // The quantities of the grid's other lines of the supply (of one lot when lotId > 0);
    // the line taken back for correction does not count.
    int OtrasLineas(int selId, int lotId = 0) const;

    // The supply's lots into the lists, nothing chosen.
    void Cargar(int selId, std::vector<LoteLinea> lotes);
    bool Vacio() const { return lotes_.empty(); }
    // Lists, expiry and balance emptied (the boxes disabled, without tooltip); no lot
    // expired, the line white.
    void Vaciar();

    // The lot at `indice` chosen (the lists' own signal): its expiry and its balance less
    // the other lines of that lot; expired when its expiry is before `fecha`. Null when
    // there is no such lot.
    const LoteLinea* Elegir(int indice, const QDate& fecha);
    // Under the user's expiry preference, the expiry's colour (the line's colour too) and
    // the lot's share that expires before it is used at `consumo` (the supply's average
    // consumption); white without the preference. Returns the line's colour.
    ColorVB IndicarVencimientos(const QDate& fecha, int consumo);
    bool Vencido() const { return vencido_; }
    ColorVB Color() const { return color_; }

    // The lot's position in the lists (-1: not there).
    int Indice(int lotId) const;
    // The lot chosen again by its id (the lists may have changed since the line was added;
    // none chosen when it is gone).
    void ElegirPorId(int lotId);
    int LoteElegido() const;
    // "1" when `cantidad` takes the whole balance shown of the lot, else "0".
    QString Agota(const QLineEdit* cantidad) const;

    // ---- the line's checks (each warns itself; true when refused)
    // More than the lot holds: the warning; then the lot list (yellow, focused) when the
    // lot has nothing left, else `foco` (yellow, focused) when given.
    bool Insuficiente(QLineEdit* cantidad, const QString& mensaje, QWidget* foco = nullptr);
    // The chosen lot of the supply already stands on another line: the warning, the lot
    // list yellow and focused.
    bool Repetido();

    // The grid's lines as the lot re-check takes them.
    std::vector<CantidadLote> Pedidos() const;

private:
    const VentanaComprobante* ventana_ = nullptr;
    Grilla* grilla_ = nullptr;
    Columnas columnas_;
    QComboBox* cboLot_ = nullptr;
    QComboBox* cboVto_ = nullptr;
    QLineEdit* txtVto_ = nullptr;
    QLineEdit* txtCan_ = nullptr;
    int selId_ = 0;
    std::vector<LoteLinea> lotes_;
    bool vencido_ = false;
    ColorVB color_ = ColorBlanco;
};

} // namespace pluva
