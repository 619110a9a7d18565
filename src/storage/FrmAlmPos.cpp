/*
 * Positive adjustments, built on the entry window base VentanaIngreso, which holds the form, the
 * lines and the proposed id; this class supplies its hooks: how ids are generated, when a cost is
 * valorized, the type check, the provider reset, the save question, the save itself and the print.
 * The save gathers the header and LineasIngreso() into a Positivo and hands the result back to the
 * base through TomarGuardado.
 */
#include "storage/FrmAlmPos.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/combos.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "platform/selector_fecha.h"
#include "storage/impresion_comprobantes.h"
#include "storage/positivos.h"

namespace pluva {

FrmAlmPos::FrmAlmPos(const QString& clave, QWidget* padre)
    : VentanaIngreso(clave, "FrmAlmPos", padre, "VfxPos", 45, true) {
    setWindowTitle(QStringLiteral("Almacenamiento > Ajustes Positivos"));
}

// Asking and applying the valorization both use ValorizaPositivo with the same costs, so the
// question is only asked where the cost would in fact be applied.
bool FrmAlmPos::PreguntarValorizar(double guardado, double unitario) const { return ValorizaPositivo(guardado, unitario); }
bool FrmAlmPos::Valoriza(double guardado, double unitario) const { return ValorizaPositivo(guardado, unitario); }
int FrmAlmPos::GenerarId(Conexion& db) const { return GenerarIdPositivo(db); }

// Returns true when no adjustment type is chosen, the rejecting convention of the validators.
bool FrmAlmPos::ValidarTipo() { return ValidarComboVacio(CboAju, QStringLiteral("Seleccione el tipo de ajuste positivo.")); }

void FrmAlmPos::AntesDeElegirProveedor() {
    // The provider row 0 stands for "no provider": it is put right before the picker opens.
    Datos().Ejecutar([](Conexion& db) { RestablecerSinProveedor(db); });
}

bool FrmAlmPos::Validar() {
    // The base's document checks, with the question for a voucher of a single supply and the key
    // that is allowed to save.
    return ValidarDocumento(QStringLiteral("¿Esta seguro que desea guardar el ajuste positivo con un solo suministro?"),
                            QStringLiteral("AlmPos"));
}

std::vector<VentanaComprobante::Pregunta> FrmAlmPos::PreguntasGuardar() const {
    // The question shows the document number with the source, programme and adjustment type.
    return {{QStringLiteral("¿Desea guardar el ajuste positivo Nº Doc: ") + TxtDoc->text() + QStringLiteral(" para ") +
                 CboFin->currentText() + QStringLiteral(" ") + CboPrg->currentText() + QStringLiteral(" por ") +
                 CboAju->currentText() + QStringLiteral("?"),
             QStringLiteral("Que")}};
}

bool FrmAlmPos::GuardarComprobante(Conexion& db) {
    Positivo p;
    p.id = IdDocumento();
    p.mvsId = DatoSeleccionado(CboAju);
    p.proId = IdProveedor();
    p.repId = IdRepresentante();
    p.documento = TxtDoc->text();
    p.finId = FuenteElegida();
    p.prgId = ProgramaElegido();
    p.fecha = DtpFch->Fecha();
    p.observacion = TxtObs->text();
    p.lineas = LineasIngreso();
    const ResultadoGuardado r = GuardarPositivo(db, p);
    // The result goes to the base before the outcome is returned, so the base can take what the
    // save reports.
    TomarGuardado(r);
    return r.guardado;
}

QString FrmAlmPos::MensajeGuardado() const {
    return QStringLiteral("El ajuste positivo Nº Doc: ") + TxtDoc->text() + QStringLiteral(" se guardó correctamente.");
}

// F5 after a save: the voucher in its print view, which gives this window its key back.
void FrmAlmPos::ImprimirComprobante() {
    const ImpresionComprobante c = Impresion(TipoComprobante::Positivo);
    AbrirVistaDirecta(vista_, ClaveReporteComprobante(c.tipo), this, c);
}

} // namespace pluva
