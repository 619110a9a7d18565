/*
 * Builds the RAR window on VentanaGenerada: the criteria combos, a date range, a grid of 20
 * columns, and the "Costo (Pres./Diag. - Sum.)" box that shows or hides the two cost columns.
 * ElegirCriterios fills the fixed lists, and choosing a classification kind reloads the
 * classifications. Generar copies the combos into a CriteriosRar and loads the grid from
 * ConsultaRar under a progress run. Only when that run succeeds does it keep those criteria and
 * the header texts. Imprimir and the double-click drill-down then work from those kept values and
 * the grid's hidden columns, not from the combos.
 */
#include "rational_use/FrmUsoRepRar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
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

// Twenty widths, one per grid column in ConfigurarGrilla's order. The last three start at 0: the
// two cost columns (17, 18) stay hidden until ChkSum is clicked, and SalId (19) always stays
// hidden.
const std::vector<int> kAnchos{500, 1300, 1500, 2000, 1200, 980, 1000, 1000, 560, 680, 550, 490, 500, 500, 500, 700, 4000, 0, 0, 0};

} // namespace

FrmUsoRepRar::FrmUsoRepRar(const QString& clave, QWidget* padre)
    : VentanaGenerada(clave, "FrmUsoRepRar", padre, "VfxRar", QStringLiteral("NU4"),
                      QStringLiteral("Generar información de atenciones realizadas.")) {
    setWindowTitle(QStringLiteral("Uso Racional > Reportes > Reporte de Atenciones Realizadas (RAR)"));
    VfxRar = Lista();
    CboFin = CrearCombo(this, "CboFin");
    CboPrg = CrearCombo(this, "CboPrg");
    DtpIni = CrearSelectorFecha(this, "DtpIni");
    DtpFin = CrearSelectorFecha(this, "DtpFin");
    CboPsr = CrearCombo(this, "CboPsr");
    CboSex = CrearCombo(this, "CboSex");
    CboAn1 = CrearCombo(this, "CboAn1");
    CboAn2 = CrearCombo(this, "CboAn2");
    CboClt = CrearCombo(this, "CboClt");
    CboCla = CrearCombo(this, "CboCla");
    ChkSum = CrearCasilla(this, "ChkSum", QStringLiteral("Costo (Pres./Diag. - Sum.)"));
    LimpiarGrilla(*VfxRar, false);
    FijarAnchoDisenado(VfxRar, kAnchos);

    auto* criterios = new QGridLayout;
    criterios->addWidget(Etiqueta(this, "Fuente:"), 0, 0);
    criterios->addWidget(CboFin, 0, 1);
    criterios->addWidget(Etiqueta(this, "Programa:"), 0, 2);
    criterios->addWidget(CboPrg, 0, 3);
    criterios->addWidget(Etiqueta(this, "Del:"), 0, 4);
    criterios->addWidget(DtpIni, 0, 5);
    criterios->addWidget(Etiqueta(this, "Al:"), 0, 6);
    criterios->addWidget(DtpFin, 0, 7);
    criterios->addWidget(Etiqueta(this, "Prescriptor:"), 0, 8);
    criterios->addWidget(CboPsr, 0, 9);
    criterios->addWidget(Etiqueta(this, "Sexo:"), 1, 0);
    criterios->addWidget(CboSex, 1, 1);
    criterios->addWidget(Etiqueta(this, "Edad de:"), 1, 2);
    criterios->addWidget(CboAn1, 1, 3);
    criterios->addWidget(Etiqueta(this, "a:"), 1, 4);
    criterios->addWidget(CboAn2, 1, 5);
    criterios->addWidget(Etiqueta(this, "Clasificación:"), 1, 6);
    criterios->addWidget(CboClt, 1, 7);
    criterios->addWidget(CboCla, 1, 8, 1, 2);
    criterios->setColumnStretch(10, 1);
    Cabecera()->addLayout(criterios);
    OrdenarBotones({CmdGenerar, CmdImprimir, CmdNuevo, CmdCancelar}, {ChkSum});

    InstalarFoco(CboFin, [this]() -> QWidget* { return CboPrg->isEnabled() ? static_cast<QWidget*>(CboPrg) : DtpIni; });
    InstalarFoco(CboPrg, DtpIni);
    InstalarCadenaFoco({DtpIni, DtpFin, CboPsr, CboSex, CboAn1, CboAn2, CboClt, CboCla}, CmdGenerar);
    connect(CboClt, qOverload<int>(&QComboBox::activated), this, [this](int) { CboClt_Click(); });
    // Checking shows column 17 at 1800 and column 18 at 2000; unchecking hides both again.
    connect(ChkSum, &QCheckBox::clicked, this, [this](bool marcado) {
        MostrarColumnaGrilla(marcado, *VfxRar, 17, 1800);
        MostrarColumnaGrilla(marcado, *VfxRar, 18, 2000);
    });

    IniciarCriterios({CboFin, CboPrg, CboPsr, CboSex, CboAn1, CboAn2, CboClt, CboCla},
                     {CboFin, CboPrg, CboPsr, CboSex, CboAn1, CboAn2, CboClt, CboCla, DtpIni, DtpFin, ChkSum, CmdGenerar});
}

void FrmUsoRepRar::AbrirDetalle(int fila, int columna) {
    (void)columna;
    if (!Generado()) return;
    // SalId comes from the hidden column 19. A row whose cell there is empty or not a number reads
    // as 0 and opens nothing.
    const int salId = VfxRar->TextMatrix(fila, 19).toInt();
    if (salId > 0) AbrirDocumentoSalida(this, salId);
}

void FrmUsoRepRar::ElegirCriterios(Conexion& db) {
    CargarConTodos(CboPsr, OpcionesPrescriptores(db));
    CargarComboOpciones(CboSex, 3, {QString(), QStringLiteral("M"), QStringLiteral("F")}, -1);
    for (QComboBox* c : {CboAn1, CboAn2}) {
        // The leading empty entry carries -1, the same value Generar uses for "no age". Each age
        // from 0 to 60 carries its own number, e.g. "1 año" carries 1 and "2 años" carries 2.
        c->addItem(QString(), -1);
        for (int a = 0; a <= 60; ++a) c->addItem(QString::number(a) + (a == 1 ? QStringLiteral(" año") : QStringLiteral(" años")), a);
        // Nothing is chosen at first, so a new window filters on no age.
        c->setCurrentIndex(-1);
    }
    CargarComboOpciones(CboClt, 3, {QStringLiteral("Pre"), QStringLiteral("Dia"), QStringLiteral("Pac")}, -1);
}

void FrmUsoRepRar::CboClt_Click() {
    // "Pre" asks for classification kind 2 and "Dia" for kind 3. Any other text, "Pac" included,
    // asks for kind 4.
    const int tipo = CboClt->currentText() == QLatin1String("Pre")   ? 2
                     : CboClt->currentText() == QLatin1String("Dia") ? 3
                                                                     : 4;
    std::vector<OpcionCombo> opciones;
    // If the read fails, CboCla keeps its previous list.
    if (!Datos().Ejecutar([&](Conexion& db) { opciones = OpcionesClasificaciones(db, tipo); })) return;
    // The trailing empty entry carries id 0, which Generar passes on and ClasificacionRar treats
    // as no classification filter.
    opciones.push_back({0, QString()});
    CargarCombo(CboCla, opciones);
    CboCla->setCurrentIndex(-1);
}

void FrmUsoRepRar::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxRar,
                               {QStringLiteral("Nº"), QStringLiteral("Doc. Identidad"), QStringLiteral("Nombre"),
                                QStringLiteral("Apellidos"), QStringLiteral("Otro Registro"), QStringLiteral("Nº de Doc."),
                                QStringLiteral("Fch/Ate"), QStringLiteral("Fch/Alt"), QStringLiteral("Años"),
                                QStringLiteral("Meses"), QStringLiteral("Días"), QStringLiteral("Sex"), QStringLiteral(" N"),
                                QStringLiteral(" R"), QStringLiteral("Nro."), QStringLiteral("Código"),
                                QStringLiteral("Servicio/Diagnóstico"), QStringLiteral("Costo Pres./Diag."),
                                QStringLiteral("Costo Suministros"), QStringLiteral("SalId")});
    ConfigurarAnchosGrilla(*VfxRar, kAnchos);
}

bool FrmUsoRepRar::CriteriosRechazados() {
    return FuenteRechazada() || ValidarComboVacio(CboPsr, QStringLiteral("Seleccionar el prescriptor."));
}

void FrmUsoRepRar::Generar() {
    CriteriosRar c;
    c.posicionFuente = CboFin->currentIndex();
    c.finId = CboFin->currentData().toInt();
    c.prgId = ProgramaElegido();
    c.psrId = ElegidoOTodos(CboPsr);
    c.sexo = CboSex->currentText();
    // An empty text, whether nothing is chosen or the leading blank entry is, gives -1, which
    // FiltrosRar reads as no bound on that side.
    c.edadDesde = CboAn1->currentText().isEmpty() ? -1 : CboAn1->currentData().toInt();
    c.edadHasta = CboAn2->currentText().isEmpty() ? -1 : CboAn2->currentData().toInt();
    c.tipoClasificacion = CboClt->currentText();
    // No selection gives 0, the same as the blank entry: no classification filter.
    c.clasificacion = CboCla->currentIndex() >= 0 ? CboCla->currentData().toInt() : 0;
    c.desde = DtpIni->Fecha();
    c.hasta = DtpFin->Fecha();
    // The year comes from GestionActual, not from the chosen dates. The query keeps only documents
    // of that year and applies the chosen dates to the discharge date.
    c.gestion = GestionActual;
    // The grid is cleared and re-headed inside the run, so a failed run still leaves it emptied.
    // The early return then skips replacing criterios_ and encabezado_, which keep the last
    // successful generation.
    const bool hecho = GenerarConProgreso([&](Conexion& db) {
        LimpiarGrilla(*VfxRar, true);
        ConfigurarGrilla();
        const Sentencia s = ConsultaRar(db, c);
        CargarGrillaConNulos(*VfxRar, db, s.sql, s.parametros, kColumnasRar);
    });
    if (!hecho) return;
    criterios_ = c;
    // Sex and ages as chosen: one left empty prints nothing, not its separator.
    QStringList sexoEdad;
    for (const QString& parte : {CboSex->currentText(), CboAn1->currentText(), CboAn2->currentText()})
        if (!parte.trimmed().isEmpty()) sexoEdad << parte.trimmed();
    encabezado_ = {CboCla->currentText(), CboFin->currentText(), CboPrg->currentText(), TextoPeriodo(), CboPsr->currentText(),
                   sexoEdad.join(QStringLiteral(", "))};
    // Column 0 comes back empty from the query and is numbered here.
    NumerarFilas(*VfxRar, 0);
    // The counts in 12–14 (N, R, Nro.) and the costs in 17–18 get totals in the added row;
    // Imprimir reads those same five cells back.
    AgregarTotales({12, 13, 14}, {17, 18});
    MarcarGenerado();
    VfxRar->setFocus();
}

void FrmUsoRepRar::Imprimir(Conexion& db) {
    (void)db;
    ImprimirFilas(QStringLiteral("UsoRepRar"), ChkSum->isChecked(), [this](ValoresEncabezado& v, int totales) {
        // Header values 0 to 5 come from the texts kept at generation, capped at six so a longer
        // list cannot reach the total slots.
        for (int i = 0; i < encabezado_.size() && i < 6; ++i) v[static_cast<size_t>(i)] = encabezado_[i];
        // Values 6 to 10 are cells of the totals row, at the row index the printer passes in.
        v[6] = VfxRar->TextMatrix(totales, 12);
        v[7] = VfxRar->TextMatrix(totales, 13);
        v[8] = VfxRar->TextMatrix(totales, 14);
        v[9] = VfxRar->TextMatrix(totales, 17);
        v[10] = VfxRar->TextMatrix(totales, 18);
    });
}

} // namespace pluva
