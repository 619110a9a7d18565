/*
 * Maps the three non-essential supply types (4, 5 and 6) to a register table, a column prefix and
 * an official table, and builds each statement by joining that prefix to the Cod, Nom, Fof and Con
 * column suffixes. Every supply function resolves the type through CatalogoNoEsencialDeTipo first,
 * so an unknown type throws before any statement runs. The second half manages local health
 * programmes, the TblProgramas rows with PrgTip 1: listing, name and acronym tests, a count
 * against MaximoProgramasLocales, and the choice of a free id. Both save functions run their
 * duplicate tests, the insert and the last-use stamp inside one Transaccion.
 */
#include "admin/catalogos_locales.h"

#include "domain/catalogo_dominio.h"
#include "domain/conteos.h"
#include "domain/ids.h"

namespace pluva {

namespace {

// Fields go in the order tipo, tabla, prefijo, oficial. The tipo number is the value
// CatalogoNoEsencialDeTipo switches on, and GuardarNoEsencial passes it on to code generation and
// registration.
const CatalogoNoEsencial kMedicamentos{4, QStringLiteral("TblMedicamentosNoe"), QStringLiteral("Med"),
                                       QStringLiteral("TblMedicamentos")};
const CatalogoNoEsencial kInsumos{5, QStringLiteral("TblInsumosNoe"), QStringLiteral("Ins"), QStringLiteral("TblInsumos")};
const CatalogoNoEsencial kReactivos{6, QStringLiteral("TblReactivosNoe"), QStringLiteral("Rea"),
                                    QStringLiteral("TblReactivos")};

// "a.MedCod, a.MedNom, a.MedFof, a.MedCon" for the catalogue's prefix.
QString Columnas(const CatalogoNoEsencial& c) {
    const QString p = QStringLiteral("a.") + c.prefijo;
    return p + QStringLiteral("Cod, ") + p + QStringLiteral("Nom, ") + p + QStringLiteral("Fof, ") + p + QStringLiteral("Con");
}

// QString::arg fills every %1, so the prefix appears three times. For example, Ins gives a.InsNom,
// a.InsFof, a.InsCon, each sorted with the ES collation.
QString Orden(const CatalogoNoEsencial& c) {
    const QString p = QStringLiteral("a.") + c.prefijo;
    return QStringLiteral(" ORDER BY %1Nom COLLATE ES, %1Fof COLLATE ES, %1Con COLLATE ES").arg(p);
}

// Drains the query by value and reads columns 0 to 3 in the order Columnas emits them: code, name,
// second text, third text. An empty result gives an empty vector.
std::vector<FilaNoEsencial> Leer(Consulta q) {
    std::vector<FilaNoEsencial> filas;
    while (q.Siguiente()) filas.push_back({q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3)});
    return filas;
}

// Requires an exact match on all three columns of the given table. Escalar's result is null when
// no row comes back, so a non-null result means at least one row matched. The register and its
// official list are both queried with the same prefix.
bool ExisteTres(Conexion& conexion, const QString& tabla, const QString& prefijo, const QString& nombre,
                const QString& segundo, const QString& tercero) {
    const QString p = QStringLiteral("a.") + prefijo;
    return !conexion
                .Escalar(QStringLiteral("SELECT 1 FROM ") + tabla + QStringLiteral(" AS a WHERE ") + p +
                             QStringLiteral("Nom = ?1 AND ") + p + QStringLiteral("Fof = ?2 AND ") + p +
                             QStringLiteral("Con = ?3 LIMIT 1"),
                         {nombre, segundo, tercero})
                .isNull();
}

}  // namespace

const CatalogoNoEsencial& CatalogoNoEsencialDeTipo(int tipo) {
    switch (tipo) {
    case 4: return kMedicamentos;
    case 5: return kInsumos;
    case 6: return kReactivos;
    // Any type other than 4, 5 or 6 throws ErrorBaseDatos with the number, so callers never get a
    // catalogue reference for an invalid type.
    default: throw ErrorBaseDatos(QStringLiteral("Tipo de suministro no esencial desconocido: %1").arg(tipo));
    }
}

// There is no WHERE clause: this returns the first 20 rows of the whole register in Orden's sort.
std::vector<FilaNoEsencial> PrimerosNoEsenciales(Conexion& conexion, int tipo) {
    const auto& c = CatalogoNoEsencialDeTipo(tipo);
    return Leer(conexion.Consultar(QStringLiteral("SELECT ") + Columnas(c) + QStringLiteral(" FROM ") + c.tabla +
                                   QStringLiteral(" AS a") + Orden(c) + QStringLiteral(" LIMIT 20")));
}

std::vector<FilaNoEsencial> NoEsencialesSimilares(Conexion& conexion, int tipo, const QString& nombre,
                                                  const QString& segundo, const QString& tercero) {
    const auto& c = CatalogoNoEsencialDeTipo(tipo);
    const QString p = QStringLiteral("a.") + c.prefijo;
    // Backslash is the escape character for all three LIKE patterns, which pairs with the
    // EscaparLike calls below.
    const QString sql = QStringLiteral("SELECT ") + Columnas(c) + QStringLiteral(" FROM ") + c.tabla +
                        QStringLiteral(" AS a WHERE ") + p + QStringLiteral("Nom LIKE ?1 ESCAPE '\\' AND ") + p +
                        QStringLiteral("Fof LIKE ?2 ESCAPE '\\' AND ") + p + QStringLiteral("Con LIKE ?3 ESCAPE '\\'") +
                        Orden(c) + QStringLiteral(" LIMIT 50");
    // Each text is cut to its leading characters, passed through EscaparLike and given a trailing
    // %. For example, nombre "Paracetamol" and segundo "Tableta" give the patterns "Paracet%" and
    // "Ta%".
    const QString comodin = QStringLiteral("%");
    return Leer(conexion.Consultar(sql, {EscaparLike(nombre.left(7)) + comodin, EscaparLike(segundo.left(2)) + comodin,
                                         EscaparLike(tercero.left(2)) + comodin}));
}

bool ExisteNoEsencial(Conexion& conexion, int tipo, const QString& nombre, const QString& segundo,
                      const QString& tercero) {
    const auto& c = CatalogoNoEsencialDeTipo(tipo);
    return ExisteTres(conexion, c.tabla, c.prefijo, nombre, segundo, tercero);
}

bool ExisteNoEsencialOficial(Conexion& conexion, int tipo, const QString& nombre, const QString& segundo,
                             const QString& tercero) {
    const auto& c = CatalogoNoEsencialDeTipo(tipo);
    return ExisteTres(conexion, c.oficial, c.prefijo, nombre, segundo, tercero);
}

QString GuardarNoEsencial(Conexion& conexion, int tipo, const QString& nombre, const QString& segundo,
                          const QString& tercero) {
    const auto& c = CatalogoNoEsencialDeTipo(tipo);
    Transaccion t(conexion);
    // Both duplicate tests run inside the transaction and before a code is generated. A repeated
    // entry therefore throws ErrorDuplicado without reaching GenerarCodigoNoEsencial or Confirmar.
    if (ExisteNoEsencial(conexion, tipo, nombre, segundo, tercero) ||
        ExisteNoEsencialOficial(conexion, tipo, nombre, segundo, tercero))
        throw ErrorDuplicado(QStringLiteral("Suministro no esencial repetido"));
    // c.tipo equals the tipo argument, because the catalogue was looked up by it.
    const QString codigo = GenerarCodigoNoEsencial(conexion, c.tipo);
    RegistrarSuministroNoEsencial(conexion, c.tipo, codigo, nombre, segundo, tercero);
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
    return codigo;
}

// ---- local programmes

std::vector<FilaPrograma> ListarProgramasLocales(Conexion& conexion) {
    std::vector<FilaPrograma> filas;
    // PrgId > 0 leaves out ids of zero or below, and the rows come sorted by acronym.
    Consulta q = conexion.Consultar(QStringLiteral("SELECT a.PrgId, a.PrgNom, a.PrgSgs, a.PrgAct FROM TblProgramas AS a "
                                                   "WHERE a.PrgId > 0 AND a.PrgTip = 1 ORDER BY a.PrgSgs COLLATE ES"));
    while (q.Siguiente())
        filas.push_back({static_cast<int>(q.Entero(0)), q.Texto(1), q.Texto(2), static_cast<int>(q.Entero(3))});
    return filas;
}

// With soloLocales true the test covers only PrgTip 1. With false it covers programmes of every
// type, which is how GuardarProgramaLocal calls it.
bool ExisteNombrePrograma(Conexion& conexion, const QString& nombre, bool soloLocales) {
    return !conexion
                .Escalar(QStringLiteral("SELECT 1 FROM TblProgramas AS a WHERE a.PrgNom = ?1") +
                             (soloLocales ? QStringLiteral(" AND a.PrgTip = 1") : QString()) + QStringLiteral(" LIMIT 1"),
                         {nombre})
                .isNull();
}

bool ExisteSiglasPrograma(Conexion& conexion, const QString& siglas, bool soloLocales) {
    return !conexion
                .Escalar(QStringLiteral("SELECT 1 FROM TblProgramas AS a WHERE a.PrgSgs = ?1") +
                             (soloLocales ? QStringLiteral(" AND a.PrgTip = 1") : QString()) + QStringLiteral(" LIMIT 1"),
                         {siglas})
                .isNull();
}

int ContarProgramasLocales(Conexion& conexion) { return ContarProgramas(conexion, QStringLiteral("Mod")); }

int NuevoIdProgramaLocal(Conexion& conexion) {
    // COALESCE makes the start 1 when there are no local programmes. For example, if the highest
    // local id is 7 and id 8 belongs to another programme, the loop moves on and returns 9.
    int id = static_cast<int>(
                 conexion.Escalar(QStringLiteral("SELECT COALESCE(MAX(a.PrgId), 0) FROM TblProgramas AS a WHERE a.PrgTip = 1"))
                     .toLongLong()) +
             1;
    while (!conexion.Escalar(QStringLiteral("SELECT 1 FROM TblProgramas WHERE PrgId = ?1"), {id}).isNull()) ++id;
    return id;
}

int GuardarProgramaLocal(Conexion& conexion, const QString& nombre, const QString& siglas) {
    Transaccion t(conexion);
    // Name and acronym are tested against every programme type, and the limit is checked before an
    // id is chosen. All three failures throw the same ErrorDuplicado.
    if (ExisteNombrePrograma(conexion, nombre, false) || ExisteSiglasPrograma(conexion, siglas, false) ||
        ContarProgramasLocales(conexion) >= MaximoProgramasLocales)
        throw ErrorDuplicado(QStringLiteral("Programa repetido o límite alcanzado"));
    const int id = NuevoIdProgramaLocal(conexion);
    // A programme saved here is always local (PrgTip 1) and active (PrgAct 1).
    conexion.Insertar(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), id},
                                                       {QStringLiteral("PrgNom"), nombre},
                                                       {QStringLiteral("PrgSgs"), siglas},
                                                       {QStringLiteral("PrgTip"), 1},
                                                       {QStringLiteral("PrgAct"), 1}});
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
    return id;
}

} // namespace pluva
