#pragma once
// A window opened by its key as the main window opens it: in a client area of the designed
// size, in the program's own font (the font before it comes back when this goes).
#include <QFont>
#include <QMdiArea>
#include <QString>
#include <initializer_list>

class QWidget;

namespace pluva {
class Grilla;
}

namespace pluva::prueba {

class VentanaEnArea {
public:
    explicit VentanaEnArea(const QString& clave);
    ~VentanaEnArea();
    VentanaEnArea(const VentanaEnArea&) = delete;
    VentanaEnArea& operator=(const VentanaEnArea&) = delete;

    QWidget* Ventana() const { return ventana_; }
    // "&Nuevo" clicked, and the events it posted handled.
    void Nuevo();

private:
    QFont previa_;
    QMdiArea area_;
    QWidget* ventana_ = nullptr;
};

// Every data row of `grilla` shows the texts of `columnas` whole (none is empty or cut).
void EsperarCeldasEnteras(const Grilla& grilla, std::initializer_list<int> columnas);

} // namespace pluva::prueba
