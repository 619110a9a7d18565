#pragma once
// Search conditions of list and report statements. Column expressions are the program's
// own text; what the user typed is always a bound value with its LIKE wildcards escaped,
// so "10%" finds the text "10%" and nothing else.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace pluva {

// The search a user started in a list window: the column chosen and the texts of its boxes.
struct BusquedaLista {
    bool activa = false;             // false: the list as the window opens it
    QString columna;                 // the text of CboCol
    QString texto;                   // TxtBus
    QString texto1, texto2, texto3;  // TxtBu1 … TxtBu3
    bool automatica = false;         // ChkBus ticked: "whole text" columns match a prefix too
};

// One row per record, the cells as the grid shows them (a Null field gives "").
using FilasLista = std::vector<QStringList>;

class Condiciones {
public:
    // "AND columna LIKE texto%": a prefix match. A column without value reads as empty
    // text, so an empty box never drops a row whose form or unit is missing.
    void Prefijo(const QString& columna, const QString& texto);
    // "AND columna LIKE texto": the whole value (letters compared without case, as the
    // prefix match does).
    void Exacta(const QString& columna, const QString& texto);
    // A fixed fragment of the program ("AND a.SelTip = ?") with its values.
    void Fija(const QString& fragmento, const QVariantList& valores = {});
    // A condition that no row meets.
    void Ninguna();

    const QString& Sql() const { return sql_; }
    const QVariantList& Parametros() const { return parametros_; }

private:
    QString sql_;
    QVariantList parametros_;
};

// One statement: its text, its bound values.
struct Sentencia {
    QString sql;
    QVariantList parametros;
};

// Appends a condition set (text and values) to a statement.
inline void Agregar(Sentencia& s, const Condiciones& c) {
    s.sql += c.Sql();
    s.parametros += c.Parametros();
}

// ---- the three boxes of a search
// The three boxes as the three parts of a name (first name, first surname, second surname),
// each a prefix of its column (a column without value reads as empty text, so an empty box
// drops no row).
void PrefijosNombre(Condiciones& c, const QString& nombre, const QString& paterno, const QString& materno,
                    const BusquedaLista& b);
// The three boxes as the day, month and year of a date column (ISO text), each matched as
// the beginning of its number written without leading zeros ("1" in the day box finds days
// 1 and 10 to 19; "05" finds none); a row without date never matches.
void PrefijosFecha(Condiciones& c, const QString& columna, const BusquedaLista& b);

// ---- the list statement of the pickers and lists
class Conexion;

// Lists show at most 50 rows.
inline constexpr int MaximoFilasLista = 50;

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
    // A condition set built with Condiciones (its fragments begin with "AND").
    void Agregar(const Condiciones& condiciones);

    // Runs the statement with the order clause and at most MaximoFilasLista rows; `ajustar`
    // may rewrite the cells of each row (dates, costs). Reads nColumnas fields per row.
    FilasLista Leer(Conexion& db, const QString& orden, int nColumnas,
                    const std::function<void(QStringList&)>& ajustar = {}) const;

    const QString& Sql() const { return sql_; }
    const QVariantList& Parametros() const { return valores_; }

private:
    QString sql_;
    QVariantList valores_;
};

} // namespace pluva
