/*
 * Adapts the generic document view to show one R/R. The constructor reuses the view's lines grid
 * as the supplies grid, hides the header grid and the search controls, and inserts the source and
 * date row, the patient rows, the attentions grid and the prescriber and dispenser row into the
 * view's layout. A chosen R/R arrives through CargarPeticion or CargarRecetario, which fill the
 * header boxes and keep the RecetarioElegido whose ids ListarLineas uses to read persons,
 * attentions, supplies and observation. ListarLineas also stores the raw attention rows and the
 * supply count that CmdImprimir_Click and Imprimir use, and Vaciar resets both.
 */
#include "upper_reports/FrmBexRepRre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/grillas.h"
#include "core/mensajes.h"
#include "domain/auditoria.h"
#include "platform/colores.h"
#include "platform/grilla.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/peticiones.h"
#include "ui/recetario_impreso.h"
#include "ui/tamano.h"
#include "upper_reports/recetario_bex.h"

namespace pluva {

namespace {

// These widths match the five attention columns and the eight supply columns set in ConfigurarDia
// and ConfigurarSum.
const std::vector<int> kAnchosDia = {900, 12500, 300, 300, 750};
const std::vector<int> kAnchosSum = {900, 7350, 1500, 1000, 1000, 1000, 1000, 1000};

// Returns a title for each of the three keys; any other key gets the generic title.
QString Titulo(const QString& clave) {
    if (clave == QLatin1String("BexRepRre")) return QStringLiteral("BEXO > Reportes > Recetario/Recibo (R/R)");
    if (clave == QLatin1String("DisRepRre")) return QStringLiteral("Distribución > Reportes > Recetario/Recibo (R/R)");
    if (clave == QLatin1String("UsoRepRre")) return QStringLiteral("Uso Racional > Reportes > Recetario/Recibo (R/R)");
    return QStringLiteral("Recetario/Recibo");
}

void ConfigurarDia(Grilla& g) {
    ConfigurarEncabezadoGrilla(g, {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("N"),
                                   QStringLiteral("R"), QStringLiteral("Nro.")});
    ConfigurarAnchosGrilla(g, kAnchosDia);
}

void ConfigurarSum(Grilla& g) {
    ConfigurarEncabezadoGrilla(g, {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Nº de Lote"),
                                   QStringLiteral("Fecha Vto."), QStringLiteral("Recetado"), QStringLiteral("Dispensado"),
                                   QStringLiteral("C./Unitario"), QStringLiteral("C./Total")});
    ConfigurarAnchosGrilla(g, kAnchosSum);
}

} // namespace

FrmBexRepRre::FrmBexRepRre(const QString& clave, QWidget* padre)
    : VentanaVista(clave, "FrmBexRepRre", padre, {clave + QStringLiteral(".jpg"), QStringLiteral("OtrLisRre"), kAnchosSum, false}) {
    setWindowTitle(Titulo(clave));
    // The kit's lines grid holds the supplies; the header grid and the search row stay out.
    VfxSum = Lineas();
    VfxSum->setObjectName(QStringLiteral("VfxSum"));
    VfxCab->setVisible(false);
    // Each search control is hidden only when the base view has created it.
    for (QWidget* w : std::initializer_list<QWidget*>{CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CmdBuscar, ChkBus})
        if (w) w->setVisible(false);
    // The "Buscar:" label has no member, so it is found among the child labels by its text.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == QLatin1String("Buscar:")) l->setVisible(false);
    VfxDia = CrearGrilla(this, "VfxDia");
    TxtFin = CajaMostrada(this, "TxtFin");
    TxtPrg = CajaMostrada(this, "TxtPrg");
    TxtAte = CajaMostrada(this, "TxtAte", Qt::AlignHCenter);
    TxtAlt = CajaMostrada(this, "TxtAlt", Qt::AlignHCenter);
    TxtFch = CajaMostrada(this, "TxtFch", Qt::AlignHCenter);
    personas_.TxtPac = CajaMostrada(this, "TxtPac");
    personas_.TxtIde = CajaMostrada(this, "TxtIde", Qt::AlignHCenter);
    personas_.TxtAfi = CajaMostrada(this, "TxtAfi", Qt::AlignHCenter);
    personas_.TxtOtr = CajaMostrada(this, "TxtOtr", Qt::AlignHCenter);
    personas_.TxtDom = CajaMostrada(this, "TxtDom");
    personas_.TxtPsr = CajaMostrada(this, "TxtPsr");
    personas_.TxtDsr = CajaMostrada(this, "TxtDsr");

    auto* fuente = new QHBoxLayout;
    fuente->addWidget(Etiqueta(this, "F. / Reposición:"));
    fuente->addWidget(TxtFin, 2);
    fuente->addWidget(Etiqueta(this, "Programa:"));
    fuente->addWidget(TxtPrg, 1);
    fuente->addWidget(Etiqueta(this, "Registro:"));
    fuente->addWidget(TxtFch, 1);
    fuente->addWidget(Etiqueta(this, "Atención:"));
    fuente->addWidget(TxtAte, 1);
    fuente->addWidget(Etiqueta(this, "Alta:"));
    fuente->addWidget(TxtAlt, 1);
    auto* paciente = new QHBoxLayout;
    paciente->addWidget(Etiqueta(this, "Paciente:"));
    paciente->addWidget(personas_.TxtPac, 1);
    auto* datos = new QHBoxLayout;
    datos->addWidget(Etiqueta(this, "Doc. Identidad:"));
    datos->addWidget(personas_.TxtIde, 1);
    datos->addWidget(Etiqueta(this, "Afiliación:"));
    datos->addWidget(personas_.TxtAfi, 1);
    datos->addWidget(Etiqueta(this, "Otro Registro:"));
    datos->addWidget(personas_.TxtOtr, 1);
    datos->addWidget(Etiqueta(this, "Domicilio:"));
    datos->addWidget(personas_.TxtDom, 2);
    auto* personas = new QHBoxLayout;
    personas->addWidget(Etiqueta(this, "Prescriptor:"));
    personas->addWidget(personas_.TxtPsr, 1);
    personas->addWidget(Etiqueta(this, "Dispensador:"));
    personas->addWidget(personas_.TxtDsr, 1);
    QVBoxLayout* raiz = Disposicion();
    // After the numbers row: source and dates, the patient, the attentions; the supplies
    // grid follows, then prescriber and dispenser above the observation and total.
    raiz->insertLayout(2, fuente);
    raiz->insertLayout(3, paciente);
    raiz->insertLayout(4, datos);
    raiz->insertWidget(5, VfxDia, 1);
    // The prescriber and dispenser row goes right after the supplies grid, wherever the base
    // layout has placed that grid.
    raiz->insertLayout(raiz->indexOf(VfxSum) + 1, personas);

    ConfigurarDia(*VfxDia);
    ConfigurarSum(*VfxSum);
    ConectarGrillaVentana(this, *VfxDia, false);
    // On data rows the tooltip is the service or diagnosis name; over the header, columns 2, 3 and
    // 4 explain N, R and Nro.
    connect(VfxDia, &QTableWidget::cellEntered, this, [this](int fila, int columna) {
        if (fila >= 1) {
            VfxDia->setToolTip(VfxDia->TextMatrix(fila, 1));
        } else if (columna == 2) {
            VfxDia->setToolTip(QStringLiteral("Servicio o Diagnóstico NUEVO"));
        } else if (columna == 3) {
            VfxDia->setToolTip(QStringLiteral("Servicio o Diagnóstico REPETIDO"));
        } else if (columna == 4) {
            VfxDia->setToolTip(QStringLiteral("Número de atenciones/días atendidos"));
        }
    });
    // The supplies grid's menu: the expiry colours.
    disconnect(VfxSum, &Grilla::MenuSolicitado, nullptr, nullptr);
    connect(VfxSum, &Grilla::MenuSolicitado, this, [this](const QPoint& p) {
        MostrarMenuGrilla(*VfxSum, p, windowTitle(), LeyendaVencimiento(QStringLiteral("Rojo: (Vencido)")));
    });
    // Enter on a selected attention row is consumed and moves focus to the supplies grid.
    connect(VfxDia, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxDia)) {
            VfxDia->ConsumirTecla();
            VfxSum->setFocus();
        }
    });
    AgregarGrilla(VfxDia);
    Iniciar();
}

// Lists every box this view shows, including the base view's number, document, observation and
// total boxes; EstadoFijado and Vaciar walk this list.
std::vector<QLineEdit*> FrmBexRepRre::Cajas() const {
    const CajasPersonasRecetario& p = personas_;
    return {TxtNro, TxtDoc, TxtFin, TxtPrg, TxtAte, TxtAlt, TxtFch, p.TxtPac,
            p.TxtIde, p.TxtAfi, p.TxtOtr, p.TxtDom, TxtObs, p.TxtPsr, p.TxtDsr, TxtTot};
}

void FrmBexRepRre::CargarPeticion(const Peticion& peticion) {
    // Only requests that carry a RecetarioElegido are loaded; any other request is ignored.
    if (const auto* r = ValorPeticion<RecetarioElegido>(peticion)) CargarRecetario(*r);
}

void FrmBexRepRre::CargarRecetario(const RecetarioElegido& recetario) {
    if (Estado() == EstadoLista::Activa) {
        // The next R/R in the same view (straight after another save): empty first.
        Vaciar();
        FijarEstado(EstadoLista::Inactiva);
    }
    // The ids kept here (salId, finId, prgId, obsId) are the ones ListarLineas queries with.
    recetario_ = recetario;
    MostrarNumeros(recetario.documento, NumeroRecetario(recetario.tipo, recetario.numero));
    TxtFin->setText(recetario.fuente);
    TxtPrg->setText(recetario.programa);
    TxtAte->setText(recetario.atencion);
    TxtAlt->setText(recetario.alta);
    TxtFch->setText(recetario.registro);
    Mostrar();
}

void FrmBexRepRre::ListarLineas(Conexion& db, const BusquedaLista* busqueda) {
    (void)busqueda;
    const int salId = recetario_.salId;
    // Each grid is cleared together with its header, then given its headers and widths again
    // before it is loaded.
    LimpiarGrilla(*VfxDia, true);
    ConfigurarDia(*VfxDia);
    LimpiarGrilla(*VfxSum, true);
    ConfigurarSum(*VfxSum);
    MostrarPersonasRecetario(personas_, LeerPersonasRecetario(db, salId));
    // The source and programme decide whether the attentions are services, diagnoses or none; with
    // none, VfxDia keeps only its header.
    const AtencionesRecetario tipo = AtencionesDe(db, recetario_.finId, recetario_.prgId);
    if (tipo != AtencionesRecetario::Ninguna) {
        const Sentencia s = ConsultaAtencionesRecetario(tipo, salId, recetario_.finId, recetario_.prgId);
        CargarGrilla(*VfxDia, db, s.sql, s.parametros, kColumnasAtencionesRecetario,
                     tipo == AtencionesRecetario::Servicios ? QStringLiteral("No hay servicios registrados.")
                                                            : QStringLiteral("No hay diagnósticos registrados."),
                     false);
    }
    const Sentencia sum = ConsultaSuministrosBex(salId);
    CargarGrilla(*VfxSum, db, sum.sql, sum.parametros, kColumnasSuministrosBex,
                 QStringLiteral("No hay suministros registrados."), false);
    // The row count minus the header row. A count of 0 makes CmdImprimir_Click refuse to print an
    // active view.
    suministros_ = VfxSum->Rows() - 1;
    const QString observacion = ObtenerObservacion(db, recetario_.obsId);
    // An observation stored as "0" is shown as an empty box.
    TxtObs->setText(observacion == QLatin1String("0") ? QString() : observacion);
    atenciones_.clear();
    // The rows are copied before columns 2 and 3 are turned into check marks below, so the
    // printout receives the text as it was read.
    for (int f = 1; f < VfxDia->Rows(); ++f) {
        QStringList c;
        for (int k = 0; k < 5; ++k) c << VfxDia->TextMatrix(f, k);
        atenciones_.push_back(c);
    }
    FormatearColumnaCasilla(*VfxDia, 2);
    FormatearColumnaCasilla(*VfxDia, 3);
    // The expiry column (3) is compared with the start of the attention month to colour each lot.
    ColorearFilasVencimiento(*VfxSum, 3, InicioMesAtencion(recetario_.atencion));
    // The total is the sum of column 7 (C./Total) over the supplies grid.
    TxtTot->setText(SumarColumnaFormato(*VfxSum, 7));
}

void FrmBexRepRre::EstadoFijado(EstadoLista estado) {
    // The base state is applied first. Then each box is disabled and coloured white when the view
    // is active, or button shadow when it is not.
    VentanaVista::EstadoFijado(estado);
    const bool activa = estado == EstadoLista::Activa;
    for (QLineEdit* t : Cajas()) {
        // The patient, prescriber and dispenser are coloured by their record state.
        if (activa && (t == personas_.TxtPac || t == personas_.TxtPsr || t == personas_.TxtDsr)) continue;
        FijarColorFondo(t, activa ? ColorBlanco : ColorSombraBoton);
        t->setEnabled(false);
    }
    VfxDia->setEnabled(activa);
}

void FrmBexRepRre::Vaciar() {
    VentanaVista::Vaciar();
    for (QLineEdit* t : Cajas()) t->clear();
    LimpiarGrilla(*VfxDia, false);
    atenciones_.clear();
    // With the count back at 0, a later listing sets it again from the supplies grid.
    suministros_ = 0;
}

void FrmBexRepRre::CmdImprimir_Click() {
    // The warning applies only to an active view with no supply rows; any other case goes to the
    // base handler.
    if (Estado() == EstadoLista::Activa && suministros_ == 0) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay registros para imprimir."));
        FijarColorFondo(CmdImprimir, ColorAmarillo);
        return;
    }
    VentanaVista::CmdImprimir_Click();
}

void FrmBexRepRre::Imprimir(Conexion& db) {
    (void)db;
    // The printout is built from the box texts as shown, the saved ids, the persons, the raw
    // attention rows and the supply count.
    ImprimirRecetario({recetario_.salId, recetario_.finId, TxtNro->text(), TxtDoc->text(), TxtFin->text(), TxtPrg->text(),
                       TxtAte->text(), TxtAlt->text(), TxtFch->text(), TxtObs->text(), TxtTot->text()},
                      personas_, atenciones_, suministros_);
}

} // namespace pluva
