#pragma once
// Months of stock available (MED) of every active supply with store-ledger rows: its
// balance over its average monthly consumption (CPM) of the last 1 … 24 months. The
// consumptions are those of the saved reports: the months of the working period from its
// monthly reports (or their programme parts), the older months from the quarterly orders of
// the two periods before (or their programme parts); a month without a saved report, or
// without a line for the supply, counts 0 and is not averaged.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace pluva {

class Conexion;

struct CriteriosMed {
    int fuente = 0;               // financing source 1, 2, 3; 0 all ("TODAS")
    int programa = 0;             // one programme of the second source (0: none, or "TODOS")
    bool todosProgramas = false;  // the second source with "TODOS"
    bool saldoGeneral = true;     // "General" (else "F./Reposición")
    int meses = 1;                // months averaged, 1 … 24
    int grupo = 0;                // classification (below 100) or monitoring group; 0 none
};

// The grid's month columns: 6 … 29 ("Mes 1" … "Mes 24"), the newest month in column 29.
inline constexpr int kPrimeraColumnaMes = 6;
inline constexpr int kColumnasMes = 24;
inline constexpr int kColumnasMed = 32;

struct FilaMed {
    int selId = 0;
    QString codigo, nombre, forma, concentracion;
    double saldo = 0;
    std::array<double, kColumnasMes> consumo{};  // columns 6 … 29
    QString cpm;                                 // column 30
    QString med;                                 // column 31

    // The 32 cells of the grid row.
    QStringList Celdas() const;
};

// Month number of the newest saved monthly report of the period `anio` (highest id); 0
// when the period has none.
int MesUltimoImm(Conexion& db, int anio);

// The older month j (1 … 24) before January of `anio`: its period, quarter (1 … 4) and
// month within the quarter (1 … 3). j = 1 is December of the year before.
struct MesTrimestre {
    int gestion = 0;
    int trimestre = 0;
    int mes = 0;
};
MesTrimestre MesAnterior(int anio, int j);
// Grid column of month `mes` of the period when `mesUltimo` is the newest saved one, and of
// the older month j.
inline int ColumnaMesGestion(int mes, int mesUltimo) { return 29 - (mesUltimo - mes); }
inline int ColumnaMesAnterior(int j, int mesUltimo) { return 30 - mesUltimo - j; }

// The average of the months above 0 among the `meses` shown (the newest ones), rounded to
// a whole number, halves away from zero; "0" without any.
QString PromedioMensualMed(const std::array<double, kColumnasMes>& consumo, int meses);

// The whole report: the supplies (essential first, then by name, form and concentration)
// with the balance the criteria choose, the months, the CPM and the MED. `ultimoMovimiento`
// bounds the general balance (the ledger's newest date).
std::vector<FilaMed> CalcularMesesExistencia(Conexion& db, const CriteriosMed& criterios, int anio, int mesUltimo,
                                             const QDate& ultimoMovimiento);

// The printout's "Meses de Consumo" value: the months chosen and the last month reported
// ("6 meses (junio/2019)"), or December of the year before when the period has none.
QString MesesConsumoImpresion(const QString& meses, int mesUltimo, int anio);

} // namespace pluva
