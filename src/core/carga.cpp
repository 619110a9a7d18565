/*
 * Reads single settings from the open database into the program's shared globals, and writes the
 * current user's choices back. Most loaders run one query and fall back to a fixed default when
 * the column, the row or the value is missing, so the global holds something usable afterwards.
 * The writers update inside a Transaccion and set the global only after Confirmar returns, so a
 * thrown error leaves it as it was. The user queries bind UsuarioActual, so it must already be
 * set.
 */
#include "core/carga.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "platform/reloj.h"

namespace pluva {

void CargarNombresFuentes(Conexion& conexion) {
    // Pointers let one loop fill the three globals in FinId order.
    QString* nombres[] = {&NombreFuente1, &NombreFuente2, &NombreFuente3};
    const QString porDefecto[] = {QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("V")};
    Consulta q = conexion.Consultar(QStringLiteral("Select a.FinNom As Fin "
                                                   "From TblFinanciamiento As a "
                                                   "Where a.FinId > 0 "
                                                   "Order By a.FinId "));
    // i carries over between the loops. With two rows, sources 1 and 2 get their FinNom and source
    // 3 gets "V". Rows past the third are never read, and FinId 0 is skipped.
    int i = 0;
    for (; i < 3 && q.Siguiente(); ++i) *nombres[i] = q.Texto(0);
    for (; i < 3; ++i) *nombres[i] = porDefecto[i];
}

void CargarGestion(Conexion& conexion) {
    const QVariant nro = conexion.Escalar(
        QStringLiteral("Select a.GesNro As Nro From TblGestion As a Order By a.GesId Desc Limit 1"));
    // A null result, from no row or a null GesNro, falls back to Hoy()'s year.
    GestionActual = nro.isNull() ? Hoy().year() : nro.toInt();
}

void CargarRestriccion(Conexion& conexion) {
    const QVariant cod = conexion.Escalar(
        QStringLiteral("Select a.RstCod As Cod From TblRestriccion As a Order By a.RstId Desc Limit 1"));
    RestriccionActual = cod.isNull() ? 0 : cod.toInt();
}

void CargarVersionBaseDatos(Conexion& conexion) {
    // Reset first, so an early return leaves 0 rather than a value from a database loaded earlier.
    VersionBaseDatos = 0;
    // Checking the column first keeps the Select from failing where TblAdministrativos has no
    // AdmVer.
    if (!conexion.ExisteColumna(QStringLiteral("TblAdministrativos"), QStringLiteral("AdmVer"))) return;
    const QVariant v = conexion.Escalar(QStringLiteral("Select a.AdmVer As Ver From TblAdministrativos As a Limit 1"));
    VersionBaseDatos = v.isNull() ? 0 : v.toInt();
}

void CargarVersionSistema(Conexion& conexion) {
    VersionSistema = QStringLiteral("0");
    if (!conexion.ExisteColumna(QStringLiteral("TblAdministrativos"), QStringLiteral("AdmVSi"))) return;
    const QVariant v = conexion.Escalar(QStringLiteral("Select a.AdmVSi As Ver From TblAdministrativos As a Limit 1"));
    if (!v.isNull()) VersionSistema = v.toString();
}

void GuardarVersionSistema(Conexion& conexion, const QString& version) {
    Transaccion t(conexion);
    conexion.Ejecutar(QStringLiteral("Update TblAdministrativos Set AdmVSi = ?1"), {version});
    // The Update has no Where, so every row gets the version. Zero changed rows means no row
    // exists, and the throw comes before Confirmar and before VersionSistema is set.
    if (conexion.Cambios() == 0)
        throw ErrorBaseDatos(QStringLiteral("No existe el registro del establecimiento para guardar la versión."));
    t.Confirmar();
    VersionSistema = version;
}

bool CargarDispensadorUsuario(Conexion& conexion) {
    Consulta q = conexion.Consultar(
        QStringLiteral("Select a.DsrId As Id, a.DsrNom As Nom, a.DsrApe As Ape, a.DsrApm As Apm, a.DsrSts As Sts "
                       "From TblDispensadores As a, TblUsuarios As b "
                       "Where a.DsrId = b.DsrId "
                       "And b.UsuId = ?1 "),
        {UsuarioActual});
    if (!q.Siguiente()) return false;  // the user has no dispenser: nothing changes
    // The parts are joined with single spaces, so an empty part leaves a double space.
    NombreDispensadorUsuario = q.Texto(QStringLiteral("Nom")) + QLatin1Char(' ') + q.Texto(QStringLiteral("Ape")) +
                               QLatin1Char(' ') + q.Texto(QStringLiteral("Apm"));
    MarcaSts = static_cast<int>(q.Entero(QStringLiteral("Sts")));
    return true;
}

void GuardarPreferenciaRelacion(Conexion& conexion, int valor) {
    Transaccion t(conexion);
    conexion.Ejecutar(QStringLiteral("Update TblUsuarios Set UsuRel = ?1 Where UsuId = ?2"), {valor, UsuarioActual});
    t.Confirmar();
    PreferenciaRelacionados = valor;
}

void GuardarDispensadorUsuario(Conexion& conexion, int idDispensador) {
    Transaccion t(conexion);
    conexion.Ejecutar(QStringLiteral("Update TblUsuarios Set UsuDsr = ?1 Where UsuId = ?2"),
                      {idDispensador, UsuarioActual});
    t.Confirmar();
    DispensadorUsuario = idDispensador;
}

int ContarRegistros(Conexion& conexion, const QString& sql, const QVariantList& parametros) {
    // Wrapping the caller's Select as a subquery counts any query, with its ?n placeholders bound
    // from parametros. A null result gives 0.
    const QVariant n = conexion.Escalar(QStringLiteral("Select Count(*) From (") + sql + QStringLiteral(")"), parametros);
    NumeroRegistros = n.toInt();
    return NumeroRegistros;
}

void DesmarcarDatos(Conexion& conexion, const QString& tabla, const QString& columna, const QString& condicion,
                    const QVariantList& parametros) {
    // Only tabla and columna are spliced in as names, so they are checked. condicion goes in as
    // written, so outside values must come through parametros.
    if (!EsIdentificador(tabla) || !EsIdentificador(columna))
        throw ErrorBaseDatos(QStringLiteral("Nombre de tabla o columna no válido."));
    Transaccion t(conexion);
    QString sql = QStringLiteral("Update ") + tabla + QStringLiteral(" Set ") + columna + QStringLiteral(" = 0");
    // A blank or whitespace-only condition clears the column on every row.
    if (!condicion.trimmed().isEmpty()) sql += QStringLiteral(" Where ") + condicion;
    conexion.Ejecutar(sql, parametros);
    t.Confirmar();
}

std::optional<CuentaUsuario> LeerCuentaUsuario(Conexion& conexion, int usuId) {
    Consulta q = conexion.Consultar(QStringLiteral("SELECT a.UsuNom AS Nom, a.UsuPsw AS Psw FROM TblUsuarios AS a "
                                                   "WHERE a.UsuId = ?1"),
                                    {usuId});
    if (!q.Siguiente()) return std::nullopt;
    // Columns are read by position: 0 is UsuNom, 1 is UsuPsw.
    return CuentaUsuario{q.Texto(0), q.Texto(1)};
}

bool HayUsuariosRegistrados(Conexion& conexion) {
    return conexion.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblUsuarios WHERE UsuId > 0")).toLongLong() > 0;
}

} // namespace pluva
