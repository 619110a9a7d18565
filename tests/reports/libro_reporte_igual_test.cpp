// The query report's workbook stays what it was: every cell (kind, text, number, style),
// merged range, column width, the page and the protection of a few small reports (long
// texts, accents, whole and real numbers, dates, NULLs, a code like a number, an empty
// text, one row, no layout, a note line), and the .xlsx files written from them, are
// pinned to what the program wrote before its fill and width passes were made faster (with
// the Liberation Sans fonts the widths are measured in where Arial is not installed), but
// for the header's figures ("15", "31.50"), which are numbers.
// A difference prints the description, to be compared line by line.
#include <QCryptographicHash>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/contexto.h"
#include "platform/libro.h"
#include "platform/libro_pintor.h"
#include "platform/libro_xlsx.h"
#include "reports/disenos.h"
#include "reports/escritor.h"
#include "reports/lector_xlsx.h"
#include "support/base_prueba.h"
#include "reports/establecimiento_reportes.h"

namespace pluva::prueba {
namespace {

QString Numero(double v) { return QString::number(v, 'g', 17); }

QString Describir(const Libro& l) {
    QString d = QStringLiteral("titulo ") + l.Titulo() + QLatin1Char('\n');
    for (int f = 1; f <= l.UltimaFila(); ++f)
        for (int c = 1; c <= l.ColumnasFila(f); ++c) {
            const CeldaLibro* celda = l.Celda(f, c);
            const EstiloCelda& e = l.Estilo(f, c);
            if (celda->tipo == CeldaLibro::Tipo::Vacia && celda->estilo == 0) continue;
            d += HojaXlsx::Referencia(f, c) + QLatin1Char(' ') + QString::number(static_cast<int>(celda->tipo)) +
                 QLatin1Char(' ') + l.Texto(f, c) + QLatin1Char('|') +
                 (celda->tipo == CeldaLibro::Tipo::Numero ? Numero(celda->numero) : QString()) + QLatin1Char('|') +
                 QString::number(e.negrita) + Numero(e.tamano) + QString::number(static_cast<int>(e.alineacion)) +
                 QString::number(e.bordes) + QLatin1Char(' ') + QString::number(e.relleno) + QLatin1Char(' ') +
                 e.formato + QLatin1Char('\n');
        }
    for (const RangoLibro& r : l.Combinadas())
        d += QStringLiteral("combinada %1,%2-%3,%4\n").arg(r.fila1).arg(r.columna1).arg(r.fila2).arg(r.columna2);
    for (const auto& [c, a] : l.Anchos()) d += QStringLiteral("ancho %1 ").arg(c) + Numero(a) + QLatin1Char('\n');
    d += QStringLiteral("horizontal %1 protegida %2 autofiltro %3\n")
             .arg(l.Pagina().horizontal)
             .arg(l.Protegida())
             .arg(l.AutofiltroPermitido());
    return d;
}

std::string Resumen(const QByteArray& datos) {
    return QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex().toStdString();
}

class LibroReporteIgual : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        prueba::FijarEstablecimientoReportes();
        ParametrosReporte[1] = QStringLiteral("15");
        ParametrosReporte[8] = QStringLiteral("31.50");
        Db().EjecutarScript(QString::fromUtf8(
            "CREATE TABLE TmpIgual (Cod TEXT, Nom TEXT, Fof TEXT, Con TEXT, Lot TEXT, Vto TEXT, Cnt INTEGER, Cos REAL, "
            "Tot TEXT, Obs TEXT);"
            "INSERT INTO TmpIgual VALUES ('M001', 'Paracetamol', 'Tableta', '500 mg', 'L-11', '2027-06-30', 10, 0.35, "
            "'3.50', NULL);"
            "INSERT INTO TmpIgual VALUES ('0012', 'Sales de rehidratación oral con una descripción tan larga que pasa "
            "de cien caracteres de ancho en la columna del nombre del suministro, ÁÉÍÓÚ Ñ', 'Polvo', NULL, 'LOTE-AVAT', "
            "'2027-13-45', -5, 2.5, '', 'AVATAR \"WAVY\" 11/11');"
            "INSERT INTO TmpIgual VALUES (NULL, 'Amoxicilina', 'Cápsula', '250 mg', NULL, '2026-01-01', 1234567, "
            "123456789.125, '1.0E-7', 'Sin observación');"
            "INSERT INTO TmpIgual VALUES ('M004', 'Ibuprofeno', 'Jarabe', '100 mg/5 ml', 'L-4', NULL, 0, 1e-7, '0', "
            "'x');"
            "INSERT INTO TmpIgual VALUES ('M005', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"));
    }

    Libro Llenar(const QString& sql, const QString& clave, int fila, bool proteger, const QString& nota = QString()) {
        PeticionReporte p;
        p.sql = sql;
        p.plantilla = QStringLiteral("\\Reportes\\") + clave + QStringLiteral(".kvx");
        p.filaInicial = fila;
        p.clave = clave;
        p.proteger = proteger;
        p.nota = nota;
        // The statement's own names as the window's titles (the workbooks were pinned so).
        Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM TmpIgual LIMIT 0"));
        const DisenoReporte* d = BuscarDisenoConsulta(clave);
        if (d) p.titulosColumnas = d->titulosColumnas;
        if (d) p.ocultas = d->ocultas;
        for (int i = static_cast<int>(p.titulosColumnas.size()); i < q.Columnas(); ++i) p.titulosColumnas << q.NombreColumna(i);
        return LlenarReporteConsulta(Db(), p);
    }
};

TEST_F(LibroReporteIgual, CeldasAnchosYFormatosComoAntes) {
    // The widths were pinned with the fonts of the machines the program is built on.
    const QString familia = QFontInfo(FuenteLibro(EstiloCelda{})).family();
    if (familia != QLatin1String("Liberation Sans")) GTEST_SKIP() << "anchos fijados con Liberation Sans, no " << familia.toStdString();
    const QString todas = QStringLiteral("SELECT * FROM TmpIgual ORDER BY rowid");
    const std::vector<std::pair<Libro, QByteArray>> casos = [&] {
        std::vector<std::pair<Libro, QByteArray>> r;
        r.emplace_back(Llenar(todas, QStringLiteral("AlmRepEnt"), 12, true), "AlmRepEnt");
        r.emplace_back(Llenar(todas + QStringLiteral(" LIMIT 1"), QStringLiteral("AlmRepGmo"), 10, false), "una fila");
        r.emplace_back(Llenar(todas, QStringLiteral("SinDiseno"), 3, false, QStringLiteral("Solo los vencidos")), "sin diseño");
        return r;
    }();
    const std::vector<std::string> esperado = {"37cdd711d300a6607f89adcdc83fa139247f11436c72a4389259d2fbf1599adb",
                                               "ba131eb8a74fcd5e3d5da6faa846662462ae9a1034cf498ebffa3fe367a02134",
                                               "78c156f872b2f21536b7b6a0d29688dfb762d27730b5e6acf1c5a9cb2cfdeaab"};
    const std::vector<std::string> esperadoXlsx = {"a2bbe9d048ea34b037ab896786580533995a2849e13b7ff9c01b150758c59914",
                                                   "27335c4fa856154ba7d3f92d7c6ace22daca4dcdb189c21290a008193b9a69e0",
                                                   "adf45aeb5fbe123acf1941252de032c3897373e7bfde8480d4aeae42c294b709"};
    QTemporaryDir dir;
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const auto& [libro, nombre] = casos[i];
        SCOPED_TRACE(nombre.toStdString());
        const QString d = Describir(libro);
        EXPECT_EQ(Resumen(d.toUtf8()), esperado[i]) << d.toStdString();
        const QString ruta = dir.filePath(QString::number(i) + QStringLiteral(".xlsx"));
        ASSERT_TRUE(GuardarLibroXlsx(libro, ruta, QStringLiteral("clave")));
        QByteArray partes;
        for (const char* parte : {"xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/sharedStrings.xml"})
            partes += LeerEntradaZip(ruta, QString::fromLatin1(parte));
        EXPECT_FALSE(partes.isEmpty());
        EXPECT_EQ(Resumen(partes), esperadoXlsx[i]);
    }
}

} // namespace
} // namespace pluva::prueba
