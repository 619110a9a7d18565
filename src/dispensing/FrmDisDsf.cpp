/*
 * Runs the fixed-balance internal distribution window on VentanaComprobante. A header of source,
 * programme, date, kit, review date and representative sits above a single supply-line editor,
 * whose confirmed lines accumulate in VfxDis. Preparar loads the proposed number and the three
 * combos from the database, and Preparado resets the dates and the representative. A chosen supply
 * passes through CargarSuministro and then LeerSuministro, which fills its balance, costs and
 * indicator colours. ValidarLineaComprobante caps the quantity at that balance, and LineaEditada
 * gives the grid row. Saving runs Validar, then GuardarComprobante with the grid rows, then
 * Guardado showing the number actually drawn, and ImprimirComprobante opens the report.
 */
#include "dispensing/FrmDisDsf.h"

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
#include "dispensing/distribuciones.h"
#include "domain/combos_dominio.h"
#include "domain/indicadores.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "ui/cajas.h"
#include "ui/filas.h"
#include "ui/modales.h"
#include "ui/vista.h"

namespace pluva {

VentanaVista* FrmDisDsf::Reporte() const { return reporte_; }

FrmDisDsf::FrmDisDsf(const QString& clave, QWidget* padre) : VentanaComprobante(clave, "FrmDisDsf", padre) {
    setWindowTitle(QStringLiteral("Distribución > Distribución Interna (Saldo Fijo)"));
    TxtNro = CajaMostrada(this, "TxtNro", Qt::AlignHCenter);
    CboFin = CrearCombo(this, "CboFin");
    CboPrg = CrearCombo(this, "CboPrg");
    DtpFch = new SelectorFecha(this);
    DtpFch->setObjectName(QStringLiteral("DtpFch"));
    CboBqs = CrearCombo(this, "CboBqs");
    DtpRev = new SelectorFecha(this);
    DtpRev->setObjectName(QStringLiteral("DtpRev"));
    // Review dates are limited to the years 2000 through 2099.
    DtpRev->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    DtpRev->FijarFecha(Hoy());  // not the range's first day while the window is locked
    CmdRepresentante = CrearBoton(this, "CmdRepresentante", QStringLiteral("..."));
    TxtRep = CajaMostrada(this, "TxtRep");
    TxtCod = CajaMostrada(this, "TxtCod", Qt::AlignHCenter);
    TxtSel = CajaMostrada(this, "TxtSel");
    TxtCos = CajaMostrada(this, "TxtCos", Qt::AlignRight);
    TxtSal = CajaMostrada(this, "TxtSal", Qt::AlignHCenter);
    TxtCan = CrearTexto(this, "TxtCan", 7);
    TxtCan->setAlignment(Qt::AlignCenter);
    TxtUni = CajaMostrada(this, "TxtUni", Qt::AlignRight);
    TxtTtl = CajaMostrada(this, "TxtTtl", Qt::AlignRight);
    VfxDis = CrearGrilla(this, "VfxDis");
    TxtObs = CrearTexto(this, "TxtObs", 95);

    auto* raiz = new QVBoxLayout(this);
    auto fila = [raiz](std::initializer_list<QWidget*> controles) { return AgregarFila(raiz, controles); };
    fila({Etiqueta(this, "Nº:"), TxtNro, Etiqueta(this, "Fecha:"), DtpFch});
    fila({Etiqueta(this, "F. / Reposición:"), CboFin, Etiqueta(this, "Programa:"), CboPrg});
    fila({Etiqueta(this, "Botiquín:"), CboBqs, Etiqueta(this, "Fecha Revisión:"), DtpRev});
    // Index 1 is CmdRepresentante, so the button keeps its size while TxtRep takes the rest of the
    // row.
    fila({Etiqueta(this, "Representante:"), CmdRepresentante, TxtRep})->setStretch(1, 0);
    AgregarFilaSuministro(raiz, TxtCod, TxtSel, TxtCos, TxtSal);
    fila({Etiqueta(this, "Cantidad:"), TxtCan, Etiqueta(this, "C./Promedio:"), TxtUni, Etiqueta(this, "C./Total:"), TxtTtl,
          CmdAgregar});
    raiz->addWidget(VfxDis, 1);
    AgregarFilaObservacion(raiz, TxtObs);
    AgregarBotones(raiz);

    // Only digits can be typed into the quantity box.
    InstalarFiltro(TxtCan, FiltrarNumeros);
    InstalarFuentePrograma(CboFin, CboPrg, CboBqs);
    InstalarFechaHoy(DtpFch);
    InstalarFoco(DtpFch, CboBqs);
    InstalarFoco(CboBqs, DtpRev);
    InstalarFoco(DtpRev, CmdRepresentante);
    InstalarFoco(CmdRepresentante);
    InstalarObservacion(TxtObs, CmdAceptar);
    InstalarAyuda(CmdRepresentante, QStringLiteral("Seleccionar el representante."));

    FijarCampos({TxtNro, TxtRep, TxtTot, CboFin, CboPrg, CboBqs, TxtObs},
                {CboFin, CboPrg, DtpFch, CboBqs, DtpRev, TxtObs, CmdRepresentante});
    // TxtCan is the one line control the user types into; the other supply boxes are filled from
    // the chosen supply.
    FijarComprobante(VfxDis, {TxtCan}, {TxtCod, TxtSel, TxtCos, TxtSal, TxtCan, TxtUni, TxtTtl});
    FijarLeyendaLineas(QStringLiteral("Blanco: (Saldo, Adecuado)\nAmarillo: (Saldo, Sobreabastecido)\n"
                                      "Naranja: (Saldo, Desabastecido)"));
    FijarFocoEdicion(CboFin);

    const QList<QWidget*> orden{CmdNuevo, CboFin, CboPrg, DtpFch, CboBqs, DtpRev, CmdRepresentante, CmdSuministro,
                                TxtCan, CmdAgregar, VfxDis, TxtObs, CmdAceptar, CmdCancelar};
    OrdenTabulacion(orden);

    connect(CmdRepresentante, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisRep"), this); });
    // Each quantity edit refreshes the total as average cost times quantity.
    connect(TxtCan, &QLineEdit::textChanged, this,
            [this] { TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCan->text())); });
    Iniciar();
}

void FrmDisDsf::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxDis, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                         QStringLiteral("Cantidad"), QStringLiteral("C./Promedio"), QStringLiteral("C./Total")});
    // Width 0 hides column 0, which holds the supply id used for the duplicate check and for the
    // save.
    ConfigurarAnchosGrilla(*VfxDis, {0, 900, 10550, 1100, 1100, 1100});
}

// With no selection the id is 0.
int FrmDisDsf::FuenteElegida() const { return CboFin->currentIndex() >= 0 ? DatoSeleccionado(CboFin) : 0; }
int FrmDisDsf::ProgramaElegido() const { return CboPrg->currentIndex() >= 0 ? DatoSeleccionado(CboPrg) : 0; }

void FrmDisDsf::Preparar(Conexion& db) {
    // The number is only proposed here; the save may draw another one.
    idDistribucion_ = GenerarIdDistribucionFija(db);
    CargarCombo(CboFin, OpcionesFuentes(db));
    CargarCombo(CboPrg, OpcionesProgramas(db));
    CargarCombo(CboBqs, OpcionesBotiquines(db));
}

void FrmDisDsf::Preparado() {
    DtpFch->FijarFecha(Hoy());
    DtpRev->FijarFecha(Hoy());
    TxtNro->setText(QString::number(idDistribucion_));
    // Clearing the id leaves the representative to be chosen again for each new document.
    idRepresentante_ = 0;
}

void FrmDisDsf::EstadoFijado(EstadoRegistro estado) {
    VentanaComprobante::EstadoFijado(estado);
    // Outside editing the representative box stays disabled.
    if (estado != EstadoRegistro::Edicion) HabilitarControles({TxtRep}, false);
}

// ---- representative and supply

void FrmDisDsf::CargarRepresentante(const ParteElegida& r) {
    idRepresentante_ = r.id;
    MostrarParte(TxtRep, r);
    // Focus moves to the supply button only when that button can be used.
    if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
}

bool FrmDisDsf::LeerSuministro(int selId) {
    SuministroDistribucionFija s;
    IndicadoresLinea ind;
    ColorVB unitario = -1;
    if (!Datos().Ejecutar([&](Conexion& db) {
            s = LeerSuministroDistribucionFija(db, selId);
            // Indicators are computed against the cost already in TxtCos, falling back to the
            // supply's stored cost when that box is empty.
            ind = CalcularIndicadoresLinea(db, selId, FuenteElegida(), ProgramaElegido(), TxtCos->text().isEmpty() ? s.costo
                                                                                                                  : TxtCos->text(),
                                           s.saldo, true);
            // The unit-cost indicator exists only when PreferenciaCosto is 1; otherwise it stays
            // -1.
            if (PreferenciaCosto == 1) unitario = IndicarCostoReferencial(db, selId, s.costoPromedio, QStringLiteral("Unitario"));
        }))
        return false;
    idSuministro_ = selId;
    if (TxtCos->text().isEmpty()) TxtCos->setText(s.costo);
    TxtUni->setText(s.costoPromedio);
    TxtSal->setText(QString::number(s.saldo));
    // Resets the supply to white before each box gets its own indicator.
    ColorearSuministro(ColorBlanco);
    Indicar(TxtCod, ind.codigo, "Codigo");
    Indicar(TxtCos, ind.costo, "CostoVal");
    Indicar(TxtUni, unitario, "CostoUni");
    Indicar(TxtSal, ind.saldo, "Saldo");
    // The line takes the supply-level colour of the balance box.
    colorSaldo_ = ind.saldo >= 0 ? ind.saldo : ColorBlanco;
    // Recomputed because the average cost may have changed under a quantity that is already typed,
    // as in a correction.
    TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCan->text()));
    return true;
}

void FrmDisDsf::CargarSuministro(const SuministroElegido& s) {
    // Ignored outside editing and while an existing row is being corrected.
    if (Estado() != EstadoRegistro::Edicion || Situacion() == SituacionLinea::Correccion) return;
    // Column 0 holds supply ids, so the same supply cannot be added twice.
    if (ExisteNumeroGrilla(*VfxDis, 0, s.id)) {
        MostrarMensajeAdvertencia(QStringLiteral("Este suministro ya fué registrado."));
        FijarColorFondo(CmdSuministro, ColorAmarillo);
        return;
    }
    LimpiarSuministro();
    TxtCod->setText(s.codigo);
    TxtSel->setText(s.descripcion);
    TxtCos->setText(s.costo);
    if (!LeerSuministro(s.id)) {
        CancelarSuministro();
        return;
    }
    // Only a positive balance opens the line; for example a balance of 0 is refused and the supply
    // is cancelled.
    if (Val(TxtSal->text()) > 0) {
        AbrirLineaNueva(TxtCan);
        return;
    }
    MostrarMensajeAdvertencia(QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."));
    CancelarSuministro();
    FijarColorFondo(CmdSuministro, ColorAmarillo);
    CmdSuministro->setFocus();
}

void FrmDisDsf::LimpiarSuministro() {
    // Also resets the balance colour, so no colour carries over from the previous supply.
    for (QLineEdit* t : {TxtCod, TxtSel, TxtCos, TxtSal, TxtCan, TxtUni, TxtTtl}) t->clear();
    colorSaldo_ = ColorBlanco;
    // Display boxes are disabled and lose any tooltip left from the previous supply.
    for (QLineEdit* t : {TxtCod, TxtCos, TxtSal, TxtUni}) {
        t->setEnabled(false);
        t->setToolTip(QString());
    }
}

// ---- the line

bool FrmDisDsf::ValidarLineaComprobante() {
    if (ValidarCero(TxtCan, QStringLiteral("Registrar la cantidad."))) return false;
    // The quantity must not exceed the shown balance: with a balance of 12, a quantity of 15 is
    // refused.
    return !ValidarMaximo(TxtCan, TxtSal, QStringLiteral("No hay saldo suficiente para esta cantidad."));
}

QStringList FrmDisDsf::LineaEditada() const {
    // The field order matches the grid columns set in ConfigurarGrilla.
    return {QString::number(idSuministro_), TxtCod->text(),          TxtSel->text(),
            TxtCan->text(),                 TextoCosto(TxtUni->text()), TextoCosto(TxtTtl->text())};
}

void FrmDisDsf::CargarCorreccion(int fila) {
    TxtCod->setText(VfxDis->TextMatrix(fila, 1));
    TxtSel->setText(VfxDis->TextMatrix(fila, 2));
    TxtCan->setText(VfxDis->TextMatrix(fila, 3));
    // The supply is re-read by the id in column 0, so balance and costs are current for the
    // corrected row.
    LeerSuministro(static_cast<int>(Val(VfxDis->TextMatrix(fila, 0))));
}

// ---- the save

bool FrmDisDsf::Validar() {
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarPrograma(CboPrg, CboFin)) return false;
    if (FechaDocumentoRechazada(this, DtpFch, CmdAceptar)) return false;
    if (ValidarComboVacio(CboBqs, QStringLiteral("Seleccione el botiquín."))) return false;
    // The review must fall strictly after the distribution date; the same day is refused.
    if (DtpRev->Fecha() <= DtpFch->Fecha()) {
        MostrarMensajeAdvertencia(QStringLiteral("La fecha de revisión no puede ser menor o igual a la fecha de distribución."));
        DtpRev->setFocus();
        return false;
    }
    // The user confirms the interval between the two dates; declining returns focus to the review
    // date.
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea realizar la revisión en: (") +
                                    CalcularTiempoTranscurrido(DtpFch->Fecha(), DtpRev->Fecha()) + QStringLiteral(")?"),
                                QStringLiteral("Que"))) {
        DtpRev->setFocus();
        return false;
    }
    if (ParteVacia(TxtRep, CmdRepresentante, QStringLiteral("Seleccione un representante de la lista de representantes.")))
        return false;
    if (ValidarLineasPendientes()) return false;
    if (ValidarObservacion(TxtObs)) return false;
    if (ConfirmarUnaLinea(QStringLiteral("¿Esta seguro que desea guardar la distribución con un solo suministro?"))) return false;
    // The save is refused unless the window was opened under the key "DisDsf".
    if (Clave() != QStringLiteral("DisDsf")) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return false;
    }
    return true;
}

std::vector<VentanaComprobante::Pregunta> FrmDisDsf::PreguntasGuardar() const {
    return {{QStringLiteral("¿Desea guardar los registros de la distribución Nº: ") + TxtNro->text() +
                 QStringLiteral(" para el botiquín (") + CboBqs->currentText() + QStringLiteral(")?"),
             QStringLiteral("Que")}};
}

bool FrmDisDsf::GuardarComprobante(Conexion& db) {
    DistribucionFija d;
    d.finId = FuenteElegida();
    d.prgId = ProgramaElegido();
    // Yields 0 when no kit is selected.
    d.bqsId = CboBqs->currentIndex() >= 0 ? DatoSeleccionado(CboBqs) : 0;
    d.repId = idRepresentante_;
    d.fecha = DtpFch->Fecha();
    d.revision = DtpRev->Fecha();
    d.observacion = TxtObs->text();
    for (const QStringList& f : FilasGrilla(*VfxDis))
        d.lineas.push_back({static_cast<int>(Val(f.value(0))), static_cast<int>(Val(f.value(3))), f.value(4)});
    const ResultadoGuardado r = GuardarDistribucionFija(db, d);
    // On failure idDistribucion_ keeps the proposed number.
    if (!r.guardado) return false;
    idDistribucion_ = r.id;
    return true;
}

void FrmDisDsf::Guardado() {
    // The number is drawn by the save: another distribution may have taken the one proposed.
    TxtNro->setText(QString::number(idDistribucion_));
}

QString FrmDisDsf::MensajeGuardado() const {
    return QStringLiteral("Los registros de la distribución Nº: ") + TxtNro->text() + QStringLiteral(" para el botiquín (") +
           CboBqs->currentText() + QStringLiteral(") se guardaron correctamente.");
}

void FrmDisDsf::ImprimirComprobante() {
    DocumentoDistribucionElegido d;
    d.modo = QStringLiteral("DisRepDsf");
    d.id = idDistribucion_;
    d.documento = TxtNro->text();
    d.fuente = CboFin->currentText();
    d.programa = CboPrg->currentText();
    d.botiquin = CboBqs->currentText();
    d.representante = TxtRep->text();
    d.fechaRevision = DtpRev->Valor();
    d.fecha = DtpFch->Valor();
    d.observacion = TxtObs->text();
    // The view is kept in reporte_, which Reporte returns, and it is filled with the header values
    // shown on screen.
    AbrirVistaDirecta(reporte_, QStringLiteral("DisRepDsf"), this, d);
}

} // namespace pluva
