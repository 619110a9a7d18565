/*
 * Configures the prescriber picker on SelectorParteComun with the prescriber kind, its messages,
 * the OtrRegPsr register window and the AdmModPsr key, keeping the base's Mostrado and Protegido.
 */
#include "catalog/FrmOtrLisPsr.h"

namespace pluva {

FrmOtrLisPsr::FrmOtrLisPsr(const QString& clave, QWidget* llamador)
    : SelectorParteComun(TipoParte::Prescriptor, clave, "FrmOtrLisPsr", llamador, QStringLiteral("Lista de Prescriptores"),
                         {QStringLiteral("prescriptor"), QStringLiteral("Prescriptores"),
                          QStringLiteral("No hay prescriptores registrados."),
                          QStringLiteral("No hay prescriptores con esa búsqueda.")},
                         QStringLiteral("OtrRegPsr"), QStringLiteral("Registrar o modificar un prescriptor.")) {
    FijarColumnasTresCajas({"Prescriptor"});
    AbrirParte(ColumnasBusquedaPartes(TipoParte::Prescriptor, ClaveLlamador()), 0, {"AdmModPsr"}, "AdmModPsr", 6);
}

void FrmOtrLisPsr::ConfigurarGrilla() {
    // In the second width list Profesión gives 320 of its 3000 to the A column (2680 + 320); Id
    // and PsrSts stay hidden at 0.
    Columnas({QStringLiteral("Id"), QStringLiteral("Nombres"), QStringLiteral("Apellidos"),
              QStringLiteral("Doc. de Identidad"), QStringLiteral("Profesión"), QStringLiteral("PsrSts"), QStringLiteral("A")},
             {0, 3800, 5000, 2000, 3000, 0, 0}, {0, 3800, 5000, 2000, 2680, 0, 320});
}

} // namespace pluva
