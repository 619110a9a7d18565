// The printouts of the programming and of the quotation request are headed as their print
// view's grid: the programming's 23 titles, the request's 7, never the statement's column
// names; the purchase request keeps its total under the lines. Checked on the preview's
// workbook and on the .xlsx saved from it.
#include <QDialog>
#include <QDir>
#include <QMenu>

#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "planning/cotizacion.h"
#include "planning/programacion.h"
#include "planning/registro_planificacion.h"
#include "reports/escritor.h"
#include "support/documentos_prueba.h"
#include "support/generador.h"
#include "support/generador_planificacion.h"
#include "support/titulos_impresos.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

// 5 + 12 + 6 = 23 titles, in the order of the programming grid.
QStringList TitulosProgramacion() {
    QStringList t = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "C./Promedio"};
    for (int m = 1; m <= 12; ++m) t << QStringLiteral("Mes %1").arg(m);
    return t << "CPM" << "Total" << "%/Inc." << "Programado" << "Costo" << "Observaciones";
}

// The seven titles shared by both request printouts, with their spelling kept exactly as the grid
// shows it.
const QStringList kTitulosSolicitud = {"Código", "Suministro", "Forma F./Presentación", "Consentración/Unidad",
                                       "Cantidad Sol.", "C./Unitario", "C./Total"};

class TitulosPlanificacion : public VentanaPrueba {
protected:
    // The planning windows are registered first so that Abrir can find them by key.
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasPlanificacion();
        RestriccionActual = 10;
        // The codes here are C1 to C3, unpadded, which is what the first data row is checked
        // against.
        for (int s = 1; s <= 3; ++s) InsertarSuministro(Db(), s, 1, QStringLiteral("C%1").arg(s));
        ProgramacionNueva p = ProgramacionPrueba(1, QStringLiteral("enero - diciembre, 2025"), 3);
        // Each line is 120 at 10 % → 132, and its observation names its SelId.
        for (LineaProgramada& l : p.lineas) {
            l.incremento = 10;
            l.programado = CalcularProgramado(120, 10);
            l.observacion = QStringLiteral("OBS %1").arg(l.linea.selId);
        }
        GuardarProgramacion(Db(), p);
        CotizacionNueva c;
        c.finId = 1;
        c.tipo = QStringLiteral("Trimestral");
        c.lista = QStringLiteral("Lista (CPT)");
        c.clasificacion = QStringLiteral("0");
        c.fecha = QDate(2026, 12, 14);
        // 10 × 2 + 5 × 1.5 + 4 × 1 = 31.50, the purchase total expected later.
        c.lineas = {{1, QStringLiteral("10"), QStringLiteral("2")}, {2, QStringLiteral("5"), QStringLiteral("1.5")},
                    {3, QStringLiteral("4"), QStringLiteral("1")}};
        GuardarCotizacion(Db(), c);
        // The fixture's connection is closed once the data is saved.
        CerrarConexion();
    }
    void TearDown() override {
        // Removes the popup-menu hook that Imprimir installs, before the base teardown.
        FijarMenusEmergentes({});
        VentanaPrueba::TearDown();
    }
    // The print view of `clave` with the saved document chosen in its list.
    void Mostrar(const char* clave) {
        // The dialog handler is set before CmdNuevo is pressed, because pressing it shows the
        // modal list. The handler picks the first document and accepts.
        Abrir(QString::fromLatin1(clave));
        AlMostrarModal([&](QDialog& d) {
            Activar(d);
            lista::Elegir(d, 1);
            lista::Click(d, "CmdAceptar");
            return d.result();
        });
        Pulsar("CmdNuevo");
    }
    // "&Imprimir", the "Solicitud" menu answered with `eleccion` (none for the programming).
    std::shared_ptr<const Libro> Imprimir(const QString& eleccion = QString()) {
        // Each popup gets a menu with both request items, named by object name. The window may
        // adjust that menu, and then only the item whose name equals `eleccion` is triggered. An
        // empty name triggers nothing, as the programming needs.
        FijarMenusEmergentes([eleccion](PropietarioMenu, const QString&, const QPoint&, const AjusteMenu& ajustar) {
            QMenu m;
            for (const char* item : {"MnuSolCot", "MnuSolCom"})
                m.addAction(QString::fromLatin1(item))->setObjectName(QString::fromLatin1(item));
            if (ajustar) ajustar(m);
            for (QAction* a : m.actions())
                if (a->objectName() == eleccion) a->trigger();
        });
        Pulsar("CmdImprimir");
        // The workbook from the preview of this print.
        return UltimoLibro();
    }
};

TEST_F(TitulosPlanificacion, CadaImpresionSeTitulaComoSuGrillaYNoOcultaNadaQueSeaDato) {
    struct Caso {
        const char* ventana;
        const char* eleccion;
        QStringList titulos;
        int filaTitulos;
    };
    // The purchase request is printed from the quotation window through its menu. Titles sit on
    // row 12, 14 or 12.
    const Caso casos[] = {
        {"ProRepCon", "", TitulosProgramacion(), 12},
        {"AdqRepCot", "MnuSolCot", kTitulosSolicitud, 14},
        {"AdqRepCom", "MnuSolCom", kTitulosSolicitud, 12},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        Mostrar(QString::fromLatin1(c.ventana).startsWith("Pro") ? "ProRepCon" : "AdqRepCot");
        const auto libro = Imprimir(QString::fromLatin1(c.eleccion));
        ASSERT_TRUE(libro);
        // The grid on screen is headed the same way.
        for (int i = 0; i < c.titulos.size(); ++i)
            EXPECT_EQ(Vfx("VfxRep").TextMatrix(0, i).trimmed(), c.titulos[i]) << i;
        // The printed titles must equal the grid's titles, no column may be hidden, and the first
        // code lies just below the titles.
        EXPECT_EQ(TitulosImpresos(*libro, c.filaTitulos), c.titulos);
        EXPECT_TRUE(libro->ColumnasOcultas().empty());
        EXPECT_EQ(libro->Texto(c.filaTitulos + 1, 1), QStringLiteral("C1"));
        CerrarVentana();
    }
}

TEST_F(TitulosPlanificacion, LaSolicitudDeCompraLlevaSuTotalYLaDeCotizacionNinguno) {
    auto total = [](const Libro& l, int* fila) {
        // The scan stops before the last column, since a label there would have nothing beside it.
        // The figure is the first non-empty cell to its right, which skips the merged part of the
        // label.
        for (int f = 1; f <= l.UltimaFila(); ++f)
            for (int c = 1; c < l.UltimaColumna(); ++c)
                if (l.Texto(f, c) == QStringLiteral("Total (Bs.):")) {
                    *fila = f;
                    // The figure beside it (a label wider than its column is merged leftwards).
                    for (int d = c + 1; d <= l.UltimaColumna(); ++d)
                        if (!l.Texto(f, d).isEmpty()) return l.Texto(f, d);
                    return QString();
                }
        return QStringLiteral("<ninguno>");
    };
    Mostrar("AdqRepCot");
    int fila = 0;
    const auto compra = Imprimir(QStringLiteral("MnuSolCom"));
    ASSERT_TRUE(compra);
    // The three lines fill rows 13 to 15, and 31.50 is the sum worked out in SetUp.
    EXPECT_EQ(total(*compra, &fila), QStringLiteral("31.50"));
    EXPECT_EQ(fila, 16);  // three lines from row 13, the total under them
    const auto cotizacion = Imprimir(QStringLiteral("MnuSolCot"));
    ASSERT_TRUE(cotizacion);
    // The quotation request has no total label at all.
    EXPECT_EQ(total(*cotizacion, &fila), QStringLiteral("<ninguno>"));
}

TEST_F(TitulosPlanificacion, ElLibroGuardadoConservaLosTitulos) {
    Mostrar("ProRepCon");
    const auto libro = Imprimir();
    ASSERT_TRUE(libro);
    // The preview's workbook is saved as .xlsx and read back, so the checks run on the file.
    const HojaXlsx hoja = GuardadoYLeido(*libro, QDir(Carpeta()).filePath(QStringLiteral("programacion.xlsx")));
    EXPECT_EQ(TitulosImpresos(hoja, 12, 30), TitulosProgramacion());
    EXPECT_TRUE(hoja.columnasOcultas.isEmpty());
    // Column 23 holds the first line's observation.
    EXPECT_EQ(hoja.Celda(13, 23), QStringLiteral("OBS 1"));
}

} // namespace
} // namespace pluva::prueba
