/*
 * Binds each selection window key to a factory. The key a window was registered under is passed to
 * its constructor, so one class serves several keys and tells them apart by it.
 */
#include "catalog/registro_seleccion.h"

#include "catalog/FrmOtrSelPre.h"
#include "catalog/FrmOtrSelSum.h"
#include "catalog/FrmSelGra.h"
#include "catalog/FrmSelPre.h"
#include "catalog/FrmSelRep.h"
#include "catalog/FrmSelSum.h"
#include "catalog/seleccion.h"
#include "core/ventanas.h"

namespace pluva {

void RegistrarVentanasSeleccion() {
    // Every supply list in ListasSuministros has its own key, and every one of them opens
    // FrmSelSum.
    for (const ListaSuministros& l : ListasSuministros())
        RegistrarVentana(l.clave, [](const QString& clave, QWidget* padre) { return new FrmSelSum(clave, padre); });
    for (const char* clave : {"SelPrePrs", "SelPrePrp", "SelPrg", "SelBqs"})
        RegistrarVentana(QString::fromLatin1(clave),
                         [](const QString& c, QWidget* padre) { return new FrmSelPre(c, padre); });
    for (const char* clave : {"SelRepSum", "SelRepPrs", "SelRepPrp", "SelRepPrg", "SelRepBqs"})
        RegistrarVentana(QString::fromLatin1(clave),
                         [](const QString& c, QWidget* padre) { return new FrmSelRep(c, padre); });
    RegistrarVentana(QStringLiteral("SelGra"), [](const QString& c, QWidget* padre) { return new FrmSelGra(c, padre); });
    // These two read the caller's request, so they are built by their own creation functions
    // rather than a key-and-parent lambda.
    RegistrarVentanaPeticion(QStringLiteral("OtrSelSum"), CrearFrmOtrSelSum);
    RegistrarVentanaPeticion(QStringLiteral("OtrSelPre"), CrearFrmOtrSelPre);
}

} // namespace pluva
