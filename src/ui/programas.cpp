/*
 * Shows the programmes as a pop-up menu and returns the one chosen. Both public functions read the
 * list through Trabajo().Ejecutar and pass it to ElegirDe. A failed read or an empty list returns
 * nothing and shows no menu. ElegirDe adds one action per programme, and each action's trigger
 * stores that programme in a local result.
 */
#include "ui/programas.h"

#include <QAction>
#include <QMenu>

#include "core/menus_emergentes.h"
#include "domain/combos_dominio.h"
#include "ui/trabajo.h"

namespace pluva {

namespace {

std::optional<OpcionCombo> ElegirDe(QWidget* ancla, const std::vector<OpcionCombo>& programas);

} // namespace

std::optional<OpcionCombo> ElegirProgramaConServicios(QWidget* ancla) {
    std::vector<OpcionCombo> programas;
    if (!Trabajo().Ejecutar([&](Conexion& db) { programas = OpcionesProgramasConServicios(db); }) || programas.empty())
        return std::nullopt;
    return ElegirDe(ancla, programas);
}

std::optional<OpcionCombo> ElegirPrograma(QWidget* ancla, ProgramasMenu cuales) {
    std::vector<OpcionCombo> programas;
    if (!Trabajo().Ejecutar([&](Conexion& db) { programas = OpcionesProgramasMenu(db, cuales); }) || programas.empty())
        return std::nullopt;
    return ElegirDe(ancla, programas);
}

namespace {

std::optional<OpcionCombo> ElegirDe(QWidget* ancla, const std::vector<OpcionCombo>& programas) {
    std::optional<OpcionCombo> elegido;
    QMenu menu(ancla);
    menu.setObjectName(QStringLiteral("MnuPrg"));
    menu.setTitle(QStringLiteral("Programas"));
    for (size_t i = 0; i < programas.size(); ++i) {
        QAction* a = menu.addAction(programas[i].texto);
        // Names are numbered from 1 in two digits: the third programme is "MnuPrgP03".
        a->setObjectName(QStringLiteral("MnuPrgP%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // A copy is captured by value, so each action keeps its own programme after the loop moves
        // on.
        const OpcionCombo p = programas[i];
        QObject::connect(a, &QAction::triggered, &menu, [p, &elegido] { elegido = p; });
    }
    const QSize tamano = menu.sizeHint();
    // The point is raised by the menu's height, so the menu's bottom meets the anchor's top-left
    // corner. With a height of 120 the point is (0, -120) in the anchor's coordinates.
    EjecutarMenu(menu, ancla->mapToGlobal(QPoint(0, -tamano.height())));
    // Only a triggered action sets `elegido`, so a dismissed menu returns nothing.
    return elegido;
}

} // namespace

} // namespace pluva
