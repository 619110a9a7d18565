/*
 * Lists saved prescriptions/receipts for the caller's key (tipo_) and hands the chosen one back as
 * a RecetarioElegido. Two date pickers are placed in the search row after TxtBu3 and replace the
 * text box when the period column is chosen. Their range goes to ListarRecetarios on every load.
 * Enter and Esc pressed in them search or cancel, the same as elsewhere in the window. The chosen
 * search column is kept in a file-level variable between openings. In modification mode a row is
 * refused with the reason MotivoRecetarioCerrado gives for its registration date.
 */
#include "documents/FrmOtrLisRre.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "documents/recetarios_lista.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "ui/receptores.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// The search column of the last opening (while the program runs).
int columnaRecordada = 0;

// There are 13 widths, one for each header in ConfigurarGrilla, and both FijarAnchoDisenado and
// ConfigurarAnchosGrilla use them so the two settings agree.
const std::vector<int> kAnchos = {700, 800, 1000, 2000, 1570, 4700, 1200, 1200, 1200, 0, 0, 0, 0};

} // namespace

FrmOtrLisRre::FrmOtrLisRre(const QString& clave, QWidget* llamador)
    : MarcoListaDocumentos(clave, "FrmOtrLisRre", llamador, QStringLiteral("Lista de Recetario/Recibo"), true),
      tipo_(BuscarListaRecetarios(ClaveLlamador())) {
    // The pickers are created before Abrir because CargarLista and ColumnaElegida use them without
    // checking for null.
    DtpIni = new SelectorFecha(this);
    DtpIni->setObjectName(QStringLiteral("DtpIni"));
    DtpFin = new SelectorFecha(this);
    DtpFin->setObjectName(QStringLiteral("DtpFin"));
    for (SelectorFecha* d : {DtpIni, DtpFin}) {
        d->hide();
        // Without this filter, eventFilter below would never see the pickers' key presses.
        d->installEventFilter(this);
    }
    // The pickers stand where the search boxes do.
    if (auto* fila = qobject_cast<QHBoxLayout*>(Disposicion()->itemAt(1) ? Disposicion()->itemAt(1)->layout() : nullptr)) {
        // QBoxLayout::indexOf gives -1 when TxtBu3 is not in the row, so the pickers then go in at
        // positions 0 and 1.
        const int donde = fila->indexOf(TxtBu3) + 1;
        fila->insertWidget(donde, DtpIni);
        fila->insertWidget(donde + 1, DtpFin);
    }
    FijarTresCajas(TresCajasRecetarios);
    FijarAnchoDisenado(VfxLis, kAnchos);
    QString ultima;
    // Both ends of the range start at the last movement date.
    Datos().Ejecutar([&ultima](Conexion& db) { ultima = ObtenerUltimaFechaMovimiento(db); });
    DtpIni->FijarValor(ultima);
    DtpFin->FijarValor(ultima);
    // The period column is never restored on opening: a remembered period is turned back into
    // column 0.
    if (columnaRecordada == ColumnaPeriodoRecetarios) columnaRecordada = 0;
    Abrir(tipo_ ? tipo_->titulo : QString(), tipo_ ? tipo_->imagen : QStringLiteral("OtrLisRreBex.jpg"),
          ColumnasBusquedaRecetarios(), columnaRecordada);
    // With no data rows after the first load, the pickers are hidden whatever column was chosen.
    if (VfxLis->Rows() < 2) {
        DtpIni->hide();
        DtpFin->hide();
    }
}

void FrmOtrLisRre::ColumnaElegida(int indice) {
    columnaRecordada = indice;
    // Only the period column hides the text box and shows the pickers; any other column hides the
    // pickers.
    const bool periodo = indice == ColumnaPeriodoRecetarios;
    if (periodo) TxtBus->hide();
    DtpIni->setVisible(periodo);
    DtpFin->setVisible(periodo);
}

bool FrmOtrLisRre::eventFilter(QObject* objeto, QEvent* evento) {
    if ((objeto == DtpIni || objeto == DtpFin) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Buscar();
            // Returning true consumes Enter and Esc so the picker does not act on them as well;
            // every other event goes to the base filter.
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            CmdCancelar_Click();
            return true;
        }
    }
    return MarcoListaDocumentos::eventFilter(objeto, evento);
}

void FrmOtrLisRre::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Nº"), QStringLiteral("Nº R/R"), QStringLiteral("Nº Doc."),
                                         QStringLiteral("F. / Reposición"), QStringLiteral("Programa"),
                                         QStringLiteral("Paciente"), QStringLiteral("Fecha Reg."), QStringLiteral("Fecha Ate."),
                                         QStringLiteral("Fecha Alt."), QStringLiteral("FinId"), QStringLiteral("PrgId"),
                                         QStringLiteral("SalRre"), QStringLiteral("ObsId")});
    ConfigurarAnchosGrilla(*VfxLis, kAnchos);
}

void FrmOtrLisRre::CargarLista(Conexion& db, bool busqueda) {
    // A search leaves no row chosen: "&Aceptar" takes only a row of the new list.
    if (busqueda) HabilitarGrilla(*VfxLis);
    // The picker range is passed on every load, including searches by other columns.
    MostrarFilas(ListarRecetarios(db, tipo_, Busqueda(busqueda), {DtpIni->Fecha(), DtpFin->Fecha()}), busqueda,
                 QStringLiteral("No hay recetario/recibo registrados."),
                 QStringLiteral("No hay recetario/recibo con esa búsqueda."));
}

void FrmOtrLisRre::EntregarFila(const QStringList& f) {
    auto* receptor = Receptor<ReceptorRecetario>();
    if (!tipo_ || !receptor) return;
    // Only kinds flagged for modification check the month; print-view kinds hand the row over
    // directly.
    if (tipo_->modificacion) {
        // An R/R of a month already reported is not modified: the list closes, nothing handed.
        QString motivo;
        // Column 6 holds the registration date. If the check cannot run, nothing is handed over.
        if (!Datos().Ejecutar([&](Conexion& db) { motivo = MotivoRecetarioCerrado(db, TextoAFecha(f.value(6))); })) return;
        if (!motivo.isEmpty()) {
            MostrarMensajeError(motivo);
            return;
        }
    }
    RecetarioElegido r;
    r.modo = ClaveLlamador();
    r.salId = f.value(0).toInt();
    r.numero = f.value(1).toInt();
    // Column 5, the patient name, is not copied into RecetarioElegido.
    r.documento = f.value(2);
    r.fuente = f.value(3);
    r.programa = f.value(4);
    r.registro = f.value(6);
    r.atencion = f.value(7);
    r.alta = f.value(8);
    r.finId = f.value(9).toInt();
    r.prgId = f.value(10).toInt();
    r.tipo = f.value(11).toInt();
    r.obsId = f.value(12).toInt();
    receptor->CargarRecetario(r);
}

} // namespace pluva
