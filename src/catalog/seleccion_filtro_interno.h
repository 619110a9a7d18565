#pragma once
// Search conditions of the selection lists (used by the selection data modules only).
// Column expressions are the program's own text; what the user typed is always a bound
// value, its LIKE wildcards escaped, so "10%" finds the text "10%" and nothing else.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "catalog/seleccion.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/ids.h"

namespace pluva::seleccion {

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

// The rows of a statement, fields 0 … columnas-1 as text (a missing value as "").
std::vector<QStringList> Filas(Conexion& db, const Sentencia& s, int columnas);

// Runs `cambio` in one transaction, stamping the last use when it wrote something. The
// stage held in memory follows the database: a change that rolls back leaves
// RestriccionActual as it was.
template <class Trabajo>
CambioSeleccion EnTransaccion(Conexion& db, Trabajo cambio) {
    const int etapaAntes = RestriccionActual;
    try {
        Transaccion t(db);
        CambioSeleccion r = cambio();
        if (r.Escrito()) GuardarUltimoRegistro(db);
        t.Confirmar();
        return r;
    } catch (...) {
        RestriccionActual = etapaAntes;
        throw;
    }
}

// At stage 2 writes stage 3 (the first selection); true when it did.
bool EtapaPrimeraSeleccion(Conexion& db);

} // namespace pluva::seleccion
