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

namespace pluva {

namespace {

template <class V>
void Registrar(const char* clave) {
    RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* llamador) { return new V(c, llamador); });
}

} // namespace

void RegistrarVentanasSelectores() {
    Registrar<FrmOtrLisSel>("OtrLisSel");
    Registrar<FrmOtrLisPre>("OtrLisPre");
    Registrar<FrmOtrSelBqs>("OtrSelBqs");
    Registrar<FrmOtrLisPsr>("OtrLisPsr");
    Registrar<FrmOtrLisDsr>("OtrLisDsr");
    Registrar<FrmOtrLisRep>("OtrLisRep");
    Registrar<FrmOtrLisRec>("OtrLisRec");
    Registrar<FrmOtrLisPro>("OtrLisPro");
    Registrar<FrmOtrLisPac>("OtrLisPac");
    Registrar<FrmOtrLisDia>("OtrLisDia");
    Registrar<FrmOtrLisOtr>("OtrLisOtr");
}

} // namespace pluva
