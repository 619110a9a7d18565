/*
 * Runs the selection windows for services, programmes and kits on top of VentanaEditorSeleccion.
 * The window key picks the EditorPrestaciones list, title and picture once, in the constructor.
 * For "SelPrePrp", CmdNuevo_Click first asks which programme from a menu, switches the editor to
 * source 2 with it and retitles the window, then hands on to the base handler. For every other key
 * it hands on directly. Preparar only opens the editor with whatever source it was last given.
 * ImagenFuente1 chooses the picture variant by the name of source 1.
 */
#include "catalog/FrmSelPre.h"

#include <QPushButton>

#include "catalog/marco_listas_seleccion.h"
#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "domain/conteos.h"
#include "domain/parametros.h"

namespace pluva {

// For example, the base "\\Imagenes\\SelPrePrs" with source name "ZEB" gives
// "\\Imagenes\\SelPrePrsZEB.jpg". Any name other than the two checked gives
// "\\Imagenes\\SelPrePrs.jpg".
QString ImagenFuente1(const QString& base) {
    if (NombreFuente1 == QStringLiteral("Ley Nº 812")) return base + QStringLiteral("L812.jpg");
    if (NombreFuente1 == QStringLiteral("ZEB")) return base + QStringLiteral("ZEB.jpg");
    return base + QStringLiteral(".jpg");
}

FrmSelPre::FrmSelPre(const QString& clave, QWidget* padre) : VentanaEditorSeleccion(clave, "FrmSelPre", padre, false) {
    // An unknown key keeps the services list, the generic title and an empty picture.
    ListaPrestaciones lista = ListaPrestaciones::Servicios;
    QString titulo = QStringLiteral("Selección > Prestaciones");
    QString imagen;
    if (clave == QLatin1String("SelPrePrs")) {
        titulo = QStringLiteral("Selección > Servicios > Servicios ") + NombreFuente1;
        imagen = ImagenFuente1(QStringLiteral("\\Imagenes\\SelPrePrs"));
    } else if (clave == QLatin1String("SelPrePrp")) {
        titulo = QStringLiteral("Selección > Servicios > Servicios ") + NombreFuente2;
        imagen = QStringLiteral("\\Imagenes\\SelPrePrp.jpg");
    } else if (clave == QLatin1String("SelPrg")) {
        lista = ListaPrestaciones::Programas;
        titulo = QStringLiteral("Selección > Programas de Salud");
        imagen = QStringLiteral("\\Imagenes\\SelPrg.jpg");
    } else if (clave == QLatin1String("SelBqs")) {
        lista = ListaPrestaciones::Botiquines;
        titulo = QStringLiteral("Selección > Botiquines");
        imagen = QStringLiteral("\\Imagenes\\SelBqs.jpg");
    }
    editor_ = new EditorPrestaciones(*marco_, this, lista, false);
    // Every window starts on source 1 with no programme. Only "SelPrePrp" moves to source 2, in
    // CmdNuevo_Click.
    editor_->FijarFuente(1, 0);
    Montar(titulo, imagen);
}

void FrmSelPre::CmdNuevo_Click() {
    if (Clave() == QLatin1String("SelPrePrp")) {
        // Which programme: one of the active programmes with their own service list.
        bool hay = false;
        std::optional<EleccionMenu> elegido;
        // The menu opens inside the data call, so the count and the choice happen in one call. A
        // failed call, or a count of zero, leaves without starting a cycle.
        if (!Datos().Ejecutar([&](Conexion& db) {
                hay = ContarProgramas(db, QStringLiteral("Pre")) > 0;
                if (!hay) return;
                elegido = ElegirEnMenu(PropietarioMenu::Variable, QStringLiteral("MnuPrg"),
                                       PosicionMenuSobre(CmdNuevo, NumeroProgramas));
            }))
            return;
        if (!hay) return;
        // A dismissed menu or item 0 colours "&Nuevo" yellow and gives it focus as a cue. The base
        // handler is not called, so no cycle starts.
        if (!elegido || elegido->numero == 0) {
            FijarColorFondo(CmdNuevo, ColorAmarillo);
            CmdNuevo->setFocus();
            return;
        }
        // The programme and source are stored before the base handler runs, so the cycle it starts
        // uses this programme and the title shows the programme's code.
        programa_ = elegido->numero;
        editor_->FijarFuente(2, programa_);
        setWindowTitle(QStringLiteral("Selección > Servicios > Servicios ") + NombreFuente2 + QStringLiteral(" (") +
                       elegido->codigo + QStringLiteral(")"));
    }
    VentanaEditorSeleccion::CmdNuevo_Click();
}

// Opens whichever list the constructor chose, with the source and programme last given to the
// editor.
void FrmSelPre::Preparar(Conexion& db) { editor_->Abrir(db); }

} // namespace pluva
