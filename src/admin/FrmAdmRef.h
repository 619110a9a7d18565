#pragma once
// The reference-list window "Administración > Referencias": shows one official list at a
// time, read-only, with search and print. One window serves twelve keys ("AdmRefMed" …
// "AdmRefEqu"); the key it is opened under decides which.
#include "admin/listas_referencia.h"
#include "ui/lista.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pluva {

class BarraBusqueda;
class Grilla;

class FrmAdmRef : public VentanaLista {
    Q_OBJECT
public:
    FrmAdmRef(const QString& clave, QWidget* padre = nullptr);

    // The statement (and its values) that filled the grid last; printing repeats it.
    const ConsultaReferencia& ConsultaActual() const { return consulta_; }

private:
    bool Cargar(Conexion& db) override;
    void Cargado() override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;

    bool PrepararLista();
    void Listar(Conexion& db, bool conBusqueda);
    void Buscar();
    void CboCol_Click();
    void Agrupar(bool agrupar);
    void VfxRef_KeyDown(int tecla);

    ListaReferencia lista_ = ListaReferencia::Medicamentos;
    bool listaElegida_ = false;
    int fuente_ = 0;
    int programa_ = 0;
    ConsultaReferencia consulta_;

    QLabel* PicTit = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QComboBox* CboCol = nullptr;
    QComboBox* CboBus = nullptr;
    QLineEdit* TxtBus = nullptr;
    QLineEdit* TxtBu1 = nullptr;
    QLineEdit* TxtBu2 = nullptr;
    QLineEdit* TxtBu3 = nullptr;
    QCheckBox* ChkBus = nullptr;
    QCheckBox* ChkAgr = nullptr;
    Grilla* VfxRef = nullptr;
    BarraBusqueda* barra_ = nullptr;
};

} // namespace pluva
