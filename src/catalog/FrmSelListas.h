#pragma once
// The lists the selection frame edits: the supply lists (the supply window and the editor
// of the supplies picker) and the service, programme and kit lists (the service window and
// the editor of the services picker). Each gives the frame its options, grids, loaders and
// moves; the windows around them keep only their own cycle.
#include <QObject>

#include "catalog/FrmSelMarco.h"
#include "catalog/seleccion.h"

class QWidget;

namespace pluva {

class Conexion;

// One supply kind (SelTip 1 … 6).
class EditorSuministros : public QObject {
    Q_OBJECT
public:
    // `modal`: the editor of the supplies picker (its narrower columns, no stage row).
    EditorSuministros(MarcoSeleccion& marco, QWidget* ventana, const ListaSuministros& lista, bool modal);

    // Both combos, both grids loaded in their first form, the count.
    void Abrir(Conexion& db);

private:
    void ConfigurarCatalogo();
    void ConfigurarSeleccion();
    void CargarCatalogo(Conexion& db, const BusquedaSeleccion* busqueda);
    void CargarSeleccion(Conexion& db, const BusquedaSeleccion* busqueda);
    void Agregar();
    void Quitar();

    MarcoSeleccion& marco_;
    QWidget* ventana_;
    const ListaSuministros& lista_;
    bool modal_;
};

// Which list of services, programmes or kits.
enum class ListaPrestaciones { Servicios, Programas, Botiquines };

class EditorPrestaciones : public QObject {
    Q_OBJECT
public:
    // Services of `finId` and `prgId`; `modal`: the editor of the services picker (its
    // narrower columns; a new service brings no related supplies, no stage row).
    EditorPrestaciones(MarcoSeleccion& marco, QWidget* ventana, ListaPrestaciones lista, bool modal);
    void FijarFuente(int finId, int prgId) {
        finId_ = finId;
        prgId_ = prgId;
    }

    void Abrir(Conexion& db);

private:
    void ConfigurarCatalogo();
    void ConfigurarSeleccion();
    void CargarCatalogo(Conexion& db, const BusquedaSeleccion* busqueda);
    void CargarSeleccion(Conexion& db, const BusquedaSeleccion* busqueda);
    void Agregar();
    void Quitar();
    // A refused removal: the row red while the message shows, then chosen again.
    void Negar(const QString& mensaje);
    QString VacioBusqueda() const;

    MarcoSeleccion& marco_;
    QWidget* ventana_;
    ListaPrestaciones lista_;
    bool modal_;
    int finId_ = 1;
    int prgId_ = 0;
};

} // namespace pluva
