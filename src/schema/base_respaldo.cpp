#include "schema/base_respaldo.h"

#include <QDate>

#include "schema/archivos_intercambio.h"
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

bool TablaConocida(const QString& nombre) {
    if (nombre.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive)) return true;  // SQLite's own
    return BuscarTablaEsquema(nombre) != nullptr;
}

// Every object of the file's schema: tables of the facility database (real ones) and
// indexes on them. Anything else is named.
QString ObjetoAjeno(ArchivoIntercambio& archivo) {
    QString ajeno;
    archivo.Leer(QStringLiteral("SELECT type, name, tbl_name, rootpage FROM sqlite_master"), {}, [&](const Consulta& q) {
        const QString tipo = q.Texto(0), nombre = q.Texto(1), tabla = q.Texto(2);
        const bool real = q.Entero(3) > 0;
        if (tipo == QLatin1String("table") && real && TablaConocida(nombre)) return true;
        if (tipo == QLatin1String("index") && TablaConocida(tabla)) return true;
        ajeno = tipo + QLatin1Char(' ') + nombre;
        return false;
    });
    return ajeno;
}

QString FechaMostrada(const QString& iso) {
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

}  // namespace

RevisionRespaldo RevisarRespaldo(const QString& ruta, int versionActual) {
    RevisionRespaldo r;
    try {
        ArchivoIntercambio archivo(ruta, LimitesBaseDatos());
        // The schema first: it is read before any page of the tables.
        if (const QString ajeno = ObjetoAjeno(archivo); !ajeno.isEmpty()) {
            r.detalle = QStringLiteral("Contiene un objeto que no es de la base de datos del Sistema PLUVA: ") + ajeno;
            return r;
        }
        if (const auto paginas = archivo.ComprobarPaginas()) {
            r.detalle = *paginas;
            return r;
        }
        if (!archivo.TieneColumna(QStringLiteral("TblMovimientoBot"), QStringLiteral("MvbId"))) {
            r.detalle = QStringLiteral("No contiene la tabla TblMovimientoBot.");
            return r;
        }
        archivo.Db().Escalar(QStringLiteral("SELECT a.MvbId FROM TblMovimientoBot AS a LIMIT 1"));
        // The version and the facility; a missing table or column counts as no version.
        if (archivo.TieneColumna(QStringLiteral("TblAdministrativos"), QStringLiteral("AdmVer"))) {
            Consulta q = archivo.Db().Consultar(QStringLiteral("SELECT a.AdmVer FROM TblAdministrativos AS a LIMIT 1"));
            if (q.Siguiente() && !q.EsNulo(0)) {
                bool ok = false;
                const int v = q.Texto(0).trimmed().toInt(&ok);
                if (ok) r.version = v;
            }
        }
        if (r.version == 0) {
            r.estado = EstadoRespaldo::Danado;
            return r;
        }
        if (r.version < VersionMinimaRespaldo || r.version > versionActual) {
            r.estado = EstadoRespaldo::Version;
            return r;
        }
        const auto texto = [&](const char* tabla, const char* columna, const QString& sql) -> QString {
            if (!archivo.TieneColumna(QString::fromLatin1(tabla), QString::fromLatin1(columna))) return QString();
            const QVariant v = archivo.Db().Escalar(sql);
            return v.isValid() && !v.isNull() ? v.toString() : QString();
        };
        r.codigo = texto("TblAdministrativos", "AdmCod", QStringLiteral("SELECT a.AdmCod FROM TblAdministrativos AS a LIMIT 1"));
        const QString ult =
            texto("TblAdministrativos", "AdmUlt", QStringLiteral("SELECT a.AdmUlt FROM TblAdministrativos AS a LIMIT 1"));
        const QString hra =
            texto("TblAdministrativos", "AdmHra", QStringLiteral("SELECT a.AdmHra FROM TblAdministrativos AS a LIMIT 1"));
        if (!ult.isEmpty()) r.ultimoRegistro = FechaMostrada(ult) + QStringLiteral(" a horas: ") + hra;
        const QString mov = texto("TblMovimiento", "MovFch", QStringLiteral("SELECT MAX(a.MovFch) FROM TblMovimiento AS a"));
        if (!mov.isEmpty()) r.ultimoMovimiento = FechaMostrada(mov);
        r.estado = EstadoRespaldo::Valido;
    } catch (const ErrorBaseDatos& e) {
        r = RevisionRespaldo{};
        r.detalle = e.Mensaje();
    }
    return r;
}

} // namespace pluva
