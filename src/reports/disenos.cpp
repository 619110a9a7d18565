/*
 * Builds, once each, the tables of printout layouts that tie a report key to a title, the sheet
 * row where data starts, the header cells and, optionally, a grid-to-sheet column map, column
 * titles and hidden columns. Header cells come from P, for a numbered parameter slot with its
 * label, and from V and its shorthands, for a fixed value such as the department, whose standing
 * label EtiquetaFuente gives. Query printouts and grid printouts have separate tables, each held
 * in a function-local static built on first use and searched linearly by key. The same key, as
 * "AlmRepSdo", may therefore carry a different layout in each table. The prescription receipt and
 * the chart layouts have their own statics and lookups.
 */
#include "reports/disenos.h"

namespace pluva {
namespace {

using F = FuenteEncabezado;
using Celdas = std::vector<CeldaEncabezado>;
using Columnas = std::vector<std::pair<int, int>>;

// A parameter cell: fila and columna place it on the sheet, slot picks the parameter value, and
// the label defaults to an empty string. Example: P(3, 9, 1, "Nº:") puts parameter 1 at row 3,
// column 9 labelled "Nº:".
CeldaEncabezado P(int fila, int columna, int slot, const char* etiqueta = "") {
    return {fila, columna, F::Parametro, slot, etiqueta};
}
// A fixed-value cell: its slot is always 0 and its label null unless one is given. So Dep(5, 2) is
// the department at row 5, column 2 with no label of its own.
CeldaEncabezado V(int fila, int columna, F fuente, const char* etiqueta = nullptr) {
    return {fila, columna, fuente, 0, etiqueta};
}
// Shorthands for the facility block and the dispenser line, each taking only the position.
CeldaEncabezado Dep(int f, int c) { return V(f, c, F::Departamento); }
CeldaEncabezado Red(int f, int c) { return V(f, c, F::Red); }
CeldaEncabezado Mun(int f, int c) { return V(f, c, F::Municipio); }
CeldaEncabezado Est(int f, int c) { return V(f, c, F::Establecimiento); }
CeldaEncabezado Res(int f, int c) { return V(f, c, F::Responsable); }
CeldaEncabezado Dsp(int f, int c) { return V(f, c, F::Dispensador); }

// Assembles a layout. conEncabezado defaults to true, and the column map, titles and hidden
// columns to empty. Key and title go through fromUtf8, so accented titles keep their characters.
DisenoReporte D(const char* clave, const char* titulo, int fila, Celdas celdas, bool conEncabezado = true,
                Columnas columnas = {}, QStringList titulos = {}, std::vector<int> ocultas = {}) {
    DisenoReporte d;
    d.clave = QString::fromUtf8(clave);
    d.titulo = QString::fromUtf8(titulo);
    d.filaInicial = fila;
    d.celdas = std::move(celdas);
    d.conEncabezado = conEncabezado;
    d.columnas = std::move(columnas);
    d.titulosColumnas = std::move(titulos);
    d.ocultas = std::move(ocultas);
    return d;
}

// grid columns desde..hasta to sheet columns desde + corrimiento …
Columnas Tramo(int desde, int hasta, int corrimiento) {
    Columnas r;
    // Both bounds are inclusive. Example: Tramo(0, 5, 1) gives (0,1) … (5,6), and Tramo(1, 4, 0)
    // maps columns 1 to 4 onto themselves. A hasta below desde yields an empty map.
    for (int g = desde; g <= hasta; ++g) r.emplace_back(g, g + corrimiento);
    return r;
}
Columnas Unir(Columnas a, const Columnas& b) {
    // Appends b after the copy a, leaving the caller's map untouched. Example: Unir({{0, 1}},
    // Tramo(2, 13, 0)) sends grid column 0 to sheet column 1 and grid columns 2 to 13 to
    // themselves, so grid column 1 has no sheet column.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Labels repeated across many layouts below.
const char* const kClasificacion = "Clasificación:";
const char* const kFuente = "F. / Reposición:";
const char* const kTotal = "Total (Bs.):";
const char* const kObservacion = "Observación:";

// Column headings written from UTF-8 texts.
QStringList TitulosDe(std::initializer_list<const char*> textos) {
    QStringList t;
    for (const char* x : textos) t << QString::fromUtf8(x);
    return t;
}

const QStringList kColumnasComprobante = {
    QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Presentación"),
    QStringLiteral("Concentración/Unidad de M."), QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."),
    QStringLiteral("Cantidad"), QStringLiteral("Costo Unitario"), QStringLiteral("Costo Total")};

// The lines of a kit document as its print view's grid titles them: a variable-balance
// distribution and an internal consumption, and a fixed-balance distribution.
const QStringList kColumnasBotiquin = {
    QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."),
    QStringLiteral("Lote"), QStringLiteral("Fecha Vto."), QStringLiteral("Cantidad"), QStringLiteral("C./Unitario"),
    QStringLiteral("C./Total")};
// Seven headings: the fixed-balance kit document has no lot or expiry column.
const QStringList kColumnasBotiquinFijo = {
    QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Presentación"),
    QStringLiteral("Concentración/Unid."), QStringLiteral("Cantidad"), QStringLiteral("C./Unitario"),
    QStringLiteral("C./Total")};

// The rational-use lists as their grids title them; the record's id (first column) and,
// for prescribers and dispensers, its data status (last column) stay hidden.
const QStringList kColumnasPersonalUso = {
    QString(), QStringLiteral("Nombres"), QStringLiteral("Apellidos"), QStringLiteral("Doc./Identidad"),
    QStringLiteral("Celular"), QStringLiteral("Correo Electrónico"), QStringLiteral("Profesión"), QStringLiteral("Cargo"),
    QString()};

// The positive and negative adjustment layouts share every cell. Only the label of parameter 6 at
// row 9, column 2 differs: parte, "Proveedor:" or "Receptor:".
Celdas Ajuste(const char* parte) {
    return {P(3, 9, 1, "Nº:"), P(3, 7, 2, "Nº Doc.:"), Dep(5, 2), Red(5, 4), P(5, 7, 5, "Tipo de Ajuste:"), Mun(6, 2),
            Est(6, 4), P(6, 7, 3, kFuente), Res(7, 2), P(7, 4, 10, "Fecha:"), P(7, 7, 4, "Programa:"),
            P(9, 2, 6, parte), P(9, 5, 7, "Representante:"), P(14, 9, 8, kTotal), P(16, 2, 9, kObservacion),
            Dsp(18, 2)};
}

// Selection header: classification is parameter 0 at row 3 and programme parameter 1 at row 7,
// with the dispenser at row 13.
Celdas SeleccionCeldas() {
    return {P(3, 4, 0, kClasificacion), Dep(5, 2), Red(5, 4), Mun(6, 2), Est(6, 4), Res(7, 2), P(7, 4, 1, "Programa:"),
            Dsp(13, 2)};
}

// Same slots and rows as SeleccionCeldas, with the right-hand block in column 6 and the
// classification in column 7 instead of column 4.
Celdas SeleccionRelacionadosCeldas() {
    return {P(3, 7, 0, kClasificacion), Dep(5, 2), Red(5, 6), Mun(6, 2), Est(6, 6), Res(7, 2), P(7, 6, 1, "Programa:"),
            Dsp(13, 2)};
}

// Shared by the supplies lists of inputs and reagents ("SelRepIns", "SelRepRea").
const QStringList kColumnasSeleccionInsumos = {QStringLiteral("Código"), QStringLiteral("Nombre"),
                                               QStringLiteral("Presentación"), QStringLiteral("Unidad de Manejo"),
                                               QStringLiteral("C./Val.")};
const QStringList kColumnasSeleccionServicios = {QStringLiteral("Código"), QStringLiteral("Servicios"),
                                                 QStringLiteral("Costo"), QStringLiteral("Grupo"),
                                                 QStringLiteral("Tipo"), QStringLiteral("Nivel")};
// Eight headings, the service's four and then the related supply's four, so "Código" appears
// twice.
const QStringList kColumnasSeleccionRelacionados = {
    QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Costo"), QStringLiteral("T"),
    QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Presentación"),
    QStringLiteral("Concentr./Unidad de M.")};

// The monthly movement report: the item, then opening balance, received, consumed, positive
// and negative adjustments and closing balance per source (S, P, V) and in total.
QStringList ColumnasImm() {
    QStringList t = {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                     QStringLiteral("Con./Unid.")};
    for (const char* grupo : {"SIM", "RM", "CM", "AP(+)", "AN(-)", "SFM"}) {
        const QString g = QString::fromLatin1(grupo);
        for (const char* f : {"S", "P", "V", "T"}) {
            // Only "AP(+)" and "AN(-)" start with 'A', so just these two groups lose their "-T"
            // heading.
            if (f[0] == 'T' && g.startsWith(QLatin1Char('A'))) continue;  // adjustments have no total
            t << g + QLatin1Char('-') + QLatin1String(f);
        }
    }
    // Count: 4 item headings, 6 groups of four less the 2 skipped totals (22), then SelId and
    // SelSal: 28 in all. BexRepImm hides numbers 27 and 28, these last two.
    return t << QStringLiteral("SelId") << QStringLiteral("SelSal");
}
// Built once during static initialisation from ColumnasImm.
const QStringList kColumnasImm = ColumnasImm();

// The quarterly order as its grid heads it: the item; closing balance per source and total;
// consumption of the three months and the monthly average per source; total average and
// months of stock; maximum quantity and quantity to order per source and total; the item's
// id (hidden).
const QStringList kColumnasCpt = TitulosDe({
    "Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "SFP  S", "SFP  P", "SFP  V", "SFP  T", "CS-1", "CS-2",
    "CS-3", "CPM-S", "CP-1", "CP-2", "CP-3", "CPM-P", "CV-1", "CV-2", "CV-3", "CPM-V", "CPM-T", "MED", "CM  S", "CM  P",
    "CM  V", "CM  T", "CS  S", "CS  P", "CS  V", "CS  T", "SelId"});

// The storage vouchers print the lines as their print view's grid heads them.
const QStringList kColumnasVale = TitulosDe({"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Lote", "Fecha Vto.",
                                             "Cantidad", "C./Unitario", "C./Total"});

// The programming of needs: the supply, its average cost, the twelve months, then the
// need, the increment, the quantity programmed, its cost and the observation.
QStringList ColumnasProgramacion() {
    // 5 + 12 + 6 = 23 headings, the months titled "Mes 1" to "Mes 12".
    QStringList t = TitulosDe({"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "C./Promedio"});
    for (int m = 1; m <= 12; ++m) t << QStringLiteral("Mes %1").arg(m);
    return t + TitulosDe({"CPM", "Total", "%/Inc.", "Programado", "Costo", "Observaciones"});
}

const QStringList kColumnasSolicitud = TitulosDe({"Código", "Suministro", "Forma F./Presentación", "Consentración/Unidad",
                                                  "Cantidad Sol.", "C./Unitario", "C./Total"});

// The monthly movement and cost tables: the supply, the year's total and its months.
const QStringList kColumnasGestion = TitulosDe({"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Total", "Ene",
                                                "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov",
                                                "Dic"});

// The physical inventory; valued, with the unit and total cost.
QStringList ColumnasInventario(bool valorizado) {
    // 9 headings, or 11 when valued. "AlmRepInv" takes the first form and "AlmRepInvVal" the
    // second.
    QStringList t = TitulosDe({"Código", "Nombre", "Forma F./Pres.", "Con./Unid.", "Nº de Lote", "G", "N", "Fecha Vto.",
                               "Cantidad"});
    if (valorizado) t << QStringLiteral("C./Unit.") << QStringLiteral("C./Total");
    return t;
}

// The per-source monthly report and quarterly order: the supply and its unit cost, each
// quantity followed by its value, the supply's id last.
const QStringList kColumnasImf = TitulosDe({"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "C./Unitario", "SIM",
                                            "Costo", "RM", "Costo", "CM", "Costo", "AP(+)", "Costo", "AN(-)", "Costo",
                                            "SFM", "Costo", "SelId"});
// 21 headings. Hidden numbers count from 1, so BexRepCpf's 5, 7, 9, 11, 13, 15, 18, 20 and 21 are
// the unit cost, every "Costo" and "SelId", leaving MED (16) and CM (17) visible. The valued
// variant hides only 21.
const QStringList kColumnasCpf = TitulosDe({"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "C./Unitario", "SFP",
                                            "Costo", "CM-1", "Costo", "CM-2", "Costo", "CM-3", "Costo", "CPM", "Costo",
                                            "MED", "CM", "Costo", "CS", "Costo", "SelId"});

Celdas Partes() {
    // Shared by the suppliers, receivers and representatives lists; classification is parameter 0
    // at row 7, column 5.
    return {Dep(5, 2), Red(5, 5), Mun(6, 2), Est(6, 5), Res(7, 2), P(7, 5, 0, kClasificacion), Dsp(13, 2)};
}

Celdas AlmacenSaldos() {
    // Balances header: the facility block from column 3 and the source as parameter 4. Used for
    // "AlmRepSdo" in both tables.
    return {P(3, 5, 0, kClasificacion), Dep(5, 3), Red(5, 5), Mun(6, 3), Est(6, 5), Res(7, 3), P(7, 5, 4, kFuente),
            Dsp(13, 3)};
}

// The two chart headers differ only in the right-hand column of the facility block: 4 for the
// simple charts, 9 for the monthly ones.
Celdas GraficaSimple() { return {Dep(5, 2), Red(5, 4), Mun(6, 2), Est(6, 4), Res(7, 2), Dsp(13, 2)}; }
Celdas GraficaMeses() { return {Dep(5, 2), Red(5, 9), Mun(6, 2), Est(6, 9), Res(7, 2), Dsp(13, 2)}; }

Celdas Raa(bool suministros) {
    // Grouped attentions: facility values down column 3, criteria parameters 0 to 5 down column 5,
    // the totals label at row 15, column 4, and the first total at column 6.
    Celdas c = {Dep(5, 3), Red(6, 3), Mun(7, 3), Est(8, 3), Res(9, 3), P(5, 5, 0, kFuente), P(6, 5, 1, "Programa:"),
                P(7, 5, 2, "Tipo de Atención:"), P(8, 5, 3, "Periodo:"), P(9, 5, 4, "Nº de Pacientes:"),
                P(10, 5, 5, "Nº de Atenciones:"), P(15, 4, 6, "Total:"), P(15, 6, 7)};
    // The supplies variant adds a second total, parameter 8 at row 15, column 7.
    if (suministros) c.push_back(P(15, 7, 8));
    // Pushed after the optional total, so the dispenser is the last cell in both variants.
    c.push_back(Dsp(17, 3));
    return c;
}

Celdas Rar(bool costos) {
    // Performed attentions: classification is parameter 0 at row 9, column 16, and the totals are
    // parameters 7 and 8 at row 15, columns 14 and 15, after the label in column 13.
    Celdas c = {Dep(5, 3), Red(5, 16), Mun(6, 3), Est(6, 16), P(7, 3, 1, kFuente), P(7, 16, 2, "Programa:"),
                P(8, 3, 3, "Periodo:"), P(8, 16, 4, "Prescriptor:"), P(9, 3, 5, "Sexo y Edad:"),
                P(9, 16, 0, kClasificacion), P(15, 13, 6, "Total:"), P(15, 14, 7), P(15, 15, 8)};
    if (costos) {
        // With costs, parameters 9 and 10 add totals at row 15, columns 18 and 19.
        c.push_back(P(15, 18, 9));
        c.push_back(P(15, 19, 10));
    }
    c.push_back(Dsp(19, 3));
    return c;
}

Celdas Servicios(bool traslado) {
    // Cells common to both service layouts, up to the month as parameter 4 at row 9.
    Celdas c = {P(3, 7, 0, "Nº Doc.:"), P(5, 3, 1, "Servicio:"), P(5, 5, 2, kFuente), Dep(6, 3), Mun(6, 5), Red(7, 3),
                Est(7, 5), V(8, 3, F::Nivel), P(8, 5, 3, "Representante:"), Res(9, 3), P(9, 5, 4, "Mes:")};
    if (traslado) {
        // The transfer variant adds the patient (parameter 8) at row 11 and moves the totals down
        // from row 15 to 17 and the dispenser from row 17 to 19.
        c.push_back(P(11, 3, 8, "Paciente:"));
        c.push_back(P(17, 5, 5, "Total:"));
        c.push_back(P(17, 7, 6));
        c.push_back(Dsp(19, 3));
    } else {
        // The plain variant: totals at row 15, dispenser at row 17.
        c.push_back(P(15, 5, 5, "Total:"));
        c.push_back(P(15, 7, 6));
        c.push_back(Dsp(17, 3));
    }
    return c;
}

std::vector<DisenoReporte> CrearDisenosConsulta() {
    // In the rows below, ocultas counts columns from 1. "UsoRepTra" hides 1, its untitled first
    // heading. "BexRepKar" hides 1 and 14 to 17 of its 17 headings: "Id", "SalId", "EntId",
    // "PosId" and "NegId". "DisRepKar" hides its untitled first and last four headings. Layouts
    // with titles but no column map pass {} between conEncabezado and the titles.
    std::vector<DisenoReporte> t = {
        D("SelRep", "Reporte de Selección", 10, SeleccionCeldas()),
        D("SelRepRel", "Reporte de Selección (Relacionados)", 10, SeleccionRelacionadosCeldas()),
        // The selection lists, one layout per template: the header cells of "SelRep" (of
        // "SelRepRel" for the services with their related supplies), its title and headings.
        D("SelRepSum", "Lista de Selección de Suministros", 10, SeleccionCeldas(), true, {},
          {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma Farmacéutica/Presentación"),
           QStringLiteral("Concentración/Unidad de M."), QStringLiteral("C./Val.")}),
        D("SelRepMed", "Lista de Selección de Medicamentos", 10, SeleccionCeldas(), true, {},
          {QStringLiteral("Código"), QStringLiteral("Nombre Genérico"), QStringLiteral("Forma Farmacéutica"),
           QStringLiteral("Concentración"), QStringLiteral("C./Val.")}),
        D("SelRepIns", "Lista de Selección de Insumos", 10, SeleccionCeldas(), true, {}, kColumnasSeleccionInsumos),
        D("SelRepRea", "Lista de Selección de Reactivos", 10, SeleccionCeldas(), true, {}, kColumnasSeleccionInsumos),
        D("SelRepPre", "Lista de Selección de Servicios", 10, SeleccionCeldas(), true, {}, kColumnasSeleccionServicios),
        D("SelRepPrp", "Lista de Selección de Servicios de Programa", 10, SeleccionCeldas(), true, {},
          kColumnasSeleccionServicios),
        D("SelRepPreRel", "Lista de Selección de Servicios Relacionados", 10, SeleccionRelacionadosCeldas(), true, {},
          kColumnasSeleccionRelacionados),
        D("SelRepPrpRel", "Lista de Selección de Servicios Relacionados de Programa", 10, SeleccionRelacionadosCeldas(),
          true, {}, kColumnasSeleccionRelacionados),
        D("SelRepPrg", "Lista de Selección de Programas de Salud", 10, SeleccionCeldas(), true, {},
          {QStringLiteral("Código"), QStringLiteral("Programa"), QStringLiteral("Siglas")}),
        D("SelRepBqs", "Lista de Selección de Botiquines", 10, SeleccionCeldas(), true, {},
          {QStringLiteral("Código"), QStringLiteral("Botiquín"), QStringLiteral("Siglas")}),
        D("ProRepCon", "Programación de Necesidades", 13,
         {P(3, 23, 0, "Nº:"), Dep(5, 3), Mun(5, 10), Est(5, 22), Res(6, 3), Red(6, 10), P(6, 22, 3, "Fecha:"),
          P(8, 3, 1, kFuente), P(8, 10, 2, "Programa de Salud:"), P(8, 18, 4, "Periodo:"), P(8, 23, 5, kClasificacion),
          P(15, 22, 6, kTotal), Dsp(19, 5)},
         true, {}, ColumnasProgramacion()),
        D("AdqRepCot", "Solicitud de Cotización", 15,
         {P(3, 12, 0, "Nº:"), Dep(5, 2), Mun(5, 8), Red(6, 2), Est(6, 8), Res(7, 2), P(7, 8, 3, "Fecha:"),
          P(8, 2, 1, kFuente), P(8, 8, 2, "Programa de Salud:"), P(9, 2, 4, "Tipo de Solicitud:"),
          P(9, 8, 5, "Lista de Suministros:"), Dsp(20, 2)},
         true, {}, kColumnasSolicitud),
        D("AdqRepCom", "Solicitud de Compra", 13,
         {P(3, 7, 0, "Nº:"), Dep(5, 2), Mun(5, 5), Red(6, 2), Est(6, 5), Res(7, 2), P(7, 5, 3, "Fecha:"),
          P(8, 2, 1, kFuente), P(8, 5, 2, "Programa de Salud:"), P(9, 2, 4, "Tipo de Solicitud:"),
          P(9, 5, 5, "Lista de Suministros:"), P(15, 7, 6, kTotal), Dsp(19, 2)},
         true, {}, kColumnasSolicitud),
        D("AlmRepEnt", "Entrada", 12,
         {P(3, 9, 1, "Nº:"), Dep(5, 2), Red(5, 4), P(5, 7, 2, "Nº Doc.:"), Mun(6, 2), Est(6, 4), P(6, 7, 3, kFuente),
          Res(7, 2), P(7, 4, 10, "Fecha:"), P(7, 7, 4, "Programa:"), P(9, 2, 5, "Proveedor:"),
          P(9, 5, 6, "Representante:"), P(14, 9, 8, kTotal), P(16, 2, 9, kObservacion), Dsp(18, 2)},
         true, {}, kColumnasVale),
        D("AlmRepPos", "Ajuste Positivo", 12, Ajuste("Proveedor:"), true, {}, kColumnasVale),
        D("AlmRepNeg", "Ajuste Negativo", 12, Ajuste("Receptor:"), true, {}, kColumnasVale),
        D("AlmRepIni", "Inventario Físico Inicial", 9,
         {P(3, 9, 0, kClasificacion), Dep(5, 2), Mun(5, 5), Est(5, 9), Res(6, 2), Red(6, 5),
          V(6, 9, F::FechaInventarioInicial, "Fecha:"), P(11, 11, 2, kTotal), Dsp(15, 3)},
         true, {},
         TitulosDe({"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "F. / Reposición", "Programa", "Nº de Lote",
                    "Fecha Vto.", "Cantidad", "C./Unit.", "C./Total"})),
        D("AlmRepGmo", "Gestión de Movimientos", 10,
         {P(3, 11, 0, kClasificacion), Dep(5, 3), Red(5, 11), Mun(6, 3), Est(6, 11), Res(7, 3), P(7, 11, 1, kFuente), Dsp(15, 3)},
         true, {}, kColumnasGestion),
        D("AlmRepGco", "Gestión de Costos", 10,
         {P(3, 12, 0, kClasificacion), Dep(5, 4), Red(5, 12), Mun(6, 4), Est(6, 12), Res(7, 4), P(7, 12, 1, kFuente), Dsp(15, 4)},
         true, {}, kColumnasGestion),
        D("AlmRepPmo", "Movimientos por Periodo", 10,
         {P(3, 8, 0, kClasificacion), Dep(5, 4), Red(5, 8), Mun(6, 4), Est(6, 8), Res(7, 4), P(7, 7, 1, kFuente),
          P(7, 10, 2, "Periodo:"), P(12, 11, 3, kTotal), Dsp(16, 4)},
         true, {},
         TitulosDe({"Fecha", "Nº Doc.", "Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Lote", "Fecha Vto.",
                    "Cantidad", "C./Unitario", "C./Total"})),
        D("AlmRepSdo", "Saldos", 10, AlmacenSaldos(), true, {},
          TitulosDe({"Código", "Suministro", "Forma F./Presentación", "Concentración/Unidad de M.", "Saldo"})),
        D("AlmRepLot", "Lotes", 9,
         {P(3, 13, 0, kClasificacion), Dep(5, 3), Mun(5, 10), Est(5, 13), Res(6, 3), Red(6, 10), Dsp(12, 3)},
         true, {},
         TitulosDe({"Fecha", "Nº de Lote", "Fecha Vto.", "C./Unit.", "G", "N", "Recib./Exped.", "Código", "Suministro",
                    "Forma F./Pres.", "Con./Unid.", "C./Val.", "Entradas", "Salidas", "Ajuste (+)", "Ajuste (-)"})),
        D("AlmRepCos", "Costos", 10,
         {P(3, 5, 0, kClasificacion), Dep(5, 3), Red(5, 5), Mun(6, 3), Est(6, 5), Res(7, 3), Dsp(13, 3)}),
        D("AlmRepInv", "Inventario Físico", 10,
         {P(3, 8, 0, kClasificacion), Dep(5, 2), Red(5, 5), Mun(6, 2), Est(6, 5), Res(7, 2),
          P(7, 5, 1, "Fecha de Inventario:"), Dsp(15, 2)},
         true, {}, ColumnasInventario(false)),
        D("AlmRepInvVal", "Inventario Físico Valorizado", 9,
         {P(3, 9, 0, kClasificacion), Dep(5, 2), Mun(5, 4), Est(5, 9), Res(6, 2), Red(6, 4),
          P(6, 9, 1, "Fecha de Inventario:"), P(11, 11, 2, kTotal), Dsp(15, 2)},
         true, {}, ColumnasInventario(true)),
        D("AlmRepVen", "Fechas de Vencimiento", 10,
         {P(3, 5, 1, kClasificacion), Dep(5, 2), Red(5, 5), Mun(6, 2), Est(6, 5), Res(7, 2),
          P(7, 5, 0, "Vencimiento:"), Dsp(15, 2)},
         true, {},
         TitulosDe({"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Nº de Lote", "Fecha Vto.", "Cantidad"})),
        D("AlmRepPro", "Proveedores", 10, Partes()),
        D("AlmRepRec", "Receptores", 10, Partes()),
        D("AlmRepRep", "Representantes", 10, Partes()),
        D("DisRepDsv", "Distribución (Saldo Variable)", 12,
         {Dep(5, 2), Red(5, 4), P(5, 7, 2, "Nº:"), Mun(6, 2), Est(6, 4), P(6, 7, 3, kFuente), Res(7, 2),
          P(7, 4, 7, "Fecha:"), P(7, 7, 4, "Programa:"), P(9, 2, 5, "Botiquín:"), P(9, 6, 6, "Representante:"),
          P(14, 9, 8, kTotal), P(16, 2, 9, kObservacion), Dsp(18, 2)},
         true, {}, kColumnasBotiquin),
        D("DisRepDsf", "Distribución (Saldo Fijo)", 13,
         {P(3, 7, 1, "Nº:"), Dep(5, 2), Red(5, 5), Mun(6, 2), Est(6, 5), P(7, 2, 3, kFuente), P(7, 5, 4, "Programa:"),
          Res(8, 2), P(8, 4, 7, "Fecha Revisión:"), P(8, 6, 8, "Fecha:"), P(10, 2, 5, "Botiquín:"),
          P(10, 5, 6, "Representante:"), P(15, 7, 9, kTotal), Dsp(19, 2)},
         true, {}, kColumnasBotiquinFijo),
        D("DisRepFra", "Consumo Interno", 12,
         {Dep(5, 2), Red(5, 4), P(5, 7, 1, "Nº Doc.:"), P(5, 9, 2, "Nº:"), Mun(6, 2), Est(6, 4), P(6, 7, 3, kFuente),
          Res(7, 2), P(7, 4, 7, "Fecha:"), P(7, 7, 4, "Programa:"), P(9, 2, 5, "Botiquín:"),
          P(9, 6, 6, "Representante:"), P(14, 9, 8, kTotal), P(16, 2, 9, kObservacion), Dsp(18, 2)},
         true, {}, kColumnasBotiquin),
        D("DisRepSdo", "Saldos Distribución Interna (SV)", 9,
         {P(3, 5, 0, kClasificacion), P(5, 2, 1, "Botiquín:"), Est(5, 4), Res(6, 2), P(6, 4, 2, "Fecha:"), Dsp(12, 2)},
         true, {},
         {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."),
          QStringLiteral("Saldo")}),
        // The kit kardex keeps its row id and the kit's, the output's, the adjustment's and the
        // movement's ids hidden.
        D("DisRepKar", "Kárdex Distribución Interna (SV)", 10,
         {P(5, 3, 0, "Código:"), P(5, 6, 1, "Suministro:"), P(5, 11, 4, "Costo (Bs.):"), P(7, 5, 2, "Forma F./Presentación:"),
          P(7, 9, 3, "Concentración/Unidad de M.:"), Dsp(15, 4)},
         true, {},
         {QString(), QStringLiteral("Fecha"), QStringLiteral("Distribución"), QStringLiteral("Salidas"),
          QStringLiteral("Ajustes (-)"), QStringLiteral("Saldo"), QStringLiteral("Nº de Doc."),
          QStringLiteral("Recib./Exped."), QStringLiteral("C./Unit."), QStringLiteral("S./Val."), QStringLiteral("Botiquín"),
          QString(), QString(), QString(), QString()},
         {1, 12, 13, 14, 15}),
        D("UsoRepTra", "Reporte de Transacciones (RT)", 12,
         {P(5, 3, 0, "Transacción:"), P(7, 3, 1, kFuente), P(7, 6, 2, "Programa:"), P(8, 3, 3, "Dispensador:"),
          P(8, 6, 4, "Prescriptor:"), P(9, 3, 5, "Concepto:"), P(9, 6, 6, "Periodo:"), P(14, 8, 7, kTotal), Dsp(18, 3)},
         true, {},
         {QString(), QStringLiteral("Fecha"), QStringLiteral("Concepto"), QStringLiteral("Tipo"),
          QStringLiteral("F. / Reposición"), QStringLiteral("Programa"), QStringLiteral("Nº Doc."),
          QStringLiteral("Monto (Bs.)")},
         {1}),  // the document's id hidden
        D("UsoRepPdi", "Prescripción/Dispensación", 10,
         {Dep(5, 2), P(5, 5, 0, kClasificacion), Mun(6, 2), Red(6, 5), Res(7, 2), Est(7, 5), Dsp(15, 2)}),
        D("UsoRepGes", "Gestión de Atenciones y Costos", 10,
         {P(3, 12, 0, kClasificacion), Dep(5, 4), Red(5, 12), Mun(6, 4), Est(6, 12), Res(7, 4), P(7, 12, 1, kFuente), Dsp(15, 4)}),
        D("UsoRepPac", "Lista de Pacientes", 10, {Dep(5, 3), Red(5, 9), Mun(6, 3), Est(6, 9), Res(7, 3), Dsp(13, 3)}, true,
          {},
          {QString(), QStringLiteral("Nombres"), QStringLiteral("Apellidos"), QStringLiteral("Doc./Identidad"),
           QStringLiteral("Sexo"), QStringLiteral("Fch./Nac."), QStringLiteral("Fch./Reg."),
           QStringLiteral("Código Afiliación"), QStringLiteral("Otro Registro"), QStringLiteral("Domicilio")},
          {1}),
        D("UsoRepDia", "Lista de Diagnósticos", 10,
         {P(3, 5, 0, kClasificacion), Dep(5, 3), Red(5, 5), Mun(6, 3), Est(6, 5), Res(7, 3), Dsp(13, 3)}, true, {},
         {QString(), QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("F. / Reposición"),
          QStringLiteral("Programa de Salud"), QStringLiteral("Costo")},
         {1}),
        D("UsoRepPsr", "Lista de Prescriptores", 10, {Dep(5, 3), Red(5, 7), Mun(6, 3), Est(6, 7), Res(7, 3), Dsp(13, 3)},
          true, {}, kColumnasPersonalUso, {1, 9}),
        D("UsoRepDsr", "Lista de Dispensadores", 10, {Dep(5, 3), Red(5, 7), Mun(6, 3), Est(6, 7), Res(7, 3), Dsp(13, 3)},
          true, {}, kColumnasPersonalUso, {1, 9}),
        // "UsoRepPdi" and "UsoRepGes" serve statements of several shapes: each request
        // carries its own column titles and hidden columns.
        // The store kardex keeps its row id and the output's, entry's and adjustments' ids hidden.
        D("BexRepKar", "Kárdex Valorado (KV)", 10,
         {P(5, 3, 0, "Código:"), P(5, 7, 1, "Suministro:"), P(5, 13, 4, "Costo (Bs.):"), P(7, 5, 2, "Forma F./Presentación:"),
          P(7, 10, 3, "Concentración/Unidad de M.:"), Dsp(15, 4)},
         true, {},
         TitulosDe({"Id", "Fecha", "Entradas", "Salidas", "Ajustes (+)", "Ajustes (-)", "Saldo", "Nº de Doc.",
                    "Recib./Exped.", "C./Unit.", "S./Val.", "Fecha Vto.", "Nº de Lote", "SalId", "EntId", "PosId", "NegId"}),
         {1, 14, 15, 16, 17}),
        D("BexRepImm", "Informe Mensual de Movimiento (IMM)", 12,
         {P(3, 22, 0, kClasificacion), Dep(5, 4), Mun(5, 12), Est(5, 22), Res(6, 4), Red(6, 12),
          P(6, 22, 1, "Mes Reportado:"), P(17, 6, 2, "P./Inf. Registrados:"), P(17, 12, 3, "P./Inf. Reportados:"),
          P(17, 19, 4, "P./Inf. Consolidados:"), Dsp(19, 3)},
         true, {}, kColumnasImm, {27, 28}),  // the supply's id and minimum balance hidden
        D("BexRepCpt", "Consolidado de Pedido Trimestral (CPT)", 14,
         {P(3, 25, 0, kClasificacion), Dep(5, 4), Mun(5, 15), Est(5, 25), Res(6, 4), Red(6, 15),
          P(6, 25, 2, "Nivel Máximo:"), V(7, 5, F::FechaInicioPeriodo), V(7, 9, F::FechaFinPeriodo),
          P(7, 15, 1, "Trimestre Reportado:"), P(7, 25, 3, "Nivel Mínimo:"), P(19, 6, 4, "P./Inf. Registrados:"),
          P(19, 14, 5, "P./Inf. Reportados:"), P(19, 23, 6, "P./Inf. Consolidados:"), Dsp(21, 10)},
         true, {}, kColumnasCpt, {31}),  // the supply's id hidden
        D("BexRepKal", "Kárdex", 12,
         {V(5, 3, F::CodigoKardex), V(5, 6, F::NombreKardex), V(7, 4, F::FormaKardex), V(7, 9, F::ConcentracionKardex),
          P(9, 3, 0), P(9, 6, 3), P(9, 8, 1), P(9, 10, 2), Dsp(17, 4)}),
        D("BexRepImf", "Informe Mensual por Fuente (IMM-F)", 15,
         {P(5, 3, 2, kFuente), P(5, 10, 0, kClasificacion), Dep(7, 3), Mun(7, 10), Est(8, 3), Red(8, 10), Res(9, 3),
          P(9, 10, 1, "Mes Reportado:"), P(20, 3, 3, "P./Inf. Registrados:"), P(20, 6, 4, "P./Inf. Reportados:"),
          P(20, 12, 5, "P./Inf. Consolidados:"), Dsp(22, 3)},
         true, {}, kColumnasImf, {5, 7, 9, 11, 13, 15, 17, 18}),  // the costs and the supply's id hidden
        D("BexRepImfVal", "Informe Mensual por Fuente Valorizado (IMM-F)", 14,
         {P(5, 4, 2, kFuente), P(5, 15, 0, kClasificacion), Dep(7, 4), Mun(7, 9), Est(7, 15), Res(8, 4), Red(8, 9),
          P(8, 15, 1, "Mes Reportado:"), P(16, 7, 6, kTotal), P(16, 9, 7), P(16, 11, 8), P(16, 13, 9), P(16, 15, 10),
          P(16, 17, 11), P(20, 5, 3, "P./Inf. Registrados:"), P(20, 9, 4, "P./Inf. Reportados:"),
          P(20, 13, 5, "P./Inf. Consolidados:"), Dsp(22, 3)},
         true, {}, kColumnasImf, {18}),
        D("BexRepCpf", "Pedido Trimestral por Fuente (CPT-F)", 15,
         {P(5, 3, 2, kFuente), P(5, 14, 0, kClasificacion), Dep(7, 3), Mun(7, 8), P(7, 19, 3, "Nivel Máximo:"),
          Est(8, 3), Red(8, 8), P(8, 19, 4, "Nivel Mínimo:"), Res(9, 3), P(9, 8, 5, "Periodo:"),
          P(9, 17, 1, "Trimestre Reportado:"), P(20, 3, 6, "P./Inf. Registrados:"), P(20, 8, 7, "P./Inf. Reportados:"),
          P(20, 14, 8, "P./Inf. Consolidados:"), Dsp(22, 4)},
         true, {}, kColumnasCpf, {5, 7, 9, 11, 13, 15, 18, 20, 21}),  // the costs and the supply's id hidden
        D("BexRepCpfVal", "Pedido Trimestral por Fuente Valorizado (CPT-F)", 16,
         {P(5, 4, 2, kFuente), P(5, 17, 0, kClasificacion), Dep(7, 4), Mun(7, 10), Est(7, 17), Res(8, 4), Red(8, 10),
          P(8, 17, 3, "Nivel Máximo:"), P(9, 4, 5, "Periodo:"), P(9, 10, 1, "Trimestre Reportado:"),
          P(9, 17, 4, "Nivel Mínimo:"), P(18, 7, 9, kTotal), P(18, 9, 10), P(18, 11, 11), P(18, 13, 12), P(18, 15, 13),
          P(18, 18, 14), P(18, 20, 15), P(22, 5, 6, "P./Inf. Registrados:"), P(22, 10, 7, "P./Inf. Reportados:"),
          P(22, 15, 8, "P./Inf. Consolidados:"), Dsp(24, 5)},
         true, {}, kColumnasCpf, {21}),
        D("AdmRepAdm", "Datos Administrativos del Establecimiento", 58,
         {V(6, 3, F::Codigo), Est(8, 3), Mun(10, 3), Red(12, 3), Dep(14, 3), V(17, 3, F::Direccion),
          V(19, 3, F::Telefono), V(21, 3, F::Tipo), V(21, 6, F::Nivel), V(23, 3, F::MesesMaximo),
          V(23, 6, F::MesesMinimo), Res(26, 3), P(29, 3, 0, "Suministros:"), P(29, 5, 1, "Esenciales:"),
          P(29, 7, 2, "NO Esenciales:"), P(31, 3, 3, "Medicamentos:"), P(31, 5, 4, "Esenciales:"),
          P(31, 7, 5, "NO Esenciales:"), P(33, 3, 6, "Insumos:"), P(33, 5, 7, "Esenciales:"),
          P(33, 7, 8, "NO Esenciales:"), P(35, 3, 9, "Reactivos:"), P(35, 5, 10, "Esenciales:"),
          P(35, 7, 11, "NO Esenciales:"), P(38, 3, 12, "Servicios:"), P(38, 6, 13, "Diagnósticos:"),
          P(41, 3, 14, "Pacientes:"), P(41, 6, 15, "Pacientes Atendidos:"), P(44, 3, 16, "Proveedores:"),
          P(44, 6, 17, "Representantes:"), P(47, 3, 18, "Gestión:"), P(47, 6, 19, "Gestiones Cerradas:"),
          P(49, 3, 20, "Tiempo de Uso:"), P(52, 3, 21, "Último Ingreso:"), P(52, 7, 22, "Último Movimiento:"),
          P(54, 3, 23, "Último Registro:")},
         true, {}, TitulosDe({"UsuId", "Usuarios del Sistema PLUVA"}), {1}),  // the user's id hidden
        // The reference lists: the facility block in rows 2 to 4 above the column headings,
        // the dispensing user's signature line below the two prepared rows.
        D("AdmRef", "Listas de Referencia", 6,
         {Dep(2, 2), Red(2, 4), Mun(3, 2), Est(3, 4), Res(4, 2), V(4, 4, F::Codigo), Dsp(9, 2)}),
        D("AdmRep", "Listas Locales", 10, {Dep(5, 2), Red(5, 4), Mun(6, 2), Est(6, 4), Res(7, 2), Dsp(15, 2)}),
        D("AdmRepGes", "Gestiones Cerradas", 10, {Dep(5, 6), Red(5, 15), Mun(6, 6), Est(6, 15), Res(7, 6), Dsp(15, 4)}, true,
          {},
          TitulosDe({"Nº", "Gestión", "Med/E", "Med/N", "Ins/E", "Ins/N", "Rea/E", "Rea/N", "Pre.", "Dia.", "R/S", "R/P",
                     "R/V", "Ent.", "Pos.", "Neg.", "Dis.", "Pac.", "Ate.", "Fecha"})),
        D("AdmRepMod", "Modificaciones y Eliminaciones", 10, {Dep(5, 2), Red(5, 6), Mun(6, 2), Est(6, 6), Res(7, 2), Dsp(15, 2)},
          true, {},
          TitulosDe({"Nº", "Nombre del Registro", "Acción", "Nro. Registro", "Fecha", "Usuario"})),
        D("AdmRepSal", "Control de Saldos (FIM/GAM)", 12,
         {P(3, 9, 0, "Nº:"), Dep(5, 2), Mun(5, 6), Red(6, 2), Est(6, 6), P(7, 2, 1, "Tipo de Control:"),
          P(7, 6, 2, "Responsable (FIM):"), P(8, 2, 5, "(%) de Error:"), P(8, 6, 3, "Representante (GAM):"),
          P(9, 2, 6, "Ajustes:"), P(9, 6, 7, "Costo:"), P(15, 2, 8, kObservacion), Dsp(17, 2)},
         true, {},
         TitulosDe({"Código", "Suministro", "Forma F./Presentación", "Consentración/Unidad", "C./Pro.", "Saldo Sis.",
                    "Saldo Fís.", "Ajustes", "C./Total", "(%) Error"})),
    };
    // The dispatch order of the keys: the document printouts of the distribution area and
    // the kit balances come after the storage reports, as the writer compares them.
    const QStringList orden = {
        "SelRep", "SelRepRel", "ProRepCon", "AdqRepCot", "AdqRepCom", "AlmRepEnt", "AlmRepPos", "AlmRepNeg",
        "AlmRepIni", "AlmRepGmo", "AlmRepGco", "AlmRepPmo", "AlmRepSdo", "AlmRepLot", "AlmRepCos", "AlmRepInv",
        "AlmRepInvVal", "AlmRepVen", "AlmRepPro", "AlmRepRec", "AlmRepRep", "DisRepDsv", "DisRepDsf", "DisRepFra",
        "DisRepSdo", "DisRepKar", "UsoRepTra", "UsoRepPdi", "UsoRepGes", "UsoRepPac", "UsoRepDia", "UsoRepPsr",
        "UsoRepDsr", "BexRepKar", "BexRepImm", "BexRepCpt", "BexRepKal", "BexRepImf", "BexRepImfVal", "BexRepCpf",
        "BexRepCpfVal", "AdmRepAdm", "AdmRef", "AdmRep", "AdmRepGes", "AdmRepMod", "AdmRepSal",
        // Layouts of the selection list templates (reached by their own names).
        "SelRepSum", "SelRepMed", "SelRepIns", "SelRepRea", "SelRepPre", "SelRepPrp", "SelRepPreRel", "SelRepPrpRel",
        "SelRepPrg", "SelRepBqs"};
    // Reorders t by orden: for each key in turn, every layout with that key is copied. A layout
    // whose key is not in orden is left out, and a key listed twice would be copied twice. Each of
    // the 57 keys of t appears once in orden, so all 57 layouts are kept.
    std::vector<DisenoReporte> ordenada;
    for (const QString& clave : orden)
        for (const auto& d : t)
            if (d.clave == clave) ordenada.push_back(d);
    // Returned by value into the static of DisenosConsulta.
    return ordenada;
}

std::vector<DisenoReporte> CrearDisenosGrilla() {
    // A free-form layout: the export title at row 2, column 1, with an empty label.
    Celdas otr = {V(2, 1, F::TituloExportacion, "")};
    // Then 30 unlabelled parameters along row 4, slot k in column k + 1: slot 0 in column 1, slot
    // 29 in column 30.
    for (int k = 0; k < 30; ++k) otr.push_back(P(4, k + 1, k));
    // Grid layouts keep the order written. Each maps grid columns to sheet columns: "UsoRepRar"
    // uses Tramo(0, 16, 1), sending grid columns 0 to 16 to sheet columns 1 to 17, and "AdmAce"
    // maps only grid 1 to sheet 2 and grid 2 to sheet 5. "BexRepRpsVal" has no header cells and
    // conEncabezado false.
    return {
        D("SelGraSel", "Selección de Suministros", 10, GraficaSimple(), true, Tramo(1, 4, 0)),
        // The item's id goes to sheet column 1, where the query's printout has none: hidden.
        D("AlmRepSdo", "Saldos", 10, AlmacenSaldos(), true, Tramo(0, 5, 1), {}, {1}),
        D("AlmRepVid", "Vida Útil", 10,
         {P(3, 10, 0, kClasificacion), Dep(5, 2), Red(5, 7), Mun(6, 2), Est(6, 7), Res(7, 2), P(7, 7, 1, "Fecha:"), Dsp(15, 2)},
         true, Tramo(1, 11, 0)),
        D("AlmRepDis", "Disponibilidad", 10,
         {P(3, 8, 0, kClasificacion), Dep(5, 2), Red(5, 5), Mun(6, 2), Est(6, 5), Res(7, 2), P(7, 5, 1, "Fecha:"), Dsp(15, 2)},
         true, Tramo(1, 10, 0)),
        D("AlmGraUso", "Uso de Suministros", 10, GraficaSimple(), true, Tramo(1, 4, 0)),
        D("AlmGraTus", "Tendencia de Uso de Suministros", 10, GraficaMeses(), true, Unir({{0, 1}}, Tramo(2, 13, 0))),
        D("AlmGraLot", "Lotes", 10, GraficaMeses(), true, Tramo(0, 13, 1)),
        D("UsoGraUso", "Uso de Servicios y Diagnósticos", 10, GraficaSimple(), true, Tramo(1, 4, 0)),
        D("UsoRepRaa", "Reporte de Atenciones Agrupadas (RAA)", 13, Raa(false), true, Tramo(1, 6, 0)),
        D("UsoRepRaaSum", "Reporte de Atenciones Agrupadas (RAA)", 13, Raa(true), true, Tramo(1, 7, 0)),
        D("UsoRepRar", "Reporte de Atenciones Realizadas (RAR)", 13, Rar(false), true, Tramo(0, 16, 1)),
        D("UsoRepRarSum", "Reporte de Atenciones Realizadas (RAR)", 13, Rar(true), true, Tramo(0, 18, 1)),
        D("UsoRepPre", "Servicios Complementarios", 13, Servicios(false), true, Tramo(0, 6, 1)),
        D("UsoRepPreTra", "Traslados de Emergencia", 15, Servicios(true), true, Tramo(0, 6, 1)),
        // The services report: its lines from the number on (the service's id in grid column
        // 0 is not printed), the totals under the number of services and the total cost.
        D("BexRepRps", "Reporte de Prestaciones de Servicios (REPES)", 12,
         {Dep(5, 3), Mun(5, 5), Red(6, 3), Est(6, 5), V(7, 3, F::Nivel), P(7, 5, 1, "Mes Reportado:"), Res(8, 3),
          V(8, 7, F::Gestion), P(14, 5, 2, "Total:"), P(14, 7, 3), Dsp(16, 3)},
         true, Tramo(0, 7, 1)),  // the grid's empty column prints untitled, the totals' label in it
        D("BexRepRpsVal", "Reporte de Prestaciones de Servicios (REPES)", 12, {}, false, Tramo(0, 7, 1)),
        D("BexRepMed", "Meses de Existencia Disponible (MED)", 10,
         {Dep(5, 3), Red(5, 11), Mun(5, 23), Est(6, 3), P(6, 11, 1, kFuente), P(6, 23, 2, "Programa:"), Res(7, 3),
          P(7, 11, 3, "Meses de Consumo:"), P(7, 23, 0, kClasificacion), Dsp(13, 3)},
         true, Tramo(1, 31, 0)),
        D("AdmInd", "Indicadores PLUVA", 10, {Dep(5, 2), Red(5, 9), Mun(6, 2), Est(6, 9), Res(7, 2), Dsp(13, 2)}, true,
         Tramo(0, 14, 1)),
        D("AdmAce", "Acerca del Sistema PLUVA", 13,
         {P(6, 3, 0, "Versión del Sistema:"), P(6, 5, 1, "Versión de la Base de Datos:"), P(8, 4, 2)}, true,
         {{1, 2}, {2, 5}}),
        D("OtrRep", "", 5, otr, true, {}),
    };
}

} // namespace

const std::vector<DisenoReporte>& DisenosConsulta() {
    // Built on the first call and reused afterwards. The references it returns, and the pointers
    // from BuscarDisenoConsulta, stay valid for the rest of the program.
    static const std::vector<DisenoReporte> t = CrearDisenosConsulta();
    return t;
}

const std::vector<DisenoReporte>& DisenosGrilla() {
    // A separate static, so grid keys never collide with query keys.
    static const std::vector<DisenoReporte> t = CrearDisenosGrilla();
    return t;
}

const DisenoReporte* BuscarDisenoConsulta(const QString& clave) {
    // Linear search by exact, case-sensitive key, returning the first match or nullptr when none
    // matches; callers must test the result.
    for (const auto& d : DisenosConsulta())
        if (d.clave == clave) return &d;
    return nullptr;
}

const DisenoReporte* BuscarDisenoGrilla(const QString& clave) {
    // Searches the grid table only. "AlmRepSdo" found here is the grid variant with map Tramo(0,
    // 5, 1), not the query one.
    for (const auto& d : DisenosGrilla())
        if (d.clave == clave) return &d;
    return nullptr;
}

const DisenoReporte& DisenoRecetario() {
    // Built once. Its column map sends grid columns 0 to 4 to sheet columns 1, 2, 6, 7 and 8,
    // skipping sheet columns 3 to 5, and it carries eight headings.
    static const DisenoReporte d = D(
        "BexRepRre", "Recetario/Recibo", FilaConsultaRecetario,
        {P(4, 2, 1, "Nº Doc.:"), P(4, 6, 0, "Nº:"), Dep(6, 2), Red(6, 5), Mun(7, 2), Est(7, 5), P(9, 2, 7, "Paciente:"),
         P(11, 2, 8, "Doc. Identidad:"), P(11, 7, 2, kFuente), P(12, 2, 9, "Cód. Afiliación:"),
         P(12, 4, 4, "Fecha Atención:"), P(12, 7, 3, "Programa:"), P(13, 2, 10, "Otro Registro:"),
         P(13, 4, 5, "Fecha Alta:"), P(13, 7, 6, "Fecha Registro:"), P(15, 2, 11, "Dirección:"),
         P(25, 8, 16, kTotal), P(26, 2, 12, kObservacion), P(26, 8, 17, "A Pagar (Bs.):"),
         P(28, 4, 14, "Prescriptor:"), P(29, 4, 15, "Dispensador:"), Dsp(31, 2)},
        true,
        {{0, 1}, {1, 2}, {2, 6}, {3, 7}, {4, 8}},
        {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Nº de Lote"),
         QStringLiteral("Fecha Vto."), QStringLiteral("Cant. Prescrita"), QStringLiteral("Cant. Dispensada"),
         QStringLiteral("Costo Unitario"), QStringLiteral("Costo Total")});
    return d;
}

const std::vector<DisenoGrafica>& DisenosGrafica() {
    // Assembles a chart layout from a key, a title, a grid-to-sheet column map and three flags;
    // the keys match grid layouts above.
    auto g = [](const char* clave, const char* titulo, Columnas columnas, bool porcentajes, bool porFila,
                bool lineas) {
        DisenoGrafica d;
        d.clave = QString::fromUtf8(clave);
        d.titulo = QString::fromUtf8(titulo);
        d.columnas = std::move(columnas);
        d.porcentajes = porcentajes;
        d.seriesPorFila = porFila;
        d.lineas = lineas;
        return d;
    };
    // Built on first call. Only "AlmGraTus" and "AlmGraLot" take series by row, only "AlmGraTus"
    // sets lineas, and only "UsoGraUso" sets porcentajes. "AlmGraTus" maps Tramo(1, 13, 0) here,
    // unlike its grid layout.
    static const std::vector<DisenoGrafica> t = {
        g("SelGraSel", "Selección de Suministros", {{1, 1}, {2, 4}, {3, 5}, {4, 6}}, false, false, false),
        g("AlmGraUso", "Uso de Suministros", {{1, 1}, {2, 4}, {3, 5}, {4, 6}}, false, false, false),
        g("AlmGraTus", "Tendencia de Uso de Suministros", Tramo(1, 13, 0), false, true, true),
        g("AlmGraLot", "Lotes", Tramo(0, 13, 1), false, true, false),
        g("UsoGraUso", "Uso de Servicios y Diagnósticos", {{1, 1}}, true, false, false),
    };
    return t;
}

const DisenoGrafica* BuscarDisenoGrafica(const QString& clave) {
    // Same pattern as the other lookups: first exact key match, nullptr for an unknown key.
    for (const auto& d : DisenosGrafica())
        if (d.clave == clave) return &d;
    return nullptr;
}

QString EtiquetaFuente(FuenteEncabezado fuente) {
    // The standing label of each fixed value. Parametro and TituloExportacion have none and give
    // an empty string. The dispenser's label is "Elaborado por:", and the kardex code shares
    // "Código:" with the facility code.
    switch (fuente) {
    case F::Departamento: return QStringLiteral("Departamento:");
    case F::Red: return QStringLiteral("Red de Salud:");
    case F::Municipio: return QStringLiteral("Municipio:");
    case F::Establecimiento: return QStringLiteral("Establecimiento:");
    case F::Responsable: return QStringLiteral("Responsable:");
    case F::Dispensador: return QStringLiteral("Elaborado por:");
    case F::Codigo: return QStringLiteral("Código:");
    case F::Direccion: return QStringLiteral("Dirección:");
    case F::Telefono: return QStringLiteral("Teléfono:");
    case F::Tipo: return QStringLiteral("Tipo:");
    case F::Nivel: return QStringLiteral("Nivel:");
    case F::MesesMaximo: return QStringLiteral("Meses Máximo:");
    case F::MesesMinimo: return QStringLiteral("Meses Mínimo:");
    case F::CodigoKardex: return QStringLiteral("Código:");
    case F::NombreKardex: return QStringLiteral("Suministro:");
    case F::FormaKardex: return QStringLiteral("Forma F./Presentación:");
    case F::ConcentracionKardex: return QStringLiteral("Concentración/Unidad de M.:");
    case F::CostoKardex: return QStringLiteral("Costo (Bs.):");
    case F::FechaInventarioInicial: return QStringLiteral("Fecha:");
    case F::FechaInicioPeriodo: return QStringLiteral("Del:");
    case F::FechaFinPeriodo: return QStringLiteral("Al:");
    case F::Gestion: return QStringLiteral("Gestión:");
    case F::TituloExportacion:
    case F::Parametro: return QString();
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an int; it
    // also returns an empty string.
    return QString();
}

} // namespace pluva
