/*
 * Loads one record of an administration modification window (user, patient, prescriber, dispenser,
 * representative, diagnosis, health programme, provider, receiver, supply or lot) as a list of
 * editable rows, checks the edited rows and writes them back. A window key such as "AdmModPac"
 * picks the loader, the checks and the writer. Each loader fills RegistroModificacion::filas with
 * FilaModificacion rows built by Texto, Lista, Fecha and Bandera, keeping the loaded text in
 * `original` so the checks can see what changed. GuardarModificacion runs the checks and the
 * writer inside one transaction, then adds an audit row and confirms. OpcionesLista and
 * ReglaValidador turn the list and rule names stored in each row into the choices and typing rules
 * the grid uses.
 */
#include "admin/modificaciones.h"

#include <QDate>
#include <QHash>

#include "admin/usuarios.h"
#include "core/accesos_directos.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "domain/auditoria.h"
#include "domain/ids.h"
#include "domain/reglas_registros.h"
#include "platform/reloj.h"

namespace pluva {

namespace {

// Names of typing rules stored in a text row's `validador`. ReglaValidador maps each one to its
// filter and maximum length; any other name, including the empty one of a read-only row, gets the
// default rule.
const QString kTexto = QStringLiteral("RegistrarTexto");
const QString kNumeros = QStringLiteral("RegistrarNumeros");
const QString kSignos = QStringLiteral("RegistrarTextoSignos");
const QString kAlfanumerico = QStringLiteral("RegistrarTextoNumeros");
const QString kCorreo = QStringLiteral("RegistrarCorreo");
const QString kCosto = QStringLiteral("RegistrarCosto");
const QString kLote = QStringLiteral("RegistrarLote");
const QString kCie = QStringLiteral("RegistrarTextoCie");

// Names of the lists a list row stores in `validador`. OpcionesLista answers each with its
// choices, and Bandera picks a flag's words from kEstado, kSiNo or the active/inactive pair.
const QString kExpedicion = QStringLiteral("CargarComboExpedicion");
const QString kSexo = QStringLiteral("CargarComboSexo");
const QString kEstado = QStringLiteral("CargarComboEstado");
const QString kActividad = QStringLiteral("CargarComboActividad");
const QString kProfesiones = QStringLiteral("CargarComboProfesiones");
const QString kCargos = QStringLiteral("CargarComboCargos");
const QString kSiNo = QStringLiteral("CargarComboSiNo");
const QString kVentana = QStringLiteral("CargarComboVentana");

// The most digits a numeric column of the selection takes.
constexpr int kDigitosNumero = 9;

// One window served here: its key, the title of its window and the name its audit rows take.
struct Modo {
    const char* clave;
    const char* titulo;
    const char* auditoria;
};

// Every key this file handles. A key missing from this table makes EsClaveModificacion false, and
// GuardarModificacion then refuses before anything is written.
const Modo kModos[] = {
    {"AdmModUsu", "Administración > Modificaciones > Usuario", "Usuarios"},
    {"AdmModPac", "Administración > Modificaciones > Pacientes", "Pacientes"},
    {"AdmModPsr", "Administración > Modificaciones > Prescriptores", "Prescriptores"},
    {"AdmModDsr", "Administración > Modificaciones > Dispensadores", "Dispensadores"},
    {"AdmModRep", "Administración > Modificaciones > Representantes", "Representantes"},
    {"AdmModDia", "Administración > Modificaciones > Diagnósticos", "Diagnósticos"},
    {"AdmModPrg", "Administración > Modificaciones > Programas de Salud", "Programas de Salud"},
    {"AdmModPro", "Administración > Modificaciones > Proveedores", "Proveedores"},
    {"AdmModRec", "Administración > Modificaciones > Receptores", "Receptores"},
    {"AdmModSum", "Administración > Modificaciones > Suministros", "Suministros"},
    {"AdmModLot", "Administración > Modificaciones > Lotes", "Lotes"},
};

// Linear lookup by exact key. It returns nullptr for an unknown key, so TituloModificacion falls
// back to the general title and NombreAuditoria to an empty name.
const Modo* BuscarModo(const QString& clave) {
    for (const Modo& m : kModos)
        if (clave == QLatin1String(m.clave)) return &m;
    return nullptr;
}

// A free-text row. `codigo` is "0" because a text row has no hidden code, and `original` keeps the
// loaded value for the change checks. A read-only row gets no editor and no validator name, so
// ReglaValidador gives it the default rule.
FilaModificacion Texto(const QString& campo, const QString& etiqueta, const QString& valor, const QString& validador,
                       bool editable = true) {
    FilaModificacion f;
    f.campo = campo;
    f.etiqueta = etiqueta;
    f.codigo = QStringLiteral("0");
    f.valor = valor;
    f.original = valor;
    f.editor = editable ? EditorFila::Texto : EditorFila::Ninguno;
    f.validador = editable ? validador : QString();
    f.editable = editable;
    return f;
}

// A list row: `codigo` holds the stored key (DepCod, PrfId, CarId or a shortcut code) and `valor`
// the word shown. The writers store `codigo` for these rows, not the word. The list's name travels
// in `validador`.
FilaModificacion Lista(const QString& campo, const QString& etiqueta, const QString& codigo, const QString& valor,
                       const QString& lista) {
    FilaModificacion f;
    f.campo = campo;
    f.etiqueta = etiqueta;
    f.codigo = codigo;
    f.valor = valor;
    f.original = valor;
    f.editor = EditorFila::Lista;
    f.validador = lista;
    return f;
}

// A date row is built as an editable text row and then switched to the date editor. Its validator
// is "0" instead of a list or rule name.
FilaModificacion Fecha(const QString& campo, const QString& etiqueta, const QString& valor) {
    FilaModificacion f = Texto(campo, etiqueta, valor, QString());
    f.editor = EditorFila::Fecha;
    f.validador = QStringLiteral("0");
    return f;
}

// A stored flag as its list row: 0 the negative word, anything else the positive one.
FilaModificacion Bandera(const QString& campo, const QString& etiqueta, qint64 valor, const QString& lista) {
    const bool si = valor != 0;
    QString palabra;
    // Example: UsuAct stored as 1 with kActividad gives code "1" and the word ACTIVO; stored as 0
    // it gives "0" and INACTIVO. Flag later reads the word back, so the words here must match the
    // ones Flag tests.
    if (lista == kEstado) palabra = si ? QStringLiteral("COMPLETOS") : QStringLiteral("INCOMPLETOS");
    else if (lista == kSiNo) palabra = si ? QStringLiteral("SI") : QStringLiteral("NO");
    else palabra = si ? QStringLiteral("ACTIVO") : QStringLiteral("INACTIVO");
    return Lista(campo, etiqueta, si ? QStringLiteral("1") : QStringLiteral("0"), palabra, lista);
}

// Reads a flag row back from its word. ACTIVO, COMPLETOS or SI give 1; any other word gives 0, and
// so does the empty text of a missing row. The code column is not read, so the word picked in the
// list is what gets stored.
int Flag(const RegistroModificacion& r, const QString& campo) {
    const QString v = r.Valor(campo);
    return v == QLatin1String("ACTIVO") || v == QLatin1String("COMPLETOS") || v == QLatin1String("SI") ? 1 : 0;
}

// Only the first ten characters are tried as an ISO date, so any time part is ignored. If they do
// not parse, the text is read in the program's own format, and the result is reformatted for
// display.
QString FechaGuardada(const QString& texto) {
    QDate d = QDate::fromString(texto.left(10), Qt::ISODate);
    if (!d.isValid()) d = TextoAFecha(texto);
    return FechaATexto(d);
}

// ---- loaders

void CargarUsuario(Conexion& db, RegistroModificacion& r) {
    // One join of the dispenser with its department, cargo, profession and user rows. If any of
    // those rows is missing, no row comes back and the record loads empty, which
    // CargarRegistroModificacion turns into nullopt.
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT a.DsrId, a.DsrNom, a.DsrApe, a.DsrApm, a.DsrIde, a.DepCod, b.DepSgs, a.DsrCel, a.DsrCor, a.CarId, a.PrfId, "
        "d.PrfNom, c.CarNom, e.UsuNom, e.UsuRel, e.UsuBus, e.UsuVe1, e.UsuVe2, e.UsuVe3, e.UsuVe4, e.UsuVe5, e.UsuVe6, "
        "e.UsuVto, e.UsuDis, e.UsuSdo, e.UsuCos, e.UsuAct "
        "FROM TblDispensadores AS a, TblDepartamentos AS b, TblCargos AS c, TblProfesiones AS d, TblUsuarios AS e "
        "WHERE e.UsuId = ?1 AND a.DepCod = b.DepCod AND a.CarId = c.CarId AND a.PrfId = d.PrfId AND a.DsrId = e.DsrId"),
        {r.id});
    // No joined row: the record is left without rows.
    if (!q.Siguiente()) return;
    // The dispenser's own id, kept apart from r.id (the user id) because EscribirUsuario updates
    // TblDispensadores by it.
    r.idDispensador = static_cast<int>(q.Entero(0));
    auto& f = r.filas;
    f.push_back(Texto(QStringLiteral("DsrNom"), QStringLiteral("Nombres:"), q.Texto(1), kTexto));
    f.push_back(Texto(QStringLiteral("DsrApe"), QStringLiteral("Apellido Paterno:"), q.Texto(2), kTexto));
    f.push_back(Texto(QStringLiteral("DsrApm"), QStringLiteral("Apellido Materno:"), q.Texto(3), kTexto));
    f.push_back(Texto(QStringLiteral("DsrIde"), QStringLiteral("Documento de Identidad:"), q.Texto(4), kNumeros));
    f.push_back(Lista(QStringLiteral("DepCod"), QStringLiteral("Expedido en:"), q.Texto(5), q.Texto(6), kExpedicion));
    f.push_back(Texto(QStringLiteral("DsrCel"), QStringLiteral("Teléfono/Celular:"), q.Texto(7), kNumeros));
    f.push_back(Texto(QStringLiteral("DsrCor"), QStringLiteral("Correo Electrónico:"), q.Texto(8), kCorreo));
    // Columns 10 and 11 are the profession's id and name, and columns 9 and 12 the cargo's. The
    // SELECT lists CarId before PrfId, but the rows show the profession first.
    f.push_back(Lista(QStringLiteral("PrfId"), QStringLiteral("Profesión:"), q.Texto(10), q.Texto(11), kProfesiones));
    f.push_back(Lista(QStringLiteral("CarId"), QStringLiteral("Cargo:"), q.Texto(9), q.Texto(12), kCargos));
    // The user name takes at most 10 characters. Changing it later requires the current password.
    FilaModificacion usuario = Texto(QStringLiteral("UsuNom"), QStringLiteral("Usuario:"), q.Texto(13), kAlfanumerico);
    usuario.largo = 10;
    f.push_back(usuario);
    // No cell holds a password: the stored one is shown as a fixed mask, the typed ones
    // stay in the hidden code of their rows.
    const auto clave = [&f](const QString& campo, const QString& etiqueta, const QString& texto) {
        FilaModificacion fila = Texto(campo, etiqueta, texto, kAlfanumerico);
        // An empty code marks the password row as untouched. ClaveCambiada treats a non-empty code
        // on the new-password row as a change, and VerificarClavesUsuario compares the codes of
        // the new and confirming rows.
        fila.codigo.clear();
        fila.largo = 10;
        f.push_back(fila);
    };
    clave(CampoClaveActual, QStringLiteral("Contraseña actual:"), MascaraClave);
    clave(CampoClaveNueva, QStringLiteral("Contraseña nueva:"), QString());
    clave(CampoClaveConfirmada, QStringLiteral("Confirmar Contraseña nueva:"), QString());
    f.push_back(Bandera(QStringLiteral("UsuRel"), QStringLiteral("Suministros relacionados:"), q.Entero(14), kActividad));
    f.push_back(Bandera(QStringLiteral("UsuBus"), QStringLiteral("Busqueda Automática:"), q.Entero(15), kActividad));
    // Columns 16 to 21 are UsuVe1 to UsuVe6, the shortcuts labelled F2 to F7 (i + 2). Each row
    // keeps the shortcut code and shows the path of its window.
    for (int i = 0; i < 6; ++i) {
        const QString codigo = q.Texto(16 + i);
        f.push_back(Lista(QStringLiteral("UsuVe%1").arg(i + 1), QStringLiteral("Acceso directo (F%1):").arg(i + 2), codigo,
                          ObtenerRutaAccesoDirecto(codigo), kVentana));
    }
    f.push_back(Bandera(QStringLiteral("UsuVto"), QStringLiteral("Colores (Fecha de vencimiento):"), q.Entero(22), kActividad));
    f.push_back(Bandera(QStringLiteral("UsuDis"), QStringLiteral("Colores (Disponibilidad):"), q.Entero(23), kActividad));
    f.push_back(
        Bandera(QStringLiteral("UsuSdo"), QStringLiteral("Colores (Saldo en fuente de reposición):"), q.Entero(24), kActividad));
    f.push_back(
        Bandera(QStringLiteral("UsuCos"), QStringLiteral("Colores (Costo según precio referencial):"), q.Entero(25), kActividad));
    f.push_back(Bandera(QStringLiteral("UsuAct"), QStringLiteral("El registro del usuario está:"), q.Entero(26), kActividad));
}

// Loads a patient joined with its department; a patient whose DepCod matches no department loads
// no rows.
void CargarPaciente(Conexion& db, RegistroModificacion& r) {
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT a.PacNom, a.PacApe, a.PacApm, a.PacIde, a.DepCod, b.DepSgs, a.PacSex, a.PacFch, a.PacDom, a.PacAfi, "
        "a.PacOtr, a.PacSts, a.PacAct FROM TblPacientes AS a, TblDepartamentos AS b WHERE a.PacId = ?1 AND a.DepCod = b.DepCod"),
        {r.id});
    if (!q.Siguiente()) return;
    auto& f = r.filas;
    f.push_back(Texto(QStringLiteral("PacNom"), QStringLiteral("Nombres:"), q.Texto(0), kTexto));
    f.push_back(Texto(QStringLiteral("PacApe"), QStringLiteral("Apellido Paterno:"), q.Texto(1), kTexto));
    f.push_back(Texto(QStringLiteral("PacApm"), QStringLiteral("Apellido Materno:"), q.Texto(2), kTexto));
    f.push_back(Texto(QStringLiteral("PacIde"), QStringLiteral("Documento de Identidad:"), q.Texto(3), kNumeros));
    f.push_back(Lista(QStringLiteral("DepCod"), QStringLiteral("Expedido en:"), q.Texto(4), q.Texto(5), kExpedicion));
    // A sex other than F or M is shown as stored, and kept unless the row is edited.
    const QString sexo = q.Texto(6);
    // Example: "F" shows FEMENINO with code "0", and "M" shows MASCULINO with code "1". Any other
    // letter is shown as it is, also with code "1". EscribirPaciente writes PacSex only when the
    // word changed, and then only its first letter.
    const QString palabra = sexo == QLatin1String("F")   ? QStringLiteral("FEMENINO")
                            : sexo == QLatin1String("M") ? QStringLiteral("MASCULINO")
                                                         : sexo;
    f.push_back(Lista(QStringLiteral("PacSex"), QStringLiteral("Sexo:"),
                      sexo == QLatin1String("F") ? QStringLiteral("0") : QStringLiteral("1"), palabra, kSexo));
    // The birth date is shown as reformatted by FechaGuardada; EscribirPaciente and the birth-date
    // check parse it back with TextoAFecha.
    f.push_back(Fecha(QStringLiteral("PacFch"), QStringLiteral("Fecha de Nacimiento:"), FechaGuardada(q.Texto(7))));
    f.push_back(Texto(QStringLiteral("PacDom"), QStringLiteral("Domicilio:"), q.Texto(8), kSignos));
    f.push_back(Texto(QStringLiteral("PacAfi"), QStringLiteral("Código de Afiliación:"), q.Texto(9), kAlfanumerico));
    f.push_back(Texto(QStringLiteral("PacOtr"), QStringLiteral("Código (Otro Registro):"), q.Texto(10), kAlfanumerico));
    f.push_back(Bandera(QStringLiteral("PacSts"), QStringLiteral("Los datos del paciente están:"), q.Entero(11), kEstado));
    f.push_back(Bandera(QStringLiteral("PacAct"), QStringLiteral("El registro del paciente está:"), q.Entero(12), kActividad));
}

struct Persona {
    const char* tabla;
    const char* prefijo;
    const char* nombre;  // "prescriptor" …
};

// The three person windows share one layout. Any key other than the prescriber or dispenser key
// falls to representatives, so callers pass only one of the three person keys.
Persona PersonaDe(const QString& clave) {
    if (clave == QLatin1String("AdmModPsr")) return {"TblPrescriptores", "Psr", "prescriptor"};
    if (clave == QLatin1String("AdmModDsr")) return {"TblDispensadores", "Dsr", "dispensador"};
    return {"TblRepresentantes", "Rep", "representante"};
}

void CargarPersona(Conexion& db, RegistroModificacion& r) {
    const Persona p = PersonaDe(r.clave);
    // The prefix fills every %1 of the column names (DsrNom, PsrIde and so on), and the table name
    // fills %2.
    const QString x = QString::fromLatin1(p.prefijo);
    // Table and column names are the program's own; the id is bound.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.%1Nom, a.%1Ape, a.%1Apm, a.%1Ide, a.DepCod, b.DepSgs, a.%1Cel, a.%1Cor, "
                                             "a.CarId, a.PrfId, d.PrfNom, c.CarNom, a.%1Sts, a.%1Act "
                                             "FROM %2 AS a, TblDepartamentos AS b, TblCargos AS c, TblProfesiones AS d "
                                             "WHERE a.%1Id = ?1 AND a.DepCod = b.DepCod AND a.CarId = c.CarId AND a.PrfId = d.PrfId")
                                  .arg(x, QString::fromLatin1(p.tabla)),
                              {r.id});
    if (!q.Siguiente()) return;
    const QString quien = QString::fromLatin1(p.nombre);
    auto& f = r.filas;
    f.push_back(Texto(x + QStringLiteral("Nom"), QStringLiteral("Nombres:"), q.Texto(0), kTexto));
    f.push_back(Texto(x + QStringLiteral("Ape"), QStringLiteral("Apellido Paterno:"), q.Texto(1), kTexto));
    f.push_back(Texto(x + QStringLiteral("Apm"), QStringLiteral("Apellido Materno:"), q.Texto(2), kTexto));
    f.push_back(Texto(x + QStringLiteral("Ide"), QStringLiteral("Documento de Identidad:"), q.Texto(3), kNumeros));
    f.push_back(Lista(QStringLiteral("DepCod"), QStringLiteral("Expedido en:"), q.Texto(4), q.Texto(5), kExpedicion));
    f.push_back(Texto(x + QStringLiteral("Cel"), QStringLiteral("Teléfono/Celular:"), q.Texto(6), kNumeros));
    f.push_back(Texto(x + QStringLiteral("Cor"), QStringLiteral("Correo Electrónico:"), q.Texto(7), kCorreo));
    f.push_back(Lista(QStringLiteral("PrfId"), QStringLiteral("Profesión:"), q.Texto(9), q.Texto(10), kProfesiones));
    f.push_back(Lista(QStringLiteral("CarId"), QStringLiteral("Cargo:"), q.Texto(8), q.Texto(11), kCargos));
    f.push_back(Bandera(x + QStringLiteral("Sts"), QStringLiteral("Los datos del %1 están:").arg(quien), q.Entero(12), kEstado));
    f.push_back(
        Bandera(x + QStringLiteral("Act"), QStringLiteral("El registro del %1 está:").arg(quien), q.Entero(13), kActividad));
}

// Diagnosis rows. The cost and the active flag stay editable whatever the diagnosis type.
void CargarDiagnostico(Conexion& db, RegistroModificacion& r) {
    Consulta q = db.Consultar(
        QStringLiteral("SELECT a.DiaCod, a.DiaNom, a.DiaCos, a.DiaTip, a.DiaAct FROM TblDiagnosticos AS a WHERE a.DiaId = ?1"),
        {r.id});
    if (!q.Siguiente()) return;
    // The type decides which rows are editable here and which columns EscribirDiagnostico writes.
    r.tipoDiagnostico = static_cast<int>(q.Entero(3));
    // A diagnosis copied from the official list keeps its code and name.
    const bool propio = r.tipoDiagnostico != 2;
    // With `editable` false, the code and name are shown without an editor or typing rule.
    r.filas.push_back(Texto(QStringLiteral("DiaCod"), QStringLiteral("Código:"), q.Texto(0), kCie, propio));
    r.filas.push_back(Texto(QStringLiteral("DiaNom"), QStringLiteral("Nombre:"), q.Texto(1), kSignos, propio));
    r.filas.push_back(Texto(QStringLiteral("DiaCos"), QStringLiteral("Costo:"), q.Texto(2), kCosto));
    r.filas.push_back(
        Bandera(QStringLiteral("DiaAct"), QStringLiteral("El registro del diagnóstico está:"), q.Entero(4), kActividad));
}

void CargarPrograma(Conexion& db, RegistroModificacion& r) {
    Consulta q =
        db.Consultar(QStringLiteral("SELECT a.PrgNom, a.PrgSgs, a.PrgAct FROM TblProgramas AS a WHERE a.PrgId = ?1"), {r.id});
    if (!q.Siguiente()) return;
    r.filas.push_back(Texto(QStringLiteral("PrgNom"), QStringLiteral("Nombre:"), q.Texto(0), kTexto));
    r.filas.push_back(Texto(QStringLiteral("PrgSgs"), QStringLiteral("Siglas:"), q.Texto(1), kTexto));
    r.filas.push_back(
        Bandera(QStringLiteral("PrgAct"), QStringLiteral("El registro del programa de salud está:"), q.Entero(2), kActividad));
}

void CargarEntidad(Conexion& db, RegistroModificacion& r) {
    // Providers and receivers share one layout under the prefix Pro or Rec and their own table.
    const bool proveedor = r.clave == QLatin1String("AdmModPro");
    const QString x = proveedor ? QStringLiteral("Pro") : QStringLiteral("Rec");
    const QString tabla = proveedor ? QStringLiteral("TblProveedores") : QStringLiteral("TblReceptores");
    Consulta q = db.Consultar(
        QStringLiteral("SELECT a.%1Nom, a.%1Dir, a.%1Tel, a.%1Fax, a.%1Cor, a.%1Sts, a.%1Act FROM %2 AS a WHERE a.%1Id = ?1")
            .arg(x, tabla),
        {r.id});
    if (!q.Siguiente()) return;
    const QString quien = proveedor ? QStringLiteral("proveedor") : QStringLiteral("receptor");
    r.filas.push_back(Texto(x + QStringLiteral("Nom"), QStringLiteral("Nombre:"), q.Texto(0), kTexto));
    r.filas.push_back(Texto(x + QStringLiteral("Dir"), QStringLiteral("Dirección:"), q.Texto(1), kSignos));
    r.filas.push_back(Texto(x + QStringLiteral("Tel"), QStringLiteral("Teléfono:"), q.Texto(2), kNumeros));
    r.filas.push_back(Texto(x + QStringLiteral("Fax"), QStringLiteral("Teléfono Fax:"), q.Texto(3), kNumeros));
    r.filas.push_back(Texto(x + QStringLiteral("Cor"), QStringLiteral("Correo Electrónico:"), q.Texto(4), kCorreo));
    r.filas.push_back(Bandera(x + QStringLiteral("Sts"), QStringLiteral("Los datos de %1 están:").arg(quien), q.Entero(5), kEstado));
    r.filas.push_back(
        Bandera(x + QStringLiteral("Act"), QStringLiteral("El registro del %1 está:").arg(quien), q.Entero(6), kActividad));
}

// Supply rows: the name is shown read-only, while the cost and three number columns can be edited.
void CargarSuministro(Conexion& db, RegistroModificacion& r) {
    Consulta q = db.Consultar(QStringLiteral("SELECT a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelCos, a.SelPor, a.SelSal, "
                                             "a.SelDis FROM TblSeleccion AS a WHERE a.SelId = ?1"),
                              {r.id});
    if (!q.Siguiente()) return;
    // A read-only row with no field name, joining code, name, form and concentration. Fila never
    // matches an empty field name, so no writer reads this row back.
    const QString nombre = QStringList{q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3)}.join(QStringLiteral(", "));
    r.filas.push_back(Texto(QString(), QStringLiteral("Suministro:"), nombre, QString(), false));
    r.filas.push_back(Texto(QStringLiteral("SelCos"), QStringLiteral("Costo:"), q.Texto(4), kCosto));
    // Sale percentage, minimum balance and maximum dispensing, from columns 5, 6 and 7. They are
    // number rows of at most kDigitosNumero characters, and VerificarModificacion checks that
    // length again before saving.
    for (auto [campo, etiqueta, i] : {std::tuple{"SelPor", "Porcentaje de Venta:", 5}, std::tuple{"SelSal", "Saldo Mínimo:", 6},
                                      std::tuple{"SelDis", "Dispensación Máxima:", 7}}) {
        FilaModificacion f = Texto(QString::fromLatin1(campo), QString::fromUtf8(etiqueta), q.Texto(i), kNumeros);
        f.largo = kDigitosNumero;
        r.filas.push_back(f);
    }
}

// Lot rows. The expiry is reformatted for display here and parsed back by EscribirLote and
// LoteRepetido.
void CargarLote(Conexion& db, RegistroModificacion& r) {
    Consulta q = db.Consultar(
        QStringLiteral("SELECT a.LotNro, a.LotVto, a.LotCos, a.LotGen, a.LotNac FROM TblLotes AS a WHERE a.LotId = ?1"), {r.id});
    if (!q.Siguiente()) return;
    r.filas.push_back(Texto(QStringLiteral("LotNro"), QStringLiteral("Nº de Lote:"), q.Texto(0), kLote));
    r.filas.push_back(Fecha(QStringLiteral("LotVto"), QStringLiteral("Fecha de Vencimiento:"), FechaGuardada(q.Texto(1))));
    r.filas.push_back(Texto(QStringLiteral("LotCos"), QStringLiteral("Costo:"), q.Texto(2), kCosto));
    // The generic and national flags use the SI/NO words.
    r.filas.push_back(Bandera(QStringLiteral("LotGen"), QStringLiteral("Genérico:"), q.Entero(3), kSiNo));
    r.filas.push_back(Bandera(QStringLiteral("LotNac"), QStringLiteral("Nacional:"), q.Entero(4), kSiNo));
}

// ---- checks

bool UsuarioInactivado(const RegistroModificacion& r) {
    // True only when the row was loaded as ACTIVO and now shows another word. A user who was
    // already inactive and stays so is not an inactivation.
    const FilaModificacion* f = r.Fila(QStringLiteral("UsuAct"));
    return f && f->valor != QLatin1String("ACTIVO") && f->original == QLatin1String("ACTIVO");
}

bool UsuarioRenombrado(const RegistroModificacion& r) {
    const FilaModificacion* f = r.Fila(QStringLiteral("UsuNom"));
    return f && f->valor != f->original;
}

// A typed new password lives in the row's hidden code, which CargarUsuario left empty.
bool ClaveCambiada(const RegistroModificacion& r) {
    const FilaModificacion* f = r.Fila(CampoClaveNueva);
    return f && !f->codigo.isEmpty();
}

// The checks refuse with warnings tied to the field VfxMod unless another field is given.
Rechazo Advertencia(const QString& texto, const QString& campo = QStringLiteral("VfxMod")) {
    return Rechazo(texto, TipoRechazo::Advertencia, campo);
}

// Balances of the programme supply by supply on both ledgers: opposite balances of two
// supplies never cancel out.
bool ProgramaConSaldos(Conexion& db, int prgId) {
    // The store ledger comes first. Grouping by supply gives one balance per supply, so a positive
    // balance never hides a negative one of another supply. LIMIT 1 stops at the first non-zero
    // balance; a null or invalid result means none was found.
    const QVariant almacen = db.Escalar(
        QStringLiteral("SELECT 1 FROM TblMovimiento AS a WHERE a.PrgId = ?1 GROUP BY a.SelId "
                       "HAVING SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) <> 0 LIMIT 1"),
        {prgId});
    if (almacen.isValid() && !almacen.isNull()) return true;
    // Then the kit ledger, with one balance per supply and kit.
    const QVariant botiquin = db.Escalar(
        QStringLiteral("SELECT 1 FROM TblMovimientoBot AS a WHERE a.PrgId = ?1 GROUP BY a.SelId, a.BqsId "
                       "HAVING SUM(a.MvbBot) + SUM(a.MvbPos) - SUM(a.MvbSal) - SUM(a.MvbNeg) <> 0 LIMIT 1"),
        {prgId});
    return botiquin.isValid() && !botiquin.isNull();
}

// Another active lot of one of the lot's supplies with the same number, expiry and cost.
bool LoteRepetido(Conexion& db, int lotId, const QString& numero, const QDate& vencimiento, const QString& costo) {
    // Candidate lots are those that appear in ledger rows of any supply that also has a row with
    // this lot. The lot itself (?1) is left out, and only active lots count. Costs are cast to
    // REAL so that numeric texts of the same value match.
    const QVariant v = db.Escalar(
        QStringLiteral("SELECT 1 FROM TblLotes AS a WHERE a.LotId <> ?1 AND a.LotAct = 1 AND a.LotNro = ?2 AND a.LotVto = ?3 "
                       "AND CAST(a.LotCos AS REAL) = CAST(?4 AS REAL) AND a.LotId IN (SELECT b.LotId FROM TblMovimiento AS b "
                       "WHERE b.SelId IN (SELECT c.SelId FROM TblMovimiento AS c WHERE c.LotId = ?1)) LIMIT 1"),
        {lotId, numero, vencimiento, costo});
    return v.isValid() && !v.isNull();
}

// ---- writers

void Actualizar(Conexion& db, const QString& tabla, const QString& campoId, int id,
                const std::vector<std::pair<QString, QVariant>>& valores) {
    // An empty list writes nothing and skips the row-count check.
    if (valores.empty()) return;
    QStringList asignaciones;
    QVariantList parametros;
    // Placeholders are numbered in the order the values are appended. Example: two values give "A
    // = ?1, B = ?2", and the id is then bound as ?3 in the WHERE clause.
    for (const auto& [campo, valor] : valores) {
        parametros << valor;
        asignaciones << QStringLiteral("%1 = ?%2").arg(campo).arg(parametros.size());
    }
    parametros << id;
    db.Ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                    .arg(tabla, asignaciones.join(QStringLiteral(", ")), campoId)
                    .arg(parametros.size()),
                parametros);
    // The record went away after it was loaded: nothing of the save stays.
    if (db.Cambios() != 1) throw Rechazo::ErrorSistema();
}

// Parses a date row's shown text back into a date for storing and for the checks.
QDate FechaDe(const RegistroModificacion& r, const QString& campo) { return TextoAFecha(r.Valor(campo)); }

// Writes the dispenser columns first, by idDispensador, then the user columns by r.id. Each update
// must change exactly one row or Actualizar throws, which stops the save before the transaction is
// confirmed.
void EscribirUsuario(Conexion& db, const RegistroModificacion& r) {
    std::vector<std::pair<QString, QVariant>> dsr;
    for (const char* c : {"DsrNom", "DsrApe", "DsrApm", "DsrIde", "DsrCel", "DsrCor"})
        dsr.push_back({QString::fromLatin1(c), r.Valor(QString::fromLatin1(c))});
    // Expedition, profession and cargo store their list codes, not the words shown.
    for (const char* c : {"DepCod", "PrfId", "CarId"}) dsr.push_back({QString::fromLatin1(c), r.Fila(QString::fromLatin1(c))->codigo});
    Actualizar(db, QStringLiteral("TblDispensadores"), QStringLiteral("DsrId"), r.idDispensador, dsr);

    std::vector<std::pair<QString, QVariant>> usu;
    usu.push_back({QStringLiteral("UsuNom"), r.Valor(QStringLiteral("UsuNom"))});
    for (const char* c : {"UsuRel", "UsuBus", "UsuVto", "UsuDis", "UsuSdo", "UsuCos", "UsuAct"})
        usu.push_back({QString::fromLatin1(c), Flag(r, QString::fromLatin1(c))});
    for (int i = 1; i <= 6; ++i) {
        const QString campo = QStringLiteral("UsuVe%1").arg(i);
        usu.push_back({campo, r.Fila(campo)->codigo});
    }
    Actualizar(db, QStringLiteral("TblUsuarios"), QStringLiteral("UsuId"), r.id, usu);
    // The new password is written only when one was typed; VerificarModificacion has already
    // tested the current one.
    if (ClaveCambiada(r)) CambiarClaveUsuario(db, r.id, r.Fila(CampoClaveNueva)->codigo);
}

void EscribirPaciente(Conexion& db, const RegistroModificacion& r) {
    std::vector<std::pair<QString, QVariant>> v;
    for (const char* c : {"PacNom", "PacApe", "PacApm", "PacIde", "PacDom", "PacAfi", "PacOtr"})
        v.push_back({QString::fromLatin1(c), r.Valor(QString::fromLatin1(c))});
    v.push_back({QStringLiteral("DepCod"), r.Fila(QStringLiteral("DepCod"))->codigo});
    const FilaModificacion* sexo = r.Fila(QStringLiteral("PacSex"));
    if (sexo->valor != sexo->original) v.push_back({QStringLiteral("PacSex"), sexo->valor.left(1)});
    // The birth date is stored as the date parsed from the row's text.
    v.push_back({QStringLiteral("PacFch"), FechaDe(r, QStringLiteral("PacFch"))});
    v.push_back({QStringLiteral("PacSts"), Flag(r, QStringLiteral("PacSts"))});
    v.push_back({QStringLiteral("PacAct"), Flag(r, QStringLiteral("PacAct"))});
    Actualizar(db, QStringLiteral("TblPacientes"), QStringLiteral("PacId"), r.id, v);
}

// Uses the same table and prefix as CargarPersona, so a load and a save of one key touch the same
// columns.
void EscribirPersona(Conexion& db, const RegistroModificacion& r) {
    const Persona p = PersonaDe(r.clave);
    const QString x = QString::fromLatin1(p.prefijo);
    std::vector<std::pair<QString, QVariant>> v;
    for (const char* c : {"Nom", "Ape", "Apm", "Ide", "Cel", "Cor"}) v.push_back({x + QLatin1String(c), r.Valor(x + QLatin1String(c))});
    for (const char* c : {"DepCod", "PrfId", "CarId"}) v.push_back({QString::fromLatin1(c), r.Fila(QString::fromLatin1(c))->codigo});
    v.push_back({x + QStringLiteral("Sts"), Flag(r, x + QStringLiteral("Sts"))});
    v.push_back({x + QStringLiteral("Act"), Flag(r, x + QStringLiteral("Act"))});
    Actualizar(db, QString::fromLatin1(p.tabla), x + QStringLiteral("Id"), r.id, v);
}

// Code and name are written only for type 1; other types write only the cost and the active flag.
void EscribirDiagnostico(Conexion& db, const RegistroModificacion& r) {
    std::vector<std::pair<QString, QVariant>> v;
    if (r.tipoDiagnostico == 1) {
        v.push_back({QStringLiteral("DiaCod"), r.Valor(QStringLiteral("DiaCod"))});
        v.push_back({QStringLiteral("DiaNom"), r.Valor(QStringLiteral("DiaNom"))});
    }
    v.push_back({QStringLiteral("DiaCos"), r.Valor(QStringLiteral("DiaCos"))});
    v.push_back({QStringLiteral("DiaAct"), Flag(r, QStringLiteral("DiaAct"))});
    Actualizar(db, QStringLiteral("TblDiagnosticos"), QStringLiteral("DiaId"), r.id, v);
}

void EscribirPrograma(Conexion& db, const RegistroModificacion& r) {
    Actualizar(db, QStringLiteral("TblProgramas"), QStringLiteral("PrgId"), r.id,
               {{QStringLiteral("PrgNom"), r.Valor(QStringLiteral("PrgNom"))},
                {QStringLiteral("PrgSgs"), r.Valor(QStringLiteral("PrgSgs"))},
                {QStringLiteral("PrgAct"), Flag(r, QStringLiteral("PrgAct"))}});
}

// Writes the provider or receiver by its own id column, ProId or RecId.
void EscribirEntidad(Conexion& db, const RegistroModificacion& r) {
    const bool proveedor = r.clave == QLatin1String("AdmModPro");
    const QString x = proveedor ? QStringLiteral("Pro") : QStringLiteral("Rec");
    std::vector<std::pair<QString, QVariant>> v;
    for (const char* c : {"Nom", "Dir", "Tel", "Fax", "Cor"}) v.push_back({x + QLatin1String(c), r.Valor(x + QLatin1String(c))});
    v.push_back({x + QStringLiteral("Sts"), Flag(r, x + QStringLiteral("Sts"))});
    v.push_back({x + QStringLiteral("Act"), Flag(r, x + QStringLiteral("Act"))});
    Actualizar(db, proveedor ? QStringLiteral("TblProveedores") : QStringLiteral("TblReceptores"), x + QStringLiteral("Id"), r.id, v);
}

// The number columns are stored as integers; text that does not parse becomes 0 through
// toLongLong.
void EscribirSuministro(Conexion& db, const RegistroModificacion& r) {
    Actualizar(db, QStringLiteral("TblSeleccion"), QStringLiteral("SelId"), r.id,
               {{QStringLiteral("SelCos"), r.Valor(QStringLiteral("SelCos"))},
                {QStringLiteral("SelPor"), r.Valor(QStringLiteral("SelPor")).toLongLong()},
                {QStringLiteral("SelSal"), r.Valor(QStringLiteral("SelSal")).toLongLong()},
                {QStringLiteral("SelDis"), r.Valor(QStringLiteral("SelDis")).toLongLong()}});
}

void EscribirLote(Conexion& db, const RegistroModificacion& r) {
    Actualizar(db, QStringLiteral("TblLotes"), QStringLiteral("LotId"), r.id,
               {{QStringLiteral("LotNro"), r.Valor(QStringLiteral("LotNro"))},
                {QStringLiteral("LotVto"), FechaDe(r, QStringLiteral("LotVto"))},
                {QStringLiteral("LotCos"), r.Valor(QStringLiteral("LotCos"))},
                {QStringLiteral("LotGen"), Flag(r, QStringLiteral("LotGen"))},
                {QStringLiteral("LotNac"), Flag(r, QStringLiteral("LotNac"))}});
}

} // namespace

// Returns the first row with that field name. An empty name never matches, so a row without a
// field cannot be looked up. The pointer stays valid only while `filas` is not resized.
const FilaModificacion* RegistroModificacion::Fila(const QString& campo) const {
    for (const FilaModificacion& f : filas)
        if (!campo.isEmpty() && f.campo == campo) return &f;
    return nullptr;
}

// The non-const overload forwards to the const lookup and removes const from its result.
FilaModificacion* RegistroModificacion::Fila(const QString& campo) {
    return const_cast<FilaModificacion*>(static_cast<const RegistroModificacion*>(this)->Fila(campo));
}

// The shown text of a row, or an empty string when no row has that field.
QString RegistroModificacion::Valor(const QString& campo) const {
    const FilaModificacion* f = Fila(campo);
    return f ? f->valor : QString();
}

bool EsClaveModificacion(const QString& clave) { return BuscarModo(clave) != nullptr; }

QString TituloModificacion(const QString& clave) {
    const Modo* m = BuscarModo(clave);
    return m ? QString::fromUtf8(m->titulo) : QStringLiteral("Administración > Modificaciones");
}

QString NombreAuditoria(const QString& clave) {
    const Modo* m = BuscarModo(clave);
    return m ? QString::fromUtf8(m->auditoria) : QString();
}

// Each option is a shown text and its code. Database lists are read sorted by their shown name,
// the fixed lists use codes "1" and "2", and the shortcut list pairs each window path with its
// code. An unknown list name gives no options.
std::vector<OpcionLista> OpcionesLista(Conexion& db, const QString& lista) {
    std::vector<OpcionLista> o;
    auto leer = [&](const QString& sql) {
        Consulta q = db.Consultar(sql);
        while (q.Siguiente()) o.push_back({q.Texto(0), q.Texto(1)});
    };
    if (lista == kExpedicion) leer(QStringLiteral("SELECT a.DepSgs, a.DepCod FROM TblDepartamentos AS a ORDER BY a.DepSgs"));
    else if (lista == kProfesiones) leer(QStringLiteral("SELECT a.PrfNom, a.PrfId FROM TblProfesiones AS a ORDER BY a.PrfNom"));
    else if (lista == kCargos) leer(QStringLiteral("SELECT a.CarNom, a.CarId FROM TblCargos AS a ORDER BY a.CarNom"));
    else if (lista == kSexo) o = {{QStringLiteral("MASCULINO"), QStringLiteral("1")}, {QStringLiteral("FEMENINO"), QStringLiteral("2")}};
    else if (lista == kEstado)
        o = {{QStringLiteral("INCOMPLETOS"), QStringLiteral("1")}, {QStringLiteral("COMPLETOS"), QStringLiteral("2")}};
    else if (lista == kActividad)
        o = {{QStringLiteral("INACTIVO"), QStringLiteral("1")}, {QStringLiteral("ACTIVO"), QStringLiteral("2")}};
    else if (lista == kSiNo) o = {{QStringLiteral("SI"), QStringLiteral("1")}, {QStringLiteral("NO"), QStringLiteral("2")}};
    else if (lista == kVentana)
        for (const QString& ruta : RutasAccesoDirecto()) o.push_back({ruta, ObtenerCodigoAccesoDirecto(ruta)});
    return o;
}

// Besides the filter, each rule carries two flags and a maximum length: for example, 45 characters
// for letters-only text, 15 for numbers and 10 for a cost.
ReglaTexto ReglaValidador(const QString& v) {
    if (v == kTexto) return {FiltrarLetras, true, false, 45};
    if (v == kNumeros) return {FiltrarNumeros, true, false, 15};
    if (v == kSignos) return {FiltrarTexto, true, false, 200};
    if (v == kAlfanumerico) return {FiltrarAlfanumerico, true, false, 50};
    if (v == kCorreo) return {FiltrarCorreo, false, true, 50};
    if (v == kCosto) return {FiltrarDecimal, false, false, 10};
    if (v == kLote) return {FiltrarLote, true, false, 20};
    if (v == kCie) return {FiltrarCodigo, true, false, 10};
    return {};
}

// Dispatches on the key to its loader. An unknown key, or a record whose query returned no row,
// leaves the rows empty and gives nullopt.
std::optional<RegistroModificacion> CargarRegistroModificacion(Conexion& db, const QString& clave, int id) {
    RegistroModificacion r;
    r.clave = clave;
    r.id = id;
    if (clave == QLatin1String("AdmModUsu")) CargarUsuario(db, r);
    else if (clave == QLatin1String("AdmModPac")) CargarPaciente(db, r);
    else if (clave == QLatin1String("AdmModPsr") || clave == QLatin1String("AdmModDsr") || clave == QLatin1String("AdmModRep"))
        CargarPersona(db, r);
    else if (clave == QLatin1String("AdmModDia")) CargarDiagnostico(db, r);
    else if (clave == QLatin1String("AdmModPrg")) CargarPrograma(db, r);
    else if (clave == QLatin1String("AdmModPro") || clave == QLatin1String("AdmModRec")) CargarEntidad(db, r);
    else if (clave == QLatin1String("AdmModSum")) CargarSuministro(db, r);
    else if (clave == QLatin1String("AdmModLot")) CargarLote(db, r);
    if (r.filas.empty()) return std::nullopt;
    return r;
}

// Only the user window has password rows, so other keys pass. The checks run in order: a new or
// confirming password typed without the current one, then a mismatch between the two, then a
// rename or inactivation without the current password. Example: new "abc", empty confirmation and
// a typed current password give the mismatch warning.
Veredicto VerificarClavesUsuario(const RegistroModificacion& r, const QString& claveDigitada) {
    if (r.clave != QLatin1String("AdmModUsu")) return std::nullopt;
    const QString nueva = r.Fila(CampoClaveNueva)->codigo;
    const QString confirmada = r.Fila(CampoClaveConfirmada)->codigo;
    const QString sinActual = QStringLiteral("Para cambiar de contraseña antes debe registrar su contraseña actual.");
    if (claveDigitada.isEmpty() && (!nueva.isEmpty() || !confirmada.isEmpty())) return Advertencia(sinActual);
    if (nueva != confirmada) return Advertencia(QStringLiteral("La contraseña de confirmación es incorrecta."));
    if (claveDigitada.isEmpty() && (UsuarioRenombrado(r) || UsuarioInactivado(r)))
        return Advertencia(QStringLiteral("Para modificar el usuario o inactivarlo antes debe registrar su contraseña actual."));
    return std::nullopt;
}

// The checks of each window before saving; the first failed check is returned and the rest are
// skipped. Only the programme check refuses as an error, the others as warnings.
Veredicto VerificarModificacion(Conexion& db, const RegistroModificacion& r, const QString& claveDigitada) {
    if (r.clave == QLatin1String("AdmModUsu")) {
        if (Veredicto v = VerificarClavesUsuario(r, claveDigitada)) return v;
        // The current password is tested against the stored one only when the change needs it: a
        // new password, a new user name or an inactivation.
        if ((ClaveCambiada(r) || UsuarioRenombrado(r) || UsuarioInactivado(r)) &&
            !ComprobarClaveUsuario(db, r.id, claveDigitada))
            return Advertencia(QStringLiteral("La contraseña actual es incorrecta."));
        const QString nombre = r.Valor(QStringLiteral("UsuNom"));
        if (ExisteNombreOtroUsuario(db, nombre, r.id))
            return Advertencia(QStringLiteral("EL nombre de usuario (") + nombre + QStringLiteral(") ya fue registrado."));
        // At least one active user must remain, so inactivating this one is refused when no other
        // user is active.
        if (r.Valor(QStringLiteral("UsuAct")) != QLatin1String("ACTIVO") && ContarOtrosUsuariosActivos(db, r.id) == 0)
            return Advertencia(QStringLiteral("No puede inactivar el único usuario activo del sistema."));
    } else if (r.clave == QLatin1String("AdmModPac")) {
        // The birth-date rule's own message is returned as a warning on VfxMod.
        if (Veredicto v = VerificarFechaNacimiento(FechaDe(r, QStringLiteral("PacFch")), Hoy()))
            return Advertencia(v->Mensaje());
    } else if (r.clave == QLatin1String("AdmModPrg")) {
        if (r.Valor(QStringLiteral("PrgAct")) == QLatin1String("INACTIVO") && ProgramaConSaldos(db, r.id))
            return Rechazo(QStringLiteral("No puede inactivar un programa de salud mientras tenga saldos a favor o en contra.\n"
                                          "Regularice estos saldos para poder inactivar el programa."),
                           TipoRechazo::Error, QStringLiteral("VfxMod"));
    } else if (r.clave == QLatin1String("AdmModSum")) {
        // The length of the text is what is checked, so each of these columns takes at most nine
        // characters.
        for (const char* c : {"SelPor", "SelSal", "SelDis"})
            if (r.Valor(QString::fromLatin1(c)).size() > kDigitosNumero)
                return Advertencia(QStringLiteral("El número registrado no puede tener más de 9 dígitos."));
    } else if (r.clave == QLatin1String("AdmModLot")) {
        // The lot's edited number, expiry and cost must not repeat those of another active lot of
        // its supplies.
        if (LoteRepetido(db, r.id, r.Valor(QStringLiteral("LotNro")), FechaDe(r, QStringLiteral("LotVto")),
                         r.Valor(QStringLiteral("LotCos"))))
            return Advertencia(QStringLiteral("Ya existe otro lote activo del suministro con el mismo número, fecha de "
                                              "vencimiento y costo."));
    }
    return std::nullopt;
}

// The order matters. The key is checked before the transaction, and the checks run inside it so
// they read the same data the writes change. The audit id is drawn before the writer, and the
// audit row and GuardarUltimoRegistro come after it. Any Rechazo thrown leaves before Confirmar.
// Returns the audit id.
int GuardarModificacion(Conexion& db, const RegistroModificacion& r, const QString& claveDigitada) {
    if (!EsClaveModificacion(r.clave)) throw Rechazo::ErrorSistema();
    Transaccion t(db);
    LanzarSiRechazo(VerificarModificacion(db, r, claveDigitada));
    const int modId = GenerarIdModificacion(db);
    if (r.clave == QLatin1String("AdmModUsu")) EscribirUsuario(db, r);
    else if (r.clave == QLatin1String("AdmModPac")) EscribirPaciente(db, r);
    else if (r.clave == QLatin1String("AdmModPsr") || r.clave == QLatin1String("AdmModDsr") ||
             r.clave == QLatin1String("AdmModRep"))
        EscribirPersona(db, r);
    else if (r.clave == QLatin1String("AdmModDia")) EscribirDiagnostico(db, r);
    else if (r.clave == QLatin1String("AdmModPrg")) EscribirPrograma(db, r);
    else if (r.clave == QLatin1String("AdmModPro") || r.clave == QLatin1String("AdmModRec")) EscribirEntidad(db, r);
    else if (r.clave == QLatin1String("AdmModSum")) EscribirSuministro(db, r);
    else if (r.clave == QLatin1String("AdmModLot")) EscribirLote(db, r);
    // The audit row carries the window's audit name and the id of the record saved.
    RegistrarModificacion(db, modId, NombreAuditoria(r.clave), QStringLiteral("Modificación"), QString::number(r.id));
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return modId;
}

} // namespace pluva
