/*
 * Shows counts of selected supplies as a grid and chart on top of VentanaGrafica. Cargar first
 * offers a menu with only one visible option. Choosing it sets opcionGrafica_ to "Uno", retitles
 * the window and refills the grid from ConteosSeleccion. Dibujo tells the base which grid columns
 * to chart. PrepararImpresion names the print workbooks only while opcionGrafica_ is "Uno", so
 * nothing prints before a successful load or after the menu is dismissed.
 */
#include "catalog/FrmSelGra.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "catalog/seleccion_reportes.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "ui/controles.h"

namespace pluva {

namespace {
// Widths in grid units for the five columns set in Cargar. The "Nro" column gets width 0.
const std::vector<int> kAnchosGrafica = {0, 7250, 2500, 2500, 2500};
} // namespace

// Tall enough for its title row and the four families; the chart takes the rest.
FrmSelGra::FrmSelGra(const QString& clave, QWidget* padre)
    : VentanaGrafica(clave, "FrmSelGra", padre, {"VfxGra", "GrfSel", kAnchosGrafica, 4}) {
    setWindowTitle(QStringLiteral("Selección > Gráficas"));
    MostrarImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\SelGra.jpg"));
    Iniciar();
    CmdNuevo->setFocus();
}

bool FrmSelGra::Cargar(Conexion& db) {
    // The shared option menu is trimmed here: items Nr2 to Nr4 are hidden and Nr1 is relabelled,
    // so the user sees a single choice.
    const auto eleccion = ElegirEnMenu(PropietarioMenu::Fijo, QStringLiteral("MnuOpc"), PosicionMenuSobre(CmdNuevo, 1), [](QMenu& m) {
        for (const char* item : {"MnuOpcNr4", "MnuOpcNr3", "MnuOpcNr2"})
            if (auto* a = m.findChild<QAction*>(QString::fromLatin1(item))) a->setVisible(false);
        if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuOpcNr1"))) a->setText(QStringLiteral("Selección de Suministros"));
    });
    // A dismissed menu gives "0", which takes the branch below.
    opcionGrafica_ = eleccion ? eleccion->codigo : QStringLiteral("0");
    // Any code but "Uno" restores the plain title and picture and returns false, leaving the grid
    // untouched.
    if (opcionGrafica_ != QLatin1String("Uno")) {
        setWindowTitle(QStringLiteral("Selección > Gráficas"));
        MostrarImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\SelGra.jpg"));
        return false;
    }
    setWindowTitle(QStringLiteral("Selección > Gráficas (Selección de Suministros)"));
    MostrarImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\SelGraNr1.jpg"));
    // The grid is cleared and its header and widths are set before the rows are added, so the rows
    // land in the five-column layout.
    LimpiarGrilla(*VfxGra, true);
    ConfigurarEncabezadoGrilla(*VfxGra, {QStringLiteral("Nro"), QStringLiteral("Selección"),
                                         QStringLiteral("Seleccionados Total"), QStringLiteral("Seleccionados Esenciales"),
                                         QStringLiteral("Seleccionados NO Esenciales")});
    ConfigurarAnchosGrilla(*VfxGra, kAnchosGrafica);
    AgregarFilas(*VfxGra, ConteosSeleccion(db));
    return true;
}

// Chart title, then the label column and the series columns, numbered in the grid's header order
// from Cargar: 1 is "Selección", and 2 to 4 are the three counts.
DibujoGrafica FrmSelGra::Dibujo() const { return {QStringLiteral("Selección de Suministros"), 1, {2, 3, 4}}; }

bool FrmSelGra::PrepararImpresion(ImpresionGrafica& impresion) {
    // Refuses to print unless the last menu choice loaded the counts.
    if (opcionGrafica_ != QLatin1String("Uno")) return false;
    impresion.datos = {QStringLiteral("\\Graficas\\SelGraSelDat.kvx"), 10, true, false};
    impresion.grafica = {QStringLiteral("\\Graficas\\SelGraSelGra.kvx"), 6, false, true};
    impresion.clave = QStringLiteral("SelGraSel");
    return true;
}

} // namespace pluva
