// The auxiliary lists: the external patient list and its copy into the facility's
// patients, the official diagnoses and the diagnoses without source.
#include "catalog/lista_auxiliar.h"
#include "catalog/lista_diagnosticos.h"
#include "catalog/lista_pacientes.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/rutas.h"
#include "schema/archivos_intercambio.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"
#include "support/catalogo_prueba.h"

#include <QElapsedTimer>
#include <QFile>

namespace pluva::prueba {
namespace {

// Base plus person references, then an external list file holding three patients: E1 with Nulls
// outside the names, E2 with apostrophes and padding, and E3 with department "XX".
class ListaExternaPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        InsertarReferenciasPersonas(Db());
        CrearArchivoIntercambio(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes);
        // `ext` goes out of scope at the end of SetUp, closing the external file before the tests
        // open it again.
        Conexion ext(RutaPrograma(ArchivoExterna));
        // A row full of Nulls but the names, a row with apostrophes and blanks, a bad department.
        ext.EjecutarScript(QStringLiteral(
            "INSERT INTO TblPacientes (PacCod, PacNom, PacApe, PacApm) VALUES ('E1', 'NULO', 'NULOS', 'NULL');"
            "INSERT INTO TblPacientes (PacCod, PacNom, PacApe, PacApm, PacSex, PacIde, PacExp, PacDom, PacFch, "
            "PacOtr, PacCom, Nidex, CodMuOr, CodEsOr, CodEnt, PacNac) VALUES "
            "('E2', '  MARIA ', 'D''ANGELO ', 'O''NEIL', 'F', ' 555 ', '1', 'CALLE ''A''', '1980-02-29', 'OT''1', "
            "'C1', 7, 'M1', 'E1', 3, 1), "
            "('E3', 'PEDRO', 'PEREZ', 'PAZ', 'M', '0', 'XX', 'D', '2000-01-01', '0', 'C', 1, 'M', 'E', 1, 1);"));
    }
    // Opens the external list and returns the row with code `cod`, or an empty list when it is
    // absent.
    QStringList Fila(const QString& cod) {
        auto ext = AbrirListaExterna();
        for (const QStringList& f : ListarPacientesExternos(*ext, {}))
            if (f[0] == cod) return f;
        return {};
    }
};

TEST_F(ListaExternaPrueba, LaListaCargaNulosComoVacios) {
    auto ext = AbrirListaExterna();
    ASSERT_TRUE(ext);
    const FilasLista f = ListarPacientesExternos(*ext, {});
    ASSERT_EQ(f.size(), 3u);
    // Sorted by paternal surname: D'ANGELO, then NULOS, then PEREZ.
    EXPECT_EQ(Columna(f, 0), (QStringList{"E2", "E1", "E3"}));  // by paternal surname
    EXPECT_EQ(f[1].size(), 16);
    EXPECT_EQ(f[1][1], QStringLiteral("NULO"));
    // A Null date comes back empty, while a set date is shown as dd/MM/yyyy, for example
    // 1980-02-29 as "29/02/1980".
    EXPECT_EQ(f[1][8], QString());
    EXPECT_EQ(f[0][8], QStringLiteral("29/02/1980"));
    EXPECT_EQ(f[0][3], QStringLiteral("O'NEIL"));

    BusquedaLista b;
    b.activa = true;
    b.columna = QStringLiteral("Otro Registro");
    // The apostrophe in the search text still matches "OT'1".
    b.texto = QStringLiteral("OT'");
    EXPECT_EQ(Columna(ListarPacientesExternos(*ext, b), 0), QStringList{"E2"});
    // Only `columna` and `texto1` change here; `texto` keeps "OT'".
    b.columna = QStringLiteral("Paciente");
    b.texto1 = QStringLiteral("NU");
    EXPECT_EQ(Columna(ListarPacientesExternos(*ext, b), 0), QStringList{"E1"});
}

// Each of these is refused: a missing file, a text file, and a database whose TblPacientes lacks
// the columns.
TEST_F(ListaExternaPrueba, UnArchivoQueNoSirveNoSeAbre) {
    QFile::remove(RutaPrograma(ArchivoExterna));
    EXPECT_FALSE(AbrirListaExterna());
    QFile texto(RutaPrograma(ArchivoExterna));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("no es una base de datos");
    texto.close();
    EXPECT_FALSE(AbrirListaExterna());
    QFile::remove(RutaPrograma(ArchivoExterna));
    {
        Conexion otra(RutaPrograma(ArchivoExterna), Conexion::Modo::Crear);
        otra.EjecutarScript(QStringLiteral("CREATE TABLE TblPacientes (PacCod TEXT, PacNom TEXT);"));
    }
    EXPECT_FALSE(AbrirListaExterna());
}

// Hostile copies of bdExterna.mdb: each is refused when opened or read, with a reason, in
// bounded time, and nothing reaches the facility's patients.
TEST_F(ListaExternaPrueba, UnaListaExternaHostilSeRechazaSinTocarLaBase) {
    const QString ruta = RutaPrograma(ArchivoExterna);
    // A fingerprint of the main database, compared at the end to show it was not touched.
    const QByteArray huellaBase = HuellaArchivo(RutaPrograma(QStringLiteral("bdPluva.mdb")));
    auto crear = [&](const QString& guion) {
        QFile::remove(ruta);
        Conexion c(ruta, Conexion::Modo::Crear);
        c.EjecutarScript(guion);
    };
    const QString columnas = QStringLiteral(
        "PacCod, PacNom, PacApe, PacApm, PacSex, PacIde, PacExp, PacDom, PacFch, PacOtr, PacCom, Nidex, CodMuOr, "
        "CodEsOr, CodEnt, PacNac");
    struct Caso {
        const char* nombre;
        QString guion;
    };
    // A view named TblPacientes is refused even with the right columns. The recursive one never
    // ends if read, so it must be refused within 2000 ms.
    const std::vector<Caso> casos = {
        {"una vista", QStringLiteral("CREATE TABLE Otra (%1); INSERT INTO Otra (PacCod, PacNom) VALUES ('V', 'VISTA');"
                                     "CREATE VIEW TblPacientes AS SELECT * FROM Otra;").arg(columnas)},
        {"una vista recursiva",
         QStringLiteral("CREATE VIEW TblPacientes (%1) AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                        "SELECT n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n FROM r;").arg(columnas)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        crear(c.guion);
        QString porque;
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_FALSE(AbrirListaExterna(&porque));
        EXPECT_LT(reloj.elapsed(), 2000);
        EXPECT_EQ(porque, QStringLiteral("No contiene la tabla TblPacientes."));
    }

    // Damaged pages and a cut copy of a sound list.
    QFile::remove(ruta);
    CrearArchivoIntercambio(ruta, TipoArchivo::ListaPacientes);
    {
        Conexion c(ruta);
        // 400 rows of 500 'A's spread the list over many pages.
        c.EjecutarScript(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                        "INSERT INTO TblPacientes (PacCod, PacNom) SELECT 'P' || i, "
                                        "printf('%.500c', 'A') FROM n;"));
    }
    const QString sana = ruta + QStringLiteral(".sana");
    QFile::remove(sana);
    ASSERT_TRUE(QFile::copy(ruta, sana));
    // After one page is overwritten, the reason given is the damaged pages.
    SobrescribirPagina(ruta);
    QString porque;
    EXPECT_FALSE(AbrirListaExterna(&porque));
    EXPECT_EQ(porque, QStringLiteral("Sus páginas están dañadas."));
    QFile::remove(ruta);
    ASSERT_TRUE(QFile::copy(sana, ruta));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The file is cut to half its size. It must still be refused, with some reason.
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    EXPECT_FALSE(AbrirListaExterna(&porque));
    EXPECT_FALSE(porque.isEmpty());
    EXPECT_EQ(HuellaArchivo(RutaPrograma(QStringLiteral("bdPluva.mdb"))), huellaBase);
}

// A row the patient register would not take is listed but never copied: the column that
// fails names it, and the facility's patients stay as they were.
TEST_F(ListaExternaPrueba, UnPacienteQueElRegistroNoTomariaNoSeCopia) {
    // A 1 MiB name, one of the over-long values.
    const QString grande(1 << 20, QLatin1Char('A'));
    struct Caso {
        int celda;
        QString valor;
        const char* columna;
    };
    // Cells by index into the 16-column row. 4294967297 is 2^32 + 1 and 2147483648 is 2^31, one
    // past the 32-bit signed range. "31/02/1980" is not a date, and "31/12/9999" is refused as
    // well.
    const std::vector<Caso> casos = {
        {11, QStringLiteral("4294967297"), "Nidex"},
        {14, QStringLiteral("2147483648"), "CodEnt"},
        {1, grande, "PacNom"},
        {1, QStringLiteral("MARIA\x01"), "PacNom"},
        {2, QString(46, QLatin1Char('B')), "PacApe"},
        {4, QStringLiteral("X"), "PacSex"},
        {5, QStringLiteral("12A"), "PacIde"},
        {8, QStringLiteral("31/12/9999"), "PacFch"},
        {8, QStringLiteral("31/02/1980"), "PacFch"},
        {7, QString(300, QLatin1Char('D')), "PacDom"},
    };
    // The ids concatenated before and after, to show no row was added or removed.
    const QString antes = Db().Escalar(QStringLiteral("SELECT group_concat(PacId) FROM TblPacientes")).toString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.columna);
        QStringList fila = Fila(QStringLiteral("E2"));
        fila[c.celda] = c.valor;
        // The date passed is the one recorded as PacReg and AdmUlt in the next test.
        const CopiaPaciente r = CopiarPacienteExterno(Db(), fila, QDate(2026, 12, 14));
        EXPECT_EQ(r.estado, CopiaPaciente::Estado::DatoInvalido);
        EXPECT_EQ(r.dato, QLatin1String(c.columna));
    }
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT group_concat(PacId) FROM TblPacientes")).toString(), antes);
}

TEST_F(ListaExternaPrueba, LaCopiaRecortaLosTextosYDejaAlPacienteListo) {
    // The first copy gets id 1. Padding is trimmed ("  MARIA " becomes "MARIA", " 555 " becomes
    // "555"), apostrophes are kept, and PacCla stays Null.
    const CopiaPaciente c = CopiarPacienteExterno(Db(), Fila(QStringLiteral("E2")), QDate(2026, 12, 14));
    ASSERT_EQ(c.estado, CopiaPaciente::Estado::Copiado);
    EXPECT_EQ(c.id, 1);
    Consulta q = Db().Consultar(QStringLiteral(
        "SELECT PacAfi, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, DepCod, PacDom, PacFch, PacReg, PacCom, Nidex, "
        "CodMuOr, CodEsOr, CodEnt, PacNac, PacSts, PacAct, PacCla FROM TblPacientes WHERE PacId = 1"));
    ASSERT_TRUE(q.Siguiente());
    QStringList v;
    // Nulls are shown as "<nulo>" so they are not confused with empty text.
    for (int i = 0; i < 20; ++i) v << (q.EsNulo(i) ? QStringLiteral("<nulo>") : q.Texto(i));
    EXPECT_EQ(v, (QStringList{"E2", "OT'1", "MARIA", "D'ANGELO", "O'NEIL", "F", "555", "1", "CALLE 'A'", "1980-02-29",
                              "2026-12-14", "C1", "7", "M1", "E1", "3", "1", "1", "1", "<nulo>"}));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")).toString(),
              QStringLiteral("2026-12-14"));
    // The patient picker lists the copied patient.
    EXPECT_EQ(Columna(LeerPaciente(Db(), 1), 1), QStringList{"MARIA"});

    // The same document and department again: a duplicate, nothing written.
    EXPECT_EQ(CopiarPacienteExterno(Db(), Fila(QStringLiteral("E2")), QDate(2026, 12, 14)).estado,
              CopiaPaciente::Estado::Duplicado);
    // 2 is the row present before plus the first copy; the duplicate wrote nothing.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblPacientes")).toInt(), 2);
}

TEST_F(ListaExternaPrueba, SinDocumentoElDuplicadoSeBuscaPorLosNombresRecortados) {
    // An inactive PEDRO PEREZ PAZ with document 777 in department 2.
    InsertarPaciente(Db(), 5, QStringLiteral("PEDRO"), QStringLiteral("PEREZ"), QStringLiteral("PAZ"),
                     QStringLiteral("777"), QStringLiteral("2"), {}, 0);  // inactive, another document
    QStringList fila = Fila(QStringLiteral("E3"));
    // E3's document is "0". The padded name, once trimmed, matches the inactive patient despite
    // the different document.
    fila[1] = QStringLiteral(" PEDRO ");
    EXPECT_EQ(CopiarPacienteExterno(Db(), fila, QDate(2026, 12, 14)).estado, CopiaPaciente::Estado::Duplicado);
}

TEST_F(ListaExternaPrueba, UnDepartamentoQueNoEsCodigoSeRechazaSinEscribir) {
    // The invalid department is returned in `dato`.
    const CopiaPaciente c = CopiarPacienteExterno(Db(), Fila(QStringLiteral("E3")), QDate(2026, 12, 14));
    EXPECT_EQ(c.estado, CopiaPaciente::Estado::DepartamentoInvalido);
    EXPECT_EQ(c.dato, QStringLiteral("XX"));
    // E1's Null department arrives as "" and is refused the same way.
    QStringList fila = Fila(QStringLiteral("E1"));  // Nulls: department ""
    EXPECT_EQ(CopiarPacienteExterno(Db(), fila, QDate(2026, 12, 14)).estado,
              CopiaPaciente::Estado::DepartamentoInvalido);
    fila[6] = QStringLiteral("2");
    fila[14] = QStringLiteral("X");  // CodEnt must be a number
    const CopiaPaciente d = CopiarPacienteExterno(Db(), fila, QDate(2026, 12, 14));
    EXPECT_EQ(d.estado, CopiaPaciente::Estado::DatoInvalido);
    EXPECT_EQ(d.dato, QStringLiteral("CodEnt"));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblPacientes")).toInt(), 1);  // the fixed row
    // An empty CodEnt is accepted, so this copy goes through.
    fila[14].clear();
    EXPECT_EQ(CopiarPacienteExterno(Db(), fila, QDate(2026, 12, 14)).estado, CopiaPaciente::Estado::Copiado);
}

class DiagnosticosAuxiliaresPrueba : public BasePrueba {
protected:
    // TblDiagnostico holds a repeated A09 row. TblDiagnosticos holds B01 inactive and J00 active
    // in source 3, plus rows 6 and 7 with no source.
    void SetUp() override {
        BasePrueba::SetUp();
        Conexion& db = Db();
        InsertarReferenciasPrestaciones(db);
        db.EjecutarScript(QStringLiteral("INSERT INTO TblDiagnostico (DiaCod, DiaNom) VALUES ('A09', 'DIARREA'), "
                                         "('A09', 'DIARREA'), ('J00', 'RESFRIO'), ('B01', 'VARICELA');"));
        InsertarDiagnostico(db, 4, QStringLiteral("B01"), QStringLiteral("VARICELA"), QStringLiteral("0"), 3, 0, 0, 2);
        InsertarDiagnostico(db, 5, QStringLiteral("J00"), QStringLiteral("RESFRIO"), QStringLiteral("0"), 3, 0, 1, 2);
        InsertarDiagnostico(db, 6, QStringLiteral("Z01"), QStringLiteral("CONTROL"), QStringLiteral("10.5"), 0, 0, 0);
        InsertarDiagnostico(db, 7, QStringLiteral("J00"), QStringLiteral("RESFRIO COMUN"), QStringLiteral("3"), 0, 0, 1);
    }
};

TEST_F(DiagnosticosAuxiliaresPrueba, ListasDelCatalogoYDeLosSinFuente) {
    // The repeated A09 is listed once.
    EXPECT_EQ(Columna(ListarDiagnosticosCie(Db(), {}), 0), (QStringList{"A09", "J00", "B01"}));
    EXPECT_EQ(Columna(ListarDiagnosticosSinFuente(Db(), {}), 0), (QStringList{"6", "7"}));
    BusquedaLista b;
    b.activa = true;
    b.columna = QStringLiteral("Costo");
    b.texto = QStringLiteral("10");
    // Searching the cost column for "10" finds nothing, but with `automatica` set it finds row 6
    // with cost 10.5.
    EXPECT_TRUE(ListarDiagnosticosSinFuente(Db(), b).empty());
    b.automatica = true;
    EXPECT_EQ(Columna(ListarDiagnosticosSinFuente(Db(), b), 0), QStringList{"6"});
}

TEST_F(DiagnosticosAuxiliaresPrueba, CopiarDelCatalogoSegunComoEsteRegistrado) {
    Conexion& db = Db();
    EXPECT_EQ(ConsultarRegistroDiagnostico(db, QStringLiteral("A09"), 3, 0), RegistroDiagnostico::Libre);
    EXPECT_EQ(ConsultarRegistroDiagnostico(db, QStringLiteral("B01"), 3, 0), RegistroDiagnostico::Inactivo);
    EXPECT_EQ(ConsultarRegistroDiagnostico(db, QStringLiteral("J00"), 3, 0), RegistroDiagnostico::Registrado);
    // J00 is registered only in source 3, so it is free in source 2, programme 7.
    EXPECT_EQ(ConsultarRegistroDiagnostico(db, QStringLiteral("J00"), 2, 7), RegistroDiagnostico::Libre);

    // The new row takes id 8, after the seeded 7.
    EXPECT_EQ(RegistrarDiagnosticoCie(db, QStringLiteral("A09"), QStringLiteral("DIARREA"), 2, 7), 8);
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct FROM TblDiagnosticos WHERE DiaId = 8"));
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(QStringList({q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4), q.Texto(5), q.Texto(6),
                           q.Texto(7)}),
              (QStringList{"A09", "DIARREA", "0", "0", "2", "2", "7", "1"}));
    // A09 is registered in source 2, programme 7 by then, so the call returns 0.
    EXPECT_EQ(RegistrarDiagnosticoCie(db, QStringLiteral("A09"), QStringLiteral("DIARREA"), 2, 7), 0);  // by then
    // Returns the id of the inactive row it reactivates. A second call finds the row active and
    // returns 0.
    EXPECT_EQ(ActivarDiagnosticoCie(db, QStringLiteral("B01"), 3, 0), 4);
    EXPECT_EQ(ConsultarRegistroDiagnostico(db, QStringLiteral("B01"), 3, 0), RegistroDiagnostico::Registrado);
    EXPECT_EQ(ActivarDiagnosticoCie(db, QStringLiteral("B01"), 3, 0), 0);
}

TEST_F(DiagnosticosAuxiliaresPrueba, AsignarUnSinFuenteCompruebaDuplicadosComoElCatalogo) {
    Conexion& db = Db();
    // J00 is already active in source 3: the row without source is not attached there.
    EXPECT_EQ(AsignarDiagnosticoRegistrado(db, 7, 3, 0), 0);
    EXPECT_EQ(db.Escalar(QStringLiteral("SELECT FinId FROM TblDiagnosticos WHERE DiaId = 7")).toInt(), 0);
    // Elsewhere it is: keeps id, code, name and cost, becomes active.
    EXPECT_EQ(AsignarDiagnosticoRegistrado(db, 6, 2, 7), 6);
    Consulta q = db.Consultar(
        QStringLiteral("SELECT DiaCod, DiaNom, DiaCos, FinId, PrgId, DiaAct FROM TblDiagnosticos WHERE DiaId = 6"));
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(QStringList({q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4), q.Texto(5)}),
              (QStringList{"Z01", "CONTROL", "10.5", "2", "7", "1"}));
    EXPECT_EQ(Columna(ListarDiagnosticosSinFuente(db, {}), 0), QStringList{"7"});
    EXPECT_EQ(Columna(ListarDiagnosticos(db, QStringLiteral("UsoRrp"), 2, 7, {}), 0), QStringList{"6"});
    // Row 6 has a source now, so assigning it again returns 0.
    EXPECT_EQ(AsignarDiagnosticoRegistrado(db, 6, 3, 0), 0);  // no longer without source
}

} // namespace
} // namespace pluva::prueba
