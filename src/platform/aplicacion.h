#pragma once
// The application object of the program (and of the tests). It delivers every event as
// QApplication does; an exception that still escapes an event handler or slot is caught
// here and handed to the last-resort handler (core/politica_errores.h installs the
// program's: "ACError", the program goes on) instead of ending the program.
#include <QApplication>
#include <exception>
#include <functional>

namespace pluva {

using ManejadorUltimoRecurso = std::function<void(const std::exception* error)>;  // null: not a std::exception

class Aplicacion : public QApplication {
    Q_OBJECT
public:
    Aplicacion(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// The handler in force; an empty one restores the default (a warning on the log).
void FijarUltimoRecurso(ManejadorUltimoRecurso manejador);

} // namespace pluva
