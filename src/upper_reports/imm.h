#pragma once
// The monthly movement report (IMM) and its per-programme part (IMP): the month that is due,
// the generation from the stock ledger and the previous saved report, the reconciliation of
// the programme lines with the report's P column, the kardex check and the save.
//
// Figures are numbers (the ledger's quantities are whole numbers); the window shows them
// through NumeroATexto. Sources are indexed 0, 1, 2 for S, P, V (FinId 1, 2, 3).
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/rechazo.h"

namespace pluva {

class Conexion;

using PorFuente = std::array<double, 3>;

// One line of the report: one supply with ledger rows.
struct LineaImm {
    int selId = 0;
    QString codigo, nombre, forma, concentracion;
    int tipo = 0;
    PorFuente sim{}, rm{}, cm{}, ap{}, an{};
    PorFuente sfm{};                 // SIM + RM - CM + AP - AN per source
    double simT = 0, rmT = 0, cmT = 0, sfmT = 0;
    double sdoKar = 0;               // the supply's ledger balance at the end of the month

    // The 28 cells of the report grid, in column order.
    QStringList Celdas() const;
    // All 22 quantities (columns 5 to 26) are 0: the line is not stored.
    bool Vacia() const;
};

// A cell of the programme lines that may hold a number, nothing, or the mark "X".
struct CeldaImp {
    enum Tipo { Vacia, Numero, Marca } tipo = Vacia;
    double valor = 0;
    static CeldaImp De(double v) { return {Numero, v}; }
    static CeldaImp X() { return {Marca, 0}; }
    QString Texto() const;
};

// An active programme of the report; its header id is drawn when the report is saved.
struct ProgramaImm {
    int impId = 0;   // the id shown after the generation (highest at that time + 1, + 2 …)
    int prgId = 0;
};

// One programme line: one supply in one programme (source P).
struct LineaImp {
    int prgId = 0;
    int selId = 0;
    double sm = 0, rm = 0, cm = 0, ap = 0, an = 0;
    double sdo = 0;          // SM + RM - CM + AP - AN before the correction
    CeldaImp sumSdo;         // the supply's first line: the sum of its lines; the others "X"
    CeldaImp dif;            // first line: SFM-P - SumSdo ("X": the supply has no report line)

    bool Guardable() const { return dif.tipo != CeldaImp::Marca; }
};

struct ReporteImm {
    int mes = 0;
    int anio = 0;
    std::vector<LineaImm> lineas;
    std::vector<ProgramaImm> programas;
    std::vector<LineaImp> lineasImp;
    // Active supplies of each kind, and those of them with ledger rows.
    int medicamentos = 0, medicamentosMovidos = 0;
    int insumos = 0, insumosMovidos = 0;
    int reactivos = 0, reactivosMovidos = 0;

    // ImpId shown for a programme (0 when it is not one of the report's).
    int ImpIdPrograma(int prgId) const;
};

// ---- the month that is due

// "IMM": month of the newest report (highest IMMId) of year `anio`; "MOV": month of the
// earliest ledger row dated in `anio`; "GES": as "IMM" for anio - 1. 0 when there is none.
int ObtenerMesSecuenciaImm(Conexion& db, const QString& tipo, int anio);
// The ledger holds a row dated in month `mes` of `anio`.
bool ExistenMovimientosMes(Conexion& db, int mes, int anio);
// Why month `mes` of `anio` cannot be generated now (a warning on CboMes); none when it is
// the one due.
Veredicto VerificarSecuenciaImm(Conexion& db, int mes, int anio);

// ---- generation

// The whole report of month `mes` of `anio`, reconciled with its programme part. Reads only.
ReporteImm GenerarImm(Conexion& db, int mes, int anio);

// Totals and closing balances of every line from its opening balances and movements.
void CalcularTotalesImm(ReporteImm& reporte);
// The four passes that reconcile the programme lines with SFM-P, then the P balance of the
// supplies without programme lines moved to S or V.
void ConciliarProgramasImm(ReporteImm& reporte);

// ---- checks of the save

// Some line's SFM-T differs from its ledger balance.
bool ExisteDiferenciaKardex(const ReporteImm& reporte);
// Each differing line: the difference, rounded to a whole number (halves to even), goes to
// the opening balance of the first source with a positive closing balance (S when none);
// then the totals again. A fractional remainder stays a difference.
void AjustarDiferenciaKardex(ReporteImm& reporte);
// Some line closes below 0 in SFM-T.
bool ExistenSaldosFinalesNegativos(const ReporteImm& reporte);
// Month `mes` of `anio` has ended on `hoy`.
bool MesFinalizado(int anio, int mes, const QDate& hoy);

// ---- save

struct ImmGuardado {
    int immId = 0;
    int programas = 0;   // programme headers written
};

// Writes the report in one transaction: the header (IMMId = highest + 1), the lines that are
// not all zero, one programme header per programme (IMPIds drawn here, highest + 1 in
// PrgId order) and its storable lines, the stage rows (with `cierre`, stage 8 before any
// report row; otherwise 5 → 6, 9 → 10 → 11) and the last-use stamp. Refuses with
// ErrorDuplicado "Este mes ya fue reportado." when the month of the period was saved
// meanwhile, and with ErrorBaseDatos when some lot went negative. RestriccionActual is put
// back when nothing lands.
ImmGuardado GuardarImm(Conexion& db, const ReporteImm& reporte, const QString& nombreMes, bool cierre);

// The saved report as the print reads it: the lines with the report grid's titles.
QString ConsultaImmGuardado();

} // namespace pluva
