// The layers and feature boundaries of the source tree: a file includes only headers of its
// own folder or of a lower layer, and a feature never includes another feature.
//   platform <- core <- schema <- domain <- reports <- ui <- features <- shell <- app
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

// Every include of a file of `raiz` that crosses a boundary, as "file: include".
QStringList RevisarInclusiones(const QString& raiz) {
    static const QRegularExpression inclusion(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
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
            const QString incluido = m.captured(1);
            if (!incluido.contains(QLatin1Char('/'))) continue;  // beside the file
            const QString destino = incluido.section(QLatin1Char('/'), 0, 0);
            if (destino == carpeta) continue;
            if (Capa(destino) < 0 || Capa(destino) >= Capa(carpeta)) faltas << relativa + QStringLiteral(": ") + incluido;
        }
    }
    faltas.sort();
    return faltas;
}

TEST(Limites, NingunaInclusionCruzaUnaCapaOUnaFuncionalidad) {
    const QStringList faltas = RevisarInclusiones(QStringLiteral(PLUVA_SRC));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// The check itself: a tree with one include across features and one up a layer.
TEST(Limites, LaRevisionEncuentraLasInclusionesQueCruzan) {
    QTemporaryDir dir;
    auto escribir = [&](const QString& relativa, const QString& texto) {
        QDir(dir.path()).mkpath(QFileInfo(relativa).path());
        QFile f(QDir(dir.path()).filePath(relativa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(texto.toUtf8());
    };
    escribir("storage/FrmAlmEnt.cpp", "#include \"storage/entradas.h\"\n#include \"catalog/FrmOtrLisSel.h\"\n"
                                      "#include \"ui/selector.h\"\n#include <QWidget>\n");
    escribir("core/conexion.cpp", "#include \"core/conexion.h\"\n  #  include \"ui/trabajo.h\"\n");
    escribir("ui/registro.cpp", "#include \"domain/costos.h\"\n#include \"platform/grilla.h\"\n#include \"apoyo.h\"\n");
    EXPECT_EQ(RevisarInclusiones(dir.path()),
              (QStringList{"core/conexion.cpp: ui/trabajo.h", "storage/FrmAlmEnt.cpp: catalog/FrmOtrLisSel.h"}));
}

} // namespace
