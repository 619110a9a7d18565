#pragma once
// The facility record (the single TblAdministrativos row) and the history of its
// responsible person (one TblResponsables row per save).
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/basedatos.h"

namespace pluva {

struct DatosEstablecimiento {
    QString departamento;  // DepCod
    QString red;           // AdmRed
    QString municipio;     // AdmMun
    QString clase;         // AdmCla, the class code as chosen
    QString nombre;        // AdmEst
    QString direccion;     // AdmDir
    QString telefono;      // AdmTel
    QString tipo;          // AdmTip
    QString nivel;         // AdmNiv
    QString maximo;        // AdmMax, as typed
    QString minimo;        // AdmMin, as typed
    QString cpu;           // AdmCpu
    QString ram;           // AdmRam
    QString sistema;       // AdmWin
    QString codigo;        // AdmCod
};

struct DatosResponsable {
    QString nombres;
    QString apellidoPaterno;
    QString apellidoMaterno;
    QString documento;
    QString departamento;  // DepCod of the place of issue
    int profesion = 0;
    int cargo = 0;
    QString celular;
    QString correo;
};

// The newest responsible person as the window shows it (names of the lists' entries).
struct ResponsableActual {
    QString nombres, apellidoPaterno, apellidoMaterno, documento;
    QString siglaDepartamento, profesion, cargo;
    QString celular, correo;
};

struct DatosComputadora {
    QString cpu;
    QString ram;
    QString sistema;
};

// The class codes, pharmacy types and levels of care, in list order.
QStringList ClasesEstablecimiento();
QStringList TiposFarmacia();
QStringList NivelesAtencion();

// True when the record was never filled in (AdmEst and AdmTip both "0").
bool RegistroSinLlenar(Conexion& conexion);
std::optional<ResponsableActual> LeerResponsableActual(Conexion& conexion);
// CPU, RAM and OS texts stored in the record (nothing when the record is missing).
std::optional<DatosComputadora> LeerComputadoraGuardada(Conexion& conexion);

// The computer's data as the record keeps them: "<processor> (<x.xx> GHz)", "<x.xx> GB",
// the system's name. SinRegistro: the computer could not be reached (the user was told);
// SinPermisos: its data could not be read (the caller tells). Tests replace the reader.
enum class LecturaComputadora { Correcta, SinRegistro, SinPermisos };
LecturaComputadora DetectarComputadora(DatosComputadora& datos);
void FijarLectorComputadora(std::function<DatosComputadora()> lector);  // {} restores
// The same computer: the three texts equal once their outer blanks are removed (the record
// stores them trimmed).
bool MismaComputadora(const DatosComputadora& a, const DatosComputadora& b);

// Hints "Código: <code>,  Nombre: <name>" of up to 50 network facilities whose code
// begins with `prefijo`.
QStringList CodigosSimilares(Conexion& conexion, const QString& prefijo);
bool ExisteCodigoEstablecimiento(Conexion& conexion, const QString& codigo);

// The number a text begins with, read as far as it makes a decimal number ("1.2.3" → 1.2).
double ValorInicial(const QString& texto);
// True when a months field (AdmMax, AdmMin) holds a decimal number: digits, and at most
// one point with digits on both sides ("4.5", "10"; not "4.", ".5" nor "6.5.1").
bool MesesValidos(const QString& texto);

// Writes a new responsible-person row and points the facility record to it with the
// given values, then stamps the last use, in one transaction; returns the new ResId.
// Throws ErrorBaseDatos when the facility record does not exist or a months field is not
// a decimal number (nothing written).
int GuardarEstablecimiento(Conexion& conexion, const DatosEstablecimiento& e, const DatosResponsable& r);

// ---- the administrative report (the facility record, counts and technical data)

// The responsible person as the report prints it: "<names>, <document> <department>, <post>";
// "" without one.
QString ResponsableReporte(Conexion& conexion);
// The date the first user was registered (the start of operation); invalid without one.
QDate InicioFuncionamiento(Conexion& conexion);
// The newest ledger row as the report shows it: "<MovId>, <class> (<type>), dd/mm/yyyy";
// "" without one.
QString UltimoMovimientoReporte(Conexion& conexion);
// The statement of the report's users grid (and of its print): active users with their
// personal data, department, profession and post.
QString ConsultaUsuariosReporte();

} // namespace pluva
