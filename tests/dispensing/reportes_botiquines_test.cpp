// The kits' listings as data: the lines of a saved distribution with their searches, and
// the kits' balances at a date with their filters.
#include "core/grillas.h"
#include "dispensing/botiquines_saldos.h"
#include "dispensing/distribuciones.h"
#include "dispensing/distribuciones_reporte.h"
#include "distribucion_prueba.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class ReportesBotiquines : public DistribucionPrueba {
protected:
    // Fixture over DistribucionPrueba whose helpers turn a built query into the rows Filas
    // returns, one string per row with fields joined by '|' as the expectations show.
    QStringList Listar(const Sentencia& s) { return Filas(s.sql, s.parametros); }
    QStringList Saldos(FiltroSaldosBotiquines f) { return Listar(ConsultaSaldosBotiquines(f)); }
    // Builds the searching filter dated 2026-12-14, the date the search tests read balances at,
    // for the named column and an optional typed text.
    FiltroSaldosBotiquines Busqueda(const char* columna, const char* texto = "") {
        FiltroSaldosBotiquines f;
        f.fecha = QDate(2026, 12, 14);
        f.busqueda = true;
        f.columna = QString::fromUtf8(columna);
        f.texto = QString::fromUtf8(texto);
        return f;
    }
};

// A variable distribution is saved first so its lines exist. The unfiltered listing puts M001
// first and then M002's lots, and its last field is quantity times unit cost, e.g. 10 × 3.5 = 35
// for lot L2.
TEST_F(ReportesBotiquines, LasLineasDeUnDocumentoSeBuscanPorColumna) {
    DistribucionVariable d;
    d.cabecera = {1, 0, 2, 1, QDate(2026, 12, 14)};
    d.lineas = {{2, 1, 3, "2"}, {2, 2, 10, "3.5"}, {1, 3, 5, "1"}};
    // The ASSERT stops the test if nothing was stored, since every listing below depends on that
    // save.
    ASSERT_TRUE(Mostrando([&] { return GuardarDistribucionVariable(Db(), d); }).guardado);
    auto lineas = [&](const BusquedaLista* b) {
        return Listar(ConsultaLineasDistribucion(DocumentoDistribucion::Variable, 1, b));
    };
    EXPECT_EQ(lineas(nullptr), (QStringList{"M001|SUMINISTRO M001|TAB|500 MG|L3|2028-01-31|5|1|5",
                                            "M002|SUMINISTRO M002|TAB|500 MG|L1|2027-03-31|3|2|6",
                                            "M002|SUMINISTRO M002|TAB|500 MG|L2|2027-08-31|10|3.5|35"}));
    BusquedaLista b;
    b.columna = QStringLiteral("Fecha de Vencimiento");
    b.texto1 = QStringLiteral("3");  // days 3 and 30-31
    // All three expiries, 2028-01-31, 2027-03-31 and 2027-08-31, contain a 3, so none is dropped.
    EXPECT_EQ(lineas(&b).size(), 3);
    // A second text of 8 narrows the date search to the one line expiring in August.
    b.texto2 = QStringLiteral("8");
    EXPECT_EQ(lineas(&b), QStringList{"M002|SUMINISTRO M002|TAB|500 MG|L2|2027-08-31|10|3.5|35"});
    b = {};
    b.columna = QStringLiteral("Nº de Lote");
    b.texto = QStringLiteral("L%");  // typed text, not a wildcard
    // The percent sign is compared as typed, so no lot number matches it, while L1 finds exactly
    // one line.
    EXPECT_TRUE(lineas(&b).isEmpty());
    b.texto = QStringLiteral("L1");
    EXPECT_EQ(lineas(&b).size(), 1);

    // A fixed distribution for kit 1 is saved in the same test; its third line shows costs keep
    // three decimals, 12 × 1.234 = 14.808.
    DistribucionFija f;
    f.finId = 1;
    f.bqsId = 1;
    f.repId = 1;
    f.fecha = QDate(2026, 12, 14);
    f.revision = QDate(2027, 1, 1);
    f.lineas = {{2, 150, "2.75"}, {1, 1, "1"}, {3, 12, "1.234"}};
    ASSERT_TRUE(Mostrando([&] { return GuardarDistribucionFija(Db(), f); }).guardado);
    b = {};
    b.columna = QStringLiteral("Cantidad");
    b.texto = QStringLiteral("1");  // 1, 12 and 150 begin with 1
    EXPECT_EQ(Listar(ConsultaLineasDistribucion(DocumentoDistribucion::Fija, 1, &b)).size(), 3);
    // The essential and non-essential columns split the three fixed lines: only OM1 is
    // non-essential, the other two essential. The text 1 left in b matches all three quantities,
    // so it does not change these counts.
    b.columna = QStringLiteral("Suministro NO Esencial");
    EXPECT_EQ(Listar(ConsultaLineasDistribucion(DocumentoDistribucion::Fija, 1, &b)),
              QStringList{"OM1|SUMINISTRO OM1|TAB|500 MG|12|1.234|14.808"});
    b.columna = QStringLiteral("Suministro Esencial");
    EXPECT_EQ(Listar(ConsultaLineasDistribucion(DocumentoDistribucion::Fija, 1, &b)).size(), 2);
}

// In the results below MovBotFecha's first two arguments act as supply and kit, then entries and
// exits. At 2026-11-01, inclusive, supply 1 in kit 2 has 6 − 2 = 4; by 2026-12-14 the 9 entered
// into kit 1 raises it to 13 and M002 shows its 8. Supply 3 has 4 in and 4 out, so it lists with
// 0.
TEST_F(ReportesBotiquines, LosSaldosAUnaFechaPasadaSeSumanDelKardexDeLosBotiquines) {
    // Fixture: kit 1 holds 8 of supply 2 since 12/11. Add movements around a past date.
    MovBotFecha(1, 2, 3, 6, 0, QDate(2026, 10, 1));
    MovBotFecha(1, 2, 3, 0, 2, QDate(2026, 11, 1));
    MovBotFecha(1, 1, 3, 9, 0, QDate(2026, 12, 1));
    MovBotFecha(3, 2, 0, 4, 4, QDate(2026, 10, 5));  // cancels out: listed with 0
    FiltroSaldosBotiquines f;
    f.fecha = QDate(2026, 11, 1);
    EXPECT_EQ(Saldos(f), (QStringList{"1|M001|SUMINISTRO M001|TAB|500 MG|4", "3|OM1|SUMINISTRO OM1|TAB|500 MG|0"}));
    f.fecha = QDate(2026, 12, 14);
    EXPECT_EQ(Saldos(f), (QStringList{"1|M001|SUMINISTRO M001|TAB|500 MG|13", "2|M002|SUMINISTRO M002|TAB|500 MG|8",
                                      "3|OM1|SUMINISTRO OM1|TAB|500 MG|0"}));
    // Restricting to kit 2 drops kit 1's 9 and 8, leaving 4 for supply 1 and 0 for supply 3.
    f.bqsId = 2;
    EXPECT_EQ(Saldos(f), (QStringList{"1|M001|SUMINISTRO M001|TAB|500 MG|4", "3|OM1|SUMINISTRO OM1|TAB|500 MG|0"}));
    // An inactive supply is never listed.
    Db().Ejecutar("UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 3");
    EXPECT_EQ(Saldos(f).size(), 1);
}

// Balances here: M001 10 in kit 1, OM1 150, and M002 8 from the fixture.
TEST_F(ReportesBotiquines, LasBusquedasPorSaldoYPorNombre) {
    MovBotFecha(1, 1, 3, 10, 0, QDate(2026, 12, 1));
    MovBotFecha(3, 1, 0, 150, 0, QDate(2026, 12, 1));
    // Keeps only the code and balance fields, columns 1 and 5, as code=balance.
    auto codigos = [&](FiltroSaldosBotiquines f) {
        QStringList r;
        for (const QString& fila : Saldos(f)) r << fila.section('|', 1, 1) + "=" + fila.section('|', 5, 5);
        return r;
    };
    FiltroSaldosBotiquines f = Busqueda("Saldo", "1");
    // Without automatica the text 1 matches no balance, as none of 10, 150 or 8 equals it.
    EXPECT_EQ(codigos(f), QStringList{});
    f.automatica = true;  // starts with 1: 10 and 150
    EXPECT_EQ(codigos(f), (QStringList{"M001=10", "OM1=150"}));
    f.texto = "8";
    f.automatica = false;
    EXPECT_EQ(codigos(f), QStringList{"M002=8"});
    // The comparison searches read the text as a number: below 10 leaves 8, above 9 leaves 10 and
    // 150.
    EXPECT_EQ(codigos(Busqueda("Saldo menor a:", "10")), QStringList{"M002=8"});
    EXPECT_EQ(codigos(Busqueda("Saldo mayor a:", "9")), (QStringList{"M001=10", "OM1=150"}));
    EXPECT_EQ(codigos(Busqueda("Saldo menor a:", "diez")).size(), 3);  // not a number: every balance
    EXPECT_EQ(codigos(Busqueda("Código", "M00")).size(), 2);
    EXPECT_EQ(codigos(Busqueda("Suministro NO Esencial")), QStringList{"OM1=150"});
    EXPECT_EQ(codigos(Busqueda("Suministro Esencial")).size(), 2);
    // A name search reads texto1 rather than texto.
    FiltroSaldosBotiquines n = Busqueda("Suministro");
    n.texto1 = "SUMINISTRO M002";
    EXPECT_EQ(codigos(n), QStringList{"M002=8"});
}

// Group 1 is a classification linking SelId 2, M002; group 101 a monitoring list holding code
// M001, so each group keeps one balance. At 2026-11-30 the 12-01 entry for M001 has not happened
// yet, so group 101 lists nothing.
TEST_F(ReportesBotiquines, UnaClasificacionFiltraPorUnionSinDejarMarcas) {
    MovBotFecha(1, 1, 3, 10, 0, QDate(2026, 12, 1));
    Db().Insertar("TblClasificaciones", {{"ClaId", 1}, {"ClaTip", 1}, {"ClaNom", "ANTIBIOTICOS"}, {"ClaSgs", "ATB"}});
    Db().Insertar("TblClasificacion", {{"ClaId", 1}, {"SelId", 2}, {"PreId", 0}, {"DiaId", 0}, {"PacId", 0}});
    Db().Insertar("TblMonitoreos", {{"MonId", 101}, {"MonTip", 1}, {"MonNom", "TRAZADORES"}});
    Db().Insertar("TblMonitoreo", {{"MonId", 101}, {"MonCod", "M001"}});
    // A mark another window left must not count here, nor be changed.
    Db().Ejecutar("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 3");
    // The SelCla values are taken before the searches so the last check can prove the filter left
    // them as they were, SelId 3's mark included.
    const QString marcas = Filas("SELECT SelId, SelCla FROM TblSeleccion ORDER BY SelId").join(";");
    FiltroSaldosBotiquines f = Busqueda("Clasificaciones (Sum)");
    EXPECT_TRUE(Saldos(f).isEmpty());  // no group chosen yet
    f.grupo = 1;
    EXPECT_EQ(Saldos(f), QStringList{"2|M002|SUMINISTRO M002|TAB|500 MG|8"});
    f.grupo = 101;
    EXPECT_EQ(Saldos(f), QStringList{"1|M001|SUMINISTRO M001|TAB|500 MG|10"});
    f.fecha = QDate(2026, 11, 30);
    EXPECT_TRUE(Saldos(f).isEmpty());
    EXPECT_EQ(Filas("SELECT SelId, SelCla FROM TblSeleccion ORDER BY SelId").join(";"), marcas);
}

} // namespace
} // namespace pluva::prueba
