// Every report key that saves a workbook, filled, saved as .xlsx and read back: the
// statement's ids and the columns the grid hides never show (in the saved sheet nor in the
// print preview), every figure is a number and every date a date, in the data rows and in
// the header cells (totals, counts, costs, dates) alike.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <gtest/gtest.h>

#include "core/contexto.h"
#include "platform/grilla.h"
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

// What a data column holds, and its three values (SQL literals for a statement, texts for a grid).
enum class Clase { Texto, Figura, Fecha, Id };
struct Columna {
    QString nombre;
    Clase clase;
    QStringList sql;
    QStringList grilla;
};

Columna Texto(const QString& nombre) {
    return {nombre, Clase::Texto, {"'L-1'", "'0012'", "'Sales, 2 g'"}, {"L-1", "0012", "Sales, 2 g"}};
}
// Costs as the store keeps them (texts), one grouped by thousands as the totals come.
Columna Costo(const QString& nombre) {
    return {nombre, Clase::Figura, {"'12.50'", "'0.35'", "'1,234.50'"}, {"12.50", "0.35", "1,234.50"}};
}
// Whole numbers, one missing.
Columna Entero(const QString& nombre) { return {nombre, Clase::Figura, {"7", "NULL", "-3"}, {"7", "", "-3"}}; }
Columna FechaIso(const QString& nombre) {
    return {nombre, Clase::Fecha, {"'2027-06-30'", "'2026-01-01'", "NULL"}, {"30/06/2027", "01/01/2026", ""}};
}
Columna FechaTexto(const QString& nombre) {
    return {nombre, Clase::Fecha, {"'30/06/2027'", "'01/01/2026'", "'15/12/2026'"}, {"30/06/2027", "01/01/2026", "15/12/2026"}};
}
Columna Id(const QString& nombre) { return {nombre, Clase::Id, {"101", "102", "103"}, {"101", "102", "103"}}; }

Columna Ciclo(int i, const QString& nombre) {
    switch (i % 5) {
    case 0: return Texto(nombre);
    case 1: return Costo(nombre);
    case 2: return Entero(nombre);
    case 3: return FechaIso(nombre);
    default: return FechaTexto(nombre);
    }
}

// The columns of a query key's statement: the kardexes and the monthly report as their
// windows' statements give them, any other key an id where its layout hides a column and a
// column of each kind per other heading.
std::vector<Columna> ColumnasConsulta(const DisenoReporte& d) {
    if (d.clave == QLatin1String("BexRepKar"))
        return {Id("Id"), FechaIso("Fecha"), Entero("Entradas"), Entero("Salidas"), Entero("Ajustes (+)"),
                Entero("Ajustes (-)"), Entero("Saldo"), Texto("Nº de Doc."), Texto("Recib./Exped."), Costo("C./Unit."),
                Costo("S./Val."), FechaIso("Fecha Vto."), Texto("Nº de Lote"), Id("SalId"), Id("EntId"), Id("PosId"),
                Id("NegId")};
    if (d.clave == QLatin1String("DisRepKar"))
        return {Id("Id"), FechaIso("Fecha"), Entero("Distribución"), Entero("Salidas"), Entero("Ajustes (-)"),
                Entero("Saldo"), Texto("Nº de Doc."), Texto("Recib./Exped."), Costo("C./Unit."), Costo("S./Val."),
                Texto("Botiquín"), Id("BotId"), Id("SalId"), Id("NegId"), Id("MvsId")};
    if (d.clave == QLatin1String("BexRepImm")) {
        std::vector<Columna> r = {Texto("Cod"), Texto("Nom"), Texto("Fof"), Texto("Con")};
        for (int i = 5; i <= 26; ++i) r.push_back(Entero(QStringLiteral("C%1").arg(i)));
        r.push_back(Id("SelId"));
        r.push_back(Id("SelSal"));
        return r;
    }
    std::vector<Columna> r;
    const int n = std::max<int>(static_cast<int>(d.titulosColumnas.size()), 6);
    // The sheet columns the layout keeps hidden hold the statement's ids.
    for (int i = 0; i < n; ++i)
        r.push_back(std::count(d.ocultas.begin(), d.ocultas.end(), i + 1) ? Id(QStringLiteral("C%1").arg(i + 1))
                                                                           : Ciclo(i, QStringLiteral("C%1").arg(i + 1)));
    return r;
}

QString Sentencia(const std::vector<Columna>& columnas) {
    QStringList filas;
    for (int f = 0; f < 3; ++f) {
        QStringList valores;
        for (const auto& c : columnas) valores << c.sql[f] + QStringLiteral(" AS \"") + c.nombre + QLatin1Char('"');
        filas << QStringLiteral("SELECT ") + valores.join(QStringLiteral(", "));
    }
    return filas.join(QStringLiteral(" UNION ALL "));
}

// The header values handed: each slot a figure (grouped or plain) or a date, as windows hand
// their totals, counts, costs and dates.
ValoresEncabezado Valores() {
    ValoresEncabezado v;
    for (int i = 0; i < kValoresEncabezado; ++i)
        v[static_cast<std::size_t>(i)] = i % 3 == 0 ? QStringLiteral("1,234.50") : i % 3 == 1 ? QStringLiteral("15/12/2026")
                                                                                               : QStringLiteral("7");
    return v;
}

// The kind a header cell must have in the saved sheet; Texto for the names and places.
Clase ClaseEncabezado(const CeldaEncabezado& c) {
    using F = FuenteEncabezado;
    switch (c.fuente) {
    case F::Parametro: return c.indice % 3 == 1 ? Clase::Fecha : Clase::Figura;
    case F::CostoKardex:
    case F::MesesMaximo:
    case F::MesesMinimo:
    case F::Gestion: return Clase::Figura;
    case F::FechaInventarioInicial:
    case F::FechaInicioPeriodo:
    case F::FechaFinPeriodo: return Clase::Fecha;
    default: return Clase::Texto;
    }
}

bool EsId(const QString& titulo) {
    static const QRegularExpression id(QStringLiteral("^([A-Z][a-z]{2})?Id$|^SelSal$"));
    return id.match(titulo.trimmed()).hasMatch();
}

class TiposLibro : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        prueba::FijarEstablecimientoReportes();
        CodigoKardex = QStringLiteral("M001");
        NombreKardex = QStringLiteral("Paracetamol");
        CostoKardex = QStringLiteral("12.50");
        MesesMaximo = QStringLiteral("4");
        MesesMinimo = QStringLiteral("2");
        FechaInventarioInicial = QDate(2026, 1, 1);
        FechaInicioPeriodo = QDate(2026, 1, 1);
        FechaFinPeriodo = QDate(2026, 3, 31);
    }

    HojaXlsx Guardar(const Libro& libro) {
        const QString ruta = dir_.filePath(QString::number(++guardados_) + QStringLiteral(".xlsx"));
        EXPECT_TRUE(GuardarLibroXlsx(libro, ruta, QStringLiteral("clave")));
        return LeerHojaXlsx(ruta);
    }

    // Each data column (sheet column → kind) over rows desde … desde + 2, and no id heading
    // in the heading row above them that shows.
    static void RevisarDatos(const Libro& libro, const HojaXlsx& hoja, int desde, const std::map<int, Clase>& columnas) {
        for (const auto& [c, clase] : columnas) {
            SCOPED_TRACE("columna " + std::to_string(c));
            if (clase == Clase::Id) {
                EXPECT_TRUE(hoja.columnasOcultas.contains(c));
                EXPECT_TRUE(libro.ColumnaOculta(c));
                const auto impresa = UbicarCeldaLibro(libro, desde, c);
                ASSERT_TRUE(impresa.has_value());
                EXPECT_NEAR(impresa->celda.width(), 0, 1e-9);
                continue;
            }
            EXPECT_FALSE(hoja.columnasOcultas.contains(c));
            for (int f = desde; f <= desde + 2; ++f) {
                SCOPED_TRACE(HojaXlsx::Referencia(f, c).toStdString() + " " + hoja.Celda(f, c).toStdString());
                if (hoja.Celda(f, c).isEmpty()) continue;
                switch (clase) {
                case Clase::Texto: EXPECT_EQ(hoja.Tipo(f, c), "s"); break;
                case Clase::Figura:
                    EXPECT_EQ(hoja.Tipo(f, c), "n");
                    EXPECT_FALSE(hoja.EsFecha(f, c));
                    break;
                case Clase::Fecha: EXPECT_TRUE(hoja.EsFecha(f, c)); break;
                case Clase::Id: break;
                }
            }
        }
        for (int c = 1; c <= libro.UltimaColumna(); ++c)
            if (EsId(hoja.Celda(desde - 1, c))) {
                EXPECT_TRUE(hoja.columnasOcultas.contains(c)) << hoja.Celda(desde - 1, c).toStdString();
            }
    }

    // Every header cell of the layout, at its row once the data rows moved it (`mover`).
    template <typename Mover>
    static void RevisarEncabezado(const HojaXlsx& hoja, const DisenoReporte& d, Mover mover) {
        if (!d.conEncabezado) return;
        for (const auto& c : d.celdas) {
            const int f = mover(c.fila);
            SCOPED_TRACE("encabezado " + HojaXlsx::Referencia(f, c.columna).toStdString() + " " +
                         hoja.Celda(f, c.columna).toStdString());
            switch (ClaseEncabezado(c)) {
            case Clase::Figura:
                EXPECT_EQ(hoja.Tipo(f, c.columna), "n");
                EXPECT_FALSE(hoja.EsFecha(f, c.columna));
                break;
            case Clase::Fecha: EXPECT_TRUE(hoja.EsFecha(f, c.columna)); break;
            default: break;
            }
            EXPECT_FALSE(hoja.columnasOcultas.contains(c.columna));
        }
    }

    QTemporaryDir dir_;
    int guardados_ = 0;
};

TEST_F(TiposLibro, CadaReporteGuardaCifrasComoNumerosFechasComoFechasYOcultaSusIds) {
    ASSERT_TRUE(dir_.isValid());
    // Query reports: three rows, so one row is made between the prepared two.
    for (const DisenoReporte& d : DisenosConsulta()) {
        SCOPED_TRACE(d.clave.toStdString());
        const std::vector<Columna> columnas = ColumnasConsulta(d);
        PeticionReporte p;
        p.sql = Sentencia(columnas);
        p.plantilla = QStringLiteral("\\Reportes\\") + d.clave + QStringLiteral(".kvx");
        p.filaInicial = d.filaInicial;
        p.clave = d.clave;
        p.proteger = true;
        p.valores = Valores();
        // The titles the window hands with its statement where the layout has none.
        for (std::size_t i = 0; i < columnas.size(); ++i)
            p.titulosColumnas << (static_cast<qsizetype>(i) < d.titulosColumnas.size() ? d.titulosColumnas[static_cast<qsizetype>(i)]
                                                                                       : columnas[i].nombre);
        p.ocultas = d.ocultas;
        const Libro libro = LlenarReporteConsulta(Db(), p);
        const HojaXlsx hoja = Guardar(libro);
        std::map<int, Clase> clases;
        for (std::size_t i = 0; i < columnas.size(); ++i) clases[static_cast<int>(i) + 1] = columnas[i].clase;
        RevisarDatos(libro, hoja, d.filaInicial, clases);
        RevisarEncabezado(hoja, d, [&](int f) { return f > d.filaInicial + 1 ? f + 1 : f; });
    }

    // Grid reports copy the grid columns their layout names; the grid's id, hidden, after
    // them. The generic export copies every column the grid shows: its id, hidden, first,
    // is left out.
    for (const DisenoReporte& d : DisenosGrilla()) {
        SCOPED_TRACE(d.clave.toStdString());
        const bool generica = d.clave == QLatin1String("OtrRep");
        std::vector<std::pair<int, int>> mapa = d.columnas;
        if (generica)
            for (int g = 0; g < 8; ++g) mapa.emplace_back(g, g + 1);
        int columnasGrilla = 0;
        for (const auto& [g, s] : mapa) columnasGrilla = std::max(columnasGrilla, g + 1);
        int oculta = 0;
        if (!generica) oculta = columnasGrilla++;
        // A grid column the layout copies into a sheet column it keeps hidden is the grid's id.
        std::set<int> idsCopiados;
        for (const auto& [g, s] : d.columnas)
            if (std::count(d.ocultas.begin(), d.ocultas.end(), s)) idsCopiados.insert(g);
        Grilla grilla;
        grilla.SetCols(columnasGrilla);
        grilla.SetRows(4);
        std::vector<Columna> porGrilla;
        for (int g = 0; g < columnasGrilla; ++g) {
            porGrilla.push_back(g == oculta || idsCopiados.count(g) ? Id(QStringLiteral("Id"))
                                                                     : Ciclo(g, QStringLiteral("T%1").arg(g)));
            grilla.SetTextMatrix(0, g, porGrilla.back().nombre);
            for (int f = 1; f <= 3; ++f) grilla.SetTextMatrix(f, g, porGrilla.back().grilla[f - 1]);
        }
        grilla.SetColWidth(oculta, 0);
        ReporteGrilla r{QStringLiteral("\\Reportes\\") + d.clave + QStringLiteral(".kvx"), d.filaInicial, true, d.clave,
                        true, Valores(), QStringLiteral("Exportación")};
        const Libro libro = LlenarReporteGrilla(grilla, r);
        const HojaXlsx hoja = Guardar(libro);
        std::map<int, Clase> clases;
        if (generica) {
            // Left out: the columns shown follow one another from the first.
            for (int g = 1; g < columnasGrilla; ++g) clases[g] = porGrilla[static_cast<std::size_t>(g)].clase;
        } else {
            for (const auto& [g, s] : d.columnas)
                if (g != oculta) clases[s] = porGrilla[static_cast<std::size_t>(g)].clase;
        }
        RevisarDatos(libro, hoja, d.filaInicial, clases);
        // Nothing of the hidden grid column reaches what the sheet shows.
        for (int f = d.filaInicial - 1; f <= d.filaInicial + 2; ++f)
            for (int c = 1; c <= libro.UltimaColumna(); ++c) {
                if (libro.ColumnaOculta(c)) continue;
                EXPECT_NE(hoja.Celda(f, c), "101") << HojaXlsx::Referencia(f, c).toStdString();
                if (!generica) {
                    EXPECT_NE(hoja.Celda(f, c), "Id") << HojaXlsx::Referencia(f, c).toStdString();
                }
            }
        RevisarEncabezado(hoja, d, [&](int f) { return f > d.filaInicial + 1 ? f + 1 : f; });
    }

    // Graphs: the label column and the figures charted.
    for (const DisenoGrafica& d : DisenosGrafica()) {
        SCOPED_TRACE(d.clave.toStdString());
        int columnasGrilla = 5;
        for (const auto& [g, s] : d.columnas) columnasGrilla = std::max(columnasGrilla, g + 1);
        Grilla grilla;
        grilla.SetCols(columnasGrilla);
        grilla.SetRows(4);
        std::map<int, Clase> clases;
        for (int g = 0; g < columnasGrilla; ++g) {
            const bool etiqueta = std::any_of(d.columnas.begin(), d.columnas.end(),
                                              [g](const auto& m) { return m.first == g && m.second == 1; });
            const Columna c = etiqueta ? Texto(QStringLiteral("T%1").arg(g)) : g % 2 ? Costo(QStringLiteral("T%1").arg(g))
                                                                                      : Entero(QStringLiteral("T%1").arg(g));
            grilla.SetTextMatrix(0, g, c.nombre);
            for (int f = 1; f <= 3; ++f) grilla.SetTextMatrix(f, g, c.grilla[f - 1]);
            for (const auto& [gm, s] : d.columnas)
                if (gm == g) clases[s] = c.clase;
        }
        if (d.porcentajes) clases[2] = clases[3] = Clase::Figura;
        ReporteGrilla r{QStringLiteral("\\Reportes\\") + d.clave + QStringLiteral(".kvx"), 10, true, d.clave, false, {}, {}};
        const Libro libro = LlenarGrafica(grilla, r);
        RevisarDatos(libro, Guardar(libro), 10, clases);
    }

    // The prescription/receipt: its query block and its grid block.
    {
        SCOPED_TRACE("BexRepRre");
        const DisenoReporte& d = DisenoRecetario();
        const std::vector<Columna> consulta = {Texto("Cod"), Texto("Des"), Texto("Lot"), FechaIso("Vto"),
                                               Entero("Pre"), Entero("Dis"), Costo("Cos"), Costo("Tot")};
        Grilla grilla;
        grilla.SetCols(5);
        grilla.SetRows(4);
        const std::vector<Columna> porGrilla = {Texto("Código"), Texto("Servicio"), Entero("N"), Costo("Costo"),
                                                FechaTexto("Fecha")};
        for (int g = 0; g < 5; ++g) {
            grilla.SetTextMatrix(0, g, porGrilla[static_cast<std::size_t>(g)].nombre);
            for (int f = 1; f <= 3; ++f) grilla.SetTextMatrix(f, g, porGrilla[static_cast<std::size_t>(g)].grilla[f - 1]);
        }
        const ValoresEncabezado v = Valores();
        for (int i = 0; i < kValoresEncabezado; ++i) ParametrosReporte[i] = v[static_cast<std::size_t>(i)];
        const Libro libro = LlenarReporteRecetario(Db(), Sentencia(consulta), {}, FilaConsultaRecetario,
                                                   QStringLiteral("\\Reportes\\BexRepRre.kvx"), grilla,
                                                   FilaGrillaRecetario);
        const HojaXlsx hoja = Guardar(libro);
        // Three grid rows move the query block down by one.
        std::map<int, Clase> clasesConsulta, clasesGrilla;
        for (std::size_t i = 0; i < consulta.size(); ++i) clasesConsulta[static_cast<int>(i) + 1] = consulta[i].clase;
        for (const auto& [g, s] : d.columnas) clasesGrilla[s] = porGrilla[static_cast<std::size_t>(g)].clase;
        RevisarDatos(libro, hoja, FilaConsultaRecetario + 1, clasesConsulta);
        RevisarDatos(libro, hoja, FilaGrillaRecetario, clasesGrilla);
        RevisarEncabezado(hoja, d, [](int f) {
            return f > FilaConsultaRecetario + 1 ? f + 2 : f > FilaGrillaRecetario + 1 ? f + 1 : f;
        });
    }
}

} // namespace
} // namespace pluva::prueba
