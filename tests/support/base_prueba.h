#pragma once
// Fixture: a temporary program folder holding a new facility database (every table and
// fixed row), the scripted dialogs, a fixed clock (14/12/2026 unless the test moves it),
// a recording desktop, and the process-wide values put back as at program start.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "core/basedatos.h"
#include "support/guiones.h"
#include "support/menus_prueba.h"

namespace pluva::prueba {

class BasePrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shared connection (opened on demand).
    Conexion& Db();
    QString Carpeta() const { return carpeta.path(); }
    QString Ruta(const QString& relativa) const;

    QTemporaryDir carpeta;
    std::unique_ptr<DialogosGuion> dialogos;
    std::unique_ptr<RelojFijo> reloj;
    std::unique_ptr<EscritorioGuion> escritorio;
};

// Same, without a database in the folder (for start-up and restore tests).
class CarpetaPrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString Ruta(const QString& relativa) const;

    QTemporaryDir carpeta;
    std::unique_ptr<DialogosGuion> dialogos;
    std::unique_ptr<RelojFijo> reloj;
    std::unique_ptr<EscritorioGuion> escritorio;
};

} // namespace pluva::prueba
