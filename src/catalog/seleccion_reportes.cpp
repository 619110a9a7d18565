/*
 * Describes the eight selection report views: supplies by family, services, related services,
 * programmes and kits. For each view it gives search columns, grid layout, empty messages, SQL
 * with bound parameters and the print template. A window key plus an action chooses a
 * VistaSeleccion. Definicion returns that view's layout, built once, and CajasDeColumna tells how
 * many boxes a search column needs. ConsultaDeVista builds the query, appending the Condiciones
 * that the per-view builders derive from a BusquedaReporte; without a search each listing is
 * capped at 50 rows. ConteosSeleccion gives the table of totals per family.
 */
#include "catalog/seleccion_reportes.h"

#include "catalog/seleccion_filtro_interno.h"
#include "core/basedatos.h"
#include "domain/conteos.h"

namespace pluva {

using seleccion::Condiciones;

namespace {

using V = VistaSeleccion;
using Tipo = FiltroClasificacion::Tipo;

// Placed in the classification combo between the classifications and the monitoring groups; its
// option carries a default filter.
const QString kSeparador = QStringLiteral("-------------------------");

// The supply views: the kind filter, the texts of their columns and messages.
struct FamiliaSuministros {
    QString filtro;         // kind filter ("" for every supply)
    QString nombre;         // "Suministro", "Medicamento" …
    // Appended after the name conditions for the "Esencial" column. SelTip < 4 selects the
    // essential kinds and > 3 the non-essential ones.
    QString esencial;       // fragment of the essential column
    QString noEsencial;
    QString plural;         // "suministros" …
};

// Every fragment ends in a space so more SQL can follow. Any view that is not one of the three
// families falls back to all supplies.
const FamiliaSuministros& Familia(V vista) {
    // The all-supplies filter is empty, so no kind condition is added and every kind is listed.
    static const FamiliaSuministros sum{QString(), QStringLiteral("Suministro"), QStringLiteral("AND a.SelTip < 4 "),
                                        QStringLiteral("AND a.SelTip > 3 "), QStringLiteral("suministros")};
    static const FamiliaSuministros med{QStringLiteral("AND (a.SelTip = 1 OR a.SelTip = 4) "), QStringLiteral("Medicamento"),
                                        QStringLiteral("AND a.SelTip = 1 "), QStringLiteral("AND a.SelTip = 4 "),
                                        QStringLiteral("medicamentos")};
    static const FamiliaSuministros ins{QStringLiteral("AND (a.SelTip = 2 OR a.SelTip = 5) "), QStringLiteral("Insumo"),
                                        QStringLiteral("AND a.SelTip = 2 "), QStringLiteral("AND a.SelTip = 5 "),
                                        QStringLiteral("insumos")};
    static const FamiliaSuministros rea{QStringLiteral("AND (a.SelTip = 3 OR a.SelTip = 6) "), QStringLiteral("Reactivo"),
                                        QStringLiteral("AND a.SelTip = 3 "), QStringLiteral("AND a.SelTip = 6 "),
                                        QStringLiteral("reactivos")};
    switch (vista) {
    case V::Medicamentos: return med;
    case V::Insumos: return ins;
    case V::Reactivos: return rea;
    default: return sum;
    }
}

// These four views read TblSeleccion; the others read services, programmes or kits.
bool EsVistaSuministros(V v) {
    return v == V::Suministros || v == V::Medicamentos || v == V::Insumos || v == V::Reactivos;
}

DefinicionVista CrearDefinicion(V vista) {
    DefinicionVista d;
    if (EsVistaSuministros(vista)) {
        const FamiliaSuministros& f = Familia(vista);
        // The search columns are built from the family word, e.g. "Medicamento", "Medicamento
        // Esencial" and "Medicamento NO Esencial". These texts must match CondicionSuministros and
        // the three-box list in CajasDeColumna exactly, or the search adds no condition.
        d.columnasBusqueda = {QStringLiteral("Código"), f.nombre, f.nombre + QStringLiteral(" Esencial"),
                              f.nombre + QStringLiteral(" NO Esencial"), QStringLiteral("Costo Valorizado"),
                              QStringLiteral("Clasificaciones (Sum)")};
        d.preseleccionada = f.nombre;
        // Medicines get pharmaceutical titles. Supplies and reagents share the presentation and
        // unit titles.
        if (vista == V::Suministros)
            d.titulos = {QStringLiteral("Código"), QStringLiteral("Suministro"),
                         QStringLiteral("Forma Farmacéutica/Presentación"), QStringLiteral("Concentración/Unidad de M."),
                         QStringLiteral("C./Val.")};
        else if (vista == V::Medicamentos)
            d.titulos = {QStringLiteral("Código"), QStringLiteral("Nombre Genérico"), QStringLiteral("Forma Farmacéutica"),
                         QStringLiteral("Concentración"), QStringLiteral("C./Val.")};
        else
            d.titulos = {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Presentación"),
                         QStringLiteral("Unidad de Manejo"), QStringLiteral("C./Val.")};
        // There are five widths for the five selected fields; the last column shows SelCos.
        d.anchos = {900, 6000, 3800, 3300, 750};
        d.columnas = 5;
        d.vacioBusqueda = QStringLiteral("No hay %1 con esa búsqueda.").arg(f.plural);
        d.vacioListado = QStringLiteral("No hay %1 seleccionados.").arg(f.plural);
        // Classification kind 1 is used for supply views and 2 for the two service views.
        d.tipoClasificacion = 1;
        return d;
    }
    switch (vista) {
    case V::Servicios:
        d.columnasBusqueda = {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Costo"),
                              QStringLiteral("Nivel"), QStringLiteral("Clasificaciones (Pre)")};
        d.preseleccionada = QStringLiteral("Servicio");
        d.titulos = {QStringLiteral("Código"), QStringLiteral("Servicios"), QStringLiteral("Costo"),
                     QStringLiteral("Grupo"), QStringLiteral("Tipo"), QStringLiteral("Nivel")};
        // The six widths follow the Servicios query: code, name, cost, group, type and level.
        d.anchos = {700, 7000, 600, 4350, 1500, 600};
        d.columnas = 6;
        d.tipoClasificacion = 2;
        break;
    case V::ServiciosRelacionados:
        d.columnasBusqueda = {QStringLiteral("Código (Servicio)"), QStringLiteral("Servicios Relacionados"),
                              QStringLiteral("Costo"), QStringLiteral("Código (Suministro)"), QStringLiteral("Suministro"),
                              QStringLiteral("Clasificaciones (Pre)")};
        d.preseleccionada = QStringLiteral("Servicios Relacionados");
        d.titulos = {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Costo"), QStringLiteral("T"),
                     QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Presentación"),
                     QStringLiteral("Concentr./Unidad de M.")};
        // The eight columns follow the select list of each related half. The fourth column, "T",
        // holds the letter 'M' or 'I'.
        d.anchos = {700, 5000, 600, 300, 700, 3450, 2000, 2000};
        d.columnas = 8;
        d.tipoClasificacion = 2;
        // Only the related view is marked as groupable.
        d.agrupable = true;
        break;
    case V::Programas:
    case V::Botiquines: {
        // Code, name and acronym (a fourth, empty column of no width), searched by any of them.
        const bool programas = vista == V::Programas;
        const QString nombre = programas ? QStringLiteral("Programa") : QStringLiteral("Botiquín");
        const QString plural = programas ? QStringLiteral("programas de salud") : QStringLiteral("botiquines");
        d.columnasBusqueda = {QStringLiteral("Código"), nombre, QStringLiteral("Siglas")};
        // Programmes open on the acronym search and kits on the name search.
        d.preseleccionada = programas ? QStringLiteral("Siglas") : nombre;
        d.titulos = {QStringLiteral("Código"), nombre, QStringLiteral("Siglas"), QString()};
        // The fourth title and width describe an empty column of width 0. columnas stays 3, so the
        // query supplies only code, name and acronym.
        d.anchos = {700, 12000, 2050, 0};
        d.columnas = 3;
        d.vacioBusqueda = QStringLiteral("No hay %1 con esa búsqueda.").arg(plural);
        d.vacioListado = QStringLiteral("No hay %1 seleccionados.").arg(plural);
        return d;
    }
    default: break;
    }
    // Reached by the two service views and by any view the switch does not handle.
    d.vacioBusqueda = QStringLiteral("No hay servicios con esa búsqueda.");
    d.vacioListado = QStringLiteral("No hay servicios seleccionados.");
    return d;
}

// The cost column: a prefix while search-while-typing is on, the whole value otherwise.
void Costo(Condiciones& c, const QString& columna, const BusquedaReporte& b) {
    // With text "12", the prefix form also takes costs such as 120, while the exact form takes
    // only 12.
    if (b.automatica) c.Prefijo(columna, b.texto);
    else c.Exacta(columna, b.texto);
}

// Members of the chosen classification, or the codes of the chosen monitoring group.
void Clasificacion(Condiciones& c, const BusquedaReporte& b, const QString& id, const QString& tablaId,
                   const QString& codigo) {
    // A classification matches row ids against its members in TblClasificacion. A monitoring group
    // matches codes listed in TblMonitoreo. Ninguna is passed on to the builder.
    switch (b.clasificacion.tipo) {
    case Tipo::Clasificacion:
        // %1 is the outer id column and %2 the same id's column in TblClasificacion, e.g. a.SelId
        // and SelId. The chosen id is bound, not spliced in.
        c.Fija(QStringLiteral("AND %1 IN (SELECT m.%2 FROM TblClasificacion AS m WHERE m.ClaId = ?) ").arg(id, tablaId),
               {b.clasificacion.id});
        break;
    case Tipo::Monitoreo:
        c.Fija(QStringLiteral("AND %1 IN (SELECT m.MonCod FROM TblMonitoreo AS m WHERE m.MonId = ?) ").arg(codigo),
               {b.clasificacion.id});
        break;
    case Tipo::Ninguna: c.Ninguna(); break;
    }
}

// The column text decides the conditions, and an unmatched column leaves them empty. The Esencial
// variants run the three-box name search and then add the kind fragment. For example, "Insumo
// Esencial" gives three prefixes plus "AND a.SelTip = 2".
Condiciones CondicionSuministros(V vista, const BusquedaReporte& b) {
    const FamiliaSuministros& f = Familia(vista);
    Condiciones c;
    auto nombre = [&] {
        c.Prefijo(QStringLiteral("a.SelNom"), b.texto1);
        c.Prefijo(QStringLiteral("a.SelFof"), b.texto2);
        c.Prefijo(QStringLiteral("a.SelCon"), b.texto3);
    };
    if (b.columna == QStringLiteral("Código")) {
        c.Prefijo(QStringLiteral("a.SelCod"), b.texto);
    } else if (b.columna == f.nombre) {
        nombre();
    } else if (b.columna == f.nombre + QStringLiteral(" Esencial")) {
        nombre();
        c.Fija(f.esencial);
    } else if (b.columna == f.nombre + QStringLiteral(" NO Esencial")) {
        nombre();
        c.Fija(f.noEsencial);
    } else if (b.columna == QLatin1String("Costo Valorizado")) {
        Costo(c, QStringLiteral("a.SelCos"), b);
    } else if (b.columna == QLatin1String("Clasificaciones (Sum)")) {
        // Supplies match classifications on SelId and monitoring groups on SelCod.
        Clasificacion(c, b, QStringLiteral("a.SelId"), QStringLiteral("SelId"), QStringLiteral("a.SelCod"));
    }
    return c;
}

Condiciones CondicionServicios(const BusquedaReporte& b) {
    Condiciones c;
    if (b.columna == QStringLiteral("Código")) {
        // A service code search runs against a.PreCod, while name, group and type use aliases b, c
        // and d of the Servicios query.
        c.Prefijo(QStringLiteral("a.PreCod"), b.texto);
    } else if (b.columna == QLatin1String("Servicio")) {
        // The three boxes of "Servicio" narrow the service name, group and type, not form and
        // concentration.
        c.Prefijo(QStringLiteral("b.PreNom"), b.texto1);
        c.Prefijo(QStringLiteral("c.GruNom"), b.texto2);
        c.Prefijo(QStringLiteral("d.TipNom"), b.texto3);
    } else if (b.columna == QLatin1String("Costo")) {
        Costo(c, QStringLiteral("b.PreCos"), b);
    } else if (b.columna == QLatin1String("Nivel")) {
        c.Prefijo(QStringLiteral("e.NivSgs"), b.texto);
    } else if (b.columna == QLatin1String("Clasificaciones (Pre)")) {
        Clasificacion(c, b, QStringLiteral("a.PreId"), QStringLiteral("PreId"), QStringLiteral("a.PreCod"));
    }
    return c;
}

// One half of the related view: the medicines ("Med", 'M') or the supplies ("Ins", 'I').
Condiciones CondicionRelacionados(const BusquedaReporte& b, const QString& p) {
    // p is "Med" or "Ins", so one search reaches both halves, each on its own relation and
    // catalogue columns.
    Condiciones c;
    if (b.columna == QStringLiteral("Código (Servicio)")) {
        c.Prefijo(QStringLiteral("a.PreCod"), b.texto);
    } else if (b.columna == QLatin1String("Servicios Relacionados")) {
        // Unlike the Servicios view, the related view searches the service name with a single box.
        c.Prefijo(QStringLiteral("b.PreNom"), b.texto);
    } else if (b.columna == QLatin1String("Costo")) {
        Costo(c, QStringLiteral("b.PreCos"), b);
    } else if (b.columna == QStringLiteral("Código (Suministro)")) {
        c.Prefijo(QStringLiteral("c.%1Cod").arg(p), b.texto);
    } else if (b.columna == QLatin1String("Suministro")) {
        c.Prefijo(QStringLiteral("d.%1Nom").arg(p), b.texto1);
        c.Prefijo(QStringLiteral("d.%1Fof").arg(p), b.texto2);
        c.Prefijo(QStringLiteral("d.%1Con").arg(p), b.texto3);
    } else if (b.columna == QLatin1String("Clasificaciones (Pre)")) {
        Clasificacion(c, b, QStringLiteral("a.PreId"), QStringLiteral("PreId"), QStringLiteral("a.PreCod"));
    }
    return c;
}

Condiciones CondicionSimple(const BusquedaReporte& b, const QString& opcionNombre, const QString& id,
                            const QString& nombre, const QString& siglas) {
    Condiciones c;
    // The id is compared as text through CAST, so prefix "1" matches ids 1, 10 and 12.
    if (b.columna == QStringLiteral("Código")) c.Prefijo(QStringLiteral("CAST(%1 AS TEXT)").arg(id), b.texto);
    else if (b.columna == opcionNombre) c.Prefijo(nombre, b.texto);
    else if (b.columna == QLatin1String("Siglas")) c.Prefijo(siglas, b.texto);
    return c;
}

void Agregar(ConsultaVista& s, const Condiciones& c) {
    // SQL and bound values are appended together and in order, so placeholders and parameters stay
    // aligned.
    s.sql += c.Sql();
    s.parametros += c.Parametros();
}

// One select of the related view, without its sort.
ConsultaVista MitadRelacionados(const QString& p, const QString& letra, const QString& rel, const QString& lista,
                                int finId, int prgId, const BusquedaReporte* b) {
    ConsultaVista s;
    // %1 is the kind letter, %2 the prefix, %3 the relation table and %4 the catalogue. For
    // example, "Med" joins c.MedCod to d.MedCod in TblMedicamentos.
    s.sql = QStringLiteral("SELECT a.PreCod, b.PreNom, b.PreCos, '%1', c.%2Cod, d.%2Nom, d.%2Fof, d.%2Con "
                           "FROM TblPrestacion AS a, TblPrestaciones AS b, %3 AS c, %4 AS d "
                           "WHERE a.PreAct = 1 AND a.PreCod = b.PreCod AND b.PreCod = c.PreCod AND c.%2Cod = d.%2Cod "
                           "AND a.FinId = ? AND a.PrgId = ? AND b.FinId = ? AND b.PrgId = ? "
                           "AND c.FinId = ? AND c.PrgId = ? ")
                .arg(letra, p, rel, lista);
    // These six values fill the six placeholders in order: fund and programme for aliases a, b and
    // c.
    s.parametros << finId << prgId << finId << prgId << finId << prgId;
    // Search parameters come after the six base values, in the same order as their placeholders in
    // the SQL.
    if (b) Agregar(s, CondicionRelacionados(*b, p));
    return s;
}

} // namespace

std::optional<VistaSeleccion> VistaDeClave(const QString& clave, const QString& accion) {
    // The supplies key needs an action naming the family. Both service keys share the "Pre" and
    // "Rel" actions. Any other combination gives nullopt.
    if (clave == QLatin1String("SelRepSum")) {
        if (accion == QLatin1String("Suministros")) return V::Suministros;
        if (accion == QLatin1String("Medicamentos")) return V::Medicamentos;
        if (accion == QLatin1String("Insumos")) return V::Insumos;
        if (accion == QLatin1String("Reactivos")) return V::Reactivos;
        return std::nullopt;
    }
    if (clave == QLatin1String("SelRepPrs") || clave == QLatin1String("SelRepPrp")) {
        if (accion == QLatin1String("Pre")) return V::Servicios;
        if (accion == QLatin1String("Rel")) return V::ServiciosRelacionados;
        return std::nullopt;
    }
    if (clave == QLatin1String("SelRepPrg")) return V::Programas;
    if (clave == QLatin1String("SelRepBqs")) return V::Botiquines;
    return std::nullopt;
}

const DefinicionVista& Definicion(VistaSeleccion vista) {
    // Built once, in enum order. The lookup indexes by the enum's numeric value, so the order of
    // this loop must follow the enum's numbering.
    static const std::vector<DefinicionVista> t = [] {
        std::vector<DefinicionVista> r;
        for (V v : {V::Suministros, V::Medicamentos, V::Insumos, V::Reactivos, V::Servicios, V::ServiciosRelacionados,
                    V::Programas, V::Botiquines})
            r.push_back(CrearDefinicion(v));
        return r;
    }();
    return t[static_cast<std::size_t>(vista)];
}

CajasBusqueda CajasDeColumna(const QString& columna) {
    // Classification columns get the combo, the listed name columns three boxes, and every other
    // column one box.
    if (columna == QLatin1String("Clasificaciones (Sum)") || columna == QLatin1String("Clasificaciones (Pre)"))
        return CajasBusqueda::Clasificacion;
    static const QStringList tres = {
        QStringLiteral("Suministro"),          QStringLiteral("Suministro Esencial"),
        QStringLiteral("Suministro NO Esencial"), QStringLiteral("Medicamento"),
        QStringLiteral("Medicamento Esencial"), QStringLiteral("Medicamento NO Esencial"),
        QStringLiteral("Insumo"),              QStringLiteral("Insumo Esencial"),
        QStringLiteral("Insumo NO Esencial"),  QStringLiteral("Reactivo"),
        QStringLiteral("Reactivo Esencial"),   QStringLiteral("Reactivo NO Esencial"),
        QStringLiteral("Servicio")};
    return tres.contains(columna) ? CajasBusqueda::Tres : CajasBusqueda::Una;
}

// Classifications come first, then a separator only when there is at least one classification,
// then the monitoring groups. Each option takes its label from field 1 and its id from field 0,
// with its kind.
std::vector<OpcionClasificacion> ListarClasificacionesBusqueda(Conexion& db, int tipo) {
    std::vector<OpcionClasificacion> r;
    Consulta c = db.Consultar(QStringLiteral("SELECT a.ClaId AS Id, a.ClaSgs AS Nom FROM TblClasificaciones AS a "
                                             "WHERE a.ClaTip = ? ORDER BY a.ClaId"),
                              {tipo});
    while (c.Siguiente()) r.push_back({c.Texto(1), {Tipo::Clasificacion, static_cast<int>(c.Entero(0))}});
    if (!r.empty()) r.push_back({kSeparador, {}});
    Consulta m = db.Consultar(QStringLiteral("SELECT a.MonId AS Id, a.MonNom AS Nom FROM TblMonitoreos AS a "
                                             "WHERE a.MonTip = ? ORDER BY a.MonId"),
                              {tipo});
    while (m.Siguiente()) r.push_back({m.Texto(1), {Tipo::Monitoreo, static_cast<int>(m.Entero(0))}});
    return r;
}

ConsultaVista ConsultaDeVista(VistaSeleccion vista, int finId, int prgId, const BusquedaReporte* busqueda) {
    // A search lifts the 50-row cap. Without a search, " LIMIT 50" is placed after the ORDER BY.
    const QString limite = busqueda ? QString() : QStringLiteral(" LIMIT 50");
    ConsultaVista s;
    if (EsVistaSuministros(vista)) {
        // The family filter follows "WHERE a.SelAct = 1 " and the search conditions follow the
        // filter. SelTip leads the sort, so kinds 1–3 list before kinds 4–6.
        s.sql = QStringLiteral("SELECT a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelCos FROM TblSeleccion AS a "
                               "WHERE a.SelAct = 1 ") +
                Familia(vista).filtro;
        if (busqueda) Agregar(s, CondicionSuministros(vista, *busqueda));
        s.sql += QStringLiteral("ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES, a.SelId") +
                 limite;
        return s;
    }
    switch (vista) {
    case V::Servicios:
        s.sql = QStringLiteral("SELECT a.PreCod, b.PreNom, b.PreCos, c.GruNom, d.TipNom, e.NivSgs "
                               "FROM TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d, "
                               "TblNiveles AS e "
                               "WHERE a.PreAct = 1 AND a.PreCod = b.PreCod AND b.GruCod = c.GruCod "
                               "AND b.TipCod = d.TipCod AND b.NivCod = e.NivCod "
                               "AND a.FinId = ? AND a.PrgId = ? AND b.FinId = ? AND b.PrgId = ? ");
        // Four values fill the four placeholders: fund and programme for aliases a and b.
        s.parametros << finId << prgId << finId << prgId;
        if (busqueda) Agregar(s, CondicionServicios(*busqueda));
        s.sql += QStringLiteral("ORDER BY b.PreNom COLLATE ES, a.PreId") + limite;
        return s;
    case V::ServiciosRelacionados: {
        const ConsultaVista med = MitadRelacionados(QStringLiteral("Med"), QStringLiteral("M"),
                                                    QStringLiteral("TblRelPreMed"), QStringLiteral("TblMedicamentos"),
                                                    finId, prgId, busqueda);
        const ConsultaVista ins = MitadRelacionados(QStringLiteral("Ins"), QStringLiteral("I"),
                                                    QStringLiteral("TblRelPreIns"), QStringLiteral("TblInsumos"),
                                                    finId, prgId, busqueda);
        // Service name, then supply name, form and concentration (codes break ties), for the
        // union and, in the first listing, for each half before its limit: so the 50 rows
        // each half keeps are always the same ones, in the grid and in the print.
        const QString orden = QStringLiteral("ORDER BY 2 COLLATE ES, 6 COLLATE ES, 7 COLLATE ES, 8 COLLATE ES, 1, 5");
        if (busqueda) {
            // With a search, both halves are joined into one sorted union of all matches.
            s.sql = med.sql + QStringLiteral("UNION ALL ") + ins.sql + orden;
        } else {
            // Without a search, each half is sorted and capped inside its own subquery before the
            // union is sorted again, so the view shows up to 100 rows: 50 medicine pairs and 50
            // supply pairs.
            s.sql = QStringLiteral("SELECT * FROM (") + med.sql + orden + limite + QStringLiteral(") UNION ALL ") +
                    QStringLiteral("SELECT * FROM (") + ins.sql + orden + limite + QStringLiteral(") ") + orden;
        }
        // The medicine parameters come first, as the medicine half comes first in the SQL.
        s.parametros = med.parametros + ins.parametros;
        return s;
    }
    case V::Programas:
    case V::Botiquines: {
        // Programmes (official ones) or kits, never the placeholder row 0.
        const bool programas = vista == V::Programas;
        const QString p = programas ? QStringLiteral("Prg") : QStringLiteral("Bqs");
        // Programmes also need PrgTip > 1; kits have no type test.
        s.sql = programas ? QStringLiteral("SELECT a.PrgId, a.PrgNom, a.PrgSgs FROM TblProgramas AS a "
                                           "WHERE a.PrgId > 0 AND a.PrgTip > 1 AND a.PrgAct = 1 ")
                          : QStringLiteral("SELECT a.BqsId, a.BqsNom, a.BqsSgs FROM TblBotiquines AS a "
                                           "WHERE a.BqsId > 0 AND a.BqsAct = 1 ");
        if (busqueda)
            Agregar(s, CondicionSimple(*busqueda, programas ? QStringLiteral("Programa") : QStringLiteral("Botiquín"),
                                       QStringLiteral("a.%1Id").arg(p), QStringLiteral("a.%1Nom").arg(p),
                                       QStringLiteral("a.%1Sgs").arg(p)));
        // The id breaks ties between equal names.
        s.sql += QStringLiteral("ORDER BY a.%1Nom COLLATE ES, a.%1Id").arg(p) + limite;
        return s;
    }
    // Views not handled here get an empty query.
    default: return s;
    }
}

std::optional<ImpresionVista> ImpresionDeVista(const QString& clave, const QString& accion) {
    QString nombre;
    if (clave == QLatin1String("SelRepSum")) {
        // Each supply family has its own template: SelRepSum, SelRepMed, SelRepIns or SelRepRea.
        if (accion == QLatin1String("Suministros")) nombre = QStringLiteral("SelRepSum");
        else if (accion == QLatin1String("Medicamentos")) nombre = QStringLiteral("SelRepMed");
        else if (accion == QLatin1String("Insumos")) nombre = QStringLiteral("SelRepIns");
        else if (accion == QLatin1String("Reactivos")) nombre = QStringLiteral("SelRepRea");
    } else if (clave == QLatin1String("SelRepPrs") || clave == QLatin1String("SelRepPrp")) {
        // SelRepPrs prints as SelRepPre, and the "Rel" action appends "Rel" to the base, e.g.
        // SelRepPrpRel.
        const QString base = clave == QLatin1String("SelRepPrs") ? QStringLiteral("SelRepPre") : QStringLiteral("SelRepPrp");
        if (accion == QLatin1String("Pre")) nombre = base;
        else if (accion == QLatin1String("Rel")) nombre = base + QStringLiteral("Rel");
    } else if (clave == QLatin1String("SelRepPrg") || clave == QLatin1String("SelRepBqs")) {
        nombre = clave;
    }
    // An unknown key or action leaves the name empty, so nothing is printed.
    if (nombre.isEmpty()) return std::nullopt;
    // Each template's layout (title, headings, the header cells of "SelRep" or, for the
    // views with related supplies, of "SelRepRel") is kept under the template's name.
    return ImpresionVista{nombre, QStringLiteral("\\Reportes\\") + nombre + QStringLiteral(".kvx")};
}

std::vector<QStringList> ConteosSeleccion(Conexion& db) {
    // Each row holds a leading "1", the family name, then the total, essential and non-essential
    // counts as text.
    auto fila = [](const char* familia, int total, int esenciales, int noEsenciales) {
        return QStringList{QStringLiteral("1"), QString::fromLatin1(familia), QString::number(total),
                           QString::number(esenciales), QString::number(noEsenciales)};
    };
    return {
        fila("Suministros", ContarSeleccion(db), ContarSeleccionEsenciales(db), ContarSeleccionNoEsenciales(db)),
        fila("Medicamentos", ContarMedicamentos(db), ContarMedicamentosEsenciales(db), ContarMedicamentosNoEsenciales(db)),
        fila("Insumos", ContarInsumos(db), ContarInsumosEsenciales(db), ContarInsumosNoEsenciales(db)),
        fila("Reactivos", ContarReactivos(db), ContarReactivosEsenciales(db), ContarReactivosNoEsenciales(db)),
    };
}

} // namespace pluva
