#pragma once
// The saved complementary-services documents (TblSalidas of SalTip 4 to 8) of one kind, for
// the services print view (keys "UsoRepPreLab" … "UsoRepPreTra") and for the services
// windows in modification (keys "AdmModPreLab" … "AdmModPreTra"): the 50 newest of the
// kind, also when searching. The print view's list also deletes a document.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "documents/busqueda_documentos.h"

namespace pluva {

class Conexion;

// What a window key lists.
struct TipoListaServicios {
    QString clave;
    QString titulo;        // the list's caption
    QString imagen;        // title picture (Imagenes/…)
    int salTip = 0;
    QString tipo;          // the kind's name ("Laboratorio" …)
    QString palabras;      // the kind in a sentence ("laboratorio" …)
    bool reporte = false;  // the print view's key (else a modification key)
};

// The kind of a window key; nullptr for any other key.
const TipoListaServicios* BuscarListaServicios(const QString& clave);
// The search columns, in order ("Nº Documento" is the one chosen at opening).
const QStringList& ColumnasBusquedaServicios();
bool TresCajasServicios(const QString& columna);

// Grid columns: 0 SalId, 1 SalNro, 2 SalDoc, 3 kind, 4 FinSgs, 5 PrgSgs, 6 month name
// (lower case), 7 representative, 8 SalFch, 9 RepId, 10 ObsId, 11 FinId, 12 PrgId.
inline constexpr int ColumnasListaServicios = 13;
FilasLista ListarServiciosComplementarios(Conexion& db, const TipoListaServicios& t, const BusquedaLista& b);

// The monthly services report (REPES) of the date's month of the open period is saved: a
// document of that month can be neither modified nor deleted.
bool ReporteServiciosGuardado(Conexion& db, const QDate& fecha);

// Deletes a complementary-services document in one transaction: its stock-ledger rows, its
// lines (in either line table), its header, and the audit row "Salidas (PC-" + kind + ")",
// "Eliminación", SalNro. Refused (false, nothing written) when the month's services report
// is saved by then. A document already gone leaves no audit row.
//
// A session that may not delete (ModoSinEliminacion not empty) is refused as well.
struct ServicioEliminado {
    int salId = 0;
    int salNro = 0;
    QString tipo;
    QDate fecha;
};
bool EliminarServiciosComplementarios(Conexion& db, const ServicioEliminado& s);

// The mode of a session in which saved documents are not deleted: "REPORTES" (the
// reports-only login, stage 12) or "GESTIONES CERRADAS" (a closed period opened for its
// reports); empty when deleting is allowed.
QString ModoSinEliminacion();

} // namespace pluva
