/*
 * Holds a fixed table of four list designs, built once on first use, and the query and row mapping
 * that each design needs. BuscarListaAlmacen picks a design by the print view's key.
 * ListarComprobantesAlmacen then builds one of three voucher queries by the design's type, narrows
 * it by the chosen search column and returns the newest rows. ComprobanteDeFila maps a shown row
 * back to a voucher and relies on the exact column order that query selects. The two
 * negative-adjustment designs differ only in key, negTip, title and image.
 */
#include "storage/comprobantes_lista.h"

#include "domain/filas_mostradas.h"

namespace pluva {

namespace {

// Builds QStrings from UTF-8 literals so that texts with "º" and accents read correctly.
QString S(const char* t) { return QString::fromUtf8(t); }

const std::vector<DisenoListaAlmacen>& Disenos() {
    // The static local is initialized once, so the pointers BuscarListaAlmacen returns into it
    // stay valid for the rest of the program.
    static const std::vector<DisenoListaAlmacen> d = [] {
        const QStringList ajuste{S("Nº"), S("Nº Doc."), S("F. / Reposición"), S("Programa"), S("Tipo de Ajuste"),
                                 S("Proveedor"), S("Representante"), S("Fecha"), S("Obs")};
        QStringList negativo = ajuste;
        // Negative adjustments show a receptor in the sixth column (index 5) where positives show
        // a supplier.
        negativo[5] = S("Receptor");
        // The last width, 0, belongs to the Obs column, whose ObsId is still selected so that
        // ComprobanteDeFila can read it.
        const std::vector<int> anchosAjuste{700, 1000, 1500, 1500, 3000, 2100, 3000, 1000, 0};
        QStringList buscaNeg{S("Nº"), S("Nº Documento"), S("F. / Reposición"), S("Programa"), S("Tipo de Ajuste"),
                             S("Receptor"), S("Representante"), S("Fecha")};
        return std::vector<DisenoListaAlmacen>{
            {S("AlmRepEnt"), TipoComprobante::Entrada, 0, S("Lista de Reportes (Entradas)"), S("OtrLisAlmEnt.jpg"),
             {S("Nº"), S("Nº Doc."), S("F. / Reposición"), S("Programa"), S("Proveedor"), S("Representante"), S("Fecha"),
              S("Obs")},
             {700, 1000, 1500, 1600, 3000, 5000, 1000, 0},
             {S("Nº"), S("Nº Documento"), S("F. / Reposición"), S("Programa"), S("Proveedor"), S("Representante"), S("Fecha")},
             S("No hay entradas registradas."), S("No hay entradas con esa búsqueda.")},
            {S("AlmRepPos"), TipoComprobante::Positivo, 0, S("Lista de Reportes (Ajustes Positivos)"), S("OtrLisAlmPos.jpg"),
             ajuste, anchosAjuste,
             {S("Nº"), S("Nº Documento"), S("F. / Reposición"), S("Programa"), S("Tipo de Ajuste"), S("Proveedor"),
              S("Representante"), S("Fecha")},
             S("No hay ajustes positivos registrados."), S("No hay ajustes positivos con esa búsqueda.")},
            {S("AlmRepNeg"), TipoComprobante::Negativo, 1, S("Lista de Reportes (Ajustes Negativos)"), S("OtrLisAlmNeg.jpg"),
             negativo, anchosAjuste, buscaNeg, S("No hay ajustes negativos registrados."),
             S("No hay ajustes negativos con esa búsqueda.")},
            {S("DisRepNeg"), TipoComprobante::Negativo, 2, S("Lista de Reportes (Ajustes Negativos - Distribución)"),
             S("OtrLisAlmNed.jpg"), negativo, anchosAjuste, buscaNeg, S("No hay ajustes negativos registrados."),
             S("No hay ajustes negativos con esa búsqueda.")},
        };
    }();
    return d;
}

QString Nombres(const char* alias) {
    // Each name part is wrapped in COALESCE so one missing part does not make the whole
    // concatenation NULL. The alias selects the representatives' table in whichever query uses it.
    return QStringLiteral("COALESCE(%1.RepNom, '') || ' ' || COALESCE(%1.RepApe, '') || ' ' || COALESCE(%1.RepApm, '')")
        .arg(QLatin1String(alias));
}

} // namespace

const DisenoListaAlmacen* BuscarListaAlmacen(const QString& clave) {
    // Linear search over the four designs. It returns null when the key matches none, and the list
    // window checks for that.
    for (const auto& d : Disenos())
        if (d.clave == clave) return &d;
    return nullptr;
}

bool TresCajasListaAlmacen(const QString& columna) {
    // True only for Representante and Fecha, the two columns searched below through PrefijosNombre
    // and PrefijosFecha rather than one prefix.
    return columna == QLatin1String("Representante") || columna == QLatin1String("Fecha");
}

FilasLista ListarComprobantesAlmacen(Conexion& db, const DisenoListaAlmacen& d, const BusquedaLista& b) {
    Sentencia s;
    // Column expressions searched: number, document, source, programme, type, party, representative alias.
    QString numero, documento, fuente, programa, tipo, parte, rep;
    // Adjustments select nine columns, including the adjustment type; entries select eight.
    int campos = 9;
    if (d.tipo == TipoComprobante::Entrada) {
        s.sql = QStringLiteral("SELECT DISTINCT a.EntId, a.EntDoc, c.FinNom, d.PrgSgs, e.ProNom, %1, b.MovFch, a.ObsId "
                               "FROM TblEntradas AS a, TblMovimiento AS b, TblFinanciamiento AS c, TblProgramas AS d, "
                               "TblProveedores AS e, TblRepresentantes AS f "
                               "WHERE a.EntId = b.EntId AND a.EntId > 0 AND b.FinId = c.FinId AND b.PrgId = d.PrgId "
                               "AND a.ProId = e.ProId AND a.RepId = f.RepId ")
                    .arg(Nombres("f"));
        numero = S("CAST(a.EntId AS TEXT)");
        documento = S("a.EntDoc");
        fuente = S("c.FinNom");
        programa = S("d.PrgSgs");
        parte = S("e.ProNom");
        rep = S("f");
        campos = 8;
    } else if (d.tipo == TipoComprobante::Positivo) {
        // Document 1, the initial inventory, is not a voucher of this list.
        s.sql = QStringLiteral("SELECT DISTINCT a.PosId, a.PosDoc, d.FinNom, e.PrgSgs, c.MvsTip, f.ProNom, %1, b.MovFch, a.ObsId "
                               "FROM TblPositivos AS a, TblMovimiento AS b, TblMovimientos AS c, TblFinanciamiento AS d, "
                               "TblProgramas AS e, TblProveedores AS f, TblRepresentantes AS g "
                               "WHERE a.PosId = b.PosId AND a.PosId > 1 AND b.MvsId = c.MvsId AND b.FinId = d.FinId "
                               "AND b.PrgId = e.PrgId AND a.ProId = f.ProId AND a.RepId = g.RepId ")
                    .arg(Nombres("g"));
        numero = S("CAST(a.PosId AS TEXT)");
        documento = S("a.PosDoc");
        parte = S("f.ProNom");
    } else {
        // Negative adjustments have no document-number column, so NegId is selected twice. This
        // keeps the same column count and order as the positive query.
        s.sql = QStringLiteral("SELECT DISTINCT a.NegId, a.NegId, d.FinNom, e.PrgSgs, c.MvsTip, f.RecNom, %1, b.MovFch, a.ObsId "
                               "FROM TblNegativos AS a, TblMovimiento AS b, TblMovimientos AS c, TblFinanciamiento AS d, "
                               "TblProgramas AS e, TblReceptores AS f, TblRepresentantes AS g "
                               "WHERE a.NegId = b.NegId AND a.NegId > 0 AND a.NegTip = ? AND b.MvsId = c.MvsId "
                               "AND b.FinId = d.FinId AND b.PrgId = e.PrgId AND a.RecId = f.RecId AND a.RepId = g.RepId ")
                    .arg(Nombres("g"));
        // negTip binds the single "?" in this WHERE: 1 or 2, depending on the design.
        s.parametros << d.negTip;
        numero = documento = S("CAST(a.NegId AS TEXT)");
        parte = S("f.RecNom");
    }
    // Both adjustment queries use the same aliases for financing, programme, movement type and
    // representatives (d, e, c, g), so these are set once here.
    if (d.tipo != TipoComprobante::Entrada) {
        fuente = S("d.FinNom");
        programa = S("e.PrgSgs");
        tipo = S("c.MvsTip");
        rep = S("g");
    }
    // Only one column is searched at a time. An unknown column, or "Tipo de Ajuste" on entries
    // (where tipo is empty), adds no prefix condition.
    if (b.activa) {
        Condiciones w;
        const QString& col = b.columna;
        if (col == QLatin1String("Nº")) w.Prefijo(numero, b.texto);
        else if (col == QStringLiteral("Nº Documento")) w.Prefijo(documento, b.texto);
        else if (col == QStringLiteral("F. / Reposición")) w.Prefijo(fuente, b.texto);
        else if (col == QLatin1String("Programa")) w.Prefijo(programa, b.texto);
        else if (col == QLatin1String("Tipo de Ajuste") && !tipo.isEmpty()) w.Prefijo(tipo, b.texto);
        else if (col == QLatin1String("Proveedor") || col == QLatin1String("Receptor")) w.Prefijo(parte, b.texto);
        else if (col == QLatin1String("Representante"))
            PrefijosNombre(w, rep + S(".RepNom"), rep + S(".RepApe"), rep + S(".RepApm"), b);
        else if (col == QLatin1String("Fecha")) PrefijosFecha(w, S("b.MovFch"), b);
        Agregar(s, w);
    }
    // Rows are ordered newest first by the voucher id in column 1 and capped at MaximoFilasLista.
    // Each SQL piece ends in a space, so the clauses join cleanly.
    s.sql += QStringLiteral("ORDER BY 1 DESC LIMIT %1").arg(MaximoFilasLista);
    // campos tells LeerFilas how many columns to take from each row.
    return LeerFilas(db, s, campos);
}

ImpresionComprobante ComprobanteDeFila(const DisenoListaAlmacen& d, const QStringList& f) {
    ImpresionComprobante c;
    c.tipo = d.tipo;
    // Cells are read by position. value() yields an empty string past the row's end, so a short
    // row gives 0 ids and empty texts.
    c.id = f.value(0).toInt();
    // For negative adjustments, cell 1 is the repeated NegId, so documento holds the id's text.
    c.documento = f.value(1);
    c.fuente = f.value(2);
    c.programa = f.value(3);
    // Entries have no adjustment-type column, so their later cells sit one to the left: party at
    // 4, representative at 5, date at 6, ObsId at 7.
    if (d.tipo == TipoComprobante::Entrada) {
        c.parte = f.value(4);
        c.representante = f.value(5);
        c.fecha = f.value(6);
        c.obsId = f.value(7).toInt();
    } else {
        c.tipoAjuste = f.value(4);
        c.parte = f.value(5);
        c.representante = f.value(6);
        c.fecha = f.value(7);
        c.obsId = f.value(8).toInt();
    }
    return c;
}

} // namespace pluva
