#include "platform/selector_fecha.h"

#include <QEvent>
#include <QLineEdit>

namespace pluva {

SelectorFecha::SelectorFecha(QWidget* padre) : QDateEdit(padre) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(QDate(1900, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    setCalendarPopup(true);
    setDate(QDate(1900, 1, 1));
    lineEdit()->installEventFilter(this);
}

bool SelectorFecha::eventFilter(QObject* objeto, QEvent* evento) {
    const bool tomado = QDateEdit::eventFilter(objeto, evento);
    if (objeto == lineEdit() && evento->type() == QEvent::MouseButtonRelease && !lineEdit()->hasSelectedText() &&
        currentSection() != NoSection)
        setSelectedSection(currentSection());
    return tomado;
}

QString SelectorFecha::Valor() const { return date().toString(QStringLiteral("dd/MM/yyyy")); }

void SelectorFecha::FijarValor(const QString& texto) {
    const QDate fecha = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    setDate(fecha.isValid() ? fecha : QDate(1900, 1, 1));
}

} // namespace pluva
