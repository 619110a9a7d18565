/*
 * Reads a pending prescription from the separate prescriptions file, matches it against the
 * facility's database and applies it within the save. LeerPrescripcion reads the prescription, its
 * services, supplies and patient, refuses the first check that fails and converts the text values.
 * ResolverPrescripcion turns codes into facility ids and decides whether the stored patient is
 * updated, producing an EscrituraPrescripcion. Inside the save, AdjuntoPrescripcion attaches the
 * file as "pre" for its lifetime, AplicarPrescripcion writes the patient and services, and
 * ConsumirPrescripcion deletes the prescription's rows from the attached file.
 */
#include "dispensing/prescripcion.h"

#include <climits>
#include <memory>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/rutas.h"
#include "domain/catalogo_dominio.h"
#include "domain/ids.h"
#include "domain/paciente_leido.h"
#include "domain/prescripcion_leida.h"
#include "platform/reloj.h"
#include "schema/archivos_intercambio.h"
#include "schema/prescripciones.h"

namespace pluva {

namespace {

const QString kDanada = QStringLiteral("La prescripción seleccionada esta dañada o incompleta, no se puede registrar.");

// The text is trimmed, then parsed as a 64-bit integer: " 12 " passes, "1.5" and an empty text do
// not.
bool EsEntero(const QString& texto) {
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

// A whole number of the file within [minimo, maximo], checked on the full value before it
// is narrowed to int; false leaves `destino` as it was.
bool LeerEntero(const Consulta& q, int i, qint64 minimo, qint64 maximo, int& destino) {
    qint64 v = 0;
    if (!EnteroEnRango(q.Texto(i), minimo, maximo, &v)) return false;
    destino = static_cast<int>(v);
    return true;
}

// Equals INT_MAX. Together with INT_MIN it bounds the patient's whole-number fields below, so
// narrowing them to int cannot overflow.
constexpr qint64 kMaximoEntero = 2147483647;

} // namespace

// The fixed lead sentence, a line break, then the particular reason.
QString MensajePrescripcionDanada(const QString& razon) { return kDanada + QStringLiteral("\n") + razon; }

// True when at least one prescription exists for the source and programme acronym. A file that
// cannot be opened or read also gives false, so a failure reads the same as none.
bool BuscarPrescripcionVotra(int finId, const QString& siglaPrograma) {
    auto archivo = AbrirArchivoPrescripciones();
    if (!archivo) return false;
    bool hay = false;
    try {
        archivo->Leer(QStringLiteral("SELECT 1 FROM TblReceta AS a WHERE a.FinId = ? AND a.PrgSgs = ? LIMIT 1"),
                      {finId, siglaPrograma}, [&hay](const Consulta&) {
                          hay = true;
                          return false;
                      });
    } catch (const std::exception&) {
        return false;
    }
    return hay;
}

// `error` is optional: rechazar fills it only when given and returns an empty result. Four reads
// follow: the prescription row, its services, its supplies and its patient. The callbacks return
// false where one row is wanted and true where every row is.
std::optional<Prescripcion> LeerPrescripcion(int recId, QString* error) {
    QString porque;
    auto archivo = AbrirArchivoPrescripciones(&porque);
    auto rechazar = [error](const QString& razon) {
        if (error) *error = MensajePrescripcionDanada(razon);
        return std::nullopt;
    };
    if (!archivo) return rechazar(porque);
    Prescripcion p;
    p.recId = recId;
    bool hayReceta = false, hayPaciente = false;
    // The values as the file gives them, for the checks a prescription passes (the same the
    // import of prescription files makes): the first that fails refuses it.
    RecetaLeida receta;
    std::optional<FallaPrescripcion> falla;
    PacienteLeido leido;
    try {
        archivo->Leer(QStringLiteral("SELECT a.RecTip, a.FinId, a.PrgSgs, a.RecNro, a.RecAte, a.RecAlt, a.PsrIde "
                                     "FROM TblReceta AS a WHERE a.RecId = ? LIMIT 1"),
                      {recId}, [&](const Consulta& q) {
                          hayReceta = true;
                          // Fields in the order RecetaLeida takes them (type, source, programme,
                          // number, attention, discharge), each trimmed. The prescriber's identity
                          // is kept apart for ResolverPrescripcion.
                          receta = {q.Texto(0).trimmed(), q.Texto(1).trimmed(), q.Texto(2).trimmed(),
                                    q.Texto(3).trimmed(), q.Texto(4).trimmed(), q.Texto(5).trimmed()};
                          p.psrIde = q.Texto(6).trimmed();
                          return false;
                      });
        archivo->Leer(QStringLiteral("SELECT a.PreCod, a.PreNue, a.PreRep, a.PreNro FROM TblPrestaciones AS a "
                                     "WHERE a.RecId = ? ORDER BY a.rowid"),
                      {recId}, [&](const Consulta& q) {
                          PrestacionPrescrita s;
                          s.codigo = q.Texto(0).trimmed();
                          // Only an exact 1 sets the new or repeated flag; any other value leaves
                          // it false.
                          s.nuevo = q.Entero(1) == 1;
                          s.repetido = q.Entero(2) == 1;
                          // Only the first failing service line's fault is kept, and later lines
                          // are still read. LeerEntero leaves s.numero at its default when the
                          // text is not within 1..999.
                          if (!falla) falla = RevisarPrestacionLeida(q.Texto(3));
                          LeerEntero(q, 3, 1, 999, s.numero);
                          p.prestaciones.push_back(s);
                          return true;
                      });
        archivo->Leer(QStringLiteral("SELECT a.SumCod, a.SumRec FROM TblSuministros AS a WHERE a.RecId = ? ORDER BY a.rowid"),
                      {recId}, [&](const Consulta& q) {
                          // recetado starts at 0 and stays 0 when the text is not within
                          // 0..999999.
                          SuministroPrescrito s{q.Texto(0).trimmed(), 0};
                          if (!falla) falla = RevisarSuministroLeido(q.Texto(1));
                          LeerEntero(q, 1, 0, 999999, s.recetado);
                          p.suministros.push_back(s);
                          return true;
                      });
        archivo->Leer(QStringLiteral("SELECT a.PacOtr, a.PacNom, a.PacApe, a.PacApm, a.PacSex, a.PacIde, a.PacExp, a.PacDom, "
                                     "a.PacFch, a.PacCom, a.Nidex, a.CodMuOr, a.CodEsOr, a.CodEnt, a.PacNac "
                                     "FROM TblPacientes AS a WHERE a.RecId = ? LIMIT 1"),
                      {recId}, [&](const Consulta& q) {
                          hayPaciente = true;
                          // The names go to PacienteDeFila with the values and must stay in the
                          // SELECT's column order.
                          static const QStringList columnas{
                              QStringLiteral("PacOtr"), QStringLiteral("PacNom"), QStringLiteral("PacApe"),
                              QStringLiteral("PacApm"), QStringLiteral("PacSex"), QStringLiteral("PacIde"),
                              QStringLiteral("PacExp"), QStringLiteral("PacDom"), QStringLiteral("PacFch"),
                              QStringLiteral("PacCom"), QStringLiteral("Nidex"), QStringLiteral("CodMuOr"),
                              QStringLiteral("CodEsOr"), QStringLiteral("CodEnt"), QStringLiteral("PacNac")};
                          QStringList valores;
                          for (int i = 0; i < columnas.size(); ++i) valores << q.Texto(i);
                          leido = PacienteDeFila(columnas, valores);
                          return false;
                      });
    } catch (const std::exception&) {
        return rechazar(QStringLiteral("No se pudo leer el archivo de prescripciones."));
    }
    // Refusals in order: prescription gone, patient missing, header fault, first line fault, then
    // the patient checked against today's date.
    if (!hayReceta) return rechazar(QStringLiteral("La prescripción ya no esta pendiente."));
    if (!hayPaciente) return rechazar(PrescripcionSinPaciente().razon);
    if (auto f = RevisarRecetaLeida(receta)) return rechazar(f->razon);
    if (falla) return rechazar(falla->razon);
    if (auto f = RevisarPacientePrescrito(leido, Hoy())) return rechazar(f->razon);

    // Checked: the values as the prescription/receipt takes them.
    qint64 v = 0;
    // The same variable v carries each converted value: type within 1..4, source within 1..3.
    EnteroEnRango(receta.tip, 1, 4, &v);
    p.tipo = int(v);
    EnteroEnRango(receta.fin, 1, 3, &v);
    p.finId = int(v);
    p.prgSgs = receta.prgSgs;
    p.numero = receta.nro;
    p.atencion = FechaLeidaArchivo(receta.ate);
    p.alta = FechaLeidaArchivo(receta.alt);
    PacientePrescrito& c = p.paciente;
    c.otr = leido.otr;
    c.nom = leido.nom;
    c.ape = leido.ape;
    c.apm = leido.apm;
    c.sex = leido.sex;
    c.ide = leido.ide;
    c.exp = leido.exp;
    c.dom = leido.dom;
    c.nacimiento = FechaLeidaArchivo(leido.fch);
    c.com = leido.com;
    c.codMuOr = leido.codMuOr;
    c.codEsOr = leido.codEsOr;
    // Each of these three texts is converted only when it is an integer within int's range.
    // Otherwise the field keeps its default, so a nidex of "abc" leaves c.nidex as it was.
    const std::pair<const QString*, int*> enteros[] = {{&leido.nidex, &c.nidex}, {&leido.codEnt, &c.codEnt}, {&leido.nac, &c.nac}};
    for (const auto& [texto, destino] : enteros)
        if (EnteroEnRango(*texto, INT_MIN, kMaximoEntero, &v)) *destino = int(v);
    return p;
}

// Birth date as ddMMyy followed by the first letter of each name. Born 5 March 1990 with names
// starting A, B and C gives "050390ABC". An empty name adds no letter.
QString CodigoAfiliacion(const QDate& nacimiento, const QString& nom, const QString& ape, const QString& apm) {
    return nacimiento.toString(QStringLiteral("ddMMyy")) + nom.left(1) + ape.left(1) + apm.left(1);
}

// ---- matching against the facility

namespace {

// The stored patient's values that DebeActualizarse compares against, plus its status and active
// flag.
struct PacienteGuardado {
    int id = 0;
    int sts = 0;
    int act = 0;
    QString otr, nom, ape, apm, sex, ide, dom, dep;
    QDate fch;
};

// When the prescription carries an identity document other than "0", that is looked up first
// (lowest PacId). Otherwise, or with no match, an exact match on names, sex and birth date is
// tried. Empty when neither finds a row.
std::optional<PacienteGuardado> BuscarPaciente(Conexion& db, const PacientePrescrito& p) {
    const QString columnas = QStringLiteral("SELECT a.PacId, a.PacSts, a.PacAct, a.PacOtr, a.PacNom, a.PacApe, a.PacApm, "
                                            "a.PacSex, a.PacIde, a.PacDom, a.DepCod, a.PacFch FROM TblPacientes AS a ");
    auto leer = [](Consulta& q) -> std::optional<PacienteGuardado> {
        if (!q.Siguiente()) return std::nullopt;
        PacienteGuardado g;
        g.id = static_cast<int>(q.Entero(0));
        g.sts = static_cast<int>(q.Entero(1));
        g.act = static_cast<int>(q.Entero(2));
        g.otr = q.Texto(3);
        g.nom = q.Texto(4);
        g.ape = q.Texto(5);
        g.apm = q.Texto(6);
        g.sex = q.Texto(7);
        g.ide = q.Texto(8);
        g.dom = q.Texto(9);
        g.dep = q.Texto(10);
        g.fch = IsoAFecha(q.Texto(11));
        return g;
    };
    if (p.ide != QStringLiteral("0") && !p.ide.isEmpty()) {
        Consulta q = db.Consultar(columnas + QStringLiteral("WHERE a.PacIde = ? ORDER BY a.PacId LIMIT 1"), {p.ide});
        if (auto g = leer(q)) return g;
    }
    Consulta q = db.Consultar(columnas + QStringLiteral("WHERE a.PacNom = ? AND a.PacApe = ? AND a.PacApm = ? AND a.PacSex = ? "
                                                        "AND a.PacFch = ? ORDER BY a.PacId LIMIT 1"),
                              {p.nom, p.ape, p.apm, p.sex, FechaAIso(p.nacimiento)});
    return leer(q);
}

bool DebeActualizarse(const PacientePrescrito& p, const PacienteGuardado& g) {
    // A prescribed text of 0 or 1 characters never counts as a change: "J" against "Juan" does
    // not, "Juana" against "Juan" does.
    auto distinto = [](const QString& nuevo, const QString& guardado) { return nuevo.size() > 1 && nuevo != guardado; };
    if (distinto(p.otr, g.otr) || distinto(p.nom, g.nom) || distinto(p.ape, g.ape) || distinto(p.apm, g.apm) ||
        distinto(p.ide, g.ide) || distinto(p.dom, g.dom))
        return true;
    // Sex counts only as F or M. The expedition text counts only as a nonzero integer differing
    // from the stored department code, and the birth date only when it is before today.
    if ((p.sex == QStringLiteral("F") || p.sex == QStringLiteral("M")) && p.sex != g.sex) return true;
    if (EsEntero(p.exp) && p.exp.toInt() != 0 && p.exp.toInt() != g.dep.toInt()) return true;
    if (p.nacimiento < Hoy() && p.nacimiento != g.fch) return true;
    // With no differences, the patient is still updated when its stored record is inactive.
    return g.act == 0;
}

} // namespace

// A patient not found keeps pacId 0 and status 1. A found one takes its stored status, reset to 1
// when it is to be updated. When the facility setting at index 3 is not 1, the update keeps the
// stored names, sex and birth date.
Prefill ResolverPrescripcion(Conexion& db, const Prescripcion& p, int finId, int prgId, bool servicios) {
    Prefill r;
    EscrituraPrescripcion& e = r.escritura;
    e.recId = p.recId;
    e.paciente = p.paciente;
    int estado = 1;
    if (const auto g = BuscarPaciente(db, p.paciente)) {
        e.pacId = g->id;
        estado = g->sts;
        if (DebeActualizarse(p.paciente, *g)) {
            e.actualizar = true;
            estado = 1;
            if (ConfiguracionEstablecimiento[3] != 1) {
                // The stored names, sex and birth date stay, and the R/R shows them.
                e.conservarNombres = true;
                e.paciente.nom = g->nom;
                e.paciente.ape = g->ape;
                e.paciente.apm = g->apm;
                e.paciente.sex = g->sex;
                e.paciente.nacimiento = g->fch;
            }
        }
    }
    r.estadoPaciente = estado;
    // Built after any replacement above, so with conservarNombres the stored names are the ones
    // shown.
    r.nombrePaciente = e.paciente.nom + QStringLiteral(" ") + e.paciente.ape + QStringLiteral(" ") + e.paciente.apm;
    r.sexo = e.paciente.sex;
    r.nacimiento = e.paciente.nacimiento;

    // Services (the facility's list, then the catalogue) or diagnoses of the source and programme.
    int provisional = 0;
    for (const PrestacionPrescrita& s : p.prestaciones) {
        FilaPrestacionPrescrita f;
        f.codigo = s.codigo;
        // A service counts as new unless it is marked repeated and not new. Both flags at 0 gives
        // new; repeated alone gives not new.
        f.nuevo = s.nuevo || !s.repetido;
        f.numero = s.numero;
        // Services are looked up first as an active facility service for the source and programme.
        // Failing that, they are looked up in the catalogue entry, and a code found in neither
        // goes to sinResolver and gets no row.
        if (servicios) {
            Consulta q = db.Consultar(QStringLiteral("SELECT a.PreId, a.PreNom, b.PreSbs FROM TblPrestacion AS a, TblPrestaciones AS b "
                                                     "WHERE a.PreCod = b.PreCod AND a.FinId = ? AND a.PrgId = ? AND a.PreAct = 1 "
                                                     "AND a.PreCod = ? ORDER BY a.PreId LIMIT 1"),
                                      {finId, prgId, s.codigo});
            if (q.Siguiente()) {
                f.id = static_cast<int>(q.Entero(0));
                f.nombre = q.Texto(1);
                f.tarifa = static_cast<int>(q.Entero(2));
            } else {
                Consulta c = db.Consultar(QStringLiteral("SELECT b.PreNom, b.PreSbs FROM TblPrestaciones AS b "
                                                         "WHERE b.PreCod = ? AND b.FinId = ? AND b.PrgId = ? ORDER BY b.rowid LIMIT 1"),
                                          {s.codigo, finId, prgId});
                if (!c.Siguiente()) {
                    r.sinResolver.push_back(s.codigo);
                    continue;
                }
                f.nombre = c.Texto(0);
                f.tarifa = static_cast<int>(c.Entero(1));
                // A catalogue code for which ExistePrestacion finds a facility id is queued for
                // activation. Otherwise it gets a provisional id counting down from -1 (-1, -2,
                // ...) that AplicarPrescripcion pairs with its real PreId.
                if (ExistePrestacion(db, s.codigo, finId, prgId, &f.id)) {
                    e.activar.push_back(f.id);
                } else {
                    f.id = --provisional;
                    e.nuevas.push_back({f.id, s.codigo, f.nombre, finId, prgId});
                }
            }
        } else {
            // Diagnoses match only active ones of the same source and programme.
            Consulta q = db.Consultar(QStringLiteral("SELECT a.DiaId, a.DiaNom FROM TblDiagnosticos AS a WHERE a.DiaAct = 1 "
                                                     "AND a.FinId = ? AND a.PrgId = ? AND a.DiaCod = ? ORDER BY a.DiaId LIMIT 1"),
                                      {finId, prgId, s.codigo});
            if (!q.Siguiente()) {
                r.sinResolver.push_back(s.codigo);
                continue;
            }
            f.id = static_cast<int>(q.Entero(0));
            f.nombre = q.Texto(1);
        }
        r.prestaciones.push_back(f);
    }

    // Supplies are matched by code alone, and the description joins three columns with commas.
    // Unmatched supply codes share sinResolver with unmatched services.
    for (const SuministroPrescrito& s : p.suministros) {
        Consulta q = db.Consultar(QStringLiteral("SELECT a.SelId, a.SelNom || ', ' || a.SelFof || ', ' || a.SelCon "
                                                 "FROM TblSeleccion AS a WHERE a.SelCod = ? ORDER BY a.SelId LIMIT 1"),
                                  {s.codigo});
        if (!q.Siguiente()) {
            r.sinResolver.push_back(s.codigo);
            continue;
        }
        r.suministros.push_back({static_cast<int>(q.Entero(0)), s.codigo, q.Texto(1), s.recetado});
    }

    // The prescriber is looked up only when an identity was read. No match leaves r.prescriptor as
    // it was.
    if (!p.psrIde.isEmpty()) {
        Consulta q = db.Consultar(QStringLiteral("SELECT a.PsrId, a.PsrNom || ' ' || a.PsrApe || ' ' || a.PsrApm, a.PsrSts "
                                                 "FROM TblPrescriptores AS a WHERE a.PsrIde = ? ORDER BY a.PsrId LIMIT 1"),
                                  {p.psrIde});
        if (q.Siguiente())
            r.prescriptor = PrescriptorPrescrito{static_cast<int>(q.Entero(0)), q.Texto(1), static_cast<int>(q.Entero(2))};
    }
    return r;
}

// ---- inside the save

int AplicarPrescripcion(Conexion& db, const EscrituraPrescripcion& e, std::vector<std::pair<int, int>>* ids) {
    // Three cases: with conPaciente false the patient is not written and e.pacId is returned; with
    // pacId 0 a new patient is inserted; with actualizar the stored one is updated. The
    // affiliation code is built from e.paciente, which already holds the stored names and birth
    // date when they are kept.
    const PacientePrescrito& p = e.paciente;
    const QString afiliacion = CodigoAfiliacion(p.nacimiento, p.nom, p.ape, p.apm);
    int pacId = e.pacId;
    if (!e.conPaciente) {
        // Another patient was chosen for the document: this one is left as it is.
    } else if (pacId == 0) {
        // The new id is the highest stored PacId plus 1: after 41 comes 42.
        pacId = CargarUltimoId(db, QStringLiteral("SELECT a.PacId AS Id FROM TblPacientes AS a ORDER BY 1 DESC LIMIT 1")) + 1;
        db.Insertar(QStringLiteral("TblPacientes"),
                    {{QStringLiteral("PacId"), pacId},        {QStringLiteral("PacAfi"), afiliacion},
                     {QStringLiteral("PacOtr"), p.otr},       {QStringLiteral("PacNom"), p.nom},
                     {QStringLiteral("PacApe"), p.ape},       {QStringLiteral("PacApm"), p.apm},
                     {QStringLiteral("PacSex"), p.sex},       {QStringLiteral("PacIde"), p.ide},
                     {QStringLiteral("DepCod"), p.exp},       {QStringLiteral("PacDom"), p.dom},
                     {QStringLiteral("PacFch"), p.nacimiento}, {QStringLiteral("PacReg"), Hoy()},
                     {QStringLiteral("PacCom"), p.com},       {QStringLiteral("Nidex"), p.nidex},
                     {QStringLiteral("CodMuOr"), p.codMuOr},  {QStringLiteral("CodEsOr"), p.codEsOr},
                     {QStringLiteral("CodEnt"), p.codEnt},    {QStringLiteral("PacNac"), p.nac},
                     {QStringLiteral("PacSts"), 1},           {QStringLiteral("PacAct"), 1},
                     {QStringLiteral("PacCla"), 0}});
    } else if (e.actualizar) {
        if (e.conservarNombres) {
            // Only the affiliation and the status flags change here. Names, sex and birth date
            // stay as stored.
            db.Ejecutar(QStringLiteral("UPDATE TblPacientes SET PacAfi = ?, PacSts = 1, PacAct = 1, PacCla = 0 WHERE PacId = ?"),
                        {afiliacion, pacId});
        } else {
            db.Ejecutar(QStringLiteral("UPDATE TblPacientes SET PacAfi = ?, PacOtr = ?, PacNom = ?, PacApe = ?, PacApm = ?, "
                                       "PacSex = ?, PacIde = ?, DepCod = ?, PacDom = ?, PacCom = ?, Nidex = ?, CodMuOr = ?, "
                                       "CodEsOr = ?, CodEnt = ?, PacNac = ?, PacFch = ?, PacSts = 1, PacAct = 1, PacCla = 0 "
                                       "WHERE PacId = ?"),
                        {afiliacion, p.otr, p.nom, p.ape, p.apm, p.sex, p.ide, p.exp, p.dom, p.com, p.nidex, p.codMuOr,
                         p.codEsOr, p.codEnt, p.nac, FechaAIso(p.nacimiento), pacId});
        }
        // No changed row means no patient has this PacId any more. The throw aborts the save.
        if (db.Cambios() == 0) throw ErrorBaseDatos(QStringLiteral("El paciente de la prescripción ya no existe."));
    }
    for (int preId : e.activar) GuardarEstadoPrestacion(db, preId, 1);
    for (const PrestacionNueva& n : e.nuevas) {
        int preId = 0;
        // Existence is checked again at write time: a code found now is activated instead of
        // inserted. When `ids` is given, each provisional id is paired with the PreId it became.
        if (ExistePrestacion(db, n.codigo, n.finId, n.prgId, &preId)) {
            GuardarEstadoPrestacion(db, preId, 1);
        } else {
            preId = CargarUltimoId(db, QStringLiteral("SELECT a.PreId AS Id FROM TblPrestacion AS a ORDER BY 1 DESC LIMIT 1")) + 1;
            RegistrarPrestacion(db, preId, n.codigo, n.nombre, n.finId, n.prgId);
        }
        if (ids) ids->emplace_back(n.idProvisional, preId);
    }
    return pacId;
}

Veredicto ConsumirPrescripcion(Conexion& db, int recId) {
    // The attached file holds tables and their indexes only, checked inside the save's
    // transaction (the file read when it was attached may have been replaced since): none of
    // its triggers or views runs within the facility's save.
    if (db.Escalar(QStringLiteral("SELECT 1 FROM pre.sqlite_master WHERE type NOT IN ('table', 'index') LIMIT 1")).isValid())
        return Rechazo(MensajePrescripcionDanada(QStringLiteral("El archivo de prescripciones contiene más que tablas.")));
    // The prescription must still be in the attached file; otherwise the save is refused as no
    // longer pending.
    if (!db.Escalar(QStringLiteral("SELECT 1 FROM pre.TblReceta WHERE RecId = ? LIMIT 1"), {recId}).isValid())
        return Rechazo(QStringLiteral("La prescripción de este recetario/recibo ya no esta pendiente, "
                                      "posiblemente ya fue dispensada en otro sistema abierto."));
    // Deleting the rows from the attached copy marks the prescription as used. The empty result
    // means no refusal.
    BorrarFilasPrescripcion(db, recId, EsquemaPrescripciones::Adjunto);
    return std::nullopt;
}

// The file must open first; otherwise a Rechazo of error type stops the save before anything is
// attached. trusted_schema's earlier value is kept in confiable_ for restoring.
AdjuntoPrescripcion::AdjuntoPrescripcion(Conexion& db) : db_(db) {
    QString porque;
    if (!AbrirArchivoPrescripciones(&porque))
        throw Rechazo(QStringLiteral("No se pudo abrir el archivo de prescripciones (bdPrescripcion.mdb); "
                                     "el recetario/recibo no se guardó.\n") +
                          porque,
                      TipoRechazo::Error);
    // An outside file's schema is not trusted while it is attached: its views and triggers
    // could call only harmless functions (the save also refuses a file that holds any).
    confiable_ = db_.Escalar(QStringLiteral("PRAGMA trusted_schema")).toInt();
    db_.Ejecutar(QStringLiteral("PRAGMA trusted_schema = OFF"));
    try {
        db_.Ejecutar(QStringLiteral("ATTACH DATABASE ? AS pre"), {RutaPrograma(ArchivoPrescripcion)});
    } catch (...) {
        db_.Ejecutar(QStringLiteral("PRAGMA trusted_schema = %1").arg(confiable_ ? 1 : 0));
        throw;
    }
    abierto_ = true;
}

// Detaches and restores trusted_schema only when the attach succeeded. Errors are swallowed
// because an exception escaping a destructor would terminate the program.
AdjuntoPrescripcion::~AdjuntoPrescripcion() {
    if (!abierto_) return;
    try {
        db_.Ejecutar(QStringLiteral("DETACH DATABASE pre"));
        db_.Ejecutar(QStringLiteral("PRAGMA trusted_schema = %1").arg(confiable_ ? 1 : 0));
    } catch (...) {
    }
}

} // namespace pluva
