// Every storage printout is headed with its grid's titles over the columns the grid shows:
// no statement column name and no id column (supply, lot, party, document) prints, in the
// preview's workbook and in the .xlsx saved from it alike. Driven through the report
// windows on a small generated facility with its documents.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>

#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "storage/FrmAlmRe1.h"
#include "storage/detalle_reportes.h"
#include "storage/impresion_comprobantes.h"
#include "storage/registro.h"
#include "support/generador.h"
#include "support/generador_documentos.h"
#include "support/titulos_impresos.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

// The four leading titles that the supply-based grids share; the cases append their own report
// columns to this list.
const QStringList kSuministro = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid."};

// Fixture for the report printouts. SetUp generates a facility with its documents for the working
// year and adds one extra movement before any window opens. It then installs three hooks: the
// detail opener does nothing, every popup menu answers with the current `accion`, and the menu
// hook fires the source action numbered by `fuente`. TearDown clears the same hooks before the
// base teardown.
class TitulosAlmacen : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        GestionActual = GenerarEstablecimientoReportes(Db(), 12, 400, 30);
        RestriccionActual = 10;
        // One line of the initial inventory.
        MovimientoPrueba m;
        // One past the highest MovId, so the extra line cannot collide with a generated movement.
        m.movId = Db().Escalar("SELECT MAX(MovId) + 1 FROM TblMovimiento").toInt();
        m.selId = 1;
        m.lotId = 1;
        m.pos = 5;
        m.mvsId = 20;
        m.docId = 0;
        // Dated inside the working year, on its second day.
        m.fecha = QDate(GestionActual, 1, 2);
        InsertarMovimiento(Db(), m);
        CerrarConexion();
        RegistrarVentanasAlmacen();
        FijarAbridorDetalle([](const DetalleReporte&, QWidget*) {});
        // Whatever popup menu a window requests, the answer recorded is the current `accion`. Each
        // case sets it before opening, which is how the "Lote", "Promedio" and similar variants
        // are chosen.
        FijarMenusEmergentes([this](PropietarioMenu, const QString&, const QPoint&, const AjusteMenu&) { AccionMenu = accion; });
        FijarGanchoMenu([this](QMenu& menu) {
            // Triggers the source entry "MnuFueFu<fuente>" (4 by default) only when the shown menu
            // contains it; any other menu is left untouched.
            if (QAction* a = menu.findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(fuente))) a->trigger();
        });
    }
    void TearDown() override {
        FijarGanchoMenu({});
        FijarMenusEmergentes({});
        FijarAbridorDetalle({});
        VentanaPrueba::TearDown();
    }
    QComboBox* Combo(const char* nombre) { return Control<QComboBox>(nombre); }
    // A missing text fails the assertion, which returns from this helper only. `setCurrentIndex`
    // does not emit `activated`, which Qt raises only on a user choice, so the signal is emitted
    // by hand for windows that react to it.
    void Elegir(const char* combo, const QString& texto) {
        const int i = Combo(combo)->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        Combo(combo)->setCurrentIndex(i);
        Q_EMIT Combo(combo)->activated(i);
    }
    int fuente = 4;
    QString accion = QStringLiteral("0");
};

// The row of the printout whose printing columns read `titulos`, 0 when none does.
int FilaConTitulos(const Libro& libro, const QStringList& titulos) {
    // Scans rows 1 through 60, or up to the last used row if that comes sooner, and returns the
    // first row that matches. A title row below row 60 therefore counts as missing.
    for (int f = 1; f <= 60 && f <= libro.UltimaFila(); ++f)
        if (TitulosImpresos(libro, f) == titulos) return f;
    return 0;
}

// One printout to check: the window key, the popup answer, the expected titles, the expected
// hidden columns and an optional search option.
struct Caso {
    const char* clave;
    const char* accion;           // the variant ("0": none)
    QStringList titulos;          // what the printout heads its printing columns with
    std::set<int> ocultas;        // the sheet columns it keeps hidden
    const char* opcion = nullptr; // a search option chosen before printing
};

TEST_F(TitulosAlmacen, CadaReporteSeImprimeConLosTitulosDeSuGrillaYSinIds) {
    const QStringList cantidades = kSuministro + QStringList{"Total", "Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul",
                                                             "Ago", "Sep", "Oct", "Nov", "Dic"};
    const QStringList periodo = {"Fecha", "Nº Doc.", "Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Lote",
                                 "Fecha Vto.", "Cantidad", "C./Unitario", "C./Total"};
    const QStringList inventario = {"Código", "Nombre", "Forma F./Pres.", "Con./Unid.", "Nº de Lote", "G", "N",
                                    "Fecha Vto.", "Cantidad"};
    const QStringList saldos = {"Código", "Suministro", "Forma F./Presentación", "Concentración/Unidad de M.", "Saldo"};
    const QStringList partes = {"Código", "Nombre", "Dirección", "Teléfono", "Teléfono Fax", "Correo Electrónico"};
    const QStringList cantidadParte = {"Código", "Suministro", "Forma Farmacéutica/Present.", "Concentración/Unidad de M.",
                                       "Cantidad"};
    // AlmRepCos is listed four times, once for each cost variant picked through the popup answer.
    // AlmRepInv is listed twice; choosing "Valorizado" adds the unit and total cost columns.
    const std::vector<Caso> casos = {
        {"AlmRepIni", "0",
         kSuministro + QStringList{"F. / Reposición", "Programa", "Nº de Lote", "Fecha Vto.", "Cantidad", "C./Unit.",
                                   "C./Total"},
         {}},
        {"AlmRepGmoEnt", "0", cantidades, {}},
        {"AlmRepGmoCon", "0", cantidades, {}},
        {"AlmRepGcoNeg", "0", cantidades, {}},
        {"AlmRepPmoPos", "0", periodo, {}},
        {"AlmRepPmoCon", "0", periodo, {}},
        {"AlmRepSdo", "0", saldos, {}},
        {"AlmRepLot", "0",
         {"Fecha", "Nº de Lote", "Fecha Vto.", "C./Unit.", "G", "N", "Recib./Exped.", "Código", "Suministro",
          "Forma F./Pres.", "Con./Unid.", "C./Val.", "Entradas", "Salidas", "Ajuste (+)", "Ajuste (-)"},
         {}},
        {"AlmRepCos", "Lote", kSuministro + QStringList{"Nº de Lote", "Costo"}, {}},
        {"AlmRepCos", "Promedio", kSuministro + QStringList{"C./Promedio"}, {}},
        {"AlmRepCos", "Valorizado", kSuministro + QStringList{"C./Valorizado"}, {}},
        {"AlmRepCos", "Venta", kSuministro + QStringList{"Costo", "% Inc.", "C./Venta"}, {}},
        {"AlmRepInv", "0", inventario, {}},
        {"AlmRepInv", "0", inventario + QStringList{"C./Unit.", "C./Total"}, {}, "Valorizado"},
        {"AlmRepVid", "0",
         {"Código", "Nombre", "Forma F./Pres.", "Con./Unid.", "Nº de Lote", "Fecha Vto.", "Cantidad", "Co./Pro.", "MED",
          "Vida Utl.", "(%) Per."},
         {}},
        {"AlmRepDis", "0",
         {"Código", "Suministro", "Forma F./Presentación", "Con./Unid.", "Saldo", "Co./Pro.", "Ca./Mín.", "Ca./Máx.",
          "(%) Abas."},
         {}},
        {"AlmRepPro", "Lista", partes, {}},
        {"AlmRepPro", "Entradas", QStringList{"Proveedor"} + cantidadParte, {}},
        {"AlmRepRec", "Lista", partes, {}},
        {"AlmRepRec", "Negativos", QStringList{"Receptor"} + cantidadParte, {}},
        {"AlmRepRep", "Positivos",
         {"Representante", "Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Cantidad"},
         {}},
    };
    // For each case: open the report, press New, require data beyond the title row, apply the
    // option if any, print, and then find the grid's titles in the workbook.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + c.accion + (c.opcion ? std::string(" ") + c.opcion : ""));
        accion = QString::fromLatin1(c.accion);
        Abrir<FrmAlmRe1>(QString::fromLatin1(c.clave));
        Pulsar("CmdNuevo");
        // Being an ASSERT, a failure here stops the whole test, not only this case.
        ASSERT_GT(Vfx("VfxRep").Rows(), 1);
        if (c.opcion) Elegir("CboCol", QString::fromUtf8(c.opcion));
        Pulsar("CmdImprimir");
        const auto libro = UltimoLibro();
        ASSERT_TRUE(libro);
        const int fila = FilaConTitulos(*libro, c.titulos);
        // On failure, rows 9 and 10 are shown, because the report titles usually sit there.
        EXPECT_GT(fila, 0) << TitulosImpresos(*libro, 9).join(" | ").toStdString() << "\n"
                           << TitulosImpresos(*libro, 10).join(" | ").toStdString();
        // All the cases expect an empty set here, meaning no column is hidden.
        EXPECT_EQ(libro->ColumnasOcultas(), c.ocultas);
        CerrarVentana();
    }
}

// Grouping balances by a source keeps the grid's id column. The printout must carry it in sheet
// column 1 as a hidden column, both in the preview and in the saved .xlsx read back.
TEST_F(TitulosAlmacen, LosSaldosDeUnaFuenteImprimenLaGrillaConSuIdOculto) {
    Abrir<FrmAlmRe1>(QStringLiteral("AlmRepSdo"));
    Pulsar("CmdNuevo");
    Elegir("CboCol", QStringLiteral("F. / Reposición"));
    // Selects the first search entry and emits `activated`, since the index change alone does not
    // emit it.
    Combo("CboBus")->setCurrentIndex(0);
    Q_EMIT Combo("CboBus")->activated(0);
    Pulsar("CmdImprimir");
    const auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    // The grid's hidden id lands in sheet column 1, kept hidden; the balance in column 6.
    EXPECT_EQ(libro->ColumnasOcultas(), std::set<int>{1});
    EXPECT_EQ(TitulosImpresos(*libro, 9),
              (QStringList{"Código", "Suministro", "Forma F./Presentación", "Concentración/Unidad de M.", "Saldo"}));
    // Writes the workbook into the test folder and reads the sheet back, so that hidden columns
    // and titles are checked as saved rather than only in memory.
    const HojaXlsx hoja = GuardadoYLeido(*libro, QDir(Carpeta()).filePath(QStringLiteral("saldos.xlsx")));
    EXPECT_EQ(Ocultas(hoja), std::set<int>{1});
    EXPECT_EQ(TitulosImpresos(hoja, 9, 10), TitulosImpresos(*libro, 9));
}

// The expiry report, which must be generated after New, and the three voucher printouts must head
// their columns the way their grids do, with nothing hidden.
TEST_F(TitulosAlmacen, ElVencimientoYLosComprobantesSeTitulanComoSusGrillas) {
    Abrir(QStringLiteral("AlmRepVen"));
    Pulsar("CmdNuevo");
    Pulsar("CmdGenerar");
    ASSERT_GT(Vfx("VfxVen").Rows(), 1);
    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    const QStringList vencimiento = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Nº de Lote", "Fecha Vto.",
                                     "Cantidad"};
    EXPECT_EQ(TitulosImpresos(*libro, 9), vencimiento);
    const HojaXlsx hoja = GuardadoYLeido(*libro, QDir(Carpeta()).filePath(QStringLiteral("vencimientos.xlsx")));
    EXPECT_EQ(TitulosImpresos(hoja, 9, 10), vencimiento);
    EXPECT_TRUE(hoja.columnasOcultas.isEmpty());
    CerrarVentana();

    const QStringList vale = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Lote", "Fecha Vto.", "Cantidad",
                              "C./Unitario", "C./Total"};
    // Each voucher type is paired with the TblMovimiento column that links a movement to a voucher
    // of that type.
    const std::pair<TipoComprobante, const char*> tipos[] = {{TipoComprobante::Entrada, "EntId"},
                                                             {TipoComprobante::Positivo, "PosId"},
                                                             {TipoComprobante::Negativo, "NegId"}};
    for (const auto& [tipo, columna] : tipos) {
        SCOPED_TRACE(columna);
        ImpresionComprobante d;
        d.tipo = tipo;
        // The smallest positive id in that column, that is, an existing voucher of the type; a 0
        // there means the movement belongs to no such voucher.
        d.id = Db().Escalar(QStringLiteral("SELECT MIN(%1) FROM TblMovimiento WHERE %1 > 0").arg(QLatin1String(columna))).toInt();
        CerrarConexion();
        // A zero id would mean the generated data holds no voucher of this type.
        ASSERT_GT(d.id, 0);
        ImprimirComprobante(d);
        libro = UltimoLibro();
        ASSERT_TRUE(libro);
        // Voucher printouts carry their titles on row 11, not on row 9 as the reports do.
        EXPECT_EQ(TitulosImpresos(*libro, 11), vale);
        EXPECT_TRUE(libro->ColumnasOcultas().empty());
    }
}

} // namespace
} // namespace pluva::prueba
