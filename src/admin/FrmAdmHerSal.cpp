/*
 * Records a stock-balance control. The user picks a control kind, the responsible person and,
 * except for the personal kind, a representative, then types a physical count for every supply row
 * loaded from the database. Preparar loads the rows and fetches the next control number, and
 * Preparado fills the kind combo and the counted/total counter. Counts are typed in an inline box
 * laid over the grid cell and are kept only when confirmed with Enter; each confirmation recolours
 * the row and recomputes the excess, shortage and total. CmdAceptar_Click refuses to save until
 * every row is counted, and F5 on Nuevo or Cancelar opens the report view of a saved control.
 */
#include "admin/FrmAdmHerSal.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "admin/saldos_control.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "core/ventanas.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/controles_fecha.h"
#include "ui/modales.h"
#include "ui/peticiones.h"
#include "ui/tamano.h"

namespace pluva {
namespace {

// Column 0 holds the supply id, which is read back with toInt when saving and for the lot detail.
// kAnchos gives column 0 and the last column a width of 0, so both stay hidden.
const QStringList kTitulos = {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                              QStringLiteral("Forma F./Presentación"), QStringLiteral("Consentración/Unidad"),
                              QStringLiteral("C./Pro."), QStringLiteral("Saldo Sistema"), QStringLiteral("Saldo Físico"),
                              QStringLiteral("Diferencia")};
const std::vector<int> kAnchos = {0, 900, 5050, 2600, 2600, 1000, 1300, 1300, 0};

// These indexes point into kTitulos: 5 is "C./Pro.", 6 "Saldo Sistema" and 7 "Saldo Físico". The
// grid code and the save code both read cells through them.
constexpr int kColCodigo = 1;
constexpr int kColCosto = 5;
constexpr int kColSistema = 6;
constexpr int kColFisico = 7;
constexpr ColorVB kAzulContado = 0xC07000;

// Shown in LblTex while no kind is chosen, and also passed as the message when the pickers are
// pressed with an empty combo.
const QString kSinTipo = QStringLiteral("Seleccionar el tipo de control de saldos.");

// Kind k shows entry k-1, because Preparado stores i+1 as the item data of combo option i. The
// order here must match the options from TiposControlSaldos.
const QString kTextosTipo[] = {
    QStringLiteral("Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la persona "
                   "responsable de la (FIM), todas las diferencias encontradas deberán ser resueltas mediante el registro de "
                   "ajustes (+) y/o (-) y el tipo de ajuste (Control de Saldos), las diferencias no necesariamente podrán ser "
                   "respaldadas ya que no se sabe con claridad cómo, ni quien, ni cuando se originaron."),
    QStringLiteral("Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la NUEVA "
                   "persona responsable de la (FIM), todas las diferencias encontradas deberán ser resueltas mediante el "
                   "registro de ajustes (+) y/o (-) mediante el tipo de ajuste (Control de Saldos), las diferencias "
                   "encontradas son responsabilidad de la ANTERIOR responsable de la (FIM) y el (GAM) ejecutor de estas."),
    QStringLiteral("Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la persona "
                   "responsable de la (FIM), los cuales deberán ser debidamente respaldados a la hora de registrar los "
                   "ajustes (+) y/o (-) correspondientes."),
};

} // namespace

// Builds and lays out the widgets, wires focus, keys and grid signals, and ends with Iniciar once
// everything exists.
FrmAdmHerSal::FrmAdmHerSal(const QString& clave, QWidget* padre) : VentanaRegistro(clave, "FrmAdmHerSal", padre) {
    setWindowTitle(QStringLiteral("Administración > Herramientas > Control de Saldos (FIM/GAM)"));
    LblTex = new QLabel(kSinTipo, this);
    LblTex->setObjectName(QStringLiteral("LblTex"));
    LblTex->setWordWrap(true);
    LblTex->setMinimumHeight(TwipsAPixeles(700));
    CboTip = CrearCombo(this, "CboTip");
    DtpFch = new SelectorFecha(this);
    DtpFch->setObjectName(QStringLiteral("DtpFch"));
    DtpFch->setDate(Hoy());
    AjustarAnchoFecha(DtpFch);
    CmdResponsable = CrearBoton(this, "CmdResponsable", QStringLiteral("..."));
    CmdRepresentante = CrearBoton(this, "CmdRepresentante", QStringLiteral("..."));
    CmdRepresentante->setToolTip(QStringLiteral("Seleccionar el representante."));
    for (QPushButton* b : {CmdResponsable, CmdRepresentante}) b->setMaximumWidth(TwipsAPixeles(400));
    TxtDsr = CajaMostrada(this, "TxtDsr");
    TxtRep = CajaMostrada(this, "TxtRep");
    TxtObs = CrearTexto(this, "TxtObs", 250);
    TxtNro = CajaMostrada(this, "TxtNro", Qt::AlignHCenter);
    TxtSal = CajaMostrada(this, "TxtSal", Qt::AlignHCenter);
    TxtPos = CajaMostrada(this, "TxtPos", Qt::AlignRight);
    TxtNeg = CajaMostrada(this, "TxtNeg", Qt::AlignRight);
    TxtTot = CajaMostrada(this, "TxtTot", Qt::AlignRight);
    // Twelve characters is enough for values such as "24/24" and the money sums.
    for (QLineEdit* t : {TxtNro, TxtSal, TxtPos, TxtNeg, TxtTot}) FijarCaracteres(t, 12);
    VfxSal = CrearGrilla(this, "VfxSal");
    // The editor is a child of the grid viewport, so the visualItemRect geometry used in
    // AbrirEdicionSaldoFisico lands on the cell itself.
    TxtRes = CrearTexto(VfxSal->viewport(), "TxtRes", kDigitosConteo);
    TxtRes->setAlignment(Qt::AlignRight);
    TxtRes->hide();
    // Only digits get through while typing. ConfirmarSaldoFisico strips non-digits again for
    // pasted text.
    InstalarFiltro(TxtRes, FiltrarNumeros);
    CrearBotones(QStringLiteral("NU1"), QStringLiteral("AC1"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(LblTex);
    auto* datos = new QGridLayout;
    datos->addWidget(Etiqueta(this, "Tipo de Control:"), 0, 0);
    datos->addWidget(CboTip, 0, 1, 1, 2);
    datos->addWidget(Etiqueta(this, "Fecha:"), 0, 3);
    datos->addWidget(DtpFch, 0, 4);
    datos->addWidget(Etiqueta(this, "Nº:"), 0, 5);
    datos->addWidget(TxtNro, 0, 6);
    datos->addWidget(Etiqueta(this, "Responsable (FIM):"), 1, 0);
    datos->addWidget(CmdResponsable, 1, 1);
    datos->addWidget(TxtDsr, 1, 2, 1, 5);
    datos->addWidget(Etiqueta(this, "Representante (GAM):"), 2, 0);
    datos->addWidget(CmdRepresentante, 2, 1);
    datos->addWidget(TxtRep, 2, 2, 1, 5);
    datos->setColumnStretch(2, 1);
    raiz->addLayout(datos);
    raiz->addWidget(VfxSal, 1);
    auto* sumas = new QHBoxLayout;
    sumas->addWidget(Etiqueta(this, "Saldos Físicos:"));
    sumas->addWidget(TxtSal);
    sumas->addStretch();
    sumas->addWidget(Etiqueta(this, "Exedente (Bs.):"));
    sumas->addWidget(TxtPos);
    sumas->addWidget(Etiqueta(this, "Faltante (Bs.):"));
    sumas->addWidget(TxtNeg);
    sumas->addWidget(Etiqueta(this, "Total (Bs.):"));
    sumas->addWidget(TxtTot);
    raiz->addLayout(sumas);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Etiqueta(this, "Observación:"));
    pie->addWidget(TxtObs, 1);
    raiz->addLayout(pie);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});

    FijarCampos({TxtNro, TxtDsr, TxtRep, TxtSal, TxtPos, TxtNeg, TxtTot, CboTip, TxtObs},
                {CboTip, DtpFch, TxtObs, CmdResponsable, CmdRepresentante});
    AgregarGrilla(VfxSal);

    // Focus and keys.
    InstalarFoco(CboTip, [this]() -> QWidget* { return CmdResponsable->isEnabled() ? CmdResponsable : nullptr; });
    InstalarFoco(DtpFch, [this]() -> QWidget* { return CmdResponsable->isEnabled() ? CmdResponsable : nullptr; });
    InstalarFoco(CmdResponsable);
    InstalarFoco(CmdRepresentante);
    InstalarFiltro(TxtObs, FiltrarTexto, true);
    InstalarFoco(TxtObs, CmdAceptar);
    MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS"));
    InstalarFoco(VfxSal);
    connect(CboTip, qOverload<int>(&QComboBox::activated), this, [this](int) { CboTip_Click(); });
    // The check runs only while the date is enabled. After saving it is disabled, and Vaciar's
    // reset to today does not meet the condition.
    connect(DtpFch, &QDateEdit::dateChanged, this, [this](const QDate& fecha) {
        if (DtpFch->isEnabled() && fecha != Hoy()) ValidarFechaHoy(DtpFch);
    });
    connect(CmdResponsable, &QPushButton::clicked, this, [this] { CmdResponsable_Click(); });
    connect(CmdRepresentante, &QPushButton::clicked, this, [this] { CmdRepresentante_Click(); });
    VfxSal->setMouseTracking(true);
    connect(VfxSal, &QTableWidget::cellEntered, this, [this](int fila, int) {
        // Row 0 is the header. The tooltip (code, name, form, concentration) appears only over a
        // data row and only when at least one exists.
        VfxSal->setToolTip(fila >= 1 && VfxSal->Rows() > 1
                               ? QStringLiteral("(") + VfxSal->TextMatrix(fila, 1) + QStringLiteral(") ") +
                                     VfxSal->TextMatrix(fila, 2) + QStringLiteral(", ") + VfxSal->TextMatrix(fila, 3) +
                                     QStringLiteral(", ") + VfxSal->TextMatrix(fila, 4)
                               : QString());
    });
    connect(VfxSal, &QTableWidget::cellClicked, this, [this](int fila, int columna) {
        // Only the "Saldo Físico" column opens the count editor on a single click. A double click
        // anywhere on a data row shows the lots.
        if (columna == kColFisico && fila >= 1) AbrirEdicionSaldoFisico();
    });
    connect(VfxSal, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        if (fila >= 1) MostrarLotes();
    });
    connect(VfxSal, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Enter and Return open the same inline editor as a click. F5 exports the grid under the
        // window title.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            VfxSal->ConsumirTecla();
            AbrirEdicionSaldoFisico();
        } else if (tecla == Qt::Key_F5) {
            VfxSal->ConsumirTecla();
            ExportarGrillaVentana(*VfxSal, windowTitle());
        }
    });
    connect(VfxSal, &Grilla::MenuSolicitado, this, [this](const QPoint& p) {
        MostrarMenuGrilla(*VfxSal, p, windowTitle(),
                          LeyendaControlSaldos());
    });
    // The four filters are handled in eventFilter: editor keys and focus, F5 on Nuevo and
    // Cancelar, and the hover tooltip on the responsible picker.
    TxtRes->installEventFilter(this);
    CmdResponsable->installEventFilter(this);
    CmdNuevo->installEventFilter(this);
    CmdCancelar->installEventFilter(this);

    FijarAnchoDisenado(VfxSal, kAnchos);
    Iniciar();
}

// ---------------------------------------------------------------- states

void FrmAdmHerSal::DisponerGrillas() { LimpiarGrilla(*VfxSal, false); }

void FrmAdmHerSal::ConfigurarGrillaControl() {
    // Clears with the header kept, then sets titles and widths, so CargarGrilla fills a grid that
    // already has its nine columns.
    LimpiarGrilla(*VfxSal, true);
    ConfigurarEncabezadoGrilla(*VfxSal, kTitulos);
    ConfigurarAnchosGrilla(*VfxSal, kAnchos);
}

// Hides any open count editor and sets idControl_ back to 0, so a later view cannot pick up the
// previous control number.
void FrmAdmHerSal::Vaciar() {
    VentanaRegistro::Vaciar();
    TxtRes->hide();
    DtpFch->setDate(Hoy());
    LimpiarGrilla(*VfxSal, false);
    idControl_ = 0;
}

// The grid is configured before loading, so an empty result still shows headers along with the "No
// hay saldos registrados." message.
void FrmAdmHerSal::Preparar(Conexion& db) {
    ConfigurarGrillaControl();
    idControl_ = NuevoIdControl(db);
    const Sentencia s = ConsultaSuministrosControl();
    CargarGrilla(*VfxSal, db, s.sql, s.parametros, kColumnasSuministrosControl, QStringLiteral("No hay saldos registrados."),
                 true);
}

void FrmAdmHerSal::Preparado() {
    TxtNro->setText(QString::number(idControl_));
    dsrId_ = 0;
    repId_ = 0;
    // The combo starts with no selection (-1), so TipoElegido returns 0 until the user chooses a
    // kind.
    CargarComboOpciones(CboTip, TiposControlSaldos(), -1);
    for (int i = 0; i < CboTip->count(); ++i) CboTip->setItemData(i, i + 1);
    // Rows() counts the header. For example, 25 grid rows show "0/24", meaning no counts yet out
    // of 24 supplies.
    TxtSal->setText(QStringLiteral("0/") + QString::number(VfxSal->Rows() - 1));
}

void FrmAdmHerSal::EstadoFijado(EstadoRegistro estado) {
    // The party boxes only show what the pickers handed.
    for (QLineEdit* t : {TxtNro, TxtDsr, TxtRep, TxtSal, TxtPos, TxtNeg, TxtTot}) t->setEnabled(false);
    if (estado == EstadoRegistro::Edicion) {
        VfxSal->setEnabled(true);
        CboTip->setFocus();
    }
    // On returning to the locked state, the label shows the last chosen kind's text, or the prompt
    // if no kind was chosen yet.
    if (estado == EstadoRegistro::Bloqueado) LblTex->setText(textoTipo_.isEmpty() ? kSinTipo : textoTipo_);
}

// Gives 0 for no selection, otherwise the stored item data, which starts at 1.
int FrmAdmHerSal::TipoElegido() const { return CboTip->currentIndex() < 0 ? 0 : CboTip->currentData().toInt(); }

// ---------------------------------------------------------------- kind and parties

void FrmAdmHerSal::CboTip_Click() {
    // Changing the kind empties both party boxes, because the person asked for (current or
    // previous) depends on the kind.
    for (QLineEdit* t : {TxtDsr, TxtRep}) {
        t->clear();
        FormatearEstadoRegistro(t, 1);
    }
    const int tipo = TipoElegido();
    if (tipo == 0) return;
    if (tipo == kTipoControlPuntoPartida) {
        std::optional<Rechazo> rechazo;
        // The starting-point kind is checked against the database. If the call itself fails, the
        // method returns with the pickers as they were.
        if (!Datos().Ejecutar([&](Conexion& db) { rechazo = VerificarTipoControl(db, tipo); })) return;
        if (rechazo) {
            MostrarMensajeAdvertencia(rechazo->Mensaje());
            // A rejected kind clears the selection and disables both pickers, so no party can be
            // chosen until another kind is picked.
            CboTip->setCurrentIndex(-1);
            CmdResponsable->setEnabled(false);
            CmdRepresentante->setEnabled(false);
            return;
        }
    }
    textoTipo_ = kTextosTipo[tipo - 1];
    LblTex->setText(textoTipo_);
    CmdResponsable->setEnabled(true);
    // The personal kind needs no representative. Filling the box with "No necesita" lets the empty
    // check in CmdAceptar_Click pass, while repId_ stays 0.
    CmdRepresentante->setEnabled(tipo != kTipoControlPersonal);
    if (tipo == kTipoControlPersonal) {
        TxtRep->setText(QStringLiteral("No necesita"));
        repId_ = 0;
    }
}

void FrmAdmHerSal::CmdResponsable_Click() {
    if (ValidarComboVacio(CboTip, kSinTipo)) return;
    const int tipo = TipoElegido();
    // Starting-point and responsible-change kinds need different people (current versus previous),
    // so the user is told which one before the list opens.
    if (tipo == kTipoControlPuntoPartida || tipo == kTipoControlCambioResponsable)
        MostrarMensajeInformacion(QStringLiteral("El control de saldos (") + CboTip->currentText() +
                                  (tipo == kTipoControlPuntoPartida
                                       ? QStringLiteral(") necesita que registre el responsable ACTUAL de la FIM.")
                                       : QStringLiteral(") necesita que registre el responsable ANTERIOR de la FIM.")));
    MostrarVentanaModal(QStringLiteral("OtrLisDsr"), this);
}

void FrmAdmHerSal::CargarDispensador(const ParteElegida& d) {
    const int tipo = TipoElegido();
    // For these kinds the chosen person must be confirmed. Answering no clears the box and reopens
    // the list, and dsrId_ keeps its former value.
    if (tipo == kTipoControlPuntoPartida || tipo == kTipoControlCambioResponsable) {
        const QString pregunta = tipo == kTipoControlPuntoPartida
                                     ? QStringLiteral("¿Es (") + d.texto + QStringLiteral(") el responsable ACTUAL de la (FIM)?")
                                     : QStringLiteral("¿Es (") + d.texto + QStringLiteral(") el responsable ANTERIOR de la (FIM)?");
        if (!MostrarMensajePregunta(pregunta, QStringLiteral("Exc"))) {
            TxtDsr->clear();
            FormatearEstadoRegistro(TxtDsr, 1);
            CmdResponsable_Click();
            return;
        }
    }
    dsrId_ = d.id;
    TxtDsr->setText(d.texto);
    FormatearEstadoRegistro(TxtDsr, d.completo);
    // Focus moves on to the next step: the representative if that picker is enabled, otherwise the
    // count grid.
    if (CmdRepresentante->isEnabled())
        CmdRepresentante->setFocus();
    else if (VfxSal->isEnabled())
        VfxSal->setFocus();
}

void FrmAdmHerSal::CmdRepresentante_Click() {
    if (ValidarComboVacio(CboTip, kSinTipo)) return;
    MostrarVentanaModal(QStringLiteral("OtrLisRep"), this);
}

void FrmAdmHerSal::CargarRepresentante(const ParteElegida& r) {
    repId_ = r.id;
    TxtRep->setText(r.texto);
    FormatearEstadoRegistro(TxtRep, r.completo);
    if (VfxSal->isEnabled()) VfxSal->setFocus();
}

// ---------------------------------------------------------------- counts

void FrmAdmHerSal::AbrirEdicionSaldoFisico() {
    // Counting happens only in edit mode and with at least one data row. The row is clamped to 1
    // so the header is never edited.
    if (Estado() != EstadoRegistro::Edicion || VfxSal->Rows() < 2) return;
    const int fila = std::max(1, VfxSal->Row());
    VfxSal->SetRow(fila);
    VfxSal->SetCol(kColFisico);
    TxtRes->setText(VfxSal->TextMatrix(fila, kColFisico));
    TxtRes->setGeometry(VfxSal->visualItemRect(VfxSal->item(fila, kColFisico)));
    TxtRes->show();
    TxtRes->raise();
    TxtRes->setFocus();
    FijarColorFondo(TxtRes, ColorAmarillo);
    TxtRes->selectAll();
    MarcarSeleccionAmarilla(*VfxSal);
}

void FrmAdmHerSal::ConfirmarSaldoFisico() {
    const int fila = VfxSal->Row();
    if (fila < 1 || fila >= VfxSal->Rows()) return CerrarEdicion();
    // Digits only (the filter also covers paste), at most nine of them.
    QString texto = TxtRes->text();
    // For example, a pasted "1.2a5" becomes "125", then is cut to kDigitosConteo digits.
    texto.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    texto = texto.left(kDigitosConteo);
    VfxSal->SetTextMatrix(fila, kColFisico, texto);
    // Colour 0 means no colour. With a system balance of 10, a count of 7 paints the row orange,
    // 12 paints it light yellow, and 10 leaves it plain. An empty count also clears the blue mark
    // on the code cell.
    ColorVB color = 0;
    if (!texto.isEmpty()) {
        const double f = Val(texto);
        const double s = Val(VfxSal->TextMatrix(fila, kColSistema));
        if (f < s) color = ColorNaranja;
        else if (f > s) color = ColorAmarilloClaro;
    }
    ColorearFila(*VfxSal, fila, color, false);
    ColorearCelda(*VfxSal, kColCodigo, fila, texto.isEmpty() ? ColorVB{0} : kAzulContado, false);
    const int contados = CalcularTotales();
    TxtSal->setText(QString::number(contados) + QLatin1Char('/') + QString::number(VfxSal->Rows() - 1));
    SeleccionarPrimeraFila(*VfxSal);
    // The cursor steps to the next row (or stays on the last), so repeated Enter walks down the
    // list counting each supply.
    VfxSal->SetRow(fila < VfxSal->Rows() - 1 ? fila + 1 : fila);
    CerrarEdicion();
}

void FrmAdmHerSal::CerrarEdicion() {
    VfxSal->setFocus();
    // Any text still in the editor is discarded. The typed count survives only through
    // ConfirmarSaldoFisico.
    TxtRes->clear();
    TxtRes->hide();
}

int FrmAdmHerSal::CalcularTotales() {
    std::vector<ConteoControl> filas;
    // Each row passes its system balance, count and cost as grid text. CalcularTotalesControl
    // returns the formatted excess, shortage and total strings plus the number of counted rows.
    for (int f = 1; f < VfxSal->Rows(); ++f)
        filas.push_back({VfxSal->TextMatrix(f, kColSistema), VfxSal->TextMatrix(f, kColFisico), VfxSal->TextMatrix(f, kColCosto)});
    const TotalesControl t = pluva::CalcularTotalesControl(filas);
    TxtPos->setText(t.positivos);
    TxtNeg->setText(t.negativos);
    TxtTot->setText(t.total);
    // The count of counted rows feeds the "n/N" counter and the all-counted check in
    // CmdAceptar_Click.
    return t.contados;
}

void FrmAdmHerSal::MostrarLotes() {
    const int fila = VfxSal->Row();
    // Lots are listed only for a data row whose system balance is above zero. Rows with no stock
    // have none to show.
    if (fila < 1 || fila >= VfxSal->Rows() || Val(VfxSal->TextMatrix(fila, kColSistema)) <= 0) return;
    PeticionDetalle p;
    p.lista = QStringLiteral("ListaLotesFechasSaldo");
    // The hidden column 0 gives the supply id for the lot list. The code and a joined description
    // label the detail window.
    p.ids = {VfxSal->TextMatrix(fila, 0).toInt()};
    p.codigo = VfxSal->TextMatrix(fila, 1);
    p.nombre = VfxSal->TextMatrix(fila, 2) + QStringLiteral(", ") + VfxSal->TextMatrix(fila, 3) + QStringLiteral(", ") +
               VfxSal->TextMatrix(fila, 4);
    AbrirDetalleLista(QStringLiteral("OtrLisDoc"), this, p);
}

bool FrmAdmHerSal::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == TxtRes) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ConfirmarSaldoFisico();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                CerrarEdicion();
                SeleccionarPrimeraFila(*VfxSal);
                return true;
            }
        } else if (evento->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
            // A count not confirmed with Enter is dropped.
            TxtRes->clear();
            TxtRes->hide();
        }
    } else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F5 &&
               (objeto == CmdNuevo || objeto == CmdCancelar)) {
        if (Estado() == EstadoRegistro::Guardado) AbrirVistaControl();
        // F5 is swallowed on both buttons in every state, but the report opens only after the
        // control was saved.
        return true;
    } else if (objeto == CmdResponsable && evento->type() == QEvent::Enter) {
        const int tipo = TipoElegido();
        // The tooltip follows the chosen kind at hover time. With no kind chosen the previous
        // tooltip stays.
        if (tipo == kTipoControlPuntoPartida) CmdResponsable->setToolTip(QStringLiteral("Seleccionar el responsble ACTUAL de la FIM."));
        else if (tipo == kTipoControlCambioResponsable)
            CmdResponsable->setToolTip(QStringLiteral("Seleccionar el responsble ANTERIOR de la FIM."));
        else if (tipo == kTipoControlPersonal) CmdResponsable->setToolTip(QStringLiteral("Seleccionar el responsble de la FIM."));
    }
    return VentanaRegistro::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- save, cancel, print view

void FrmAdmHerSal::CmdAceptar_Click() {
    if (Estado() != EstadoRegistro::Edicion) return;
    RestaurarColorCombo(CboTip);
    // Highlights left by an earlier refusal are reset before the checks run again in order: kind,
    // responsible, representative, counts, observation and confirmation.
    for (QPushButton* b : {CmdResponsable, CmdRepresentante, CmdNuevo, CmdAceptar, CmdCancelar}) FijarColorFondo(b, ColorCaraBoton);
    const auto rehusar = [this] {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
    };
    if (ValidarComboVacio(CboTip, QStringLiteral("Seleccione el tipo de control de saldos."))) return;
    if (TxtDsr->text().isEmpty()) {
        MostrarMensajeAdvertencia(QStringLiteral("Seleccione el responsable de la FIM."));
        if (CmdResponsable->isEnabled()) CmdResponsable->setFocus();
        return;
    }
    if (TxtRep->text().isEmpty()) {
        MostrarMensajeAdvertencia(QStringLiteral("Seleccione el respresentante del Gobierno Municipal Autónomo (GMA)."));
        if (CmdRepresentante->isEnabled()) CmdRepresentante->setFocus();
        return;
    }
    // For example, 23 of 24 rows counted is refused. With only the header row (no supplies) the
    // check is skipped.
    if (CalcularTotales() != VfxSal->Rows() - 1 && VfxSal->Rows() > 1) {
        MostrarMensajeAdvertencia(QStringLiteral("No se puede guardar el control de saldos sin antes registrar todos los "
                                                 "saldos físicos."));
        return rehusar();
    }
    if (ValidarObservacion(TxtObs)) return;
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar el control de saldos?"), QStringLiteral("Que"))) return rehusar();

    ControlSaldos c;
    c.tipo = TipoElegido();
    c.nombre = CboTip->currentText();
    c.dsrId = dsrId_;
    // Forced to 0 for the personal kind even if a representative was picked before switching
    // kinds.
    c.repId = c.tipo == kTipoControlPersonal ? 0 : repId_;
    c.fecha = DtpFch->date();
    c.observacion = TxtObs->text();
    for (int f = 1; f < VfxSal->Rows(); ++f)
        c.lineas.push_back({VfxSal->TextMatrix(f, 0).toInt(), VfxSal->TextMatrix(f, kColSistema),
                            VfxSal->TextMatrix(f, kColFisico), VfxSal->TextMatrix(f, kColCosto)});
    int id = 0;
    // If the database call fails, the window stays in edit mode with everything as typed. On
    // success the stored id replaces the number shown at preparation.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { id = GuardarControlSaldos(db, c); })) return;
    idControl_ = id;
    TxtNro->setText(QString::number(id));
    QuitarColoresGrilla(*VfxSal);
    // Once saved, the row colours are removed and the parties and date are locked. The Guardado
    // state is what lets F5 open the report.
    FijarEstado(EstadoRegistro::Guardado);
    for (QLineEdit* t : {TxtDsr, TxtRep}) FijarColorFondo(t, ColorAqua);
    CmdResponsable->setEnabled(false);
    CmdRepresentante->setEnabled(false);
    DtpFch->setEnabled(false);
    MostrarMensajeInformacion(QStringLiteral("El control de saldos se guardó correctamente."));
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

void FrmAdmHerSal::CmdCancelar_Click() {
    if (Estado() == EstadoRegistro::Bloqueado) {
        Cerrar();
        return;
    }
    // Only an edit with supplies asks first. A saved control, or an edit with no rows, is cleared
    // straight away and goes back to the locked state.
    if (Estado() == EstadoRegistro::Edicion && VfxSal->Rows() > 1 &&
        !MostrarMensajePregunta(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
        return;
    Vaciar();
    FijarEstado(EstadoRegistro::Bloqueado);
    for (QPushButton* b : {CmdResponsable, CmdRepresentante, CmdNuevo, CmdAceptar}) FijarColorFondo(b, ColorCaraBoton);
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

void FrmAdmHerSal::AbrirVistaControl() {
    // Built from the values on screen. It is reached only from F5 in the saved state, so
    // idControl_ is the stored id and the date goes as dd/MM/yyyy text.
    ControlSaldosElegido c;
    c.id = idControl_;
    c.tipo = CboTip->currentText();
    c.responsable = TxtDsr->text();
    c.representante = TxtRep->text();
    c.observacion = TxtObs->text();
    c.fecha = DtpFch->date().toString(QStringLiteral("dd/MM/yyyy"));
    c.numeroTipo = TipoElegido();
    AbrirVistaDirecta(vista_, QStringLiteral("AdmRepSal"), this, c);
}

} // namespace pluva
