#pragma once
// Request values: what a window opened by key gets with its call, instead of values left in
// process-wide names before opening it.
//
// A window that needs one reads it where it is made (RegistrarVentanaPeticion, the factory
// gets the request) or right after (a window of a plain factory that implements
// ReceptorPeticion gets CargarPeticion before it is shown). Openers:
//
//     PeticionDetalle p;                       // a drill-down from a report cell
//     p.lista = QStringLiteral("ListaEntradasPorSuministroMes");
//     p.ids = {idSuministro};
//     p.codigo = codigo; p.nombre = nombre; p.mes = mes; p.fuente = fuente;
//     MostrarVentanaPeticion(QStringLiteral("OtrLisDoc"), this, p);    // a modal list
//
//     AbrirVentanaPeticion(QStringLiteral("AlmRep"), documento);      // a working window of
//                                                                     // another feature
// and the window that takes it:
//
//     RegistrarVentanaPeticion(QStringLiteral("OtrLisDoc"),
//         [](const QString& clave, QWidget* padre, const Peticion& p) {
//             return new FrmOtrLisDoc(clave, padre, ValorPeticion<PeticionDetalle>(p));
//         });
//
// A print view opened straight after a save: AbrirVistaDirecta (ui/vista.h).
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/ventanas.h"

class QDialog;
class QWidget;

namespace pluva {

// The value of a request when it holds a T (nullptr when it is empty or holds another kind).
template <class T>
const T* ValorPeticion(const Peticion& peticion) {
    return std::any_cast<T>(&peticion);
}

// A drill-down from a cell of a list or report to the list of what stands behind it (the
// documents of a supply in a month, the patients of a service …). The list window tells its
// kind by `lista` and reads the fields that kind needs; the others stay empty / 0.
struct PeticionDetalle {
    QString lista;               // the kind of list ("ListaEntradasPorSuministroMes" …)
    std::vector<int> ids;        // the records behind the cell (supply, service, kit …), first the main one
    QString codigo;              // the main record's code and name, as the caller shows them
    QString nombre;
    int mes = 0;                 // month 1 … 12 (0: none)
    int anio = 0;                // year (0: the working period's)
    QDate desde;                 // a range of dates, where the kind takes one
    QDate hasta;
    int fuente = 0;              // source of financing (0: all)
    int programa = 0;            // programme (0: all)
    QString tipoFila;            // the kind of row the cell belongs to (a band, a family …)
    QString clase;               // what the main id names where a kind takes several records
                                 // ("PRE" a service, "DIA" a diagnosis); "" the kind's own rule
    QStringList valores;         // report values the list shows or prints in its header
    QString claveOrigen;         // the window key of the caller (filled by the kit when empty)

    int Id() const { return ids.empty() ? 0 : ids.front(); }
};

// What a picker, list or register editor needs of its caller, handed with its call instead of
// process-wide values set before opening it. Each window reads the fields it needs:
//   services / diagnoses ("OtrSelPre", "OtrLisPre", "OtrLisDia", "OtrLisOtr", "OtrRegDia"):
//       fuente, programa (with source 2) and siglaPrograma;
//   supplies ("OtrLisSel", "OtrSelSum"): botiquin (the kit of a kit document; 0 the store),
//       tipo (the kind of supply, 1 … 6);
//   every picker: modo, the auxiliary mode its hand-back carries ("Original", "Nuevo",
//       "Duplicado"; the auxiliary list's "Externa", "Diagnosticos", "Registros");
//   register editors ("OtrRegPac", "OtrRegPsr" …): accion ("Nuevo" / "Modificar") and id,
//       the record to modify.
//
//     PeticionSelector p;
//     p.fuente = 2; p.programa = prgId; p.siglaPrograma = sigla;
//     MostrarVentanaPeticion(QStringLiteral("OtrLisPre"), this, p);
struct PeticionSelector {
    int fuente = 0;
    int programa = 0;
    QString siglaPrograma;
    int botiquin = 0;
    int tipo = 0;
    QString modo = QStringLiteral("Original");
    QString accion;
    int id = 0;
};

// The selector request a factory was handed; the defaults when the caller handed none.
PeticionSelector PeticionSelectorDe(const Peticion& peticion);

// Shows the modal window of `clave` with `llamador` as its caller (and receiver) and the
// request; returns its result code, -1 when no modal window is registered under the key.
// `alCerrar` reads the window before it is deleted.
int MostrarVentanaPeticion(const QString& clave, QWidget* llamador, const Peticion& peticion,
                           const std::function<void(QDialog&)>& alCerrar = {});

// A drill-down: the list of `clave` ("OtrLisDoc") shown modally over `llamador` with the
// request; the caller's key goes into claveOrigen when it is empty.
int AbrirDetalleLista(const QString& clave, QWidget* llamador, PeticionDetalle peticion);

// Opens the working window of `clave` (any feature) through the main window with the
// request; returns it, or nullptr when it could not open.
QWidget* AbrirVentanaPeticion(const QString& clave, const Peticion& peticion);

} // namespace pluva
