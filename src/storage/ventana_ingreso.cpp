/*
 * Records an incoming storage document on top of `VentanaComprobante`: a header (document number,
 * source, program, date, an optional adjustment type, provider and representative) and grid lines
 * of supply, lot, generic and national marks, expiry, quantity and unit cost. The constructor
 * builds the controls, rows, input filters, focus chain and tab order, and `Preparar` then loads
 * the new id and the combos from the database. Choosing a supply reads its stored cost and balance
 * into `costoGuardado_`. `ValidarLineaComprobante` checks the line and sets `valoriza_` and
 * `costoValorizado_`, which `LineaEditada` and `ColorLinea` then read, so validation must run
 * before the row is built. At save time the header is validated, `LineasIngreso` reads the grid
 * rows back by position, and `Impresion` gathers the header for the print.
 */
#include "storage/ventana_ingreso.h"

#include "storage/controles_almacen_interno.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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
#include "domain/saldos.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "ui/filas.h"
#include "ui/modales.h"

namespace pluva {

namespace {
// The columns of the lines grid, in the order of TitulosGrilla and LineaEditada.
enum ColumnaIngreso {
    // Indices 0 to 11 of the grid; `LineasIngreso` reads rows by the same positions as literals
    // (0, 3 to 8, 10, 11), so the enum, the titles, the widths and both row builders must change
    // together.
    cId, cCodigo, cSuministro, cLote, cGenerico, cNacional, cVencimiento, cCantidad, cUnitario, cTotal, cValoriza, cCosto
};
} // namespace

using namespace almacen;

// `grilla` names the grid object, `largoDocumento` caps the document number's length, and
// `conTipoAjuste` alone creates `CboAju`; every later use of `CboAju` is guarded, so both forms of
// the window share this code.
VentanaIngreso::VentanaIngreso(const QString& clave, const char* nombre, QWidget* padre, const char* grilla,
                               int largoDocumento, bool conTipoAjuste)
    : VentanaComprobante(clave, nombre, padre) {
    TxtDoc = CrearTexto(this, "TxtDoc", largoDocumento);
    TxtDoc->setAlignment(Qt::AlignCenter);
    TxtNro = CajaMostrada(this, "TxtNro", Qt::AlignHCenter);
    CboFin = CrearCombo(this, "CboFin");
    CboPrg = CrearCombo(this, "CboPrg");
    DtpFch = new SelectorFecha(this);
    DtpFch->setObjectName(QStringLiteral("DtpFch"));
    if (conTipoAjuste) CboAju = CrearCombo(this, "CboAju");
    CmdProveedor = CrearBoton(this, "CmdProveedor", QStringLiteral("..."));
    TxtPro = CajaMostrada(this, "TxtPro");
    CmdRepresentante = CrearBoton(this, "CmdRepresentante", QStringLiteral("..."));
    TxtRep = CajaMostrada(this, "TxtRep");
    TxtCod = CajaMostrada(this, "TxtCod", Qt::AlignHCenter);
    TxtSel = CajaMostrada(this, "TxtSel");
    TxtCos = CajaMostrada(this, "TxtCos", Qt::AlignRight);
    TxtSal = CajaMostrada(this, "TxtSal", Qt::AlignHCenter);
    TxtLot = CrearTexto(this, "TxtLot", 20);
    CboGen = CrearCombo(this, "CboGen");
    CboNac = CrearCombo(this, "CboNac");
    DtpVto = new SelectorFecha(this);
    DtpVto->setObjectName(QStringLiteral("DtpVto"));
    // The expiry is picked as month and year only; `ValidarLineaComprobante` moves it to the
    // month's last day before it is checked.
    DtpVto->setDisplayFormat(QStringLiteral("MM/yyyy"));
    DtpVto->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
    TxtCan = CrearTexto(this, "TxtCan", 7);
    TxtCan->setAlignment(Qt::AlignCenter);
    TxtUni = CrearTexto(this, "TxtUni", 8);
    TxtUni->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxtTtl = CajaMostrada(this, "TxtTtl", Qt::AlignRight);
    Vfx = CrearGrilla(this, grilla);
    TxtObs = CrearTexto(this, "TxtObs", 250);

    auto* raiz = new QVBoxLayout(this);
    // Each call adds one horizontal row of controls under the root layout and returns it, so a row
    // can be adjusted afterwards.
    auto fila = [raiz](std::initializer_list<QWidget*> controles) { return AgregarFila(raiz, controles); };
    fila({Etiqueta(this, "Nº Doc.:"), TxtDoc, Etiqueta(this, "Nº:"), TxtNro});
    fila({Etiqueta(this, "F. / Reposición:"), CboFin, Etiqueta(this, "Programa:"), CboPrg, Etiqueta(this, "Fecha:"), DtpFch});
    if (CboAju) fila({Etiqueta(this, "Tipo de Ajuste:"), CboAju});
    // Item 1 of the row is the "..." button; a stretch of 0 keeps it at its own size and leaves
    // the width to the party's name box.
    fila({Etiqueta(this, "Proveedor:"), CmdProveedor, TxtPro})->setStretch(1, 0);
    fila({Etiqueta(this, "Representante:"), CmdRepresentante, TxtRep})->setStretch(1, 0);
    AgregarFilaSuministro(raiz, TxtCod, TxtSel, TxtCos, TxtSal);
    fila({Etiqueta(this, "Nº de Lote:"), TxtLot, Etiqueta(this, "Genérico:"), CboGen, Etiqueta(this, "Nacional:"), CboNac,
          Etiqueta(this, "Vencimiento:"), DtpVto});
    fila({Etiqueta(this, "Cantidad:"), TxtCan, Etiqueta(this, "C./Unitario:"), TxtUni, Etiqueta(this, "C./Total:"), TxtTtl,
          CmdAgregar});
    raiz->addWidget(Vfx, 1);
    AgregarFilaObservacion(raiz, TxtObs);
    AgregarBotones(raiz);

    InstalarFiltro(TxtDoc, FiltrarNumeros, true);
    InstalarFiltro(TxtLot, FiltrarLote, true);
    InstalarFiltro(TxtCan, FiltrarNumeros);
    InstalarFiltro(TxtUni, FiltrarDecimal);
    // Focus leaves the source and program, and the date, for the adjustment type when the window
    // has one, otherwise for the provider button.
    QWidget* despuesFuente = CboAju ? static_cast<QWidget*>(CboAju) : CmdProveedor;
    InstalarFoco(TxtDoc, CboFin);
    InstalarFuentePrograma(CboFin, CboPrg, despuesFuente);
    InstalarFechaHoy(DtpFch);
    InstalarFoco(DtpFch, despuesFuente);
    if (CboAju) InstalarFoco(CboAju, CmdProveedor);
    InstalarFoco(CmdProveedor);
    InstalarFoco(CmdRepresentante);
    InstalarObservacion(TxtObs, CmdAceptar);
    InstalarAyuda(CmdProveedor, QStringLiteral("Seleccionar el proveedor."));
    InstalarAyuda(CmdRepresentante, QStringLiteral("Seleccionar el representante."));

    // The header inputs, with the adjustment type only when present; `pintados` adds the
    // shown-only boxes, and `habilitados` adds the date and the two party buttons.
    std::vector<QWidget*> cabecera{TxtDoc, CboFin, CboPrg};
    if (CboAju) cabecera.push_back(CboAju);
    cabecera.push_back(TxtObs);
    std::vector<QWidget*> pintados{TxtNro, TxtPro, TxtRep, TxtTot};
    pintados.insert(pintados.end(), cabecera.begin(), cabecera.end());
    std::vector<QWidget*> habilitados = cabecera;
    habilitados.insert(habilitados.end(), {DtpFch, CmdProveedor, CmdRepresentante});
    FijarCampos(pintados, habilitados);
    // The first list holds the line's editable inputs; the second holds every supply and line box,
    // shown-only ones included.
    FijarComprobante(Vfx, {TxtLot, CboGen, CboNac, DtpVto, TxtCan, TxtUni},
                     {TxtCod, TxtSel, TxtSal, TxtCos, TxtLot, CboGen, CboNac, TxtCan, TxtUni, TxtTtl});
    FijarFocoEdicion(TxtDoc);

    QList<QWidget*> orden{CmdNuevo, TxtDoc, CboFin, CboPrg, DtpFch};
    if (CboAju) orden << CboAju;
    orden << CmdProveedor << CmdRepresentante << CmdSuministro << TxtLot << CboGen << CboNac << DtpVto << TxtCan << TxtUni
          << CmdAgregar << Vfx << TxtObs << CmdAceptar << CmdCancelar;
    OrdenTabulacion(orden);

    connect(CmdProveedor, &QPushButton::clicked, this, &VentanaIngreso::CmdProveedor_Click);
    connect(CmdRepresentante, &QPushButton::clicked, this, &VentanaIngreso::CmdRepresentante_Click);
    // Recomputes the line total on each keystroke in either box, e.g. quantity 3 and unit cost
    // 2.50 give the formatted product of the two.
    auto total = [this] { TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtCan->text())); };
    connect(TxtCan, &QLineEdit::textChanged, this, total);
    connect(TxtUni, &QLineEdit::textChanged, this, total);

    DtpVto->FijarFecha(Hoy());
    FijarLeyendaLineas(QStringLiteral("Azul: (Valorizando el Costo)"));
    Iniciar();
}

QStringList VentanaIngreso::TitulosGrilla() const {
    return {QStringLiteral("SelId"),      QStringLiteral("Código"),   QStringLiteral("Suministro"),
            QStringLiteral("Nº de Lote"), QStringLiteral("G"),        QStringLiteral("N"),
            QStringLiteral("Fecha Vto"),  QStringLiteral("Cantidad"), QStringLiteral("C./Unitario"),
            QStringLiteral("C./Total"),   QStringLiteral("Valorizar"), QStringLiteral("Costo")};
}

std::vector<int> VentanaIngreso::AnchosGrilla() const {
    // Dates and unit costs a little wider than their designed 1000 twips, and the generic
    // and national marks wider than their 350, so that their titles and values ("SI",
    // "NO") show whole; the name gives the room.
    return {0, 900, 6650, 2000, 500, 500, 1300, 1000, 1300, 1200, 0, 0};
}

void VentanaIngreso::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*Vfx, TitulosGrilla());
    ConfigurarAnchosGrilla(*Vfx, AnchosGrilla());
}

int VentanaIngreso::FuenteElegida() const { return DatoSeleccionado(CboFin); }
// With no program selected (index -1) the program counts as 0 rather than reading item data from
// an empty selection.
int VentanaIngreso::ProgramaElegido() const { return CboPrg->currentIndex() >= 0 ? DatoSeleccionado(CboPrg) : 0; }

// Runs with a live connection: reserves the next document id and fills the combos, loading the
// adjustment types only when that combo exists.
void VentanaIngreso::Preparar(Conexion& db) {
    id_ = GenerarId(db);
    CargarCombo(CboFin, OpcionesFuentes(db));
    CargarCombo(CboPrg, OpcionesProgramas(db));
    if (CboAju) CargarCombo(CboAju, OpcionesTiposAjustePositivo(db));
}

void VentanaIngreso::Preparado() {
    DtpFch->FijarFecha(Hoy());
    DtpVto->FijarFecha(Hoy());
    MostrarNumero();
}

// The observation id is kept even when the save failed; the document id and its shown number
// change only on a successful save.
void VentanaIngreso::TomarGuardado(const ResultadoGuardado& r) {
    obsId_ = r.obsId;
    if (!r.guardado) return;
    id_ = r.id;
    TxtNro->setText(QString::number(id_));
}

// Clears the chosen parties and the observation, so a new document never inherits those of the
// previous one.
void VentanaIngreso::MostrarNumero() {
    TxtNro->setText(QString::number(id_));
    idProveedor_ = 0;
    idRepresentante_ = 0;
    obsId_ = 0;
}

void VentanaIngreso::EstadoFijado(EstadoRegistro estado) {
    VentanaComprobante::EstadoFijado(estado);
    // The party boxes are disabled in every state except editing, on top of what the base class
    // sets.
    if (estado != EstadoRegistro::Edicion) HabilitarControles({TxtPro, TxtRep}, false);
}

// ---- parties and supply

void VentanaIngreso::CmdProveedor_Click() {
    AntesDeElegirProveedor();
    MostrarVentanaModal(QStringLiteral("OtrLisPro"), this);
}

void VentanaIngreso::CmdRepresentante_Click() { MostrarVentanaModal(QStringLiteral("OtrLisRep"), this); }

// Keeps the provider's id for the save and moves focus on to the representative, continuing the
// entry chain.
void VentanaIngreso::CargarProveedor(const ParteElegida& p) {
    idProveedor_ = p.id;
    MostrarParte(TxtPro, p);
    CmdRepresentante->setFocus();
}

void VentanaIngreso::CargarRepresentante(const ParteElegida& r) {
    idRepresentante_ = r.id;
    MostrarParte(TxtRep, r);
    // Focus moves to the supply button only when it is enabled, as it may not be in every state.
    if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
}

void VentanaIngreso::CargarSuministro(const SuministroElegido& s) {
    // A supply chosen outside editing, or while a line is being corrected, is ignored; a
    // correction keeps the supply of its row.
    if (Estado() != EstadoRegistro::Edicion || Situacion() == SituacionLinea::Correccion) return;
    LimpiarSuministro();
    idSuministro_ = s.id;
    TxtCod->setText(s.codigo);
    TxtSel->setText(s.descripcion);
    // Both marks are loaded with nothing selected (-1), so the user must choose one;
    // `ValidarLineaComprobante` rejects an empty combo.
    CargarComboOpciones(CboGen, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
    CargarComboOpciones(CboNac, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
    ColorearSuministro(ColorBlanco);
    LeerSuministro(true);
    AbrirLineaNueva(TxtLot);
}

// Reads the stored cost, the balance and the indicators in one database call; `costoGuardado_` is
// kept because line validation compares the typed cost with it. `conNivel` is true for a newly
// chosen supply and false when a line is corrected.
void VentanaIngreso::LeerSuministro(bool conNivel) {
    int saldo = 0;
    IndicadoresLinea ind;
    Datos().Ejecutar([&](Conexion& db) {
        costoGuardado_ = ObtenerCostoGuardado(db, idSuministro_);
        saldo = ObtenerSaldoSuministro(db, idSuministro_);
        ind = CalcularIndicadoresLinea(db, idSuministro_, FuenteElegida(), ProgramaElegido(), FormatoDecimal(costoGuardado_),
                                       saldo, conNivel);
    });
    TxtCos->setText(FormatoDecimal(costoGuardado_));
    TxtSal->setText(QString::number(saldo));
    Indicar(TxtCod, ind.codigo, "Codigo");
    Indicar(TxtCos, ind.costo, "CostoVal");
    Indicar(TxtSal, ind.saldo, "Saldo");
}

void VentanaIngreso::LimpiarSuministro() {
    for (QLineEdit* t : {TxtCod, TxtSel, TxtCos, TxtSal, TxtLot, TxtCan, TxtUni, TxtTtl}) t->clear();
    CboGen->clear();
    CboNac->clear();
    DtpVto->FijarFecha(Hoy());
    for (QLineEdit* t : {TxtCod, TxtCos, TxtSal}) {
        t->setEnabled(false);
        t->setToolTip(QString());
    }
}

// ---- the line

bool VentanaIngreso::ValidarLineaComprobante() {
    // The picker keeps only month and year, so the date is set to the month's last day before it
    // is validated and stored.
    AjustarUltimoDiaMes(DtpVto);
    ColorearSuministro(ColorBlanco);
    if (ValidarTextoVacio(TxtLot, QStringLiteral("Registrar el Nº de lote."))) return false;
    // The repeated-lot check is skipped while correcting, where the line's own row would otherwise
    // count as a repeat.
    if (Situacion() != SituacionLinea::Correccion && ValidarLoteRepetido(*Vfx, TxtLot, cLote, idSuministro_, cId)) return false;
    if (ValidarComboVacio(CboGen, QStringLiteral("Seleccionar si el suministro es genérico."))) return false;
    if (ValidarComboVacio(CboNac, QStringLiteral("Seleccionar si el suministro es nacional."))) return false;
    if (ValidarFechaVencimiento(DtpVto)) return false;
    if (ValidarCero(TxtCan, QStringLiteral("Registrar la cantidad."))) return false;
    if (ValidarTextoVacio(TxtUni, QStringLiteral("Registrar el costo unitario."))) return false;
    if (ValidarCosto(TxtUni)) return false;
    // The typed cost is compared with the stored valorized cost, not with the two decimals
    // the box shows.
    const double unitario = Val(TextoCosto(TxtUni->text()));
    // When the typed cost calls for a question and the user declines, the line is not accepted and
    // the typed cost stays for editing.
    if (PreguntarValorizar(costoGuardado_, unitario) &&
        !MostrarMensajePregunta(QStringLiteral("¿Desea valorizar el costo unitario de ") + TxtCos->text() +
                                    QStringLiteral(" a ") + TxtUni->text() + QStringLiteral("?"),
                                QStringLiteral("Que")))
        return false;
    // Valorizing stores the typed cost as the new cost; otherwise the stored cost is carried as
    // text in the hidden Costo column.
    valoriza_ = Valoriza(costoGuardado_, unitario);
    costoValorizado_ = valoriza_ ? TextoCosto(TxtUni->text()) : NumeroATexto(costoGuardado_);
    return true;
}

// Builds the row in `ColumnaIngreso` order; the unit cost goes through `TextoCosto`, and
// valorizing is written as "1" or "0".
QStringList VentanaIngreso::LineaEditada() const {
    return {QString::number(idSuministro_), TxtCod->text(), TxtSel->text(), TxtLot->text(), CboGen->currentText(),
            CboNac->currentText(), DtpVto->Valor(), TxtCan->text(), TextoCosto(TxtUni->text()), TxtTtl->text(),
            valoriza_ ? QStringLiteral("1") : QStringLiteral("0"), costoValorizado_};
}

// Valorizing lines are painted blue, matching the legend set in the constructor; 0 leaves the
// default colour.
ColorVB VentanaIngreso::ColorLinea() const { return valoriza_ ? ColorAzulValorizado : 0; }

// The marks' combos are refilled before their texts are selected, since selecting by text needs
// the items present.
void VentanaIngreso::CargarCorreccion(int fila) {
    CargarComboOpciones(CboGen, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
    CargarComboOpciones(CboNac, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
    idSuministro_ = static_cast<int>(Val(Vfx->TextMatrix(fila, cId)));
    TxtCod->setText(Vfx->TextMatrix(fila, cCodigo));
    TxtSel->setText(Vfx->TextMatrix(fila, cSuministro));
    TxtLot->setText(Vfx->TextMatrix(fila, cLote));
    SeleccionarComboTexto(CboGen, Vfx->TextMatrix(fila, cGenerico));
    SeleccionarComboTexto(CboNac, Vfx->TextMatrix(fila, cNacional));
    DtpVto->FijarValor(Vfx->TextMatrix(fila, cVencimiento));
    TxtCan->setText(Vfx->TextMatrix(fila, cCantidad));
    TxtUni->setText(Vfx->TextMatrix(fila, cUnitario));
    LeerSuministro(false);
}

// ---- the save

bool VentanaIngreso::ValidarCabeceraYLineas() {
    if (ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return false;
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarPrograma(CboPrg, CboFin)) return false;
    if (FechaDocumentoRechazada(this, DtpFch, CmdAceptar)) return false;
    if (ValidarTipo()) return false;
    if (ParteVacia(TxtPro, CmdProveedor, QStringLiteral("Seleccione un proveedor de la lista de proveedores."))) return false;
    if (ParteVacia(TxtRep, CmdRepresentante, QStringLiteral("Seleccione un representante de la lista de representantes.")))
        return false;
    if (ValidarLineasPendientes()) return false;
    return !ValidarObservacion(TxtObs);
}

// Fails after all the checks when the window's key differs from the one the caller expects,
// showing the "ACError" message.
bool VentanaIngreso::ValidarDocumento(const QString& preguntaUnaLinea, const QString& clave) {
    if (!ValidarCabeceraYLineas()) return false;
    if (ConfirmarUnaLinea(preguntaUnaLinea)) return false;
    if (Clave() != clave) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return false;
    }
    return true;
}

// A snapshot of the header for the print; the combos give their shown texts, not their item data.
ImpresionComprobante VentanaIngreso::Impresion(TipoComprobante tipo) const {
    ImpresionComprobante d;
    d.tipo = tipo;
    d.id = id_;
    d.documento = TxtDoc->text();
    d.fuente = CboFin->currentText();
    d.programa = CboPrg->currentText();
    if (CboAju) d.tipoAjuste = CboAju->currentText();
    d.parte = TxtPro->text();
    d.representante = TxtRep->text();
    d.fecha = DtpFch->Valor();
    d.obsId = obsId_;
    return d;
}

// Reads every grid row back into save lines by column position. Code, name and total (columns 1, 2
// and 9) are not read, the expiry text is converted to a date, and the quantity is truncated to an
// integer.
std::vector<LineaIngreso> VentanaIngreso::LineasIngreso() const {
    std::vector<LineaIngreso> lineas;
    for (const QStringList& f : FilasGrilla(*Vfx)) {
        LineaIngreso l;
        l.selId = static_cast<int>(Val(f.value(0)));
        l.lote = f.value(3);
        l.generico = f.value(4);
        l.nacional = f.value(5);
        l.vencimiento = TextoAFecha(f.value(6));
        l.cantidad = static_cast<int>(Val(f.value(7)));
        l.costo = f.value(8);
        l.valoriza = f.value(10) == QStringLiteral("1");
        l.costoValorizado = f.value(11);
        lineas.push_back(l);
    }
    return lineas;
}

} // namespace pluva
