#pragma once
// The menu tree of the main window: every entry with its caption, designer shortcut,
// window key and the stage profiles that enable it, and the users' shortcut codes.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace pluva {

enum class TipoEntrada { Menu, Submenu, Comando, Separador };

// Profiles as bit positions of EntradaMenu::perfiles: stages 0 to 12, and the update
// phase before any stage is recorded.
inline constexpr int PerfilActualizacion = 13;

struct EntradaMenu {
    QString nombre;      // MnuAlmEnt
    QString padre;       // "" for the menus on the bar
    QString titulo;      // caption as designed
    QString atajo;       // designer shortcut ("Ctrl+E", "F9") or ""
    QString clave;       // window key stored by the command, "" when none
    TipoEntrada tipo = TipoEntrada::Comando;
    std::uint16_t perfiles = 0;      // profiles that enable the entry
    bool gobernada = false;          // written by the profiles
    bool condicionalCuarta = false;  // enabled in stage 4 only when AdmCt4 is 1
};

// The 250 entries, menus left to right and entries top to bottom.
const std::vector<EntradaMenu>& ArbolMenu();
// The entry of that name, or nullptr.
const EntradaMenu* BuscarEntrada(const QString& nombre);
// The window command whose stored key is `clave` ("AlmEnt" → MnuAlmEnt), or nullptr.
const EntradaMenu* BuscarComandoPorClave(const QString& clave);
// True when `perfil` (0-12 or PerfilActualizacion) enables the entry; admCt4 is the
// facility's consumption option (only stage 4 reads it).
bool HabilitadaEnPerfil(const EntradaMenu& entrada, int perfil, int admCt4);

// The users' shortcut codes, in the order the dispatcher compares them.
const QStringList& CodigosAccesoDirecto();
// The menu entry a shortcut code runs ("SelPrePre" → MnuSelPrePrs); "" when the code names none.
QString EntradaDeAccesoDirecto(const QString& codigo);

} // namespace pluva
