#include "rational_use/detalles_uso.h"

#include <algorithm>

#include "core/contexto.h"
#include "core/fechas.h"
#include "platform/grilla.h"
#include "ui/modales.h"

namespace pluva {

void AbrirDocumentoSalida(QWidget* ventana, int salId) {
    if (salId <= 0) return;
    IdSeleccionado = salId;
    MostrarVentanaModal(QStringLiteral("OtrRre"), ventana);
}

void AbrirListaDocumentosUso(QWidget* ventana, const DetalleUso& d) {
    ListaDocumentos = d.lista;
    IdSeleccionado = d.id;
    ParametrosReporte[0] = d.codigo;
    ParametrosReporte[1] = d.nombre;
    if (d.lista == QLatin1String("ListaAtencionesPorPacienteMes")) {
        ParametrosReporte[2] = QString::number(d.mes);
        ParametrosReporte[3] = QString::number(d.fuente);
        ParametrosReporte[4] = QString::number(d.programa);
    } else {
        ParametrosReporte[2] = QString::number(d.fuente);
        ParametrosReporte[3] = QString::number(d.programa);
        ParametrosReporte[4] = d.tipoAtencion;
        ParametrosReporte[5] = FechaATexto(d.desde);
        ParametrosReporte[6] = FechaATexto(d.hasta);
        ParametrosReporte[7] = d.clase;
    }
    MostrarVentanaModal(QStringLiteral("OtrLisDoc"), ventana);
}

} // namespace pluva


namespace pluva {

std::unique_ptr<Grilla> CopiaSinTotales(const Grilla& grilla) {
    auto copia = std::make_unique<Grilla>();
    const int filas = std::max(1, grilla.Rows() - 1);
    copia->SetCols(grilla.Cols());
    copia->SetRows(filas);
    copia->SetFixedRows(std::min(grilla.FixedRows(), filas));
    for (int c = 0; c < grilla.Cols(); ++c) {
        copia->SetColWidth(c, grilla.ColWidth(c));
        for (int f = 0; f < filas; ++f) copia->SetTextMatrix(f, c, grilla.TextMatrix(f, c));
    }
    return copia;
}

} // namespace pluva
