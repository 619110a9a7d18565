// How a window opens and looks: at its designed size inside the client area (grids with
// all their columns in sight, whole captions, fixed designs fixed), and locked boxes and
// grids that keep their colours with dark, legible text.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/ayudas.h"
#include "core/grillas.h"
#include "platform/colores.h"
#include "platform/grilla.h"
#include "ui/tamano.h"

namespace pluva {
namespace {

// A window as the kit's windows are made: a grid over a line of boxes.
struct VentanaPrueba {
    QWidget ventana;
    Grilla* grilla = new Grilla(&ventana);
    QLineEdit* caja = new QLineEdit(&ventana);
    VentanaPrueba() {
        auto* capa = new QVBoxLayout(&ventana);
        capa->addWidget(grilla, 1);
        capa->addWidget(caja);
    }
};

// The window opened in a client area as the main window opens it.
struct Area {
    QMdiArea area;
    Area() {
        area.resize(AreaClienteDisenada() + QSize(20, 20));
        area.show();
    }
    QMdiSubWindow* Abrir(QWidget& ventana) {
        QMdiSubWindow* sub = area.addSubWindow(&ventana);
        ventana.show();
        sub->show();
        AbrirAlTamanoDisenado(&ventana, sub, AreaClienteDisenada());
        QApplication::processEvents();
        return sub;
    }
};

TEST(TamanoDisenado, LasGrillasMuestranTodasSusColumnasDentroDelArea) {
    struct Caso {
        std::vector<int> anchos;  // twips
        bool despues;             // the columns are set only after opening (by "&Nuevo")
        bool declarado;           // ... with the widest design declared at construction
    };
    for (const Caso& caso : {Caso{{750, 6000, 4000, 4000}, false, false},
                             Caso{{700, 5900, 300, 300, 3250, 3000, 1300}, true, true},
                             Caso{{700, 5900, 300, 300, 3250, 3000, 1300}, true, false},  // the window grows
                             Caso{{500, 3450, 1680, 1050}, false, false}}) {
        Area area;
        auto* v = new VentanaPrueba;
        v->ventana.setWindowTitle(QStringLiteral("Administración > Registros > Medicamentos NO Esenciales"));
        const int columnas = static_cast<int>(caso.anchos.size());
        if (caso.despues) {
            if (caso.declarado) FijarAnchoDisenado(v->grilla, caso.anchos);
        } else {
            v->grilla->SetCols(columnas);
            ConfigurarAnchosGrilla(*v->grilla, caso.anchos);
        }
        QMdiSubWindow* sub = area.Abrir(v->ventana);
        if (caso.despues) {
            v->grilla->SetCols(columnas);
            ConfigurarAnchosGrilla(*v->grilla, caso.anchos);
        }
        QApplication::processEvents();
        const QSize limite = AreaClienteDisenada();
        EXPECT_LE(sub->width(), limite.width());
        EXPECT_LE(sub->height(), limite.height());
        EXPECT_EQ(v->grilla->horizontalScrollBar()->maximum(), 0) << "columns hidden sideways";
        for (std::size_t c = 0; c < caso.anchos.size(); ++c) EXPECT_EQ(v->grilla->ColWidth(static_cast<int>(c)), caso.anchos[c]);
        // The caption in full.
        EXPECT_GT(sub->width(), QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(v->ventana.windowTitle()));
    }
}

TEST(TamanoDisenado, UnDisenoDelAreaClienteAbreFijo) {
    Area area;
    auto* v = new VentanaPrueba;
    FijarTamanoDisenado(&v->ventana, 15210, 9435);
    QMdiSubWindow* sub = area.Abrir(v->ventana);
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_LE(sub->width(), AreaClienteDisenada().width());
    EXPECT_GE(sub->width(), AreaClienteDisenada().width() - 2);
}

TEST(TamanoDisenado, UnaCajaTomaElAnchoDeLoQueMuestra) {
    QLineEdit caja;
    FijarCaracteres(&caja, 40);
    caja.setText(QStringLiteral("CENTRO DE SALUD SANTA ELENA DEL NORTE"));
    caja.resize(caja.minimumWidth(), caja.sizeHint().height());
    EXPECT_LE(caja.fontMetrics().horizontalAdvance(caja.text()), caja.contentsRect().width() - 8);
}

// The darkest and the most common colour inside a widget's picture.
QRgb MasOscuro(const QImage& imagen) {
    QRgb oscuro = qRgb(255, 255, 255);
    for (int y = 3; y < imagen.height() - 3; ++y)
        for (int x = 3; x < imagen.width() - 3; ++x)
            if (qGray(imagen.pixel(x, y)) < qGray(oscuro)) oscuro = imagen.pixel(x, y);
    return oscuro;
}

TEST(Aspecto, LasCajasBloqueadasConservanSuColorConTextoOscuro) {
    struct Caso {
        ColorVB color;
        const char* estado;
    };
    for (const Caso caso : {Caso{ColorAqua, "guardado"}, Caso{ColorSombraBoton, "bloqueado"}, Caso{ColorBlanco, "en uso"}}) {
        SCOPED_TRACE(caso.estado);
        QLineEdit caja;
        caja.setText(QStringLiteral("PARACETAMOL"));
        caja.resize(200, 24);
        FijarColorFondo(&caja, caso.color);
        caja.setEnabled(false);
        EXPECT_EQ(caja.palette().color(QPalette::Disabled, QPalette::Base), AColorQt(caso.color));
        EXPECT_LT(qGray(caja.palette().color(QPalette::Disabled, QPalette::Text).rgb()), 60);
        const QImage imagen = caja.grab().toImage();
        EXPECT_LT(qGray(MasOscuro(imagen)), 80) << "the text is drawn dark";
        EXPECT_EQ(imagen.pixelColor(imagen.width() - 6, imagen.height() / 2).rgb(), AColorQt(caso.color).rgb());
    }
    Grilla grilla;
    grilla.SetCols(2);
    grilla.SetRows(2);
    grilla.SetTextMatrix(1, 1, QStringLiteral("AMOXICILINA"));
    ResaltarGrillaCompleta(grilla);
    grilla.setEnabled(false);
    EXPECT_LT(qGray(grilla.palette().color(QPalette::Disabled, QPalette::Text).rgb()), 60);
}

} // namespace
} // namespace pluva
