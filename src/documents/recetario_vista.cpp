/*
 * Reads one saved outflow document for the read-only view. LeerRecetarioVista fills the header
 * from TblSalidas, with its observation, source name and programme acronym through left joins, and
 * then copies in the people. LeerAtencionesRecetario filters services and diagnoses by a FinId and
 * PrgId, so the caller passes the finId and prgId that LeerRecetarioVista read.
 * LeerSuministrosRecetario runs the shared supplies statement for the document.
 */
#include "documents/recetario_vista.h"

#include "core/basedatos.h"
#include "documents/busqueda_documentos.h"

namespace pluva {

RecetarioVista LeerRecetarioVista(Conexion& db, int salId) {
    RecetarioVista r;
    {
        Consulta q = db.Consultar(
            QStringLiteral("SELECT a.SalNro, a.SalDoc, a.SalRre, a.SalAte, a.SalAlt, a.SalFch, COALESCE(b.ObsTxt, ''), "
                           "COALESCE(c.FinNom, ''), COALESCE(d.PrgSgs, ''), a.FinId, a.PrgId "
                           "FROM TblSalidas AS a LEFT JOIN TblObservaciones AS b ON a.ObsId = b.ObsId "
                           "LEFT JOIN TblFinanciamiento AS c ON a.FinId = c.FinId "
                           "LEFT JOIN TblProgramas AS d ON a.PrgId = d.PrgId WHERE a.SalId = ?"),
            {salId});
        // No row for this SalId: existe stays false, every field stays empty and the people are
        // not read.
        if (!q.Siguiente()) return r;
        r.existe = true;
        // The shown number is built from the type code SalRre (column 2) and the number SalNro
        // (column 0).
        r.numero = NumeroRecetario(static_cast<int>(q.Entero(2)), q.Texto(0));
        r.documento = q.Texto(1);
        r.atencion = FechaDocumento(q.Texto(3));
        r.alta = FechaDocumento(q.Texto(4));
        r.registro = FechaDocumento(q.Texto(5));
        // COALESCE gives "" when the observation row is missing, and a stored "0" is treated as no
        // observation too.
        r.observacion = q.Texto(6) == QLatin1String("0") ? QString() : q.Texto(6);
        r.fuente = q.Texto(7);
        r.programa = q.Texto(8);
        r.finId = static_cast<int>(q.Entero(9));
        r.prgId = static_cast<int>(q.Entero(10));
    }
    // Assigns only the PersonasRecetario base part, so the header fields set above stay; it runs
    // after the block, once the header's query is out of scope.
    static_cast<PersonasRecetario&>(r) = LeerPersonasRecetario(db, salId);
    return r;
}

FilasLista LeerAtencionesRecetario(Conexion& db, int salId, int finId, int prgId) {
    // Services are sorted by name with the ES collation. Both catalogue tables must match the
    // document's source and programme, so an attended service without a catalogue row for that
    // FinId and PrgId is not listed.
    FilasLista filas = LeerFilas(
        db,
        {QStringLiteral("SELECT b.PreCod, c.PreNom, a.RelNue, a.RelRep, a.RelNro, '0' "
                        "FROM TblRelSalPre AS a, TblPrestacion AS b, TblPrestaciones AS c "
                        "WHERE a.SalId = ? AND a.PreId = b.PreId AND b.PreCod = c.PreCod AND b.FinId = ? AND b.PrgId = ? "
                        "AND c.FinId = ? AND c.PrgId = ? ORDER BY c.PreNom COLLATE ES"),
         {salId, finId, prgId, finId, prgId}},
        ColumnasAtencionesRecetario);
    // Diagnoses keep the order in which they were stored (rowid), with the same six columns as the
    // services.
    const FilasLista diagnosticos =
        LeerFilas(db,
                  {QStringLiteral("SELECT b.DiaCod, b.DiaNom, a.RelNue, a.RelRep, a.RelNro, '0' "
                                  "FROM TblRelSalDia AS a, TblDiagnosticos AS b "
                                  "WHERE a.SalId = ? AND a.DiaId = b.DiaId AND b.FinId = ? AND b.PrgId = ? ORDER BY a.rowid"),
                   {salId, finId, prgId}},
                  ColumnasAtencionesRecetario);
    // The diagnoses go after every service, in one list.
    filas.insert(filas.end(), diagnosticos.begin(), diagnosticos.end());
    return filas;
}

FilasLista LeerSuministrosRecetario(Conexion& db, int salId) {
    return LeerFilas(db, {ConsultaSuministrosRecetario(), {salId}}, ColumnasSuministrosRecetario);
}

} // namespace pluva
