#pragma once
// The facility's own catalogues: non-essential medicines, supplies and reagents, and local
// health programmes.
#include <QString>
#include <vector>

#include "core/basedatos.h"
#include "domain/catalogo_dominio.h"

namespace pluva {

// ---- non-essential supplies

// One of the three registers; `tipo` is the SelTip such an item takes (4, 5 or 6).
struct CatalogoNoEsencial {
    int tipo;
    QString tabla;      // TblMedicamentosNoe …
    QString prefijo;    // column prefix: Med, Ins, Rea
    QString oficial;    // the official list of the duplicate test
};
const CatalogoNoEsencial& CatalogoNoEsencialDeTipo(int tipo);  // 4, 5 or 6

struct FilaNoEsencial {
    QString codigo, nombre, segundo, tercero;
};

// Up to 20 entries, by name, second and third text.
std::vector<FilaNoEsencial> PrimerosNoEsenciales(Conexion& conexion, int tipo);
// Up to 50 entries whose texts begin with the first 7 characters of the name and the first
// 2 of the other two texts (an empty text does not filter).
std::vector<FilaNoEsencial> NoEsencialesSimilares(Conexion& conexion, int tipo, const QString& nombre,
                                                  const QString& segundo, const QString& tercero);
// The three texts together exist in the register itself / in the matching official list.
bool ExisteNoEsencial(Conexion& conexion, int tipo, const QString& nombre, const QString& segundo,
                      const QString& tercero);
bool ExisteNoEsencialOficial(Conexion& conexion, int tipo, const QString& nombre, const QString& segundo,
                             const QString& tercero);
// Adds the entry under the next code and stamps the last use, in one transaction; returns
// the code. Throws ErrorDuplicado when the three texts exist by then.
QString GuardarNoEsencial(Conexion& conexion, int tipo, const QString& nombre, const QString& segundo,
                          const QString& tercero);

// ---- local health programmes (PrgTip 1)

// The one programme limit of the system (domain), which the register applies to local ones.
inline constexpr int MaximoProgramasLocales = MaximoProgramas;

struct FilaPrograma {
    int id = 0;
    QString nombre, siglas;
    int activo = 0;
};

std::vector<FilaPrograma> ListarProgramasLocales(Conexion& conexion);
// Name or acronym already used: among local programmes only, or among programmes of any type.
bool ExisteNombrePrograma(Conexion& conexion, const QString& nombre, bool soloLocales);
bool ExisteSiglasPrograma(Conexion& conexion, const QString& siglas, bool soloLocales);
int ContarProgramasLocales(Conexion& conexion);  // PrgId > 0, PrgTip 1, active or not
// The id a new local programme takes: the highest local id + 1, moved up past any id an
// official programme already holds.
int NuevoIdProgramaLocal(Conexion& conexion);
// Writes the programme active and stamps the last use, in one transaction; returns its id.
// Throws ErrorDuplicado when the name or acronym exists by then or the limit is reached.
int GuardarProgramaLocal(Conexion& conexion, const QString& nombre, const QString& siglas);

} // namespace pluva
