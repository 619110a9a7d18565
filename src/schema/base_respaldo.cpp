#include "schema/base_respaldo.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "core/archivos.h"
#include "core/archivos_ajenos.h"
#include "core/comprobacion.h"
#include "core/motivos.h"
#include "core/nombres_sql.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "schema/archivos_intercambio.h"
#include "schema/esquema.h"
#include "schema/tablas.h"

namespace pluva {

namespace {

// A whole facility database may be large: the limits of exchanged files are for lists.
LimitesArchivo LimitesBaseDatos() {
    LimitesArchivo l;
    l.bytesArchivo = qint64(64) << 30;
    l.filas = 100000;
    l.bytes = qint64(1) << 20;
    return l;
}

// Names (and declared types) are matched as SQLite matches them: ASCII case only.
bool Igual(const QString& a, const QString& b) { return MismoNombreSql(a, b); }
bool Igual(const QString& a, const char* b) { return MismoNombreSql(a, QString::fromLatin1(b)); }

// ---------------------------------------------------------------- older versions
// What the upgrades add to a database of an older version: the tables they create and the
// columns they add (with the value ValorColumnaNueva gives the rows already there). A file
// of an older version may lack them up to the last version that did; a database upgraded
// from one has the added columns after its own. Version 15 still had columns the upgrade
// from it removes. Nothing else of the older layouts is known beyond version 19's.

struct AgregadoActualizacion {
    const char* tabla;
    const char* columna;  // nullptr: the whole table
    int hasta;            // the last version that may lack it
};

constexpr AgregadoActualizacion kAgregados[] = {
    {"TblSaldos", nullptr, 17},
    {"TblSaldo", nullptr, 17},
    {"TblCobertura", nullptr, 17},
    {"TblErrores", nullptr, 16},
    {"TblCotizaciones", nullptr, 15},
    {"TblCotizacion", nullptr, 15},
    {"TblAdministrativos", "AdmCt1", 17},
    {"TblAdministrativos", "AdmCt2", 17},
    {"TblAdministrativos", "AdmCt3", 17},
    {"TblAdministrativos", "AdmCt4", 17},
    {"TblAdministrativos", "AdmCt5", 17},
    {"TblPrestaciones", "PreSbs", 17},
    {"TblPrestaciones", "NivCod", 17},
    {"TblMedicamentos", "NivCod", 17},
    {"TblInsumos", "NivCod", 17},
    {"TblReactivos", "NivCod", 17},
    {"TblAdministrativos", "AdmUlt", 15},
    {"TblAdministrativos", "AdmHra", 15},
    {"TblUsuarios", "UsuAct", 15},
    {"TblProgramaciones", "PgsTip", 15},
    {"TblProgramaciones", "FinId", 15},
    {"TblProgramaciones", "PrgId", 15},
    {"TblProgramaciones", "PgsPer", 15},
    {"TblProgramaciones", "PgsCla", 15},
    {"TblProgramacion", "PgmObs", 15},
};

// Columns of version 15 that its upgrade removes.
constexpr AgregadoActualizacion kRetiradas[] = {
    {"TblProgramaciones", "UsuId", 15}, {"TblProgramaciones", "PgsFin", 15}, {"TblProgramaciones", "PgsAno", 15},
    {"TblProgramaciones", "PgsInt", 15}, {"TblProgramacion", "ObsId", 15},
};

// The last version that may lack the table (0: every version has it).
int TablaAgregadaHasta(const QString& tabla) {
    for (const auto& a : kAgregados)
        if (!a.columna && Igual(tabla, a.tabla)) return a.hasta;
    return 0;
}

}  // namespace

QStringList TablasDeTodaVersion() {
    QStringList r;
    for (const auto& e : TablasEsquema())
        if (TablaAgregadaHasta(e.nombre) == 0) r << e.nombre;
    return r;
}

namespace {

int ColumnaAgregadaHasta(const QString& tabla, const QString& columna) {
    for (const auto& a : kAgregados)
        if (a.columna && Igual(tabla, a.tabla) && Igual(columna, a.columna)) return a.hasta;
    return 0;
}

bool ColumnaRetirada(int version, const QString& tabla, const QString& columna) {
    for (const auto& r : kRetiradas)
        if (version <= r.hasta && Igual(tabla, r.tabla) && Igual(columna, r.columna)) return true;
    return false;
}

// ---------------------------------------------------------------- SQL text
// The definitions sqlite_master keeps, read as tokens: words and quoted names in lower
// case without their quotes, strings marked, blanks and comments dropped. A definition is
// taken only when its tokens are exactly those its parts call for, so that nothing the
// pragmas do not show (CHECK, COLLATE, UNIQUE, REFERENCES, a WHERE of an index, WITHOUT
// ROWID...) can hide in it.
QStringList Fichas(const QString& sql) {
    QStringList r;
    const int n = sql.size();
    int i = 0;
    const auto palabra = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80; };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int fin = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = fin < 0 ? n : fin + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar cierre = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString t;
            ++i;
            while (i < n) {
                if (sql.at(i) == cierre) {
                    if (cierre != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == cierre) {
                        t += cierre;
                        i += 2;
                        continue;
                    }
                    break;
                }
                t += sql.at(i++);
            }
            ++i;
            r << (c == QLatin1Char('\'') ? QStringLiteral("'") + t + QStringLiteral("'") : t.toLower());
        } else if (palabra(c)) {
            const int inicio = i;
            while (i < n && palabra(sql.at(i))) ++i;
            r << sql.mid(inicio, i - inicio).toLower();
        } else {
            r << QString(c);
            ++i;
        }
    }
    return r;
}

// ---------------------------------------------------------------- the file's schema

struct ColumnaArchivo {
    QString nombre;
    QString tipo;
    bool requerida = false;
    QString porOmision;  // dflt_value as SQLite gives it ("" when none)
    bool conPorOmision = false;
    bool clave = false;
    bool oculta = false;
};

std::vector<ColumnaArchivo> ColumnasArchivo(Conexion& db, const QString& tabla) {
    std::vector<ColumnaArchivo> r;
    Consulta q = db.Consultar(
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?1) ORDER BY cid"),
        {tabla});
    while (q.Siguiente()) {
        ColumnaArchivo c;
        c.nombre = q.Texto(0);
        c.tipo = q.Texto(1);
        c.requerida = q.Entero(2) != 0;
        c.conPorOmision = !q.EsNulo(3);
        c.porOmision = q.Texto(3);
        c.clave = q.Entero(4) != 0;
        c.oculta = q.Entero(5) != 0;
        r.push_back(c);
    }
    return r;
}

// The tokens a table's definition must be made of, from what the pragma says of it.
QStringList FichasTabla(const QString& tabla, const std::vector<ColumnaArchivo>& columnas) {
    QStringList r{QStringLiteral("create"), QStringLiteral("table"), tabla.toLower(), QStringLiteral("(")};
    bool primera = true;
    for (const auto& c : columnas) {
        if (!primera) r << QStringLiteral(",");
        primera = false;
        r << c.nombre.toLower();
        if (!c.tipo.isEmpty()) r << c.tipo.toLower();
        if (c.requerida) r << QStringLiteral("not") << QStringLiteral("null");
        if (c.conPorOmision) r << QStringLiteral("default") << c.porOmision;
    }
    r << QStringLiteral(")");
    return r;
}

// How one column of the file is held against its column of version 19. `antigua`: the
// column may come from an older version's file, without a declared type or NOT NULL;
// otherwise (a column the program made) exactly as SqlColumna writes it.
QString ColumnaDistinta(const ColumnaArchivo& c, const ColumnaEsquema& e, bool antigua) {
    if (c.clave || c.oculta) return QStringLiteral("una clave o columna calculada");
    const QString tipo = TipoSql(e.tipo);
    if (!Igual(c.tipo, tipo) && !(antigua && c.tipo.isEmpty())) return QStringLiteral("el tipo ") + c.tipo;
    if (c.requerida != e.requerida && !(antigua && !c.requerida)) return QStringLiteral("otra restricción NOT NULL");
    // The upgrade adds a required column with '' for the rows already there.
    if (c.conPorOmision && !(c.requerida && c.porOmision == QLatin1String("''"))) return QStringLiteral("un valor por omisión");
    return QString();
}

// Why the table `tabla` of a file of `version` is not the facility's, "" when it is. Its
// columns are version 19's in order; a file of an older version may lack the columns an
// upgrade adds (version 15 may keep the ones its upgrade removes, anywhere); a database
// upgraded from one has the added columns last, in version 19's order.
QString TablaDistinta(const TablaEsquema& e, const std::vector<ColumnaArchivo>& columnas, int version) {
    // Version 15's removed columns first: anything else must be a column of version 19.
    std::vector<const ColumnaArchivo*> propias;
    for (const auto& c : columnas) {
        if (ColumnaRetirada(version, e.nombre, c.nombre)) {
            if (c.clave || c.oculta || c.requerida || c.conPorOmision ||
                !(c.tipo.isEmpty() || Igual(c.tipo, "INTEGER") || Igual(c.tipo, "TEXT")))
                return QStringLiteral("la columna ") + c.nombre + QStringLiteral(" es distinta");
            continue;
        }
        if (!e.Columna(c.nombre)) return QStringLiteral("tiene la columna ajena ") + c.nombre;
        propias.push_back(&c);
    }
    QSet<QString> presentes;
    for (const auto* c : propias) {
        if (presentes.contains(ClaveNombreSql(c->nombre))) return QStringLiteral("repite la columna ") + c->nombre;
        presentes.insert(ClaveNombreSql(c->nombre));
    }
    for (const auto& ec : e.columnas)
        if (!presentes.contains(ClaveNombreSql(ec.nombre)) &&
            (version >= VersionEsquemaActual || ColumnaAgregadaHasta(e.nombre, ec.nombre) < version))
            return QStringLiteral("le falta la columna ") + ec.nombre;
    // The order: version 19's, with a tail of added columns (an upgrade's) allowed.
    const int n = static_cast<int>(propias.size());
    QString motivo = QStringLiteral("sus columnas no están en el orden de la base de datos del Sistema PLUVA");
    for (int cola = 0; cola <= (version >= VersionEsquemaActual ? n : 0); ++cola) {
        // Columns [0, n - cola) in version 19's order; [n - cola, n) added by an upgrade.
        int siguiente = 0;
        bool orden = true;
        const auto enOrden = [&](int desde, int hasta, bool agregadas) {
            int posicion = agregadas ? 0 : siguiente;
            for (int k = desde; k < hasta && orden; ++k) {
                int p = posicion;
                while (p < static_cast<int>(e.columnas.size()) && !Igual(e.columnas[p].nombre, propias[k]->nombre)) ++p;
                if (p >= static_cast<int>(e.columnas.size())) orden = false;
                posicion = p + 1;
                if (agregadas && ColumnaAgregadaHasta(e.nombre, propias[k]->nombre) == 0) orden = false;
            }
            siguiente = posicion;
        };
        enOrden(0, n - cola, false);
        enOrden(n - cola, n, true);
        if (!orden) continue;
        // The columns an upgrade added have their types; the others may come from an older
        // version's file, where they may have none.
        QString distinta;
        for (int k = 0; k < n && distinta.isEmpty(); ++k) {
            const bool agregada = k >= n - cola;
            distinta = ColumnaDistinta(*propias[k], *e.Columna(propias[k]->nombre), !agregada);
            if (!distinta.isEmpty()) distinta = QStringLiteral("la columna ") + propias[k]->nombre + QStringLiteral(" tiene ") + distinta;
        }
        if (distinta.isEmpty()) return QString();
        motivo = distinta;
    }
    return motivo;
}

// The indexes a file may hold: version 19's (a database made by an earlier build may lack
// some; the login makes them), the one an earlier layout had in place of one of them, and
// in a file of version 15 any plain index on a column its upgrade removes.
bool IndicePermitido(const QString& nombre, const QString& tabla, const QStringList& columnas, int version) {
    const auto mismas = [&](const QStringList& esperadas) {
        if (esperadas.size() != columnas.size()) return false;
        for (int i = 0; i < columnas.size(); ++i)
            if (!Igual(esperadas[i], columnas[i])) return false;
        return true;
    };
    for (const auto& i : IndicesEsquema())
        if (Igual(nombre, i.nombre)) return Igual(tabla, i.tabla) && mismas(i.columnas);
    if (Igual(nombre, "IdxMovimientoSelFin"))
        return Igual(tabla, "TblMovimiento") && mismas({QStringLiteral("SelId"), QStringLiteral("FinId"),
                                                         QStringLiteral("PrgId"), QStringLiteral("MovFch")});
    for (const auto& c : columnas)
        if (ColumnaRetirada(version, tabla, c)) return true;
    return false;
}

// Why the file is not exactly the facility database of `version`, "" when it is: every
// table of that version (and nothing else), each with its columns, and only plain indexes
// of the program's list.
QString EsquemaDistinto(Conexion& db, int version) {
    struct Objeto {
        QString tipo, nombre, tabla, sql;
        bool conSql;
    };
    std::vector<Objeto> objetos;
    {
        Consulta q = db.Consultar(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
        while (q.Siguiente()) objetos.push_back({q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3), !q.EsNulo(3)});
    }
    QHash<QString, const TablaEsquema*> tablas;
    for (const auto& o : objetos) {
        if (o.tipo != QLatin1String("table")) continue;
        const TablaEsquema* e = BuscarTablaEsquema(o.nombre);
        if (!e || !o.conSql)
            return QStringLiteral("Contiene un objeto que no es de la base de datos del Sistema PLUVA: ") +
                   NombreTipoObjeto(o.tipo) + QLatin1Char(' ') + o.nombre;
        if (version < VersionEsquemaActual && TablaAgregadaHasta(e->nombre) >= version)
            return QStringLiteral("Contiene la tabla ") + o.nombre + QStringLiteral(", que su versión no tiene.");
        const std::vector<ColumnaArchivo> columnas = ColumnasArchivo(db, o.nombre);
        if (const QString d = TablaDistinta(*e, columnas, version); !d.isEmpty())
            return QStringLiteral("La tabla ") + o.nombre + QStringLiteral(": ") + d + QLatin1Char('.');
        if (Fichas(o.sql) != FichasTabla(o.nombre, columnas))
            return QStringLiteral("La tabla ") + o.nombre + QStringLiteral(" tiene restricciones que no son del Sistema PLUVA.");
        tablas.insert(ClaveNombreSql(e->nombre), e);
    }
    for (const auto& e : TablasEsquema())
        if (!tablas.contains(ClaveNombreSql(e.nombre)) && (version >= VersionEsquemaActual || TablaAgregadaHasta(e.nombre) < version))
            return QStringLiteral("No contiene la tabla ") + e.nombre + QLatin1Char('.');
    for (const auto& o : objetos) {
        if (o.tipo == QLatin1String("table")) continue;
        const QString ajeno = QStringLiteral("Contiene un objeto que no es de la base de datos del Sistema PLUVA: ") +
                              NombreTipoObjeto(o.tipo) + QLatin1Char(' ') + o.nombre;
        // An index of a UNIQUE or PRIMARY KEY constraint has no text: the tables refused it.
        if (o.tipo != QLatin1String("index") || !o.conSql || !tablas.contains(ClaveNombreSql(o.tabla))) return ajeno;
        // CREATE INDEX name ON table (column, ...): no UNIQUE, no expression, no order or
        // collation, no WHERE.
        const QStringList f = Fichas(o.sql);
        if (f.size() < 7 || f[0] != QLatin1String("create") || f[1] != QLatin1String("index") ||
            f[2] != o.nombre.toLower() || f[3] != QLatin1String("on") || f[4] != o.tabla.toLower() ||
            f[5] != QLatin1String("(") || f.last() != QLatin1String(")"))
            return ajeno;
        QStringList columnas;
        for (int k = 6; k < f.size() - 1; k += 2) {
            if (k + 1 >= f.size() || f[k + 1] != QLatin1String(k + 2 < f.size() ? "," : ")")) return ajeno;
            columnas << f[k];
        }
        // The pragma gives the same columns, each a column of the table.
        QStringList segun;
        {
            Consulta q = db.Consultar(QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"), {o.nombre});
            while (q.Siguiente()) segun << (q.EsNulo(0) ? QString() : q.Texto(0).toLower());
        }
        if (segun != columnas || !IndicePermitido(o.nombre, o.tabla, columnas, version)) return ajeno;
    }
    return QString();
}

QString FechaMostrada(const QString& iso) {
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

// The facility code the database at `ruta` still gives (a damaged one too, when its facility
// row reads), "" when none that the facility window would take.
QString CodigoLegible(const QString& ruta) {
    if (!QFileInfo(ruta).isFile()) return QString();
    try {
        ArchivoIntercambio archivo(ruta, LimitesBaseDatos());
        if (!archivo.TieneColumna(QStringLiteral("TblAdministrativos"), QStringLiteral("AdmCod"))) return QString();
        const QVariant v = archivo.Db().Escalar(QStringLiteral("SELECT a.AdmCod FROM TblAdministrativos AS a LIMIT 1"));
        const QString codigo = v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
        return EsCodigoEstablecimiento(codigo) ? codigo : QString();
    } catch (const ErrorBaseDatos&) {
        return QString();
    }
}

}  // namespace

bool EsArchivoPropio(const QString& ruta) {
    const QFileInfo info(ruta);
    const QString nombre = info.fileName();
    // Scratch files of copies (anywhere) and SQLite's files beside a database.
    for (const char* final : {".tmp", "-journal", "-wal", "-shm"})
        if (nombre.endsWith(QLatin1String(final), Qt::CaseInsensitive)) return true;
    const auto misma = [&](const QString& otra) {
        const QFileInfo o(otra);
        const QString a = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
        const QString b = o.canonicalFilePath().isEmpty() ? o.absoluteFilePath() : o.canonicalFilePath();
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    for (const QString& propio : {ArchivoBaseDatos, ArchivoTemporal, ArchivoTemporalGestion, ArchivoPrescripcion,
                                  ArchivoExterna, ArchivoCopiasEnCurso})
        if (misma(RutaPrograma(propio))) return true;
    for (const QString& temporal : CopiasEnCurso())
        if (misma(temporal)) return true;
    return false;
}

RevisionRespaldo RevisarRespaldoConProgreso(const QString& ruta, int versionActual, const QString& titulo,
                                            QWidget* padre, Comprobacion comprobacion) {
    RevisionRespaldo r;
    if (!ComprobarConProgreso(titulo, [&] { r = RevisarRespaldo(ruta, versionActual, comprobacion); }, padre)) {
        r = RevisionRespaldo{};
        r.cancelada = true;
    }
    return r;
}

namespace {
RevisionRespaldo RevisarArchivo(const QString& ruta, int versionActual, Comprobacion comprobacion);
}

RevisionRespaldo RevisarRespaldo(const QString& ruta, int versionActual, Comprobacion comprobacion) {
    if (EsArchivoPropio(ruta)) {
        RevisionRespaldo r;
        r.detalle = QStringLiteral("Es un archivo del propio Sistema PLUVA.");
        return r;
    }
    return RevisarArchivo(ruta, versionActual, comprobacion);
}

RevisionRespaldo TraerRespaldo(const QString& ruta, const QString& destino, int versionActual, CopiaTraida& traida,
                               Comprobacion comprobacion) {
    traida.Descartar();
    RevisionRespaldo r;
    if (EsArchivoPropio(ruta)) {
        r.detalle = QStringLiteral("Es un archivo del propio Sistema PLUVA.");
        return r;
    }
    // A FIFO or a device at its name or a journal's would hold the program: said as such, the
    // file unread and not judged.
    if (const QString motivo = MotivoArchivoNoComun(ruta); !motivo.isEmpty()) {
        r.detalle = motivo;
        r.diarioPendiente = true;
        return r;
    }
    // Changes a journal beside it still holds would be left out of the copy.
    if (TieneDiarioPendiente(ruta)) {
        r.detalle = MensajeDiarioPendiente(ruta);
        r.diarioPendiente = true;
        return r;
    }
    // A file missing, or in a folder the user cannot enter, is not read: the copy says why.
    const ResultadoCopia copia =
        TraerArchivo(ruta, destino, LimitesBaseDatos().bytesArchivo, traida, [] { return ComprobacionCancelada(); });
    if (!copia.correcto) {
        // The file was not looked at: what kept it out is what the user reads.
        r.cancelada = ComprobacionCancelada();
        r.noTraido = !r.cancelada;
        r.detalle = copia.error;
        return r;
    }
    r = RevisarArchivo(traida.Ruta(), versionActual, comprobacion);
    if (!r.Valido()) traida.Descartar();
    return r;
}

RevisionRespaldo TraerRespaldoConProgreso(const QString& ruta, const QString& destino, int versionActual,
                                          CopiaTraida& traida, const QString& titulo, QWidget* padre,
                                          Comprobacion comprobacion) {
    RevisionRespaldo r;
    if (!ComprobarConProgreso(titulo, [&] { r = TraerRespaldo(ruta, destino, versionActual, traida, comprobacion); }, padre)) {
        traida.Descartar();
        r = RevisionRespaldo{};
        r.cancelada = true;
    }
    return r;
}

namespace {
RevisionRespaldo RevisarArchivo(const QString& ruta, int versionActual, Comprobacion comprobacion) {
    RevisionRespaldo r;
    try {
        ArchivoIntercambio archivo(ruta, LimitesBaseDatos());
        // A database of another text encoding cannot take the facility's place: the
        // prescription file is attached to it, and SQLite attaches only its own encoding.
        if (archivo.Db().Escalar(QStringLiteral("PRAGMA encoding")).toString() != QLatin1String("UTF-8")) {
            r.detalle = QStringLiteral("El archivo no está codificado en UTF-8.");
            return r;
        }
        // The version decides the schema the file must have; it is read only once the file
        // is known to hold the facility record with that column.
        if (!archivo.TieneColumna(QStringLiteral("TblMovimientoBot"), QStringLiteral("MvbId"))) {
            r.detalle = QStringLiteral("No contiene la tabla TblMovimientoBot.");
            return r;
        }
        if (archivo.TieneColumna(QStringLiteral("TblAdministrativos"), QStringLiteral("AdmVer"))) {
            Consulta q = archivo.Db().Consultar(QStringLiteral("SELECT a.AdmVer FROM TblAdministrativos AS a LIMIT 1"));
            if (q.Siguiente() && !q.EsNulo(0)) {
                bool ok = false;
                const int v = q.Texto(0).trimmed().toInt(&ok);
                if (ok) r.version = v;
            }
        }
        const int version = r.version;
        if (version >= VersionMinimaRespaldo && version <= versionActual) {
            if (const QString distinto = EsquemaDistinto(archivo.Db(), version); !distinto.isEmpty()) {
                r = RevisionRespaldo{};
                r.detalle = distinto;
                return r;
            }
        }
        // Every page, record and index entry: the file is going to be the facility's.
        if (QFileInfo(ruta).size() > LimitesBaseDatos().bytesArchivo) {
            r = RevisionRespaldo{};
            r.detalle = QStringLiteral("El archivo es demasiado grande.");
            return r;
        }
        bool paginas = false;
        if (!ComprobarBaseDatos(archivo.Db(), comprobacion, &paginas)) {
            r = RevisionRespaldo{};
            r.detalle = QStringLiteral("Sus páginas o índices están dañados.");
            r.danado = paginas;
            return r;
        }
        archivo.Db().Escalar(QStringLiteral("SELECT a.MvbId FROM TblMovimientoBot AS a LIMIT 1"));
        if (version == 0) {
            r.estado = EstadoRespaldo::Danado;
            return r;
        }
        if (version < VersionMinimaRespaldo || version > versionActual) {
            r.estado = EstadoRespaldo::Version;
            return r;
        }
        const auto texto = [&](const char* tabla, const char* columna, const QString& sql) -> QString {
            if (!archivo.TieneColumna(QString::fromLatin1(tabla), QString::fromLatin1(columna))) return QString();
            const QVariant v = archivo.Db().Escalar(sql);
            return v.isValid() && !v.isNull() ? v.toString() : QString();
        };
        r.codigo = texto("TblAdministrativos", "AdmCod", QStringLiteral("SELECT a.AdmCod FROM TblAdministrativos AS a LIMIT 1"));
        // The code goes into the names of later copies: it must be one the facility window takes.
        if (!EsCodigoEstablecimiento(r.codigo)) {
            const QString codigo = r.codigo;
            r = RevisionRespaldo{};
            r.detalle = QStringLiteral("El código del establecimiento no es válido: ") + codigo;
            return r;
        }
        r.establecimiento = texto("TblAdministrativos", "AdmEst",
                                  QStringLiteral("SELECT a.AdmEst FROM TblAdministrativos AS a LIMIT 1")).trimmed();
        const QString ult =
            texto("TblAdministrativos", "AdmUlt", QStringLiteral("SELECT a.AdmUlt FROM TblAdministrativos AS a LIMIT 1"));
        const QString hra =
            texto("TblAdministrativos", "AdmHra", QStringLiteral("SELECT a.AdmHra FROM TblAdministrativos AS a LIMIT 1"));
        if (!ult.isEmpty()) r.ultimoRegistro = FechaMostrada(ult) + QStringLiteral(" a horas: ") + hra;
        const QString mov = texto("TblMovimiento", "MovFch", QStringLiteral("SELECT MAX(a.MovFch) FROM TblMovimiento AS a"));
        if (!mov.isEmpty()) r.ultimoMovimiento = FechaMostrada(mov);
        r.estado = EstadoRespaldo::Valido;
    } catch (const ErrorDiarioPendiente& e) {
        r = RevisionRespaldo{};
        r.detalle = e.Mensaje();
        r.diarioPendiente = true;
    } catch (const ErrorBaseDatos& e) {
        // Not a database, or pages that could not be read.
        r = RevisionRespaldo{};
        r.detalle = e.Mensaje();
        r.danado = true;
    }
    return r;
}

}  // namespace

QString CodigoLegibleEn(const QString& ruta) { return CodigoLegible(ruta); }

bool EsDeOtroEstablecimiento(const QString& codigoArchivo, const QString& codigoPropio) {
    const QString propio = codigoPropio.trimmed();
    return !propio.isEmpty() && propio != QLatin1String("0") && codigoArchivo.trimmed() != propio;
}

QString RechazoCopiaSalida(const QString& ruta, int versionActual, const QString& codigoPropio) {
    const RevisionRespaldo r = RevisarRespaldo(ruta, versionActual);
    switch (r.estado) {
    case EstadoRespaldo::Invalido:
        return r.detalle.isEmpty() ? QStringLiteral("No es una base de datos del Sistema PLUVA.") : r.detalle;
    case EstadoRespaldo::Danado:
        return QStringLiteral("No contiene los datos del establecimiento ni la versión de su base de datos.");
    case EstadoRespaldo::Version:
        return QStringLiteral("Es de la versión %1, que el Sistema PLUVA no puede actualizar.").arg(r.version);
    case EstadoRespaldo::Valido: break;
    }
    QString propio = codigoPropio.trimmed();
    if (propio.isEmpty() || propio == QLatin1String("0")) propio = CodigoLegible(RutaPrograma(ArchivoBaseDatos));
    if (EsDeOtroEstablecimiento(r.codigo, propio))
        return QStringLiteral("Pertenece a otro establecimiento de salud (código %1); el código de este establecimiento es %2.")
            .arg(r.codigo.trimmed(), propio);
    return QString();
}

} // namespace pluva
