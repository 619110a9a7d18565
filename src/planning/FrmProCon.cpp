/*
 * Builds a historic-consumption programming. The criteria (source, programme, year, period,
 * classification) select supplies, and "&Generar" lists them and fills in their consumption. In
 * each row the user then picks a percentage increment and may type an observation, and "&Aceptar"
 * saves the whole set. lineas_ holds the data, and the grid is always repainted from it by
 * PintarFila and PintarLineas. Two floating editors, CboInc and TxtObs, write back into lineas_
 * through filaEditada_, and opening one closes the other. After a save, cabeceraGuardada_ holds
 * the header, so F5 on "&Nuevo" or "&Cancelar" can open the print view.
 */
#include "planning/FrmProCon.h"

#include <QAbstractItemView>
#include <QCheckBox>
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
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "planning/planificacion_ventanas.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/controles_fecha.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// 25 columns. SelId (0) and Inc (21) get width 0 in Anchos(): the first keeps the supply id and
// the second the numeric increment behind the visible "% de Inc." text.
const QStringList kTitulos = {
    QStringLiteral("SelId"),  QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma Farm./Present."),
    QStringLiteral("Concent./Unidad de M."), QStringLiteral("Costo/Pro."), QStringLiteral("Mes 1"), QStringLiteral("Mes 2"),
    QStringLiteral("Mes 3"),  QStringLiteral("Mes 4"),  QStringLiteral("Mes 5"),      QStringLiteral("Mes 6"),
    QStringLiteral("Mes 7"),  QStringLiteral("Mes 8"),  QStringLiteral("Mes 9"),      QStringLiteral("Mes 10"),
    QStringLiteral("Mes 11"), QStringLiteral("Mes 12"), QStringLiteral("CPM"),        QStringLiteral("Total"),
    QStringLiteral("% de Inc."), QStringLiteral("Inc"), QStringLiteral("Programado"), QStringLiteral("Costo"),
    QStringLiteral("Observaciones")};

// 6 fixed widths, then 12 month columns at 800, then 7 more from CPM to Observaciones: 25 in all,
// matching kTitulos.
std::vector<int> Anchos() {
    std::vector<int> a = {0, 900, 2300, 1700, 2000, 1000};
    for (int i = 0; i < 12; ++i) a.push_back(800);
    for (int w : {800, 1100, 900, 0, 1100, 1100, 3000}) a.push_back(w);
    return a;
}

// Indices into kTitulos: 1 is "Código", 20 is "% de Inc." and 24 is "Observaciones".
constexpr int kColCodigo = 1, kColInc = 20, kColObs = 24;
// Background colour for the code cell of a row that has an increment; the grid menu's legend calls
// these rows blue.
constexpr ColorVB kAzulProgramado = 0xC07000;

}  // namespace

FrmProCon::FrmProCon(const QString& clave, QWidget* padre) : VentanaRegistro(clave, "FrmProCon", padre) {
    setWindowTitle(QStringLiteral("Programación > Consumo Histórico"));
    // Assigning through a reference to the CabeceraPlan base fills the inherited header controls
    // (CboFin, CboPrg, DtpFch and the rest) that the layout and tab order below use.
    CabeceraPlan& cabeceraPlan = *this;
    cabeceraPlan = CrearCabeceraPlan(this);
    CboAno = CrearCombo(this, "CboAno");
    CboPer = CrearCombo(this, "CboPer");
    CboCla = CrearCombo(this, "CboCla");
    VfxCon = CrearGrilla(this, "VfxCon");
    TxtPro = CajaMostrada(this, "TxtPro", Qt::AlignHCenter);
    FijarCaracteres(TxtPro, 12);
    TxtTot = CajaMostrada(this, "TxtTot", Qt::AlignRight);
    FijarCaracteres(TxtTot, 14);
    // Both editors are children of the grid's viewport. visualRect gives viewport coordinates, so
    // the rectangle can be used directly to place them over a cell.
    CboInc = CrearCombo(VfxCon->viewport(), "CboInc");
    CboInc->hide();
    TxtObs = CrearTexto(VfxCon->viewport(), "TxtObs", 250);
    TxtObs->hide();
    ChkSum = CrearCasilla(this, "ChkSum", QStringLiteral("Sum"));
    ChkFof = CrearCasilla(this, "ChkFof", QStringLiteral("For"));
    ChkCon = CrearCasilla(this, "ChkCon", QStringLiteral("Con"));
    ChkCos = CrearCasilla(this, "ChkCos", QStringLiteral("Cos"));
    ChkMen = CrearCasilla(this, "ChkMen", QStringLiteral("Men"));
    CmdGenerar = CrearBotonAyuda(this, "CmdGenerar", QStringLiteral("&Generar"),
                                 QStringLiteral("Generar información de consumo histórico."));
    CrearBotones();

    struct Casilla {
        QCheckBox* chk;
        std::vector<int> columnas;
        int ancho;
        QString ayuda;
    };
    std::vector<int> meses;
    // Columns 6 to 17 are the twelve month columns, which the "Men" box shows and hides together.
    for (int c = 6; c <= 17; ++c) meses.push_back(c);
    const std::vector<Casilla> casillas = {
        {ChkSum, {2}, 2300, QStringLiteral("SUM")},
        {ChkFof, {3}, 1700, QStringLiteral("FOF")},
        {ChkCon, {4}, 2000, QStringLiteral("CON")},
        {ChkCos, {5}, 1000, QStringLiteral("CUN")},
        {ChkMen, meses, 800, QStringLiteral("Mostrar/Ocultar Columnas (Consumo Mensual)")},
    };
    // Every box starts checked. Unchecking hides its columns; checking shows them again at the
    // width given here.
    for (const Casilla& c : casillas) {
        c.chk->setChecked(true);
        MostrarAyudaColumna(c.chk, c.ayuda);
        // c is captured by value because casillas is a local vector that is gone once the
        // constructor returns.
        connect(c.chk, &QCheckBox::clicked, this, [this, c](bool marcado) {
            for (int col : c.columnas) MostrarColumnaGrilla(marcado, *VfxCon, col, c.ancho);
        });
    }

    auto* raiz = new QVBoxLayout(this);
    DisponerCriteriosPlan(raiz, this, QStringLiteral("Consumo Histórico"), cabeceraPlan, "Año:", CboAno, "Periodo:",
                          CboPer, CboCla, CmdGenerar);
    raiz->addWidget(VfxCon, 1);
    auto* pie = new QHBoxLayout;
    for (QCheckBox* c : {ChkSum, ChkFof, ChkCon, ChkCos, ChkMen}) pie->addWidget(c);
    pie->addStretch();
    pie->addWidget(Etiqueta(this, "Nº de Suministros programados:"));
    pie->addWidget(TxtPro);
    pie->addWidget(Etiqueta(this, "Total:"));
    pie->addWidget(TxtTot);
    raiz->addLayout(pie);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});

    setTabOrder(CmdNuevo, CboFin);
    setTabOrder(CboFin, CboPrg);
    setTabOrder(CboPrg, DtpFch);
    setTabOrder(DtpFch, CboAno);
    setTabOrder(CboAno, CboPer);
    setTabOrder(CboPer, CboCla);
    setTabOrder(CboCla, CmdGenerar);
    setTabOrder(CmdGenerar, VfxCon);
    setTabOrder(VfxCon, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);

    ConectarCriteriosPlan(this, cabeceraPlan, CboAno, CboPer, CboCla, CmdGenerar);
    InstalarFoco(VfxCon);
    connect(CmdGenerar, &QPushButton::clicked, this, &FrmProCon::CmdGenerar_Click);

    // The grid: tooltips of the row under the mouse, its menu, its keys and clicks.
    VfxCon->setMouseTracking(true);
    // The tooltip joins code, name, form and concentration of the row under the mouse. The header
    // row, or a grid with no rows, clears it.
    connect(VfxCon, &QTableWidget::cellEntered, this, [this](int fila, int) {
        VfxCon->setToolTip(fila >= 1 && TieneFilas() ? QStringList{VfxCon->TextMatrix(fila, 1), VfxCon->TextMatrix(fila, 2),
                                                                   VfxCon->TextMatrix(fila, 3), VfxCon->TextMatrix(fila, 4)}
                                                           .join(QStringLiteral(", "))
                                                     : QString());
    });
    connect(VfxCon, &Grilla::MenuSolicitado, this, [this](const QPoint& p) {
        MostrarMenuGrilla(*VfxCon, p, windowTitle(),
                          QStringLiteral("Azul: (Suministro Programado)\nDoble clic en cualquier columna: gráfica de consumo"));
    });
    connect(VfxCon, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) { VfxCon_KeyDown(tecla); });
    connect(VfxCon, &QTableWidget::cellClicked, this, &FrmProCon::VfxCon_Click);
    connect(VfxCon, &QTableWidget::cellDoubleClicked, this, [this](int, int) { VfxCon_DblClick(); });

    // The increment editor.
    CboInc->installEventFilter(this);
    // This applies only a pick made with the mouse: listaIncremento_ is set by a mouse press in
    // eventFilter and cleared when the editor opens. Enter is handled in eventFilter instead.
    connect(CboInc, qOverload<int>(&QComboBox::activated), this, [this](int indice) {
        if (!listaIncremento_ || filaEditada_ < 1) return;
        AplicarIncremento(filaEditada_, indice);
        CerrarIncremento();
    });
    // The observation editor.
    TxtObs->installEventFilter(this);
    InstalarFiltro(TxtObs, &FiltrarTexto, true);
    CmdNuevo->installEventFilter(this);
    CmdCancelar->installEventFilter(this);

    FijarCampos({TxtNro, TxtPro, TxtTot, CboFin, CboPrg, CboAno, CboPer, CboCla}, {CboFin, CboPrg, DtpFch, CboAno, CboPer, CboCla});
    AgregarGrilla(VfxCon);
    FijarFocoEdicion(CboFin);
    Iniciar();
    LimpiarGrilla(*VfxCon, false);
    FijarAnchoDisenado(VfxCon, Anchos());
}

// ---------------------------------------------------------------- states

void FrmProCon::DisponerGrillas() {
    ConfigurarEncabezadoGrilla(*VfxCon, kTitulos);
    ConfigurarAnchosGrilla(*VfxCon, Anchos());
}

// Clears all per-programming state (rows, classifications, number, saved header) and hides both
// editors, so a new programming starts with no lines.
void FrmProCon::Vaciar() {
    VentanaRegistro::Vaciar();
    CboInc->hide();
    TxtObs->hide();
    filaEditada_ = 0;
    CboInc->clear();
    lineas_.clear();
    clasificaciones_.clear();
    generado_ = false;
    numero_ = 0;
    cabeceraGuardada_.clear();
    DtpFch->FijarFecha(Hoy());
    LimpiarGrilla(*VfxCon, false);
}

void FrmProCon::Preparar(Conexion& db) {
    DisponerGrillas();
    // A provisional number, read now for display; CmdAceptar_Click replaces it with the id
    // actually stored.
    numero_ = SiguienteIdPlan(db, QStringLiteral("TblProgramaciones"), QStringLiteral("PgsId"));
    CargarCombo(CboFin, OpcionesFuentes(db));
    AgregarItemCombo(CboFin, QStringLiteral("TODAS"), 0);
    CboFin->setCurrentIndex(-1);
    CargarCombo(CboPrg, OpcionesProgramas(db));
    AgregarItemCombo(CboPrg, QStringLiteral("TODOS"), 0);
    CboPrg->setCurrentIndex(-1);
    CboAno->clear();
    for (int anio : AniosProgramacion(db)) CboAno->addItem(QString::number(anio), anio);
    CboAno->setCurrentIndex(-1);
    CargarClasificacionesPlan(db, CboCla, clasificaciones_);
}

void FrmProCon::Preparado() {
    if (CboAno->count() == 0) MostrarMensajeAdvertencia(QStringLiteral("No hay información de consumo."));
    TxtNro->setText(QString::number(numero_));
    CargarComboOpciones(CboPer, PeriodosProgramacion(), -1);
    // AbrirIncremento maps an increment n to index n+1, and AplicarIncremento treats index 0 as no
    // increment. Both rely on one leading item before the 0–300 values.
    CargarComboNumeros(CboInc, 0, 300, QStringLiteral("%"), QStringLiteral("%"), true);
    TxtPro->setText(QStringLiteral("0/0"));
    TxtTot->clear();
    DtpFch->FijarFecha(Hoy());
    PrepararClasificacionesPlan(CboCla, clasificaciones_);
}

void FrmProCon::EstadoFijado(EstadoRegistro estado) {
    const std::vector<QWidget*> criterios = {CboFin, CboPrg, DtpFch, CboAno, CboPer, CboCla};
    const std::vector<QWidget*> casillas = {ChkSum, ChkFof, ChkCon, ChkCos, ChkMen};
    // In Edicion the criteria stay open until generation and are locked afterwards, so the rows
    // cannot drift from the criteria they were generated with. The grid is usable only after
    // generation.
    switch (estado) {
    case EstadoRegistro::Bloqueado:
        CmdGenerar->setEnabled(false);
        CboInc->hide();
        TxtObs->hide();
        break;
    case EstadoRegistro::Edicion:
        HabilitarControles(casillas, true);
        CmdGenerar->setEnabled(!generado_);
        VfxCon->setEnabled(generado_);
        if (generado_) {
            HabilitarControles(criterios, false);
        } else {
            AbrirCriteriosPlan(CboFin, CboPrg, CboCla);
        }
        break;
    case EstadoRegistro::Guardado:
        HabilitarControles(casillas, false);
        CmdGenerar->setEnabled(false);
        CboInc->hide();
        TxtObs->hide();
        break;
    }
}

void FrmProCon::CmdCancelar_Click() {
    // When editing, both editors are closed (any typed observation is dropped). Confirmation is
    // asked only if there are rows and "&Aceptar" is enabled.
    if (Estado() == EstadoRegistro::Edicion) {
        CerrarIncremento();
        CerrarObservacion(false);
        if (TieneFilas() && CmdAceptar->isEnabled() &&
            !MostrarMensajePregunta(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
            return;
        VentanaRegistro::CmdCancelar_Click();
        for (QPushButton* b : {CmdGenerar, CmdAceptar, CmdNuevo}) FijarColorFondo(b, ColorCaraBoton);
        HabilitarControles({ChkSum, ChkFof, ChkCon, ChkCos, ChkMen}, false);
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        CmdCancelar->setFocus();
        return;
    }
    VentanaRegistro::CmdCancelar_Click();
}

// ---------------------------------------------------------------- criteria

ClasificacionPlan FrmProCon::ClasificacionElegida() const { return ClasificacionElegidaPlan(CboCla, clasificaciones_); }

CriteriosProgramacion FrmProCon::Criterios() const {
    CriteriosProgramacion c;
    // The source is the combo index plus one. For example, index 1 gives fuente 2, and only then
    // is the chosen programme used; for any other source prgId is 0.
    c.fuente = CboFin->currentIndex() + 1;
    c.prgId = c.fuente == 2 ? DatoSeleccionado(CboPrg) : 0;
    c.anio = CboAno->currentText().toInt();
    // The period is passed as the combo index, not its text.
    c.periodo = CboPer->currentIndex();
    c.clasificacion = ClasificacionElegida();
    return c;
}

// ---------------------------------------------------------------- "&Generar"

void FrmProCon::CmdGenerar_Click() {
    for (QComboBox* c : {CboFin, CboPrg, CboAno, CboPer, CboCla})
        if (c->isEnabled()) FijarColorFondo(c, ColorBlanco);
    FijarColorFondo(CmdGenerar, ColorCaraBoton);
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
    if (ValidarPrograma(CboPrg, CboFin)) return;
    if (ValidarComboVacio(CboAno, QStringLiteral("Seleccionar el año."))) return;
    if (ValidarComboVacio(CboPer, QStringLiteral("Seleccionar el periodo."))) return;

    const CriteriosProgramacion c = Criterios();
    std::vector<LineaProgramacion> generadas;
    // If the listing fails, the method returns with lineas_ and generado_ untouched.
    if (!ListarConProgresoPlan(this, [&](Conexion& db) { generadas = ListarSuministrosProgramacion(db, c.clasificacion); }))
        return;
    if (generadas.empty()) MostrarMensajeInformacion(QStringLiteral("No hay suministros seleccionados."));
    // The row-count questions: a No keeps the supplies listed so far.
    generadas.resize(FilasAConservar(static_cast<int>(generadas.size())));
    MostrarProgresoSinModo(this);
    // Consumption is filled into the same vector. If that step fails, nothing is generated and the
    // previous rows stay as they were.
    const bool completo = Datos().Ocupado().Ejecutar([&](Conexion& db) { CompletarProgramacion(db, c, generadas); });
    CerrarProgreso();
    if (!completo) return;

    lineas_.clear();
    // Each generated line is wrapped with an empty increment, so every row starts out
    // unprogrammed.
    for (LineaProgramacion& l : generadas) {
        LineaProgramada p;
        p.linea = std::move(l);
        lineas_.push_back(std::move(p));
    }
    generado_ = true;
    PintarLineas();
    FijarEstado(EstadoRegistro::Edicion);
    VfxCon->setFocus();
    SeleccionarPrimeraFila(*VfxCon);
}

// ---------------------------------------------------------------- the grid painted from the rows

void FrmProCon::PintarFila(int fila) {
    // Grid row 0 is the header, so grid row f shows lineas_[f-1].
    const LineaProgramada& l = lineas_[fila - 1];
    const QStringList celdas = l.linea.Celdas();
    for (int c = 0; c < celdas.size(); ++c) VfxCon->SetTextMatrix(fila, c, celdas[c]);
    // Programado and Costo are filled only when the row has an increment. For example, programado
    // 120 with costo "2.50" gives a Costo cell of FormatoDecimal(300).
    const bool conIncremento = !l.textoIncremento.isEmpty();
    VfxCon->SetTextMatrix(fila, kColInc, l.textoIncremento);
    VfxCon->SetTextMatrix(fila, 21, QString::number(l.incremento));
    VfxCon->SetTextMatrix(fila, 22, conIncremento ? TextoCantidad(l.programado) : QString());
    VfxCon->SetTextMatrix(fila, 23, conIncremento ? FormatoDecimal(l.programado * Val(l.linea.costo)) : QString());
    VfxCon->SetTextMatrix(fila, kColObs, l.observacion);
    VfxCon->SetCellBackColor(fila, kColCodigo, conIncremento ? kAzulProgramado : 0);
}

void FrmProCon::PintarLineas() {
    DisponerGrillas();
    VfxCon->setUpdatesEnabled(false);
    // One row per line plus the header; repainting is switched off while the rows are written.
    VfxCon->SetRows(static_cast<int>(lineas_.size()) + 1);
    for (int f = 1; f <= static_cast<int>(lineas_.size()); ++f) PintarFila(f);
    VfxCon->setUpdatesEnabled(true);
    ActualizarContadores();
}

void FrmProCon::ActualizarContadores() {
    TxtPro->setText(ContadorProgramados(lineas_));
    double total = 0;
    for (const LineaProgramada& l : lineas_)
        if (!l.textoIncremento.isEmpty()) total += Val(FormatoDecimal(l.programado * Val(l.linea.costo)));
    TxtTot->setText(total > 999 ? FormatoMiles(total) : FormatoDecimal(total));
}

// ---------------------------------------------------------------- editing

void FrmProCon::VfxCon_Click(int fila, int columna) {
    // Clicks on the header or in an empty grid do nothing. A click in any column other than the
    // two editable ones just reselects the row.
    if (!TieneFilas() || fila < 1) return;
    if (columna == kColInc) return AbrirIncremento();
    if (columna == kColObs) return AbrirObservacion();
    SeleccionarPrimeraFila(*VfxCon);
}

void FrmProCon::VfxCon_KeyDown(int tecla) {
    // F5 exports the grid in any state. The other keys act only while editing and when there are
    // rows.
    if (tecla == Qt::Key_F5) {
        VfxCon->ConsumirTecla();
        ExportarGrillaVentana(*VfxCon, windowTitle());
        return;
    }
    if (!TieneFilas() || Estado() != EstadoRegistro::Edicion) return;
    switch (tecla) {
    case Qt::Key_Delete:
        VfxCon->ConsumirTecla();
        Quitar();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_I:
        VfxCon->ConsumirTecla();
        AbrirIncremento();
        break;
    case Qt::Key_O:
        VfxCon->ConsumirTecla();
        AbrirObservacion();
        break;
    default:
        break;
    }
}

void FrmProCon::VfxCon_DblClick() {
    if (!TieneFilas()) return;
    // A current row of 0 (the header) is treated as the first line.
    const int fila = std::max(1, VfxCon->Row());
    const int fuente = DatoSeleccionado(CboFin);
    // The programme is 0 when its combo shows no text.
    const int programa = CboPrg->currentText().isEmpty() ? 0 : DatoSeleccionado(CboPrg);
    AbrirGraficaConsumo(this, lineas_[fila - 1].linea.selId, fuente, programa);
}

void FrmProCon::AbrirIncremento() {
    const int fila = VfxCon->Row();
    // Ignores the header row and any row past the last line.
    if (fila < 1 || fila > static_cast<int>(lineas_.size())) return;
    CerrarObservacion(false);
    filaEditada_ = fila;
    VfxCon->SetCol(kColInc);
    VfxCon->scrollToItem(VfxCon->item(fila, kColInc));
    const QRect celda = VfxCon->visualRect(VfxCon->model()->index(fila, kColInc));
    // The editor is made at least as wide as its own size hint, so the percentage text fits even
    // in a narrow column.
    CboInc->setGeometry(celda.left(), celda.top(), std::max(celda.width(), CboInc->sizeHint().width()), celda.height());
    // The editor opens on the row's own item, so Enter leaves the row as it is.
    const LineaProgramada& l = lineas_[fila - 1];
    // For example, an increment of 25 opens at index 26, and a row with no increment opens at
    // index 0.
    CboInc->setCurrentIndex(l.textoIncremento.isEmpty() ? 0 : l.incremento + 1);
    // Cleared so that the activated handler does not apply anything until the user really clicks
    // in the list.
    listaIncremento_ = false;
    CboInc->show();
    CboInc->setFocus();
    MarcarSeleccionAmarilla(*VfxCon);
}

void FrmProCon::AplicarIncremento(int fila, int indice) {
    if (fila < 1 || fila > static_cast<int>(lineas_.size())) return;
    LineaProgramada& l = lineas_[fila - 1];
    // Index 0 (or -1) removes the increment and also clears programado and the row's observation.
    if (indice <= 0) {
        l.textoIncremento.clear();
        l.incremento = 0;
        l.programado = 0;
        l.observacion.clear();
    } else {
        l.textoIncremento = CboInc->itemText(indice);
        l.incremento = DatoCombo(CboInc, indice);
        // The programmed quantity is derived from the row's total consumption and the chosen
        // percentage.
        l.programado = CalcularProgramado(l.linea.total, l.incremento);
    }
    PintarFila(fila);
    ActualizarContadores();
}

void FrmProCon::CerrarIncremento() {
    listaIncremento_ = false;
    // listaIncremento_ is reset even when the editor is already hidden.
    if (!CboInc->isVisible()) return;
    const int fila = filaEditada_;
    filaEditada_ = 0;
    CboInc->hide();
    // Returns the grid's current row to the row that was being edited.
    if (fila >= 1) VfxCon->SetRow(fila);
}

void FrmProCon::AbrirObservacion() {
    const int fila = VfxCon->Row();
    if (fila < 1 || fila > static_cast<int>(lineas_.size())) return;
    CerrarIncremento();
    filaEditada_ = fila;
    VfxCon->SetCol(kColObs);
    VfxCon->scrollToItem(VfxCon->item(fila, kColObs));
    const QRect celda = VfxCon->visualRect(VfxCon->model()->index(fila, kColObs));
    TxtObs->setGeometry(celda);
    TxtObs->setText(lineas_[fila - 1].observacion);
    TxtObs->show();
    TxtObs->setFocus();
    TxtObs->selectAll();
    MarcarSeleccionAmarilla(*VfxCon);
}

// With confirmar false the typed text is thrown away; only true writes it into the line and
// repaints the row.
void FrmProCon::CerrarObservacion(bool confirmar) {
    if (!TxtObs->isVisible()) return;
    const int fila = filaEditada_;
    if (confirmar && fila >= 1 && fila <= static_cast<int>(lineas_.size())) {
        lineas_[fila - 1].observacion = TxtObs->text();
        PintarFila(fila);
    }
    filaEditada_ = 0;
    TxtObs->clear();
    TxtObs->hide();
}

void FrmProCon::SiguienteFila(int fila) {
    VfxCon->setFocus();
    SeleccionarPrimeraFila(*VfxCon);
    // Moves to the next row unless this is the last one. For example, with 10 lines (Rows 11), row
    // 10 stays on row 10.
    if (fila >= 1) VfxCon->SetRow(fila < VfxCon->Rows() - 1 ? fila + 1 : fila);
}

bool FrmProCon::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == CboInc) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                const int fila = filaEditada_;
                AplicarIncremento(fila, CboInc->currentIndex());
                CerrarIncremento();
                SiguienteFila(fila);
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                const int fila = filaEditada_;
                CerrarIncremento();
                VfxCon->setFocus();
                SeleccionarPrimeraFila(*VfxCon);
                if (fila >= 1) VfxCon->SetRow(fila);
                return true;
            }
        } else if (evento->type() == QEvent::MouseButtonPress) {
            // Marks the coming pick as a mouse choice, so the activated handler applies it.
            listaIncremento_ = true;
        } else if (evento->type() == QEvent::FocusOut && !CboInc->view()->isVisible()) {
            CerrarIncremento();
        }
    } else if (objeto == TxtObs) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                const int fila = filaEditada_;
                CerrarObservacion(true);
                SiguienteFila(fila);
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                const int fila = filaEditada_;
                CerrarObservacion(false);
                VfxCon->setFocus();
                SeleccionarPrimeraFila(*VfxCon);
                if (fila >= 1) VfxCon->SetRow(fila);
                return true;
            }
        } else if (evento->type() == QEvent::FocusOut) {
            CerrarObservacion(false);
        }
    } else if ((objeto == CmdNuevo || objeto == CmdCancelar) && evento->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F5) {
        CmdNuevoCancelar_F5();
        return true;
    }
    return VentanaRegistro::eventFilter(objeto, evento);
}

void FrmProCon::Quitar() {
    // Delete works in two modes. If any line has cpm 0, it offers to delete all such lines at
    // once. Only when none are left does it delete the current line, after confirmation.
    int sinConsumo = 0;
    for (const LineaProgramada& l : lineas_)
        if (l.linea.cpm == 0) ++sinConsumo;
    if (sinConsumo > 0) {
        if (!MostrarMensajePregunta(QStringLiteral("¿Desea eliminar todos los suministros sin consumo histórico?"),
                                    QStringLiteral("Que"))) {
            VfxCon->setFocus();
            return;
        }
        std::erase_if(lineas_, [](const LineaProgramada& l) { return l.linea.cpm == 0; });
    } else {
        const int fila = std::max(1, VfxCon->Row());
        MarcarSeleccionRoja(*VfxCon);
        const LineaProgramada& l = lineas_[fila - 1];
        if (MostrarMensajePregunta(QStringLiteral("¿Desea eliminar el suministro (") + l.linea.nombre + QStringLiteral(", ") +
                                       l.linea.forma + QStringLiteral(", ") + l.linea.concentracion + QStringLiteral(")?"),
                                   QStringLiteral("Que")))
            lineas_.erase(lineas_.begin() + (fila - 1));
    }
    // The row is read before repainting and clamped afterwards. For example, deleting row 10 of 10
    // leaves Rows 10, so the cursor lands on row 9.
    const int fila = VfxCon->Row();
    PintarLineas();
    // Once no lines are left, focus goes to "&Cancelar", marked in yellow.
    if (lineas_.empty()) {
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        CmdCancelar->setFocus();
        return;
    }
    VfxCon->setFocus();
    SeleccionarPrimeraFila(*VfxCon);
    VfxCon->SetRow(std::clamp(fila, 1, VfxCon->Rows() - 1));
}

// ---------------------------------------------------------------- "&Aceptar" and F5

void FrmProCon::CmdAceptar_Click() {
    for (QComboBox* c : {CboFin, CboPrg, CboAno, CboPer, CboCla})
        if (c->isEnabled()) FijarColorFondo(c, ColorBlanco);
    for (QPushButton* b : {CmdGenerar, CmdAceptar, CmdNuevo, CmdCancelar}) FijarColorFondo(b, ColorCaraBoton);
    // Saving is only possible while editing, and only after a generation.
    if (Estado() != EstadoRegistro::Edicion) return;
    if (!generado_) {
        MostrarMensajeAdvertencia(QStringLiteral("Falta generar esta información."));
        CmdGenerar->setFocus();
        return;
    }
    CerrarIncremento();
    CerrarObservacion(false);
    const QString contador = ContadorProgramados(lineas_);
    // A counter starting with "0/" means no row has an increment. The question then uses the "Exc"
    // style and asks whether to save consumptions only.
    const bool soloConsumos = contador.startsWith(QStringLiteral("0/"));
    const QString pregunta =
        soloConsumos ? QStringLiteral("No hay suministros programados.\r¿Desea guardar la programación Nº ") + TxtNro->text() +
                           QStringLiteral(" de solo consumos?")
                     : QStringLiteral("¿Desea guardar la programación Nº ") + TxtNro->text() + QStringLiteral("?");
    if (!MostrarMensajePregunta(pregunta, soloConsumos ? QStringLiteral("Exc") : QStringLiteral("Que"))) {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
        return;
    }
    ProgramacionNueva p;
    p.finId = DatoSeleccionado(CboFin);
    p.prgId = p.finId == 2 ? DatoSeleccionado(CboPrg) : 0;
    p.periodo = CboPer->currentText() + QStringLiteral(", ") + CboAno->currentText();
    p.clasificacion = TextoClasificacionGuardado(ClasificacionElegida(), CboCla->currentText());
    p.fecha = Hoy();
    p.lineas = lineas_;
    int id = 0;
    // If the save fails, the window stays in Edicion with its rows intact.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { id = GuardarProgramacion(db, p); })) return;
    // The number shown was provisional: another copy may have saved it meanwhile.
    numero_ = id;
    TxtNro->setText(QString::number(id));
    TxtPro->setText(soloConsumos ? contador : ContadorProgramados(lineas_));
    // Kept in the same order that FrmOtrLisPgs hands over for a saved programming: source,
    // programme, period, programmed, classification, date.
    cabeceraGuardada_ = {CboFin->currentText(), CboPrg->currentText(), p.periodo, TxtPro->text(), CboCla->currentText(),
                         FechaATexto(p.fecha)};
    FijarEstado(EstadoRegistro::Guardado);
    MostrarMensajeInformacion(QStringLiteral("La programación se guardó correctamente."));
    FijarColorFondo(CmdNuevo, ColorAmarillo);
    CmdNuevo->setFocus();
}

void FrmProCon::CmdNuevoCancelar_F5() {
    // F5 acts only after a save made in this window; otherwise there is no stored header to show.
    if (Estado() != EstadoRegistro::Guardado || cabeceraGuardada_.isEmpty()) return;
    AbrirVistaDocumentoPlan(vista_, QStringLiteral("ProRepCon"), this, numero_, cabeceraGuardada_);
}

} // namespace pluva
