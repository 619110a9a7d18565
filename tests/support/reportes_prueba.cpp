/*
 * Builders for the periodic-report tests write rows straight into the facility database through
 * Db(). SetUp adds period 1 for 2025 and period 2 for 2026, with last arguments 0 and 1, and then
 * a stage row with code 5. The other builders add supplies, programmes, ledger rows, outflow
 * headers and a current user with a password. Mov numbers ledger rows from the ultimoMov counter,
 * so ledger ids in a test run 1, 2, 3 in call order.
 */
#include "support/reportes_prueba.h"

#include "core/basedatos.h"
#include "core/claves.h"
#include "core/contexto.h"
#include "domain/restriccion.h"

namespace pluva::prueba {

void ReportesPrueba::SetUp() {
    VentanaPrueba::SetUp();
    InsertarGestion(Db(), 1, 2025, 0);
    InsertarGestion(Db(), 2, 2026, 1);
    Etapa(5);
}

void ReportesPrueba::Suministro(int selId, int tipo, int activo, const QString& codigo) {
    // An empty code falls back to "C<selId>", so selId 7 gives "C7". The name is zero-padded to
    // three digits, so selId 7 gives "N007".
    const QString cod = codigo.isEmpty() ? QStringLiteral("C%1").arg(selId) : codigo;
    // The form, concentration, cost and SelCla are fixed; only type and active flag vary per call.
    Db().Insertar(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelId"), selId},
                                                   {QStringLiteral("SelCod"), cod},
                                                   {QStringLiteral("SelNom"), QStringLiteral("N%1").arg(selId, 3, 10, QLatin1Char('0'))},
                                                   {QStringLiteral("SelFof"), QStringLiteral("TAB")},
                                                   {QStringLiteral("SelCon"), QStringLiteral("500 MG")},
                                                   {QStringLiteral("SelTip"), tipo},
                                                   {QStringLiteral("SelCos"), QStringLiteral("1")},
                                                   {QStringLiteral("SelCla"), 0},
                                                   {QStringLiteral("SelAct"), activo}});
}

void ReportesPrueba::Programa(int prgId, int activo) {
    // Name and abbreviation derive from the id, e.g. prgId 4 gives "PROGRAMA 4" and "P4". PrgTip
    // is always 1.
    Db().Insertar(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), prgId},
                                                   {QStringLiteral("PrgNom"), QStringLiteral("PROGRAMA %1").arg(prgId)},
                                                   {QStringLiteral("PrgSgs"), QStringLiteral("P%1").arg(prgId)},
                                                   {QStringLiteral("PrgTip"), 1},
                                                   {QStringLiteral("PrgAct"), activo}});
}

void ReportesPrueba::Mov(int selId, int ent, int pos, int sal, int neg, const QDate& fecha, int finId, int prgId,
                         int docId, int lotId) {
    MovimientoPrueba m;
    // Pre-increment makes the first ledger row of a test id 1, and each later call takes the next
    // id.
    m.movId = ++ultimoMov;
    m.selId = selId;
    m.lotId = lotId;
    m.ent = ent;
    m.pos = pos;
    m.sal = sal;
    m.neg = neg;
    m.fecha = fecha;
    m.finId = finId;
    m.prgId = prgId;
    m.docId = docId;
    InsertarMovimiento(Db(), m);
}

void ReportesPrueba::Salida(int salId, const QDate& fecha, int finId, int pacId, int tipo, int rre) {
    // SalNro repeats salId, and PrgId is always written as 0 whatever the ledger rows say.
    Db().Insertar(QStringLiteral("TblSalidas"), {{QStringLiteral("SalId"), salId},
                                                 {QStringLiteral("SalRre"), rre},
                                                 {QStringLiteral("SalNro"), salId},
                                                 {QStringLiteral("SalTip"), tipo},
                                                 {QStringLiteral("FinId"), finId},
                                                 {QStringLiteral("PrgId"), 0},
                                                 {QStringLiteral("PacId"), pacId},
                                                 {QStringLiteral("SalFch"), fecha}});
}

void ReportesPrueba::Etapa(int codigo) { RegistrarRestriccion(Db(), codigo); }

void ReportesPrueba::Responsable(const QString& clave, const QString& documento) {
    // The key-cost setting is switched on before CifrarClave runs below, so the stored password is
    // made under that setting.
    UsarCostoMinimoClaves(true);
    Conexion& db = Db();
    // These lookup rows carry the codes the dispenser row refers to: department '2', profession 1
    // and position 1. The dispenser 4 is then linked from user 3 through DsrId.
    db.Ejecutar(QStringLiteral("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP')"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'QUIMICO')"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE')"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, DsrCel, DsrCor, "
                               "PrfId, CarId, DsrSts, DsrAct) VALUES (4, 'ANA', 'PEREZ', 'ROJAS', ?1, '2', '777', 'a@b', 1, 1, 1, 1)"),
                {documento});
    // The stored password is CifrarClave's result, bound to ?1, not the plain `clave`.
    db.Ejecutar(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId, UsuAct) VALUES (3, 'ANA', ?1, 4, 1)"),
                {CifrarClave(clave)});
    // UsuarioActual matches the UsuId just inserted, so windows opened afterwards act as this
    // user.
    UsuarioActual = 3;
}

} // namespace pluva::prueba
