#include "core/ventanas.h"

#include <QHash>
#include <QWidget>

#include "core/contexto.h"

namespace pluva {
namespace {
QHash<QString, FabricaVentanaPeticion>& Registro() {
    static QHash<QString, FabricaVentanaPeticion> registro;
    return registro;
}
std::function<void()> aplicador;
std::function<QWidget*(const QString&, const Peticion&)> abridor;
} // namespace

void RegistrarVentana(const QString& clave, FabricaVentana fabrica) {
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
    return (*it)(clave, padre, peticion);
}

QStringList ClavesVentanas() {
    QStringList claves = Registro().keys();
    claves.sort();
    return claves;
}

void AplicarRestriccion() {
    VentanaActual = QStringLiteral("Mdi");
    if (aplicador) aplicador();
}

void FijarAplicadorRestriccion(std::function<void()> a) { aplicador = std::move(a); }

bool AbrirVentanaTrabajo(const QString& clave) { return AbrirVentanaTrabajo(clave, Peticion()) != nullptr; }

QWidget* AbrirVentanaTrabajo(const QString& clave, const Peticion& peticion) {
    return abridor ? abridor(clave, peticion) : nullptr;
}

void FijarAbridorVentanas(std::function<QWidget*(const QString&, const Peticion&)> a) { abridor = std::move(a); }

QString EntrarVistaDirecta(const QString& clave) {
    QString anterior = VentanaActual;
    VentanaActual = clave;
    ReporteDirecto = true;
    return anterior;
}

void SalirVistaDirecta(const std::optional<QString>& anterior) {
    ReporteDirecto = false;
    if (anterior) VentanaActual = *anterior;
}

} // namespace pluva
