/*
 * Turns the shared kit-lot window into the variable-balance distribution. It opens with the
 * "VfxDis" grid and no document-number box, and supplies the lot balances and the wording of its
 * warnings. It also builds and saves the distribution record. LeerSaldos feeds the base class's
 * supply reading. Validar and PreguntasGuardar gate the save, and GuardarComprobante writes it.
 * MensajeGuardado and ImprimirComprobante then work from the stored number.
 */
#include "dispensing/FrmDisDsv.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/combos.h"
#include "core/mensajes.h"
#include "dispensing/distribuciones.h"
#include "domain/combos_dominio.h"
#include "platform/selector_fecha.h"

namespace pluva {

FrmDisDsv::FrmDisDsv(const QString& clave, QWidget* padre) : VentanaLotesBotiquin(clave, "FrmDisDsv", padre, "VfxDis", false) {
    setWindowTitle(QStringLiteral("Distribución > Distribución Interna (Saldo Variable)"));
    Iniciar();
}

// Always reports the supply as available, so the base's not-available warning is never shown here;
// an empty lot list is what rejects a supply instead.
VentanaLotesBotiquin::Saldos FrmDisDsv::LeerSaldos(Conexion& db, int selId) {
    const DisponibleDistribucion d = LeerDisponibleDistribucion(db, selId);
    return {true, d.saldo, d.lotes};
}

QString FrmDisDsv::MensajeSinLotes() const { return QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."); }
QString FrmDisDsv::MensajeSinLote() const { return QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."); }
QString FrmDisDsv::MensajeVencido() const { return QStringLiteral("No se puede distribuir suministros vencidos."); }
QString FrmDisDsv::MensajeLoteInsuficiente(const QString& lote) const {
    return QStringLiteral("El lote (") + lote + QStringLiteral(") no tiene saldo suficiente para distribuir esta cantidad.");
}

int FrmDisDsv::GenerarNumero(Conexion& db) { return GenerarIdBotiquin(db); }

// The base checks return true when they reject, the opposite of this method's result. The
// header-and-lines check, the one-line confirmation and the key check run in that order, and any
// of them stops the save.
bool FrmDisDsv::Validar() {
    if (ValidarCabeceraYLineas()) return false;
    if (ConfirmarUnaLinea(QStringLiteral("¿Esta seguro que desea guardar la distribución con un solo suministro?"))) return false;
    if (Clave() != QStringLiteral("DisDsv")) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return false;
    }
    return true;
}

std::vector<VentanaComprobante::Pregunta> FrmDisDsv::PreguntasGuardar() const {
    return {{QStringLiteral("¿Desea guardar los registros de la distribución Nº: ") + TxtNro->text() +
                 QStringLiteral(" para el botiquín (") + CboBqs->currentText() + QStringLiteral(")?"),
             QStringLiteral("Que")}};
}

// Header ids fall back to 0 when a combo has no choice. Each grid line passes its supply, lot,
// quantity and unit-cost text. Only a stored result hands the drawn id and observation id to
// FijarGuardado.
bool FrmDisDsv::GuardarComprobante(Conexion& db) {
    DistribucionVariable d;
    d.cabecera = {FuenteElegida(), ProgramaElegido(), BotiquinElegido(), IdRepresentante(), DtpFch->Fecha()};
    d.observacion = TxtObs->text();
    for (const Linea& l : LineasGrilla()) d.lineas.push_back({l.selId, l.lotId, l.cantidad, l.costo});
    const ResultadoGuardado r = GuardarDistribucionVariable(db, d);
    if (!r.guardado) return false;
    FijarGuardado(r.id, r.obsId);
    return true;
}

QString FrmDisDsv::MensajeGuardado() const {
    return QStringLiteral("Los registros de la distribución Nº: ") + TxtNro->text() + QStringLiteral(" para el botiquín (") +
           CboBqs->currentText() + QStringLiteral(") se guardaron correctamente.");
}

void FrmDisDsv::ImprimirComprobante() {
    AbrirReporte(QStringLiteral("DisRepDsv"), TxtNro->text());
}

} // namespace pluva
