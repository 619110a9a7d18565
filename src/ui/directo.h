#pragma once
// Serving straight after a save: a list window that shows what a working window has just
// saved (the print views, the periodic reports' viewer) is made for that window, or taken
// again while it still serves the same key, shown beside it in the main window and gone with
// it. It serves under its own key with "&Nuevo" off; the caller's key comes back at its first
// "&Cancelar" or when it closes.
//
// A window that can serve so inherits ServicioDirecto, lets CancelarDirecto take its
// "&Cancelar" first and gives the key back when it closes:
//
//     void CmdCancelar_Click() override { if (!CancelarDirecto()) VentanaLista::CmdCancelar_Click(); }
//     void closeEvent(QCloseEvent* e) override { DevolverClave(); VentanaLista::closeEvent(e); }
//
// and is opened by AbrirVentanaDirecta(ventana, clave, llamador), `ventana` kept by the caller.
#include <QPointer>
#include <QString>

#include "core/ventanas.h"

class QWidget;

namespace pluva {

class VentanaLista;

class ServicioDirecto {
public:
    // Opened straight after a save (serving under its own key until it goes).
    bool Directo() const { return directo_; }

protected:
    ServicioDirecto() = default;
    ~ServicioDirecto() = default;

    // "&Cancelar" of a window serving directly: the caller's key back and the window closes
    // (true); false when the window is not serving so.
    bool CancelarDirecto();
    // The caller's key back, once (nothing when the window is not serving directly).
    void DevolverClave();

private:
    template <class V>
    friend V* AbrirVentanaDirecta(QPointer<V>& ventana, const QString& clave, QWidget* llamador);
    // The window just made for `llamador`: deleted when it closes, "&Nuevo" off, beside the
    // caller in the main window and gone with it; shown.
    void Acompanar(VentanaLista* ventana, QWidget* llamador);
    // Serving under `clave` (the caller's key kept the first time), raised and active.
    void Servir(const QString& clave);

    VentanaLista* ventana_ = nullptr;
    bool directo_ = false;
    bool claveDevuelta_ = true;
    QString claveAnterior_;
};

// The window of kind V serving `clave` straight after a save in `llamador`: `ventana` while it
// still serves that key, otherwise a new one (the old one closes, `ventana` keeps the new).
// nullptr when `clave` makes no window of kind V.
template <class V>
V* AbrirVentanaDirecta(QPointer<V>& ventana, const QString& clave, QWidget* llamador) {
    if (!ventana || ventana->Clave() != clave) {
        if (ventana) ventana->close();
        QWidget* w = CrearVentana(clave, nullptr);
        auto* v = qobject_cast<V*>(w);
        if (!v) {
            delete w;
            return nullptr;
        }
        v->Acompanar(v, llamador);
        ventana = v;
    }
    ventana->Servir(clave);
    return ventana;
}

} // namespace pluva
