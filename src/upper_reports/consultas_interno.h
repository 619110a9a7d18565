#pragma once
// Reading helpers shared by the periodic reports' data modules.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <unordered_map>
#include <vector>

namespace pluva {

class Conexion;

// First day of the month, and of the month after, as the ledger stores its dates.
inline QString InicioMes(int anio, int mes) { return QDate(anio, mes, 1).toString(Qt::ISODate); }
inline QString InicioMesSiguiente(int anio, int mes) { return QDate(anio, mes, 1).addMonths(1).toString(Qt::ISODate); }

// Two ids as one key.
inline qint64 ClaveDoble(int a, int b) { return (static_cast<qint64>(a) << 32) | static_cast<quint32>(b); }

// A supply as a report line begins: id, code, name, form, concentration, kind.
struct SuministroReporte {
    int selId = 0;
    QString codigo, nombre, forma, concentracion;
    int tipo = 0;
};
// Runs `sql` (its columns in that order) and reads the supplies.
std::vector<SuministroReporte> LeerSuministros(Conexion& db, const QString& sql);

// The month's movements of one group: received, consumed, positive and negative adjustments.
struct Movimientos {
    double rm = 0, cm = 0, ap = 0, an = 0;
};
// Runs `sql`, whose columns are two ids, then the sums of MovEnt, MovSal, MovPos and MovNeg,
// and keys each row by its two ids.
std::unordered_map<qint64, Movimientos> LeerMovimientos(Conexion& db, const QString& sql, const QVariantList& parametros);

} // namespace pluva
