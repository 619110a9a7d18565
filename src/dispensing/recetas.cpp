/*
 * Validates, proposes and saves prescription/receipt documents and answers the lookups their
 * window needs. A fixed table of six variants, looked up by window key, sets each document's
 * financing source, whether it draws on a medicine kit, and which ledger codes it uses. The date,
 * number and document checks the window runs as the user types are run again by RecetaRechazada
 * inside the save. GuardarReceta then writes, in one transaction, the electronic prescription's
 * rows, the header, the store and kit ledger rows and the relation rows. Every query goes through
 * the caller's Conexion, and nothing is kept between calls except the static variant table.
 */
#include "dispensing/recetas.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/recetario_impresion.h"
#include "domain/auditoria.h"
#include "domain/catalogo_dominio.h"
#include "domain/costos.h"
#include "domain/fechas_reglas.h"
#include "domain/ids.h"
#include "domain/lotes.h"
#include "domain/parametros.h"
#include "domain/movimientos.h"
#include "domain/restriccion.h"
#include "domain/saldos.h"

namespace pluva {

const std::vector<VarianteReceta>& VariantesReceta() {
    // Built on first use and never changed, so the pointers BuscarVarianteReceta returns stay
    // valid for the whole run. The first three entries are the store variants, with mvsId 30 and
    // salTip 1. The last three are the kit variants, with mvsId 31 and salTip 2. The third and
    // sixth entries are the only ones with `venta` set, and both have finId 3.
    static const std::vector<VarianteReceta> v = {
        {QStringLiteral("UsoRrs"), 1, false, false, 30, 1},    {QStringLiteral("UsoRrp"), 2, false, false, 30, 1},
        {QStringLiteral("UsoRrv"), 3, false, true, 30, 1},     {QStringLiteral("DisDesRrs"), 1, true, false, 31, 2},
        {QStringLiteral("DisDesRrp"), 2, true, false, 31, 2},  {QStringLiteral("DisDesRrv"), 3, true, true, 31, 2},
    };
    return v;
}

const VarianteReceta* BuscarVarianteReceta(const QString& clave) {
    // A linear search over six entries; the first key that matches wins.
    for (const VarianteReceta& v : VariantesReceta())
        if (v.clave == clave) return &v;
    return nullptr;
}

QString NombreTipoReceta(int salRre) {
    // Any kind outside 1 to 4 gives an empty name, which would leave the kind blank in
    // MensajeDocumentoReceta and CorregirAlta.
    switch (salRre) {
    case 1: return QStringLiteral("AMB");
    case 2: return QStringLiteral("INT");
    case 3: return QStringLiteral("ODO");
    case 4: return QStringLiteral("ESP");
    default: return QString();
    }
}

// ---- header

int ContarSalidas(Conexion& db) { return db.Escalar(QStringLiteral("SELECT count(*) FROM TblSalidas")).toInt(); }

int ProponerNumeroReceta(Conexion& db, int salRre) {
    // The highest number as an integer, from the kind's index: the numbers stored as numbers
    // end it (the integer part grows with the value, so the highest is the last one), and
    // the few stored as texts follow them there.
    return db.Escalar(QStringLiteral("SELECT COALESCE(MAX(n), 0) FROM ("
                                     "  SELECT n FROM (SELECT CAST(a.SalNro AS INTEGER) AS n FROM TblSalidas AS a "
                                     "    WHERE a.SalRre = ?1 AND a.SalNro < '' AND a.SalId > 0 ORDER BY a.SalNro DESC LIMIT 1) "
                                     "  UNION ALL "
                                     "  SELECT MAX(CAST(a.SalNro AS INTEGER)) FROM TblSalidas AS a "
                                     "    WHERE a.SalRre = ?1 AND a.SalNro >= '' AND a.SalId > 0)"),
                      {salRre})
               .toInt() +
           1;
}

bool DocumentoRecetaUsado(Conexion& db, int salRre, const QString& documento) {
    // The check is limited to the same kind, so the same document number may appear under two
    // different kinds.
    return ExisteRegistro(db, QStringLiteral("TblSalidas As a"), {{QStringLiteral("a.SalDoc"), documento}},
                          {{QStringLiteral("a.SalRre"), salRre}});
}

QString MensajeDocumentoReceta(const QString& documento, int salRre) {
    return QStringLiteral("El Nº Doc. (") + documento + QStringLiteral(") ya fue registrado para un recetario/recibo ") +
           NombreTipoReceta(salRre) + QStringLiteral(".");
}

std::optional<DispensadorReceta> LeerDispensador(Conexion& db, int dsrId) {
    // The dispenser's three name parts are joined with single blanks; if any part is NULL,
    // SQLite's `||` makes the whole name NULL.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.DsrNom || ' ' || a.DsrApe || ' ' || a.DsrApm, a.DsrSts "
                                             "FROM TblDispensadores AS a WHERE a.DsrId = ? LIMIT 1"),
                              {dsrId});
    // An unknown id gives no value; an existing dispenser gives its name and the DsrSts mark as
    // read.
    if (!q.Siguiente()) return std::nullopt;
    return DispensadorReceta{q.Texto(0), static_cast<int>(q.Entero(1))};
}

// ---- care dates

CorreccionFecha CorregirAtencion(int salRre, const QDate& fch, const QDate& ate, const QDate& alt) {
    // For Internación the only attention rule is that it must not come after the discharge. If it
    // does, the picker takes the discharge date back.
    if (salRre == kRecetaInternacion) {
        if (alt < ate) return {QStringLiteral("La fecha de atención no puede ser mayor a la fecha de alta."), alt};
        return {QString(), ate};
    }
    // The checks run in order (year, then month, then day), so only the first broken rule is
    // reported. In each case the date given back is the registration date.
    if (ate.year() != fch.year())
        return {QStringLiteral("La fecha de atención no puede estar fuera de la gestión ") + QString::number(fch.year()) +
                    QStringLiteral("."),
                fch};
    if (ate.month() != fch.month())
        return {QStringLiteral("La fecha de atención no puede estar fuera del mes de ") + NombreMes(fch.month()) +
                    QStringLiteral("."),
                fch};
    // Year and month already match here, so comparing days is the same as comparing dates. For
    // example, with registration on 12 March, an attention on 15 March is refused and the picker
    // is set back to 12 March.
    if (ate.day() > fch.day()) return {QStringLiteral("La fecha de atención no puede ser mayor a la fecha de registro."), fch};
    return {QString(), ate};
}

CorreccionFecha CorregirAlta(int salRre, const QDate& fch, const QDate& ate, const QDate& alt) {
    // Outside Internación the discharge must equal the attention date. A mismatch gives the
    // attention date back.
    if (salRre != kRecetaInternacion) {
        if (alt != ate)
            return {QStringLiteral("La fecha de alta debe ser agual a la fecha de atención en un recetario/recibo ") +
                        NombreTipoReceta(salRre) + QStringLiteral("."),
                    ate};
        return {QString(), alt};
    }
    if (alt.year() != fch.year())
        return {QStringLiteral("La fecha de alta no puede estar fuera de la gestión ") + QString::number(fch.year()) +
                    QStringLiteral("."),
                fch};
    if (alt.month() != fch.month())
        return {QStringLiteral("La fecha de alta no puede estar fuera del mes de ") + NombreMes(fch.month()) +
                    QStringLiteral("."),
                fch};
    // Year and month are checked first. After that the discharge may not come after the
    // registration date (the registration date is given back), nor before the attention (the
    // attention date is given back).
    if (alt > fch) return {QStringLiteral("La fecha de alta no puede ser mayor a la fecha de registro."), fch};
    if (ate > alt) return {QStringLiteral("La fecha de alta no puede ser menor a la fecha de atención."), ate};
    return {QString(), alt};
}

QString ReglaFechasReceta(int salRre, const QDate& fch, const QDate& ate, const QDate& alt) {
    // For kinds other than Internación the discharge is replaced by the attention date.
    // CorregirAlta therefore always passes for those kinds, and only the attention rules can
    // refuse them.
    const QDate alta = salRre == kRecetaInternacion ? alt : ate;
    const CorreccionFecha a = CorregirAtencion(salRre, fch, ate, alta);
    if (!a.mensaje.isEmpty()) return a.mensaje;
    // Runs only when the attention rules pass, so the attention warning always comes first.
    return CorregirAlta(salRre, fch, ate, alta).mensaje;
}

// ---- patient, services, related supplies

bool PacienteCubierto(Conexion& db, int finId, int prgId, int edad) {
    // The programme only counts for source 2; every other source is checked with programme 0.
    return VerificarCobertura(db, finId, finId == 2 ? prgId : 0, edad);
}

bool RecetaConPrestaciones(Conexion& db, int finId, int prgId) {
    // Source 1 always lists services, source 2 does so only when its programme has catalogue
    // services, and any other source lists diagnoses.
    if (finId == 1) return true;
    if (finId == 2) return ExistenPrestacionesCatalogoPrograma(db, prgId);
    return false;
}

int MarcaTarifaPrestacion(Conexion& db, const QString& codigo) {
    // Gives only the `sbs` field of the loaded cost.
    return CargarCostoPrestacion(db, codigo).sbs;
}

std::optional<SuministroReceta> BuscarSuministroCodigo(Conexion& db, const QString& codigo) {
    // If the same code appears on several selection rows, the lowest SelId is the one used.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.SelId AS Id, a.SelNom || ', ' || a.SelFof || ', ' || a.SelCon AS Sel "
                                             "FROM TblSeleccion AS a WHERE a.SelCod = ? ORDER BY a.SelId LIMIT 1"),
                              {codigo});
    if (!q.Siguiente()) return std::nullopt;
    // `recetado` starts at 0; only electronic prescriptions fill it.
    return SuministroReceta{static_cast<int>(q.Entero(0)), codigo, q.Texto(1), 0};
}

std::vector<SuministroReceta> SuministrosRelacionados(Conexion& db, const QString& codigo, int finId, int prgId) {
    std::vector<SuministroReceta> r;
    // The medicine relations are read first and the other supplies second, so the result lists
    // medicines before other supplies, each group in table insertion order.
    for (const char* sql : {"SELECT a.MedCod FROM TblRelPreMed AS a WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ? "
                            "ORDER BY a.rowid",
                            "SELECT a.InsCod FROM TblRelPreIns AS a WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ? "
                            "ORDER BY a.rowid"}) {
        // All codes are read before any lookup, so each BuscarSuministroCodigo query runs only
        // after this query has been read to the end.
        QStringList codigos;
        Consulta q = db.Consultar(QString::fromLatin1(sql), {codigo, finId, prgId});
        while (q.Siguiente()) codigos << q.Texto(0);
        // A related code that has no selection row is skipped without any message.
        for (const QString& c : codigos)
            if (auto s = BuscarSuministroCodigo(db, c)) r.push_back(*s);
    }
    return r;
}

// ---- line editor

SuministroLinea LeerSuministroLinea(Conexion& db, int selId, int bqsId, int finId, int prgId, int otras) {
    SuministroLinea s;
    // In a kit variant, a kit that does not hold the supply returns at once with `disponible`
    // false and every other field left at its default. No balance or lot is loaded in that case.
    if (bqsId > 0 && !BotiquinTieneSuministro(db, bqsId, selId)) {
        s.disponible = false;
        return s;
    }
    const SaldosLinea saldos = CargarSaldosLinea(db, selId, bqsId, true);
    s.saldo = saldos.saldo;
    s.lotes = saldos.lotes;
    s.costo = ObtenerCostoSuministro(db, selId);
    s.consumoPromedio = CalcularConsumoPromedio(db, selId);
    // The indicators are given the balance left after the grid's other lines. For example, a
    // balance of 20 with `otras` = 8 is passed as 12.
    s.indicadores = CalcularIndicadoresLinea(db, selId, finId, prgId, s.costo, s.saldo - otras, true);
    return s;
}

QString PrecioVenta(Conexion& db, int selId, const QString& costoLote) { return CalcularPrecio(db, selId, costoLote); }

bool ExcedeMaximoDispensacion(Conexion& db, int selId, int cantidad) {
    return ExcedeLimiteDistribucion(db, selId, cantidad);
}

// ---- the save

namespace {

// The lines as the ledgers take them: a line prescribed only (nothing dispensed) carries
// no lot and the cost 0.00.
std::vector<LineaMovimiento> LineasLibro(const Receta& r) {
    std::vector<LineaMovimiento> lineas;
    for (const LineaReceta& l : r.lineas) {
        // A line with nothing dispensed still carries its prescribed quantity into the ledger
        // line, but with lot 0 and cost "0.00".
        const bool dispensa = l.dispensado > 0;
        lineas.push_back({l.selId, dispensa ? l.lotId : 0, l.dispensado, dispensa ? l.costo : QStringLiteral("0.00"), l.recetado});
    }
    return lineas;
}

// The first refusal of the save's re-checks, or none.
Veredicto RecetaRechazada(Conexion& db, const Receta& r, const VarianteReceta& v) {
    // The checks run in a fixed order, and the first refusal is returned: dates, year, receipt
    // date, duplicate document number, lot balances, then kit balances. For kinds other than
    // Internación, the year of the discharge date is not checked.
    const QString fechas = ReglaFechasReceta(r.salRre, r.fecha, r.atencion, r.alta);
    if (!fechas.isEmpty()) return Rechazo(fechas);
    if (r.fecha.year() != GestionActual || (r.salRre == kRecetaInternacion && r.alta.year() != GestionActual))
        return Rechazo(QStringLiteral("La fecha no puede estar fuera de la gestión ") + QString::number(GestionActual) +
                       QStringLiteral("."));
    if (Veredicto f = FechaComprobanteRechazada(db, r.fecha)) return f;
    if (DocumentoRecetaUsado(db, r.salRre, r.documento))
        return Rechazo(MensajeDocumentoReceta(r.documento, r.salRre));
    // Lines that take from the same lot are added together before the balances are checked.
    const std::vector<CantidadLote> pedidos = CantidadesLotes(LineasLibro(r));
    if (Veredicto l = VerificarSaldosLotes(db, pedidos)) return l;
    // In a kit variant, the kit check's result is returned as it stands; an empty result means the
    // document is accepted.
    if (v.botiquin) return SaldosBotiquinInsuficientes(db, r.bqsId, pedidos);
    return std::nullopt;
}

} // namespace

ResultadoReceta GuardarReceta(Conexion& conexion, const Receta& r) {
    ResultadoReceta resultado;
    const VarianteReceta* v = BuscarVarianteReceta(r.clave);
    // An unknown window key is thrown before any transaction starts.
    if (!v) throw Rechazo::ErrorSistema();
    // The prescription's file joins the save's transaction: its rows go with the document.
    std::optional<AdjuntoPrescripcion> adjunto;
    if (r.prescripcion) adjunto.emplace(conexion);
    // The programme is stored only for source 2, and the kit only for kit variants; otherwise both
    // are written as 0.
    const int prgId = v->finId == 2 ? r.prgId : 0;
    const int bqsId = v->botiquin ? r.bqsId : 0;
    // The lambda fills `resultado` by reference, so `salNro` and `pacId` are set only if the body
    // reaches its end.
    resultado.guardado = GuardarEnTransaccion(conexion, [&](Conexion& db) {
        ResultadoGuardado g;
        // Throwing a refusal here, inside the transaction, leaves nothing written.
        LanzarSiRechazo(RecetaRechazada(db, r, *v));

        int pacId = r.pacId;
        std::vector<std::pair<int, int>> ids;
        if (r.prescripcion) {
            // The electronic prescription is marked consumed before any of its rows are written. A
            // refusal at this point stops the save.
            LanzarSiRechazo(ConsumirPrescripcion(db, r.prescripcion->recId));
            // Only the services the document still holds are activated or added to the list.
            EscrituraPrescripcion e = *r.prescripcion;
            auto quitado = [&r](int id) {
                return std::none_of(r.relaciones.begin(), r.relaciones.end(), [id](const RelacionReceta& rel) { return rel.id == id; });
            };
            // An activation or new service whose id no longer appears in the document's relations
            // is dropped, so services the user removed are never written.
            std::erase_if(e.activar, quitado);
            std::erase_if(e.nuevas, [&quitado](const PrestacionNueva& n) { return quitado(n.idProvisional); });
            // AplicarPrescripcion fills `ids` with pairs of provisional and real ids for the
            // services it adds. The id it returns is used as the patient only when `conPaciente`
            // is set.
            const int escrito = AplicarPrescripcion(db, e, &ids);
            if (e.conPaciente) pacId = escrito;
        }
        // Turns a provisional (negative) relation id into the id that was just written. Any id
        // without a mapping is returned unchanged, so catalogue ids pass through as they are.
        auto idReal = [&ids](int id) {
            for (const auto& [provisional, real] : ids)
                if (provisional == id) return real;
            return id;
        };

        const int obsId = RegistrarObservacion(db, r.observacion);
        // The new outflow id is the highest SalId plus 1, taken inside the transaction together
        // with the running number.
        const int salId = CargarUltimoId(db, QStringLiteral("SELECT a.SalId AS Id FROM TblSalidas AS a ORDER BY 1 DESC LIMIT 1")) + 1;
        const int salNro = ProponerNumeroReceta(db, r.salRre);
        const QString total = FormatoDecimal(r.total);
        db.Insertar(QStringLiteral("TblSalidas"),
                    {{QStringLiteral("SalId"), salId},
                     {QStringLiteral("SalRre"), r.salRre},
                     {QStringLiteral("SalNro"), salNro},
                     {QStringLiteral("SalTip"), v->salTip},
                     {QStringLiteral("FinId"), v->finId},
                     {QStringLiteral("PrgId"), prgId},
                     {QStringLiteral("BqsId"), bqsId},
                     {QStringLiteral("PacId"), pacId},
                     {QStringLiteral("DsrId"), r.dsrId},
                     {QStringLiteral("PsrId"), r.psrId},
                     {QStringLiteral("RepId"), 0},
                     {QStringLiteral("SalAno"), r.anios},
                     {QStringLiteral("SalMes"), r.meses},
                     {QStringLiteral("SalDia"), r.dias},
                     {QStringLiteral("SalTot"), total},
                     {QStringLiteral("SalCos"), v->finId == 3 ? total : QStringLiteral("0")},
                     {QStringLiteral("SalDoc"), r.documento},
                     {QStringLiteral("ObsId"), obsId},
                     {QStringLiteral("SalFch"), r.fecha},
                     {QStringLiteral("SalAte"), r.atencion},
                     {QStringLiteral("SalAlt"), r.salRre == kRecetaInternacion ? r.alta : r.atencion}});

        // The store ledger: one row per line (its balance read just before it), or, without
        // lines, one row with nothing moved.
        const std::vector<LineaMovimiento> lineas = LineasLibro(r);
        // `movId` is left unset here; it is drawn only for the single empty row, and otherwise the
        // ledger-line insert handles it.
        FilaMovimiento f{.mvsId = v->mvsId, .finId = v->finId, .prgId = prgId, .salId = salId, .fecha = r.fecha,
                         .usuId = UsuarioActual};
        // The kit row is copied from `f` before the empty-row costs are set. That is why the
        // branch below assigns the costs to both `f` and `b`.
        FilaMovimientoBotiquin b = FilaBotiquinComo(f, bqsId);
        // The kit row always takes ledger code 31, whatever the variant's mvsId is.
        b.mvsId = 31;
        // A document with no lines still gets one ledger row with cost and value 0, so its date
        // appears in the ledger.
        if (lineas.empty()) {
            f.movId = ObtenerUltimoIdMovimiento(db) + 1;
            f.costo = b.costo = QStringLiteral("0");
            f.valor = b.valor = QStringLiteral("0");
            InsertarFilaMovimiento(db, f);
        }
        InsertarLineasMovimiento(db, f, &FilaMovimiento::salida, lineas);
        // A lot the document leaves without stock closes (read after the rows).
        CerrarLotesAgotados(db, lineas);

        // The services or diagnoses attended, the total shared equally among them.
        const bool prestaciones = RecetaConPrestaciones(db, v->finId, prgId);
        // The total is shared equally among the relations. For example, a total of 30 with three
        // relations gives "10.00" each. With no relations the value is "0.00", and the loop below
        // writes nothing.
        const QString relCos =
            r.relaciones.empty() ? QStringLiteral("0.00") : FormatoDecimal(Val(total) / static_cast<double>(r.relaciones.size()));
        for (const RelacionReceta& rel : r.relaciones)
            db.Insertar(prestaciones ? QStringLiteral("TblRelSalPre") : QStringLiteral("TblRelSalDia"),
                        {{QStringLiteral("SalId"), salId},
                         {prestaciones ? QStringLiteral("PreId") : QStringLiteral("DiaId"), idReal(rel.id)},
                         {QStringLiteral("RelNue"), rel.nuevo ? 1 : 0},
                         {QStringLiteral("RelRep"), rel.nuevo ? 0 : 1},
                         {QStringLiteral("RelNro"), static_cast<int>(Val(rel.numero))},
                         {QStringLiteral("RelCos"), relCos}});

        // The kit ledger: the same lines out of the kit (MvbSdo: the supply in all kits).
        if (v->botiquin) {
            // The zero row for the kit ledger copies the costs that were set on `b` for the
            // store's zero row.
            if (lineas.empty()) {
                b.mvbId = ObtenerUltimoIdMovimientoBotiquin(db) + 1;
                InsertarFilaMovimientoBotiquin(db, b);
            }
            InsertarLineasMovimientoBotiquin(db, b, &FilaMovimientoBotiquin::salida, lineas);
        }

        // Each save attempts the stage step from 4 to 5 and from 9 to 10. The outcome is returned
        // in `etapa`.
        g.etapa = AvanzarRestriccion(db, {{4, 5}, {9, 10}});
        GuardarUltimoRegistro(db);
        g.guardado = true;
        g.id = salId;
        g.obsId = obsId;
        resultado.salNro = salNro;
        resultado.pacId = pacId;
        return g;
    });
    return resultado;
}

// Simply returns the prescription-printout query from ConsultaSuministrosRecetario.
QString ConsultaSuministrosReceta() { return ConsultaSuministrosRecetario(); }

PacienteImpresion LeerPacienteImpresion(Conexion& db, int salId) {
    Consulta q = db.Consultar(QStringLiteral("SELECT b.PacIde, b.PacAfi, b.PacOtr, b.PacDom "
                                             "FROM TblSalidas AS a JOIN TblPacientes AS b ON b.PacId = a.PacId "
                                             "WHERE a.SalId = ?1"),
                              {salId});
    PacienteImpresion p;
    // If no row matches (the document does not exist or its patient is missing), every field is
    // left empty.
    if (q.Siguiente()) p = {q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3)};
    return p;
}

} // namespace pluva
