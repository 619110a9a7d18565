#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "apoyo_core.h"
#include "core/FrmOtrLog.h"
#include "core/FrmOtrPrg.h"
#include "core/ayudas.h"
#include "core/claves.h"
#include "core/contexto.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class ProgresoTest : public CarpetaPrueba {
protected:
    void Preparar(int total, int pasos) {
        ProgresoTitulo = "Exportando...";
        ProgresoTotal = total;
        ProgresoPasos = pasos;
    }
};

TEST_F(ProgresoTest, IntervaloSegunElTotal) {
    const std::pair<int, int> casos[] = {{2, 5}, {50, 5}, {51, 10}, {100, 10}, {101, 15}, {951, 100}, {1000, 100},
                                         {1001, 110}, {1100, 110}, {1101, 120}, {1600, 160}, {1601, 200}, {50000, 200}};
    for (const auto& [total, ms] : casos) EXPECT_EQ(FrmOtrPrg::Intervalo(total), ms) << total;
    Preparar(1, 20);
    FrmOtrPrg uno;
    EXPECT_EQ(uno.Temporizador().interval(), 30);  // a single-tick showing keeps the design pace
    Preparar(300, 20);
    FrmOtrPrg trescientos;
    EXPECT_EQ(trescientos.Temporizador().interval(), 30);
    EXPECT_EQ(trescientos.windowTitle(), "Exportando...");
}

TEST_F(ProgresoTest, ModalTerminaSoloTrasSusPasos) {
    int ticks = 0;
    ModalGuion guion([&](QDialog& d) {
        auto& frm = static_cast<FrmOtrPrg&>(d);
        while (frm.isModal() && frm.result() == 0 && ticks < 100) {
            frm.Avanzar();
            ++ticks;
            EXPECT_EQ(frm.findChild<QLabel*>("LblNro")->text(), QString::number(ProgresoPorcentaje) + " %");
            EXPECT_EQ(frm.findChild<QLabel*>("LblPrg")->text(), ProgresoBarra);
        }
        return frm.result();
    });
    Preparar(300, 20);
    MostrarProgreso();
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(ProgresoPorcentaje, 19);  // the closing tick adds nothing
    EXPECT_EQ(ProgresoBarra, QString(19, '|'));
    EXPECT_EQ(ProgresoPasos, 20);
    // A second step goes on from there, counting its own ticks afresh.
    ticks = 0;
    Preparar(300, 30);
    MostrarProgreso();
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(ProgresoPorcentaje, 48);
    EXPECT_EQ(ProgresoPasos, 30);
}

TEST_F(ProgresoTest, AlLlegarACienSeReinicia) {
    ModalGuion guion([&](QDialog& d) {
        auto& frm = static_cast<FrmOtrPrg&>(d);
        for (int i = 0; i < 200 && frm.result() == 0; ++i) frm.Avanzar();
        return frm.result();
    });
    ProgresoPorcentaje = 95;
    ProgresoBarra = QString(95, '|');
    Preparar(300, 10);
    MostrarProgreso();
    EXPECT_EQ(ProgresoPorcentaje, 0);  // never above 100, then reset for the next task
    EXPECT_EQ(ProgresoBarra, "");
    EXPECT_EQ(ProgresoPasos, 0);
    // A modal showing with no steps set still ends.
    Preparar(300, 0);
    MostrarProgreso();
    EXPECT_EQ(ProgresoPorcentaje, 0);
}

TEST_F(ProgresoTest, SinModoQuedaHastaCerrar) {
    Preparar(1, 0);
    FrmOtrPrg* frm = MostrarProgresoSinModo();
    ASSERT_NE(frm, nullptr);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(ProgresoPorcentaje, 1);  // one tick at once
    EXPECT_EQ(ProgresoBarra, "|");
    EXPECT_EQ(MostrarProgresoSinModo(), frm);  // shown once
    for (int i = 0; i < 5; ++i) frm->Avanzar();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(ProgresoActual(), frm);
    CerrarProgreso();
    EXPECT_EQ(ProgresoActual(), nullptr);
    CerrarProgreso();  // closing a closed window is ignored
}

TEST_F(ProgresoTest, ElTemporizadorRealAvanzaYTermina) {
    Preparar(2, 3);  // 5 ms ticks, no hook: the real modal loop must return by itself
    MostrarProgreso();
    EXPECT_EQ(ProgresoPorcentaje, 2);
}

// The caption shows whole in the title bar, the longest the program gives it among them: the
// window is as wide as its text in the bold title font plus the window's icon and buttons. A
// caption wider than the screen leaves the window within the screen.
TEST_F(ProgresoTest, ElTituloCabeEnteroEnLaBarra) {
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const QString titulos[] = {QStringLiteral("Generando..."), QStringLiteral("Guardando el Back Up..."),
                               QStringLiteral("Copiando la base de datos de la gestión 2025..."),
                               QStringLiteral("Verificando la base de datos de la gestión 2025...")};
    for (const QString& titulo : titulos) {
        SCOPED_TRACE(titulo.toStdString());
        PrepararProgreso(titulo);
        FrmOtrPrg* frm = MostrarProgresoSinModo();
        QApplication::processEvents();
        EXPECT_EQ(frm->windowTitle(), titulo);
        EXPECT_GE(frm->width(), QFontMetrics(negrita).horizontalAdvance(titulo) + 120);
        CerrarProgreso();
    }
    PrepararProgreso(QString(400, QLatin1Char('M')));
    FrmOtrPrg* frm = MostrarProgresoSinModo();
    QApplication::processEvents();
    EXPECT_LE(frm->width(), frm->screen()->availableGeometry().width());
    EXPECT_GE(frm->width(), 320);
    CerrarProgreso();
}

// The title bar is drawn by the window manager in a font of its own and may cut the caption:
// the window shows it whole above the bar, on one line, the longest captions the program gives
// it among them, and a caption changed while the window is shown follows.
TEST_F(ProgresoTest, ElTituloSeLeeEnteroEnLaVentana) {
    const QString titulos[] = {QStringLiteral("Verificando la base de datos de la gestión 2025..."),
                               QStringLiteral("Copiando la base de datos de la gestión 2025..."),
                               QStringLiteral("Leyendo las prescripciones (VOTRA)..."),
                               QStringLiteral("Leyendo el archivo de distribución..."),
                               QStringLiteral("Restaurando la base de datos..."),
                               QStringLiteral("Abriendo Gestión 2026...")};
    const auto enteroEnLaVentana = [](FrmOtrPrg& frm, const QString& titulo) {
        auto* etiqueta = frm.findChild<QLabel*>("LblTitulo");
        ASSERT_NE(etiqueta, nullptr);
        EXPECT_TRUE(etiqueta->isVisible());
        EXPECT_EQ(etiqueta->text(), titulo);
        EXPECT_FALSE(etiqueta->wordWrap());
        // As wide as its text: nothing cut nor elided.
        const int texto = etiqueta->fontMetrics().horizontalAdvance(titulo);
        EXPECT_GE(etiqueta->contentsRect().width(), texto);
        EXPECT_GE(etiqueta->height(), etiqueta->fontMetrics().height());
        const QRect enVentana(etiqueta->mapTo(&frm, QPoint(0, 0)), etiqueta->size());
        EXPECT_TRUE(frm.rect().contains(enVentana));
        // Above the bar.
        EXPECT_LE(enVentana.bottom(), frm.findChild<QLabel*>("LblPrg")->geometry().top());
    };
    for (const QString& titulo : titulos) {
        SCOPED_TRACE(titulo.toStdString());
        PrepararProgreso(titulo);
        FrmOtrPrg* frm = MostrarProgresoSinModo();
        QApplication::processEvents();
        enteroEnLaVentana(*frm, titulo);
        CerrarProgreso();
        QApplication::processEvents();
    }
    PrepararProgreso(QStringLiteral("Generando..."));
    FrmOtrPrg* frm = MostrarProgresoSinModo();
    QApplication::processEvents();
    frm->setWindowTitle(titulos[0]);
    QApplication::processEvents();
    enteroEnLaVentana(*frm, titulos[0]);
    CerrarProgreso();
}

class ClaveTest : public BaseCore {
protected:
    void SetUp() override {
        BaseCore::SetUp();
        UsarCostoMinimoClaves(true);
        Db().Ejecutar("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw) VALUES (1, 'ANA', ?1), (2, 'LUIS', ?2)",
                      {CifrarClave("CLAVE1"), CifrarClave("OTRA2")});
        CerrarConexion();
        UsuarioActual = 1;
    }
    // Types `clave` (each entry one attempt) and presses "&Aceptar"; the last entry may be "<Esc>".
    bool Intentar(const QStringList& intentos, QString* usuario = nullptr) {
        ModalGuion guion([&](QDialog& d) {
            auto& frm = static_cast<FrmOtrLog&>(d);
            frm.show();
            if (usuario) *usuario = frm.LblUsu->text();
            for (const auto& intento : intentos) {
                if (intento == "<Esc>") {
                    QTest::keyClick(frm.TxtCon, Qt::Key_Escape);
                    break;
                }
                frm.TxtCon->clear();
                QTest::keyClicks(frm.TxtCon, intento);
                QTest::keyClick(frm.TxtCon, Qt::Key_Return);  // Enter moves to "&Aceptar"
                EXPECT_EQ(frm.focusWidget(), frm.CmdAceptar);
                QTest::mouseClick(frm.CmdAceptar, Qt::LeftButton);
                if (frm.result() != 0 || !frm.isVisible()) break;
            }
            return frm.result();
        });
        const bool correcta = idUsuario < 0 ? MostrarFrmOtrLog() : MostrarFrmOtrLog(nullptr, idUsuario);
        if (correcta) ++llamadas;  // the waiting window runs its step
        return correcta;
    }
    int idUsuario = -1;  // the operator's password
    int llamadas = 0;
};

TEST_F(ClaveTest, ClaveCorrectaLlamaALaVentanaQueEspera) {
    QString usuario;
    EXPECT_TRUE(Intentar({"clave1"}, &usuario));  // typed in lower case, turned to upper case
    EXPECT_EQ(usuario, "ANA");
    EXPECT_EQ(llamadas, 1);
    EXPECT_TRUE(dialogos->registro.empty());
    EXPECT_FALSE(ConexionAbierta());
}

TEST_F(ClaveTest, ClaveVaciaOIncorrectaNoLlamaANada) {
    EXPECT_FALSE(Intentar({"", "OTRA2", "CLAVE", "<Esc>"}));
    EXPECT_EQ(llamadas, 0);
    EXPECT_EQ(dialogos->Textos(), QStringList({"Registrar la contraseña.", "La contraseña no es correcta.",
                                               "La contraseña no es correcta."}));
}

TEST_F(ClaveTest, ErrorYLuegoAciertoEnLaMismaVentana) {
    ModalGuion guion([&](QDialog& d) {
        auto& frm = static_cast<FrmOtrLog&>(d);
        QTest::keyClicks(frm.TxtCon, "MAL");
        frm.CmdAceptar_Click();
        EXPECT_EQ(ColorFondo(frm.TxtCon), ColorRojo);
        EXPECT_EQ(frm.result(), 0);
        frm.TxtCon->clear();
        QTest::keyClicks(frm.TxtCon, "CLA'VE1");  // the apostrophe never reaches the box
        EXPECT_EQ(frm.TxtCon->text(), "CLAVE1");
        frm.CmdAceptar_Click();
        return frm.result();
    });
    EXPECT_TRUE(MostrarFrmOtrLog());
}

// The caption "Registrar Contraseña" shows whole in the title bar: the window is as wide as
// its text in the bold title font plus the window's icon and its three buttons.
TEST_F(ClaveTest, ElTituloCabeEnteroEnLaBarra) {
    int ancho = 0, necesario = 0;
    ModalGuion guion([&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        QFont titulo = d.font();
        titulo.setBold(true);
        necesario = QFontMetrics(titulo).horizontalAdvance(d.windowTitle()) + 4 * 24 + 24;
        ancho = d.width();
        return 0;
    });
    MostrarFrmOtrLog();
    EXPECT_GT(necesario, 0);
    EXPECT_GE(ancho, necesario);
}

TEST_F(ClaveTest, InactivarUsuarioPideLaClaveDeEseUsuario) {
    idUsuario = 2;
    QString usuario;
    EXPECT_FALSE(Intentar({"CLAVE1", "<Esc>"}, &usuario));  // the operator's password is not the one asked
    EXPECT_EQ(usuario, "LUIS");
    EXPECT_TRUE(Intentar({"OTRA2"}));
    EXPECT_EQ(llamadas, 1);
}

TEST_F(ClaveTest, ClaveGuardadaEnClaroNoSeAcepta) {
    Db().Ejecutar("UPDATE TblUsuarios SET UsuPsw = 'CLAVE1' WHERE UsuId = 1");
    CerrarConexion();
    EXPECT_FALSE(Intentar({"CLAVE1", "<Esc>"}));
    EXPECT_EQ(llamadas, 0);
}

TEST_F(ClaveTest, UnUsuarioSinFilaNoTieneClaveCorrecta) {
    idUsuario = 9;
    QString usuario;
    EXPECT_FALSE(Intentar({"CLAVE1", "<Esc>"}, &usuario));
    EXPECT_EQ(usuario, "");
    EXPECT_EQ(dialogos->Textos(), QStringList{"La contraseña no es correcta."});
    EXPECT_EQ(llamadas, 0);
}

} // namespace
