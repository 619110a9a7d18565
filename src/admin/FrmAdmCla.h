#pragma once
// "Administración > Clasificaciones > …" and "Administración > Modificaciones >
// Clasificaciones > …": creates classifications of supplies, services, diagnoses or
// patients by ticking their members, or modifies a saved one chosen from the list.
#include "admin/clasificaciones.h"
#include "ui/campos_busqueda.h"
#include "ui/receptores.h"
#include "ui/registro.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pluva {

class BarraBusqueda;
class Grilla;

class FrmAdmCla : public VentanaRegistro, public ReceptorClasificacion, private CamposBusqueda {
    Q_OBJECT
public:
    FrmAdmCla(const QString& clave, QWidget* padre = nullptr);

    TipoClasificacion Tipo() const { return tipo_; }
    bool Modificar() const { return modificar_; }

    // The classification chosen in the list (modifications): loaded with its members.
    void CargarClasificacion(const ClasificacionElegida& clasificacion) override;

private:
    void CmdNuevo_Click() override;
    void Vaciar() override;
    bool Validar() override;
    QString PreguntaGuardar() const override;
    void Guardar(Conexion& db) override;
    void EstadoFijado(EstadoRegistro estado) override;

    // claId 0: prepare a new one.
    void Cargar(int claId, const QString& claNom, const QString& claSgs);
    void ConfigurarGrilla();
    void Listar(Conexion& db, bool miembros, bool buscar);
    void Buscar();
    void CboCol_Click();
    void Marcar();

    QLabel* PicTit = nullptr;
    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtSgs = nullptr;
    Grilla* VfxCla = nullptr;
    BarraBusqueda* barra_ = nullptr;

    TipoClasificacion tipo_ = TipoClasificacion::Suministros;
    bool modificar_ = false;
    int claId_ = 0;
};

} // namespace pluva
