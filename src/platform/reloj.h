#pragma once
// Seam for "today" and "now": every date rule reads the clock through here, so tests fix it.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace pluva {

class Reloj {
public:
    virtual ~Reloj() = default;
    virtual QDateTime Ahora() const = 0;
};

QDate Hoy();
QTime HoraActual();
QDateTime Ahora();
// FijarReloj(nullptr) restores the computer's clock.
void FijarReloj(const Reloj* reloj);

} // namespace pluva
