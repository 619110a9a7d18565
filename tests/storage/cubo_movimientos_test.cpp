#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "almacen_prueba.h"
#include "core/basedatos.h"
#include "platform/libro.h"
#include "reports/lector_xlsx.h"
#include "storage/cubo_movimientos.h"
#include "support/generador.h"

namespace pluva::prueba {
namespace {

class Cubo : public AlmacenPrueba {
protected:
    void SetUp() override {
        AlmacenPrueba::SetUp();
        InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "2.5");
        // Outputs of supply 1 in two years, two costs in one month; supply 2 in source 2,
        // programme 3; an entry (another class); an inactive supply.
        Mov(1, 3, QDate(2025, 2, 10), "2.5", 10);
        Mov(1, 3, QDate(2025, 2, 20), "2.5", 5);
        Mov(1, 3, QDate(2025, 2, 21), "3", 4);
        Mov(1, 3, QDate(2025, 11, 2), "2.5", 7);
        Mov(1, 3, QDate(2026, 5, 2), "3", 20);
        Mov(2, 3, QDate(2026, 5, 3), "1", 6, 2, 3);
        Mov(1, 1, QDate(2026, 5, 4), "3", 100);
        InsertarSuministro(Db(), 9, 1, "M009", "0", 0);
        Mov(9, 3, QDate(2026, 5, 4), "3", 50);
    }
    void Mov(int selId, int clase, const QDate& fecha, const QString& costo, int cantidad, int finId = 1, int prgId = 0) {
        MovimientoPrueba m;
        m.movId = Db().Escalar("SELECT COALESCE(MAX(MovId), 0) + 1 FROM TblMovimiento").toInt();
        m.selId = selId;
        m.lotId = 1;
        (clase == 1 ? m.ent : clase == 2 ? m.pos : clase == 3 ? m.sal : m.neg) = cantidad;
        m.fecha = fecha;
        m.costo = costo;
        m.finId = finId;
        m.prgId = prgId;
        InsertarMovimiento(Db(), m);
    }
    // The grand total cell of a view (last row, last column of the measure).
    static const VistaCubo::Celda& Total(const VistaCubo& v, int desdeElFinal = 1) {
        return v.celdas.back()[v.Columnas() - desdeElFinal];
    }
};

TEST_F(Cubo, ElOrigenAgrupaLaClaseDeLaFuenteSinFechaYSinInactivos) {
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    const std::vector<FilaCubo> filas = LeerCubo(Db(), f);
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[0].suministro, "SUMINISTRO M001, TAB, 500 MG");
    EXPECT_EQ(filas[0].anio, 2025);
    EXPECT_EQ(filas[0].trimestre, 1);
    EXPECT_EQ(filas[0].mes, 2);
    EXPECT_EQ(filas[0].costo, "2.5");
    EXPECT_EQ(filas[0].cantidad, 15);
    EXPECT_DOUBLE_EQ(filas[0].total, 37.5);
    EXPECT_EQ(filas[1].costo, "3");
    EXPECT_EQ(filas[3].anio, 2026);
    f.finId = 2;
    f.prgId = 3;
    ASSERT_EQ(LeerCubo(Db(), f).size(), 1u);
    f.prgId = 4;
    EXPECT_TRUE(LeerCubo(Db(), f).empty());
    f = {};
    f.finId = 1;
    f.clase = 1;
    f.mvsId = 77;  // class 1 never takes a type condition
    ASSERT_EQ(LeerCubo(Db(), f).size(), 1u);
    EXPECT_EQ(LeerCubo(Db(), f)[0].cantidad, 100);
}

TEST_F(Cubo, CadaDisenoSumaLoMismoQueElLibro) {
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    const std::vector<FilaCubo> filas = LeerCubo(Db(), f);
    const double cantidad =
        Db().Escalar("SELECT SUM(a.MovSal) FROM TblMovimiento a JOIN TblSeleccion b ON a.SelId = b.SelId "
                     "WHERE a.FinId = 1 AND b.SelAct = 1")
            .toDouble();
    ASSERT_EQ(cantidad, 46);
    const std::vector<std::pair<std::vector<CampoCubo>, std::vector<CampoCubo>>> disenos = {
        {{CampoCubo::Suministros}, {CampoCubo::Anio, CampoCubo::Trimestre}},
        {{CampoCubo::Anio, CampoCubo::Mes}, {CampoCubo::Costo}},
        {{}, {CampoCubo::Suministros, CampoCubo::Anio, CampoCubo::Trimestre, CampoCubo::Mes, CampoCubo::Costo}},
        {{CampoCubo::Costo, CampoCubo::Trimestre, CampoCubo::Suministros, CampoCubo::Mes, CampoCubo::Anio}, {}},
        {{}, {}},
    };
    for (const auto& [enFilas, enColumnas] : disenos) {
        DisenoCubo d;
        d.filas = enFilas;
        d.columnas = enColumnas;
        const VistaCubo v = CalcularCubo(filas, d);
        EXPECT_EQ(Total(v, 2).valor, 46);
        EXPECT_DOUBLE_EQ(Total(v, 1).valor, 10 * 2.5 + 5 * 2.5 + 4 * 3 + 7 * 2.5 + 20 * 3);
        EXPECT_EQ(Total(v, 2).texto, "46");
        EXPECT_EQ(Total(v, 1).texto, "127.00");
        // The data cells add up to the total too.
        double suma = 0;
        for (int r = v.filasFijas; r < v.Filas(); ++r)
            for (int c = v.columnasFijas; c < v.Columnas(); ++c)
                if (v.celdas[r][c].tipo == VistaCubo::Tipo::Dato && v.celdas[r][c].medida == 0)
                    suma += v.celdas[r][c].valor;
        if (!enFilas.empty() && !enColumnas.empty()) {
            EXPECT_EQ(suma, 46);
        }
    }
}

TEST_F(Cubo, ElDisenoInicialMuestraAniosTrimestresYTotales) {
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    const VistaCubo v = CalcularCubo(LeerCubo(Db(), f), DisenoCubo{});
    ASSERT_EQ(v.filasFijas, 3);
    ASSERT_EQ(v.columnasFijas, 1);
    // Columns: 2025 1er., 2025 4to., "2025 Total", 2026 2do., "2026 Total", "Total", two measures each.
    ASSERT_EQ(v.Columnas(), 1 + 6 * 2);
    EXPECT_EQ(v.celdas[0][1].texto, "2025");
    EXPECT_EQ(v.celdas[1][1].texto, "1er.");
    EXPECT_EQ(v.celdas[1][3].texto, "4to.");
    EXPECT_EQ(v.celdas[0][5].texto, "2025 Total");
    EXPECT_EQ(v.celdas[0][7].texto, "2026");
    EXPECT_EQ(v.celdas[1][7].texto, "2do.");
    EXPECT_EQ(v.celdas[0][11].texto, "Total");
    EXPECT_EQ(v.celdas[2][1].texto, "Cantidad ");
    EXPECT_EQ(v.celdas[2][2].texto, "C./Total ");
    EXPECT_EQ(v.celdas[2][0].texto, "Suministros");
    ASSERT_EQ(v.Filas(), 3 + 2);  // one supply and the total
    EXPECT_EQ(v.celdas[3][0].texto, "SUMINISTRO M001, TAB, 500 MG");
    EXPECT_EQ(v.celdas[3][1].texto, "19");    // 2025, 1er.
    EXPECT_EQ(v.celdas[3][2].texto, "49.50");
    EXPECT_EQ(v.celdas[3][5].texto, "26");    // 2025 Total
    EXPECT_EQ(v.celdas[4][0].texto, "Total");
}

TEST_F(Cubo, DosCostosSonDosElementosYLosRotulosSonLosDelCubo) {
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    DisenoCubo d;
    d.filas = {CampoCubo::Mes};
    d.columnas = {CampoCubo::Costo};
    d.total = false;
    const VistaCubo v = CalcularCubo(LeerCubo(Db(), f), d);
    ASSERT_EQ(v.Columnas(), 1 + 3);
    EXPECT_EQ(v.celdas[0][1].texto, "2.5 Bs.");
    EXPECT_EQ(v.celdas[0][2].texto, "3 Bs.");
    EXPECT_EQ(v.celdas[0][3].texto, "Total");
    EXPECT_EQ(v.celdas[2][0].texto, RotularElementoCubo(CampoCubo::Mes, "2"));
    EXPECT_FALSE(v.celdas[2][0].texto.isEmpty());
    EXPECT_NE(v.celdas[2][0].texto, "2");
    EXPECT_EQ(RotularElementoCubo(CampoCubo::Trimestre, "2"), "2do.");
    EXPECT_EQ(RotularElementoCubo(CampoCubo::Trimestre, "3"), "3er.");
    EXPECT_EQ(FormatoMedidaCubo(0, 1234567), "1,234,567");
    EXPECT_EQ(FormatoMedidaCubo(1, -1234.5), "-1,234.50");
    EXPECT_EQ(FormatoMedidaCubo(1, 0.5), "0.50");
}

TEST_F(Cubo, MoverUnCampoLoSacaDeSuEjeYLoPoneEnElOtro) {
    DisenoCubo d;
    d.Mover(CampoCubo::Mes, 1, 1);
    EXPECT_EQ(d.columnas, (std::vector<CampoCubo>{CampoCubo::Anio, CampoCubo::Mes, CampoCubo::Trimestre}));
    d.Mover(CampoCubo::Anio, 0, 9);
    EXPECT_EQ(d.filas, (std::vector<CampoCubo>{CampoCubo::Suministros, CampoCubo::Anio}));
    d.Mover(CampoCubo::Suministros, 2, 0);
    EXPECT_EQ(d.SinUsar(), (std::vector<CampoCubo>{CampoCubo::Suministros, CampoCubo::Costo}));
}

TEST_F(Cubo, LaExportacionGuardaLaVistaYUnFalloConservaElArchivo) {
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    const VistaCubo v = CalcularCubo(LeerCubo(Db(), f), DisenoCubo{});
    const QString ruta = Ruta(NombreArchivoCubo(QDate(2026, 12, 14)));
    EXPECT_TRUE(ruta.endsWith("Movimiento-Suministros_14-12-2026.xlsx"));
    QString error;
    ASSERT_TRUE(ExportarCubo(v, ruta, &error)) << error.toStdString();
    const HojaXlsx hoja = LeerHojaXlsx(ruta);
    EXPECT_EQ(hoja.Celda(1, 2), "2025");
    EXPECT_EQ(hoja.Celda(2, 2), "1er.");
    EXPECT_EQ(hoja.Celda(4, 1), "SUMINISTRO M001, TAB, 500 MG");
    EXPECT_EQ(hoja.Celda(4, 2), "19");
    EXPECT_EQ(hoja.Celda(5, 12), "46");
    EXPECT_EQ(hoja.tipos.value("L5"), "n");

    // A failure names the reason and leaves what stood at the path as it was: here the
    // path is taken by a folder with a file in it, so the finished scratch file cannot be
    // moved over it.
    const QString ocupada = Ruta(QStringLiteral("ocupada.xlsx"));
    ASSERT_TRUE(QDir().mkpath(ocupada));
    {
        QFile x(ocupada + QStringLiteral("/dentro.txt"));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write("antes");
    }
    EXPECT_FALSE(ExportarCubo(v, ocupada, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile x(ocupada + QStringLiteral("/dentro.txt"));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), "antes");
    EXPECT_EQ(QDir(Carpeta()).entryList({QStringLiteral(".pluva-*")}, QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_FALSE(ExportarCubo(v, Ruta(QStringLiteral("NoExiste/cubo.xlsx")), &error));
}

} // namespace
} // namespace pluva::prueba
