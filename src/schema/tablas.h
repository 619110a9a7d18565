#pragma once
// The tables and columns of the facility database (schema version 19), held as data so
// that the new-database script, the upgrades and the tests read one list.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace pluva {

class Conexion;

// What a column holds. Integers are INTEGER; everything else is stored as TEXT:
// dates as 'YYYY-MM-DD', times as 'HH:MM:SS', costs and values with "." as decimal point.
enum class TipoColumna { Entero, Texto, Fecha, Hora, Costo };

struct ColumnaEsquema {
    QString nombre;
    TipoColumna tipo = TipoColumna::Texto;
    bool requerida = false;  // NOT NULL
};

struct TablaEsquema {
    QString nombre;
    std::vector<ColumnaEsquema> columnas;

    const ColumnaEsquema* Columna(const QString& nombre) const;  // case-insensitive
    QStringList NombresColumnas() const;
};

// Reads a column list written as "Name K, Name K!, ..." where K is I (integer), T (text),
// F (date), H (time) or C (cost); "!" marks a required column.
std::vector<ColumnaEsquema> ColumnasDesdeTexto(const QString& texto);

// Every table of a version-19 facility database, in alphabetical order.
const std::vector<TablaEsquema>& TablasEsquema();
// The definition of one table (case-insensitive), or nullptr.
const TablaEsquema* BuscarTablaEsquema(const QString& nombre);

// SQL type word of a column kind ("INTEGER" or "TEXT").
QString TipoSql(TipoColumna tipo);
// "CREATE TABLE name (col TYPE, ...)" for a definition; `nombre` overrides the table name.
QString SqlCrearTabla(const TablaEsquema& tabla, const QString& nombre = QString());
// Column definition as used by CREATE TABLE and ALTER TABLE ADD COLUMN. A required
// column added to a table with rows needs a default: pass it in `porOmision` (SQL literal).
QString SqlColumna(const ColumnaEsquema& columna, const QString& porOmision = QString());

// The indexes of the version-19 database (name, table, columns). They change no result.
struct IndiceEsquema {
    QString nombre;
    QString tabla;
    QStringList columnas;
};
const std::vector<IndiceEsquema>& IndicesEsquema();
// What a database lacks of that list: the indexes whose table and columns it has but that
// are missing or were made on other columns (`rehacer`: drop first), and the indexes an
// earlier layout had in their place (`retirados`). One look at the schema.
struct IndicesPendientes {
    std::vector<IndiceEsquema> faltantes;
    QStringList rehacer;
    QStringList retirados;
    bool Vacio() const { return faltantes.empty() && retirados.isEmpty(); }
};
IndicesPendientes BuscarIndicesPendientes(Conexion& conexion);
// Makes what BuscarIndicesPendientes finds, each index in a transaction of its own (inside
// the caller's, when one is open). On the ledger of an existing facility this takes
// seconds: `aviso` hears how far it got (0-100, weighed by the rows of each index's table)
// after each index and about every 50 ms while one is being made.
void CrearIndicesEsquema(Conexion& conexion, const std::function<void(int porcentaje)>& aviso = {});

} // namespace pluva
