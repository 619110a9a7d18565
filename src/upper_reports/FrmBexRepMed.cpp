/*
 * Builds and runs the months-of-stock window. The constructor lays out five criteria combos, the
 * generate button and the grid, moves Enter focus through the criteria that are enabled, and wires
 * the grid's double click, Enter, context menu and hover. Cargar fills the combos from the
 * database and keeps the newest report month and the last movement date, which generation and
 * printing use later; Cargado then prepares the classification combo. The source and programme
 * choices decide whether the balance combo is fixed on General or left to the user. Generating
 * checks the criteria, runs the calculation under the busy guard, reshapes the grid for the chosen
 * number of months and colours each row whose MED is outside the thresholds.
 */
#include "upper_reports/FrmBexRepMed.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/validadores.h"
#include "domain/bandas.h"
#include "domain/combos_dominio.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/peticiones.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// Column widths for the MED grid: six fixed columns (SelId is hidden at width 0), one width per
// month column, then CPM and MED. A month column is visible (800) only when its index is at least
// 30 - meses, so with meses = 3 only columns 27, 28 and 29 show and the earlier month columns get
// 0.
std::vector<int> AnchosMed(int meses) {
    std::vector<int> a{0, 900, 2300, 1700, 2000, 1000};
    for (int c = kPrimeraColumnaMes; c < kPrimeraColumnaMes + kColumnasMes; ++c) a.push_back(c >= 30 - meses ? 800 : 0);
    a.push_back(800);
    a.push_back(800);
    return a;
}

// Titles follow the same column order as AnchosMed. ConfigurarGrillaMed overwrites the generic
// "Mes k" labels of the visible months.
QStringList TitulosMed() {
    QStringList t{QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                  QStringLiteral("Forma Farm./Present."), QStringLiteral("Concent./Unidad de M."), QStringLiteral("Saldo")};
    for (int k = 1; k <= kColumnasMes; ++k) t << QStringLiteral("Mes %1").arg(k);
    t << QStringLiteral("CPM") << QStringLiteral("MED");
    return t;
}

// Context-menu legend for the row colours set in CmdGenerar_Click, where rows in the Adecuado band
// keep the default colour.
const QString kLeyendaMed = QStringLiteral("Blanco: (MED Adecuado)\nAmarillo: (MED Sobre el Nivel Máximo)\n"
                                           "Naranja: (MED Bajo el Nivel Mínimo)\nRojo: (Sin saldo y Sin consumo)");

} // namespace

FrmBexRepMed::FrmBexRepMed(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmBexRepMed", padre) {
    setWindowTitle(QStringLiteral("BEXO > Reportes > Meses de Existencia Disponible (MED)"));
    PicTit = CrearImagenTitulo(this, QStringLiteral("BexRepMed.jpg"));
    CboFue = CrearCombo(this, "CboFue");
    CboPrg = CrearCombo(this, "CboPrg");
    CboSal = CrearCombo(this, "CboSal");
    CboMes = CrearCombo(this, "CboMes");
    CboCla = CrearCombo(this, "CboCla");
    CmdGenerar = CrearBoton(this, "CmdGenerar", QStringLiteral("&Generar"));
    CmdGenerar->setToolTip(QStringLiteral("Generar información de meses de existencia disponible."));
    InstalarFoco(CmdGenerar);
    VfxMed = CrearGrilla(this, "VfxMed");
    CrearBotones(QStringLiteral("NU1"), QStringLiteral("IM1"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* fila1 = new QHBoxLayout;
    fila1->addWidget(Etiqueta(this, "Fuente de Reposición:"));
    fila1->addWidget(CboFue, 1);
    fila1->addSpacing(20);
    fila1->addWidget(Etiqueta(this, "Programa de Salud:"));
    fila1->addWidget(CboPrg, 1);
    raiz->addLayout(fila1);
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(Etiqueta(this, "Saldo:"));
    fila2->addWidget(CboSal);
    fila2->addSpacing(20);
    fila2->addWidget(Etiqueta(this, "Consumo:"));
    fila2->addWidget(CboMes);
    fila2->addSpacing(20);
    fila2->addWidget(Etiqueta(this, "Clasificación:"));
    fila2->addWidget(CboCla, 1);
    fila2->addWidget(CmdGenerar);
    raiz->addLayout(fila2);
    raiz->addWidget(VfxMed, 1);
    AgregarFilaBotones(raiz, {CmdImprimir, CmdNuevo, CmdCancelar});

    // Enter moves on to the next criterion that is enabled.
    const auto primero = [](std::initializer_list<QWidget*> ws) -> QWidget* {
        for (QWidget* w : ws)
            if (w->isEnabled()) return w;
        return nullptr;
    };
    InstalarFoco(CboFue, [=, this] { return primero({CboPrg, CboSal, CboMes}); });
    InstalarFoco(CboPrg, [=, this] { return primero({CboSal, CboMes}); });
    InstalarFoco(CboSal, CboMes);
    InstalarFoco(CboMes, [=, this] { return primero({CboCla, CmdGenerar}); });
    InstalarFoco(CboCla, CmdGenerar);
    connect(CboFue, &QComboBox::activated, this, [this] { CboFue_Click(); });
    connect(CboPrg, &QComboBox::activated, this, [this] { CboPrg_Click(); });
    connect(CmdGenerar, &QPushButton::clicked, this, [this] { CmdGenerar_Click(); });
    connect(VfxMed, &QTableWidget::cellDoubleClicked, this, [this](int fila, int columna) {
        Datos().Proteger([&] { VfxMed_DobleClic(fila, columna); });
    });
    connect(VfxMed, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Enter on a selected row is consumed and moves focus to Imprimir, but only after a
        // generation has enabled that button.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxMed)) {
            VfxMed->ConsumirTecla();
            if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
        }
    });
    connect(VfxMed, &Grilla::MenuSolicitado, this, [this](const QPoint& p) {
        MostrarMenuGrilla(*VfxMed, p, QString(), kLeyendaMed, QStringLiteral("Cualquiera"));
    });
    VfxMed->setMouseTracking(true);
    connect(VfxMed, &QTableWidget::cellEntered, this, [this](int fila, int) { VfxMed_Ayuda(fila); });
    VfxMed->SetResaltarSoloConFoco(true);

    FijarCampos({CboFue, CboPrg, CboSal, CboMes, CboCla}, {CboFue, CboPrg, CboSal, CboMes, CboCla, CmdGenerar});
    AgregarGrilla(VfxMed);
    // The designed widths use the twelve-month layout; ConfigurarGrillaMed later applies the
    // widths for the number of months actually chosen.
    FijarAnchoDisenado(VfxMed, AnchosMed(12));
    LimpiarGrilla(*VfxMed, false);
    FijarTamanoDisenado(this, 15210, 9450);
    Iniciar();
    CmdNuevo->setFocus();
}

bool FrmBexRepMed::Cargar(Conexion& db) {
    // Both values are kept for CmdGenerar_Click, which passes them to CalcularMesesExistencia.
    // mesUltimo_ also feeds the months text that Imprimir writes.
    mesUltimo_ = MesUltimoImm(db, GestionActual);
    ultimoMovimiento_ = TextoAFecha(ObtenerUltimaFechaMovimiento(db));
    // The combos' signals are blocked while they are refilled.
    const QSignalBlocker b1(CboFue), b2(CboPrg), b3(CboSal), b4(CboMes), b5(CboCla);
    CargarCombo(CboFue, OpcionesFuentes(db));
    AgregarItemCombo(CboFue, QStringLiteral("TODAS"), 0);
    CargarCombo(CboPrg, OpcionesProgramas(db));
    AgregarItemCombo(CboPrg, QStringLiteral("TODOS"), 0);
    CboSal->clear();
    // Item 0 is General, the item FijarSaldoGeneral selects when the balance is forced.
    CargarComboOpciones(CboSal, {QStringLiteral("General"), QStringLiteral("F./Reposición")}, -1);
    CboMes->clear();
    CargarComboNumeros(CboMes, 1, kColumnasMes, QStringLiteral("mes"), QStringLiteral("meses"), false);
    CargarCombo(CboCla, OpcionesClasificaciones(db, 1));
    // Every criterion starts unselected, so the checks in CmdGenerar_Click make the user choose
    // each required one.
    for (QComboBox* c : {CboFue, CboPrg, CboSal, CboMes, CboCla}) c->setCurrentIndex(-1);
    return true;
}

// Runs after Cargar: the classification combo is prepared and reset to no selection before focus
// goes to the source.
void FrmBexRepMed::Cargado() {
    const QSignalBlocker b(CboCla);
    PrepararComboClasificaciones(CboCla);
    CboCla->setCurrentIndex(-1);
    CboFue->setFocus();
}

void FrmBexRepMed::Vaciar() {
    for (QComboBox* c : {CboFue, CboPrg, CboSal, CboMes, CboCla}) {
        const QSignalBlocker b(c);
        c->clear();
    }
    LimpiarGrilla(*VfxMed, false);
}

void FrmBexRepMed::CboFue_Click() {
    // Only the second source item enables the programme combo; any other choice clears and
    // disables it. The balance is then forced to General when the source is TODAS.
    const bool segunda = CboFue->currentIndex() == 1;
    if (segunda) {
        CboPrg->setEnabled(true);
        FijarColorFondo(CboPrg, ColorBlanco);
    } else {
        CboPrg->setCurrentIndex(-1);
        CboPrg->setEnabled(false);
        FijarColorFondo(CboPrg, ColorSombraBoton);
    }
    FijarSaldoGeneral(CboFue->currentText() == QLatin1String("TODAS"));
}

void FrmBexRepMed::CboPrg_Click() { FijarSaldoGeneral(CboPrg->currentText() == QLatin1String("TODOS")); }

void FrmBexRepMed::FijarSaldoGeneral(bool general) {
    if (general) {
        CboSal->setCurrentIndex(0);
        CboSal->setEnabled(false);
        FijarColorFondo(CboSal, ColorSombraBoton);
    } else {
        CboSal->setCurrentIndex(-1);
        CboSal->setEnabled(true);
        FijarColorFondo(CboSal, ColorBlanco);
    }
}

// Example: meses = 3 writes " Mes 1" to column 27, " Mes 2" to column 28 and " Mes 3" to column
// 29.
void FrmBexRepMed::ConfigurarGrillaMed(int meses) {
    ConfigurarEncabezadoGrilla(*VfxMed, TitulosMed());
    ConfigurarAnchosGrilla(*VfxMed, AnchosMed(meses));
    // The months shown, oldest first; their titles carry their own blank.
    for (int c = 1; c <= meses; ++c) VfxMed->SetTextMatrix(0, 30 - c, QStringLiteral(" Mes %1").arg(meses + 1 - c));
}

void FrmBexRepMed::CmdGenerar_Click() {
    if (Estado() != EstadoLista::Activa) return;
    // Clears the highlight colours on the enabled criteria and on the button before checking
    // again.
    for (QComboBox* c : {CboFue, CboPrg, CboSal, CboMes, CboCla})
        if (c->isEnabled()) FijarColorFondo(c, ColorBlanco);
    FijarColorFondo(CmdGenerar, ColorCaraBoton);
    // Each validator returns true when its check fails, and the || chain stops at the first
    // failure, so later checks do not run. The classification is not checked.
    if (ValidarComboVacio(CboFue, QStringLiteral("Seleccionar la fuente de reposición.")) ||
        ValidarPrograma(CboPrg, CboFue) ||
        ValidarComboVacio(CboSal, QStringLiteral("Seleccionar los saldo a tomar en cuenta.")) ||
        ValidarComboVacio(CboMes, QStringLiteral("Seleccionar los meses de consumo.")))
        return;
    CriteriosMed c;
    c.fuente = DatoSeleccionado(CboFue);
    c.todosProgramas = CboPrg->currentText() == QLatin1String("TODOS");
    c.programa = CboPrg->currentText().isEmpty() || c.todosProgramas ? 0 : DatoSeleccionado(CboPrg);
    c.saldoGeneral = CboSal->currentText() == QLatin1String("General");
    c.meses = DatoSeleccionado(CboMes);
    // The separator and the empty item are no classification.
    c.grupo = CboCla->isEnabled() && CboCla->currentIndex() >= 0 ? DatoSeleccionado(CboCla) : 0;
    std::vector<FilaMed> filas;
    // If the busy-guarded calculation does not succeed, the method returns and the grid keeps its
    // previous contents.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) {
            filas = CalcularMesesExistencia(db, c, GestionActual, mesUltimo_, ultimoMovimiento_);
        }))
        return;
    LimpiarGrilla(*VfxMed, true);
    // The header and widths are rebuilt after clearing because the visible month columns depend on
    // c.meses.
    ConfigurarGrillaMed(c.meses);
    std::vector<QStringList> celdas;
    celdas.reserve(filas.size());
    for (const FilaMed& f : filas) celdas.push_back(f.Celdas());
    AgregarFilas(*VfxMed, celdas);
    const double maximo = MesesUmbral(MesesMaximo, kMesesMaximoDefecto);
    const double minimo = MesesUmbral(MesesMinimo, kMesesMinimoDefecto);
    // Row 0 is the header. Column 31 holds the MED value, which is classified against the maximum
    // and minimum from MesesUmbral.
    for (int r = 1; r < VfxMed->Rows(); ++r) {
        const BandaExistencia b = ClasificarExistencia(VfxMed->TextMatrix(r, 31), maximo, minimo);
        if (b != BandaExistencia::Adecuado) ColorearFila(*VfxMed, r, ColorExistencia(b), true);
    }
    HabilitarGrilla(*VfxMed);
    CmdImprimir->setEnabled(true);
    VfxMed->setFocus();
}

void FrmBexRepMed::Imprimir(Conexion& db) {
    (void)db;
    ReporteGrilla r;
    r.plantilla = QStringLiteral("\\Reportes\\BexRepMed.kvx");
    // The template rows start at 10. The four header values are the classification, the source,
    // the programme and a consumption-months text built from CboMes and mesUltimo_.
    r.filaInicial = 10;
    r.encabezado = true;
    r.clave = QStringLiteral("BexRepMed");
    r.proteger = false;
    r.valores[0] = CboCla->currentText();
    r.valores[1] = CboFue->currentText();
    r.valores[2] = CboPrg->currentText();
    r.valores[3] = MesesConsumoImpresion(CboMes->currentText(), mesUltimo_, GestionActual);
    ExportarReporteGrilla(*VfxMed, r);
}

void FrmBexRepMed::VfxMed_DobleClic(int fila, int columna) {
    (void)columna;
    // The header row and out-of-range rows are ignored, as is any click while the list is not
    // active.
    if (Estado() != EstadoLista::Activa || fila < 1 || fila >= VfxMed->Rows()) return;
    // A supply whose balance (column 5) is 0 or less has no lots to list.
    if (Val(VfxMed->TextMatrix(fila, 5)) <= 0) return;
    PeticionDetalle p;
    p.lista = QStringLiteral("ListaLotesFechasSaldo");
    // Column 0 is the hidden SelId. The detail is titled with the code, and with the name, form
    // and concentration joined by commas.
    p.ids = {static_cast<int>(Val(VfxMed->TextMatrix(fila, 0)))};
    p.codigo = VfxMed->TextMatrix(fila, 1);
    p.nombre = VfxMed->TextMatrix(fila, 2) + QStringLiteral(", ") + VfxMed->TextMatrix(fila, 3) + QStringLiteral(", ") +
               VfxMed->TextMatrix(fila, 4);
    AbrirDetalleLista(QStringLiteral("OtrLisDoc"), this, p);
}

void FrmBexRepMed::VfxMed_Ayuda(int fila) {
    // Hovering the header or outside the rows clears the tooltip; a data row shows its code, name,
    // form and concentration.
    if (fila < 1 || fila >= VfxMed->Rows()) {
        VfxMed->setToolTip(QString());
        return;
    }
    QStringList t;
    for (int c = 1; c <= 4; ++c) t << VfxMed->TextMatrix(fila, c);
    VfxMed->setToolTip(t.join(QStringLiteral(", ")));
}

} // namespace pluva
