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

// What Qt's Spanish translations leave in English (the kinds of the file list) or say as
// Spain says it, where the program's users say "archivo".
class Complemento final : public QTranslator {
public:
    QString translate(const char* contexto, const char* texto, const char* /*desambiguacion*/, int /*n*/) const override {
        struct Texto {
            const char* contexto;
            const char* original;
            const char* espanol;
        };
        static const Texto textos[] = {
            {"QAbstractFileIconProvider", "Folder", "Carpeta"},
            {"QAbstractFileIconProvider", "Drive", "Unidad"},
            {"QAbstractFileIconProvider", "File", "Archivo"},
            {"QAbstractFileIconProvider", "%1 File", "Archivo %1"},
            {"QFileDialog", "File &name:", "&Nombre de archivo:"},
            {"QFileDialog", "Files of type:", "Archivos de tipo:"},
        };
        if (!contexto || !texto) return QString();
        for (const Texto& t : textos)
            if (qstrcmp(contexto, t.contexto) == 0 && qstrcmp(texto, t.original) == 0) return QString::fromUtf8(t.espanol);
        return QString();
    }
    bool isEmpty() const override { return false; }
};

QLocale& LocalPrevio() {
    static QLocale previo;
    return previo;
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
    if (Instaladas().empty()) return false;
    auto complemento = std::make_unique<Complemento>();
    QCoreApplication::installTranslator(complemento.get());  // asked before the others
    Instaladas().push_back(std::move(complemento));
    // Names of months and days in Spanish (calendars, the file list's dates), with the
    // decimal point the program writes numbers with.
    LocalPrevio() = QLocale();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::UnitedStates));
    return true;
}

void QuitarTraduccionesQt() {
    if (Instaladas().empty()) return;
    for (auto& t : Instaladas()) QCoreApplication::removeTranslator(t.get());
    Instaladas().clear();
    QLocale::setDefault(LocalPrevio());
}

} // namespace pluva
