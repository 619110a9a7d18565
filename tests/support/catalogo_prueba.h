#pragma once
// Small facility catalogues for the pickers' tests: departments, professions, people,
// receivers and providers, patients, supplies with ledger rows, services and diagnoses.
// Every helper writes straight into the open test database.
#include <QString>
#include <QStringList>

#include "catalog/selectores.h"

namespace pluva {
class Conexion;
}

namespace pluva::prueba {

// Departments "1" (LP) and "2" (CB), and the "0" row the fixed records point to;
// professions 0 ("Ninguna"), 1 ("MEDICO") and 2 ("ENFERMERA").
void InsertarReferenciasPersonas(Conexion& db);

// A person of TblPrescriptores / TblDispensadores / TblRepresentantes (prefijo Psr, Dsr, Rep).
void InsertarPersona(Conexion& db, const QString& prefijo, int id, const QString& nombres, const QString& paterno,
                     const QString& materno, const QString& documento, const QString& depCod, int prfId,
                     int activo = 1, int completo = 1);
// A receiver (Rec) or provider (Pro; tipo 1 local, 2 official).
void InsertarEntidad(Conexion& db, const QString& prefijo, int id, const QString& nombre, const QString& direccion,
                     const QString& telefono, const QString& correo, int activo = 1, int tipo = 1);
// A patient; fecha is ISO ("" for none).
void InsertarPaciente(Conexion& db, int id, const QString& nombres, const QString& paterno, const QString& materno,
                      const QString& documento, const QString& depCod, const QString& fecha, int activo = 1,
                      const QString& afiliacion = QStringLiteral("A0"), const QString& otro = QStringLiteral("0"),
                      const QString& sexo = QStringLiteral("F"), int completo = 1);
// A supply of the selection.
void InsertarSuministro(Conexion& db, int id, const QString& codigo, const QString& nombre, const QString& forma,
                        const QString& concentracion, int tipo, const QString& costo, int activo = 1);
// One store-ledger row (entrada − salida) and one kit-ledger row (entrada − salida) of a supply.
void InsertarMovimiento(Conexion& db, int movId, int selId, int entrada, int salida, int saldoGuardado);
void InsertarMovimientoBotiquin(Conexion& db, int mvbId, int bqsId, int selId, int entrada, int salida);
// A kit (BqsAct as given).
void InsertarBotiquin(Conexion& db, int id, const QString& nombre, int activo = 1);
// A catalogue service and the facility's selection of it (same code, source, programme).
void InsertarPrestacion(Conexion& db, int preId, const QString& codigo, const QString& nombre, int fuente,
                        int programa, int clase, const QString& costo, int grupo = 1, int tipo = 1, int activo = 1);
// Groups 1 ("CONSULTAS") and 2 ("LABORATORIO"), types 1 ("GENERAL") and 2 ("ESPECIAL");
// programme 7 ("PAI").
void InsertarReferenciasPrestaciones(Conexion& db);
// A diagnosis of the register.
void InsertarDiagnostico(Conexion& db, int id, const QString& codigo, const QString& nombre, const QString& costo,
                         int fuente, int programa, int activo = 1, int tipo = 1);

// A search on column `columna` with the texts of TxtBus and TxtBu1..TxtBu3 (UTF-8).
BusquedaLista Buscar(const char* columna, const char* texto, const char* texto1 = "", const char* texto2 = "",
                     const char* texto3 = "", bool automatica = false);

// The cells of column `columna` of every row.
template <typename Filas>
QStringList Columna(const Filas& filas, int columna) {
    QStringList c;
    for (const auto& f : filas) c << f.value(columna);
    return c;
}

} // namespace pluva::prueba
