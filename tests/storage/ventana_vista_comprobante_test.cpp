/*
 * Shows a saved negative adjustment in the voucher print view FrmAlmRep. The fixture stores a
 * two-line adjustment through GuardarNegativo and describes it in an ImpresionComprobante. The
 * tests either hand that description to CargarComprobante directly or reach the same voucher
 * through Nuevo and the voucher list dialog. The view fills a header grid and a lines grid with a
 * total, narrows them by search, prints a protected workbook of what is on screen, and needs two
 * Cancel presses to close.
 */
#include <QLineEdit>
#include <QPushButton>

#include "almacen_prueba.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "storage/FrmAlmRep.h"
#include "storage/negativos.h"
#include "storage/registro.h"
#include "support/documentos_prueba.h"
#include "support/guiones.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

// A saved negative adjustment of two lines shown in the voucher print view.
class VistaComprobante : public VentanasAlmacen {
protected:
    void SetUp() override {
        VentanasAlmacen::SetUp();
        RegistrarVentanasAlmacen();
        // Lot 1 costs 2.5 and lot 2 costs 1000. These are the unit costs the adjustment lines
        // carry.
        InsertarLote(Db(), 1, "L1", QDate(2027, 3, 31), "2.5");
        InsertarLote(Db(), 2, "L2", QDate(2027, 8, 31), "1000");
        Mov(2, 1, 60);
        Mov(1, 2, 10);
        Etapa(4);
        Negativo n;
        n.id = 1;
        n.mvsId = 40;
        n.repId = 1;
        n.finId = 1;
        n.fecha = QDate(2026, 12, 14);
        n.observacion = QStringLiteral("PRODUCTO VENCIDO EN ALMACEN");
        // The total the view shows follows from these lines: 4 × 2.5 + 1 × 1000 = 1,010.00.
        n.lineas = {{2, 1, 4, "2.5"}, {1, 2, 1, "1000"}};
        const ResultadoGuardado r = Mostrando([&] { return GuardarNegativo(Db(), n); });
        ASSERT_TRUE(r.guardado);
        comprobante.tipo = TipoComprobante::Negativo;
        // The id and observation id returned by the save are what the view later reads back.
        comprobante.id = r.id;
        comprobante.documento = QStringLiteral("1");
        comprobante.fuente = QStringLiteral("S");
        comprobante.programa = QStringLiteral("NINGUNO");
        comprobante.tipoAjuste = QStringLiteral("VENCIMIENTO");
        comprobante.parte = QStringLiteral("Sin Receptor");
        comprobante.representante = QStringLiteral("JUAN PEREZ");
        comprobante.fecha = QStringLiteral("14/12/2026");
        comprobante.obsId = r.obsId;
        CerrarConexion();
    }
    ImpresionComprobante comprobante;
};

TEST_F(VistaComprobante, UnAjusteNegativoDeBotiquinSeMuestraBuscaEImprime) {
    auto& v = Abrir<FrmAlmRep>(QStringLiteral("DisRepNeg"));
    EXPECT_EQ(v.windowTitle(), "Distribución > Reportes > Ajustes Negativos");
    // Passing the description loads the voucher without going through the list dialog.
    v.CargarComprobante(comprobante);
    EXPECT_EQ(v.Estado(), EstadoLista::Activa);
    Grilla& cab = Vfx("VfxCab");
    ASSERT_EQ(cab.Rows(), 6);
    EXPECT_EQ(cab.TextMatrix(3, 0), "Tipo de Ajuste:");
    EXPECT_EQ(cab.TextMatrix(4, 0), "Receptor:");
    EXPECT_EQ(cab.TextMatrix(5, 1), "JUAN PEREZ");
    Grilla& g = Vfx("VfxRep");
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(Control<QLineEdit>("TxtTot")->text(), "1,010.00");
    EXPECT_EQ(Control<QLineEdit>("TxtObs")->text(), "PRODUCTO VENCIDO EN ALMACEN");

    // A search narrows the lines and the total; the print holds what is shown.
    auto* col = Control<QComboBox>("CboCol");
    col->setCurrentIndex(col->findText("Código"));
    // Setting the index alone does not emit activated, so the test emits it the way a user's pick
    // would.
    Q_EMIT col->activated(col->currentIndex());
    Escribir("TxtBus", QStringLiteral("M002"));
    Tecla("TxtBus", Qt::Key_Return);
    ASSERT_EQ(g.Rows(), 2);
    // Only the line costed at 2.5 survives the search on M002: 4 × 2.5 = 10.00.
    EXPECT_EQ(Control<QLineEdit>("TxtTot")->text(), "10.00");
    Pulsar("CmdImprimir");
    ASSERT_TRUE(UltimoLibro());
    const Libro& l = *UltimoLibro();
    EXPECT_EQ(l.Texto(5, 7), "VENCIMIENTO");
    EXPECT_EQ(l.Texto(9, 5), "JUAN PEREZ");
    EXPECT_TRUE(l.Protegida());
    QStringList codigos;
    // Rows 12 to 14 of the printout are scanned for supply codes. Only the filtered line is
    // printed.
    for (int fila = 12; fila <= 14; ++fila)
        for (int c = 1; c <= 12; ++c)
            if (l.Texto(fila, c).startsWith("M0")) codigos << l.Texto(fila, c);
    EXPECT_EQ(codigos, QStringList{"M002"});

    // Two-step "&Cancelar" from the menu: empty, then closed.
    Pulsar("CmdCancelar");
    // The first Cancel empties the lines but keeps the window open.
    EXPECT_EQ(v.Estado(), EstadoLista::Inactiva);
    EXPECT_EQ(g.Rows(), 0);
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(VistaComprobante, NuevoEligeElComprobanteEnSuListaPorLaClave) {
    // Adds the representative with RepId 1, the one the saved adjustment refers to.
    Db().Insertar("TblRepresentantes", {{"RepId", 1}, {"RepNom", "JUAN"}, {"RepApe", "PEREZ"}, {"RepApm", ""},
                                        {"RepIde", "1"}, {"DepCod", "1"}, {"RepCel", ""}, {"RepCor", ""},
                                        {"PrfId", 1}, {"CarId", 1}, {"RepSts", 1}, {"RepAct", 1}});
    CerrarConexion();
    QStringList titulos;
    QStringList numeros;
    // Scripts every modal dialog. It records the dialog's title and first column. An empty list is
    // cancelled; otherwise the script picks row 1, selects the first grid row and accepts.
    ModalGuion guion([&](QDialog& d) {
        titulos << d.windowTitle();
        numeros << lista::Columna(d, 0).join(QLatin1Char(','));
        if (lista::Columna(d, 0).isEmpty()) {
            lista::Click(d, "CmdCancelar");
        } else {
            d.show();
            lista::Elegir(d, 1);
            SeleccionarPrimeraFila(lista::Grid(d));
            lista::Click(d, "CmdAceptar");
        }
        return d.result();
    });
    auto& v = Abrir<FrmAlmRep>(QStringLiteral("AlmRepNeg"));
    Pulsar("CmdNuevo");
    ASSERT_EQ(titulos, QStringList{"Lista de Reportes (Ajustes Negativos)"});
    // The store's list holds just the adjustment saved in SetUp.
    EXPECT_EQ(numeros, QStringList{QString::number(comprobante.id)});
    ASSERT_EQ(v.Estado(), EstadoLista::Activa);
    // Accepting the list loads the chosen voucher: its three grid rows, its adjustment type and
    // its observation.
    EXPECT_EQ(v.IdComprobante(), comprobante.id);
    EXPECT_EQ(Vfx("VfxRep").Rows(), 3);
    EXPECT_EQ(Vfx("VfxCab").TextMatrix(3, 1), "VENCIMIENTO");
    EXPECT_EQ(Control<QLineEdit>("TxtObs")->text(), "PRODUCTO VENCIDO EN ALMACEN");
    Pulsar("CmdCancelar");
    Pulsar("CmdCancelar");

    // The kits' negative adjustments are another list: this store adjustment is not in it.
    Abrir<FrmAlmRep>(QStringLiteral("DisRepNeg"));
    Pulsar("CmdNuevo");
    ASSERT_EQ(titulos.size(), 2);
    EXPECT_EQ(titulos[1], "Lista de Reportes (Ajustes Negativos - Distribución)");
    // The distribution list had no voucher, so the script cancelled it and the window stayed
    // empty.
    EXPECT_EQ(numeros[1], "");
}

} // namespace
} // namespace pluva::prueba
