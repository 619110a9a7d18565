// The monthly indicators: each family of rows on a small facility of the period 2026 (with
// documents of 2025 and the stock carried on 31/12/2025 that must not count), the last
// column's sum and means, the thresholds, and the window that shows and prints them.
#include <QPushButton>
#include <tuple>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/FrmOtrPrg.h"
#include "core/contexto.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmAdmInd.h"
#include "upper_reports/indicadores.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

// Fills the month cells in order from January, one text per cell. Cells past the end of the list
// keep the value of a default-built MesesIndicador, so {"1", "4"} sets only January and February.
MesesIndicador Meses(std::initializer_list<const char*> valores) {
    MesesIndicador m;
    size_t i = 0;
    for (const char* v : valores) m[i++] = QString::fromLatin1(v);
    return m;
}

// The twelve month cells and the last column as one list ("Ene" … "Dic", total).
QStringList Celdas(const FilaIndicador& f) {
    QStringList r;
    for (const QString& m : f.meses) r << m;
    r << f.total;
    return r;
}
// Literal form of the same list, so an expected row is written as twelve months followed by the
// last column, thirteen texts in all.
QStringList Celdas(std::initializer_list<const char*> valores) {
    QStringList r;
    for (const char* v : valores) r << QString::fromLatin1(v);
    return r;
}
// A row whose twelve months and last column all read "0", as the count rows give when nothing
// happened in the period.
const QStringList kCeros = Celdas({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});

// Labels in row order, so comparing the whole list checks the count, the order and the wording of
// the rows at once.
QStringList Etiquetas(const FilasIndicador& filas) {
    QStringList r;
    for (const FilaIndicador& f : filas) r << f.etiqueta;
    return r;
}

// Returns a pointer into `filas` to the first row with that exact label, or null when there is
// none. The pointer is only valid while that container lives and is unchanged.
const FilaIndicador* Buscar(const FilasIndicador& filas, const QString& etiqueta) {
    for (const FilaIndicador& f : filas)
        if (f.etiqueta == etiqueta) return &f;
    return nullptr;
}

// Each test builds its own rows in the database and then calls one of the indicator builders with
// `parametros`.
class Indicadores : public ReportesPrueba {
protected:
    // The period and the three source names are set both in the globals and in `parametros`,
    // because the builders take the year and the label texts from the parameters.
    void SetUp() override {
        ReportesPrueba::SetUp();
        GestionActual = 2026;
        NombreFuente1 = QStringLiteral("SUS");
        NombreFuente2 = QStringLiteral("PROGRAMAS");
        NombreFuente3 = QStringLiteral("VENTA");
        parametros.anio = 2026;
        parametros.fuente1 = NombreFuente1;
        parametros.fuente2 = NombreFuente2;
        parametros.fuente3 = NombreFuente3;
    }
    // An outflow document of a family, source and programme.
    void Documento(int salId, const QDate& fecha, int tipo, int finId = 1, int prgId = 0, int pacId = 0) {
        // SalNro repeats the id and SalRre is always 1, so documents differ only by date, family
        // (SalTip), source, programme and patient.
        Db().Insertar(QStringLiteral("TblSalidas"), {{QStringLiteral("SalId"), salId},
                                                     {QStringLiteral("SalRre"), 1},
                                                     {QStringLiteral("SalNro"), salId},
                                                     {QStringLiteral("SalTip"), tipo},
                                                     {QStringLiteral("FinId"), finId},
                                                     {QStringLiteral("PrgId"), prgId},
                                                     {QStringLiteral("PacId"), pacId},
                                                     {QStringLiteral("SalFch"), fecha}});
    }
    // A ledger line of a kind of document ("Ent", "Pos", "Neg", "Sal") of a movement type.
    void Linea(const char* tipo, int docId, int mvsId, const QDate& fecha, int selId = 1, int cantidad = 1,
               int prescrito = 0) {
        // The movement fields that are not set here keep the defaults of MovimientoPrueba.
        MovimientoPrueba m;
        // Counts up from the fixture's last id, so each ledger line in a test gets a new MovId.
        m.movId = ++ultimoMov;
        m.selId = selId;
        m.lotId = 1;
        const QByteArray t(tipo);
        (t == "Ent" ? m.ent : t == "Pos" ? m.pos : t == "Neg" ? m.neg : m.sal) = cantidad;
        if (t == "Sal" && cantidad == 0) m.sal = 0;
        m.fecha = fecha;
        m.mvsId = mvsId;
        m.docId = docId;
        InsertarMovimiento(Db(), m);
        // An outflow line dispensing 0 still belongs to its document.
        Db().Ejecutar(QStringLiteral("UPDATE TblMovimiento SET SalId = ?2, MovRec = ?3 WHERE MovId = ?1 AND ?4 = 'Sal'"),
                      {m.movId, docId, prescrito, QString::fromLatin1(tipo)});
    }
    // The MvsTip text is what appears after "AP - " or "AN - " in the per-type adjustment rows.
    void TipoMovimiento(int mvsId, const QString& nombre) {
        Db().Insertar(QStringLiteral("TblMovimientos"), {{QStringLiteral("MvsId"), mvsId}, {QStringLiteral("MvsTip"), nombre}});
    }
    // Only PacReg decides the month in which a patient counts as registered.
    void Paciente(int pacId, const QDate& registro) {
        Db().Insertar(QStringLiteral("TblPacientes"), {{QStringLiteral("PacId"), pacId},
                                                       {QStringLiteral("PacNom"), QStringLiteral("P%1").arg(pacId)},
                                                       {QStringLiteral("PacReg"), registro},
                                                       {QStringLiteral("PacAct"), 1}});
    }
    // A quarterly order of the period `gesId` with one line per months-of-stock text.
    void Trimestral(int cptId, int trimestre, int gesId, const QStringList& meses) {
        // The order's own limits are always '9', while the rows are banded by the thresholds in
        // `parametros`. The CPTMED texts are what get classified.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) "
                                     "VALUES (?1, ?2, 'T', '9', '9', ?3)"),
                      {cptId, trimestre, gesId});
        // Supplies are numbered 1, 2, … per order, so each text becomes a different supply of that
        // order.
        int sel = 0;
        for (const QString& m : meses)
            Db().Ejecutar(QStringLiteral("INSERT INTO TblCPT (CPTId, SelId, CPTMED) VALUES (?1, ?2, ?3)"), {cptId, ++sel, m});
    }
    // Passed to every builder. Tests change its source names or thresholds between builds to see
    // the effect.
    ParametrosIndicadores parametros;
};

// ---------------------------------------------------------------- last column

TEST(IndicadoresColumnaFinal, SumaYPromedios) {
    // `suma` is what SumaFila gives; `entero` and `decimales` are what PromedioFila gives without
    // and with two decimals.
    struct Caso {
        MesesIndicador meses;
        const char* suma;
        const char* entero;
        const char* decimales;
    };
    // The mean is taken over the cells above 0 only. For 3 and 4 that is 7 / 2 = 3.5, and for {1,
    // 1, 2} it is 4 / 3, giving "1" and "1.33". With no cell above 0, both forms print "0".
    const Caso casos[] = {
        {Meses({"3", "0", "0", "4", "0", "0", "0", "0", "0", "0", "0", "0"}), "7", "4", "3.50"},   // 3.5 to the even 4
        {Meses({"1", "4"}), "5", "2", "2.50"},                                                     // 2.5 to the even 2
        {Meses({"", "", "2", "", "", "3"}), "5", "2", "2.50"},                                      // empty cells count 0
        {Meses({"", "", "0", "", "", "5", "", "", "0", "", "", "0"}), "5", "5", "5.00"},
        {Meses({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}), "0", "0", "0"},       // no cell above 0
        {Meses({"3.00", "2.00"}), "5", "2", "2.50"},
        {Meses({"1", "1", "2"}), "4", "1", "1.33"},
        {Meses({"2", "2", "1"}), "5", "2", "1.67"},
    };
    for (const Caso& c : casos) {
        // The sum drops decimals: "3.00" + "2.00" prints "5", not "5.00".
        EXPECT_EQ(SumaFila(c.meses), QString::fromLatin1(c.suma)) << c.suma;
        EXPECT_EQ(PromedioFila(c.meses, false), QString::fromLatin1(c.entero)) << c.suma;
        EXPECT_EQ(PromedioFila(c.meses, true), QString::fromLatin1(c.decimales)) << c.suma;
    }
}

// UmbralMeses reads a comma as the decimal point, ignores surrounding spaces and takes the leading
// number of "2.5 meses". Empty or non-numeric text yields the default given as the second argument
// (9.0 here).
TEST(IndicadoresColumnaFinal, UmbralesComoNumeros) {
    const std::pair<const char*, double> casos[] = {{"4.5", 4.5}, {"4,5", 4.5}, {" 3 ", 3.0}, {"", 9.0},
                                                   {"abc", 9.0}, {",5", 0.5},  {"2.5 meses", 2.5}, {"0", 0.0}};
    for (const auto& [texto, valor] : casos) EXPECT_DOUBLE_EQ(UmbralMeses(QString::fromUtf8(texto), 9.0), valor) << texto;
}

// ---------------------------------------------------------------- outflow documents

TEST_F(Indicadores, SinDocumentosCerosYUnaFilaPorProgramaSeleccionado) {
    // Only P2 and P5 get rows in the expected list. Programmes 1 and 3, including the one created
    // with a second argument of 0, add no row.
    Programa(1);
    Programa(2);
    Programa(3, 0);
    Programa(5);
    // The full build runs every family on a database with no documents.
    const FilasIndicador filas = CalcularIndicadores(Db(), parametros);
    // Each document family lists TOTAL, then the three source names, then one row per listed
    // programme.
    const QStringList esperadas = {
        "Numero de registros (Recetario/Recibo) TOTAL", "Numero de registros (Recetario/Recibo SUS)",
        "Numero de registros (Recetario/Recibo PROGRAMAS)", "Numero de registros (Recetario/Recibo VENTA)",
        "Numero de registros (Recetario/Recibo P2)", "Numero de registros (Recetario/Recibo P5)",
        "Numero de registros (Consumo Interno) TOTAL", "Numero de registros (Consumo Interno SUS)",
        "Numero de registros (Consumo Interno PROGRAMAS)", "Numero de registros (Consumo Interno VENTA)",
        "Numero de registros (Consumo Interno P2)", "Numero de registros (Consumo Interno P5)",
        "Numero de registros (R/R Botiquín) TOTAL", "Numero de registros (R/R Botiquín SUS)",
        "Numero de registros (R/R Botiquín PROGRAMAS)", "Numero de registros (R/R Botiquín VENTA)",
        "Numero de registros (R/R Botiquín P2)", "Numero de registros (R/R Botiquín P5)",
        "Numero de registros (Servicios Complemetarios) TOTAL", "Numero de registros (Servicios Comp. Laboratorio)",
        "Numero de registros (Servicios Comp. Imágenes y Gabinete)", "Numero de registros (Servicios Comp. Banco de Sangre)",
        "Numero de registros (Servicios Comp. Promoción de la Salud)",
        "Numero de registros (Servicios Comp. Traslados de Emergencia)", "Numero de registros (Entradas)",
        "Numero de registros (Ajustes Positivos)", "Numero de registros (Ajustes Negativos)",
        "Numero de registros (Distribución Interna - SV)", "Numero de registros (Distribución Interna - SF)",
        "Numero de Pacientes registrados", "Numero de Pacientes atendidos", "Numero de suministros sobreabastecidos",
        "Numero de suministros abastecidos", "Numero de suministros desabastecidos",
        "Numero de suministros con dispensación (0)", "Numero de suministros con dispensación menor",
        "Promedio de Medicamentos por Paciente", "Numero de R/R (Medicamentos NO Esenciales)",
        "Numero de registros (Control de Saldos)", "Numero de registros (Mofificaciones)",
        "Numero de registros (Eliminaciones)", "Numero de reportes (Errores)", "Numero de reportes (Sugerencias)"};
    // Checks order as well as membership.
    EXPECT_EQ(Etiquetas(filas), esperadas);
    // Supply-level rows only fill the quarter-end months (March, June, September, December) and
    // leave the others empty. Their last column is still "0".
    const QStringList cuartos = Celdas({"", "", "0", "", "", "0", "", "", "0", "", "", "0", "0"});
    for (const FilaIndicador& f : filas) {
        // Matches the three supply-level rows, since "sobreabastecidos" and "desabastecidos" both
        // contain "abastecidos".
        if (f.etiqueta.startsWith(QStringLiteral("Numero de suministros")) && f.etiqueta.contains(QStringLiteral("abastecidos")))
            EXPECT_EQ(Celdas(f), cuartos) << f.etiqueta.toStdString();
        else
            EXPECT_EQ(Celdas(f), kCeros) << f.etiqueta.toStdString();
    }
}

// Programme 2 exists, so each family has five rows: TOTAL, three sources and P2.
TEST_F(Indicadores, DocumentosPorFamiliaFuenteYProgramaDelPeriodo) {
    Programa(2);
    Documento(1, QDate(2026, 1, 5), 1, 1);
    Documento(2, QDate(2026, 1, 20), 1, 2, 2);
    Documento(3, QDate(2026, 3, 2), 1, 3);
    Documento(4, QDate(2026, 3, 2), 2, 1);       // from a kit: not a store prescription
    Documento(5, QDate(2026, 12, 31), 3, 2, 2);  // internal consumption, last day of the year
    Documento(6, QDate(2025, 1, 5), 1, 1);       // the year before: counts nowhere
    Documento(7, QDate(2025, 12, 31), 1, 1);
    Documento(8, QDate(2027, 1, 1), 1, 1);
    Documento(0, QDate(2026, 1, 5), 1, 1);       // the "none" document
    Documento(9, QDate(2026, 2, 1), 4);
    Documento(10, QDate(2026, 2, 1), 7);
    Documento(11, QDate(2026, 2, 9), 8);
    Documento(12, QDate(2026, 2, 9), 8);
    // Family 1 counts documents 1 and 2 in January and document 3 in March. Document 0 and the
    // documents dated outside 2026 are left out, so TOTAL reads 2, 0, 1 with a sum of 3.
    const FilasIndicador rr = IndicadoresDocumentos(Db(), 1, parametros);
    // TOTAL, three sources and P2.
    ASSERT_EQ(rr.size(), 5u);
    EXPECT_EQ(Celdas(rr[0]), Celdas({"2", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "3"}));
    // Source 1 is the SUS column: only document 1 (January).
    EXPECT_EQ(Celdas(rr[1]), Celdas({"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"}));
    // Source 2 (PROGRAMAS): document 2, which is also the one with programme 2.
    EXPECT_EQ(Celdas(rr[2]), Celdas({"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"}));
    // Source 3 (VENTA): document 3 in March.
    EXPECT_EQ(Celdas(rr[3]), Celdas({"0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(rr[4].etiqueta, QStringLiteral("Numero de registros (Recetario/Recibo P2)"));
    EXPECT_EQ(Celdas(rr[4]), Celdas(rr[2]));
    // Family 2 holds only document 4, of source 1 in March, so TOTAL and SUS match.
    const FilasIndicador bot = IndicadoresDocumentos(Db(), 2, parametros);
    EXPECT_EQ(Celdas(bot[0]), Celdas({"0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(Celdas(bot[1]), Celdas(bot[0]));
    // Document 5 is counted in December even though it is dated 31/12, the last day of the period.
    const FilasIndicador ci = IndicadoresDocumentos(Db(), 3, parametros);
    EXPECT_EQ(Celdas(ci[0]), Celdas({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "1"}));
    // Document 5 has source 2 and programme 2, so the PROGRAMAS and P2 rows repeat TOTAL.
    EXPECT_EQ(Celdas(ci[2]), Celdas(ci[0]));
    EXPECT_EQ(Celdas(ci[4]), Celdas(ci[0]));
    // Services: the total of every kind above 3, the kinds with promotion (8) before transfers (7).
    const FilasIndicador sc = IndicadoresServicios(Db(), parametros);
    // TOTAL plus the five kinds of complementary service.
    ASSERT_EQ(sc.size(), 6u);
    // Index 1 is February, where documents 9, 10, 11 and 12 fall, four in all.
    EXPECT_EQ(sc[0].meses[1], QStringLiteral("4"));
    // Kinds 4 and 7 each have one document; kind 8 has the two of 9 February.
    EXPECT_EQ(sc[1].meses[1], QStringLiteral("1"));
    // No document of the kind behind this row exists in the data.
    EXPECT_EQ(sc[2].meses[1], QStringLiteral("0"));
    EXPECT_EQ(sc[4].meses[1], QStringLiteral("2"));
    EXPECT_EQ(sc[5].meses[1], QStringLiteral("1"));
    // A new name of a source shows in the next build.
    parametros.fuente1 = QStringLiteral("SEGURO");
    // Labels are built from `parametros` on each call, so no rebuild of other state is needed.
    EXPECT_EQ(IndicadoresDocumentos(Db(), 1, parametros)[1].etiqueta, QStringLiteral("Numero de registros (Recetario/Recibo SEGURO)"));
}

// ---------------------------------------------------------------- stock documents

TEST_F(Indicadores, AjustesPorTipoSinElSaldoArrastrado) {
    // Types need a name in TblMovimientos for their rows to be labelled.
    TipoMovimiento(20, QStringLiteral("Inventario Inicial"));
    TipoMovimiento(21, QStringLiteral("Donación"));
    TipoMovimiento(22, QStringLiteral("Préstamo"));
    TipoMovimiento(41, QStringLiteral("Vencimiento"));
    // The stock carried into the period (positive adjustment 1, type 20, on 31/12/2025).
    Linea("Pos", 1, 20, QDate(2025, 12, 31));
    Linea("Pos", 1, 20, QDate(2025, 12, 31), 2);
    // Document 2 in March with two types; document 3 in March of type 21 only.
    Linea("Pos", 2, 21, QDate(2026, 3, 4));
    Linea("Pos", 2, 21, QDate(2026, 3, 4), 2);
    Linea("Pos", 2, 22, QDate(2026, 3, 4), 3);
    Linea("Pos", 3, 21, QDate(2026, 3, 9));
    Linea("Pos", 4, 22, QDate(2025, 6, 9));  // a year before
    Linea("Ent", 5, 10, QDate(2026, 5, 1));
    Linea("Ent", 5, 10, QDate(2026, 5, 1), 2);
    Linea("Ent", 6, 10, QDate(2026, 5, 30));
    Linea("Ent", 7, 10, QDate(2025, 12, 31));
    // Adjustments count documents, not lines. Document 2 has three lines and two types but counts
    // once in the total, giving 2 in March with document 3. It counts under both Donación and
    // Préstamo.
    const FilasIndicador ap = IndicadoresAjustes(Db(), true, parametros);
    EXPECT_EQ(Etiquetas(ap), (QStringList{"Numero de registros (Ajustes Positivos)", "Numero de registros (AP - Donación)",
                                          "Numero de registros (AP - Préstamo)"}));
    // Documents 1 and 4 fall before 2026 and count nowhere.
    EXPECT_EQ(Celdas(ap[0]), Celdas({"0", "0", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "2"}));
    EXPECT_EQ(Celdas(ap[1]), Celdas(ap[0]));
    EXPECT_EQ(Celdas(ap[2]), Celdas({"0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"}));
    // No negative adjustment: the total of zeros and no row per type.
    const FilasIndicador an = IndicadoresAjustes(Db(), false, parametros);
    ASSERT_EQ(an.size(), 1u);
    EXPECT_EQ(an[0].etiqueta, QStringLiteral("Numero de registros (Ajustes Negativos)"));
    EXPECT_EQ(Celdas(an[0]), kCeros);
    // Entries also count documents: document 5's two lines plus document 6 make 2 in May, and
    // document 7 of 2025 is left out.
    const FilasIndicador en = IndicadoresEntradas(Db(), parametros);
    EXPECT_EQ(Celdas(en[0]), Celdas({"0", "0", "0", "0", "2", "0", "0", "0", "0", "0", "0", "0", "2"}));
    // A negative adjustment of June gets its type's row.
    Linea("Neg", 8, 41, QDate(2026, 6, 1));
    const FilasIndicador an2 = IndicadoresAjustes(Db(), false, parametros);
    EXPECT_EQ(Etiquetas(an2), (QStringList{"Numero de registros (Ajustes Negativos)", "Numero de registros (AN - Vencimiento)"}));
    // Index 5 is June. A sum of one month gives 1 in the last column.
    EXPECT_EQ(an2[1].meses[5], QStringLiteral("1"));
    EXPECT_EQ(an2[1].total, QStringLiteral("1"));
}

TEST_F(Indicadores, DistribucionesDelPeriodo) {
    // The tuples are the movement id, the kit document id and the date. Movements 1 and 2 share
    // document 1.
    for (const auto& [id, bot, fecha] : {std::tuple{1, 1, QDate(2026, 4, 2)}, std::tuple{2, 1, QDate(2026, 4, 2)},
                                         std::tuple{3, 2, QDate(2026, 4, 20)}, std::tuple{4, 3, QDate(2025, 4, 2)},
                                         std::tuple{5, 0, QDate(2026, 4, 2)}}) {
        MovimientoBotiquinPrueba m;
        m.mvbId = id;
        m.selId = 1;
        m.botId = bot;
        // Kept the same for every movement, so only the document id and the date vary.
        m.bot = 5;
        m.fecha = fecha;
        InsertarMovimientoBotiquin(Db(), m);
    }
    Db().Ejecutar(QStringLiteral("INSERT INTO TblDistribuciones (DisId, DisFch) VALUES (0, '2026-07-01'), (1, '2026-07-01'), "
                                 "(2, '2026-07-15'), (3, '2025-07-01')"));
    const FilasIndicador d = IndicadoresDistribuciones(Db(), parametros);
    // Counts kit documents in April: 1 and 2. The two movements of document 1 count once, the 2025
    // one is left out and document 0 is not counted.
    EXPECT_EQ(Celdas(d[0]), Celdas({"0", "0", "0", "2", "0", "0", "0", "0", "0", "0", "0", "0", "2"}));
    // Distributions are counted by DisFch: 1 and 2 in July. The one with id 0 and the one of 2025
    // are left out.
    EXPECT_EQ(Celdas(d[1]), Celdas({"0", "0", "0", "0", "0", "0", "2", "0", "0", "0", "0", "0", "2"}));
}

// ---------------------------------------------------------------- patients

TEST_F(Indicadores, PacientesRegistradosYAtendidos) {
    // Patient 0 gets a row but is not counted as registered, so March reads 2 (patients 2 and 3).
    Paciente(1, QDate(2025, 3, 10));  // registered the year before
    Paciente(2, QDate(2026, 3, 10));
    Paciente(3, QDate(2026, 3, 11));
    Paciente(0, QDate(2026, 3, 11));
    Documento(1, QDate(2026, 1, 5), 1, 1, 0, 2);
    Documento(2, QDate(2026, 2, 5), 3, 1, 0, 2);
    Documento(3, QDate(2026, 2, 6), 1, 1, 0, 2);
    // Families 3 and 5 also count as attendance, so the family of the document does not matter
    // here.
    Documento(4, QDate(2026, 2, 7), 5, 1, 0, 3);
    Documento(5, QDate(2025, 12, 31), 1, 1, 0, 1);  // attended only the year before
    Documento(6, QDate(2026, 2, 8), 1, 1, 0, 0);
    const FilasIndicador r = IndicadoresPacientesRegistrados(Db(), parametros);
    EXPECT_EQ(Celdas(r[0]), Celdas({"0", "0", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "2"}));
    // Document 6 has patient 0 and counts nowhere. February holds patients 2 and 3.
    const FilasIndicador a = IndicadoresPacientesAtendidos(Db(), parametros);
    // Patient 2 in January and February counts in both months and once in the last column.
    EXPECT_EQ(Celdas(a[0]), Celdas({"1", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "2"}));
}

// ---------------------------------------------------------------- supply levels

TEST_F(Indicadores, NivelesDeAbastecimientoEnLasBandasDeLosReportes) {
    // Quarter 1 with every band and the limits themselves; quarter 2 smaller; quarter 1 of
    // the period before is left out.
    Trimestral(1, 1, 2, {"5.0", "3.0", "1.0", "4.5", "1.5", "00", "0", "0.0", "12abc"});
    Trimestral(2, 2, 2, {"6", "2"});
    Trimestral(3, 1, 1, {"9", "9", "9"});
    // Three rows: over, adequate and under.
    const FilasIndicador f = IndicadoresAbastecimiento(Db(), parametros);
    ASSERT_EQ(f.size(), 3u);
    // Over: 5.0, "00" (a balance nobody consumes) and 12 (Val reads the leading number).
    EXPECT_EQ(Celdas(f[0]), Celdas({"", "", "3", "", "", "1", "", "", "0", "", "", "0", "2"}));
    // Adequate: 3.0 and the limits 4.5 and 1.5; 2 in quarter 2.
    EXPECT_EQ(Celdas(f[1]), Celdas({"", "", "3", "", "", "1", "", "", "0", "", "", "0", "2"}));
    // Under: 1.0, "0" (no balance) and "0.0".
    EXPECT_EQ(Celdas(f[2]), Celdas({"", "", "3", "", "", "0", "", "", "0", "", "", "0", "3"}));
    // A threshold typed "4,5" reads as 4.5; a minimum of 3 moves 3.0 to adequate at the limit
    // and 2 below it.
    parametros.mesesMaximo = UmbralMeses(QStringLiteral("4,5"), 4.5);
    parametros.mesesMinimo = UmbralMeses(QStringLiteral("3"), 1.5);
    const FilasIndicador g = IndicadoresAbastecimiento(Db(), parametros);
    // Adequate now covers 3.0 up to 4.5, so 5.0, "00" and "12abc" stay over.
    EXPECT_EQ(g[1].meses[2], QStringLiteral("2"));  // 3.0 and 4.5
    EXPECT_EQ(g[2].meses[2], QStringLiteral("4"));  // 1.0, 1.5, "0", "0.0"
    // June's "2" drops below the new minimum of 3.
    EXPECT_EQ(g[2].meses[5], QStringLiteral("1"));
    EXPECT_EQ(g[2].total, QStringLiteral("2"));     // (4 + 1) / 2 = 2.5, to the even 2
}

// ---------------------------------------------------------------- dispensing quality

TEST_F(Indicadores, CalidadDeDispensacion) {
    // The second argument sets the supply's kind; the 0, less and whole lines differ only by the
    // quantity dispensed against the prescribed 3.
    Suministro(1, 1);
    Suministro(2, 4);
    Suministro(3, 2);
    Suministro(4, 4);
    // Dispensed 0, less and whole of what was prescribed; supply 1 both ways in April.
    Documento(1, QDate(2026, 4, 3), 1, 1, 0, 5);
    // Quantity 0 against 3 prescribed: the zero-dispensing row's April count of 1 is supply 1
    // here.
    Linea("Sal", 1, 30, QDate(2026, 4, 3), 1, 0, 3);
    Linea("Sal", 1, 30, QDate(2026, 4, 3), 2, 1, 3);
    Linea("Sal", 1, 30, QDate(2026, 4, 3), 3, 3, 3);
    Documento(2, QDate(2026, 4, 8), 1, 1, 0, 6);
    // Supply 1 again, with 2 of 3 dispensed. Together with supply 2's 1 of 3 this gives the "less"
    // count of 2 in April.
    Linea("Sal", 2, 30, QDate(2026, 4, 8), 1, 2, 3);
    // A 2025 line in a 2026 document: the line's own date leaves it out of April.
    Linea("Sal", 2, 30, QDate(2025, 4, 8), 4, 0, 3);  // a year before
    const FilasIndicador d = IndicadoresDispensacion(Db(), parametros);
    // Index 3 is April. Supply 3, dispensed whole, is in neither row.
    EXPECT_EQ(d[0].meses[3], QStringLiteral("1"));
    EXPECT_EQ(d[1].meses[3], QStringLiteral("2"));
    EXPECT_EQ(d[0].total, QStringLiteral("1"));
    EXPECT_EQ(d[1].total, QStringLiteral("2"));
}

// Supply 3 is of kind 2. Its lines do not count toward the medicine average.
TEST_F(Indicadores, PromedioDeMedicamentosPorPaciente) {
    Suministro(1, 1);
    Suministro(2, 4);
    Suministro(3, 2);  // a supply, not a medicine
    // May: patient 5 with two documents of 2 and 3 medicine lines, patient 6 with 1 line.
    Documento(1, QDate(2026, 5, 3), 1, 1, 0, 5);
    Linea("Sal", 1, 30, QDate(2026, 5, 3), 1);
    Linea("Sal", 1, 30, QDate(2026, 5, 3), 2);
    Linea("Sal", 1, 30, QDate(2026, 5, 3), 3);
    Documento(2, QDate(2026, 5, 20), 3, 1, 0, 5);
    Linea("Sal", 2, 30, QDate(2026, 5, 20), 1);
    // Supply 1 twice on one document counts as two lines.
    Linea("Sal", 2, 30, QDate(2026, 5, 20), 1);
    Linea("Sal", 2, 30, QDate(2026, 5, 20), 2);
    Documento(3, QDate(2026, 5, 21), 1, 1, 0, 6);
    Linea("Sal", 3, 30, QDate(2026, 5, 21), 2);
    // June: one patient with 2 lines; May of the year before does not count.
    Documento(4, QDate(2026, 6, 1), 1, 1, 0, 6);
    Linea("Sal", 4, 30, QDate(2026, 6, 1), 1);
    Linea("Sal", 4, 30, QDate(2026, 6, 1), 2);
    Documento(5, QDate(2025, 5, 1), 1, 1, 0, 7);
    Linea("Sal", 5, 30, QDate(2025, 5, 1), 1);
    const FilasIndicador f = IndicadoresPromedioMedicamentos(Db(), parametros);
    // May gives (2 + 3 + 1) medicine lines over 2 patients = 3.00, and June 2 / 1 = 2.00. The last
    // column averages the two months above 0: 2.50.
    EXPECT_EQ(Celdas(f[0]), Celdas({"0", "0", "0", "0", "3.00", "2.00", "0", "0", "0", "0", "0", "0", "2.50"}));
}

TEST_F(Indicadores, RecetasConMedicamentosNoEsenciales) {
    Suministro(1, 4);
    Suministro(2, 4);
    Suministro(3, 1);
    // The default source 1 and programme 0 apply. Families 1 and 2 both count here.
    Documento(1, QDate(2026, 8, 3), 1);
    Linea("Sal", 1, 30, QDate(2026, 8, 3), 1);
    Linea("Sal", 1, 30, QDate(2026, 8, 3), 2);
    Documento(2, QDate(2026, 8, 4), 2);
    Linea("Sal", 2, 30, QDate(2026, 8, 4), 1);
    Documento(3, QDate(2026, 8, 5), 3);  // internal consumption never counts
    Linea("Sal", 3, 30, QDate(2026, 8, 5), 1);
    Documento(4, QDate(2026, 8, 6), 1);  // essential only
    Linea("Sal", 4, 30, QDate(2026, 8, 6), 3);
    const FilasIndicador f = IndicadoresNoEsenciales(Db(), parametros);
    // August's 2 is documents 1 and 2. Document 1 counts once despite two lines of kind 4, and
    // document 4 has only kind-1 supply 3.
    EXPECT_EQ(Celdas(f[0]), Celdas({"0", "0", "0", "0", "0", "0", "0", "2", "0", "0", "0", "0", "2"}));
}

// ---------------------------------------------------------------- controls and logs

TEST_F(Indicadores, ControlesModificacionesYReportes) {
    Conexion& db = Db();
    // Balance controls are counted by SalFch: two in September. The 2025 one is left out.
    db.Ejecutar(QStringLiteral("INSERT INTO TblSaldos (SalId, SalNom, SalFch, SalObs) VALUES "
                               "(1, 'A', '2026-09-01', ''), (2, 'B', '2026-09-30', ''), (3, 'C', '2025-09-01', '')"));
    // Rows are split by ModTip. The "(1) a (2)" text and the 2025 row count in neither row.
    db.Ejecutar(QStringLiteral("INSERT INTO TblModificaciones (ModId, ModNom, ModTip, ModNro, ModFch, UsuId) VALUES "
                               "(1, 'X', 'Modificación', 1, '2026-10-01', 1), (2, 'X', 'Eliminación', 1, '2026-10-02', 1), "
                               "(3, 'X', 'Eliminación', 1, '2026-11-02', 1), (4, 'X', '(1) a (2)', 1, '2026-10-02', 1), "
                               "(5, 'X', 'Modificación', 1, '2025-10-01', 1)"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblErrores (ErrId, ErrVen, ErrNom, ErrTip, ErrSis, ErrFch) VALUES "
                               "(1, 'Mdi', 'A', 'Error', '1', '2026-12-01'), (2, 'Mdi', 'B', 'Sugerencia', '1', '2026-12-01'), "
                               "(3, 'Mdi', 'C', 'Sugerencia', '1', '2026-12-24'), (4, 'Mdi', 'D', 'Error', '1', '2025-12-01')"));
    const FilasIndicador c = IndicadoresControlSaldos(db, parametros);
    // Index 8 is September.
    EXPECT_EQ(c[0].meses[8], QStringLiteral("2"));
    EXPECT_EQ(c[0].total, QStringLiteral("2"));
    const FilasIndicador m = IndicadoresModificaciones(db, parametros);
    EXPECT_EQ(Celdas(m[0]), Celdas({"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "0", "0", "1"}));
    // Deletions: one in October and one in November. The last column sums them to 2.
    EXPECT_EQ(Celdas(m[1]), Celdas({"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "1", "0", "2"}));
    const FilasIndicador e = IndicadoresReportesError(db, parametros);
    EXPECT_EQ(e[0].meses[11], QStringLiteral("1"));
    // Two suggestions fall in December. The 2025 error is left out of the error row.
    EXPECT_EQ(e[1].meses[11], QStringLiteral("2"));
    EXPECT_EQ(e[1].total, QStringLiteral("2"));
}

// ---------------------------------------------------------------- the window

class IndicadoresVentana : public Indicadores {
protected:
    // The connection is closed after seeding so the window opens its own. The seed gives one
    // January prescription in 2026 and a quarter-1 order with 5.0 and 3.0.
    void SetUp() override {
        Indicadores::SetUp();
        RegistrarVentanasReportesSuperiores();
        Programa(2);
        Documento(1, QDate(2026, 1, 5), 1, 1, 0, 2);
        Documento(2, QDate(2025, 1, 5), 1, 1, 0, 2);
        Trimestral(1, 1, 2, {"5.0", "3.0"});
        CerrarConexion();
    }
};

TEST_F(IndicadoresVentana, NuevoImprimeYCancelar) {
    // An empty maximum and a comma minimum check how the window reads the stored threshold texts.
    MesesMaximo = QString();
    MesesMinimo = QStringLiteral("2,5");
    auto& v = Abrir<FrmAdmInd>(QStringLiteral("AdmInd"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Administración > Indicadores PLUVA"));
    // Printing is off until a build has filled the grid.
    EXPECT_FALSE(Control("CmdImprimir")->isEnabled());
    Pulsar("CmdNuevo");
    Grilla& g = Vfx("VfxInd");
    // Row number, label, twelve months and the last column.
    ASSERT_EQ(g.Cols(), 15);
    // One header row, then one grid row per indicator row the window holds.
    ASSERT_EQ(g.Rows(), 1 + static_cast<int>(v.Filas().size()));
    EXPECT_EQ(g.TextMatrix(0, 1).trimmed(), QStringLiteral("Indicador"));
    EXPECT_EQ(g.TextMatrix(0, 14).trimmed(), QStringLiteral("Total/Prom."));
    // Column 0 numbers the rows from 1, as the check on the last row confirms.
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("Numero de registros (Recetario/Recibo) TOTAL"));
    // Column 2 is January. Only the 2026 document counts.
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(1, 14), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 0), QString::number(g.Rows() - 1));
    // The empty maximum took its default for the rest of the run; "2,5" stays as typed and
    // reads as 2.5 (3.0 adequate, 5.0 over).
    EXPECT_EQ(MesesMaximo, QStringLiteral("4.5"));
    EXPECT_EQ(MesesMinimo, QStringLiteral("2,5"));
    const FilaIndicador* sobre = Buscar(v.Filas(), QStringLiteral("Numero de suministros sobreabastecidos"));
    const FilaIndicador* adecuado = Buscar(v.Filas(), QStringLiteral("Numero de suministros abastecidos"));
    ASSERT_TRUE(sobre && adecuado);
    // In March, 5.0 is over 4.5 and 3.0 is adequate against the minimum 2.5.
    EXPECT_EQ(sobre->meses[2], QStringLiteral("1"));
    EXPECT_EQ(adecuado->meses[2], QStringLiteral("1"));
    // After a build, "&Nuevo" is disabled until "&Cancelar" clears the grid.
    EXPECT_FALSE(Control("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Control("CmdImprimir")->isEnabled());

    // The printout: the grid's rows from sheet row 10, every column as text.
    Pulsar("CmdImprimir");
    ASSERT_EQ(escritorio->vistasPrevias.size(), 1) << dialogos->Ultimo().toStdString();
    const auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    // The sheet is shifted one column right of the grid (grid column 0 goes to sheet column 1),
    // and grid row 1 lands on sheet row 10.
    EXPECT_EQ(libro->Texto(10, 1), QStringLiteral("1"));
    EXPECT_EQ(libro->Texto(10, 2), QStringLiteral("Numero de registros (Recetario/Recibo) TOTAL"));
    EXPECT_EQ(libro->Texto(10, 3), QStringLiteral("1"));
    EXPECT_EQ(libro->Texto(10, 15), QStringLiteral("1"));
    // The last grid row lands on sheet row 9 plus its grid row.
    EXPECT_EQ(libro->Texto(9 + g.Rows() - 1, 2), g.TextMatrix(g.Rows() - 1, 1));

    // F5 in the grid exports it under the window's caption; Enter moves to "&Imprimir"; the
    // tooltip reads the label only.
    dialogos->Si();
    Tecla("VfxInd", Qt::Key_F5);
    // The print above made the first preview, so the export makes the second.
    ASSERT_EQ(escritorio->vistasPrevias.size(), 2);
    EXPECT_TRUE(dialogos->Textos().join(QString()).contains(QStringLiteral("Esta grilla contiene (%1)").arg(g.Rows() - 1)));
    EXPECT_TRUE(UltimoLibro()->Titulo().contains(QStringLiteral("Indicadores PLUVA"))) << UltimoLibro()->Titulo().toStdString();
    Control("CmdCancelar")->setFocus();
    g.setFocus();
    Tecla("VfxInd", Qt::Key_Return);
    EXPECT_EQ(Foco(), Control("CmdImprimir"));
    // Only column 1 (the label) sets a tooltip; any other column clears it.
    Q_EMIT g.cellEntered(3, 1);
    EXPECT_EQ(g.toolTip(), g.TextMatrix(3, 1));
    Q_EMIT g.cellEntered(3, 2);
    EXPECT_EQ(g.toolTip(), QString());

    // "&Cancelar" clears; "&Nuevo" again; a second "&Cancelar" closes.
    Pulsar("CmdCancelar");
    // The first "&Cancelar" empties the grid to zero rows, header included.
    EXPECT_EQ(g.Rows(), 0);
    EXPECT_FALSE(Control("CmdImprimir")->isEnabled());
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
    Pulsar("CmdNuevo");
    // A fresh build works after clearing, with more than forty rows again.
    EXPECT_GT(g.Rows(), 40);
    Pulsar("CmdCancelar");
    // The second "&Cancelar", with the grid already empty, closes the window.
    Pulsar("CmdCancelar");
    // Lets the close take effect before visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Ventana().isVisible());
}

TEST_F(IndicadoresVentana, UnaConsultaQueFallaDejaLaVentanaComoEstaba) {
    // With TblErrores gone, the error-report query fails during the build.
    Db().Ejecutar(QStringLiteral("DROP TABLE TblErrores"));
    CerrarConexion();
    Abrir<FrmAdmInd>(QStringLiteral("AdmInd"));
    Pulsar("CmdNuevo");
    // The failure is reported through a dialog.
    EXPECT_FALSE(dialogos->Ultimo().isEmpty());
    // The buttons stay as before the attempt: "&Nuevo" on, "&Imprimir" off.
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Control("CmdImprimir")->isEnabled());
    // The grid holds at most two rows after the failed build.
    EXPECT_LE(Vfx("VfxInd").Rows(), 2);
    // No progress indicator is left open after the failure.
    EXPECT_EQ(ProgresoActual(), nullptr);
}

} // namespace
} // namespace pluva::prueba
