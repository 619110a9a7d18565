#pragma once
// A numeric locale that writes decimals with a comma (Bolivian Spanish), as the program meets
// it on a Spanish desktop: Qt adopts the user's locale at start-up. Built once per run into a
// temporary folder with the system's localedef; `activo()` is false where that cannot be done.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <string>

namespace pluva::prueba {

class IdiomaComaDecimal {
public:
    IdiomaComaDecimal() : antes_(std::setlocale(LC_NUMERIC, nullptr)), rutaAntes_(qgetenv("LOCPATH")) {
        static QTemporaryDir carpeta;
        static const bool construido = [] {
            if (!carpeta.isValid()) return false;
            const QString orden = QStringLiteral("localedef -i es_BO -f UTF-8 '%1/es_BO.UTF-8' >/dev/null 2>&1")
                                      .arg(carpeta.path());
            return std::system(orden.toLocal8Bit().constData()) == 0;
        }();
        if (!construido) return;
        qputenv("LOCPATH", QFile::encodeName(carpeta.path()));
        activo_ = std::setlocale(LC_NUMERIC, "es_BO.UTF-8") != nullptr && std::localeconv()->decimal_point[0] == ',';
        if (!activo_) Restaurar();
    }
    ~IdiomaComaDecimal() { Restaurar(); }
    IdiomaComaDecimal(const IdiomaComaDecimal&) = delete;
    IdiomaComaDecimal& operator=(const IdiomaComaDecimal&) = delete;

    bool activo() const { return activo_; }

    void Restaurar() {
        std::setlocale(LC_NUMERIC, antes_.c_str());
        if (rutaAntes_.isNull()) qunsetenv("LOCPATH"); else qputenv("LOCPATH", rutaAntes_);
        activo_ = false;
    }

private:
    std::string antes_;
    QByteArray rutaAntes_;
    bool activo_ = false;
};

} // namespace pluva::prueba
