// The printouts of the print views: each layout's first data row, the rows of the view's
// query in its order, and the total where the layout has one ("ProRepCon" from row 13 with
// its total, "AdqRepCot" from row 15 without, "AdqRepCom" from row 13 with parameter 6).
#include "core/contexto.h"
#include "platform/libro.h"
#include "planning/cotizacion.h"
#include "planning/programacion.h"
#include "planificacion_prueba.h"
#include "reports/escritor.h"

namespace pluva::prueba {
namespace {

// Fixture for the print tests: every test starts with supplies C001, C002 and C003 in place.
class ImpresionesPlanificacion : public PlanificacionPrueba {
protected:
    // The base SetUp must run first, because Suministro writes through its database.
    void SetUp() override {
        PlanificacionPrueba::SetUp();
        // These three supplies give the codes C001 to C003 that the printed data rows are checked
        // against.
        for (int s = 1; s <= 3; ++s) Suministro(s);
    }
    // The value beside the label (the cell after the label's merged range), "" without one.
    static QString JuntoA(const Libro& libro, const QString& etiqueta, int* fila = nullptr) {
        // Cells are scanned row by row and left to right, so the first match in reading order
        // wins, and `fila` receives that match's row.
        for (int f = 1; f <= libro.UltimaFila(); ++f)
            for (int c = 1; c <= libro.ColumnasFila(f); ++c)
                if (libro.Texto(f, c) == etiqueta) {
                    // When the label is merged across several columns, the value is read just past
                    // the range's last column. For example, a label merged over columns 2 to 4 is
                    // read from column 5. An unmerged label is read from the next column.
                    const RangoLibro* r = libro.CombinadaEn(f, c);
                    if (fila) *fila = f;
                    return libro.Texto(f, (r ? r->columna2 : c) + 1);
                }
        // This marker lets a missing label be told apart from a label whose value is empty, which
        // returns "".
        return QStringLiteral("<sin etiqueta>");
    }
    // Builds a print request for layout `clave` and returns the filled workbook. For example,
    // "ProRepCon" becomes template "\Reportes\ProRepCon.kvx", and `fila` is its first data row.
    Libro Llenar(const Sentencia& s, const QStringList& parametros, const char* clave, int fila) {
        // Every report parameter is cleared first so that values from an earlier fill cannot
        // appear in this one. The given values then fill slots from index 0.
        for (auto& p : ParametrosReporte) p.clear();
        for (int i = 0; i < parametros.size(); ++i) ParametrosReporte[i] = parametros[i];
        PeticionReporte p;
        p.sql = s.sql;
        p.parametros = s.parametros;
        p.plantilla = QStringLiteral("\\Reportes\\") + QString::fromLatin1(clave) + QStringLiteral(".kvx");
        p.filaInicial = fila;
        p.clave = QString::fromLatin1(clave);
        return LlenarReporteConsulta(Db(), p);
    }
};

// Three lines, each with a Total of 120 at 10 % and a cost of 2.50. 120 × 1.10 = 132 per line, and
// 3 × 132 × 2.50 = 990.00, the total passed below.
TEST_F(ImpresionesPlanificacion, LaProgramacionDesdeLaFila13ConSuTotal) {
    ProgramacionNueva p;
    p.finId = 1;
    p.periodo = QStringLiteral("enero - diciembre, 2020");
    p.fecha = QDate(2026, 12, 14);
    for (int s = 1; s <= 3; ++s) {
        LineaProgramada l;
        l.linea.selId = s;
        l.linea.costo = QStringLiteral("2.50");
        l.linea.cpm = 10;
        l.linea.total = 120;
        l.incremento = 10;
        l.programado = CalcularProgramado(120, 10);
        if (s == 2) l.observacion = QStringLiteral("VENCE PRONTO");
        p.lineas.push_back(l);
    }
    const int id = GuardarProgramacion(Db(), p);
    // The six header values, in the order ParametrosVistaProgramacion expects them.
    const QStringList cabecera = {QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("14/12/2026"), p.periodo,
                                  QStringLiteral("3/3"), QStringLiteral("0")};
    const Libro l = Llenar(ConsultaVistaProgramacion(id, {}),
                           ParametrosVistaProgramacion(QString::number(id), cabecera, QStringLiteral("990.00")),
                           "ProRepCon", 13);
    // The data rows start at row 13 and follow the query's order, one supply per row.
    EXPECT_EQ(l.Texto(13, 1), QStringLiteral("C001"));
    EXPECT_EQ(l.Texto(14, 1), QStringLiteral("C002"));
    EXPECT_EQ(l.Texto(15, 1), QStringLiteral("C003"));
    // Row 12 is above the data and must hold no code.
    EXPECT_EQ(l.Texto(12, 1).contains(QStringLiteral("C00")), false);
    int fila = 0;
    // The total is found only below the last data row, which is 15 here.
    EXPECT_EQ(JuntoA(l, QStringLiteral("Total (Bs.):"), &fila), QStringLiteral("990.00"));
    EXPECT_GT(fila, 15);
    EXPECT_EQ(JuntoA(l, QStringLiteral("Periodo:")), p.periodo);
    // The stand-ins of "none" never print: no programme, no observation.
    EXPECT_EQ(JuntoA(l, QStringLiteral("Programa de Salud:")), QString());
    // Column 23 holds the observation, and it is set only on the second line.
    EXPECT_EQ(l.Texto(13, 23), QString());
    EXPECT_EQ(l.Texto(14, 23), QStringLiteral("VENCE PRONTO"));
    EXPECT_EQ(l.Texto(15, 23), QString());
}

// Each line is 10 × 2 = 20, so the three lines add up to the 60.00 passed as the total.
TEST_F(ImpresionesPlanificacion, LaCotizacionDesde15SinTotalYLaCompraDesde13ConElParametro6) {
    CotizacionNueva c;
    c.finId = 1;
    c.tipo = QStringLiteral("Trimestral");
    c.lista = QStringLiteral("Lista (CPT)");
    c.clasificacion = QStringLiteral("0");
    c.fecha = QDate(2026, 12, 14);
    for (int s = 1; s <= 3; ++s) c.lineas.push_back({s, QStringLiteral("10"), QStringLiteral("2")});
    const int id = GuardarCotizacion(Db(), c);
    const QStringList cabecera = {QStringLiteral("S"),           QStringLiteral("0"),   QStringLiteral("14/12/2026"),
                                  QStringLiteral("Trimestral"), QStringLiteral("Lista (CPT)"), QStringLiteral("3/3"),
                                  QStringLiteral("0")};
    // The quotation layout puts its first data row at 15.
    const Libro cot = Llenar(ConsultaVistaCotizacion(id, {}),
                             ParametrosVistaCotizacion(ImpresionCotizacion::Cotizacion, QString::number(id), cabecera,
                                                       QStringLiteral("60.00")),
                             "AdqRepCot", 15);
    EXPECT_EQ(cot.Texto(15, 1), QStringLiteral("C001"));
    // Three lines fill rows 15 to 17.
    EXPECT_EQ(cot.Texto(17, 1), QStringLiteral("C003"));
    // This layout has no total label at all, hence the marker rather than "".
    EXPECT_EQ(JuntoA(cot, QStringLiteral("Total (Bs.):")), QStringLiteral("<sin etiqueta>"));
    EXPECT_EQ(JuntoA(cot, QStringLiteral("Lista de Suministros:")), QStringLiteral("Lista (CPT)"));

    // The same query and header, printed as the purchase request: its data starts at row 13 and it
    // carries the total.
    const Libro com = Llenar(ConsultaVistaCotizacion(id, {}),
                             ParametrosVistaCotizacion(ImpresionCotizacion::Compra, QString::number(id), cabecera,
                                                       QStringLiteral("60.00")),
                             "AdqRepCom", 13);
    EXPECT_EQ(com.Texto(13, 1), QStringLiteral("C001"));
    EXPECT_EQ(com.Texto(15, 1), QStringLiteral("C003"));
    int fila = 0;
    EXPECT_EQ(JuntoA(com, QStringLiteral("Total (Bs.):"), &fila), QStringLiteral("60.00"));
    // The total lies below data rows 13 to 15.
    EXPECT_GT(fila, 15);
}

} // namespace
} // namespace pluva::prueba
