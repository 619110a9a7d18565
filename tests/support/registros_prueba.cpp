/*
 * Helpers for the register tests. SetUp lets BasePrueba::SetUp prepare the database, adds the
 * lookup rows through InsertarListasRegistros and then closes the connection. Filas, Valor and
 * UltimoUso each read back what the dialogs wrote with one scalar query on Db().
 */
#include "support/registros_prueba.h"

#include "core/basedatos.h"
#include "core/conexion.h"

namespace pluva::prueba {

void InsertarListasRegistros(Conexion& db) {
    // Every code, name and abbreviation is plain ASCII, so fromLatin1 turns it into the QString
    // columns DepCod, DepNom and DepSgs.
    const char* departamentos[][3] = {{"1", "LA PAZ", "LP"}, {"2", "COCHABAMBA", "CB"}, {"3", "SANTA CRUZ", "SC"}};
    for (const auto& d : departamentos)
        db.Insertar(QStringLiteral("TblDepartamentos"), {{QStringLiteral("DepCod"), QString::fromLatin1(d[0])},
                                                         {QStringLiteral("DepNom"), QString::fromLatin1(d[1])},
                                                         {QStringLiteral("DepSgs"), QString::fromLatin1(d[2])}});
    db.Insertar(QStringLiteral("TblProfesiones"), {{QStringLiteral("PrfId"), 1}, {QStringLiteral("PrfNom"), QStringLiteral("MEDICO")}});
    db.Insertar(QStringLiteral("TblProfesiones"), {{QStringLiteral("PrfId"), 2}, {QStringLiteral("PrfNom"), QStringLiteral("ENFERMERA")}});
    db.Insertar(QStringLiteral("TblCargos"), {{QStringLiteral("CarId"), 1}, {QStringLiteral("CarNom"), QStringLiteral("JEFE")}});
    db.Insertar(QStringLiteral("TblCargos"), {{QStringLiteral("CarId"), 2}, {QStringLiteral("CarNom"), QStringLiteral("AUXILIAR")}});
    db.Insertar(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), 1},
                                                 {QStringLiteral("PrgNom"), QStringLiteral("PROGRAMA UNO")},
                                                 {QStringLiteral("PrgSgs"), QStringLiteral("PR1")},
                                                 {QStringLiteral("PrgTip"), 1},
                                                 {QStringLiteral("PrgAct"), 1}});
}

void RegistrosPrueba::SetUp() {
    BasePrueba::SetUp();
    // The lists go in before CerrarConexion, so a test starts with these rows stored and the
    // fixture's connection closed.
    InsertarListasRegistros(Db());
    CerrarConexion();
}

int RegistrosPrueba::Filas(const QString& tabla, const QString& condicion, const QVariantList& parametros) {
    // The WHERE clause is appended only for a non-empty condition. For example, Filas("TblCargos",
    // "CarId = ?", {1}) runs "SELECT COUNT(*) FROM TblCargos WHERE CarId = ?" with 1 bound. The
    // count comes back as a 64-bit value narrowed to int.
    return static_cast<int>(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                                              (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion),
                                          parametros)
                                .toLongLong());
}

QVariant RegistrosPrueba::Valor(const QString& sql, const QVariantList& parametros) { return Db().Escalar(sql, parametros); }

QString RegistrosPrueba::UltimoUso() {
    // LIMIT 1 reads only the first facility row, and the stamp is returned as text just as stored.
    return Db().Escalar(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos LIMIT 1")).toString();
}

} // namespace pluva::prueba
