/*
 * Builds the negative-adjustment voucher on the shared lot-voucher base. The constructor lays out
 * the header and the lot line editor, Preparar reads a proposed number and the combo options, and
 * Preparado resets the header for a new voucher. In kit mode (key "DisDesNeg") "&Nuevo" first asks
 * for a kit, and its id bqsId_ then narrows the supply picker, the balances read for each line and
 * the save. Each line is checked against lot balances before it enters the grid. Validar checks
 * the header and rechecks the requested lot quantities in the database before GuardarComprobante
 * writes the grid rows, and the print uses the number actually stored.
 */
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
#include "ui/controles.h"
#include "storage/impresion_comprobantes.h"
#include "ui/botiquines.h"
#include "ui/filas.h"
#include "ui/modales.h"

namespace pluva {

using namespace almacen;

FrmAlmNeg::FrmAlmNeg(const QString& clave, QWidget* padre) : VentanaComprobanteLotes(clave, "FrmAlmNeg", padre) {
    // ModoBotiquin compares Clave() with "DisDesNeg"; the key was handed to the base constructor
    // just above, so the caption can already follow the mode here.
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
    // The lot line editor is created before the layout, so that DisponerEditorLotes and
    // OrdenEditorLotes further down have its controls to place and chain.
    CrearEditorLotes("VfxNeg");
    TxtObs = CrearTexto(this, "TxtObs", 95);

    auto* raiz = new QVBoxLayout(this);
    // The helper returns the row's layout, so a caller can adjust it, as the two party rows do
    // below.
    auto fila = [raiz](std::initializer_list<QWidget*> controles) { return AgregarFila(raiz, controles); };
    fila({Etiqueta(this, "Nº:"), TxtNro, Etiqueta(this, "Fecha:"), DtpFch});
    fila({Etiqueta(this, "F. / Reposición:"), CboFin, Etiqueta(this, "Programa:"), CboPrg});
    fila({Etiqueta(this, "Tipo de Ajuste:"), CboAju});
    // Stretch 0 on item 1, the "..." button, keeps it at its natural width while the text box
    // after it takes the rest of the row.
    fila({Etiqueta(this, "Receptor:"), CmdReceptor, TxtRec})->setStretch(1, 0);
    fila({Etiqueta(this, "Representante:"), CmdRepresentante, TxtRep})->setStretch(1, 0);
    DisponerEditorLotes(raiz);

    InstalarFuentePrograma(CboFin, CboPrg, CboAju);
    InstalarFechaHoy(DtpFch);
    InstalarFoco(DtpFch, CboAju);
    InstalarFoco(CboAju, CmdReceptor);
    InstalarFoco(CmdReceptor);
    InstalarFoco(CmdRepresentante);
    InstalarObservacion(TxtObs, CmdAceptar);
    InstalarAyuda(CmdReceptor, QStringLiteral("Seleccionar el receptor."));
    InstalarAyuda(CmdRepresentante, QStringLiteral("Seleccionar el representante."));

    FijarCampos({TxtNro, TxtRec, TxtRep, TxtTot, CboFin, CboPrg, CboAju, TxtObs},
                {CboFin, CboPrg, DtpFch, CboAju, TxtObs, CmdReceptor, CmdRepresentante});
    FijarEditorLotes();
    FijarFocoEdicion(CboFin);
    // Tab runs from "&Nuevo" through the header in reading order and then continues with the
    // editor's own order.
    OrdenTabulacion(QList<QWidget*>{CmdNuevo, CboFin, CboPrg, DtpFch, CboAju, CmdReceptor, CmdRepresentante} + OrdenEditorLotes());

    connect(CmdReceptor, &QPushButton::clicked, this, &FrmAlmNeg::CmdReceptor_Click);
    connect(CmdRepresentante, &QPushButton::clicked, this, &FrmAlmNeg::CmdRepresentante_Click);
    FijarLeyendaLineas(LeyendaVencimiento(QStringLiteral("Rojo: (Vencido)")));
    // Iniciar comes last, once every control, focus rule and connection exists.
    Iniciar();
}

// ---- starting a voucher

void FrmAlmNeg::CmdNuevo_Click() {
    if (ModoBotiquin()) {
        // The kit first (none chosen: no voucher).
        const auto botiquin = ElegirBotiquin(this);
        if (!botiquin) return;
        // The kit is kept in this window because the shared BotiquinSeleccionado may be changed by
        // another kit window; LeerSaldos, ElegirSuministro and GuardarComprobante all read bqsId_.
        bqsId_ = botiquin->id;
        setWindowTitle(QStringLiteral("Distribución > Descargos > Ajustes Negativos (") + botiquin->nombre + QStringLiteral(")"));
    }
    NuevoComprobante();
}

void FrmAlmNeg::ElegirSuministro() {
    // The picker lists what this voucher's kit holds (another kit window may have chosen since).
    if (ModoBotiquin()) BotiquinSeleccionado = bqsId_;
    // The shared selection is set just before the base opens the picker, so the picker lists this
    // voucher's kit.
    VentanaComprobanteLotes::ElegirSuministro();
}

void FrmAlmNeg::Preparar(Conexion& db) {
    // The number is only proposed here; GuardarComprobante replaces it with the one the save
    // returns.
    idNegativo_ = GenerarIdNegativo(db);
    CargarCombo(CboFin, OpcionesFuentes(db));
    CargarCombo(CboPrg, OpcionesProgramas(db));
    CargarCombo(CboAju, OpcionesTiposAjusteNegativo(db));
}

void FrmAlmNeg::Preparado() {
    DtpFch->FijarFecha(Hoy());
    TxtNro->setText(QString::number(idNegativo_));
    // A new voucher starts with no parties and no observation id; Validar then requires both party
    // boxes to be filled again.
    idReceptor_ = 0;
    idRepresentante_ = 0;
    obsId_ = 0;
}

void FrmAlmNeg::EstadoFijado(EstadoRegistro estado) {
    // The base sets the state first; only after that are the two read-only party boxes disabled
    // outside editing, so the base does not enable them again.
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

// Focus moves on to the representative, so the header is filled in order.
void FrmAlmNeg::CargarReceptor(const ParteElegida& r) {
    idReceptor_ = r.id;
    MostrarParte(TxtRec, r);
    CmdRepresentante->setFocus();
}

void FrmAlmNeg::CargarRepresentante(const ParteElegida& r) {
    idRepresentante_ = r.id;
    MostrarParte(TxtRep, r);
    // The supply button takes focus only while it is enabled, that is, while the line editor
    // accepts a new supply.
    if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
}

VentanaComprobanteLotes::Saldos FrmAlmNeg::LeerSaldos(Conexion& db, int selId) {
    Saldos s;
    // In kit mode a supply the kit does not hold returns disponible false without reading
    // balances; MensajeNoDisponible gives the text for that case.
    if (ModoBotiquin() && !BotiquinTieneSuministro(db, bqsId_, selId)) {
        s.disponible = false;
        return s;
    }
    // The balances of the kit in kit mode; outside it kit 0 is passed.
    SaldosLinea l = CargarSaldosLinea(db, selId, ModoBotiquin() ? bqsId_ : 0);
    s.saldo = l.saldo;
    s.lotes = std::move(l.lotes);
    return s;
}

QString FrmAlmNeg::MensajeNoDisponible() const {
    return QStringLiteral("El suministro seleccionado no tienes saldos en este botiquín.");
}

void FrmAlmNeg::CargarSuministro(const SuministroElegido& s) {
    // A pick is ignored unless a voucher is being edited, and also while a grid line is being
    // corrected, so the line under correction keeps its supply.
    if (Estado() != EstadoRegistro::Edicion || Situacion() == SituacionLinea::Correccion) return;
    LimpiarSuministro();
    TxtCod->setText(s.codigo);
    TxtSel->setText(s.descripcion);
    ColorearSuministro(ColorBlanco);
    // If the supply cannot be read, its fields are emptied again and greyed with the button shadow
    // colour instead of white.
    if (!LeerSuministro(s.id, false)) {
        LimpiarSuministro();
        ColorearSuministro(ColorSombraBoton);
        return;
    }
    AbrirLotes(QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."));
}

// ---- the line

bool FrmAlmNeg::ValidarLineaComprobante() {
    // The checks run in order: a lot exists, a quantity is given, expired stock is confirmed, the
    // total balance covers it, the lot balance covers it, and the line is not a repeat. For
    // example, with TxtSal at 10 a quantity of 12 stops at the total-balance check before the lot
    // is looked at.
    if (ValidarComboVacio(CboLot, QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."))) return false;
    if (ValidarCero(TxtCnt, QStringLiteral("Registrar la cantidad."))) return false;
    // An expired lot needs an explicit yes; a no returns the focus to the lot combo and rejects
    // the line.
    if (lotes_.Vencido() &&
        !MostrarMensajePregunta(QStringLiteral("Esta seguro que desea registrar suministros vencidos."), QStringLiteral("Exc"))) {
        CboLot->setFocus();
        return false;
    }
    if (ValidarMaximo(TxtCnt, TxtSal, QStringLiteral("No hay saldo suficiente para esta cantidad."))) return false;
    if (lotes_.Insuficiente(TxtCnt, QStringLiteral("El lote (") + CboLot->currentText() +
                                        QStringLiteral(") no tiene saldo suficiente para esta cantidad.")))
        return false;
    // Only a new line is tested against the lines of the grid.
    return Situacion() == SituacionLinea::Correccion || !lotes_.Repetido();
}

// ---- the save

bool FrmAlmNeg::Validar() {
    // Each helper returns true when it rejects its field, so the first failing check ends Validar
    // with false.
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarPrograma(CboPrg, CboFin)) return false;
    if (FechaDocumentoRechazada(this, DtpFch, CmdAceptar)) return false;
    if (ValidarComboVacio(CboAju, QStringLiteral("Seleccione el tipo de ajuste negativo."))) return false;
    if (ParteVacia(TxtRec, CmdReceptor, QStringLiteral("Seleccione un receptor de la lista de receptores."))) return false;
    if (ParteVacia(TxtRep, CmdRepresentante, QStringLiteral("Seleccione un representante de la lista de representantes.")))
        return false;
    if (ValidarLineasPendientes()) return false;
    if (ValidarObservacion(TxtObs)) return false;
    // The quantities of all grid lines are checked against the stored lot balances again at save
    // time, because balances can change after a line was entered; a false from Ejecutar stops the
    // save.
    const std::vector<CantidadLote> pedidos = lotes_.Pedidos();
    if (!Datos().Ejecutar([&](Conexion& db) { LanzarSiRechazo(VerificarSaldosLotes(db, pedidos)); })) return false;
    if (ConfirmarUnaLinea(QStringLiteral("¿Esta seguro que desea guardar el ajuste negativo con un solo suministro?")))
        return false;
    // Only the store key and the kit key may save; any other key shows the error and stops here.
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
    // One confirmation names the document, number, source, programme and adjustment type, e.g.
    // "¿Desea guardar los registros del ajuste negativo Nº 25 para …?".
    return {{QStringLiteral("¿Desea guardar los registros del ") + TextoDocumento() + TxtNro->text() + QStringLiteral(" para ") +
                 CboFin->currentText() + QStringLiteral(" ") + CboPrg->currentText() + QStringLiteral(" por ") +
                 CboAju->currentText() + QStringLiteral("?"),
             QStringLiteral("Que")}};
}

bool FrmAlmNeg::GuardarComprobante(Conexion& db) {
    Negativo n;
    n.id = idNegativo_;
    // Kit 0 outside kit mode, as in LeerSaldos.
    n.bqsId = ModoBotiquin() ? bqsId_ : 0;
    n.mvsId = DatoSeleccionado(CboAju);
    n.recId = idReceptor_;
    n.repId = idRepresentante_;
    n.finId = FuenteElegida();
    n.prgId = ProgramaElegido();
    n.fecha = DtpFch->Fecha();
    n.observacion = TxtObs->text();
    // Each grid row becomes a line from its cells 0, 8 and 5 read as numbers and cell 6 as text.
    for (const QStringList& f : FilasGrilla(*Vfx))
        n.lineas.push_back({static_cast<int>(Val(f.value(0))), static_cast<int>(Val(f.value(8))),
                            static_cast<int>(Val(f.value(5))), f.value(6)});
    const ResultadoGuardado r = GuardarNegativo(db, n);
    // obsId_ is taken whatever the outcome; the print passes it on with the voucher.
    obsId_ = r.obsId;
    if (r.guardado) {
        // The number saved under (another copy may have taken the one proposed meanwhile).
        idNegativo_ = r.id;
        TxtNro->setText(QString::number(idNegativo_));
    }
    return r.guardado;
}

QString FrmAlmNeg::MensajeGuardado() const {
    // The "Nº " of the document text becomes "Nº Doc: ", e.g. "Los registros del ajuste negativo
    // Nº Doc: 25 se guardaron correctamente."
    return QStringLiteral("Los registros del ") + TextoDocumento().replace(QStringLiteral("Nº "), QStringLiteral("Nº Doc: ")) +
           TxtNro->text() + QStringLiteral(" se guardaron correctamente.");
}

void FrmAlmNeg::ImprimirComprobante() {
    // The print request carries the stored number idNegativo_ and the header as it is shown on
    // screen.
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
    // The print view; a kit's negative adjustment shows under the store's key too.
    AbrirVistaDirecta(vista_, ClaveReporteComprobante(d.tipo), this, d);
}

} // namespace pluva
