/*
 * Answers the facility-record window's old registry questions from LeerInformacionSistema, with no
 * registry read at all. DetectarSistemaOperativo sets FamiliaSistemaOperativo, and
 * CargarDatosComputadora, called after it, picks its key from that family before filling
 * NombreSistemaOperativo and NombreProcesador. Memory and processor speed are turned into text
 * with two decimals.
 */
#include "core/computadora.h"

#include <QSysInfo>

#include "core/fechas.h"
#include "core/mensajes.h"
#include "platform/sistema.h"

namespace pluva {

// Empty, ".", or this computer's own name in any letter case counts as the local machine and gives
// 0. Any other name only warns and gives 1.
int ConectarRegistro(const QString& nombreEquipo) {
    const QString local = LeerInformacionSistema().nombreComputadora;
    const QString pedido = nombreEquipo.trimmed();
    if (pedido.isEmpty() || pedido == QLatin1String(".") || pedido.compare(local, Qt::CaseInsensitive) == 0) return 0;
    MostrarMensajeAdvertencia(QStringLiteral("No se pudo conectar con el registro de su computadora"));
    return 1;
}

QString ObtenerNombreComputadora() { return LeerInformacionSistema().nombreComputadora; }

// The major and minor parts of a version text ("6.1.0-18-amd64" → "6.1").
static QString VersionCorta(const QString& version) {
    // A text without a dot is returned whole ("10" stays "10"). A minor part without leading
    // digits becomes "0" ("6.x" gives "6.0").
    const QStringList partes = version.split(QLatin1Char('.'));
    if (partes.size() < 2) return partes.value(0);
    QString menor;
    for (const QChar c : partes[1]) {
        if (!c.isDigit()) break;
        menor += c;
    }
    return partes[0] + QLatin1Char('.') + (menor.isEmpty() ? QStringLiteral("0") : menor);
}

// Only these four names are answered. The subkey matters only for CurrentVersion, so
// "VersionNumber" and any other name give "".
QString LeerValorRegistro(const QString& /*raiz*/, const QString& subclave, const QString& valor) {
    const InformacionSistema info = LeerInformacionSistema();
    if (valor == QLatin1String("ProductName")) return info.nombreSistema;
    if (valor == QLatin1String("ProcessorNameString")) return info.procesador;
    // A speed of 0 or less gives "", which ObtenerVelocidadProcesador turns into "".
    if (valor == QLatin1String("~MHz")) return info.velocidadMHz > 0 ? QString::number(qRound(info.velocidadMHz)) : QString();
    if (valor == QLatin1String("CurrentVersion") && subclave.contains(QLatin1String("Windows NT"), Qt::CaseInsensitive))
        return VersionCorta(info.versionSistema);
    return QString();
}

int NumeroVersionSistema(const QString& version) {
    // The two decimals make the middle digits: "5.1" → "5.10" → "5" + "10" → 510. Text shorter
    // than three characters gives 0.
    const QString f = FormatoDecimal(Val(version));  // "0.00"
    if (f.size() < 3) return 0;
    return (f.left(1) + f.right(2)).toInt();
}

void DetectarSistemaOperativo() {
    // No "VersionNumber" is answered, so the version always comes from the CurrentVersion read
    // under a Windows NT subkey.
    QString version = LeerValorRegistro(QString(), QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion"),
                                        QStringLiteral("VersionNumber"));
    if (version.isEmpty())
        version = LeerValorRegistro(QString(), QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion"),
                                    QStringLiteral("CurrentVersion"));
    const int numero = NumeroVersionSistema(version);
    // For example, 510 or 610 is "NT", 400 is "9x", and 0 is stored as "0" after the warning.
    if (numero >= 500) {
        FamiliaSistemaOperativo = QStringLiteral("NT");
    } else if (numero >= 101) {
        FamiliaSistemaOperativo = QStringLiteral("9x");
    } else {
        FamiliaSistemaOperativo = QString::number(numero);
        MostrarMensajeAdvertencia(QStringLiteral(
            "El Sistema PLUVA no puede capturar el sistema operativo de su computadora, por favor realice este "
            "registro manualmente.\nEste dato lo podrá encontrar en:\nClic en Inicio > Clic derecho en Mi PC/Equipo > "
            "Clic en Propiedades."));
    }
}

int CargarDatosComputadora() {
    const QString clave = FamiliaSistemaOperativo == QLatin1String("9x")
                              ? QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion")
                              : QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
    NombreSistemaOperativo = LeerValorRegistro(QString(), clave, QStringLiteral("ProductName"));
    NombreProcesador = LeerValorRegistro(QString(), QStringLiteral("HARDWARE\\Description\\System\\CentralProcessor\\0"),
                                         QStringLiteral("ProcessorNameString"));
    // Only the system name decides: an empty processor name still gives 0.
    return NombreSistemaOperativo.isEmpty() ? 1 : 0;
}

QString ObtenerMemoria() {
    const auto bytes = LeerInformacionSistema().memoriaBytes;
    if (bytes == 0) return QString();
    // Bytes over 2^30, so 8589934592 bytes gives "8.00 GB".
    return FormatoDecimal(static_cast<double>(bytes) / (1024.0 * 1024.0 * 1024.0)) + QStringLiteral(" GB");
}

QString ObtenerVelocidadProcesador() {
    const QString mhz = LeerValorRegistro(QString(), QStringLiteral("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0"),
                                          QStringLiteral("~MHz"));
    if (mhz.isEmpty()) return QString();
    // Divided by 1024, so 2400 MHz gives "2.34 GHz".
    return FormatoDecimal(Val(mhz) / 1024.0) + QStringLiteral(" GHz");
}

} // namespace pluva
