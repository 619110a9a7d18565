/*
 * Shows, per source and programme, how many selected services or diagnoses were used and not used,
 * in a grid and a chart, after the user picks one of the two from a menu. Cargar records the pick
 * in opcionGrafica_, and Dibujo, PrepararImpresion and NadaCargado all read it through Servicios
 * and Diagnosticos, so Cargar must run first. A cancelled or unknown pick leaves "0", and then
 * Cargar and PrepararImpresion return false.
 */
#include "rational_use/FrmUsoGra.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "rational_use/graficas_uso.h"
#include "ui/controles.h"

namespace pluva {

namespace {

// Column 0 ("Nro") gets width 0, which hides it. The same widths go to the base window and are
// applied again after each load.
const std::vector<int> kAnchos{0, 7250, 2500, 2500, 2500};
const QString kTitulo = QStringLiteral("Uso Racional > Gráficas");

} // namespace

// Tall enough for its title row and a handful of sources and programmes; the chart takes
// the rest.
FrmUsoGra::FrmUsoGra(const QString& clave, QWidget* padre)
    : VentanaGrafica(clave, "FrmUsoGra", padre, {"VfxGra", "GrfUso", kAnchos, 5}) {
    setWindowTitle(kTitulo);
    MostrarImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\UsoGra.jpg"));
    Iniciar();
    CmdNuevo->setFocus();
}

bool FrmUsoGra::Cargar(Conexion& db) {
    // The shared "MnuOpc" menu, placed over CmdNuevo, is cut down to its first two items, which
    // are renamed for this window.
    const auto eleccion = ElegirEnMenu(PropietarioMenu::Fijo, QStringLiteral("MnuOpc"), PosicionMenuSobre(CmdNuevo, 2), [](QMenu& m) {
        for (const char* item : {"MnuOpcNr4", "MnuOpcNr3"})
            if (auto* a = m.findChild<QAction*>(QString::fromLatin1(item))) a->setVisible(false);
        if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuOpcNr1"))) a->setText(QStringLiteral("Uso de Servicios"));
        if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuOpcNr2"))) a->setText(QStringLiteral("Uso de Diagnósticos"));
    });
    opcionGrafica_ = eleccion ? eleccion->codigo : QStringLiteral("0");
    const bool servicios = Servicios();
    // With neither option chosen nothing is loaded, and the window keeps the title and image it
    // already shows.
    if (!servicios && !Diagnosticos()) return false;
    setWindowTitle(kTitulo + (servicios ? QStringLiteral(" (Uso de Servicios)") : QStringLiteral(" (Uso de Diagnósticos)")));
    MostrarImagenTitulo(PicTit, servicios ? QStringLiteral("\\Imagenes\\UsoGraNr1.jpg") : QStringLiteral("\\Imagenes\\UsoGraNr2.jpg"));
    const QString cosa = servicios ? QStringLiteral("Servicios") : QStringLiteral("Diagnósticos");
    // The grid is cleared before the new headers, so a second load replaces the first instead of
    // adding to it.
    LimpiarGrilla(*VfxGra, true);
    ConfigurarEncabezadoGrilla(*VfxGra, {QStringLiteral("Nro"), QStringLiteral("Fuente de Reposición"),
                                         cosa + QStringLiteral(" Seleccionados"), cosa + QStringLiteral(" Utilizados"),
                                         cosa + QStringLiteral(" NO Utilizados")});
    ConfigurarAnchosGrilla(*VfxGra, kAnchos);
    std::vector<QStringList> filas;
    // Each row's first cell gets the text "Fila" in the hidden Nro column; the counts are written
    // as plain integers.
    for (const FilaUso& f : FilasGraficaUso(db, servicios))
        filas.push_back({QStringLiteral("Fila"), f.etiqueta, QString::number(f.seleccionados), QString::number(f.utilizados),
                         QString::number(f.noUtilizados)});
    AgregarFilas(*VfxGra, filas);
    return true;
}

// The chart shows, per source and programme, how many of the selected are used and how many
// are not (what the chart workbook shows too).
DibujoGrafica FrmUsoGra::Dibujo() const {
    // Only diagnoses is tested here, so with nothing chosen the title reads services.
    return {Diagnosticos() ? QStringLiteral("Uso de Diagnósticos") : QStringLiteral("Uso de Servicios"), 1, {3, 4}};
}

bool FrmUsoGra::PrepararImpresion(ImpresionGrafica& impresion) {
    if (!Servicios() && !Diagnosticos()) return false;
    // Services and diagnoses print from different workbook pairs that share a name stem: one
    // workbook for the data and one for the chart.
    const QString base = Servicios() ? QStringLiteral("\\Graficas\\UsoGraPre") : QStringLiteral("\\Graficas\\UsoGraDia");
    impresion.datos = {base + QStringLiteral("Dat.kvx"), 10, true, false};
    impresion.grafica = {base + QStringLiteral("Gra.kvx"), 6, false, true};
    impresion.clave = QStringLiteral("UsoGraUso");
    return true;
}

void FrmUsoGra::NadaCargado() {
    // Puts back the generic title and image set by the constructor, undoing what Cargar changed,
    // before the base clears the rest.
    setWindowTitle(kTitulo);
    MostrarImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\UsoGra.jpg"));
    VentanaGrafica::NadaCargado();
}

} // namespace pluva
