/*
 * Builds the parameterised SQL of the reference lists: essential medicines, supplies and reagents,
 * services, diagnoses, programmes, Botiquines, facilities, municipalities, networks and
 * equivalences. Each list except related services is a Definicion built once in DefinicionDe;
 * ConstruirConsultaReferencia takes its tables and fixed conditions, then adds either a
 * monitoring-group condition or the conditions of the chosen search item, keeping placeholders and
 * the parameter list in the same order. Related services are built apart by Relacionadas as a
 * union of a medicine half and a supply half. DisenoGrilla, OpcionesBusqueda and CajasDeOpcion
 * give the grid, the search options and the box layout, and the option texts must equal the items'
 * texts exactly.
 */
#include "admin/listas_referencia.h"

#include <map>

#include "core/basedatos.h"

namespace pluva {
namespace {

// How the text of a box is matched: a prefix, the whole text, anywhere in the column, or
// the cost rule (prefix while the user searches as he types, whole text otherwise).
enum class Forma { Prefijo, Exacta, Contiene, Costo };
// Which text box a condition reads: the single box (Bus) or one of the three boxes (Bu1 to Bu3);
// Texto maps each to its CriterioReferencia field.
enum class Caja { Bus, Bu1, Bu2, Bu3 };

// One search condition: the column expression, how its text is matched and which box supplies the
// text.
struct Condicion {
    QString expresion;
    Forma forma;
    Caja caja;
};

// One search option: its text, compared exactly with CriterioReferencia::columna, and the
// conditions it adds, all joined with AND.
struct Item {
    QString texto;
    std::vector<Condicion> condiciones;
};

// One list: its select list, tables, fixed conditions, order and search items. The monitoring
// item joins TblMonitoreo (`desdeMonitoreo`, `unionMonitoreo`, `grupoMonitoreo`).
struct Definicion {
    QString columnas;
    QString desde;
    // Always present and joined with AND; they carry the join conditions between the tables in
    // desde.
    QStringList fijas;
    bool conFuente = false;     // the fixed conditions end with the source and programme
    bool limite = false;        // first load limited to 50 rows
    // Adds DISTINCT to the select list.
    bool distinto = false;
    QString orden;
    // Fields of each row, passed on as ConsultaReferencia::columnas.
    int ncol = 0;
    QString mensajeBusqueda;
    // Message when a first load finds nothing; mensajeBusqueda is used when a search does.
    QString mensajePrimera;
    // Copied to ConsultaReferencia::confirmar on a search; a first load always sets it true.
    bool confirmarBusqueda = true;
    std::vector<Item> items;
    // Option text that selects the monitoring path instead of the items; empty for lists without
    // one.
    QString itemMonitoreo;
    QString desdeMonitoreo, unionMonitoreo, grupoMonitoreo;
    QString codigo;             // the list's code, for a classification's members
};


// The trailing return only answers a value outside the enum.
QString Texto(const CriterioReferencia& c, Caja caja) {
    switch (caja) {
    case Caja::Bus: return c.txtBus;
    case Caja::Bu1: return c.txtBu1;
    case Caja::Bu2: return c.txtBu2;
    case Caja::Bu3: return c.txtBu3;
    }
    return QString();
}

// Appends one condition and its single parameter, so both lists stay in step. The text of the box
// is escaped, then wrapped by the form: with "par", Prefijo gives "par%", Contiene "%par%" and
// Exacta "par". The cost rule is resolved first: while buscarAlEscribir is set a cost "12" becomes
// "12%", otherwise it stays "12".
void AgregarCondicion(const Condicion& cond, const CriterioReferencia& c, QStringList& condiciones, QVariantList& parametros) {
    const QString t = EscaparLike(Texto(c, cond.caja));
    Forma forma = cond.forma;
    if (forma == Forma::Costo) forma = c.buscarAlEscribir ? Forma::Prefijo : Forma::Exacta;
    condiciones << CondicionBusqueda(cond.expresion);
    switch (forma) {
    case Forma::Prefijo: parametros << t + QStringLiteral("%"); break;
    case Forma::Exacta: parametros << t; break;
    case Forma::Contiene: parametros << QStringLiteral("%") + t + QStringLiteral("%"); break;
    // Not reached: Costo was replaced above.
    case Forma::Costo: break;
    }
}

// Members of a classification of the facility, by the list's code.
QString MiembrosClasificacion(int tipo, const QString& codigo) {
    // Builds code IN (subquery) with one placeholder for the classification id; tipo 2 reads
    // services, 3 diagnoses, any other value the selection table. TipoMonitoreo supplies 1, 2 or
    // 3.
    switch (tipo) {
    case 2:
        return codigo + QStringLiteral(" IN (SELECT p.PreCod FROM TblPrestacion AS p, TblClasificacion AS k "
                                       "WHERE k.PreId = p.PreId AND k.ClaId = ?)");
    case 3:
        return codigo + QStringLiteral(" IN (SELECT g.DiaCod FROM TblDiagnosticos AS g, TblClasificacion AS k "
                                       "WHERE k.DiaId = g.DiaId AND k.ClaId = ?)");
    default:
        return codigo + QStringLiteral(" IN (SELECT s.SelCod FROM TblSeleccion AS s, TblClasificacion AS k "
                                       "WHERE k.SelId = s.SelId AND k.ClaId = ?)");
    }
}

// Definition of an essential medicine, supply or reagent list from its column prefix p and table.
// Only "Med" gets the form and concentration headings; the others get presentation and unit. No
// limit flag is set, so a first load returns every row. compuesto names the three-box option
// (name, form, concentration) and must equal the text OpcionesBusqueda offers, e.g. "Medicamento".
Definicion Esencial(const QString& p, const QString& tabla, const QString& compuesto, const QString& plural) {
    Definicion d;
    d.columnas = QStringLiteral("a.%1Cod AS \"Código\", a.%1Nom AS \"Nombre\", a.%1Fof AS \"%2\", a.%1Con AS \"%3\", "
                                "a.%1Cos AS \"P./Ref.\", b.NivSgs AS \"Nivel\"")
                     .arg(p, p == QLatin1String("Med") ? QStringLiteral("Forma Farmacéutica") : QStringLiteral("Presentación"),
                          p == QLatin1String("Med") ? QStringLiteral("Concentración") : QStringLiteral("Unidad de Manejo"));
    d.desde = tabla + QStringLiteral(" AS a, TblNiveles AS b");
    d.fijas = {QStringLiteral("a.NivCod = b.NivCod")};
    d.orden = QStringLiteral("a.%1Nom COLLATE ES, a.%1Fof COLLATE ES, a.%1Con COLLATE ES").arg(p);
    d.ncol = 6;
    d.mensajeBusqueda = QStringLiteral("No hay %1 con esa búsqueda.").arg(plural);
    d.mensajePrimera =
        MensajeListaSinActualizar(QStringLiteral("El Sistema PLUVA no tiene la actualización de %1.").arg(plural));
    d.items = {
        {QStringLiteral("Código"), {{"a." + p + "Cod", Forma::Prefijo, Caja::Bus}}},
        {compuesto,
         {{"a." + p + "Nom", Forma::Prefijo, Caja::Bu1},
          {"a." + p + "Fof", Forma::Prefijo, Caja::Bu2},
          {"a." + p + "Con", Forma::Prefijo, Caja::Bu3}}},
        {QStringLiteral("Costo"), {{"a." + p + "Cos", Forma::Costo, Caja::Bus}}},
        {QStringLiteral("Nivel de Atención"), {{"b.NivSgs", Forma::Prefijo, Caja::Bus}}},
    };
    // The monitoring path adds TblMonitoreo as c, joins it on the code and filters c.MonId by the
    // chosen group; d.codigo serves the classification subquery instead.
    d.itemMonitoreo = QStringLiteral("Monitoreos (Sum)");
    d.desdeMonitoreo = d.desde + QStringLiteral(", TblMonitoreo AS c");
    d.unionMonitoreo = "a." + p + "Cod = c.MonCod";
    d.grupoMonitoreo = QStringLiteral("c.MonId");
    d.codigo = "a." + p + "Cod";
    return d;
}

// Services of one source and programme: the last two fixed conditions hold placeholders, which is
// why conFuente puts fuente and programa first in the parameter list. The "Servicio" option
// searches service, group and type with the three boxes, while "Nivel de Atención" needs the whole
// level text.
Definicion Prestaciones() {
    Definicion d;
    d.columnas = QStringLiteral("a.PreCod AS \"Código\", a.PreNom AS \"Servicios\", a.PreCos AS \"Costo\", "
                                "b.GruNom AS \"Grupo\", c.TipNom AS \"Tipo\", d.NivSgs AS \"Nivel\"");
    d.desde = QStringLiteral("TblPrestaciones AS a, TblGrupos b, TblTipos AS c, TblNiveles AS d");
    d.fijas = {QStringLiteral("a.GruCod = b.GruCod"), QStringLiteral("a.TipCod = c.TipCod"), QStringLiteral("a.NivCod = d.NivCod"),
               QStringLiteral("a.FinId = ?"), QStringLiteral("a.PrgId = ?")};
    d.conFuente = true;
    d.orden = QStringLiteral("a.PreNom COLLATE ES");
    d.ncol = 6;
    d.mensajeBusqueda = QStringLiteral("No hay servicios con esa búsqueda.");
    d.mensajePrimera = MensajeListaSinActualizar(QStringLiteral("El Sistema PLUVA no tiene la actualización de servicios."));
    d.items = {
        {QStringLiteral("Código"), {{"a.PreCod", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("Servicio"),
         {{"a.PreNom", Forma::Prefijo, Caja::Bu1}, {"b.GruNom", Forma::Prefijo, Caja::Bu2}, {"c.TipNom", Forma::Prefijo, Caja::Bu3}}},
        {QStringLiteral("Costo"), {{"a.PreCos", Forma::Costo, Caja::Bus}}},
        {QStringLiteral("Grupo"), {{"b.GruNom", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("Tipo"), {{"c.TipNom", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("Nivel de Atención"), {{"d.NivSgs", Forma::Exacta, Caja::Bus}}},
    };
    d.itemMonitoreo = QStringLiteral("Monitoreos (Pre)");
    d.desdeMonitoreo = d.desde + QStringLiteral(", TblMonitoreo AS e");
    d.unionMonitoreo = QStringLiteral("a.PreCod = e.MonCod");
    d.grupoMonitoreo = QStringLiteral("e.MonId");
    d.codigo = QStringLiteral("a.PreCod");
    return d;
}

// Diagnoses have no fixed condition, so a first load has no WHERE clause at all; it is limited to
// 50 rows.
Definicion Diagnosticos() {
    Definicion d;
    d.columnas = QStringLiteral("a.DiaCod AS \"Código\", a.DiaNom AS \"Nombre\"");
    d.desde = QStringLiteral("TblDiagnostico AS a");
    d.limite = true;
    d.orden = QStringLiteral("a.DiaNom COLLATE ES");
    d.ncol = 2;
    d.mensajeBusqueda = QStringLiteral("No hay diagnósticos con esa búsqueda.");
    d.mensajePrimera = MensajeListaSinActualizar(QStringLiteral("El Sistema PLUVA no tiene la actualización de diagnósticos."));
    d.items = {{QStringLiteral("Código"), {{"a.DiaCod", Forma::Prefijo, Caja::Bus}}},
               {QStringLiteral("Nombre"), {{"a.DiaNom", Forma::Prefijo, Caja::Bus}}}};
    d.itemMonitoreo = QStringLiteral("Monitoreos (Dia)");
    d.desdeMonitoreo = d.desde + QStringLiteral(", TblMonitoreo AS b");
    d.unionMonitoreo = QStringLiteral("a.DiaCod = b.MonCod");
    d.grupoMonitoreo = QStringLiteral("b.MonId");
    d.codigo = QStringLiteral("a.DiaCod");
    return d;
}

// Programmes and Botiquines share one shape and differ in column prefix (Prg or Bqs) and table;
// only ids above 0, and for programmes only PrgTip above 1. The first-load message is a plain one,
// not the update notice, and there is no monitoring option.
Definicion ProgramasOBotiquines(bool programas) {
    Definicion d;
    const QString p = programas ? QStringLiteral("Prg") : QStringLiteral("Bqs");
    d.columnas = QStringLiteral("a.%1Id AS \"Código\", a.%1Nom AS \"Nombre\", a.%1Sgs AS \"Siglas\"").arg(p);
    d.desde = programas ? QStringLiteral("TblProgramas AS a") : QStringLiteral("TblBotiquines AS a");
    d.fijas = {"a." + p + "Id > 0"};
    if (programas) d.fijas << QStringLiteral("a.PrgTip > 1");
    d.limite = true;
    d.orden = "a." + p + "Sgs COLLATE ES";
    d.ncol = 3;
    const QString nombre = programas ? QStringLiteral("programas de salud") : QStringLiteral("botiquines");
    d.mensajeBusqueda = QStringLiteral("No hay %1 con esa búsqueda.").arg(nombre);
    d.mensajePrimera = QStringLiteral("No hay %1 registrados.").arg(nombre);
    d.items = {{QStringLiteral("Código"), {{"a." + p + "Id", Forma::Prefijo, Caja::Bus}}},
               {QStringLiteral("Nombre"), {{"a." + p + "Nom", Forma::Prefijo, Caja::Bus}}},
               {QStringLiteral("Siglas"), {{"a." + p + "Sgs", Forma::Prefijo, Caja::Bus}}}};
    return d;
}

// Shared by facilities and municipalities: the facility table chains to municipality, province and
// department, and separately to its network.
const QString MensajeRedes =
    QStringLiteral("El Sistema PLUVA no tiene la actualización de redes de salud.");
const QString DesdeRed = QStringLiteral(
    "TblEstablecimientos AS a, TblMunicipios AS b, TblProvincias AS c, TblDepartamentos AS d, TblRedes AS e");
const QStringList FijasRed{QStringLiteral("a.MunCod = b.MunCod"), QStringLiteral("b.ProCod = c.ProCod"),
                           QStringLiteral("c.DepCod = d.DepCod"), QStringLiteral("a.RedCod = e.RedCod")};

// Facility name, area and level match anywhere in the text, while municipality, network and
// department match by prefix; in "ES/MU/CR" the three boxes are facility, municipality and network
// in that order.
Definicion Establecimientos() {
    Definicion d;
    d.columnas = QStringLiteral("a.EstCod AS \"Código\", a.EstNom AS \"Establecimiento de Salud\", a.EstAre AS \"A\", "
                                "a.EstNiv AS \"N\", b.MunNom AS \"Municipio\", e.RedNom AS \"Coordinación de Red\", "
                                "d.DepNom AS \"Departamento\"");
    d.desde = DesdeRed;
    d.fijas = FijasRed;
    d.fijas << QStringLiteral("a.EstCod <> '0'");
    d.limite = true;
    d.orden = QStringLiteral("d.DepNom COLLATE ES, b.MunNom COLLATE ES, a.EstNom COLLATE ES");
    d.ncol = 7;
    d.mensajeBusqueda = QStringLiteral("No hay establecimientos de salud con esa búsqueda.");
    d.mensajePrimera = MensajeListaSinActualizar(MensajeRedes);
    d.items = {
        {QStringLiteral("Código"), {{"a.EstCod", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("ES/MU/CR"),
         {{"a.EstNom", Forma::Contiene, Caja::Bu1}, {"b.MunNom", Forma::Prefijo, Caja::Bu2}, {"e.RedNom", Forma::Prefijo, Caja::Bu3}}},
        {QStringLiteral("Establecimiento"), {{"a.EstNom", Forma::Contiene, Caja::Bus}}},
        {QStringLiteral("Área"), {{"a.EstAre", Forma::Contiene, Caja::Bus}}},
        {QStringLiteral("Nivel"), {{"a.EstNiv", Forma::Contiene, Caja::Bus}}},
        {QStringLiteral("Municipio"), {{"b.MunNom", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("Coordinación de Red"), {{"e.RedNom", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("Departamento"), {{"d.DepNom", Forma::Prefijo, Caja::Bus}}},
    };
    return d;
}

// Municipalities come through the facility join, so each would show once per facility; DISTINCT
// collapses them to one row per municipality, network and department. A municipality with no
// facility row does not appear, since the joins are inner.
Definicion Municipios() {
    Definicion d;
    d.columnas = QStringLiteral("b.MunCod AS \"Código\", b.MunNom AS \"Municipio\", e.RedNom AS \"Coordinación de Red\", "
                                "d.DepNom AS \"Departamento\"");
    d.distinto = true;
    d.desde = DesdeRed;
    d.fijas = FijasRed;
    d.fijas << QStringLiteral("a.MunCod <> '0'");
    d.limite = true;
    d.orden = QStringLiteral("d.DepNom COLLATE ES, e.RedNom COLLATE ES, b.MunNom COLLATE ES");
    d.ncol = 4;
    d.mensajeBusqueda = QStringLiteral("No hay municipios con esa búsqueda.");
    d.mensajePrimera = MensajeListaSinActualizar(MensajeRedes);
    d.confirmarBusqueda = false;
    d.items = {
        {QStringLiteral("Código"), {{"b.MunCod", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("MU/CR/DE"),
         {{"b.MunNom", Forma::Prefijo, Caja::Bu1}, {"e.RedNom", Forma::Prefijo, Caja::Bu2}, {"d.DepNom", Forma::Prefijo, Caja::Bu3}}},
        {QStringLiteral("Municipio"), {{"b.MunNom", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("Coordinación de Red"), {{"e.RedNom", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("Departamento"), {{"d.DepNom", Forma::Prefijo, Caja::Bus}}},
    };
    return d;
}

// Networks joined only to their department, without the facility chain; code '0' is left out.
Definicion Coordinaciones() {
    Definicion d;
    d.columnas = QStringLiteral("a.RedCod AS \"Código\", a.RedNom AS \"Coordinación de Red\", b.DepNom AS \"Departamento\"");
    d.desde = QStringLiteral("TblRedes AS a, TblDepartamentos AS b");
    d.fijas = {QStringLiteral("a.DepCod = b.DepCod"), QStringLiteral("a.RedCod <> '0'")};
    d.limite = true;
    d.orden = QStringLiteral("b.DepNom COLLATE ES, a.RedNom COLLATE ES");
    d.ncol = 3;
    d.mensajeBusqueda = QStringLiteral("No hay coordinaciones de red con esa búsqueda.");
    d.mensajePrimera = MensajeListaSinActualizar(MensajeRedes);
    d.confirmarBusqueda = false;
    d.items = {{QStringLiteral("Código"), {{"a.RedCod", Forma::Prefijo, Caja::Bus}}},
               {QStringLiteral("Coordinación de Red"), {{"a.RedNom", Forma::Prefijo, Caja::Bus}}},
               {QStringLiteral("Departamento"), {{"b.DepNom", Forma::Prefijo, Caja::Bus}}}};
    return d;
}

// One row per equivalence, each carrying its generic medicine's code, name, form and
// concentration.
Definicion Equivalencias() {
    Definicion d;
    d.columnas = QStringLiteral("a.MedCod AS \"Código\", a.MedNom AS \"Nombre Genérico\", a.MedFof AS \"Forma Farmacéutica\", "
                                "a.MedCon AS \"Concentración\", b.EquEmp AS \"Empresa\", b.EquReg AS \"Reg. Sanitario\", "
                                "b.EquNom AS \"Nombre Comercial\"");
    d.desde = QStringLiteral("TblMedicamentos AS a, TblEquivalencias AS b");
    d.fijas = {QStringLiteral("a.MedCod = b.MedCod")};
    d.limite = true;
    d.orden = QStringLiteral("a.MedNom COLLATE ES, a.MedFof COLLATE ES, a.MedCon COLLATE ES");
    d.ncol = 7;
    d.mensajeBusqueda = QStringLiteral("No hay equivalencias con esa búsqueda.");
    d.mensajePrimera = MensajeListaSinActualizar(QStringLiteral("El Sistema PLUVA no tiene la actualización de equivalencias."));
    d.confirmarBusqueda = false;
    d.items = {
        {QStringLiteral("Código"), {{"a.MedCod", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("Medicamento"),
         {{"a.MedNom", Forma::Prefijo, Caja::Bu1}, {"a.MedFof", Forma::Prefijo, Caja::Bu2}, {"a.MedCon", Forma::Prefijo, Caja::Bu3}}},
        {QStringLiteral("Empresa"), {{"b.EquEmp", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("Registro Sanitario"), {{"b.EquReg", Forma::Prefijo, Caja::Bus}}},
        {QStringLiteral("Nombre Comercial"), {{"b.EquNom", Forma::Prefijo, Caja::Bus}}},
    };
    return d;
}

// Built once, on the first call. at() throws std::out_of_range for a list with no entry, and
// PrestacionesRelacionadas has none, which is why ConstruirConsultaReferencia diverts it before
// calling here.
const Definicion& DefinicionDe(ListaReferencia lista) {
    static const std::map<ListaReferencia, Definicion> definiciones = {
        {ListaReferencia::Medicamentos,
         Esencial("Med", "TblMedicamentos", QStringLiteral("Medicamento"), QStringLiteral("medicamentos esenciales"))},
        {ListaReferencia::Insumos, Esencial("Ins", "TblInsumos", QStringLiteral("Insumo"), QStringLiteral("insumos esenciales"))},
        {ListaReferencia::Reactivos,
         Esencial("Rea", "TblReactivos", QStringLiteral("Reactivo"), QStringLiteral("reactivos esenciales"))},
        {ListaReferencia::Prestaciones, Prestaciones()},
        {ListaReferencia::Diagnosticos, Diagnosticos()},
        {ListaReferencia::Programas, ProgramasOBotiquines(true)},
        {ListaReferencia::Botiquines, ProgramasOBotiquines(false)},
        {ListaReferencia::Establecimientos, Establecimientos()},
        {ListaReferencia::Municipios, Municipios()},
        {ListaReferencia::Coordinaciones, Coordinaciones()},
        {ListaReferencia::Equivalencias, Equivalencias()},
    };
    return definiciones.at(lista);
}

// The group or classification condition of a monitoring choice.
void AgregarMonitoreo(const Definicion& d, int tipo, const CriterioReferencia& c, QString& desde, QStringList& condiciones,
                      QVariantList& parametros) {
    // Either branch adds one placeholder and pushes c.grupo for it. A classification keeps the
    // list's own tables and tests its code against the members; a group swaps in the tables with
    // TblMonitoreo and adds the join plus the group test.
    if (c.esClasificacion) {
        condiciones << MiembrosClasificacion(tipo, d.codigo);
    } else {
        desde = d.desdeMonitoreo;
        condiciones << d.unionMonitoreo << d.grupoMonitoreo + QStringLiteral(" = ?");
    }
    parametros << c.grupo;
}

// Services with their related medicines (marked M in column T) and supplies (I), as two halves
// over TblRelPreMed and TblRelPreIns joined by UNION ALL. Confirmation is always set, whatever the
// search.
ConsultaReferencia Relacionadas(bool conBusqueda, const CriterioReferencia& c, int fuente, int programa) {
    ConsultaReferencia r;
    r.columnas = 8;
    r.confirmar = true;
    r.mensajeVacio = conBusqueda ? QStringLiteral("No hay servicios relacionados con esa búsqueda.")
                                 : MensajeListaSinActualizar(QStringLiteral("El Sistema PLUVA no tiene la actualización de servicios."));
    QStringList mitades;
    for (const auto& [marca, p] : {std::pair{QStringLiteral("M"), QStringLiteral("Med")}, std::pair{QStringLiteral("I"), QStringLiteral("Ins")}}) {
        const QString tabla = p == QLatin1String("Med") ? QStringLiteral("TblMedicamentos") : QStringLiteral("TblInsumos");
        // The four placeholders take fuente and programa for the services, then again for the
        // relation rows; they are pushed before any group or search parameter because their
        // conditions come first, and the whole set repeats for each half.
        QStringList cond{QStringLiteral("a.PreCod = b.PreCod"), "b." + p + "Cod = c." + p + "Cod", QStringLiteral("a.FinId = ?"),
                         QStringLiteral("a.PrgId = ?"), QStringLiteral("b.FinId = ?"), QStringLiteral("b.PrgId = ?")};
        r.parametros << fuente << programa << fuente << programa;
        if (conBusqueda) {
            const std::vector<Item> items = {
                {QStringLiteral("Código (Servicio)"), {{"a.PreCod", Forma::Prefijo, Caja::Bus}}},
                {QStringLiteral("Servicios"), {{"a.PreNom", Forma::Prefijo, Caja::Bus}}},
                {QStringLiteral("Costo"), {{"a.PreCos", Forma::Costo, Caja::Bus}}},
                {QStringLiteral("Código (Suministro)"), {{"c." + p + "Cod", Forma::Prefijo, Caja::Bus}}},
                {QStringLiteral("Suministro"),
                 {{"c." + p + "Nom", Forma::Prefijo, Caja::Bu1}, {"c." + p + "Fof", Forma::Prefijo, Caja::Bu2},
                  {"c." + p + "Con", Forma::Prefijo, Caja::Bu3}}},
                {QStringLiteral("Forma Farmacéutica/Presentación"), {{"c." + p + "Fof", Forma::Prefijo, Caja::Bus}}},
                {QStringLiteral("Concentración/Unidad de Manejo"), {{"c." + p + "Con", Forma::Prefijo, Caja::Bus}}},
            };
            if (c.columna == QLatin1String("Monitoreos (Pre)")) {
                // The services of both halves that belong to the chosen group.
                cond << (c.esClasificacion ? MiembrosClasificacion(2, QStringLiteral("a.PreCod"))
                                           : QStringLiteral("a.PreCod IN (SELECT m.MonCod FROM TblMonitoreo AS m WHERE m.MonId = ?)"));
                r.parametros << c.grupo;
            }
            // No item carries the monitoring text, so that option adds only the group condition.
            for (const auto& item : items)
                if (item.texto == c.columna)
                    for (const auto& k : item.condiciones) AgregarCondicion(k, c, cond, r.parametros);
        }
        QString mitad = QStringLiteral("SELECT a.PreCod AS \"Código\", a.PreNom AS \"Servicio\", a.PreCos AS \"Costo\", '") +
                        marca + QStringLiteral("' AS \"T\", c.") + p + QStringLiteral("Cod AS \"Código \", c.") + p +
                        QStringLiteral("Nom AS \"Suministro\", c.") + p + QStringLiteral("Fof AS \"Forma F./Presentación\", c.") + p +
                        QStringLiteral("Con AS \"Concentr./Unidad de M.\" FROM TblPrestaciones AS a, TblRelPre") + p +
                        QStringLiteral(" AS b, ") + tabla + QStringLiteral(" AS c WHERE ") + cond.join(QStringLiteral(" AND "));
        // Each half carries its own limit on a first load.
        if (!conBusqueda) mitad += QStringLiteral(" LIMIT 50");
        // Wrapping each half keeps its LIMIT to itself: a first load shows up to 100 rows, 50 per
        // half.
        mitades << QStringLiteral("SELECT * FROM (") + mitad + QStringLiteral(")");
    }
    // Columns 2, 6, 7 and 8 are service name, supply name, form and concentration.
    r.sql = mitades.join(QStringLiteral(" UNION ALL ")) +
            QStringLiteral(" ORDER BY 2 COLLATE ES, 6 COLLATE ES, 7 COLLATE ES, 8 COLLATE ES");
    return r;
}

} // namespace

// Adds the pointer to the updates screen below the given message.
QString MensajeListaSinActualizar(const QString& asunto) {
    return asunto + QStringLiteral("\n\nVea actualizaciones en:\nAdministración > Acerca del Sistema PLUVA o presione (F11).");
}

ConsultaReferencia ConstruirConsultaReferencia(ListaReferencia lista, bool conBusqueda, const CriterioReferencia& c,
                                               int fuente, int programa) {
    // Related services have no Definicion and are built apart.
    if (lista == ListaReferencia::PrestacionesRelacionadas) return Relacionadas(conBusqueda, c, fuente, programa);
    const Definicion& d = DefinicionDe(lista);
    ConsultaReferencia r;
    r.columnas = d.ncol;
    r.mensajeVacio = conBusqueda ? d.mensajeBusqueda : d.mensajePrimera;
    r.confirmar = conBusqueda ? d.confirmarBusqueda : true;

    // Parameter order follows condition order: the source and programme of the fixed conditions
    // first, then those of the monitoring or search conditions appended after them.
    QString desde = d.desde;
    QStringList condiciones = d.fijas;
    if (d.conFuente) r.parametros << fuente << programa;
    // Monitoring applies only to a search whose column is the list's own monitoring option; e.g.
    // Diagnosticos with "Monitoreos (Dia)" gets TipoMonitoreo 3, whose classification subquery
    // reads TblDiagnosticos.
    const bool monitoreo = conBusqueda && !d.itemMonitoreo.isEmpty() && c.columna == d.itemMonitoreo;
    if (monitoreo) {
        AgregarMonitoreo(d, TipoMonitoreo(c.columna), c, desde, condiciones, r.parametros);
    } else if (conBusqueda) {
        // A column that is not one of the list's searches the whole list.
        for (const auto& item : d.items)
            if (item.texto == c.columna)
                for (const auto& k : item.condiciones) AgregarCondicion(k, c, condiciones, r.parametros);
    }
    r.sql = QStringLiteral("SELECT ") + (d.distinto ? QStringLiteral("DISTINCT ") : QString()) + d.columnas +
            QStringLiteral(" FROM ") + desde;
    // A list with no fixed conditions and no search, such as Diagnosticos on a first load, gets no
    // WHERE.
    if (!condiciones.isEmpty()) r.sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    r.sql += QStringLiteral(" ORDER BY ") + d.orden;
    // Sorted before limiting, so a first load is the first 50 rows in the list's order.
    if (d.limite && !conBusqueda) r.sql += QStringLiteral(" LIMIT 50");
    return r;
}

// Grid titles and widths per list, including related services. Every grid sums to 14750, e.g. 700
// + 14050 for diagnoses, and each has as many titles as its query has fields (8 for related
// services).
const DisenoGrillaReferencia& DisenoGrilla(ListaReferencia lista) {
    static const std::map<ListaReferencia, DisenoGrillaReferencia> disenos = {
        {ListaReferencia::Medicamentos,
         {{"Código", "Nombre Genérico", "Forma Farmacéutica", "Concentración", "P./Ref.", "Nivel"}, {700, 6000, 3500, 3100, 750, 700}}},
        {ListaReferencia::Insumos,
         {{"Código", "Nombre", "Presentación", "Unidad de Manejo", "P./Ref.", "Nivel"}, {700, 6000, 3500, 3100, 750, 700}}},
        {ListaReferencia::Reactivos,
         {{"Código", "Nombre", "Presentación", "Unidad de Manejo", "P./Ref.", "Nivel"}, {700, 6000, 3500, 3100, 750, 700}}},
        {ListaReferencia::Prestaciones,
         {{"Código", "Servicios", "Costo", "Grupo", "Tipo", "Nivel"}, {700, 7000, 600, 4350, 1500, 600}}},
        {ListaReferencia::PrestacionesRelacionadas,
         {{"Código", "Servicio", "Costo", "T", "Código", "Suministro", "Forma F./Presentación", "Concentr./Unidad de M."},
          {700, 5000, 600, 300, 700, 3450, 2000, 2000}}},
        {ListaReferencia::Diagnosticos, {{"Código", "Nombre"}, {700, 14050}}},
        {ListaReferencia::Programas, {{"Código", "Nombre", "Siglas"}, {700, 12000, 2050}}},
        {ListaReferencia::Botiquines, {{"Código", "Nombre", "Siglas"}, {700, 12000, 2050}}},
        {ListaReferencia::Establecimientos,
         {{"Código", "Establecimiento de Salud", "A", "N", "Municipio", "Coordinación de Red", "Departamento"},
          {700, 5900, 300, 300, 3250, 3000, 1300}}},
        {ListaReferencia::Municipios, {{"Código", "Municipio", "Coordinación de Red", "Departamento"}, {700, 8000, 4750, 1300}}},
        {ListaReferencia::Coordinaciones, {{"Código", "Coordinación de Red", "Departamento"}, {700, 12750, 1300}}},
        {ListaReferencia::Equivalencias,
         {{"Código", "Nombre Genérico", "Forma Farmacéutica", "Concentración", "Empresa", "Reg. Sanitario", "Nombre Comercial"},
          {700, 3550, 2000, 2000, 2000, 1500, 3000}}},
    };
    return disenos.at(lista);
}

// Option texts must equal the Item texts, or the monitoring text, of the matching definition,
// since the query compares them as strings. Services offer monitoring only when monitoreoServicios
// is set; the essential kinds and diagnoses always offer theirs.
QStringList OpcionesBusqueda(ListaReferencia lista, bool monitoreoServicios) {
    QStringList r;
    switch (lista) {
    case ListaReferencia::Medicamentos:
        return {"Código", "Medicamento", "Costo", "Nivel de Atención", "Monitoreos (Sum)"};
    case ListaReferencia::Insumos: return {"Código", "Insumo", "Costo", "Nivel de Atención", "Monitoreos (Sum)"};
    case ListaReferencia::Reactivos: return {"Código", "Reactivo", "Costo", "Nivel de Atención", "Monitoreos (Sum)"};
    case ListaReferencia::Prestaciones:
        r = {"Código", "Servicio", "Costo", "Grupo", "Tipo", "Nivel de Atención"};
        if (monitoreoServicios) r << "Monitoreos (Pre)";
        return r;
    case ListaReferencia::PrestacionesRelacionadas:
        r = {"Código (Servicio)", "Servicios", "Costo", "Código (Suministro)", "Suministro",
             "Forma Farmacéutica/Presentación", "Concentración/Unidad de Manejo"};
        if (monitoreoServicios) r << "Monitoreos (Pre)";
        return r;
    case ListaReferencia::Diagnosticos: return {"Código", "Nombre", "Monitoreos (Dia)"};
    case ListaReferencia::Programas:
    case ListaReferencia::Botiquines: return {"Código", "Nombre", "Siglas"};
    case ListaReferencia::Establecimientos:
        return {"Código", "ES/MU/CR", "Establecimiento", "Área", "Nivel", "Municipio", "Coordinación de Red", "Departamento"};
    case ListaReferencia::Municipios: return {"Código", "MU/CR/DE", "Municipio", "Coordinación de Red", "Departamento"};
    case ListaReferencia::Coordinaciones: return {"Código", "Coordinación de Red", "Departamento"};
    case ListaReferencia::Equivalencias: return {"Código", "Medicamento", "Empresa", "Registro Sanitario", "Nombre Comercial"};
    }
    // Empty for a value outside the switch.
    return r;
}

// Monitoring options take the group chooser, the listed texts take three boxes, everything else
// one box. "Servicio" (services) takes three but "Servicios" (related services) one, matching how
// their items read the boxes.
CajasBusqueda CajasDeOpcion(const QString& opcion) {
    if (TipoMonitoreo(opcion) != 0) return CajasBusqueda::Grupos;
    static const QStringList tres{"Medicamento", "Insumo", "Reactivo", "Suministro", "Servicio", "ES/MU/CR", "MU/CR/DE"};
    return tres.contains(opcion) ? CajasBusqueda::TresCajas : CajasBusqueda::Caja;
}

// The numbers pick the branch of MiembrosClasificacion: 2 services, 3 diagnoses, 1 the selection
// table; 0 marks a non-monitoring option, which CajasDeOpcion relies on.
int TipoMonitoreo(const QString& opcion) {
    if (opcion == QLatin1String("Monitoreos (Sum)")) return 1;
    if (opcion == QLatin1String("Monitoreos (Pre)")) return 2;
    if (opcion == QLatin1String("Monitoreos (Dia)")) return 3;
    return 0;
}

} // namespace pluva
