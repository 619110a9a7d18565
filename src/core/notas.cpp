/*
 * Keeps small "clave=valor" notes in one file in the program folder. TextoNotas reads that file
 * whole, with a size cap, and gives empty text on any failure. LineasNotas turns the text into the
 * lines that hold "=", and both LeerNota and GuardarNota start from those lines. GuardarNota
 * rewrites the whole file, then renames a fresh scratch file over it. BarrerNotasInterrumpidas
 * removes the scratch files that a writer stopped before its rename left behind.
 */
#include "core/notas.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "core/archivos.h"
#include "core/archivos_ajenos.h"
#include "core/motivos.h"
#include "core/permisos.h"
#include "core/rutas.h"

namespace pluva {

namespace {

// The notes are a few lines: anything larger is no file of ours, and holds none.
constexpr qint64 kMaximoNotas = qint64(1) << 20;

QString RutaNotas() { return RutaPrograma(ArchivoNotas); }

// The notes' text, read as LeerNota reads it: "" where there is none to read.
QByteArray TextoNotas() {
#if defined(Q_OS_UNIX)
    // A link at the name is not followed: its open fails, as for no file.
    const int descriptor = AbrirArchivoComun(RutaNotas(), O_RDONLY | O_NOFOLLOW);
    if (descriptor < 0) return {};
    QFile f;
    if (!f.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return {};
    }
    // Asking for one byte past the limit tells a file of exactly 1 MiB, which is kept, from a
    // larger one, which is dropped whole.
    const QByteArray datos = f.read(kMaximoNotas + 1);
    if (f.error() != QFileDevice::NoError || datos.size() > kMaximoNotas) return {};
    return datos;
#else
    return {};
#endif
}

// The lines of the notes: "clave=valor", in their order.
QList<QByteArray> LineasNotas() {
    QList<QByteArray> r;
    // A trailing "\r" is cut so that notes written with CRLF line ends still match their key.
    for (const QByteArray& linea : TextoNotas().split('\n'))
        if (linea.contains('=')) r << (linea.endsWith('\r') ? linea.chopped(1) : linea);
    return r;
}

void NotaPerdida(const QString& clave, const QString& porque) {
    qWarning("No se guardó la nota %s en %s: %s", qUtf8Printable(clave), qUtf8Printable(NombreParaUsuario(RutaNotas())),
             qUtf8Printable(porque));
}

} // namespace

QString LeerNota(const QString& clave) {
    // The "=" in the prefix keeps key "a" from matching a line "ab=1".
    const QByteArray prefijo = clave.toUtf8() + '=';
    QString r;
    // When a key appears on several lines, the last one wins, because `r` is overwritten on each
    // match.
    for (const QByteArray& linea : LineasNotas())
        if (linea.startsWith(prefijo)) r = QString::fromUtf8(linea.sliced(prefijo.size()));
    return r;
}

bool GuardarNota(const QString& clave, const QString& valor) {
#if defined(Q_OS_UNIX)
    if (clave.isEmpty() || clave.contains(u'=') || clave.contains(u'\n') || clave.contains(u'\r') ||
        valor.contains(u'\n') || valor.contains(u'\r')) {
        NotaPerdida(clave, QStringLiteral("la nota no se puede escribir en una línea"));
        return false;
    }
    const QByteArray prefijo = clave.toUtf8() + '=';
    QByteArray texto;
    // Every old line of the key is dropped and the new one is appended last, so the file keeps one
    // line per key.
    for (const QByteArray& linea : LineasNotas())
        if (!linea.startsWith(prefijo)) texto += linea + '\n';
    texto += prefijo + valor.toUtf8() + '\n';
    // The scratch file is made here, never one found there, and readable by its owner alone until
    // it takes the folder's group and bits.
    QString temporal;
    int escritura = -1;
    // Only a name already taken (EEXIST) earns another of the 16 tries; any other open failure
    // stops the loop at once.
    for (int intento = 0; intento < 16 && escritura < 0; ++intento) {
        temporal = RutaPrograma(QStringLiteral(".") + ArchivoNotas +
                                QStringLiteral(".%1.tmp").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
        escritura = ::open(QFile::encodeName(temporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (escritura < 0 && errno != EEXIST) break;
    }
    if (escritura < 0) {
        NotaPerdida(clave, QStringLiteral("no se pudo escribir en la carpeta del programa: ") + MotivoSistema(errno));
        return false;
    }
    PermisosDeCarpeta(CarpetaPrograma(), escritura);
    int error = 0;
    // Short writes advance `escrito` until every byte is out; EINTR repeats the call instead of
    // failing.
    for (qsizetype escrito = 0; escrito < texto.size() && error == 0;) {
        const ssize_t n = ::write(escritura, texto.constData() + escrito, static_cast<size_t>(texto.size() - escrito));
        if (n < 0 && errno != EINTR) error = errno;
        if (n > 0) escrito += n;
    }
    // Flushing before the rename keeps the notes file from ever pointing at unwritten content.
    if (error == 0 && ::fsync(escritura) != 0) error = errno;
    if (::close(escritura) != 0 && error == 0) error = errno;
    if (error == 0 && !ReemplazarArchivo(temporal, RutaNotas())) error = errno;
    if (error != 0) {
        ::unlink(QFile::encodeName(temporal).constData());
        NotaPerdida(clave, MotivoSistema(error));
        return false;
    }
    Sincronizar(CarpetaPrograma(), true);
    return true;
#else
    // Off Unix no note is ever written, so each save reports itself lost.
    NotaPerdida(clave, MotivoSistema(0));
    return false;
#endif
}

void BarrerNotasInterrumpidas() {
#if defined(Q_OS_UNIX)
    // The 16 hex digits match the zero-padded 64-bit number GuardarNota puts in its scratch names;
    // the entryList wildcard only narrows the listing, and this pattern decides what is removed.
    static const QRegularExpression temporal(QStringLiteral(R"(^\.(NotasPluva\.lst|pluva\.ini)\.[0-9a-f]{16}\.tmp$)"));
    const QDir carpeta(CarpetaPrograma());
    for (const QString& nombre : carpeta.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System))
        if (temporal.match(nombre).hasMatch()) ::unlink(QFile::encodeName(carpeta.filePath(nombre)).constData());
#endif
}

} // namespace pluva
