#include "core/ajustes.h"

#include <QFile>
#include <QRandomGenerator>
#include <vector>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/archivos.h"
#include "core/archivos_ajenos.h"
#include "core/claves.h"
#include "core/motivos.h"
#include "core/permisos.h"
#include "core/rutas.h"

namespace pluva {

namespace {

// A settings file is a few lines: anything larger is no file of ours, and is left alone.
constexpr qint64 kMaximoAjustes = qint64(1) << 20;

QString RutaAjustes() { return RutaPrograma(QStringLiteral("pluva.ini")); }

// ---- the INI text as QSettings (IniFormat) writes and reads it
// A key "Seccion/Clave/Sub" is written as "Clave\Sub=..." under "[Seccion]"; characters of a
// key other than letters, digits, "_", "-" and "." as "%XX" (or "%UXXXX"). A value is written
// with C escapes, in quotes when it holds ";", "," or "=" or begins or ends with a space, "@"
// doubled at its start; its other characters in UTF-8.

bool EsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

QByteArray ClaveEscapada(QStringView clave) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray r;
    for (const QChar q : clave) {
        const char16_t c = q.unicode();
        if (c == u'/') {
            r += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                   c == u'-' || c == u'.') {
            r += static_cast<char>(c);
        } else if (c <= 0xFF) {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 0xF];
        } else {
            r += "%U";
            for (int d = 12; d >= 0; d -= 4) r += hex[(c >> d) & 0xF];
        }
    }
    return r;
}

QString ClaveSinEscapar(QByteArrayView bytes) {
    const QString texto = QString::fromUtf8(bytes);
    QString r;
    for (qsizetype i = 0; i < texto.size();) {
        const QChar c = texto.at(i);
        if (c == u'\\') {
            r += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == texto.size() - 1) {
            r += c;
            ++i;
            continue;
        }
        qsizetype primera = i + 1;
        int cifras = 2;
        if (texto.at(i + 1) == u'U') {
            ++primera;
            cifras = 4;
        }
        bool ok = false;
        const ushort valor = primera + cifras <= texto.size() ? QStringView(texto).sliced(primera, cifras).toUShort(&ok, 16) : 0;
        if (!ok) {
            r += u'%';
            ++i;
            continue;
        }
        r += QChar(valor);
        i = primera + cifras;
    }
    return r;
}

QByteArray ValorEscapado(const QString& valor) {
    const QString texto = valor.startsWith(u'@') ? QStringLiteral("@") + valor : valor;
    QByteArray r;
    bool comillas = false;
    bool escaparCifra = false;  // after "\x.." a hex digit would be read as part of it
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c == u';' || c == u',' || c == u'=') comillas = true;
        if (escaparCifra && c < 0x80 && EsHex(static_cast<char>(c))) {
            r += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escaparCifra = false;
        switch (c) {
        case u'\0': r += "\\0"; escaparCifra = true; break;
        case u'\a': r += "\\a"; break;
        case u'\b': r += "\\b"; break;
        case u'\f': r += "\\f"; break;
        case u'\n': r += "\\n"; break;
        case u'\r': r += "\\r"; break;
        case u'\t': r += "\\t"; break;
        case u'\v': r += "\\v"; break;
        case u'"':
        case u'\\':
            r += '\\';
            r += static_cast<char>(c);
            break;
        default:
            if (c <= 0x1F) {
                r += "\\x" + QByteArray::number(c, 16);
                escaparCifra = true;
            } else if (c < 0x80) {
                r += static_cast<char>(c);
            } else {
                // A surrogate pair is encoded whole.
                qsizetype n = 1;
                if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) n = 2;
                r += QStringView(texto).sliced(i, n).toUtf8();
                i += n - 1;
            }
        }
    }
    if (comillas || r.startsWith(' ') || r.endsWith(' ')) r = '"' + r + '"';
    return r;
}

// The value of a line as QSettings reads it: escapes, quotes, and the spaces around it. A
// list ("a, b": a comma out of quotes) reads as no text. Only what a text value can be is
// told: "@@..." is "@...", "@String(...)" and "@ByteArray(...)" their contents, "@Invalid()"
// nothing; any other "@" form stays as written.
QString ValorSinEscapar(QByteArrayView s) {
    static const char codigos[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                      {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QString texto;
    QStringList lista;
    bool esLista = false, enComillas = false, entreComillas = false;
    qsizetype i = 0;
    qsizetype limiteRecorte = 0;  // trailing spaces after this are dropped (not those escaped)
    const auto saltarEspacios = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    };
    const auto recortar = [&] {
        if (entreComillas) return;
        qsizetype fin = texto.size();
        while (fin > limiteRecorte && (texto.at(fin - 1) == u' ' || texto.at(fin - 1) == u'\t')) --fin;
        texto.truncate(fin);
    };
    saltarEspacios();
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\\') {
            ++i;
            if (i >= s.size()) break;
            const char e = s[i++];
            bool hecho = false;
            for (const auto& codigo : codigos)
                if (e == codigo[0]) {
                    texto += QLatin1Char(codigo[1]);
                    hecho = true;
                    break;
                }
            if (!hecho && (e == 'x' || (e >= '0' && e <= '7'))) {
                const bool hexadecimal = e == 'x';
                char16_t valor = hexadecimal ? 0 : char16_t(e - '0');
                if (hexadecimal && (i >= s.size() || !EsHex(s[i]))) {
                    // "\x" not followed by a digit: nothing
                } else {
                    while (i < s.size() && (hexadecimal ? EsHex(s[i]) : (s[i] >= '0' && s[i] <= '7'))) {
                        const char d = s[i++];
                        valor = hexadecimal ? char16_t(valor * 16 + QByteArray(1, d).toUShort(nullptr, 16))
                                            : char16_t(valor * 8 + (d - '0'));
                    }
                    texto += QChar(valor);
                }
            } else if (!hecho && (e == '\n' || e == '\r')) {
                if (i < s.size() && (s[i] == '\n' || s[i] == '\r') && s[i] != e) ++i;
            }
            limiteRecorte = texto.size();
            continue;
        }
        if (c == '"') {
            ++i;
            entreComillas = true;
            enComillas = !enComillas;
            if (!enComillas) saltarEspacios();
            continue;
        }
        if (c == ',' && !enComillas) {
            recortar();
            esLista = true;
            lista << texto;
            texto.clear();
            limiteRecorte = 0;
            entreComillas = false;
            ++i;
            saltarEspacios();
            continue;
        }
        qsizetype j = i + 1;
        while (j < s.size() && s[j] != '\\' && s[j] != '"' && s[j] != ',') ++j;
        texto += QString::fromUtf8(s.sliced(i, j - i));
        i = j;
    }
    recortar();
    if (esLista) return QString();
    if (texto.startsWith(u'@')) {
        if (texto.endsWith(u')')) {
            if (texto.startsWith(QLatin1String("@ByteArray(")))
                return QString::fromUtf8(QStringView(texto).sliced(11).chopped(1).toLatin1());
            if (texto.startsWith(QLatin1String("@String("))) return texto.sliced(8).chopped(1);
            if (texto == QLatin1String("@Invalid()")) return QString();
        }
        if (texto.startsWith(QLatin1String("@@"))) return texto.sliced(1);
    }
    return texto;
}

// One line of the file that names a key: the key as QSettings names it ("Seccion/Clave"), where
// its value lies in the bytes, and where its line ends (before its line break).
struct LineaAjuste {
    QString clave;
    qsizetype valor = 0, fin = 0;
};
// A section's header: its name, and where its line ends.
struct SeccionAjustes {
    QString nombre;
    qsizetype fin = 0;
};
struct Ajustes {
    std::vector<LineaAjuste> lineas;
    std::vector<SeccionAjustes> secciones;
};

// The lines of `datos` as QSettings splits them: a line goes on past a line break escaped with
// "\" or inside quotes; ";" at its start makes it a comment, elsewhere out of quotes ends it.
Ajustes LeerLineas(QByteArrayView datos) {
    Ajustes r;
    QString seccion;
    qsizetype pos = datos.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto espacio = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (pos < datos.size()) {
        qsizetype inicio = pos;
        while (inicio < datos.size() && espacio(datos[inicio])) ++inicio;
        qsizetype i = inicio, igual = -1;
        bool enComillas = false;
        while (i < datos.size()) {
            const char c = datos[i++];
            if (c == '=') {
                if (!enComillas && igual < 0) igual = i - 1;
            } else if (c == '\n' || c == '\r') {
                if (i == inicio + 1) {
                    ++inicio;
                } else if (!enComillas) {
                    --i;
                    break;
                }
            } else if (c == '\\') {
                if (i < datos.size()) {
                    const char e = datos[i++];
                    if (i < datos.size() && ((e == '\n' && datos[i] == '\r') || (e == '\r' && datos[i] == '\n'))) ++i;
                }
            } else if (c == '"') {
                enComillas = !enComillas;
            } else if (c == ';') {
                if (i == inicio + 1) {
                    while (i < datos.size() && datos[i] != '\n' && datos[i] != '\r') ++i;
                    while (i < datos.size() && espacio(datos[i])) ++i;
                    inicio = i;
                } else if (!enComillas) {
                    --i;
                    break;
                }
            }
        }
        pos = i;
        if (i <= inicio) continue;
        const QByteArrayView linea = datos.sliced(inicio, i - inicio);
        if (linea.startsWith('[')) {
            const qsizetype cierre = linea.indexOf(']');
            const QByteArray nombre = (cierre < 0 ? linea.sliced(1) : linea.sliced(1, cierre - 1)).trimmed().toByteArray();
            if (nombre.compare("general", Qt::CaseInsensitive) == 0) {
                seccion.clear();
            } else {
                seccion = nombre.compare("%general", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(nombre.sliced(1))
                                                                                : ClaveSinEscapar(nombre);
                r.secciones.push_back({seccion, i});
                seccion += u'/';
            }
            continue;
        }
        if (igual < 0) continue;
        const QByteArrayView clave = datos.sliced(inicio, igual - inicio).trimmed();
        if (clave.isEmpty()) continue;
        r.lineas.push_back({seccion + ClaveSinEscapar(clave), igual + 1, i});
    }
    return r;
}

// The line that gives `clave` (the last one, as QSettings takes it); nullptr when none does.
const LineaAjuste* Buscar(const Ajustes& a, const QString& clave) {
    const LineaAjuste* r = nullptr;
    for (const auto& l : a.lineas)
        if (l.clave == clave) r = &l;
    return r;
}

// The text of pluva.ini with `clave` set to `valor` and every other line as it was: the value
// of the line that gives it replaced, else a line added at the start of the [PLUVA] section,
// else that section added at the end.
QByteArray ConAjuste(const QByteArray& datos, const QString& clave, const QString& valor) {
    const Ajustes a = LeerLineas(datos);
    const QString completa = QStringLiteral("PLUVA/") + clave;
    const QByteArray escapado = ValorEscapado(valor);
    if (const LineaAjuste* l = Buscar(a, completa)) {
        QByteArray r = datos;
        r.replace(l->valor, l->fin - l->valor, escapado);
        return r;
    }
    const QByteArray salto = datos.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const QByteArray linea = ClaveEscapada(clave) + '=' + escapado + salto;
    for (auto s = a.secciones.rbegin(); s != a.secciones.rend(); ++s) {
        if (s->nombre != QLatin1String("PLUVA")) continue;
        // On the line after the header's (a comment may follow it on its line).
        QByteArray r = datos;
        qsizetype tras = s->fin;
        while (tras < r.size() && r.at(tras) != '\n' && r.at(tras) != '\r') ++tras;
        if (tras >= r.size()) return r + salto + linea;
        tras += r.at(tras) == '\r' && tras + 1 < r.size() && r.at(tras + 1) == '\n' ? 2 : 1;
        return r.insert(tras, linea);
    }
    QByteArray r = datos;
    if (!r.isEmpty() && !r.endsWith('\n') && !r.endsWith('\r')) r += salto;
    if (!r.trimmed().isEmpty()) r += salto;
    return r + "[PLUVA]" + salto + linea;
}

// Why `clave` was not saved, as the user reads it.
QString NoGuardado(const QString& clave, const QString& motivo) {
    return QStringLiteral("No se guardó el ajuste ") + clave + QStringLiteral(": ") + motivo + QLatin1Char('.');
}

} // namespace

QString LeerAjuste(const QString& clave, const QString& porDefecto) {
    // Read without ever waiting: a FIFO, a device or a folder in its place reads as no file,
    // and so does one too large to be ours.
    QByteArray datos;
    if (!LeerArchivoComun(RutaAjustes(), kMaximoAjustes + 1, datos) || datos.size() > kMaximoAjustes) return porDefecto;
    const Ajustes ajustes = LeerLineas(datos);
    const LineaAjuste* l = Buscar(ajustes, QStringLiteral("PLUVA/") + clave);
    return l ? ValorSinEscapar(QByteArrayView(datos).sliced(l->valor, l->fin - l->valor)) : porDefecto;
}

QString GuardarAjuste(const QString& clave, const QString& valor) {
    const QString ruta = RutaAjustes();
    const QString nombre = NombreParaUsuario(ruta);
    // What the file holds now, read as LeerAjuste reads it, and its mode and group for the new one.
#if defined(Q_OS_UNIX)
    QByteArray datos;
    struct stat anterior {};
    bool habia = false;
    QString motivo;
    const int descriptor = AbrirArchivoComun(ruta, O_RDONLY, &motivo);
    if (descriptor >= 0) {
        QFile f;
        const bool leido = ::fstat(descriptor, &anterior) == 0 &&
                           f.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        if (leido) datos = f.read(kMaximoAjustes + 1);
        else ::close(descriptor);
        if (!leido || f.error() != QFileDevice::NoError)
            return NoGuardado(clave, QStringLiteral("no se pudo leer el archivo ") + nombre);
        if (datos.size() > kMaximoAjustes)
            return NoGuardado(clave, QStringLiteral("el archivo ") + nombre + QStringLiteral(" es demasiado grande"));
        habia = true;
    } else if (struct stat enlace {}; ::lstat(QFile::encodeName(ruta).constData(), &enlace) == 0 && !S_ISLNK(enlace.st_mode)) {
        // No plain file (a FIFO, a folder, a socket), or one this user cannot read: left as it
        // is. A link that leads nowhere reads as no file, and is replaced as one.
        return NoGuardado(clave, QStringLiteral("el archivo ") + nombre + QStringLiteral(" no se puede usar: ") + motivo);
    }
    // The new text goes to a scratch file of an unpredictable name beside it, made here (never
    // one found there), flushed, and then renamed over pluva.ini: what lies at that name is
    // replaced, never opened for writing.
    const QByteArray texto = ConAjuste(datos, clave, valor);
    QString temporal;
    int escritura = -1;
    for (int intento = 0; intento < 16 && escritura < 0; ++intento) {
        temporal = RutaPrograma(QStringLiteral(".pluva.ini.%1.tmp").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
        escritura = ::open(QFile::encodeName(temporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (escritura < 0 && errno != EEXIST) break;
    }
    if (escritura < 0) {
        const int error = errno;
        return NoGuardado(clave, QStringLiteral("no se pudo escribir en la carpeta del programa: ") + MotivoSistema(error));
    }
    // The users the file was for keep it: its read and write bits and group (a new one, the
    // folder's, as every file the program places there).
    if (habia) {
        // A group this user is not in cannot be given: the file then keeps this user's.
        struct stat nuevo {};
        if (::fstat(escritura, &nuevo) == 0 && nuevo.st_gid != anterior.st_gid &&
            ::fchown(escritura, static_cast<uid_t>(-1), anterior.st_gid) != 0) {
        }
        if (::fchmod(escritura, anterior.st_mode & 0666) != 0) {
        }
    } else {
        PermisosDeCarpeta(CarpetaPrograma(), escritura);
    }
    int error = 0;
    for (qsizetype escrito = 0; escrito < texto.size() && error == 0;) {
        const ssize_t n = ::write(escritura, texto.constData() + escrito, static_cast<size_t>(texto.size() - escrito));
        if (n < 0 && errno != EINTR) error = errno;
        if (n > 0) escrito += n;
    }
    if (error == 0 && ::fsync(escritura) != 0) error = errno;
    if (::close(escritura) != 0 && error == 0) error = errno;
    if (error == 0 && !ReemplazarArchivo(temporal, ruta)) {
        error = errno;
        QFile::remove(temporal);
        return NoGuardado(clave, QStringLiteral("no se pudo reemplazar el archivo ") + nombre + QStringLiteral(": ") +
                                     MotivoSistema(error));
    }
    if (error != 0) {
        QFile::remove(temporal);
        return NoGuardado(clave, QStringLiteral("no se pudo escribir el archivo ") + nombre + QStringLiteral(": ") +
                                     MotivoSistema(error));
    }
    Sincronizar(CarpetaPrograma(), true);
    return QString();
#else
    Q_UNUSED(valor);
    return NoGuardado(clave, MotivoSistema(0));
#endif
}

namespace {
const QString ClaveInstalacionInicial = QStringLiteral("GRUTO");

// What the login box can hold: capitals A-Z, Ñ and digits, ten at most.
bool ClaveEscribible(const QString& clave) {
    if (clave.isEmpty() || clave.size() > LargoMaximoClave) return false;
    for (const QChar c : clave)
        if (!((c >= u'A' && c <= u'Z') || c == u'\u00D1' || (c >= u'0' && c <= u'9'))) return false;
    return true;
}
} // namespace

QString UsuarioInstalacion() { return LeerAjuste(QStringLiteral("CuentaInstalacion/Usuario"), QStringLiteral("PLUVA")); }
QString ClaveInstalacion() { return LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), ClaveInstalacionInicial); }

bool ClaveInstalacionPropia() {
    const QString clave = LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), QString());
    if (clave.trimmed().isEmpty()) return false;
    if (EsClaveCifrada(clave)) return !VerificarClave(ClaveInstalacionInicial, clave);
    // A password nobody can type opens nothing: it counts as not given.
    return ClaveEscribible(clave) && clave != ClaveInstalacionInicial;
}
QString ClaveInstalacionPredeterminada() { return ClaveInstalacionInicial; }

bool CoincideClaveAjuste(const QString& escrita, const QString& guardada) {
    if (EsClaveCifrada(guardada)) return VerificarClave(escrita, guardada);
    return !guardada.isEmpty() && escrita == guardada;
}

IngresoInstalacion ComprobarClaveInstalacion(const QString& clave, bool hayUsuarios) {
    // The default password is public: it opens the account only until the first user is
    // registered; after that only a password of its own set in pluva.ini.
    if (hayUsuarios && !ClaveInstalacionPropia()) return IngresoInstalacion::Cerrada;
    return CoincideClaveAjuste(clave, ClaveInstalacion()) ? IngresoInstalacion::Abierta : IngresoInstalacion::ClaveIncorrecta;
}

QString MensajeCuentaInstalacionCerrada() {
    return QStringLiteral("La cuenta de instalación (") + UsuarioInstalacion() +
           QStringLiteral(") solo se puede usar mientras no haya usuarios registrados; ingrese con su propio usuario.\n"
                          "Para habilitarla, un administrador de esta computadora debe darle una contraseña propia, "
                          "distinta de la inicial (hasta diez letras mayúsculas y dígitos), en el archivo pluva.ini de la carpeta del programa: en la sección "
                          "[PLUVA], la línea CuentaInstalacion\\Clave=<contraseña>.");
}
QString UsuarioReportes() { return LeerAjuste(QStringLiteral("ModoReportes/Usuario"), QStringLiteral("KWENT")); }
QString ClaveReportes() { return LeerAjuste(QStringLiteral("ModoReportes/Clave"), QStringLiteral("KWENT")); }
QString ClaveProteccionLibros() { return LeerAjuste(QStringLiteral("Reportes/ClaveProteccion"), QStringLiteral("hoptuvejakrimswyb")); }

} // namespace pluva
