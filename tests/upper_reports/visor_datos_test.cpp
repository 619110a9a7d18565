// The report viewer's data: the statements of the IMM, REPES and CPT views with their computed
// columns and searches, the lists of saved reports and the deletion of the newest one.
#include <QStringList>
#include <vector>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "support/reportes_prueba.h"
#include "upper_reports/listas_reportes.h"
#include "upper_reports/visor.h"

namespace pluva::prueba {
namespace {

// A refusal's text ("" for none).
QString MensajeDe(const std::optional<Rechazo>& r) { return r ? r->Mensaje() : QString(); }

// Fixture over ReportesPrueba whose helpers write rows straight into the tables the viewer reads
// and turn a built Sentencia back into text rows, so each test sets exact figures and compares the
// statement's output cell by cell.
class VisorDatos : public ReportesPrueba {
public:
    using BasePrueba::Db;

    // Runs the statement's SQL with its own parameters and keeps every row, in the order the query
    // yields them, as one string per column; a statement that matches nothing gives an empty
    // vector.
    std::vector<QStringList> Filas(const Sentencia& s) {
        std::vector<QStringList> filas;
        Consulta q = Db().Consultar(s.sql, s.parametros);
        while (q.Siguiente()) {
            QStringList f;
            for (int i = 0; i < q.Columnas(); ++i) f << q.Texto(i);
            filas.push_back(f);
        }
        return filas;
    }
    // Takes one column of every row from Filas, the first by default; the REPES cases pass 1
    // because there the code is the second column.
    QStringList Codigos(const Sentencia& s, int columna = 0) {
        QStringList c;
        for (const auto& f : Filas(s)) c << f[columna];
        return c;
    }
    // Reads the first value of a one-value query as an int; used here for COUNT(*) and for single
    // codes.
    int Contar(const QString& sql) { return Db().Escalar(sql).toInt(); }
    // The name and form are always written, but the code only when one is given, so an empty code
    // keeps the SelCod the supply already had.
    void Nombre(int selId, const QString& nombre, const QString& forma = QStringLiteral("TAB"),
                const QString& codigo = QString()) {
        Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelNom = ?2, SelFof = ?3 WHERE SelId = ?1"),
                      {selId, nombre, forma});
        if (!codigo.isEmpty())
            Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCod = ?2 WHERE SelId = ?1"), {selId, codigo});
    }
    // Adds a CPT header of quarter `trimestre` with the fixed levels 4.5 and 1.5; GesId 2 is the
    // period the list test below reads as 2026.
    void Cpt(int id, int trimestre, int gesId = 2) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) "
                                     "VALUES (?1, ?2, 'TRIMESTRE ' || ?2, '4.5', '1.5', ?3)"),
                      {id, trimestre, gesId});
    }
    // Adds a monthly FOPO header whose month text SQLite builds as 'MES ' followed by the number.
    void Fopo(int id, int mes, int gesId = 2) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES (?1, ?2, 'MES ' || ?2, ?3)"),
                      {id, mes, gesId});
    }
    // The same code, source and programme go into both TblPrestacion and TblPrestaciones; PreCla
    // starts at 0, which the REPES test checks is still true after its searches.
    void Servicio(int preId, const QString& codigo, const QString& nombre, int finId = 1, int prgId = 0) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
                                     "VALUES (?1, ?2, ?3, ?4, ?5, 0, 1)"),
                      {preId, codigo, nombre, finId, prgId});
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) "
                                     "VALUES (?1, ?2, ?3, ?4, '0')"),
                      {codigo, finId, prgId, nombre});
    }
    // One FOPO line: `nro` is the number of services given, `costo` the unit cost and
    // `suministros` the supplies figure, each stored as passed.
    void LineaFopo(int fopoId, int preId, int nro, const QVariant& costo, const QString& suministros) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPO (FOPOId, PreId, FOPONro, FOPOCos, FOPOSum) VALUES (?1, ?2, ?3, ?4, ?5)"),
                      {fopoId, preId, nro, costo, suministros});
    }
};

// ---------------------------------------------------------------- the views

TEST_F(VisorDatos, ImmCalculaSaldosFinalesYTotales) {
    Suministro(1);
    // SelSal 7 should come back unchanged as the last column of the row.
    Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelSal = 7 WHERE SelId = 1"));
    InsertarImm(Db(), 1, 3, 2);
    // S: SM 10, RM 5, CM 3, AP 2, AN 1 → 13; P: 4, 0, 1, 0, 0 → 3; V: 0, 2, 0, 0, 2 → 0.
    InsertarLineaImm(Db(), 1, 1, {10, 5, 3, 2, 1}, {4, 0, 1, 0, 0}, {0, 2, 0, 0, 2});
    // A null search pointer builds the view without any filter.
    const auto filas = Filas(ConsultaVistaImm(1, nullptr));
    ASSERT_EQ(filas.size(), 1u);
    const QStringList& f = filas[0];
    ASSERT_EQ(f.size(), kColumnasVistaImm);
    // Columns 4–7 are the opening balance per S, P, V and total (10+4+0=14), 8–11 the RM group
    // (5+0+2=7), 12–15 the CM group (3+1+0=4), 16–21 the adjustments as positive/negative pairs
    // per source, 22–25 the final balances S 10+5−3+2−1=13, P 4−1=3, V 2−2=0, total 16, then 26
    // the supply id and 27 the SelSal of 7.
    const QStringList esperado = {"C1", "N001", "TAB", "500 MG", "10", "4", "0", "14", "5", "0", "2", "7", "3", "1", "0", "4",
                                  "2", "1", "0", "0", "0", "2", "13", "3", "0", "16", "1", "7"};
    EXPECT_EQ(f, esperado);
}

TEST_F(VisorDatos, CptCalculaTotalesYCantidadAPedir) {
    Suministro(1);
    Cpt(1, 2);
    Db().Ejecutar(QStringLiteral(
        "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, CPTCP1, CPTCP2, "
        "CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV) "
        "VALUES (1, 1, 30, 5, 0, 10, 20, 30, 20, 1, 2, 3, 2, 0, 0, 0, 0, '1.6', 80, 8, 0)"));
    const auto filas = Filas(ConsultaVistaCpt(1, nullptr));
    ASSERT_EQ(filas.size(), 1u);
    const QStringList& f = filas[0];
    ASSERT_EQ(f.size(), kColumnasVistaCpt);
    // Totals add the three sources: SFP 30+5+0=35, CPM 20+2+0=22, CM 80+8+0=88.
    EXPECT_EQ(f[7], "35");    // SFP T
    EXPECT_EQ(f[20], "22");   // CPM T
    EXPECT_EQ(f[21], "1.6");  // MED as stored
    EXPECT_EQ(f[25], "88");   // CM T
    // The quantity to request per source is the stored CM minus SFP: S 80−30=50, P 8−5=3, V 0−0=0,
    // total 53.
    EXPECT_EQ(f[26], "50");   // CS S
    EXPECT_EQ(f[27], "3");
    EXPECT_EQ(f[28], "0");
    EXPECT_EQ(f[29], "53");   // CS T
    // Column 30 is the supply id, the same column the CPT drill-down reads its id from.
    EXPECT_EQ(f[30], "1");
}

// CabeceraCpt gives eight label/value lines; the fourth and fifth hold the quarter's first and
// last day in the given year.
TEST_F(VisorDatos, CabeceraYFechasDelTrimestre) {
    const LineasCabecera c = CabeceraCpt(3, QStringLiteral("TERCER TRIMESTRE"), QStringLiteral("4.5"), QStringLiteral("1.5"), 2026);
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[3].second, "01/07/2026");
    EXPECT_EQ(c[4].second, "30/09/2026");
    EXPECT_EQ(FinTrimestre(1, 2026), "31/03/2026");
    EXPECT_EQ(InicioTrimestre(4, 2026), "01/10/2026");
    // Quarter 2 covers months 4–6, and quarter 5 gives three zeros.
    EXPECT_EQ(MesesTrimestre(2), (std::array<int, 3>{4, 5, 6}));
    EXPECT_EQ(MesesTrimestre(5), (std::array<int, 3>{0, 0, 0}));
}

// Searches: pasted quotes and wildcards find only what they say; a classification joins
// its members and writes no mark.
TEST_F(VisorDatos, BusquedasDeSuministros) {
    // Supplies 1–3 are created with 1 and 4–6 with 4; the "Suministro Esencial" case returns
    // exactly 1–3.
    for (int s = 1; s <= 6; ++s) Suministro(s, s <= 3 ? 1 : 4);
    // Only supply 1 gets its own code, A-10; the rest keep the C<n> codes seen in the expected
    // lists.
    Nombre(1, QStringLiteral("AMOXICILINA"), QStringLiteral("TAB"), QStringLiteral("A-10"));
    // Two names differing only by "%" against "0", so a "50%" search shows whether the percent
    // sign is taken literally.
    Nombre(2, QStringLiteral("50% DEXTROSA"), QStringLiteral("SOL"));
    Nombre(3, QStringLiteral("500 DEXTROSA"), QStringLiteral("SOL"));
    // "ONEIL_" would match ONEILAX if "_" were a LIKE wildcard; the case expects nothing, while
    // "O'NEIL_" must still find the name holding the quote.
    Nombre(4, QStringLiteral("O'NEIL_X"), QStringLiteral("TAB"));
    Nombre(5, QStringLiteral("ONEILAX"), QStringLiteral("TAB"));
    Nombre(6, QStringLiteral("AMPICILINA"), QStringLiteral("INY"));
    // Classification 7 holds supplies 1 and 6, so the group search returns A-10 and C6.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblClasificacion (ClaId, SelId) VALUES (7, 1), (7, 6)"));
    // Monitoring group 120 has the MonCod C5, and choosing it returns that supply.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (120, 'C5')"));
    InsertarImm(Db(), 1, 3, 2);
    // Every supply gets an IMM line so each can appear; the expected orders put supplies 1–3
    // before 4–6 and sort each block by name.
    for (int s = 1; s <= 6; ++s) InsertarLineaImm(Db(), 1, s, {s, 0, 0, 0, 0});
    struct Caso {
        const char* nombre;
        BusquedaVisor b;
        QStringList codigos;
    };
    // Builds a "Suministro" search with two text boxes; the second narrows by form, so ("AM",
    // "IN") keeps only AMPICILINA INY, and both empty keep everything.
    const auto sum = [](const char* n1, const char* n2 = "", const char* col = "Suministro") {
        BusquedaVisor b;
        b.columna = QString::fromUtf8(col);
        b.texto1 = QString::fromUtf8(n1);
        b.texto2 = QString::fromUtf8(n2);
        return b;
    };
    // Builds a single-text search on a column, with `grupo` naming the classification or
    // monitoring group; group 0 chooses none and returns no rows.
    const auto texto = [](const char* col, const char* t, int grupo = 0) {
        BusquedaVisor b;
        b.columna = QString::fromUtf8(col);
        b.texto = QString::fromUtf8(t);
        b.grupo = grupo;
        return b;
    };
    // "%" in the code search finds nothing, so code text is matched literally too.
    const Caso casos[] = {
        {"nombre", sum("AM"), {"A-10", "C6"}},
        {"nombre y forma", sum("AM", "IN"), {"C6"}},
        {"cajas vacías: todo", sum(""), {"C2", "C3", "A-10", "C6", "C4", "C5"}},
        {"porcentaje literal", sum("50%"), {"C2"}},
        {"apóstrofo y guion bajo literales", sum("O'NEIL_"), {"C4"}},
        {"guion bajo no es comodín", sum("ONEIL_"), {}},
        {"esenciales", sum("", "", "Suministro Esencial"), {"C2", "C3", "A-10"}},
        {"no esenciales", sum("", "", "Suministro NO Esencial"), {"C6", "C4", "C5"}},
        {"código", texto("Código", "A-"), {"A-10"}},
        {"código con comodín", texto("Código", "%"), {}},
        {"clasificación", texto("Clasificaciones (Sum)", "", 7), {"A-10", "C6"}},
        {"grupo de monitoreo", texto("Clasificaciones (Sum)", "", 120), {"C5"}},
        {"sin grupo elegido", texto("Clasificaciones (Sum)", "", 0), {}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Codigos(ConsultaVistaImm(1, &c.b)), c.codigos) << c.nombre;
        // No CPT lines exist, so the CPT statement built from the same search must run and return
        // nothing.
        EXPECT_EQ(Codigos(ConsultaVistaCpt(1, &c.b)), QStringList()) << c.nombre;  // no CPT lines
    }
    // After all thirteen searches on both views no supply has SelCla set.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelCla = 1")), 0);
}

// Services 3 and 4 carry a programme or source 3 and stay out of the source-1 REPES list.
TEST_F(VisorDatos, RepesListaFuenteUnoSinProgramaYBusca) {
    Servicio(1, QStringLiteral("P01"), QStringLiteral("CONSULTA"));
    Servicio(2, QStringLiteral("P02"), QStringLiteral("CURACION"));
    Servicio(3, QStringLiteral("P03"), QStringLiteral("PARTO"), 2, 4);       // a programme's
    Servicio(4, QStringLiteral("P04"), QStringLiteral("VACUNA"), 3);         // source 3
    Servicio(5, QStringLiteral("P05"), QStringLiteral("SUTURA"));
    Servicio(6, QStringLiteral("P06"), QStringLiteral("EXTRACCION"));
    Fopo(1, 5);
    LineaFopo(1, 1, 3, QStringLiteral("1.5"), QStringLiteral("2"));
    LineaFopo(1, 2, 12, QStringLiteral("10"), QStringLiteral("7"));
    LineaFopo(1, 3, 1, QStringLiteral("1"), QStringLiteral("1"));
    LineaFopo(1, 4, 1, QStringLiteral("1"), QStringLiteral("1"));
    LineaFopo(1, 5, 2, QStringLiteral("1"), QStringLiteral("4"));
    LineaFopo(1, 6, 0, QStringLiteral("1"), QStringLiteral("4"));            // no services given
    // Only CONSULTA, CURACION and SUTURA remain: P03 has a programme, P04 is source 3 and P06 gave
    // no services.
    const auto filas = Filas(ConsultaVistaRps(1, nullptr));
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0][2], "CONSULTA");
    // Column 6 is services times unit cost: 3 × 1.5 = 4.5.
    EXPECT_EQ(filas[0][6], "4.5");
    EXPECT_EQ(filas[1][2], "CURACION");
    // Column 8 carries the service id, here SUTURA's 5.
    EXPECT_EQ(filas[2][8], "5");
    struct Caso {
        const char* columna;
        const char* texto;
        bool automatica;
        QStringList codigos;
    };
    // Only the cost column depends on `automatica`: with it, "1" matches costs 1.5, 10 and 1,
    // without it only 1; the service count "1" still finds 12 with it off, and "1%" finds nothing.
    const Caso casos[] = {
        {"Costo Unitario", "1", true, {"P01", "P02", "P05"}},
        {"Costo Unitario", "1", false, {"P05"}},
        {"Costo Unitario", "1%", false, {}},
        {"Nº de Servicios", "1", false, {"P02"}},
        {"Servicio", "CU", false, {"P02"}},
        {"Código", "P0", false, {"P01", "P02", "P05"}},
    };
    for (const Caso& c : casos) {
        BusquedaVisor b;
        b.columna = QString::fromUtf8(c.columna);
        b.texto = QString::fromUtf8(c.texto);
        b.automatica = c.automatica;
        EXPECT_EQ(Codigos(ConsultaVistaRps(1, &b), 1), c.codigos) << c.columna << " " << c.texto;
    }
    // Service 5 joins classification 9; the group search then returns P05 and leaves every PreCla
    // at 0.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblClasificacion (ClaId, PreId) VALUES (9, 5)"));
    BusquedaVisor b;
    b.columna = QStringLiteral("Clasificaciones (Pre)");
    b.grupo = 9;
    EXPECT_EQ(Codigos(ConsultaVistaRps(1, &b), 1), QStringList{"P05"});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblPrestacion WHERE PreCla = 1")), 0);
}

// ---------------------------------------------------------------- the lists

TEST_F(VisorDatos, ListaDelAnioNuevosPrimeroYBusqueda) {
    // GesId 1 is the earlier period, so IMM 1 is left out of the 2026 list.
    InsertarImm(Db(), 1, 12, 1);  // 2025
    InsertarImm(Db(), 2, 1, 2);
    InsertarImm(Db(), 3, 2, 2);
    // Newest first: February's IMM 3 before January's IMM 2.
    EXPECT_EQ(Codigos(ConsultaListaReportes(ReporteGuardado::Imm, 2026, nullptr)), (QStringList{"3", "2"}));
    BusquedaLista b;
    b.activa = true;
    b.columna = QStringLiteral("Mes");
    b.texto = QStringLiteral("MES 1");
    EXPECT_EQ(Codigos(ConsultaListaReportes(ReporteGuardado::Imm, 2026, &b)), QStringList{"2"});
    // The underscore is literal, so "MES_" matches no month text.
    b.texto = QStringLiteral("MES_");
    EXPECT_EQ(Codigos(ConsultaListaReportes(ReporteGuardado::Imm, 2026, &b)), QStringList());
    Cpt(4, 1);
    Cpt(5, 2);
    b.columna = QStringLiteral("Nivel Máximo");
    // Both CPT headers store the level '4.5', so "4." keeps both, again newest first.
    b.texto = QStringLiteral("4.");
    EXPECT_EQ(Codigos(ConsultaListaReportes(ReporteGuardado::Cpt, 2026, &b)), (QStringList{"5", "4"}));
    Fopo(6, 1);
    // A FOPO list row holds id, month number, month text and year.
    EXPECT_EQ(Filas(ConsultaListaReportes(ReporteGuardado::Rps, 2026, nullptr)).at(0),
              (QStringList{"6", "1", "MES 1", "2026"}));
}

// ---------------------------------------------------------------- deletion

TEST_F(VisorDatos, RechazosAntesDeCualquierPregunta) {
    // With no restriction set the IMM deletion gets no refusal.
    EXPECT_FALSE(RechazoEliminacion(ReporteGuardado::Imm));
    // RestriccionActual 12 blocks REPES deletion with an Error; RechazoEliminacion takes no
    // database, so only the global modes decide.
    RestriccionActual = 12;
    EXPECT_EQ(MensajeDe(RechazoEliminacion(ReporteGuardado::Rps)), "No se puede eliminar el (REPES) en modo REPORTES.");
    EXPECT_EQ(RechazoEliminacion(ReporteGuardado::Rps)->Tipo(), TipoRechazo::Error);
    ModoGestionCerrada = true;
    EXPECT_EQ(MensajeDe(RechazoEliminacion(ReporteGuardado::Cpt)), "No se puede eliminar el (CPT) en modo GESTIONES CERRADAS.");
    // The closed-period flag is global and is put back here.
    ModoGestionCerrada = false;
}

TEST_F(VisorDatos, EliminarImmBorraSusPartesYDejaAuditoria) {
    Suministro(1);
    InsertarImm(Db(), 1, 4, 2);
    InsertarImm(Db(), 2, 5, 2);
    InsertarLineaImm(Db(), 1, 1, {1, 0, 0, 0, 0});
    InsertarLineaImm(Db(), 2, 1, {1, 0, 0, 0, 0});
    // IMPs 1 and 2 are May 2026 of programmes 3 and 4, IMP 3 is April 2026 and IMP 4 May of the
    // earlier period.
    InsertarImp(Db(), 1, 3, 5, 2);
    InsertarImp(Db(), 2, 4, 5, 2);
    InsertarImp(Db(), 3, 3, 4, 2);
    InsertarImp(Db(), 4, 3, 5, 1);  // May of 2025
    for (int i = 1; i <= 4; ++i) InsertarLineaImp(Db(), i, 1, {1, 0, 0, 0, 0});
    // Not the newest: refused, nothing written.
    ResultadoEliminacion r = EliminarReporte(Db(), ReporteGuardado::Imm, 1, 4, 2026, QStringLiteral("abril"));
    ASSERT_TRUE(r.rechazo);
    // The refusal is a warning, and neither the header count nor the audit table changes.
    EXPECT_EQ(r.rechazo->Tipo(), TipoRechazo::Advertencia);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones")), 0);
    // May's IMM 2 is the newest and goes; etapa 0 means no stage was changed.
    r = EliminarReporte(Db(), ReporteGuardado::Imm, 2, 5, 2026, QStringLiteral("mayo"));
    EXPECT_FALSE(r.rechazo);
    EXPECT_EQ(r.etapa, 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMM")), 1);
    // Of the programme reports only the May 2026 ones, IMPs 1 and 2, go with their lines; April's
    // and the earlier period's stay.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT group_concat(IMPId) FROM (SELECT IMPId FROM TblIMPs ORDER BY IMPId)")).toString(),
              "3,4");
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT group_concat(IMPId) FROM (SELECT IMPId FROM TblIMP ORDER BY IMPId)")).toString(),
              "3,4");
    // One audit row records the deletion, with the month number 5.
    Consulta q = Db().Consultar(QStringLiteral("SELECT ModNom, ModTip, ModNro FROM TblModificaciones"));
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), "Reporte (IMM)");
    EXPECT_EQ(q.Texto(1), "Eliminación");
    EXPECT_EQ(q.Texto(2), "5");
}

TEST_F(VisorDatos, GuardaDelTrimestre) {
    // A March IMM and a first-quarter CPT in the same period.
    InsertarImm(Db(), 1, 3, 2);
    Cpt(1, 1);
    const QString aviso = QStringLiteral("Antes de eliminar el (IMM) de marzo debe eliminar el (CPT) del primer trimestre.");
    // March is in quarter 1, whose CPT exists, so the guard and the deletion give the same warning
    // and the IMM stays.
    EXPECT_EQ(MensajeDe(GuardaTrimestre(Db(), 3, QStringLiteral("marzo"), 2026)), aviso);
    EXPECT_EQ(MensajeDe(EliminarReporte(Db(), ReporteGuardado::Imm, 1, 3, 2026, QStringLiteral("marzo")).rechazo), aviso);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 1);
    // The guard looks only at the given period and quarter: 2025 has no CPT, and April falls in
    // quarter 2, which has none.
    EXPECT_EQ(MensajeDe(GuardaTrimestre(Db(), 3, QStringLiteral("marzo"), 2025)), QString());
    EXPECT_EQ(MensajeDe(GuardaTrimestre(Db(), 4, QStringLiteral("abril"), 2026)), QString());
    // A quarter 4 CPT blocks December the same way.
    Cpt(2, 4);
    EXPECT_EQ(MensajeDe(GuardaTrimestre(Db(), 12, QStringLiteral("diciembre"), 2026)),
              "Antes de eliminar el (IMM) de diciembre debe eliminar el (CPT) del cuarto trimestre.");
    // The CPT goes, and the IMM with it afterwards.
    EXPECT_EQ(MensajeDe(EliminarReporte(Db(), ReporteGuardado::Cpt, 2, 4, 2026, QStringLiteral("x")).rechazo), QString());
    // Quarter 4's CPT, the newest, goes first, then quarter 1's, and only then can March's IMM be
    // deleted.
    EXPECT_EQ(MensajeDe(EliminarReporte(Db(), ReporteGuardado::Cpt, 1, 1, 2026, QStringLiteral("x")).rechazo), QString());
    EXPECT_EQ(MensajeDe(EliminarReporte(Db(), ReporteGuardado::Imm, 1, 3, 2026, QStringLiteral("marzo")).rechazo), QString());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 0);
}

// For December the stage after deletion depends on how many IMMs the period holds and on the stage
// it starts from.
TEST_F(VisorDatos, DiciembreEnEtapaOchoVuelveAOnceOSeis) {
    struct Caso {
        int reportes;
        int etapa;
        int esperada;
    };
    for (const Caso c : {Caso{12, 8, 11}, Caso{5, 8, 6}, Caso{12, 9, 0}}) {
        Db().Ejecutar(QStringLiteral("DELETE FROM TblIMMs"));
        // IMM ids 1…n cover months 13−n…12, so December's id is n.
        for (int m = 1; m <= c.reportes; ++m) InsertarImm(Db(), m, 12 - c.reportes + m, 2);
        Etapa(c.etapa);
        const int antes = Contar(QStringLiteral("SELECT COUNT(*) FROM TblRestriccion"));
        const auto r = EliminarReporte(Db(), ReporteGuardado::Imm, c.reportes, 12, 2026, QStringLiteral("diciembre"));
        EXPECT_EQ(r.etapa, c.esperada) << c.reportes << " " << c.etapa;
        // A stage change appends exactly one restriction row; none is added when etapa is 0.
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblRestriccion")), antes + (c.esperada ? 1 : 0));
        if (c.esperada) {
            // The new row's RstCod and the global RestriccionActual both hold the returned stage:
            // 12 IMMs at stage 8 give 11, 5 give 6, stage 9 gives 0.
            EXPECT_EQ(Contar(QStringLiteral("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1")), c.esperada);
            EXPECT_EQ(RestriccionActual, c.esperada);
        }
    }
}

TEST_F(VisorDatos, UnaFallaEntreBorradosNoCambiaNada) {
    Suministro(1);
    InsertarImm(Db(), 1, 12, 2);
    InsertarLineaImm(Db(), 1, 1, {1, 0, 0, 0, 0});
    InsertarImp(Db(), 1, 3, 12, 2);
    InsertarLineaImp(Db(), 1, 1, {1, 0, 0, 0, 0});
    Etapa(8);
    // The trigger makes any delete from TblIMPs abort part way through the deletion.
    Db().Ejecutar(QStringLiteral("CREATE TRIGGER Falla BEFORE DELETE ON TblIMPs BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    // The failure surfaces as ErrorBaseDatos rather than as a refusal.
    EXPECT_THROW(EliminarReporte(Db(), ReporteGuardado::Imm, 1, 12, 2026, QStringLiteral("diciembre")), ErrorBaseDatos);
    // All of the deletion is undone: the global stage, the four report tables, the last
    // restriction row and the audit table keep their earlier state.
    EXPECT_EQ(RestriccionActual, 8);
    for (const char* t : {"TblIMM", "TblIMMs", "TblIMP", "TblIMPs"})
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), 1) << t;
    EXPECT_EQ(Contar(QStringLiteral("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1")), 8);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones")), 0);
}

} // namespace
} // namespace pluva::prueba

namespace pluva::prueba {
namespace {

// The drill-down: which list a double click opens, for which source and month.
TEST(DetalleVistaReporte, ColumnasFuentesYMeses) {
    QStringList imm;
    // A 28-column IMM row with 5 in every figure, the id 77 in column 26 and a 0 in column 13.
    for (int c = 0; c < 28; ++c) imm << QString::number(c == 26 ? 77 : 5);
    imm[0] = QStringLiteral("C1");
    imm[1] = QStringLiteral("N");
    imm[2] = QStringLiteral("TAB");
    imm[3] = QStringLiteral("500 MG");
    imm[13] = QStringLiteral("0");
    struct Caso {
        int columna;
        const char* lista;
        int fuente;
    };
    // Columns 8 and 12 give source 1 and 11 and 15 the totals (0); among the adjustment pairs 16
    // is positives of source 1, 19 negatives of source 2, 20 positives of source 3; 13 holds 0,
    // and 4 and 25 are balances, so none of those opens a list.
    const Caso casos[] = {{8, "ListaEntradasPorSuministroMes", 1},   {11, "ListaEntradasPorSuministroMes", 0},
                          {12, "ListaRecetariosPorSuministroMes", 1}, {13, nullptr, 0},
                          {15, "ListaRecetariosPorSuministroMes", 0}, {16, "ListaPositivosPorSuministroMes", 1},
                          {19, "ListaNegativosPorSuministroMes", 2},  {20, "ListaPositivosPorSuministroMes", 3},
                          {4, nullptr, 0},                            {25, nullptr, 0}};
    for (const Caso& c : casos) {
        // Month 7 and quarter 0 are passed in; the name joins columns 1–3.
        const auto d = DetalleVista(VistaReporte::Imm, imm, c.columna, 7, 0);
        if (!c.lista) {
            EXPECT_FALSE(d) << c.columna;
            continue;
        }
        ASSERT_TRUE(d) << c.columna;
        EXPECT_EQ(d->lista, QString::fromLatin1(c.lista)) << c.columna;
        EXPECT_EQ(d->fuente, c.fuente) << c.columna;
        EXPECT_EQ(d->mes, 7);
        EXPECT_EQ(d->id, 77);
        EXPECT_EQ(d->nombre, "N, TAB, 500 MG");
    }
    QStringList cpt;
    // 31 columns with the id 9 in column 30.
    for (int c = 0; c < 31; ++c) cpt << QString::number(c == 30 ? 9 : 3);
    const auto d = DetalleVista(VistaReporte::Cpt, cpt, 17, 0, 2);  // CV-2 of quarter 2
    ASSERT_TRUE(d);
    // In quarter 2, column 17 maps to month 5 and source 3.
    EXPECT_EQ(d->mes, 5);
    EXPECT_EQ(d->fuente, 3);
    EXPECT_EQ(d->id, 9);
    EXPECT_FALSE(DetalleVista(VistaReporte::Cpt, cpt, 11, 0, 2));  // an average opens nothing
    const QStringList servicio = {"1", "P01", "CONSULTA", "", "4", "0", "0", "0", "12"};
    // For a service the list id comes from column 8 and the month is the one passed in.
    const auto s = DetalleVista(VistaReporte::Rps, servicio, 2, 6, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lista, "ListaPacientesPorPrestacionMes");
    EXPECT_EQ(s->id, 12);
    EXPECT_EQ(s->mes, 6);
    const QStringList totales = {"", "", "", "", "4", "", "9.00", "", ""};
    // A totals row with empty code and name opens nothing.
    EXPECT_FALSE(DetalleVista(VistaReporte::Rps, totales, 4, 6, 0));
}

} // namespace
} // namespace pluva::prueba
