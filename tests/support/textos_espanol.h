#pragma once
// Checks on texts a user reads: no words of the system's or SQLite's own (English) messages.
#include <QString>
#include <QStringList>

namespace pluva::prueba {

// The first English word of those messages found in `texto`, "" when none.
inline QString PalabraInglesa(const QString& texto) {
    static const QStringList palabras = {QStringLiteral("unable"),  QStringLiteral("denied"),
                                         QStringLiteral("directory"), QStringLiteral("database"),
                                         QStringLiteral("file"),    QStringLiteral("No such"),
                                         QStringLiteral("disk"),    QStringLiteral("permission"),
                                         QStringLiteral("locked"),  QStringLiteral("malformed")};
    for (const QString& p : palabras)
        if (texto.contains(p, Qt::CaseInsensitive)) return p;
    return QString();
}

} // namespace pluva::prueba
