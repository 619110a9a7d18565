/*
 * Lists what the kits hold of each supply at one date and prints exactly the last listing. The
 * constructor puts two date pickers in the search row and hooks the search bar's callbacks. Elegir
 * sets both dates to the kits' last movement date. Consultar builds one filter from the date, the
 * search criterion, the kit kept from the last "Botiquín" search and the group kept by
 * PuedeBuscar. It stores two statements from that one filter, one for the grid and one for the
 * printout, and records the headings that PrepararImpresion sends. Vaciar resets all of this
 * state.
 */
#include "dispensing/FrmDisRe1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "dispensing/botiquines_saldos.h"
#include "domain/combos_dominio.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "ui/busqueda.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/fila_busqueda.h"

namespace pluva {

namespace {

const QString kFecha = QStringLiteral("Fecha de Saldos");
const QString kBotiquin = QStringLiteral("Botiquín");
const QString kClasificacion = QStringLiteral("Clasificaciones (Sum)");

} // namespace

// The base gets the grid name "VfxRep" and a title picture only under the key "DisRepSdo"; under
// any other key the picture name is empty.
FrmDisRe1::FrmDisRe1(const QString& clave, QWidget* padre)
    : VentanaConsulta(clave, "FrmDisRe1", padre,
                      {"VfxRep", true, clave == QStringLiteral("DisRepSdo") ? QStringLiteral("DisRepSdo.jpg") : QString(), false}) {
    const bool saldos = clave == QStringLiteral("DisRepSdo");
    if (saldos) setWindowTitle(QStringLiteral("Distribución > Reportes > Saldos Distribución Interna (SV)"));
    DtpIni = new SelectorFecha(this);
    DtpIni->setObjectName(QStringLiteral("DtpIni"));
    DtpFin = new SelectorFecha(this);
    DtpFin->setObjectName(QStringLiteral("DtpFin"));
    // The search row: "Buscar:", the column, its boxes or the dates, "?" and ChkBus.
    FilaBuscar()->insertWidget(0, Etiqueta(this, "Buscar:"));
    // The pickers sit in the search row but stay hidden until ColumnaElegida shows them for the
    // "Fecha de Saldos" column.
    AgregarABusqueda(DtpIni, 1);
    AgregarABusqueda(DtpFin, 1);
    OrdenarBotones({CmdImprimir, CmdNuevo, CmdCancelar});

    // Which columns take three boxes and which search by group is decided by the balances module;
    // choosing a column refills the search combo through ColumnaElegida.
    Barra()->tresCajas = [](const QString& c) { return SaldosBotiquinesTresCajas(c); };
    Barra()->usaGrupos = [](const QString& c) { return SaldosBotiquinesUsaGrupo(c); };
    Barra()->alElegirColumna = [this](int) { ColumnaElegida(); };
    // The empty item of the kits searches too (every kit).
    connect(CboBus, &QComboBox::activated, this, [this](int) {
        // `activated` fires only on a user's choice. Picking the empty kit item, the id-0 entry
        // that ColumnaElegida appends, lists at once, and Consultar then clears the kit filter
        // back to every kit.
        if (CboCol->currentText() == kBotiquin && CboBus->currentText().isEmpty()) Buscar();
    });
    // Enter in a date lists at it; Backspace goes back (to the column from the first).
    ConectarTeclasPeriodo(DtpIni, DtpFin, CboCol, [this] { Fecha_Enter(); });

    AgregarCampos({}, {DtpIni, DtpFin});
    // The pickers start hidden like the other search boxes; only the date column reveals them.
    for (QWidget* w : std::initializer_list<QWidget*>{DtpIni, DtpFin}) w->hide();
    // Its columns titled from the opening: the window opens at the size "&Nuevo" needs.
    if (saldos) ConfigurarGrilla();
    Iniciar();
    CmdNuevo->setFocus();
}

// While the list is active the end date stays disabled: the balance is taken at a single date, the
// start picker's.
void FrmDisRe1::EstadoFijado(EstadoLista estado) {
    VentanaConsulta::EstadoFijado(estado);
    if (estado == EstadoLista::Activa) DtpFin->setEnabled(false);
}

// Only the "DisRepSdo" window seeds its dates. Both pickers take the last kit movement date read
// from the database, so the first listing is at that date; any other key returns false and leaves
// the dates as they were.
bool FrmDisRe1::Elegir(Conexion& db) {
    if (Clave() != QStringLiteral("DisRepSdo")) return false;
    const QDate ultima = TextoAFecha(ObtenerUltimaFechaMovimientoBotiquin(db));
    DtpIni->FijarFecha(ultima);
    DtpFin->FijarFecha(ultima);
    return true;
}

QStringList FrmDisRe1::ColumnasBusqueda() const { return ColumnasSaldosBotiquines(); }

// The filters, both statements and the recorded headings are cleared together, so a print after
// "&Nuevo" cannot carry a kit or classification heading from an earlier listing.
void FrmDisRe1::Vaciar() {
    VentanaConsulta::Vaciar();
    idBotiquinFiltro_ = 0;
    nombreBotiquinFiltro_.clear();
    grupo_ = 0;
    nombreGrupo_.clear();
    consulta_ = {};
    consultaImpresion_ = {};
    botiquinListado_.clear();
    clasificacionListado_.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{DtpIni, DtpFin}) w->hide();
}

// The pickers show only for the date column, and the end picker is kept disabled there too. For
// the kit and classification columns the combo is reloaded from the database; if that read fails
// the combo keeps its old items.
void FrmDisRe1::ColumnaElegida() {
    const QString columna = CboCol->currentText();
    const bool fecha = columna == kFecha;
    DtpIni->setVisible(fecha);
    DtpFin->setVisible(fecha);
    DtpFin->setEnabled(false);
    if (fecha) TxtBus->hide();
    if (columna != kBotiquin && columna != kClasificacion) return;
    std::vector<OpcionCombo> opciones;
    if (!Datos().Ejecutar([&](Conexion& db) {
            opciones = columna == kBotiquin ? OpcionesBotiquines(db) : OpcionesClasificaciones(db, 1);
        }))
        return;
    // The empty kit entry with id 0 stands for every kit; Consultar treats an empty text as no kit
    // chosen.
    if (columna == kBotiquin) opciones.push_back({0, QString()});
    // Signals are blocked while the combo is refilled, and index -1 then leaves nothing chosen, so
    // loading never triggers the activated search.
    const QSignalBlocker bloqueo(CboBus);
    CargarCombo(CboBus, opciones);
    CboBus->setCurrentIndex(-1);
}

void FrmDisRe1::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Nombre"),
                                         QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."), QStringLiteral("Saldo")});
    ConfigurarAnchosGrilla(*VfxLis, {0, 900, 6150, 3500, 3000, 1200});
}

// `b` is null for a plain listing; the bar's current criterion is then used but `f.busqueda` stays
// false. The kit filter changes only on a search under "Botiquín", so listing kit X and then
// searching by code stays within kit X. `grupo_` is passed on every listing until Vaciar clears
// it.
ListadoConsulta FrmDisRe1::Consultar(Conexion&, const BusquedaLista* b) {
    const bool busqueda = b != nullptr;
    FiltroSaldosBotiquines f;
    f.fecha = DtpIni->Fecha();
    f.busqueda = busqueda;
    const BusquedaLista c = b ? *b : Barra()->Criterio();
    TomarBusqueda(f, c);
    if (busqueda && c.columna == kBotiquin) {
        // Only a listing under "Botiquín" changes the kit; it stays for the other columns.
        const bool elegido = CboBus->currentIndex() >= 0 && !CboBus->currentText().isEmpty();
        idBotiquinFiltro_ = elegido ? DatoSeleccionado(CboBus) : 0;
        nombreBotiquinFiltro_ = elegido ? CboBus->currentText() : QString();
    }
    f.bqsId = idBotiquinFiltro_;
    f.grupo = grupo_;
    consulta_ = ConsultaSaldosBotiquines(f);
    // Both statements come from the same filter, so the printout shows the same rows as the grid.
    consultaImpresion_ = ConsultaSaldosBotiquines(f, true);
    botiquinListado_ = nombreBotiquinFiltro_;
    // The classification heading is printed only when this listing was a search under the
    // classification column.
    clasificacionListado_ = busqueda && c.columna == kClasificacion ? nombreGrupo_ : QString();
    ListadoConsulta l;
    l.sentencia = consulta_;
    // Six matches the six grid columns set up in ConfigurarGrilla.
    l.columnas = 6;
    l.mensajeVacio = QStringLiteral("No hay saldos registrados.");
    l.mensajeSinResultado = QStringLiteral("No hay saldos con esa búsqueda.");
    l.confirmar = true;
    l.conNulos = false;
    return l;
}

// Under the classification column an item whose data is 0 refuses the search. A real item records
// its id and name for Consultar. With nothing chosen (index -1) the previous group is kept.
bool FrmDisRe1::PuedeBuscar() {
    if (CboCol->currentText() == kClasificacion) {
        const int i = CboBus->currentIndex();
        if (i >= 0 && CboBus->itemData(i).toInt() == 0) return false;  // the separator: nothing at all
        if (i >= 0) {
            grupo_ = CboBus->itemData(i).toInt();
            nombreGrupo_ = CboBus->itemText(i);
        }
    }
    return true;
}

// Enter in a date lists only while the list is active and ValidarPeriodo accepts the period; a
// true from the validator means refused.
void FrmDisRe1::Fecha_Enter() {
    if (Estado() != EstadoLista::Activa || ValidarPeriodo(DtpIni, DtpFin)) return;
    Buscar();
}

// The printout reuses the statement and headings recorded by the last Consultar, not the current
// search boxes, so what prints is what was last listed.
bool FrmDisRe1::PrepararImpresion(PeticionReporte& peticion) {
    // The headings of the filters the printed rows were listed under.
    peticion.Valor(0) = clasificacionListado_;
    peticion.Valor(1) = botiquinListado_;
    peticion.Valor(2) = DtpIni->Valor();
    peticion.sql = consultaImpresion_.sql;
    peticion.parametros = consultaImpresion_.parametros;
    peticion.plantilla = QStringLiteral("\\Reportes\\DisRepSdo.kvx");
    // Row 9 is where the rows start in the template given just below.
    peticion.filaInicial = 9;
    peticion.clave = QStringLiteral("DisRepSdo");
    return true;
}

} // namespace pluva
