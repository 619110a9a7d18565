// The drill-down list's data: what each of the eleven kinds lists for the figure it is
// opened on (rows and their order, the total), what a search finds, and the lists of
// prescriptions/receipts and lots.
#include "documents/documentos_referencia.h"
#include "documents/lotes_lista.h"
#include "documents/recetarios_lista.h"
#include "referencia_prueba.h"

namespace pluva::prueba {
namespace {

using L = ListaReferencia;

// Builds an active search on the named column: `texto` is the whole-field text, and `t1` to `t3`
// are the pieces some columns are searched by, such as day, month and year of a date or the parts
// of a name, as the cases below use them.
BusquedaLista Buscar(const char* columna, const QString& texto = {}, const QString& t1 = {}, const QString& t2 = {},
                     const QString& t3 = {}) {
    BusquedaLista b;
    // Every search built here is active; the unfiltered listings pass a default-constructed
    // BusquedaLista instead.
    b.activa = true;
    // UTF-8 because the column titles carry "Nº" and accented letters, and they must equal the
    // titles the list is searched by.
    b.columna = QString::fromUtf8(columna);
    b.texto = texto;
    b.texto1 = t1;
    b.texto2 = t2;
    b.texto3 = t3;
    return b;
}

// Joins each row's cells with '|' so a whole expected row reads as one string, e.g.
// "1|1|F-10|10|ENTRADA (S 0)|FARMACORP|02/12/2026"; an empty FilasLista gives an empty list.
QStringList Unidas(const FilasLista& filas) {
    QStringList r;
    for (const QStringList& f : filas) r << f.join(QLatin1Char('|'));
    return r;
}

// Takes cell `c` of every row; QStringList::value yields an empty string for a row too short
// rather than failing.
QStringList Columna(const FilasLista& filas, int c) {
    QStringList r;
    for (const QStringList& f : filas) r << f.value(c);
    return r;
}

// Request for kind `lista` on figure `id`, with month, source and programme defaulting to 0. The
// gestion is fixed at 2026, the year of the fixture's documents; the cases show month 13 asking
// for the whole gestion.
PeticionReferencia Pedir(L lista, int id, int mes = 0, int fuente = 0, int programa = 0) {
    PeticionReferencia p;
    p.lista = lista;
    p.id = id;
    p.mes = mes;
    p.fuente = fuente;
    p.programa = programa;
    p.gestion = 2026;
    return p;
}

PeticionReferencia Atencion(int id, int fuente, int programa, const char* tipo, QDate inicio, QDate fin) {
    PeticionReferencia p = Pedir(L::PacientesPorAtencionPeriodo, id, 0, fuente, programa);
    p.tipoAtencion = QString::fromUtf8(tipo);
    p.inicio = inicio;
    p.fin = fin;
    return p;
}

// Returns a copy of the request with a class code; the cases use "DIA" and "PRE" to make the same
// id be read as a diagnosis or as a service.
PeticionReferencia ComoClase(PeticionReferencia p, const char* clase) {
    p.clase = QString::fromLatin1(clase);
    return p;
}

// The fixture's Listar goes straight to ListarDocumentosReferencia on the fixture database, with
// no search unless one is given.
class Referencia : public ReferenciaBase<ListasDatos> {
protected:
    FilasLista Listar(const PeticionReferencia& p, const BusquedaLista& b = {}) { return ListarDocumentosReferencia(Db(), p, b); }
};

TEST_F(Referencia, LosNombresDeLasOnceClasesSonLosQuePasanLosReportes) {
    for (int i = 1; i <= 11; ++i) {
        // The loop relies on the kinds being numbered 1 to 11, with Ninguna outside that range.
        const auto lista = static_cast<L>(i);
        const QString nombre = NombreListaReferencia(lista);
        EXPECT_TRUE(nombre.startsWith(QStringLiteral("Lista"))) << i;
        // Each name maps back to its own kind, and each design has as many widths as titles.
        EXPECT_EQ(ListaReferenciaPorNombre(nombre), lista) << i;
        ASSERT_NE(BuscarDisenoReferencia(lista), nullptr);
        EXPECT_EQ(BuscarDisenoReferencia(lista)->titulos.size(), static_cast<qsizetype>(BuscarDisenoReferencia(lista)->anchos.size()));
    }
    // An all-lowercase name is not taken as any kind, and Ninguna has no design and lists nothing.
    EXPECT_EQ(ListaReferenciaPorNombre(QStringLiteral("listaentradasporsuministromes")), L::Ninguna);
    EXPECT_EQ(BuscarDisenoReferencia(L::Ninguna), nullptr);
    EXPECT_TRUE(Listar(Pedir(L::Ninguna, 1)).empty());
}

// Every kind on the fixture's documents: the rows as the grid shows them, the total of the
// totalled column, and the id a double click hands to the viewer.
TEST_F(Referencia, CadaClaseListaLosDocumentosDeSuCifra) {
    // One expectation per kind and figure: the label starts with the kind's number.
    struct Caso {
        const char* que;
        PeticionReferencia p;
        QStringList filas;
        QString total;        // "" for the kinds without totals row
        QStringList visor;    // the column the viewer takes, per row
    };
    // December and November 2026 bound the periods of the attention kinds.
    const QDate dic1(2026, 12, 1), dic31(2026, 12, 31), nov1(2026, 11, 1), nov30(2026, 11, 30);
    const Caso casos[] = {
        {"1 servicio de la fuente 1, ambulatorio", Atencion(11, 1, 0, "AMBULATORIO", dic1, dic31),
         {"1|15|R-15|1|ANA PEREZ LOPEZ|06/12/2026|05/12/2026|06/12/2026|10"}, "1", {"10"}},
        {"1 internacion: nada", Atencion(11, 1, 0, "INTERNACION", dic1, dic31), {}, "0", {}},
        {"1 fuente 2 con servicios propios: por servicio", Atencion(13, 2, 3, "TODOS", dic1, dic31),
         {"1|18|R-18|4|JUANA QUISPE MAMANI|11/12/2026|11/12/2026|11/12/2026|13"}, "4", {"13"}},
        {"1 fuente 2 sin servicios propios: por diagnostico", Atencion(22, 2, 4, "", nov1, nov30),
         {"1|19|R-19|1|ANA PEREZ LOPEZ|15/11/2026|14/11/2026|15/11/2026|14"}, "1", {"14"}},
        {"1 fila de diagnostico", ComoClase(Atencion(22, 2, 4, "", nov1, nov30), "DIA"),
         {"1|19|R-19|1|ANA PEREZ LOPEZ|15/11/2026|14/11/2026|15/11/2026|14"}, "1", {"14"}},
        {"1 fila de servicio: el mismo id no es un servicio", ComoClase(Atencion(22, 2, 4, "", nov1, nov30), "PRE"), {}, "0", {}},
        {"1 fuente 3: por diagnostico", Atencion(21, 3, 0, "OTRO", dic1, dic31),
         {"1|16|R-16|2|JUANA QUISPE MAMANI|10/12/2026|09/12/2026|10/12/2026|11"}, "2", {"11"}},
        {"2 todas las fuentes, diciembre", Pedir(L::AtencionesPorPacienteMes, 1, 12, 4),
         {"1|15|R-15|1|CONSULTA EXTERNA|06/12/2026|05/12/2026|06/12/2026|10"}, "1", {"10"}},
        {"2 mes 13: la gestion entera, no la anterior", Pedir(L::AtencionesPorPacienteMes, 1, 13, 4),
         {"1|19|R-19|1|TUBERCULOSIS PULMONAR|15/11/2026|14/11/2026|15/11/2026|14",
          "2|15|R-15|1|CONSULTA EXTERNA|06/12/2026|05/12/2026|06/12/2026|10"},
         "2", {"14", "10"}},
        {"2 fuente 2 sin programa", Pedir(L::AtencionesPorPacienteMes, 2, 12, 2),
         {"1|18|R-18|4|CONSULTA SAFCI|11/12/2026|11/12/2026|11/12/2026|13"}, "4", {"13"}},
        {"2 fuente 2 de otro programa", Pedir(L::AtencionesPorPacienteMes, 2, 12, 2, 4), {}, "0", {}},
        {"2 fuente 3", Pedir(L::AtencionesPorPacienteMes, 2, 0, 3),
         {"1|16|R-16|2|COLERA|10/12/2026|09/12/2026|10/12/2026|11"}, "2", {"11"}},
        {"3 servicio del mes, solo de la gestion", Pedir(L::PacientesPorPrestacionMes, 11, 12),
         {"1|15|R-15|1|ANA PEREZ LOPEZ|06/12/2026|05/12/2026|06/12/2026|10"}, "1", {"10"}},
        {"4 todas las fuentes (el programa no cuenta)", Pedir(L::EntradasPorSuministroMes, 1, 12, 0, 4),
         {"1|1|F-10|10|ENTRADA (S 0)|FARMACORP|02/12/2026", "2|1|F-10|20|ENTRADA (P SAFCI)|FARMACORP|02/12/2026",
          "3|2|F-11|5|ENTRADA (S 0)|CEASS|05/12/2026"},
         "35", {"1", "1", "2"}},
        {"4 fuente 1", Pedir(L::EntradasPorSuministroMes, 1, 12, 1),
         {"1|1|F-10|10|ENTRADA (S 0)|FARMACORP|02/12/2026", "2|2|F-11|5|ENTRADA (S 0)|CEASS|05/12/2026"}, "15",
         {"1", "2"}},
        {"4 fuente 2 y su programa", Pedir(L::EntradasPorSuministroMes, 1, 12, 2, 3),
         {"1|1|F-10|20|ENTRADA (P SAFCI)|FARMACORP|02/12/2026"}, "20", {"1"}},
        {"4 noviembre", Pedir(L::EntradasPorSuministroMes, 1, 11, 0),
         {"1|3|F-12|99|ENTRADA (S 0)|FARMACORP|20/11/2026"}, "99", {"3"}},
        {"5 salidas del mes", Pedir(L::RecetariosPorSuministroMes, 1, 12, 0),
         {"1|15|R-15|2|RECETARIO (S 0)|ANA PEREZ LOPEZ|06/12/2026|10"}, "2", {"10"}},
        {"6 ajustes positivos", Pedir(L::PositivosPorSuministroMes, 1, 12, 1),
         {"1|1|D-1|4|DONACION (S 0)|CEASS|03/12/2026"}, "4", {"1"}},
        {"7 ajustes negativos: el id dos veces", Pedir(L::NegativosPorSuministroMes, 1, 12, 0),
         {"1|1|1|3|VENCIMIENTO (S 0)|HOSPITAL NORTE|04/12/2026"}, "3", {"1"}},
        {"7 otro suministro", Pedir(L::NegativosPorSuministroMes, 2, 12, 0), {}, "0", {}},
        {"8 lotes activos, el vencimiento mas cercano primero", Pedir(L::LotesFechasSaldo, 2),
         {"M002|SUMINISTRO M002, TAB, 500 MG|LV|30/11/2026|5", "M002|SUMINISTRO M002, TAB, 500 MG|L1|31/03/2027|67",
          "M002|SUMINISTRO M002, TAB, 500 MG|L2|31/08/2027|40"},
         "112", {}},
        {"9 entradas del proveedor, la mas nueva primero", Pedir(L::ProveedorEntradas, 1),
         {"1|3|F-12|S|0|0|20/11/2026", "2|1|F-10|P|SAFCI|DONACION UNICEF|02/12/2026",
          "3|1|F-10|S|0|DONACION UNICEF|02/12/2026"},
         "", {"3", "1", "1"}},
        {"10 ajustes positivos del proveedor", Pedir(L::ProveedorPositivos, 2), {"1|1|D-1|S|0|0|03/12/2026"}, "", {"1"}},
        {"10 proveedor sin ajustes", Pedir(L::ProveedorPositivos, 1), {}, "", {}},
        {"11 ajustes negativos del receptor", Pedir(L::ProveedorNegativos, 1), {"1|1|1|S|0|0|04/12/2026"}, "", {"1"}},
    };
    // For each case the rows are compared joined, then the total and the viewer ids are checked
    // only where the kind's design declares them.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const FilasLista filas = Listar(c.p);
        EXPECT_EQ(Unidas(filas), c.filas);
        const DisenoReferencia* d = BuscarDisenoReferencia(c.p.lista);
        ASSERT_NE(d, nullptr);
        // TotalReferencia sums the design's total column: for "4 fuente 1" the quantities 10 and 5
        // give "15", and for the lots 5 + 67 + 40 give "112". Kinds whose design has a negative
        // columnaTotal compare against an empty string.
        EXPECT_EQ(d->columnaTotal >= 0 ? TotalReferencia(filas, d->columnaTotal) : QString(), c.total);
        // The lots kind has rows but no viewer, so its expected viewer list is empty.
        EXPECT_EQ(d->visor != VisorReferencia::Ninguno ? Columna(filas, d->columnaDocumento) : QStringList(), c.visor);
    }
}

// Searches within one list: prefixes of bound texts (pasted quotes and wildcards find only
// themselves) and date parts matched as unpadded numbers.
TEST_F(Referencia, LasBusquedasSonPrefijosDeTextosLigados) {
    // One search on one list, and the ids the search leaves.
    struct Caso {
        PeticionReferencia p;
        BusquedaLista b;
        QStringList ids;  // column 1
    };
    // December entries of supply 1 from every source: F-10 twice (entry 1) and F-11 (entry 2).
    const PeticionReferencia entradas = Pedir(L::EntradasPorSuministroMes, 1, 12, 0);
    // Date parts are compared as unpadded numbers taken as prefixes: day "2" keeps the 02/12 rows,
    // while "02" keeps nothing. Month "1" with year "20" keeps all three rows, because December's
    // 12 starts with 1 and 2026 with 20. Month "11" keeps none. An unknown column leaves the list
    // unfiltered.
    const Caso casos[] = {
        {entradas, Buscar("Nº Documento", "F-1"), {"1", "1", "2"}},
        {entradas, Buscar("Nº Documento", "F-11"), {"2"}},
        {entradas, Buscar("Nº Documento", "F_1"), {}},
        {entradas, Buscar("Nº Documento", "%"), {}},
        {entradas, Buscar("Nº Documento", "F-1' OR '1'='1"), {}},
        {entradas, Buscar("Nº Entrada", "2"), {"2"}},
        {entradas, Buscar("Proveedor", "CE"), {"2"}},
        {entradas, Buscar("Fecha Registro", {}, "2"), {"1", "1"}},
        {entradas, Buscar("Fecha Registro", {}, "02"), {}},
        {entradas, Buscar("Fecha Registro", {}, {}, "1", "20"), {"1", "1", "2"}},
        {entradas, Buscar("Fecha Registro", {}, {}, "11"), {}},
        {entradas, Buscar("Columna desconocida", "X"), {"1", "1", "2"}},
        {Pedir(L::RecetariosPorSuministroMes, 1, 12, 0), Buscar("Paciente", {}, "AN", "PER"), {"15"}},
        {Pedir(L::RecetariosPorSuministroMes, 1, 12, 0), Buscar("Paciente", {}, "JUANA"), {}},
        {Pedir(L::NegativosPorSuministroMes, 1, 12, 0), Buscar("Nº Documento", "1"), {"1"}},
        {Pedir(L::PacientesPorPrestacionMes, 11, 12), Buscar("Fecha de Atención", {}, "5", "12"), {"15"}},
        {Pedir(L::PacientesPorPrestacionMes, 11, 12), Buscar("Nro. de Atenciones", "2"), {}},
        {Pedir(L::AtencionesPorPacienteMes, 1, 13, 4), Buscar("Atención", "TUB"), {"19"}},
        {Pedir(L::AtencionesPorPacienteMes, 1, 13, 4), Buscar("Atención", "CON"), {"15"}},
        {Pedir(L::ProveedorEntradas, 1), Buscar("Observaciones", "DON"), {"1", "1"}},
        {Pedir(L::ProveedorEntradas, 1), Buscar("Programa de Salud", "SAF"), {"1"}},
        {Pedir(L::ProveedorEntradas, 1), Buscar("Fecha Registro", {}, "2", "1"), {"3", "1", "1"}},
    };
    for (const Caso& c : casos) {
        // The trace names list, column and every text, so a failing case can be found among the
        // many.
        SCOPED_TRACE((NombreListaReferencia(c.p.lista) + QLatin1Char(' ') + c.b.columna + QLatin1Char(' ') + c.b.texto +
                      c.b.texto1 + QLatin1Char('/') + c.b.texto2 + QLatin1Char('/') + c.b.texto3)
                         .toStdString());
        EXPECT_EQ(Columna(Listar(c.p, c.b), 1), c.ids);
    }
    // The lots: their number only.
    EXPECT_EQ(Columna(Listar(Pedir(L::LotesFechasSaldo, 2), Buscar("Nº de Lote", "L")), 2), (QStringList{"LV", "L1", "L2"}));
    // "LV" keeps only LV, while the prefix "L" above keeps all three lots.
    EXPECT_EQ(Columna(Listar(Pedir(L::LotesFechasSaldo, 2), Buscar("Nº de Lote", "LV")), 2), QStringList{"LV"});
}

TEST_F(Referencia, LosLotesSonLosActivosDeUnSuministroActivo) {
    // Deactivating lot 2 (L2) drops it from the lots of supply 2.
    Db().Ejecutar("UPDATE TblLotes SET LotAct = 0 WHERE LotId = 2");
    EXPECT_EQ(Columna(Listar(Pedir(L::LotesFechasSaldo, 2)), 2), (QStringList{"LV", "L1"}));
    // With supply 2 itself inactive, none of its lots are listed, even the active ones.
    Db().Ejecutar("UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 2");
    EXPECT_TRUE(Listar(Pedir(L::LotesFechasSaldo, 2)).empty());
}

// ---- the prescription/receipt list

class RecetariosLista : public ReferenciaBase<ListasDatos> {
protected:
    // Looks the list type up by key and lists with the search and period; an empty period is the
    // default.
    FilasLista Listar(const char* clave, const BusquedaLista& b = {}, PeriodoRecetarios periodo = {}) {
        return ListarRecetarios(Db(), BuscarListaRecetarios(QString::fromLatin1(clave)), b, periodo);
    }
};

TEST_F(RecetariosLista, CadaClaveListaSuFamiliaLaMasNuevaPrimero) {
    // An R/R from a kit (SalTip 2) and one of internal consumption (SalTip 5), which no key lists.
    Salida(20, 1, 2, 1, 1, 0, 1, QDate(2026, 12, 12), QDate(2026, 12, 12));  // from a kit
    Salida(21, 2, 3, 5, 1, 0, 1, QDate(2026, 12, 12), QDate(2026, 12, 12));  // internal consumption: never
    // The UsoRepRre key lists the fixture's plain R/R by SalId, highest first.
    EXPECT_EQ(Columna(Listar("UsoRepRre"), 0), (QStringList{"14", "13", "12", "11", "10"}));
    // The DisRepRre key lists only the kit R/R.
    EXPECT_EQ(Columna(Listar("DisRepRre"), 0), QStringList{"20"});
    // BexRepRre takes both ranges, and AdmModRre lists exactly the same rows.
    EXPECT_EQ(Columna(Listar("BexRepRre"), 0), (QStringList{"20", "14", "13", "12", "11", "10"}));
    EXPECT_EQ(Columna(Listar("AdmModRre"), 0), Columna(Listar("BexRepRre"), 0));
    // The split number search: "R-1" is a prefix of the document "R-15" and "15" of the R/R
    // number, leaving only SalId 10.
    EXPECT_EQ(Unidas(Listar("UsoRepRre", Buscar("Nº Doc./Nº R/R/Nº", {}, "R-1", "15"))),
              QStringList{"10|15|R-15|S|0|ANA PEREZ (0)|06/12/2026|05/12/2026|06/12/2026|1|0|1|0"});
    // A key with no R/R list gives no type.
    EXPECT_EQ(BuscarListaRecetarios(QStringLiteral("UsoRrs")), nullptr);
}

TEST_F(RecetariosLista, CincuentaSalvoLaBusquedaPorPeriodo) {
    {
        Transaccion t(Db());
        // Eighty R/R, SalId 100 to 179, all on 13 December, written in one transaction.
        for (int i = 100; i < 180; ++i) Salida(i, i, 1, 1, 1, 0, 1, QDate(2026, 12, 13), QDate(2026, 12, 13));
        t.Confirmar();
    }
    const FilasLista primeras = Listar("UsoRepRre");
    // Without a period search the list stops at 50, newest first, so it starts at 179.
    ASSERT_EQ(primeras.size(), 50u);
    EXPECT_EQ(primeras.front().value(0), "179");
    // A field search is capped at 50 as well, though 80 rows match day 13.
    EXPECT_EQ(Listar("UsoRepRre", Buscar("Fecha de Registro", {}, "13")).size(), 50u);
    const BusquedaLista periodo = Buscar("Periodo");
    // A period search lifts the cap. The 13th alone gives all 80; the whole of December gives 83,
    // the 80 plus three fixture R/R dated inside it.
    EXPECT_EQ(Listar("UsoRepRre", periodo, {QDate(2026, 12, 13), QDate(2026, 12, 13)}).size(), 80u);
    EXPECT_EQ(Listar("UsoRepRre", periodo, {QDate(2026, 12, 1), QDate(2026, 12, 31)}).size(), 83u);
    // A period whose start follows its end lists nothing.
    EXPECT_TRUE(Listar("UsoRepRre", periodo, {QDate(2026, 12, 31), QDate(2026, 12, 1)}).empty());
    // Numbers match the beginning of their text: "12" finds 12, 120 to 129.
    EXPECT_EQ(Listar("UsoRepRre", Buscar("Nº Doc./Nº R/R/Nº", {}, {}, {}, "12")).size(), 11u);
    EXPECT_EQ(Columna(Listar("UsoRepRre", Buscar("Paciente", {}, "JUAN")), 0), (QStringList{"13", "11"}));
    EXPECT_EQ(Columna(Listar("UsoRepRre", Buscar("Código (Otro Registro)", "H-")), 0), (QStringList{"13", "11"}));
    EXPECT_EQ(Columna(Listar("UsoRepRre", Buscar("Programa", "SAF")), 0), QStringList{"13"});
    // "_" is matched literally and no reposition text has it.
    EXPECT_TRUE(Listar("UsoRepRre", Buscar("F. / Reposición", "_")).empty());
}

// A search by the patient finds the named patients first and takes one of two roads (from
// their R/R when they have few, from the newest R/R when they have many): either gives
// the rows the plain join gives, in its order, for names with accents, case, wildcards,
// missing values, one patient, many and none.
TEST_F(RecetariosLista, BuscarPorPacienteDaLoMismoQueLaUnionSimple) {
    // Names mixing accents, case and wildcard characters, and a null entry that leaves PacNom
    // NULL.
    const char* nombres[] = {"JOSÉ", "jose", "JOSEFA", "ÑANDÚ", "nandu", "MARIA", "MARÍA", "MA_RIA", "100%", nullptr};
    {
        Transaccion t(Db());
        // Forty patients, PacId 100 to 139. Every seventh has no PacOtr, every fourth no second
        // surname, and every third is PÉREZ, the rest LUNA.
        for (int k = 0; k < 40; ++k) {
            const char* nombre = nombres[k % 10];
            Db().Insertar("TblPacientes", {{"PacId", 100 + k}, {"PacAfi", "0"},
                                           {"PacOtr", k % 7 == 0 ? QVariant() : QVariant(QStringLiteral("H-%1").arg(k))},
                                           {"PacNom", nombre ? QVariant(QString::fromUtf8(nombre)) : QVariant()},
                                           {"PacApe", k % 3 == 0 ? QStringLiteral("PÉREZ") : QStringLiteral("LUNA")},
                                           {"PacApm", k % 4 == 0 ? QVariant() : QVariant(QStringLiteral("ROJAS"))},
                                           {"PacSex", "F"}, {"PacIde", "0"}, {"PacSts", 0}, {"PacAct", 1}});
        }
        // 3,000 R/R spread over them (every fifth from a kit), and one patient with only two.
        Db().Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                      "INSERT INTO TblSalidas (SalId, SalRre, SalNro, SalTip, FinId, PrgId, BqsId, PacId, DsrId, PsrId, "
                      "RepId, SalAno, SalMes, SalDia, SalDoc, ObsId, SalFch, SalAte, SalAlt) "
                      "SELECT 1000 + i, 1, i, CASE WHEN i % 5 = 0 THEN 2 ELSE 1 END, 1, 0, 0, 100 + (i * 7) % 39, 1, 1, 0, "
                      "36, 11, 4, 'R-' || i, 0, '2026-12-01', '2026-12-01', '2026-12-01' FROM n");
        // The recursive insert gives SalId 1001 to 4000 to patients 100 + (i*7) % 39, so 100 to
        // 138 (i = 39 gives 273 % 39 = 0, patient 100). Patient 139 gets none, and here receives
        // exactly two, the few-R/R case.
        Db().Ejecutar("UPDATE TblSalidas SET PacId = 139 WHERE SalId IN (1500, 2500)");
        t.Confirmar();
    }
    // The reference answer: a plain four-table join with the same SalTip range and prefix
    // conditions, newest first and cut at 50, read with the same columns as the real list.
    const auto simple = [this](const char* clave, const BusquedaLista& b) {
        const TipoListaRecetarios* tipo = BuscarListaRecetarios(QString::fromLatin1(clave));
        Sentencia s{QStringLiteral("SELECT a.SalId, a.SalNro, a.SalDoc, b.FinNom, c.PrgSgs, "
                                   "COALESCE(d.PacNom, '') || ' ' || COALESCE(d.PacApe, '') || ' (' || COALESCE(d.PacOtr, '') || ')', "
                                   "a.SalFch, a.SalAte, a.SalAlt, a.FinId, a.PrgId, a.SalRre, a.ObsId "
                                   "FROM TblSalidas AS a, TblFinanciamiento AS b, TblProgramas AS c, TblPacientes AS d "
                                   "WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId AND a.PacId = d.PacId AND a.SalId > 0 "),
                    {}};
        Condiciones w;
        // The type's SalTip bounds decide which family the key lists; for kits the range covers
        // SalTip 2.
        w.Fija(QStringLiteral("AND a.SalTip BETWEEN ? AND ? "), {tipo->salTipMinimo, tipo->salTipMaximo});
        if (b.columna == QLatin1String("Paciente"))
            PrefijosNombre(w, QStringLiteral("d.PacNom"), QStringLiteral("d.PacApe"), QStringLiteral("d.PacApm"), b);
        else
            w.Prefijo(QStringLiteral("d.PacOtr"), b.texto);
        Agregar(s, w);
        s.sql += QStringLiteral("ORDER BY a.SalId DESC LIMIT 50");
        return LeerFilas(Db(), s, ColumnasListaRecetarios);
    };
    const BusquedaLista casos[] = {
        Buscar("Paciente", {}, "JOSE"),           Buscar("Paciente", {}, "jos", "pér"), Buscar("Paciente", {}, "ñan"),
        Buscar("Paciente", {}, "NANDU"),          Buscar("Paciente", {}, "MA_"),        Buscar("Paciente", {}, "100%"),
        Buscar("Paciente", {}, "", "", "ROJ"),    Buscar("Paciente", {}, "", "", ""),   Buscar("Paciente", {}, "ZZ"),
        Buscar("Paciente", {}, "", "LUNA", "R"), Buscar("Paciente", {}, "%"),          Buscar("Código (Otro Registro)", "H-"),
        Buscar("Código (Otro Registro)", "H-3"), Buscar("Código (Otro Registro)", ""), Buscar("Código (Otro Registro)", "H-39"),
        Buscar("Código (Otro Registro)", "h-1_"),
    };
    // Counting empty and filled answers keeps the comparison from passing on empty results alone.
    int vacias = 0, llenas = 0;
    // The three keys with a list type; each runs every search case.
    for (const char* clave : {"UsoRepRre", "DisRepRre", "BexRepRre"}) {
        for (const BusquedaLista& b : casos) {
            SCOPED_TRACE((QString::fromLatin1(clave) + QLatin1Char(' ') + b.columna + QLatin1Char(' ') + b.texto +
                          b.texto1 + QLatin1Char('/') + b.texto2 + QLatin1Char('/') + b.texto3)
                             .toStdString());
            const FilasLista esperadas = simple(clave, b);
            // The real list, with no period, must give the same rows in the same order as the
            // plain join.
            EXPECT_EQ(ListarRecetarios(Db(), BuscarListaRecetarios(QString::fromLatin1(clave)), b), esperadas);
            (esperadas.empty() ? vacias : llenas)++;
        }
    }
    EXPECT_GT(vacias, 0);
    EXPECT_GT(llenas, 20);
}

TEST_F(RecetariosLista, UnMesReportadoNoSeModifica) {
    // An open month gives no reason.
    EXPECT_EQ(MotivoRecetarioCerrado(Db(), QDate(2026, 12, 6)), QString());
    InsertarImm(Db(), 2, 12, 2);
    Repes(12);
    // With both an IMM and a REPES for December, the reason names the IMM.
    EXPECT_EQ(MotivoRecetarioCerrado(Db(), QDate(2026, 12, 6)),
              QStringLiteral("No puede modificar este recetario/recibo sin antes eliminar el (IMM) del mes de diciembre."));
    Repes(3);
    // March has only a REPES, and the reason names it with the month in Spanish.
    EXPECT_EQ(MotivoRecetarioCerrado(Db(), QDate(2026, 3, 9)),
              QStringLiteral("No puede modificar este recetario/recibo sin antes eliminar el (REPES) del mes de marzo."));
}

// ---- the lot list

class LotesLista : public ReferenciaBase<ListasDatos> {};

TEST_F(LotesLista, LotesActivosDeSuministrosActivosElVencimientoMasCercanoPrimero) {
    // Lot L5 is inserted with a last argument of 0, and it is absent from every listing below.
    InsertarLote(Db(), 5, "L5", QDate(2027, 1, 1), "1", 0);  // exhausted: never
    Linea(900, 2, 5, 1, QDate(2026, 11, 1), 10, 1, 0, 1);
    // All lots, nearest expiry first. Each row is id, number, expiry, code, supply name, form and
    // strength.
    EXPECT_EQ(Unidas(ListarLotes(Db(), {})),
              (QStringList{"4|LV|30/11/2026|M002|SUMINISTRO M002|TAB|500 MG", "1|L1|31/03/2027|M002|SUMINISTRO M002|TAB|500 MG",
                           "2|L2|31/08/2027|M002|SUMINISTRO M002|TAB|500 MG", "3|L3|31/01/2028|M001|SUMINISTRO M001|TAB|500 MG"}));
    struct Caso {
        BusquedaLista b;
        QStringList ids;
    };
    // Date pieces again act as unpadded prefixes. Day "3" with year "2027" keeps L1 (31/03/2027)
    // and L2 (31/08/2027). Month "1" keeps LV (11) and L3 (01).
    const Caso casos[] = {
        {Buscar("Nº de Lote", "L"), {"4", "1", "2", "3"}},
        {Buscar("Nº de Lote", "L_"), {}},
        {Buscar("Fecha de Vencimiento", {}, "3", "", "2027"), {"1", "2"}},
        {Buscar("Fecha de Vencimiento", {}, "", "1", ""), {"4", "3"}},
        {Buscar("Código", "M001"), {"3"}},
        {Buscar("Suministro", {}, "SUMINISTRO M", "TAB"), {"4", "1", "2", "3"}},
        {Buscar("Suministro Esencial", {}, "SUM"), {"4", "1", "2", "3"}},
        {Buscar("Suministro NO Esencial", {}, ""), {}},
    };
    for (const Caso& c : casos) {
        // The trace names the column and its first two texts.
        SCOPED_TRACE((c.b.columna + QLatin1Char(' ') + c.b.texto + c.b.texto1).toStdString());
        EXPECT_EQ(Columna(ListarLotes(Db(), c.b), 0), c.ids);
    }
    // A lot named by two supplies' rows is listed with each.
    Linea(901, 1, 1, 1, QDate(2026, 11, 2), 10, 1, 0, 1);
    EXPECT_EQ(Columna(ListarLotes(Db(), Buscar("Nº de Lote", "L1")), 3), (QStringList{"M001", "M002"}));
}

} // namespace
} // namespace pluva::prueba
