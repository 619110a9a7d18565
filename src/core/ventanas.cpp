#include "core/ventanas.h"

#include <QHash>

#include "core/contexto.h"

namespace pluva {
namespace {
QHash<QString, FabricaVentana>& Registro() {
    static QHash<QString, FabricaVentana> registro;
    return registro;
}
std::function<void()> aplicador;
std::function<bool(const QString&)> abridor;
} // namespace

void RegistrarVentana(const QString& clave, FabricaVentana fabrica) { Registro().insert(clave, std::move(fabrica)); }

bool ExisteVentana(const QString& clave) { return Registro().contains(clave); }

QWidget* CrearVentana(const QString& clave, QWidget* padre) {
    const auto it = Registro().constFind(clave);
    if (it == Registro().constEnd()) return nullptr;
    return (*it)(clave, padre);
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

bool AbrirVentanaTrabajo(const QString& clave) { return abridor ? abridor(clave) : false; }

void FijarAbridorVentanas(std::function<bool(const QString&)> a) { abridor = std::move(a); }

} // namespace pluva
