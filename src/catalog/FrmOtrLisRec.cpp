/*
 * Configures the receiver picker on SelectorParteComun with the receiver kind, its messages, the
 * OtrRegRec register window and the AdmModRec key; Mostrado shows the Nombre column.
 */
#include "catalog/FrmOtrLisRec.h"

namespace pluva {

FrmOtrLisRec::FrmOtrLisRec(const QString& clave, QWidget* llamador)
    : SelectorParteComun(TipoParte::Receptor, clave, "FrmOtrLisRec", llamador, QStringLiteral("Lista de Receptores"),
                         {QStringLiteral("receptor"), QStringLiteral("Receptores"),
                          QStringLiteral("No hay receptores registrados."),
                          QStringLiteral("No hay receptores con esa búsqueda.")},
                         QStringLiteral("OtrRegRec"), QStringLiteral("Registrar o modificar un receptor.")) {
    FijarColumnasTresCajas({"Receptor"});
    AbrirParte(ColumnasBusquedaPartes(TipoParte::Receptor, ClaveLlamador()), 0, {"AdmModRec"}, "AdmModRec", 6);
}

void FrmOtrLisRec::ConfigurarGrilla() {
    // The last column has no title; in the second width list it takes 320 from Nombre (5480 + 320
    // = 5800), and Id and RecSts stay hidden.
    Columnas({QStringLiteral("Id"), QStringLiteral("Nombre"), QStringLiteral("Dirección"), QStringLiteral("Teléfono"),
              QStringLiteral("Correo Electrónico"), QStringLiteral("RecSts"), QString()},
             {0, 5800, 4500, 1500, 2000, 0, 0}, {0, 5480, 4500, 1500, 2000, 0, 320});
}

// value(1) yields an empty string for a row shorter than two columns, so nothing breaks on a short
// row.
QString FrmOtrLisRec::Mostrado(const QStringList& fila) const { return fila.value(1); }

} // namespace pluva
