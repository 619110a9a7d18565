// The selection report views: each view's first listing and search, its empty messages,
// the classification and monitoring-group search, the related view's two halves, the
// print layouts, and the counts of the selection graph.
#include "catalog/seleccion_reportes.h"
#include "core/basedatos.h"
#include "reports/disenos.h"
#include "support/seleccion_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture over the selection test base: it reads a view's rows as text and seeds classifications
// and monitoring groups straight into their tables.
class ReportesSeleccion : public SeleccionPrueba {
protected:
    // Builds the view's SQL with ConsultaDeVista from fin, prg and the optional search, runs it on
    // Db() and collects each row; a null search gives the first listing. The defaults fin 1 and
    // prg 0 are the plain, non-programme case.
    std::vector<QStringList> Filas(VistaSeleccion v, const BusquedaReporte* b, int fin = 1, int prg = 0) {
        const ConsultaVista c = ConsultaDeVista(v, fin, prg, b);
        std::vector<QStringList> r;
        Consulta q = Db().Consultar(c.sql, c.parametros);
        while (q.Siguiente()) {
            QStringList f;
            // Only the view's declared column count is read, each as text, so numbers are compared
            // as strings such as "10".
            for (int i = 0; i < Definicion(v).columnas; ++i) f << q.Texto(i);
            r.push_back(f);
        }
        return r;
    }
    // Picks column c from every row in row order; c is not checked against the row size.
    QStringList Columna(const std::vector<QStringList>& filas, int c) {
        QStringList r;
        for (const auto& f : filas) r << f[c];
        return r;
    }
    // Writes one header row with the siglas as both name and abbreviation, then one membership row
    // per pair. Each membership row starts with all four id columns at 0 and sets only the one
    // named by col, so {"PreId", 12} gives SelId 0, PreId 12, DiaId 0, PacId 0.
    void Clasificacion(int claId, int tipo, const QString& siglas, const std::vector<std::pair<const char*, int>>& miembros) {
        Db().Insertar(QStringLiteral("TblClasificaciones"), {{"ClaId", claId}, {"ClaTip", tipo}, {"ClaNom", siglas}, {"ClaSgs", siglas}});
        for (const auto& [col, id] : miembros) {
            std::vector<std::pair<QString, QVariant>> v = {{"ClaId", claId}, {"SelId", 0}, {"PreId", 0}, {"DiaId", 0}, {"PacId", 0}};
            for (auto& p : v)
                if (p.first == QLatin1String(col)) p.second = id;
            Db().Insertar(QStringLiteral("TblClasificacion"), v);
        }
    }
    // A header row, then one member row per code; members are tied to the group by code, not by
    // selection id.
    void Monitoreo(int monId, int tipo, const QString& nombre, const QStringList& codigos) {
        Db().Insertar(QStringLiteral("TblMonitoreos"), {{"MonId", monId}, {"MonTip", tipo}, {"MonNom", nombre}});
        for (const QString& c : codigos) Db().Insertar(QStringLiteral("TblMonitoreo"), {{"MonId", monId}, {"MonCod", c}});
    }
};

// For every key and action pair, checks the empty messages, that the preselected column is
// searchable, that titles and widths agree, that listing and search are empty on an empty
// database, and that the print layout has a design whose column titles match the view.
TEST_F(ReportesSeleccion, CadaVistaVaciaDiceSuMensaje) {
    struct Caso {
        const char* clave;
        const char* accion;
        const char* listado;
        const char* busqueda;
    };
    const std::vector<Caso> casos = {
        {"SelRepSum", "Suministros", "No hay suministros seleccionados.", "No hay suministros con esa búsqueda."},
        {"SelRepSum", "Medicamentos", "No hay medicamentos seleccionados.", "No hay medicamentos con esa búsqueda."},
        {"SelRepSum", "Insumos", "No hay insumos seleccionados.", "No hay insumos con esa búsqueda."},
        {"SelRepSum", "Reactivos", "No hay reactivos seleccionados.", "No hay reactivos con esa búsqueda."},
        {"SelRepPrs", "Pre", "No hay servicios seleccionados.", "No hay servicios con esa búsqueda."},
        {"SelRepPrp", "Rel", "No hay servicios seleccionados.", "No hay servicios con esa búsqueda."},
        {"SelRepPrg", "0", "No hay programas de salud seleccionados.", "No hay programas de salud con esa búsqueda."},
        {"SelRepBqs", "0", "No hay botiquines seleccionados.", "No hay botiquines con esa búsqueda."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.accion);
        // ASSERT_TRUE stops only this case when the pair maps to no view.
        const auto v = VistaDeClave(QString::fromLatin1(c.clave), QString::fromLatin1(c.accion));
        ASSERT_TRUE(v.has_value());
        const DefinicionVista& d = Definicion(*v);
        EXPECT_EQ(d.vacioListado, QString::fromUtf8(c.listado));
        EXPECT_EQ(d.vacioBusqueda, QString::fromUtf8(c.busqueda));
        EXPECT_TRUE(d.columnasBusqueda.contains(d.preseleccionada));
        EXPECT_EQ(d.titulos.size(), static_cast<qsizetype>(d.anchos.size()));
        EXPECT_TRUE(Filas(*v, nullptr).empty());
        BusquedaReporte b;
        // A search with only the preselected column and empty text still finds nothing when
        // nothing is seeded.
        b.columna = d.preseleccionada;
        EXPECT_TRUE(Filas(*v, &b).empty());
        const auto impresion = ImpresionDeVista(QString::fromLatin1(c.clave), QString::fromLatin1(c.accion));
        ASSERT_TRUE(impresion.has_value());
        const DisenoReporte* diseno = BuscarDisenoConsulta(impresion->clave);
        ASSERT_NE(diseno, nullptr);
        EXPECT_EQ(diseno->titulosColumnas.size(), d.columnas);
        // The template path is built from the print key, so key SelRepPre gives
        // "\Reportes\SelRepPre.kvx".
        EXPECT_EQ(impresion->plantilla, QStringLiteral("\\Reportes\\") + impresion->clave + QStringLiteral(".kvx"));
    }
    // An action from another key's set yields no view: SelRepSum needs a family name and SelRepPrs
    // does not take one.
    EXPECT_FALSE(VistaDeClave(QStringLiteral("SelRepSum"), QStringLiteral("0")).has_value());
    EXPECT_FALSE(VistaDeClave(QStringLiteral("SelRepPrs"), QStringLiteral("Suministros")).has_value());
    // The print key is not always key plus action: SelRepPrs with Pre prints as SelRepPre.
    EXPECT_EQ(ImpresionDeVista(QStringLiteral("SelRepPrp"), QStringLiteral("Rel"))->clave, QStringLiteral("SelRepPrpRel"));
    EXPECT_EQ(ImpresionDeVista(QStringLiteral("SelRepPrs"), QStringLiteral("Pre"))->clave, QStringLiteral("SelRepPre"));
}

TEST_F(ReportesSeleccion, CadaVistaConClasificacionListaSoloSusMiembros) {
    // One selected entry of each family, one selected service with related supplies; the
    // classification holds the second medicine and the second service only.
    SuministroGuardado(1, QStringLiteral("M1"), 1);
    // M2 is the entry that classification 1 names below by SelId 2.
    SuministroGuardado(1, QStringLiteral("M2"), 2);
    SuministroGuardado(2, QStringLiteral("I1"), 3);
    SuministroGuardado(3, QStringLiteral("R1"), 4);
    Programa(150, QStringLiteral("PROGRAMA"), QStringLiteral("PRG"), 3, 1);
    // fin 1 seeds plain services with programme 0, fin 2 seeds programme 150; each half gets S1
    // and S2, both related to M1.
    for (int fin : {1, 2}) {
        const int prg = fin == 2 ? 150 : 0;
        for (const char* s : {"S1", "S2"}) {
            Servicio(QString::fromLatin1(s), QStringLiteral("SERVICIO ") + QString::fromLatin1(s), fin, prg);
            RelacionMedicamento(QString::fromLatin1(s), QStringLiteral("M1"), fin, prg);
        }
        // Selection ids come out as 11 and 12 for fin 1 and 21 and 22 for fin 2, so ids 12 and 22
        // are S2 in each half.
        ServicioSeleccionado(fin * 10 + 1, QStringLiteral("S1"), fin, prg);
        ServicioSeleccionado(fin * 10 + 2, QStringLiteral("S2"), fin, prg);
    }
    Catalogo(1, QStringLiteral("M1"), QStringLiteral("MED"));
    // Type 1 holds supply selection 2 (M2); type 2 holds service selections 12 and 22 (S2 in both
    // halves).
    Clasificacion(1, 1, QStringLiteral("SUM"), {{"SelId", 2}});
    Clasificacion(2, 2, QStringLiteral("PRE"), {{"PreId", 12}, {"PreId", 22}});
    struct Caso {
        const char* clave;
        const char* accion;
        int fin, prg;
        int todas;        // rows of the first listing
        int clasificadas; // rows of the classification search
    };
    // The Suministros view lists all four entries and the family views one or two. Only the
    // medicine views have a classified row, as M2 is the sole classified supply. Each service view
    // shows its two services once each, through the single M1 relation.
    const std::vector<Caso> casos = {
        {"SelRepSum", "Suministros", 1, 0, 4, 1}, {"SelRepSum", "Medicamentos", 1, 0, 2, 1},
        {"SelRepSum", "Insumos", 1, 0, 1, 0},     {"SelRepSum", "Reactivos", 1, 0, 1, 0},
        {"SelRepPrs", "Pre", 1, 0, 2, 1},         {"SelRepPrs", "Rel", 1, 0, 2, 1},
        {"SelRepPrp", "Pre", 2, 150, 2, 1},       {"SelRepPrp", "Rel", 2, 150, 2, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + c.accion);
        const VistaSeleccion v = *VistaDeClave(QString::fromLatin1(c.clave), QString::fromLatin1(c.accion));
        const DefinicionVista& d = Definicion(v);
        EXPECT_EQ(Filas(v, nullptr, c.fin, c.prg).size(), std::size_t(c.todas));
        // In each view here the classification column is the last searchable one, which the assert
        // checks.
        const QString columna = d.columnasBusqueda.last();
        ASSERT_TRUE(columna.startsWith(QStringLiteral("Clasificaciones")));
        BusquedaReporte b;
        b.columna = columna;
        // The filter uses the view's own classification type, 1 for supply views and 2 for service
        // views, matching the two classifications seeded.
        b.clasificacion = {FiltroClasificacion::Tipo::Clasificacion, d.tipoClasificacion};
        const auto filas = Filas(v, &b, c.fin, c.prg);
        EXPECT_EQ(filas.size(), std::size_t(c.clasificadas));
        if (!filas.empty()) {
            // Column 0 is the code, so the one match is M2 or S2 by type.
            EXPECT_EQ(filas[0][0], d.tipoClasificacion == 1 ? QStringLiteral("M2") : QStringLiteral("S2"));
        }
    }
}

TEST_F(ReportesSeleccion, VistasDeSuministrosBuscanPorColumnaYClasificacion) {
    SuministroGuardado(1, QStringLiteral("M1"), 1);
    SuministroGuardado(4, QStringLiteral("OM1"), 2);
    SuministroGuardado(2, QStringLiteral("I1"), 3);
    SuministroGuardado(5, QStringLiteral("OI1"), 4);
    SuministroGuardado(3, QStringLiteral("R1"), 5, 0);  // inactive: never listed
    // Stores the cost of M1 as the text "1.50" for the exact and prefix searches below.
    Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = '1.50' WHERE SelId = 1"));
    // Only OM1 loses its form, which is what lets the NO Esencial search with empty texts match it
    // alone.
    Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelFof = NULL WHERE SelId = 2"));

    // Rows come out M1, I1, OM1, OI1, following families 1, 2, 4, 5 rather than insertion order.
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Suministros, nullptr), 0), (QStringList{"M1", "I1", "OM1", "OI1"}));
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Medicamentos, nullptr), 0), (QStringList{"M1", "OM1"}));
    // The only reactive is inactive, so its view is empty.
    EXPECT_TRUE(Filas(VistaSeleccion::Reactivos, nullptr).empty());

    BusquedaReporte b;
    b.columna = QStringLiteral("Medicamento NO Esencial");
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Medicamentos, &b), 0), QStringList{"OM1"});  // a missing form matches ""
    b.columna = QStringLiteral("Suministro Esencial");
    // Suministro Esencial keeps families 1 and 2 and drops the 4 and 5 entries.
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Suministros, &b), 0), (QStringList{"M1", "I1"}));
    // A cost: the whole value while search-while-typing is off, a prefix while it is on.
    b.columna = QStringLiteral("Costo Valorizado");
    b.texto = QStringLiteral("1.5");
    // Exact match fails because "1.5" is not "1.50".
    EXPECT_TRUE(Filas(VistaSeleccion::Suministros, &b).empty());
    b.automatica = true;
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Suministros, &b), 0), QStringList{"M1"});
    // An unknown column lists the whole view.
    b.columna = QStringLiteral("Otra");
    // Four rows, not five: the unknown column drops the filter but not the active-entry rule.
    EXPECT_EQ(Filas(VistaSeleccion::Suministros, &b).size(), 4u);

    // Classification and monitoring group, told apart by the kind with the choice (a
    // group whose id is below 100 is still a group).
    Clasificacion(7, 1, QStringLiteral("CLA"), {{"SelId", 3}, {"SelId", 2}});
    Monitoreo(8, 1, QStringLiteral("GRUPO"), {QStringLiteral("M1"), QStringLiteral("OI1")});
    // Group 7 shares its id with classification 7, so only the option's kind can tell them apart.
    Monitoreo(7, 1, QStringLiteral("GRUPO SIETE"), {QStringLiteral("OM1")});
    // Options for type 1 come as classifications, a separator of kind Ninguna, then groups. GRUPO
    // SIETE (id 7) comes before GRUPO (id 8) even though its name sorts after.
    const auto opciones = ListarClasificacionesBusqueda(Db(), 1);
    ASSERT_EQ(opciones.size(), 4u);
    EXPECT_EQ(opciones[0].texto, QStringLiteral("CLA"));
    EXPECT_EQ(opciones[1].texto, QStringLiteral("-------------------------"));
    EXPECT_EQ(opciones[1].valor.tipo, FiltroClasificacion::Tipo::Ninguna);
    EXPECT_EQ(opciones[2].valor.tipo, FiltroClasificacion::Tipo::Monitoreo);
    b.columna = QStringLiteral("Clasificaciones (Sum)");
    b.clasificacion = opciones[0].valor;
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Suministros, &b), 0), (QStringList{"I1", "OM1"}));
    b.clasificacion = opciones[2].valor;  // group 7, not classification 7
    EXPECT_EQ(opciones[2].texto, QStringLiteral("GRUPO SIETE"));
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Suministros, &b), 0), QStringList{"OM1"});
    b.clasificacion = opciones[3].valor;
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Suministros, &b), 0), (QStringList{"M1", "OI1"}));
    // Group 8 holds M1 and OI1, but the Insumos view keeps only its own family.
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Insumos, &b), 0), QStringList{"OI1"});
    // An empty filter with the classification column matches nothing rather than everything.
    b.clasificacion = {};
    EXPECT_TRUE(Filas(VistaSeleccion::Suministros, &b).empty());
    // Nothing is written: no mark is left behind.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelCla <> 0")), 0);
    // CajasDeColumna picks the search boxes for a column: the classification list, three texts, or
    // a single text.
    EXPECT_EQ(CajasDeColumna(QStringLiteral("Clasificaciones (Sum)")), CajasBusqueda::Clasificacion);
    EXPECT_EQ(CajasDeColumna(QStringLiteral("Insumo NO Esencial")), CajasBusqueda::Tres);
    EXPECT_EQ(CajasDeColumna(QStringLiteral("Servicios Relacionados")), CajasBusqueda::Una);
}

TEST_F(ReportesSeleccion, VistasDeServiciosProgramasYBotiquines) {
    Programa(150, QStringLiteral("PROGRAMA"), QStringLiteral("PRG"), 3, 1);
    // Programmes 1 and 10 differ in the fourth argument from 150, and only 10 and 150 appear in
    // the listing below.
    Programa(1, QStringLiteral("LOCAL"), QStringLiteral("LOC"), 1, 1);
    Programa(10, QStringLiteral("DIEZ"), QStringLiteral("DZ"), 2, 1);
    Botiquin(1, QStringLiteral("NORTE"), QStringLiteral("N"), 1);
    Servicio(QStringLiteral("S1"), QStringLiteral("CONSULTA"), 1, 0, "10");
    // Only S2 gets the extra "2" argument, and it alone matches Nivel "II" below.
    Servicio(QStringLiteral("S2"), QStringLiteral("CURACION"), 1, 0, "5", "2");
    // The same code S1 under programme 150 appears only in the fin 2, prg 150 listing.
    Servicio(QStringLiteral("S1"), QStringLiteral("CONSULTA PROGRAMA"), 2, 150, "0");
    ServicioSeleccionado(1, QStringLiteral("S1"), 1, 0);
    ServicioSeleccionado(2, QStringLiteral("S2"), 1, 0);
    ServicioSeleccionado(3, QStringLiteral("S1"), 2, 150);
    // Column 1 holds the service name.
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Servicios, nullptr), 1), (QStringList{"CONSULTA", "CURACION"}));
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Servicios, nullptr, 2, 150), 1), QStringList{"CONSULTA PROGRAMA"});
    BusquedaReporte b;
    b.columna = QStringLiteral("Nivel");
    b.texto = QStringLiteral("II");
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Servicios, &b), 0), QStringList{"S2"});
    // PreId 2 is the selection of S2 seeded above.
    Clasificacion(3, 2, QStringLiteral("SERV"), {{"PreId", 2}});
    b.columna = QStringLiteral("Clasificaciones (Pre)");
    b.clasificacion = {FiltroClasificacion::Tipo::Clasificacion, 3};
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Servicios, &b), 0), QStringList{"S2"});

    // Programmes: official ones only; a code is compared as text.
    EXPECT_EQ(Columna(Filas(VistaSeleccion::Programas, nullptr), 0), (QStringList{"10", "150"}));
    // Resets the search so the previous text and classification don't carry over.
    b = {};
    b.columna = QStringLiteral("Código");
    b.texto = QStringLiteral("1");
    // Codes 10 and 150 both match the text "1"; programme 1 is not listed at all, so it never
    // counts.
    EXPECT_EQ(Filas(VistaSeleccion::Programas, &b).size(), 2u);
    // A kit row is its id, name and abbreviation.
    EXPECT_EQ(Filas(VistaSeleccion::Botiquines, nullptr), (std::vector<QStringList>{{"1", "NORTE", "N"}}));
}

TEST_F(ReportesSeleccion, LaVistaRelacionadaTomaCincuentaFilasDeCadaMitadSiempreLasMismas) {
    Servicio(QStringLiteral("S1"), QStringLiteral("CONSULTA"));
    ServicioSeleccionado(1, QStringLiteral("S1"), 1, 0);
    // Inserted in reverse order, so a half without its own order would take other rows.
    for (int i = 59; i >= 0; --i) {
        // Zero padding keeps text order equal to numeric order, so "05" sorts before "10".
        const QString n = QString::number(i).rightJustified(2, QLatin1Char('0'));
        Catalogo(1, QStringLiteral("M") + n, QStringLiteral("MED ") + n);
        Catalogo(2, QStringLiteral("I") + n, QStringLiteral("INS ") + n);
        RelacionMedicamento(QStringLiteral("S1"), QStringLiteral("M") + n);
        RelacionInsumo(QStringLiteral("S1"), QStringLiteral("I") + n);
    }
    const auto filas = Filas(VistaSeleccion::ServiciosRelacionados, nullptr);
    // Sixty relations in each half, but the first listing keeps fifty of each.
    ASSERT_EQ(filas.size(), 100u);
    // The supply half comes first, starting from the lowest code I00; the last three columns come
    // from the Catalogo fixture.
    EXPECT_EQ(filas.front(), (QStringList{"S1", "CONSULTA", "10", "I", "I00", "INS 00", "TAB", "500 MG"}));
    EXPECT_EQ(filas[49][5], QStringLiteral("INS 49"));
    EXPECT_EQ(filas[50][5], QStringLiteral("MED 00"));
    EXPECT_EQ(filas.back()[5], QStringLiteral("MED 49"));
    // A search takes everything; "Suministro" applies the three texts to both halves.
    BusquedaReporte b;
    b.columna = QStringLiteral("Suministro");
    // A search lifts the fifty-row cap, so 60 + 60 rows come back with empty texts.
    EXPECT_EQ(Filas(VistaSeleccion::ServiciosRelacionados, &b).size(), 120u);
    b.texto1 = QStringLiteral("MED 5");
    // "MED 5" matches MED 50 to MED 59 only, all in the medicine half.
    EXPECT_EQ(Filas(VistaSeleccion::ServiciosRelacionados, &b).size(), 10u);
    b.columna = QStringLiteral("Código (Suministro)");
    b.texto = QStringLiteral("I0");
    // "I0" matches I00 to I09, ten rows.
    EXPECT_EQ(Filas(VistaSeleccion::ServiciosRelacionados, &b).size(), 10u);
}

TEST_F(ReportesSeleccion, LaGraficaCuentaLaSeleccionActivaPorFamilia) {
    SuministroGuardado(1, QStringLiteral("M1"));
    SuministroGuardado(4, QStringLiteral("OM1"));
    SuministroGuardado(4, QStringLiteral("OM2"));
    SuministroGuardado(2, QStringLiteral("I1"));
    // OR1 is seeded inactive, so it is left out of every count.
    SuministroGuardado(6, QStringLiteral("OR1"), 0, 0);
    const auto filas = ConteosSeleccion(Db());
    // Each row is "1", the family, its total, then the total split between families 1–3 and 4–6.
    // For example, Medicamentos is 3 = M1 plus OM1 and OM2, and Reactivos is all zero.
    const std::vector<QStringList> esperado = {{"1", "Suministros", "4", "2", "2"},
                                               {"1", "Medicamentos", "3", "1", "2"},
                                               {"1", "Insumos", "1", "1", "0"},
                                               {"1", "Reactivos", "0", "0", "0"}};
    EXPECT_EQ(filas, esperado);
}

} // namespace
} // namespace pluva::prueba
