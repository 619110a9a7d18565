#pragma once
// The lists the selection frame edits: the supply lists (the supply window and the editor
// of the supplies picker) and the service, programme and kit lists (the service window and
// the editor of the services picker). Each gives the frame its options, grids, loaders and
// moves; the windows around them keep only their own cycle.
#include <QObject>
#include <QStringList>
#include <vector>

#include "catalog/marco_seleccion.h"
#include "catalog/seleccion.h"

class QWidget;

namespace pluva {

class Conexion;

// What every list gives the frame: its columns (the selected grid's are the id's hidden
// column and then the catalogue's, unless the list says otherwise), its two loaders and its
// two moves, which the frame calls from its searches and move buttons.
class EditorLista : public QObject {
    Q_OBJECT
public:
    // Both combos, both grids loaded in their first form, the count.
    virtual void Abrir(Conexion& db) = 0;

protected:
    // `modal`: the editor a picker opens (its narrower columns, no stage row).
    EditorLista(MarcoSeleccion& marco, QWidget* ventana, bool modal);

    struct Columnas {
        QStringList titulos;
        std::vector<int> anchos;  // twips
    };
    virtual Columnas ColumnasCatalogo() const = 0;
    virtual Columnas ColumnasSeleccion() const;
    virtual void CargarCatalogo(Conexion& db, const BusquedaLista* busqueda) = 0;
    virtual void CargarSeleccion(Conexion& db, const BusquedaLista* busqueda) = 0;
    virtual void Agregar() = 0;
    virtual void Quitar() = 0;

    // The grids laid out with their columns, left with their title rows.
    void ConfigurarCatalogo();
    void ConfigurarSeleccion();
    // Both grids emptied with their titles, then loaded in their first form.
    void CargarListas(Conexion& db);

    MarcoSeleccion& marco_;
    QWidget* ventana_;
    bool modal_;
};

// One supply kind (SelTip 1 … 6).
class EditorSuministros : public EditorLista {
    Q_OBJECT
public:
    EditorSuministros(MarcoSeleccion& marco, QWidget* ventana, const ListaSuministros& lista, bool modal);
    void Abrir(Conexion& db) override;

private:
    Columnas ColumnasCatalogo() const override;
    Columnas ColumnasSeleccion() const override;
    void CargarCatalogo(Conexion& db, const BusquedaLista* busqueda) override;
    void CargarSeleccion(Conexion& db, const BusquedaLista* busqueda) override;
    void Agregar() override;
    void Quitar() override;

    const ListaSuministros& lista_;
};

// Which list of services, programmes or kits.
enum class ListaPrestaciones { Servicios, Programas, Botiquines };

class EditorPrestaciones : public EditorLista {
    Q_OBJECT
public:
    // Services of `finId` and `prgId`; the picker's editor (`modal`) adds a new service
    // without its related supplies.
    EditorPrestaciones(MarcoSeleccion& marco, QWidget* ventana, ListaPrestaciones lista, bool modal);
    void FijarFuente(int finId, int prgId) {
        finId_ = finId;
        prgId_ = prgId;
    }
    void Abrir(Conexion& db) override;

private:
    Columnas ColumnasCatalogo() const override;
    void CargarCatalogo(Conexion& db, const BusquedaLista* busqueda) override;
    void CargarSeleccion(Conexion& db, const BusquedaLista* busqueda) override;
    void Agregar() override;
    void Quitar() override;
    // A refused removal: the row red while the message shows, then chosen again.
    void Negar(const QString& mensaje);
    QString VacioBusqueda() const;

    ListaPrestaciones lista_;
    int finId_ = 1;
    int prgId_ = 0;
};

} // namespace pluva
