/*
 * Shows the kárdex of one supply in one of two books, the warehouse or the first-aid kits, chosen
 * from the window's key. "&Nuevo" opens the supply picker, which hands the choice back to
 * CargarSuministro. That method fills the supply's fields and month combos, reads today's balance
 * and the month to open on, then runs ConsultarKardex. ConsultarKardex loads the period's rows and
 * calls AgregarTotalesKardex to add a blue totals row. Changing a month re-runs the query,
 * printing exports the last statement kept in consulta_, and a double click opens the document
 * behind a cell.
 */
#include "upper_reports/FrmBexRepKar.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/peticiones.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// The colour of the totals row in both books, after loading and after every month change.
constexpr ColorVB kAzulTotal = 0xC07000;  // red 0, green 112, blue 192

// Warehouse grid: seventeen titles matching the seventeen widths below; Id and the four trailing
// id columns get width 0, so they stay hidden.
const QStringList kTitulosAlmacen{"Id",        "Fecha",   "Entradas", "Salidas", "Ajustes (+)", "Ajustes (-)",
                                  "Saldo",     "Nº de Doc.", "Recib./Exped.", "C./Unit.", "S./Val.", "Fecha Vto.",
                                  "Nº de Lote", "SalId",   "EntId",    "PosId",   "NegId"};
// The date columns are a little wider than the design's 1000 so a whole date shows.
const std::vector<int> kAnchosAlmacen{0, 1150, 1000, 1000, 1000, 1000, 1000, 2200, 2000, 1000, 1000, 1150, 1500, 0, 0, 0, 0};
// First-aid-kit grid: fifteen titles; Id, BotId, SalId, NegId and MvsId get width 0. Column 4 is
// "Ajustes (-)", which ChkPos toggles in this book.
const QStringList kTitulosBotiquines{"Id",       "Fecha",    "Distribución", "Salidas", "Ajustes (-)",
                                     "Saldo",    "Nº de Doc.", "Recib./Exped.", "C./Unit.", "S./Val.",
                                     "Botiquín", "BotId",    "SalId",        "NegId",   "MvsId"};
const std::vector<int> kAnchosBotiquines{0, 1150, 1050, 1000, 1000, 1000, 1500, 2700, 1000, 1000, 3450, 0, 0, 0, 0};

} // namespace

// The book from the key picks the title, picture and checkbox labels. Grid layout and focus keys
// are wired before Iniciar, and no supply is loaded until the picker hands one back.
FrmBexRepKar::FrmBexRepKar(const QString& clave, QWidget* padre)
    : VentanaLista(clave, "FrmBexRepKar", padre), libro_(LibroDeClave(clave)) {
    const bool almacen = libro_ == LibroKardex::Almacen;
    setWindowTitle(almacen ? QStringLiteral("BEXO > Reportes > Kárdex Valorado (KV)")
                           : QStringLiteral("Distrubución > Reportes > Kárdex Distribución Interna (SV)"));
    PicTit = CrearImagenTitulo(this, almacen ? QStringLiteral("BexRepKar.jpg") : QStringLiteral("DisRepKad.jpg"));
    TxtCod = CajaMostrada(this, "TxtCod");
    TxtNom = CajaMostrada(this, "TxtNom");
    TxtCos = CajaMostrada(this, "TxtCos");
    TxtSal = CajaMostrada(this, "TxtSal");
    FijarCaracteres(TxtCod, 10);
    FijarCaracteres(TxtNom, 48);
    FijarCaracteres(TxtCos, 9);
    FijarCaracteres(TxtSal, 9);
    CboMe1 = CrearCombo(this, "CboMe1");
    CboMe2 = CrearCombo(this, "CboMe2");
    ChkEnt = CrearCasilla(this, "ChkEnt", almacen ? QStringLiteral("Entradas") : QStringLiteral("Distribu."));
    ChkSal = CrearCasilla(this, "ChkSal", QStringLiteral("Salidas"));
    ChkPos = CrearCasilla(this, "ChkPos", almacen ? QStringLiteral("Ajustes (+)") : QStringLiteral("Ajustes (-)"));
    ChkNeg = CrearCasilla(this, "ChkNeg", QStringLiteral("Ajustes (-)"));
    ChkEnt->setToolTip(QStringLiteral("Mostrar/Ocultar columna entradas."));
    ChkSal->setToolTip(QStringLiteral("Mostrar/Ocultar columna salidas."));
    ChkPos->setToolTip(almacen ? QStringLiteral("Mostrar/Ocultar columna ajustes positivos.")
                               : QStringLiteral("Mostrar/Ocultar columna ajustes negativos."));
    ChkNeg->setToolTip(QStringLiteral("Mostrar/Ocultar columna ajustes negativos."));
    // All four movement columns start shown, matching the checked boxes.
    for (QCheckBox* c : {ChkEnt, ChkSal, ChkPos, ChkNeg}) c->setChecked(true);
    // The kits book has only three movement columns, and ChkPos already stands for its "Ajustes
    // (-)", so ChkNeg is hidden there.
    ChkNeg->setVisible(almacen);
    VfxKar = CrearGrilla(this, "VfxKar");
    CrearBotones(QStringLiteral("NU4"), QStringLiteral("IM1"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* fila1 = new QHBoxLayout;
    fila1->addWidget(Etiqueta(this, "Código:"));
    fila1->addWidget(TxtCod);
    fila1->addWidget(Etiqueta(this, "Suministro:"));
    fila1->addWidget(TxtNom, 1);
    fila1->addWidget(Etiqueta(this, "Costo:"));
    fila1->addWidget(TxtCos);
    fila1->addWidget(Etiqueta(this, "Saldo:"));
    fila1->addWidget(TxtSal);
    raiz->addLayout(fila1);
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(Etiqueta(this, "Desde:"));
    fila2->addWidget(CboMe1);
    fila2->addWidget(Etiqueta(this, "Hasta:"));
    fila2->addWidget(CboMe2);
    fila2->addSpacing(20);
    for (QCheckBox* c : {ChkEnt, ChkSal, ChkPos, ChkNeg}) fila2->addWidget(c);
    fila2->addStretch();
    raiz->addLayout(fila2);
    raiz->addWidget(VfxKar, 1);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdImprimir, CmdCancelar});

    // Keys: Enter moves on, F2 to the grid (with rows), Backspace in the last month back.
    InstalarFoco(CboMe1, CboMe2);
    InstalarFoco(CboMe2, VfxKar);
    // Rows() below 2 means only the titles row, so F2 is left to the combo when there is nothing
    // to select.
    const auto aLaGrilla = [this](int tecla) {
        if (tecla != Qt::Key_F2 || VfxKar->Rows() < 2) return false;
        VfxKar->setFocus();
        return true;
    };
    ConectarTeclas(CboMe1, aLaGrilla);
    ConectarTeclas(CboMe2, [this, aLaGrilla](int tecla) {
        if (tecla == Qt::Key_Backspace) {
            CboMe1->setFocus();
            return true;
        }
        return aLaGrilla(tecla);
    });
    connect(CboMe1, &QComboBox::activated, this, [this] { CboMes_Click(CboMe1); });
    connect(CboMe2, &QComboBox::activated, this, [this] { CboMes_Click(CboMe2); });
    // Checkbox i toggles grid column 2 + i and gives it width anchos[i] when shown; e.g. ChkPos (i
    // = 2) toggles column 4 at width 800. The arrays are captured by the lambdas.
    const int anchos[] = {840, 750, 800, 750};
    QCheckBox* casillas[] = {ChkEnt, ChkSal, ChkPos, ChkNeg};
    for (int i = 0; i < 4; ++i)
        connect(casillas[i], &QCheckBox::clicked, this, [this, i, anchos, casillas] {
            MostrarColumnaGrilla(casillas[i]->isChecked(), *VfxKar, 2 + i, anchos[i]);
        });
    connect(VfxKar, &QTableWidget::cellDoubleClicked, this, [this](int fila, int columna) {
        Datos().Proteger([&] { VfxKar_DobleClic(fila, columna); });
    });
    connect(VfxKar, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (VfxKar_Tecla(tecla)) VfxKar->ConsumirTecla();
    });
    connect(VfxKar, &Grilla::MenuSolicitado, this, [this](const QPoint& p) {
        // The context menu's column list follows the book's movement columns.
        MostrarMenuGrilla(*VfxKar, p, QString(), QString(),
                          libro_ == LibroKardex::Almacen ? QStringLiteral("Entradas\nSalidas\nAjustes (+)\nAjustes (-)")
                                                         : QStringLiteral("Distribución\nSalidas\nAjustes (-)"));
    });
    VfxKar->setMouseTracking(true);
    connect(VfxKar, &QTableWidget::cellEntered, this, [this](int fila, int columna) { VfxKar_Ayuda(fila, columna); });
    VfxKar->SetResaltarSoloConFoco(true);

    FijarCampos({TxtCod, TxtNom, TxtCos, TxtSal, CboMe1, CboMe2}, {CboMe1, CboMe2, ChkEnt, ChkSal, ChkPos, ChkNeg});
    AgregarGrilla(VfxKar);
    FijarAnchoDisenado(VfxKar, almacen ? kAnchosAlmacen : kAnchosBotiquines);
    LimpiarGrilla(*VfxKar, false);
    Iniciar();
    CmdNuevo->setFocus();
}

// Reapplied before each load, so the titles and widths follow the book even after a previous query
// or a cleared grid.
void FrmBexRepKar::ConfigurarGrillaKardex() {
    const bool almacen = libro_ == LibroKardex::Almacen;
    ConfigurarEncabezadoGrilla(*VfxKar, almacen ? kTitulosAlmacen : kTitulosBotiquines);
    ConfigurarAnchosGrilla(*VfxKar, almacen ? kAnchosAlmacen : kAnchosBotiquines);
}

// Nothing loads here; the supply arrives through CargarSuministro.
bool FrmBexRepKar::Cargar(Conexion& db) {
    (void)db;
    return false;  // the picker's hand-back loads
}

// While a supply is shown, "&Nuevo" does nothing.
void FrmBexRepKar::CmdNuevo_Click() {
    if (Estado() == EstadoLista::Activa) return;
    // The picker lists by this window's key and calls CargarSuministro.
    MostrarVentanaPeticion(QStringLiteral("OtrLisSel"), this, PeticionSelector{});
}

// Refills both month combos with signals blocked and no month chosen, then stores the supply and
// fills its fields. The balance and the month to open on are read before any rows. A supply
// arriving while one is shown is ignored.
void FrmBexRepKar::CargarSuministro(const SuministroElegido& s) {
    if (Estado() == EstadoLista::Activa) return;
    LimpiarGrilla(*VfxKar, true);
    for (QComboBox* c : {CboMe1, CboMe2}) {
        const QSignalBlocker b(c);
        c->clear();
        CargarComboMeses(c);
        c->setCurrentIndex(-1);
    }
    idSuministro_ = s.id;
    suministro_ = s;
    TxtCod->setText(s.codigo);
    TxtNom->setText(s.nombre + QStringLiteral(", ") + s.forma + QStringLiteral(", ") + s.concentracion);
    TxtCos->setText(s.costo);
    ConfigurarGrillaKardex();
    int mes = 0;
    double saldo = 0;
    // Both reads share one Ejecutar; if it fails, the cleared grid and supply fields stay and the
    // window does not become active.
    if (!Datos().Ejecutar([&](Conexion& db) {
            saldo = SaldoActualKardex(db, libro_, idSuministro_);
            mes = UbicarMesKardex(db, libro_, idSuministro_, GestionActual);
        }))
        return;
    TxtSal->setText(NumeroATexto(saldo));
    if (mes == 0) {
        // The supply's fields stay on screen over the titles; the window stays empty.
        MostrarMensajeAdvertencia(QStringLiteral("No hay movimientos registrados."));
        // The shaded combos stay that way until CboMes_Click paints them white.
        PintarControles({CboMe1, CboMe2}, ColorSombraBoton);
        return;
    }
    // Both combos open on the same month; e.g. mes 3 sets index 2 in "Desde" and "Hasta", so only
    // that month is listed.
    for (QComboBox* c : {CboMe1, CboMe2}) {
        const QSignalBlocker b(c);
        c->setCurrentIndex(mes - 1);
    }
    if (!Datos().Ejecutar([&](Conexion& db) { ConsultarKardex(db); })) return;
    FijarEstado(EstadoLista::Activa);
    HabilitarGrilla(*VfxKar);
    // The last row is the totals row that AgregarTotalesKardex appended.
    ColorearFila(*VfxKar, VfxKar->Rows() - 1, kAzulTotal, true);
}

void FrmBexRepKar::ConsultarKardex(Conexion& db) {
    // Months are combo index + 1, so the query and SaldoFinalKardex get months from 1 upward.
    const int mes1 = CboMe1->currentIndex() + 1, mes2 = CboMe2->currentIndex() + 1;
    const Sentencia s = ConsultaKardex(libro_, idSuministro_, mes1, mes2, GestionActual);
    ConfigurarGrillaKardex();
    CargarGrillaConNulos(*VfxKar, db, s.sql, s.parametros, ColumnasKardex(libro_),
                         QStringLiteral("No hay movimientos en el periodo seleccionado."), true);
    // The balance at the end of "Hasta" goes into the totals row; TxtSal keeps the current balance
    // read at load.
    saldoFinal_ = SaldoFinalKardex(db, libro_, idSuministro_, mes2, GestionActual);
    // Kept only after a successful load, so printing reproduces the period on screen.
    consulta_ = s;
    AgregarTotalesKardex();
}

// Sums are taken before the row is added, so the totals never count themselves; sumas[c - 2] holds
// column c. The saldo column's sum is then replaced by saldoFinal_, since a sum of balances means
// nothing.
void FrmBexRepKar::AgregarTotalesKardex() {
    QStringList sumas;
    for (int c = 2; c <= UltimaColumnaCantidad(libro_); ++c) sumas << SumarColumna(*VfxKar, c);
    VfxKar->SetRows(VfxKar->Rows() + 1);
    const int fila = VfxKar->Rows() - 1;
    for (int c = 2; c <= UltimaColumnaCantidad(libro_); ++c) VfxKar->SetTextMatrix(fila, c, sumas[c - 2]);
    // The balance the rows shown lead to (TxtSal keeps today's).
    VfxKar->SetTextMatrix(fila, ColumnaSaldo(libro_), NumeroATexto(saldoFinal_));
    ColorearTextoFila(*VfxKar, fila, ColorBlanco);
    ColorearFila(*VfxKar, fila, kAzulTotal, true);
}

// std::max keeps an empty grid (fewer than two rows) at 0.
int FrmBexRepKar::FilasDatos() const {
    // Every row but the titles and the totals row.
    return std::max(0, VfxKar->Rows() - 2);
}

// Without a shown supply, a month choice only clears the combos' colour. Otherwise "Hasta" before
// "Desde" (e.g. Desde index 5, Hasta index 2) warns, reddens the combo just changed and keeps the
// previous rows.
void FrmBexRepKar::CboMes_Click(QComboBox* combo) {
    PintarControles({CboMe1, CboMe2}, ColorBlanco);
    if (Estado() != EstadoLista::Activa) return;
    if (CboMe2->currentIndex() < CboMe1->currentIndex()) {
        MostrarMensajeAdvertencia(QStringLiteral("La selección del mes es incorrecto."));
        FijarColorFondo(combo, ColorRojo);
        return;
    }
    if (!Datos().Ejecutar([&](Conexion& db) { ConsultarKardex(db); })) return;
    HabilitarGrilla(*VfxKar);
    ColorearFila(*VfxKar, VfxKar->Rows() - 1, kAzulTotal, true);
}

// With only the titles and totals rows, FilasDatos is 0 and the print is refused, with "Imprimir"
// painted yellow.
void FrmBexRepKar::CmdImprimir_Click() {
    if (Estado() != EstadoLista::Activa) return;
    for (QPushButton* b : {CmdNuevo, CmdCancelar}) FijarColorFondo(b, ColorCaraBoton);
    // The totals row is not a row to print.
    if (FilasDatos() == 0) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay registros para imprimir."));
        FijarColorFondo(CmdImprimir, ColorAmarillo);
        return;
    }
    VentanaLista::CmdImprimir_Click();
}

// Exports consulta_, the last period queried, into the template named after the key, from sheet
// row 10. The supply's code, name, form, concentration and cost fill header values 0 to 4.
void FrmBexRepKar::Imprimir(Conexion& db) {
    (void)db;
    PeticionReporte p;
    p.sql = consulta_.sql;
    p.parametros = consulta_.parametros;
    p.plantilla = QStringLiteral("\\Reportes\\") + Clave() + QStringLiteral(".kvx");
    p.filaInicial = 10;
    p.clave = Clave();
    p.proteger = true;
    p.Valor(0) = suministro_.codigo;
    p.Valor(1) = suministro_.nombre;
    p.Valor(2) = suministro_.forma;
    p.Valor(3) = suministro_.concentracion;
    p.Valor(4) = suministro_.costo;
    ExportarReporteConsulta(p);
}

// Resets everything CargarSuministro set, including idSuministro_, so the next supply starts from
// a blank window.
void FrmBexRepKar::Vaciar() {
    for (QComboBox* c : {CboMe1, CboMe2}) {
        const QSignalBlocker b(c);
        c->clear();
    }
    for (QLineEdit* t : {TxtCod, TxtNom, TxtCos, TxtSal}) t->clear();
    LimpiarGrilla(*VfxKar, false);
    consulta_ = {};
    idSuministro_ = 0;
    suministro_ = {};
}

// Row 0 is the titles. The whole row goes to DocumentoDeCelda with the clicked column, and when it
// finds no document nothing opens.
void FrmBexRepKar::VfxKar_DobleClic(int fila, int columna) {
    if (Estado() != EstadoLista::Activa || fila < 1) return;
    QStringList celdas;
    for (int c = 0; c < VfxKar->Cols(); ++c) celdas << VfxKar->TextMatrix(fila, c);
    const std::optional<DocumentoKardex> d = DocumentoDeCelda(libro_, celdas, columna);
    if (!d) return;
    PeticionDetalle p;
    p.lista = d->tipo;
    p.ids = {d->id};
    AbrirDetalleLista(d->clave, this, p);
}

// The tooltip shows column 7 (the warehouse's "Nº de Doc.", the kits' "Recib./Exped."); in the
// kits book, from column 10 on, it shows column 10, "Botiquín".
void FrmBexRepKar::VfxKar_Ayuda(int fila, int columna) {
    if (fila < 1 || fila >= VfxKar->Rows()) {
        VfxKar->setToolTip(QString());
        return;
    }
    const int c = libro_ == LibroKardex::Botiquines && columna >= 10 ? 10 : 7;
    VfxKar->setToolTip(VfxKar->TextMatrix(fila, c));
}

// Works only with a selected row. F2 returns to the month combos and Enter moves to "Imprimir"
// when enabled, both consuming the key.
bool FrmBexRepKar::VfxKar_Tecla(int tecla) {
    if (!FilaSeleccionada(*VfxKar)) return false;
    if (tecla == Qt::Key_F2) {
        (CboMe1->isVisible() ? CboMe1 : CboMe2)->setFocus();
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
        return true;
    }
    return false;
}

} // namespace pluva
