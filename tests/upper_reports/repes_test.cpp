// The monthly services report: the month that is due, the services of the month with their
// costs, and the save.
#include <functional>

#include "core/basedatos.h"
#include "support/reportes_prueba.h"
#include "upper_reports/repes.h"

namespace pluva::prueba {
namespace {

// Fixture for the monthly services report, with helpers that insert saved reports, services and
// exit-service links.
class RepesPrueba : public ReportesPrueba {
public:
    using BasePrueba::Db;
    using ReportesPrueba::Mov;

    int Contar(const QString& sql) { return Db().Escalar(sql).toInt(); }
    // Inserts a saved REPES header for month `mes`. The default gesId 2 is the year these cases
    // treat as 2026.
    void Fopo(int id, int mes, int gesId = 2) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES (?1, ?2, 'x', ?3)"),
                      {id, mes, gesId});
    }
    // Each service goes into both service tables; the catalogue cost is TblPrestaciones.PreCos.
    void Servicio(int preId, const QString& codigo, const QString& nombre, const QString& costo, int finId = 1) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) "
                                     "VALUES (?1, ?2, ?3, ?4, 0, 1)"),
                      {preId, codigo, nombre, finId});
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) "
                                     "VALUES (?1, ?2, 0, ?3, ?4)"),
                      {codigo, finId, nombre, costo});
    }
    // RelNro is how many times the service was given on that exit. RelCos is the supplies' cost
    // for that link.
    void Relacion(int salId, int preId, int nro, const QString& costo) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES (?1, ?2, ?3, ?4)"),
                      {salId, preId, nro, costo});
    }
};

TEST_F(RepesPrueba, SecuenciaDeMeses) {
    Suministro(1);
    const QString junio = QStringLiteral("El (REPES) que corresponde generar es el (REPES) de junio.");
    struct Caso {
        const char* nombre;
        std::function<void(RepesPrueba&)> preparar;
        int mes;
        QString esperado;
        bool conservar;
    };
    const Caso casos[] = {
        {"nada", [](RepesPrueba&) {}, 3, QStringLiteral("No hay movimientos registrados en marzo."), false},
        {"primer movimiento en marzo", [](RepesPrueba& p) { p.Mov(1, 1, 0, 0, 0, QDate(2026, 3, 5)); }, 3, QString(), false},
        {"primer movimiento en marzo: abril no", [](RepesPrueba& p) { p.Mov(1, 1, 0, 0, 0, QDate(2026, 3, 5)); }, 4,
         QStringLiteral("No hay movimientos registrados en abril."), false},
        {"IMM de febrero y marzo: febrero",
         [](RepesPrueba& p) {
             InsertarImm(p.Db(), 1, 2, 2);
             InsertarImm(p.Db(), 2, 3, 2);
         },
         2, QString(), false},
        {"IMM de febrero y marzo: marzo no",
         [](RepesPrueba& p) {
             InsertarImm(p.Db(), 1, 2, 2);
             InsertarImm(p.Db(), 2, 3, 2);
         },
         3, QStringLiteral("El (REPES) que corresponde generar es el (REPES) de febrero."), false},
        {"mayo guardado: junio", [](RepesPrueba& p) { p.Fopo(1, 5); }, 6, QString(), false},
        {"mayo guardado: mayo", [](RepesPrueba& p) { p.Fopo(1, 5); }, 5, QStringLiteral("Este mes ya fue reportado."), false},
        {"mayo guardado: abril", [](RepesPrueba& p) { p.Fopo(1, 5); }, 4, junio, false},
        {"mayo guardado: julio", [](RepesPrueba& p) { p.Fopo(1, 5); }, 7, junio, false},
        {"diciembre guardado", [](RepesPrueba& p) { p.Fopo(1, 12); }, 1,
         QStringLiteral("Ya fueron reportados todos los meses correspondientes a la gestión 2026."), true},
    };
    // Each case first clears IMMs, saved reports and movements, so only its own preparation
    // decides the due month. Without a saved report, the first movement month or the first IMM
    // month is the one due. With May saved, only June is accepted. With December saved, the year
    // is complete and the month is kept.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Db().Ejecutar(QStringLiteral("DELETE FROM TblIMMs"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblFOPOs"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblMovimiento"));
        c.preparar(*this);
        const SecuenciaRepes s = VerificarSecuenciaRepes(Db(), c.mes, 2026);
        EXPECT_EQ(s.mensaje, c.esperado);
        EXPECT_EQ(s.conservarMes, c.conservar);
    }
}

TEST_F(RepesPrueba, ServiciosDelMesConSusCostos) {
    Servicio(1, QStringLiteral("S01"), QStringLiteral("CONSULTA"), QStringLiteral("12.50"));
    Servicio(2, QStringLiteral("S02"), QStringLiteral("ATENCION"), QStringLiteral("0"));
    Servicio(3, QStringLiteral("S03"), QStringLiteral("PROGRAMA"), QStringLiteral("5"), 2);  // source 2: ignored
    Salida(1, QDate(2026, 4, 3));
    // Only exits 1 and 2 are source 1 in April 2026. Exit 3 is another source, exit 4 is from
    // 2025, and exit 5 is in May.
    Salida(2, QDate(2026, 4, 20), 1, 0, 3);
    Salida(3, QDate(2026, 4, 21), 2);        // a source-2 document: ignored
    Salida(4, QDate(2025, 4, 21));           // last year's April: not this report's
    Salida(5, QDate(2026, 5, 1));            // May
    Relacion(1, 1, 2, QStringLiteral("1"));
    Relacion(2, 1, 1, QStringLiteral("0"));
    Relacion(1, 2, 1, QStringLiteral("4.20"));
    Relacion(2, 2, 1, QStringLiteral("1.30"));
    Relacion(3, 1, 9, QStringLiteral("0"));
    Relacion(4, 1, 9, QStringLiteral("0"));
    Relacion(5, 1, 9, QStringLiteral("0"));
    Relacion(1, 3, 1, QStringLiteral("0"));

    // ATENCION has 1 + 1 = 2 services and no catalogue cost, so its total is the supplies' cost
    // 4.20 + 1.30 = 5.5. CONSULTA has 2 + 1 = 3 at 12.50, so 37.5, even though its links carry
    // supplies' costs of 1 and 0. The sums are 5 services and 43. Service 3 is dropped because it
    // belongs to source 2.
    const auto lineas = GenerarRepes(Db(), 4, 2026);
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0].nombre, QStringLiteral("ATENCION"));  // by name
    EXPECT_EQ(lineas[0].numero, 2);
    EXPECT_EQ(lineas[0].total, 5.5);  // no catalogue cost: the supplies' cost
    EXPECT_EQ(lineas[1].nombre, QStringLiteral("CONSULTA"));
    EXPECT_EQ(lineas[1].numero, 3);
    EXPECT_EQ(lineas[1].costoUnitario, QStringLiteral("12.50"));
    EXPECT_EQ(lineas[1].total, 37.5);
    EXPECT_EQ(TotalServicios(lineas), 5);
    EXPECT_EQ(TotalCostos(lineas), 43);
}

TEST_F(RepesPrueba, ElCostoDeSuministrosSeRedondeaADosDecimales) {
    // Rounds to two decimals and drops trailing zeros: 1234.567891 gives "1234.57" and 0.125 gives
    // "0.13". A value as large as 12345678901.5 keeps all its digits.
    LineaRepes l;
    l.costoSuministros = 1234.567891;
    EXPECT_EQ(l.CostoSuministrosGuardado(), QStringLiteral("1234.57"));
    l.costoSuministros = 0.125;
    EXPECT_EQ(l.CostoSuministrosGuardado(), QStringLiteral("0.13"));
    l.costoSuministros = 12345678901.5;
    EXPECT_EQ(l.CostoSuministrosGuardado(), QStringLiteral("12345678901.5"));  // never cut short
}

TEST_F(RepesPrueba, GuardadoConSusRechazos) {
    std::vector<LineaRepes> lineas(2);
    lineas[0].preId = 7;
    lineas[0].numero = 3;
    lineas[0].costoUnitario = QStringLiteral("12.50");
    lineas[0].costoSuministros = 1.005;
    lineas[1].preId = 0;  // never a line
    // Saving with no April IMM throws ErrorDuplicado carrying the message that the IMM must be
    // generated first.
    try {
        GuardarRepes(Db(), 4, 2026, QStringLiteral("abril"), lineas);
        FAIL();
    } catch (const ErrorDuplicado& e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("No se puede guardar el (REPES) sin antes generar el (IMM) de abril."));
    }
    // The existing header with id 3 makes the new one id 4, which the save returns. The header
    // stores month 4, "abril" and gesId 2.
    InsertarImm(Db(), 1, 4, 2);
    Fopo(3, 2, 1);
    EXPECT_EQ(GuardarRepes(Db(), 4, 2026, QStringLiteral("abril"), lineas), 4);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT FOPONro || '/' || FOPOMes || '/' || GesId FROM TblFOPOs WHERE FOPOId = 4"))
                  .toString(),
              QStringLiteral("4/abril/2"));
    // Only one detail row exists: the line with preId 0 is not stored, and supplies cost 1.005 is
    // saved as "1.01".
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PreId || '/' || FOPONro || '/' || FOPOCos || '/' || FOPOSum FROM TblFOPO"))
                  .toString(),
              QStringLiteral("7/3/12.50/1.01"));
    // A second save of the same month is rejected, so the header count stays at 2 (ids 3 and 4).
    EXPECT_THROW(GuardarRepes(Db(), 4, 2026, QStringLiteral("abril"), lineas), ErrorDuplicado);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblFOPOs")), 2);
}

} // namespace
} // namespace pluva::prueba
