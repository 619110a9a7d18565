/*
 * Helpers shared by the IMM and CPT windows over their supply grids, where row 0 is the title and
 * each data row holds the item's id in column 0, its code in 1 and its name, form and
 * concentration in 2 to 4. They give the source names, a supply row's tooltip, the opening of the
 * documents behind a cell, and the saved-report messages.
 */
#include "upper_reports/reportes_ventanas.h"

#include <QStringList>

#include "core/contexto.h"
#include "core/mensajes.h"
#include "core/fechas.h"
#include "platform/grilla.h"

namespace pluva {

QString NombreFuenteReporte(int fuente) {
    // Any value other than 1 or 2, 0 included, gets the name of source 3.
    return fuente == 1 ? NombreFuente1 : fuente == 2 ? NombreFuente2 : NombreFuente3;
}

QString AyudaFilaSuministro(const Grilla& grilla, int fila) {
    // Fewer than two rows means only the title row exists; a row past the grid gives an empty
    // tooltip.
    if (grilla.Rows() < 2 || fila >= grilla.Rows()) return QString();
    return QStringList({grilla.TextMatrix(fila, 1), grilla.TextMatrix(fila, 2), grilla.TextMatrix(fila, 3),
                        grilla.TextMatrix(fila, 4)})
        .join(QStringLiteral(", "));
}

void AbrirDocumentosSuministro(QWidget* ventana, const Grilla& grilla, int columna, PeticionDetalle peticion) {
    // Opens only for a current data row whose cell reads above 0; an empty or zero cell opens
    // nothing.
    if (grilla.Rows() < 2) return;
    const int fila = grilla.Row();
    if (fila < 1) return;
    if (!(Val(grilla.TextMatrix(fila, columna)) > 0)) return;
    // The caller's request is a copy: its list, month and source stay, while the item, its
    // description, the year of the working period and programme 0 are set here.
    peticion.ids = {grilla.TextMatrix(fila, 0).toInt()};
    peticion.codigo = grilla.TextMatrix(fila, 1);
    peticion.nombre = QStringList({grilla.TextMatrix(fila, 2), grilla.TextMatrix(fila, 3), grilla.TextMatrix(fila, 4)})
                          .join(QStringLiteral(", "));
    peticion.valores = {peticion.codigo, peticion.nombre};
    peticion.anio = GestionActual;
    peticion.programa = 0;
    // The document list belongs to the document lists; until it is there, nothing opens.
    AbrirDetalleLista(QStringLiteral("OtrLisDoc"), ventana, peticion);
}

void MostrarGuardadoConProgramas(const QString& guardado, const QString& partes, std::size_t programas) {
    MostrarMensajeInformacion(guardado + QStringLiteral(" se guardó correctamente."));
    // The second message shows only when at least one programme part was saved.
    if (programas > 0)
        MostrarMensajeInformacion(QStringLiteral("Tambien se guardaron los ") + partes + QStringLiteral(" de ") +
                                  QString::number(programas) + QStringLiteral(" programas de salud."));
}

} // namespace pluva
