#pragma once
// Record maintenance: one stored record at a time (the user's own account, a patient,
// prescriber, dispenser, representative, diagnosis, local programme, local provider,
// receiver, selected supply or lot) as a list of rows, one per field, that the
// modification window shows and edits and that one save writes back with its audit row.
//
// The row model is typed: each row knows the column it writes, its label, the value shown,
// the hidden code behind a list choice, its editor and validator, whether it may be edited
// and the value it had when loaded. Passwords never enter it: the current password row
// shows a fixed mask, a typed new password and its confirmation live only in `codigo`
// of their rows (the grid shows masks), and the stored hash is read only by the save.
#include <QString>
#include <optional>
#include <vector>

#include "core/rechazo.h"

namespace pluva {

class Conexion;

enum class EditorFila { Ninguno, Texto, Lista, Fecha };

struct OpcionLista {
    QString texto;
    QString codigo;
};

struct FilaModificacion {
    QString campo;       // the column written ("PacNom", "DepCod" …); "" for a row shown only
    QString etiqueta;    // "Nombres:"
    QString codigo;      // hidden value: a list choice's code, a typed new password
    QString valor;       // the value shown ("dd/mm/yyyy" for dates)
    EditorFila editor = EditorFila::Texto;
    QString validador;   // text rows: "RegistrarTexto" …; list rows: "CargarComboSexo" …
    bool editable = true;
    int largo = 0;       // longest typed text (0: the validator's)
    QString original;    // the value shown when loaded
};

// The password rows of the user's record.
inline const QString CampoClaveActual = QStringLiteral("ClaveActual");
inline const QString CampoClaveNueva = QStringLiteral("UsuPsw");
inline const QString CampoClaveConfirmada = QStringLiteral("ClaveConfirmada");

struct RegistroModificacion {
    QString clave;            // the window key ("AdmModPac" …)
    int id = 0;               // the record's id (UsuId, PacId … LotId)
    int idDispensador = 0;    // the user's personal-data dispenser row
    int tipoDiagnostico = 0;  // DiaTip as loaded
    std::vector<FilaModificacion> filas;

    const FilaModificacion* Fila(const QString& campo) const;
    FilaModificacion* Fila(const QString& campo);
    // The shown value of a row ("" when there is none).
    QString Valor(const QString& campo) const;
};

// True for the eleven keys this maintenance serves.
bool EsClaveModificacion(const QString& clave);
// The window's caption and the audit log's name of a key ("Pacientes" …).
QString TituloModificacion(const QString& clave);
QString NombreAuditoria(const QString& clave);

// The items of a list row, in order, with their codes.
std::vector<OpcionLista> OpcionesLista(Conexion& db, const QString& lista);
// The validator's key filter, upper-case flag and longest text.
struct ReglaTexto {
    void (*filtro)(int&) = nullptr;
    bool mayusculas = false;
    bool minusculas = false;
    int largo = 0;
};
ReglaTexto ReglaValidador(const QString& validador);

// The record's rows, read on the caller's connection; nullopt when the record (or a row
// it is joined to: department, profession, post) is missing.
std::optional<RegistroModificacion> CargarRegistroModificacion(Conexion& db, const QString& clave, int id);

// The password rules of the user's record that need nothing stored: a new password or its
// confirmation without the current one; a confirmation that differs; a new name or the
// account's own inactivation without the current password.
Veredicto VerificarClavesUsuario(const RegistroModificacion& r, const QString& claveDigitada);
// Everything else a save must respect, read from the database (run again inside the save):
// the current password against its hash, a user name free regardless of case, the last
// active user kept active, a patient's birth date not after today (as its register refuses
// it), a programme without balances when inactivated, a lot not made equal to another
// active lot of its supply, numbers of at most 9 digits.
Veredicto VerificarModificacion(Conexion& db, const RegistroModificacion& r, const QString& claveDigitada);

// Writes the record and one audit row (Modificación, ModNro = the record's id) and stamps
// the facility's last use, in one transaction; the re-checks run inside it, and a record
// gone meanwhile refuses with "ACError". Returns the audit id. The caller reloads the
// session's user after a save of the user's own record (RecargarUsuario).
int GuardarModificacion(Conexion& db, const RegistroModificacion& r, const QString& claveDigitada);

} // namespace pluva
