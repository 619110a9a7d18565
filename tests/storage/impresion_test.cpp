/*
 * Tests printing of a saved adjustment. GuardarNegativo saves it at stage 4 and the connection is
 * closed. ImprimirComprobante then gets an ImpresionComprobante with display texts and the saved
 * id and observation id, and the test checks single cells of the previewed book.
 */
#include "almacen_prueba.h"
#include "core/conexion.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "storage/impresion_comprobantes.h"
#include "storage/negativos.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class Impresion : public AlmacenPrueba {};

TEST_F(Impresion, ElComprobanteGuardadoSeImprimeConSuCabeceraYSusLineas) {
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
    // The printed total follows from these two lines: 4 × 2.5 + 1 × 1000 = 1,010.00.
    n.lineas = {{2, 1, 4, "2.5"}, {1, 2, 1, "1000"}};
    const ResultadoGuardado r = Mostrando([&] { return GuardarNegativo(Db(), n); });
    ASSERT_TRUE(r.guardado);
    CerrarConexion();

    ImpresionComprobante d;
    d.tipo = TipoComprobante::Negativo;
    d.id = r.id;
    d.documento = QStringLiteral("1");
    d.fuente = QStringLiteral("S");
    d.tipoAjuste = QStringLiteral("VENCIMIENTO");
    d.parte = QStringLiteral("Sin Receptor");
    d.representante = QStringLiteral("JUAN PEREZ");
    d.fecha = QStringLiteral("14/12/2026");
    d.obsId = r.obsId;
    ImprimirComprobante(d);
    ASSERT_EQ(escritorio->vistasPrevias.size(), 1);
    ASSERT_TRUE(UltimoLibro());
    const Libro& l = *UltimoLibro();
    EXPECT_EQ(l.Texto(3, 9), "1");
    EXPECT_EQ(l.Texto(5, 7), "VENCIMIENTO");
    EXPECT_EQ(l.Texto(9, 2), "Sin Receptor");
    EXPECT_EQ(l.Texto(9, 5), "JUAN PEREZ");
    EXPECT_EQ(l.Texto(14, 9), "1,010.00");  // the sheet is laid out for two lines
    EXPECT_EQ(l.Texto(16, 2), "PRODUCTO VENCIDO EN ALMACEN");
    QStringList codigos;
    // Codes beginning "M0" are collected across the two line rows in reading order, so both lines
    // must print their codes there.
    for (int fila = 12; fila <= 13; ++fila)
        for (int col = 1; col <= 12; ++col)
            if (l.Texto(fila, col).startsWith("M0")) codigos << l.Texto(fila, col);
    EXPECT_EQ(codigos, (QStringList{"M001", "M002"}));
    EXPECT_TRUE(dialogos->registro.empty()) << dialogos->Ultimo().toStdString();
}

} // namespace
} // namespace pluva::prueba
