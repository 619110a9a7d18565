#include "domain/combos_dominio.h"

#include <QComboBox>

#include "core/basedatos.h"

namespace pluva {

namespace {

// Clears the combo and adds (text, id) of every row of the query, nothing selected.
void Llenar(Conexion& db, QComboBox* combo, const QString& sql, int colId, int colTexto, bool limpiar = true,
            const QVariantList& p = {}) {
    if (limpiar) combo->clear();
    Consulta q = db.Consultar(sql, p);
    while (q.Siguiente()) combo->addItem(q.Texto(colTexto), QVariant(q.Entero(colId)));
    combo->setCurrentIndex(-1);
}

} // namespace

void CargarCombo(Conexion& db, QComboBox* combo, const QString& campoId, const QString& campoTexto, const QString& sql,
                 int indice, const QVariantList& parametros) {
    Consulta q = db.Consultar(sql, parametros);
    combo->clear();
    const int colId = q.IndiceColumna(campoId);
    const int colTexto = q.IndiceColumna(campoTexto);
    if (colId < 0 || colTexto < 0) throw ErrorBaseDatos(QStringLiteral("La consulta no tiene las columnas del combo."));
    while (q.Siguiente()) combo->addItem(q.Texto(colTexto), QVariant(q.Entero(colId)));
    combo->setCurrentIndex(indice < combo->count() ? indice : -1);
}

void CargarComboFuentes(Conexion& db, QComboBox* combo) {
    Llenar(db, combo, QStringLiteral("SELECT a.FinId AS Cod, a.FinNom AS Fin FROM TblFinanciamiento AS a "
                                     "WHERE a.FinId > 0 ORDER BY a.FinId"), 0, 1);
}

void CargarComboProgramas(Conexion& db, QComboBox* combo) {
    Llenar(db, combo, QStringLiteral("SELECT a.PrgId AS Cod, a.PrgSgs AS Sgs FROM TblProgramas AS a "
                                     "WHERE a.PrgId > 0 AND a.PrgAct = 1 ORDER BY 1"), 0, 1);
}

void CargarComboBotiquines(Conexion& db, QComboBox* combo) {
    Llenar(db, combo, QStringLiteral("SELECT a.BqsId AS Cod, a.BqsNom AS Nom FROM TblBotiquines AS a "
                                     "WHERE a.BqsId > 0 AND a.BqsAct = 1 ORDER BY 1"), 0, 1);
}

void CargarComboTiposAjustePositivo(Conexion& db, QComboBox* combo) {
    Llenar(db, combo, QStringLiteral("SELECT a.MvsId AS Cod, a.MvsTip AS Tip FROM TblMovimientos AS a "
                                     "WHERE a.ClaNro = 2 AND a.MvsId > 20 ORDER BY a.MvsId"), 0, 1);
}

void CargarComboTiposAjusteNegativo(Conexion& db, QComboBox* combo) {
    Llenar(db, combo, QStringLiteral("SELECT a.MvsId AS Cod, a.MvsTip AS Tip FROM TblMovimientos AS a "
                                     "WHERE a.ClaNro = 4 ORDER BY a.MvsId"), 0, 1);
}

void CargarComboProfesiones(Conexion& db, QComboBox* combo) {
    CargarCombo(db, combo, QStringLiteral("Id"), QStringLiteral("Pro"),
                QStringLiteral("SELECT a.PrfId AS Id, a.PrfNom AS Pro FROM TblProfesiones AS a ORDER BY a.PrfNom ASC"), -1);
}

void CargarComboCargos(Conexion& db, QComboBox* combo) {
    CargarCombo(db, combo, QStringLiteral("Id"), QStringLiteral("Car"),
                QStringLiteral("SELECT a.CarId AS Id, a.CarNom AS Car FROM TblCargos AS a ORDER BY a.CarNom ASC"), -1);
}

void CargarComboDepartamentos(Conexion& db, QComboBox* combo) {
    // DepCod is the department's code (text of digits); its number is the item data.
    CargarCombo(db, combo, QStringLiteral("Cod"), QStringLiteral("Exp"),
                QStringLiteral("SELECT a.DepCod AS Cod, a.DepSgs AS Exp FROM TblDepartamentos AS a ORDER BY a.DepSgs ASC"), -1);
}

void CargarComboDispensadores(Conexion& db, QComboBox* combo) {
    Llenar(db, combo, QStringLiteral("SELECT a.DsrId AS Id, a.DsrNom || ' ' || a.DsrApe || ' ' || a.DsrApm AS Nom "
                                     "FROM TblDispensadores AS a WHERE a.DsrAct = 1 "
                                     "ORDER BY a.DsrApe, a.DsrApm, a.DsrNom"), 0, 1);
}

void CargarComboPrescriptores(Conexion& db, QComboBox* combo) {
    Llenar(db, combo, QStringLiteral("SELECT a.PsrId AS Id, a.PsrNom || ' ' || a.PsrApe || ' ' || a.PsrApm AS Nom "
                                     "FROM TblPrescriptores AS a WHERE a.PsrAct = 1 "
                                     "ORDER BY a.PsrApe, a.PsrApm, a.PsrNom"), 0, 1);
}

void CargarComboClasificaciones(Conexion& db, QComboBox* combo, int tipo) {
    Llenar(db, combo, QStringLiteral("SELECT a.ClaId AS Id, a.ClaSgs AS Nom FROM TblClasificaciones AS a "
                                     "WHERE a.ClaTip = ? ORDER BY a.ClaId ASC"), 0, 1, true, {tipo});
    if (combo->count() > 0) combo->addItem(QStringLiteral("-------------------------"), QVariant(qint64(0)));
    Llenar(db, combo, QStringLiteral("SELECT a.MonId AS Id, a.MonNom AS Nom FROM TblMonitoreos AS a "
                                     "WHERE a.MonTip = ? ORDER BY a.MonId ASC"), 0, 1, false, {tipo});
}

void CargarComboMonitoreos(Conexion& db, QComboBox* combo, int tipo) {
    Llenar(db, combo, QStringLiteral("SELECT a.MonId AS Id, a.MonNom AS Nom FROM TblMonitoreos AS a "
                                     "WHERE a.MonTip = ? ORDER BY a.MonId ASC"), 0, 1, true, {tipo});
}

} // namespace pluva
