/*
 * Shared window for handing supplies to a medicine kit lot by lot. It lays out the header (number,
 * optional document number, funding source, programme, date, kit and representative), a line
 * editor for supply, lot and quantity, and the grid. Derived forms provide balances, messages,
 * numbering and saving through virtual hooks such as LeerSaldos and GenerarNumero. A chosen supply
 * flows through LeerSuministro, which reads balances and fills the lot combo, and then
 * CboLot_Click, which shows the lot's balance, cost and expiry indicators. ValidarLineaComprobante
 * and LineaEditada then check the line and turn it into a grid row. Quantities already in the grid
 * are subtracted from the balances shown, so stock taken by other lines is not offered again.
 */
#include "dispensing/FrmDisLotes.h"

#include <QComboBox>
#include <QHBoxLayout>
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
#include "domain/combos_dominio.h"
#include "domain/costos.h"
#include "domain/indicadores.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "ui/cajas.h"
#include "ui/filas.h"
#include "ui/modales.h"

namespace pluva {

// conDocumento adds a numeric-filtered document-number box. The layout, the field lists, the edit
// focus and the tab order all branch on whether TxtDoc exists.
VentanaLotesBotiquin::VentanaLotesBotiquin(const QString& clave, const char* nombre, QWidget* padre, const char* grilla,
                                           bool conDocumento)
    : VentanaComprobante(clave, nombre, padre) {
    TxtNro = CajaMostrada(this, "TxtNro", Qt::AlignHCenter);
    if (conDocumento) {
        TxtDoc = CrearTexto(this, "TxtDoc", 20);
        InstalarFiltro(TxtDoc, FiltrarNumeros);
    }
    CboFin = CrearCombo(this, "CboFin");
    CboPrg = CrearCombo(this, "CboPrg");
    DtpFch = new SelectorFecha(this);
    DtpFch->setObjectName(QStringLiteral("DtpFch"));
    CboBqs = CrearCombo(this, "CboBqs");
    CmdRepresentante = CrearBoton(this, "CmdRepresentante", QStringLiteral("..."));
    TxtRep = CajaMostrada(this, "TxtRep");
    TxtCod = CajaMostrada(this, "TxtCod", Qt::AlignHCenter);
    TxtSel = CajaMostrada(this, "TxtSel");
    TxtCos = CajaMostrada(this, "TxtCos", Qt::AlignRight);
    TxtSal = CajaMostrada(this, "TxtSal", Qt::AlignHCenter);
    CboLot = CrearCombo(this, "CboLot");
    CboVto = CrearCombo(this, "CboVto");
    // CboVto stays hidden and is filled in step with CboLot, holding each lot's expiry at the same
    // index.
    CboVto->setVisible(false);
    TxtVto = CajaMostrada(this, "TxtVto", Qt::AlignHCenter);
    TxtCan = CajaMostrada(this, "TxtCan", Qt::AlignHCenter);
    TxtCnt = CrearTexto(this, "TxtCnt", 7);
    TxtCnt->setAlignment(Qt::AlignCenter);
    TxtUni = CajaMostrada(this, "TxtUni", Qt::AlignRight);
    TxtTtl = CajaMostrada(this, "TxtTtl", Qt::AlignRight);
    Vfx = CrearGrilla(this, grilla);
    TxtObs = CrearTexto(this, "TxtObs", 250);

    auto* raiz = new QVBoxLayout(this);
    // Each row skips null widgets, so an absent TxtDoc is simply left out. Labels get stretch 0
    // and every other control gets stretch 1.
    auto fila = [&](std::initializer_list<QWidget*> controles) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : controles)
            if (w) h->addWidget(w, qobject_cast<QLabel*>(w) ? 0 : 1);
        raiz->addLayout(h);
        return h;
    };
    if (TxtDoc)
        fila({Etiqueta(this, "Nº:"), TxtNro, Etiqueta(this, "Nº Doc.:"), TxtDoc, Etiqueta(this, "Fecha:"), DtpFch});
    else
        fila({Etiqueta(this, "Nº:"), TxtNro, Etiqueta(this, "Fecha:"), DtpFch});
    fila({Etiqueta(this, "F. / Reposición:"), CboFin, Etiqueta(this, "Programa:"), CboPrg});
    fila({Etiqueta(this, "Botiquín:"), CboBqs});
    // Stretch index 1 is the representative button, which is kept at its natural width.
    fila({Etiqueta(this, "Representante:"), CmdRepresentante, TxtRep})->setStretch(1, 0);
    auto* suministro = fila({Etiqueta(this, "Suministro:"), CmdSuministro, TxtCod, TxtSel, Etiqueta(this, "C./Val.:"), TxtCos,
                             Etiqueta(this, "Saldo:"), TxtSal});
    suministro->setStretch(1, 0);
    // Index 1 is the supply button, kept fixed; index 3 is the description box, which gets four
    // times the share of the other fields.
    suministro->setStretch(3, 4);
    fila({Etiqueta(this, "Nº de Lote:"), CboLot, Etiqueta(this, "Vencimiento:"), TxtVto, Etiqueta(this, "Saldo Lote:"), TxtCan});
    fila({Etiqueta(this, "Cantidad:"), TxtCnt, Etiqueta(this, "C./Unitario:"), TxtUni, Etiqueta(this, "C./Total:"), TxtTtl,
          CmdAgregar});
    raiz->addWidget(Vfx, 1);
    fila({Etiqueta(this, "Observación:"), TxtObs, Etiqueta(this, "Total (Bs.):"), TxtTot})->setStretch(1, 4);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdAceptar, CmdNuevo, CmdCancelar}) botones->addWidget(b);
    raiz->addLayout(botones);

    InstalarFiltro(TxtCnt, FiltrarNumeros);
    InstalarFiltro(TxtObs, FiltrarTexto, true);
    InstalarFuentePrograma(CboFin, CboPrg, CboBqs);
    InstalarFechaHoy(DtpFch);
    InstalarFoco(DtpFch, CboBqs);
    InstalarFoco(CboBqs, CmdRepresentante);
    InstalarFoco(CmdRepresentante);
    InstalarFoco(TxtObs, CmdAceptar);
    InstalarAyuda(CmdRepresentante, QStringLiteral("Seleccionar el representante."));
    MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS"));

    std::vector<QWidget*> pintados{TxtNro, TxtRep, TxtTot, CboFin, CboPrg, CboBqs, TxtObs};
    std::vector<QWidget*> habilitados{CboFin, CboPrg, DtpFch, CboBqs, TxtObs, CmdRepresentante};
    // With a document box, TxtDoc goes into pintados after TxtTot and at the front of habilitados.
    if (TxtDoc) {
        pintados.insert(pintados.begin() + 3, TxtDoc);
        habilitados.insert(habilitados.begin(), TxtDoc);
    }
    FijarCampos(pintados, habilitados);
    FijarComprobante(Vfx, {CboLot, TxtCnt}, {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, TxtUni, CboLot, TxtCnt, TxtTtl});
    FijarFocoEdicion(TxtDoc ? static_cast<QWidget*>(TxtDoc) : CboFin);

    QList<QWidget*> orden{CmdNuevo};
    if (TxtDoc) orden << TxtDoc;
    orden << CboFin << CboPrg << DtpFch << CboBqs << CmdRepresentante << CmdSuministro << CboLot << TxtCnt << CmdAgregar << Vfx
          << TxtObs << CmdAceptar << CmdCancelar;
    // Each control's tab successor is the next one in orden, giving one chain from CmdNuevo to
    // CmdCancelar.
    for (int i = 0; i + 1 < orden.size(); ++i) setTabOrder(orden[i], orden[i + 1]);

    // The supply picker opens only when the document allows it now (its own checks).
    disconnect(CmdSuministro, &QPushButton::clicked, this, nullptr);
    connect(CmdSuministro, &QPushButton::clicked, this, &VentanaLotesBotiquin::CmdSuministro_Click);
    connect(CmdRepresentante, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisRep"), this); });
    connect(CboLot, &QComboBox::currentIndexChanged, this, &VentanaLotesBotiquin::CboLot_Click);
    // Typing a quantity recomputes the line total from the current unit cost.
    connect(TxtCnt, &QLineEdit::textChanged, this,
            [this] { TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCnt->text())); });
}

void VentanaLotesBotiquin::ConfigurarGrilla() {
    // Eleven columns whose order LineaEditada must follow. CantidadOtrasLineas, CargarCorreccion
    // and LineasGrilla read the supply id at 0, the quantity at 5, the unit cost at 6 and the lot
    // id at 8.
    ConfigurarEncabezadoGrilla(*Vfx, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                      QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto"), QStringLiteral("Cantidad"),
                                      QStringLiteral("C./Unitario"), QStringLiteral("C./Total"), QStringLiteral("LotId"),
                                      QStringLiteral("LotAct"), QStringLiteral("Lote Index")});
    // Zero widths hide the id columns SelId, LotId, LotAct and Lote Index.
    ConfigurarAnchosGrilla(*Vfx, {0, 900, 7650, 2000, 1000, 1000, 1000, 1200, 0, 0, 0});
}

// Each of these three gives 0 when its combo has nothing selected.
int VentanaLotesBotiquin::FuenteElegida() const { return CboFin->currentIndex() >= 0 ? DatoSeleccionado(CboFin) : 0; }
int VentanaLotesBotiquin::ProgramaElegido() const { return CboPrg->currentIndex() >= 0 ? DatoSeleccionado(CboPrg) : 0; }
int VentanaLotesBotiquin::BotiquinElegido() const { return CboBqs->currentIndex() >= 0 ? DatoSeleccionado(CboBqs) : 0; }

// Draws the proposed number and fills the three header combos through the same connection;
// Preparado then shows that number.
void VentanaLotesBotiquin::Preparar(Conexion& db) {
    idDocumento_ = GenerarNumero(db);
    CargarCombo(CboFin, OpcionesFuentes(db));
    CargarCombo(CboPrg, OpcionesProgramas(db));
    CargarCombo(CboBqs, OpcionesBotiquines(db));
}

// Resets the header to today's date, the proposed number, no representative and no observation id.
void VentanaLotesBotiquin::Preparado() {
    DtpFch->FijarFecha(Hoy());
    TxtNro->setText(QString::number(idDocumento_));
    idRepresentante_ = 0;
    obsId_ = 0;
}

void VentanaLotesBotiquin::Guardado() {
    // The number is drawn by the save: another document may have taken the one proposed.
    TxtNro->setText(QString::number(idDocumento_));
}

DocumentoDistribucionElegido VentanaLotesBotiquin::DocumentoImpreso(const QString& modo, const QString& documento) const {
    DocumentoDistribucionElegido d;
    d.modo = modo;
    d.id = idDocumento_;
    d.documento = documento;
    d.fuente = CboFin->currentText();
    d.programa = CboPrg->currentText();
    d.botiquin = CboBqs->currentText();
    d.representante = TxtRep->text();
    d.fecha = DtpFch->Valor();
    d.obsId = obsId_;
    return d;
}

// Outside editing, the representative box is disabled along with the fields the base class
// handles.
void VentanaLotesBotiquin::EstadoFijado(EstadoRegistro estado) {
    VentanaComprobante::EstadoFijado(estado);
    if (estado != EstadoRegistro::Edicion) HabilitarControles({TxtRep}, false);
}

// ---- representative and supply

void VentanaLotesBotiquin::CargarRepresentante(const ParteElegida& r) {
    idRepresentante_ = r.id;
    MostrarParte(TxtRep, r);
    // Focus moves to the supply button only when that button is enabled.
    if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
}

void VentanaLotesBotiquin::CmdSuministro_Click() {
    if (!PuedeElegirSuministro()) return;
    MostrarVentanaModal(QStringLiteral("OtrLisSel"), this);
}

// Sums the quantity column over the grid's data rows (row 0 is the header) for one supply, and for
// one lot when lotId is above 0; the row under correction is left out. Example: rows for supply 7
// lot 3 qty 10 and supply 7 lot 4 qty 5 give 15 for (7, 0) and 10 for (7, 3). While the lot-3 row
// is being corrected, (7, 3) gives 0.
int VentanaLotesBotiquin::CantidadOtrasLineas(int selId, int lotId) const {
    int suma = 0;
    for (int f = 1; f < Vfx->Rows(); ++f) {
        if (Situacion() == SituacionLinea::Correccion && f == FilaCorregida()) continue;
        if (static_cast<int>(Val(Vfx->TextMatrix(f, 0))) != selId) continue;
        if (lotId > 0 && static_cast<int>(Val(Vfx->TextMatrix(f, 8))) != lotId) continue;
        suma += static_cast<int>(Val(Vfx->TextMatrix(f, 5)));
    }
    return suma;
}

bool VentanaLotesBotiquin::LeerSuministro(int selId) {
    Saldos saldos;
    IndicadoresLinea ind;
    // Other lines are summed before the read, so the indicators judge the balance that is actually
    // left.
    const int otras = CantidadOtrasLineas(selId, 0);
    // A failed database run returns false with no message from this method. Indicators are
    // computed only for an available supply.
    if (!Datos().Ejecutar([&](Conexion& db) {
            saldos = LeerSaldos(db, selId);
            if (saldos.disponible)
                ind = CalcularIndicadoresLinea(db, selId, FuenteElegida(), ProgramaElegido(), TxtCos->text(),
                                               saldos.saldo - otras, true);
        }))
        return false;
    if (!saldos.disponible) {
        MostrarMensajeAdvertencia(MensajeNoDisponible());
        return false;
    }
    idSuministro_ = selId;
    // The shown balance is net of the other lines: a store balance of 100 with 15 already in the
    // grid shows 85.
    TxtSal->setText(QString::number(saldos.saldo - otras));
    ColorearSuministro(ColorBlanco);
    Indicar(TxtCod, ind.codigo, "Codigo");
    Indicar(TxtCos, ind.costo, "CostoVal");
    Indicar(TxtSal, ind.saldo, "Saldo");
    lotes_ = saldos.lotes;
    // Signals are blocked so that filling the lot combo does not run CboLot_Click. The index is
    // left at -1 and the caller picks the lot.
    const QSignalBlocker bloqueo(CboLot);
    CboLot->clear();
    CboVto->clear();
    for (const LoteLinea& l : lotes_) {
        AgregarItemCombo(CboLot, l.numero, l.lotId);
        CboVto->addItem(FechaATexto(l.vencimiento));
    }
    CboLot->setCurrentIndex(-1);
    return true;
}

void VentanaLotesBotiquin::CargarSuministro(const SuministroElegido& s) {
    // A picked supply is ignored outside editing and while a line is being corrected.
    if (Estado() != EstadoRegistro::Edicion || Situacion() == SituacionLinea::Correccion) return;
    LimpiarSuministro();
    TxtCod->setText(s.codigo);
    TxtSel->setText(s.descripcion);
    TxtCos->setText(s.costo);
    TxtUni->setText(s.costo);
    // rechazar cancels the supply, marks the picker button yellow and puts the focus on it.
    auto rechazar = [this] {
        CancelarSuministro();
        FijarColorFondo(CmdSuministro, ColorAmarillo);
        CmdSuministro->setFocus();
    };
    if (!LeerSuministro(s.id)) {
        rechazar();
        return;
    }
    // A supply with no lots is rejected, and the lot balance box is left showing 0.
    if (lotes_.empty()) {
        TxtCan->setText(QStringLiteral("0"));
        MostrarMensajeAdvertencia(MensajeSinLotes());
        rechazar();
        return;
    }
    // Moving from -1 to index 0 with signals live runs CboLot_Click, which fills the lot's
    // balance, cost and expiry before the quantity box opens.
    CboLot->setCurrentIndex(0);
    AbrirLineaNueva(TxtCnt);
    AvisarLoteNegativo(TxtCan);
}

void VentanaLotesBotiquin::CboLot_Click(int indice) {
    // Out-of-range indexes are ignored, such as -1 when no lot is selected.
    if (indice < 0 || indice >= static_cast<int>(lotes_.size())) return;
    const LoteLinea& l = lotes_[static_cast<size_t>(indice)];
    CboVto->setCurrentIndex(indice);
    TxtVto->setText(FechaATexto(l.vencimiento));
    // Lot balance net of other lines on the same lot: a lot of 40 with 10 already taken shows 30.
    TxtCan->setText(QString::number(l.saldo - CantidadOtrasLineas(idSuministro_, l.lotId)));
    // The unit cost becomes the lot's own cost, replacing the cost that came from the supply
    // picker.
    TxtUni->setText(FormatoDecimal(Val(l.costo)));
    TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCnt->text()));
    // Expiry and its indicators are measured against the document date, not the current clock.
    const QDate fecha = DtpFch->Fecha();
    // An expired lot is told by its date, whatever the colours the user sees.
    vencido_ = l.vencimiento < fecha;
    // costo stays -1 when the cost preference is off or the read fails, and that value is what
    // Indicar receives.
    ColorVB costo = -1;
    int consumo = 0;
    Datos().Ejecutar([&](Conexion& db) {
        if (PreferenciaCosto == 1) costo = IndicarCostoReferencial(db, idSuministro_, TxtUni->text(), QStringLiteral("Unitario"));
        // The expiring share uses this supply's own average consumption, read now.
        if (PreferenciaVencimiento == 1) consumo = CalcularConsumoPromedio(db, idSuministro_);
    });
    Indicar(TxtUni, costo, "CostoUni");
    // Without the expiry preference, the line keeps a white colour and no expiry indicators are
    // drawn.
    if (PreferenciaVencimiento != 1) {
        colorLinea_ = ColorBlanco;
        return;
    }
    colorLinea_ = IndicarVencimiento(TxtVto, fecha).toLongLong();
    MostrarAyudaIndicador(TxtVto, QStringLiteral("Vencimiento"));
    // consumo stays 0 if the read failed. It is stored in ValoresIndicador before
    // IndicarVencimientoLote runs.
    ValoresIndicador.ConsumoPromedio = QString::number(consumo);
    IndicarVencimientoLote(TxtCan, TxtVto->text(), fecha);
    MostrarAyudaIndicador(TxtCan, QStringLiteral("VencimientoLote"));
}

// Clears the line editor and the supply state. The indicator boxes are disabled and lose their
// tooltips until the next supply is read.
void VentanaLotesBotiquin::LimpiarSuministro() {
    for (QLineEdit* t : {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, TxtCnt, TxtUni, TxtTtl}) t->clear();
    {
        const QSignalBlocker bloqueo(CboLot);
        CboLot->clear();
        CboVto->clear();
    }
    lotes_.clear();
    vencido_ = false;
    colorLinea_ = ColorBlanco;
    for (QLineEdit* t : {TxtCod, TxtCos, TxtSal, TxtVto, TxtCan, TxtUni}) {
        t->setEnabled(false);
        t->setToolTip(QString());
    }
}

// ---- the line

bool VentanaLotesBotiquin::ValidarLineaComprobante() {
    // An expired lot is refused before any quantity check, but only while a lot is selected.
    if (vencido_ && CboLot->currentIndex() >= 0) {
        MostrarMensajeAdvertencia(MensajeVencido());
        FijarColorFondo(CboLot, ColorAmarillo);
        CboLot->setFocus();
        return false;
    }
    // The Validar helpers return true when they reject.
    RestaurarColorTexto(TxtCan);
    if (ValidarComboVacio(CboLot, MensajeSinLote())) return false;
    if (ValidarCero(TxtCnt, QStringLiteral("Registrar la cantidad."))) return false;
    // The quantity must fit the supply balance net of other lines, and then the chosen lot's net
    // balance.
    if (ValidarMaximo(TxtCnt, TxtSal, QStringLiteral("No hay saldo suficiente para esta cantidad."))) return false;
    if (ValidarMaximo(TxtCnt, TxtCan, MensajeLoteInsuficiente(CboLot->currentText()))) {
        // A lot already used up by other lines cannot take any quantity, so the focus goes to the
        // lot combo instead of the quantity.
        if (TxtCan->text() == QStringLiteral("0")) {
            FijarColorFondo(CboLot, ColorAmarillo);
            CboLot->setFocus();
        }
        return false;
    }
    // One lot of a supply stands once in the grid: a new line, or a corrected one that
    // moved to a lot another line already takes.
    const int lotId = DatoSeleccionado(CboLot);
    for (int f = 1; f < Vfx->Rows(); ++f) {
        if (Situacion() == SituacionLinea::Correccion && f == FilaCorregida()) continue;
        if (static_cast<int>(Val(Vfx->TextMatrix(f, 0))) == idSuministro_ &&
            static_cast<int>(Val(Vfx->TextMatrix(f, 8))) == lotId) {
            MostrarMensajeAdvertencia(QStringLiteral("El Nº de lote (") + CboLot->currentText() +
                                      QStringLiteral(") ya fue registrado."));
            FijarColorFondo(CboLot, ColorAmarillo);
            CboLot->setFocus();
            return false;
        }
    }
    return true;
}

QStringList VentanaLotesBotiquin::LineaEditada() const {
    // LotAct is "1" when the line uses the whole net lot balance shown: 30 shown and 30 entered
    // gives 1, while 25 entered gives 0.
    const bool agota = Val(TxtCan->text()) - Val(TxtCnt->text()) == 0;
    // The values follow ConfigurarGrilla's column order; the last one holds the lot's combo index.
    return {QString::number(idSuministro_),
            TxtCod->text(),
            TxtSel->text(),
            CboLot->currentText(),
            TxtVto->text(),
            TxtCnt->text(),
            TextoCosto(TxtUni->text()),
            TextoCosto(TxtTtl->text()),
            QString::number(DatoSeleccionado(CboLot)),
            agota ? QStringLiteral("1") : QStringLiteral("0"),
            QString::number(CboLot->currentIndex())};
}

// Reloads a grid row into the editor. The supply cost comes from the database, then LeerSuministro
// rebuilds the balances and lots with this row excluded.
void VentanaLotesBotiquin::CargarCorreccion(int fila) {
    TxtCod->setText(Vfx->TextMatrix(fila, 1));
    TxtSel->setText(Vfx->TextMatrix(fila, 2));
    const QString cantidad = Vfx->TextMatrix(fila, 5);
    const int selId = static_cast<int>(Val(Vfx->TextMatrix(fila, 0)));
    QString costo;
    Datos().Ejecutar([&](Conexion& db) { costo = ObtenerCostoSuministro(db, selId); });
    TxtCos->setText(costo);
    TxtUni->setText(costo);
    // If the supply can no longer be read, the editor keeps only the code, the name and the cost.
    if (!LeerSuministro(selId)) return;
    TxtCnt->setText(cantidad);
    // The lot is found again by its id (the list may have changed since the line was
    // added); the line's own quantity is available again, the other lines' is not.
    SeleccionarComboDato(CboLot, static_cast<int>(Val(Vfx->TextMatrix(fila, 8))));
    // Selecting the lot runs CboLot_Click, which recomputes the lot's net balance, cost and expiry
    // indicators before the total is refreshed.
    TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCnt->text()));
}

// Reads every grid row into supply id, lot id, quantity and unit-cost text, taken from columns 0,
// 8, 5 and 6.
std::vector<VentanaLotesBotiquin::Linea> VentanaLotesBotiquin::LineasGrilla() const {
    std::vector<Linea> lineas;
    for (const QStringList& f : FilasGrilla(*Vfx))
        lineas.push_back({static_cast<int>(Val(f.value(0))), static_cast<int>(Val(f.value(8))),
                          static_cast<int>(Val(f.value(5))), f.value(6)});
    return lineas;
}

// Returns true when something is rejected, after showing its message. The checks run in this
// order: header fields, representative, unfinished lines, observation, and then a database check
// of the grid's lot quantities against the lot balances at save time.
bool VentanaLotesBotiquin::ValidarCabeceraYLineas() {
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return true;
    if (ValidarPrograma(CboPrg, CboFin)) return true;
    if (FechaDocumentoRechazada(this, DtpFch, CmdAceptar)) return true;
    if (ValidarComboVacio(CboBqs, QStringLiteral("Seleccione el botiquín."))) return true;
    if (TxtRep->text().isEmpty()) {
        MostrarMensajeAdvertencia(QStringLiteral("Seleccione un representante de la lista de representantes."));
        FijarColorFondo(TxtRep, ColorAmarillo);
        CmdRepresentante->setFocus();
        return true;
    }
    if (ValidarLineasPendientes()) return true;
    if (ValidarObservacion(TxtObs)) return true;
    std::vector<CantidadLoteComprobante> pedidos;
    for (const Linea& l : LineasGrilla()) pedidos.push_back({l.selId, l.lotId, static_cast<double>(l.cantidad)});
    bool rechazado = false;
    // A failed database run also counts as a rejection.
    if (!Datos().Ejecutar([&](Conexion& db) { rechazado = SaldosLotesInsuficientes(db, pedidos); })) return true;
    return rechazado;
}

} // namespace pluva
