/*
 * Handles the lot part of a voucher line editor. It loads the lot and expiry combos for one
 * supply, fills the available-quantity and expiry boxes when a lot is chosen, and checks the
 * choice against the other grid lines. Fijar must run first, because every other method uses the
 * window, grid, columns and widgets it stores. Cargar keeps selId_ and the lot list that Elegir,
 * Indice and OtrasLineas read, and Vaciar resets them. Grid scans skip the line the window is
 * correcting, except in Pedidos.
 */
#include "ui/lotes_linea.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "ui/comprobante.h"

namespace pluva {

namespace {

// Val parses the text, and the cast truncates toward zero; for example, "3.9" gives 3.
int Entero(const QString& texto) { return static_cast<int>(Val(texto)); }

} // namespace

void LotesLinea::Fijar(const VentanaComprobante* ventana, Grilla* grilla, Columnas columnas, QComboBox* cboLot,
                       QComboBox* cboVto, QLineEdit* txtVto, QLineEdit* txtCan) {
    ventana_ = ventana;
    grilla_ = grilla;
    columnas_ = columnas;
    cboLot_ = cboLot;
    cboVto_ = cboVto;
    txtVto_ = txtVto;
    txtCan_ = txtCan;
}

int LotesLinea::OtrasLineas(int selId, int lotId) const {
    const int corregida = ventana_->LineaEnCorreccion();
    int suma = 0;
    for (int f = 1; f < grilla_->Rows(); ++f) {
        // The corrected line is skipped because the editor's quantity is about to replace it.
        if (f == corregida) continue;
        if (Entero(grilla_->TextMatrix(f, columnas_.selId)) != selId) continue;
        // A lotId of 0 or less sums every line of the supply, whatever its lot.
        if (lotId > 0 && Entero(grilla_->TextMatrix(f, columnas_.lotId)) != lotId) continue;
        suma += Entero(grilla_->TextMatrix(f, columnas_.cantidad));
    }
    return suma;
}

void LotesLinea::Cargar(int selId, std::vector<LoteLinea> lotes) {
    selId_ = selId;
    lotes_ = std::move(lotes);
    // Blocking signals keeps the clear and the refill from firing the combos' change handlers.
    const QSignalBlocker b1(cboLot_), b2(cboVto_);
    cboLot_->clear();
    cboVto_->clear();
    for (const LoteLinea& l : lotes_) {
        AgregarItemCombo(cboLot_, l.numero, l.lotId);
        cboVto_->addItem(FechaATexto(l.vencimiento));
    }
    // Only the lot combo is set to no choice; Elegir later moves the expiry combo to match.
    cboLot_->setCurrentIndex(-1);
}

void LotesLinea::Vaciar() {
    {
        const QSignalBlocker b1(cboLot_), b2(cboVto_);
        cboLot_->clear();
        cboVto_->clear();
    }
    for (QLineEdit* t : {txtVto_, txtCan_}) {
        t->clear();
        t->setEnabled(false);
        t->setToolTip(QString());
    }
    selId_ = 0;
    lotes_.clear();
    vencido_ = false;
    color_ = ColorBlanco;
}

const LoteLinea* LotesLinea::Elegir(int indice, const QDate& fecha) {
    // An index out of range, including −1 from an empty choice, returns null and changes nothing.
    if (indice < 0 || indice >= static_cast<int>(lotes_.size())) return nullptr;
    const LoteLinea& l = lotes_[static_cast<size_t>(indice)];
    cboVto_->setCurrentIndex(indice);
    txtVto_->setText(FechaATexto(l.vencimiento));
    // The available quantity is the lot's balance less what other lines of the same supply and lot
    // already take. For example, a balance of 10 with 3 and 2 on other lines shows 5.
    txtCan_->setText(QString::number(l.saldo - OtrasLineas(selId_, l.lotId)));
    // An expired lot is told by its date, whatever colours the user sees.
    vencido_ = l.vencimiento < fecha;
    return &l;
}

ColorVB LotesLinea::IndicarVencimientos(const QDate& fecha, int consumo) {
    // With the expiry preference not set to 1, no indicator is painted and white is reported.
    if (PreferenciaVencimiento != 1) {
        color_ = ColorBlanco;
        return color_;
    }
    color_ = IndicarVencimiento(txtVto_, fecha).toLongLong();
    MostrarAyudaIndicador(txtVto_, QStringLiteral("Vencimiento"));
    // The share that expires uses this supply's own average consumption.
    ValoresIndicador.ConsumoPromedio = QString::number(consumo);
    IndicarVencimientoLote(txtCan_, txtVto_->text(), fecha);
    MostrarAyudaIndicador(txtCan_, QStringLiteral("VencimientoLote"));
    return color_;
}

int LotesLinea::Indice(int lotId) const {
    for (size_t i = 0; i < lotes_.size(); ++i)
        if (lotes_[i].lotId == lotId) return static_cast<int>(i);
    return -1;
}

void LotesLinea::ElegirPorId(int lotId) { SeleccionarComboDato(cboLot_, lotId); }

int LotesLinea::LoteElegido() const { return DatoSeleccionado(cboLot_); }

QString LotesLinea::Agota(const QLineEdit* cantidad) const {
    // Gives "1" when the requested quantity equals the available one, meaning the line uses up the
    // lot. The comparison is numeric, so "5" and "5.0" match.
    return Val(txtCan_->text()) == Val(cantidad->text()) ? QStringLiteral("1") : QStringLiteral("0");
}

bool LotesLinea::Insuficiente(QLineEdit* cantidad, const QString& mensaje, QWidget* foco) {
    // When ValidarMaximo returns false, the method reports false and moves no focus.
    if (!ValidarMaximo(cantidad, txtCan_, mensaje)) return false;
    // With nothing available, the lot combo takes the yellow mark and the focus instead of the
    // given widget.
    if (txtCan_->text() == QStringLiteral("0")) foco = cboLot_;
    if (foco) {
        FijarColorFondo(foco, ColorAmarillo);
        foco->setFocus();
    }
    return true;
}

bool LotesLinea::Repetido() {
    const int corregida = ventana_->LineaEnCorreccion();
    const int lotId = LoteElegido();
    for (int f = 1; f < grilla_->Rows(); ++f) {
        if (f == corregida) continue;
        // A line of the same supply and lot, other than the one being corrected, counts as a
        // duplicate. The first one found stops the scan.
        if (Entero(grilla_->TextMatrix(f, columnas_.selId)) == selId_ && Entero(grilla_->TextMatrix(f, columnas_.lotId)) == lotId) {
            MostrarMensajeAdvertencia(QStringLiteral("El Nº de lote (") + cboLot_->currentText() +
                                      QStringLiteral(") ya fue registrado."));
            FijarColorFondo(cboLot_, ColorAmarillo);
            cboLot_->setFocus();
            return true;
        }
    }
    return false;
}

std::vector<CantidadLote> LotesLinea::Pedidos() const {
    std::vector<CantidadLote> pedidos;
    // Every grid line is listed, the corrected one included, and each quantity is passed on as Val
    // returns it, without truncation.
    for (int f = 1; f < grilla_->Rows(); ++f)
        pedidos.push_back({Entero(grilla_->TextMatrix(f, columnas_.selId)), Entero(grilla_->TextMatrix(f, columnas_.lotId)),
                           Val(grilla_->TextMatrix(f, columnas_.cantidad))});
    return pedidos;
}

} // namespace pluva
