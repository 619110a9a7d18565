#pragma once
// Date picker read and written as "dd/mm/yyyy" text; "01/01/1900" is its empty value.
#include <QDateEdit>
#include <QPointer>
#include <QStringList>

class QCalendarWidget;
class QValidator;

namespace pluva {

inline const QString FechaVaciaSelector = QStringLiteral("01/01/1900");

class SelectorFecha : public QDateEdit {
    Q_OBJECT
public:
    explicit SelectorFecha(QWidget* padre = nullptr);
    QString Valor() const;                 // "dd/mm/yyyy"
    void FijarValor(const QString& texto); // "dd/mm/yyyy"; anything unreadable leaves the empty value
    QDate Fecha() const { return date(); }
    void FijarFecha(const QDate& fecha);
    bool EstaVacio() const { return Valor() == FechaVaciaSelector; }

protected:
    // A click on a part of the date (day, month or year) selects the whole part, so the
    // digits typed next replace it: typed at the caret they made no valid date and were lost.
    // The calendar opens at the box's date, or at today's month when the box is empty.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    // Typing a date. Digits fill the parts of the box's format from the part selected (the
    // first one when none is) onwards: a part takes its digits (2, or 4 for the year) and
    // the next one follows; a separator typed ends a part early ("1/10/2026"). The box shows
    // what has been typed and takes the date as soon as the last part is full; Enter, Tab, a
    // click or leaving the box take what has been typed (parts not reached keep their value,
    // a year needs its 4 digits); Esc and a date that does not exist or lies outside the
    // box's range leave the value as it was. A month box given a whole date ("31/12/2027")
    // takes its month and year, and says what it takes when what was typed makes no month.
    struct Parte {
        QChar letra;  // 'd', 'M' or 'y'
        int inicio;   // position in the shown text
        int ancho;    // digits
    };
    std::vector<Parte> Partes() const;
    bool Teclear(QChar caracter);
    void Empezar();
    void MostrarTecleo();
    QDate FechaTecleada() const;
    bool ConDia() const;  // the format has a day part
    // Ends the typing: with `tomar` the typed date becomes the value when it makes one.
    void Terminar(bool tomar);
    void PrepararCalendario();

    bool tecleando_ = false;
    int parteInicial_ = 0;
    QStringList digitos_;       // the digits of each part typed, from parteInicial_
    bool recienLlena_ = false;  // the last part has just filled up: a separator typed now is its own
    QString textoTecleado_;     // the text the box shows while typing
    QPointer<QValidator> validador_;
    bool seguimiento_ = true;
    QPointer<QCalendarWidget> calendario_;
};

} // namespace pluva
