#pragma once
// Installing the official reference lists and parameters from update files (*.act).
//
// The update window reads a file in two steps: ExaminarArchivoActualizacion opens it
// read-only, checks its kind, version date and completeness and returns its tables as
// rows of text (the staging); InstalarActualizacion writes the staged rows into the
// facility database in ONE transaction, so a failure leaves every list, the selection
// and the version rows exactly as they were.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/dialogos.h"
#include "schema/archivos_intercambio.h"

namespace pluva {

class Conexion;

// One table of an update file, as the staging receives it.
struct TablaActualizacion {
    QString tabla;            // name in the file
    QStringList columnas;     // columns read, in order (staging column i = columnas[i])
    QStringList titulos;      // staging-grid titles
    int grilla = 1;           // staging grid VfxRe1 … VfxRe9
    bool nivelPorFecha = false;  // last column NivCod is read only from files dated after the cut-off
};

// Everything that differs between the ten window keys of the update window.
struct DescripcionActualizacion {
    QString clave;            // "AdmActMed" …
    TipoActualizacion tipo = TipoActualizacion::Ninguna;  // the file layout
    int codigo = 0;           // ActCod of the header; 0 for a programme's services (the PrgId)
    int idVersion = 0;        // ActId of the version row; 0 for a programme's services (the PrgId)
    bool compararFecha = true;
    QString leyenda;          // "Medicamentos Esenciales" (caption and dialog title)
    QString tablaSonda, columnaSonda;
    QString mensajeSinInformacion;  // "El archivo seleccionado no contiene información de …"
    QString mensajeBusque;          // no file examined
    QString mensajeVacio;           // nothing staged
    QString pregunta;               // confirmation
    QString nota;                   // explanatory text of the window
    QDate corteNivel;               // files dated on or before this date carry no NivCod
    int grillaConteo = 1;           // grid whose rows TxtNro shows
    std::vector<TablaActualizacion> tablas;
};

// The description of a window key ("AdmActPar" … "AdmActSup"); nullptr for any other key.
const DescripcionActualizacion* DescripcionActualizacionPorClave(const QString& clave);
const std::vector<DescripcionActualizacion>& DescripcionesActualizacion();

// Fixed texts.
inline const QString MensajeArchivoDanado = QStringLiteral("El archivo seleccionado esta dañado.");
inline const QString MensajeArchivoIncorrecto = QStringLiteral("El archivo seleccionado es incorrecto.");
inline const QString MensajeFechaIncorrecta =
    QStringLiteral("El archivo de actualizacion no tiene la fecha que necesita el Sistema PLUVA.");
inline const QString MensajeActualizacionCorrecta = QStringLiteral("La actualización se realizo correctamente.");
inline const QString FiltroArchivosActualizacion = QStringLiteral("Archivo de Actualización (*.act)");

// The staged tables of an examined file: filas[g] are the data rows of grid VfxRe<g>
// (g = 1 … 9), each row the file's values as text in the column order of the kind.
struct ArchivoExaminado {
    bool aceptado = false;
    TipoMensaje tipoMensaje = TipoMensaje::Informacion;
    QString mensaje;          // why the file was refused (empty when accepted)
    bool encabezadoLeido = false;
    int codigo = 0;           // ActCod
    QString nombre;           // ActNom
    QDate fecha;              // ActFch
    std::array<std::vector<QStringList>, 10> filas;
    int registros = 0;        // data rows of the kind's count grid
};

// Required version date of a list: ActAct of its version row, 1 January 2010 when the row
// does not exist.
QDate CargarFechaRequerida(Conexion& conexion, int idVersion);

// Opens `ruta` read-only and stages it for the window key. `programa` is the chosen
// programme of "AdmActPrp"; `codigoEstablecimiento` selects the providers of the
// facility's department. The refusal messages are those the window shows.
ArchivoExaminado ExaminarArchivoActualizacion(const QString& ruta, const QString& clave, const QDate& fechaRequerida,
                                              int programa, const QString& codigoEstablecimiento);

// A date of an update file or of the version table, stored as ISO text or written
// day/month/year; an invalid QDate when it is neither.
QDate LeerFechaActualizacion(const QString& texto);

struct ResultadoInstalacion {
    bool correcto = false;
    QString error;            // why nothing was installed
    bool etapaRegistrada = false;
    QStringList avisos;       // official rows left out because a local row holds their id
};

// Installs the staged file on the open facility connection in one transaction: removals,
// insertions or merges, the reconciliation of the selection, the version row and, on the
// first complete installation, stage 1. Nothing is written when anything fails.
ResultadoInstalacion InstalarActualizacion(Conexion& conexion, const QString& clave, const ArchivoExaminado& archivo,
                                           int programa);

// The steps of an installation, usable on their own (they run on the caller's transaction).
void RegistrarVersionLista(Conexion& conexion, int idVersion, const QString& nombreArchivo, const QDate& fecha);
void ActualizarNombresSeleccion(Conexion& conexion, int tipo, const std::vector<QStringList>& lista);
void ReclasificarSeleccion(Conexion& conexion, int tipo);
QString ObtenerCodigoNoEsencial(Conexion& conexion, int tipo);
// True when no version row still reads "never installed" (1 January 2000).
bool TodasLasListasInstaladas(Conexion& conexion);

} // namespace pluva
