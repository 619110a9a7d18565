#include "platform/selector_fecha.h"

#include <QCalendarWidget>
#include <algorithm>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>

#include "platform/dialogos.h"
#include "platform/reloj.h"

namespace pluva {

namespace {

bool EsSeparador(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(' ');
}

bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

} // namespace

SelectorFecha::SelectorFecha(QWidget* padre) : QDateEdit(padre) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(QDate(1900, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    setCalendarPopup(true);
    setDate(QDate(1900, 1, 1));
    lineEdit()->installEventFilter(this);
}

QString SelectorFecha::Valor() const { return date().toString(QStringLiteral("dd/MM/yyyy")); }

void SelectorFecha::FijarValor(const QString& texto) {
    Terminar(false);
    const QDate fecha = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    setDate(fecha.isValid() ? fecha : QDate(1900, 1, 1));
}

void SelectorFecha::FijarFecha(const QDate& fecha) {
    Terminar(false);
    setDate(fecha);
}

bool SelectorFecha::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == calendario_ && evento->type() == QEvent::Show) {
        const QDate mostrada = EstaVacio() ? Hoy() : date();
        calendario_->setCurrentPage(mostrada.year(), mostrada.month());
        return false;
    }
    if (objeto == lineEdit() && evento->type() == QEvent::MouseButtonPress) Terminar(true);
    const bool tomado = QDateEdit::eventFilter(objeto, evento);
    if (objeto == lineEdit() && evento->type() == QEvent::MouseButtonRelease && !lineEdit()->hasSelectedText() &&
        currentSection() != NoSection)
        setSelectedSection(currentSection());
    return tomado;
}

bool SelectorFecha::event(QEvent* evento) {
    // Enter is seen by the window's own key handlers before the box: the typed date is taken
    // when the key is announced, so that they read it.
    if (tecleando_ && evento->type() == QEvent::ShortcutOverride) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (EsEnter(tecla) || tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) Terminar(true);
    } else if (tecleando_ && evento->type() == QEvent::Wheel) {
        Terminar(true);
    }
    return QDateEdit::event(evento);
}

void SelectorFecha::keyPressEvent(QKeyEvent* evento) {
    const QString texto = evento->text();
    const bool sinModificador = !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (tecleando_ && lineEdit()->text() != textoTecleado_) Terminar(false);  // the box was set meanwhile
    const QChar c = texto.size() == 1 ? texto.at(0) : QChar();
    if (sinModificador && !isReadOnly() && (c.isDigit() || (tecleando_ && EsSeparador(c)))) {
        Teclear(c);
        evento->accept();
        return;
    }
    if (tecleando_ && evento->key() == Qt::Key_Backspace && sinModificador) {
        if (digitos_.last().isEmpty() && digitos_.size() > 1) digitos_.removeLast();
        digitos_.last().chop(1);
        recienLlena_ = false;
        if (digitos_.size() == 1 && digitos_.first().isEmpty()) Terminar(false);
        else MostrarTecleo();
        evento->accept();
        return;
    }
    if (tecleando_) Terminar(evento->key() != Qt::Key_Escape);
    if (evento->key() == Qt::Key_F4 || ((evento->modifiers() & Qt::AltModifier) &&
                                        (evento->key() == Qt::Key_Down || evento->key() == Qt::Key_Up)))
        PrepararCalendario();
    QDateEdit::keyPressEvent(evento);
}

void SelectorFecha::mousePressEvent(QMouseEvent* evento) {
    Terminar(true);
    PrepararCalendario();
    QDateEdit::mousePressEvent(evento);
}

void SelectorFecha::focusOutEvent(QFocusEvent* evento) {
    Terminar(true);
    QDateEdit::focusOutEvent(evento);
}

void SelectorFecha::PrepararCalendario() {
    if (calendario_ || !calendarPopup()) return;
    calendario_ = calendarWidget();
    if (calendario_) calendario_->installEventFilter(this);
}

std::vector<SelectorFecha::Parte> SelectorFecha::Partes() const {
    std::vector<Parte> r;
    const QString formato = displayFormat();
    for (int i = 0; i < formato.size();) {
        const QChar c = formato.at(i);
        int j = i;
        while (j < formato.size() && formato.at(j) == c) ++j;
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y'))
            r.push_back({c, i, c == QLatin1Char('y') ? 4 : 2});
        i = j;
    }
    return r;
}

void SelectorFecha::Empezar() {
    const std::vector<Parte> partes = Partes();
    parteInicial_ = 0;
    // The part selected takes the digits (a click or Shift+Tab selects one); otherwise the first.
    const bool especial = !specialValueText().isEmpty() && date() == minimumDate();
    if (!especial && lineEdit()->hasSelectedText())
        for (int i = 0; i < int(partes.size()); ++i)
            if (lineEdit()->selectionStart() == partes[i].inicio && lineEdit()->selectedText().size() == partes[i].ancho)
                parteInicial_ = i;
    digitos_ = QStringList{QString()};
    recienLlena_ = false;
    tecleando_ = true;
    // While typing the box holds text that is no date yet: nothing reads it until it is taken.
    validador_ = const_cast<QValidator*>(lineEdit()->validator());
    seguimiento_ = keyboardTracking();
    setKeyboardTracking(false);
    lineEdit()->setValidator(nullptr);
}

bool SelectorFecha::Teclear(QChar caracter) {
    if (!tecleando_) Empezar();
    const std::vector<Parte> partes = Partes();
    if (partes.empty()) return false;
    const int actual = parteInicial_ + int(digitos_.size()) - 1;
    const bool ultima = actual == int(partes.size()) - 1;
    QString& parte = digitos_.last();
    if (caracter.isDigit()) {
        recienLlena_ = false;
        parte += caracter;
        if (parte.size() == partes[actual].ancho) {
            if (ultima) {
                Terminar(true);
                return true;
            }
            digitos_.append(QString());
            recienLlena_ = true;
        }
    } else if (recienLlena_) {
        recienLlena_ = false;  // the separator after a full part: already past it
    } else if (!parte.isEmpty() && !ultima) {
        digitos_.append(QString());
    } else if (ultima && !parte.isEmpty() && parte.size() < partes[actual].ancho && parteInicial_ == 0 &&
               digitos_.size() == 2 && !ConDia()) {
        // A whole date typed into a month box ("31/12/2027"): what came first was the day.
        // The month and the year are taken; the day goes.
        digitos_ = QStringList{parte, QString()};
    }
    MostrarTecleo();
    return true;
}

void SelectorFecha::MostrarTecleo() {
    const std::vector<Parte> partes = Partes();
    const QString formato = displayFormat();
    // The parts before the one typing began in keep their value.
    QString texto = date().toString(formato).left(partes[parteInicial_].inicio);
    for (int i = 0; i < digitos_.size(); ++i) {
        const int p = parteInicial_ + i;
        texto += digitos_.at(i);
        if (i + 1 < digitos_.size() && p + 1 < int(partes.size()))
            texto += formato.mid(partes[p].inicio + partes[p].ancho, partes[p + 1].inicio - partes[p].inicio - partes[p].ancho);
    }
    textoTecleado_ = texto;
    // Quietly: the box would read the text as a date and put its value back.
    const QSignalBlocker quieto(lineEdit());
    lineEdit()->setText(texto);
    lineEdit()->setCursorPosition(int(texto.size()));
}

QDate SelectorFecha::FechaTecleada() const {
    const std::vector<Parte> partes = Partes();
    const QDate base = date();
    int dia = base.day(), mes = base.month(), anio = base.year();
    bool conDia = false, algo = false;
    for (int i = 0; i < digitos_.size(); ++i) {
        const QString& d = digitos_.at(i);
        if (d.isEmpty()) continue;
        const Parte& parte = partes[parteInicial_ + i];
        if (parte.letra == QLatin1Char('y') && d.size() != parte.ancho) return {};
        algo = true;
        if (parte.letra == QLatin1Char('d')) {
            dia = d.toInt();
            conDia = true;
        } else if (parte.letra == QLatin1Char('M')) {
            mes = d.toInt();
        } else {
            anio = d.toInt();
        }
    }
    if (!algo) return {};
    // A month box keeps the day where the month has it.
    if (!conDia && mes >= 1 && mes <= 12) dia = std::min(dia, QDate(anio, mes, 1).daysInMonth());
    const QDate r(anio, mes, dia);
    if (!r.isValid() || r < minimumDate() || r > maximumDate()) return {};
    return r;
}

bool SelectorFecha::ConDia() const {
    for (const Parte& p : Partes())
        if (p.letra == QLatin1Char('d')) return true;
    return false;
}

void SelectorFecha::Terminar(bool tomar) {
    if (!tecleando_) return;
    const QDate tecleada = tomar ? FechaTecleada() : QDate();
    // A month box says what it takes when what was typed makes no month: the value it had
    // stays, and the user knows why.
    const bool rechazada = tomar && !tecleada.isValid() && !ConDia() &&
                           std::any_of(digitos_.cbegin(), digitos_.cend(), [](const QString& d) { return !d.isEmpty(); });
    tecleando_ = false;
    digitos_.clear();
    textoTecleado_.clear();
    lineEdit()->setValidator(validador_);
    setKeyboardTracking(seguimiento_);
    // Setting the date (the same one when nothing is taken) shows the value again.
    setDate(tecleada.isValid() ? tecleada : date());
    // Told once the key or click that ended the typing has been handled.
    if (rechazada)
        QTimer::singleShot(0, this, [] {
            ObtenerDialogos().Mensaje(TipoMensaje::Advertencia,
                                      QStringLiteral("Escriba el mes y el año como mm/aaaa (por ejemplo 12/2027)."));
        });
}

} // namespace pluva
