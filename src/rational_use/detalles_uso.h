#pragma once
// The documents behind a report row, opened by key (their windows belong to the document
// lists): the read-only prescription/receipt viewer and the drill-down list of documents.
#include <QDate>
#include <QString>
#include <memory>

class QWidget;

namespace pluva {

// What a drill-down list is asked for.
struct DetalleUso {
    QString lista;           // "ListaAtencionesPorPacienteMes", "ListaPacientesPorAtencionPeriodo"
    int id = 0;              // the patient, or the service or diagnosis of the row
    QString codigo, nombre;  // shown in the list's header
    int mes = 0;             // 1-12 one month, 0 the whole year
    int fuente = 0;
    int programa = 0;
    QString tipoAtencion;    // "AMBULATORIO" … "TODOS", or ""
    QDate desde, hasta;
    QString clase;           // "PRE" a service, "DIA" a diagnosis (the row's own kind)
};

void AbrirDocumentoSalida(QWidget* ventana, int salId);
void AbrirListaDocumentosUso(QWidget* ventana, const DetalleUso& d);

} // namespace pluva

namespace pluva {

class Grilla;

// A copy of the grid without its last row (the totals row): what a print copies, while the
// window's grid keeps its totals, so a second print equals the first.
std::unique_ptr<Grilla> CopiaSinTotales(const Grilla& grilla);

} // namespace pluva
