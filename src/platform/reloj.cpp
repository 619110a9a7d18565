/*
 * Serves the current date and time from a replaceable clock that starts as the system clock. The
 * three readers each query the current clock on every call.
 */
#include "platform/reloj.h"

namespace pluva {
namespace {
class RelojSistema final : public Reloj {
public:
    QDateTime Ahora() const override { return QDateTime::currentDateTime(); }
};
RelojSistema sistema;
const Reloj* actual = &sistema;
} // namespace

QDateTime Ahora() { return actual->Ahora(); }
QDate Hoy() { return actual->Ahora().date(); }
QTime HoraActual() { return actual->Ahora().time(); }
// A null clock points back at the built-in system clock.
void FijarReloj(const Reloj* reloj) { actual = reloj ? reloj : &sistema; }

} // namespace pluva
