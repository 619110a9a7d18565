// The check of a grid's printout that the report tests share: a column the grid hides
// stays hidden in the sheet, but for an empty spacer, which may print untitled and empty
// over the data rows, its totals' label beside them.
#include <gtest/gtest.h>

#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/disenos.h"
#include "support/titulos_reporte.h"

namespace pluva::prueba {
namespace {

TEST(TitulosGrillaImpresa, UnSeparadorVacioSeImprimeSinTituloYUnaColumnaOcultaConDatosNo) {
    struct Caso {
        const char* nombre;
        const char* datoOculto;   // the hidden grid column's value in its data rows
        const char* titulo;       // what its sheet column shows over the data
        const char* celda;        // and in the data row
        bool ocultaEnHoja;
        bool defecto;
    };
    const Caso casos[] = {
        {"separador vacío sin título", "", "", "", false, false},
        {"separador con la etiqueta de los totales", "", "", "Total:", false, false},
        {"separador oculto también en la hoja", "", "", "", true, false},
        {"separador con su título", "", "Col", "", false, true},
        {"columna de ids que se ve", "17", "", "17", false, true},
        {"columna de ids oculta", "17", "", "17", true, false},
    };
    DisenoReporte diseno;
    diseno.filaInicial = 3;
    diseno.columnas = {{0, 1}, {1, 2}, {2, 3}};
    EstiloCelda titulo;
    titulo.negrita = titulo.bordes = true;
    titulo.relleno = 0xE0E0E0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Grilla g;
        g.SetCols(3);
        g.SetRows(2);
        for (int col = 0; col < 3; ++col) g.SetTextMatrix(0, col, QStringLiteral(" T%1").arg(col));
        g.SetTextMatrix(0, 1, QStringLiteral(" Col"));
        g.SetTextMatrix(1, 0, QStringLiteral("A"));
        g.SetTextMatrix(1, 1, QString::fromLatin1(c.datoOculto));
        g.SetTextMatrix(1, 2, QStringLiteral("5"));
        g.setColumnHidden(1, true);
        Libro l;
        for (int col : {1, 3}) {
            l.EscribirTexto(2, col, g.TextMatrix(0, col - 1));
            l.FijarEstilo(2, col, titulo);
            l.EscribirTexto(3, col, g.TextMatrix(1, col - 1));
        }
        l.EscribirTexto(2, 2, QString::fromLatin1(c.titulo));
        l.FijarEstilo(2, 2, titulo);
        l.EscribirTexto(3, 2, QString::fromLatin1(c.celda));
        if (c.ocultaEnHoja) l.OcultarColumna(2);
        EXPECT_EQ(!DefectosGrilla(g, diseno, l).isEmpty(), c.defecto) << DefectosGrilla(g, diseno, l).join("\n").toStdString();
    }
}

} // namespace
} // namespace pluva::prueba
