/*
 * Describes how one saved internal-distribution document is shown and printed. DocumentoDeClave
 * turns the window key into one of three document kinds. DisenoDocumento hands back that kind's
 * fixed layout: caption, picture, template, grid columns, widths, total column, search columns and
 * header labels. ConsultaLineasDistribucion builds the lines' SQL for a document id, adds any
 * one-column search condition and appends a fixed ordering. The same statement feeds both the grid
 * and the printout. BusquedaDistribucionTresCajas tells the search box which columns take three
 * text parts.
 */
#include "dispensing/distribuciones_reporte.h"

namespace pluva {

// Any key other than the three listed gives no document, and the caller must handle the empty
// optional.
std::optional<DocumentoDistribucion> DocumentoDeClave(const QString& clave) {
    if (clave == QStringLiteral("DisRepDsv")) return DocumentoDistribucion::Variable;
    if (clave == QStringLiteral("DisRepDsf")) return DocumentoDistribucion::Fija;
    if (clave == QStringLiteral("DisRepFra")) return DocumentoDistribucion::Consumo;
    return std::nullopt;
}

// The layouts are function-local statics built on first use, so the returned reference stays valid
// for the whole program.
const DisenoDocumentoDistribucion& DisenoDocumento(DocumentoDistribucion documento) {
    static const QStringList titulosBotiquin{QStringLiteral("Código"),      QStringLiteral("Suministro"),
                                             QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."),
                                             QStringLiteral("Lote"),        QStringLiteral("Fecha Vto."),
                                             QStringLiteral("Cantidad"),    QStringLiteral("C./Unitario"),
                                             QStringLiteral("C./Total")};
    // There are nine widths, one per title above. Index 8 (columnaTotal) is "C./Total", the ninth
    // title.
    static const std::vector<int> anchosBotiquin{900, 4350, 2000, 2000, 1500, 1000, 1000, 1000, 1000};
    static const QStringList busquedaBotiquin{QStringLiteral("Código"),
                                              QStringLiteral("Suministro"),
                                              QStringLiteral("Suministro Esencial"),
                                              QStringLiteral("Suministro NO Esencial"),
                                              QStringLiteral("Nº de Lote"),
                                              QStringLiteral("Fecha de Vencimiento")};
    static const QStringList cabecera{QStringLiteral("F. / Reposición:"), QStringLiteral("Programa:"),
                                      QStringLiteral("Botiquín:"), QStringLiteral("Representante:"), QStringLiteral("Fecha:")};
    // Variable and consumption layouts share the kit grid, search list and header labels. They
    // differ only in caption, picture and template.
    static const DisenoDocumentoDistribucion variable{
        QStringLiteral("Distribución > Reportes > Distribución Interna (Saldo Variable)"),
        QStringLiteral("\\Imagenes\\DisRepDsv.jpg"),
        QStringLiteral("\\Reportes\\DisRepDsv.kvx"),
        12, titulosBotiquin, anchosBotiquin, 8, busquedaBotiquin, cabecera};
    static const DisenoDocumentoDistribucion consumo{
        QStringLiteral("Distribución > Reportes > Consumo Interno"),
        QStringLiteral("\\Imagenes\\DisRepFra.jpg"),
        QStringLiteral("\\Reportes\\DisRepFra.kvx"),
        12, titulosBotiquin, anchosBotiquin, 8, busquedaBotiquin, cabecera};
    // The fixed layout has no lot or expiry columns, so its total sits at index 6 of seven. It
    // starts one row lower (13) because its header has an extra "Fecha Revisión:" label, and it
    // searches by Cantidad instead of lot or expiry.
    static const DisenoDocumentoDistribucion fija{
        QStringLiteral("Distribución > Reportes > Distribución Interna (Saldo Fijo)"),
        QStringLiteral("\\Imagenes\\DisRepDsf.jpg"),
        QStringLiteral("\\Reportes\\DisRepDsf.kvx"),
        13,
        {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Presentación"),
         QStringLiteral("Concentración/Unid."), QStringLiteral("Cantidad"), QStringLiteral("C./Unitario"),
         QStringLiteral("C./Total")},
        {900, 5000, 3000, 2550, 1100, 1100, 1100},
        6,
        {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Suministro Esencial"),
         QStringLiteral("Suministro NO Esencial"), QStringLiteral("Cantidad")},
        {QStringLiteral("F. / Reposición:"), QStringLiteral("Programa:"), QStringLiteral("Botiquín:"),
         QStringLiteral("Representante:"), QStringLiteral("Fecha Revisión:"), QStringLiteral("Fecha:")}};
    // Consumo breaks out of the switch, and any value outside the three kinds also ends at the
    // return below, which yields the consumption layout.
    switch (documento) {
    case DocumentoDistribucion::Variable: return variable;
    case DocumentoDistribucion::Fija: return fija;
    case DocumentoDistribucion::Consumo: break;
    }
    return consumo;
}

// These columns split into three parts: name, form and concentration for the supply searches, or
// day, month and year for the expiry date.
bool BusquedaDistribucionTresCajas(const QString& columna) {
    return columna == QStringLiteral("Suministro") || columna == QStringLiteral("Suministro Esencial") ||
           columna == QStringLiteral("Suministro NO Esencial") || columna == QStringLiteral("Fecha de Vencimiento");
}

// The lines come from different sources. Variable lines are kit-ledger rows by BotId (MvbBot
// quantity), consumption lines are kit-ledger rows by SalId (MvbSal quantity), and fixed lines are
// TblDistribucion rows by DisId. Each line total is quantity × Val(cost).
Sentencia ConsultaLineasDistribucion(DocumentoDistribucion documento, int id, const BusquedaLista* b) {
    Sentencia s;
    switch (documento) {
    case DocumentoDistribucion::Variable:
        // Each base statement ends with a space, so appended conditions and the ORDER BY join
        // without gluing words together.
        s.sql = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, a.MvbBot, a.MvbCos, "
                               "a.MvbBot * Val(a.MvbCos) "
                               "FROM TblMovimientoBot AS a, TblSeleccion AS b, TblLotes AS c "
                               "WHERE a.BotId = ? AND a.SelId = b.SelId AND a.LotId = c.LotId ");
        break;
    case DocumentoDistribucion::Consumo:
        s.sql = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, a.MvbSal, a.MvbCos, "
                               "a.MvbSal * Val(a.MvbCos) "
                               "FROM TblMovimientoBot AS a, TblSeleccion AS b, TblLotes AS c "
                               "WHERE a.SalId = ? AND a.SelId = b.SelId AND a.LotId = c.LotId ");
        break;
    case DocumentoDistribucion::Fija:
        s.sql = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, a.DisCan, a.DisCos, a.DisCan * Val(a.DisCos) "
                               "FROM TblDistribucion AS a, TblSeleccion AS b "
                               "WHERE a.DisId = ? AND a.SelId = b.SelId ");
        break;
    }
    // The id binds the single placeholder of the base statement. Placeholders added with the
    // conditions follow it.
    s.parametros << id;
    if (b) {
        Condiciones c;
        // Lot number and expiry searches apply only to kit-ledger documents, since only those join
        // TblLotes as c; Cantidad applies only to fixed ones.
        const bool botiquin = documento != DocumentoDistribucion::Fija;
        auto nombre = [&] {
            c.Prefijo(QStringLiteral("b.SelNom"), b->texto1);
            c.Prefijo(QStringLiteral("b.SelFof"), b->texto2);
            c.Prefijo(QStringLiteral("b.SelCon"), b->texto3);
        };
        if (b->columna == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("b.SelCod"), b->texto);
        } else if (b->columna == QStringLiteral("Suministro")) {
            nombre();
        } else if (b->columna == QStringLiteral("Suministro Esencial")) {
            nombre();
            // SelTip below 4 marks an essential supply and above 3 a non-essential one, matching
            // the labels these search columns carry.
            c.Fija(QStringLiteral("AND b.SelTip < 4 "));
        } else if (b->columna == QStringLiteral("Suministro NO Esencial")) {
            nombre();
            c.Fija(QStringLiteral("AND b.SelTip > 3 "));
        } else if (botiquin && b->columna == QStringLiteral("Nº de Lote")) {
            c.Prefijo(QStringLiteral("c.LotNro"), b->texto);
        } else if (botiquin && b->columna == QStringLiteral("Fecha de Vencimiento")) {
            c.Prefijo(QStringLiteral("Day(c.LotVto)"), b->texto1);
            c.Prefijo(QStringLiteral("Month(c.LotVto)"), b->texto2);
            c.Prefijo(QStringLiteral("Year(c.LotVto)"), b->texto3);
        } else if (!botiquin && b->columna == QStringLiteral("Cantidad")) {
            c.Prefijo(QStringLiteral("a.DisCan"), b->texto);
        }
        Agregar(s, c);
    }
    // Ordering by SelTip first lists essential supplies before the rest, then by name, form and
    // concentration in the ES collation.
    s.sql += QStringLiteral("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES");
    return s;
}

} // namespace pluva
