/*
 * Specialises the generic part selector for patients. The constructor supplies the texts, the
 * register form and the search columns. The overrides lay out the grid, list patients by the
 * caller's key, read one row, open the auxiliary list only for the external mode, and deliver the
 * chosen patient with the request's mode. Unlike the diagnosis list, the search column picked here
 * is remembered for the next opening.
 */
#include "catalog/FrmOtrLisPac.h"

#include "catalog/entregas.h"
#include "catalog/lista_pacientes.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "platform/grilla.h"

namespace pluva {

FrmOtrLisPac::FrmOtrLisPac(const QString& clave, QWidget* llamador, const PeticionSelector& peticion)
    : SelectorParte(clave, "FrmOtrLisPac", llamador, QStringLiteral("Lista de Pacientes"),
                    {QStringLiteral("paciente"), QStringLiteral("Pacientes"), QStringLiteral("No hay pacientes registrados."),
                     QStringLiteral("No hay pacientes con esa búsqueda.")},
                    QStringLiteral("OtrRegPac"), QStringLiteral("MnuPac"), 3,
                    QStringLiteral("Registrar, modificar o seleccionar un paciente.")) {
    // Set before AbrirParte, so Peticion() already holds the request's mode when a row is
    // delivered.
    FijarPeticion(peticion);
    FijarColumnasTresCajas({"Paciente", "Fecha de Nacimiento"});
    AbrirParte(ColumnasBusquedaPacientes(), ColumnaBusquedaPacientes, {"AdmModPac"}, "AdmModPac", 9);
}

void FrmOtrLisPac::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Id"), QStringLiteral("Nombres"), QStringLiteral("Apellidos"),
                                         QStringLiteral("Doc. de Identidad"), QStringLiteral("Código de Afiliación"),
                                         QStringLiteral("Otro Registro"), QStringLiteral("Sexo"), QStringLiteral("Fecha Nac."),
                                         QStringLiteral("PacSts"), QStringLiteral("A")});
    // The birth date takes 200 twips of the surnames so that "dd/mm/yyyy" shows whole.
    ConfigurarAnchosGrilla(*VfxLis, EnModificacion() ? std::vector<int>{0, 2800, 3480, 2000, 2000, 2000, 0, 1200, 0, 320}
                                                     : std::vector<int>{0, 2800, 3800, 2000, 2000, 2000, 0, 1200, 0, 0});
}

// Writes the choice to the shared ColumnaBusquedaPacientes, which the constructor reads, so the
// next opening starts on the same column.
void FrmOtrLisPac::ColumnaElegida(int indice) { ColumnaBusquedaPacientes = indice; }

FilasLista FrmOtrLisPac::Listar(Conexion& db, const BusquedaLista& busqueda) {
    return ListarPacientes(db, ClaveLlamador(), busqueda);
}

FilasLista FrmOtrLisPac::LeerRegistro(Conexion& db, int id) { return LeerPaciente(db, id); }

// Only the external patient list is offered from here.
bool FrmOtrLisPac::AbreListaAuxiliar(const QString& accion) const { return accion == QLatin1String("Externa"); }

void FrmOtrLisPac::EntregarFila(const QStringList& fila) {
    // Passes the request's mode along, so the caller receives the row with the purpose it asked
    // for.
    EntregarPaciente(Llamador(), ClaveLlamador(), Peticion().modo, fila);
}

} // namespace pluva
