#include "domain/bandas.h"

#include <cmath>

#include "core/basedatos.h"
#include "core/fechas.h"

namespace pluva {

namespace {

// Two figures are equal when they agree to the 15 significant digits that text keeps (the
// same number is the same text; a finite number of at least 1e-300 has a digit within its
// 15; a whole number below 1e15 reads back as itself: no text is made then).
bool MismoNumero(double a, double b) { return a == b || NumeroATexto(a) == NumeroATexto(b); }
bool EsCero(double a) {
    if (a == 0) return true;
    if (std::isfinite(a) && std::fabs(a) >= 1e-300) return false;
    return MismoNumero(a, 0.0);
}
// The value as its 15-digit text reads back.
double Limpio(double a) { return NumeroLimpio(a); }

} // namespace

QString MesesExistencia(double saldo, double promedio) {
    const bool sinSaldo = EsCero(saldo);
    const bool sinConsumo = EsCero(promedio);
    if (sinSaldo && sinConsumo) return QStringLiteral("0");
    if (sinSaldo) return QStringLiteral("0.0");
    if (sinConsumo) return QStringLiteral("00");
    // One decimal, halves away from zero, on the 15-digit value of the quotient. The two
    // 15-digit readings move the tenths by less than |tenths|·1e-12: tenths farther than that
    // from every half round as they are, and make no text.
    const double decimas = saldo / promedio * 10, m = std::fabs(decimas);
    if (m >= 1e-250 && m < 1e15) {
        const double mitad = std::floor(decimas) + 0.5;
        if (std::fabs(decimas - mitad) > m * 1e-12) return QString::number(std::round(decimas) / 10, 'f', 1);
    }
    return QString::number(std::round(Limpio(Limpio(saldo / promedio) * 10)) / 10, 'f', 1);
}

BandaExistencia ClasificarExistencia(const QString& med, double maximo, double minimo) {
    if (med == QLatin1String("0")) return BandaExistencia::Cero;
    if (med == QLatin1String("00")) return BandaExistencia::Sobre;
    const double valor = Val(med);
    if (valor < minimo && !MismoNumero(valor, minimo)) return BandaExistencia::Bajo;
    if (valor > maximo && !MismoNumero(valor, maximo)) return BandaExistencia::Sobre;
    return BandaExistencia::Adecuado;
}

ColorVB ColorExistencia(BandaExistencia b) {
    switch (b) {
    case BandaExistencia::Sobre: return ColorAmarilloClaro;
    case BandaExistencia::Bajo: return ColorNaranja;
    case BandaExistencia::Cero: return ColorRojo;
    case BandaExistencia::Adecuado: break;
    }
    return ColorBlanco;
}

double MesesUmbral(const QString& texto, double porDefecto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? porDefecto : Val(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
}

LimitesVencimiento LimitesDeVencimiento(const QDate& hoy) {
    return {hoy, SumarFecha(hoy, 0, 3, 0), SumarFecha(hoy, 0, 6, 0), SumarFecha(hoy, 0, 12, 0)};
}

BandaVencimiento ClasificarVencimiento(const QDate& vencimiento, const QDate& hoy) {
    if (!vencimiento.isValid() || vencimiento < hoy) return BandaVencimiento::Vencido;
    const LimitesVencimiento l = LimitesDeVencimiento(hoy);
    if (vencimiento < l.tres) return BandaVencimiento::UnoATres;
    if (vencimiento < l.seis) return BandaVencimiento::CuatroASeis;
    if (vencimiento < l.doce) return BandaVencimiento::SieteADoce;
    return BandaVencimiento::MasDeUnAnio;
}

ColorVB ColorVencimiento(BandaVencimiento b) {
    switch (b) {
    case BandaVencimiento::Vencido: return ColorRojo;
    case BandaVencimiento::UnoATres: return ColorNaranja;
    case BandaVencimiento::CuatroASeis: return ColorAmarilloClaro;
    case BandaVencimiento::SieteADoce: return ColorVerde;
    case BandaVencimiento::MasDeUnAnio: break;
    }
    return ColorBlanco;
}

} // namespace pluva
