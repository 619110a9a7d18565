#pragma once
// Combo loaders: each clears the combo, adds the rows in the order given with the id as
// item data, and leaves no item selected unless told otherwise.
#include <QString>
#include <QVariantList>

class QComboBox;

namespace pluva {

class Conexion;

// Runs the program's query and adds campoTexto of each row with campoId as item data;
// then selects position indice (-1: none).
void CargarCombo(Conexion& db, QComboBox* combo, const QString& campoId, const QString& campoTexto,
                 const QString& sql, int indice = -1, const QVariantList& parametros = {});

void CargarComboFuentes(Conexion& db, QComboBox* combo);               // FinNom / FinId > 0
void CargarComboProgramas(Conexion& db, QComboBox* combo);             // PrgSgs of active programmes
void CargarComboBotiquines(Conexion& db, QComboBox* combo);            // BqsNom of active kits
void CargarComboTiposAjustePositivo(Conexion& db, QComboBox* combo);   // class 2, MvsId > 20
void CargarComboTiposAjusteNegativo(Conexion& db, QComboBox* combo);   // class 4
void CargarComboProfesiones(Conexion& db, QComboBox* combo);
void CargarComboCargos(Conexion& db, QComboBox* combo);
void CargarComboDepartamentos(Conexion& db, QComboBox* combo);
void CargarComboDispensadores(Conexion& db, QComboBox* combo);         // active, by surnames
void CargarComboPrescriptores(Conexion& db, QComboBox* combo);         // active, by surnames
// Classifications of the kind (1 supplies, 2 services, 3 diagnoses, 4 patients), the
// separator "-------------------------" (item data 0) when any was listed, then the
// monitoring groups of the kind.
void CargarComboClasificaciones(Conexion& db, QComboBox* combo, int tipo);
void CargarComboMonitoreos(Conexion& db, QComboBox* combo, int tipo);

} // namespace pluva
