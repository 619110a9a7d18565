#include "core/ajustes.h"

#include <vector>

#include "core/archivos_ajenos.h"
#include "core/claves.h"
#include "core/rutas.h"

namespace pluva {

namespace {

// A settings file is a few lines: anything larger is no file of ours, and is left alone.
constexpr qint64 kMaximoAjustes = qint64(1) << 20;

QString RutaAjustes() { return RutaPrograma(QStringLiteral("pluva.ini")); }

// ---- the INI text as QSettings (IniFormat) reads it
// A key "Seccion/Clave/Sub" is written as "Clave\Sub=..." under "[Seccion]"; characters of a
// key other than letters, digits, "_", "-" and "." as "%XX" (or "%UXXXX"). A value may hold C
// escapes, and quotes around what keeps its ";", "," or "=" or its spaces at either end.

bool EsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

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
struct Ajustes {
    std::vector<LineaAjuste> lineas;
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
