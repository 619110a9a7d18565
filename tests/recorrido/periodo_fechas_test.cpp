// Enter in the date pickers of every report window that shows a pair of them: a valid
// period runs the search, an invalid one is refused with its warning and searches nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "core/menus_emergentes.h"
#include "dispensing/registro_distribucion.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "rational_use/registro_uso_racional.h"
#include "storage/registro.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

// Registers the store, rational-use and dispensing windows so every key the test opens exists,
// then swaps the sources pop-up and the menu hook for ones that pick the first visible source.
class PeriodoFechas : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasAlmacen();
        RegistrarVentanasUsoRacional();
        RegistrarVentanasDistribucion();
        // The sources pop-up, whether a window builds it or asks for it: the first source it
        // offers.
        FijarMenusEmergentes([](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu& ajustar) {
            // Builds the four source actions and lets the window's adjustment hide some. For any
            // menu other than MnuFue, OpcionMenu stays 0.
            QMenu m;
            for (int i = 1; i <= 4; ++i) m.addAction(QStringLiteral("F%1").arg(i))->setObjectName(QStringLiteral("MnuFueFu%1").arg(i));
            if (ajustar) ajustar(m);
            OpcionMenu = 0;
            if (menu != QLatin1String("MnuFue")) return;
            // Counting down from 4 to 1 means the last write is the lowest visible number.
            // Example: with F1 hidden, OpcionMenu becomes 4, then 3, then 2, and ends at 2. With
            // none visible it stays 0.
            for (int i = 4; i >= 1; --i)
                if (m.findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(i))->isVisible()) OpcionMenu = i;
        });
        // Triggers only the first visible source action, in the order F1 to F4. A menu without
        // these actions has nothing triggered.
        FijarGanchoMenu([](QMenu& menu) {
            for (int i = 1; i <= 4; ++i)
                if (QAction* a = menu.findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(i)); a && a->isVisible()) {
                    a->trigger();
                    return;
                }
        });
    }
    // Clears both hooks before the base teardown so they cannot reach later tests.
    void TearDown() override {
        FijarGanchoMenu({});
        FijarMenusEmergentes({});
        VentanaPrueba::TearDown();
    }
};

TEST_F(PeriodoFechas, EnterBuscaSoloConUnPeriodoValido) {
    struct Ventana {
        const char* clave;
        const char* columna;  // the search column that shows the pickers
    };
    const Ventana ventanas[] = {
        {"AlmRepPmoEnt", "Periodo"},
        {"AlmRepPmoPos", "Periodo"},
        {"AlmRepPmoNeg", "Periodo"},
        {"AlmRepPmoCon", "Periodo"},
        {"AlmRepInv", "Fecha de Inventario"},
        {"UsoRepPdiPre", "Periodo de Atención"},
        {"UsoRepPdiDia", "Periodo de Atención"},
        {"UsoRepPdiSum", "Periodo de Atención"},
        {"DisRepSdo", "Fecha de Saldos"},
    };
    struct Periodo {
        QDate desde, hasta;
        const char* aviso;  // nullptr: valid, the search runs
    };
    // Two valid periods (a span and a single day), then one starting before 2026, one ending after
    // it, and one reversed. The last expects a different warning from the two out-of-period cases.
    const Periodo periodos[] = {
        {QDate(2026, 3, 1), QDate(2026, 6, 30), nullptr},
        {QDate(2026, 6, 30), QDate(2026, 6, 30), nullptr},
        {QDate(2025, 12, 31), QDate(2026, 6, 30), "El periodo no puede estar fuera de la gestión 2026."},
        {QDate(2026, 3, 1), QDate(2027, 1, 1), "El periodo no puede estar fuera de la gestión 2026."},
        {QDate(2026, 7, 1), QDate(2026, 6, 30), "El periodo seleccionado es incorrecto."},
    };
    for (const Ventana& v : ventanas) {
        SCOPED_TRACE(v.clave);
        Abrir(QString::fromLatin1(v.clave));
        Pulsar("CmdNuevo");
        auto* columnas = Control<QComboBox>("CboCol");
        ASSERT_NE(columnas, nullptr);
        // findText needs an exact match, so a window without this column stops the test at the
        // next assert.
        const int indice = columnas->findText(QString::fromUtf8(v.columna));
        ASSERT_GE(indice, 0);
        columnas->setCurrentIndex(indice);
        // setCurrentIndex does not emit activated, so the signal is sent by hand for the window to
        // react and show its pickers.
        Q_EMIT columnas->activated(indice);
        auto* desde = Control<SelectorFecha>("DtpIni");
        auto* hasta = Control<SelectorFecha>("DtpFin");
        ASSERT_TRUE(desde && hasta);
        ASSERT_TRUE(desde->isVisible());
        Grilla& grilla = Vfx("VfxRep");
        for (const Periodo& p : periodos) {
            for (const char* picker : {"DtpIni", "DtpFin"}) {
                // A disabled picker is skipped, so each period is tried once per enabled picker.
                if (!Control<SelectorFecha>(picker)->isEnabled()) continue;
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(picker), p.desde.toString(Qt::ISODate),
                                                            p.hasta.toString(Qt::ISODate))
                                 .toStdString());
                desde->FijarFecha(p.desde);
                hasta->FijarFecha(p.hasta);
                // A row no search leaves behind: a search empties the grid first.
                grilla.SetRows(2);
                grilla.SetTextMatrix(1, 0, QStringLiteral("SIN BUSCAR"));
                dialogos->Limpiar();
                Tecla(picker, Qt::Key_Return);
                // Fewer than two rows also counts as searched, because a search that finds nothing
                // leaves the grid emptied past row 1.
                const bool buscado = grilla.Rows() < 2 || grilla.TextMatrix(1, 0) != QLatin1String("SIN BUSCAR");
                if (p.aviso) {
                    // A refused period must show exactly its one warning and nothing else.
                    EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(p.aviso)});
                    EXPECT_FALSE(buscado);
                } else {
                    // A valid period may show other messages, but never either period warning.
                    EXPECT_FALSE(dialogos->Dijo(QStringLiteral("El periodo seleccionado es incorrecto.")));
                    EXPECT_FALSE(dialogos->Dijo(QStringLiteral("El periodo no puede estar fuera de la gestión 2026.")));
                    EXPECT_TRUE(buscado);
                }
            }
        }
        // Closed before the next key opens, so controls found by name belong to the next window.
        CerrarVentana();
    }
}

} // namespace
} // namespace pluva::prueba
