#pragma once
// Date picker read and written as "dd/mm/yyyy" text; "01/01/1900" is its empty value.
#include <QDateEdit>

namespace pluva {

inline const QString FechaVaciaSelector = QStringLiteral("01/01/1900");

class SelectorFecha : public QDateEdit {
    Q_OBJECT
public:
    explicit SelectorFecha(QWidget* padre = nullptr);
    QString Valor() const;                 // "dd/mm/yyyy"
    void FijarValor(const QString& texto); // "dd/mm/yyyy"; anything unreadable leaves the empty value
    QDate Fecha() const { return date(); }
    void FijarFecha(const QDate& fecha) { setDate(fecha); }
    bool EstaVacio() const { return Valor() == FechaVaciaSelector; }

protected:
    // A click on a part of the date (day, month or year) selects the whole part, so the
    // digits typed next replace it: typed at the caret they made no valid date and were lost.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace pluva
