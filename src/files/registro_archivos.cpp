/*
 * Maps each window key of the database-file tools to a factory that builds its form with that key
 * and the parent widget; the two import keys build the same form, each with the key it was opened
 * under.
 */
#include "files/registro_archivos.h"

#include "core/ventanas.h"
#include "files/FrmAdmHerBac.h"
#include "files/FrmAdmHerExp.h"
#include "files/FrmAdmHerImp.h"

namespace pluva {

void RegistrarVentanasArchivos() {
    RegistrarVentana(QStringLiteral("AdmHerExp"), [](const QString& clave, QWidget* padre) { return new FrmAdmHerExp(clave, padre); });
    RegistrarVentana(QStringLiteral("AdmHerBac"), [](const QString& clave, QWidget* padre) { return new FrmAdmHerBac(clave, padre); });
    // AdmHerImpPre and AdmHerImpLis both build FrmAdmHerImp; only the key handed to it differs.
    RegistrarVentana(QStringLiteral("AdmHerImpPre"), [](const QString& clave, QWidget* padre) { return new FrmAdmHerImp(clave, padre); });
    RegistrarVentana(QStringLiteral("AdmHerImpLis"), [](const QString& clave, QWidget* padre) { return new FrmAdmHerImp(clave, padre); });
}

} // namespace pluva
