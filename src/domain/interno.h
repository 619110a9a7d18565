#pragma once
// Small helpers shared by the domain's own sources (not for other folders).
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace pluva {
class Conexion;
}

namespace pluva::interno {

// A stored ISO date (or date-time) text as a QDate; invalid when unreadable.
inline QDate FechaDeTexto(const QString& texto) {
    QDate d = QDate::fromString(texto.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    return d;
}
// "dd/mm/yyyy" as the screens show dates.
inline QString TextoFecha(const QDate& fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }
// A stored date text shown as "dd/mm/yyyy" ("" for null or unreadable).
inline QString MostrarFecha(const QString& almacenada) {
    const QDate d = FechaDeTexto(almacenada);
    return d.isValid() ? TextoFecha(d) : QString();
}
// A number as "0.00".
inline QString DosDecimales(double valor) { return QString::number(valor, 'f', 2); }
// A number typed or stored as text ("," or "." decimal), read like Val(): 0 when unreadable.
double ValorNumero(const QString& texto);

// The balance expression over the store ledger and over the kit ledger.
inline constexpr const char* kSumaMov =
    "COALESCE(SUM(a.MovEnt),0) + COALESCE(SUM(a.MovPos),0) - COALESCE(SUM(a.MovSal),0) - COALESCE(SUM(a.MovNeg),0)";
inline constexpr const char* kSumaMvb =
    "COALESCE(SUM(a.MvbBot),0) + COALESCE(SUM(a.MvbPos),0) - COALESCE(SUM(a.MvbSal),0) - COALESCE(SUM(a.MvbNeg),0)";

// One balance statement in its two forms over the rows `resto` picks ("FROM … AS a WHERE
// …", the program's own text with ? parameters): SaldoEntero first (the SQL function of
// core/saldos_enteros.h), the SUM form (kSumaMov / kSumaMvb) when the rows hold a value that
// is not an integer. Both give what the SUM form gives.
class FormaSaldo {
public:
    explicit FormaSaldo(const QString& resto, bool botiquin = false);
    // The balance as SQL gives it (an integer, or a real from the SUM form).
    QVariant Valor(Conexion& db, const QVariantList& parametros) const;
    int Saldo(Conexion& db, const QVariantList& parametros) const {
        return static_cast<int>(Valor(db, parametros).toLongLong());
    }

private:
    QString rapida_;
    QString exacta_;
};

} // namespace pluva::interno
