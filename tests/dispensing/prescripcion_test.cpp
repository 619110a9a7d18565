/*
 * Tests how a pending prescription is read from the separate SQLite prescription file, matched to
 * the facility's patients and catalogue, and saved as an R/R. Reading and matching
 * (LeerPrescripcion, then ResolverPrescripcion into a Prefill) write nothing. GuardarReceta then
 * writes the patient, the services and the lines, and removes the prescription from the file in
 * one transaction: a second save of it is refused, and a failed one leaves both databases as they
 * were. While the file is attached its schema is not trusted, and a file holding more than tables
 * is refused. Damaged or UTF-16 files are refused when they are read, each with its reason.
 */
#include <QFile>
#include <sqlite3.h>

#include "dispensacion_prueba.h"
#include "dispensing/prescripcion.h"
#include "dispensing/recetas.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

// Builds the R/R from a Prefill as the user would save it, so a test can edit the Prefill first.
class RecetasVotra : public DispensacionPrueba {
protected:
    // Reads, matches and saves prescription 5 as an "UsoRrs" R/R; the result of the save.
    // `pacId`: the document's patient when the user chose one (else the prescription's).
    ResultadoReceta Dispensar(int recId, const Prefill& p, int pacId = 0) {
        Receta r;
        r.clave = QStringLiteral("UsoRrs");
        r.salRre = 1;
        r.documento = QStringLiteral("RX-") + QString::number(recId);
        // A patient chosen by the user wins; otherwise the matched one is used, which is 0 when a
        // new patient must be made.
        r.pacId = pacId > 0 ? pacId : p.escritura.pacId;
        r.dsrId = 1;
        // Without a matched prescriber the receipt carries 0.
        r.psrId = p.prescriptor ? p.prescriptor->id : 0;
        r.fecha = r.atencion = r.alta = QDate(2026, 12, 14);
        // Each service row keeps its id (negative when the save must add it), its new flag and its
        // count as text.
        for (const FilaPrestacionPrescrita& f : p.prestaciones) r.relaciones.push_back({f.id, f.nuevo, QString::number(f.numero)});
        // Each supply line asks for the prescribed quantity; its other numbers are zero and its
        // cost text is 0.00.
        for (const Prefill::Suministro& s : p.suministros) r.lineas.push_back({s.selId, s.recetado, 0, QStringLiteral("0.00"), 0});
        // The matching's write plan goes with the receipt; the tests below change it to show that
        // the save follows it.
        r.prescripcion = p.escritura;
        return Mostrando([&] { return GuardarReceta(Db(), r); });
    }
};

TEST_F(RecetasVotra, SeOfreceSoloLaFuenteYElProgramaQueTienenPendientes) {
    EXPECT_FALSE(BuscarPrescripcionVotra(1, QStringLiteral("0")));  // no file
    // Prescription 5 is for source 2 and programme SAFCI, so only that pair is offered.
    Prescribir(5, 1, 2, "SAFCI", "1001");
    CerrarPrescripciones();
    EXPECT_FALSE(BuscarPrescripcionVotra(1, QStringLiteral("0")));
    EXPECT_TRUE(BuscarPrescripcionVotra(2, QStringLiteral("SAFCI")));
    EXPECT_FALSE(BuscarPrescripcionVotra(2, QStringLiteral("TB")));
    // A file that is no database: nothing offered, nothing said.
    QFile f(Ruta("bdPrescripcion.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("esto no es una base de datos");
    f.close();
    EXPECT_FALSE(BuscarPrescripcionVotra(2, QStringLiteral("SAFCI")));
    EXPECT_TRUE(dialogos->registro.empty());
}

TEST_F(RecetasVotra, PrellenarNoEscribeNadaYGuardarConsumeLaPrescripcionUnaSolaVez) {
    // Prescription 5 mixes services and supplies the facility knows with a service found only in
    // the catalogue and two unknown codes; prescription 6 is there so the count can show that only
    // 5 is consumed.
    Prescribir(5, 1, 1, "0", "1005");
    PrescribirServicio(5, "C01", 2);
    PrescribirServicio(5, "C03");    // in the catalogue, not yet in the facility's list
    PrescribirServicio(5, "ZZZ");    // unknown
    PrescribirSuministro(5, "M002", 6);
    PrescribirSuministro(5, "NOEXISTE", 1);
    Prescribir(6, 1, 1, "0", "1006", "0", "OTRA");
    CerrarPrescripciones();

    QString error;
    const auto p = LeerPrescripcion(5, &error);
    ASSERT_TRUE(p) << error.toStdString();
    const QString antes = Instantanea();
    // Matching only reads, even while it plans to create a patient and to add a service.
    const Prefill f = ResolverPrescripcion(Db(), *p, 1, 0, true);
    EXPECT_EQ(Instantanea(), antes);  // matching writes nothing
    EXPECT_EQ(f.escritura.pacId, 0);  // a new patient
    EXPECT_EQ(f.nombrePaciente, QStringLiteral("ROSA QUISPE MAMANI"));
    ASSERT_EQ(f.prestaciones.size(), 2u);
    // C01 matches list entry 11 with its 2 attentions.
    EXPECT_EQ(f.prestaciones[0].id, 11);
    EXPECT_EQ(f.prestaciones[0].numero, 2);
    EXPECT_LT(f.prestaciones[1].id, 0);  // added to the list by the save
    // The unmatched codes, ZZZ and then NOEXISTE, are listed rather than dropped.
    EXPECT_EQ(f.sinResolver, (std::vector<QString>{QStringLiteral("ZZZ"), QStringLiteral("NOEXISTE")}));
    // Of the two supplies only M002 resolves, with its prescribed 6.
    ASSERT_EQ(f.suministros.size(), 1u);
    EXPECT_EQ(f.suministros[0].recetado, 6);
    ASSERT_TRUE(f.prescriptor);
    EXPECT_EQ(f.prescriptor->id, 1);

    const ResultadoReceta g = Dispensar(5, f);
    ASSERT_TRUE(g.guardado.guardado) << dialogos->Ultimo().toStdString();
    // The new patient gets the next id, 2.
    EXPECT_EQ(g.pacId, 2);
    EXPECT_EQ(Filas("SELECT PacId, PacAfi, PacNom, PacIde, DepCod, PacFch, PacReg, PacSts, PacAct FROM TblPacientes WHERE PacId = 2"),
              QStringList{"2|050380RQM|ROSA|0|2|1980-03-05|2026-12-14|1|1"});
    // C03 is copied from the catalogue into the facility's list as PreId 14.
    EXPECT_EQ(Filas("SELECT PreId, PreCod, PreNom, FinId, PrgId, PreAct FROM TblPrestacion WHERE PreCod = 'C03'"),
              QStringList{"14|C03|CURACION|1|0|1"});
    // The relations keep the services' order: C01 with 2 attentions, then the new C03 with 1.
    EXPECT_EQ(Filas("SELECT PreId, RelNro FROM TblRelSalPre ORDER BY rowid"), (QStringList{"11|2", "14|1"}));
    EXPECT_EQ(Valor("SELECT PacId FROM TblSalidas"), "2");
    // Prescription 6 is still pending, while 5 and its rows are gone from the file.
    EXPECT_EQ(RecetasPendientes(), 1);
    EXPECT_EQ(Prescripciones().Escalar("SELECT count(*) FROM TblSuministros WHERE RecId = 5").toInt(), 0);
    EXPECT_EQ(Prescripciones().Escalar("SELECT count(*) FROM TblPrestaciones WHERE RecId = 5").toInt(), 0);
    CerrarPrescripciones();

    // The same prescription a second time (another open copy had it on screen): refused, nothing written.
    const QString despues = Instantanea();
    // A copy of the same Prefill stands for a second open window; 5 is no longer pending, so the
    // save is refused without writing.
    Prefill otra = f;
    EXPECT_FALSE(Dispensar(5, otra).guardado.guardado);
    EXPECT_EQ(Instantanea(), despues);
    EXPECT_EQ(RecetasPendientes(), 1);
}

// The user may change what the prescription brought: another patient chosen, a service row
// deleted. The save writes what the document holds: the chosen patient, and only the
// services it still lists are activated or added to the facility's list.
TEST_F(RecetasVotra, SoloSeEscribeLoQueElDocumentoConserva) {
    // C02's list entry 12 is made inactive, so the matching must plan to reactivate it.
    Db().Ejecutar("UPDATE TblPrestacion SET PreAct = 0 WHERE PreId = 12");
    Prescribir(5, 1, 1, "0", "1005");
    PrescribirServicio(5, "C01");
    PrescribirServicio(5, "C02");    // in the list, inactive: activated when kept
    PrescribirServicio(5, "C03");    // in the catalogue only: added when kept
    CerrarPrescripciones();
    Prefill f = ResolverPrescripcion(Db(), *LeerPrescripcion(5, nullptr), 1, 0, true);
    ASSERT_EQ(f.prestaciones.size(), 3u);
    // The plan reactivates 12 and adds one new service, C03.
    ASSERT_EQ(f.escritura.activar, std::vector<int>{12});
    ASSERT_EQ(f.escritura.nuevas.size(), 1u);
    // The user deletes the C02 and C03 rows, keeping only C01.
    f.prestaciones.erase(f.prestaciones.begin() + 1, f.prestaciones.end());
    // The user also chose an existing patient, so the plan's patient write is dropped.
    f.escritura.conPaciente = false;
    const QString pacientes = Filas("SELECT * FROM TblPacientes").join(QLatin1Char('\n'));

    const ResultadoReceta g = Dispensar(5, f, 1);
    ASSERT_TRUE(g.guardado.guardado) << dialogos->Ultimo().toStdString();
    EXPECT_EQ(g.pacId, 1);
    EXPECT_EQ(Valor("SELECT PacId FROM TblSalidas"), "1");
    // The patient table is untouched: no one is created or updated.
    EXPECT_EQ(Filas("SELECT * FROM TblPacientes").join(QLatin1Char('\n')), pacientes);
    // C02 stays inactive and C03 is not added, because their rows were deleted.
    EXPECT_EQ(Valor("SELECT PreAct FROM TblPrestacion WHERE PreId = 12"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblPrestacion WHERE PreCod = 'C03'"), "0");
    EXPECT_EQ(Filas("SELECT PreId FROM TblRelSalPre"), QStringList{"11"});
    // The prescription is consumed all the same.
    EXPECT_EQ(RecetasPendientes(), 0);
}

TEST_F(RecetasVotra, UnaFallaAlGuardarDejaLaPrescripcionPendienteYLaBaseIntacta) {
    Prescribir(5, 1, 1, "0", "1005");
    PrescribirServicio(5, "C01");
    CerrarPrescripciones();
    const Prefill f = ResolverPrescripcion(Db(), *LeerPrescripcion(5, nullptr), 1, 0, true);
    // Every insert into the services relation is refused.
    Fallar("TblRelSalPre", "1");
    const QString antes = Instantanea();
    // The database error escapes; it does not become a refusal.
    EXPECT_THROW(Dispensar(5, f), ErrorBaseDatos);
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(RecetasPendientes(), 1);
    // The file's service row is still there, so the file was left as it was too.
    EXPECT_EQ(Prescripciones().Escalar("SELECT count(*) FROM TblPrestaciones").toInt(), 1);
}

// A prescription file that holds a trigger: nothing of it runs within the save, which is
// refused; the file's schema is not trusted while attached, and trusted again afterwards.
TEST_F(RecetasVotra, UnArchivoConDisparadoresNoSeUsaAlGuardar) {
    Prescribir(5, 1, 1, "0", "1005");
    PrescribirServicio(5, "C01");
    // The file gets a trigger that would log any delete from TblReceta into Rastro.
    Prescripciones().Ejecutar("CREATE TABLE Rastro (x)");
    Prescripciones().Ejecutar("CREATE TRIGGER Rastrear BEFORE DELETE ON TblReceta BEGIN INSERT INTO Rastro VALUES (1); END");
    CerrarPrescripciones();
    const Prefill f = ResolverPrescripcion(Db(), *LeerPrescripcion(5, nullptr), 1, 0, true);
    const QString antes = Instantanea();
    // The save refuses without throwing, and neither database changes.
    EXPECT_FALSE(Dispensar(5, f).guardado.guardado);
    EXPECT_TRUE(dialogos->Ultimo().endsWith(QStringLiteral("El archivo de prescripciones contiene más que tablas.")));
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(RecetasPendientes(), 1);
    // Rastro is empty, so the trigger never fired.
    EXPECT_EQ(Prescripciones().Escalar("SELECT count(*) FROM Rastro").toInt(), 0);
    CerrarPrescripciones();
    // Outside an attachment the facility's database trusts its schema.
    EXPECT_EQ(Db().Escalar("PRAGMA trusted_schema").toInt(), 1);
    {
        // The file stays attached for the length of this scope.
        AdjuntoPrescripcion adjunto(Db());
        ASSERT_TRUE(adjunto.Abierto());
        // While the file is attached, schema trust is off.
        EXPECT_EQ(Db().Escalar("PRAGMA trusted_schema").toInt(), 0);
    }
    // Leaving the scope restores trust and detaches 'pre'.
    EXPECT_EQ(Db().Escalar("PRAGMA trusted_schema").toInt(), 1);
    EXPECT_FALSE(Db().Escalar("SELECT 1 FROM pragma_database_list WHERE name = 'pre'").isValid());
}

TEST_F(RecetasVotra, UnPacienteEncontradoSeActualizaOConservaSusNombresSegunLaConfiguracion) {
    // Identity document 555 is ANA PEREZ LOPEZ, stored; the prescription calls her ROSA QUISPE MAMANI.
    Prescribir(5, 1, 1, "0", "1005", "555");
    PrescribirServicio(5, "C01");
    CerrarPrescripciones();
    const auto p = LeerPrescripcion(5, nullptr);
    ASSERT_TRUE(p);

    // With facility setting 3 at 0 the stored patient keeps the stored names.
    ConfiguracionEstablecimiento[3] = 0;
    const Prefill conserva = ResolverPrescripcion(Db(), *p, 1, 0, true);
    // Identity document 555 finds patient 1, who is still marked for update.
    EXPECT_EQ(conserva.escritura.pacId, 1);
    EXPECT_TRUE(conserva.escritura.actualizar);
    // The name shown is the stored one.
    EXPECT_EQ(conserva.nombrePaciente, QStringLiteral("ANA PEREZ LOPEZ"));
    // The code comes out as 010190APL from the stored birth date and the initials A, P and L, and
    // the address stays CALLE 1.
    ASSERT_TRUE(Dispensar(5, conserva).guardado.guardado);
    // The names stay; the affiliation code is built from the stored names and birth date.
    EXPECT_EQ(Filas("SELECT PacNom, PacApe, PacAfi, PacDom FROM TblPacientes WHERE PacId = 1"),
              QStringList{"ANA|PEREZ|010190APL|CALLE 1"});
}

TEST_F(RecetasVotra, ConNombresActualizablesElPacienteTomaLosDeLaPrescripcion) {
    Prescribir(5, 1, 1, "0", "1005", "555");
    PrescribirServicio(5, "C01");
    CerrarPrescripciones();
    // With setting 3 at 1 the prescription's names, address and birth date replace the stored
    // ones.
    ConfiguracionEstablecimiento[3] = 1;
    const Prefill f = ResolverPrescripcion(Db(), *LeerPrescripcion(5, nullptr), 1, 0, true);
    ASSERT_TRUE(Dispensar(5, f).guardado.guardado);
    // 050380RQM now follows the prescription's 1980-03-05 and ROSA QUISPE MAMANI.
    EXPECT_EQ(Filas("SELECT PacNom, PacApe, PacAfi, PacDom, PacFch FROM TblPacientes WHERE PacId = 1"),
              QStringList{"ROSA|QUISPE|050380RQM|AV. SOL|1980-03-05"});
}

// Prescriptions the R/R cannot take: each refused with its reason.
struct CasoDanada {
    // Printed as the failure message when a case is wrongly accepted.
    const char* descripcion;
    // Run on the prescription file after a valid prescription 5 has been written, so as to damage
    // it.
    const char* sql;
    // The expected end of the error text.
    const char* razon;
};

// The same fixture, run once for each case.
class PrescripcionesDanadas : public RecetasVotra, public ::testing::WithParamInterface<CasoDanada> {};

TEST_P(PrescripcionesDanadas, SeRechazanConSuMotivo) {
    Prescribir(5, 1, 1, "0", "1005");
    PrescribirServicio(5, "C01");
    // The damage is applied before the file is closed, so the read sees it.
    Prescripciones().Ejecutar(QString::fromLatin1(GetParam().sql));
    CerrarPrescripciones();
    QString error;
    EXPECT_FALSE(LeerPrescripcion(5, &error)) << GetParam().descripcion;
    // Every refusal starts with the damaged-prescription text and ends with its own reason.
    EXPECT_TRUE(error.startsWith(QStringLiteral("La prescripción seleccionada esta dañada o incompleta")));
    EXPECT_TRUE(error.endsWith(QString::fromUtf8(GetParam().razon))) << error.toStdString();
}

// 4294967297 cut to 32 bits would become 1, and 2147483648 is one past the largest 32-bit signed
// int, so these cases fail only if values are judged whole; "ya dispensada" moves the row to RecId
// 6, leaving no pending prescription 5.
INSTANTIATE_TEST_SUITE_P(
    Casos, PrescripcionesDanadas,
    ::testing::Values(CasoDanada{"tipo", "UPDATE TblReceta SET RecTip = 7", "Tipo de recetario/recibo desconocido."},
                      CasoDanada{"fuente", "UPDATE TblReceta SET FinId = 9", "Fuente de reposición desconocida."},
                      CasoDanada{"paciente", "DELETE FROM TblPacientes", "La prescripción no tiene paciente."},
                      CasoDanada{"nacimiento", "UPDATE TblPacientes SET PacFch = 'ayer'", "Fecha de nacimiento no válida."},
                      CasoDanada{"departamento", "UPDATE TblPacientes SET PacExp = 'LP'", "Departamento no válido."},
                      CasoDanada{"atenciones", "UPDATE TblPrestaciones SET PreNro = 'x'", "Número de atenciones no válido."},
                      CasoDanada{"ya dispensada", "UPDATE TblReceta SET RecId = 6",
                                 "La prescripción ya no esta pendiente."},
                      CasoDanada{"tabla", "DROP TABLE TblSuministros", "No contiene la tabla TblSuministros."},
                      CasoDanada{"programa en la fuente 1", "UPDATE TblReceta SET PrgSgs = 'SAFCI'",
                                 "Programa no válido para la fuente."},
                      CasoDanada{"fuente 2 sin programa", "UPDATE TblReceta SET FinId = 2", "Programa no válido para la fuente."},
                      CasoDanada{"número con letras", "UPDATE TblReceta SET RecNro = 'RX5'", "Número de documento no válido."},
                      CasoDanada{"número largo", "UPDATE TblReceta SET RecNro = '123456789012345678901'",
                                 "Número de documento no válido."},
                      CasoDanada{"sin número", "UPDATE TblReceta SET RecNro = ''", "Número de documento no válido."},
                      // Values past 32 bits are judged whole, never after a cut.
                      CasoDanada{"tipo 2^32+1", "UPDATE TblReceta SET RecTip = 4294967297",
                                 "Tipo de recetario/recibo desconocido."},
                      CasoDanada{"fuente 2^32+1", "UPDATE TblReceta SET FinId = 4294967297",
                                 "Fuente de reposición desconocida."},
                      CasoDanada{"atenciones 2^32+1", "UPDATE TblPrestaciones SET PreNro = 4294967297",
                                 "Número de atenciones no válido."},
                      CasoDanada{"atenciones 2^31", "UPDATE TblPrestaciones SET PreNro = 2147483648",
                                 "Número de atenciones no válido."},
                      CasoDanada{"atenciones 2^63-1", "UPDATE TblPrestaciones SET PreNro = 9223372036854775807",
                                 "Número de atenciones no válido."},
                      CasoDanada{"cantidad 2^32+1", "INSERT INTO TblSuministros VALUES (5, 'M002', 4294967297)",
                                 "Cantidad recetada no válida."},
                      CasoDanada{"cantidad 2^63-1", "INSERT INTO TblSuministros VALUES (5, 'M002', 9223372036854775807)",
                                 "Cantidad recetada no válida."},
                      CasoDanada{"cantidad 2^31", "INSERT INTO TblSuministros VALUES (5, 'M002', 2147483648)",
                                 "Cantidad recetada no válida."},
                      // The patient as the patient register would take it.
                      CasoDanada{"nidex 2^32+1", "UPDATE TblPacientes SET Nidex = 4294967297",
                                 "Datos del paciente no válidos (Nidex)."},
                      CasoDanada{"nacimiento 9999", "UPDATE TblPacientes SET PacFch = '9999-12-31'",
                                 "Datos del paciente no válidos (PacFch)."},
                      CasoDanada{"sexo X", "UPDATE TblPacientes SET PacSex = 'X'", "Datos del paciente no válidos (PacSex)."},
                      CasoDanada{"nombre de 1 MB", "UPDATE TblPacientes SET PacNom = printf('%.*c', 1000000, 'A')",
                                 "Datos del paciente no válidos (PacNom)."},
                      CasoDanada{"documento con letras", "UPDATE TblPacientes SET PacIde = '12AB'",
                                 "Datos del paciente no válidos (PacIde)."}));

// A prescription file in UTF-16 could never be attached to the facility's database by the
// save: it is refused when it is read, and nothing is prefilled.
TEST_F(RecetasVotra, UnArchivoEnUtf16SeRechazaAlLeerlo) {
    {
        // The encoding is chosen before the first table is written: the file is made afresh.
        CerrarPrescripciones();  // no connection keeps the earlier file open
        const QByteArray ruta = RutaPrograma(ArchivoPrescripcion).toUtf8();
        QFile::remove(RutaPrograma(ArchivoPrescripcion));
        sqlite3* crudo = nullptr;
        ASSERT_EQ(sqlite3_open(ruta.constData(), &crudo), SQLITE_OK);
        // Creating and dropping a table writes the database header, which fixes the encoding for
        // the whole file.
        ASSERT_EQ(sqlite3_exec(crudo, "PRAGMA encoding = 'UTF-16le'; CREATE TABLE Crear(a); DROP TABLE Crear", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(crudo);
    }
    {
        // The prescription tables are then made in that UTF-16le file from the program's own
        // schema.
        Conexion c(RutaPrograma(ArchivoPrescripcion));
        for (const auto& t : TablasArchivo(TipoArchivo::Prescripcion))
            c.Ejecutar(SqlCrearTabla(TablaEsquema{t.nombre, t.columnas}));
    }
    Prescribir(5, 1, 1, "0", "1005");
    PrescribirServicio(5, "C01");
    // Confirms that the rows went into a UTF-16le file.
    EXPECT_EQ(Prescripciones().Escalar("PRAGMA encoding").toString(), QStringLiteral("UTF-16le"));
    CerrarPrescripciones();
    const QString antes = Instantanea();
    QString error;
    EXPECT_FALSE(LeerPrescripcion(5, &error));
    // The read gives the encoding as its reason, inside the usual damaged-prescription message.
    EXPECT_EQ(error, MensajePrescripcionDanada(QStringLiteral("El archivo no está codificado en UTF-8.")));
    // Nothing reaches the facility's database.
    EXPECT_EQ(Instantanea(), antes);
}

// 050380 is the day, month and two-digit year of 1980-03-05, and JPL the first letters of JUAN,
// PEREZ and LOPEZ.
TEST_F(RecetasVotra, ElCodigoDeAfiliacion) {
    EXPECT_EQ(CodigoAfiliacion(QDate(1980, 3, 5), QStringLiteral("JUAN"), QStringLiteral("PEREZ"), QStringLiteral("LOPEZ")),
              QStringLiteral("050380JPL"));
}

} // namespace
} // namespace pluva::prueba
