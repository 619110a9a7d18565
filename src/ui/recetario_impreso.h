#pragma once
// What the two read-only views of a saved prescription/receipt (the R/R viewer of the
// document lists and the R/R print view) do alike with what they show: the people in their
// boxes, and the one R/R printout made from the texts shown.
#include <QString>

#include "core/condiciones.h"
#include "domain/recetario_impresion.h"

class QLineEdit;

namespace pluva {

// The boxes of the patient line and its data, the prescriber and the dispenser.
struct CajasPersonasRecetario {
    QLineEdit* paciente = nullptr;
    QLineEdit* identidad = nullptr;
    QLineEdit* afiliacion = nullptr;
    QLineEdit* otroRegistro = nullptr;
    QLineEdit* domicilio = nullptr;
    QLineEdit* prescriptor = nullptr;
    QLineEdit* dispensador = nullptr;
};
// Shows the people read; the patient, prescriber and dispenser salmon when their record is
// incomplete.
void MostrarPersonasRecetario(const CajasPersonasRecetario& cajas, const PersonasRecetario& p);

// The header of the printout, as the view shows it.
struct EncabezadoRecetario {
    QString numero, documento, fuente, programa, atencion, alta, registro;
    QString paciente, identidad, afiliacion, otroRegistro, domicilio, observacion;
    QString prescriptor, dispensador, total;
};

// Prints the R/R printout of the outflow document `salId` of financing source `finId`: the
// header, the services and diagnoses as read (code, name, new 1/0, repeated 1/0, number) and
// its `suministros` supply lines.
void ImprimirRecetario(int salId, int finId, const EncabezadoRecetario& e, const FilasLista& atenciones,
                       int suministros);

} // namespace pluva
