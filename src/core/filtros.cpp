/*
 * Filters the characters that reach text boxes, whether typed one key at a time or inserted in a
 * block by paste, drop or input method. Each Filtrar function takes one Latin-1 code by reference
 * and sets it to 0 to drop it, after the capital-keeping filters have turned accented capital
 * vowels into plain ones. FiltroTeclas runs a handler on each key press in eventFilter and, for a
 * QLineEdit, on each inserted stretch in LimpiarInsertado, tracking the box's last two texts in
 * previo_ and actual_ to find what was inserted. InstalarFiltro joins a filter, optional
 * upper-casing and the tip text AvisoFiltro builds for it.
 */
#include "core/filtros.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolTip>
#include <QWidget>

namespace pluva {
namespace {

constexpr int Retroceso = 8;
constexpr int EnieMayuscula = 209;  // Ñ
constexpr int EnieMinuscula = 241;  // ñ

// Ñ counts as a capital, so every filter built on this test keeps it.
bool Mayuscula(int k) { return (k >= 'A' && k <= 'Z') || k == EnieMayuscula; }
bool Digito(int k) { return k >= '0' && k <= '9'; }

// An accented capital vowel of Latin-1 (À-Å, È-Ë, Ì-Ï, Ò-Ö, Ù-Ü) as its plain capital;
// any other code as it is (Ñ stays Ñ).
int VocalSinTilde(int k) {
    if (k >= 192 && k <= 197) return 'A';
    if (k >= 200 && k <= 203) return 'E';
    if (k >= 204 && k <= 207) return 'I';
    if (k >= 210 && k <= 214) return 'O';
    if (k >= 217 && k <= 220) return 'U';
    return k;
}

// Backspace passes before the predicate is asked, so no filter can drop it; 0 is the shared
// 'dropped' value.
template <typename Permitida>
void Filtrar(int& k, Permitida permitida) {
    if (k != Retroceso && !permitida(k)) k = 0;
}

// The filters that keep capitals keep an accented capital vowel as its plain capital
// ("JOSÉ" is typed "JOSE") instead of dropping the letter.
template <typename Permitida>
void FiltrarMayusculas(int& k, Permitida permitida) {
    // The vowel is made plain before the test, so É reaches the predicate as E and passes, where
    // the bare code would fail the capital test and be dropped.
    k = VocalSinTilde(k);
    Filtrar(k, permitida);
}

} // namespace

// Lower-case letters fail Mayuscula here, so they survive only when the caller upper-cases them
// first.
void FiltrarLetras(int& k) { FiltrarMayusculas(k, [](int c) { return Mayuscula(c) || c == ' '; }); }
void FiltrarAlfanumerico(int& k) { FiltrarMayusculas(k, [](int c) { return Mayuscula(c) || Digito(c); }); }
void FiltrarNumeros(int& k) { Filtrar(k, [](int c) { return Digito(c); }); }
// Each key is judged alone, so this filter puts no limit on how many points a text holds.
void FiltrarDecimal(int& k) { Filtrar(k, [](int c) { return Digito(c) || c == '.'; }); }
void FiltrarTelefono(int& k) { Filtrar(k, [](int c) { return Digito(c) || c == ' '; }); }
void FiltrarCorreo(int& k) {
    Filtrar(k, [](int c) { return (c >= 'a' && c <= 'z') || Digito(c) || c == '_' || c == '@' || c == '-' || c == '.'; });
}
void FiltrarTexto(int& k) {
    // Codes 40 to 58: ( ) * + , - . / 0-9 :
    FiltrarMayusculas(k, [](int c) { return Mayuscula(c) || (c >= 40 && c <= 58) || c == ' ' || c == '#' || c == '%'; });
}
// The comma lies inside the range 40 to 58, so it has to be excluded by its own test ahead of the
// range.
void FiltrarTextoSinComa(int& k) {
    FiltrarMayusculas(k, [](int c) {
        return c != ',' && (Mayuscula(c) || (c >= 40 && c <= 58) || c == ' ' || c == '#' || c == '%');
    });
}
void FiltrarCodigo(int& k) { FiltrarMayusculas(k, [](int c) { return Mayuscula(c) || Digito(c) || c == '.'; }); }
void FiltrarLote(int& k) {
    FiltrarMayusculas(k, [](int c) { return Mayuscula(c) || Digito(c) || c == '-' || c == '/' || c == ' ' || c == 7; });
}
// Only the four listed codes are dropped; letters are neither upper-cased nor made plain here.
void FiltrarComillas(int& k) {
    if (k == 180 || k == 39 || k == 34 || k == 96) k = 0;
}

// Latin-1 keeps each accented lower-case letter 32 codes above its capital, so é (233) becomes É
// (201); code 247 is left as it is.
void ConvertirMayuscula(int& k) {
    if (k >= 'a' && k <= 'z') k -= 32;
    else if (k == EnieMinuscula) k = EnieMayuscula;
    else if (k >= 224 && k <= 254 && k != 247) k -= 32;  // other accented Latin-1 letters
}

// Backspace and other codes below 32 are refused before the filter sees them, so a text made only
// of allowed characters is kept. Example: 'josé' with FiltrarLetras and mayusculas becomes 'JOSÉ'
// code by code, then É turns into E, giving 'JOSE'; a single dropped character makes the whole
// result nullopt.
std::optional<QString> TextoComoTecleado(const QString& texto, void (*filtro)(int&), bool mayusculas) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        int k = c.unicode();
        if (k < 32 || k > 255) return std::nullopt;
        if (mayusculas) ConvertirMayuscula(k);
        filtro(k);
        if (k == 0) return std::nullopt;
        r += QChar(k);
    }
    return r;
}

// The control becomes the QObject parent, so the filter is deleted with its control; only a
// QLineEdit gets the text tracking that cleans inserted text.
FiltroTeclas::FiltroTeclas(QWidget* control, ManejadorTecla manejador)
    : QObject(control), manejador_(std::move(manejador)) {
    control->installEventFilter(this);
    if (auto* caja = qobject_cast<QLineEdit*>(control)) {
        previo_ = actual_ = caja->text();
        // textEdited comes before textChanged: at that moment actual_ may still be the text
        // before the edit, or already the edited one (a change made meanwhile); previo_
        // keeps the one before.
        connect(caja, &QLineEdit::textChanged, this, [this, caja] {
            // A signal that leaves the text unchanged must not shift actual_ into previo_, or the
            // text before the edit would be lost.
            if (caja->text() == actual_) return;
            previo_ = actual_;
            actual_ = caja->text();
        });
        connect(caja, &QLineEdit::textEdited, this, [this](const QString& nuevo) { LimpiarInsertado(nuevo); });
    }
}

// Called only by the textEdited connection, so parent() is the QLineEdit stored by the
// constructor.
void FiltroTeclas::LimpiarInsertado(const QString& nuevo) {
    auto* caja = static_cast<QLineEdit*>(parent());
    // When textChanged has already recorded the edited text, actual_ equals nuevo and the text
    // before the edit is in previo_.
    const QString anterior = actual_ == nuevo ? previo_ : actual_;
    // The inserted part: what lies between the prefix and the suffix both texts share.
    qsizetype inicio = 0;
    while (inicio < anterior.size() && inicio < nuevo.size() && anterior[inicio] == nuevo[inicio]) ++inicio;
    // The suffix scan is bounded by what the prefix left over, so the two never overlap. Example:
    // 'AB' to 'AxyB' gives inicio 1 and fin 1, inserted 'xy'; 'AA' to 'AAA' gives inicio 2 and fin
    // 0, inserted 'A'.
    qsizetype fin = 0;
    while (fin < anterior.size() - inicio && fin < nuevo.size() - inicio &&
           anterior[anterior.size() - 1 - fin] == nuevo[nuevo.size() - 1 - fin])
        ++fin;
    const QString insertado = nuevo.mid(inicio, nuevo.size() - inicio - fin);
    if (!manejador_ || insertado.isEmpty()) {
        previo_ = anterior;
        actual_ = nuevo;
        return;
    }
    QString limpio;
    for (const QChar ch : insertado) {
        // Control characters are skipped without asking the handler, so they vanish without
        // counting as a dropped character.
        if (ch.unicode() < 32) continue;  // line breaks and tabs of pasted text
        int codigo = ch.unicode();
        manejador_(codigo);
        // A handler that sets 0 or a control code removes the character; a changed code replaces
        // it.
        if (codigo >= 32) limpio += QChar(static_cast<char16_t>(codigo));
    }
    if (limpio != insertado) {
        qsizetype imprimibles = 0;
        for (const QChar ch : insertado) imprimibles += ch.unicode() >= 32 ? 1 : 0;
        // The tip appears only when printable characters were lost; a paste that was only
        // converted, such as lower case made upper, changes the text silently.
        if (limpio.size() < imprimibles) Avisar(limpio, true);
        const QString texto = nuevo.left(inicio) + limpio + nuevo.right(fin);
        // With signals blocked, setText fires no textChanged, so previo_ and actual_ are set by
        // hand right after.
        const QSignalBlocker bloqueo(caja);
        caja->setText(texto);
        caja->setCursorPosition(static_cast<int>(inicio + limpio.size()));
        previo_ = anterior;
        actual_ = texto;
    } else {
        previo_ = anterior;
        actual_ = nuevo;
    }
}

bool FiltroTeclas::eventFilter(QObject* objeto, QEvent* evento) {
    // reenviando_ lets the replacement event sent further down pass through this same filter
    // untouched instead of being filtered again.
    if (evento->type() != QEvent::KeyPress || reenviando_ || !manejador_) return QObject::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    int codigo = 0;
    switch (tecla->key()) {
    case Qt::Key_Backspace: codigo = Retroceso; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: codigo = 13; break;
    case Qt::Key_Escape: codigo = 27; break;
    default: {
        const QString texto = tecla->text();
        // Keys with Ctrl or Alt pass untouched, so shortcuts and accelerators still reach the
        // window.
        if (texto.size() != 1 || texto[0].unicode() < 32 || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return QObject::eventFilter(objeto, evento);  // keys without a character pass untouched
        codigo = texto[0].unicode();
        break;
    }
    }
    const int original = codigo;
    manejador_(codigo);
    if (codigo == 0) {  // dropped
        // Enter, Esc and backspace are dropped without a tip; the event is consumed either way.
        if (original >= 32) Avisar(QString(), false);
        return true;
    }
    if (codigo == original) return QObject::eventFilter(objeto, evento);
    // The handler changed the character: type the new one instead.
    const QString nuevo(QChar(static_cast<char16_t>(codigo)));
    // Backspace and Enter need their Qt key to act; any other character is delivered through the
    // event text with key 0, and only Shift of the original modifiers is kept.
    const int clave = codigo == Retroceso ? Qt::Key_Backspace : (codigo == 13 ? Qt::Key_Return : 0);
    QKeyEvent reemplazo(QEvent::KeyPress, clave, tecla->modifiers() & Qt::ShiftModifier, codigo >= 32 ? nuevo : QString());
    reenviando_ = true;
    QCoreApplication::sendEvent(objeto, &reemplazo);
    reenviando_ = false;
    return true;
}

void FiltroTeclas::Avisar(const QString& dejado, bool pegado) {
    auto* control = qobject_cast<QWidget*>(parent());
    // With no tip text set, or a parent that is not a widget, a dropped character is dropped
    // without a word.
    if (aviso_.isEmpty() || !control) return;
    QString texto = aviso_;
    if (pegado)
        texto += dejado.isEmpty() ? QStringLiteral(" No se dejó nada de lo pegado.")
                                  : QStringLiteral(" Se dejó: \u00AB") + dejado + QStringLiteral("\u00BB.");
    // The tip is placed at the control's bottom-left corner in screen coordinates.
    QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), texto, control);
}

namespace {
// What each filter takes, as the tip beside its box says it.
QString AvisoFiltro(void (*filtro)(int&), bool mayusculas) {
    // With mayusculas the box upper-cases typed letters, so it can say just 'letras'; without it
    // only capitals pass.
    const QString letras = mayusculas ? QStringLiteral("letras") : QStringLiteral("letras mayúsculas");
    QString que;
    // Filters are recognised by function address; any other function gets an empty tip, which
    // leaves Avisar silent.
    if (filtro == FiltrarNumeros) que = QStringLiteral("solo números");
    else if (filtro == FiltrarDecimal) que = QStringLiteral("solo números y el punto decimal");
    else if (filtro == FiltrarTelefono) que = QStringLiteral("solo números y espacios");
    else if (filtro == FiltrarLetras) que = QStringLiteral("solo ") + letras + QStringLiteral(" y espacios");
    else if (filtro == FiltrarAlfanumerico) que = QStringLiteral("solo ") + letras + QStringLiteral(" y números");
    else if (filtro == FiltrarCodigo) que = QStringLiteral("solo ") + letras + QStringLiteral(", números y el punto");
    else if (filtro == FiltrarLote) que = QStringLiteral("solo ") + letras + QStringLiteral(", números, espacios, - y /");
    else if (filtro == FiltrarCorreo) que = QStringLiteral("solo letras minúsculas, números y los signos _ @ - .");
    else if (filtro == FiltrarTexto) que = letras + QStringLiteral(", números, espacios y los signos ( ) * + , - . / : # %");
    else if (filtro == FiltrarTextoSinComa) que = letras + QStringLiteral(", números, espacios y los signos ( ) * + - . / : # %");
    else if (filtro == FiltrarComillas) que = QStringLiteral("texto sin comillas");
    return que.isEmpty() ? QString() : QStringLiteral("Esta casilla admite ") + que + QStringLiteral(".");
}
} // namespace

FiltroTeclas* InstalarTeclas(QWidget* control, ManejadorTecla manejador) {
    return new FiltroTeclas(control, std::move(manejador));
}

FiltroTeclas* InstalarFiltro(QWidget* control, void (*filtro)(int&), bool mayusculas) {
    FiltroTeclas* f = InstalarTeclas(control, [filtro, mayusculas](int& k) {
        if (k == 13 || k == 27) return;
        // Upper-casing runs before the filter, so a typed 'a' reaches FiltrarLetras as 'A' and
        // passes.
        if (mayusculas) ConvertirMayuscula(k);
        filtro(k);
    });
    f->FijarAviso(AvisoFiltro(filtro, mayusculas));
    return f;
}

} // namespace pluva
