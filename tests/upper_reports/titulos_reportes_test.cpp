// The printouts of the saved upper-level reports and of the store kardex are headed as their
// grids: the titles the viewer's grid shows, the supply's id and the document ids hidden,
// and in the plain per-source views the value columns hidden as the grid hides them. Driven
// through the viewer and the kardex window on a small generated facility.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPushButton>

#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "storage/entradas.h"
#include "storage/negativos.h"
#include "support/generador.h"
#include "support/generador_documentos.h"
#include "support/rechazos_prueba.h"
#include "support/titulos_impresos.h"
#include "support/ventana_prueba.h"
#include "ui/receptores.h"
#include "upper_reports/FrmBexRep.h"
#include "upper_reports/FrmBexRepKar.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

// Checks that the printouts of saved upper-level reports and of the kardex repeat the titles their
// grids show and hide the same columns, both in the book and after saving to xlsx. The fixture
// builds a generated facility, silences popup menus and installs a menu hook that triggers the
// source action named by fuente. With that in place, each case can open a window, accept the first
// row of the new-report list and print. kSuministro is the set of leading titles shared by every
// report view.
const QStringList kSuministro = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid."};

class TitulosReportes : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        // GestionActual takes the id the generator returns; the period settings are set before the
        // connection is closed.
        GestionActual = GenerarEstablecimientoReportes(Db(), 8, 300, 20);
        RestriccionActual = 10;
        MesesMaximo = QStringLiteral("4.5");
        MesesMinimo = QStringLiteral("1.5");
        CerrarConexion();
        RegistrarVentanasReportesSuperiores();
        // Popup menus show nothing; instead, each menu built triggers its MnuFueFu<fuente> action,
        // which picks the source under test.
        FijarMenusEmergentes([](PropietarioMenu, const QString&, const QPoint&, const AjusteMenu&) {});
        FijarGanchoMenu([this](QMenu& m) {
            if (QAction* a = m.findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(fuente))) a->trigger();
        });
    }
    void TearDown() override {
        // The hooks are cleared before the base teardown so later tests get the default menus.
        FijarGanchoMenu({});
        FijarMenusEmergentes({});
        VentanaPrueba::TearDown();
    }
    // "&Nuevo" with the list's first row accepted.
    void Nuevo() {
        // The modal handler is registered before the click so that the list CmdNuevo opens is
        // answered with its first row.
        AlMostrarModal([](QDialog& d) { return AceptarFila(d); });
        Pulsar("CmdNuevo");
    }
    // This is the source chosen by the menu hook; it is 4 unless a test sets another.
    int fuente = 4;
};

TEST_F(TitulosReportes, CadaVistaSeImprimeConLosTitulosDeSuGrillaYSusIdsOcultos) {
    QStringList imm = kSuministro;
    for (const char* g : {"SIM", "RM", "CM"})
        for (const char* f : {"S", "P", "V", "T"}) imm << QStringLiteral("%1-%2").arg(QLatin1String(g), QLatin1String(f));
    imm << "AP(+)-S" << "AP(+)-P" << "AP(+)-V" << "AN(-)-S" << "AN(-)-P" << "AN(-)-V" << "SFM-S" << "SFM-P" << "SFM-V"
        << "SFM-T";
    const QStringList cpt = kSuministro + QStringList{"SFP  S", "SFP  P", "SFP  V", "SFP  T", "CS-1", "CS-2", "CS-3",
                                                      "CPM-S", "CP-1", "CP-2", "CP-3", "CPM-P", "CV-1", "CV-2", "CV-3",
                                                      "CPM-V", "CPM-T", "MED", "CM  S", "CM  P", "CM  V", "CM  T",
                                                      "CS  S", "CS  P", "CS  V", "CS  T"};
    const QStringList imf = kSuministro + QStringList{"SIM", "RM", "CM", "AP(+)", "AN(-)", "SFM"};
    const QStringList imfVal = kSuministro + QStringList{"C./Unitario", "SIM", "Costo", "RM", "Costo", "CM", "Costo",
                                                         "AP(+)", "Costo", "AN(-)", "Costo", "SFM", "Costo"};
    const QStringList cpf = kSuministro + QStringList{"SFP", "CM-1", "CM-2", "CM-3", "CPM", "MED", "CM", "CS"};
    const QStringList cpfVal = kSuministro + QStringList{"C./Unitario", "SFP", "Costo", "CM-1", "Costo", "CM-2", "Costo",
                                                         "CM-3", "Costo", "CPM", "Costo", "MED", "CM", "Costo", "CS",
                                                         "Costo"};
    // Each case gives the window key, the source, whether the valued view is used, the expected
    // titles, the printed title row and the hidden columns.
    struct Caso {
        const char* clave;
        int fuente;
        bool valorizado;
        QStringList titulos;
        int filaTitulos;
        std::set<int> ocultas;
    };
    // BexRepImf and BexRepCpf each appear twice: the plain per-source view hides every value
    // column, while the valued view with source 4 hides only one.
    const Caso casos[] = {
        {"BexRepImm", 0, false, imm, 11, {27, 28}},
        {"BexRepCpt", 0, false, cpt, 13, {31}},
        {"BexRepImf", 1, false, imf, 14, {5, 7, 9, 11, 13, 15, 17, 18}},
        {"BexRepImf", 4, true, imfVal, 13, {18}},
        {"BexRepCpf", 3, false, cpf, 14, {5, 7, 9, 11, 13, 15, 18, 20, 21}},
        {"BexRepCpf", 4, true, cpfVal, 15, {21}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + (c.valorizado ? " valorizado" : ""));
        fuente = c.fuente;
        Abrir(QString::fromLatin1(c.clave));
        Nuevo();
        ASSERT_GT(Vfx("VfxRep").Rows(), 1);
        // ChkOpt switches to the valued view before the grid titles are read.
        if (c.valorizado) Control<QCheckBox>("ChkOpt")->click();
        // The grid shows these titles over the columns it does not hide.
        QStringList grilla;
        // Only columns of nonzero width count as shown.
        for (int i = 0; i < Vfx("VfxRep").Cols(); ++i)
            if (Vfx("VfxRep").ColWidth(i) > 0) grilla << Vfx("VfxRep").TextMatrix(0, i).trimmed();
        // For BexRepImm only the printout is compared.
        if (QString::fromLatin1(c.clave) != QLatin1String("BexRepImm")) {
            EXPECT_EQ(grilla, c.titulos);
        }
        Pulsar("CmdImprimir");
        const auto libro = UltimoLibro();
        ASSERT_TRUE(libro);
        EXPECT_EQ(TitulosImpresos(*libro, c.filaTitulos), c.titulos);
        EXPECT_EQ(libro->ColumnasOcultas(), c.ocultas);
        // Each case closes its window so the next Abrir starts fresh.
        CerrarVentana();
    }
}

TEST_F(TitulosReportes, ElPlanoPorFuenteGuardadoOcultaValoresEIdYConservaLasEtiquetas) {
    fuente = 1;
    Abrir(QStringLiteral("BexRepImf"));
    Nuevo();
    Pulsar("CmdImprimir");
    const auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    // Saving to xlsx and reading the file back must keep the same hidden columns and titles.
    const HojaXlsx hoja = GuardadoYLeido(*libro, QDir(Carpeta()).filePath(QStringLiteral("immf.xlsx")));
    EXPECT_EQ(Ocultas(hoja), (std::set<int>{5, 7, 9, 11, 13, 15, 17, 18}));
    EXPECT_EQ(TitulosImpresos(hoja, 14, 20), kSuministro + QStringList({"SIM", "RM", "CM", "AP(+)", "AN(-)", "SFM"}));
    // A label whose own column is hidden stands in the nearest printing column before it.
    bool reportados = false, consolidados = false;
    // Rows from 15 down are searched, visible cells only, for both labels.
    for (int f = 15; f <= libro->UltimaFila(); ++f)
        for (int col = 1; col <= 20; ++col) {
            if (libro->ColumnaOculta(col)) continue;
            reportados = reportados || libro->Texto(f, col) == QStringLiteral("P./Inf. Reportados:");
            consolidados = consolidados || libro->Texto(f, col) == QStringLiteral("P./Inf. Consolidados:");
        }
    EXPECT_TRUE(reportados);
    EXPECT_TRUE(consolidados);
}

TEST_F(TitulosReportes, ElKardexImprimeSusTitulosSinLosIdsDeFilaNiDeDocumento) {
    // Supply 1's December: two entries and a negative adjustment, saved as their vouchers save them.
    for (int k = 0; k < 2; ++k) {
        // Two entries of supply 1 in lot K-1: 10 units on 2 December and 11 units on 3 December.
        Entrada e;
        e.id = GenerarIdEntrada(Db());
        e.proId = 1;
        e.repId = 1;
        e.documento = QStringLiteral("F-90%1").arg(k);
        e.finId = 1;
        e.fecha = QDate(2026, 12, 2 + k);
        LineaIngreso l;
        l.selId = 1;
        l.lote = QStringLiteral("K-1");
        l.generico = QStringLiteral("SI");
        l.nacional = QStringLiteral("NO");
        l.vencimiento = QDate(2028, 6, 30);
        l.cantidad = 10 + k;
        l.costo = l.costoValorizado = QStringLiteral("1.5");
        e.lineas = {l};
        ASSERT_TRUE(Mostrando([&] { return GuardarEntrada(Db(), e); }).guardado) << dialogos->Ultimo().toStdString();
    }
    Negativo n;
    n.id = GenerarIdNegativo(Db());
    // A negative adjustment of 3 units from lot K-1; MAX picks the newest lot with that number.
    n.mvsId = 41;
    n.recId = 1;
    n.repId = 1;
    n.finId = 1;
    n.fecha = QDate(2026, 12, 9);
    LineaNegativo l;
    l.selId = 1;
    l.lotId = Db().Escalar(QStringLiteral("SELECT MAX(LotId) FROM TblLotes WHERE LotNro = 'K-1'")).toInt();
    l.cantidad = 3;
    l.costo = QStringLiteral("1.5");
    n.lineas = {l};
    ASSERT_TRUE(Mostrando([&] { return GuardarNegativo(Db(), n); }).guardado) << dialogos->Ultimo().toStdString();
    CerrarConexion();

    auto& v = Abrir<FrmBexRepKar>(QStringLiteral("BexRepKar"));
    SuministroElegido s;
    s.modo = QStringLiteral("BexRepKar");
    s.id = 1;
    s.codigo = QStringLiteral("M0001");
    s.nombre = QStringLiteral("N1");
    s.costo = QStringLiteral("1.00");
    // Loading the supply fills VfxKar, which must then have more than two rows.
    v.CargarSuministro(s);
    ASSERT_GT(Vfx("VfxKar").Rows(), 2);
    Pulsar("CmdImprimir");
    const auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    const QStringList titulos = {"Fecha",      "Entradas",      "Salidas",  "Ajustes (+)", "Ajustes (-)", "Saldo",
                                 "Nº de Doc.", "Recib./Exped.", "C./Unit.", "S./Val.",     "Fecha Vto.",  "Nº de Lote"};
    // The titles the kardex grid shows over the columns it does not hide.
    QStringList grilla;
    // Both hidden and zero-width columns are left out.
    for (int c = 0; c < Vfx("VfxKar").Cols(); ++c)
        if (!Vfx("VfxKar").isColumnHidden(c) && Vfx("VfxKar").ColWidth(c) > 0) grilla << Vfx("VfxKar").TextMatrix(0, c).trimmed();
    EXPECT_EQ(grilla, titulos);
    EXPECT_EQ(TitulosImpresos(*libro, 9), titulos);
    // Column 1 and columns 14 to 17 are hidden in the book and again in the saved xlsx.
    EXPECT_EQ(libro->ColumnasOcultas(), (std::set<int>{1, 14, 15, 16, 17}));
    const HojaXlsx hoja = GuardadoYLeido(*libro, QDir(Carpeta()).filePath(QStringLiteral("kardex.xlsx")));
    EXPECT_EQ(TitulosImpresos(hoja, 9, 20), titulos);
    EXPECT_EQ(Ocultas(hoja), (std::set<int>{1, 14, 15, 16, 17}));
}

} // namespace
} // namespace pluva::prueba
