/*
 * Builds, for one pop-up, the context menus that a caller shows and then reads back. The
 * constructor first creates every fixed menu (MnuPre, MnuPrg, MnuPrs, MnuFue, MnuGri) with
 * placeholder titles and hidden slots. The context string then decides which builders rename, fill
 * and reveal those slots, and whether the information menu MnuDer is added. Builders reach items
 * only through the object names given by Item, Separador and SubmenuDe, so a name changed in one
 * place must change in the other. Choice items store a number and a code in eleccion_ through
 * Elegir; MnuDer items instead act through FrmMdi and store nothing.
 */
#include "shell/FrmOtrMnuVar.h"

#include "domain/combos_dominio.h"

#include <QAction>
#include <QMenu>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/establecimiento.h"
#include "domain/fechas_reglas.h"
#include "domain/indicadores.h"
#include "platform/reloj.h"
#include "shell/FrmMdi.h"

namespace pluva {
namespace {

// The object name is the handle that later findChild<QAction*> lookups use. The menu makes the
// action, and the menu sits under this widget, so a recursive findChild from this widget reaches
// the action.
QAction* Item(QMenu* menu, const QString& nombre, const QString& titulo) {
    QAction* a = menu->addAction(titulo);
    a->setObjectName(nombre);
    return a;
}

// Separators are named too, so builders can reveal the ones created hidden.
QAction* Separador(QMenu* menu, const QString& nombre) {
    QAction* a = menu->addSeparator();
    a->setObjectName(nombre);
    return a;
}

// The submenu and its menu action share the name. findChild<QAction*> finds the action, which is
// what shows or hides the submenu in its parent. Submenus are not put in menus_, so Menu() returns
// nullptr for them.
QMenu* SubmenuDe(QMenu* menu, const QString& nombre, const QString& titulo) {
    QMenu* m = menu->addMenu(titulo);
    m->setObjectName(nombre);
    m->menuAction()->setObjectName(nombre);
    return m;
}

// Zero-pads to two digits: 7 gives "07" and 25 gives "25". This yields the slot names MnuPrgP01 to
// MnuPrgP25.
QString Dos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// Top-level menus are parented to this widget, so they are destroyed with it. They are registered
// in menus_ under their name for Menu(); a second menu with the same name would replace the first
// in menus_.
QMenu* FrmOtrMnuVar::NuevoMenu(const QString& nombre, const QString& titulo) {
    auto* m = new QMenu(titulo, this);
    m->setObjectName(nombre);
    menus_.insert(nombre, m);
    return m;
}

FrmOtrMnuVar::FrmOtrMnuVar(const QString& contexto) {
    // Each trigger overwrites eleccion_, so only the last item triggered before the caller reads
    // Eleccion() counts. Connections use this widget as context, so they end when it is destroyed.
    auto Elegir = [this](int numero, const QString& codigo) { eleccion_ = EleccionMenu{numero, codigo}; };
    setObjectName(QStringLiteral("FrmOtrMnuVar"));
    setWindowTitle(QStringLiteral("Menu"));

    // ---- the menus as loaded, before any builder runs
    QMenu* pre = NuevoMenu(QStringLiteral("MnuPre"), QStringLiteral("Servicios"));
    // MnuPreLis and MnuPreLip both give (1, "Pre"), and MnuPrePre and MnuPrePrp both give (2,
    // "Rel"). Only the titles set by TitulosServicios tell each pair apart.
    connect(Item(pre, QStringLiteral("MnuPreLis"), QStringLiteral("Servicios")), &QAction::triggered, this,
            [Elegir] { Elegir(1, QStringLiteral("Pre")); });
    connect(Item(pre, QStringLiteral("MnuPrePre"), QStringLiteral("Servicios Relacionados")), &QAction::triggered,
            this, [Elegir] { Elegir(2, QStringLiteral("Rel")); });
    connect(Item(pre, QStringLiteral("MnuPreLip"), QStringLiteral("Servicios")), &QAction::triggered, this,
            [Elegir] { Elegir(1, QStringLiteral("Pre")); });
    connect(Item(pre, QStringLiteral("MnuPrePrp"), QStringLiteral("Servicios Relacionados")), &QAction::triggered,
            this, [Elegir] { Elegir(2, QStringLiteral("Rel")); });

    QMenu* prg = NuevoMenu(QStringLiteral("MnuPrg"), QStringLiteral("Programas"));
    // Sizes the slot tables to 25 zero ids and 25 empty codes before any lambda can index them
    // with n - 1, which runs from 0 to 24.
    idsProgramas_.fill(0, 25);
    for (int n = 1; n <= 25; ++n) siglasProgramas_ << QString();
    for (int n = 1; n <= 25; ++n) {
        QAction* a = Item(prg, QStringLiteral("MnuPrgP") + Dos(n), QStringLiteral("Programa") + Dos(n));
        // Only slot 1 shows at first, titled Programa01. If no programme list is loaded, it stays
        // that way and gives id 0 with an empty code.
        a->setVisible(n == 1);
        // The lambda reads the tables when triggered, not when connected, so it returns whatever
        // CargarMenuProgramas later wrote into slot n.
        connect(a, &QAction::triggered, this, [this, Elegir, n] { Elegir(idsProgramas_[n - 1], siglasProgramas_[n - 1]); });
    }

    QMenu* prs = NuevoMenu(QStringLiteral("MnuPrs"), QStringLiteral("Servicios"));
    // Each service item returns its order, 1 or 2, with the code "0".
    connect(Item(prs, QStringLiteral("MnuPrsPrs"), QStringLiteral("Servicios")), &QAction::triggered, this,
            [Elegir] { Elegir(1, QStringLiteral("0")); });
    connect(Item(prs, QStringLiteral("MnuPrsPrp"), QStringLiteral("Servicios")), &QAction::triggered, this,
            [Elegir] { Elegir(2, QStringLiteral("0")); });

    QMenu* fue = NuevoMenu(QStringLiteral("MnuFue"), QStringLiteral("Fuentes"));
    // Four source slots, all visible as made. Triggering slot k gives (k, "0"): the position, not
    // any source id.
    for (int k = 1; k <= 4; ++k)
        connect(Item(fue, QStringLiteral("MnuFueFu%1").arg(k), QStringLiteral("Fuente%1").arg(k)), &QAction::triggered,
                this, [Elegir, k] { Elegir(k, QStringLiteral("0")); });

    QMenu* gri = NuevoMenu(QStringLiteral("MnuGri"), QStringLiteral("Grillas"));
    // The row and column items have no triggered handler, so choosing them leaves eleccion_ empty.
    // They only show figures.
    Item(gri, QStringLiteral("MnuGriFil"), QStringLiteral("Filas"));
    Item(gri, QStringLiteral("MnuGriCol"), QStringLiteral("Columnas"));
    // Everything from here down is hidden until CargarMenuGrilla finds text for it.
    Separador(gri, QStringLiteral("MnuGriLi1"))->setVisible(false);
    QMenu* vis = SubmenuDe(gri, QStringLiteral("MnuGriVis"), QStringLiteral("Colores de Información Visual"));
    vis->menuAction()->setVisible(false);
    // Six legend lines with empty text. Only the first is marked visible, and it stays out of
    // sight while the submenu action is hidden.
    for (int k = 1; k <= 6; ++k) Item(vis, QStringLiteral("MnuGriVisCo%1").arg(k), QString())->setVisible(k == 1);
    Separador(gri, QStringLiteral("MnuGriLi2"))->setVisible(false);
    Item(gri, QStringLiteral("MnuGriExp"), QStringLiteral("Exportar Grilla a Excel (F5)"))->setVisible(false);
    Separador(gri, QStringLiteral("MnuGriLi3"))->setVisible(false);
    QMenu* dob = SubmenuDe(gri, QStringLiteral("MnuGriDob"), QStringLiteral("Doble Clic (Columna)"));
    dob->menuAction()->setVisible(false);
    // Four double-click column lines, following the same pattern as the legend.
    for (int k = 1; k <= 4; ++k)
        Item(dob, QStringLiteral("MnuGriDobCn%1").arg(k), QStringLiteral("Columna%1").arg(k))->setVisible(k == 1);

    // ---- the build of the context
    if (contexto == QLatin1String("Fondo")) {
        // Only MnuDer is added here. The service menus keep their placeholder titles, because
        // TitulosServicios is not called on this path.
        CargarMenuInformacion(ConexionBaseDatos());
    } else if (contexto == QLatin1String("Grilla")) {
        // The grid menu alone; programmes and sources stay as placeholders.
        CargarMenuGrilla();
    } else {
        // Any context other than Fondo and Grilla lands here. An unknown string is therefore built
        // like a full button context, grid menu included.
        TitulosServicios();
        if (contexto != QLatin1String("BotonSimple")) {
            Conexion& db = ConexionBaseDatos();
            const QString& v = VentanaActual;
            // These windows get programmes filtered ConServicios, the next two Activos, and
            // AdmModPrg Locales. A window named in none of the tests leaves only the placeholder
            // slot.
            if (v == QLatin1String("SelPrePrp") || v == QLatin1String("SelRepPrp") || v == QLatin1String("AdmActPrp") ||
                v == QLatin1String("AdmRefPrp"))
                CargarMenuProgramas(OpcionesProgramasMenu(db, ProgramasMenu::ConServicios));
            else if (v == QLatin1String("DisDesRrp") || v == QLatin1String("UsoRrp"))
                CargarMenuProgramas(OpcionesProgramasMenu(db, ProgramasMenu::Activos));
            else if (v == QLatin1String("AdmModPrg"))
                CargarMenuProgramas(OpcionesProgramasMenu(db, ProgramasMenu::Locales));
            // Sources load for every context on this path except BotonSimple.
            CargarMenuFuentes(OpcionesFuentes(db));
            // Boton stops before the grid menu, so it neither fills nor resets DatosMenuGrilla.
            if (contexto != QLatin1String("Boton")) CargarMenuGrilla();
        }
    }
}

// Renames the four MnuPre items and the two MnuPrs items from the two source names. With a source
// name N, the related title reads "Servicios N Relacionados". A missing item is skipped.
void FrmOtrMnuVar::TitulosServicios() {
    auto titulo = [this](const QString& nombre, const QString& texto) {
        if (QAction* a = findChild<QAction*>(nombre)) a->setText(texto);
    };
    const QString s = QStringLiteral("Servicios ");
    const QString r = QStringLiteral(" Relacionados");
    titulo(QStringLiteral("MnuPreLis"), s + NombreFuente1);
    titulo(QStringLiteral("MnuPrePre"), s + NombreFuente1 + r);
    titulo(QStringLiteral("MnuPreLip"), s + NombreFuente2);
    titulo(QStringLiteral("MnuPrePrp"), s + NombreFuente2 + r);
    titulo(QStringLiteral("MnuPrsPrs"), s + NombreFuente1);
    titulo(QStringLiteral("MnuPrsPrp"), s + NombreFuente2);
}

// Fills slots from the first option on, at most 25, and drops any options after the 25th. With
// three options, slots 1 to 3 show their texts and slots 4 to 25 stay hidden. The option text is
// also stored as the code, so Eleccion() returns (id, text). An empty list changes nothing.
void FrmOtrMnuVar::CargarMenuProgramas(const std::vector<OpcionCombo>& programas) {
    int n = 1;
    for (const OpcionCombo& p : programas) {
        if (n > 25) break;
        // The id and code are written even when the action lookup fails.
        if (QAction* a = findChild<QAction*>(QStringLiteral("MnuPrgP") + Dos(n))) {
            a->setVisible(true);
            a->setText(p.texto);
        }
        idsProgramas_[n - 1] = p.id;
        siglasProgramas_[n - 1] = p.texto;
        ++n;
    }
}

// The first three options name slots 1 to 3 in order; with two options, slot 3 keeps its "Fuente3"
// title. Slot 4 is always retitled TODAS, whatever the list holds.
void FrmOtrMnuVar::CargarMenuFuentes(const std::vector<OpcionCombo>& fuentes) {
    int k = 1;
    for (const OpcionCombo& f : fuentes) {
        if (k > 3) break;
        if (QAction* a = findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(k))) {
            a->setVisible(true);
            a->setText(f.texto);
        }
        ++k;
    }
    if (QAction* a = findChild<QAction*>(QStringLiteral("MnuFueFu4"))) {
        a->setVisible(true);
        a->setText(QStringLiteral("TODAS"));
    }
}

// Every name looked up in this method must exist, because the results are used without a check.
// The constructor creates all of them.
void FrmOtrMnuVar::CargarMenuGrilla() {
    auto item = [this](const QString& nombre) { return findChild<QAction*>(nombre); };
    const DescriptorMenuGrilla& d = DatosMenuGrilla;
    item(QStringLiteral("MnuGriFil"))->setText(QStringLiteral("Número de Filas: ") + QString::number(d.filas));
    item(QStringLiteral("MnuGriCol"))->setText(QStringLiteral("Número de Columnas: ") + QString::number(d.columnas));
    // A part with lines (one a text line, at most `maximo`): its separator, its heading and the lines.
    const auto parte = [&item](const QString& texto, const QString& separador, const QString& cabeza,
                               const QString& linea, int maximo) {
        // Empty lines are dropped: "a\n\nb\n" gives two lines, "a" and "b", which fill slots 1 and
        // 2.
        const QStringList lineas = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // With no text, the separator and the heading stay hidden.
        if (lineas.isEmpty()) return;
        item(separador)->setVisible(true);
        item(cabeza)->setVisible(true);
        // Stops at whichever is smaller, the line count or maximo. maximo must not exceed the
        // slots the constructor made: 6 for the legend, 4 for the columns.
        for (int k = 1; k <= maximo && k <= lineas.size(); ++k) {
            QAction* a = item(linea.arg(k));
            a->setText(lineas[k - 1]);
            a->setVisible(true);
        }
    };
    // The legend: one colour line per text line, at most six.
    parte(d.leyenda, QStringLiteral("MnuGriLi1"), QStringLiteral("MnuGriVis"), QStringLiteral("MnuGriVisCo%1"), 6);
    // A grid that has an export title is exported by its F5 key.
    if (!d.titulo.isEmpty()) {
        item(QStringLiteral("MnuGriLi2"))->setVisible(true);
        item(QStringLiteral("MnuGriExp"))->setVisible(true);
    }
    // The columns that open what stands behind a figure, at most four.
    parte(d.dobleClic, QStringLiteral("MnuGriLi3"), QStringLiteral("MnuGriDob"), QStringLiteral("MnuGriDobCn%1"), 4);
    // Resets the shared descriptor so the next grid pop-up does not reuse this one's legend, title
    // or columns. Whoever wants a filled grid menu must set it again before each build.
    DatosMenuGrilla = DescriptorMenuGrilla{};
}

// Builds the information menu, which only the Fondo context uses. Items passed to abrir open a
// window by key through FrmMdi when an instance exists, and leave eleccion_ untouched. Items not
// passed to abrir are labels.
void FrmOtrMnuVar::CargarMenuInformacion(Conexion& db) {
    QMenu* der = NuevoMenu(QStringLiteral("MnuDer"), QStringLiteral("Derecho"));
    auto abrir = [this](QAction* a, const QString& clave) {
        connect(a, &QAction::triggered, this, [clave] {
            if (FrmMdi* mdi = FrmMdi::Instancia()) mdi->AbrirDesdeInformacion(clave);
        });
    };
    // Read once, because it feeds both the last-movement line and the delay count.
    const QString ultimoMovimiento = ObtenerUltimaFechaMovimiento(db);
    abrir(Item(der, QStringLiteral("MnuDerUsu"), QStringLiteral("Usuario: ") + NombreUsuario),
          QStringLiteral("AdmRegUsu"));
    abrir(Item(der, QStringLiteral("MnuDerEst"),
               QStringLiteral("Establecimiento: ") + ClaseEstablecimiento + QStringLiteral(" ") + NombreEstablecimiento),
          QStringLiteral("AdmRegAdm"));
    abrir(Item(der, QStringLiteral("MnuDerCod"), QStringLiteral("Código PI: ") + CodigoEstablecimiento),
          QStringLiteral("AdmRegAdm"));
    Separador(der, QStringLiteral("MnuDerLin1"));
    // Taken once so the date line and the delay use the same day.
    const QDate hoy = Hoy();
    Item(der, QStringLiteral("MnuDerFch"), QStringLiteral("Fecha computadora: ") + FechaATexto(hoy));
    abrir(Item(der, QStringLiteral("MnuDerReg"), QStringLiteral("Último registro: ") + ObtenerUltimoRegistro(db)),
          QStringLiteral("AdmRepAdm"));
    abrir(Item(der, QStringLiteral("MnuDerMov"), QStringLiteral("Último movimiento: ") + ultimoMovimiento),
          QStringLiteral("AdmRepAdm"));
    QDate desde = TextoAFecha(ultimoMovimiento);
    // A movement date that does not parse counts from today.
    if (!desde.isValid()) desde = hoy;
    Item(der, QStringLiteral("MnuDerDia"),
         QStringLiteral("Días de Retraso (") + CalcularTiempoTranscurrido(desde, hoy) + QStringLiteral(")"));
    abrir(Item(der, QStringLiteral("MnuDerGes"), QStringLiteral("Gestión: ") + QString::number(GestionActual)),
          QStringLiteral("AdmRepAdm"));
    Separador(der, QStringLiteral("MnuDerLin2"));
    abrir(Item(der, QStringLiteral("MnuDerImm"), QStringLiteral("Último IMM: ") + ObtenerUltimoReporte(db, QStringLiteral("IMM"))),
          QStringLiteral("BexRepImm"));
    abrir(Item(der, QStringLiteral("MnuDerRps"),
               QStringLiteral("Último REPES: ") + ObtenerUltimoReporte(db, QStringLiteral("REPES"))),
          QStringLiteral("BexRepRps"));
    abrir(Item(der, QStringLiteral("MnuDerCpt"), QStringLiteral("Último CPT: ") + ObtenerUltimoReporte(db, QStringLiteral("CPT"))),
          QStringLiteral("BexRepCpt"));
    // The alerts submenu appears only when the configuration entry at index 2 is 1.
    if (ConfiguracionEstablecimiento[2] == 1) {
        Separador(der, QStringLiteral("MnuDerLin3"));
        QMenu* ale = SubmenuDe(der, QStringLiteral("MnuDerAle"), QStringLiteral("Alertas"));
        // The text ends with "(" and the count closes it: "Saldo Cero (" with a count of 4 gives
        // "Saldo Cero (4)".
        auto alerta = [&](const QString& nombre, const QString& texto, int cuenta, const QString& clave) {
            abrir(Item(ale, nombre, texto + QString::number(cuenta) + QStringLiteral(")")), clave);
        };
        const QString sdo = QStringLiteral("AlmRepSdo"), ven = QStringLiteral("AlmRepVen"), med = QStringLiteral("BexRepMed");
        const AlertasSaldo saldos = ContarAlertasSaldo(db);  // one pass over the ledger for both
        alerta(QStringLiteral("MnuDerAleCer"), QStringLiteral("Saldo Cero ("), saldos.cero, sdo);
        alerta(QStringLiteral("MnuDerAleMin"), QStringLiteral("Saldo Mínimo ("), saldos.minimo, sdo);
        Separador(ale, QStringLiteral("MnuDerAleLin1"));
        alerta(QStringLiteral("MnuDerAleVen"), QStringLiteral("Vencidos ("), ContarAlertaVencimiento(db, QStringLiteral("Ven")), ven);
        alerta(QStringLiteral("MnuDerAleV13"), QStringLiteral("Vencimiento 1 a 3 Meses ("),
               ContarAlertaVencimiento(db, QStringLiteral("1a3")), ven);
        alerta(QStringLiteral("MnuDerAleV46"), QStringLiteral("Vencimiento 4 a 6 Meses ("),
               ContarAlertaVencimiento(db, QStringLiteral("4a6")), ven);
        alerta(QStringLiteral("MnuDerAleV71"), QStringLiteral("Vencimiento 7 a 12 Meses ("),
               ContarAlertaVencimiento(db, QStringLiteral("7a1")), ven);
        Separador(ale, QStringLiteral("MnuDerAleLin2"));
        alerta(QStringLiteral("MnuDerAleDes"), QStringLiteral("Desabastecidos ("),
               ContarAlertaAbastecimiento(db, QStringLiteral("Des")), med);
        alerta(QStringLiteral("MnuDerAleSob"), QStringLiteral("Sobreabastecidos ("),
               ContarAlertaAbastecimiento(db, QStringLiteral("Sob")), med);
        Separador(ale, QStringLiteral("MnuDerAleLin3"));
        alerta(QStringLiteral("MnuDerAleDsf"), QStringLiteral("Revisión Dis. Saldo Fijo ("),
               ContarAlertaRevisionDistribucion(db), QStringLiteral("DisRepDsf"));
    }
    Separador(der, QStringLiteral("MnuDerLin4"));
    // The colour submenus are legends only; none of their items is connected.
    QMenu* cve = SubmenuDe(der, QStringLiteral("MnuDerCve"), QStringLiteral("Colores de Ventana"));
    Item(cve, QStringLiteral("MnuDerCveBlo"), QStringLiteral("Plomo: (Ventana Bloqueada)"));
    Item(cve, QStringLiteral("MnuDerCveHab"), QStringLiteral("Blanco: (Ventana Habilitada)"));
    Item(cve, QStringLiteral("MnuDerCveGua"), QStringLiteral("Celeste: (Ventana Guardada)"));
    QMenu* cre = SubmenuDe(der, QStringLiteral("MnuDerCre"), QStringLiteral("Colores de Registro"));
    Item(cre, QStringLiteral("MnuDerCreEnf"), QStringLiteral("Amarillo: (Posición del Enfoque)"));
    Item(cre, QStringLiteral("MnuDerCreCom"), QStringLiteral("Blanco: (Datos Completos)"));
    Item(cre, QStringLiteral("MnuDerCreInc"), QStringLiteral("Rosado: (Datos Incompletos)"));
    Item(cre, QStringLiteral("MnuDerCreErr"), QStringLiteral("Rojo: (Error de Registro)"));
    Separador(der, QStringLiteral("MnuDerLin5"));
    QMenu* her = SubmenuDe(der, QStringLiteral("MnuDerHer"), QStringLiteral("Herramientas"));
    connect(Item(her, QStringLiteral("MnuDerHerArc"), QStringLiteral("Archivos ocultos USB")), &QAction::triggered, this, [] {
        if (FrmMdi* mdi = FrmMdi::Instancia()) mdi->MostrarHerramientaUsb();
    });
    QAction* con = Item(her, QStringLiteral("MnuDerHerCon"), QStringLiteral("Configuraciones"));
    con->setShortcut(QKeySequence(Qt::Key_F9));
    con->setShortcutContext(Qt::WidgetShortcut);  // a label only: F9 belongs to the main menu
    abrir(con, QStringLiteral("AdmHerCon"));
    Separador(her, QStringLiteral("MnuDerHerLin"));
    // Shows the window name as it was when the menu was built.
    Item(her, QStringLiteral("MnuDerHerVen"), QStringLiteral("Ventana activa: (") + VentanaActual + QStringLiteral(")"));
    Separador(der, QStringLiteral("MnuDerLin6"));
    connect(Item(der, QStringLiteral("MnuDerAyu"), QStringLiteral("Ayuda")), &QAction::triggered, this, [] {
        if (FrmMdi* mdi = FrmMdi::Instancia()) mdi->MostrarAyuda();
    });
}

} // namespace pluva
