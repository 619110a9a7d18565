/*
 * Generates the grouped attentions report for a source, programme, attention kind and period, and
 * lists each attention with its count and costs under a totals row. The base window drives the
 * flow: ElegirCriterios fills the kind combo, CriteriosRechazados checks the choices, and Generar
 * runs GenerarRaa under a progress dialog and fills the grid. Imprimir and AbrirDetalle read the
 * criteria saved by the last successful run. The checkboxes under the grid show or hide columns
 * through MostrarColumnas.
 */
#include "rational_use/FrmUsoRepRaa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/controles_fecha.h"
#include "ui/peticiones.h"

namespace pluva {

namespace {

// Eleven columns. Width 0 hides Id, supplies cost, FinId, PrgId and Tipo. The last three carry
// each row's own source, programme and kind for the drill-down.
const std::vector<int> kAnchos{0, 550, 900, 9900, 1000, 1000, 1400, 0, 0, 0, 0};

} // namespace

FrmUsoRepRaa::FrmUsoRepRaa(const QString& clave, QWidget* padre)
    : VentanaGenerada(clave, "FrmUsoRepRaa", padre, "VfxRaa", QStringLiteral("NU4"),
                      QStringLiteral("Generar información de atenciones realizadas.")) {
    setWindowTitle(QStringLiteral("Uso Racional > Reportes > Reporte de Atenciones Agrupadas (RAA)"));
    VfxRaa = Lista();
    CboFin = CrearCombo(this, "CboFin");
    CboPrg = CrearCombo(this, "CboPrg");
    CboTip = CrearCombo(this, "CboTip");
    DtpIni = CrearSelectorFecha(this, "DtpIni");
    DtpFin = CrearSelectorFecha(this, "DtpFin");
    TxtPac = CrearTexto(this, "TxtPac", 10);
    TxtAte = CrearTexto(this, "TxtAte", 10);
    // The patient and attention totals are filled by Generar and can't be typed into.
    for (QLineEdit* t : {TxtPac, TxtAte}) {
        t->setReadOnly(true);
        FijarCaracteres(t, 8);
    }
    ChkCod = CrearCasilla(this, "ChkCod", QStringLiteral("Cod"));
    ChkAte = CrearCasilla(this, "ChkAte", QStringLiteral("Ate"));
    ChkNro = CrearCasilla(this, "ChkNro", QStringLiteral("Nro"));
    ChkCos = CrearCasilla(this, "ChkCos", QStringLiteral("C./Uni"));
    ChkTot = CrearCasilla(this, "ChkTot", QStringLiteral("C./Tot"));
    ChkSum = CrearCasilla(this, "ChkSum", QStringLiteral("C./Sum"));
    // Every column starts visible except supplies cost, which matches its zero starting width.
    for (QCheckBox* c : {ChkCod, ChkAte, ChkNro, ChkCos, ChkTot}) c->setChecked(true);
    MostrarAyudaColumna(ChkCod, QStringLiteral("COD"));
    MostrarAyudaColumna(ChkAte, QStringLiteral("Mostrar/Ocultar Columna (Atenciones)."));
    MostrarAyudaColumna(ChkNro, QStringLiteral("Mostrar/Ocultar Columna (Número de atenciones)."));
    MostrarAyudaColumna(ChkCos, QStringLiteral("UNI"));
    MostrarAyudaColumna(ChkTot, QStringLiteral("CTO"));
    MostrarAyudaColumna(ChkSum, QStringLiteral("CSU"));
    LimpiarGrilla(*VfxRaa, false);
    FijarAnchoDisenado(VfxRaa, 14750);

    auto* criterios = new QHBoxLayout;
    criterios->addWidget(Etiqueta(this, "Fuente:"));
    criterios->addWidget(CboFin);
    criterios->addWidget(Etiqueta(this, "Programa:"));
    criterios->addWidget(CboPrg);
    criterios->addWidget(Etiqueta(this, "Tipo:"));
    criterios->addWidget(CboTip);
    criterios->addWidget(Etiqueta(this, "Del:"));
    criterios->addWidget(DtpIni);
    criterios->addWidget(Etiqueta(this, "Al:"));
    criterios->addWidget(DtpFin);
    criterios->addStretch();
    Cabecera()->addLayout(criterios);
    auto* pie = new QHBoxLayout;
    for (QCheckBox* c : {ChkCod, ChkAte, ChkNro, ChkCos, ChkTot, ChkSum}) pie->addWidget(c);
    pie->addStretch();
    pie->addWidget(Etiqueta(this, "Pacientes:"));
    pie->addWidget(TxtPac);
    pie->addWidget(Etiqueta(this, "Atenciones:"));
    pie->addWidget(TxtAte);
    Pie()->addLayout(pie);

    // From the source combo, focus skips the programme combo while it is disabled.
    InstalarFoco(CboFin, [this]() -> QWidget* { return CboPrg->isEnabled() ? static_cast<QWidget*>(CboPrg) : CboTip; });
    InstalarFoco(CboPrg, CboTip);
    InstalarFoco(CboTip, DtpIni);
    InstalarFoco(DtpIni, DtpFin);
    InstalarFoco(DtpFin, CmdGenerar);
    for (QCheckBox* c : {ChkCod, ChkAte, ChkNro, ChkCos, ChkTot, ChkSum})
        connect(c, &QCheckBox::clicked, this, [this, c] { MostrarColumnas(c == ChkSum); });
    // Over a data row the tooltip names its attention; over the last row, the totals.
    connect(VfxRaa, &QTableWidget::cellEntered, this, [this](int fila, int) {
        // Row 0 is the header. The last row is treated as the totals only once a report has been
        // generated.
        if (fila < 1) VfxRaa->setToolTip(QString());
        else if (fila == VfxRaa->Rows() - 1 && Generado()) VfxRaa->setToolTip(QStringLiteral("TOTAL"));
        else VfxRaa->setToolTip(VfxRaa->TextMatrix(fila, 2) + QStringLiteral(", ") + VfxRaa->TextMatrix(fila, 3));
    });

    IniciarCriterios({CboFin, CboPrg, CboTip, TxtPac, TxtAte},
                     {CboFin, CboPrg, CboTip, DtpIni, DtpFin, ChkCod, ChkAte, ChkNro, ChkCos, ChkTot, ChkSum, CmdGenerar});
}

void FrmUsoRepRaa::EstadoFijado(EstadoLista estado) {
    VentanaGenerada::EstadoFijado(estado);
    if (estado == EstadoLista::Activa) {
        // Whenever the list becomes active, the programme combo is disabled and shaded like a
        // button.
        CboPrg->setEnabled(false);
        PintarControles({CboPrg}, ColorSombraBoton);
    }
}

void FrmUsoRepRaa::ElegirCriterios(Conexion& db) {
    (void)db;
    // Six fixed kinds are loaded with no selection (-1), so CriteriosRechazados asks for one.
    CargarComboOpciones(CboTip, 6,
                        {QStringLiteral("AMBULATORIO"), QStringLiteral("INTERNACION"), QStringLiteral("ODONTOLOGIA"),
                         QStringLiteral("ESPECIALIDAD"), QStringLiteral("COMPLEMENTARIAS"), QStringLiteral("TODOS")},
                        -1);
}

void FrmUsoRepRaa::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxRaa, {QStringLiteral("Id"), QStringLiteral("Nº"), QStringLiteral("Código"),
                                         QStringLiteral("Atenciones"), QStringLiteral("Nro de A."), QStringLiteral("C./Unitario"),
                                         QStringLiteral("C./Total"), QStringLiteral("C./Suministros"), QStringLiteral("FinId"),
                                         QStringLiteral("PrgId"), QStringLiteral("Tipo")});
    ConfigurarAnchosGrilla(*VfxRaa, kAnchos);
}

// The attention column gives up room for the supplies column: 7080 twips without it and 5680 with
// it, 1400 less, which is the supplies column's width.
void FrmUsoRepRaa::MostrarColumnas(bool porSuministros) {
    const bool sum = ChkSum->isChecked();
    MostrarColumnaGrilla(ChkCod->isChecked(), *VfxRaa, 2, 900);
    MostrarColumnaGrilla(ChkAte->isChecked(), *VfxRaa, 3, sum ? 5680 : 7080);
    MostrarColumnaGrilla(ChkNro->isChecked(), *VfxRaa, 4, 850);
    MostrarColumnaGrilla(ChkCos->isChecked(), *VfxRaa, 5, 1000);
    MostrarColumnaGrilla(ChkTot->isChecked(), *VfxRaa, 6, 1400);
    MostrarColumnaGrilla(sum, *VfxRaa, 7, 1400);
    // After a click on ChkSum, the attention column is set narrower still: 5270 or 6670 twips.
    if (porSuministros) VfxRaa->SetColWidth(3, sum ? 5270 : 6670);
}

bool FrmUsoRepRaa::CriteriosRechazados() {
    // True means rejected. The source is checked first, then an empty kind.
    return FuenteRechazada() || ValidarComboVacio(CboTip, QStringLiteral("Seleccione el tipo de atención."));
}

void FrmUsoRepRaa::Generar() {
    // The texts are copied too, so the printout header names what produced the rows even if the
    // combos change later.
    CriteriosRaa c;
    c.posicionFuente = CboFin->currentIndex();
    c.finId = CboFin->currentData().toInt();
    c.prgId = ProgramaElegido();
    c.tipo = CboTip->currentText();
    c.desde = DtpIni->Fecha();
    c.hasta = DtpFin->Fecha();
    c.textoFuente = CboFin->currentText();
    c.textoPrograma = CboPrg->currentText();
    ResultadoRaa r;
    // On failure or cancel nothing below runs: the grid, totals and criteria_ stay as they were.
    if (!GenerarConProgreso([&](Conexion& db) { r = GenerarRaa(db, c); })) return;
    // Saved only after a successful run, so AbrirDetalle and Imprimir describe the rows on screen.
    criterios_ = c;
    LimpiarGrilla(*VfxRaa, true);
    ConfigurarGrilla();
    AgregarFilas(*VfxRaa, r.filas);
    NumerarFilas(*VfxRaa, 1);
    TxtPac->setText(QString::number(r.pacientes));
    TxtAte->setText(QString::number(r.atenciones));
    // Adds the totals row from column 4 and columns 6 and 7. Imprimir reads those three cells
    // back.
    AgregarTotales({4}, {6, 7});
    MarcarGenerado();
    VfxRaa->setFocus();
}

void FrmUsoRepRaa::AbrirDetalle(int fila, int columna) {
    (void)columna;
    if (!Generado()) return;
    // Rows with no attentions or with no id open nothing.
    if (Val(VfxRaa->TextMatrix(fila, 4)) <= 0 || Val(VfxRaa->TextMatrix(fila, 0)) <= 0) return;
    if (VfxRaa->TextMatrix(fila, kColumnaTipoRaa).isEmpty()) return;  // the totals row
    // The row's own kind goes with it: a diagnosis of a programme that has catalogue services
    // is still a diagnosis.
    PeticionDetalle p;
    p.lista = QStringLiteral("ListaPacientesPorAtencionPeriodo");
    p.ids = {VfxRaa->TextMatrix(fila, 0).toInt()};
    p.codigo = VfxRaa->TextMatrix(fila, 2);
    p.nombre = VfxRaa->TextMatrix(fila, 3);
    // Source and programme come from the row's own FinId and PrgId cells, not from the criteria.
    p.fuente = VfxRaa->TextMatrix(fila, 8).toInt();
    p.programa = VfxRaa->TextMatrix(fila, 9).toInt();
    p.tipoFila = criterios_.tipo;
    p.desde = criterios_.desde;
    p.hasta = criterios_.hasta;
    p.clase = VfxRaa->TextMatrix(fila, kColumnaTipoRaa);
    AbrirDetalleLista(QStringLiteral("OtrLisDoc"), this, p);
}

void FrmUsoRepRaa::Imprimir(Conexion& db) {
    (void)db;
    // ChkSum's state goes to ImprimirFilas with the report key. The callback receives the totals
    // row's index and fills the nine header values.
    ImprimirFilas(QStringLiteral("UsoRepRaa"), ChkSum->isChecked(), [this](ValoresEncabezado& v, int totales) {
        v[0] = criterios_.textoFuente;
        v[1] = criterios_.textoPrograma;
        v[2] = criterios_.tipo;
        // The period prints as the two dates joined by " - ".
        v[3] = FechaATexto(criterios_.desde) + QStringLiteral(" - ") + FechaATexto(criterios_.hasta);
        v[4] = TxtPac->text();
        v[5] = TxtAte->text();
        v[6] = VfxRaa->TextMatrix(totales, 4);
        v[7] = VfxRaa->TextMatrix(totales, 6);
        v[8] = VfxRaa->TextMatrix(totales, 7);
    });
}

} // namespace pluva
