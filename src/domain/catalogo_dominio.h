#pragma once
// Selection, services and programme data: existence tests, inserts, state flags, the
// programme report deletions, service costs and age coverage.
#include <QString>

namespace pluva {

class Conexion;

// True when some TblSeleccion row has the code (any type or state); *selId = its SelId.
bool ExisteSuministro(Conexion& db, const QString& selCod, int* selId = nullptr);
// True when a TblPrestacion row of the code, source and programme exists whose code is in
// the official list; *preId = its PreId.
bool ExistePrestacion(Conexion& db, const QString& preCod, int finId, int prgId, int* preId = nullptr);
// Some active selected service names the programme.
bool ExistenPrestacionesPrograma(Conexion& db, int prgId);
// Some active selected service has a catalogue row of the programme.
bool ExistenPrestacionesCatalogoPrograma(Conexion& db, int prgId);

void RegistrarSuministro(Conexion& db, int selId, int tipo, const QString& cod, const QString& nom,
                         const QString& fof, const QString& con);
void RegistrarSuministroNoEsencial(Conexion& db, int tipo, const QString& cod, const QString& nom,
                                   const QString& fof, const QString& con);
void RegistrarPrestacion(Conexion& db, int preId, const QString& cod, const QString& nom, int finId, int prgId);
// Adds to the selection the medicines (supplies) related to the service that it does not
// hold yet, with SelId ultimoSelId + 1, + 2 …: how many entries the service relates, and
// how many of them were added. The caller tells the user (MensajeMedicamentosAgregados …)
// once its save has landed.
struct RelacionadosAgregados {
    int relacionados = 0;
    int agregados = 0;
};
RelacionadosAgregados AgregarMedicamentosRelacionados(Conexion& db, int ultimoSelId, const QString& preCod);
RelacionadosAgregados AgregarInsumosRelacionados(Conexion& db, int ultimoSelId, const QString& preCod);
// "Se agregaron (n) medicamentos a la lista de selección." / "… insumos …"; "" when the
// service relates none.
QString MensajeMedicamentosAgregados(const RelacionadosAgregados& r);
QString MensajeInsumosAgregados(const RelacionadosAgregados& r);

// The most health programmes the facility works with: the pop-up menus of programmes show
// that many. Registering a local programme and selecting one both stop there.
inline constexpr int MaximoProgramas = 25;
// "El Sistema PLUVA no permitirá registrar o seleccionar más de 25 programas de Salud."
QString MensajeLimiteProgramas();

// Active flags; the row must exist (ErrorBaseDatos otherwise).
void GuardarEstadoSuministro(Conexion& db, int selId, int activo);
void GuardarEstadoPrestacion(Conexion& db, int preId, int activo);
void GuardarEstadoPrograma(Conexion& db, int prgId, int activo);
void GuardarEstadoBotiquin(Conexion& db, int bqsId, int activo);

// The programme's monthly / quarterly programme reports: lines, then headers.
void EliminarImpPrograma(Conexion& db, int prgId);
void EliminarImpsPrograma(Conexion& db, int prgId);
void EliminarCppPrograma(Conexion& db, int prgId);
void EliminarCppsPrograma(Conexion& db, int prgId);

// PreCos, PreSts, PreSbs of the catalogue service (lowest row); "0", 0, 0 when the code is
// not found.
struct CostoPrestacion {
    QString costo = QStringLiteral("0");
    int sts = 0;
    int sbs = 0;
};
CostoPrestacion CargarCostoPrestacion(Conexion& db, const QString& codigo);
// True when the age lies in the coverage of the source and programme (or none is set).
bool VerificarCobertura(Conexion& db, int finId, int prgId, int edad);

} // namespace pluva
