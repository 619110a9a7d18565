#pragma once
// Reading helpers shared by the periodic reports' data modules.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pluva {

class Conexion;

// First day of the month, and of the month after, as the ledger stores its dates.
inline QString InicioMes(int anio, int mes) { return QDate(anio, mes, 1).toString(Qt::ISODate); }
inline QString InicioMesSiguiente(int anio, int mes) { return QDate(anio, mes, 1).addMonths(1).toString(Qt::ISODate); }

// The first month of `anio` with ledger rows (0 when none).
int PrimerMesConMovimientos(Conexion& db, int anio);

// The header table of a kind of saved report: its name and its id and number (month or
// quarter) columns; every row belongs to a period through GesId. Names from the code only.
struct TablaReporte {
    QString tabla, id, numero;
};
inline const TablaReporte kReporteImm{QStringLiteral("TblIMMs"), QStringLiteral("IMMId"), QStringLiteral("IMMNro")};
inline const TablaReporte kPartesImm{QStringLiteral("TblIMPs"), QStringLiteral("IMPId"), QStringLiteral("IMPNro")};
inline const TablaReporte kReporteCpt{QStringLiteral("TblCPTs"), QStringLiteral("CPTId"), QStringLiteral("CPTNro")};
inline const TablaReporte kPartesCpt{QStringLiteral("TblCPPs"), QStringLiteral("CPPId"), QStringLiteral("CPPNro")};
inline const TablaReporte kReporteRepes{QStringLiteral("TblFOPOs"), QStringLiteral("FOPOId"), QStringLiteral("FOPONro")};

// True when the report numbered `numero` of the period year `anio` is saved.
bool ReporteGuardado(Conexion& db, const TablaReporte& t, int numero, int anio);
// The number of the newest report of the period year `anio` (0 when none).
int UltimoNumeroReporte(Conexion& db, const TablaReporte& t, int anio);
// The highest id of the table (0 when empty).
int UltimoIdReporte(Conexion& db, const TablaReporte& t);
// Writes the header row of a new report, inside the caller's save: the id drawn now (the
// highest + 1), its number, the period `gesId` and the other `campos`; returns the id.
int GuardarCabeceraReporte(Conexion& db, const TablaReporte& t, int numero, int gesId,
                           std::vector<std::pair<QString, QVariant>> campos);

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
// One report line per supply `sql` lists, each beginning with the supply (its kind too,
// where the line keeps one).
template <class Linea>
std::vector<Linea> LineasDeSuministros(Conexion& db, const QString& sql) {
    std::vector<Linea> lineas;
    std::vector<SuministroReporte> suministros = LeerSuministros(db, sql);
    lineas.reserve(suministros.size());
    for (SuministroReporte& s : suministros) {
        Linea l;
        l.selId = s.selId;
        l.codigo = std::move(s.codigo);
        l.nombre = std::move(s.nombre);
        l.forma = std::move(s.forma);
        l.concentracion = std::move(s.concentracion);
        if constexpr (requires { l.tipo; }) l.tipo = s.tipo;
        lineas.push_back(std::move(l));
    }
    return lineas;
}

// The month's movements of one group: received, consumed, positive and negative adjustments.
struct Movimientos {
    double rm = 0, cm = 0, ap = 0, an = 0;
};
// Runs `sql`, whose columns are two ids, then the sums of MovEnt, MovSal, MovPos and MovNeg,
// and keys each row by its two ids.
std::unordered_map<qint64, Movimientos> LeerMovimientos(Conexion& db, const QString& sql, const QVariantList& parametros);

} // namespace pluva
