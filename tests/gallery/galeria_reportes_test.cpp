// The gallery's report pages: every layout of the query writer, the grid writer, the
// prescription/receipt printout and the graph writer, filled with a few invented rows and
// drawn as the print preview shows its first page; plus the preview window itself.
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/contexto.h"
#include "galeria.h"
#include "platform/grilla.h"
#include "platform/icono.h"
#include "platform/idioma.h"
#include "platform/libro.h"
#include "platform/libro_pintor.h"
#include "reports/disenos.h"
#include "reports/escritor.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

// Pixels per inch for every page saved through GuardarPagina; the preview window in
// VentanaDeVistaPrevia is grabbed at its screen size and does not use it.
constexpr double kResolucion = 110;  // pixels per inch of the saved pages

// A column heading for sheet column `c` when the layout names none.
QString TituloEjemplo(int c) {
    static const QStringList t = {QStringLiteral("Código"),   QStringLiteral("Suministro"),
                                  QStringLiteral("Forma F./Presentación"), QStringLiteral("Concentración"),
                                  QStringLiteral("Cantidad"), QStringLiteral("Costo Unitario"),
                                  QStringLiteral("Costo Total")};
    // `c` is 1-based, so 1 gives "Código", 7 gives "Costo Total" and 8 gives "Columna 8"; every
    // caller passes at least 1, since `t[c - 1]` has no entry for 0.
    return c <= t.size() ? t[c - 1] : QStringLiteral("Columna %1").arg(c);
}

// An invented value that suits a column heading, for data row `fila` (1-based).
QVariant ValorEjemplo(const QString& titulo, int fila) {
    static const QStringList nombres = {QStringLiteral("PARACETAMOL"), QStringLiteral("AMOXICILINA"),
                                        QStringLiteral("SALES DE REHIDRATACIÓN ORAL"), QStringLiteral("IBUPROFENO")};
    // The tests run in order and the first match wins, so order matters: "C./Unitario" is caught
    // by "c./" (1.25 per row) before "costo" (0.35 per row), and "Concentración" is caught by
    // "concentr" before the "con." abbreviation.
    const QString t = titulo.toLower();
    // Names cycle by row, so row 5 shows the same name as row 1; `fila` must be at least 1.
    const QString nombre = nombres[(fila - 1) % nombres.size()];
    if (t.startsWith(QStringLiteral("código"))) return QStringLiteral("M0100%1").arg(fila);
    if (t.startsWith(QStringLiteral("c./"))) return QString::number(1.25 * fila, 'f', 2);  // a cost
    if (t.contains(QStringLiteral("servicio"))) return QStringLiteral("CONSULTA EXTERNA");
    if (t.contains(QStringLiteral("suministro")) || t.contains(QStringLiteral("descrip")) ||
        t.contains(QStringLiteral("medicamento")) || t.contains(QStringLiteral("nombre")))
        return nombre;
    if (t.contains(QStringLiteral("forma"))) return QStringLiteral("TABLETA");
    if (t.contains(QStringLiteral("concentr")) || t.startsWith(QStringLiteral("con."))) return QStringLiteral("500 mg");
    // The row is padded to two digits, so row 3 gives "L-2403".
    if (t.contains(QStringLiteral("lote"))) return QStringLiteral("L-24%1").arg(fila, 2, 10, QLatin1Char('0'));
    if (t.contains(QStringLiteral("fecha"))) return QStringLiteral("2027-06-%1").arg(10 + fila);
    if (t.contains(QStringLiteral("costo"))) return QString::number(0.35 * fila, 'f', 2);
    // Any other heading gets a number built from the row and the heading's length, e.g. "Cantidad"
    // (8 characters) on row 2 gives 28.
    return 10 * fila + titulo.size();
}

// An invented value for a header slot, by the label beside it.
QString ParametroEjemplo(const char* etiqueta, int indice) {
    // A null label is treated as empty, and an empty label gets 100 plus its slot index, so
    // unlabelled slots stay distinct.
    const QString e = QString::fromUtf8(etiqueta ? etiqueta : "");
    if (e.contains(QStringLiteral("Fecha"))) return QStringLiteral("14/12/2026");
    if (e.contains(QStringLiteral("Total"))) return QStringLiteral("1,234.50");
    if (e.startsWith(QStringLiteral("Nº"))) return QStringLiteral("15");
    if (e.contains(QStringLiteral("Periodo")) || e.contains(QStringLiteral("Mes"))) return QStringLiteral("DICIEMBRE 2026");
    if (e.contains(QStringLiteral("Clasificación"))) return QStringLiteral("ANTIBIÓTICOS");
    if (e.contains(QStringLiteral("Fuente")) || e.contains(QStringLiteral("Reposición")))
        return QStringLiteral("SEGURO DE SALUD");
    if (e.contains(QStringLiteral("Programa"))) return QStringLiteral("PROGRAMA DE SALUD");
    if (e.isEmpty()) return QString::number(100 + indice);
    return QStringLiteral("DATO DE EJEMPLO");
}

void LlenarParametros(const DisenoReporte& d) {
    // ParametrosReporte is shared by every layout, so it is cleared first; otherwise values from
    // the previous layout would show in slots this one leaves empty.
    for (auto& p : ParametrosReporte) p.clear();
    // Only header cells fed from a parameter are filled, and an index at or beyond
    // TamanoParametrosReporte is skipped instead of written.
    for (const auto& c : d.celdas)
        if (c.fuente == FuenteEncabezado::Parametro && c.indice < TamanoParametrosReporte)
            ParametrosReporte[c.indice] = ParametroEjemplo(c.etiqueta, c.indice);
}

// Row 0 holds the titles and rows 1..filas hold the data, so the grid gets `filas + 1` rows;
// `titulo` receives the 0-based column index.
void LlenarGrillaEjemplo(Grilla& g, int columnas, int filas, const std::function<QString(int)>& titulo) {
    g.SetCols(columnas);
    g.SetRows(filas + 1);
    for (int c = 0; c < columnas; ++c) g.SetTextMatrix(0, c, titulo(c));
    for (int f = 1; f <= filas; ++f)
        for (int c = 0; c < columnas; ++c) g.SetTextMatrix(f, c, ValorEjemplo(titulo(c), f).toString());
}

// The selection graph's own grid, as its window fills it: the four families and their counts.
void LlenarGraficaSeleccion(Grilla& g) {
    const QStringList titulos = {QStringLiteral("Nro"), QStringLiteral("Selección"), QStringLiteral("Seleccionados Total"),
                                 QStringLiteral("Seleccionados Esenciales"), QStringLiteral("Seleccionados NO Esenciales")};
    const QStringList familias = {QStringLiteral("Suministros"), QStringLiteral("Medicamentos"), QStringLiteral("Insumos"),
                                  QStringLiteral("Reactivos")};
    // In each family the total equals essential plus non-essential, e.g. 182 = 160 + 22.
    const int cuentas[4][3] = {{182, 160, 22}, {120, 104, 16}, {48, 44, 4}, {14, 12, 2}};
    // Sets its own size, so it replaces whatever the grid held before: five columns, and a title
    // row plus the four families.
    g.SetCols(static_cast<int>(titulos.size()));
    g.SetRows(5);
    for (int c = 0; c < titulos.size(); ++c) g.SetTextMatrix(0, c, titulos[c]);
    for (int f = 1; f <= 4; ++f) {
        g.SetTextMatrix(f, 0, QStringLiteral("1"));
        g.SetTextMatrix(f, 1, familias[f - 1]);
        for (int k = 0; k < 3; ++k) g.SetTextMatrix(f, 2 + k, QString::number(cuentas[f - 1][k]));
    }
}

class GaleriaReportes : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        carpeta_ = galeria::CarpetaPedida();
        // An empty $PLUVA_GALERIA sends the pages to the fixture's temporary folder, which is
        // deleted with the fixture.
        if (carpeta_.isEmpty()) carpeta_ = temporal_.path();
        // These shared context values feed the report headers, so every page shows one consistent
        // invented facility.
        NombreDepartamento = QStringLiteral("DEPARTAMENTO CENTRAL");
        RedSalud = QStringLiteral("RED CENTRAL URBANA");
        MunicipioEstablecimiento = QStringLiteral("SANTA ELENA");
        ClaseEstablecimiento = QStringLiteral("C.S.");
        NombreEstablecimiento = QStringLiteral("SANTA ELENA");
        NombreResponsable = QStringLiteral("JUAN MAMANI QUISPE");
        NombreDispensadorUsuario = QStringLiteral("ANA PÉREZ CHOQUE");
        CodigoEstablecimiento = QStringLiteral("200102");
        DireccionEstablecimiento = QStringLiteral("AV. PRINCIPAL 123");
        TelefonoEstablecimiento = QStringLiteral("2223344");
        TipoEstablecimiento = QStringLiteral("FIM");
        NivelEstablecimiento = QStringLiteral("Primer Nivel");
        MesesMaximo = QStringLiteral("4.5");
        MesesMinimo = QStringLiteral("1.5");
        CodigoKardex = QStringLiteral("M01001");
        NombreKardex = QStringLiteral("PARACETAMOL");
        FormaKardex = QStringLiteral("TABLETA");
        ConcentracionKardex = QStringLiteral("500 mg");
        CostoKardex = QStringLiteral("0.12");
        FechaInventarioInicial = QDate(2026, 1, 2);
        FechaInicioPeriodo = QDate(2026, 10, 1);
        FechaFinPeriodo = QDate(2026, 12, 31);
    }

    // A query of `titulos.size()` columns and three rows, with the headings as aliases.
    QString ConsultaEjemplo(const QStringList& titulos) {
        // The table is dropped first because each layout calls this again with a different column
        // count.
        Db().EjecutarScript(QStringLiteral("DROP TABLE IF EXISTS TmpGaleria"));
        QStringList columnas, alias, marcas;
        for (int i = 0; i < titulos.size(); ++i) {
            columnas << QStringLiteral("c%1").arg(i);
            // Each heading becomes a double-quoted alias; double quotes inside a heading become
            // single quotes so that they cannot end the alias early.
            alias << QStringLiteral("c%1 AS \"%2\"").arg(i).arg(QString(titulos[i]).replace('"', '\''));
            marcas << QStringLiteral("?");
        }
        // Columns are declared without types, so the invented strings and numbers are stored as
        // given.
        Db().EjecutarScript(QStringLiteral("CREATE TABLE TmpGaleria (") + columnas.join(',') + QLatin1Char(')'));
        for (int f = 1; f <= 3; ++f) {
            QVariantList valores;
            for (const QString& t : titulos) valores << ValorEjemplo(t, f);
            // The values go in as bound parameters, so headings and values never have to be quoted
            // into the SQL text.
            Db().Ejecutar(QStringLiteral("INSERT INTO TmpGaleria VALUES (") + marcas.join(',') + QLatin1Char(')'), valores);
        }
        return QStringLiteral("SELECT ") + alias.join(QStringLiteral(", ")) + QStringLiteral(" FROM TmpGaleria");
    }

    void GuardarPagina(const Libro& libro, const QString& nombre, int pagina = 0) {
        SCOPED_TRACE(nombre.toStdString());
        // If the book lacks the page, the ASSERT leaves only this helper, so `guardadas_` stays
        // short and the count check at the end of the test fails.
        ASSERT_GT(ContarPaginasLibro(libro), pagina);
        const QImage imagen = ImagenPaginaLibro(libro, pagina, kResolucion);
        EXPECT_TRUE(galeria::TieneContenido(imagen));
        EXPECT_TRUE(galeria::Guardar(imagen, carpeta_, QStringLiteral("reportes"), nombre));
        ++guardadas_;
    }

    QTemporaryDir temporal_;
    QString carpeta_;
    int guardadas_ = 0;
};

TEST_F(GaleriaReportes, PrimeraPaginaDeCadaDiseno) {
    for (const DisenoReporte& d : DisenosConsulta()) {
        // At least three columns, at least one per layout title, and at least up to the highest
        // column a header cell points at; e.g. two titles and a cell at column 5 give five
        // columns, with titles 3 to 5 invented by TituloEjemplo.
        int columnas = std::max<int>(3, d.titulosColumnas.size());
        for (const auto& c : d.celdas) columnas = std::max(columnas, c.columna);
        QStringList titulos = d.titulosColumnas;
        for (int c = titulos.size() + 1; c <= columnas; ++c) titulos << TituloEjemplo(c);
        LlenarParametros(d);
        // The invented titles of the columns the layout leaves untitled go with the request.
        PeticionReporte peticion;
        peticion.sql = ConsultaEjemplo(titulos);
        peticion.plantilla = QStringLiteral("\\Reportes\\") + d.clave + QStringLiteral(".kvx");
        peticion.filaInicial = d.filaInicial;
        peticion.clave = d.clave;
        peticion.titulosColumnas = titulos;
        peticion.ocultas = d.ocultas;
        const Libro libro = LlenarReporteConsulta(Db(), peticion);
        GuardarPagina(libro, QStringLiteral("consulta_") + d.clave);
    }
    for (const DisenoReporte& d : DisenosGrilla()) {
        // "OtrRep" starts at six columns and the others at none, and each layout grows to one past
        // the highest grid column it maps, since `g` is 0-based.
        int columnas = d.clave == QLatin1String("OtrRep") ? 6 : 0;
        for (const auto& [g, s] : d.columnas) columnas = std::max(columnas, g + 1);
        Grilla grilla;
        // The lambda gets 0-based columns while TituloEjemplo counts from 1, hence `c + 1`.
        LlenarGrillaEjemplo(grilla, columnas, 3, [](int c) { return TituloEjemplo(c + 1); });
        if (d.clave == QLatin1String("SelGraSel")) LlenarGraficaSeleccion(grilla);
        if (d.clave == QLatin1String("BexRepRps")) {
            // The services report's own grid: the service's id, then what is printed.
            const QStringList titulos = {QStringLiteral("Id"), QStringLiteral("Nº"), QStringLiteral("Código"),
                                         QStringLiteral("Servicio"), QStringLiteral("Nro de P."),
                                         QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),
                                         QStringLiteral("C./Suministros")};
            // Refilled over the sample grid, so this report shows its eight own titles.
            LlenarGrillaEjemplo(grilla, static_cast<int>(titulos.size()), 3, [&](int c) { return titulos[c]; });
        }
        LlenarParametros(d);
        // This layout prints the grid's own column titles as its parameters, so they replace the
        // values LlenarParametros just set.
        if (d.clave == QLatin1String("OtrRep")) {
            TituloExportacion = QStringLiteral("Lista de Suministros");
            for (auto& p : ParametrosReporte) p.clear();
            for (int k = 0; k < columnas; ++k) ParametrosReporte[k] = grilla.TextMatrix(0, k);
        }
        const Libro libro = LlenarReporteGrilla(grilla, QStringLiteral("\\Reportes\\") + d.clave + QStringLiteral(".kvx"),
                                                d.filaInicial, true, d.clave, false);
        GuardarPagina(libro, QStringLiteral("grilla_") + d.clave);
    }
    {
        // There is a single prescription layout, so exactly one page is saved for it, as the final
        // count expects.
        const DisenoReporte& d = DisenoRecetario();
        LlenarParametros(d);
        Grilla grilla;
        LlenarGrillaEjemplo(grilla, 5, 2, [](int c) {
            return QStringList{QStringLiteral("Código"), QStringLiteral("Servicio / Diagnóstico"), QStringLiteral("Tipo"),
                               QStringLiteral("Cantidad"), QStringLiteral("Costo")}[c];
        });
        const Libro libro = LlenarReporteRecetario(Db(), ConsultaEjemplo(d.titulosColumnas), {}, FilaConsultaRecetario,
                                                   QStringLiteral("\\Reportes\\BexRepRre.kvx"), grilla,
                                                   FilaGrillaRecetario);
        GuardarPagina(libro, QStringLiteral("recetario_") + d.clave);
    }
    for (const DisenoGrafica& d : DisenosGrafica()) {
        // Layouts with percentages need at least five columns.
        int columnas = d.porcentajes ? 5 : 0;
        for (const auto& [g, s] : d.columnas) columnas = std::max(columnas, g + 1);
        Grilla grilla;
        LlenarGrillaEjemplo(grilla, columnas, 4, [&](int c) {
            // Column 1 is checked first, so it is always "Suministro"; with series by row, column
            // 2 takes the first month name from QLocale, column 3 the second, and so on.
            if (c == 1) return QStringLiteral("Suministro");
            if (d.seriesPorFila && c >= 2) return QLocale(QLocale::Spanish).monthName(c - 1);
            return c == 0 ? QStringLiteral("Código") : QStringLiteral("Valor %1").arg(c);
        });
        if (d.clave == QLatin1String("SelGraSel")) LlenarGraficaSeleccion(grilla);
        const Libro libro = LlenarGrafica(grilla, QStringLiteral("\\Graficas\\") + d.clave + QStringLiteral("Gra.kvx"),
                                          10, d.clave, false);
        GuardarPagina(libro, QStringLiteral("grafica_") + d.clave);
        // Each graph book must have a second page, its data, or GuardarPagina fails.
        GuardarPagina(libro, QStringLiteral("grafica_") + d.clave + QStringLiteral("_datos"), 1);
    }
    // One page per query layout and per grid layout, one for the prescription, and two per graph
    // layout.
    EXPECT_EQ(guardadas_, static_cast<int>(DisenosConsulta().size() + DisenosGrilla().size() + 1 +
                                           2 * DisenosGrafica().size()));
}

// The preview window as the user meets it: its toolbar in Spanish, the program's icon.
TEST_F(GaleriaReportes, VentanaDeVistaPrevia) {
    InstalarTraduccionesQt();
    InstalarIconoPrograma();
    // The result is dereferenced without a check, so the "AdmRef" layout must exist.
    const DisenoReporte& d = *BuscarDisenoConsulta(QStringLiteral("AdmRef"));
    PeticionReporte peticion;
    peticion.titulosColumnas = {QStringLiteral("Código"), QStringLiteral("Medicamento"), QStringLiteral("Forma Farmacéutica"),
                                QStringLiteral("Concentración"), QStringLiteral("Costo")};
    peticion.sql = ConsultaEjemplo(peticion.titulosColumnas);
    peticion.plantilla = QStringLiteral("\\Reportes\\AdmRefMed.kvx");
    peticion.filaInicial = d.filaInicial;
    peticion.clave = d.clave;
    const Libro libro = LlenarReporteConsulta(Db(), peticion);
    QPrinter impresora(QPrinter::HighResolution);
    QPrintPreviewDialog vista(&impresora);
    vista.setWindowTitle(libro.Titulo());
    // The dialog asks for its pages through this signal each time it renders, and the book is
    // painted into the printer it passes.
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) { PintarLibro(libro, p); });
    vista.resize(1000, 800);
    vista.show();
    // Lets the dialog lay out and paint its preview before it is grabbed.
    QApplication::processEvents();
    const QImage imagen = vista.grab().toImage();
    vista.close();
    // The translations and the icon are global to the application, so they are removed after the
    // window closes, keeping them out of later tests.
    QuitarTraduccionesQt();
    QApplication::setWindowIcon(QIcon());
    EXPECT_TRUE(galeria::TieneContenido(imagen));
    EXPECT_TRUE(galeria::Guardar(imagen, carpeta_, QStringLiteral("reportes"), QStringLiteral("vista_previa")));
}

} // namespace
} // namespace pluva::prueba
