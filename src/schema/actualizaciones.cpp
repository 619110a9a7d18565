/*
 * Brings a database from schema version 15, 16, 17 or 18 up to the current one within one
 * transaction. ActualizarBaseDatos picks an entry by version, and each entry calls Actualizar with
 * its starting version. Actualizar drives an Actualizacion through fixed steps: the version-15
 * programming layout, creating or completing every schema table, the service catalogue rebuild,
 * flags, diagnosis sources, password hashing, indexes and the version stamp. Paso reports each
 * step to the caller's progress callback. The in-memory version values change only after the
 * transaction is confirmed.
 */
#include "schema/actualizaciones.h"

#include "core/claves.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "schema/esquema.h"
#include "schema/filas_fijas.h"
#include "schema/tablas.h"

namespace pluva {
namespace {

// Value given to a column on the rows a table already holds when an upgrade adds it;
// columns not listed stay Null.
QVariant ValorColumnaNueva(const QString& tabla, const QString& columna) {
    struct Valor {
        const char* tabla;
        const char* columna;
        QVariant valor;
    };
    // Both names are matched case-insensitively and the first match wins, so ("tblinsumos",
    // "nivcod") yields "0"; a pair not listed returns an invalid QVariant, which callers read as
    // "leave Null".
    static const Valor valores[] = {
        {"TblUsuarios", "UsuAct", 1},
        {"TblProgramacion", "PgmObs", QStringLiteral("0")},
        {"TblProgramaciones", "PgsTip", 1},
        {"TblProgramaciones", "FinId", 1},
        {"TblProgramaciones", "PrgId", 0},
        {"TblProgramaciones", "PgsPer", QStringLiteral("0")},
        {"TblProgramaciones", "PgsCla", QStringLiteral("0")},
        {"TblMedicamentos", "NivCod", QStringLiteral("0")},
        {"TblInsumos", "NivCod", QStringLiteral("0")},
        {"TblReactivos", "NivCod", QStringLiteral("0")},
        {"TblPrestaciones", "NivCod", QStringLiteral("0")},
    };
    for (const auto& v : valores)
        if (tabla.compare(QLatin1String(v.tabla), Qt::CaseInsensitive) == 0 &&
            columna.compare(QLatin1String(v.columna), Qt::CaseInsensitive) == 0)
            return v.valor;
    return QVariant();
}

class Actualizacion {
public:
    // The total is the table count plus five: CompletarTablas steps once per table and Actualizar
    // adds five Paso calls of its own, so the last step reports total of total.
    Actualizacion(Conexion& db, const ProgresoActualizacion& progreso)
        : db_(db), progreso_(progreso),
          total_(static_cast<int>(TablasEsquema().size()) + 5) {}

    // The count advances even when the callback tests false; only the report is skipped.
    void Paso() {
        ++paso_;
        if (progreso_) progreso_(paso_, total_);
    }

    // Programmings before version 15 kept the user, source, year and interval in columns
    // that the version-15 layout replaces; the period text keeps the year when known.
    void ProgramacionesVersion15() {
        const QString pgs = QStringLiteral("TblProgramaciones");
        if (db_.ExisteTabla(pgs)) {
            // This must be read before AgregarColumnasFaltantes adds PgsPer, or the copy from
            // PgsAno below would never run.
            const bool teniaPeriodo = db_.ExisteColumna(pgs, QStringLiteral("PgsPer"));
            AgregarColumnasFaltantes(*BuscarTablaEsquema(pgs));
            // The added PgsPer first holds "0" from ValorColumnaNueva; rows with a year get it as
            // text, e.g. PgsAno 2012 gives "2012", while null or 0 years keep "0".
            if (!teniaPeriodo && db_.ExisteColumna(pgs, QStringLiteral("PgsAno")))
                db_.Ejecutar(QStringLiteral("UPDATE TblProgramaciones SET PgsPer = CAST(CAST(PgsAno AS INTEGER) AS TEXT) "
                                            "WHERE PgsAno IS NOT NULL AND CAST(PgsAno AS INTEGER) > 0"));
            // The old columns go only after their data was copied; EliminarColumna skips any that
            // are absent.
            for (const char* c : {"UsuId", "PgsFin", "PgsAno", "PgsInt"}) EliminarColumna(pgs, QLatin1String(c));
        }
        const QString pgm = QStringLiteral("TblProgramacion");
        if (db_.ExisteTabla(pgm)) {
            AgregarColumnasFaltantes(*BuscarTablaEsquema(pgm));
            EliminarColumna(pgm, QStringLiteral("ObsId"));
        }
    }

    // Every table of version 19: created when missing, completed when it lacks columns.
    void CompletarTablas() {
        for (const auto& tabla : TablasEsquema()) {
            // A new table gets the full current layout at once, so it needs no fill values.
            if (!db_.ExisteTabla(tabla.nombre))
                db_.Ejecutar(SqlCrearTabla(tabla));
            else
                AgregarColumnasFaltantes(tabla);
            Paso();
        }
    }

    // The service catalogue in the version-19 layout, keeping every row.
    void ReconstruirPrestaciones() {
        // The table is rebuilt under a second name: shared columns are copied, columns the old
        // table lacked get their listed values, then the old table is dropped and the new one
        // renamed.
        const TablaEsquema& tabla = *BuscarTablaEsquema(QStringLiteral("TblPrestaciones"));
        const QString nueva = QStringLiteral("TblPrestacionesNueva");
        // A table already holding this name would make the CREATE below fail.
        db_.Ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + nueva);
        db_.Ejecutar(SqlCrearTabla(tabla, nueva));
        if (db_.ExisteTabla(tabla.nombre)) {
            QStringList comunes;
            for (const auto& c : tabla.columnas)
                if (db_.ExisteColumna(tabla.nombre, c.nombre)) comunes << c.nombre;
            if (!comunes.isEmpty()) {
                const QString lista = comunes.join(QStringLiteral(", "));
                db_.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(nueva, lista, tabla.nombre));
            }
            for (const auto& c : tabla.columnas) {
                const QVariant v = ValorColumnaNueva(tabla.nombre, c.nombre);
                // Only columns absent from the old table get a fill value; copied columns keep
                // their data.
                if (!comunes.contains(c.nombre, Qt::CaseInsensitive) && v.isValid())
                    db_.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?1").arg(nueva, c.nombre), {v});
            }
            db_.Ejecutar(QStringLiteral("DROP TABLE ") + tabla.nombre);
        }
        // The rename also runs when no old catalogue existed, leaving an empty one in the new
        // layout.
        db_.Ejecutar(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(nueva, tabla.nombre));
    }

    void Banderas() {
        // The five flags AdmCt1 … AdmCt5 are set on every row in order, e.g. AdmCt2 = 1 and the
        // rest 0.
        const int valores[] = {0, 1, 0, 0, 0};
        for (int i = 0; i < 5; ++i)
            db_.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCt%1 = ?1").arg(i + 1), {valores[i]});
    }

    // Diagnoses come out of an upgrade without source or programme; the user moves them
    // back through the diagnosis picker's "Registros". Row 0 keeps its fixed values.
    void DiagnosticosSinFuente() {
        db_.Ejecutar(QStringLiteral("UPDATE TblDiagnosticos SET FinId = 0, PrgId = 0 WHERE DiaId <> 0"));
    }

    // Older versions kept the users' passwords in clear: from now on only their hashes.
    void CifrarClavesUsuarios() {
        if (!db_.ExisteTabla(QStringLiteral("TblUsuarios"))) return;
        // All plain passwords are gathered before any UPDATE, so the table is not changed while
        // its query is still being read.
        std::vector<std::pair<qint64, QString>> claros;
        Consulta c = db_.Consultar(QStringLiteral("SELECT UsuId, UsuPsw FROM TblUsuarios"));
        while (c.Siguiente())
            if (!EsClaveCifrada(c.Texto(1))) claros.emplace_back(c.Entero(0), c.Texto(1));
        for (const auto& [id, clave] : claros)
            db_.Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuPsw = ?1 WHERE UsuId = ?2"), {CifrarClave(clave), id});
    }

    void Versiones() {
        // The exception leaves Actualizar before t.Confirmar().
        if (!db_.Escalar(QStringLiteral("SELECT 1 FROM TblAdministrativos LIMIT 1")).isValid())
            throw ErrorBaseDatos(QStringLiteral("La base de datos no tiene el registro del establecimiento."));
        // Every row of TblAdministrativos is stamped, with no WHERE.
        db_.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = ?1, AdmVSi = ?2"),
                     {VersionEsquemaActual, VersionPrograma()});
    }

private:
    void AgregarColumnasFaltantes(const TablaEsquema& tabla) {
        for (const auto& c : tabla.columnas) {
            if (db_.ExisteColumna(tabla.nombre, c.nombre)) continue;
            // A required column needs a default for the rows already there.
            const QString porOmision = c.requerida ? QStringLiteral("''") : QString();
            db_.Ejecutar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tabla.nombre, SqlColumna(c, porOmision)));
            const QVariant v = ValorColumnaNueva(tabla.nombre, c.nombre);
            // The listed value then replaces the default on every existing row.
            if (v.isValid()) db_.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?1").arg(tabla.nombre, c.nombre), {v});
        }
    }

    void EliminarColumna(const QString& tabla, const QString& columna) {
        if (!db_.ExisteColumna(tabla, columna)) return;
        // An index on the column would block its removal; it goes first.
        QStringList indices;
        Consulta c = db_.Consultar(QStringLiteral("SELECT i.name FROM pragma_index_list(?1) AS i "
                                                  "WHERE EXISTS (SELECT 1 FROM pragma_index_info(i.name) AS x "
                                                  "WHERE x.name = ?2 COLLATE NOCASE)"),
                                   {tabla, columna});
        while (c.Siguiente()) indices << c.Texto(0);
        for (const auto& i : indices)
            if (EsIdentificador(i)) db_.Ejecutar(QStringLiteral("DROP INDEX ") + i);
        db_.Ejecutar(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabla, columna));
    }

    Conexion& db_;
    const ProgresoActualizacion& progreso_;
    int total_;
    int paso_ = 0;
};

// `desde` chooses the optional steps. For example, 16 skips the version-15 step and the rebuild
// but runs Banderas, while 18 runs only the common steps. `anioGestion` counts only for 17.
void Actualizar(Conexion& db, int desde, int anioGestion, const ProgresoActualizacion& progreso) {
    {
        Transaccion t(db);
        Actualizacion a(db, progreso);
        if (desde <= 15) a.ProgramacionesVersion15();
        a.Paso();
        a.CompletarTablas();
        if (desde == 17 && anioGestion > 2013) a.ReconstruirPrestaciones();
        a.Paso();
        if (desde <= 17) a.Banderas();
        a.DiagnosticosSinFuente();
        a.CifrarClavesUsuarios();
        a.Paso();
        CrearIndicesEsquema(db);
        a.Paso();
        a.Versiones();
        a.Paso();
        t.Confirmar();
    }
    // These are set only after the transaction block ends normally; an exception leaves them
    // unchanged.
    VersionBaseDatos = VersionEsquemaActual;
    VersionSistema = VersionPrograma();
}

} // namespace

void ActualizarDesdeVersion15(Conexion& conexion, const ProgresoActualizacion& progreso) {
    Actualizar(conexion, 15, 0, progreso);
}

void ActualizarDesdeVersion16(Conexion& conexion, const ProgresoActualizacion& progreso) {
    Actualizar(conexion, 16, 0, progreso);
}

void ActualizarDesdeVersion17(Conexion& conexion, int anioGestion, const ProgresoActualizacion& progreso) {
    Actualizar(conexion, 17, anioGestion, progreso);
}

void ActualizarDesdeVersion18(Conexion& conexion, const ProgresoActualizacion& progreso) {
    Actualizar(conexion, 18, 0, progreso);
}

// Returns false and touches nothing for a version without an upgrade path, such as 14 or 19.
bool ActualizarBaseDatos(Conexion& conexion, int version, int anioGestion, const ProgresoActualizacion& progreso) {
    switch (version) {
    case 15: ActualizarDesdeVersion15(conexion, progreso); return true;
    case 16: ActualizarDesdeVersion16(conexion, progreso); return true;
    case 17: ActualizarDesdeVersion17(conexion, anioGestion, progreso); return true;
    case 18: ActualizarDesdeVersion18(conexion, progreso); return true;
    default: return false;
    }
}

} // namespace pluva
