// The supply alerts of the information menu ("Desabastecidos", "Sobreabastecidos") and the
// months-of-stock window they open: the window comes up as from its menu item, in its empty
// state, and once generated it bands exactly the supplies the alert counted.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "apoyo_shell.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "domain/bandas.h"
#include "platform/grilla.h"
#include "shell/FrmMdi.h"
#include "shell/menus_instalados.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmBexRepMed.h"
#include "upper_reports/registro_reportes.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class AlertasMed : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        InstalarMenusEmergentes();
        RegistrarVentanasFicticias();
        RegistrarVentanasReportesSuperiores();  // the real months-of-stock window
        ConfiguracionEstablecimiento[2] = 1;     // the facility shows the alerts
        MesesMaximo = QStringLiteral("4");
        MesesMinimo = QStringLiteral("2");
        // Three supplies consuming 4 a month in January … March of the open period, with
        // balances 2 (0.5 months: under), 40 (10 months: over) and 12 (3 months: adequate).
        // The newest quarterly order saved those same months of stock.
        const int saldos[] = {2, 40, 12};
        const char* med[] = {"0.5", "10.0", "3.0"};
        for (int s = 1; s <= 3; ++s) {
            Suministro(s);
            Mov(s, saldos[s - 1], 0, 0, 0, QDate(2026, 1, 2));
        }
        for (int mes = 1; mes <= 3; ++mes) {
            InsertarImm(Db(), mes, mes, 2);
            for (int s = 1; s <= 3; ++s) InsertarLineaImm(Db(), mes, s, LineaImm{0, 0, 4, 0, 0});
        }
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) "
                                     "VALUES (1, 1, 'TRIMESTRE 1', '4', '2', 2)"));
        for (int s = 1; s <= 3; ++s)
            Db().Ejecutar(QStringLiteral("INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, "
                                         "CPTCS3, CPTCPMS, CPTCP1, CPTCP2, CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, "
                                         "CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV) VALUES (1, ?1, ?2, 0, 0, 4, 4, 4, 4, "
                                         "0, 0, 0, 0, 0, 0, 0, 0, ?3, 0, 0, 0)"),
                          {s, saldos[s - 1], QString::fromLatin1(med[s - 1])});
        CerrarConexion();
        mdi = std::make_unique<FrmMdi>();
        // A stage whose menus reach the reports of the saved periods.
        RestriccionActual = 11;
        AplicarRestriccion();
    }
    void TearDown() override {
        FijarGanchoMenu({});
        if (mdi) CerrarVentanaTrabajo(*mdi);
        mdi.reset();
        ReportesPrueba::TearDown();
    }
    // Pops the information menu and chooses `item`; returns that item's caption.
    QString ElegirAlerta(const QString& item) {
        QString titulo;
        FijarGanchoMenu([&](QMenu& m) {
            if (QAction* a = m.findChild<QAction*>(item)) {
                titulo = a->text();
                a->trigger();
            }
        });
        mdi->MostrarMenuInformacion(QPoint());
        FijarGanchoMenu({});
        return titulo;
    }
    FrmBexRepMed* Abierta() const {
        const auto lista = mdi->Area()->subWindowList();
        return lista.isEmpty() ? nullptr : qobject_cast<FrmBexRepMed*>(lista.first()->widget());
    }
    static void Elegir(QComboBox* c, int i) {
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    static void Clic(QWidget& v, const char* boton) {
        QTest::mouseClick(v.findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
    }
    std::unique_ptr<FrmMdi> mdi;
};

} // namespace

TEST_F(AlertasMed, CadaAlertaAbreElMedQueMuestraLasFilasQueConto) {
    struct Caso {
        const char* item;
        const char* texto;
        bool (*cuenta)(BandaExistencia);
        QStringList codigos;  // the supplies the alert counts
    } casos[] = {
        {"MnuDerAleDes", "Desabastecidos", Desabastecido, {QStringLiteral("C1")}},
        {"MnuDerAleSob", "Sobreabastecidos", Sobreabastecido, {QStringLiteral("C2")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(mdi->Alcanzable(QStringLiteral("MnuBexRepMed")));
        const QString titulo = ElegirAlerta(QString::fromLatin1(c.item));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^%1 \\((\\d+)\\)$").arg(QString::fromLatin1(c.texto))).match(titulo);
        ASSERT_TRUE(m.hasMatch()) << titulo.toStdString();
        const int contados = m.captured(1).toInt();
        EXPECT_EQ(contados, c.codigos.size());

        // The window of the menu item, opened as a working window in its empty state.
        FrmBexRepMed* v = Abierta();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(VentanaActual, "BexRepMed");
        EXPECT_EQ(v->Clave(), "BexRepMed");
        EXPECT_TRUE(v->EstadoInicial());
        EXPECT_EQ(mdi->Area()->subWindowList().size(), 1);
        EXPECT_FALSE(ConexionAbierta());

        // All sources, the general balance, the three months reported.
        Clic(*v, "CmdNuevo");
        ASSERT_FALSE(v->EstadoInicial());
        auto* fue = v->findChild<QComboBox*>(QStringLiteral("CboFue"));
        auto* sal = v->findChild<QComboBox*>(QStringLiteral("CboSal"));
        auto* mes = v->findChild<QComboBox*>(QStringLiteral("CboMes"));
        Elegir(fue, fue->findText(QStringLiteral("TODAS")));
        EXPECT_EQ(sal->currentText(), "General");
        Elegir(mes, 2);
        dialogos->Limpiar();
        Clic(*v, "CmdGenerar");
        EXPECT_TRUE(dialogos->registro.empty());

        // Every line of the formulary, banded through the helper the alert counts with: the
        // lines of the alert's band are exactly the ones it counted.
        Grilla* g = v->findChild<Grilla*>(QStringLiteral("VfxMed"));
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->Rows(), 4);
        QStringList enBanda;
        for (int f = 1; f < g->Rows(); ++f) {
            const BandaExistencia b = ClasificarExistencia(g->TextMatrix(f, 31), 4, 2);
            EXPECT_EQ(g->CellBackColor(f, 1), b == BandaExistencia::Adecuado ? g->CellBackColor(3, 1) : ColorExistencia(b))
                << f;
            if (c.cuenta(b)) enBanda << g->TextMatrix(f, 1);
        }
        EXPECT_EQ(g->TextMatrix(1, 31), "0.5");
        EXPECT_EQ(g->TextMatrix(2, 31), "10.0");
        EXPECT_EQ(g->TextMatrix(3, 31), "3.0");
        EXPECT_NE(g->CellBackColor(1, 1), g->CellBackColor(3, 1));
        EXPECT_EQ(enBanda, c.codigos);
        EXPECT_EQ(enBanda.size(), contados);

        // "&Cancelar" twice: empty, then closed; the main window is free again.
        Clic(*v, "CmdCancelar");
        Clic(*v, "CmdCancelar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(VentanaActual, "Mdi");
        EXPECT_TRUE(mdi->Area()->subWindowList().isEmpty());
    }
}
