// The import window in its two modes: prescription files appended to bdPrescripcion.mdb in
// one transaction (rows checked, bad prescriptions left out whole and listed), and external
// patient lists replacing bdExterna.mdb through a new file and one rename.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/rechazo.h"
#include "core/rutas.h"
#include "files/FrmAdmHerImp.h"
#include "files/importacion.h"
#include "files/registro_archivos.h"
#include "platform/grilla.h"
#include "schema/archivos_intercambio.h"
#include "schema/prescripciones.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

using Filas = std::vector<QVariantList>;

const QString kImportado = QStringLiteral("El archivo se importó correctamente.");
const QString kPreguntaPre = QStringLiteral("¿Desea importar prescripciones con este archivo?");
const QString kPreguntaLis = QStringLiteral("¿Desea importar pacientes con este archivo?");

// Hashes the whole file with SHA-256 so tests can prove a database was left byte for byte as it
// was. A file that cannot be opened gives an empty array, so two unreadable files compare equal.
QByteArray Huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Rows into a table of a file made with the exchanged-file layout, columns in layout order.
void Llenar(const QString& ruta, TipoArchivo tipo, const QString& tabla, const Filas& filas) {
    // Collects the column names of the named table from the exchange layout, in layout order. Each
    // row in `filas` must give one value per column in that order, because values are bound by
    // position.
    QStringList columnas;
    for (const auto& t : TablasArchivo(tipo))
        if (t.nombre == tabla)
            for (const auto& c : t.columnas) columnas << c.nombre;
    // One "?" placeholder per column, so a row with a different number of values fails at
    // Ejecutar.
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
    // All rows go in under one transaction, which is committed at Confirmar once every INSERT has
    // run.
    Conexion c(ruta);
    Transaccion t(c);
    for (const auto& f : filas)
        c.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(','), marcas.join(',')), f);
    t.Confirmar();
}

// Only the second source names a programme.
QVariantList Receta(int id, QVariant tipo = 1, QVariant fuente = 1, QVariant atencion = QStringLiteral("2026-12-01")) {
    // Values follow the TblReceta column order used by the view in vista.pre: RecId, RecTip,
    // FinId, PrgSgs, RecNro, RecAte, RecAlt, PsrIde. RecNro is 1000 + id, so Receta(8) carries
    // "1008". PrgSgs is "SAFCI" only when fuente equals 2, otherwise "0".
    return {id, tipo, fuente, fuente == QVariant(2) ? QStringLiteral("SAFCI") : QStringLiteral("0"), QString::number(1000 + id),
            atencion, QStringLiteral("2026-12-02"), QStringLiteral("445566")};
}
// A prescription patient row whose first value is the RecId. Name, surnames, sex and address carry
// leading or trailing spaces so the import's trimming can be checked. The birth date is written
// day-first.
QVariantList Paciente(QVariant id, const QString& nombre = QStringLiteral("  ANA ")) {
    return {id, QStringLiteral("OT1"), nombre, QStringLiteral("PEREZ "), QStringLiteral(" LOPEZ"), QStringLiteral("F "),
            QStringLiteral("1234567"), QStringLiteral("2"), QStringLiteral(" CALLE 1 "), QStringLiteral("01/05/1990"),
            QString(), 0, QString(), QString(), 0, 1};
}
// A list-file patient row with sixteen values. The code is PacCod, and nidex and nacimiento fill
// the Nidex and PacFch columns so tests can pass bad or null values there. Unlike Paciente, the
// birth date is year-first.
QVariantList Externo(const QString& codigo, QVariant nidex = 0, QVariant nacimiento = QStringLiteral("1990-05-01")) {
    return {codigo, QStringLiteral("OT"), QStringLiteral(" LUIS "), QStringLiteral("ROJAS "), QStringLiteral(" MAMANI "),
            QStringLiteral("M "), QStringLiteral("765"), QStringLiteral("2"), QStringLiteral(" AV. 6 "), nacimiento,
            QString(), nidex, QString(), QString(), 0, 1};
}

// Each test starts from an empty bdPrescripcion and an empty bdExterna in the program folder,
// built from their exchange layouts. The file windows are registered before any window is opened.
class Importaciones : public VentanaPrueba {
public:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasArchivos();
        CrearArchivoIntercambio(RutaPrograma(ArchivoPrescripcion), TipoArchivo::Prescripcion);
        CrearArchivoIntercambio(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes);
    }
    void TearDown() override {
        // Clears the list-write hook so a hook installed by one test cannot fire in the next.
        FijarGanchoListaExterna({});
        VentanaPrueba::TearDown();
    }

    // A prescription file in the test folder.
    QString ArchivoPre(const QString& nombre, const Filas& recetas, const Filas& prestaciones, const Filas& suministros,
                       const Filas& pacientes) {
        const QString ruta = Ruta(nombre);
        CrearArchivoIntercambio(ruta, TipoArchivo::Prescripcion);
        Llenar(ruta, TipoArchivo::Prescripcion, QStringLiteral("TblReceta"), recetas);
        Llenar(ruta, TipoArchivo::Prescripcion, QStringLiteral("TblPrestaciones"), prestaciones);
        Llenar(ruta, TipoArchivo::Prescripcion, QStringLiteral("TblSuministros"), suministros);
        Llenar(ruta, TipoArchivo::Prescripcion, QStringLiteral("TblPacientes"), pacientes);
        return ruta;
    }
    QString ArchivoLis(const QString& nombre, const Filas& pacientes) {
        const QString ruta = Ruta(nombre);
        CrearArchivoIntercambio(ruta, TipoArchivo::ListaPacientes);
        Llenar(ruta, TipoArchivo::ListaPacientes, QStringLiteral("TblPacientes"), pacientes);
        return ruta;
    }
    QVariant Valor(const QString& archivo, const QString& sql) {
        // Opens a new read-only connection on a program-folder database for each call and returns
        // the single value of `sql`.
        Conexion c(RutaPrograma(archivo), Conexion::Modo::SoloLectura);
        return c.Escalar(sql);
    }
    int Cuenta(const QString& archivo, const QString& tabla) {
        return Valor(archivo, QStringLiteral("SELECT count(*) FROM ") + tabla).toInt();
    }
    // RecId of every row of a table in bdPrescripcion, ordered by rowid, so tests see both which
    // rows went in and in what order.
    QStringList Ids(const QString& tabla) {
        Conexion c(RutaPrograma(ArchivoPrescripcion), Conexion::Modo::SoloLectura);
        QStringList r;
        auto q = c.Consultar(QStringLiteral("SELECT RecId FROM ") + tabla + QStringLiteral(" ORDER BY rowid"));
        while (q.Siguiente()) r << q.Texto(0);
        return r;
    }

    // "&Nuevo", "..." on `ruta`; with `importar`, "&Aceptar" answered Yes.
    void Examinar(const QString& clave, const QString& ruta) {
        // The chooser answer is queued with Responder before "..." is pressed, so the stubbed file
        // dialog returns `ruta`.
        Abrir(clave);
        Pulsar("CmdNuevo");
        dialogos->Responder(ruta);
        Pulsar("CmdExaminar");
    }
    void Importar(const QString& clave, const QString& ruta) {
        Examinar(clave, ruta);
        // Yes is queued before "&Aceptar" so the confirmation question is answered with it.
        dialogos->Si();
        Pulsar("CmdAceptar");
    }
};

// ---------------------------------------------------------------- prescriptions

TEST_F(Importaciones, UnArchivoDePrescripcionSeImportaEnteroSinTocarLaBaseDelEstablecimiento) {
    // Two prescriptions: 8 uses type and source 2 and a day-first attention date. Only 7 has a
    // service, and each prescription has one supply and one patient.
    const QString ruta = ArchivoPre(QStringLiteral("votra.pre"), {Receta(7), Receta(8, 2, 2, QStringLiteral("20/12/2026"))},
                                    {{7, QStringLiteral("P01"), 1, 0, 2}},
                                    {{7, QStringLiteral("S01"), 30}, {8, QStringLiteral("S02"), 5}},
                                    {Paciente(7), Paciente(8)});
    // The establishment database is opened and its connection released before its hash is taken,
    // so the final comparison shows the import never wrote to it.
    Db();
    LiberarConexion();
    const QByteArray establecimiento = Huella(RutaPrograma(ArchivoBaseDatos));
    Examinar(QStringLiteral("AdmHerImpPre"), ruta);
    EXPECT_EQ(Texto("TxtExa"), ruta);
    // TxtNro counts prescriptions (two), not rows over all tables.
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("2"));
    EXPECT_EQ(Texto("TxtNom"), QStringLiteral("Prescripciones"));
    EXPECT_EQ(Texto("TxtFch"), QStringLiteral("20/12/2026"));  // the latest attention, whatever its format
    // Preview grids carry a header row: two prescriptions give 3 rows, and two supplies give 3
    // rows in VfxRe3.
    EXPECT_EQ(Vfx("VfxRe1").Rows(), 3);
    // Column 5 is RecAte, shown day-first in the preview whatever format the file stores.
    EXPECT_EQ(Vfx("VfxRe1").TextMatrix(1, 5), QStringLiteral("01/12/2026"));
    EXPECT_EQ(Vfx("VfxRe3").Rows(), 3);
    // The preview shows the file's text untrimmed; trimming happens only when rows are written.
    EXPECT_EQ(Vfx("VfxRe4").TextMatrix(2, 2), QStringLiteral("  ANA "));
    dialogos->Si();
    Pulsar("CmdAceptar");
    // Exactly two dialogs, the confirmation question and then success, so a sound file produces no
    // list of bad rows.
    EXPECT_EQ(dialogos->Textos(), (QStringList{kPreguntaPre, kImportado}));
    EXPECT_EQ(Ids(QStringLiteral("TblReceta")), (QStringList{"7", "8"}));
    EXPECT_EQ(Ids(QStringLiteral("TblPrestaciones")), QStringList{"7"});
    EXPECT_EQ(Ids(QStringLiteral("TblSuministros")), (QStringList{"7", "8"}));
    EXPECT_EQ(Ids(QStringLiteral("TblPacientes")), (QStringList{"7", "8"}));
    // Names, sex and address trimmed; dates stored as dates; the rest as the file has it.
    EXPECT_EQ(Valor(ArchivoPrescripcion, "SELECT PacNom || '|' || PacApe || '|' || PacApm || '|' || PacSex || '|' || PacDom "
                                         "|| '|' || PacFch || '|' || PacOtr FROM TblPacientes WHERE RecId = 8")
                  .toString(),
              QStringLiteral("ANA|PEREZ|LOPEZ|F|CALLE 1|1990-05-01|OT1"));
    // RecAte and RecNro concatenated for RecId 8: the day-first attention comes back stored
    // year-first, followed by RecNro "1008" (1000 + 8).
    EXPECT_EQ(Valor(ArchivoPrescripcion, "SELECT RecAte || RecNro FROM TblReceta WHERE RecId = 8").toString(),
              QStringLiteral("2026-12-201008"));
    // The dispensing side reads what was written as a sound prescription database.
    EXPECT_NE(AbrirArchivoPrescripciones(), nullptr);
    EXPECT_EQ(Huella(RutaPrograma(ArchivoBaseDatos)), establecimiento);
    // Locked again, "&Nuevo" on.
    EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Control("CmdExaminar")->isEnabled());
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
}

// Each bad row is listed before the question; its prescription is left out whole, a row of
// no prescription by itself; the rest is imported.
TEST_F(Importaciones, LasFilasMalasSeListanYElRestoSeImporta) {
    // Worked case: 2 has type 9, 3 an impossible date, 5 appears twice (both rows refused), 6 a
    // too-large type, 7 source 4. Prescription 4 is valid itself but its supply says "diez", and 8
    // has two patients, so both are dropped whole. The supply of 99 has no prescription and is
    // refused alone. Only prescription 1 survives.
    const QString ruta = ArchivoPre(
        QStringLiteral("malo.pre"),
        {Receta(1), Receta(2, 9), Receta(3, 1, 1, QStringLiteral("31/02/2026")), Receta(4), Receta(5), Receta(5),
         Receta(6, QStringLiteral("4294967297")), Receta(7, 1, 4), Receta(8)},
        {{1, QStringLiteral("P01"), 1, 0, 1}, {4, QStringLiteral("P02"), 0, 1, 1}},
        {{1, QStringLiteral("S01"), 10}, {4, QStringLiteral("S02"), QStringLiteral("diez")}, {99, QStringLiteral("S09"), 1},
         {8, QStringLiteral("S08"), 2}},
        {Paciente(1), Paciente(2), Paciente(4), Paciente(8), Paciente(8, QStringLiteral("OTRA"))});
    Examinar(QStringLiteral("AdmHerImpPre"), ruta);
    // Rows that will not be imported are red.
    EXPECT_EQ(Vfx("VfxRe1").CellBackColor(1, 0), ColorVB(0)) << "prescription 1 stays";
    EXPECT_EQ(Vfx("VfxRe1").CellBackColor(2, 0), ColorRojo);
    // Row 2 of VfxRe2 is prescription 4's service: sound by itself but red, because its
    // prescription is left out.
    EXPECT_EQ(Vfx("VfxRe2").CellBackColor(2, 0), ColorRojo) << "a good row of a prescription left out";
    dialogos->Si();
    Pulsar("CmdAceptar");
    // Three dialogs in order: the list of bad rows, the question and success.
    ASSERT_EQ(dialogos->Textos().size(), 3);
    const QString lista = dialogos->Textos().at(0);
    // Rows are counted from 1 in file order within each table, so the two RecId 5 rows are
    // reported as rows 5 and 6.
    for (const char* linea : {"TblReceta, fila 2: RecTip (9) no es 1, 2, 3 ni 4.",
                              "TblReceta, fila 3: RecAte (31/02/2026) no es una fecha.",
                              "TblReceta, fila 5: RecId (5) está repetido en TblReceta.",
                              "TblReceta, fila 6: RecId (5) está repetido en TblReceta.",
                              "TblReceta, fila 7: RecTip (4294967297) no es 1, 2, 3 ni 4.",
                              "TblReceta, fila 8: FinId (4) no es 1, 2 ni 3.",
                              "TblSuministros, fila 2: SumRec (diez) no es un número entero.",
                              "TblSuministros, fila 3: RecId (99) no es una prescripción de TblReceta.",
                              "TblPacientes, fila 4: RecId (8) tiene más de un paciente en TblPacientes.",
                              "TblPacientes, fila 5: RecId (8) tiene más de un paciente en TblPacientes."})
        EXPECT_TRUE(lista.contains(QString::fromUtf8(linea))) << linea << "\n" << lista.toStdString();
    EXPECT_EQ(dialogos->Textos().at(1), kPreguntaPre);
    EXPECT_EQ(dialogos->Ultimo(), kImportado);
    EXPECT_EQ(Ids(QStringLiteral("TblReceta")), QStringList{"1"});
    EXPECT_EQ(Ids(QStringLiteral("TblPrestaciones")), QStringList{"1"});
    EXPECT_EQ(Ids(QStringLiteral("TblSuministros")), QStringList{"1"});
    EXPECT_EQ(Ids(QStringLiteral("TblPacientes")), QStringList{"1"});
}

TEST_F(Importaciones, UnArchivoSinPrescripcionesValidasNoImportaNada) {
    // Type 0 makes the only prescription invalid. No Yes is queued: the two dialogs are the
    // bad-row list and the refusal, so the confirmation question is never reached.
    const QString ruta = ArchivoPre(QStringLiteral("todo.pre"), {Receta(1, 0)}, {}, {}, {Paciente(1)});
    Examinar(QStringLiteral("AdmHerImpPre"), ruta);
    Pulsar("CmdAceptar");
    ASSERT_EQ(dialogos->Textos().size(), 2);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El archivo de prescripción no contiene prescripciones válidas para importar."));
    EXPECT_EQ(Cuenta(ArchivoPrescripcion, QStringLiteral("TblReceta")), 0);
}

// A failure halfway through (a supply the database does not take) leaves bdPrescripcion.mdb
// byte for byte as it was, the old patients too; no success is said.
TEST_F(Importaciones, UnFalloInyectadoNoCambiaNada) {
    const QString destino = RutaPrograma(ArchivoPrescripcion);
    {
        // The destination's TblSuministros is rebuilt with a CHECK refusing SumCod 'ROMPE'. The
        // supply of prescription 4 then fails inside the import after prescription 3's rows were
        // already written.
        Conexion c(destino);
        c.EjecutarScript(QStringLiteral("DROP TABLE TblSuministros; CREATE TABLE TblSuministros (RecId INTEGER, "
                                        "SumCod TEXT CHECK (SumCod <> 'ROMPE'), SumRec INTEGER);"));
    }
    // An old patient is stored beforehand. The unchanged hash then shows that the clearing of old
    // patients was undone along with the new rows.
    Llenar(destino, TipoArchivo::Prescripcion, QStringLiteral("TblPacientes"), {Paciente(3, QStringLiteral("VIEJO"))});
    const QByteArray antes = Huella(destino);
    const QString ruta = ArchivoPre(QStringLiteral("rompe.pre"), {Receta(3), Receta(4)}, {{3, QStringLiteral("P"), 1, 0, 1}},
                                    {{3, QStringLiteral("S1"), 1}, {4, QStringLiteral("ROMPE"), 1}}, {Paciente(3), Paciente(4)});
    Importar(QStringLiteral("AdmHerImpPre"), ruta);
    EXPECT_FALSE(dialogos->Dijo(kImportado));
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo importar el archivo de prescripción; no se guardó "
                                                             "ninguna prescripción.")))
        << dialogos->Ultimo().toStdString();
    EXPECT_EQ(Huella(destino), antes);
    // After a failed import the window stays unlocked and "&Aceptar" stays on.
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled()) << "the window stays open to try again";
}

// Patient rows left by prescriptions dispensed or deleted go before the new ones come: a
// RecId used again joins only its own patient.
TEST_F(Importaciones, LosPacientesSinPrescripcionSeBorranAntesDeImportar) {
    // Two old patients with no prescription. After the import only NUEVO remains, so even RecId 1,
    // used again by the file, does not keep its old row.
    Llenar(RutaPrograma(ArchivoPrescripcion), TipoArchivo::Prescripcion, QStringLiteral("TblPacientes"),
          {Paciente(1, QStringLiteral("VIEJO")), Paciente(2, QStringLiteral("VIEJA"))});
    const QString ruta = ArchivoPre(QStringLiteral("nuevo.pre"), {Receta(1)}, {}, {}, {Paciente(1, QStringLiteral("NUEVO"))});
    Importar(QStringLiteral("AdmHerImpPre"), ruta);
    EXPECT_EQ(dialogos->Ultimo(), kImportado);
    EXPECT_EQ(Valor(ArchivoPrescripcion, "SELECT group_concat(PacNom) FROM TblPacientes").toString(), QStringLiteral("NUEVO"));
}

// Pending prescriptions are found again inside the import's transaction (another program
// may have added them since "&Nuevo"): refused, nothing written.
TEST_F(Importaciones, LasPendientesSeVuelvenAComprobarDentroDeLaImportacion) {
    const QString ruta = ArchivoPre(QStringLiteral("a.pre"), {Receta(1)}, {}, {}, {Paciente(1)});
    QString porque;
    // The file is read directly, without the window. Prescription 50 is added to the destination
    // only after reading, so only the check inside ImportarPrescripciones can see it.
    auto leido = LeerArchivoImportacion(TipoImportacion::Prescripciones, ruta, &porque);
    ASSERT_TRUE(leido) << porque.toStdString();
    Llenar(RutaPrograma(ArchivoPrescripcion), TipoArchivo::Prescripcion, QStringLiteral("TblReceta"), {Receta(50)});
    const QByteArray antes = Huella(RutaPrograma(ArchivoPrescripcion));
    try {
        // The refusal comes as a thrown Rechazo; reaching the next line means the import went
        // ahead.
        ImportarPrescripciones(*leido);
        FAIL() << "imported over a pending prescription";
    } catch (const Rechazo& r) {
        EXPECT_TRUE(r.Mensaje().startsWith(QStringLiteral("No se puede importar el archivo de prescripción")));
    }
    // The unchanged hash shows the refused import wrote nothing, not even the clearing of
    // patients.
    EXPECT_EQ(Huella(RutaPrograma(ArchivoPrescripcion)), antes);
}

TEST_F(Importaciones, NuevoConPendientesLasEliminaTrasDosSiYConservaLosPacientes) {
    const QString destino = RutaPrograma(ArchivoPrescripcion);
    // Prescriptions 4 and 5 are pending, with a supply, a service and a patient attached.
    Llenar(destino, TipoArchivo::Prescripcion, QStringLiteral("TblReceta"), {Receta(4), Receta(5)});
    Llenar(destino, TipoArchivo::Prescripcion, QStringLiteral("TblSuministros"), {{4, QStringLiteral("S"), 1}});
    Llenar(destino, TipoArchivo::Prescripcion, QStringLiteral("TblPrestaciones"), {{5, QStringLiteral("P"), 1, 0, 1}});
    Llenar(destino, TipoArchivo::Prescripcion, QStringLiteral("TblPacientes"), {Paciente(4)});
    const QString kAviso = QStringLiteral("No se puede importar el archivo de prescripción mintras no se descargen o "
                                          "eliminen las prescripciones pendientes.");
    Abrir(QStringLiteral("AdmHerImpPre"));
    // Yes to the first question and No to the second: the pending prescriptions are kept and "..."
    // stays off.
    dialogos->Si().No();
    Pulsar("CmdNuevo");
    EXPECT_EQ(dialogos->Textos(), (QStringList{kAviso, QStringLiteral("¿Desea eliminar las prescripciones pendientes?"),
                                               QStringLiteral("¿Esta totalmente seguro de eliminar las prescripciones pendientes?")}));
    EXPECT_EQ(Cuenta(ArchivoPrescripcion, QStringLiteral("TblReceta")), 2);
    EXPECT_FALSE(Control("CmdExaminar")->isEnabled());
    dialogos->Limpiar();
    // Two Yes answers delete the pending prescriptions with their supplies and services, but the
    // patient row stays.
    dialogos->Si().Si();
    Pulsar("CmdNuevo");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Las prescripciones pendientes se eliminaron correctamente."));
    for (const char* tabla : {"TblReceta", "TblSuministros", "TblPrestaciones"})
        EXPECT_EQ(Cuenta(ArchivoPrescripcion, QString::fromLatin1(tabla)), 0) << tabla;
    EXPECT_EQ(Cuenta(ArchivoPrescripcion, QStringLiteral("TblPacientes")), 1);
    EXPECT_FALSE(Control("CmdExaminar")->isEnabled()) << "locked until the next \"&Nuevo\"";
    dialogos->Limpiar();
    // With nothing pending, "&Nuevo" shows no dialog and unlocks "...".
    Pulsar("CmdNuevo");
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    EXPECT_TRUE(Control("CmdExaminar")->isEnabled());
}

// A database that only holds prescriptions with RecId 0 or below holds none pending.
TEST_F(Importaciones, UnaBaseConRecIdCeroNoTienePendientes) {
    Llenar(RutaPrograma(ArchivoPrescripcion), TipoArchivo::Prescripcion, QStringLiteral("TblReceta"), {Receta(0), Receta(-3)});
    // The -1 fallback tells an empty result apart from the 0 returned here for rows with RecId 0
    // and -3.
    EXPECT_EQ(UltimaPrescripcionPendiente().value_or(-1), 0);
}

// Three ways bdPrescripcion is unusable: the file is removed, replaced by plain text, or carries a
// trigger on TblReceta. In each case "&Nuevo" reports the database as not found and "..." stays
// off.
TEST_F(Importaciones, SinBaseDePrescripcionesLaVentanaSigueBloqueada) {
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> preparar;
    };
    const std::vector<Caso> casos = {
        {"falta", [](const QString& r) { QFile::remove(r); }},
        {"texto",
         [](const QString& r) {
             QFile::remove(r);
             QFile f(r);
             f.open(QIODevice::WriteOnly);
             f.write("no es una base de datos");
         }},
        {"disparador", [](const QString& r) {
             Conexion c(r);
             c.EjecutarScript(QStringLiteral("CREATE TRIGGER t AFTER INSERT ON TblReceta BEGIN DELETE FROM TblPacientes; END;"));
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case starts from a freshly created database, so one case's damage does not carry
        // into the next.
        QFile::remove(RutaPrograma(ArchivoPrescripcion));
        CrearArchivoIntercambio(RutaPrograma(ArchivoPrescripcion), TipoArchivo::Prescripcion);
        caso.preparar(RutaPrograma(ArchivoPrescripcion));
        Abrir(QStringLiteral("AdmHerImpPre"));
        dialogos->Limpiar();
        Pulsar("CmdNuevo");
        EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se encuentra la Base de Datos (bdPrescripcion).")));
        EXPECT_FALSE(Control("CmdExaminar")->isEnabled());
        // Closed so the next case opens a new window.
        CerrarVentana();
    }
}

// Files that are not prescription files are refused at "...", naming the file; "&Aceptar" off.
TEST_F(Importaciones, UnArchivoQueNoSirveSeRechazaAlExaminar) {
    // Each case first examines this good file so "&Aceptar" is on. The refusal must then turn it
    // off.
    const QString bueno = ArchivoPre(QStringLiteral("bueno.pre"), {Receta(1)}, {}, {}, {Paciente(1)});
    struct Caso {
        const char* nombre;
        std::function<QString(const QString&)> hacer;
    };
    // Bad files: plain text, a patient list named .pre, TblReceta or TblPacientes as views,
    // TblSuministros missing a column, and a database with overwritten bytes.
    const std::vector<Caso> casos = {
        {"texto.pre",
         [](const QString& r) {
             QFile f(r);
             f.open(QIODevice::WriteOnly);
             f.write("RecId;RecTip\n1;1\n");
             return r;
         }},
        {"lista.pre", [this](const QString& r) { return ArchivoLis(QFileInfo(r).fileName(), {Externo("A")}); }},
        {"vista.pre",
         [](const QString& r) {
             Conexion c(r, Conexion::Modo::Crear);
             c.EjecutarScript(QStringLiteral("CREATE TABLE x (a); CREATE VIEW TblReceta AS SELECT 1 AS RecId, 1 AS RecTip, "
                                             "1 AS FinId, '0' AS PrgSgs, '1' AS RecNro, '2026-01-01' AS RecAte, "
                                             "'2026-01-01' AS RecAlt, '1' AS PsrIde FROM x;"));
             return r;
         }},
        {"vistapac.pre",
         [this](const QString& r) {
             const QString ruta = ArchivoPre(QFileInfo(r).fileName(), {Receta(1)}, {}, {}, {});
             Conexion c(ruta);
             c.EjecutarScript(QStringLiteral("DROP TABLE TblPacientes; CREATE VIEW TblPacientes AS SELECT * FROM TblReceta;"));
             return ruta;
         }},
        {"columna.pre",
         [this](const QString& r) {
             const QString ruta = ArchivoPre(QFileInfo(r).fileName(), {Receta(1)}, {}, {}, {});
             Conexion c(ruta);
             c.EjecutarScript(QStringLiteral("DROP TABLE TblSuministros; CREATE TABLE TblSuministros (RecId, SumCod);"));
             return ruta;
         }},
        {"danado.pre",
         [this](const QString& r) {
             const QString ruta = ArchivoPre(QFileInfo(r).fileName(), {Receta(1)}, {}, {}, {});
             {
                 Conexion c(ruta);
                 // Fills the file with a table of 400 random blobs so there are pages well past
                 // the schema to overwrite.
                 c.EjecutarScript(QStringLiteral("CREATE TABLE relleno (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                                 "SELECT i + 1 FROM n WHERE i < 400) INSERT INTO relleno SELECT "
                                                 "randomblob(200) FROM n;"));
             }
             QFile f(ruta);
             f.open(QIODevice::ReadWrite);
             f.seek(5 * 4096);  // the header of a page of the filler table
             // Overwrites 2000 bytes from that offset while leaving the start of the file intact.
             f.write(QByteArray(2000, '\x5a'));
             return ruta;
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case builds its file in the test folder under its own name and returns the path to
        // examine.
        const QString ruta = caso.hacer(Ruta(QString::fromLatin1(caso.nombre)));
        Examinar(QStringLiteral("AdmHerImpPre"), bueno);
        ASSERT_TRUE(Control("CmdAceptar")->isEnabled());
        dialogos->Limpiar();
        dialogos->Responder(ruta);
        Pulsar("CmdExaminar");
        EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("El archivo no es valido o esta dañado.\r( ") +
                                                  QFileInfo(ruta).fileName() + QStringLiteral(" ).")))
            << dialogos->Ultimo().toStdString();
        // The refused path stays in TxtExa even though nothing can be imported from it.
        EXPECT_EQ(Texto("TxtExa"), ruta);
        EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
        CerrarVentana();
    }
}

// A file may come without services, supplies or patients: the rest is previewed and imported.
TEST_F(Importaciones, UnArchivoSinPrestacionesImportaLasOtrasTablas) {
    const QString ruta = ArchivoPre(QStringLiteral("sin.pre"), {Receta(2)}, {}, {{2, QStringLiteral("S"), 3}}, {Paciente(2)});
    {
        Conexion c(ruta);
        // The whole TblPrestaciones table is removed from the file, not just emptied.
        c.EjecutarScript(QStringLiteral("DROP TABLE TblPrestaciones;"));
    }
    Importar(QStringLiteral("AdmHerImpPre"), ruta);
    EXPECT_EQ(dialogos->Ultimo(), kImportado);
    // VfxRe2 keeps only its header row when the file has no services.
    EXPECT_EQ(Vfx("VfxRe2").Rows(), 1);
    EXPECT_EQ(Ids(QStringLiteral("TblSuministros")), QStringList{"2"});
}

TEST_F(Importaciones, UnArchivoVacioOSinExaminarNoSeImporta) {
    const QString vacio = ArchivoPre(QStringLiteral("vacio.pre"), {}, {}, {}, {});
    Examinar(QStringLiteral("AdmHerImpPre"), vacio);
    // An empty file still examines: zero prescriptions and no latest date.
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("0"));
    EXPECT_EQ(Texto("TxtFch"), QString());
    dialogos->Limpiar();
    Pulsar("CmdAceptar");
    // A single message and no question: an empty file stops before asking.
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("El archivo de prescripción no contiene prescripciones para importar.")});
    // The chooser cancelled after an examination empties the path: nothing to import.
    const QString bueno = ArchivoPre(QStringLiteral("bueno.pre"), {Receta(1)}, {}, {}, {Paciente(1)});
    dialogos->Responder(bueno);
    Pulsar("CmdExaminar");
    dialogos->Responder(QString());
    Pulsar("CmdExaminar");
    // Cancelling the chooser clears the path but not the grids, so "&Aceptar" must check the path
    // rather than the preview.
    EXPECT_EQ(Vfx("VfxRe1").Rows(), 2) << "the preview stays";
    dialogos->Limpiar();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(),
              QStringList{QStringLiteral("Busque el archivo de prescripción (*.pre) para importar prescripciones.")});
    EXPECT_EQ(Cuenta(ArchivoPrescripcion, QStringLiteral("TblReceta")), 0);
}

TEST_F(Importaciones, CancelarCierraLaVentanaBloqueadaYBloqueaLaAbierta) {
    Abrir(QStringLiteral("AdmHerImpPre"));
    // "&Nuevo" on a fresh bdPrescripcion unlocks the window.
    Pulsar("CmdNuevo");
    EXPECT_TRUE(Control("CmdExaminar")->isEnabled());
    // Cancelling an unlocked window locks it again instead of closing it.
    Pulsar("CmdCancelar");
    EXPECT_TRUE(Abierta());
    EXPECT_FALSE(Control("CmdExaminar")->isEnabled());
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
}

// ---------------------------------------------------------------- external lists

TEST_F(Importaciones, UnaListaReemplazaEnteraLaAnterior) {
    Filas viejos;
    // 500 old patients, so a leftover row is easy to spot after replacement.
    for (int i = 0; i < 500; ++i) viejos.push_back(Externo(QStringLiteral("V%1").arg(i)));
    Llenar(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes, QStringLiteral("TblPacientes"), viejos);
    // A journal left beside the old list must not be played into the new one.
    {
        QFile diario(RutaPrograma(ArchivoExterna) + QStringLiteral("-journal"));
        diario.open(QIODevice::WriteOnly);
        diario.write(QByteArray(512, '\0'));
    }
    const QString ruta = ArchivoLis(QStringLiteral("lista.lis"), {Externo("A1"), Externo("A2"), Externo("A3")});
    // While it is written the new list is named among the copies in progress (a kill leaves
    // nothing that the next start would not remove).
    bool anotada = false;
    // Called with the scratch file's path while the new list is written. It records whether that
    // path is listed among the copies in progress at that moment.
    FijarGanchoListaExterna([&anotada](const QString& temporal) {
        anotada = CopiasEnCurso().contains(QFileInfo(temporal).absoluteFilePath());
    });
    Examinar(QStringLiteral("AdmHerImpLis"), ruta);
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("3"));
    EXPECT_EQ(Texto("TxtNom"), QStringLiteral("Pacientes"));
    EXPECT_EQ(Texto("TxtFch"), QStringLiteral("14/12/2026"));  // the day of the examination
    // The services grid is hidden in list mode.
    EXPECT_FALSE(Control<Grilla>("VfxRe2")->isVisible());
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(), (QStringList{kPreguntaLis, kImportado}));
    // Only the three new codes remain; none of the 500 old rows survive.
    EXPECT_EQ(Valor(ArchivoExterna, "SELECT group_concat(PacCod) FROM TblPacientes").toString(), QStringLiteral("A1,A2,A3"));
    EXPECT_EQ(Valor(ArchivoExterna, "SELECT PacNom || '|' || PacApe || '|' || PacApm || '|' || PacSex || '|' || PacDom || '|' "
                                    "|| PacFch FROM TblPacientes LIMIT 1")
                  .toString(),
              QStringLiteral("LUIS|ROJAS|MAMANI|M|AV. 6|1990-05-01"));
    // The stale journal is gone, no scratch copy stays beside bdExterna, and the in-progress list
    // is empty once the import ends.
    EXPECT_FALSE(QFileInfo::exists(RutaPrograma(ArchivoExterna) + QStringLiteral("-journal")));
    EXPECT_TRUE(RestosCopiasA(RutaPrograma(ArchivoExterna)).isEmpty());
    EXPECT_TRUE(anotada);
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
    EXPECT_FALSE(VerificarArchivoIntercambio(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes));
}

TEST_F(Importaciones, LasFilasMalasDeUnaListaSeListanYSeDejan) {
    // A2 has a non-numeric Nidex, A3 an impossible birth date, and A4 a Nidex too large for an
    // integer. A5 has null Nidex and birth date, which are accepted.
    const QString ruta = ArchivoLis(QStringLiteral("l.lis"),
                                    {Externo("A1"), Externo("A2", QStringLiteral("x")), Externo("A3", 0, QStringLiteral("2026-13-45")),
                                     Externo("A4", QStringLiteral("9999999999")), Externo("A5", QVariant(), QVariant())});
    Importar(QStringLiteral("AdmHerImpLis"), ruta);
    ASSERT_EQ(dialogos->Textos().size(), 3);
    // The exact message: a header, a blank line, then one line per refused row, numbered from 1
    // with A1 as row 1.
    EXPECT_EQ(dialogos->Textos().at(0),
              QStringLiteral("Las siguientes filas de la lista externa tienen datos no válidos y no se importarán:\n\n"
                             "TblPacientes, fila 2: Nidex (x) no es un número entero.\n"
                             "TblPacientes, fila 3: PacFch (2026-13-45) no es una fecha.\n"
                             "TblPacientes, fila 4: Nidex (9999999999) no cabe en un número entero."));
    EXPECT_EQ(dialogos->Ultimo(), kImportado);
    // A patient without birth date or Nidex is taken as the list gives it.
    EXPECT_EQ(Valor(ArchivoExterna, "SELECT group_concat(PacCod) FROM TblPacientes").toString(), QStringLiteral("A1,A5"));
}

// A failure after the new list is written (or a new list that does not pass its check)
// keeps the old one byte for byte and leaves no scratch file.
TEST_F(Importaciones, UnFalloAlEscribirLaListaConservaLaAnterior) {
    Llenar(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes, QStringLiteral("TblPacientes"), {Externo("VIEJO")});
    const QByteArray antes = Huella(RutaPrograma(ArchivoExterna));
    const QString ruta = ArchivoLis(QStringLiteral("l.lis"), {Externo("A1")});
    // Two injected failures through the write hook: throwing a database error, or overwriting the
    // first 100 bytes of the scratch file so it fails its check.
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> fallos = {
        {"excepción", [](const QString&) { throw ErrorBaseDatos(QStringLiteral("disco lleno")); }},
        {"páginas dañadas",
         [](const QString& temporal) {
             QFile f(temporal);
             f.open(QIODevice::ReadWrite);
             f.seek(0);
             f.write(QByteArray(100, '\x7f'));
         }},
    };
    // Each failure reuses the same list file and closes the window afterwards, so every run starts
    // from "&Nuevo".
    for (const auto& [nombre, fallo] : fallos) {
        SCOPED_TRACE(nombre);
        FijarGanchoListaExterna(fallo);
        dialogos->Limpiar();
        Importar(QStringLiteral("AdmHerImpLis"), ruta);
        EXPECT_FALSE(dialogos->Dijo(kImportado));
        EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo importar la lista externa; la lista anterior se "
                                                                 "conserva.")))
            << dialogos->Ultimo().toStdString();
        EXPECT_EQ(Huella(RutaPrograma(ArchivoExterna)), antes);
        EXPECT_TRUE(RestosCopiasA(RutaPrograma(ArchivoExterna)).isEmpty());
        CerrarVentana();
    }
}

// A list file with a view for its table, or damaged pages, is refused; the old list stays.
TEST_F(Importaciones, UnaListaConVistaOPaginasDanadasSeRechaza) {
    Llenar(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes, QStringLiteral("TblPacientes"), {Externo("VIEJO")});
    const QByteArray antes = Huella(RutaPrograma(ArchivoExterna));
    const QString vista = Ruta(QStringLiteral("vista.lis"));
    {
        Conexion c(vista, Conexion::Modo::Crear);
        // A view that exposes all sixteen list column names over an empty table.
        c.EjecutarScript(QStringLiteral("CREATE TABLE x (a); CREATE VIEW TblPacientes AS SELECT a AS PacCod, a AS PacOtr, "
                                        "a AS PacNom, a AS PacApe, a AS PacApm, a AS PacSex, a AS PacIde, a AS PacExp, "
                                        "a AS PacDom, a AS PacFch, a AS PacCom, a AS Nidex, a AS CodMuOr, a AS CodEsOr, "
                                        "a AS CodEnt, a AS PacNac FROM x;"));
    }
    Filas muchos;
    // 300 patients so TblPacientes spans several pages and the overwrite lands inside its data.
    for (int i = 0; i < 300; ++i) muchos.push_back(Externo(QStringLiteral("P%1").arg(i)));
    const QString danada = ArchivoLis(QStringLiteral("danada.lis"), muchos);
    {
        QFile f(danada);
        f.open(QIODevice::ReadWrite);
        f.seek(1 * 4096);  // the header of TblPacientes' first page
        f.write(QByteArray(3000, '\x33'));
    }
    // Both files must be refused at "...", with "&Aceptar" off and bdExterna unchanged.
    for (const QString& ruta : {vista, danada}) {
        SCOPED_TRACE(ruta.toStdString());
        dialogos->Limpiar();
        Examinar(QStringLiteral("AdmHerImpLis"), ruta);
        EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("El archivo no es valido o esta dañado.")))
            << dialogos->Ultimo().toStdString();
        EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
        EXPECT_EQ(Huella(RutaPrograma(ArchivoExterna)), antes);
        CerrarVentana();
    }
}

TEST_F(Importaciones, UnaListaVaciaNoTocaLaBaseExterna) {
    Llenar(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes, QStringLiteral("TblPacientes"), {Externo("VIEJO")});
    const QByteArray antes = Huella(RutaPrograma(ArchivoExterna));
    // The empty list still examines and shows zero patients.
    Examinar(QStringLiteral("AdmHerImpLis"), ArchivoLis(QStringLiteral("vacia.lis"), {}));
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("0"));
    dialogos->Limpiar();
    Pulsar("CmdAceptar");
    // A single message and no question, so bdExterna is not rewritten.
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("La lista externa no contiene pacientes para importar.")});
    // Cancelling the chooser empties the path, so "&Aceptar" then asks for a file instead.
    dialogos->Responder(QString());
    Pulsar("CmdExaminar");
    dialogos->Limpiar();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Busque el archivo de lista externa (*.lis) para importar pacientes.")});
    EXPECT_EQ(Huella(RutaPrograma(ArchivoExterna)), antes);
}

TEST_F(Importaciones, SinBaseExternaLaVentanaSigueBloqueada) {
    // bdExterna is removed before the window opens.
    QFile::remove(RutaPrograma(ArchivoExterna));
    Abrir(QStringLiteral("AdmHerImpLis"));
    Pulsar("CmdNuevo");
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se encuentra la Base de Datos (bdExterna).")));
    EXPECT_FALSE(Control("CmdExaminar")->isEnabled());
    // The failed "&Nuevo" does not create a new bdExterna.
    EXPECT_FALSE(QFileInfo::exists(RutaPrograma(ArchivoExterna)));
}

} // namespace
} // namespace pluva::prueba
