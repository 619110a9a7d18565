/*
 * Gathers five administration tools in one window: moving a supply's stock movements to another
 * supply, grouping a duplicate patient's attentions into the official patient, moving a health
 * programme's information to another programme, storing the technical flags, and adding or
 * removing age ranges of coverage. The window opens locked. "&Nuevo" checks the session and
 * access, shows the login window, and CargarConfiguraciones then fills every list from the
 * database and unlocks the window. Each tool reads and writes inside Datos().Ejecutar, stops on a
 * set Veredicto, asks its confirmations and ends in ReiniciarTrasHerramienta. Supplies and
 * patients picked in selector windows come back through CargarSuministro and CargarPaciente into
 * four ids, where 0 means nothing is picked.
 */
#include "admin/FrmAdmHerCon.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/configuraciones.h"
#include "admin/transferencias.h"
#include "core/FrmOtrLog.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/respaldo.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "domain/establecimiento.h"
#include "platform/colores.h"
#include "platform/dialogos.h"
#include "platform/grilla.h"
#include "ui/cajas.h"
#include "ui/peticiones.h"
#include "ui/tarea.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// Column titles of the coverage grid. QuitarCobertura reads the two id columns (0 and 1) and shows
// columns 2 and 3 in its question, so the order here must match the rows that ListarCoberturas
// returns.
const QStringList kTitulosCobertura = {"FinId",       "PrgId",      "F. / Reposición", "Programa de Salud",
                                       "Nº Rangos",   "Rango 1 De:", "Rango 1 a:",     "Rango 2 De:",
                                       "Rango 2 a:",  "Rango 3 De:", "Rango 3 a:"};
// Designed widths, one for each title above. The 0 entries keep the FinId and PrgId columns out of
// sight, though their values stay readable.
const std::vector<int> kAnchosCobertura = {0, 0, 1700, 2330, 1000, 1100, 1000, 1100, 1000, 1100, 1000};

QLabel* Etiqueta(QWidget* padre, const QString& texto) { return new QLabel(texto, padre); }

// The chosen position of a flag list: 0 or 1, -1 without a choice.
int Posicion(const QComboBox* c) { return c->currentIndex(); }

// A position outside the list clears the choice instead of picking an item. For example, a stored
// 2 on a two-item NO/SI list (count 2) gives -1, so the list shows no choice.
void Elegir(QComboBox* c, int posicion) { c->setCurrentIndex(posicion >= 0 && posicion < c->count() ? posicion : -1); }

// Returns the first control that is not null and is enabled, checked in the order given, or
// nullptr if none is. The focus chain uses it so that Enter skips controls still disabled in the
// current state.
QWidget* PrimeroHabilitado(std::initializer_list<QWidget*> controles) {
    for (QWidget* c : controles)
        if (c && c->isEnabled()) return c;
    return nullptr;
}

}  // namespace

// Builds the controls, lays them out in four tool boxes above the coverage box, wires focus and
// handlers, and ends locked with "&Nuevo" focused.
FrmAdmHerCon::FrmAdmHerCon(const QString& clave, QWidget* padre) : VentanaTrabajo(clave, "FrmAdmHerCon", padre) {
    setWindowTitle(QStringLiteral("Administración > Herramientas > Configuraciones"));
    PicTit = CrearImagenTitulo(this, QStringLiteral("AdmHerCon.jpg"));

    TxtCoo = CajaInformativa(this, "TxtCoo", 250, 8);
    TxtSuo = CajaInformativa(this, "TxtSuo", 250, 26);
    TxtCon = CajaInformativa(this, "TxtCon", 250, 8);
    TxtSun = CajaInformativa(this, "TxtSun", 250, 26);
    TxtPao = CajaInformativa(this, "TxtPao", 250, 34);
    TxtPad = CajaInformativa(this, "TxtPad", 250, 34);
    CmdSumOri = CrearBotonAyuda(this, "CmdSumOri", QStringLiteral("..."), QStringLiteral("Seleccionar el suministro original."));
    CmdSumNue = CrearBotonAyuda(this, "CmdSumNue", QStringLiteral("..."), QStringLiteral("Seleccionar el nuevo suministro."));
    CmdTransferir = CrearBotonAyuda(this, "CmdTransferir", QStringLiteral("Transferir"),
                                    QStringLiteral("Transferir movimientos de un suministro a otro."));
    CmdPacOri = CrearBotonAyuda(this, "CmdPacOri", QStringLiteral("..."), QStringLiteral("Seleccionar el paciente original."));
    CmdPacDup = CrearBotonAyuda(this, "CmdPacDup", QStringLiteral("..."), QStringLiteral("Seleccionar el paciente duplicado."));
    CmdAgrupar = CrearBotonAyuda(this, "CmdAgrupar", QStringLiteral("Agrupar"), QStringLiteral("Agrupar las atenciones de pacientes."));
    // The four "..." pickers get the same fixed width, converted from the 420 design units by
    // TwipsAPixeles.
    for (QPushButton* b : {CmdSumOri, CmdSumNue, CmdPacOri, CmdPacDup}) b->setFixedWidth(TwipsAPixeles(420));
    CboPro = CrearCombo(this, "CboPro");
    CboPrd = CrearCombo(this, "CboPrd");
    CmdMover = CrearBotonAyuda(this, "CmdMover", QStringLiteral("Mover"),
                               QStringLiteral("Mover información de un programa de salud a otro."));
    CboFue = CrearCombo(this, "CboFue");
    CboPrg = CrearCombo(this, "CboPrg");
    CboNro = CrearCombo(this, "CboNro");
    CboRd1 = CrearCombo(this, "CboRd1");
    CboRa1 = CrearCombo(this, "CboRa1");
    CboRd2 = CrearCombo(this, "CboRd2");
    CboRa2 = CrearCombo(this, "CboRa2");
    CboRd3 = CrearCombo(this, "CboRd3");
    CboRa3 = CrearCombo(this, "CboRa3");
    CmdAgregar = CrearBotonAyuda(this, "CmdAgregar", QStringLiteral("Agregar"),
                                 QStringLiteral("Agregar ragos de edad para fuentes de reposición."));
    VfxCob = CrearGrilla(this, "VfxCob");
    FijarAnchoDisenado(VfxCob, kAnchosCobertura);
    CboNum = CrearCombo(this, "CboNum");
    CboAle = CrearCombo(this, "CboAle");
    CboAct = CrearCombo(this, "CboAct");
    CboReg = CrearCombo(this, "CboReg");
    CmdConfigurar = CrearBotonAyuda(this, "CmdConfigurar", QStringLiteral("Configurar"), QStringLiteral("Configurar el sistema PLUVA."));
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU3"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    // Lists are filled only when the window is unlocked: each gets the width of what it shows then.
    for (QComboBox* c : {CboPro, CboPrd, CboPrg}) FijarCaracteres(c, 12);
    for (QComboBox* c : {CboNum, CboAle, CboAct}) FijarCaracteres(c, 5);
    FijarCaracteres(CboReg, 17);
    FijarCaracteres(CboFue, 16);
    FijarCaracteres(CboNro, 6);
    // combos_ and textos_ are the groups the bulk helpers walk (clear, deselect, colour, enable).
    // A new list or box left out of them is not locked, cleared or coloured with the rest.
    combos_ = {CboPro, CboPrd, CboFue, CboPrg, CboNro, CboRd1, CboRa1, CboRd2,
               CboRa2, CboRd3, CboRa3, CboNum, CboAle, CboAct, CboReg};
    textos_ = {TxtCoo, TxtCon, TxtSuo, TxtSun, TxtPao, TxtPad};

    // ---- layout: four tools and the flags above, the coverage with its grid below
    auto seccion = [this](const QString& titulo) {
        auto* g = new QGroupBox(titulo, this);
        return g;
    };
    // Transfer box: origin code and description with its picker on row 0, destination on row 1,
    // and the button spanning columns 2–3 on row 2.
    auto* transferir = seccion(QStringLiteral("Transferir movimientos de un suministro a otro"));
    {
        auto* r = new QGridLayout(transferir);
        AgregarRotulada(r, QStringLiteral("Suministro (Origen):"), TxtCoo, 0, 0);
        r->addWidget(TxtSuo, 0, 2);
        r->addWidget(CmdSumOri, 0, 3);
        AgregarRotulada(r, QStringLiteral("Suministro (Destino):"), TxtCon, 1, 0);
        r->addWidget(TxtSun, 1, 2);
        r->addWidget(CmdSumNue, 1, 3);
        r->addWidget(CmdTransferir, 2, 2, 1, 2, Qt::AlignRight);
        r->setColumnStretch(2, 1);
    }
    auto* agrupar = seccion(QStringLiteral("Agrupar el historial de atenciones de pacientes duplicados"));
    {
        auto* r = new QGridLayout(agrupar);
        AgregarRotulada(r, QStringLiteral("Paciente (Oficial):"), TxtPao, 0, 0);
        r->addWidget(CmdPacOri, 0, 2);
        AgregarRotulada(r, QStringLiteral("Paciente (Duplicado):"), TxtPad, 1, 0);
        r->addWidget(CmdPacDup, 1, 2);
        r->addWidget(CmdAgrupar, 2, 1, 1, 2, Qt::AlignRight);
        r->setColumnStretch(1, 1);
    }
    auto* mover = seccion(QStringLiteral("Mover información de un programa de salud a otro"));
    {
        auto* r = new QGridLayout(mover);
        AgregarRotulada(r, QStringLiteral("Programa de Salud (Origen):"), CboPro, 0, 0);
        AgregarRotulada(r, QStringLiteral("Programa de Salud (Destino):"), CboPrd, 1, 0);
        r->addWidget(CmdMover, 1, 3, Qt::AlignRight);
        r->setColumnStretch(2, 1);
    }
    auto* tecnicas = seccion(QStringLiteral("Configuraciones técnicas del sistema"));
    {
        auto* r = new QGridLayout(tecnicas);
        AgregarRotulada(r, QStringLiteral("Numeración Automática (R/R):"), CboNum, 0, 0);
        AgregarRotulada(r, QStringLiteral("Desplegar Alertas (Menú Clic Derecho):"), CboAle, 1, 0);
        AgregarRotulada(r, QStringLiteral("Actualización de registros de Pacientes según VOTRA:"), CboAct, 2, 0);
        AgregarRotulada(r, QStringLiteral("Regístro de Consumo Interno:"), CboReg, 3, 0);
        r->addWidget(CmdConfigurar, 3, 3, Qt::AlignRight);
        r->setColumnStretch(2, 1);
    }
    // Coverage box: source, programme and range count on grid row 0, the three range pairs on row
    // 1, "Agregar" spanning both rows at column 7, and the grid below taking the extra height.
    auto* cobertura = seccion(QStringLiteral("Establecer rangos de edad para la cobertura de atenciones"));
    {
        auto* v = new QVBoxLayout(cobertura);
        auto* r = new QGridLayout;
        AgregarRotulada(r, QStringLiteral("F. / Reposición:"), CboFue, 0, 0);
        AgregarRotulada(r, QStringLiteral("Programa:"), CboPrg, 0, 2);
        AgregarRotulada(r, QStringLiteral("Número de Rangos:"), CboNro, 0, 4);
        // A range: "Rango (n) de:", then its first and last age side by side.
        const auto rango = [&](int n, QComboBox* desde, QComboBox* hasta) {
            // Range n's label goes in column 2(n-1) and its pair in the next column. For n = 3 the
            // label lands in column 4 and the pair in column 5, which leaves column 6 as the
            // stretch and column 7 for CmdAgregar.
            const int columna = 2 * (n - 1);
            r->addWidget(Etiqueta(cobertura, QStringLiteral("Rango (%1) de:").arg(n)), 1, columna);
            auto* fila = new QHBoxLayout;
            fila->addWidget(desde);
            fila->addWidget(Etiqueta(cobertura, QStringLiteral("a:")));
            fila->addWidget(hasta);
            fila->addStretch();
            r->addLayout(fila, 1, columna + 1);
        };
        rango(1, CboRd1, CboRa1);
        rango(2, CboRd2, CboRa2);
        rango(3, CboRd3, CboRa3);
        r->addWidget(CmdAgregar, 0, 7, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
        r->setColumnStretch(6, 1);
        v->addLayout(r);
        v->addWidget(VfxCob, 1);
    }
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* arriba = new QGridLayout;
    arriba->addWidget(transferir, 0, 0);
    arriba->addWidget(agrupar, 0, 1);
    arriba->addWidget(mover, 1, 0);
    arriba->addWidget(tecnicas, 1, 1);
    raiz->addLayout(arriba);
    raiz->addWidget(cobertura, 1);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdCancelar});

    // ---- focus, Enter and the handlers
    InstalarFoco(CboPro, [this] { return PrimeroHabilitado({CboPrd}); });
    InstalarFoco(CboPrd, [this] { return PrimeroHabilitado({CmdMover}); });
    InstalarFoco(CboFue, [this] { return PrimeroHabilitado({CboPrg, CboNro}); });
    InstalarFoco(CboPrg, CboNro);
    // CboPrg may only be entered once CboFue has a choice; otherwise the given message is shown.
    ExigirComboAlEnfocar(CboPrg, CboFue, QStringLiteral("Seleccionar la fuente de reposición."));
    InstalarFoco(CboNro, [this] { return PrimeroHabilitado({CboRd1}); });
    InstalarFoco(CboRd1, CboRa1);
    InstalarFoco(CboRa1, [this] { return PrimeroHabilitado({CboRd2, CmdAgregar}); });
    InstalarFoco(CboRd2, CboRa2);
    InstalarFoco(CboRa2, [this] { return PrimeroHabilitado({CboRd3, CmdAgregar}); });
    InstalarFoco(CboRd3, CboRa3);
    InstalarFoco(CboRa3, [this] { return PrimeroHabilitado({CmdAgregar}); });
    InstalarFoco(CboNum, [this] { return PrimeroHabilitado({CboAle, CboAct, CmdConfigurar}); });
    InstalarFoco(CboAle, CboAct);
    InstalarFoco(CboAct, [this] { return PrimeroHabilitado({CboReg, CmdConfigurar, CmdCancelar}); });
    InstalarFoco(CboReg, [this] { return PrimeroHabilitado({CmdConfigurar, CmdCancelar}); });

    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerCon::CmdNuevo_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmHerCon::CmdCancelar_Click);
    connect(CmdConfigurar, &QPushButton::clicked, this, &FrmAdmHerCon::CmdConfigurar_Click);
    // Changing any of the four flag lists is what enables "Configurar". Loading and resetting
    // leave it disabled.
    for (QComboBox* c : {CboNum, CboAle, CboAct, CboReg})
        connect(c, qOverload<int>(&QComboBox::activated), this, [this] { CmdConfigurar->setEnabled(true); });
    connect(CboFue, qOverload<int>(&QComboBox::activated), this, [this] { CboFue_Click(); });
    connect(CboNro, qOverload<int>(&QComboBox::activated), this, [this] { CboNro_Click(); });
    connect(CmdAgregar, &QPushButton::clicked, this, &FrmAdmHerCon::CmdAgregar_Click);
    ConectarGrillaVentana(this, *VfxCob, true);
    // Delete on the coverage grid is taken here and removes the selected coverage row. Other keys
    // are left alone.
    connect(VfxCob, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Delete) return;
        VfxCob->ConsumirTecla();
        QuitarCobertura();
    });
    // The modo string sent to each selector is the one CargarSuministro and CargarPaciente later
    // dispatch on ("Original"/"Nuevo", "Original"/"Duplicado").
    connect(CmdSumOri, &QPushButton::clicked, this, [this] { AbrirSelector(QStringLiteral("OtrLisSel"), QStringLiteral("Original")); });
    connect(CmdSumNue, &QPushButton::clicked, this, [this] { AbrirSelector(QStringLiteral("OtrLisSel"), QStringLiteral("Nuevo")); });
    connect(CmdPacOri, &QPushButton::clicked, this, [this] { AbrirSelector(QStringLiteral("OtrLisPac"), QStringLiteral("Original")); });
    connect(CmdPacDup, &QPushButton::clicked, this, [this] { AbrirSelector(QStringLiteral("OtrLisPac"), QStringLiteral("Duplicado")); });
    connect(CmdTransferir, &QPushButton::clicked, this, &FrmAdmHerCon::CmdTransferir_Click);
    connect(CmdAgrupar, &QPushButton::clicked, this, &FrmAdmHerCon::CmdAgrupar_Click);
    // The programme move unlocks step by step: choosing an origin enables the destination, and
    // choosing a destination enables "Mover".
    connect(CboPro, qOverload<int>(&QComboBox::activated), this, [this] { CboPrd->setEnabled(true); });
    connect(CboPrd, qOverload<int>(&QComboBox::activated), this, [this] { CmdMover->setEnabled(true); });
    connect(CmdMover, &QPushButton::clicked, this, &FrmAdmHerCon::CmdMover_Click);

    // ---- the locked window
    ColorearTextos(ColorSombraBoton);
    Bloquear();
    CmdNuevo->setFocus();
}

// ---------------------------------------------------------------- the frame

void FrmAdmHerCon::LimpiarTextos() {
    for (QLineEdit* t : textos_) t->clear();
}

// Keeps the items and removes only the choice, unlike LimpiarCombos, which empties the lists. That
// lets ReiniciarTrasHerramienta reset the lists without another database read, while Bloquear
// really empties them.
void FrmAdmHerCon::QuitarSeleccionCombos() {
    for (QComboBox* c : combos_) c->setCurrentIndex(-1);
}

void FrmAdmHerCon::LimpiarCombos() {
    for (QComboBox* c : combos_) c->clear();
}

void FrmAdmHerCon::ColorearCombos(ColorVB color) {
    for (QComboBox* c : combos_) FijarColorFondo(c, color);
}

void FrmAdmHerCon::ColorearTextos(ColorVB color) {
    for (QLineEdit* t : textos_) FijarColorFondo(t, color);
}

void FrmAdmHerCon::HabilitarCombos(bool habilitar) {
    for (QComboBox* c : combos_) c->setEnabled(habilitar);
}

// Clears the grid, then sets its headers and widths again. MostrarCoberturas uses it to rebuild
// every row from the list it is given instead of patching single rows.
void FrmAdmHerCon::ConfigurarGrillaCobertura() {
    LimpiarGrilla(*VfxCob, true);
    ConfigurarEncabezadoGrilla(*VfxCob, kTitulosCobertura);
    ConfigurarAnchosGrilla(*VfxCob, kAnchosCobertura);
}

void FrmAdmHerCon::MostrarCoberturas(const std::vector<QStringList>& filas) {
    ConfigurarGrillaCobertura();
    AgregarFilas(*VfxCob, filas);
}

// Slots 1–4 of ConfiguracionEstablecimiento map to numbering, alerts, VOTRA update and
// consumption, in that order. Elegir turns an out-of-range stored value into no choice.
void FrmAdmHerCon::MostrarFlags() {
    Elegir(CboNum, ConfiguracionEstablecimiento[1]);
    Elegir(CboAle, ConfiguracionEstablecimiento[2]);
    Elegir(CboAct, ConfiguracionEstablecimiento[3]);
    Elegir(CboReg, ConfiguracionEstablecimiento[4]);
}

// Locked: every list and tool off and grey, the grid empty; "&Nuevo" and "&Cancelar" on.
void FrmAdmHerCon::Bloquear() {
    LimpiarTextos();
    LimpiarCombos();
    LimpiarGrilla(*VfxCob, false);
    HabilitarCombos(false);
    ColorearCombos(ColorSombraBoton);
    DeshabilitarGrilla(*VfxCob);
    VfxCob->setEnabled(false);
    // While locked, "&Cancelar" closes the window instead of relocking it.
    cerrarAlCancelar_ = true;
    HabilitarControles({CmdSumOri, CmdSumNue, CmdTransferir, CmdPacOri, CmdPacDup, CmdAgrupar, CmdMover, CmdAgregar,
                        CmdConfigurar},
                       false);
    // Zero in all four ids means no supply or patient is picked. The transfer and grouping clicks
    // return at once while either id of their pair is zero.
    suministroOrigen_ = suministroDestino_ = pacienteOficial_ = pacienteDuplicado_ = 0;
    CmdNuevo->setEnabled(true);
}

// The session and access checks run first, so a rejected user never sees the login window. If
// Ejecutar returns false, the click ends with nothing changed here. The lists load only when
// MostrarFrmOtrLog returns true.
void FrmAdmHerCon::CmdNuevo_Click() {
    if (MostrarSiRechazo(VerificarSesionConfiguraciones(), this)) return;
    Veredicto acceso;
    if (!Datos().Ejecutar([&](Conexion& db) { acceso = VerificarAccesoConfiguraciones(db); })) return;
    if (MostrarSiRechazo(acceso, this)) return;
    if (MostrarFrmOtrLog(this)) CargarConfiguraciones();
}

// Checks session and access again, this time in the same database call as the reads, and stops
// before reading on a rejection. On any failure it returns false and leaves the window as it was.
bool FrmAdmHerCon::CargarConfiguraciones() {
    if (MostrarSiRechazo(VerificarSesionConfiguraciones(), this)) return false;
    Veredicto acceso;
    std::vector<OpcionCombo> programas, fuentes;
    std::vector<QStringList> coberturas;
    const bool leido = Datos().Ejecutar([&](Conexion& db) {
        acceso = VerificarAccesoConfiguraciones(db);
        if (acceso) return;
        programas = OpcionesProgramas(db);
        fuentes = OpcionesFuentes(db);
        coberturas = ListarCoberturas(db);
    });
    // All reads finish before any control is touched, so a failed read never leaves the window
    // half filled.
    if (!leido || MostrarSiRechazo(acceso, this)) return false;
    LimpiarTextos();
    LimpiarCombos();
    CargarCombo(CboPro, programas);
    CargarCombo(CboPrd, programas);
    CargarCombo(CboFue, fuentes);
    CargarCombo(CboPrg, programas);
    MostrarCoberturas(coberturas);
    // CboNro's position plus one is the range count that RangosElegidos returns ("Uno" at 0 gives
    // 1).
    CargarComboOpciones(CboNro, {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")}, -1);
    for (QComboBox* c : {CboNum, CboAle, CboAct})
        CargarComboOpciones(c, {QStringLiteral("NO"), QStringLiteral("SI")}, -1);
    CargarComboOpciones(CboReg, {QStringLiteral("Consumo Real"), QStringLiteral("Consumo Directo")}, -1);
    // Each age list gets 121 items, ages 0 to 120, whose text is the age itself. CmdAgregar_Click
    // reads a range back with currentText().toInt().
    for (QComboBox* c : {CboRd1, CboRa1, CboRd2, CboRa2, CboRd3, CboRa3})
        for (int edad = 0; edad <= 120; ++edad) c->addItem(QString::number(edad));
    for (QComboBox* c : {CboRd1, CboRa1, CboRd2, CboRa2, CboRd3, CboRa3}) c->setCurrentIndex(-1);
    // While unlocked and before any tool has run, "&Cancelar" relocks the window instead of
    // closing it.
    cerrarAlCancelar_ = false;
    MostrarFlags();
    ColorearCombos(ColorBlanco);
    HabilitarGrilla(*VfxCob);
    VfxCob->setEnabled(true);
    // Only each tool's first step is enabled. The second pickers, "Agregar", "Mover" and CboPrg
    // wait for their earlier step.
    HabilitarControles({CmdSumOri, CmdPacOri, CboPro, CboFue, CboNum, CboAle, CboAct, CboReg}, true);
    // "Configurar" stays off until a flag list is changed (see the handler on the flag lists).
    CmdConfigurar->setEnabled(false);
    CmdNuevo->setEnabled(false);
    suministroOrigen_ = suministroDestino_ = pacienteOficial_ = pacienteDuplicado_ = 0;
    return true;
}

// Resets the window after a tool has succeeded. With varianteB set, every list loses its choice
// and the stored flags are shown again, and CboReg stays disabled because it is not in the list
// re-enabled below. With it clear (after "Configurar"), the lists keep the choices just stored and
// CboReg is enabled again.
void FrmAdmHerCon::ReiniciarTrasHerramienta(bool varianteB) {
    if (varianteB) {
        QuitarSeleccionCombos();
        // The flag lists show the stored values again: "Configurar" never stores a list
        // left without a choice.
        MostrarFlags();
    }
    LimpiarTextos();
    HabilitarGrilla(*VfxCob);
    ColorearCombos(ColorBlanco);
    // After any tool has run, "&Cancelar" closes the window rather than relocking it.
    cerrarAlCancelar_ = true;
    // Everything is switched off first, then only the tools' first steps are switched back on.
    // Second steps and buttons wait for new picks.
    HabilitarCombos(false);
    HabilitarControles({CmdSumOri, CmdPacOri, CboPro, CboFue, CboNum, CboAle, CboAct}, true);
    if (!varianteB) CboReg->setEnabled(true);
    HabilitarControles({CmdSumNue, CmdTransferir, CmdPacDup, CmdAgrupar, CmdMover, CmdAgregar, CmdConfigurar}, false);
    suministroOrigen_ = suministroDestino_ = pacienteOficial_ = pacienteDuplicado_ = 0;
}

void FrmAdmHerCon::CmdCancelar_Click() {
    if (!cerrarAlCancelar_) {
        Bloquear();
        CmdNuevo->setFocus();
        return;
    }
    // Before any stage is recorded the main window puts back the update phase's profile.
    if (RestriccionActual == 0)
        close();
    else
        Cerrar();
}

// ---------------------------------------------------------------- the flags

void FrmAdmHerCon::CmdConfigurar_Click() {
    // With RestriccionActual at 0, storing the flags needs one more confirmation. A refusal marks
    // the button yellow and stores nothing.
    if (RestriccionActual == 0 &&
        !MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea administrar el sistema PLUVA solo para el registro de "
                                               "(R/R) sin suministros?"),
                                QStringLiteral("Exc"))) {
        FijarColorFondo(CmdConfigurar, ColorAmarillo);
        return;
    }
    FijarColorFondo(CmdConfigurar, ColorCaraBoton);
    // Each flag is the list position: for the NO/SI lists 0 is NO, 1 is SI and -1 is no choice;
    // for CboReg, 0 is "Consumo Real" and 1 is "Consumo Directo".
    FlagsConfiguracion flags;
    flags.numeracion = Posicion(CboNum);
    flags.alertas = Posicion(CboAle);
    flags.actualizacion = Posicion(CboAct);
    flags.consumo = Posicion(CboReg);
    Veredicto aviso;
    if (!Datos().Ejecutar([&](Conexion& db) {
            GuardarConfiguracion(db, flags);
            aviso = CargarEstablecimiento(db);
            // The flags in force are the stored ones, also when the facility record could not
            // be read whole (the warning below says so).
            const std::array<int, 6> guardados = LeerConfiguracion(db);
            // Only slots 1–5 of the six values read are copied; slot 0 of
            // ConfiguracionEstablecimiento is left as it was.
            for (int i = 1; i <= 5; ++i) ConfiguracionEstablecimiento[i] = guardados[i];
        }))
        return;
    // A warning from CargarEstablecimiento is shown, but the flags are already stored, so the
    // window still resets and reports success.
    if (aviso) MostrarRechazo(*aviso, this);
    ReiniciarTrasHerramienta(false);
    MostrarMensajeInformacion(QStringLiteral("La configuración se realizó correctamente."));
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

// ---------------------------------------------------------------- age coverage

void FrmAdmHerCon::CboFue_Click() {
    // Only source id 2 takes a programme. Any other source clears, greys and disables CboPrg, and
    // CmdAgregar_Click then stores programme 0.
    if (DatoSeleccionado(CboFue) == 2) {
        FijarColorFondo(CboPrg, ColorBlanco);
        CboPrg->setEnabled(true);
    } else {
        CboPrg->setCurrentIndex(-1);
        FijarColorFondo(CboPrg, ColorSombraBoton);
        CboPrg->setEnabled(false);
    }
    CboNro->setEnabled(true);
}

// Maps CboNro to a count: "Dos" at index 1 gives 2. With no choice the index is -1, so the count
// is 0.
int FrmAdmHerCon::RangosElegidos() const { return CboNro->currentIndex() + 1; }

// Enables the first n range pairs and disables and clears the others. For n = 2, pairs 1 and 2
// open and pair 3 is greyed with no choice; for n = 0, all three are closed. "Agregar" is enabled
// in every case.
void FrmAdmHerCon::CboNro_Click() {
    const int n = RangosElegidos();
    QComboBox* rangos[3][2] = {{CboRd1, CboRa1}, {CboRd2, CboRa2}, {CboRd3, CboRa3}};
    for (int i = 0; i < 3; ++i)
        for (QComboBox* c : rangos[i]) {
            if (i < n) {
                FijarColorFondo(c, ColorBlanco);
                c->setEnabled(true);
            } else {
                FijarColorFondo(c, ColorSombraBoton);
                c->setEnabled(false);
                c->setCurrentIndex(-1);
            }
        }
    CmdAgregar->setEnabled(true);
}

// Checks fields in screen order: the source, the programme (only for source 2), the range count,
// then the start and end of each chosen range. It stops at the first empty one.
void FrmAdmHerCon::CmdAgregar_Click() {
    if (ValidarComboVacio(CboFue, QStringLiteral("Seleccione la fuente de reposición."))) return;
    const int fuente = DatoSeleccionado(CboFue);
    if (fuente == 2 && ValidarComboVacio(CboPrg, QStringLiteral("Seleccionar el programa de salud."))) return;
    if (ValidarComboVacio(CboNro, QStringLiteral("Seleccione el número de rangos de edad."))) return;
    const int n = RangosElegidos();
    QComboBox* rangos[3][2] = {{CboRd1, CboRa1}, {CboRd2, CboRa2}, {CboRd3, CboRa3}};
    for (int i = 0; i < n; ++i) {
        if (ValidarComboVacio(rangos[i][0], QStringLiteral("Seleccione la edad de inicio para el rango %1.").arg(i + 1))) return;
        if (ValidarComboVacio(rangos[i][1], QStringLiteral("Seleccione la edad final para el rango %1.").arg(i + 1))) return;
    }
    ReglaCobertura regla;
    regla.finId = fuente;
    // A source other than 2 stores programme 0, which is also the id QuitarCobertura reads back
    // from the hidden column.
    regla.prgId = fuente == 2 ? DatoSeleccionado(CboPrg) : 0;
    regla.rangos = n;
    // Only the first n entries of desde and hasta are set here.
    for (int i = 0; i < n; ++i) {
        regla.desde[i] = rangos[i][0]->currentText().toInt();
        regla.hasta[i] = rangos[i][1]->currentText().toInt();
    }
    Veredicto revision;
    // Range rules are checked by RevisarReglaCobertura in the database call. A rejection tied to
    // the field "CmdAgregar" also marks that button yellow.
    if (!Datos().Ejecutar([&](Conexion& db) { revision = RevisarReglaCobertura(db, regla); })) return;
    if (MostrarSiRechazo(revision, this)) {
        if (revision->Campo() == QLatin1String("CmdAgregar")) FijarColorFondo(CmdAgregar, ColorAmarillo);
        return;
    }
    const QString programa = fuente == 2 ? CboPrg->currentText() : QString();
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea agregar estos ragos de edad para (") +
                                    CboFue->currentText() + QLatin1Char(' ') + programa + QStringLiteral(") ?"),
                                QStringLiteral("Que"))) {
        FijarColorFondo(CmdAgregar, ColorAmarillo);
        return;
    }
    FijarColorFondo(CmdAgregar, ColorCaraBoton);
    std::vector<QStringList> filas;
    // Saving and reading back happen in one database call, so the grid shows the stored rules,
    // including the new one.
    if (!Datos().Ejecutar([&](Conexion& db) {
            GuardarCobertura(db, regla);
            filas = ListarCoberturas(db);
        }))
        return;
    MostrarCoberturas(filas);
    ReiniciarTrasHerramienta(true);
    MostrarMensajeInformacion(QStringLiteral("La cobertura se agregó correctamente."));
    CboFue->setFocus();
}

void FrmAdmHerCon::QuitarCobertura() {
    // Row 0 is the header, so a grid with fewer than two rows has nothing to remove.
    if (VfxCob->Rows() < 2) return;
    // With the header or no row current (Row() below 1), the first data row is the one removed.
    const int fila = VfxCob->Row() >= 1 ? VfxCob->Row() : 1;
    const int fuente = VfxCob->TextMatrix(fila, 0).toInt();
    const int programa = VfxCob->TextMatrix(fila, 1).toInt();
    // The row is shown in red while the question is open. SeleccionarPrimeraFila puts the normal
    // selection back on a refusal or a failed call.
    MarcarSeleccionRoja(*VfxCob);
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea quitar estos rangos de edad para (") +
                                    VfxCob->TextMatrix(fila, 2) + QLatin1Char(' ') + VfxCob->TextMatrix(fila, 3) +
                                    QStringLiteral(") ?"),
                                QStringLiteral("Exc"))) {
        SeleccionarPrimeraFila(*VfxCob);
        return;
    }
    std::vector<QStringList> filas;
    if (!Datos().Ejecutar([&](Conexion& db) {
            EliminarCobertura(db, fuente, programa);
            filas = ListarCoberturas(db);
        })) {
        SeleccionarPrimeraFila(*VfxCob);
        return;
    }
    MostrarCoberturas(filas);
    ReiniciarTrasHerramienta(true);
    MostrarMensajeInformacion(QStringLiteral("La cobertura se quitó correctamente."));
    CboFue->setFocus();
}

// ---------------------------------------------------------------- transfer and grouping

void FrmAdmHerCon::AbrirSelector(const QString& clave, const QString& modo) {
    PeticionSelector p;
    p.modo = modo;
    MostrarVentanaPeticion(clave, this, p);
}

// Any modo other than the two names is ignored, so nothing changes.
void FrmAdmHerCon::CargarSuministro(const SuministroElegido& s) {
    if (s.modo == QLatin1String("Original"))
        CargarSuministroOriginal(s.id, s.codigo, s.descripcion, s.costo);
    else if (s.modo == QLatin1String("Nuevo"))
        CargarSuministroNuevo(s.id, s.codigo, s.descripcion);
}

void FrmAdmHerCon::CargarPaciente(const PacienteElegido& p) {
    if (p.modo == QLatin1String("Original"))
        CargarPacienteOriginal(p.id, p.texto);
    else if (p.modo == QLatin1String("Duplicado"))
        CargarPacienteDuplicado(p.id, p.texto);
}

void FrmAdmHerCon::CargarSuministroOriginal(int id, const QString& codigo, const QString& descripcion, const QString& costo) {
    (void)costo;  // the transfer gives the destination the origin's stored cost, read when it runs
    LimpiarTextos();
    // Each tool keeps its own pair: the other tool's picks were emptied with the boxes.
    pacienteOficial_ = pacienteDuplicado_ = 0;
    // Grouping and transfer are switched off until their second pick. Only CmdSumNue is opened
    // next.
    HabilitarControles({CmdPacDup, CmdAgrupar, CmdTransferir}, false);
    suministroOrigen_ = id;
    suministroDestino_ = 0;
    TxtCoo->setText(codigo);
    TxtSuo->setText(descripcion);
    ColorearTextos(ColorBlanco);
    CmdSumNue->setEnabled(true);
    CmdSumNue->setFocus();
}

// The destination is cleared before the check, so a rejected pick leaves no destination and
// "Transferir" stays off. Without an origin, the pick is ignored.
void FrmAdmHerCon::CargarSuministroNuevo(int id, const QString& codigo, const QString& descripcion) {
    suministroDestino_ = 0;
    CmdTransferir->setEnabled(false);
    TxtCon->clear();
    TxtSun->clear();
    if (suministroOrigen_ == 0) return;
    Veredicto revision;
    // RevisarDestinoTransferencia checks the pair against the database, and a rejection marks the
    // destination picker yellow.
    if (!Datos().Ejecutar([&](Conexion& db) { revision = RevisarDestinoTransferencia(db, suministroOrigen_, id); })) return;
    if (MostrarSiRechazo(revision, this)) {
        FijarColorFondo(CmdSumNue, ColorAmarillo);
        return;
    }
    suministroDestino_ = id;
    TxtCon->setText(codigo);
    TxtSun->setText(descripcion);
    ColorearTextos(ColorBlanco);
    CmdTransferir->setEnabled(true);
    CmdTransferir->setFocus();
}

// Mirrors CargarSuministroOriginal for patients: it clears the supply pair and its boxes, stores
// the official id and opens only the duplicate picker.
void FrmAdmHerCon::CargarPacienteOriginal(int id, const QString& texto) {
    LimpiarTextos();
    suministroOrigen_ = suministroDestino_ = 0;
    HabilitarControles({CmdSumNue, CmdTransferir, CmdAgrupar}, false);
    pacienteOficial_ = id;
    pacienteDuplicado_ = 0;
    TxtPao->setText(texto);
    ColorearTextos(ColorBlanco);
    CmdPacDup->setEnabled(true);
    CmdPacDup->setFocus();
}

// The duplicate is cleared first, so a rejected pick leaves "Agrupar" off. RevisarDuplicado checks
// the pair outside any database call.
void FrmAdmHerCon::CargarPacienteDuplicado(int id, const QString& texto) {
    pacienteDuplicado_ = 0;
    CmdAgrupar->setEnabled(false);
    TxtPad->clear();
    if (pacienteOficial_ == 0) return;
    if (MostrarSiRechazo(RevisarDuplicado(pacienteOficial_, id), this)) {
        FijarColorFondo(CmdPacDup, ColorAmarillo);
        return;
    }
    pacienteDuplicado_ = id;
    TxtPad->setText(texto);
    ColorearTextos(ColorBlanco);
    CmdAgrupar->setEnabled(true);
    CmdAgrupar->setFocus();
}

// Needs both supplies. Three confirmations follow, and declining any of them marks "Transferir"
// yellow and moves nothing.
void FrmAdmHerCon::CmdTransferir_Click() {
    if (suministroOrigen_ == 0 || suministroDestino_ == 0) return;
    const auto rehusar = [this] { FijarColorFondo(CmdTransferir, ColorAmarillo); };
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea transferir movimientos de un suministro a otro?"),
                                QStringLiteral("Exc")))
        return rehusar();
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea transferir todos los movimientos?\n\nDe: ") +
                                    TxtSuo->text() + QStringLiteral("\n\nA: ") + TxtSun->text(),
                                QStringLiteral("Exc")))
        return rehusar();
    if (!MostrarMensajePregunta(QStringLiteral("Una vez transferidos todos los movimientos de: ") + TxtSuo->text() +
                                    QStringLiteral("\nEste suministro será quitado de la lista de selección.\n\n"
                                                   "¿Desea continuar con la transferencia?"),
                                QStringLiteral("Exc")))
        return rehusar();
    FijarColorFondo(CmdTransferir, ColorCaraBoton);
    // The ids are copied into locals before the database call, so the lambda uses the pair the
    // user confirmed.
    const int origen = suministroOrigen_, destino = suministroDestino_;
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { TransferirMovimientos(db, origen, destino); })) return;
    // After success the picks are cleared, and the origin picker is marked and focused for the
    // next transfer.
    ReiniciarTrasHerramienta(true);
    MostrarMensajeInformacion(QStringLiteral("La transferencia se realizó correctamente."));
    FijarColorFondo(CmdSumOri, ColorAmarillo);
    CmdSumOri->setFocus();
}

// Needs both patients and asks three confirmations like the transfer. The duplicate ("De") is
// grouped into the official patient ("En").
void FrmAdmHerCon::CmdAgrupar_Click() {
    if (pacienteOficial_ == 0 || pacienteDuplicado_ == 0) return;
    const auto rehusar = [this] { FijarColorFondo(CmdAgrupar, ColorAmarillo); };
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea agrupar las atenciones de estos pacientes?"),
                                QStringLiteral("Exc")))
        return rehusar();
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea agrupar las atenciones?\n\nDe: ") + TxtPad->text() +
                                    QStringLiteral("\n\nEn: ") + TxtPao->text(),
                                QStringLiteral("Exc")))
        return rehusar();
    if (!MostrarMensajePregunta(QStringLiteral("Una vez agrupadas las atenciones en: ") + TxtPao->text() +
                                    QStringLiteral("\nEl paciente duplicado será inactivado.\n\n"
                                                   "¿Desea continuar con el agrupado?"),
                                QStringLiteral("Exc")))
        return rehusar();
    FijarColorFondo(CmdAgrupar, ColorCaraBoton);
    const int oficial = pacienteOficial_, duplicado = pacienteDuplicado_;
    // Runs AgruparPacientes on the confirmed pair. Only when Ejecutar returns true is the window
    // reset and success reported.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { AgruparPacientes(db, oficial, duplicado); })) return;
    ReiniciarTrasHerramienta(true);
    MostrarMensajeInformacion(QStringLiteral("El agrupado se realizó correctamente."));
    FijarColorFondo(CmdPacOri, ColorAmarillo);
    CmdPacOri->setFocus();
}

// ---------------------------------------------------------------- programme move

void FrmAdmHerCon::MarcarMover(bool enfocar) {
    FijarColorFondo(CmdMover, ColorAmarillo);
    if (enfocar) CmdMover->setFocus();
}

// Order of steps: both programmes chosen, RevisarMovimientoPrograma passes, three confirmations
// (stopping at the first "no"), a backup offer, the backup saved, a last question, then the move.
// The move cannot run without a saved backup.
void FrmAdmHerCon::CmdMover_Click() {
    if (ValidarComboVacio(CboPro, QStringLiteral("Seleccione el programa de salud de origen."))) return;
    if (ValidarComboVacio(CboPrd, QStringLiteral("Seleccione el programa de salud de destino."))) return;
    const ProgramaElegido origen{DatoSeleccionado(CboPro), CboPro->currentText()};
    const ProgramaElegido destino{DatoSeleccionado(CboPrd), CboPrd->currentText()};
    Veredicto revision;
    if (!Datos().Ejecutar([&](Conexion& db) { revision = RevisarMovimientoPrograma(db, origen, destino); })) return;
    if (MostrarSiRechazo(revision, this)) return;
    const QString par = QStringLiteral("\n\nDel programa de salud: ") + origen.sigla + QStringLiteral("\n\nAl programa de salud: ") +
                        destino.sigla;
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea mover información de un programa de salud a otro?"),
                                QStringLiteral("Exc")) ||
        !MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea mover información?") + par, QStringLiteral("Exc")) ||
        !MostrarMensajePregunta(QStringLiteral("Una vez movida la información al programa de salud: ") + destino.sigla +
                                    QStringLiteral("\nEl programa de salud ") + origen.sigla +
                                    QStringLiteral(" será inactivado.\n\n¿Desea continuar moviendo la información?"),
                                QStringLiteral("Exc")))
        return MarcarMover(false);
    // Refusing the backup cancels the move: the backup is required, not optional.
    if (!MostrarMensajePregunta(QStringLiteral("Antes de mover información es necesario que guarde un Back Up del Sistema "
                                               "PLUVA.\n¿Desea guardar un Back Up del Sistema PLUVA?"),
                                QStringLiteral("Exc")))
        return MarcarMover(true);
    if (!GuardarBackUpAntesMover()) return MarcarMover(true);
    // Declining to continue stops only if the user then confirms the cancel. If the cancel is
    // declined too, both questions answered no, the move still goes ahead.
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea continuar moviendo información?") + par, QStringLiteral("Que")) &&
        MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea cancelar el movimiento de información?"),
                               QStringLiteral("Exc")))
        return MarcarMover(true);
    FijarColorFondo(CmdMover, ColorCaraBoton);
    std::vector<OpcionCombo> programas;
    // The move and the new programme list come from one database call.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) {
            MoverPrograma(db, origen, destino);
            programas = OpcionesProgramas(db);
        }))
        return;
    // The inactivated origin is offered no more.
    CargarCombo(CboPro, programas);
    CargarCombo(CboPrd, programas);
    CargarCombo(CboPrg, programas);
    ReiniciarTrasHerramienta(true);
    MostrarMensajeInformacion(QStringLiteral("La información se movió correctamente."));
    CboPro->setFocus();
}

// Returns respaldoGuardado_, which is reset to false here and set to true only by the terminado
// callback after a correct copy. The value is read right after CorrerTarea returns, so anything
// terminado has not set by then counts as no backup.
bool FrmAdmHerCon::GuardarBackUpAntesMover() {
    respaldoGuardado_ = false;
    // Both programme names pass through SiglaParaArchivo before going into the proposed file name
    // and the safety path.
    const QString origen = SiglaParaArchivo(CboPro->currentText());
    const QString destino = SiglaParaArchivo(CboPrd->currentText());
    QString ruta = ObtenerDialogos().GuardarArchivo(QStringLiteral("Guardar Back Up (Sistema PLUVA)"), FiltroRespaldo(),
                                                    RutaPropuestaRespaldoMovimiento(origen, destino, CodigoEstablecimiento));
    // An empty path means the save dialog was closed without a file, so no backup is made and the
    // move is refused.
    if (ruta.isEmpty()) return false;
    ruta = RutaRespaldoConExtension(ruta);
    // An existing file with the same name is overwritten only after the user agrees; otherwise the
    // function returns false.
    if (QFileInfo::exists(ruta) &&
        !MostrarMensajePregunta(QStringLiteral("Exite un Back Up con el mismo nombre.\n(") + QFileInfo(ruta).fileName() +
                                    QStringLiteral(").\n¿Desea remplazar el Back Up existente?"),
                                QStringLiteral("Exc")))
        return false;
    Tarea respaldo;
    respaldo.elegir = [ruta] { return ruta; };
    respaldo.tituloProgreso = QStringLiteral("Guardando el Back Up...");
    QString compactacion;
    const QString seguridad = RutaSeguridadMovimiento(origen, CodigoEstablecimiento);
    // compactacion is captured by reference so that terminado can read what GuardarRespaldo wrote
    // there and warn that the backup was stored without compaction.
    respaldo.ejecutar = [&compactacion, seguridad](const QString& archivo, const AvisoCopia& aviso) {
        return GuardarRespaldo(archivo, seguridad, aviso, &compactacion);
    };
    respaldo.terminado = [&](const QString& archivo, const ResultadoCopia& r) {
        if (r.correcto) {
            AvisarSinCompactar(compactacion, QStringLiteral("El Back Up se guardó sin compactar."));
            respaldoGuardado_ = true;
            MostrarMensajeInformacion(QStringLiteral("El Back Up antes de mover información se guardó correctamente."));
        } else {
            // A failed copy shows the file name and the error. respaldoGuardado_ stays false, so
            // the move does not run.
            MostrarMensajeError(QStringLiteral("No se pudo guardar el Back Up (") + QFileInfo(archivo).fileName() +
                                QStringLiteral("); la información no se movió.\n\n") + r.error);
        }
    };
    CorrerTarea(respaldo, this);
    return respaldoGuardado_;
}

} // namespace pluva
