// The printouts of the saved periodic reports (F5 after a save): the header cells and the
// columns of the printed sheets.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "support/reportes_prueba.h"
#include "ui/registro.h"
#include "upper_reports/FrmBexRep.h"
#include "upper_reports/FrmBexRps.h"
#include "upper_reports/imm.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

// A facility of 2013 (its quarterly order saves without supervision): one supply entered in
// January and dispensed on a prescription that attended service S01 twice.
class Impresiones : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
        GestionActual = 2013;
        Conexion& db = Db();
        db.Ejecutar(QStringLiteral("UPDATE TblGestion SET GesNro = GesNro - 13"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) "
                                   "VALUES (1, 'S01', 'CONSULTA', 1, 0, 1)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES ('S01', 1, 0, "
                                   "'CONSULTA', '10')"));
        Suministro(1);
        Mov(1, 30, 0, 0, 0, QDate(2013, 1, 5));
        Salida(1, QDate(2013, 1, 10), 1, 7);
        Mov(1, 0, 0, 4, 0, QDate(2013, 1, 10), 1, 0, 1);
        db.Ejecutar(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES (1, 1, 2, '4')"));
        CerrarConexion();
        reloj->Fijar(QDate(2013, 4, 5));
        MesesMaximo = QStringLiteral("4.5");
        MesesMinimo = QStringLiteral("1.5");
    }
    void GuardarImmDatos(int mes) {
        static const char* meses[] = {"enero", "febrero", "marzo"};
        GuardarImm(Db(), GenerarImm(Db(), mes, 2013), QString::fromLatin1(meses[mes - 1]), false);
        CerrarConexion();
    }
    // The printed sheet of the saved report: F5 on "&Nuevo" shows it in the report viewer,
    // whose "&Imprimir" prints it; the viewer is closed again.
    std::shared_ptr<const Libro> Imprimir() {
        Tecla("CmdNuevo", Qt::Key_F5);
        FrmBexRep* visor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<FrmBexRep*>(w); v && v->isVisible()) visor = v;
        EXPECT_NE(visor, nullptr);
        if (!visor) return nullptr;
        visor->findChild<QPushButton*>(QStringLiteral("CmdImprimir"))->click();
        EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
        visor->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
        QCoreApplication::processEvents();
        return UltimoLibro();
    }
    // The value written beside the label `etiqueta` ("<sin etiqueta>" when the sheet has none).
    static std::string JuntoA(const Libro& libro, const char* etiqueta) {
        for (int f = 1; f <= libro.UltimaFila(); ++f)
            for (int c = 1; c <= libro.ColumnasFila(f); ++c)
                if (libro.Texto(f, c) == QString::fromUtf8(etiqueta)) {
                    // A long label runs over the empty cells before its value (merged with them).
                    const RangoLibro* r = libro.CombinadaEn(f, c);
                    return libro.Texto(f, (r ? r->columna2 : c) + 1).toStdString();
                }
        return "<sin etiqueta>";
    }
    // The row's first cells, joined by "|".
    static std::string Fila(const Libro& libro, int fila, int columnas) {
        QStringList r;
        for (int c = 1; c <= columnas; ++c) r << libro.Texto(fila, c);
        return r.join(QLatin1Char('|')).toStdString();
    }
};

TEST_F(Impresiones, ElImmYElCptImpresosLlevanLosConteosDeInformesDelEstablecimiento) {
    struct Caso {
        const char* clave;
        std::function<void()> guardar;
        std::vector<std::pair<const char*, const char*>> encabezado;
    } casos[] = {
        {"BexImm",
         [this] {
             Pulsar("CmdNuevo");
             Control<QComboBox>("CboMes")->setCurrentIndex(0);
             Pulsar("CmdGenerar");
             dialogos->Si();
             Pulsar("CmdAceptar");
         },
         {{"Mes Reportado:", "enero"}}},
        {"BexCpt",
         [this] {
             for (int mes = 2; mes <= 3; ++mes) GuardarImmDatos(mes);  // January's was saved above
             Pulsar("CmdNuevo");
             Control<QComboBox>("CboTri")->setCurrentIndex(0);
             Pulsar("CmdGenerar");
             dialogos->Si();
             Pulsar("CmdAceptar");
         },
         {{"Trimestre Reportado:", "primer trimestre"}, {"Nivel Máximo:", "4.5"}, {"Nivel Mínimo:", "1.5"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        escritorio->vistasPrevias.clear();
        auto& v = dynamic_cast<VentanaRegistro&>(Abrir(QString::fromLatin1(c.clave)));
        c.guardar();
        ASSERT_EQ(v.Estado(), EstadoRegistro::Guardado) << dialogos->Ultimo().toStdString();
        const auto libro = Imprimir();
        ASSERT_TRUE(libro);
        for (const auto& [etiqueta, valor] : c.encabezado) EXPECT_EQ(JuntoA(*libro, etiqueta), valor);
        for (const char* etiqueta : {"P./Inf. Registrados:", "P./Inf. Reportados:", "P./Inf. Consolidados:"})
            EXPECT_EQ(JuntoA(*libro, etiqueta), "1") << etiqueta;
        CerrarVentana();
    }
}

TEST_F(Impresiones, ElRepesImpresoPoneCadaDatoEnSuColumnaDeLaHoja) {
    GuardarImmDatos(1);
    auto& v = Abrir<FrmBexRps>(QStringLiteral("BexRps"));
    Pulsar("CmdNuevo");
    Control<QComboBox>("CboMes")->setCurrentIndex(0);
    Pulsar("CmdGenerar");
    dialogos->Si();
    Pulsar("CmdAceptar");
    ASSERT_EQ(v.Estado(), EstadoRegistro::Guardado) << dialogos->Ultimo().toStdString();
    const auto libro = Imprimir();
    ASSERT_TRUE(libro);
    // Line number, code, service, the empty column, number of services, unit cost, cost,
    // supplies' cost; the service's id is not printed.
    EXPECT_EQ(Fila(*libro, 12, 9), "1|S01|CONSULTA||2|10|20|4|");
    // The totals under the columns they add up, their label in the empty column.
    EXPECT_EQ(Fila(*libro, 13, 8), "|||Total:|2||20.00|");
    EXPECT_EQ(JuntoA(*libro, "Mes Reportado:"), "enero");
}

} // namespace
} // namespace pluva::prueba
