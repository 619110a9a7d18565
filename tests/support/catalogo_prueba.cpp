/*
 * Helpers that write catalogue rows straight into a test database through Conexion. Each Insertar
 * call names a table and pairs column names with values, while the two reference helpers run a
 * fixed SQL script. The prefixed helpers build both the table name and the column names from a
 * short prefix, so one function fills three person tables and another fills two entity tables.
 * Fields the tests don't pass, such as phone, mail, fax, source, lot and date, get fixed values.
 * Buscar builds the search record a list is filtered with.
 */
#include "support/catalogo_prueba.h"

#include "core/basedatos.h"

namespace pluva::prueba {

// The search is always marked active. The four texts are converted from UTF-8, so accented test
// literals arrive intact. Texts left at their defaults stay empty.
BusquedaLista Buscar(const char* columna, const char* texto, const char* texto1, const char* texto2,
                     const char* texto3, bool automatica) {
    BusquedaLista b;
    b.activa = true;
    b.columna = QString::fromUtf8(columna);
    b.texto = QString::fromUtf8(texto);
    b.texto1 = QString::fromUtf8(texto1);
    b.texto2 = QString::fromUtf8(texto2);
    b.texto3 = QString::fromUtf8(texto3);
    b.automatica = automatica;
    return b;
}

// Department codes are written as text and profession ids as integers, the same types
// InsertarPersona writes to DepCod and PrfId.
void InsertarReferenciasPersonas(Conexion& db) {
    db.EjecutarScript(QStringLiteral(
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('0', 'Ninguno', '-'), "
        "('1', 'La Paz', 'LP'), ('2', 'Cochabamba', 'CB');"
        "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (0, 'Ninguna'), (1, 'MEDICO'), (2, 'ENFERMERA');"));
}

// Each column name is the prefix plus a fixed suffix. For example, prefix "Dsr" with id 4 writes
// DsrId 4 and DsrCel "74". DepCod, PrfId and CarId keep their shared names. CarId is always 0 and
// the mail is always "x@y". The completo argument goes to the Sts column and activo goes to the
// Act column.
void InsertarPersona(Conexion& db, const QString& p, int id, const QString& nombres, const QString& paterno,
                     const QString& materno, const QString& documento, const QString& depCod, int prfId, int activo,
                     int completo) {
    // The table is chosen by prefix. "Psr" selects TblPrescriptores and "Dsr" selects
    // TblDispensadores. Every other prefix, not only "Rep", selects TblRepresentantes.
    db.Insertar(QStringLiteral("Tbl") + (p == QLatin1String("Psr")   ? QStringLiteral("Prescriptores")
                                         : p == QLatin1String("Dsr") ? QStringLiteral("Dispensadores")
                                                                     : QStringLiteral("Representantes")),
                {{p + QStringLiteral("Id"), id},
                 {p + QStringLiteral("Nom"), nombres},
                 {p + QStringLiteral("Ape"), paterno},
                 {p + QStringLiteral("Apm"), materno},
                 {p + QStringLiteral("Ide"), documento},
                 {QStringLiteral("DepCod"), depCod},
                 {p + QStringLiteral("Cel"), QStringLiteral("7%1").arg(id)},
                 {p + QStringLiteral("Cor"), QStringLiteral("x@y")},
                 {QStringLiteral("PrfId"), prfId},
                 {QStringLiteral("CarId"), 0},
                 {p + QStringLiteral("Sts"), completo},
                 {p + QStringLiteral("Act"), activo}});
}

// Every entity row gets fax "0" and Sts 1, whatever the prefix.
void InsertarEntidad(Conexion& db, const QString& p, int id, const QString& nombre, const QString& direccion,
                     const QString& telefono, const QString& correo, int activo, int tipo) {
    std::vector<std::pair<QString, QVariant>> v = {{p + QStringLiteral("Id"), id},
                                                   {p + QStringLiteral("Nom"), nombre},
                                                   {p + QStringLiteral("Dir"), direccion},
                                                   {p + QStringLiteral("Tel"), telefono},
                                                   {p + QStringLiteral("Fax"), QStringLiteral("0")},
                                                   {p + QStringLiteral("Cor"), correo},
                                                   {p + QStringLiteral("Sts"), 1},
                                                   {p + QStringLiteral("Act"), activo}};
    // Only providers get ProTip, so tipo is ignored for receivers. Any prefix other than "Pro"
    // writes to TblReceptores.
    if (p == QLatin1String("Pro")) v.push_back({QStringLiteral("ProTip"), tipo});
    db.Insertar(p == QLatin1String("Pro") ? QStringLiteral("TblProveedores") : QStringLiteral("TblReceptores"), v);
}

// The affiliation, the other-insurance field and the sex come from the header's defaults unless a
// test overrides them.
void InsertarPaciente(Conexion& db, int id, const QString& nombres, const QString& paterno, const QString& materno,
                      const QString& documento, const QString& depCod, const QString& fecha, int activo,
                      const QString& afiliacion, const QString& otro, const QString& sexo, int completo) {
    // An empty fecha becomes NULL in PacFch rather than an empty string. Any other text is stored
    // as given, so it should already be ISO.
    db.Insertar(QStringLiteral("TblPacientes"),
                {{QStringLiteral("PacId"), id},
                 {QStringLiteral("PacAfi"), afiliacion},
                 {QStringLiteral("PacOtr"), otro},
                 {QStringLiteral("PacNom"), nombres},
                 {QStringLiteral("PacApe"), paterno},
                 {QStringLiteral("PacApm"), materno},
                 {QStringLiteral("PacSex"), sexo},
                 {QStringLiteral("PacIde"), documento},
                 {QStringLiteral("DepCod"), depCod},
                 {QStringLiteral("PacFch"), fecha.isEmpty() ? QVariant() : QVariant(fecha)},
                 {QStringLiteral("PacSts"), completo},
                 {QStringLiteral("PacAct"), activo}});
}

// The cost is written as text, exactly as the test spells it (for example "2.5"). The tipo
// argument goes to SelTip unchanged.
void InsertarSuministro(Conexion& db, int id, const QString& codigo, const QString& nombre, const QString& forma,
                        const QString& concentracion, int tipo, const QString& costo, int activo) {
    db.Insertar(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelId"), id},
                                                  {QStringLiteral("SelCod"), codigo},
                                                  {QStringLiteral("SelNom"), nombre},
                                                  {QStringLiteral("SelFof"), forma},
                                                  {QStringLiteral("SelCon"), concentracion},
                                                  {QStringLiteral("SelTip"), tipo},
                                                  {QStringLiteral("SelCos"), costo},
                                                  {QStringLiteral("SelAct"), activo}});
}

// The store-ledger row is always on source 1, programme 0 and lot 1, dated 2026-01-10, with both
// adjustment columns at 0. The balance MovSdo takes saldoGuardado as passed rather than a computed
// value, so a test can store a balance that differs from entrada minus salida.
void InsertarMovimiento(Conexion& db, int movId, int selId, int entrada, int salida, int saldoGuardado) {
    db.Insertar(QStringLiteral("TblMovimiento"), {{QStringLiteral("MovId"), movId},
                                                   {QStringLiteral("SelId"), selId},
                                                   {QStringLiteral("FinId"), 1},
                                                   {QStringLiteral("PrgId"), 0},
                                                   {QStringLiteral("MovEnt"), entrada},
                                                   {QStringLiteral("MovPos"), 0},
                                                   {QStringLiteral("MovSal"), salida},
                                                   {QStringLiteral("MovNeg"), 0},
                                                   {QStringLiteral("MovSdo"), saldoGuardado},
                                                   {QStringLiteral("LotId"), 1},
                                                   {QStringLiteral("MovFch"), QStringLiteral("2026-01-10")}});
}

// Unlike the store row, the kit balance is computed here: entrada 10 and salida 3 write MvbSdo 7.
// Source, programme, lot and date are the same fixed values as the store row.
void InsertarMovimientoBotiquin(Conexion& db, int mvbId, int bqsId, int selId, int entrada, int salida) {
    db.Insertar(QStringLiteral("TblMovimientoBot"), {{QStringLiteral("MvbId"), mvbId},
                                                      {QStringLiteral("SelId"), selId},
                                                      {QStringLiteral("FinId"), 1},
                                                      {QStringLiteral("PrgId"), 0},
                                                      {QStringLiteral("BqsId"), bqsId},
                                                      {QStringLiteral("MvbBot"), entrada},
                                                      {QStringLiteral("MvbPos"), 0},
                                                      {QStringLiteral("MvbSal"), salida},
                                                      {QStringLiteral("MvbNeg"), 0},
                                                      {QStringLiteral("MvbSdo"), entrada - salida},
                                                      {QStringLiteral("LotId"), 1},
                                                      {QStringLiteral("MvbFch"), QStringLiteral("2026-01-10")}});
}

// The abbreviation is the first three characters of the name, so "Norte" gives "Nor". A name
// shorter than that is kept whole.
void InsertarBotiquin(Conexion& db, int id, const QString& nombre, int activo) {
    db.Insertar(QStringLiteral("TblBotiquines"), {{QStringLiteral("BqsId"), id},
                                                   {QStringLiteral("BqsNom"), nombre},
                                                   {QStringLiteral("BqsSgs"), nombre.left(3)},
                                                   {QStringLiteral("BqsAct"), activo}});
}

// Groups and types get codes 1 and 2. Programme 7 is written with PrgTip 2 and PrgAct 1, so a
// service or diagnosis given programa 7 has a programme row to join.
void InsertarReferenciasPrestaciones(Conexion& db) {
    db.EjecutarScript(QStringLiteral(
        "INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTAS', 'C'), (2, 'LABORATORIO', 'L');"
        "INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'GENERAL', 'G'), (2, 'ESPECIAL', 'E');"
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (7, 'Inmunizaciones', 'PAI', 2, 1);"));
}

// Two rows are written. The catalogue row in TblPrestaciones is keyed by code and carries the
// cost, clase in PreSts, PreSbs 0, the group and the type. The selection row in TblPrestacion
// carries preId and activo. Both rows share the code, name, source and programme. The activo flag
// reaches only the selection row.
void InsertarPrestacion(Conexion& db, int preId, const QString& codigo, const QString& nombre, int fuente,
                        int programa, int clase, const QString& costo, int grupo, int tipo, int activo) {
    db.Insertar(QStringLiteral("TblPrestaciones"), {{QStringLiteral("PreCod"), codigo},
                                                     {QStringLiteral("FinId"), fuente},
                                                     {QStringLiteral("PrgId"), programa},
                                                     {QStringLiteral("PreNom"), nombre},
                                                     {QStringLiteral("PreCos"), costo},
                                                     {QStringLiteral("PreSts"), clase},
                                                     {QStringLiteral("PreSbs"), 0},
                                                     {QStringLiteral("GruCod"), grupo},
                                                     {QStringLiteral("TipCod"), tipo}});
    db.Insertar(QStringLiteral("TblPrestacion"), {{QStringLiteral("PreId"), preId},
                                                   {QStringLiteral("PreCod"), codigo},
                                                   {QStringLiteral("PreNom"), nombre},
                                                   {QStringLiteral("FinId"), fuente},
                                                   {QStringLiteral("PrgId"), programa},
                                                   {QStringLiteral("PreAct"), activo}});
}

// DiaCla is always 0. The tipo argument goes to DiaTip, and activo goes to DiaAct.
void InsertarDiagnostico(Conexion& db, int id, const QString& codigo, const QString& nombre, const QString& costo,
                         int fuente, int programa, int activo, int tipo) {
    db.Insertar(QStringLiteral("TblDiagnosticos"), {{QStringLiteral("DiaId"), id},
                                                     {QStringLiteral("DiaCod"), codigo},
                                                     {QStringLiteral("DiaNom"), nombre},
                                                     {QStringLiteral("DiaCos"), costo},
                                                     {QStringLiteral("DiaCla"), 0},
                                                     {QStringLiteral("DiaTip"), tipo},
                                                     {QStringLiteral("FinId"), fuente},
                                                     {QStringLiteral("PrgId"), programa},
                                                     {QStringLiteral("DiaAct"), activo}});
}

} // namespace pluva::prueba
