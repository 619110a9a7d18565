#pragma once
// The fixture of the rational-use window tests: the small facility of datos_uso.h, the
// windows registered, and the "Fuentes" menu answered with the source a test chooses (the
// first one offered when it chooses none).
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <vector>

#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "datos_uso.h"
#include "platform/libro.h"
#include "rational_use/registro_uso_racional.h"
#include "reports/escritor.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {

class VentanasUso : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        LlenarDatosUso(Db());
        RegistrarVentanasUsoRacional();
        // The "Fuentes" menu: the items left visible are recorded, the first one chosen.
        FijarMenusEmergentes([this](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu& ajustar) {
            ++menus;
            QMenu m;
            for (int i = 1; i <= 4; ++i) m.addAction(QStringLiteral("F%1").arg(i))->setObjectName(QStringLiteral("MnuFueFu%1").arg(i));
            for (int i = 1; i <= 4; ++i) m.addAction(QStringLiteral("O%1").arg(i))->setObjectName(QStringLiteral("MnuOpcNr%1").arg(i));
            if (ajustar) ajustar(m);
            ofrecidas.clear();
            for (int i = 1; i <= 4; ++i)
                if (m.findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(i))->isVisible()) ofrecidas.push_back(i);
            OpcionMenu = menu == QLatin1String("MnuFue") ? (eleccion > 0 ? eleccion : ofrecidas.empty() ? 0 : ofrecidas.front()) : 0;
            AccionMenu = accion;
        });
    }
    void TearDown() override {
        FijarMenusEmergentes({});
        VentanaPrueba::TearDown();
    }
    void Elegir(const char* combo, int indice) {
        auto* c = Control<QComboBox>(combo);
        c->setCurrentIndex(indice);
        Q_EMIT c->activated(indice);
    }
    Grilla& G(const char* nombre) { return Vfx(nombre); }
    QString Libro() {
        auto l = UltimoLibro();
        if (!l) return {};
        QString t;
        for (int f = 1; f <= l->UltimaFila(); ++f)
            for (int c = 1; c <= 25; ++c) t += l->Texto(f, c) + QLatin1Char('|');
        return t;
    }

    int menus = 0;
    int eleccion = 0;
    QString accion = QStringLiteral("0");
    std::vector<int> ofrecidas;
};

} // namespace pluva::prueba
