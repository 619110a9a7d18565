/*
 * Describes the four kinds of item that classifications group (supplies, services, diagnoses and
 * patients) with one descriptor each, and uses the descriptors to list, mark and save items. On a
 * writable connection an item's membership is read from its table's mark column. On a read-only
 * connection Marca swaps that column for a subquery on TblClasificacion, which needs the
 * classification id bound first through ValoresMarca. ListarItems builds one SELECT from a
 * per-kind base, the mark expression, optional filters from AgregarBusqueda, the joins and the
 * ordering. GuardarClasificacion writes a classification's header and member rows in one
 * transaction.
 */
#include "admin/clasificaciones.h"

#include "domain/clasificaciones.h"
#include "domain/ids.h"

namespace pluva {

namespace {

// This is the search-option label that means "members only". It appears in every option list, and
// AgregarBusqueda compares against this same string.
const QString kClasificados = QStringLiteral("Clasificados");

// Descriptors are pushed in TipoClasificacion order 1 to 4 because Clasificacion indexes the
// vector by the enum value minus 1. Reordering these pushes would pair each type with the wrong
// descriptor. Each entry's seven titles and seven widths line up with the seven columns
// ListarItems returns for each row.
std::vector<DescriptorClasificacion> CrearDescriptores() {
    std::vector<DescriptorClasificacion> d;
    d.push_back({TipoClasificacion::Suministros, QStringLiteral("SUM"), QStringLiteral("TblSeleccion"), QStringLiteral("SelId"),
                 QStringLiteral("SelCla"),
                 {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                  QStringLiteral("Forma Farmacéutica/Presentación"), QStringLiteral("Concentración/Unidad de Manejo"),
                  QStringLiteral("C./Val."), QStringLiteral("Cla.")},
                 {0, 700, 5910, 3500, 3500, 750, 390},
                 {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Suministro Esencial"),
                  QStringLiteral("Suministro NO Esencial"), QStringLiteral("C./Val."), kClasificados},
                 QStringLiteral("Suministro"), QStringLiteral("No hay suministros con esa búsqueda."),
                 QStringLiteral("No hay suministros seleccionados."), QStringLiteral("No hay suministros clasificados para: ("),
                 QStringLiteral("Sum"), QStringLiteral("Suministros")});
    d.push_back({TipoClasificacion::Servicios, QStringLiteral("PRE"), QStringLiteral("TblPrestacion"), QStringLiteral("PreId"),
                 QStringLiteral("PreCla"),
                 {QStringLiteral("PreId"), QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Grupo"),
                  QStringLiteral("Tipo"), QStringLiteral("F. / Reposición"), QStringLiteral("Cla.")},
                 {0, 700, 6660, 4000, 1500, 1500, 390},
                 {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("F. / Reposición"),
                  QStringLiteral("Programa de Salud"), kClasificados},
                 QStringLiteral("Servicio"), QStringLiteral("No hay servicios con esa búsqueda."),
                 QStringLiteral("No hay servicios seleccionados."), QStringLiteral("No hay servicios clasificados para: ("),
                 QStringLiteral("Pre"), QStringLiteral("Servicios")});
    // The sixth title is empty and its width is 0 because the diagnosis query selects '' in that
    // position.
    d.push_back({TipoClasificacion::Diagnosticos, QStringLiteral("DIA"), QStringLiteral("TblDiagnosticos"),
                 QStringLiteral("DiaId"), QStringLiteral("DiaCla"),
                 {QStringLiteral("DiaId"), QStringLiteral("Código"), QStringLiteral("Diagnóstico"),
                  QStringLiteral("F. / Reposición"), QStringLiteral("Costo"), QString(), QStringLiteral("Cla.")},
                 {0, 700, 9650, 3000, 1010, 0, 390},
                 {QStringLiteral("Código"), QStringLiteral("Diagnóstico"), QStringLiteral("Tipo"), QStringLiteral("Costo"),
                  kClasificados},
                 QStringLiteral("Diagnóstico"), QStringLiteral("No hay diagnósticos con esa búsqueda."),
                 QStringLiteral("No hay diagnósticos registrados."), QStringLiteral("No hay diagnósticos clasificados para: ("),
                 QStringLiteral("Dia"), QStringLiteral("Diagnósticos")});
    d.push_back({TipoClasificacion::Pacientes, QStringLiteral("PAC"), QStringLiteral("TblPacientes"), QStringLiteral("PacId"),
                 QStringLiteral("PacCla"),
                 {QStringLiteral("PacId"), QStringLiteral("Nombres"), QStringLiteral("Apelledo Paterno"),
                  QStringLiteral("Apellido Materno"), QStringLiteral("Código Afiliación"), QStringLiteral("Otro Registro"),
                  QStringLiteral("Cla.")},
                 {0, 4500, 3500, 3500, 1500, 1360, 390},
                 {QStringLiteral("Paciente"), QStringLiteral("Código Afiliación"), QStringLiteral("Otro Registro"),
                  kClasificados},
                 QStringLiteral("Paciente"), QStringLiteral("No hay pacientes con esa búsqueda."),
                 QStringLiteral("No hay pacientes registrados."), QStringLiteral("No hay pacientes clasificados para: ("),
                 QStringLiteral("Pac"), QStringLiteral("Pacientes")});
    return d;
}

// The mark of an item of the kind as a statement reads it: its mark column, or on a database
// only for reading its membership (1 or 0) of the classification bound as ?1.
QString Marca(const Conexion& conexion, const DescriptorClasificacion& d) {
    // For supplies, the read-only form is (a.SelId IN (SELECT m.SelId FROM TblClasificacion AS m
    // WHERE m.ClaId = ?1)). This gives 1 or 0, so callers can compare it with 1 just as they
    // compare the mark column.
    if (!conexion.SoloLectura()) return QStringLiteral("a.") + d.marca;
    return QStringLiteral("(a.%1 IN (SELECT m.%1 FROM TblClasificacion AS m WHERE m.ClaId = ?1))").arg(d.id);
}

// The bound values a statement with Marca starts with.
QVariantList ValoresMarca(const Conexion& conexion, int claId) {
    // These values must come first in the bound list because Marca's subquery uses ?1. A writable
    // connection binds nothing here, so the filters' values start the list.
    return conexion.SoloLectura() ? QVariantList{claId} : QVariantList{};
}

// A condition "AND <columna> LIKE ?" with its bound prefix pattern.
void AgregarLike(QString& sql, QVariantList& p, const QString& columna, const QString& texto) {
    // Each call adds one condition and one bound value, so the order of the calls fixes the order
    // of the placeholders' values.
    sql += QStringLiteral(" AND ") + CondicionBusqueda(columna);
    p << EscaparLike(texto) + QStringLiteral("%");
}

// Cost searches: a prefix while searching as the user types, the exact text otherwise.
void AgregarCosto(QString& sql, QVariantList& p, const QString& columna, const BusquedaItems& b) {
    // In automatic (as-you-type) mode the cost is matched as a prefix. Otherwise it must equal the
    // text exactly.
    if (b.automatica) {
        AgregarLike(sql, p, columna, b.texto);
    } else {
        sql += QStringLiteral(" AND ") + columna + QStringLiteral(" = ?");
        p << b.texto;
    }
}

void AgregarBusqueda(TipoClasificacion tipo, const BusquedaItems& b, const QString& marca, QString& sql, QVariantList& p) {
    const QString& o = b.opcion;
    // The Clasificados option ignores the typed texts and keeps only marked items. On a read-only
    // connection it reuses the ?1 value already bound for Marca.
    if (o == kClasificados) {
        sql += QStringLiteral(" AND ") + marca + QStringLiteral(" = 1");
        return;
    }
    switch (tipo) {
    case TipoClasificacion::Suministros:
        if (o == QLatin1String("Código")) {
            AgregarLike(sql, p, QStringLiteral("a.SelCod"), b.texto);
        } else if (OpcionTresCajas(o)) {
            AgregarLike(sql, p, QStringLiteral("a.SelNom"), b.texto1);
            AgregarLike(sql, p, QStringLiteral("a.SelFof"), b.texto2);
            AgregarLike(sql, p, QStringLiteral("a.SelCon"), b.texto3);
            // SelTip below 4 selects essential supplies and above 3 non-essential ones, consistent
            // with the types 4 to 6 used by the non-essential registers.
            if (o == QLatin1String("Suministro Esencial")) sql += QStringLiteral(" AND a.SelTip < 4");
            if (o == QLatin1String("Suministro NO Esencial")) sql += QStringLiteral(" AND a.SelTip > 3");
        } else if (o == QLatin1String("C./Val.")) {
            AgregarCosto(sql, p, QStringLiteral("a.SelCos"), b);
        }
        break;
    case TipoClasificacion::Servicios:
        if (o == QLatin1String("Código")) {
            AgregarLike(sql, p, QStringLiteral("a.PreCod"), b.texto);
        } else if (OpcionTresCajas(o)) {
            // Service filters use the aliases b to f, which exist only in the services FROM list
            // built by ListarItems.
            AgregarLike(sql, p, QStringLiteral("b.PreNom"), b.texto1);
            AgregarLike(sql, p, QStringLiteral("c.GruNom"), b.texto2);
            AgregarLike(sql, p, QStringLiteral("d.TipNom"), b.texto3);
        } else if (o == QLatin1String("F. / Reposición")) {
            AgregarLike(sql, p, QStringLiteral("e.FinSgs"), b.texto);
        } else if (o == QLatin1String("Programa de Salud")) {
            AgregarLike(sql, p, QStringLiteral("f.PrgSgs"), b.texto);
        }
        break;
    case TipoClasificacion::Diagnosticos:
        if (o == QLatin1String("Código")) {
            AgregarLike(sql, p, QStringLiteral("a.DiaCod"), b.texto);
        } else if (o == QLatin1String("Diagnóstico")) {
            AgregarLike(sql, p, QStringLiteral("a.DiaNom"), b.texto);
        } else if (o == QLatin1String("Tipo")) {
            AgregarLike(sql, p, QStringLiteral("b.PrgSgs"), b.texto);
        } else if (o == QLatin1String("Costo")) {
            AgregarCosto(sql, p, QStringLiteral("a.DiaCos"), b);
        }
        break;
    case TipoClasificacion::Pacientes:
        if (OpcionTresCajas(o)) {
            AgregarLike(sql, p, QStringLiteral("a.PacNom"), b.texto1);
            AgregarLike(sql, p, QStringLiteral("a.PacApe"), b.texto2);
            AgregarLike(sql, p, QStringLiteral("a.PacApm"), b.texto3);
        } else if (o == QLatin1String("Código Afiliación")) {
            AgregarLike(sql, p, QStringLiteral("a.PacAfi"), b.texto);
        } else if (o == QLatin1String("Otro Registro")) {
            AgregarLike(sql, p, QStringLiteral("a.PacOtr"), b.texto);
        }
        break;
    }
}

}  // namespace

const DescriptorClasificacion& Clasificacion(TipoClasificacion tipo) {
    // The vector is built once, on first use. at() throws std::out_of_range for any enum value
    // outside 1 to 4.
    static const std::vector<DescriptorClasificacion> descriptores = CrearDescriptores();
    return descriptores.at(static_cast<int>(tipo) - 1);
}

// For each type this accepts both "AdmCla" and "AdmModCla" followed by the descriptor's suffix,
// and sets modificar only for the second form. When no key matches it returns false and leaves
// both outputs unchanged.
bool TipoDeClave(const QString& clave, TipoClasificacion& tipo, bool& modificar) {
    for (int t = 1; t <= 4; ++t) {
        const auto& d = Clasificacion(static_cast<TipoClasificacion>(t));
        if (clave == QStringLiteral("AdmCla") + d.sufijoClave || clave == QStringLiteral("AdmModCla") + d.sufijoClave) {
            tipo = d.tipo;
            modificar = clave.startsWith(QLatin1String("AdmModCla"));
            return true;
        }
    }
    return false;
}

// These five labels search three separate boxes (texto1 to texto3) instead of the single texto.
bool OpcionTresCajas(const QString& opcion) {
    return opcion == QLatin1String("Suministro") || opcion == QLatin1String("Suministro Esencial") ||
           opcion == QLatin1String("Suministro NO Esencial") || opcion == QLatin1String("Servicio") ||
           opcion == QLatin1String("Paciente");
}

std::vector<QStringList> ListarItems(Conexion& conexion, TipoClasificacion tipo, const BusquedaItems& b) {
    QString sql;
    QString orden;
    QString uniones;
    switch (tipo) {
    case TipoClasificacion::Suministros:
        // %1 is filled with the mark expression once Marca is known. In every kind it is the
        // seventh selected column.
        sql = QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelCos, %1 "
                             "FROM TblSeleccion AS a WHERE a.SelAct = 1");
        orden = QStringLiteral(" ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES");
        break;
    case TipoClasificacion::Servicios:
        // The sixth column joins the funding acronym and the programme acronym with a space.
        sql = QStringLiteral("SELECT a.PreId, a.PreCod, b.PreNom, c.GruNom, d.TipNom, e.FinSgs || ' ' || f.PrgSgs, %1 "
                             "FROM TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d, "
                             "TblFinanciamiento AS e, TblProgramas AS f WHERE a.PreAct = 1");
        // The join conditions are appended after the filters and before ORDER BY, so they still
        // belong to the WHERE clause.
        uniones = QStringLiteral(" AND a.PreCod = b.PreCod AND a.FinId = b.FinId AND a.PrgId = b.PrgId "
                                 "AND b.GruCod = c.GruCod AND b.TipCod = d.TipCod AND a.FinId = e.FinId "
                                 "AND a.PrgId = f.PrgId");
        orden = QStringLiteral(" ORDER BY a.PreNom COLLATE ES");
        break;
    case TipoClasificacion::Diagnosticos:
        sql = QStringLiteral("SELECT a.DiaId, a.DiaCod, a.DiaNom, b.PrgSgs, a.DiaCos, '', %1 "
                             "FROM TblDiagnosticos AS a, TblProgramas AS b WHERE a.DiaAct = 1 AND a.PrgId = b.PrgId");
        orden = QStringLiteral(" ORDER BY a.DiaNom COLLATE ES");
        break;
    case TipoClasificacion::Pacientes:
        sql = QStringLiteral("SELECT a.PacId, a.PacNom, a.PacApe, a.PacApm, a.PacAfi, a.PacOtr, %1 "
                             "FROM TblPacientes AS a WHERE a.PacAct = 1");
        orden = QStringLiteral(" ORDER BY a.PacApe COLLATE ES, a.PacApm COLLATE ES, a.PacNom COLLATE ES");
        break;
    }
    const auto& d = Clasificacion(tipo);
    const QString marca = Marca(conexion, d);
    // The mark is computed once and reused in the member filter and the search filters that
    // follow.
    sql = sql.arg(marca);
    // On a read-only connection the bound list starts with the classification id, matching Marca's
    // ?1, and the filter values follow it.
    QVariantList p = ValoresMarca(conexion, b.claId);
    if (b.miembros) sql += QStringLiteral(" AND ") + marca + QStringLiteral(" = 1");
    if (b.buscar) AgregarBusqueda(tipo, b, marca, sql, p);
    sql += uniones + orden;
    // Only an unfiltered listing is capped at 50 rows. Member lists and searches return every
    // match.
    if (!b.miembros && !b.buscar) sql += QStringLiteral(" LIMIT 50");

    std::vector<QStringList> filas;
    Consulta q = conexion.Consultar(sql, p);
    while (q.Siguiente()) {
        QStringList f;
        // Every kind selects exactly seven columns, and all of them are read as text, so ids and
        // costs come back as strings.
        for (int i = 0; i < 7; ++i) f << q.Texto(i);
        filas.push_back(f);
    }
    return filas;
}

void NormalizarMarcas(Conexion& conexion, TipoClasificacion tipo) {
    // On a writable connection this turns NULL marks into 0, so tests for = 1 see a definite
    // value. On a read-only connection the mark column is not consulted, so nothing is done.
    if (conexion.SoloLectura()) return;
    const auto& d = Clasificacion(tipo);
    conexion.Ejecutar(QStringLiteral("UPDATE ") + d.tabla + QStringLiteral(" SET ") + d.marca + QStringLiteral(" = 0 WHERE ") +
                      d.marca + QStringLiteral(" IS NULL"));
}

void LimpiarMarcas(Conexion& conexion, TipoClasificacion tipo) {
    if (conexion.SoloLectura()) return;
    DesmarcarClasificacion(conexion, Clasificacion(tipo).codigo);
}

void MarcarMiembros(Conexion& conexion, TipoClasificacion tipo, int claId) {
    if (conexion.SoloLectura()) return;
    MarcarClasificacion(conexion, claId, Clasificacion(tipo).codigo);
}

void FijarMarca(Conexion& conexion, TipoClasificacion tipo, int id, int marca) {
    const auto& d = Clasificacion(tipo);
    // Writes marca into the single row whose id column equals id.
    conexion.Ejecutar(QStringLiteral("UPDATE ") + d.tabla + QStringLiteral(" SET ") + d.marca + QStringLiteral(" = ?1 WHERE ") +
                          d.id + QStringLiteral(" = ?2"),
                      {marca, id});
}

// This uses the same Marca form as ListarItems. On a read-only connection it tests membership of
// claId; on a writable one claId is not bound.
bool HayMarcados(Conexion& conexion, TipoClasificacion tipo, int claId) {
    const auto& d = Clasificacion(tipo);
    return !conexion
                .Escalar(QStringLiteral("SELECT 1 FROM ") + d.tabla + QStringLiteral(" AS a WHERE ") + Marca(conexion, d) +
                             QStringLiteral(" = 1 LIMIT 1"),
                         ValoresMarca(conexion, claId))
                .isNull();
}

int NuevoIdClasificacion(Conexion& conexion) {
    // Returns the highest existing ClaId plus one, or 1 when the table is empty.
    return static_cast<int>(
               conexion.Escalar(QStringLiteral("SELECT COALESCE(MAX(ClaId), 0) FROM TblClasificaciones")).toLongLong()) +
           1;
}

int GuardarClasificacion(Conexion& conexion, TipoClasificacion tipo, int claId, bool nueva, const QString& nombre,
                          const QString& siglas, const std::vector<int>& miembros) {
    const auto& d = Clasificacion(tipo);
    Transaccion t(conexion);
    if (nueva) {
        // A new classification keeps the proposed claId unless that id is taken, in which case it
        // takes the highest id plus one. The returned value tells the caller which id was used.
        if (!conexion.Escalar(QStringLiteral("SELECT 1 FROM TblClasificaciones WHERE ClaId = ?1"), {claId}).isNull())
            claId = NuevoIdClasificacion(conexion);
        conexion.Insertar(QStringLiteral("TblClasificaciones"), {{QStringLiteral("ClaId"), claId},
                                                                 {QStringLiteral("ClaTip"), static_cast<int>(tipo)},
                                                                 {QStringLiteral("ClaNom"), nombre},
                                                                 {QStringLiteral("ClaSgs"), siglas}});
    } else {
        // Editing replaces membership wholesale: the old member rows are deleted and the loop
        // below inserts the given ones. ClaTip is not changed.
        conexion.Ejecutar(QStringLiteral("DELETE FROM TblClasificacion WHERE ClaId = ?1"), {claId});
        conexion.Ejecutar(QStringLiteral("UPDATE TblClasificaciones SET ClaNom = ?1, ClaSgs = ?2 WHERE ClaId = ?3"),
                          {nombre, siglas, claId});
    }
    for (int id : miembros) {
        // Each member becomes one row with its id in the kind's column and 0 in the other three.
        // For example, diagnosis 12 gives ClaId, SelId 0, PreId 0, DiaId 12, PacId 0.
        std::vector<std::pair<QString, QVariant>> fila{{QStringLiteral("ClaId"), claId},
                                                       {QStringLiteral("SelId"), 0},
                                                       {QStringLiteral("PreId"), 0},
                                                       {QStringLiteral("DiaId"), 0},
                                                       {QStringLiteral("PacId"), 0}};
        for (auto& [columna, valor] : fila)
            if (columna == d.id) valor = id;
        conexion.Insertar(QStringLiteral("TblClasificacion"), fila);
    }
    // The last-use stamp and Confirmar come after every member insert has returned.
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
    return claId;
}

std::vector<FilaClasificacion> ListarClasificaciones(Conexion& conexion, int claTip, const QString& columna,
                                                     const QString& texto) {
    // The INNER JOIN means a classification with no member rows never appears. COUNT gives each
    // one's member count, and WHERE 1 = 1 lets every filter start with AND.
    QString sql = QStringLiteral("SELECT a.ClaId, a.ClaNom, a.ClaSgs, COUNT(b.ClaId) "
                                 "FROM TblClasificaciones AS a INNER JOIN TblClasificacion AS b ON a.ClaId = b.ClaId "
                                 "WHERE 1 = 1");
    QVariantList p;
    // A claTip of 0 or below lists classifications of every type.
    if (claTip > 0) {
        sql += QStringLiteral(" AND a.ClaTip = ?");
        p << claTip;
    }
    if (!columna.isEmpty()) {
        // "Nº" matches the id, cast to text, by prefix; for example, text 1 finds ids 1, 10 and
        // 12. "Nombre" matches the name, and any other non-empty column matches the acronym.
        const QString campo = columna == QLatin1String("Nº")       ? QStringLiteral("CAST(a.ClaId AS TEXT)")
                              : columna == QLatin1String("Nombre") ? QStringLiteral("a.ClaNom")
                                                                   : QStringLiteral("a.ClaSgs");
        AgregarLike(sql, p, campo, texto);
    }
    sql += QStringLiteral(" GROUP BY a.ClaId, a.ClaTip, a.ClaNom, a.ClaSgs ORDER BY a.ClaSgs COLLATE ES LIMIT 50");
    std::vector<FilaClasificacion> filas;
    Consulta q = conexion.Consultar(sql, p);
    while (q.Siguiente())
        filas.push_back({static_cast<int>(q.Entero(0)), q.Texto(1), q.Texto(2), static_cast<int>(q.Entero(3))});
    return filas;
}

void EliminarClasificacion(Conexion& conexion, int claId) {
    Transaccion t(conexion);
    // Member rows are deleted before the header, inside one transaction.
    conexion.Ejecutar(QStringLiteral("DELETE FROM TblClasificacion WHERE ClaId = ?1"), {claId});
    conexion.Ejecutar(QStringLiteral("DELETE FROM TblClasificaciones WHERE ClaId = ?1"), {claId});
    t.Confirmar();
}

} // namespace pluva
