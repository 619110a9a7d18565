/*
 * Shows the kit-choice dialog for a new kit document. The constructor fills the combo with the
 * facility's selected kits and warns when there are none. CmdAceptar_Click asks the ledger whether
 * the chosen kit holds stock, and only then stores its id and combo text in elegido_ and closes as
 * accepted. Cancel closes as rejected and leaves elegido_ empty, so Botiquin() answers nothing
 * unless a kit with stock was accepted.
 */
#include "catalog/FrmOtrSelBqs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/contexto.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "domain/saldos.h"
#include "ui/cajas.h"

namespace pluva {

FrmOtrSelBqs::FrmOtrSelBqs(const QString& clave, QWidget* llamador) : VentanaModal(clave, "FrmOtrSelBqs", llamador) {
    setWindowTitle(QStringLiteral("Selección de Botiquín"));
    CboBqs = CrearCombo(this, "CboBqs");
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"),
                                 QStringLiteral("Cargar el botiquín seleccionado."));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    auto* raiz = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Botiquín:"), this));
    fila->addWidget(CboBqs, 1);
    raiz->addLayout(fila);
    AgregarFilaBotones(raiz, {CmdAceptar, CmdCancelar});
    CboBqs->setMinimumWidth(260);

    InstalarFoco(CboBqs, CmdAceptar);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrSelBqs::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    std::vector<OpcionCombo> kits;
    // The query runs through Datos().Ejecutar, so kits stays empty if it fails. The combo is then
    // loaded with nothing and the warning below still shows.
    Datos().Ejecutar([&](Conexion& db) { kits = OpcionesBotiquines(db); });
    CargarCombo(CboBqs, kits);
    // The dialog is still built with an empty combo; Aceptar is then stopped by the empty-combo
    // check.
    if (kits.empty()) MostrarMensajeAdvertencia(QStringLiteral("No hay botiquines seleccionados."));
}

void FrmOtrSelBqs::CmdAceptar_Click() {
    // Returns early without touching elegido_ when the combo check reports nothing chosen.
    if (ValidarComboVacio(CboBqs, QStringLiteral("Seleccionar el botiquín."))) return;
    const int bqsId = DatoSeleccionado(CboBqs);
    bool conSaldo = false;
    // If the stock query fails, the dialog stays open and shows no stock message of its own.
    if (!Datos().Ejecutar([&](Conexion& db) { conSaldo = TieneSaldoBotiquin(db, bqsId); })) return;
    if (!conSaldo) {
        MostrarMensajeAdvertencia(QStringLiteral("El botiquín seleccionado no tiene saldos para realizar movimientos."));
        return;
    }
    // Set only after the stock check passes, so a kit without stock is never handed back to the
    // caller.
    elegido_ = BotiquinElegido{bqsId, CboBqs->currentText()};
    done(QDialog::Accepted);
}

} // namespace pluva
