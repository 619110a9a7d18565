#pragma once
// The tables and columns of the older schema versions (15-18), from what each upgrade adds
// and drops: small databases of those versions are built from the version-19 index.
#include <QSet>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "core/basedatos.h"
#include "schema/lista_indice.h"

namespace pluva::prueba {

// Tables an older version lacks.
inline QSet<QString> TablasAusentes(int version) {
    QSet<QString> r;
    if (version <= 17) r << "TblSaldos" << "TblSaldo" << "TblCobertura";
    if (version <= 16) r << "TblErrores";
    if (version <= 15) r << "TblCotizaciones" << "TblCotizacion";
    return r;
}

// The columns a table had in an older version: those it lacked left out, those it still
// had put back.
inline QStringList ColumnasDeVersion(int version, const QString& tabla, QStringList columnas) {
    auto quitar = [&](std::initializer_list<const char*> nombres) {
        for (const char* n : nombres) columnas.removeAll(QString::fromLatin1(n));
    };
    if (version <= 17 && tabla == "TblAdministrativos") quitar({"AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"});
    if (version == 17 && tabla == "TblPrestaciones") quitar({"PreSbs", "NivCod"});
    if (version <= 15) {
        if (tabla == "TblAdministrativos") quitar({"AdmUlt", "AdmHra"});
        if (tabla == "TblUsuarios") quitar({"UsuAct"});
        if (tabla == "TblProgramaciones") {
            quitar({"PgsTip", "FinId", "PrgId", "PgsPer", "PgsCla"});
            columnas << "UsuId" << "PgsFin" << "PgsAno" << "PgsInt";
        }
        if (tabla == "TblProgramacion") {
            quitar({"PgmObs"});
            columnas << "ObsId";
        }
    }
    return columnas;
}

// Every table of an older version, its columns without declared types as databases
// converted from the old engine have them.
inline void CrearTablasDeVersion(Conexion& db, int version) {
    for (const auto& t : TablasIndice()) {
        const QString tabla = QString::fromLatin1(t.tabla);
        if (TablasAusentes(version).contains(tabla)) continue;
        const QStringList cols = ColumnasDeVersion(version, tabla, QString::fromLatin1(t.columnas).split(' '));
        db.Ejecutar(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabla, cols.join(", ")));
    }
}

} // namespace pluva::prueba
