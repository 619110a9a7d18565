/*
 * Configures the representative picker on SelectorParteComun with the representative kind, its
 * messages, the OtrRegRep register window and the AdmModRep key; no row is treated as protected.
 */
#include "catalog/FrmOtrLisRep.h"

namespace pluva {

FrmOtrLisRep::FrmOtrLisRep(const QString& clave, QWidget* llamador)
    : SelectorParteComun(TipoParte::Representante, clave, "FrmOtrLisRep", llamador,
                         QStringLiteral("Lista de Representantes"),
                         {QStringLiteral("representante"), QStringLiteral("Representantes"),
                          QStringLiteral("No hay representantes registrados."),
                          QStringLiteral("No hay representantes con esa búsqueda.")},
                         QStringLiteral("OtrRegRep"), QStringLiteral("Registrar o modificar un representante.")) {
    FijarColumnasTresCajas({"Representante"});
    AbrirParte(ColumnasBusquedaPartes(TipoParte::Representante, ClaveLlamador()), 0, {"AdmModRep"}, "AdmModRep", 6);
}

void FrmOtrLisRep::ConfigurarGrilla() {
    // In the second width list Teléfono/Celular gives 320 of its 3000 to the untitled last column
    // (2680 + 320); Id and RepSts stay hidden at 0.
    Columnas({QStringLiteral("Id"), QStringLiteral("Nombres"), QStringLiteral("Apellidos"),
              QStringLiteral("Doc. de Identidad"), QStringLiteral("Teléfono/Celular"), QStringLiteral("RepSts"), QString()},
             {0, 3800, 5000, 2000, 3000, 0, 0}, {0, 3800, 5000, 2000, 2680, 0, 320});
}

// The lists of every key that opens this picker leave the placeholder row 0 out.
bool FrmOtrLisRep::Protegido(const QStringList&) const { return false; }

} // namespace pluva
