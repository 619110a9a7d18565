/*
 * Loads, searches, checks and writes persons of three families that share one design. Switches map
 * each family to its table and column prefix, and Sql places them into statement texts. Escribir
 * serves both insert and update with the same twelve parameters in the same order. GuardarPersona
 * and ModificarPersona each open a Transaccion, test the number, call Escribir, stamp the last use
 * and confirm last.
 */
#include "catalog/registros_personas.h"

#include "domain/ids.h"

namespace pluva {

namespace {

// The statement texts name the family's table and columns: "%T" the table, "%P" the prefix.
QString Sql(FamiliaPersona familia, QString texto) {
    return texto.replace(QStringLiteral("%T"), TablaPersona(familia)).replace(QStringLiteral("%P"), PrefijoPersona(familia));
}

// Gives the caller's default for a NULL column: -1 for the status, 0 for the profession and
// position ids.
int Entero(const Consulta& q, int i, int nulo) { return q.EsNulo(i) ? nulo : static_cast<int>(q.Entero(i)); }

void Escribir(Conexion& conexion, FamiliaPersona familia, const RegistroPersona& p, bool nuevo) {
    // The order sets ?1 to ?12 for both statements, with the id last as ?12. The constant 1 is the
    // active flag, so both an insert and an update leave the person active.
    const QVariantList valores{p.nombres, p.paterno, p.materno, p.documento, p.departamento, p.celular,
                               p.correo,  p.profesion, p.cargo, p.estado,    1,              p.id};
    if (nuevo) {
        // The id column is named last so that it takes ?12.
        conexion.Ejecutar(Sql(familia, QStringLiteral("INSERT INTO %T (%PNom, %PApe, %PApm, %PIde, DepCod, %PCel, "
                                                      "%PCor, PrfId, CarId, %PSts, %PAct, %PId) "
                                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")),
                          valores);
        return;
    }
    conexion.Ejecutar(Sql(familia, QStringLiteral("UPDATE %T SET %PNom = ?1, %PApe = ?2, %PApm = ?3, %PIde = ?4, "
                                                  "DepCod = ?5, %PCel = ?6, %PCor = ?7, PrfId = ?8, CarId = ?9, "
                                                  "%PSts = ?10, %PAct = ?11 WHERE %PId = ?12")),
                      valores);
    // Only the update checks for a missing row. An update that matched no row throws.
    if (conexion.Cambios() == 0) throw ErrorBaseDatos(QStringLiteral("El registro a modificar ya no existe."));
}

} // namespace

QString TablaPersona(FamiliaPersona familia) {
    switch (familia) {
    case FamiliaPersona::Prescriptor: return QStringLiteral("TblPrescriptores");
    case FamiliaPersona::Representante: return QStringLiteral("TblRepresentantes");
    case FamiliaPersona::Dispensador: return QStringLiteral("TblDispensadores");
    }
    // Reached only for a value outside the three families, and gives an empty text.
    return {};
}

QString PrefijoPersona(FamiliaPersona familia) {
    switch (familia) {
    case FamiliaPersona::Prescriptor: return QStringLiteral("Psr");
    case FamiliaPersona::Representante: return QStringLiteral("Rep");
    case FamiliaPersona::Dispensador: return QStringLiteral("Dsr");
    }
    return {};
}

std::optional<PersonaCargada> CargarPersona(Conexion& conexion, FamiliaPersona familia, int id) {
    // The LEFT JOINs keep the person's row even when its department, position or profession row is
    // missing.
    Consulta q = conexion.Consultar(
        Sql(familia, QStringLiteral("SELECT a.%PId AS Id, a.%PNom AS Nom, a.%PApe AS Ape, a.%PApm AS Apm, a.%PIde AS Ide, "
                                    "b.DepSgs AS Exp, a.%PCel AS Cel, a.%PCor AS Cor, d.PrfNom AS Pro, c.CarNom AS Car, "
                                    "a.%PSts AS Sts, a.DepCod AS Dep, a.PrfId AS Prf, a.CarId AS Cid "
                                    "FROM %T AS a LEFT JOIN TblDepartamentos AS b ON a.DepCod = b.DepCod "
                                    "LEFT JOIN TblCargos AS c ON a.CarId = c.CarId "
                                    "LEFT JOIN TblProfesiones AS d ON a.PrfId = d.PrfId "
                                    "WHERE a.%PId = ?1 LIMIT 1")),
        {id});
    if (!q.Siguiente()) return std::nullopt;
    PersonaCargada c;
    RegistroPersona& r = c.registro;
    c.expedido = LeerIdentidad(q, r);
    r.celular = q.Texto(6);
    r.correo = q.Texto(7);
    c.nombreProfesion = q.Texto(8);
    c.nombreCargo = q.Texto(9);
    r.estado = Entero(q, 10, -1);
    r.departamento = q.Texto(11);
    r.profesion = Entero(q, 12, 0);
    r.cargo = Entero(q, 13, 0);
    return c;
}

QStringList BuscarPersonasSimilares(Conexion& conexion, FamiliaPersona familia, CampoSimilar campo,
                                    const RegistroPersona& escrito) {
    CondicionSimilar condicion;
    // The family prefix is passed so the condition names this family's columns.
    if (!CondicionSimilares(campo, PrefijoPersona(familia), escrito.nombres, escrito.paterno, escrito.materno,
                            escrito.documento, condicion))
        return {};
    Consulta q = conexion.Consultar(
        Sql(familia, QStringLiteral("SELECT ifnull(a.%PNom, '') || ', ' || ifnull(a.%PApe, '') || ' ' || "
                                    "ifnull(a.%PApm, '') || ', ' || ifnull(a.%PIde, '') FROM %T AS a WHERE ") +
                         condicion.sql + QStringLiteral(" ORDER BY a.%PId LIMIT ") + QString::number(MaximoSimilares)),
        condicion.parametros);
    QStringList filas;
    while (q.Siguiente()) filas << q.Texto(0);
    return filas;
}

bool ExisteDocumentoPersona(Conexion& conexion, FamiliaPersona familia, const QString& documento,
                            const QString& departamento, int excluir) {
    // The department is bound as ?3, so the same number under another department is not a
    // duplicate.
    return ExisteTexto(conexion, TablaPersona(familia), PrefijoPersona(familia) + QStringLiteral("Id"), excluir,
                       PrefijoPersona(familia) + QStringLiteral("Ide"), documento, QStringLiteral("DepCod = ?3"),
                       {departamento});
}

int GuardarPersona(Conexion& conexion, FamiliaPersona familia, const RegistroPersona& persona) {
    Transaccion t(conexion);
    // nullptr means no loaded number to compare against.
    if (DebeProbarDuplicado(persona.documento, nullptr) &&
        ExisteDocumentoPersona(conexion, familia, persona.documento, persona.departamento))
        throw ErrorRegistroDuplicado(Duplicado::Documento);
    // The record is copied so the drawn id can be set without touching the caller's record.
    RegistroPersona nueva = persona;
    // The id is drawn inside the transaction, after the number was tested.
    nueva.id = SiguienteId(conexion, Sql(familia, QStringLiteral("SELECT a.%PId AS Id FROM %T AS a ORDER BY 1 DESC LIMIT 1")));
    Escribir(conexion, familia, nueva, true);
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
    return nueva.id;
}

void ModificarPersona(Conexion& conexion, FamiliaPersona familia, const RegistroPersona& persona,
                      const QString& documentoCargado) {
    Transaccion t(conexion);
    // The person's own id is excluded so its stored number doesn't match itself.
    if (DebeProbarDuplicado(persona.documento, &documentoCargado) &&
        ExisteDocumentoPersona(conexion, familia, persona.documento, persona.departamento, persona.id))
        throw ErrorRegistroDuplicado(Duplicado::Documento);
    // Escribir throws when no row has this id, before the stamp and Confirmar.
    Escribir(conexion, familia, persona, false);
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
}

} // namespace pluva
