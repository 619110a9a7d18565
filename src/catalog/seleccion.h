#pragma once
// The facility's selection of supplies (TblSeleccion): the six lists, what the editors
// read and what "Agregar >>" and "<< Quitar" write. Plain values in and out; every change
// is one transaction that lands whole (the row, the first-selection stage, the last-use
// stamp) or not at all. Also what the service, programme and kit editors share with it:
// the search a pane asks for, the outcome of a change, the stage and the permission rule.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/condiciones.h"
#include "domain/catalogo_dominio.h"

namespace pluva {

class Conexion;

// A search pane asks with a BusquedaLista (core/condiciones.h): the text of its column
// combo and its boxes (the single box, or the three boxes of a name search), matched as
// typed, bound.

// ---- the six supply lists

struct ListaSuministros {
    int tipo = 0;                // SelTip 1 … 6
    QString clave;               // window key of the working window ("SelMedEse" …)
    QString titulo;              // caption of the working window
    QString imagen;              // title picture below the program folder
    QString tituloModal;         // caption of the editor the supplies picker opens
    QString imagenModal;
    QString tabla;               // catalogue table
    QString prefijo;             // its column prefix: Med, Ins, Rea
    QString opcionNombre;        // name option of the catalogue combo
    QString vacioCatalogo;       // the catalogue's first listing found nothing
    QString vacioBusqueda;       // a catalogue search found nothing
    bool medicamentos() const { return prefijo == QLatin1String("Med"); }
};
const std::vector<ListaSuministros>& ListasSuministros();
const ListaSuministros* ListaSuministrosPorClave(const QString& clave);
const ListaSuministros* ListaSuministrosPorTipo(int tipo);

// "No hay suministros con esa búsqueda.": a search of the selected list found nothing.
QString VacioBusquedaSeleccionados();

// Catalogue rows of the kind: code, name, form/presentation, concentration/unit. Without
// a search the first 50 by name, form and concentration; a search lists every match.
// Search columns: "Código" (single box) and the kind's name option (three boxes).
std::vector<QStringList> ListarCatalogoSuministros(Conexion& db, int tipo, const BusquedaLista* busqueda);
// Active selected rows of the kind, never limited: SelId, code, name, form, concentration.
// Search columns: "Código" and "Suministro".
std::vector<QStringList> ListarSuministrosSeleccionados(Conexion& db, int tipo, const BusquedaLista* busqueda);
// Active selected rows of the kind (the list's counter).
int ContarSuministrosSeleccionados(Conexion& db, int tipo);

// ---- outcome of a change

enum class EstadoCambio {
    Agregado,           // a new row
    Reactivado,         // a stored row made active again (its id kept)
    YaSeleccionado,     // refused: already active in the list
    Limite,             // refused: the programme limit
    Quitado,
    SaldoAlmacen,       // refused: stock in the store ledger
    SaldoBotiquin,      // refused: stock in a kit
    ServiciosActivos,   // refused: the programme has selected services
};

struct CambioSeleccion {
    EstadoCambio estado = EstadoCambio::Agregado;
    int id = 0;                        // SelId / PreId / PrgId / BqsId of the row written
    bool etapaRegistrada = false;      // stage 3 (first selection) was written
    RelacionadosAgregados medicamentos;  // a new service's related medicines …
    RelacionadosAgregados insumos;       // … and supplies
    bool Escrito() const {
        return estado == EstadoCambio::Agregado || estado == EstadoCambio::Reactivado || estado == EstadoCambio::Quitado;
    }
};

// A catalogue row as the catalogue grid holds it.
struct FilaSuministro {
    QString codigo, nombre, forma, concentracion;
};

// "Agregar >>": refused when the code is active in this kind already; a code stored before
// (any kind, active or not) is made active again on its own row, kind and texts kept;
// otherwise a new row with the highest SelId + 1. With `registrarEtapa` the first
// selection at stage 2 also writes stage 3 (the working window; the editor opened from the
// supplies picker never does). The last-use stamp closes the change.
CambioSeleccion AgregarSuministro(Conexion& db, int tipo, const FilaSuministro& fila, bool registrarEtapa);
// "<< Quitar": refused while the supply has stock in the store or in any kit; otherwise
// SelAct = 0 (the row stays) and the stamp.
CambioSeleccion QuitarSuministro(Conexion& db, int selId);

// ---- stage and permission

// "&Aceptar" of a working editor: at stage 2 writes stage 3 (true when it did).
bool RegistrarPrimeraSeleccion(Conexion& db);
// Whether the stage profile lets the user change the selection: the stages whose menu
// offers the selection editors (2 to 7, 9 to 11). Never reports-only (12), never a closed
// period being viewed.
bool PerfilPermiteSeleccion(int restriccion);
bool SeleccionPermitida();  // for RestriccionActual and ModoGestionCerrada

} // namespace pluva
