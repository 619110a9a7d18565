/*
 * Shows one saved distribution document read-only and prints it, the document kind taken from the
 * window key by DocumentoDeClave. With an unknown key `documento_` stays empty and loading,
 * listing and printing do nothing. A document arrives through CargarDocumentoDistribucion or as a
 * request value through CargarPeticion. It is dispatched by kind to Cargar, which fills the
 * numbers, the header grid in the order of the design's labels, the search columns and the
 * observation before calling Mostrar. ListarLineas stores the line statement that
 * PrepararImpresion reuses. A fixed-balance document also checks its review date, and
 * ModificarFechaRevision stores a new one and updates the header.
 */
#include "dispensing/FrmDisRep.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "dispensing/distribuciones.h"
#include "domain/auditoria.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "ui/busqueda.h"
#include "ui/controles.h"
#include "ui/modales.h"
#include "ui/peticiones.h"

namespace pluva {

FrmDisRep::FrmDisRep(const QString& clave, QWidget* padre)
    : VentanaVista(clave, "FrmDisRep", padre, {QString(), QStringLiteral("OtrLisDis"), {}, false}) {
    // The title and title picture come from the design of the kind; a key with no kind keeps the
    // generic title and no picture.
    documento_ = DocumentoDeClave(clave);
    if (documento_) {
        setWindowTitle(DisenoDocumento(*documento_).titulo);
        MostrarImagenTitulo(PicTit, DisenoDocumento(*documento_).imagen);
    } else {
        setWindowTitle(QStringLiteral("Distribución > Reportes"));
    }
    // The numbers keep to the left; the header grid stays low, the lines take the height.
    FilaNumeros()->addStretch(3);
    VfxCab->setMaximumHeight(150);
    Disposicion()->setStretchFactor(VfxCab, 0);
    Disposicion()->setStretchFactor(VfxRep, 1);
    OrdenarBotones({CmdImprimir, CmdNuevo, CmdCancelar});
    FijarTresCajas([](const QString& c) { return BusquedaDistribucionTresCajas(c); });
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmDisRep::Vaciar() {
    VentanaVista::Vaciar();
    idDocumento_ = 0;
    consulta_ = {};
}

// ---- loading a document

void FrmDisRep::CargarPeticion(const Peticion& peticion) {
    // Only a request carrying a DocumentoDistribucionElegido loads anything; other requests are
    // ignored.
    if (const auto* d = ValorPeticion<DocumentoDistribucionElegido>(peticion)) CargarDocumentoDistribucion(*d);
}

void FrmDisRep::CargarDocumentoDistribucion(const DocumentoDistribucionElegido& d) {
    if (!documento_) return;
    // The window's own kind chooses the loader, whatever the document says of its kind.
    switch (*documento_) {
    case DocumentoDistribucion::Variable: CargarDistribucionVariable(d); break;
    case DocumentoDistribucion::Fija: CargarDistribucionFija(d); break;
    case DocumentoDistribucion::Consumo: CargarFraccionables(d); break;
    }
}

void FrmDisRep::CargarDistribucionVariable(const DocumentoDistribucionElegido& d) {
    Cargar(d, {d.fuente, d.programa, d.botiquin, d.representante, d.fecha});
}

void FrmDisRep::CargarFraccionables(const DocumentoDistribucionElegido& d) {
    Cargar(d, {d.fuente, d.programa, d.botiquin, d.representante, d.fecha});
}

// The fixed kind has six header values with the review date fifth. That puts it in header row 4,
// the row ModificarFechaRevision rewrites and PrepararImpresion prints in slot 7.
void FrmDisRep::CargarDistribucionFija(const DocumentoDistribucionElegido& d) {
    Cargar(d, {d.fuente, d.programa, d.botiquin, d.representante, d.fechaRevision, d.fecha});
}

// Loading also works on a view already showing another document: the old observation and total are
// cleared first.
void FrmDisRep::Cargar(const DocumentoDistribucionElegido& d, const QStringList& valores) {
    if (!documento_) return;
    const DisenoDocumentoDistribucion& diseno = DisenoDocumento(*documento_);
    // Everything afresh: a second document shows only its own lines.
    for (QLineEdit* t : {TxtObs, TxtTot}) t->clear();
    idDocumento_ = d.id;
    MostrarNumeros(d.documento, QString::number(d.id));
    std::vector<std::pair<QString, QString>> cabecera;
    // Labels and values pair by position; `value` yields an empty string when the design has more
    // labels than values.
    for (int f = 0; f < diseno.etiquetasCabecera.size(); ++f) cabecera.emplace_back(diseno.etiquetasCabecera.at(f), valores.value(f));
    MostrarCabecera(cabecera);
    // The search starts on the "Suministro" column; `indexOf` gives -1 when the design has no such
    // column.
    PrepararBusqueda(diseno.columnasBusqueda, static_cast<int>(diseno.columnasBusqueda.indexOf(QStringLiteral("Suministro"))));
    // The fixed kind carries its observation in the document itself. The other kinds read it by
    // `obsId`, and only when it is positive; otherwise the box is left empty.
    if (*documento_ == DocumentoDistribucion::Fija) {
        TxtObs->setText(d.observacion);
        VerificarFechaRevision(TextoAFecha(d.fechaRevision));
    } else {
        Datos().Ejecutar([&](Conexion& db) { TxtObs->setText(d.obsId > 0 ? ObtenerObservacion(db, d.obsId) : QString()); });
    }
    Mostrar();
}

// The headings and widths are set again on each listing. The statement for this document and
// search is kept in `consulta_` for the printout, and the total is summed from the design's total
// column of what is shown.
void FrmDisRep::ListarLineas(Conexion& db, const BusquedaLista* busqueda) {
    if (!documento_) return;
    const DisenoDocumentoDistribucion& diseno = DisenoDocumento(*documento_);
    ConfigurarEncabezadoGrilla(*VfxRep, diseno.titulos);
    ConfigurarAnchosGrilla(*VfxRep, diseno.anchos);
    consulta_ = ConsultaLineasDistribucion(*documento_, idDocumento_, busqueda);
    CargarGrilla(*VfxRep, db, consulta_.sql, consulta_.parametros, static_cast<int>(diseno.titulos.size()),
                 busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("No hay suministros registrados."),
                 true);
    TxtTot->setText(SumarColumnaFormato(*VfxRep, diseno.columnaTotal));
}

// ---- the review date

void FrmDisRep::VerificarFechaRevision(const QDate& revision) {
    const QDate hoy = Hoy();
    const QString siguiente = QStringLiteral("\nsi ya verificó la existencia de los saldos FIJOS, por favor asigne una fecha "
                                             "para la próxima revisión.");
    // A document with no review date shows nothing. A future date only reports the time left, for
    // example "tomorrow" gives an information message. Today or a past date warns and then opens
    // the "OtrDisFch" dialog to set the next date.
    if (!revision.isValid()) return;
    if (revision > hoy) {
        MostrarMensajeInformacion(QStringLiteral("Se encuentra a (") + CalcularTiempoTranscurrido(hoy, revision) +
                                  QStringLiteral(") de la próxima revisión."));
        return;
    }
    if (revision == hoy)
        MostrarMensajeInformacion(QStringLiteral("La fecha de revisión se cumple hoy.") + siguiente);
    else
        MostrarMensajeAdvertencia(QStringLiteral("La fecha de revisión se encuentra vencida.") + siguiente);
    MostrarVentanaModal(QStringLiteral("OtrDisFch"), this);
}

void FrmDisRep::ModificarFechaRevision(const QDate& revision) {
    // The header is updated only after the database write succeeds. The row guard keeps a short
    // header grid from being written past its end.
    if (!Datos().Ejecutar([&](Conexion& db) { GuardarFechaRevision(db, idDocumento_, revision); })) return;
    if (VfxCab->Rows() > 4) VfxCab->SetTextMatrix(4, 1, FechaATexto(revision));
    MostrarMensajeInformacion(QStringLiteral("La nueva fecha de revisión se guardo correctamente."));
}

// ---- printing

bool FrmDisRep::PrepararImpresion(PeticionReporte& peticion) {
    if (!documento_) return false;
    const DisenoDocumentoDistribucion& diseno = DisenoDocumento(*documento_);
    auto cabecera = [this](int fila) { return VfxCab->Rows() > fila ? VfxCab->TextMatrix(fila, 1) : QString(); };
    peticion.Valor(1) = TxtDoc->text();
    peticion.Valor(2) = TxtNro->text();
    // Slots 3 to 7 take header rows 0 to 4. The fixed kind adds its sixth row in slot 8, which
    // moves the total and the observation to slots 9 and 10.
    for (int f = 0; f < 5; ++f) peticion.Valor(3 + f) = cabecera(f);
    if (*documento_ == DocumentoDistribucion::Fija) {
        peticion.Valor(8) = cabecera(5);
        peticion.Valor(9) = TxtTot->text();
        peticion.Valor(10) = TxtObs->text();
    } else {
        peticion.Valor(8) = TxtTot->text();
        peticion.Valor(9) = TxtObs->text();
    }
    // The printout runs the last listing's statement, so a search narrows the printed lines too.
    peticion.sql = consulta_.sql;
    peticion.parametros = consulta_.parametros;
    peticion.plantilla = diseno.plantilla;
    peticion.filaInicial = diseno.filaInicial;
    peticion.clave = Clave();
    peticion.proteger = true;
    return true;
}

} // namespace pluva
