/*
 * Reads the facility record and the current user's row into the login context's globals, and
 * writes back one user preference. CargarEstablecimiento builds its query column by column, so it
 * also works on a database that an upgrade has not yet extended. The other readers query
 * TblAdministrativos, TblActualizaciones, TblProgramas or TblUsuarios and return a value or set a
 * global flag. RecargarUsuario needs UsuarioActual to be set already, because it uses that id to
 * find the row it reloads.
 */
#include "domain/establecimiento.h"

#include <QStringList>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/interno.h"

namespace pluva {

using namespace interno;

Veredicto CargarEstablecimiento(Conexion& db) {
    // A database of an older version is read at login, before its upgrade: the columns
    // the upgrades add are read only where they exist (the upgrade's values otherwise).
    const auto columna = [&db](const QString& nombre, const QString& alias, const QString& porOmision) {
        // A missing column is replaced by a literal with the same alias, so every read by alias
        // below still finds its value.
        return db.ExisteColumna(QStringLiteral("TblAdministrativos"), nombre)
                   ? QStringLiteral("a.%1 AS %2").arg(nombre, alias)
                   : QStringLiteral("%1 AS %2").arg(porOmision, alias);
    };
    QStringList agregadas{columna(QStringLiteral("AdmUlt"), QStringLiteral("Ult"), QStringLiteral("NULL")),
                          columna(QStringLiteral("AdmHra"), QStringLiteral("Hra"), QStringLiteral("''"))};
    // These are the defaults used for AdmCt1..AdmCt5 when the columns are absent. Only the second
    // one is 1.
    const char* banderas[] = {"0", "1", "0", "0", "0"};
    for (int i = 1; i <= 5; ++i)
        agregadas << columna(QStringLiteral("AdmCt%1").arg(i), QStringLiteral("Ct%1").arg(i), QLatin1String(banderas[i - 1]));
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT a.AdmCod AS Cod, b.DepNom AS Dep, a.AdmRed AS Red, a.AdmMun AS Mun, a.AdmCla AS Cla, "
        "a.AdmEst AS Est, a.AdmDir AS Dir, a.AdmTel AS Tel, a.AdmTip AS Tip, a.AdmNiv AS Niv, "
        "a.AdmMax AS Max, a.AdmMin AS Min, c.ResNom AS Nom, c.ResApe AS Ape, c.ResApm AS Apm, ") +
        agregadas.join(QStringLiteral(", ")) + QStringLiteral(" "
        "FROM TblAdministrativos AS a "
        "JOIN TblDepartamentos AS b ON a.DepCod = b.DepCod "
        "JOIN TblResponsables AS c ON a.ResId = c.ResId "
        "LIMIT 1"));
    // Both joins are inner joins, so a facility row whose department or responsible person is
    // missing also counts as no row.
    if (!q.Siguiente()) {
        FechaUltimoIngreso = QDate(2000, 1, 1);
        return Rechazo(QStringLiteral("El Sistema PLUVA no tiene la actualización de redes de salud.\n\n"
                                      "Vea actualizaciones en:\n"
                                      "Administración > Acerca del Sistema PLUVA o presione (F11)."));
    }
    CodigoEstablecimiento = q.Texto(QStringLiteral("Cod"));
    NombreDepartamento = q.Texto(QStringLiteral("Dep"));
    RedSalud = q.Texto(QStringLiteral("Red"));
    MunicipioEstablecimiento = q.Texto(QStringLiteral("Mun"));
    ClaseEstablecimiento = q.Texto(QStringLiteral("Cla"));
    NombreEstablecimiento = q.Texto(QStringLiteral("Est"));
    DireccionEstablecimiento = q.Texto(QStringLiteral("Dir"));
    TelefonoEstablecimiento = q.Texto(QStringLiteral("Tel"));
    TipoEstablecimiento = q.Texto(QStringLiteral("Tip"));
    NivelEstablecimiento = q.Texto(QStringLiteral("Niv"));
    MesesMaximo = q.Texto(QStringLiteral("Max"));
    MesesMinimo = q.Texto(QStringLiteral("Min"));
    FechaUltimoIngreso = FechaDeTexto(q.Texto(QStringLiteral("Ult")));
    HoraUltimoIngreso = q.Texto(QStringLiteral("Hra"));
    NombreResponsable = q.Texto(QStringLiteral("Nom")) + QLatin1Char(' ') + q.Texto(QStringLiteral("Ape")) +
                        QLatin1Char(' ') + q.Texto(QStringLiteral("Apm"));
    // ConfiguracionEstablecimiento is filled from index 1 to 5, matching the column numbers Ct1 to
    // Ct5.
    for (int i = 1; i <= 5; ++i)
        ConfiguracionEstablecimiento[i] = static_cast<int>(q.Entero(QStringLiteral("Ct%1").arg(i)));
    return std::nullopt;
}

QString ObtenerUltimoRegistro(Conexion& db) {
    Consulta q = db.Consultar(QStringLiteral("SELECT a.AdmUlt AS Fch, a.AdmHra AS Hra FROM TblAdministrativos AS a LIMIT 1"));
    if (!q.Siguiente()) return QString();
    return MostrarFecha(q.Texto(0)) + QStringLiteral(" a horas: ") + q.Texto(1);
}

int ObtenerVersionBaseDatos(Conexion& db) {
    Consulta q = db.Consultar(QStringLiteral("SELECT a.AdmVer AS Ver FROM TblAdministrativos AS a LIMIT 1"));
    if (!q.Siguiente()) return 0;
    // A row whose version is null is treated as an error, not as version 0. Zero is kept for the
    // case where there is no facility row at all.
    if (q.EsNulo(0)) throw ErrorBaseDatos(QStringLiteral("La versión de la base de datos está vacía."));
    return static_cast<int>(q.Entero(0));
}

bool ExistenActualizacionesPendientes(Conexion& db) {
    // IS NOT compares nulls as values: a null on one side only counts as a difference, and two
    // nulls count as equal.
    return db.Escalar(QStringLiteral("SELECT 1 FROM TblActualizaciones AS a "
                                     "WHERE a.ActAct IS NOT a.ActFch LIMIT 1"))
        .isValid();
}

void VerificarProgramasPrestaciones(Conexion& db) {
    ExisteProgramaServicios =
        db.Escalar(QStringLiteral("SELECT a.PrgId AS Id FROM TblProgramas AS a WHERE a.PrgAct = 1 AND a.PrgTip = 3 LIMIT 1"))
            .isValid();
}

void RecargarUsuario(Conexion& db) {
    Consulta q = db.Consultar(QStringLiteral(
                                  "SELECT a.UsuId AS Id, a.UsuDsr AS Dsr, a.UsuRel AS Rel, a.UsuBus AS Bus, "
                                  "a.UsuVe1 AS Ve1, a.UsuVe2 AS Ve2, a.UsuVe3 AS Ve3, a.UsuVe4 AS Ve4, "
                                  "a.UsuVe5 AS Ve5, a.UsuVe6 AS Ve6 FROM TblUsuarios AS a WHERE a.UsuId = ?"),
                              {UsuarioActual});
    if (!q.Siguiente()) throw ErrorBaseDatos(QStringLiteral("El usuario actual no está registrado."));
    // The id is read back from the row it was looked up by, so it stays the same value.
    UsuarioActual = static_cast<int>(q.Entero(QStringLiteral("Id")));
    PreferenciaBusqueda = static_cast<int>(q.Entero(QStringLiteral("Bus")));
    DispensadorUsuario = static_cast<int>(q.Entero(QStringLiteral("Dsr")));
    PreferenciaRelacionados = static_cast<int>(q.Entero(QStringLiteral("Rel")));
    for (int i = 1; i <= 6; ++i) AccesoDirecto[i] = q.Texto(QStringLiteral("Ve%1").arg(i));
}

void GuardarPreferenciaBusqueda(Conexion& db, int valor) {
    // The reports-only session, which may not write, keeps the preference for itself in
    // memory (a closed period's archive refuses the change as any other write).
    if (SesionSoloLectura && db.SoloLectura()) {
        // Only when the session is reports-only and the connection is read-only. In every other
        // case the update runs, and a read-only archive fails on it like any other write.
        PreferenciaBusqueda = valor;
        return;
    }
    db.Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuBus = ? WHERE UsuId = ?"), {valor, UsuarioActual});
    // Memory changes only after the update has succeeded, so a failed write leaves
    // PreferenciaBusqueda at its old value.
    PreferenciaBusqueda = valor;
}

} // namespace pluva
