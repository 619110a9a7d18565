// Files received from outside: each kind's layout, and the check every reader runs first.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/basedatos.h"
#include "schema/archivos_intercambio.h"

using namespace pluva;

namespace {

// One kind of exchange file: its type, its update kind (Ninguna outside updates) and a name used
// for the file and in failure output.
struct Clase {
    TipoArchivo tipo;
    TipoActualizacion actualizacion;
    const char* nombre;
};

// Thirteen kinds: ten update kinds, plus the distribution, prescription and patient-list files.
const Clase kClases[] = {
    {TipoArchivo::Actualizacion, TipoActualizacion::Parametros, "parametros"},
    {TipoArchivo::Actualizacion, TipoActualizacion::Medicamentos, "medicamentos"},
    {TipoArchivo::Actualizacion, TipoActualizacion::Insumos, "insumos"},
    {TipoArchivo::Actualizacion, TipoActualizacion::Reactivos, "reactivos"},
    {TipoArchivo::Actualizacion, TipoActualizacion::ServiciosFuente1, "servicios"},
    {TipoArchivo::Actualizacion, TipoActualizacion::ServiciosPrograma, "serviciosPrograma"},
    {TipoArchivo::Actualizacion, TipoActualizacion::Diagnosticos, "diagnosticos"},
    {TipoArchivo::Actualizacion, TipoActualizacion::Redes, "redes"},
    {TipoArchivo::Actualizacion, TipoActualizacion::Equivalencias, "equivalencias"},
    {TipoArchivo::Actualizacion, TipoActualizacion::Supervision, "supervision"},
    {TipoArchivo::Distribucion, TipoActualizacion::Ninguna, "distribucion"},
    {TipoArchivo::Prescripcion, TipoActualizacion::Ninguna, "prescripcion"},
    {TipoArchivo::ListaPacientes, TipoActualizacion::Ninguna, "lista"},
};

// SHA-256 of the file's bytes. A file that can't be opened gives an empty array, so a missing file
// hashes the same before and after a check.
QByteArray Huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A value of a column's kind.
QVariant ValorDe(const ColumnaEsquema& c) {
    // One value for each column kind: Costo and Fecha get text, and any kind not listed gets "X".
    switch (c.tipo) {
    case TipoColumna::Entero: return 1;
    case TipoColumna::Costo: return QStringLiteral("1.5");
    case TipoColumna::Fecha: return QStringLiteral("2024-01-01");
    default: return QStringLiteral("X");
    }
}

// One row in every table the kind must fill.
void LlenarObligatorias(const QString& ruta, TipoArchivo tipo, TipoActualizacion act) {
    // For each table marked llena, writes one row with a value in every column, so the file holds
    // the rows its kind must fill.
    Conexion c(ruta);
    for (const auto& t : TablasArchivo(tipo, act)) {
        if (!t.llena) continue;
        std::vector<std::pair<QString, QVariant>> fila;
        for (const auto& col : t.columnas) fila.emplace_back(col.nombre, ValorDe(col));
        c.Insertar(t.nombre, fila);
    }
}

class ArchivosIntercambio : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Ruta(const QString& nombre) { return dir.filePath(nombre); }
    // An update file of a kind dated `fecha`, with or without NivCod.
    QString Actualizacion(TipoActualizacion tipo, const QString& fecha, bool conNivel) {
        const QString ruta = Ruta(QStringLiteral("act%1.act").arg(++n));
        CrearArchivoIntercambio(ruta, TipoArchivo::Actualizacion, tipo);
        LlenarObligatorias(ruta, TipoArchivo::Actualizacion, tipo);
        Conexion c(ruta);
        c.Ejecutar("INSERT INTO TblActualizacion (ActCod, ActNom, ActFch) VALUES (?1, 'Lista', ?2)",
                   {CodigoActualizacion(tipo, 5), fecha});
        // Without the level, NivCod is dropped from each table whose optional column list is not
        // empty.
        if (!conNivel)
            for (const auto& t : TablasArchivo(TipoArchivo::Actualizacion, tipo))
                if (!t.opcionales.isEmpty()) c.Ejecutar(QStringLiteral("ALTER TABLE %1 DROP COLUMN NivCod").arg(t.nombre));
        return ruta;
    }
    QTemporaryDir dir;
    int n = 0;
};

TEST_F(ArchivosIntercambio, UnArchivoCreadoDeCadaClaseSeAcepta) {
    // Each kind must be accepted right after being created and filled, where nullopt means no
    // message. Opened read-only, it must hold every column TablasArchivo names.
    for (const auto& k : kClases) {
        const QString ruta = Ruta(QString::fromLatin1(k.nombre) + ".db");
        CrearArchivoIntercambio(ruta, k.tipo, k.actualizacion);
        LlenarObligatorias(ruta, k.tipo, k.actualizacion);
        EXPECT_EQ(VerificarArchivoIntercambio(ruta, k.tipo, k.actualizacion), std::nullopt) << k.nombre;
        // The file holds the tables its readers name.
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        for (const auto& t : TablasArchivo(k.tipo, k.actualizacion))
            for (const auto& col : t.columnas) EXPECT_TRUE(c.ExisteColumna(t.nombre, col.nombre)) << k.nombre;
    }
}

TEST_F(ArchivosIntercambio, LasTablasDeCadaClaseSonLasQueSeLeen) {
    // Table names are joined with spaces, so each check below also fixes their order.
    auto nombres = [](TipoArchivo t, TipoActualizacion a = TipoActualizacion::Ninguna) {
        QStringList r;
        for (const auto& tabla : TablasArchivo(t, a)) r << tabla.nombre;
        return r.join(' ');
    };
    EXPECT_EQ(nombres(TipoArchivo::Distribucion), "TblDistribucion TblEntrada");
    EXPECT_EQ(nombres(TipoArchivo::Prescripcion), "TblReceta TblPrestaciones TblSuministros TblPacientes");
    EXPECT_EQ(nombres(TipoArchivo::ListaPacientes), "TblPacientes");
    EXPECT_EQ(nombres(TipoArchivo::Actualizacion, TipoActualizacion::Parametros),
              "TblActualizacion TblMovimientos TblFinanciamiento TblProgramas TblActualizaciones TblCargos "
              "TblProfesiones TblBotiquines TblNiveles TblProveedores");
    EXPECT_EQ(nombres(TipoArchivo::Actualizacion, TipoActualizacion::ServiciosFuente1),
              "TblActualizacion TblPrestaciones TblGrupos TblTipos TblRelPreMed TblRelPreIns");
    // A programme's services file holds no groups and no types.
    EXPECT_EQ(nombres(TipoArchivo::Actualizacion, TipoActualizacion::ServiciosPrograma),
              "TblActualizacion TblPrestaciones TblRelPreMed TblRelPreIns");
    EXPECT_EQ(nombres(TipoArchivo::Actualizacion, TipoActualizacion::Redes),
              "TblActualizacion TblEstablecimientos TblMunicipios TblProvincias TblDepartamentos TblRedes");

    // Codes in the header and ids of the facility's version rows.
    struct C {
        TipoActualizacion t;
        int codigo, id;
    };
    // With 23 as the second argument, Parametros gives code 60 and id 6, ServiciosFuente1 gives 40
    // and 4, and Redes gives 70 and 7. Each other kind returns equal code and id, and
    // ServiciosPrograma returns 23 for both.
    for (const C& c : {C{TipoActualizacion::Parametros, 60, 6}, C{TipoActualizacion::Medicamentos, 1, 1},
                       C{TipoActualizacion::Insumos, 2, 2}, C{TipoActualizacion::Reactivos, 3, 3},
                       C{TipoActualizacion::ServiciosFuente1, 40, 4}, C{TipoActualizacion::Diagnosticos, 9, 9},
                       C{TipoActualizacion::Redes, 70, 7}, C{TipoActualizacion::Equivalencias, 8, 8},
                       C{TipoActualizacion::Supervision, 10, 10}, C{TipoActualizacion::ServiciosPrograma, 23, 23}}) {
        EXPECT_EQ(CodigoActualizacion(c.t, 23), c.codigo);
        EXPECT_EQ(IdVersionActualizacion(c.t, 23), c.id);
    }
}

// Each case is a file that must be refused with its exact message. Checking it must leave the
// file's bytes as they were.
TEST_F(ArchivosIntercambio, SeRechazaLoQueNoEsUnArchivoDeSuClase) {
    // A text file.
    const QString texto = Ruta("lista.act");
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MedCod;MedNom\n1;PARACETAMOL\n");
    }
    // An empty database.
    const QString vacia = Ruta("vacia.dis");
    { Conexion c(vacia, Conexion::Modo::Crear); c.Ejecutar("CREATE TABLE Otra (x)"); }
    // An empty file: SQLite reads it as a database without tables.
    const QString ceroBytes = Ruta("vacio.lis");
    {
        // Opening for writing and closing at once leaves a file of zero bytes.
        QFile f(ceroBytes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A prescription file lacking one column.
    const QString sinColumna = Ruta("receta.pre");
    // A complete prescription file, from which SumRec is then dropped in TblSuministros.
    CrearArchivoIntercambio(sinColumna, TipoArchivo::Prescripcion);
    { Conexion c(sinColumna); c.Ejecutar("ALTER TABLE TblSuministros DROP COLUMN SumRec"); }

    struct Caso {
        QString ruta;
        TipoArchivo tipo;
        TipoActualizacion act;
        QString mensaje;
    };
    // Each message has a first line naming the expected kind and extension, then the reason:
    // unreadable as a database, a missing table or a missing column. A path that doesn't exist
    // gets its own message with the path in it.
    const Caso casos[] = {
        {texto, TipoArchivo::Actualizacion, TipoActualizacion::Medicamentos,
         "El archivo seleccionado no es un archivo de actualización (*.act) válido.\nNo se pudo leer como base de datos."},
        {vacia, TipoArchivo::Distribucion, TipoActualizacion::Ninguna,
         "El archivo seleccionado no es un archivo de distribución (*.dis) válido.\nNo contiene la tabla TblDistribucion."},
        {sinColumna, TipoArchivo::Prescripcion, TipoActualizacion::Ninguna,
         "El archivo seleccionado no es un archivo de prescripciones (*.pre) válido.\n"
         "La tabla TblSuministros no contiene la columna SumRec."},
        {Ruta("no-existe.lis"), TipoArchivo::ListaPacientes, TipoActualizacion::Ninguna,
         "No se encontró el archivo:\n" + Ruta("no-existe.lis")},
        {ceroBytes, TipoArchivo::ListaPacientes, TipoActualizacion::Ninguna,
         "El archivo seleccionado no es un archivo de lista de pacientes (*.lis) válido.\nNo contiene la tabla TblPacientes."},
        // A distribution file offered where a patient list is expected.
        {vacia, TipoArchivo::ListaPacientes, TipoActualizacion::Ninguna,
         "El archivo seleccionado no es un archivo de lista de pacientes (*.lis) válido.\nNo contiene la tabla TblPacientes."},
    };
    for (const auto& c : casos) {
        const QByteArray antes = Huella(c.ruta);
        // value_or turns an accepted file into "<aceptado>", so a wrong acceptance shows up as a
        // readable mismatch.
        EXPECT_EQ(VerificarArchivoIntercambio(c.ruta, c.tipo, c.act).value_or("<aceptado>"), c.mensaje);
        // Nothing was written, and nothing was created beside the file.
        EXPECT_EQ(Huella(c.ruta), antes) << c.ruta.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Ruta("no-existe.lis")));
    EXPECT_FALSE(QFileInfo::exists(texto + "-journal"));
}

// An Equivalencias file passes as its own kind. Checked as Supervision, it is refused for lacking
// TblPreguntas.
TEST_F(ArchivosIntercambio, UnArchivoDeOtraClaseDeListaSeRechaza) {
    const QString ruta = Actualizacion(TipoActualizacion::Equivalencias, "2024-01-01", true);
    EXPECT_EQ(VerificarArchivoIntercambio(ruta, TipoArchivo::Actualizacion, TipoActualizacion::Equivalencias), std::nullopt);
    EXPECT_EQ(VerificarArchivoIntercambio(ruta, TipoArchivo::Actualizacion, TipoActualizacion::Supervision).value_or(""),
              "El archivo seleccionado no es un archivo de actualización (*.act) válido.\nNo contiene la tabla TblPreguntas.");
}

// Each kind has a cut-off date. A list dated after it must carry NivCod; one dated on or before it
// may lack it. Medicamentos: 2012-01-01 passes without NivCod and 2012-01-02 does not. Insumos:
// 2012-09-01 passes and 2012-09-02 does not.
TEST_F(ArchivosIntercambio, NivelDeAtencionSoloEnListasPosterioresASuFechaDeCorte) {
    struct Caso {
        TipoActualizacion tipo;
        const char* fecha;
        bool conNivel;
        bool aceptado;
    };
    const Caso casos[] = {
        {TipoActualizacion::Medicamentos, "2012-01-01", false, true},
        {TipoActualizacion::Medicamentos, "2012-01-02", false, false},
        {TipoActualizacion::Medicamentos, "2012-01-02", true, true},
        {TipoActualizacion::Medicamentos, "01/01/2012", false, true},  // written day/month/year
        {TipoActualizacion::Insumos, "2012-06-01", false, true},
        {TipoActualizacion::Insumos, "2012-09-01", false, true},
        {TipoActualizacion::Insumos, "2012-09-02", false, false},
        {TipoActualizacion::Reactivos, "2013-03-01", false, false},
        {TipoActualizacion::ServiciosPrograma, "2011-12-31", false, true},
        {TipoActualizacion::ServiciosFuente1, "2015-05-05", false, false},
        {TipoActualizacion::ServiciosFuente1, "2011-05-05", true, true},  // an old file may hold it anyway
    };
    for (const auto& c : casos) {
        const QString ruta = Actualizacion(c.tipo, QString::fromLatin1(c.fecha), c.conNivel);
        const auto r = VerificarArchivoIntercambio(ruta, TipoArchivo::Actualizacion, c.tipo);
        // Accepted means no message, and a refused file's message must name the missing NivCod
        // column.
        EXPECT_EQ(!r.has_value(), c.aceptado) << c.fecha << " " << r.value_or("").toStdString();
        if (r) {
            EXPECT_TRUE(r->endsWith("no contiene la columna NivCod.")) << r->toStdString();
        }
    }
}

// Only real tables count, and what is read is bounded in rows, bytes and the size of
// one value and of the file.
TEST_F(ArchivosIntercambio, SoloTablasRealesYLecturaAcotada) {
    // Five patients, where the fifth name is 2000 'A's, longer than the 1000-character value limit
    // tried below.
    const QString ruta = Ruta("lista.lis");
    CrearArchivoIntercambio(ruta, TipoArchivo::ListaPacientes);
    {
        Conexion c(ruta);
        for (int i = 1; i <= 5; ++i)
            c.Ejecutar("INSERT INTO TblPacientes (PacCod, PacNom) VALUES (?1, ?2)",
                       {QString::number(i), i == 5 ? QString(2000, QLatin1Char('A')) : QStringLiteral("ANA")});
    }
    EXPECT_EQ(VerificarArchivoIntercambio(ruta, TipoArchivo::ListaPacientes), std::nullopt);
    // Counts rows through the callback, which always returns true, so only the end of the rows or
    // a thrown limit stops the count. With default limits it reaches 5.
    auto leer = [&](const LimitesArchivo& l) {
        ArchivoIntercambio a(ruta, l);
        int n = 0;
        a.Leer("SELECT PacCod, PacNom FROM TblPacientes", {}, [&](const Consulta&) { return ++n > 0; });
        return n;
    };
    EXPECT_EQ(leer({}), 5);
    LimitesArchivo filas;
    filas.filas = 3;
    // Reading past 3 rows must throw ErrorLimiteArchivo, and its Mensaje states the limit.
    try {
        leer(filas);
        ADD_FAILURE() << "se leyeron más filas que el límite";
    } catch (const ErrorLimiteArchivo& e) {
        EXPECT_EQ(e.Mensaje(), "Tiene más de 3 filas.");
    }
    LimitesArchivo bytes;
    // A 1024-byte budget, smaller than the fifth name alone at 2000 characters.
    bytes.bytes = 1024;
    EXPECT_THROW(leer(bytes), ErrorLimiteArchivo);
    LimitesArchivo valor;
    valor.largoValor = 1000;  // the fifth name is longer
    // An oversized single value raises ErrorBaseDatos, not ErrorLimiteArchivo.
    EXPECT_THROW(leer(valor), ErrorBaseDatos);
    LimitesArchivo tamano;
    tamano.bytesArchivo = 1024;
    // File size is checked apart from reading. ComprobarPaginas returns a message here instead of
    // throwing.
    EXPECT_TRUE(ArchivoIntercambio(ruta, tamano).ComprobarPaginas().value_or("").startsWith("El archivo es demasiado grande"));

    // The same rows behind a view are not a table of the file.
    {
        Conexion c(ruta);
        // The rows move to Datos and are served under the old name by a view, and the check must
        // still refuse the file.
        c.Ejecutar("ALTER TABLE TblPacientes RENAME TO Datos");
        c.Ejecutar("CREATE VIEW TblPacientes AS SELECT * FROM Datos");
    }
    EXPECT_EQ(VerificarArchivoIntercambio(ruta, TipoArchivo::ListaPacientes).value_or(""),
              "El archivo seleccionado no es un archivo de lista de pacientes (*.lis) válido.\nNo contiene la tabla TblPacientes.");
    ArchivoIntercambio a(ruta);
    // EsTabla holds for the real table only, not for the view.
    EXPECT_FALSE(a.EsTabla("TblPacientes"));
    EXPECT_TRUE(a.EsTabla("Datos"));
    // Nothing is written through it, and a view does not run.
    EXPECT_THROW(a.Db().Ejecutar("DELETE FROM Datos"), ErrorSoloLectura);
    EXPECT_THROW(a.Db().Escalar("SELECT count(*) FROM TblPacientes"), ErrorBaseDatos);

    // Nor is a virtual table, whose rows a module's code makes.
    const QString virtual_ = Ruta("virtual.lis");
    {
        Conexion c(virtual_, Conexion::Modo::Crear);
        QStringList columnas;
        // The fts4 table takes the columns of the patient-list kind's first table, plus one row,
        // so only its being virtual can make the check fail.
        const auto tablas = TablasArchivo(TipoArchivo::ListaPacientes);
        for (const auto& col : tablas.front().columnas) columnas << col.nombre;
        c.Ejecutar("CREATE VIRTUAL TABLE TblPacientes USING fts4(" + columnas.join(", ") + ")");
        c.Ejecutar("INSERT INTO TblPacientes (PacCod) VALUES ('1')");
    }
    EXPECT_TRUE(VerificarArchivoIntercambio(virtual_, TipoArchivo::ListaPacientes).value_or("").endsWith("No contiene la tabla TblPacientes."));
}

// Per column kind: Entero accepts surrounding spaces but not "1.5", words or empty text. Costo
// accepts "0.12" and "12" but not a decimal comma or "inf". Fecha accepts year-month-day and
// day/month/year but not 2026-02-30. Texto accepts empty text.
TEST_F(ArchivosIntercambio, ValoresSegunLaClaseDeColumna) {
    struct Caso {
        TipoColumna tipo;
        const char* valor;
        bool valido;
    };
    const Caso casos[] = {
        {TipoColumna::Entero, "12", true},    {TipoColumna::Entero, " 12 ", true},  {TipoColumna::Entero, "1.5", false},
        {TipoColumna::Entero, "doce", false}, {TipoColumna::Entero, "", false},     {TipoColumna::Costo, "0.12", true},
        {TipoColumna::Costo, "12", true},     {TipoColumna::Costo, "1,5", false},  {TipoColumna::Costo, "inf", false},
        {TipoColumna::Fecha, "2026-10-01", true}, {TipoColumna::Fecha, "01/10/2026", true},
        {TipoColumna::Fecha, "2026-02-30", false}, {TipoColumna::Texto, "", true},
    };
    for (const auto& c : casos) {
        ColumnaEsquema col;
        col.nombre = "X";
        col.tipo = c.tipo;
        EXPECT_EQ(ValorValido(col, QString::fromLatin1(c.valor)), c.valido) << c.valor;
    }
}

// Creating over an existing file must throw, leaving its row with DisDoc 7 in place.
TEST_F(ArchivosIntercambio, CrearNoPisaUnArchivoExistente) {
    const QString ruta = Ruta("ya.dis");
    CrearArchivoIntercambio(ruta, TipoArchivo::Distribucion);
    { Conexion c(ruta); c.Ejecutar("INSERT INTO TblDistribucion (DisDoc) VALUES (7)"); }
    EXPECT_THROW(CrearArchivoIntercambio(ruta, TipoArchivo::ListaPacientes), ErrorBaseDatos);
    Conexion c(ruta, Conexion::Modo::SoloLectura);
    EXPECT_EQ(c.Escalar("SELECT DisDoc FROM TblDistribucion").toInt(), 7);
}

} // namespace
