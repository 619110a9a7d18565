/*
 * Binds the official reference-list windows. Every update description gets its own key bound to
 * FrmAdmAct, and twelve reference keys share FrmAdmRef, each receiving the key it was opened with.
 */
#include "admin/registro.h"

#include "admin/FrmAdmAct.h"
#include "admin/FrmAdmRef.h"
#include "core/ventanas.h"

namespace pluva {

// Windows of the official reference lists.
void RegistrarVentanasListas() {
    // One key is registered per entry that DescripcionesActualizacion returns, so a new
    // description gets a window with no change here.
    for (const auto& d : DescripcionesActualizacion())
        RegistrarVentana(d.clave, [](const QString& clave, QWidget* padre) -> QWidget* { return new FrmAdmAct(clave, padre); });
    for (const char* clave : {"AdmRefMed", "AdmRefIns", "AdmRefRea", "AdmRefPrs", "AdmRefPrp", "AdmRefDia", "AdmRefPrg",
                              "AdmRefBqs", "AdmRefEst", "AdmRefMun", "AdmRefCoo", "AdmRefEqu"})
        RegistrarVentana(QString::fromLatin1(clave),
                         [](const QString& c, QWidget* padre) -> QWidget* { return new FrmAdmRef(c, padre); });
}

} // namespace pluva
