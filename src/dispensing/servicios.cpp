/*
 * Saves and reloads complementary-service documents: laboratory, imaging, blood bank, promotion
 * and transfers. Each type has an entry variant and a modification variant. Headers share
 * TblSalidas and their numbering with prescriptions, and the relation rows go either to
 * TblRelSalPre or to TblRelSalDia. GuardarServicio stores each line's cost so that
 * CargarLineasServicio can later tell tariff lines from lines with a stored cost. A new document
 * gets a number, a header and a ledger marker row. A modification updates the header, replaces all
 * its relation rows and records an audit entry.
 */
#include "dispensing/servicios.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "dispensing/recetas.h"
#include "domain/auditoria.h"
#include "domain/ids.h"
#include "domain/movimientos.h"
#include "domain/restriccion.h"

namespace pluva {

namespace {

const std::vector<VarianteServicio>& Variantes() {
    // Built once. The five types times two modes give ten variants. Both variants of a type share
    // `entrada` and `reporte` and differ only in `clave`, `modificacion` and `titulo`.
    static const std::vector<VarianteServicio> v = [] {
        struct Tipo {
            const char* sufijo;
            int salRre, salTip, preSts;
            const char* nombre;
            const char* descripcion;
        };
        // The salRre, salTip and preSts codes are fixed for each type. Transfers are listed last,
        // although their codes (9 and 7) come before promotion's.
        const Tipo tipos[] = {{"Lab", 6, 4, 2, "Laboratorio", "de laboratorio"},
                              {"Ima", 7, 5, 3, "Imágenes y Gabinete", "de imágenes y gabinete"},
                              {"Ser", 8, 6, 4, "Banco de Sangre", "de banco de sangre"},
                              {"Pro", 10, 8, 6, "Promoción de la Salud", "de promoción de la salud"},
                              {"Tra", 9, 7, 5, "Traslados de Emergencia", "de traslados de emergencia"}};
        std::vector<VarianteServicio> r;
        for (const Tipo& t : tipos)
            for (bool mod : {false, true}) {
                VarianteServicio s;
                const QString sufijo = QString::fromLatin1(t.sufijo);
                s.clave = (mod ? QStringLiteral("AdmModPre") : QStringLiteral("UsoPre")) + sufijo;
                s.entrada = QStringLiteral("UsoPre") + sufijo;
                s.reporte = QStringLiteral("UsoRepPre") + sufijo;
                s.salRre = t.salRre;
                s.salTip = t.salTip;
                s.preSts = t.preSts;
                // `traslado` is set from the suffix, so only the two transfer variants have it.
                s.traslado = sufijo == QStringLiteral("Tra");
                s.modificacion = mod;
                s.nombre = QString::fromUtf8(t.nombre);
                s.descripcion = QString::fromUtf8(t.descripcion);
                s.titulo = (mod ? QStringLiteral("Administración > Modificaciones > Servicios Complementarios > ")
                                : QStringLiteral("Uso Racional > Servicios Complementarios > ")) +
                           s.nombre;
                r.push_back(s);
            }
        return r;
    }();
    return v;
}

} // namespace

const VarianteServicio* BuscarVarianteServicio(const QString& clave) {
    for (const VarianteServicio& v : Variantes())
        if (v.clave == clave) return &v;
    return nullptr;
}

const VarianteServicio* BuscarVarianteReporte(const QString& clave) {
    // Both variants of a type share the print key, and only the entry variant is returned for it.
    for (const VarianteServicio& v : Variantes())
        if (v.reporte == clave && !v.modificacion) return &v;
    return nullptr;
}

// Numbering shares the prescription query, so the numbers run in one sequence for each salRre,
// across all documents of that kind.
int ProponerNumeroServicio(Conexion& db, int salRre) { return ProponerNumeroReceta(db, salRre); }

bool DocumentoServicioUsado(Conexion& db, int salRre, const QString& documento) {
    return DocumentoRecetaUsado(db, salRre, documento);
}

QString MensajeDocumentoServicio(const VarianteServicio& v, const QString& documento) {
    return QStringLiteral("El Nº Doc. (") + documento + QStringLiteral(") ya fue registrado para servicios complementarios ") +
           v.descripcion + QStringLiteral(".");
}

std::vector<LineaServicio> CargarLineasServicio(Conexion& db, int salId, bool traslado, int finId, int prgId,
                                                bool* prestaciones, const BusquedaLista* busqueda) {
    // The table that holds the document's lines (by the source's rule when it holds none).
    bool pre = db.Escalar(QStringLiteral("SELECT 1 FROM TblRelSalPre WHERE SalId = ? LIMIT 1"), {salId}).isValid();
    if (!pre && !db.Escalar(QStringLiteral("SELECT 1 FROM TblRelSalDia WHERE SalId = ? LIMIT 1"), {salId}).isValid())
        pre = RecetaConPrestaciones(db, finId, prgId);
    if (prestaciones) *prestaciones = pre;
    const QString lineas =
        pre ? QStringLiteral("SELECT a.PreId AS Id, COALESCE(b.PreCod, '') AS Cod, "
                             "COALESCE((SELECT c.PreNom FROM TblPrestaciones AS c WHERE c.PreCod = b.PreCod "
                             "AND c.FinId = b.FinId AND c.PrgId = b.PrgId LIMIT 1), b.PreNom, '') AS Nom, a.RelNro AS Nro, "
                             "COALESCE((SELECT c.PreCos FROM TblPrestaciones AS c WHERE c.PreCod = b.PreCod "
                             "AND c.FinId = b.FinId AND c.PrgId = b.PrgId LIMIT 1), '0') AS Cat, a.RelCos AS Cos, "
                             "a.rowid AS Orden "
                             "FROM TblRelSalPre AS a LEFT JOIN TblPrestacion AS b ON b.PreId = a.PreId WHERE a.SalId = ?")
            : QStringLiteral("SELECT a.DiaId AS Id, COALESCE(b.DiaCod, '') AS Cod, COALESCE(b.DiaNom, '') AS Nom, "
                             "a.RelNro AS Nro, COALESCE(b.DiaCos, '0') AS Cat, a.RelCos AS Cos, a.rowid AS Orden "
                             "FROM TblRelSalDia AS a LEFT JOIN TblDiagnosticos AS b ON b.DiaId = a.DiaId "
                             "WHERE a.SalId = ?");
    // A tariff line (complementary services only) has no stored cost: its unit cost is the
    // catalogue's; any other line shows the cost stored with it (a transfer's line total).
    const QString tarifa = traslado ? QStringLiteral("0") : QStringLiteral("(CASE WHEN Val(l.Cos) <> 0 THEN 0 ELSE 1 END)");
    // A tariff line shows the catalogue cost as its unit cost; any other line shows the cost
    // stored with it.
    const QString unitario = QStringLiteral("(CASE WHEN %1 = 1 THEN l.Cat ELSE l.Cos END)").arg(tarifa);
    Sentencia s;
    s.sql = QStringLiteral("SELECT l.Id, l.Cod, l.Nom, l.Nro, %1, %2 FROM (").arg(unitario, tarifa) + lineas +
            QStringLiteral(") AS l WHERE 1 = 1 ");
    s.parametros << salId;
    // Only the four known column titles add a condition. Any other column, or a null `busqueda`,
    // lists every line of the document.
    if (busqueda) {
        Condiciones c;
        const QString& columna = busqueda->columna;
        if (columna == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("l.Cod"), busqueda->texto);
        } else if (columna == QStringLiteral("Servicio")) {
            c.Prefijo(QStringLiteral("l.Nom"), busqueda->texto);
        } else if (columna == QStringLiteral("Número de Servicios") || columna == QStringLiteral("Costo Unitario")) {
            const QString valor = columna == QStringLiteral("Costo Unitario") ? unitario : QStringLiteral("l.Nro");
            // An automatic (as-you-type) search on a number column matches by prefix; otherwise
            // the match must be exact.
            if (busqueda->automatica) c.Prefijo(valor, busqueda->texto);
            else c.Exacta(valor, busqueda->texto);
        }
        Agregar(s, c);
    }
    // Sorted by name with the ES collation; lines with the same name keep their insertion order.
    s.sql += QStringLiteral("ORDER BY l.Nom COLLATE ES, l.Orden");
    std::vector<LineaServicio> r;
    Consulta q = db.Consultar(s.sql, s.parametros);
    while (q.Siguiente()) {
        LineaServicio l;
        l.id = static_cast<int>(q.Entero(0));
        l.codigo = q.Texto(1);
        l.nombre = q.Texto(2);
        l.cantidad = q.Texto(3);
        l.unitario = q.Texto(4);
        l.tarifa = q.Entero(5) == 1;
        // A tariff line's total is quantity times catalogue cost, so "3" at "25" gives 75. Any
        // other line's total is its stored cost as it stands.
        l.total = l.tarifa ? NumeroATexto(Val(l.cantidad) * Val(l.unitario)) : l.unitario;
        r.push_back(l);
    }
    return r;
}

std::optional<PacienteTraslado> CargarPacienteTraslado(Conexion& db, int salId) {
    Consulta q = db.Consultar(QStringLiteral("SELECT a.PacId, a.SalAno, a.SalMes, a.SalDia, "
                                             "b.PacNom || ' ' || b.PacApe || ' ' || b.PacApm, b.PacSex, b.PacFch, b.PacSts "
                                             "FROM TblSalidas AS a JOIN TblPacientes AS b ON a.PacId = b.PacId "
                                             "WHERE a.SalId = ? LIMIT 1"),
                              {salId});
    // A missing header or patient gives no value.
    if (!q.Siguiente()) return std::nullopt;
    PacienteTraslado p;
    p.id = static_cast<int>(q.Entero(0));
    p.anios = static_cast<int>(q.Entero(1));
    p.meses = static_cast<int>(q.Entero(2));
    p.dias = static_cast<int>(q.Entero(3));
    // The patient is shown as name, birth date, then age and sex, as in "…, …, 5a. 2m. 10d. (…)".
    p.texto = q.Texto(4) + QStringLiteral(", ") + IsoATexto(q.Texto(6)) + QStringLiteral(", ") + QString::number(p.anios) +
              QStringLiteral("a. ") + QString::number(p.meses) + QStringLiteral("m. ") + QString::number(p.dias) +
              QStringLiteral("d. (") + q.Texto(5) + QStringLiteral(")");
    p.completo = static_cast<int>(q.Entero(7));
    return p;
}

ResultadoServicio GuardarServicio(Conexion& conexion, const DocumentoServicio& d) {
    ResultadoServicio resultado;
    const VarianteServicio* v = BuscarVarianteServicio(d.clave);
    if (!v) throw Rechazo::ErrorSistema();
    resultado.guardado = GuardarEnTransaccion(conexion, [&](Conexion& db) {
        ResultadoGuardado g;
        // Only a new document has its date checked against the current year and the receipt-date
        // rule; a modification keeps its date.
        if (!v->modificacion) {
            if (d.fecha.year() != GestionActual)
                throw Rechazo(QStringLiteral("La fecha no puede estar fuera de la gestión ") +
                              QString::number(GestionActual) + QStringLiteral("."));
            LanzarSiRechazo(FechaComprobanteRechazada(db, d.fecha));
        }
        // A modification checks for a duplicate only when the document number has changed, so
        // saving an unchanged number does not collide with the document itself.
        if ((!v->modificacion || d.documento != d.documentoAnterior) && DocumentoServicioUsado(db, v->salRre, d.documento))
            throw Rechazo(MensajeDocumentoServicio(*v, d.documento));
        double suma = 0;
        // Only transfers store the sum of their line totals; every other type stores "0".
        for (const LineaServicio& l : d.lineas) suma += Val(TextoCosto(l.total));
        const QString total = v->traslado ? FormatoDecimal(suma) : QStringLiteral("0");

        // An observation row is registered on every save, modifications included, and its id
        // replaces the header's ObsId.
        const int obsId = RegistrarObservacion(db, d.observacion);
        int salId = d.salId;
        if (!v->modificacion) {
            // Id and number are taken as highest + 1 inside the transaction, the same way
            // GuardarReceta does it.
            salId = CargarUltimoId(db, QStringLiteral("SELECT a.SalId AS Id FROM TblSalidas AS a ORDER BY 1 DESC LIMIT 1")) + 1;
            resultado.salNro = ProponerNumeroServicio(db, v->salRre);
            db.Insertar(QStringLiteral("TblSalidas"),
                        {{QStringLiteral("SalId"), salId},          {QStringLiteral("SalRre"), v->salRre},
                         {QStringLiteral("SalNro"), resultado.salNro}, {QStringLiteral("SalTip"), v->salTip},
                         {QStringLiteral("FinId"), d.finId},         {QStringLiteral("PrgId"), d.prgId},
                         {QStringLiteral("BqsId"), 0},               {QStringLiteral("PacId"), v->traslado ? d.pacId : 0},
                         {QStringLiteral("DsrId"), 0},               {QStringLiteral("PsrId"), 0},
                         {QStringLiteral("RepId"), d.repId},         {QStringLiteral("SalAno"), v->traslado ? d.anios : 0},
                         {QStringLiteral("SalMes"), v->traslado ? d.meses : 0},
                         {QStringLiteral("SalDia"), v->traslado ? d.dias : 0},
                         {QStringLiteral("SalTot"), total},          {QStringLiteral("SalCos"), QStringLiteral("0")},
                         {QStringLiteral("SalDoc"), d.documento},    {QStringLiteral("ObsId"), obsId},
                         {QStringLiteral("SalFch"), d.fecha},        {QStringLiteral("SalAte"), d.fecha},
                         {QStringLiteral("SalAlt"), d.fecha}});
            // The marker row: the document's date in the ledger, no stock.
            FilaMovimiento f;
            f.movId = ObtenerUltimoIdMovimiento(db) + 1;
            // Ledger code 33 with cost and value 0 puts the document's date in the ledger without
            // moving any stock.
            f.mvsId = 33;
            f.finId = d.finId;
            f.prgId = d.prgId;
            f.salId = salId;
            f.costo = QStringLiteral("0");
            f.valor = QStringLiteral("0");
            f.fecha = d.fecha;
            f.usuId = UsuarioActual;
            InsertarFilaMovimiento(db, f);
        } else {
            if (v->traslado)
                db.Ejecutar(QStringLiteral("UPDATE TblSalidas SET RepId = ?, SalDoc = ?, ObsId = ?, PacId = ?, SalTot = ? "
                                           "WHERE SalId = ? AND SalTip = ?"),
                            {d.repId, d.documento, obsId, d.pacId, total, salId, v->salTip});
            else
                db.Ejecutar(QStringLiteral("UPDATE TblSalidas SET RepId = ?, SalDoc = ?, ObsId = ? WHERE SalId = ? AND SalTip = ?"),
                            {d.repId, d.documento, obsId, salId, v->salTip});
            // If no header matched the id and salTip (deleted, or of another type), a database
            // error is thrown and the transaction is rolled back.
            if (db.Cambios() == 0) throw ErrorBaseDatos(QStringLiteral("El documento ya no existe."));
            // The old relation rows are deleted from the table the window loaded them from, and
            // the loop below writes them again.
            db.Ejecutar(d.prestaciones ? QStringLiteral("DELETE FROM TblRelSalPre WHERE SalId = ?")
                                       : QStringLiteral("DELETE FROM TblRelSalDia WHERE SalId = ?"),
                        {salId});
        }
        for (const LineaServicio& l : d.lineas) {
            // A transfer stores each line's total, while the other types store the unit cost.
            QString relCos = TextoCosto(v->traslado ? l.total : l.unitario);
            // A tariff line is stored as 0, which is how CargarLineasServicio recognises it and
            // shows the catalogue cost when the document is reloaded.
            if (!v->traslado && l.tarifa) relCos = QStringLiteral("0");
            db.Insertar(d.prestaciones ? QStringLiteral("TblRelSalPre") : QStringLiteral("TblRelSalDia"),
                        {{QStringLiteral("SalId"), salId},
                         {d.prestaciones ? QStringLiteral("PreId") : QStringLiteral("DiaId"), l.id},
                         {QStringLiteral("RelNue"), 1},
                         {QStringLiteral("RelRep"), 0},
                         {QStringLiteral("RelNro"), v->traslado ? 1 : static_cast<int>(Val(l.cantidad))},
                         {QStringLiteral("RelCos"), relCos}});
        }
        // A modification writes an audit entry naming the type and the document id. Only a new
        // document attempts the stage steps 4 to 5 and 9 to 10.
        if (v->modificacion) {
            const int modId = GenerarIdModificacion(db);
            RegistrarModificacion(db, modId, v->nombre, QStringLiteral("Modificación"), QString::number(salId));
        } else {
            g.etapa = AvanzarRestriccion(db, {{4, 5}, {9, 10}});
        }
        GuardarUltimoRegistro(db);
        g.guardado = true;
        g.id = salId;
        g.obsId = obsId;
        return g;
    });
    return resultado;
}

} // namespace pluva
