/*
 * Shows one saved IMM, REPES, CPT, IMM-F or CPT-F at a time, in a listing window with a header
 * grid (VfxCab) above the report grid (VfxRep). A loader (CargarImm … CargarCpf) stores the report
 * id, number, source and programme, writes the header and raises pendiente_. Mostrar then runs
 * "&Nuevo", whose Elegir hook consumes that flag instead of asking. Without a pending load,
 * "&Nuevo" asks for a saved report through a list window, preceded for the per-source reports by
 * the "Fuentes" menu. Consultar, ConfigurarGrilla and Listado build, lay out and finish the rows
 * for vista_. Printing picks a template and header values per view, and the "Valorizado" box
 * reveals the IMM-F and CPT-F cost columns with a totals row.
 */
#include "upper_reports/FrmBexRep.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/mensajes.h"
#include "core/ventanas.h"
#include "domain/bandas.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "ui/busqueda.h"
#include "ui/controles.h"
#include "ui/fila_busqueda.h"
#include "ui/modales.h"
#include "ui/peticiones.h"
#include "ui/tamano.h"
#include "ui/trabajo.h"
#include "ui/vista.h"

namespace pluva {

namespace {

// These keys choose the view and also name the print templates and print keys.
const QString kImm = QStringLiteral("BexRepImm");
const QString kRps = QStringLiteral("BexRepRps");
const QString kCpt = QStringLiteral("BexRepCpt");
const QString kImf = QStringLiteral("BexRepImf");
const QString kCpf = QStringLiteral("BexRepCpf");

// There are 28 titles, one width each. The viewer puts each source's AP(+) and AN(-) side by side,
// so SFM-T is column 25 and the hidden SelSal is 27, the two columns Listado colours by.
const QStringList kTitulosImm = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "SIM-S",   "SIM-P",   "SIM-V",
                                 "SIM-T",  "RM-S",       "RM-P",           "RM-V",       "RM-T",    "CM-S",    "CM-P",
                                 "CM-V",   "CM-T",       "AP(+)-S",        "AN(-)-S",    "AP(+)-P", "AN(-)-P", "AP(+)-V",
                                 "AN(-)-V", "SFM-S",     "SFM-P",          "SFM-V",      "SFM-T",   "SelId",   "SelSal"};
const std::vector<int> kAnchosImm = {900, 1800, 1700, 1700, 800, 800, 800, 800, 800, 800, 800, 800, 800, 800,
                                     800, 800,  800,  800,  800, 800, 800, 800, 800, 800, 800, 800, 0,   0};

const QStringList kTitulosRps = {"Nº",        "Código",      "Servicio",       "Col",  "Nro de P.",
                                 "C./Unitario", "C./Total", "C./Suministros", "PreId"};
// Zero widths hide Col, C./Suministros and PreId.
const std::vector<int> kAnchosRps = {750, 900, 10100, 0, 1000, 1000, 1000, 0, 0};

// There are 31 titles and 31 widths; column 21 is MED, the column that Listado bands by level.
const QStringList kTitulosCpt = {"Código",   "Suministro", "Forma F./Pres.", " Con./Unid.", "SFP  S",     "  SFP  P",
                                 "  SFP  V", "    SFP  T", "    CS-1",       "   CS-2",     "   CS-3",    "  CPM-S",
                                 "   CP-1",  "   CP-2",    "   CP-3",        "  CPM-P",     "   CV-1",    "   CV-2",
                                 "   CV-3",  "  CPM-V",    "  CPM-T",        "  MED",       "  CM  S",    "  CM  P",
                                 "  CM  V",  "     CM  T", "   CS  S",       "   CS  P",    "   CS  V",   "     CS  T",
                                 "SelId"};
const std::vector<int> kAnchosCpt = {900, 1700, 1700, 1300, 800, 800, 800, 800, 800, 800, 800,  800, 800, 800, 800, 800,
                                     800, 800,  800,  800,  800, 800, 800, 800, 800, 1000, 800, 800, 1000, 1000, 0};

const QStringList kTitulosImf = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "C./Unitario", "SIM",
                                 "Costo",  "RM",         "Costo",          "CM",         "Costo",       "AP(+)",
                                 "Costo",  "AN(-)",      "Costo",          "SFM",        "Costo",       "SelId"};
// The plain layout hides C./Unitario and every Costo column with width 0. The Valor layout gives
// them widths, so swapping layouts is how "Valorizado" shows costs.
const std::vector<int> kAnchosImf = {900, 5050, 2000, 2000, 0, 800, 0, 800, 0, 800, 0, 800, 0, 800, 0, 800, 0, 0};
const std::vector<int> kAnchosImfValor = {900,  5050, 2000, 2000, 1000, 800,  1300, 800,  1300,
                                          800,  1300, 800,  1300, 800,  1300, 800,  1300, 0};

const QStringList kTitulosCpf = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "C./Unitario", "SFP",  "Costo",
                                 "CM-1",   "Costo",      "CM-2",           "Costo",      "CM-3",        "Costo", "CPM",
                                 "Costo",  "MED",        "CM",             "Costo",      "CS",          "Costo", "SelId"};
// Here MED is column 15. The same width-0 pattern hides C./Unitario and the Costo columns until
// "Valorizado" is checked.
const std::vector<int> kAnchosCpf = {900, 3450, 2000, 2000, 0, 800, 0, 800, 0, 800, 0, 800, 0, 800, 0, 800, 800, 0, 800, 0, 0};
const std::vector<int> kAnchosCpfValor = {900,  3450, 2000, 2000, 1000, 800, 1300, 800,  1300, 800, 1300,
                                          800,  1300, 800,  1300, 800,  800, 1300, 800,  1300, 0};

// Any unknown key falls back to the menu's title.
QString Titulo(const QString& clave) {
    if (clave == kImm) return QStringLiteral("BEXO > Reportes > Informe Mensual de Movimiento (IMM)");
    if (clave == kRps) return QStringLiteral("BEXO > Reportes > Reporte de Servicios Establecidos (REPES)");
    if (clave == kCpt) return QStringLiteral("BEXO > Reportes > Consolidado de Pedido Trimestral (CPT)");
    if (clave == kImf) return QStringLiteral("BEXO > Reportes > IMM por F. / Reposición (IMM-F)");
    if (clave == kCpf) return QStringLiteral("BEXO > Reportes > CPT por F. / Reposición (CPT-F)");
    return QStringLiteral("BEXO > Reportes");
}

} // namespace

FrmBexRep::FrmBexRep(const QString& clave, QWidget* padre)
    : VentanaConsulta(clave, "FrmBexRep", padre, {"VfxRep", true, clave + QStringLiteral(".jpg"), false}) {
    setWindowTitle(Titulo(clave));
    VfxRep = Lista();
    VfxCab = CrearGrilla(this, "VfxCab");
    Cabecera()->addWidget(VfxCab);
    ChkOpt = new QCheckBox(QStringLiteral("Opciones"), this);
    ChkOpt->setObjectName(QStringLiteral("ChkOpt"));
    ChkOpt->setVisible(false);
    FilaBuscar()->addWidget(ChkOpt);
    CmdNuevo->setToolTip(QStringLiteral("Habilitar ventana para imprimir datos."));
    CmdImprimir->setToolTip(QStringLiteral("Imprimir datos en un archivo Excel."));
    CmdCancelar->setToolTip(QStringLiteral("Cancelar ventana."));

    ConfigurarGrillaDosColumnas(*VfxCab, 3000, 11750);
    // The header grid is fixed at eight default rows tall plus 4 pixels.
    VfxCab->setFixedHeight(VfxCab->verticalHeader()->defaultSectionSize() * 8 + 4);
    // The designed width follows the CPT widths, whatever report is shown later.
    FijarAnchoDisenado(VfxRep, kAnchosCpt);

    BarraBusqueda* barra = Barra();
    barra->tresCajas = ColumnaTresCajas;
    // Only classification columns switch the search to the group combo.
    barra->usaGrupos = [](const QString& col) { return ColumnaClasificacion(col) != 0; };
    barra->alElegirColumna = [this](int) {
        const int tipo = ColumnaClasificacion(CboCol->currentText());
        if (tipo == 0) return;
        // The combo is refilled with that classification's options under a signal blocker and left
        // with no current item, so it is the user's own pick in CboBus that runs a search.
        Datos().Ejecutar([&](Conexion& db) {
            QSignalBlocker bloqueo(CboBus);
            CboBus->clear();
            CargarCombo(CboBus, OpcionesClasificaciones(db, tipo));
            CboBus->setCurrentIndex(-1);
        });
    };
    // Picking a group searches at once, through CboBus_Elegido.
    connect(CboBus, qOverload<int>(&QComboBox::activated), this, [this](int) { CboBus_Elegido(); });
    connect(ChkOpt, &QCheckBox::clicked, this, [this] { ChkOpt_Click(); });
    ConectarGrillaVentana(this, *VfxCab, false);
    // The report grid: its menu tells the rows, the colours and the columns a double click
    // opens (no export: printing is "&Imprimir"); its tooltip names the line or the column.
    // They replace the kit's plain grid menu and cell tooltip.
    disconnect(VfxRep, &Grilla::MenuSolicitado, this, nullptr);
    disconnect(VfxRep, &QTableWidget::cellEntered, this, nullptr);
    // The menu's legend and double-click text come from the current view; both are empty while no
    // report is listed.
    connect(VfxRep, &Grilla::MenuSolicitado, this, [this](const QPoint& p) {
        const std::optional<VistaReporte> v = VistaDetalle();
        MostrarMenuGrilla(*VfxRep, p, QString(), v ? LeyendaVista(*v) : QString(), v ? DobleClicVista(*v) : QString());
    });
    VfxRep->setMouseTracking(true);
    connect(VfxRep, &QTableWidget::cellEntered, this, [this](int fila, int columna) { MostrarAyuda(fila, columna); });
    // Enter goes to "&Imprimir" (the kit's); F2 back to the first search box shown.
    connect(VfxRep, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Only F2 on a selected row is handled. The first visible, enabled search box takes the
        // focus, and the key is consumed so the grid does not act on it as well.
        if (!FilaSeleccionada(*VfxRep) || tecla != Qt::Key_F2) return;
        for (QWidget* w : std::initializer_list<QWidget*>{TxtBus, TxtBu1, CboBus})
            if (w->isVisible() && w->isEnabled()) {
                VfxRep->ConsumirTecla();
                w->setFocus();
                break;
            }
    });
    AgregarCampos({}, {ChkOpt});
    AgregarGrilla(VfxCab);
    // No columns until a report is chosen.
    LimpiarGrilla(*VfxRep, false);
    Iniciar();
}

// ---------------------------------------------------------------- loaders

void FrmBexRep::CargarImm(int id, int nro, const QString& mes) {
    // The list carries the id, the number and the month text, which CargarReporteGuardado reads by
    // position.
    CargarReporteGuardado(ReporteGuardado::Imm, {QString::number(id), QString::number(nro), mes});
    Mostrar();
}

void FrmBexRep::CargarRps(int id, int nro, const QString& mes) {
    CargarReporteGuardado(ReporteGuardado::Rps, {QString::number(id), QString::number(nro), mes});
    Mostrar();
}

void FrmBexRep::CargarCpt(int id, int nro, const QString& trimestre, const QString& nivelMaximo,
                          const QString& nivelMinimo) {
    CargarReporteGuardado(ReporteGuardado::Cpt,
                          {QString::number(id), QString::number(nro), trimestre, nivelMaximo, nivelMinimo});
    Mostrar();
}

void FrmBexRep::CargarImf(int id, int nro, const QString& mes, const QString& fuente, int finId, int prgId) {
    // The IMM-F row keeps index 4 empty, so the source id sits at 5 and the programme at 6. The
    // CPT-F row has its levels at 4 and 5, index 6 empty, and the ids at 7 and 8, matching the
    // reads in CargarReporteFuente.
    CargarReporteFuente(ReporteFuente::Imf, {QString::number(id), QString::number(nro), mes, fuente, QString(),
                                             QString::number(finId), QString::number(prgId)});
    Mostrar();
}

void FrmBexRep::CargarCpf(int id, int nro, const QString& trimestre, const QString& fuente, const QString& nivelMaximo,
                          const QString& nivelMinimo, int finId, int prgId) {
    CargarReporteFuente(ReporteFuente::Cpf, {QString::number(id), QString::number(nro), trimestre, fuente, nivelMaximo,
                                             nivelMinimo, QString(), QString::number(finId), QString::number(prgId)});
    Mostrar();
}

void FrmBexRep::CargarReporteFuente(ReporteFuente tipo, const QStringList& fila) {
    const bool imf = tipo == ReporteFuente::Imf;
    // Every loader puts the report id at position 0 and its number at 1.
    idReporte_ = fila.value(0).toInt();
    numero_ = fila.value(1).toInt();
    fuente_ = fila.value(imf ? 5 : 7).toInt();
    programa_ = fila.value(imf ? 6 : 8).toInt();
    // The derived key chosen in "Fuentes" selects the statement; a loader called without one
    // takes the key of the source it hands.
    if (FuenteDeClave(claveVista_) == FuenteVista::Ninguna || !claveVista_.startsWith(Clave().left(8)))
        claveVista_ = ClaveFuente(Clave(), fuente_ == 0 ? 4 : fuente_);
    fuenteVista_ = FuenteDeClave(claveVista_);
    if (imf) {
        vista_ = Vista::Imf;
        // The IMM-F header shows the month and the source text.
        MostrarCabecera(CabeceraImf(fila.value(2), fila.value(3)));
    } else {
        vista_ = Vista::Cpf;
        MostrarCabecera(CabeceraCpf(numero_, fila.value(2), fila.value(3), fila.value(4), fila.value(5), GestionActual));
    }
    // pendiente_ is raised last, so the next Elegir takes this report instead of asking.
    pendiente_ = true;
}

void FrmBexRep::CargarReporteGuardado(ReporteGuardado tipo, const QStringList& fila) {
    idReporte_ = fila.value(0).toInt();
    numero_ = fila.value(1).toInt();
    // A saved IMM, REPES or CPT has no source or programme, so its drill-down is not narrowed by
    // values left from an earlier per-source view.
    fuente_ = programa_ = 0;
    const QString texto = fila.value(2);
    switch (tipo) {
    case ReporteGuardado::Imm:
        vista_ = Vista::Imm;
        MostrarCabecera(CabeceraImm(texto));
        break;
    case ReporteGuardado::Rps:
        vista_ = Vista::Rps;
        MostrarCabecera(CabeceraRps(texto));
        break;
    case ReporteGuardado::Cpt:
        vista_ = Vista::Cpt;
        MostrarCabecera(CabeceraCpt(numero_, texto, fila.value(3), fila.value(4), GestionActual));
        break;
    }
    pendiente_ = true;
}

void FrmBexRep::MostrarCabecera(const LineasCabecera& lineas) { MostrarFilasCabecera(*VfxCab, lineas); }

void FrmBexRep::Mostrar() {
    // Reloading while a report is shown empties the window first. pendiente_ is raised again after
    // the emptying, so the Elegir that "&Nuevo" reaches still takes the loaded report.
    if (Estado() == EstadoLista::Activa) {
        // Another report in the same viewer: the window empties first, as "&Cancelar" does.
        Vaciar();
        FijarEstado(EstadoLista::Inactiva);
        pendiente_ = true;
    }
    CmdNuevo_Click();
    // pendiente_ is cleared after "&Nuevo", so a flag that Elegir did not consume cannot skip the
    // list on a later "&Nuevo".
    pendiente_ = false;
}

// ---------------------------------------------------------------- hooks

bool FrmBexRep::Elegir(Conexion& db) {
    // A loader already set the report, so no list is shown.
    if (pendiente_) {
        pendiente_ = false;
        return true;
    }
    if (Clave() == kImf || Clave() == kCpf) {
        // The source picked in the menu (1–3, or 4 for TODAS) becomes the derived key. An empty
        // key ends the choice with nothing listed.
        const QString derivada = ClaveFuente(Clave(), ElegirFuente(db));
        if (derivada.isEmpty()) return false;
        claveVista_ = derivada;
        MostrarVentanaPeticion(Clave() == kImf ? QStringLiteral("OtrLisImf") : QStringLiteral("OtrLisCpf"), this,
                               PeticionListaFuente{derivada});
        // A choice made in the list window shows up as pendiente_ raised, which the loaders do.
        // Reading and then clearing the flag tells whether something was chosen.
        const bool elegido = pendiente_;
        pendiente_ = false;
        if (!elegido) {
            // Closed without a choice: "&Nuevo" offers the sources again.
            claveVista_.clear();
        }
        return elegido;
    }
    QString lista;
    if (Clave() == kImm) lista = QStringLiteral("OtrLisImm");
    else if (Clave() == kRps) lista = QStringLiteral("OtrLisRps");
    else if (Clave() == kCpt) lista = QStringLiteral("OtrLisCpt");
    // Any other key has no list and shows nothing.
    if (lista.isEmpty()) return false;
    MostrarVentanaModal(lista, this);
    const bool elegido = pendiente_;
    pendiente_ = false;
    return elegido;
}

QStringList FrmBexRep::ColumnasBusqueda() const {
    if (vista_ == Vista::Imf || vista_ == Vista::Cpf) return ColumnasBusquedaFuente();
    return vista_ == Vista::Rps ? ColumnasBusquedaRps() : ColumnasBusquedaImm();
}

int FrmBexRep::ElegirFuente(Conexion& db) {
    // "Fuentes": the names of sources 1 … 3 and "TODAS", above "&Nuevo"; the item chosen
    // comes back as its number.
    const std::vector<OpcionCombo> fuentes = OpcionesFuentes(db);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("MnuFue"));
    menu.setTitle(QStringLiteral("Fuentes"));
    // elegida stays 0 when the menu closes without a pick.
    int elegida = 0;
    const auto item = [&](int k, const QString& texto) {
        QAction* a = menu.addAction(texto);
        a->setObjectName(QStringLiteral("MnuFueFu%1").arg(k));
        connect(a, &QAction::triggered, &menu, [&elegida, k] { elegida = k; });
    };
    int k = 1;
    for (const OpcionCombo& f : fuentes) {
        // At most three sources are offered, numbered 1–3 in the order OpcionesFuentes returns
        // them; TODAS is always item 4.
        if (k > 3) break;
        item(k++, f.texto);
    }
    item(4, QStringLiteral("TODAS"));
    const QPoint arriba = CmdNuevo->mapToGlobal(QPoint(0, 0));
    // The menu opens above the top-left corner of "&Nuevo".
    EjecutarMenu(menu, QPoint(arriba.x(), arriba.y() - 4 * 22 - 3));
    return elegida;
}

void FrmBexRep::ConfigurarGrilla() {
    switch (vista_) {
    case Vista::Imm:
        ConfigurarEncabezadoGrilla(*VfxRep, kTitulosImm);
        ConfigurarAnchosGrilla(*VfxRep, kAnchosImm);
        break;
    case Vista::Rps:
        ConfigurarEncabezadoGrilla(*VfxRep, kTitulosRps);
        ConfigurarAnchosGrilla(*VfxRep, kAnchosRps);
        break;
    case Vista::Cpt:
        ConfigurarEncabezadoGrilla(*VfxRep, kTitulosCpt);
        ConfigurarAnchosGrilla(*VfxRep, kAnchosCpt);
        break;
    case Vista::Imf:
        ConfigurarEncabezadoGrilla(*VfxRep, kTitulosImf);
        // Per-source views start with the plain widths; ChkOpt_Click swaps them later.
        FijarAnchos(false);
        break;
    case Vista::Cpf:
        ConfigurarEncabezadoGrilla(*VfxRep, kTitulosCpf);
        FijarAnchos(false);
        break;
    case Vista::Ninguna: break;
    }
}

void FrmBexRep::FijarAnchos(bool valorizado) {
    // Only IMM-F and CPT-F have two layouts; the other views keep theirs.
    if (vista_ == Vista::Imf) ConfigurarAnchosGrilla(*VfxRep, valorizado ? kAnchosImfValor : kAnchosImf);
    if (vista_ == Vista::Cpf) ConfigurarAnchosGrilla(*VfxRep, valorizado ? kAnchosCpfValor : kAnchosCpf);
}

BusquedaVisor FrmBexRep::BusquedaActual(const BusquedaLista& b) const {
    BusquedaVisor v;
    TomarBusqueda(v, b);
    // The chosen classification group joins the search; 0 means no group has been picked yet.
    v.grupo = grupo_;
    return v;
}

ListadoConsulta FrmBexRep::Consultar(Conexion& db, const BusquedaLista* busqueda) {
    (void)db;
    ListadoConsulta l;
    l.confirmar = true;
    l.conNulos = false;
    // impresion_ is reset on every query, so only the IMM, which builds a separate print statement
    // with the third argument true, prints from it. The other views print from the last listing.
    impresion_ = {};
    const BusquedaVisor b = busqueda ? BusquedaActual(*busqueda) : BusquedaVisor();
    const BusquedaVisor* pb = busqueda ? &b : nullptr;
    switch (vista_) {
    case Vista::Imm:
        l.sentencia = ConsultaVistaImm(idReporte_, pb);
        impresion_ = ConsultaVistaImm(idReporte_, pb, true);
        l.columnas = kColumnasVistaImm;
        l.mensajeVacio = QStringLiteral("El (IMM) no se guardó correctamente.");
        l.mensajeSinResultado = QStringLiteral("No hay suministros con esa búsqueda.");
        break;
    case Vista::Rps:
        l.sentencia = ConsultaVistaRps(idReporte_, pb);
        l.columnas = kColumnasVistaRps;
        l.mensajeVacio = QStringLiteral("Este (REPES) se guardó sin servicios establecidos.");
        l.mensajeSinResultado = QStringLiteral("No hay servicios con esa búsqueda.");
        break;
    case Vista::Cpt:
        l.sentencia = ConsultaVistaCpt(idReporte_, pb);
        l.columnas = kColumnasVistaCpt;
        l.mensajeVacio = QStringLiteral("El (CPT) no se guardó correctamente.");
        l.mensajeSinResultado = QStringLiteral("No hay suministros con esa búsqueda.");
        break;
    case Vista::Imf:
        l.sentencia = ConsultaVistaImf(fuenteVista_, idReporte_, pb);
        l.columnas = kColumnasVistaImf;
        // For IMM-F, the empty-list message depends on whether the view is a programme's.
        l.mensajeVacio = fuenteVista_ == FuenteVista::Programa
                             ? QStringLiteral("El (IMM-F) no se guardó correctamente.")
                             : QStringLiteral("El (IMM-F) se guardó sin el registro de suministros.");
        l.mensajeSinResultado = QStringLiteral("No hay suministros con esa búsqueda.");
        break;
    case Vista::Cpf:
        l.sentencia = ConsultaVistaCpf(fuenteVista_, idReporte_, pb);
        l.columnas = kColumnasVistaCpf;
        l.mensajeVacio = QStringLiteral("El (CPT-F) se guardó sin el registro de suministros.");
        l.mensajeSinResultado = QStringLiteral("No hay suministros con esa búsqueda.");
        break;
    case Vista::Ninguna: break;
    }
    return l;
}

void FrmBexRep::Listado(Conexion& db, bool busqueda) {
    (void)db;
    (void)busqueda;
    // Every listing shows the quantities alone.
    QuitarValorizado();
    switch (vista_) {
    // IMM rows are coloured from SFM-T (column 25) and the hidden SelSal (column 27).
    case Vista::Imm: ColorearFilasSaldo(*VfxRep, 25, 27); break;
    case Vista::Cpt:
    case Vista::Cpf: {
        // Months of stock banded as the alerts and the supervision band them, against the
        // facility's levels of today.
        const int columna = vista_ == Vista::Cpt ? 21 : 15;
        const double maximo = MesesUmbral(MesesMaximo, kMesesMaximoDefecto);
        const double minimo = MesesUmbral(MesesMinimo, kMesesMinimoDefecto);
        // Row 0 is the heading. Each data row whose MED cell falls outside the adequate band takes
        // its band's colour; rows in the adequate band keep theirs.
        for (int f = 1; f < VfxRep->Rows(); ++f) {
            const BandaExistencia banda = ClasificarExistencia(VfxRep->TextMatrix(f, columna), maximo, minimo);
            if (banda != BandaExistencia::Adecuado) ColorearFila(*VfxRep, f, ColorExistencia(banda), true);
        }
        break;
    }
    case Vista::Imf: break;
    case Vista::Rps:
        NumerarFilas(*VfxRep, 0);
        CompletarCostosRps(*VfxRep);
        // Header rows 1 and 2 take the service count and the sum of "Nro de P." only when the
        // header has those rows. Both are read before AgregarTotalesRps appends the totals row, so
        // that row is neither counted nor summed.
        if (VfxCab->Rows() > 2) {
            VfxCab->SetTextMatrix(1, 1, QString::number(VfxRep->Rows() - 1));
            VfxCab->SetTextMatrix(2, 1, SumarColumna(*VfxRep, 4));
        }
        AgregarTotalesRps(*VfxRep);
        break;
    case Vista::Ninguna: break;
    }
}

bool FrmBexRep::PuedeBuscar() { return vista_ != Vista::Ninguna; }

void FrmBexRep::ColumnasPreparadas() {
    // The "Opciones" box is relabelled "Valorizado" and shown only for the per-source views.
    if (vista_ == Vista::Imf || vista_ == Vista::Cpf) {
        ChkOpt->setText(QStringLiteral("Valorizado"));
        ChkOpt->setVisible(true);
    }
}

// ---------------------------------------------------------------- "Valorizado"

void FrmBexRep::QuitarValorizado() {
    // Every rebuild of the grid shows the quantities alone: the box goes clear without
    // touching the rows (the grid is laid out again anyway).
    QSignalBlocker bloqueo(ChkOpt);
    ChkOpt->setChecked(false);
}

void FrmBexRep::ChkOpt_Click() {
    // Clicks are ignored unless an IMM-F or CPT-F is listed.
    if (Estado() != EstadoLista::Activa || (vista_ != Vista::Imf && vista_ != Vista::Cpf)) return;
    const bool valorizado = ChkOpt->isChecked();
    FijarAnchos(valorizado);
    if (valorizado) {
        // Checking widens the cost columns and appends a totals row. Clearing removes the last
        // row, which is that totals row.
        AgregarTotalesValores(*VfxRep, vista_ == Vista::Imf ? ColumnasValorImf() : ColumnasValorCpf());
    } else if (VfxRep->Rows() > 1) {
        VfxRep->RemoveItem(VfxRep->Rows() - 1);
    }
}

// ---------------------------------------------------------------- grid: tooltip, drill-down

std::optional<VistaReporte> FrmBexRep::VistaDetalle() const {
    // There is no tooltip, menu legend or drill-down while no report is listed.
    if (Estado() != EstadoLista::Activa) return std::nullopt;
    switch (vista_) {
    case Vista::Imm: return VistaReporte::Imm;
    case Vista::Rps: return VistaReporte::Rps;
    case Vista::Cpt: return VistaReporte::Cpt;
    case Vista::Imf: return VistaReporte::Imf;
    case Vista::Cpf: return VistaReporte::Cpf;
    case Vista::Ninguna: break;
    }
    return std::nullopt;
}

QStringList FrmBexRep::FilaGrilla(int fila) const {
    QStringList celdas;
    for (int c = 0; c < VfxRep->Cols(); ++c) celdas << VfxRep->TextMatrix(fila, c);
    return celdas;
}

void FrmBexRep::MostrarAyuda(int fila, int columna) {
    const std::optional<VistaReporte> v = VistaDetalle();
    if (!v) return;
    // The heading row passes no cells, so its help describes the column. The tooltip changes only
    // when there is help, so otherwise the previous one stays.
    const bool datos = fila >= 1 && fila < VfxRep->Rows();
    const std::optional<QString> ayuda =
        AyudaVista(*v, datos ? FilaGrilla(fila) : QStringList(), columna, {NombreFuente1, NombreFuente2, NombreFuente3});
    if (ayuda) VfxRep->setToolTip(*ayuda);
}

void FrmBexRep::AbrirDetalle(int fila, int columna) {
    const std::optional<VistaReporte> v = VistaDetalle();
    if (!v) return;
    // The source and programme narrow the per-source views. They are 0 for a saved IMM, REPES or
    // CPT.
    const std::optional<DetalleReporte> d = DetalleVista(*v, FilaGrilla(fila), columna, numero_, numero_, fuente_, programa_);
    if (!d) return;
    PeticionDetalle p;
    p.lista = d->lista;
    p.ids = {d->id};
    p.codigo = d->codigo;
    p.nombre = d->nombre;
    p.mes = d->mes;
    p.anio = GestionActual;
    p.fuente = d->fuente;
    p.programa = d->programa;
    p.valores = {d->codigo, d->nombre};
    // REPES details also carry the month in their values.
    if (*v == VistaReporte::Rps) p.valores << QString::number(d->mes);
    // The list is modal: the viewer waits until it closes.
    AbrirDetalleLista(QStringLiteral("OtrLisDoc"), this, p);
}

void FrmBexRep::CboBus_Elegido() {
    // The separator (item data 0) searches again with the group chosen before.
    const int dato = CboBus->currentData().toInt();
    // For example, picking a group with data 7 stores 7; picking the separator (data 0) keeps 7
    // and searches again.
    if (dato > 0) grupo_ = dato;
    Buscar();
}

// ---------------------------------------------------------------- printing

void FrmBexRep::CmdImprimir_Click() {
    // Totals rows are not report lines: an empty REPES prints nothing.
    if (Estado() == EstadoLista::Activa && FilasDatos(*VfxRep) == 0) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay registros para imprimir."));
        FijarColorFondo(CmdImprimir, ColorAmarillo);
        return;
    }
    VentanaLista::CmdImprimir_Click();
}

bool FrmBexRep::PrepararImpresion(PeticionReporte& p) {
    p.valores.emplace();  // every header value empty but those set below
    // Value 0 is the shown group only when the search column is a classification.
    if (ColumnaClasificacion(CboCol->currentText()) != 0) p.Valor(0) = CboBus->currentText();
    // Header rows the grid lacks give empty values.
    const auto cabecera = [this](int fila) { return fila < VfxCab->Rows() ? VfxCab->TextMatrix(fila, 1) : QString(); };
    p.encabezado = true;
    p.datos = true;
    p.proteger = true;
    switch (vista_) {
    case Vista::Imm:
        p.Valor(1) = cabecera(0);
        for (int i : {2, 3, 4}) p.Valor(i) = QStringLiteral("1");
        p.plantilla = QStringLiteral("\\Reportes\\BexRepImm.kvx");
        p.filaInicial = 12;
        p.clave = kImm;
        return true;
    case Vista::Cpt:
        // Row colours are removed before the CPT export. The period dates come from header rows 3
        // and 4 into the shared period values.
        QuitarColoresGrilla(*VfxRep);
        p.Valor(1) = cabecera(0);
        p.Valor(2) = cabecera(1);
        p.Valor(3) = cabecera(2);
        for (int i : {4, 5, 6}) p.Valor(i) = QStringLiteral("1");
        FechaInicioPeriodo = TextoAFecha(cabecera(3));
        FechaFinPeriodo = TextoAFecha(cabecera(4));
        p.plantilla = QStringLiteral("\\Reportes\\BexRepCpt.kvx");
        p.filaInicial = 14;
        p.clave = kCpt;
        return true;
    case Vista::Imf: {
        p.Valor(1) = cabecera(0);
        p.Valor(2) = cabecera(1);
        for (int i : {3, 4, 5}) p.Valor(i) = QStringLiteral("1");
        // The IMM-F cost totals start at value 6 and its valorized template at row 14; CPT-F below
        // uses 9 and 16.
        FormatoFuente(p, kImf, 6, ColumnasValorImf(), 14);
        return true;
    }
    case Vista::Cpf: {
        QuitarColoresGrilla(*VfxRep);
        p.Valor(1) = cabecera(0);
        p.Valor(2) = cabecera(1);
        p.Valor(3) = cabecera(2);
        p.Valor(4) = cabecera(3);
        // Value 5 joins header rows 4 and 5 as "De: <row 4> a: <row 5>".
        p.Valor(5) = QStringLiteral("De: ") + cabecera(4) + QStringLiteral(" a: ") + cabecera(5);
        for (int i : {6, 7, 8}) p.Valor(i) = QStringLiteral("1");
        FormatoFuente(p, kCpf, 9, ColumnasValorCpf(), 16);
        return true;
    }
    case Vista::Rps:
        p.Valor(1) = cabecera(0);
        p.Valor(2) = cabecera(2);
        // Column 6 of the last row is the totals row's C./Total. It is read here, before Imprimir
        // takes that row out of the grid.
        p.Valor(3) = VfxRep->Rows() > 1 ? VfxRep->TextMatrix(VfxRep->Rows() - 1, 6) : QString();
        // The REPES prints from the grid itself, so no statement is passed.
        p.sql.clear();
        p.parametros.clear();
        p.plantilla = QStringLiteral("\\Reportes\\BexRepRps.kvx");
        p.filaInicial = 12;
        p.clave = kRps;
        return true;
    case Vista::Ninguna: break;
    }
    return false;
}

void FrmBexRep::FormatoFuente(PeticionReporte& p, const QString& clave, int primero, const std::vector<int>& costos,
                              int filaValorizado) const {
    // For plain quantities, the template is named after the key and the data start at row 15.
    if (!ChkOpt->isChecked()) {
        p.plantilla = QStringLiteral("\\Reportes\\") + clave + QStringLiteral(".kvx");
        p.filaInicial = 15;
        p.clave = clave;
        return;
    }
    const int total = VfxRep->Rows() - 1;
    int i = primero;
    // Copies the cost cells of the totals row that ChkOpt_Click appended into consecutive header
    // values from primero. For example, with primero 6 the first cost total becomes value 6 and
    // the next one value 7.
    for (int c : costos) p.Valor(i++) = VfxRep->TextMatrix(total, c);
    p.clave = clave + QStringLiteral("Val");
    p.plantilla = QStringLiteral("\\Reportes\\") + p.clave + QStringLiteral(".kvx");
    p.filaInicial = filaValorizado;
    // Valorized output is exported without protection.
    p.proteger = false;
}

void FrmBexRep::Imprimir(Conexion& db) {
    (void)db;
    if (vista_ != Vista::Rps) {
        PeticionReporte p;
        // impresion_ is set only for the IMM; every other view reuses its listing's statement.
        const Sentencia& s = impresion_.sql.isEmpty() ? UltimoListado().sentencia : impresion_;
        p.sql = s.sql;
        p.parametros = s.parametros;
        if (!PrepararImpresion(p)) return;
        // The rows the statement gives again: the grid's data rows, not its totals row.
        NumeroRegistros = FilasDatos(*VfxRep);
        ExportarReporteConsulta(p);
        return;
    }
    // The REPES prints its data rows: the totals row leaves the grid meanwhile and comes back
    // the same, so every print of the view gives the same printout.
    PeticionReporte p;
    if (!PrepararImpresion(p)) return;
    const int total = VfxRep->Rows() - 1;
    // NumerarFilas fills column 0 of every data row, so a last row whose first cell is empty is
    // the totals row.
    const bool conTotal = total >= 1 && VfxRep->TextMatrix(total, 0).isEmpty();
    if (conTotal) VfxRep->RemoveItem(total);
    NumeroRegistros = VfxRep->Rows() - 1;
    // Restores the totals row when Imprimir leaves, however ExportarReporteGrilla ends.
    struct Reponer {
        Grilla* g;
        bool poner;
        ~Reponer() {
            if (poner) AgregarTotalesRps(*g);
        }
    } reponer{VfxRep, conTotal};
    ExportarReporteGrilla(*VfxRep, p);
}

// ---------------------------------------------------------------- states and closing

void FrmBexRep::Vaciar() {
    VentanaConsulta::Vaciar();
    // The IMM print statement, the header grid and the chosen group are cleared, so the next
    // report starts without them.
    impresion_ = {};
    LimpiarGrilla(*VfxCab, false);
    grupo_ = 0;
}

void FrmBexRep::EstadoFijado(EstadoLista estado) {
    VentanaConsulta::EstadoFijado(estado);
    // A viewer opened directly for one saved report keeps "&Nuevo" disabled after every state
    // change.
    if (Directo()) CmdNuevo->setEnabled(false);
}

void FrmBexRep::CmdCancelar_Click() {
    // In direct mode, CancelarDirecto handles "&Cancelar" and nothing below runs.
    if (CancelarDirecto()) return;
    if (Estado() == EstadoLista::Activa && !claveVista_.isEmpty()) {
        // The per-source key goes back to the menu's: "&Nuevo" offers the sources again.
        claveVista_.clear();
        fuenteVista_ = FuenteVista::Ninguna;
        QuitarValorizado();
    }
    VentanaLista::CmdCancelar_Click();
}

void FrmBexRep::closeEvent(QCloseEvent* evento) {
    // DevolverClave runs on every close, before the base class handles the event.
    DevolverClave();
    VentanaLista::closeEvent(evento);
}

FrmBexRep* FrmBexRep::AbrirDirecto(QPointer<FrmBexRep>& visor, const QString& clave, QWidget* llamador) {
    return AbrirVentanaDirecta(visor, clave, llamador);
}

} // namespace pluva
