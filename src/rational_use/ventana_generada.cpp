/*
 * Implements the shared window of the generated rational-use reports on top of the query-list
 * window. The constructor adds "&Generar", reorders the buttons, hides the search controls and
 * replaces the grid's menu handler, and a member's constructor finishes setup through
 * IniciarCriterios. "&Nuevo" reaches Elegir, which empties the remembered criteria, reloads the
 * source and programme combos and sets both dates. "&Generar" reaches CmdGenerar_Click, which runs
 * the checks before the member's Generar. Consultar lists nothing; the helpers below serve the
 * generation, the totals row and printing, which works only while the generated flag that Vaciar
 * clears is set.
 */
#include "rational_use/ventana_generada.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/FrmOtrPrg.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "rational_use/detalles_uso.h"
#include "ui/controles.h"

namespace pluva {

namespace {

// Background of the totals row that AgregarTotales adds, under white text.
constexpr ColorVB kAzulTotal = 0xC07000;
// One message for two cases: the programme combo entered with no source chosen, and "&Generar"
// finding the source combo empty.
const QString kFuente = QStringLiteral("Seleccionar la fuente de reposición.");

// Base-window options: the member's grid name, with F5 export turned off.
OpcionesConsulta Opciones(const char* grilla) {
    OpcionesConsulta o;
    o.grilla = grilla;
    o.exportarConF5 = false;
    return o;
}

} // namespace

VentanaGenerada::VentanaGenerada(const QString& clave, const char* nombre, QWidget* padre, const char* grilla,
                                 const QString& ayudaNuevo, const QString& ayudaGenerar)
    : VentanaConsulta(clave, nombre, padre, Opciones(grilla)) {
    InstalarAyuda(CmdNuevo, ayudaNuevo);
    CmdGenerar = CrearBotonAyuda(this, "CmdGenerar", QStringLiteral("&Generar"), ayudaGenerar);
    OrdenarBotones({CmdGenerar, CmdImprimir, CmdNuevo, CmdCancelar});
    // Hidden here and again in ColumnasPreparadas, so the search row stays hidden after the base
    // lays out its columns.
    OcultarBusqueda();
    connect(CmdGenerar, &QPushButton::clicked, this, &VentanaGenerada::CmdGenerar_Click);
    // A double click on any column of a data row opens what stands behind it.
    disconnect(VfxLis, &Grilla::MenuSolicitado, this, nullptr);
    // The disconnect above drops every connection from the grid's MenuSolicitado to this window,
    // the base's included, so only this menu answers.
    connect(VfxLis, &Grilla::MenuSolicitado, this,
            [this](const QPoint& p) { MostrarMenuGrilla(*VfxLis, p, windowTitle(), QString(), QStringLiteral("Cualquiera")); });
}

void VentanaGenerada::IniciarCriterios(const std::vector<QWidget*>& criterios, const std::vector<QWidget*>& habilitados) {
    // The programme combo refuses the focus until a source is chosen, showing kFuente.
    ExigirComboAlEnfocar(CboPrg, CboFin, kFuente);
    // activated fires only on a user's choice, not on setCurrentIndex, so the reload in Elegir
    // does not run FuenteElegida.
    connect(CboFin, qOverload<int>(&QComboBox::activated), this, [this](int) { FuenteElegida(); });
    criterios_ = criterios;
    AgregarCampos(criterios, habilitados);
    Iniciar();
    CmdNuevo->setFocus();
}

void VentanaGenerada::OcultarBusqueda() {
    for (QWidget* w : std::initializer_list<QWidget*>{CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CboBus, CmdBuscar, ChkBus})
        if (w) w->hide();
}

void VentanaGenerada::ColumnasPreparadas() { OcultarBusqueda(); }

bool VentanaGenerada::Elegir(Conexion& db) {
    VaciarControles(criterios_);
    CargarConTodos(CboFin, OpcionesFuentes(db));
    CargarConTodos(CboPrg, OpcionesProgramas(db));
    ElegirCriterios(db);
    const QDate ultima = TextoAFecha(ObtenerUltimaFechaMovimiento(db));
    DtpIni->FijarFecha(ultima);
    DtpFin->FijarFecha(ultima);
    return true;
}

void VentanaGenerada::CargarConTodos(QComboBox* combo, std::vector<OpcionCombo> opciones) {
    opciones.push_back({0, QStringLiteral("TODOS")});
    CargarCombo(combo, opciones);
    combo->setCurrentIndex(-1);
}

int VentanaGenerada::ElegidoOTodos(const QComboBox* combo) {
    return combo->currentText() == QLatin1String("TODOS") ? -1 : combo->currentData().toInt();
}

void VentanaGenerada::FuenteElegida() {
    // Index 1 is the second source. Any other source clears and disables the programme; the second
    // source enables it only in the active state, though it is painted white either way.
    const bool programas = CboFin->currentIndex() == 1;
    if (!programas) CboPrg->setCurrentIndex(-1);
    // The source is only chosen in use.
    CboPrg->setEnabled(programas && Estado() == EstadoLista::Activa);
    PintarControles({CboPrg}, programas ? ColorBlanco : ColorSombraBoton);
}

// The || short-circuits: the programme is checked only once a source is chosen.
bool VentanaGenerada::FuenteRechazada() { return ValidarComboVacio(CboFin, kFuente) || ValidarPrograma(CboPrg, CboFin); }

int VentanaGenerada::ProgramaElegido() const {
    // Example: second source with programme id 7 gives 7; no programme chosen, or any other
    // source, gives 0.
    return CboFin->currentIndex() == 1 && CboPrg->currentIndex() >= 0 ? CboPrg->currentData().toInt() : 0;
}

QString VentanaGenerada::TextoPeriodo() const {
    return QStringLiteral("del: ") + DtpIni->Valor() + QStringLiteral(" al: ") + DtpFin->Valor();
}

void VentanaGenerada::CmdGenerar_Click() {
    // The first refusal stops generation: inactive window, then member criteria, then period.
    if (Estado() != EstadoLista::Activa) return;
    if (CriteriosRechazados()) return;
    if (ValidarPeriodo(DtpIni, DtpFin)) return;
    Generar();
}

ListadoConsulta VentanaGenerada::Consultar(Conexion& db, const BusquedaLista* busqueda) {
    (void)db;
    (void)busqueda;
    return {};
}

void VentanaGenerada::Vaciar() {
    // Clearing generado_ makes ImprimirFilas do nothing until the member marks a new generation.
    VentanaConsulta::Vaciar();
    generado_ = false;
    VaciarControles(criterios_);
}

void VentanaGenerada::AgregarTotales(const std::vector<int>& cuentas, const std::vector<int>& montos) {
    Grilla& g = *Lista();
    if (g.Rows() < 2) return;
    g.AddItem();
    // Example: a first row and three data rows give 4 rows; AddItem makes 5, and the totals go to
    // row 4.
    const int ultima = g.Rows() - 1;
    for (int c : cuentas) g.SetTextMatrix(ultima, c, SumarColumna(g, c));
    for (int c : montos) g.SetTextMatrix(ultima, c, SumarColumnaFormato(g, c));
    ColorearTextoFila(g, ultima, ColorBlanco);
    ColorearFila(g, ultima, kAzulTotal, true);
}

bool VentanaGenerada::GenerarConProgreso(const std::function<void(Conexion&)>& generar) {
    PrepararProgreso(QStringLiteral("Generando..."));
    MostrarProgresoSinModo(this);
    // Painted before the work holds the thread (what the user types waits until it ends).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool hecho = Datos().Ocupado().Ejecutar(generar);
    // Reached on both results, so the progress window closes whether the generation worked or not.
    CerrarProgreso();
    return hecho;
}

void VentanaGenerada::ImprimirFilas(const QString& clave, bool suministros,
                                    const std::function<void(ValoresEncabezado& valores, int totales)>& encabezado) {
    Grilla& g = *Lista();
    // Three rows are the least that print: the first row, one data row and the totals row.
    if (!Generado() || g.Rows() < 3) return;
    ReporteGrilla r;
    // Example: clave "UsoRepRaa" with suministros gives layout "UsoRepRaaSum" and template
    // "\Reportes\UsoRepRaaSum.kvx".
    r.clave = suministros ? clave + QStringLiteral("Sum") : clave;
    r.plantilla = QStringLiteral("\\Reportes\\") + r.clave + QStringLiteral(".kvx");
    r.filaInicial = 13;
    r.proteger = !suministros;
    // totales is the last row's index: a first row, two data rows and the totals make 4 rows, so
    // totales is 3.
    encabezado(r.valores, g.Rows() - 1);
    // The copy drops the totals row so only data rows print; the grid on screen keeps it.
    const std::unique_ptr<Grilla> datos = CopiaSinTotales(g);
    ExportarReporteGrilla(*datos, r);
}

} // namespace pluva
