#pragma once
// New ids (highest + 1), the last-use stamp and the generic statement helpers.
// SQL text and table/column names passed here come from the program's code only; every
// outside value is a bound parameter.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <utility>
#include <vector>

namespace pluva {

class Conexion;

// Runs a query whose first column is aliased Id, ordered "Order By 1 DESC", and returns the
// first row's Id (0 when there is no row); callers take it + 1.
int CargarUltimoId(Conexion& db, const QString& sql, const QVariantList& parametros = {});
// Highest MovId of TblMovimiento (0 when empty).
int ObtenerUltimoIdMovimiento(Conexion& db);
// Highest MvbId of TblMovimientoBot (0 when empty).
int ObtenerUltimoIdMovimientoBotiquin(Conexion& db);
// Highest GesId of TblGestion (0 when empty).
int ObtenerUltimoIdGestion(Conexion& db);
// Highest ModId of TblModificaciones + 1 (1 when empty).
int GenerarIdModificacion(Conexion& db);
// "OM", "OI" or "OR" + (rows of the non-essential table + 1) for tipo 4, 5, 6; "" else.
QString GenerarCodigoNoEsencial(Conexion& db, int tipo);

// Stamps the facility row of TblAdministrativos with today (AdmUlt) and the time (AdmHra).
// The last database step of every save.
void GuardarUltimoRegistro(Conexion& db);

// One condition of ExisteRegistro: column name (may carry the table alias, "a.SelId") and value.
using CondicionRegistro = std::pair<QString, QVariant>;
// True when `tabla` (which may carry an alias, "TblSeleccion As a") has a row meeting every
// text condition (compared as text) and every numeric condition (compared as numbers).
bool ExisteRegistro(Conexion& db, const QString& tabla,
                    const std::vector<CondicionRegistro>& textos,
                    const std::vector<CondicionRegistro>& numeros = {});
// Runs "Select campos From tabla" and returns true; a missing table or column throws
// ErrorBaseDatos to the caller (used to probe files).
bool ProbarConsulta(Conexion& db, const QString& tabla, const QString& campos);
// Writes valor into campo of the row of `tabla` whose campoId = id; throws ErrorBaseDatos
// when there is no such row.
void ActualizarCampo(Conexion& db, const QString& tabla, const QString& campoId, qint64 id,
                     const QString& campo, qint64 valor);
// Deletes every row of `tabla` meeting `condicion` (SQL text of the program's own, with
// ? parameters); returns how many rows went.
int EliminarRegistros(Conexion& db, const QString& tabla, const QString& condicion,
                      const QVariantList& parametros = {});
// True when the date column holds that date.
bool ExisteFecha(Conexion& db, const QString& tabla, const QString& columna, const QDate& fecha);

// Runs a "Select count(*) As Nro …" query and sets NumeroRegistros to Nro of its first row.
void CargarConteo(Conexion& db, const QString& sql, const QVariantList& parametros = {});

} // namespace pluva
