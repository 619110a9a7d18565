// The installation settings in pluva.ini: read without ever waiting on what lies at its name,
// as QSettings reads the file; written to a scratch file renamed over it, every other line as
// it was. What is no plain file there reads as no file, and a write to it is refused with why.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ajustes.h"
#include "core/claves.h"
#include "core/motivos.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

// How long a refusal may take: it is at once, well under the watch of the FIFO.
constexpr qint64 kMsRechazo = 5000;

class Ajustes : public CarpetaPrueba {
protected:
    QString Ini() const { return Ruta(QStringLiteral("pluva.ini")); }
    void Escribir(const QByteArray& texto) {
        QFile::remove(Ini());
        QFile f(Ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    QByteArray Texto() {
        QFile f(Ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every key and value QSettings reads in pluva.ini now (through a copy of its own name:
    // QSettings keeps what it read of a path).
    std::map<QString, QString> SegunQSettings() {
        const QString copia = Ruta(QStringLiteral("leida%1.ini").arg(++copias));
        EXPECT_TRUE(QFile::copy(Ini(), copia));
        QSettings s(copia, QSettings::IniFormat);
        std::map<QString, QString> r;
        for (const QString& k : s.allKeys()) r[k] = s.value(k).toString();
        return r;
    }
    // The same, with a setting taken out of QSettings' own writing.
    void EscribirConQSettings(const std::map<QString, QString>& valores) {
        const QString copia = Ruta(QStringLiteral("escrita%1.ini").arg(++copias));
        {
            QSettings s(copia, QSettings::IniFormat);
            for (const auto& [k, v] : valores) s.setValue(k, v);
            s.sync();
            ASSERT_EQ(s.status(), QSettings::NoError);
        }
        QFile::remove(Ini());
        ASSERT_TRUE(QFile::copy(copia, Ini()));
    }
    QStringList Temporales() const {
        return QDir(carpeta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    }
    int copias = 0;
};

const QString kPorDefecto = QStringLiteral("POR-DEFECTO");

// Values a setting may hold (a password's hash among them), each as QSettings writes it and
// reads it back.
QStringList ValoresDificiles() {
    return {QStringLiteral("GRUTO"),
            QString(),
            QStringLiteral(" espacio al inicio"),
            QStringLiteral("espacio al final "),
            QStringLiteral("a;b"),
            QStringLiteral("a,b"),
            QStringLiteral("x=y"),
            QStringLiteral("@arroba"),
            QStringLiteral("@@doble"),
            QStringLiteral("@Invalid()"),
            QStringLiteral("comillas \"dentro\""),
            QStringLiteral("barra\\invertida"),
            QStringLiteral("año ñandú €"),
            QStringLiteral("tab\tsalto\nretorno\r"),
            QStringLiteral("control\x01" "1A"),
            QStringLiteral("cero") + QChar(0) + QStringLiteral("F"),
            QString::fromUtf8("risa \xF0\x9F\x98\x80 fin"),
            QStringLiteral("12345;1765900000000;1765900000123"),
            CifrarClave(QStringLiteral("PROPIA1"))};
}

// What is no plain file at pluva.ini reads as no file, and a write to it is refused at once,
// saying what lies there; it stays as it was.
TEST_F(Ajustes, LoQueNoEsUnArchivoSeLeeComoNingunoYNoSeEscribe) {
    const QString ini = Ini();
    const QString inicio = QStringLiteral("No se guardó el ajuste CuentaInstalacion/Clave: el archivo ") +
                           NombreParaUsuario(ini) + QStringLiteral(" no se puede usar: ");
    struct Caso {
        const char* nombre;
        std::function<void()> poner;  // what lies at pluva.ini
        QString motivo;
        mode_t clase;  // what still lies there afterwards (0: nothing at all)
    };
    int s = -1;
    const Caso casos[] = {
        {"una carpeta", [&] { ASSERT_TRUE(QDir().mkdir(ini)); }, MotivoSistema(EISDIR) + QLatin1Char('.'), S_IFDIR},
        {"un socket",
         [&] { s = EnchufeEn(ini); },
         MotivoSistema(ENXIO) + QLatin1Char('.'), S_IFSOCK},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.poner();
        EXPECT_EQ(LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), kPorDefecto), kPorDefecto);
        EXPECT_EQ(GuardarAjuste(QStringLiteral("CuentaInstalacion/Clave"), QStringLiteral("NUEVA")), inicio + c.motivo);
        struct stat datos {};
        ASSERT_EQ(::lstat(QFile::encodeName(ini).constData(), &datos), 0);
        EXPECT_EQ(datos.st_mode & S_IFMT, c.clase);
        EXPECT_EQ(Temporales(), QStringList());
        if (S_ISDIR(datos.st_mode)) QDir().rmdir(ini);
        else ::unlink(QFile::encodeName(ini).constData());
        if (s >= 0) ::close(s);
        s = -1;
    }
}

// A FIFO at pluva.ini (there before, or put there between a look and an open) holds neither a
// read nor a write: the read gives the default, the write is refused, both at once.
TEST_F(Ajustes, UnaFifoEnLugarDeLosAjustesNoDetieneNiLecturaNiEscritura) {
    FifoVigilada fifo(Ini());
    ASSERT_TRUE(fifo.Creada());
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), kPorDefecto), kPorDefecto);
    EXPECT_EQ(GuardarAjuste(QStringLiteral("GestionesComprobadas/2025"), QStringLiteral("1;2;3")),
              QStringLiteral("No se guardó el ajuste GestionesComprobadas/2025: el archivo ") + NombreParaUsuario(Ini()) +
                  QStringLiteral(" no se puede usar: es una tubería (FIFO), no un archivo."));
    EXPECT_LT(reloj.elapsed(), kMsRechazo);
    EXPECT_FALSE(fifo.Esperada());
    struct stat datos {};
    ASSERT_EQ(::lstat(QFile::encodeName(Ini()).constData(), &datos), 0);
    EXPECT_TRUE(S_ISFIFO(datos.st_mode));
    EXPECT_EQ(Temporales(), QStringList());
}

// Each value reads back as it was written, whether QSettings wrote it or the program did; and
// QSettings reads what the program wrote as the program wrote it.
TEST_F(Ajustes, CadaValorSeLeeComoSeEscribio) {
    for (const QString& valor : ValoresDificiles()) {
        SCOPED_TRACE(valor.toStdString());
        EscribirConQSettings({{QStringLiteral("PLUVA/CuentaInstalacion/Clave"), valor}});
        EXPECT_EQ(LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), kPorDefecto), valor);
        QFile::remove(Ini());
        EXPECT_EQ(GuardarAjuste(QStringLiteral("CuentaInstalacion/Clave"), valor), QString());
        EXPECT_EQ(LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), kPorDefecto), valor);
        EXPECT_EQ(SegunQSettings(), (std::map<QString, QString>{{QStringLiteral("PLUVA/CuentaInstalacion/Clave"), valor}}));
    }
    EXPECT_EQ(Temporales(), QStringList());
}

// A file QSettings wrote, with other sections, keys of no section and every value of the list:
// each setting reads as QSettings reads it; a write changes its one key (an existing one, a new
// one, one in a file without the section) and every other key reads as before.
TEST_F(Ajustes, UnArchivoDeQSettingsSeLeeYSeConservaAlEscribir) {
    std::map<QString, QString> valores{{QStringLiteral("Suelto"), QStringLiteral("sin sección")},
                                       {QStringLiteral("Otra/CuentaInstalacion/Clave"), QStringLiteral("DE OTRA")},
                                       {QStringLiteral("Otra/Lista"), QStringLiteral("a, b")}};
    const QStringList dificiles = ValoresDificiles();
    for (int i = 0; i < dificiles.size(); ++i) valores[QStringLiteral("PLUVA/Valor%1/Sub").arg(i)] = dificiles[i];
    valores[QStringLiteral("PLUVA/CuentaInstalacion/Clave")] = QStringLiteral("PROPIA1");
    EscribirConQSettings(valores);
    ASSERT_EQ(SegunQSettings(), valores);
    for (const auto& [clave, valor] : valores) {
        if (!clave.startsWith(QLatin1String("PLUVA/"))) continue;
        EXPECT_EQ(LeerAjuste(clave.mid(6), kPorDefecto), valor) << clave.toStdString();
    }
    EXPECT_EQ(LeerAjuste(QStringLiteral("Lista"), kPorDefecto), kPorDefecto);
    EXPECT_EQ(LeerAjuste(QStringLiteral("NoEsta"), kPorDefecto), kPorDefecto);
    // An existing key, then a new one.
    const std::pair<const char*, QString> cambios[] = {{"CuentaInstalacion/Clave", QStringLiteral("NUEVA;CLAVE")},
                                                       {"GestionesComprobadas/2025", QStringLiteral("4096;1;2")},
                                                       {"Valor3/Sub", QStringLiteral("otro , valor")}};
    for (const auto& [clave, valor] : cambios) {
        SCOPED_TRACE(clave);
        EXPECT_EQ(GuardarAjuste(QString::fromLatin1(clave), valor), QString());
        valores[QStringLiteral("PLUVA/") + QString::fromLatin1(clave)] = valor;
        EXPECT_EQ(SegunQSettings(), valores);
        EXPECT_EQ(LeerAjuste(QString::fromLatin1(clave), kPorDefecto), valor);
    }
    // A file without the section.
    EscribirConQSettings({{QStringLiteral("Otra/Clave"), QStringLiteral("x")}});
    EXPECT_EQ(GuardarAjuste(QStringLiteral("CuentaInstalacion/Clave"), QStringLiteral("PROPIA2")), QString());
    EXPECT_EQ(SegunQSettings(), (std::map<QString, QString>{{QStringLiteral("Otra/Clave"), QStringLiteral("x")},
                                                            {QStringLiteral("PLUVA/CuentaInstalacion/Clave"),
                                                             QStringLiteral("PROPIA2")}}));
    EXPECT_EQ(Temporales(), QStringList());
}

// A file written by hand (line breaks of Windows, a byte-order mark, comments, spaces, a section
// twice, keys written otherwise): each setting reads as QSettings reads it, and a write changes
// that setting alone, comments and every other line left as they were.
TEST_F(Ajustes, UnArchivoEscritoAManoSeLeeComoLoLeeQSettings) {
    const char* textos[] = {
        "\xEF\xBB\xBF[PLUVA]\r\nCuentaInstalacion\\Clave = PROPIA1 \r\nModoReportes\\Usuario=LECTOR\r\n",
        "; comentario\n[PLUVA]\nCuentaInstalacion\\Clave=\"CON;PUNTO\" ; nota\n\n[Otra]\nA=1\n",
        "[General]\nPLUVA\\CuentaInstalacion\\Clave=DESDEGENERAL\n",
        "[PLUVA]\nCuentaInstalacion\\Clave=PRIMERA\n[Otra]\nx=1\n[PLUVA]\nCuentaInstalacion\\Clave=SEGUNDA\n",
        "[pluva]\nCuentaInstalacion\\Clave=MINUSCULA\n",
        "[PLUVA]\ncuentainstalacion\\clave=MINUSCULA\n",
        "[PLUVA]\nCuentaInstalacion%5CClave=ESCAPADA\n",
        "[PLUVA]\nCuentaInstalacion/Clave=CONBARRA\n",
        "[PLUVA]\nCuentaInstalacion\\Clave=A, B\n",
        "[PLUVA]\nCuentaInstalacion\\Clave=\"en \\\"comillas\\\" \"   \n",
        "[PLUVA]\nCuentaInstalacion\\Clave=@String(TEXTO)\n",
        "[PLUVA]\nCuentaInstalacion\\Clave=@ByteArray(BYTES)\n",
        "[PLUVA]\nCuentaInstalacion\\Clave=\\x41\\102C\\tD\n",
        "[PLUVA]\nCuentaInstalacion\\Clave=SIGUE\\\nEN OTRA\n",
        "[PLUVA]\nCuentaInstalacion\\Clave=\"DOS\nLINEAS\"\n",
        "[PLUVA]\r\nCuentaInstalacion\\Clave=",
        "[PLUVA]",
        "[PLUVA] ; la sección\nOtra=1",
        "",
        "sin sección=1\n",
    };
    const QStringList claves = {QStringLiteral("CuentaInstalacion/Clave"), QStringLiteral("ModoReportes/Usuario"),
                                QStringLiteral("Otra")};
    for (const char* texto : textos) {
        SCOPED_TRACE(texto);
        Escribir(QByteArray(texto));
        const std::map<QString, QString> antes = SegunQSettings();
        for (const QString& clave : claves) {
            const auto v = antes.find(QStringLiteral("PLUVA/") + clave);
            EXPECT_EQ(LeerAjuste(clave, kPorDefecto), v == antes.end() ? kPorDefecto : v->second) << clave.toStdString();
        }
        EXPECT_EQ(GuardarAjuste(QStringLiteral("CuentaInstalacion/Clave"), QStringLiteral("NUEVA")), QString());
        std::map<QString, QString> esperado = antes;
        esperado[QStringLiteral("PLUVA/CuentaInstalacion/Clave")] = QStringLiteral("NUEVA");
        EXPECT_EQ(SegunQSettings(), esperado);
        EXPECT_EQ(LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), kPorDefecto), QStringLiteral("NUEVA"));
        if (QByteArray(texto).contains("; ")) {
            for (const char* comentario : {"; comentario", "; nota", "; la sección"})
                if (QByteArray(texto).contains(comentario)) {
                    EXPECT_TRUE(Texto().contains(comentario)) << Texto().toStdString();
                }
        }
    }
    EXPECT_EQ(Temporales(), QStringList());
}

// The file is never written through: a link at pluva.ini is replaced by the new file (the file
// it led to stays as it was, a link that leads nowhere makes nothing there), and the new file
// keeps the old one's read and write bits.
TEST_F(Ajustes, ElArchivoSeReemplazaSinEscribirEnLoQueHabia) {
    QFile otro(Ruta("otro.ini"));
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.write("[PLUVA]\nModoReportes\\Usuario=LECTOR\n");
    otro.close();
    ASSERT_EQ(::symlink(QFile::encodeName(Ruta("otro.ini")).constData(), QFile::encodeName(Ini()).constData()), 0);
    const QByteArray huella = HuellaArchivo(Ruta("otro.ini"));
    EXPECT_EQ(LeerAjuste(QStringLiteral("ModoReportes/Usuario"), kPorDefecto), QStringLiteral("LECTOR"));
    EXPECT_EQ(GuardarAjuste(QStringLiteral("ModoReportes/Clave"), QStringLiteral("SECRETA")), QString());
    EXPECT_EQ(HuellaArchivo(Ruta("otro.ini")), huella);
    EXPECT_FALSE(QFileInfo(Ini()).isSymLink());
    EXPECT_EQ(LeerAjuste(QStringLiteral("ModoReportes/Usuario"), kPorDefecto), QStringLiteral("LECTOR"));
    EXPECT_EQ(LeerAjuste(QStringLiteral("ModoReportes/Clave"), kPorDefecto), QStringLiteral("SECRETA"));
    // The bits of the file it replaces.
    ASSERT_EQ(::chmod(QFile::encodeName(Ini()).constData(), 0640), 0);
    EXPECT_EQ(GuardarAjuste(QStringLiteral("ModoReportes/Clave"), QStringLiteral("OTRA")), QString());
    struct stat datos {};
    ASSERT_EQ(::stat(QFile::encodeName(Ini()).constData(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, mode_t(0640));
    // A link that leads nowhere reads as no file and is replaced: nothing is made where it led.
    QFile::remove(Ini());
    ASSERT_EQ(::symlink(QFile::encodeName(Ruta("nada.ini")).constData(), QFile::encodeName(Ini()).constData()), 0);
    EXPECT_EQ(LeerAjuste(QStringLiteral("ModoReportes/Clave"), kPorDefecto), kPorDefecto);
    EXPECT_EQ(GuardarAjuste(QStringLiteral("ModoReportes/Clave"), QStringLiteral("TERCERA")), QString());
    EXPECT_FALSE(QFileInfo::exists(Ruta("nada.ini")));
    EXPECT_FALSE(QFileInfo(Ini()).isSymLink());
    EXPECT_EQ(LeerAjuste(QStringLiteral("ModoReportes/Clave"), kPorDefecto), QStringLiteral("TERCERA"));
    EXPECT_EQ(Temporales(), QStringList());
}

} // namespace
} // namespace pluva::prueba
