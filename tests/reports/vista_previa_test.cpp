// What the print preview shows: a page drawn at a printer's resolution keeps every text at
// its style's point size inside its cell, the columns at their widths, on the paper the
// workbook asks for; the reference lists print their facility block above the headings.
#include <QFontMetricsF>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/contexto.h"
#include "platform/libro.h"
#include "platform/libro_pintor.h"
#include "reports/escritor.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

class VistaPrevia : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        NombreDepartamento = QStringLiteral("DEPARTAMENTO CENTRAL");
        RedSalud = QStringLiteral("RED CENTRAL URBANA");
        MunicipioEstablecimiento = QStringLiteral("SANTA ELENA");
        ClaseEstablecimiento = QStringLiteral("CENTRO DE SALUD");
        NombreEstablecimiento = QStringLiteral("SANTA ELENA");
        NombreResponsable = QStringLiteral("JUAN MAMANI QUISPE");
        CodigoEstablecimiento = QStringLiteral("200102");
        NombreDispensadorUsuario = QStringLiteral("ANA PEREZ CHOQUE");
        Db().EjecutarScript(QStringLiteral(
            "CREATE TABLE TmpLista (Cod TEXT, Nom TEXT, Fof TEXT, Con TEXT);"
            "INSERT INTO TmpLista VALUES ('M01008', 'SALES DE REHIDRATACION ORAL', 'POLVO PARA SOLUCION ORAL', '27.9 G');"
            "INSERT INTO TmpLista VALUES ('M01001', 'PARACETAMOL', 'TABLETA', '500 MG');"
            "INSERT INTO TmpLista VALUES ('M01030', 'INSULINA HUMANA NPH', 'SUSPENSION INYECTABLE', '100 UI/ML 10 ML');"));
    }

    Libro ListaReferencia() {
        PeticionReporte p;
        p.sql = QStringLiteral("SELECT Cod, Nom, Fof, Con FROM TmpLista ORDER BY Nom");
        p.plantilla = QStringLiteral("\\Reportes\\AdmRefMed.kvx");
        p.filaInicial = 6;
        p.clave = QStringLiteral("AdmRef");
        p.titulosColumnas = {QStringLiteral("Código"), QStringLiteral("Medicamento"), QStringLiteral("Forma"),
                             QStringLiteral("Concentración")};
        return LlenarReporteConsulta(Db(), p);
    }
};

// The ink of the image inside `zona` (pixels darker than light grey).
QRect Tinta(const QImage& imagen, const QRect& zona) {
    QRect r;
    for (int y = std::max(0, zona.top()); y <= std::min(imagen.height() - 1, zona.bottom()); ++y)
        for (int x = std::max(0, zona.left()); x <= std::min(imagen.width() - 1, zona.right()); ++x)
            if (qGray(imagen.pixel(x, y)) < 160) r |= QRect(x, y, 1, 1);
    return r;
}

TEST_F(VistaPrevia, CadaTextoCabeEnSuCeldaAlTamanoDeSuFuente) {
    const Libro libro = ListaReferencia();
    constexpr double ppp = 300;  // a printer's resolution: points become 300/72 pixels
    const double px = ppp / 72;
    const QImage pagina = ImagenPaginaLibro(libro, 0, ppp);
    const QPageLayout disposicion = DisposicionLibro(libro);
    EXPECT_EQ(disposicion.pageSize().id(), QPageSize::A4);
    EXPECT_NEAR(pagina.width(), disposicion.fullRect(QPageLayout::Point).width() * px, 1);

    struct Caso {
        int fila, columna;
        const char* texto;
    };
    // A column heading, the longest data text of two columns, a label beside its value,
    // a facility value and the signature line below the data.
    for (const Caso caso : {Caso{5, 2, "Medicamento"}, Caso{8, 2, "SALES DE REHIDRATACION ORAL"},
                            Caso{8, 3, "POLVO PARA SOLUCION ORAL"}, Caso{3, 3, "Establecimiento:"},
                            Caso{3, 4, "CENTRO DE SALUD SANTA ELENA"}, Caso{2, 1, "Departamento:"},
                            Caso{10, 2, "ANA PEREZ CHOQUE"}}) {
        SCOPED_TRACE(caso.texto);
        ASSERT_EQ(libro.Texto(caso.fila, caso.columna), QString::fromUtf8(caso.texto));
        const auto celda = UbicarCeldaLibro(libro, caso.fila, caso.columna);
        ASSERT_TRUE(celda);
        EXPECT_EQ(celda->pagina, 0);
        EXPECT_DOUBLE_EQ(celda->escala, 1.0);  // a narrow list prints at its real size
        // Columns at their widths: the cell is as wide as the sheet's column.
        if (!libro.CombinadaEn(caso.fila, caso.columna)) {
            EXPECT_NEAR(celda->celda.width(), AnchoPuntos(libro.AnchoColumna(caso.columna)), 0.01);
        }
        const EstiloCelda& estilo = libro.Estilo(caso.fila, caso.columna);
        const double ancho = AnchoTextoLibro(QString::fromUtf8(caso.texto), estilo);
        // Laid out to fit: the text's width inside the zone its cell gives it.
        EXPECT_LE(ancho, celda->zona.width());

        // Drawn to fit: the ink lies inside the zone, clear of its right edge (a cut text
        // runs up to it), as wide as the text measures and as tall as the font's capitals.
        const QRectF zona(celda->zona.left() * px, celda->celda.top() * px + 2, celda->zona.width() * px,
                          celda->celda.height() * px - 4);
        const QRect tinta = Tinta(pagina, zona.toAlignedRect());
        ASSERT_FALSE(tinta.isEmpty());
        EXPECT_LT(tinta.right(), zona.right() - 2);
        EXPECT_NEAR(tinta.width(), ancho * px, ancho * px * 0.08);
        QImage lienzo(1, 1, QImage::Format_RGB32);
        lienzo.setDotsPerMeterX(qRound(72 / 0.0254));
        lienzo.setDotsPerMeterY(qRound(72 / 0.0254));
        const QFontMetricsF metricas(FuenteLibro(estilo), &lienzo);
        EXPECT_GE(tinta.height(), metricas.capHeight() * px * 0.9);
        EXPECT_LE(tinta.height(), metricas.ascent() * px * 1.05);
    }
}

TEST_F(VistaPrevia, LaImpresoraTomaElPapelYLaOrientacionDelLibro) {
    Libro libro = ListaReferencia();
    for (const auto papel : {PapelLibro::A4, PapelLibro::Carta}) {
        for (const bool horizontal : {false, true}) {
            libro.Pagina().papel = papel;
            libro.Pagina().horizontal = horizontal;
            QTemporaryDir dir;
            QPrinter impresora(QPrinter::HighResolution);
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
            PintarLibro(libro, &impresora);
            EXPECT_EQ(impresora.pageLayout().pageSize().id(), papel == PapelLibro::A4 ? QPageSize::A4 : QPageSize::Letter);
            EXPECT_EQ(impresora.pageLayout().orientation(), horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
        }
    }
}

TEST_F(VistaPrevia, LasListasDeReferenciaLlevanElBloqueDelEstablecimiento) {
    const Libro libro = ListaReferencia();
    struct Caso {
        int fila, columna;
        const char* texto;
    };
    for (const Caso caso : {Caso{1, 1, "Listas de Referencia"}, Caso{2, 1, "Departamento:"},
                            Caso{2, 2, "DEPARTAMENTO CENTRAL"}, Caso{2, 3, "Red de Salud:"},
                            Caso{2, 4, "RED CENTRAL URBANA"}, Caso{3, 1, "Municipio:"}, Caso{3, 2, "SANTA ELENA"},
                            Caso{3, 4, "CENTRO DE SALUD SANTA ELENA"}, Caso{4, 1, "Responsable:"},
                            Caso{4, 2, "JUAN MAMANI QUISPE"}, Caso{4, 3, "Código:"}, Caso{4, 4, "200102"},
                            Caso{5, 1, "Código"}, Caso{6, 1, "M01030"}, Caso{8, 1, "M01008"},
                            Caso{10, 1, "Elaborado por:"}, Caso{10, 2, "ANA PEREZ CHOQUE"}})
        EXPECT_EQ(libro.Texto(caso.fila, caso.columna), QString::fromUtf8(caso.texto)) << caso.fila << "," << caso.columna;
    EXPECT_FALSE(libro.Protegida());
}

// A chart of counts marks whole numbers, a handful of them, from 0 to the first mark at or
// above the largest count (printed charts and the selection graph alike).
TEST(EjeDeGrafica, MarcasEnterasHastaElMayor) {
    struct Caso {
        double maximo;
        int paso, tope, marcas;
    };
    const Caso casos[] = {{0, 1, 1, 2},    {1, 1, 1, 2},      {5, 1, 5, 6},        {6, 2, 6, 4},
                          {10, 2, 10, 6},  {11, 5, 15, 4},    {182, 50, 200, 5},   {1000, 200, 1000, 6},
                          {2.5, 1, 3, 4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.maximo);
        const EjeEntero e = EjeEnteroHasta(c.maximo);
        EXPECT_EQ(e.paso, c.paso);
        EXPECT_EQ(e.tope, c.tope);
        EXPECT_EQ(e.marcas, c.marcas);
    }
}

} // namespace
} // namespace pluva::prueba
