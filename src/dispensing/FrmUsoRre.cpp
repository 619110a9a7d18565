/*
 * Registers one prescription/receipt dispensing document for the funding-source variant found by
 * the window's key, either a kit variant or a store variant, a sale variant or not. The
 * constructor builds and wires every control, and CmdNuevo_Click then picks a programme, a kit or
 * an electronic prescription before ConfigurarReceta opens an empty document. In that document the
 * header handlers propose the number and keep the dates consistent, and prestaciones_ keeps the
 * diagnoses grid VfxDia. The base class's line editor calls back into CargarSuministro,
 * ValidarLineaComprobante, LineaEditada, CargarCorreccion and MostrarLinea to fill VfxSum, with
 * lotes_ reading that grid's id, lot and dispensed columns. Validar, GuardarComprobante and
 * ImprimirComprobante run in that order at the save, and all of them read the shared state
 * variante_, idPrograma_, bqsId_, sinDispensacion_ and prescripcion_.
 */
#include "dispensing/FrmUsoRre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/carga.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "domain/catalogo_dominio.h"
#include "domain/fechas_reglas.h"
#include "domain/indicadores.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "reports/disenos.h"
#include "reports/escritor.h"
#include "ui/botiquines.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/vista.h"
#include "ui/filas.h"
#include "ui/modales.h"
#include "ui/peticiones.h"
#include "ui/programas.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// VfxSum's columns.
enum ColSum { cSelId, cCodigo, cSuministro, cRecetado, cDispensado, cUnitario, cTotal, cCosto, cLotId, cLotSts, cLotIndex };

// The number Val reads from the text, with its fraction dropped by the cast. Used for the ids and
// quantities kept as text in the grids.
int Entero(const QString& texto) { return static_cast<int>(Val(texto)); }


// Picks the picture by how the key ends. A key ending in "Rrs" takes a picture that also depends
// on NombreFuente1, one ending in "Rrp" takes UsoRrp.jpg, and any other key takes UsoRrv.jpg.
QString TituloImagen(const QString& clave) {
    if (clave.endsWith(QStringLiteral("Rrs"))) {
        if (NombreFuente1 == QStringLiteral("Ley Nº 812")) return QStringLiteral("UsoRrsL812.jpg");
        if (NombreFuente1 == QStringLiteral("ZEB")) return QStringLiteral("UsoRrsZEB.jpg");
        return QStringLiteral("UsoRrs.jpg");
    }
    return clave.endsWith(QStringLiteral("Rrp")) ? QStringLiteral("UsoRrp.jpg") : QStringLiteral("UsoRrv.jpg");
}

} // namespace

// When no variant matches the key, variante_ keeps its default value, the window keeps the generic
// title and the title picture gets an empty name.
FrmUsoRre::FrmUsoRre(const QString& clave, QWidget* padre) : VentanaComprobante(clave, "FrmUsoRre", padre) {
    const VarianteReceta* v = BuscarVarianteReceta(clave);
    if (v) variante_ = *v;
    setWindowTitle(QStringLiteral("Uso Racional > Recetario/Recibo"));
    // The title picture, hidden where the installation has none (no empty band).
    PicTit = CrearImagenTitulo(this, v ? TituloImagen(clave) : QString());
    // Kit variants carry the distribution prefix and all others the rational-use prefix, followed
    // by the source's name; CmdNuevo_Click rebuilds the same title and adds the programme and kit
    // to it.
    if (v) {
        const QString prefijo = v->botiquin ? QStringLiteral("Distribución > Descargos > Recetario/Recibo ")
                                            : QStringLiteral("Uso Racional > Recetario/Recibo ");
        setWindowTitle(prefijo + NombreFuente());
    }
    CboRre = CrearCombo(this, "CboRre");
    TxtNro = CajaMostrada(this, "TxtNro", Qt::AlignHCenter);
    TxtDoc = CrearTexto(this, "TxtDoc", 20);
    DtpFch = new SelectorFecha(this);
    DtpFch->setObjectName(QStringLiteral("DtpFch"));
    TxtObs = CrearTexto(this, "TxtObs", 250);
    TxtPac = CajaMostrada(this, "TxtPac");
    CmdPaciente = CrearBotonAyuda(this, "CmdPaciente", QStringLiteral("..."), QStringLiteral("Seleccionar el paciente."));
    CmdDiagnostico = CrearBotonAyuda(this, "CmdDiagnostico", QStringLiteral("..."), QStringLiteral("Seleccionar diagnóstico."));
    VfxDia = CrearGrilla(this, "VfxDia");
    TxtDia = CajaMostrada(this, "TxtDia", Qt::AlignHCenter);
    CboNro = CrearCombo(this, "CboNro");
    // Hidden until a number cell of VfxDia is opened through MostrarNumero; OcultarNumero hides it
    // again.
    CboNro->setVisible(false);
    ChkRel = CrearCasilla(this, "ChkRel", QStringLiteral("Relacionados"));
    DtpAte = new SelectorFecha(this);
    DtpAte->setObjectName(QStringLiteral("DtpAte"));
    DtpAlt = new SelectorFecha(this);
    DtpAlt->setObjectName(QStringLiteral("DtpAlt"));
    // Today's dates already while the window is locked (not the pickers' empty 01/01/1900).
    for (SelectorFecha* d : {DtpAte, DtpAlt}) d->FijarFecha(Hoy());
    TxtCod = CajaMostrada(this, "TxtCod", Qt::AlignHCenter);
    TxtSel = CajaMostrada(this, "TxtSel");
    TxtCos = CajaMostrada(this, "TxtCos", Qt::AlignRight);
    TxtSal = CajaMostrada(this, "TxtSal", Qt::AlignHCenter);
    TxtVto = CajaMostrada(this, "TxtVto", Qt::AlignHCenter);
    CboVto = CrearCombo(this, "CboVto");
    CboVto->setVisible(false);
    TxtCan = CajaMostrada(this, "TxtCan", Qt::AlignHCenter);
    CboLot = CrearCombo(this, "CboLot");
    FijarCaracteres(CboLot, 20);  // a lot number of up to 20 characters, also while the list is empty
    TxtRec = CrearTexto(this, "TxtRec", 7);
    TxtDis = CrearTexto(this, "TxtDis", 7);
    TxtPor = CajaMostrada(this, "TxtPor", Qt::AlignRight);
    TxtUni = CrearTexto(this, "TxtUni", 12);
    TxtTtl = CajaMostrada(this, "TxtTtl", Qt::AlignRight);
    VfxSum = CrearGrilla(this, "VfxSum");
    TxtPsr = CajaMostrada(this, "TxtPsr");
    CmdPrescriptor = CrearBotonAyuda(this, "CmdPrescriptor", QStringLiteral("..."), QStringLiteral("Seleccionar el prescriptor."));
    TxtDsr = CajaMostrada(this, "TxtDsr");
    CmdDispensador = CrearBotonAyuda(this, "CmdDispensador", QStringLiteral("..."), QStringLiteral("Seleccionar el dispensador."));
    for (QLineEdit* t : {TxtRec, TxtDis, TxtUni}) t->setAlignment(Qt::AlignCenter);
    // lotes_ reads VfxSum's SelId, LotId and Dispensado columns. That lets it count what the other
    // lines already take of a supply and spot a lot used twice.
    lotes_.Fijar(this, VfxSum, {cSelId, cLotId, cDispensado}, CboLot, CboVto, TxtVto, TxtCan);
    // prestaciones_ owns VfxDia's rows, the count shown in TxtDia, the number combo and the
    // diagnosis button that adds rows.
    prestaciones_.Fijar(this, VfxDia, TxtDia, CboNro, CmdDiagnostico);

    auto* raiz = new QVBoxLayout(this);
    // Labels and buttons get stretch 0 and every other control gets 1, so the input controls share
    // the row's spare width.
    auto fila = [&](std::initializer_list<QWidget*> controles) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : controles) h->addWidget(w, qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ? 0 : 1);
        raiz->addLayout(h);
        return h;
    };
    raiz->addWidget(PicTit);
    fila({Etiqueta(this, "Tipo:"), CboRre, Etiqueta(this, "Nº:"), TxtNro, Etiqueta(this, "Nº Doc.:"), TxtDoc,
          Etiqueta(this, "F. Registro:"), DtpFch});
    fila({Etiqueta(this, "Paciente:"), CmdPaciente, TxtPac});
    fila({Etiqueta(this, "Diagnósticos:"), CmdDiagnostico, TxtDia, ChkRel, Etiqueta(this, "F. Atención:"), DtpAte,
          Etiqueta(this, "F. Alta:"), DtpAlt});
    raiz->addWidget(VfxDia, 1);
    AgregarFilaSuministro(raiz, TxtCod, TxtSel, TxtCos, TxtSal);
    fila({Etiqueta(this, "Nº de Lote:"), CboLot, Etiqueta(this, "Vencimiento:"), TxtVto, Etiqueta(this, "Saldo Lote:"), TxtCan});
    fila({Etiqueta(this, "Recetado:"), TxtRec, Etiqueta(this, "Dispensado:"), TxtDis, Etiqueta(this, "Precio:"), TxtPor,
          Etiqueta(this, "C./Unitario:"), TxtUni, Etiqueta(this, "C./Total:"), TxtTtl, CmdAgregar});
    raiz->addWidget(VfxSum, 2);
    AgregarFilaObservacion(raiz, TxtObs);
    fila({Etiqueta(this, "Prescriptor:"), CmdPrescriptor, TxtPsr, Etiqueta(this, "Dispensador:"), CmdDispensador, TxtDsr});
    AgregarBotones(raiz);

    InstalarFiltro(TxtDoc, FiltrarNumeros);
    InstalarFiltro(TxtRec, FiltrarNumeros);
    InstalarFiltro(TxtDis, FiltrarNumeros);
    InstalarFiltro(TxtUni, FiltrarDecimal);
    // When the establishment's setting [1] is 1, CboRre_Click copies the proposed number into
    // TxtDoc, so focus skips straight to the patient.
    InstalarFoco(CboRre, [this]() -> QWidget* { return ConfiguracionEstablecimiento[1] == 1 ? static_cast<QWidget*>(CmdPaciente) : TxtDoc; });
    // After the registration date, focus goes to the patient button while no patient is shown, and
    // to the diagnoses otherwise.
    InstalarFoco(DtpFch, [this]() -> QWidget* { return TxtPac->text().isEmpty() ? CmdPaciente : CmdDiagnostico; });
    InstalarFoco(DtpAte, [this]() -> QWidget* {
        // Only inpatient documents have their own discharge date; every other kind copies the
        // attention date into it (DtpAte_Change).
        if (DatoSeleccionado(CboRre) == kRecetaInternacion) return DtpAlt;
        return CmdSuministro->isEnabled() ? CmdSuministro : nullptr;
    });
    InstalarFoco(DtpAlt, [this]() -> QWidget* { return CmdSuministro->isEnabled() ? CmdSuministro : nullptr; });
    InstalarObservacion(TxtObs, CmdPrescriptor);
    InstalarFoco(TxtDoc);
    InstalarFoco(VfxDia);
    // The document number and the care dates ask for the kind first.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtDoc, DtpAte, DtpAlt})
        ExigirComboAlEnfocar(w, CboRre, QStringLiteral("Seleccionar el tipo de recetario/recibo."));
    for (QPushButton* b : {CmdPaciente, CmdDiagnostico, CmdPrescriptor, CmdDispensador}) InstalarFoco(b);
    MostrarAyudaColumna(ChkRel, QStringLiteral("Mostrar/Ocultar Suministros relacionados."));

    FijarCampos({TxtNro, TxtPac, TxtDia, TxtPsr, TxtDsr, TxtDoc, CboRre, TxtObs, TxtTot},
                {TxtDoc, CboRre, DtpFch, DtpAte, DtpAlt, TxtObs, ChkRel, CmdPaciente, CmdDiagnostico, CmdPrescriptor,
                 CmdDispensador});
    AgregarGrilla(VfxDia);
    // VfxDia's menu as every grid's; its tooltip is its own (VfxDia_MouseMove).
    connect(VfxDia, &Grilla::MenuSolicitado, this, [this](const QPoint& p) { MostrarMenuGrilla(*VfxDia, p, windowTitle()); });
    // With tracking on, cellEntered fires without a pressed button, so the tooltip follows the
    // pointer. The viewport filter covers the area below the last row.
    VfxDia->setMouseTracking(true);
    connect(VfxDia, &QTableWidget::cellEntered, this, &FrmUsoRre::VfxDia_MouseMove);
    VfxDia->viewport()->installEventFilter(this);
    // The unit cost can be typed only in sale variants. In the others HabilitarUnitario switches
    // it on and off.
    std::vector<QWidget*> editor{CboLot, TxtRec, TxtDis};
    if (variante_.venta) editor.push_back(TxtUni);
    FijarComprobante(VfxSum, editor, {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, CboLot, TxtRec, TxtDis, TxtPor, TxtUni, TxtTtl});
    FijarLeyendaLineas(LeyendaVencimiento(QStringLiteral("Rojo: (Sin saldo para dispensar)")));
    FijarFocoEdicion(CboRre);

    // What the window knows of the user when it opens.
    idDispensador_ = DispensadorUsuario;
    {
        // Blocked so that setting the stored preference emits no signal from the box.
        const QSignalBlocker bloqueo(ChkRel);
        ChkRel->setChecked(PreferenciaRelacionados == 1);
    }
    // VfxSum is reached by Tab only while related supplies are shown; otherwise it takes focus by
    // click alone.
    VfxSum->setFocusPolicy(ChkRel->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);

    connect(CboRre, &QComboBox::currentIndexChanged, this, &FrmUsoRre::CboRre_Click);
    ConectarTeclas(TxtDoc, [this](int tecla) {
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        TxtDoc_Enter();
        return true;
    });
    InstalarFechaHoy(DtpFch);
    connect(DtpAte, &QDateEdit::dateChanged, this, [this] { DtpAte_Change(); });
    connect(DtpAlt, &QDateEdit::dateChanged, this, [this] { DtpAlt_Change(); });
    connect(CmdPaciente, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisPac"), this); });
    connect(CmdDiagnostico, &QPushButton::clicked, this, &FrmUsoRre::CmdDiagnostico_Click);
    connect(CmdPrescriptor, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisPsr"), this); });
    connect(CmdDispensador, &QPushButton::clicked, this, [this] { MostrarVentanaModal(QStringLiteral("OtrLisDsr"), this); });
    connect(ChkRel, &QCheckBox::clicked, this, &FrmUsoRre::ChkRel_Click);
    connect(VfxDia, &QTableWidget::cellClicked, this, &FrmUsoRre::VfxDia_Click);
    connect(VfxDia, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) { VfxDia_KeyDown(tecla); });
    // With no data row (row 0 is the header), F2 is swallowed and other keys pass. With rows, N
    // and R mark the current row new or repeated, O opens its number and F2 moves to the grid.
    ConectarTeclas(CmdDiagnostico, [this](int tecla) {
        if (VfxDia->Rows() < 2) {
            if (tecla == Qt::Key_F2) return true;
            return false;
        }
        switch (tecla) {
        case Qt::Key_N: MarcarFila(true); return true;
        case Qt::Key_R: MarcarFila(false); return true;
        case Qt::Key_O: MostrarNumero(); return true;
        case Qt::Key_F2: VfxDia->setFocus(); return true;
        default: return false;
        }
    });
    connect(CboNro, &QComboBox::activated, this, [this] { EscribirNumero(); });
    // Enter writes the chosen number into the row. Escape closes the combo without writing and
    // returns to the first row.
    ConectarTeclas(CboNro, [this](int tecla) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EscribirNumero();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            OcultarNumero();
            SeleccionarPrimeraFila(*VfxDia);
            VfxDia->setFocus();
            return true;
        }
        return false;
    }, false, [this] { OcultarNumero(); });
    connect(CboLot, &QComboBox::currentIndexChanged, this, &FrmUsoRre::CboLot_Click);
    // The line total is recomputed each time the unit cost or the dispensed quantity changes, so
    // it never lags behind either box.
    for (QLineEdit* t : {TxtDis, TxtUni})
        connect(t, &QLineEdit::textChanged, this, [this] { TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtDis->text())); });
    Iniciar();
}

// finId 1 and 2 take the first and second source names; any other value takes the third.
QString FrmUsoRre::NombreFuente() const {
    switch (variante_.finId) {
    case 1: return NombreFuente1;
    case 2: return NombreFuente2;
    default: return NombreFuente3;
    }
}

// ---- grids and the document cycle

void FrmUsoRre::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxSum, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                         QStringLiteral("Recetado"), QStringLiteral("Dispensado"), QStringLiteral("C./Unitario"),
                                         QStringLiteral("C./Total"), QStringLiteral("Costo"), QStringLiteral("LotId"),
                                         QStringLiteral("LotSts"), QStringLiteral("LotIndex")});
    // The SelId, Costo, LotId, LotSts and LotIndex columns get width 0. They carry the values that
    // the save and the lot checks read.
    ConfigurarAnchosGrilla(*VfxSum, {0, 900, 9350, 1100, 1100, 1100, 1200, 0, 0, 0, 0});
    LimpiarGrilla(*VfxDia, true);
    prestaciones_.ConfigurarGrilla();
}

// Before each new document the key's variant is checked again, and the title is rebuilt from the
// prefix and source name.
void FrmUsoRre::CmdNuevo_Click() {
    if (!BuscarVarianteReceta(Clave())) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    const QString base = variante_.botiquin ? QStringLiteral("Distribución > Descargos > Recetario/Recibo ")
                                            : QStringLiteral("Uso Racional > Recetario/Recibo ");
    QString titulo = base + NombreFuente();
    if (variante_.finId == 2) {
        // The programme first, from the programmes menu above the button.
        const auto programa = ElegirPrograma(CmdNuevo, ProgramasMenu::Activos);
        // No programme chosen: the button turns yellow and no document starts.
        if (!programa) {
            FijarColorFondo(CmdNuevo, ColorAmarillo);
            return;
        }
        idPrograma_ = programa->id;
        siglaPrograma_ = programa->texto;
        titulo += QStringLiteral(" - ") + siglaPrograma_;
    }
    if (variante_.botiquin) {
        const auto botiquin = ElegirBotiquin(this);
        // No kit chosen: no document starts and the title stays as it was.
        if (!botiquin) return;
        bqsId_ = botiquin->id;
        nombreBotiquin_ = botiquin->nombre;
        titulo += QStringLiteral(" (") + nombreBotiquin_ + QStringLiteral(")");
        setWindowTitle(titulo);
        ConfigurarReceta();
        return;
    }
    setWindowTitle(titulo);
    // The store variants offer the pending electronic prescriptions of the source.
    const QString sigla = variante_.finId == 2 ? siglaPrograma_ : QStringLiteral("0");
    PeticionSelector peticion;
    peticion.fuente = variante_.finId;
    peticion.siglaPrograma = sigla;
    // When a pending electronic prescription exists and the list window opens with a result of 0
    // or more, the method stops here without starting an empty document.
    if (BuscarPrescripcionVotra(variante_.finId, sigla) && MostrarVentanaPeticion(QStringLiteral("OtrLisVot"), this, peticion) >= 0)
        return;
    ConfigurarReceta();
}

void FrmUsoRre::ElegirSuministro() {
    // The picker lists what this document's kit holds (another kit window may have chosen since).
    if (!variante_.botiquin) {
        VentanaComprobante::ElegirSuministro();
        return;
    }
    PeticionSelector p;
    // The kit chosen in CmdNuevo_Click limits the picker to that kit's supplies.
    p.botiquin = bqsId_;
    MostrarVentanaPeticion(QStringLiteral("OtrLisSel"), this, p);
}

void FrmUsoRre::CargarPrescripcion(int recId) {
    // A positive id loads that electronic prescription; 0 or less starts an empty document.
    if (recId > 0)
        ConfigurarRecetaVotra(recId);
    else
        ConfigurarReceta();
}

void FrmUsoRre::ConfigurarReceta() {
    // Dropping the prescription means a hand-entered document is saved without one
    // (GuardarComprobante passes prescripcion_ on).
    prescripcion_.reset();
    VfxSum->setSelectionMode(QAbstractItemView::SingleSelection);
    NuevoComprobante();
}

// Shows ContarSalidas as the number and reads the user's dispenser. When none is found, the name
// is cleared and MarcaSts becomes 1.
void FrmUsoRre::Preparar(Conexion& db) {
    TxtNro->setText(QString::number(ContarSalidas(db)));
    if (const auto d = LeerDispensador(db, idDispensador_)) {
        NombreDispensadorUsuario = d->nombre;
        MarcaSts = d->estado;
    } else {
        NombreDispensadorUsuario.clear();
        MarcaSts = 1;
    }
}

void FrmUsoRre::Preparado() {
    {
        // Blocked so that refilling the kind combo and resetting the dates runs neither
        // CboRre_Click nor the date corrections.
        const QSignalBlocker b1(CboRre), b2(DtpAte), b3(DtpAlt), b4(DtpFch);
        CboRre->clear();
        // Loaded with index -1, so no kind is chosen until the user picks one; CboRre_Click
        // ignores that -1.
        CargarComboOpciones(CboRre, {QStringLiteral("AMB"), QStringLiteral("INT"), QStringLiteral("ODO"), QStringLiteral("ESP")}, -1);
        CboNro->clear();
        // The number of attentions offered is 1 to 999.
        for (int i = 1; i <= 999; ++i) CboNro->addItem(QString::number(i));
        for (SelectorFecha* d : {DtpFch, DtpAte, DtpAlt}) d->FijarFecha(Hoy());
    }
    TxtDsr->setText(NombreDispensadorUsuario);
    idPrescriptor_ = 0;
    idPaciente_ = 0;
    paciente_ = PacienteElegido{};
    idSalida_ = 0;
    TxtDia->setText(QStringLiteral("0"));
}

// The unit cost starts disabled in every state. In edit state the dispenser box shows its status
// mark and the diagnoses grid is enabled; in other states the three person boxes are disabled.
void FrmUsoRre::EstadoFijado(EstadoRegistro estado) {
    VentanaComprobante::EstadoFijado(estado);
    HabilitarUnitario(false);
    if (estado == EstadoRegistro::Edicion) {
        FormatearEstadoRegistro(TxtDsr, MarcaSts);
        VfxDia->setEnabled(true);
    } else {
        HabilitarControles({TxtPac, TxtPsr, TxtDsr}, false);
    }
}

// Besides the base reset, the diagnoses, number combo, prescription and patient are cleared, so a
// new document carries none of the previous one.
void FrmUsoRre::Vaciar() {
    VentanaComprobante::Vaciar();
    LimpiarGrilla(*VfxDia, false);
    OcultarNumero();
    prescripcion_.reset();
    idPaciente_ = 0;
    paciente_ = PacienteElegido{};
}

// ---- header

void FrmUsoRre::CboRre_Click(int indice) {
    // A cleared combo reports -1; that case proposes nothing.
    if (indice < 0) return;
    const int tipo = DatoSeleccionado(CboRre);
    int numero = 0;
    // When the database call fails, the method returns and the previous number stays shown.
    if (!Datos().Ejecutar([&](Conexion& db) { numero = ProponerNumeroReceta(db, tipo); })) return;
    TxtNro->setText(QString::number(numero));
    if (ConfiguracionEstablecimiento[1] == 1) TxtDoc->setText(QString::number(numero));
}

// Resets the warning colours first. An empty number skips the check; a number already used for
// this kind keeps focus in the box, painted yellow.
void FrmUsoRre::TxtDoc_Enter() {
    PintarControles({TxtDoc, CboRre, TxtObs}, ColorBlanco);
    if (!TxtDoc->text().isEmpty()) {
        bool usado = false;
        const int tipo = DatoSeleccionado(CboRre);
        if (!Datos().Ejecutar([&](Conexion& db) { usado = DocumentoRecetaUsado(db, tipo, TxtDoc->text()); })) return;
        if (usado) {
            MostrarMensajeAdvertencia(MensajeDocumentoReceta(TxtDoc->text(), tipo));
            FijarColorFondo(TxtDoc, ColorAmarillo);
            TxtDoc->setFocus();
            return;
        }
    }
    CmdPaciente->setFocus();
}

void FrmUsoRre::DtpAte_Change() {
    // cambiandoFechas_ stops re-entry: FijarFecha on DtpAte or DtpAlt emits dateChanged and would
    // otherwise run these handlers again.
    if (cambiandoFechas_) return;
    cambiandoFechas_ = true;
    const int tipo = DatoSeleccionado(CboRre);
    // With no kind chosen, the attention date simply follows the registration date.
    if (CboRre->currentIndex() < 0) {
        DtpAte->FijarFecha(DtpFch->Fecha());
    } else {
        const CorreccionFecha c = CorregirAtencion(tipo, DtpFch->Fecha(), DtpAte->Fecha(), DtpAlt->Fecha());
        if (!c.mensaje.isEmpty()) {
            MostrarMensajeAdvertencia(c.mensaje);
            DtpAte->FijarFecha(c.fecha);
            if (tipo == kRecetaInternacion)
                DtpAlt->setFocus();
            else
                DtpAte->setFocus();
        }
        // For every kind but inpatient, the discharge date equals the attention date. For example,
        // attention on day 10 gives discharge on day 10.
        if (tipo != kRecetaInternacion) DtpAlt->FijarFecha(DtpAte->Fecha());
        // The patient's age is measured at the attention date, so a loaded patient with a valid
        // birth date is loaded again to recompute it. The guard is released first and the method
        // returns.
        if (!TxtPac->text().isEmpty() && paciente_.nacimiento.isValid()) {
            cambiandoFechas_ = false;
            CargarPaciente(paciente_);
            return;
        }
    }
    cambiandoFechas_ = false;
}

void FrmUsoRre::DtpAlt_Change() {
    if (cambiandoFechas_) return;
    cambiandoFechas_ = true;
    // With no kind chosen, the discharge date follows the registration date.
    if (CboRre->currentIndex() < 0) {
        DtpAlt->FijarFecha(DtpFch->Fecha());
    } else {
        const CorreccionFecha c = CorregirAlta(DatoSeleccionado(CboRre), DtpFch->Fecha(), DtpAte->Fecha(), DtpAlt->Fecha());
        if (!c.mensaje.isEmpty()) {
            MostrarMensajeAdvertencia(c.mensaje);
            DtpAlt->FijarFecha(c.fecha);
            // A date set back by one rule passes the next ones too.
            const CorreccionFecha d = CorregirAlta(DatoSeleccionado(CboRre), DtpFch->Fecha(), DtpAte->Fecha(), DtpAlt->Fecha());
            if (!d.mensaje.isEmpty()) DtpAlt->FijarFecha(d.fecha);
            DtpAlt->setFocus();
        }
    }
    cambiandoFechas_ = false;
}

// ---- patient, services, number of attentions

void FrmUsoRre::CargarPaciente(const PacienteElegido& p) {
    paciente_ = p;
    idPaciente_ = p.id;
    // A patient other than the prescription's: the document is saved to this one, and the
    // prescription's patient is neither registered nor brought up to date.
    if (prescripcion_) prescripcion_->conPaciente = p.id == prescripcion_->pacId;
    // Age in years, months and days at the attention date. The years also decide coverage below
    // and are saved with the document.
    const TiempoTranscurrido tiempo = MedirTiempoTranscurrido(p.nacimiento, DtpAte->Fecha());
    edadAnios_ = tiempo.anios;
    edadMeses_ = tiempo.meses;
    edadDias_ = tiempo.dias;
    MostrarPacienteReceta(TxtPac, p, tiempo);
    bool cubierto = true;
    // When the database call fails, cubierto stays true and only PacienteAdmitido's own age check
    // applies.
    Datos().Ejecutar([&](Conexion& db) { cubierto = PacienteCubierto(db, variante_.finId, idPrograma_, edadAnios_); });
    // A patient that is not admitted leaves focus where it was and skips the diagnoses.
    if (!prestaciones_.PacienteAdmitido(TxtPac, cubierto, edadAnios_)) return;
    CmdDiagnostico->setFocus();
}

void FrmUsoRre::CmdDiagnostico_Click() {
    // Only the programme source passes its programme id and abbreviation; the others pass 0 and an
    // empty text.
    const bool segunda = variante_.finId == 2;
    prestaciones_.Elegir(variante_.finId, segunda ? idPrograma_ : 0, segunda ? siglaPrograma_ : QString());
}

void FrmUsoRre::CargarPrestacion(const PrestacionElegida& p) {
    // A service already in the grid is ignored, so each one appears once.
    if (prestaciones_.Registrada(p.id)) return;
    int tarifa = 0;
    std::vector<SuministroReceta> relacionados;
    const int prg = variante_.finId == 2 ? idPrograma_ : 0;
    // Tariff and related supplies are read in one database call. On failure nothing is added.
    // Related supplies are read only while ChkRel is checked.
    if (!Datos().Ejecutar([&](Conexion& db) {
            tarifa = MarcaTarifaPrestacion(db, p.codigo);
            if (ChkRel->isChecked()) relacionados = SuministrosRelacionados(db, p.codigo, variante_.finId, prg);
        }))
        return;
    // A new row starts as new with "1" as its number of attentions.
    VfxDia->SetRow(prestaciones_.Agregar(p.id, p.codigo, p.nombre, true, QStringLiteral("1"), tarifa));
    // Past four rows the grid scrolls so the last four show. With 7 rows, row 3 goes to the top
    // and rows 3 to 6 are visible.
    if (VfxDia->Rows() > 4) VfxDia->scrollTo(VfxDia->model()->index(VfxDia->Rows() - 4, 0), QAbstractItemView::PositionAtTop);
    AgregarPendientes(relacionados);
    prestaciones_.Contar();
    HabilitarGrilla(*VfxDia);
    HabilitarGrilla(*VfxSum);
}

// Appends prescribed lines whose Dispensado stays empty. Validar refuses to save while any such
// line remains, and QuitarLinea removes them all. Recetado is written only when above 0.
void FrmUsoRre::AgregarPendientes(const std::vector<SuministroReceta>& suministros) {
    for (const SuministroReceta& s : suministros) {
        const int fila = VfxSum->Rows();
        VfxSum->SetRows(fila + 1);
        VfxSum->SetTextMatrix(fila, cSelId, QString::number(s.selId));
        VfxSum->SetTextMatrix(fila, cCodigo, s.codigo);
        VfxSum->SetTextMatrix(fila, cSuministro, s.descripcion);
        if (s.recetado > 0) VfxSum->SetTextMatrix(fila, cRecetado, QString::number(s.recetado));
        VfxSum->SetTextMatrix(fila, cLotId, QStringLiteral("0"));
        VfxSum->SetTextMatrix(fila, cLotIndex, QStringLiteral("0"));
    }
}

void FrmUsoRre::MarcarFila(bool nuevo) {
    if (VfxDia->Rows() < 2) return;
    // Row 0 is the header, so a current row below 1 is taken as the first data row.
    prestaciones_.Marcar(std::max(1, VfxDia->Row()), nuevo);
}

void FrmUsoRre::VfxDia_Click(int fila, int columna) {
    // Clicks on the header or an empty grid do nothing. The new and repeated columns mark the row,
    // the number column opens the combo, and any other column resets the selection to the first
    // row.
    if (VfxDia->Rows() < 2 || fila < 1) return;
    VfxDia->SetRow(fila);
    if (columna == PrestacionesReceta::cNuevo || columna == PrestacionesReceta::cRepetido) {
        OcultarNumero();
        MarcarFila(columna == PrestacionesReceta::cNuevo);
    } else if (columna == PrestacionesReceta::cNumero) {
        MostrarNumero();
    } else {
        SeleccionarPrimeraFila(*VfxDia);
    }
}

bool FrmUsoRre::eventFilter(QObject* objeto, QEvent* evento) {
    // Below VfxDia's rows no cell is entered: the pointer there is seen here.
    if (objeto == VfxDia->viewport() && evento->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(evento)->position().toPoint();
        // Row -1 tells prestaciones_.Ayuda that the pointer is below the rows; it returns a tip or
        // nothing.
        if (VfxDia->rowAt(p.y()) < 0) VfxDia_MouseMove(-1, VfxDia->columnAt(p.x()));
    }
    return VentanaComprobante::eventFilter(objeto, evento);
}

void FrmUsoRre::VfxDia_MouseMove(int fila, int columna) {
    // The tooltip changes only when Ayuda returns one; otherwise the previous tip stays.
    if (const auto ayuda = prestaciones_.Ayuda(fila, columna)) VfxDia->setToolTip(*ayuda);
}

void FrmUsoRre::VfxDia_KeyDown(int tecla) {
    // F2 is consumed even in an empty grid and returns focus to the diagnosis button while that
    // button is enabled.
    if (tecla == Qt::Key_F2) {
        VfxDia->ConsumirTecla();
        if (CmdDiagnostico->isEnabled()) CmdDiagnostico->setFocus();
        return;
    }
    if (VfxDia->Rows() < 2) return;
    const int fila = std::max(1, VfxDia->Row());
    switch (tecla) {
    case Qt::Key_Delete: {
        VfxDia->ConsumirTecla();
        // After a delete, focus goes back to the button when no data row is left, and stays in the
        // grid otherwise.
        prestaciones_.Quitar(fila);
        if (VfxDia->Rows() < 2)
            CmdDiagnostico->setFocus();
        else
            VfxDia->setFocus();
        break;
    }
    case Qt::Key_N: VfxDia->ConsumirTecla(); MarcarFila(true); break;
    case Qt::Key_R: VfxDia->ConsumirTecla(); MarcarFila(false); break;
    case Qt::Key_O: VfxDia->ConsumirTecla(); MostrarNumero(); break;
    case Qt::Key_F5: VfxDia->ConsumirTecla(); ExportarGrillaVentana(*VfxDia, windowTitle()); break;
    default: break;
    }
}

// Selects the row, opens its number editor over it and marks the selection yellow while it is
// open.
void FrmUsoRre::MostrarNumero() {
    if (VfxDia->Rows() < 2) return;
    const int fila = std::max(1, VfxDia->Row());
    VfxDia->SetRow(fila);
    prestaciones_.AbrirNumero(fila);
    MarcarSeleccionAmarilla(*VfxDia);
}

void FrmUsoRre::EscribirNumero() {
    // Does nothing unless the combo is open, so Enter or a click arriving after it closed writes
    // nothing.
    if (!CboNro->isVisible() || VfxDia->Rows() < 2) return;
    prestaciones_.EscribirNumero(std::max(1, VfxDia->Row()));
    OcultarNumero();
    SeleccionarPrimeraFila(*VfxDia);
    VfxDia->setFocus();
}

void FrmUsoRre::OcultarNumero() {
    // The null check also lets Vaciar call this when the combo does not exist.
    if (!CboNro || !CboNro->isVisible()) return;
    // Blocked so that resetting to the first entry ("1") emits no change signal.
    const QSignalBlocker bloqueo(CboNro);
    CboNro->setCurrentIndex(0);
    CboNro->setVisible(false);
}

void FrmUsoRre::ChkRel_Click() {
    // The value is saved as the preference. On failure the box is set back to
    // PreferenciaRelacionados.
    const int valor = ChkRel->isChecked() ? 1 : 0;
    // Not stored: the box shows the preference that stands.
    if (!Datos().Ejecutar([valor](Conexion& db) { GuardarPreferenciaRelacion(db, valor); })) {
        const QSignalBlocker bloqueo(ChkRel);
        ChkRel->setChecked(PreferenciaRelacionados == 1);
    }
    CmdDiagnostico->setFocus();
}

void FrmUsoRre::CargarPrescriptor(const ParteElegida& p) {
    idPrescriptor_ = p.id;
    MostrarParte(TxtPsr, p);
    CmdAceptar->setFocus();
}

void FrmUsoRre::CargarDispensador(const ParteElegida& p) {
    // The chosen dispenser is also saved as the user's dispenser, the one that Preparar reads for
    // the next document.
    idDispensador_ = p.id;
    MostrarParte(TxtDsr, p);
    Datos().Ejecutar([&](Conexion& db) { GuardarDispensadorUsuario(db, p.id); });
    CmdAceptar->setFocus();
}

// ---- the electronic prescription

bool FrmUsoRre::ConfigurarRecetaVotra(int recId) {
    // Refused outright when the prescription can't be read, belongs to another source, or
    // (programme source) to another programme. Nothing in the window changes in those cases.
    QString error;
    const auto leida = LeerPrescripcion(recId, &error);
    if (!leida) {
        MostrarMensajeAdvertencia(error);
        return false;
    }
    if (leida->finId != variante_.finId) {
        MostrarMensajeAdvertencia(QStringLiteral("La prescripción seleccionada no es de esta fuente de reposición."));
        return false;
    }
    if (variante_.finId == 2 && leida->prgSgs != siglaPrograma_) {
        MostrarMensajeAdvertencia(MensajePrescripcionDanada(QStringLiteral("La prescripción es de otro programa.")));
        return false;
    }
    ConfigurarReceta();
    // ConfigurarReceta must leave the window editing; otherwise nothing is filled.
    if (Estado() != EstadoRegistro::Edicion) return false;
    Prefill p;
    const int prg = variante_.finId == 2 ? idPrograma_ : 0;
    if (!Datos().Ejecutar([&](Conexion& db) {
            // Codes the establishment doesn't have come back in sinResolver and are listed below.
            // The rest are filled as services, pending lines and prescriber.
            p = ResolverPrescripcion(db, *leida, variante_.finId, prg, RecetaConPrestaciones(db, variante_.finId, prg));
        }))
        return false;
    prescripcion_ = p.escritura;
    for (const FilaPrestacionPrescrita& f : p.prestaciones)
        prestaciones_.Agregar(f.id, f.codigo, f.nombre, f.nuevo, QString::number(f.numero), f.tarifa);
    prestaciones_.Contar();
    std::vector<SuministroReceta> pendientes;
    for (const Prefill::Suministro& s : p.suministros) pendientes.push_back({s.selId, s.codigo, s.descripcion, s.recetado});
    AgregarPendientes(pendientes);
    if (p.prescriptor) CargarPrescriptor({Clave(), p.prescriptor->id, p.prescriptor->texto, p.prescriptor->completo});
    {
        // Blocked so that the prescription's dates are taken as they are and the date corrections
        // don't run.
        const QSignalBlocker b1(DtpAte), b2(DtpAlt);
        DtpAte->FijarFecha(leida->atencion);
        DtpAlt->FijarFecha(leida->alta);
    }
    // Kind 1 selects the first entry, since the four kinds are loaded in order. Selecting it runs
    // CboRre_Click, which may write the proposed number into TxtDoc; the next line then overwrites
    // it with the prescription's number.
    CboRre->setCurrentIndex(leida->tipo - 1);
    TxtDoc->setText(leida->numero);
    PacienteElegido paciente;
    paciente.modo = Clave();
    paciente.id = p.escritura.pacId;
    paciente.texto = p.nombrePaciente;
    paciente.sexo = p.sexo;
    paciente.nacimiento = p.nacimiento;
    paciente.completo = p.estadoPaciente;
    if (!p.sinResolver.empty()) {
        QStringList codigos;
        for (const QString& c : p.sinResolver) codigos << c;
        MostrarMensajeInformacion(QStringLiteral("Los siguientes códigos de la prescripción no estan registrados en el "
                                                 "establecimiento y no se cargaron:\r") +
                                  codigos.join(QStringLiteral(", ")));
    }
    // The patient goes last, so the age is measured at the prescription's attention date set
    // above.
    CargarPaciente(paciente);
    return true;
}

// ---- the line editor

void FrmUsoRre::HabilitarUnitario(bool habilitar) {
    // Sale variants leave the unit cost to the base editor, so only the other variants switch it
    // here.
    if (!variante_.venta) TxtUni->setEnabled(habilitar);
}

bool FrmUsoRre::LeerSuministro(int selId) {
    SuministroLinea s;
    // What the other lines already take of this supply is subtracted from its balance. A balance
    // of 50 with 20 on other lines shows 30.
    const int otras = lotes_.OtrasLineas(selId);
    const int prg = variante_.finId == 2 ? idPrograma_ : 0;
    if (!Datos().Ejecutar([&](Conexion& db) {
            // The kit's id is passed only for kit variants, and 0 for the rest.
            s = LeerSuministroLinea(db, selId, variante_.botiquin ? bqsId_ : 0, variante_.finId, prg, otras);
        }))
        return false;
    if (!s.disponible) {
        MostrarMensajeAdvertencia(QStringLiteral("El suministro seleccionado no tienes saldo en este botiquín."));
        return false;
    }
    idSuministro_ = selId;
    consumo_ = s.consumoPromedio;
    TxtCos->setText(s.costo);
    TxtSal->setText(QString::number(s.saldo - otras));
    Indicar(TxtCod, s.indicadores.codigo, "Codigo");
    Indicar(TxtCos, s.indicadores.costo, "CostoVal");
    Indicar(TxtSal, s.indicadores.saldo, "Saldo");
    lotes_.Cargar(selId, std::move(s.lotes));
    return true;
}

void FrmUsoRre::CargarSuministro(const SuministroElegido& s) {
    if (Estado() != EstadoRegistro::Edicion) return;
    // A prescribed-only line taken back leaves the supply button on: the supply chosen then
    // is written over that line.
    const bool sobreLinea = Situacion() == SituacionLinea::Correccion;
    // During a correction, only a prescribed-only line accepts a new supply.
    if (sobreLinea && !sinDispensacion_) return;
    LimpiarSuministro();
    TxtCod->setText(s.codigo);
    TxtSel->setText(s.descripcion);
    ColorearSuministro(ColorBlanco);
    auto abandonar = [this] {
        CancelarSuministro();
        FijarColorFondo(CmdSuministro, ColorAmarillo);
        CmdSuministro->setFocus();
    };
    // When reading fails or there is no balance, abandonar cancels the line, paints the supply
    // button yellow and returns focus to it.
    if (!LeerSuministro(s.id)) {
        abandonar();
        return;
    }
    TxtRec->clear();
    TxtDis->clear();
    TxtUni->clear();
    // Lots found: a normal dispensing line opens at the prescribed quantity, over the corrected
    // line when there is one.
    if (!lotes_.Vacio()) {
        sinDispensacion_ = false;
        CboLot->setCurrentIndex(0);
        if (sobreLinea) {
            AbrirLineaSobreCorreccion(TxtRec);
            CmdSuministro->setEnabled(false);
        } else {
            AbrirLineaNueva(TxtRec);
        }
        HabilitarUnitario(true);
        AvisarLoteNegativo(TxtCan);
        return;
    }
    // No lot: the line can only be kept as prescribed without dispensing. A "no" to the question
    // abandons it.
    if (!AceptarSinDispensacion()) {
        abandonar();
        return;
    }
    if (sobreLinea)
        AbrirLineaSobreCorreccion(TxtRec);
    else
        AbrirLineaNueva(TxtRec);
    HabilitarControles({CboLot, TxtDis, TxtUni}, false);
}

bool FrmUsoRre::AceptarSinDispensacion() {
    TxtCan->setText(QStringLiteral("0"));
    // The answer is stored in sinDispensacion_, which LineaEditada, ColorLinea,
    // ValidarLineaComprobante and MostrarLinea all read.
    sinDispensacion_ = MostrarMensajePregunta(QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado.\r¿Desea registrar "
                                                             "el suministro prescrito, sin dispensación?"),
                                              QStringLiteral("Exc"));
    if (!sinDispensacion_) return false;
    // A prescribed-only line is saved with 0 dispensed and a cost of 0.00.
    TxtDis->setText(QStringLiteral("0"));
    TxtUni->setText(QStringLiteral("0.00"));
    return true;
}

void FrmUsoRre::CboLot_Click(int indice) {
    const QDate fecha = DtpFch->Fecha();
    // An index with no lot (an emptied combo gives -1) yields null and changes nothing.
    const LoteLinea* l = lotes_.Elegir(indice, fecha);
    if (!l) return;
    const QString costo = FormatoDecimal(Val(l->costo));
    TxtUni->setText(costo);
    TxtPor->setText(costo);
    ColorVB color = -1;
    Datos().Ejecutar([&](Conexion& db) {
        // Sale variants show the sale price and clear the unit cost for the user to type. The
        // others show the lot's cost in both boxes.
        if (variante_.venta) TxtPor->setText(PrecioVenta(db, idSuministro_, l->costo));
        // The reference-cost colour is computed only when PreferenciaCosto is 1; otherwise -1 is
        // passed on.
        if (PreferenciaCosto == 1) color = IndicarCostoReferencial(db, idSuministro_, TxtPor->text(), QStringLiteral("Unitario"));
    });
    if (variante_.venta) TxtUni->clear();
    Indicar(TxtPor, color, "CostoUni");
    TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtDis->text()));
    lotes_.IndicarVencimientos(fecha, consumo_);
}

void FrmUsoRre::LimpiarSuministro() {
    for (QLineEdit* t : {TxtCod, TxtSel, TxtCos, TxtSal, TxtRec, TxtDis, TxtPor, TxtUni, TxtTtl}) t->clear();
    lotes_.Vaciar();
    // The indicator boxes lose their colour tooltips and are disabled until the next supply is
    // read.
    for (QLineEdit* t : {TxtCod, TxtCos, TxtSal, TxtPor}) {
        t->setEnabled(false);
        t->setToolTip(QString());
    }
    HabilitarUnitario(false);
}

bool FrmUsoRre::ValidarLineaComprobante() {
    const bool correccion = Situacion() == SituacionLinea::Correccion;
    // A prescribed-only line needs only the prescribed quantity. As a new line it must also be the
    // only line with its supply; a corrected line is already that line.
    if (sinDispensacion_) {
        if (!correccion) {
            for (int f = 1; f < VfxSum->Rows(); ++f)
                if (Entero(VfxSum->TextMatrix(f, cSelId)) == idSuministro_) {
                    MostrarMensajeAdvertencia(QStringLiteral("Este suministro ya fue registrado."));
                    CancelarSuministro();
                    FijarColorFondo(CmdSuministro, ColorAmarillo);
                    CmdSuministro->setFocus();
                    return false;
                }
        }
        return !ValidarCero(TxtRec, QStringLiteral("Registrar la cantidad recetada."));
    }
    // The checks run in this order, and the first failure stops with focus on the field concerned.
    // Prescribed 10 with 12 dispensed is refused. Prescribed 10 with 8 dispensed asks whether to
    // dispense less.
    if (lotes_.Vencido()) {
        MostrarMensajeAdvertencia(QStringLiteral("No se puede dispensar suministros vencidos."));
        FijarColorFondo(CboLot, ColorAmarillo);
        CboLot->setFocus();
        return false;
    }
    for (QLineEdit* t : {TxtRec, TxtDis}) RestaurarColorTexto(t);
    if (ValidarComboVacio(CboLot, QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."))) return false;
    if (ValidarCero(TxtRec, QStringLiteral("Registrar la cantidad recetada."))) return false;
    if (ValidarCero(TxtDis, QStringLiteral("Registrar la cantidad dispensada."))) return false;
    if (ValidarMaximo(TxtDis, TxtRec, QStringLiteral("No puede dispensar una cantidad mayor a lo recetado."))) return false;
    if (ValidarMaximo(TxtDis, TxtSal, QStringLiteral("No hay saldo suficiente para dispensar esta cantidad."))) return false;
    if (lotes_.Insuficiente(TxtDis,
                            QStringLiteral("El lote (") + CboLot->currentText() +
                                QStringLiteral(") no tiene saldo suficiente para dispensar esta cantidad."),
                            TxtRec))
        return false;
    bool excede = false;
    // When the database call fails, excede stays false and no maximum is checked.
    Datos().Ejecutar([&](Conexion& db) { excede = ExcedeMaximoDispensacion(db, idSuministro_, Entero(TxtDis->text())); });
    if (excede && !MostrarMensajePregunta(QStringLiteral("¡La cantidad dispensada a superado el nivel máximo de dispensación!\r"
                                                         "¿Esta seguro que desea dispensar esta cantidad (") +
                                              TxtDis->text() + QStringLiteral(")?"),
                                          QStringLiteral("Exc"))) {
        TxtRec->setFocus();
        return false;
    }
    if (Val(TxtDis->text()) < Val(TxtRec->text()) &&
        !MostrarMensajePregunta(QStringLiteral("¿Desea dispensar una cantidad menor a la recetada?"), QStringLiteral("Que"))) {
        TxtDis->setFocus();
        return false;
    }
    // The same lot twice for one supply, a corrected line included (against the other lines).
    if (lotes_.Repetido()) return false;
    if (ValidarCero(TxtUni, QStringLiteral("Registrar el costo unitario."))) return false;
    if (ValidarCosto(TxtUni)) return false;
    // Non-sale variants ask before a unit cost above a positive stock cost. Stock 2.00 with unit
    // 2.50 asks; stock 0 asks nothing.
    if (!variante_.venta && Val(TxtCos->text()) > 0 && Val(TxtCos->text()) < Val(TxtUni->text()) &&
        !MostrarMensajePregunta(QStringLiteral("¿Desea cambiar el costo unitario de ") + TxtCos->text() + QStringLiteral(" a ") +
                                    TxtUni->text() + QStringLiteral("?"),
                                QStringLiteral("Que")))
        return false;
    return true;
}

QStringList FrmUsoRre::LineaEditada() const {
    // A prescribed-only line writes "0" as Dispensado, which CargarCorreccion uses to recognise
    // it. Its cost columns are 0.00 and its lot columns 0.
    if (sinDispensacion_)
        return {QString::number(idSuministro_), TxtCod->text(), TxtSel->text(), TxtRec->text(), QStringLiteral("0"),
                QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("0")};
    // Values follow ColSum's order. Costo keeps TxtUni as typed, the value GuardarComprobante
    // saves, while the unit and total columns hold formatted text. LotIndex is the combo position.
    return {QString::number(idSuministro_),
            TxtCod->text(),
            TxtSel->text(),
            TxtRec->text(),
            TxtDis->text(),
            TextoCosto(TxtUni->text()),
            TextoCosto(TxtTtl->text()),
            TxtUni->text(),
            QString::number(lotes_.LoteElegido()),
            lotes_.Agota(TxtDis),
            QString::number(CboLot->currentIndex())};
}

ColorVB FrmUsoRre::ColorLinea() const {
    // Prescribed-only lines are always shown red; the others take the colour lotes_ gives the
    // chosen lot.
    if (sinDispensacion_) return ColorRojo;
    return lotes_.Color();
}

void FrmUsoRre::CargarCorreccion(int fila) {
    cancelarCorreccion_ = false;
    // Fills the editor from a grid row. cancelarCorreccion_ reports a failure to MostrarLinea,
    // which reads and clears it.
    idSuministro_ = Entero(VfxSum->TextMatrix(fila, cSelId));
    TxtCod->setText(VfxSum->TextMatrix(fila, cCodigo));
    TxtSel->setText(VfxSum->TextMatrix(fila, cSuministro));
    const QString recetado = VfxSum->TextMatrix(fila, cRecetado);
    const QString dispensado = VfxSum->TextMatrix(fila, cDispensado);
    // A "0" dispensed marks a prescribed-only line, so no stock is read for it.
    if (dispensado == QStringLiteral("0")) {
        sinDispensacion_ = true;
        TxtRec->setText(recetado);
        TxtDis->setText(dispensado);
        return;
    }
    if (!LeerSuministro(idSuministro_)) {
        cancelarCorreccion_ = true;
        return;
    }
    TxtRec->setText(recetado);
    TxtDis->setText(dispensado);
    if (!lotes_.Vacio()) {
        sinDispensacion_ = false;
        // The lot found again by its id; the line's own quantity is available again.
        const int indice = std::max(0, lotes_.Indice(Entero(VfxSum->TextMatrix(fila, cLotId))));
        {
            // Blocked and then called directly, so CboLot_Click runs exactly once, including when
            // the index is already the current one and no signal would fire.
            const QSignalBlocker bloqueo(CboLot);
            CboLot->setCurrentIndex(indice);
        }
        CboLot_Click(indice);
        TxtTtl->setText(MultiplicarFormato(TxtUni->text(), TxtDis->text()));
        return;
    }
    // The supply has no lot any more; the line stays only as prescribed-only, and a "no" cancels
    // the correction.
    if (!AceptarSinDispensacion()) cancelarCorreccion_ = true;
}

void FrmUsoRre::MostrarLinea(int fila) {
    VentanaComprobante::MostrarLinea(fila);
    // A failed correction is cancelled here, after the base shows the line, with the supply button
    // painted yellow.
    if (cancelarCorreccion_) {
        cancelarCorreccion_ = false;
        CancelarSuministro();
        FijarColorFondo(CmdSuministro, ColorAmarillo);
        VfxSum->setFocus();
        return;
    }
    // Prescribed-only lines edit only the prescribed quantity. The supply button stays on so a
    // supply with stock can replace the line.
    if (sinDispensacion_) {
        HabilitarControles({CboLot, TxtDis, TxtUni}, false);
        CmdSuministro->setEnabled(true);
        TxtRec->setFocus();
        return;
    }
    HabilitarUnitario(true);
    // Focus goes to the first empty quantity, and to Recetado when both are filled.
    if (TxtRec->text().isEmpty())
        TxtRec->setFocus();
    else if (TxtDis->text().isEmpty())
        TxtDis->setFocus();
    else
        TxtRec->setFocus();
}

bool FrmUsoRre::QuitarLinea(int fila) {
    (void)fila;
    // Without a question: the pending lines all go; when there is none, the current line.
    CmdSuministro->setEnabled(true);
    bool quitadas = false;
    // Rows are walked from the bottom, so removing one doesn't shift those still to be checked.
    for (int f = VfxSum->Rows() - 1; f >= 1; --f)
        if (VfxSum->TextMatrix(f, cDispensado).isEmpty()) {
            VfxSum->RemoveItem(f);
            quitadas = true;
        }
    CerrarEditor();
    HabilitarGrilla(*VfxSum);
    if (quitadas) {
        CalcularTotal();
        SeleccionarPrimeraFila(*VfxSum);
    }
    // After removals one row is the header, so any count above 1 leaves lines. Without removals
    // the current line still counts, so more than 2 rows are needed for focus to go to the grid.
    if (VfxSum->Rows() - (quitadas ? 1 : 2) > 0)
        VfxSum->setFocus();
    else
        CmdSuministro->setFocus();
    // True only when no pending line was removed.
    return !quitadas;
}

// ---- the save

bool FrmUsoRre::Validar() {
    // Checks run in order, and the first failure stops the save with focus on its field. The
    // document number is checked for reuse again, because it may have changed since TxtDoc_Enter.
    if (ValidarComboVacio(CboRre, QStringLiteral("Seleccionar el tipo de recetario/recibo."))) return false;
    if (ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return false;
    const int tipo = DatoSeleccionado(CboRre);
    bool usado = false;
    if (!Datos().Ejecutar([&](Conexion& db) { usado = DocumentoRecetaUsado(db, tipo, TxtDoc->text()); })) return false;
    if (usado) {
        MostrarMensajeAdvertencia(MensajeDocumentoReceta(TxtDoc->text(), tipo));
        FijarColorFondo(TxtDoc, ColorAmarillo);
        TxtDoc->setFocus();
        return false;
    }
    if (ParteVacia(TxtPac, CmdPaciente, QStringLiteral("Seleccione el paciente de la lista de pacientes."))) return false;
    if (FechaDocumentoRechazada(this, DtpFch, CmdAceptar)) return false;
    // At least one diagnosis row is required.
    if (VfxDia->Rows() < 2) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay diagnósticos registrados."));
        CmdDiagnostico->setFocus();
        return false;
    }
    if (ValidarFechaGestion(DtpAlt)) return false;
    // The kind's date rules again: a kind chosen after the dates cannot keep a date it forbids.
    const QString fechas = ReglaFechasReceta(tipo, DtpFch->Fecha(), DtpAte->Fecha(), DtpAlt->Fecha());
    if (!fechas.isEmpty()) {
        MostrarMensajeAdvertencia(fechas);
        DtpAte->setFocus();
        return false;
    }
    // Any pending line with an empty Dispensado blocks the save until it is dispensed or removed.
    for (int f = 1; f < VfxSum->Rows(); ++f)
        if (VfxSum->TextMatrix(f, cDispensado).isEmpty()) {
            MostrarMensajeAdvertencia(QStringLiteral("No se puede guardar el recetario/recibo sin registrar cantidades dispensadas."));
            VfxSum->setFocus();
            return false;
        }
    if (ValidarObservacion(TxtObs)) return false;
    if (ParteVacia(TxtPsr, CmdPrescriptor, QStringLiteral("Seleccionar el prescriptor de la lista de prescriptores."))) return false;
    if (ParteVacia(TxtDsr, CmdDispensador, QStringLiteral("Seleccionar el dispensador de la lista de dispensadores."))) return false;
    // A line still open in the editor, whether corrected or new, blocks the save until it is added
    // or cancelled.
    if (Situacion() == SituacionLinea::Correccion) {
        MostrarMensajeAdvertencia(QStringLiteral("¡Hay un suministro en proceso de corrección de datos!\r\rPresione el botón "
                                                 "agregar para correjir los datos o presione (ESCAPE) para cancelarlo."));
        CmdAgregar->setFocus();
        return false;
    }
    if (Situacion() == SituacionLinea::Nueva) {
        MostrarMensajeAdvertencia(QStringLiteral("¡Hay un suministro en proceso de registro de datos!\r\rRegistre los datos y "
                                                 "presiones el botón agregar o presione (ESCAPE) para cancelarlo."));
        CmdAgregar->setFocus();
        return false;
    }
    // A document with no lines needs two confirmations. Otherwise the lot balances, and for kits
    // the kit balances, are checked against the database, and a failure reported by Ejecutar stops
    // the save.
    if (VfxSum->Rows() < 2) {
        const bool si =
            MostrarMensajePregunta(QStringLiteral("¡El recetario/recibo no tiene suministros registrados!\rPosiblemente el "
                                                  "documento recetario/recibo no tenga suministros prescritos.\r\r¿Desea guardar "
                                                  "el recetario/recibo sin el registro de suministros?"),
                                   QStringLiteral("Exc")) &&
            MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro que desea guardar el recetario/recibo sin el registro "
                                                  "de suministros?"),
                                   QStringLiteral("Exc"));
        if (!si) {
            if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
            return false;
        }
    } else {
        const std::vector<CantidadLote> pedidos = lotes_.Pedidos();
        if (!Datos().Ejecutar([&](Conexion& db) {
                LanzarSiRechazo(VerificarSaldosLotes(db, pedidos));
                if (variante_.botiquin) LanzarSiRechazo(SaldosBotiquinInsuficientes(db, bqsId_, pedidos));
            }))
            return false;
    }
    // An empty total is saved as 0.
    if (TxtTot->text().isEmpty()) TxtTot->setText(QStringLiteral("0"));
    if (!BuscarVarianteReceta(Clave())) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return false;
    }
    return true;
}

std::vector<VentanaComprobante::Pregunta> FrmUsoRre::PreguntasGuardar() const {
    if (variante_.botiquin)
        return {{QStringLiteral("¿Desea guardar el recetario/recibo distribución interna ") + NombreFuente() +
                     QStringLiteral(" Nº Doc: ") + TxtDoc->text() + QStringLiteral("?\r(") + nombreBotiquin_ + QStringLiteral(")."),
                 QStringLiteral("Que")}};
    return {{QStringLiteral("¿Desea guardar el recetario/recibo ") + NombreFuente() + QStringLiteral(" Nº Doc: ") +
                 TxtDoc->text() + QStringLiteral("?"),
             QStringLiteral("Que")}};
}

bool FrmUsoRre::GuardarComprobante(Conexion& db) {
    Receta r;
    r.clave = Clave();
    r.prgId = idPrograma_;
    r.bqsId = bqsId_;
    r.salRre = DatoSeleccionado(CboRre);
    r.documento = TxtDoc->text();
    r.pacId = idPaciente_;
    r.anios = edadAnios_;
    r.meses = edadMeses_;
    r.dias = edadDias_;
    r.dsrId = idDispensador_;
    r.psrId = idPrescriptor_;
    r.fecha = DtpFch->Fecha();
    r.atencion = DtpAte->Fecha();
    r.alta = DtpAlt->Fecha();
    r.observacion = TxtObs->text();
    // Thousands commas are removed before the total is read, so "1,234.50" is saved as 1234.50.
    r.total = Val(TxtTot->text().remove(QLatin1Char(',')));
    // Each diagnosis row gives its id, whether it is marked new, and its number of attentions.
    for (int f = 1; f < VfxDia->Rows(); ++f)
        r.relaciones.push_back({Entero(VfxDia->TextMatrix(f, PrestacionesReceta::cId)),
                                CasillaMarcadaEn(*VfxDia, f, PrestacionesReceta::cNuevo),
                                VfxDia->TextMatrix(f, PrestacionesReceta::cNumero)});
    for (const QStringList& f : FilasGrilla(*VfxSum))
        r.lineas.push_back({Entero(f.value(cSelId)), Entero(f.value(cRecetado)), Entero(f.value(cDispensado)), f.value(cCosto),
                            Entero(f.value(cLotId))});
    // The electronic prescription, if any, is saved with the document.
    r.prescripcion = prescripcion_;
    const ResultadoReceta g = GuardarReceta(db, r);
    if (!g.guardado.guardado) return false;
    // The ids kept here are the ones ImprimirComprobante sends to the print view, and the number
    // shown is the one the save assigned.
    idSalida_ = g.guardado.id;
    obsId_ = g.guardado.obsId;
    idPaciente_ = g.pacId;
    // Cleared after a successful save, so a later document doesn't carry the prescription.
    prescripcion_.reset();
    TxtNro->setText(QString::number(g.salNro));
    return true;
}

QString FrmUsoRre::MensajeGuardado() const {
    return (variante_.botiquin ? QStringLiteral("El recetario/recibo distribución interna ") : QStringLiteral("El recetario/recibo ")) +
           NombreFuente() + QStringLiteral(" Nº Doc: ") + TxtDoc->text() + QStringLiteral(" se guardó correctamente.");
}

void FrmUsoRre::ImprimirComprobante() {
    // The saved R/R in its print view (opened by key, beside this window), which prints it;
    // its one "&Cancelar" gives this window its key back.
    RecetarioElegido r;
    r.modo = Clave();
    r.salId = idSalida_;
    r.numero = TxtNro->text().toInt();
    r.documento = TxtDoc->text();
    r.fuente = NombreFuente();
    // Non-programme sources send "." as the programme and 0 as its id.
    r.programa = variante_.finId == 2 ? siglaPrograma_ : QStringLiteral(".");
    r.registro = DtpFch->Valor();
    r.atencion = DtpAte->Valor();
    r.alta = DtpAlt->Valor();
    r.finId = variante_.finId;
    r.prgId = variante_.finId == 2 ? idPrograma_ : 0;
    r.tipo = DatoSeleccionado(CboRre);
    r.obsId = obsId_;
    AbrirVistaDirecta(vista_, QStringLiteral("BexRepRre"), this, r);
}

} // namespace pluva
