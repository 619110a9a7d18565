#pragma once
// Error reports and suggestions the users file from "Ayuda > Reportar Error/Sugerencia":
// one row of TblErrores each, with the window the user was working in.
#include <QDate>
#include <QString>
#include <QStringList>

namespace pluva {

class Conexion;

inline constexpr int kLargoReporteError = 250;

// Up to 50 earlier reports whose text contains `texto` anywhere (what the user typed is
// matched literally: % and _ are no wildcards), in alphabetical order; an empty text lists
// the first 50.
QStringList ListarErroresSimilares(Conexion& db, const QString& texto);

// What a saved report names: the window key, the facility code, the user's dispenser name
// and the recorded program version, read again from the database when the report is saved.
QString TextoVentanaError(const QString& ventana, const QString& establecimiento, const QString& usuario);
QString TextoSistemaError(const QString& version);

// Saves one report (type "Error" or "Sugerencia") filed from window `ventana` on `fecha`,
// in one transaction with the facility's last-use stamp; returns its ErrId (highest + 1).
int GuardarError(Conexion& db, const QString& ventana, const QString& texto, const QString& tipo, const QDate& fecha);

} // namespace pluva
