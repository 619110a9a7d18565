#include "upper_reports/FrmAdmInd.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/FrmOtrPrg.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "domain/bandas.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

const QStringList kTitulos = {QStringLiteral("Nº"),  QStringLiteral("Indicador"), QStringLiteral("Ene"), QStringLiteral("Feb"),
                              QStringLiteral("Mar"), QStringLiteral("Abr"),       QStringLiteral("May"), QStringLiteral("Jun"),
                              QStringLiteral("Jul"), QStringLiteral("Ago"),       QStringLiteral("Sep"), QStringLiteral("Oct"),
                              QStringLiteral("Nov"), QStringLiteral("Dic"),       QStringLiteral("Total/Prom.")};
// The labels take the room the figures do not need (a month's count fits in 680 twips), so
// they read whole in the window's width; a longer programme or source name still shows in
// the tooltip.
const std::vector<int> kAnchos = {400, 5300, 680, 680, 680, 680, 680, 680, 680, 680, 680, 680, 680, 680, 1000};

} // namespace

FrmAdmInd::FrmAdmInd(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmAdmInd", padre) {
    setWindowTitle(QStringLiteral("Administración > Indicadores PLUVA"));
    VfxInd = CrearGrilla(this, "VfxInd");
    FijarAnchoDisenado(VfxInd, kAnchos);
    CrearBotones(QStringLiteral("NU4"), QStringLiteral("IM1"), QStringLiteral("CA1"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(VfxInd, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdNuevo);
    botones->addWidget(CmdImprimir);
    botones->addWidget(CmdCancelar);
    raiz->addLayout(botones);
    InstalarFoco(VfxInd);

    // Enter goes to "&Imprimir"; F5 exports the grid under the caption; right click shows
    // its menu (rows and columns, no colour legend).
    connect(VfxInd, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && CmdImprimir->isEnabled()) {
            VfxInd->ConsumirTecla();
            CmdImprimir->setFocus();
        }
    });
    ConectarGrillaVentana(this, *VfxInd, true);
    // The tooltip reads a long label whole; the figures need none.
    connect(VfxInd, &QTableWidget::cellEntered, this, [this](int fila, int columna) {
        VfxInd->setToolTip(fila >= 1 && columna == 1 ? VfxInd->TextMatrix(fila, 1) : QString());
    });

    FijarCampos({});
    AgregarGrilla(VfxInd);
    Iniciar();
}

void FrmAdmInd::ConfigurarGrillaIndicadores() {
    ConfigurarEncabezadoGrilla(*VfxInd, kTitulos);
    ConfigurarAnchosGrilla(*VfxInd, kAnchos);
}

ParametrosIndicadores FrmAdmInd::Parametros() {
    // The facility's thresholds: an empty one takes its default for the rest of the run
    // (the facility record is not written); "4,5" reads as 4.5, an unreadable one as the
    // default.
    if (MesesMaximo.trimmed().isEmpty()) MesesMaximo = QStringLiteral("4.5");
    if (MesesMinimo.trimmed().isEmpty()) MesesMinimo = QStringLiteral("1.5");
    ParametrosIndicadores p;
    p.anio = GestionActual;
    p.fuente1 = NombreFuente1;
    p.fuente2 = NombreFuente2;
    p.fuente3 = NombreFuente3;
    p.mesesMaximo = UmbralMeses(MesesMaximo, kMesesMaximoDefecto);
    p.mesesMinimo = UmbralMeses(MesesMinimo, kMesesMinimoDefecto);
    return p;
}

bool FrmAdmInd::Cargar(Conexion& db) {
    const ParametrosIndicadores p = Parametros();
    // One step of the progress window per phase; the rows are shown once all are computed,
    // so a failing statement leaves the window as it was.
    ProgresoPorcentaje = 0;
    ProgresoBarra.clear();
    ProgresoTitulo = QStringLiteral("Cargando...");
    const auto cerrar = qScopeGuard([] { CerrarProgreso(); });
    FilasIndicador filas;
    for (int fase = 1; fase <= kFasesIndicadores; ++fase) {
        CerrarProgreso();
        ProgresoTotal = 1;
        MostrarProgresoSinModo(this);
        for (FilaIndicador& f : FaseIndicadores(db, fase, p)) filas.push_back(std::move(f));
    }
    filas_ = std::move(filas);
    LimpiarGrilla(*VfxInd, true);
    ConfigurarGrillaIndicadores();
    std::vector<QStringList> celdas;
    celdas.reserve(filas_.size());
    int numero = 0;
    for (const FilaIndicador& f : filas_) {
        QStringList c{QString::number(++numero), f.etiqueta};
        for (const QString& m : f.meses) c << m;
        c << f.total;
        celdas.push_back(std::move(c));
    }
    AgregarFilas(*VfxInd, celdas);
    NumeroRegistros = static_cast<int>(filas_.size());
    return true;
}

void FrmAdmInd::Imprimir(Conexion&) {
    // The grid through the report request of the key "AdmInd": the facility's header and
    // the dispenser's signature are the layout's own; no header value travels.
    NumeroRegistros = VfxInd->Rows() - 1;
    PeticionReporte peticion;
    peticion.plantilla = QStringLiteral("\\Reportes\\AdmInd.kvx");
    peticion.filaInicial = 10;
    peticion.encabezado = true;
    peticion.clave = QStringLiteral("AdmInd");
    peticion.proteger = false;
    peticion.valores.emplace();
    ExportarReporteGrilla(*VfxInd, peticion);
}

void FrmAdmInd::Vaciar() {
    LimpiarGrilla(*VfxInd, false);
    filas_.clear();
}

void FrmAdmInd::CmdCancelar_Click() {
    CancelarAdministracion();
}

} // namespace pluva
