/*
 * Fills a Conexion with one small, fixed data set: a management year, three programmes, lookup
 * rows, four patients, two prescribers, one dispenser, services, catalogue entries, diagnoses,
 * five exit records with their service and diagnosis lines, and one stock movement. Each
 * file-local helper inserts one row into one table and fixes every column the scenarios do not
 * vary, so LlenarDatosUso reads as a list of facts. The ids the helpers hard-code (DepCod "2",
 * PrfId 1, CarId 1, GruCod 1, TipCod 1, DsrId 1, PsrId 1) match rows LlenarDatosUso inserts
 * itself. AgregarPacientesUso adds extra patients on top.
 */
#include "datos_uso.h"

#include <QDate>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "support/generador.h"

namespace pluva::prueba {

namespace {

// Inserts one exit row; SalNro repeats the id and SalDoc is built from it, so exit 3 gets document
// "D3". Dispenser and prescriber are always 1, and SalCos is always "0" whatever the lines cost.
// The amount and the three dates are kept as Latin-1 text, not parsed.
void Salida(Conexion& db, int id, int tip, int rre, int fin, int prg, int pac, const char* ate, const char* fch,
            const char* alt, int ano, int mes, int dia, const char* tot) {
    db.Insertar(QStringLiteral("TblSalidas"),
                {{QStringLiteral("SalId"), id},        {QStringLiteral("SalRre"), rre},
                 {QStringLiteral("SalNro"), id},       {QStringLiteral("SalTip"), tip},
                 {QStringLiteral("FinId"), fin},       {QStringLiteral("PrgId"), prg},
                 {QStringLiteral("BqsId"), 0},         {QStringLiteral("PacId"), pac},
                 {QStringLiteral("DsrId"), 1},         {QStringLiteral("PsrId"), 1},
                 {QStringLiteral("RepId"), 0},         {QStringLiteral("SalAno"), ano},
                 {QStringLiteral("SalMes"), mes},      {QStringLiteral("SalDia"), dia},
                 {QStringLiteral("SalTot"), QString::fromLatin1(tot)},
                 {QStringLiteral("SalCos"), QStringLiteral("0")},
                 {QStringLiteral("SalDoc"), QStringLiteral("D%1").arg(id)},
                 {QStringLiteral("ObsId"), 0},         {QStringLiteral("SalFch"), QString::fromLatin1(fch)},
                 {QStringLiteral("SalAte"), QString::fromLatin1(ate)},
                 {QStringLiteral("SalAlt"), QString::fromLatin1(alt)}});
}

// Inserts one detail line of an exit into the table named by the caller; id names that table's
// item column, so the same helper fills TblRelSalPre with PreId and TblRelSalDia with DiaId.
// RelNue is always 1 and RelRep always 0.
void Linea(Conexion& db, const char* tabla, const char* id, int salId, int itemId, int nro, const char* cos) {
    db.Insertar(QString::fromLatin1(tabla), {{QStringLiteral("SalId"), salId},
                                              {QString::fromLatin1(id), itemId},
                                              {QStringLiteral("RelNue"), 1},
                                              {QStringLiteral("RelRep"), 0},
                                              {QStringLiteral("RelNro"), nro},
                                              {QStringLiteral("RelCos"), QString::fromLatin1(cos)}});
}

// Shared by prescribers and dispensers: every column name but DepCod, PrfId and CarId is the
// prefix plus a suffix, so prefix "Psr" gives PsrId, PsrNom and PsrSts. Names are read as UTF-8;
// identity, phone and mail are the same placeholders for everyone.
void Persona(Conexion& db, const char* tabla, const char* p, int id, const char* nom, const char* ape, const char* apm,
             int sts) {
    const QString pp = QString::fromLatin1(p);
    db.Insertar(QString::fromLatin1(tabla), {{pp + QStringLiteral("Id"), id},
                                              {pp + QStringLiteral("Nom"), QString::fromUtf8(nom)},
                                              {pp + QStringLiteral("Ape"), QString::fromUtf8(ape)},
                                              {pp + QStringLiteral("Apm"), QString::fromUtf8(apm)},
                                              {pp + QStringLiteral("Ide"), QStringLiteral("123")},
                                              {QStringLiteral("DepCod"), QStringLiteral("2")},
                                              {pp + QStringLiteral("Cel"), QStringLiteral("7000")},
                                              {pp + QStringLiteral("Cor"), QStringLiteral("a@b")},
                                              {QStringLiteral("PrfId"), 1},
                                              {QStringLiteral("CarId"), 1},
                                              {pp + QStringLiteral("Sts"), sts},
                                              {pp + QStringLiteral("Act"), 1}});
}

// The id is appended to fixed text, so patient 2 gets AF2, OR2, ID 552, birth date 1990-03-12 and
// registration 2026-01-02. Those two dates are valid only for one-digit ids, as all ids passed
// here are.
void Paciente(Conexion& db, int id, const char* nom, const char* ape, const char* apm, const char* sexo, int activo) {
    db.Insertar(QStringLiteral("TblPacientes"),
                {{QStringLiteral("PacId"), id},         {QStringLiteral("PacAfi"), QStringLiteral("AF%1").arg(id)},
                 {QStringLiteral("PacOtr"), QStringLiteral("OR%1").arg(id)},
                 {QStringLiteral("PacNom"), QString::fromUtf8(nom)},
                 {QStringLiteral("PacApe"), QString::fromUtf8(ape)},
                 {QStringLiteral("PacApm"), QString::fromUtf8(apm)},
                 {QStringLiteral("PacSex"), QString::fromLatin1(sexo)},
                 {QStringLiteral("PacIde"), QStringLiteral("55%1").arg(id)},
                 {QStringLiteral("DepCod"), QStringLiteral("2")},
                 {QStringLiteral("PacDom"), QStringLiteral("CALLE %1").arg(id)},
                 {QStringLiteral("PacFch"), QStringLiteral("1990-03-1%1").arg(id)},
                 {QStringLiteral("PacReg"), QStringLiteral("2026-01-0%1").arg(id)},
                 {QStringLiteral("PacSts"), 1},
                 {QStringLiteral("PacAct"), activo},
                 {QStringLiteral("PacCla"), 0}});
}

// Catalogue rows are identified by code together with FinId and PrgId, so one code may appear
// under several programmes with different names and costs. Cost is stored as text.
void Catalogo(Conexion& db, const char* cod, int fin, int prg, const char* nom, const char* cos) {
    db.Insertar(QStringLiteral("TblPrestaciones"),
                {{QStringLiteral("PreCod"), QString::fromLatin1(cod)}, {QStringLiteral("PreTip"), 1},
                 {QStringLiteral("FinId"), fin}, {QStringLiteral("PrgId"), prg},
                 {QStringLiteral("PreNom"), QString::fromUtf8(nom)}, {QStringLiteral("PreCos"), QString::fromLatin1(cos)},
                 {QStringLiteral("PreSts"), 1}, {QStringLiteral("PreSbs"), 0}, {QStringLiteral("GruCod"), 1},
                 {QStringLiteral("TipCod"), 1}, {QStringLiteral("NivCod"), QStringLiteral("1")}});
}

// Service rows carry a numeric PreId used by the TblRelSalPre lines, the code doubling as name,
// and PreAct as the active flag.
void Servicio(Conexion& db, int id, const char* cod, int fin, int prg, int activo) {
    db.Insertar(QStringLiteral("TblPrestacion"),
                {{QStringLiteral("PreId"), id}, {QStringLiteral("PreCod"), QString::fromLatin1(cod)},
                 {QStringLiteral("PreNom"), QString::fromLatin1(cod)}, {QStringLiteral("FinId"), fin},
                 {QStringLiteral("PrgId"), prg}, {QStringLiteral("PreCla"), 0}, {QStringLiteral("PreAct"), activo}});
}

// Diagnosis rows: name read as UTF-8, cost kept as the given text, so "7" and "12.50" are stored
// exactly as written.
void Diagnostico(Conexion& db, int id, const char* cod, const char* nom, const char* cos, int fin, int prg) {
    db.Insertar(QStringLiteral("TblDiagnosticos"),
                {{QStringLiteral("DiaId"), id}, {QStringLiteral("DiaCod"), QString::fromLatin1(cod)},
                 {QStringLiteral("DiaNom"), QString::fromUtf8(nom)}, {QStringLiteral("DiaCos"), QString::fromLatin1(cos)},
                 {QStringLiteral("DiaCla"), 0}, {QStringLiteral("DiaTip"), 1}, {QStringLiteral("FinId"), fin},
                 {QStringLiteral("PrgId"), prg}, {QStringLiteral("DiaAct"), 1}});
}

} // namespace

// Builds the whole scenario on an empty connection; inserting it twice would repeat every id. It
// also assigns the global GestionActual, a change that stays after this call returns.
void LlenarDatosUso(Conexion& db) {
    // The global is set before the management row of the same year is inserted.
    GestionActual = 2026;
    InsertarGestion(db, 1, 2026);
    // Programme 1 and 3 share PrgTip 3 and programme 2 has PrgTip 2, so the programmes do not all
    // have the same type.
    db.Insertar(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), 1}, {QStringLiteral("PrgNom"), QStringLiteral("Seguro")},
                                                  {QStringLiteral("PrgSgs"), QStringLiteral("SUMI")}, {QStringLiteral("PrgTip"), 3},
                                                  {QStringLiteral("PrgAct"), 1}});
    db.Insertar(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), 2}, {QStringLiteral("PrgNom"), QStringLiteral("Tuberculosis")},
                                                  {QStringLiteral("PrgSgs"), QStringLiteral("TB")}, {QStringLiteral("PrgTip"), 2},
                                                  {QStringLiteral("PrgAct"), 1}});
    db.Insertar(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), 3}, {QStringLiteral("PrgNom"), QStringLiteral("Otro")},
                                                  {QStringLiteral("PrgSgs"), QStringLiteral("OTR")}, {QStringLiteral("PrgTip"), 3},
                                                  {QStringLiteral("PrgAct"), 1}});
    // Group 1, type 1, department "2", profession 1 and post 1 are the only rows of their tables,
    // and the helpers below refer to exactly these.
    db.Insertar(QStringLiteral("TblGrupos"), {{QStringLiteral("GruCod"), 1}, {QStringLiteral("GruNom"), QStringLiteral("CONSULTA")},
                                               {QStringLiteral("GruSgs"), QStringLiteral("CON")}});
    db.Insertar(QStringLiteral("TblTipos"), {{QStringLiteral("TipCod"), 1}, {QStringLiteral("TipNom"), QStringLiteral("GENERAL")},
                                              {QStringLiteral("TipSgs"), QStringLiteral("GEN")}});
    db.Insertar(QStringLiteral("TblDepartamentos"), {{QStringLiteral("DepCod"), QStringLiteral("2")},
                                                      {QStringLiteral("DepNom"), QStringLiteral("La Paz")},
                                                      {QStringLiteral("DepSgs"), QStringLiteral("LP")}});
    db.Insertar(QStringLiteral("TblProfesiones"), {{QStringLiteral("PrfId"), 1}, {QStringLiteral("PrfNom"), QStringLiteral("MEDICO")}});
    db.Insertar(QStringLiteral("TblCargos"), {{QStringLiteral("CarId"), 1}, {QStringLiteral("CarNom"), QStringLiteral("JEFE")}});

    Paciente(db, 1, "ANA", "PEREZ", "LOPEZ", "F", 1);
    Paciente(db, 2, "LUIS", "ROJAS", "VACA", "M", 1);
    // Patient 3 is the only one with PacAct 0.
    Paciente(db, 3, "EVA", "INACTIVA", "X", "F", 0);
    // Surname and second surname hold an apostrophe, a percent sign and an underscore, characters
    // that SQL string literals and LIKE patterns treat specially.
    Paciente(db, 4, "JUANA", "D'ARC", "100%_", "F", 1);
    Persona(db, "TblPrescriptores", "Psr", 1, "JUAN", "MAMANI", "QUISPE", 1);
    // Prescriber 2 is the only person with status 0.
    Persona(db, "TblPrescriptores", "Psr", 2, "PEDRO", "INCOMPLETO", "X", 0);
    Persona(db, "TblDispensadores", "Dsr", 1, "ROSA", "CHOQUE", "CRUZ", 1);

    Servicio(db, 1, "P01", 1, 0, 1);
    Servicio(db, 2, "P02", 2, 1, 1);
    Servicio(db, 3, "P03", 1, 0, 0);  // deselected after use
    Catalogo(db, "P01", 1, 0, "CONSULTA EXTERNA", "10.5");
    Catalogo(db, "P02", 2, 1, "CONTROL PRENATAL", "20");
    // P02 then has two catalogue rows, under programmes 1 and 3, with costs 20 and 25.
    Catalogo(db, "P02", 2, 3, "CONTROL PRENATAL OTRO", "25");  // the same code under another programme
    Catalogo(db, "P03", 1, 0, "CURACION", "0");
    Diagnostico(db, 1, "A00", "COLERA", "12.50", 2, 2);
    // Diagnosis 2 belongs to FinId 3 and PrgId 0, the same pair as exit 4, which is the one that
    // uses it.
    Diagnostico(db, 2, "B00", "HERPES", "7", 3, 0);

    // Exit 1 has three different dates (attention, exit, registration) and two service lines
    // below; exit 3 shares its patient and month but gets no lines at all.
    Salida(db, 1, 1, 1, 1, 0, 1, "2026-01-20", "2026-02-03", "2026-03-05", 30, 2, 1, "100.5");
    Salida(db, 2, 1, 2, 2, 1, 2, "2026-04-10", "2026-04-12", "2026-05-01", 2, 6, 0, "1200");
    Salida(db, 3, 3, 0, 1, 0, 1, "2026-02-10", "2026-02-10", "2026-02-10", 30, 2, 1, "50");
    Salida(db, 4, 1, 1, 3, 0, 1, "2026-06-30", "2026-07-01", "2026-07-02", 5, 3, 0, "7.25");
    // Exit 5 is the only one of type 7 and has total "0" although its single line below costs 15.
    Salida(db, 5, 7, 0, 1, 0, 2, "2026-08-05", "2026-08-05", "2026-08-06", 2, 9, 0, "0");
    Linea(db, "TblRelSalPre", "PreId", 1, 1, 2, "3.5");
    // Exit 1 uses service 3, the service marked inactive above.
    Linea(db, "TblRelSalPre", "PreId", 1, 3, 1, "4");
    // A line with cost "0" on exit 2, whose total is 1200.
    Linea(db, "TblRelSalPre", "PreId", 2, 2, 1, "0");
    Linea(db, "TblRelSalDia", "DiaId", 2, 1, 1, "1");
    Linea(db, "TblRelSalDia", "DiaId", 4, 2, 3, "2");
    Linea(db, "TblRelSalPre", "PreId", 5, 1, 1, "15");

    // Movement 1 below has the same date as exit 1's SalFch (2026-02-03) and document id 1.
    InsertarSuministro(db, 1, 1, QStringLiteral("M0001"), QStringLiteral("2"));
    MovimientoPrueba m;
    m.movId = 1;
    m.selId = 1;
    m.lotId = 0;
    m.sal = 8;
    m.fecha = QDate(2026, 2, 3);
    m.docId = 1;
    InsertarMovimiento(db, m);
    // MovRec is written by a direct UPDATE after the insert, replacing whatever value
    // InsertarMovimiento left; the movement ends with 8 in sal and 10 in MovRec.
    db.Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovRec = 10 WHERE MovId = 1"));
}

// Inserts cuantos patients with ids desde to desde + cuantos - 1; zero or a negative count inserts
// nothing. Ids 1 to 4 repeat PacId values LlenarDatosUso already uses.
void AgregarPacientesUso(Conexion& db, int desde, int cuantos) {
    // Names are padded to at least four digits, so id 7 gives PAC0007 and id 12345 gives PAC12345;
    // all these patients share surnames, sex, birth and registration dates, and are active.
    for (int id = desde; id < desde + cuantos; ++id)
        db.Insertar(QStringLiteral("TblPacientes"),
                    {{QStringLiteral("PacId"), id},
                     {QStringLiteral("PacAfi"), QStringLiteral("AF%1").arg(id)},
                     {QStringLiteral("PacOtr"), QStringLiteral("OR%1").arg(id)},
                     {QStringLiteral("PacNom"), QStringLiteral("PAC%1").arg(id, 4, 10, QLatin1Char('0'))},
                     {QStringLiteral("PacApe"), QStringLiteral("ZAPATA")},
                     {QStringLiteral("PacApm"), QStringLiteral("MORA")},
                     {QStringLiteral("PacSex"), QStringLiteral("F")},
                     {QStringLiteral("PacIde"), QStringLiteral("77%1").arg(id)},
                     {QStringLiteral("DepCod"), QStringLiteral("2")},
                     {QStringLiteral("PacDom"), QStringLiteral("CALLE %1").arg(id)},
                     {QStringLiteral("PacFch"), QStringLiteral("1990-03-10")},
                     {QStringLiteral("PacReg"), QStringLiteral("2026-01-05")},
                     {QStringLiteral("PacSts"), 1},
                     {QStringLiteral("PacAct"), 1},
                     {QStringLiteral("PacCla"), 0}});
}

} // namespace pluva::prueba
