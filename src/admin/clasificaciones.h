#pragma once
// Classifications: named groups of supplies, services, diagnoses or patients that report
// windows offer as filters. While one is edited its members carry the mark 1 in their
// table's mark column (SelCla, PreCla, DiaCla, PacCla); saving turns the marked items
// into member rows. On a database only for reading (a closed period's archive, a
// reports-only session) no mark can be written: there the marked items are the members of
// the classification in hand as saved, and the mark services below write nothing.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/basedatos.h"

namespace pluva {

enum class TipoClasificacion { Suministros = 1, Servicios = 2, Diagnosticos = 3, Pacientes = 4 };

struct DescriptorClasificacion {
    TipoClasificacion tipo;
    QString codigo;       // "SUM", "PRE", "DIA", "PAC"
    QString tabla;        // TblSeleccion …
    QString id;           // SelId …
    QString marca;        // SelCla …
    QStringList titulos;  // the seven grid titles
    QList<int> anchos;    // their widths in twips
    QStringList opciones; // search columns, in order
    QString opcionDefecto;
    QString vacioBusqueda;     // message of an empty search
    QString vacioLista;        // message of an empty list
    QString sinMarcados;       // "No hay suministros clasificados para: ("
    QString sufijoClave;       // "Sum", "Pre", "Dia", "Pac"
    QString titulo;            // "Suministros" …
};
const DescriptorClasificacion& Clasificacion(TipoClasificacion tipo);
// The kind of a window key ("AdmClaSum", "AdmModClaPac" …); false when the key is none.
bool TipoDeClave(const QString& clave, TipoClasificacion& tipo, bool& modificar);

// What a list of items asks for.
struct BusquedaItems {
    bool miembros = false;   // only the marked items
    bool buscar = false;     // apply the chosen search column
    QString opcion;          // the search column's caption
    QString texto;           // one-box searches
    QString texto1, texto2, texto3;  // three-box searches
    bool automatica = false; // search as the user types (cost searches become prefix ones)
    int claId = 0;           // the classification in hand (its members are the marked items
                             // on a database only for reading)
};
// True for the options searched with the three boxes.
bool OpcionTresCajas(const QString& opcion);

// The rows of the grid: seven texts each (id, four or five descriptions, mark as "0"/"1").
std::vector<QStringList> ListarItems(Conexion& conexion, TipoClasificacion tipo, const BusquedaItems& busqueda);

// Null marks become 0; every mark of the kind back to 0; marks of a classification's members
// to 1. The three leave a database only for reading as it is (a null mark lists as unmarked).
void NormalizarMarcas(Conexion& conexion, TipoClasificacion tipo);
void LimpiarMarcas(Conexion& conexion, TipoClasificacion tipo);
void MarcarMiembros(Conexion& conexion, TipoClasificacion tipo, int claId);
void FijarMarca(Conexion& conexion, TipoClasificacion tipo, int id, int marca);
// Any item of the kind (active or not) is marked; claId is the classification in hand.
bool HayMarcados(Conexion& conexion, TipoClasificacion tipo, int claId);
int NuevoIdClasificacion(Conexion& conexion);

// Saves the header (new) or replaces name, acronym and members (existing), with the
// members given, and stamps the last use, in one transaction. Returns the id saved under
// (a new one whose id was taken meanwhile gets the next free id).
int GuardarClasificacion(Conexion& conexion, TipoClasificacion tipo, int claId, bool nueva, const QString& nombre,
                          const QString& siglas, const std::vector<int>& miembros);

// ---- the list of saved classifications
struct FilaClasificacion {
    int id = 0;
    QString nombre, siglas;
    int miembros = 0;
};
// Classifications of the kind (claTip 0: every kind) with at least one member, up to 50 by
// acronym; with `columna` ("Nº", "Nombre", "Siglas") a prefix search on it.
std::vector<FilaClasificacion> ListarClasificaciones(Conexion& conexion, int claTip, const QString& columna = {},
                                                     const QString& texto = {});
// Members, then the header, in one transaction.
void EliminarClasificacion(Conexion& conexion, int claId);

} // namespace pluva
