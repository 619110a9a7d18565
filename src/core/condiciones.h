#pragma once
// Search conditions of list and report statements. Column expressions are the program's
// own text; what the user typed is always a bound value with its LIKE wildcards escaped,
// so "10%" finds the text "10%" and nothing else.
#include <QString>
#include <QStringList>
#include <QVariantList>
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

} // namespace pluva
