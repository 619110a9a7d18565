#pragma once
// Fixture of the register dialogs' tests: a new facility database with three departments,
// two professions, two positions and a local health programme, and helpers to count and
// read the rows the registers write.
#include <QString>
#include <QVariantList>

#include "support/base_prueba.h"

namespace pluva::prueba {

class RegistrosPrueba : public BasePrueba {
protected:
    void SetUp() override;

    // Rows of `tabla` (optionally meeting `condicion`, with bound parameters).
    int Filas(const QString& tabla, const QString& condicion = QString(), const QVariantList& parametros = {});
    // One value of one row.
    QVariant Valor(const QString& sql, const QVariantList& parametros = {});
    // Last-use stamp of the facility row (AdmUlt), as stored.
    QString UltimoUso();
};

// Departments: "1" LP, "2" CB, "3" SC; professions 1 MEDICO, 2 ENFERMERA; positions
// 1 JEFE, 2 AUXILIAR; programme 1 "PROGRAMA UNO" ("PR1", local, active).
void InsertarListasRegistros(Conexion& db);

} // namespace pluva::prueba
