/*
 * Shows one of twelve official reference lists, read-only, with search, optional grouping and
 * print. The key the window opens under is looked up in `kClaves`, which gives the list kind,
 * title, help image and print templates. Before anything is listed, `Elegir` settles the list: it
 * is fixed for most keys, while the two services keys ask for the plain or the related list (and
 * `AdmRefPrp` first asks for a programme). `Consultar` builds the statement from the search bar
 * and keeps it in `consulta_`, and `PrepararImpresion` later prints with the template and column
 * titles of the list then shown.
 */
#include "admin/FrmAdmRef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/busqueda.h"
#include "ui/controles.h"
#include "ui/programas.h"
#include "ui/tamano.h"

namespace pluva {
namespace {

// One row of `kClaves`: the key the window is opened under, the list it shows, its title and its
// print templates.
struct ClaveReferencia {
    const char* clave;
    ListaReferencia lista;
    const char* titulo;      // after "Administración > Referencias > "
    const char* plantilla;   // "Pre" list (or the only one)
    // Template used when the related-services list is shown; it is empty for the keys that have no
    // such list.
    const char* plantillaRel;
};

// Only the two services keys share one `ListaReferencia`, and they tell their sources apart by key
// and by template.
const ClaveReferencia kClaves[] = {
    {"AdmRefMed", ListaReferencia::Medicamentos, "Lista de Medicamentos Esenciales", "AdmRefMed.kvx", ""},
    {"AdmRefIns", ListaReferencia::Insumos, "Lista de Insumos Esenciales", "AdmRefIns.kvx", ""},
    {"AdmRefRea", ListaReferencia::Reactivos, "Lista de Reactivos Esenciales", "AdmRefRea.kvx", ""},
    {"AdmRefPrs", ListaReferencia::Prestaciones, "Lista de Servicios ", "AdmRefPre.kvx", "AdmRefPreRel.kvx"},
    {"AdmRefPrp", ListaReferencia::Prestaciones, "Lista de Servicios ", "AdmRefPrp.kvx", "AdmRefPrpRel.kvx"},
    {"AdmRefDia", ListaReferencia::Diagnosticos, "Lista de Diagnósticos", "AdmRefDia.kvx", ""},
    {"AdmRefPrg", ListaReferencia::Programas, "Lista de Programas de Salud", "AdmRefPrg.kvx", ""},
    {"AdmRefBqs", ListaReferencia::Botiquines, "Lista de Botiquines", "AdmRefBqs.kvx", ""},
    {"AdmRefEst", ListaReferencia::Establecimientos, "Lista de Establecimientos de Salud", "AdmRefEst.kvx", ""},
    {"AdmRefMun", ListaReferencia::Municipios, "Lista de Municipios", "AdmRefMun.kvx", ""},
    {"AdmRefCoo", ListaReferencia::Coordinaciones, "Lista de Coordinaciones de Red", "AdmRefCoo.kvx", ""},
    {"AdmRefEqu", ListaReferencia::Equivalencias, "Lista de Equivalencias", "AdmRefEqu.kvx", ""},
};

// A linear search over the twelve keys that returns null for an unknown key; every caller checks
// for null before using the result.
const ClaveReferencia* BuscarClave(const QString& clave) {
    for (const auto& c : kClaves)
        if (clave == QLatin1String(c.clave)) return &c;
    return nullptr;
}

const QString PrefijoTitulo = QStringLiteral("Administración > Referencias > ");

// An unknown key gets the bare section title. Each services key has its source name appended,
// because its table title ends in a space for that name.
QString TituloInicial(const QString& clave) {
    const ClaveReferencia* c = BuscarClave(clave);
    if (!c) return QStringLiteral("Administración > Referencias");
    QString t = PrefijoTitulo + QString::fromUtf8(c->titulo);
    if (clave == QLatin1String("AdmRefPrs")) t += NombreFuente1;
    if (clave == QLatin1String("AdmRefPrp")) t += NombreFuente2;
    return t;
}

// The services key of source 1 gets a separate image for two particular source names. Every other
// case, including an unknown key, uses the key itself plus ".jpg".
QString Imagen(const QString& clave) {
    if (clave == QLatin1String("AdmRefPrs")) {
        if (NombreFuente1 == QStringLiteral("Ley Nº 812")) return QStringLiteral("AdmRefPrsL812.jpg");
        if (NombreFuente1 == QLatin1String("ZEB")) return QStringLiteral("AdmRefPrsZEB.jpg");
    }
    return clave + QStringLiteral(".jpg");
}

// Index of the separator between the facility's classifications and the monitoring groups.
int IndiceSeparador(const QComboBox* combo) {
    // Returns the first item whose data is 0 and whose text starts with '-'. If there is none it
    // returns -1, and no group then counts as a classification.
    for (int i = 0; i < combo->count(); ++i)
        if (DatoCombo(combo, i) == 0 && combo->itemText(i).startsWith(QLatin1Char('-'))) return i;
    return -1;
}

} // namespace

FrmAdmRef::FrmAdmRef(const QString& clave, QWidget* padre)
    : VentanaConsulta(clave, "FrmAdmRef", padre, {"VfxRef", true, Imagen(clave), false}) {
    // An unknown key keeps the default `Medicamentos` list.
    if (const ClaveReferencia* c = BuscarClave(clave)) lista_ = c->lista;
    setWindowTitle(TituloInicial(clave));
    ChkAgr = CrearCasilla(this, "ChkAgr", QStringLiteral("Agrupar"));
    FilaBuscar()->addWidget(ChkAgr);
    // As wide as the widest list the key shows (the services keys show two).
    if (const ClaveReferencia* c = BuscarClave(clave)) {
        // The grid width is the larger of the two layout sums. For example, if the Pre widths add
        // up to 9000 and the Rel widths to 11000, the grid is set to 11000 so that either list
        // fits. Negative widths count as 0.
        std::vector<ListaReferencia> listas = {c->lista};
        if (c->lista == ListaReferencia::Prestaciones) listas.push_back(ListaReferencia::PrestacionesRelacionadas);
        int ancho = 0;
        for (ListaReferencia l : listas) {
            int suma = 0;
            for (int a : DisenoGrilla(l).anchos) suma += std::max(0, a);
            ancho = std::max(ancho, suma);
        }
        FijarAnchoDisenado(VfxLis, ancho);
    }
    Barra()->tresCajas = [](const QString& c) { return CajasDeOpcion(c) == CajasBusqueda::TresCajas; };
    Barra()->usaGrupos = [](const QString& c) { return CajasDeOpcion(c) == CajasBusqueda::Grupos; };
    // Choosing a column reloads the group combo only when that column uses groups; see
    // `CboCol_Click`.
    Barra()->alElegirColumna = [this](int) { CboCol_Click(); };
    connect(ChkAgr, &QCheckBox::toggled, this, [this](bool marcado) { Agrupar(marcado); });
    AgregarCampos({}, {ChkAgr});
    // Opening: nothing listed yet, the search controls grey and disabled.
    Iniciar();
}

// ---------------------------------------------------------------- search controls

// A group column lists its groups (the facility's classifications, then the monitoring ones).
void FrmAdmRef::CboCol_Click() {
    const QString opcion = CboCol->currentText();
    if (CajasDeOpcion(opcion) != CajasBusqueda::Grupos) return;
    CboBus->clear();
    // Type 1 loads the monitoring groups and any other type loads the facility's classifications.
    const int tipo = TipoMonitoreo(opcion);
    Datos().Ejecutar([&](Conexion& db) {
        CargarCombo(CboBus, tipo == 1 ? OpcionesMonitoreos(db, tipo) : OpcionesClasificaciones(db, tipo));
    });
    // No group is left selected, so `PuedeBuscar` holds the search on a monitoring column until
    // the user picks one.
    CboBus->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- lists

// Which list the key shows: the services keys ask for it (and for the programme).
bool FrmAdmRef::Elegir(Conexion&) {
    const ClaveReferencia* c = BuscarClave(Clave());
    if (!c) return false;
    // The flag is cleared before asking, so a cancelled choice leaves nothing searchable until a
    // list is chosen again.
    listaElegida_ = false;
    fuente_ = 0;
    programa_ = 0;
    const bool fuente1 = Clave() == QLatin1String("AdmRefPrs");
    if (!fuente1 && Clave() != QLatin1String("AdmRefPrp")) {
        lista_ = c->lista;
        listaElegida_ = true;
        return true;
    }
    int programa = 0;
    QString sigla;
    if (!fuente1) {
        // `AdmRefPrp` asks for a programme first. Cancelling there ends the choice before the menu
        // is shown, and the programme's abbreviation is used to relabel the menu.
        const auto elegido = ElegirProgramaConServicios(CmdNuevo);
        if (!elegido) return false;
        programa = elegido->id;
        sigla = elegido->texto;
    }
    // The shared `MnuPre` menu serves both sources: each source hides the other source's two
    // entries, and source 2 renames its entries with the programme abbreviation.
    const auto eleccion = ElegirEnMenu(PropietarioMenu::Variable, QStringLiteral("MnuPre"), CmdNuevo->mapToGlobal(QPoint(0, -60)),
                         [fuente1, sigla](QMenu& menu) {
                             for (QAction* a : menu.actions()) {
                                 const QString n = a->objectName();
                                 if (fuente1 && (n == QLatin1String("MnuPreLip") || n == QLatin1String("MnuPrePrp")))
                                     a->setVisible(false);
                                 if (!fuente1 && (n == QLatin1String("MnuPreLis") || n == QLatin1String("MnuPrePre")))
                                     a->setVisible(false);
                                 if (!fuente1 && n == QLatin1String("MnuPreLip")) a->setText(QStringLiteral("Servicios ") + sigla);
                                 if (!fuente1 && n == QLatin1String("MnuPrePrp"))
                                     a->setText(QStringLiteral("Servicios ") + sigla + QStringLiteral(" Relacionados"));
                             }
                         });
    const QString accion = eleccion ? eleccion->codigo : QString();
    // Only the action codes "Pre" and "Rel" choose a list; anything else, including a dismissed
    // menu, leaves the choice unmade.
    if (accion != QLatin1String("Pre") && accion != QLatin1String("Rel")) return false;
    lista_ = accion == QLatin1String("Pre") ? ListaReferencia::Prestaciones : ListaReferencia::PrestacionesRelacionadas;
    fuente_ = fuente1 ? 1 : 2;
    programa_ = programa;
    if (!fuente1)
        setWindowTitle(PrefijoTitulo + QStringLiteral("Lista de Servicios ") + NombreFuente2 + QStringLiteral(" - ") + sigla);
    listaElegida_ = true;
    return true;
}

// The flag passed is true for every list except source 2.
QStringList FrmAdmRef::ColumnasBusqueda() const { return OpcionesBusqueda(lista_, fuente_ != 2); }

void FrmAdmRef::ConfigurarGrilla() {
    const DisenoGrillaReferencia& d = DisenoGrilla(lista_);
    ConfigurarEncabezadoGrilla(*VfxLis, d.titulos);
    ConfigurarAnchosGrilla(*VfxLis, d.anchos);
}

ListadoConsulta FrmAdmRef::Consultar(Conexion&, const BusquedaLista* b) {
    // With no search given, the bar's current criterion is used. Whether a search was given is
    // also passed on to the statement builder.
    const BusquedaLista actual = b ? *b : Barra()->Criterio();
    CriterioReferencia criterio;
    criterio.columna = actual.columna;
    criterio.txtBus = actual.texto;
    criterio.txtBu1 = actual.texto1;
    criterio.txtBu2 = actual.texto2;
    criterio.txtBu3 = actual.texto3;
    criterio.buscarAlEscribir = actual.automatica;
    criterio.grupo = DatoSeleccionado(CboBus);
    const int separador = IndiceSeparador(CboBus);
    // The selected group counts as a classification only when a separator exists and the selection
    // sits above it.
    criterio.esClasificacion = separador >= 0 && CboBus->currentIndex() >= 0 && CboBus->currentIndex() < separador;
    // The statement is kept so that printing can repeat exactly what filled the grid.
    consulta_ = ConstruirConsultaReferencia(lista_, b != nullptr, criterio, fuente_, programa_);
    ListadoConsulta l;
    l.sentencia = {consulta_.sql, consulta_.parametros};
    l.columnas = consulta_.columnas;
    l.mensajeVacio = consulta_.mensajeVacio;
    l.confirmar = consulta_.confirmar;
    l.mensajeError = QStringLiteral("No se pudo leer la lista.\n");
    return l;
}

void FrmAdmRef::Listado(Conexion&, bool busqueda) {
    // Refilling the grid replaces its rows, so a ticked "Agrupar" is applied again to merge the
    // new rows.
    if (ChkAgr->isChecked()) Agrupar(true);
    // The checkbox is set visible or hidden only on a fresh listing, not on a search. It is shown
    // only for the related-services list.
    if (!busqueda) ChkAgr->setVisible(lista_ == ListaReferencia::PrestacionesRelacionadas);
}

bool FrmAdmRef::PuedeBuscar() {
    if (!listaElegida_) return false;
    // A monitoring column needs a group: without one nothing is searched.
    if (TipoMonitoreo(CboCol->currentText()) != 0 && CboBus->currentIndex() < 0) {
        CboBus->setFocus();
        return false;
    }
    return true;
}

bool FrmAdmRef::PrepararImpresion(PeticionReporte& peticion) {
    const ClaveReferencia* c = BuscarClave(Clave());
    if (!c) return false;
    // The template follows the list currently shown, not the key, so a services key prints
    // whichever of its two lists was chosen.
    const char* plantilla = lista_ == ListaReferencia::PrestacionesRelacionadas ? c->plantillaRel : c->plantilla;
    peticion.plantilla = QStringLiteral("\\Reportes\\") + QString::fromLatin1(plantilla);
    // All twelve keys print under the same key "AdmRef", starting at row 6 of the template.
    peticion.filaInicial = 6;
    peticion.clave = QStringLiteral("AdmRef");
    // Every list its own columns, headed as its grid.
    peticion.titulosColumnas = DisenoGrilla(lista_).titulos;
    return true;
}

void FrmAdmRef::Vaciar() {
    VentanaConsulta::Vaciar();
    ChkAgr->setChecked(false);
}

void FrmAdmRef::EstadoFijado(EstadoLista estado) {
    VentanaConsulta::EstadoFijado(estado);
    // Outside the active state the grouping checkbox is hidden, whatever list is shown.
    if (estado != EstadoLista::Activa) ChkAgr->hide();
}

// Each service shown once beside its related supplies: equal cells of the code, name and
// cost columns merged downwards.
void FrmAdmRef::Agrupar(bool agrupar) {
    // Existing merges are always cleared first, so unticking the box restores one cell per row.
    VfxLis->clearSpans();
    if (!agrupar) return;
    const int filas = VfxLis->Rows();
    // Only columns 0 to 2 are merged, and row 0 is the header. Each run of equal cells is closed
    // when a different value appears, or at the virtual row `filas` after the last row. For
    // example, with rows 1 to 4 holding A, A, A, B, the first three A cells become one cell
    // spanning three rows, and the B run, being a single row, is left alone.
    for (int c = 0; c <= 2 && c < VfxLis->Cols(); ++c) {
        int inicio = 1;
        for (int r = 2; r <= filas; ++r) {
            if (r < filas && VfxLis->TextMatrix(r, c) == VfxLis->TextMatrix(inicio, c)) continue;
            if (r - inicio > 1) VfxLis->setSpan(inicio, c, r - inicio, 1);
            inicio = r;
        }
    }
}

} // namespace pluva
