// The per-source monthly view with "Valorizado": every cell the grid shows and the totals
// row, for each source, pinned against the view computed the plain way (each saved figure
// read as 0 when missing, each value the unit cost times the quantity written with two
// decimals by SQL, the totals added up from the shown texts).
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <cmath>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmBexRep.h"
#include "upper_reports/registro_reportes.h"
#include "upper_reports/visor.h"

namespace pluva::prueba {
namespace {

class VisorValorizado : public ReportesPrueba {
public:
    using BasePrueba::Db;
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
        // Supplies by name: a real unit cost with a real quantity and missing figures of the
        // second source; a zero cost; no cost at all; a cost whose values pass 999 and a
        // negative closing balance; a line with every figure missing; a cost on a
        // two-decimal tie.
        struct Sum {
            int id;
            const char* nombre;
            QVariant costo;
        } sums[] = {{1, "ACIDO", QStringLiteral("2.35")},  {2, "BENZOATO", QStringLiteral("0")},
                    {3, "CLORURO", QVariant()},            {4, "DEXTROSA", QStringLiteral("1234.567")},
                    {5, "ETANOL", QStringLiteral("3")},    {6, "FENOL", QStringLiteral("0.125")}};
        for (const Sum& s : sums) {
            Suministro(s.id);
            Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelNom = ?2, SelCos = ?3 WHERE SelId = ?1"),
                          {s.id, QString::fromLatin1(s.nombre), s.costo});
        }
        InsertarImm(Db(), 1, 6, 2);
        InsertarLineaImm(Db(), 1, 1, {10, 5, 3, 1, 2}, {1, 1, 1, 1, 1}, {4, 0, 1, 0, 0});
        InsertarLineaImm(Db(), 1, 2, {7, 0, 2, 0, 0}, {3, 3, 3, 0, 0}, {0, 0, 0, 0, 0});
        InsertarLineaImm(Db(), 1, 3, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1});
        InsertarLineaImm(Db(), 1, 4, {1000, 20, 3, 0, 0}, {0, 0, 2000, 0, 7}, {5, 0, 0, 0, 0});
        InsertarLineaImm(Db(), 1, 5, {}, {}, {});
        InsertarLineaImm(Db(), 1, 6, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 0, 0});
        Db().Ejecutar(QStringLiteral("UPDATE TblIMM SET IMMRMS = 2.5, IMMSMP = NULL, IMMAPP = NULL WHERE SelId = 1"));
        Db().Ejecutar(QStringLiteral("UPDATE TblIMM SET IMMANV = NULL WHERE SelId = 4"));
        Db().Ejecutar(QStringLiteral(
            "UPDATE TblIMM SET IMMSMS = NULL, IMMSMP = NULL, IMMSMV = NULL, IMMRMS = NULL, IMMRMP = NULL, "
            "IMMRMV = NULL, IMMCMS = NULL, IMMCMP = NULL, IMMCMV = NULL, IMMAPS = NULL, IMMAPP = NULL, IMMAPV = NULL, "
            "IMMANS = NULL, IMMANP = NULL, IMMANV = NULL WHERE SelId = 5"));
        Programa(5);
        InsertarImp(Db(), 8, 5, 6, 2);
        InsertarLineaImp(Db(), 8, 1, {7, 1, 2, 0, 1});
        InsertarLineaImp(Db(), 8, 4, {3, 0, 9, 0, 0});
        InsertarLineaImp(Db(), 8, 6, {1, 1, 1, 1, 1});
        Db().Ejecutar(QStringLiteral("UPDATE TblIMP SET IMPRM = NULL, IMPAN = 0.5 WHERE SelId = 4"));
    }

    // The view computed the plain way: the quantity of a figure (`raiz` SM, RM …) of the
    // source, its value, the closing balance from them.
    static QString Cantidad(FuenteVista f, const QString& raiz) {
        const auto col = [&](const QString& c) { return QStringLiteral("IFNULL(a.%1,0)").arg(c); };
        switch (f) {
        case FuenteVista::Fuente1: return col(QStringLiteral("IMM") + raiz + QLatin1Char('S'));
        case FuenteVista::Fuente3: return col(QStringLiteral("IMM") + raiz + QLatin1Char('V'));
        case FuenteVista::Programa: return col(QStringLiteral("IMP") + raiz);
        default:
            return QStringLiteral("(%1 + %2 + %3)")
                .arg(col(QStringLiteral("IMM") + raiz + QLatin1Char('S')), col(QStringLiteral("IMM") + raiz + QLatin1Char('P')),
                     col(QStringLiteral("IMM") + raiz + QLatin1Char('V')));
        }
    }
    std::vector<QStringList> Llana(FuenteVista f, int id) {
        const QString sm = Cantidad(f, QStringLiteral("SM")), rm = Cantidad(f, QStringLiteral("RM")),
                      cm = Cantidad(f, QStringLiteral("CM")), ap = Cantidad(f, QStringLiteral("AP")),
                      an = Cantidad(f, QStringLiteral("AN"));
        const QString sf = QStringLiteral("%1 + %2 + %3 - %4 - %5").arg(sm, rm, ap, cm, an);
        QString sql = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, IFNULL(b.SelCos,'')");
        for (const QString& q : {sm, rm, cm, ap, an, sf})
            sql += QStringLiteral(", %1, printf('%.2f', CAST(b.SelCos AS REAL) * (%1))").arg(q);
        sql += f == FuenteVista::Programa
                   ? QStringLiteral(", b.SelId FROM TblIMP AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.IMPId = ? ")
                   : QStringLiteral(", b.SelId FROM TblIMM AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.IMMId = ? ");
        sql += QStringLiteral("ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon");
        std::vector<QStringList> filas;
        Consulta q = Db().Consultar(sql, {id});
        while (q.Siguiente()) {
            QStringList c;
            for (int i = 0; i < q.Columnas(); ++i) c << q.Texto(i);
            filas.push_back(c);
        }
        return filas;
    }
    // The totals row of the plain form: each value column's texts added up.
    static QStringList TotalesLlanos(const std::vector<QStringList>& filas) {
        QStringList t;
        for (int c : ColumnasValorImf()) {
            double s = 0;
            for (const QStringList& f : filas) s += f[c].toDouble();
            t << (s > 999 ? FormatoMiles(s) : FormatoDecimal(s));
        }
        return t;
    }
    static QStringList Fila(const Grilla& g, int f) {
        QStringList c;
        for (int i = 0; i < g.Cols(); ++i) c << g.TextMatrix(f, i);
        return c;
    }
};

struct CasoFuente {
    FuenteVista fuente;
    int id;
    const char* clave;
    int item;  // of the "Fuentes" pop-up
};
const CasoFuente kFuentes[] = {{FuenteVista::Fuente1, 1, "BexRepIms", 1},
                               {FuenteVista::Programa, 8, "BexRepImp", 2},
                               {FuenteVista::Fuente3, 1, "BexRepImv", 3},
                               {FuenteVista::Todas, 1, "BexRepImo", 4}};

TEST_F(VisorValorizado, CeldasYTotalesComoLaFormaLlana) {
    for (const CasoFuente& c : kFuentes) {
        SCOPED_TRACE(c.clave);
        const std::vector<QStringList> llana = Llana(c.fuente, c.id);
        ASSERT_FALSE(llana.empty());
        // The view's rows as the grid loads them, then its totals row.
        const Sentencia s = ConsultaVistaImf(c.fuente, c.id, nullptr);
        Grilla g;
        g.SetCols(kColumnasVistaImf);
        g.SetRows(1);
        g.SetFixedRows(1);
        Consulta q = Db().Consultar(s.sql, s.parametros);
        while (q.Siguiente()) {
            const int f = g.Rows();
            g.SetRows(f + 1);
            for (int i = 0; i < kColumnasVistaImf; ++i) g.SetTextMatrix(f, i, q.Texto(i));
        }
        ASSERT_EQ(g.Rows() - 1, static_cast<int>(llana.size()));
        for (int f = 1; f < g.Rows(); ++f) EXPECT_EQ(Fila(g, f), llana[static_cast<size_t>(f - 1)]) << f;
        AgregarTotalesValores(g, ColumnasValorImf());
        QStringList totales;
        for (int col : ColumnasValorImf()) totales << g.TextMatrix(g.Rows() - 1, col);
        EXPECT_EQ(totales, TotalesLlanos(llana));
    }
    // The awkward lines read as the plain form reads them.
    const std::vector<QStringList> todas = Llana(FuenteVista::Todas, 1);
    EXPECT_EQ(todas[0][6], "32.90");   // 14 × 2.35 with a missing figure of source 2
    EXPECT_EQ(todas[0][7], "3.5");     // 2.5 + 1 + 0, a real quantity
    EXPECT_EQ(todas[0][8], "8.23");    // 3.5 × 2.35
    EXPECT_EQ(todas[1][6], "0.00");    // a zero cost
    EXPECT_EQ(todas[2][4], "");        // no cost at all
    EXPECT_EQ(todas[2][6], "0.00");
    EXPECT_EQ(todas[4][5], "0");       // every figure missing
    EXPECT_EQ(todas[4][16], "0.00");
}

// A value cell read as a number and a column added up: the same as Val and the grid's
// formatted sum, whatever the text holds.
TEST(ValoresCelda, ComoValYLaSumaDeLaGrilla) {
    const char* textos[] = {"25.00", "-2.35", "0.00", "-0.00", "", "  12.5", "\t7", "+3.25", "1,234.50", "12.5.3",
                            ".5", "5.", "-", ".", "abc", "1e5", "0.1", "0.7", "999.99", "0.005", "12 kg",
                            "123456789012345678901234567890.125",
                            "1234567890123456789012345678901234567890123456789.5",  // longer than the fast road
                            "00012.340", "١٢"};
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        const double v = NumeroCeldaValor(texto), val = Val(texto);
        EXPECT_EQ(v, val) << t;
        EXPECT_EQ(std::signbit(v), std::signbit(val)) << t;
    }
    // Columns whose totals fall either side of 999, with negatives, blanks and reals.
    const std::vector<std::vector<const char*>> columnas = {{"999.00"}, {"999.01"}, {"500.50", "498.50"},
                                                            {"1000.00", "-1.00", "0.01"}, {"0.10", "0.20", "0.70"},
                                                            {"", "abc", "-3.00"}, {"1234567.89", "2.11"}, {}};
    for (const auto& c : columnas) {
        Grilla g;
        g.SetCols(2);
        g.SetRows(static_cast<int>(c.size()) + 1);
        g.SetFixedRows(1);
        for (size_t f = 0; f < c.size(); ++f) g.SetTextMatrix(static_cast<int>(f) + 1, 1, QString::fromUtf8(c[f]));
        const QString esperado = SumarColumnaFormato(g, 1);
        AgregarTotalesValores(g, {1});
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), esperado) << (c.empty() ? "" : c[0]);
    }
}

// The window: each source's view with "Valorizado" shows the plain form's cells and totals.
TEST_F(VisorValorizado, LaVentanaMuestraLasCeldasYLosTotalesLlanos) {
    std::vector<std::vector<QStringList>> llanas;
    for (const CasoFuente& c : kFuentes) llanas.push_back(Llana(c.fuente, c.id));
    CerrarConexion();
    int elegido = 0;
    FijarGanchoMenu([&elegido](QMenu& m) {
        if (QAction* a = m.findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(elegido))) a->trigger();
    });
    auto& v = Abrir<FrmBexRep>(QStringLiteral("BexRepImf"));
    for (size_t k = 0; k < std::size(kFuentes); ++k) {
        const CasoFuente& c = kFuentes[k];
        const std::vector<QStringList>& llana = llanas[k];
        SCOPED_TRACE(c.clave);
        elegido = c.item;
        AlMostrarModal([](QDialog& d) {
            Activar(d);
            auto* g = d.findChild<Grilla*>(QStringLiteral("VfxLis"));
            g->setFocus();
            g->SetRow(1);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
            return d.result();
        });
        Pulsar("CmdNuevo");
        ASSERT_EQ(v.ClaveVista(), QString::fromLatin1(c.clave));
        Control<QCheckBox>("ChkOpt")->click();
        Grilla& g = Vfx("VfxRep");
        ASSERT_EQ(g.Rows(), static_cast<int>(llana.size()) + 2);
        for (size_t f = 0; f < llana.size(); ++f) EXPECT_EQ(Fila(g, static_cast<int>(f) + 1), llana[f]) << f;
        QStringList totales;
        for (int col : ColumnasValorImf()) totales << g.TextMatrix(g.Rows() - 1, col);
        EXPECT_EQ(totales, TotalesLlanos(llana));
        Pulsar("CmdCancelar");
        ASSERT_TRUE(v.SinReporte());
    }
    FijarGanchoMenu({});
}

} // namespace
} // namespace pluva::prueba
