/*
 * Loads, searches, checks and writes rows of the receiver and provider tables through one code
 * path. The family picks the table name and the column prefix, and Sql puts them into the
 * statement text. GuardarOrganizacion and ModificarOrganizacion each open a Transaccion and test
 * the name, then write and stamp the last use, and call Confirmar last. A throw before Confirmar
 * leaves that work unconfirmed. Providers differ in two ways: they get ProTip 1 on insert, and
 * their new id skips any id another row already holds.
 */
#include "catalog/registros_organizaciones.h"

#include "domain/ids.h"

namespace pluva {

namespace {

// Takes the text by value so replace edits a copy. For example, with Receptor, "SELECT a.%PId FROM
// %T" becomes "SELECT a.RecId FROM TblReceptores".
QString Sql(FamiliaOrganizacion familia, QString texto) {
    return texto.replace(QStringLiteral("%T"), TablaOrganizacion(familia))
        .replace(QStringLiteral("%P"), PrefijoOrganizacion(familia));
}

} // namespace

QString TablaOrganizacion(FamiliaOrganizacion familia) {
    // Any family other than Receptor maps to the provider table.
    return familia == FamiliaOrganizacion::Receptor ? QStringLiteral("TblReceptores") : QStringLiteral("TblProveedores");
}

QString PrefijoOrganizacion(FamiliaOrganizacion familia) {
    return familia == FamiliaOrganizacion::Receptor ? QStringLiteral("Rec") : QStringLiteral("Pro");
}

std::optional<RegistroOrganizacion> CargarOrganizacion(Conexion& conexion, FamiliaOrganizacion familia, int id) {
    Consulta q = conexion.Consultar(Sql(familia, QStringLiteral("SELECT a.%PId, a.%PNom, a.%PDir, a.%PTel, a.%PFax, "
                                                                "a.%PCor, a.%PSts FROM %T AS a WHERE a.%PId = ?1 LIMIT 1")),
                                    {id});
    if (!q.Siguiente()) return std::nullopt;
    RegistroOrganizacion r;
    r.id = static_cast<int>(q.Entero(0));
    r.nombre = q.Texto(1);
    r.direccion = q.Texto(2);
    r.telefono = q.Texto(3);
    r.fax = q.Texto(4);
    r.correo = q.Texto(5);
    // A NULL status becomes -1, which keeps "nothing stored" apart from 0 and 1.
    r.estado = q.EsNulo(6) ? -1 : static_cast<int>(q.Entero(6));
    return r;
}

QStringList BuscarOrganizacionesSimilares(Conexion& conexion, FamiliaOrganizacion familia, const QString& nombre) {
    // The pattern from PatronPrefijo is bound as ?1, with backslash declared as its LIKE escape
    // character. The row limit is appended as a number. Matches come back in id order.
    Consulta q = conexion.Consultar(Sql(familia, QStringLiteral("SELECT a.%PNom FROM %T AS a WHERE a.%PNom LIKE ?1 "
                                                                "ESCAPE '\\' ORDER BY a.%PId LIMIT ")) +
                                        QString::number(MaximoSimilares),
                                    {PatronPrefijo(nombre)});
    QStringList filas;
    while (q.Siguiente()) filas << q.Texto(0);
    return filas;
}

bool ExisteNombreOrganizacion(Conexion& conexion, FamiliaOrganizacion familia, const QString& nombre, int excluir) {
    const QString p = PrefijoOrganizacion(familia);
    return ExisteTexto(conexion, TablaOrganizacion(familia), p + QStringLiteral("Id"), excluir, p + QStringLiteral("Nom"),
                       nombre);
}

int NuevoIdOrganizacion(Conexion& conexion, FamiliaOrganizacion familia) {
    // Receivers draw from the highest RecId over all rows.
    if (familia == FamiliaOrganizacion::Receptor)
        return SiguienteId(conexion, QStringLiteral("SELECT a.RecId AS Id FROM TblReceptores AS a ORDER BY 1 DESC LIMIT 1"));
    // Only ProTip 1 rows set the start, so official providers with high ids don't push it up. For
    // example, if the draw gives 8 and rows 8 and 9 already exist, the loop below ends at 10.
    int id = SiguienteId(conexion, QStringLiteral("SELECT a.ProId AS Id FROM TblProveedores AS a WHERE a.ProTip = 1 "
                                                  "ORDER BY 1 DESC LIMIT 1"));
    // Official providers keep the ids of their list: a local one takes the next id no row holds.
    while (conexion.Escalar(QStringLiteral("SELECT 1 FROM TblProveedores WHERE ProId = ?1 LIMIT 1"), {id}).isValid()) ++id;
    return id;
}

int GuardarOrganizacion(Conexion& conexion, FamiliaOrganizacion familia, const RegistroOrganizacion& r) {
    Transaccion t(conexion);
    // The name is tested inside the transaction, before the id is drawn, so a name taken since the
    // dialog checked it still stops the insert.
    if (ExisteNombreOrganizacion(conexion, familia, r.nombre)) throw ErrorRegistroDuplicado(Duplicado::Nombre);
    const int id = NuevoIdOrganizacion(conexion, familia);
    const QString p = PrefijoOrganizacion(familia);
    // Each column name is the prefix plus a suffix, for example "ProNom". Act 1 stores the record
    // as active.
    std::vector<std::pair<QString, QVariant>> valores{
        {p + QStringLiteral("Id"), id},          {p + QStringLiteral("Nom"), r.nombre},
        {p + QStringLiteral("Dir"), r.direccion}, {p + QStringLiteral("Tel"), r.telefono},
        {p + QStringLiteral("Fax"), r.fax},       {p + QStringLiteral("Cor"), r.correo},
        {p + QStringLiteral("Sts"), r.estado},    {p + QStringLiteral("Act"), 1}};
    // Only the provider table gets ProTip, set to 1.
    if (familia == FamiliaOrganizacion::Proveedor) valores.emplace_back(QStringLiteral("ProTip"), 1);
    conexion.Insertar(TablaOrganizacion(familia), valores);
    // The stamp is written inside the same transaction, so it is confirmed together with the
    // insert.
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
    return id;
}

void ModificarOrganizacion(Conexion& conexion, FamiliaOrganizacion familia, const RegistroOrganizacion& r,
                           const QString& nombreCargado) {
    Transaccion t(conexion);
    // The name is tested only when it changed. Passing r.id as the exclusion keeps the row from
    // matching itself.
    if (r.nombre != nombreCargado && ExisteNombreOrganizacion(conexion, familia, r.nombre, r.id))
        throw ErrorRegistroDuplicado(Duplicado::Nombre);
    conexion.Ejecutar(Sql(familia, QStringLiteral("UPDATE %T SET %PNom = ?1, %PDir = ?2, %PTel = ?3, %PFax = ?4, "
                                                  "%PCor = ?5, %PSts = ?6, %PAct = 1 WHERE %PId = ?7")),
                      {r.nombre, r.direccion, r.telefono, r.fax, r.correo, r.estado, r.id});
    // No changed row means no row has this id. The throw comes before Confirmar.
    if (conexion.Cambios() == 0) throw ErrorBaseDatos(QStringLiteral("El registro a modificar ya no existe."));
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
}

} // namespace pluva
