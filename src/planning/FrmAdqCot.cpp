/*
 * Window for a request for quotation. The user first chooses the source, programme, type, supply
 * list and classification. Generar then fills VfxCot with one line per supply, with its quantity,
 * unit cost and total left empty, and locks those criteria. In Edicion, double-clicking a line
 * (MostrarLinea) reads the supply's figures into VfxDat and the boxes and opens TxtCan. Agregar
 * writes the quantity into columns 5 to 7 of that line, repaints the code cells, recounts and
 * closes the information again. Two flags drive what is enabled: generado_ (the list was
 * generated) and informacion_ (a line's information is open). Aceptar validates and saves through
 * GuardarCotizacion, and keeps the header that the F5 view of the saved document needs.
 */
#include "planning/FrmAdqCot.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FrmOtrPrg.h"
#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "domain/indicadores.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "planning/planificacion_ventanas.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/controles_fecha.h"
#include "ui/filas.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// Columns of VfxCot by index: 0 SelId (read back by MostrarLinea and LineasSolicitud), 1 code
// (coloured by PintarCodigos), 2 name (named by QuitarLinea), 5 quantity, 6 unit cost, 7 total
// (summed into TxtTot).
const QStringList kTitulos = {QStringLiteral("SelId"),         QStringLiteral("Código"),
                              QStringLiteral("Suministro"),    QStringLiteral("Forma F./Presentación"),
                              QStringLiteral("Consentración/Unidad"), QStringLiteral("Cantidad Sol."),
                              QStringLiteral("C./Unitario"),   QStringLiteral("C./Total")};
// Design widths of VfxCot's eight columns; the SelId column gets no width.
const std::vector<int> kAnchos = {0, 900, 4250, 3000, 3000, 1200, 1000, 1400};
// Design widths of VfxDat's four columns: row titles, CPM, MED and quantity to request.
const std::vector<int> kAnchosDatos = {3000, 2800, 3000, 1650};
// Back colour of the code cell of a line that has a quantity; the legend calls it blue.
constexpr ColorVB kAzulSolicitado = 0xC07000;

// Back colour of a MED cell by its band: Sobre light yellow, Bajo orange, SinSaldo red. Any other
// band gets 0, the same value PintarCodigos gives a line with no quantity.
ColorVB ColorBanda(BandaMed banda) {
    switch (banda) {
    case BandaMed::Sobre: return ColorAmarilloClaro;
    case BandaMed::Bajo: return ColorNaranja;
    case BandaMed::SinSaldo: return ColorRojo;
    default: return 0;
    }
}

}  // namespace

FrmAdqCot::FrmAdqCot(const QString& clave, QWidget* padre) : VentanaDocumento(clave, "FrmAdqCot", padre) {
    setWindowTitle(QStringLiteral("Adquisición > Solicitud de Cotización"));
    // The window is its own CabeceraPlan. That base is filled by CrearCabeceraPlan before the
    // layout and connections below use it.
    CabeceraPlan& cabeceraPlan = *this;
    cabeceraPlan = CrearCabeceraPlan(this);
    CboTip = CrearCombo(this, "CboTip");
    CboSum = CrearCombo(this, "CboSum");
    CboCla = CrearCombo(this, "CboCla");
    CmdGenerar = CrearBotonAyuda(this, "CmdGenerar", QStringLiteral("&Generar"),
                                 QStringLiteral("Generar información de consumo histórico."));
    VfxDat = CrearGrilla(this, "VfxDat");
    TxtRef = CajaMostrada(this, "TxtRef", Qt::AlignRight);
    TxtPro = CajaMostrada(this, "TxtPro", Qt::AlignRight);
    TxtMax = CajaMostrada(this, "TxtMax", Qt::AlignRight);
    TxtSge = CajaMostrada(this, "TxtSge", Qt::AlignRight);
    TxtSfu = CajaMostrada(this, "TxtSfu", Qt::AlignRight);
    TxtCan = CrearTexto(this, "TxtCan", 9);
    TxtCan->setAlignment(Qt::AlignRight);
    TxtUni = CajaMostrada(this, "TxtUni", Qt::AlignRight);
    TxtTtl = CajaMostrada(this, "TxtTtl", Qt::AlignRight);
    // All eight boxes get the same width of 12 characters, TxtCan included, although it takes at
    // most 9 digits.
    for (QLineEdit* t : {TxtRef, TxtPro, TxtMax, TxtSge, TxtSfu, TxtCan, TxtUni, TxtTtl}) FijarCaracteres(t, 12);
    CmdAgregar = CrearBotonAyuda(this, "CmdAgregar", QStringLiteral("Agregar"), QStringLiteral("AG1"));
    VfxCot = CrearGrilla(this, "VfxCot");
    TxtSol = CajaMostrada(this, "TxtSol", Qt::AlignHCenter);
    FijarCaracteres(TxtSol, 12);
    TxtTot = CajaMostrada(this, "TxtTot", Qt::AlignRight);
    FijarCaracteres(TxtTot, 14);
    CrearBotones();

    auto* raiz = new QVBoxLayout(this);
    DisponerCriteriosPlan(raiz, this, QStringLiteral("Solicitud de Cotización"), cabeceraPlan, "Tipo:", CboTip,
                          "Suministros:", CboSum, CboCla, CmdGenerar);
    auto* informacion = new QHBoxLayout;
    informacion->addWidget(VfxDat, 1);
    auto* cajas = new QGridLayout;
    // Five label and box pairs, stacked in grid rows 0 to 4, with labels right-aligned in column
    // 0.
    const std::pair<const char*, QLineEdit*> filas[] = {
        {"Precio Referencial:", TxtRef}, {"Costo Promedio Compras:", TxtPro}, {"Nivel Máximo:", TxtMax},
        {"Saldo General:", TxtSge},      {"Saldo Fuente de Reposición:", TxtSfu}};
    int f = 0;
    for (const auto& [texto, caja] : filas) {
        cajas->addWidget(Etiqueta(this, texto), f, 0, Qt::AlignRight);
        cajas->addWidget(caja, f++, 1);
    }
    informacion->addLayout(cajas);
    raiz->addLayout(informacion);
    auto* cantidad = new QHBoxLayout;
    cantidad->addStretch();
    cantidad->addWidget(Etiqueta(this, "Cantidad Solicitada:"));
    cantidad->addWidget(TxtCan);
    cantidad->addWidget(Etiqueta(this, "C./Unitario:"));
    cantidad->addWidget(TxtUni);
    cantidad->addWidget(Etiqueta(this, "C./Total:"));
    cantidad->addWidget(TxtTtl);
    cantidad->addWidget(CmdAgregar);
    raiz->addLayout(cantidad);
    raiz->addWidget(VfxCot, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Etiqueta(this, "Nº de Suministros solicitados:"));
    pie->addWidget(TxtSol);
    pie->addStretch();
    pie->addWidget(Etiqueta(this, "Total:"));
    pie->addWidget(TxtTot);
    raiz->addLayout(pie);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});

    ConectarCriteriosPlan(this, cabeceraPlan, CboTip, CboSum, CboCla, CmdGenerar);
    ExigirComboAlEnfocar(CboPrg, CboFin, QStringLiteral("Seleccionar la fuente de reposición."));
    connect(CmdGenerar, &QPushButton::clicked, this, &FrmAdqCot::CmdGenerar_Click);
    connect(CmdAgregar, &QPushButton::clicked, this, &FrmAdqCot::AgregarCantidad);
    // Only digits get into the quantity, nine at most, so it never carries a sign or decimals.
    InstalarFiltro(TxtCan, &FiltrarNumeros);
    TxtCan->setMaxLength(9);
    // The total follows every keystroke. An empty quantity clears it only when no line is open.
    // Otherwise it is the product MultiplicarFormato makes of the shown unit cost and the
    // quantity; for example, 4 at 2.50 shows 10 in that format.
    connect(TxtCan, &QLineEdit::textChanged, this, [this](const QString& texto) {
        TxtTtl->setText(texto.isEmpty() && !informacion_ ? QString() : MultiplicarFormato(TxtUni->text(), texto));
    });
    // These widgets' key and focus events go to eventFilter first.
    TxtCan->installEventFilter(this);
    CmdAgregar->installEventFilter(this);
    CmdNuevo->installEventFilter(this);
    CmdCancelar->installEventFilter(this);
    VfxCot->installEventFilter(this);

    // The quantity is added to the line whose information is shown (not appended): the
    // editor is the window's own, the document frame keeps the grid's keys.
    FijarLineas(VfxCot, {});
    FijarLeyendaLineas(QStringLiteral("Azul: (Suministro Programado)"));
    VfxCot->setMouseTracking(true);
    // The title row is row 0, so only data rows open, and only in Edicion after Generar.
    connect(VfxCot, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        if (Estado() != EstadoRegistro::Edicion || !generado_ || fila < 1) return;
        VfxCot->SetRow(fila);
        MostrarLinea(fila);
    });
    // The text of this callback is the legend of the MED colours set by ColorBanda.
    ConectarGrillaVentana(this, *VfxDat, true, [] {
        return QStringLiteral("Blanco: (MED Adecuado)\nAmarillo: (MED Sobre el Nivel Máximo)\n"
                              "Naranja: (MED Bajo el Nivel Mínimo)\nRojo: (MED Sin Saldo)");
    });
    // Keys of the information grid act only while a line is open. Escape closes it without adding,
    // Enter opens the consumption graph, and F2 returns to the quantity. Each key handled here is
    // consumed.
    connect(VfxDat, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (!informacion_) return;
        if (tecla == Qt::Key_Escape) {
            VfxDat->ConsumirTecla();
            CerrarInformacion();
        } else if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            VfxDat->ConsumirTecla();
            AbrirGrafica();
        } else if (tecla == Qt::Key_F2) {
            VfxDat->ConsumirTecla();
            if (TxtCan->isEnabled()) TxtCan->setFocus();
        }
    });
    connect(VfxDat, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (informacion_) AbrirGrafica();
    });

    FijarCampos({TxtNro, TxtSol, TxtTot, CboFin, CboPrg, CboTip, CboSum, CboCla},
                {CboFin, CboPrg, DtpFch, CboTip, CboSum, CboCla});
    FijarFocoEdicion(CboFin);
    Iniciar();
    // Both grids start empty and at their design widths; Preparar lays VfxCot's titles.
    LimpiarGrilla(*VfxCot, false);
    LimpiarGrilla(*VfxDat, false);
    FijarAnchoDisenado(VfxCot, kAnchos);
    FijarAnchoDisenado(VfxDat, kAnchosDatos);
}

// ---------------------------------------------------------------- states

void FrmAdqCot::DisponerGrillas() {
    // Run by Preparar and again by Generar before it adds lines, so the titles and widths are in
    // place for every fill.
    ConfigurarEncabezadoGrilla(*VfxCot, kTitulos);
    ConfigurarAnchosGrilla(*VfxCot, kAnchos);
}

void FrmAdqCot::Vaciar() {
    VentanaDocumento::Vaciar();
    // Nothing is generated or open after this, so EstadoFijado enables Generar again and keeps the
    // quantity closed.
    informacion_ = false;
    generado_ = false;
    // Zero ids mean nothing is chosen; numero_ is set again by Preparar.
    numero_ = finId_ = prgId_ = selId_ = 0;
    clasificaciones_.clear();
    cabeceraGuardada_.clear();
    VaciarControles({TxtRef, TxtPro, TxtMax, TxtSge, TxtSfu, TxtCan, TxtUni, TxtTtl});
    LimpiarGrilla(*VfxCot, false);
    LimpiarGrilla(*VfxDat, false);
    DtpFch->FijarFecha(Hoy());
}

void FrmAdqCot::Preparar(Conexion& db) {
    DisponerGrillas();
    // The next free CotId is only what TxtNro shows while editing. The saved number is the id
    // GuardarCotizacion returns (CmdAceptar_Click).
    numero_ = SiguienteIdPlan(db, QStringLiteral("TblCotizaciones"), QStringLiteral("CotId"));
    CargarCombo(CboFin, OpcionesFuentes(db));
    CargarCombo(CboPrg, OpcionesProgramas(db));
    CargarClasificacionesPlan(db, CboCla, clasificaciones_);
}

// Runs after Preparar has read its data. The -1 leaves the type and list combos without a choice,
// so Generar's checks ask for them.
void FrmAdqCot::Preparado() {
    CargarComboOpciones(CboTip, {QStringLiteral("Trimestral"), QStringLiteral("Emergencia")}, -1);
    // The order of ListasCotizacion matters: Generar takes index 0 as the CPT list and any other
    // as the selection.
    CargarComboOpciones(CboSum, ListasCotizacion(), -1);
    TxtNro->setText(QString::number(numero_));
    DtpFch->FijarFecha(Hoy());
    PrepararClasificacionesPlan(CboCla, clasificaciones_);
}

// Generar is enabled only once per document in Edicion. The quantity controls and information grid
// are enabled only while a line is open. A saved document paints the boxes aqua; with no line open
// they are shaded.
void FrmAdqCot::EstadoFijado(EstadoRegistro estado) {
    const std::vector<QWidget*> informacion = {TxtRef, TxtPro, TxtMax, TxtSge, TxtSfu, TxtCan, TxtUni, TxtTtl};
    const bool abierto = estado == EstadoRegistro::Edicion;
    CmdGenerar->setEnabled(abierto && !generado_);
    CmdAgregar->setEnabled(abierto && informacion_);
    TxtCan->setEnabled(abierto && informacion_);
    VfxDat->setEnabled(abierto && informacion_);
    if (estado == EstadoRegistro::Guardado) PintarControles(informacion, ColorAqua);
    else if (!informacion_) PintarControles(informacion, ColorSombraBoton);
    if (!abierto) return;
    // After Generar the request grid opens and the criteria are locked, since the lines depend on
    // them; before it, the criteria stay editable.
    VfxCot->setEnabled(generado_);
    if (generado_) {
        HabilitarControles({CboFin, CboPrg, DtpFch, CboTip, CboSum, CboCla}, false);
    } else {
        AbrirCriteriosPlan(CboFin, CboPrg, CboCla);
    }
}

void FrmAdqCot::CmdCancelar_Click() {
    if (Estado() == EstadoRegistro::Edicion) {
        // A question is asked only when the grid has a data row beyond the titles and Aceptar is
        // still enabled; answering No keeps everything.
        if (VfxCot->Rows() > 1 && CmdAceptar->isEnabled() &&
            !MostrarMensajePregunta(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
            return;
        VentanaDocumento::CmdCancelar_Click();
        // After the cancel, the Cancel button alone is highlighted and focused, and the others
        // return to the plain face colour.
        for (QPushButton* b : {CmdGenerar, CmdAgregar, CmdAceptar, CmdNuevo}) FijarColorFondo(b, ColorCaraBoton);
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        CmdCancelar->setFocus();
        return;
    }
    VentanaDocumento::CmdCancelar_Click();
}

ClasificacionPlan FrmAdqCot::ClasificacionElegida() const { return ClasificacionElegidaPlan(CboCla, clasificaciones_); }

// ---------------------------------------------------------------- "&Generar"

void FrmAdqCot::CmdGenerar_Click() {
    FijarColorFondo(CmdGenerar, ColorCaraBoton);
    // The checks run in screen order. Each Validar call returns true on failure, having already
    // told the user and set the focus.
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
    if (ValidarPrograma(CboPrg, CboFin)) return;
    if (ValidarComboVacio(CboTip, QStringLiteral("Seleccionar el tipo de solicitud."))) return;
    if (ValidarComboVacio(CboSum, QStringLiteral("Seleccionar la lista de suministros."))) return;
    finId_ = DatoSeleccionado(CboFin);
    // An empty programme combo gives programme 0.
    prgId_ = CboPrg->currentText().isEmpty() ? 0 : DatoSeleccionado(CboPrg);
    const ListaCotizacion lista = CboSum->currentIndex() == 0 ? ListaCotizacion::Cpt : ListaCotizacion::Seleccion;
    const ClasificacionPlan cla = ClasificacionElegida();
    std::vector<SuministroCotizacion> suministros;
    // When the listing fails, nothing changes: no grid, no flag, no state.
    if (!ListarConProgresoPlan(
            this, [&](Conexion& db) { suministros = ListarSuministrosCotizacion(db, lista, finId_, prgId_, cla); }))
        return;
    // An empty list is only reported. The grid is still laid out with no lines, generado_ is set
    // and the criteria lock, so Cancel or Nuevo is the way back.
    if (suministros.empty())
        MostrarMensajeInformacion(lista == ListaCotizacion::Cpt ? QStringLiteral("No hay suministros registrados en algún (CPT).")
                                                                : QStringLiteral("No hay suministros seleccionados."));
    // The list is cut to the count FilasAConservar allows for it.
    suministros.resize(FilasAConservar(static_cast<int>(suministros.size())));
    DisponerGrillas();
    std::vector<QStringList> filas;
    filas.reserve(suministros.size());
    for (const SuministroCotizacion& s : suministros)
        filas.push_back({QString::number(s.selId), s.codigo, s.nombre, s.forma, s.concentracion, QString(), QString(), QString()});
    AgregarFilas(*VfxCot, filas);
    // generado_ is set before FijarEstado so that EstadoFijado disables Generar and locks the
    // criteria.
    generado_ = true;
    ActualizarContadores();
    FijarEstado(EstadoRegistro::Edicion);
    VfxCot->setFocus();
    SeleccionarPrimeraFila(*VfxCot);
}

// ---------------------------------------------------------------- the information and the lines

void FrmAdqCot::MostrarLinea(int fila) {
    // Row 0 holds the titles, and rows past the end are ignored.
    if (!generado_ || fila < 1 || fila >= VfxCot->Rows()) return;
    const int selId = VfxCot->TextMatrix(fila, 0).toInt();
    InformacionSuministro info;
    // -1 leaves an indicator off. It stays -1 unless the cost or availability preference is 1.
    ColorVB colorCosto = -1, colorSaldo = -1;
    // When the read fails, no flag or control changes and the line stays closed.
    if (!Datos().Ejecutar([&](Conexion& db) {
            info = LeerInformacionSuministro(db, selId, finId_, prgId_, MesesMaximo, MesesMinimo);
            if (PreferenciaCosto == 1)
                colorCosto = IndicarCostoReferencial(db, selId, info.promedio, QStringLiteral("Promedio"));
            if (PreferenciaDisponibilidad == 1) colorSaldo = IndicarNivelAbastecimiento(db, selId, info.saldoGeneral);
        }))
        return;
    selId_ = selId;
    informacion_ = true;
    VfxCot->SetRow(fila);
    // The line being edited is marked, and it is the row AgregarCantidad writes into.
    MarcarSeleccionAmarilla(*VfxCot);
    // The information grid: titles, then the nine rows with their MED bands.
    LimpiarGrilla(*VfxDat, true);
    VfxDat->SetCols(4);
    VfxDat->SetRows(10);
    VfxDat->SetFixedRows(1);
    VfxDat->SetFixedCols(1);
    ConfigurarAnchosGrilla(*VfxDat, kAnchosDatos);
    VfxDat->SetColAlignment(0, AlinDerechaCentro);
    for (int c = 1; c <= 3; ++c) VfxDat->SetColAlignment(c, AlinCentroArriba);
    VfxDat->SetTextMatrix(0, 0, QString());
    VfxDat->SetTextMatrix(0, 1, QStringLiteral("Consumo Promedio Mensual (CPM)"));
    VfxDat->SetTextMatrix(0, 2, QStringLiteral("Meses de Existencia Disponible (MED)"));
    VfxDat->SetTextMatrix(0, 3, QStringLiteral("Cantidad a Solicitar"));
    for (int r = 0; r < 9; ++r) {
        const FilaInformacion& fi = info.filas[r];
        VfxDat->SetTextMatrix(r + 1, 0, fi.titulo);
        VfxDat->SetTextMatrix(r + 1, 1, fi.cpm);
        VfxDat->SetTextMatrix(r + 1, 2, fi.med);
        VfxDat->SetTextMatrix(r + 1, 3, fi.cantidad);
        // Only the MED column is coloured by band.
        VfxDat->SetCellBackColor(r + 1, 2, ColorBanda(fi.banda));
    }
    HabilitarGrilla(*VfxDat);
    const std::vector<QWidget*> cajas = {TxtRef, TxtPro, TxtMax, TxtSge, TxtSfu, TxtCan, TxtUni, TxtTtl};
    PintarControles(cajas, ColorBlanco);
    TxtRef->setText(info.referencial);
    TxtPro->setText(info.promedio);
    TxtMax->setText(info.maximo);
    TxtSge->setText(QString::number(info.saldoGeneral));
    TxtSfu->setText(QString::number(info.saldoFuente));
    TxtUni->setText(info.unitario);
    // A line that already has a quantity opens with it, and the total is computed from it, so
    // adding again replaces it.
    TxtCan->setText(VfxCot->TextMatrix(fila, 5));
    TxtTtl->setText(TxtCan->text().isEmpty() ? QString() : MultiplicarFormato(TxtUni->text(), TxtCan->text()));
    // A colour of -1 comes from a preference that is off.
    Indicar(TxtPro, colorCosto, "CostoPro");
    Indicar(TxtSge, colorSaldo, "Saldo");
    VfxDat->setEnabled(true);
    TxtCan->setEnabled(true);
    CmdAgregar->setEnabled(true);
    TxtCan->setFocus();
}

// Undoes MostrarLinea. The boxes are emptied and shaded, the quantity and Agregar are disabled,
// and focus returns to the request grid at its first row. Nothing in the line changes.
void FrmAdqCot::CerrarInformacion() {
    if (VfxCot->Rows() < 1) return;
    informacion_ = false;
    LimpiarGrilla(*VfxDat, false);
    VfxDat->setEnabled(false);
    const std::vector<QWidget*> cajas = {TxtRef, TxtPro, TxtMax, TxtSge, TxtSfu, TxtCan, TxtUni, TxtTtl};
    VaciarControles(cajas);
    TxtPro->setEnabled(false);
    TxtSge->setEnabled(false);
    PintarControles(cajas, ColorSombraBoton);
    TxtCan->setEnabled(false);
    CmdAgregar->setEnabled(false);
    HabilitarGrilla(*VfxCot);
    VfxCot->setFocus();
    SeleccionarPrimeraFila(*VfxCot);
}

// Clears Agregar's highlight first. Fails when no line is open or the quantity is empty.
bool FrmAdqCot::ValidarLinea() {
    FijarColorFondo(CmdAgregar, ColorCaraBoton);
    if (!informacion_) return false;
    return !ValidarTextoVacio(TxtCan, QStringLiteral("Registrar la cantidad."));
}

// The current row's first five cells are kept. A quantity of exactly "0" clears quantity, unit
// cost and total, so the line counts as not requested. Any other quantity is stored with the unit
// cost and total rewritten through Val and NumeroATexto.
QStringList FrmAdqCot::LineaEditada() const {
    const int fila = VfxCot->Row();
    QStringList celdas;
    for (int c = 0; c < 5; ++c) celdas << VfxCot->TextMatrix(fila, c);
    if (TxtCan->text() == QStringLiteral("0")) celdas << QString() << QString() << QString();
    else celdas << TxtCan->text() << NumeroATexto(Val(TxtUni->text())) << NumeroATexto(Val(TxtTtl->text()));
    return celdas;
}

void FrmAdqCot::AgregarCantidad() {
    if (Estado() != EstadoRegistro::Edicion || !ValidarLinea()) return;
    const int fila = VfxCot->Row();
    if (fila < 1 || fila >= VfxCot->Rows()) return;
    const QStringList celdas = LineaEditada();
    // Only columns 5 to 7 are written; value gives "" past the end of the list.
    for (int c = 5; c < 8; ++c) VfxCot->SetTextMatrix(fila, c, celdas.value(c));
    // LineasCambiadas closes the information and selects the first row. The SetRow after it then
    // moves on from `fila`, so the following line is selected.
    LineasCambiadas();
    // The next line is the current one (the last stays).
    VfxCot->SetRow(fila < VfxCot->Rows() - 1 ? fila + 1 : fila);
}

// Only asks. On Yes the caller removes the row; on No the information closes and the line keeps
// its quantity.
bool FrmAdqCot::QuitarLinea(int fila) {
    const bool si = MostrarMensajePregunta(QStringLiteral("¿Desea eliminar (") + VfxCot->TextMatrix(fila, 2) +
                                               QStringLiteral(") de la grilla?"),
                                           QStringLiteral("Que"));
    if (!si) CerrarInformacion();
    return si;
}

void FrmAdqCot::LineasCambiadas() {
    PintarCodigos();
    ActualizarContadores();
    CerrarInformacion();
}

// Row 0 is skipped; each data row's code cell shows whether it has a quantity.
void FrmAdqCot::PintarCodigos() {
    for (int f = 1; f < VfxCot->Rows(); ++f)
        VfxCot->SetCellBackColor(f, 1, VfxCot->TextMatrix(f, 5).isEmpty() ? 0 : kAzulSolicitado);
}

// One entry per row of the grid, requested or not: SelId, quantity and unit cost as text.
// ContadorSolicitados and ContarSolicitados judge which rows count.
std::vector<LineaCotizacion> FrmAdqCot::LineasSolicitud() const {
    std::vector<LineaCotizacion> r;
    for (const QStringList& f : FilasGrilla(*VfxCot)) r.push_back({f.value(0).toInt(), f.value(5), f.value(6)});
    return r;
}

// The total is the sum of column 7.
void FrmAdqCot::ActualizarContadores() {
    TxtSol->setText(ContadorSolicitados(LineasSolicitud()));
    TxtTot->setText(SumarColumnaFormato(*VfxCot, 7));
}

// The graph is for the supply last shown by MostrarLinea.
void FrmAdqCot::AbrirGrafica() { AbrirGraficaConsumo(this, selId_, finId_, prgId_); }

bool FrmAdqCot::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Escape, Up or Down in the quantity closes the line without adding it.
        if (objeto == TxtCan && informacion_ &&
            (tecla == Qt::Key_Escape || tecla == Qt::Key_Up || tecla == Qt::Key_Down)) {
            CerrarInformacion();
            return true;
        }
        // Enter only moves to Agregar; the quantity is added by pressing it.
        if (objeto == TxtCan && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            if (CmdAgregar->isEnabled()) CmdAgregar->setFocus();
            return true;
        }
        if (objeto == TxtCan && tecla == Qt::Key_F2 && VfxDat->isEnabled()) {
            VfxDat->setFocus();
            return true;
        }
        // Delete on Agregar removes the open line, which is the current row. The editor is
        // emptied, codes and counters are refreshed, and the information closes.
        if (objeto == CmdAgregar && informacion_) {
            if (tecla == Qt::Key_Escape) {
                CerrarInformacion();
                return true;
            }
            if (tecla == Qt::Key_Delete) {
                const int fila = VfxCot->Row();
                if (fila >= 1 && QuitarLinea(fila)) {
                    VfxCot->RemoveItem(fila);
                    VaciarEditor();
                    PintarCodigos();
                    ActualizarContadores();
                    CerrarInformacion();
                }
                return true;
            }
        }
        // F5 opens the view of a saved document only when its header was kept by Aceptar. The key
        // is consumed either way.
        if ((objeto == CmdNuevo || objeto == CmdCancelar) && tecla == Qt::Key_F5) {
            if (Estado() == EstadoRegistro::Guardado && !cabeceraGuardada_.isEmpty())
                AbrirVistaDocumentoPlan(vista_, QStringLiteral("AdqRepCot"), this, numero_, cabeceraGuardada_);
            return true;
        }
    } else if (objeto == VfxCot && evento->type() == QEvent::FocusIn && informacion_) {
        // Back in the request grid: the information closes and the line keeps its quantity.
        QMetaObject::invokeMethod(this, [this] { if (informacion_) CerrarInformacion(); }, Qt::QueuedConnection);
    }
    // Keys not handled above, and every other event, go on to the document frame.
    return VentanaDocumento::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- "&Aceptar"

void FrmAdqCot::CmdAceptar_Click() {
    // Highlights left by earlier attempts are cleared before any check runs.
    for (QComboBox* c : {CboFin, CboPrg, CboTip, CboSum, CboCla}) RestaurarColorCombo(c);
    for (QPushButton* b : {CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar}) FijarColorFondo(b, ColorCaraBoton);
    if (Estado() != EstadoRegistro::Edicion) return;
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
    if (ValidarPrograma(CboPrg, CboFin)) return;
    if (ValidarComboVacio(CboTip, QStringLiteral("Seleccione el tipo de solicitud."))) return;
    if (ValidarComboVacio(CboSum, QStringLiteral("Seleccionar la lista de suministros."))) return;
    if (!generado_) {
        MostrarMensajeAdvertencia(QStringLiteral("Falta generar información para la solicitud."));
        CmdGenerar->setFocus();
        return;
    }
    // Fewer than two rows means only the title row remains, for example after every line was
    // deleted.
    if (VfxCot->Rows() < 2) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay suministros registrados."));
        if (CboFin->isEnabled()) CboFin->setFocus();
        else {
            FijarColorFondo(CmdAceptar, ColorAmarillo);
            CmdAceptar->setFocus();
        }
        return;
    }
    // A line still open would lose its typed quantity, so saving waits until it is added or
    // closed.
    if (informacion_) {
        MostrarMensajeAdvertencia(QStringLiteral("¡Hay un suministro en proceso de registro de cantidad requerida!\r\r"
                                                 "Registre la cantidad y presiones el botón agregar o presione (ESCAPE) "
                                                 "para cancelarlo."));
        TxtCan->setFocus();
        return;
    }
    const std::vector<LineaCotizacion> lineas = LineasSolicitud();
    // At least one line must carry a quantity.
    if (ContarSolicitados(lineas) == 0) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay suministros solicitados."));
        VfxCot->setFocus();
        return;
    }
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar los registros de la solicitud de cotización Nº: ") +
                                    TxtNro->text() + QStringLiteral("?"),
                                QStringLiteral("Que"))) {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        return;
    }
    CotizacionNueva c;
    c.finId = finId_;
    // The programme is stored only for source id 2; any other source stores 0, whatever CboPrg
    // shows.
    c.prgId = finId_ == 2 ? prgId_ : 0;
    c.tipo = CboTip->currentText();
    c.lista = CboSum->currentText();
    c.clasificacion = TextoClasificacionGuardado(ClasificacionElegida(), CboCla->currentText());
    // The stored date is today, while the header kept for the view takes DtpFch's text.
    c.fecha = Hoy();
    c.lineas = lineas;
    int id = 0;
    // When saving fails, the window stays in Edicion with its lines as they were.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { id = GuardarCotizacion(db, c); })) return;
    // From here on, the number shown and passed to the F5 view is the saved id.
    numero_ = id;
    TxtNro->setText(QString::number(id));
    cabeceraGuardada_ = {CboFin->currentText(), CboPrg->currentText(), DtpFch->Valor(), c.tipo,
                         c.lista,               TxtSol->text(),        CboCla->currentText()};
    QuitarColoresGrilla(*VfxCot);
    // Once saved, EstadoFijado paints the boxes aqua and leaves the request grid closed.
    FijarEstado(EstadoRegistro::Guardado);
    MostrarMensajeInformacion(QStringLiteral("Los registros de la solicitud de cotización Nº: ") + TxtNro->text() +
                              QStringLiteral(" se guardaron correctamente."));
    FijarColorFondo(CmdNuevo, ColorAmarillo);
    CmdNuevo->setFocus();
}

} // namespace pluva
