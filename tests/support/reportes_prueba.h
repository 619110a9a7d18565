#pragma once
// Fixture of the periodic-report tests: a new facility database with the periods 2025
// (closed) and 2026 (open), stage 5, and builders of supplies, programmes, ledger rows and
// outflow documents. Windows can be opened on it (VentanaPrueba).
#include <QDate>
#include <QString>

#include "support/generador.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {

class ReportesPrueba : public VentanaPrueba {
protected:
    void SetUp() override;

    // A supply of the selection (code "C<selId>", name "N<selId>").
    void Suministro(int selId, int tipo = 1, int activo = 1, const QString& codigo = QString());
    void Programa(int prgId, int activo = 1);
    // A ledger row; ids follow one another. Quantity in one of ent/pos/sal/neg.
    void Mov(int selId, int ent, int pos, int sal, int neg, const QDate& fecha, int finId = 1, int prgId = 0,
             int docId = 1, int lotId = 1);
    // An outflow document header (prescription/receipt unless `tipo` says otherwise).
    void Salida(int salId, const QDate& fecha, int finId = 1, int pacId = 0, int tipo = 1, int rre = 1);
    // A stage row (and RestriccionActual).
    void Etapa(int codigo);
    // The current user (UsuId 3, "ANA", password `clave`) with its dispenser record (DsrId 4,
    // identity document `documento`), department, profession and post.
    void Responsable(const QString& clave, const QString& documento = QStringLiteral("12345"));

    int ultimoMov = 0;
};

} // namespace pluva::prueba
