#pragma once
// "Almacenamiento > Inventario Físico Inicial": the opening stock of one supply that has no
// movement yet, up to eight lot rows (quantity, source, programme, lot, generic and
// national marks, expiry, unit cost) with their running totals; below it the list of the
// initial-inventory rows recorded, with its search bar and the deletion of a supply's
// inventory (Delete in the list).
#include <array>
#include <vector>

#include "storage/inventario.h"
#include "ui/campos_busqueda.h"
#include "ui/receptores.h"
#include "ui/registro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class BarraBusqueda;
class SelectorFecha;

class FrmAlmIni : public VentanaRegistro, public ReceptorSuministro, private CamposBusqueda {
    Q_OBJECT
public:
    FrmAlmIni(const QString& clave, QWidget* padre);

    void CargarSuministro(const SuministroElegido& suministro) override;

protected Q_SLOTS:
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;

private:
    struct FilaLote {
        QCheckBox* chk = nullptr;
        QLineEdit* txtCa = nullptr;
        QComboBox* cboFi = nullptr;
        QComboBox* cboPr = nullptr;
        QLineEdit* txtLo = nullptr;
        QComboBox* cboGe = nullptr;
        QComboBox* cboNa = nullptr;
        SelectorFecha* dtpVt = nullptr;
        QLineEdit* txtCo = nullptr;
        QLineEdit* txtTo = nullptr;
        std::vector<QWidget*> Pintados() const;
        std::vector<QWidget*> Habilitados() const;
    };

    void DisponerGrillas() override { ConfigurarGrillaInventario(); }
    void Vaciar() override;
    void Preparar(Conexion& db) override;
    void Preparado() override;
    void EstadoFijado(EstadoRegistro estado) override;

    void CrearFila(int n);
    void Chk_Click(int n, bool marcado);
    void CboFi_Click(int n, int indice);
    void CmdSuministro_Click();
    void Recalcular();
    // The ticked rows as the save takes them.
    std::vector<FilaInventario> FilasMarcadas() const;
    bool ValidarHoja();
    bool ValidarFila(FilaLote& f);
    QString Resumen() const;

    // ---- the list
    void ConfigurarGrillaInventario();
    void MostrarInventarios(const std::vector<QStringList>& filas);
    void CargarLista();
    void Buscar();
    void VfxIni_KeyDown(int tecla);
    void EliminarInventario();
    // The sheet emptied and locked (after a deletion while it was in use).
    void BloquearHoja();
    void LimpiarFilas();
    void DesmarcarFilas();

    QPushButton* CmdSuministro = nullptr;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtSel = nullptr;
    SelectorFecha* DtpFch = nullptr;
    std::array<FilaLote, 8> filas_{};
    QLineEdit* TxtSeg = nullptr;
    QLineEdit* TxtPro = nullptr;
    QLineEdit* TxtVen = nullptr;
    QLineEdit* TxtSal = nullptr;
    QLineEdit* TxtCos = nullptr;
    QLineEdit* TxtTot = nullptr;
    Grilla* VfxIni = nullptr;
    BarraBusqueda* barra_ = nullptr;

    int idSuministro_ = 0;
    std::vector<QStringList> lista_;   // what "&Nuevo" read
};

} // namespace pluva
