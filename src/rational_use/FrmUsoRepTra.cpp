#include "rational_use/FrmUsoRepTra.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "rational_use/detalles_uso.h"
#include "reports/escritor.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/controles_fecha.h"

namespace pluva {

namespace {

const std::vector<int> kAnchos{0, 1000, 5150, 2000, 2000, 2000, 1000, 1600};
const QString kTipo = QStringLiteral("Seleccionar el tipo de transacción.");
const QString kFuente = QStringLiteral("Seleccionar la fuente de reposición.");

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
    InstalarFoco(CboFin, [this]() -> QWidget* {
        for (QWidget* w : std::initializer_list<QWidget*>{CboPrg, CboDsr})
            if (w->isEnabled()) return w;
        return CboCon;
    });
    InstalarFoco(CboPrg, [this]() -> QWidget* { return CboDsr->isEnabled() ? static_cast<QWidget*>(CboDsr) : CboCon; });
    InstalarCadenaFoco({CboDsr, CboPsr, CboCon, DtpIni, DtpFin}, CmdGenerar);
    ExigirComboAlEnfocar(CboFin, CboTip, kTipo);
    ExigirComboAlEnfocar(CboPrg, CboFin, kFuente);
    ExigirComboAlEnfocar(CboCon, CboTip, kTipo);
    connect(CboTip, qOverload<int>(&QComboBox::activated), this, [this](int) { CboTip_Click(); });
    connect(CboFin, qOverload<int>(&QComboBox::activated), this, [this](int) { CboFin_Click(); });
    connect(CmdGenerar, &QPushButton::clicked, this, &FrmUsoRepTra::CmdGenerar_Click);

    AgregarCampos({CboTip, CboFin, CboPrg, CboDsr, CboPsr, CboCon},
                  {CboTip, CboFin, CboPrg, CboDsr, CboPsr, CboCon, DtpIni, DtpFin, CmdGenerar});
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmUsoRepTra::AbrirDetalle(int fila, int columna) {
    (void)columna;
    if (!Generado() || VfxTra->TextMatrix(fila, 3) != QLatin1String("Suministros")) return;
    AbrirDocumentoSalida(this, VfxTra->TextMatrix(fila, 0).toInt());
}

bool FrmUsoRepTra::Elegir(Conexion& db) {
    VaciarControles({CboTip, CboFin, CboPrg, CboDsr, CboPsr, CboCon});
    std::vector<OpcionCombo> fuentes = OpcionesFuentes(db);
    std::vector<OpcionCombo> programas = OpcionesProgramas(db);
    std::vector<OpcionCombo> dispensadores = OpcionesDispensadores(db);
    std::vector<OpcionCombo> prescriptores = OpcionesPrescriptores(db);
    const QDate ultima = TextoAFecha(ObtenerUltimaFechaMovimiento(db));
    for (auto* l : {&fuentes, &programas, &dispensadores, &prescriptores}) l->push_back({0, QStringLiteral("TODOS")});
    CargarCombo(CboFin, fuentes);
    CargarCombo(CboPrg, programas);
    CargarCombo(CboDsr, dispensadores);
    CargarCombo(CboPsr, prescriptores);
    for (QComboBox* c : {CboFin, CboPrg, CboDsr, CboPsr}) c->setCurrentIndex(-1);
    CargarComboOpciones(CboTip, 2, {QStringLiteral("INGRESOS"), QStringLiteral("EGRESOS")}, -1);
    DtpIni->FijarFecha(ultima);
    DtpFin->FijarFecha(ultima);
    return true;
}

void FrmUsoRepTra::CboTip_Click() {
    const bool ingresos = CboTip->currentText() == QLatin1String("INGRESOS");
    if (!ingresos) {
        CboDsr->setCurrentIndex(-1);
        CboPsr->setCurrentIndex(-1);
    }
    for (QComboBox* c : {CboDsr, CboPsr}) c->setEnabled(ingresos);
    PintarControles({CboDsr, CboPsr}, ingresos ? ColorBlanco : ColorSombraBoton);
    CboFin->setCurrentIndex(-1);
    CboFin_Click();
}

void FrmUsoRepTra::CboFin_Click() {
    const bool programas = CboFin->currentIndex() == 1;
    if (!programas) CboPrg->setCurrentIndex(-1);
    CboPrg->setEnabled(programas);
    PintarControles({CboPrg}, programas ? ColorBlanco : ColorSombraBoton);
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

void FrmUsoRepTra::CmdGenerar_Click() {
    if (Estado() != EstadoLista::Activa) return;
    const bool ingresos = CboTip->currentText() == QLatin1String("INGRESOS");
    if (ValidarComboVacio(CboTip, QStringLiteral("Seleccione el tipo de transacción."))) return;
    if (ValidarComboVacio(CboFin, kFuente)) return;
    if (ValidarPrograma(CboPrg, CboFin)) return;
    if (ingresos && ValidarComboVacio(CboDsr, QStringLiteral("Seleccione el dispensador."))) return;
    if (ingresos && ValidarComboVacio(CboPsr, QStringLiteral("Seleccione el prescriptor."))) return;
    if (ValidarComboVacio(CboCon, QStringLiteral("Seleccione el concepto."))) return;
    if (ValidarPeriodo(DtpIni, DtpFin)) return;
    CriteriosRt c;
    c.tipo = CboTip->currentText();
    c.posicionFuente = CboFin->currentIndex();
    c.prgId = c.posicionFuente == 1 && CboPrg->currentIndex() >= 0 ? CboPrg->currentData().toInt() : 0;
    c.dsrId = !ingresos || CboDsr->currentText() == QLatin1String("TODOS") ? -1 : CboDsr->currentData().toInt();
    c.psrId = !ingresos || CboPsr->currentText() == QLatin1String("TODOS") ? -1 : CboPsr->currentData().toInt();
    c.concepto = CboCon->currentText();
    c.desde = DtpIni->Fecha();
    c.hasta = DtpFin->Fecha();
    const std::optional<Sentencia> s = ConsultaTransacciones(c);
    LimpiarGrilla(*VfxTra, true);
    ConfigurarGrilla();
    if (!s) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay código para este concepto."));
        return;
    }
    if (!GenerarConProgreso([&](Conexion& db) { CargarGrillaConNulos(*VfxTra, db, s->sql, s->parametros, kColumnasRt); }))
        return;
    consulta_ = *s;
    encabezado_ = {CboTip->currentText(), CboFin->currentText(), CboPrg->currentText(), CboDsr->currentText(),
                   CboPsr->currentText(), CboCon->currentText(),
                   QStringLiteral("del: ") + DtpIni->Valor() + QStringLiteral(" al: ") + DtpFin->Valor()};
    MarcarGenerado();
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
    for (int i = 0; i < encabezado_.size() && i < 7; ++i) p.Valor(i) = encabezado_[i];
    p.Valor(7) = VfxTra->TextMatrix(VfxTra->Rows() - 1, 7);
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
    VaciarControles({CboTip, CboFin, CboPrg, CboDsr, CboPsr, CboCon});
    consulta_ = {};
}

} // namespace pluva
