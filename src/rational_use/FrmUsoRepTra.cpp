/*
 * Builds the RT window: transaction type, source, programme, dispenser, prescriptor, concept and a
 * date range over an eight-column grid whose first column, SalId, is hidden. Choosing the type
 * enables the dispenser and prescriptor only for "INGRESOS" and resets the source. Every source
 * change reloads the concepts from the type and the source position. Generar asks
 * ConsultaTransacciones for a statement: a concept with none leaves an empty grid and a warning,
 * while a loaded one is kept with the header texts. Imprimir runs that kept statement again
 * through the report writer, and Vaciar drops it.
 */
#include "rational_use/FrmUsoRepTra.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "rational_use/detalles_uso.h"
#include "reports/escritor.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/controles_fecha.h"

namespace pluva {

namespace {

// A width of 0 keeps SalId (column 0) hidden, though AbrirDetalle still reads it.
const std::vector<int> kAnchos{0, 1000, 5150, 2000, 2000, 2000, 1000, 1600};
const QString kTipo = QStringLiteral("Seleccionar el tipo de transacción.");

} // namespace

FrmUsoRepTra::FrmUsoRepTra(const QString& clave, QWidget* padre)
    : VentanaGenerada(clave, "FrmUsoRepTra", padre, "VfxTra", QStringLiteral("NU1"), QStringLiteral("GE1")) {
    setWindowTitle(QStringLiteral("Uso Racional > Reportes > Reporte de Transacciones (RT)"));
    VfxTra = Lista();
    CboTip = CrearCombo(this, "CboTip");
    CboFin = CrearCombo(this, "CboFin");
    CboPrg = CrearCombo(this, "CboPrg");
    CboDsr = CrearCombo(this, "CboDsr");
    CboPsr = CrearCombo(this, "CboPsr");
    CboCon = CrearCombo(this, "CboCon");
    // Its concepts come with the type and source: wide enough for the longest from the start.
    CboCon->setMinimumWidth(QFontMetrics(CboCon->font()).horizontalAdvance(QStringLiteral("R/R-Servicios y Diagnósticos/PC/DC")) + 40);
    DtpIni = CrearSelectorFecha(this, "DtpIni");
    DtpFin = CrearSelectorFecha(this, "DtpFin");
    LimpiarGrilla(*VfxTra, false);
    FijarAnchoDisenado(VfxTra, kAnchos);

    auto* criterios = new QGridLayout;
    criterios->addWidget(Etiqueta(this, "Tipo:"), 0, 0);
    criterios->addWidget(CboTip, 0, 1);
    criterios->addWidget(Etiqueta(this, "Fuente:"), 0, 2);
    criterios->addWidget(CboFin, 0, 3);
    criterios->addWidget(Etiqueta(this, "Programa:"), 0, 4);
    criterios->addWidget(CboPrg, 0, 5);
    criterios->addWidget(Etiqueta(this, "Dispensador:"), 0, 6);
    criterios->addWidget(CboDsr, 0, 7);
    criterios->addWidget(Etiqueta(this, "Prescriptor:"), 1, 0);
    criterios->addWidget(CboPsr, 1, 1);
    criterios->addWidget(Etiqueta(this, "Concepto:"), 1, 2);
    criterios->addWidget(CboCon, 1, 3, 1, 3);
    criterios->addWidget(Etiqueta(this, "Del:"), 1, 6);
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(DtpIni);
    fechas->addWidget(Etiqueta(this, "Al:"));
    fechas->addWidget(DtpFin);
    criterios->addLayout(fechas, 1, 7);
    criterios->setColumnStretch(8, 1);
    Cabecera()->addLayout(criterios);

    InstalarFoco(CboTip, CboFin);
    // From the source, focus goes to the programme if it is enabled, else to the dispenser if
    // enabled, else straight to the concept; "EGRESOS" disables the dispenser.
    InstalarFoco(CboFin, [this]() -> QWidget* {
        for (QWidget* w : std::initializer_list<QWidget*>{CboPrg, CboDsr})
            if (w->isEnabled()) return w;
        return CboCon;
    });
    InstalarFoco(CboPrg, [this]() -> QWidget* { return CboDsr->isEnabled() ? static_cast<QWidget*>(CboDsr) : CboCon; });
    InstalarCadenaFoco({CboDsr, CboPsr, CboCon, DtpIni, DtpFin}, CmdGenerar);
    // Both the source and the concept are tied to CboTip with the kTipo message, since the concept
    // list is built from the type.
    ExigirComboAlEnfocar(CboFin, CboTip, kTipo);
    ExigirComboAlEnfocar(CboCon, CboTip, kTipo);
    connect(CboTip, qOverload<int>(&QComboBox::activated), this, [this](int) { CboTip_Click(); });

    IniciarCriterios({CboTip, CboFin, CboPrg, CboDsr, CboPsr, CboCon},
                     {CboTip, CboFin, CboPrg, CboDsr, CboPsr, CboCon, DtpIni, DtpFin, CmdGenerar});
}

void FrmUsoRepTra::AbrirDetalle(int fila, int columna) {
    (void)columna;
    // Only rows whose Tipo column (3) reads "Suministros" open a document, using the SalId from
    // the hidden column 0.
    if (!Generado() || VfxTra->TextMatrix(fila, 3) != QLatin1String("Suministros")) return;
    AbrirDocumentoSalida(this, VfxTra->TextMatrix(fila, 0).toInt());
}

void FrmUsoRepTra::ElegirCriterios(Conexion& db) {
    CargarConTodos(CboDsr, OpcionesDispensadores(db));
    CargarConTodos(CboPsr, OpcionesPrescriptores(db));
    CargarComboOpciones(CboTip, 2, {QStringLiteral("INGRESOS"), QStringLiteral("EGRESOS")}, -1);
}

bool FrmUsoRepTra::Ingresos() const { return CboTip->currentText() == QLatin1String("INGRESOS"); }

void FrmUsoRepTra::CboTip_Click() {
    const bool ingresos = Ingresos();
    // For "EGRESOS" the dispenser and prescriptor are emptied before being disabled, so the header
    // texts captured by Generar show no stale choice.
    if (!ingresos) {
        CboDsr->setCurrentIndex(-1);
        CboPsr->setCurrentIndex(-1);
    }
    for (QComboBox* c : {CboDsr, CboPsr}) c->setEnabled(ingresos);
    PintarControles({CboDsr, CboPsr}, ingresos ? ColorBlanco : ColorSombraBoton);
    // Clearing the source and running FuenteElegida rebuilds the concept list for the new type
    // with source position -1 and nothing chosen.
    CboFin->setCurrentIndex(-1);
    FuenteElegida();
}

void FrmUsoRepTra::FuenteElegida() {
    // The base handles the source change first; the concepts then follow from the type text and
    // the source position.
    VentanaGenerada::FuenteElegida();
    CboCon->clear();
    CboCon->addItems(ConceptosTransaccion(CboTip->currentText(), CboFin->currentIndex()));
    CboCon->setCurrentIndex(-1);
}

void FrmUsoRepTra::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxTra, {QStringLiteral("SalId"), QStringLiteral("Fecha"), QStringLiteral("Concepto"),
                                         QStringLiteral("Tipo"), QStringLiteral("F. / Reposición"), QStringLiteral("Programa"),
                                         QStringLiteral("Nº Doc."), QStringLiteral("Monto (Bs.)")});
    ConfigurarAnchosGrilla(*VfxTra, kAnchos);
}

bool FrmUsoRepTra::CriteriosRechazados() {
    // The checks run in order and stop at the first failure: type, source, dispenser and
    // prescriptor (only for "INGRESOS"), then concept.
    const bool ingresos = Ingresos();
    return ValidarComboVacio(CboTip, QStringLiteral("Seleccione el tipo de transacción.")) || FuenteRechazada() ||
           (ingresos && ValidarComboVacio(CboDsr, QStringLiteral("Seleccione el dispensador."))) ||
           (ingresos && ValidarComboVacio(CboPsr, QStringLiteral("Seleccione el prescriptor."))) ||
           ValidarComboVacio(CboCon, QStringLiteral("Seleccione el concepto."));
}

void FrmUsoRepTra::Generar() {
    const bool ingresos = Ingresos();
    CriteriosRt c;
    c.tipo = CboTip->currentText();
    c.posicionFuente = CboFin->currentIndex();
    c.prgId = ProgramaElegido();
    // For "EGRESOS" both ids are -1, whatever the disabled combos show.
    c.dsrId = ingresos ? ElegidoOTodos(CboDsr) : -1;
    c.psrId = ingresos ? ElegidoOTodos(CboPsr) : -1;
    c.concepto = CboCon->currentText();
    c.desde = DtpIni->Fecha();
    c.hasta = DtpFin->Fecha();
    const std::optional<Sentencia> s = ConsultaTransacciones(c);
    // The grid is emptied and re-headed before the statement is checked, so a concept without a
    // statement also clears the old rows; consulta_ and encabezado_ stay as they were.
    LimpiarGrilla(*VfxTra, true);
    ConfigurarGrilla();
    if (!s) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay código para este concepto."));
        return;
    }
    // A failed load likewise captures nothing.
    if (!GenerarConProgreso([&](Conexion& db) { CargarGrillaConNulos(*VfxTra, db, s->sql, s->parametros, kColumnasRt); }))
        return;
    consulta_ = *s;
    encabezado_ = {CboTip->currentText(), CboFin->currentText(), CboPrg->currentText(), CboDsr->currentText(),
                   CboPsr->currentText(), CboCon->currentText(), TextoPeriodo()};
    MarcarGenerado();
    // The totals row sums only the amount column 7 and is added only when the grid has more than
    // one row; otherwise focus returns to the concept.
    if (VfxTra->Rows() > 1) {
        AgregarTotales({}, {7});
        VfxTra->setFocus();
    } else {
        CboCon->setFocus();
    }
}

void FrmUsoRepTra::Imprimir(Conexion& db) {
    (void)db;
    if (!Generado()) return;
    PeticionReporte p;
    // Header values 0 to 6 are the criteria as generated. Value 7 is column 7 of the last row,
    // which is the totals row whenever Generar added one.
    for (int i = 0; i < encabezado_.size() && i < 7; ++i) p.Valor(i) = encabezado_[i];
    p.Valor(7) = VfxTra->TextMatrix(VfxTra->Rows() - 1, 7);
    // The report runs the kept statement and parameters again instead of copying the grid, writing
    // from row 12 of the template.
    p.sql = consulta_.sql;
    p.parametros = consulta_.parametros;
    p.plantilla = QStringLiteral("\\Reportes\\UsoRepTra.kvx");
    p.filaInicial = 12;
    p.clave = QStringLiteral("UsoRepTra");
    p.proteger = true;
    ExportarReporteConsulta(p);
}

void FrmUsoRepTra::Vaciar() {
    VentanaGenerada::Vaciar();
    // Dropping the kept statement along with the rest keeps Consulta() from returning a statement
    // for rows no longer shown.
    consulta_ = {};
}

} // namespace pluva
