// The administration printouts and the year-opening window are headed with the system's
// titles, never the statement's column names, and keep their ids out of sight: the lots
// the opening carries forward, the users of the administrative report, each reference and
// local list headed as its grid.
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "admin/FrmAdmRep.h"
#include "admin/listas_administracion.h"
#include "admin/registro.h"
#include "admin/saldos_control.h"
#include "admin/establecimiento_registro.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "support/area_cliente.h"
#include "support/generador.h"
#include "support/instalacion_muestras.h"
#include "support/reportes_prueba.h"
#include "support/titulos_impresos.h"

namespace pluva::prueba {
namespace {

class TitulosAdministracion : public ReportesPrueba {
protected:
    // As in the balance tests, the administration windows are registered so Abrir can find them by
    // key.
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasAdministracion();
    }
    // The menu hook that a test installs would otherwise outlive that test.
    void TearDown() override {
        FijarMenusEmergentes(nullptr);
        ReportesPrueba::TearDown();
    }
    // The query report of `clave` on the statement, as its window asks for it.
    Libro Llenar(const QString& sql, const QVariantList& parametros, const char* clave, int fila) {
        // filaInicial is the row where the data starts. The titles are then read one row above it:
        // 57 for 58 and 11 for 12.
        PeticionReporte p;
        p.sql = sql;
        p.parametros = parametros;
        p.filaInicial = fila;
        p.clave = QString::fromLatin1(clave);
        return LlenarReporteConsulta(Db(), p);
    }
};

TEST_F(TitulosAdministracion, LaGrillaDeLotesDeLaAperturaMuestraTitulosYOcultaSusIds) {
    Responsable(QStringLiteral("CLAVE"));
    Etapa(8);
    // Stage 8 and restriction 8 are set up before the year-opening window is opened.
    RestriccionActual = 8;
    Suministro(1);
    InsertarLote(Db(), 1, QStringLiteral("A-1"), QDate(2028, 1, 31), QStringLiteral("2"));
    Mov(1, 5, 0, 0, 0, QDate(2026, 6, 1), 1, 0, 1, 1);
    CerrarConexion();
    Abrir(QStringLiteral("AdmHerGesAbr"));
    // Answers the window's key prompt with the responsible's key.
    ClaveAlMostrar(QStringLiteral("CLAVE"));
    Pulsar("CmdNuevo");
    Grilla& g = Vfx("VfxInv");
    ASSERT_EQ(g.Rows(), 2);
    QStringList visibles;
    // A column counts as visible only if it is not hidden and has a width above zero. Both ways of
    // hiding are excluded.
    for (int c = 0; c < g.Cols(); ++c)
        if (!g.isColumnHidden(c) && g.ColWidth(c) > 0) visibles << g.TextMatrix(0, c).trimmed();
    EXPECT_EQ(visibles, (QStringList{"Nº de Lote", "G", "N", "Fecha Vto.", "C./Unit.", "Saldo"}));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("A-1"));
    // Column 7 holds the lot's balance of 5 from the single movement.
    EXPECT_EQ(g.TextMatrix(1, 7), QStringLiteral("5"));
    // The carry-forward still reads the ids it keeps.
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(1, 8), QStringLiteral("1"));
}

// In the client area the period grid of the year's opening is narrower than its columns:
// the archive's name and the period's date still show whole, in the program's own font.
TEST_F(TitulosAdministracion, LaGrillaDeGestionesMuestraEnteraLaDireccionYLaFecha) {
    Responsable(QStringLiteral("CLAVE"));
    Etapa(8);
    RestriccionActual = 8;
    CerrarConexion();
    // The window is opened inside the client area, where the grid is narrower than its columns.
    VentanaEnArea v(QStringLiteral("AdmHerGesAbr"));
    ASSERT_NE(v.Ventana(), nullptr);
    ClaveAlMostrar(QStringLiteral("CLAVE"));
    v.Nuevo();
    auto* g = v.Ventana()->findChild<Grilla*>(QStringLiteral("VfxGes"));
    ASSERT_GE(g->Rows(), 3);
    // Columns 2 and 3 hold the archive's name and the period's date.
    EsperarCeldasEnteras(*g, {2, 3});
}

// The window that opens closed periods shows every state of a row whole, in the program's own
// font, in the designed client area.
TEST_F(TitulosAdministracion, LaGrillaDeGestionesCerradasMuestraEnteroCadaEstado) {
    // Takes the next free period id, so the test does not collide with periods already in the
    // database.
    const int id = Db().Escalar(QStringLiteral("SELECT IFNULL(max(GesId), 0) + 1 FROM TblGestion")).toInt();
    InsertarGestion(Db(), id, 2024, 0);
    CerrarConexion();
    VentanaEnArea v(QStringLiteral("AdmHerGesCer"));
    ASSERT_NE(v.Ventana(), nullptr);
    v.Nuevo();
    auto* g = v.Ventana()->findChild<Grilla*>(QStringLiteral("VfxGes"));
    ASSERT_GE(g->Rows(), 2);
    EsperarCeldasEnteras(*g, {4});
    // Clicking the row looks for its archive: none is there.
    const QRect celda = g->visualRect(g->model()->index(1, 1));
    // The click looks for the row's archive, and its state is written into column 4.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("NO encontrada"));
    EsperarCeldasEnteras(*g, {4});
    // Each other state a row can show is written in and checked for width in turn.
    for (const char* estado : {"Activa", "Eliminada", "Recuperada"}) {
        g->SetTextMatrix(1, 4, QString::fromUtf8(estado));
        EsperarCeldasEnteras(*g, {4});
    }
}

TEST_F(TitulosAdministracion, LosUsuariosDelReporteAdministrativoYElControlDeSaldosSinIds) {
    const Libro adm = Llenar(ConsultaUsuariosReporte(), {}, "AdmRepAdm", 58);
    EXPECT_EQ(TitulosImpresos(adm, 57), QStringList{"Usuarios del Sistema PLUVA"});
    // Column 1 is hidden in the book and stays hidden in the saved and re-read xlsx.
    EXPECT_EQ(adm.ColumnasOcultas(), std::set<int>{1});
    const HojaXlsx hoja = GuardadoYLeido(adm, QDir(Carpeta()).filePath(QStringLiteral("adm.xlsx")));
    EXPECT_EQ(Ocultas(hoja), std::set<int>{1});
    EXPECT_EQ(TitulosImpresos(hoja, 57, 5), QStringList{"Usuarios del Sistema PLUVA"});

    // No control 1 exists, so only the titles are written, without data rows. None of its columns
    // is hidden.
    const Sentencia s = ConsultaLineasControl(1, nullptr);
    const Libro sal = Llenar(s.sql, s.parametros, "AdmRepSal", 12);
    EXPECT_EQ(TitulosImpresos(sal, 11),
              (QStringList{"Código", "Suministro", "Forma F./Presentación", "Consentración/Unidad", "C./Pro.",
                           "Saldo Sis.", "Saldo Fís.", "Ajustes", "C./Total", "(%) Error"}));
    EXPECT_TRUE(sal.ColumnasOcultas().empty());
}

TEST_F(TitulosAdministracion, CadaListaLocalSeImprimeComoSuGrilla) {
    Db().Ejecutar(QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (7, 'LOCAL', 'LOC', 1, 1)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES ('X1', 'ASPIRINA', 'TAB', '1 G')"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblModificaciones (ModId, ModNom, ModTip, ModNro, ModFch, UsuId) "
                                 "VALUES (1, 'LOTE', 1, 4, '2026-12-01', 0)"));
    CerrarConexion();
    QString eleccion;
    // When the supplies menu is shown, the hook chooses the current case's entry. "Medicamentos"
    // picks the medicine list for AdmRepSum.
    FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&) {
        if (menu == QLatin1String("MnuNoe")) AccionMenu = eleccion;
    });
    struct Caso {
        const char* clave;
        const char* eleccion;
        QStringList titulos;
    };
    const Caso casos[] = {
        {"AdmRepPrg", "", {"Código", "Nombre", "Siglas", "A"}},
        {"AdmRepSum", "Medicamentos", {"Código", "Nombre Genérico", "Forma Farmacéutica", "Concentración"}},
        {"AdmRepMod", "", {"Nº", "Nombre del Registro", "Acción", "Nro. Registro", "Fecha", "Usuario"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        eleccion = QString::fromLatin1(c.eleccion);
        Abrir(QString::fromLatin1(c.clave));
        Pulsar("CmdNuevo");
        ASSERT_GT(Vfx("VfxRep").Rows(), 1);
        Pulsar("CmdImprimir");
        const auto libro = UltimoLibro();
        ASSERT_TRUE(libro);
        // For these local lists the titles are read from row 9.
        EXPECT_EQ(TitulosImpresos(*libro, 9), c.titulos);
        EXPECT_TRUE(libro->ColumnasOcultas().empty());
        CerrarVentana();
    }
}

// The official lists, installed from the sample update files.
class TitulosReferencias : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasListas();
        // Fills the reference tables from the sample update files. The connection is then closed
        // before any window opens.
        InstalarMuestras(Db(), Ruta(QStringLiteral("muestras")));
        CerrarConexion();
    }
};

TEST_F(TitulosReferencias, CadaListaDeReferenciaSeImprimeComoSuGrilla) {
    struct Caso {
        const char* clave;
        QStringList titulos;
    };
    const Caso casos[] = {
        {"AdmRefMed", {"Código", "Nombre Genérico", "Forma Farmacéutica", "Concentración", "P./Ref.", "Nivel"}},
        {"AdmRefIns", {"Código", "Nombre", "Presentación", "Unidad de Manejo", "P./Ref.", "Nivel"}},
        {"AdmRefEst",
         {"Código", "Establecimiento de Salud", "A", "N", "Municipio", "Coordinación de Red", "Departamento"}},
        {"AdmRefEqu",
         {"Código", "Nombre Genérico", "Forma Farmacéutica", "Concentración", "Empresa", "Reg. Sanitario",
          "Nombre Comercial"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        Abrir(QString::fromLatin1(c.clave));
        Pulsar("CmdNuevo");
        ASSERT_GT(Vfx("VfxRef").Rows(), 1);
        Pulsar("CmdImprimir");
        const auto libro = UltimoLibro();
        ASSERT_TRUE(libro);
        // For the reference lists the titles are read from row 5.
        EXPECT_EQ(TitulosImpresos(*libro, 5), c.titulos);
        EXPECT_TRUE(libro->ColumnasOcultas().empty());
        CerrarVentana();
    }
}

} // namespace
} // namespace pluva::prueba
