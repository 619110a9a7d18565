#pragma once
// Names of tables, columns and indexes as SQLite matches them: regardless of the case of the
// ASCII letters A-Z only. No other letter is folded ("ſ", U+017F, is no "s"; "K", U+212A, is no
// "k"): a name that differs from the program's by such a letter names another table or column,
// one the program's SQL never reaches. Whether a file holds one of the program's tables or
// columns is decided so, never by Qt's Unicode case folding.
#include <QString>
#include <QStringView>

namespace pluva {

// True when SQLite takes `a` and `b` for the same name.
inline bool MismoNombreSql(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z') x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z') y += u'a' - u'A';
        if (x != y) return false;
    }
    return true;
}

// `nombre` with its ASCII capitals in lower case: the key of a set of names matched as SQLite does.
inline QString ClaveNombreSql(QStringView nombre) {
    QString r = nombre.toString();
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return r;
}

} // namespace pluva
