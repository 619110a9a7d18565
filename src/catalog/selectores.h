#pragma once
// What the pickers' lists have in common: the search the user started (the column chosen
// in CboCol and the texts typed in the boxes), the rows a list gives (cells as the grid
// shows them, column 0 the record's id), and the query builder every list uses.
//
// Lists show at most 50 rows. A search adds one prefix condition per box of the chosen
// column; what the user typed is always a bound parameter with the LIKE wildcards escaped,
// so "%" or "_" typed in a box match only themselves.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/condiciones.h"

namespace pluva {

class Conexion;

inline constexpr int MaximoFilasLista = 50;

// The window key belongs to one of the keys given.
bool ClaveEntre(const QString& clave, std::initializer_list<const char*> claves);

// "YYYY-MM-DD…" as "dd/mm/yyyy"; any other text as it is.
QString FechaLista(const QString& texto);
// A cost as the supply list shows it ("0.00"); a text that is no number stays as it is.
QString CostoLista(const QString& texto);

// Builds one list statement: base text (ending in a WHERE clause), conditions, order, limit.
class ConsultaSelector {
public:
    explicit ConsultaSelector(QString baseConWhere) : sql_(std::move(baseConWhere)) {}

    // " AND " + condition, with its own bound values.
    void Condicion(const QString& condicion, const QVariantList& valores = {});
    // The column begins with what was typed (a Null value reads as empty text, so an empty
    // box matches every row).
    void Prefijo(const QString& columna, const QString& texto);
    // The three boxes of a "name" column, each a prefix of its column.
    void Prefijos(const QString& columna1, const QString& columna2, const QString& columna3,
                  const BusquedaLista& busqueda);
    // The column holds exactly what was typed (no wildcard), or begins with it when `prefijo`.
    void Texto(const QString& columna, const QString& texto, bool prefijo);

    // Runs the statement with the order clause and at most MaximoFilasLista rows; `ajustar`
    // may rewrite the cells of each row (dates, costs). Reads nColumnas fields per row.
    FilasLista Leer(Conexion& db, const QString& orden, int nColumnas,
                    const std::function<void(QStringList&)>& ajustar = {}) const;

    const QString& Sql() const { return sql_; }
    const QVariantList& Valores() const { return valores_; }

private:
    QString sql_;
    QVariantList valores_;
};

} // namespace pluva
