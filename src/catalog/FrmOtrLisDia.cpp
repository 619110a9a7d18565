/*
 * Specialises the generic part selector for diagnoses. The constructor supplies the texts, the
 * register form, the search columns and the start column. The overrides then lay out the grid,
 * list the diagnoses filtered by the caller's key and the request's source and programme, read or
 * inactivate one row, build the text shown for a row, and deliver the chosen row to the caller.
 */
#include "catalog/FrmOtrLisDia.h"

#include "catalog/entregas.h"
#include "catalog/lista_diagnosticos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "platform/grilla.h"

namespace pluva {

FrmOtrLisDia::FrmOtrLisDia(const QString& clave, QWidget* llamador, const PeticionSelector& peticion)
    : SelectorParte(clave, "FrmOtrLisDia", llamador, QStringLiteral("Lista de Diagnósticos"),
                    {QStringLiteral("diagnóstico"), QStringLiteral("Diagnósticos"),
                     QStringLiteral("No hay diagnósticos registrados."),
                     QStringLiteral("No hay diagnósticos con esa búsqueda.")},
                    QStringLiteral("OtrRegDia"), QStringLiteral("MnuDia"), 4, QStringLiteral("Registrar un nuevo diagnóstico.")) {
    // Set before AbrirParte, so Peticion() already holds the source and programme when listing
    // reads them.
    FijarPeticion(peticion);
    FijarColumnasTresCajas({"Diagnóstico", "Cod/Dia/Cos"});
    // Every opening starts on the column the login set; the choice is not remembered.
    AbrirParte(ColumnasBusquedaDiagnosticos(), ColumnaBusquedaDiagnosticos, {"AdmModDia"}, "AdmModDia", 5);
}

void FrmOtrLisDia::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Diagnóstico"),
                                         QStringLiteral("Fuente de Reposición"), QStringLiteral("Costo"), QStringLiteral("A"),
                                         QStringLiteral("FinId"), QStringLiteral("PrgId")});
    // Both layouts total 13800 twips. The modification one takes 320 from the diagnosis column
    // (8900 to 8580) to give the "A" column its 320.
    ConfigurarAnchosGrilla(*VfxLis, EnModificacion() ? std::vector<int>{0, 900, 8580, 3000, 1000, 320, 0, 0}
                                                     : std::vector<int>{0, 900, 8900, 3000, 1000, 0, 0, 0});
}

FilasLista FrmOtrLisDia::Listar(Conexion& db, const BusquedaLista& busqueda) {
    return ListarDiagnosticos(db, ClaveLlamador(), Peticion().fuente, Peticion().programa, busqueda);
}

FilasLista FrmOtrLisDia::LeerRegistro(Conexion& db, int id) { return LeerDiagnostico(db, id); }

void FrmOtrLisDia::Inactivar(Conexion& db, int id) { InactivarDiagnostico(db, id); }

// Shows "code, diagnosis". A row {"12", "X01", "Fiebre"} shows as "X01, Fiebre", and a missing
// column shows as empty.
QString FrmOtrLisDia::Mostrado(const QStringList& fila) const { return fila.value(1) + QStringLiteral(", ") + fila.value(2); }

bool FrmOtrLisDia::AbreListaAuxiliar(const QString& accion) const {
    // These are the two sub-modes of the auxiliary list that work on diagnoses; the external
    // patient list is not offered here.
    return accion == QLatin1String("Diagnosticos") || accion == QLatin1String("Registros");
}

void FrmOtrLisDia::EntregarFila(const QStringList& fila) { EntregarDiagnostico(Llamador(), ClaveLlamador(), fila); }

} // namespace pluva
