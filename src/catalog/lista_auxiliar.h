#pragma once
// The auxiliary lists' data: the external patient list (bdExterna.mdb), the official
// diagnosis catalogue and the diagnoses of the register that belong to no financing
// source; and the copies they make into the facility's own patients and diagnoses.
#include <QDate>
#include <memory>

#include "catalog/selectores.h"

namespace pluva { class ArchivoIntercambio; }

namespace pluva {

// ---- external patient list

// bdExterna.mdb of the program folder, read as a file from outside (read-only, its pages
// checked, TblPacientes a real table with every column the list reads); nullptr, with the
// reason in `porque`, when it is missing, damaged, not a database or lacks them. The
// caller closes it by dropping it.
std::unique_ptr<ArchivoIntercambio> AbrirListaExterna(QString* porque = nullptr);
// True when bdExterna.mdb is in the program folder (usable or not).
bool ExisteListaExterna();

QStringList ColumnasBusquedaExterna();
// Rows of 16 cells, in this order: PacCod, PacNom, PacApe, PacApm, PacSex, PacIde, PacExp,
// PacDom, PacFch ("dd/mm/yyyy"), PacOtr, PacCom, Nidex, CodMuOr, CodEsOr, CodEnt, PacNac;
// a Null cell loads as "". By surnames and names.
// Reading is bounded (ArchivoIntercambio's limits): throws ErrorBaseDatos when the file
// cannot be read to the end.
FilasLista ListarPacientesExternos(ArchivoIntercambio& externa, const BusquedaLista& busqueda);

struct CopiaPaciente {
    enum class Estado {
        Copiado,               // id = the new PacId
        Duplicado,             // the facility already holds the patient (active or not)
        DepartamentoInvalido,  // PacExp is no department code of the facility (dato = the code)
        DatoInvalido,          // a value the patient register would not take (dato = the column)
    };
    Estado estado = Estado::Copiado;
    int id = 0;
    QString dato;
};
// Copies one row of the external list (its 16 cells, every text trimmed first, checked as
// the patient register checks typed data) into
// TblPacientes under the highest PacId + 1, registered `hoy`, complete and active, and
// stamps the last use; all in one transaction, with the duplicate test inside it: without
// a document ("0") the same names and surnames, otherwise the same document and department.
CopiaPaciente CopiarPacienteExterno(Conexion& db, const QStringList& fila, const QDate& hoy);

// ---- diagnoses

QStringList ColumnasBusquedaCie();
QStringList ColumnasBusquedaSinFuente();
// The official catalogue: rows of two cells, code and name, distinct, by name.
FilasLista ListarDiagnosticosCie(Conexion& db, const BusquedaLista& busqueda);
// Diagnoses of the register without source (FinId 0): DiaId, code, name, cost; by name.
FilasLista ListarDiagnosticosSinFuente(Conexion& db, const BusquedaLista& busqueda);

// Whether the code is registered in the source and programme, and how.
enum class RegistroDiagnostico {
    Libre,       // no row of the code in the source and programme
    Inactivo,    // an inactive row exists (it is offered for re-activation)
    Registrado,  // only active rows exist
};
RegistroDiagnostico ConsultarRegistroDiagnostico(Conexion& db, const QString& codigo, int fuente, int programa);

// Each runs in one transaction, re-checks the register inside it, stamps the last use and
// returns the DiaId written, or 0 (nothing written) when the check no longer holds.
// A new row of the catalogue diagnosis: cost "0", DiaCla 0, DiaTip 2, active.
int RegistrarDiagnosticoCie(Conexion& db, const QString& codigo, const QString& nombre, int fuente, int programa);
// The (first) inactive row of the code in the source and programme becomes active.
int ActivarDiagnosticoCie(Conexion& db, const QString& codigo, int fuente, int programa);
// A diagnosis without source takes the source and programme and becomes active; its code,
// name, cost, type and mark stay. 0 when it has a source by then or the code is already
// registered in that source and programme.
int AsignarDiagnosticoRegistrado(Conexion& db, int diaId, int fuente, int programa);

} // namespace pluva
