/*
 * Registers one factory for each rational-use report window under its key. Every entry of
 * VariantesUso opens FrmUsoRe1 with its own key. The keys UsoRepRaa, UsoRepRar, UsoRepTra and
 * UsoGra each open their own form.
 */
#include "rational_use/registro_uso_racional.h"

#include "core/ventanas.h"
#include "rational_use/FrmUsoGra.h"
#include "rational_use/FrmUsoRe1.h"
#include "rational_use/FrmUsoRepRaa.h"
#include "rational_use/FrmUsoRepRar.h"
#include "rational_use/FrmUsoRepTra.h"
#include "rational_use/reportes_uso.h"

namespace pluva {

void RegistrarVentanasUsoRacional() {
    // The fifteen reports of one window: the key chooses the report.
    for (const VarianteUso& v : VariantesUso())
        RegistrarVentana(v.clave, [](const QString& clave, QWidget* padre) { return new FrmUsoRe1(clave, padre); });
    // Each factory receives the key it was registered under and the parent widget, and returns a
    // newly created window for that parent.
    RegistrarVentana(QStringLiteral("UsoRepRaa"),
                     [](const QString& clave, QWidget* padre) { return new FrmUsoRepRaa(clave, padre); });
    RegistrarVentana(QStringLiteral("UsoRepRar"),
                     [](const QString& clave, QWidget* padre) { return new FrmUsoRepRar(clave, padre); });
    RegistrarVentana(QStringLiteral("UsoRepTra"),
                     [](const QString& clave, QWidget* padre) { return new FrmUsoRepTra(clave, padre); });
    RegistrarVentana(QStringLiteral("UsoGra"), [](const QString& clave, QWidget* padre) { return new FrmUsoGra(clave, padre); });
}

} // namespace pluva
