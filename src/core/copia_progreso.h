#pragma once
// Copies of the database that the user waits for (the exit copy, a restore, a compaction)
// run through here: once a copy takes more than a moment the progress window shows how far
// it got, and the open windows keep painting while it runs (what the user types or clicks
// waits until it ends).
#include <functional>

#include "core/archivos.h"

class QWidget;

namespace pluva {

// Runs `copia` with a progress report; `titulo` is the progress window's caption.
// `momento` is how long (ms) a copy runs before the window appears.
ResultadoCopia CopiarConProgreso(const QString& titulo, const std::function<ResultadoCopia(const AvisoCopia&)>& copia,
                                 QWidget* padre = nullptr, int momento = 400);
// The same for other long work on a whole database (the indexes made once for an older
// file): `trabajo` reports how far it got through its `aviso`. The window closes when the
// work ends, also when it raises.
void TrabajarConProgreso(const QString& titulo, const std::function<void(const AvisoCopia&)>& trabajo,
                         QWidget* padre = nullptr, int momento = 400);

// Test seam: every copy waits `momento` ms (0: none) before its window shows, whatever the
// caller asked; -1 removes it.
void FijarMomentoProgreso(int momento);

} // namespace pluva
