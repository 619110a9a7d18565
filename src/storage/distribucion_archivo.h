#pragma once
// Reading a distribution file (*.dis): one delivery of supplies addressed to one facility,
// an SQLite file with the header table TblDistribucion (first row) and the lines table
// TblEntrada. The file is opened once, read-only, checked as an exchanged file before
// anything of it is read, read within the limits of a file from outside, and never
// written; its texts reach the facility database only as bound values.
//
// Each line is matched to the facility's selection (essential supplies by code, the others
// by name, form and concentration) and checked as a typed entry line is (lot number,
// quantity, expiry, cost form). What cannot be entered is kept apart with its reason, for
// the user to see before anything is saved.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace pluva {

class Conexion;

struct CabeceraDistribucion {
    int documento = 0;      // DisDoc
    int finId = 0;
    int prgId = 0;
    QDate fecha;            // DisFch (read, not used)
    QString destino;        // DisCod: the facility the delivery is addressed to
    QString observacion;    // DisObs ("0" read as none → "")
};

// A line that can be entered, matched to a supply of the selection.
struct LineaDistribucion {
    int fila = 0;               // position in the file, from 1
    int selId = 0;
    QString codigo;             // the selection's own code
    QString descripcion;        // name, form and concentration joined by ", "
    QString lote;
    QString generico;           // "SI", anything else "NO"
    QString nacional;
    QDate vencimiento;          // moved to the last day of its month, as a typed line
    int cantidad = 0;
    QString costo;              // EntCos as written in the file
    QString total;              // cantidad × costo, "0.00"
    bool valoriza = false;      // the file's cost is above the stored SelCos (as numbers)
    QString costoValorizado;    // the cost that holds after the line
    int tipo = 0;               // the file's SelTip, SelNom, SelFof, SelCon
    QString nombre, forma, concentracion;
};

// A line of the file that is not entered, and why.
struct LineaDistribucionRechazada {
    int fila = 0;
    QString descripcion;        // code, name, form, concentration and lot as the file gives them
    QString motivo;
};

enum class EstadoLecturaDistribucion {
    Leida,
    Invalida,                   // not a distribution file (not a database, tables or columns missing)
    Danada,                     // no header row, DisDoc 0 or unreadable, no lines or far too many,
                                // more data than a file from outside may hold
    OtroEstablecimiento,        // DisCod is not the facility's code
};

struct LecturaDistribucion {
    EstadoLecturaDistribucion estado = EstadoLecturaDistribucion::Invalida;
    QString detalle;            // why an invalid file was refused (for the refusal message)
    CabeceraDistribucion cabecera;
    int lineasArchivo = 0;      // rows of TblEntrada
    std::vector<LineaDistribucion> lineas;
    std::vector<LineaDistribucionRechazada> rechazadas;
    int entradaAnterior = 0;    // EntId of an entry already saved for this delivery, 0 none
};

// A unit cost of a file has at most this many digits before its point.
inline constexpr int MaximoDigitosCosto = 9;

// At most this many lines are read; a longer file is refused as damaged.
inline constexpr int MaximoLineasDistribucion = 20000;

// Reads and checks the file at `ruta` for the facility `codigoEstablecimiento` (an exact
// text comparison), matching its lines in `db` (the facility database). `hoy` is the
// date against which an expiry counts as past.
// `aviso`, when given, is told how far the matching of the lines got (0-100), between two
// lines (never while a statement runs).
LecturaDistribucion LeerArchivoDistribucion(Conexion& db, const QString& ruta, const QString& codigoEstablecimiento,
                                            const QDate& hoy, const std::function<void(int)>& aviso = {});

// The warning that names the lines not entered (at most `maximo` lines, then how many more).
QString MensajeLineasRechazadas(const std::vector<LineaDistribucionRechazada>& rechazadas, int maximo = 25);

} // namespace pluva
