#pragma once
// What every printout of a saved prescription/receipt shares, whichever window prints it
// (the R/R window after its save, the R/R print view, the R/R viewer of the lists): one
// document, one printout.
#include <QString>

#include "core/condiciones.h"

namespace pluva {

class Conexion;

// The people of a saved prescription/receipt, each with its record state.
struct PersonasRecetario {
    QString paciente;           // "name, birth date, 29a. 5m. 12d. (M)"
    int pacienteCompleto = 1;   // PacSts: 0 incomplete record
    QString identidad, afiliacion, otroRegistro, domicilio;
    QString prescriptor;
    int prescriptorCompleto = 1;
    QString dispensador;
    int dispensadorCompleto = 1;
};
// The patient (with the age stored at the attention), the prescriber and the dispenser of
// the outflow document `salId`; empty, complete, where the document names nobody.
PersonasRecetario LeerPersonasRecetario(Conexion& db, int salId);

// The kind prefix of an R/R number: 1 "AMB-", 2 "INT-", 3 "ODO-", 4 "ESP-" followed by the
// number; "" for another kind.
QString NumeroRecetario(int tipo, const QString& numero);

// The supplies dispensed by an outflow document (bound value: its SalId): code,
// description (name, form, concentration), lot, expiry, prescribed, dispensed, unit cost
// and total (two decimals), in the order they were dispensed.
QString ConsultaSuministrosRecetario();

// The printout's lines of the services and diagnoses read (code, name, new 1/0, repeated
// 1/0, number): code, name, "NUEVO"/"REPETIDO", number.
FilasLista LineasImpresionAtenciones(const FilasLista& atenciones);

// The amount to pay of a printout: the total for a sale (financing source 3), else "0.00".
QString MontoAPagarRecetario(int finId, const QString& total);

} // namespace pluva
