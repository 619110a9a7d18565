#pragma once
// What the two read-only views of a saved prescription/receipt (the R/R viewer of the
// document lists and the R/R print view) do alike with what they show: the people in their
// boxes, and the one R/R printout made from the texts shown.
#include <QString>

#include "core/condiciones.h"
#include "domain/recetario_impresion.h"

class QLineEdit;

namespace pluva {

// The boxes of the patient line and its data, the prescriber and the dispenser, under their
// controls' names; each view makes and lays them out.
struct CajasPersonasRecetario {
    QLineEdit* TxtPac = nullptr;
    QLineEdit* TxtIde = nullptr;
    QLineEdit* TxtAfi = nullptr;
    QLineEdit* TxtOtr = nullptr;
    QLineEdit* TxtDom = nullptr;
    QLineEdit* TxtPsr = nullptr;
    QLineEdit* TxtDsr = nullptr;
};
// Shows the people read; the patient, prescriber and dispenser salmon when their record is
// incomplete.
void MostrarPersonasRecetario(const CajasPersonasRecetario& cajas, const PersonasRecetario& p);

// The document printed, and its header as the view shows it but for the people, read from
// their boxes.
struct EncabezadoRecetario {
    int salId = 0;
    int finId = 0;   // the amount to pay is the total of a sale (source 3)
    QString numero, documento, fuente, programa, atencion, alta, registro, observacion, total;
};

// Prints the R/R printout: the header, the people, the services and diagnoses as read (code,
// name, new 1/0, repeated 1/0, number) and the document's `suministros` supply lines.
void ImprimirRecetario(const EncabezadoRecetario& e, const CajasPersonasRecetario& personas, const FilasLista& atenciones,
                       int suministros);

} // namespace pluva
