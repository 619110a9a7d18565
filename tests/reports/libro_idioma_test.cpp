#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/libro.h"
#include "platform/libro_xlsx.h"
#include "reports/lector_xlsx.h"
#include "support/idioma_coma.h"

using namespace pluva;

// The workbook's XML always writes numbers with a point; a Spanish desktop's decimal comma
// must not leak into the cells, the widths or the heights (the spreadsheet would refuse the file).
TEST(LibroIdioma, UnEscritorioDeComaDecimalEscribeNumerosConPunto) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Libro libro;
    libro.EscribirNumero(1, 1, 25.5);
    libro.EscribirNumero(2, 1, -1234.125);
    libro.EscribirTexto(3, 1, QStringLiteral("1,5 mg"));
    libro.FijarAnchoColumna(1, 12.75);
    const QString ruta = dir.filePath(QStringLiteral("coma.xlsx"));

    prueba::IdiomaComaDecimal idioma;
    if (!idioma.activo()) GTEST_SKIP() << "no locale with a decimal comma could be built here";
    QString error;
    const bool guardado = GuardarLibroXlsx(libro, ruta, QString(), &error);
    idioma.Restaurar();
    ASSERT_TRUE(guardado) << error.toStdString();

    const prueba::HojaXlsx hoja = prueba::LeerHojaXlsx(ruta);
    EXPECT_EQ(hoja.Celda(1, 1), QStringLiteral("25.5"));
    EXPECT_EQ(hoja.Celda(2, 1), QStringLiteral("-1234.125"));
    EXPECT_EQ(hoja.Celda(3, 1), QStringLiteral("1,5 mg"));
    const QString xml = QString::fromUtf8(prueba::LeerEntradaZip(ruta, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_FALSE(xml.contains(QRegularExpression(QStringLiteral("(width|ht)=\"[0-9]+,")))) << xml.left(600).toStdString();
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("width=\"[0-9]+\\.[0-9]+\""))));
}
