#pragma once
// Owner of the pop-up menus built at each load for a context: "Fondo" the information
// and alerts menu (MnuDer), "Grilla" the grid menu (MnuGri), "Boton" the programme, source
// and service menus (MnuPrg, MnuFue, MnuPre, MnuPrs), "BotonSimple" the service menus only.
// Never shown; made for one pop-up and destroyed after it (CerrarMenu).
#include <QHash>
#include <QVector>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/menus_emergentes.h"

#include "core/combos.h"

class QMenu;

namespace pluva {

class Conexion;

class FrmOtrMnuVar : public QWidget {
    Q_OBJECT

public:
    // Builds for `contexto`. "Fondo" and "Boton" read the shared connection, which the
    // caller has opened; a failing statement throws ErrorBaseDatos.
    explicit FrmOtrMnuVar(const QString& contexto);
    QMenu* Menu(const QString& nombre) const { return menus_.value(nombre); }
    // The item chosen since it was made (nothing: none, or an item that acts by itself).
    const std::optional<EleccionMenu>& Eleccion() const { return eleccion_; }

private:
    QMenu* NuevoMenu(const QString& nombre, const QString& titulo);
    void TitulosServicios();
    void CargarMenuProgramas(const std::vector<OpcionCombo>& programas);
    void CargarMenuFuentes(const std::vector<OpcionCombo>& fuentes);
    void CargarMenuGrilla();
    void CargarMenuInformacion(Conexion& db);

    QHash<QString, QMenu*> menus_;
    QVector<int> idsProgramas_;
    QStringList siglasProgramas_;
    std::optional<EleccionMenu> eleccion_;
};

} // namespace pluva
