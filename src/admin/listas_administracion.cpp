/*
 * Builds, once, the layout of every administration list and turns a list plus an optional search
 * into a parameterised SQL statement. DisenoListaAdm serves the layouts from a table filled on
 * first use. ConsultaListaAdministracion reads the requested list's grid titles and uses them as
 * column aliases, so the statement's columns carry the grid's names. A window key maps to its list
 * through ListaAdministracionDeClave, and AnchoListaAdministracion sums layout widths for sizing.
 * The non-essential kinds share one builder, ParteNoe, which the combined list runs three times
 * and joins with UNION ALL.
 */
#include "admin/listas_administracion.h"

#include <algorithm>

#include "core/contexto.h"

namespace pluva {
namespace {

using L = ListaAdministracion;

// Every window caption starts with this menu path, e.g. "Administración > Reportes > Lista de
// Programas de Salud".
const QString kPrefijo = QStringLiteral("Administración > Reportes > ");

// Builds the seven layouts, one per ListaAdministracion value, in enum order. Each brace list
// fills DisenoListaAdministracion in field order: list, caption, image, titles, widths, row
// fields, search columns, columnaInicial, empty and no-match messages, template, report key. Every
// grid except the closed periods' totals 14750, e.g. 750 + 6000 + 4000 + 4000 for the
// non-essential kinds.
std::vector<DisenoListaAdministracion> Disenos() {
    // Shared by the four non-essential layouts, which show four columns with the same widths.
    const std::vector<int> anchosNoe = {750, 6000, 4000, 4000};
    std::vector<DisenoListaAdministracion> d;
    // Five titles and widths for four row fields: the fifth title is empty and 0 wide, and
    // Seleccion never reaches it because its loop runs over the four expressions passed.
    d.push_back({L::Programas, kPrefijo + QStringLiteral("Lista de Programas de Salud"), QStringLiteral("\\Imagenes\\AdmRepPrg.jpg"),
                 {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Siglas"), QStringLiteral("A"), QString()},
                 {700, 10730, 3000, 320, 0}, 4,
                 {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Siglas")}, 2,
                 QStringLiteral("No hay programas de salud registrados."),
                 QStringLiteral("No hay programas de salud con esa búsqueda."), QStringLiteral("\\Reportes\\AdmRepPrg.kvx"),
                 QStringLiteral("AdmRep")});
    // The combined kind's titles cover medicines, supplies and reagents alike; all three unioned
    // parts are aliased with these titles.
    d.push_back({L::Suministros, kPrefijo + QStringLiteral("Lista de Suministros NO Esenciales"),
                 QStringLiteral("\\Imagenes\\AdmRepSum.jpg"),
                 {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma Farmacéutica/Presentación"),
                  QStringLiteral("Concentración/Unidad de Manejo")},
                 anchosNoe, 4, {QStringLiteral("Código"), QStringLiteral("Suministro")}, 1,
                 QStringLiteral("No hay suministros NO esenciales registrados."),
                 QStringLiteral("No hay suministros NO esenciales con esa búsqueda."),
                 QStringLiteral("\\Reportes\\AdmRepSum.kvx"), QStringLiteral("AdmRep")});
    // Its search list says "Medicamento" while the three-box names come from
    // TresCajasAdministracion, which accepts that text.
    d.push_back({L::Medicamentos, kPrefijo + QStringLiteral("Lista de Medicamentos NO Esenciales"),
                 QStringLiteral("\\Imagenes\\AdmRepMed.jpg"),
                 {QStringLiteral("Código"), QStringLiteral("Nombre Genérico"), QStringLiteral("Forma Farmacéutica"),
                  QStringLiteral("Concentración")},
                 anchosNoe, 4, {QStringLiteral("Código"), QStringLiteral("Medicamento")}, 1,
                 QStringLiteral("No hay medicamentos NO esenciales registrados."),
                 QStringLiteral("No hay medicamentos NO esenciales con esa búsqueda."),
                 QStringLiteral("\\Reportes\\AdmRepMed.kvx"), QStringLiteral("AdmRep")});
    d.push_back({L::Insumos, kPrefijo + QStringLiteral("Lista de Insumos NO Esenciales"), QStringLiteral("\\Imagenes\\AdmRepIns.jpg"),
                 {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Presentación"),
                  QStringLiteral("Unidad de Manejo")},
                 anchosNoe, 4, {QStringLiteral("Código"), QStringLiteral("Insumo")}, 1,
                 QStringLiteral("No hay insumo NO esenciales registrados."),
                 QStringLiteral("No hay insumo NO esenciales con esa búsqueda."), QStringLiteral("\\Reportes\\AdmRepIns.kvx"),
                 QStringLiteral("AdmRep")});
    d.push_back({L::Reactivos, kPrefijo + QStringLiteral("Lista de Reactivos NO Esenciales"),
                 QStringLiteral("\\Imagenes\\AdmRepRea.jpg"),
                 {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Presentación"),
                  QStringLiteral("Unidad de Manejo")},
                 anchosNoe, 4, {QStringLiteral("Código"), QStringLiteral("Reactivo")}, 1,
                 QStringLiteral("No hay reactivos NO esenciales registrados."),
                 QStringLiteral("No hay reactivos NO esenciales con esa búsqueda."),
                 QStringLiteral("\\Reportes\\AdmRepRea.kvx"), QStringLiteral("AdmRep")});
    // Closed-periods grid: number and period, six Med/Ins/Rea columns split E and N, eleven
    // counters, then the date: 2 + 6 + 11 + 1 = 20 titles, matching the 20 fields selected for
    // Gestiones and the indices AyudaColumnaGestiones answers. Widths: 400 + 1100 + 6 × 750 + 11 ×
    // 700 + 1000 = 14700.
    QStringList titulosGes = {QStringLiteral("Nº"), QStringLiteral("Gestión")};
    std::vector<int> anchosGes = {400, 1100};
    for (const char* t : {"Med/E", "Med/N", "Ins/E", "Ins/N", "Rea/E", "Rea/N"}) {
        titulosGes << QString::fromLatin1(t);
        anchosGes.push_back(750);
    }
    for (const char* t : {"Pre.", "Dia.", "R/S", "R/P", "R/V", "Ent.", "Pos.", "Neg.", "Dis.", "Pac.", "Ate."}) {
        titulosGes << QString::fromLatin1(t);
        anchosGes.push_back(700);
    }
    titulosGes << QStringLiteral("Fecha");
    anchosGes.push_back(1000);
    // Its own report key, AdmRepGes, where the five lists before it share AdmRep.
    d.push_back({L::Gestiones, kPrefijo + QStringLiteral("Lista de Gestiones Cerradas"), QStringLiteral("\\Imagenes\\AdmRepGes.jpg"),
                 titulosGes, anchosGes, 20, {QStringLiteral("Nº"), QStringLiteral("Gestión")}, 0,
                 QStringLiteral("No hay gestiones cerradas."), QStringLiteral("No hay gestiones cerradas con esa búsqueda."),
                 QStringLiteral("\\Reportes\\AdmRepGes.kvx"), QStringLiteral("AdmRepGes")});
    // The search list spells "Nro. de Registro" while the grid title is "Nro. Registro";
    // ConsultaListaAdministracion compares the search column with the search spelling.
    d.push_back({L::Modificaciones, kPrefijo + QStringLiteral("Lista de Modificaciones y Eliminaciones"),
                 QStringLiteral("\\Imagenes\\AdmRepMod.jpg"),
                 {QStringLiteral("Nº"), QStringLiteral("Nombre del Registro"), QStringLiteral("Acción"),
                  QStringLiteral("Nro. Registro"), QStringLiteral("Fecha"), QStringLiteral("Usuario")},
                 {800, 4000, 2750, 1200, 1000, 5000}, 6,
                 {QStringLiteral("Nº"), QStringLiteral("Nombre del Registro"), QStringLiteral("Acción"),
                  QStringLiteral("Nro. de Registro"), QStringLiteral("Fecha"), QStringLiteral("Usuario")},
                 1, QStringLiteral("No hay modificaciones o eliminaciones registradas."),
                 QStringLiteral("No hay modificaciones o eliminaciones con esa búsqueda."),
                 QStringLiteral("\\Reportes\\AdmRepMod.kvx"), QStringLiteral("AdmRepMod")});
    return d;
}

// The select list with each column named by its grid title (the printout heads its columns
// with them).
QString Seleccion(const QStringList& expresiones, const QStringList& titulos) {
    // Expression i gets title i as alias only when that title exists and is non-empty; e.g.
    // {"a.PrgId", "a.PrgNom"} with {"Código"} gives SELECT a.PrgId AS "Código", a.PrgNom followed
    // by a space, so the caller can append FROM directly.
    QStringList r;
    for (int i = 0; i < expresiones.size(); ++i)
        r << expresiones[i] + (i < titulos.size() && !titulos[i].isEmpty() ? QStringLiteral(" AS \"") + titulos[i] + QLatin1Char('"')
                                                                            : QString());
    return QStringLiteral("SELECT ") + r.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

// A number column searched as text: "1" finds 1 and 10 to 19.
QString ComoTexto(const char* columna) { return QStringLiteral("CAST(%1 AS TEXT)").arg(QLatin1String(columna)); }

// One non-essential table: its name and the prefix shared by its Cod, Nom, Fof and Con columns.
struct TablaNoe {
    const char* tabla;
    const char* prefijo;   // "Med", "Ins", "Rea"
};

// Order matters: ConsultaListaAdministracion uses index 0 for medicines, 1 for supplies and 2 for
// reagents, and the combined list unions the parts, and their parameters, in this order.
const TablaNoe kNoe[] = {{"TblMedicamentosNoe", "Med"}, {"TblInsumosNoe", "Ins"}, {"TblReactivosNoe", "Rea"}};

// One non-essential table's part: select, from, search, order and (first load) its 50 rows.
Sentencia ParteNoe(const TablaNoe& t, const BusquedaLista* b, const QStringList& titulos) {
    // With prefix "Med" the columns read a.MedCod, a.MedNom, a.MedFof and a.MedCon.
    const QString p = QLatin1String(t.prefijo);
    Sentencia s;
    // WHERE 1 = 1 keeps the statement valid whether or not search conditions follow.
    s.sql = Seleccion({QStringLiteral("a.%1Cod").arg(p), QStringLiteral("a.%1Nom").arg(p), QStringLiteral("a.%1Fof").arg(p),
                       QStringLiteral("a.%1Con").arg(p)},
                      titulos) +
            QStringLiteral("FROM %1 AS a WHERE 1 = 1 ").arg(QLatin1String(t.tabla));
    if (b) {
        Condiciones c;
        // Either the code box alone or the three boxes against name, form and concentration; any
        // other column adds no condition here.
        if (b->columna == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("a.") + p + QStringLiteral("Cod"), b->texto);
        } else if (TresCajasAdministracion(b->columna)) {
            c.Prefijo(QStringLiteral("a.") + p + QStringLiteral("Nom"), b->texto1);
            c.Prefijo(QStringLiteral("a.") + p + QStringLiteral("Fof"), b->texto2);
            c.Prefijo(QStringLiteral("a.") + p + QStringLiteral("Con"), b->texto3);
        }
        Agregar(s, c);
    }
    // Sorting comes before the limit, so a first load is the first 50 rows by name, form and
    // concentration.
    s.sql += QStringLiteral("ORDER BY a.%1Nom, a.%1Fof, a.%1Con ").arg(p);
    if (!b) s.sql += QStringLiteral("LIMIT 50 ");
    return s;
}

} // namespace

// Linear search of the table built on the first call. Every enum value has an entry, so the
// fallback to the first layout (Programas) only answers a value outside the enum.
const DisenoListaAdministracion& DisenoListaAdm(ListaAdministracion lista) {
    static const std::vector<DisenoListaAdministracion> disenos = Disenos();
    for (const auto& d : disenos)
        if (d.lista == lista) return d;
    return disenos.front();
}

// Only AdmRepSum needs the sub-kind; with the default empty subtipo it gives nothing, which is why
// AnchoListaAdministracion treats that key on its own.
std::optional<ListaAdministracion> ListaAdministracionDeClave(const QString& clave, const QString& subtipo) {
    if (clave == QLatin1String("AdmRepPrg")) return L::Programas;
    if (clave == QLatin1String("AdmRepGes")) return L::Gestiones;
    if (clave == QLatin1String("AdmRepMod")) return L::Modificaciones;
    if (clave != QLatin1String("AdmRepSum")) return std::nullopt;
    if (subtipo == QLatin1String("Suministros")) return L::Suministros;
    if (subtipo == QLatin1String("Medicamentos")) return L::Medicamentos;
    if (subtipo == QLatin1String("Insumos")) return L::Insumos;
    if (subtipo == QLatin1String("Reactivos")) return L::Reactivos;
    return std::nullopt;
}

// Exact matches only; "Fecha" and "Usuario" serve the audit list, the other four the non-essential
// kinds.
bool TresCajasAdministracion(const QString& columna) {
    for (const char* c : {"Suministro", "Medicamento", "Insumo", "Reactivo", "Fecha", "Usuario"})
        if (columna == QString::fromUtf8(c)) return true;
    return false;
}

// A key's width is the largest width sum over its lists, with negative widths counted as 0.
// AdmRepSum covers four layouts of 14750 each and gives 14750; AdmRepGes gives 14700; an unknown
// key has no lists and gives 0.
int AnchoListaAdministracion(const QString& clave) {
    std::vector<ListaAdministracion> listas;
    if (clave == QLatin1String("AdmRepSum"))
        listas = {L::Suministros, L::Medicamentos, L::Insumos, L::Reactivos};
    else if (const auto l = ListaAdministracionDeClave(clave))
        listas = {*l};
    int ancho = 0;
    for (ListaAdministracion l : listas) {
        int suma = 0;
        for (int a : DisenoListaAdm(l).anchos) suma += std::max(0, a);
        ancho = std::max(ancho, suma);
    }
    return ancho;
}

// An inactive search counts as a first load: with b null no search condition is built and every
// branch ends with LIMIT 50, ParteNoe adding its own. The requested list's grid titles become the
// column aliases.
Sentencia ConsultaListaAdministracion(ListaAdministracion lista, const BusquedaLista* b) {
    if (b && !b->activa) b = nullptr;
    Sentencia s;
    Condiciones c;
    const QString limite = b ? QString() : QStringLiteral("LIMIT 50 ");
    const QStringList& titulos = DisenoListaAdm(lista).titulos;
    switch (lista) {
    case L::Programas:
        s.sql = Seleccion({QStringLiteral("a.PrgId"), QStringLiteral("a.PrgNom"), QStringLiteral("a.PrgSgs"), QStringLiteral("a.PrgAct")},
                          titulos) +
                QStringLiteral("FROM TblProgramas AS a WHERE a.PrgId > 0 AND a.PrgTip = 1 ");
        if (b) {
            // Only the three columns of the Programas search list are recognised.
            if (b->columna == QStringLiteral("Código")) c.Prefijo(ComoTexto("a.PrgId"), b->texto);
            else if (b->columna == QLatin1String("Nombre")) c.Prefijo(QStringLiteral("a.PrgNom"), b->texto);
            else if (b->columna == QLatin1String("Siglas")) c.Prefijo(QStringLiteral("a.PrgSgs"), b->texto);
        }
        Agregar(s, c);
        // Ordered by acronym, not by code.
        s.sql += QStringLiteral("ORDER BY a.PrgSgs ") + limite;
        return s;
    case L::Medicamentos:
    case L::Insumos:
    case L::Reactivos:
        // The index follows the order of kNoe.
        return ParteNoe(kNoe[lista == L::Medicamentos ? 0 : lista == L::Insumos ? 1 : 2], b, titulos);
    case L::Suministros: {
        // Each kind's part with its own order and limit, the three together by name.
        QStringList partes;
        for (const TablaNoe& t : kNoe) {
            const Sentencia p = ParteNoe(t, b, titulos);
            // Wrapping each part as a subquery lets it keep its own ORDER BY and LIMIT; a first
            // load then yields up to 150 rows, 50 per kind.
            partes << QStringLiteral("SELECT * FROM (") + p.sql + QStringLiteral(")");
            // Parameters are appended part by part, the same order as the parts' placeholders in
            // the joined SQL.
            s.parametros += p.parametros;
        }
        // Columns 2, 3 and 4 are name, form and concentration, sorting the three kinds together.
        s.sql = partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 2, 3, 4");
        return s;
    }
    case L::Gestiones:
        // The space-separated text splits into 20 expressions, one per grid title in the same
        // order.
        s.sql = Seleccion(QStringLiteral("a.GesId a.GesNro a.GesMee a.GesMen a.GesIne a.GesInn a.GesRee a.GesRen a.GesPre "
                                         "a.GesDia a.GesRes a.GesRep a.GesRev a.GesEnt a.GesPos a.GesNeg a.GesDis a.GesPac "
                                         "a.GesAte a.GesFch")
                              .split(QLatin1Char(' ')),
                          titulos) +
                QStringLiteral("FROM TblGestion AS a WHERE a.GesAct = 0 ");
        // Nº searches the row id and Gestión the period number, both as text.
        if (b) {
            if (b->columna == QStringLiteral("Nº")) c.Prefijo(ComoTexto("a.GesId"), b->texto);
            else if (b->columna == QStringLiteral("Gestión")) c.Prefijo(ComoTexto("a.GesNro"), b->texto);
        }
        Agregar(s, c);
        // Lowest GesId first.
        s.sql += QStringLiteral("ORDER BY a.GesId ") + limite;
        return s;
    // The user column is the dispenser's first name and both surnames joined by spaces; coalesce
    // stops one NULL part from turning the whole || concatenation NULL.
    case L::Modificaciones:
        // An audit row stays listed when its user or dispenser row is gone (its user empty).
        s.sql = Seleccion({QStringLiteral("a.ModId"), QStringLiteral("a.ModNom"), QStringLiteral("a.ModTip"),
                           QStringLiteral("a.ModNro"), QStringLiteral("a.ModFch"),
                           QStringLiteral("CASE WHEN c.DsrId IS NULL THEN '' ELSE coalesce(c.DsrNom, '') || ' ' || "
                                          "coalesce(c.DsrApe, '') || ' ' || coalesce(c.DsrApm, '') END")},
                          titulos) +
                QStringLiteral("FROM TblModificaciones AS a "
                               "LEFT JOIN TblUsuarios AS b ON a.UsuId = b.UsuId "
                               "LEFT JOIN TblDispensadores AS c ON b.DsrId = c.DsrId "
                               "WHERE 1 = 1 ");
        if (b) {
            const QString& col = b->columna;
            // Fecha and Usuario hand the three boxes to PrefijosFecha and PrefijosNombre; the
            // other columns use the single box.
            if (col == QStringLiteral("Nº")) c.Prefijo(ComoTexto("a.ModId"), b->texto);
            else if (col == QLatin1String("Nombre del Registro")) c.Prefijo(QStringLiteral("a.ModNom"), b->texto);
            else if (col == QStringLiteral("Acción")) c.Prefijo(ComoTexto("a.ModTip"), b->texto);
            else if (col == QLatin1String("Nro. de Registro")) c.Prefijo(ComoTexto("a.ModNro"), b->texto);
            else if (col == QLatin1String("Fecha")) PrefijosFecha(c, QStringLiteral("a.ModFch"), *b);
            else if (col == QLatin1String("Usuario"))
                PrefijosNombre(c, QStringLiteral("c.DsrNom"), QStringLiteral("c.DsrApe"), QStringLiteral("c.DsrApm"), *b);
        }
        Agregar(s, c);
        // Newest entry first, so a first load shows the latest 50.
        s.sql += QStringLiteral("ORDER BY a.ModId DESC ") + limite;
        return s;
    }
    // Reached only for a value outside the enum, giving an empty statement.
    return s;
}

// Indices follow titulosGes: 0 and 1 (Nº, Gestión) have no tooltip, 2 to 7 are the six E/N
// columns, 8 to 18 the eleven counters (8 is "Pre."), 19 the date.
QString AyudaColumnaGestiones(int columna) {
    switch (columna) {
    case 2: return QStringLiteral("Medicamentos esenciales seleccionados en la gestión.");
    case 3: return QStringLiteral("Medicamentos NO esenciales seleccionados en la gestión.");
    case 4: return QStringLiteral("Insumos esenciales seleccionados en la gestión.");
    case 5: return QStringLiteral("Insumos NO esenciales seleccionados en la gestión.");
    case 6: return QStringLiteral("Reactivos esenciales seleccionados en la gestión.");
    case 7: return QStringLiteral("Reactivos NO esenciales seleccionados en la gestión.");
    case 8: return QStringLiteral("Servicios ") + NombreFuente1 + QStringLiteral(" seleccionados en la gestión.");
    case 9: return QStringLiteral("Diagnósticos registrados en la gestión.");
    case 10: return QStringLiteral("Recetario/Recibo ") + NombreFuente1 + QStringLiteral(" registrados en la gestión.");
    case 11: return QStringLiteral("Recetario/Recibo ") + NombreFuente2 + QStringLiteral(" registrados en la gestión.");
    case 12: return QStringLiteral("Recetario/Recibo ") + NombreFuente3 + QStringLiteral(" registrados en la gestión.");
    case 13: return QStringLiteral("Estradas registradas en la gestión.");
    case 14: return QStringLiteral("Ajustes Positivos registrados en la gestión.");
    case 15: return QStringLiteral("Ajustes Negativos registrados en la gestión.");
    case 16: return QStringLiteral("Distribuciones Internas registradas en la gestión.");
    case 17: return QStringLiteral("Pacientes registrados hasta esta gestión.");
    case 18: return QStringLiteral("Pacientes atendidos en la gestión.");
    case 19: return QStringLiteral("Fecha de aperura de gestión.");
    default: return QString();
    }
}

} // namespace pluva
