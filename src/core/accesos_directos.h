#pragma once
// The users' function-key shortcuts: the code stored in UsuVe1..UsuVe6 and the menu path
// the user sees and chooses for it. The list the user chooses from holds 104 paths in a
// fixed order ("Ninguna" first); two of them have no code of their own and store "0"; three
// codes are known (shown and converted) but not offered. The services entries carry the
// current display names of sources 1 and 2, so they follow a renamed source.
#include <QString>
#include <QStringList>

namespace pluva {

// The 104 paths offered, in order, with the current source names.
QStringList RutasAccesoDirecto();
// The path shown for a stored code: "0" gives "Ninguno"; "AlmIni" its historic spelling;
// an unknown code gives "0". Exact comparison.
QString ObtenerRutaAccesoDirecto(const QString& codigo);
// The code stored for a chosen path: "Ninguna" and the paths without code give "0"; any
// other text "0". Exact comparison.
QString ObtenerCodigoAccesoDirecto(const QString& ruta);

} // namespace pluva
