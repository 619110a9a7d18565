#include "catalog/registro_registros.h"

#include "catalog/FrmOtrRegDia.h"
#include "catalog/FrmOtrRegOrg.h"
#include "catalog/FrmOtrRegPac.h"
#include "catalog/FrmOtrRegPer.h"
#include "core/ventanas.h"
#include "ui/peticiones.h"

namespace pluva {

namespace {

// The editors read their mode and record (and the diagnoses their source and programme)
// from the request of their call.
template <class V>
void Registrar(const char* clave) {
    RegistrarVentanaPeticion(QString::fromLatin1(clave), [](const QString& c, QWidget* llamador, const Peticion& p) {
        return new V(c, llamador, PeticionSelectorDe(p));
    });
}

} // namespace

void RegistrarVentanasRegistros() {
    for (const char* clave : {"OtrRegPsr", "OtrRegDsr", "OtrRegRep"})
        Registrar<FrmOtrRegPer>(clave);
    for (const char* clave : {"OtrRegRec", "OtrRegPro"})
        Registrar<FrmOtrRegOrg>(clave);
    Registrar<FrmOtrRegPac>("OtrRegPac");
    Registrar<FrmOtrRegDia>("OtrRegDia");
}

} // namespace pluva
