// The layers and feature boundaries of the source tree: a file includes only headers of its
// own folder or of a lower layer, and a feature never includes another feature.
//   platform <- core <- schema <- domain <- reports <- ui <- features <- shell <- app
// Each library exposes only what it should: a header named "interno.h" or "…_interno.h" is
// internal to its folder (included only by files of that folder, and never by one of the
// folder's public headers, which would hand it on), and the libraries behind the database
// layer, the password hashing and the workbook file are included only by the folder that
// wraps them.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

int Capa(const QString& carpeta) {
    static const QHash<QString, int> capas = {
        {"platform", 0}, {"core", 1},    {"schema", 2},        {"domain", 3},   {"reports", 4},
        {"ui", 5},       {"admin", 6},   {"catalog", 6},       {"storage", 6},  {"dispensing", 6},
        {"upper_reports", 6}, {"planning", 6}, {"files", 6},   {"documents", 6}, {"shell", 7},
        {"app", 8},
    };
    return capas.value(carpeta, -1);
}

// A header internal to its folder.
bool EsInterna(const QString& cabecera) {
    const QString nombre = cabecera.section(QLatin1Char('/'), -1);
    return nombre == QLatin1String("interno.h") || nombre.endsWith(QLatin1String("_interno.h"));
}

// The folder that alone includes a library from outside, by its header.
QString DuenoExterno(const QString& cabecera) {
    static const QHash<QString, QString> duenos = {
        {"sqlite3.h", "core"}, {"sodium.h", "core"}, {"xlsxwriter.h", "platform"},
    };
    return duenos.value(cabecera);
}

// Every include of a file of `raiz` that crosses a boundary, as "file: include".
QStringList RevisarInclusiones(const QString& raiz) {
    static const QRegularExpression inclusion(QStringLiteral("^\\s*#\\s*include\\s+([\"<])([^\">]+)[\">]"));
    QStringList faltas;
    QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativa = QDir(raiz).relativeFilePath(ruta);
        const QString carpeta = relativa.section(QLatin1Char('/'), 0, 0);
        if (Capa(carpeta) < 0) {
            faltas << relativa + QStringLiteral(": carpeta sin capa");
            continue;
        }
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        QTextStream flujo(&f);
        while (!flujo.atEnd()) {
            const auto m = inclusion.match(flujo.readLine());
            if (!m.hasMatch()) continue;
            const QString incluido = m.captured(2);
            if (m.captured(1) == QLatin1String("<")) {
                const QString dueno = DuenoExterno(incluido);
                if (!dueno.isEmpty() && dueno != carpeta) faltas << relativa + QStringLiteral(": ") + incluido;
                continue;
            }
            // A public header of the folder that includes an internal one hands it on.
            if (EsInterna(incluido) && relativa.endsWith(QLatin1String(".h")) && !EsInterna(relativa)) {
                faltas << relativa + QStringLiteral(": ") + incluido;
                continue;
            }
            if (!incluido.contains(QLatin1Char('/'))) continue;  // beside the file
            const QString destino = incluido.section(QLatin1Char('/'), 0, 0);
            if (destino == carpeta) continue;
            if (Capa(destino) < 0 || Capa(destino) >= Capa(carpeta) || EsInterna(incluido))
                faltas << relativa + QStringLiteral(": ") + incluido;
        }
    }
    faltas.sort();
    return faltas;
}

TEST(Limites, NingunaInclusionCruzaUnaCapaOUnaFuncionalidad) {
    const QStringList faltas = RevisarInclusiones(QStringLiteral(PLUVA_SRC));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// Writes a made-up source tree for the checks below.
class ArbolFuentes : public ::testing::Test {
protected:
    void escribir(const QString& relativa, const QString& texto) {
        QDir(dir.path()).mkpath(QFileInfo(relativa).path());
        QFile f(QDir(dir.path()).filePath(relativa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(texto.toUtf8());
    }
    QTemporaryDir dir;
};

// The check itself: a tree with one include across features and one up a layer.
TEST_F(ArbolFuentes, LaRevisionEncuentraLasInclusionesQueCruzan) {
    escribir("storage/FrmAlmEnt.cpp", "#include \"storage/entradas.h\"\n#include \"catalog/FrmOtrLisSel.h\"\n"
                                      "#include \"ui/selector.h\"\n#include <QWidget>\n");
    escribir("core/conexion.cpp", "#include \"core/conexion.h\"\n  #  include \"ui/trabajo.h\"\n");
    escribir("ui/registro.cpp", "#include \"domain/costos.h\"\n#include \"platform/grilla.h\"\n#include \"apoyo.h\"\n");
    EXPECT_EQ(RevisarInclusiones(dir.path()),
              (QStringList{"core/conexion.cpp: ui/trabajo.h", "storage/FrmAlmEnt.cpp: catalog/FrmOtrLisSel.h"}));
}

// A library's internal header included from another folder (even one above it), handed on
// by a public header of its own folder, or a wrapped library included around its wrapper.
TEST_F(ArbolFuentes, LaRevisionEncuentraLasCabecerasInternasDeOtraBiblioteca) {
    escribir("domain/interno.h", "#pragma once\n");
    escribir("domain/saldos.cpp", "#include \"domain/interno.h\"\n#include \"interno.h\"\n");
    escribir("domain/lotes_interno.h", "#include \"domain/interno.h\"\n");
    escribir("domain/lotes.h", "#include \"domain/lotes_interno.h\"\n#include \"core/basedatos.h\"\n");
    escribir("storage/consumo.cpp", "#include \"domain/saldos.h\"\n#include \"domain/interno.h\"\n"
                                    "#include \"storage/controles_almacen_interno.h\"\n#include <sqlite3.h>\n");
    escribir("core/basedatos.cpp", "#include <sqlite3.h>\n#include <sodium.h>\n#include <QString>\n");
    escribir("platform/libro_xlsx.cpp", "#include <xlsxwriter.h>\n");
    escribir("reports/escritor.cpp", "#include <xlsxwriter.h>\n");
    EXPECT_EQ(RevisarInclusiones(dir.path()),
              (QStringList{"domain/lotes.h: domain/lotes_interno.h", "reports/escritor.cpp: xlsxwriter.h",
                           "storage/consumo.cpp: domain/interno.h", "storage/consumo.cpp: sqlite3.h"}));
}

} // namespace
