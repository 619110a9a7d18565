// The print view of a saved prescription/receipt: the document with its kind prefix, the
// patient line, attentions with check marks, supplies coloured by expiry against the first
// day of the attention month, the total, the amount to pay of its printout, and the direct
// view straight after a save.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "platform/colores.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "support/reportes_prueba.h"
#include "ui/vista.h"
#include "upper_reports/FrmBexRepRre.h"
#include "upper_reports/recetario_bex.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

// The amount to pay of an R/R printout: the cell of column 8 on the row labelled "A Pagar".
QString ultimoMontoImpreso(const Libro& libro) {
    // Scans every used cell of the book for a text starting with "A Pagar" and returns column 8 of
    // that row. If no such row exists, it returns "(no label)" so a failing comparison shows that
    // the label was missing.
    for (int f = 1; f <= libro.UltimaFila(); ++f)
        for (int k = 1; k <= libro.UltimaColumna(); ++k)
            if (libro.Texto(f, k).startsWith(QLatin1String("A Pagar"))) return libro.Texto(f, 8);
    return QStringLiteral("(no label)");
}

// Fixture for the R/R print view; it registers the upper report windows before each test.
class RecetarioVista : public ReportesPrueba {
public:
    using BasePrueba::Db;
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
    }
    // R/R 5 (kind `rre`, number 7) of source `finId`, attended 15/03/2019, with one service
    // and one line per lot expiring on the dates given; each line costs `costo`.
    void Recetario(int finId, int rre, const std::vector<QDate>& vencimientos, const QString& costo = QStringLiteral("1")) {
        // The stored SalAno 29, SalMes 2 and SalDia 14 on the exit are what the patient line shows
        // as "29a. 2m. 14d.".
        Db().Ejecutar(QStringLiteral(
            "INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm, PacSex, PacFch, PacIde, PacAfi, PacOtr, PacDom, PacSts) "
            "VALUES (9, 'ANA', 'PEREZ', 'LOPEZ', 'F', '1990-01-01', '555', 'AF1', '0', 'CALLE 1', 0)"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrescriptores (PsrId, PsrNom, PsrApe, PsrApm, PsrSts) VALUES (2, 'JUAN', 'ROJAS', 'V', 1)"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts) VALUES (3, 'EVA', 'MAMANI', 'Q', 1)"));
        Db().Ejecutar(QStringLiteral(
            "INSERT INTO TblSalidas (SalId, SalRre, SalNro, SalTip, FinId, PrgId, PacId, DsrId, PsrId, SalAno, SalMes, SalDia, "
            "SalDoc, ObsId, SalFch, SalAte, SalAlt) VALUES (5, ?1, 7, 1, ?2, 0, 9, 3, 2, 29, 2, 14, 'D-77', 0, "
            "'2019-03-15', '2019-03-15', '2019-03-15')"),
            {rre, finId});
        // Service 11 appears in both service tables for the same source. Its link to exit 5 has
        // RelNue 1 and RelRep 0, which give the two different marks in columns 2 and 3 of VfxDia.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) VALUES (11, 'P01', 'CONSULTA', ?1, 0, 1)"),
                      {finId});
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES ('P01', ?1, 0, 'CONSULTA', '0')"),
                      {finId});
        Db().Ejecutar(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro) VALUES (5, 11, 1, 0, 2)"));
        Suministro(1);
        int lote = 0;
        // Each expiry date becomes its own lot (L1, L2, ...) and one exit movement of supply 1 on
        // 15/03/2019 on document 5. The number of supply rows therefore equals the number of
        // dates.
        for (const QDate& vto : vencimientos) {
            ++lote;
            InsertarLote(Db(), lote, QStringLiteral("L%1").arg(lote), vto, costo);
            MovimientoPrueba m;
            // ultimoMov keeps movement ids unique across repeated Recetario calls in one test.
            m.movId = ++ultimoMov;
            m.selId = 1;
            m.lotId = lote;
            m.sal = 1;
            m.fecha = QDate(2019, 3, 15);
            m.finId = finId;
            m.docId = 5;
            m.costo = costo;
            InsertarMovimiento(Db(), m);
        }
    }
    // Builds the selection the caller hands to the view. Its salId 5, number 7 and document D-77
    // must match the rows Recetario inserts.
    RecetarioElegido Elegido(int finId, const QString& fuente, int rre = 1) {
        RecetarioElegido r;
        r.modo = QStringLiteral("BexRepRre");
        r.salId = 5;
        r.numero = 7;
        r.documento = QStringLiteral("D-77");
        r.fuente = fuente;
        r.programa = QStringLiteral(".");
        r.registro = r.atencion = r.alta = QStringLiteral("15/03/2019");
        r.finId = finId;
        r.tipo = rre;
        return r;
    }
};

TEST_F(RecetarioVista, MuestraElDocumentoConColoresDeVencimiento) {
    // The expiries are checked against 01/03/2019, the first day of the attention month. 28/02 is
    // before it. 01/03 and 31/05 share the next colour, 01/06 gets the third, and 01/09/2019 and
    // 29/02/2020 share the fourth. 01/03/2020 gets none of the four.
    const std::vector<QDate> vtos{QDate(2019, 2, 28), QDate(2019, 3, 1), QDate(2019, 5, 31), QDate(2019, 6, 1),
                                  QDate(2019, 9, 1),  QDate(2020, 2, 29), QDate(2020, 3, 1)};
    Recetario(1, 3, vtos);
    CerrarConexion();
    auto& v = Abrir<FrmBexRepRre>(QStringLiteral("BexRepRre"));
    EXPECT_EQ(v.windowTitle(), "BEXO > Reportes > Recetario/Recibo (R/R)");
    EXPECT_TRUE(v.SinRecetario());
    EXPECT_FALSE(Control<QPushButton>("CmdImprimir")->isEnabled());
    v.CargarRecetario(Elegido(1, QStringLiteral("S"), 3));
    ASSERT_FALSE(v.SinRecetario());
    // Kind 3 gives the prefix "ODO" before the number 7.
    EXPECT_EQ(Texto("TxtNro"), "ODO-7");
    EXPECT_EQ(Texto("TxtDoc"), "D-77");
    EXPECT_EQ(Texto("TxtPac"), "ANA PEREZ LOPEZ, 01/01/1990, 29a. 2m. 14d. (F)");
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtPac")), ColorSalmon);  // an incomplete record
    EXPECT_EQ(Texto("TxtAfi"), "AF1");
    EXPECT_EQ(Texto("TxtPsr"), "JUAN ROJAS V");
    EXPECT_EQ(Texto("TxtDsr"), "EVA MAMANI Q");
    Grilla& dia = Vfx("VfxDia");
    ASSERT_EQ(dia.Rows(), 2);
    EXPECT_EQ(dia.TextMatrix(1, 1), "CONSULTA");
    EXPECT_EQ(dia.TextMatrix(1, 2), QString(QChar(253)));
    EXPECT_EQ(dia.TextMatrix(1, 3), QString(QChar(168)));
    Grilla& sum = Vfx("VfxSum");
    ASSERT_EQ(sum.Rows(), 8);
    const ColorVB esperados[] = {0x0000FF, 0x00C0FF, 0x00C0FF, 0x66FFFF, 0x50B000, 0x50B000};
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(sum.CellBackColor(f, 1), esperados[f - 1]) << f;
    for (ColorVB c : {0x0000FFu, 0x00C0FFu, 0x66FFFFu, 0x50B000u}) EXPECT_NE(sum.CellBackColor(7, 1), c);
    // Seven lines at a cost of 1 each.
    EXPECT_EQ(Texto("TxtTot"), "7.00");
    EXPECT_TRUE(Control<QPushButton>("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdNuevo")->isEnabled());
    Pulsar("CmdCancelar");
    EXPECT_TRUE(v.SinRecetario());
    EXPECT_TRUE(Texto("TxtPac").isEmpty());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
}

// The same 1500-cost prescription is loaded for source 3 and for source 1 through the "UsoRepRre"
// key. Only source 3's printout repeats the total as the amount to pay.
TEST_F(RecetarioVista, ElMontoAPagarEsElTotalSoloParaLaFuente3) {
    struct Caso {
        int finId;
        const char* nombre;
        const char* monto;
    };
    const Caso casos[] = {{3, "V", "1,500.00"}, {1, "VENTA", "0.00"}};
    for (const Caso& c : casos) {
        Recetario(c.finId, 1, {QDate(2021, 1, 1)}, QStringLiteral("1500"));
        CerrarConexion();
        auto& v = Abrir<FrmBexRepRre>(QStringLiteral("UsoRepRre"));
        EXPECT_EQ(v.windowTitle(), "Uso Racional > Reportes > Recetario/Recibo (R/R)");
        v.CargarRecetario(Elegido(c.finId, QString::fromLatin1(c.nombre)));
        EXPECT_EQ(Texto("TxtTot"), "1,500.00");
        // Kind 1 gives the prefix "AMB".
        EXPECT_EQ(Texto("TxtNro"), "AMB-7");
        Pulsar("CmdImprimir");
        const auto libro = UltimoLibro();
        ASSERT_TRUE(libro);
        bool hallado = false;
        for (int f = 1; f <= libro->UltimaFila() && !hallado; ++f)
            for (int k = 1; k <= libro->UltimaColumna(); ++k)
                if (libro->Texto(f, k) == QLatin1String("CONSULTA")) hallado = true;
        // Source 1 lists its services; source 3 its diagnoses (none here).
        EXPECT_EQ(hallado, c.finId == 1);
        EXPECT_EQ(ultimoMontoImpreso(*libro), QString::fromLatin1(c.monto)) << c.nombre;
        // Recetario inserts fixed ids (patient 9, exit 5, service 11), so every table it fills is
        // emptied before the next case inserts the same keys again.
        v.close();
        Db().Ejecutar(QStringLiteral("DELETE FROM TblSalidas"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblMovimiento"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblLotes"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblSeleccion"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblPacientes"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblPrescriptores"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblDispensadores"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblPrestacion"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblPrestaciones"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblRelSalPre"));
    }
}

TEST_F(RecetarioVista, SinSuministrosNoSeImprime) {
    // With no expiry dates there are no supply lines. The load warns about this, and printing is
    // refused without opening a preview.
    Recetario(1, 1, {});
    CerrarConexion();
    auto& v = Abrir<FrmBexRepRre>(QStringLiteral("BexRepRre"));
    v.CargarRecetario(Elegido(1, QStringLiteral("S")));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("No hay suministros registrados.")));
    const size_t antes = escritorio->vistasPrevias.size();
    Pulsar("CmdImprimir");
    EXPECT_EQ(dialogos->Ultimo(), "No hay registros para imprimir.");
    EXPECT_EQ(escritorio->vistasPrevias.size(), antes);
}

TEST_F(RecetarioVista, VistaDirectaDevuelveLaClaveDelLlamador) {
    Recetario(1, 2, {QDate(2021, 1, 1)});
    CerrarConexion();
    QWidget llamador;
    // The caller's key must come back into VentanaActual once the direct view closes.
    VentanaActual = QStringLiteral("UsoRrs");
    QPointer<VentanaVista> vista;
    VentanaVista* v = AbrirVistaDirecta(vista, QStringLiteral("BexRepRre"), &llamador, Elegido(1, QStringLiteral("S"), 2));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(VentanaActual, "BexRepRre");
    EXPECT_TRUE(ReporteDirecto);
    EXPECT_EQ(v->findChild<QLineEdit*>(QStringLiteral("TxtNro"))->text(), "INT-7");
    EXPECT_FALSE(v->findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->isEnabled());
    QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
    // The checks run after processEvents so that whatever the Cancel click queued has completed,
    // including the closing of the view that the QPointer watches.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ReporteDirecto);
    EXPECT_EQ(VentanaActual, "UsoRrs");
    EXPECT_TRUE(vista.isNull());
}

// The prefix comes from the document kind; kind 5 has none and yields an empty string. The
// attention date "dd/MM/yyyy" is reduced to the first day of its month.
TEST(NumeroRecetario, PrefijoDelTipo) {
    EXPECT_EQ(NumeroRecetario(1, 15), "AMB-15");
    EXPECT_EQ(NumeroRecetario(4, 2), "ESP-2");
    EXPECT_EQ(NumeroRecetario(5, 2), "");
    EXPECT_EQ(InicioMesAtencion(QStringLiteral("15/03/2019")), QDate(2019, 3, 1));
}

} // namespace
} // namespace pluva::prueba
