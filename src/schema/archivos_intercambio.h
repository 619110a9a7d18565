#pragma once
// Layouts of the files the facility receives: update files (*.act), distribution files
// (*.dis), prescription files (*.pre) and external patient lists (*.lis). Each is a
// SQLite database holding the tables below; the system only reads them.
//
// A file from outside may be damaged or made to harm: every reader opens it through
// ArchivoIntercambio (read-only, with SQLite's defences for files of unknown origin) and
// checks it before reading it: it must pass PRAGMA quick_check, hold every table and
// column its kind needs as real tables (a view would run the file's own SQL in the
// program), and hold rows in the tables its kind must fill. What is read is bounded in
// rows and bytes. A refused file gets a clear message and nothing is changed.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/basedatos.h"
#include "schema/tablas.h"

namespace pluva {


enum class TipoArchivo {
    Actualizacion,   // *.act: header TblActualizacion + the tables of its kind
    Distribucion,    // *.dis: TblDistribucion (header) + TblEntrada (lines)
    Prescripcion,    // *.pre: TblReceta, TblPrestaciones, TblSuministros, TblPacientes
    ListaPacientes,  // *.lis: TblPacientes
};

// Kinds of update file. The kind code written in the header's ActCod and the id of the
// facility's version row (TblActualizaciones.ActId) are given by the functions below.
enum class TipoActualizacion {
    Ninguna,            // only the header is checked
    Parametros,         // ActCod 60, ActId 6
    Medicamentos,       // 1, 1
    Insumos,            // 2, 2
    Reactivos,          // 3, 3
    ServiciosFuente1,   // 40, 4
    ServiciosPrograma,  // the programme's PrgId, both
    Diagnosticos,       // 9, 9
    Redes,              // 70, 7
    Equivalencias,      // 8, 8
    Supervision,        // 10, 10
};

// ActCod of a kind (`prgId` for ServiciosPrograma); 0 for Ninguna.
int CodigoActualizacion(TipoActualizacion tipo, int prgId = 0);
// ActId of the facility's version row of a kind (`prgId` for ServiciosPrograma).
int IdVersionActualizacion(TipoActualizacion tipo, int prgId = 0);
// The list's name as the facility's version rows spell it after "Actualización de "
// ("Medicamentos Esenciales", "Parámetros", ...).
QString NombreActualizacion(TipoActualizacion tipo);

// One table of an exchanged file, its columns in reading order. `opcionales` are columns
// that older files may lack (NivCod of lists dated on or before their cut-off date).
// `llena`: the kind always fills it, so an empty one means a damaged file. `clave`: the
// column whose values may not repeat (the list's code), empty when codes may repeat.
struct TablaArchivo {
    QString nombre;
    std::vector<ColumnaEsquema> columnas;
    QStringList opcionales;
    bool llena = false;
    QString clave;

    const ColumnaEsquema* Columna(const QString& nombre) const;  // case-insensitive
};

// The tables a file of a kind must hold, in reading order. For update files the header
// TblActualizacion comes first, then the tables of `tipoActualizacion`.
std::vector<TablaArchivo> TablasArchivo(TipoArchivo tipo,
                                        TipoActualizacion tipoActualizacion = TipoActualizacion::Ninguna);

// Cut-off date of the care-level column NivCod: files of the kind dated on or before it
// are read without NivCod ("0" takes its place). Invalid for kinds without the rule.
QDate FechaCorteNivel(TipoActualizacion tipo);

// Makes an empty file of a kind at `ruta` (which must not exist) with all its tables and
// columns (NivCod included). Throws ErrorBaseDatos.
void CrearArchivoIntercambio(const QString& ruta, TipoArchivo tipo,
                             TipoActualizacion tipoActualizacion = TipoActualizacion::Ninguna);

// How much of a file from outside is read at most.
struct LimitesArchivo {
    qint64 bytesArchivo = qint64(512) << 20;  // size of the file
    qint64 filas = 500000;                     // rows read, all tables together
    qint64 bytes = qint64(128) << 20;          // bytes of the values read
    int largoValor = 1 << 20;                  // bytes of one value
};

// Raised when reading a file would go past its limits.
class ErrorLimiteArchivo : public ErrorBaseDatos {
public:
    using ErrorBaseDatos::ErrorBaseDatos;
};

// A file from outside, open for reading only.
class ArchivoIntercambio {
public:
    // Opens `ruta` read-only; throws ErrorBaseDatos when it cannot be read as a database.
    explicit ArchivoIntercambio(const QString& ruta, const LimitesArchivo& limites = {});
    ~ArchivoIntercambio();
    ArchivoIntercambio(const ArchivoIntercambio&) = delete;
    ArchivoIntercambio& operator=(const ArchivoIntercambio&) = delete;

    // Its size within the limits and its pages sound (PRAGMA quick_check, run once):
    // nothing, or why not.
    std::optional<QString> ComprobarPaginas();
    // True when `tabla` is a real table of the file (not a view nor a virtual table); the
    // second, when it also has this column.
    bool EsTabla(const QString& tabla);
    bool TieneColumna(const QString& tabla, const QString& columna);
    // Pages, then every table and column of the kind (NivCod only when `exigirNivel`),
    // then rows in the tables the kind must fill: nothing, or why the file is refused.
    std::optional<QString> VerificarEstructura(TipoArchivo tipo, TipoActualizacion tipoActualizacion, bool exigirNivel);
    // Runs a read of the file's tables and hands every row to `fila` until it returns
    // false, counting rows and bytes against the limits: throws ErrorLimiteArchivo when it
    // goes past them (its text says which), ErrorBaseDatos when the read fails. Only real
    // tables may be named: check them with EsTabla first.
    void Leer(const QString& sql, const QVariantList& parametros, const std::function<bool(const Consulta&)>& fila);
    // The same read handing each row as the texts Consulta::Texto gives for its values,
    // each value turned to text once (the count needs it anyway): for readers that keep
    // the texts, as the lists do. `fila` may take them (move them away).
    void LeerTextos(const QString& sql, const QVariantList& parametros, const std::function<bool(QStringList& valores)>& fila);

    Conexion& Db() { return *db_; }

private:
    // One more row, then the bytes of its values: throw ErrorLimiteArchivo past the limits.
    void ContarFila();
    void ContarBytes(qint64 bytes);

    std::unique_ptr<Conexion> db_;
    LimitesArchivo limites_;
    std::optional<std::optional<QString>> paginas_;
    qint64 filas_ = 0;
    qint64 bytes_ = 0;
};

// Checks that `ruta` is a sound database with every table and column its kind needs and
// rows in the tables its kind must fill; returns the message to show when it is refused,
// nothing when it is usable. Opens the file read-only and changes nothing. For update
// files NivCod is demanded only when the header's first ActFch is a date after the
// kind's cut-off.
std::optional<QString> VerificarArchivoIntercambio(const QString& ruta, TipoArchivo tipo,
                                                   TipoActualizacion tipoActualizacion = TipoActualizacion::Ninguna);

// The same check for a reader that goes on to read the file: opens `ruta` once, checks it
// and returns it open, ready for Leer; nothing when it is refused, with `rechazo` set to
// the message VerificarArchivoIntercambio gives.
std::unique_ptr<ArchivoIntercambio> AbrirArchivoIntercambio(const QString& ruta, TipoArchivo tipo, QString& rechazo,
                                                            TipoActualizacion tipoActualizacion = TipoActualizacion::Ninguna);

// Checks a value read from a file against its column's kind: a whole number for I, a
// decimal number for C, a date for F (texts pass). The value is the text the reader got.
bool ValorValido(const ColumnaEsquema& columna, const QString& valor);

} // namespace pluva
