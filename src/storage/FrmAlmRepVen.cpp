/*
 * Lists supplies by expiry date and prints that list. The user picks a "from" and a "to" month
 * range, which may be the "Vencido" item, and optionally a classification. CmdGenerar_Click turns
 * these into one query dated today, fills the seven-column grid and may tint rows by expiry. That
 * statement and the chosen range and classification texts are kept for Imprimir, so the printout
 * repeats the last generated listing with its own headings. Cargar fills the combos each time the
 * window is loaded, and Vaciar empties them along with the stored listing.
 */
#include "storage/FrmAlmRepVen.h"

#include <QComboBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "reports/escritor.h"
#include "storage/reportes_almacen.h"
#include "ui/cajas.h"
#include "ui/controles.h"

namespace pluva {

namespace {
const std::vector<int> kAnchosVen{900, 5350, 2500, 2500, 1500, 1000, 1000};
} // namespace

FrmAlmRepVen::FrmAlmRepVen(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmAlmRepVen", padre) {
    setWindowTitle(QStringLiteral("Almacenamiento > Reportes > Fechas de Vencimiento"));
    PicTit = CrearImagenTitulo(this, QStringLiteral("AlmRepVen.jpg"));
    CboMe1 = CrearCombo(this, "CboMe1");
    CboMe2 = CrearCombo(this, "CboMe2");
    CboCla = CrearCombo(this, "CboCla");
    CmdGenerar = CrearBoton(this, "CmdGenerar", QStringLiteral("&Generar"));
    CmdGenerar->setToolTip(QStringLiteral("Generar información de fechas de vencimiento."));
    InstalarFoco(CmdGenerar);
    VfxVen = CrearGrilla(this, "VfxVen");
    CrearBotones(QStringLiteral("NU4"), QStringLiteral("IM1"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(Etiqueta(this, "Desde:"));
    filtros->addWidget(CboMe1);
    filtros->addWidget(Etiqueta(this, "Hasta:"));
    filtros->addWidget(CboMe2);
    filtros->addWidget(Etiqueta(this, "Clasificación:"));
    filtros->addWidget(CboCla, 1);
    filtros->addWidget(CmdGenerar);
    raiz->addLayout(filtros);
    raiz->addWidget(VfxVen, 1);
    AgregarFilaBotones(raiz, {CmdImprimir, CmdNuevo, CmdCancelar});

    InstalarFoco(CboMe1, CboMe2);
    // Focus skips the classification combo while it is disabled, going straight to "&Generar".
    InstalarFoco(CboMe2, [this]() -> QWidget* { return CboCla->isEnabled() ? static_cast<QWidget*>(CboCla) : CmdGenerar; });
    InstalarFoco(CboCla, CmdGenerar);
    connect(CmdGenerar, &QPushButton::clicked, this, [this] { CmdGenerar_Click(); });
    connect(VfxVen, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Enter on a selected row is consumed and sends focus to "&Imprimir", if that button is
        // enabled.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxVen)) {
            VfxVen->ConsumirTecla();
            if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
        }
    });
    VfxVen->SetResaltarSoloConFoco(true);
    ConectarGrillaVentana(this, *VfxVen, false, [] { return LeyendaVencimiento(QStringLiteral("Rojo: (Vencido)")); });

    FijarCampos({CboMe1, CboMe2, CboCla}, {CboMe1, CboMe2, CboCla, CmdGenerar});
    AgregarGrilla(VfxVen);
    FijarAnchoDisenado(VfxVen, kAnchosVen);
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmAlmRepVen::ConfigurarGrillaVen() {
    ConfigurarEncabezadoGrilla(*VfxVen, {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                                         QStringLiteral("Con./Unid."), QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."),
                                         QStringLiteral("Cantidad")});
    ConfigurarAnchosGrilla(*VfxVen, kAnchosVen);
}

bool FrmAlmRepVen::Cargar(Conexion& db) {
    LimpiarGrilla(*VfxVen, true);
    ConfigurarGrillaVen();
    for (QComboBox* c : {CboMe1, CboMe2}) {
        // Signals are blocked so clearing and refilling fires no selection handlers. The index is
        // then set to -1, so nothing is preselected.
        const QSignalBlocker b(c);
        c->clear();
        // Each month combo gets one item per month from 1 to kMesesVencimiento, then a final
        // "Vencido" item.
        CargarComboNumeros(c, 1, kMesesVencimiento, QStringLiteral("mes"), QStringLiteral("meses"), true);
        AgregarItemCombo(c, QStringLiteral("Vencido"), kItemVencido);
        c->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker b(CboCla);
        CargarCombo(CboCla, OpcionesClasificaciones(db, 1));
        PrepararComboClasificaciones(CboCla);
        CboCla->setCurrentIndex(-1);
    }
    return true;
}

void FrmAlmRepVen::Vaciar() {
    for (QComboBox* c : {CboMe1, CboMe2, CboCla}) {
        const QSignalBlocker b(c);
        c->clear();
    }
    consulta_ = {};
    mesesListados_.clear();
    clasificacionListada_.clear();
    LimpiarGrilla(*VfxVen, false);
}

void FrmAlmRepVen::CmdGenerar_Click() {
    // Generating is refused unless the list is active.
    if (Estado() != EstadoLista::Activa) return;
    // Any red left by an earlier rejected selection is removed before validating again.
    for (QComboBox* c : {CboMe1, CboMe2, CboCla}) RestaurarColorCombo(c);
    FiltroVencimiento f;
    // The combo index itself is the filter value. An unchosen combo (-1) counts as index 0, the
    // first month item.
    f.desde = std::max(CboMe1->currentIndex(), 0);
    f.hasta = std::max(CboMe2->currentIndex(), 0);
    if (!MesesVencimientoValidos(f.desde, f.hasta)) {
        MostrarMensajeAdvertencia(QStringLiteral("La selección de meses es incorrecta."));
        FijarColorFondo(CboMe1, ColorRojo);
        FijarColorFondo(CboMe2, ColorRojo);
        CboMe1->setFocus();
        FijarColorFondo(CboMe1, ColorRojo);
        return;
    }
    // The separator and the empty item are no classification.
    f.grupo = CboCla->isEnabled() && CboCla->currentIndex() >= 0 ? DatoSeleccionado(CboCla) : 0;
    // Today is read once, so the query and the row colouring judge expiry against the same date.
    const QDate hoy = Hoy();
    const ConsultaVencimiento c = ConsultaReporteVencimiento(f, hoy);
    // If the load fails, the method returns before storing anything, so the kept statement and
    // headings still describe the previous listing.
    if (!Datos().Ejecutar([&](Conexion& db) {
            ConfigurarGrillaVen();
            CargarGrilla(*VfxVen, db, c.sentencia.sql, c.sentencia.parametros, 7);
        }))
        return;
    consulta_ = c.sentencia;
    // The print heading joins the two combo texts with " - ".
    mesesListados_ = CboMe1->currentText() + QStringLiteral(" - ") + CboMe2->currentText();
    // With no classification chosen, the classification heading stays empty.
    clasificacionListada_ = f.grupo > 0 ? CboCla->currentText() : QString();
    if (c.colorear)
        for (int fila = 1; fila < VfxVen->Rows(); ++fila) {
            const ColorVB color = ColorVencimientoReporte(TextoAFecha(VfxVen->TextMatrix(fila, 5)), hoy);
            if (color >= 0) ColorearFila(*VfxVen, fila, color, false);
        }
    HabilitarGrilla(*VfxVen);
    VfxVen->setFocus();
}

void FrmAlmRepVen::Imprimir(Conexion& db) {
    (void)db;
    PeticionReporte p;
    // Header value 0 is the month range and value 1 the classification, both as captured when the
    // grid was last generated.
    p.Valor(0) = mesesListados_;
    p.Valor(1) = clasificacionListada_;
    p.sql = consulta_.sql;
    p.parametros = consulta_.parametros;
    p.plantilla = QStringLiteral("\\Reportes\\AlmRepVen.kvx");
    p.filaInicial = 10;
    p.clave = QStringLiteral("AlmRepVen");
    p.proteger = true;
    ExportarReporteConsulta(p);
}

} // namespace pluva
