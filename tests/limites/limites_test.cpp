// The layers and feature boundaries of the source tree: a file includes only headers of its
// own folder or of a lower layer, and a feature never includes another feature.
//   platform <- core <- schema <- domain <- reports <- ui <- features <- shell <- app
// Each library exposes only what it should: a header named "interno.h" or "…_interno.h" is
// internal to its folder (included only by files of that folder, and never by one of the
// folder's public headers, which would hand it on), and the libraries behind the database
// layer, the password hashing and the workbook file are included only by the folder that
// wraps them.
// SQL stays in data modules: a window file (Frm*.cpp, Frm*.h) holds no statement literal.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

int Capa(const QString& carpeta) {
    static const QHash<QString, int> capas = {
        {"platform", 0}, {"core", 1},    {"schema", 2},        {"domain", 3},   {"reports", 4},
        {"ui", 5},       {"admin", 6},   {"catalog", 6},       {"storage", 6},  {"dispensing", 6},
        {"upper_reports", 6}, {"planning", 6}, {"files", 6},   {"documents", 6}, {"rational_use", 6}, {"shell", 7},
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

// ---- SQL in window files

// Statements still waiting in a window file for their move to the feature's data module:
// the file and the start of the statement's literal. Every entry is TO BE REMOVED with the
// move; the check fails on an entry that matches nothing any more, so it cannot outlive it.
// Add none: move the statement instead.
const QList<QPair<QString, QString>> kSentenciasPendientes = {};

struct Literal {
    int linea = 0;
    QString texto;
};

// The string literals of a C++ source with the line each starts on: comments and character
// literals are skipped, escapes kept as written, raw strings read whole.
std::vector<Literal> Literales(const QString& fuente) {
    std::vector<Literal> literales;
    const qsizetype n = fuente.size();
    int linea = 1;
    const auto identificador = [&](qsizetype i) {
        return i >= 0 && (fuente[i].isLetterOrNumber() || fuente[i] == QLatin1Char('_'));
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fuente[i];
        const QChar sig = i + 1 < n ? fuente[i + 1] : QChar();
        if (c == QLatin1Char('\n')) {
            ++linea;
        } else if (c == QLatin1Char('/') && sig == QLatin1Char('/')) {
            while (i + 1 < n && fuente[i + 1] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && sig == QLatin1Char('*')) {
            for (i += 2; i + 1 < n && !(fuente[i] == QLatin1Char('*') && fuente[i + 1] == QLatin1Char('/')); ++i)
                if (fuente[i] == QLatin1Char('\n')) ++linea;
            ++i;
        } else if (c == QLatin1Char('\'')) {
            if (identificador(i - 1)) continue;  // a digit separator (1'000)
            for (++i; i < n && fuente[i] != QLatin1Char('\'') && fuente[i] != QLatin1Char('\n'); ++i)
                if (fuente[i] == QLatin1Char('\\')) ++i;
        } else if (c == QLatin1Char('"')) {
            Literal l{linea, {}};
            // R"delim( … )delim", with or without an encoding prefix (u8R, LR …).
            if (i > 0 && fuente[i - 1] == QLatin1Char('R') && !(identificador(i - 2) && !QStringLiteral("u8LU").contains(fuente[i - 2]))) {
                const qsizetype abre = fuente.indexOf(QLatin1Char('('), i);
                if (abre < 0) break;
                const QString cierre = QLatin1Char(')') + fuente.mid(i + 1, abre - i - 1) + QLatin1Char('"');
                qsizetype fin = fuente.indexOf(cierre, abre);
                if (fin < 0) fin = n;
                l.texto = fuente.mid(abre + 1, fin - abre - 1);
                linea += int(l.texto.count(QLatin1Char('\n')));
                i = fin + cierre.size() - 1;
            } else {
                for (++i; i < n && fuente[i] != QLatin1Char('"') && fuente[i] != QLatin1Char('\n'); ++i) {
                    if (fuente[i] == QLatin1Char('\\') && i + 1 < n) l.texto += fuente[i++];
                    l.texto += fuente[i];
                }
                if (i < n && fuente[i] == QLatin1Char('\n')) ++linea;
            }
            literales.push_back(l);
        }
    }
    return literales;
}

// A literal that holds an SQL statement (or the piece that starts one): one of the
// statement words, in any case, as a whole word followed by a space or the literal's end.
bool EsSentencia(const QString& texto) {
    static const QRegularExpression sentencia(QStringLiteral("\\b(SELECT|INSERT|UPDATE|DELETE)\\b(\\s|$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    return sentencia.match(texto).hasMatch();
}

// Every statement literal in a window file of `raiz`, as "file:line: statement", less the
// pending ones given; a pending entry that matches nothing is reported too.
QStringList RevisarSentencias(const QString& raiz, const QList<QPair<QString, QString>>& pendientes) {
    QStringList faltas;
    QList<bool> usadas(pendientes.size(), false);
    QDirIterator it(raiz, {QStringLiteral("Frm*.cpp"), QStringLiteral("Frm*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativa = QDir(raiz).relativeFilePath(ruta);
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        for (const Literal& l : Literales(QString::fromUtf8(f.readAll()))) {
            if (!EsSentencia(l.texto)) continue;
            bool pendiente = false;
            for (qsizetype p = 0; p < pendientes.size(); ++p) {
                if (pendientes[p].first == relativa && l.texto.trimmed().startsWith(pendientes[p].second)) {
                    usadas[p] = pendiente = true;
                }
            }
            if (!pendiente)
                faltas << relativa + QStringLiteral(":") + QString::number(l.linea) + QStringLiteral(": ") +
                              l.texto.simplified().left(60);
        }
    }
    for (qsizetype p = 0; p < pendientes.size(); ++p)
        if (!usadas[p])
            faltas << pendientes[p].first + QStringLiteral(": pendiente que ya no hace falta: ") + pendientes[p].second;
    faltas.sort();
    return faltas;
}

TEST(Limites, NingunaVentanaGuardaSentenciasSql) {
    const QStringList faltas = RevisarSentencias(QStringLiteral(PLUVA_SRC), kSentenciasPendientes);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

TEST(Limites, NingunaInclusionCruzaUnaCapaOUnaFuncionalidad) {
    const QStringList faltas = RevisarInclusiones(QStringLiteral(PLUVA_SRC));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// ---- one way to refuse: data modules never speak

// A data module: every file of domain/, and a file of a feature folder that is not a window
// or a frame (Frm*, *ventana*, marco_*). It returns or throws a refusal (core/rechazo.h);
// only windows show messages.
bool EsModuloDatos(const QString& relativa) {
    const QString carpeta = relativa.section(QLatin1Char('/'), 0, 0);
    const QString nombre = relativa.section(QLatin1Char('/'), -1);
    if (carpeta == QLatin1String("domain")) return true;
    if (Capa(carpeta) != 6) return false;
    return !nombre.startsWith(QLatin1String("Frm")) && !nombre.contains(QLatin1String("ventana")) &&
           !nombre.startsWith(QLatin1String("marco"));
}

// Every data module of `raiz` that includes the message boxes.
QStringList RevisarMensajesEnModulos(const QString& raiz) {
    static const QRegularExpression mensajes(QStringLiteral("^\\s*#\\s*include\\s+\"core/mensajes\\.h\""));
    QStringList faltas;
    QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativa = QDir(raiz).relativeFilePath(ruta);
        if (!EsModuloDatos(relativa)) continue;
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        QTextStream flujo(&f);
        while (!flujo.atEnd())
            if (mensajes.match(flujo.readLine()).hasMatch()) faltas << relativa;
    }
    faltas.sort();
    return faltas;
}

TEST(Limites, NingunModuloDeDatosHablaConElUsuario) {
    const QStringList faltas = RevisarMensajesEnModulos(QStringLiteral(PLUVA_SRC));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// ---- one return channel: hand-over names are not written outside core/ and shell/

// The process-wide names that carried values between windows or out of a function.
const QStringList kNombresEntrega = {
    "IdSeleccionado", "FuenteSeleccionada", "ProgramaSeleccionado", "BotiquinSeleccionado",
    "NombreBotiquinSeleccionado", "ModoListaAuxiliar", "ListaDocumentos", "MesSeleccionado",
    "SiglaProgramaSeleccionado", "IdObservacion", "UltimoId", "OpcionMenu", "AccionMenu", "ContextoMenu",
    "ParametrosReporte", "ReporteDirecto", "CodigoKardex", "NombreKardex", "FormaKardex", "ConcentracionKardex",
    "CostoKardex", "ObservacionDistribucion", "VentanaActual",
};

// Files that still write one of them, as "file: name". Every entry is TO BE REMOVED when the
// value travels with a call, a receiver or a return value instead; the check fails on an entry
// that matches nothing any more, so the list only shrinks. Add none.
const QStringList kEntregasPendientes = {
    "upper_reports/FrmBexRep.cpp: MesSeleccionado",
    "upper_reports/FrmBexRep.cpp: ParametrosReporte", "upper_reports/marco_listas_reportes.cpp: ReporteDirecto",
};

// The source without its comments and string literals (their text kept out of the search).
QString SinComentariosNiTextos(const QString& fuente) {
    QString r;
    r.reserve(fuente.size());
    const qsizetype n = fuente.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fuente[i];
        const QChar sig = i + 1 < n ? fuente[i + 1] : QChar();
        if (c == QLatin1Char('/') && sig == QLatin1Char('/')) {
            while (i + 1 < n && fuente[i + 1] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && sig == QLatin1Char('*')) {
            for (i += 2; i + 1 < n && !(fuente[i] == QLatin1Char('*') && fuente[i + 1] == QLatin1Char('/')); ++i) {}
            ++i;
        } else if (c == QLatin1Char('"')) {
            for (++i; i < n && fuente[i] != QLatin1Char('"') && fuente[i] != QLatin1Char('\n'); ++i)
                if (fuente[i] == QLatin1Char('\\')) ++i;
            r += QLatin1String("\"\"");
        } else {
            r += c;
        }
    }
    return r;
}

// Every file outside core/ and shell/ that writes a hand-over name (=, +=, -=, ++, --, an
// element of it, clear() or fill()), as "file: name", less the pending ones given; a
// pending entry that matches nothing is reported too.
QStringList RevisarEntregas(const QString& raiz, const QStringList& pendientes) {
    const QString nombres = kNombresEntrega.join(QLatin1Char('|'));
    const QRegularExpression escritura(
        QStringLiteral("(?<![\\w.>:])(%1)\\s*(\\[[^\\]\\n]*\\])?\\s*(=(?!=)|\\+=|-=|\\+\\+|--|\\.clear\\(\\)|\\.fill\\()|"
                       "(\\+\\+|--)\\s*(%1)\\b")
            .arg(nombres));
    QSet<QString> halladas;
    QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativa = QDir(raiz).relativeFilePath(ruta);
        const QString carpeta = relativa.section(QLatin1Char('/'), 0, 0);
        if (carpeta == QLatin1String("core") || carpeta == QLatin1String("shell")) continue;
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        const QString fuente = SinComentariosNiTextos(QString::fromUtf8(f.readAll()));
        auto m = escritura.globalMatch(fuente);
        while (m.hasNext()) {
            const auto e = m.next();
            const QString nombre = e.captured(1).isEmpty() ? e.captured(5) : e.captured(1);
            halladas.insert(relativa + QStringLiteral(": ") + nombre);
        }
    }
    QStringList faltas;
    for (const QString& h : halladas)
        if (!pendientes.contains(h)) faltas << h;
    for (const QString& p : pendientes)
        if (!halladas.contains(p)) faltas << p + QStringLiteral(": pendiente que ya no hace falta");
    faltas.sort();
    return faltas;
}

TEST(Limites, NingunaVentanaEscribeUnValorDeEntregaNuevo) {
    const QStringList faltas = RevisarEntregas(QStringLiteral(PLUVA_SRC), kEntregasPendientes);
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

// The SQL check on a made-up tree: statements in a window file in every form a literal takes
// are caught; words inside other words, comments, character literals, data modules and
// a pending entry are not; a pending entry whose statement has moved is reported.
TEST_F(ArbolFuentes, LaRevisionEncuentraLasSentenciasEnLasVentanas) {
    escribir("shell/FrmLog.cpp",
             "// SELECT in a comment\n"
             "/* DELETE FROM TblX\n   UPDATE */\n"
             "const char c = '\"'; int n = 1'000;\n"
             "auto a = QStringLiteral(\"Seleccionar el registro de la lista.\");\n"
             "auto b = db.Escalar(QStringLiteral(\"SELECT COUNT(*) FROM TblGestion\"));\n"
             "auto d = QStringLiteral(\"Delete:\") + QStringLiteral(\"Actualizar\");\n"
             "auto e = QString(\"Update \") + tabla;\n"
             "auto g = R\"(\n  insert into TblX\n)\";\n"
             "auto h = QStringLiteral(\"a, b \"\n                         \"FROM x WHERE y IN (select z FROM w)\");\n");
    escribir("shell/datos_ingreso.cpp", "auto b = QStringLiteral(\"SELECT COUNT(*) FROM TblGestion\");\n");
    escribir("storage/FrmAlmEnt.h", "inline QString Sql() { return \"DELETE FROM TblEntrada\"; }\n");
    escribir("dispensing/FrmUsoRre.cpp", "auto q = QStringLiteral(\"SELECT a.DsrNom FROM TblDispensadores\");\n"
                                         "auto r = QStringLiteral(\"UPDATE TblUsuarios SET UsuRel = ?1\");\n");
    const QList<QPair<QString, QString>> pendientes = {
        {QStringLiteral("dispensing/FrmUsoRre.cpp"), QStringLiteral("SELECT a.DsrNom")},
        {QStringLiteral("dispensing/FrmUsoDia.cpp"), QStringLiteral("SELECT b.")},
    };
    EXPECT_EQ(RevisarSentencias(dir.path(), pendientes),
              (QStringList{"dispensing/FrmUsoDia.cpp: pendiente que ya no hace falta: SELECT b.",
                           "dispensing/FrmUsoRre.cpp:2: UPDATE TblUsuarios SET UsuRel = ?1",
                           "shell/FrmLog.cpp:13: FROM x WHERE y IN (select z FROM w)",
                           "shell/FrmLog.cpp:6: SELECT COUNT(*) FROM TblGestion", "shell/FrmLog.cpp:8: Update",
                           "shell/FrmLog.cpp:9: insert into TblX",
                           "storage/FrmAlmEnt.h:1: DELETE FROM TblEntrada"}));
}

// A made-up data module that includes the message boxes is caught; windows, frames, the
// layers below domain and shell are not data modules.
TEST_F(ArbolFuentes, LaRevisionEncuentraLosModulosDeDatosQueHablan) {
    const QString mensajes = QStringLiteral("#include \"core/mensajes.h\"\n");
    escribir("dispensing/recetas_nuevas.cpp", QStringLiteral("#include \"dispensing/recetas.h\"\n") + mensajes);
    escribir("domain/saldos.h", QStringLiteral("#pragma once\n  #  include \"core/mensajes.h\"\n"));
    escribir("dispensing/FrmUsoRre.cpp", mensajes);
    escribir("storage/ventana_ingreso.cpp", mensajes);
    escribir("catalog/marco_partes.cpp", mensajes);
    escribir("ui/trabajo.cpp", mensajes);
    escribir("shell/inicio.cpp", mensajes);
    escribir("storage/entradas.cpp", QStringLiteral("#include \"core/rechazo.h\"\n// core/mensajes.h is not for here\n"));
    EXPECT_EQ(RevisarMensajesEnModulos(dir.path()), (QStringList{"dispensing/recetas_nuevas.cpp", "domain/saldos.h"}));
}

// A made-up window that writes a hand-over name is caught in every form of a write; reading
// one, comparing it, a member of the same name, comments and texts, core/ and shell/ are not;
// a pending entry that matches nothing is reported.
TEST_F(ArbolFuentes, LaRevisionEncuentraLasEscriturasDeValoresDeEntrega) {
    escribir("storage/FrmAlmNue.cpp", "void FrmAlmNue::Elegir() {\n"
                                      "    FuenteSeleccionada = 2;\n"
                                      "    ParametrosReporte[3] = titulo;\n"
                                      "    ++UltimoId;\n"
                                      "    AccionMenu.clear();\n"
                                      "    if (OpcionMenu == 1) Abrir(ProgramaSeleccionado);\n"
                                      "    datos_.IdSeleccionado = 4;  // IdObservacion = 1\n"
                                      "    Mostrar(\"VentanaActual = x\");\n"
                                      "}\n");
    escribir("catalog/FrmOtrSelBqs.cpp", "const int b = BotiquinSeleccionado;\n");
    escribir("shell/FrmMdi.cpp", "VentanaActual = clave;\n");
    escribir("core/contexto.cpp", "OpcionMenu = 0;\n");
    EXPECT_EQ(RevisarEntregas(dir.path(), {QStringLiteral("catalog/FrmOtrSelBqs.cpp: BotiquinSeleccionado")}),
              (QStringList{"catalog/FrmOtrSelBqs.cpp: BotiquinSeleccionado: pendiente que ya no hace falta",
                           "storage/FrmAlmNue.cpp: AccionMenu", "storage/FrmAlmNue.cpp: FuenteSeleccionada",
                           "storage/FrmAlmNue.cpp: ParametrosReporte", "storage/FrmAlmNue.cpp: UltimoId"}));
}

} // namespace
