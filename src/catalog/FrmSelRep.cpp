/*
 * Runs a read-only report over one selection view at a time, on top of VentanaConsulta's
 * list-and-search cycle. Elegir asks through menus which view applies to the window key and stores
 * the view, the menu code and, for "SelRepPrp", the programme and its acronym. ColumnasBusqueda,
 * ColumnaInicial and ConfigurarGrilla then read that view's definition. Consultar builds the
 * statement from the view, the source, the programme and any search, including a classification
 * group taken from CboBus, and keeps it in consulta_. Listado reapplies cell grouping,
 * ColumnaElegida refills the group combo, and PrepararImpresion passes the group's name and the
 * acronym to the print.
 */
#include "catalog/FrmSelRep.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "domain/conteos.h"
#include "domain/parametros.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/busqueda.h"
#include "ui/controles.h"
#include "ui/fila_busqueda.h"

namespace pluva {

namespace {

// Shared by every view's caption, so titles read "Selección > Reportes > …".
const QString kPrefijo = QStringLiteral("Selección > Reportes > ");
// The item-data role that holds each group entry's filter type; the entry's id sits in the default
// user role set by addItem.
const int kRolTipo = Qt::UserRole + 1;

// The caption before any view is chosen. An unknown key gets the bare heading.
QString TituloInicial(const QString& clave) {
    if (clave == QLatin1String("SelRepSum")) return kPrefijo + QStringLiteral("Lista de Selección de Suministros");
    if (clave == QLatin1String("SelRepPrs")) return kPrefijo + QStringLiteral("Lista de Selección de Servicios ") + NombreFuente1;
    if (clave == QLatin1String("SelRepPrp")) return kPrefijo + QStringLiteral("Lista de Selección de Servicios ") + NombreFuente2;
    if (clave == QLatin1String("SelRepPrg")) return kPrefijo + QStringLiteral("Lista de Selección de Programas de Salud");
    if (clave == QLatin1String("SelRepBqs")) return kPrefijo + QStringLiteral("Lista de Selección de Botiquines");
    return QStringLiteral("Selección > Reportes");
}

// The widest of the views' grids, in twips: the window opens wide enough for any of them.
int AnchoMayorVistas() {
    // Adds up each view's column widths and keeps the largest sum; for example, views summing to
    // 9000 and 12000 give 12000.
    int mayor = 0;
    for (VistaSeleccion v : {VistaSeleccion::Suministros, VistaSeleccion::Medicamentos, VistaSeleccion::Insumos,
                             VistaSeleccion::Reactivos, VistaSeleccion::Servicios, VistaSeleccion::ServiciosRelacionados,
                             VistaSeleccion::Programas, VistaSeleccion::Botiquines}) {
        int ancho = 0;
        for (int a : Definicion(v).anchos) ancho += a;
        mayor = std::max(mayor, ancho);
    }
    return mayor;
}

// "SelRepPrs" uses the variant for two source names; otherwise each known key maps to
// "\\Imagenes\\<key>.jpg", and an unknown key gets an empty path.
QString ImagenInicial(const QString& clave) {
    if (clave == QLatin1String("SelRepPrs")) {
        if (NombreFuente1 == QStringLiteral("Ley Nº 812")) return QStringLiteral("\\Imagenes\\SelRepPrsL812.jpg");
        if (NombreFuente1 == QStringLiteral("ZEB")) return QStringLiteral("\\Imagenes\\SelRepPrsZEB.jpg");
    }
    for (const char* k : {"SelRepSum", "SelRepPrs", "SelRepPrp", "SelRepPrg", "SelRepBqs"})
        if (clave == QLatin1String(k)) return QStringLiteral("\\Imagenes\\") + clave + QStringLiteral(".jpg");
    return QString();
}

} // namespace

FrmSelRep::FrmSelRep(const QString& clave, QWidget* padre)
    : VentanaConsulta(clave, "FrmSelRep", padre, {"VfxRep", true, QString(), false}) {
    setWindowTitle(TituloInicial(clave));
    MostrarImagenTitulo(PicTit, ImagenInicial(clave));
    VfxLis->SetResaltarSoloConFoco(true);
    LimpiarGrilla(*VfxLis, false);  // no columns until a view is laid out
    // Sized for the widest view up front, so later views fit without resizing the window.
    FijarAnchoDisenado(VfxLis, AnchoMayorVistas());
    ChkAgr = CrearCasilla(this, "ChkAgr", QStringLiteral("Agrupar"));
    OrdenarBotones({CmdImprimir, CmdNuevo, CmdCancelar}, {ChkAgr});
    EncadenarTabulacion({CmdNuevo, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CboBus, VfxLis, CmdImprimir, CmdCancelar});

    // These search-bar hooks decide per column whether three boxes or the group combo show, and
    // refill the combo when a column is chosen.
    Barra()->tresCajas = [](const QString& c) { return CajasDeColumna(c) == CajasBusqueda::Tres; };
    Barra()->usaGrupos = [](const QString& c) { return CajasDeColumna(c) == CajasBusqueda::Clasificacion; };
    Barra()->alElegirColumna = [this](int) { ColumnaElegida(); };
    // F2 in the grid goes back to the group combo when that is the search's box.
    connect(VfxLis, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F2 && Barra()->CajaVisible() == CboBus) {
            // Consumed so the grid does not act on F2 as well.
            VfxLis->ConsumirTecla();
            CboBus->setFocus();
        }
    });
    // Toggling merges equal cells in grid column 2 at once; Listado reapplies it after each new
    // listing.
    connect(ChkAgr, &QCheckBox::toggled, this, [this](bool agrupar) { AgruparCeldasIguales(*VfxLis, 2, agrupar); });

    AgregarCampos({}, {ChkAgr});
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmSelRep::EstadoFijado(EstadoLista estado) {
    VentanaConsulta::EstadoFijado(estado);
    // Any state but Activa hides "Agrupar"; Listado shows it again for views that can be grouped.
    if (estado == EstadoLista::Activa) VfxLis->setEnabled(true);
    else ChkAgr->hide();
}

namespace {
// The code of the item chosen, "0" when the menu was dismissed.
QString CodigoElegido(const std::optional<EleccionMenu>& e) { return e ? e->codigo : QStringLiteral("0"); }
} // namespace

std::optional<VistaSeleccion> FrmSelRep::ElegirVista(Conexion& db, QString& accion) {
    const QString& clave = Clave();
    // Starts at "0", so an unknown key or a dismissed menu gives no view through VistaDeClave.
    accion = QStringLiteral("0");
    if (clave == QLatin1String("SelRepSum")) {
        accion = CodigoElegido(ElegirEnMenu(PropietarioMenu::Fijo, QStringLiteral("MnuNoe"), PosicionMenuSobre(CmdNuevo, 4)));
    } else if (clave == QLatin1String("SelRepPrs")) {
        // The same menu serves "SelRepPrp", which keeps and renames these two items. Here they are
        // hidden, so only the source-1 items show.
        accion = CodigoElegido(ElegirEnMenu(PropietarioMenu::Variable, QStringLiteral("MnuPre"), PosicionMenuSobre(CmdNuevo, 2),
                                            [](QMenu& m) {
                                                for (const char* item : {"MnuPreLip", "MnuPrePrp"})
                                                    if (auto* a = m.findChild<QAction*>(QString::fromLatin1(item)))
                                                        a->setVisible(false);
                                            }));
    } else if (clave == QLatin1String("SelRepPrp")) {
        // With no programmes that have their own service list, no menu opens and no view is
        // chosen.
        if (ContarProgramas(db, QStringLiteral("Pre")) == 0) return std::nullopt;
        const auto elegido =
            ElegirEnMenu(PropietarioMenu::Variable, QStringLiteral("MnuPrg"), PosicionMenuSobre(CmdNuevo, NumeroProgramas));
        // Leaves the stored programme and acronym from the previous view untouched.
        if (!elegido || elegido->numero == 0) return std::nullopt;
        const int programa = elegido->numero;
        const QString sigla = elegido->codigo;
        const auto servicios = ElegirEnMenu(PropietarioMenu::Variable, QStringLiteral("MnuPre"), PosicionMenuSobre(CmdNuevo, 2),
                             [&sigla](QMenu& m) {
                                 for (const char* item : {"MnuPreLis", "MnuPrePre"})
                                     if (auto* a = m.findChild<QAction*>(QString::fromLatin1(item))) a->setVisible(false);
                                 if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuPreLip")))
                                     a->setText(QStringLiteral("Servicios ") + sigla);
                                 if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuPrePrp")))
                                     a->setText(QStringLiteral("Servicios ") + sigla + QStringLiteral(" Relacionados"));
                             });
        accion = CodigoElegido(servicios);
        // Stored only when the second menu gives a valid view, so dismissing it keeps the
        // programme of the listing already shown.
        if (VistaDeClave(clave, accion)) {
            programa_ = programa;
            sigla_ = sigla;
        }
    }
    const std::optional<VistaSeleccion> vista = VistaDeClave(clave, accion);
    if (!vista) return std::nullopt;
    // The caption and picture of the chosen view.
    if (clave == QLatin1String("SelRepSum")) {
        // VistaDeClave has already accepted the code, so any code other than the first three is
        // taken as the reagents family.
        const QString familia = accion == QLatin1String("Suministros")    ? QStringLiteral("Suministros")
                                : accion == QLatin1String("Medicamentos") ? QStringLiteral("Medicamentos")
                                : accion == QLatin1String("Insumos")      ? QStringLiteral("Insumos")
                                                                          : QStringLiteral("Reactivos");
        const QString imagen = accion == QLatin1String("Suministros")    ? QStringLiteral("SelRepSum")
                               : accion == QLatin1String("Medicamentos") ? QStringLiteral("SelRepMed")
                               : accion == QLatin1String("Insumos")      ? QStringLiteral("SelRepIns")
                                                                         : QStringLiteral("SelRepRea");
        setWindowTitle(kPrefijo + QStringLiteral("Lista de Selección de ") + familia);
        MostrarImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\") + imagen + QStringLiteral(".jpg"));
    } else if (clave == QLatin1String("SelRepPrp")) {
        // The caption carries the acronym stored just above.
        setWindowTitle(kPrefijo +
                       (accion == QLatin1String("Rel") ? QStringLiteral("Lista de de Selección de Servicios ")
                                                       : QStringLiteral("Lista de Selección de Servicios ")) +
                       NombreFuente2 + QStringLiteral(" (") + sigla_ + QStringLiteral(")"));
    }
    return vista;
}

// Only a chosen view replaces the state. It clears the previous group and unchecks "Agrupar", so
// each new view starts unfiltered and ungrouped; a dismissed menu returns false and keeps
// everything.
bool FrmSelRep::Elegir(Conexion& db) {
    QString accion;
    const std::optional<VistaSeleccion> vista = ElegirVista(db, accion);
    if (!vista) return false;
    vista_ = vista;
    accion_ = accion;
    clasificacion_ = {};
    textoClasificacion_.clear();
    ChkAgr->setChecked(false);
    return true;
}

// Requires vista_ to be set; PuedeBuscar keeps the search closed until Elegir has chosen a view.
QStringList FrmSelRep::ColumnasBusqueda() const { return Definicion(*vista_).columnasBusqueda; }

int FrmSelRep::ColumnaInicial() const {
    const DefinicionVista& d = Definicion(*vista_);
    // Gives -1 when the preselected column is not among the search columns.
    return static_cast<int>(d.columnasBusqueda.indexOf(d.preseleccionada));
}

void FrmSelRep::ConfigurarGrilla() {
    const DefinicionVista& d = Definicion(*vista_);
    ConfigurarEncabezadoGrilla(*VfxLis, d.titulos);
    ConfigurarAnchosGrilla(*VfxLis, d.anchos);
}

ListadoConsulta FrmSelRep::Consultar(Conexion&, const BusquedaLista* c) {
    const DefinicionVista& d = Definicion(*vista_);
    // Only "SelRepPrp" lists source 2; every other key uses source 1 with programme 0.
    const int fuente = Clave() == QLatin1String("SelRepPrp") ? 2 : 1;
    const int programa = fuente == 2 ? programa_ : 0;
    BusquedaReporte b;
    if (c) {
        TomarBusqueda(b, *c);
        // The group chosen last; the separator leaves it as it was.
        const int i = CboBus->currentIndex();
        if (CajasDeColumna(c->columna) == CajasBusqueda::Clasificacion && i >= 0) {
            // The entry's filter type comes from kRolTipo and its id from the default role, both
            // written in ColumnaElegida.
            const auto tipo = static_cast<FiltroClasificacion::Tipo>(CboBus->itemData(i, kRolTipo).toInt());
            if (tipo != FiltroClasificacion::Tipo::Ninguna) {
                clasificacion_ = {tipo, CboBus->itemData(i).toInt()};
                textoClasificacion_ = CboBus->itemText(i);
            }
        }
        // The group joins only searches. A plain listing passes no search at all, though
        // clasificacion_ keeps the last group.
        b.clasificacion = clasificacion_;
    }
    // Kept so that Consulta() and the print use exactly this statement.
    consulta_ = ConsultaDeVista(*vista_, fuente, programa, c ? &b : nullptr);
    ListadoConsulta l;
    l.sentencia = {consulta_.sql, consulta_.parametros};
    l.columnas = d.columnas;
    l.mensajeVacio = d.vacioListado;
    l.mensajeSinResultado = d.vacioBusqueda;
    l.confirmar = true;
    return l;
}

void FrmSelRep::Listado(Conexion&, bool busqueda) {
    // New rows arrive ungrouped, so a checked "Agrupar" must be applied again.
    if (ChkAgr->isChecked()) AgruparCeldasIguales(*VfxLis, 2, true);
    // Visibility changes only on plain listings, following the view's flag; a search leaves it as
    // it was.
    if (!busqueda) ChkAgr->setVisible(Definicion(*vista_).agrupable);
}

void FrmSelRep::ColumnaElegida() {
    const DefinicionVista* d = vista_ ? &Definicion(*vista_) : nullptr;
    // Acts only once a view is chosen and the chosen column searches by classification.
    if (!d || CajasDeColumna(CboCol->currentText()) != CajasBusqueda::Clasificacion) return;
    std::vector<OpcionClasificacion> opciones;
    // If the query fails, the combo keeps its old entries.
    if (!Datos().Ejecutar([&](Conexion& db) { opciones = ListarClasificacionesBusqueda(db, d->tipoClasificacion); })) return;
    // Blocks the combo's signals while it is cleared and refilled, so no group is taken up on the
    // way.
    const QSignalBlocker bloqueo(CboBus);
    CboBus->clear();
    for (const OpcionClasificacion& o : opciones) {
        CboBus->addItem(o.texto, o.valor.id);
        CboBus->setItemData(CboBus->count() - 1, static_cast<int>(o.valor.tipo), kRolTipo);
    }
    // No entry is chosen, so Consultar keeps the previous group until the user picks one.
    CboBus->setCurrentIndex(-1);
}

bool FrmSelRep::PrepararImpresion(PeticionReporte& peticion) {
    const std::optional<ImpresionVista> impresion = ImpresionDeVista(Clave(), accion_);
    // Views without a print definition cannot be printed.
    if (!impresion) return false;
    // The classification the rows were searched by (the separator changes none).
    peticion.Valor(0) = !CboBus->isHidden() ? textoClasificacion_ : QString();
    // Only "SelRepPrp" sends the programme's acronym; every other key sends an empty value.
    peticion.Valor(1) = Clave() == QLatin1String("SelRepPrp") ? sigla_ : QString();
    peticion.plantilla = impresion->plantilla;
    peticion.filaInicial = 10;
    peticion.clave = impresion->clave;
    return true;
}

void FrmSelRep::Vaciar() {
    VentanaConsulta::Vaciar();
    // The base clears the list; unchecking here keeps the next listing from being merged.
    ChkAgr->setChecked(false);
}

} // namespace pluva
