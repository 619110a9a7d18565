#pragma once
// The reference-list window "Administración > Referencias": shows one official list at a
// time, read-only, with search and print. One window serves twelve keys ("AdmRefMed" …
// "AdmRefEqu"); VentanaActual, read when the window is made, decides which.
#include <QWidget>

#include "admin/listas_referencia.h"
#include "platform/colores.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAdmRef : public QWidget {
    Q_OBJECT
public:
    explicit FrmAdmRef(QWidget* padre = nullptr);

    void Nuevo();
    void Buscar();
    void Imprimir();
    void Cancelar();

    const QString& Clave() const { return clave_; }
    bool VentanaInactiva() const { return inactiva_; }
    // The statement (and its values) that filled the grid last; printing repeats it.
    const ConsultaReferencia& ConsultaActual() const { return consulta_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    bool PrepararLista();
    void Cargar(bool conBusqueda);
    void MostrarControlesBusqueda();
    void LimpiarBusqueda();
    void ColorearBusqueda(ColorVB color);
    void HabilitarBusqueda(bool habilitado);
    void HabilitarOpciones(bool habilitado);
    void Agrupar(bool agrupar);
    void GuardarPreferencia();
    void TeclaCaja(QKeyEvent* evento);
    void Terminar(bool preparada);

    QString clave_;
    ListaReferencia lista_ = ListaReferencia::Medicamentos;
    bool listaElegida_ = false;
    int fuente_ = 0;
    int programa_ = 0;
    bool inactiva_ = true;
    bool busquedaTecleada_ = false;
    ConsultaReferencia consulta_;

    QLabel* picTit_ = nullptr;
    QPushButton* cmdNuevo_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    QPushButton* cmdImprimir_ = nullptr;
    QPushButton* cmdBuscar_ = nullptr;
    QComboBox* cboCol_ = nullptr;
    QComboBox* cboBus_ = nullptr;
    QLineEdit* txtBus_ = nullptr;
    QLineEdit* txtBu1_ = nullptr;
    QLineEdit* txtBu2_ = nullptr;
    QLineEdit* txtBu3_ = nullptr;
    QCheckBox* chkBus_ = nullptr;
    QCheckBox* chkAgr_ = nullptr;
    Grilla* vfxRef_ = nullptr;
};

} // namespace pluva
