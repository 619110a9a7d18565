#include "rational_use/FrmUsoRepRaa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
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
#include "ui/peticiones.h"

namespace pluva {

namespace {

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

    InstalarFoco(CboFin, [this]() -> QWidget* { return CboPrg->isEnabled() ? static_cast<QWidget*>(CboPrg) : CboTip; });
    InstalarFoco(CboPrg, CboTip);
    ExigirComboAlEnfocar(CboPrg, CboFin, QStringLiteral("Seleccionar la fuente de reposición."));
    InstalarFoco(CboTip, DtpIni);
    InstalarFoco(DtpIni, DtpFin);
    InstalarFoco(DtpFin, CmdGenerar);
    connect(CboFin, qOverload<int>(&QComboBox::activated), this, [this](int) { CboFin_Click(); });
    connect(CmdGenerar, &QPushButton::clicked, this, &FrmUsoRepRaa::CmdGenerar_Click);
    for (QCheckBox* c : {ChkCod, ChkAte, ChkNro, ChkCos, ChkTot, ChkSum})
        connect(c, &QCheckBox::clicked, this, [this, c] { MostrarColumnas(c == ChkSum); });
    // Over a data row the tooltip names its attention; over the last row, the totals.
    connect(VfxRaa, &QTableWidget::cellEntered, this, [this](int fila, int) {
        if (fila < 1) VfxRaa->setToolTip(QString());
        else if (fila == VfxRaa->Rows() - 1 && Generado()) VfxRaa->setToolTip(QStringLiteral("TOTAL"));
        else VfxRaa->setToolTip(VfxRaa->TextMatrix(fila, 2) + QStringLiteral(", ") + VfxRaa->TextMatrix(fila, 3));
    });

    AgregarCampos({CboFin, CboPrg, CboTip, TxtPac, TxtAte},
                  {CboFin, CboPrg, CboTip, DtpIni, DtpFin, ChkCod, ChkAte, ChkNro, ChkCos, ChkTot, ChkSum, CmdGenerar});
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmUsoRepRaa::EstadoFijado(EstadoLista estado) {
    VentanaGenerada::EstadoFijado(estado);
    if (estado == EstadoLista::Activa) {
        CboPrg->setEnabled(false);
        PintarControles({CboPrg}, ColorSombraBoton);
    }
}

bool FrmUsoRepRaa::Elegir(Conexion& db) {
    VaciarControles({CboFin, CboPrg, CboTip, TxtPac, TxtAte});
    std::vector<OpcionCombo> fuentes = OpcionesFuentes(db);
    std::vector<OpcionCombo> programas = OpcionesProgramas(db);
    const QDate ultima = TextoAFecha(ObtenerUltimaFechaMovimiento(db));
    fuentes.push_back({0, QStringLiteral("TODOS")});
    programas.push_back({0, QStringLiteral("TODOS")});
    CargarCombo(CboFin, fuentes);
    CargarCombo(CboPrg, programas);
    CboFin->setCurrentIndex(-1);
    CboPrg->setCurrentIndex(-1);
    CargarComboOpciones(CboTip, 6,
                        {QStringLiteral("AMBULATORIO"), QStringLiteral("INTERNACION"), QStringLiteral("ODONTOLOGIA"),
                         QStringLiteral("ESPECIALIDAD"), QStringLiteral("COMPLEMENTARIAS"), QStringLiteral("TODOS")},
                        -1);
    DtpIni->FijarFecha(ultima);
    DtpFin->FijarFecha(ultima);
    return true;
}

void FrmUsoRepRaa::CboFin_Click() {
    const bool programas = CboFin->currentIndex() == 1;
    if (!programas) CboPrg->setCurrentIndex(-1);
    CboPrg->setEnabled(programas && Estado() == EstadoLista::Activa);
    PintarControles({CboPrg}, programas ? ColorBlanco : ColorSombraBoton);
}

void FrmUsoRepRaa::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxRaa, {QStringLiteral("Id"), QStringLiteral("Nº"), QStringLiteral("Código"),
                                         QStringLiteral("Atenciones"), QStringLiteral("Nro de A."), QStringLiteral("C./Unitario"),
                                         QStringLiteral("C./Total"), QStringLiteral("C./Suministros"), QStringLiteral("FinId"),
                                         QStringLiteral("PrgId"), QStringLiteral("Tipo")});
    ConfigurarAnchosGrilla(*VfxRaa, kAnchos);
}

void FrmUsoRepRaa::MostrarColumnas(bool porSuministros) {
    const bool sum = ChkSum->isChecked();
    MostrarColumnaGrilla(ChkCod->isChecked(), *VfxRaa, 2, 900);
    MostrarColumnaGrilla(ChkAte->isChecked(), *VfxRaa, 3, sum ? 5680 : 7080);
    MostrarColumnaGrilla(ChkNro->isChecked(), *VfxRaa, 4, 850);
    MostrarColumnaGrilla(ChkCos->isChecked(), *VfxRaa, 5, 1000);
    MostrarColumnaGrilla(ChkTot->isChecked(), *VfxRaa, 6, 1400);
    MostrarColumnaGrilla(sum, *VfxRaa, 7, 1400);
    if (porSuministros) VfxRaa->SetColWidth(3, sum ? 5270 : 6670);
}

void FrmUsoRepRaa::CmdGenerar_Click() {
    if (Estado() != EstadoLista::Activa) return;
    if (ValidarComboVacio(CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
    if (ValidarPrograma(CboPrg, CboFin)) return;
    if (ValidarComboVacio(CboTip, QStringLiteral("Seleccione el tipo de atención."))) return;
    if (ValidarPeriodo(DtpIni, DtpFin)) return;
    CriteriosRaa c;
    c.posicionFuente = CboFin->currentIndex();
    c.finId = CboFin->currentData().toInt();
    c.prgId = c.posicionFuente == 1 && CboPrg->currentIndex() >= 0 ? CboPrg->currentData().toInt() : 0;
    c.tipo = CboTip->currentText();
    c.desde = DtpIni->Fecha();
    c.hasta = DtpFin->Fecha();
    c.textoFuente = CboFin->currentText();
    c.textoPrograma = CboPrg->currentText();
    ResultadoRaa r;
    if (!GenerarConProgreso([&](Conexion& db) { r = GenerarRaa(db, c); })) return;
    criterios_ = c;
    LimpiarGrilla(*VfxRaa, true);
    ConfigurarGrilla();
    AgregarFilas(*VfxRaa, r.filas);
    NumerarFilas(*VfxRaa, 1);
    TxtPac->setText(QString::number(r.pacientes));
    TxtAte->setText(QString::number(r.atenciones));
    AgregarTotales({4}, {6, 7});
    MarcarGenerado();
    VfxRaa->setFocus();
}

void FrmUsoRepRaa::AbrirDetalle(int fila, int columna) {
    (void)columna;
    if (!Generado()) return;
    if (Val(VfxRaa->TextMatrix(fila, 4)) <= 0 || Val(VfxRaa->TextMatrix(fila, 0)) <= 0) return;
    if (VfxRaa->TextMatrix(fila, kColumnaTipoRaa).isEmpty()) return;  // the totals row
    // The row's own kind goes with it: a diagnosis of a programme that has catalogue services
    // is still a diagnosis.
    PeticionDetalle p;
    p.lista = QStringLiteral("ListaPacientesPorAtencionPeriodo");
    p.ids = {VfxRaa->TextMatrix(fila, 0).toInt()};
    p.codigo = VfxRaa->TextMatrix(fila, 2);
    p.nombre = VfxRaa->TextMatrix(fila, 3);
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
    if (!Generado() || VfxRaa->Rows() < 3) return;
    const int ultima = VfxRaa->Rows() - 1;
    const bool sum = ChkSum->isChecked();
    ReporteGrilla r;
    r.plantilla = sum ? QStringLiteral("\\Reportes\\UsoRepRaaSum.kvx") : QStringLiteral("\\Reportes\\UsoRepRaa.kvx");
    r.filaInicial = 13;
    r.clave = sum ? QStringLiteral("UsoRepRaaSum") : QStringLiteral("UsoRepRaa");
    r.proteger = !sum;
    r.valores[0] = criterios_.textoFuente;
    r.valores[1] = criterios_.textoPrograma;
    r.valores[2] = criterios_.tipo;
    r.valores[3] = FechaATexto(criterios_.desde) + QStringLiteral(" - ") + FechaATexto(criterios_.hasta);
    r.valores[4] = TxtPac->text();
    r.valores[5] = TxtAte->text();
    r.valores[6] = VfxRaa->TextMatrix(ultima, 4);
    r.valores[7] = VfxRaa->TextMatrix(ultima, 6);
    r.valores[8] = VfxRaa->TextMatrix(ultima, 7);
    const std::unique_ptr<Grilla> datos = CopiaSinTotales(*VfxRaa);
    ExportarReporteGrilla(*datos, r);
}

void FrmUsoRepRaa::Vaciar() {
    VentanaGenerada::Vaciar();
    VaciarControles({CboFin, CboPrg, CboTip, TxtPac, TxtAte});
}

} // namespace pluva
