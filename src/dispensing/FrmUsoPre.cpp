/*
 * Records a document of complementary services, or one of its variants chosen by the window key: a
 * transfer with a patient, or a modification of a saved document. Construir builds the controls,
 * focus chain, keys and state sets. "&Nuevo" starts a fresh document, or for a modification opens
 * the list that hands one back to CargarPrestacionesCom. The line editor is fed by
 * CmdPrestacion_Click and CargarPrestacion. The frame adds and corrects lines through
 * ValidarLinea, LineaEditada and MostrarLinea, and LineasCambiadas resets the editor afterwards.
 * Validar then CmdAceptar_Click save the grid's rows from row 1, row 0 being the heading row. F5
 * prints the saved document.
 */
#include "dispensing/FrmUsoPre.h"
#include "dispensing/impresion_servicios.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "dispensing/recetas.h"
#include "domain/auditoria.h"
#include "domain/combos_dominio.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "ui/cajas.h"
#include "ui/comprobante.h"
#include "ui/controles.h"
#include "ui/modales.h"
#include "ui/peticiones.h"

namespace pluva {

namespace {

// The column order of the grid and of LineaEditada's cells; `cTarifa` exists only in the
// non-transfer grid.
enum Col { cId, cCodigo, cServicio, cCantidad, cUnitario, cTotal, cTarifa };

// Reads a grid or box number as an integer by truncating what `Val` returns.
int Entero(const QString& texto) { return static_cast<int>(Val(texto)); }

} // namespace

// Delegates with the default object name; the three-argument form lets a derived window use
// another name.
FrmUsoPre::FrmUsoPre(const QString& clave, QWidget* padre) : FrmUsoPre(clave, "FrmUsoPre", padre) {}

FrmUsoPre::FrmUsoPre(const QString& clave, const char* nombre, QWidget* padre) : VentanaDocumento(clave, nombre, padre) {
    // An unknown key leaves `variante_` default-built; the title then falls back, and both
    // CmdNuevo_Click and Validar refuse with an error.
    if (const VarianteServicio* v = BuscarVarianteServicio(clave)) variante_ = *v;
    Construir();
}

void FrmUsoPre::Construir() {
    setWindowTitle(variante_.titulo.isEmpty() ? QStringLiteral("Uso Racional > Servicios Complementarios") : variante_.titulo);
    // The title picture, hidden where the installation has none (no empty band).
    PicTit = CrearImagenTitulo(this, !variante_.traslado && !variante_.entrada.isEmpty()
                                         ? variante_.entrada + QStringLiteral(".jpg")
                                         : QString());
    TxtNro = CajaMostrada(this, "TxtNro", Qt::AlignHCenter);
    TxtDoc = CrearTexto(this, "TxtDoc", 20);
    CboFin = CrearCombo(this, "CboFin");
    CboPrg = CrearCombo(this, "CboPrg");
    CmdRepresentante = CrearBotonAyuda(this, "CmdRepresentante", QStringLiteral("..."), QStringLiteral("Seleccionar el representante."));
    TxtRep = CajaMostrada(this, "TxtRep");
    if (variante_.traslado) {
        CmdPaciente = CrearBotonAyuda(this, "CmdPaciente", QStringLiteral("..."), QStringLiteral("Seleccionar el paciente."));
        TxtPac = CajaMostrada(this, "TxtPac");
    }
    DtpFch = new SelectorFecha(this);
    DtpFch->setObjectName(QStringLiteral("DtpFch"));
    DtpFch->FijarFecha(Hoy());  // not the picker's empty 01/01/1900 while the window is locked
    CmdPrestacion = CrearBotonAyuda(this, "CmdPrestacion", QStringLiteral("..."), QStringLiteral("Seleccionar la prestaión."));
    TxtCod = CajaMostrada(this, "TxtCod", Qt::AlignHCenter);
    TxtPre = CajaMostrada(this, "TxtPre");
    TxtCos = CajaMostrada(this, "TxtCos", Qt::AlignRight);
    TxtCan = CrearTexto(this, "TxtCan", 5);
    TxtUni = CrearTexto(this, "TxtUni", 12);
    TxtCto = CajaMostrada(this, "TxtCto", Qt::AlignRight);
    CmdAgregar = CrearBotonAyuda(this, "CmdAgregar", QStringLiteral("Agregar"), QStringLiteral("AG1"));
    // The transfer grid has its own name, so its layout is kept apart from the services grid.
    VfxPre = CrearGrilla(this, variante_.traslado ? "VfxTra" : "VfxPre");
    TxtTot = CajaMostrada(this, "TxtTot", Qt::AlignRight);
    TxtObs = CrearTexto(this, "TxtObs", 250);
    CrearBotones();
    if (variante_.traslado) TxtCan->setVisible(false);

    auto* raiz = new QVBoxLayout(this);
    // Labels and buttons keep their natural width and the other controls stretch. A null entry is
    // skipped, which is how the transfer drops its quantity caption.
    auto fila = [&](std::initializer_list<QWidget*> controles) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : controles)
            if (w) h->addWidget(w, qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ? 0 : 1);
        raiz->addLayout(h);
        return h;
    };
    raiz->addWidget(PicTit);
    fila({Etiqueta(this, "Nº:"), TxtNro, Etiqueta(this, "Nº Doc.:"), TxtDoc, Etiqueta(this, "Fecha:"), DtpFch});
    fila({Etiqueta(this, "F. / Reposición:"), CboFin, Etiqueta(this, "Programa:"), CboPrg});
    fila({Etiqueta(this, "Representante:"), CmdRepresentante, TxtRep});
    if (variante_.traslado) fila({Etiqueta(this, "Paciente:"), CmdPaciente, TxtPac});
    // Stretch index 3 is TxtPre (label 0, button 1, TxtCod 2), so the service name gets four
    // shares of the width.
    fila({Etiqueta(this, "Servicio:"), CmdPrestacion, TxtCod, TxtPre, Etiqueta(this, "Costo:"), TxtCos})->setStretch(3, 4);
    // A transfer has no quantity: neither its box nor its caption.
    fila({variante_.traslado ? nullptr : Etiqueta(this, "Cantidad:"), TxtCan, Etiqueta(this, "C./Unitario:"), TxtUni,
          Etiqueta(this, "C./Total:"), TxtCto, CmdAgregar});
    raiz->addWidget(VfxPre, 1);
    fila({Etiqueta(this, "Observación:"), TxtObs, Etiqueta(this, "Total (Bs.):"), TxtTot})->setStretch(1, 4);
    AgregarFilaBotones(raiz, {CmdAceptar, CmdNuevo, CmdCancelar});

    InstalarFiltro(TxtDoc, FiltrarNumeros);
    InstalarFiltro(TxtCan, FiltrarNumeros);
    InstalarFiltro(TxtUni, FiltrarDecimal);
    InstalarFiltro(TxtObs, FiltrarTexto, true);
    InstalarFoco(TxtDoc);
    // After the source the focus goes to the programme only when it is enabled, which CboFin_Click
    // allows only for the second source.
    InstalarFoco(CboFin, [this]() -> QWidget* { return CboPrg->isEnabled() ? static_cast<QWidget*>(CboPrg) : CmdRepresentante; });
    InstalarFoco(CboPrg, CmdRepresentante);
    InstalarFoco(DtpFch, [this]() -> QWidget* {
        if (variante_.traslado) return CmdPaciente;
        return CmdPrestacion->isEnabled() ? CmdPrestacion : nullptr;
    });
    InstalarFoco(TxtObs, CmdAceptar);
    for (QPushButton* b : {CmdRepresentante, CmdPrestacion, CmdAgregar}) InstalarFoco(b);
    if (CmdPaciente) InstalarFoco(CmdPaciente);
    MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS"));

    // The transfer adds the patient box and its button to the controls painted and enabled with
    // the header.
    std::vector<QWidget*> pintados{TxtNro, TxtRep, TxtTot, TxtDoc, CboFin, CboPrg, TxtObs};
    std::vector<QWidget*> habilitados{TxtDoc, CboFin, DtpFch, TxtObs, CmdRepresentante, CmdPrestacion};
    if (variante_.traslado) {
        pintados.push_back(TxtPac);
        habilitados.push_back(CmdPaciente);
    }
    FijarCampos(pintados, habilitados);
    // The boxes that edit a grid line; a transfer edits only the unit cost.
    FijarLineas(VfxPre, variante_.traslado ? std::vector<QWidget*>{TxtUni} : std::vector<QWidget*>{TxtCan, TxtUni});

    connect(CboFin, &QComboBox::currentIndexChanged, this, &FrmUsoPre::CboFin_Click);
    // During a new entry a date other than today is checked by ValidarFechaHoy. Modifications are
    // exempt, and loading a saved document sets the date with signals blocked.
    connect(DtpFch, &QDateEdit::dateChanged, this, [this](const QDate& f) {
        if (f != Hoy() && Estado() == EstadoRegistro::Edicion && !variante_.modificacion) ValidarFechaHoy(DtpFch);
    });
    connect(CmdRepresentante, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisRep"), this); });
    if (CmdPaciente) connect(CmdPaciente, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisPac"), this); });
    connect(CmdPrestacion, &QPushButton::clicked, this, &FrmUsoPre::CmdPrestacion_Click);
    connect(CmdAgregar, &QPushButton::clicked, this, [this] { AgregarLinea(); });
    // The line total is unit cost times quantity, for example 12.50 and 3 give their product
    // 37.50. A transfer has no quantity, so its total is the unit cost.
    for (QLineEdit* t : {TxtCan, TxtUni})
        connect(t, &QLineEdit::textChanged, this, [this] {
            TxtCto->setText(variante_.traslado ? TxtUni->text() : MultiplicarFormato(TxtUni->text(), TxtCan->text()));
        });
    ConectarTeclas(TxtDoc, [this](int tecla) {
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        TxtDoc_Enter();
        return true;
    });
    // Esc leaves the editor. Delete removes the line under correction (FilaCorregida() above 0)
    // after QuitarLinea's question, but never from the services button.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCan, TxtUni, CmdAgregar, CmdPrestacion})
        ConectarTeclas(w, [this, w](int tecla) {
            if (tecla == Qt::Key_Escape) {
                CancelarCorreccion();
                return true;
            }
            if (tecla == Qt::Key_Delete && w != CmdPrestacion && FilaCorregida() > 0) {
                if (QuitarLinea(FilaCorregida())) {
                    VfxPre->RemoveItem(FilaCorregida());
                    LineasCambiadas();
                }
                return true;
            }
            return false;
        });
    // F5 prints only when the grid's selection colour is aqua, the colour that marks a saved
    // document.
    for (QPushButton* b : {CmdNuevo, CmdCancelar})
        ConectarTeclas(b, [this](int tecla) {
            if (tecla != Qt::Key_F5) return false;
            if (VfxPre->BackColorSel() == ColorAqua) Imprimir();
            return true;
        });
    Iniciar();
}

// ---- layout and the editor

void FrmUsoPre::DisponerGrillas() {
    LimpiarGrilla(*VfxPre, true);
    ConfigurarGrillaServicios();
}

// The transfer grid has six columns without a tariff mark. The services grid adds the Tarifa
// column, hidden with width 0 like Id.
void FrmUsoPre::ConfigurarGrillaServicios() {
    if (variante_.traslado) {
        ConfigurarEncabezadoGrilla(*VfxPre, {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Servicio"),
                                             QStringLiteral("Cantidad"), QStringLiteral("C./Unitario"), QStringLiteral("C./Total")});
        ConfigurarAnchosGrilla(*VfxPre, {0, 1000, 10550, 1000, 1000, 1200});
        return;
    }
    ConfigurarEncabezadoGrilla(*VfxPre, {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Servicio"),
                                         QStringLiteral("Cantidad"), QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),
                                         QStringLiteral("Tarifa")});
    ConfigurarAnchosGrilla(*VfxPre, {0, 1000, 10550, 1000, 1000, 1200, 0});
}

// Clearing `lineaNueva_` means no freshly picked service is pending; CboFin_Click reads it.
void FrmUsoPre::LimpiarPrestacion() {
    for (QLineEdit* t : {TxtCod, TxtPre, TxtCos, TxtCan, TxtUni, TxtCto}) t->clear();
    lineaNueva_ = false;
}

void FrmUsoPre::ColorearPrestacion(ColorVB color) { PintarControles({TxtCod, TxtPre, TxtCos, TxtCan, TxtUni, TxtCto}, color); }

void FrmUsoPre::HabilitarCantidades(bool habilitar) {
    // A transfer never enables the quantity box.
    TxtCan->setEnabled(habilitar && !variante_.traslado);
    TxtUni->setEnabled(habilitar);
}

void FrmUsoPre::CancelarCorreccion() {
    // With an empty grid there is nothing to leave. Otherwise the focus goes back to the grid
    // after a correction, or to the services button after a new line.
    if (VfxPre->Rows() == 0) return;
    const bool correccion = FilaCorregida() > 0;
    VaciarEditor();
    LimpiarPrestacion();
    ColorearPrestacion(ColorSombraBoton);
    HabilitarGrilla(*VfxPre);
    HabilitarCantidades(false);
    CmdPrestacion->setEnabled(true);
    CmdAgregar->setEnabled(false);
    if (correccion)
        VfxPre->setFocus();
    else
        CmdPrestacion->setFocus();
}

// The editor is reset on every state change and painted aqua once saved. Outside editing, the
// representative box and, in a transfer, the patient box are disabled. While editing, a
// modification locks source and programme, and the programme is enabled only for the second
// source.
void FrmUsoPre::EstadoFijado(EstadoRegistro estado) {
    LimpiarPrestacion();
    ColorearPrestacion(estado == EstadoRegistro::Guardado ? ColorAqua : ColorSombraBoton);
    HabilitarCantidades(false);
    CmdAgregar->setEnabled(false);
    if (estado != EstadoRegistro::Edicion) HabilitarControles({TxtRep, TxtPac ? TxtPac : TxtRep}, false);
    if (estado == EstadoRegistro::Edicion && variante_.modificacion) HabilitarControles({CboFin, CboPrg}, false);
    if (estado == EstadoRegistro::Edicion && CboFin->currentIndex() != 1) CboPrg->setEnabled(false);
}

void FrmUsoPre::Vaciar() {
    VentanaDocumento::Vaciar();
    {
        // Signals are blocked while the combos are cleared, so CboFin_Click does not run on an
        // empty combo.
        const QSignalBlocker b1(CboFin), b2(CboPrg);
        CboFin->clear();
        CboPrg->clear();
    }
    LimpiarPrestacion();
    VaciarEditor();
    LimpiarGrilla(*VfxPre, false);
    TxtTot->clear();
}

void FrmUsoPre::CboFin_Click(int indice) {
    // Only the second source takes a programme. Any other index clears and greys the programme
    // combo.
    const bool segunda = indice == 1;
    if (!segunda) CboPrg->setCurrentIndex(-1);
    FijarColorFondo(CboPrg, segunda ? ColorBlanco : ColorSombraBoton);
    CboPrg->setEnabled(segunda && Estado() == EstadoRegistro::Edicion && !variante_.modificacion);
    // In a transfer, a service picked under the former source but not yet added, and not under
    // correction, is dropped.
    if (variante_.traslado && FilaCorregida() == 0 && lineaNueva_) {
        // A service chosen for the former source is dropped.
        LimpiarPrestacion();
        ColorearPrestacion(ColorSombraBoton);
        HabilitarCantidades(false);
        CmdAgregar->setEnabled(false);
    }
}

// Gives 0 when no programme is chosen, the value saved for sources without one.
int FrmUsoPre::ProgramaElegido() const { return CboPrg->currentIndex() >= 0 ? DatoSeleccionado(CboPrg) : 0; }

void FrmUsoPre::TxtDoc_Enter() {
    PintarControles({TxtDoc, CboFin, CboPrg, TxtObs}, ColorBlanco);
    // The typed number is checked against documents of this variant's `salRre` only on a new
    // document; a modification is checked in Validar, and only when the number changed. A database
    // failure keeps the focus where it is.
    if (!TxtDoc->text().isEmpty() && !variante_.modificacion) {
        bool usado = false;
        if (!Datos().Ejecutar([&](Conexion& db) { usado = DocumentoServicioUsado(db, variante_.salRre, TxtDoc->text()); })) return;
        if (usado) {
            MostrarMensajeAdvertencia(MensajeDocumentoServicio(variante_, TxtDoc->text()));
            FijarColorFondo(TxtDoc, ColorAmarillo);
            TxtDoc->setFocus();
            return;
        }
    }
    if (CboFin->isEnabled())
        CboFin->setFocus();
    else
        CmdRepresentante->setFocus();
}

// ---- a new document, a saved one, abandoning

void FrmUsoPre::CmdNuevo_Click() {
    // A key with no variant is refused before anything is cleared.
    if (!BuscarVarianteServicio(Clave())) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    // A modification starts by choosing a saved document from "OtrLisPrc", which comes back
    // through CargarPrestacionesCom.
    if (variante_.modificacion) {
        MostrarVentanaModal(QStringLiteral("OtrLisPrc"), this);
        return;
    }
    Vaciar();
    DisponerGrillas();
    int numero = 0;
    std::vector<OpcionCombo> fuentes, programas;
    if (!Datos().Ejecutar([&](Conexion& db) {
            // The number shown is only proposed; after the save TxtNro shows the number the save
            // returns.
            numero = ProponerNumeroServicio(db, variante_.salRre);
            fuentes = OpcionesFuentes(db);
            programas = OpcionesProgramas(db);
        }))
        return;
    TxtNro->setText(QString::number(numero));
    {
        const QSignalBlocker b1(CboFin), b2(CboPrg);
        CargarCombo(CboFin, fuentes);
        CargarCombo(CboPrg, programas);
    }
    DtpFch->FijarFecha(Hoy());
    documentoAnterior_.clear();
    idSalida_ = 0;
    idPaciente_ = 0;
    FijarEstado(EstadoRegistro::Edicion);
    // The combos were loaded with signals blocked, so CboFin_Click is run by hand with -1 to clear
    // and grey the programme.
    CboFin_Click(-1);
    TxtDoc->setFocus();
}

// Loads a saved document for modification. `prestaciones_` is filled through the pointer while the
// lines are read, and it decides the empty-grid message and the later save.
void FrmUsoPre::CargarPrestacionesCom(const DocumentoServicioElegido& d) {
    Vaciar();
    DisponerGrillas();
    idSalida_ = d.salId;
    idRepresentante_ = d.repId;
    documentoAnterior_ = d.documento;
    std::vector<OpcionCombo> fuentes, programas;
    std::vector<LineaServicio> lineas;
    QString observacion;
    std::optional<PacienteTraslado> paciente;
    if (!Datos().Ejecutar([&](Conexion& db) {
            fuentes = OpcionesFuentes(db);
            programas = OpcionesProgramas(db);
            lineas = CargarLineasServicio(db, d.salId, variante_.traslado, d.finId, d.prgId, &prestaciones_);
            observacion = ObtenerObservacion(db, d.obsId);
            if (variante_.traslado) paciente = CargarPacienteTraslado(db, d.salId);
        }))
        return;
    TxtNro->setText(d.numero);
    TxtDoc->setText(d.documento);
    TxtRep->setText(d.representante);
    TxtObs->setText(observacion);
    {
        // The date is set with signals blocked so loading does not trigger the date-change
        // warning.
        const QSignalBlocker bloqueo(DtpFch);
        DtpFch->FijarFecha(d.fecha);
    }
    {
        const QSignalBlocker b1(CboFin), b2(CboPrg);
        CargarCombo(CboFin, fuentes);
        CargarCombo(CboPrg, programas);
        // Source and programme are selected by their stored ids with signals blocked, then
        // disabled once the state is set.
        SeleccionarComboDato(CboFin, d.finId);
        SeleccionarComboDato(CboPrg, d.prgId);
    }
    if (paciente) {
        idPaciente_ = paciente->id;
        edadAnios_ = paciente->anios;
        edadMeses_ = paciente->meses;
        edadDias_ = paciente->dias;
        TxtPac->setText(paciente->texto);
    }
    if (lineas.empty())
        MostrarMensajeInformacion(prestaciones_ || variante_.traslado ? QStringLiteral("No hay servicios registrados.")
                                                                       : QStringLiteral("No hay diagnósticos registrados."));
    // Lines are appended after the heading row; the tariff column gets "1" or "0" so MostrarLinea
    // and the save can read it back.
    for (const LineaServicio& l : lineas) {
        const int f = VfxPre->Rows();
        VfxPre->SetRows(f + 1);
        VfxPre->SetTextMatrix(f, cId, QString::number(l.id));
        VfxPre->SetTextMatrix(f, cCodigo, l.codigo);
        VfxPre->SetTextMatrix(f, cServicio, l.nombre);
        VfxPre->SetTextMatrix(f, cCantidad, l.cantidad);
        VfxPre->SetTextMatrix(f, cUnitario, l.unitario);
        VfxPre->SetTextMatrix(f, cTotal, l.total);
        if (!variante_.traslado) VfxPre->SetTextMatrix(f, cTarifa, l.tarifa ? QStringLiteral("1") : QStringLiteral("0"));
    }
    TxtTot->setText(SumarColumnaFormato(*VfxPre, cTotal));
    FijarEstado(EstadoRegistro::Edicion);
    HabilitarControles({CboFin, CboPrg}, false);
    if (paciente) FormatearEstadoRegistro(TxtPac, paciente->completo);
}

void FrmUsoPre::CmdCancelar_Click() {
    // Outside editing "&Cancelar" closes the window. With at least one line in an enabled grid it
    // asks first; then it locks and empties the document.
    if (Estado() != EstadoRegistro::Edicion) {
        Cerrar();
        return;
    }
    if (VfxPre->Rows() > 1 && VfxPre->isEnabled() &&
        !MostrarMensajePregunta(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
        return;
    FijarEstado(EstadoRegistro::Bloqueado);
    Vaciar();
    FijarColorFondo(CmdCancelar, ColorAmarillo);
}

// ---- representative, patient, services

void FrmUsoPre::CargarRepresentante(const ParteElegida& r) {
    idRepresentante_ = r.id;
    MostrarParte(TxtRep, r);
    // The focus moves on to the patient in a transfer, otherwise to the services button, in each
    // case only when that button is enabled.
    if (variante_.traslado && CmdPaciente->isEnabled())
        CmdPaciente->setFocus();
    else if (CmdPrestacion->isEnabled())
        CmdPrestacion->setFocus();
}

void FrmUsoPre::CargarPaciente(const PacienteElegido& p) {
    if (!variante_.traslado) return;
    // The age is measured from birth to the document's date, not to today, and the years, months
    // and days are kept for the save.
    const TiempoTranscurrido tiempo = MedirTiempoTranscurrido(p.nacimiento, DtpFch->Fecha());
    const QString edad = tiempo.Texto();
    TxtPac->setText(p.texto + QStringLiteral(", ") + FechaATexto(p.nacimiento) + QStringLiteral(", ") + edad +
                    QStringLiteral(" (") + p.sexo + QStringLiteral(")"));
    idPaciente_ = p.id;
    edadAnios_ = tiempo.anios;
    edadMeses_ = tiempo.meses;
    edadDias_ = tiempo.dias;
    FormatearEstadoRegistro(TxtPac, p.completo);
    if (CmdPrestacion->isEnabled()) CmdPrestacion->setFocus();
}

// False only when the database work fails; otherwise `*servicios` tells whether the source and
// programme take services.
bool FrmUsoPre::ServiciosDeFuente(int finId, int prgId, bool* servicios) {
    return Datos().Ejecutar([&](Conexion& db) { *servicios = RecetaConPrestaciones(db, finId, prgId); });
}

void FrmUsoPre::CmdPrestacion_Click() {
    // The validators return true on refusal. Only source ids 1 to 3 open a picker, and only source
    // id 2 sends a programme.
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
    if (ValidarPrograma(CboPrg, CboFin)) return;
    const int finId = DatoSeleccionado(CboFin);
    if (finId < 1 || finId > 3) return;
    const int prgId = finId == 2 ? ProgramaElegido() : 0;
    bool servicios = false;
    if (!ServiciosDeFuente(finId, prgId, &servicios)) return;
    PeticionSelector p;
    p.fuente = finId;
    p.programa = prgId;
    p.siglaPrograma = finId == 2 ? CboPrg->currentText() : QString();
    // Sources with services open the services list; the others open "OtrLisDia", whose empty grid
    // reads as no diagnoses.
    MostrarVentanaPeticion(servicios ? QStringLiteral("OtrLisPre") : QStringLiteral("OtrLisDia"), this, p);
}

void FrmUsoPre::CargarPrestacion(const PrestacionElegida& p) {
    // A non-zero cost marks a tariff service. Only tariff services, and every service in a
    // transfer, are refused when the grid already holds the same id; zero-cost services may
    // repeat.
    const bool tarifa = Val(p.costo) != 0;
    if (tarifa || variante_.traslado)
        for (int f = 1; f < VfxPre->Rows(); ++f)
            if (Entero(VfxPre->TextMatrix(f, cId)) == p.id) {
                MostrarMensajeAdvertencia(QStringLiteral("Este servicio ya fue registrado."));
                FijarColorFondo(CmdPrestacion, ColorAmarillo);
                return;
            }
    idPrestacion_ = p.id;
    lineaNueva_ = true;
    TxtCod->setText(p.codigo);
    TxtPre->setText(p.nombre);
    TxtCos->setText(p.costo);
    ColorearPrestacion(ColorBlanco);
    CmdAgregar->setEnabled(true);
    // A transfer pre-fills the editable unit cost with the picked cost.
    if (variante_.traslado) {
        TxtUni->setText(p.costo);
        TxtUni->setEnabled(true);
        TxtUni->setFocus();
        return;
    }
    // A tariff service fixes the unit cost and asks for the quantity. A zero-cost one fixes the
    // quantity at 1 and asks for the unit cost.
    if (tarifa) {
        TxtCan->clear();
        TxtCan->setEnabled(true);
        TxtUni->setText(p.costo);
        TxtUni->setEnabled(false);
        TxtCan->setFocus();
    } else {
        TxtCan->setText(QStringLiteral("1"));
        TxtCan->setEnabled(false);
        TxtUni->clear();
        TxtUni->setEnabled(true);
        TxtUni->setFocus();
    }
}

bool FrmUsoPre::ValidarLinea() {
    // False when no line is open in the editor. A quantity is required except in a transfer, and a
    // unit cost always.
    if (!CmdAgregar->isEnabled()) return false;
    ColorearPrestacion(ColorBlanco);
    if (!variante_.traslado && ValidarCero(TxtCan, QStringLiteral("Registrar la cantidad."))) return false;
    if (ValidarCero(TxtUni, variante_.traslado ? QStringLiteral("Registrar el costo.") : QStringLiteral("Registrar el costo unitario.")))
        return false;
    // A typed cost must be well formed in every window.
    const bool tecleado = variante_.traslado || Val(TxtCos->text()) == 0;
    if (tecleado && ValidarCosto(TxtUni)) return false;
    return true;
}

QStringList FrmUsoPre::LineaEditada() const {
    // The cells follow the Col order. A transfer saves quantity "1", and costs are normalised by
    // TextoCosto.
    QStringList celdas{QString::number(idPrestacion_), TxtCod->text(), TxtPre->text(),
                       variante_.traslado ? QStringLiteral("1") : TxtCan->text(), TextoCosto(TxtUni->text()), TextoCosto(TxtCto->text())};
    // The tariff mark by the cost's value: "0.00" from the picker is a typed line as "0" is.
    if (!variante_.traslado) celdas << (Val(TxtCos->text()) == 0 ? QStringLiteral("0") : QStringLiteral("1"));
    return celdas;
}

void FrmUsoPre::LineasCambiadas() {
    // After a line is added or removed the total is recomputed and the editor reset. Source and
    // programme stay locked once lines exist.
    TxtTot->setText(SumarColumnaFormato(*VfxPre, cTotal));
    LimpiarPrestacion();
    ColorearPrestacion(ColorSombraBoton);
    HabilitarCantidades(false);
    CmdAgregar->setEnabled(false);
    CmdPrestacion->setEnabled(true);
    HabilitarControles({CboFin, CboPrg}, false);
    // This keeps the last twenty rows in view: with 25 rows, row 5 goes to the top, showing rows 5
    // to 24.
    if (VfxPre->Rows() > 20) VfxPre->scrollTo(VfxPre->model()->index(VfxPre->Rows() - 20, 0), QAbstractItemView::PositionAtTop);
    SeleccionarPrimeraFila(*VfxPre);
    if (CmdPaciente) CmdPaciente->setEnabled(true);
}

void FrmUsoPre::MostrarLinea(int fila) {
    // A tariff line shows its unit as the cost and opens only the quantity. A typed line shows
    // cost "0" and opens only the unit cost. The services button is disabled while correcting.
    idPrestacion_ = Entero(VfxPre->TextMatrix(fila, cId));
    TxtCod->setText(VfxPre->TextMatrix(fila, cCodigo));
    TxtPre->setText(VfxPre->TextMatrix(fila, cServicio));
    const bool tarifa = !variante_.traslado && Entero(VfxPre->TextMatrix(fila, cTarifa)) != 0;
    if (!variante_.traslado) TxtCos->setText(tarifa ? VfxPre->TextMatrix(fila, cUnitario) : QStringLiteral("0"));
    TxtUni->setText(VfxPre->TextMatrix(fila, cUnitario));
    TxtCan->setText(VfxPre->TextMatrix(fila, cCantidad));
    ColorearPrestacion(ColorBlanco);
    TxtCan->setEnabled(tarifa);
    TxtUni->setEnabled(!tarifa);
    CmdPrestacion->setEnabled(false);
    CmdAgregar->setEnabled(true);
    (tarifa ? TxtCan : TxtUni)->setFocus();
}

// Only asks and resets the editor; the caller removes the row when this returns true.
bool FrmUsoPre::QuitarLinea(int fila) {
    CmdPrestacion->setEnabled(true);
    const bool si = MostrarMensajePregunta(QStringLiteral("¿Desea eliminar (") + VfxPre->TextMatrix(fila, cServicio) +
                                               QStringLiteral(") de la grilla?"),
                                           QStringLiteral("Que"));
    LimpiarPrestacion();
    ColorearPrestacion(ColorSombraBoton);
    HabilitarCantidades(false);
    CmdAgregar->setEnabled(false);
    // The focus stays on the grid if a line remains after the removal. For example with 2 rows, a
    // yes leaves only the heading row and the focus goes to the services button.
    if (VfxPre->Rows() - (si ? 1 : 0) > 1)
        VfxPre->setFocus();
    else
        CmdPrestacion->setFocus();
    return si;
}

// ---- the save

bool FrmUsoPre::Validar() {
    PintarControles({TxtDoc, CboFin, CboPrg, TxtObs}, ColorBlanco);
    if (ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return false;
    // The number is checked for new documents, and in a modification only when it differs from the
    // loaded one.
    if (!variante_.modificacion || TxtDoc->text() != documentoAnterior_) {
        bool usado = false;
        if (!Datos().Ejecutar([&](Conexion& db) { usado = DocumentoServicioUsado(db, variante_.salRre, TxtDoc->text()); }))
            return false;
        if (usado) {
            MostrarMensajeAdvertencia(MensajeDocumentoServicio(variante_, TxtDoc->text()));
            FijarColorFondo(TxtDoc, ColorAmarillo);
            TxtDoc->setFocus();
            return false;
        }
    }
    // Source, programme and date are checked only on new documents, since a modification keeps
    // them locked.
    if (!variante_.modificacion) {
        if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
        if (ValidarPrograma(CboPrg, CboFin)) return false;
        if (FechaDocumentoRechazada(this, DtpFch, CmdAceptar)) return false;
    }
    if (ParteVacia(TxtRep, CmdRepresentante, QStringLiteral("Seleccione un representante de la lista de representantes."))) {
        FijarColorFondo(TxtRep, ColorAmarillo);
        return false;
    }
    if (variante_.traslado &&
        ParteVacia(TxtPac, CmdPaciente, QStringLiteral("Seleccione un paciente de la lista de pacientes."))) {
        FijarColorFondo(TxtPac, ColorAmarillo);
        return false;
    }
    // Fewer than 2 rows means only the heading row: no lines.
    if (VfxPre->Rows() < 2) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay servicios registrados."));
        CmdPrestacion->setFocus();
        return false;
    }
    // A correction or a new line still open in the editor must be added or cancelled with Esc
    // before saving.
    if (FilaCorregida() > 0 && CmdAgregar->isEnabled()) {
        MostrarMensajeAdvertencia(QStringLiteral("¡Hay un servicio en proceso de corrección de datos!\r\rPresione el botón agregar "
                                                 "para correjir los datos o presione (ESCAPE) para cancelarlo."));
        CmdAgregar->setFocus();
        return false;
    }
    if (CmdAgregar->isEnabled()) {
        MostrarMensajeAdvertencia(QStringLiteral("¡Hay un servicio en proceso de registro de datos!\r\rRegistre los datos y "
                                                 "presiones el botón agregar o presione (ESCAPE) para cancelarlo."));
        CmdAgregar->setFocus();
        return false;
    }
    if (ValidarObservacion(TxtObs)) return false;
    // Exactly two rows means a single service, which needs an extra confirmation outside
    // transfers.
    if (!variante_.traslado && VfxPre->Rows() == 2 &&
        !MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea guardar los servicios complementarios con un solo servicio?"),
                                QStringLiteral("Exc"))) {
        CmdPrestacion->setFocus();
        return false;
    }
    if (!BuscarVarianteServicio(Clave())) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return false;
    }
    const QString inicio = variante_.modificacion
                               ? QStringLiteral("¿Desea guardar las%1modificaciones de servicios complementarios ")
                                     .arg(variante_.salRre == 8 || variante_.salRre == 10 ? QStringLiteral("  ") : QStringLiteral(" "))
                               : QStringLiteral("¿Desea guardar los servicios complementarios ");
    if (!MostrarMensajePregunta(inicio + variante_.descripcion + QStringLiteral(" Nº Doc: ") + TxtDoc->text() + QStringLiteral("?"),
                                QStringLiteral("Que")))
        return false;
    // A transfer asks a second confirmation of its total before saving.
    if (variante_.traslado &&
        !MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro que el monto total del traslado es de ") + TxtTot->text() +
                                    QStringLiteral(" Bs.?"),
                                QStringLiteral("Exc")))
        return false;
    return true;
}

void FrmUsoPre::CmdAceptar_Click() {
    if (Estado() != EstadoRegistro::Edicion) return;
    // Warning colours left on the buttons by earlier refusals are reset before validating again.
    for (QPushButton* b : {CmdRepresentante, CmdPrestacion, CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar})
        FijarColorFondo(b, ColorCaraBoton);
    if (CmdPaciente) FijarColorFondo(CmdPaciente, ColorCaraBoton);
    if (!Validar()) return;
    DocumentoServicio d;
    d.clave = Clave();
    d.salId = idSalida_;
    d.documento = TxtDoc->text();
    d.documentoAnterior = documentoAnterior_;
    d.finId = DatoSeleccionado(CboFin);
    d.prgId = ProgramaElegido();
    d.repId = idRepresentante_;
    d.pacId = idPaciente_;
    d.anios = edadAnios_;
    d.meses = edadMeses_;
    d.dias = edadDias_;
    d.fecha = DtpFch->Fecha();
    d.observacion = TxtObs->text();
    // Rows from 1 skip the heading row; a transfer has no tariff column, so its lines never carry
    // the mark.
    for (int f = 1; f < VfxPre->Rows(); ++f) {
        LineaServicio l;
        l.id = Entero(VfxPre->TextMatrix(f, cId));
        l.cantidad = VfxPre->TextMatrix(f, cCantidad);
        l.unitario = VfxPre->TextMatrix(f, cUnitario);
        l.total = VfxPre->TextMatrix(f, cTotal);
        l.tarifa = !variante_.traslado && Entero(VfxPre->TextMatrix(f, cTarifa)) != 0;
        d.lineas.push_back(l);
    }
    ResultadoServicio r;
    Trabajo trabajo(this);
    trabajo.Ocupado();
    if (!trabajo.Ejecutar([&](Conexion& db) {
            // A new document learns at save time whether its source and programme take services; a
            // modification keeps the value read when it was loaded.
            if (!variante_.modificacion) {
                bool servicios = true;
                servicios = RecetaConPrestaciones(db, d.finId, d.prgId);
                prestaciones_ = servicios;
            }
            d.prestaciones = prestaciones_;
            r = GuardarServicio(db, d);
        }) ||
        !r.guardado.guardado)
        return;
    idSalida_ = r.guardado.id;
    obsId_ = r.guardado.obsId;
    // Only a new document gets its number from the save. `documentoAnterior_` takes the saved
    // number, so a later check compares against it.
    if (!variante_.modificacion) TxtNro->setText(QString::number(r.salNro));
    documentoAnterior_ = d.documento;
    FijarEstado(EstadoRegistro::Guardado);
    if (CmdPaciente) CmdPaciente->setEnabled(false);
    const QString doc = TxtDoc->text();
    if (variante_.traslado)
        MostrarMensajeInformacion(QStringLiteral("El servicio complemetario Nº Doc: ") + doc +
                                  (variante_.modificacion ? QStringLiteral(" se modificó correctamente.")
                                                          : QStringLiteral(" se guardó correctamente.")));
    else
        MostrarMensajeInformacion(QStringLiteral("Los servicios complemetarios Nº Doc: ") + doc +
                                  (variante_.modificacion ? QStringLiteral(" se modificaron correctamente.")
                                                          : QStringLiteral(" se guardaron correctamente.")));
    FijarColorFondo(CmdNuevo, ColorAmarillo);
    CmdNuevo->setFocus();
}

// What the printout needs of the saved document. The programme is empty when none is chosen, and
// the month is named from the document's date.
DocumentoServicioElegido FrmUsoPre::Elegido() const {
    DocumentoServicioElegido d;
    d.modo = Clave();
    d.salId = idSalida_;
    d.numero = TxtNro->text();
    d.documento = TxtDoc->text();
    d.tipo = variante_.nombre;
    d.fuente = CboFin->currentText();
    d.programa = CboPrg->currentIndex() >= 0 ? CboPrg->currentText() : QString();
    d.mes = NombreMes(DtpFch->Fecha().month());
    d.representante = TxtRep->text();
    d.fecha = DtpFch->Fecha();
    d.repId = idRepresentante_;
    d.obsId = obsId_;
    d.finId = DatoSeleccionado(CboFin);
    d.prgId = ProgramaElegido();
    return d;
}

void FrmUsoPre::Imprimir() { ImprimirServicio(Elegido(), variante_); }

} // namespace pluva
