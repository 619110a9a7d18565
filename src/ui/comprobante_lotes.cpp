/*
 * Builds and runs the line editor shared by vouchers that take stock out of existing lots.
 * CrearEditorLotes makes the boxes, the grid and the lot helper `lotes_`, DisponerEditorLotes lays
 * them out, and FijarEditorLotes and OrdenEditorLotes hand them to the frame. A supply passes
 * through LeerSuministro, which reads its cost, balance, indicators and lots in one data job, then
 * through AbrirLotes, which opens the line or rejects it. From then on CboLot_Click reprices the
 * line per lot. LineaEditada turns the editor into a grid row, and CargarCorreccion reads one
 * back.
 */
#include "ui/comprobante_lotes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/costos.h"
#include "domain/indicadores.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "ui/cajas.h"

namespace pluva {

VentanaComprobanteLotes::VentanaComprobanteLotes(const QString& clave, const char* nombre, QWidget* padre)
    : VentanaComprobante(clave, nombre, padre) {}

void VentanaComprobanteLotes::CrearEditorLotes(const char* grilla) {
    TxtCod = CajaMostrada(this, "TxtCod", Qt::AlignHCenter);
    TxtSel = CajaMostrada(this, "TxtSel");
    TxtCos = CajaMostrada(this, "TxtCos", Qt::AlignRight);
    TxtSal = CajaMostrada(this, "TxtSal", Qt::AlignHCenter);
    CboLot = CrearCombo(this, "CboLot");
    CboVto = CrearCombo(this, "CboVto");
    CboVto->setVisible(false);
    TxtVto = CajaMostrada(this, "TxtVto", Qt::AlignHCenter);
    TxtCan = CajaMostrada(this, "TxtCan", Qt::AlignHCenter);
    TxtCnt = CrearTexto(this, "TxtCnt", 7);
    TxtCnt->setAlignment(Qt::AlignCenter);
    TxtUni = CajaMostrada(this, "TxtUni", Qt::AlignRight);
    TxtTtl = CajaMostrada(this, "TxtTtl", Qt::AlignRight);
    // The grid comes before `lotes_.Fijar`, which receives it together with the lot controls;
    // CboVto is passed even though it stays hidden.
    Vfx = CrearGrilla(this, grilla);
    // By ConfigurarGrilla's titles, 0, 8 and 5 are the grid columns SelId, LotId and Cantidad.
    lotes_.Fijar(this, Vfx, {0, 8, 5}, CboLot, CboVto, TxtVto, TxtCan);

    InstalarFiltro(TxtCnt, FiltrarNumeros);
    connect(CboLot, &QComboBox::currentIndexChanged, this, &VentanaComprobanteLotes::CboLot_Click);
    // Each keystroke in the quantity recomputes the total as the product of the unit-cost and
    // quantity texts, so TxtTtl never waits for a lot change.
    connect(TxtCnt, &QLineEdit::textChanged, this,
            [this] { TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCnt->text())); });
}

void VentanaComprobanteLotes::DisponerEditorLotes(QVBoxLayout* raiz) {
    AgregarFilaSuministro(raiz, TxtCod, TxtSel, TxtCos, TxtSal);
    AgregarFila(raiz, {Etiqueta(this, "Nº de Lote:"), CboLot, Etiqueta(this, "Vencimiento:"), TxtVto,
                       Etiqueta(this, "Saldo Lote:"), TxtCan});
    AgregarFila(raiz, {Etiqueta(this, "Cantidad:"), TxtCnt, Etiqueta(this, "C./Unitario:"), TxtUni,
                       Etiqueta(this, "C./Total:"), TxtTtl, CmdAgregar});
    raiz->addWidget(Vfx, 1);
    AgregarFilaObservacion(raiz, TxtObs);
    AgregarBotones(raiz);
}

void VentanaComprobanteLotes::FijarEditorLotes() {
    // The first list is the editor's inputs and the second is every box the states paint; CboLot
    // and TxtCnt appear in both.
    FijarComprobante(Vfx, {CboLot, TxtCnt}, {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, TxtUni, CboLot, TxtCnt, TxtTtl});
}

QList<QWidget*> VentanaComprobanteLotes::OrdenEditorLotes() const {
    return {CmdSuministro, CboLot, TxtCnt, CmdAgregar, Vfx, TxtObs, CmdAceptar, CmdCancelar};
}

void VentanaComprobanteLotes::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*Vfx, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                      QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto"), QStringLiteral("Cantidad"),
                                      QStringLiteral("C./Unitario"), QStringLiteral("C./Total"), QStringLiteral("LotId"),
                                      QStringLiteral("LotAct"), QStringLiteral("Lote Index")});
    // Dates and unit costs a little wider than their designed 1000 twips, so that their
    // titles and values show whole.
    ConfigurarAnchosGrilla(*Vfx, {0, 900, 7650, 2000, 1300, 1000, 1300, 1200, 0, 0, 0});
}

// An empty or unselected combo (index -1) gives 0 instead of reading selected data.
int VentanaComprobanteLotes::FuenteElegida() const { return CboFin->currentIndex() >= 0 ? DatoSeleccionado(CboFin) : 0; }
int VentanaComprobanteLotes::ProgramaElegido() const { return CboPrg->currentIndex() >= 0 ? DatoSeleccionado(CboPrg) : 0; }

// ---- the supply

bool VentanaComprobanteLotes::LeerSuministro(int selId, bool correccion) {
    Saldos saldos;
    std::optional<QString> costo;
    IndicadoresLinea ind;
    // The quantity this supply already takes in other grid lines; for example, a balance of 50
    // with 20 elsewhere shows 30 and is judged on 30.
    const int otras = lotes_.OtrasLineas(selId);
    // Cost, balances and indicators come from one data job; if it fails, the editor is left
    // untouched and false is returned.
    if (!Datos().Ejecutar([&](Conexion& db) {
            if (LeeCosto(correccion)) costo = ObtenerCostoSuministro(db, selId);
            saldos = LeerSaldos(db, selId);
            if (saldos.disponible)
                ind = CalcularIndicadoresLinea(db, selId, FuenteElegida(), ProgramaElegido(), costo ? *costo : TxtCos->text(),
                                               saldos.saldo - otras, true);
        }))
        return false;
    // The cost is written before the availability check, so a refused supply still shows it.
    if (costo) {
        TxtCos->setText(*costo);
        TxtUni->setText(*costo);
    }
    if (!saldos.disponible) {
        MostrarMensajeAdvertencia(MensajeNoDisponible());
        return false;
    }
    // The supply id is kept only once the supply is accepted; CboLot_Click uses it for its
    // queries.
    idSuministro_ = selId;
    TxtSal->setText(QString::number(saldos.saldo - otras));
    ColorearSuministro(ColorBlanco);
    Indicar(TxtCod, ind.codigo, "Codigo");
    Indicar(TxtCos, ind.costo, "CostoVal");
    Indicar(TxtSal, ind.saldo, "Saldo");
    lotes_.Cargar(selId, std::move(saldos.lotes));
    return true;
}

bool VentanaComprobanteLotes::AbrirLotes(const QString& mensaje) {
    if (lotes_.Vacio()) {
        // A supply with no lots shows a lot balance of 0 before the warning and the rejection.
        TxtCan->setText(QStringLiteral("0"));
        MostrarMensajeAdvertencia(mensaje);
        RechazarSuministro();
        return false;
    }
    // Through the connection made in CrearEditorLotes, choosing the first lot runs CboLot_Click
    // when the index changes.
    CboLot->setCurrentIndex(0);
    AbrirLineaNueva(TxtCnt);
    AvisarLoteNegativo(TxtCan);
    return true;
}

void VentanaComprobanteLotes::RechazarSuministro() {
    CancelarSuministro();
    FijarColorFondo(CmdSuministro, ColorAmarillo);
    CmdSuministro->setFocus();
}

void VentanaComprobanteLotes::CboLot_Click(int indice) {
    const QDate fecha = DtpFch->Fecha();
    const LoteLinea* l = lotes_.Elegir(indice, fecha);
    // An index that `lotes_` cannot resolve leaves the unit cost and total as they are.
    if (!l) return;
    TxtUni->setText(FormatoDecimal(Val(l->costo)));
    TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCnt->text()));
    // If a preference is off or the job does not run, the indicator gets -1 and the expiry check
    // gets a consumption of 0.
    ColorVB costo = -1;
    int consumo = 0;
    Datos().Ejecutar([&](Conexion& db) {
        if (PreferenciaCosto == 1) costo = IndicarCostoReferencial(db, idSuministro_, TxtUni->text(), QStringLiteral("Unitario"));
        // The expiring share uses this supply's own average consumption, read now.
        if (PreferenciaVencimiento == 1) consumo = CalcularConsumoPromedio(db, idSuministro_);
    });
    Indicar(TxtUni, costo, "CostoUni");
    lotes_.IndicarVencimientos(fecha, consumo);
}

void VentanaComprobanteLotes::LimpiarSuministro() {
    // Only the four indicator boxes are also disabled and lose their tooltips, because Indicar
    // marks exactly these.
    for (QLineEdit* t : {TxtCod, TxtSel, TxtCos, TxtSal, TxtCnt, TxtUni, TxtTtl}) t->clear();
    lotes_.Vaciar();
    for (QLineEdit* t : {TxtCod, TxtCos, TxtSal, TxtUni}) {
        t->setEnabled(false);
        t->setToolTip(QString());
    }
}

// ---- the line

QStringList VentanaComprobanteLotes::LineaEditada() const {
    // The fields follow ConfigurarGrilla's column order 0 to 10, ending with the lot id, the value
    // from `lotes_.Agota` and the lot's combo index.
    return {QString::number(idSuministro_),
            TxtCod->text(),
            TxtSel->text(),
            CboLot->currentText(),
            TxtVto->text(),
            TxtCnt->text(),
            TextoCosto(TxtUni->text()),
            TextoCosto(TxtTtl->text()),
            QString::number(lotes_.LoteElegido()),
            lotes_.Agota(TxtCnt),
            QString::number(CboLot->currentIndex())};
}

void VentanaComprobanteLotes::CargarCorreccion(int fila) {
    TxtCod->setText(Vfx->TextMatrix(fila, 1));
    TxtSel->setText(Vfx->TextMatrix(fila, 2));
    // The quantity is taken from the grid before the supply is read again.
    const QString cantidad = Vfx->TextMatrix(fila, 5);
    // If the supply can no longer be read, the code and name stay filled in and nothing else is
    // restored.
    if (!LeerSuministro(static_cast<int>(Val(Vfx->TextMatrix(fila, 0))), true)) return;
    // The quantity is set before the lot is chosen, so any repricing that choice triggers uses it.
    TxtCnt->setText(cantidad);
    // The lot is found again by its id (the list may have changed since the line was
    // added); the line's own quantity is available again, the other lines' is not.
    lotes_.ElegirPorId(static_cast<int>(Val(Vfx->TextMatrix(fila, 8))));
    // The total is recomputed explicitly after the lot is chosen again.
    TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCnt->text()));
}

} // namespace pluva
