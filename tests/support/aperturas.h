#pragma once
// Counts how often SQLite opens a given database file while the counter lives: every
// connection opened meanwhile goes through a thin layer over the default file system
// that notes the opening of main database files and passes everything on unchanged.
#include <QString>

namespace pluva::prueba {

class ContadorAperturas {
public:
    // Counts the openings of the file at `ruta` (compared by its canonical path).
    explicit ContadorAperturas(const QString& ruta);
    ~ContadorAperturas();
    ContadorAperturas(const ContadorAperturas&) = delete;
    ContadorAperturas& operator=(const ContadorAperturas&) = delete;

    int Aperturas() const;
};

} // namespace pluva::prueba
