/*
 * Shows one storage figure chosen from a popup menu over "&Nuevo". Cargar opens the menu, stores
 * the chosen code in graficaActual_ and fills the grid from the database. Dibujo and
 * PrepararImpresion then read graficaActual_ to tell the base window which grid columns to chart
 * and which templates to print. A code that names no figure leaves "0", and both then return
 * nothing.
 */
#include "storage/FrmAlmGra.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "ui/controles.h"

namespace pluva {

FrmAlmGra::FrmAlmGra(const QString& clave, QWidget* padre)
    : VentanaGrafica(clave, "FrmAlmGra", padre, {"VfxGra", "GrfAlm", DisenoGrafica(GraficaAlmacen::Tendencia).anchos, 4}) {
    setWindowTitle(QStringLiteral("Almacenamiento > Gráficas"));
    MostrarImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\AlmGra.jpg"));
    Iniciar();
    CmdNuevo->setFocus();
}

bool FrmAlmGra::Cargar(Conexion& db) {
    // The four items are labelled in order with the names of figures 1 to 4, so item MnuOpcNrK
    // shows the name of figure K.
    MostrarMenuEmergente(PropietarioMenu::Fijo, QStringLiteral("MnuOpc"), PosicionMenuSobre(CmdNuevo, 4), [](QMenu& m) {
        const char* items[] = {"MnuOpcNr1", "MnuOpcNr2", "MnuOpcNr3", "MnuOpcNr4"};
        for (int i = 0; i < 4; ++i)
            if (auto* a = m.findChild<QAction*>(QString::fromLatin1(items[i]))) {
                a->setVisible(true);
                a->setText(DisenoGrafica(static_cast<GraficaAlmacen>(i + 1)).nombre);
            }
    });
    // When GraficaDeCodigo rejects the code, resetting to "0" and restoring the plain title makes
    // Dibujo and PrepararImpresion decline as well.
    graficaActual_ = AccionMenu;
    GraficaAlmacen g{};
    if (!GraficaDeCodigo(graficaActual_, &g)) {
        graficaActual_ = QStringLiteral("0");
        setWindowTitle(QStringLiteral("Almacenamiento > Gráficas"));
        MostrarImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\AlmGra.jpg"));
        return false;
    }
    const DisenoGraficaAlmacen& d = DisenoGrafica(g);
    setWindowTitle(QStringLiteral("Almacenamiento > Gráficas (") + d.nombre + QStringLiteral(")"));
    MostrarImagenTitulo(PicTit, d.imagen);
    LimpiarGrilla(*VfxGra, true);
    ConfigurarEncabezadoGrilla(*VfxGra, d.titulos);
    ConfigurarAnchosGrilla(*VfxGra, d.anchos);
    AgregarFilas(*VfxGra, FilasGraficaAlmacen(db, g, GestionActual));
    return true;
}

DibujoGrafica FrmAlmGra::Dibujo() const {
    GraficaAlmacen g{};
    if (!GraficaDeCodigo(graficaActual_, &g)) return {};
    const DisenoGraficaAlmacen& d = DisenoGrafica(g);
    // The use figure takes its categories from column 1 and its series from columns 2 to 4; the
    // other figures use column 0 for categories.
    if (g == GraficaAlmacen::Uso) return {d.nombre, 1, {2, 3, 4}};
    // The months are the categories: one line per row would need the grid turned; each
    // month column is a series over the rows.
    std::vector<int> meses;
    // Columns 2 to 13 give the twelve month series.
    for (int c = 2; c <= 13; ++c) meses.push_back(c);
    return {d.nombre, 0, meses};
}

bool FrmAlmGra::PrepararImpresion(ImpresionGrafica& impresion) {
    GraficaAlmacen g{};
    if (!GraficaDeCodigo(graficaActual_, &g)) return false;
    const DisenoGraficaAlmacen& d = DisenoGrafica(g);
    impresion.datos = {d.plantillaDatos, 10, true, false};
    impresion.grafica = {d.plantillaGrafica, d.filaGrafica, false, true};
    impresion.clave = d.clave;
    return true;
}

} // namespace pluva
