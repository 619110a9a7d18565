/*
 * Registers the catalogue pickers by key at start-up through two helpers. One builds the window
 * from its key and caller; the other also passes it the caller's request, converted by
 * PeticionSelectorDe.
 */
#include "catalog/registro_selectores.h"

#include "catalog/FrmOtrLisDia.h"
#include "catalog/FrmOtrLisDsr.h"
#include "catalog/FrmOtrLisOtr.h"
#include "catalog/FrmOtrLisPac.h"
#include "catalog/FrmOtrLisPre.h"
#include "catalog/FrmOtrLisPro.h"
#include "catalog/FrmOtrLisPsr.h"
#include "catalog/FrmOtrLisRec.h"
#include "catalog/FrmOtrLisRep.h"
#include "catalog/FrmOtrLisSel.h"
#include "catalog/FrmOtrSelBqs.h"
#include "core/ventanas.h"
#include "ui/peticiones.h"

namespace pluva {

namespace {

template <class V>
void Registrar(const char* clave) {
    // The lambda captures nothing: the class comes from the template argument and the key from the
    // registration call.
    RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* llamador) { return new V(c, llamador); });
}

// The pickers that read their caller's request (source and programme, kit, mode).
template <class V>
void RegistrarConPeticion(const char* clave) {
    RegistrarVentanaPeticion(QString::fromLatin1(clave), [](const QString& c, QWidget* llamador, const Peticion& p) {
        return new V(c, llamador, PeticionSelectorDe(p));
    });
}

} // namespace

void RegistrarVentanasSelectores() {
    // The pickers that take the request are OtrLisSel, OtrLisPre, OtrLisPac, OtrLisDia and
    // OtrLisOtr. The kit chooser and the other pickers need only the key and the caller.
    RegistrarConPeticion<FrmOtrLisSel>("OtrLisSel");
    RegistrarConPeticion<FrmOtrLisPre>("OtrLisPre");
    Registrar<FrmOtrSelBqs>("OtrSelBqs");
    Registrar<FrmOtrLisPsr>("OtrLisPsr");
    Registrar<FrmOtrLisDsr>("OtrLisDsr");
    Registrar<FrmOtrLisRep>("OtrLisRep");
    Registrar<FrmOtrLisRec>("OtrLisRec");
    Registrar<FrmOtrLisPro>("OtrLisPro");
    RegistrarConPeticion<FrmOtrLisPac>("OtrLisPac");
    RegistrarConPeticion<FrmOtrLisDia>("OtrLisDia");
    RegistrarConPeticion<FrmOtrLisOtr>("OtrLisOtr");
}

} // namespace pluva
