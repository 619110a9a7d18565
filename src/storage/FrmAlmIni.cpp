/*
 * Records a supply's initial physical inventory. The user picks a supply that has no movements,
 * fills up to eight lot rows and saves them as one InventarioInicial. The grid below lists the
 * saved inventories for search, and for deletion with Delete. Each row's checkbox drives that row:
 * checking enables and whitens its controls, unchecking empties and greys them, and every change
 * recomputes the per-source counts and costs shown under the sheet. State changes from the base
 * window arrive through EstadoFijado, which locks every row before opening what that state allows.
 */
#include "storage/FrmAlmIni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "storage/controles_almacen_interno.h"
#include "ui/busqueda.h"
#include "ui/cajas.h"
#include "ui/comprobante.h"
#include "ui/controles_fecha.h"
#include "ui/modales.h"

namespace pluva {

using namespace almacen;

namespace {

bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

// Enter (or Space) in a control and its focus gain, handed to the window.
class FiltroFila : public QObject {
public:
    // The filter is parented to the control, so it is deleted with it; an empty tecla or foco
    // callback is skipped.
    FiltroFila(QWidget* control, std::function<bool(int)> tecla, std::function<void()> foco = {})
        : QObject(control), control_(control), tecla_(std::move(tecla)), foco_(std::move(foco)) {}

protected:
    // A key handler that returns true eats the key, so the control never sees it; focus gain is
    // only reported and still reaches the control.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != control_) return false;
        if (evento->type() == QEvent::FocusIn && foco_) foco_();
        if (evento->type() == QEvent::KeyPress && tecla_) return tecla_(static_cast<QKeyEvent*>(evento)->key());
        return false;
    }

private:
    QWidget* control_;
    std::function<bool(int)> tecla_;
    std::function<void()> foco_;
};

// Builds per-row object names, e.g. ("TxtCa", 3) gives "TxtCa3".
QByteArray Nombre(const char* base, int n) { return QByteArray(base) + QByteArray::number(n); }

} // namespace

// Pintados and Habilitados differ. cboPr and txtTo are coloured but left out of bulk enabling:
// cboPr is enabled only by CboFi_Click, and txtTo is a display box. dtpVt is enabled but never
// recoloured.
std::vector<QWidget*> FrmAlmIni::FilaLote::Pintados() const { return {txtCa, cboFi, cboPr, txtLo, cboGe, cboNa, txtCo, txtTo}; }
std::vector<QWidget*> FrmAlmIni::FilaLote::Habilitados() const { return {txtCa, cboFi, txtLo, cboGe, cboNa, dtpVt, txtCo}; }

FrmAlmIni::FrmAlmIni(const QString& clave, QWidget* padre) : VentanaRegistro(clave, "FrmAlmIni", padre) {
    setWindowTitle(QStringLiteral("Almacenamiento > Inventario Físico Inicial"));
    CmdSuministro = CrearBoton(this, "CmdSuministro", QStringLiteral("..."));
    TxtCod = CajaMostrada(this, "TxtCod", Qt::AlignHCenter);
    TxtSel = CajaMostrada(this, "TxtSel");
    DtpFch = new SelectorFecha(this);
    DtpFch->setObjectName(QStringLiteral("DtpFch"));
    DtpFch->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
    AjustarAnchoFecha(DtpFch);
    for (int n = 1; n <= 8; ++n) CrearFila(n);
    TxtSeg = CajaMostrada(this, "TxtSeg", Qt::AlignHCenter);
    TxtPro = CajaMostrada(this, "TxtPro", Qt::AlignHCenter);
    TxtVen = CajaMostrada(this, "TxtVen", Qt::AlignHCenter);
    TxtSal = CajaMostrada(this, "TxtSal", Qt::AlignHCenter);
    TxtCos = CajaMostrada(this, "TxtCos", Qt::AlignRight);
    TxtTot = CajaMostrada(this, "TxtTot", Qt::AlignRight);
    CboCol = CrearCombo(this, "CboCol");
    TxtBus = CrearTexto(this, "TxtBus", 50);
    TxtBu1 = CrearTexto(this, "TxtBu1", 50);
    TxtBu2 = CrearTexto(this, "TxtBu2", 50);
    TxtBu3 = CrearTexto(this, "TxtBu3", 50);
    CmdBuscar = CrearBoton(this, "CmdBuscar", QStringLiteral("?"));
    ChkBus = CrearCasilla(this, "ChkBus", QStringLiteral("Búsqueda Automática (F2)"));
    VfxIni = CrearGrilla(this, "VfxIni");
    CrearBotones();

    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Etiqueta(this, "Suministro:"), CmdSuministro, TxtCod, TxtSel,
                                                      Etiqueta(this, "Fecha:"), DtpFch})
        cabecera->addWidget(w);
    // Index 3 is TxtSel, after the label, the button and the code box, so the description takes
    // the spare width.
    cabecera->setStretch(3, 4);
    raiz->addLayout(cabecera);
    auto* hoja = new QGridLayout;
    const char* titulos[] = {"", "Cantidad", "F. / Reposición", "Programa de Salud", "Número de Lote", "Lote Gen.",
                             "Lote Nac.", "Fecha Vto.", "C./Unitario", "C./Total"};
    for (int c = 0; c < 10; ++c) hoja->addWidget(Etiqueta(this, titulos[c]), 0, c);
    for (int n = 1; n <= 8; ++n) {
        const FilaLote& f = filas_[static_cast<size_t>(n - 1)];
        int c = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{f.chk, f.txtCa, f.cboFi, f.cboPr, f.txtLo, f.cboGe, f.cboNa, f.dtpVt,
                                                          f.txtCo, f.txtTo})
            hoja->addWidget(w, n, c++);
    }
    raiz->addLayout(hoja);
    auto* totales = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Etiqueta(this, "S:"), TxtSeg, Etiqueta(this, "P:"), TxtPro,
                                                      Etiqueta(this, "V:"), TxtVen, Etiqueta(this, "Total:"), TxtSal,
                                                      Etiqueta(this, "Costo Valorizado:"), TxtCos, Etiqueta(this, "Costo Total:"),
                                                      TxtTot})
        totales->addWidget(w);
    raiz->addLayout(totales);
    auto* busqueda = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Etiqueta(this, "Buscar:"), CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3,
                                                      CmdBuscar, ChkBus})
        busqueda->addWidget(w);
    raiz->addLayout(busqueda);
    raiz->addWidget(VfxIni, 1);
    AgregarFilaBotones(raiz, {CmdAceptar, CmdNuevo, CmdCancelar});

    ControlesBusqueda cb;
    cb.cboCol = CboCol;
    cb.txtBus = TxtBus;
    cb.txtBu1 = TxtBu1;
    cb.txtBu2 = TxtBu2;
    cb.txtBu3 = TxtBu3;
    cb.cmdBuscar = CmdBuscar;
    cb.chkBus = ChkBus;
    cb.grilla = VfxIni;
    barra_ = new BarraBusqueda(this, cb);
    barra_->tresCajas = [](const QString& columna) { return BusquedaInventarioTresCajas(columna); };
    barra_->enterSoloTecleado = true;
    // The bar's search runs Buscar, which reloads the grid from the database with the bar's
    // criterion.
    barra_->buscar = [this] { Buscar(); };

    InstalarFoco(CmdSuministro);
    InstalarAyuda(CmdSuministro, QStringLiteral("SSU"));
    InstalarAyuda(CmdBuscar, QStringLiteral("BUS"));
    InstalarFoco(VfxIni);
    ConectarGrillaVentana(this, *VfxIni, true);
    // The tooltip joins columns 2 to 5 (code, supply, source, programme); the header row clears
    // it.
    connect(VfxIni, &QTableWidget::cellEntered, this, [this](int fila, int) {
        VfxIni->setToolTip(fila >= 1 ? QStringList{VfxIni->TextMatrix(fila, 2), VfxIni->TextMatrix(fila, 3),
                                                   VfxIni->TextMatrix(fila, 4), VfxIni->TextMatrix(fila, 5)}
                                           .join(QStringLiteral(", "))
                                     : QString());
    });
    connect(VfxIni, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) { VfxIni_KeyDown(tecla); });
    connect(CmdSuministro, &QPushButton::clicked, this, &FrmAlmIni::CmdSuministro_Click);
    // Only a date other than today is checked, and only while the picker is enabled, so
    // FijarFecha(Hoy()) and the locked saved state raise no check.
    connect(DtpFch, &QDateEdit::dateChanged, this, [this](const QDate& fecha) {
        if (DtpFch->isEnabled() && fecha != Hoy()) ValidarFechaHoy(DtpFch);
    });

    FijarCampos({TxtCod, TxtSel, TxtSeg, TxtPro, TxtVen, TxtSal, TxtCos, TxtTot}, {DtpFch, CmdSuministro});
    FijarFocoEdicion(CmdSuministro);
    // The search bar and the grid start greyed and disabled until EstadoFijado opens them in the
    // editing state with rows to show.
    barra_->MostrarCajas();
    barra_->Pintar(ColorSombraBoton);
    barra_->Habilitar(false);
    DeshabilitarGrilla(*VfxIni);
    VfxIni->setEnabled(false);
    Iniciar();
}

void FrmAlmIni::CrearFila(int n) {
    // Each row keeps its widgets in filas_[n - 1], with n from 1 to 8. The lambdas below hold a
    // reference to that element, so filas_ must keep its address for the window's lifetime.
    FilaLote& f = filas_[static_cast<size_t>(n - 1)];
    f.chk = CrearCasilla(this, Nombre("Chk", n).constData());
    f.txtCa = CrearTexto(this, Nombre("TxtCa", n).constData(), 7);
    f.txtCa->setAlignment(Qt::AlignCenter);
    f.cboFi = CrearCombo(this, Nombre("CboFi", n).constData());
    f.cboPr = CrearCombo(this, Nombre("CboPr", n).constData());
    f.txtLo = CrearTexto(this, Nombre("TxtLo", n).constData(), 20);
    f.cboGe = CrearCombo(this, Nombre("CboGe", n).constData());
    f.cboNa = CrearCombo(this, Nombre("CboNa", n).constData());
    f.dtpVt = new SelectorFecha(this);
    f.dtpVt->setObjectName(QString::fromLatin1(Nombre("DtpVt", n)));
    f.dtpVt->setDisplayFormat(QStringLiteral("MM/yyyy"));
    f.dtpVt->setDateRange(QDate(1900, 1, 1), QDate(2050, 12, 31));
    // The empty value (the range's first day) shows blank, not "01/1900".
    f.dtpVt->setSpecialValueText(QStringLiteral(" "));
    f.dtpVt->FijarValor(FechaVaciaSelector);
    AjustarAnchoFecha(f.dtpVt);
    f.txtCo = CrearTexto(this, Nombre("TxtCo", n).constData(), 8);
    f.txtCo->setText(QStringLiteral("0"));
    f.txtCo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.txtTo = CajaMostrada(this, Nombre("TxtTo", n).constData(), Qt::AlignRight);

    InstalarFiltro(f.txtCa, FiltrarNumeros);
    InstalarFiltro(f.txtLo, FiltrarLote, true);
    InstalarFiltro(f.txtCo, FiltrarDecimal);
    // cboFi gets no second control here; its own filter below picks the next one.
    InstalarFoco(f.txtCa, f.cboFi);
    InstalarFoco(f.cboFi);
    InstalarFoco(f.cboPr, f.txtLo);
    InstalarFoco(f.txtLo, f.cboGe);
    InstalarFoco(f.cboGe, f.cboNa);
    InstalarFoco(f.cboNa, f.dtpVt);
    InstalarFoco(f.dtpVt, f.txtCo);
    InstalarFoco(f.txtCo, CmdAceptar);
    // Enter on the source goes to the programme only when the source takes one.
    f.cboFi->installEventFilter(new FiltroFila(f.cboFi, [&f](int tecla) {
        if (!EsEnter(tecla)) return false;
        (f.cboPr->isEnabled() ? static_cast<QWidget*>(f.cboPr) : f.txtLo)->setFocus();
        return true;
    }));
    // Lists are read when first needed: the sources and programmes from the database.
    f.cboFi->installEventFilter(new FiltroFila(f.cboFi, {}, [this, &f] {
        // A list is loaded on focus only when it is empty, so clearing a combo (by unchecking the
        // row or through LimpiarFilas) makes the next focus read it from the database again.
        if (f.cboFi->count() == 0) Datos().Ejecutar([&f](Conexion& db) { CargarCombo(f.cboFi, OpcionesFuentes(db)); });
    }));
    f.cboPr->installEventFilter(new FiltroFila(f.cboPr, {}, [this, &f] {
        if (f.cboPr->count() == 0) Datos().Ejecutar([&f](Conexion& db) { CargarCombo(f.cboPr, OpcionesProgramas(db)); });
    }));
    for (QComboBox* c : {f.cboGe, f.cboNa})
        c->installEventFilter(new FiltroFila(c, {}, [c] {
            // The generic and national choices are the fixed SI/NO pair.
            if (c->count() == 0) CargarComboOpciones(c, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
        }));
    // Space in the cost opens the next row.
    f.txtCo->installEventFilter(new FiltroFila(f.txtCo, [this, n](int tecla) {
        // Space is always eaten, even in row 8 where there is no next row, so it never enters the
        // cost.
        if (tecla != Qt::Key_Space) return false;
        if (n < 8) {
            FilaLote& siguiente = filas_[static_cast<size_t>(n)];
            // A next row that is already checked or still disabled is left as is; checking it runs
            // Chk_Click, which focuses its quantity.
            if (!siguiente.chk->isChecked() && siguiente.chk->isEnabled()) siguiente.chk->setChecked(true);
        }
        return true;
    }));

    connect(f.chk, &QCheckBox::toggled, this, [this, n](bool marcado) { Chk_Click(n, marcado); });
    connect(f.cboFi, &QComboBox::currentIndexChanged, this, [this, n](int indice) { CboFi_Click(n, indice); });
    auto cambio = [this, &f] {
        // Example: quantity 5 and cost 2.5 give a row total of 12.5; the sheet totals follow
        // through Recalcular.
        f.txtTo->setText(NumeroATexto(Val(f.txtCa->text()) * Val(f.txtCo->text())));
        Recalcular();
    };
    connect(f.txtCa, &QLineEdit::textChanged, this, cambio);
    connect(f.txtCo, &QLineEdit::textChanged, this, cambio);
    PintarControles(f.Pintados(), ColorSombraBoton);
    // Rows start greyed, disabled and unchecked; CargarSuministro enables the checkboxes once a
    // supply is chosen.
    HabilitarControles(f.Habilitados(), false);
    f.cboPr->setEnabled(false);
    f.chk->setEnabled(false);
}

// ---- the sheet

void FrmAlmIni::Chk_Click(int n, bool marcado) {
    FilaLote& f = filas_[static_cast<size_t>(n - 1)];
    // Checking opens the row for input. Unchecking empties every text and list, so an unchecked
    // row leaves nothing behind, and FilasMarcadas skips it.
    if (marcado) {
        PintarControles(f.Pintados(), ColorBlanco);
        HabilitarControles(f.Habilitados(), true);
        if (f.txtCa->isEnabled()) f.txtCa->setFocus();
    } else {
        for (QLineEdit* t : {f.txtCa, f.txtLo, f.txtCo}) t->clear();
        for (QComboBox* c : {f.cboFi, f.cboPr, f.cboGe, f.cboNa}) c->clear();
        PintarControles(f.Pintados(), ColorSombraBoton);
        HabilitarControles(f.Habilitados(), false);
    }
    // In both cases the programme stays off until a source at index 1 is chosen, and the expiry
    // returns to empty.
    f.cboPr->setEnabled(false);
    f.dtpVt->FijarValor(FechaVaciaSelector);
    Recalcular();
}

void FrmAlmIni::CboFi_Click(int n, int indice) {
    FilaLote& f = filas_[static_cast<size_t>(n - 1)];
    // Only the source at list index 1 takes a programme. Any other choice, including none (-1)
    // after clearing, empties and locks the programme list.
    if (indice == 1) {
        FijarColorFondo(f.cboPr, ColorBlanco);
        f.cboPr->setEnabled(true);
    } else {
        f.cboPr->clear();
        FijarColorFondo(f.cboPr, ColorSombraBoton);
        f.cboPr->setEnabled(false);
    }
    Recalcular();
}

std::vector<FilaInventario> FrmAlmIni::FilasMarcadas() const {
    std::vector<FilaInventario> filas;
    for (const FilaLote& f : filas_) {
        if (!f.chk->isChecked()) continue;
        FilaInventario r;
        // The quantity is truncated to an int. A missing source, or a programme that is unselected
        // or has empty text, is stored as id 0.
        r.cantidad = static_cast<int>(Val(f.txtCa->text()));
        r.finId = f.cboFi->currentIndex() >= 0 ? DatoSeleccionado(f.cboFi) : 0;
        r.prgId = f.cboPr->currentIndex() >= 0 && !f.cboPr->currentText().isEmpty() ? DatoSeleccionado(f.cboPr) : 0;
        r.lote = f.txtLo->text();
        r.generico = f.cboGe->currentText();
        r.nacional = f.cboNa->currentText();
        r.vencimiento = TextoAFecha(f.dtpVt->Valor());
        r.costo = TextoCosto(f.txtCo->text());
        filas.push_back(r);
    }
    return filas;
}

void FrmAlmIni::Recalcular() {
    const AcumuladosInventario a = CalcularAcumuladosInventario(FilasMarcadas());
    // porFuente is read at indexes 1 to 3 for the S, P and V boxes.
    TxtSeg->setText(QString::number(a.porFuente[1]));
    TxtPro->setText(QString::number(a.porFuente[2]));
    TxtVen->setText(QString::number(a.porFuente[3]));
    TxtSal->setText(QString::number(a.total));
    TxtCos->setText(a.costoMaximo);
    // The cost total is the summed quantity times the single a.costoMaximo text, not the sum of
    // the row totals: a total of 15 with costoMaximo "3" gives 45.
    TxtTot->setText(NumeroATexto(a.total * Val(a.costoMaximo)));
}

void FrmAlmIni::DesmarcarFilas() {
    // Each change fires toggled and so Chk_Click, which empties and greys the row; rows that are
    // already unchecked emit nothing.
    for (FilaLote& f : filas_) f.chk->setChecked(false);
}

// Empties the rows without touching their checks or colours; clearing the combos makes them reload
// on the next focus.
void FrmAlmIni::LimpiarFilas() {
    for (FilaLote& f : filas_) {
        for (QLineEdit* t : {f.txtCa, f.txtLo, f.txtCo}) t->clear();
        for (QComboBox* c : {f.cboFi, f.cboPr, f.cboGe, f.cboNa}) c->clear();
    }
}

// ---- opening, choosing the supply

void FrmAlmIni::Vaciar() {
    // Rows are unchecked first, so their toggle handler empties and greys them and recomputes the
    // totals before the base window's own emptying runs.
    DesmarcarFilas();
    VentanaRegistro::Vaciar();
    LimpiarFilas();
    LimpiarGrilla(*VfxIni, false);
    barra_->Vaciar();
    // With idSuministro_ at 0, CmdAceptar_Click does nothing until a supply is loaded again.
    idSuministro_ = 0;
}

// Preparar reads the list with a connection and Preparado shows it, so lista_ carries the list
// between the two calls.
void FrmAlmIni::Preparar(Conexion& db) { lista_ = ListarInventarios(db); }

void FrmAlmIni::Preparado() {
    DtpFch->FijarFecha(Hoy());
    MostrarInventarios(lista_);
}

void FrmAlmIni::ConfigurarGrillaInventario() {
    LimpiarGrilla(*VfxIni, true);
    ConfigurarEncabezadoGrilla(*VfxIni, {QStringLiteral("MovId"), QStringLiteral("SelId"), QStringLiteral("Código"),
                                         QStringLiteral("Suministro"), QStringLiteral("F. / Reposición"),
                                         QStringLiteral("Programa"), QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."),
                                         QStringLiteral("Cantidad"), QStringLiteral("Saldo"), QStringLiteral("C./Unitario")});
    // MovId and SelId get width 0 and are hidden but stay readable: EliminarInventario takes SelId
    // from column 1.
    ConfigurarAnchosGrilla(*VfxIni, {0, 0, 900, 4650, 1500, 1500, 2000, 1300, 1000, 1200, 1300});
}

void FrmAlmIni::MostrarInventarios(const std::vector<QStringList>& filas) {
    ConfigurarGrillaInventario();
    AgregarFilas(*VfxIni, filas);
}

void FrmAlmIni::EstadoFijado(EstadoRegistro estado) {
    // Every state first locks all rows and checkboxes; CargarSuministro reopens the checkboxes
    // after a supply is chosen.
    for (FilaLote& f : filas_) {
        f.chk->setEnabled(false);
        HabilitarControles(f.Habilitados(), false);
        f.cboPr->setEnabled(false);
    }
    switch (estado) {
    case EstadoRegistro::Bloqueado:
        for (FilaLote& f : filas_) PintarControles(f.Pintados(), ColorSombraBoton);
        barra_->Pintar(ColorSombraBoton);
        barra_->Habilitar(false);
        DeshabilitarGrilla(*VfxIni);
        VfxIni->setEnabled(false);
        CmdSuministro->setEnabled(false);
        break;
    case EstadoRegistro::Edicion: {
        // Open: the supply is chosen first; the sheet and "&Aceptar" wait for it.
        for (FilaLote& f : filas_) PintarControles(f.Pintados(), ColorSombraBoton);
        CmdAceptar->setEnabled(false);
        // Rows() counts the header row 0, so a value above 1 means there is at least one inventory
        // to search or delete.
        const bool hayFilas = VfxIni->Rows() > 1;
        if (hayFilas) {
            barra_->Preparar(ColumnasBusquedaInventario(), 1);
            barra_->Pintar(ColorBlanco);
            HabilitarGrilla(*VfxIni);
        } else {
            barra_->Pintar(ColorSombraBoton);
            DeshabilitarGrilla(*VfxIni);
        }
        barra_->Habilitar(hayFilas);
        VfxIni->setEnabled(hayFilas);
        break;
    }
    case EstadoRegistro::Guardado:
        // Saved: the rows, bar and grid turn aqua, and the supply button and the date are locked.
        for (FilaLote& f : filas_) PintarControles(f.Pintados(), ColorAqua);
        barra_->Pintar(ColorAqua);
        barra_->Habilitar(false);
        ResaltarGrilla(*VfxIni);
        VfxIni->setEnabled(false);
        CmdSuministro->setEnabled(false);
        DtpFch->setEnabled(false);
        break;
    }
}

void FrmAlmIni::CmdSuministro_Click() { MostrarVentanaModal(QStringLiteral("OtrLisSel"), this); }

void FrmAlmIni::CargarSuministro(const SuministroElegido& s) {
    // Ignored outside editing. A failed database call returns silently, and a supply that already
    // has movements is refused with a warning.
    if (Estado() != EstadoRegistro::Edicion) return;
    bool movimientos = false;
    if (!Datos().Ejecutar([&](Conexion& db) { movimientos = SuministroTieneMovimientos(db, s.id); })) return;
    if (movimientos) {
        MostrarMensajeAdvertencia(QStringLiteral("Este suministro ya tiene movimientos registrados."));
        return;
    }
    // The sheet is reset before the new supply is shown, so rows from an earlier choice don't
    // carry over.
    DesmarcarFilas();
    VaciarControles(Campos());
    LimpiarFilas();
    idSuministro_ = s.id;
    TxtCod->setText(s.codigo);
    TxtSel->setText(s.descripcion);
    DtpFch->FijarFecha(Hoy());
    for (FilaLote& f : filas_) f.chk->setEnabled(true);
    CmdAceptar->setEnabled(true);
    // "&Nuevo" is locked while a supply is loaded; checking row 1 opens it through Chk_Click and
    // focuses its quantity.
    CmdNuevo->setEnabled(false);
    PintarControles(Campos(), ColorBlanco);
    filas_[0].chk->setChecked(true);
}

// ---- the save

bool FrmAlmIni::ValidarFila(FilaLote& f) {
    // Each Validar helper returns true when its check fails, so the first failure ends the row and
    // the later checks are not run.
    PintarControles(f.Pintados(), ColorBlanco);
    if (ValidarCero(f.txtCa, QStringLiteral("Registrar la cantidad."))) return false;
    if (ValidarComboVacio(f.cboFi, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarPrograma(f.cboPr, f.cboFi)) return false;
    if (ValidarTextoVacio(f.txtLo, QStringLiteral("Registrar el Nº de lote."))) return false;
    if (ValidarComboVacio(f.cboGe, QStringLiteral("Seleccionar si el lote es genérico."))) return false;
    if (ValidarComboVacio(f.cboNa, QStringLiteral("Seleccionar si el lote es nacional."))) return false;
    if (ValidarFechaVacia(f.dtpVt, QStringLiteral("Seleccionar la fecha de vencimiento."))) return false;
    // An expiry flagged by ValidarFechaVencimiento can still be kept by answering yes; answering
    // no returns focus to the date.
    if (ValidarFechaVencimiento(f.dtpVt) &&
        !MostrarMensajePregunta(QStringLiteral("¿Desea registrar esta fecha de todas formas?"), QStringLiteral("Que"))) {
        f.dtpVt->setFocus();
        return false;
    }
    if (ValidarCero(f.txtCo, QStringLiteral("Registrar el costo unitario del lote."))) return false;
    if (ValidarCosto(f.txtCo)) return false;
    // Runs only after every check passes, so a rejected row keeps its date as entered; the lot
    // check in ValidarHoja then sees the adjusted date.
    AjustarUltimoDiaMes(f.dtpVt);
    return true;
}

bool FrmAlmIni::ValidarHoja() {
    for (QPushButton* b : {CmdSuministro, CmdAceptar, CmdNuevo, CmdCancelar}) FijarColorFondo(b, ColorCaraBoton);
    if (FechaDocumentoRechazada(this, DtpFch, CmdAceptar)) return false;
    // A zero total in TxtSal stops the save before any row check; row 1 is checked and its
    // quantity marked yellow.
    if (Val(TxtSal->text()) == 0) {
        MostrarMensajeAdvertencia(QStringLiteral("Registrar el inventario para este suministro."));
        filas_[0].chk->setChecked(true);
        FijarColorFondo(filas_[0].txtCa, ColorAmarillo);
        filas_[0].txtCa->setFocus();
        return false;
    }
    // Only checked rows are validated, in order, stopping at the first one that fails.
    for (FilaLote& f : filas_)
        if (f.chk->isChecked() && !ValidarFila(f)) return false;
    // Runs after the row checks, so it compares the rows' adjusted expiry dates.
    if (LotesConVencimientoDistinto(FilasMarcadas())) {
        MostrarMensajeAdvertencia(QStringLiteral("Hay un número de lote con fecha de vencimiento incorrecta."));
        return false;
    }
    return true;
}

// The confirmation text shows the three per-source counts, the total and the valorized cost from
// the boxes Recalcular filled.
QString FrmAlmIni::Resumen() const {
    return QStringLiteral("¿Esta totalmente seguro que desea guardar estos datos?\n\n") + NombreFuente1 +
           QStringLiteral(" = ") + TxtSeg->text() + QStringLiteral("\n\n") + NombreFuente2 + QStringLiteral(" = ") +
           TxtPro->text() + QStringLiteral("\n\n") + NombreFuente3 + QStringLiteral(" = ") + TxtVen->text() +
           QStringLiteral("\n___________________\nTOTAL = ") + TxtSal->text() + QStringLiteral("\n\nCosto Valorizado = ") +
           TxtCos->text() + QStringLiteral(" Bs.");
}

void FrmAlmIni::CmdAceptar_Click() {
    // Nothing happens outside editing or before a supply is loaded. After that, the sheet must
    // validate and the user must confirm twice, the second time on the summary.
    if (Estado() != EstadoRegistro::Edicion || idSuministro_ == 0 || !ValidarHoja()) return;
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar el inventario de este suministro?"), QStringLiteral("Que")))
        return;
    if (!MostrarMensajePregunta(Resumen(), QStringLiteral("Que"))) return;
    InventarioInicial inv;
    inv.selId = idSuministro_;
    inv.fecha = DtpFch->Fecha();
    inv.filas = FilasMarcadas();
    bool guardado = false;
    Trabajo trabajo(this);
    trabajo.Ocupado();
    // Saving and reloading the list share one connection inside Trabajo; a failed run or an
    // unsaved result leaves the sheet open for editing.
    if (!trabajo.Ejecutar([&](Conexion& db) {
            guardado = GuardarInventarioInicial(db, inv).guardado;
            if (guardado) lista_ = ListarInventarios(db);
        }) ||
        !guardado)
        return;
    MostrarInventarios(lista_);
    // With more than nine rows, row Rows() - 9 goes to the top so that the last nine show: 20 rows
    // put row 11 at the top, showing rows 11 to 19.
    if (VfxIni->Rows() > 9)
        VfxIni->scrollTo(VfxIni->model()->index(VfxIni->Rows() - 9, 0), QAbstractItemView::PositionAtTop);
    FijarEstado(EstadoRegistro::Guardado);
    AnunciarGuardado(this, nullptr, nullptr, CmdNuevo);
}

void FrmAlmIni::CmdCancelar_Click() {
    // Whether the sheet was open is read before the base cancel runs, since the button colours
    // below apply only to cancelling an open sheet.
    const bool abierta = Estado() == EstadoRegistro::Edicion;
    VentanaRegistro::CmdCancelar_Click();
    if (!abierta) return;
    for (QPushButton* b : {CmdSuministro, CmdAceptar, CmdNuevo}) FijarColorFondo(b, ColorCaraBoton);
    FijarColorFondo(CmdCancelar, ColorAmarillo);
}

// ---- the list

void FrmAlmIni::Buscar() {
    // The bar's criterion goes to ListarInventarios. An empty result still replaces the grid,
    // leaving only the header, before the message is shown.
    const BusquedaLista b = barra_->Criterio();
    std::vector<QStringList> filas;
    if (!Datos().Ejecutar([&](Conexion& db) { filas = ListarInventarios(db, &b); })) return;
    MostrarInventarios(filas);
    if (filas.empty()) MostrarMensajeInformacion(QStringLiteral("No hay suministros con esa búsqueda."));
}

void FrmAlmIni::CargarLista() {
    std::vector<QStringList> filas;
    // Reloads the full list without a criterion, as after a deletion.
    if (!Datos().Ejecutar([&](Conexion& db) { filas = ListarInventarios(db); })) return;
    MostrarInventarios(filas);
}

void FrmAlmIni::VfxIni_KeyDown(int tecla) {
    // Delete acts only in editing and with at least one inventory row; ConsumirTecla keeps the
    // grid from handling the key itself.
    if (tecla != Qt::Key_Delete || VfxIni->Rows() < 2 || Estado() != EstadoRegistro::Edicion) return;
    VfxIni->ConsumirTecla();
    EliminarInventario();
}

void FrmAlmIni::EliminarInventario() {
    MarcarSeleccionRoja(*VfxIni);
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea eliminar el inventario de este suministro?"), QStringLiteral("Que"))) {
        SeleccionarPrimeraFila(*VfxIni);
        return;
    }
    // max(1, Row()) falls back to the first data row when the current row is the header or none: a
    // Row() of -1 reads row 1. Column 1 is the hidden SelId.
    const int selId = static_cast<int>(Val(VfxIni->TextMatrix(std::max(1, VfxIni->Row()), 1)));
    EliminacionInventario r = EliminacionInventario::OtrosMovimientos;
    if (!Trabajo(this).Ocupado().Ejecutar([&](Conexion& db) { r = EliminarInventarioSuministro(db, selId); })) {
        SeleccionarPrimeraFila(*VfxIni);
        return;
    }
    // The deletion is refused when the supply has other movements, and the list is not reloaded.
    if (r == EliminacionInventario::OtrosMovimientos) {
        MostrarMensajeAdvertencia(
            QStringLiteral("No se puede eliminar este suministro por que ya tiene registrados otros movimientos."));
        SeleccionarPrimeraFila(*VfxIni);
        return;
    }
    CargarLista();
    // A white TxtCod is taken as a sheet in use, and that sheet is emptied and locked.
    if (ColorFondo(TxtCod) == ColorBlanco) BloquearHoja();
    SeleccionarPrimeraFila(*VfxIni);
    MostrarMensajeInformacion(QStringLiteral("El inventario se eliminó correctamente."));
    if (QWidget* caja = barra_->CajaVisible()) caja->setFocus();
}

// Undoes CargarSuministro: it empties and greys the sheet, clears the supply id and locks every
// row and checkbox, leaving "&Aceptar" as it was.
void FrmAlmIni::BloquearHoja() {
    DesmarcarFilas();
    VaciarControles(Campos());
    LimpiarFilas();
    idSuministro_ = 0;
    PintarControles(Campos(), ColorSombraBoton);
    for (FilaLote& f : filas_) {
        PintarControles(f.Pintados(), ColorSombraBoton);
        f.chk->setEnabled(false);
        HabilitarControles(f.Habilitados(), false);
        f.cboPr->setEnabled(false);
    }
}

} // namespace pluva
