#include "storage/FrmAlmNeg.h"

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
#include "domain/fechas_reglas.h"
#include "domain/indicadores.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "storage/controles_almacen_interno.h"
#include "storage/impresion_comprobantes.h"
#include "ui/filas.h"
#include "ui/modales.h"

namespace pluva {

using namespace almacen;

FrmAlmNeg::FrmAlmNeg(const QString& clave, QWidget* padre) : VentanaComprobante(clave, "FrmAlmNeg", padre) {
    setWindowTitle(ModoBotiquin() ? QStringLiteral("Distribución > Descargos > Ajustes Negativos")
                                  : QStringLiteral("Almacenamiento > Ajustes Negativos"));
    TxtNro = CajaMostrada(this, "TxtNro", Qt::AlignHCenter);
    CboFin = CrearCombo(this, "CboFin");
    CboPrg = CrearCombo(this, "CboPrg");
    DtpFch = new SelectorFecha(this);
    DtpFch->setObjectName(QStringLiteral("DtpFch"));
    CboAju = CrearCombo(this, "CboAju");
    CmdReceptor = CrearBoton(this, "CmdReceptor", QStringLiteral("..."));
    TxtRec = CajaMostrada(this, "TxtRec");
    CmdRepresentante = CrearBoton(this, "CmdRepresentante", QStringLiteral("..."));
    TxtRep = CajaMostrada(this, "TxtRep");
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
    VfxNeg = CrearGrilla(this, "VfxNeg");
    TxtObs = CrearTexto(this, "TxtObs", 95);

    auto* raiz = new QVBoxLayout(this);
    auto fila = [&](std::initializer_list<QWidget*> controles) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : controles) h->addWidget(w, qobject_cast<QLabel*>(w) ? 0 : 1);
        raiz->addLayout(h);
        return h;
    };
    fila({Etiqueta(this, "Nº:"), TxtNro, Etiqueta(this, "Fecha:"), DtpFch});
    fila({Etiqueta(this, "F. / Reposición:"), CboFin, Etiqueta(this, "Programa:"), CboPrg});
    fila({Etiqueta(this, "Tipo de Ajuste:"), CboAju});
    fila({Etiqueta(this, "Receptor:"), CmdReceptor, TxtRec})->setStretch(1, 0);
    fila({Etiqueta(this, "Representante:"), CmdRepresentante, TxtRep})->setStretch(1, 0);
    auto* suministro = fila({Etiqueta(this, "Suministro:"), CmdSuministro, TxtCod, TxtSel, Etiqueta(this, "C./Val.:"), TxtCos,
                             Etiqueta(this, "Saldo:"), TxtSal});
    suministro->setStretch(1, 0);
    suministro->setStretch(3, 4);
    fila({Etiqueta(this, "Nº de Lote:"), CboLot, Etiqueta(this, "Vencimiento:"), TxtVto, Etiqueta(this, "Saldo Lote:"), TxtCan});
    fila({Etiqueta(this, "Cantidad:"), TxtCnt, Etiqueta(this, "C./Unitario:"), TxtUni, Etiqueta(this, "C./Total:"), TxtTtl,
          CmdAgregar});
    raiz->addWidget(VfxNeg, 1);
    fila({Etiqueta(this, "Observación:"), TxtObs, Etiqueta(this, "Total (Bs.):"), TxtTot})->setStretch(1, 4);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdAceptar, CmdNuevo, CmdCancelar}) botones->addWidget(b);
    raiz->addLayout(botones);

    InstalarFiltro(TxtCnt, FiltrarNumeros);
    InstalarFiltro(TxtObs, FiltrarTexto, true);
    InstalarFuentePrograma(CboFin, CboPrg, CboAju);
    InstalarFechaHoy(DtpFch);
    InstalarFoco(DtpFch, CboAju);
    InstalarFoco(CboAju, CmdReceptor);
    InstalarFoco(CmdReceptor);
    InstalarFoco(CmdRepresentante);
    InstalarFoco(TxtObs, CmdAceptar);
    InstalarAyuda(CmdReceptor, QStringLiteral("Seleccionar el receptor."));
    InstalarAyuda(CmdRepresentante, QStringLiteral("Seleccionar el representante."));
    MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS"));

    FijarCampos({TxtNro, TxtRec, TxtRep, TxtTot, CboFin, CboPrg, CboAju, TxtObs},
                {CboFin, CboPrg, DtpFch, CboAju, TxtObs, CmdReceptor, CmdRepresentante});
    FijarComprobante(VfxNeg, {CboLot, TxtCnt},
                     {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, TxtUni, CboLot, TxtCnt, TxtTtl});
    FijarFocoEdicion(CboFin);

    const QList<QWidget*> orden{CmdNuevo, CboFin, CboPrg, DtpFch, CboAju, CmdReceptor, CmdRepresentante, CmdSuministro,
                                CboLot, TxtCnt, CmdAgregar, VfxNeg, TxtObs, CmdAceptar, CmdCancelar};
    for (int i = 0; i + 1 < orden.size(); ++i) setTabOrder(orden[i], orden[i + 1]);

    connect(CmdReceptor, &QPushButton::clicked, this, &FrmAlmNeg::CmdReceptor_Click);
    connect(CmdRepresentante, &QPushButton::clicked, this, &FrmAlmNeg::CmdRepresentante_Click);
    connect(CboLot, &QComboBox::currentIndexChanged, this, &FrmAlmNeg::CboLot_Click);
    connect(TxtCnt, &QLineEdit::textChanged, this,
            [this] { TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCnt->text())); });
    Iniciar();
}

void FrmAlmNeg::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxNeg, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                         QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto"), QStringLiteral("Cantidad"),
                                         QStringLiteral("C./Unitario"), QStringLiteral("C./Total"), QStringLiteral("LotId"),
                                         QStringLiteral("LotAct"), QStringLiteral("Lote Index")});
    ConfigurarAnchosGrilla(*VfxNeg, {0, 900, 7650, 2000, 1300, 1000, 1300, 1200, 0, 0, 0});
}

int FrmAlmNeg::FuenteElegida() const { return DatoSeleccionado(CboFin); }
int FrmAlmNeg::ProgramaElegido() const { return CboPrg->currentIndex() >= 0 ? DatoSeleccionado(CboPrg) : 0; }

// ---- starting a voucher

void FrmAlmNeg::CmdNuevo_Click() {
    if (ModoBotiquin()) {
        // The kit first: the chooser leaves it in BotiquinSeleccionado (0: none chosen).
        BotiquinSeleccionado = 0;
        MostrarVentanaModal(QStringLiteral("OtrSelBqs"), this);
        if (BotiquinSeleccionado == 0) return;
        bqsId_ = BotiquinSeleccionado;
        setWindowTitle(QStringLiteral("Distribución > Descargos > Ajustes Negativos (") + NombreBotiquinSeleccionado +
                       QStringLiteral(")"));
    }
    NuevoComprobante();
}

void FrmAlmNeg::Preparar(Conexion& db) {
    idNegativo_ = GenerarIdNegativo(db);
    CargarCombo(CboFin, OpcionesFuentes(db));
    CargarCombo(CboPrg, OpcionesProgramas(db));
    CargarCombo(CboAju, OpcionesTiposAjusteNegativo(db));
}

void FrmAlmNeg::Preparado() {
    DtpFch->FijarFecha(Hoy());
    TxtNro->setText(QString::number(idNegativo_));
    idReceptor_ = 0;
    idRepresentante_ = 0;
    obsId_ = 0;
}

void FrmAlmNeg::EstadoFijado(EstadoRegistro estado) {
    VentanaComprobante::EstadoFijado(estado);
    if (estado != EstadoRegistro::Edicion) HabilitarControles({TxtRec, TxtRep}, false);
}

// ---- parties and supply

void FrmAlmNeg::CmdReceptor_Click() {
    // The receiver row 0 stands for "no receiver": it is put right before the picker opens.
    Datos().Ejecutar([](Conexion& db) { RestablecerSinReceptor(db); });
    MostrarVentanaModal(QStringLiteral("OtrLisRec"), this);
}

void FrmAlmNeg::CmdRepresentante_Click() { MostrarVentanaModal(QStringLiteral("OtrLisRep"), this); }

void FrmAlmNeg::CargarReceptor(const ParteElegida& r) {
    idReceptor_ = r.id;
    MostrarParte(TxtRec, r);
    CmdRepresentante->setFocus();
}

void FrmAlmNeg::CargarRepresentante(const ParteElegida& r) {
    idRepresentante_ = r.id;
    MostrarParte(TxtRep, r);
    if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
}

int FrmAlmNeg::CantidadOtrasLineas(int selId, int lotId) const {
    int suma = 0;
    for (int f = 1; f < VfxNeg->Rows(); ++f) {
        if (Situacion() == SituacionLinea::Correccion && f == FilaCorregida()) continue;
        if (static_cast<int>(Val(VfxNeg->TextMatrix(f, 0))) != selId) continue;
        if (lotId > 0 && static_cast<int>(Val(VfxNeg->TextMatrix(f, 8))) != lotId) continue;
        suma += static_cast<int>(Val(VfxNeg->TextMatrix(f, 5)));
    }
    return suma;
}

bool FrmAlmNeg::LeerSuministro(int selId, bool conNivel) {
    bool tiene = true;
    SaldosLinea saldos;
    QString costo;
    IndicadoresLinea ind;
    const int otras = CantidadOtrasLineas(selId, 0);
    if (!Datos().Ejecutar([&](Conexion& db) {
            if (ModoBotiquin()) tiene = BotiquinTieneSuministro(db, bqsId_, selId);
            if (!tiene) return;
            saldos = CargarSaldosLinea(db, selId, ModoBotiquin() ? bqsId_ : 0);
            costo = ObtenerCostoSuministro(db, selId);
            ind = CalcularIndicadoresLinea(db, selId, FuenteElegida(), ProgramaElegido(), costo, saldos.saldo - otras,
                                           conNivel);
        }))
        return false;
    if (!tiene) {
        MostrarMensajeAdvertencia(QStringLiteral("El suministro seleccionado no tienes saldos en este botiquín."));
        return false;
    }
    idSuministro_ = selId;
    TxtCos->setText(costo);
    TxtUni->setText(costo);
    TxtSal->setText(QString::number(saldos.saldo - otras));
    Indicar(TxtCod, ind.codigo, "Codigo");
    Indicar(TxtCos, ind.costo, "CostoVal");
    Indicar(TxtSal, ind.saldo, "Saldo");
    lotes_ = saldos.lotes;
    {
        const QSignalBlocker bloqueo(CboLot);
        CboLot->clear();
        CboVto->clear();
        for (const LoteLinea& l : lotes_) {
            AgregarItemCombo(CboLot, l.numero, l.lotId);
            CboVto->addItem(FechaATexto(l.vencimiento));
        }
        CboLot->setCurrentIndex(-1);
    }
    return true;
}

void FrmAlmNeg::CargarSuministro(const SuministroElegido& s) {
    if (Estado() != EstadoRegistro::Edicion || Situacion() == SituacionLinea::Correccion) return;
    LimpiarSuministro();
    TxtCod->setText(s.codigo);
    TxtSel->setText(s.descripcion);
    ColorearSuministro(ColorBlanco);
    if (!LeerSuministro(s.id, true)) {
        LimpiarSuministro();
        ColorearSuministro(ColorSombraBoton);
        return;
    }
    if (lotes_.empty()) {
        TxtCan->setText(QStringLiteral("0"));
        MostrarMensajeAdvertencia(QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."));
        CancelarSuministro();
        FijarColorFondo(CmdSuministro, ColorAmarillo);
        CmdSuministro->setFocus();
        return;
    }
    CboLot->setCurrentIndex(0);
    AbrirLineaNueva(TxtCnt);
    AvisarLoteNegativo(TxtCan);
}

void FrmAlmNeg::CboLot_Click(int indice) {
    if (indice < 0 || indice >= static_cast<int>(lotes_.size())) return;
    const LoteLinea& l = lotes_[static_cast<size_t>(indice)];
    CboVto->setCurrentIndex(indice);
    TxtVto->setText(FechaATexto(l.vencimiento));
    TxtCan->setText(QString::number(l.saldo - CantidadOtrasLineas(idSuministro_, l.lotId)));
    TxtUni->setText(FormatoDecimal(Val(l.costo)));
    TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCnt->text()));
    const QDate fecha = DtpFch->Fecha();
    // An expired lot is told by its date, whatever the colours the user sees.
    vencido_ = l.vencimiento < fecha;
    ColorVB costo = -1;
    int consumo = 0;
    Datos().Ejecutar([&](Conexion& db) {
        if (PreferenciaCosto == 1) costo = IndicarCostoReferencial(db, idSuministro_, TxtUni->text(), QStringLiteral("Unitario"));
        // The expiring share uses this supply's own average consumption, read now.
        if (PreferenciaVencimiento == 1) consumo = CalcularConsumoPromedio(db, idSuministro_);
    });
    Indicar(TxtUni, costo, "CostoUni");
    if (PreferenciaVencimiento != 1) {
        colorLinea_ = ColorBlanco;
        return;
    }
    colorLinea_ = IndicarVencimiento(TxtVto, fecha).toLongLong();
    MostrarAyudaIndicador(TxtVto, QStringLiteral("Vencimiento"));
    ValoresIndicador.ConsumoPromedio = QString::number(consumo);
    IndicarVencimientoLote(TxtCan, TxtVto->text(), fecha);
    MostrarAyudaIndicador(TxtCan, QStringLiteral("VencimientoLote"));
}

void FrmAlmNeg::LimpiarSuministro() {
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

bool FrmAlmNeg::ValidarLineaComprobante() {
    if (ValidarComboVacio(CboLot, QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."))) return false;
    if (ValidarCero(TxtCnt, QStringLiteral("Registrar la cantidad."))) return false;
    if (vencido_ && !MostrarMensajePregunta(QStringLiteral("Esta seguro que desea registrar suministros vencidos."),
                                            QStringLiteral("Exc"))) {
        CboLot->setFocus();
        return false;
    }
    if (ValidarMaximo(TxtCnt, TxtSal, QStringLiteral("No hay saldo suficiente para esta cantidad."))) return false;
    if (ValidarMaximo(TxtCnt, TxtCan,
                      QStringLiteral("El lote (") + CboLot->currentText() +
                          QStringLiteral(") no tiene saldo suficiente para esta cantidad."))) {
        if (TxtCan->text() == QStringLiteral("0")) {
            FijarColorFondo(CboLot, ColorAmarillo);
            CboLot->setFocus();
        }
        return false;
    }
    // Only a new line is tested against the lines of the grid.
    return Situacion() == SituacionLinea::Correccion || !ValidarLoteRepetidoCombo(*VfxNeg, CboLot, 8, idSuministro_, 0);
}

QStringList FrmAlmNeg::LineaEditada() const {
    const bool agota = Val(TxtCan->text()) == Val(TxtCnt->text());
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

void FrmAlmNeg::CargarCorreccion(int fila) {
    TxtCod->setText(VfxNeg->TextMatrix(fila, 1));
    TxtSel->setText(VfxNeg->TextMatrix(fila, 2));
    const QString cantidad = VfxNeg->TextMatrix(fila, 5);
    if (!LeerSuministro(static_cast<int>(Val(VfxNeg->TextMatrix(fila, 0))), true)) return;
    TxtCnt->setText(cantidad);
    // The lot is found again by its id (the list may have changed since the line was added);
    // the line's own quantity is available again, the other lines' is not.
    SeleccionarComboDato(CboLot, static_cast<int>(Val(VfxNeg->TextMatrix(fila, 8))));
    TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCnt->text()));
}

// ---- the save

bool FrmAlmNeg::Validar() {
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarPrograma(CboPrg, CboFin)) return false;
    if (FechaDocumentoRechazada(this, DtpFch, CmdAceptar)) return false;
    if (ValidarComboVacio(CboAju, QStringLiteral("Seleccione el tipo de ajuste negativo."))) return false;
    if (ParteVacia(TxtRec, CmdReceptor, QStringLiteral("Seleccione un receptor de la lista de receptores."))) return false;
    if (ParteVacia(TxtRep, CmdRepresentante, QStringLiteral("Seleccione un representante de la lista de representantes.")))
        return false;
    if (ValidarLineasPendientes()) return false;
    if (ValidarObservacion(TxtObs)) return false;
    bool rechazado = false;
    std::vector<CantidadLoteComprobante> pedidos;
    for (const QStringList& f : FilasGrilla(*VfxNeg, {0, 8, 5}))
        pedidos.push_back({static_cast<int>(Val(f.at(0))), static_cast<int>(Val(f.at(1))), Val(f.at(2))});
    if (!Datos().Ejecutar([&](Conexion& db) {
            rechazado = IdComprobanteOcupado(db, QStringLiteral("TblNegativos As a"), QStringLiteral("a.NegId"), idNegativo_) ||
                        SaldosLotesInsuficientes(db, pedidos);
        }) ||
        rechazado)
        return false;
    if (ConfirmarUnaLinea(QStringLiteral("¿Esta seguro que desea guardar el ajuste negativo con un solo suministro?")))
        return false;
    if (Clave() != QStringLiteral("AlmNeg") && Clave() != QStringLiteral("DisDesNeg")) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return false;
    }
    return true;
}

QString FrmAlmNeg::TextoDocumento() const {
    return ModoBotiquin() ? QStringLiteral("ajuste negativo de distribución interna Nº ") : QStringLiteral("ajuste negativo Nº ");
}

std::vector<VentanaComprobante::Pregunta> FrmAlmNeg::PreguntasGuardar() const {
    return {{QStringLiteral("¿Desea guardar los registros del ") + TextoDocumento() + TxtNro->text() + QStringLiteral(" para ") +
                 CboFin->currentText() + QStringLiteral(" ") + CboPrg->currentText() + QStringLiteral(" por ") +
                 CboAju->currentText() + QStringLiteral("?"),
             QStringLiteral("Que")}};
}

bool FrmAlmNeg::GuardarComprobante(Conexion& db) {
    Negativo n;
    n.id = idNegativo_;
    n.bqsId = ModoBotiquin() ? bqsId_ : 0;
    n.mvsId = DatoSeleccionado(CboAju);
    n.recId = idReceptor_;
    n.repId = idRepresentante_;
    n.finId = FuenteElegida();
    n.prgId = ProgramaElegido();
    n.fecha = DtpFch->Fecha();
    n.observacion = TxtObs->text();
    for (const QStringList& f : FilasGrilla(*VfxNeg))
        n.lineas.push_back({static_cast<int>(Val(f.value(0))), static_cast<int>(Val(f.value(8))),
                            static_cast<int>(Val(f.value(5))), f.value(6)});
    const ResultadoGuardado r = GuardarNegativo(db, n);
    obsId_ = r.obsId;
    return r.guardado;
}

QString FrmAlmNeg::MensajeGuardado() const {
    return QStringLiteral("Los registros del ") + TextoDocumento().replace(QStringLiteral("Nº "), QStringLiteral("Nº Doc: ")) +
           TxtNro->text() + QStringLiteral(" se guardaron correctamente.");
}

void FrmAlmNeg::ImprimirComprobante() {
    ImpresionComprobante d;
    d.tipo = TipoComprobante::Negativo;
    d.id = idNegativo_;
    d.documento = TxtNro->text();
    d.fuente = CboFin->currentText();
    d.programa = CboPrg->currentText();
    d.tipoAjuste = CboAju->currentText();
    d.parte = TxtRec->text();
    d.representante = TxtRep->text();
    d.fecha = DtpFch->Valor();
    d.obsId = obsId_;
    ::pluva::ImprimirComprobante(d);
}

} // namespace pluva
