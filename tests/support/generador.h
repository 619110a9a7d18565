#pragma once
// Builders of facility data for tests and benchmarks: small rows one at a time (ledger
// rows, lots, supplies, periods, monthly reports) and a large synthetic facility (about
// 2,000 supplies, 20,000 lots and 1,000,000 ledger rows over five years, with kits,
// monthly reports and quarterly orders) written in one transaction.
#include <QDate>
#include <QString>

namespace pluva {
class Conexion;
}

namespace pluva::prueba {

// One store-ledger row; the quantity goes in exactly one of ent/pos/sal/neg.
struct MovimientoPrueba {
    int movId = 0;
    int selId = 0;
    int lotId = 0;
    int ent = 0, pos = 0, sal = 0, neg = 0;
    QDate fecha;
    int finId = 1;
    int prgId = 0;
    int mvsId = 0;      // 0: 10, 20, 30 or 40 after the quantity column used
    int docId = 1;      // EntId / PosId / SalId / NegId of the matching column
    QString costo = QStringLiteral("1");
};
void InsertarMovimiento(Conexion& db, const MovimientoPrueba& m);

// One kit-ledger row.
struct MovimientoBotiquinPrueba {
    int mvbId = 0;
    int selId = 0;
    int bqsId = 1;
    int botId = 0;
    int bot = 0, pos = 0, sal = 0, neg = 0;
    QDate fecha;
    int lotId = 0;
};
void InsertarMovimientoBotiquin(Conexion& db, const MovimientoBotiquinPrueba& m);

void InsertarSuministro(Conexion& db, int selId, int tipo, const QString& codigo, const QString& costo = QStringLiteral("0"),
                        int activo = 1, int saldoMinimo = 0, int limite = 0, int porcentaje = 10);
void InsertarLote(Conexion& db, int lotId, const QString& numero, const QDate& vencimiento, const QString& costo,
                  int activo = 1);
// A period row (GesAct 1 open, 0 closed).
void InsertarGestion(Conexion& db, int gesId, int anio, int activo = 1);
// A monthly report header of the period gesId, and one supply line with the S, P, V columns
// given as {SM, RM, CM, AP, AN} per source.
struct LineaImm {
    int sm = 0, rm = 0, cm = 0, ap = 0, an = 0;
};
void InsertarImm(Conexion& db, int immId, int mes, int gesId);
void InsertarLineaImm(Conexion& db, int immId, int selId, const LineaImm& s, const LineaImm& p = {}, const LineaImm& v = {});
void InsertarImp(Conexion& db, int impId, int prgId, int mes, int gesId);
void InsertarLineaImp(Conexion& db, int impId, int selId, const LineaImm& l);

struct OpcionesGenerador {
    int suministros = 2000;
    int lotesPorSuministro = 10;
    int movimientos = 1000000;
    int anioInicial = 2022;
    int anios = 5;
    int programas = 5;
    int botiquines = 10;
    int movimientosBotiquin = 100000;
    unsigned semilla = 20261214u;
};

struct ResumenGenerador {
    int suministros = 0;
    int lotes = 0;
    int movimientos = 0;
    int movimientosBotiquin = 0;
    int reportesMensuales = 0;
};

// Fills a new facility database (as CrearBaseDatosNueva leaves it) with the synthetic
// facility, in one transaction. Supplies are SelId 1..n (codes "M0001" …; types 1..6 in
// turn), lot k belongs to supply (k-1)/lotesPorSuministro + 1, periods anioInicial … with
// the last one open, monthly reports (TblIMMs/TblIMM, TblIMPs/TblIMP) for every month
// but the last of the open period, and quarterly orders (TblCPTs/TblCPT).
ResumenGenerador GenerarEstablecimiento(Conexion& db, const OpcionesGenerador& opciones = {});

} // namespace pluva::prueba
