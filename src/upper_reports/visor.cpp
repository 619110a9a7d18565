/*
 * Builds the SQL and grid helpers of the periodic-report viewer. It reads a saved monthly
 * inventory (IMM), quarterly order (CPT) or services report (RPS), either with all funding sources
 * side by side or one source at a time, and computes closing balances, totals and values in the
 * query rather than reading them stored. A search choice becomes extra AND conditions, appended
 * between a statement's own WHERE and its ORDER BY. Once a grid is filled, a coloured totals row
 * can be appended, and the tooltips, legends and double-click lookups read cells by fixed
 * positions, so every column index here is tied to the order of the SELECT lists. Per-source views
 * are picked by a window key whose ninth letter names the source.
 */
#include "upper_reports/visor.h"

#include <charconv>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "platform/colores.h"
#include "platform/grilla.h"

namespace pluva {

namespace {

// Search column titles; the branches of the condition builders compare the chosen column against
// these same strings, so the lists offered and the conditions built must use identical text.
const QString kSuministro = QStringLiteral("Suministro");
const QString kEsencial = QStringLiteral("Suministro Esencial");
const QString kNoEsencial = QStringLiteral("Suministro NO Esencial");
const QString kClaSum = QStringLiteral("Clasificaciones (Sum)");
const QString kClaPre = QStringLiteral("Clasificaciones (Pre)");

// Colour behind each totals row these helpers add, under white text.
constexpr ColorVB kAzulTotal = 0xC07000;

// A per-source view's header: its report's, the source under the period.
LineasCabecera ConFuente(LineasCabecera lineas, const QString& fuente) {
    // Needs at least one line: the source goes second, right under the period, so CabeceraImm's
    // four lines become five.
    lineas.insert(lineas.begin() + 1, {QStringLiteral("F. / Reposición:"), fuente});
    return lineas;
}

// A classification (1 … 99) or monitoring group (100 and more) joined in the statement:
// its members by id, or by code for a group. None chosen: no row.
void Grupo(Condiciones& c, int grupo, const QString& id, const QString& miembro, const QString& codigo) {
    if (grupo <= 0) {
        c.Ninguna();
    } else if (grupo < 100) {
        // Ids 1 to 99 are classifications: `id` is compared with the member table's `miembro`
        // column filtered by ClaId; the group id is bound as a parameter and only column names are
        // spliced into the text.
        c.Fija(QStringLiteral("AND %1 IN (SELECT m.%2 FROM TblClasificacion AS m WHERE m.ClaId = ?) ").arg(id, miembro),
               {grupo});
    } else {
        // Ids of 100 and above are monitoring groups, matched by code through MonCod, so `codigo`
        // rather than `id` is compared.
        c.Fija(QStringLiteral("AND %1 IN (SELECT m.MonCod FROM TblMonitoreo AS m WHERE m.MonId = ?) ").arg(codigo),
               {grupo});
    }
}

// A number column compared as its decimal text.
QString ComoTexto(const QString& columna) { return QStringLiteral("CAST(%1 AS TEXT)").arg(columna); }

// A cost searched as its text: a prefix while searching as the user types, else the whole text.
void Costo(Condiciones& c, const QString& columna, const BusquedaVisor& b) {
    // A prefix lets a partial cost match while typing: "12" finds a cost stored as 12.5 (text
    // "12.5"), whereas the exact search finds only "12".
    if (b.automatica)
        c.Prefijo(columna, b.texto);
    else
        c.Exacta(columna, b.texto);
}

// Latin-1 is enough: only ASCII fragments of column names pass through here.
QString N(const char* c) { return QString::fromLatin1(c); }

// IFNULL(a.<col>, 0): a saved figure, 0 when missing.
QString F(const QString& columna) { return QStringLiteral("IFNULL(a.%1,0)").arg(columna); }

// Conditions start with AND, so they go after the statement's own WHERE and before the ORDER BY; a
// null `c` leaves the statement unfiltered.
Sentencia ConBusqueda(QString sql, QVariantList parametros, const Condiciones* c, const QString& orden) {
    Sentencia s{std::move(sql), std::move(parametros)};
    if (c) Agregar(s, *c);
    s.sql += orden;
    return s;
}

// Sorted by SelTip first, then by the three description columns in the ES collation.
const QString kOrdenSuministros =
    QStringLiteral("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES ");

} // namespace

// Each title offered must match a branch of CondicionVistaSuministros.
QStringList ColumnasBusquedaImm() {
    return {QStringLiteral("Código"), kSuministro, kEsencial, kNoEsencial, kClaSum};
}

// Each title offered must match a branch of CondicionVistaServicios.
QStringList ColumnasBusquedaRps() {
    return {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Nº de Servicios"),
            QStringLiteral("Costo Unitario"), kClaPre};
}

Condiciones CondicionVistaSuministros(const BusquedaVisor& b) {
    Condiciones c;
    // The three boxes are each a prefix on their own column: the ones headed Suministro, Forma
    // F./Pres. and Con./Unid. in kDescripcionFuente.
    const auto nombre = [&] {
        c.Prefijo(QStringLiteral("b.SelNom"), b.texto1);
        c.Prefijo(QStringLiteral("b.SelFof"), b.texto2);
        c.Prefijo(QStringLiteral("b.SelCon"), b.texto3);
    };
    // A column matching no branch adds nothing to `c`.
    if (b.columna == QStringLiteral("Código")) {
        c.Prefijo(QStringLiteral("b.SelCod"), b.texto);
    } else if (b.columna == kSuministro) {
        nombre();
    } else if (b.columna == kEsencial) {
        nombre();
        // Essential means SelTip below 4; the next branch takes SelTip above 3, so the two split
        // the list with no overlap.
        c.Fija(QStringLiteral("AND b.SelTip < 4 "));
    } else if (b.columna == kNoEsencial) {
        nombre();
        c.Fija(QStringLiteral("AND b.SelTip > 3 "));
    } else if (b.columna == QStringLiteral("Costo Unitario")) {
        Costo(c, ComoTexto(QStringLiteral("b.SelCos")), b);
    } else if (b.columna == kClaSum) {
        Grupo(c, b.grupo, QStringLiteral("b.SelId"), QStringLiteral("SelId"), QStringLiteral("b.SelCod"));
    }
    return c;
}

// Same scheme for the services report; count and cost are numbers, compared as their decimal text
// so a prefix search works on them.
Condiciones CondicionVistaServicios(const BusquedaVisor& b) {
    Condiciones c;
    if (b.columna == QStringLiteral("Código")) {
        c.Prefijo(QStringLiteral("b.PreCod"), b.texto);
    } else if (b.columna == QStringLiteral("Servicio")) {
        c.Prefijo(QStringLiteral("c.PreNom"), b.texto);
    } else if (b.columna == QStringLiteral("Nº de Servicios")) {
        c.Prefijo(ComoTexto(QStringLiteral("a.FOPONro")), b.texto);
    } else if (b.columna == QStringLiteral("Costo Unitario")) {
        Costo(c, ComoTexto(QStringLiteral("a.FOPOCos")), b);
    } else if (b.columna == kClaPre) {
        Grupo(c, b.grupo, QStringLiteral("b.PreId"), QStringLiteral("PreId"), QStringLiteral("b.PreCod"));
    }
    return c;
}

Sentencia ConsultaVistaImm(int immId, const BusquedaVisor* busqueda, bool ordenInforme) {
    // Per source: opening balance, received, consumed, positive and negative adjustments; the
    // closing balances and the totals over the sources are computed here, never stored.
    const auto suma3 = [](const char* p) {
        // The T column of one kind: its S, P and V figures added, each taken as 0 when missing.
        const QString x = N(p);
        return F(QStringLiteral("IMM%1S").arg(x)) + QStringLiteral(" + ") + F(QStringLiteral("IMM%1P").arg(x)) +
               QStringLiteral(" + ") + F(QStringLiteral("IMM%1V").arg(x));
    };
    const auto final_ = [](const char* f) {
        const QString x = N(f);
        return QStringLiteral("%1 + %2 + %3 - %4 - %5")
            .arg(F(QStringLiteral("IMMSM") + x), F(QStringLiteral("IMMRM") + x), F(QStringLiteral("IMMAP") + x),
                 F(QStringLiteral("IMMCM") + x), F(QStringLiteral("IMMAN") + x));
    };
    // Columns 0–3 describe the supply; 4–15 are SM, RM and CM, each as S, P, V and a T total (RMS
    // at 8, CMT at 15).
    QString sql = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, ");
    for (const char* p : {"SM", "RM", "CM"}) {
        for (const char* f : {"S", "P", "V"})
            sql += F(QStringLiteral("IMM%1%2").arg(N(p), N(f))) + QStringLiteral(" AS %1%2, ").arg(N(p), N(f));
        sql += suma3(p) + QStringLiteral(" AS %1T, ").arg(N(p));
    }
    // With ordenInforme the adjustments come grouped, all AP then all AN; otherwise they
    // interleave per source (APS, ANS, APP, …) at 16–21, the order DetalleVista and AyudaTituloImm
    // decode with (c - 16) % 2 and (c - 16) / 2.
    if (ordenInforme) {
        for (const char* a : {"AP", "AN"})
            for (const char* f : {"S", "P", "V"})
                sql += F(QStringLiteral("IMM%1%2").arg(N(a), N(f))) + QStringLiteral(" AS %1%2, ").arg(N(a), N(f));
    } else {
        for (const char* f : {"S", "P", "V"})
            sql += F(QStringLiteral("IMMAP") + N(f)) + QStringLiteral(" AS AP%1, ").arg(N(f)) + F(QStringLiteral("IMMAN") + N(f)) +
                   QStringLiteral(" AS AN%1, ").arg(N(f));
    }
    // 22–24 hold the closing balance per source, 25 SFT, 26 SelId, 27 SelSal; SMS 10, RMS 5, APS
    // 2, CMS 4, ANS 1 gives SFS 10 + 5 + 2 - 4 - 1 = 12.
    for (const char* f : {"S", "P", "V"}) sql += final_(f) + QStringLiteral(" AS SF%1, ").arg(N(f));
    sql += QStringLiteral("(%1) + (%2) + (%3) AS SFT, b.SelId, IFNULL(b.SelSal,0) AS SelSal ")
               .arg(final_("S"), final_("P"), final_("V"));
    // The join keeps only supplies with a saved line in this report; immId is the first bound
    // parameter and search values follow it.
    sql += QStringLiteral("FROM TblIMM AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.IMMId = ? ");
    const Condiciones c = busqueda ? CondicionVistaSuministros(*busqueda) : Condiciones();
    return ConBusqueda(sql, {immId}, busqueda ? &c : nullptr, kOrdenSuministros);
}

Sentencia ConsultaVistaRps(int fopoId, const BusquedaVisor* busqueda) {
    // Layout: 0 and 3 empty placeholders, 1 code, 2 name, 4 count, 5 unit cost (empty when
    // missing), 6 count times cost, 7 FOPOSum, 8 PreId; services with no count are left out, and
    // both catalogue tables are limited to FinId 1 and PrgId 0.
    const QString sql = QStringLiteral(
        "SELECT '', b.PreCod, c.PreNom, '', a.FOPONro, IFNULL(a.FOPOCos,''), "
        "IFNULL(a.FOPONro,0) * CAST(IFNULL(a.FOPOCos,'') AS REAL), IFNULL(a.FOPOSum,''), b.PreId "
        "FROM TblFOPO AS a, TblPrestacion AS b, TblPrestaciones AS c "
        "WHERE a.PreId = b.PreId AND b.PreCod = c.PreCod AND b.FinId = 1 AND b.PrgId = 0 AND c.FinId = 1 "
        "AND c.PrgId = 0 AND a.FOPOId = ? AND a.FOPONro > 0 ");
    const Condiciones c = busqueda ? CondicionVistaServicios(*busqueda) : Condiciones();
    return ConBusqueda(sql, {fopoId}, busqueda ? &c : nullptr, QStringLiteral("ORDER BY c.PreNom COLLATE ES "));
}

Sentencia ConsultaVistaCpt(int cptId, const BusquedaVisor* busqueda) {
    // Layout: 0–3 supply, 4–7 SFP by source and total, 8–19 three months plus average for S, P and
    // V in turn, 20 total average, 21 MED, 22–25 CM, 26–29 CS as CM minus SFP (CMS 30, SFPS 12
    // gives CSS 18), 30 SelId.
    const QString sql = QStringLiteral(
        "SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, "
        "IFNULL(a.CPTSFPS,0) AS SPS, IFNULL(a.CPTSFPP,0) AS SPP, IFNULL(a.CPTSFPV,0) AS SPV, "
        "IFNULL(a.CPTSFPS,0) + IFNULL(a.CPTSFPP,0) + IFNULL(a.CPTSFPV,0) AS SPT, "
        "IFNULL(a.CPTCS1,0) AS CS1, IFNULL(a.CPTCS2,0) AS CS2, IFNULL(a.CPTCS3,0) AS CS3, IFNULL(a.CPTCPMS,0) AS CPS, "
        "IFNULL(a.CPTCP1,0) AS CP1, IFNULL(a.CPTCP2,0) AS CP2, IFNULL(a.CPTCP3,0) AS CP3, IFNULL(a.CPTCPMP,0) AS CPP, "
        "IFNULL(a.CPTCV1,0) AS CV1, IFNULL(a.CPTCV2,0) AS CV2, IFNULL(a.CPTCV3,0) AS CV3, IFNULL(a.CPTCPMV,0) AS CPV, "
        "IFNULL(a.CPTCPMS,0) + IFNULL(a.CPTCPMP,0) + IFNULL(a.CPTCPMV,0) AS CPT, IFNULL(a.CPTMED,'') AS MED, "
        "IFNULL(a.CPTCMS,0) AS CMS, IFNULL(a.CPTCMP,0) AS CMP, IFNULL(a.CPTCMV,0) AS CMV, "
        "IFNULL(a.CPTCMS,0) + IFNULL(a.CPTCMP,0) + IFNULL(a.CPTCMV,0) AS CMT, "
        "IFNULL(a.CPTCMS,0) - IFNULL(a.CPTSFPS,0) AS CSS, IFNULL(a.CPTCMP,0) - IFNULL(a.CPTSFPP,0) AS CSP, "
        "IFNULL(a.CPTCMV,0) - IFNULL(a.CPTSFPV,0) AS CSV, "
        "IFNULL(a.CPTCMS,0) + IFNULL(a.CPTCMP,0) + IFNULL(a.CPTCMV,0) - IFNULL(a.CPTSFPS,0) - IFNULL(a.CPTSFPP,0) - "
        "IFNULL(a.CPTSFPV,0) AS CST, b.SelId AS Sel "
        "FROM TblCPT AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.CPTId = ? ");
    const Condiciones c = busqueda ? CondicionVistaSuministros(*busqueda) : Condiciones();
    return ConBusqueda(sql, {cptId}, busqueda ? &c : nullptr, kOrdenSuministros);
}

LineasCabecera CabeceraImm(const QString& mes) {
    return {{QStringLiteral("Mes Reportado:"), mes},
            {QStringLiteral("P./Inf. Registrados:"), QStringLiteral("1")},
            {QStringLiteral("P./Inf. Reportados:"), QStringLiteral("1")},
            {QStringLiteral("P./Inf. Consolidados:"), QStringLiteral("1")}};
}

LineasCabecera CabeceraRps(const QString& mes) {
    return {{QStringLiteral("Mes Reportado:"), mes},
            {QStringLiteral("Nº de Servicios:"), QStringLiteral("0")},
            {QStringLiteral("Nº de Atenciones:"), QStringLiteral("0")}};
}

// The period dates come from InicioTrimestre and FinTrimestre, so a quarter outside 1–4 leaves
// both empty.
LineasCabecera CabeceraCpt(int trimestre, const QString& texto, const QString& maximo, const QString& minimo,
                           int anio) {
    return {{QStringLiteral("Trimestre Reportado:"), texto},
            {QStringLiteral("Nivel Máximo:"), maximo},
            {QStringLiteral("Nivel Mínimo:"), minimo},
            {QStringLiteral("Periodo Inicio:"), InicioTrimestre(trimestre, anio)},
            {QStringLiteral("Periodo Final:"), FinTrimestre(trimestre, anio)},
            {QStringLiteral("P./Inf. Registrados:"), QStringLiteral("1")},
            {QStringLiteral("P./Inf. Reportados:"), QStringLiteral("1")},
            {QStringLiteral("P./Inf. Consolidados:"), QStringLiteral("1")}};
}

// Quarter 2 starts at (2 - 1) * 3 + 1 = 4, giving {4, 5, 6}; an out-of-range quarter gives zeros,
// so DetalleVista would report month 0.
std::array<int, 3> MesesTrimestre(int trimestre) {
    if (trimestre < 1 || trimestre > 4) return {0, 0, 0};
    const int primero = (trimestre - 1) * 3 + 1;
    return {primero, primero + 1, primero + 2};
}

// Quarter 3 gives "01/07/" followed by the year; the range check keeps the table index within 0–3.
QString InicioTrimestre(int trimestre, int anio) {
    static const char* const dias[] = {"01/01/", "01/04/", "01/07/", "01/10/"};
    if (trimestre < 1 || trimestre > 4) return QString();
    return QString::fromLatin1(dias[trimestre - 1]) + QString::number(anio);
}

QString FinTrimestre(int trimestre, int anio) {
    // Indexed like InicioTrimestre; each entry is the quarter's last day.
    static const char* const dias[] = {"31/03/", "30/06/", "30/09/", "31/12/"};
    if (trimestre < 1 || trimestre > 4) return QString();
    return QString::fromLatin1(dias[trimestre - 1]) + QString::number(anio);
}

void CompletarCostosRps(Grilla& grilla) {
    // Row 0 is the title row. A row whose cost Val reads as 0 gets cost "0" and takes column 7,
    // FOPOSum, as its value: cost "" with FOPOSum 45.5 ends as cost 0, value 45.5.
    for (int f = 1; f < grilla.Rows(); ++f) {
        if (Val(grilla.TextMatrix(f, 5)) != 0) continue;
        grilla.SetTextMatrix(f, 5, QStringLiteral("0"));
        grilla.SetTextMatrix(f, 6, grilla.TextMatrix(f, 7));
    }
}

void AgregarTotalesRps(Grilla& grilla) {
    // Both sums are taken before the row is added, so the totals row never counts itself; it
    // leaves column 0 empty, which keeps it out of FilasDatos and DetalleVista.
    const QString servicios = SumarColumna(grilla, 4);
    const QString costo = SumarColumnaFormato(grilla, 6);
    grilla.SetRows(grilla.Rows() + 1);
    const int fila = grilla.Rows() - 1;
    grilla.SetTextMatrix(fila, 4, servicios);
    grilla.SetTextMatrix(fila, 6, costo);
    ColorearTextoFila(grilla, fila, ColorBlanco);
    ColorearFila(grilla, fila, kAzulTotal, true);
}

int FilasDatos(const Grilla& grilla) {
    // Counts rows with a non-empty first cell, skipping the title row and any totals row added by
    // these helpers.
    int n = 0;
    for (int f = 1; f < grilla.Rows(); ++f)
        if (!grilla.TextMatrix(f, 0).isEmpty()) ++n;
    return n;
}

std::optional<DetalleReporte> DetalleVista(VistaReporte vista, const QStringList& fila, int columna, int mes,
                                           int trimestre, int fuente, int programa) {
    const auto celda = [&](int c) { return fila.value(c); };
    DetalleReporte d;
    // Per-source views: the view itself fixes source and program, so only the month and the list
    // come from the column.
    if (vista == VistaReporte::Imf || vista == VistaReporte::Cpf) {
        // The totals row of "Valorizado" has no code: it opens nothing.
        if (celda(0).isEmpty() || Val(celda(columna)) <= 0) return std::nullopt;
        d.codigo = celda(0);
        d.nombre = QStringList{celda(1), celda(2), celda(3)}.join(QStringLiteral(", "));
        d.fuente = fuente;
        d.programa = programa;
        if (vista == VistaReporte::Imf) {
            // Imf layout: quantities RM, CM, AP, AN at odd columns 7, 9, 11, 13, their values at
            // the even ones, SelId at 17; balances and value cells open nothing.
            d.id = static_cast<int>(Val(celda(17)));
            d.mes = mes;
            switch (columna) {
            case 7: d.lista = QStringLiteral("ListaEntradasPorSuministroMes"); break;
            case 9: d.lista = QStringLiteral("ListaRecetariosPorSuministroMes"); break;
            case 11: d.lista = QStringLiteral("ListaPositivosPorSuministroMes"); break;
            case 13: d.lista = QStringLiteral("ListaNegativosPorSuministroMes"); break;
            default: return std::nullopt;
            }
            return d;
        }
        // The three monthly consumptions sit at 7, 9, 11; (columna - 7) / 2 gives index 0–2, so
        // column 9 in quarter 2 is month 5. SelId is at 20.
        if (columna != 7 && columna != 9 && columna != 11) return std::nullopt;
        d.id = static_cast<int>(Val(celda(20)));
        d.mes = MesesTrimestre(trimestre)[(columna - 7) / 2];
        d.lista = QStringLiteral("ListaRecetariosPorSuministroMes");
        return d;
    }
    if (vista == VistaReporte::Rps) {
        // Services ignore the column: any cell of a row with a positive count in column 4 lists
        // that service's patients for the month.
        if (celda(0).isEmpty() || Val(celda(4)) <= 0) return std::nullopt;
        d.lista = QStringLiteral("ListaPacientesPorPrestacionMes");
        d.id = static_cast<int>(Val(celda(8)));
        d.codigo = celda(1);
        d.nombre = celda(2);
        d.mes = mes;
        return d;
    }
    if (Val(celda(columna)) <= 0) return std::nullopt;
    d.codigo = celda(0);
    d.nombre = QStringList{celda(1), celda(2), celda(3)}.join(QStringLiteral(", "));
    if (vista == VistaReporte::Imm) {
        // Imm follows the interleaved grid layout, SelId at 26.
        d.id = static_cast<int>(Val(celda(26)));
        d.mes = mes;
        if (columna >= 8 && columna <= 15) {
            d.lista = columna <= 11 ? QStringLiteral("ListaEntradasPorSuministroMes")
                                    : QStringLiteral("ListaRecetariosPorSuministroMes");
            // 8–11 are RM and 12–15 CM, each S, P, V, T; (columna - 8) % 4 maps S, P, V to sources
            // 1–3 and the T total to 0: column 11 gives 0, column 13 gives 2.
            d.fuente = (columna - 8) % 4 == 3 ? 0 : (columna - 8) % 4 + 1;
        } else if (columna >= 16 && columna <= 21) {
            d.lista = (columna - 16) % 2 == 0 ? QStringLiteral("ListaPositivosPorSuministroMes")
                                              : QStringLiteral("ListaNegativosPorSuministroMes");
            // 16–21 alternate positive and negative per source: column 19 is offset 3, odd, so
            // negatives, source 3 / 2 + 1 = 2.
            d.fuente = (columna - 16) / 2 + 1;
        } else {
            return std::nullopt;
        }
        return d;
    }
    // CPT: the monthly consumption of each source, in the quarter's months.
    static const int columnas[3][3] = {{8, 9, 10}, {12, 13, 14}, {16, 17, 18}};
    // Rows of `columnas` are sources S, P, V and entries the quarter's three months, leaving out
    // the averages at 11, 15, 19; column 13 is source 2, second month, so month 5 in quarter 2.
    // SelId is at 30.
    const std::array<int, 3> meses = MesesTrimestre(trimestre);
    for (int f = 0; f < 3; ++f)
        for (int m = 0; m < 3; ++m)
            if (columnas[f][m] == columna) {
                d.id = static_cast<int>(Val(celda(30)));
                d.lista = QStringLiteral("ListaRecetariosPorSuministroMes");
                d.mes = meses[m];
                d.fuente = f + 1;
                return d;
            }
    return std::nullopt;
}

// ---------------------------------------------------------------- per-source views

FuenteVista FuenteDeClave(const QString& clave) {
    // Only nine-character keys of the two per-source families count; the ninth letter names the
    // source, so ClaveFuente's keys read back: "BexRepImp" gives Programa.
    if (clave.size() != 9 || !(clave.startsWith(QLatin1String("BexRepIm")) || clave.startsWith(QLatin1String("BexRepCp"))))
        return FuenteVista::Ninguna;
    switch (clave.at(8).toLatin1()) {
    case 's': return FuenteVista::Fuente1;
    case 'p': return FuenteVista::Programa;
    case 'v': return FuenteVista::Fuente3;
    case 'o': return FuenteVista::Todas;
    default: return FuenteVista::Ninguna;
    }
}

// From the Imf or Cpf window key and menu item 1–4 (letters s, p, v, o in that order) builds the
// per-source key: item 2 on "BexRepCpf" gives "BexRepCpp"; any other key or item gives an empty
// string.
QString ClaveFuente(const QString& clave, int item) {
    static const char letras[] = {'s', 'p', 'v', 'o'};
    if (item < 1 || item > 4) return QString();
    if (clave == QLatin1String("BexRepImf")) return QStringLiteral("BexRepIm") + QLatin1Char(letras[item - 1]);
    if (clave == QLatin1String("BexRepCpf")) return QStringLiteral("BexRepCp") + QLatin1Char(letras[item - 1]);
    return QString();
}

// Todas and Ninguna give 0: no single funding source.
int FinanciamientoFuente(FuenteVista fuente) {
    switch (fuente) {
    case FuenteVista::Fuente1: return 1;
    case FuenteVista::Programa: return 2;
    case FuenteVista::Fuente3: return 3;
    default: return 0;
    }
}

// Per-source views also offer the cost search, which CondicionVistaSuministros compares as text.
QStringList ColumnasBusquedaFuente() {
    return {QStringLiteral("Código"), kSuministro, kEsencial, kNoEsencial, QStringLiteral("Costo Unitario"), kClaSum};
}

// The columns searched with the three name boxes, the same ones the `nombre` lambda fills.
bool ColumnaTresCajas(const QString& columna) {
    return columna == kSuministro || columna == kEsencial || columna == kNoEsencial;
}

// 1 for supply classifications, 2 for service ones, 0 when the column needs no group chosen.
int ColumnaClasificacion(const QString& columna) {
    if (columna == kClaSum) return 1;
    if (columna == kClaPre) return 2;
    return 0;
}

namespace {

// The quantity of a saved line as the view reads it: one source's column, or the three added.
QString Cantidad(FuenteVista fuente, const QString& prefijo, const QString& sufijoPrograma, const QString& raiz) {
    // Fuente1 and Fuente3 read the S and V columns of the shared table; Programa reads a column
    // named whole by `sufijoPrograma`, since that view queries the program table. Todas, "IMM",
    // "RM" gives (IFNULL(a.IMMRMS,0) + IFNULL(a.IMMRMP,0) + IFNULL(a.IMMRMV,0)).
    switch (fuente) {
    case FuenteVista::Fuente1: return F(prefijo + raiz + QLatin1Char('S'));
    case FuenteVista::Fuente3: return F(prefijo + raiz + QLatin1Char('V'));
    case FuenteVista::Todas:
        return QStringLiteral("(%1 + %2 + %3)")
            .arg(F(prefijo + raiz + QLatin1Char('S')), F(prefijo + raiz + QLatin1Char('P')),
                 F(prefijo + raiz + QLatin1Char('V')));
    case FuenteVista::Programa: return F(sufijoPrograma);
    case FuenteVista::Ninguna: break;
    }
    return QStringLiteral("0");
}

// A quantity and its value (the unit cost stored as text times the quantity, two decimals),
// named as the printout heads them.
QString ConValor(const QString& cantidad, const char* titulo) {
    // QString::arg replaces only %1 and %2, so '%.2f' reaches SQLite's printf untouched; the
    // quantity is parenthesised since it may be a sum. SelCos "2.5" times 3 prints "7.50", under
    // "Costo <titulo>".
    return QStringLiteral("%1 AS \"%2\", printf('%.2f', CAST(b.SelCos AS REAL) * (%1)) AS \"Costo %2\", ")
        .arg(cantidad, QString::fromUtf8(titulo));
}

// The five descriptive columns 0–4 every per-source view starts with; the trailing comma lets the
// value columns follow.
const QString kDescripcionFuente = QStringLiteral(
    "SELECT b.SelCod AS \"Código\", b.SelNom AS \"Suministro\", b.SelFof AS \"Forma F./Pres.\", "
    "b.SelCon AS \"Con./Unid.\", IFNULL(b.SelCos,'') AS \"C./Unitario\", ");

} // namespace

Sentencia ConsultaVistaImf(FuenteVista fuente, int id, const BusquedaVisor* busqueda) {
    // Ninguna gives an empty statement. `id` is an IMPId for Programa and an IMMId otherwise.
    if (fuente == FuenteVista::Ninguna) return {};
    const auto q = [&](const char* raiz, const char* programa) {
        return Cantidad(fuente, QStringLiteral("IMM"), QString::fromLatin1(programa), QString::fromLatin1(raiz));
    };
    const QString sm = q("SM", "IMPSM"), rm = q("RM", "IMPRM"), cm = q("CM", "IMPCM"), ap = q("AP", "IMPAP"),
                  an = q("AN", "IMPAN");
    // The closing SFM reuses the chosen source's quantities with the monthly formula: SIM + RM +
    // AP(+) - CM - AN(-).
    const QString sf = QStringLiteral("%1 + %2 + %3 - %4 - %5").arg(sm, rm, ap, cm, an);
    QString sql = kDescripcionFuente;
    // Each ConValor adds two columns, so quantities fall at 5, 7, … 15 and values at 6, 8, … 16,
    // leaving SelId at 17.
    sql += ConValor(sm, "SIM") + ConValor(rm, "RM") + ConValor(cm, "CM") + ConValor(ap, "AP(+)") + ConValor(an, "AN(-)") +
           ConValor(sf, "SFM");
    sql += QStringLiteral("b.SelId AS \"SelId\" ");
    sql += fuente == FuenteVista::Programa
               ? QStringLiteral("FROM TblIMP AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.IMPId = ? ")
               : QStringLiteral("FROM TblIMM AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.IMMId = ? ");
    const Condiciones c = busqueda ? CondicionVistaSuministros(*busqueda) : Condiciones();
    return ConBusqueda(sql, {id}, busqueda ? &c : nullptr, kOrdenSuministros);
}

Sentencia ConsultaVistaCpf(FuenteVista fuente, int id, const BusquedaVisor* busqueda) {
    if (fuente == FuenteVista::Ninguna) return {};
    const bool programa = fuente == FuenteVista::Programa;
    // The quarterly lines name their columns by source in two ways: CPTSFPS / CPTCS1.
    const auto q = [&](const QString& raiz, const char* enPrograma) {
        return Cantidad(fuente, QStringLiteral("CPT"), QString::fromLatin1(enPrograma), raiz);
    };
    // Cantidad appends the source letter last, so these month columns, with the number after the
    // letter, are built here instead; Programa reads its own CPP columns.
    const auto mes = [&](int m, const char* enPrograma) {
        if (programa) return F(QString::fromLatin1(enPrograma));
        const QString n = QString::number(m);
        const QString s = F(QStringLiteral("CPTCS") + n), p = F(QStringLiteral("CPTCP") + n),
                      v = F(QStringLiteral("CPTCV") + n);
        if (fuente == FuenteVista::Fuente1) return s;
        if (fuente == FuenteVista::Fuente3) return v;
        return QStringLiteral("(%1 + %2 + %3)").arg(s, p, v);
    };
    const QString sfp = q(QStringLiteral("SFP"), "CPPSFP");
    const QString cm1 = mes(1, "CPPCP1"), cm2 = mes(2, "CPPCP2"), cm3 = mes(3, "CPPCP3");
    const QString cpm = q(QStringLiteral("CPM"), "CPPCPM");
    // CM, the maximum quantity, is read like the other per-source figures; CS below is CM minus
    // SFP for the same source.
    const QString maximo = q(QStringLiteral("CM"), "CPPCMP");
    const QString med = programa ? QStringLiteral("IFNULL(a.CPPMED,'')") : QStringLiteral("IFNULL(a.CPTMED,'')");
    QString sql = kDescripcionFuente;
    sql += ConValor(sfp, "SFP") + ConValor(cm1, "CM-1") + ConValor(cm2, "CM-2") + ConValor(cm3, "CM-3") +
           ConValor(cpm, "CPM");
    // MED is text with no value column, which shifts the later values to 17 (CM) and 19 (CS).
    sql += med + QStringLiteral(" AS \"MED\", ");
    sql += ConValor(maximo, "CM");
    sql += ConValor(QStringLiteral("%1 - %2").arg(maximo, sfp), "CS");
    sql += QStringLiteral("b.SelId AS \"SelId\" ");
    sql += programa ? QStringLiteral("FROM TblCPP AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.CPPId = ? ")
                    : QStringLiteral("FROM TblCPT AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.CPTId = ? ");
    const Condiciones c = busqueda ? CondicionVistaSuministros(*busqueda) : Condiciones();
    return ConBusqueda(sql, {id}, busqueda ? &c : nullptr, kOrdenSuministros);
}

// The value columns each per-source SELECT produces, summed by AgregarTotalesValores.
std::vector<int> ColumnasValorImf() { return {6, 8, 10, 12, 14, 16}; }
std::vector<int> ColumnasValorCpf() { return {6, 8, 10, 12, 14, 17, 19}; }

// Reads a value cell's leading number: spaces or tabs, an optional sign, then digits and at most
// one point, stopping at anything else. "  -12.50x" gives -12.5; no digit gives 0; a comma ends
// the number, so "1,234.00" reads as 1.
double NumeroCeldaValor(const QString& texto) {
    const QChar* p = texto.constData();
    const QChar* const fin = p + texto.size();
    while (p < fin && (*p == QLatin1Char(' ') || *p == QLatin1Char('\t'))) ++p;
    bool negativo = false;
    if (p < fin && (*p == QLatin1Char('-') || *p == QLatin1Char('+'))) negativo = (p++)->unicode() == u'-';
    // The digits and the point, as Latin-1 bytes, read by the correctly rounded reader.
    char cifras[48];
    int n = 0;
    bool punto = false, digitos = false;
    for (; p < fin; ++p) {
        const char16_t c = p->unicode();
        if (c >= u'0' && c <= u'9') {
            digitos = true;
        } else if (c == u'.' && !punto) {
            punto = true;
        } else {
            break;
        }
        if (n == static_cast<int>(sizeof cifras)) return Val(texto);  // a long text: Val itself
        cifras[n++] = static_cast<char>(c);
    }
    if (!digitos) return 0.0;
    double valor = 0;
    // std::from_chars ignores the locale, so the point is the decimal separator whatever the
    // system settings.
    const auto leido = std::from_chars(cifras, cifras + n, valor, std::chars_format::fixed);
    // A failed parse, or one that leaves bytes unread, falls back to Val on the whole text.
    if (leido.ec != std::errc() || leido.ptr != cifras + n) return Val(texto);
    return negativo ? -valor : valor;
}

QString TextoTotalValor(double total) { return total > 999 ? FormatoMiles(total) : FormatoDecimal(total); }

// Each listed column is summed over rows 1 onward before the new row exists, so the totals row is
// not counted; it leaves column 0 empty, so DetalleVista opens nothing from it.
void AgregarTotalesValores(Grilla& grilla, const std::vector<int>& columnas) {
    std::vector<QString> sumas;
    for (int c : columnas) {
        double total = 0;
        for (int f = 1; f < grilla.Rows(); ++f) total += NumeroCeldaValor(grilla.TextMatrix(f, c));
        sumas.push_back(TextoTotalValor(total));
    }
    grilla.SetRows(grilla.Rows() + 1);
    const int fila = grilla.Rows() - 1;
    for (size_t i = 0; i < columnas.size(); ++i) grilla.SetTextMatrix(fila, columnas[i], sumas[i]);
    ColorearTextoFila(grilla, fila, ColorBlanco);
    ColorearFila(grilla, fila, kAzulTotal, true);
}

// The source line goes second, under the month, through ConFuente.
LineasCabecera CabeceraImf(const QString& mes, const QString& fuente) { return ConFuente(CabeceraImm(mes), fuente); }

LineasCabecera CabeceraCpf(int trimestre, const QString& texto, const QString& fuente, const QString& maximo,
                           const QString& minimo, int anio) {
    return ConFuente(CabeceraCpt(trimestre, texto, maximo, minimo, anio), fuente);
}

// ---------------------------------------------------------------- tooltips and grid menu

namespace {

QString AyudaTituloImm(int c, const std::array<QString, 3>& n) {
    // `n` holds the three source names in S, P, V order; a ranged column takes n[c - first], so c
    // = 9 gives "Recibido en el Mes " + n[1] + ".".
    const auto fuente = [&](const char* texto, int primera) {
        return QString::fromUtf8(texto) + QLatin1Char(' ') + n[c - primera] + QLatin1Char('.');
    };
    if (c >= 4 && c <= 6) return fuente("Saldo Inicio del Mes", 4);
    if (c == 7) return QStringLiteral("Saldo Inicio del Mes TOTAL.");
    if (c >= 8 && c <= 10) return fuente("Recibido en el Mes", 8);
    if (c == 11) return QStringLiteral("Recibido en el Mes TOTAL.");
    if (c >= 12 && c <= 14) return fuente("Consumo del Mes", 12);
    if (c == 15) return QStringLiteral("Consumo del Mes TOTAL.");
    if (c >= 16 && c <= 21) {
        // Adjustments follow the grid's interleaved order: column 17 is the negative adjustment of
        // n[0].
        const QString texto = (c - 16) % 2 == 0 ? QStringLiteral("Ajuste Positivo (+) ") : QStringLiteral("Ajuste Negativo (-) ");
        return texto + n[(c - 16) / 2] + QLatin1Char('.');
    }
    if (c >= 22 && c <= 24) return fuente("Saldo Final del Mes", 22);
    if (c == 25) return QStringLiteral("Saldo Final del Mes TOTAL.");
    return QString();
}

QString AyudaTituloCpt(int c, const std::array<QString, 3>& n) {
    if (c >= 4 && c <= 6) return QStringLiteral("Saldo Final del Periodo ") + n[c - 4] + QLatin1Char('.');
    if (c == 7) return QStringLiteral("Saldo Final del Periodo TOTAL.");
    // Four columns per source: three months then the average; c = 14 is n[1], k = 2, "Consumo
    // <n[1]> (IMM-3).", and c = 15 is its average.
    if (c >= 8 && c <= 19) {
        const QString& fuente = n[(c - 8) / 4];
        const int k = (c - 8) % 4;
        if (k == 3) return QStringLiteral("Consumo Promedio Mensual ") + fuente + QLatin1Char('.');
        return QStringLiteral("Consumo ") + fuente + QStringLiteral(" (IMM-%1).").arg(k + 1);
    }
    if (c == 20) return QStringLiteral("Consumo Promedio Mensual TOTAL.");
    if (c == 21) return QStringLiteral("Meses de Existencia Disponble.");
    if (c >= 22 && c <= 24) return QStringLiteral("Cantidad Máxima ") + n[c - 22] + QLatin1Char('.');
    if (c == 25) return QStringLiteral("Cantidad Máxima TOTAL.");
    if (c >= 26 && c <= 28) return QStringLiteral("Cantidad a Solicitar ") + n[c - 26] + QLatin1Char('.');
    if (c == 29) return QStringLiteral("Cantidad a Solicitar TOTAL.");
    return QString();
}

// Only the quantity columns of the per-source layout get a title help; value columns give an empty
// text.
QString AyudaTituloImf(int c) {
    switch (c) {
    case 5: return QStringLiteral("Saldo Inicio del Mes.");
    case 7: return QStringLiteral("Recibido en el Mes.");
    case 9: return QStringLiteral("Consumo del Mes.");
    case 11: return QStringLiteral("Ajuste Positivo (+).");
    case 13: return QStringLiteral("Ajuste Negativo (-).");
    case 15: return QStringLiteral("Saldo Final del Mes.");
    default: return QString();
    }
}

QString AyudaTituloCpf(int c) {
    switch (c) {
    case 5: return QStringLiteral("Saldo Final del Periodo.");
    case 7: return QStringLiteral("Consumo del Mes (IMM-1).");
    case 9: return QStringLiteral("Consumo del Mes (IMM-2).");
    case 11: return QStringLiteral("Consumo del Mes (IMM-3).");
    case 13: return QStringLiteral("Consumo Promedio Mensual.");
    case 15: return QStringLiteral("Meses de Existencia Disponble.");
    case 16: return QStringLiteral("Cantidad Máxima.");
    case 18: return QStringLiteral("Cantidad a Solicitar.");
    default: return QString();
    }
}

// QStringList::value gives an empty string past the end, so a short row still joins without
// leaving its bounds.
QString Unidos(const QStringList& fila, int desde, int hasta) {
    QStringList partes;
    for (int c = desde; c <= hasta; ++c) partes << fila.value(c);
    return partes.join(QStringLiteral(", "));
}

// Cpt and Cpf share this level legend.
const QString kColoresNivel = QStringLiteral(
    "Blanco: (MED Adecuado)\nAmarillo: (MED Sobre el Nivel Máximo)\nNaranja: (MED Bajo el Nivel Mínimo)\n"
    "Rojo: (Sin Saldo o Consumo)");

} // namespace

std::optional<QString> AyudaVista(VistaReporte vista, const QStringList& fila, int columna,
                                  const std::array<QString, 3>& fuentes) {
    // An empty `fila` means the title row, so the help describes the column; a data row shows the
    // supply's description, columns 1–4 for Imf and 0–3 for the others. Rps has no tooltip.
    const bool datos = !fila.isEmpty();
    switch (vista) {
    case VistaReporte::Imm: return datos ? Unidos(fila, 0, 3) : AyudaTituloImm(columna, fuentes);
    case VistaReporte::Cpt: return datos ? Unidos(fila, 0, 3) : AyudaTituloCpt(columna, fuentes);
    case VistaReporte::Imf: return datos ? Unidos(fila, 1, 4) : AyudaTituloImf(columna);
    case VistaReporte::Cpf: return datos ? Unidos(fila, 0, 3) : AyudaTituloCpf(columna);
    case VistaReporte::Rps: break;
    }
    return std::nullopt;
}

// Imf and Rps have no legend: an empty text.
QString LeyendaVista(VistaReporte vista) {
    switch (vista) {
    case VistaReporte::Imm: return QStringLiteral("Rojo: (Saldo Cero)\nNaranja: (Saldo Mínimo)");
    case VistaReporte::Cpt:
    case VistaReporte::Cpf: return kColoresNivel;
    default: return QString();
    }
}

// The double-click targets listed per view match the columns DetalleVista accepts; services accept
// any column.
QString DobleClicVista(VistaReporte vista) {
    switch (vista) {
    case VistaReporte::Imm: return QStringLiteral("RM-S, P, V, T\nCM-S, P, V, T\nAP(+)-S, P, V\nAN(-)-S, P, V");
    case VistaReporte::Rps: return QStringLiteral("Cualquiera");
    case VistaReporte::Cpt: return QStringLiteral("CS-1, 2, 3\nCP-1, 2, 3\nCV-1, 2, 3");
    case VistaReporte::Imf: return QStringLiteral("RM\nCM\nAP(+)\nAN(-)");
    case VistaReporte::Cpf: return QStringLiteral("CM-1\nCM-2\nCM-3");
    }
    return QString();
}

} // namespace pluva
