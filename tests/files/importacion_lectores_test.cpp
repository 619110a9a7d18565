// What an import lets in, its reader takes: a prescription file's prescriptions that
// dispensing would refuse are left out at import with their reason (they would stay pending
// and stop the next import), and so are the patients of an external list that the patient
// register would not take (a name of 1 MiB made every search of the list fail).
#include "catalog/lista_auxiliar.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/rutas.h"
#include "dispensing/prescripcion.h"
#include "files/importacion.h"
#include "schema/archivos_intercambio.h"
#include "support/base_prueba.h"
#include "support/catalogo_prueba.h"

namespace pluva::prueba {
namespace {

// Creates the program's own prescription file and external list as empty exchange files, so each
// test starts with nothing pending.
class ImportacionLectores : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        CrearArchivoIntercambio(RutaPrograma(ArchivoPrescripcion), TipoArchivo::Prescripcion);
        CrearArchivoIntercambio(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes);
    }

    // A prescription file with two sound prescriptions, 5 and 6 (a service, a supply, the
    // patient each), then `hostil` run on it.
    QString ArchivoPre(const QString& hostil) {
        // Builds a separate file to import. It holds prescriptions 5 and 6, each with one service,
        // one supply and one patient, and RecNro 1005 and 1006.
        const QString ruta = Ruta(QStringLiteral("votra.pre"));
        CrearArchivoIntercambio(ruta, TipoArchivo::Prescripcion);
        Conexion c(ruta);
        for (int id : {5, 6}) {
            // Each field holds a value that passes the check a hostile case breaks. For example,
            // FinId 1 goes with PrgSgs "0", SumRec is 6 and PreNro is 2.
            c.Insertar("TblReceta", {{"RecId", id}, {"RecTip", 1}, {"FinId", 1}, {"PrgSgs", "0"},
                                     {"RecNro", QString::number(1000 + id)}, {"RecAte", "2026-12-01"},
                                     {"RecAlt", "2026-12-02"}, {"PsrIde", "777"}});
            c.Insertar("TblPrestaciones", {{"RecId", id}, {"PreCod", "C01"}, {"PreNue", 1}, {"PreRep", 0}, {"PreNro", 2}});
            c.Insertar("TblSuministros", {{"RecId", id}, {"SumCod", "M002"}, {"SumRec", 6}});
            c.Insertar("TblPacientes", {{"RecId", id}, {"PacOtr", "0"}, {"PacNom", "ROSA"}, {"PacApe", "QUISPE"},
                                        {"PacApm", "MAMANI"}, {"PacSex", "F"}, {"PacIde", "0"}, {"PacExp", "2"},
                                        {"PacDom", "AV. SOL"}, {"PacFch", "1980-03-05"}, {"PacCom", "0"}, {"Nidex", 0},
                                        {"CodMuOr", "0"}, {"CodEsOr", "0"}, {"CodEnt", 0}, {"PacNac", 0}});
        }
        // An empty script runs nothing, which leaves both prescriptions sound.
        if (!hostil.isEmpty()) c.EjecutarScript(hostil);
        return ruta;
    }

    // Lists, in rowid order, the RecIds held in the program's prescription file after an import,
    // reading it in read-only mode.
    QStringList Pendientes() {
        Conexion c(RutaPrograma(ArchivoPrescripcion), Conexion::Modo::SoloLectura);
        QStringList r;
        auto q = c.Consultar(QStringLiteral("SELECT RecId FROM TblReceta ORDER BY rowid"));
        while (q.Siguiente()) r << q.Texto(0);
        return r;
    }
};

// A case changes one thing about prescription 5. Prescription 6 is never touched.
struct CasoHostil {
    const char* descripcion;
    const char* sql;     // run on the file: prescription 5 turns hostile
    const char* motivo;  // the line that lists it before the question
};

class PrescripcionesHostiles : public ImportacionLectores, public ::testing::WithParamInterface<CasoHostil> {};

// Each hostile prescription is listed with its reason and left out whole; the sound one is
// imported, and every prescription left pending is one dispensing reads.
TEST_P(PrescripcionesHostiles, SeRechazanAlImportarConSuMotivo) {
    // The file is read with `porque` as the out-parameter for the reason a read fails.
    const CasoHostil& caso = GetParam();
    QString porque;
    const auto archivo =
        LeerArchivoImportacion(TipoImportacion::Prescripciones, ArchivoPre(QString::fromUtf8(caso.sql)), &porque);
    ASSERT_TRUE(archivo) << porque.toStdString();
    // Only one reason line is expected, so a hostile value must not also cause a second complaint.
    EXPECT_EQ(archivo->Motivos(), QStringList{QString::fromUtf8(caso.motivo)}) << caso.descripcion;
    // Prescription 5 is excluded as a whole, not row by row.
    EXPECT_EQ(archivo->recetasExcluidas, std::set<qint64>{5}) << caso.descripcion;
    // Exactly one prescription is imported, which is prescription 6.
    EXPECT_EQ(ImportarPrescripciones(*archivo), 1);
    EXPECT_EQ(Pendientes(), QStringList{"6"});
    // Every prescription left pending must be readable by dispensing. A failure prints the case
    // and the reader's error.
    for (const QString& id : Pendientes()) {
        QString error;
        EXPECT_TRUE(LeerPrescripcion(id.toInt(), &error)) << caso.descripcion << ": " << error.toStdString();
    }
}

// Reason lines follow the form "table, fila N: column (value): reason", with "column sin valor"
// for NULL. Long values are cut to 20 characters followed by "...". N is 1 because prescription 5
// is the first row of each table. SQLite's printf('%.*c', n, ch) repeats ch n times, which
// produces the long values.
INSTANTIATE_TEST_SUITE_P(
    Casos, PrescripcionesHostiles,
    ::testing::Values(
        CasoHostil{"cantidad negativa", "UPDATE TblSuministros SET SumRec = -1 WHERE RecId = 5",
                   "TblSuministros, fila 1: SumRec (-1): Cantidad recetada no válida."},
        CasoHostil{"cantidad de un millón", "UPDATE TblSuministros SET SumRec = 1000000 WHERE RecId = 5",
                   "TblSuministros, fila 1: SumRec (1000000): Cantidad recetada no válida."},
        CasoHostil{"cero atenciones", "UPDATE TblPrestaciones SET PreNro = 0 WHERE RecId = 5",
                   "TblPrestaciones, fila 1: PreNro (0): Número de atenciones no válido."},
        CasoHostil{"mil atenciones", "UPDATE TblPrestaciones SET PreNro = 1000 WHERE RecId = 5",
                   "TblPrestaciones, fila 1: PreNro (1000): Número de atenciones no válido."},
        CasoHostil{"atenciones negativas", "UPDATE TblPrestaciones SET PreNro = -1 WHERE RecId = 5",
                   "TblPrestaciones, fila 1: PreNro (-1): Número de atenciones no válido."},
        CasoHostil{"sin número de documento", "UPDATE TblReceta SET RecNro = NULL WHERE RecId = 5",
                   "TblReceta, fila 1: RecNro sin valor: Número de documento no válido."},
        CasoHostil{"número con letras", "UPDATE TblReceta SET RecNro = 'RX5' WHERE RecId = 5",
                   "TblReceta, fila 1: RecNro (RX5): Número de documento no válido."},
        CasoHostil{"programa en la fuente 1", "UPDATE TblReceta SET PrgSgs = 'SAFCI' WHERE RecId = 5",
                   "TblReceta, fila 1: PrgSgs (SAFCI): Programa no válido para la fuente."},
        CasoHostil{"fuente 2 sin programa", "UPDATE TblReceta SET FinId = 2 WHERE RecId = 5",
                   "TblReceta, fila 1: PrgSgs (0): Programa no válido para la fuente."},
        CasoHostil{"sin nombre", "UPDATE TblPacientes SET PacNom = NULL WHERE RecId = 5",
                   "TblPacientes, fila 1: PacNom sin valor: Paciente sin nombre."},
        CasoHostil{"sexo X", "UPDATE TblPacientes SET PacSex = 'X' WHERE RecId = 5",
                   "TblPacientes, fila 1: PacSex (X): Datos del paciente no válidos (PacSex)."},
        CasoHostil{"nombre de 1 MiB", "UPDATE TblPacientes SET PacNom = printf('%.*c', 1048000, 'A') WHERE RecId = 5",
                   "TblPacientes, fila 1: PacNom (AAAAAAAAAAAAAAAAAAAA...): Datos del paciente no válidos (PacNom)."},
        CasoHostil{"departamento con letras", "UPDATE TblPacientes SET PacExp = 'LP' WHERE RecId = 5",
                   "TblPacientes, fila 1: PacExp (LP): Departamento no válido."},
        CasoHostil{"sin paciente", "DELETE FROM TblPacientes WHERE RecId = 5",
                   "TblReceta, fila 1: RecId (5): La prescripción no tiene paciente."},
        // A value a little under 1 MiB is read, but its row would not fit in bdPrescripcion.mdb.
        CasoHostil{"PreCod de 1 MiB", "UPDATE TblPrestaciones SET PreCod = printf('%.*c', 1048570, 'A') WHERE RecId = 5",
                   "TblPrestaciones, fila 1: PreCod (AAAAAAAAAAAAAAAAAAAA...): valor demasiado largo para el archivo de "
                   "prescripciones."},
        CasoHostil{"SumCod de 1 MiB", "UPDATE TblSuministros SET SumCod = printf('%.*c', 1048570, 'M') WHERE RecId = 5",
                   "TblSuministros, fila 1: SumCod (MMMMMMMMMMMMMMMMMMMM...): valor demasiado largo para el archivo de "
                   "prescripciones."},
        CasoHostil{"PsrIde de 1 MiB", "UPDATE TblReceta SET PsrIde = printf('%.*c', 1048570, '7') WHERE RecId = 5",
                   "TblReceta, fila 1: PsrIde (77777777777777777777...): valor demasiado largo para el archivo de "
                   "prescripciones."},
        CasoHostil{"PrgSgs de 1 MiB en la fuente 2",
                   "UPDATE TblReceta SET FinId = 2, PrgSgs = printf('%.*c', 1048570, 'S') WHERE RecId = 5",
                   "TblReceta, fila 1: PrgSgs (SSSSSSSSSSSSSSSSSSSS...): valor demasiado largo para el archivo de "
                   "prescripciones."}));

// A file without TblPacientes brings prescriptions dispensing would refuse: none is imported.
TEST_F(ImportacionLectores, SinTablaDePacientesNoSeImportaNinguna) {
    // With TblPacientes dropped, neither prescription has a patient, so both are listed by their
    // TblReceta row and none can be imported.
    const QString ruta = ArchivoPre(QStringLiteral("DROP TABLE TblPacientes;"));
    QString porque;
    const auto archivo = LeerArchivoImportacion(TipoImportacion::Prescripciones, ruta, &porque);
    ASSERT_TRUE(archivo) << porque.toStdString();
    // Importables counts what would be imported after the exclusions, which here is 0.
    EXPECT_EQ(archivo->Importables(), 0);
    EXPECT_EQ(archivo->Motivos(), (QStringList{QStringLiteral("TblReceta, fila 1: RecId (5): La prescripción no tiene paciente."),
                                               QStringLiteral("TblReceta, fila 2: RecId (6): La prescripción no tiene paciente.")}));
}

// A patient of the list the register would not take is left out with its reason; the list
// imported is searched and every patient of it copies.
TEST_F(ImportacionLectores, UnaListaSoloTraePacientesQueElRegistroToma) {
    InsertarReferenciasPersonas(Db());
    const QString ruta = Ruta(QStringLiteral("lista.lis"));
    CrearArchivoIntercambio(ruta, TipoArchivo::ListaPacientes);
    {
        Conexion c(ruta);
        // Five patients. A1 is sound, and so is A5: its NULL birth date is accepted, as the import
        // count of 2 shows. A2 has a name of about 1 MiB, A3 has sex X, and A4's identity number
        // contains letters, so rows 2, 3 and 4 are refused.
        c.EjecutarScript(QStringLiteral(
            "INSERT INTO TblPacientes (PacCod, PacNom, PacApe, PacApm, PacSex, PacIde, PacExp, PacFch) VALUES "
            "('A1', 'LUIS', 'ROJAS', 'MAMANI', 'M', '765', '1', '1990-05-01'), "
            "('A2', printf('%.*c', 1048000, 'N'), 'ROJAS', 'PAZ', 'M', '766', '1', '1990-05-01'), "
            "('A3', 'EVA', 'ROJAS', 'PAZ', 'X', '767', '1', '1990-05-01'), "
            "('A4', 'JUAN', 'ROJAS', 'PAZ', 'M', '12AB', '1', '1990-05-01'), "
            "('A5', 'ANA', 'ROJAS', 'PAZ', 'F', '768', '1', NULL);"));
    }
    QString porque;
    const auto archivo = LeerArchivoImportacion(TipoImportacion::Pacientes, ruta, &porque);
    ASSERT_TRUE(archivo) << porque.toStdString();
    // A refused patient is given only its column and value, without a further reason.
    EXPECT_EQ(archivo->Motivos(),
              (QStringList{QStringLiteral("TblPacientes, fila 2: PacNom (NNNNNNNNNNNNNNNNNNNN...) no es válido para el "
                                          "registro de pacientes."),
                           QStringLiteral("TblPacientes, fila 3: PacSex (X) no es válido para el registro de pacientes."),
                           QStringLiteral("TblPacientes, fila 4: PacIde (12AB) no es válido para el registro de pacientes.")}));
    // Only the two sound patients, A1 and A5, are imported.
    EXPECT_EQ(ImportarListaExterna(*archivo), 2);

    // The imported list is opened again, and a search on the Paciente column is run over it.
    auto externa = AbrirListaExterna(&porque);
    ASSERT_TRUE(externa) << porque.toStdString();
    BusquedaLista b;
    b.activa = true;
    b.columna = QStringLiteral("Paciente");
    // "ROJ" is a prefix of the surname all five patients share, so every imported patient should
    // match.
    b.texto2 = QStringLiteral("ROJ");
    const FilasLista filas = ListarPacientesExternos(*externa, b);
    // Both imported patients are found, and no refused one is.
    ASSERT_EQ(filas.size(), 2u);
    // Each row found copies into the patient register, and each copy must report Copiado.
    for (const QStringList& fila : filas)
        EXPECT_EQ(CopiarPacienteExterno(Db(), fila, QDate(2026, 12, 14)).estado, CopiaPaciente::Estado::Copiado) << fila[0].toStdString();
}

} // namespace
} // namespace pluva::prueba
