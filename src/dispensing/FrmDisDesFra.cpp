/*
 * Implements the internal-consumption window by overriding the hooks of VentanaLotesBotiquin:
 * balance reading, supply eligibility, warning texts, number generation, validation, the save
 * question, the save and the printout. ConsumoDirecto switches between the two stock models, and
 * both the balance read and the save take it. The constructor hangs a document-number check on
 * TxtDoc's focus hand-off, and Validar runs the same check again. GuardarComprobante turns the
 * header controls and the grid lines into one Consumo for GuardarConsumo and records the ids it
 * returns.
 */
#include "dispensing/FrmDisDesFra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "dispensing/consumo.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"

namespace pluva {

FrmDisDesFra::FrmDisDesFra(const QString& clave, QWidget* padre)
    : VentanaLotesBotiquin(clave, "FrmDisDesFra", padre, "VfxFra", true) {
    setWindowTitle(QStringLiteral("Distribución > Descargos > Consumo Interno"));
    // The lambda picks where focus goes after TxtDoc: TxtDoc again while the typed number is
    // already taken, CboFin otherwise.
    InstalarFoco(TxtDoc, [this]() -> QWidget* { if (DocumentoRepetido()) return TxtDoc;
        return CboFin;
    });
    Iniciar();
}

// Only a value of 1 in the establishment setting at index 4 selects direct consumption; any other
// value means real consumption from the kit.
bool FrmDisDesFra::ConsumoDirecto() const { return ConfiguracionEstablecimiento[4] == 1; }

bool FrmDisDesFra::DocumentoRepetido() {
    const QString documento = TxtDoc->text();
    // An empty number is not reported here; Validar's empty-text check catches it.
    if (documento.isEmpty()) return false;
    bool usado = false;
    // A failed query counts as repeated, so neither the focus hand-off nor Validar lets the
    // document through.
    if (!Datos().Ejecutar([&](Conexion& db) { usado = DocumentoConsumoUsado(db, documento); })) return true;
    if (!usado) return false;
    MostrarMensajeAdvertencia(MensajeDocumentoConsumo(documento));
    FijarColorFondo(TxtDoc, ColorAmarillo);
    TxtDoc->setFocus();
    return true;
}

// ---- the line editor's source

bool FrmDisDesFra::PuedeElegirSuministro() {
    if (ValidarComboVacio(CboBqs, QStringLiteral("Seleccione el botiquín."))) return false;
    // Under direct consumption the kit is not checked for balances, because the stock is drawn
    // from the store.
    if (ConsumoDirecto()) return true;
    bool tiene = false;
    const int bqsId = BotiquinElegido();
    if (!Datos().Ejecutar([&](Conexion& db) { tiene = BotiquinTieneSaldos(db, bqsId); })) return false;
    if (!tiene)
        MostrarMensajeAdvertencia(QStringLiteral("El botiquín seleccionado no tiene saldos para realizar descargos."));
    return tiene;
}

VentanaLotesBotiquin::Saldos FrmDisDesFra::LeerSaldos(Conexion& db, int selId) {
    // The direct flag decides which balance LeerSaldosConsumo reports, so every per-line limit
    // follows the same stock model as the save.
    const SaldosConsumo s = LeerSaldosConsumo(db, selId, BotiquinElegido(), ConsumoDirecto());
    return {s.disponible, s.saldo, s.lotes};
}

QString FrmDisDesFra::MensajeNoDisponible() const {
    return QStringLiteral("El suministro seleccionado no tienes saldo en este botiquín.");
}

QString FrmDisDesFra::MensajeSinLotes() const {
    return ConsumoDirecto() ? QStringLiteral("Este suministro no tiene saldo en kárdex.")
                            : QStringLiteral("Este suministro no tiene saldo en este botiquín.");
}

QString FrmDisDesFra::MensajeSinLote() const { return QStringLiteral("Este suministro no tiene saldo en botiquín."); }

QString FrmDisDesFra::MensajeVencido() const { return QStringLiteral("No se puede descargar suministros vencidos."); }

QString FrmDisDesFra::MensajeLoteInsuficiente(const QString& lote) const {
    return QStringLiteral("El lote (") + lote + QStringLiteral(") no tiene saldo suficiente para esta cantidad.");
}

// ---- starting a document

int FrmDisDesFra::GenerarNumero(Conexion& db) { return GenerarIdSalidaConsumo(db); }

// ---- the save

bool FrmDisDesFra::Validar() {
    if (ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return false;
    // Checked again at save time because the number may have been taken after focus left TxtDoc.
    if (DocumentoRepetido()) return false;
    if (ValidarCabeceraYLineas()) return false;
    if (ConfirmarUnaLinea(QStringLiteral("¿Esta seguro que desea guardar consumo interno con un solo suministro?")))
        return false;
    // The save is refused unless the window was opened under the key "DisDesFra".
    if (Clave() != QStringLiteral("DisDesFra")) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return false;
    }
    return true;
}

std::vector<VentanaComprobante::Pregunta> FrmDisDesFra::PreguntasGuardar() const {
    return {{QStringLiteral("¿Desea guardar los registros de consumo interno Nº Doc: ") + TxtDoc->text() +
                 QStringLiteral(" para ") + CboFin->currentText() + QStringLiteral(" ") + CboPrg->currentText() +
                 QStringLiteral(" del botiquín ") + CboBqs->currentText() + QStringLiteral("?"),
             QStringLiteral("Que")}};
}

bool FrmDisDesFra::GuardarComprobante(Conexion& db) {
    Consumo c;
    c.documento = TxtDoc->text();
    c.finId = FuenteElegida();
    c.prgId = ProgramaElegido();
    c.bqsId = BotiquinElegido();
    c.repId = IdRepresentante();
    c.fecha = DtpFch->Fecha();
    c.observacion = TxtObs->text();
    c.directo = ConsumoDirecto();
    // Each grid line keeps supply id, lot id, quantity and cost; any other grid data is not saved.
    for (const Linea& l : LineasGrilla()) c.lineas.push_back({l.selId, l.lotId, l.cantidad, l.costo});
    const ResultadoConsumo r = GuardarConsumo(db, c);
    // On a failed save nothing is recorded and false is returned.
    if (!r.guardado.guardado) return false;
    // Keeps the saved consumption id and observation id.
    FijarGuardado(r.guardado.id, r.guardado.obsId);
    return true;
}

QString FrmDisDesFra::MensajeGuardado() const {
    return QStringLiteral("Los registros de consumo interno Nº Doc: ") + TxtDoc->text() +
           QStringLiteral(" se guardaron correctamente.");
}

void FrmDisDesFra::ImprimirComprobante() {
    // The printed report is located by the document number.
    AbrirReporte(QStringLiteral("DisRepFra"), TxtDoc->text());
}

} // namespace pluva
