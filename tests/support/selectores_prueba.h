#pragma once
// Fixture of the pickers' window tests: the pickers registered by key, a small facility
// catalogue, a calling window (LlamadorPrueba) that implements every receiver, scripts for
// each modal window by its objectName (pickers, register dialogs, editors) and for the
// fixed pop-up menus, and stand-in register dialogs that save through a given function.
#include <QDialog>
#include <QMap>
#include <deque>
#include <functional>

#include "support/llamador_prueba.h"
#include "support/ventana_prueba.h"
#include "ui/modales.h"
#include "ui/peticiones.h"

class QComboBox;
class QLineEdit;

namespace pluva::prueba {

// A register dialog standing in for the real one: Guardar() saves with `guardar` (which
// returns the id written), closes and hands the id to its caller's CargarNuevoRegistro.
class RegistroSustituto : public VentanaModal {
public:
    RegistroSustituto(const QString& clave, QWidget* llamador, const PeticionSelector& peticion,
                      std::function<int(Conexion&)> guardar);
    void Guardar();
    // What the dialog was handed with its call.
    QString accion;
    int idSeleccionado = 0;
    int tipo = 0;

private:
    std::function<int(Conexion&)> guardar_;
};

class SelectoresPrueba : public VentanaPrueba {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the picker `clave` for the window key `ventana` from the test caller; each modal
    // window shown meanwhile goes to the script of its objectName (a window without one
    // fails the test and is cancelled). Returns the show's result.
    int Mostrar(const QString& clave, const QString& ventana);
    // The request the pickers are opened with (source, programme, mode … of the caller).
    PeticionSelector peticion;
    void Guion(const QString& objeto, std::function<void(QDialog&)> guion) { guiones_[objeto] = std::move(guion); }
    // The choices of the next fixed pop-up menus: the item's objectName ("" dismisses it).
    void ElegirMenu(const QString& item) { menus_.push_back(item); }
    // Registers a stand-in register dialog under `clave`.
    void RegistrarSustituto(const QString& clave, std::function<int(Conexion&)> guardar);

    template <class T = QPushButton>
    static T* En(QDialog& d, const char* nombre) {
        T* c = d.findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    static Grilla& Lista(QDialog& d);
    // Gives the grid the focus (the row is chosen) on data row `fila`.
    static void Elegir(QDialog& d, int fila);
    static void Click(QDialog& d, const char* boton);
    // Keys typed into the control, as a user types them after clicking it.
    static void Teclear(QDialog& d, const char* control, const QString& texto);
    // The column `c` of every data row of the list.
    static QStringList ColumnaLista(QDialog& d, int c);

    LlamadorPrueba* llamador = nullptr;
    std::vector<QString> mostrados;  // objectNames of the modal windows shown, in order

private:
    QMap<QString, std::function<void(QDialog&)>> guiones_;
    std::deque<QString> menus_;
};

} // namespace pluva::prueba
