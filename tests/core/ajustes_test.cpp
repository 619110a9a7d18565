// The installation settings in pluva.ini: the administrator's file, read without ever waiting on
// what lies at its name, as QSettings reads it. What is no plain file there reads as no file.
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

// What is no plain file at pluva.ini reads as no file, and stays as it was.
TEST_F(Ajustes, LoQueNoEsUnArchivoSeLeeComoNinguno) {
    const QString ini = Ini();
    struct Caso {
        const char* nombre;
        std::function<void()> poner;  // what lies at pluva.ini
        mode_t clase;
    };
    int s = -1;
    const Caso casos[] = {
        {"una carpeta", [&] { ASSERT_TRUE(QDir().mkdir(ini)); }, S_IFDIR},
        {"un socket", [&] { s = EnchufeEn(ini); }, S_IFSOCK},
        {"un enlace que no lleva a nada",
         [&] { ASSERT_EQ(::symlink(QFile::encodeName(Ruta("nada.ini")).constData(), QFile::encodeName(ini).constData()), 0); },
         S_IFLNK},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.poner();
        EXPECT_EQ(LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), kPorDefecto), kPorDefecto);
        EXPECT_EQ(ClaveInstalacion(), ClaveInstalacionPredeterminada());
        struct stat datos {};
        ASSERT_EQ(::lstat(QFile::encodeName(ini).constData(), &datos), 0);
        EXPECT_EQ(datos.st_mode & S_IFMT, c.clase);
        if (S_ISDIR(datos.st_mode)) QDir().rmdir(ini);
        else ::unlink(QFile::encodeName(ini).constData());
        if (s >= 0) ::close(s);
        s = -1;
    }
}

// A FIFO at pluva.ini holds no read: it gives the default, at once.
TEST_F(Ajustes, UnaFifoEnLugarDeLosAjustesNoDetieneLaLectura) {
    FifoVigilada fifo(Ini());
    ASSERT_TRUE(fifo.Creada());
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), kPorDefecto), kPorDefecto);
    EXPECT_FALSE(ClaveInstalacionPropia());
    EXPECT_LT(reloj.elapsed(), kMsRechazo);
    EXPECT_FALSE(fifo.Esperada());
}

// Each value reads as QSettings wrote it.
TEST_F(Ajustes, CadaValorSeLeeComoLoEscribioQSettings) {
    for (const QString& valor : ValoresDificiles()) {
        SCOPED_TRACE(valor.toStdString());
        EscribirConQSettings({{QStringLiteral("PLUVA/CuentaInstalacion/Clave"), valor}});
        EXPECT_EQ(LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), kPorDefecto), valor);
    }
}

// A file QSettings wrote, with other sections, keys of no section and every value of the list:
// each setting reads as QSettings reads it.
TEST_F(Ajustes, UnArchivoDeQSettingsSeLeeComoLoLeeQSettings) {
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
}

// A file written by hand (line breaks of Windows, a byte-order mark, comments, spaces, a section
// twice, keys written otherwise): each setting reads as QSettings reads it.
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
    }
}

// A link at pluva.ini is read where it leads, as QSettings reads it; reading changes nothing.
TEST_F(Ajustes, UnEnlaceSeLeeDondeLleva) {
    QFile otro(Ruta("otro.ini"));
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.write("[PLUVA]\nModoReportes\\Usuario=LECTOR\n");
    otro.close();
    ASSERT_EQ(::symlink(QFile::encodeName(Ruta("otro.ini")).constData(), QFile::encodeName(Ini()).constData()), 0);
    const QByteArray huella = HuellaArchivo(Ruta("otro.ini"));
    EXPECT_EQ(LeerAjuste(QStringLiteral("ModoReportes/Usuario"), kPorDefecto), QStringLiteral("LECTOR"));
    EXPECT_EQ(UsuarioReportes(), QStringLiteral("LECTOR"));
    EXPECT_EQ(HuellaArchivo(Ruta("otro.ini")), huella);
    EXPECT_TRUE(QFileInfo(Ini()).isSymLink());
}

} // namespace
} // namespace pluva::prueba
