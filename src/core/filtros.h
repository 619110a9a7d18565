#pragma once
// Key-press filters. Each takes the character code of a key press (as the key-press event
// gives it: Latin-1, backspace 8) and sets it to 0 when the key is not allowed, which drops
// it. Lower-case letters are dropped, not converted: callers that want upper case convert
// first (ConvertirMayuscula, or InstalarFiltro with mayusculas = true).
// The filters that keep capitals keep an accented capital vowel as its plain capital
// (É → E, Ü → U; Ñ stays), so "JOSÉ" is kept as "JOSE" rather than "JOS".
// The filters keep fields clean; they are not what keeps SQL safe (values are bound).
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace pluva {

void FiltrarLetras(int& KeyAscii);         // A-Z, Ñ, space
void FiltrarAlfanumerico(int& KeyAscii);   // A-Z, Ñ, 0-9
void FiltrarNumeros(int& KeyAscii);        // 0-9
void FiltrarDecimal(int& KeyAscii);        // 0-9, "."
void FiltrarTelefono(int& KeyAscii);       // 0-9, space
void FiltrarCorreo(int& KeyAscii);         // a-z, 0-9, "_", "@", "-", "."
void FiltrarTexto(int& KeyAscii);          // A-Z, Ñ, ( ) * + , - . / 0-9 :, space, "#", "%"
void FiltrarTextoSinComa(int& KeyAscii);   // FiltrarTexto without ","
void FiltrarCodigo(int& KeyAscii);         // A-Z, Ñ, 0-9, "."
void FiltrarLote(int& KeyAscii);           // A-Z, Ñ, 0-9, "-", "/", space, code 7
void FiltrarComillas(int& KeyAscii);       // drops ´ ' " `, keeps everything else
// Every filter keeps backspace (8).

// Turns a lower-case letter code (ñ included) into its upper-case code.
void ConvertirMayuscula(int& KeyAscii);

// Text from outside (a file) held to what typing could put into a box with `filtro`: the text
// as the box would keep it (letters upper-cased first with `mayusculas`, accented capitals
// plain), or nothing when the filter would drop one of its characters (control characters
// and characters beyond Latin-1 included).
std::optional<QString> TextoComoTecleado(const QString& texto, void (*filtro)(int&), bool mayusculas = false);

// The key-press event of a text box: `manejador` gets the character code of every key that
// produces a character (and Enter 13, Esc 27, backspace 8); setting it to 0 drops the key,
// changing it types the new character instead. Keys without a character pass untouched.
//
// Text that arrives otherwise (pasted by keys, menu or middle button, dropped, or typed
// through an input method) goes through the same handler character by character, so a box
// never holds what typing could not have put there. Only the inserted part is cleaned:
// text the program set keeps what it had. Listeners of textChanged read the box's text(),
// which is already clean, not the signal's argument.
using ManejadorTecla = std::function<void(int& KeyAscii)>;
class FiltroTeclas : public QObject {
    Q_OBJECT
public:
    FiltroTeclas(QWidget* control, ManejadorTecla manejador);
    // What the box takes, as the user reads it ("Esta casilla admite solo números."): with it
    // a character the box drops is not dropped without a word, a tip beside the box says
    // what it takes and, for pasted text, what of it was kept.
    void FijarAviso(const QString& aviso) { aviso_ = aviso; }
    const QString& Aviso() const { return aviso_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void LimpiarInsertado(const QString& nuevo);
    void Avisar(const QString& dejado, bool pegado);

    ManejadorTecla manejador_;
    bool reenviando_ = false;
    QString previo_;  // the box's text before the last change
    QString actual_;  // the box's text after it
    QString aviso_;
};

// Installs `manejador` as the key-press event of `control` (owned by the control).
FiltroTeclas* InstalarTeclas(QWidget* control, ManejadorTecla manejador);
// Installs a filter, optionally turning letters to upper case first. Enter and Esc always
// pass, so the focus-moving and closing keys of the window still see them. A character the
// filter drops is told beside the box (what it takes).
FiltroTeclas* InstalarFiltro(QWidget* control, void (*filtro)(int&), bool mayusculas = false);

} // namespace pluva
