/*
 * Fills in the document headers and parties behind a generated facility's ledger, then offers a
 * small ready-made facility for the report windows. GenerarDocumentos works inside one
 * Transaccion. The serie helper numbers parties, patients, services and diagnoses 1…n. The headers
 * of entries, adjustments and outflows are then inserted from the distinct document ids
 * TblMovimiento names, with each document's party picked by modular arithmetic on its id. Last
 * come the service or diagnosis lines of each outflow, chosen by its source.
 * GenerarEstablecimientoReportes runs GenerarEstablecimiento and then GenerarDocumentos with fixed
 * options.
 */
#include "support/generador_documentos.h"

#include "core/basedatos.h"

namespace pluva::prueba {

ResumenDocumentos GenerarDocumentos(Conexion& db, const OpcionesDocumentos& o) {
    ResumenDocumentos r;
    Transaccion t(db);
    // Parties and catalogues, numbered from 1 (the rows with id 0 are the facility's own).
    const auto serie = [&db](const char* sql, int n) {
        // The recursive CTE counts from 1 while i < ?1, with ?1 bound to n: n = 3 yields i = 1, 2,
        // 3. Because the anchor row is unconditional, an n of 0 or less still yields the single
        // row 1.
        db.Ejecutar(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?1) ") +
                        QLatin1String(sql),
                    {n});
    };
    // The official providers an installed parameters file brought keep their rows.
    serie("INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip) "
          "SELECT i, 'PROVEEDOR ' || i, '0', '0', '0', '0', 1, 1, 1 FROM s "
          "WHERE NOT EXISTS (SELECT 1 FROM TblProveedores AS p WHERE p.ProId = s.i)",
          o.proveedores);
    serie("INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct) "
          "SELECT i, 'RECEPTOR ' || i, '0', '0', '0', '0', 1, 1 FROM s",
          o.receptores);
    serie("INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, PrfId, CarId, "
          "RepSts, RepAct) SELECT i, 'REP' || i, 'APE' || i, 'APM' || i, i, '2', '0', '0', 0, 0, 1, 1 FROM s",
          o.representantes);
    // Names cycle (i % 500, i % 300, i % 200), even ids are 'F' and odd ids 'M', and the birth
    // date is 1950-01-01 plus i % 25000 days. Patient 3, for example, is 'M' and born 1950-01-04.
    serie("INSERT INTO TblPacientes (PacId, PacAfi, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, DepCod, PacDom, PacFch, "
          "PacReg, PacCom, Nidex, CodMuOr, CodEsOr, CodEnt, PacNac, PacSts, PacAct, PacCla) "
          "SELECT i, '0', 'H-' || i, 'NOMBRE' || (i % 500), 'APELLIDO' || (i % 300), 'MATERNO' || (i % 200), "
          "CASE i % 2 WHEN 0 THEN 'F' ELSE 'M' END, i, '2', 'CALLE ' || i, date('1950-01-01', '+' || (i % 25000) || ' days'), "
          "'2020-01-01', '0', 0, '0', '0', 0, 0, 1, 1, 0 FROM s",
          o.pacientes);
    serie("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
          "SELECT i, 'S' || i, 'SERVICIO ' || i, 1, 0, 0, 1 FROM s",
          o.prestaciones);
    // The groups and types the services name: those an installed services list brought, else two of each.
    if (db.Escalar(QStringLiteral("SELECT count(*) FROM TblGrupos")).toInt() == 0)
        serie("INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) SELECT i, 'GRUPO ' || i, 'G' || i FROM s", 2);
    if (db.Escalar(QStringLiteral("SELECT count(*) FROM TblTipos")).toInt() == 0)
        serie("INSERT INTO TblTipos (TipCod, TipNom, TipSgs) SELECT i, 'TIPO ' || i, 'T' || i FROM s", 2);
    // Catalogue rows join TblPrestacion by the shared code 'S' || i. GruCod = i % 2 + 1 alternates
    // groups 2 and 1, so it stays within the two groups made above or the installed ones numbered
    // 1 and 2.
    serie("INSERT INTO TblPrestaciones (PreCod, PreTip, FinId, PrgId, PreNom, PreCos, PreSts, PreSbs, GruCod, TipCod, NivCod) "
          "SELECT 'S' || i, 1, 1, 0, 'SERVICIO ' || i, '0', 1, 0, i % 2 + 1, 1, '1' FROM s",
          o.prestaciones);
    // Diagnoses are catalogued under source 3, the source whose outflows get diagnosis lines
    // further down.
    serie("INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct) "
          "SELECT i, 'D' || i, 'DIAGNOSTICO ' || i, '0', 0, 1, 3, 0, 1 FROM s",
          o.diagnosticos);
    // Ids 1…100 cover every ObsId the entry headers compute (EntId % 100 + 1).
    serie("INSERT INTO TblObservaciones (ObsId, ObsTxt) SELECT i, 'OBSERVACION ' || i FROM s", 100);

    // The headers of the ledger's documents; the party and the representative drawn from the
    // document id (repeatable: the same seed gives the same facility).
    const QVariantList semilla{static_cast<qint64>(o.semilla % 1000)};
    // DISTINCT collapses the many ledger rows of one document into one header. With the default
    // seed, 20261215 % 1000 = 215, entry 1 gets provider (7 + 215) % 60 + 1 = 43 and
    // representative 13 % 40 + 1 = 14. Every tenth entry carries an observation: entry 20 gets 21.
    db.Ejecutar(QStringLiteral("INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) "
                               "SELECT DISTINCT EntId, (EntId * 7 + ?1) % ?2 + 1, (EntId * 13) % ?3 + 1, 'F-' || EntId, "
                               "CASE WHEN EntId % 10 = 0 THEN EntId % 100 + 1 ELSE 0 END "
                               "FROM TblMovimiento WHERE EntId > 0"),
                {semilla.front(), o.proveedores, o.representantes});
    // Read right after the insert, before any other statement runs.
    r.entradas = db.Cambios();
    // OR IGNORE keeps adjustment rows that already exist. PosId 1 is left to the update below,
    // which turns it into the inventory document only if that row is already there.
    db.Ejecutar(QStringLiteral("INSERT OR IGNORE INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) "
                               "SELECT DISTINCT PosId, (PosId * 7 + ?1) % ?2 + 1, (PosId * 13) % ?3 + 1, 'D-' || PosId, 0 "
                               "FROM TblMovimiento WHERE PosId > 1"),
                {semilla.front(), o.proveedores, o.representantes});
    db.Ejecutar(QStringLiteral("UPDATE TblPositivos SET ProId = 1, RepId = 1, PosDoc = 'INVENTARIO', ObsId = 0 WHERE PosId = 1"));
    // Counted over the whole table, because rows kept by OR IGNORE and row 1 are not among the
    // rows just inserted.
    r.positivos = db.Escalar(QStringLiteral("SELECT count(*) FROM TblPositivos")).toInt();
    // Receivers are picked as (NegId * 5) % receptores + 1, so they stay in 1…receptores.
    db.Ejecutar(QStringLiteral("INSERT INTO TblNegativos (NegId, NegTip, RecId, RepId, ObsId) "
                               "SELECT DISTINCT NegId, 1, (NegId * 5) % ?1 + 1, (NegId * 13) % ?2 + 1, 0 "
                               "FROM TblMovimiento WHERE NegId > 0"),
                {o.receptores, o.representantes});
    r.negativos = db.Cambios();
    // Outflow documents: prescriptions/receipts from the store, numbered within their kind.
    db.Ejecutar(QStringLiteral("INSERT INTO TblSalidas (SalId, SalRre, SalNro, SalTip, FinId, PrgId, BqsId, PacId, DsrId, "
                               "PsrId, RepId, SalAno, SalMes, SalDia, SalTot, SalCos, SalDoc, ObsId, SalFch, SalAte, SalAlt) "
                               "SELECT a.SalId, a.SalId % 4 + 1, a.SalId, 1, a.FinId, a.PrgId, 0, (a.SalId * 31) % ?1 + 1, 0, 0, "
                               "0, 30, 1, 1, '0', '0', 'R-' || a.SalId, 0, a.MovFch, a.MovFch, a.MovFch "
                               "FROM (SELECT SalId, MIN(FinId) AS FinId, MIN(PrgId) AS PrgId, MIN(MovFch) AS MovFch "
                               "FROM TblMovimiento WHERE SalId > 0 GROUP BY SalId) AS a"),
                {o.pacientes});
    // One outflow header per SalId in the ledger. It takes the lowest source, programme and date
    // its rows carry, and that one date serves as registered, attended and discharged. SalRre
    // cycles 1…4, and the patient is (SalId * 31) % pacientes + 1: SalId 10 gives 311.
    r.salidas = db.Cambios();
    // Reported from the options, not counted.
    r.pacientes = o.pacientes;
    // What they attended: one service for most, a diagnosis for the sales.
    db.Ejecutar(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) "
                               "SELECT SalId, SalId % ?1 + 1, SalId % 2, 1 - SalId % 2, SalId % 3 + 1, '0' "
                               "FROM TblSalidas WHERE FinId <> 3 AND SalId > 0"),
                {o.prestaciones});
    // Outflows of other sources got one service line above: service SalId % prestaciones + 1, odd
    // ids new and even ids repeat, with RelNro 1…3. SalId 7, for example, gives service 8, new,
    // number 2. Sales get one diagnosis, SalId % diagnosticos + 1.
    db.Ejecutar(QStringLiteral("INSERT INTO TblRelSalDia (SalId, DiaId, RelNue, RelRep, RelNro, RelCos) "
                               "SELECT SalId, SalId % ?1 + 1, 1, 0, 1, '0' FROM TblSalidas WHERE FinId = 3 AND SalId > 0"),
                {o.diagnosticos});
    t.Confirmar();
    return r;
}

int GenerarEstablecimientoReportes(Conexion& db, int suministros, int movimientos, int pacientes) {
    OpcionesGenerador o;
    o.suministros = suministros;
    o.lotesPorSuministro = 2;
    o.movimientos = movimientos;
    o.programas = 2;
    o.botiquines = 1;
    o.movimientosBotiquin = 20;
    // Must run first: every header insert above selects from the TblMovimiento rows it writes.
    GenerarEstablecimiento(db, o);
    OpcionesDocumentos d;
    d.pacientes = pacientes;
    // All other document options keep their defaults.
    GenerarDocumentos(db, d);
    // The last year of the generated span: with anioInicial A and anios 3, this is A + 2.
    return o.anioInicial + o.anios - 1;
}

} // namespace pluva::prueba
