/*
 * Gathers the catalogue lookups and writes for the selection (TblSeleccion), the selected services
 * (TblPrestacion) and the programmes. The existence tests return the lowest matching id through an
 * optional out-pointer, while the inserts take their ids from the caller. Adding a service's
 * related supplies reads the relation in row order and inserts only codes not yet selected, with
 * consecutive SelIds after the caller's last one; the Mensaje functions then word the two counts.
 */
#include "domain/catalogo_dominio.h"

#include "core/basedatos.h"
#include "domain/ids.h"

namespace pluva {

namespace {

// The four state setters differ only in table, key column and flag column; this passes them to
// ActualizarCampo with the row's id and the new flag.
void GuardarEstado(Conexion& db, const QString& tabla, const QString& campoId, int id, const QString& campo, int activo) {
    ActualizarCampo(db, tabla, campoId, id, campo, activo);
}

// rel is the relation table from service code to supply code, lista the supply table and p the
// column prefix both share, so p "Med" yields MedCod, MedNom, MedFof and MedCon; tipo becomes the
// SelTip of each added row.
RelacionadosAgregados AgregarRelacionados(Conexion& db, int ultimoSelId, const QString& preCod, const QString& rel,
                                          const QString& lista, const QString& p, int tipo) {
    // ORDER BY a.rowid keeps the relation's insertion order, which fixes which code gets which
    // SelId.
    Consulta q = db.Consultar(QStringLiteral("SELECT b.%3Cod AS Cod, b.%3Nom AS Nom, b.%3Fof AS Fof, b.%3Con AS Con "
                                             "FROM %1 AS a JOIN %2 AS b ON b.%3Cod = a.%3Cod WHERE a.PreCod = ? "
                                             "ORDER BY a.rowid")
                                  .arg(rel, lista, p),
                              {preCod});
    struct Fila { QString cod, nom, fof, con; };
    // Every related row is read into memory before the first insert, so the inserts run with the
    // query already exhausted.
    std::vector<Fila> filas;
    while (q.Siguiente()) filas.push_back({q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3)});
    RelacionadosAgregados r;
    // relacionados counts every related entry, selected or not (repeats in the relation included),
    // so a message is produced even when nothing was added.
    r.relacionados = static_cast<int>(filas.size());
    for (const Fila& f : filas) {
        // A code already in TblSeleccion, of any type or state, is skipped and takes no SelId; a
        // code repeated in the relation is added once, since its first insert makes the second
        // check find it.
        if (db.Escalar(QStringLiteral("SELECT 1 FROM TblSeleccion WHERE SelCod = ? LIMIT 1"), {f.cod}).isValid()) continue;
        ++r.agregados;
        // agregados is incremented first, so with ultimoSelId 120 and three new codes the SelIds
        // are 121, 122 and 123, with no gaps for the skipped codes.
        RegistrarSuministro(db, ultimoSelId + r.agregados, tipo, f.cod, f.nom, f.fof, f.con);
    }
    return r;
}

QString MensajeAgregados(const RelacionadosAgregados& r, const QString& que) {
    // No related entries give an empty message; related entries that were all selected already
    // give "Se agregaron (0) medicamentos a la lista de selección."
    if (r.relacionados == 0) return QString();
    return QStringLiteral("Se agregaron (%1) %2 a la lista de selección.").arg(r.agregados).arg(que);
}

void EliminarDe(Conexion& db, const QString& sql, int prgId) { db.Ejecutar(sql, {prgId}); }

} // namespace

bool ExisteSuministro(Conexion& db, const QString& selCod, int* selId) {
    // Only the code is matched, so when a code appears more than once its lowest SelId is
    // returned.
    const QVariant id = db.Escalar(
        QStringLiteral("SELECT a.SelId FROM TblSeleccion AS a WHERE a.SelCod = ? ORDER BY a.SelId LIMIT 1"), {selCod});
    if (!id.isValid()) return false;
    if (selId) *selId = static_cast<int>(id.toLongLong());
    return true;
}

bool ExistePrestacion(Conexion& db, const QString& preCod, int finId, int prgId, int* preId) {
    // The EXISTS clause also requires the code in TblPrestaciones, so a TblPrestacion row whose
    // code has no row there counts as absent.
    const QVariant id = db.Escalar(QStringLiteral("SELECT a.PreId FROM TblPrestacion AS a "
                                                  "WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ? "
                                                  "AND EXISTS (SELECT 1 FROM TblPrestaciones AS b WHERE b.PreCod = a.PreCod) "
                                                  "ORDER BY a.PreId LIMIT 1"),
                                   {preCod, finId, prgId});
    if (!id.isValid()) return false;
    if (preId) *preId = static_cast<int>(id.toLongLong());
    return true;
}

bool ExistenPrestacionesPrograma(Conexion& db, int prgId) {
    return db.Escalar(QStringLiteral("SELECT 1 FROM TblPrestacion AS a WHERE a.PreAct = 1 AND a.PrgId = ? LIMIT 1"), {prgId})
        .isValid();
}

bool ExistenPrestacionesCatalogoPrograma(Conexion& db, int prgId) {
    // Unlike ExistenPrestacionesPrograma, the programme is taken from the catalogue row (b.PrgId),
    // so an active selected service whose own PrgId differs still counts when its catalogue row
    // names the programme.
    return db.Escalar(QStringLiteral("SELECT a.PreId AS Id FROM TblPrestacion AS a, TblPrestaciones AS b "
                                     "WHERE a.PreCod = b.PreCod AND a.PreAct = 1 AND b.PrgId = ? LIMIT 1"),
                      {prgId})
        .isValid();
}

void RegistrarSuministro(Conexion& db, int selId, int tipo, const QString& cod, const QString& nom, const QString& fof,
                         const QString& con) {
    // A new supply starts with cost "0", SelPor 10, SelSal, SelDis and SelCla 0, and active.
    db.Insertar(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelId"), selId},
                                                 {QStringLiteral("SelTip"), tipo},
                                                 {QStringLiteral("SelCod"), cod},
                                                 {QStringLiteral("SelNom"), nom},
                                                 {QStringLiteral("SelFof"), fof},
                                                 {QStringLiteral("SelCon"), con},
                                                 {QStringLiteral("SelCos"), QStringLiteral("0")},
                                                 {QStringLiteral("SelPor"), 10},
                                                 {QStringLiteral("SelSal"), 0},
                                                 {QStringLiteral("SelDis"), 0},
                                                 {QStringLiteral("SelCla"), 0},
                                                 {QStringLiteral("SelAct"), 1}});
}

void RegistrarSuministroNoEsencial(Conexion& db, int tipo, const QString& cod, const QString& nom, const QString& fof,
                                   const QString& con) {
    QString tabla, p;
    // Only types 4, 5 and 6 have a non-essential table; any other type writes nothing.
    switch (tipo) {
    case 4: tabla = QStringLiteral("TblMedicamentosNoe"); p = QStringLiteral("Med"); break;
    case 5: tabla = QStringLiteral("TblInsumosNoe"); p = QStringLiteral("Ins"); break;
    case 6: tabla = QStringLiteral("TblReactivosNoe"); p = QStringLiteral("Rea"); break;
    default: return;
    }
    db.Insertar(tabla, {{p + QStringLiteral("Cod"), cod}, {p + QStringLiteral("Nom"), nom},
                        {p + QStringLiteral("Fof"), fof}, {p + QStringLiteral("Con"), con}});
}

void RegistrarPrestacion(Conexion& db, int preId, const QString& cod, const QString& nom, int finId, int prgId) {
    db.Insertar(QStringLiteral("TblPrestacion"), {{QStringLiteral("PreId"), preId},
                                                  {QStringLiteral("PreCod"), cod},
                                                  {QStringLiteral("PreNom"), nom},
                                                  {QStringLiteral("FinId"), finId},
                                                  {QStringLiteral("PrgId"), prgId},
                                                  {QStringLiteral("PreCla"), 0},
                                                  {QStringLiteral("PreAct"), 1}});
}

// Related medicines come from TblRelPreMed and TblMedicamentos and are added with SelTip 1.
RelacionadosAgregados AgregarMedicamentosRelacionados(Conexion& db, int ultimoSelId, const QString& preCod) {
    return AgregarRelacionados(db, ultimoSelId, preCod, QStringLiteral("TblRelPreMed"), QStringLiteral("TblMedicamentos"),
                               QStringLiteral("Med"), 1);
}

// Related insumos come from TblRelPreIns and TblInsumos and are added with SelTip 2.
RelacionadosAgregados AgregarInsumosRelacionados(Conexion& db, int ultimoSelId, const QString& preCod) {
    return AgregarRelacionados(db, ultimoSelId, preCod, QStringLiteral("TblRelPreIns"), QStringLiteral("TblInsumos"),
                               QStringLiteral("Ins"), 2);
}

QString MensajeMedicamentosAgregados(const RelacionadosAgregados& r) {
    return MensajeAgregados(r, QStringLiteral("medicamentos"));
}

QString MensajeInsumosAgregados(const RelacionadosAgregados& r) { return MensajeAgregados(r, QStringLiteral("insumos")); }

QString MensajeLimiteProgramas() {
    return QStringLiteral("El Sistema PLUVA no permitirá registrar o seleccionar más de %1 programas de Salud.")
        .arg(MaximoProgramas);
}

void GuardarEstadoSuministro(Conexion& db, int selId, int activo) {
    GuardarEstado(db, QStringLiteral("TblSeleccion"), QStringLiteral("SelId"), selId, QStringLiteral("SelAct"), activo);
}
void GuardarEstadoPrestacion(Conexion& db, int preId, int activo) {
    GuardarEstado(db, QStringLiteral("TblPrestacion"), QStringLiteral("PreId"), preId, QStringLiteral("PreAct"), activo);
}
void GuardarEstadoPrograma(Conexion& db, int prgId, int activo) {
    GuardarEstado(db, QStringLiteral("TblProgramas"), QStringLiteral("PrgId"), prgId, QStringLiteral("PrgAct"), activo);
}
void GuardarEstadoBotiquin(Conexion& db, int bqsId, int activo) {
    GuardarEstado(db, QStringLiteral("TblBotiquines"), QStringLiteral("BqsId"), bqsId, QStringLiteral("BqsAct"), activo);
}

// Each line delete finds its rows through the headers table, so EliminarImpPrograma must run
// before EliminarImpsPrograma (and Cpp before Cpps); in the other order the lines would no longer
// be found and would stay behind.
void EliminarImpPrograma(Conexion& db, int prgId) {
    EliminarDe(db, QStringLiteral("DELETE FROM TblIMP WHERE IMPId IN (SELECT b.IMPId FROM TblIMPs AS b WHERE b.PrgId = ?)"), prgId);
}
void EliminarImpsPrograma(Conexion& db, int prgId) {
    EliminarDe(db, QStringLiteral("DELETE FROM TblIMPs WHERE PrgId = ?"), prgId);
}
void EliminarCppPrograma(Conexion& db, int prgId) {
    EliminarDe(db, QStringLiteral("DELETE FROM TblCPP WHERE CPPId IN (SELECT b.CPPId FROM TblCPPs AS b WHERE b.PrgId = ?)"), prgId);
}
void EliminarCppsPrograma(Conexion& db, int prgId) {
    EliminarDe(db, QStringLiteral("DELETE FROM TblCPPs WHERE PrgId = ?"), prgId);
}

CostoPrestacion CargarCostoPrestacion(Conexion& db, const QString& codigo) {
    // Only the first matching row by rowid is read; its cost stays text, while PreSts and PreSbs
    // are read as integers.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.PreCod AS Cod, a.PreCos AS Cos, a.PreSts AS Sts, a.PreSbs AS Sbs "
                                             "FROM TblPrestaciones AS a WHERE a.PreCod = ? ORDER BY a.rowid LIMIT 1"),
                              {codigo});
    CostoPrestacion c;
    if (q.Siguiente()) {
        c.costo = q.Texto(1);
        c.sts = static_cast<int>(q.Entero(2));
        c.sbs = static_cast<int>(q.Entero(3));
    }
    return c;
}

bool VerificarCobertura(Conexion& db, int finId, int prgId, int edad) {
    // A coverage row holds up to three age ranges as Cobd/Coba pairs, and CobNro tells how many of
    // them apply.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.CobNro AS Nro, a.Cobd1 AS Rd1, a.Coba1 AS Ra1, a.Cobd2 AS Rd2, "
                                             "a.Coba2 AS Ra2, a.Cobd3 AS Rd3, a.Coba3 AS Ra3 "
                                             "FROM TblCobertura AS a WHERE a.FinId = ? AND a.PrgId = ? "
                                             "ORDER BY a.rowid LIMIT 1"),
                              {finId, prgId});
    // No coverage row, or a CobNro outside 1 to 3, means no restriction, and any age passes.
    if (!q.Siguiente()) return true;
    const qint64 n = q.Entero(0);
    if (n < 1 || n > 3) return true;
    // Range i sits at columns 1 + 2i and 2 + 2i with inclusive bounds: with CobNro 2 and ranges
    // 0–5 and 60–120, ages 5 and 60 pass and age 30 fails.
    for (int i = 0; i < n; ++i) {
        const qint64 desde = q.Entero(1 + 2 * i);
        const qint64 hasta = q.Entero(2 + 2 * i);
        if (desde <= edad && edad <= hasta) return true;
    }
    return false;
}

} // namespace pluva
