/*
 * A working window that edits a saved prescription or receipt. CmdNuevo opens the OtrLisRre list;
 * its choice comes back through CargarRecetario, which reads the record and the source and
 * programme options, fills the header and both grids, and unlocks the form. Two flags gate the
 * handlers: libre_ is true while no record is loaded, and cargando_ is true while the code itself
 * sets controls. Changes to the header are confirmed against the texts captured at load, and a
 * change of source or programme empties the services grid through AlinearFuente. CmdAceptar checks
 * the fields in screen order, saves the loaded record together with the new values, and locks the
 * form again.
 */
#include "dispensing/FrmAdmModRre.h"
#include "ui/peticiones.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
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
#include "dispensing/recetas.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "ui/cajas.h"
#include "ui/modales.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// One width for each of the eight VfxSum columns, in the order of the headings in
// ConfigurarGrillaSuministros.
const std::vector<int> kAnchosSum = {900, 7000, 1250, 1000, 1100, 1100, 1100, 1300};
// A loaded record's tipo is 1-based and indexes this list through tipo - 1, so a stored tipo 1
// shows "AMB".
const QStringList kTipos = {QStringLiteral("AMB"), QStringLiteral("INT"), QStringLiteral("ODO"), QStringLiteral("ESP")};

QString NombreFuente(int finId) {
    // Sources 1 to 3 have names and any other id gives "". CmdAceptar treats that empty name as an
    // error and does not save.
    return finId == 1 ? NombreFuente1 : finId == 2 ? NombreFuente2 : finId == 3 ? NombreFuente3 : QString();
}

} // namespace

// The window starts in the locked, empty state, with focus on CmdNuevo. Nothing can be edited
// until a record comes back from the list.
FrmAdmModRre::FrmAdmModRre(const QString& clave, QWidget* padre) : VentanaTrabajo(clave, "FrmAdmModRre", padre) {
    setWindowTitle(QStringLiteral("Administración > Modificaciones > Recetario/Recibo"));
    PicTit = CrearImagenTitulo(this, QStringLiteral("AdmModRre.jpg"));
    CboRre = CrearCombo(this, "CboRre");
    TxtDoc = CrearTexto(this, "TxtDoc", 10);
    TxtNro = CrearTexto(this, "TxtNro", 10);
    CboFin = CrearCombo(this, "CboFin");
    CboPrg = CrearCombo(this, "CboPrg");
    DtpFch = new SelectorFecha(this);
    DtpFch->setObjectName(QStringLiteral("DtpFch"));
    DtpAte = new SelectorFecha(this);
    DtpAte->setObjectName(QStringLiteral("DtpAte"));
    DtpAlt = new SelectorFecha(this);
    DtpAlt->setObjectName(QStringLiteral("DtpAlt"));
    TxtPac = CrearTexto(this, "TxtPac", 250);
    CmdPaciente = CrearBotonAyuda(this, "CmdPaciente", QStringLiteral("..."), QStringLiteral("Seleccionar el paciente."));
    VfxDia = CrearGrilla(this, "VfxDia");
    FijarAnchoDisenado(VfxDia, PrestacionesReceta::kAnchos);
    CmdDiagnostico = CrearBotonAyuda(this, "CmdDiagnostico", QStringLiteral("..."), QStringLiteral("Seleccionar diagnóstico."));
    TxtDia = CrearTexto(this, "TxtDia", 5);
    VfxSum = CrearGrilla(this, "VfxSum");
    FijarAnchoDisenado(VfxSum, kAnchosSum);
    TxtTot = CrearTexto(this, "TxtTot", 15);
    TxtPsr = CrearTexto(this, "TxtPsr", 250);
    CmdPrescriptor = CrearBotonAyuda(this, "CmdPrescriptor", QStringLiteral("..."), QStringLiteral("Seleccionar el prescriptor."));
    TxtDsr = CrearTexto(this, "TxtDsr", 250);
    CmdDispensador = CrearBotonAyuda(this, "CmdDispensador", QStringLiteral("..."), QStringLiteral("Seleccionar el dispensador."));
    TxtObs = CrearTexto(this, "TxtObs", 250);
    CboNro = CrearCombo(this, "CboNro");
    // The number list stays hidden until MostrarNumero opens it over a row. EscribirNumero does
    // nothing while it is hidden.
    CboNro->hide();
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU2"));
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC2"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    // The services helper gets the grid, the count box, the number list and the button. This must
    // happen before any of its ConfigurarGrilla, Agregar or Marcar calls below.
    prestaciones_.Fijar(this, VfxDia, TxtDia, CboNro, CmdDiagnostico);
    // These boxes are filled only by choices from the lists or by computation, never by typing.
    for (QLineEdit* t : {TxtNro, TxtPac, TxtDia, TxtTot, TxtPsr, TxtDsr}) t->setReadOnly(true);
    FijarCaracteres(TxtDoc, 12);
    FijarCaracteres(TxtNro, 8);
    FijarCaracteres(TxtDia, 5);
    FijarCaracteres(TxtTot, 12);
    for (SelectorFecha* d : {DtpFch, DtpAte, DtpAlt}) FijarCaracteres(d, 14);
    InstalarFiltro(TxtDoc, FiltrarNumeros);
    InstalarFiltro(TxtObs, FiltrarTexto, true);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* cab = new QGridLayout;
    cab->addWidget(Etiqueta(this, "Tipo:"), 0, 0);
    cab->addWidget(CboRre, 0, 1);
    cab->addWidget(Etiqueta(this, "Nº Doc.:"), 0, 2);
    cab->addWidget(TxtDoc, 0, 3);
    cab->addWidget(Etiqueta(this, "Nº R/R:"), 0, 4);
    cab->addWidget(TxtNro, 0, 5);
    cab->addWidget(Etiqueta(this, "F. / Reposición:"), 1, 0);
    cab->addWidget(CboFin, 1, 1);
    cab->addWidget(Etiqueta(this, "Programa:"), 1, 2);
    cab->addWidget(CboPrg, 1, 3);
    cab->addWidget(Etiqueta(this, "Fecha Registro:"), 2, 0);
    cab->addWidget(DtpFch, 2, 1);
    cab->addWidget(Etiqueta(this, "Fecha Atención:"), 2, 2);
    cab->addWidget(DtpAte, 2, 3);
    cab->addWidget(Etiqueta(this, "Fecha Alta:"), 2, 4);
    cab->addWidget(DtpAlt, 2, 5);
    cab->addWidget(Etiqueta(this, "Paciente:"), 3, 0);
    auto* pac = new QHBoxLayout;
    pac->addWidget(TxtPac, 1);
    pac->addWidget(CmdPaciente);
    cab->addLayout(pac, 3, 1, 1, 5);
    cab->setColumnStretch(1, 1);
    cab->setColumnStretch(3, 2);
    cab->setColumnStretch(5, 1);
    raiz->addLayout(cab);
    auto* dia = new QHBoxLayout;
    dia->addWidget(Etiqueta(this, "Servicios/Diagnósticos:"));
    dia->addWidget(CmdDiagnostico);
    dia->addStretch();
    dia->addWidget(Etiqueta(this, "Nº:"));
    dia->addWidget(TxtDia);
    raiz->addLayout(dia);
    raiz->addWidget(VfxDia, 1);
    raiz->addWidget(VfxSum, 1);
    auto* pie = new QGridLayout;
    pie->addWidget(Etiqueta(this, "Prescriptor:"), 0, 0);
    pie->addWidget(TxtPsr, 0, 1);
    pie->addWidget(CmdPrescriptor, 0, 2);
    pie->addWidget(Etiqueta(this, "Total (Bs.):"), 0, 3);
    pie->addWidget(TxtTot, 0, 4);
    pie->addWidget(Etiqueta(this, "Dispensador:"), 1, 0);
    pie->addWidget(TxtDsr, 1, 1);
    pie->addWidget(CmdDispensador, 1, 2);
    pie->addWidget(Etiqueta(this, "Observación:"), 2, 0);
    pie->addWidget(TxtObs, 2, 1, 1, 4);
    raiz->addLayout(pie);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});

    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmModRre::CmdNuevo_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmModRre::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmModRre::CmdCancelar_Click);
    connect(CmdDiagnostico, &QPushButton::clicked, this, &FrmAdmModRre::CmdDiagnostico_Click);
    // Each modal list gets this window as its parent, and the chosen party comes back through
    // CargarPaciente, CargarPrescriptor or CargarDispensador.
    connect(CmdPaciente, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisPac"), this); });
    connect(CmdPrescriptor, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisPsr"), this); });
    connect(CmdDispensador, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisDsr"), this); });
    // activated fires only on a user's choice, so clearing or loading the combos from code asks no
    // question.
    connect(CboRre, &QComboBox::activated, this, [this](int) { CboRre_Click(); });
    connect(CboFin, &QComboBox::activated, this, [this](int) { CboFin_Click(); });
    connect(CboPrg, &QComboBox::activated, this, [this](int) { CboPrg_Click(); });
    // dateChanged also fires on setDate from code, which is why each date handler tests cargando_
    // and libre_.
    connect(DtpFch, &QDateEdit::dateChanged, this, [this] { DtpFch_Change(); });
    connect(DtpAte, &QDateEdit::dateChanged, this, [this] { DtpAte_Change(); });
    connect(DtpAlt, &QDateEdit::dateChanged, this, [this] { DtpAlt_Change(); });
    // A key the handler takes is consumed, so the grid does not also act on it.
    connect(VfxDia, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (VfxDia_Tecla(tecla)) VfxDia->ConsumirTecla();
    });
    connect(VfxDia, &QTableWidget::cellClicked, this, &FrmAdmModRre::VfxDia_Click);
    // The number list: Enter or leaving it writes its number into the row.
    connect(CboNro, &QComboBox::activated, this, [this](int) { EscribirNumero(true); });
    ConectarTeclas(
        CboNro,
        [this](int tecla) {
            if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
            EscribirNumero(true);
            return true;
        },
        false, [this] { EscribirNumero(false); });
    // Keys on the diagnosis button: N new, R repeated (the grid's current row), F2 to the grid.
    ConectarTeclas(CmdDiagnostico, [this](int tecla) {
        const int fila = VfxDia->Row();
        const bool hay = fila >= 1 && fila < VfxDia->Rows();
        if (tecla == Qt::Key_N || tecla == Qt::Key_R) {
            if (hay) prestaciones_.Marcar(fila, tecla == Qt::Key_N);
            return true;
        }
        if (tecla == Qt::Key_F2) {
            if (VfxDia->Rows() > 1) VfxDia->setFocus();
            return true;
        }
        return false;
    });
    // The list offers the numbers 1 to 999 as text.
    for (int i = 1; i <= 999; ++i) CboNro->addItem(QString::number(i));
    ConectarGrillaVentana(this, *VfxDia, false);
    ConectarGrillaVentana(this, *VfxSum, false);
    // VfxDia's tooltips are its own: a row's name, or what the marks and the number mean.
    connect(VfxDia, &QTableWidget::cellEntered, this, &FrmAdmModRre::VfxDia_MouseMove);
    // The filter shows tooltips below the last row and replaces the grids' own cell tooltips (see
    // eventFilter).
    VfxDia->viewport()->installEventFilter(this);
    VfxSum->viewport()->installEventFilter(this);
    InstalarFoco(VfxDia);
    InstalarFoco(VfxSum);
    // Enter in the supplies grid moves on to the observation when that box is enabled.
    connect(VfxSum, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
        VfxSum->ConsumirTecla();
        if (TxtObs->isEnabled()) TxtObs->setFocus();
    });
    // Enter moves on as the header is read; the next control may depend on what is enabled.
    InstalarFoco(CboRre, TxtDoc);
    InstalarFoco(TxtDoc, CboFin);
    InstalarFoco(CboFin, [this]() -> QWidget* {
        // The programme combo is next only while it is enabled, which happens only for source 2.
        if (CboPrg->isEnabled()) return CboPrg;
        return CmdPaciente->isEnabled() ? CmdPaciente : nullptr;
    });
    InstalarFoco(CboPrg, CmdPaciente);
    InstalarFoco(DtpFch, [this]() -> QWidget* { return TxtPac->text().isEmpty() ? CmdPaciente : CmdDiagnostico; });
    InstalarFoco(DtpAte, [this]() -> QWidget* {
        // Kind 2 has its own discharge date to enter. For the other kinds DtpAte_Change copies the
        // attention date into discharge, so the focus moves past it.
        if (DatoCombo(CboRre, CboRre->currentIndex()) == 2) return DtpAlt;
        return TxtObs->isEnabled() ? TxtObs : nullptr;
    });
    InstalarFoco(DtpAlt, [this]() -> QWidget* { return TxtObs->isEnabled() ? TxtObs : nullptr; });
    InstalarFoco(TxtObs, CmdPrescriptor);
    // The programme asks for the source first, the discharge date for the kind.
    ExigirComboAlEnfocar(CboPrg, CboFin, QStringLiteral("Seleccionar la fuente de reposición."));
    ExigirComboAlEnfocar(DtpAlt, CboRre, QStringLiteral("Seleccionar el tipo de recetario/recibo."));
    MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS"));

    // The grids are configured and emptied before Bloquear paints and disables them.
    prestaciones_.ConfigurarGrilla();
    ConfigurarGrillaSuministros();
    LimpiarGrilla(*VfxDia, false);
    LimpiarGrilla(*VfxSum, false);
    Bloquear(false);
    CmdNuevo->setFocus();
}

// ---- grids and states

void FrmAdmModRre::ConfigurarGrillaSuministros() {
    ConfigurarEncabezadoGrilla(*VfxSum, {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Lote"),
                                         QStringLiteral("Fecha Vto."), QStringLiteral("Recetado"), QStringLiteral("Dispensado"),
                                         QStringLiteral("C./Unitario"), QStringLiteral("C./Total")});
    ConfigurarAnchosGrilla(*VfxSum, kAnchosSum);
}

// This is the locked state, used both before any record is loaded and after a save. guardado picks
// the saved look (aqua fields, highlighted grids) or the empty look (shaded fields, disabled
// grids). The fields' contents are not cleared, so after a save the saved values stay on screen.
// Only CmdNuevo stays enabled.
void FrmAdmModRre::Bloquear(bool guardado) {
    libre_ = true;
    const std::vector<QWidget*> cabecera = {TxtDoc, CboRre, CboFin, CboPrg, DtpFch, DtpAte, DtpAlt, TxtObs};
    const std::vector<QWidget*> datos = {TxtNro, TxtPac, TxtDia, TxtPsr, TxtDsr, TxtTot};
    PintarControles(cabecera, guardado ? ColorAqua : ColorSombraBoton);
    PintarControles(datos, guardado ? ColorAqua : ColorSombraBoton);
    HabilitarControles(cabecera, false);
    // An open number list is written and closed before the grid is disabled.
    EscribirNumero(false);
    for (QWidget* w : {static_cast<QWidget*>(CmdPaciente), static_cast<QWidget*>(CmdDiagnostico),
                       static_cast<QWidget*>(CmdPrescriptor), static_cast<QWidget*>(CmdDispensador),
                       static_cast<QWidget*>(CmdAceptar)})
        w->setEnabled(false);
    if (guardado) {
        ResaltarGrilla(*VfxDia);
        ResaltarGrilla(*VfxSum);
    } else {
        DeshabilitarGrilla(*VfxDia);
        DeshabilitarGrilla(*VfxSum);
    }
    VfxDia->setEnabled(false);
    VfxSum->setEnabled(false);
    CmdNuevo->setEnabled(true);
}

int FrmAdmModRre::Fuente() const { return DatoCombo(CboFin, CboFin->currentIndex()); }

// Gives 0 for any source other than 2, even if CboPrg still holds a selection. This keeps it
// comparable with programaFilas_.
int FrmAdmModRre::Programa() const { return Fuente() == 2 ? DatoCombo(CboPrg, CboPrg->currentIndex()) : 0; }

void FrmAdmModRre::MostrarPaciente() {
    // The box is cleared only when there is neither an id nor a name.
    if (idPaciente_ == 0 && nombrePaciente_.isEmpty()) {
        TxtPac->clear();
        return;
    }
    MostrarPacienteReceta(TxtPac, Paciente(), {anios_, meses_, dias_});
}

PacienteElegido FrmAdmModRre::Paciente() const {
    return {QStringLiteral("AdmModRre"), idPaciente_, nombrePaciente_, sexoPaciente_, nacimiento_, {}, {}, estadoPaciente_};
}

// ---- choosing and loading

void FrmAdmModRre::CmdNuevo_Click() { MostrarVentanaModal(QStringLiteral("OtrLisRre"), this); }

// Only the chosen record's salId is used; all of its data is read again here.
void FrmAdmModRre::CargarRecetario(const RecetarioElegido& r) { CargarRecetarioAdmMod(r.salId); }

void FrmAdmModRre::CargarRecetarioAdmMod(int salId) {
    std::optional<RecetarioModificable> r;
    std::vector<OpcionCombo> fuentes, programas;
    // The record and both option lists are read in one database call. If that call fails, the form
    // is left untouched.
    if (!Datos().Ejecutar([&](Conexion& db) {
            r = CargarRecetarioModificable(db, salId);
            fuentes = OpcionesFuentes(db);
            programas = OpcionesProgramas(db);
        }))
        return;
    if (!r) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    // cargando_ stays set for the whole fill, so the date and combo handlers ignore the values set
    // below. libre_ is also still true from Bloquear until the end.
    cargando_ = true;
    recetario_ = r;
    const int fin = r->finId;
    QString titulo = QStringLiteral("Administración > Modificaciones > Recetario/Recibo ") + NombreFuente(fin);
    // For source 2 the programme's acronym goes in parentheses. If prgId is not among the options,
    // the title gets "()".
    if (fin == 2) {
        QString sigla;
        for (const OpcionCombo& o : programas)
            if (o.id == r->prgId) sigla = o.texto;
        titulo += QStringLiteral("(") + sigla + QStringLiteral(")");
    }
    setWindowTitle(titulo);
    QString imagen = QStringLiteral("AdmModRrs");
    if (fin == 1 && NombreFuente1 == QStringLiteral("Ley Nº 812")) imagen = QStringLiteral("AdmModRrsL812");
    else if (fin == 1 && NombreFuente1 == QLatin1String("ZEB")) imagen = QStringLiteral("AdmModRrsZEB");
    else if (fin == 2) imagen = QStringLiteral("AdmModRrp");
    else if (fin == 3) imagen = QStringLiteral("AdmModRrv");
    MostrarImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\") + imagen + QStringLiteral(".jpg"));
    CboRre->clear();
    // The kind combo is rebuilt on each load, with the record's tipo - 1 selected.
    CargarComboOpciones(CboRre, kTipos, r->tipo - 1);
    CargarCombo(CboFin, fuentes);
    CargarCombo(CboPrg, programas);
    // The options are loaded before they are selected by id; otherwise there would be nothing to
    // select.
    SeleccionarComboDato(CboFin, fin);
    SeleccionarComboDato(CboPrg, r->prgId);
    TxtDoc->setText(r->documento);
    TxtNro->setText(QString::number(r->numero));
    DtpFch->setDate(r->registro);
    DtpAte->setDate(r->atencion);
    DtpAlt->setDate(r->alta);
    idPaciente_ = r->pacId;
    nombrePaciente_ = r->paciente;
    sexoPaciente_ = r->sexo;
    nacimiento_ = r->nacimiento;
    estadoPaciente_ = r->pacienteCompleto;
    anios_ = r->anios;
    meses_ = r->meses;
    dias_ = r->dias;
    idPrescriptor_ = r->psrId;
    idDispensador_ = r->dsrId;
    // The services grid is reset and rebuilt from the stored relations, each with a tariff mark of
    // 0.
    prestaciones_.ConfigurarGrilla();
    for (const RelacionModificada& m : r->relaciones) prestaciones_.Agregar(m.id, m.codigo, m.nombre, m.nuevo, m.numero, 0);
    ConfigurarGrillaSuministros();
    std::vector<QStringList> lineas;
    for (const LineaModificada& l : r->lineas)
        lineas.push_back({l.codigo, l.suministro, l.lote, FechaATexto(l.vencimiento), QString::number(l.recetado),
                          QString::number(l.dispensado), l.costo, FormatoDecimal(l.total)});
    AgregarFilas(*VfxSum, lineas);
    // The total is the sum of column 7, the per-line total.
    TxtTot->setText(SumarColumnaFormato(*VfxSum, 7));
    prestaciones_.Contar();
    TxtObs->setText(r->observacion);
    TxtPsr->setText(r->prescriptor);
    FormatearEstadoRegistro(TxtPsr, r->prescriptorCompleto);
    TxtDsr->setText(r->dispensador);
    FormatearEstadoRegistro(TxtDsr, r->dispensadorCompleto);
    MostrarPaciente();
    // The original texts are captured after the combos have been set, so every later question
    // compares against what was loaded. fuenteFilas_ and programaFilas_ record which source and
    // programme the services rows belong to.
    tipoOriginal_ = CboRre->currentText();
    fuenteFilas_ = fin;
    // 0 for sources other than 2, matching Programa().
    programaFilas_ = fin == 2 ? r->prgId : 0;
    fuenteOriginal_ = CboFin->currentText();
    programaOriginal_ = CboPrg->currentText();

    // From here on the change handlers act.
    libre_ = false;
    const std::vector<QWidget*> cabecera = {TxtDoc, CboRre, CboFin, CboPrg, DtpFch, DtpAte, DtpAlt, TxtObs};
    PintarControles(cabecera, ColorBlanco);
    PintarControles({TxtNro, TxtDia, TxtTot}, ColorBlanco);
    HabilitarControles(cabecera, true);
    // The programme combo stays disabled and shaded unless the record's source is 2.
    if (fin != 2) {
        CboPrg->setEnabled(false);
        FijarColorFondo(CboPrg, ColorSombraBoton);
    }
    HabilitarGrilla(*VfxDia);
    HabilitarGrilla(*VfxSum);
    VfxDia->setEnabled(true);
    VfxSum->setEnabled(true);
    for (QPushButton* b : {CmdPaciente, CmdDiagnostico, CmdPrescriptor, CmdDispensador, CmdAceptar}) b->setEnabled(true);
    CmdNuevo->setEnabled(false);
    cargando_ = false;
}

// ---- the header's changes

void FrmAdmModRre::CboRre_Click() {
    // An unchanged kind asks nothing. A No puts the loaded kind back by its text.
    if (cargando_ || CboRre->currentText() == tipoOriginal_) return;
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea cambiar el tipo de recetario/recibo de: ") + tipoOriginal_ +
                                    QStringLiteral(" a: ") + CboRre->currentText() + QStringLiteral("?"),
                                QStringLiteral("Exc")))
        SeleccionarComboTexto(CboRre, tipoOriginal_);
}

void FrmAdmModRre::CboFin_Click() {
    if (cargando_) return;
    // The question is asked only when the text differs from the loaded one. AlinearFuente runs in
    // every case, including after a revert.
    if (CboFin->currentText() != fuenteOriginal_ &&
        !MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea cambiar la fuente de reposición de: ") + fuenteOriginal_ +
                                    QStringLiteral(" a: ") + CboFin->currentText() + QStringLiteral("?"),
                                QStringLiteral("Exc")))
        SeleccionarComboTexto(CboFin, fuenteOriginal_);
    AlinearFuente();
}

void FrmAdmModRre::CboPrg_Click() {
    if (cargando_) return;
    // A record loaded without a programme (empty original text) asks no question.
    if (!programaOriginal_.isEmpty() && CboPrg->currentText() != programaOriginal_ &&
        !MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea cambiar el programa de salud de: ") + programaOriginal_ +
                                    QStringLiteral(" a: ") + CboPrg->currentText() + QStringLiteral("?"),
                                QStringLiteral("Exc")))
        SeleccionarComboTexto(CboPrg, programaOriginal_);
    AlinearFuente();
}

// The programme list is open only for the second source, and the services or diagnoses
// belong to the source and programme they were chosen under: whenever the chosen ones
// differ (also back to the loaded ones after a change), the grid empties and they are
// chosen again.
void FrmAdmModRre::AlinearFuente() {
    // Example: a record loaded with source 2 and programme 5 is switched to source 1. Programa()
    // becomes 0, 1/0 differs from 2/5, so the grid empties and 1/0 is recorded. Switching back to
    // 2/5 empties it again, and the stored relations do not come back.
    const bool segunda = Fuente() == 2;
    // Any other source drops the programme selection, so Programa() and the saved prgId give 0.
    if (!segunda) CboPrg->setCurrentIndex(-1);
    CboPrg->setEnabled(segunda);
    FijarColorFondo(CboPrg, segunda ? ColorBlanco : ColorSombraBoton);
    // When the source and programme still match the rows, the services stay.
    if (Fuente() == fuenteFilas_ && Programa() == programaFilas_) return;
    prestaciones_.ConfigurarGrilla();
    prestaciones_.Contar();
    fuenteFilas_ = Fuente();
    programaFilas_ = Programa();
}

// The registration date follows the rule of every today-dated picker: another date is
// answered and today's put in. The attention and discharge dates then follow its rules again.
void FrmAdmModRre::DtpFch_Change() {
    // Nothing happens without a loaded record, or while the code itself is setting dates.
    if (cargando_ || libre_) return;
    if (DtpFch->Fecha() != Hoy()) {
        // ValidarFechaHoy puts today's date in, which fires dateChanged again. cargando_ makes
        // that nested call return at once.
        cargando_ = true;
        ValidarFechaHoy(DtpFch);
        cargando_ = false;
    }
    // The registration date bounds the others, so the dependent date is checked again: discharge
    // for kind 2, attention for the others.
    if (DatoCombo(CboRre, CboRre->currentIndex()) == 2)
        DtpAlt_Change();
    else
        DtpAte_Change();
}

void FrmAdmModRre::DtpAte_Change() {
    if (cargando_ || libre_) return;
    cargando_ = true;
    const int tipo = DatoCombo(CboRre, CboRre->currentIndex());
    // An empty message means the date stood; otherwise the corrected date replaces it after the
    // warning.
    const CorreccionFecha c = CorregirAtencion(tipo, DtpFch->Fecha(), DtpAte->Fecha(), DtpAlt->Fecha());
    if (!c.mensaje.isEmpty()) {
        MostrarMensajeAdvertencia(c.mensaje);
        DtpAte->setDate(c.fecha);
    }
    // For kinds other than 2 the discharge date equals the attention date. It is set while
    // cargando_ is still on, so DtpAlt_Change does not run.
    if (tipo != 2) DtpAlt->setDate(DtpAte->Fecha());
    cargando_ = false;
    // The age follows the attention date.
    if (idPaciente_ || !nombrePaciente_.isEmpty())
        CargarPaciente(Paciente());
}

void FrmAdmModRre::DtpAlt_Change() {
    if (cargando_ || libre_) return;
    cargando_ = true;
    const int tipo = DatoCombo(CboRre, CboRre->currentIndex());
    const CorreccionFecha c = CorregirAlta(tipo, DtpFch->Fecha(), DtpAte->Fecha(), DtpAlt->Fecha());
    if (!c.mensaje.isEmpty()) {
        MostrarMensajeAdvertencia(c.mensaje);
        DtpAlt->setDate(c.fecha);
    }
    cargando_ = false;
}

// ---- parties, services and diagnoses

void FrmAdmModRre::CargarPaciente(const PacienteElegido& p) {
    idPaciente_ = p.id;
    nombrePaciente_ = p.texto;
    sexoPaciente_ = p.sexo;
    nacimiento_ = p.nacimiento;
    estadoPaciente_ = p.completo;
    // The age is measured at the attention date, not at today.
    const TiempoTranscurrido tiempo = MedirTiempoTranscurrido(nacimiento_, DtpAte->Fecha());
    anios_ = tiempo.anios;
    meses_ = tiempo.meses;
    dias_ = tiempo.dias;
    MostrarPaciente();
    // cubierto starts true. When the query fails, the age and name have already been shown and the
    // focus stays where it was.
    bool cubierto = true;
    const int fin = Fuente();
    if (!Datos().Ejecutar([&](Conexion& db) { cubierto = PacienteCubierto(db, fin, Programa(), anios_); })) return;
    // When the helper refuses the patient, the focus is not moved on.
    if (!prestaciones_.PacienteAdmitido(TxtPac, cubierto, anios_)) return;
    CmdDiagnostico->setFocus();
}

void FrmAdmModRre::CmdDiagnostico_Click() {
    // The source, and the programme for source 2, must be set before the services list opens,
    // because it is filtered by both.
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
    if (ValidarPrograma(CboPrg, CboFin)) return;
    prestaciones_.Elegir(Fuente(), Programa(), QString());
}

void FrmAdmModRre::CargarPrestacion(const PrestacionElegida& p) {
    // A service already in the grid is ignored without a message.
    if (prestaciones_.Registrada(p.id)) return;
    int tarifa = 0;
    if (!Datos().Ejecutar([&](Conexion& db) { tarifa = MarcaTarifaPrestacion(db, p.codigo); })) return;
    // An added row starts marked new, with number "1" and the code's tariff mark, and becomes the
    // current row.
    VfxDia->SetRow(prestaciones_.Agregar(p.id, p.codigo, p.nombre, true, QStringLiteral("1"), tarifa));
    prestaciones_.Contar();
    HabilitarGrilla(*VfxDia);
}

bool FrmAdmModRre::VfxDia_Tecla(int tecla) {
    const int fila = VfxDia->Row();
    const bool hay = fila >= 1 && fila < VfxDia->Rows();
    // A true result makes the caller consume the key. Keys not handled here go on to the grid.
    switch (tecla) {
    case Qt::Key_N:
        if (hay) prestaciones_.Marcar(fila, true);
        return true;
    case Qt::Key_R:
        if (hay) prestaciones_.Marcar(fila, false);
        return true;
    case Qt::Key_O:
        if (hay) MostrarNumero();
        return true;
    case Qt::Key_F2:
        if (CmdDiagnostico->isEnabled()) CmdDiagnostico->setFocus();
        return true;
    case Qt::Key_Delete:
        if (!hay) return true;
        prestaciones_.Quitar(fila);
        CmdDiagnostico->setFocus();
        return true;
    default: return false;
    }
}

void FrmAdmModRre::VfxDia_Click(int fila, int columna) {
    // The heading row and clicks outside the rows are ignored.
    if (fila < 1 || fila >= VfxDia->Rows()) return;
    if (columna == PrestacionesReceta::cNuevo || columna == PrestacionesReceta::cRepetido) {
        // Any open number list is written and closed before a mark changes.
        EscribirNumero(false);
        prestaciones_.Marcar(fila, columna == PrestacionesReceta::cNuevo);
    }
    SeleccionarPrimeraFila(*VfxDia);
    if (columna == PrestacionesReceta::cNumero) MostrarNumero();
}

void FrmAdmModRre::MostrarNumero() {
    const int fila = VfxDia->Row();
    if (fila < 1 || fila >= VfxDia->Rows()) return;
    prestaciones_.AbrirNumero(fila);
    // The yellow marks the open number list.
    FijarColorFondo(CboNro, ColorAmarillo);
}

void FrmAdmModRre::EscribirNumero(bool volver) {
    // Returns at once when the list is hidden, so Bloquear and the mark clicks can call it at any
    // time.
    if (!CboNro->isVisible()) return;
    prestaciones_.EscribirNumero(VfxDia->Row());
    CboNro->hide();
    if (volver) VfxDia->setFocus();
}

void FrmAdmModRre::VfxDia_MouseMove(int fila, int columna) {
    // Where the grid gives none, the tooltip stays.
    if (const auto ayuda = prestaciones_.Ayuda(fila, columna)) ayudaDia_ = *ayuda;
    VfxDia->setToolTip(ayudaDia_);
}

bool FrmAdmModRre::eventFilter(QObject* objeto, QEvent* evento) {
    for (Grilla* g : {VfxDia, VfxSum}) {
        // Only the two grids' viewports are handled here; everything else goes to the base class.
        if (!g || objeto != g->viewport()) continue;
        if (evento->type() == QEvent::MouseMove) {
            // Below the rows no cell is entered: the pointer there is seen here.
            const QPoint p = static_cast<QMouseEvent*>(evento)->position().toPoint();
            // A row of -1 means the pointer is below the last row. VfxDia asks its helper for that
            // place, and VfxSum clears its tooltip.
            if (g->rowAt(p.y()) < 0) {
                if (g == VfxDia)
                    VfxDia_MouseMove(-1, g->columnAt(p.x()));
                else
                    g->setToolTip(QString());
            }
        } else if (evento->type() == QEvent::ToolTip) {
            // The grid's own tooltip (a cut cell's whole text) gives way to the window's.
            auto* ayuda = static_cast<QHelpEvent*>(evento);
            const QModelIndex i = g->indexAt(ayuda->pos());
            if (g == VfxDia) VfxDia_MouseMove(i.isValid() ? i.row() : -1, g->columnAt(ayuda->pos().x()));
            else g->setToolTip(i.isValid() && i.row() >= 1 ? g->TextMatrix(i.row(), i.column()) : QString());
            if (g->toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(ayuda->globalPos(), g->toolTip(), g->viewport());
            // The tooltip event is consumed, so the grid's own tooltip never shows.
            return true;
        }
    }
    return VentanaTrabajo::eventFilter(objeto, evento);
}

void FrmAdmModRre::CargarPrescriptor(const ParteElegida& p) {
    // The id is kept for the save, and the text is formatted by whether the record is complete.
    // The dispensing party below follows the same steps.
    idPrescriptor_ = p.id;
    TxtPsr->setText(p.texto);
    FormatearEstadoRegistro(TxtPsr, p.completo);
    CmdAceptar->setFocus();
}

void FrmAdmModRre::CargarDispensador(const ParteElegida& p) {
    idDispensador_ = p.id;
    TxtDsr->setText(p.texto);
    FormatearEstadoRegistro(TxtDsr, p.completo);
    CmdAceptar->setFocus();
}

// ---- saving

void FrmAdmModRre::CmdAceptar_Click() {
    // With no record loaded the button does nothing.
    if (libre_ || !recetario_) return;
    // The fields are repainted white first, so yellow left by an earlier refusal clears. A new
    // refusal paints the field again.
    PintarControles({TxtDoc, CboRre, CboFin, TxtObs}, ColorBlanco);
    if (ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return;
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
    if (ValidarPrograma(CboPrg, CboFin)) return;
    // A No to any change question ends the click.
    if (CboRre->currentText() != tipoOriginal_ &&
        !MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea modificar el tipo de recetario/recibo de: ") + tipoOriginal_ +
                                    QStringLiteral(" a: ") + CboRre->currentText() + QStringLiteral("?"),
                                QStringLiteral("Exc"))) {
        CboRre->setFocus();
        return;
    }
    if (CboFin->currentText() != fuenteOriginal_ &&
        !MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea modificar la fuente de reposición de: ") + fuenteOriginal_ +
                                    QStringLiteral(" a: ") + CboFin->currentText() + QStringLiteral("?"),
                                QStringLiteral("Exc"))) {
        CboFin->setFocus();
        return;
    }
    // The programme is asked about only for source 2, and only when the loaded record had one.
    if (!programaOriginal_.isEmpty() && Fuente() == 2 && CboPrg->currentText() != programaOriginal_ &&
        !MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea cambiar el programa de salud de: ") + programaOriginal_ +
                                    QStringLiteral(" a: ") + CboPrg->currentText() + QStringLiteral("?"),
                                QStringLiteral("Exc"))) {
        CboPrg->setFocus();
        return;
    }
    if (ValidarTextoVacio(TxtPac, QStringLiteral("Seleccione el paciente de la lista de pacientes."))) {
        // ValidarTextoVacio focuses the read-only box; the focus then moves on to the button that
        // fills it.
        CmdPaciente->setFocus();
        return;
    }
    // One row or fewer means no services. The user may still choose to save without them.
    if (VfxDia->Rows() <= 1 &&
        !MostrarMensajePregunta(QStringLiteral("¡No hay diagnósticos registrados!\n¿Desea guardar las modificaciones sin el registro "
                                               "de diagnósticos?"),
                                QStringLiteral("Exc"))) {
        CmdDiagnostico->setFocus();
        return;
    }
    // The discharge date's year must be GestionActual.
    if (ValidarFechaGestion(DtpAlt)) return;
    if (ValidarObservacion(TxtObs)) return;
    if (ValidarTextoVacio(TxtPsr, QStringLiteral("Seleccionar el prescriptor de la lista de prescriptores."))) return;
    if (ValidarTextoVacio(TxtDsr, QStringLiteral("Seleccionar el dispensador de la lista de dispensadores."))) return;
    // The name comes from the loaded record's finId, not from the current combo, so the messages
    // name the loaded source.
    const QString fuente = NombreFuente(recetario_->finId);
    if (fuente.isEmpty()) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    // This is the last confirmation. A No leaves the form as it is, still editable.
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar las modificaciones del recetario/recibo ") + fuente +
                                    QStringLiteral(" Nº Doc: ") + TxtDoc->text() + QStringLiteral("?"),
                                QStringLiteral("Que")))
        return;

    RecetarioCambiado c;
    c.tipo = DatoCombo(CboRre, CboRre->currentIndex());
    c.registro = DtpFch->Fecha();
    c.documento = TxtDoc->text();
    c.finId = Fuente();
    c.prgId = Programa();
    c.atencion = DtpAte->Fecha();
    c.alta = DtpAlt->Fecha();
    c.pacId = idPaciente_;
    c.anios = anios_;
    c.meses = meses_;
    c.dias = dias_;
    c.psrId = idPrescriptor_;
    c.dsrId = idDispensador_;
    c.observacion = TxtObs->text();
    // The relations are rebuilt from the grid's data rows. A relation counts as new when its mark
    // cell is not CasillaVacia.
    for (int f = 1; f < VfxDia->Rows(); ++f) {
        RelacionModificada m;
        m.id = VfxDia->TextMatrix(f, PrestacionesReceta::cId).toInt();
        m.codigo = VfxDia->TextMatrix(f, PrestacionesReceta::cCodigo);
        m.nombre = VfxDia->TextMatrix(f, PrestacionesReceta::cNombre);
        m.nuevo = VfxDia->TextMatrix(f, PrestacionesReceta::cNuevo) != CasillaVacia;
        m.numero = VfxDia->TextMatrix(f, PrestacionesReceta::cNumero);
        c.relaciones.push_back(m);
    }
    // A copy of the loaded record is handed to the save, together with the new values.
    const RecetarioModificable original = *recetario_;
    // If the save fails, the form stays loaded and editable.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { GuardarRecetarioModificado(db, original, c); })) return;
    QuitarColoresGrilla(*VfxDia);
    // After a save the form is locked in the saved look, with CmdNuevo highlighted for the next
    // record.
    Bloquear(true);
    MostrarMensajeInformacion(QStringLiteral("El Recetario/Recibo ") + fuente + QStringLiteral(" Nº Doc: ") + TxtDoc->text() +
                              QStringLiteral(" se modifico correctamente."));
    FijarColorFondo(CmdNuevo, ColorAmarillo);
    CmdNuevo->setFocus();
}

// ---- leaving

void FrmAdmModRre::CmdCancelar_Click() {
    // With nothing loaded, Cancel closes the window.
    if (libre_) {
        Cerrar();
        return;
    }
    // The question is asked only when the supplies grid has data rows; otherwise the form resets
    // without asking.
    if (VfxSum->Rows() > 1 && !MostrarMensajePregunta(QStringLiteral("¿Desea cancelar la modificación?"), QStringLiteral("Exc")))
        return;
    recetario_.reset();
    // The handlers are held off while the boxes and combos are emptied.
    cargando_ = true;
    for (QLineEdit* t : {TxtDoc, TxtNro, TxtPac, TxtDia, TxtPsr, TxtDsr, TxtTot, TxtObs}) t->clear();
    for (QComboBox* c : {CboRre, CboFin, CboPrg}) c->clear();
    cargando_ = false;
    LimpiarGrilla(*VfxDia, false);
    LimpiarGrilla(*VfxSum, false);
    // The form goes back to the empty locked state, the same as at construction.
    Bloquear(false);
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

} // namespace pluva
