/*
 * Lets the user pick movement filters, reads the matching rows once, and pivots them in memory
 * into a grid the user can reshape and export. A four-state machine (Reposo, Filtros, Construido,
 * Exportado) decides which controls work. Nuevo loads the filter lists. Generar reads rows into
 * filas_ and resets diseno_. The field lists and measure boxes then edit diseno_, and each edit
 * calls Recalcular, which rebuilds vista_ from filas_. Imprimir writes vista_ to an .xlsx file and
 * locks everything except Cancelar.
 */
#include "storage/FrmAlmCubMov.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "platform/dialogos.h"
#include "platform/escritorio.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "ui/cajas.h"
#include "ui/controles.h"

namespace pluva {

namespace {

// Item role that holds the CampoCubo value as an int, so reading the panel does not depend on the
// shown name.
constexpr int kDatoCampo = Qt::UserRole + 1;

// Each field list accepts drops from the others and moves the dropped item rather than copying it.
QListWidget* CrearListaCampos(QWidget* padre, const char* nombre) {
    auto* l = new QListWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setDragDropMode(QAbstractItemView::DragDrop);
    l->setDefaultDropAction(Qt::MoveAction);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setMaximumHeight(90);
    return l;
}

} // namespace

FrmAlmCubMov::FrmAlmCubMov(const QString& clave, QWidget* padre) : VentanaTrabajo(clave, "FrmAlmCubMov", padre) {
    setWindowTitle(QStringLiteral("Almacenamiento > Cubo Dinámico > Movimiento de Suministros"));
    PicTit = CrearImagenTitulo(this, QStringLiteral("AlmCubMov.jpg"));
    CboFin = CrearCombo(this, "CboFin");
    CboPrg = CrearCombo(this, "CboPrg");
    CboMov = CrearCombo(this, "CboMov");
    CboTip = CrearCombo(this, "CboTip");
    CboCla = CrearCombo(this, "CboCla");
    CmdGenerar = CrearBoton(this, "CmdGenerar", QStringLiteral("&Generar"));
    CmdGenerar->setToolTip(QStringLiteral("Generar informacion de movimiento de suministros."));
    CmdImprimir = CrearBotonAyuda(this, "CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU6"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    InstalarFoco(CmdGenerar);
    CubRep = CrearGrilla(this, "CubRep");
    LstFil = CrearListaCampos(this, "LstFil");
    LstCol = CrearListaCampos(this, "LstCol");
    LstSin = CrearListaCampos(this, "LstSin");
    ChkCan = CrearCasilla(this, "ChkCan", QStringLiteral("Cantidad"));
    ChkTot = CrearCasilla(this, "ChkTot", QStringLiteral("C./Total"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* filtros = new QGridLayout;
    filtros->addWidget(Etiqueta(this, "F. / Reposición:"), 0, 0);
    filtros->addWidget(CboFin, 0, 1);
    filtros->addWidget(Etiqueta(this, "Programa de Salud:"), 0, 2);
    filtros->addWidget(CboPrg, 0, 3);
    filtros->addWidget(Etiqueta(this, "Movimiento:"), 0, 4);
    filtros->addWidget(CboMov, 0, 5);
    filtros->addWidget(Etiqueta(this, "Tipo:"), 1, 0);
    filtros->addWidget(CboTip, 1, 1);
    filtros->addWidget(Etiqueta(this, "Clasificación:"), 1, 2);
    filtros->addWidget(CboCla, 1, 3);
    filtros->addWidget(CmdGenerar, 1, 5, Qt::AlignRight);
    filtros->setColumnStretch(1, 1);
    filtros->setColumnStretch(3, 1);
    filtros->setColumnStretch(5, 1);
    raiz->addLayout(filtros);
    auto* panel = new QHBoxLayout;
    for (auto [texto, lista] : {std::pair{"Filas:", LstFil}, std::pair{"Columnas:", LstCol}, std::pair{"Sin usar:", LstSin}}) {
        auto* caja = new QVBoxLayout;
        caja->addWidget(Etiqueta(this, texto));
        caja->addWidget(lista);
        panel->addLayout(caja, 1);
    }
    auto* medidas = new QVBoxLayout;
    medidas->addWidget(Etiqueta(this, "Medidas:"));
    medidas->addWidget(ChkCan);
    medidas->addWidget(ChkTot);
    medidas->addStretch();
    panel->addLayout(medidas);
    raiz->addLayout(panel);
    raiz->addWidget(CubRep, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdImprimir, CmdNuevo, CmdCancelar}) botones->addWidget(b);
    raiz->addLayout(botones);

    // Enter from the source skips the program box while it is disabled, which is unless the second
    // source is chosen.
    InstalarFoco(CboFin, [this]() -> QWidget* { return CboPrg->isEnabled() ? CboPrg : CboMov; });
    InstalarFoco(CboPrg, CboMov);
    ExigirComboAlEnfocar(CboPrg, CboFin, QStringLiteral("Seleccionar la fuente de reposición."));
    // Enter from the movement class goes to the first enabled of type and classification, and
    // otherwise to Generar.
    InstalarFoco(CboMov, [this]() -> QWidget* {
        if (CboTip->isEnabled()) return CboTip;
        if (CboCla->isEnabled()) return CboCla;
        return CmdGenerar;
    });
    InstalarFoco(CboTip, [this]() -> QWidget* { return CboCla->isEnabled() ? static_cast<QWidget*>(CboCla) : CmdGenerar; });
    InstalarFoco(CboCla, CmdGenerar);
    connect(CboFin, &QComboBox::activated, this, [this](int) { CboFin_Click(); });
    connect(CboMov, &QComboBox::activated, this, [this](int) { CboMov_Click(); });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(CmdGenerar, &QPushButton::clicked, this, [this] { CmdGenerar_Click(); });
    connect(CmdImprimir, &QPushButton::clicked, this, [this] { CmdImprimir_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    // A field dropped anywhere in the panel: the view again, once the drop is complete.
    for (QListWidget* l : {LstFil, LstCol, LstSin}) {
        // When a row is inserted, the source list still holds the dragged item, because a move
        // removes it only after the drop. Reading at once would count that field in two lists. The
        // llenandoPanel_ check keeps LlenarPanel's own insertions from queuing reads.
        connect(l->model(), &QAbstractItemModel::rowsInserted, this, [this] {
            if (!llenandoPanel_) QTimer::singleShot(0, this, [this] { LeerPanel(); });
        });
        connect(l->model(), &QAbstractItemModel::rowsMoved, this, [this] {
            if (!llenandoPanel_) QTimer::singleShot(0, this, [this] { LeerPanel(); });
        });
    }
    // Unchecking the last checked measure rechecks it. For example, turning Cantidad off while
    // C./Total is off puts Cantidad back on; diseno_ then takes both boxes as they stand.
    for (QCheckBox* c : {ChkCan, ChkTot})
        connect(c, &QCheckBox::clicked, this, [this, c] {
            // One measure at least stays shown.
            if (!ChkCan->isChecked() && !ChkTot->isChecked()) c->setChecked(true);
            diseno_.cantidad = ChkCan->isChecked();
            diseno_.total = ChkTot->isChecked();
            Recalcular();
        });
    ConectarGrillaVentana(this, *CubRep, false);
    FijarTamanoDisenado(this, 15210, 9435);
    // Starts in Reposo: the filters are cleared, shaded and disabled, and only Nuevo and Cancelar
    // can be used.
    FijarEstadoCubo(Estado::Reposo);
    CmdNuevo->setFocus();
}

// Sets the controls from the state alone. Reposo and Exportado empty all five filter boxes with
// their signals blocked. Only Filtros makes the filters editable, and even then the program box
// stays disabled until CboFin_Click enables it. The grid is emptied and disabled outside
// Construido and Exportado.
void FrmAlmCubMov::FijarEstadoCubo(Estado estado) {
    estado_ = estado;
    const std::vector<QWidget*> combos{CboFin, CboPrg, CboMov, CboTip, CboCla};
    const bool filtros = estado == Estado::Filtros;
    if (estado == Estado::Reposo || estado == Estado::Exportado) {
        for (QWidget* w : combos) {
            auto* c = static_cast<QComboBox*>(w);
            const QSignalBlocker b(c);
            c->clear();
        }
    }
    PintarControles(combos, filtros ? ColorBlanco : ColorSombraBoton);
    HabilitarControles(combos, filtros);
    if (filtros) {
        CboPrg->setEnabled(false);
        FijarColorFondo(CboPrg, ColorSombraBoton);
    }
    CmdGenerar->setEnabled(filtros);
    CmdImprimir->setEnabled(estado == Estado::Construido);
    CmdNuevo->setEnabled(estado == Estado::Reposo);
    const bool cubo = estado == Estado::Construido || estado == Estado::Exportado;
    for (QWidget* w : std::initializer_list<QWidget*>{LstFil, LstCol, LstSin, ChkCan, ChkTot}) w->setEnabled(estado == Estado::Construido);
    if (!cubo) {
        LimpiarGrilla(*CubRep, false);
        DeshabilitarGrilla(*CubRep);
    }
}

// Works only from Reposo. All four lists are read in one Ejecutar call before any control changes,
// so a failed read leaves the window untouched. The type box is filled later, by CboMov_Click.
void FrmAlmCubMov::CmdNuevo_Click() {
    if (estado_ != Estado::Reposo) return;
    std::vector<OpcionCombo> fuentes, programas, clasificaciones, clases;
    if (!Datos().Ejecutar([&](Conexion& db) {
            fuentes = OpcionesFuentes(db);
            programas = OpcionesProgramas(db);
            clasificaciones = OpcionesClasificaciones(db, 1);
            clases = OpcionesClasesMovimiento(db);
        }))
        return;
    FijarEstadoCubo(Estado::Filtros);
    const QSignalBlocker b1(CboFin), b2(CboPrg), b3(CboMov), b4(CboCla);
    CargarCombo(CboFin, fuentes);
    CargarCombo(CboPrg, programas);
    CargarCombo(CboMov, clases);
    CargarCombo(CboCla, clasificaciones);
    PrepararComboClasificaciones(CboCla);
    // Classification starts empty; left empty, Generar sends grupo 0.
    CboCla->setCurrentIndex(-1);
    CboFin->setFocus();
}

void FrmAlmCubMov::CboFin_Click() {
    // Index 1, the second source in load order, is the only choice that takes a program. Any other
    // choice clears and disables the program box.
    const bool segunda = CboFin->currentIndex() == 1;
    if (!segunda) CboPrg->setCurrentIndex(-1);
    CboPrg->setEnabled(segunda);
    FijarColorFondo(CboPrg, segunda ? ColorBlanco : ColorSombraBoton);
}

void FrmAlmCubMov::CboMov_Click() {
    // Classes below 2 get no movement types. For example, class 1 leaves the type box empty and
    // disabled, and Generar then sends mvsId 0.
    const int clase = DatoSeleccionado(CboMov);
    const QSignalBlocker b(CboTip);
    CboTip->clear();
    if (clase < 2) {
        CboTip->setEnabled(false);
        FijarColorFondo(CboTip, ColorSombraBoton);
        return;
    }
    std::vector<OpcionCombo> tipos;
    if (!Datos().Ejecutar([&](Conexion& db) { tipos = OpcionesTiposMovimiento(db, clase); })) return;
    // An extra entry with id 0 and empty text lets the user choose no type; Generar treats empty
    // text as no type filter.
    tipos.push_back({0, QString()});
    CargarCombo(CboTip, tipos);
    CboTip->setEnabled(true);
    FijarColorFondo(CboTip, ColorBlanco);
}

void FrmAlmCubMov::CmdGenerar_Click() {
    if (estado_ != Estado::Filtros) return;
    for (QComboBox* c : {CboFin, CboPrg, CboMov, CboTip, CboCla}) RestaurarColorCombo(c);
    // Each validator returns true when it found a problem, and that ends the click.
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
    if (ValidarPrograma(CboPrg, CboFin)) return;
    if (ValidarComboVacio(CboMov, QStringLiteral("Seleccionar el tipo de movimiento."))) return;
    FiltroCubo f;
    f.finId = DatoSeleccionado(CboFin);
    // No program chosen (index -1, as whenever the source is not the second) gives prgId 0.
    f.prgId = CboPrg->currentIndex() >= 0 ? DatoSeleccionado(CboPrg) : 0;
    f.clase = DatoSeleccionado(CboMov);
    f.mvsId = f.clase >= 2 && !CboTip->currentText().isEmpty() ? DatoSeleccionado(CboTip) : 0;
    // Classification counts only while its box is enabled and shows a text; otherwise grupo is 0.
    f.grupo = CboCla->isEnabled() && !CboCla->currentText().isEmpty() ? DatoSeleccionado(CboCla) : 0;
    std::vector<FilaCubo> filas;
    // The rows go into a local first, so a failed read keeps the previous filas_ and the Filtros
    // state.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { filas = LeerCubo(db, f); })) return;
    filas_ = std::move(filas);
    // Each new read starts from the default layout.
    diseno_ = DisenoCubo{};
    // The filters keep their choices, disabled.
    estado_ = Estado::Construido;
    HabilitarControles({CboFin, CboPrg, CboMov, CboTip, CboCla}, false);
    PintarControles({CboFin, CboPrg, CboMov, CboTip, CboCla}, ColorSombraBoton);
    CmdGenerar->setEnabled(false);
    CmdImprimir->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{LstFil, LstCol, LstSin, ChkCan, ChkTot}) w->setEnabled(true);
    // setChecked does not emit clicked, so the measure handler above does not run and diseno_
    // keeps its defaults.
    ChkCan->setChecked(true);
    ChkTot->setChecked(true);
    // The grid takes its colours while still empty (on a full grid every cell is visited).
    HabilitarGrilla(*CubRep);
    // The panel is filled before Recalcular, so the lists show the same layout the grid is built
    // from.
    LlenarPanel();
    Recalcular();
    CubRep->setFocus();
}

// Rebuilds all three lists from diseno_. The flag keeps the insertions made here from queuing a
// LeerPanel for each item.
void FrmAlmCubMov::LlenarPanel() {
    llenandoPanel_ = true;
    for (QListWidget* l : {LstFil, LstCol, LstSin}) l->clear();
    auto poner = [](QListWidget* l, const std::vector<CampoCubo>& campos) {
        for (CampoCubo c : campos) {
            auto* item = new QListWidgetItem(NombreCampoCubo(c), l);
            item->setData(kDatoCampo, static_cast<int>(c));
        }
    };
    poner(LstFil, diseno_.filas);
    poner(LstCol, diseno_.columnas);
    poner(LstSin, diseno_.SinUsar());
    llenandoPanel_ = false;
}

// Reads rows and columns back from the lists in their shown order; the unused list is not read
// back. A deferred read that arrives outside Construido, for example after an export, does
// nothing.
void FrmAlmCubMov::LeerPanel() {
    if (estado_ != Estado::Construido) return;
    auto leer = [](QListWidget* l) {
        std::vector<CampoCubo> r;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)) r.push_back(static_cast<CampoCubo>(l->item(i)->data(kDatoCampo).toInt()));
        return r;
    };
    diseno_.filas = leer(LstFil);
    diseno_.columnas = leer(LstCol);
    Recalcular();
}

// Applies the move to diseno_ first and then refills the lists from it. Here the panel follows the
// model, whereas a drag works the other way round.
void FrmAlmCubMov::MoverCampo(CampoCubo campo, int eje, int posicion) {
    if (estado_ != Estado::Construido) return;
    diseno_.Mover(campo, eje, posicion);
    LlenarPanel();
    Recalcular();
}

void FrmAlmCubMov::Recalcular() {
    // The view is always rebuilt from the stored rows, with no new database read.
    vista_ = CalcularCubo(filas_, diseno_);
    MostrarVista();
}

void FrmAlmCubMov::MostrarVista() { MostrarCuboEnGrilla(*CubRep, vista_); }

void FrmAlmCubMov::CmdImprimir_Click() {
    if (estado_ != Estado::Construido) return;
    FijarColorFondo(CmdImprimir, ColorCaraBoton);
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString ruta = ObtenerDialogos().GuardarArchivo(QStringLiteral("Exportar Cubo Dinamico (*.xlsx)"),
                                                    QStringLiteral("Exportar Cubo Dinamio (*.xlsx)"),
                                                    QDir(carpeta).filePath(NombreArchivoCubo(Hoy())));
    // An empty path leaves the cube as it is.
    if (ruta.isEmpty()) return;
    // For example, "cubo" becomes "cubo.xlsx", while "cubo.XLSX" is kept as typed.
    if (!ruta.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) ruta += QStringLiteral(".xlsx");
    const QFileInfo archivo(ruta);
    // The replace question is asked only when the final name, extension included, already exists;
    // answering No leaves everything as it was.
    if (archivo.exists() &&
        !MostrarMensajePregunta(QStringLiteral("Exite un archivo de cubo dinamico con el mismo nombre.\r(") +
                                    archivo.fileName() + QStringLiteral(")\r¿Desea remplazar el archivo existente?"),
                                QStringLiteral("Exc")))
        return;
    // The workbook goes to a scratch file moved over the path only when complete: "Sí"
    // deletes nothing first, and a failure leaves the old file and this cube as they were.
    QString error;
    bool exportado = false;
    Datos().Ocupado().Proteger([&] { exportado = ExportarCubo(vista_, ruta, &error); });
    if (!exportado) {
        MostrarMensajeError(QStringLiteral("No se pudo exportar el cubo dinámico en:\n") + QDir::toNativeSeparators(ruta) +
                            QStringLiteral("\n") + error);
        return;
    }
    // Once the export succeeds, the filters are emptied and the panel is locked. The grid stays
    // shown, and the highlighted Cancelar is the way out.
    estado_ = Estado::Exportado;
    for (QComboBox* c : {CboFin, CboPrg, CboMov, CboTip, CboCla}) {
        const QSignalBlocker b(c);
        c->clear();
    }
    PintarControles({CboFin, CboPrg, CboMov, CboTip, CboCla}, ColorSombraBoton);
    CmdImprimir->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{LstFil, LstCol, LstSin, ChkCan, ChkTot}) w->setEnabled(false);
    ObtenerEscritorio().Abrir(ruta);
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

// In Filtros, Cancelar discards the chosen filters and returns to Reposo; in every other state it
// closes the window.
void FrmAlmCubMov::CmdCancelar_Click() {
    if (estado_ == Estado::Filtros) {
        FijarEstadoCubo(Estado::Reposo);
        return;
    }
    Cerrar();
}

} // namespace pluva
