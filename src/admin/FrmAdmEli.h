#pragma once
// "Administración > Eliminaciones": deletes the newest stock document ("AdmEliMov", after
// the user's password is typed again), or a distribution to a variable-balance kit
// ("AdmEliDsv") or to a fixed-balance kit ("AdmEliDsf"). The list shows what may be
// deleted; "&Eliminar" (or Delete on the grid) deletes the chosen row after two questions.
#include <functional>
#include <vector>

#include "domain/eliminaciones.h"
#include "ui/ventana.h"

class QLabel;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAdmEli : public VentanaTrabajo {
    Q_OBJECT
public:
    FrmAdmEli(const QString& clave, QWidget* padre = nullptr);

    // The lists (the password window's hand-back and "&Nuevo").
    void CargarMovimiento();
    void CargarDistribucionVariable();
    void CargarDistribucionFijo();

    bool Cargada() const { return cargada_; }

    // Test seam: hears each stage of a stock document's deletion (EtapaEliminacion) while the
    // progress window shows it; an empty function removes it.
    static void FijarObservadorEtapas(std::function<void(int etapa)> observador);

private:
    void CmdNuevo_Click();
    void CmdEliminar_Click();
    void CmdCancelar_Click();

    void EliminarMovimiento();
    void EliminarDistribucion();
    void ListarMovimientos(Conexion& db);
    void ListarDistribuciones(Conexion& db);
    void HabilitarEliminacion();
    void DespuesDeEliminar(const QString& mensaje);

    QLabel* PicTit = nullptr;
    Grilla* VfxEli = nullptr;
    QPushButton* CmdNuevo = nullptr;
    QPushButton* CmdEliminar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    bool cargada_ = false;
    std::vector<DocumentoEliminable> documentos_;
    std::vector<DistribucionEliminable> distribuciones_;
};

} // namespace pluva
