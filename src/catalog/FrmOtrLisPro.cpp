/*
 * Configures the provider picker on SelectorParteComun. The constructor passes the provider kind,
 * its messages, the OtrRegPro register window and the AdmModPro key, then opens with the provider
 * search columns of the caller's key. ConfigurarGrilla lays out eight columns, which Mostrado and
 * Protegido then read by position.
 */
#include "catalog/FrmOtrLisPro.h"

namespace pluva {

FrmOtrLisPro::FrmOtrLisPro(const QString& clave, QWidget* llamador)
    : SelectorParteComun(TipoParte::Proveedor, clave, "FrmOtrLisPro", llamador, QStringLiteral("Lista de Proveedores"),
                         {QStringLiteral("proveedor"), QStringLiteral("Proveedores"),
                          QStringLiteral("No hay proveedores registrados."),
                          QStringLiteral("No hay proveedores con esa búsqueda.")},
                         QStringLiteral("OtrRegPro"), QStringLiteral("Registrar o modificar un proveedor.")) {
    FijarColumnasTresCajas({"Proveedor"});
    AbrirParte(ColumnasBusquedaPartes(TipoParte::Proveedor, ClaveLlamador()), 0, {"AdmModPro"}, "AdmModPro", 6);
}

void FrmOtrLisPro::ConfigurarGrilla() {
    // The two width lists differ only in Nombre and the A column (5480 + 320 = 5800), so one of
    // them gives A room taken from the name; Id, ProSts and ProTip stay hidden at 0.
    Columnas({QStringLiteral("Id"), QStringLiteral("Nombre"), QStringLiteral("Dirección"), QStringLiteral("Teléfono"),
              QStringLiteral("Correo Electrónico"), QStringLiteral("ProSts"), QStringLiteral("A"), QStringLiteral("ProTip")},
             {0, 5800, 4500, 1500, 2000, 0, 0, 0}, {0, 5480, 4500, 1500, 2000, 0, 320, 0});
}

QString FrmOtrLisPro::Mostrado(const QStringList& fila) const { return fila.value(1); }

// The fixed row 0 and the official providers (type 2) come with the reference lists.
bool FrmOtrLisPro::Protegido(const QStringList& fila) const {
    // value() gives an empty string for a missing column and toInt turns it into 0, so a row too
    // short to hold an id also counts as protected.
    return fila.value(0).toInt() == 0 || fila.value(7).toInt() == 2;
}

} // namespace pluva
