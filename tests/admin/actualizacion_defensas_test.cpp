// Update files that are damaged or made to harm: each is refused when it is examined,
// before the user is asked to install it, with its message, and nothing is changed.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include "admin/actualizacion.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "support/aperturas.h"
#include "support/base_prueba.h"
#include "support/muestras_actualizacion.h"

using namespace pluva;
using namespace pluva::muestras;

namespace {

// Writes the sample file of a window key, then changes it with `cambio`.
QString Archivo(const QString& ruta, const QString& clave, const std::function<void(Conexion&)>& cambio = {}) {
    const Muestra& m = MuestraPorClave(clave);
    EscribirArchivoActualizacion(ruta, m.tipo, m.codigo, m.nombre, m.fecha, m.tablas);
    if (cambio) {
        Conexion c(ruta);
        cambio(c);
    }
    return ruta;
}

// Puts a view of the same name and columns in place of a table of the file.
std::function<void(Conexion&)> Vista(const QString& tabla, const QString& consulta) {
    return [=](Conexion& c) {
        c.Ejecutar(QStringLiteral("DROP TABLE ") + tabla);
        c.Ejecutar(QStringLiteral("CREATE VIEW ") + tabla + QStringLiteral(" AS ") + consulta);
    };
}

// Writes `bytes` at `desplazamiento` of the first page of a table's b-tree.
void DanarPagina(const QString& ruta, const QString& tabla, qint64 desplazamiento, const QByteArray& bytes) {
    qint64 pagina = 0, tamano = 0;
    {
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        pagina = c.Escalar("SELECT rootpage FROM sqlite_master WHERE name = ?1", {tabla}).toLongLong();
        tamano = c.Escalar("PRAGMA page_size").toLongLong();
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((pagina - 1) * tamano + desplazamiento));
    f.write(bytes.isEmpty() ? QByteArray(int(tamano), '\0') : bytes);
}

class DefensasActualizacion : public prueba::BasePrueba {
protected:
    ArchivoExaminado Examinar(const QString& clave, const QString& ruta, int programa = 0) {
        const auto* d = DescripcionActualizacionPorClave(clave);
        const QDate requerida = d->idVersion ? CargarFechaRequerida(Db(), d->idVersion) : QDate();
        return ExaminarArchivoActualizacion(ruta, clave, requerida, programa, QStringLiteral("300101"));
    }
    void Preparar() {
        const Muestra& p = MuestraPorClave("AdmActPar");
        const QString ruta = Ruta("par.act");
        EscribirArchivoActualizacion(ruta, p.tipo, p.codigo, p.nombre, p.fecha, p.tablas);
        const ArchivoExaminado a = Examinar("AdmActPar", ruta);
        ASSERT_TRUE(a.aceptado) << a.mensaje.toStdString();
        ASSERT_TRUE(InstalarActualizacion(Db(), "AdmActPar", a, 0).correcto);
    }
};

struct Caso {
    const char* nombre;
    const char* clave;
    std::function<void(const QString& ruta)> danar;  // after the file is written (or nothing)
    std::function<void(Conexion&)> cambio;
    TipoMensaje tipo;
    const char16_t* mensaje;  // how the message begins, the file's name excluded
    const char16_t* detalle;  // a part of the message ("" none)
};

TEST_F(DefensasActualizacion, ArchivosRechazadosAlExaminarlos) {
    Preparar();
    const std::u16string danado = u"El archivo seleccionado esta dañado.";
    const std::u16string incorrecto = u"El archivo seleccionado es incorrecto.";
    const Caso casos[] = {
        // A page of TblRedes whose cell count reads 0: the table would read as empty.
        {"página que se lee vacía", "AdmActRed",
         [](const QString& r) { DanarPagina(r, "TblRedes", 3, QByteArray(2, '\0')); }, {}, TipoMensaje::Critico,
         danado.c_str(), u"Sus páginas están dañadas."},
        {"página en ceros", "AdmActRed", [](const QString& r) { DanarPagina(r, "TblMunicipios", 0, {}); }, {},
         TipoMensaje::Critico, danado.c_str(), u"Sus páginas están dañadas."},
        // Sound pages, but a table the kind must fill holds nothing.
        {"tabla obligatoria vacía", "AdmActRed", {}, [](Conexion& c) { c.Ejecutar("DELETE FROM TblRedes"); },
         TipoMensaje::Critico, danado.c_str(), u"La tabla TblRedes está vacía."},
        // Views are not tables: no SQL of the file runs in the program.
        {"vista de 5.000 filas", "AdmActMed", {},
         Vista("TblMedicamentos",
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
               "SELECT 'M' || i AS MedCod, 'X' AS MedNom, 'X' AS MedFof, 'X' AS MedCon, '1' AS MedCos, '1' AS NivCod FROM n"),
         TipoMensaje::Critico, u"El archivo seleccionado no contiene información de Medicamentos Esenciales.", u""},
        {"vista recursiva sin fin", "AdmActRed", {},
         Vista("TblRedes",
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
               "SELECT 'R' || i AS RedCod, '1' AS DepCod, 'RED' AS RedNom FROM n ORDER BY 1 DESC"),
         TipoMensaje::Critico, danado.c_str(), u"No contiene la tabla TblRedes."},
        {"cabecera como vista", "AdmActDia", {},
         Vista("TblActualizacion", "SELECT 9 AS ActCod, 'Diagnósticos' AS ActNom, '2026-07-01' AS ActFch"),
         TipoMensaje::Critico, danado.c_str(), u""},
        // The kind code is a whole number in range: nothing else reads as kind 1.
        {"código 4294967297", "AdmActMed", {},
         [](Conexion& c) { c.Ejecutar("UPDATE TblActualizacion SET ActCod = ?1", {qint64(4294967297LL)}); },
         TipoMensaje::Critico, danado.c_str(), u""},
        {"código 1abc", "AdmActMed", {}, [](Conexion& c) { c.Ejecutar("UPDATE TblActualizacion SET ActCod = '1abc'"); },
         TipoMensaje::Critico, danado.c_str(), u""},
        {"código 1.4", "AdmActMed", {}, [](Conexion& c) { c.Ejecutar("UPDATE TblActualizacion SET ActCod = 1.4"); },
         TipoMensaje::Critico, danado.c_str(), u""},
        {"código -1", "AdmActMed", {}, [](Conexion& c) { c.Ejecutar("UPDATE TblActualizacion SET ActCod = -1"); },
         TipoMensaje::Critico, danado.c_str(), u""},
        {"código de otra lista", "AdmActMed", {}, [](Conexion& c) { c.Ejecutar("UPDATE TblActualizacion SET ActCod = 2"); },
         TipoMensaje::Advertencia, incorrecto.c_str(), u""},
        // A header date that is not a date gets the date warning, also where no date is compared.
        {"fecha que no es fecha", "AdmActMed", {},
         [](Conexion& c) { c.Ejecutar("UPDATE TblActualizacion SET ActFch = 'ayer'"); }, TipoMensaje::Advertencia,
         u"El archivo de actualizacion no tiene la fecha que necesita el Sistema PLUVA.", u""},
        {"fecha que no es fecha en parámetros", "AdmActPar", {},
         [](Conexion& c) { c.Ejecutar("UPDATE TblActualizacion SET ActFch = '31/02/2026'"); }, TipoMensaje::Advertencia,
         u"El archivo de actualizacion no tiene la fecha que necesita el Sistema PLUVA.", u""},
        // Numbers and dates of the lists, before the user is asked.
        {"número que no lo es", "AdmActPre", {},
         [](Conexion& c) { c.Ejecutar("UPDATE TblPrestaciones SET PreTip = 'uno' WHERE rowid = 2"); },
         TipoMensaje::Critico, danado.c_str(), u"columna PreTip un valor no válido: \"uno\""},
        {"costo que no lo es", "AdmActMed", {},
         [](Conexion& c) { c.Ejecutar("UPDATE TblMedicamentos SET MedCos = '1,5,0' WHERE rowid = 3"); },
         TipoMensaje::Critico, danado.c_str(), u"columna MedCos un valor no válido"},
        {"fecha requerida que no lo es", "AdmActPar", {},
         [](Conexion& c) { c.Ejecutar("UPDATE TblActualizaciones SET ActAct = 'pronto' WHERE ActId = 1"); },
         TipoMensaje::Critico, danado.c_str(), u"columna ActAct un valor no válido"},
        // A list that repeats a code, whatever its case or blanks.
        {"código repetido", "AdmActMed", {},
         [](Conexion& c) { c.Ejecutar("UPDATE TblMedicamentos SET MedCod = ' m01001 ' WHERE MedCod = 'M01007'"); },
         TipoMensaje::Critico, danado.c_str(), u"La tabla TblMedicamentos repite el código m01001."},
        {"id repetido", "AdmActPar", {},
         [](Conexion& c) { c.Ejecutar("UPDATE TblMovimientos SET MvsId = 10 WHERE MvsId = 11"); },
         TipoMensaje::Critico, danado.c_str(), u"La tabla TblMovimientos repite el código 10."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = Archivo(Ruta("archivo.act"), QString::fromLatin1(c.clave), c.cambio);
        if (c.danar) c.danar(ruta);
        QElapsedTimer reloj;
        reloj.start();
        const ArchivoExaminado a = Examinar(QString::fromLatin1(c.clave), ruta);
        EXPECT_LT(reloj.elapsed(), 5000);
        EXPECT_FALSE(a.aceptado);
        EXPECT_EQ(a.tipoMensaje, c.tipo);
        EXPECT_TRUE(a.mensaje.startsWith(QString::fromStdU16String(c.mensaje))) << a.mensaje.toStdString();
        EXPECT_TRUE(a.mensaje.contains(QString::fromStdU16String(c.detalle))) << a.mensaje.toStdString();
        for (const auto& filas : a.filas) EXPECT_TRUE(filas.empty());
        // A refused file cannot be installed.
        EXPECT_FALSE(InstalarActualizacion(Db(), QString::fromLatin1(c.clave), a, 0).correcto);
    }
}

// The damaged networks file that once installed "correctly" and emptied TblRedes: refused,
// and the facility's networks stay as they were.
TEST_F(DefensasActualizacion, UnaRedDanadaNoVaciaLasRedes) {
    Preparar();
    ArchivoExaminado buena = Examinar("AdmActRed", Archivo(Ruta("red.act"), "AdmActRed"));
    ASSERT_TRUE(buena.aceptado);
    ASSERT_TRUE(InstalarActualizacion(Db(), "AdmActRed", buena, 0).correcto);
    const qint64 redes = Db().Escalar("SELECT count(*) FROM TblRedes").toLongLong();
    ASSERT_GT(redes, 0);

    const QString ruta = Archivo(Ruta("red2.act"), "AdmActRed");
    DanarPagina(ruta, "TblRedes", 3, QByteArray(2, '\0'));
    {
        // What the file holds as SQLite reads it: a networks table without rows.
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        ASSERT_EQ(c.Escalar("SELECT count(*) FROM TblRedes").toLongLong(), 0);
    }
    const ArchivoExaminado a = Examinar("AdmActRed", ruta);
    EXPECT_FALSE(a.aceptado);
    EXPECT_TRUE(a.mensaje.startsWith("El archivo seleccionado esta dañado.\n(red2.act).")) << a.mensaje.toStdString();
    EXPECT_FALSE(InstalarActualizacion(Db(), "AdmActRed", a, 0).correcto);
    EXPECT_EQ(Db().Escalar("SELECT count(*) FROM TblRedes").toLongLong(), redes);
}

// Examining opens the file once: its pages, its kind, its header, its structure and its
// rows are all read through that one read-only connection, whether the file is taken or
// refused at the last check.
TEST_F(DefensasActualizacion, ElArchivoSeAbreUnaSolaVez) {
    Preparar();
    const std::pair<const char*, std::function<void(Conexion&)>> casos[] = {
        {"aceptado", {}},
        {"rechazado al leer sus filas", [](Conexion& c) { c.Ejecutar("UPDATE TblMedicamentos SET MedCos = 'x' WHERE rowid = 2"); }},
        {"rechazado por su estructura", [](Conexion& c) { c.Ejecutar("DELETE FROM TblMedicamentos"); }},
    };
    for (const auto& [nombre, cambio] : casos) {
        SCOPED_TRACE(nombre);
        const QString ruta = Archivo(Ruta("med.act"), "AdmActMed", cambio);
        prueba::ContadorAperturas contador(ruta);
        const ArchivoExaminado a = Examinar("AdmActMed", ruta);
        EXPECT_EQ(a.aceptado, cambio == nullptr) << a.mensaje.toStdString();
        EXPECT_EQ(contador.Aperturas(), 1);
    }
}

// What is still accepted: a kind code written as text or as a whole real.
TEST_F(DefensasActualizacion, CodigosQueSiSonNumerosEnteros) {
    Preparar();
    const std::pair<const char*, QVariant> casos[] = {{"texto", QStringLiteral(" 1 ")}, {"real entero", 1.0}};
    for (const auto& [nombre, codigo] : casos) {
        SCOPED_TRACE(nombre);
        const QString ruta = Archivo(Ruta("med.act"), "AdmActMed", [&](Conexion& c) {
            // Stored as given: the column takes no type of its own.
            c.Ejecutar("CREATE TABLE Cabecera AS SELECT * FROM TblActualizacion");
            c.Ejecutar("DROP TABLE TblActualizacion");
            c.Ejecutar("CREATE TABLE TblActualizacion (ActCod, ActNom, ActFch)");
            c.Ejecutar("INSERT INTO TblActualizacion SELECT ?1, ActNom, ActFch FROM Cabecera", {codigo});
        });
        const ArchivoExaminado a = Examinar("AdmActMed", ruta);
        EXPECT_TRUE(a.aceptado) << a.mensaje.toStdString();
        EXPECT_EQ(a.codigo, 1);
    }
}

} // namespace
