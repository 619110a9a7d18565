#pragma once
// What the data work of the register dialogs shares: the refusal of a duplicate that a
// save finds inside its own transaction, the fields whose change runs a similar-records
// search, and the small query helpers (prefix patterns, "highest + 1").
#include <QString>
#include <QVariantList>

#include "core/basedatos.h"

namespace pluva {

// The uniqueness rule a save found broken (by a record written meanwhile): the dialog
// refuses with the same message and marks as its own check does.
enum class Duplicado { Documento, Nombre, Codigo, OtroRegistro };

class ErrorRegistroDuplicado : public ErrorDuplicado {
public:
    explicit ErrorRegistroDuplicado(Duplicado cual)
        : ErrorDuplicado(QStringLiteral("Registro duplicado")), cual_(cual) {}
    Duplicado Cual() const { return cual_; }

private:
    Duplicado cual_;
};

// The identity a person or patient register writes and loads: the record's id, its names,
// its number and the number's place of issue.
struct IdentidadRegistro {
    int id = 0;
    QString nombres, paterno, materno;
    QString documento;         // identity number; "0" stands for none
    QString departamento;      // DepCod of the place of issue
};
// The first six columns of a register's loading query: id, names, paternal surname,
// maternal surname, number into `identidad`; the place of issue's abbreviation (DepSgs)
// returned.
QString LeerIdentidad(const Consulta& q, IdentidadRegistro& identidad);

// Whether a save tests a unique text again: never for "0" (none), and when modifying
// (`cargado` given) only when it differs from the loaded one.
bool DebeProbarDuplicado(const QString& valor, const QString* cargado);

// The box whose change ran a similar-records search.
enum class CampoSimilar { Nombres, Paterno, Materno, Documento };

// The condition of a similar-persons search (prescribers, representatives, dispensers,
// patients) on the columns a.<prefijo>Nom, Ape, Apm and Ide, by the box that changed:
// the names; the names' first character and the paternal surname; the first characters of
// both and the maternal surname; the number. Its parameters are ?1 … in order. Nothing is
// searched (false) for a number beginning with "0".
struct CondicionSimilar {
    QString sql;
    QVariantList parametros;
};
bool CondicionSimilares(CampoSimilar campo, const QString& prefijo, const QString& nombres, const QString& paterno,
                        const QString& materno, const QString& documento, CondicionSimilar& condicion);

// A similar-records search lists at most this many rows.
inline constexpr int MaximoSimilares = 20;

// Pattern bound to `Columna LIKE ? ESCAPE '\'`: what was typed, taken literally, then "%".
QString PatronPrefijo(const QString& texto);
// The first character of a text ("" for an empty one).
QString PrimerCaracter(const QString& texto);
// The id a new row takes: the highest id the query gives (first column, highest first) + 1,
// 1 when it gives none.
int SiguienteId(Conexion& conexion, const QString& sql, const QVariantList& parametros = {});
// True when some row of the table other than the one whose id column holds `excluir`
// (-1 for a new record) has the text in the column, compared without regard to letter
// case; `extra` is a further condition of the program's own, its parameters numbered ?3 on.
bool ExisteTexto(Conexion& conexion, const QString& tabla, const QString& columnaId, int excluir,
                 const QString& columna, const QString& valor, const QString& extra = QString(),
                 const QVariantList& parametrosExtra = {});

} // namespace pluva
