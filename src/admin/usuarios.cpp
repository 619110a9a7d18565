/*
 * Keeps the user accounts: each user is a dispenser row holding the person's data plus an account
 * row pointing at it, and every name check refuses the installation and reports-only names as well
 * as any stored name. GuardarUsuario writes both rows, and on the first save of an installation
 * the stage record, in one transaction. It returns a UsuarioRegistrado that the caller then passes
 * to AdoptarUsuario, which makes that user the session's user only when the save recorded stage 2.
 * Passwords go through CifrarClave on the way in and ComprobarClaveGuardada on the way out, so
 * only hashes reach the table.
 */
#include "admin/usuarios.h"

#include "core/ajustes.h"
#include "core/claves.h"
#include "core/contexto.h"
#include "domain/ids.h"
#include "domain/restriccion.h"
#include "platform/reloj.h"

namespace pluva {

bool ExisteNombreUsuario(Conexion& conexion, const QString& nombre) {
    const QString buscado = nombre.trimmed();
    // Both sides are trimmed and compared without case, so " Luis " typed against a stored "LUIS"
    // counts as taken.
    const auto igual = [&](const QString& otro) { return otro.trimmed().compare(buscado, Qt::CaseInsensitive) == 0; };
    // The reserved names are refused before any query runs.
    if (igual(UsuarioInstalacion()) || igual(UsuarioReportes())) return true;
    // Compared here rather than in SQL: SQLite folds the case of ASCII letters only (Ñ/ñ).
    Consulta q = conexion.Consultar(QStringLiteral("SELECT a.UsuNom FROM TblUsuarios AS a"));
    // Every stored name is read and compared, active accounts or not, and the loop stops at the
    // first match.
    while (q.Siguiente())
        if (igual(q.Texto(0))) return true;
    return false;
}

// The inner join leaves out accounts whose dispenser row is missing. The DsrId > 0 filter leaves
// out dispensers with id 0 or below.
std::vector<FilaUsuario> ListarUsuarios(Conexion& conexion) {
    std::vector<FilaUsuario> filas;
    Consulta q = conexion.Consultar(QStringLiteral(
        "SELECT a.UsuId, b.DsrNom, b.DsrApe, b.DsrApm, a.UsuNom, a.UsuAct "
        "FROM TblUsuarios AS a INNER JOIN TblDispensadores AS b ON a.DsrId = b.DsrId "
        "WHERE b.DsrId > 0"));
    while (q.Siguiente()) {
        FilaUsuario f;
        f.id = static_cast<int>(q.Entero(0));
        f.nombres = q.Texto(1);
        f.apellidoPaterno = q.Texto(2);
        f.apellidoMaterno = q.Texto(3);
        f.usuario = q.Texto(4);
        f.activo = static_cast<int>(q.Entero(5));
        filas.push_back(f);
    }
    return filas;
}

// The checks, the inserts and the stage and last-use stamps all run under one Transaccion. Any
// throw restores RestriccionActual and passes the exception on.
UsuarioRegistrado GuardarUsuario(Conexion& conexion, const DatosUsuario& d) {
    // The hash is made before the transaction: it is slow on purpose.
    const QString hash = CifrarClave(d.clave);
    // Saved so that a failed save leaves RestriccionActual as it was on entry, whatever the steps
    // inside the try did to it.
    const int etapaAnterior = RestriccionActual;
    UsuarioRegistrado r;
    try {
        Transaccion t(conexion);
        // The name is checked again inside the transaction, right before writing, and the throw
        // comes before any insert.
        if (ExisteNombreUsuario(conexion, d.usuario))
            throw ErrorUsuarioRepetido(QStringLiteral("Usuario repetido: ") + d.usuario);

        // The next id is the highest plus one. An empty table gives COALESCE 0, so the first
        // dispenser gets 1; a highest of 7 gives 8.
        r.dsrId = static_cast<int>(
                      conexion.Escalar(QStringLiteral("SELECT COALESCE(MAX(DsrId), 0) FROM TblDispensadores")).toLongLong()) +
                  1;
        // Names and phone number are stored trimmed. Document, department code and email are
        // stored as given.
        conexion.Insertar(QStringLiteral("TblDispensadores"),
                          {{QStringLiteral("DsrId"), r.dsrId},
                           {QStringLiteral("DsrNom"), d.nombres.trimmed()},
                           {QStringLiteral("DsrApe"), d.apellidoPaterno.trimmed()},
                           {QStringLiteral("DsrApm"), d.apellidoMaterno.trimmed()},
                           {QStringLiteral("DsrIde"), d.documento},
                           {QStringLiteral("DepCod"), d.departamento},
                           {QStringLiteral("PrfId"), d.profesion},
                           {QStringLiteral("CarId"), d.cargo},
                           {QStringLiteral("DsrCel"), d.celular.trimmed()},
                           {QStringLiteral("DsrCor"), d.correo},
                           {QStringLiteral("DsrSts"), 1},
                           {QStringLiteral("DsrAct"), 1}});

        // Same highest-plus-one rule as the dispenser id, applied to UsuId.
        r.usuId = static_cast<int>(
                      conexion.Escalar(QStringLiteral("SELECT COALESCE(MAX(UsuId), 0) FROM TblUsuarios")).toLongLong()) +
                  1;
        // Both UsuDsr and DsrId take the new dispenser id. The password column gets only the hash
        // made before the transaction.
        conexion.Insertar(QStringLiteral("TblUsuarios"),
                          {{QStringLiteral("UsuId"), r.usuId},
                           {QStringLiteral("UsuNom"), d.usuario},
                           {QStringLiteral("UsuPsw"), hash},
                           {QStringLiteral("UsuBus"), 1},
                           {QStringLiteral("UsuRel"), 0},
                           {QStringLiteral("UsuDsr"), r.dsrId},
                           {QStringLiteral("DsrId"), r.dsrId},
                           {QStringLiteral("UsuVe1"), 0},
                           {QStringLiteral("UsuVe2"), 0},
                           {QStringLiteral("UsuVe3"), 0},
                           {QStringLiteral("UsuVe4"), 0},
                           {QStringLiteral("UsuVe5"), 0},
                           {QStringLiteral("UsuVe6"), 0},
                           {QStringLiteral("UsuVto"), 1},
                           {QStringLiteral("UsuDis"), 1},
                           {QStringLiteral("UsuSdo"), 1},
                           {QStringLiteral("UsuCos"), 1},
                           {QStringLiteral("UsuFch"), Hoy().toString(Qt::ISODate)},
                           {QStringLiteral("UsuAct"), 1}});

        // Only a save made while the stage is 1 records stage 2. That flag is what lets
        // AdoptarUsuario switch the session to this user.
        if (RestriccionActual == 1) {
            RegistrarRestriccion(conexion, 2);
            r.etapaRegistrada = true;
        }
        GuardarUltimoRegistro(conexion);
        // The commit comes last, so the two rows, the stage and the last-use stamp are written
        // together.
        t.Confirmar();
    } catch (...) {
        // Rethrown after the restore, so callers still see ErrorUsuarioRepetido or any database
        // error.
        RestriccionActual = etapaAnterior;
        throw;
    }
    return r;
}

void AdoptarUsuario(const UsuarioRegistrado& registrado, const QString& nombreUsuario) {
    // Later registrations return here and leave the session's user, name and dispenser untouched.
    if (!registrado.etapaRegistrada) return;
    UsuarioActual = registrado.usuId;
    NombreUsuario = nombreUsuario;
    DispensadorUsuario = registrado.dsrId;
}

// Sets the account inactive in its own transaction.
void InactivarUsuario(Conexion& conexion, int usuId) {
    Transaccion t(conexion);
    conexion.Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuAct = 0 WHERE UsuId = ?1"), {usuId});
    t.Confirmar();
}

// Same comparison as ExisteNombreUsuario, except that the account being edited is left out of the
// query. A user can therefore keep their own name, but still cannot take a reserved one.
bool ExisteNombreOtroUsuario(Conexion& conexion, const QString& nombre, int exceptoUsuId) {
    const QString buscado = nombre.trimmed();
    const auto igual = [&](const QString& otro) { return otro.trimmed().compare(buscado, Qt::CaseInsensitive) == 0; };
    if (igual(UsuarioInstalacion()) || igual(UsuarioReportes())) return true;
    Consulta q = conexion.Consultar(QStringLiteral("SELECT a.UsuNom FROM TblUsuarios AS a WHERE a.UsuId <> ?1"), {exceptoUsuId});
    while (q.Siguiente())
        if (igual(q.Texto(0))) return true;
    return false;
}

bool ComprobarClaveUsuario(Conexion& conexion, int usuId, const QString& clave) {
    // An empty password is refused without querying.
    if (clave.isEmpty()) return false;
    Consulta q = conexion.Consultar(QStringLiteral("SELECT a.UsuPsw FROM TblUsuarios AS a WHERE a.UsuId = ?1"), {usuId});
    // An unknown usuId gives no row, so Siguiente is false and the check fails.
    return q.Siguiente() && ComprobarClaveGuardada(clave, q.Texto(0));
}

// Opens no transaction, so the caller's transaction decides whether the new hash is kept.
void CambiarClaveUsuario(Conexion& conexion, int usuId, const QString& clave) {
    conexion.Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuPsw = ?1 WHERE UsuId = ?2"), {CifrarClave(clave), usuId});
}

// Counts accounts with nonzero UsuAct, excluding the given one. With three active accounts that
// include it, the result is 2.
int ContarOtrosUsuariosActivos(Conexion& conexion, int exceptoUsuId) {
    return conexion
        .Escalar(QStringLiteral("SELECT COUNT(*) FROM TblUsuarios AS a WHERE a.UsuAct <> 0 AND a.UsuId <> ?1"), {exceptoUsuId})
        .toInt();
}

} // namespace pluva
