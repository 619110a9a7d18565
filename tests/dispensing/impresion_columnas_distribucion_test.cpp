// The printouts of the kit documents' print view carry the titles of the view's lines grid,
// in the print preview's workbook and in the saved .xlsx alike.
#include <QDir>

#include "core/basedatos.h"
#include "dispensing/FrmDisRep.h"
#include "distribucion_prueba.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "reports/lector_xlsx.h"
#include "ui/peticiones.h"

namespace pluva::prueba {
namespace {

const QStringList kLineasBotiquin = {"Código",   "Suministro", "Forma F./Pres.", "Con./Unid.", "Lote",
                                     "Fecha Vto.", "Cantidad", "C./Unitario",    "C./Total"};
const QStringList kLineasFijas = {"Código",   "Suministro", "Forma F./Presentación", "Concentración/Unid.",
                                  "Cantidad", "C./Unitario", "C./Total"};

class ImpresionColumnasDistribucion : public VentanasDistribucion {
protected:
    void SetUp() override {
        VentanasDistribucion::SetUp();
        // A variable-balance distribution (BotId 7), an internal consumption (SalId 9) and a
        // fixed-balance distribution (DisId 4, its review still ahead), one line of supply 1 each.
        MovimientoBotiquinPrueba m;
        m.mvbId = Db().Escalar("SELECT COALESCE(MAX(MvbId), 0) + 1 FROM TblMovimientoBot").toInt();
        m.selId = 1;
        m.lotId = 3;
        m.botId = 7;
        m.bot = 4;
        m.fecha = QDate(2026, 11, 20);
        InsertarMovimientoBotiquin(Db(), m);
        m.mvbId += 1;
        m.botId = 0;
        m.bot = 0;
        m.sal = 2;
        InsertarMovimientoBotiquin(Db(), m);
        Db().Ejecutar(QStringLiteral("UPDATE TblMovimientoBot SET SalId = 9 WHERE MvbId = %1").arg(m.mvbId));
        Db().Insertar("TblDistribuciones", {{"DisId", 4}, {"FinId", 1}, {"PrgId", 0}, {"BqsId", 1}, {"RepId", 1},
                                            {"DisRev", QDate(2027, 6, 1)}, {"DisFch", QDate(2026, 11, 1)}, {"DisObs", "0"}});
        Db().Insertar("TblDistribucion", {{"DisId", 4}, {"SelId", 1}, {"DisCan", 12}, {"DisCos", "2"}});
    }

    // The print view of `clave` showing document `id`, printed.
    std::shared_ptr<const Libro> Imprimir(const QString& clave, int id) {
        auto& v = Abrir<FrmDisRep>(clave);
        DocumentoDistribucionElegido d;
        d.id = id;
        d.documento = QString::number(id);
        d.fuente = QStringLiteral("S");
        d.botiquin = QStringLiteral("EMERGENCIAS");
        d.fechaRevision = QStringLiteral("01/06/2027");
        d.fecha = QStringLiteral("01/11/2026");
        v.CargarDocumentoDistribucion(d);
        EXPECT_EQ(Vfx("VfxRep").Rows(), 2);
        Pulsar("CmdImprimir");
        return UltimoLibro();
    }
};

TEST_F(ImpresionColumnasDistribucion, CadaDocumentoSeImprimeConLosTitulosDeSuGrilla) {
    struct Caso {
        const char* clave;
        int id;
        int fila;  // the first data row of its sheet
        QStringList titulos;
    };
    for (const Caso& caso : {Caso{"DisRepDsv", 7, 12, kLineasBotiquin}, Caso{"DisRepFra", 9, 12, kLineasBotiquin},
                             Caso{"DisRepDsf", 4, 13, kLineasFijas}}) {
        SCOPED_TRACE(caso.clave);
        auto libro = Imprimir(QString::fromLatin1(caso.clave), caso.id);
        ASSERT_TRUE(libro);
        QStringList titulos;
        for (int c = 1; c <= caso.titulos.size() + 1; ++c) titulos << libro->Texto(caso.fila - 1, c);
        EXPECT_EQ(titulos, caso.titulos + QStringList{QString()});
        EXPECT_TRUE(libro->ColumnasOcultas().empty());
        EXPECT_EQ(libro->Texto(caso.fila, 1), QStringLiteral("M001"));

        // Saved as .xlsx: the same titles, nothing hidden.
        const QString ruta = QDir(Carpeta()).filePath(QString::fromLatin1(caso.clave) + QStringLiteral(".xlsx"));
        dialogos->Responder(ruta);
        ASSERT_TRUE(GuardarLibroComo(*libro));
        const HojaXlsx hoja = LeerHojaXlsx(ruta);
        QStringList guardados;
        for (int c = 1; c <= caso.titulos.size() + 1; ++c) guardados << hoja.Celda(caso.fila - 1, c);
        EXPECT_EQ(guardados, titulos);
        EXPECT_TRUE(hoja.columnasOcultas.isEmpty());
        EXPECT_EQ(hoja.Celda(caso.fila, 1), QStringLiteral("M001"));
        CerrarVentana();
    }
}

} // namespace
} // namespace pluva::prueba
