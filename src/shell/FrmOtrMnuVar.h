#pragma once
// Owner of the pop-up menus built at each load from ContextoMenu: "Fondo" the information
// and alerts menu (MnuDer), "Grilla" the grid menu (MnuGri), "Boton" the programme, source
// and service menus (MnuPrg, MnuFue, MnuPre, MnuPrs), "BotonSimple" the service menus only.
// Never shown; made for one pop-up and destroyed after it (CerrarMenu).
#include <QHash>
#include <QVector>
#include <QWidget>
#include <vector>

#include "core/combos.h"

class QMenu;

namespace pluva {

class Conexion;

class FrmOtrMnuVar : public QWidget {
    Q_OBJECT

public:
    // Builds for the current ContextoMenu. "Fondo" and "Boton" read the shared connection,
    // which the caller has opened; a failing statement throws ErrorBaseDatos.
    FrmOtrMnuVar();
    QMenu* Menu(const QString& nombre) const { return menus_.value(nombre); }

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
};

} // namespace pluva
