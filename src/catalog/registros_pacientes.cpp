/*
 * Reads, searches, checks and writes patient rows. CargarPaciente joins the department table to
 * get the abbreviation of the place of issue. BuscarPacientesSimilares takes its WHERE clause and
 * parameters from CondicionSimilares. GuardarPaciente and ModificarPaciente follow the same order:
 * open a Transaccion, run ProbarDuplicados, write, call GuardarUltimoRegistro, then Confirmar. Any
 * throw therefore happens before confirmation. PacienteActivo answers whether an id exists with
 * PacAct 1.
 */
#include "catalog/registros_pacientes.h"

#include "domain/ids.h"
#include "platform/reloj.h"

namespace pluva {

namespace {

// For a new patient the loaded texts are null pointers, and DebeProbarDuplicado decides with
// nothing to compare against. The number is tested before the other registry's code, so when both
// collide the error names Documento. The number only counts as a duplicate within the same
// department.
void ProbarDuplicados(Conexion& conexion, const RegistroPaciente& p, const QString* documentoCargado,
                      const QString* otroCargado, int excluir) {
    if (DebeProbarDuplicado(p.documento, documentoCargado) && ExisteDocumentoPaciente(conexion, p.documento, p.departamento, excluir))
        throw ErrorRegistroDuplicado(Duplicado::Documento);
    if (DebeProbarDuplicado(p.otroRegistro, otroCargado) && ExisteOtroRegistroPaciente(conexion, p.otroRegistro, excluir))
        throw ErrorRegistroDuplicado(Duplicado::OtroRegistro);
}

} // namespace

std::optional<PacienteCargado> CargarPaciente(Conexion& conexion, int id) {
    Consulta q = conexion.Consultar(QStringLiteral("SELECT a.PacId AS Pac, a.PacNom AS Nom, a.PacApe AS Ape, a.PacApm AS Apm, "
                                                   "a.PacIde AS Ide, b.DepSgs AS Exp, a.PacSex AS Sex, a.PacFch AS Fch, "
                                                   "a.PacDom AS Dom, a.PacAfi AS Afi, a.PacOtr AS Otr, a.PacSts AS Sts, "
                                                   "a.DepCod AS Dep "
                                                   "FROM TblPacientes AS a LEFT JOIN TblDepartamentos AS b ON a.DepCod = b.DepCod "
                                                   "WHERE a.PacId = ?1 LIMIT 1"),
                                    {id});
    if (!q.Siguiente()) return std::nullopt;
    PacienteCargado c;
    RegistroPaciente& r = c.registro;
    // LeerIdentidad fills the identity fields of r from the leading columns and returns the text
    // kept as expedido. The fields from column 6 on are read here.
    c.expedido = LeerIdentidad(q, r);
    r.sexo = q.Texto(6);
    // Only the first ten characters are parsed, so a stored "yyyy-MM-dd hh:mm:ss" still yields its
    // date. Text that does not parse gives an invalid QDate.
    r.nacimiento = QDate::fromString(q.Texto(7).left(10), Qt::ISODate);
    r.domicilio = q.Texto(8);
    r.afiliacion = q.Texto(9);
    r.otroRegistro = q.Texto(10);
    // A NULL status becomes -1, apart from 0 and 1.
    r.estado = q.EsNulo(11) ? -1 : static_cast<int>(q.Entero(11));
    r.departamento = q.Texto(12);
    return c;
}

std::vector<PacienteSimilar> BuscarPacientesSimilares(Conexion& conexion, CampoSimilar campo, const RegistroPaciente& e) {
    CondicionSimilar condicion;
    // When CondicionSimilares refuses the typed text, no query runs and the list is empty.
    if (!CondicionSimilares(campo, QStringLiteral("Pac"), e.nombres, e.paterno, e.materno, e.documento, condicion)) return {};
    // ifnull keeps one NULL surname from turning the whole joined surname into NULL.
    Consulta q = conexion.Consultar(QStringLiteral("SELECT a.PacId, a.PacNom, ifnull(a.PacApe, '') || ' ' || ifnull(a.PacApm, ''), "
                                                   "a.PacSex, a.PacIde, a.PacOtr, a.PacAct FROM TblPacientes AS a WHERE ") +
                                        condicion.sql + QStringLiteral(" ORDER BY a.PacId LIMIT ") +
                                        QString::number(MaximoSimilares),
                                    condicion.parametros);
    std::vector<PacienteSimilar> filas;
    while (q.Siguiente()) {
        // A NULL PacAct counts as inactive, as does any value other than 1.
        filas.push_back({static_cast<int>(q.Entero(0)), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4), q.Texto(5),
                         !q.EsNulo(6) && q.Entero(6) == 1});
    }
    return filas;
}

QString GenerarCodigoAfiliacion(const QDate& nacimiento, const QString& nombres, const QString& paterno,
                                const QString& materno) {
    // For example, day 04, month 03 and a year ending 01, with boxes starting "J", "Q" and "R",
    // give "040301JQR". An invalid date adds an empty text.
    return nacimiento.toString(QStringLiteral("ddMMyy")) + nombres.left(1) + paterno.left(1) + materno.left(1);
}

bool ExisteDocumentoPaciente(Conexion& conexion, const QString& documento, const QString& departamento, int excluir) {
    // The extra condition binds the department as ?3, so the same number under another department
    // is not a duplicate.
    return ExisteTexto(conexion, QStringLiteral("TblPacientes"), QStringLiteral("PacId"), excluir, QStringLiteral("PacIde"),
                       documento, QStringLiteral("DepCod = ?3"), {departamento});
}

bool ExisteOtroRegistroPaciente(Conexion& conexion, const QString& otroRegistro, int excluir) {
    return ExisteTexto(conexion, QStringLiteral("TblPacientes"), QStringLiteral("PacId"), excluir, QStringLiteral("PacOtr"),
                       otroRegistro);
}

int GuardarPaciente(Conexion& conexion, const RegistroPaciente& p) {
    Transaccion t(conexion);
    // A new patient has no loaded texts, and -1 excludes no id.
    ProbarDuplicados(conexion, p, nullptr, nullptr, -1);
    // The id is drawn inside the transaction after the checks, so it comes from the rows as they
    // are at save time.
    const int id = SiguienteId(conexion, QStringLiteral("SELECT a.PacId AS Id FROM TblPacientes AS a ORDER BY 1 DESC LIMIT 1"));
    const QString cero = QStringLiteral("0");
    // PacCom, CodMuOr and CodEsOr are written as the text "0", while Nidex, CodEnt and PacNac get
    // the integer 0. PacReg is set only here, to today, and the update below never touches it.
    conexion.Insertar(QStringLiteral("TblPacientes"), {{QStringLiteral("PacId"), id},
                                                       {QStringLiteral("PacAfi"), p.afiliacion},
                                                       {QStringLiteral("PacOtr"), p.otroRegistro},
                                                       {QStringLiteral("PacNom"), p.nombres},
                                                       {QStringLiteral("PacApe"), p.paterno},
                                                       {QStringLiteral("PacApm"), p.materno},
                                                       {QStringLiteral("PacSex"), p.sexo},
                                                       {QStringLiteral("PacIde"), p.documento},
                                                       {QStringLiteral("DepCod"), p.departamento},
                                                       {QStringLiteral("PacDom"), p.domicilio},
                                                       {QStringLiteral("PacFch"), p.nacimiento},
                                                       {QStringLiteral("PacReg"), Hoy()},
                                                       {QStringLiteral("PacCom"), cero},
                                                       {QStringLiteral("Nidex"), 0},
                                                       {QStringLiteral("CodMuOr"), cero},
                                                       {QStringLiteral("CodEsOr"), cero},
                                                       {QStringLiteral("CodEnt"), 0},
                                                       {QStringLiteral("PacNac"), 0},
                                                       {QStringLiteral("PacSts"), p.estado},
                                                       {QStringLiteral("PacAct"), 1},
                                                       {QStringLiteral("PacCla"), 0}});
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
    return id;
}

void ModificarPaciente(Conexion& conexion, const RegistroPaciente& p, const QString& documentoCargado,
                       const QString& otroCargado) {
    Transaccion t(conexion);
    // The patient's own id is excluded so its stored number doesn't count as a duplicate.
    ProbarDuplicados(conexion, p, &documentoCargado, &otroCargado, p.id);
    // Besides the dialog's columns, the update forces PacAct 1 and PacCla 0. Columns not named
    // here keep their values.
    conexion.Ejecutar(QStringLiteral("UPDATE TblPacientes SET PacAfi = ?1, PacOtr = ?2, PacNom = ?3, PacApe = ?4, "
                                     "PacApm = ?5, PacSex = ?6, PacIde = ?7, DepCod = ?8, PacDom = ?9, PacFch = ?10, "
                                     "PacSts = ?11, PacAct = 1, PacCla = 0 WHERE PacId = ?12"),
                      {p.afiliacion, p.otroRegistro, p.nombres, p.paterno, p.materno, p.sexo, p.documento,
                       p.departamento, p.domicilio, p.nacimiento, p.estado, p.id});
    // No changed row means the patient row is gone. The throw comes before Confirmar.
    if (conexion.Cambios() == 0) throw ErrorBaseDatos(QStringLiteral("El registro a modificar ya no existe."));
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
}

bool PacienteActivo(Conexion& conexion, int id) {
    // A row found with this id and PacAct 1 yields a valid value, which is read as true.
    return conexion.Escalar(QStringLiteral("SELECT 1 FROM TblPacientes WHERE PacId = ?1 AND PacAct = 1 LIMIT 1"), {id})
        .isValid();
}

} // namespace pluva
