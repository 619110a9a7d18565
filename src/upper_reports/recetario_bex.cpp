/*
 * Gives the print view of a saved prescription/receipt what it reads beyond the domain's print
 * helpers: the R/R number from a stored integer, which attention list a financing source shows,
 * the bound statements for its attentions and supplies, and the day its expiry colours count from.
 * AtencionesDe picks the kind from the source and programme, and ConsultaAtencionesRecetario turns
 * that kind into a statement, so the kind is asked for first.
 */
#include "upper_reports/recetario_bex.h"

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/catalogo_dominio.h"
#include "domain/recetario_impresion.h"

namespace pluva {

// Formats the integer as plain decimal text and hands it to the text overload, so both overloads
// number alike.
QString NumeroRecetario(int tipo, int numero) { return NumeroRecetario(tipo, QString::number(numero)); }

AtencionesRecetario AtencionesDe(Conexion& db, int finId, int prgId) {
    switch (finId) {
    case 1: return AtencionesRecetario::Servicios;
    case 2:
        // Only source 2 queries the database: for example finId 2 with a programme that has no
        // services in the facility's list gives Diagnosticos, while finId 1 gives Servicios
        // without a query.
        return ExistenPrestacionesCatalogoPrograma(db, prgId) ? AtencionesRecetario::Servicios
                                                               : AtencionesRecetario::Diagnosticos;
    case 3: return AtencionesRecetario::Diagnosticos;
    default: return AtencionesRecetario::Ninguna;
    }
}

Sentencia ConsultaAtencionesRecetario(AtencionesRecetario tipo, int salId, int finId, int prgId) {
    if (tipo == AtencionesRecetario::Servicios)
        return {QStringLiteral("SELECT b.PreCod, c.PreNom, a.RelNue, a.RelRep, a.RelNro "
                               "FROM TblRelSalPre AS a, TblPrestacion AS b, TblPrestaciones AS c "
                               "WHERE a.SalId = ? AND a.PreId = b.PreId AND b.PreCod = c.PreCod AND b.FinId = ? "
                               "AND b.PrgId = ? AND c.FinId = ? AND c.PrgId = ? ORDER BY c.PreNom COLLATE ES"),
                {salId, finId, prgId, finId, prgId}};
    if (tipo == AtencionesRecetario::Diagnosticos)
        return {QStringLiteral("SELECT b.DiaCod, b.DiaNom, a.RelNue, a.RelRep, a.RelNro "
                               "FROM TblRelSalDia AS a, TblDiagnosticos AS b WHERE a.SalId = ? AND a.DiaId = b.DiaId "
                               "ORDER BY b.DiaNom COLLATE ES"),
                {salId}};
    // Ninguna, and any other value, yields an empty statement, which the caller gets instead of a
    // query.
    return {};
}

Sentencia ConsultaSuministrosBex(int salId) { return {ConsultaSuministrosRecetario(), {salId}}; }

QDate InicioMesAtencion(const QString& atencion) {
    // A text TextoAFecha cannot read gives a null QDate; a readable one keeps its year and month
    // and moves to day 1.
    const QDate d = TextoAFecha(atencion);
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

} // namespace pluva
