/*
 * Reads six read-only movement document kinds from one static table. Each entry pairs the window's
 * layout with the header statement and the ledger's quantity and header-id columns. Lookup is by
 * the kind text. LeerCabeceraMovimiento runs the header statement, ConsultaLineasMovimiento builds
 * the item-line statement from the entry's columns and ledger table, and
 * ParametrosImpresionMovimiento maps the shown values to the printout's slots. A kind not in the
 * table yields an empty header, an empty statement or no rows.
 */
#include "documents/movimiento_vista.h"

#include <vector>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "documents/busqueda_documentos.h"
#include "domain/auditoria.h"

namespace pluva {

namespace {

// One table entry; the three pointers name string literals, so they stay valid for the program's
// life.
struct Tipo {
    DisenoMovimientoVista diseno;
    const char* cabecera;   // the header statement (id bound)
    const char* cantidad;   // the ledger's quantity column
    const char* documento;  // the ledger's header id column
};

// Turns UTF-8 literals into labels, in the order given.
QStringList Etiquetas(std::initializer_list<const char*> textos) {
    QStringList r;
    for (const char* t : textos) r << QString::fromUtf8(t);
    return r;
}

// The vector is built once, on the first call, and never changes afterwards. Pointers that
// BuscarTipo hands out into it therefore stay valid.
const std::vector<Tipo>& Tipos() {
    const auto t = [](const char* tipo, const char* titulo, const char* imagen, QStringList etiquetas, const char* reporte,
                      LibroMovimiento libro, const char* cabecera, const char* cantidad, const char* documento) {
        Tipo r;
        r.diseno = {QString::fromLatin1(tipo), QString::fromUtf8(titulo), QString::fromLatin1(imagen), std::move(etiquetas),
                    QString::fromLatin1(reporte), libro};
        r.cabecera = cabecera;
        r.cantidad = cantidad;
        r.documento = documento;
        return r;
    };
    // Every header statement returns the document in column 0, one column per label, then ObsId
    // last. Its inner joins mean a missing catalogue row yields no row. ORDER BY ... LIMIT 1 takes
    // the values from the ledger line with the lowest id. The kit negative adjustment takes its
    // kit from the ledger line (b.BqsId). It shares the store negative adjustment's picture and
    // printout layout.
    static const std::vector<Tipo> tipos = {
        t("OtrMovEnt", "Entradas", "OtrMovEnt.jpg",
          Etiquetas({"F. / Reposición:", "Programa:", "Fecha:", "Proveedor:", "Representante:"}), "AlmRepEnt",
          LibroMovimiento::Almacen,
          "SELECT a.EntDoc, c.FinNom, d.PrgSgs, b.MovFch, e.ProNom, "
          "COALESCE(f.RepNom, '') || ' ' || COALESCE(f.RepApe, '') || ' ' || COALESCE(f.RepApm, ''), a.ObsId "
          "FROM TblEntradas AS a, TblMovimiento AS b, TblFinanciamiento AS c, TblProgramas AS d, TblProveedores AS e, "
          "TblRepresentantes AS f WHERE a.EntId = ? AND a.EntId = b.EntId AND b.FinId = c.FinId AND b.PrgId = d.PrgId "
          "AND a.ProId = e.ProId AND a.RepId = f.RepId ORDER BY b.MovId LIMIT 1",
          "a.MovEnt", "a.EntId"),
        t("OtrMovPos", "Ajustes Positivos", "OtrMovPos.jpg",
          Etiquetas({"F. / Reposición:", "Programa:", "Tipo de Ajuste:", "Fecha:", "Proveedor:", "Representante:"}),
          "AlmRepPos", LibroMovimiento::Almacen,
          "SELECT a.PosDoc, d.FinNom, e.PrgSgs, c.MvsTip, b.MovFch, f.ProNom, "
          "COALESCE(g.RepNom, '') || ' ' || COALESCE(g.RepApe, '') || ' ' || COALESCE(g.RepApm, ''), a.ObsId "
          "FROM TblPositivos AS a, TblMovimiento AS b, TblMovimientos AS c, TblFinanciamiento AS d, TblProgramas AS e, "
          "TblProveedores AS f, TblRepresentantes AS g WHERE a.PosId = ? AND a.PosId = b.PosId AND b.MvsId = c.MvsId "
          "AND b.FinId = d.FinId AND b.PrgId = e.PrgId AND a.ProId = f.ProId AND a.RepId = g.RepId ORDER BY b.MovId LIMIT 1",
          "a.MovPos", "a.PosId"),
        t("OtrMovNeg", "Ajustes Negativos", "OtrMovNeg.jpg",
          Etiquetas({"F. / Reposición:", "Programa:", "Tipo de Ajuste:", "Fecha:", "Receptor:", "Representante:"}),
          "AlmRepNeg", LibroMovimiento::Almacen,
          "SELECT a.NegId, d.FinNom, e.PrgSgs, c.MvsTip, b.MovFch, f.RecNom, "
          "COALESCE(g.RepNom, '') || ' ' || COALESCE(g.RepApe, '') || ' ' || COALESCE(g.RepApm, ''), a.ObsId "
          "FROM TblNegativos AS a, TblMovimiento AS b, TblMovimientos AS c, TblFinanciamiento AS d, TblProgramas AS e, "
          "TblReceptores AS f, TblRepresentantes AS g WHERE a.NegId = ? AND a.NegId = b.NegId AND b.MvsId = c.MvsId "
          "AND b.FinId = d.FinId AND b.PrgId = e.PrgId AND a.RecId = f.RecId AND a.RepId = g.RepId ORDER BY b.MovId LIMIT 1",
          "a.MovNeg", "a.NegId"),
        t("OtrMvbDis", "Distribución (Saldo Variable)", "OtrMvbDis.jpg",
          Etiquetas({"F. / Reposición:", "Programa:", "Fecha:", "Botiquín:", "Representante:"}), "DisRepDsv",
          LibroMovimiento::Botiquin,
          "SELECT a.BotId, c.FinNom, d.PrgSgs, b.MvbFch, e.BqsNom, "
          "COALESCE(f.RepNom, '') || ' ' || COALESCE(f.RepApe, '') || ' ' || COALESCE(f.RepApm, ''), a.ObsId "
          "FROM TblBotiquin AS a, TblMovimientoBot AS b, TblFinanciamiento AS c, TblProgramas AS d, TblBotiquines AS e, "
          "TblRepresentantes AS f WHERE a.BotId = ? AND a.BotId = b.BotId AND b.FinId = c.FinId AND b.PrgId = d.PrgId "
          "AND a.BqsId = e.BqsId AND a.RepId = f.RepId ORDER BY b.MvbId LIMIT 1",
          "a.MvbBot", "a.BotId"),
        t("OtrMvbFra", "Consumo Interno", "OtrMvbFra.jpg",
          Etiquetas({"F. / Reposición:", "Programa:", "Fecha:", "Botiquín:", "Representante:"}), "DisRepFra",
          LibroMovimiento::Botiquin,
          "SELECT a.SalDoc, c.FinNom, d.PrgSgs, b.MvbFch, e.BqsNom, "
          "COALESCE(f.RepNom, '') || ' ' || COALESCE(f.RepApe, '') || ' ' || COALESCE(f.RepApm, ''), a.ObsId "
          "FROM TblSalidas AS a, TblMovimientoBot AS b, TblFinanciamiento AS c, TblProgramas AS d, TblBotiquines AS e, "
          "TblRepresentantes AS f WHERE a.SalId = ? AND a.SalId = b.SalId AND b.FinId = c.FinId AND b.PrgId = d.PrgId "
          "AND a.BqsId = e.BqsId AND a.RepId = f.RepId ORDER BY b.MvbId LIMIT 1",
          "a.MvbSal", "a.SalId"),
        t("OtrMvbNeg", "Ajustes Negativos", "OtrMovNeg.jpg",
          Etiquetas({"F. / Reposición:", "Programa:", "Tipo de Ajuste:", "Fecha:", "Botiquín:", "Representante:"}),
          "AlmRepNeg", LibroMovimiento::Botiquin,
          "SELECT a.NegId, d.FinNom, e.PrgSgs, c.MvsTip, b.MvbFch, f.BqsNom, "
          "COALESCE(g.RepNom, '') || ' ' || COALESCE(g.RepApe, '') || ' ' || COALESCE(g.RepApm, ''), a.ObsId "
          "FROM TblNegativos AS a, TblMovimientoBot AS b, TblMovimientos AS c, TblFinanciamiento AS d, TblProgramas AS e, "
          "TblBotiquines AS f, TblRepresentantes AS g WHERE a.NegId = ? AND a.NegId = b.NegId AND b.MvsId = c.MvsId "
          "AND b.FinId = d.FinId AND b.PrgId = e.PrgId AND b.BqsId = f.BqsId AND a.RepId = g.RepId ORDER BY b.MvbId LIMIT 1",
          "a.MvbNeg", "a.NegId"),
    };
    return tipos;
}

// Linear search by exact text; the first match wins.
const Tipo* BuscarTipo(const QString& tipo) {
    for (const Tipo& t : Tipos())
        if (t.diseno.tipo == tipo) return &t;
    return nullptr;
}

} // namespace

const DisenoMovimientoVista* BuscarMovimientoVista(const QString& tipo) {
    const Tipo* t = BuscarTipo(tipo);
    return t ? &t->diseno : nullptr;
}

QStringList TiposMovimientoVista() {
    QStringList r;
    for (const Tipo& t : Tipos()) r << t.diseno.tipo;
    return r;
}

// Returns existe false with empty fields when the kind is unknown or the statement finds no row.
CabeceraMovimiento LeerCabeceraMovimiento(Conexion& db, const DisenoMovimientoVista& d, int id) {
    CabeceraMovimiento c;
    const Tipo* t = BuscarTipo(d.tipo);
    if (!t) return c;
    {
        // The block ends the query before the observation is read through the same connection.
        Consulta q = db.Consultar(QString::fromUtf8(t->cabecera), {id});
        if (!q.Siguiente()) return c;
        c.existe = true;
        c.documento = q.Texto(0);
        // The statement's columns after the document follow the labels; the date reads dd/mm/yyyy.
        for (int i = 0; i < d.etiquetas.size(); ++i) c.valores << FechaDocumento(q.Texto(i + 1));
        // ObsId follows the label columns: with five labels, values come from columns 1 to 5 and
        // ObsId from column 6.
        c.obsId = static_cast<int>(q.Entero(static_cast<int>(d.etiquetas.size()) + 1));
    }
    c.observacion = ObtenerObservacion(db, c.obsId);
    // An observation read as "0" is shown as none.
    if (c.observacion == QLatin1String("0")) c.observacion.clear();
    return c;
}

Sentencia ConsultaLineasMovimiento(const DisenoMovimientoVista& d, int id) {
    const Tipo* t = BuscarTipo(d.tipo);
    if (!t) return {};
    // %1 is the kind's quantity column, %2 its header-id column and %3 the ledger table. For
    // OtrMovEnt this gives a.MovEnt, a.EntId and TblMovimiento. Column 8 is the line's cost,
    // quantity × Val(LotCos).
    return {QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, %1, c.LotCos, "
                           "%1 * Val(c.LotCos) FROM %3 AS a, TblSeleccion AS b, TblLotes AS c "
                           "WHERE %2 = ? AND a.SelId = b.SelId AND a.LotId = c.LotId "
                           "ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES")
                .arg(QLatin1String(t->cantidad), QLatin1String(t->documento),
                     d.libro == LibroMovimiento::Almacen ? QStringLiteral("TblMovimiento") : QStringLiteral("TblMovimientoBot")),
            {id}};
}

FilasLista LeerLineasMovimiento(Conexion& db, const DisenoMovimientoVista& d, int id) {
    const Sentencia s = ConsultaLineasMovimiento(d, id);
    // An unknown kind builds an empty statement, which gives no rows instead of running.
    if (s.sql.isEmpty()) return {};
    return LeerFilas(db, s, ColumnasLineasMovimiento);
}

QString TotalFormateado(const FilasLista& filas, int columna) {
    double total = 0;
    // Each cell goes through Val. A row shorter than the column adds Val of an empty text.
    for (const QStringList& f : filas) total += Val(f.value(columna));
    // For example, 1250.5 takes the thousands format; 999 keeps the plain decimal one.
    return total > 999 ? FormatoMiles(total) : FormatoDecimal(total);
}

std::array<QString, 11> ParametrosImpresionMovimiento(const DisenoMovimientoVista& d, const QString& numero,
                                                      const QString& documento, const QStringList& valores,
                                                      const QString& total, const QString& observacion) {
    // Slot 0 is never set. Slots 3 and 4 always take the first two header values, the source and
    // the programme.
    std::array<QString, 11> p{};
    const auto v = [&valores](int i) { return valores.value(i); };
    p[3] = v(0);
    p[4] = v(1);
    p[8] = total;
    p[9] = observacion;
    // Kit kinds (labels: source, programme, date, kit, representative): the document goes to slot
    // 1 and the id to slot 2, the opposite of the store kinds. The kit goes to 5, the
    // representative to 6 and the date to 7.
    if (d.tipo == QLatin1String("OtrMvbDis") || d.tipo == QLatin1String("OtrMvbFra")) {
        p[1] = documento;
        p[2] = numero;
        p[5] = v(3);
        p[6] = v(4);
        p[7] = v(2);
    } else if (d.tipo == QLatin1String("OtrMovEnt")) {
        p[1] = numero;
        p[2] = documento;
        p[5] = v(3);
        p[6] = v(4);
        p[10] = v(2);
    } else {
        p[1] = numero;
        p[2] = documento;
        p[5] = v(2);
        p[6] = v(4);
        p[7] = v(5);
        p[10] = v(3);
    }
    return p;
}

} // namespace pluva
