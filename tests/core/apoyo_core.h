#pragma once
// A small facility database of its own for the core tests: only the tables core reads,
// so these tests do not depend on the full schema.
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/rutas.h"
#include "support/base_prueba.h"

namespace pluva::prueba {

class BaseCore : public CarpetaPrueba {
protected:
    void SetUp() override {
        CarpetaPrueba::SetUp();
        Conexion c(RutaPrograma(ArchivoBaseDatos), Conexion::Modo::Crear);
        c.EjecutarScript(
            "CREATE TABLE TblFinanciamiento (FinId INTEGER, FinNom TEXT);"
            "CREATE TABLE TblGestion (GesId INTEGER, GesNro INTEGER);"
            "CREATE TABLE TblRestriccion (RstId INTEGER, RstCod INTEGER);"
            "CREATE TABLE TblAdministrativos (AdmCod TEXT, AdmVer INTEGER, AdmVSi TEXT);"
            "CREATE TABLE TblUsuarios (UsuId INTEGER, UsuNom TEXT, UsuPsw TEXT, UsuAct INTEGER, UsuRel INTEGER,"
            " UsuDsr INTEGER, DsrId INTEGER);"
            "CREATE TABLE TblDispensadores (DsrId INTEGER, DsrNom TEXT, DsrApe TEXT, DsrApm TEXT, DsrSts INTEGER);"
            "CREATE TABLE TblMovimiento (SelId INTEGER, MovEnt TEXT, MovPos TEXT, MovSal TEXT, MovNeg TEXT);"
            "CREATE TABLE TblSeleccion (SelId INTEGER, SelNom TEXT, SelCla INTEGER, SelFec TEXT);");
    }
    Conexion& Db() { return AbrirConexion(); }
};

} // namespace pluva::prueba
