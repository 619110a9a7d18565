#pragma once
// What the voucher window tests share: the store's windows registered, the pop-up menus
// answered by the test, pickers answered by hand (the tests call the window's Cargar…
// methods, which is what a picker does), and a typed line.
#include <QComboBox>
#include <QLineEdit>

#include "almacen_prueba.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "storage/registro.h"
#include "ui/receptores.h"
#include "ui/registro.h"

namespace pluva::prueba {

class VentanasComprobante : public VentanasAlmacen {
protected:
    void SetUp() override {
        VentanasAlmacen::SetUp();
        RegistrarVentanasAlmacen();
        FijarMenusEmergentes([this](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&) {
            menus << menu;
            AccionMenu = accionMenu;
        });
    }
    void TearDown() override {
        FijarMenusEmergentes({});
        VentanasAlmacen::TearDown();
    }

    static SuministroElegido Sum(int id, const char* codigo, const char* costo = "0.00") {
        SuministroElegido s;
        s.id = id;
        s.codigo = codigo;
        s.descripcion = QStringLiteral("SUMINISTRO ") + codigo + QStringLiteral(", TAB, 500 MG");
        s.costo = costo;
        return s;
    }
    static ParteElegida Parte(int id, const char* texto, int completo = 1) {
        ParteElegida p;
        p.id = id;
        p.texto = texto;
        p.completo = completo;
        return p;
    }
    template <class R>
    R& Receptor() {
        return dynamic_cast<R&>(Ventana());
    }
    template <class V>
    EstadoRegistro Estado() {
        return dynamic_cast<V&>(Ventana()).Estado();
    }
    // The name of the control with the focus (a date picker's, not its inner box's).
    QString NombreFoco() const {
        QWidget* w = Foco();
        if (w && w->objectName().startsWith(QStringLiteral("qt_")) && w->parentWidget()) w = w->parentWidget();
        return w ? w->objectName() : QString();
    }
    QComboBox* Combo(const char* nombre) { return Control<QComboBox>(nombre); }
    void Elegir(const char* combo, int indice) { Combo(combo)->setCurrentIndex(indice); }
    // A typed entry line (entry and positive adjustment); `costoLista` is the cost the
    // supply picker hands back with the supply.
    void LineaIngreso(int selId, const char* codigo, const char* lote, int cantidad, const char* costo,
                      QDate vto = QDate(2028, 6, 15), const char* costoLista = "0.00") {
        Receptor<ReceptorSuministro>().CargarSuministro(Sum(selId, codigo, costoLista));
        Escribir("TxtLot", QString::fromLatin1(lote));
        Elegir("CboGen", 0);
        Elegir("CboNac", 1);
        Control<SelectorFecha>("DtpVto")->FijarFecha(vto);
        Escribir("TxtCan", QString::number(cantidad));
        Escribir("TxtUni", QString::fromLatin1(costo));
        Pulsar("CmdAgregar");
    }
    // Takes the grid line `fila` back into the editor (the row chosen, then Enter).
    void Corregir(const char* grilla, int fila) {
        Grilla& g = Vfx(grilla);
        g.setFocus();
        g.SetRow(fila);
        Tecla(grilla, Qt::Key_Return);
    }

    QString accionMenu = QStringLiteral("Manual");
    QStringList menus;
};

} // namespace pluva::prueba
