// The statements of the rational-use reports on the small facility of datos_uso.h: each
// report's figures against sums taken straight from the tables, each on its own date.
#include <gtest/gtest.h>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "datos_uso.h"
#include "rational_use/atenciones.h"
#include "rational_use/graficas_uso.h"
#include "rational_use/reportes_uso.h"
#include "rational_use/transacciones.h"
#include "support/base_prueba.h"

namespace pluva {
namespace {

// Every test on this fixture starts from the small dataset loaded after the base setup, so the
// expected figures below refer to its documents 1 to 4 and its patients.
class DatosUso : public prueba::BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        prueba::LlenarDatosUso(Db());
    }

    // Reads every value of every row as text, in the order the statement returns them, so
    // comparisons are made on the displayed strings.
    FilasLista Filas(const Sentencia& s) {
        FilasLista r;
        Consulta q = Db().Consultar(s.sql, s.parametros);
        while (q.Siguiente()) {
            QStringList f;
            for (int i = 0; i < q.Columnas(); ++i) f << q.Texto(i);
            r.push_back(f);
        }
        return r;
    }
    // An unknown key records a failure through EXPECT_NE but still returns an empty list, so the
    // test keeps running and its later size checks fail instead of dereferencing null.
    FilasLista Uso(const char* clave, const CriterioUso& c) {
        const VarianteUso* v = BuscarVarianteUso(QString::fromLatin1(clave));
        EXPECT_NE(v, nullptr);
        return v ? Filas(ConsultaUso(*v, c)) : FilasLista{};
    }
    // value(c) gives an empty string for a row shorter than c instead of failing, so a missing
    // column shows up as a mismatch in the comparison.
    QStringList Columna(const FilasLista& f, int c) {
        QStringList r;
        for (const QStringList& x : f) r << x.value(c);
        return r;
    }
    QVariant Sql(const char* sql) { return Db().Escalar(QString::fromUtf8(sql)); }
    // Any write would change this: the whole database's content.
    QString Huella() {
        QString h;
        for (const char* t : {"TblPacientes", "TblPrestacion", "TblDiagnosticos", "TblSeleccion", "TblUsuarios"}) {
            Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
            while (q.Siguiente())
                for (int i = 0; i < q.Columnas(); ++i) h += q.Texto(i) + QLatin1Char('|');
        }
        return h;
    }
};

// Builds a search-mode criterion on one column and one source, with every text field left empty.
CriterioUso Busqueda(int fuente, const char* columna) {
    CriterioUso c;
    c.fuente = fuente;
    c.buscar = true;
    c.columna = QString::fromUtf8(columna);
    return c;
}

// Checks the registry of report variants: each key's title and sources, how many columns it offers
// for search with sources 1 and 2, its initial column, and that its grid has one width per column.
TEST(VariantesUso, QuinceClavesConSuTituloFuentesYColumnas) {
    struct Caso {
        const char* clave;
        const char* titulo;
        std::vector<int> fuentes;
        int columnas;        // with source 1
        int columnasFuente2; // with source 2 ("Programa de Salud")
        const char* inicial;
    };
    const Caso casos[] = {
        {"UsoRepPdiPre", "Uso Racional > Reportes > Prescripción/Dispensación > Servicios", {1, 2}, 14, 15, "Paciente"},
        {"UsoRepPdiDia", "Uso Racional > Reportes > Prescripción/Dispensación > Diagnósticos", {2, 3}, 14, 15, "Paciente"},
        {"UsoRepPdiSum", "Uso Racional > Reportes > Prescripción/Dispensación > Suministros", {1, 2, 3, 4}, 18, 19, "Paciente"},
        {"UsoRepGatPac", "Uso Racional > Reportes > Gestión de Atenciones > Pacientes", {1, 2, 3, 4}, 9, 10, "Paciente"},
        {"UsoRepGatPsr", "Uso Racional > Reportes > Gestión de Atenciones > Prescriptores", {1, 2, 3, 4}, 4, 5, "Prescriptor"},
        {"UsoRepGatDsr", "Uso Racional > Reportes > Gestión de Atenciones > Dispensadores", {1, 2, 3, 4}, 4, 5, "Dispensador"},
        {"UsoRepGatPre", "Uso Racional > Reportes > Gestión de Atenciones > Servicios", {1, 2}, 9, 10, "Servicio"},
        {"UsoRepGatDia", "Uso Racional > Reportes > Gestión de Atenciones > Diagnósticos", {2, 3}, 9, 10, "Diagnóstico"},
        {"UsoRepGcoPac", "Uso Racional > Reportes > Gestión de Costos > Pacientes", {1, 2, 3, 4}, 9, 10, "Paciente"},
        {"UsoRepGcoPsr", "Uso Racional > Reportes > Gestión de Costos > Prescriptores", {1, 2, 3, 4}, 4, 5, "Prescriptor"},
        {"UsoRepGcoDsr", "Uso Racional > Reportes > Gestión de Costos > Dispensadores", {1, 2, 3, 4}, 4, 5, "Dispensador"},
        {"UsoRepPac", "Uso Racional > Reportes > Lista de Pacientes", {}, 9, 9, "Paciente"},
        {"UsoRepDia", "Uso Racional > Reportes > Lista de Diagnósticos", {}, 6, 6, "Diagnóstico"},
        {"UsoRepPsr", "Uso Racional > Reportes > Lista de Prescriptores", {}, 6, 6, "Prescriptor"},
        {"UsoRepDsr", "Uso Racional > Reportes > Lista de Dispensadores", {}, 6, 6, "Dispensador"},
    };
    // Comparing sizes ensures the registry holds no variant beyond the fifteen cases.
    ASSERT_EQ(VariantesUso().size(), std::size(casos));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        const VarianteUso* v = BuscarVarianteUso(QString::fromLatin1(c.clave));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(v->fuentes, c.fuentes);
        EXPECT_EQ(ColumnasBusquedaUso(*v, 1).size(), c.columnas);
        // Variants with sources gain one column with source 2; the four lists have no sources and
        // give the same count both times.
        EXPECT_EQ(ColumnasBusquedaUso(*v, 2).size(), c.columnasFuente2);
        // ColumnaInicialUso returns a position in the column list, so reading the name there
        // checks which column search starts on.
        EXPECT_EQ(ColumnasBusquedaUso(*v, 1).value(ColumnaInicialUso(*v, 1)), QString::fromUtf8(c.inicial));
        EXPECT_EQ(DisenoGrillaUso(*v).columnas, static_cast<int>(DisenoGrillaUso(*v).anchos.size()));
    }
    // Source 4 appends "(TODAS)" to the title.
    EXPECT_EQ(TituloConFuente(*BuscarVarianteUso(QStringLiteral("UsoRepGcoPac")), 4),
              QStringLiteral("Uso Racional > Reportes > Gestión de Costos > Pacientes (TODAS)"));
}

TEST_F(DatosUso, ElDetalleFiltraPorLaFechaDeAtencion) {
    CriterioUso c;
    c.fuente = 1;
    c.desde = QDate(2026, 1, 1);
    c.hasta = QDate(2026, 1, 31);
    // Document 1 was attended in January (registered in February, discharged in March).
    const FilasLista enero = Uso("UsoRepPdiPre", c);
    ASSERT_EQ(enero.size(), 2u);
    // Both service lines of document 1 come back, with the service name in column 4.
    EXPECT_EQ(Columna(enero, 4), (QStringList{QStringLiteral("CONSULTA EXTERNA"), QStringLiteral("CURACION")}));
    EXPECT_EQ(enero[0][7], QStringLiteral("2026-03-05"));  // the discharge date is shown
    c.desde = QDate(2026, 2, 1);
    c.hasta = QDate(2026, 3, 31);
    // February to March finds nothing, even though document 1 was registered and discharged in
    // that span, because the detail filters by attention date alone.
    EXPECT_TRUE(Uso("UsoRepPdiPre", c).empty());
    // Supplies: every source with "TODAS"; the ledger row of document 1.
    c.fuente = 4;
    c.desde = QDate(2026, 1, 1);
    c.hasta = QDate(2026, 12, 31);
    const FilasLista sum = Uso("UsoRepPdiSum", c);
    ASSERT_EQ(sum.size(), 1u);
    EXPECT_EQ(sum[0][5], QStringLiteral("10"));
    EXPECT_EQ(sum[0][6], QStringLiteral("8"));
}

// A code catalogued under two programmes must not double the line. Source 2 gives a single row,
// and the search counts it once.
TEST_F(DatosUso, UnCodigoBajoDosProgramasDaUnaFilaPorLinea) {
    CriterioUso c;
    c.fuente = 2;
    c.desde = QDate(2026, 1, 1);
    c.hasta = QDate(2026, 12, 31);
    const FilasLista f = Uso("UsoRepPdiPre", c);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][4], QStringLiteral("CONTROL PRENATAL"));
    CriterioUso g = Busqueda(2, "Código");
    const FilasLista gat = Uso("UsoRepGatPre", g);
    ASSERT_EQ(gat.size(), 1u);
    // The count column shows the single line.
    EXPECT_EQ(gat[0][5], QStringLiteral("1"));
}

TEST_F(DatosUso, LasTablasCruzadasCuentanPorMesDeRegistro) {
    CriterioUso c;
    c.fuente = 4;
    const FilasLista f = Uso("UsoRepGatPac", c);
    // The internal consumption of patient 1 (document 3) is left out.
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0][1], QStringLiteral("ANA"));
    // The total column must equal the patient's type 1 and type 2 documents counted directly in
    // the table.
    EXPECT_EQ(f[0][5], Sql("SELECT COUNT(*) FROM TblSalidas WHERE PacId = 1 AND SalTip IN (1, 2)").toString());
    QStringList meses;
    // Month m sits at kPrimeraColumnaMes + m - 1, so February (m = 2) is kPrimeraColumnaMes + 1.
    for (int m = 1; m <= 12; ++m) meses << f[0][static_cast<size_t>(kPrimeraColumnaMes + m - 1)];
    // Document 1 in February (SalFch; attended in January), document 4 in July.
    EXPECT_EQ(meses, (QStringList{"", "1", "", "", "", "", "1", "", "", "", "", ""}));
    // The second patient's count falls in April, at offset 3.
    EXPECT_EQ(f[1][kPrimeraColumnaMes + 3], QStringLiteral("1"));
    // Costs: the stored totals summed as numbers, two decimals, no separator in the rows.
    const FilasLista costos = Uso("UsoRepGcoPac", c);
    ASSERT_EQ(costos.size(), 2u);
    EXPECT_EQ(costos[0][5], QStringLiteral("107.75"));
    // The cost crosstab formats every sum with two decimals. February holds document 1's 100.50,
    // and the patient's total of 107.75 is larger than that single month.
    EXPECT_EQ(costos[0][kPrimeraColumnaMes + 1], QStringLiteral("100.50"));
    EXPECT_EQ(costos[1][kPrimeraColumnaMes + 3], QStringLiteral("1200.00"));
    // A month with no documents is an empty cell, not "0.00".
    EXPECT_EQ(costos[1][kPrimeraColumnaMes], QString());
    // One source alone.
    c.fuente = 3;
    const FilasLista v = Uso("UsoRepGatPac", c);
    ASSERT_EQ(v.size(), 1u);
    // Source 3 alone keeps one patient, counted in July (offset 6).
    EXPECT_EQ(v[0][kPrimeraColumnaMes + 6], QStringLiteral("1"));
}

// Years, months and days are combined into one age before comparing, so 5y3m is below 5y4m even
// though the years are equal. Empty or non-integer parts drop the condition.
TEST_F(DatosUso, LaEdadSeComparaComoUnaSola) {
    struct Caso {
        const char* columna;
        const char* anios;
        const char* meses;
        const char* dias;
        QStringList pacientes;  // the patients' rows of the crosstab (all sources)
        const char* total;      // the documents counted
    };
    const Caso casos[] = {
        {"Edad/Paciente (Menor a: a/m/d)", "5", "3", "", {"LUIS"}, "1"},          // 2y6m yes, 5y3m no
        {"Edad/Paciente (Menor a: a/m/d)", "5", "4", "", {"ANA", "LUIS"}, "2"},    // 5y3m < 5y4m
        {"Edad/Paciente (Mayor a: a/m/d)", "5", "", "", {"ANA"}, "1"},             // 5y3m is not over 5 whole years
        {"Edad/Paciente (Igual a: a/m/d)", "5", "3", "0", {"ANA"}, "1"},
        {"Edad/Paciente (Igual a: a/m/d)", "", "6", "", {}, "0"},                  // 0 years 6 months
        {"Edad/Paciente (Menor a: a/m/d)", "", "", "", {"ANA", "LUIS"}, "3"},      // nothing typed: no condition
        {"Edad/Paciente (Menor a: a/m/d)", "X", "-1", "1.5", {"ANA", "LUIS"}, "3"}, // not whole numbers: empty
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.columna) + " " + k.anios + "/" + k.meses + "/" + k.dias);
        CriterioUso c = Busqueda(4, k.columna);
        c.texto1 = QString::fromLatin1(k.anios);
        c.texto2 = QString::fromLatin1(k.meses);
        c.texto3 = QString::fromLatin1(k.dias);
        // Each case runs the patient crosstab over every source with the age operator chosen by
        // column name.
        const FilasLista f = Uso("UsoRepGatPac", c);
        EXPECT_EQ(Columna(f, 1), k.pacientes);
        int total = 0;
        // Column 5 holds the document count of each row, so the sum is the number of documents
        // that passed the filter.
        for (const QStringList& x : f) total += x[5].toInt();
        EXPECT_EQ(QString::number(total), QString::fromLatin1(k.total));
    }
}

// Typed text is matched as literal characters. "%" and "_" find nothing on their own, "D'A" with a
// quote finds its patient, and "1_0" does not match "100".
TEST_F(DatosUso, LoTecleadoEncuentraSoloLoQueDice) {
    struct Caso {
        const char* apellido;
        const char* materno;
        QStringList encontrados;
    };
    const Caso casos[] = {
        {"D'A", "", {"JUANA"}},  {"%", "", {}},          {"_", "", {}},
        {"", "100%_", {"JUANA"}}, {"", "1_0", {}},       {"", "", {"ANA", "JUANA", "LUIS"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.apellido);
        // Source 0 is used because the patient list has no sources.
        CriterioUso c = Busqueda(0, "Paciente");
        c.texto2 = QString::fromLatin1(k.apellido);
        c.texto3 = QString::fromLatin1(k.materno);
        EXPECT_EQ(Columna(Uso("UsoRepPac", c), 1), k.encontrados);
    }
}

// Cost is compared as stored text, so "12.5" misses a cost stored as "12.50".
TEST_F(DatosUso, ElCostoEsUnaCoincidenciaExactaDelTexto) {
    CriterioUso c = Busqueda(0, "Costo");
    c.texto = QStringLiteral("12.5");
    EXPECT_TRUE(Uso("UsoRepDia", c).empty());
    c.texto = QStringLiteral("12.50");
    EXPECT_EQ(Columna(Uso("UsoRepDia", c), 1), QStringList{QStringLiteral("A00")});
    c.texto.clear();
    // With no text the search returns every diagnosis, including the row with id 0, so three rows.
    EXPECT_EQ(Uso("UsoRepDia", c).size(), 3u);  // the id-0 row too
}

TEST_F(DatosUso, UnaClasificacionFiltraPorSusMiembrosSinEscribir) {
    // Adds classification 1 of type 4 with patient 2 as its only member, and monitoring group 100
    // holding the code P03.
    Db().Insertar(QStringLiteral("TblClasificaciones"), {{QStringLiteral("ClaId"), 1}, {QStringLiteral("ClaTip"), 4},
                                                          {QStringLiteral("ClaNom"), QStringLiteral("Gestantes")},
                                                          {QStringLiteral("ClaSgs"), QStringLiteral("GES")}});
    Db().Insertar(QStringLiteral("TblClasificacion"), {{QStringLiteral("ClaId"), 1}, {QStringLiteral("PacId"), 2}});
    Db().Insertar(QStringLiteral("TblMonitoreos"), {{QStringLiteral("MonId"), 100}, {QStringLiteral("MonTip"), 2},
                                                     {QStringLiteral("MonNom"), QStringLiteral("Trazadores")}});
    Db().Insertar(QStringLiteral("TblMonitoreo"), {{QStringLiteral("MonId"), 100}, {QStringLiteral("MonCod"), QStringLiteral("P03")}});
    // The fingerprint is taken after the inserts, so only writes made while the reports run would
    // change it.
    const QString antes = Huella();
    CriterioUso c = Busqueda(0, "Clasificaciones (Pac)");
    c.clasificacionPac = 1;
    EXPECT_EQ(Columna(Uso("UsoRepPac", c), 1), QStringList{QStringLiteral("LUIS")});
    c = Busqueda(4, "Clasificaciones (Pac)");
    c.clasificacionPac = 1;
    EXPECT_EQ(Columna(Uso("UsoRepGatPac", c), 1), QStringList{QStringLiteral("LUIS")});
    c = Busqueda(1, "Clasificaciones (Pre)");
    c.desde = QDate(2026, 1, 1);
    c.hasta = QDate(2026, 12, 31);
    // With the "Clasificaciones (Pre)" column, clasificacion selects a monitoring group by its id,
    // and the rows are restricted to that group's codes.
    c.clasificacion = 100;  // a monitoring group, by code
    EXPECT_EQ(Columna(Uso("UsoRepPdiPre", c), 3), QStringList{QStringLiteral("P03")});
    c.clasificacion = 0;  // none chosen yet
    // A classification of 0 yields no rows rather than every row.
    EXPECT_TRUE(Uso("UsoRepPdiPre", c).empty());
    // The reports above must have left the fingerprinted tables as they were.
    EXPECT_EQ(Huella(), antes);
}

TEST_F(DatosUso, ElPrimerListadoTomaCincuentaFilas) {
    // Adds 60 active patients with ids 10 to 69 on top of the dataset's own.
    for (int i = 10; i < 70; ++i)
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm, PacSex, PacIde, DepCod, PacAct) "
                                     "VALUES (?, 'Z', 'Z', 'Z', 'M', '1', '2', 1)"),
                      {i});
    CriterioUso c;
    // The first listing, without search, is limited to 50 rows.
    EXPECT_EQ(Uso("UsoRepPac", c).size(), 50u);
    c.buscar = true;
    c.columna = QStringLiteral("Paciente");
    // A search returns all of them: 60 inserted plus the 3 from the dataset gives 63.
    EXPECT_EQ(Uso("UsoRepPac", c).size(), 63u);
}

// ---------------------------------------------------------------- RAA

CriteriosRaa Raa(int posicion, int prg, const char* tipo, QDate desde, QDate hasta) {
    // Positions 0 to 2 map to sources 1 to 3, and position 3 (all sources) to 0. So Raa(1, ...)
    // has finId 2.
    CriteriosRaa c;
    c.posicionFuente = posicion;
    c.finId = posicion < 3 ? posicion + 1 : 0;
    c.prgId = prg;
    c.tipo = QString::fromLatin1(tipo);
    c.desde = desde;
    c.hasta = hasta;
    return c;
}

// The RAA selects documents by registration date (SalFch). Services with no unit cost are valued
// by the supplies cost instead.
TEST_F(DatosUso, ElRaaSumaPorFechaDeRegistroYValoraSinCostoConLosSuministros) {
    // February to April by SalFch: documents 1 and 2 (document 1 was attended in January).
    const ResultadoRaa r = GenerarRaa(Db(), Raa(3, 0, "TODOS", QDate(2026, 2, 1), QDate(2026, 4, 30)));
    // The rows come sorted by code, with the diagnosis A00 before the services P01 to P03.
    ASSERT_EQ(r.filas.size(), 4u);
    EXPECT_EQ(Columna(r.filas, 2), (QStringList{"A00", "P01", "P02", "P03"}));
    EXPECT_EQ(r.filas[1][4], QStringLiteral("2"));
    EXPECT_EQ(r.filas[1][6], QStringLiteral("21"));
    EXPECT_EQ(r.filas[2][3], QStringLiteral("CONTROL PRENATAL"));  // one catalogue row: the document's programme
    EXPECT_EQ(r.filas[3][6], QStringLiteral("4"));                 // no unit cost: the supplies cost
    EXPECT_EQ(r.filas[0][6], QStringLiteral("12.5"));
    EXPECT_EQ(Columna(r.filas, kColumnaTipoRaa), (QStringList{"DIA", "PRE", "PRE", "PRE"}));
    // The patient count must equal the distinct patients of types 1 to 8 registered in the same
    // period.
    EXPECT_EQ(r.pacientes, Sql("SELECT COUNT(DISTINCT PacId) FROM TblSalidas WHERE PacId > 0 AND SalTip BETWEEN 1 AND 8 "
                               "AND SalFch BETWEEN '2026-02-01' AND '2026-04-30'")
                               .toInt());
    EXPECT_EQ(r.atenciones, 4);
    // The attention type: ambulatory takes document 1 only; a period of July only document 4.
    EXPECT_EQ(GenerarRaa(Db(), Raa(3, 0, "AMBULATORIO", QDate(2026, 2, 1), QDate(2026, 4, 30))).filas.size(), 2u);
    // Position 2 means source 3, over the single day 1 July, which matches only document 4.
    const ResultadoRaa julio = GenerarRaa(Db(), Raa(2, 0, "TODOS", QDate(2026, 7, 1), QDate(2026, 7, 1)));
    ASSERT_EQ(julio.filas.size(), 1u);
    EXPECT_EQ(julio.filas[0][6], QStringLiteral("21"));
}

// Position 1 with programme 1 selects source 2 and programme 1. The diagnosis row comes first,
// marked "DIA" in the type column.
TEST_F(DatosUso, UnDiagnosticoDeLaFuenteDosLlevaSuTipo) {
    const ResultadoRaa r = GenerarRaa(Db(), Raa(1, 1, "TODOS", QDate(2026, 1, 1), QDate(2026, 12, 31)));
    ASSERT_EQ(r.filas.size(), 2u);
    EXPECT_EQ(r.filas[0][2], QStringLiteral("A00"));
    EXPECT_EQ(r.filas[0][kColumnaTipoRaa], QStringLiteral("DIA"));
    EXPECT_EQ(r.filas[0][8], QStringLiteral("2"));
    EXPECT_EQ(r.filas[0][9], QStringLiteral("1"));
    EXPECT_EQ(r.filas[1][kColumnaTipoRaa], QStringLiteral("PRE"));
}

// ---------------------------------------------------------------- RAR

TEST_F(DatosUso, ElRarTomaElAnioDelRegistroYElPeriodoDelAlta) {
    // gestion filters by the year of registration. desde and hasta filter by the discharge date.
    CriteriosRar c;
    c.posicionFuente = 3;
    c.gestion = 2026;
    c.desde = QDate(2026, 3, 1);
    c.hasta = QDate(2026, 3, 31);
    // Discharged in March: document 1's two services (registered in February).
    FilasLista f = Filas(ConsultaRar(Db(), c));
    ASSERT_EQ(f.size(), 2u);
    // Column 19 of document 1's row reads "1".
    EXPECT_EQ(f[0][19], QStringLiteral("1"));
    c.desde = QDate(2026, 2, 1);
    c.hasta = QDate(2026, 2, 28);
    // February, the registration month, finds nothing because the period applies to the discharge.
    EXPECT_TRUE(Filas(ConsultaRar(Db(), c)).empty());
    // Another year of registration: nothing.
    c.gestion = 2025;
    c.desde = QDate(2026, 1, 1);
    c.hasta = QDate(2026, 12, 31);
    EXPECT_TRUE(Filas(ConsultaRar(Db(), c)).empty());
    // Every source: 3 services lines + the transfer's + 2 diagnoses, the code under two
    // programmes once.
    c.gestion = 2026;
    f = Filas(ConsultaRar(Db(), c));
    // With every source and the whole year, there is one row per service line and per diagnosis
    // line in the link tables.
    EXPECT_EQ(f.size(), static_cast<size_t>(Sql("SELECT (SELECT COUNT(*) FROM TblRelSalPre) + (SELECT COUNT(*) FROM TblRelSalDia)").toInt()));
    // Source 2, a programme with catalogue services: its services; one without: its diagnoses.
    c.posicionFuente = 1;
    // Unlike the Raa helper, finId is set here by hand for source 2.
    c.finId = 2;
    c.prgId = 1;
    EXPECT_EQ(Columna(Filas(ConsultaRar(Db(), c)), 15), QStringList{QStringLiteral("P02")});
    c.prgId = 2;
    EXPECT_EQ(Filas(ConsultaRar(Db(), c)).size(), 0u);  // A00 is on a document of programme 1
}

// ---------------------------------------------------------------- RT

CriteriosRt Rt(int posicion, int prg, const char* concepto) {
    CriteriosRt c;
    c.tipo = QStringLiteral("INGRESOS");
    c.posicionFuente = posicion;
    c.prgId = prg;
    c.concepto = QString::fromUtf8(concepto);
    c.desde = QDate(2026, 1, 1);
    c.hasta = QDate(2026, 12, 31);
    return c;
}

// Adds up column 7, the amount; a cell that does not parse as a number adds 0.
double SumaMontos(const FilasLista& f) {
    double s = 0;
    for (const QStringList& x : f) s += x[7].toDouble();
    return s;
}

// The number of income concepts depends on the source position: 20 for positions 0 and 2, 34 for 1
// and 3, and none for -1, which still offers 3 expense concepts. An unknown concept gives no
// statement at all.
TEST_F(DatosUso, ConceptosPorTipoYFuente) {
    EXPECT_EQ(ConceptosTransaccion(QStringLiteral("INGRESOS"), 0).size(), 20);
    EXPECT_EQ(ConceptosTransaccion(QStringLiteral("INGRESOS"), 1).size(), 34);
    EXPECT_EQ(ConceptosTransaccion(QStringLiteral("INGRESOS"), 2).size(), 20);
    EXPECT_EQ(ConceptosTransaccion(QStringLiteral("INGRESOS"), 3).size(), 34);
    EXPECT_EQ(ConceptosTransaccion(QStringLiteral("INGRESOS"), -1).size(), 0);
    EXPECT_EQ(ConceptosTransaccion(QStringLiteral("EGRESOS"), -1).size(), 3);
    CriteriosRt c = Rt(0, 0, "Otro");
    EXPECT_FALSE(ConsultaTransacciones(c).has_value());
}

// Position 3 must price each line as the runs for single sources do. Its total must equal the sum
// of source 1 and source 2 under programmes 1 and 3.
TEST_F(DatosUso, ElRtTodosValoraCadaLineaComoLasCorridasPorFuente) {
    const FilasLista todos = Filas(*ConsultaTransacciones(Rt(3, 0, "R/R-Servicios")));
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0][7], QStringLiteral("21.00"));
    EXPECT_EQ(todos[1][7], QStringLiteral("20.00"));
    // These runs are source 1, then source 2 with programme 1, then source 2 with programme 3.
    const double porFuente = SumaMontos(Filas(*ConsultaTransacciones(Rt(0, 0, "R/R-Servicios")))) +
                             SumaMontos(Filas(*ConsultaTransacciones(Rt(1, 1, "R/R-Servicios")))) +
                             SumaMontos(Filas(*ConsultaTransacciones(Rt(1, 3, "R/R-Servicios"))));
    EXPECT_DOUBLE_EQ(SumaMontos(todos), porFuente);
    // The second source with every programme prices its line too.
    EXPECT_EQ(Columna(Filas(*ConsultaTransacciones(Rt(1, 0, "R/R-Servicios"))), 7), QStringList{QStringLiteral("20.00")});
}

// Rows are selected by registration date, but column 1 shows the attention date.
TEST_F(DatosUso, ElRtFiltraPorRegistroYMuestraLaAtencion) {
    CriteriosRt c = Rt(0, 0, "R/R-Suministros/Consumo Interno");
    c.desde = QDate(2026, 2, 1);
    c.hasta = QDate(2026, 2, 28);
    const FilasLista f = Filas(*ConsultaTransacciones(c));
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0][0], QStringLiteral("1"));
    EXPECT_EQ(f[0][1], QStringLiteral("2026-01-20"));  // attended in January, registered in February
    EXPECT_EQ(f[0][2], QStringLiteral("R/R-Suministros/Consumo Interno"));
    EXPECT_EQ(f[0][7], QStringLiteral("100.50"));
    // The second row carries "Suministros" in column 3 and 50.00 as its amount.
    EXPECT_EQ(f[1][3], QStringLiteral("Suministros"));
    EXPECT_EQ(f[1][7], QStringLiteral("50.00"));
    // Transfers: the recorded line costs.
    EXPECT_EQ(Columna(Filas(*ConsultaTransacciones(Rt(0, 0, "Servicios Complementarios (TRA)"))), 7),
              QStringList{QStringLiteral("15.00")});
}

// A combined concept must yield exactly the rows of its parts, compared as sorted lists of joined
// rows.
TEST_F(DatosUso, UnConceptoCombinadoDaLasFilasDeSusConceptos) {
    // Every row but its concept's name, sorted.
    const auto filas = [this](const char* concepto) {
        QStringList r;
        for (QStringList f : Filas(*ConsultaTransacciones(Rt(3, 0, concepto)))) {
            // Drops the concept name in column 2, which differs between the combined run and its
            // parts.
            f.removeAt(2);
            r << f.join(QLatin1Char('|'));
        }
        r.sort();
        return r;
    };
    const std::vector<std::pair<const char*, std::vector<const char*>>> casos{
        {"R/R-Suministros/Consumo Interno", {"R/R-Suministros", "Consumo Interno"}},
        {"R/R-Servicios/Servicios Com.", {"R/R-Servicios", "Servicios Complementarios"}},
        {"R/R-Diagnósticos/DC", {"R/R-Diagnósticos", "Diagnósticos Complementarios"}},
        {"R/R-Servicios y Diagnósticos/PC/DC",
         {"R/R-Servicios", "Servicios Complementarios", "R/R-Diagnósticos", "Diagnósticos Complementarios"}},
    };
    for (const auto& [combinado, partes] : casos) {
        SCOPED_TRACE(combinado);
        QStringList esperadas;
        for (const char* p : partes) esperadas << filas(p);
        esperadas.sort();
        // Guards against passing on two empty lists.
        EXPECT_FALSE(esperadas.isEmpty());
        EXPECT_EQ(filas(combinado), esperadas);
    }
}

// ---------------------------------------------------------------- graphs

TEST_F(DatosUso, UsadoCuentaSoloLoSeleccionado) {
    // true builds the service rows and false the diagnosis rows. A code counts as used only while
    // it is still selected.
    const std::vector<FilaUso> f = FilasGraficaUso(Db(), true);
    ASSERT_EQ(f.size(), 3u);  // source 1, SUMI, OTR
    EXPECT_EQ(f[0].etiqueta, QStringLiteral("Servicios S"));
    EXPECT_EQ(f[0].seleccionados, 1);
    EXPECT_EQ(f[0].utilizados, 1);  // P03 was used but is no longer selected
    EXPECT_EQ(f[0].noUtilizados, 0);
    EXPECT_EQ(f[1].etiqueta, QStringLiteral("Servicios P (SUMI)"));
    EXPECT_EQ(f[1].utilizados, 1);
    const std::vector<FilaUso> d = FilasGraficaUso(Db(), false);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].etiqueta, QString::fromUtf8("Diagnósticos V"));
    EXPECT_EQ(d[1].seleccionados, 1);
    // No row may show a negative count of unused codes.
    for (const FilaUso& x : f) EXPECT_GE(x.noUtilizados, 0);
}

} // namespace
} // namespace pluva
