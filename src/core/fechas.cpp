#include "core/fechas.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/selector_fecha.h"

namespace pluva {

QString FechaATexto(const QDate& fecha) {
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate TextoAFecha(const QString& texto) {
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

QString FechaAIso(const QDate& fecha) {
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate IsoAFecha(const QString& iso) { return QDate::fromString(iso.trimmed().left(10), QStringLiteral("yyyy-MM-dd")); }

QString TextoAIso(const QString& texto) { return FechaAIso(TextoAFecha(texto)); }
QString IsoATexto(const QString& iso) { return FechaATexto(IsoAFecha(iso)); }

double Val(const QString& texto) {
    // Leading blanks are skipped; then an optional sign, digits and one decimal point.
    int i = 0;
    const int n = texto.size();
    while (i < n && (texto[i] == QLatin1Char(' ') || texto[i] == QLatin1Char('\t'))) ++i;
    std::string numero;
    if (i < n && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) {
        if (texto[i] == QLatin1Char('-')) numero += '-';
        ++i;
    }
    bool punto = false, digitos = false;
    for (; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        if (c >= u'0' && c <= u'9') {
            numero += static_cast<char>(c);
            digitos = true;
        } else if (c == u'.' && !punto) {
            numero += '.';
            punto = true;
        } else {
            break;
        }
    }
    if (!digitos) return 0.0;
    // Read in the C way whatever the desktop's language: correctly rounded, 0 when out of range.
    double v = 0.0;
    const auto leido = std::from_chars(numero.data(), numero.data() + numero.size(), v);
    return leido.ec == std::errc() && leido.ptr == numero.data() + numero.size() ? v : 0.0;
}

static double RedondearDos(double valor) {
    // Half away from zero, as the screens always rounded money.
    const double escalado = valor * 100.0;
    const double r = std::round(escalado + (escalado >= 0 ? 1e-7 : -1e-7));
    return r / 100.0;
}

QString FormatoDecimal(double valor) {
    QString s = QString::number(RedondearDos(valor), 'f', 2);
    if (s == QLatin1String("-0.00")) s = QStringLiteral("0.00");
    return s;
}

QString FormatoMiles(double valor) {
    QString s = FormatoDecimal(valor);
    const bool negativo = s.startsWith(QLatin1Char('-'));
    if (negativo) s.remove(0, 1);
    const int punto = s.indexOf(QLatin1Char('.'));
    QString entero = s.left(punto);
    const QString decimales = s.mid(punto);
    for (int i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char(','));
    return (negativo ? QStringLiteral("-") : QString()) + entero + decimales;
}

TiempoTranscurrido MedirTiempoTranscurrido(const QDate& desde, const QDate& hasta) {
    const int d1 = desde.day(), m1 = desde.month(), y1 = desde.year();
    const int d2 = hasta.day(), m2 = hasta.month(), y2 = hasta.year();
    int anios = 0, meses = 0, dias = 0;
    if (d1 > d2) {
        // Borrow a month: the days left in desde's month (its real length) plus hasta's day.
        const int largo = QDate(y1, m1, 1).daysInMonth();
        dias = std::max(0, largo - d1) + d2;
        if (m1 < m2) {
            meses = m2 - m1 - 1;
            anios = y2 - y1;
        } else {
            meses = m2 + 12 - m1 - 1;
            anios = y2 - y1 - 1;
        }
    } else {
        dias = d2 - d1;
        if (m1 <= m2) {
            meses = m2 - m1;
            anios = y2 - y1;
        } else {
            meses = m2 + 12 - m1;
            anios = y2 - y1 - 1;
        }
    }
    return {anios, meses, dias};
}

QString TiempoTranscurrido::Texto() const { return QStringLiteral("%1a. %2m. %3d.").arg(anios).arg(meses).arg(dias); }

QString CalcularTiempoTranscurrido(const QDate& desde, const QDate& hasta) {
    return MedirTiempoTranscurrido(desde, hasta).Texto();
}

void AjustarUltimoDiaMes(SelectorFecha* dtp) {
    const QDate f = TextoAFecha(dtp->Valor());
    if (!f.isValid()) return;
    dtp->FijarValor(FechaATexto(UltimoDiaMesVencimiento(f)));
}

QDate UltimoDiaMesVencimiento(const QDate& fecha) {
    if (!fecha.isValid()) return fecha;
    int ultimo = 31;
    switch (fecha.month()) {
    case 4: case 6: case 9: case 11: ultimo = 30; break;
    case 2: ultimo = 28; break;  // also in leap years: lot expiry dates fall on the 28th
    default: break;
    }
    return QDate(fecha.year(), fecha.month(), ultimo);
}

QDate SumarFecha(const QDate& fecha, int anios, int meses, int dias) {
    if (!fecha.isValid()) return fecha;
    const long long totalMeses = static_cast<long long>(fecha.year() + anios) * 12 + (fecha.month() - 1) + meses;
    long long anio = totalMeses / 12;
    long long mes = totalMeses % 12;
    if (mes < 0) {
        mes += 12;
        --anio;
    }
    const QDate primero(static_cast<int>(anio), static_cast<int>(mes) + 1, 1);
    return primero.addDays(static_cast<qint64>(fecha.day()) + dias - 1);
}

QString FormatearFechaSql(const QString& texto) { return texto.mid(3, 3) + texto.left(3) + texto.mid(6, 4); }

QString ObtenerPrimerDiaMesSql(const QString& texto) { return texto.mid(3, 3) + QStringLiteral("01/") + texto.mid(6, 4); }

QString ObtenerUltimoDiaMesSql(const QString& texto) {
    const int mes = texto.mid(3, 2).toInt();
    const int anio = texto.mid(6, 4).toInt();
    int ultimo = 31;
    switch (mes) {
    case 4: case 6: case 9: case 11: ultimo = 30; break;
    case 2: ultimo = QDate::isLeapYear(anio) ? 29 : 28; break;
    default: break;
    }
    return texto.mid(3, 2) + QLatin1Char('/') + QStringLiteral("%1").arg(ultimo, 2, 10, QLatin1Char('0')) +
           QLatin1Char('/') + texto.mid(6, 4);
}

QString MultiplicarFormato(const QString& a, const QString& b) { return FormatoDecimal(Val(a) * Val(b)); }

QString FechaMostrada(const QString& texto) {
    // Lists call this on every cell of every row: the shape is checked by hand, without a
    // regular expression or a date format. An ISO date is four digits, '-', two, '-', two,
    // then nothing, or a blank or 'T' and a time of digits, ':' and '.'; one line break
    // may end it.
    const auto digito = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    qsizetype fin = texto.size();
    if (fin > 10 && texto.at(fin - 1) == QLatin1Char('\n')) --fin;
    if (fin < 10) return texto;
    const QChar* t = texto.constData();
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!digito(t[i])) return texto;
    if (t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-')) return texto;
    if (fin > 10) {
        if (t[10] != QLatin1Char(' ') && t[10] != QLatin1Char('T')) return texto;
        for (qsizetype i = 11; i < fin; ++i)
            if (!digito(t[i]) && t[i] != QLatin1Char(':') && t[i] != QLatin1Char('.')) return texto;
    }
    const auto numero = [t](int desde, int largo) {
        int n = 0;
        for (int i = desde; i < desde + largo; ++i) n = n * 10 + (t[i].unicode() - u'0');
        return n;
    };
    // Year 0000, month 00 or 13, 30 February: not a date, shown as it is.
    if (!QDate(numero(0, 4), numero(5, 2), numero(8, 2)).isValid()) return texto;
    // "dd/mm/yyyy": the digits as written (a valid year has four, as the format writes it).
    const QChar r[10] = {t[8], t[9], QLatin1Char('/'), t[5], t[6], QLatin1Char('/'), t[0], t[1], t[2], t[3]};
    return QString(r, 10);
}

} // namespace pluva
