/*
 * A window for one month's established-services report (REPES). Preparar resets the grid, loads
 * the months and puts a service count in TxtPre. Generar checks the month's sequence, builds the
 * report lines and fills the grid, with a blue total row when there are lines. Only a successful
 * Generar replaces lineas_ and mes_, which the save path (ValidarGuardado, PreguntasGuardar,
 * GuardarReporte) and the patient list then read instead of the combo. ImprimirGuardado opens the
 * saved report in FrmBexRep, tracked through visor_.
 */
#include "upper_reports/FrmBexRps.h"

#include "upper_reports/FrmBexRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/FrmOtrPrg.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/conteos.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/controles.h"
#include "ui/modales.h"
#include "ui/peticiones.h"

namespace pluva {

namespace {

constexpr ColorVB kAzulTotal = 0xC07000;  // red 0, green 112, blue 192

// One width per grid column, in the order ConfigurarRepes gives the headers. Id (column 0) and
// C./Suministros (column 7) get width 0, but MostrarPacientesServicioMes still reads Id back.
const std::vector<int> kAnchosRepes = {0, 550, 900, 9900, 1000, 1000, 1400, 0};

// Totals above 999 use the thousands format and the rest the decimal one: 1500 goes to
// FormatoMiles, 999 to FormatoDecimal.
QString TextoTotal(double total) { return total > 999 ? FormatoMiles(total) : FormatoDecimal(total); }

}  // namespace

FrmBexRps::FrmBexRps(const QString& clave, QWidget* padre) : VentanaReporte(clave, "FrmBexRps", padre) {
    setWindowTitle(QStringLiteral("BEXO > Reporte de Prestaciones Establecidas (REPES)"));
    CboMes = CrearCombo(this, "CboMes");
    TxtPre = CrearTexto(this, "TxtPre", 20);
    TxtPre->setReadOnly(true);
    TxtPre->setAlignment(Qt::AlignCenter);
    TxtPre->setMaximumWidth(TwipsAPixeles(1200));
    VfxRps = CrearGrilla(this, "VfxRps");
    // The selection shows only while the grid has the focus.
    VfxRps->SetResaltarSoloConFoco(true);
    CrearBotonesReporte(QStringLiteral("Generar información de servicios establecidos."), QStringLiteral("NU4"));

    auto* casillas = new QHBoxLayout;
    // Each check box is tied to one grid column index from 2 to 6, with a width and a code. What
    // toggling it does is left to Casilla.
    casillas->addWidget(Casilla(VfxRps, "ChkCod", QStringLiteral("Cod"), {2}, 900, QStringLiteral("COD")));
    casillas->addWidget(Casilla(VfxRps, "ChkPre", QStringLiteral("Pre"), {3}, 6670, QStringLiteral("PRE")));
    casillas->addWidget(Casilla(VfxRps, "ChkNro", QStringLiteral("Nro"), {4}, 850, QStringLiteral("NPR")));
    casillas->addWidget(Casilla(VfxRps, "ChkCos", QStringLiteral("C./Uni"), {5}, 1000, QStringLiteral("UNI")));
    casillas->addWidget(Casilla(VfxRps, "ChkTot", QStringLiteral("C./Tot"), {6}, 1400, QStringLiteral("CTO")));

    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Mes a reportar:"), this));
    arriba->addWidget(CboMes);
    arriba->addSpacing(12);
    arriba->addWidget(new QLabel(QStringLiteral("Servicios:"), this));
    arriba->addWidget(TxtPre);
    arriba->addStretch();
    arriba->addLayout(casillas);
    raiz->addLayout(arriba);
    raiz->addWidget(VfxRps, 1);
    raiz->addLayout(FilaBotones());

    InstalarFoco(CboMes, CmdGenerar);
    InstalarFoco(VfxRps);
    // The row argument is ignored because MostrarPacientesServicioMes reads the grid's current row
    // itself.
    ConectarGrillaReporte(VfxRps, QString(), [this](int) { MostrarPacientesServicioMes(); });
    FijarCampos({CboMes, TxtPre}, {CboMes});
    AgregarGrilla(VfxRps);
    FijarFocoEdicion(CboMes);
    FijarPeriodo(CboMes, QStringLiteral("Seleccione el mes a reportar."));
    Iniciar();
    // No columns until "&Nuevo" lays them out; the window opens as wide as they will be.
    LimpiarGrilla(*VfxRps, false);
    FijarAnchoDisenado(VfxRps, kAnchosRepes);
}

namespace {

// The header order fixes the column indices that Generar writes and that AyudaCelda and
// MostrarPacientesServicioMes read. A change here must change those too.
void ConfigurarRepes(Grilla& grilla) {
    ConfigurarEncabezadoGrilla(grilla, {QStringLiteral("Id"), QStringLiteral("Nº"), QStringLiteral("Código"),
                                         QStringLiteral("Servicio"), QStringLiteral("Nro de P."),
                                         QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),
                                         QStringLiteral("C./Suministros")});
    ConfigurarAnchosGrilla(grilla, kAnchosRepes);
}

}  // namespace

void FrmBexRps::ConfigurarGrillaRepes() { ConfigurarRepes(*VfxRps); }

void FrmBexRps::Preparar(Conexion& db) {
    // The grid is cleared with its columns and laid out again before the month list loads.
    LimpiarGrilla(*VfxRps, true);
    ConfigurarGrillaRepes();
    CargarComboMeses(CboMes);
    TxtPre->setText(QString::number(ContarPrestaciones(db, false, 1, 0)));
    // Emptying lineas_ makes ConServicios false until the next successful Generar.
    lineas_.clear();
}

void FrmBexRps::Vaciar() {
    VentanaReporte::Vaciar();
    LimpiarGrilla(*VfxRps, false);
    lineas_.clear();
}

// ---------------------------------------------------------------- "&Generar"

void FrmBexRps::Generar() {
    // Colours from an earlier warning are reset before the month is checked again.
    FijarColorFondo(CboMes, ColorBlanco);
    FijarColorFondo(CmdGenerar, ColorCaraBoton);
    // True means the combo has no month, so nothing is generated.
    if (ValidarComboVacio(CboMes, QStringLiteral("Seleccione el mes a reportar."))) return;
    const int mes = DatoSeleccionado(CboMes);
    SecuenciaRepes secuencia;
    std::vector<LineaRepes> lineas;
    PrepararProgreso(QStringLiteral("Generando..."));
    // Both database calls run in one Ejecutar. If it fails, hecho is false and lineas_, mes_ and
    // the grid keep their earlier content.
    const bool hecho = Datos().Ocupado().Ejecutar([&](Conexion& db) {
        secuencia = VerificarSecuenciaRepes(db, mes, GestionActual);
        // A message from the sequence check returns from the lambda before progress shows, so
        // GenerarRepes is never reached.
        if (!secuencia.mensaje.isEmpty()) return;
        MostrarProgresoSinModo(this);
        lineas = GenerarRepes(db, mes, GestionActual);
    });
    // The progress is closed on every path, including failure.
    CerrarProgreso();
    if (!hecho) return;
    if (!secuencia.mensaje.isEmpty()) {
        MostrarMensajeAdvertencia(secuencia.mensaje);
        // When conservarMes is false, the month is cleared, painted yellow and focused so another
        // one is chosen. Otherwise the selection stays.
        if (!secuencia.conservarMes) {
            FijarColorFondo(CboMes, ColorAmarillo);
            CboMes->setCurrentIndex(-1);
            CboMes->setFocus();
        }
        return;
    }
    // From here on, the save and the patient list use mes_, not what the combo shows later.
    lineas_ = std::move(lineas);
    mes_ = mes;
    LimpiarGrilla(*VfxRps, true);
    ConfigurarGrillaRepes();
    std::vector<QStringList> filas;
    for (const LineaRepes& l : lineas_)
        filas.push_back({QString::number(l.preId), QString(), l.codigo, l.nombre, NumeroATexto(l.numero), l.costoUnitario,
                         NumeroATexto(l.total), NumeroATexto(l.costoSuministros)});
    AgregarFilas(*VfxRps, filas);
    NumerarFilas(*VfxRps, 1);
    if (ConServicios()) {
        // The count from Preparar gets the number of generated lines appended: with 40 and 12
        // lines, TxtPre reads 40/12.
        TxtPre->setText(TxtPre->text() + QLatin1Char('/') + QString::number(lineas_.size()));
        // The total row sums the Nro de P. column and the C./Total column. Its code and name cells
        // stay empty.
        AgregarFilas(*VfxRps, {{QString(), QString(), QString(), QString(), NumeroATexto(TotalServicios(lineas_)),
                                QString(), TextoTotal(TotalCostos(lineas_)), QString()}});
        // The total is always the last row. AyudaCelda relies on this when it answers "TOTAL".
        const int total = VfxRps->Rows() - 1;
        ColorearTextoFila(*VfxRps, total, ColorBlanco);
        ColorearFila(*VfxRps, total, kAzulTotal, true);
    }
    MarcarGenerado(CboMes);
    // With no lines, the report is still marked generated, so it can be saved after the "Exc"
    // question in PreguntasGuardar.
    if (!ConServicios())
        MostrarMensajeInformacion(QStringLiteral("No hay servicios establecidos el mes de ") + CboMes->currentText() +
                                  QStringLiteral("."));
    FijarColorFondo(CmdAceptar, ColorAmarillo);
    CmdAceptar->setFocus();
}

// ---------------------------------------------------------------- "&Aceptar"

QString FrmBexRps::MensajeSinGenerar() const {
    return QStringLiteral("No se puede guardar el (REPES) de ") + CboMes->currentText() +
           QStringLiteral(" sin generar esta información.");
}

// A database failure blocks the save the same way a missing IMM for mes_ does.
bool FrmBexRps::ValidarGuardado() {
    bool conImm = false;
    if (!Datos().Ejecutar([&](Conexion& db) { conImm = ExisteImm(db, mes_); })) return false;
    if (!conImm) {
        MostrarMensajeAdvertencia(QStringLiteral("No se puede guardar el (REPES) sin antes generar el (IMM) de ") +
                                  CboMes->currentText() + QStringLiteral("."));
        return false;
    }
    return true;
}

// With lines the plain "Que" question is asked; with none the warning-style "Exc" question is
// asked.
bool FrmBexRps::PreguntasGuardar() {
    const QString nombre = CboMes->currentText();
    return ConServicios()
               ? MostrarMensajePregunta(QStringLiteral("¿Desea guardar el (REPES) de ") + nombre + QStringLiteral("?"),
                                        QStringLiteral("Que"))
               : MostrarMensajePregunta(QStringLiteral("No hay servicios establecidos el mes de ") + nombre +
                                            QStringLiteral(".\n¿Desea guardar el (REPES) de todas formas?"),
                                        QStringLiteral("Exc"));
}

// The int from GuardarRepes is handed back to VentanaReporte unchanged.
int FrmBexRps::GuardarReporte(Conexion& db) { return GuardarRepes(db, mes_, GestionActual, CboMes->currentText(), lineas_); }

void FrmBexRps::ReporteGuardado() {
    MostrarMensajeInformacion(QStringLiteral("El (REPES) de ") + CboMes->currentText() + QStringLiteral(" se guardó correctamente."));
}

// ---------------------------------------------------------------- F5, tooltips, patients

void FrmBexRps::ImprimirGuardado() {
    // The saved REPES in the report viewer, which prints it; its "&Cancelar" comes back here.
    if (auto* v = FrmBexRep::AbrirDirecto(visor_, QStringLiteral("BexRepRps"), this))
        v->CargarRps(idGuardado_, mes_, CboMes->currentText());
}

// Row 0 gives one description per column, with empty text for the Id and supplies columns. Indices
// outside 0 to 7 get an empty string.
QString FrmBexRps::AyudaCelda(int fila, int columna) const {
    if (fila < 1) {
        static const char* titulos[] = {"", "Número correlativo.", "Código servicio.", "Nombre servicio.",
                                        "Número de servicios.", "Costo unitario.", "Costo total.", ""};
        return columna >= 0 && columna < 8 ? QString::fromUtf8(titulos[columna]) : QString();
    }
    if (fila >= VfxRps->Rows()) return QString();
    // The last row is the total only when there are lines. Otherwise it gets the code and name
    // like any other row.
    if (fila == VfxRps->Rows() - 1 && ConServicios()) return QStringLiteral("TOTAL");
    return VfxRps->TextMatrix(fila, 2) + QStringLiteral(", ") + VfxRps->TextMatrix(fila, 3);
}

void FrmBexRps::MostrarPacientesServicioMes() {
    const int fila = VfxRps->Row();
    // Row 0 is the header, so only data rows pass.
    if (fila < 1 || fila >= VfxRps->Rows()) return;
    // A row needs more than zero services and a name. The total row has an empty name, so it never
    // opens a list.
    if (!(Val(VfxRps->TextMatrix(fila, 4)) > 0) || VfxRps->TextMatrix(fila, 3).isEmpty()) return;
    PeticionDetalle peticion;
    peticion.lista = QStringLiteral("ListaPacientesPorPrestacionMes");
    // The service id comes from the zero-width Id column.
    peticion.ids = {static_cast<int>(Val(VfxRps->TextMatrix(fila, 0)))};
    peticion.codigo = VfxRps->TextMatrix(fila, 2);
    peticion.nombre = VfxRps->TextMatrix(fila, 3);
    peticion.mes = mes_;
    peticion.anio = GestionActual;
    // The values passed are the code, the name and the month number from mes_, e.g. 3 for March.
    peticion.valores = {peticion.codigo, peticion.nombre, QString::number(mes_)};
    // The document list belongs to the document lists; until it is there, nothing opens.
    AbrirDetalleLista(QStringLiteral("OtrLisDoc"), this, peticion);
}

} // namespace pluva

namespace pluva {
// The QPointer turns null once the viewer is destroyed, so this returns null instead of a dangling
// pointer.
FrmBexRep* FrmBexRps::Visor() const { return visor_.data(); }
} // namespace pluva
