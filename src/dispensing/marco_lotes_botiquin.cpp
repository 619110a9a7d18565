/*
 * Base window for the kit documents that move stock lot by lot. The constructor builds the header
 * controls and stacks them over the lot line editor inherited from VentanaComprobanteLotes.
 * Preparar reads the proposed number and the three combo lists, and Preparado puts them on screen
 * for a new document. Guardado shows the number the save drew. The representative and supply
 * pickers report back through CargarRepresentante and CargarSuministro. ValidarLineaComprobante
 * checks each line, and ValidarCabeceraYLineas checks the header, then the lot balances in the
 * store. The derived documents share idDocumento_, idRepresentante_ and obsId_ through
 * FijarGuardado, the accessors and AbrirReporte.
 */
#include "dispensing/marco_lotes_botiquin.h"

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
#include "ui/controles.h"
#include "ui/modales.h"
#include "ui/vista.h"

namespace pluva {

VentanaLotesBotiquin::VentanaLotesBotiquin(const QString& clave, const char* nombre, QWidget* padre, const char* grilla,
                                           bool conDocumento)
    : VentanaComprobanteLotes(clave, nombre, padre) {
    // TxtDoc stays null when conDocumento is false, and the layout, field lists, edit focus and
    // tab order below each test it before using it.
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
    // Creates the inherited line editor and grid under the name `grilla`, so that
    // DisponerEditorLotes and FijarEditorLotes below have its controls to place and register.
    CrearEditorLotes(grilla);
    TxtObs = CrearTexto(this, "TxtObs", 250);

    auto* raiz = new QVBoxLayout(this);
    auto fila = [raiz](std::initializer_list<QWidget*> controles) { return AgregarFila(raiz, controles); };
    if (TxtDoc)
        fila({Etiqueta(this, "Nº:"), TxtNro, Etiqueta(this, "Nº Doc.:"), TxtDoc, Etiqueta(this, "Fecha:"), DtpFch});
    else
        fila({Etiqueta(this, "Nº:"), TxtNro, Etiqueta(this, "Fecha:"), DtpFch});
    fila({Etiqueta(this, "F. / Reposición:"), CboFin, Etiqueta(this, "Programa:"), CboPrg});
    fila({Etiqueta(this, "Botiquín:"), CboBqs});
    // Index 1 of this row is CmdRepresentante, whose stretch is set to 0 here.
    fila({Etiqueta(this, "Representante:"), CmdRepresentante, TxtRep})->setStretch(1, 0);
    DisponerEditorLotes(raiz);

    InstalarFuentePrograma(CboFin, CboPrg, CboBqs);
    InstalarFechaHoy(DtpFch);
    InstalarFoco(DtpFch, CboBqs);
    InstalarFoco(CboBqs, CmdRepresentante);
    InstalarFoco(CmdRepresentante);
    InstalarObservacion(TxtObs, CmdAceptar);
    InstalarAyuda(CmdRepresentante, QStringLiteral("Seleccionar el representante."));

    // TxtDoc is slotted in at index 3 of the painted fields, after TxtNro, TxtRep and TxtTot, and
    // first among the enabled ones: {TxtNro, TxtRep, TxtTot, TxtDoc, CboFin, ...}.
    std::vector<QWidget*> pintados{TxtNro, TxtRep, TxtTot, CboFin, CboPrg, CboBqs, TxtObs};
    std::vector<QWidget*> habilitados{CboFin, CboPrg, DtpFch, CboBqs, TxtObs, CmdRepresentante};
    if (TxtDoc) {
        pintados.insert(pintados.begin() + 3, TxtDoc);
        habilitados.insert(habilitados.begin(), TxtDoc);
    }
    FijarCampos(pintados, habilitados);
    FijarEditorLotes();
    FijarLeyendaLineas(LeyendaVencimiento(QStringLiteral("Rojo: (Vencido)")));
    // The static_cast gives both branches of ?: one type, because TxtDoc is a QLineEdit* and
    // CboFin a QComboBox*.
    FijarFocoEdicion(TxtDoc ? static_cast<QWidget*>(TxtDoc) : CboFin);

    // Tab order runs from CmdNuevo through the header (TxtDoc only when present), and the editor's
    // own order is appended at the end.
    QList<QWidget*> orden{CmdNuevo};
    if (TxtDoc) orden << TxtDoc;
    orden << CboFin << CboPrg << DtpFch << CboBqs << CmdRepresentante;
    OrdenTabulacion(orden + OrdenEditorLotes());

    // The supply picker opens only when the document allows it now (its own checks).
    disconnect(CmdSuministro, &QPushButton::clicked, this, nullptr);
    connect(CmdSuministro, &QPushButton::clicked, this, &VentanaLotesBotiquin::CmdSuministro_Click);
    // The representative list opens modally; this class receives the choice as a
    // ReceptorRepresentante through CargarRepresentante.
    connect(CmdRepresentante, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisRep"), this); });
}

// With no kit selected (index -1), the result is 0 rather than the data of a missing row.
int VentanaLotesBotiquin::BotiquinElegido() const { return CboBqs->currentIndex() >= 0 ? DatoSeleccionado(CboBqs) : 0; }

// Does the database reads for a new document. Preparado, which takes no connection, then shows
// their result.
void VentanaLotesBotiquin::Preparar(Conexion& db) {
    idDocumento_ = GenerarNumero(db);
    CargarCombo(CboFin, OpcionesFuentes(db));
    CargarCombo(CboPrg, OpcionesProgramas(db));
    CargarCombo(CboBqs, OpcionesBotiquines(db));
}

void VentanaLotesBotiquin::Preparado() {
    DtpFch->FijarFecha(Hoy());
    TxtNro->setText(QString::number(idDocumento_));
    // Clears the representative and the saved observation id, so nothing from the previous
    // document is carried into AbrirReporte.
    idRepresentante_ = 0;
    obsId_ = 0;
}

void VentanaLotesBotiquin::Guardado() {
    // The number is drawn by the save: another document may have taken the one proposed.
    TxtNro->setText(QString::number(idDocumento_));
}

// reporte_ is a QPointer, so this reads null once the print view has been destroyed.
VentanaVista* VentanaLotesBotiquin::Reporte() const { return reporte_; }

// The report takes the header as shown on screen (combo and box texts, not their ids), together
// with idDocumento_ and obsId_ as the save left them through FijarGuardado.
void VentanaLotesBotiquin::AbrirReporte(const QString& modo, const QString& documento) {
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
    AbrirVistaDirecta(reporte_, modo, this, d);
}

void VentanaLotesBotiquin::EstadoFijado(EstadoRegistro estado) {
    VentanaComprobante::EstadoFijado(estado);
    // Outside Edicion the representative box is also disabled, on top of whatever the base's
    // EstadoFijado did.
    if (estado != EstadoRegistro::Edicion) HabilitarControles({TxtRep}, false);
}

// ---- representative and supply

void VentanaLotesBotiquin::CargarRepresentante(const ParteElegida& r) {
    idRepresentante_ = r.id;
    MostrarParte(TxtRep, r);
    // Focus moves on to the supply button when it is usable, the next step after the
    // representative.
    if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
}

void VentanaLotesBotiquin::CmdSuministro_Click() {
    if (!PuedeElegirSuministro()) return;
    MostrarVentanaModal(QStringLiteral("OtrLisSel"), this);
}

void VentanaLotesBotiquin::CargarSuministro(const SuministroElegido& s) {
    // A supply chosen while the window is not editing, or while a line is taken back for
    // correction, changes nothing.
    if (Estado() != EstadoRegistro::Edicion || Situacion() == SituacionLinea::Correccion) return;
    LimpiarSuministro();
    TxtCod->setText(s.codigo);
    TxtSel->setText(s.descripcion);
    TxtCos->setText(s.costo);
    TxtUni->setText(s.costo);
    // If the supply cannot be read, it is rejected and no lot list opens. Otherwise the document's
    // own no-lots message is handed to AbrirLotes.
    if (!LeerSuministro(s.id, false)) {
        RechazarSuministro();
        return;
    }
    AbrirLotes(MensajeSinLotes());
}

// ---- the line

bool VentanaLotesBotiquin::ValidarLineaComprobante() {
    // The expired-lot check runs first and only with a lot selected. The lot combo is painted
    // yellow and focused so the user picks another.
    if (lotes_.Vencido() && CboLot->currentIndex() >= 0) {
        MostrarMensajeAdvertencia(MensajeVencido());
        FijarColorFondo(CboLot, ColorAmarillo);
        CboLot->setFocus();
        return false;
    }
    RestaurarColorTexto(TxtCan);
    // Each Validar* call returns true when it refuses (after its warning), which keeps the line
    // out. The order is: lot chosen, quantity not zero, quantity not above TxtSal (12 against a
    // balance of 10 stops at the third check), then the lot's own balance.
    if (ValidarComboVacio(CboLot, MensajeSinLote())) return false;
    if (ValidarCero(TxtCnt, QStringLiteral("Registrar la cantidad."))) return false;
    if (ValidarMaximo(TxtCnt, TxtSal, QStringLiteral("No hay saldo suficiente para esta cantidad."))) return false;
    if (lotes_.Insuficiente(TxtCnt, MensajeLoteInsuficiente(CboLot->currentText()))) return false;
    // One lot of a supply stands once in the grid: a new line, or a corrected one that
    // moved to a lot another line already takes.
    return !lotes_.Repetido();
}

// Grid columns 0, 8, 5 and 6 give the supply id, lot id, quantity and cost. QStringList::value
// yields an empty string for a missing column instead of failing.
std::vector<VentanaLotesBotiquin::Linea> VentanaLotesBotiquin::LineasGrilla() const {
    std::vector<Linea> lineas;
    for (const QStringList& f : FilasGrilla(*Vfx))
        lineas.push_back({static_cast<int>(Val(f.value(0))), static_cast<int>(Val(f.value(8))),
                          static_cast<int>(Val(f.value(5))), f.value(6)});
    return lineas;
}

// Unlike ValidarLineaComprobante, true here means refused. The first failing check ends it.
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
    // The requested lot quantities are gathered from the grid before the connection is taken, so
    // inside it only the store balances are checked. A refusal makes Ejecutar return false, which
    // becomes true here.
    const std::vector<CantidadLote> pedidos = lotes_.Pedidos();
    // A refusal is shown by the work's policy (Trabajo): nothing goes through.
    return !Datos().Ejecutar([&](Conexion& db) { LanzarSiRechazo(VerificarSaldosLotes(db, pedidos)); });
}

} // namespace pluva
