/*
 * Keeps a registry from window key to factory, together with the hooks and the global window key
 * that the main window and its lower layers share. Plain factories are wrapped into the request
 * form when they are registered, so CrearVentana has only one path: find the key and call the
 * factory with the key, the parent and the request. Windows must be registered before they are
 * created, and FijarAbridorVentanas or FijarAplicadorRestriccion must be called before their hooks
 * do anything. Until then AbrirVentanaTrabajo gives nullptr and AplicarRestriccion only resets the
 * key. VentanaActual is written here by AplicarRestriccion, by the ClaveSobre filter and by the
 * direct-view pair.
 */
#include "core/ventanas.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QWidget>

#include "core/contexto.h"

namespace pluva {
namespace {
// The registry is a function-local static, built on first use, so a registration at any point of
// start-up finds it ready.
QHash<QString, FabricaVentanaPeticion>& Registro() {
    static QHash<QString, FabricaVentanaPeticion> registro;
    return registro;
}
// Empty until the main window installs it; every call tests it first.
std::function<void()> aplicador;
std::function<QWidget*(const QString&, const Peticion&)> abridor;

// Keeps VentanaActual on a window made over its caller while it is shown.
class ClaveSobre : public QObject {
public:
    // Parented to the window, so the filter is destroyed together with it.
    ClaveSobre(QWidget* ventana, QString clave, QString clavePadre)
        : QObject(ventana), clave_(std::move(clave)), clavePadre_(std::move(clavePadre)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->spontaneous()) return false;  // minimised or restored by the system
        if (e->type() == QEvent::Show) VentanaActual = clave_;
        else if (e->type() == QEvent::Hide) VentanaActual = clavePadre_;
        // Returning false lets the window still receive its Show and Hide events.
        return false;
    }

private:
    QString clave_, clavePadre_;
};
} // namespace

void RegistrarVentana(const QString& clave, FabricaVentana fabrica) {
    // QHash::insert replaces an existing entry, so a later registration of the same key wins. The
    // request is handed on only when it holds a value and the window is a ReceptorPeticion; when
    // the factory gives nullptr, the dynamic_cast also gives null and nothing is handed.
    Registro().insert(clave, [fabrica = std::move(fabrica)](const QString& c, QWidget* padre, const Peticion& peticion) {
        QWidget* w = fabrica(c, padre);
        if (peticion.has_value())
            if (auto* receptor = dynamic_cast<ReceptorPeticion*>(w)) receptor->CargarPeticion(peticion);
        return w;
    });
}

void RegistrarVentanaPeticion(const QString& clave, FabricaVentanaPeticion fabrica) {
    Registro().insert(clave, std::move(fabrica));
}

bool ExisteVentana(const QString& clave) { return Registro().contains(clave); }

QWidget* CrearVentana(const QString& clave, QWidget* padre) { return CrearVentana(clave, padre, Peticion()); }

QWidget* CrearVentana(const QString& clave, QWidget* padre, const Peticion& peticion) {
    const auto it = Registro().constFind(clave);
    if (it == Registro().constEnd()) return nullptr;
    // The key is passed on so that one factory can serve several keys.
    return (*it)(clave, padre, peticion);
}

QWidget* CrearVentanaSobre(const QString& clave, QWidget* padre, const QString& clavePadre) {
    QWidget* ventana = CrearVentana(clave, padre);
    // The filter is installed before the caller shows the window, so the first Show already sets
    // the key.
    if (ventana) ventana->installEventFilter(new ClaveSobre(ventana, clave, clavePadre));
    return ventana;
}

QStringList ClavesVentanas() {
    // QHash keys come in no fixed order, so they are sorted.
    QStringList claves = Registro().keys();
    claves.sort();
    return claves;
}

void AplicarRestriccion() {
    VentanaActual = QStringLiteral("Mdi");
    // Without an installed applier only the key is reset.
    if (aplicador) aplicador();
}

void FijarAplicadorRestriccion(std::function<void()> a) { aplicador = std::move(a); }

// The bool form drops the window and reports only whether one was opened.
bool AbrirVentanaTrabajo(const QString& clave) { return AbrirVentanaTrabajo(clave, Peticion()) != nullptr; }

QWidget* AbrirVentanaTrabajo(const QString& clave, const Peticion& peticion) {
    return abridor ? abridor(clave, peticion) : nullptr;
}

void FijarAbridorVentanas(std::function<QWidget*(const QString&, const Peticion&)> a) { abridor = std::move(a); }

QString EntrarVistaDirecta(const QString& clave) {
    // The replaced key is returned so that the caller can hand it back to SalirVistaDirecta.
    QString anterior = VentanaActual;
    VentanaActual = clave;
    ReporteDirecto = true;
    return anterior;
}

void SalirVistaDirecta(const std::optional<QString>& anterior) {
    ReporteDirecto = false;
    // An empty optional leaves VentanaActual as it is.
    if (anterior) VentanaActual = *anterior;
}

} // namespace pluva
