/*
 * Fills a newly created facility database with the rows it needs before first use, each written by
 * Conexion::Insertar from a list of column and value pairs. VersionPrograma gives the text stored
 * in AdmVSi. InsertarFilasFijas writes, in order, the facility record, the financing sources, one
 * version row per official list and the id-0 placeholder rows of the catalogues. It opens no
 * transaction of its own, so the transaction in CrearEsquema decides whether all of these rows are
 * kept or none. The tables and columns named here must already exist, as SqlCrearTabla builds them
 * from schema/tablas.cpp.
 */
#include "schema/filas_fijas.h"

#include "core/basedatos.h"
#include "schema/archivos_intercambio.h"
#include "schema/esquema.h"

namespace pluva {

QString VersionPrograma() {
#ifdef PLUVA_VERSION
    // PLUVA_VERSION must expand to a string literal, because QStringLiteral only accepts one.
    return QStringLiteral(PLUVA_VERSION);
#else
    // Without the macro, the text follows the schema version: VersionEsquemaActual 19 gives
    // "19.0.0", so AdmVSi is never left empty.
    return QString::number(VersionEsquemaActual) + QStringLiteral(".0.0");
#endif
}

void InsertarFilasFijas(Conexion& db) {
    const QString cero = QStringLiteral("0");

    // The facility record, not yet filled in (AdmEst and AdmTip "0"), with the default
    // months of stock and the configuration flags the upgrades also give.
    db.Insertar(QStringLiteral("TblAdministrativos"),
                {{QStringLiteral("AdmCod"), cero},
                 {QStringLiteral("DepCod"), cero},
                 {QStringLiteral("AdmRed"), cero},
                 {QStringLiteral("AdmMun"), cero},
                 {QStringLiteral("AdmCla"), cero},
                 {QStringLiteral("AdmEst"), cero},
                 {QStringLiteral("AdmDir"), cero},
                 {QStringLiteral("AdmTel"), cero},
                 {QStringLiteral("AdmTip"), cero},
                 {QStringLiteral("AdmNiv"), cero},
                 {QStringLiteral("AdmMax"), QStringLiteral("4.5")},
                 {QStringLiteral("AdmMin"), QStringLiteral("1.5")},
                 {QStringLiteral("AdmCpu"), cero},
                 {QStringLiteral("AdmRam"), cero},
                 {QStringLiteral("AdmWin"), cero},
                 {QStringLiteral("ResId"), 0},
                 {QStringLiteral("AdmCt1"), 0},
                 {QStringLiteral("AdmCt2"), 1},
                 {QStringLiteral("AdmCt3"), 0},
                 {QStringLiteral("AdmCt4"), 0},
                 {QStringLiteral("AdmCt5"), 0},
                 {QStringLiteral("AdmVer"), VersionEsquemaActual},
                 {QStringLiteral("AdmVSi"), VersionPrograma()},
                 {QStringLiteral("AdmUlt"), QString::fromLatin1(FechaListaNoInstalada)},
                 {QStringLiteral("AdmHra"), QStringLiteral("00:00:00")}});

    // The three financing sources under their default names.
    const char* fuentes[] = {"S", "P", "V"};
    // Ids 1 to 3 follow the order of the array, and each source starts with the same letter in
    // both FinNom and FinSgs. The diagnosis placeholder further down points at FinId 3, the last
    // of these.
    for (int i = 0; i < 3; ++i)
        db.Insertar(QStringLiteral("TblFinanciamiento"), {{QStringLiteral("FinId"), i + 1},
                                                          {QStringLiteral("FinNom"), QString::fromLatin1(fuentes[i])},
                                                          {QStringLiteral("FinSgs"), QString::fromLatin1(fuentes[i])}});

    // One version row per official list, never installed: the parameters file brings the
    // required dates, and the stage advances to 1 once no list reads 2000-01-01.
    const TipoActualizacion listas[] = {TipoActualizacion::Parametros,       TipoActualizacion::Medicamentos,
                                        TipoActualizacion::Insumos,          TipoActualizacion::Reactivos,
                                        TipoActualizacion::ServiciosFuente1, TipoActualizacion::Diagnosticos,
                                        TipoActualizacion::Redes,            TipoActualizacion::Equivalencias,
                                        TipoActualizacion::Supervision};
    // The same date as AdmUlt above, built once for all nine list rows. ActNom, ActFch and ActAct
    // are declared required ("!") in TblActualizaciones, so every row has to supply them.
    const QString nunca = QString::fromLatin1(FechaListaNoInstalada);
    // ActId comes from IdVersionActualizacion for each type, not from the loop position, so
    // reordering the array does not change which id a list gets.
    for (const auto tipo : listas)
        db.Insertar(QStringLiteral("TblActualizaciones"),
                    {{QStringLiteral("ActId"), IdVersionActualizacion(tipo)},
                     {QStringLiteral("ActNom"), QStringLiteral("Actualización de ") + NombreActualizacion(tipo)},
                     {QStringLiteral("ActFch"), nunca},
                     {QStringLiteral("ActAct"), nunca}});

    // The "none" rows with id 0.
    auto persona = [&](const QString& tabla, const QString& p, const char* apellido) {
        // Writes one placeholder person into `tabla`, whose own columns all start with `p`. For
        // example, p "Dsr" gives DsrId 0, DsrNom "Sin", DsrApe "Dispensador" and DsrApm
        // "Definido". DepCod, PrfId and CarId take no prefix because those columns have the same
        // name in all three person tables.
        db.Insertar(tabla, {{p + QStringLiteral("Id"), 0},
                            {p + QStringLiteral("Nom"), QStringLiteral("Sin")},
                            {p + QStringLiteral("Ape"), QString::fromLatin1(apellido)},
                            {p + QStringLiteral("Apm"), QStringLiteral("Definido")},
                            {p + QStringLiteral("Ide"), cero},
                            {QStringLiteral("DepCod"), cero},
                            {p + QStringLiteral("Cel"), cero},
                            {p + QStringLiteral("Cor"), cero},
                            {QStringLiteral("PrfId"), 0},
                            {QStringLiteral("CarId"), 0},
                            {p + QStringLiteral("Sts"), 1},
                            {p + QStringLiteral("Act"), 1}});
    };
    // All three person tables have the same columns apart from the prefix, which is what lets one
    // lambda serve them. Each placeholder gets Sts and Act set to 1.
    persona(QStringLiteral("TblDispensadores"), QStringLiteral("Dsr"), "Dispensador");
    persona(QStringLiteral("TblPrescriptores"), QStringLiteral("Psr"), "Prescriptor");
    persona(QStringLiteral("TblRepresentantes"), QStringLiteral("Rep"), "Representante");

    // Columns of TblPacientes not named here (PacFch, PacReg, PacCla) are left out of the insert,
    // and so are never filled for the placeholder patient.
    db.Insertar(QStringLiteral("TblPacientes"),
                {{QStringLiteral("PacId"), 0},         {QStringLiteral("PacAfi"), cero},
                 {QStringLiteral("PacOtr"), cero},     {QStringLiteral("PacNom"), QStringLiteral("Sin")},
                 {QStringLiteral("PacApe"), QStringLiteral("Paciente")},
                 {QStringLiteral("PacApm"), QStringLiteral("Definido")},
                 {QStringLiteral("PacSex"), cero},     {QStringLiteral("PacIde"), cero},
                 {QStringLiteral("DepCod"), cero},     {QStringLiteral("PacDom"), cero},
                 {QStringLiteral("PacCom"), cero},     {QStringLiteral("Nidex"), 0},
                 {QStringLiteral("CodMuOr"), cero},    {QStringLiteral("CodEsOr"), cero},
                 {QStringLiteral("CodEnt"), 0},        {QStringLiteral("PacNac"), 0},
                 {QStringLiteral("PacSts"), 1},        {QStringLiteral("PacAct"), 1}});

    // The supply placeholder spreads "Sin", "Suministro" and "Definido" across name, form and
    // concentration. Unlike the person rows, SelAct is 0. SelCos is a cost column, stored as text,
    // so it gets "0" rather than 0.
    db.Insertar(QStringLiteral("TblSeleccion"),
                {{QStringLiteral("SelId"), 0},
                 {QStringLiteral("SelCod"), cero},
                 {QStringLiteral("SelNom"), QStringLiteral("Sin")},
                 {QStringLiteral("SelFof"), QStringLiteral("Suministro")},
                 {QStringLiteral("SelCon"), QStringLiteral("Definido")},
                 {QStringLiteral("SelTip"), 0},
                 {QStringLiteral("SelCos"), cero},
                 {QStringLiteral("SelPor"), 0},
                 {QStringLiteral("SelSal"), 0},
                 {QStringLiteral("SelDis"), 0},
                 {QStringLiteral("SelAct"), 0}});

    // FinId 0 matches none of the financing rows written above, whose ids are 1 to 3. PrgId 0 is
    // the programme placeholder written further down.
    db.Insertar(QStringLiteral("TblPrestacion"), {{QStringLiteral("PreId"), 0},
                                                   {QStringLiteral("PreCod"), cero},
                                                   {QStringLiteral("PreNom"), QStringLiteral("Sin Servicio")},
                                                   {QStringLiteral("FinId"), 0},
                                                   {QStringLiteral("PrgId"), 0},
                                                   {QStringLiteral("PreAct"), 1}});

    // DiaCos is a cost column, stored as TEXT, so it gets the text "0". FinId 3 points at the
    // third financing source, not at a placeholder.
    db.Insertar(QStringLiteral("TblDiagnosticos"), {{QStringLiteral("DiaId"), 0},
                                                     {QStringLiteral("DiaCod"), cero},
                                                     {QStringLiteral("DiaNom"), QStringLiteral("Sin Diagnóstico")},
                                                     {QStringLiteral("DiaCos"), cero},
                                                     {QStringLiteral("DiaTip"), 0},
                                                     {QStringLiteral("FinId"), 3},
                                                     {QStringLiteral("PrgId"), 0},
                                                     {QStringLiteral("DiaAct"), 1}});

    // The provider placeholder: status and active flags set to 1, and ProTip 0.
    db.Insertar(QStringLiteral("TblProveedores"), {{QStringLiteral("ProId"), 0},
                                                    {QStringLiteral("ProNom"), QStringLiteral("Sin Proveedor")},
                                                    {QStringLiteral("ProDir"), cero},
                                                    {QStringLiteral("ProTel"), cero},
                                                    {QStringLiteral("ProFax"), cero},
                                                    {QStringLiteral("ProCor"), cero},
                                                    {QStringLiteral("ProSts"), 1},
                                                    {QStringLiteral("ProAct"), 1},
                                                    {QStringLiteral("ProTip"), 0}});

    // The receiver placeholder has the same shape as the provider one but no type column.
    db.Insertar(QStringLiteral("TblReceptores"), {{QStringLiteral("RecId"), 0},
                                                   {QStringLiteral("RecNom"), QStringLiteral("Sin Receptor")},
                                                   {QStringLiteral("RecDir"), cero},
                                                   {QStringLiteral("RecTel"), cero},
                                                   {QStringLiteral("RecFax"), cero},
                                                   {QStringLiteral("RecCor"), cero},
                                                   {QStringLiteral("RecSts"), 1},
                                                   {QStringLiteral("RecAct"), 1}});

    // Programme 0 is joined by every row without a programme; kit 0 is a placeholder. Both
    // stay unselected so that no list of active programmes or kits shows them.
    db.Insertar(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), 0},
                                                  {QStringLiteral("PrgNom"), QStringLiteral("Sin Programa")},
                                                  {QStringLiteral("PrgSgs"), cero},
                                                  {QStringLiteral("PrgTip"), 0},
                                                  {QStringLiteral("PrgAct"), 0}});
    // BqsAct 0, like PrgAct 0 just above, is the "unselected" state the comment above describes.
    db.Insertar(QStringLiteral("TblBotiquines"), {{QStringLiteral("BqsId"), 0},
                                                   {QStringLiteral("BqsNom"), QStringLiteral("Sin Botiquín")},
                                                   {QStringLiteral("BqsSgs"), cero},
                                                   {QStringLiteral("BqsAct"), 0}});

    // Observation 0 stands for "no observation"; document lists join it.
    db.Insertar(QStringLiteral("TblObservaciones"), {{QStringLiteral("ObsId"), 0}, {QStringLiteral("ObsTxt"), cero}});
}

} // namespace pluva
