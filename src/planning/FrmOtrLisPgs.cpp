#include "planning/FrmOtrLisPgs.h"

#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "planning/documento_plan.h"
#include "planning/programacion.h"

namespace pluva {

namespace {
const QStringList kTitulos = {QStringLiteral("Nº"),       QStringLiteral("F. / Reposición"), QStringLiteral("Programa de Salud"),
                              QStringLiteral("Periodo"),  QStringLiteral("Programados"),     QStringLiteral("Clasificación"),
                              QStringLiteral("Fecha")};
const std::vector<int> kAnchos = {400, 2000, 2000, 3000, 2400, 3000, 1000};
} // namespace

FrmOtrLisPgs::FrmOtrLisPgs(const QString& clave, QWidget* llamador)
    : MarcoListaDocumentos(clave, "FrmOtrLisPgs", llamador, QStringLiteral("Lista de Reportes"), true),
      sirve_(ClaveLlamador() == QLatin1String("ProRepCon")) {
    FijarTresCajas([](const QString& columna) { return columna == QLatin1String("Fecha"); });
    if (sirve_)
        Abrir(QStringLiteral("Lista de Reportes (Consumo Histórico)"), QStringLiteral("OtrLisPgsCon.jpg"),
              ColumnasListaProgramaciones(), 1, true);
    else
        Abrir(QString(), QString(), {}, -1, true);
}

void FrmOtrLisPgs::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, kTitulos);
    ConfigurarAnchosGrilla(*VfxLis, kAnchos);
}

void FrmOtrLisPgs::CargarLista(Conexion& db, bool busqueda) {
    if (!sirve_) return;
    MostrarFilas(ListarProgramaciones(db, Busqueda(busqueda)), busqueda, QStringLiteral("No hay programaciones registradas."),
                 QStringLiteral("No hay programaciones con esa búsqueda."));
}

void FrmOtrLisPgs::EntregarFila(const QStringList& f) {
    if (auto* receptor = Receptor<ReceptorDocumentoPlan>())
        receptor->CargarDocumentoPlan({f.value(0).toInt(), f.mid(1, 6)});
}

void FrmOtrLisPgs::TeclaSuprimir() {
    const QString motivo = MotivoSinEliminacion(QStringLiteral("la programación"));
    if (!motivo.isEmpty()) {
        MostrarMensajeError(motivo);
        return;
    }
    if (VfxLis->Rows() < 2) return;
    const QString numero = VfxLis->TextMatrix(FilaActual(), 0);
    bool recargar = false;
    EliminarFilaElegida(
        QStringLiteral("¿Desea eliminar la programación Nº ") + numero + QStringLiteral("?"),
        QStringLiteral("¿Esta totalmente seguro que desea eliminar la programación Nº ") + numero + QStringLiteral("?"),
        [&](int fila) {
            auto r = ResultadoEliminacionPlan::Rechazado;
            if (!Datos().Ejecutar([&](Conexion& db) { r = EliminarProgramacion(db, VfxLis->TextMatrix(fila, 0).toInt()); }))
                return false;
            if (r == ResultadoEliminacionPlan::NoExiste) {
                // Deleted meanwhile by another copy: the list is read again.
                MostrarMensajeError(QStringLiteral("ACError"));
                recargar = true;
            } else if (r == ResultadoEliminacionPlan::Rechazado) {
                MostrarMensajeError(MotivoSinEliminacion(QStringLiteral("la programación")));
            }
            return r == ResultadoEliminacionPlan::Eliminado;
        },
        QStringLiteral("La programación se eliminó correctamente."));
    if (recargar) Buscar();
}

} // namespace pluva
