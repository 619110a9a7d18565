#pragma once
// Users of the system: each user is one dispenser row (the person's data) and one account
// row linked to it. Passwords are kept only as salted hashes and never leave this module.
#include <QString>
#include <vector>

#include "core/basedatos.h"

namespace pluva {

struct DatosUsuario {
    QString nombres;
    QString apellidoPaterno;
    QString apellidoMaterno;
    QString documento;
    QString departamento;  // DepCod of the place of issue
    int profesion = 0;     // PrfId
    int cargo = 0;         // CarId
    QString celular;
    QString correo;
    QString usuario;       // UsuNom
    QString clave;         // as typed; stored only as its hash
};

struct FilaUsuario {
    int id = 0;
    QString nombres;
    QString apellidoPaterno;
    QString apellidoMaterno;
    QString usuario;
    int activo = 0;
};

struct UsuarioRegistrado {
    int usuId = 0;
    int dsrId = 0;
    bool etapaRegistrada = false;  // the save recorded stage 2
};

// Thrown by GuardarUsuario when the user name was taken between the check and the save.
using ErrorUsuarioRepetido = ErrorDuplicado;

// What the list shows in place of any password: a fixed mask, so that neither the password
// nor its length is revealed.
inline const QString MascaraClave = QStringLiteral("??????");

// True when the user name is taken: an account (active or not) already has it, or it is
// the name of the installation account or of the reports-only login. Names are compared
// without regard to case ("luis" is taken by "LUIS").
bool ExisteNombreUsuario(Conexion& conexion, const QString& nombre);

// The users linked to a real dispenser (DsrId > 0), active or not, in table order.
std::vector<FilaUsuario> ListarUsuarios(Conexion& conexion);

// Writes the dispenser row and the account row in one transaction, records stage 2 when
// the current stage is 1, and stamps the facility's last use. Throws ErrorUsuarioRepetido
// when the name exists by then (nothing written).
UsuarioRegistrado GuardarUsuario(Conexion& conexion, const DatosUsuario& datos);

// The first user of an installation (the save that recorded stage 2) becomes the current
// user of the session; any later registration leaves the session's user as it was.
void AdoptarUsuario(const UsuarioRegistrado& registrado, const QString& nombreUsuario);

// Sets UsuAct = 0 on the account; the dispenser row stays as it is.
void InactivarUsuario(Conexion& conexion, int usuId);

// ---- the user's own record (record maintenance)
// True when another account than `exceptoUsuId` (or the installation or reports-only name)
// has the name, compared without regard to case.
bool ExisteNombreOtroUsuario(Conexion& conexion, const QString& nombre, int exceptoUsuId);
// True when the typed password matches what the account stores (its hash).
bool ComprobarClaveUsuario(Conexion& conexion, int usuId, const QString& clave);
// Stores the hash of a new password on the account (inside the caller's transaction).
void CambiarClaveUsuario(Conexion& conexion, int usuId, const QString& clave);
// Active accounts other than `exceptoUsuId`.
int ContarOtrosUsuariosActivos(Conexion& conexion, int exceptoUsuId);

} // namespace pluva
