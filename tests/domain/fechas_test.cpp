/*
 * Checks the date rules that decide whether a new ledger row may be saved, and the date and report
 * lookups built on the fixture's tables. Each test fills rows with Mov and InsertarImm and clears
 * the recorded dialogs before each check. It then reads the outcome twice: from the rejection flag
 * that Mostrar returns and from the last message shown. The message text is compared exactly.
 */
#include <QDateEdit>

#include "core/contexto.h"
#include "domain/fechas_reglas.h"
#include "dominio_prueba.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class Fechas : public DominioPrueba {};

TEST_F(Fechas, FechaNoMenorALaDelUltimoMovimientoPorId) {
    EXPECT_FALSE(Mostrar(VerificarFechaMovimiento(Db(), QDate(2026, 1, 1))));  // empty ledger
    Mov(1, 1, 5, 0, 0, 0, QDate(2026, 5, 20));
    Mov(1, 1, 5, 0, 0, 0, QDate(2026, 5, 10));  // newest by id, older by date
    // The limit is the date of the newest row by id, 10/05/2026, not the latest date: 15/05 passes
    // although 20/05 is on file, and only 09/05 is rejected.
    struct Caso { QDate fecha; bool rechazada; } casos[] = {
        {QDate(2026, 5, 9), true}, {QDate(2026, 5, 10), false}, {QDate(2026, 5, 15), false}};
    for (const auto& c : casos) {
        dialogos->Limpiar();
        EXPECT_EQ(Mostrar(VerificarFechaMovimiento(Db(), c.fecha)), c.rechazada) << c.fecha.toString().toStdString();
        EXPECT_EQ(dialogos->Ultimo(), c.rechazada ? "La fecha no puede ser menor a (10/05/2026)." : "");
    }
    QDateEdit selector;
    // The QDateEdit overload reads the widget's date, and 01/04/2026 is before 10/05/2026, so it
    // is rejected.
    selector.setDate(QDate(2026, 4, 1));
    dialogos->Limpiar();
    EXPECT_TRUE(Mostrar(VerificarFechaMovimiento(Db(), &selector)));
}

TEST_F(Fechas, MesCerradoPorLosReportesMensuales) {
    Mov(1, 1, 5, 0, 0, 0, QDate(2026, 1, 15));
    Mov(1, 1, 5, 0, 0, 0, QDate(2026, 2, 15));
    InsertarImm(Db(), 1, 1, 2);   // January 2026 saved
    InsertarImm(Db(), 2, 12, 1);  // December 2025 (another period)
    const QString generar = "No puede guardar registros el mes de marzo sin antes generar el (IMM) de febrero.";
    // January already has its report, so a January row needs that report removed first. March
    // needs February's report. December 2026 needs November's, and the December report stored
    // under the other period does not satisfy it.
    struct Caso { QString fecha; QString mensaje; } casos[] = {
        {"10/01/2026", "No puede guardar registros el mes de enero  sin antes elimiar el (IMM) de enero."},
        {"10/02/2026", ""},          // earlier rows, January's report exists
        {"01/03/2026", generar},     // February's report missing
        {"31/12/2026", "No puede guardar registros el mes de diciembre sin antes generar el (IMM) de noviembre."},
    };
    for (const auto& c : casos) {
        dialogos->Limpiar();
        EXPECT_EQ(Mostrar(VerificarMesMovimiento(Db(), c.fecha)), !c.mensaje.isEmpty()) << c.fecha.toStdString();
        EXPECT_EQ(dialogos->Ultimo(), c.mensaje);
    }
    // A month without earlier rows passes even without the previous report.
    Db().Ejecutar("DELETE FROM TblMovimiento");
    dialogos->Limpiar();
    EXPECT_FALSE(Mostrar(VerificarMesMovimiento(Db(), QDate(2026, 3, 1))));
    EXPECT_TRUE(dialogos->registro.empty());
}

TEST_F(Fechas, UltimasFechasYPeriodo) {
    // With no rows, both last-movement getters give 14/12/2026, while the generic
    // ObtenerUltimaFecha and the initial inventory date give an empty string.
    EXPECT_EQ(ObtenerUltimaFechaMovimiento(Db()), "14/12/2026");
    EXPECT_EQ(ObtenerUltimaFechaMovimientoBotiquin(Db()), "14/12/2026");
    EXPECT_EQ(ObtenerUltimaFecha(Db(), "TblMovimiento", "MovFch"), "");
    EXPECT_EQ(ObtenerFechaInventarioInicial(Db()), "");
    Mov(1, 1, 0, 5, 0, 0, QDate(2026, 2, 1));   // type 20 with PosId 1
    Mov(1, 1, 5, 0, 0, 0, QDate(2026, 7, 9));
    // This row is inserted after the July row but dated earlier, and the last date is still
    // 09/07/2026. The last date is therefore the greatest MovFch, unlike the newest-by-id rule
    // used by VerificarFechaMovimiento.
    Mov(1, 1, 5, 0, 0, 0, QDate(2026, 6, 1));
    Db().Ejecutar("INSERT INTO TblPositivos (PosId) VALUES (1)");
    EXPECT_EQ(ObtenerUltimaFechaMovimiento(Db()), "09/07/2026");
    EXPECT_EQ(ObtenerUltimaFecha(Db(), "TblMovimiento", "MovFch"), "09/07/2026");
    EXPECT_EQ(ObtenerFechaInventarioInicial(Db()), "01/02/2026");
    // A table name with a second statement appended is refused with ErrorBaseDatos.
    EXPECT_THROW(ObtenerUltimaFecha(Db(), "TblMovimiento; DROP TABLE x", "MovFch"), ErrorBaseDatos);

    // CargarFechasPeriodo runs the query with its parameters and stores the Ini and Fin columns in
    // the FechaInicioPeriodo and FechaFinPeriodo globals.
    CargarFechasPeriodo(Db(), "SELECT MIN(MovFch) AS Ini, MAX(MovFch) AS Fin FROM TblMovimiento WHERE SelId = ?", {1});
    EXPECT_EQ(FechaInicioPeriodo, QDate(2026, 2, 1));
    EXPECT_EQ(FechaFinPeriodo, QDate(2026, 7, 9));
    // Supply 2 has no rows, so MIN and MAX are null and both globals become 14/12/2026.
    CargarFechasPeriodo(Db(), "SELECT MIN(MovFch) AS Ini, MAX(MovFch) AS Fin FROM TblMovimiento WHERE SelId = ?", {2});
    EXPECT_EQ(FechaInicioPeriodo, QDate(2026, 12, 14));
    EXPECT_EQ(FechaFinPeriodo, QDate(2026, 12, 14));
}

TEST_F(Fechas, ReportesDelPeriodoAbierto) {
    EXPECT_EQ(ObtenerUltimoReporte(Db(), "IMM"), "Ninguno");
    InsertarImm(Db(), 1, 12, 1);
    InsertarImm(Db(), 2, 2, 2);
    InsertarImm(Db(), 3, 3, 2);
    EXPECT_TRUE(ExisteImm(Db(), 2));
    EXPECT_FALSE(ExisteImm(Db(), 12));  // December belongs to 2025
    // The last IMM is the highest month of the open period, written as MES and the month number.
    EXPECT_EQ(ObtenerUltimoReporte(Db(), "IMM"), "MES 3");
    Db().Ejecutar("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, GesId) VALUES (1, 1, 'PRIMER TRIMESTRE', 2)");
    EXPECT_TRUE(ExisteCpt(Db(), 1));
    EXPECT_FALSE(ExisteFopo(Db(), 1));
    // For CPT, the quarter's name from CPTTri is returned.
    EXPECT_EQ(ObtenerUltimoReporte(Db(), "CPT"), "PRIMER TRIMESTRE");
    EXPECT_EQ(ObtenerUltimoReporte(Db(), "REPES"), "Ninguno");
    EXPECT_EQ(NombreMes(9), "septiembre");
    // 2028 is a leap year, so February ends on the 29th.
    EXPECT_EQ(UltimoDiaMes(QDate(2028, 2, 3)), QDate(2028, 2, 29));
}

} // namespace
} // namespace pluva::prueba
