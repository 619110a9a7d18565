#include "platform/idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

namespace pluva {
namespace {

std::vector<std::unique_ptr<QTranslator>>& Instaladas() {
    static std::vector<std::unique_ptr<QTranslator>> t;
    return t;
}

} // namespace

bool InstalarTraduccionesQt() {
    if (!Instaladas().empty()) return true;
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale espanol(QLocale::Spanish);
    // qtbase: buttons, file choosers, print preview and print dialogs.
    for (const char* modulo : {"qtbase"}) {
        auto traductor = std::make_unique<QTranslator>();
        if (!traductor->load(espanol, QString::fromLatin1(modulo), QStringLiteral("_"), carpeta)) continue;
        QCoreApplication::installTranslator(traductor.get());
        Instaladas().push_back(std::move(traductor));
    }
    return !Instaladas().empty();
}

void QuitarTraduccionesQt() {
    for (auto& t : Instaladas()) QCoreApplication::removeTranslator(t.get());
    Instaladas().clear();
}

} // namespace pluva
